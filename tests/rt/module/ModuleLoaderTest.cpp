/*
 * Loads the sample module from its path and from bytes, and checks what is accepted, what is
 * refused and what remains after unloading. A load passes the signature check, then brings in the
 * library, whose classes enter the process-wide class space, and then runs the entry, which makes
 * the root object. Because that space is shared by all tests here, they unload what they load and
 * look up class names to prove that nothing stays behind. Refused loads surface as IOError, and
 * refusal() turns them into text to search.
 */
#include "rt/module/ModuleLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ModuleTestSupport.h"
#include "rt/core/ClassSpace.h"
#include "rt/core/Error.h"
#include "rt/core/Trace.h"
#include "rt/module/ModuleSignature.h"

namespace rt {
namespace {

using moduletest::kModulePath;
using moduletest::moduleBytes;

// Reads a field by its registered name, so the test needs no C++ definition of the module's
// classes.
Value field(Object& object, const char* name) {
  return object.rtClass().getField(object, name);
}

// The IOError message of `load`, or "" when it loaded.
std::string refusal(const std::function<void()>& load) {
  // Other exception types are let through and fail the test, so they cannot pass for a refusal.
  try {
    load();
  } catch (const IOError& e) {
    return e.message();
  }
  return "";
}

TEST(ModuleLoader, LoadsABuildSignedModuleWithItsClassesAndRootThenUnloadsThem) {
  ModuleLoader loader;
  // A new loader already trusts a key and verifies, so the loads below need no setup.
  ASSERT_FALSE(loader.trustedKeys().empty()) << "the build's module key";
  EXPECT_TRUE(loader.verifiesSignatures());
  for (bool fromBytes : {false, true}) {
    SCOPED_TRACE(fromBytes ? "from bytes" : "from path");
    Ref<Module> module =
        fromBytes ? loader.loadBytes(moduleBytes(), "sample") : loader.load(kModulePath);
    ASSERT_TRUE(module->loaded());
    ASSERT_NE(module->root(), nullptr);
    // The entry copies its context's name here: the path for load(), the given name for
    // loadBytes().
    EXPECT_EQ(field(*module->root(), "loadedAs").toString(), fromBytes ? "sample" : kModulePath);

    // Classes registered statically and in the entry are in the class space while loaded.
    ASSERT_NE(ClassSpace::global().find("moduletest.Root"), nullptr);
    // The module registers this class as "moduletest::Widget"; lookups use the dotted form. The 3
    // is the field's initial value.
    Ref<Object> widget = ClassSpace::global().create("moduletest.Widget");
    EXPECT_EQ(field(*widget, "size").toNumber(), 3);
    // The widget's destructor lives in the library, so the object has to go before the library
    // does.
    widget = nullptr;

    // Weak on purpose: a counted reference to the root would make unload() throw.
    Weak<Object> root(module->root());
    module->unload();
    EXPECT_FALSE(module->loaded());
    EXPECT_EQ(root.get(), nullptr);
    EXPECT_EQ(ClassSpace::global().find("moduletest.Root"), nullptr);
    EXPECT_EQ(ClassSpace::global().find("moduletest.Widget"), nullptr);
  }
}

TEST(ModuleLoader, TwoLoadsOfTheSameBytesAreSeparateLibraries) {
  ModuleLoader loader;
  std::vector<uint8_t> bytes = moduleBytes();
  Ref<Module> first = loader.loadBytes(bytes, "first");
  Ref<Module> second = loader.loadBytes(bytes, "second");
  // Each copy has its own load counter, so neither saw the other's load.
  EXPECT_EQ(field(*first->root(), "loadsOfThisCopy").toInt32(), 1);
  // If both loads shared one library, its static counter would make this 2.
  EXPECT_EQ(field(*second->root(), "loadsOfThisCopy").toInt32(), 1);
  // The second copy's classes replaced the first's; when it goes, the first's are found again.
  second->unload();
  ASSERT_NE(ClassSpace::global().find("moduletest.Widget"), nullptr);
  // The created widget is a temporary and is gone before the unload below.
  EXPECT_EQ(field(*ClassSpace::global().create("moduletest.Widget"), "size").toNumber(), 3);
  first->unload();
  EXPECT_EQ(ClassSpace::global().find("moduletest.Widget"), nullptr);
}

TEST(ModuleLoader, RefusesModulesThatDoNotVerify) {
  std::vector<uint8_t> signedFile = moduleBytes();
  std::vector<uint8_t> unsignedFile(signedFile.begin(),
                                    signedFile.end() - ModuleSignature::kBlockSize);
  std::vector<uint8_t> tampered = signedFile;
  // The middle byte belongs to the signed content, so the block itself stays intact and only the
  // signature fails to match.
  tampered[tampered.size() / 2] ^= 1;
  std::vector<uint8_t> damaged = signedFile;
  // The block is 92 bytes long, so 12 from the end is its offset 80, where the length starts. The
  // closing marker after it is untouched, so the file counts as damaged, not as unsigned.
  damaged[damaged.size() - 12] ^= 1;  // the block's length field
  // Signing replaces the build's block, leaving a correct signature by a key this loader was never
  // given.
  std::vector<uint8_t> foreign = ModuleSignature::sign(signedFile, PrivateKey::generate());

  struct Case {
    const char* what;
    const std::vector<uint8_t>& bytes;
    const char* reason;
  } cases[] = {
      {"unsigned", unsignedFile, "not signed"},
      {"flipped byte", tampered, "changed after signing"},
      {"damaged block", damaged, "damaged signature block"},
      {"unknown key", foreign, "signed by an unknown key"},
  };
  ModuleLoader loader;
  for (const Case& c : cases) {
    std::string message = refusal([&] { loader.loadBytes(c.bytes, "sample"); });
    // The message has to carry the name passed to loadBytes() as well as the reason.
    EXPECT_NE(message.find("Module sample: "), std::string::npos) << c.what << ": " << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
  }
  EXPECT_EQ(ClassSpace::global().find("moduletest.Widget"), nullptr);

  // With no keys at all, even the build's own file is refused, and with a reason different from
  // that for an unknown key.
  loader.setTrustedKeys({});
  EXPECT_NE(refusal([&] {
              loader.loadBytes(signedFile, "sample");
            }).find("no trusted keys are configured"),
            std::string::npos);
}

TEST(ModuleLoader, TrustsTheKeysItIsGiven) {
  PrivateKey publisher = PrivateKey::generate();
  // The build's signature is replaced here, so the load depends on the key added below.
  std::vector<uint8_t> bytes = ModuleSignature::sign(moduleBytes(), publisher);
  ModuleLoader loader;
  loader.addTrustedKey(publisher.publicKey());
  Ref<Module> module = loader.loadBytes(bytes, "republished");
  EXPECT_TRUE(module->loaded());
  module->unload();
}

TEST(ModuleLoader, WithVerificationOffLoadsAnUnsignedModule) {
  std::vector<uint8_t> bytes = moduleBytes();
  // Guards the iterator arithmetic below, which would reach before the start of a shorter or empty
  // file.
  ASSERT_GT(bytes.size(), ModuleSignature::kBlockSize);
  bytes.erase(bytes.end() - ModuleSignature::kBlockSize, bytes.end());  // drops the signature
  ModuleLoader loader;
  loader.setVerifySignatures(false);
  // Has to exist before the load so that the notice is captured.
  TraceCapture trace;
  Ref<Module> module = loader.loadBytes(bytes, "unsigned");
  EXPECT_NE(module->root(), nullptr);
  EXPECT_TRUE(trace.contains("signature check is off, loading unsigned"));
  module->unload();
}

TEST(ModuleLoader, LoadFailuresAreIOErrorsThatLeaveNothingBehind) {
  PrivateKey key = PrivateKey::generate();
  ModuleLoader loader;
  loader.addTrustedKey(key.publicKey());
  std::vector<uint8_t> text{'n', 'o', 't', ' ', 'E', 'L', 'F'};

  EXPECT_NE(refusal([&] { loader.load("/nonexistent/module.so"); }).find("Cannot read"),
            std::string::npos);
  EXPECT_NE(refusal([&] {
              // Signed with a trusted key so that the text gets past the signature check and fails
              // as a library.
              loader.loadBytes(ModuleSignature::sign(text, key), "text");
            }).find("text: not a module file"),
            std::string::npos);
  // The entry throws: the classes the module had registered are taken away again.
  std::string message = refusal([&] { loader.loadBytes(moduleBytes(), "sample#refuse"); });
  EXPECT_NE(message.find("registration failed: refused to start"), std::string::npos) << message;
  EXPECT_EQ(ClassSpace::global().find("moduletest.Widget"), nullptr);
  EXPECT_EQ(ClassSpace::global().find("moduletest.Root"), nullptr);
}

TEST(ModuleLoader, DoesNotUnloadWhileItsRootIsHeldElsewhere) {
  ModuleLoader loader;
  Ref<Module> module = loader.load(kModulePath);
  // One counted reference from outside is enough to block unloading. The refusal changes nothing,
  // so the same call succeeds once the reference is dropped.
  Ref<Object> held = rt::ref(module->root());
  EXPECT_THROW(module->unload(), IllegalOperationError);
  EXPECT_TRUE(module->loaded());
  EXPECT_NE(ClassSpace::global().find("moduletest.Widget"), nullptr);
  held = nullptr;
  module->unload();
  EXPECT_FALSE(module->loaded());
}

}  // namespace
}  // namespace rt
