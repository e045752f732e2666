/*
 * Builds an XML tree from stored text on request; because each call parses again, code that reads
 * a tree repeatedly should keep it.
 */
#include "common/manager/XmlManager.h"

#include "rt/core/ClassBuilder.h"

namespace common::manager {

rt::Ref<rt::XML> XmlManager::getXML(const std::string& id) const {
  rt::Value data = getData(id);
  if (data.isNullish()) return nullptr;
  return rt::XML::parse(data.toString());
}

namespace {
const rt::ClassRegistration registration = rt::describe<XmlManager>().base<BaseResourceManager>();
}  // namespace

}  // namespace common::manager
