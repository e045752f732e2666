#include "rt/net/HttpClient.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/statvfs.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "rt/codec/Sha256.h"
#include "rt/core/Error.h"
#include "rt/net/DownloadFollower.h"
#include "rt/net/IOErrorEvent.h"
#include "rt/net/LoadSink.h"
#include "rt/net/URLRequest.h"

namespace rt {

struct HttpClient::Transfer {
  HttpClient* client;
  TransferId id;
  CURL* easy;
  LoadSink* sink;
  std::string url;
  curl_slist* headers = nullptr;
  std::vector<uint8_t> body;
  std::optional<DownloadTarget> target;
  int fd = -1;                     // the target's file once the response has started
  std::unique_ptr<Sha256> digest;  // of the target's whole file, when it has one to match
  // Takes over the digest and starts the write-back once the file is large.
  std::unique_ptr<DownloadFollower> follower;
  // Where the body starts in the whole file (a resumed download's first byte), the body's bytes
  // so far, and every byte received (headers too) with its count at the last stall check.
  uint64_t base = 0;
  uint64_t bodyBytes = 0;
  uint64_t received = 0;
  uint64_t receivedAtCheck = 0;
  uint64_t total = 0;
  uint64_t reported = 0;
  uint64_t turnBytes = 0;  // body bytes taken since the loop last gave it a turn
  // The validator (ETag, else Last-Modified) and the first byte of Content-Range of the response.
  std::string etag, lastModified;
  std::optional<uint64_t> rangeStart;
  // A failure found inside a callback, reported instead of libcurl's result.
  int failKind = 0;
  std::string failText;
  int status = 0;
  bool headersStarted = false;
  bool opened = false;
  bool openSent = false;
  bool statusKnown = false;
  bool statusSent = false;
  int64_t timeoutMs;
  Runtime::TaskId idleTask = 0;
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (fd >= 0) ::close(fd);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  bool fail(int kind, std::string text) {
    failKind = kind;
    failText = std::move(text) + ": " + url;
    return false;
  }
  bool answered2xx() const { return statusKnown && status >= 200 && status <= 299; }
};

namespace {
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      throw Error("libcurl could not be initialised");
  });
}

// The largest buffer reserved up front from an announced length (a length is only a claim).
// Reserving maps address space, filled only as the bytes land, so a body is reserved whole: one
// that outgrows its buffer is copied, again and again, into one twice its size on small pages.
constexpr uint64_t MAX_RESERVE = uint64_t(1) << 30;

// libcurl's receive buffer, and the most body a transfer takes in one turn of the loop while
// other transfers run: libcurl reads on as long as its socket stays readable, so a fast server
// would otherwise have a whole body read in one call, holding up the other transfers (which,
// started with it, then find its connection free again and share it instead of opening their own).
constexpr long BUFFER_SIZE = 256L * 1024;

// The most body a transfer running alone takes in one turn: enough that pausing it, which has
// libcurl keep the rest of a buffer aside and the loop turn again, costs little of its speed,
// and little enough that the loop still turns every few milliseconds.
constexpr uint64_t ALONE_TURN_BYTES = uint64_t(4) << 20;

// A target file this large is followed on a worker thread (digest and write-back).
constexpr uint64_t FOLLOW_FROM = uint64_t(8) << 20;

