// The text loader's path hooks and encrypted text resources.
#include <gtest/gtest.h>

#include "LoaderFixture.h"
#include "rt/net/IOErrorEvent.h"
#include "vfw/net/VeByteLoader.h"
#include "vfw/utils/crypto/EncryptedText.h"

namespace {

using common::manager::RM;
using vfw::net::VeByteLoader;
using vfw::net::VeStringLoader;
using vfw::utils::crypto::EncryptedText;

// Non-ASCII text with commas and bare carriage returns, all of which must come through encoding
// and decoding unchanged.
const std::string PLAIN = "名称,价格\r1001,剑\r";

// Each file on the server has its own content, so the loaded text itself tells which path was
// requested.
class VeStringLoaderTest : public LoaderFixture {
 protected:
  static void SetUpTestSuite() {
    LoaderFixture::SetUpTestSuite();
    nginx->put("t.txt", "plain path");
    nginx->put("hooked/t.txt", "hooked path");
    nginx->put("hash/hooked/t.txt", "hashed path");
    // Encoded with the key that the base TearDown restores, so tests can decode it without setting
    // a key. It runs after the base call because put() needs the server.
    stored = EncryptedText::encode(PLAIN, "tobekani");
    nginx->put("secret.csv", stored);
  }
  static inline std::string stored;
  // Loads `src` and gives the data (or the error notice's text).
  std::string load(VeStringLoader& loader, const std::string& src) {
    std::string result;
    bool done = false;
    loader.load(
        src, [&] { done = true; }, nullptr,
        [&](rt::IOErrorEvent& e) {
          result = "error: " + e.text();
          done = true;
        });
    waitFor([&] { return done; });
    // An error result starts with "error: " and is never empty, so an empty result means success.
    // getData() is where decoding happens, so for encrypted texts this line can throw.
    return result.empty() ? loader.getData().toString() : result;
  }
  // Both hooks keep just the last part of the path: ".../t.txt" becomes "/hooked/t.txt" and, if
  // the hash hook runs too, "/hash/hooked/t.txt".
  void hookPaths() {
    RM::globalSrcHack = rt::Fn([this](const std::string& p) {
      return nginx->url("/hooked/" + p.substr(p.rfind('/') + 1));
    });
    VeStringLoader::globalCryptoModeSrcHash = rt::Fn([this](const std::string& p) {
      return nginx->url("/hash/hooked/" + p.substr(p.rfind('/') + 1));
    });
  }
};

TEST_F(VeStringLoaderTest, TheSourceHookComesFirstAndTheHashHookOnlyForEncryptedTexts) {
  hookPaths();
  // The served files are plain text, so decoding is replaced by a function that returns its input;
  // the test is about paths alone.
  VeStringLoader::globalCryptoModeFunction = rt::Fn([](const std::string& s) { return s; });
  struct Case {
    bool cryptoMode, globalCryptoMode;
    const char* expected;
  };
  // One switch belongs to the loader and one to the whole process. Either alone leaves the hash
  // hook out; the source hook applies in all four cases.
  for (const Case& c : {Case{false, false, "hooked path"}, Case{true, false, "hooked path"},
                        Case{false, true, "hooked path"}, Case{true, true, "hashed path"}}) {
    VeStringLoader::globalCryptoMode = c.globalCryptoMode;
    auto loader = rt::make<VeStringLoader>();
    loader->cryptoMode = c.cryptoMode;
    EXPECT_EQ(load(*loader, nginx->url("/t.txt")), c.expected)
        << c.cryptoMode << c.globalCryptoMode;
  }
  // The byte loader never applies the source hook.
  auto bytes = rt::make<VeByteLoader>();
  bool done = false;
  bytes->load(nginx->url("/t.txt"), [&] { done = true; });
  waitFor([&] { return done; });
  EXPECT_EQ(bytes->getData().toString(), "plain path");
}

TEST_F(VeStringLoaderTest, AnEncryptedTextIsDecodedOnceAndOnlyWithBothSwitchesOn) {
  int decodes = 0;
  // Counts the calls and passes them on to the real decoder. It refers to a local variable, so it
  // must not outlive the test; TearDown puts the default back.
  VeStringLoader::globalCryptoModeFunction = rt::Fn([&](const std::string& s) {
    ++decodes;
    return VeStringLoader::textDecodeString(s);
  });
  auto loader = rt::make<VeStringLoader>();
  loader->cryptoMode = true;
  EXPECT_EQ(load(*loader, nginx->url("/secret.csv")), stored);  // switch off: the raw text
  EXPECT_EQ(decodes, 0);
  VeStringLoader::globalCryptoMode = true;  // no hash hook: the plain path, decoded
  // No new load happens here: the global switch is read when the data is asked for, so text
  // fetched while it was off is now decoded.
  EXPECT_EQ(loader->getData().toString(), PLAIN);
  // The second call is answered from the kept result, which is why the count stays at 1.
  EXPECT_EQ(loader->getData().toString(), PLAIN);
  EXPECT_EQ(decodes, 1);
  // A new load through the same loader is not answered with the previous text.
  nginx->put("other.csv", EncryptedText::encode("另一个", "tobekani"));
  // The kept text must be dropped by a new load, otherwise the first table would be returned here
  // and the count would stay at 1.
  EXPECT_EQ(load(*loader, nginx->url("/other.csv")), "另一个");
  EXPECT_EQ(decodes, 2);
}

TEST_F(VeStringLoaderTest, ADecodingFailureReachesTheCallerAndIsTriedAgain) {
  VeStringLoader::globalCryptoMode = true;
  auto loader = rt::make<VeStringLoader>();
  loader->cryptoMode = true;
  vfw::VfwSetting::textCryptoKey = "another key";
  bool done = false;
  // The load completes even with the wrong key, because nothing is decoded until getData(). A
  // caller has to expect the exception there, not in the error callback.
  loader->load(nginx->url("/secret.csv"), [&] { done = true; });
  waitFor([&] { return done; });
  EXPECT_THROW(loader->getData(), rt::Error);
  vfw::VfwSetting::textCryptoKey = "tobekani";  // the key is a setting, read on each decode
  // The failed attempt is not kept and the raw text is, so the right key succeeds without loading
  // again.
  EXPECT_EQ(loader->getData().toString(), PLAIN);
}

TEST_F(VeStringLoaderTest, AThrowingHookFailsTheLoadLaterInsteadOfEscapingLoad) {
  RM::globalSrcHack = rt::Fn(
      [](const std::string&) -> std::string { throw rt::IOError("no such protected file"); });
  auto loader = rt::make<VeStringLoader>();
  std::string error;
  EXPECT_NO_THROW(loader->load(nginx->url("/t.txt"), nullptr, nullptr,
                               [&](rt::IOErrorEvent& e) { error = e.text(); }));
  EXPECT_TRUE(error.empty());
  // Runs the turn that is due without moving the virtual clock; the error must need no waiting
  // time.
  runtime.advance(0);
  // The message names the path given to load(), since the hook threw before it could return
  // another.
  EXPECT_EQ(error,
            "no such protected file|加载" + nginx->url("/t.txt") + "出错!:no such protected file");
}

}  // namespace
