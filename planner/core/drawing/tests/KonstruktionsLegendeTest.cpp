// The legend rows of the technical drawing by product line: which rows, in
// which order, at which place, with which letter and text.

#include <gtest/gtest.h>

#include "languages/ResLang.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/drawing/KonstruktionsLegende.h"

namespace planner::views {

// Compares the legend rows that LegendenZeilen produces for hand-set inputs with full lists of
// expected rows, and checks which roof corner LegendenAnker picks. The fixture loads the German
// texts into the shared language list around each of its tests, and Rows() turns the result into
// plain values that compare with ==. PrintTo sits outside the unnamed namespace, beside the enum,
// so that GoogleTest finds it and prints a symbol as its number when a comparison fails.
void PrintTo(const LegendenSymbol& s, std::ostream* os) { *os << static_cast<int>(s); }

namespace {

class Legende : public ::testing::Test {
 protected:
  // The list is shared by the whole process, so it is emptied before filling as well as after the
  // test; the expected texts below are the German entries.
  void SetUp() override {
    LangList().Clear();
    languages::FillLangList_DEU(LangList());
  }
  void TearDown() override { LangList().Clear(); }
  // Counts from 0: index 0 gives A and 3 gives D. Indexes past 25 would run beyond Z.
  static std::string Letter(std::int32_t i) { return std::string(1, static_cast<char>('A' + i)); }

