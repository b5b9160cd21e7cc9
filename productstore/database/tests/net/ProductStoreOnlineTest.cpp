// The product database server online: httpsrvr on loopback serves the
// registered ProductStore library over an SQLite product database. Every
// table is written with the write token and read back by name; calls that
// change data are refused without the token.

#include <gtest/gtest.h>

#include "testing/productstore/OnlineProductStore.h"
#include "testing/productstore/ProductTableSamples.h"

namespace producttest {
namespace {

using platform::Variant;
using platform::remote::RemoteCallError;
using productstore::FindProductTable;
using productstore::ProductTables;
namespace com = platform::com;

class ProductStoreOnlineTest : public ::testing::Test {
 protected:
  // Runs after each test and expects a clean exit; the log is printed if the server ends with
  // another code.
  void TearDown() override { EXPECT_EQ(0, online.Stop()) << online.Log(); }

  // Declared before online, whose settings contain its connection string, and therefore destroyed
  // after it.
  ScratchDatabase database;
  OnlineProductStore online{"connection = " + database.ConnectionString() + "\n"};
};

TEST_F(ProductStoreOnlineTest, EveryTableRoundTripsOnlineByNamesInAnyCase) {
  for (const TableDef& table : ProductTables()) {
    SCOPED_TRACE(table.name);
    // The setter goes out in upper case and the getter in lower case, so both must be found
    // without regard to case.
    ASSERT_NO_THROW(online.Writer().Call(UpperAscii(table.setName), {VariantOf(*SampleList(table))}));
    const com::CallResult answer = online.Reader().Call(com::LowerAscii(table.getName));
    ASSERT_EQ(1u, answer.args.size());
    if (!table.getReadsDatabase) {
      EXPECT_TRUE(answer.args[0].IsEmpty());
      // An empty answer proves nothing about the write, so the rows are counted in the database
      // itself.
      EXPECT_EQ(kSampleRows, CountRows(*database.Open(), table.name));
      continue;
    }
    ExpectSampleRows(table, *ListOf(table, answer.args[0]));
  }
}

TEST_F(ProductStoreOnlineTest, ASetWithoutTheWriteTokenIsRefusedAndTheTableStays) {
  const TableDef& table = *FindProductTable("SlzWlz");
  online.Writer().Call("setPLZListe", {VariantOf(*SampleList(table))});
  // Two rows, a different list from the first, so that a set which slipped through would show in
  // the final read.
  std::unique_ptr<TUniversalList> other = SampleList(table, 2);
  // One client sends no write token and the other a wrong one; both must get the same refusal,
  // naming the operation.
  for (const platform::remote::WebConnection& client : {online.Reader(), online.Writer("falsch")}) {
    try {
      client.Call("setPLZListe", {VariantOf(*other)});
      FAIL() << "no error";
    } catch (const RemoteCallError& e) {
      EXPECT_EQ(com::E_ACCESSDENIED, e.Code());
      EXPECT_NE(std::string::npos, std::string(e.what()).find("setPLZListe")) << e.what();
    }
  }
  ExpectSampleRows(table, *ListOf(table, online.Reader().Call("getplzliste").args[0]));
}

TEST_F(ProductStoreOnlineTest, AFailedGetReachesTheClientWithItsMessage) {
  // The table exists but has just two columns, so the getter's SELECT fails on a missing one. The
  // message must reach the client with the column's name.
  database.Open()->Execute("CREATE TABLE Module (ModuleID INTEGER PRIMARY KEY, GUID TEXT)");
  try {
    online.Reader().Call("getModule");
    FAIL() << "no error";
  } catch (const RemoteCallError& e) {
    EXPECT_EQ(com::E_UNEXPECTED, e.Code());
    EXPECT_NE(std::string::npos, std::string(e.what()).find("Hersteller")) << e.what();
  }
  try {
    // Sixteen zero bytes are not a packed list. The exact code is left open; it has to be a
    // failure with a message.
    online.Writer().Call("setModule", {Variant(std::vector<uint8_t>(16, 0x00))});
    FAIL() << "no error";
  } catch (const RemoteCallError& e) {
    EXPECT_TRUE(com::Failed(e.Code()));
    EXPECT_FALSE(std::string(e.what()).empty());
  }
}

TEST_F(ProductStoreOnlineTest, GummiAndLaminateClampsAnswerWithoutADatabase) {
  // No table exists at all.
  const com::CallResult gummi = online.Reader().Call("getGummi");
  ASSERT_EQ(1u, gummi.args.size());
  TUniversalList rubber;
  // getGummi answers with a packed list of no rows, which loads normally. The clamp getters below
  // answer with an empty Variant instead, which holds no list.
  ASSERT_EQ(kLoadOk, rubber.LoadFromVariant(gummi.args[0], ""));
  EXPECT_EQ(0, rubber.Count());
  EXPECT_TRUE(online.Reader().Call("getLaminateClamps").args[0].IsEmpty());
  EXPECT_TRUE(online.Reader().Call("getLaminateEndClamps").args[0].IsEmpty());
  try {
    online.Writer().Call("setGummi", {gummi.args[0]});
    FAIL() << "no error";
  } catch (const RemoteCallError& e) {
    // The call carries the write token, so it gets past the access check and fails because the
    // operation is not implemented.
    EXPECT_EQ(com::E_NOTIMPL, e.Code());
  }
}

}  // namespace
}  // namespace producttest
