#pragma once
// Trust in what the update server sends: a detached Ed25519 signature next to
// each catalogue and licence container ("<name>.zml.sig", "<name>.zlf.sig",
// 64 bytes over the exact container file), and the SHA-256 of every program
// file's container, which the signed catalogue lists.
//
// The trusted public key is compiled in (TrustedUpdateKey); tests and tools
// pass their own keys.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace setupcenter {

using UpdatePublicKey = std::array<std::uint8_t, 32>;
using UpdateSecretKey = std::array<std::uint8_t, 64>;
using UpdateSignatureBytes = std::array<std::uint8_t, 64>;

inline constexpr const char* kSignatureSuffix = ".sig";
// Signed containers are read whole; none is near this size.
inline constexpr std::uintmax_t kMaxSignedContainerSize = 64u << 20;

// The key that this build trusts (a key file named at configure time, or the
// key pair the build generated for tests and the demo update tree).
UpdatePublicKey TrustedUpdateKey();

void GenerateUpdateKeyPair(UpdatePublicKey& publicKey, UpdateSecretKey& secretKey);
UpdateSignatureBytes SignBytes(const std::vector<std::uint8_t>& bytes, const UpdateSecretKey& secretKey);
bool VerifyBytes(const std::vector<std::uint8_t>& bytes, const UpdateSignatureBytes& signature,
                 const UpdatePublicKey& publicKey);

enum class SignedFileResult { Valid, FileMissing, FileTooLarge, SignatureMissing, SignatureMalformed, Invalid };
// The text of a result for the trace log.
const char* SignedFileResultText(SignedFileResult result);

// Reads the container and its signature ("<file>.sig") and verifies it. On
// Valid, `bytes` holds exactly the bytes that were verified, so the caller
// unpacks those and never reads the file a second time.
SignedFileResult ReadSignedFile(const std::filesystem::path& file, const UpdatePublicKey& publicKey,
                                std::vector<std::uint8_t>& bytes);

// Writes "<file>.sig" for the file (through a staging file). False on failure.
bool WriteSignatureFile(const std::filesystem::path& file, const UpdateSecretKey& secretKey);

// Lower-case hex of the SHA-256 of a file, streamed; none when unreadable.
std::optional<std::string> Sha256OfFile(const std::filesystem::path& file);
std::string Sha256OfBytes(const std::vector<std::uint8_t>& bytes);

std::string ToHex(const std::uint8_t* bytes, std::size_t size);
// Hex digits of either case, exactly `size` bytes; false otherwise.
bool FromHex(const std::string& text, std::uint8_t* bytes, std::size_t size);

// Key files: the hex of the key on the first line that is not a comment ("#").
std::optional<UpdatePublicKey> ReadPublicKeyFile(const std::filesystem::path& file);
std::optional<UpdateSecretKey> ReadSecretKeyFile(const std::filesystem::path& file);
bool WriteKeyFile(const std::filesystem::path& file, const std::uint8_t* key, std::size_t size);

}  // namespace setupcenter
