/*
 * Draws a PickerListing as a panel on the stage and turns keys and row clicks into calls on it.
 * open() creates the listing, panel and key listener; each key then changes the listing, and
 * redraw() and showProblem() copy its state back into the text fields. A confirmed choice or a
 * cancel goes through finish(), which closes the picker before answering. The listing, panel and
 * text fields exist only between open() and close().
 */
#include "rt/pick/InAppPicker.h"

#include <algorithm>

#include "rt/core/KeyboardEvent.h"
#include "rt/core/Utf8.h"
#include "rt/display/MouseEvent.h"
#include "rt/gfx/TextFormat.h"

namespace rt {

namespace {

enum Key : uint32_t {
  BACKSPACE = 8,
  ENTER = 13,
  ESCAPE = 27,
  SPACE = 32,
  LEFT = 37,
  UP = 38,
  RIGHT = 39,
  DOWN = 40,
};

constexpr int MARGIN = 24;
constexpr int HEADER = 110;
constexpr uint32_t FACE = 0xF7F4EC;
constexpr uint32_t INK = 0x3A342C;
constexpr uint32_t HIGHLIGHT = 0xE5D3A8;

// The field is 1.5 times the text size high: a row's 24 gives 36, which with its offset of 8 fills
// ROW_HEIGHT exactly. The width leaves a margin on both sides, 600 - 48 = 552.
Ref<TextField> textLine(Sprite& parent, double y, double size, bool bold = false) {
  auto field = make<TextField>();
  TextFormat format;
  format.font = DEFAULT_FONT;
  format.size = size;
  format.color = INK;
  format.bold = bold;
  field->setDefaultTextFormat(format);
  field->setSelectable(false);
  field->setX(MARGIN);
  field->setY(y);
  field->setWidth(InAppPicker::PANEL_WIDTH - 2 * MARGIN);
  field->setHeight(size * 1.5);
  parent.addChild(field);
  return field;
}

}  // namespace

InAppPicker::InAppPicker(Ref<Stage> stage) : m_stage(std::move(stage)) {
  m_presenter.show = [this](Sprite& panel) {
    panel.setX((m_stage->stageWidth() - PANEL_WIDTH) / 2.0);
    // A panel taller than the stage would get a negative position; the lower bound keeps its title
    // in view.
    panel.setY(std::max(0.0, (m_stage->stageHeight() - panel.height()) / 2.0));
    m_stage->addChild(ref(&panel));
  };
  m_presenter.hide = [](Sprite& panel) {
    if (auto* parent = panel.parent()) parent->removeChild(panel);
  };
}

InAppPicker::~InAppPicker() {
  close();
}

void InAppPicker::open(const PickRequest& request, Answer answer) {
  // An earlier request is closed unanswered first, which also removes its key listener and panel.
  close();
  m_listing.emplace(request);
  m_answer = std::move(answer);
  m_firstRow = 0;
  build();
  redraw();
  showProblem();
  m_keyListener = Fn([this](Event& e) {
    if (auto* k = dynamic_cast<KeyboardEvent*>(&e)) key(k->keyCode(), k->charCode());
  });
  m_stage->addEventListener(KeyboardEvent::KEY_DOWN, m_keyListener);
  m_presenter.show(*m_panel);
}

void InAppPicker::close() {
  // Each step copes with a picker that is already closed, as open() and the destructor call this
  // without checking. The panel is hidden before the reference to it is dropped.
  if (m_keyListener) m_stage->removeEventListener(KeyboardEvent::KEY_DOWN, m_keyListener);
  m_keyListener = nullptr;
  if (m_panel) m_presenter.hide(*m_panel);
  m_panel = nullptr;
  m_rows.clear();
  m_folderText = m_nameText = m_statusText = nullptr;
  m_listing.reset();
  m_answer = nullptr;
}

void InAppPicker::build() {
  const bool save = m_listing->request().kind == PickRequest::Kind::Save;
  // Without a name line this is 110 + 12 * 44 + 50 = 688; a save adds 60 for the name, giving 748.
  const double height = HEADER + VISIBLE_ROWS * ROW_HEIGHT + (save ? 60 : 0) + 50;
  m_panel = make<Sprite>();
  m_panel->setName("filePicker");
  Graphics& g = m_panel->graphics();
  g.beginFill(0x000000, 0.25);
  g.drawRoundRect(4, 8, PANEL_WIDTH, height, 24);
  g.beginFill(FACE);
  g.drawRoundRect(0, 0, PANEL_WIDTH, height, 24);
  g.endFill();
  textLine(*m_panel, 18, 30, true)->setText(m_listing->request().title);
  m_folderText = textLine(*m_panel, 66, 20);
  for (int i = 0; i < VISIBLE_ROWS; ++i) {
    auto row = make<Sprite>();
    row->setY(HEADER + i * ROW_HEIGHT);
    row->setButtonMode(true);
    row->setMouseChildren(false);
    // The listener keeps the position on the page, not a listing index; clickRow() adds
    // m_firstRow, so the rows can be reused while scrolling.
    row->addEventListener(MouseEvent::CLICK, [this, i](Event&) { clickRow(i); });
    m_rows.push_back(textLine(*row, 8, 24));
    m_panel->addChild(row);
  }
  double y = HEADER + VISIBLE_ROWS * ROW_HEIGHT + 10;
  if (save) {
    m_nameText = textLine(*m_panel, y, 24);
    y += 60;
  }
  m_statusText = textLine(*m_panel, y, 18);
}

std::vector<std::string> InAppPicker::shownRows() const {
  std::vector<std::string> out;
  for (const Ref<TextField>& row : m_rows)
    if (!row->text().empty()) out.push_back(row->text());
  return out;
}

void InAppPicker::redraw() {
  const PickerListing& l = *m_listing;
  const int count = static_cast<int>(l.entries().size());
  if (l.highlighted() >= 0) {
    // Scrolls just far enough to show the highlight: with the first row at 0 and the highlight at
    // 15, the lower bound is 15 - 12 + 1 = 4, so rows 4 to 15 are shown.
    m_firstRow = std::clamp(m_firstRow, l.highlighted() - VISIBLE_ROWS + 1, l.highlighted());
  }
  // Keeps the page within the listing: 20 entries allow a first row up to 8, and fewer than 12
  // entries force it to 0.
  m_firstRow = std::clamp(m_firstRow, 0, std::max(0, count - VISIBLE_ROWS));
  m_folderText->setText(l.folder().string());
  for (int i = 0; i < VISIBLE_ROWS; ++i) {
    const int index = m_firstRow + i;
    Sprite& row = static_cast<Sprite&>(*m_rows[static_cast<size_t>(i)]->parent());
    Graphics& g = row.graphics();
    g.clear();
    if (index >= count) {
      // Rows past the end get an empty text, which is how shownRows() knows to leave them out.
      m_rows[static_cast<size_t>(i)]->setText("");
      continue;
    }
    const PickerListing::Entry& e = l.entries()[static_cast<size_t>(index)];
    bool marked = l.marked().count(index) > 0;
    g.beginFill(index == l.highlighted() ? HIGHLIGHT : FACE);
    g.drawRect(8, 0, PANEL_WIDTH - 16, ROW_HEIGHT - 4);
    g.endFill();
    m_rows[static_cast<size_t>(i)]->setText((marked ? "✓ " : "") + e.name + (e.folder ? "/" : ""));
  }
  if (m_nameText) m_nameText->setText(l.fileName);
}

void InAppPicker::showProblem() {
  const std::string& problem = m_listing->error();
  // Set even when the error is empty, so that an old problem disappears.
  m_statusText->setText(problem);
  if (!problem.empty() && report) report(problem);
}

void InAppPicker::key(uint32_t keyCode, uint32_t charCode) {
  if (!m_listing) return;
  PickerListing& l = *m_listing;
  const bool save = l.request().kind == PickRequest::Kind::Save;
  switch (keyCode) {
    case UP:
      l.moveHighlight(-1);
      break;
    case DOWN:
      l.moveHighlight(1);
      break;
    case RIGHT:
      l.enterHighlighted();
      break;
    case LEFT:
      l.goUp();
      break;
    case SPACE:
      l.toggleMark();
      break;
    case ESCAPE:
      cancel();
      return;
    case ENTER:
      if (PickResult choice = l.confirm()) {
        finish(std::move(choice));
        // finish() has destroyed the listing that l refers to, so the redraw below must not be
        // reached.
        return;
      }
      break;
    case BACKSPACE:
      if (!save) {
        l.goUp();
      } else if (!l.fileName.empty()) {
        // Drops the last UTF-8 character.
        size_t end = l.fileName.size() - 1;
        while (end > 0 && (static_cast<uint8_t>(l.fileName[end]) & 0xC0) == 0x80) --end;
        l.fileName.erase(end);
      }
      break;
    default:
      // Control characters, and keys that carry no character (0), don't go into the name.
      if (save && charCode >= 32 && charCode != 127) appendUtf8(l.fileName, charCode);
      break;
  }
  redraw();
  showProblem();
}

void InAppPicker::clickRow(int shownRow) {
  if (!m_listing) return;
  const int index = m_firstRow + shownRow;
  if (index >= static_cast<int>(m_listing->entries().size())) return;
  // The first click on a row highlights it and a second one confirms, by the same path as Enter.
  if (index == m_listing->highlighted()) {
    key(ENTER);
    return;
  }
  m_listing->highlight(index);
  redraw();
}

void InAppPicker::cancel() {
  finish(std::nullopt);
}

void InAppPicker::finish(PickResult result) {
  // The answer is taken out before close() clears it, and called last, so that its handler may
  // open a new request on this picker.
  Answer answer = std::exchange(m_answer, nullptr);
  close();
  if (answer) answer(std::move(result));
}

}  // namespace rt
