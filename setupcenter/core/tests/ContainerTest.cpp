// The container checksum and the single-file container: facts of the format,
// damaged and hostile containers, and where extraction writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "setupcenter/core/CalcStreamCRC.h"
#include "setupcenter/core/tests/SetupTestSupport.h"

namespace setupcenter {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Feeds the data to UpdateCRC one byte at a time and returns the running value as it stands, with
// no step after the last byte. The tests compare StreamCrc and the header checksums with this slow
// path. The loop variable is unsigned char so that bytes from 0x80 up are not sign-extended.
std::uint32_t ByteWiseCrc(const std::string& data) {
  TCalcStreamCRC crc;
  std::uint32_t value = kCrcStart;
  for (unsigned char c : data) value = crc.UpdateCRC(c, value);
  return value;
}

// The table is the right-shifting kind. For entry 128, seven shifts bring 0x80 down to 1 and the
// eighth yields the polynomial itself, 0x7DB88320. For entry 1 the polynomial enters at the first
// shift and again at the seventh, which ends in 0x3E273096.
TEST(StreamCrc, TableAndKnownValues) {
  const auto table = BuildCrcTable(kCrcPolynomial);
  EXPECT_EQ(table[1], 0x3E273096u);
  EXPECT_EQ(table[128], 0x7DB88320u);
  EXPECT_EQ(table[255], 0x15E2EF8Du);
  // No input leaves the start value untouched, so an empty file has the checksum 0x7FFFFFFF and
  // not zero.
  EXPECT_EQ(StreamCrc({}), 0x7FFFFFFFu);
  const std::string abc = "abc";
  EXPECT_EQ(StreamCrc(std::span(reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size())), 0x6DAE637Du);
  EXPECT_EQ(ByteWiseCrc(abc), 0x6DAE637Du);
}

// Lengths 0 to 300 give the eight-byte steps every possible remainder from 0 to 7; 300 itself is
// 37 steps and 4 single bytes. The fixed seed makes a failure repeatable, and the assertion stops
// at the first length that differs and prints it.
TEST(StreamCrc, EightByteStepsEqualSingleBytesAtEveryLength) {
  std::mt19937 random(7);
  std::string data(300, '\0');
  for (char& c : data) c = char(random());
  for (std::size_t n = 0; n <= data.size(); ++n) {
    const std::string part = data.substr(0, n);
    ASSERT_EQ(StreamCrc(std::span(reinterpret_cast<const std::uint8_t*>(part.data()), n)), ByteWiseCrc(part)) << n;
  }
}

TEST(StreamCrc, StreamRunsKeepThePosition) {
  std::istringstream stream("xxabc");
  TCalcStreamCRC crc;
  EXPECT_FALSE(crc.CalcFromStart());  // no stream attached
  crc.SetStream(&stream);
  stream.seekg(2);
  crc.Reset();
  // From position 2 only "abc" is read, hence the same value as in the known-value test.
  ASSERT_TRUE(crc.CalcFromPosition());
  EXPECT_EQ(crc.CRC, 0x6DAE637Du);
  EXPECT_EQ(stream.tellg(), 2);
  crc.Reset();
  // The stream still stands at 2, yet all five bytes are counted. The position the caller had is
  // put back afterwards, not set to the start or the end.
  ASSERT_TRUE(crc.CalcFromStart());
  EXPECT_EQ(crc.CRC, ByteWiseCrc("xxabc"));
  EXPECT_EQ(stream.tellg(), 2);
}

// Reads a 32-bit little-endian header field, starting from the highest byte at offset + 3. The
// cast to uint8_t keeps a byte such as 0xFF from spreading its sign over the whole value. The
// string must reach past offset + 3, as the index is not checked.
std::uint32_t Field(const std::string& bytes, std::size_t offset) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | std::uint8_t(bytes[offset + std::size_t(i)]);
  return v;
}

