/*
 * Forwards account calls to the shared MeizuSdk bridge and answers device questions through two
 * extension contexts of its own. The account side keeps no state here: pending callbacks live in
 * the bridge. The device side goes through extension(), which creates a context on first need and
 * keeps it in a member for later calls.
 */
#include "MeizuKelAne.h"

#include "ane/meizusdk/MeizuSdk.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/PlainObject.h"
#include "rt/ext/DeviceExtensions.h"

using ane::meizusdk::MeizuSdk;

// Has to run before login, logout, exit or role data: until then the bridge has no context and
// throws IllegalOperationError.
void MeizuKelAne::initMeizu(const std::string& appId, const std::string& appKey,
                            const std::string& appSecret, rt::Fn onComplete) {
  MeizuSdk::getIns()->init(appId, appKey, appSecret, std::move(onComplete));
}

void MeizuKelAne::login(rt::Fn onComplete) {
  MeizuSdk::getIns()->login(std::move(onComplete));
}

void MeizuKelAne::logout(rt::Fn onComplete) {
  MeizuSdk::getIns()->logout(std::move(onComplete));
}

// Hands out the bridge itself, so listeners added here receive its MeizuEvents for exit and user
// change.
rt::Ref<rt::EventDispatcher> MeizuKelAne::eventer() const {
  return MeizuSdk::getIns();
}

void MeizuKelAne::meizuExitGame(rt::Fn onComplete) {
  MeizuSdk::getIns()->meizuExitGame(std::move(onComplete));
}

void MeizuKelAne::meizuSetRoleData(int status, const std::string& masterCreateTime,
                                   const std::string& masterId, const std::string& masterName,
                                   const std::string& level, const std::string& zhiye,
                                   const std::string& gonghui, const std::string& channel,
                                   const std::string& channelName) {
  MeizuSdk::getIns()->meizuSetRoleData(status, masterCreateTime, masterId, masterName, level, zhiye,
                                       gonghui, channel, channelName);
}

// The slot is one of the two context members and must be paired with the same id at each call,
// because the id counts only while the slot is empty.
rt::ExtensionContext& MeizuKelAne::extension(rt::Ref<rt::ExtensionContext>& slot, const char* id) {
  // Failures of the device extensions are not caught: they reach the caller as the extension's
  // error.
  if (!slot) slot = rt::ExtensionContext::createExtensionContext(id, "");
  return *slot;
}

// Asks the extension again at each call, so network answers are not cached. An answer that is not
// a PlainObject gives an empty Value instead of an error.
rt::Value MeizuKelAne::deviceInfo(const char* function, const char* member) {
  rt::Value info = extension(m_deviceInfo, rt::DeviceInfo::EXTENSION_ID).call(function);
  auto* object = info.asPtr<rt::PlainObject>();
  return object ? object->get(member) : rt::Value();
}

rt::Value MeizuKelAne::getPhoneBrand() {
  return deviceInfo("getBuildInfo", "BRAND");
}
rt::Value MeizuKelAne::getPhoneModel() {
  return deviceInfo("getBuildInfo", "MODEL");
}
rt::Value MeizuKelAne::getNetwork() {
  return deviceInfo("getConnectivityInfo", "typeName");
}
rt::Value MeizuKelAne::getIsp() {
  return deviceInfo("getConnectivityInfo", "extraInfo");
}

std::string MeizuKelAne::getDeviceId() {
  return extension(m_deviceId, rt::DeviceIdentifier::EXTENSION_ID)
      .callWith("getDeviceId", DEVICE_ID_SALT)
      .toString();
}

namespace {
const rt::ClassRegistration registration = rt::describe<MeizuKelAne>().base<kelane::BaseKelAne>();
}
