// One small roof per product line through the calculation server's XML road,
// its answer compared with a result document whose figures were worked out by
// hand from the load, zone and design formulas (tests/data/<line>-ergebnis.xml),
// and the zones of the project answer with their loads worked out by hand.
//
// An expected document names only the figures it checks: every element it
// gives must be in the answer with the same text (numbers to 1e-6 relative),
// and every list it gives must have exactly as many items in the answer
// (at least as many where the list is marked partial="true": its first items
// are given).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "objectstore/ProjectDataList.h"
#include "statics/model/LastenList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/service/ICalculation_Impl.h"
#include "testing/HermeticRoot.h"

namespace statics {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& name) {
  std::ifstream in(fs::path(ROOFPLAN_SERVICE_TEST_DATA_DIR) / name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool AsNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

std::map<std::string, std::vector<pugi::xml_node>> ChildElements(const pugi::xml_node& node) {
  std::map<std::string, std::vector<pugi::xml_node>> children;
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element) children[child.name()].push_back(child);
  }
  return children;
}

// Every element of `expected` is in `answer` with the same text; lists have
// as many items as expected gives, partial ones at least as many.
void ExpectFigures(const pugi::xml_node& expected, const pugi::xml_node& answer, const std::string& path) {
  const auto expectedChildren = ChildElements(expected);
  if (expectedChildren.empty()) {
    const std::string want = expected.text().get();
    const std::string got = answer.text().get();
    double w = 0, g = 0;
    if (AsNumber(want, w) && AsNumber(got, g)) {
      EXPECT_NEAR(g, w, 1e-6 * std::max(1.0, std::fabs(w))) << path;
    } else {
      EXPECT_EQ(got, want) << path;
    }
    return;
  }
  const auto answerChildren = ChildElements(answer);
  // A list marked partial gives only its first items.
  const bool partial = expected.attribute("partial").as_bool();
  for (const auto& [name, items] : expectedChildren) {
    const auto it = answerChildren.find(name);
    const size_t count = it == answerChildren.end() ? 0 : it->second.size();
    if (partial) {
      EXPECT_GE(count, items.size()) << path << "/" << name;
    } else {
      EXPECT_EQ(count, items.size()) << path << "/" << name;
    }
    for (size_t i = 0; i < items.size() && i < count; ++i) {
      ExpectFigures(items[i], it->second[i], path + "/" + name + "[" + std::to_string(i + 1) + "]");
    }
  }
}

// The loads of one zone name as worked out by hand (kN/m on one rail).
struct ZoneLoads {
  const char* name;
  double cpeMin, cpeMax;
  double druckD, schubD, sogD, sogSchubD;
  double druckK, sogK;
};

// The zones of every configuration of the project answer carry these loads;
// every name of the table occurs.
void ExpectZones(const TUniversalList& konfigurationen, const std::vector<ZoneLoads>& table) {
  ASSERT_GT(konfigurationen.Count(), 0);
  for (int32_t k = 0; k < konfigurationen.Count(); ++k) {
    const TUniversalList* zonen = GetBereiche(konfigurationen.At(k));
    ASSERT_TRUE(zonen);
    std::map<std::string, int> seen;
    for (int32_t i = 0; i < zonen->Count(); ++i) {
      const TUniversalObject* zone = zonen->At(i);
      const std::string name = GetBereichName(zone);
      SCOPED_TRACE("configuration " + std::to_string(k) + ", zone " + name);
      const ZoneLoads* z = nullptr;
      for (const ZoneLoads& row : table) {
        if (name == row.name) z = &row;
      }
      ASSERT_TRUE(z);
      ++seen[name];
      EXPECT_NEAR(z->cpeMin, GetBereichCpeMin(zone), 1e-9);
      EXPECT_NEAR(z->cpeMax, GetBereichCpeMax(zone), 1e-9);
      EXPECT_NEAR(z->druckD, GetBereichDruckD(zone), 1e-6);
      EXPECT_NEAR(z->schubD, GetBereichSchubD(zone), 1e-6);
      EXPECT_NEAR(z->sogD, GetBereichSogD(zone), 1e-6);
      EXPECT_NEAR(z->sogSchubD, GetBereichSogSchubD(zone), 1e-6);
      EXPECT_NEAR(z->druckK, GetBereichDruckK(zone), 1e-6);
      EXPECT_NEAR(z->sogK, GetBereichSogK(zone), 1e-6);
    }
    EXPECT_EQ(seen.size(), table.size());
  }
}

class XmlResultDocument : public ::testing::Test {
 protected:
  XmlResultDocument() { root_.LinkDemoData(); }

