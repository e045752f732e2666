// The publisher: turns a content folder (and the previous server folder, if any) into the next
// update-server folder: the version list "versionList.json" and every content file, protected
// files under "codes/" + the MD5 name of their path. Each entry carries the SHA-256 of its file
// (`sha256`), which the launcher checks before it keeps a download. A file keeps the version in
// which it last changed: its previous `ver` when its bytes equal the previous server's copy, else
// the new one.
//
// Per-file settings come from "publish.json" at the top of the content folder (not published):
//   { "files": { "<src>": { "crypto": true, "name": "<key>", "type": "config",
//                           "encryptText": true, "protectPicture": true } },
//     "exclude": ["<src>", ...], "textKey": "<key string>" }
// "encryptText" stores the file as an encrypted text resource and "protectPicture" a PNG or JPEG
// as a protected picture, in the forms the program's loaders read. Texts are encrypted with the
// key string of the command line, else of "textKey", else the program's default text key.
// The output is written beside the target and moved into place at the end, so a failed run
// leaves the target as it was.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tools::publish {

// A fault in the publisher's input; the message says what to fix.
class PublishError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PublishOptions {
  std::filesystem::path content;
  std::filesystem::path output;
  std::optional<std::filesystem::path> previous;
  double version = 1;
  std::optional<double> minVer;
  std::string minVerDes;
  std::string minVerUrl;
  // The key string of encrypted text resources, over publish.json's "textKey".
  std::optional<std::string> textKey;
  // Channel code -> its own download page ("minVerUrl" + code in the list).
  std::map<std::string, std::string> channelUrls;
  // Called with the bytes of each module file (a shared object) to sign; returns the signed bytes.
  std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> signModule;
  // Called after each file with (done, total, src).
  std::function<void(size_t, size_t, const std::string&)> progress;
};

struct PublishResult {
  size_t files = 0;
  size_t changed = 0;
  uint64_t bytes = 0;
};

PublishResult publish(const PublishOptions& options);

}  // namespace tools::publish
