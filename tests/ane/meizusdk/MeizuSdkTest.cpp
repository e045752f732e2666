/*
 * Runs the SDK wrapper against a simulator of the native extension, with no device involved. The
 * simulator records each extension call in `state->calls`, answers from `state->script` and can
 * send any status through `state->send`. A status comes back through the runtime, so tests run
 * `runtime.advance(0)` before they check what a callback, an event listener or the trace received.
 * Calls and their arguments can be checked straight after the call.
 */
#include "ane/meizusdk/MeizuSdk.h"

#include <gtest/gtest.h>

#include "ane/meizusdk/MeizuEvent.h"
#include "rt/codec/Json.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Trace.h"
#include "rt/ext/ChannelSdkSimulator.h"
#include "rt/loop/Runtime.h"

namespace ane::meizusdk {
namespace {

// The member order matters: the simulator has to be installed under the extension id before
// `getIns` hands out the wrapper.
class MeizuSdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This init is itself recorded, so the list is cleared after it and a test that makes one call
    // finds exactly one entry.
    sdk->init("app", "key", "secret", nullptr);
    state->calls.clear();
  }
  // The registry is static and outlives the fixture, so the simulator is taken out again for the
  // next test.
  void TearDown() override { rt::ExtensionRegistry::uninstall(MeizuSdk::EXTENSION_ID); }

  // Logs in with the given status code and returns what the callback got, as text.
  std::string loginWith(const std::string& code) {
    state->script.loginCode = code;
    // The start text tells a callback that never ran from one that reported a failure.
    std::string got = "not called";
    sdk->login(rt::Fn([&](bool ok, rt::Value uid, rt::Value token) {
      got = std::string(ok ? "ok" : "fail") + " " + uid.toString() + " " + token.toString();
    }));
    // The callback refers to the local `got`, so it has to run before this method returns.
    runtime.advance(0);
    return got;
  }

  rt::Runtime runtime;
  std::shared_ptr<rt::ChannelSdkSimulator::State> state =
      rt::ChannelSdkSimulator::install(MeizuSdk::EXTENSION_ID);
  rt::Ref<MeizuSdk> sdk = MeizuSdk::getIns();
};

// Success needs both the leading 1 and a third part. "1|u42|" has an empty token and succeeds,
// while "1|u42" has none and fails with the user id still passed on.
TEST_F(MeizuSdkTest, SplitsTheLogInCode) {
  struct Case {
    const char* code;
    const char* result;
  } cases[] = {
      {"1|u42|tok", "ok u42 tok"},      {"0|u42|tok", "fail u42 tok"},
      {"1|u42", "fail u42 undefined"},  {"1|u42|", "ok u42 "},
      {"", "fail undefined undefined"},
  };
  for (const auto& c : cases) EXPECT_EQ(loginWith(c.code), c.result) << c.code;
}

TEST_F(MeizuSdkTest, InitCallsBackAtOnceAndCallsTheExtensionInOrder) {
  bool called = false;
  sdk->init("id1", "key1", "secret1", rt::Fn([&] { called = true; }));
  EXPECT_TRUE(called);  // before any status arrived
  // Only this init counts, as SetUp cleared its own.
  ASSERT_EQ(state->calls.size(), 1u);
  EXPECT_EQ(state->calls[0].function, "init");
  EXPECT_EQ(state->calls[0].args[0].toString() + state->calls[0].args[1].toString() +
                state->calls[0].args[2].toString(),
            "id1key1secret1");
}

TEST_F(MeizuSdkTest, ACallbackRunsOnceAndLaterStatusesAreIgnored) {
  int calls = 0;
  sdk->login(rt::Fn([&](bool, rt::Value, rt::Value) { ++calls; }));
  runtime.advance(0);
  // The first status used up the log-in callback, so this second one must leave the count at 1.
  state->send("1|u|t", "loginComplete");
  runtime.advance(0);
  EXPECT_EQ(calls, 1);
  std::string exitCode;
  state->script.exitCode = "77";
  sdk->meizuExitGame(rt::Fn([&](const std::string& code) { exitCode = code; }));
  bool loggedOut = false;
  sdk->logout(rt::Fn([&] { loggedOut = true; }));
  runtime.advance(0);
  EXPECT_EQ(exitCode, "77");
  EXPECT_TRUE(loggedOut);
}

// The unknown status adds nothing to the list, so exactly two events come out of three statuses.
TEST_F(MeizuSdkTest, ExitAndUserChangeBecomeEventsWithoutPendingCallbacks) {
  std::vector<std::string> events;
  sdk->addEventListener(MeizuEvent::EXIT, rt::Fn([&](MeizuEvent& e) {
                          events.push_back(e.type() + (e.data.isNull() ? ":null" : ""));
                        }));
  sdk->addEventListener(MeizuEvent::USER_CHANGE,
                        rt::Fn([&](MeizuEvent& e) { events.push_back(e.type()); }));
  state->send("", "exit");
  state->send("", "userChange");
  state->send("", "somethingElse");
  runtime.advance(0);
  EXPECT_EQ(events, (std::vector<std::string>{"exit:null", "userChange"}));
  // The listeners refer to the local `events`, so they come off before it goes out of scope.
  sdk->removeAllListeners();
}

// A long token keeps its first four characters; the three-character "abc" is hidden whole, since
// showing four would reveal all of it. Statuses without a token are traced as they are.
TEST_F(MeizuSdkTest, TracesStatusesWithTheTokenMasked) {
  rt::TraceCapture capture;
  loginWith("1|u42|abcdefghijkl");
  state->send("9", "exitGameSuccess");
  runtime.advance(0);
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[MeizuSdk: loginComplete]1|u42|abcd…",
                                                       "[MeizuSdk: exitGameSuccess]9"}));
  EXPECT_EQ(MeizuSdk::statusTraceLine("loginComplete", "1|u|abc"),
            "[MeizuSdk: loginComplete]1|u|…");
}

// The creation time travels only inside the JSON text, while "mage" and "guild" travel only as
// plain arguments. The leading 2 moves to the last place and stays a number. The JSON is compared
// as text, so the order of its members counts too.
TEST_F(MeizuSdkTest, RoleDataIsTheSixMemberRecordAndNineArguments) {
  sdk->meizuSetRoleData(2, "1700000000", "r1", "勇者", "30", "mage", "guild", "z9", "九区");
  ASSERT_EQ(state->calls.size(), 1u);
  const auto& call = state->calls[0];
  EXPECT_EQ(call.function, "setRoleData");
  ASSERT_EQ(call.args.size(), 9u);
  std::vector<std::string> texts;
  for (size_t i = 0; i < 7; ++i) texts.push_back(call.args[i].toString());
  EXPECT_EQ(texts, (std::vector<std::string>{"r1", "勇者", "30", "mage", "guild", "z9", "九区"}));
  EXPECT_EQ(
      call.args[7].toString(),
      R"({"roleId":"r1","roleName":"勇者","roleCTime":"1700000000","roleLevel":"30","roleZoneId":"z9","roleZoneName":"九区"})");
  EXPECT_TRUE(call.args[8].isNumber());
  EXPECT_EQ(call.args[8].toInt32(), 2);
}

}  // namespace
}  // namespace ane::meizusdk
