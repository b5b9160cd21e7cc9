/*
 * Fills product lists and a plan with known articles and positions, runs BestimmeMaterialVorn on
 * them and reads the resulting parts list back. The fixture supplies the layout, so a count in an
 * expected line can be traced to the number of guards, strands, modules or end pieces placed
 * there. Products and plan settings have to be in place before the run, because the run picks
 * articles from the lists it is handed. Expected lines are compared by index, which makes their
 * order part of what is checked. The hook size and the guards of system 3 are tested without the
 * fixture, from tables of boundary values.
 */
#include "statics/construction/vorn/VornMaterial.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "productstore/ArticleFieldIds.h"
#include "productstore/DBGummi_.h"
#include "productstore/DBQuarnBlech_.h"
#include "productstore/DBRailCap_.h"
#include "productstore/DBRail_.h"
#include "productstore/DBSogsicherung_.h"
#include "productstore/DBWoodScrew_.h"
#include "statics/construction/FehlendeArtikel.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/ShortValues.h"
#include "statics/model/Stueckliste.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using testing::HausMasse;
using testing::TestHaus;
using testing::TestPlan;

// One parts-list line in comparable form. The tests fill it by position, so the field order must
// stay number, count, price, weight.
struct Zeile {
  std::string nr;
  int32_t anzahl;
  double preis;
  double gewicht;
};

std::vector<Zeile> Zeilen(TUniversalObject* plan) {
  std::vector<Zeile> z;
  const TUniversalObject* liste = GetStueckliste(plan);
  // The loop has no count to go by: it relies on GetStuecklistenItem giving null for the first
  // index past the end.
  for (int32_t i = 0; const TUniversalObject* item = GetStuecklistenItem(liste, i); ++i) {
    z.push_back({GetStuecklistenArtikelNr(item), GetStuecklistenAnzahl(item), GetStuecklistenPreis(item),
                 GetStuecklistenGewicht(item)});
  }
  return z;
}

void ExpectZeilen(const std::vector<Zeile>& ist, const std::vector<Zeile>& soll) {
  // Stops this helper when the lengths differ, since the loop would otherwise index past the
  // shorter list. It does not stop the calling test, whose later checks still run.
  ASSERT_EQ(ist.size(), soll.size());
  for (size_t i = 0; i < ist.size(); ++i) {
    SCOPED_TRACE(ist[i].nr);
    EXPECT_EQ(ist[i].nr, soll[i].nr);
    EXPECT_EQ(ist[i].anzahl, soll[i].anzahl);
    // Exact comparison of doubles works here because prices are handed through unchanged and the
    // one converted weight, 2.5 kg to 2500 g, is exact in binary.
    EXPECT_EQ(ist[i].preis, soll[i].preis);
    EXPECT_EQ(ist[i].gewicht, soll[i].gewicht);
  }
}

// A Vorn configuration on a flat face (pitch 0): modules 1000 wide and 1650
// deep with a 35 mm frame, two rows of three, eight rail strands, four middle
// and six side suction-guard positions, eave pieces at x 0, 1010, 2020, 3030
// and ridge pieces at x 0, 1010, 2020. Attachment system 1, not anodised.
class VornMaterial : public ::testing::Test {
 protected:
  VornMaterial() : haus_(HausMasse{}) {
    TModulListe::SetHeight(plan_.Modul(1650, 1000), 35);
    plan_->SetShortSmallInt(1, plan::kBefestigungssystem);
    // The rows are 1650 apart, one module depth, and the columns 1010, a module width plus a 10 mm
    // gap.
    for (double y : {5000.0, 3350.0}) plan_.Reihe({{0, y, 0}, {1010, y, 0}, {2020, y, 0}}, 1000, 1650, 1, 0);
    for (int i = 0; i < 8; ++i) AddStrang(plan_.Schienen(), {i * 500.0, 5060, 0}, {i * 500.0, 3350, 0});
    // The guards all sit at the origin because the tests use just their number: 4 middle and 6
    // side guards come back as the counts of the SS-1 and SS-4 lines.
    for (int i = 0; i < 4; ++i) AddMittenSogsicherung(GetMittenSogsicherung(plan_), {0, 0, 0}, {0, 0, 0});
    for (int i = 0; i < 6; ++i) AddSeitenSogsicherung(GetSeitenSogsicherung(plan_), {0, 0, 0}, {0, 0, 0});
    for (double x : {0.0, 1010.0, 2020.0, 3030.0}) {
      AddTraufStueck(GetTraufStuecke(plan_), {x, 1000, 0}, {x, 940, 0});
    }
    for (double x : {0.0, 1010.0, 2020.0}) AddFirstStueck(GetFirstStuecke(plan_), {x, 3000, 0}, {x, 2940, 0});
    SetLattenbreite(haus_, 50);
    SetLattenhoehe(haus_, 30);
  }

