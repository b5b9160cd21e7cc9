// Covering counts by packs, with the worked examples of the material steps.

#include "statics/construction/SetAbdeckung.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/tests/TestSupport.h"
#include "productstore/DBCustom_.h"
#include "productstore/DBLumoraHook_.h"
#include "productstore/DBRoofHook_.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/Stueckliste.h"

namespace statics {
namespace {

using Artikel = TCustomArtikelList;

// The braces in the tests fill these fields by position, so Neu({"P4", "Set", "P1", 4}) is a pack
// of four pieces of P1. A field put in between would shift the values of the existing calls.
struct ArtikelDaten {
  std::string Nummer;
  std::string Typ;   // "Einzelartikel" or "Set"
  std::string Basis; // BaseArticle
  int32_t Stueck;
};

class Sets : public ::testing::Test {
 protected:
  // The order of the Neu calls matters: the covering walks the articles from the last one back,
  // and the first-entry rule looks at the first. Price and weight grow with the piece count, 0.5
  // and 40 per piece, so a pack of 4 costs 2.0 and weighs 160.
  TUniversalObject* Neu(const ArtikelDaten& d) {
    TUniversalObject* a = artikel_.Add(nullptr, 20009, "ModuleClamp");
    Artikel::SetItemNo(a, d.Nummer);
    Artikel::SetTypeOfArticle(a, d.Typ);
    Artikel::SetBaseArticle(a, d.Basis);
    Artikel::SetNumberOfPiecesInArticle(a, d.Stueck);
    Artikel::SetPrice(a, 0.5 * d.Stueck);
    Artikel::SetDescription_DEU(a, "Klemme " + d.Nummer);
    Artikel::SetDescription_ENG(a, "Clamp " + d.Nummer);
    Artikel::SetPicture(a, d.Nummer + ".png");
    Artikel::SetItemNoCustomer1(a, "C1-" + d.Nummer);
    a->SetShortDouble(40.0 * d.Stueck, ArticleId::WeightPerPiece);
    return a;
  }
  // The lines of the parts list as (article number, count), in order.
  std::vector<std::pair<std::string, int32_t>> Zeilen() const {
    // The order is kept because the tests also check where a line stands in the list. The loop
    // ends at the first index for which no item comes back.
    std::vector<std::pair<std::string, int32_t>> z;
    for (int32_t i = 0; TUniversalObject* zeile = GetStuecklistenItem(liste_, i); ++i) {
      z.emplace_back(GetStuecklistenArtikelNr(zeile), GetStuecklistenAnzahl(zeile));
    }
    return z;
  }
  using Z = std::vector<std::pair<std::string, int32_t>>;

