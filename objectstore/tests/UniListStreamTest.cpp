#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "StoreTestSupport.h"
#include "objectstore/PropertyObject.h"
#include "objectstore/PropertyShort.h"
#include "objectstore/ScalarProperties.h"
#include "objectstore/StoreStream.h"
#include "objectstore/UniList.h"
#include "platform/CodePage.h"

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kDate2000 = {0x00, 0x00, 0x00, 0x00, 0xC0, 0xD5, 0xE1, 0x40};

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Header(uint16_t version) {
  return {0x01, 0x45, 0xAD, 0xF4, 0x4E, 0x00, 0x00, 0x00, 0x00, 0x00,
          static_cast<uint8_t>(version), static_cast<uint8_t>(version >> 8)};
}

// A list section with no objects.
Bytes EmptySection() { return Concat({{0x01}, kDate2000, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x02}}); }

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/storetest.XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::filesystem::path Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

Bytes ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& name, const Bytes& bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A list of some depth and every common property shape.
void FillSample(TUniversalList& list, int objects = 6) {
  for (int i = 0; i < objects; ++i) {
    TUniversalObject* item = list.Add(nullptr, 20000 + i, "Schiene " + std::to_string(i) + " Größe");
    item->SetShortDouble(1234.5 + i, 5001);
    item->SetShortText("Aluminium ÄÖÜ €", 5002);
    item->SetShortBoolean(i % 2 == 0, 5003);
    item->SetShortLongInt(-i, 5004);
    item->AddPropertyText("Bezeichnung", "Text " + std::to_string(i), 10);
    TUniversalObject* child = item->ProvideChildren()->Add(nullptr, 11001, "StueckListItem");
    child->SetShortSmallInt(static_cast<int16_t>(i * 3), 1);
  }
  list.Tag = 77;
  list.InfoWord = 5;
}

Bytes Serialised(TUniversalList& list, bool compress, const std::string& password = "") {
  platform::Variant v = list.SaveToVariant(compress, password, 0);
  return v.Bytes();
}

// Store strings of the Unicode versions: an int32 count of UTF-16 code
// units, then the units little-endian. ASCII, texts at and past a short
// buffer's length, NUL inside a text, umlauts, the euro sign and a character
// outside the basic plane (a surrogate pair), each worked out by hand.
TEST(StoreStrings, UnicodeVersionsWriteUtf16UnitsAndReadThemBack) {
  struct Case {
    std::string text;
    std::u16string units;
  };
  const Case cases[] = {
      {"", u""},
      {"PR 40/40", u"PR 40/40"},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"Größe", u"Gr\u00F6\u00DFe"},
      {"12 €", u"12 \u20AC"},
      {"\xF0\x9F\x98\x80!", u"\xD83D\xDE00!"},
      {std::string(256, 'x'), std::u16string(256, u'x')},
      {std::string(257, 'x'), std::u16string(257, u'x')},
      {std::string(300, 'y') + "ä", std::u16string(300, u'y') + u"\u00E4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20) + " (" + std::to_string(c.text.size()) + " bytes)");
    TMemoryStream stream;
    WriteStoreString(stream, c.text, kStoreVersion);
    Bytes expected;
    const auto count = static_cast<uint32_t>(c.units.size());
    for (int shift = 0; shift < 32; shift += 8) expected.push_back(static_cast<uint8_t>(count >> shift));
    for (const char16_t unit : c.units) {
      expected.push_back(static_cast<uint8_t>(unit));
      expected.push_back(static_cast<uint8_t>(unit >> 8));
    }
    EXPECT_EQ(expected, stream.Bytes());

    stream.WriteU8(0x5A);  // what follows the text stays where it is
    stream.Seek(0);
    std::string back = "old";
    EXPECT_EQ(static_cast<int32_t>(count), ReadStoreString(stream, back, kStoreVersion));
    EXPECT_EQ(c.text, back);
    EXPECT_EQ(0x5A, stream.ReadU8());
  }
}

