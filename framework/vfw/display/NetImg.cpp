/*
 * Loads one picture through a loader and reports the outcome as a COMPLETE event. load() attaches
 * the loader handlers, then either hands the path to the loader or runs the two crypto hooks and
 * gives it the decoded bytes. Success ends in complete(), which detaches the handlers and applies
 * the requested size; a failure on either route ends in onError(). Both dispatch COMPLETE, so
 * loaded() is what tells them apart.
 */
#include "vfw/display/NetImg.h"

#include "rt/codec/ProtectedPicture.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/core/Trace.h"
#include "rt/io/RelativePath.h"
#include "rt/loop/Runtime.h"
#include "rt/net/IOErrorEvent.h"
#include "rt/net/ProgressEvent.h"
#include "vse/file/FileTools.h"

namespace vfw::display {

namespace {

constexpr double ERROR_MARK_SIZE = 50;
constexpr uint32_t ERROR_RED = 0xFF0000;

}  // namespace

rt::Fn NetImg::globalImgCryptoGetBytes = rt::Fn(&NetImg::defaultGetBytes);
rt::Fn NetImg::globalImgCryptoDecodeBytes = rt::Fn(&NetImg::defaultDecodeBytes);

rt::Ref<rt::ByteArray> NetImg::defaultGetBytes(const std::string& src) {
  // Drops one slash only, and before the check: "/img/a.png" becomes "img/a.png", while "//a.png"
  // becomes "/a.png" and is refused as absolute.
  const std::string path = src.starts_with('/') ? src.substr(1) : src;
  if (!rt::isPlainRelativePath(path))
    throw rt::IOError("The path " + src + " does not lie inside the package");
  using vse::file::FileTools;
  return FileTools::readFileBytes(*FileTools::applicationDirectory()->resolvePath(path));
}

rt::Ref<rt::ByteArray> NetImg::defaultDecodeBytes(rt::ByteArray& data) {
  return rt::make<rt::ByteArray>(rt::unprotectPicture(data.bytes()));
}

// The global mode is read once here, so changing it later leaves this image as it is.
NetImg::NetImg(const std::string& src, double w, double h, bool errorTip, int cryptoModeFlag)
    : cryptoMode(cryptoModeFlag == -1 ? globalImgCryptoMode : cryptoModeFlag == 1),
      _width(w),
      _height(h),
      _loader(rt::make<rt::Loader>()),
      _errorTip(errorTip) {
  _loader->setPicturesOnly(true);
  addChild(_loader);
  if (!src.empty()) load(src);
}

void NetImg::load(const std::string& src) {
  _src = src;
  _loaded = false;
  const std::string path = globalImgSrcHack ? globalImgSrcHack(src).toString() : src;
  // complete() detaches the handlers, so each load has to attach them again.
  attachHandlers();
  // Taken for plain loads too, so that any newer load outdates a pending failure: if load 1 fails
  // to decode and load 2 starts before the posted call runs, 1 no longer matches and the report is
  // dropped.
  const uint64_t load = ++m_loadNumber;
  if (!cryptoMode) {
    _loader->load(rt::make<rt::URLRequest>(path));
    return;
  }
  rt::Ref<rt::ByteArray> bytes;
  std::string failure;
  try {
    bytes = globalImgCryptoDecodeBytes(globalImgCryptoGetBytes(path)).as<rt::ByteArray>();
    if (!bytes) failure = "globalImgCryptoDecodeBytes did not give a byte buffer";
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (bytes) {
    _loader->loadBytes(*bytes, path);
    return;
  }
  // Reported as the loader reports its own failures: an I/O error on a later turn.
  _loader->close();
  _loader->unload();
  // The reference keeps the image alive until the posted call has run.
  rt::Ref<NetImg> self = rt::ref(this);
  rt::Runtime::current().post([self, load, failure] {
    if (load != self->m_loadNumber) return;
    self->_loader->contentLoaderInfo().dispatchEvent(
        rt::make<rt::IOErrorEvent>(rt::IOErrorEvent::IO_ERROR, failure, rt::IOErrorEvent::READ));
  });
}

void NetImg::setSrc(const std::string& src) {
  removeErrorMark();
  _src = src;
  unload();
  _loaded = false;
  load(src);
}

// A requested size of 0 means none; a requested 200 reads as 200 even before the picture arrives.
double NetImg::width() const {
  return _width != 0 ? _width : VeSprite::width();
}
double NetImg::height() const {
  return _height != 0 ? _height : VeSprite::height();
}

void NetImg::reset(double w, double h) {
  _width = w;
  _height = h;
  if (_loaded) complete();
}

void NetImg::unloadAndStop(bool) {
  _loader->close();
  _loader->unloadAndStop();
}

void NetImg::removeAllEventListener() {
  // These handlers sit on the loader's info rather than on the image, so they are taken off
  // separately.
  detachHandlers();
  VeSprite::removeAllEventListener();
}

void NetImg::dispose() {
  unloadAndStop();
  detachHandlers();
  VeSprite::dispose();
}

void NetImg::attachHandlers() {
  rt::LoaderInfo& info = _loader->contentLoaderInfo();
  info.addEventListener(rt::ProgressEvent::PROGRESS, rt::Fn::weak(this, &NetImg::onProgress));
  info.addEventListener(rt::Event::COMPLETE, rt::Fn::weak(this, &NetImg::onComplete));
  info.addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Fn::weak(this, &NetImg::onError));
}

void NetImg::detachHandlers() {
  rt::LoaderInfo& info = _loader->contentLoaderInfo();
  info.removeEventListener(rt::ProgressEvent::PROGRESS, rt::Fn::weak(this, &NetImg::onProgress));
  info.removeEventListener(rt::Event::COMPLETE, rt::Fn::weak(this, &NetImg::onComplete));
  info.removeEventListener(rt::IOErrorEvent::IO_ERROR, rt::Fn::weak(this, &NetImg::onError));
}

void NetImg::onProgress(rt::ProgressEvent& event) {
  // The original is still being dispatched by the loader's info, so a copy goes out from the
  // image.
  dispatchEvent(event.clone());
}

void NetImg::onComplete(rt::Event&) {
  complete();
}

void NetImg::complete() {
  // Must come before the dispatch below: a COMPLETE listener may call load(), and detaching
  // afterwards would strip the handlers of that new load.
  detachHandlers();
  _loaded = true;
  // Back to the natural size first, so that an axis without a request loses an earlier stretch: a
  // picture 100 wide, shown at 200 and then reset to 0, is 100 wide again.
  _loader->setScaleX(1);
  _loader->setScaleY(1);
  if (_width != 0) _loader->setWidth(_width);
  if (_height != 0) _loader->setHeight(_height);
  dispatchEvent(rt::make<rt::Event>(rt::Event::COMPLETE));
}

void NetImg::onError(rt::IOErrorEvent& event) {
  rt::trace("[NetImg][" + event.type() + "]" + _src);
  if (_errorTip) {
    // Clears the mark of an earlier failure, so that marks do not pile up when load() is called
    // again directly.
    removeErrorMark();
    errorText = rt::make<rt::TextField>();
    errorText->setWidth(_width != 0 ? _width : ERROR_MARK_SIZE);
    errorText->setHeight(_height != 0 ? _height : ERROR_MARK_SIZE);
    errorText->setTextColor(ERROR_RED);
    errorText->setText("×");
    errorText->setBorder(true);
    errorText->setBorderColor(ERROR_RED);
    errorText->setSelectable(false);
    addChild(errorText);
  }
  dispatchEvent(rt::make<rt::Event>(rt::Event::COMPLETE));
}

void NetImg::removeErrorMark() {
  if (!errorText) return;
  // errorText is public, so the mark may have been taken off or moved to another parent meanwhile.
  if (errorText->parent() == this) removeChild(*errorText);
  errorText = nullptr;
}

namespace {
const rt::ClassRegistration registration = rt::describe<NetImg>()
                                               .base<VeSprite>()
                                               .field("cryptoMode", &NetImg::cryptoMode)
                                               .field("errorText", &NetImg::errorText);
}  // namespace

}  // namespace vfw::display
