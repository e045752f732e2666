// kel-backdrop: draws the package's background picture and writes it as a JPEG file.
//
//   kel-backdrop --out package/data/gc.jpg [--width 800] [--height 1456] [--quality 90]
#include <cairo.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "Backdrop.h"
#include "JpegFile.h"

int main(int argc, char** argv) {
  CLI::App app("Draws the package's background picture as a JPEG file");
  std::string out;
  int width = 800;
  int height = 1456;
  int quality = 90;
  app.add_option("--out", out, "The JPEG file to write")->required();
  app.add_option("--width", width, "Width in pixels")->check(CLI::Range(1, 8192));
  app.add_option("--height", height, "Height in pixels")->check(CLI::Range(1, 8192));
  app.add_option("--quality", quality, "JPEG quality")->check(CLI::Range(1, 100));
  CLI11_PARSE(app, argc, argv);

  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
  std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(cairo_create(surface.get()), cairo_destroy);
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "kel-backdrop: cannot draw a %dx%d picture\n", width, height);
    return 1;
  }
  backdrop::paint(cr.get(), width, height);
  try {
    backdrop::writeJpeg(surface.get(), out, quality);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kel-backdrop: %s\n", e.what());
    return 1;
  }
  return 0;
}
