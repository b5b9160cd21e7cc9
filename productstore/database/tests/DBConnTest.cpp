// The product database server object on an SQLite product database: every
// table written and read back, the conversions of single columns, the
// connection's lifetime and every way an operation fails.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <cstdlib>
#include <cstdio>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/com/ErrorInfo.h"
#include "productstore/DBBaseRail_.h"
#include "productstore/DBBrackets_.h"
#include "productstore/DBRail_.h"
#include "productstore/DBWlzSlz_.h"
#include "testing/productstore/ProductStoreTestSupport.h"
#include "testing/productstore/ProductTableSamples.h"

namespace producttest {
namespace {

using platform::Variant;
using platform::odbc::SqlValue;
using productstore::FindProductTable;
using productstore::ProductTables;
using productstore::TDBConn;
using namespace platform::com;

// A misspelt table name throws here with the name as its text, so the test ends on that name
// instead of following a nil pointer.
const TableDef& T(const char* name) {
  const TableDef* table = FindProductTable(name);
  if (!table) throw std::logic_error(name);
  return *table;
}

// The member order matters: `counted` is built from the connection string of `database`, and
// `server` refers into `counted`. Destruction runs the other way, so the server object is released
// before the scratch database it works on.
class DBConnTest : public ::testing::Test {
 protected:
  ScratchDatabase database;
  CountingServer counted{database.ConnectionString()};
  TDBConn& server = *counted.server.Get();

