// Reading a whole file by its native path, for tools and loaders that take a file at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace rt {

// Every byte of the file; a missing or unreadable file raises an IOError naming the path and
// the cause.
std::vector<uint8_t> readWholeFile(const std::filesystem::path& path);

}  // namespace rt
