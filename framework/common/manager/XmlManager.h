// The manager of XML resources, kept as text and parsed on each request.
#pragma once

#include "common/manager/BaseResourceManager.h"
#include "rt/codec/XML.h"

namespace common::manager {

class XmlManager : public BaseResourceManager {
 public:
  // A new XML value parsed from the data; null without data. Malformed text raises the parser's
  // TypeError.
  rt::Ref<rt::XML> getXML(const std::string& id) const;
};

}  // namespace common::manager
