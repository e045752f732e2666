// The picking dialogs of the file tools over a scripted picker: start folders with and without
// a flag, remembered folders (and one that is gone), default titles, the save that writes its
// text, and a new dialog closing the open one so that only its own handler and data are used.
#include <gtest/gtest.h>

#include "common/view/DialogSkins.h"
#include "common/view/YesPanel.h"
#include "rt/core/Array.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Trace.h"
#include "rt/loop/Runtime.h"
#include "rt/pick/FilePicker.h"
#include "rt/pick/InAppPicker.h"
#include "rt/pick/ScriptedPicker.h"
#include "support/TempDir.h"
#include "vfw/utils/Saver.h"
#include "vse/file/FileTools.h"
#include "vse/file/PickerPanel.h"

namespace {

using rt::File;
using rt::PickRequest;
using vfw::utils::Saver;
using vse::file::FileTools;
namespace fs = std::filesystem;

// Tests of this fixture answer each dialog by hand: FileTools opens it on the ScriptedPicker, the
// test inspects lastRequest(), and answer() then supplies the choice.
class FileDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application folder sits one level down, so that "game" and "game/app" can be told apart:
    // a folder dialog is expected to start in the first and a file dialog in the second.
    File::setApplicationDirectoryPath(tmp / "game" / "app");
    File::setStorageDirectoryPath(tmp / "storage");
    for (const char* f : {"game/app/x", "pics/a.png", "pics/b.png", "out/keep"}) tmp.put(f, "x");
    Saver::GLOBAL_SITE = "dialogs";
    // Must precede the first FileTools call of a test, since its dialogs open on the installed
    // provider.
    rt::FilePicker::setProvider(picker);
  }
  void TearDown() override {
    // Provider and site are static and would otherwise carry over into the next test.
    rt::FilePicker::setProvider(nullptr);
    Saver::GLOBAL_SITE.reset();
  }
  // A handler that logs the native paths it is called with.
  rt::Fn logger(std::string tag) {
    // The handler captures this and writes to calls, so it must not run after the fixture is gone.
    // A multiple choice arrives as an Array and a single one as a File. Each path gets a leading
    // space, so tag "many" with two files logs "many <a> <b>".
    return rt::Fn([this, tag](const rt::Value& v) {
      std::string text;
      if (auto* files = v.asPtr<rt::Array>())
        for (const rt::Value& f : *files) text += " " + f.as<File>()->nativePath();
      else
        text = " " + v.as<File>()->nativePath();
      calls.push_back(tag + text);
    });
  }
  void answer(std::vector<fs::path> paths) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(picker->answer(std::move(paths)));
    // One pass of the runtime finishes what the answer left queued before the test looks at calls
    // or at the saved files.
    runtime.runOnce(0);
  }
  // Needs at least one request, because back() on an empty list is undefined.
  const PickRequest& lastRequest() const { return picker->requests().back(); }

  testsupport::TempDir tmp;
  rt::Runtime runtime;
  // Shared with the provider slot, so the test can still script and inspect the picker that
  // FileTools talks to.
  std::shared_ptr<rt::ScriptedPicker> picker = std::make_shared<rt::ScriptedPicker>();
  std::vector<std::string> calls;
};

TEST_F(FileDialogsTest, WithoutAFlagStartAtTheApplicationFolderAndRememberNothing) {
  FileTools::viewDirector(nullptr, logger("dir"));
  EXPECT_EQ(lastRequest().kind, PickRequest::Kind::Folder);
  EXPECT_EQ(lastRequest().title, "请选择目标文件夹");
  EXPECT_EQ(lastRequest().startFolder, tmp / "game");
  answer({tmp / "pics"});
  FileTools::viewFile(nullptr, logger("file"), "", "请选择目标文件", {FileTools::filterImg});
  EXPECT_EQ(lastRequest().startFolder, tmp / "game" / "app");
  EXPECT_EQ(lastRequest().title, "请选择目标文件");
  // An ASSERT, because the next checks index the first filter.
  ASSERT_EQ(lastRequest().filters.size(), 1u);
  EXPECT_EQ(lastRequest().filters[0].label, "图片");
  EXPECT_EQ(lastRequest().filters[0].patterns, "*.jpg;*.gif;*.png");
  answer({tmp / "pics" / "a.png"});
  EXPECT_EQ(calls, (std::vector<std::string>{"dir " + (tmp / "pics").string(),
                                             "file " + (tmp / "pics" / "a.png").string()}));
  // Two dialogs were answered without a flag, and still no folder was stored.
  EXPECT_EQ(Saver::exportDataAuto().asPtr<rt::PlainObject>()->size(), 0u);
}