  // The XML answer to the request file, checked against the expected file.
  void ExpectAnswer(const std::string& requestFile, const std::string& expectedFile) {
    std::string text;
    ASSERT_EQ(platform::com::S_OK, server_->calcAllPosibilitiesByParamString(ReadFile(requestFile), &text));
    pugi::xml_document answer, expected;
    ASSERT_TRUE(answer.load_string(text.c_str())) << text.substr(0, 400);
    ASSERT_TRUE(expected.load_string(ReadFile(expectedFile).c_str()));
    ExpectFigures(expected, answer, "");
  }

  // The configurations of the project answer to the request file.
  std::unique_ptr<TUniversalList> ProjectConfigurations(const std::string& requestFile) {
    platform::Variant project;
    EXPECT_EQ(platform::com::S_OK,
              server_->calcAllPosibilitiesByParamstringAsProjectfile(ReadFile(requestFile), &project));
    const fs::path file = root_.Root() / "antwort.kpr";
    {
      std::ofstream out(file, std::ios::binary);
      out.write(reinterpret_cast<const char*>(project.Bytes().data()),
                static_cast<std::streamsize>(project.Bytes().size()));
    }
    TProjectData loaded;
    EXPECT_TRUE(loaded.LoadFromFile(file.string(), "", false));
    auto list = std::make_unique<TUniversalList>();
    if (loaded.GetKonfigurationen()) list->Assign(loaded.GetKonfigurationen(), false, true, 0, false);
    return list;
  }

  testsupport::HermeticRoot root_;
  platform::com::ComPtr<TCalculation> server_ = TCalculation::Create();
};

// The roof of all three requests: a duopitch roof at 30°, 12000 x 9000 mm,
// eaves overhang 400, verge overhang 300, pantiles on rafters 800 mm apart
// (80 mm wide); German loads q = 0.65 kN/m², topography 1.2, snow 1.25,
// exceptional snow 2.3 kN/m², 320 m; modules 1700 x 1000 mm, 19.5 kg. The
// face runs in plan from the eave (y = -4900) to the ridge (y = 0) and from
// x = -6300 to 6300.
//
// (A) Line loads on one rail: the area load on half the module length,
//     0.85 m. Dead load 19.5 / 100 / (1.7 x 1.0) = 0.114706 kN/m² -> g =
//     0.0975 kN/m; snow s = 1.0625; exceptional a = 1.955; wind per unit of
//     cpe 0.65 x 0.85 x 1.2 = 0.663. With cos 30° = 0.866025, sin 30° = 0.5:
//     normal gn = 0.084437, sn = 0.920152, an = 1.693080; parallel gp =
//     0.04875, sp = 0.53125, ap = 0.9775. Below 1000 m psi0 = 0.5.
// (B) Zones: e = 12600 mm across the eave wind (e/10 = 1260, e/4 = 3150) and
//     9800 along it (e/10 = 980, e/4 = 2450): V2 the eave middle (|x| <=
//     3150, y < -3640), V3 the eave corners, V4 the verge strips (|x| >
//     5320, y > -2450), V1 the rest. cpe,1 at 30°, the most adverse over the
//     four wind directions and the table zones each covers: V1 -1.2 / +0.4
//     (H of the ridge-parallel wind, H), V2 -1.5 / +0.7 (G), V3 -1.5 / +0.7
//     (F, G), V4 -2.0 / +0.4 (G of the ridge-parallel wind, H).
// (C) Design loads, pressure normal to the roof: the largest of 1.35 gn +
//     1.5 sn, 1.35 gn + 1.5 w, 1.35 gn + 1.5 (w + 0.5 sn), 1.35 gn + 1.5 (sn +
//     0.6 w), gn + an + 0.5 w; the exceptional one governs: V2, V3 (w = 0.7 x
//     0.663 = 0.4641) 0.084437 + 1.693080 + 0.23205 = 2.009567; V1, V4 (w =
//     0.2652) 1.910117. Parallel gp + ap = 1.02625 everywhere. Suction normal
//     gn + 1.5 w: V1 0.084437 - 1.5 x 0.7956 = -1.108963, V2, V3 -1.407313,
//     V4 0.084437 - 1.5 x 1.326 = -1.904563; parallel gp = 0.04875.
//     Characteristic: pressure as above (the exceptional case is unfactored),
//     suction gn + w: V1 -0.711163, V2, V3 -0.910063, V4 -1.241563.
const std::vector<ZoneLoads> kZonen = {
    {"V1", -1.2, 0.4, 1.910117, 1.02625, -1.108963, 0.04875, 1.910117, -0.711163},
    {"V2", -1.5, 0.7, 2.009567, 1.02625, -1.407313, 0.04875, 2.009567, -0.910063},
    {"V3", -1.5, 0.7, 2.009567, 1.02625, -1.407313, 0.04875, 2.009567, -0.910063},
    {"V4", -2.0, 0.4, 1.910117, 1.02625, -1.904563, 0.04875, 1.910117, -1.241563}};

