/*
 * Packs one file into a container, a fixed-size header followed by a zlib stream, and unpacks it
 * again. Compress and Extract open the files and choose the target, while DeflateToContainer,
 * CheckContainer and InflateContainer work on seekable streams. Extract checks the packed bytes
 * against the header before it inflates them, then compares the size and checksum of the result.
 * Both directions write to a StagingFile that is renamed over the target as the last step, so a
 * failure before that leaves an earlier target untouched.
 */
#include "setupcenter/core/ZlibHandler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "setupcenter/core/stFileUtils2009.h"

namespace fs = std::filesystem;

namespace setupcenter {

namespace {

int ZlibLevel(TCompressionLevel level) {
  switch (level) {
    case TCompressionLevel::None: return 0;
    case TCompressionLevel::Fastest: return 1;
    case TCompressionLevel::Maximum: return 9;
    case TCompressionLevel::Default: break;
  }
  return Z_DEFAULT_COMPRESSION;
}

// Takes `start` off both ends so that a header does not count as progress: position 300, start
// 100, size 500 gives 200 * 100 / 400 = 50. An empty span counts as finished, which also avoids
// dividing by zero.
int Percent(std::streamoff position, std::streamoff start, std::streamoff size) {
  const double span = double(size - start);
  if (span < 1) return 100;
  const double p = std::nearbyint(double(position - start) * 100.0 / span);
  return int(std::clamp(p, 0.0, 100.0));
}

std::streamoff StreamSize(std::istream& in) {
  // A stream that has hit its end refuses to tell its position until its state is cleared. The
  // read position is put back afterwards; a failure shows as a negative size, which the callers
  // test.
  in.clear();
  const auto here = in.tellg();
  in.seekg(0, std::ios::end);
  const auto size = in.tellg();
  in.seekg(here);
  return size;
}

// A new file next to `target` that no one else has open, removed again unless
// committed by renaming it over the target.
class StagingFile {
 public:
  explicit StagingFile(const fs::path& target) {
    // Staging in the target's own folder keeps the later rename within one directory. For
    // "app.dll" the name is ".app.dll.part-" plus six characters that mkstemp fills in.
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".part-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    // path_ stays empty here, so IsOpen gives false and the destructor has nothing to remove.
    if (fd < 0) return;
    close(fd);
    path_ = name.data();
    stream_.open(path_, std::ios::binary | std::ios::trunc | std::ios::out);
  }
  ~StagingFile() {
    if (!path_.empty()) {
      stream_.close();
      std::error_code ec;
      fs::remove(path_, ec);
    }
  }
  bool IsOpen() const { return stream_.is_open(); }
  std::ofstream& Stream() { return stream_; }
  const fs::path& Path() const { return path_; }
  // Closes and renames over `target`; true when the file is in place.
  bool CommitTo(const fs::path& target) {
    // Buffered bytes reach the disk only now, so a full disk may show up here first; the state
    // must be read after the flush and before the rename.
    stream_.flush();
    const bool written = !stream_.fail();
    stream_.close();
    if (!written) return false;
    if (std::rename(path_.c_str(), target.c_str()) != 0) return false;
    // An empty path_ tells the destructor that the file has been handed over. After a failed
    // rename it is still set, and the staging file is removed.
    path_.clear();
    return true;
  }

