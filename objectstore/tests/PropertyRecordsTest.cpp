/*
 * Pins down the stored bytes and the behaviour in memory of typed properties, which live in long
 * lists (with name and info fields) or short lists (a value, optionally tied to a long property as
 * its definition). Record tests build a stream by hand, consume its start marker, load it for a
 * given version and compare the fields; save tests compare the written bytes with the same kind of
 * hand-built data. Failures show up in one of two ways, chosen by ShowStoreErrors: a message
 * collected in shown, or an exception that carries the text. Table rows are short lists with a
 * header of their own, and change queries map numeric codes to state bits.
 */
#include <gtest/gtest.h>

#include <typeindex>

#include "objectstore/CompoundProperties.h"
#include "objectstore/PropertyObject.h"
#include "objectstore/PropertyShort.h"
#include "objectstore/ScalarProperties.h"
#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"
#include "objectstore/tests/PropertyTestSupport.h"

using proptest::Bytes;

namespace {

// The loaders expect the stream to stand behind the start marker, so the helpers here read and
// check that byte first. A test that calls LoadFromStream directly has to do the same.
class PropertyRecordsTest : public proptest::StoreFixture {
 protected:
  // Reads a long list section whose marker 5 stands first in the bytes.
  static void LoadLong(TPropertyList& list, const std::vector<uint8_t>& bytes, int version) {
    TMemoryStream s(bytes);
    EXPECT_EQ(s.ReadU8(), kLongListStart);
    list.LoadFromStream(s, version);
  }
  static void LoadShort(TPropertyList_Short& list, const std::vector<uint8_t>& bytes, int version) {
    TMemoryStream s(bytes);
    EXPECT_EQ(s.ReadU8(), kShortListStart);
    list.LoadFromStream(s, version);
  }
  // Works for long and short lists alike and returns the complete section, start marker included,
  // so the result can be fed straight back into LoadLong or LoadShort.
  template <class L>
  static std::vector<uint8_t> Saved(const L& list, int version = 17) {
    TMemoryStream s;
    list.SaveToStream(s, version);
    return s.Bytes();
  }
};

// The header of a long record from the marker to the end byte, as version 17 writes it.
Bytes& LongHeader17(Bytes& b, uint8_t kind, int32_t id, const std::string& name, uint8_t state = 9) {
  // In order: marker 7, kind, id, state, mark, date stamp, stamp word, options and the flag for
  // extra values; then InfoWord, name, Info1, Info2, Tag, Info4 and the end byte 8. The default
  // state 9 is new (8) plus modified (1), and 36526.0 is the date stamp a new property carries.
  // The caller appends the value that belongs to the kind.
  return b.U8(7).U8(kind).I32(id).U8(state).U8(0).F64(36526.0).U16(0).I32(0).U8(0)  // common header
      .I16(0).Str(name).I32(0).I32(0).I32(0).I32(0).U8(8);                           // long header
}

// ---------------------------------------------------------------------------
// Kinds and classes

struct KindCase {
  // Expected classes for one kind number. The two lists are looked at separately because a kind
  // can exist in one and not in the other, as kind 22 does.
  int kind;
  std::type_index longClass;
  std::type_index shortClass;
};

// Stands for "no object is created" in the table below, since a type_index cannot be empty.
struct NoClass {};

// Kind 31 is left out of the table because both factories report it with a message;
// CreationFailuresAreReportedWithTheKindName covers it. Kinds 24, 25, 26, 32 and 255 yield a null
// pointer without any message.
TEST_F(PropertyRecordsTest, EveryKindCreatesItsClass) {
  const std::type_index none(typeid(NoClass));
  const std::vector<KindCase> cases = {
      {0, typeid(TPr_Text), typeid(TPr_Text_Short)},
      {1, typeid(TPr_Char5), typeid(TPr_CharN_Short)},
      {2, typeid(TPr_Char10), typeid(TPr_CharN_Short)},
      {3, typeid(TPr_Char20), typeid(TPr_CharN_Short)},
      {4, typeid(TPr_Char35), typeid(TPr_CharN_Short)},
      {5, typeid(TPr_Char50), typeid(TPr_CharN_Short)},
      {6, typeid(TPr_Char75), typeid(TPr_CharN_Short)},
      {7, typeid(TPr_Char100), typeid(TPr_CharN_Short)},
      {8, typeid(TPr_Date), typeid(TPr_Date_Short)},
      {9, typeid(TPr_Time), typeid(TPr_Time_Short)},
      {10, typeid(TPr_Byte), typeid(TPr_Byte_Short)},
      {11, typeid(TPr_SmallInt), typeid(TPr_SmallInt_Short)},
      {12, typeid(TPr_LongInt), typeid(TPr_LongInt_Short)},
      {13, typeid(TPr_Single), typeid(TPr_Single_Short)},
      {14, typeid(TPr_Double), typeid(TPr_Double_Short)},
      {15, typeid(TPr_Money), typeid(TPr_Money_Short)},
      {16, typeid(TPr_Boolean), typeid(TPr_Boolean_Short)},
      {17, typeid(TPr_Link), typeid(TPr_Link_Short)},
      {18, typeid(TPr_Image), typeid(TPr_Image_Short)},
      {19, typeid(TPr_Table), typeid(TPr_Table_Short)},
      {20, typeid(TPr_Choose), typeid(TPr_Choose_Short)},
      {21, typeid(TPr_Stream), typeid(TPr_Stream_Short)},
      {22, typeid(TPr_Error), none},
      {23, typeid(TPr_GraphicLink), typeid(TPr_GraphicLink_Short)},
      {24, none, none},
      {25, none, none},
      {26, none, none},
      {27, typeid(TPr_DateTime), typeid(TPr_DateTime_Short)},
      {28, typeid(TPr_Condition), typeid(TPr_Condition_Short)},
      {29, typeid(TPr_Cardinal), typeid(TPr_Cardinal_Short)},
      {30, typeid(TPr_MultiList), typeid(TPr_MultiList_Short)},
      {32, none, none},
      {255, none, none},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    // The messages are counted per kind at the end of the round, so those of the round before must
    // go.
    shown.clear();
    TPropertyList longs(nullptr);
    TPropertyObject* p = longs.Add(7, "n", static_cast<uint8_t>(c.kind));
    if (c.longClass == none) {
      EXPECT_EQ(p, nullptr);
      EXPECT_EQ(longs.Count(), 0);
    } else {
      ASSERT_NE(p, nullptr);
      // typeid on the object itself demands the exact class. A dynamic_cast would also accept a
      // derived one, and the char and link classes do derive from TPr_Text.
      EXPECT_EQ(std::type_index(typeid(*p)), c.longClass);
      EXPECT_EQ(p->Kind(), c.kind);
      EXPECT_EQ(p->State(), kStateNewAndModified);
    }
    TPropertyList_Short shorts(nullptr);
    // Without a definition there is nothing to take an id from, which is why the id below is 0.
    TPropertyObject_Short* s = shorts.Add(nullptr, static_cast<uint8_t>(c.kind));
    if (c.shortClass == none) {
      EXPECT_EQ(s, nullptr);
      EXPECT_EQ(shorts.Count(), 0);
    } else {
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(std::type_index(typeid(*s)), c.shortClass);
      EXPECT_EQ(s->Kind(), c.kind);
      EXPECT_EQ(s->Id(), 0);
    }
    // Only the refused kind 22 of the short factory reports anything.
    EXPECT_EQ(shown.size(), c.kind == 22 ? 1u : 0u);
  }
}

TEST_F(PropertyRecordsTest, ClassTreeLetsTextGettersAcceptCharAndLinkKinds) {
  TPropertyList list(nullptr);
  EXPECT_NE(dynamic_cast<TPr_Text*>(list.Add(1, "", pkChar20)), nullptr);
  EXPECT_NE(dynamic_cast<TPr_Text*>(list.Add(2, "", pkLink)), nullptr);
  EXPECT_NE(dynamic_cast<TPr_CustomNumInteger*>(list.Add(3, "", pkByte)), nullptr);
  EXPECT_NE(dynamic_cast<TPr_CustomNumReal*>(list.Add(4, "", pkMoney)), nullptr);
  EXPECT_NE(dynamic_cast<TPr_CustomNum*>(list.Add(5, "", pkCardinal)), nullptr);
  // Index 4 is the cardinal added last. It counts as a number but not as an integer, so code that
  // casts to TPr_CustomNumInteger does not see it.
  EXPECT_EQ(dynamic_cast<TPr_CustomNumInteger*>(list.GetItem(4)), nullptr);
  TPropertyList_Short shorts(nullptr);
  EXPECT_NE(dynamic_cast<TPr_Text_Short*>(shorts.Add(nullptr, pkChar5)), nullptr);
  EXPECT_NE(dynamic_cast<TPr_Text_Short*>(shorts.Add(nullptr, pkLink)), nullptr);
}

// The error kind ignores the id and name handed to Add and sets 999 and "Fehler" instead. A
// graphic link likewise drops its name, so neither can be looked up by what the caller passed in.
TEST_F(PropertyRecordsTest, ErrorKindTakesItsOwnIdAndName) {
  TPropertyList list(nullptr);
  TPropertyObject* p = list.Add(5, "anything", pkError);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Id(), 999);
  EXPECT_EQ(p->Name, "Fehler");
  auto* error = dynamic_cast<TPr_Error*>(p);
  error->ErrorMessage = "kaputt";
  EXPECT_EQ(p->GetAsText(), "kaputt");
  EXPECT_EQ(list.Add(6, "named", pkGraphicLink)->Name, "");
}

