// The Quarn form's lists in local mode: loaded from the shared data folder,
// a missing file reported with its name and left empty, then filtered by the
// house's substructure.

#include <gtest/gtest.h>

#include <filesystem>
#include <type_traits>

#include "planner/core/project/ArtikelListenExtras.h"
#include "platform/tests/TestSupport.h"
#include "testing/ScriptedMessageSink.h"

namespace {

namespace fs = std::filesystem;

// Tests LoadQuarnFormLists on data files that the tests write themselves. WriteDataFile turns rows
// of Flags into a list of the requested type and saves it at the path ProductDataFilePath gives
// for that type, so it has to run before the load. The fixture sets ROOFPLAN_ROOT to a temporary
// folder for each test and supplies the sink that collects messages. ItemNos then reduces a loaded
// list to its item numbers in list order, which makes the filter's result comparable at a glance.
struct Flags {
  const char* itemNo;
  bool timber, concrete;
};

template <class TList>
void WriteDataFile(const std::vector<Flags>& rows, TBlechTyp type = btFeld) {
  TList list;
  for (const Flags& row : rows) {
    TUniversalObject* item = TList::NewItem(list);
    TList::SetItemNo(item, row.itemNo);
    TList::SetForHolzUnterkonstruktion(item, row.timber);
    TList::SetForBetonUnterkonstruktion(item, row.concrete);
    // The sheet type is written for sheets only; for hooks the branch is discarded at compile time
    // and the type argument has no effect.
    if constexpr (std::is_same_v<TList, TQuarnBleche>) TQuarnBleche::SetBlechTyp(item, type);
  }
  const fs::path path = ProductDataFilePath(TList::DataFileName);
  fs::create_directories(path.parent_path());
  // ASSERT_TRUE leaves only this helper, which must return void for it; the calling test is marked
  // as failed but runs on.
  ASSERT_TRUE(list.SaveToFile(path.string(), true, "", false, 0));
}

std::vector<std::string> ItemNos(const TUniversalList& list) {
  std::vector<std::string> numbers;
  for (int32_t i = 0; i < list.Count(); ++i) numbers.push_back(TCustomArtikelList::GetItemNo(list.At(i)));
  return numbers;
}

class ArtikelListenExtrasTest : public ::testing::Test {
 protected:
  platform::test::TempFolder temp;
  // Has to stay below temp: members are initialised in order of declaration, and this one reads
  // temp's path.
  platform::test::ScopedEnvironment root{"ROOFPLAN_ROOT", temp.Path().string()};
  testing_support::ScriptedMessageSink sink;
};

TEST_F(ArtikelListenExtrasTest, QuarnFormLoadsBothListsAndFiltersThemBySubstructure) {
  WriteDataFile<TLumoraHooks>({{"H-Holz", true, false}, {"H-Beton", false, true}, {"H-beide", true, true}});
  WriteDataFile<TQuarnBleche>({{"B-Holz", true, false}, {"B-Beton", false, true}});
  TLumoraHooks hooks;
  TQuarnBleche sheets;
  // Substructure 2 keeps the rows with the timber flag: H-Beton goes, while H-beide stays because
  // it carries both flags.
  planner::LoadQuarnFormLists(hooks, sheets, 2, sink);
  EXPECT_EQ(ItemNos(hooks), (std::vector<std::string>{"H-Holz", "H-beide"}));
  EXPECT_EQ(ItemNos(sheets), std::vector<std::string>{"B-Holz"});
  EXPECT_TRUE(sink.Shown().empty());
}

TEST_F(ArtikelListenExtrasTest, AMissingFileIsReportedByNameAndLeavesTheListEmpty) {
  WriteDataFile<TLumoraHooks>({{"H-Holz", true, false}});
  TLumoraHooks hooks;
  TQuarnBleche sheets;
  // An item is put in first so that the count of 0 below shows the load empties the list, not
  // merely that it adds nothing.
  TQuarnBleche::NewItem(sheets);
  planner::LoadQuarnFormLists(hooks, sheets, 1, sink);
  EXPECT_EQ(hooks.Count(), 0) << "the only hook is for timber";
  EXPECT_EQ(sheets.Count(), 0);
  // Both lists are loaded, but the hook file exists, so one message is expected. Hooks that are
  // all filtered out are not reported.
  ASSERT_EQ(sink.Shown().size(), 1u);
  EXPECT_EQ(sink.Shown()[0].Kind, platform::DialogType::Error);
  EXPECT_NE(sink.Shown()[0].Text.find("cquarnblech.cdb< wurde nicht gefunden!"), std::string::npos)
      << sink.Shown()[0].Text;
}

}  // namespace
