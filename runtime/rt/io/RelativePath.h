// The test that a path from outside input (a server's list, a configuration) is a plain relative
// path that stays inside the folder it is resolved against.
#pragma once

#include <string_view>

namespace rt {

// True for a non-empty path of "/"-separated names: no scheme or drive (":"), no leading "/", no
// backslash, and no empty, "." or ".." part.
bool isPlainRelativePath(std::string_view path);

}  // namespace rt