// The value of header `name` in a header line, when the line is that header.
std::optional<std::string_view> headerValue(std::string_view line, std::string_view name) {
  if (line.size() <= name.size() || line[name.size()] != ':') return std::nullopt;
  for (size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return std::nullopt;
  std::string_view value = line.substr(name.size() + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
    value.remove_suffix(1);
  return value;
}

// Asks for huge pages under a large body buffer before it is filled: the kernel then maps it
// with a few hundred faults instead of tens of thousands, which is most of the cost of
// receiving a large file into memory.
void adviseHugePages(std::vector<uint8_t>& buffer) {
  constexpr uintptr_t huge = uintptr_t(2) << 20;
  auto start = reinterpret_cast<uintptr_t>(buffer.data());
  uintptr_t first = (start + huge - 1) & ~(huge - 1),
            last = (start + buffer.capacity()) & ~(huge - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

// The kind of failure and its description for a libcurl result.
std::pair<int, std::string> describe(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_CONNECT:
      return {IOErrorEvent::CONNECT, "Connection refused or unreachable"};
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return {IOErrorEvent::DNS, "Host name not found"};
    case CURLE_PARTIAL_FILE:
      return {IOErrorEvent::TRUNCATED, "Body shorter than announced"};
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
      return {IOErrorEvent::RESET, "Connection broken off"};
    case CURLE_OPERATION_TIMEDOUT:
      return {IOErrorEvent::TIMEOUT, "Timed out"};
    default:
      return {IOErrorEvent::TRANSFER, "Transfer failed"};
  }
}
}  // namespace

HttpClient::HttpClient(Runtime& runtime) : m_runtime(runtime) {
  initCurlOnce();
  m_timerFd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (m_timerFd < 0) throw Error("The HTTP client could not be created");
  openMulti();
}

HttpClient::~HttpClient() {
  while (!m_transfers.empty()) {
    std::unique_ptr<Transfer> t = detach(m_transfers.begin()->first);
    t->sink->loadAbandoned();
  }
  closeMulti();
  ::close(m_timerFd);
}

void HttpClient::openMulti() {
  m_multi = curl_multi_init();
  if (!m_multi) throw Error("The HTTP client could not be created");
  curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &HttpClient::onSocket);
  curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
  curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &HttpClient::onTimer);
  curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
  curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, m_maxHostConnections);
}

void HttpClient::closeMulti() {
  curl_multi_cleanup(m_multi);  // closes cached connections through onSocket
  for (const auto& [fd, watch] : m_sockets) m_runtime.unwatch(watch);
  m_sockets.clear();
  if (m_timerWatch) m_runtime.unwatch(m_timerWatch);
  m_timerWatch = 0;
}

HttpClient::TransferId HttpClient::start(const URLRequest& request, LoadSink& sink,
                                         const DownloadTarget* target) {
  auto t = std::make_unique<Transfer>();
  t->client = this;
  t->id = m_nextId++;
  t->easy = curl_easy_init();
  t->sink = &sink;
  t->url = request.url;
  t->timeoutMs = request.timeoutMs;
  if (target) t->target = *target;
  if (!t->easy) throw Error("The HTTP client could not start a transfer");

  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(e, CURLOPT_BUFFERSIZE, BUFFER_SIZE);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpClient::onHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpClient::onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  if (request.timeoutMs > 0)
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeoutMs));
  if (request.method == URLRequest::POST) {
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.data.size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.data.c_str());
    t->headers = curl_slist_append(t->headers, ("Content-Type: " + request.contentType).c_str());
  } else if (request.method != URLRequest::GET) {
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  for (const auto& [name, value] : request.requestHeaders)
    t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
  // A resumed download asks for the rest, and only of the same file (else the whole new one).
  if (t->target && t->target->resumeFrom > 0 && !t->target->validator.empty()) {
    t->headers = curl_slist_append(
        t->headers, ("Range: bytes=" + std::to_string(t->target->resumeFrom) + "-").c_str());
    t->headers = curl_slist_append(t->headers, ("If-Range: " + t->target->validator).c_str());
  } else if (t->target) {
    t->target->resumeFrom = 0;
  }
  if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  if (curl_multi_add_handle(m_multi, e) != CURLM_OK)
    throw Error("The HTTP client could not start a transfer");
  if (t->timeoutMs > 0) armIdleTimeout(*t, t->timeoutMs);
  TransferId id = t->id;
  m_transfers.emplace(id, std::move(t));
  return id;
}

void HttpClient::cancel(TransferId id) {
  detach(id);
}