// Units whose low byte alone would be ASCII are not; a lone surrogate reads
// as the replacement character; a count beyond the stream fails.
TEST(StoreStrings, ReadingTakesWholeUnits) {
  auto read = [](const Bytes& bytes) {
    TMemoryStream stream(bytes);
    std::string text;
    ReadStoreString(stream, text, kStoreVersion);
    return text;
  };
  EXPECT_EQ("\xC5\x81" "A", read({2, 0, 0, 0, 0x41, 0x01, 0x41, 0x00}));  // U+0141, 'A'
  EXPECT_EQ("\xC2\x80", read({1, 0, 0, 0, 0x80, 0x00}));
  EXPECT_EQ("a\xEF\xBF\xBD", read({2, 0, 0, 0, 0x61, 0x00, 0x3D, 0xD8}));
  EXPECT_THROW(read({3, 0, 0, 0, 0x61, 0x00, 0x62, 0x00}), EStreamReadError);
}

// Texts are checked and converted several characters at a time: ASCII texts
// of every length up to a few words, and the same texts with one character
// outside ASCII at each position, must give the code units one by one.
TEST(StoreStrings, EveryLengthAndEveryPositionOfAWideCharacter) {
  for (size_t length = 0; length <= 34; ++length) {
    std::vector<std::string> texts = {std::string()};
    for (size_t i = 0; i < length; ++i) texts[0] += static_cast<char>('!' + (i * 7) % 90);
    for (size_t at = 0; at < length; ++at) {
      // A character whose code unit is below 0x100, one above, and a lone
      // byte that is no UTF-8 (it reads back as the replacement character).
      texts.push_back(texts[0].substr(0, at) + "\xC3\xA4" + texts[0].substr(at + 1));
      texts.push_back(texts[0].substr(0, at) + "\xC5\x81" + texts[0].substr(at + 1));
      texts.push_back(texts[0].substr(0, at) + "\xE4" + texts[0].substr(at + 1));
    }
    for (const std::string& text : texts) {
      SCOPED_TRACE(std::to_string(length) + ": " + text);
      const std::u16string units = platform::Utf8ToUtf16(text);
      Bytes expected;
      for (int shift = 0; shift < 32; shift += 8) expected.push_back(static_cast<uint8_t>(units.size() >> shift));
      for (const char16_t unit : units) {
        expected.push_back(static_cast<uint8_t>(unit));
        expected.push_back(static_cast<uint8_t>(unit >> 8));
      }
      TMemoryStream stream;
      WriteStoreString(stream, text, kStoreVersion);
      ASSERT_EQ(expected, stream.Bytes());
      stream.WriteU8(0x5A);
      stream.Seek(0);
      std::string back;
      ReadStoreString(stream, back, kStoreVersion);
      EXPECT_EQ(platform::Utf16ToUtf8(units), back);
      EXPECT_EQ(0x5A, stream.ReadU8());
    }
  }
}

// A saved list ends with as many zeros as the size estimate exceeded the
// written bytes, at most five. Names of growing length bring the written
// bytes from below the estimate to above it, through every tail length.
TEST(ListStreamFormat, TailOfZerosFollowsTheSizeEstimate) {
  std::set<size_t> tails;
  for (size_t nameLength = 0; nameLength <= 16; ++nameLength) {
    TUniversalList list;
    TUniversalObject* object = list.AddNew(-2, 0, 1, std::string(nameLength, 'n'));
    object->SetShortBoolean(true, 7);
    TMemoryStream section;
    list.SaveToStream(section, 17);
    const size_t written = 12 + section.Size();
    const size_t estimate = static_cast<size_t>(list.GetStreamSize()) + 10;
    const size_t tail = estimate > written ? std::min<size_t>(estimate - written, 5) : 0;
    const Bytes bytes = Serialised(list, false);
    ASSERT_EQ(bytes.size(), written + tail) << nameLength;
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 12), Header(17));
    EXPECT_EQ(Bytes(bytes.begin() + 12, bytes.begin() + 12 + section.Size()), section.Bytes());
    EXPECT_EQ(Bytes(bytes.begin() + written, bytes.end()), Bytes(tail, 0));
    tails.insert(tail);
  }
  EXPECT_EQ(tails, (std::set<size_t>{0, 1, 2, 3, 4, 5}));
}

