#pragma once
// TZlibHandler writes and extracts single-file containers (ContainerHeader.h):
// the packed file's header followed by one zlib stream of its bytes.
//
// Extraction is safe against a hostile container: the header's name is
// reduced to its last component, nothing beyond the header's Size is written,
// and the bytes go to a staging file next to the target that replaces the
// target only after size and checksum matched; on any failure the target is
// as it was and the staging file is gone. A container is also only written
// through a staging file, so a failed Compress leaves no half-written file.
//
// Every operation returns a result code and never throws.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "setupcenter/core/CalcStreamCRC.h"
#include "setupcenter/core/ContainerHeader.h"

namespace setupcenter {

// Result codes of Compress and Extract.
enum ContainerResult : std::uint8_t {
  kContainerDone = 0,
  kContainerSourceFailed = 1,      // source or container cannot be opened
  kContainerTargetFailed = 2,      // target folder, name or file cannot be made
  kContainerCompressFailed = 3,
  kContainerDecompressFailed = 4,  // zlib error or write failure
  kContainerChecksumFailed = 5,    // a checksum cannot be computed
  kContainerDamaged = 6,           // short header, PSize or PCRC wrong
  kContainerContentWrong = 7,      // extracted size or checksum differs from the header
  kContainerBadMagic = 8,
  kContainerBadVersion = 9,
};

enum class TCompressionLevel { None, Fastest, Default, Maximum };

using ContainerProgress = std::function<void(int percent)>;

// Checks a container held in `in` (from offset 0): header length, magic,
// version, PSize against the length and PCRC against the compressed part.
// Fills `info` from the header when 352 bytes could be read.
ContainerResult CheckContainer(std::istream& in, TZlibFileInfo& info);

// Inflates the compressed part (from offset 352) into `out`: at most
// info.Size bytes are written; a longer or shorter result or a checksum other
// than info.CRC gives kContainerContentWrong.
ContainerResult InflateContainer(std::istream& in, const TZlibFileInfo& info, std::ostream& out,
                                 std::size_t bufferSize = 65536, const ContainerProgress& progress = {});

// Writes the container of everything in `in` to `out` (seekable, starting at
// its offset 0). `info` brings the name, time, attributes and version numbers;
// Size, CRC, PSize and PCRC are filled in.
ContainerResult DeflateToContainer(std::istream& in, std::ostream& out, TZlibFileInfo& info,
                                   TCompressionLevel level = TCompressionLevel::Default,
                                   std::size_t bufferSize = 65536, const ContainerProgress& progress = {});

class TZlibHandler {
 public:
  std::string Input;
  // The container to write, or the target of an extraction: a folder when it
  // ends with "/", else the full path of the file.
  std::string Output;
  TZlibFileInfo FileInfo;
  std::size_t BufferSize = 65536;
  TCompressionLevel CompressionLevel = TCompressionLevel::Default;
  ContainerProgress OnCompressProgress;
  ContainerProgress OnDecompressProgress;

  ContainerResult Compress(std::size_t bufferSize);
  ContainerResult Compress() { return Compress(BufferSize); }
  // `target` names the file written (empty until a target was chosen).
  ContainerResult Extract(std::string& target, std::size_t bufferSize);
  ContainerResult ExtractFile(std::string& target) {
    target.clear();
    return Extract(target, BufferSize);
  }
  // FileInfo from the first 352 bytes of Input; true when they could be read.
  bool ReadHeader();
  void ResetHeader();

  TCalcStreamCRC& Checksum() { return crc_; }

 private:
  TCalcStreamCRC crc_;
};

// The last component of a name that may hold "/" or "\" separators; empty
// for names that are no file name (".", "..", empty).
std::string SafeBaseName(const std::string& name);

}  // namespace setupcenter
