// The channel adapter of the Meizu build: account operations go to the channel SDK bridge,
// device questions to the device extensions. Everything else keeps the base's neutral answers.
#pragma once

#include "kelane/BaseKelAne.h"
#include "rt/ext/ExtensionContext.h"

class MeizuKelAne : public kelane::BaseKelAne {
 public:
  // The salt of the device identifier.
  static constexpr const char* DEVICE_ID_SALT = "kel";

  void initMeizu(const std::string& appId, const std::string& appKey, const std::string& appSecret,
                 rt::Fn onComplete) override;
  void login(rt::Fn onComplete) override;
  void logout(rt::Fn onComplete) override;
  rt::Ref<rt::EventDispatcher> eventer() const override;
  void meizuExitGame(rt::Fn onComplete) override;
  void meizuSetRoleData(int status, const std::string& masterCreateTime,
                        const std::string& masterId, const std::string& masterName,
                        const std::string& level, const std::string& zhiye,
                        const std::string& gonghui, const std::string& channel,
                        const std::string& channelName) override;
  rt::Value getPhoneBrand() override;
  rt::Value getPhoneModel() override;
  rt::Value getNetwork() override;
  rt::Value getIsp() override;
  std::string getDeviceId() override;

 private:
  // A member of an object the device-information extension answers.
  rt::Value deviceInfo(const char* function, const char* member);
  rt::ExtensionContext& extension(rt::Ref<rt::ExtensionContext>& slot, const char* id);

  rt::Ref<rt::ExtensionContext> m_deviceInfo;
  rt::Ref<rt::ExtensionContext> m_deviceId;
};
