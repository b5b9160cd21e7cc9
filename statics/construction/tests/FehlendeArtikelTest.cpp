/*
 * Checks the placeholder lines that stand in a plan's parts list for parts without an article, and
 * the text that asks the user to get in touch, in the language given. The fixture holds one plan;
 * the tests add lines to its parts list and then read them back by index, so positions and merged
 * counts are checked along with the texts. GoogleTest builds a new fixture for each test, so the
 * list starts without lines from another test.
 */
#include "statics/construction/FehlendeArtikel.h"

#include <gtest/gtest.h>

#include "statics/model/PlanungsListen.h"
#include "statics/model/ShortValues.h"
#include "statics/model/Stueckliste.h"
#include "testing/statics/PlanTestSupport.h"

namespace statics {
namespace {

using testing::TestPlan;

// Bit 7 is ignored: 129 & 127 = 1 gives English and 132 & 127 = 4 gives Italian. 255 leaves 127,
// which has no text of its own and falls back to German, as do 2 and 5.
TEST(FehlendeArtikel, ContactTextByTheLowSevenBitsOfTheLanguage) {
  struct Fall {
    uint8_t sprache;
    const char* text;
  };
  for (const Fall& f : {Fall{0, "Bitte wenden Sie sich an "}, Fall{1, "Please contact "},
                        Fall{2, "Bitte wenden Sie sich an "}, Fall{3, "Por favor, p\xC3\xB3ngase en contacto con "},
                        Fall{4, "La preghiamo di contattare "}, Fall{5, "Bitte wenden Sie sich an "},
                        Fall{129, "Please contact "}, Fall{132, "La preghiamo di contattare "},
                        Fall{255, "Bitte wenden Sie sich an "}}) {
    EXPECT_EQ(GetKontaktText(f.sprache), f.text) << int{f.sprache};
  }
  EXPECT_EQ(GetKontaktAnfrage(1), "Please contact Trelmar GmbH!");
}

class Platzhalter : public ::testing::Test {
 protected:
  TUniversalObject* Liste() const { return GetStueckliste(plan_); }
  TUniversalObject* Zeile(int32_t i) const { return GetStuecklistenItem(Liste(), i); }
  // A list without a child container counts as zero lines, so a test can ask for the count before
  // anything was added.
  int32_t Zeilen() const { return Liste()->Children() ? Liste()->Children()->Count() : 0; }
  TestPlan plan_;
};

TEST_F(Platzhalter, LineWithPlaceholderNumberZeroPriceAndWhatIsMissing) {
  TUniversalObject* zeile = AddPlatzhalterZeile(Liste(), TFehlteil::Sogsicherung, 0, 12);
  ASSERT_EQ(zeile, Zeile(0));
  EXPECT_EQ(GetStuecklistenArtikelNr(zeile), "633-XXXX");
  EXPECT_EQ(GetStuecklistenBeschreibung(zeile), "Sogsicherung: Bitte wenden Sie sich an Trelmar GmbH!");
  EXPECT_EQ(GetStuecklistenAnzahl(zeile), 12);
  EXPECT_EQ(GetStuecklistenPreis(zeile), 0.0);
  EXPECT_EQ(GetStuecklistenGewicht(zeile), 0.0);
  EXPECT_EQ(ReadShortText(zeile, plan::kBild), "");
  EXPECT_EQ(ReadShortText(zeile, plan::kKundenNr1), "");
  // The flag has to be stored and be false; the first check fails for a line on which it was never
  // written.
  EXPECT_TRUE(HasShortValue(zeile, plan::kIstArtikel));
  EXPECT_FALSE(ReadShortBoolean(zeile, plan::kIstArtikel));

  AddPlatzhalterZeile(Liste(), TFehlteil::Schiene, 1, 4);
  EXPECT_EQ(GetStuecklistenBeschreibung(Zeile(1)), "Rail: Please contact Trelmar GmbH!");
}

// A missing suction guard and a missing rail each keep their own line and
// count; a second need of the same part adds to its line.
TEST_F(Platzhalter, DifferentMissingPartsStaySeparateLines) {
  AddPlatzhalterZeile(Liste(), TFehlteil::Sogsicherung, 0, 5);
  AddStuecklistenItem(Liste(), "100-200", "Gummi", 9, 1.0, 0.0, "", "", "");
  AddPlatzhalterZeile(Liste(), TFehlteil::Schiene, 0, 3);
  AddPlatzhalterZeile(Liste(), TFehlteil::Sogsicherung, 0, 2);
  ASSERT_EQ(Zeilen(), 3);
  EXPECT_EQ(GetStuecklistenAnzahl(Zeile(0)), 7);
  EXPECT_EQ(GetStuecklistenBeschreibung(Zeile(0)), "Sogsicherung: Bitte wenden Sie sich an Trelmar GmbH!");
  EXPECT_EQ(GetStuecklistenArtikelNr(Zeile(1)), "100-200");
  EXPECT_EQ(GetStuecklistenAnzahl(Zeile(1)), 9);
  EXPECT_EQ(GetStuecklistenArtikelNr(Zeile(2)), "633-XXXX");
  EXPECT_EQ(GetStuecklistenAnzahl(Zeile(2)), 3);
  EXPECT_EQ(GetStuecklistenBeschreibung(Zeile(2)), "Schiene: Bitte wenden Sie sich an Trelmar GmbH!");
}

TEST_F(Platzhalter, APartNamedByTheCallerKeepsItsOwnLine) {
  AddPlatzhalterZeile(Liste(), "Adapter", 0, 2);
  AddPlatzhalterZeile(Liste(), TFehlteil::Schiene, 0, 1);
  AddPlatzhalterZeile(Liste(), "Adapter", 0, 3);
  // The enum and the free text meet in one line because their descriptions are equal: 1 + 4 = 5.
  // The adapter's 5 comes from 2 + 3.
  AddPlatzhalterZeile(Liste(), "Schiene", 0, 4);  // the same text as the rail's placeholder
  ASSERT_EQ(Zeilen(), 2);
  EXPECT_EQ(GetStuecklistenBeschreibung(Zeile(0)), "Adapter: Bitte wenden Sie sich an Trelmar GmbH!");
  EXPECT_EQ(GetStuecklistenAnzahl(Zeile(0)), 5);
  EXPECT_EQ(GetStuecklistenAnzahl(Zeile(1)), 5);
}

TEST_F(Platzhalter, ACountBelowOneLeavesTheListUnchanged) {
  EXPECT_EQ(AddPlatzhalterZeile(Liste(), TFehlteil::Schiene, 0, 0), nullptr);
  EXPECT_EQ(AddPlatzhalterZeile(Liste(), TFehlteil::Schiene, 0, -3), nullptr);
  EXPECT_EQ(Zeilen(), 0);
  AddPlatzhalterZeile(Liste(), TFehlteil::Schiene, 0, 2);
  // A count of zero must not touch a line that already exists either, so the 2 stays.
  EXPECT_EQ(AddPlatzhalterZeile(Liste(), TFehlteil::Schiene, 0, 0), nullptr);
  EXPECT_EQ(GetStuecklistenAnzahl(Zeile(0)), 2);
}

TEST_F(Platzhalter, ContactMarkingKeepsNumberCountAndPrice) {
  TUniversalObject* zeile = AddStuecklistenItem(Liste(), "VX-1700", "Vornschiene", 6, 31.5, 2.1, "", "", "");
  // The contact text replaces the whole description, without the part name in front that
  // placeholder lines have. The line also stops counting as an article, though its number stays.
  MarkiereKontakt(zeile, 4);
  EXPECT_EQ(GetStuecklistenArtikelNr(zeile), "VX-1700");
  EXPECT_EQ(GetStuecklistenAnzahl(zeile), 6);
  EXPECT_EQ(GetStuecklistenPreis(zeile), 31.5);
  EXPECT_EQ(GetStuecklistenBeschreibung(zeile), "La preghiamo di contattare Trelmar GmbH!");
  EXPECT_FALSE(ReadShortBoolean(zeile, plan::kIstArtikel));
}

}  // namespace
}  // namespace statics
