// A module loaded into the running program: its library (kept in a sealed memory file for as long
// as it is loaded), the classes it registered and its root object. Unloading releases the root,
// then the module's classes, then the library. Objects made from a module's classes must be
// released before it unloads; the root is checked, since the program usually holds it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "rt/core/Object.h"
#include "rt/core/Ref.h"

namespace rt {

class Module : public Object {
 public:
  ~Module() override;

  const std::string& name() const { return m_name; }
  bool loaded() const { return m_handle != nullptr; }
  // The object the module's entry returned; null once unloaded.
  Object* root() const { return m_root.get(); }

  // Unloads the module. Throws IllegalOperationError, and stays loaded, while its root object is
  // still referenced elsewhere.
  void unload();

 private:
  friend class ModuleLoader;
  explicit Module(std::string name) : m_name(std::move(name)) {}

  // Puts `image` in a sealed memory file, opens it as a library and runs its entry.
  void open(std::span<const uint8_t> image);
  void close();

  std::string m_name;
  int m_fd = -1;
  void* m_handle = nullptr;
  Ref<Object> m_root;
};

}  // namespace rt
