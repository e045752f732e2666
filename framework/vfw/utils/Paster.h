// Texts the game shows or stores: durations, timestamps, rich-text font tags, byte sizes,
// compressed Base64 texts and small text conversions.
#pragma once

#include <string>
#include <string_view>

#include "rt/core/Array.h"
#include "rt/core/ByteArray.h"
#include "rt/core/Value.h"

namespace vfw::utils {

class Paster {
 public:
  // Whole seconds as a pattern: the first "dd", "hh", "mm" and "ss" become days (with "dd" in
  // the pattern; else hours run past a day), hours, minutes and seconds.
  static std::string secondFormat(double second, std::string formatString = "hh:mm:ss",
                                  bool fixzero = true, int dayhour = 24);
  // "1天 1小时 1分钟"-style text of the parts above 0, joined with spaceStr.
  static std::string secondFormatAutoString(double second, const std::string& spaceStr = "",
                                            bool showSecond = false, bool showDay = true,
                                            int dayhour = 24);
  // Seconds since 1970 as a pattern ("yy" year, "MM" month, "dd" day, "hh", "mm", "ss") in the
  // shown zone of Calendar.
  static std::string timestampFormat(double time, std::string formatString = "yy-MM-dd hh:mm:ss",
                                     bool fixZero = true);

  // The text in a font tag when a colour or size is given, and in "<b>" when bold.
  static std::string font(const std::string& text, const rt::Value& color = rt::Value::null(),
                          const rt::Value& size = rt::Value::null(), bool bold = false);
  // A byte count as "B", "KB" or "MB" (strict limits), to one decimal in shortest form.
  static std::string byteTrans(double n);
  // A size text ("1.5MB", "2kb", "100b") as a number of bytes; 0 when it is not a number.
  static int sizeFormat(const std::string& size);
  // A colour text ("#aa6633") as a number; 0 when it is not hexadecimal.
  static uint32_t parseColor(const std::string& s);

  // The UTF-8 bytes of the text, zlib-compressed, as Base64 without line breaks.
  static std::string s2base64(const std::string& value);
  // The reverse of s2base64; bytes that do not inflate are read as text as they are.
  static std::string base642s(const std::string& value);
  // All bytes of the buffer as UTF-8 text (position ends at the end); null for null.
  static rt::Value byteArray2String(rt::ByteArray* bytes);
  // A new buffer with the text's UTF-8 bytes; null for null or an empty text.
  static rt::Ref<rt::ByteArray> string2ByteArray(const rt::Value& str);

  // Every occurrence of the text `obj` replaced by `rpl` (an empty `obj` changes nothing).
  static std::string replace(const std::string& str, const std::string& obj,
                             const std::string& rpl);
  // The characters before `start`, then `rstr`, then the characters from `end` on.
  static std::string stringCutReplace(const std::string& str, const std::string& rstr, int start,
                                      int end);
  // The pieces between separators as texts (numType 0), integers (1) or numbers (2).
  static rt::Ref<rt::Array> split(const std::string& str, const std::string& splitstr = ",",
                                  int numType = 0);
};

}  // namespace vfw::utils
