/*
 * Runs one load at a time and turns its reports into events. HTTP requests go to the runtime's
 * HttpClient, which calls back through the LoadSink methods; local paths are handled in a posted
 * task that calls the same methods, so both routes end in loadCompleted or loadFailed. Listeners
 * may close or restart the loader during an event, so the local route compares m_generation after
 * each dispatch before it goes on.
 */
#include "rt/net/URLLoader.h"

#include "rt/codec/Sha256.h"
#include "rt/core/ByteArray.h"
#include "rt/core/Error.h"
#include "rt/io/File.h"
#include "rt/io/IoFailure.h"
#include "rt/net/HTTPStatusEvent.h"
#include "rt/net/HttpClient.h"
#include "rt/net/IOErrorEvent.h"
#include "rt/net/LocalRequest.h"
#include "rt/net/ProgressEvent.h"

namespace rt {

void URLLoader::load(Ref<URLRequest> request) {
  if (!request) throw TypeError("URLLoader.load needs a request");
  // Comes after the null check, so a bad call leaves a running load alone, and before m_target
  // changes, because a running transfer was given a pointer to it.
  close();
  m_target.reset();
  start(std::move(request));
}

void URLLoader::download(Ref<URLRequest> request, DownloadTarget target) {
  if (!request) throw TypeError("URLLoader.download needs a request");
  close();
  m_target = std::move(target);
  start(std::move(request));
}

void URLLoader::start(Ref<URLRequest> request) {
  m_runtime = &Runtime::current();
  m_data = Value();
  m_validator.clear();
  m_bytesLoaded = m_bytesTotal = 0;
  m_loading = true;
  // The HTTP client knows its sink by pointer only, so a transfer holds its loader here; a local
  // read holds it in its posted task, which a loop that ends before running it frees with it.
  if (isHttpUrl(request->url)) {
    m_self = rt::ref(this);
    m_transfer = HttpClient::of(*m_runtime).start(*request, *this, m_target ? &*m_target : nullptr);
  } else {
    loadLocal(request->url);
  }
}

void URLLoader::close() {
  if (!m_loading) return;
  if (m_transfer) HttpClient::of(*m_runtime).cancel(m_transfer);
  m_transfer = 0;
  // Makes a posted local read stale. If a first load took generation 1, closing makes it 2 and the
  // next local load 3, so the first task finds a mismatch and returns.
  ++m_generation;
  Ref<URLLoader> keep = end();
}

// Clears the loading state and hands the self-reference to the caller, who must hold it for as
// long as it touches members, since it may be the last one.
Ref<URLLoader> URLLoader::end() {
  m_loading = false;
  m_transfer = 0;
  return std::move(m_self);
}

void URLLoader::loadLocal(const std::string& url) {
  const uint64_t generation = ++m_generation;
  // Resolved right away, but an error is reported from the task, so that it too arrives
  // asynchronously.
  LocalTarget target = resolveLocalRequest(url);
  m_runtime->post([self = rt::ref(this), generation, target = std::move(target)] {
    if (self->m_generation != generation) return;
    if (target.errorID) {
      self->loadFailed(target.errorID, target.error);
      return;
    }
    if (self->m_target) {
      self->copyLocal(target.path);
      return;
    }
    std::vector<uint8_t> bytes;
    try {
      // The whole file is read before "open" is sent, so an unreadable file yields just the error
      // event.
      bytes = rt::make<File>(target.path.string())->readBytes();
    } catch (const IOError& e) {
      self->loadFailed(
          e.errorID() == IoFailure::NOT_FOUND ? IOErrorEvent::NOT_FOUND : IOErrorEvent::READ,
          e.message());
      return;
    }
    self->loadOpened();
    if (self->m_generation != generation) return;
    self->loadProgress(bytes.size(), bytes.size());
    if (self->m_generation != generation) return;
    self->loadCompleted(std::move(bytes));
  });
}

void URLLoader::copyLocal(const std::filesystem::path& from) {
  std::error_code ec;
  const uint64_t size = std::filesystem::file_size(from, ec);
  if (ec) {
    loadFailed(
        ec == std::errc::no_such_file_or_directory ? IOErrorEvent::NOT_FOUND : IOErrorEvent::READ,
        "Cannot read " + from.string() + " (" + ec.message() + ")");
    return;
  }
  // A maxBytes of 0 means no limit; a file of exactly maxBytes is accepted.
  if (m_target->maxBytes && size > m_target->maxBytes) {
    loadFailed(IOErrorEvent::TOO_LARGE, "Larger than the " + std::to_string(m_target->maxBytes) +
                                            " bytes expected: " + from.string());
    return;
  }
  std::filesystem::copy_file(from, m_target->file,
                             std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    loadFailed(IOErrorEvent::WRITE,
               "Cannot write " + m_target->file.string() + " (" + ec.message() + ")");
    return;
  }
  if (!m_target->sha256.empty()) {
    Sha256 digest;
    // Hashes the written copy, not the source. The digests are compared as text, so the expected
    // one must be spelled as hexDigest spells it.
    if (!digest.updateFromFile(m_target->file, size) || digest.hexDigest() != m_target->sha256) {
      loadFailed(IOErrorEvent::INTEGRITY,
                 "Content differs from its SHA-256 " + m_target->sha256 + ": " + from.string());
      return;
    }
  }
  const uint64_t generation = m_generation;
  loadOpened();
  if (m_generation != generation) return;
  loadProgress(size, size);
  if (m_generation != generation) return;
  loadCompleted({});
}

void URLLoader::loadValidator(const std::string& validator) {
  m_validator = validator;
}

void URLLoader::loadOpened() {
  dispatchEvent(make<Event>(Event::OPEN));
}

void URLLoader::loadStatus(int status) {
  dispatchEvent(make<HTTPStatusEvent>(HTTPStatusEvent::HTTP_STATUS, status));
}

void URLLoader::loadProgress(uint64_t loaded, uint64_t total) {
  m_bytesLoaded = loaded;
  m_bytesTotal = total;
  dispatchEvent(make<ProgressEvent>(ProgressEvent::PROGRESS, loaded, total));
}

void URLLoader::loadCompleted(std::vector<uint8_t> body) {
  // Ending before the dispatch lets a "complete" listener start a new load: m_loading is already
  // false, so close returns at once.
  Ref<URLLoader> keep = end();
  if (m_target) {
    // The body is in the target's file; the last progress counted it.
    m_bytesTotal = m_bytesLoaded;
    dispatchEvent(make<Event>(Event::COMPLETE));
    return;
  }
  // The size is taken before the body is moved from, and it counts a byte-order mark: EF BB BF 68
  // 69 gives 5 bytes loaded but the text "hi".
  m_bytesLoaded = m_bytesTotal = body.size();
  if (m_dataFormat == DataFormat::Binary) {
    m_data = Value(make<ByteArray>(std::move(body)));
  } else {
    size_t skip = body.size() >= 3 && body[0] == 0xEF && body[1] == 0xBB && body[2] == 0xBF ? 3 : 0;
    m_data = Value(std::string(body.begin() + static_cast<ptrdiff_t>(skip), body.end()));
  }
  dispatchEvent(make<Event>(Event::COMPLETE));
}

void URLLoader::loadFailed(int errorID, const std::string& text) {
  Ref<URLLoader> keep = end();
  dispatchEvent(make<IOErrorEvent>(IOErrorEvent::IO_ERROR, text, errorID));
}

void URLLoader::loadAbandoned() {
  // No event is sent; the loader just lets go of itself, and may be destroyed when keep goes out
  // of scope.
  Ref<URLLoader> keep = end();
}

}  // namespace rt
