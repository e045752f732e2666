// The in-app picker on a stage: it lists a folder in its panel and picks by keys and clicks sent
// through the stage's input, and the picker service keeps one request open at a time.
#include "rt/pick/InAppPicker.h"

#include <gtest/gtest.h>

#include "rt/display/InputRouter.h"
#include "rt/loop/Runtime.h"
#include "rt/pick/FilePicker.h"
#include "rt/pick/ScriptedPicker.h"
#include "support/TempDir.h"

namespace rt {
namespace {

using Kind = PickRequest::Kind;

struct InAppPickerTest : ::testing::Test {
  Runtime runtime;
  Ref<Stage> stage = make<Stage>(720, 1280);
  testsupport::TempDir dir;
  std::shared_ptr<InAppPicker> picker = std::make_shared<InAppPicker>(stage);
  std::optional<PickResult> answer;

  void SetUp() override {
    for (const char* f : {"a.txt", "b.png", "docs/readme.txt"}) dir.put(f, "x");
    for (int i = 0; i < 20; ++i) dir.put("many/f" + std::to_string(100 + i), "x");
  }
  void open(Kind kind, const std::string& proposed = "") {
    picker->open(PickRequest{kind, "请选择目标文件", dir.path(), proposed, {}},
                 [this](PickResult r) { answer = std::move(r); });
  }
  void press(uint32_t key, uint32_t charCode = 0) { stage->input().keyDown(key, charCode); }
  // Clicks the middle of a shown row through the stage's pointer input.
  void clickRow(int row) {
    Sprite& panel = *picker->panel();
    double x = panel.x() + InAppPicker::PANEL_WIDTH / 2.0;
    double y = panel.y() + 110 + row * InAppPicker::ROW_HEIGHT + InAppPicker::ROW_HEIGHT / 2.0;
    stage->input().pointerDown(x, y);
    stage->input().pointerUp(x, y);
  }
};

TEST_F(InAppPickerTest, ShowsTheFolderInAPanelAndPicksAFileByKeys) {
  open(Kind::File);
  ASSERT_NE(picker->panel(), nullptr);
  EXPECT_EQ(picker->panel()->parent(), stage.get());
  EXPECT_EQ(picker->shownRows(), (std::vector<std::string>{"docs/", "many/", "a.txt", "b.png"}));
  press(40);  // down to many/
  press(39);  // into it
  EXPECT_EQ(picker->listing()->folder(), dir / "many");
  EXPECT_EQ(picker->shownRows().size(), size_t(InAppPicker::VISIBLE_ROWS));
  for (int i = 0; i < 15; ++i) press(40);  // the page scrolls with the highlight
  EXPECT_EQ(picker->shownRows().back(), "f115");
  press(37);  // back up
  press(40);
  press(40);  // a.txt
  press(13);
  ASSERT_TRUE(answer && *answer);
  EXPECT_EQ(**answer, std::vector<std::filesystem::path>{dir / "a.txt"});
  EXPECT_EQ(picker->panel(), nullptr);
  EXPECT_EQ(stage->numChildren(), 0);
}

TEST_F(InAppPickerTest, PicksByClicksAndCancelsWithEscape) {
  open(Kind::File);
  clickRow(3);  // highlights b.png
  EXPECT_EQ(picker->listing()->highlighted(), 3);
  EXPECT_FALSE(answer);
  clickRow(3);  // a click on the highlighted row confirms
  ASSERT_TRUE(answer && *answer);
  EXPECT_EQ(**answer, std::vector<std::filesystem::path>{dir / "b.png"});

  answer.reset();
  open(Kind::Folder);
  press(27);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(*answer);
}

TEST_F(InAppPickerTest, ASaveTakesTheTypedName) {
  open(Kind::Save, "a");
  press(8);  // deletes the proposed "a"
  for (char c : std::string("new.txt")) press(0, static_cast<uint32_t>(c));
  press(0, 0x4E2D);  // 中
  press(13);
  ASSERT_TRUE(answer && *answer);
  EXPECT_EQ(**answer, std::vector<std::filesystem::path>{dir / "new.txt中"});
}

TEST_F(InAppPickerTest, TheServiceDeliversLaterAndANewRequestClosesTheOpenOne) {
  auto scripted = std::make_shared<ScriptedPicker>();
  FilePicker::setProvider(scripted);
  std::vector<std::string> answers;
  FilePicker::pick({Kind::File, "first", "/", "", {}}, [&](PickResult) { answers.push_back("1"); });
  FilePicker::pick({Kind::File, "second", "/", "", {}},
                   [&](PickResult r) { answers.push_back("2:" + r->front().string()); });
  EXPECT_EQ(scripted->closed(), 1) << "the first request was closed";
  ASSERT_TRUE(scripted->answer(std::vector<std::filesystem::path>{"/x"}));
  EXPECT_TRUE(answers.empty()) << "answers arrive through the event loop";
  runtime.runOnce(0);
  EXPECT_EQ(answers, std::vector<std::string>{"2:/x"});
  EXPECT_FALSE(FilePicker::isOpen());

  // An answer given after its request was closed is dropped.
  scripted->queue(std::vector<std::filesystem::path>{"/late"});
  FilePicker::pick({Kind::File, "third", "/", "", {}}, [&](PickResult) { answers.push_back("3"); });
  FilePicker::cancel();
  runtime.runOnce(0);
  EXPECT_EQ(answers.size(), 1u);
  FilePicker::setProvider(nullptr);
}

}  // namespace
}  // namespace rt
