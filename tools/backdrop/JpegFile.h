// Writes a cairo image surface as a baseline JPEG file with libjpeg, replacing the file atomically
// (rt::writeFileAtomically), so that an interrupted build leaves no half picture.
#pragma once

#include <cairo.h>

#include <filesystem>

namespace backdrop {

// Throws std::runtime_error when the picture cannot be encoded, rt::IOError when the file cannot
// be written.
void writeJpeg(cairo_surface_t* surface, const std::filesystem::path& path, int quality);

}  // namespace backdrop
