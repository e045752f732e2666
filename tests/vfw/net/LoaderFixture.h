// What the loader tests share: a runtime on the virtual clock, one nginx for the suite, package
// and storage folders of the test's own, a trace capture, and every process-wide hook reset
// after each test.
#pragma once

#include <gtest/gtest.h>

#include "common/manager/RM.h"
#include "rt/core/Trace.h"
#include "rt/io/File.h"
#include "rt/loop/Runtime.h"
#include "support/NginxServer.h"
#include "support/TempDir.h"
#include "vfw/VfwSetting.h"
#include "vfw/net/VeStringLoader.h"

class LoaderFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { nginx = new testsupport::NginxServer(); }
  static void TearDownTestSuite() {
    delete nginx;
    nginx = nullptr;
  }
  void SetUp() override {
    rt::File::setApplicationDirectoryPath(dir / "app");
    rt::File::setStorageDirectoryPath(dir / "storage");
  }
  void TearDown() override {
    using vfw::net::VeStringLoader;
    common::manager::RM::globalSrcHack = nullptr;
    common::manager::RM::swfSrcToBytesFunction = nullptr;
    VeStringLoader::globalCryptoMode = false;
    VeStringLoader::globalCryptoModeSrcHash = nullptr;
    VeStringLoader::globalCryptoModeFunction = rt::Fn(&VeStringLoader::textDecodeString);
    vfw::VfwSetting::textCryptoKey = "tobekani";
  }
  // Runs the loop until `done` holds (real I/O, bounded by a watchdog).
  void waitFor(const std::function<bool()>& done) { ASSERT_TRUE(runtime.runUntil(done, 10000)); }

  static inline testsupport::NginxServer* nginx = nullptr;
  rt::Runtime runtime;
  testsupport::TempDir dir;
  rt::TraceCapture traces;
};
