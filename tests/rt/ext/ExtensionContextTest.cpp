/*
 * Checks native extensions as a program meets them: a provider is installed under an id, a context
 * is created for that id, and calls on the context reach the provider. Answers come either as
 * return values or as status events, which wait until the runtime is advanced. Providers are
 * registered by static calls and so are not tied to a test's objects, which is why the tests
 * uninstall what they installed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "rt/core/Error.h"
#include "rt/core/PlainObject.h"
#include "rt/ext/ChannelSdkSimulator.h"
#include "rt/ext/DeviceExtensions.h"
#include "rt/ext/ExtensionContext.h"
#include "rt/ext/StatusEvent.h"
#include "rt/loop/Runtime.h"

namespace rt {
namespace {

TEST(ExtensionContext, ACallWithoutAProviderFailsClearly) {
  try {
    ExtensionContext::createExtensionContext("no.such.extension", "");
    // Reached when nothing was thrown. The error must also name the missing id, so that the caller
    // can tell which provider to install.
    FAIL();
  } catch (const ArgumentError& e) {
    EXPECT_NE(e.message().find("no.such.extension"), std::string::npos);
  }
}

TEST(ExtensionContext, StatusesArriveThroughTheLoopAndStopAfterDispose) {
  Runtime runtime;
  auto sdk = ChannelSdkSimulator::install("test.sdk");
  auto context = ExtensionContext::createExtensionContext("test.sdk", "");
  std::vector<std::string> statuses;
  // Each status is noted as level, colon, code, so in the expected string "loginComplete" is the
  // level and the rest is the code.
  context->addEventListener(StatusEvent::STATUS, Fn([&](StatusEvent& e) {
                              statuses.push_back(e.level() + ":" + e.code());
                            }));
  context->callWith("init", "id", "key", "secret");
  context->call("login");
  EXPECT_TRUE(statuses.empty());  // asynchronous
  runtime.advance(0);
  EXPECT_EQ(statuses, (std::vector<std::string>{"loginComplete:1|10001|sim-token-0001"}));
  // The simulator records calls in order with their arguments; index 2 below is the third argument
  // after the function name.
  ASSERT_EQ(sdk->calls.size(), 2u);
  EXPECT_EQ(sdk->calls[0].function, "init");
  EXPECT_EQ(sdk->calls[0].args[2].toString(), "secret");
  EXPECT_THROW(context->call("fly"), ArgumentError);
  // This status is still waiting when the context is disposed, so advancing the loop must not
  // deliver it and the count stays at 1.
  sdk->send("", "exit");
  context->dispose();
  runtime.advance(0);
  EXPECT_EQ(statuses.size(), 1u);
  EXPECT_THROW(context->call("login"), IllegalOperationError);
  ExtensionRegistry::uninstall("test.sdk");
}

TEST(DeviceExtensions, AnswerConfiguredInformationAndAStableIdentifier) {
  Runtime runtime;
  DeviceInfo{"Meizu", "M6", "WIFI", "CMCC"}.install();
  auto info = ExtensionContext::createExtensionContext(DeviceInfo::EXTENSION_ID, "");
  EXPECT_EQ(info->call("getBuildInfo").as<PlainObject>()->get("MODEL").toString(), "M6");
  EXPECT_EQ(info->call("getConnectivityInfo").as<PlainObject>()->get("extraInfo").toString(),
            "CMCC");

  // The process id keeps test runs that overlap apart, and clearing the directory first makes sure
  // no secret from an earlier run is used.
  auto dir = std::filesystem::temp_directory_path() / ("kel-device-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  DeviceIdentifier::install(dir);
  auto ids = ExtensionContext::createExtensionContext(DeviceIdentifier::EXTENSION_ID, "");
  std::string a = ids->callWith("getDeviceId", "kel").toString();
  EXPECT_EQ(a.size(), 64u);
  // The same argument gives the same identifier again, while a different argument gives a
  // different one.
  EXPECT_EQ(ids->callWith("getDeviceId", "kel").toString(), a);
  EXPECT_NE(ids->callWith("getDeviceId", "other").toString(), a);
  std::ifstream secretFile(dir / ".device-secret");
  std::string secret;
  secretFile >> secret;
  EXPECT_EQ(secret.size(), 64u);
  EXPECT_EQ(a.find(secret), std::string::npos);  // the secret itself is never handed out
  std::filesystem::remove_all(dir);
  ExtensionRegistry::uninstall(DeviceInfo::EXTENSION_ID);
  ExtensionRegistry::uninstall(DeviceIdentifier::EXTENSION_ID);
}

}  // namespace
}  // namespace rt