void HttpClient::setMaxHostConnections(long n) {
  const bool fewer = n > 0 && (m_maxHostConnections <= 0 || n < m_maxHostConnections);
  m_maxHostConnections = n;
  // Idle cached connections beyond a lowered limit would still be reused side by side: an idle
  // client drops them all and connects anew.
  if (fewer && m_transfers.empty()) {
    closeMulti();
    openMulti();
  }
  curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, n);
}

std::unique_ptr<HttpClient::Transfer> HttpClient::detach(TransferId id) {
  auto it = m_transfers.find(id);
  if (it == m_transfers.end()) return nullptr;
  std::unique_ptr<Transfer> t = std::move(it->second);
  m_transfers.erase(it);
  if (t->idleTask) m_runtime.cancel(t->idleTask);
  curl_multi_remove_handle(m_multi, t->easy);
  return t;
}

int HttpClient::onSocket(CURL*, curl_socket_t fd, int what, void* self, void*) {
  auto* client = static_cast<HttpClient*>(self);
  auto it = client->m_sockets.find(fd);
  if (what == CURL_POLL_REMOVE) {
    if (it != client->m_sockets.end()) {
      client->m_runtime.unwatch(it->second);
      client->m_sockets.erase(it);
    }
    return 0;
  }
  short events = static_cast<short>(((what & CURL_POLL_IN) ? POLLIN : 0) |
                                    ((what & CURL_POLL_OUT) ? POLLOUT : 0));
  if (it != client->m_sockets.end()) {
    client->m_runtime.updateWatch(it->second, events);
  } else {
    client->m_sockets.emplace(fd, client->m_runtime.watch(fd, events, [client, fd](short revents) {
      int flags = 0;
      if (revents & (POLLIN | POLLHUP)) flags |= CURL_CSELECT_IN;
      if (revents & POLLOUT) flags |= CURL_CSELECT_OUT;
      if (revents & (POLLERR | POLLNVAL)) flags |= CURL_CSELECT_ERR;
      client->act(fd, flags);
    }));
  }
  return 0;
}

int HttpClient::onTimer(CURLM*, long timeoutMs, void* self) {
  static_cast<HttpClient*>(self)->armTimer(timeoutMs);
  return 0;
}

void HttpClient::armTimer(long timeoutMs) {
  // libcurl may not be called back into from here: a due timer runs from the loop.
  itimerspec spec{};
  if (timeoutMs == 0) {
    if (!m_timeoutPosted) {
      m_timeoutPosted = true;
      m_runtime.post([this] {
        m_timeoutPosted = false;
        act(CURL_SOCKET_TIMEOUT, 0);
      });
    }
  } else if (timeoutMs > 0) {
    spec.it_value.tv_sec = timeoutMs / 1000;
    spec.it_value.tv_nsec = (timeoutMs % 1000) * 1000000L;
  }
  // libcurl stops the timer on most turns; a stopped one needs no call to stop it again.
  if (timeoutMs > 0 || m_timerArmed) ::timerfd_settime(m_timerFd, 0, &spec, nullptr);
  m_timerArmed = timeoutMs > 0;
  if (timeoutMs > 0 && !m_timerWatch) {
    m_timerWatch = m_runtime.watch(m_timerFd, POLLIN, [this](short) {
      uint64_t expirations;
      if (::read(m_timerFd, &expirations, sizeof expirations) < 0) return;
      m_runtime.unwatch(m_timerWatch);
      m_timerWatch = 0;
      act(CURL_SOCKET_TIMEOUT, 0);
    });
  } else if (timeoutMs <= 0 && m_timerWatch) {
    m_runtime.unwatch(m_timerWatch);
    m_timerWatch = 0;
  }
}

void HttpClient::act(curl_socket_t fd, int flags) {
  for (auto& [id, t] : m_transfers) t->turnBytes = 0;
  int running = 0;
  curl_multi_socket_action(m_multi, fd, flags, &running);
  report();
}

