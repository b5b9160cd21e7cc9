// The stream, file and Variant forms of a TUniversalList.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "objectstore/StoreReading.h"
#include "objectstore/StoreStream.h"
#include "objectstore/StreamEnvelope.h"
#include "objectstore/UniList.h"

namespace {

// These bytes are part of the stored format: LoadFromStream decides by them whether a record
// follows or the section ends, so changing a value makes saved lists unreadable.
constexpr uint8_t kMarkList = 1;
constexpr uint8_t kMarkListEnd = 2;
constexpr uint8_t kMarkObject = 3;
// The smallest object record any version can hold, used to cap reservations
// by what the stream can still contain.
constexpr size_t kMinimumObjectRecord = 40;
// Bytes a save may leave after the list section (what its size estimate
// reserved beyond the written bytes, cut to this).
constexpr size_t kMaxTailBytes = 5;

// Restores a list's busy state when an operation ends, whatever the outcome.
class BusyGuard {
 public:
  // BusyState is mutable, which lets a save mark a const list as busy.
  BusyGuard(const TUniversalList& list, uint8_t state) : list_(list) { list_.BusyState = state; }
  ~BusyGuard() { list_.BusyState = kListIdle; }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  const TUniversalList& list_;
};

std::string ErrnoText() { return std::strerror(errno); }

// Writes the bytes beside the target and renames them over it once they are
// complete, so a failed save leaves the old file as it was.
void WriteFileAtomically(const std::string& fileName, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path target(fileName);
  // The temporary file must lie in the target's own folder, since rename cannot move a file
  // between file systems. A bare file name has no parent path and uses the current folder.
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  // mkstemp replaces the X characters in place, so it needs a writable buffer ending in a zero
  // byte.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw std::runtime_error(ErrnoText());
  const std::string tempName(name.data());
  // The caller builds the text before the call, so close and unlink cannot change the errno it was
  // made from.
  auto fail = [&](const std::string& text) {
    ::close(fd);
    ::unlink(tempName.c_str());
    throw std::runtime_error(text);
  };
  size_t written = 0;
  // A single write may take fewer bytes than asked, so the loop goes on from what was written. An
  // interrupted call is simply repeated.
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(ErrnoText());
    }
    written += static_cast<size_t>(n);
  }
  struct stat old {};
  // mkstemp creates the file readable and writable for its owner alone. The old file's permission
  // bits are carried over, or 0644 is used for a new file; 07777 masks out the file type.
  const mode_t mode = ::stat(fileName.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) fail(ErrnoText());
  // fail is not used from here on, because it would close the descriptor a second time.
  if (::close(fd) != 0) {
    ::unlink(tempName.c_str());
    throw std::runtime_error(ErrnoText());
  }
  if (::rename(tempName.c_str(), fileName.c_str()) != 0) {
    // Saved first, since unlink may overwrite errno.
    const std::string text = ErrnoText();
    ::unlink(tempName.c_str());
    throw std::runtime_error(text);
  }
}

// Takes the size from the end position, then reads in one go. An empty file gives an empty vector;
// failures are thrown for the caller to report.
std::vector<uint8_t> ReadWholeFile(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw std::runtime_error(ErrnoText());
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) throw std::runtime_error(ErrnoText());
  in.seekg(0, std::ios::beg);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) throw std::runtime_error(ErrnoText());
  return bytes;
}

}  // namespace

// Twelve bytes: 1 lead byte, 4 magic, 1 password flag, 4 verifier, 2 version. Without a password
// the flag and verifier are zero but still written, so the version stays at offset 10.
void TUniversalList::WriteHeader(TMemoryStream& stream, const std::string& password, int version) const {
  stream.WriteU8(1);
  stream.WriteU32(kListMagic);
  stream.WriteU8(password.empty() ? 0 : 1);
  stream.WriteI32(password.empty() ? 0 : PasswordVerifier(password));
  stream.WriteU16(static_cast<uint16_t>(version));
}