TEST(ListStreamFormat, EmptyListIsHeaderAndSectionExactly) {
  TUniversalList list;
  EXPECT_EQ(Serialised(list, false), Concat({Header(17), EmptySection()}));
}

TEST(ListStreamFormat, ObjectRecordBytesAreExact) {
  TUniversalList list;
  TUniversalObject* object = list.AddNew(-2, 0, 60000, "A");
  object->Tag = 0x01020304;
  TMemoryStream stream;
  list.SaveToStream(stream, 17);
  const Bytes record = Concat({{0x03, 0x01, 0x00, 0x00, 0x00, 0x41, 0x00},        // marker, name "A"
                               {0xFE, 0xFF, 0xFF, 0xFF, 0x00},                    // Id, IdHigh
                               {0x60, 0xEA, 0x00, 0x00},                          // Key 60000
                               {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},              // SortIndex, Options, InfoWords
                               kDate2000,                                         // DateStamp
                               {0, 0, 0, 0, 0, 0},                                // StampWord, ObjectTypes
                               {0x04, 0x03, 0x02, 0x01, 0x08, 0x00, 0x00, 0x00},  // Tag, Flags (modified)
                               {0, 0, 0, 0, 0, 0, 0x04}});                        // ParentId(High), Mark, end
  const Bytes expected = Concat({{0x01}, kDate2000, {0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, record, {0x02}});
  EXPECT_EQ(stream.Bytes(), expected);

  TUniversalList back;
  stream.Seek(1);
  back.LoadFromStream(stream, 17);
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back.At(0)->Name, "A");
  EXPECT_EQ(back.At(0)->Tag, 0x01020304);
  EXPECT_EQ(back.At(0)->Key, 60000);
}

TEST(ListStreamFormat, OldVersionRecordWithByteFlagsAndAnsiName) {
  // Version 2: no SortIndex, no Options, one flag byte, ANSI strings.
  const Bytes record = Concat({{0x03, 0x02, 0x00, 0x00, 0x00, 0xC4, 0x42},  // "ÄB" in Windows-1252
                               {0x05, 0x00, 0x00, 0x00, 0x01},             // Id 5, IdHigh 1
                               {0x07, 0x00, 0x00, 0x00},                   // Key 7
                               {0x01, 0x00, 0x02, 0x00},                   // InfoWord1, InfoWord2
                               kDate2000,
                               {0x03, 0x00},              // StampWord
                               {0x00, 0x00, 0x00, 0x00},  // ObjectTypes
                               {0x00, 0x00, 0x00, 0x00},  // Tag
                               {0x28},                    // Flags as one byte
                               {0x09, 0x00, 0x00, 0x00, 0x00, 0x06, 0x04}});
  const Bytes stream = Concat({Header(2), {0x01}, kDate2000, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, record, {0x02}});
  TUniversalList list;
  EXPECT_EQ(list.LoadFromVariant(platform::Variant(stream), ""), kLoadOk);
  ASSERT_EQ(list.Count(), 1);
  const TUniversalObject* o = list.At(0);
  EXPECT_EQ(o->Name, "ÄB");
  EXPECT_EQ(o->Id, 5);
  EXPECT_EQ(o->IdHigh, 1);
  EXPECT_EQ(o->SortIndex, 0);
  EXPECT_EQ(o->Options, 0);
  EXPECT_EQ(o->InfoWord2, 2);
  EXPECT_EQ(o->StampWord, 3);
  EXPECT_EQ(o->Flags, 0x28);
  EXPECT_EQ(o->ParentId, 9);
  EXPECT_EQ(o->Mark, 6);
}