// The transfer callbacks run inside libcurl, which nothing may unwind through: what they throw
// (memory running out for a body, say) fails the transfer instead.
size_t HttpClient::failInCallback(void* transfer, const std::exception& e) {
  static_cast<Transfer*>(transfer)->fail(
      IOErrorEvent::TRANSFER, std::string("Cannot take the response (") + e.what() + ")");
  return 0;
}

size_t HttpClient::onHeader(char* data, size_t size, size_t count, void* transfer) try {
  auto* t = static_cast<Transfer*>(transfer);
  std::string_view line(data, size * count);
  t->received += line.size();
  if (line.starts_with("HTTP/")) {
    t->headersStarted = true;
    t->opened = true;
    t->etag.clear();
    t->lastModified.clear();
    t->rangeStart.reset();
  } else if (t->headersStarted && (line == "\r\n" || line == "\n")) {
    t->headersStarted = false;
    long code = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
    char* redirect = nullptr;
    curl_easy_getinfo(t->easy, CURLINFO_REDIRECT_URL, &redirect);
    // Interim answers and redirects that are being followed are not the response.
    if (code >= 200 && !(code / 100 == 3 && redirect)) {
      t->status = static_cast<int>(code);
      t->statusKnown = true;
      if (!responseStarted(*t)) return 0;
    }
  } else if (auto etag = headerValue(line, "etag")) {
    t->etag = *etag;
  } else if (auto modified = headerValue(line, "last-modified")) {
    t->lastModified = *modified;
  } else if (auto range = headerValue(line, "content-range")) {
    // "bytes <first>-<last>/<length>"; a first that is not a number, or too large for one, reads
    // as 0, a range that was not asked for.
    if (range->starts_with("bytes ")) {
      const std::string_view digits = range->substr(6, range->find('-') - 6);
      const char* const end = digits.data() + digits.size();
      uint64_t first = 0;
      const auto read = std::from_chars(digits.data(), end, first);
      t->rangeStart = read.ec == std::errc() && read.ptr == end ? first : 0;
    }
  }
  return size * count;
} catch (const std::exception& e) {
  return failInCallback(transfer, e);
}

bool HttpClient::responseStarted(Transfer& t) {
  if (!t.answered2xx()) return true;  // a failure: its body is not kept
  curl_off_t length = -1;
  curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  const uint64_t announced = length > 0 ? static_cast<uint64_t>(length) : 0;
  if (!t.target) {
    t.total = announced;
    if (t.total && t.body.empty()) {
      t.body.reserve(std::min(t.total, MAX_RESERVE));
      if (t.total >= (uint64_t(8) << 20)) adviseHugePages(t.body);
    }
    return true;
  }
  DownloadTarget& target = *t.target;
  if (t.status == 206) {
    if (target.resumeFrom == 0 || t.rangeStart != target.resumeFrom)
      return t.fail(IOErrorEvent::TRANSFER, "A range that was not asked for");
    t.base = target.resumeFrom;
  }
  t.total = announced ? t.base + announced : 0;
  if (target.maxBytes && t.total > target.maxBytes)
    return t.fail(IOErrorEvent::TOO_LARGE, "Body of " + std::to_string(t.total) +
                                               " bytes, larger than the " +
                                               std::to_string(target.maxBytes) + " expected");
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (t.base ? 0 : O_TRUNC);
  t.fd = ::open(target.file.c_str(), flags, 0644);
  if (t.fd < 0)
    return t.fail(IOErrorEvent::WRITE,
                  "Cannot write " + target.file.string() + " (" + std::strerror(errno) + ")");
  if (t.base && (::ftruncate(t.fd, static_cast<off_t>(t.base)) != 0 ||
                 ::lseek(t.fd, static_cast<off_t>(t.base), SEEK_SET) < 0))
    return t.fail(IOErrorEvent::WRITE,
                  "Cannot write " + target.file.string() + " (" + std::strerror(errno) + ")");
  if (!target.sha256.empty() && t.base >= FOLLOW_FROM) {
    // The kept bytes are read into the digest on the follower's thread, while the rest arrives.
    t.follower = std::make_unique<DownloadFollower>(target.file, 0, std::make_unique<Sha256>());
    t.follower->grew(t.base);
  } else if (!target.sha256.empty()) {
    t.digest = std::make_unique<Sha256>();
    if (t.base && !t.digest->updateFromFile(target.file, t.base))
      return t.fail(IOErrorEvent::WRITE, "Cannot read " + target.file.string());
  }
  struct statvfs space {};
  if (announced && ::fstatvfs(t.fd, &space) == 0 &&
      static_cast<uint64_t>(space.f_bavail) * space.f_frsize < announced)
    return t.fail(IOErrorEvent::WRITE, "Not enough free space for " + std::to_string(announced) +
                                           " bytes in " + target.file.parent_path().string());
  return true;
}

