// Rails, cross rails and Vorn double rails of the drawing: cantilever discs,
// the chains between strands, eave and ridge pieces.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "planner/core/drawing/tests/KonstruktionsFixture.h"
#include "productstore/DBBaseRail_.h"
#include "statics/model/LastenList.h"

namespace planner::views {
namespace {

using cad::TPoint3D;
using testing::ExpectPoint;
using testing::KonstruktionsTest;

class Schienen : public KonstruktionsTest {
 protected:
  Schienen() {
    TUniversalObject* rail = TBaseRails::NewItem(articles);
    TBaseRails::SetStaticIy(rail, 20);
    TBaseRails::SetStaticWy(rail, 7);
    TBaseRails::SetStaticWz(rail, 8.5);
    statics::SetSchienenTyp(konf, rail);
    statics::SetKreuzschienenTyp(konf, rail);
    Zone(-20000, -20000, 20000, 20000);
  }
  // Every strand end gets this utilisation.
  void Auslastung(double u) {
    V().KragarmAuslastung = [u](const TUniversalObject*, const TUniversalObject*, double, double) { return u; };
  }
  std::vector<cad::TCircle_*> Scheiben(const std::string& group) {
    std::vector<cad::TCircle_*> discs;
    for (cad::TUniversalCADObject* node : ChildNodes(group))
      for (cad::TCircle_* c : Of<cad::TCircle_>(node))
        if (c->Color() == 1) discs.push_back(c);
    return discs;
  }
  TBaseRails articles;
};

TEST_F(Schienen, AnOverUsedEndGetsARedDiscOfAQuarterOfItsOverhang) {
  struct Case {
    double utilisation;   // of every end, as the check returns it
    double configured;    // the configuration's cantilever utilisation
    std::int32_t spacing; // 10063
    std::size_t discs;
  };
  const Case cases[] = {
      {1.0, 1.5, 600, 0},     // exactly 1.0 is still fine
      {1.0001, 1.5, 600, 2},  // both ends of the rail
      {1.0001, 1.5, -1, 0},   // -1 switches the checks off
      {5.0, 1.0, 600, 0},     // the configuration says no cantilever is over-used
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utilisation);
    statics::LoescheStraenge(statics::GetSchienen(konf));
    TUniversalObject* rail = Schiene({0, 3000, 4000}, {0, 1000, 3000});
    statics::SetUeberstandAnfang(rail, 400);
    statics::SetUeberstandEnde(rail, 200);
    statics::SetAuslastungKragarmSchiene(konf, c.configured);
    statics::SetSchienenabstand(konf, c.spacing);
    Auslastung(c.utilisation);
    Zeichne();
    const auto discs = Scheiben("Rails");
    ASSERT_EQ(c.discs, discs.size());
    if (discs.size() == 2) {
      EXPECT_DOUBLE_EQ(400.0 / 4 / 50, discs[0]->Radius());
      EXPECT_DOUBLE_EQ(200.0 / 4 / 50, discs[1]->Radius());
      EXPECT_EQ(1, discs[0]->Flags());
      EXPECT_EQ("TexRotTransparent", discs[0]->TextureName());
    }
  }
}

TEST_F(Schienen, CrossRailsFollowTheirOwnUtilisationAndTheSameSwitch) {
  TUniversalObject* x = Kreuzschiene({-2000, 2000, 3500}, {2000, 2000, 3500});
  statics::SetUeberstandAnfang(x, 300);
  statics::SetUeberstandEnde(x, 300);
  statics::SetAuslastungKragarmSchiene(konf, 0.5);
  statics::SetAuslastungKragarmKreuzschiene(konf, 1.2);
  Auslastung(2.0);
  Zeichne();
  EXPECT_EQ(2u, Scheiben("XRails").size());
  statics::SetSchienenabstand(konf, -1);
  Zeichne();
  EXPECT_EQ(0u, Scheiben("XRails").size());
}

TEST_F(Schienen, EachEndIsCheckedInTheZoneOfItsOwnPoint) {
  // A calm zone at the lower start and a stormy edge zone at the upper end:
  // the engine's check finds the end over-used and the start fine.
  statics::FindKind(konf, statics::plan::kKindBereiche)->Children()->Clear();
  statics::SetAuslastungKragarmSchiene(konf, 1.5);
  Zone(-20000, -20000, 20000, 2000);
  TUniversalObject* sturm = Zone(-20000, 2000, 20000, 20000);
  statics::SetBereichDruckK(sturm, 50);
  TUniversalObject* rail = Schiene({0, 1000, 3000}, {0, 3000, 4000});
  statics::SetUeberstandAnfang(rail, 800);
  statics::SetUeberstandEnde(rail, 800);
  Zeichne();
  const auto discs = Scheiben("Rails");
  ASSERT_EQ(1u, discs.size());
  // The disc sits at the end, taken into the plane of the pitch for loads.
  const TPoint3D expected = V().ScalePoint({0, 3000, 4000});
  const double p = statics::GetWirksameDachneigung(haus) * std::acos(-1.0) / 180;
  const TPoint3D n{0, -std::sin(p), std::cos(p)};
  TPoint3D centre = discs[0]->Position();
  centre.Z += 10.0 / 50;
  ExpectPoint(expected, TKonstruktionsAnsichtNeu::AusEbene(n, centre), 1e-9);
}

class VornSchienen : public KonstruktionsTest {
 protected:
  VornSchienen() { produktlinie = 2; }
  // A double rail up the slope whose lower end lies `hang` mm up the slope from the eave corner c1.
  void Paar(double x, double hang = 1500) {
    const TPoint3D c1 = Ecke(1);
    const double c = std::cos(30 * std::acos(-1.0) / 180), s = std::sin(30 * std::acos(-1.0) / 180);
    Schiene({x, c1.Y + (hang + 2000) * c, c1.Z + (hang + 2000) * s}, {x, c1.Y + hang * c, c1.Z + hang * s});
  }
  // The offsets (mm) of the drawn chains, in drawing order: the line from
  // each chain's dimension line back to its first end.
  std::vector<double> KettenAbstaende() {
    std::vector<double> offsets;
    for (cad::TUniversalCADObject* node : ChildNodes("Rails"))
      if (node->Name.size() > 4 && node->Name.back() == '_') {
        const auto lines = Of<cad::TLine_>(node);
        if (lines.size() == 7) offsets.push_back(cad::VectorLength(cad::SubPoint3D(lines[5]->EndPoint(), lines[5]->StartPoint())) * 50);
      }
    return offsets;
  }
};

TEST_F(VornSchienen, ChainsBetweenPairsAlternateTheirOffsetAndSkipCloseOnes) {
  testing::LocaleGuard german(platform::GermanLocale());
  // Pairs 1000 mm apart, then one only 80 mm on, then 1000 mm again. The
  // lowest end lies 1500 mm up from the eave, the chain 1000 mm below it:
  // the base offset is the remaining 500 mm.
  for (double x : {0.0, 1000.0, 2000.0, 2080.0, 3080.0}) Paar(x);
  Zeichne();
  const std::vector<double> offsets = KettenAbstaende();
  ASSERT_EQ(3u, offsets.size());
  EXPECT_NEAR(500, offsets[0], 1e-6);
  EXPECT_NEAR(1000, offsets[1], 1e-6);
  EXPECT_NEAR(500, offsets[2], 1e-6);  // the close pair kept the offset, the next one alternates back
  std::vector<std::string> texts;
  for (cad::TUniversalCADObject* node : ChildNodes("Rails"))
    for (cad::TMText_* t : Of<cad::TMText_>(node)) texts.push_back(Shown(t));
  EXPECT_EQ(1, std::count(texts.begin(), texts.end(), "Schienen"));
  EXPECT_EQ(3, std::count(texts.begin(), texts.end(), "1,00 m"));
  // No warning discs and no telescope axes on Vorn double rails.
  for (cad::TUniversalCADObject* node : ChildNodes("Rails"))
    EXPECT_TRUE(Of<cad::TCircle_>(node).empty()) << node->Name;
}

TEST_F(VornSchienen, AShortLowestEndStillGetsTheLeastOffset) {
  Paar(0, 1100);
  Paar(1000, 1100);
  Zeichne();
  const std::vector<double> offsets = KettenAbstaende();
  ASSERT_EQ(1u, offsets.size());
  EXPECT_NEAR(200, offsets[0], 1e-6);  // 100 mm to the eave, raised to 200
}

TEST_F(VornSchienen, EavePiecesAreSquaresAndRidgePiecesTriangles) {
  TUniversalObject* holder = statics::GetTraufStuecke(konf);
  ASSERT_NE(nullptr, holder);
  statics::AddTraufStueck(holder, {1000, 0, 3000}, {1100, 0, 3000});
  statics::AddFirstStueck(statics::GetFirstStuecke(konf), {1000, 3000, 5000}, {1100, 3000, 5000});
  Zeichne();
  const auto eave = Of<cad::TCircle_>("Traufstueck");
  const auto ridge = Of<cad::TCircle_>("Firststueck");
  ASSERT_EQ(1u, eave.size());
  ASSERT_EQ(1u, ridge.size());
  EXPECT_EQ(4, eave[0]->Segments());
  EXPECT_EQ(3, ridge[0]->Segments());
  EXPECT_DOUBLE_EQ(75.0 / 50, eave[0]->Radius());
  const double c = std::cos(30 * std::acos(-1.0) / 180), s = std::sin(30 * std::acos(-1.0) / 180);
  ExpectPoint(V().ScalePoint({1052.5, -60 * c, 3000 - 60 * s}),
              TKonstruktionsAnsichtNeu::AusEbene({0, -s, c}, eave[0]->Position()), 1e-9);
  EXPECT_EQ(62, Node("Firststueck")->Tag);
  EXPECT_FALSE(Node("Traufstueck")->Pickable);
}

TEST_F(Schienen, OneChainBetweenTheFirstTwoRailsInThePlannersUnit) {
  testing::LocaleGuard german(platform::GermanLocale());
  Schiene({-1000, 3000, 4000}, {-1000, 1000, 3000});
  Schiene({1250, 3000, 4000}, {1250, 1000, 3000});
  Schiene({3000, 3000, 4000}, {3000, 1000, 3000});
  Zeichne();
  std::vector<std::string> texts;
  for (cad::TUniversalCADObject* node : ChildNodes("Rails"))
    for (cad::TMText_* t : Of<cad::TMText_>(node)) texts.push_back(Shown(t));
  EXPECT_EQ(std::vector<std::string>{"2,25 m"}, texts);
  // The cross-rail chain groups exist for the report's switches and stay empty.
  EXPECT_EQ((std::vector<std::pair<std::string, std::int32_t>>{{"XRailMasskettenUnten", 57},
                                                              {"XRailMasskettenRechts", 56}}),
            ChildrenOf("XRailMassketten"));
  EXPECT_TRUE(EntitiesOf("XRailMasskettenUnten").empty());
  EXPECT_FALSE(Node("XRailMassketten")->Pickable);
}

TEST_F(Schienen, StrandsWithoutLengthDrawNoChainAndNoNaN) {
  Schiene({0, 1000, 3000}, {0, 1000, 3000});
  Schiene({1000, 1000, 3000}, {1000, 3000, 4000});
  Kreuzschiene({0, 2000, 3500}, {0, 2000, 3500});
  Kreuzschiene({0, 2500, 3800}, {2000, 2500, 3800});
  Zeichne();
  for (const char* group : {"Rails", "XRails"})
    for (cad::TUniversalCADObject* node : ChildNodes(group)) {
      EXPECT_NE('_', node->Name.back()) << group << " has a chain";
      for (cad::TLine_* line : Of<cad::TLine_>(node))
        for (const TPoint3D& p : {line->StartPoint(), line->EndPoint()})
          EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z)) << node->Name;
    }
}

}  // namespace
}  // namespace planner::views
