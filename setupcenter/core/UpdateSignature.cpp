/*
 * Signs and verifies files with Ed25519 through libsodium, takes SHA-256 digests through Crypto++,
 * and stores keys as hex text. A signed file is read into memory once and the signature is checked
 * over those same bytes before they are handed out. The signing side mirrors this: it reads under
 * the same size limit and places the 64 raw signature bytes next to the file. The functions that
 * call libsodium initialise it themselves, so callers need no setup step.
 */
#include "setupcenter/core/UpdateSignature.h"

#include <cryptopp/sha.h>
#include <sodium.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "setupcenter/core/stFileUtils2009.h"

namespace fs = std::filesystem;

namespace setupcenter {

namespace {

// sodium_init returns 1 when the library was ready before, so only a negative value is a failure.
// The static runs it once; if it throws, the static stays uninitialised and the next call tries
// again.
void InitSodium() {
  static const bool ready = [] {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
    return true;
  }();
  (void)ready;
}

// `tooLarge` tells the one special reason for false from the others. The content of `bytes` counts
// only when the result is true, because a short read leaves the vector resized.
bool ReadWhole(const fs::path& file, std::uintmax_t limit, std::vector<std::uint8_t>& bytes, bool& tooLarge) {
  tooLarge = false;
  std::error_code ec;
  // Opening a named pipe could block and a folder has no content to read, so anything but a
  // regular file ends here.
  if (!fs::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const auto size = in.tellg();
  if (size < 0) return false;
  // The size is compared before the buffer grows, so an oversized file costs no memory. A file of
  // exactly `limit` bytes is accepted.
  if (std::uintmax_t(size) > limit) {
    tooLarge = true;
    return false;
  }
  bytes.resize(std::size_t(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  // A file that shrank after its size was taken delivers fewer bytes and counts as unreadable; an
  // empty file succeeds with no bytes.
  return std::size_t(in.gcount()) == bytes.size();
}

std::optional<std::string> FirstKeyLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  // Blanks and carriage returns at the line's end are cut so that files with CRLF line ends still
  // meet the exact length FromHex demands. Text after the key on the same line stays and makes
  // FromHex refuse it.
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    return line.substr(start);
  }
  return std::nullopt;
}

}  // namespace

std::string ToHex(const std::uint8_t* bytes, std::size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string out(size * 2, '0');
  for (std::size_t i = 0; i < size; ++i) {
    // The high half comes first, so 0xA5 is written as "a5".
    out[2 * i] = digits[bytes[i] >> 4];
    out[2 * i + 1] = digits[bytes[i] & 0x0F];
  }
  return out;
}

bool FromHex(const std::string& text, std::uint8_t* bytes, std::size_t size) {
  if (text.size() != size * 2) return false;
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < size; ++i) {
    const int hi = value(text[2 * i]), lo = value(text[2 * i + 1]);
    // Bytes before the bad digit are already stored at this point, so the output is usable only
    // after true; the key readers discard their array otherwise.
    if (hi < 0 || lo < 0) return false;
    bytes[i] = std::uint8_t(hi << 4 | lo);
  }
  return true;
}

void GenerateUpdateKeyPair(UpdatePublicKey& publicKey, UpdateSecretKey& secretKey) {
  InitSodium();
  crypto_sign_ed25519_keypair(publicKey.data(), secretKey.data());
}

UpdateSignatureBytes SignBytes(const std::vector<std::uint8_t>& bytes, const UpdateSecretKey& secretKey) {
  InitSodium();
  UpdateSignatureBytes signature{};
  // The null pointer declines the signature length, which is fixed at 64 bytes for a detached
  // Ed25519 signature.
  crypto_sign_ed25519_detached(signature.data(), nullptr, bytes.data(), bytes.size(), secretKey.data());
  return signature;
}

bool VerifyBytes(const std::vector<std::uint8_t>& bytes, const UpdateSignatureBytes& signature,
                 const UpdatePublicKey& publicKey) {
  InitSodium();
  return crypto_sign_ed25519_verify_detached(signature.data(), bytes.data(), bytes.size(), publicKey.data()) == 0;
}

const char* SignedFileResultText(SignedFileResult result) {
  switch (result) {
    case SignedFileResult::Valid: return "signature valid";
    case SignedFileResult::FileMissing: return "file missing or unreadable";
    case SignedFileResult::FileTooLarge: return "file too large for a signed container";
    case SignedFileResult::SignatureMissing: return "signature file missing";
    case SignedFileResult::SignatureMalformed: return "signature file is not 64 bytes";
    case SignedFileResult::Invalid: return "signature does not match the file and the trusted key";
  }
  return "";
}

SignedFileResult ReadSignedFile(const fs::path& file, const UpdatePublicKey& publicKey,
                                std::vector<std::uint8_t>& bytes) {
  // The caller's vector is emptied first and filled only after verification, so with a result
  // other than Valid it holds nothing that could be mistaken for checked content.
  bytes.clear();
  bool tooLarge = false;
  std::vector<std::uint8_t> content;
  if (!ReadWhole(file, kMaxSignedContainerSize, content, tooLarge))
    return tooLarge ? SignedFileResult::FileTooLarge : SignedFileResult::FileMissing;
  std::vector<std::uint8_t> signature;
  fs::path sigFile = file;
  sigFile += kSignatureSuffix;
  // The small limit bounds the read but is looser than the format: 65 to 1024 bytes are read and
  // fail the length test, more are not read, and both give SignatureMalformed.
  if (!ReadWhole(sigFile, 1024, signature, tooLarge))
    return tooLarge ? SignedFileResult::SignatureMalformed : SignedFileResult::SignatureMissing;
  if (signature.size() != 64) return SignedFileResult::SignatureMalformed;
  UpdateSignatureBytes sig{};
  std::copy(signature.begin(), signature.end(), sig.begin());
  if (!VerifyBytes(content, sig, publicKey)) return SignedFileResult::Invalid;
  bytes = std::move(content);
  return SignedFileResult::Valid;
}

bool WriteSignatureFile(const fs::path& file, const UpdateSecretKey& secretKey) {
  std::vector<std::uint8_t> content;
  bool tooLarge = false;
  if (!ReadWhole(file, kMaxSignedContainerSize, content, tooLarge)) return false;
  const auto signature = SignBytes(content, secretKey);
  fs::path sigFile = file;
  sigFile += kSignatureSuffix;
  // The signature is written under a second name in the same folder and then renamed, so a reader
  // of the final name does not meet a half-written file. The inner block closes the stream, and so
  // flushes it, before the rename.
  fs::path staging = sigFile;
  staging += ".part";
  {
    std::ofstream out(staging, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(signature.data()), signature.size());
    if (!out) return false;
  }
  std::error_code ec;
  fs::permissions(staging, kPublishedFilePermissions, fs::perm_options::replace, ec);
  if (!ec) fs::rename(staging, sigFile, ec);
  if (ec) fs::remove(staging, ec);
  return !ec;
}

// SHA-256 through Crypto++, which uses the processor's SHA instructions where
// it has them: the digest of every downloaded container is taken before it is
// installed, so it lies on the update's path.
std::optional<std::string> Sha256OfFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  CryptoPP::SHA256 hash;
  std::vector<char> buffer(1 << 16);
  // The last block usually ends the stream in a failed state but still carries data, so the count
  // is used before the state is tested again. A file of 100000 bytes is hashed as 65536 and then
  // 34464 bytes.
  while (in) {
    in.read(buffer.data(), std::streamsize(buffer.size()));
    const auto got = in.gcount();
    if (got > 0) hash.Update(reinterpret_cast<const CryptoPP::byte*>(buffer.data()), std::size_t(got));
  }
  // The loop ends both at the end of the file and on a read error; this keeps the digest of a
  // partly read file from being returned.
  if (in.bad()) return std::nullopt;
  std::uint8_t digest[CryptoPP::SHA256::DIGESTSIZE];
  hash.Final(digest);
  return ToHex(digest, sizeof digest);
}

