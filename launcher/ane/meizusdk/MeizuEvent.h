// An event of the channel SDK that is not an answer: the player asked to exit, or changed user.
#pragma once

#include "rt/core/Event.h"
#include "rt/core/Value.h"

namespace ane::meizusdk {

class MeizuEvent : public rt::Event {
 public:
  static constexpr const char* USER_CHANGE = "userChange";
  static constexpr const char* EXIT = "exit";

  explicit MeizuEvent(std::string type, rt::Value data = nullptr, bool bubbles = false,
                      bool cancelable = false)
      : rt::Event(std::move(type), bubbles, cancelable), data(std::move(data)) {}
  rt::Value data;

  rt::Ref<rt::Event> clone() const override {
    return rt::make<MeizuEvent>(type(), data, bubbles(), cancelable());
  }
  std::string toString() const override { return formatToString("MeizuEvent"); }
};

}  // namespace ane::meizusdk