TEST(ListStreamFormat, RoundTripsByteForByteCompressedOrNot) {
  for (bool compress : {false, true}) {
    TUniversalList list;
    FillSample(list);
    const Bytes first = Serialised(list, compress);
    TUniversalList back;
    ASSERT_EQ(back.LoadFromVariant(platform::Variant(first), ""), kLoadOk);
    EXPECT_EQ(back.Tag, 77);
    EXPECT_EQ(back.InfoWord, 5);
    ASSERT_EQ(back.Count(), 6);
    double d = 0;
    back.At(3)->GetShortDouble(5001, d);
    EXPECT_EQ(d, 1237.5);
    std::string text;
    back.At(3)->GetShortText(5002, text);
    EXPECT_EQ(text, "Aluminium ÄÖÜ €");
    EXPECT_EQ(back.At(5)->Name, "Schiene 5 Größe");
    EXPECT_EQ(Serialised(back, compress), first) << "compress " << compress;
    if (compress) {
      EXPECT_EQ(Bytes(first.begin(), first.begin() + 4), (Bytes{'W', 'R', 'Z', 'L'}));
    }
  }
}

TEST(ListStreamFormat, Version16WritesAnsiAndReadsBack) {
  TUniversalList list;
  FillSample(list, 2);
  platform::Variant v;
  ASSERT_TRUE(list.WriteToVariant(v, false, "", 16));
  const Bytes& bytes = v.Bytes();
  EXPECT_EQ(bytes[10], 16);
  TUniversalList back;
  ASSERT_EQ(back.LoadFromVariant(v, ""), kLoadOk);
  std::string text;
  back.At(1)->GetShortText(5002, text);
  EXPECT_EQ(text, "Aluminium ÄÖÜ €");
  EXPECT_EQ(back.At(1)->Name, "Schiene 1 Größe");
}

TEST(ListStreamFormat, PasswordRoundTripAndWrongPassword) {
  SwitchGuard guard;
  CapturedMessages messages;
  TUniversalList list;
  FillSample(list, 2);
  for (bool compress : {false, true}) {
    const Bytes sealed = Serialised(list, compress, "Geheim");
    TUniversalList back;
    EXPECT_EQ(back.LoadFromVariant(platform::Variant(sealed), "Geheim"), kLoadOk);
    EXPECT_EQ(back.Count(), 2);
    EXPECT_EQ(back.LoadFromVariant(platform::Variant(sealed), "geheim"), kLoadWrongPassword);
    EXPECT_EQ(back.Count(), 0);
    EXPECT_EQ(back.LoadFromVariant(platform::Variant(sealed), ""), kLoadWrongPassword);
  }
  EXPECT_TRUE(messages.Contains("Das angegebene Paßwort ist falsch!"));

  // A header that asks for a password, read without one.
  Bytes flagged = Concat({Header(17), EmptySection()});
  flagged[5] = 1;
  TUniversalList back;
  back.AddNew(1, 0, 0, "");
  EXPECT_EQ(back.LoadFromVariant(platform::Variant(flagged), ""), kLoadWrongPassword);
  EXPECT_EQ(back.Count(), 0);
}

TEST(ListStreamFormat, HeaderVersionAndMarkerCodes) {
  SwitchGuard guard;
  CapturedMessages messages;
  struct Case {
    Bytes bytes;
    int32_t code;
    const char* text;
  };
  Bytes noMarker = Concat({Header(17), {0x07}});
  Bytes badMagic = Concat({Header(17), EmptySection()});
  badMagic[2] = 0;
  const Case cases[] = {
      {Concat({Header(18), EmptySection()}), kLoadVersionTooNew,
       "Die zu öffnende Kellset-Datei (Version: 18) hat ein nicht bekanntes Format (MaxVersion: 17).\r\n"
       "Die Datei wird nicht eingelesen."},
      {Concat({Header(0x8001), EmptySection()}), kLoadVersionTooOld, "hat ein älteres Format als benötigt wird"},
      {Concat({Header(1), EmptySection()}), kLoadVersionTooOld, "(Version: 1) hat ein älteres Format"},
      {noMarker, kLoadNoListSection, "Die zu öffnende Datei ist keine gültige Kellsete!"},
      {badMagic, kLoadNotAList, "Diese Datei ist keine gültige UniversalListe !"},
      {Bytes{}, kLoadNotAList, "keine gültige UniversalListe"},
  };
  for (const Case& c : cases) {
    messages.texts.clear();
    TUniversalList list;
    list.AddNew(1, 0, 0, "");
    EXPECT_EQ(list.LoadFromVariant(platform::Variant(c.bytes), ""), c.code) << c.text;
    EXPECT_EQ(list.Count(), 0) << c.text;
    EXPECT_TRUE(messages.Contains(c.text)) << c.text;
    EXPECT_EQ(list.BusyState, kListIdle);
  }

  ShowStoreErrors = false;
  TUniversalList list;
  EXPECT_THROW(list.LoadFromVariant(platform::Variant(Concat({Header(18), EmptySection()})), ""),
               EKellsetVersionError);
  EXPECT_EQ(list.BusyState, kListIdle);
}

