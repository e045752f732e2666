// The channel adapter: the one object through which the main module uses the distribution
// channel's account services and device information. This base answers every operation with
// nothing (or a neutral value) and never calls a callback; each channel build installs a subclass
// in `ane` that forwards what its channel supports.
#pragma once

#include <string>

#include "rt/core/EventDispatcher.h"
#include "rt/core/Fn.h"
#include "rt/core/PlainObject.h"

namespace kelane {

class BaseKelAne : public rt::EventDispatcher {
 public:
  // The installed adapter; unset until a build installs one.
  static inline rt::Ref<BaseKelAne> ane;
  // The adapter's version number.
  int ver = 3;

  virtual void initDyd(int APP_ID, const std::string& APP_KEY, const std::string& APP_NAME,
                       rt::Fn onComplete);
  virtual void initBlbl(const std::string& APP_ID, const std::string& APP_KEY,
                        const std::string& merchant_id, const std::string& server_id,
                        bool traceMode, rt::Fn onComplete);
  virtual void initMeizu(const std::string& appId, const std::string& appKey,
                         const std::string& appSecret, rt::Fn onComplete);
  virtual void login(rt::Fn onComplete);
  virtual void logout(rt::Fn onComplete);
  virtual void createRole(const std::string& roleName, const std::string& roleId);
  virtual void notifyZone(const std::string& server_id, const std::string& server_name,
                          const std::string& role_id, const std::string& role_name);
  virtual void initDataBlbl(const std::string& uid, const std::string& app_id,
                            const std::string& server_id, const std::string& merchant_id);
  // The dispatcher on which the channel's events arrive; null when the channel has none.
  virtual rt::Ref<rt::EventDispatcher> eventer() const;
  virtual void meizuExitGame(rt::Fn onComplete);
  virtual void meizuSetRoleData(int status, const std::string& masterCreateTime,
                                const std::string& masterId, const std::string& masterName,
                                const std::string& level, const std::string& zhiye,
                                const std::string& gonghui, const std::string& channel,
                                const std::string& channelName);
  virtual void setUserUpgrade(rt::Fn onComplete);
  virtual bool iosCheckVisitor();
  virtual rt::Value getPhoneBrand();
  virtual rt::Value getPhoneModel();
  virtual rt::Value getNetwork();
  virtual rt::Value getIsp();
  virtual rt::Value getMain();
  virtual std::string getDeviceId();
  // A new empty object each time.
  virtual rt::Ref<rt::PlainObject> sp();
};

}  // namespace kelane
