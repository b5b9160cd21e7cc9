// getRanges: every range of the given inputs in one call, as the object-store
// Variant of a TUDachLasten list.

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "objectstore/UniList.h"
#include "platform/com/Dispatch.h"
#include "siteloads/SiteLoadsRanges.h"
#include "siteloads/tests/RoofFormExamples.h"
#include "siteloads/tests/SiteLoadsTestSupport.h"
#include "statics/model/LastenList.h"

namespace siteloads {
namespace {

using platform::Variant;
using namespace platform::com;
using statics::TUDachLasten;
using testing::AllRoofFormExamples;
using testing::GetRangesArguments;
using testing::RoofFormExample;
using testing::SiteLoadsServerTest;

// Spreads the input struct over the arguments of getRanges, whose order differs from that of the
// fields. The cast drops a fraction of the altitude, so inputs that are compared with the property
// road need whole metres.
HRESULT CallGetRanges(ICoSiteLoadsDEU& s, const TSiteLoadsInput& in, Variant* value) {
  return s.getRanges(in.DachForm, in.Gebaeudelaenge, in.Gebaeudebreite, in.Gebaeudehoehe, in.Dachwinkel,
                     in.Giebelwinkel, in.UeberhangTraufe, in.UeberhangOrt, in.UeberhangFirst, in.TopoBeiwert,
                     in.BoeengeschwDruck, in.Schneelast, in.aussergewoehlicheLast,
                     static_cast<std::int32_t>(in.Gelaendehoehe), in.Modulgewicht, in.Modulbreite, in.Modullaenge,
                     value);
}

// The list a getRanges answer holds.
void Load(const Variant& value, TUDachLasten& list) {
  // The ASSERT macros return from the function without a value, which is why this helper is void
  // and fills a list given by reference.
  ASSERT_TRUE(value.IsBytes());
  ASSERT_EQ(kLoadOk, list.LoadFromVariant(value, ""));
}

// Compares the answer for each roof form with figures written down in RoofFormExamples. Names,
// coefficients and corners are checked for each range; the loads for one range per example and the
// height for one corner.
TEST_F(SiteLoadsServerTest, WorkedExampleOfEveryRoofFormThroughGetRanges) {
  for (const RoofFormExample& ex : AllRoofFormExamples()) {
    SCOPED_TRACE(ex.what);
    Variant value;
    ASSERT_EQ(S_OK, CallGetRanges(*server, ex.input, &value));
    TUDachLasten list;
    Load(value, list);
    // Written compressed.
    EXPECT_LT(value.Bytes().size(), list.SaveToVariant(false, "", 0).Bytes().size());
    // Stops here on a wrong count, because the loop uses the same index for the list and for the
    // expected ranges.
    ASSERT_EQ(list.Count(), static_cast<int>(ex.ranges.size()));
    for (int i = 0; i < list.Count(); ++i) {
      const TUniversalObject* zone = list.GetItem(i);
      const testing::ExampleRange& e = ex.ranges[static_cast<std::size_t>(i)];
      SCOPED_TRACE("range " + std::to_string(i) + " " + e.name);
      // Key and Name of the stored object mark its kind and are the same for each range. The name
      // of the range itself, such as V1, is a separate value, read with GetBereichName.
      EXPECT_EQ(zone->Key, 10000);
      EXPECT_EQ(zone->Name, "Bereich");
      EXPECT_EQ(statics::GetBereichName(zone), e.name);
      EXPECT_NEAR(statics::GetBereichCpeMin(zone), e.cpeMin, 1e-12);
      EXPECT_NEAR(statics::GetBereichCpeMax(zone), e.cpeMax, 1e-12);
      const TUniversalList* points = statics::GetPunktliste(zone);
      // The pointer is dereferenced in the next check, so a missing point list has to end the test
      // here.
      ASSERT_NE(points, nullptr);
      ASSERT_EQ(points->Count(), static_cast<int>(e.corners.size()));
      for (int k = 0; k < points->Count(); ++k) {
        // Points carry their own key and name in the same way as the ranges do.
        EXPECT_EQ(points->GetItem(k)->Key, 20000);
        EXPECT_EQ(points->GetItem(k)->Name, "Punktlist");
        const cad::TPoint3D p = statics::GetPunkt(*points, k);
        EXPECT_NEAR(p.X, e.corners[static_cast<std::size_t>(k)].first, 1e-9) << "corner " << k;
        EXPECT_NEAR(p.Y, e.corners[static_cast<std::size_t>(k)].second, 1e-9) << "corner " << k;
        // The face in plan is flat by definition, so its heights are checked at each corner; for
        // the other forms the single height at the end of the loop stands in.
        if (ex.input.DachForm == kWalmdachGrundriss) {
          EXPECT_EQ(p.Z, 0.0) << "corner " << k;
        }
      }
    }
    // The example names the range its loads belong to, so a failure here concerns l.range and not
    // the last index of the loop above.
    const testing::ExampleLoads& l = ex.loads;
    const TUniversalObject* zone = list.GetItem(l.range);
    EXPECT_NEAR(statics::GetBereichWindDruck(zone), l.windDruck, 1e-9);
    EXPECT_NEAR(statics::GetBereichWindSog(zone), l.windSog, 1e-9);
    EXPECT_NEAR(statics::GetBereichDruckD(zone), l.druckD, 1e-9);
    EXPECT_NEAR(statics::GetBereichSchubD(zone), l.schubD, 1e-9);
    EXPECT_NEAR(statics::GetBereichSogD(zone), l.sogD, 1e-9);
    EXPECT_NEAR(statics::GetBereichSogSchubD(zone), l.sogSchubD, 1e-9);
    EXPECT_NEAR(statics::GetBereichDruckK(zone), l.druckK, 1e-9);
    EXPECT_NEAR(statics::GetBereichSchubK(zone), l.schubK, 1e-9);
    EXPECT_NEAR(statics::GetBereichSogK(zone), l.sogK, 1e-9);
    EXPECT_NEAR(statics::GetBereichSogSchubK(zone), l.sogSchubK, 1e-9);
    // Range and corner are both chosen by the example. The tolerance of 1e-6 is wider than that
    // for X and Y.
    const TUniversalObject* high = list.GetItem(ex.height.range);
    EXPECT_NEAR(statics::GetPunkt(*statics::GetPunktliste(high), ex.height.corner).Z, ex.height.z, 1e-6);
  }
}

// The two roads give the same ranges, value for value, also between the grid
// pitches of the tables; getRanges adds the heights and the loads.
TEST_F(SiteLoadsServerTest, GetRangesAnswersTheRangesOfTheProperties) {
  // Each example goes in twice, as it is and with shifted values, so the comparison is not limited
  // to the round figures of the examples.
  std::vector<TSiteLoadsInput> inputs;
  for (const RoofFormExample& ex : AllRoofFormExamples()) {
    inputs.push_back(ex.input);
    TSiteLoadsInput between = ex.input;
    // Moves the pitch off the example's value so that the coefficients have to be found between
    // table rows.
    between.Dachwinkel += 7.3;
    between.Giebelwinkel = 52.5;
    // Has to be a whole number: the property takes it as a double but getRanges as an integer, and
    // with a fraction the two roads would calculate with different altitudes.
    between.Gelaendehoehe = 1001;
    between.Gebaeudelaenge += 333.5;
    inputs.push_back(between);
  }
  for (const TSiteLoadsInput& in : inputs) {
    SCOPED_TRACE("roof form " + std::to_string(in.DachForm) + " at " + std::to_string(in.Dachwinkel));
    // Road one: inputs through the properties, CalcRanges, then the getters by index.
    testing::WriteInputs(*server, in);
    ASSERT_EQ(S_OK, server->CalcRanges());
    const std::vector<testing::RangeRead> byIndex = testing::ReadByIndex(*server);
    Variant value;
    ASSERT_EQ(S_OK, CallGetRanges(*server, in, &value));
    TUDachLasten list;
    Load(value, list);
    // A direct call of BuildRanges supplies the heights and loads, because the getters by index
    // offer just names, coefficients and the X and Y of the corners.
    statics::TBereichList built;
    BuildRanges(in, built);
    // Both counts are asserted, since the loop indexes all three results with i.
    ASSERT_EQ(list.Count(), static_cast<int>(byIndex.size()));
    ASSERT_EQ(list.Count(), built.Count());
    for (int i = 0; i < list.Count(); ++i) {
      const TUniversalObject* zone = list.GetItem(i);
      const testing::RangeRead& r = byIndex[static_cast<std::size_t>(i)];
      const statics::TBereich& b = built.GetItem(i);
      EXPECT_EQ(statics::GetBereichName(zone), r.name);
      // Compared without tolerance: the roads end in the same BuildRanges, and storing in and
      // loading from the Variant must not change a bit of the value.
      EXPECT_EQ(statics::GetBereichCpeMin(zone), r.cpeMin);
      EXPECT_EQ(statics::GetBereichCpeMax(zone), r.cpeMax);
      const TUniversalList& points = *statics::GetPunktliste(zone);
      ASSERT_EQ(points.Count(), static_cast<int>(r.corners.size()));
      for (int k = 0; k < points.Count(); ++k) {
        const cad::TPoint3D p = statics::GetPunkt(points, k);
        EXPECT_EQ(p.X, r.corners[static_cast<std::size_t>(k)].first);
        EXPECT_EQ(p.Y, r.corners[static_cast<std::size_t>(k)].second);
        // The height comes from the direct build, as there is no getter for Z.
        EXPECT_EQ(p.Z, b.PunktList->GetItem(k).Z);
      }
      EXPECT_EQ(statics::GetBereichWindDruck(zone), b.WindDruck);
      EXPECT_EQ(statics::GetBereichWindSog(zone), b.WindSog);
      EXPECT_EQ(statics::GetBereichDruckD(zone), b.DruckD);
      EXPECT_EQ(statics::GetBereichSchubD(zone), b.SchubD);
      EXPECT_EQ(statics::GetBereichSogD(zone), b.SogD);
      EXPECT_EQ(statics::GetBereichSogSchubD(zone), b.SogSchubD);
      EXPECT_EQ(statics::GetBereichDruckK(zone), b.DruckK);
      EXPECT_EQ(statics::GetBereichSchubK(zone), b.SchubK);
      EXPECT_EQ(statics::GetBereichSogK(zone), b.SogK);
      EXPECT_EQ(statics::GetBereichSogSchubK(zone), b.SogSchubK);
    }
  }
}

// Checks the separation in both directions of time: getRanges must not stand in for a first
// CalcRanges, and must not disturb a later one.
TEST_F(SiteLoadsServerTest, GetRangesLeavesTheObjectsInputsAndRangesAlone) {
  // Before any CalcRanges: getRanges creates no range list.
  Variant value;
  ASSERT_EQ(S_OK, CallGetRanges(*server, testing::HippedExample().input, &value));
  std::int32_t count = 0;
  // Had getRanges created the object's list, the count would be answered instead of refused.
  EXPECT_TRUE(Failed(server->Get_RangeCount(&count)));

  // The stored inputs are a trough roof and the arguments of getRanges a hipped one. The trough
  // gives six ranges and the hipped face nine, so a mix-up is visible at once.
  const RoofFormExample trough = testing::TroughExample();
  testing::WriteInputs(*server, trough.input);
  ASSERT_EQ(S_OK, server->CalcRanges());
  ASSERT_EQ(S_OK, CallGetRanges(*server, testing::HippedInPlanExample().input, &value));
  // The getters still answer for the ranges of CalcRanges ...
  EXPECT_EQ(testing::Names(testing::ReadByIndex(*server)),
            (std::vector<std::string>{"V1", "V4", "V3", "V2", "V4", "V3"}));
  // ... and the stored inputs are those written before.
  ASSERT_EQ(S_OK, server->CalcRanges());
  // The inputs were not written again before this second CalcRanges. If getRanges had overwritten
  // them, the ranges read here would be those of the hipped roof.
  const std::vector<testing::RangeRead> again = testing::ReadByIndex(*server);
  ASSERT_EQ(again.size(), trough.ranges.size());
  // Index 2 is the first V3 of the trough; one coefficient and one corner serve as samples of the
  // recalculated values.
  EXPECT_EQ(again[2].cpeMin, -2.2);
  EXPECT_EQ(again[2].corners[3], std::make_pair(3500.0, 4000.0));
}

// The values 5 and -1 lie directly beside the valid forms, 100 far away.
TEST_F(SiteLoadsServerTest, RoofFormOutsideZeroToFourGivesAnEmptyList) {
  for (std::int32_t form : {5, -1, 100}) {
    TSiteLoadsInput in = testing::HippedExample().input;
    in.DachForm = form;
    // Starts with old content to show that it is replaced. The answer is a stored list with no
    // entries, which Load can read, unlike the empty Variant of a refused call.
    Variant value("stale");
    ASSERT_EQ(S_OK, CallGetRanges(*server, in, &value)) << form;
    TUDachLasten list;
    Load(value, list);
    EXPECT_EQ(list.Count(), 0) << form;
  }
}

// Each case changes one input of a valid example, so the message can be traced to that input. The
// cases cover the three places that refuse: the module size test, the range checks and the
// builder.
TEST_F(SiteLoadsServerTest, RefusedGetRangesLeavesTheValueEmpty) {
  struct Case {
    const char* what;
    TSiteLoadsInput input;
    const char* text;
  };
  // A pitch of 0 lies within the accepted 0° to 75°, so CheckRanges lets it pass and the message
  // comes from the builder.
  TSiteLoadsInput flatHipEnd = testing::HippedInPlanExample().input;
  flatHipEnd.Giebelwinkel = 0;
  // The size test in DeadLoadPerArea runs before the range checks, so its message is the one
  // expected.
  TSiteLoadsInput noModule = testing::MonoPitchExample().input;
  noModule.Modullaenge = 0;
  TSiteLoadsInput steep = testing::DuopitchExample().input;
  steep.Dachwinkel = 90;
  // Just over the limit of 75°; the expected text also fixes the decimal comma, 75,5.
  TSiteLoadsInput justAboveTheTables = testing::DuopitchExample().input;
  justAboveTheTables.Dachwinkel = 75.5;
  // The server's range check answers first here, so the caller gets a message with the value and
  // not the builder's assertion.
  TSiteLoadsInput steepHipEnd = testing::HippedExample().input;
  steepHipEnd.Giebelwinkel = 80;
  // NaN compares false with both limits, so a check written as "below or above" would let it pass;
  // the test demands a refusal.
  TSiteLoadsInput noPressure = testing::MonoPitchExample().input;
  noPressure.BoeengeschwDruck = std::numeric_limits<double>::quiet_NaN();
  // The largest altitude that the integer argument can carry, so the cast in CallGetRanges still
  // has a defined result.
  TSiteLoadsInput highUp = testing::TroughExample().input;
  highUp.Gelaendehoehe = 2147483647.0;
  TSiteLoadsInput negativeSnow = testing::DuopitchExample().input;
  negativeSnow.Schneelast = -0.5;
  const Case cases[] = {
      {"hip end pitch 0", flatHipEnd, "Die Neigung der Walmfläche (Giebelwinkel) muss größer als 0° sein."},
      {"module without length", noModule, "Die Modullänge und die Modulbreite müssen größer als 0 mm sein."},
      {"duopitch at 90 deg", steep,
       "Die Anfrage wurde abgewiesen: die Dachneigung (Traufwinkel) von 90° liegt außerhalb des zulässigen "
       "Bereichs von 0° bis 75°."},
      {"duopitch at 75.5 deg", justAboveTheTables,
       "Die Anfrage wurde abgewiesen: die Dachneigung (Traufwinkel) von 75,5° liegt außerhalb"},
      {"hip end at 80 deg", steepHipEnd,
       "Die Anfrage wurde abgewiesen: die Neigung der Walmfläche (Giebelwinkel) von 80° liegt außerhalb"},
      {"velocity pressure NaN", noPressure,
       "Die Anfrage wurde abgewiesen: der Geschwindigkeitsdruck von NaN kN/m² liegt außerhalb des zulässigen "
       "Bereichs von 0 kN/m² bis 10 kN/m²."},
      {"altitude 2^31 - 1 m", highUp,
       "Die Anfrage wurde abgewiesen: die Geländehöhe von 2147483647 m liegt außerhalb des zulässigen Bereichs "
       "von -500 m bis 5000 m."},
      {"negative snow load", negativeSnow, "Die Anfrage wurde abgewiesen: die Schneelast von -0,5 kN/m²"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Old content makes the last check of the loop meaningful: it fails if getRanges returns early
    // without emptying the Variant.
    Variant value("stale");
    const HRESULT hr = CallGetRanges(*server, c.input, &value);
    EXPECT_EQ(E_UNEXPECTED, hr);
    // rfind with position 0 can match at the start only, so this tests for a prefix and some cases
    // give just the beginning of the message.
    EXPECT_EQ(0u, FailureText(hr).rfind(c.text, 0));
    EXPECT_TRUE(value.IsEmpty());
  }
  // Valid inputs, so that the null pointer alone is the reason for the refusal.
  EXPECT_EQ(E_POINTER, CallGetRanges(*server, testing::HippedExample().input, nullptr));
}

// Goes through the dispatch table instead of the interface, which tests the argument positions in
// the getRanges handler.
TEST_F(SiteLoadsServerTest, GetRangesByNameFillsItsLastArgument) {
  const RoofFormExample ex = testing::TroughExample();  // 1200 m: the altitude decides DruckD
  CallResult answer = InvokeByName(*server, "getRanges", GetRangesArguments(ex.input));
  // Seventeen inputs and the out argument, so the answer sits at index 17.
  ASSERT_EQ(answer.args.size(), 18u);
  TUDachLasten list;
  Load(answer.args[17], list);
  ASSERT_EQ(list.Count(), 6);
  EXPECT_NEAR(statics::GetBereichDruckD(list.GetItem(ex.loads.range)), ex.loads.druckD, 1e-9);
  EXPECT_EQ(statics::GetBereichName(list.GetItem(5)), "V3");

  // A refused call reaches the late-bound caller with its message.
  TSiteLoadsInput flat = testing::HippedExample().input;
  flat.Giebelwinkel = 0;
  // The late-bound call reports failure by an exception and not by a status, hence the try block.
  try {
    InvokeByName(*server, "getRanges", GetRangesArguments(flat));
    // FAIL leaves the test at once; it is reached only if the refused call came back normally.
    FAIL() << "no error";
  } catch (const ComError& e) {
    // Code and text must be those of the direct call: CheckResult may not replace them on the way
    // out.
    EXPECT_EQ(E_UNEXPECTED, e.Code());
    EXPECT_STREQ("Die Neigung der Walmfläche (Giebelwinkel) muss größer als 0° sein.", e.what());
  }
}

}  // namespace
}  // namespace siteloads
