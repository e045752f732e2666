// Reading and writing the files that the signing tool works on. Writes replace a file atomically
// (a temporary file beside it, flushed, then renamed), so a failed run leaves the old file intact.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kelsign {

// The whole file; throws rt::IOError when it cannot be read.
std::vector<uint8_t> readBytes(const std::string& path);
// Replaces `path` with `bytes`, created with permissions `mode`; throws rt::IOError on failure.
void writeAtomically(const std::string& path, std::span<const uint8_t> bytes, mode_t mode);
// Writes `text` unless the file already holds exactly that text.
void writeTextIfChanged(const std::string& path, const std::string& text, mode_t mode);

}  // namespace kelsign