  // Creates an article in the given list and returns it for further settings. Key and name must be
  // those of the list's own class. The weight is stored as passed, in whatever unit that product
  // type uses, and the language suffixes show which description a run picked.
  static TUniversalObject* Art(TUniversalList& liste, int32_t key, const char* name, const std::string& nr,
                               double preis, double gewicht) {
    TUniversalObject* a = article::NewItem(liste, key, name);
    TCustomArtikelList::SetItemNo(a, nr);
    TCustomArtikelList::SetDescription_DEU(a, nr + " (de)");
    TCustomArtikelList::SetDescription_ENG(a, nr + " (en)");
    TCustomArtikelList::SetPrice(a, preis);
    article::WriteDouble(a, ArticleId::WeightPerPiece, gewicht);
    return a;
  }
  // The type decides where a guard is used: the plan's attachment system number for middle guards,
  // 4 for side guards, 0 for a fastener that another guard refers to. The article weight of 50
  // does not reach the parts list, where guard lines are expected with weight 0.
  TUniversalObject* Sog(const std::string& nr, int typ, bool schwarz, double preis) {
    TUniversalObject* a = Art(sog_, TSogsicherungen::ItemKey, TSogsicherungen::ItemName, nr, preis, 50);
    TSogsicherungen::SetSogsicherungsType(a, typ);
    TSogsicherungen::SetIsSchwarzEloxiert(a, schwarz);
    return a;
  }
  // Length and hook size are what a rail is matched by; with the fixture's 35 mm frame the hook
  // has to be 14.
  TUniversalObject* Schiene(const std::string& nr, double laenge, double haken, double preis) {
    // 2.5 kg: rails keep their weight in kilograms; the parts-list line gives 2500 g.
    TUniversalObject* a = Art(schienen_, TRails::ItemKey, TRails::ItemName, nr, preis, 2.5);
    TRails::SetLengthMM(a, laenge);
    TRails::SetHookMM(a, haken);
    return a;
  }
  TUniversalObject* Schraube(const std::string& nr, double preis) {
    return Art(schrauben_, TWoodScrews::ItemKey, TWoodScrews::ItemName, nr, preis, 12);
  }
  TUniversalObject* Blech(const std::string& nr, TBlechTyp typ, double breite, double laenge, double preis) {
    TUniversalObject* a = Art(bleche_, TQuarnBleche::ItemKey, TQuarnBleche::ItemName, nr, preis, 900);
    TQuarnBleche::SetBlechTyp(a, typ);
    TQuarnBleche::SetWidth(a, breite);
    TQuarnBleche::SetLength(a, laenge);
    return a;
  }

  // Runs the calculation with the fixture's lists as they stand at the call. Language 0 gives
  // German texts and 1 English ones.
  void Bestimme(uint8_t sprache = 0) {
    BestimmeMaterialVorn(plan_, &bleche_, &schrauben_, &schienen_, &gummis_, &sog_, &kappen_, 0, sprache, 49,
                         haus_);
  }

  TestPlan plan_;
  TestHaus haus_;
  // GoogleTest builds a new fixture for each test, so these lists start empty and a test must add
  // every product it expects to see.
  TQuarnBleche bleche_;
  TWoodScrews schrauben_;
  TRails schienen_;
  TGummis gummis_;
  TSogsicherungen sog_;
  TRailCaps kappen_;
};