TEST_F(PropertyRecordsTest, CreationFailuresAreReportedWithTheKindName) {
  TPropertyList list(nullptr);
  EXPECT_EQ(list.Add(1, "x", pkWideString), nullptr);
  EXPECT_EQ(list.Count(), 0);
  // The text has two lines: the reason first, then the kind by name. Long lists speak of an
  // "Eigenschaft", short ones of an "Eigenschaftswert", which tells the two factories apart.
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Die Programmseitige Unterstützung für Unicode ist nicht aktiviert!\r\n"
                         "Beim Erzeugen einer Eigenschaft vom Typ pkWideString ist ein Fehler aufgetreten."}));
  EXPECT_EQ(shown[0].type, platform::DialogType::Error);

  shown.clear();
  TPropertyList_Short shorts(nullptr);
  EXPECT_EQ(shorts.Add(nullptr, pkError), nullptr);
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Die angeforderte Eigenschaftsart wird nicht unterstützt.\r\n"
                         "Beim Erzeugen eines Eigenschaftswertes vom Typ pkError ist ein Fehler aufgetreten."}));

  shown.clear();
  // With the switch off the same two lines travel in an EKellsetError and nothing is shown.
  // Callers of Add therefore have to deal with both a null result and an exception.
  ShowStoreErrors = false;
  try {
    shorts.Add(nullptr, pkWideString);
    ADD_FAILURE() << "no exception";
  } catch (const EKellsetError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Die Programmseitige Unterstützung für Unicode ist nicht aktiviert!\r\n"
              "Beim Erzeugen eines Eigenschaftswertes vom Typ pkWideString ist ein Fehler aufgetreten.");
  }
  EXPECT_TRUE(shown.empty());
}

// ---------------------------------------------------------------------------
// State, marks and extra values

TEST_F(PropertyRecordsTest, StateBits) {
  // The state byte holds modified as 1, bit 1 as 2 and new as 8. Setting bit 1 marks the property
  // as modified as well, so a cleared state goes to 2 + 1 = 3 and not to 2.
  TPr_Boolean p(nullptr, 1, "b");
  EXPECT_TRUE(p.GetNew());
  EXPECT_TRUE(p.GetModified());
  p.ResetFlags(false, false);
  EXPECT_EQ(p.State(), 0);
  p.SetStateBit1(true);
  EXPECT_TRUE(p.GetModified());
  EXPECT_EQ(p.State(), 0b11);
  p.ResetFlags(false, false);
  // The flags are cleared before each setter so that every one of them has to raise the modified
  // bit by itself.
  p.SetId(12);
  EXPECT_EQ(p.Id(), 12);
  EXPECT_TRUE(p.GetModified());
  p.ResetFlags(false, false);
  p.SetTag(3);
  EXPECT_TRUE(p.GetModified());
  // HasFlag takes a bit number, not a mask: 8 is 1 << 3, so flag 3 is set and flag 2 is not.
  p.Options = 8;
  EXPECT_TRUE(p.HasFlag(3));
  EXPECT_FALSE(p.HasFlag(2));
}

// Mark is a bit number and the argument a mask. A new property has mark 0, so it answers masks
// that contain bit 0, such as 3 or -1, and not -2, which has every bit but that one.
TEST_F(PropertyRecordsTest, HasMarkTestsTheMarkBit) {
  TPr_Boolean p(nullptr, 1, "b");
  for (int32_t mask : {1, 3, -1, 0x7FFFFFFF}) EXPECT_TRUE(p.HasMark(mask)) << mask;
  for (int32_t mask : {0, 2, 4, -2}) EXPECT_FALSE(p.HasMark(mask)) << mask;
  p.Mark = 31;
  EXPECT_TRUE(p.HasMark(static_cast<int32_t>(0x80000000u)));
  // Marks above 31 have no bit in a 32-bit mask and must match nothing, not even -1. A bare shift
  // by 32 is undefined in C++ and on some processors wraps round to bit 0, so the range has to be
  // checked first.
  p.Mark = 32;
  for (int32_t mask : {0, 1, -1}) EXPECT_FALSE(p.HasMark(mask));

  TPropertyList list(nullptr);
  // The list answers for its items: mark 4 is mask 1 << 4 = 16.
  list.Add(1, "", pkText)->Mark = 4;
  EXPECT_TRUE(list.HasMark(16));
  EXPECT_FALSE(list.HasMark(8));
}

