/*
 * Runs a Loader against package files and in-memory bytes and checks which events it sends, what
 * content it shows and which module it holds. The fixture's listeners append each event to one
 * shared list, and settle() turns the runtime until the last entry is an outcome. Loads answer
 * later, not inside the call, so a test has to settle before it looks at results. A test that
 * loads again clears the list first, because an old outcome would end the next wait at once.
 */
#include "rt/loader/Loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "rt/codec/ImageCodec.h"
#include "rt/display/Bitmap.h"
#include "rt/io/File.h"
#include "rt/loop/Runtime.h"
#include "rt/net/IOErrorEvent.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Every pixel is the same opaque colour, so tests tell pictures apart by size alone. The cast
// makes the product a size_t instead of an int.
std::vector<uint8_t> picture(int w, int h) {
  Image image{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, 0xFF336699u), false};
  return encodePng(image);
}

// A file that cannot be opened gives an empty vector, not an error, which is why the module test
// asserts that the bytes are not empty.
std::vector<uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's files.
    dir = fs::temp_directory_path() / ("kel-loader-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Relative URLs such as "pic.png" are then found in this directory.
    File::setApplicationDirectoryPath(dir);
    loader->contentLoaderInfo().addEventListener(
        Event::COMPLETE, Fn([this](Event&) { events.push_back("complete"); }));
    loader->contentLoaderInfo().addEventListener(Event::INIT,
                                                 Fn([this](Event&) { events.push_back("init"); }));
    loader->contentLoaderInfo().addEventListener(
        IOErrorEvent::IO_ERROR, Fn([this](IOErrorEvent& e) {
          events.push_back("ioError:" + std::to_string(e.errorID()));
        }));
    loader->contentLoaderInfo().addEventListener(
        Event::UNLOAD, Fn([this](Event&) { events.push_back("unload"); }));
  }
  void TearDown() override { fs::remove_all(dir); }
  // "init" does not end the wait because "complete" or an error still follows it, and "unload" is
  // no outcome of a load. The result must be asserted, since the wait is limited to 5000.
  bool settle() {
    return runtime.runUntil(
        [this] { return !events.empty() && events.back() != "init" && events.back() != "unload"; },
        5000);
  }

  // Declared before the loader, so it exists when the loader is made and is destroyed after it.
  Runtime runtime;
  fs::path dir;
  Ref<Loader> loader = make<Loader>();
  std::vector<std::string> events;
};

TEST_F(LoaderTest, LoadsAPictureFromAPackagePathAndShowsIt) {
  auto png = picture(12, 7);
  // The stream is a temporary, so the file is flushed and closed before the load starts.
  std::ofstream(dir / "pic.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), png.size());
  loader->load(make<URLRequest>("pic.png"));
  ASSERT_TRUE(settle());
  EXPECT_EQ(events, (std::vector<std::string>{"init", "complete"}));
  auto* bitmap = dynamic_cast<Bitmap*>(loader->content());
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->parent(), loader.get());
  EXPECT_EQ(bitmap->width(), 12);
  EXPECT_EQ(loader->contentLoaderInfo().contentType(), "image/png");
  EXPECT_EQ(loader->contentLoaderInfo().bytesTotal(), png.size());
  loader->unload();
  EXPECT_EQ(loader->content(), nullptr);
  EXPECT_EQ(loader->numChildren(), 0);
  EXPECT_EQ(events.back(), "unload");
}

// The fetch does not hold its loader: a loader let go of mid-load is freed at once and its
// destructor stops the fetch, whose posted read then answers no one.
TEST_F(LoaderTest, ALoaderLetGoOfMidLoadIsFreed) {
  auto png = picture(4, 4);
  std::ofstream(dir / "pic.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), png.size());
  auto dropped = make<Loader>();
  dropped->load(make<URLRequest>("pic.png"));
  // A weak reference does not keep the loader alive, so a failed lock() shows that nothing else
  // does either.
  Weak<Loader> weak = dropped;
  dropped = nullptr;
  EXPECT_FALSE(weak.lock());
  runtime.advance(0);
}

TEST_F(LoaderTest, BadBytesAndMissingFilesAreIoErrors) {
  loader->loadBytes(*ByteArray::fromText("not a picture"));
  EXPECT_TRUE(events.empty());  // answers come later
  ASSERT_TRUE(settle());
  EXPECT_EQ(events, (std::vector<std::string>{"ioError:2124"}));
  // Without this, settle() would return on the earlier "ioError:2124" before the second load had
  // answered.
  events.clear();
  loader->load(make<URLRequest>("missing.png"));
  ASSERT_TRUE(settle());
  EXPECT_EQ(events,
            (std::vector<std::string>{"ioError:" + std::to_string(IOErrorEvent::NOT_FOUND)}));
  EXPECT_EQ(loader->content(), nullptr);
}

TEST_F(LoaderTest, LoadsASignedModuleFromBytesAndRefusesATamperedOne) {
  auto bytes = fileBytes(KEL_TEST_MODULE);
  ASSERT_FALSE(bytes.empty());
  loader->loadBytes(*make<ByteArray>(bytes), "sample");
  ASSERT_TRUE(settle());
  EXPECT_EQ(events.back(), "complete");
  // Keeps the module object for the check after unloading; holding it does not keep the library
  // loaded.
  Ref<Module> module = rt::ref(loader->contentLoaderInfo().module());
  ASSERT_TRUE(module);
  EXPECT_TRUE(module->loaded());
  loader->unloadAndStop();
  EXPECT_FALSE(module->loaded());

  events.clear();
  // XOR with a non-zero value is sure to change the byte, while the file keeps its length.
  bytes[bytes.size() / 2] ^= 0x5A;
  loader->loadBytes(*make<ByteArray>(bytes), "tampered");
  ASSERT_TRUE(settle());
  EXPECT_EQ(events, (std::vector<std::string>{"ioError:2124"}));
  EXPECT_EQ(loader->contentLoaderInfo().module(), nullptr);
}

TEST_F(LoaderTest, APicturesOnlyLoaderNeverRunsAModule) {
  loader->setPicturesOnly(true);
  // The same bytes load as a module in the test above, so the refusal here comes from the setting.
  loader->loadBytes(*make<ByteArray>(fileBytes(KEL_TEST_MODULE)), "sample");
  ASSERT_TRUE(settle());
  EXPECT_EQ(events, (std::vector<std::string>{"ioError:2124"}));
  EXPECT_EQ(loader->contentLoaderInfo().module(), nullptr);
  EXPECT_EQ(loader->content(), nullptr);
  events.clear();
  loader->loadBytes(*make<ByteArray>(picture(4, 2)));
  ASSERT_TRUE(settle());
  EXPECT_EQ(events, (std::vector<std::string>{"init", "complete"}));
}

TEST_F(LoaderTest, ANewLoadReplacesTheOneInProgress) {
  auto png = picture(3, 3);
  // Both calls come before the runtime gets a turn. If the first load still answered,
  // "ioError:2124" would appear in the list.
  loader->loadBytes(*ByteArray::fromText("garbage"));
  loader->loadBytes(*make<ByteArray>(png));
  ASSERT_TRUE(settle());
  EXPECT_EQ(events, (std::vector<std::string>{"init", "complete"}));
}

}  // namespace
}  // namespace rt