size_t HttpClient::onBody(char* data, size_t size, size_t count, void* transfer) try {
  auto* t = static_cast<Transfer*>(transfer);
  const size_t n = size * count;
  const uint64_t turnLimit =
      t->client->m_transfers.size() > 1 ? static_cast<uint64_t>(BUFFER_SIZE) : ALONE_TURN_BYTES;
  if (t->turnBytes >= turnLimit) {
    // libcurl keeps these bytes and hands them over again when the transfer resumes.
    t->client->m_runtime.post([client = t->client, id = t->id] { client->resume(id); });
    return CURL_WRITEFUNC_PAUSE;
  }
  t->turnBytes += n;
  t->received += n;
  return storeBody(*t, reinterpret_cast<const uint8_t*>(data), n) ? n : 0;
} catch (const std::exception& e) {
  return failInCallback(transfer, e);
}

void HttpClient::resume(TransferId id) {
  auto it = m_transfers.find(id);
  if (it == m_transfers.end()) return;
  it->second->turnBytes = 0;
  // The kept bytes are handed over from inside curl_easy_pause; a failure there ends the transfer.
  if (CURLcode result = curl_easy_pause(it->second->easy, CURLPAUSE_CONT); result != CURLE_OK)
    finish(id, result);
}

bool HttpClient::storeBody(Transfer& t, const uint8_t* bytes, size_t size) {
  if (!t.answered2xx()) return true;
  if (t.target && t.target->maxBytes && t.base + t.bodyBytes + size > t.target->maxBytes)
    return t.fail(IOErrorEvent::TOO_LARGE,
                  "Body larger than the " + std::to_string(t.target->maxBytes) + " bytes expected");
  if (t.fd >= 0) {
    for (size_t done = 0; done < size;) {
      ssize_t n = ::write(t.fd, bytes + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0)
        return t.fail(IOErrorEvent::WRITE, "Cannot write " + t.target->file.string() + " (" +
                                               std::strerror(n < 0 ? errno : ENOSPC) + ")");
      done += static_cast<size_t>(n);
    }
    const uint64_t written = t.base + t.bodyBytes + size;
    if (t.follower)
      t.follower->grew(written);
    else if (t.digest)
      t.digest->update(std::span(bytes, size));
    if (!t.follower && written >= FOLLOW_FROM)
      t.follower = std::make_unique<DownloadFollower>(t.target->file, written, std::move(t.digest));
  } else {
    t.body.insert(t.body.end(), bytes, bytes + size);  // same element type: one memcpy
  }
  t.bodyBytes += size;
  return true;
}

void HttpClient::armIdleTimeout(Transfer& t, int64_t delay) {
  TransferId id = t.id;
  t.idleTask = m_runtime.schedule(delay, [this, id] { idleTimeout(id); });
}

