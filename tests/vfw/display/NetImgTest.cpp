// Network images: plain and protected pictures, requested sizes, the failure mark, reloading,
// progress and the package-only byte reader.
#include "vfw/display/NetImg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "rt/codec/ImageCodec.h"
#include "rt/codec/ProtectedPicture.h"
#include "rt/core/Error.h"
#include "rt/display/Bitmap.h"
#include "rt/gfx/BitmapData.h"
#include "rt/net/ProgressEvent.h"
#include "rt/screen/Renderer.h"
#include "support/TestPictures.h"
#include "vfw/net/LoaderFixture.h"

namespace {

using vfw::display::NetImg;

// Built from iterators rather than from a C string, because picture data contains zero bytes at
// which the text would end.
std::string asText(const std::vector<uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// A 40 × 20 PNG: green left half, yellow right half.
std::vector<uint8_t> png() {
  rt::Image image{40, 20, std::vector<uint32_t>(800), false};
  // Two flat halves let a test tell from one pixel which part of the picture is shown, even after
  // stretching.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) image.argb[y * 40 + x] = x < 20 ? 0xFF00C000u : 0xFFFFE000u;
  return rt::encodePng(image);
}

// Pictures come from two places: the test server, for full URLs, and the package folder app, for
// relative paths. The plain folder holds ordinary files and codes holds protected ones.
class NetImgTest : public LoaderFixture {
 protected:
  static void SetUpTestSuite() {
    // The base class goes first, since nginx is used right after it.
    LoaderFixture::SetUpTestSuite();
    nginx->put("pic.png", asText(png()));
    nginx->put("big.jpg", asText(testsupport::makeJpeg(1024, 1024, 95)));
  }
  void SetUp() override {
    LoaderFixture::SetUp();
    dir.put("app/plain/pic.png", asText(png()));
    dir.put("app/codes/pic.png", asText(rt::protectPicture(png())));
    dir.put("app/codes/pic.jpg", asText(rt::protectPicture(testsupport::makeJpeg(30, 10, 90))));
  }
  // The tests change these static settings. Left as they are, a path hook or the crypto mode would
  // carry over into the next test's loads.
  void TearDown() override {
    NetImg::globalImgCryptoMode = false;
    NetImg::globalImgSrcHack = nullptr;
    NetImg::globalImgCryptoGetBytes = rt::Fn(&NetImg::defaultGetBytes);
    NetImg::globalImgCryptoDecodeBytes = rt::Fn(&NetImg::defaultDecodeBytes);
    LoaderFixture::TearDown();
  }
  // Counts the image's completion events.
  int& countCompletions(NetImg& img) {
    auto count = std::make_shared<int>(0);
    // The fixture keeps a share of the counter, so the returned reference stays valid until the
    // test ends, even after the image has dropped its listeners. The listener holds a share of its
    // own.
    counters.push_back(count);
    img.addEventListener(rt::Event::COMPLETE, rt::Fn([count](rt::Event&) { ++*count; }));
    return *count;
  }
  rt::Bitmap* picture(const NetImg& img) {
    // Gives null when there is no content or it isn't a bitmap, which is why some tests assert on
    // it before reading the pixels.
    return dynamic_cast<rt::Bitmap*>(img.loader().content());
  }
  std::vector<std::shared_ptr<int>> counters;
};

TEST_F(NetImgTest, ARequestedWidthStretchesThePictureAndIsReportedBeforeAndAfterLoading) {
  auto img = rt::make<NetImg>(nginx->url("/pic.png"), 100, 0);
  int& done = countCompletions(*img);
  // The requested width is reported before any picture has arrived; the 0 given for the height
  // means that none is requested.
  EXPECT_EQ(img->width(), 100);
  EXPECT_FALSE(img->loaded());
  waitFor([&] { return done == 1; });
  EXPECT_TRUE(img->loaded());
  ASSERT_NE(picture(*img), nullptr);
  EXPECT_EQ(img->width(), 100);
  EXPECT_DOUBLE_EQ(img->loader().width(), 100);
  EXPECT_DOUBLE_EQ(img->height(), 20);  // natural height: one size changes the aspect ratio
  EXPECT_EQ(img->errorText, nullptr);
}

TEST_F(NetImgTest, AFailedLoadShowsTheRedMarkTracesAndStillCompletes) {
  struct Case {
    double w, h, markW, markH;
  };
  // A side that wasn't requested falls back to 50 for the mark, each side by itself: 120 and 0
  // give 120 x 50.
  for (const Case& c : {Case{0, 0, 50, 50}, Case{120, 0, 120, 50}, Case{30, 70, 30, 70}}) {
    // Cleared in each round so that the comparison below demands exactly one line from this load.
    traces.clear();
    const std::string src = nginx->url("/missing.png");
    auto img = rt::make<NetImg>(src, c.w, c.h);
    int& done = countCompletions(*img);
    waitFor([&] { return done == 1; });
    // Completion comes after failures too, so loaded() is what tells the two outcomes apart.
    EXPECT_FALSE(img->loaded());
    ASSERT_NE(img->errorText, nullptr);
    EXPECT_EQ(img->errorText->parent(), img.get());
    EXPECT_EQ(img->errorText->text(), "×");
    EXPECT_DOUBLE_EQ(img->errorText->width(), c.markW);
    EXPECT_DOUBLE_EQ(img->errorText->height(), c.markH);
    EXPECT_EQ(img->errorText->textColor(), 0xFF0000u);
    EXPECT_TRUE(img->errorText->border());
    EXPECT_EQ(img->errorText->borderColor(), 0xFF0000u);
    EXPECT_FALSE(img->errorText->selectable());
    EXPECT_EQ(traces.lines(), std::vector<std::string>{"[NetImg][ioError]" + src});
  }
  // Without errorTip nothing is shown, but completion still comes.
  auto quiet = rt::make<NetImg>("absent.png", 0, 0, false);
  int& done = countCompletions(*quiet);
  waitFor([&] { return done == 1; });
  EXPECT_EQ(quiet->errorText, nullptr);
}

TEST_F(NetImgTest, SettingTheSourceAfterAFailureRemovesTheMarkAndLoadsTheNewPath) {
  auto img = rt::make<NetImg>("absent.png");
  int& done = countCompletions(*img);
  waitFor([&] { return done == 1; });
  // The test's own reference keeps the mark alive after the image lets go of it, so that its
  // parent can still be checked.
  rt::Ref<rt::TextField> mark = img->errorText;
  ASSERT_NE(mark, nullptr);
  img->setSrc("plain/pic.png");
  EXPECT_EQ(mark->parent(), nullptr);
  EXPECT_EQ(img->errorText, nullptr);
  EXPECT_EQ(img->src(), "plain/pic.png");
  waitFor([&] { return done == 2; });
  EXPECT_TRUE(img->loaded());
  // One child is left: the old mark is gone and nothing was added twice.
  EXPECT_EQ(img->numChildren(), 1);
}

TEST_F(NetImgTest, ResetStretchesALoadedPictureAgainButOnlyStoresTheSizeWhileLoading) {
  auto img = rt::make<NetImg>("plain/pic.png");
  int& done = countCompletions(*img);
  waitFor([&] { return done == 1; });
  EXPECT_DOUBLE_EQ(img->width(), 40);
  img->reset(80, 80);
  // No waiting here: with a picture already loaded, reset stretches it and sends the completion
  // event before it returns.
  EXPECT_EQ(done, 2);
  EXPECT_DOUBLE_EQ(img->loader().width(), 80);
  EXPECT_DOUBLE_EQ(img->loader().height(), 80);

  // A reset while the next picture loads neither completes nor detaches that load.
  img->setSrc(nginx->url("/big.jpg"));
  // The new load is under way, so there is no picture to stretch yet. The size is kept and applied
  // on arrival, which the 64 x 32 below shows.
  img->reset(64, 32);
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(img->loaded());
  waitFor([&] { return done == 3; });
  ASSERT_NE(picture(*img), nullptr);
  // The bitmap keeps its natural 1024 pixels; only the loader that shows it is scaled.
  EXPECT_EQ(picture(*img)->bitmapData()->width(), 1024);
  EXPECT_DOUBLE_EQ(img->loader().width(), 64);
  EXPECT_DOUBLE_EQ(img->loader().height(), 32);
}

TEST_F(NetImgTest, ALoadReplacedByANewSourceNeverShowsOverIt) {
  auto img = rt::make<NetImg>(nginx->url("/big.jpg"));
  int& done = countCompletions(*img);
  img->setSrc("plain/pic.png");
  waitFor([&] { return done >= 1; });
  // Gives the replaced load time to arrive late. If it still counted, there would be a second
  // completion and a picture 1024 pixels wide instead of 40.
  runtime.advance(200);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(picture(*img)->bitmapData()->width(), 40);
}

TEST_F(NetImgTest, ProgressEventsArePassedOnWithTheirCounts) {
  // Made without a source so that both listeners are in place before the load starts.
  auto img = rt::make<NetImg>();
  uint64_t loaded = 0, total = 0;
  img->addEventListener(rt::ProgressEvent::PROGRESS, rt::Fn([&](rt::ProgressEvent& e) {
                          loaded = e.bytesLoaded();
                          total = e.bytesTotal();
                        }));
  int& done = countCompletions(*img);
  img->load(nginx->url("/big.jpg"));
  waitFor([&] { return done == 1; });
  // Both counts start at 0 and would be equal even if no event came, so this check is what proves
  // that one did.
  EXPECT_GT(total, 0u);
  EXPECT_EQ(loaded, total);
}

TEST_F(NetImgTest, TheCryptoFlagChoosesBetweenPlainAndProtectedPictures) {
  NetImg::globalImgCryptoMode = true;
  NetImg::globalImgSrcHack = rt::Fn([](const std::string& p) { return "codes/" + p; });
  struct Case {
    int flag;
    const char* src;
    bool crypto;
    int width;
  };
  // The plain case reads the hooked path as it stands, so it is given a plain file there.
  dir.put("app/codes/plain.png", asText(png()));
  // Flag 0 means plain and 1 protected, while -1 takes the global mode, here true. The hook puts
  // codes/ in front of each path, so pic.jpg is read from codes/pic.jpg.
  for (const Case& c : {Case{0, "plain.png", false, 40}, Case{1, "pic.jpg", true, 30},
                        Case{-1, "pic.png", true, 40}}) {
    auto img = rt::make<NetImg>(c.src, 0, 0, true, c.flag);
    EXPECT_EQ(img->cryptoMode, c.crypto);
    int& done = countCompletions(*img);
    waitFor([&] { return done == 1; });
    ASSERT_TRUE(img->loaded()) << c.src;
    EXPECT_EQ(picture(*img)->bitmapData()->width(), c.width);
  }
  // An image made without a flag follows the global mode too, so it changes along with it.
  NetImg::globalImgCryptoMode = false;
  EXPECT_FALSE(rt::make<NetImg>()->cryptoMode);
}

TEST_F(NetImgTest, AProtectedPictureThatCannotBeReadFailsLikeAMissingFile) {
  // Missing, outside the package, and a head that matches neither disguise.
  dir.put("app/codes/foreign.png", "not a protected picture at all");
  for (const char* src : {"codes/none.png", "../outside.png", "codes/foreign.png"}) {
    traces.clear();
    auto img = rt::make<NetImg>(src, 0, 0, true, 1);  // nothing escapes the constructor
    int& done = countCompletions(*img);
    // The failure is not reported inside the constructor, where no listener could be attached yet:
    // the event would be lost and the wait below would not be met.
    EXPECT_EQ(done, 0);
    waitFor([&] { return done == 1; });
    EXPECT_FALSE(img->loaded());
    EXPECT_NE(img->errorText, nullptr);
    EXPECT_EQ(traces.lines(), std::vector<std::string>{std::string("[NetImg][ioError]") + src});
  }
}

TEST_F(NetImgTest, DefaultGetBytesReadsOnlyInsideThePackage) {
  const auto bytes = NetImg::defaultGetBytes("plain/pic.png");
  // One leading slash is accepted and means the package root, so both spellings give the same
  // bytes.
  EXPECT_EQ(NetImg::defaultGetBytes("/plain/pic.png")->bytes(), bytes->bytes());
  EXPECT_EQ(bytes->bytes(), png());
  // Refused are the empty path, paths that climb out, a double slash, schemes and drive letters.
  // In plain/../../x the first step up only returns to the root; the second one leaves it.
  for (const char* refused : {"", "../app/plain/pic.png", "//etc/passwd", "plain/../../x",
                              "file:///etc/passwd", "app-storage:/x", "C:\\x"})
    EXPECT_THROW(NetImg::defaultGetBytes(refused), rt::IOError) << refused;
  EXPECT_THROW(NetImg::defaultGetBytes("plain/none.png"), rt::Error);
}

TEST_F(NetImgTest, DefaultDecodeBytesRestoresBothFormatsAndGivesNothingForShortInput) {
  auto stored = rt::make<rt::ByteArray>(rt::protectPicture(png()));
  EXPECT_EQ(NetImg::defaultDecodeBytes(*stored)->bytes(), png());
  // Cut this short, the data gives an empty array rather than null or an error, so the result can
  // be used without a check.
  for (size_t n : {0, 1, 16, 17, 20}) {
    auto head = rt::make<rt::ByteArray>(
        std::vector<uint8_t>(stored->bytes().begin(), stored->bytes().begin() + n));
    EXPECT_TRUE(NetImg::defaultDecodeBytes(*head)->bytes().empty()) << n;
  }
}

TEST_F(NetImgTest, DisposeUnloadsAndDropsTheListeners) {
  auto img = rt::make<NetImg>("plain/pic.png");
  int& done = countCompletions(*img);
  waitFor([&] { return done == 1; });
  img->dispose();
  // Both halves matter: the content is let go, and the completion listener added above is gone as
  // well.
  EXPECT_EQ(img->loader().content(), nullptr);
  EXPECT_FALSE(img->hasEventListener(rt::Event::COMPLETE));
}

// Writes screenshots/resources/netimg.png under the build folder: loaded, stretched, failed.
TEST_F(NetImgTest, ScreenshotOfLoadedStretchedAndFailedImages) {
  auto stage = rt::make<rt::Sprite>();
  auto loaded = rt::make<NetImg>("plain/pic.png");
  auto stretched = rt::make<NetImg>("plain/pic.png", 120, 60);
  auto failed = rt::make<NetImg>("absent.png");
  loaded->moveTo(10, 10);
  stretched->moveTo(70, 10);
  failed->moveTo(210, 10);
  int finished = 0;
  for (NetImg* img : {loaded.get(), stretched.get(), failed.get()}) {
    // The loop has raw pointers, so a counted reference is made for the stage to hold.
    stage->addChild(rt::ref(img));
    img->addEventListener(rt::Event::COMPLETE, rt::Fn([&](rt::Event&) { ++finished; }));
  }
  waitFor([&] { return finished == 3; });
  auto frame = rt::make<rt::BitmapData>(270, 80, false, 0xFF202020);
  rt::drawInto(*frame, *stage);
  // Stage (20, 20) is pixel (10, 10) of the picture placed at (10, 10), in its green half.
  EXPECT_EQ(frame->getPixel(20, 20), 0x00C000u);   // the picture, natural size
  // From the corner (70, 10) this is (110, 50) of the stretched picture; divided by the scale of 3
  // it is about (36, 16), in the yellow half.
  EXPECT_EQ(frame->getPixel(180, 60), 0xFFE000u);  // its right half, stretched to 120 × 60
  EXPECT_EQ(frame->getPixel(210, 30), 0xFF0000u);  // the mark's red border
  // The mark is 50 x 50 from (210, 10), so it ends at (260, 60) and the background shows here.
  EXPECT_EQ(frame->getPixel(265, 75), 0x202020u);  // beyond the mark
  // Without the variable no file is written, and the pixel checks above are the whole test.
  if (const char* build = std::getenv("KEL_BINARY_DIR")) {
    const auto folder = std::filesystem::path(build) / "screenshots" / "resources";
    std::filesystem::create_directories(folder);
    const std::vector<uint8_t> shot = rt::encodePng(frame->toImage());
    // The stream is a temporary, so it is flushed and closed at the end of the statement.
    std::ofstream(folder / "netimg.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(shot.data()),
               static_cast<std::streamsize>(shot.size()));
  }
}

}  // namespace
