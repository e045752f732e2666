// The desktop's own file chooser, run as a child process: `zenity` or `yad`, found on PATH and
// started without a shell, each part of the request one argument of its own, so that a title or
// a path is data and never read as a command or an option. The chooser prints the chosen paths,
// one a line, and exits with 0; any other exit (1 when the user cancels) is a cancel.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "rt/loop/Runtime.h"
#include "rt/pick/PickerProvider.h"

namespace rt {

class DesktopChooser : public PickerProvider {
 public:
  enum class Flavor { Zenity, Yad };

  // The chooser found on PATH (zenity first, then yad), or null.
  static std::shared_ptr<DesktopChooser> find();
  DesktopChooser(std::filesystem::path program, Flavor flavor);
  ~DesktopChooser() override;

  // The arguments after the program's name that the chooser gets for `request`.
  static std::vector<std::string> arguments(Flavor flavor, const PickRequest& request);
  const std::filesystem::path& program() const { return m_program; }

  void open(const PickRequest& request, Answer answer) override;
  void close() override;

 private:
  void onOutput();
  // Reaps the child and answers from its exit status and output.
  void finish();
  void stopWatching();

  std::filesystem::path m_program;
  Flavor m_flavor;
  pid_t m_child = -1;
  int m_output = -1;
  Runtime::TaskId m_watch = 0;
  std::string m_text;
  Answer m_answer;
};

}  // namespace rt