TEST_F(PropertyRecordsTest, ExtraValuesAreCreatedOnTheFirstNonZeroWrite) {
  TPr_Text p(nullptr, 1, "t");
  p.ResetFlags(false, false);
  // The arguments are key, column, number of columns and value. Writing 0 where no row exists
  // neither creates the table nor marks the property as modified, so untouched properties stay as
  // small as they were.
  p.SetExtraValue(3, 1, 2, 0);
  EXPECT_EQ(p.ExtraValues(), nullptr);
  EXPECT_FALSE(p.GetModified());

  // The first value other than 0 creates a table of two columns, with the key in column 0 and the
  // value in column 1. This call gives the row {3, 7}, which the later write of 9 turns into {3,
  // 9}.
  p.SetExtraValue(3, 1, 2, 7);
  ASSERT_NE(p.ExtraValues(), nullptr);
  EXPECT_TRUE(p.GetModified());
  EXPECT_EQ(p.ExtraValues()->Columns(), 2);
  p.SetExtraValue(4, 1, 2, 0);  // no row for key 4 and value 0: nothing
  p.SetExtraValue(3, 1, 2, 9);  // the existing row
  p.SetExtraValue(5, 1, 2, 1);
  ASSERT_EQ(p.ExtraValues()->Count(), 2);
  EXPECT_EQ(p.ExtraValues()->GetRow(0)->Items(), (std::vector<int32_t>{3, 9}));
  EXPECT_EQ(p.ExtraValues()->GetRow(1)->Items(), (std::vector<int32_t>{5, 1}));

  // AssignBase copies the table; a source without one frees it.
  TPr_Text copy(nullptr, 2, "c");
  copy.AssignBase(p);
  ASSERT_NE(copy.ExtraValues(), nullptr);
  // The copy must own a table of its own; with a shared one, a change to either property would
  // reach the other.
  EXPECT_NE(copy.ExtraValues(), p.ExtraValues());
  EXPECT_EQ(copy.ExtraValues()->GetRow(1)->Items(), (std::vector<int32_t>{5, 1}));
  TPr_Text plain(nullptr, 3, "p");
  copy.AssignBase(plain);
  EXPECT_EQ(copy.ExtraValues(), nullptr);
}

TEST_F(PropertyRecordsTest, AssignCopiesTheLongHeaderButNeverKindOrOwner) {
  TPr_Text source(nullptr, 4, "Quelle");
  source.SetValue("v");
  source.Mark = 3;
  source.DateStamp = 40000.5;
  source.StampWord = 7;
  source.Options = 9;
  source.InfoWord = -5;
  source.Info1 = 1;
  source.Info2 = 2;
  source.SetTag(3);
  source.Info4 = 4;
  // Leaves the source with state 3 while the target starts as new and modified with 9. The last
  // comparison can hold only if Assign takes over the state instead of marking the target as
  // changed.
  source.ResetFlags(false, false);
  source.SetStateBit1(true);
  TPr_Text target(nullptr, 1, "Ziel");
  target.Assign(source);
  EXPECT_EQ(target.Id(), 4);
  EXPECT_EQ(target.Name, "Quelle");
  EXPECT_EQ(target.GetValue(), "v");
  EXPECT_EQ(target.Mark, 3);
  EXPECT_EQ(target.DateStamp, 40000.5);
  EXPECT_EQ(target.StampWord, 7);
  EXPECT_EQ(target.Options, 9);
  EXPECT_EQ(target.InfoWord, -5);
  EXPECT_EQ(target.Info1, 1);
  EXPECT_EQ(target.Info2, 2);
  EXPECT_EQ(target.Tag(), 3);
  EXPECT_EQ(target.Info4, 4);
  EXPECT_EQ(target.State(), source.State());
}

// ---------------------------------------------------------------------------
// Long list records

TEST_F(PropertyRecordsTest, EmptyLongListIsSixBytes) {
  // Start marker 5, an int32 count of 0 and end byte 6.
  TPropertyList list(nullptr);
  EXPECT_EQ(Saved(list), (std::vector<uint8_t>{5, 0, 0, 0, 0, 6}));
  TPropertyList back(nullptr);
  LoadLong(back, Saved(list), 17);
  EXPECT_EQ(back.Count(), 0);
  EXPECT_TRUE(shown.empty());
}

TEST_F(PropertyRecordsTest, LongTextRecordIsByteExact) {
  TPropertyList list(nullptr);
  auto* text = dynamic_cast<TPr_Text*>(list.Add(5, "ab", pkText));
  // Behind the header a text record holds the string and then an int16, which is -1 here.
  text->SetValue("xy");
  Bytes expected;
  expected.U8(5).I32(1);
  LongHeader17(expected, 0, 5, "ab").Str("xy").I16(-1);
  expected.U8(6);
  EXPECT_EQ(Saved(list), expected.Data());

  // Version 16 writes the same layout with one byte per character.
  Bytes ansi;
  // The header is spelled out instead of using LongHeader17, because that helper writes the name
  // in the form of version 17.
  ansi.U8(5).I32(1).U8(7).U8(0).I32(5).U8(9).U8(0).F64(36526.0).U16(0).I32(0).U8(0);
  ansi.I16(0).Str("ab", 16).I32(0).I32(0).I32(0).I32(0).U8(8).Str("xy", 16).I16(-1).U8(6);
  EXPECT_EQ(Saved(list, 16), ansi.Data());

  TPropertyList back(nullptr);
  LoadLong(back, expected.Data(), 17);
  ASSERT_EQ(back.Count(), 1);
  auto* read = dynamic_cast<TPr_Text*>(back.GetItem(0));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Id(), 5);
  EXPECT_EQ(read->Name, "ab");
  EXPECT_EQ(read->GetValue(), "xy");
  EXPECT_EQ(read->State(), 9);
  // Loading must leave the state byte as it was read. If it marked the property as changed, saving
  // would no longer give the same bytes.
  EXPECT_EQ(Saved(back), expected.Data());
}

TEST_F(PropertyRecordsTest, LongHeaderVersionGates) {
  // Version 2: no date stamp, stamp word, options, flag, InfoWord, Tag or Info4.
  Bytes v2;
  v2.U8(5).I32(1).U8(7).U8(pkSmallInt).I32(40).U8(1).U8(2).Str("alt", 2).I32(11).I32(12).U8(8);
  // The value of a small integer is preceded by two int32 and followed by its minimum and maximum,
  // here 7 within -10 to 10.
  v2.I32(0).I32(0).I16(7).I16(-10).I16(10).U8(6);
  TPropertyList list2(nullptr);
  LoadLong(list2, v2.Data(), 2);
  ASSERT_EQ(list2.Count(), 1);
  auto* small = dynamic_cast<TPr_SmallInt*>(list2.GetItem(0));
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->Id(), 40);
  EXPECT_EQ(small->State(), 1);
  EXPECT_EQ(small->Mark, 2);
  // What the old record does not hold must come out as the defaults of a new property, including
  // the date stamp.
  EXPECT_EQ(small->DateStamp, 36526.0);
  EXPECT_EQ(small->StampWord, 0);
  EXPECT_EQ(small->Options, 0);
  EXPECT_EQ(small->InfoWord, 0);
  EXPECT_EQ(small->Name, "alt");
  EXPECT_EQ(small->Info1, 11);
  EXPECT_EQ(small->Info2, 12);
  EXPECT_EQ(small->GetValue(), 7);
  EXPECT_EQ(small->GetMinValue(), -10);
  EXPECT_EQ(small->GetMaxValue(), 10);

  // Version 3: date stamp, stamp word and InfoWord, still no options.
  Bytes v3;
  // InfoWord stands before the name although the other info fields follow it, so reading it in the
  // wrong place would shift the string length.
  v3.U8(5).I32(1).U8(7).U8(pkBoolean).I32(1).U8(0).U8(0).F64(40000.0).U16(3).I16(-2).Str("b", 3);
  v3.I32(0).I32(0).U8(8).U8(1).U8(6);
  TPropertyList list3(nullptr);
  LoadLong(list3, v3.Data(), 3);
  ASSERT_EQ(list3.Count(), 1);
  EXPECT_EQ(list3.GetItem(0)->Options, 0);
  EXPECT_EQ(list3.GetItem(0)->DateStamp, 40000.0);
  EXPECT_EQ(list3.GetItem(0)->StampWord, 3);
  EXPECT_EQ(list3.GetItem(0)->InfoWord, -2);
  EXPECT_TRUE(dynamic_cast<TPr_Boolean*>(list3.GetItem(0))->GetValue());

  // Version 7: one byte of options.
  Bytes v7;
  // 0xFF must arrive as 255: the single byte is unsigned and is not extended to -1.
  v7.U8(5).I32(1).U8(7).U8(pkBoolean).I32(1).U8(0).U8(0).F64(40000.0).U16(3).U8(0xFF).I16(0).Str("b", 7);
  v7.I32(0).I32(0).U8(8).U8(0).U8(6);
  TPropertyList list7(nullptr);
  LoadLong(list7, v7.Data(), 7);
  ASSERT_EQ(list7.Count(), 1);
  EXPECT_EQ(list7.GetItem(0)->Options, 255);

  // Version 11: int32 options, Tag and Info4; no extra-values flag yet.
  Bytes v11;
  // 0x10000 needs more than 16 bits, so a reader that still takes the narrow form loses the value
  // and also misreads everything behind it.
  v11.U8(5).I32(1).U8(7).U8(pkBoolean).I32(1).U8(0).U8(0).F64(40000.0).U16(3).I32(0x10000).I16(0).Str("b", 11);
  v11.I32(0).I32(0).I32(77).I32(78).U8(8).U8(0).U8(6);
  TPropertyList list11(nullptr);
  LoadLong(list11, v11.Data(), 11);
  ASSERT_EQ(list11.Count(), 1);
  EXPECT_EQ(list11.GetItem(0)->Options, 0x10000);
  EXPECT_EQ(list11.GetItem(0)->Tag(), 77);
  EXPECT_EQ(list11.GetItem(0)->Info4, 78);
}