void HttpClient::idleTimeout(TransferId id) {
  auto it = m_transfers.find(id);
  if (it == m_transfers.end()) return;
  Transfer& t = *it->second;
  t.idleTask = 0;
  // One check per timeout span keeps the data path cheap: enough bytes in the span go on.
  const uint64_t least =
      std::max<uint64_t>(1, static_cast<uint64_t>(t.timeoutMs) * STALL_BYTES_PER_SECOND / 1000);
  if (t.received - t.receivedAtCheck >= least) {
    t.receivedAtCheck = t.received;
    armIdleTimeout(t, t.timeoutMs);
    return;
  }
  std::unique_ptr<Transfer> done = detach(id);
  done->sink->loadFailed(IOErrorEvent::TIMEOUT, "Timed out: fewer than " + std::to_string(least) +
                                                    " bytes in " + std::to_string(done->timeoutMs) +
                                                    " ms: " + done->url);
}

void HttpClient::report() {
  // Finished transfers are read first, by id, so that a sink that cancels a transfer while it
  // handles a report leaves no stale message behind.
  std::vector<std::pair<TransferId, CURLcode>> finished;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    if (t) finished.emplace_back(t->id, msg->data.result);
  }
  std::vector<TransferId> ids;
  ids.reserve(m_transfers.size());
  for (const auto& [id, t] : m_transfers) ids.push_back(id);
  auto find = [this](TransferId id) -> Transfer* {
    auto it = m_transfers.find(id);
    return it == m_transfers.end() ? nullptr : it->second.get();
  };
  for (TransferId id : ids) {
    Transfer* t = find(id);
    // Opened is reported once, with the first response line (a redirect does not open again).
    if (t && t->opened && !t->openSent) {
      t->openSent = true;
      t->sink->loadOpened();
      t = find(id);
    }
    if (t && t->statusKnown && !t->statusSent) {
      t->statusSent = true;
      if (t->target && t->answered2xx())
        t->sink->loadValidator(!t->etag.empty() ? t->etag : t->lastModified);
      t = find(id);
      if (t) t->sink->loadStatus(t->status);
      t = find(id);
    }
    if (t && t->answered2xx() && t->base + t->bodyBytes > t->reported) {
      t->reported = t->base + t->bodyBytes;
      t->sink->loadProgress(t->reported, t->total);
    }
  }
  for (const auto& [id, result] : finished) finish(id, result);
}

void HttpClient::finish(TransferId id, CURLcode result) {
  std::unique_ptr<Transfer> t = detach(id);
  if (!t) return;
  if (t->failKind) {
    t->sink->loadFailed(t->failKind, t->failText);
  } else if (result != CURLE_OK) {
    auto [kind, what] = describe(result);
    std::string detail = t->error[0] ? t->error : curl_easy_strerror(result);
    t->sink->loadFailed(kind, what + ": " + t->url + " (" + detail + ")");
  } else if (t->status < 200 || t->status > 299) {
    t->sink->loadFailed(IOErrorEvent::HTTP_STATUS,
                        "HTTP status " + std::to_string(t->status) + ": " + t->url);
  } else if (t->fd >= 0 && ::close(std::exchange(t->fd, -1)) != 0) {
    t->sink->loadFailed(IOErrorEvent::WRITE, "Cannot write " + t->target->file.string() + " (" +
                                                 std::strerror(errno) + "): " + t->url);
  } else if (t->follower && !t->follower->finish(t->base + t->bodyBytes)) {
    t->sink->loadFailed(IOErrorEvent::WRITE,
                        "Cannot read back " + t->target->file.string() + ": " + t->url);
  } else if (Sha256* digest = t->follower ? t->follower->digest() : t->digest.get();
             digest && digest->hexDigest() != t->target->sha256) {
    t->sink->loadFailed(IOErrorEvent::INTEGRITY,
                        "Content differs from its SHA-256 " + t->target->sha256 + ": " + t->url);
  } else {
    t->sink->loadCompleted(std::move(t->body));
  }
}

}  // namespace rt