TEST(ListStreamFormat, RetiredSectionsAreSkippedOrRefused) {
  SwitchGuard guard;
  CapturedMessages messages;
  TUniversalList list;
  list.AddNew(1, 0, 0, "a");
  list.AddNew(2, 0, 0, "b");
  TMemoryStream stream;
  list.SaveToStream(stream, 17);
  Bytes section = stream.Bytes();
  // The first record ends with byte 4 just before the second record's marker 3.
  size_t end = 0;
  for (size_t i = 1; i + 1 < section.size(); ++i) {
    if (section[i] == 0x04 && section[i + 1] == 0x03) end = i;
  }
  ASSERT_GT(end, 0u);

  Bytes skipped = section;
  // A legacy block with one entry (1 byte + three int32 in version 17) in place of the end byte.
  const Bytes block = {0x14, 0x01, 0, 0, 0, 0x09, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0x04};
  skipped.erase(skipped.begin() + static_cast<long>(end));
  skipped.insert(skipped.begin() + static_cast<long>(end), block.begin(), block.end());
  TUniversalList back;
  EXPECT_EQ(back.LoadFromVariant(platform::Variant(Concat({Header(17), skipped})), ""), kLoadOk);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.At(1)->Name, "b");

  Bytes refused = section;
  refused[end] = 0x0F;
  EXPECT_EQ(back.LoadFromVariant(platform::Variant(Concat({Header(17), refused})), ""), kLoadReadFailed);
  EXPECT_EQ(back.Count(), 0);
  EXPECT_TRUE(messages.Contains("ToDoListe wird nicht mehr unterstützt!"));
}

TEST(ListStreamFormat, EveryTruncationFailsCleanly) {
  SwitchGuard guard;
  CapturedMessages messages;
  for (bool compress : {false, true}) {
    TUniversalList list;
    FillSample(list, 3);
    const Bytes whole = Serialised(list, compress);
    // Uncompressed, everything after the list section's end byte is a tail readers ignore.
    size_t meaningful = whole.size();
    if (!compress) {
      TUniversalList sized;
      FillSample(sized, 3);
      TMemoryStream section;
      sized.SaveToStream(section, 17);
      meaningful = 12 + section.Size();
    }
    for (size_t cut = 0; cut < whole.size(); ++cut) {
      TUniversalList back;
      back.AddNew(99, 0, 0, "stale");
      const int32_t code = back.LoadFromVariant(platform::Variant(Bytes(whole.begin(), whole.begin() + cut)), "");
      if (cut >= meaningful) {
        EXPECT_EQ(code, kLoadOk) << cut;
        continue;
      }
      EXPECT_NE(code, kLoadOk) << "compress " << compress << " cut " << cut;
      EXPECT_EQ(back.Count(), 0) << cut;
      EXPECT_EQ(back.BusyState, kListIdle);
    }
  }
}

