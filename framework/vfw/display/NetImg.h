// An image loaded from a path: a PNG or JPEG picture, or a protected picture read from the
// package and decoded first, shown at its natural size or stretched to a requested size. It
// passes on the loader's progress, dispatches completion when the picture is shown and also
// after a failure (when it shows a red "×" mark), so that whoever waits for it goes on.
//
// The class-level crypto hooks also serve the display loaders, and the crypto switch the
// resource types, so that every picture of the application follows one setting.
#pragma once

#include <cstdint>
#include <string>

#include "rt/core/ByteArray.h"
#include "rt/core/Fn.h"
#include "rt/display/TextField.h"
#include "rt/loader/Loader.h"
#include "vfw/display/VeSprite.h"

namespace rt {
class IOErrorEvent;
class ProgressEvent;
}  // namespace rt

namespace vfw::display {

class NetImg : public VeSprite {
 public:
  // New images (and picture resources) are protected pictures unless told otherwise.
  static inline bool globalImgCryptoMode = false;
  // Path in, path out: rewrites every image path before loading; unset leaves paths unchanged.
  static inline rt::Fn globalImgSrcHack;
  // Path in, stored bytes out; defaultGetBytes unless replaced.
  static rt::Fn globalImgCryptoGetBytes;
  // Stored bytes in, PNG or JPEG bytes out; defaultDecodeBytes unless replaced.
  static rt::Fn globalImgCryptoDecodeBytes;

  // The bytes of the package file at `src` (one leading "/" dropped). A path that is not plain
  // relative (an absolute path, "..", a scheme) is refused with an IOError.
  static rt::Ref<rt::ByteArray> defaultGetBytes(const std::string& src = "");
  // The picture inside a protected picture's stored bytes (which are restored in place); empty
  // for bytes that hide no picture.
  static rt::Ref<rt::ByteArray> defaultDecodeBytes(rt::ByteArray& data);

  // cryptoModeFlag -1 follows globalImgCryptoMode, 1 is a protected picture, anything else a
  // plain one. A non-empty src starts loading at once.
  explicit NetImg(const std::string& src = "", double w = 0, double h = 0, bool errorTip = true,
                  int cryptoModeFlag = -1);

  // This image's pictures are protected pictures.
  bool cryptoMode = false;
  // The error mark shown after a failure; null otherwise.
  rt::Ref<rt::TextField> errorText;

  // Loads src (after globalImgSrcHack). A failure to read or decode a protected picture is
  // reported as the loader's I/O error, on a later turn.
  void load(const std::string& src = "");
  const std::string& src() const { return _src; }
  // Removes the error mark, unloads the picture and loads the new path.
  void setSrc(const std::string& src);
  bool loaded() const { return _loaded; }
  rt::Loader& loader() const { return *_loader; }

  // The requested size on the axis, or the displayed size where none was requested.
  double width() const override;
  double height() const override;

  // Stores the requested size; on a shown picture it stretches it again and dispatches
  // completion again. While a load runs, the size waits for its completion.
  void reset(double w = 0, double h = 0);
  void unload() { _loader->unload(); }
  // Unloads and stops every clip of the content. Memory is returned as soon as the last
  // reference goes, so there is no clean-up to ask for beyond that.
  void unloadAndStop(bool gc = true);
  // Detaches the loader handlers, then drops the image's own recorded listeners.
  void removeAllEventListener();
  // Stops and unloads, detaches the loader handlers, then disposes as a VeSprite.
  void dispose() override;

 private:
  void attachHandlers();
  void detachHandlers();
  void onProgress(rt::ProgressEvent& event);
  void onComplete(rt::Event& event);
  void onError(rt::IOErrorEvent& event);
  // Stretches the picture to the requested size, marks the image loaded and announces it.
  void complete();
  void removeErrorMark();

  std::string _src;
  double _width = 0;
  double _height = 0;
  rt::Ref<rt::Loader> _loader;
  bool _loaded = false;
  bool _errorTip = true;
  // Counts loads, so that a read failure posted for a load that was replaced is dropped.
  uint64_t m_loadNumber = 0;
};

}  // namespace vfw::display
