#include "rt/ext/ExtensionContext.h"

#include <map>

#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/ext/StatusEvent.h"
#include "rt/loop/Runtime.h"

namespace rt {

namespace {
std::map<std::string, ExtensionFactory>& factories() {
  static auto* map = new std::map<std::string, ExtensionFactory>;
  return *map;
}
}  // namespace

void ExtensionRegistry::install(const std::string& extensionId, ExtensionFactory factory) {
  factories()[extensionId] = std::move(factory);
}

void ExtensionRegistry::uninstall(const std::string& extensionId) {
  factories().erase(extensionId);
}

bool ExtensionRegistry::has(const std::string& extensionId) {
  return factories().count(extensionId) != 0;
}

std::unique_ptr<ExtensionProvider> ExtensionRegistry::create(
    const std::string& extensionId, const std::string& contextType,
    ExtensionProvider::StatusSender sendStatus) {
  auto it = factories().find(extensionId);
  if (it == factories().end()) return nullptr;
  return it->second(contextType, std::move(sendStatus));
}

Ref<ExtensionContext> ExtensionContext::createExtensionContext(const std::string& extensionId,
                                                               const std::string& contextType) {
  if (!ExtensionRegistry::has(extensionId))
    throw ArgumentError("No native extension is installed for \"" + extensionId + "\"");
  return make<ExtensionContext>(extensionId, contextType);
}

ExtensionContext::ExtensionContext(std::string extensionId, std::string contextType)
    : m_extensionId(std::move(extensionId)), m_contextType(std::move(contextType)) {
  // Statuses arrive on a later turn of the loop, and only while the context lives.
  Weak<ExtensionContext> self(this);
  m_provider = ExtensionRegistry::create(
      m_extensionId, m_contextType, [self](const std::string& code, const std::string& level) {
        Runtime::current().post([self, code, level] {
          if (auto context = self.lock(); context && !context->disposed())
            context->dispatchEvent(make<StatusEvent>(StatusEvent::STATUS, code, level));
        });
      });
  if (!m_provider)
    throw ArgumentError("No native extension is installed for \"" + m_extensionId + "\"");
}

ExtensionContext::~ExtensionContext() {
  dispose();
}

Value ExtensionContext::call(const std::string& functionName, Args args) {
  if (!m_provider)
    throw IllegalOperationError("The extension context of \"" + m_extensionId + "\" is disposed");
  return m_provider->call(functionName, args);
}

void ExtensionContext::dispose() {
  if (!m_provider) return;
  m_provider->dispose();
  m_provider.reset();
}

namespace {
const ClassRegistration registration =
    describe<ExtensionContext>().base<EventDispatcher>().runtimeClass().noFactory();
const ClassRegistration statusRegistration =
    describe<StatusEvent>().base<Event>().runtimeClass().noFactory();
}  // namespace

}  // namespace rt
