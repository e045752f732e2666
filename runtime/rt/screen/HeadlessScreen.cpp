/*
 * Keeps a frame buffer in step with a stage and writes it out as PNG. Each draw fits the buffer to
 * the viewport, turns the tracker's damage into a rectangle list, and has the renderer redraw the
 * whole frame or just that list. Buffer and tracker records must agree, so replacing the buffer or
 * switching tracking back on resets the tracker. Screenshots and the runtime's draw hook share
 * this path.
 */
#include "rt/screen/HeadlessScreen.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "rt/codec/ImageCodec.h"
#include "rt/core/Error.h"

namespace rt {

HeadlessScreen::HeadlessScreen(Stage& stage, uint32_t backgroundColor)
    : m_stage(ref(&stage)), m_background(backgroundColor) {}

HeadlessScreen::~HeadlessScreen() {
  detach();
}

namespace {

// Above this share of the frame, one full redraw costs less than clipping to the damage.
constexpr double kFullRedrawShare = 0.6;

}  // namespace

const BitmapData& HeadlessScreen::frame() const {
  if (!m_frame)
    m_frame = make<BitmapData>(std::max(1, m_stage->viewportWidth()),
                               std::max(1, m_stage->viewportHeight()), false, 0xFFFFFFFF);
  return *m_frame;
}

const BitmapData& HeadlessScreen::renderFrame() {
  int w = std::max(1, m_stage->viewportWidth()), h = std::max(1, m_stage->viewportHeight());
  if (!m_frame || m_frame->width() != w || m_frame->height() != h) {
    // The new buffer holds none of the earlier pixels, so partial damage would leave the rest
    // white.
    m_frame = make<BitmapData>(w, h, false, 0xFFFFFFFF);
    m_tracker.reset();
  }
  m_redrawn.assign(1, {0, 0, w, h});
  if (m_tracking) planRedraw(m_tracker.collect(*m_stage, m_stage->contentMatrix(), w, h), w, h);
  // An empty list skips drawing altogether, yet the frame still counts in m_framesDrawn.
  if (m_redrawn.size() == 1 && m_redrawn[0].width == w && m_redrawn[0].height == h) {
    m_renderer.renderStage(*m_stage, *m_frame, m_background);
  } else if (!m_redrawn.empty()) {
    cairo_region_t* clip =
        cairo_region_create_rectangles(m_redrawn.data(), static_cast<int>(m_redrawn.size()));
    m_renderer.renderStage(*m_stage, *m_frame, m_background, clip);
    cairo_region_destroy(clip);
  }
  ++m_framesDrawn;
  return *m_frame;
}

void HeadlessScreen::planRedraw(const cairo_region_t* damage, int w, int h) {
  int n = cairo_region_num_rectangles(damage);
  m_redrawn.resize(n);
  for (int i = 0; i < n; ++i) cairo_region_get_rectangle(damage, i, &m_redrawn[i]);
  double area = 0;
  for (const cairo_rectangle_int_t& r : m_redrawn) area += double(r.width) * r.height;
  // Region rectangles don't overlap, so their areas add up exactly: at 800x600 the limit is 288000
  // pixels, and 300000 damaged ones become one full-frame rectangle.
  if (area > kFullRedrawShare * w * h) m_redrawn.assign(1, {0, 0, w, h});
}

void HeadlessScreen::setDamageTracking(bool on) {
  // Frames drawn while tracking was off left the tracker's records behind; switching on twice
  // keeps them.
  if (on && !m_tracking) m_tracker.reset();
  m_tracking = on;
}

void HeadlessScreen::writeScreenshot(const std::string& path) {
  writePng(renderFrame(), path);
}

void HeadlessScreen::attach(Runtime& runtime) {
  // Drops any earlier hook first, so that one is held at a time. The hook captures this screen,
  // which is why the destructor detaches, and the runtime must outlive the attachment.
  detach();
  m_runtime = &runtime;
  m_hook = runtime.addFrameHook(Runtime::FramePhase::Draw, [this] { renderFrame(); });
}

void HeadlessScreen::detach() {
  if (!m_runtime) return;
  m_runtime->removeFrameHook(m_hook);
  m_runtime = nullptr;
}

namespace {

void writeFile(const std::vector<uint8_t>& bytes, const std::string& path) {
  std::string temporary = path + ".tmp";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) throw IOError("Cannot write " + path + ": " + std::strerror(errno));
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The call stands before && so that it runs even after a failed write; likewise fclose, which
  // must release the file.
  written = (std::fflush(file) == 0) && written;
  written = (std::fclose(file) == 0) && written;
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    // Saved first, as std::remove may overwrite errno.
    int error = errno;
    std::remove(temporary.c_str());
    throw IOError("Cannot write " + path + ": " + std::strerror(error));
  }
}

}  // namespace

void writePng(const BitmapData& pixels, const std::string& path) {
  if (pixels.transparent()) {
    const Image image = pixels.toImage();
    return writePng(PixelRows{image.argb.data(), static_cast<size_t>(image.width), image.width,
                              image.height, true},
                    path);
  }
  // An opaque buffer's surface words are the pixels themselves: they are encoded in place.
  cairo_surface_t* surface = pixels.surface();
  // Pending cairo drawing must reach memory before the pixels are read directly.
  cairo_surface_flush(surface);
  writePng(PixelRows{reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface)),
                     static_cast<size_t>(cairo_image_surface_get_stride(surface)) / 4,
                     pixels.width(), pixels.height(), false},
           path);
}

void writePng(const PixelRows& pixels, const std::string& path) {
  writeFile(encodePng(pixels, PngCompression::Fast), path);
}

}  // namespace rt