// On success it has read exactly ten bytes and leaves the stream at the version, where
// ReadVersionAndList goes on.
int32_t TUniversalList::CheckHeader(TMemoryStream& stream, const std::string& password) const {
  stream.Seek(0);
  if (stream.Size() < 10) {
    ReportStoreError<EKellsetReadError>(ShowStoreErrors, storemsg::BadMagic);
    return kLoadNotAList;
  }
  // The lead byte is passed over, not compared.
  stream.ReadU8();
  if (stream.ReadU32() != kListMagic) {
    ReportStoreError<EKellsetReadError>(ShowStoreErrors, storemsg::BadMagic);
    return kLoadNotAList;
  }
  const bool flag = stream.ReadU8() != 0;
  // The first test catches both mismatches: a flag with no password given, and a password given
  // for a list without a flag. The verifier is then not read, which is harmless since the function
  // returns.
  if (flag == password.empty() || stream.ReadI32() != (password.empty() ? 0 : PasswordVerifier(password))) {
    ReportStoreError<EKellsetReadError>(ShowStoreErrors, storemsg::WrongPassword);
    return kLoadWrongPassword;
  }
  return kLoadOk;
}

void TUniversalList::WriteSection(TMemoryStream& stream, int version) const {
  // Twenty bytes: 1 marker, 8 DateStamp, 2 InfoWord, 1 Mark, 4 Tag, 4 count. With the end byte
  // this makes the 21 in GetStreamSize. A change here must be repeated there and in the reading
  // order of LoadFromStream.
  uint8_t* at = stream.Claim(20);
  at = PutValue(at, kMarkList);
  at = PutValue(at, DateStamp);
  at = PutValue(at, InfoWord);
  at = PutValue(at, Mark);
  at = PutValue(at, Tag);
  PutValue(at, Count());
  for (const auto& item : items_) item->SaveToStream(stream, version);
  stream.WriteU8(kMarkListEnd);
}

// Wraps WriteSection with the busy mark. SerializeForSave calls WriteSection directly, because its
// callers hold a guard already and an inner one would set the list idle too early.
void TUniversalList::SaveToStream(TMemoryStream& stream, int version) const {
  BusyGuard busy(*this, kListWriting);
  WriteSection(stream, version);
}

void TUniversalList::LoadFromStream(TMemoryStream& stream, int version) {
  BusyGuard busy(*this, kListReading);
  try {
    TReadNestingGuard nesting;
    DateStamp = stream.ReadF64();
    InfoWord = stream.ReadU16();
    Mark = stream.ReadU8();
    Tag = stream.ReadI32();
    const int32_t count = stream.ReadI32();
    if (count > 0) {
      // The stored count may be damaged, so it is capped by what the stream can hold. With 4000
      // bytes left and a count of 1000000, room is made for 4000 / 40 + 1 = 101 items.
      Reserve(static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(count),
                                                    stream.Remaining() / kMinimumObjectRecord + 1)));
    }
    // The records run to the end byte; their number must be the stored count,
    // the only check a damaged file meets here.
    for (int32_t records = 0;; ++records) {
      const uint8_t marker = stream.ReadU8();
      if (marker == kMarkListEnd) {
        if (records != count) throw EKellsetReadError(storemsg::ListSectionFailed);
        break;
      }
      if (marker != kMarkObject) {
        // An unknown marker byte is skipped and does not count as a record; the decrement cancels
        // the loop's increment.
        --records;
        continue;
      }
      // The object joins the list before it is read, so the Clear in the handlers also removes a
      // half-read one.
      TUniversalObject* object = AddNew(-88, 88, -88, std::string());
      if (!object) throw EKellsetReadError(storemsg::ListSectionFailed);
      object->LoadFromStream(stream, version);
    }
  } catch (const EKellsetReported&) {
    // This failure was reported already, so it is passed on without a second report. Clearing in
    // each handler keeps a partly read list from remaining.
    Clear();
    throw;
  } catch (const EKellsetError& e) {
    Clear();
    ReportReadFailure(e.what());
  } catch (const std::exception&) {
    Clear();
    ReportReadFailure(storemsg::ListSectionFailed);
  }
}

