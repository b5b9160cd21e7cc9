// The "Products" listings: the entity form of their values, whole documents
// over small hand-written product files, and the demo catalogue.

#include "statics/service/ProductQueries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "objectstore/StoreBase.h"
#include "platform/tests/TestSupport.h"
#include "productstore/ProductDataFolder.h"
#include "statics/construction/ProductTableReader.h"
#include "statics/service/XMLProductsInterface.h"
#include "testing/HermeticRoot.h"

namespace statics {
namespace {

namespace fs = std::filesystem;
namespace A = ArticleId;

// Characters below U+20AC stay as they are, those from there up become hexadecimal references, and
// broken UTF-8 becomes U+FFFD. A character above U+FFFF gives two references: U+1F600 less 0x10000
// is 0xF600, whose upper ten bits 0x3D give D83D and whose lower ten bits 0x200 give DE00.
TEST(SimpleXmlEncode, NamedEntitiesAndReferencesFromTheEuroUp) {
  // One literal is split after \xFF because a hexadecimal escape would otherwise take the
  // following b as another digit.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Haken & Öse", "Haken &amp; Öse"},
      {"<a href='x'>\"", "&lt;a href=&apos;x&apos;&gt;&quot;"},
      {"5 €", "5 &#x20AC;"},
      {"Größe ß ÿ", "Größe ß ÿ"},
      {"\xE2\x82\xAB", "\xE2\x82\xAB"},                 // U+20AB lies below the euro sign
      {"\xE2\x84\xA2", "&#x2122;"},                     // trade mark sign
      {"\xF0\x9F\x98\x80", "&#xD83D;&#xDE00;"},         // two UTF-16 code units
      {"a\xFF" "b", "a&#xFFFD;b"},                      // no UTF-8
      {"\xC3", "&#xFFFD;"},                             // cut short
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SimpleXmlEncode(c.in), c.out) << c.in;
}

// One article: number, descriptions and the fields a listing filters on.
struct Row {
  std::string itemNo;
  std::string de;
  // The maps are keyed by article id; Put writes them after its defaults, so an entry here can
  // replace one.
  std::map<int32_t, int32_t> ints;
  std::map<int32_t, bool> flags;
  std::map<int32_t, std::string> texts;
};

class ProductQueries : public ::testing::Test {
 protected:
  ProductQueries() {
    fs::create_directories(root_.DataFolder());
    // The hook is global and the lambda holds this fixture, so the destructor must put the old
    // hook back before the fixture is gone. Messages are collected here instead of being shown.
    previousHook_ = StoreMessageHook;
    StoreMessageHook = [this](const std::string& text, platform::DialogType, unsigned, int) {
      messages_.push_back(text);
      return 1;
    };
  }
  ~ProductQueries() override { StoreMessageHook = previousHook_; }

  // Writes the rows as the product file of TList, under the name the list class itself gives. Each
  // article starts active and with ArtikelZugehoerigkeit 3, which passes the filter of the
  // listings; a row with 2 in its map overrides that.
  template <class TList>
  void Put(const std::vector<Row>& rows) {
    TList list;
    for (const Row& row : rows) {
      TUniversalObject* item = list.Add(nullptr, TList::ItemKey, TList::ItemName);
      article::WriteText(item, A::ItemNo, row.itemNo);
      article::WriteText(item, A::DescriptionDEU, row.de);
      article::WriteText(item, A::DescriptionENG, row.de + " EN");
      article::WriteText(item, A::DescriptionESP, row.de + " ES");
      article::WriteText(item, A::DescriptionFRA, row.de + " FR");
      article::WriteText(item, A::DescriptionITA, row.de + " IT");
      article::WriteBoolean(item, A::IsActive, true);
      article::WriteLongInt(item, A::ArtikelZugehoerigkeit, 3);
      // Must follow the defaults above, otherwise a row could not change them.
      for (const auto& [id, v] : row.ints) article::WriteLongInt(item, id, v);
      for (const auto& [id, v] : row.flags) article::WriteBoolean(item, id, v);
      for (const auto& [id, v] : row.texts) article::WriteText(item, id, v);
    }
    ASSERT_TRUE(list.SaveToFile((root_.DataFolder() / TList::DataFileName).string(), true, "", false, 0));
  }