// Pendix (pendix-anfrage.xml): two rows of two portrait modules, touching,
// the upper edge 500 mm (in plan) below the ridge, all in V1. Without cross
// rails the rails lie straight on the fasteners and every zone of the face
// is checked. Three profiles (PR 40/40, 50/40, 65/40) with two fasteners:
// the roof hook for pantiles on rafters and the hanger bolt for pantiles.
// The catalogue's hooks for purlins (DH-P110) and battens (DH-P120) are made
// for another base and are not offered on rafters.
//
// (D) Fasteners on a three-span rail, support force 1.2 q l: one rafter
//     spacing is the longest span that holds in every zone (two spacings,
//     1.6 m, give 1.2 x 1.02625 x 1.6 = 1.970 kN parallel, above every
//     capacity); at 0.8 m: parallel 0.9852 kN, pressure 0.96 x 2.009567 =
//     1.929184 (V2), suction 0.96 x 1.904563 = 1.828380 (V4).
//     (a) DH-P100 (1.2 / 3.1 / -2.2 kN): 1.828380 / 2.2 = 0.831082.
//     (d) SB-M12x250 (1.1 / 4 / -3): 0.9852 / 1.1 = 0.895636.
// (E) Rail stress, three spans: field moment 0.101 q l², support moment
//     -0.117 q l²; sigma = M_normal / Wy + M_parallel / Wz, and the utilisation
//     is that of the longest span that holds. M_normal = max(0.101 x DruckD,
//     0.117 x |SogD|) l²: V2, V3 0.202966 l², V4 0.222834 l²; M_parallel =
//     0.101 x 1.02625 = 0.103651 l² (kNm, l in m). PR 40/40 (Wy 5.62, Wz 4.31
//     cm³) in V2: (20.2966 / 5.62 + 10.3651 / 4.31) l² = 6.016368 l² kN/cm²;
//     1.6 m gives 15.401902 <= 15.455: 0.996570 (V4: 1.6 m fails).
// (F) PR 50/40 (7.71, 5.08), V4 governs: (22.2834 / 7.71 + 10.3651 / 5.08) l²
//     = 4.930546 l², 1.6 m: 12.622198 / 15.455 = 0.816711 (2.4 m fails).
//     PR 65/40 (11.63, 7.02), V4: 3.392534 l², 1.6 m: 8.684887 / 15.455 =
//     0.561948. The deflections at those spans stay below (PR 40/40 at 0.8 m:
//     0.1194 cm of 0.2667 cm = 0.448).
// (G) Cantilever: 40 mm at the rail start (N), 25 mm at its end, both in V1.
//     The admissible cantilever is searched down in tenths of a metre from
//     the stress limit until the tip deflection q X (X³/8 + X² a/6 - a³/24) /
//     (E Iy) <= X / 150 holds (X and a = 80 in cm, q = 0.01910117 kN/cm in
//     V1, E = 7000 kN/cm²). PR 40/40 (Iy 11.94): 0.6 m gives 0.7359 > 0.4 cm,
//     0.5 m 0.3157 <= 0.3333: 0.5 m, ratio 0.04 / 0.5 = 0.08. PR 50/40 (Iy
//     19.63): 0.6 m 0.4476 > 0.4, 0.5 m holds: 0.08.
// (H) PR 65/40 (Iy 38.41): 0.8 m 0.7275 > 0.5333, 0.7 m 0.4320 <= 0.4667:
//     0.04 / 0.7 = 0.057143. (The stress limits, 0.9, 1.0 and 1.3 m, lie
//     above.) A configuration's utilisation is the largest of the three.
// (J) The bill of the first configuration: 16 hooks (K) = a pack of 10 and
//     6 single ones, which alone need their wood screw; rail fasteners
//     likewise; 2 end clamps per rail = 8; 1 middle clamp per rail = 4; slip
//     protections at both lower corners of the lowest modules (4 positions at
//     x = 0, 1000, 1000, 2000 on the lowest rail), counted by halves = 2 = one
//     pack of 2; 2 rail caps per rail = 8. Every rail of 2465 mm (M) is cut
//     longest stock first: one 2100 mm rail (of 6300, 4200, 3150, 2100) and
//     the rest of 365 mm from a telescope rail whose range holds it (60 to
//     800 mm), at the rail end (2025 - 365 = 1660). Weights in g: DH-P100
//     0.95 kg = 950, the pack 9500; the rail 1.764 kg = 1764; the telescope
//     0.983 kg = 983.
// (K) Rafters: the roof is 12000 + 2 x 300 = 12600 mm long from x = -6300;
//     12600 / 800 = 15.75 leaves 0.75 x 800 / 2 = 300 at each end: rafters at
//     -6000 + 800 k; under each rail (-440 to 2025) those at -400, 400, 1200,
//     2000.
// (L) Clamps, placed on the rails as first laid (-25 to 2025): the end
//     clamps 9.5 mm inside the rail ends (-15.5, 2015.5), the middle clamp
//     one module width plus the 19 mm clamp gap further: -15.5 + 1019 =
//     1003.5.
// (M) Rails at the quarter points of the module length, 425 and 1275 mm down
//     the slope from each row's upper edge: y = -500 - 425 cos 30° =
//     -868.060797, z = 7211.324865 - 425 sin 30° = 6998.824865; -500 - 1275
//     cos 30° = -1604.182390, z = 6573.824865; the lower row 1472.243186
//     lower in y and 850 in z.
// (N) A rail is first laid from 25 mm before the field to 25 mm past it (x =
//     -25 to 2025); its first hook at 400 leaves 425 mm, more than the 400 mm
//     a rail may stick out, so its start moves to half a rafter width (40)
//     past the next rafter: -400 - 40 = -440.
TEST_F(XmlResultDocument, PendixAnswerHoldsTheFiguresWorkedOutByHand) {
  ExpectAnswer("pendix-anfrage.xml", "pendix-ergebnis.xml");
  ExpectZones(*ProjectConfigurations("pendix-anfrage.xml"), kZonen);
}