// Pins the byte offsets of the 352-byte header, which the damage cases below rely on. Strings
// carry a length byte in front: 11 at offset 0 for the magic, 8 at offset 17 for "plan.txt". Only
// the file name is stored, although Input was a full path.
TEST(Container, HeaderLayoutOfAWrittenFile) {
  TempFolder dir;
  const std::string content = "Roof plan data, roof plan data, roof plan data.";
  WriteBytes(dir.Path() / "plan.txt", content);
  TZlibHandler zip;
  zip.Input = (dir.Path() / "plan.txt").string();
  zip.Output = (dir.Path() / "plan.txt.z").string();
  ASSERT_EQ(zip.Compress(), kContainerDone);
  const std::string bytes = ReadBytes(zip.Output);
  EXPECT_EQ(std::uint8_t(bytes[0]), 11);
  EXPECT_EQ(bytes.substr(1, 11), "ZorZLIBFILE");
  EXPECT_EQ(Field(bytes, 13), 1u);
  EXPECT_EQ(std::uint8_t(bytes[17]), 8);
  EXPECT_EQ(bytes.substr(18, 8), "plan.txt");
  EXPECT_EQ(Field(bytes, 273), content.size());
  EXPECT_EQ(Field(bytes, 289), ByteWiseCrc(content));
  // Two size and checksum pairs are kept: 273 and 289 describe the content, 293 and 297 the packed
  // bytes after the header.
  EXPECT_EQ(Field(bytes, 293), bytes.size() - 352);
  EXPECT_EQ(Field(bytes, 297), ByteWiseCrc(bytes.substr(352)));
  EXPECT_EQ(bytes.substr(317, 35), std::string(35, '\0'));
  // One zlib stream with the default window follows the header.
  EXPECT_EQ(std::uint8_t(bytes[352]), 0x78);
  EXPECT_EQ(zip.FileInfo.PSize, std::int32_t(bytes.size() - 352));
}

// Counterpart of Field: stores the lowest byte first, so 5001 (0x1389) becomes 89 13 00 00. It
// changes these four bytes only and leaves every checksum as it was.
void PutField(std::string& bytes, std::size_t offset, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[offset + std::size_t(i)] = char(v >> (8 * i));
}

// A case that alters the packed part must call this to get as far as decompression; without it the
// checksum mismatch already ends in kContainerDamaged. The packed size at 293 is not adjusted
// here.
void Reseal(std::string& bytes) {  // a valid PCRC over whatever follows the header
  const std::string packed = bytes.substr(352);
  PutField(bytes, 297, ByteWiseCrc(packed));
}

// The damage function edits a complete, valid container in place, so each case starts from a file
// that would extract.
struct DamageCase {
  const char* what;
  std::function<void(std::string&)> damage;
  ContainerResult expected;
};

