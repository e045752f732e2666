/*
 * Turns durations, timestamps, sizes, colours and bytes into text and back, and cuts, replaces and
 * splits strings. The time formatters compute their numbers first and then put them into the
 * caller's pattern one token at a time; timestamps take their fields from Calendar, so they follow
 * the zone it shows. Text is handled as UTF-8: positions given by callers count characters, which
 * small helpers convert to byte offsets. The functions keep no state of their own.
 */
#include "vfw/utils/Paster.h"

#include <algorithm>
#include <cmath>

#include "rt/codec/Zlib.h"
#include "rt/core/Error.h"
#include "rt/core/NumberText.h"
#include "rt/core/Trace.h"
#include "vfw/utils/Calendar.h"
#include "vfw/utils/crypto/Base64.h"

namespace vfw::utils {

namespace {

// Replaces the first occurrence only, so a pattern that repeats a token keeps the later ones as
// text. A missing token changes nothing.
void replaceFirst(std::string& text, std::string_view token, const std::string& by) {
  size_t at = text.find(token);
  if (at != std::string::npos) text.replace(at, token.size(), by);
}

std::string padded(int64_t v, bool fixZero) {
  return (fixZero && v < 10 ? "0" : "") + std::to_string(v);
}

// The whole part of a number of seconds, as the runtime's int conversion cuts it.
int64_t wholeSeconds(double second) {
  return rt::toInt32(second);
}

// Byte offset of the UTF-8 character after the one at `at`.
size_t nextChar(const std::string& s, size_t at) {
  // Bytes of the form 10xxxxxx continue a character, so they are stepped over: from the start of a
  // two-byte "é" the offset moves by 2.
  do ++at;
  while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80);
  return at;
}

// Byte offset of the character at `index` (clamped to the text).
size_t offsetOfChar(const std::string& s, int index) {
  size_t at = 0;
  // Stops at the end of the text, and an index of 0 or less gives offset 0.
  for (int i = 0; i < index && at < s.size(); ++i) at = nextChar(s, at);
  return at;
}

}  // namespace

std::string Paster::secondFormat(double second, std::string formatString, bool fixzero,
                                 int dayhour) {
  int64_t s = wholeSeconds(second);
  // For 93784 seconds this gives 26 hours and 3 minutes, with 4 seconds left. With "dd" in the
  // pattern and a dayhour of 24, the 26 hours become 1 day and 2 hours; without "dd" they stay 26,
  // so no time is lost from the output.
  int64_t h = s / 3600, m = s % 3600 / 60, d = 0;
  s %= 60;
  if (formatString.find("dd") != std::string::npos && dayhour > 0) {
    d = h / dayhour;
    h %= dayhour;
  }
  // The inserted digits contain no letters, so they cannot be taken for one of the tokens replaced
  // after them.
  replaceFirst(formatString, "dd", std::to_string(d));
  replaceFirst(formatString, "hh", padded(h, fixzero));
  replaceFirst(formatString, "mm", padded(m, fixzero));
  replaceFirst(formatString, "ss", padded(s, fixzero));
  return formatString;
}

std::string Paster::secondFormatAutoString(double second, const std::string& spaceStr,
                                           bool showSecond, bool showDay, int dayhour) {
  int64_t s = wholeSeconds(second);
  int64_t h = s / 3600, m = s % 3600 / 60, d = 0;
  s %= 60;
  if (showDay && dayhour > 0) {
    d = h / dayhour;
    h %= dayhour;
  }
  // Parts that are zero are left out, even between others: 3605 seconds with showSecond gives
  // "1小时" and "5秒", joined by spaceStr.
  std::vector<std::string> parts;
  if (d > 0) parts.push_back(std::to_string(d) + "天");
  if (h > 0) parts.push_back(std::to_string(h) + "小时");
  if (m > 0) parts.push_back(std::to_string(m) + "分钟");
  if (showSecond && s > 0) parts.push_back(std::to_string(s) + "秒");
  // Reached also when only hidden seconds remain: 45 seconds without showSecond gives "0分钟".
  if (parts.empty()) return showSecond ? "0秒" : "0分钟";
  std::string out = parts[0];
  for (size_t i = 1; i < parts.size(); ++i) out += spaceStr + parts[i];
  return out;
}

std::string Paster::timestampFormat(double time, std::string formatString, bool fixZero) {
  // The argument is in seconds and getShowDate takes milliseconds. Its result is shifted so that
  // the local fields, not the UTC ones, read the shown zone.
  rt::Date::Fields f = Calendar::getShowDate(time * 1000)->local();
  replaceFirst(formatString, "yy", std::to_string(f.year));
  // Months count from 0 here, so January needs the 1 added.
  replaceFirst(formatString, "MM", std::to_string(f.month + 1));
  replaceFirst(formatString, "dd", std::to_string(f.date));
  replaceFirst(formatString, "hh", padded(f.hours, fixZero));
  replaceFirst(formatString, "mm", padded(f.minutes, fixZero));
  replaceFirst(formatString, "ss", padded(f.seconds, fixZero));
  return formatString;
}

