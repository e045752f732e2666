// The IOErrors of the file layer: one id per kind of failure, and a message that names the path.
#pragma once

#include <filesystem>
#include <string>

#include "rt/core/Error.h"

namespace rt {

struct IoFailure {
  static constexpr int GENERAL = 2038;
  static constexpr int ACCESS_DENIED = 3001;
  static constexpr int NOT_FOUND = 3003;
  static constexpr int EXISTS = 3004;
  static constexpr int READ_ONLY = 3012;

  // An IOError "<what> <path>: <cause of errno>" with the id that suits errno.
  static IOError fromErrno(const std::string& what, const std::filesystem::path& path, int err);
  // An IOError "<what>: <path>" with the given id.
  static IOError make(const std::string& what, const std::filesystem::path& path, int id);
};

}  // namespace rt
