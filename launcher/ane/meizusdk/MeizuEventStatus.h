// Status levels that the channel SDK extension sends for answered requests.
#pragma once

namespace ane::meizusdk {

struct MeizuEventStatus {
  static constexpr const char* LOGIN_COMPLETE = "loginComplete";
  static constexpr const char* LOGOUT_COMPLETE = "logoutComplete";
  static constexpr const char* EXIT_GAME_SUCCESS = "exitGameSuccess";
};

}  // namespace ane::meizusdk
