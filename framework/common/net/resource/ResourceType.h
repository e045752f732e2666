// The resource type strings and the loader kind that each type is loaded with.
#pragma once

#include <string_view>

#include "rt/core/Ref.h"
#include "vfw/net/base/VeLoader.h"

namespace common::net::resource {

class ResourceType {
 public:
  static constexpr const char* SWF = "swf";
  static constexpr const char* XML = "xml";
  static constexpr const char* JPG = "jpg";
  static constexpr const char* PNG = "png";
  static constexpr const char* TXT = "txt";
  static constexpr const char* JSON = "json";
  static constexpr const char* CSV = "csv";
  static constexpr const char* MP3 = "mp3";
  static constexpr const char* BYTE = "byte";

  // A new loader for the type: a display loader for "swf" (in binary mode when asked) and for
  // pictures (which are only ever decoded as pictures, protected ones while NetImg's crypto switch
  // is on), a text loader for "xml", "txt", "json" and "csv" (encrypted when `crypto` is asked),
  // a sound loader for "mp3" and a byte loader for "byte" and every other type.
  static rt::Ref<vfw::net::base::VeLoader> createLoader(std::string_view type, bool crypto = false,
                                                        bool binaryMode = false);
};

}  // namespace common::net::resource
