/*
 * Runs the replacement in its fixed order: content is synced and closed before it takes the
 * target's name, and the folder is synced last.
 */
#include "rt/io/AtomicWrite.h"

#include "rt/io/ReplacementFile.h"

namespace rt {

void writeFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                         std::optional<mode_t> mode) {
  ReplacementFile file(target);
  if (mode) file.setMode(*mode);
  file.write(bytes);
  file.sync();
  file.close();
  file.replaceTarget();
  syncDirectory(target.parent_path());
}

}  // namespace rt
