/*
 * Turns a non-HTTP URL into a path on disk or into an error with its text. The query and fragment
 * are cut first, then the scheme picks the folder, and underFolder decodes and checks what is
 * left. Failures come back as values in LocalTarget, so a caller tests errorID before using the
 * path.
 */
#include "rt/net/LocalRequest.h"

#include <algorithm>
#include <cctype>

#include "rt/io/File.h"
#include "rt/io/UrlText.h"
#include "rt/net/IOErrorEvent.h"

namespace rt {

namespace {
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

LocalTarget refused(std::string_view url, const char* why) {
  return {{}, IOErrorEvent::PATH_REFUSED, std::string(why) + ": " + std::string(url)};
}

// The decoded path, checked part by part; nullopt-like empty error text on success.
LocalTarget underFolder(std::string_view url, const std::filesystem::path& folder,
                        std::string_view rest, bool absoluteAllowed) {
  // Decoding comes before the checks, so "%2e%2e/x" is seen as "../x" and refused.
  auto decoded = percentDecode(rest);
  if (!decoded) return refused(url, "Malformed path");
  std::string_view path = *decoded;
  if (!absoluteAllowed && path.starts_with('/'))
    return refused(url, "Absolute path where a relative one is expected");
  size_t start = 0;
  while (start <= path.size()) {
    // The min turns npos into the path's size; otherwise end + 1 would wrap to 0 and the loop
    // would start over.
    size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return refused(url, "Path leaves its folder");
    start = end + 1;
  }
  size_t first = path.find_first_not_of('/');
  if (first == std::string_view::npos) return refused(url, "No file named");
  // Leading slashes are dropped because joining a folder with an absolute path would discard the
  // folder.
  return {folder.empty() ? std::filesystem::path(path) : folder / path.substr(first), 0, {}};
}
}  // namespace

bool isHttpUrl(std::string_view url) {
  return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

LocalTarget resolveLocalRequest(std::string_view url) {
  // A query or fragment does not name a different file.
  std::string_view path = url.substr(0, std::min(url.find('?'), url.find('#')));
  if (path.starts_with(File::STORAGE_SCHEME))
    return underFolder(url, File::storageDirectoryPath(), path.substr(File::STORAGE_SCHEME.size()),
                       true);
  if (path.starts_with(File::APP_SCHEME))
    return underFolder(url, File::applicationDirectoryPath(), path.substr(File::APP_SCHEME.size()),
                       true);
  if (startsWithNoCase(path, "file://")) {
    std::string_view rest = path.substr(7);
    // Removes 9 of the 10 matched characters, keeping the slash: "localhost/a" becomes "/a".
    if (startsWithNoCase(rest, "localhost/")) rest.remove_prefix(9);
    if (!rest.starts_with('/')) return refused(url, "Malformed file URL");
    return underFolder(url, {}, rest, true);
  }
  size_t colon = path.find(':');
  // A colon counts as a scheme's end only before the first slash: "foo:bar" is refused,
  // "img/a:b.png" is a relative path.
  if (colon != std::string_view::npos && path.find('/') > colon)
    return {{}, IOErrorEvent::UNSUPPORTED, "Unsupported URL scheme: " + std::string(url)};
  return underFolder(url, File::applicationDirectoryPath(), path, false);
}

}  // namespace rt
