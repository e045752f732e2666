#include "rt/screen/HeadlessScreen.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "rt/codec/ImageCodec.h"
#include "rt/core/Error.h"

namespace rt {

HeadlessScreen::HeadlessScreen(Stage& stage, uint32_t backgroundColor)
    : m_stage(ref(&stage)),
      m_frame(make<BitmapData>(std::max(1, stage.viewportWidth()),
                               std::max(1, stage.viewportHeight()), false, 0xFFFFFFFF)),
      m_background(backgroundColor) {}

HeadlessScreen::~HeadlessScreen() {
  detach();
}

const BitmapData& HeadlessScreen::renderFrame() {
  int w = std::max(1, m_stage->viewportWidth()), h = std::max(1, m_stage->viewportHeight());
  if (m_frame->width() != w || m_frame->height() != h)
    m_frame = make<BitmapData>(w, h, false, 0xFFFFFFFF);
  m_renderer.renderStage(*m_stage, *m_frame, m_background);
  ++m_framesDrawn;
  return *m_frame;
}

void HeadlessScreen::writeScreenshot(const std::string& path) {
  writePng(renderFrame(), path);
}

void HeadlessScreen::attach(Runtime& runtime) {
  detach();
  m_runtime = &runtime;
  m_hook = runtime.addFrameHook(Runtime::FramePhase::Draw, [this] { renderFrame(); });
}

void HeadlessScreen::detach() {
  if (!m_runtime) return;
  m_runtime->removeFrameHook(m_hook);
  m_runtime = nullptr;
}

void writePng(const BitmapData& pixels, const std::string& path) {
  std::vector<uint8_t> bytes = encodePng(pixels.toImage());
  std::string temporary = path + ".tmp";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) throw IOError("Cannot write " + path + ": " + std::strerror(errno));
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  written = (std::fflush(file) == 0) && written;
  written = (std::fclose(file) == 0) && written;
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    int error = errno;
    std::remove(temporary.c_str());
    throw IOError("Cannot write " + path + ": " + std::strerror(error));
  }
}

}  // namespace rt