TEST_F(FileDialogsTest, ADialogWithAFlagStartsWhereTheLastOneOfThatFlagChose) {
  FileTools::viewMultiFile(nullptr, logger("many"), "art");
  answer({tmp / "pics" / "a.png", tmp / "pics" / "b.png"});
  // The key is the flag followed by "_VSESave". For chosen files the folder holding them is
  // stored, so pics/a.png and pics/b.png leave pics.
  EXPECT_EQ(Saver::getAuto("art_VSESave").toString(), (tmp / "pics").string());
  EXPECT_EQ(calls, std::vector<std::string>{"many " + (tmp / "pics" / "a.png").string() + " " +
                                            (tmp / "pics" / "b.png").string()});

  FileTools::viewDirector(nullptr, logger("dir"), "art");
  EXPECT_EQ(lastRequest().startFolder, tmp / "pics");
  // A folder choice is stored as it is and not as its parent: choosing out makes the next "art"
  // dialog start in out, although the flag was first used by a dialog of another kind.
  answer({tmp / "out"});
  // This dialog is never answered; the next viewFile call replaces it while it is open.
  FileTools::viewFile(nullptr, logger("file"), "art");
  EXPECT_EQ(lastRequest().startFolder, tmp / "out");
  // A given position wins over the remembered folder.
  FileTools::viewFile(rt::make<File>("app-storage:/"), logger("file"), "art");
  EXPECT_EQ(lastRequest().startFolder, tmp / "storage");
}

TEST_F(FileDialogsTest, ARememberedFolderThatIsGoneGivesWayToTheDefaultPlace) {
  // Stores a path that was never created, under the key fullFlag builds, which is the same key a
  // dialog with this flag looks up.
  Saver::saveAuto(FileTools::fullFlag("gone"), rt::Value((tmp / "removed").string()));
  FileTools::viewFile(nullptr, logger("file"), "gone");
  fs::path documents = File::documentsDirectory()->path();
  // The expected place depends on the machine running the test: the documents folder if it exists,
  // otherwise the user's folder.
  EXPECT_EQ(lastRequest().startFolder,
            fs::is_directory(documents) ? documents : File::userDirectory()->path());
  answer({tmp / "pics" / "b.png"});
  EXPECT_EQ(calls.size(), 1u) << "the handler is still called";
  // The new choice overwrites the stale entry, so the flag works normally from here on.
  EXPECT_EQ(Saver::getAuto("gone_VSESave").toString(), (tmp / "pics").string());
}

TEST_F(FileDialogsTest, ANewDialogClosesTheOpenOneAndUsesOnlyItsOwnHandlerAndData) {
  // Left unanswered on purpose, so that the second save finds a dialog still open.
  FileTools::viewSaveStringFile(nullptr, logger("first"), "first text", "a.txt", "one");
  FileTools::viewSaveStringFile(rt::make<File>((tmp / "out").string()), logger("second"),
                                "second text", "b.txt", "two");
  EXPECT_EQ(picker->closed(), 1);
  EXPECT_EQ(lastRequest().title, "请选择保存位置");
  EXPECT_EQ(lastRequest().startFolder, tmp / "out");
  EXPECT_EQ(lastRequest().proposedName, "b.txt");
  // The open dialog's text, flag and handler live in static members of FileTools. They must
  // already belong to the second dialog here, before any answer arrives.
  EXPECT_EQ(FileTools::saveData, "second text");
  EXPECT_EQ(FileTools::onViewFlag, "two");
  answer({tmp / "out" / "chosen.txt"});
  EXPECT_EQ(calls, std::vector<std::string>{"second " + (tmp / "out" / "chosen.txt").string()});
  EXPECT_EQ(tmp.read("out/chosen.txt"), "second text");
  // The replaced dialog never chose anything, so its flag has no remembered folder.
  EXPECT_TRUE(Saver::getAuto("one_VSESave").isUndefined());
  EXPECT_EQ(Saver::getAuto("two_VSESave").toString(), (tmp / "out").string());
  // Once answered, the dialog clears its static state, so nothing of it can leak into a later one.
  EXPECT_FALSE(FileTools::saveData.has_value());
  EXPECT_EQ(FileTools::onViewFlag, "");
  EXPECT_FALSE(FileTools::onViewFunc);

  // Given a file, the save proposes it; a cancel writes and calls nothing.
  FileTools::viewSaveStringFile(rt::make<File>((tmp / "out" / "keep").string()), logger("third"),
                                "x");
  // A position that is a file is split in two: out/keep gives the start folder out and the
  // proposed name keep.
  EXPECT_EQ(lastRequest().startFolder, tmp / "out");
  EXPECT_EQ(lastRequest().proposedName, "keep");
  // nullopt is the scripted cancel. It goes to the picker directly because answer() takes a list
  // of paths.
  ASSERT_TRUE(picker->answer(std::nullopt));
  runtime.runOnce(0);
  // The one entry is still the "second" call from above.
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(tmp.read("out/keep"), "x");
}

TEST_F(FileDialogsTest, WithoutAPopUpStackRemoveFileTracesTheFailureAndReturns) {
  // Has to exist before removeFile runs in order to catch its trace. The file was never created,
  // so the removal fails.
  rt::TraceCapture trace;
  EXPECT_NO_THROW(FileTools::removeFile(File("app-storage:/kept")));
  EXPECT_TRUE(trace.contains("删除错误 无法删除文件kept："));
}

