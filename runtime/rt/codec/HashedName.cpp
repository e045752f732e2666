/*
 * Joins the folder and 32 digits into a 38-character name.
 */
#include "rt/codec/HashedName.h"

#include "rt/codec/Digest.h"

namespace rt {

std::string hashedName(std::string_view path) {
  return "codes/" + md5Hex(path);
}

}  // namespace rt
