/*
 * Checks how the compound property kinds (tables, choices, links, images, streams, multi-lists,
 * error records, graphic links) store, copy, compare and track their state. Most tests spell out
 * the expected bytes with `Bytes`, compare them with `Payload`, read them back through `ReadLong`
 * or `ReadShort` at a given version and write them again. The long kinds can serve as definitions
 * from which the short ones take default values. The damage tests load whole lists instead,
 * because there the reporting and the clean-up of the enclosing list matter too.
 */
#include <gtest/gtest.h>

#include "objectstore/CompoundProperties.h"
#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"
#include "objectstore/tests/PropertyTestSupport.h"

using proptest::Bytes;
using proptest::Payload;
using proptest::ReadLong;
using proptest::ReadShort;

namespace {

// The base supplies `shown` and `Texts()`, with which the tests count the reported messages.
// Messages add up within a test, so one that provokes several must clear `shown` in between.
class CompoundKindsTest : public proptest::StoreFixture {};

// A long Boolean record of version 12 (legacy int32 and byte behind the header).
Bytes& LongBooleanV12(Bytes& b, int32_t id, bool value) {
  // Compared with the version 17 record in LongTablePayloadAndColumns, one byte is absent before
  // the I16 ahead of the name. The value byte comes after the 8, where the kind's own payload
  // starts.
  return b.U8(7).U8(pkBoolean).I32(id).U8(0).U8(0).F64(36526.0).U16(0).I32(0).I16(0).Str("s", 12)
      .I32(0).I32(0).I32(0).I32(0).I32(0).U8(0).U8(8).U8(value ? 1 : 0);
}

// ---------------------------------------------------------------------------
// Short table rows

TEST_F(CompoundKindsTest, AddRowNumbersRowsAndFindsFreeIds) {
  TPr_Table_Short table(nullptr, nullptr);
  // With true, AddRow searches for a free id, starting at the second argument and going down, so
  // the three rows get -1, -2 and -3.
  for (int i = 0; i < 3; ++i) table.AddRow(true, -1);
  ASSERT_EQ(table.RowCount(), 3);
  for (int i = 0; i < 3; ++i) {
    // Ids fall while row numbers rise from 1: for i = 2 the row has id -3 and number 3.
    EXPECT_EQ(table.GetRow(i)->RowId(), -1 - i);
    EXPECT_EQ(table.GetRow(i)->RowNumber, i + 1);
    EXPECT_EQ(table.GetRow(i)->Table(), &table);
  }
  EXPECT_EQ(table.GetMaxRowNumber(), 3);
  EXPECT_EQ(table.FindRowById(-2), table.GetRow(1));
  // A missing id and an index past the end both give null, but together they cause just one
  // message.
  EXPECT_EQ(table.FindRowById(-9), nullptr);
  EXPECT_EQ(table.GetRow(3), nullptr);
  EXPECT_EQ(shown.size(), 1u);

  TPr_Table_Short other(nullptr, nullptr);
  // The ids -10 and -11 are set by hand so that the next search, starting at -10, has to skip both
  // and end at -12.
  other.AddRow(false, 0)->SetRowId(-10);
  other.AddRow(false, 0)->SetRowId(-11);
  EXPECT_EQ(other.AddRow(true, -10)->RowId(), -12);
  EXPECT_EQ(other.AddRow(true, 5)->RowId(), -1);  // the search starts at -1
  // With false there is no search: the row keeps id 0.
  EXPECT_EQ(other.AddRow(false, 0)->RowId(), 0);
  // The row added with start 5 already took -1, so the next free id downwards is -2.
  EXPECT_EQ(other.GetFreeRowId(-1), -2);

  other.ClearRows();
  EXPECT_EQ(other.RowCount(), 0);
  EXPECT_EQ(other.GetMaxRowNumber(), 0);
}

TEST_F(CompoundKindsTest, ShortTableCopiesOnlyFromAShortTable) {
  TPr_Table_Short source(nullptr, nullptr);
  source.AuxWord = 6;
  TRowPropertyList_Short* row = source.AddRow(true, -1);
  dynamic_cast<TPr_Text_Short*>(row->Add(nullptr, pkText))->SetValue("Zelle");
  // AddRow gave this row number 1; the 9 shows later that copying keeps the number and does not
  // count the rows anew.
  row->RowNumber = 9;
  TPr_Table_Short target(nullptr, nullptr);
  // Two rows stand in the target beforehand: the count of 1 after the copy proves that rows are
  // replaced, not appended.
  target.AddRow(true, -1);
  target.AddRow(true, -1);
  EXPECT_TRUE(target.AssignValue(source));
  ASSERT_EQ(target.RowCount(), 1);
  EXPECT_NE(target.GetRow(0), row);
  EXPECT_EQ(target.GetRow(0)->RowNumber, 9);
  EXPECT_EQ(target.GetRow(0)->RowId(), -1);
  // The copied row must point to its new table, not to the one it was copied from.
  EXPECT_EQ(target.GetRow(0)->Table(), &target);
  EXPECT_EQ(dynamic_cast<TPr_Text_Short*>(target.GetRow(0)->GetItem(0))->GetValue(), "Zelle");
  EXPECT_EQ(target.AuxWord, 6);

  TPr_Choose_Short choice(nullptr, nullptr);
  // A source of another kind is refused with false, yet the target's rows are gone afterwards. A
  // caller can't count on the old value after a failed assignment.
  EXPECT_FALSE(target.AssignValue(choice));
  EXPECT_EQ(target.RowCount(), 0);
  EXPECT_EQ(target.GetAsText(), "Tabelle");
}

TEST_F(CompoundKindsTest, ShortTablePayload) {
  TPr_Table_Short table(nullptr, nullptr);
  TRowPropertyList_Short* row = table.AddRow(true, -1);
  row->RowTag = 2;
  row->Add(nullptr, pkByte);
  // The reset makes the cell's state byte 0 in the payload, while the row, which stays new, writes
  // 9.
  row->GetItem(0)->ResetFlags(false, false);
  table.AuxWord = 3;
  // After the row count come the row's cells as a short list (9, count, 11 before the cell, 10
  // behind it). The row's own fields follow the cells: number 1, state 9 and, at the end, id -1
  // and tag 2. The table's AuxWord 3 is last.
  const auto payload = Bytes()
                           .I32(1)
                           .U8(9).I32(1)
                           .U8(11).U8(pkByte).I32(0).U8(0).U8(0).F64(36526.0).U16(0).I32(0).U8(0).U8(0)
                           .U8(10)
                           .I16(1).U8(9).U8(0).F64(36526.0).U16(0).I32(-1).I32(2)
                           .I16(3)
                           .Data();
  EXPECT_EQ(Payload(table), payload);
  auto back = ReadShort(pkTable, 17, payload);
  auto& read = dynamic_cast<TPr_Table_Short&>(*back);
  ASSERT_EQ(read.RowCount(), 1);
  EXPECT_EQ(read.GetRow(0)->RowId(), -1);
  EXPECT_EQ(read.GetRow(0)->RowTag, 2);
  EXPECT_EQ(read.GetRow(0)->Count(), 1);
  EXPECT_EQ(read.AuxWord, 3);
  EXPECT_EQ(Payload(read), payload);

  // Before version 11 there is no AuxWord.
  auto old = ReadShort(pkTable, 10, Bytes().I32(0).Data());
  // The payload is only a row count of 0, so a reader that asked for AuxWord here would run out of
  // input. The field keeps its default -1.
  EXPECT_EQ(dynamic_cast<TPr_Table_Short&>(*old).AuxWord, -1);
}

TEST_F(CompoundKindsTest, ShortTableMarksAndResets) {
  TPr_Table_Short table(nullptr, nullptr);
  TRowPropertyList_Short* row = table.AddRow(true, -1);
  row->Add(nullptr, pkBoolean)->Mark = 5;
  // HasMark takes a bit mask in which mark n stands for bit n, so mark 0 answers to 1 and mark 5
  // to 32.
  EXPECT_TRUE(table.HasMark(1));  // the table's own mark 0
  // Mark 40 keeps the table itself from answering the masks below, which leaves the row and the
  // cell to answer them.
  table.Mark = 40;
  EXPECT_TRUE(table.HasMark(32));  // the cell's mark 5
  EXPECT_FALSE(table.HasMark(2));  // the row's mark 0 is bit 0
  EXPECT_TRUE(table.HasMark(1));
  // The reset runs from the table through its rows down to the cells.
  table.ResetFlags(false, false);
  EXPECT_FALSE(row->GetNew());
  EXPECT_FALSE(row->GetItem(0)->GetModified());
}

// ---------------------------------------------------------------------------
// Long table

TEST_F(CompoundKindsTest, LongTablePayloadAndColumns) {
  TPr_Table table(nullptr, 1, "T");
  table.Columns().Add(1, "c", pkBoolean);
  table.ColumnInts1().Add(4);
  table.SetTableFlag1(false);
  table.SetTableFlag4(false);
  // Clearing the two flags leaves 12, that is 8 + 4: the other option bits must survive.
  EXPECT_EQ(table.TableOptions, 12);
  Bytes payload;
  payload.I32(12).U8(5).I32(1);
  payload.U8(7).U8(pkBoolean).I32(1).U8(9).U8(0).F64(36526.0).U16(0).I32(0).U8(0).I16(0).Str("c");
  payload.I32(0).I32(0).I32(0).I32(0).U8(8).U8(0);
  // The 6 ends the column list. Two integer lists follow, each with 21 and a count: ColumnInts1
  // holding the 4 and ColumnInts2, which is empty. AuxWord, here -1, closes the payload.
  payload.U8(6).U8(21).I32(1).I32(4).U8(21).I32(0).I32(24).I32(64).I32(24).I16(-1);
  EXPECT_EQ(Payload(table), payload.Data());

  auto back = ReadLong(pkTable, 17, payload.Data());
  auto& read = dynamic_cast<TPr_Table&>(*back);
  EXPECT_EQ(read.GetColumnCount(), 1);
  EXPECT_EQ(read.GetColumn(0)->Kind(), pkBoolean);
  // With one column, index 1 is past the end: the result is null and one message is shown.
  EXPECT_EQ(read.GetColumn(1), nullptr);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(read.ColumnInts1().Items(), (std::vector<int32_t>{4}));
  EXPECT_EQ(Payload(read), payload.Data());
  EXPECT_EQ(read.GetAsText(), "Tabelle");

  // Resetting the table resets its column definitions unless it keeps its parts.
  EXPECT_TRUE(read.GetColumn(0)->GetNew());
  // The first argument true means that the parts are kept as they are, so the column stays new.
  read.ResetFlags(true, false);
  EXPECT_TRUE(read.GetColumn(0)->GetNew());
  read.ResetFlags(false, false);
  EXPECT_FALSE(read.GetColumn(0)->GetNew());

  read.Mark = 40;
  read.GetColumn(0)->Mark = 3;
  // The column's mark 3 answers mask 8; no part carries mark 2, which mask 4 asks for.
  EXPECT_TRUE(read.HasMark(8));
  EXPECT_FALSE(read.HasMark(4));

  TPr_Table copy(nullptr, 2, "");
  // This column has to disappear, since Assign replaces the column list.
  copy.Columns().Add(5, "weg", pkText);
  copy.Assign(read);
  EXPECT_EQ(copy.GetColumnCount(), 1);
  EXPECT_NE(copy.GetColumn(0), read.GetColumn(0));
  EXPECT_EQ(copy.TableOptions, 12);
  // The payload starts behind the record header, so the tables' own ids and names play no part in
  // this comparison.
  EXPECT_EQ(Payload(copy), Payload(read));
}

TEST_F(CompoundKindsTest, OldLongTableGetsAZeroPerColumn) {
  Bytes payload;
  payload.I32(30).U8(5).I32(4);
  for (int i = 0; i < 4; ++i) LongBooleanV12(payload, i + 1, i % 2 == 0);
  // Version 12 stores a single integer list here, 7 and 8; the second list of the current form is
  // absent.
  payload.U8(6).U8(21).I32(2).I32(7).I32(8).I32(24).I32(64).I32(24).I16(5);
  auto back = ReadLong(pkTable, 12, payload.Data());
  auto& read = dynamic_cast<TPr_Table&>(*back);
  EXPECT_EQ(read.GetColumnCount(), 4);
  EXPECT_EQ(read.ColumnInts1().Items(), (std::vector<int32_t>{7, 8}));
  // The first list is taken as stored, with two entries for four columns. The second is filled by
  // the reader, one zero for each of the four columns.
  EXPECT_EQ(read.ColumnInts2().Items(), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(read.AuxWord, 5);
}

TEST_F(CompoundKindsTest, DamagedColumnListFailsTheWholeRead) {
  // A long list holding a table whose column list ends early.
  Bytes b;
  b.U8(5).I32(1).U8(7).U8(pkTable).I32(1).U8(0).U8(0).F64(36526.0).U16(0).I32(0).U8(0).I16(0).Str("");
  b.I32(0).I32(0).I32(0).I32(0).U8(8);
  // The table's payload begins with its options 30 and a list of one column, whose record stops
  // right after the id.
  b.I32(30).U8(5).I32(1).U8(7).U8(pkBoolean).I32(1);  // cut inside the column record
  TPropertyList list(nullptr);
  // An entry from before the load: the count of 0 at the end shows that a failed load does not
  // bring back the old content.
  list.Add(3, "vorher", pkText);
  TMemoryStream s(b.Data());
  // LoadFromStream starts at the count, so the caller has to read the list's opening byte 5 first.
  s.ReadU8();
  EXPECT_THROW(list.LoadFromStream(s, 17), EKellsetReported);
  EXPECT_EQ(list.Count(), 0);
  // The column list reports; the enclosing list does not report again.
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Beim Laden des Memory-Streams ist in einer Propertyliste ein Fehler aufgetreten."}));
}

TEST_F(CompoundKindsTest, DamagedShortPayloadsFailTheirList) {
  // Each payload announces a count or length that can't be met: too large for the bytes that
  // follow, as with 1000 stream bytes where 4 are left, or negative. For a stream -1 is a valid
  // length meaning no stream, so the negative case there is -2.
  const std::vector<std::pair<uint8_t, std::vector<uint8_t>>> cases = {
      {pkTable, Bytes().I32(0x7FFFFFFF).Data()},
      {pkTable, Bytes().I32(-1).Data()},
      {pkStream, Bytes().I32(1000).I32(1).Data()},
      {pkStream, Bytes().I32(-2).Data()},
      {pkChoose, Bytes().U8(21).I32(100000).Data()},
      {pkImage, Bytes().I32(0x10000000).U8(1).Data()},
      {pkMultiList, Bytes().U8(24).I32(3).F64(1.0).Data()},
  };
  for (const auto& [kind, payload] : cases) {
    SCOPED_TRACE(PropertyKindName(kind));
    // Without this the messages of earlier cases would add up and the count of 1 below would fail
    // from the second case on.
    shown.clear();
    Bytes b;
    // The record header is complete, so the failure arises in the payload of the kind itself.
    b.U8(9).I32(1).U8(11).U8(kind).I32(1).U8(0).U8(0).F64(36526.0).U16(0).I32(0).U8(0).Append(payload);
    TPropertyList_Short list(nullptr);
    TMemoryStream s(b.Data());
    s.ReadU8();
    EXPECT_THROW(list.LoadFromStream(s, 17), EKellsetReported);
    // The property whose payload failed must not stay in the list half read.
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(shown.size(), 1u);
  }
}

// ---------------------------------------------------------------------------
// Choice

TEST_F(CompoundKindsTest, EditingChoicesMarksTheProperty) {
  TPr_Choose choice(nullptr, 1, "");
  choice.ResetFlags(false, false);
  // The list is edited directly, yet the property becomes modified: the list calls its owner back
  // on a change.
  choice.Choices().Add(3);
  EXPECT_TRUE(choice.GetModified());
  choice.ResetFlags(false, false);
  // Moving an entry onto its own place changes nothing and so must not mark the property.
  choice.Choices().Move(0, 0);
  EXPECT_FALSE(choice.GetModified());
  choice.Choices().Add(4);
  choice.ResetFlags(false, false);
  choice.Choices().Delete(0);
  EXPECT_TRUE(choice.GetModified());

  // Copying does not call back.
  TPr_Choose_Short source(nullptr, nullptr);
  source.Choices().Add(8);
  choice.ResetFlags(false, false);
  // A long choice accepts a short one as its source. The state stays as it was, so a caller that
  // wants the change marked has to do that itself.
  EXPECT_TRUE(choice.AssignValue(source));
  EXPECT_EQ(choice.Choices().Items(), (std::vector<int32_t>{8}));
  EXPECT_FALSE(choice.GetModified());
  TPr_Text text(nullptr, 1, "");
  EXPECT_FALSE(choice.AssignValue(text));
  EXPECT_EQ(choice.GetAsText(), "Auswahleigenschaft");
}

TEST_F(CompoundKindsTest, ChoicePayloadAndOldSingleValue) {
  // The old long form is two plain integers, ChoiceInfo 5 and the single choice 7, without a list
  // marker or count.
  auto old = ReadLong(pkChoose, 10, Bytes().I32(5).I32(7).Data());
  auto& choice = dynamic_cast<TPr_Choose&>(*old);
  EXPECT_EQ(choice.ChoiceInfo, 5);
  EXPECT_EQ(choice.Choices().Items(), (std::vector<int32_t>{7}));
  EXPECT_EQ(choice.State(), 0);  // reading does not mark
  // Writing uses the current form whatever was read: the 8 old bytes become 13, with marker 21 and
  // count 1 before the 7.
  EXPECT_EQ(Payload(choice), Bytes().I32(5).U8(21).I32(1).I32(7).Data());

  // The short form has no ChoiceInfo, so its old payload is the single choice alone.
  auto oldShort = ReadShort(pkChoose, 10, Bytes().I32(7).Data());
  EXPECT_EQ(dynamic_cast<TPr_Choose_Short&>(*oldShort).Choices().Items(), (std::vector<int32_t>{7}));
  EXPECT_EQ(Payload(*oldShort), Bytes().U8(21).I32(1).I32(7).Data());

  auto current = ReadShort(pkChoose, 17, Bytes().U8(21).I32(2).I32(1).I32(2).Data());
  EXPECT_EQ(dynamic_cast<TPr_Choose_Short&>(*current).Choices().Items(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(current->State(), 0);
}

TEST_F(CompoundKindsTest, ChoiceCopiesAndComparisons) {
  TPr_Choose definition(nullptr, 1, "");
  definition.Choices().Add(1);
  definition.Choices().Add(2);
  definition.ChoiceInfo2 = 4;
  TPr_Choose longCopy(nullptr, 2, "");
  longCopy.Assign(definition);
  EXPECT_EQ(longCopy.ChoiceInfo2, 4);
  EXPECT_EQ(longCopy.Choices().Items(), (std::vector<int32_t>{1, 2}));

  TPr_Choose_Short a(nullptr, &definition), b(nullptr, nullptr);
  a.TakeDefaultValue();
  EXPECT_EQ(a.Choices().Items(), (std::vector<int32_t>{1, 2}));
  a.ChoiceInfo2 = 3;
  b.Assign(a);
  EXPECT_EQ(b.ChoiceInfo2, 0);  // not copied by the short form
  // Only the choices are compared: ChoiceInfo2 is 3 on one side and 0 on the other, and the result
  // is still 0.
  EXPECT_EQ(a.Compare(b), 0);
  b.Choices().SetItem(1, 5);
  // For choices -1 only means different, since it comes out in both directions. It gives no order
  // to sort by.
  EXPECT_EQ(a.Compare(b), -1);
  EXPECT_EQ(b.Compare(a), -1);
  TPr_Text_Short text(nullptr, nullptr);
  // -2 says that the kinds can't be compared at all.
  EXPECT_EQ(a.Compare(text), -2);
}

// ---------------------------------------------------------------------------
// Link

TEST_F(CompoundKindsTest, ShortLinksCompareByIdsOrText) {
  TPr_Link_Short a(nullptr, nullptr), b(nullptr, nullptr);
  a.LinkKind = 2;
  b.LinkKind = 2;
  a.LinkId = b.LinkId = 4;
  a.LinkId2 = b.LinkId2 = 5;
  a.SetValue("x");
  b.SetValue("y");
  // With kind 2 on both sides the two ids decide and the texts are ignored, so "x" and "y" count
  // as equal.
  EXPECT_EQ(a.Compare(b), 0);
  b.LinkId2 = 6;
  EXPECT_EQ(a.Compare(b), -1);
  // Ids that differ give -1 in both directions, so this result is no order either.
  EXPECT_EQ(b.Compare(a), -1);
  // The kinds are now 1 and 2, and the texts decide instead of the ids, this time with a real
  // order.
  a.LinkKind = 1;
  EXPECT_EQ(a.Compare(b), -1);  // "x" before "y"
  a.LinkKind = 5;
  a.SetValue("z");
  EXPECT_EQ(a.Compare(b), 1);

  // A plain short text compares by text; other kinds are not comparable.
  TPr_Text_Short text(nullptr, nullptr);
  text.SetValue("z");
  a.LinkKind = 2;
  EXPECT_EQ(a.Compare(text), 0);
  EXPECT_EQ(text.Compare(a), 0);
  TPr_Byte_Short byte(nullptr, nullptr);
  EXPECT_EQ(a.Compare(byte), -2);
}

TEST_F(CompoundKindsTest, LinkAssignValueLeavesTheStateAlone) {
  TPr_Link_Short source(nullptr, nullptr), target(nullptr, nullptr);
  source.SetValue("Ziel");
  source.LinkKind = 3;
  source.LinkId = 11;
  source.LinkId2 = 12;
  target.ResetFlags(false, false);
  EXPECT_TRUE(target.AssignValue(source));
  EXPECT_EQ(target.GetValue(), "Ziel");
  EXPECT_EQ(target.LinkKind, 3);
  EXPECT_EQ(target.LinkId, 11);
  EXPECT_EQ(target.LinkId2, 12);
  EXPECT_EQ(target.State(), 0);

  TPr_Link longTarget(nullptr, 1, "");
  longTarget.ResetFlags(false, false);
  EXPECT_TRUE(longTarget.AssignValue(source));
  EXPECT_EQ(longTarget.LinkId, 11);
  EXPECT_FALSE(longTarget.GetModified());
  TPr_Text_Short text(nullptr, nullptr);
  // The assignment works in one direction only: a link refuses a text, while a text accepts a
  // link.
  EXPECT_FALSE(longTarget.AssignValue(text));
  // A text target takes the link's text.
  EXPECT_TRUE(text.AssignValue(source));
  EXPECT_EQ(text.GetValue(), "Ziel");
  // The refused text has left the old value alone, unlike a short table, which is emptied in that
  // case.
  EXPECT_EQ(longTarget.GetAsText(), "Ziel");

  TPr_Link definition(nullptr, 1, "");
  definition.SetValue("Vorgabe");
  definition.LinkKind = 4;
  // Set to something other than -1 so that the check below can tell whether the short link takes
  // it over.
  definition.AuxWord = 9;
  TPr_Link_Short fromDefinition(nullptr, &definition);
  fromDefinition.TakeDefaultValue();
  EXPECT_EQ(fromDefinition.GetValue(), "Vorgabe");
  EXPECT_EQ(fromDefinition.LinkKind, 4);
  EXPECT_EQ(fromDefinition.AuxWord, -1);  // not taken
}

TEST_F(CompoundKindsTest, LinkPayloadVersionGates) {
  TPr_Link link(nullptr, 1, "");
  link.SetValue("a");
  link.LinkKind = 2;
  link.LinkId = 3;
  link.LinkId2 = 4;
  const auto payload = Bytes().Str("a").I16(-1).U8(2).I32(3).I32(4).Data();
  EXPECT_EQ(Payload(link), payload);
  auto back = ReadLong(pkLink, 17, payload);
  EXPECT_EQ(dynamic_cast<TPr_Link&>(*back).LinkId2, 4);

  // Version 5 stores only the text; the kind then falls back to 1 and both ids to 0.
  auto v5 = ReadShort(pkLink, 5, Bytes().Str("a", 5).Data());
  auto& l5 = dynamic_cast<TPr_Link_Short&>(*v5);
  EXPECT_EQ(l5.LinkKind, 1);
  EXPECT_EQ(l5.LinkId, 0);
  EXPECT_EQ(l5.LinkId2, 0);
  // Version 6 adds the kind and the first id directly behind the text. The I16 between them and
  // the second id are not yet there.
  auto v6 = ReadLong(pkLink, 6, Bytes().Str("a", 6).U8(2).I32(3).Data());
  auto& l6 = dynamic_cast<TPr_Link&>(*v6);
  EXPECT_EQ(l6.LinkKind, 2);
  EXPECT_EQ(l6.LinkId, 3);
  EXPECT_EQ(l6.LinkId2, 0);
}

// ---------------------------------------------------------------------------
// Image and stream

TEST_F(CompoundKindsTest, ImagePayloads) {
  TPr_Image empty(nullptr, 1, "");
  // Length -1 means no picture. The long form goes on with ImageInfo and the default display size
  // 35 by 45, the short form ends here.
  EXPECT_EQ(Payload(empty), Bytes().I32(-1).I32(0).U16(35).U16(45).Data());
  TPr_Image_Short emptyShort(nullptr, nullptr);
  EXPECT_EQ(Payload(emptyShort), Bytes().I32(-1).Data());

  // A picture keeps its bytes and its type byte.
  const auto withPicture = Bytes().I32(3).U8(0xFF).U8(0xD8).U8(0xFF).U8(3).I32(7).U16(10).U16(20).Data();
  auto back = ReadLong(pkImage, 17, withPicture);
  auto& image = dynamic_cast<TPr_Image&>(*back);
  ASSERT_NE(image.GetPicture(), nullptr);
  EXPECT_EQ(image.GetPicture()->Data, (std::vector<uint8_t>{0xFF, 0xD8, 0xFF}));
  EXPECT_EQ(image.GetPicture()->GraphicType, 3);
  EXPECT_EQ(image.ImageInfo, 7);
  EXPECT_EQ(image.DisplayWidth, 10);
  EXPECT_EQ(Payload(image), withPicture);
  EXPECT_EQ(image.GetAsText(), "Image");

  auto v10 = ReadLong(pkImage, 10, Bytes().I32(-1).I32(2).Data());
  auto& old = dynamic_cast<TPr_Image&>(*v10);
  EXPECT_EQ(old.GetPicture(), nullptr);
  EXPECT_EQ(old.ImageInfo, 2);
  EXPECT_EQ(old.DisplayWidth, 35);
  EXPECT_EQ(old.DisplayHeight, 45);

  // Copies hold their own picture; a source without one gives an empty one.
  TPr_Image_Short shortImage(nullptr, back.get());
  shortImage.ResetFlags(false, false);
  shortImage.TakeDefaultValue();
  ASSERT_NE(shortImage.GetPicture(), nullptr);
  EXPECT_NE(shortImage.GetPicture(), image.GetPicture());
  EXPECT_EQ(*shortImage.GetPicture(), *image.GetPicture());
  // Taking the default marks an image as modified, which a graphic link does not do.
  EXPECT_TRUE(shortImage.GetModified());
  TPr_Image copy(nullptr, 2, "");
  copy.Assign(empty);
  // The copy holds an empty picture object where the source has none. Both are written as length
  // -1, so the payloads agree.
  ASSERT_NE(copy.GetPicture(), nullptr);
  EXPECT_TRUE(copy.GetPicture()->Data.empty());
  EXPECT_EQ(Payload(copy), Payload(empty));
}

TEST_F(CompoundKindsTest, StreamPayloads) {
  // In the long form, length 0 gives an empty stream and -1 gives none, and the two stay apart
  // when written.
  auto longEmpty = ReadLong(pkStream, 17, Bytes().I32(0).Data());
  ASSERT_NE(dynamic_cast<TPr_Stream&>(*longEmpty).GetStream(), nullptr);
  EXPECT_EQ(dynamic_cast<TPr_Stream&>(*longEmpty).GetStream()->Size(), 0u);
  EXPECT_EQ(Payload(*longEmpty), Bytes().I32(0).Data());
  auto longNone = ReadLong(pkStream, 17, Bytes().I32(-1).Data());
  EXPECT_EQ(dynamic_cast<TPr_Stream&>(*longNone).GetStream(), nullptr);
  // The short form does not keep that difference: length 0 is read as no stream and written back
  // as -1.
  auto shortEmpty = ReadShort(pkStream, 17, Bytes().I32(0).Data());
  EXPECT_EQ(dynamic_cast<TPr_Stream_Short&>(*shortEmpty).GetStream(), nullptr);
  EXPECT_EQ(Payload(*shortEmpty), Bytes().I32(-1).Data());

  const auto bytes = Bytes().I32(3).U8(1).U8(2).U8(3).Data();
  auto longFull = ReadLong(pkStream, 17, bytes);
  TMemoryStream* held = dynamic_cast<TPr_Stream&>(*longFull).GetStream();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->Bytes(), (std::vector<uint8_t>{1, 2, 3}));
  // The stream is rewound after loading, so a user can read it from the start.
  EXPECT_EQ(held->Position(), 0u);
  EXPECT_EQ(longFull->GetAsText(), "Stream");

  TPr_Stream_Short value(nullptr, longFull.get());
  value.ResetFlags(false, false);
  value.TakeDefaultValue();
  ASSERT_NE(value.GetStream(), nullptr);
  EXPECT_NE(value.GetStream(), held);
  EXPECT_EQ(value.GetStream()->Bytes(), held->Bytes());
  EXPECT_TRUE(value.GetModified());
  EXPECT_EQ(Payload(value), bytes);
  value.SetStream(nullptr);
  EXPECT_EQ(value.GetStream(), nullptr);

  TPr_Stream copy(nullptr, 2, "");
  copy.Assign(*longFull);
  EXPECT_EQ(copy.GetStream()->Bytes(), held->Bytes());
  copy.Assign(*longNone);
  // Copying from a source without a stream removes the one held so far, where an image would get
  // an empty picture.
  EXPECT_EQ(copy.GetStream(), nullptr);
}

// ---------------------------------------------------------------------------
// Multi-list, error, graphic link

TEST_F(CompoundKindsTest, MultiListWritesOnlyItsPresentLists) {
  TPr_MultiList multi(nullptr, 1, "");
  EXPECT_EQ(Payload(multi), Bytes().U8(26).Data());
  // The Provide methods create their list on first use. A list nobody provided stays null, also
  // after reading, so its getter needs a null check.
  multi.ProvideDoubles()->Add(2.5);
  const auto payload = Bytes().U8(24).I32(1).F64(2.5).U8(26).Data();
  EXPECT_EQ(Payload(multi), payload);

  auto back = ReadLong(pkMultiList, 17, payload);
  auto& read = dynamic_cast<TPr_MultiList&>(*back);
  EXPECT_EQ(read.Objects(), nullptr);
  EXPECT_EQ(read.Integers(), nullptr);
  EXPECT_EQ(read.Integers2D(), nullptr);
  ASSERT_NE(read.Doubles(), nullptr);
  EXPECT_EQ(read.Doubles()->Items(), (std::vector<double>{2.5}));
  EXPECT_EQ(read.Doubles2D(), nullptr);
  EXPECT_EQ(read.IntegerDoubles(), nullptr);
  EXPECT_EQ(read.GetAsText(), "Multiliste");
}

TEST_F(CompoundKindsTest, MultiListNumberListsRoundTripInTheirOrder) {
  TPr_MultiList_Short multi(nullptr, nullptr);
  // The lists are created in another order than they are written. The payload's order is fixed and
  // not ascending: 21, 22, 25, 23, then the end byte 26.
  multi.ProvideIntegerDoubles()->Add(1, 0.5);
  multi.ProvideIntegers()->Add(7);
  TIntegerList row;
  row.Add(1);
  row.Add(2);
  multi.ProvideIntegers2D(2)->Add(&row);
  // A list with a column count but no rows still counts as present and gets its own section.
  multi.ProvideDoubles2D(1);
  const auto payload = Bytes()
                           .U8(21).I32(1).I32(7)
                           .U8(22).I32(2).U8(0).U8(1).I32(1).U8(21).I32(2).I32(1).I32(2)
                           .U8(25).I32(1).U8(0).U8(1).I32(0)
                           .U8(23).I32(1).I32(1).I32(0).F64(0.5)
                           .U8(26)
                           .Data();
  EXPECT_EQ(Payload(multi), payload);
  auto back = ReadShort(pkMultiList, 17, payload);
  auto& read = dynamic_cast<TPr_MultiList_Short&>(*back);
  EXPECT_EQ(read.Integers2D()->Columns(), 2);  // the record sets the column count
  EXPECT_EQ(read.Doubles2D()->Columns(), 1);
  EXPECT_EQ(Payload(read), payload);
}

TEST_F(CompoundKindsTest, MultiListCopyTakesTheSourceColumns) {
  TPr_MultiList source(nullptr, 1, "");
  // AddRow creates a full row of three zeros, so setting index 2 gives 0, 0, 9.
  source.ProvideIntegers2D(3)->AddRow()->SetItem(2, 9);
  TPr_MultiList target(nullptr, 2, "");
  target.ProvideIntegers()->Add(1);
  target.Assign(source);
  ASSERT_NE(target.Integers2D(), nullptr);
  EXPECT_EQ(target.Integers2D()->Columns(), 3);
  EXPECT_EQ(target.Integers2D()->GetRow(0)->Items(), (std::vector<int32_t>{0, 0, 9}));
  ASSERT_NE(target.Integers(), nullptr);  // present lists stay present, emptied
  EXPECT_EQ(target.Integers()->Count(), 0);
  // Assign takes over the id as well: the target was created with 2.
  EXPECT_EQ(target.Id(), 1);
}

TEST_F(CompoundKindsTest, MultiListHoldsObjectsWithTheirProperties) {
  TPr_MultiList multi(nullptr, 1, "");
  TUniversalList* objects = multi.ProvideObjects();
  EXPECT_EQ(objects->Owner, nullptr);
  EXPECT_EQ(multi.ProvideObjects(), objects);
  TUniversalObject* item = objects->AddNew(5, 0, 700, "Teil");
  // The setter takes the value first and then the property id 9; GetShortDouble takes the id
  // first.
  item->SetShortDouble(2.5, 9);
  multi.ProvideIntegers()->Add(3);
  const auto payload = Payload(multi);
  // The object-list section comes first, then the integers, then the end byte.
  ASSERT_GT(payload.size(), 10u);
  EXPECT_EQ(payload.front(), 1);
  // The tail is 10 bytes long: marker 1, count 4, value 4 and end byte 1.
  EXPECT_EQ(std::vector<uint8_t>(payload.end() - 10, payload.end()),
            Bytes().U8(21).I32(1).I32(3).U8(26).Data());

  auto back = ReadLong(pkMultiList, 17, payload);
  auto& read = dynamic_cast<TPr_MultiList&>(*back);
  ASSERT_NE(read.Objects(), nullptr);
  ASSERT_EQ(read.Objects()->Count(), 1);
  double value = 0.0;
  EXPECT_NE(read.Objects()->GetItem(0)->GetShortDouble(9, value), nullptr);
  EXPECT_EQ(value, 2.5);
  EXPECT_EQ(read.Objects()->GetItem(0)->Key, 700);
  EXPECT_EQ(Payload(read), payload);

  // A copy holds its own objects with their properties.
  TPr_MultiList copy(nullptr, 2, "");
  copy.ProvideObjects()->AddNew(6, 0, 1, "weg");
  copy.Assign(multi);
  ASSERT_EQ(copy.Objects()->Count(), 1);
  EXPECT_NE(copy.Objects()->GetItem(0), item);
  EXPECT_EQ(copy.Objects()->GetItem(0)->Name, "Teil");
  EXPECT_NE(copy.Objects()->GetItem(0)->GetShortDouble(9, value), nullptr);
  EXPECT_EQ(value, 2.5);

  // Resetting reaches the held objects only when asked.
  EXPECT_TRUE(item->GetModified());
  // The second argument false leaves the held objects and their properties alone, although the
  // multi-list itself is reset.
  multi.ResetFlags(false, false);
  EXPECT_TRUE(item->GetModified());
  EXPECT_TRUE(item->FindShortProperty(9)->GetModified());
  multi.ResetFlags(false, true);
  EXPECT_FALSE(item->GetModified());
  EXPECT_FALSE(item->FindShortProperty(9)->GetModified());
  EXPECT_FALSE(multi.GetModified());
}

// Multi-lists nested in the objects of multi-lists, `depth` deep.
std::vector<uint8_t> NestedMultiLists(int depth) {
  TPropertyList_Short top(nullptr);
  auto* multi = dynamic_cast<TPr_MultiList_Short*>(top.Add(nullptr, pkMultiList));
  // The loop runs depth - 1 times and moves `multi` one level inwards each time, so depth 10 gives
  // ten multi-lists with nine objects between them. The innermost holds a single number.
  for (int level = 1; level < depth; ++level) {
    TUniversalObject* object = multi->ProvideObjects()->AddNew(level, 0, 1, "");
    multi = dynamic_cast<TPr_MultiList_Short*>(object->ProvideShortPropertyList()->Add(nullptr, pkMultiList));
  }
  multi->ProvideDoubles()->Add(1.0);
  TMemoryStream s;
  top.SaveToStream(s, 17);
  return s.TakeBytes();
}

TEST_F(CompoundKindsTest, NestingIsReadUpToALimit) {
  TPropertyList_Short shallow(nullptr);
  TMemoryStream s(NestedMultiLists(10));
  s.ReadU8();
  shallow.LoadFromStream(s, 17);
  EXPECT_EQ(shallow.Count(), 1);
  EXPECT_TRUE(shown.empty());

  TPropertyList_Short deep(nullptr);
  // Building and writing 200 levels works; only reading refuses them. The test places the limit
  // between 10 and 200 without fixing its exact value.
  TMemoryStream d(NestedMultiLists(200));
  d.ReadU8();
  EXPECT_THROW(deep.LoadFromStream(d, 17), EKellsetReported);
  EXPECT_EQ(deep.Count(), 0);
  // The failure passes through many enclosing lists and still shows a single message.
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(CompoundKindsTest, ErrorRecord) {
  TPropertyList list(nullptr);
  auto* error = dynamic_cast<TPr_Error*>(list.Add(1, "", pkError));
  ASSERT_NE(error, nullptr);
  error->ErrorInt1 = 1;
  error->ErrorByte1 = 2;
  error->ErrorText1 = "a";
  error->ErrorByte2 = 3;
  error->ErrorInt2 = 4;
  error->ErrorMessage = "Meldung";
  error->ErrorText2 = "b";
  const auto payload = Bytes().I32(1).U8(2).Str("a").U8(3).I32(4).Str("Meldung").Str("b").Data();
  EXPECT_EQ(Payload(*error), payload);
  auto back = ReadLong(pkError, 17, payload);
  EXPECT_EQ(back->Id(), 1);  // a stored record brings its own id
  // Of the three texts in the record, ErrorMessage is the one shown as the property's text.
  EXPECT_EQ(back->GetAsText(), "Meldung");
  TPr_Error copy(nullptr);
  copy.Assign(*error);
  EXPECT_EQ(Payload(copy), payload);
}

TEST_F(CompoundKindsTest, GraphicLinkPayloads) {
  TPr_GraphicLink link(nullptr, 4);
  link.Links().Add(5);
  link.LinkInt1 = 1;
  link.LinkInt2 = 2;
  link.LinkByte1 = 3;
  link.LinkByte2 = 4;
  link.LinkByte3 = 5;
  link.LinkInt3 = 6;
  link.LinkByte4 = 7;
  const auto payload = Bytes().I32(1).I32(2).U8(3).U8(4).U8(5).I32(6).U8(7).U8(21).I32(1).I32(5).Data();
  EXPECT_EQ(Payload(link), payload);
  // The payload written by the long form is read by the short one: both share one layout.
  auto back = ReadShort(pkGraphicLink, 17, payload);
  EXPECT_EQ(Payload(*back), payload);
  EXPECT_EQ(back->GetAsText(), "Grafikverknüpfung");

  // Version 10 stores one link in front, 12, where the current form has a list at the end. The
  // fields it lacks are read as 0.
  auto v10 = ReadLong(pkGraphicLink, 10, Bytes().I32(12).I32(1).I32(2).U8(3).U8(4).Data());
  auto& old = dynamic_cast<TPr_GraphicLink&>(*v10);
  EXPECT_EQ(old.Links().Items(), (std::vector<int32_t>{12}));
  EXPECT_EQ(old.LinkInt2, 2);
  EXPECT_EQ(old.LinkByte3, 0);
  EXPECT_EQ(old.LinkInt3, 0);
  EXPECT_EQ(old.LinkByte4, 0);
  EXPECT_EQ(old.State(), 0);
  // Version 8 has one integer less than version 10, so LinkInt2 stays 0 and the two bytes follow
  // LinkInt1 directly.
  auto v8 = ReadLong(pkGraphicLink, 8, Bytes().I32(12).I32(1).U8(3).U8(4).Data());
  EXPECT_EQ(dynamic_cast<TPr_GraphicLink&>(*v8).LinkInt2, 0);

  // Editing the links marks the property; copying does not.
  link.ResetFlags(false, false);
  // Replacing an entry marks the owner just as adding one does.
  link.Links().SetItem(0, 8);
  EXPECT_TRUE(link.GetModified());
  TPr_GraphicLink_Short value(nullptr, &link);
  value.ResetFlags(false, false);
  value.TakeDefaultValue();
  EXPECT_EQ(value.Links().Items(), (std::vector<int32_t>{8}));
  EXPECT_EQ(value.LinkByte4, 7);
  EXPECT_FALSE(value.GetModified());
  TPr_GraphicLink copy(nullptr, 1);
  copy.Assign(link);
  EXPECT_EQ(Payload(copy), Payload(link));
}

}  // namespace