int32_t TUniversalList::ReadVersionAndList(TMemoryStream& stream, int32_t& version) {
  try {
    // The cast makes a stored 65535 count as -1, which is then refused as too old rather than too
    // new. Versions 2 to 17 pass.
    version = static_cast<int16_t>(stream.ReadU16());
    if (version <= 1) {
      ReportStoreError<EKellsetReadError>(
          ShowStoreErrors, StoreFormat(storemsg::VersionTooOld, {std::to_string(version), std::to_string(17)}));
      return kLoadVersionTooOld;
    }
    if (version >= 18) {
      ReportStoreError<EKellsetVersionError>(
          ShowStoreErrors, StoreFormat(storemsg::VersionUnknown, {std::to_string(version), std::to_string(17)}));
      return kLoadVersionTooNew;
    }
    if (stream.ReadU8() != kMarkList) {
      ReportStoreError<EKellsetReadError>(ShowStoreErrors, storemsg::NoListSection);
      return kLoadNoListSection;
    }
    LoadFromStream(stream, version);
    // A saved list leaves at most five bytes after its section; more means the
    // section ended early.
    if (stream.Remaining() > kMaxTailBytes) ReportReadFailure(storemsg::ListSectionFailed);
    return kLoadOk;
  } catch (const EKellsetReported&) {
    Clear();
    ShowStoreMessage(storemsg::DataLoadFailed, platform::DialogType::Error, platform::ButtonOK);
    return kLoadReadFailed;
  } catch (const std::exception& e) {
    Clear();
    // With messages switched off, the caller gets the exception instead of a result code.
    if (!ShowStoreErrors) throw;
    ShowStoreMessage(JoinLines(e.what(), storemsg::DataLoadFailed), platform::DialogType::Error, platform::ButtonOK);
    return kLoadReadFailed;
  }
}

// Summed in 64 bits and cut to INT32_MAX, so that a very large list cannot turn the size negative.
int32_t TUniversalList::GetStreamSize() const {
  int64_t size = 21;
  for (const auto& item : items_) size += item->GetStreamSize();
  return static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX));
}

std::vector<uint8_t> TUniversalList::SerializeForSave(const std::string& password, int32_t version) {
  const size_t presize = static_cast<size_t>(std::max(GetStreamSize(), 0)) + 10;
  TMemoryStream stream;
  // The estimate only pre-sizes; never let it alone decide a large allocation.
  // The records overwrite the zeros, which is cheaper than appending them.
  stream.SetSize(std::min<size_t>(presize, size_t{64} << 20));
  stream.Seek(0);
  WriteHeader(stream, password, version);
  WriteSection(stream, version);
  // What the estimate leaves over the written bytes is kept as a short tail
  // of zeros, at most five.
  const size_t written = stream.Position();
  // With presize 100, 97 written bytes give a size of 100, 80 give 85 and 102 stay 102. The limit
  // of five matters, because ReadVersionAndList rejects a longer tail.
  stream.SetSize(written < presize ? std::min(presize, written + kMaxTailBytes) : written);
  return stream.TakeBytes();
}

// The checks come before the guard, which itself sets the state that the first check refuses. Then
// the bytes are built and packed in memory, and the disk file is touched last.
bool TUniversalList::SaveToFile(const std::string& fileName, bool compress, const std::string& password,
                                bool rememberName, int32_t version) {
  if (BusyState == kListWriting) {
    ReportStoreError<EKellsetWriteError>(ShowStoreErrors, storemsg::ListBusy);
    return false;
  }
  if (fileName.empty()) {
    ReportStoreError<EKellsetWriteError>(ShowStoreErrors, storemsg::EmptyFileName);
    return false;
  }
  if (!CheckSaveVersion(version)) return false;
  if (IsFileReadOnly(fileName)) {
    ReportStoreError<EKellsetWriteError>(ShowStoreErrors, StoreFormat(storemsg::FileReadOnly, {fileName}));
    return false;
  }
  {
    // A failure to create the folder is ignored here; it shows up when the temporary file cannot
    // be created and is reported then.
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  }
  BusyGuard busy(*this, kListWriting);
  try {
    if (rememberName) FileName = fileName;
    TMemoryStream stream(SerializeForSave(password, version));
    PackStream(stream, compress, password);
    // Runs inside the try block, so an exception from the callback ends the save before the target
    // file is touched.
    if (OnAfterPack) OnAfterPack(this);
    WriteFileAtomically(fileName, stream.Bytes());
    return true;
  } catch (const std::exception& e) {
    ReportStoreError<EKellsetWriteError>(ShowStoreErrors,
                                         JoinLines(StoreFormat(storemsg::SaveFailed, {fileName}), e.what()));
    return false;
  }
}

