#include "rt/io/IoFailure.h"

#include <cerrno>
#include <cstring>

namespace rt {

IOError IoFailure::fromErrno(const std::string& what, const std::filesystem::path& path, int err) {
  int id = GENERAL;
  if (err == ENOENT || err == ENOTDIR)
    id = NOT_FOUND;
  else if (err == EACCES || err == EPERM)
    id = ACCESS_DENIED;
  else if (err == EROFS)
    id = READ_ONLY;
  else if (err == EEXIST)
    id = EXISTS;
  return IOError(what + " " + path.string() + ": " + std::strerror(err), id);
}

IOError IoFailure::make(const std::string& what, const std::filesystem::path& path, int id) {
  return IOError(what + ": " + path.string(), id);
}

}  // namespace rt
