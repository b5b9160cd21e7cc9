/*
 * Covers the parts list of a configuration, in which a line stands for an article number with its
 * count, price and weight. AddStuecklistenItem looks for the number first and either raises the
 * count of that line or appends a new one; lines without a number are never joined.
 * FasseStuecklisteZusammen does the same afterwards for lines that were appended separately.
 */
#include "statics/model/Stueckliste.h"

#include <gtest/gtest.h>

#include <limits>

#include "objectstore/PropertyShort.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {
namespace {

// The list hangs below a configuration because the merge starts from the configuration and finds
// the list itself.
class Stueckliste : public ::testing::Test {
 protected:
  // Defaults for text, price and weight let a test name only the number and count it is about.
  TUniversalObject* Zeile(const std::string& nummer, int32_t anzahl, const std::string& text = "Text",
                          double preis = 2.5, double gewicht = 120) {
    return AddStuecklistenItem(liste_, nummer, text, anzahl, preis, gewicht, "bild.png", "K1", "K2");
  }
  TUniversalList konfigurationen_;
  TUniversalObject* konfiguration_ = konfigurationen_.Add(nullptr, 120001, "Konfiguration");
  TUniversalObject* liste_ = konfiguration_->ProvideChildren()->Add(nullptr, 11000, "Stueckliste");
};

TEST_F(Stueckliste, ANewLineHoldsEveryField) {
  TUniversalObject* zeile = Zeile("MC-10", 4, "Mittelklemme", 1.75, 85);
  ASSERT_NE(zeile, nullptr);
  EXPECT_EQ(zeile->Key, 11001);
  EXPECT_EQ(zeile->Name, "StueckListItem");
  EXPECT_NE(zeile->Children(), nullptr);
  EXPECT_EQ(GetStuecklistenArtikelNr(zeile), "MC-10");
  EXPECT_EQ(GetStuecklistenBeschreibung(zeile), "Mittelklemme");
  EXPECT_EQ(GetStuecklistenAnzahl(zeile), 4);
  EXPECT_EQ(GetStuecklistenPreis(zeile), 1.75);
  EXPECT_EQ(GetStuecklistenGewicht(zeile), 85.0);
  EXPECT_EQ(GetStuecklistenBetrag(zeile), 0.0);  // the total is written later
  std::string text;
  zeile->GetShortText(10072, text);
  EXPECT_EQ(text, "bild.png");
  zeile->GetShortText(11007, text);
  EXPECT_EQ(text, "K1");
  zeile->GetShortText(11008, text);
  EXPECT_EQ(text, "K2");
  bool artikel = false;
  zeile->GetShortBoolean(5020, artikel);
  EXPECT_TRUE(artikel);
  // The fields in the order they are written.
  const std::vector<int32_t> reihenfolge{11001, 11007, 11008, 11002, 11003, 11006, 11005, 10072, 5020};
  // Only nine properties are written; the total is not among them, which is why it reads as 0
  // above.
  ASSERT_EQ(zeile->ShortProperties()->Count(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(zeile->ShortProperties()->GetItem(i)->Id(), reihenfolge[i]);
}

// A count of 0 or less returns null even when the article already has a line, and that line keeps
// its count of 2. The caller has to expect null.
TEST_F(Stueckliste, CountsBelowOneAddNothing) {
  EXPECT_EQ(Zeile("MC-10", 0), nullptr);
  EXPECT_EQ(Zeile("MC-10", -3), nullptr);
  EXPECT_EQ(GetStuecklistenItem(liste_, 0), nullptr);
  TUniversalObject* zeile = Zeile("MC-10", 2);
  EXPECT_EQ(Zeile("MC-10", 0), nullptr);
  EXPECT_EQ(GetStuecklistenAnzahl(zeile), 2);
}

// The counts add up, 3 + 5 = 8, while the description, price and weight passed with the second
// call are ignored.
TEST_F(Stueckliste, TheSameArticleTwiceIsOneLineWithTheFirstFields) {
  TUniversalObject* erste = Zeile("RH-1", 3, "Dachhaken", 9.9, 900);
  TUniversalObject* zweite = Zeile("RH-1", 5, "anders", 1.0, 1.0);
  EXPECT_EQ(zweite, erste);
  EXPECT_EQ(GetStuecklistenAnzahl(erste), 8);
  EXPECT_EQ(GetStuecklistenBeschreibung(erste), "Dachhaken");
  EXPECT_EQ(GetStuecklistenPreis(erste), 9.9);
  EXPECT_EQ(liste_->Children()->Count(), 1);
  EXPECT_EQ(FindStuecklistenItem(liste_, "RH-1"), erste);
  EXPECT_EQ(FindStuecklistenItem(liste_, "rh-1"), nullptr);  // exact, case and all
}

// An empty number does not identify an article, so the two lines stay apart despite the same text.
// Property 5020 is true for lines with a number and false for these.
TEST_F(Stueckliste, PlaceholdersWithoutANumberStaySeparate) {
  TUniversalObject* a = Zeile("", 2, "Roofhook", 0, 0);
  TUniversalObject* b = Zeile("", 3, "Roofhook", 0, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(liste_->Children()->Count(), 2);
  bool artikel = true;
  // Preset to true, so that the false has to come from the line.
  a->GetShortBoolean(5020, artikel);
  EXPECT_FALSE(artikel);
}

// Adding 5 to the largest value minus 1 would overflow a signed integer; the count stays at the
// maximum instead.
TEST_F(Stueckliste, CountsStopAtTheLargestInteger) {
  TUniversalObject* zeile = Zeile("X", std::numeric_limits<int32_t>::max() - 1);
  Zeile("X", 5);
  EXPECT_EQ(GetStuecklistenAnzahl(zeile), std::numeric_limits<int32_t>::max());
}

// A null list and a list object without children both give null, and adding to a null list creates
// nothing.
TEST_F(Stueckliste, LookupsOfAMissingList) {
  EXPECT_EQ(FindStuecklistenItem(nullptr, "X"), nullptr);
  TUniversalObject ohneZeilen(1, 0, 11000, 0, 0, "Stueckliste", nullptr);
  EXPECT_EQ(FindStuecklistenItem(&ohneZeilen, "X"), nullptr);
  EXPECT_EQ(GetStuecklistenItem(&ohneZeilen, 0), nullptr);
  EXPECT_EQ(AddStuecklistenItem(nullptr, "X", "", 1, 0, 0, "", "", ""), nullptr);
}

// Lines appended around the merge (as a copy of the list might hold them).
TEST_F(Stueckliste, FasseStuecklisteZusammenMergesIntoTheFirstLine) {
  TUniversalList* zeilen = liste_->ProvideChildren();
  // Appends directly to the child list, since AddStuecklistenItem would join equal numbers at once
  // and leave nothing to merge. Only the number, count and price are written.
  auto roh = [&](const std::string& nummer, int32_t anzahl, double preis) {
    TUniversalObject* z = zeilen->Add(zeilen, 11001, "StueckListItem");
    z->SetShortText(nummer, 11001);
    z->SetShortLongInt(anzahl, 11003);
    z->SetShortDouble(preis, 11006);
  };
  roh("A", 1, 1.0);
  roh("B", 2, 2.0);
  roh("A", 3, 3.0);
  roh("", 4, 0.0);
  roh("A", 5, 5.0);
  roh("", 6, 0.0);
  roh("B", 7, 7.0);
  FasseStuecklisteZusammen(konfiguration_);
  // Seven lines become four. A sums to 1 + 3 + 5 = 9 and B to 2 + 7 = 9, each in the place of its
  // first line, and the two without a number follow unmerged with 4 and 6.
  ASSERT_EQ(zeilen->Count(), 4);
  EXPECT_EQ(GetStuecklistenArtikelNr(zeilen->At(0)), "A");
  EXPECT_EQ(GetStuecklistenAnzahl(zeilen->At(0)), 9);
  // The price stays that of the first line; 3.0 and 5.0 are dropped with their lines.
  EXPECT_EQ(GetStuecklistenPreis(zeilen->At(0)), 1.0);
  EXPECT_EQ(GetStuecklistenArtikelNr(zeilen->At(1)), "B");
  EXPECT_EQ(GetStuecklistenAnzahl(zeilen->At(1)), 9);
  EXPECT_EQ(GetStuecklistenAnzahl(zeilen->At(2)), 4);
  EXPECT_EQ(GetStuecklistenAnzahl(zeilen->At(3)), 6);
  // A null configuration is accepted without effect.
  FasseStuecklisteZusammen(nullptr);
}

}  // namespace
}  // namespace statics