// Quarn (quarn-anfrage.xml): two columns of two landscape modules up the
// slope, touching, the upper edge at y = -2500; the rails run up the slope at
// the quarter points of the module length, x = 425, 1275 and 2125, 2975,
// each with a top and a bottom end clamp and a middle clamp where the two
// modules meet. An adapter sits under every clamp; the top adapters (y about
// -2474) and the middle ones (-3357) lie in V1, the bottom ones (-4233) in
// V2.
//
// (Q) The hooks of the adapters on timber, for the load area of one module
//     A = 1.7 x 1.0 = 1.7 m², in every zone that holds an adapter: shear
//     1.02625 x 1.7 / 2 / 2.04 = 0.427604; tension |SogD| x 1.7 / 2 / 2.62:
//     V1 0.359778, V2 1.407313 x 1.7 / 5.24 = 0.456571; interaction shear² +
//     tension² = 0.182845 + 0.208457 = 0.391303 in V2. The adapters on one
//     span of the module width up the slope (1.0 m), support force 0.5 q l,
//     in V2: parallel 0.513125, pressure 1.004784, suction -0.703656 kN;
//     QA-O and QA-U (1.4 / 2.8 / -2.3): 0.366518; QA-M (1.5 / 3 / -2.5):
//     0.342083. The largest: the tension in the eave zone, 0.456571; nothing
//     exceeds 1: proved.
// (R) Adapters: 4 middle ones (one per middle clamp), top and bottom ones
//     half the 8 end clamps each: 4 and 4; two wood screws each: 24. Weights
//     in g: every adapter 0.42 kg = 420.
// (S) The adapters under the end clamps stand on the rails; those under the
//     middle clamps 15 mm to the side of them.
TEST_F(XmlResultDocument, QuarnAnswerHoldsTheFiguresWorkedOutByHand) {
  ExpectAnswer("quarn-anfrage.xml", "quarn-ergebnis.xml");
  ExpectZones(*ProjectConfigurations("quarn-anfrage.xml"), kZonen);
}

// Vorn (vorn-anfrage.xml): the modules of the Pendix request, frameless, 35 mm.
// The Vorn road proves the rails the planning carries and lays none itself;
// an XML request carries no rails.
//
// (V) Nothing is designed: one configuration, not proved, every utilisation
//     0; the rail article is the line's only profile, VR 105/30.
// (W) The parts that follow from the modules alone: two rubber pads per
//     module (GU-1, frames above 7 mm) = 8, one side buffer each (GU-2) = 4,
//     and the line's sheet connector once, listed without weight.
TEST_F(XmlResultDocument, VornAnswerHoldsTheFiguresWorkedOutByHand) {
  ExpectAnswer("vorn-anfrage.xml", "vorn-ergebnis.xml");
  ExpectZones(*ProjectConfigurations("vorn-anfrage.xml"), kZonen);
}

}  // namespace
}  // namespace statics