  // The document's products as "Type ItemNo DE" lines, values as a parser reads them.
  static std::vector<std::string> Products(const std::string& text) {
    pugi::xml_document doc;
    xml::LoadDocument(doc, text);
    const TXMLProductsType root = GetProducts(doc);
    std::vector<std::string> lines;
    for (int32_t i = 0; i < root.Count(); ++i) {
      lines.push_back(root[i].Type() + " " + root[i].ItemNo() + " " + root[i].ArticleName().DE());
    }
    return lines;
  }

  testsupport::HermeticRoot root_;
  std::vector<std::string> messages_;
  TStoreMessageHook previousHook_;
};

TEST_F(ProductQueries, EmptyProductFilesGiveAnEmptyRoot) {
  Put<TNuts>({});
  Put<TQuarnBleche>({});
  EXPECT_EQ(ProductsAllItems(), R"(<?xml version="1.0" encoding="UTF-8"?><Products/>)");
  // Missing files are reported and leave their kinds out.
  EXPECT_FALSE(messages_.empty());
  EXPECT_NE(messages_.front().find("nicht gefunden"), std::string::npos) << messages_.front();
}

TEST_F(ProductQueries, AllItemsInListingOrderWithoutDeduplication) {
  // N-1 keeps the default 3 and is listed, while N-2 carries 2 and is missing from the expected
  // lines.
  Put<TNuts>({{"N-1", "Mutter & Scheibe", {}, {}, {}}, {"N-2", "Mutter nur Gruppe 2", {{A::ArtikelZugehoerigkeit, 2}}}});
  // A bolt for slate is listed for covering 3 and again for covering 4.
  Put<THangerBolts>({{"SB-1", "Stockschraube Schiefer", {}, {{A::ForSchiefer, true}}, {}},
                     {"SB-2", "Stockschraube Pfanne", {}, {{A::ForPfanne, true}}, {}}});
  // The adapters come out by type and not in file order: type 3 before type 0, although QA-M is
  // stored first. Type 4 is left out of the whole document.
  Put<TLumoraHooks>({{"QA-M", "Adapter Mitte", {{A::Typ, 0}}}, {"QA-L", "Adapter Latte", {{A::Typ, 3}}},
                     {"QA-X", "Adapter Typ 4", {{A::Typ, 4}}}});
  Put<TModuleClamps>({{"MK-1", "Mittelklemme", {{A::ArtikelZugehoerigkeit, 2}}}});  // unfiltered
  const std::vector<std::string> expected = {
      "Nut N-1 Mutter &amp; Scheibe",
      "Hangerbolt SB-2 Stockschraube Pfanne",
      "Hangerbolt SB-1 Stockschraube Schiefer",
      "Hangerbolt SB-1 Stockschraube Schiefer",
      "QuarnAdapter QA-L Adapter Latte",
      "QuarnAdapter QA-M Adapter Mitte",
      "ModulClamp MK-1 Mittelklemme",
  };
  EXPECT_EQ(Products(ProductsAllItems()), expected);
}

TEST_F(ProductQueries, ProductElementsInWriteOrder) {
  Put<TLumoraHooks>({{"Q<1>", "Adapter 5 €", {{A::Typ, 3}}}});
  // Texts are escaped twice, once by SimpleXmlEncode and once by the XML writer: "<" becomes
  // "&lt;" and then "&amp;lt;", and the euro sign becomes "&#x20AC;" and then "&amp;#x20AC;". The
  // full string is compared because the order of the elements matters too.
  EXPECT_EQ(ProductsQAdapter(0),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Products><Product><ItemNo>Q&amp;lt;1&amp;gt;</ItemNo>"
            "<Type>QuarnAdapter</Type><ArticleName><DE>Adapter 5 &amp;#x20AC;</DE><EN>Adapter 5 &amp;#x20AC; EN</EN>"
            "<ES>Adapter 5 &amp;#x20AC; ES</ES><FR>Adapter 5 &amp;#x20AC; FR</FR><IT>Adapter 5 &amp;#x20AC; IT</IT>"
            "</ArticleName></Product></Products>");
}

TEST_F(ProductQueries, AdaptersBySelector) {
  Put<TLumoraHooks>({{"A0", "", {{A::Typ, 0}}}, {"A2", "", {{A::Typ, 2}}}, {"A3", "", {{A::Typ, 3}}},
                     {"A4", "", {{A::Typ, 4}}}});
  // Selector 0 takes type 3, selector 1 the types 0 and 2, and selector 2 all four, type 4
  // included. The blank at the end of each line is left by the empty description.
  EXPECT_EQ(Products(ProductsQAdapter(0)), (std::vector<std::string>{"QuarnAdapter A3 "}));
  EXPECT_EQ(Products(ProductsQAdapter(1)), (std::vector<std::string>{"QuarnAdapter A0 ", "QuarnAdapter A2 "}));
  EXPECT_EQ(Products(ProductsQAdapter(2)).size(), 4u);
}

TEST_F(ProductQueries, SheetsOfOnePositionForTheQuarnLine) {
  const auto sheet = [](const char* no, int32_t typ, const char* systems) {
    return Row{no, "", {{A::BlechTyp, typ}}, {}, {{A::AttachmentSystem, systems}, {A::Artikelregionen, "3"}}};
  };
  // A sheet counts for this line if its list of attachment systems contains 1: "1", "0,1" and
  // "1,2" pass, while O-02 with "0,2" does not.
  Put<TQuarnBleche>({sheet("O-1", 2, "1"), sheet("O-02", 2, "0,2"), sheet("O-01", 2, "0,1"), sheet("U-1", 3, "1"),
                     sheet("AU", 6, "1"), sheet("AS", 12, "1,2"), sheet("AO", 14, "1")});
  // The selector is a position and not the stored BlechTyp: 0, 1, 4, 5 and 6 stand for the types
  // 2, 3, 6, 12 and 14.
  EXPECT_EQ(Products(ProductsQBleche(0)),
            (std::vector<std::string>{"QuarnBlechOben O-1 ", "QuarnBlechOben O-01 "}));
  EXPECT_EQ(Products(ProductsQBleche(1)), (std::vector<std::string>{"QuarnBlechUnten U-1 "}));
  EXPECT_EQ(Products(ProductsQBleche(4)), (std::vector<std::string>{"QuarnBlechDichtungUnten AU "}));
  EXPECT_EQ(Products(ProductsQBleche(5)), (std::vector<std::string>{"QuarnBlechDichtungSeitlich AS "}));
  EXPECT_EQ(Products(ProductsQBleche(6)), (std::vector<std::string>{"QuarnBlechDichtungOben AO "}));
  // A selector outside the positions gives an empty root and no failure.
  for (int32_t outside : {7, -1}) {
    EXPECT_EQ(ProductsQBleche(outside), R"(<?xml version="1.0" encoding="UTF-8"?><Products/>)");
  }
}

TEST_F(ProductQueries, UnreadableFileFailsNamingIt) {
  // Unlike a missing file, which is reported and skipped, a file that is no object store ends the
  // whole listing with an exception.
  std::ofstream(root_.DataFolder() / TNuts::DataFileName) << "kein Objektspeicher";
  try {
    ProductsAllItems();
    FAIL() << "no failure";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find(TNuts::DataFileName), std::string::npos) << e.what();
  }
}

