// kel-sign: signs module files for the module loader and manages the Ed25519 keys.
//
//   kel-sign keygen --key publisher.key [--public publisher.pub] [--if-missing]
//   kel-sign public-key --key publisher.key --out publisher.pub
//   kel-sign sign --key publisher.key module.so [--out signed.so]
//   kel-sign verify --public publisher.pub [--public other.pub] module.so
//
// Private keys are written readable by their owner only. Signing replaces a signature block that
// the file already carries.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "kel-sign/KeyFiles.h"
#include "rt/core/Error.h"
#include "rt/module/ModuleSignature.h"

namespace {

void keygen(const std::string& keyPath, const std::string& publicPath, bool ifMissing) {
  if (ifMissing && std::filesystem::exists(keyPath)) return;
  rt::PrivateKey key = rt::PrivateKey::generate();
  kelsign::writeTextIfChanged(keyPath, key.toPem(), 0600);
  if (!publicPath.empty()) kelsign::writeTextIfChanged(publicPath, key.publicKey().toPem(), 0644);
  std::cout << "key " << key.publicKey().idHex() << " written to " << keyPath << "\n";
}

void sign(const std::string& keyPath, const std::string& input, const std::string& output) {
  rt::PrivateKey key = rt::PrivateKey::fromPemFile(keyPath);
  std::vector<uint8_t> signedFile = rt::ModuleSignature::sign(kelsign::readBytes(input), key);
  std::filesystem::perms perms = std::filesystem::status(input).permissions();
  kelsign::writeAtomically(output.empty() ? input : output, signedFile, static_cast<mode_t>(perms));
}

int verify(const std::vector<std::string>& publicPaths, const std::string& input) {
  std::vector<rt::PublicKey> keys;
  for (const std::string& path : publicPaths) keys.push_back(rt::PublicKey::fromPemFile(path));
  std::vector<uint8_t> file = kelsign::readBytes(input);
  rt::ModuleSignature::verify(file, keys, input);
  std::cout << input << ": signed by " << rt::toHex(rt::ModuleSignature::check(file, keys).keyId)
            << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Signs module files and manages module signing keys (Ed25519, PEM)."};
  app.require_subcommand(1);

  std::string keyPath, publicPath, input, output;
  std::vector<std::string> publicPaths;
  bool ifMissing = false;

  CLI::App* keygenCmd = app.add_subcommand("keygen", "Generate a key pair");
  keygenCmd->add_option("--key", keyPath, "Private key file to write")->required();
  keygenCmd->add_option("--public", publicPath, "Public key file to write");
  keygenCmd->add_flag("--if-missing", ifMissing, "Do nothing when the private key file exists");

  CLI::App* publicCmd = app.add_subcommand("public-key", "Write the public half of a private key");
  publicCmd->add_option("--key", keyPath, "Private key file")->required()->check(CLI::ExistingFile);
  publicCmd->add_option("--out", publicPath, "Public key file to write")->required();

  CLI::App* signCmd =
      app.add_subcommand("sign", "Append (or replace) the signature block of a file");
  signCmd->add_option("--key", keyPath, "Private key file")->required()->check(CLI::ExistingFile);
  signCmd->add_option("file", input, "File to sign")->required()->check(CLI::ExistingFile);
  signCmd->add_option("--out", output, "Signed file to write (default: the input, replaced)");

  CLI::App* verifyCmd =
      app.add_subcommand("verify", "Check a file's signature against public keys");
  verifyCmd->add_option("--public", publicPaths, "Trusted public key file")
      ->required()
      ->check(CLI::ExistingFile);
  verifyCmd->add_option("file", input, "File to check")->required()->check(CLI::ExistingFile);

  CLI11_PARSE(app, argc, argv);
  try {
    if (keygenCmd->parsed()) keygen(keyPath, publicPath, ifMissing);
    if (publicCmd->parsed())
      kelsign::writeTextIfChanged(publicPath,
                                  rt::PrivateKey::fromPemFile(keyPath).publicKey().toPem(), 0644);
    if (signCmd->parsed()) sign(keyPath, input, output);
    if (verifyCmd->parsed()) return verify(publicPaths, input);
  } catch (const rt::Error& e) {
    std::cerr << "kel-sign: " << e.message() << "\n";
    return 1;
  }
  return 0;
}
