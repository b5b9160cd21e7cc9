// The Austrian town list: the lookups of snow zone and vb,0 by the town's
// exact name, the getters of an entry, the silent index check, and loading
// the local file (the demo sample, a missing file, a damaged one).

#include "productstore/DBWlzSlzAUT_.h"

#include <gtest/gtest.h>

#include <set>

#include "ArticleTestSupport.h"
#include "objectstore/UniObject.h"
#include "productstore/ProductDataFolder.h"

namespace {

using testsupport::HermeticRoot;

// One entry as the product file holds it; a negative vb,0 leaves property 3 out.
TUniversalObject* Stadt(TUniversalList& list, const std::string& name, const std::string& bl, double vb0,
                        const std::string& zone) {
  // New entries go to the end, so the order of the calls decides which of two equal names is found
  // first.
  TUniversalObject* entry = TPLZListAUT::NewItem(list);
  entry->SetName(name);
  entry->SetShortText(bl, TPLZListAUT::IdBL);
  // Zero is still written; only a value below it skips the property.
  if (vb0 >= 0) entry->SetShortDouble(vb0, TPLZListAUT::IdVb0);
  entry->SetShortText(zone, TPLZListAUT::IdSLZ);
  return entry;
}

class PLZListAUTTest : public ::testing::Test {
 protected:
  // Runs before each test of the fixture on a fresh list. The entries cover a repeated name,
  // umlauts, a missing vb,0 and zone texts that the lookup does not know.
  void SetUp() override {
    Stadt(orte, "Oberwald", "Tirol", 21.5, "2*");
    Stadt(orte, "Unterau", "Kärnten", 18.0, "3");
    Stadt(orte, "Oberwald", "Salzburg", 24.0, "4");  // the second one of the name never counts
    Stadt(orte, "Seeried", "Tirol", -1, "2a");
    Stadt(orte, "Kalkstein", "Steiermark", 20.0, "1");
    Stadt(orte, "Gipfeldorf", "Tirol", 22.0, "4");
    Stadt(orte, "Hügelheim", "Wien", 25.0, "2");
  }
  TPLZListAUT orte;
};

TEST_F(PLZListAUTTest, TheFirstEntryOfTheExactNameGivesZoneAndVb0) {
  // The zone text "2*" gives 1, while "2", "3" and "4" give their own number. Other texts give 0,
  // even "1" (Kalkstein) and "2a" (Seeried), so 0 stands for an unknown town as well as an unknown
  // zone. The two lookups are independent: Kalkstein has no zone but still gives 20.0. Case and a
  // trailing blank count in the name.
  const struct {
    const char* stadt;
    uint8_t zone;
    double vb0;
  } faelle[] = {
      {"Oberwald", 1, 21.5},  {"oberwald", 0, 0.0},    {"Oberwald ", 0, 0.0}, {"Unterau", 3, 18.0},
      {"Seeried", 0, 0.0},    {"Kalkstein", 0, 20.0},  {"Gipfeldorf", 4, 22.0}, {"Hügelheim", 2, 25.0},
      {"Nirgendwo", 0, 0.0},  {"", 0, 0.0},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(FindSchneelastzoneAUT(f.stadt, &orte), f.zone) << f.stadt;
    EXPECT_EQ(FindVb0AUT(f.stadt, &orte), f.vb0) << f.stadt;
  }
  EXPECT_EQ(FindSchneelastzoneAUT("Oberwald", nullptr), 0);
}

TEST_F(PLZListAUTTest, GettersReadTheNameAndShortPropertiesAndTheIndexIsCheckedSilently) {
  // Has to exist before the calls below, so that a message from the index check would be caught.
  articletest::CapturedMessages messages;
  EXPECT_EQ(orte.GetItem(-1), nullptr);
  // Count() is the first index past the end: with seven entries, 0 to 6 are valid.
  EXPECT_EQ(orte.GetItem(orte.Count()), nullptr);
  EXPECT_TRUE(messages.Texts().empty());
  const TUniversalObject* unterau = orte.GetItem(1);
  ASSERT_NE(unterau, nullptr);
  EXPECT_EQ(TPLZListAUT::GetStadt(unterau), "Unterau");
  EXPECT_EQ(TPLZListAUT::GetBL(unterau), "Kärnten");
  EXPECT_EQ(TPLZListAUT::GetVb0(unterau), 18.0);
  EXPECT_EQ(TPLZListAUT::GetSLZ(unterau), "3");

  // A value of another kind reads as empty or 0.
  TUniversalObject* falsch = TPLZListAUT::NewItem(orte);
  // Whole numbers are stored under the ids that the getters read as a double and as a text. They
  // are not converted: 23 reads as 0.0 and 3 as the empty text.
  falsch->SetShortLongInt(23, TPLZListAUT::IdVb0);
  falsch->SetShortLongInt(3, TPLZListAUT::IdSLZ);
  EXPECT_EQ(TPLZListAUT::GetVb0(falsch), 0.0);
  EXPECT_EQ(TPLZListAUT::GetSLZ(falsch), "");
  EXPECT_EQ(TPLZListAUT::GetStadt(nullptr), "");
}

TEST(PLZListAUTLoad, TheDemoSampleIsMarkedAndCoversEveryZone) {
  HermeticRoot root;
  root.LinkDemoData();
  TPLZListAUT orte;
  EXPECT_FALSE(orte.Loaded());
  ASSERT_NO_THROW(orte.Load(true, false));
  EXPECT_TRUE(orte.Loaded());
  // A minimum count keeps the loop below from passing on an empty or nearly empty list.
  ASSERT_GE(orte.Count(), 20);
  std::set<std::string> zonen;
  for (int32_t i = 0; i < orte.Count(); ++i) {
    const TUniversalObject* ort = orte.At(i);
    zonen.insert(TPLZListAUT::GetSLZ(ort));
    EXPECT_NE(TPLZListAUT::GetBL(ort).find("(Demodaten)"), std::string::npos) << TPLZListAUT::GetStadt(ort);
    // Looks the town up again by its own name, so its zone text must be one that the lookup knows.
    EXPECT_GT(FindSchneelastzoneAUT(TPLZListAUT::GetStadt(ort), &orte), 0) << TPLZListAUT::GetStadt(ort);
    EXPECT_GE(TPLZListAUT::GetVb0(ort), 17.0);
  }
  // Comparing whole sets demands that each of the four known texts occurs and that no other one
  // does.
  EXPECT_EQ(zonen, (std::set<std::string>{"2*", "2", "3", "4"}));

  // Online mode has no server operation for the towns: it reads the same file.
  TPLZListAUT online;
  ASSERT_NO_THROW(online.Load(false, false));
  EXPECT_EQ(online.Count(), orte.Count());
}

TEST(PLZListAUTLoad, AMissingOrDamagedFileLeavesTheListEmptyButLoaded) {
  HermeticRoot root;
  // The folder is there but the file is not, so the error is about the file itself.
  root.CreateDataFolder();
  TPLZListAUT orte;
  // An old entry, to see that a failed load empties the list and does not leave stale towns
  // behind.
  Stadt(orte, "Alt", "Tirol", 20.0, "3");
  try {
    orte.Load(true, false);
    // Reached only if the load returns normally. FAIL leaves the test without throwing, so the
    // handler below does not see it.
    FAIL() << "a missing town file passed";
  } catch (const EProductDataError& e) {
    const std::string pfad = (root.DataFolder() / "cplzaut.cdb").string();
    EXPECT_EQ(std::string(e.what()), "Die Datei >" + pfad + "< wurde nicht gefunden!");
  }
  // Loaded() is true even after a failure, so it does not tell whether there are any towns; that
  // takes Count().
  EXPECT_TRUE(orte.Loaded());
  EXPECT_EQ(orte.Count(), 0);
  EXPECT_EQ(FindSchneelastzoneAUT("Alt", &orte), 0);

  platform::test::WriteFile(root.DataFolder() / "cplzaut.cdb", "keine Orte");
  // The list already counts as loaded, yet a second call must read the file again, or the damage
  // would go unnoticed.
  EXPECT_THROW(orte.Load(true, false), EProductDataError);
  EXPECT_TRUE(orte.Loaded());
  EXPECT_EQ(orte.Count(), 0);
}

TEST(PLZListAUTLoad, EntriesOfAnyKeyAreRead) {
  HermeticRoot root;
  root.CreateDataFolder();
  TUniversalList datei;
  // Added through a plain list with an arbitrary key of 4711, so the load must not sort out
  // entries by their key.
  TUniversalObject* ort = datei.Add(&datei, 4711, "Bergen");
  ort->SetShortText("3", TPLZListAUT::IdSLZ);
  ASSERT_TRUE(datei.SaveToFile((root.DataFolder() / "cplzaut.cdb").string(), true, "", false, 0));
  TPLZListAUT orte;
  ASSERT_NO_THROW(orte.Load(true, false));
  EXPECT_EQ(FindSchneelastzoneAUT("Bergen", &orte), 3);
}

}  // namespace