TEST_F(PropertyRecordsTest, LegacyValuesBecomeExtraValues) {
  Bytes v13;
  v13.U8(5).I32(1).U8(7).U8(pkBoolean).I32(1).U8(0).U8(0).F64(36526.0).U16(0).I32(0).I16(0).Str("b", 13);
  // Behind Info4 stand an int32 and two bytes, here 7, 1 and 2. They end up in one row of five
  // columns under key 1, and the last column stays 0 because version 13 has no fourth value.
  v13.I32(0).I32(0).I32(0).I32(0).I32(7).U8(1).U8(2).U8(8).U8(1).U8(6);
  TPropertyList list(nullptr);
  LoadLong(list, v13.Data(), 13);
  ASSERT_EQ(list.Count(), 1);
  TPropertyObject* p = list.GetItem(0);
  ASSERT_NE(p->ExtraValues(), nullptr);
  EXPECT_EQ(p->ExtraValues()->Columns(), 5);
  ASSERT_EQ(p->ExtraValues()->Count(), 1);
  EXPECT_EQ(p->ExtraValues()->GetRow(0)->Items(), (std::vector<int32_t>{1, 7, 1, 2, 0}));

  // Written again, the table stands behind the flag byte.
  Bytes expected;
  // The state byte is taken from the loaded property, so the comparison does not depend on whether
  // moving the old values into the table marked it as modified. The final 1 is the flag that
  // announces the table.
  expected.U8(5).I32(1).U8(7).U8(pkBoolean).I32(1).U8(p->State()).U8(0).F64(36526.0).U16(0).I32(0).U8(1);
  // The table starts with 22 and its 5 columns; its single row starts with 21 and a length of 5,
  // followed by 1, 7, 1, 2 and 0.
  expected.U8(22).I32(5).U8(0).U8(1).I32(1).U8(21).I32(5).I32(1).I32(7).I32(1).I32(2).I32(0);
  expected.I16(0).Str("b").I32(0).I32(0).I32(0).I32(0).U8(8).U8(1).U8(6);
  EXPECT_EQ(Saved(list), expected.Data());
  TPropertyList back(nullptr);
  LoadLong(back, expected.Data(), 17);
  ASSERT_NE(back.GetItem(0)->ExtraValues(), nullptr);
  EXPECT_EQ(back.GetItem(0)->ExtraValues()->GetRow(0)->Items(), (std::vector<int32_t>{1, 7, 1, 2, 0}));

  // Version 12 holds only the first two; version 14 all four.
  Bytes v14;
  v14.U8(5).I32(1).U8(7).U8(pkBoolean).I32(1).U8(0).U8(0).F64(36526.0).U16(0).I32(0).I16(0).Str("b", 14);
  v14.I32(0).I32(0).I32(0).I32(0).I32(7).U8(1).U8(2).I32(-4).U8(8).U8(1).U8(6);
  TPropertyList list14(nullptr);
  LoadLong(list14, v14.Data(), 14);
  EXPECT_EQ(list14.GetItem(0)->ExtraValues()->GetRow(0)->Items(), (std::vector<int32_t>{1, 7, 1, 2, -4}));
}

TEST_F(PropertyRecordsTest, RetiredBlockBeforeTheHeaderEndIsSkipped) {
  Bytes b;
  b.U8(5).I32(1).U8(7).U8(pkBoolean).I32(1).U8(0).U8(0).F64(36526.0).U16(0).I32(0).U8(0).I16(0).Str("b");
  b.I32(0).I32(0).I32(0).I32(0);
  // A count of 2, then two entries of one byte and three int32, 13 bytes each. The block is read
  // over without a message, and the header end byte 8 follows as usual.
  b.U8(20).I32(2).U8(1).I32(1).I32(2).I32(3).U8(2).I32(4).I32(5).I32(6);  // the retired block
  b.U8(8).U8(1).U8(6);
  TPropertyList list(nullptr);
  LoadLong(list, b.Data(), 17);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_TRUE(dynamic_cast<TPr_Boolean*>(list.GetItem(0))->GetValue());
  EXPECT_TRUE(shown.empty());
}

TEST_F(PropertyRecordsTest, RetiredKind26IsSkippedAndItsNeighboursRemain) {
  Bytes b;
  // The count covers the retired record too, so after loading the list is shorter than the count
  // in the stream.
  b.U8(5).I32(3);
  LongHeader17(b, pkBoolean, 1, "a").U8(1);
  // The body of the retired kind is two int32, a string and a byte, and the loader has to know
  // this layout to step over it. Since loose bytes between records are passed over, an unread body
  // holding a 7 could be taken for the start of a record.
  LongHeader17(b, pkRetired26, 2, "old").I32(1).I32(2).Str("retired").U8(3);
  LongHeader17(b, pkBoolean, 3, "c").U8(0);
  b.U8(6);
  TPropertyList list(nullptr);
  LoadLong(list, b.Data(), 17);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetItem(0)->Id(), 1);
  EXPECT_EQ(list.GetItem(1)->Id(), 3);

  Bytes s;
  s.U8(9).I32(2);
  // In a short list the retired kind has a different body: just one string behind the header.
  s.U8(11).U8(pkRetired26).I32(2).U8(0).U8(0).F64(36526.0).U16(0).I32(0).U8(0).Str("weg");
  // 200 lies above 127, so the value has to be read as unsigned.
  s.U8(11).U8(pkByte).I32(4).U8(0).U8(0).F64(36526.0).U16(0).I32(0).U8(0).U8(200);
  s.U8(10);
  TPropertyList_Short shorts(nullptr);
  LoadShort(shorts, s.Data(), 17);
  ASSERT_EQ(shorts.Count(), 1);
  EXPECT_EQ(dynamic_cast<TPr_Byte_Short*>(shorts.GetItem(0))->GetValue(), 200);
}

