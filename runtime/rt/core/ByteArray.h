// A byte buffer with a read/write position, as the runtime's binary code reads and writes it.
// Numbers are big-endian unless the endian is changed; texts are UTF-8. Reading past the end
// raises EOFError and leaves the position where it was.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/Object.h"
#include "rt/core/Ref.h"

namespace rt {

class ByteArray : public Object {
 public:
  RT_ACCEPTS_VISITORS

  enum class Endian : uint8_t { Big, Little };

  ByteArray() = default;
  explicit ByteArray(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}
  static Ref<ByteArray> fromText(std::string_view text);

  size_t length() const { return m_bytes.size(); }
  // Truncates or zero-extends; the position is kept within the new length.
  void setLength(size_t n);
  size_t position() const { return m_position; }
  void setPosition(size_t p) { m_position = p; }
  size_t bytesAvailable() const {
    return m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
  }
  Endian endian() const { return m_endian; }
  void setEndian(Endian e) { m_endian = e; }
  void clear();

  void writeBoolean(bool v) { writeByte(v ? 1 : 0); }
  void writeByte(int v);
  void writeShort(int v);
  void writeInt(int32_t v);
  void writeUnsignedInt(uint32_t v);
  void writeFloat(float v);
  void writeDouble(double v);
  // Length-prefixed (16-bit) UTF-8; RangeError beyond 65535 bytes.
  void writeUTF(std::string_view text);
  void writeUTFBytes(std::string_view text);
  void writeBytes(std::span<const uint8_t> bytes);
  void writeBytes(const ByteArray& other, size_t offset = 0, size_t length = 0);

  bool readBoolean() { return readUnsignedByte() != 0; }
  int8_t readByte() { return static_cast<int8_t>(readUnsignedByte()); }
  uint8_t readUnsignedByte();
  int16_t readShort() { return static_cast<int16_t>(readUnsignedShort()); }
  uint16_t readUnsignedShort();
  int32_t readInt() { return static_cast<int32_t>(readUnsignedInt()); }
  uint32_t readUnsignedInt();
  float readFloat();
  double readDouble();
  std::string readUTF();
  std::string readUTFBytes(size_t length);
  // Reads `length` bytes (all that remain when 0) into `into` at `offset`.
  void readBytes(ByteArray& into, size_t offset = 0, size_t length = 0);
  std::vector<uint8_t> readBytes(size_t length);

  std::vector<uint8_t>& bytes() { return m_bytes; }
  const std::vector<uint8_t>& bytes() const { return m_bytes; }
  const uint8_t* data() const { return m_bytes.data(); }

  // The bytes as UTF-8 text (a leading byte-order mark is skipped).
  std::string toString() const override;

 private:
  void need(size_t n) const;
  void put(const void* data, size_t n);
  void putOrdered(uint64_t v, size_t n);
  uint64_t takeOrdered(size_t n);

  std::vector<uint8_t> m_bytes;
  size_t m_position = 0;
  Endian m_endian = Endian::Big;
};

}  // namespace rt