  // Leaves out textId, so a test that cares about it must read it from LegendenZeilen directly.
  // The exact == on abstand works because the expected distances are multiples of 0.5, which a
  // double holds exactly.
  struct Row {
    double abstand;
    LegendenSymbol symbol;
    std::string buchstabe;
    std::string text;
    bool operator==(const Row&) const = default;
  };
  static std::vector<Row> Rows(const LegendenEingabe& e) {
    std::vector<Row> rows;
    for (const LegendenZeile& z : LegendenZeilen(e, Letter)) rows.push_back({z.abstand, z.symbol, z.buchstabe, z.text});
    return rows;
  }
};

TEST_F(Legende, VornRowsEndWithTheFootnoteAfterABlankLetter) {
  LegendenEingabe e;
  e.produktlinie = 2;
  e.flag5061 = true;
  e.blechOben = e.blechMitte = e.blechLinks = e.abdichtungUnten = true;
  const auto rows = Rows(e);
  // The first two rows carry a symbol and an empty letter, while the footnote's letter is a single
  // space; the comparison tells the two apart.
  const std::vector<std::string> letters = {"", "", "A", "O", "B", "C", "D", "M", "S", "U", " "};
  // Must stop the test on a mismatch, because the loop indexes rows by the length of letters.
  ASSERT_EQ(letters.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(letters[i], rows[i].buchstabe) << i;
    EXPECT_DOUBLE_EQ(1.5 * static_cast<double>(i), rows[i].abstand) << i;
  }
  EXPECT_EQ(LegendenSymbol::Stueck3, rows[0].symbol);
  EXPECT_EQ(LegendenSymbol::Stueck4, rows[1].symbol);
  EXPECT_EQ("Firststücke", rows[0].text);
  // The "M" row has no explanation: its text is not in the tables.
  EXPECT_EQ("", rows[7].text);
  EXPECT_EQ("*Position der Unterfütterungsdachlatte kann +/- 10 cm variieren.", rows.back().text);
  EXPECT_EQ(1000263, LegendenZeilen(e, Letter).back().textId);

  // Without the flag and the articles the left-out rows take no space.
  LegendenEingabe knapp;
  knapp.produktlinie = 2;
  // Rows close up but keep their letters: B moves from 6.0 in the full legend to 3.0 here, and C
  // from 7.5 to 4.5.
  EXPECT_EQ((std::vector<Row>{{0.0, LegendenSymbol::Stueck3, "", "Firststücke"},
                              {1.5, LegendenSymbol::Stueck4, "", "Traufstücke"},
                              {3.0, LegendenSymbol::Keins, "B", "untereste zusätzliche Dachlatte"},
                              {4.5, LegendenSymbol::Keins, "C", "letzte Dachlatte am unteren Rand"}}),
            Rows(knapp));
}

TEST_F(Legende, QuarnLowerAdapterBattenOnlyWithShortSideClamping) {
  for (bool kurz : {false, true}) {
    LegendenEingabe e;
    e.produktlinie = 1;
    e.kurzeSeiteGeklemmt = kurz;
    std::vector<Row> expected = {{0.0, LegendenSymbol::Haken, "", "Adapter"},
                                 {1.5, LegendenSymbol::Keins, "A", "Dachlatte Obere Abdeckung"}};
    // The extra row pushes the last one from 3.0 to 4.5, yet that row is called C either way.
    if (kurz) expected.push_back({3.0, LegendenSymbol::Keins, "B", "Dachlatte Untere Adapter"});
    expected.push_back({kurz ? 4.5 : 3.0, LegendenSymbol::Keins, "C", "Dachsteinkante"});
    EXPECT_EQ(expected, Rows(e)) << kurz;
  }
}

TEST_F(Legende, PendixLabelsByLayerWithHeadingsOnlyForCrossRails) {
  LegendenEingabe e;
  e.produktlinie = 0;
  // The number beside each text is its layer, 0 for upper and 1 for lower. Letters follow the
  // position in this list across both layers, and the blank entry uses up B without getting a row,
  // so the upper layer shows A and D and the lower one C.
  e.beschriftungen = {{"Schiene 1", 0}, {" ", 0}, {"Querschiene", 1}, {"Schiene 2", 0}};
  e.auswahlJeBasisschiene = true;
  e.kreuzschiene = true;
  // A heading stands 2.0 below the row before it, a label 1.5: 3.0 leads to the heading at 5.0,
  // its labels at 6.5 and 8.0, then the next heading at 10.0.
  EXPECT_EQ((std::vector<Row>{{0.0, LegendenSymbol::Haken, "", "Befestiger"},
                              {1.5, LegendenSymbol::Verbinder, "", "Schienenverbinder"},
                              {3.0, LegendenSymbol::Teleskop, "", "Teleskopschiene"},
                              {5.0, LegendenSymbol::Keins, "", "Obere Lage"},
                              {6.5, LegendenSymbol::Keins, "", "A = Schiene 1"},
                              {8.0, LegendenSymbol::Keins, "", "D = Schiene 2"},
                              {10.0, LegendenSymbol::Keins, "", "Untere Lage"},
                              {11.5, LegendenSymbol::Keins, "", "C = Querschiene"}}),
            Rows(e));
  // Without cross rails and telescopes their places stay free and the labels keep theirs.
  e.auswahlJeBasisschiene = false;
  e.kreuzschiene = false;
  EXPECT_EQ((std::vector<Row>{{0.0, LegendenSymbol::Haken, "", "Befestiger"},
                              {1.5, LegendenSymbol::Verbinder, "", "Schienenverbinder"},
                              {6.5, LegendenSymbol::Keins, "", "A = Schiene 1"},
                              {8.0, LegendenSymbol::Keins, "", "D = Schiene 2"},
                              {11.5, LegendenSymbol::Keins, "", "C = Querschiene"}}),
            Rows(e));
  // No upper labels: the lower heading comes 2 below the upper heading's place.
  e.kreuzschiene = true;
  // With a single entry the lettering starts over, so the cross rail is now A instead of C.
  e.beschriftungen = {{"Querschiene", 1}};
  const auto rows = Rows(e);
  ASSERT_EQ(5u, rows.size());
  EXPECT_EQ((Row{7.0, LegendenSymbol::Keins, "", "Untere Lage"}), rows[3]);
  EXPECT_EQ((Row{8.5, LegendenSymbol::Keins, "", "A = Querschiene"}), rows[4]);
}

TEST_F(Legende, OtherProductLinesHaveNoRows) { EXPECT_TRUE(Rows(LegendenEingabe{.produktlinie = 3}).empty()); }

TEST(LegendenAnker, CornerByRoofForm) {
  cad::TPoint3DList ecken;
  // Each coordinate encodes its corner's index, as in (200, 20, 2) for corner 2. A mixed result
  // shows its sources too: form 4 takes X from corner 1 and Y and Z from corner 2, form 5 takes X
  // from corner 0 and the rest from corner 3.
  for (int i = 0; i < 10; ++i) ecken.Add({100.0 * i, 10.0 * i, 1.0 * i});
  const std::pair<int, cad::TPoint3D> cases[] = {
      {1, {200, 20, 2}}, {3, {200, 20, 2}}, {2, {500, 50, 5}}, {4, {100, 20, 2}},
      {5, {0, 30, 3}},   {0, {0, 0, 0}},    {6, {0, 0, 0}},
  };
  for (const auto& [form, expected] : cases) {
    const cad::TPoint3D a = LegendenAnker(form, ecken);
    EXPECT_EQ(expected.X, a.X) << form;
    EXPECT_EQ(expected.Y, a.Y) << form;
    EXPECT_EQ(expected.Z, a.Z) << form;
  }
  // Form 1 normally reads corner 2; with no corners at all X comes back as 0.
  EXPECT_EQ(0.0, LegendenAnker(1, cad::TPoint3DList()).X);
}

}  // namespace
}  // namespace planner::views
