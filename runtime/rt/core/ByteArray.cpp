/*
 * Reads and writes typed values at a moving position in a byte vector. Writes end in put, which
 * overwrites or grows the buffer and advances the position; reads call need before they advance
 * it. putOrdered and takeOrdered apply the byte order, and the typed methods choose only the width
 * and the conversion. The position may lie beyond the end: reads of one or more bytes then fail,
 * and a write fills the gap with zeros.
 */
#include "rt/core/ByteArray.h"

#include <bit>
#include <cstring>

#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"

namespace rt {

Ref<ByteArray> ByteArray::fromText(std::string_view text) {
  return make<ByteArray>(std::vector<uint8_t>(text.begin(), text.end()));
}

void ByteArray::setLength(size_t n) {
  m_bytes.resize(n);
  if (m_position > n) m_position = n;
}

void ByteArray::clear() {
  m_bytes.clear();
  m_position = 0;
}

void ByteArray::need(size_t n) const {
  if (bytesAvailable() < n) throw EOFError("Error #2030: End of file was encountered.", 2030);
}

// data must not point into this buffer, because growing it can move the storage.
void ByteArray::put(const void* data, size_t n) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (m_position == m_bytes.size()) {
    m_bytes.insert(m_bytes.end(), bytes, bytes + n);  // appending, the common case: no zero fill
  } else {
    // With length 2 and position 5, writing one byte makes the length 6 and leaves bytes 2 to 4
    // zero.
    if (m_position + n > m_bytes.size()) m_bytes.resize(m_position + n);
    if (n) std::memcpy(m_bytes.data() + m_position, bytes, n);
  }
  m_position += n;
}

void ByteArray::putOrdered(uint64_t v, size_t n) {
  uint8_t buf[8];
  for (size_t i = 0; i < n; ++i) {
    // Writing 0x1234 in 2 bytes stores 12 34 when big-endian and 34 12 when little-endian. n may
    // not exceed the 8 bytes of buf.
    size_t shift = m_endian == Endian::Big ? (n - 1 - i) * 8 : i * 8;
    buf[i] = static_cast<uint8_t>(v >> shift);
  }
  put(buf, n);
}

uint64_t ByteArray::takeOrdered(size_t n) {
  need(n);
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) {
    size_t shift = m_endian == Endian::Big ? (n - 1 - i) * 8 : i * 8;
    // Widened before shifting, since a byte promotes only to int and an 8-byte value needs shifts
    // of up to 56.
    v |= static_cast<uint64_t>(m_bytes[m_position + i]) << shift;
  }
  m_position += n;
  return v;
}

void ByteArray::writeByte(int v) {
  // Keeps the low 8 bits, so -1 is stored as 255 and 300 as 44.
  const auto byte = static_cast<uint8_t>(v);
  put(&byte, 1);
}
void ByteArray::writeShort(int v) {
  putOrdered(static_cast<uint16_t>(v), 2);
}
void ByteArray::writeInt(int32_t v) {
  putOrdered(static_cast<uint32_t>(v), 4);
}
void ByteArray::writeUnsignedInt(uint32_t v) {
  putOrdered(v, 4);
}
void ByteArray::writeFloat(float v) {
  // The bit pattern is stored, not a rounded number, so floats follow the same byte order as
  // integers.
  putOrdered(std::bit_cast<uint32_t>(v), 4);
}
void ByteArray::writeDouble(double v) {
  putOrdered(std::bit_cast<uint64_t>(v), 8);
}

void ByteArray::writeUTF(std::string_view text) {
  // Checked before the prefix is written, so a text that is too long leaves the buffer unchanged.
  // The limit is what 16 bits can hold.
  if (text.size() > 65535)
    throw RangeError("Error #2006: The supplied index is out of bounds.", 2006);
  writeShort(static_cast<int>(text.size()));
  writeUTFBytes(text);
}

void ByteArray::writeUTFBytes(std::string_view text) {
  put(text.data(), text.size());
}
void ByteArray::writeBytes(std::span<const uint8_t> bytes) {
  put(bytes.data(), bytes.size());
}

void ByteArray::writeBytes(const ByteArray& other, size_t offset, size_t length) {
  if (offset > other.length())
    throw RangeError("Error #2006: The supplied index is out of bounds.", 2006);
  // A length of 0 means everything from offset to the end.
  if (length == 0) length = other.length() - offset;
  if (offset + length > other.length())
    throw RangeError("Error #2006: The supplied index is out of bounds.", 2006);
  // Copied first because other may be this same buffer, whose storage put can move.
  std::vector<uint8_t> copy(other.m_bytes.begin() + offset,
                            other.m_bytes.begin() + offset + length);
  put(copy.data(), copy.size());
}

uint8_t ByteArray::readUnsignedByte() {
  return static_cast<uint8_t>(takeOrdered(1));
}
uint16_t ByteArray::readUnsignedShort() {
  return static_cast<uint16_t>(takeOrdered(2));
}
uint32_t ByteArray::readUnsignedInt() {
  return static_cast<uint32_t>(takeOrdered(4));
}
float ByteArray::readFloat() {
  return std::bit_cast<float>(static_cast<uint32_t>(takeOrdered(4)));
}
double ByteArray::readDouble() {
  return std::bit_cast<double>(takeOrdered(8));
}

std::string ByteArray::readUTF() {
  size_t start = m_position;
  uint16_t n = readUnsignedShort();
  if (bytesAvailable() < n) {
    // The prefix is already consumed, so the position goes back before throwing. Counted from
    // start, prefix and text need n + 2 bytes, which are known to be missing, so need throws here.
    m_position = start;
    need(n + 2);
  }
  return readUTFBytes(n);
}

std::string ByteArray::readUTFBytes(size_t length) {
  need(length);
  std::string s(reinterpret_cast<const char*>(m_bytes.data() + m_position), length);
  // Advances by the full length even if the text is cut below: five bytes "ab", NUL, "cd" return
  // "ab" and move the position by 5.
  m_position += length;
  // The text ends at the first NUL, as the runtime's reader does.
  if (size_t nul = s.find('\0'); nul != std::string::npos) s.resize(nul);
  return s;
}

void ByteArray::readBytes(ByteArray& into, size_t offset, size_t length) {
  if (length == 0) length = bytesAvailable();
  need(length);
  // The target grows when too short but is never shrunk. Data pointers are taken after the resize,
  // and memmove allows overlap, so into may be this buffer.
  if (into.m_bytes.size() < offset + length) into.m_bytes.resize(offset + length);
  std::memmove(into.m_bytes.data() + offset, m_bytes.data() + m_position, length);
  m_position += length;
}

std::vector<uint8_t> ByteArray::readBytes(size_t length) {
  need(length);
  std::vector<uint8_t> out(m_bytes.begin() + m_position, m_bytes.begin() + m_position + length);
  m_position += length;
  return out;
}

std::string ByteArray::toString() const {
  std::string_view s(reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size());
  if (s.starts_with("\xEF\xBB\xBF")) s.remove_prefix(3);
  return std::string(s);
}

namespace {
const ClassRegistration registration =
    describe<ByteArray>().runtimeClass().kind(ClassKind::ByteArray);
}

}  // namespace rt