TEST_F(PropertyRecordsTest, BytesBetweenRecordsArePassedOver) {
  Bytes b;
  // Neither 0 nor 99 is a record marker or the end byte, so the loader moves on until it finds the
  // 7. The 3 before the end byte is passed over in the same way.
  b.U8(5).I32(1).U8(0).U8(99);
  LongHeader17(b, pkBoolean, 1, "a").U8(1);
  b.U8(3).U8(6);
  TPropertyList list(nullptr);
  LoadLong(list, b.Data(), 17);
  EXPECT_EQ(list.Count(), 1);
}

struct BadListCase {
  std::string name;
  std::vector<uint8_t> bytes;  // from the start marker
};

TEST_F(PropertyRecordsTest, DamagedLongListsAreEmptiedAndReported) {
  const std::string text = "Beim Laden des Memory-Streams ist in einer Propertyliste ein Fehler aufgetreten.";
  std::vector<BadListCase> cases;
  {
    Bytes b;
    // The first record is intact, so there is already a loaded item that has to be removed again
    // when the second one fails.
    b.U8(5).I32(2);
    LongHeader17(b, pkBoolean, 1, "a").U8(1);
    LongHeader17(b, pkMovoUser, 2, "x");
    cases.push_back({"kind 24", b.Data()});
  }
  {
    Bytes b;
    b.U8(5).I32(2);
    LongHeader17(b, pkBoolean, 1, "a").U8(1);
    LongHeader17(b, pkMultiBit, 2, "x");
    cases.push_back({"kind 25", b.Data()});
  }
  {
    Bytes b;
    b.U8(5).I32(1);
    LongHeader17(b, 40, 2, "x");
    cases.push_back({"kind without class", b.Data()});
  }
  {
    Bytes b;
    b.U8(5).I32(1);
    LongHeader17(b, pkBoolean, 1, "a").U8(1);
    // The record itself is complete, but the stream stops where the 6 should be; the loader must
    // not take the end of the data for the end of the list.
    cases.push_back({"no end byte", b.Data()});
  }
  {
    Bytes b;
    // The count claims 2147483647 records in a stream of six bytes. This has to end in the
    // ordinary read error and not in an attempt to make room for them all.
    b.U8(5).I32(0x7FFFFFFF).U8(6);
    cases.push_back({"huge count", b.Data()});
  }
  {
    Bytes b;
    b.U8(5).I32(1).U8(7).U8(pkText).I32(1).U8(0).U8(0).F64(36526.0).U16(0).I32(0).U8(0).I16(0);
    // The length claims 1073741824 with a single byte left, so it must be checked against the rest
    // of the stream before it is used.
    b.I32(0x40000000).U8(6);  // a name longer than the stream
    cases.push_back({"huge string", b.Data()});
  }
  {
    Bytes b;
    // A negative count is damage and must not pass for an empty list.
    b.U8(5).I32(-1).U8(6);
    cases.push_back({"negative count", b.Data()});
  }
  for (const BadListCase& c : cases) {
    SCOPED_TRACE(c.name);
    shown.clear();
    // The second half of each round switches the messages off, so they have to be switched on
    // again here.
    ShowStoreErrors = true;
    TPropertyList list(nullptr);
    // An item from before the load must be gone afterwards as well: a failed load leaves the list
    // empty and does not restore the old contents.
    list.Add(50, "vorher", pkText);
    // With messages on, the text is shown exactly once and EKellsetReported only tells callers
    // that this has happened. With messages off, EKellsetReadError carries the same text and
    // nothing is shown.
    EXPECT_THROW(LoadLong(list, c.bytes, 17), EKellsetReported);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{text}));

    shown.clear();
    ShowStoreErrors = false;
    try {
      LoadLong(list, c.bytes, 17);
      ADD_FAILURE() << "no exception";
    } catch (const EKellsetReadError& e) {
      EXPECT_EQ(std::string(e.what()), text);
    }
    EXPECT_TRUE(shown.empty());
  }
}

TEST_F(PropertyRecordsTest, AnInnerStoreErrorKeepsItsText) {
  // Kind 31 while ShowStoreErrors is off: the factory's text travels on.
  Bytes b;
  b.U8(5).I32(1);
  LongHeader17(b, pkWideString, 2, "x");
  b.U8(6);
  // The list changes the type to EKellsetReadError but keeps the more precise text of the factory
  // instead of its own general one.
  ShowStoreErrors = false;
  TPropertyList list(nullptr);
  try {
    LoadLong(list, b.Data(), 17);
    ADD_FAILURE() << "no exception";
  } catch (const EKellsetReadError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Die Programmseitige Unterstützung für Unicode ist nicht aktiviert!\r\n"
              "Beim Erzeugen einer Eigenschaft vom Typ pkWideString ist ein Fehler aufgetreten.");
  }
  EXPECT_TRUE(shown.empty());

  // With the switch on, the factory shows its text and the list its own.
  ShowStoreErrors = true;
  EXPECT_THROW(LoadLong(list, b.Data(), 17), EKellsetReported);
  // Two messages, the inner one first: the factory reports and returns null, and the list then
  // reports its own failure.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, "Beim Laden des Memory-Streams ist in einer Propertyliste ein Fehler aufgetreten.");
}

TEST_F(PropertyRecordsTest, LongListCopiesAndIndexChecks) {
  TPropertyList list(nullptr);
  dynamic_cast<TPr_Text*>(list.Add(1, "a", pkText))->SetValue("eins");
  list.Add(2, "b", pkDouble);
  list.Add(1, "c", pkBoolean);
  // Id 1 occurs at index 0 and at index 2. A search returns the first match, so a later property
  // with the same id is reached only by index.
  EXPECT_EQ(list.IndexOfId(1), 0);
  EXPECT_EQ(list.FindById(2)->Name, "b");
  EXPECT_EQ(list.FindById(3), nullptr);
  EXPECT_EQ(list.IndexOfId(3), -1);
  // An index out of range is reported and gives null, whereas searching for an unknown id is
  // silent. The single message below covers the searches above it too.
  EXPECT_EQ(list.GetItem(3), nullptr);
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Der angegebene Index liegt außerhalb der Grenzwerte.  -  Index: 3, Maximal möglicher Wert: 2"}));

  TPropertyList copy(nullptr);
  // Assign replaces what the target held, so this item must not appear among the three.
  copy.Add(9, "weg", pkText);
  copy.Assign(list);
  ASSERT_EQ(copy.Count(), 3);
  EXPECT_NE(copy.GetItem(0), list.GetItem(0));
  EXPECT_EQ(dynamic_cast<TPr_Text*>(copy.GetItem(0))->GetValue(), "eins");
  EXPECT_EQ(copy.GetItem(2)->Kind(), pkBoolean);
  EXPECT_EQ(Saved(copy), Saved(list));
  EXPECT_EQ(copy.AddCopy(nullptr), nullptr);
}

