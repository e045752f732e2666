// Where a request that is not HTTP points on disk: "app-storage:/..." in the storage folder,
// "app:/..." and plain relative paths in the package's folder, "file:///..." anywhere. A path
// that would leave its folder (a ".." part, or an absolute path where a relative one is
// expected) is refused, as is any other scheme.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rt {

struct LocalTarget {
  std::filesystem::path path;
  // 0 when `path` is valid, else an IOErrorEvent id with its text.
  int errorID = 0;
  std::string error;
};

LocalTarget resolveLocalRequest(std::string_view url);

// True for "http://" and "https://" URLs (in any letter case).
bool isHttpUrl(std::string_view url);

}  // namespace rt