// Each case has its own folder with a fresh container and an older plan.txt already at the target.
// Only a successful extraction may change that older file. The header edits at 273 and 289 need no
// Reseal, because the packed checksum starts at byte 352.
TEST(Container, DamagedContainersGiveTheirCodeAndLeaveTheTargetAlone) {
  const std::string content(5000, 'r');
  const std::vector<DamageCase> cases = {
      {"intact", [](std::string&) {}, kContainerDone},
      {"shorter than 352 bytes", [](std::string& b) { b.resize(351); }, kContainerDamaged},
      {"version 2", [](std::string& b) { PutField(b, 13, 2); }, kContainerBadVersion},
      {"one byte appended", [](std::string& b) { b += 'x'; }, kContainerDamaged},
      {"magic in other case", [](std::string& b) { b.replace(1, 11, "zorzlibfile"); }, kContainerDone},
      {"other magic", [](std::string& b) { b.replace(1, 11, "ZorZIPFILE_"); }, kContainerBadMagic},
      {"flipped byte in the packed part", [](std::string& b) { b[360] ^= 1; }, kContainerDamaged},
      {"size larger than the content", [](std::string& b) { PutField(b, 273, 5001); }, kContainerContentWrong},
      {"size smaller than the content", [](std::string& b) { PutField(b, 273, 10); }, kContainerContentWrong},
      {"checksum of the content wrong", [](std::string& b) { PutField(b, 289, 1); }, kContainerContentWrong},
      {"packed part no zlib stream", [](std::string& b) { b[352] = 0x00; Reseal(b); }, kContainerDecompressFailed},
      {"packed part cut short",
       [](std::string& b) {
         // The zlib trailer is four bytes long, so cutting six also removes the end of the
         // compressed data. Size and checksum are then made to fit the shorter part, which leaves
         // the loss to be noticed by the decompression alone.
         b.resize(b.size() - 6);
         PutField(b, 293, std::uint32_t(b.size() - 352));
         Reseal(b);
       },
       kContainerDecompressFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    std::string bytes = ContainerOf(content, "plan.txt");
    c.damage(bytes);
    WriteBytes(dir.Path() / "in.z", bytes);
    WriteBytes(dir.Path() / "out" / "plan.txt", "installed before");
    TZlibHandler zip;
    zip.Input = (dir.Path() / "in.z").string();
    // The empty last component adds a closing separator, which marks Output as a folder; the file
    // name then comes from the header.
    zip.Output = (dir.Path() / "out" / "").string();
    std::string target;
    EXPECT_EQ(zip.ExtractFile(target), c.expected);
    const std::string after = ReadBytes(dir.Path() / "out" / "plan.txt");
    EXPECT_EQ(after, c.expected == kContainerDone ? content : "installed before");
    EXPECT_EQ(Snapshot(dir.Path() / "out").size(), 1u) << "no staging file stays behind";
  }
}

// Both slash and backslash separate components, and only the last one is kept: "../../escape.txt"
// becomes "escape.txt". The folder "out" does not exist beforehand, so extraction has to create
// it.
TEST(Container, HeaderNamesAreReducedToOneComponentInTheTargetFolder) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain.txt", "plain.txt"},
      {"../../escape.txt", "escape.txt"},
      {"/etc/passwd", "passwd"},
      {"..\\..\\windows.ini", "windows.ini"},
  };
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    TempFolder dir;
    WriteBytes(dir.Path() / "in.z", ContainerOf("x", name));
    TZlibHandler zip;
    zip.Input = (dir.Path() / "in.z").string();
    zip.Output = (dir.Path() / "out" / "").string();
    std::string target;
    ASSERT_EQ(zip.ExtractFile(target), kContainerDone);
    EXPECT_EQ(target, (dir.Path() / "out" / expected).string());
    const auto files = Snapshot(dir.Path());
    // The snapshot covers the whole temporary folder and counts folders too, so a file written
    // beside "out" would raise the number.
    EXPECT_EQ(files.size(), 3u);  // in.z, out, out/<expected>
    EXPECT_TRUE(files.count("out/" + expected));
  }
  // These names leave no usable last component: it is empty for "" and "dir/", and a folder
  // reference for "." and "..". They are refused instead of being replaced by some default name.
  for (const std::string name : {"", "..", ".", "dir/"}) {
    SCOPED_TRACE(name);
    TempFolder dir;
    WriteBytes(dir.Path() / "in.z", ContainerOf("x", name));
    TZlibHandler zip;
    zip.Input = (dir.Path() / "in.z").string();
    zip.Output = (dir.Path() / "").string();
    std::string target;
    EXPECT_EQ(zip.ExtractFile(target), kContainerTargetFailed);
  }
}

TEST(Container, OutputNamesFolderFileOrCurrentDirectory) {
  TempFolder dir;
  WriteBytes(dir.Path() / "in.z", ContainerOf("content", "header.txt"));
  TZlibHandler zip;
  zip.Input = (dir.Path() / "in.z").string();
  std::string target;

  // Without a closing separator Output is the file itself, and the name "header.txt" from the
  // container is not used.
  zip.Output = (dir.Path() / "named.txt").string();
  ASSERT_EQ(zip.ExtractFile(target), kContainerDone);
  EXPECT_EQ(ReadBytes(dir.Path() / "named.txt"), "content");

  const fs::path before = fs::current_path();
  fs::create_directory(dir.Path() / "cwd");
  fs::current_path(dir.Path() / "cwd");
  zip.Output.clear();
  const auto result = zip.ExtractFile(target);
  // The working directory belongs to the whole process, so it is restored before the assertion,
  // which would leave the test on failure.
  fs::current_path(before);
  ASSERT_EQ(result, kContainerDone);
  EXPECT_EQ(ReadBytes(dir.Path() / "cwd" / "header.txt"), "content");

  // One missing folder is created, as the "out" folder above shows, but a folder whose parent is
  // missing too is a target failure.
  zip.Output = (dir.Path() / "missing" / "parent" / "").string();
  EXPECT_EQ(zip.ExtractFile(target), kContainerTargetFailed);
}