std::string Paster::font(const std::string& text, const rt::Value& color, const rt::Value& size,
                         bool bold) {
  std::string out = text;
  if (!color.isNullish() || !size.isNullish()) {
    out = "<font";
    if (!color.isNullish()) out += " color='" + color.toString() + "'";
    if (!size.isNullish()) out += " size='" + size.toString() + "' ";
    out += ">" + text + "</font>";
  }
  return bold ? "<b>" + out + "</b>" : out;
}

std::string Paster::byteTrans(double n) {
  // Rounds to one decimal: 1600 bytes are 1.5625 KB, shown as "1.6KB". The limits below are
  // exclusive, so exactly 1048576 bytes still read "1024KB".
  auto oneDecimal = [](double v) { return rt::numberToString(std::floor(v * 10 + 0.5) / 10); };
  if (n > 1048576) return oneDecimal(n / 1048576) + "MB";
  if (n > 1024) return oneDecimal(n / 1024) + "KB";
  return rt::numberToString(n) + "B";
}

int Paster::sizeFormat(const std::string& size) {
  std::string text = size;
  std::transform(text.begin(), text.end(), text.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  double factor = 1;
  // The longer units are tested first, since both contain the "b" of the last case. "1.5MB"
  // becomes 1.5 times 1048576, which is 1572864.
  if (text.find("mb") != std::string::npos) {
    replaceFirst(text, "mb", "");
    factor = 1048576;
  } else if (text.find("kb") != std::string::npos) {
    replaceFirst(text, "kb", "");
    factor = 1024;
  } else {
    replaceFirst(text, "b", "");
  }
  return rt::toInt32(rt::stringToNumber(text) * factor);
}

uint32_t Paster::parseColor(const std::string& s) {
  std::string text = s;
  // "#FF8000" and "FF8000" both give 16744448.
  replaceFirst(text, "#", "");
  return rt::toUint32(rt::parseInt(text, 16));
}

std::string Paster::s2base64(const std::string& value) {
  // Compresses first and encodes after; base642s undoes the two steps in the opposite order.
  return crypto::Base64::encodeBytes(
      rt::zlibDeflate(std::span(reinterpret_cast<const uint8_t*>(value.data()), value.size())));
}

std::string Paster::base642s(const std::string& value) {
  std::vector<uint8_t> bytes = crypto::Base64::decodeBytes(value);
  try {
    // If inflating throws, the assignment does not happen, and the Base64-decoded bytes are
    // returned as they are after the trace.
    bytes = rt::zlibInflate(bytes);
  } catch (const rt::IOError&) {
    rt::trace("[Paster][Base64]The code to uncompress is not valid.");
  }
  return std::string(bytes.begin(), bytes.end());
}

rt::Value Paster::byteArray2String(rt::ByteArray* bytes) {
  if (!bytes) return rt::Value::null();
  // This moves the position of the caller's own array, not of a copy.
  bytes->setPosition(bytes->length());
  return bytes->toString();
}

rt::Ref<rt::ByteArray> Paster::string2ByteArray(const rt::Value& str) {
  if (str.isNullish()) return nullptr;
  std::string text = str.toString();
  if (text.empty()) return nullptr;
  return rt::ByteArray::fromText(text);
}

std::string Paster::replace(const std::string& str, const std::string& obj,
                            const std::string& rpl) {
  // An empty search text would match at the same place forever, as start would not advance.
  if (obj.empty()) return str;
  std::string out;
  size_t start = 0;
  for (size_t at = str.find(obj); at != std::string::npos; at = str.find(obj, start)) {
    // The search resumes behind the match and never looks at inserted text, so replacing "a" by
    // "aa" ends. "aaa" with "aa" replaced by "b" gives "ba".
    out.append(str, start, at - start).append(rpl);
    start = at + obj.size();
  }
  return out.append(str, start);
}

std::string Paster::stringCutReplace(const std::string& str, const std::string& rstr, int start,
                                     int end) {
  // The character at start is replaced and the one at end is kept: "abcdef" with "*" from 1 to 3
  // gives "a*def".
  return str.substr(0, offsetOfChar(str, start)) + rstr + str.substr(offsetOfChar(str, end));
}

rt::Ref<rt::Array> Paster::split(const std::string& str, const std::string& splitstr, int numType) {
  auto out = rt::make<rt::Array>();
  // An empty text gives no pieces at all, not one empty piece.
  if (str.empty()) return out;
  auto add = [&](std::string_view piece) {
    // For the piece "3.7", type 1 stores 3, type 2 stores 3.7 and any other type stores the text.
    if (numType == 1)
      out->push(rt::toInt32(rt::stringToNumber(piece)));
    else if (numType == 2)
      out->push(rt::stringToNumber(piece));
    else
      out->push(piece);
  };
  if (splitstr.empty()) {
    // Like the runtime's split on "", one piece per character.
    for (size_t at = 0, next; at < str.size(); at = next) {
      next = nextChar(str, at);
      add(std::string_view(str).substr(at, next - at));
    }
    return out;
  }
  size_t start = 0;
  for (size_t at = str.find(splitstr); at != std::string::npos; at = str.find(splitstr, start)) {
    add(std::string_view(str).substr(start, at - start));
    start = at + splitstr.size();
  }
  // What follows the last separator is a piece even when empty, so "a,,b" gives three pieces and
  // "a," gives two.
  add(std::string_view(str).substr(start));
  return out;
}

}  // namespace vfw::utils
