// The Austrian town search without widgets: the lines in list order, the
// filter over town and federal state in any letter case, and the choices of
// OK, Enter and the down arrow.

#include "planner/core/siteloads/PLZAuswahlAUTPresenter.h"

#include <gtest/gtest.h>

#include "objectstore/UniObject.h"
#include "productstore/DBWlzSlzAUT_.h"

namespace planner {
namespace {

// Fills a list with five towns, hands it to the search and checks which lines a text leaves
// visible and which town each way of choosing returns. The filter only switches lines between
// visible and hidden and keeps list order, so line numbers going in or out are positions in the
// whole list, hidden lines included.
class TownSearchTest : public ::testing::Test {
 protected:
  TownSearchTest() {
    for (const auto& [stadt, bl] : std::vector<std::pair<const char*, const char*>>{
             {"Ybbstalheim", "Niederösterreich"}, {"Traunfurt", "Oberösterreich"}, {"Innauen", "Tirol"},
             {"Österberg", "Kärnten"}, {"Zillerbach", "Tirol"}}) {
      TUniversalObject* ort = TPLZListAUT::NewItem(orte);
      ort->SetName(stadt);
      ort->SetShortText(bl, TPLZListAUT::IdBL);
    }
    suche.SetOrtsliste(&orte);
  }
  std::vector<std::string> Sichtbar() const {
    std::vector<std::string> s;
    for (const auto& z : suche.Zeilen()) {
      if (z.sichtbar) s.push_back(z.stadt);
    }
    return s;
  }
  // Declared before suche, which is given its address, so the list outlives the presenter.
  TPLZListAUT orte;
  PLZAuswahlAUTPresenter suche;
};

TEST_F(TownSearchTest, FiltersTownAndFederalStateInAnyLetterCase) {
  ASSERT_EQ(suche.Zeilen().size(), 5u);
  EXPECT_EQ(suche.Zeilen()[0].bundesland, "Niederösterreich");
  const struct {
    const char* text;
    std::vector<std::string> sichtbar;
  } faelle[] = {
      {"", {"Ybbstalheim", "Traunfurt", "Innauen", "Österberg", "Zillerbach"}},
      {"TIROL", {"Innauen", "Zillerbach"}},
      {"ÖSTER", {"Ybbstalheim", "Traunfurt", "Österberg"}},
      {"bach", {"Zillerbach"}},
      {"ten", {"Österberg"}},  // Kärnten
      {"Wien", {}},
  };
  // Each text filters the whole list afresh, not what the previous one left: Ybbstalheim is hidden
  // by "TIROL" and back for "ÖSTER". That text also needs case folding beyond ASCII, to match the
  // small ö in Niederösterreich.
  for (const auto& f : faelle) {
    suche.SuchtextGeaendert(f.text);
    EXPECT_EQ(Sichtbar(), f.sichtbar) << f.text;
  }
}

TEST_F(TownSearchTest, ChoosingWithOkEnterAndTheDownArrow) {
  suche.SuchtextGeaendert("tirol");
  // Innauen is the first visible line but the third in the list, hence 2.
  EXPECT_EQ(suche.PfeilRunter(), 2);
  EXPECT_EQ(suche.EnterImSuchfeld(), "Innauen");
  EXPECT_EQ(suche.OkGeklickt(4), "Zillerbach") << "the selected line first";
  EXPECT_EQ(suche.OkGeklickt(std::nullopt), "Innauen") << "else the first visible one";
  EXPECT_EQ(suche.EnterInListe(4), "Zillerbach");
  // Unlike OK, Enter in the list does not fall back to the first visible line.
  EXPECT_EQ(suche.EnterInListe(std::nullopt), std::nullopt);
  suche.SuchtextGeaendert("Wien");
  EXPECT_EQ(suche.EnterImSuchfeld(), std::nullopt) << "nothing visible: the window stays open";
  EXPECT_EQ(suche.OkGeklickt(std::nullopt), "") << "OK closes with an empty town";
  EXPECT_EQ(suche.PfeilRunter(), std::nullopt);
}

}  // namespace
}  // namespace planner