TEST(Container, EmptyFileAndReadOnlyTargets) {
  TempFolder dir;
  WriteBytes(dir.Path() / "empty", "");
  TZlibHandler zip;
  zip.Input = (dir.Path() / "empty").string();
  zip.Output = (dir.Path() / "empty.z").string();
  ASSERT_EQ(zip.Compress(), kContainerDone);
  EXPECT_EQ(zip.FileInfo.Size, 0);
  EXPECT_EQ(zip.FileInfo.CRC, 0x7FFFFFFFu);

  // A read-only installed file is replaced, and the header's read-only bit is applied.
  WriteBytes(dir.Path() / "ro.txt", "old");
  fs::permissions(dir.Path() / "ro.txt", fs::perms::owner_read, fs::perm_options::replace);
  std::string bytes = ContainerOf("new", "ro.txt");
  // The attribute field at 281 lies outside the packed checksum, so the container stays valid
  // without Reseal.
  PutField(bytes, 281, kAttrReadOnly);
  WriteBytes(dir.Path() / "ro.z", bytes);
  zip.Input = (dir.Path() / "ro.z").string();
  zip.Output = (dir.Path() / "").string();
  std::string target;
  ASSERT_EQ(zip.ExtractFile(target), kContainerDone);
  EXPECT_EQ(ReadBytes(dir.Path() / "ro.txt"), "new");
  EXPECT_EQ(fs::status(dir.Path() / "ro.txt").permissions() & fs::perms::owner_write, fs::perms::none);

  zip.Input = (dir.Path() / "empty.z").string();
  zip.Output = (dir.Path() / "restored").string();
  ASSERT_EQ(zip.ExtractFile(target), kContainerDone);
  EXPECT_EQ(fs::file_size(dir.Path() / "restored"), 0u);

  // A missing input gives the same code in both directions, packing and extracting.
  zip.Input = (dir.Path() / "nothing-here").string();
  EXPECT_EQ(zip.Compress(), kContainerSourceFailed);
  EXPECT_EQ(zip.ExtractFile(target), kContainerSourceFailed);
}

// The link sits at the exact target name. After extraction that name must no longer be a link and
// the file it pointed to must keep its content.
TEST(Container, ExtractionReplacesALinkInsteadOfWritingThroughIt) {
  TempFolder dir;
  WriteBytes(dir.Path() / "outside.txt", "outside");
  fs::create_directory(dir.Path() / "install");
  fs::create_symlink(dir.Path() / "outside.txt", dir.Path() / "install" / "plan.txt");
  WriteBytes(dir.Path() / "in.z", ContainerOf("new", "plan.txt"));
  TZlibHandler zip;
  zip.Input = (dir.Path() / "in.z").string();
  zip.Output = (dir.Path() / "install" / "").string();
  std::string target;
  ASSERT_EQ(zip.ExtractFile(target), kContainerDone);
  EXPECT_EQ(ReadBytes(dir.Path() / "outside.txt"), "outside");
  EXPECT_FALSE(fs::is_symlink(dir.Path() / "install" / "plan.txt"));
}

// Cuts at every offset below 400, which takes in the whole header, and at every seventh one after
// that. The full length is left out because the complete container is valid.
TEST(Container, ReaderCutAtEveryOffsetEndsInACode) {
  const std::string bytes = ContainerOf(std::string(3000, 'q') + "tail", "cut.txt");
  for (std::size_t n = 0; n < bytes.size(); n += (n < 400 ? 1 : 7)) {
    std::istringstream in(bytes.substr(0, n));
    TZlibFileInfo info;
    const ContainerResult checked = CheckContainer(in, info);
    ASSERT_NE(checked, kContainerDone) << n;
  }
}

// DOS times count seconds in steps of two, so an odd second could not come back unchanged. This
// time ends in second 20, which is stored as 10.
TEST(ContainerHeader, DosTimeRoundTripsToTwoSeconds) {
  const std::time_t t = 1700000000;  // an even second
  EXPECT_EQ(FromDosDateTime(ToDosDateTime(t)), t);
}

}  // namespace
}  // namespace setupcenter
