#include "vfw/utils/core/Singleton.h"

#include <map>

#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"

namespace vfw::utils::core {

namespace {

struct Entry {
  rt::Ref<rt::Class> key;  // keeps a module's class alive while its instance is registered
  rt::Value value;
};

// Lives until exit: registered services are never torn down by static destruction.
std::map<const rt::Class*, Entry>& registry() {
  static auto* map = new std::map<const rt::Class*, Entry>;
  return *map;
}

void store(const rt::Class& ref, const rt::Value& value) {
  registry()[&ref] = Entry{rt::ref(const_cast<rt::Class*>(&ref)), value};
}

rt::Value construct(const rt::Class& ref) {
  rt::Ref<rt::Object> object = ref.create();
  // A Singleton stored itself while it was constructed; store again for every other class.
  store(ref, rt::Value(object));
  return rt::Value(object);
}

}  // namespace

rt::Value Singleton::getInstanceOrCreate(const rt::Class& ref) {
  if (!hasIns(ref)) return construct(ref);
  return registry()[&ref].value;
}

rt::Value Singleton::create(const rt::Class& ref) {
  return construct(ref);
}

void Singleton::removeIns(const rt::Class& ref) {
  registry().erase(&ref);
}

bool Singleton::hasIns(const rt::Class& ref) {
  auto it = registry().find(&ref);
  return it != registry().end() && !it->second.value.isNullish();
}

void Singleton::mappingIns(const rt::Class& ref, const rt::Value& obj) {
  store(ref, obj);
}

void Singleton::removeAll() {
  registry().clear();
}

void Singleton::didConstruct() {
  const rt::Class& own = rtClass();
  // A null entry counts as none, so getInstanceOrCreate can always fill it.
  if (hasIns(own)) throw rt::IllegalOperationError(own.qualifiedName() + " 只允许实例化一次！");
  store(own, rt::Value(rt::ref(this)));
}

void Singleton::destory() {
  removeIns(rtClass());
}

namespace {
const rt::ClassRegistration registration = rt::describe<Singleton>().base<rt::EventDispatcher>();
}

}  // namespace vfw::utils::core
