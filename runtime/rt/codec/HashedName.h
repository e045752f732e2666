// The name under which a protected content file is published and stored: the folder "codes/" and
// the MD5 digest of the file's path, so that the path itself does not show. The publisher writes
// protected files under it and the launcher fetches and stores them under it.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// "codes/" + the MD5 digest of `path` exactly as given (a leading "/" included).
std::string hashedName(std::string_view path);

}  // namespace rt