TEST_F(VornMaterial, BillOfMaterialsLineByLine) {
  TUniversalObject* ss1 = Sog("SS-1", 1, false, 6.8);
  // The fastener is tied to the guard by article number and looked up in the same guard list. Four
  // middle guards with 2 each give the 8 of the SS-BS line; SS-1B names no fastener and adds
  // nothing to it.
  TSogsicherungen::SetBefestigerNummer(ss1, "SS-BS");
  TSogsicherungen::SetBefestigerAnzahl(ss1, 2);
  Sog("SS-1-S", 1, true, 7.4);  // anodised: not wanted
  Sog("SS-2", 2, false, 7.2);   // another system
  Sog("SS-1B", 1, false, 6.9);  // a second guard of the system also gets the full count
  Sog("SS-4", 4, false, 4.6);
  Sog("SS-4-S", 4, true, 5.1);  // the anodised side guard is not listed beside the plain one
  Sog("SS-BS", 0, false, 0.35);

  TUniversalObject* g = Art(gummis_, TGummis::ItemKey, TGummis::ItemName, "G-1-40", 0.8, 15);
  TGummis::SetGummiType(g, 1);
  TGummis::SetMaxModuleHeight(g, 40);
  // No maximum height is set here, so this one would fit the 35 mm frame too, but the limited
  // G-1-40 is taken and G-1 gets no line.
  g = Art(gummis_, TGummis::ItemKey, TGummis::ItemName, "G-1", 0.7, 15);
  TGummis::SetGummiType(g, 1);
  g = Art(gummis_, TGummis::ItemKey, TGummis::ItemName, "G-2", 0.5, 10);
  TGummis::SetGummiType(g, 2);

  // Rail 1650 + 50 with hook 14 (frame 35): the second; the third is never looked at.
  TUniversalObject* erste = Schiene("VR-1700-12", 1700, 12, 24.65);
  // The screws are set on the rail with hook 12, which is not itself listed. The chosen VR-1700-14
  // names no screw, so the expected 8 * 2 = 16 can come from this entry alone.
  TRails::SetScrewItemNo(erste, "VS-6x60");
  TRails::SetNoOfScrews(erste, 2);
  Schiene("VR-1700-14", 1700, 14, 25.5);
  Schiene("VR-1700-14B", 1700, 14, 26.0);
  Schraube("VS-6x60", 0.22);
  Schraube("VS-4x30", 0.1);

  TUniversalObject* k = Art(kappen_, TRailCaps::ItemKey, TRailCaps::ItemName, "VK-T", 0.9, 8);
  // Position 1 goes with the eave pieces and 0 with the ridge pieces; VK-X with position 2 gets no
  // line.
  TRailCaps::SetPosition(k, 1);
  TRailCaps::SetScrewItemNo(k, "VS-4x30");
  TRailCaps::SetNoOfScrews(k, 1);
  k = Art(kappen_, TRailCaps::ItemKey, TRailCaps::ItemName, "VK-F", 0.9, 8);
  TRailCaps::SetPosition(k, 0);
  k = Art(kappen_, TRailCaps::ItemKey, TRailCaps::ItemName, "VK-X", 0.9, 8);
  TRailCaps::SetPosition(k, 2);

  // The sets differ in which system they admit: VB-V with "100" is listed for system 1, QB-FV with
  // "010" is not.
  TQuarnBleche::SetAttachmentSystem(Blech("VB-V", btHilfe, 80, 150, 2.4), TAttachmentSystemSet("100"));
  TQuarnBleche::SetAttachmentSystem(Blech("QB-FV", btHilfe, 100, 200, 3.1), TAttachmentSystemSet("010"));

  // A parts list left from an earlier run goes.
  AddStuecklistenItem(GetStueckliste(plan_), "ALT", "", 3, 1, 1, "", "", "");
  Bestimme();
  ExpectZeilen(Zeilen(plan_), {
                                  {"SS-1", 4, 6.8, 0},
                                  {"SS-BS", 8, 0.35, 0},  // 2 per middle guard
                                  {"SS-1B", 4, 6.9, 0},
                                  {"SS-4", 6, 4.6, 0},
                                  {"G-1-40", 12, 0.8, 15},  // two per module; 40 mm is below no limit
                                  {"G-2", 6, 0.5, 10},
                                  {"VR-1700-14", 8, 25.5, 2500.0},
                                  {"VS-6x60", 16, 0.22, 12},  // 2 per strand, from the first rail
                                  {"VK-T", 4, 0.9, 8},        // one per eave piece
                                  {"VS-4x30", 4, 0.1, 12},
                                  {"VK-F", 3, 0.9, 8},  // one per ridge piece
                                  {"VB-V", 1, 2.4, 0},
                              });
  EXPECT_EQ(GetStuecklistenBeschreibung(GetStuecklistenItem(GetStueckliste(plan_), 0)), "SS-1 (de)");
  // The plan also keeps a wood screw of its own, and it has to be the rail's, not the cap's
  // VS-4x30.
  ASSERT_NE(FindKind(plan_, plan::kKindWoodScrew), nullptr);
  EXPECT_EQ(TWoodScrews::GetItemNo(FindKind(plan_, plan::kKindWoodScrew)), "VS-6x60");

  // A second run gives the same list.
  Bestimme();
  EXPECT_EQ(Zeilen(plan_).size(), 12u);
}

