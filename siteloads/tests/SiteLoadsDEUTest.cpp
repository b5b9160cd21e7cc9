// The SiteLoadsDEU library in-process: registration, the stateful road
// (properties, CalcRanges, the ranges by index) through the typed interface
// and by name, and its failures.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/com/ClassRegistry.h"
#include "platform/com/ComRegistration.h"
#include "platform/com/Dispatch.h"
#include "platform/com/ErrorInfo.h"
#include "siteloads/tests/RoofFormExamples.h"
#include "siteloads/tests/SiteLoadsTestSupport.h"

namespace siteloads {
namespace {

using platform::RegistryHive;
using platform::Variant;
using namespace platform::com;
using testing::AllRoofFormExamples;
using testing::RangeRead;
using testing::RoofFormExample;
using testing::SiteLoadsServerTest;

// Compares name, the two coefficients and the corners by position, so a range or corner in another
// order fails even if the shape is the same. The loads and the height of the example play no part
// here. The ASSERTs leave just this helper, so a calling loop still goes on to its next example.
void ExpectExampleRanges(const std::vector<RangeRead>& read, const RoofFormExample& ex) {
  // Has to come before the loop, which runs over the ranges read and uses the same index on the
  // expected ones.
  ASSERT_EQ(read.size(), ex.ranges.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    const testing::ExampleRange& e = ex.ranges[i];
    SCOPED_TRACE("range " + std::to_string(i) + " " + e.name);
    EXPECT_EQ(read[i].name, e.name);
    // The coefficients and corners are doubles, so the tolerances leave room for rounding alone:
    // 1e-12 on a coefficient, 1e-9 mm on a corner.
    EXPECT_NEAR(read[i].cpeMin, e.cpeMin, 1e-12);
    EXPECT_NEAR(read[i].cpeMax, e.cpeMax, 1e-12);
    // A different corner count ends the helper before the corner loop could index past the shorter
    // list; the ranges after this one are then not compared.
    ASSERT_EQ(read[i].corners.size(), e.corners.size());
    for (std::size_t k = 0; k < e.corners.size(); ++k) {
      EXPECT_NEAR(read[i].corners[k].first, e.corners[k].first, 1e-9) << "corner " << k;
      EXPECT_NEAR(read[i].corners[k].second, e.corners[k].second, 1e-9) << "corner " << k;
    }
  }
}

// ---- The library and its class ------------------------------------------------------

TEST(SiteLoadsDEULibrary, RegistrationWritesTheClassWithItsTransportsAndUnregistrationRemovesIt) {
  // Set up before the registration runs, because the entries are read back through the registry of
  // this root.
  testsupport::HermeticRoot root;
  const std::string classKey = "CLSID\\{7D767B61-EF5F-46E4-94E1-A5C4AD15F070}";
  ASSERT_TRUE(testing::RunRegsvr(false));
  platform::Registry reg = root.Registry();
  // canonical() resolves links and dot segments, so the registered path has to be the fully
  // resolved absolute path of the library.
  EXPECT_EQ(std::filesystem::canonical(ROOFPLAN_SITELOADSDEU_PATH).string(),
            reg.ReadString(RegistryHive::ClassesRoot, classKey + "\\InprocServer32", ""));
  EXPECT_EQ("Apartment", reg.ReadString(RegistryHive::ClassesRoot, classKey + "\\InprocServer32", "ThreadingModel"));
  EXPECT_EQ("SiteLoadsDEU.CoSiteLoadsDEU", reg.ReadString(RegistryHive::ClassesRoot, classKey + "\\ProgID", ""));
  EXPECT_EQ("1", reg.ReadString(RegistryHive::ClassesRoot, classKey, "Sockets"));
  EXPECT_EQ("1", reg.ReadString(RegistryHive::ClassesRoot, classKey, "Web"));
  // Looks up the opposite direction to the ProgID value checked above: from the ProgID back to the
  // class ID.
  EXPECT_EQ(CLASS_CoSiteLoadsDEU, ClassOfProgId(reg, "SiteLoadsDEU.CoSiteLoadsDEU"));

  ASSERT_TRUE(testing::RunRegsvr(true));
  // The class key and the ProgID key are separate entries under the classes root, so the removal
  // of one says nothing about the other.
  EXPECT_FALSE(reg.KeyExists(RegistryHive::ClassesRoot, classKey));
  EXPECT_FALSE(reg.KeyExists(RegistryHive::ClassesRoot, "SiteLoadsDEU.CoSiteLoadsDEU"));
}

// The same CoCreateInstance call is made before and after registration, so the registration is the
// one thing that turns REGDB_E_CLASSNOTREG into S_OK.
TEST(SiteLoadsDEULibrary, CreatedThroughCoCreateInstanceOnlyWhenRegistered) {
  testsupport::HermeticRoot root;
  ComPtr<ICoSiteLoadsDEU> server;
  EXPECT_EQ(REGDB_E_CLASSNOTREG, CoCreateInstance(CLASS_CoSiteLoadsDEU, nullptr, CLSCTX_INPROC_SERVER,
                                                  ICoSiteLoadsDEU::Iid, server.Receive()));
  EXPECT_FALSE(server);
  ASSERT_TRUE(testing::RunRegsvr(false));
  ASSERT_EQ(S_OK, CoCreateInstance(CLASS_CoSiteLoadsDEU, nullptr, CLSCTX_INPROC_SERVER, ICoSiteLoadsDEU::Iid,
                                   server.Receive()));
  ASSERT_TRUE(server);
  // The by-name calls of the other tests go through IDispatch, so the created object has to offer
  // it besides its typed interface.
  EXPECT_TRUE(server.As<IDispatch>());
  std::int32_t wlz = 0;
  EXPECT_EQ(S_OK, server->Get_WLZ(&wlz));
  // A new object answers 1 because the getter adds one to the stored zone, which starts at 0.
  EXPECT_EQ(1, wlz);
}

// ---- Examples of every roof form ------------------------------------------------------

TEST_F(SiteLoadsServerTest, WorkedExampleOfEveryRoofFormThroughTheProperties) {
  // One server takes the five examples in turn, so each result must also be free of what the
  // example before it left behind, such as the overhangs of the mono-pitch roof or the exceptional
  // load of the duopitch roof.
  for (const RoofFormExample& ex : AllRoofFormExamples()) {
    SCOPED_TRACE(ex.what);
    testing::WriteInputs(*server, ex.input);
    ASSERT_EQ(S_OK, server->CalcRanges());
    ExpectExampleRanges(testing::ReadByIndex(*server), ex);
  }
}

// Takes the same examples through late binding: inputs, calculation and ranges are all addressed
// by name, and each example gets an object of its own. The expected ranges are those of the typed
// road, so both roads must agree.
TEST_F(SiteLoadsServerTest, WorkedExampleOfEveryRoofFormByName) {
  for (const RoofFormExample& ex : AllRoofFormExamples()) {
    SCOPED_TRACE(ex.what);
    ComPtr<ICoSiteLoadsDEU> other = CoCoSiteLoadsDEU::Create();
    testing::WriteInputsByName(*other, ex.input);
    InvokeByName(*other, "calcranges");  // names are found regardless of case
    ExpectExampleRanges(testing::ReadByName(*other), ex);
  }
}

// 0 mono-pitch, 1 trough, 2 duopitch, 3 hipped, 4 hipped face in plan; any
// other number builds nothing and succeeds.
TEST_F(SiteLoadsServerTest, RoofFormsCountFromZero) {
  using Names = std::vector<std::string>;
  struct Case {
    std::int32_t form;
    Names names;
  };
  // In forms 0 to 3 mirrored ranges share a name, so the order of the list is part of what is
  // checked; form 4 gives each of its nine ranges a name of its own. 5 and -1 are the nearest
  // numbers outside 0 to 4 on either side.
  const Case cases[] = {
      {0, {"V1", "V2", "V3", "V4", "V5", "V6", "V3", "V4", "V5"}},
      {1, {"V1", "V4", "V3", "V2", "V4", "V3"}},
      {2, {"V1", "V4", "V4", "V3", "V2", "V3"}},
      {3, {"V1", "V2", "V3", "V4", "V5", "V6", "V5", "V3", "V4"}},
      {4, {"V1", "V2", "V3", "V4", "V5", "V6", "V10", "V11", "V13"}},
      {5, {}},
      {-1, {}},
      {std::numeric_limits<std::int32_t>::min(), {}},
  };
  // Written once, since just the roof form changes between the cases. The pitches of 30 and 45 deg
  // suit every form: 30 lies within the 0 to 75 deg that mono-pitch and trough accept, and a hip
  // end pitch above 0 is what the hipped forms need.
  testing::WriteInputs(*server, testing::HippedExample().input);
  for (const Case& c : cases) {
    ASSERT_EQ(S_OK, server->Set_DachForm(c.form));
    ASSERT_EQ(S_OK, server->CalcRanges()) << c.form;
    // Form 5 follows form 4 with its nine ranges, so the empty list also shows that an unknown
    // form drops the earlier ranges.
    EXPECT_EQ(testing::Names(testing::ReadByIndex(*server)), c.names) << c.form;
  }
}

// ---- State ----------------------------------------------------------------------------

TEST_F(SiteLoadsServerTest, EachCalcRangesReplacesTheRanges) {
  testing::WriteInputs(*server, testing::HippedExample().input);
  ASSERT_EQ(S_OK, server->CalcRanges());
  // The second call with unchanged inputs must leave 9 ranges; appending to the first result would
  // give 18.
  ASSERT_EQ(S_OK, server->CalcRanges());
  std::int32_t count = 0;
  ASSERT_EQ(S_OK, server->Get_RangeCount(&count));
  EXPECT_EQ(9, count);

  ASSERT_EQ(S_OK, server->Set_DachForm(kSatteldach));
  ASSERT_EQ(S_OK, server->CalcRanges());
  ASSERT_EQ(S_OK, server->Get_RangeCount(&count));
  EXPECT_EQ(6, count);

  // Writing an input computes nothing: the ranges stay until the next CalcRanges.
  ASSERT_EQ(S_OK, server->Set_DachForm(7));
  ASSERT_EQ(S_OK, server->Get_RangeCount(&count));
  EXPECT_EQ(6, count);
  ASSERT_EQ(S_OK, server->CalcRanges());
  ASSERT_EQ(S_OK, server->Get_RangeCount(&count));
  // An unknown form counts as calculated: the count is read with S_OK and is 0, unlike before the
  // first CalcRanges, when reading it fails.
  EXPECT_EQ(0, count);
}

TEST_F(SiteLoadsServerTest, RangesAreAskedForBeforeTheFirstCalcRanges) {
  const std::string missing = "Es sind noch keine Bereiche berechnet: zuerst CalcRanges aufrufen.";
  // 77, and 1.5 below, are marker values: a failing getter has to leave a numeric out slot as it
  // was. The name is the exception, as it is emptied first.
  std::int32_t count = 77;
  EXPECT_EQ(missing, FailureText(server->Get_RangeCount(&count)));
  EXPECT_EQ(77, count);
  double value = 1.5;
  EXPECT_EQ(missing, FailureText(server->getMinCpe(0, &value)));
  EXPECT_EQ(missing, FailureText(server->getMaxCpe(0, &value)));
  EXPECT_EQ(missing, FailureText(server->getRangePoint_X(0, 0, &value)));
  EXPECT_EQ(missing, FailureText(server->getRangePoint_Y(0, 0, &value)));
  EXPECT_EQ(1.5, value);
  EXPECT_EQ(missing, FailureText(server->getRangePointCount(0, &count)));
  std::string name = "old";
  EXPECT_EQ(missing, FailureText(server->getRangeName(0, &name)));
  EXPECT_EQ("", name);  // emptied before the failure

  // By name the failure reaches the caller as ComError with the same text.
  try {
    GetProperty(*server, "RangeCount");
    // Reached only if GetProperty returns normally; without it a missing exception would go
    // unnoticed.
    FAIL() << "no error";
  } catch (const ComError& e) {
    EXPECT_EQ(E_UNEXPECTED, e.Code());
    EXPECT_EQ(missing, e.what());
  }
}

TEST_F(SiteLoadsServerTest, IndexesOutsideTheListsFailWithTheListsIndexError) {
  testing::WriteInputs(*server, testing::HippedInPlanExample().input);
  ASSERT_EQ(S_OK, server->CalcRanges());
  struct Case {
    std::int32_t range, point;
    const char* text;
  };
  // The example has nine ranges, 0 to 8, so -1 and 9 miss the range list. The other cases name a
  // valid range and miss its corner list: 0 to 3 for V1, 0 to 5 for V10. The message gives just
  // the index, so it reads the same for both lists.
  const Case cases[] = {
      {-1, 0, "Index -1 liegt außerhalb der Liste"},
      {9, 0, "Index 9 liegt außerhalb der Liste"},
      {0, -1, "Index -1 liegt außerhalb der Liste"},
      {0, 4, "Index 4 liegt außerhalb der Liste"},   // V1 has four corners
      {6, 6, "Index 6 liegt außerhalb der Liste"},   // V10 has six
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.range) + ", " + std::to_string(c.point));
    double x = 8.5, y = 9.5;
    EXPECT_EQ(c.text, FailureText(server->getRangePoint_X(c.range, c.point, &x)));
    EXPECT_EQ(c.text, FailureText(server->getRangePoint_Y(c.range, c.point, &y)));
    EXPECT_EQ(8.5, x);
    EXPECT_EQ(9.5, y);
  }
  double cpe = 0.25;
  EXPECT_EQ("Index 9 liegt außerhalb der Liste", FailureText(server->getMinCpe(9, &cpe)));
  EXPECT_EQ("Index -1 liegt außerhalb der Liste", FailureText(server->getMaxCpe(-1, &cpe)));
  EXPECT_EQ(0.25, cpe);
  std::int32_t points = 3;
  EXPECT_EQ("Index 9 liegt außerhalb der Liste", FailureText(server->getRangePointCount(9, &points)));
  EXPECT_EQ(3, points);
  std::string name = "old";
  EXPECT_EQ("Index 9 liegt außerhalb der Liste", FailureText(server->getRangeName(9, &name)));
  // The old text is gone although the call failed, the same rule as before the first CalcRanges.
  EXPECT_EQ("", name);

