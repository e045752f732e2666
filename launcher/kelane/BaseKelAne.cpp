#include "kelane/BaseKelAne.h"

#include "rt/core/ClassBuilder.h"

namespace kelane {

void BaseKelAne::initDyd(int, const std::string&, const std::string&, rt::Fn) {}
void BaseKelAne::initBlbl(const std::string&, const std::string&, const std::string&,
                          const std::string&, bool, rt::Fn) {}
void BaseKelAne::initMeizu(const std::string&, const std::string&, const std::string&, rt::Fn) {}
void BaseKelAne::login(rt::Fn) {}
void BaseKelAne::logout(rt::Fn) {}
void BaseKelAne::createRole(const std::string&, const std::string&) {}
void BaseKelAne::notifyZone(const std::string&, const std::string&, const std::string&,
                            const std::string&) {}
void BaseKelAne::initDataBlbl(const std::string&, const std::string&, const std::string&,
                              const std::string&) {}
rt::Ref<rt::EventDispatcher> BaseKelAne::eventer() const {
  return nullptr;
}
void BaseKelAne::meizuExitGame(rt::Fn) {}
void BaseKelAne::meizuSetRoleData(int, const std::string&, const std::string&, const std::string&,
                                  const std::string&, const std::string&, const std::string&,
                                  const std::string&, const std::string&) {}
void BaseKelAne::setUserUpgrade(rt::Fn) {}
bool BaseKelAne::iosCheckVisitor() {
  return false;
}
rt::Value BaseKelAne::getPhoneBrand() {
  return nullptr;
}
rt::Value BaseKelAne::getPhoneModel() {
  return nullptr;
}
rt::Value BaseKelAne::getNetwork() {
  return nullptr;
}
rt::Value BaseKelAne::getIsp() {
  return nullptr;
}
rt::Value BaseKelAne::getMain() {
  return nullptr;
}
std::string BaseKelAne::getDeviceId() {
  return "unknow";
}
rt::Ref<rt::PlainObject> BaseKelAne::sp() {
  return rt::make<rt::PlainObject>();
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<BaseKelAne>().base<rt::EventDispatcher>().field("ver", &BaseKelAne::ver);
}

}  // namespace kelane
