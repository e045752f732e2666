// The runtime's own file picker, drawn on the stage: a panel with the title, the folder shown,
// a page of rows from the listing (PickerListing) and, for a save, the typed name. It works in
// the window and headless, and is what a phone-style game shows.
//
// Input. Up and Down move the highlight; Enter (or a click on the highlighted row) confirms;
// Right enters the highlighted folder; Left or Backspace goes to the parent folder (Backspace
// deletes a typed character in a save); Space marks a file of a several-file request; Escape
// cancels; typed characters edit a save's name. A click on another row highlights it.
//
// Placement. By default the panel is added on top of the stage, centred, and removed when the
// picker closes; the framework's pop-up stack installs a presenter of its own so that the panel
// pops like its other panels. Problems (a folder that cannot be listed) go to `report`, by
// default a line in the panel, which the framework's dialogs replace.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/core/Fn.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/pick/PickerListing.h"
#include "rt/pick/PickerProvider.h"

namespace rt {

class InAppPicker : public PickerProvider {
 public:
  static constexpr int PANEL_WIDTH = 600;
  static constexpr int ROW_HEIGHT = 44;
  static constexpr int VISIBLE_ROWS = 12;

  struct Presenter {
    std::function<void(Sprite& panel)> show;
    std::function<void(Sprite& panel)> hide;
  };

  explicit InAppPicker(Ref<Stage> stage);
  ~InAppPicker() override;

  void setPresenter(Presenter presenter) { m_presenter = std::move(presenter); }
  std::function<void(const std::string& problem)> report;

  // The open request's listing and panel (null when closed).
  const PickerListing* listing() const { return m_listing ? &*m_listing : nullptr; }
  Sprite* panel() const { return m_panel.get(); }
  // The text on each shown row, top to bottom.
  std::vector<std::string> shownRows() const;

  // Input, as the stage's key events and row clicks deliver it.
  void key(uint32_t keyCode, uint32_t charCode = 0);
  void clickRow(int shownRow);

  void open(const PickRequest& request, Answer answer) override;
  void close() override;
  // Answers the open request as cancelled and closes, as Escape does.
  void cancel();

 private:
  void build();
  void redraw();
  void finish(PickResult result);
  void showProblem();

  Ref<Stage> m_stage;
  Presenter m_presenter;
  std::optional<PickerListing> m_listing;
  Answer m_answer;
  Ref<Sprite> m_panel;
  Ref<TextField> m_folderText;
  Ref<TextField> m_nameText;
  Ref<TextField> m_statusText;
  std::vector<Ref<TextField>> m_rows;
  int m_firstRow = 0;  // the listing index of the top shown row
  Fn m_keyListener;
};

}  // namespace rt
