// The resource registry: loaded resource records filed by type into one manager per kind of
// data, and the process-wide path hooks that the loaders read.
#pragma once

#include <string>
#include <unordered_map>

#include "common/net/resource/ResourceVo.h"
#include "rt/core/Fn.h"
#include "vfw/utils/core/Singleton.h"

namespace common::manager {

class BaseResourceManager;
class SwfManager;
class XmlManager;
class PicManager;
class CsvManager;
class SndManager;
class ByteManager;
class TxtManager;

class RM : public vfw::utils::core::Singleton {
 public:
  // The seven managers, made with the single instance; null before it exists.
  static rt::Ref<SwfManager> SWF;
  static rt::Ref<XmlManager> XML;
  static rt::Ref<PicManager> PIC;
  static rt::Ref<CsvManager> CSV;
  static rt::Ref<SndManager> SND;
  static rt::Ref<ByteManager> BYTE;
  static rt::Ref<TxtManager> TXT;

  // Path text in, module bytes out: read by display loaders in binary mode (which need it).
  static inline rt::Fn swfSrcToBytesFunction;
  // Path text in, path text out: applied first by display and text loaders.
  static inline rt::Fn globalSrcHack;

  RM();
  static rt::Ref<RM> getInstance();

  // Files the record with the manager of its type.
  void add(const rt::Ref<common::net::resource::ResourceVo>& resource);
  // Removes the record's id from the manager of its type.
  void remove(const common::net::resource::ResourceVo& resource);
  // The manager of a type string; the byte manager for a type without one.
  BaseResourceManager& getMng(const rt::Value& type) const;

  // Type string to manager: the nine types of the type table.
  std::unordered_map<std::string, rt::Ref<BaseResourceManager>> mngMap;
};

}  // namespace common::manager
