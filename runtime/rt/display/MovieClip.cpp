/*
 * Keeps a playhead over numbered frames and makes the child list and the frame scripts follow it.
 * Jumps, single steps and playing all end in arrive(), which moves the playhead, refreshes the
 * timeline children and then runs the script or flags it for runPendingScript(). Authoring has an
 * order: setTotalFrames() goes first, because labels, child ranges and scripts are clamped or
 * dropped against the count at the time of the call, which starts at 1.
 */
#include "rt/display/MovieClip.h"

#include <algorithm>

#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"

namespace rt {

MovieClip::MovieClip() = default;
MovieClip::~MovieClip() = default;

void MovieClip::didConstruct() {
  Sprite::didConstruct();
  arrive(1, false);
}

void MovieClip::setTotalFrames(int count) {
  m_totalFrames = std::max(1, count);
  std::erase_if(m_scripts, [&](const Script& s) { return s.frame > m_totalFrames; });
  if (m_frame > m_totalFrames) m_frame = m_totalFrames;
  showFrameChildren();
}

void MovieClip::addFrameLabel(int frame, std::string name) {
  std::erase_if(m_labels, [&](const FrameLabel& l) { return l.name == name; });
  FrameLabel label{std::move(name), std::clamp(frame, 1, m_totalFrames)};
  // upper_bound places a label after those already on its frame. With "a" and then "b" added to
  // frame 2, currentFrameLabel() there returns "a", the first match, and currentLabel() returns
  // "b", the last.
  auto pos = std::upper_bound(m_labels.begin(), m_labels.end(), label.frame,
                              [](int f, const FrameLabel& l) { return f < l.frame; });
  m_labels.insert(pos, std::move(label));
}

void MovieClip::addTimelineChild(Ref<DisplayObject> child, int firstFrame, int lastFrame) {
  if (!child) throw ArgumentError("The timeline child must not be null");
  m_timeline.push_back(
      {std::move(child), std::max(1, firstFrame), std::min(lastFrame, m_totalFrames)});
  showFrameChildren();
}

void MovieClip::addFrameScript(int frame, Fn script) {
  std::erase_if(m_scripts, [&](const Script& s) { return s.frame == frame; });
  if (script && frame >= 1 && frame <= m_totalFrames)
    m_scripts.push_back({frame, std::move(script)});
}

std::optional<std::string> MovieClip::currentFrameLabel() const {
  for (const FrameLabel& l : m_labels)
    if (l.frame == m_frame) return l.name;
  return std::nullopt;
}

std::optional<std::string> MovieClip::currentLabel() const {
  std::optional<std::string> found;
  for (const FrameLabel& l : m_labels)
    if (l.frame <= m_frame) found = l.name;
  return found;
}

int MovieClip::frameOf(std::string_view label) const {
  for (const FrameLabel& l : m_labels)
    if (l.name == label) return l.frame;
  throw ArgumentError("Frame label " + std::string(label) + " not found");
}

void MovieClip::gotoAndStop(int frame) {
  stop();
  arrive(std::clamp(frame, 1, m_totalFrames), false);
}
void MovieClip::gotoAndStop(std::string_view label) {
  gotoAndStop(frameOf(label));
}

void MovieClip::gotoAndPlay(int frame) {
  // Set before arrive(), which may run the target's script at once, so a stop() in that script has
  // the last word.
  play();
  arrive(std::clamp(frame, 1, m_totalFrames), false);
}
void MovieClip::gotoAndPlay(std::string_view label) {
  gotoAndPlay(frameOf(label));
}

void MovieClip::nextFrame() {
  stop();
  if (m_frame < m_totalFrames) arrive(m_frame + 1, false);
}

void MovieClip::prevFrame() {
  stop();
  if (m_frame > 1) arrive(m_frame - 1, false);
}

void MovieClip::advancePlayhead() {
  if (!m_playing || m_totalFrames == 1) return;
  arrive(m_frame < m_totalFrames ? m_frame + 1 : 1, true);
}

void MovieClip::runPendingScript() {
  if (!m_scriptPending) return;
  m_scriptPending = false;
  runScript(m_frame);
}

void MovieClip::arrive(int frame, bool deferScript) {
  bool moved = frame != m_frame;
  bool first = !m_entered;
  m_entered = true;
  // The playhead starts at 1, so without m_entered the first arrival at frame 1 would count as no
  // move and its script would not run.
  if (!moved && !first) return;
  m_frame = frame;
  showFrameChildren();
  if (deferScript) {
    m_scriptPending = true;
  } else {
    // Drops a script still waiting from a step of playing; the jump's own target replaces it.
    m_scriptPending = false;
    runScript(frame);
  }
}

void MovieClip::runScript(int frame) {
  // A jump made by a script runs its target's script after the running one returns, not inside
  // it, so scripts that jump back and forth loop here instead of recursing. A chain longer than
  // the clip has frames is left pending for the frame-script pass, so such a loop never hangs.
  if (m_runningScript) {
    m_scriptPending = true;
    return;
  }
  // Keeps the clip alive through the loop, as a script may release the last other reference to it.
  Ref<MovieClip> self = rt::ref(this);
  m_runningScript = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{m_runningScript};
  // Allows one run more than there are frames: 4 in a clip of 3. When frame 1's script jumps to 3,
  // the nested call only sets m_scriptPending, and the next turn reads 3 from m_frame. Of several
  // jumps in one script, only the last target's script runs.
  for (int chain = 0; chain <= m_totalFrames; ++chain) {
    auto s = std::find_if(m_scripts.begin(), m_scripts.end(),
                          [&](const Script& s) { return s.frame == frame; });
    if (s != m_scripts.end()) {
      Fn fn = s->fn;  // the script may replace itself
      fn.call({});
    }
    if (!m_scriptPending) return;
    m_scriptPending = false;
    frame = m_frame;
  }
  m_scriptPending = true;
}

// Walks the declarations in order, with index as the place of the next shown child. Take A on
// frames 1 to 2 and B on 2 to 3: frame 2 puts A at 0 and B at 1; frame 3 removes A and moves B to
// 0.
void MovieClip::showFrameChildren() {
  int index = 0;
  for (const TimelineChild& t : m_timeline) {
    bool shown = m_frame >= t.first && m_frame <= t.last;
    DisplayObject& o = *t.object;
    // A child that code has moved into another container belongs there now.
    if (o.parent() && o.parent() != this) continue;
    if (shown) {
      if (o.parent() == this)
        setChildIndex(o, std::min(index, numChildren() - 1));
      else
        addChildAt(t.object, std::min(index, numChildren()));
      ++index;
    } else if (o.parent() == this) {
      removeChild(o);
    }
  }
}

namespace {
const ClassRegistration registration =
    describe<MovieClip>()
        .base<Sprite>()
        .kind(ClassKind::MovieClip)
        .runtimeClass()
        .property("currentFrame", &MovieClip::currentFrame, nullptr)
        .property("totalFrames", &MovieClip::totalFrames, nullptr)
        .property("isPlaying", &MovieClip::isPlaying, nullptr);
}

}  // namespace rt
