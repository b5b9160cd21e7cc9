// Signed containers and the SHA-256 of program files; the packing of an update tree.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "setupcenter/core/DLCollections2009.h"
#include "setupcenter/core/UpdateSignature.h"
#include "setupcenter/core/UpdateTreePacker.h"
#include "setupcenter/core/tests/SetupTestSupport.h"

namespace setupcenter {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Fills both halves in the constructor, so an instance can be const and still hold a usable pair.
// Two instances give two unrelated pairs, which the wrong-key case below depends on.
struct KeyPair {
  UpdatePublicKey publicKey{};
  UpdateSecretKey secretKey{};
  KeyPair() { GenerateUpdateKeyPair(publicKey, secretKey); }
};

// Each case packs and signs its own container in a fresh folder, changes one thing and reads it
// back, so no case sees another's damage. The results must stay distinct: a wrong signature of the
// right length is Invalid, one of the wrong length is SignatureMalformed, and an absent one is
// SignatureMissing.
TEST(UpdateSignature, TamperedFileSignatureOrKeyIsRefused) {
  const KeyPair key, otherKey;
  struct Case {
    const char* what;
    std::function<void(const fs::path& file)> tamper;
    // Points into one of the two key pairs above, which are declared before the table and so
    // outlive it.
    const UpdatePublicKey* trusted;
    SignedFileResult expected;
  };
  const std::vector<Case> cases = {
      {"intact", [](const fs::path&) {}, &key.publicKey, SignedFileResult::Valid},
      {"flipped byte in the container",
       [](const fs::path& f) {
         std::string b = ReadBytes(f);
         // XOR with 1 changes the byte whatever its value and leaves the length alone. The third
         // byte from the end lies in the packed data, behind the header.
         b[b.size() - 3] ^= 0x01;
         WriteBytes(f, b);
       },
       &key.publicKey, SignedFileResult::Invalid},
      {"flipped byte in the signature",
       [](const fs::path& f) {
         std::string b = ReadBytes(f.string() + ".sig");
         // The signature keeps its 64 bytes, so it passes as well-formed and has to fail in the
         // verification itself.
         b[10] ^= 0x01;
         WriteBytes(f.string() + ".sig", b);
       },
       &key.publicKey, SignedFileResult::Invalid},
      {"wrong key", [](const fs::path&) {}, &otherKey.publicKey, SignedFileResult::Invalid},
      {"signature missing", [](const fs::path& f) { fs::remove(f.string() + ".sig"); }, &key.publicKey,
       SignedFileResult::SignatureMissing},
      {"signature cut", [](const fs::path& f) { WriteBytes(f.string() + ".sig", "short"); }, &key.publicKey,
       SignedFileResult::SignatureMalformed},
      {"container missing", [](const fs::path& f) { fs::remove(f); }, &key.publicKey, SignedFileResult::FileMissing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const fs::path file = dir.Path() / "RPUpdate.zml";
    WriteBytes(file, ContainerOf(std::string(2000, 'c'), "RPUpdate.xml"));
    ASSERT_TRUE(WriteSignatureFile(file, key.secretKey));
    // Checked before the tampering: the signature file holds 64 bytes and nothing else, so the
    // five bytes of "short" can only be malformed.
    EXPECT_EQ(fs::file_size(file.string() + ".sig"), 64u);
    c.tamper(file);
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(ReadSignedFile(file, *c.trusted, bytes), c.expected);
    // The buffer may hold data only after a Valid result; on every other result in the table it
    // stays empty, so a caller that overlooks the result has no unverified bytes to work with.
    EXPECT_EQ(bytes.empty(), c.expected != SignedFileResult::Valid);
  }
}

TEST(UpdateSignature, Sha256AndKeyFiles) {
  TempFolder dir;
  WriteBytes(dir.Path() / "abc", "abc");
  EXPECT_EQ(Sha256OfFile(dir.Path() / "abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // A file that cannot be read gives nullopt, not the digest of empty content, so the two cases
  // cannot be confused.
  EXPECT_EQ(Sha256OfFile(dir.Path() / "missing"), std::nullopt);
  // A million "a": many read buffers, the standard's long test value.
  const std::string million(1000000, 'a');
  WriteBytes(dir.Path() / "million", million);
  const char* millionDigest = "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";
  EXPECT_EQ(Sha256OfFile(dir.Path() / "million"), millionDigest);
  // The same content hashed from memory must agree with the digest of the file, which ties the two
  // functions together.
  EXPECT_EQ(Sha256OfBytes(std::vector<std::uint8_t>(million.begin(), million.end())), millionDigest);

  const KeyPair key;
  ASSERT_TRUE(WriteKeyFile(dir.Path() / "k.pub", key.publicKey.data(), key.publicKey.size()));
  ASSERT_TRUE(WriteKeyFile(dir.Path() / "k.sec", key.secretKey.data(), key.secretKey.size()));
  EXPECT_EQ(ReadPublicKeyFile(dir.Path() / "k.pub"), key.publicKey);
  EXPECT_EQ(ReadSecretKeyFile(dir.Path() / "k.sec"), key.secretKey);
  // The secret key file must not be readable by other users; masking with others_read leaves none
  // only when that bit is off.
  EXPECT_EQ(fs::status(dir.Path() / "k.sec").permissions() & fs::perms::others_read, fs::perms::none);
  // The second line is neither a comment nor hex, so the reader must give nullopt instead of a
  // partly filled key.
  WriteBytes(dir.Path() / "bad.pub", "# comment\nnot hex\n");
  EXPECT_EQ(ReadPublicKeyFile(dir.Path() / "bad.pub"), std::nullopt);
}

TEST(UpdateSignature, BuildTrustsItsOwnKeyUnlessAPublisherKeyIsConfigured) {
#ifdef ROOFPLAN_BUILD_UPDATE_KEY
  // The macro holds the path of a key file. ReadPublicKeyFile returns an optional, and an empty
  // one equals no key, so an unreadable file fails here as well.
  EXPECT_EQ(ReadPublicKeyFile(ROOFPLAN_BUILD_UPDATE_KEY), TrustedUpdateKey());
#ifdef ROOFPLAN_DEMO_UPDATE_TREE
  // The demo update tree is signed with it, catalogue and licence texts alike.
  for (const char* name : {"RPUpdate.zml", "license_eng_rtf.zlf", "license_ger_rtf.zlf"}) {
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(ReadSignedFile(fs::path(ROOFPLAN_DEMO_UPDATE_TREE) / name, TrustedUpdateKey(), bytes),
              SignedFileResult::Valid)
        << name;
  }
#endif
#else
  EXPECT_NE(TrustedUpdateKey(), UpdatePublicKey{});
#endif
}

// Packs a small tree and then walks the way a client does: verify the signature, check the
// container, inflate it and parse the catalogue. The entries are then compared with the files on
// disk. The packing is repeated at the end with a link in the source, which must be refused.
TEST(UpdateTreePacker, FolderBecomesContainersAndASignedCatalogue) {
  TempFolder dir;
  const KeyPair key;
  WriteBytes(dir.Path() / "src" / "RoofPlanForm.so", std::string(10000, 'L'));
  WriteBytes(dir.Path() / "src" / "Data" / "cschiene.cdb", "rails");
  UpdateTreeOptions options;
  options.sourceFolder = dir.Path() / "src";
  options.outputFolder = dir.Path() / "www";
  options.secretKey = key.secretKey;
  // Paths in both lists are relative to the source folder, with "/" between folders.
  options.registerLibraries = {"RoofPlanForm.so"};
  options.optionalFiles = {"Data/cschiene.cdb"};
  std::string error;
  ASSERT_TRUE(PackUpdateTree(options, error)) << error;

  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(ReadSignedFile(dir.Path() / "www" / "RPUpdate.zml", key.publicKey, bytes), SignedFileResult::Valid);
  // Built from the bytes that ReadSignedFile handed out, not from a second read of the file, so
  // what is parsed is exactly what was verified.
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  TZlibFileInfo info;
  // The check comes first because InflateContainer goes on with the same stream and the info
  // filled here.
  ASSERT_EQ(CheckContainer(in, info), kContainerDone);
  std::ostringstream xml;
  ASSERT_EQ(InflateContainer(in, info, xml), kContainerDone);
  TMainStructInfoCollection catalogue;
  ASSERT_TRUE(catalogue.LoadFromText(xml.str()));

  ASSERT_EQ(catalogue.Items.size(), 1u);
  const TStructInfoItem& top = *catalogue.Items[0];
  EXPECT_EQ(top.SpecialDir, "[TrelmarDir]");
  EXPECT_EQ(top.Name, "RoofPlan");
  ASSERT_EQ(top.Dir->Items.size(), 2u);
  EXPECT_EQ(top.Dir->Items[0]->Name, "Data");  // folders first
  const TStructInfoItem& lib = *top.Dir->Items[1];
  EXPECT_EQ(lib.Name, "RoofPlanForm.so");
  // PName is the name under which the server stores the packed file, in a folder named after the
  // top entry.
  const fs::path container = dir.Path() / "www" / "RoofPlan" / lib.FileInfo->PName;
  // PSize counts the packed data without the 352 bytes of container header, while Size on the next
  // line is the length of the unpacked file, the 10000 bytes written above.
  EXPECT_EQ(std::uintmax_t(lib.FileInfo->PSize) + 352, fs::file_size(container));
  EXPECT_EQ(lib.FileInfo->Size, 10000);
  // The digest covers the whole container, header included, so a download can be checked before it
  // is unpacked.
  EXPECT_EQ(lib.FileInfo->SHA256, Sha256OfFile(container));
  // Present because the library was listed in registerLibraries; its first item names the module
  // that will register it.
  ASSERT_TRUE(lib.ExecModule);
  EXPECT_EQ(lib.ExecModule->Items[0]->Name, "RegCOMServer");
  EXPECT_TRUE(fs::exists(dir.Path() / "www" / "RoofPlan" / "Data" / "cschiene.cdb.z"));
  // Only the file named optional may be left out.
  EXPECT_FALSE(lib.FileInfo->Optional);
  ASSERT_EQ(top.Dir->Items[0]->Dir->Items.size(), 1u);
  EXPECT_TRUE(top.Dir->Items[0]->Dir->Items[0]->FileInfo->Optional);

  fs::create_symlink("/etc/passwd", dir.Path() / "src" / "link");
  // Same options and the same output folder as before, so the new link is the only reason for the
  // refusal.
  EXPECT_FALSE(PackUpdateTree(options, error));
  EXPECT_NE(error.find("symbolic link"), std::string::npos);
}

TEST(UpdateTreePacker, WhatTheServerPublishesIsReadableByEveryoneWhateverTheUmask) {
  TempFolder dir;
  const KeyPair key;
  WriteBytes(dir.Path() / "src" / "RoofPlanForm.so", "library");
  WriteBytes(dir.Path() / "src" / "Data" / "cschiene.cdb", "rails");
  WriteBytes(dir.Path() / "licence.rtf", "licence");
  UpdateTreeOptions options;
  options.sourceFolder = dir.Path() / "src";
  options.outputFolder = dir.Path() / "www";
  options.secretKey = key.secretKey;
  // The mask belongs to the whole process. Under 077 a new file would normally end up as 0600, so
  // the expected modes appear only if the packer sets them itself.
  const mode_t before = ::umask(077);  // a publisher who keeps his own files private
  std::string error;
  // The outcome is kept in a variable because an ASSERT here would return from the test before the
  // old mask is restored.
  const bool packed = PackUpdateTree(options, error) &&
                      PackSignedFile(dir.Path() / "licence.rtf", dir.Path() / "www" / "license_eng_rtf.zlf",
                                     key.secretKey, error);
  ::umask(before);
  ASSERT_TRUE(packed) << error;
  // Octal 0644 for files; the folder value below is 0755, since a folder needs the execute bits to
  // be entered.
  const auto published = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
  const auto folder = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                      fs::perms::others_exec;
  // The iterator below visits only what lies under this folder, so the folder itself is checked
  // here.
  EXPECT_EQ(fs::status(dir.Path() / "www").permissions() & fs::perms::all, folder);
  int files = 0, folders = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dir.Path() / "www")) {
    const bool isFolder = entry.is_directory();
    (isFolder ? folders : files) += 1;
    EXPECT_EQ(entry.status().permissions() & fs::perms::all, isFolder ? folder : published) << entry.path();
  }
  // The two counts also keep the loop honest: an empty output folder would pass it without a
  // single check.
  EXPECT_EQ(files, 6) << "two program containers, the catalogue, the licence and their two signatures";
  EXPECT_EQ(folders, 2) << "RoofPlan and RoofPlan/Data";
}

}  // namespace
}  // namespace setupcenter