// The format has no checksum; what a reader can check are the stored counts
// of the lists and property lists and the length of the tail. A count that
// does not match its records, or more than five bytes after the list section,
// is damage and refuses the load.
TEST(ListStreamFormat, CountsThatDoNotMatchAndALongTailAreRefused) {
  SwitchGuard guard;
  CapturedMessages messages;
  TUniversalList list;
  TUniversalObject* item = list.Add(nullptr, 20000, "Schiene");
  item->AddPropertyText("Bezeichnung", "Text", 10);
  item->SetShortDouble(1234.5, 5001);
  item->SetShortText("Aluminium", 5002);
  const Bytes good = Serialised(list, false);
  TMemoryStream section;
  list.SaveToStream(section, 17);
  const size_t sectionEnd = 12 + section.Size();
  auto at = [&](const Bytes& pattern) {
    const auto found = std::search(good.begin(), good.end(), pattern.begin(), pattern.end());
    EXPECT_NE(found, good.end());
    return static_cast<size_t>(found - good.begin()) + 1;  // the count after the marker
  };
  struct Damage {
    const char* what;
    size_t offset;
    uint8_t value;
  };
  const std::vector<Damage> cases = {
      {"objects of the list: 2 instead of 1", 12 + 16, 2},
      {"objects of the list: 0 instead of 1", 12 + 16, 0},
      {"long properties: 2 instead of 1", at({kLongListStart, 1, 0, 0, 0, kLongPropertyMarker}), 2},
      {"short properties: 1 instead of 2", at({kShortListStart, 2, 0, 0, 0, kShortPropertyMarker}), 1},
  };
  ASSERT_EQ(good[12 + 16], 1);
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    Bytes damaged = good;
    damaged[d.offset] = d.value;
    TUniversalList back;
    EXPECT_NE(back.LoadFromVariant(platform::Variant(damaged), ""), kLoadOk);
    EXPECT_EQ(back.Count(), 0);
  }
  // Up to five bytes after the section are a tail; a sixth is not.
  for (size_t extra = 0; extra <= 6; ++extra) {
    Bytes longer(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(sectionEnd));
    longer.resize(sectionEnd + extra, 0);
    TUniversalList back;
    EXPECT_EQ(back.LoadFromVariant(platform::Variant(longer), "") == kLoadOk, extra <= 5) << extra;
  }
  TUniversalList back;
  ASSERT_EQ(back.LoadFromVariant(platform::Variant(good), ""), kLoadOk);
  std::string text;
  back.At(0)->GetShortText(5002, text);
  EXPECT_EQ(text, "Aluminium");
}

TEST(ListStreamFormat, LyingCountsDoNotAllocate) {
  SwitchGuard guard;
  CapturedMessages messages;
  // A list section claiming two billion objects and a string claiming a huge length.
  Bytes section = EmptySection();
  section[16] = 0xFF;
  section[17] = 0xFF;
  section[18] = 0xFF;
  section[19] = 0x7F;
  section.back() = 0x03;
  const Bytes tail = {0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0x00};
  TUniversalList list;
  EXPECT_EQ(list.LoadFromVariant(platform::Variant(Concat({Header(17), section, tail})), ""), kLoadReadFailed);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_LT(list.Capacity(), 1000);
  EXPECT_TRUE(messages.Contains("Die Daten wurden nicht ordnungsgemäß geladen."));
}

TEST(ListStreamFormat, RefusedVariantSaveIsEmptyAndReportsTheError) {
  SwitchGuard guard;
  CapturedMessages messages;
  TUniversalList list;
  list.BusyState = kListWriting;
  platform::Variant v = list.SaveToVariant(true, "", 0);
  EXPECT_TRUE(v.IsEmpty());
  EXPECT_TRUE(messages.Contains("Diese Aktion ist zur Zeit nicht möglich, da die Liste beschäftigt ist!"));
  list.BusyState = kListIdle;
  EXPECT_TRUE(list.SaveToVariant(true, "", 14).IsEmpty());
  EXPECT_TRUE(messages.Contains("Die angegebene Version 14,"));

  TUniversalList back;
  EXPECT_EQ(back.LoadFromVariant(v, ""), kLoadNotAList);
  // The list is idle again and loads normally afterwards.
  EXPECT_EQ(back.LoadFromVariant(list.SaveToVariant(true, "", 0), ""), kLoadOk);
}

