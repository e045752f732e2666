// The end-to-end setting: a content folder, an nginx on 127.0.0.1 serving the folder that the
// publisher made from it under /updateserver/android/, an empty storage folder, and runs of the
// headless launcher against them (package: the build's package folder, version 1).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "launcher/LauncherProcess.h"
#include "rt/codec/Digest.h"
#include "rt/core/Array.h"
#include "rt/core/NumberText.h"
#include "rt/core/PlainObject.h"
#include "support/NginxServer.h"
#include "support/TempDir.h"

namespace launchertest {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string hashedName(const std::string& src) {
  return "codes/" + rt::md5Hex(src);
}

class LauncherFixture : public ::testing::Test {
 protected:
  explicit LauncherFixture(testsupport::NginxOptions options = {}) : nginx(std::move(options)) {}

  // The update server's folder (what the publisher wrote).
  fs::path serverDir() const { return nginx.root() / "updateserver" / "android"; }
  fs::path storageDir() const { return storage.path(); }
  fs::path traceFile() const { return work / "trace.log"; }
  fs::path browserLog() const { return work / "browser.log"; }

  // Publishes the content folder as `version` into the server folder (the previous one, when it
  // exists, gives unchanged files their earlier version).
  void publish(double version, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {
        publisherBinary().string(), "--content", content.path().string(),    "--out",
        serverDir().string(),       "--version", rt::numberToString(version)};
    if (fs::exists(serverDir() / "versionList.json")) {
      fs::copy(serverDir(), work / "previous",
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
      args.insert(args.end(), {"--previous", (work / "previous").string()});
    }
    args.insert(args.end(), extra.begin(), extra.end());
    ASSERT_EQ(runToEnd(args, (work / "publish.err").string()), 0) << readFile(work / "publish.err");
    fs::remove_all(work / "previous");
  }

  // The server's version list, and writing it back after a test changed it.
  rt::Ref<rt::PlainObject> list() const {
    return rt::decodeJson(readFile(serverDir() / "versionList.json")).as<rt::PlainObject>();
  }
  void setList(const rt::Value& list) const {
    writeServerFile("versionList.json", rt::encodeJson(list));
  }
  // The entry of `src` in a list.
  static rt::Ref<rt::PlainObject> entryOf(const rt::PlainObject& list, const std::string& src) {
    for (const rt::Value& v : *list.get("files").as<rt::Array>())
      if (auto e = v.as<rt::PlainObject>(); e && e->get("src").toString() == src) return e;
    return nullptr;
  }
  void writeServerFile(const std::string& path, const std::string& bytes) const {
    fs::create_directories((serverDir() / path).parent_path());
    std::ofstream(serverDir() / path, std::ios::binary) << bytes;
  }

  // The URIs requested from nginx so far.
  std::vector<std::string> requests() const {
    std::vector<std::string> uris;
    std::istringstream log(nginx.accessLog());
    for (std::string conn, status, uri; log >> conn >> status >> uri;) uris.push_back(uri);
    return uris;
  }
  // The requests for content (everything but the version list).
  std::vector<std::string> contentRequests() const {
    std::vector<std::string> out;
    for (const auto& uri : requests())
      if (!uri.starts_with("/updateserver/android/versionList.json?ran=")) out.push_back(uri);
    return out;
  }

  std::vector<std::string> launcherArgs(const std::string& answers,
                                        std::vector<std::string> extra = {}) const {
    std::vector<std::string> args = {launcherBinary().string(),
                                     "--package",
                                     packageDir().string(),
                                     "--storage",
                                     storageDir().string(),
                                     "--server",
                                     nginx.url("/"),
                                     "--headless",
                                     "--trace",
                                     traceFile().string(),
                                     "--browser-log",
                                     browserLog().string(),
                                     "--idle-timeout",
                                     idleTimeout,
                                     "--run",
                                     "0.1"};
    if (!answers.empty()) args.insert(args.end(), {"--answer", answers});
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }

  // One headless run with scripted answers ("yes,no", or "" for none).
  RunResult launch(const std::string& answers, std::vector<std::string> extra = {}) {
    ChildProcess child(launcherArgs(answers, std::move(extra)), (work / "launcher.err").string());
    RunResult r = child.wait();
    const std::string errors = readFile(work / "launcher.err");
    EXPECT_EQ(r.signal, 0) << "the launcher died: " << errors;
    // Under the sanitizers a report in the launcher's own output fails the test too.
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("runtime error:"), std::string::npos) << errors;
    return r;
  }

  std::string trace() const { return readFile(traceFile()); }
  std::string storageText(const std::string& path) const { return readFile(storageDir() / path); }
  bool inStorage(const std::string& path) const { return fs::exists(storageDir() / path); }
  void putStorage(const std::string& path, const std::string& bytes) const {
    storage.put(path, bytes);
  }
  // The record file's `files` member.
  rt::Ref<rt::PlainObject> records() const {
    auto root = rt::decodeJson(storageText("updateFiles.kel")).as<rt::PlainObject>();
    return root ? root->get("files").as<rt::PlainObject>() : nullptr;
  }
  double storedVersion() const {
    return rt::decodeJson(storageText("version.json"))
        .as<rt::PlainObject>()
        ->get("version")
        .toNumber();
  }

  // Seconds an unchanged form may wait before a run ends as still waiting (generous: a slow
  // machine under the sanitizers may take a while between two forms).
  std::string idleTimeout = "5";
  testsupport::NginxServer nginx;
  testsupport::TempDir content;
  testsupport::TempDir storage;
  testsupport::TempDir work;
};

// The forms of a run up to the first question, as the player sees them while nothing is newer.
inline const std::vector<Form> kCheckingForms = {
    {"", "检测更新中...", false}, {"", "检测本地版本...", false}, {"", "检测本地文件...", false}};

}  // namespace launchertest
