// Simulated device extensions for this platform:
// - device information ("getBuildInfo": an object with BRAND and MODEL; "getConnectivityInfo": an
//   object with typeName and extraInfo), from configuration with defaults read off the machine;
// - device identifier ("getDeviceId" with a salt text): a hex HMAC-SHA-256 of the salt under a
//   random per-install secret kept in the storage folder. The secret itself never leaves the
//   provider.
#pragma once

#include <filesystem>
#include <string>

namespace rt {

struct DeviceInfo {
  static constexpr const char* EXTENSION_ID = "kel.ane.deviceinfo";
  std::string brand;
  std::string model;
  std::string networkType;
  std::string networkExtra;

  // The machine's own values: its vendor and product names and whether it has wireless links.
  static DeviceInfo ofThisMachine();
  // Installs the device-information provider answering with these values.
  void install() const;
};

struct DeviceIdentifier {
  static constexpr const char* EXTENSION_ID = "kel.ane.deviceid";
  // Installs the provider; the secret is kept in `storageDir`, created on first use.
  static void install(const std::filesystem::path& storageDir);
  // The identifier for a salt: what the provider answers.
  static std::string derive(const std::filesystem::path& storageDir, const std::string& salt);
};

}  // namespace rt
