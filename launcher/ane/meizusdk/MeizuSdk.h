// The bridge to the channel SDK's native extension: account requests go out as synchronous calls
// by function name, their answers come back as status events and reach the pending callback of
// their kind (at most one each, called once and cleared). "exit" and "userChange" statuses become
// MeizuEvents dispatched on the bridge.
#pragma once

#include <string>

#include "rt/core/EventDispatcher.h"
#include "rt/core/Fn.h"
#include "rt/ext/ExtensionContext.h"

namespace rt {
class StatusEvent;
}

namespace ane::meizusdk {

class MeizuSdk : public rt::EventDispatcher {
 public:
  static constexpr const char* EXTENSION_ID = "net.velko.ane.meizusdk";

  // The single bridge, created on first use.
  static rt::Ref<MeizuSdk> getIns();

  // Creates a new extension context, calls "init" and then at once calls onComplete().
  void init(const std::string& appId, const std::string& appKey, const std::string& appSecret,
            rt::Fn onComplete);
  // onComplete(success, userId, token) once the log-in status arrives.
  void login(rt::Fn onComplete);
  void logout(rt::Fn onComplete);
  // onComplete(code) once the exit status arrives.
  void meizuExitGame(rt::Fn onComplete);
  void meizuSetRoleData(int status, const std::string& masterCreateTime,
                        const std::string& masterId, const std::string& masterName,
                        const std::string& level, const std::string& zhiye,
                        const std::string& gonghui, const std::string& channel,
                        const std::string& channelName);

  // The trace text of a status; a log-in code's token is masked, since it is a credential.
  static std::string statusTraceLine(const std::string& level, const std::string& code);

 private:
  rt::ExtensionContext& context();
  void onStatus(rt::StatusEvent& event);
  void onLoginStatus(const std::string& code);
  // Takes the pending callback out of its slot (so that the callback may set a new one).
  static rt::Fn take(rt::Fn& slot);

  rt::Ref<rt::ExtensionContext> m_context;
  rt::Fn m_onInitComplete;
  rt::Fn m_onLoginComplete;
  rt::Fn m_onLogoutComplete;
  rt::Fn m_onSdkExitGameComplete;
};

}  // namespace ane::meizusdk