TEST_F(PropertyRecordsTest, ListCapacityFollowsTheGrowthSteps) {
  TPropertyList list(nullptr);
  list.Add(1, "", pkBoolean);
  EXPECT_EQ(list.Capacity(), 4);
  // The loop adds 15 more items, which fills the capacity of 16 exactly. The next Add grows it by
  // 8 to 24.
  for (int i = 1; i < 16; ++i) list.Add(i, "", pkBoolean);
  EXPECT_EQ(list.Capacity(), 16);
  list.Add(16, "", pkBoolean);
  EXPECT_EQ(list.Capacity(), 24);
  list.Clear();
  // Clear goes back to the starting capacity of 4 and not to 0.
  EXPECT_EQ(list.Capacity(), 4);
  EXPECT_FALSE(list.Reserve(0));
}

// ---------------------------------------------------------------------------
// Short list records

TEST_F(PropertyRecordsTest, EmptyShortListIsSixBytes) {
  TPropertyList_Short list(nullptr);
  // Short lists have markers of their own, 9 to start and 10 to end, around the same int32 count.
  EXPECT_EQ(Saved(list), (std::vector<uint8_t>{9, 0, 0, 0, 0, 10}));
  TPropertyList_Short back(nullptr);
  LoadShort(back, Saved(list), 17);
  EXPECT_EQ(back.Count(), 0);
}

TEST_F(PropertyRecordsTest, ShortDoubleRecordIsByteExact) {
  TPropertyList_Short list(nullptr);
  auto* d = dynamic_cast<TPr_Double_Short*>(list.Add(nullptr, pkDouble));
  d->SetId(5001);
  d->SetValue(1.5);
  d->ResetFlags(false, false);
  // The mark is set after the flags were cleared, and the state byte is still written as 0: a new
  // mark does not count as a change.
  d->Mark = 2;
  const auto expected =
      Bytes().U8(9).I32(1).U8(11).U8(14).I32(5001).U8(0).U8(2).F64(36526.0).U16(0).I32(0).U8(0).F64(1.5).U8(10);
  EXPECT_EQ(Saved(list), expected.Data());
  TPropertyList_Short back(nullptr);
  LoadShort(back, expected.Data(), 17);
  ASSERT_EQ(back.Count(), 1);
  auto* read = dynamic_cast<TPr_Double_Short*>(back.GetItem(0));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Id(), 5001);
  EXPECT_EQ(read->GetValue(), 1.5);
  EXPECT_EQ(read->Mark, 2);
  EXPECT_EQ(read->State(), 0);
}

TEST_F(PropertyRecordsTest, ShortHeaderVersionExtras) {
  // Version 3: an int32 behind the header is the options.
  Bytes v3;
  // 0x1234 does not fit into one byte, so it shows that all four bytes are read as options.
  v3.U8(9).I32(1).U8(11).U8(pkBoolean).I32(7).U8(0).U8(0).F64(36526.0).U16(0).I32(0x1234).U8(1).U8(10);
  TPropertyList_Short list3(nullptr);
  LoadShort(list3, v3.Data(), 3);
  ASSERT_EQ(list3.Count(), 1);
  EXPECT_EQ(list3.GetItem(0)->Options, 0x1234);
  EXPECT_EQ(list3.GetItem(0)->ExtraValues(), nullptr);

  // Version 14: an int32 behind the header becomes row 1 of a two-column table.
  Bytes v14;
  // Two int32 follow the stamp word: 3 is the options, and 55 becomes the extra value under key 1.
  // The value byte behind them comes out right only if both were consumed.
  v14.U8(9).I32(1).U8(11).U8(pkBoolean).I32(7).U8(0).U8(0).F64(36526.0).U16(0).I32(3).I32(55).U8(1).U8(10);
  TPropertyList_Short list14(nullptr);
  LoadShort(list14, v14.Data(), 14);
  ASSERT_EQ(list14.Count(), 1);
  TPropertyObject_Short* p = list14.GetItem(0);
  EXPECT_EQ(p->Options, 3);
  ASSERT_NE(p->ExtraValues(), nullptr);
  EXPECT_EQ(p->ExtraValues()->Columns(), 2);
  EXPECT_EQ(p->ExtraValues()->GetRow(0)->Items(), (std::vector<int32_t>{1, 55}));
  EXPECT_TRUE(dynamic_cast<TPr_Boolean_Short*>(p)->GetValue());

  // Version 7: one byte of options and nothing else.
  Bytes v7;
  v7.U8(9).I32(1).U8(11).U8(pkBoolean).I32(7).U8(0).U8(0).F64(36526.0).U16(0).U8(4).U8(1).U8(10);
  TPropertyList_Short list7(nullptr);
  LoadShort(list7, v7.Data(), 7);
  ASSERT_EQ(list7.Count(), 1);
  EXPECT_EQ(list7.GetItem(0)->Options, 4);
}

TEST_F(PropertyRecordsTest, DamagedShortListsAreEmptiedAndReported) {
  const std::string text = "Beim Laden des Memory-Streams ist in einer Propertylist_Short ein Fehler aufgetreten.";
  auto header = [](Bytes& b, uint8_t kind) {
    b.U8(11).U8(kind).I32(1).U8(0).U8(0).F64(36526.0).U16(0).I32(0).U8(0);
  };
  std::vector<BadListCase> cases;
  // The cast gives all elements of the braced list the same type, which the loop needs. Kind 22 is
  // among the refused ones because only long lists have a class for it.
  for (uint8_t kind : {pkMultiBit, pkError, pkMovoUser, static_cast<TPropertyKind>(33)}) {
    Bytes b;
    b.U8(9).I32(2);
    header(b, pkBoolean);
    b.U8(1);
    header(b, kind);
    b.U8(0).U8(10);
    cases.push_back({"kind " + std::to_string(kind), b.Data()});
  }
  {
    Bytes b;
    b.U8(9).I32(1);
    header(b, pkDouble);
    // Four of the eight bytes of the value, and then the data ends.
    b.I32(0);  // half a double
    cases.push_back({"truncated", b.Data()});
  }
  for (const BadListCase& c : cases) {
    SCOPED_TRACE(c.name);
    shown.clear();
    TPropertyList_Short list(nullptr);
    EXPECT_THROW(LoadShort(list, c.bytes, 17), EKellsetReported);
    EXPECT_EQ(list.Count(), 0);
    ASSERT_FALSE(shown.empty());
    // Only the last message is compared, since for some kinds, such as 22, the factory has already
    // shown one of its own.
    EXPECT_EQ(shown.back().text, text);
  }
}

