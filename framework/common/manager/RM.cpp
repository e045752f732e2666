/*
 * Routes each record to a manager by its type text and lets that manager's virtual push or remove
 * do the work, such as importing a table or mapping a picture. Creating the single instance fills
 * the static references, so getInstance() has to run before they are used.
 */
#include "common/manager/RM.h"

#include "common/manager/ByteManager.h"
#include "common/manager/CsvManager.h"
#include "common/manager/PicManager.h"
#include "common/manager/SndManager.h"
#include "common/manager/SwfManager.h"
#include "common/manager/TxtManager.h"
#include "common/manager/XmlManager.h"
#include "common/net/resource/ResourceType.h"
#include "rt/core/ClassBuilder.h"

namespace common::manager {

using common::net::resource::ResourceType;

rt::Ref<SwfManager> RM::SWF;
rt::Ref<XmlManager> RM::XML;
rt::Ref<PicManager> RM::PIC;
rt::Ref<CsvManager> RM::CSV;
rt::Ref<SndManager> RM::SND;
rt::Ref<ByteManager> RM::BYTE;
rt::Ref<TxtManager> RM::TXT;

RM::RM() {
  SWF = rt::make<SwfManager>();
  XML = rt::make<XmlManager>();
  PIC = rt::make<PicManager>();
  CSV = rt::make<CsvManager>();
  SND = rt::make<SndManager>();
  BYTE = rt::make<ByteManager>();
  TXT = rt::make<TxtManager>();
  // The map shares the managers held by the statics. Types with one manager also share its ids: a
  // "png" record replaces a "jpg" record of the same id.
  mngMap = {{ResourceType::SWF, SWF}, {ResourceType::XML, XML}, {ResourceType::JPG, PIC},
            {ResourceType::PNG, PIC}, {ResourceType::TXT, TXT}, {ResourceType::JSON, TXT},
            {ResourceType::CSV, CSV}, {ResourceType::MP3, SND}, {ResourceType::BYTE, BYTE}};
}

rt::Ref<RM> RM::getInstance() {
  return getInstanceOrCreate<RM>();
}

void RM::add(const rt::Ref<common::net::resource::ResourceVo>& resource) {
  getMng(resource->type).push(resource);
}

void RM::remove(const common::net::resource::ResourceVo& resource) {
  // The type picks the manager again, so it must still lead to the one the record was filed with.
  getMng(resource.type).remove(resource.idText());
}

BaseResourceManager& RM::getMng(const rt::Value& type) const {
  if (type.isString())
    if (auto it = mngMap.find(std::string(type.asString())); it != mngMap.end()) return *it->second;
  return *BYTE;
}

namespace {
const rt::ClassRegistration registration = rt::describe<RM>().base<vfw::utils::core::Singleton>();
}  // namespace

}  // namespace common::manager
