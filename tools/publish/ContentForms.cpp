#include "publish/ContentForms.h"

#include "publish/Publisher.h"
#include "rt/codec/ProtectedPicture.h"
#include "rt/core/Error.h"
#include "vfw/utils/crypto/EncryptedText.h"

namespace tools::publish {

using vfw::utils::crypto::EncryptedText;

std::vector<uint8_t> storedForm(const ContentForm& form, const std::vector<uint8_t>& content,
                                const std::string& src, const std::string& textKey) {
  if (form.encryptText && form.protectPicture)
    throw PublishError("\"" + src + "\" cannot be both an encrypted text and a protected picture");
  if (form.protectPicture) {
    try {
      return rt::protectPicture(content);
    } catch (const rt::Error&) {
      throw PublishError("\"" + src + "\" is set to be a protected picture but is no PNG or JPEG");
    }
  }
  if (form.encryptText) {
    const std::string stored =
        EncryptedText::encode(std::string(content.begin(), content.end()), textKey);
    return {stored.begin(), stored.end()};
  }
  return content;
}

bool holdsContent(const ContentForm& form, const std::vector<uint8_t>& stored,
                  const std::vector<uint8_t>& content, const std::vector<uint8_t>& freshForm,
                  const std::string& textKey) {
  if (!form.encryptText) return stored == freshForm;
  try {
    const std::string text =
        EncryptedText::decode(std::string(stored.begin(), stored.end()), textKey);
    return text == std::string(content.begin(), content.end());
  } catch (const rt::Error&) {
    return false;  // not an encrypted text of this key: it changed
  }
}

}  // namespace tools::publish
