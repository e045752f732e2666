// The tip interface: an object shown next to the pointer or a target, filled with the target's
// data while it shows.
#pragma once

#include "rt/core/Value.h"

namespace vfw::interfaces {

class ITip {
 public:
  virtual ~ITip() = default;
  // Takes the data to show.
  virtual void importData(const rt::Value& data) = 0;
  // Forgets the data shown.
  virtual void resetData() = 0;
  // The size the placement measures.
  virtual double tipWidth() const = 0;
  virtual double tipHeight() const = 0;
};

}  // namespace vfw::interfaces
