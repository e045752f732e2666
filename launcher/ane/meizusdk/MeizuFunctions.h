// Names of the channel SDK extension's functions.
#pragma once

namespace ane::meizusdk {

struct MeizuFunctions {
  static constexpr const char* INIT = "init";
  static constexpr const char* LOGIN = "login";
  static constexpr const char* LOGOUT = "logout";
  static constexpr const char* END_GAME = "endGame";
  static constexpr const char* SET_ROLE_DATA = "setRoleData";
};

}  // namespace ane::meizusdk
