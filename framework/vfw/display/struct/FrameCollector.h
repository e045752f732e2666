// A fixed-length sequence of frames, the frames a bitmap clip plays. The slots start empty.
#pragma once

#include <vector>

#include "vfw/display/struct/IFrame.h"
#include "vfw/interfaces/IDispose.h"

namespace vfw::display::struct_ {

class FrameCollector : public rt::Object, public interfaces::IDispose {
 public:
  explicit FrameCollector(int length = 1);

  // The frame in slot i (0 to length - 1; RangeError otherwise); null while the slot is empty.
  IFrame* get(int i) const { return m_frames[slot(i)].get(); }
  void set(int i, rt::Ref<IFrame> frame);
  int length() const { return static_cast<int>(m_frames.size()); }

  // Disposes every disposable frame; a buffer shared by several frames is released once. The
  // frames stay in their slots without pixels, so clips that still show them draw nothing.
  void dispose() override;

 private:
  size_t slot(int i) const {
    if (i < 0 || i >= length()) outOfRange(i);
    return static_cast<size_t>(i);
  }
  [[noreturn]] void outOfRange(int i) const;

  std::vector<rt::Ref<IFrame>> m_frames;
};

}  // namespace vfw::display::struct_
