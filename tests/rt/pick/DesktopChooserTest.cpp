// The desktop chooser: the arguments each request gives, and a run of a stand-in chooser found on
// PATH that records the arguments it got, so that a title or path full of shell syntax is seen to
// arrive as plain data; its answer, a cancel, and closing a running chooser.
#include "rt/pick/DesktopChooser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "rt/loop/Runtime.h"
#include "support/TempDir.h"

namespace rt {
namespace {

using Kind = PickRequest::Kind;

TEST(DesktopChooserArguments, EachPartOfTheRequestIsOneArgument) {
  // Folder and name are joined with a slash: /home/p and "a b.txt" give one argument ending in
  // /home/p/a b.txt, with no quoting for the space.
  PickRequest save{Kind::Save, "请选择保存位置", "/home/p", "a b.txt", {}};
  EXPECT_EQ(DesktopChooser::arguments(DesktopChooser::Flavor::Zenity, save),
            (std::vector<std::string>{"--file-selection", "--title=请选择保存位置", "--save",
                                      "--filename=/home/p/a b.txt"}));
  // /d/ already ends in a slash and gets no second one. A filter's semicolons become spaces, so
  // *.jpg;*.png turns into *.jpg *.png after the filter's name.
  PickRequest files{Kind::Files, "t", "/d/", "", {{"图片", "*.jpg;*.png"}, {"all", "*"}}};
  EXPECT_EQ(DesktopChooser::arguments(DesktopChooser::Flavor::Yad, files),
            (std::vector<std::string>{"--file", "--title=t", "--multiple", "--separator=\n",
                                      "--filename=/d/", "--file-filter=图片 | *.jpg *.png",
                                      "--file-filter=all | *"}));
  // With neither folder nor name there is no --filename argument at all.
  PickRequest folder{Kind::Folder, "t", "", "", {}};
  EXPECT_EQ(DesktopChooser::arguments(DesktopChooser::Flavor::Zenity, folder),
            (std::vector<std::string>{"--file-selection", "--title=t", "--directory"}));
}

// Puts a shell script named zenity on a PATH that holds nothing else. Tests steer the script
// through environment variables and read back the arguments it recorded.
struct StandInChooser : ::testing::Test {
  testsupport::TempDir dir;
  Runtime runtime;
  // Read when the fixture is built, before SetUp replaces PATH. getenv gives null for an unset
  // variable, and a string cannot be made from that.
  std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // Comes into being only if a shell runs the commands hidden in the title.
  std::filesystem::path canary = dir / "canary";

  // PATH is cut down to one folder, so no installed chooser can be found and the script has to
  // name /bin/sleep in full. exec makes sleep take over the script's own process, so the process
  // the chooser started is the one that hangs.
  void SetUp() override {
    // Writes its arguments NUL-separated, then answers as the test says.
    std::filesystem::path program =
        dir.put("bin/zenity",
                "#!/bin/sh\n"
                "printf '%s\\0' \"$@\" > \"$KEL_STANDIN_ARGS\"\n"
                "[ \"$KEL_STANDIN_MODE\" = cancel ] && exit 1\n"
                "[ \"$KEL_STANDIN_MODE\" = hang ] && exec /bin/sleep 30\n"
                "printf '%s\\n' \"$KEL_STANDIN_ANSWER\"\n");
    ::chmod(program.c_str(), 0755);
    ::setenv("PATH", (dir.path() / "bin").c_str(), 1);
    ::setenv("KEL_STANDIN_ARGS", (dir / "args").c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", savedPath.c_str(), 1);
    ::unsetenv("KEL_STANDIN_MODE");
  }
  std::vector<std::string> receivedArguments() const {
    std::string raw = dir.read("args");
    std::vector<std::string> args;
    size_t start = 0;
    // Each argument ends in NUL, so "a", NUL, "b c", NUL gives "a" and "b c"; spaces and line
    // breaks inside an argument survive.
    for (size_t end; (end = raw.find('\0', start)) != std::string::npos; start = end + 1)
      args.push_back(raw.substr(start, end - start));
    return args;
  }
  // Runs one request to its answer.
  PickResult run(DesktopChooser& chooser, const PickRequest& request) {
    // There are two layers: the outer one says whether an answer came, the inner one is empty for
    // a cancel.
    std::optional<PickResult> got;
    chooser.open(request, [&](PickResult r) { got = std::move(r); });
    EXPECT_TRUE(runtime.runUntil([&] { return got.has_value(); }));
    return got.value_or(std::nullopt);
  }
};

TEST_F(StandInChooser, IsFoundOnThePathAndGetsItsArgumentsAsData) {
  std::shared_ptr<DesktopChooser> chooser = DesktopChooser::find();
  ASSERT_TRUE(chooser);
  EXPECT_EQ(chooser->program(), dir / "bin" / "zenity");

  const std::string title =
      "x\"; touch " + canary.string() + "; echo '$(touch " + canary.string() + ")' `id` *";
  const std::string folder = (dir / "a folder;with $HOME").string();
  ::setenv("KEL_STANDIN_ANSWER", "/picked/one file.txt", 1);
  PickResult result = run(*chooser, PickRequest{Kind::File, title, folder, "", {}});
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, std::vector<std::filesystem::path>{"/picked/one file.txt"});
  EXPECT_EQ(receivedArguments(), (std::vector<std::string>{"--file-selection", "--title=" + title,
                                                           "--filename=" + folder + "/"}));
  EXPECT_FALSE(std::filesystem::exists(canary)) << "a shell read the arguments";
}

TEST_F(StandInChooser, ACancelOrAClosedChooserAnswersNothing) {
  DesktopChooser chooser(dir / "bin" / "zenity", DesktopChooser::Flavor::Zenity);
  ::setenv("KEL_STANDIN_MODE", "cancel", 1);
  // The script exits with 1 and prints no path, which has to come back as an empty result.
  EXPECT_FALSE(run(chooser, PickRequest{Kind::Folder, "t", "/", "", {}}));

  ::setenv("KEL_STANDIN_MODE", "hang", 1);
  bool answered = false;
  chooser.open(PickRequest{Kind::Folder, "t", "/", "", {}}, [&](PickResult) { answered = true; });
  chooser.close();
  // Gives the loop a turn in which a late answer could arrive.
  runtime.runOnce(0);
  EXPECT_FALSE(answered);

  // Several files come back one a line.
  ::unsetenv("KEL_STANDIN_MODE");
  ::setenv("KEL_STANDIN_ANSWER", "/a\n/b c", 1);
  // The same chooser is used again after close(). The line break that ends the output adds no
  // empty third path.
  PickResult many = run(chooser, PickRequest{Kind::Files, "t", "/", "", {}});
  ASSERT_TRUE(many);
  EXPECT_EQ(*many, (std::vector<std::filesystem::path>{"/a", "/b c"}));
}

}  // namespace
}  // namespace rt
