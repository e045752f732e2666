#include "rt/ext/DeviceExtensions.h"

#include <fcntl.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <fstream>

#include "rt/core/Error.h"
#include "rt/core/PlainObject.h"
#include "rt/ext/ExtensionProvider.h"

namespace rt {

namespace {

std::string firstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

std::string toHex(const unsigned char* bytes, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

class DeviceInfoProvider : public ExtensionProvider {
 public:
  explicit DeviceInfoProvider(DeviceInfo info) : m_info(std::move(info)) {}
  Value call(std::string_view function, Args) override {
    if (function == "getBuildInfo")
      return Value(PlainObject::of({{"BRAND", m_info.brand}, {"MODEL", m_info.model}}));
    if (function == "getConnectivityInfo")
      return Value(
          PlainObject::of({{"typeName", m_info.networkType}, {"extraInfo", m_info.networkExtra}}));
    throw ArgumentError("The device information extension has no function \"" +
                        std::string(function) + "\"");
  }

 private:
  DeviceInfo m_info;
};

// Reads the install's secret, creating it (atomically: temporary file, then rename) the first time.
std::string installSecret(const std::filesystem::path& dir) {
  const auto file = dir / ".device-secret";
  std::string secret = firstLine(file);
  if (secret.size() == 64) return secret;
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw IOError("No random source for the device secret");
  secret = toHex(bytes, sizeof bytes);
  std::filesystem::create_directories(dir);
  const auto temp = dir / ".device-secret.tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) throw IOError("Cannot write the device secret in " + dir.string());
  bool ok = ::write(fd, secret.data(), secret.size()) == static_cast<ssize_t>(secret.size()) &&
            ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || ::rename(temp.c_str(), file.c_str()) != 0)
    throw IOError("Cannot write the device secret in " + dir.string());
  return secret;
}

class DeviceIdProvider : public ExtensionProvider {
 public:
  explicit DeviceIdProvider(std::filesystem::path dir) : m_dir(std::move(dir)) {}
  Value call(std::string_view function, Args args) override {
    if (function != "getDeviceId")
      throw ArgumentError("The device identifier extension has no function \"" +
                          std::string(function) + "\"");
    return Value(
        DeviceIdentifier::derive(m_dir, args.empty() ? std::string() : args[0].toString()));
  }

 private:
  std::filesystem::path m_dir;
};

}  // namespace

DeviceInfo DeviceInfo::ofThisMachine() {
  DeviceInfo info;
  info.brand = firstLine("/sys/class/dmi/id/sys_vendor");
  info.model = firstLine("/sys/class/dmi/id/product_name");
  if (info.brand.empty()) info.brand = "Desktop";
  if (info.model.empty()) info.model = "PC";
  info.networkType = "ETHERNET";
  std::error_code ec;
  for (const auto& link : std::filesystem::directory_iterator("/sys/class/net", ec))
    if (std::filesystem::exists(link.path() / "wireless")) info.networkType = "WIFI";
  return info;
}

void DeviceInfo::install() const {
  DeviceInfo copy = *this;
  ExtensionRegistry::install(EXTENSION_ID,
                             [copy](const std::string&, ExtensionProvider::StatusSender) {
                               return std::make_unique<DeviceInfoProvider>(copy);
                             });
}

void DeviceIdentifier::install(const std::filesystem::path& storageDir) {
  ExtensionRegistry::install(EXTENSION_ID,
                             [storageDir](const std::string&, ExtensionProvider::StatusSender) {
                               return std::make_unique<DeviceIdProvider>(storageDir);
                             });
}

std::string DeviceIdentifier::derive(const std::filesystem::path& storageDir,
                                     const std::string& salt) {
  const std::string secret = installSecret(storageDir);
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
       reinterpret_cast<const unsigned char*>(salt.data()), salt.size(), mac, &len);
  return toHex(mac, len);
}

}  // namespace rt