TEST_F(PropertyRecordsTest, ShortListEditing) {
  TPropertyList_Short list(nullptr);
  for (int i = 0; i < 3; ++i) list.Add(nullptr, pkLongInt)->SetId(i + 10);
  TPropertyObject_Short* first = list.GetItem(0);
  TPropertyObject_Short* third = list.GetItem(2);
  // Deleting closes the gap and keeps the order: the third item moves to index 1 and remains the
  // same object.
  EXPECT_TRUE(list.Delete(1));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetItem(0), first);
  EXPECT_EQ(list.GetItem(1), third);
  EXPECT_FALSE(list.Delete(2));
  EXPECT_EQ(shown.size(), 1u);

  std::unique_ptr<TPropertyObject_Short> released;
  // Returns the index the item had and hands the object over to released, so it stays alive after
  // it has left the list.
  EXPECT_EQ(list.Remove(first, false, &released), 0);
  EXPECT_EQ(released.get(), first);
  // Removing an item the list does not hold gives -1 without a message, unlike Delete with a bad
  // index. That is why the message count is still 1 at the end.
  EXPECT_EQ(list.Remove(first), -1);
  EXPECT_EQ(list.IndexOf(third), 0);
  EXPECT_EQ(list.IndexOfId(12), 0);
  EXPECT_EQ(list.FindById(12), third);
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(PropertyRecordsTest, ShortCopiesKeepTheDefinitionAndCanResetState) {
  // Declared before the lists so that it outlives them: values and their copies keep pointing to
  // this one object.
  TPr_SmallInt definition(nullptr, 77, "def");
  TPropertyList_Short list(nullptr);
  auto* value = dynamic_cast<TPr_SmallInt_Short*>(list.Add(&definition, pkSmallInt));
  EXPECT_EQ(value->Id(), 77);  // from the definition
  EXPECT_EQ(value->Definition(), &definition);
  value->SetValue(12);

  TPropertyList_Short copy(nullptr);
  copy.Assign(list, false);
  ASSERT_EQ(copy.Count(), 1);
  EXPECT_EQ(copy.GetItem(0)->Definition(), &definition);
  EXPECT_EQ(dynamic_cast<TPr_SmallInt_Short*>(copy.GetItem(0))->GetValue(), 12);
  EXPECT_EQ(copy.GetItem(0)->State(), kStateNewAndModified);

  // The flag clears the state of the copies only. The source still reports changes until its own
  // ResetFlags is called.
  copy.Assign(list, true);
  EXPECT_EQ(copy.GetItem(0)->State(), 0);
  EXPECT_FALSE(copy.HasChanges(0));
  EXPECT_TRUE(list.HasChanges(0));
  list.ResetFlags();
  EXPECT_FALSE(list.HasChanges(0));

  TPr_SmallInt_Short other(nullptr, nullptr);
  other.SetValue(3);
  TPropertyList_Short::AssignItem(other, *value, true);
  EXPECT_EQ(other.GetValue(), 12);
  EXPECT_EQ(other.State(), 0);
}

TEST_F(PropertyRecordsTest, FreeShortPropertyRemovesOnlyFromTheShortList) {
  TUniversalList list;
  TUniversalObject* object = list.AddNew(1, 0, 10, "o");
  TPr_LongInt_Short* old = object->SetShortLongInt(3, 5001);
  ASSERT_NE(old, nullptr);
  TPropertyObject_Short* extra = object->ProvideExtraPropertyList()->Add(nullptr, pkByte);
  ASSERT_NE(extra, nullptr);
  // Both properties now have id 5001. Only a search by object, not by id, can tell them apart, so
  // freeing the extra one must not hit its namesake in the short list.
  extra->SetId(5001);

  FreeShortProperty(extra);  // held by the extra list: left alone
  EXPECT_EQ(object->ExtraProperties()->Count(), 1);
  EXPECT_EQ(object->ShortProperties()->Count(), 1);

  // Replacing a value of one kind by another under the same id.
  EXPECT_EQ(object->SetShortDouble(1.5, 5001), nullptr);
  FreeShortProperty(old);
  EXPECT_EQ(object->ShortProperties()->Count(), 0);
  EXPECT_NE(object->SetShortDouble(1.5, 5001), nullptr);

  // An owner without a short list frees nothing it does not hold.
  TUniversalObject* other = list.AddNew(2, 0, 10, "p");
  TPropertyObject_Short* otherExtra = other->ProvideExtraPropertyList()->Add(nullptr, pkByte);
  FreeShortProperty(otherExtra);
  EXPECT_EQ(other->ExtraProperties()->Count(), 1);
  // A null pointer is accepted and does nothing.
  FreeShortProperty(nullptr);
  EXPECT_TRUE(shown.empty());
}

// ---------------------------------------------------------------------------
// Change queries

struct ChangeCase {
  // State is the raw byte of a property, code selects the question put to it, and expected is the
  // answer.
  uint8_t state;
  int code;
  bool expected;
};

// Codes 0, 5, 13 and 21 ask for any change, 10 and 18 for new, 11 and 19 for modified, 12 and 20
// for bit 1, and 33 is true whatever the state. Codes 9 and 30 to 32 concern table rows, so a
// single state byte answers them with false even when all three bits are set.
TEST_F(PropertyRecordsTest, ChangeCodesOfAProperty) {
  const uint8_t none = 0, isNew = 8, modified = 1, bit1 = 2;
  const std::vector<ChangeCase> cases = {
      {none, 0, false},   {isNew, 0, true},    {modified, 0, true},  {bit1, 0, true},
      {none, 5, false},   {bit1, 5, true},     {isNew, 13, true},    {bit1, 21, true},  {none, 21, false},
      {isNew, 10, true},  {modified, 10, false}, {bit1, 18, false},  {isNew, 18, true},
      {modified, 11, true}, {isNew, 11, false}, {modified, 19, true}, {bit1, 19, false},
      {bit1, 12, true},   {modified, 12, false}, {bit1, 20, true},   {isNew, 20, false},
      {none, 33, true},   {isNew | modified | bit1, 9, false},        {isNew, 30, false},
      {modified, 31, false}, {bit1, 32, false}, {isNew | modified | bit1, 1, false},
  };
  for (const ChangeCase& c : cases) {
    EXPECT_EQ(PropertyStateHasChanges(c.state, c.code), c.expected)
        << "state " << int(c.state) << " code " << c.code;
  }
  TPr_Boolean_Short p(nullptr, nullptr);
  // A fresh property is new and modified, which satisfies code 10, but bit 1 is clear and code 12
  // fails.
  EXPECT_TRUE(p.HasChanges(10));
  EXPECT_FALSE(p.HasChanges(12));
  p.ResetFlags(false, false);
  EXPECT_TRUE(p.HasChanges(33));
  EXPECT_FALSE(p.HasChanges(0));
}

TEST_F(PropertyRecordsTest, ChangeCodesOfRows) {
  TPr_Table_Short table(nullptr, nullptr);
  TRowPropertyList_Short* row = table.AddRow(true, -1);
  // For a row's own state, 9 asks for any change, 30 for new, 31 for modified and 32 for bit 1. A
  // cell code such as 10 gets false here.
  EXPECT_TRUE(row->HasRowChanges(9));
  EXPECT_TRUE(row->HasRowChanges(30));
  EXPECT_TRUE(row->HasRowChanges(31));
  EXPECT_FALSE(row->HasRowChanges(32));
  EXPECT_FALSE(row->HasRowChanges(10));
  // Code 33 holds for a row exactly when it has a cell.
  EXPECT_FALSE(row->HasChanges(33));
  row->Add(nullptr, pkBoolean);
  EXPECT_TRUE(row->HasChanges(33));
  row->ResetFlags();
  EXPECT_FALSE(row->HasChanges(0));
  EXPECT_FALSE(row->GetModified());
  // Raises the modified flag too, as it does for a property, so 31 is true along with 32.
  row->SetStateBit1(true);
  EXPECT_TRUE(row->HasRowChanges(32));
  EXPECT_TRUE(row->HasRowChanges(31));

  // A table whose rows were all reset answers 30 false, until a row is added.
  table.ResetFlags(false, false);
  EXPECT_FALSE(table.HasChanges(30));
  EXPECT_FALSE(table.HasChanges(0));
  table.AddRow(false, -1);
  EXPECT_TRUE(table.HasChanges(30));
  EXPECT_TRUE(table.HasChanges(9));
  // A cell's change reaches the table through code 10.
  table.ResetFlags(false, false);
  // Only the cell is marked here, not its row or the table, so code 10 has to be passed down
  // through the rows.
  table.GetRow(0)->GetItem(0)->SetNew(true);
  EXPECT_TRUE(table.HasChanges(10));
  // Keeping the parts leaves the rows as they are.
  table.AddRow(false, -1);
  table.ResetFlags(true, false);
  EXPECT_TRUE(table.HasChanges(30));

  // A property that is no table never answers the row codes.
  TPr_Text_Short text(nullptr, nullptr);
  EXPECT_FALSE(text.HasChanges(9));
}

