#include "kelloader/center/PartialDownload.h"

#include <fstream>
#include <iterator>
#include <span>
#include <system_error>

#include "rt/io/AtomicWrite.h"

namespace kelloader::center {

namespace fs = std::filesystem;

namespace {

constexpr const char* VALIDATOR_SUFFIX = ".validator";

}  // namespace

fs::path PartialDownload::validatorFileOf(const fs::path& download) {
  fs::path file = download;
  file += VALIDATOR_SUFFIX;
  return file;
}

std::optional<PartialDownload::Resume> PartialDownload::resumable(const fs::path& download,
                                                                  uint64_t declaredSize) {
  std::error_code ec;
  const uint64_t bytes = fs::file_size(download, ec);
  if (ec || !isKept(download)) return std::nullopt;
  std::ifstream in(validatorFileOf(download), std::ios::binary);
  std::string validator(std::istreambuf_iterator<char>(in), {});
  // A validator is one header value: a damaged file never reaches the request's headers.
  const bool plain = !validator.empty() && validator.find_first_of("\r\n") == std::string::npos;
  if (bytes == 0 || !plain || (declaredSize > 0 && bytes >= declaredSize)) {
    remove(download);
    return std::nullopt;
  }
  return Resume{bytes, std::move(validator)};
}

void PartialDownload::keepValidator(const fs::path& download, const std::string& validator) {
  rt::writeFileAtomically(
      validatorFileOf(download),
      std::span(reinterpret_cast<const uint8_t*>(validator.data()), validator.size()));
}

bool PartialDownload::isKept(const fs::path& download) {
  std::error_code ec;
  return fs::is_regular_file(validatorFileOf(download), ec);
}

void PartialDownload::forgetValidator(const fs::path& download) {
  std::error_code ignored;
  fs::remove(validatorFileOf(download), ignored);
}

void PartialDownload::remove(const fs::path& download) {
  forgetValidator(download);
  std::error_code ignored;
  fs::remove(download, ignored);
}

void PartialDownload::removeUnresumable(const fs::path& folder) {
  std::error_code ec, ignored;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    const bool validator = path.extension() == VALIDATOR_SUFFIX;
    fs::path download = path;
    if (validator) download.replace_extension();
    const bool keep = it->is_regular_file(ignored) && fs::is_regular_file(download, ignored) &&
                      (validator || isKept(download));
    if (!keep) fs::remove_all(path, ignored);
  }
}

std::set<fs::path> PartialDownload::keptDownloads(const fs::path& folder) {
  std::set<fs::path> kept;
  std::error_code ec, ignored;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != VALIDATOR_SUFFIX) continue;
    fs::path download = it->path();
    download.replace_extension();
    if (fs::is_regular_file(download, ignored)) kept.insert(std::move(download));
  }
  return kept;
}

}  // namespace kelloader::center