std::string Sha256OfBytes(const std::vector<std::uint8_t>& bytes) {
  std::uint8_t digest[CryptoPP::SHA256::DIGESTSIZE];
  CryptoPP::SHA256().CalculateDigest(digest, bytes.data(), bytes.size());
  return ToHex(digest, sizeof digest);
}

std::optional<UpdatePublicKey> ReadPublicKeyFile(const fs::path& file) {
  const auto line = FirstKeyLine(file);
  UpdatePublicKey key{};
  // The array's size sets the accepted length: 64 hex digits here and 128 for a secret key, so one
  // kind of key file is refused where the other is expected.
  if (!line || !FromHex(*line, key.data(), key.size())) return std::nullopt;
  return key;
}

std::optional<UpdateSecretKey> ReadSecretKeyFile(const fs::path& file) {
  const auto line = FirstKeyLine(file);
  UpdateSecretKey key{};
  if (!line || !FromHex(*line, key.data(), key.size())) return std::nullopt;
  return key;
}

bool WriteKeyFile(const fs::path& file, const std::uint8_t* key, std::size_t size) {
  // A secret key is readable by its owner only, from the moment the file exists.
  const mode_t mode = size == sizeof(UpdateSecretKey) ? 0600 : 0644;
  // The mode passed to open applies only to a newly made file and is reduced by the umask; the
  // fchmod after it sets the exact bits, also on a file that was there before.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return false;
  ::fchmod(fd, mode);
  const std::string text = ToHex(key, size) + "\n";
  const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
  // close stands first in the condition so that it runs even after a failed write, and an error it
  // reports counts as a failure too.
  return ::close(fd) == 0 && written;
}

}  // namespace setupcenter