  // Nothing changed: the ranges still answer.
  EXPECT_EQ(S_OK, server->getRangeName(6, &name));
  EXPECT_EQ("V10", name);
  std::int32_t count = 0;
  EXPECT_EQ(S_OK, server->Get_RangeCount(&count));
  EXPECT_EQ(9, count);
}

// The getter returns the stored number plus one, so a value read and written back does not stay
// the same: writing 3 reads 4, and writing that 4 would read 5.
TEST_F(SiteLoadsServerTest, WindLoadZoneReadsBackPlusOne) {
  std::int32_t wlz = 0;
  ASSERT_EQ(S_OK, server->Get_WLZ(&wlz));
  EXPECT_EQ(1, wlz);
  ASSERT_EQ(S_OK, server->Set_WLZ(3));
  ASSERT_EQ(S_OK, server->Get_WLZ(&wlz));
  EXPECT_EQ(4, wlz);
  SetProperty(*server, "WLZ", Variant(-1));
  EXPECT_EQ(0, GetProperty(*server, "WLZ").AsInteger());
  // The top of the range wraps instead of overflowing.
  ASSERT_EQ(S_OK, server->Set_WLZ(std::numeric_limits<std::int32_t>::max()));
  ASSERT_EQ(S_OK, server->Get_WLZ(&wlz));
  // 2147483647 + 1 comes back as -2147483648.
  EXPECT_EQ(std::numeric_limits<std::int32_t>::min(), wlz);

  // Each object keeps its own; the zone takes part in no computation.
  ComPtr<ICoSiteLoadsDEU> other = CoCoSiteLoadsDEU::Create();
  ASSERT_EQ(S_OK, other->Get_WLZ(&wlz));
  EXPECT_EQ(1, wlz);
  testing::WriteInputs(*other, testing::HippedExample().input);
  // Set between the inputs and CalcRanges, so a zone that took part in the calculation would show
  // up as a difference from the worked example.
  ASSERT_EQ(S_OK, other->Set_WLZ(5));
  ASSERT_EQ(S_OK, other->CalcRanges());
  ExpectExampleRanges(testing::ReadByIndex(*other), testing::HippedExample());
}

