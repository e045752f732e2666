#include "rt/module/Module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "rt/core/ClassSpace.h"
#include "rt/core/Error.h"
#include "rt/core/Trace.h"
#include "rt/module/ModuleContext.h"

namespace rt {

namespace {

using Entry = Object* (*)(ModuleContext&);
constexpr const char* kEntryName = "kel_module_main";

// Classes registered while it lives belong to `owner`.
class RegistrationScope {
 public:
  explicit RegistrationScope(const void* owner)
      : m_previous(ClassSpace::global().setRegistrationOwner(owner)) {}
  ~RegistrationScope() { ClassSpace::global().setRegistrationOwner(m_previous); }
  RegistrationScope(const RegistrationScope&) = delete;
  RegistrationScope& operator=(const RegistrationScope&) = delete;

 private:
  const void* m_previous;
};

// The part of a path after its last "/", cut to what a memory file's name may hold.
std::string memoryFileName(const std::string& name) {
  size_t slash = name.rfind('/');
  return "kel-module:" + name.substr(slash == std::string::npos ? 0 : slash + 1, 200);
}

}  // namespace

Module::~Module() {
  if (!loaded()) return;
  if (m_root && m_root->refCount() > 1) {
    // Its code still runs in objects held elsewhere: the library must stay mapped.
    trace("[Module]", m_name, "stays loaded: its root object is still in use");
    m_root.reset();
    ClassSpace::global().removeOwnedBy(this);
    return;
  }
  m_root.reset();
  close();
}

void Module::unload() {
  if (!loaded()) return;
  if (m_root && m_root->refCount() > 1)
    throw IllegalOperationError("Module " + m_name +
                                ": cannot unload while its root object is still in use");
  m_root.reset();
  close();
}

void Module::open(std::span<const uint8_t> image) {
  std::string what = "Module " + m_name + ": ";
  try {
    m_fd = memfd_create(memoryFileName(m_name).c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (m_fd < 0) throw IOError(what + "cannot create a memory file: " + std::strerror(errno));
    for (size_t done = 0; done < image.size();) {
      ssize_t n = ::write(m_fd, image.data() + done, image.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw IOError(what + "cannot write the memory file: " + std::strerror(errno));
      done += static_cast<size_t>(n);
    }
    // Sealed, the bytes that were checked cannot change under the dynamic loader.
    if (fcntl(m_fd, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL) != 0)
      throw IOError(what + "cannot seal the memory file: " + std::strerror(errno));

    // Static registrations run inside dlopen, the entry's after it: both belong to this module.
    RegistrationScope scope(this);
    std::string path = "/proc/self/fd/" + std::to_string(m_fd);
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) throw IOError(what + "cannot be loaded: " + dlerror());
    auto entry = reinterpret_cast<Entry>(dlsym(m_handle, kEntryName));
    if (!entry) throw IOError(what + "has no entry " + kEntryName);
    ModuleContext context(m_name);
    try {
      m_root = Ref<Object>::adopt(entry(context));
    } catch (const std::exception& e) {
      throw IOError(what + "registration failed: " + e.what());
    }
    if (!m_root) throw IOError(what + "its entry returned no root object");
  } catch (...) {
    m_root.reset();
    close();
    throw;
  }
}

void Module::close() {
  ClassSpace::global().removeOwnedBy(this);
  if (m_handle) dlclose(m_handle);
  m_handle = nullptr;
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

}  // namespace rt
