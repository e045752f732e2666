// What a Loader is loading and has loaded: the URL, the bytes so far, the content and, for a
// module, the module itself. Its events tell the load's course: "open", "progress", "init" and
// "complete", or "ioError"; "unload" when the content is taken away.
#pragma once

#include <string>

#include "rt/core/EventDispatcher.h"
#include "rt/module/Module.h"

namespace rt {

class DisplayObject;

class LoaderInfo : public EventDispatcher {
 public:
  const std::string& url() const { return m_url; }
  uint64_t bytesLoaded() const { return m_bytesLoaded; }
  uint64_t bytesTotal() const { return m_bytesTotal; }
  // The loaded picture or the module's root display object; null before "init".
  DisplayObject* content() const { return m_content.get(); }
  // The loaded module; null for a picture.
  Module* module() const { return m_module.get(); }
  // "image/png", "image/jpeg" or "application/x-kel-module" once known.
  const std::string& contentType() const { return m_contentType; }

 private:
  friend class Loader;
  std::string m_url;
  uint64_t m_bytesLoaded = 0;
  uint64_t m_bytesTotal = 0;
  Ref<DisplayObject> m_content;
  Ref<Module> m_module;
  std::string m_contentType;
};

}  // namespace rt