 private:
  fs::path path_;
  std::ofstream stream_;
};

}  // namespace

// Cuts at either kind of slash, whatever the platform: "a\b/c.dll" gives "c.dll". A name ending in
// a slash gives an empty string, which Extract answers with kContainerTargetFailed.
std::string SafeBaseName(const std::string& name) {
  const auto cut = name.find_last_of("/\\");
  std::string base = cut == std::string::npos ? name : name.substr(cut + 1);
  if (base == "." || base == ".." || base.find('\0') != std::string::npos) return {};
  return base;
}

// Runs from the cheap tests to the costly one: header, magic, version, length, then the checksum
// over the whole packed part. `info` is already filled when one of the later tests fails.
ContainerResult CheckContainer(std::istream& in, TZlibFileInfo& info) {
  in.clear();
  in.seekg(0);
  std::array<std::uint8_t, kContainerHeaderSize> raw{};
  in.read(reinterpret_cast<char*>(raw.data()), raw.size());
  if (static_cast<std::size_t>(in.gcount()) != raw.size()) return kContainerDamaged;
  info = DecodeContainerHeader(raw);
  if (!MagicMatches(info.Magic)) return kContainerBadMagic;
  if (info.Version != kContainerVersion) return kContainerBadVersion;
  const std::streamoff size = StreamSize(in);
  if (size < 0) return kContainerChecksumFailed;
  // The length must match exactly, so bytes appended after the packed part are refused just like a
  // cut-off file.
  if (size - std::streamoff(kContainerHeaderSize) != std::streamoff(info.PSize)) return kContainerDamaged;
  in.clear();
  // PCRC is stored in the header and cannot cover itself, so the checksum starts at the first
  // packed byte.
  in.seekg(kContainerHeaderSize);
  TCalcStreamCRC crc;
  crc.SetStream(&in);
  crc.Reset();
  if (!crc.CalcFromPosition()) return kContainerChecksumFailed;
  if (crc.CRC != info.PCRC) return kContainerDamaged;
  return kContainerDone;
}

// Expects `info` to come from the header of the same stream. On failure `out` may already hold
// part of the content, so the caller has to discard it, as Extract does through its staging file.
ContainerResult InflateContainer(std::istream& in, const TZlibFileInfo& info, std::ostream& out,
                                 std::size_t bufferSize, const ContainerProgress& progress) {
  if (bufferSize == 0) bufferSize = 65536;
  const std::streamoff size = StreamSize(in);
  in.clear();
  in.seekg(kContainerHeaderSize);
  if (in.fail() || size < 0) return kContainerDecompressFailed;

  z_stream z{};
  if (inflateInit(&z) != Z_OK) return kContainerDecompressFailed;
  std::vector<std::uint8_t> input(bufferSize), output(bufferSize);
  const std::uint64_t limit = info.Size < 0 ? 0 : std::uint64_t(info.Size);
  std::uint64_t written = 0;
  std::uint32_t crc = kCrcStart;
  ContainerResult result = kContainerDone;
  int status = Z_OK;
  if (progress) progress(0);
  while (status != Z_STREAM_END) {
    // Input is read only once inflate has used up the last block; one block may need several
    // rounds to unpack because the output buffer is limited.
    if (z.avail_in == 0) {
      in.read(reinterpret_cast<char*>(input.data()), std::streamsize(input.size()));
      const auto got = in.gcount();
      if (got <= 0) {
        result = kContainerDecompressFailed;  // the stream ends before its end mark
        break;
      }
      z.next_in = input.data();
      z.avail_in = static_cast<uInt>(got);
      if (progress) {
        // A short last read leaves the stream in a failed state, in which tellg would give -1.
        in.clear();
        const auto at = in.tellg();
        progress(at < 0 ? 0 : Percent(at, kContainerHeaderSize, size));
      }
    }
    z.next_out = output.data();
    z.avail_out = static_cast<uInt>(output.size());
    status = inflate(&z, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) {
      result = kContainerDecompressFailed;
      break;
    }
    const std::size_t produced = output.size() - z.avail_out;
    // Tested before writing, so `out` never grows past the promised size. With a limit of 100000
    // and full buffers of 65536, the first passes and the second, making 131072, stops the loop.
    if (written + produced > limit) {
      result = kContainerContentWrong;  // more than the header promises: stop writing
      break;
    }
    out.write(reinterpret_cast<const char*>(output.data()), std::streamsize(produced));
    if (out.fail()) {
      result = kContainerDecompressFailed;
      break;
    }
    crc = UpdateStreamCrc(crc, std::span(output.data(), produced));
    written += produced;
  }
  inflateEnd(&z);
  if (result != kContainerDone) return result;
  if (progress) progress(100);
  // Catches content that ended too early, as the loop only notices too much of it.
  if (written != limit || crc != info.CRC) return kContainerContentWrong;
  return kContainerDone;
}

// Reads the source twice, once for its checksum and once to pack it, and writes the header twice,
// because PSize and PCRC are known only at the end. `out` must therefore be seekable with the
// container starting at position 0. The descriptive fields of `info`, such as Name and Time, have
// to be set before the call.
ContainerResult DeflateToContainer(std::istream& in, std::ostream& out, TZlibFileInfo& info, TCompressionLevel level,
                                   std::size_t bufferSize, const ContainerProgress& progress) {
  if (bufferSize == 0) bufferSize = 65536;
  const std::streamoff inputSize = StreamSize(in);
  if (inputSize < 0) return kContainerSourceFailed;
  info.Magic = kContainerMagic;
  info.Version = kContainerVersion;
  info.Size = std::int32_t(std::uint32_t(inputSize));
  in.clear();
  in.seekg(0);
  TCalcStreamCRC crc;
  crc.SetStream(&in);
  crc.Reset();
  if (!crc.CalcFromStart()) return kContainerChecksumFailed;
  info.CRC = crc.CRC;
  info.PSize = 0;
  info.PCRC = 0;
  const auto placeholder = EncodeContainerHeader(info);
  out.write(reinterpret_cast<const char*>(placeholder.data()), placeholder.size());
  if (out.fail()) return kContainerTargetFailed;

  z_stream z{};
  if (deflateInit2(&z, ZlibLevel(level), Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return kContainerCompressFailed;
  std::vector<std::uint8_t> input(bufferSize), output(bufferSize);
  std::uint32_t pcrc = kCrcStart;
  std::uint64_t packed = 0;
  ContainerResult result = kContainerDone;
  if (progress) progress(0);
  in.clear();
  in.seekg(0);
  int flush = Z_NO_FLUSH;
  std::streamoff consumed = 0;
  do {
    in.read(reinterpret_cast<char*>(input.data()), std::streamsize(input.size()));
    const auto got = in.gcount();
    consumed += got;
    // A short read marks the end. With a buffer of 65536, a source of 150000 bytes arrives as
    // 65536, 65536 and 18928, the last with Z_FINISH; a source of 131072 finishes on a third,
    // empty read.
    flush = got < std::streamsize(input.size()) ? Z_FINISH : Z_NO_FLUSH;
    z.next_in = input.data();
    z.avail_in = static_cast<uInt>(got);
    do {
      z.next_out = output.data();
      z.avail_out = static_cast<uInt>(output.size());
      // Z_BUF_ERROR is no failure here: it comes up when the previous round filled the output
      // buffer exactly and nothing is left to deliver.
      if (deflate(&z, flush) == Z_STREAM_ERROR) {
        result = kContainerCompressFailed;
        // Leaves the inner loop only; the outer loop then ends because `result` has changed.
        break;
      }
      const std::size_t produced = output.size() - z.avail_out;
      out.write(reinterpret_cast<const char*>(output.data()), std::streamsize(produced));
      if (out.fail()) {
        result = kContainerCompressFailed;
        break;
      }
      pcrc = UpdateStreamCrc(pcrc, std::span(output.data(), produced));
      packed += produced;
    } while (z.avail_out == 0);
    if (progress) progress(Percent(consumed, 0, inputSize));
  } while (result == kContainerDone && flush != Z_FINISH);
  deflateEnd(&z);
  if (result != kContainerDone) return result;
  if (progress) progress(100);
  info.PSize = std::int32_t(std::uint32_t(packed));
  info.PCRC = pcrc;
  const auto header = EncodeContainerHeader(info);
  out.seekp(0);
  out.write(reinterpret_cast<const char*>(header.data()), header.size());
  out.flush();
  if (out.fail()) return kContainerTargetFailed;
  return kContainerDone;
}

void TZlibHandler::ResetHeader() { FileInfo = TZlibFileInfo{}; }

// True means only that enough bytes for a header were there; magic, version and checksums are left
// to CheckContainer. After a failure FileInfo holds its defaults.
bool TZlibHandler::ReadHeader() {
  ResetHeader();
  std::ifstream in(Input, std::ios::binary);
  if (!in) return false;
  std::array<std::uint8_t, kContainerHeaderSize> raw{};
  in.read(reinterpret_cast<char*>(raw.data()), raw.size());
  if (static_cast<std::size_t>(in.gcount()) != raw.size()) return false;
  FileInfo = DecodeContainerHeader(raw);
  return true;
}

ContainerResult TZlibHandler::Compress(std::size_t bufferSize) {
  ResetHeader();
  std::error_code ec;
  const fs::path source(Input);
  if (Input.empty() || !fs::is_regular_file(source, ec)) return kContainerSourceFailed;
  std::ifstream in(source, std::ios::binary);
  if (!in) return kContainerSourceFailed;
  FileVersion version;
  if (GetFileVersion(Input, version)) {
    FileInfo.MajorNumber = version.major;
    FileInfo.MinorNumber = version.minor;
    FileInfo.ReleaseNumber = version.release;
    FileInfo.BuildNumber = version.build;
  }
  const fs::path target(Output);
  if (Output.empty() || target.filename().empty()) return kContainerTargetFailed;
  StagingFile staging(target);
  if (!staging.IsOpen()) return kContainerTargetFailed;
  FileInfo.Name = source.filename().string();
  const FileStamp stamp = StampOf(Input);
  FileInfo.Time = stamp.dosTime;
  FileInfo.Attr = stamp.attr;
  FileInfo.ExcludeAttr = 0;
  const ContainerResult result =
      DeflateToContainer(in, staging.Stream(), FileInfo, CompressionLevel, bufferSize, OnCompressProgress);
  if (result != kContainerDone) return result;
  std::error_code permissions;
  // mkstemp creates files that only their owner may access. The published permissions are set
  // before the rename, so the container never appears under its final name without them.
  fs::permissions(staging.Path(), kPublishedFilePermissions, fs::perm_options::replace, permissions);
  if (permissions) return kContainerTargetFailed;
  if (!staging.CommitTo(target)) return kContainerTargetFailed;
  return kContainerDone;
}

ContainerResult TZlibHandler::Extract(std::string& target, std::size_t bufferSize) {
  target.clear();
  std::ifstream in(Input, std::ios::binary);
  std::error_code ec;
  if (Input.empty() || !in || fs::is_directory(Input, ec)) return kContainerSourceFailed;
  ResetHeader();
  const ContainerResult checked = CheckContainer(in, FileInfo);
  if (checked != kContainerDone) return checked;

  fs::path folder;
  std::string name;
  // For a header name "a/b.dll", an empty Output gives b.dll in the working directory, "out/"
  // gives "out/b.dll", and "out/c.dll" is taken as it stands, ignoring the header name.
  if (Output.empty()) {
    folder = fs::current_path(ec);
    name = SafeBaseName(FileInfo.Name);
  } else if (Output.back() == '/') {
    folder = fs::path(Output).parent_path();
    name = SafeBaseName(FileInfo.Name);
  } else {
    const fs::path out(Output);
    folder = out.parent_path();
    name = out.filename().string();
  }
  if (folder.empty()) folder = ".";
  // Creates one missing folder level at most; its parent must already exist.
  if (!fs::is_directory(folder, ec) && !fs::create_directory(folder, ec)) return kContainerTargetFailed;
  if (name.empty()) return kContainerTargetFailed;
  const fs::path file = folder / name;
  target = file.string();
  // symlink_status does not follow a link, so a link to a folder passes this test and the final
  // rename replaces the link itself.
  if (fs::is_directory(fs::symlink_status(file, ec))) return kContainerTargetFailed;

  StagingFile staging(file);
  if (!staging.IsOpen()) return kContainerTargetFailed;
  // Continues on the stream that CheckContainer has just read, without opening Input a second
  // time.
  const ContainerResult inflated = InflateContainer(in, FileInfo, staging.Stream(), bufferSize, OnDecompressProgress);
  if (inflated != kContainerDone) return inflated;
  // Pending bytes must be written before the stamp is applied, since a later write would move the
  // modification time again.
  staging.Stream().flush();
  ApplyStamp(staging.Path(), FileInfo.Time, FileInfo.Attr);
  if (!staging.CommitTo(file)) return kContainerTargetFailed;
  return kContainerDone;
}

}  // namespace setupcenter