// No guard of the system and no rail of the length: one placeholder line for
// each, with its own count, in the request language.
TEST_F(VornMaterial, MissingGuardAndRailGetSeparatePlaceholderLines) {
  Sog("SS-2", 2, false, 7.2);
  Schiene("VR-1250-9", 1250, 9, 18);
  Bestimme(1);
  // Both lines share one number and must not be merged: 4 stands for the middle guards, 8 for the
  // strands. Side guards, rubbers and caps find no product either, yet get no placeholder.
  ExpectZeilen(Zeilen(plan_), {{"633-XXXX", 4, 0, 0}, {"633-XXXX", 8, 0, 0}});
  const TUniversalObject* liste = GetStueckliste(plan_);
  EXPECT_EQ(GetStuecklistenBeschreibung(GetStuecklistenItem(liste, 0)),
            "Suction guard: Please contact Trelmar GmbH!");
  EXPECT_EQ(GetStuecklistenBeschreibung(GetStuecklistenItem(liste, 1)), "Rail: Please contact Trelmar GmbH!");
}

TEST_F(VornMaterial, NoMiddleGuardsNoGuardLineAndNoPlaceholder) {
  // The count of middle guards drops to 0, so SS-1 gets no line although it fits. The six side
  // guards remain, and having no article of type 4 adds no line for them.
  LoescheMittenSogsicherungen(GetMittenSogsicherung(plan_));
  Sog("SS-1", 1, false, 6.8);
  Schiene("VR-1700-14", 1700, 14, 25.5);
  Bestimme();
  ExpectZeilen(Zeilen(plan_), {{"VR-1700-14", 8, 25.5, 2500.0}});
}

TEST_F(VornMaterial, RailNumberedWithAnXAsksForContact) {
  Schiene("VR-1700-14X", 1700, 14, 25.5);
  Schiene("VR-1700-14x", 1700, 14, 25.5);  // never looked at
  Bestimme();
  // Looked up by number rather than index, because the four middle guards have no article here and
  // their placeholder is in the list as well.
  const TUniversalObject* zeile = FindStuecklistenItem(GetStueckliste(plan_), "VR-1700-14X");
  ASSERT_NE(zeile, nullptr);
  EXPECT_EQ(GetStuecklistenAnzahl(zeile), 8);
  EXPECT_EQ(GetStuecklistenPreis(zeile), 25.5);
  EXPECT_EQ(GetStuecklistenBeschreibung(zeile), "Bitte wenden Sie sich an Trelmar GmbH!");
  // The line keeps the rail's number, count and price, but its text is the contact request and it
  // is marked as not being an article.
  EXPECT_FALSE(ReadShortBoolean(zeile, plan::kIstArtikel));
}

TEST(VornHakenmass, ByFrameHeight) {
  struct Fall {
    double hoehe, mass;
  };
  // The pairs around 6 and 8 fix which side each limit belongs to: below 6 gives 9, from 6 up to
  // and including 8 gives 12, above 8 gives 14.
  for (const Fall& f : {Fall{0, 9}, Fall{5.99, 9}, Fall{6, 12}, Fall{8, 12}, Fall{8.01, 14}, Fall{35, 14}}) {
    EXPECT_EQ(VornHakenmass(f.hoehe), f.mass) << f.hoehe;
  }
}

