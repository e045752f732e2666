#include "rt/io/AtomicWrite.h"

#include "rt/io/ReplacementFile.h"

namespace rt {

void writeFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes) {
  ReplacementFile file(target);
  file.write(bytes);
  file.sync();
  file.close();
  file.replaceTarget();
  syncDirectory(target.parent_path());
}

}  // namespace rt
