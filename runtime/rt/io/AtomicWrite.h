// Replacing a file so that readers see either the old content or the whole new one, never a mix:
// the bytes go to a temporary file beside the target, are flushed to the disk (fsync), and the
// temporary file is renamed over the target. A failure at any step removes the temporary file,
// leaves the old file as it was and raises an IOError naming the path and the cause.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace rt {

// Creates or replaces `target` with `bytes`, creating missing parent folders first. The file gets
// `mode` when one is given, else the permissions of the file it replaces (0644 for a new one).
void writeFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                         std::optional<mode_t> mode = std::nullopt);

}  // namespace rt
