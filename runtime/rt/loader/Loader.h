// The display-object loader: loads a picture (PNG or JPEG) or a module, from a URL or from bytes,
// and shows it as its one child. A module's signature is checked as rt::ModuleLoader checks it;
// a picture that does not decode or a module that does not verify is an "ioError". Every answer
// comes through contentLoaderInfo() on a later turn of the event loop.
#pragma once

#include "rt/core/ByteArray.h"
#include "rt/display/DisplayObjectContainer.h"
#include "rt/loader/LoaderInfo.h"
#include "rt/net/URLLoader.h"
#include "rt/net/URLRequest.h"

namespace rt {

class ProgressEvent;
class IOErrorEvent;

class Loader : public DisplayObjectContainer {
 public:
  Loader();
  ~Loader() override;

  LoaderInfo& contentLoaderInfo() const { return *m_info; }
  DisplayObject* content() const { return m_info->content(); }

  // Loads what the URL holds (closing and unloading what came before).
  void load(Ref<URLRequest> request);
  // Loads from bytes; `name` names a module in messages.
  void loadBytes(const ByteArray& bytes, const std::string& name = "bytes");
  // Stops a load in progress.
  void close();
  // With pictures only, every load is decoded as a PNG or JPEG picture and never run as a
  // module, whatever its bytes are (a module image is then an "ioError").
  bool picturesOnly() const { return m_picturesOnly; }
  void setPicturesOnly(bool v) { m_picturesOnly = v; }
  // Takes the content away (dispatching "unload" when there was any).
  void unload();
  // Also stops every animated clip of the content and unloads a module's library.
  void unloadAndStop();

 private:
  void onOpened(Event& e);
  void onProgress(ProgressEvent& e);
  void onFetched(Event& e);
  void onFetchFailed(IOErrorEvent& e);
  void fail(const std::string& text, int errorID);
  void finish(std::vector<uint8_t> bytes, const std::string& name);
  void dropContent(bool stopClips);

  Ref<LoaderInfo> m_info;
  Ref<URLLoader> m_fetch;
  uint64_t m_generation = 0;  // tells a posted answer whether its load is still current
  bool m_picturesOnly = false;
};

}  // namespace rt