TEST(ListFiles, SaveAndLoadRoundTrip) {
  TempDir dir;
  TUniversalList list;
  FillSample(list);
  const std::string name = dir.File("sub/folder/projekt.vxp");
  ASSERT_TRUE(list.SaveToFile(name, true, "", true, 0));
  EXPECT_EQ(list.FileName, name);
  const Bytes onDisk = ReadFile(name);
  EXPECT_EQ(onDisk, Serialised(list, true));

  TUniversalList back;
  int32_t version = 0;
  ASSERT_TRUE(back.LoadFromFileVersion(name, "", false, version));
  EXPECT_EQ(version, 17);
  EXPECT_EQ(back.Count(), list.Count());
  EXPECT_TRUE(back.FileName.empty());
  const std::string again = dir.File("again.vxp");
  ASSERT_TRUE(back.SaveToFile(again, true, "", false, 0));
  EXPECT_EQ(ReadFile(again), onDisk);
  // No temporary files stay behind.
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);
}

TEST(ListFiles, FailuresKeepOldFileAndList) {
  SwitchGuard guard;
  CapturedMessages messages;
  TempDir dir;
  const std::string name = dir.File("p.vxp");
  TUniversalList original;
  FillSample(original, 2);
  ASSERT_TRUE(original.SaveToFile(name, true, "", false, 0));
  const Bytes before = ReadFile(name);

  TUniversalList other;
  FillSample(other, 5);
  other.OnAfterPack = [](TUniversalList*) { throw std::runtime_error("Datenträger voll"); };
  EXPECT_FALSE(other.SaveToFile(name, true, "", false, 0));
  EXPECT_EQ(ReadFile(name), before);
  EXPECT_EQ(other.BusyState, kListIdle);
  EXPECT_TRUE(messages.Contains("Die Daten der Universalliste wurden nicht ordnungsgemäß in die Datei " + name +
                                " gespeichert.\r\nDatenträger voll"));

  EXPECT_FALSE(other.SaveToFile("", true, "", false, 0));
  EXPECT_TRUE(messages.Contains("Ein Dateiname muß mindestens aus einem Buchstaben bestehen!"));

  ::chmod(name.c_str(), 0444);
  other.OnAfterPack = nullptr;
  EXPECT_FALSE(other.SaveToFile(name, true, "", false, 0));
  EXPECT_TRUE(messages.Contains("ist schreibgeschützt vorhanden"));
  EXPECT_EQ(ReadFile(name), before);

  // A missing file leaves the list as it was; a damaged one empties it.
  TUniversalList keep;
  keep.AddNew(1, 0, 0, "");
  EXPECT_FALSE(keep.LoadFromFile(dir.File("missing.vxp"), "", false));
  EXPECT_EQ(keep.Count(), 1);
  EXPECT_TRUE(messages.Contains("Die Datei >" + dir.File("missing.vxp") + "< wurde nicht gefunden!"));
  WriteFile(dir.File("bad.vxp"), Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  EXPECT_FALSE(keep.LoadFromFile(dir.File("bad.vxp"), "", false));
  EXPECT_EQ(keep.Count(), 0);

  // A damaged container is reported, not loaded as an empty or partial list.
  Bytes damaged = before;
  damaged[6] ^= 0x01;  // the stored unpacked length
  WriteFile(dir.File("damaged.vxp"), damaged);
  TUniversalList back;
  EXPECT_FALSE(back.LoadFromFile(dir.File("damaged.vxp"), "", false));
  EXPECT_EQ(back.Count(), 0);
}

}  // namespace

namespace {

TEST(ListStreamFormat, DeepNestingIsRefusedNotOverflowed) {
  SwitchGuard guard;
  CapturedMessages messages;
  // Ten thousand objects, each the only child of the one before.
  TUniversalList list;
  TUniversalList* level = &list;
  for (int i = 0; i < 10000; ++i) level = level->AddNew(i, 0, 0, "")->ProvideChildren();
  TMemoryStream stream;
  list.WriteHeader(stream, "", 17);
  list.SaveToStream(stream, 17);
  TUniversalList back;
  EXPECT_EQ(back.LoadFromVariant(platform::Variant(stream.TakeBytes()), ""), kLoadReadFailed);
  EXPECT_EQ(back.Count(), 0);
}

}  // namespace
