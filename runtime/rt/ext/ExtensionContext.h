// A context of a native extension: created by extension id and context type, it takes
// synchronous calls by function name with values as arguments, and sends "status" events
// (StatusEvent: code and level) through the event loop. After dispose() calls fail.
#pragma once

#include <memory>
#include <string>

#include "rt/core/EventDispatcher.h"
#include "rt/ext/ExtensionProvider.h"

namespace rt {

class ExtensionContext : public EventDispatcher {
 public:
  // A new context; ArgumentError when no provider is installed for the id.
  static Ref<ExtensionContext> createExtensionContext(const std::string& extensionId,
                                                      const std::string& contextType);

  ExtensionContext(std::string extensionId, std::string contextType);
  ~ExtensionContext() override;

  const std::string& extensionId() const { return m_extensionId; }
  const std::string& contextType() const { return m_contextType; }
  bool disposed() const { return !m_provider; }

  // Calls a function of the extension; IllegalOperationError once disposed.
  Value call(const std::string& functionName, Args args = {});
  template <typename... A>
  Value callWith(const std::string& functionName, A&&... a) {
    const Value args[] = {Value(std::forward<A>(a))..., Value()};
    return call(functionName, Args(args, sizeof...(A)));
  }
  void dispose();

 private:
  std::string m_extensionId;
  std::string m_contextType;
  std::unique_ptr<ExtensionProvider> m_provider;
};

}  // namespace rt