  // Sets the list, expecting success.
  void Put(const TableDef& table, TUniversalList& list) {
    // ASSERT returns from the enclosing function only, which must therefore be void. After a
    // failed set the calling test carries on with its next line.
    ASSERT_EQ(S_OK, server.Set(table, VariantOf(list))) << table.setName << ": " << LastError();
  }
  // Returns a list the caller owns. Items taken from it with At() are borrowed, so a test that
  // keeps an item must keep the list in a variable as well. Failures are reported with EXPECT
  // because ASSERT cannot be used in a function that returns a value.
  std::unique_ptr<TUniversalList> Fetch(const TableDef& table) {
    Variant value;
    EXPECT_EQ(S_OK, server.Get(table, &value)) << table.getName << ": " << LastError();
    return ListOf(table, value);
  }
  // The failure's message, as a client finds it.
  std::string LastError() {
    ErrorInfo info;
    return server.TakeErrorInfo(info) == S_OK ? info.description : std::string("(no error info)");
  }
  // Runs the SQL through a connection from `database`, not through the server under test, so a
  // test can store values that a set would convert or refuse. The values are bound to the question
  // marks in order.
  void Update(const std::string& sql, const std::vector<SqlValue>& values) { database.Open()->Execute(sql, values); }
};

// --- every table --------------------------------------------------------------

class EveryTableTest : public DBConnTest, public ::testing::WithParamInterface<std::string> {};

// Runs once for each table description, so a new entry in ProductTables() is covered without a
// change here, provided the sample rows can be built for it.
TEST_P(EveryTableTest, SetThenGetGivesBackEveryValueWithKeysOneToN) {
  const TableDef& table = T(GetParam().c_str());
  std::unique_ptr<TUniversalList> samples = SampleList(table);
  // Twice: the second set replaces the first and the keys start at 1 again.
  Put(table, *samples);
  Put(table, *samples);
  // The count is taken from the table itself, not from a get. It is thus the check on the writing
  // for the tables whose get reads nothing, and it would show twice the rows if the second set had
  // appended.
  EXPECT_EQ(kSampleRows, CountRows(*database.Open(), table.name));

  Variant value;
  ASSERT_EQ(S_OK, server.Get(table, &value)) << LastError();
  if (!table.getReadsDatabase) {
    EXPECT_TRUE(value.IsEmpty()) << "the laminate clamp kinds are only written";
    return;
  }
  ExpectSampleRows(table, *ListOf(table, value));
}

std::vector<std::string> AllTableNames() {
  std::vector<std::string> names;
  for (const TableDef& t : ProductTables()) names.push_back(t.name);
  return names;
}

// The table name becomes the last part of the test's name. GoogleTest accepts only letters, digits
// and underscores there and wants each name once, which table names have to respect.
INSTANTIATE_TEST_SUITE_P(Tables, EveryTableTest, ::testing::ValuesIn(AllTableNames()),
                         [](const auto& info) { return info.param; });

TEST_F(DBConnTest, TheServerServesTwentyTwoTables) {
  EXPECT_EQ(22u, ProductTables().size());
  EXPECT_EQ(22u, AllTableNames().size());
}

// The Variant of the first get goes straight into the set, as a client would send it back
// unchanged. Comparing the two answers whole catches a loss in any column, including one that the
// sample rows do not exercise.
TEST_F(DBConnTest, GetSetGetOfTheDemoDatabaseLosesNothing) {
  database.CopyDemoDatabase();
  for (const TableDef& table : ProductTables()) {
    // A get of these tables answers an empty Variant, which holds no list that could be handed to
    // the set.
    if (!table.getReadsDatabase) continue;
    SCOPED_TRACE(table.name);
    Variant first;
    ASSERT_EQ(S_OK, server.Get(table, &first)) << LastError();
    // Without rows in the first answer the comparison below would hold for two empty lists and
    // prove nothing.
    ASSERT_GT(ListOf(table, first)->Count(), 0);
    ASSERT_EQ(S_OK, server.Set(table, first)) << LastError();
    Variant second;
    ASSERT_EQ(S_OK, server.Get(table, &second)) << LastError();
    EXPECT_EQ(first, second) << "the second get differs from the first";
  }
}

// Size and 64-bit FNV-1a digest of the bytes, as "size:digest".
std::string Fingerprint(const std::vector<uint8_t>& bytes) {
  // FNV-1a starts from its fixed offset basis, and for each byte does the XOR first and the
  // multiplication second. Swapping the two gives the older FNV-1 and other digests. The
  // multiplication wraps at 64 bits, which is defined for unsigned numbers and part of the
  // algorithm.
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const uint8_t b : bytes) {
    hash ^= b;
    hash *= 0x100000001b3ull;
  }
  std::ostringstream text;
  // The size is written before std::hex takes effect and so stays decimal. The padding to sixteen
  // digits keeps leading zeros of the digest, so equal hashes always give equal text.
  text << bytes.size() << ':' << std::hex << std::setw(16) << std::setfill('0') << hash;
  return text.str();
}

// The postcode list that getPLZListe answers, pinned byte for byte: a faster
// reading of the rows or writing of the list must not change what a client
// receives. Town names with and without umlauts, texts longer than a short
// buffer. When the answer changes on purpose, the failure shows the new size
// and digest.
TEST_F(DBConnTest, PostcodeListAnswerIsTheRecordedBytes) {
  static const char* const kStates[] = {"Bayern", "Thüringen", "Baden-Württemberg", "Hessen", "Sachsen"};
  static const char* const kSnow[] = {"1", "1a", "2", "2a", "3"};
  TPLZList postcodes;
  // Every value follows from the row number alone, so the list is the same on every run. The
  // differing divisors (5, 7, 9, 40, 50) keep the columns from changing in step, so a mix-up of
  // columns or rows would alter the digest.
  for (int i = 0; i < 300; ++i) {
    TUniversalObject* row = TPLZList::NewItem(postcodes);
    char code[8];
    // The codes run from 01067 for row 0 to 92860 for row 299 (1067 + 299 * 307). All have five
    // digits, the padding supplies the leading zero of the low ones, and the buffer has room for
    // the closing null.
    std::snprintf(code, sizeof code, "%05d", 1067 + i * 307);
    TPLZList::SetPLZ(row, code);
    TPLZList::SetStadt(row, (i % 7 == 0 ? "Großstadt " : "Musterstadt ") + std::to_string(i));
    TPLZList::SetBL(row, kStates[i % 5]);
    // Rows 0, 50, 100, 150, 200 and 250 get the 300-character district; the others get a short one
    // that changes every 40 rows.
    TPLZList::SetLandkreis(row, i % 50 == 0 ? std::string(300, 'L') : "Landkreis " + std::to_string(i / 40));
    TPLZList::SetSLZ(row, kSnow[i % 5]);
    TPLZList::SetWLZ(row, kSnow[(i / 7) % 5]);
    TPLZList::SetFussnote3(row, i % 9 == 0);
  }
  Put(T("SlzWlz"), postcodes);
  Variant value;
  ASSERT_EQ(S_OK, server.getPLZListe(&value)) << LastError();
  ASSERT_TRUE(value.IsBytes());
  // The size stands in front of the digest so that a failure shows at once whether the answer
  // changed in length or only in content.
  EXPECT_EQ("25800:dbfab7f5b2dcf0a9", Fingerprint(value.Bytes()));
}

// A get's answer is kept until the database changes: asked again it gives
// the same bytes, and whoever changes the table (another connection or
// process, this server's own set, a set on another thread, a file put in
// the database's place) the next get answers the change.
TEST_F(DBConnTest, TheNextGetAnswersEveryChangeOfTheTableAndAnUnchangedTableTheSameBytes) {
  const TableDef& table = T("SlzWlz");
  // Builds three rows with the codes 01060 to 01062, of which only the first carries the given
  // town. That row gets key 1 when the list is set, which is why the updates below address PlzID
  // 1.
  const auto postcodes = [](const std::string& town) {
    auto list = std::make_unique<TPLZList>();
    for (int i = 0; i < 3; ++i) {
      TUniversalObject* row = TPLZList::NewItem(*list);
      TPLZList::SetPLZ(row, "0106" + std::to_string(i));
      TPLZList::SetStadt(row, i == 0 ? town : "Musterstadt");
    }
    return list;
  };
  const auto answer = [&] {
    Variant value;
    EXPECT_EQ(S_OK, server.getPLZListe(&value)) << LastError();
    return value;
  };
  const auto firstTown = [&] { return TPLZList::GetStadt(ListOf(table, answer())->At(0)); };
  Put(table, *postcodes("Dresden"));
  const Variant first = answer();
  // Two gets with no change between them must agree byte for byte, whether the second is kept or
  // built again.
  EXPECT_EQ(first.Bytes(), answer().Bytes());

  struct Change {
    const char* by;
    std::function<void(const std::string& town)> apply;
  };
  // The changes run one after another on the same database and the same server, so each starts
  // from the state, and from any kept answer, that the one before it left.
  const Change changes[] = {
      {"another connection",
       [&](const std::string& town) { Update("UPDATE SlzWlz SET Stadt = ? WHERE PlzID = 1", {town}); }},
      {"this server's set", [&](const std::string& town) { Put(table, *postcodes(town)); }},
      {"a set on another thread",
       [&](const std::string& town) {
         // The thread has a server object of its own. It is joined before the lambda returns, so
         // the captured references stay valid and the change is finished when the next get asks
         // for it.
         std::thread([&] {
           CountingServer other{database.ConnectionString()};
           EXPECT_EQ(S_OK, other.server->Set(table, VariantOf(*postcodes(town))));
         }).join();
       }},
      {"a file put in its place",
       [&](const std::string& town) {
         // The copy lies in the database's own folder, so the rename stays within one file system
         // and puts the new file in place in one step.
         const fs::path replacement = database.Folder() / "replacement.sqlite";
         fs::copy_file(database.Path(), replacement);
         // The connection is a temporary and closes at the end of this statement. The copy is
         // therefore written completely before it is renamed.
         platform::odbc::Connection(productstore::SqliteConnectionString(replacement))
             .Execute("UPDATE SlzWlz SET Stadt = ? WHERE PlzID = 1", {town});
         // On POSIX systems a connection opened earlier keeps pointing at the old file after the
         // rename. The server has to notice the exchange itself, as nothing was written through
         // the file it has open.
         fs::rename(replacement, database.Path());
       }},
  };
  for (const Change& change : changes) {
    // Each change writes a town of its own, so an answer left over from an earlier step cannot
    // pass for the new one.
    const std::string town = std::string("Stadt nach ") + change.by;
    change.apply(town);
    EXPECT_EQ(town, firstTown()) << change.by;
    // After a change the answer must settle again: two further gets with nothing between them give
    // equal bytes.
    EXPECT_EQ(answer().Bytes(), answer().Bytes()) << change.by;
  }
}

// An empty list is a valid set, not an error: the table is created without rows. The get then
// answers bytes that load as a list of no items, unlike the empty Variant of the laminate clamp
// kinds.
TEST_F(DBConnTest, AnEmptyTableGivesAVariantHoldingAnEmptyList) {
  const TableDef& table = T("Rail");
  TRails empty;
  Put(table, empty);
  EXPECT_EQ(0, CountRows(*database.Open(), "Rail")) << "the table exists and is empty";
  Variant value;
  ASSERT_EQ(S_OK, server.Get(table, &value));
  ASSERT_TRUE(value.IsBytes());
  EXPECT_EQ(0, ListOf(table, value)->Count());
}

// --- single columns -------------------------------------------------------------

TEST_F(DBConnTest, BooleanWordsAndNumbersInAColumnReadAsText) {
  const TableDef& table = T("BaseRail");
  std::unique_ptr<TUniversalList> rails = SampleList(table, 1);
  Put(table, *rails);
  struct Case {
    SqlValue stored;
    bool expected;
  };
  // The column is read as text through the boolean words, in any letter case and in German or
  // English. Numbers count as well: zero is false and any other is true, so "2.5" and -1 both read
  // as true. The two integer cases show that a stored number is accepted like its text.
  const Case cases[] = {
      {std::string("wahr"), true},  {std::string("WAHR"), true},   {std::string("True"), true},
      {std::string("tRUE"), true},  {std::string("falsch"), false}, {std::string("False"), false},
      {std::string("0"), false},    {std::string("1"), true},      {std::string("-1"), true},
      {std::string("2.5"), true},   {int64_t{0}, false},           {int64_t{-1}, true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Needs no WHERE, as the table holds a single row, and each case overwrites the value of the
    // one before.
    Update("UPDATE BaseRail SET IsActive = ?", {cases[i].stored});
    EXPECT_EQ(cases[i].expected, TBaseRails::GetIsActive(Fetch(table)->At(0))) << "case " << i;
  }
}

TEST_F(DBConnTest, AnyOtherWordOrNullInAWordColumnFailsTheGet) {
  const TableDef& table = T("BaseRail");
  std::unique_ptr<TUniversalList> rails = SampleList(table, 2);
  Put(table, *rails);
  // The words are matched whole. "True " fails for its trailing space, and the empty text and NULL
  // are refused instead of being taken as false, unlike the plain Boolean conversion, where NULL
  // reads as false.
  const SqlValue refused[] = {std::string("Vielleicht"), std::string(""), std::string("ja"), std::string("True "),
                              SqlValue{}};
  for (const SqlValue& stored : refused) {
    // Only the second of two rows is spoiled, so the failure also shows that one bad row fails the
    // whole get and no shortened list is answered.
    Update("UPDATE BaseRail SET IsActive = ? WHERE BaseRailID = 2", {stored});
    // The Variant starts with a value in it, so finding it empty afterwards proves that the failed
    // get cleared it.
    Variant value = Variant(int32_t{5});
    EXPECT_EQ(E_UNEXPECTED, server.Get(table, &value));
    EXPECT_TRUE(value.IsEmpty()) << "a failed get leaves Value empty";
    const std::string message = LastError();
    // The message has to name both the column and the table, so that the offending value can be
    // found from the client's side.
    EXPECT_NE(std::string::npos, message.find("IsActive")) << message;
    EXPECT_NE(std::string::npos, message.find("BaseRail")) << message;
  }
}

TEST_F(DBConnTest, ValuesWrittenIntoColumnsAreThoseOfTheTables) {
  // Items whose fields the set must convert on their way into the table.
  TRails rails;
  TUniversalObject* rail = TRails::NewItem(rails);
  TRails::SetArtikelRegion(rail, 0);
  // Overwrites the field with a number wider than the seven bits that an Enum7 column keeps: 300
  // is 2 * 128 + 44, so 44 arrives in the table.
  article::WriteLongInt(rail, ArticleId::ArtikelRegion, 300);
  TRails::SetMaterial(rail, "EN AW-6063");
  TRails::SetColor(rail, "blank");
  // This number and the lengths below end in .25 or .5, which a double holds exactly. The checks
  // can therefore compare for equality without a tolerance.
  TRails::SetCrossSectionSurfaceMM(rail, 412.25);
  Put(T("Rail"), rails);

  std::unique_ptr<TUniversalList> modules = SampleList(T("Module"), 2);
  // One flag is set to true and the other to false because true is written here as -1, not 1; the
  // zero shows that false stays 0 in such columns.
  TModulListe::SetIsFramed(modules->At(0), true);
  TModulListe::SetIsEditable(modules->At(0), false);
  Put(T("Module"), *modules);

  std::unique_ptr<TUniversalList> sheets = SampleList(T("QuarnBleche"), 1);
  article::WriteBoolean(sheets->At(0), ArticleId::ForHolzUnterkonstruktion, true);
  Put(T("QuarnBleche"), *sheets);

  std::unique_ptr<TUniversalList> guards = SampleList(T("Sogsicherungen"), 1);
  article::WriteDouble(guards->At(0), ArticleId::LaengeMinInMM, 1200.5);
  article::WriteDouble(guards->At(0), ArticleId::LaengeMaxInMM, 1800.25);
  Put(T("Sogsicherungen"), *guards);

  auto db = database.Open();
  // Reads the first column of the first row as the database holds it, past the server's own
  // conversions, so a mistake made alike in writing and reading cannot cancel itself out. The
  // lambda returns a value, hence EXPECT and not ASSERT.
  auto one = [&](const std::string& sql) {
    platform::odbc::Statement q = db->Prepare(sql);
    q.Execute();
    EXPECT_TRUE(q.Fetch()) << sql;
    return q.ValueAt(0);
  };
  EXPECT_EQ(SqlValue{int64_t{44}}, one("SELECT ArtikelRegion FROM Rail")) << "300 keeps its low seven bits";
  EXPECT_EQ(SqlValue{std::string("EN AW-6063")}, one("SELECT Material FROM Rail"));
  EXPECT_EQ(SqlValue{int64_t{-1}}, one("SELECT IsFramed FROM Module WHERE ModuleID = 1")) << "true written as -1";
  EXPECT_EQ(SqlValue{int64_t{0}}, one("SELECT IsEditable FROM Module WHERE ModuleID = 1"));
  EXPECT_EQ(SqlValue{int64_t{1}}, one("SELECT ForHolzUnterkonstruktion FROM QuarnBleche"));
  EXPECT_EQ(SqlValue{std::string("0,1,2,3,4,5,6")}, one("SELECT Artikelregionen FROM QuarnBleche"))
      << "a sheet without regions is sold in all seven";
  // The cast lets the database show its stored number as text, so a length rounded or cut to an
  // integer on the way in would be visible.
  EXPECT_EQ(SqlValue{std::string("1200.5")}, one("SELECT CAST(LaengeMinInMM AS TEXT) FROM Sogsicherungen"));
  EXPECT_EQ(SqlValue{std::string("1800.25")}, one("SELECT CAST(LaengeMaxInMM AS TEXT) FROM Sogsicherungen"));

  // And read back: the rail keeps its material, colour and section; the
  // suction guard's lengths stay where they were.
  const std::unique_ptr<TUniversalList> readRails = Fetch(T("Rail"));
  const TUniversalObject* readRail = readRails->At(0);
  EXPECT_EQ("EN AW-6063", TRails::GetMaterial(readRail));
  EXPECT_EQ("blank", TRails::GetColor(readRail));
  EXPECT_EQ(412.25, TRails::GetCrossSectionSurfaceMM(readRail));
  // The field comes back as 44, not 300: bits above the seventh are gone once the item has been
  // through the table.
  EXPECT_EQ(44, TRails::GetArtikelRegion(readRail));
  const std::unique_ptr<TUniversalList> guardList = Fetch(T("Sogsicherungen"));
  const TUniversalObject* guard = guardList->At(0);
  EXPECT_EQ(1200.5, article::ReadDouble(guard, ArticleId::LaengeMinInMM));
  EXPECT_EQ(1800.25, article::ReadDouble(guard, ArticleId::LaengeMaxInMM));
  EXPECT_TRUE(TModulListe::GetIsFramed(Fetch(T("Module"))->At(0)));
}

TEST_F(DBConnTest, ValuesReadFromColumnsAreConvertedIntoTheirFields) {
  // Each table needs at least the rows its cases address: SlzWlz and Roofhook get two, the others
  // one.
  Put(T("BaseRail"), *SampleList(T("BaseRail"), 1));
  Put(T("Hangerbolts"), *SampleList(T("Hangerbolts"), 1));
  Put(T("Module"), *SampleList(T("Module"), 1));
  Put(T("SlzWlz"), *SampleList(T("SlzWlz"), 2));
  Put(T("RailCap"), *SampleList(T("RailCap"), 1));
  Put(T("Roofhook"), *SampleList(T("Roofhook"), 2));
  Put(T("Adapter"), *SampleList(T("Adapter"), 1));

  struct Case {
    const char* table;
    const char* update;
    std::vector<SqlValue> values;
    // The position in the list, counted from 0, whereas the keys in the updates count from 1:
    // RoofhookID 2 is row 1.
    int row;
    int32_t field;
    // The type matters as much as the value, since it chooses the reader below. A Double field
    // that reads NULL is therefore expected as 0.0, not as 0.
    Variant expected;
  };
  // The mounting systems come back sorted, separated by commas and limited to 0, 1 and 2: "2, 1"
  // becomes "1,2", "3" becomes the empty text, and "0 2,5,x" keeps "0,2". A Position of 300 reads
  // as 44, its low seven bits, and a GUID in small letters comes back in capitals.
  const Case cases[] = {
      {"BaseRail", "UPDATE BaseRail SET AttachmentSystem = ?", {std::string("2, 1")}, 0, ArticleId::AttachmentSystem,
       Variant("1,2")},
      {"BaseRail", "UPDATE BaseRail SET AttachmentSystem = ?", {std::string("3")}, 0, ArticleId::AttachmentSystem,
       Variant("")},
      {"BaseRail", "UPDATE BaseRail SET AttachmentSystem = ?", {std::string("0 2,5,x")}, 0,
       ArticleId::AttachmentSystem, Variant("0,2")},
      {"Hangerbolts", "UPDATE Hangerbolts SET ItemNo = ?", {SqlValue{}}, 0, ArticleId::ItemNo, Variant("")},
      {"Module", "UPDATE Module SET GUID = ?", {std::string("{a70ca1f4-2406-5d1a-aa1d-2115002765ac}")}, 0,
       TModulListe::IdGUID, Variant("{A70CA1F4-2406-5D1A-AA1D-2115002765AC}")},
      {"Module", "UPDATE Module SET IsFramed = ?", {int64_t{-1}}, 0, TModulListe::IdIsFramed, Variant(true)},
      {"SlzWlz", "UPDATE SlzWlz SET Fussnote3 = ? WHERE PlzID = 1", {int64_t{1}}, 0, TPLZList::IdFussnote3,
       Variant(true)},
      {"SlzWlz", "UPDATE SlzWlz SET Fussnote3 = ? WHERE PlzID = 2", {int64_t{0}}, 1, TPLZList::IdFussnote3,
       Variant(false)},
      {"RailCap", "UPDATE RailCap SET Grundschiene = ?, Position = ?", {int64_t{7}, int64_t{1}}, 0,
       ArticleId::BaseRail, Variant(int32_t{7})},
      {"RailCap", "UPDATE RailCap SET Grundschiene = ?, Position = ?", {int64_t{7}, int64_t{1}}, 0,
       ArticleId::Position, Variant(int32_t{1})},
      {"RailCap", "UPDATE RailCap SET Position = ?", {int64_t{300}}, 0, ArticleId::Position, Variant(int32_t{44})},
      // The screw size keeps its half: a get followed by a set loses nothing.
      {"Roofhook", "UPDATE Roofhook SET SizeOfScrews = ? WHERE RoofhookID = 1", {6.5}, 0, ArticleId::SizeOfScrews,
       Variant(6.5)},
      {"Roofhook", "UPDATE Roofhook SET SizeOfScrews = ? WHERE RoofhookID = 2", {7.5}, 1, ArticleId::SizeOfScrews,
       Variant(7.5)},
      {"Adapter", "UPDATE Adapter SET SizeOfScrews = ?", {6.25}, 0, ArticleId::SizeOfScrews, Variant(6.25)},
      {"Roofhook", "UPDATE Roofhook SET Price = ?", {SqlValue{}}, 0, ArticleId::Price, Variant(0.0)},
      {"Roofhook", "UPDATE Roofhook SET Color = ?", {SqlValue{}}, 0, ArticleId::Color, Variant("")},
      {"Roofhook", "UPDATE Roofhook SET NoOfScrewsForRafterRoofbeamFastening = ?", {SqlValue{}}, 0,
       ArticleId::NoOfScrews, Variant(int32_t{0})},
      {"Roofhook", "UPDATE Roofhook SET ForHolzUnterkonstruktion = ?", {SqlValue{}}, 0,
       ArticleId::ForHolzUnterkonstruktion, Variant(false)},
  };
  // The updates of earlier cases stay in the tables. That does no harm as long as a case sets the
  // column it checks and leaves values that the other columns' conversions accept, because each
  // get reads the whole table.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.update);
    Update(c.update, c.values);
    std::unique_ptr<TUniversalList> list = Fetch(T(c.table));
    // Guards the At() below against a row that the list does not have.
    ASSERT_GT(list->Count(), c.row);
    const TUniversalObject* item = list->At(c.row);
    switch (c.expected.Type()) {
      case platform::VariantType::String: EXPECT_EQ(c.expected.AsString(), article::ReadText(item, c.field)); break;
      case platform::VariantType::Boolean:
        EXPECT_EQ(c.expected.AsBoolean(), article::ReadBoolean(item, c.field));
        break;
      case platform::VariantType::Double: EXPECT_EQ(c.expected.AsDouble(), article::ReadDouble(item, c.field)); break;
      default: EXPECT_EQ(c.expected.AsInteger(), article::ReadLongInt(item, c.field)); break;
    }
  }
}

// The table is made by hand with its columns in another order, in mixed letter case, and with
// `extra` and `picture` in front of the key. Reading columns by position would put wrong values
// into the fields.
TEST_F(DBConnTest, ColumnNamesAreFoundInAnyLetterCaseAndOtherColumnsAreIgnored) {
  Update(
      "CREATE TABLE baserail (extra TEXT, picture TEXT, BASERAILID INTEGER PRIMARY KEY, railname TEXT, "
      "staticiz REAL, STATICIY REAL, StaticWZ REAL, staticwy REAL, artikelzugehoerigkeit INTEGER, isactive "
      "INTEGER, attachmentsystem TEXT)",
      {});
  Update("INSERT INTO baserail VALUES ('x', 'p.png', 4, 'PR 40/40', 1.5, 2.5, 3.5, 4.5, 2, 1, '0')", {});
  const std::unique_ptr<TUniversalList> rails = Fetch(T("BaseRail"));
  const TUniversalObject* rail = rails->At(0);
  // The stored key 4 is taken over as it stands; keys are numbered from 1 by a set, not by a get.
  EXPECT_EQ(4, TBaseRails::GetBaseRailID(rail));
  EXPECT_EQ("PR 40/40", TBaseRails::GetRailName(rail));
  EXPECT_EQ(4.5, TBaseRails::GetStaticWy(rail));
  EXPECT_TRUE(TBaseRails::GetIsActive(rail));
  EXPECT_EQ("0", TBaseRails::GetAttachmentSystem(rail));
}

// --- failures -------------------------------------------------------------------

TEST_F(DBConnTest, AMissingColumnOrTableFailsTheGetWithTheNameInTheMessage) {
  // The key and RailName are present, so the get fails at StaticIz, the next column it needs. The
  // message must name that column rather than just report a failed query.
  Update("CREATE TABLE BaseRail (BaseRailID INTEGER PRIMARY KEY, RailName TEXT)", {});
  Variant value;
  EXPECT_EQ(E_UNEXPECTED, server.Get(T("BaseRail"), &value));
  EXPECT_TRUE(value.IsEmpty());
  EXPECT_NE(std::string::npos, LastError().find("StaticIz"));

  // No table of this name has been created in the scratch database, so here it is the table's name
  // that the message must carry.
  EXPECT_EQ(E_UNEXPECTED, server.Get(T("Nuts"), &value));
  EXPECT_NE(std::string::npos, LastError().find("Nuts"));
}

TEST_F(DBConnTest, AGuidThatIsNoGuidFailsGetAndSetAndTheTableStays) {
  const TableDef& table = T("Module");
  Put(table, *SampleList(table, 3));

  std::unique_ptr<TUniversalList> broken = SampleList(table, 3);
  // The bad text sits in the last of three modules, behind two good ones. The old rows must
  // survive even though the set only meets the fault at the end of the list.
  article::WriteText(broken->At(2), TModulListe::IdGUID, "kein GUID");
  EXPECT_EQ(E_UNEXPECTED, server.Set(table, VariantOf(*broken)));
  EXPECT_NE(std::string::npos, LastError().find("GUID"));
  ExpectSampleRows(table, *Fetch(table), 3);

  // The text is a GUID in capitals apart from the braces, so the braces alone decide. It is stored
  // by SQL because a set would not write it in this form.
  Update("UPDATE Module SET GUID = ? WHERE ModuleID = 2", {std::string("A70CA1F4-2406-5D1A-AA1D-2115002765AC")});
  Variant value;
  EXPECT_EQ(E_UNEXPECTED, server.Get(table, &value)) << "a GUID without braces is no GUID";
  EXPECT_TRUE(value.IsEmpty());
}

TEST_F(DBConnTest, AModuleWithoutGuidIsWrittenWithTheNullGuidNotItsNeighbours) {
  const TableDef& table = T("Module");
  std::unique_ptr<TUniversalList> modules = SampleList(table, 3);
  // An empty text is allowed, whereas one that is no GUID fails the set. The module without a GUID
  // stands between two that have one, so a value carried over from the row before would show up
  // here.
  article::WriteText(modules->At(1), TModulListe::IdGUID, "");
  Put(table, *modules);
  std::unique_ptr<TUniversalList> read = Fetch(table);
  // The samples are turned to capitals for the comparison because a GUID is read back in its
  // canonical form.
  EXPECT_EQ(UpperAscii(SampleGuids()[0]), article::ReadText(read->At(0), TModulListe::IdGUID));
  EXPECT_EQ(kNullGuid, article::ReadText(read->At(1), TModulListe::IdGUID));
  EXPECT_TRUE(TModulListe::GetGUID(read->At(1)).IsNull());
}

TEST_F(DBConnTest, ASetWhoseVariantHoldsNoReadableListFailsBeforeTheDatabaseIsTouched) {
  ScratchDatabase other;
  // A separate server on a separate database starts with a connection count of 0, so a single
  // opening by any of the sets below would show.
  CountingServer fresh(other.ConnectionString());
  std::vector<uint8_t> garbage(64, 0x5A);
  std::vector<uint8_t> truncated = VariantOf(*SampleList(T("Nuts"), 3)).Bytes();
  // Half of a proper list: it begins like a readable one and breaks off within the data, so a
  // check of the beginning alone would not be enough to refuse it.
  truncated.resize(truncated.size() / 2);
  const Variant refused[] = {Variant(), Variant::Null(), Variant(int32_t{5}), Variant("Nuts"),
                             Variant(std::vector<uint8_t>{}), Variant(garbage), Variant(truncated)};
  for (const Variant& value : refused) {
    // Any failure code will do, since the refused values differ in kind; what counts is that each
    // call fails and leaves a description.
    EXPECT_TRUE(Failed(fresh.server->Set(T("Nuts"), value)));
    ErrorInfo info;
    EXPECT_EQ(S_OK, fresh.server->TakeErrorInfo(info));
    EXPECT_FALSE(info.description.empty());
  }
  EXPECT_EQ(0, fresh.connections) << "the database was not even opened";

  // With a table in place, it stays as it was.
  Put(T("Nuts"), *SampleList(T("Nuts")));
  for (const Variant& value : refused) EXPECT_TRUE(Failed(server.Set(T("Nuts"), value)));
  ExpectSampleRows(T("Nuts"), *Fetch(T("Nuts")));
}

TEST_F(DBConnTest, ASetOfAnotherKindsListFailsAndLeavesTheTable) {
  Put(T("Rail"), *SampleList(T("Rail")));
  // The bytes are a well-formed list, only of brackets, so reading them succeeds or fails on the
  // kind alone. The rows already in the table must outlast the refusal.
  EXPECT_EQ(E_UNEXPECTED, server.Set(T("Rail"), VariantOf(*SampleList(T("Brackets"), 2))));
  EXPECT_NE(std::string::npos, LastError().find("Rail"));
  ExpectSampleRows(T("Rail"), *Fetch(T("Rail")));
}

TEST_F(DBConnTest, ASetThatFailsHalfWayLeavesTheOldTableAsItWas) {
  const TableDef& table = T("SlzWlz");
  Put(table, *SampleList(table));
  // The fourth postcode is too long for its column: three rows are in when
  // the database refuses it.
  std::unique_ptr<TUniversalList> longer = SampleList(table, 5);
  // Index 3 is the fourth item, and its six characters exceed the five of the postcode column.
  TPLZList::SetPLZ(longer->At(3), "123456");
  // The first new row differs from the old one, so it would give itself away in the final
  // comparison if the rows written before the failure had stayed.
  TPLZList::SetStadt(longer->At(0), "Neustadt");
  EXPECT_EQ(E_UNEXPECTED, server.Set(table, VariantOf(*longer)));
  ExpectSampleRows(table, *Fetch(table));
}

// The get answers a readable list without items rather than an empty Variant, while the set
// reports E_NOTIMPL. Both are decided without the database, as the count of 0 connections at the
// end shows.
TEST_F(DBConnTest, GummiAnswersAnEmptyListAndRefusesASet) {
  Variant value;
  ASSERT_EQ(S_OK, server.getGummi(&value));
  ASSERT_TRUE(value.IsBytes());
  TUniversalList list;
  EXPECT_EQ(kLoadOk, list.LoadFromVariant(value, ""));
  EXPECT_EQ(0, list.Count());
  EXPECT_EQ(E_NOTIMPL, server.setGummi(value));
  EXPECT_NE(std::string::npos, LastError().find("setGummi"));
  EXPECT_EQ(0, counted.connections);
}

// --- the connection -------------------------------------------------------------

TEST_F(DBConnTest, LaminateClampsAnswerEmptyEvenWithoutADatabase) {
  // The factory throws as soon as a connection is asked for, so a call that succeeds on this
  // object cannot have needed one.
  const ComPtr<TDBConn> offline = TDBConn::Create(TDBConn::ConnectionFactory(
      []() -> std::unique_ptr<platform::odbc::Connection> { throw std::runtime_error("no database here"); }));
  for (HRESULT (TDBConn::*get)(Variant*) : {&TDBConn::getLaminateClamps, &TDBConn::getLaminateEndClamps}) {
    // Starts with a text so that the empty result must come from the call itself.
    Variant value = Variant("alt");
    EXPECT_EQ(S_OK, (offline.Get()->*get)(&value));
    EXPECT_TRUE(value.IsEmpty());
  }
  Variant value;
  // A get that does need the database meets the factory's exception. It leaves the server as
  // E_UNEXPECTED, with the exception's text as the description and the server's own name as the
  // source.
  EXPECT_EQ(E_UNEXPECTED, offline->getBrackets(&value));
  ErrorInfo info;
  ASSERT_EQ(S_OK, offline->TakeErrorInfo(info));
  EXPECT_EQ("no database here", info.description);
  EXPECT_EQ("ProductStore.DBConn", info.source);
}

TEST_F(DBConnTest, OneConnectionServesTheCallsUntilAClosingGet) {
  database.CopyDemoDatabase();
  Variant value;
  EXPECT_EQ(S_OK, server.getBrackets(&value));
  EXPECT_EQ(S_OK, server.getNuts(&value));
  // Sends back the list that getNuts has just answered; a set uses the open connection like a get,
  // so the count stays at 1.
  EXPECT_EQ(S_OK, server.setNuts(value));
  EXPECT_EQ(1, counted.connections);
  EXPECT_TRUE(server.Connected());

  struct Case {
    HRESULT (TDBConn::*closing)(Variant*);
    const char* name;
  };
  const Case closing[] = {{&TDBConn::getRails, "getRails"},
                          {&TDBConn::getQuarnBleche, "getQuarnBleche"},
                          {&TDBConn::getRailCaps, "getRailCaps"}};
  // One connection is open when the loop starts. Each round closes it and opens another, so the
  // count goes to 2, 3 and 4.
  int expected = 1;
  for (const Case& c : closing) {
    EXPECT_EQ(S_OK, (server.*c.closing)(&value)) << c.name;
    EXPECT_FALSE(server.Connected()) << c.name << " closes the connection";
    // Any get that leaves the connection open would do here. It also restores the connected state,
    // so the next closing get has something to close.
    EXPECT_EQ(S_OK, server.getPLZListe(&value));
    EXPECT_EQ(++expected, counted.connections) << "the next call after " << c.name << " opens it again";
    EXPECT_TRUE(server.Connected());
  }
}

// Objects created with the settings (as the online server creates one per
// call) share their thread's connection; another thread has its own; a failed
// call and changed settings each start a new one.
TEST(DBConnThreadConnection, ObjectsOfOneThreadShareOneConnection) {
  ScratchDatabase database;
  database.CopyDemoDatabase();
  ScratchDatabase other;
  other.CopyDemoDatabase();
  const fs::path settingsFile = database.Folder() / "productstore.conf";
  WriteSettingsFile(settingsFile, "connection = " + database.ConnectionString() + "\n");
  // Create() without a factory takes its connection from the settings file this variable names, so
  // the variable must be set before the first object is created.
  platform::test::ScopedEnvironment settings{"ROOFPLAN_PRODUCTDB_SETTINGS", settingsFile.string()};

  // The get comes first so that a connection is in use when its address is read. The tests only
  // compare these addresses and do not follow them, since a connection may be gone by then.
  const auto connectionAfterAGet = [](TDBConn& server) {
    Variant value;
    EXPECT_EQ(S_OK, server.getBrackets(&value));
    return server.CurrentConnection();
  };
  const ComPtr<TDBConn> first = TDBConn::Create();
  const ComPtr<TDBConn> second = TDBConn::Create();
  const platform::odbc::Connection* shared = connectionAfterAGet(*first);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(connectionAfterAGet(*second), shared);

  const platform::odbc::Connection* elsewhere = nullptr;
  // The thread is joined at once, so `elsewhere` is written before it is read and needs no lock.
  std::thread([&] { elsewhere = connectionAfterAGet(*TDBConn::Create()); }).join();
  EXPECT_NE(elsewhere, nullptr);
  EXPECT_NE(elsewhere, shared);
  // An object taken over by another thread does not use its old thread's connection there.
  std::thread([&] { EXPECT_NE(connectionAfterAGet(*first), shared); }).join();

  EXPECT_EQ(connectionAfterAGet(*first), shared);  // back home

  // A failed call gives the connection up; `second` still holds the old one.
  EXPECT_NE(S_OK, first->setNuts(Variant()));
  EXPECT_EQ(first->CurrentConnection(), nullptr);
  const platform::odbc::Connection* afterFailure = connectionAfterAGet(*TDBConn::Create());
  // The old connection is still alive in `second`, so its address cannot have been used again. A
  // different address therefore does mean a different connection.
  EXPECT_NE(afterFailure, shared);
  // The new connection is shared in its turn: a further object on this thread finds it instead of
  // opening another.
  EXPECT_EQ(connectionAfterAGet(*TDBConn::Create()), afterFailure);

  WriteSettingsFile(settingsFile, "connection = " + other.ConnectionString() + "\n");
  // Created after the file was rewritten, this object must pick up the other database even though
  // the thread still has a connection from the earlier settings.
  const ComPtr<TDBConn> third = TDBConn::Create();
  EXPECT_NE(connectionAfterAGet(*third), afterFailure);
}

// SQLite's process-wide allocation statistics sit behind one mutex that every
// server thread's connection would take on each allocation. A fresh process
// (the child re-runs this test alone) reads the demo database through the
// server: the engine counted nothing, so the statistics were off before it
// started.
TEST(DBConnSqliteEngine, ServerReadsKeepNoProcessWideAllocationCount) {
  // In this style the child process starts the test program anew instead of forking from the
  // running one, in which earlier tests may already have started SQLite. The engine's settings can
  // only be changed before that start.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child has to exit with 0 and print the given line. The `read` flag belongs to the proof:
  // had the gets failed, a count of 0 might only mean that SQLite had done no work.
  EXPECT_EXIT(
      {
        ScratchDatabase database;
        database.CopyDemoDatabase();
        CountingServer counted{database.ConnectionString()};
        Variant value;
        const bool read = counted.server->getRails(&value) == S_OK && counted.server->getPLZListe(&value) == S_OK;
        const sqlite3_int64 counted_bytes = sqlite3_memory_used();
        std::fprintf(stderr, "read=%d counted=%lld\n", read ? 1 : 0, static_cast<long long>(counted_bytes));
        std::exit(read && counted_bytes == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "read=1 counted=0");
}

// --- the dispatch interface -----------------------------------------------------

TEST_F(DBConnTest, DispatchMembersCarryTheirNamesDispIdsAndParameters) {
  struct Member {
    const char* name;
    DispId id;
    const char* param;
    bool set;
  };
  // Clients may bind to the number as well as to the name, so both are pinned here together with
  // the parameter's name. Names are compared exactly, which is why getRoofHooks and setRoofhooks
  // differ in one letter's case.
  const Member members[] = {
      {"getBrackets", 301, "Brackets", false},
      {"getWoodscrews", 302, "Woodscrews", false},
      {"getHangerbolts", 303, "HangerBolts", false},
      {"getBaseRails", 304, "Value", false},
      {"getLaminateClamps", 305, "LaminateClamps", false},
      {"getLaminateEndClamps", 306, "LaminateEndClamps", false},
      {"getModuleClamps", 307, "ModuleClamps", false},
      {"getModuleEndClamps", 308, "ModuleEndClamps", false},
      {"getRails", 309, "Rails", false},
      {"getRailFasteners", 310, "RailFasteners", false},
      {"getRailSplices", 311, "RailSplices", false},
      {"getRoofHooks", 312, "RoofHooks", false},
      {"getSlippingProtections", 313, "SlippingProtections", false},
      {"getTelescopeRails", 314, "TelescopeRails", false},
      {"getRailCaps", 315, "Value", false},
      {"setRailCaps", 316, "Value", true},
      {"setSogsicherung", 317, "Value", true},
      {"getSogsicherung", 318, "Value", false},
      {"setGummi", 319, "Value", true},
      {"getGummi", 320, "Value", false},
      {"setBaseRails", 331, "Value", true},
      {"setBrackets", 332, "Value", true},
      {"setWoodscrews", 333, "Value", true},
      {"setHangerbolts", 334, "Value", true},
      {"setLaminateClamps", 335, "Value", true},
      {"setLaminateEndClamps", 336, "Value", true},
      {"setModuleClamps", 337, "Value", true},
      {"setModuleEndClamps", 338, "Value", true},
      {"setRails", 339, "Value", true},
      {"setRailFasteners", 340, "Value", true},
      {"setRailSplices", 341, "Value", true},
      {"setRoofhooks", 342, "Value", true},
      {"setSlippingProtections", 343, "Value", true},
      {"setTelescopeRails", 344, "Value", true},
      {"getPLZListe", 345, "Value", false},
      {"setPLZListe", 346, "Value", true},
      {"getPavrocks", 347, "Value", false},
      {"setPavrocks", 348, "Value", true},
      {"getModule", 350, "Value", false},
      {"setModule", 351, "Value", true},
      {"getQuarnBleche", 352, "Value", false},
      {"setQuarnBleche", 353, "Value", true},
      {"getNuts", 354, "Value", false},
      {"setNuts", 355, "Value", true},
      {"getAdapter", 356, "Value", false},
      {"setAdapter", 357, "Value", true},
  };
  // A get and a set for each of the 22 tables make 44, and getGummi and setGummi bring it to 46. A
  // member added to the interface but not to the list above fails here.
  EXPECT_EQ(46u, TDBConn::Dispatch().Core().Members().size());
  for (const Member& m : members) {
    SCOPED_TRACE(m.name);
    // Starts as the id for an unknown name, so a lookup that reported success without filling it
    // in would not match.
    DispId id = DISPID_UNKNOWN;
    ASSERT_EQ(S_OK, server.GetIDOfName(m.name, id));
    EXPECT_EQ(m.id, id);
    MemberInfo info;
    ASSERT_EQ(S_OK, server.GetMemberInfo(id, InvokeKind::Method, info));
    EXPECT_EQ(m.name, info.name);
    ASSERT_EQ(1u, info.params.size());
    EXPECT_EQ(m.param, info.params[0].name);
    // A set takes its list in through the one parameter, and a get hands its answer out through
    // it; neither has a second one.
    EXPECT_EQ(m.set ? ParamDirection::In : ParamDirection::Out, info.params[0].direction);
    EXPECT_EQ(m.set, info.changesData) << "set operations change data";
  }
  DispId unused = 0;
  // One letter short of getLaminateClamps: a name has to match in full, apart from its letter
  // case.
  EXPECT_EQ(DISP_E_UNKNOWNNAME, server.GetIDOfName("getLaminateClamp", unused));
  MemberInfo none;
  // 349 is the gap between setPavrocks at 348 and getModule at 350, so an unassigned number within
  // the range is refused too.
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, server.GetMemberInfo(349, InvokeKind::Method, none));
}

TEST_F(DBConnTest, CallsByNameInAnyLetterCaseReachTheOperation) {
  database.CopyDemoDatabase();
  for (const char* name : {"GETBRACKETS", "getbrackets", "GetBrackets", "getBrackets"}) {
    const CallResult answer = InvokeByName(server, name);
    // The out parameter of a get comes back as the only entry of `args`, and it is checked before
    // args[0] is read.
    ASSERT_EQ(1u, answer.args.size());
    EXPECT_GT(ListOf(T("Brackets"), answer.args[0])->Count(), 0) << name;
  }
  const CallResult postcodes = InvokeByName(server, "getplzliste");
  const CallResult again = InvokeByName(server, "GETPLZLISTE");
  EXPECT_EQ(postcodes.args[0], again.args[0]);
  // The answer of the get is a valid argument for the set, here under a name in capitals.
  EXPECT_NO_THROW(InvokeByName(server, "SETPLZLISTE", {postcodes.args[0]}));
}

TEST_F(DBConnTest, AFailedCallByNameCarriesTheMessage) {
  try {
    InvokeByName(server, "getModule");
    // Reached only when the call raises no error. The Module table does not exist in the fresh
    // scratch database, so the get is bound to fail.
    FAIL() << "no error";
  } catch (const ComError& e) {
    EXPECT_EQ(E_UNEXPECTED, e.Code());
    // A failed HRESULT turns into an exception on the caller's side, and the server's description
    // has to survive that step in what().
    EXPECT_NE(std::string::npos, std::string(e.what()).find("Module")) << e.what();
  }
  try {
    // The code must arrive as E_NOTIMPL and not be flattened to the E_UNEXPECTED of the case
    // above, so a caller can tell an unsupported operation from a failed one.
    InvokeByName(server, "setGummi", {Variant()});
    FAIL() << "no error";
  } catch (const ComError& e) {
    EXPECT_EQ(E_NOTIMPL, e.Code());
  }
}

}  // namespace
}  // namespace producttest
