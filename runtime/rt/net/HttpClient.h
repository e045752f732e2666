// HTTP and HTTPS transfers inside the event loop, over libcurl's multi interface.
//
// One client lives per runtime (Runtime::service). libcurl tells it which sockets to watch and
// when to call back; the client hands the sockets to Runtime::watch and runs libcurl's timers on a
// timerfd that the loop watches too (those timers measure real time, whatever the runtime's clock).
// Finished connections stay in libcurl's cache, by default at most one per host, and the next
// request to the same host reuses it. Everything runs on the loop's thread.
//
// Reports reach the sink only after libcurl has returned, never from inside its callbacks, so a
// sink may cancel or start transfers while it handles them. The request's timeout is kept on the
// runtime's clock: a transfer fails when fewer than STALL_BYTES_PER_SECOND arrive over that long
// (nothing at all, or a server that drips a byte now and then).
//
// A body is kept in memory, or, with a DownloadTarget, written to its file as it arrives, so that
// memory stays bounded whatever its size; a body larger than the target's limit, one that does not
// fit in the free space, or a write that fails (disk full, file-size limit) ends the transfer.
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <vector>

#include "rt/loop/Runtime.h"
#include "rt/net/DownloadTarget.h"

namespace rt {

class LoadSink;
class URLRequest;

class HttpClient {
 public:
  using TransferId = uint64_t;

  explicit HttpClient(Runtime& runtime);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client of the runtime.
  static HttpClient& of(Runtime& runtime) { return runtime.service<HttpClient>(); }

  // Fewer bytes a second than this, over the request's timeout, fail the transfer as timed out.
  static constexpr uint64_t STALL_BYTES_PER_SECOND = 4;

  // Starts the transfer; the sink hears of it from the next turn of the loop on. With a target the
  // body goes to its file and the sink's completion carries no bytes.
  TransferId start(const URLRequest& request, LoadSink& sink,
                   const DownloadTarget* target = nullptr);
  // Stops the transfer; its sink hears nothing more.
  void cancel(TransferId id);
  // How many connections to one host may be open at once (default 1: one reused connection);
  // transfers beyond that wait for a free one. Lowering it while no transfer runs closes the
  // cached connections.
  void setMaxHostConnections(long n);
  long maxHostConnections() const { return m_maxHostConnections; }

 private:
  struct Transfer;

  static int onSocket(CURL* easy, curl_socket_t fd, int what, void* self, void* socketData);
  static int onTimer(CURLM* multi, long timeoutMs, void* self);
  static size_t onHeader(char* data, size_t size, size_t count, void* transfer);
  static size_t onBody(char* data, size_t size, size_t count, void* transfer);
  static size_t failInCallback(void* transfer, const std::exception& e);

  void openMulti();
  // Ends libcurl's multi handle with its cached connections and stops watching their sockets.
  void closeMulti();
  void act(curl_socket_t fd, int flags);
  void armTimer(long timeoutMs);
  void armIdleTimeout(Transfer& t, int64_t delay);
  void idleTimeout(TransferId id);
  // Lets a transfer paused for having had its share of a turn take in more.
  void resume(TransferId id);
  // Tells sinks what libcurl did during the last call into it.
  void report();
  void finish(TransferId id, CURLcode result);
  // Header and body steps of a transfer (from inside libcurl's callbacks): false stops it.
  static bool responseStarted(Transfer& t);
  static bool storeBody(Transfer& t, const uint8_t* bytes, size_t size);
  // Removes the transfer from libcurl and from the table, returning it.
  std::unique_ptr<Transfer> detach(TransferId id);

  Runtime& m_runtime;
  CURLM* m_multi;
  int m_timerFd;
  Runtime::TaskId m_timerWatch = 0;
  bool m_timerArmed = false;
  bool m_timeoutPosted = false;
  std::map<curl_socket_t, Runtime::TaskId> m_sockets;
  std::map<TransferId, std::unique_ptr<Transfer>> m_transfers;
  TransferId m_nextId = 1;
  long m_maxHostConnections = 1;
};

}  // namespace rt