  // Members are built in the order of declaration, and each of the last two is made from the one
  // before it. Moving konfigurationen_ below konfiguration_ would use a list that is not yet
  // built.
  TUniversalList artikel_;
  TUniversalList konfigurationen_;
  TUniversalObject* konfiguration_ = konfigurationen_.Add(nullptr, 120001, "Konfiguration");
  TUniversalObject* liste_ = konfiguration_->ProvideChildren()->Add(nullptr, 11000, "Stueckliste");
};

TEST_F(Sets, AddArtikelZeileTakesTheArticlesFields) {
  TUniversalObject* a = Neu({"MC-4", "Set", "MC", 4});
  // Language 1 selects the English description. Price 2.0 and weight 160.0 are those of one pack
  // of 4; the count of 3 is not multiplied in.
  TUniversalObject* zeile = AddArtikelZeile(liste_, a, 1, 3);
  ASSERT_NE(zeile, nullptr);
  EXPECT_EQ(GetStuecklistenArtikelNr(zeile), "MC-4");
  EXPECT_EQ(GetStuecklistenBeschreibung(zeile), "Clamp MC-4");
  EXPECT_EQ(GetStuecklistenAnzahl(zeile), 3);
  EXPECT_EQ(GetStuecklistenPreis(zeile), 2.0);
  EXPECT_EQ(GetStuecklistenGewicht(zeile), 160.0);
  std::string text;
  zeile->GetShortText(10072, text);
  EXPECT_EQ(text, "MC-4.png");
  zeile->GetShortText(11007, text);
  EXPECT_EQ(text, "C1-MC-4");
  // Any other language than 0 to 4 gives no description.
  EXPECT_EQ(GetStuecklistenBeschreibung(AddArtikelZeile(liste_, Neu({"X", "Set", "", 1}), 7, 1)), "");
}

// Parts-list weights are grams; hooks, adapters and rails store kilograms. The
// top and bottom adapters a plan holds are copies under keys of the plan.
TEST_F(Sets, AddArtikelZeileGivesTheWeightInGrams) {
  TUniversalObject* plan = konfiguration_;
  // The three kinds of article share the weight field and the name "Artikel", so the key is what
  // tells grams from kilograms here.
  auto artikel = [&](int32_t key, const std::string& nummer, double gewicht) {
    TUniversalObject* a = artikel_.Add(nullptr, key, "Artikel");
    Artikel::SetItemNo(a, nummer);
    a->SetShortDouble(gewicht, ArticleId::WeightPerPiece);
    return a;
  };
  SetAdapterOben(plan, artikel(TLumoraHooks::ItemKey, "QA-O", 0.42));
  SetAdapterUnten(plan, artikel(TLumoraHooks::ItemKey, "QA-U", 0.42));
  const struct {
    const TUniversalObject* artikel;
    double gramm;
  } faelle[] = {
      {artikel(20009, "MK40", 48.0), 48.0},                  // module clamp, g
      {artikel(TRoofHooks::ItemKey, "DH-P100", 0.95), 950.0},  // roof hook, kg
      {artikel(TLumoraHooks::ItemKey, "QA-M", 0.42), 420.0},   // adapter, kg
      {GetAdapterOben(plan), 420.0},
      {GetAdapterUnten(plan), 420.0},
  };
  // The null check comes first because two of the cases are read back from the plan and would
  // otherwise be dereferenced unseen.
  for (const auto& fall : faelle) {
    ASSERT_NE(fall.artikel, nullptr);
    const TUniversalObject* zeile = AddArtikelZeile(liste_, fall.artikel, 0, 1);
    ASSERT_NE(zeile, nullptr);
    EXPECT_DOUBLE_EQ(GetStuecklistenGewicht(zeile), fall.gramm) << Artikel::GetItemNo(fall.artikel);
  }
}

// 23 pieces, packs of 1, 4 and 10 in this order, every entry taken:
// 10 -> 2 (n = 3), 4 -> 0, 1 -> 3.
TEST_F(Sets, TwentyThreeByPacksOfOneFourAndTen) {
  Neu({"P1", "Einzelartikel", "", 1});
  Neu({"P4", "Set", "P1", 4});
  Neu({"P10", "Set", "P1", 10});
  const TSetRegeln regeln{TSetAuswahl::JederEintrag, nullptr, TRestRegel::ErsterEintrag, TSetProtokoll::Keines};
  // The return value is the number of pieces still uncovered, so 0 says the two lines hold all 23:
  // 2 * 10 + 3 * 1. The pack of 4 was tried with 3 left and adds no line with count 0.
  EXPECT_EQ(DeckeMitSets(liste_, &artikel_, 23, 0, regeln), 0);
  EXPECT_EQ(Zeilen(), (Z{{"P10", 2}, {"P1", 3}}));
}

// Packs of 4 and 10 only with the first-entry rule: 10 -> 2 (n = 3), 4 -> 0,
// and the remainder 3 is one pack of 4.
TEST_F(Sets, TheFirstEntryCoversTheRemainder) {
  Neu({"P4", "Set", "P1", 4});
  Neu({"P10", "Set", "P1", 10});
  // Without a single article in the list the remainder is rounded up to a whole first entry: 20 +
  // 4 = 24 pieces are ordered for 23, and still nothing is reported as left.
  const TSetRegeln regeln{TSetAuswahl::JederEintrag, nullptr, TRestRegel::ErsterEintrag, TSetProtokoll::Keines};
  EXPECT_EQ(DeckeMitSets(liste_, &artikel_, 23, 0, regeln), 0);
  EXPECT_EQ(Zeilen(), (Z{{"P10", 2}, {"P4", 1}}));
}

TEST_F(Sets, AnExactMultipleOfTheLargestPackLeavesNoRemainderLine) {
  Neu({"P1", "Einzelartikel", "", 1});
  Neu({"P4", "Set", "P1", 4});
  Neu({"P10", "Set", "P1", 10});
  const TSetRegeln regeln{TSetAuswahl::JederEintrag, nullptr, TRestRegel::ErsterEintrag, TSetProtokoll::Keines};
  // 30 div 10 = 3 leaves 0, so neither the smaller packs nor the remainder rule may add a line.
  EXPECT_EQ(DeckeMitSets(liste_, &artikel_, 30, 0, regeln), 0);
  EXPECT_EQ(Zeilen(), (Z{{"P10", 3}}));
}

// Module clamps: packs of the base article only; the rest as single clamps.
TEST_F(Sets, PacksOfTheBaseArticleAndTheBaseRule) {
  // The last two articles are there to be passed over. Were they taken, the walk from the end
  // would start with X-5, 27 div 5 = 5, and then MC-B, 2 div 2 = 1, and the expected lines would
  // not appear. As it is, 27 gives 2 tens, 1 four and 3 singles.
  TUniversalObject* basis = Neu({"MC", "Einzelartikel", "", 1});
  Neu({"MC-4", "Set", "MC", 4});
  Neu({"MC-10", "Set", "MC", 10});
  Neu({"MC-B", "Einzelartikel", "MC", 2});  // not a pack
  Neu({"X-5", "Set", "X", 5});              // another article's pack
  const TSetRegeln regeln{TSetAuswahl::SetsDesBasisartikels, basis, TRestRegel::Basisartikel,
                          TSetProtokoll::Keines};
  EXPECT_EQ(DeckeMitSets(liste_, &artikel_, 27, 0, regeln), 0);
  EXPECT_EQ(Zeilen(), (Z{{"MC-10", 2}, {"MC-4", 1}, {"MC", 3}}));
}

// Brackets: entries of the base article whatever their type.
TEST_F(Sets, EntriesOfTheBaseArticleWhateverTheirType) {
  // The base article has an empty base number and so does not count as an entry of itself; it
  // comes in only through the remainder rule. It holds 2 pieces here, which is why the remainder
  // is divided and not simply taken as a count.
  TUniversalObject* basis = Neu({"BR", "Einzelartikel", "", 2});
  Neu({"BR-B", "Einzelartikel", "BR", 3});
  Neu({"BR-5", "Set", "BR", 5});
  const TSetRegeln regeln{TSetAuswahl::ZumBasisartikel, basis, TRestRegel::Basisartikel, TSetProtokoll::Keines};
  // 5 -> 2 (n = 2), 3 -> 0, and ceil(2 / 2) = 1 base article.
  EXPECT_EQ(DeckeMitSets(liste_, &artikel_, 12, 0, regeln), 0);
  EXPECT_EQ(Zeilen(), (Z{{"BR-5", 2}, {"BR", 1}}));
}

TEST_F(Sets, TheBaseRuleRoundsUpToWholeBaseArticles) {
  TUniversalObject* basis = Neu({"HB", "Einzelartikel", "", 4});
  const TSetRegeln regeln{TSetAuswahl::SetsDesBasisartikels, basis, TRestRegel::Basisartikel,
                          TSetProtokoll::Keines};
  // No pack exists, so all 9 pieces fall to the base article of 4: ceil(9 / 4) = 3, which covers
  // 12.
  EXPECT_EQ(DeckeMitSets(liste_, &artikel_, 9, 0, regeln), 0);
  EXPECT_EQ(Zeilen(), (Z{{"HB", 3}}));
}

TEST_F(Sets, WhatIsLeftWithoutAnArticleGoesBackToTheStep) {
  const TSetRegeln ohneBasis{TSetAuswahl::SetsDesBasisartikels, nullptr, TRestRegel::Basisartikel,
                             TSetProtokoll::Keines};
  // The base rule without a base article cannot place anything and hands back the full 9.
  EXPECT_EQ(DeckeMitSets(liste_, &artikel_, 9, 0, ohneBasis), 9);
  const TSetRegeln ersterEintrag{TSetAuswahl::JederEintrag, nullptr, TRestRegel::ErsterEintrag,
                                 TSetProtokoll::Keines};
  // A null article list is allowed input and likewise hands back the full count.
  EXPECT_EQ(DeckeMitSets(liste_, nullptr, 9, 0, ersterEintrag), 9);
  Neu({"P4", "Set", "P1", 4});
  const TSetRegeln zeile{TSetAuswahl::JederEintrag, nullptr, TRestRegel::Zeile, TSetProtokoll::Keines};
  // With the Zeile rule packs are still taken, 9 div 4 = 2, but the remaining 1 is returned for
  // the caller to put on a line of its own.
  EXPECT_EQ(DeckeMitSets(liste_, &artikel_, 9, 0, zeile), 1);
  EXPECT_EQ(Zeilen(), (Z{{"P4", 2}}));
}

TEST_F(Sets, APackWithoutPiecesIsNeverDividedBy) {
  Neu({"P1", "Einzelartikel", "", 1});
  // Piece counts of 0 and -4 would mean a division by zero and a negative number of packs. Both
  // stand behind P1 and so are met first in the walk from the end; the 5 pieces must reach P1
  // untouched.
  Neu({"P0", "Set", "P1", 0});
  Neu({"PN", "Set", "P1", -4});
  const TSetRegeln regeln{TSetAuswahl::JederEintrag, nullptr, TRestRegel::ErsterEintrag, TSetProtokoll::Keines};
  EXPECT_EQ(DeckeMitSets(liste_, &artikel_, 5, 0, regeln), 0);
  EXPECT_EQ(Zeilen(), (Z{{"P1", 5}}));
}

TEST_F(Sets, NothingToCoverAddsNothing) {
  Neu({"P1", "Einzelartikel", "", 1});
  const TSetRegeln regeln{TSetAuswahl::JederEintrag, nullptr, TRestRegel::ErsterEintrag, TSetProtokoll::Keines};
  EXPECT_EQ(DeckeMitSets(liste_, &artikel_, 0, 0, regeln), 0);
  // A negative count is treated like 0: the result is 0 and not -3, so a caller does not carry a
  // negative remainder on.
  EXPECT_EQ(DeckeMitSets(liste_, &artikel_, -3, 0, regeln), 0);
  EXPECT_TRUE(Zeilen().empty());
}

class SetsMitProtokoll : public Sets {
 protected:
  // The folder has to be declared before root_, whose initialiser reads its path. Destruction runs
  // the other way round, so root_ goes while the folder object still exists.
  platform::test::TempFolder temp_;
  platform::test::ScopedEnvironment root_{"ROOFPLAN_ROOT", temp_.Path().string()};
};

TEST_F(SetsMitProtokoll, TraceLinesForEveryEntryOrOnlyForPacksTaken) {
  Neu({"P4", "Set", "P1", 4});
  Neu({"P10", "Set", "P1", 10});
  CreateCalcLog(true);
  DeckeMitSets(liste_, &artikel_, 13, 0,
               {TSetAuswahl::JederEintrag, nullptr, TRestRegel::Zeile, TSetProtokoll::JederEintrag});
  // This call must leave no trace: 3 div 10 and 3 div 4 are both 0, and NurMitSets writes only
  // entries that gave packs. The first call, with JederEintrag, does write its 3 div 4 = 0.
  DeckeMitSets(liste_, &artikel_, 3, 0,
               {TSetAuswahl::JederEintrag, nullptr, TRestRegel::Zeile, TSetProtokoll::NurMitSets});
  DeckeMitSets(liste_, &artikel_, 40, 0,
               {TSetAuswahl::JederEintrag, nullptr, TRestRegel::Zeile, TSetProtokoll::NurMitSets});
  // The lines carry the German description because language 0 was passed, and they end in a
  // carriage return and line feed.
  EXPECT_EQ(platform::test::ReadFile(GetCalcLogFileName()),
            "Klemme P10: SetAnzahl = 13 div 10 = 1\r\n"
            "Klemme P4: SetAnzahl = 3 div 4 = 0\r\n"
            "Klemme P10: SetAnzahl = 40 div 10 = 4\r\n");
  DeleteCalcLog(true);
}

// A single-splice line of 7 whose packs, walked from the last entry, hold 5 and 2.
TEST_F(Sets, WandleInSetsReplacesTheLineByPacks) {
  Neu({"RS", "Einzelartikel", "", 1});
  Neu({"RS-2", "Set", "RS", 2});
  Neu({"RS-5", "Set", "RS", 5});
  AddStuecklistenItem(liste_, "RS", "Verbinder", 7, 1, 1, "", "", "");
  AddStuecklistenItem(liste_, "ANDERS", "", 4, 1, 1, "", "", "");
  // 7 div 5 = 1 leaves 2, and 2 div 2 = 1 leaves 0, so the RS line disappears. The packs are added
  // at the end, which is why the unrelated line now stands first.
  WandleInSets(0, konfiguration_, &artikel_);
  EXPECT_EQ(Zeilen(), (Z{{"ANDERS", 4}, {"RS-5", 1}, {"RS-2", 1}}));
}

TEST_F(Sets, WandleInSetsLeavesWhatNoPackCovers) {
  Neu({"RS", "Einzelartikel", "", 1});
  Neu({"RS-5", "Set", "RS", 5});
  AddStuecklistenItem(liste_, "RS", "Verbinder", 7, 1, 1, "", "", "");
  WandleInSets(0, konfiguration_, &artikel_);
  // 7 div 5 = 1 leaves 2. The old line stays in its place with the reduced count, and the pack
  // follows behind it.
  EXPECT_EQ(Zeilen(), (Z{{"RS", 2}, {"RS-5", 1}}));
}

TEST_F(Sets, WandleInSetsWithoutASingleArticleDoesNothing) {
  // The pack names RS as its base, but no article with the number RS itself is in the list, so the
  // line has to stay as it was.
  Neu({"RS-5", "Set", "RS", 5});
  AddStuecklistenItem(liste_, "RS", "Verbinder", 7, 1, 1, "", "", "");
  WandleInSets(0, konfiguration_, &artikel_);
  EXPECT_EQ(Zeilen(), (Z{{"RS", 7}}));
}

// A pack that names itself as its own base article must not be converted again and again.
TEST_F(Sets, WandleInSetsConvertsOnlyTheLinesThatWereThere) {
  Neu({"RS", "Einzelartikel", "", 1});
  // The pack has the same number as the single article, so the line made from it looks like one
  // that still needs converting. A loop that also visited new lines would not come to an end.
  Neu({"RS", "Set", "RS", 1});
  AddStuecklistenItem(liste_, "RS", "Verbinder", 7, 1, 1, "", "", "");
  WandleInSets(0, konfiguration_, &artikel_);
  // Only the number of lines is bounded; the test leaves open what the remaining line holds.
  EXPECT_LE(Zeilen().size(), 1u);
}

}  // namespace
}  // namespace statics
