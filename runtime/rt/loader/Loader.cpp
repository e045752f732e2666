#include "rt/loader/Loader.h"

#include "rt/codec/ImageCodec.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/display/Bitmap.h"
#include "rt/display/MovieClip.h"
#include "rt/gfx/BitmapData.h"
#include "rt/loop/Runtime.h"
#include "rt/module/ModuleImage.h"
#include "rt/module/ModuleLoader.h"
#include "rt/net/IOErrorEvent.h"
#include "rt/net/ProgressEvent.h"

namespace rt {

namespace {

void stopClips(DisplayObject& object) {
  if (auto* clip = dynamic_cast<MovieClip*>(&object)) clip->stop();
  if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object))
    for (const auto& child : container->children()) stopClips(*child);
}

}  // namespace

Loader::Loader() : m_info(make<LoaderInfo>()) {}

Loader::~Loader() {
  if (m_fetch) m_fetch->close();
}

void Loader::load(Ref<URLRequest> request) {
  close();
  unload();
  m_info->m_url = request->url;
  m_info->m_bytesLoaded = m_info->m_bytesTotal = 0;
  m_fetch = make<URLLoader>();
  m_fetch->setDataFormat(URLLoader::DataFormat::Binary);
  // The fetch keeps itself alive while it runs and hears its loader weakly: a loader let go of
  // mid-load is freed, and its destructor stops the fetch.
  m_fetch->addEventListener(Event::OPEN, Fn::weak(this, &Loader::onOpened));
  m_fetch->addEventListener(ProgressEvent::PROGRESS, Fn::weak(this, &Loader::onProgress));
  m_fetch->addEventListener(Event::COMPLETE, Fn::weak(this, &Loader::onFetched));
  m_fetch->addEventListener(IOErrorEvent::IO_ERROR, Fn::weak(this, &Loader::onFetchFailed));
  m_fetch->load(std::move(request));
}

void Loader::onOpened(Event&) {
  m_info->dispatchEvent(make<Event>(Event::OPEN));
}

void Loader::onProgress(ProgressEvent& e) {
  m_info->m_bytesLoaded = e.bytesLoaded();
  m_info->m_bytesTotal = e.bytesTotal();
  m_info->dispatchEvent(
      make<ProgressEvent>(ProgressEvent::PROGRESS, e.bytesLoaded(), e.bytesTotal()));
}

void Loader::onFetched(Event&) {
  Ref<URLLoader> fetch = std::exchange(m_fetch, nullptr);
  auto bytes = fetch->data().as<ByteArray>();
  finish(bytes ? bytes->bytes() : std::vector<uint8_t>(), m_info->m_url);
}

void Loader::onFetchFailed(IOErrorEvent& e) {
  m_fetch = nullptr;
  m_info->dispatchEvent(make<IOErrorEvent>(IOErrorEvent::IO_ERROR, e.text(), e.errorID()));
}

void Loader::loadBytes(const ByteArray& bytes, const std::string& name) {
  close();
  unload();
  m_info->m_url = name;
  std::vector<uint8_t> copy = bytes.bytes();
  uint64_t generation = ++m_generation;
  Ref<Loader> self = rt::ref(this);
  Runtime::current().post([self, generation, copy = std::move(copy), name]() mutable {
    if (generation == self->m_generation) self->finish(std::move(copy), name);
  });
}

void Loader::finish(std::vector<uint8_t> bytes, const std::string& name) {
  m_info->m_bytesLoaded = m_info->m_bytesTotal = bytes.size();
  try {
    if (isModuleImage(bytes) && !m_picturesOnly) {
      m_info->m_contentType = "application/x-kel-module";
      m_info->m_module = ModuleLoader().loadBytes(bytes, name);
      m_info->m_content =
          Ref<DisplayObject>::retainOf(dynamic_cast<DisplayObject*>(m_info->m_module->root()));
    } else {
      m_info->m_contentType = isPng(bytes) ? "image/png" : "image/jpeg";
      m_info->m_content = make<Bitmap>(BitmapData::fromImage(decodeImage(bytes)));
    }
  } catch (const Error& e) {
    fail(e.message(), 2124);
    return;
  }
  if (m_info->m_content) addChild(m_info->m_content);
  m_info->dispatchEvent(make<Event>(Event::INIT));
  m_info->dispatchEvent(make<Event>(Event::COMPLETE));
}

void Loader::fail(const std::string& text, int errorID) {
  m_info->m_contentType.clear();
  m_info->dispatchEvent(make<IOErrorEvent>(IOErrorEvent::IO_ERROR, text, errorID));
}

void Loader::close() {
  ++m_generation;
  if (m_fetch) {
    m_fetch->close();
    m_fetch = nullptr;
  }
}

void Loader::unload() {
  dropContent(false);
}

void Loader::unloadAndStop() {
  dropContent(true);
}

void Loader::dropContent(bool stop) {
  bool had = m_info->m_content || m_info->m_module;
  if (m_info->m_content) {
    if (stop) stopClips(*m_info->m_content);
    if (m_info->m_content->parent() == this) removeChild(*m_info->m_content);
    m_info->m_content = nullptr;
  }
  if (Ref<Module> module = std::exchange(m_info->m_module, nullptr); module && stop)
    module->unload();
  if (had) m_info->dispatchEvent(make<Event>(Event::UNLOAD));
}

namespace {
const ClassRegistration registration =
    describe<Loader>().base<DisplayObjectContainer>().runtimeClass();
const ClassRegistration infoRegistration =
    describe<LoaderInfo>().base<EventDispatcher>().runtimeClass().noFactory();
}  // namespace

}  // namespace rt
