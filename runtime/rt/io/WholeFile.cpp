#include "rt/io/WholeFile.h"

#include <cerrno>
#include <fstream>
#include <iterator>

#include "rt/io/IoFailure.h"

namespace rt {

std::vector<uint8_t> readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IoFailure::fromErrno("Cannot read", path, errno);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (in.bad()) throw IoFailure::fromErrno("Cannot read", path, errno);
  return bytes;
}

}  // namespace rt
