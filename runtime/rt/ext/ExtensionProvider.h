// The native side of an extension: what answers a context's calls. A provider is made for each
// context by the factory installed for its extension id (see ExtensionRegistry).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "rt/core/Fn.h"
#include "rt/core/Value.h"

namespace rt {

class ExtensionProvider {
 public:
  // Sends a status event to the context, asynchronously (on a later turn of the event loop).
  using StatusSender = std::function<void(const std::string& code, const std::string& level)>;

  virtual ~ExtensionProvider() = default;
  // Answers a synchronous call; throws ArgumentError for a function it does not have.
  virtual Value call(std::string_view function, Args args) = 0;
  // The context is being disposed; no status may be sent afterwards.
  virtual void dispose() {}
};

using ExtensionFactory = std::function<std::unique_ptr<ExtensionProvider>(
    const std::string& contextType, ExtensionProvider::StatusSender sendStatus)>;

// The providers installed in this process, by extension id.
class ExtensionRegistry {
 public:
  // Installs (or replaces) the provider factory for an extension id.
  static void install(const std::string& extensionId, ExtensionFactory factory);
  static void uninstall(const std::string& extensionId);
  static bool has(const std::string& extensionId);
  // A provider for a new context; null when the id has no provider.
  static std::unique_ptr<ExtensionProvider> create(const std::string& extensionId,
                                                   const std::string& contextType,
                                                   ExtensionProvider::StatusSender sendStatus);
};

}  // namespace rt