// Unpacks, checks the header, then reads version and list; the order matters, as each step starts
// where the one before left the stream. A failed step leaves the list empty and its code in
// result. version is set only once the last step is reached.
void TUniversalList::LoadFromBytes(const std::vector<uint8_t>& source, TMemoryStream& stream,
                                   const std::string& password, int32_t& result, int32_t& version) {
  if (!UnpackBytes(source, stream, password)) {
    Clear();
    ReportStoreError<EKellsetReadError>(ShowStoreErrors, storemsg::WrongPassword);
    result = kLoadWrongPassword;
    return;
  }
  result = CheckHeader(stream, password);
  if (result != kLoadOk) {
    Clear();
    return;
  }
  result = ReadVersionAndList(stream, version);
}

bool TUniversalList::LoadFromFileVersion(const std::string& fileName, const std::string& password,
                                         bool rememberName, int32_t& version) {
  std::error_code ec;
  // With the error code argument a path that cannot be examined answers false instead of throwing,
  // and is reported as not found.
  if (fileName.empty() || !std::filesystem::is_regular_file(fileName, ec)) {
    ReportStoreError<EKellsetReadError>(ShowStoreErrors, StoreFormat(storemsg::FileNotFound, {fileName}));
    return false;
  }
  if (BusyState == kListWriting || BusyState == kListReading) {
    ReportStoreError<EKellsetReadError>(ShowStoreErrors, storemsg::ListBusy);
    return false;
  }
  if (rememberName) FileName = fileName;
  BusyGuard busy(*this, kListReading);
  // The old contents go before the file is read, so a failed load leaves an empty list, not the
  // former one.
  Clear();
  try {
    int32_t result = kLoadReadFailed;
    TMemoryStream stream(ReadWholeFile(fileName));
    // The stream serves as both source and target, which avoids a second copy of the file's bytes.
    LoadFromBytes(stream.Bytes(), stream, password, result, version);
    return result == kLoadOk;
  } catch (const std::exception& e) {
    Clear();
    ReportStoreError<EKellsetReadError>(ShowStoreErrors,
                                        JoinLines(StoreFormat(storemsg::FileLoadFailed, {fileName}), e.what()));
    return false;
  }
}

bool TUniversalList::LoadFromFile(const std::string& fileName, const std::string& password, bool rememberName) {
  int32_t version = 0;
  return LoadFromFileVersion(fileName, password, rememberName, version);
}

// target is assigned last, so a refused save leaves it as it was. Unlike SaveToFile there is no
// handler here: an exception while building the bytes reaches the caller, and the guard still
// resets the state.
bool TUniversalList::WriteToVariant(platform::Variant& target, bool compress, const std::string& password,
                                    int32_t version) {
  if (BusyState == kListWriting) {
    ReportStoreError<EKellsetWriteError>(ShowStoreErrors, storemsg::ListBusy);
    return false;
  }
  if (!CheckSaveVersion(version)) return false;
  BusyGuard busy(*this, kListWriting);
  TMemoryStream stream(SerializeForSave(password, version));
  PackStream(stream, compress, password);
  target = platform::Variant(stream.TakeBytes());
  return true;
}

platform::Variant TUniversalList::SaveToVariant(bool compress, const std::string& password, int32_t version) {
  platform::Variant result;
  if (!WriteToVariant(result, compress, password, version)) return platform::Variant();
  return result;
}

int32_t TUniversalList::LoadFromVariant(const platform::Variant& source, const std::string& password) {
  BusyGuard busy(*this, kListReading);
  // Runs before the type check, so a source that holds no bytes empties the list too.
  Clear();
  if (!source.IsBytes()) {
    ReportStoreError<EKellsetReadError>(ShowStoreErrors, storemsg::BadMagic);
    return kLoadNotAList;
  }
  int32_t result = kLoadReadFailed;
  int32_t version = 0;
  try {
    TMemoryStream stream;
    LoadFromBytes(source.Bytes(), stream, password, result, version);
  } catch (const EKellsetError& e) {
    Clear();
    // As in ReadVersionAndList, the caller receives the exception when messages are off.
    // Exceptions other than EKellsetError pass through in both cases.
    if (!ShowStoreErrors) throw;
    ShowStoreMessage(JoinLines(e.what(), storemsg::DataLoadFailed), platform::DialogType::Error, platform::ButtonOK);
    return kLoadReadFailed;
  }
  return result;
}
