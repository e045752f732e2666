/*
 * Stores the value a tip shows, which importData and resetData each replace whole.
 */
#include "common/view/BaseTip.h"

#include "rt/core/ClassBuilder.h"
#include "rt/core/PlainObject.h"

namespace common::view {

BaseTip::BaseTip() = default;
BaseTip::~BaseTip() = default;

void BaseTip::importData(const rt::Value& data) {
  _data = data;
}

void BaseTip::resetData() {
  // A new object is made, so the one imported before stays unchanged for its other holders.
  _data = rt::Value(rt::make<rt::PlainObject>());
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<BaseTip>().base<vfw::display::VeSprite>().field("space", &BaseTip::space);
}  // namespace

}  // namespace common::view