// ---- Inputs the builders do not cover ---------------------------------------------------

TEST_F(SiteLoadsServerTest, InputsOutsideTheBuildersFailWithTheirMessage) {
  struct Case {
    const char* what;
    TSiteLoadsInput input;
    std::string text;  // the message; an assertion adds its source position
    bool prefixOnly;
  };
  // Each case below starts from a working example and changes a single input, so the failure can
  // be traced to that input.
  const TSiteLoadsInput hipped = testing::HippedExample().input;
  TSiteLoadsInput hipEndFlat = hipped;
  // The plan length of the hip end divides by the tangent of this pitch (4000 tan 30 / tan 45 =
  // 2309.4 in the example), and tan 0 is 0.
  hipEndFlat.Giebelwinkel = 0;
  TSiteLoadsInput inPlanFlat = testing::HippedInPlanExample().input;
  inPlanFlat.Giebelwinkel = 0;
  TSiteLoadsInput steepMonoPitch = testing::MonoPitchExample().input;
  steepMonoPitch.Dachwinkel = 80;
  TSiteLoadsInput flatMonoPitch = testing::MonoPitchExample().input;
  flatMonoPitch.Dachwinkel = 0;
  TSiteLoadsInput steepTrough = testing::TroughExample().input;
  // One degree above the upper limit of 75 deg, while the mono-pitch case lies well beyond it.
  steepTrough.Dachwinkel = 76;
  TSiteLoadsInput noModuleWidth = testing::DuopitchExample().input;
  noModuleWidth.Modulbreite = 0;
  TSiteLoadsInput noModuleLength = testing::HippedInPlanExample().input;
  // Zero and negative sizes are refused alike. The two module cases use different roof forms, one
  // with the width and one with the length, and expect the same message.
  noModuleLength.Modullaenge = -1700;
  const Case cases[] = {
      {"hipped, hip end pitch 0", hipEndFlat, "Die Neigung der Walmfläche (Giebelwinkel) muss größer als 0° sein.",
       false},
      {"hipped in plan, hip end pitch 0", inPlanFlat,
       "Die Neigung der Walmfläche (Giebelwinkel) muss größer als 0° sein.", false},
      {"mono-pitch at 80 deg", steepMonoPitch,
       "Die Anfrage wurde abgewiesen: die Dachneigung (Traufwinkel) von 80° liegt außerhalb des zulässigen "
       "Bereichs von 0° bis 75°.",
       false},
      {"mono-pitch at 0 deg", flatMonoPitch, "Assertion fehlgeschlagen", false},
      {"trough at 76 deg", steepTrough,
       "Die Anfrage wurde abgewiesen: die Dachneigung (Traufwinkel) von 76° liegt außerhalb des zulässigen "
       "Bereichs von 0° bis 75°.",
       false},
      {"module without width", noModuleWidth, "Die Modullänge und die Modulbreite müssen größer als 0 mm sein.",
       false},
      {"module with negative length", noModuleLength,
       "Die Modullänge und die Modulbreite müssen größer als 0 mm sein.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Ranges of an earlier call do not survive a failed one.
    testing::WriteInputs(*server, hipped);
    // Nine ranges have to exist first; otherwise the count of 0 at the end of the loop would not
    // show that the failed call removed them.
    ASSERT_EQ(S_OK, server->CalcRanges());
    testing::WriteInputs(*server, c.input);
    const HRESULT hr = server->CalcRanges();
    EXPECT_EQ(E_UNEXPECTED, hr);
    // The text is fetched right after the failing call, before Get_RangeCount makes another call
    // on the same object.
    const std::string text = FailureText(hr);
    if (c.prefixOnly) {
      EXPECT_EQ(0u, text.rfind(c.text, 0)) << text;
    } else {
      EXPECT_EQ(c.text, text);
    }
    std::int32_t count = -1;
    // After a failed calculation the count can still be read and is 0; it does not go back to the
    // failure given before the first CalcRanges.
    ASSERT_EQ(S_OK, server->Get_RangeCount(&count));
    EXPECT_EQ(0, count);
  }
}

TEST_F(SiteLoadsServerTest, FailureCarriesTheClassAsSourceAndReachesLateBoundCallers) {
  TSiteLoadsInput in = testing::HippedExample().input;
  in.Giebelwinkel = 0;
  testing::WriteInputs(*server, in);
  ASSERT_EQ(E_UNEXPECTED, server->CalcRanges());
  // The typed call returns just an HRESULT; source and description are collected from the same
  // object through this second interface.
  ComPtr<IErrorInfoSource> errors = server.As<IErrorInfoSource>();
  ASSERT_TRUE(errors);
  ErrorInfo info;
  ASSERT_EQ(S_OK, errors->TakeErrorInfo(info));
  EXPECT_EQ("SiteLoadsDEU.CoSiteLoadsDEU", info.source);
  EXPECT_EQ("Die Neigung der Walmfläche (Giebelwinkel) muss größer als 0° sein.", info.description);

  try {
    // The inputs are unchanged, so the calculation fails again, and by name the code and text
    // arrive as an exception instead.
    InvokeByName(*server, "CalcRanges");
    FAIL() << "no error";
  } catch (const ComError& e) {
    EXPECT_EQ(E_UNEXPECTED, e.Code());
    EXPECT_STREQ("Die Neigung der Walmfläche (Giebelwinkel) muss größer als 0° sein.", e.what());
  }
}

// No CalcRanges has run here, so a valid slot would get the failure for missing ranges from all of
// these but Get_WLZ. E_POINTER shows that the slot is checked before the ranges.
TEST_F(SiteLoadsServerTest, MissingOutSlotsAreRefused) {
  EXPECT_EQ(E_POINTER, server->Get_RangeCount(nullptr));
  EXPECT_EQ(E_POINTER, server->Get_WLZ(nullptr));
  EXPECT_EQ(E_POINTER, server->getMinCpe(0, nullptr));
  EXPECT_EQ(E_POINTER, server->getMaxCpe(0, nullptr));
  EXPECT_EQ(E_POINTER, server->getRangeName(0, nullptr));
  EXPECT_EQ(E_POINTER, server->getRangePointCount(0, nullptr));
  EXPECT_EQ(E_POINTER, server->getRangePoint_X(0, 0, nullptr));
  EXPECT_EQ(E_POINTER, server->getRangePoint_Y(0, 0, nullptr));
}

}  // namespace
}  // namespace siteloads