// System 3 takes the guard whose range holds the module depth less 144 mm:
// above the lower bound, up to and including the upper one.
TEST(VornMaterialSystem3, GuardByModuleDepth) {
  struct Fall {
    double tiefe;
    const char* nr;
  };
  // Less 144, the depths become 1506, 1650, 1651, 1450 and 1451. So 1650 still falls in the first
  // range, 1651 in the second, and 1450 in neither because the lower bound is excluded.
  for (const Fall& f : {Fall{1650, "SS-3-1650"}, Fall{1794, "SS-3-1650"}, Fall{1795, "SS-3-2050"},
                        Fall{1594, "633-XXXX"}, Fall{1595, "SS-3-1650"}}) {
    SCOPED_TRACE(f.tiefe);
    TestPlan plan;
    TestHaus haus(HausMasse{});
    plan.Modul(f.tiefe, 1000);
    plan->SetShortSmallInt(3, plan::kBefestigungssystem);
    // One middle guard is needed to get a guard line at all; its count is not checked.
    AddMittenSogsicherung(GetMittenSogsicherung(plan), {0, 0, 0}, {0, 0, 0});
    TSogsicherungen sog;
    for (auto [nr, min, max] : {std::tuple{"SS-3-1650", 1450.0, 1650.0}, std::tuple{"SS-3-2050", 1650.0, 2050.0}}) {
      TUniversalObject* a = TSogsicherungen::NewItem(sog);
      TSogsicherungen::SetItemNo(a, nr);
      TSogsicherungen::SetSogsicherungsType(a, 3);
      TSogsicherungen::SetLaengeMinInMM(a, min);
      TSogsicherungen::SetLaengeMaxInMM(a, max);
    }
    // Only the guard list is passed. The plan has no rail strands, so the missing rail list adds
    // no placeholder and exactly one line is left.
    BestimmeMaterialVorn(plan, nullptr, nullptr, nullptr, nullptr, &sog, nullptr, 0, 0, 49, haus);
    const std::vector<Zeile> z = Zeilen(plan);
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].nr, f.nr);
  }
}

// Ridge pieces 1010 apart give one ridge run of 2420 mm (x -147.5 to
// 2272.5); the eave pieces one eave run from -147.5 to 3282.5 (3430 mm).
TEST_F(VornMaterial, SheetsTapesAndTheirScrewsFromTheLayout) {
  TUniversalObject* oben = Blech("VB-O", btOben, 300, 2000, 31);
  TQuarnBleche::SetScrewItemNo(oben, "VS-4x30");
  SetBlechOben(plan_, oben);
  TUniversalObject* schraube = Schraube("VS-4x30", 0.1);
  // Nuts are entries of the screw list, found by number, and are counted per screw: 9 screws with
  // 2 nuts each give 18.
  TWoodScrews::SetNutItemNo(schraube, "M-4");
  TWoodScrews::SetNutNumber(schraube, 2);
  Schraube("M-4", 0.05);
  Blech("QB-KB", btKompriBand, 20, 5000, 9.8);
  // The width of 1500 is the measure that runs along the eave here, so 3430 mm need 3 pieces, and
  // the VS-DB count matches them.
  TUniversalObject* band = Blech("VB-DB", btFueller, 1500, 100, 16);
  TQuarnBleche::SetScrewItemNo(band, "VS-DB");
  Schraube("VS-DB", 0.2);
  SetAbdichtungUnten(plan_, band);
  Blech("QB-HA", btBraskoHammer, 60, 300, 19);
  WriteShortBoolean(plan_, plan::kBleche11, true);
  WriteShortBoolean(plan_, plan::kBleche13, true);
  // Without a fitting rail the eight strands would add a second placeholder line.
  Schiene("VR-1700-14", 1700, 14, 25.5);

  Bestimme();
  ExpectZeilen(Zeilen(plan_), {
                                  {"633-XXXX", 4, 0, 0},   // no suction guard in the lists
                                  {"QB-KB", 1, 9.8, 900},  // 2420 in one length of 5000
                                  {"VB-DB", 3, 16, 900},   // ceil(3430 / 1500)
                                  {"VS-DB", 3, 0.2, 0},
                                  {"QB-HA", 1, 19, 900},
                                  {"VR-1700-14", 8, 25.5, 2500.0},
                                  // 2000 and 620 (overlap 200); ceil(2420 / 300) screws, two nuts each.
                                  {"VB-O", 2, 31, 900},
                                  {"VS-4x30", 9, 0.1, 12},
                                  {"M-4", 18, 0.05, 12},
                              });
}

TEST_F(VornMaterial, ChosenSheetNotInTheListIsNotLaid) {
  TUniversalObject* oben = Blech("VB-O", btOben, 300, 2000, 31);
  SetBlechOben(plan_, oben);
  // Renamed after it was chosen, so the list no longer holds the number under which the sheet was
  // selected.
  TQuarnBleche::SetItemNo(oben, "VB-O2");
  Bestimme();
  for (const Zeile& z : Zeilen(plan_)) EXPECT_NE(z.nr, "VB-O");
  // The sheet must be missing from the laid-out geometry too, not just from the parts list.
  EXPECT_EQ(GetBlechList(plan_)->Count(), 0);
}

}  // namespace
}  // namespace statics
