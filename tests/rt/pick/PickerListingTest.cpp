// The in-app picker's listing: order, filters and hidden entries, moving through folders, and
// what confirming chooses for each kind of request.
#include "rt/pick/PickerListing.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace rt {
namespace {

using Kind = PickRequest::Kind;

struct PickerListingTest : ::testing::Test {
  testsupport::TempDir dir;
  void SetUp() override {
    for (const char* f : {"b.png", "A.JPG", "notes.txt", ".hidden", "sub/inner.png", "Zeta/x"})
      dir.put(f, "x");
    std::filesystem::create_directories(dir / "empty");
  }
  // Each call builds a new listing that starts in the temporary folder with its first entry
  // highlighted.
  PickerListing listing(Kind kind, std::vector<FileFilter> filters = {}) {
    return PickerListing(PickRequest{kind, "t", dir.path(), "save.txt", std::move(filters)});
  }
  static std::vector<std::string> names(const PickerListing& l) {
    std::vector<std::string> out;
    for (const auto& e : l.entries()) out.push_back(e.name + (e.folder ? "/" : ""));
    return out;
  }
};

TEST_F(PickerListingTest, ListsFoldersFirstThenFilteredFilesByName) {
  // Names compare by character code, so Zeta comes before empty; .hidden is left out.
  EXPECT_EQ(names(listing(Kind::File)),
            (std::vector<std::string>{"Zeta/", "empty/", "sub/", "A.JPG", "b.png", "notes.txt"}));
  FileFilter pictures{"图片", "*.jpg;*.gif;*.png"};
  // Filters leave folders in place and ignore case, so *.jpg keeps A.JPG.
  EXPECT_EQ(names(listing(Kind::File, {pictures})),
            (std::vector<std::string>{"Zeta/", "empty/", "sub/", "A.JPG", "b.png"}));
  EXPECT_EQ(names(listing(Kind::Folder)), (std::vector<std::string>{"Zeta/", "empty/", "sub/"}));
  EXPECT_TRUE(pictures.matches("photo.PNG"));
  // A pattern has to match the whole name, not just occur in it.
  EXPECT_FALSE(pictures.matches("photo.png.txt"));
}

TEST_F(PickerListingTest, ConfirmingChoosesWhatTheRequestAsks) {
  PickerListing file = listing(Kind::File);
  // The highlight starts on Zeta/, so confirm() moves into it and returns nothing; the next call
  // finds x highlighted and chooses it.
  EXPECT_FALSE(file.confirm()) << "a highlighted folder is entered, not chosen";
  EXPECT_EQ(file.folder(), dir / "Zeta");
  EXPECT_EQ(*file.confirm(), std::vector<std::filesystem::path>{dir / "Zeta" / "x"});

  PickerListing folder = listing(Kind::Folder);
  // Two down from entry 0 is sub/. A folder request chooses the highlighted folder or, with none
  // highlighted, the folder being shown.
  folder.moveHighlight(2);
  EXPECT_EQ(*folder.confirm(), std::vector<std::filesystem::path>{dir / "sub"});
  folder.enterHighlighted();  // into the folder itself; nothing highlighted inside
  EXPECT_EQ(*folder.confirm(), std::vector<std::filesystem::path>{dir / "sub"});

  PickerListing files = listing(Kind::Files);
  // 0 + 3 marks A.JPG, and 2 more marks notes.txt at 5, passing b.png at 4 unmarked.
  files.moveHighlight(3);
  files.toggleMark();
  files.moveHighlight(2);
  files.toggleMark();
  EXPECT_EQ(*files.confirm(),
            (std::vector<std::filesystem::path>{dir / "A.JPG", dir / "notes.txt"}));

  PickerListing save = listing(Kind::Save);
  EXPECT_EQ(*save.confirm(), std::vector<std::filesystem::path>{dir / "save.txt"});
  // An empty name, .. and a name with a slash do not name a file in this folder, so nothing is
  // chosen.
  for (const char* bad : {"", "..", "a/b"}) {
    save.fileName = bad;
    EXPECT_FALSE(save.confirm()) << bad;
  }
}

TEST_F(PickerListingTest, MovesUpAndKeepsTheFolderWhenOneCannotBeListed) {
  PickerListing l = listing(Kind::File);
  EXPECT_TRUE(l.goUp());
  EXPECT_EQ(l.folder(), dir.path().parent_path());
  // A failed open() keeps the folder and sets error(); after the next successful one the error is
  // empty again.
  EXPECT_FALSE(l.open(dir / "missing"));
  EXPECT_NE(l.error().find("missing"), std::string::npos);
  EXPECT_EQ(l.folder(), dir.path().parent_path());
  EXPECT_TRUE(l.open(dir / "empty"));
  // An empty folder has no entry to highlight, shown as -1, and confirm() then returns nothing.
  EXPECT_EQ(l.highlighted(), -1);
  EXPECT_FALSE(l.confirm());
  EXPECT_EQ(l.error(), "");

  // A start folder that is gone opens the root instead.
  PickerListing gone(PickRequest{Kind::File, "t", dir / "gone", "", {}});
  EXPECT_EQ(gone.folder(), "/");
}

}  // namespace
}  // namespace rt
