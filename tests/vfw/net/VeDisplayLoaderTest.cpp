// The display and sound kinds of loader: which path hooks each applies and in what order, the
// protected-picture and module-bytes paths, and failures of the hooks.
#include <gtest/gtest.h>

#include "LoaderFixture.h"
#include "WavFile.h"
#include "rt/codec/ImageCodec.h"
#include "rt/codec/ProtectedPicture.h"
#include "rt/core/Error.h"
#include "rt/display/Bitmap.h"
#include "rt/net/IOErrorEvent.h"
#include "vfw/display/NetImg.h"
#include "vfw/net/VeByteLoader.h"
#include "vfw/net/VeDisplayLoader.h"
#include "vfw/net/VeSoundLoader.h"

namespace {

using common::manager::RM;
using vfw::display::NetImg;
using vfw::net::VeByteLoader;
using vfw::net::VeDisplayLoader;
using vfw::net::VeSoundLoader;
using vfw::net::base::VeLoader;

// The width is how these tests tell pictures apart: 7 is the plain file, 9 the hooked one, 5 comes
// from the crypto hook and 3 from the module-bytes hook. A new source needs a width of its own.
std::string png(int w) {
  std::vector<uint8_t> bytes =
      rt::encodePng(rt::Image{w, 4, std::vector<uint32_t>(w * 4, 0xFF336699u), false});
  return {bytes.begin(), bytes.end()};
}

// A load goes through run(), the hooks append to `calls`, and the two results, path order and
// picture width, together show which route the loader took.
class VeDisplayLoaderTest : public LoaderFixture {
 protected:
  // Hides the base version, so the base has to be called by hand, and first: it creates the nginx
  // that the put() calls need.
  static void SetUpTestSuite() {
    LoaderFixture::SetUpTestSuite();
    nginx->put("pic.png", png(7));
    nginx->put("hooked/pic.png", png(9));
    nginx->put("tone.wav", testsupport::wavFile());
  }
  // The base resets the RM and text hooks but not these two. The hooks capture `this`, so one left
  // in place would point into a destroyed fixture during the next test.
  void TearDown() override {
    NetImg::globalImgCryptoGetBytes = rt::Fn(&NetImg::defaultGetBytes);
    NetImg::globalImgCryptoDecodeBytes = rt::Fn(&NetImg::defaultDecodeBytes);
    LoaderFixture::TearDown();
  }
  // Runs a load to its end; gives "" on completion or the error notice's text.
  std::string run(VeLoader& loader, const std::string& src) {
    bool done = false;
    std::string error;
    // Either callback ends the wait, so a failing load returns its text instead of running into
    // the watchdog.
    loader.load(
        src, [&] { done = true; }, nullptr,
        [&](rt::IOErrorEvent& e) {
          error = e.text();
          done = true;
        });
    waitFor([&] { return done; });
    return error;
  }
  // Data that is not a Bitmap gives -1, which matches no expected width, so the comparison fails
  // without a null being dereferenced.
  int pictureWidth(VeDisplayLoader& loader) {
    auto bitmap = loader.getData().as<rt::Bitmap>();
    return bitmap ? bitmap->bitmapData()->width() : -1;
  }
  // Every hook records the path it is given.
  void recordHooks() {
    // Returns a changed path, so a later hook that records "hooked/a.png" proves that it ran after
    // this one and received its result.
    RM::globalSrcHack = rt::Fn([this](const std::string& p) {
      calls.push_back("src:" + p);
      return "hooked/" + p;
    });
    // Gives the picture in protected form, whereas the module-bytes hook gives a plain PNG;
    // showing width 5 therefore takes the loader's decoding step as well.
    NetImg::globalImgCryptoGetBytes = rt::Fn([this](const std::string& p) {
      calls.push_back("crypto:" + p);
      return rt::make<rt::ByteArray>(rt::protectPicture(
          rt::encodePng(rt::Image{5, 5, std::vector<uint32_t>(25, 0xFF00FF00u), false})));
    });
    RM::swfSrcToBytesFunction = rt::Fn([this](const std::string& p) {
      calls.push_back("bytes:" + p);
      const std::string picture = png(3);
      return rt::make<rt::ByteArray>(std::vector<uint8_t>(picture.begin(), picture.end()));
    });
  }
  std::vector<std::string> calls;
};

TEST_F(VeDisplayLoaderTest, TheSourceHookComesFirstThenTheCryptoPathWinsOverTheBinaryOne) {
  recordHooks();
  struct Case {
    bool cryptoMode, binaryMode;
    std::vector<std::string> calls;
    int width;
  };
  // In the third case both modes are on: the list has no "bytes:" entry and the width is 5, so the
  // module-bytes hook was not even asked.
  for (const Case& c : {Case{true, false, {"src:a.png", "crypto:hooked/a.png"}, 5},
                        Case{false, true, {"src:a.png", "bytes:hooked/a.png"}, 3},
                        Case{true, true, {"src:a.png", "crypto:hooked/a.png"}, 5}}) {
    calls.clear();
    auto loader = rt::make<VeDisplayLoader>();
    loader->cryptoMode = c.cryptoMode;
    loader->binaryMode = c.binaryMode;
    // Neither a.png nor hooked/a.png exists as a file here; the picture can come from nothing but
    // the bytes a hook returns.
    ASSERT_EQ(run(*loader, "a.png"), "");
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(pictureWidth(*loader), c.width);
  }
  // The plain path loads what the hooked path names.
  calls.clear();
  // With both modes off the loader has to fetch for itself, so this hook names a real address.
  // Asking for the 7 wide file and getting 9 shows the replacement was loaded.
  RM::globalSrcHack = rt::Fn([this](const std::string& p) {
    calls.push_back("src:" + p);
    return nginx->url("/hooked/pic.png");
  });
  auto plain = rt::make<VeDisplayLoader>();
  ASSERT_EQ(run(*plain, nginx->url("/pic.png")), "");
  EXPECT_EQ(calls, std::vector<std::string>{"src:" + nginx->url("/pic.png")});
  EXPECT_EQ(pictureWidth(*plain), 9);
}

TEST_F(VeDisplayLoaderTest, TheByteAndSoundLoadersNeverApplyTheSourceHook) {
  // Were this hook applied, both loads would look for "elsewhere" and fail, and `calls` would not
  // be empty.
  RM::globalSrcHack = rt::Fn([this](const std::string& p) {
    calls.push_back(p);
    return std::string("elsewhere");
  });
  auto bytes = rt::make<VeByteLoader>();
  auto sound = rt::make<VeSoundLoader>();
  EXPECT_EQ(run(*bytes, nginx->url("/pic.png")), "");
  EXPECT_EQ(run(*sound, nginx->url("/tone.wav")), "");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(sound->getData().asObject(), sound->sound.get());
  EXPECT_TRUE(sound->sound->loaded());
  // The default WAV has 4410 frames at 44100 per second, which is 100 ms.
  EXPECT_NEAR(sound->sound->length(), 100, 1);
}

TEST_F(VeDisplayLoaderTest, ASoundThatDoesNotLoadGoesDownTheErrorPath) {
  nginx->put("junk.mp3", "no sound in here");
  // Two different failures: the first file does not exist, the second arrives but holds no sound.
  // Both must end in the same notice and a single trace line.
  for (const std::string& src : {nginx->url("/none.wav"), nginx->url("/junk.mp3")}) {
    traces.clear();
    auto loader = rt::make<VeSoundLoader>();
    const std::string error = run(*loader, src);
    ASSERT_FALSE(error.empty()) << src;
    // The text before the bar comes from the platform and may differ, so just the fixed middle
    // part is searched for.
    EXPECT_NE(error.find("|加载" + src + "出错!:"), std::string::npos);
    EXPECT_EQ(traces.lines().size(), 1u);
    EXPECT_FALSE(loader->sound->hasEventListener("ioError"));
  }
}

// An exception from a hook does not leave load(). It is held back and reported through the error
// callback on the next turn, so a caller never gets its callback while still inside load().
TEST_F(VeDisplayLoaderTest, AHookThatThrowsFailsTheLoadOnALaterTurn) {
  RM::swfSrcToBytesFunction =
      rt::Fn([](const std::string&) -> rt::Value { throw rt::IOError("no module bytes here"); });
  NetImg::globalImgCryptoGetBytes =
      rt::Fn([](const std::string&) -> rt::Value { throw rt::IOError("no protected file here"); });
  struct Case {
    bool cryptoMode, binaryMode;
    const char* text;
  };
  for (const Case& c :
       {Case{true, false, "no protected file here"}, Case{false, true, "no module bytes here"}}) {
    traces.clear();
    auto loader = rt::make<VeDisplayLoader>();
    loader->cryptoMode = c.cryptoMode;
    loader->binaryMode = c.binaryMode;
    bool failed = false;
    std::string notice;
    loader->load("m.swf", nullptr, nullptr, [&](rt::IOErrorEvent& e) {
      failed = true;
      notice = e.text();
    });
    EXPECT_FALSE(failed);
    runtime.runOnce();
    ASSERT_TRUE(failed);
    // The hook's message appears twice, as in "no module bytes here|加载m.swf出错!:no module bytes
    // here"; the trace holds the part after the bar.
    EXPECT_EQ(notice, std::string(c.text) + "|加载m.swf出错!:" + c.text);
    EXPECT_EQ(traces.lines(), std::vector<std::string>{std::string("加载m.swf出错!:") + c.text});
  }
}

// Unlike a hook that throws, a hook that is not set is reported by an exception straight out of
// load(). The test relies on TearDown having put the hook back to null.
TEST_F(VeDisplayLoaderTest, BinaryModeWithoutTheModuleBytesHookIsRefused) {
  auto loader = rt::make<VeDisplayLoader>();
  loader->binaryMode = true;
  try {
    loader->load("KELMain.app");
    FAIL() << "no error";
  } catch (const rt::Error& e) {
    EXPECT_NE(std::string(e.what()).find("RM.swfSrcToBytesFunction"), std::string::npos);
  }
}

TEST_F(VeDisplayLoaderTest, EachLoadMakesANewModuleLoaderAndStoppingIsSilent) {
  auto loader = rt::make<VeDisplayLoader>();
  loader->stopLoad();  // nothing loaded: ignored
  ASSERT_EQ(run(*loader, nginx->url("/pic.png")), "");
  // Holding a reference keeps the first module loader alive when the next load replaces it.
  rt::Ref<rt::Loader> first = loader->loader;
  bool called = false;
  // Both callbacks set the same flag, so a completion as well as an error after the stop would be
  // noticed.
  loader->load(
      nginx->url("/pic.png"), [&] { called = true; }, nullptr, [&] { called = true; });
  EXPECT_NE(loader->loader, first);
  EXPECT_NE(first->content(), nullptr);  // the earlier picture stays with its holder
  loader->stopLoad();
  // A later load of the same file finishing shows that the stopped one stays silent.
  auto witness = rt::make<VeDisplayLoader>();
  ASSERT_EQ(run(*witness, nginx->url("/pic.png")), "");
  // One more turn, in case an event of the stopped load is still queued behind the witness's
  // completion.
  runtime.runOnce();
  EXPECT_FALSE(called);
  loader->unload();
}

}  // namespace