// ---------------------------------------------------------------------------
// Table rows

TEST_F(PropertyRecordsTest, RowRecordIsByteExactAndReadsBack) {
  TPr_Table_Short table(nullptr, nullptr);
  TRowPropertyList_Short* row = table.AddRow(true, -1);
  row->RowTag = 8;
  row->Mark = 3;
  auto* cell = dynamic_cast<TPr_Boolean_Short*>(row->Add(nullptr, pkBoolean));
  cell->SetValue(true);
  cell->ResetFlags(false, false);
  TMemoryStream s;
  row->SaveToStream(s, 17);
  // A row is stored as the short list of its cells, and only behind the end byte 10 come its own
  // fields: row number, state, mark, date stamp, stamp word, row id and RowTag. The cell was reset
  // to 0 while the row still writes 9, since the two states are separate.
  const auto expected = Bytes()
                            .U8(9).I32(1)
                            .U8(11).U8(pkBoolean).I32(0).U8(0).U8(0).F64(36526.0).U16(0).I32(0).U8(0).U8(1)
                            .U8(10)
                            .I16(1).U8(9).U8(3).F64(36526.0).U16(0).I32(-1).I32(8);
  EXPECT_EQ(s.Bytes(), expected.Data());

  TRowPropertyList_Short back(nullptr, &table);
  TMemoryStream in(expected.Data());
  in.ReadU8();
  back.LoadFromStream(in, 17);
  EXPECT_EQ(back.RowId(), -1);
  EXPECT_EQ(back.RowTag, 8);
  EXPECT_EQ(back.RowNumber, 1);
  EXPECT_EQ(back.Mark, 3);
  EXPECT_EQ(back.State(), 9);
  ASSERT_EQ(back.Count(), 1);
  EXPECT_TRUE(dynamic_cast<TPr_Boolean_Short*>(back.GetItem(0))->GetValue());
}

TEST_F(PropertyRecordsTest, RowVersionGates) {
  // Version 4: no state, mark, date stamp or stamp word.
  const auto v4 = Bytes().U8(9).I32(0).U8(10).I16(6).I32(-3).I32(5);
  TRowPropertyList_Short row(nullptr, nullptr);
  // State and mark are set away from their defaults first. The load must put the defaults back for
  // fields the version lacks, not leave old contents standing.
  row.ResetFlags();
  row.Mark = 7;
  TMemoryStream s(v4.Data());
  s.ReadU8();
  row.LoadFromStream(s, 4);
  EXPECT_EQ(row.State(), kStateNewAndModified);
  EXPECT_EQ(row.Mark, 0);
  EXPECT_EQ(row.DateStamp, 36526.0);
  EXPECT_EQ(row.RowNumber, 6);
  EXPECT_EQ(row.RowId(), -3);
  EXPECT_EQ(row.RowTag, 5);

  // Version 2: no row number either.
  const auto v2 = Bytes().U8(9).I32(0).U8(10).I32(-4).I32(6);
  TRowPropertyList_Short old(nullptr, nullptr);
  TMemoryStream s2(v2.Data());
  s2.ReadU8();
  old.LoadFromStream(s2, 2);
  EXPECT_EQ(old.RowNumber, 0);
  EXPECT_EQ(old.RowId(), -4);
}

TEST_F(PropertyRecordsTest, RowAssignTakesTheRowHeaderOrTheDefaults) {
  TRowPropertyList_Short source(nullptr, nullptr);
  source.SetRowId(-9);
  source.RowTag = 4;
  source.RowNumber = 3;
  source.Mark = 2;
  source.StampWord = 5;
  // Clears the state to 0 so that it differs from that of a new row; the target can show 0 only by
  // taking it from the source.
  source.ResetFlags();
  source.Add(nullptr, pkText);
  TRowPropertyList_Short row(nullptr, nullptr);
  row.Assign(source, false);
  EXPECT_EQ(row.RowId(), -9);
  EXPECT_EQ(row.RowTag, 4);
  EXPECT_EQ(row.RowNumber, 3);
  EXPECT_EQ(row.Mark, 2);
  EXPECT_EQ(row.StampWord, 5);
  EXPECT_EQ(row.State(), 0);
  EXPECT_EQ(row.Count(), 1);

  TPropertyList_Short plain(nullptr);
  plain.Add(nullptr, pkText);
  plain.Add(nullptr, pkByte);
  // A plain list has no row header, so the values taken over before must be replaced by defaults:
  // id 0, RowTag -1, number 0 and a new, modified state. The reset flag applies to the copied
  // cells, not to the row itself.
  row.Assign(plain, true);
  EXPECT_EQ(row.RowId(), 0);
  EXPECT_EQ(row.RowTag, -1);
  EXPECT_EQ(row.RowNumber, 0);
  EXPECT_EQ(row.State(), kStateNewAndModified);
  ASSERT_EQ(row.Count(), 2);
  EXPECT_EQ(row.GetItem(1)->State(), 0);  // cells reset
  // The row's own mark is back at 0, which is bit 0 of the mask.
  EXPECT_TRUE(row.HasOwnMark(1));
  row.Mark = 40;
  EXPECT_FALSE(row.HasMark(4));  // cells have mark 0, the row 40
  row.GetItem(0)->Mark = 1;
  // Mask 2 matches the first cell's mark 1, not the row's mark 40, which lies outside any mask.
  // HasMark therefore looks at the cells, HasOwnMark at the row.
  EXPECT_TRUE(row.HasMark(2));
}

TEST_F(PropertyRecordsTest, DeeplyNestedTablesFailInsteadOfExhaustingTheStack) {
  // A short table in a row of a short table in a row ... far deeper than any data.
  const int depth = 5000;
  Bytes b;
  b.U8(9);
  for (int i = 0; i < depth; ++i) {
    // Each level is a list with one table record, whose single row opens the next list. Loading
    // recurses once per level, so without a depth limit the data would decide how much stack is
    // used.
    b.I32(1).U8(11).U8(pkTable).I32(1).U8(0).U8(0).F64(36526.0).U16(0).I32(0).U8(0);
    b.I32(1).U8(9);  // one row, its cells follow
  }
  b.I32(0).U8(10);
  TPropertyList_Short list(nullptr);
  EXPECT_THROW(LoadShort(list, b.Data(), 17), EKellsetReported);
  EXPECT_EQ(list.Count(), 0);
  // One message for the whole load, although the failure passes through many nested loaders on its
  // way out; each of them reporting it would flood the user.
  EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
