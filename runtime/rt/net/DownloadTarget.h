// Where a download's body goes instead of memory, and the limits it keeps: the bytes are written
// to `file` as they arrive, so memory stays bounded whatever the body's size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace rt {

struct DownloadTarget {
  // Created (or emptied) when the response's status is 2xx; left in place when the transfer
  // fails, for the caller to remove or resume. Its folder must exist.
  std::filesystem::path file;
  // A body longer than this fails with TOO_LARGE (0: no limit).
  uint64_t maxBytes = 0;
  // The SHA-256 the whole file must have, in lower-case hexadecimal; a file that differs fails with
  // INTEGRITY ("": not checked).
  std::string sha256;
  // Resuming: the bytes of `file` already received and the validator (ETag or Last-Modified) the
  // server gave them. The request asks for the rest with Range and If-Range; a 200 answer (the
  // server's file changed) starts the file over.
  uint64_t resumeFrom = 0;
  std::string validator;
};

}  // namespace rt
