// The base of tip objects: a sprite that keeps the data it shows and the gap the placement puts
// between it and its anchor.
#pragma once

#include <cstdint>

#include "rt/core/Value.h"
#include "vfw/display/VeSprite.h"
#include "vfw/interfaces/ITip.h"

namespace common::view {

class BaseTip : public vfw::display::VeSprite, public vfw::interfaces::ITip {
 public:
  BaseTip();
  ~BaseTip() override;

  // The imported data.
  const rt::Value& data() const { return _data; }
  // The gap the placement table measures with.
  int32_t space = 10;

  void importData(const rt::Value& data) override;
  // Replaces the data with a new empty object.
  void resetData() override;
  // The tip's own size.
  double tipWidth() const override { return width(); }
  double tipHeight() const override { return height(); }

 protected:
  rt::Value _data;
};

}  // namespace common::view
