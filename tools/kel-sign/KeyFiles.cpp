#include "kel-sign/KeyFiles.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "rt/io/AtomicWrite.h"
#include "rt/io/WholeFile.h"

namespace kelsign {

void writeTextIfChanged(const std::string& path, const std::string& text, mode_t mode) {
  if (std::filesystem::exists(path)) {
    std::vector<uint8_t> old = rt::readWholeFile(path);
    if (std::string(old.begin(), old.end()) == text) return;
  }
  rt::writeFileAtomically(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, mode);
}

}  // namespace kelsign
