// Loads a URL as text or bytes, answering through events on the runtime's loop: "open", then
// "httpStatus" (HTTP only), "progress" with the bytes loaded and the total, and finally "complete"
// or "ioError". Every answer is asynchronous, also for local files, so a listener added right after
// `load` hears all of them.
//
// HTTP and HTTPS go through the runtime's HttpClient; "app-storage:/", "app:/", "file://" URLs and
// package-relative paths are read from disk. A status outside 2xx, a body shorter than its length,
// a refused or broken connection, an unknown host, a timeout, a missing file and a path that would
// leave its folder are all I/O errors. While loading, the loader keeps itself alive.
//
// `download` writes the body to a file as it arrives instead of keeping it (see DownloadTarget):
// the same events come, `data` stays undefined, and a body over the target's limit or one the disk
// cannot take is an I/O error too.
#pragma once

#include <cstdint>
#include <optional>

#include "rt/core/EventDispatcher.h"
#include "rt/core/Value.h"
#include "rt/loop/Runtime.h"
#include "rt/net/DownloadTarget.h"
#include "rt/net/LoadSink.h"
#include "rt/net/URLRequest.h"

namespace rt {

class URLLoader : public EventDispatcher, private LoadSink {
 public:
  enum class DataFormat : uint8_t { Text, Binary };

  URLLoader() = default;

  // Starts loading (closing a load in progress first).
  void load(Ref<URLRequest> request);
  // Starts loading into the target's file (closing a load in progress first).
  void download(Ref<URLRequest> request, DownloadTarget target);
  // Stops the load in progress; no further event comes from it.
  void close();

  DataFormat dataFormat() const { return m_dataFormat; }
  void setDataFormat(DataFormat format) { m_dataFormat = format; }
  // The loaded data once "complete" has come: a text (UTF-8, without a byte-order mark) or a
  // ByteArray; undefined before.
  const Value& data() const { return m_data; }
  uint64_t bytesLoaded() const { return m_bytesLoaded; }
  // The expected length (0 while unknown; the loaded length once complete).
  uint64_t bytesTotal() const { return m_bytesTotal; }
  bool loading() const { return m_loading; }
  // A download's validator (ETag or Last-Modified) once its status has come; "" when none.
  const std::string& validator() const { return m_validator; }

 private:
  void loadOpened() override;
  void loadStatus(int status) override;
  void loadValidator(const std::string& validator) override;
  void loadProgress(uint64_t loaded, uint64_t total) override;
  void loadCompleted(std::vector<uint8_t> body) override;
  void loadFailed(int errorID, const std::string& text) override;
  void loadAbandoned() override;
  void start(Ref<URLRequest> request);
  void loadLocal(const std::string& url);
  // Copies a local file into the download's target.
  void copyLocal(const std::filesystem::path& from);
  // Ends the load: the loader no longer holds itself (the returned reference keeps it alive
  // while the final event is dispatched; a local read's task keeps it alive by itself).
  Ref<URLLoader> end();

  DataFormat m_dataFormat = DataFormat::Text;
  Value m_data;
  uint64_t m_bytesLoaded = 0;
  uint64_t m_bytesTotal = 0;
  std::optional<DownloadTarget> m_target;
  std::string m_validator;
  Runtime* m_runtime = nullptr;
  uint64_t m_transfer = 0;    // HttpClient transfer in progress
  uint64_t m_generation = 0;  // tells a posted local answer whether its load is still current
  bool m_loading = false;
  Ref<URLLoader> m_self;  // while an HTTP transfer runs
};

}  // namespace rt
