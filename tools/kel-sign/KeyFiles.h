// Writing the key files of the signing tool: a key file is replaced atomically, so a failed run
// leaves the old file intact, and only when its text changes, so a rebuild never touches it.
#pragma once

#include <sys/types.h>

#include <string>

namespace kelsign {

// Writes `text` with permissions `mode` unless the file already holds exactly that text; throws
// rt::IOError on failure.
void writeTextIfChanged(const std::string& path, const std::string& text, mode_t mode);

}  // namespace kelsign
