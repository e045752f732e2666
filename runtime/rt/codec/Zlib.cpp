/*
 * Converts between raw bytes and zlib streams on plain vectors, with two thin wrappers that swap a
 * ByteArray's contents for the result. Input that does not inflate raises an IOError through fail,
 * while a failure to compress or to start the inflater raises a plain Error. The wrappers assign
 * only once the conversion has returned, so a throw reaches the caller before the buffer's bytes
 * or position change.
 */
#include "rt/codec/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <string>

#include "rt/core/Error.h"

namespace rt {

namespace {

// The runtime's error number for data that does not decompress.
constexpr int DECOMPRESS_FAILURE = 2058;

[[noreturn]] void fail(const char* why) {
  throw IOError(std::string("There was an error decompressing the data: ") + why,
                DECOMPRESS_FAILURE);
}

}  // namespace

std::vector<uint8_t> zlibDeflate(std::span<const uint8_t> bytes) {
  // compressBound gives the worst-case size, so one compress2 call is enough; that call overwrites
  // size with the real length, which the resize below trims to.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()),
                Z_DEFAULT_COMPRESSION) != Z_OK) {
    throw Error("zlib: compression failed");
  }
  out.resize(size);
  return out;
}

std::vector<uint8_t> zlibInflate(std::span<const uint8_t> stream) {
  if (stream.size() > std::numeric_limits<uInt>::max()) fail("input too large");
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw Error("zlib: cannot start inflating");
  z.next_in = const_cast<Bytef*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());

  std::vector<uint8_t> out;
  int status = Z_OK;
  while (status == Z_OK) {
    const size_t done = out.size();
    // A 100-byte stream is offered 464 bytes first, then a total of 928, doubling from there. The
    // added 64 leaves room to write even when the stream is empty.
    out.resize(std::max<size_t>(done * 2, stream.size() * 4 + 64));
    // inflate is given at most 4 GB of the room at a time.
    const size_t room = std::min<size_t>(out.size() - done, std::numeric_limits<uInt>::max());
    z.next_out = out.data() + done;
    z.avail_out = static_cast<uInt>(room);
    status = inflate(&z, Z_NO_FLUSH);
    out.resize(done + (room - z.avail_out));
    // With no input left, Z_BUF_ERROR stands, ends the loop and is reported as a truncated stream.
    if (status == Z_BUF_ERROR && z.avail_in != 0) status = Z_OK;  // only needed more room
  }
  // What the error reports need is taken before inflateEnd, and the throws come after it, so these
  // failures release the inflater too.
  const uInt trailing = z.avail_in;
  const std::string why = z.msg ? z.msg : "corrupt stream";
  inflateEnd(&z);
  if (status == Z_BUF_ERROR) fail("truncated stream");
  if (status != Z_STREAM_END) fail(why.c_str());
  if (trailing != 0) fail("data after the end of the stream");
  return out;
}

void zlibCompress(ByteArray& buffer) {
  buffer.bytes() = zlibDeflate(buffer.bytes());
  buffer.setPosition(buffer.length());
}

void zlibUncompress(ByteArray& buffer) {
  buffer.bytes() = zlibInflate(buffer.bytes());
  buffer.setPosition(0);
}

}  // namespace rt
