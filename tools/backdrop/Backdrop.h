// The package's background picture: an evening sky over layered mountain ridges, drawn with cairo
// at any size (the package uses 800 x 1456). The drawing is the same on every run.
#pragma once

#include <cairo.h>

namespace backdrop {

// Draws the picture over the whole surface.
void paint(cairo_t* cr, int width, int height);

}  // namespace backdrop
