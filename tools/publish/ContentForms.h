// The forms in which the publisher stores content that the program reads back protected:
// encrypted text resources (with the text key) and protected pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools::publish {

struct ContentForm {
  bool encryptText = false;
  bool protectPicture = false;
};

// The bytes to publish for a content file's bytes. A picture setting on a file that is not a PNG
// or JPEG, or both settings on one file, raise PublishError naming `src`.
std::vector<uint8_t> storedForm(const ContentForm& form, const std::vector<uint8_t>& content,
                                const std::string& src, const std::string& textKey);

// True when `stored` (a previous publication's file) holds the same content. Encrypted texts are
// encrypted afresh on every run, so they are compared by their decrypted text.
bool holdsContent(const ContentForm& form, const std::vector<uint8_t>& stored,
                  const std::vector<uint8_t>& content, const std::vector<uint8_t>& freshForm,
                  const std::string& textKey);

}  // namespace tools::publish