TEST_F(ProductQueries, DemoCatalogueListsEveryKindInTableOrder) {
  // The constructor has made an empty folder here. It has to go first, because a link cannot be
  // created on an existing path.
  fs::remove(root_.DataFolder());
  fs::create_directory_symlink(ROOFPLAN_DEMO_DATA_DIR, root_.DataFolder());
  const std::vector<std::string> order = {"Nut",          "QuarnBlech", "Bracket",       "Screw",
                                          "Fastener",     "Hangerbolt", "Roofhook",      "QuarnAdapter",
                                          "Pavrock",      "SlippingProtection"};
  pugi::xml_document doc;
  xml::LoadDocument(doc, ProductsAllItems());
  const TXMLProductsType root = GetProducts(doc);
  std::vector<std::string> kinds;
  for (int32_t i = 0; i < root.Count(); ++i) {
    // Runs of one type are folded into one entry. A type that returns after another one is entered
    // again, so the vector shows the sequence of the blocks and not a set of kinds.
    if (kinds.empty() || kinds.back() != root[i].Type()) kinds.push_back(root[i].Type());
    EXPECT_FALSE(root[i].ItemNo().empty());
  }
  // Ten fixed kinds and at least two more, which keeps the iterator range and the indexes below
  // inside the vector.
  ASSERT_GE(kinds.size(), order.size() + 2);
  EXPECT_EQ(std::vector<std::string>(kinds.begin(), kinds.begin() + static_cast<long>(order.size())), order);
  // Then rails, telescope rails and splices per base rail, and the clamps.
  EXPECT_EQ(kinds[order.size()], "Rail");
  EXPECT_EQ(kinds[kinds.size() - 2], "ModulEndClamp");
  EXPECT_EQ(kinds.back(), "ModulClamp");
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace statics