// Runs the dialogs on a real stage with a panel stack. No picker is installed here; tests that
// need one set it themselves, and the destructor removes it.
class FileDialogsOnStage : public common::testing::DialogStage {
 protected:
  FileDialogsOnStage() { File::setStorageDirectoryPath(tmp / "storage"); }
  ~FileDialogsOnStage() override { rt::FilePicker::setProvider(nullptr); }
  testsupport::TempDir tmp;
};

TEST_F(FileDialogsOnStage, AFailedRemovalShowsOneOneButtonDialogAndReturns) {
  fs::create_directories(tmp / "storage" / "folder");  // a folder cannot be unlinked
  EXPECT_NO_THROW(FileTools::removeFile(File("app-storage:/folder")));
  ASSERT_EQ(center()->panels().size(), 1u);
  // The cast gives null for any other kind of panel, which the ASSERT catches before ui is used.
  auto* alert = dynamic_cast<common::view::YesPanel*>(center()->topPanel().get());
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->ui->text_title->text(), "删除错误");
  // rfind with start 0 can match only at the very beginning, so this is a prefix test; the error
  // text after the colon is left open.
  EXPECT_EQ(alert->ui->text_content->text().rfind("无法删除文件folder：", 0), 0u)
      << alert->ui->text_content->text();
  EXPECT_TRUE(fs::is_directory(tmp / "storage" / "folder"));
}

TEST_F(FileDialogsOnStage, TheInAppPickerPopsAsAPanelOverTheMaskAndClosesWithItsFade) {
  // Two files are needed so that the down key has somewhere to move.
  for (const char* f : {"pics/a.png", "pics/b.png"}) tmp.put(f, "x");
  auto picker = std::make_shared<rt::InAppPicker>(stage);
  rt::FilePicker::setProvider(picker);
  std::vector<std::string> chosen;
  FileTools::viewFile(rt::make<File>((tmp / "pics").string()), rt::Fn([&](const rt::Value& v) {
                        chosen.push_back(v.as<File>()->nativePath());
                      }));
  ASSERT_EQ(center()->panels().size(), 1u);
  // Holds its own reference, so the panel can still be examined after the stack has let go of it.
  rt::Ref<vse::file::PickerPanel> shown =
      rt::cast<vse::file::PickerPanel>(rt::Ref<rt::Object>(center()->topPanel()));
  ASSERT_TRUE(shown);
  // The picker draws its own panel, and the PickerPanel on the stack is the wrapper around it.
  EXPECT_EQ(picker->panel()->parent(), shown.get());
  EXPECT_EQ(layerOrder(), (std::vector<const rt::DisplayObject*>{nullptr, shown.get()}));
  // Bounds are taken in stage coordinates; the middle of the box may lie up to 4 away from 360.
  const rt::Rectangle box = picker->panel()->getBounds(stage.get());
  EXPECT_NEAR(box.x + box.width / 2, 360, 4) << "centred on the stage";

  advance(300);
  key(40);  // the stack passes the keys on to the picker: down to b.png
  // 13 is Enter, which confirms the selected file.
  key(13);
  advance(20);
  EXPECT_EQ(chosen, (std::vector<std::string>{(tmp / "pics" / "b.png").string()}));
  // The stack drops the panel at once, while the display layer keeps it until the fade is over.
  // The two must be checked separately.
  EXPECT_TRUE(center()->panels().empty());
  EXPECT_EQ(shown->parent(), layer.get()) << "fading out";
  advance(300);
  EXPECT_EQ(shown->parent(), nullptr);
}

// The stack closing all its panels, at once or with their fades, disposes the picker's: its
// request is answered as cancelled (no handler call, the dialog's state cleared) instead of staying
// open until the next request.
TEST_F(FileDialogsOnStage, APickerPanelThatTheStackDisposesAnswersItsRequestAsCancelled) {
  tmp.put("pics/a.png", "x");
  auto picker = std::make_shared<rt::InAppPicker>(stage);
  rt::FilePicker::setProvider(picker);
  int handled = 0;
  // The second round also shows that a dialog can be opened normally after the first forced
  // closing.
  for (bool immediately : {true, false}) {
    SCOPED_TRACE(immediately ? "at once" : "with the fades");
    FileTools::viewFile(rt::make<File>((tmp / "pics").string()),
                        rt::Fn([&](const rt::Value&) { ++handled; }), "pics");
    ASSERT_EQ(center()->panels().size(), 1u);
    advance(300);
    center()->closeAll(immediately);
    // Long enough for the fades of the second round; the first round waits the same time so that
    // both meet the same checks.
    advance(400);
    EXPECT_FALSE(rt::FilePicker::isOpen());
    EXPECT_EQ(picker->listing(), nullptr);
    EXPECT_FALSE(FileTools::onViewFunc);
    EXPECT_EQ(FileTools::onViewFlag, "");
    EXPECT_EQ(layer->numChildren(), 0);
  }
  // Counted over both rounds: a cancelled request never reaches the handler.
  EXPECT_EQ(handled, 0);
}

}  // namespace
