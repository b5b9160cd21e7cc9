/*
 * Gives tests a registered server object and two parallel ways to use it, the typed interface and
 * calls by name. A test derives from the fixture, writes one input record with either writer, has
 * the server calculate, and reads the ranges back into plain records with either reader. Both
 * readers fill the same record type, so their results can be compared with each other or with the
 * worked examples. The argument list for getRanges serves the other route, where one call carries
 * all the inputs.
 */
#pragma once
// The SiteLoadsDEU library the way a client uses it: registered with regsvr in
// a throwaway registry, created through the class registry, fed through its
// properties.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/com/ClassRegistry.h"
#include "platform/com/Dispatch.h"
#include "siteloads/ICoSiteLoadsDEU.h"
#include "siteloads/SiteLoadsRanges.h"
#include "testing/com/ComTestSupport.h"

namespace siteloads::testing {

// Runs the registration program on the library, with "-u" placed before the library path to
// unregister. A failure is reported here with the program's output, and the result is also
// returned so that the caller can stop.
inline bool RunRegsvr(bool unregister) {
  std::vector<std::string> argv{ROOFPLAN_REGSVR_PATH};
  if (unregister) argv.push_back("-u");
  argv.push_back(ROOFPLAN_SITELOADSDEU_PATH);
  std::string output;
  const bool ok = comtest::RunProgram(argv, &output) == 0;
  EXPECT_TRUE(ok) << output;
  return ok;
}

// A registry of its own with the library registered, and one server object.
class SiteLoadsServerTest : public ::testing::Test {
 protected:
  // Registration must come first, because Create finds the class through the registry. Both steps
  // are fatal, so no test body runs with an empty server pointer.
  void SetUp() override {
    ASSERT_TRUE(RunRegsvr(false));
    server = CoCoSiteLoadsDEU::Create();
    ASSERT_TRUE(server);
  }

  // The description of a failed call's error info, taken from the object.
  std::string FailureText(platform::com::HRESULT hr) {
    // A success code is reported as a failure; CheckResult then has nothing to throw and the text
    // comes back empty.
    EXPECT_TRUE(platform::com::Failed(hr));
    try {
      platform::com::CheckResult(hr, server.Get());
    } catch (const platform::com::ComError& e) {
      return e.what();
    }
    return {};
  }

  // Declared before the server so that it is destroyed after it: members go in reverse order, and
  // the object is released while its root still exists.
  testsupport::HermeticRoot root;
  platform::com::ComPtr<ICoSiteLoadsDEU> server;
};

// Writes every input through the typed interface.
inline void WriteInputs(ICoSiteLoadsDEU& s, const TSiteLoadsInput& in) {
  using platform::com::S_OK;
  // A fatal assertion leaves only this function, not the calling test. After a refused setter the
  // remaining inputs stay unwritten and the test goes on, unless it checks HasFatalFailure.
  ASSERT_EQ(S_OK, s.Set_DachForm(in.DachForm));
  ASSERT_EQ(S_OK, s.Set_Gebaeudelaenge(in.Gebaeudelaenge));
  ASSERT_EQ(S_OK, s.Set_Gebaeudebreite(in.Gebaeudebreite));
  ASSERT_EQ(S_OK, s.Set_Gebaeudehoehe(in.Gebaeudehoehe));
  ASSERT_EQ(S_OK, s.Set_Dachwinkel(in.Dachwinkel));
  ASSERT_EQ(S_OK, s.Set_Giebelwinkel(in.Giebelwinkel));
  ASSERT_EQ(S_OK, s.Set_TopoBeiwert(in.TopoBeiwert));
  ASSERT_EQ(S_OK, s.Set_BoeengeschwDruck(in.BoeengeschwDruck));
  ASSERT_EQ(S_OK, s.Set_Modullaenge(in.Modullaenge));
  ASSERT_EQ(S_OK, s.Set_Modulgewicht(in.Modulgewicht));
  ASSERT_EQ(S_OK, s.Set_Schneelast(in.Schneelast));
  ASSERT_EQ(S_OK, s.Set_Modulbreite(in.Modulbreite));
  ASSERT_EQ(S_OK, s.Set_UeberhangTraufe(in.UeberhangTraufe));
  ASSERT_EQ(S_OK, s.Set_UeberhangOrt(in.UeberhangOrt));
  ASSERT_EQ(S_OK, s.Set_UeberhangFirst(in.UeberhangFirst));
  ASSERT_EQ(S_OK, s.Set_Gelaendehoehe(in.Gelaendehoehe));
  ASSERT_EQ(S_OK, s.Set_aussergewoehlicheLast(in.aussergewoehlicheLast));
}

// The arguments of getRanges in their order, its answer `Value` left out.
inline std::vector<platform::Variant> GetRangesArguments(const TSiteLoadsInput& in) {
  // The values are positional, so a swapped pair of doubles would be accepted without a type
  // error. Gelaendehoehe goes as a 32-bit integer and loses any fraction, 12.7 becoming 12, while
  // both property writers pass it on uncast.
  return {platform::Variant(in.DachForm),
          platform::Variant(in.Gebaeudelaenge),
          platform::Variant(in.Gebaeudebreite),
          platform::Variant(in.Gebaeudehoehe),
          platform::Variant(in.Dachwinkel),
          platform::Variant(in.Giebelwinkel),
          platform::Variant(in.UeberhangTraufe),
          platform::Variant(in.UeberhangOrt),
          platform::Variant(in.UeberhangFirst),
          platform::Variant(in.TopoBeiwert),
          platform::Variant(in.BoeengeschwDruck),
          platform::Variant(in.Schneelast),
          platform::Variant(in.aussergewoehlicheLast),
          platform::Variant(static_cast<std::int32_t>(in.Gelaendehoehe)),
          platform::Variant(in.Modulgewicht),
          platform::Variant(in.Modulbreite),
          platform::Variant(in.Modullaenge)};
}

// Writes every input by name, as a late-binding client does.
inline void WriteInputsByName(platform::com::IDispatch& s, const TSiteLoadsInput& in) {
  using platform::Variant;
  using platform::com::SetProperty;
  // The roof form is written apart from the table below, which would turn it into a double.
  SetProperty(s, "DachForm", Variant(in.DachForm));
  const std::pair<const char*, double> doubles[] = {
      {"Gebaeudelaenge", in.Gebaeudelaenge},
      {"Gebaeudebreite", in.Gebaeudebreite},
      {"Gebaeudehoehe", in.Gebaeudehoehe},
      {"Dachwinkel", in.Dachwinkel},
      {"Giebelwinkel", in.Giebelwinkel},
      {"TopoBeiwert", in.TopoBeiwert},
      {"BoeengeschwDruck", in.BoeengeschwDruck},
      {"Modullaenge", in.Modullaenge},
      {"Modulgewicht", in.Modulgewicht},
      {"Schneelast", in.Schneelast},
      {"Modulbreite", in.Modulbreite},
      {"UeberhangTraufe", in.UeberhangTraufe},
      {"UeberhangOrt", in.UeberhangOrt},
      {"UeberhangFirst", in.UeberhangFirst},
      {"Gelaendehoehe", in.Gelaendehoehe},
      {"aussergewoehlicheLast", in.aussergewoehlicheLast},
  };
  for (const auto& [name, value] : doubles) SetProperty(s, name, Variant(value));
}

// What the getters by index answer for one range.
struct RangeRead {
  // The corners keep the order of their point index, each as an X and Y pair.
  std::string name;
  double cpeMin = 0;
  double cpeMax = 0;
  std::vector<std::pair<double, double>> corners;
};

// Reads every range of the last CalcRanges through the typed interface.
inline std::vector<RangeRead> ReadByIndex(ICoSiteLoadsDEU& s) {
  using platform::com::S_OK;
  std::vector<RangeRead> ranges;
  // Starting at -1 keeps the loop from running if the getter fails without writing a count. The
  // expectation is non-fatal, so the reader then returns an empty list.
  std::int32_t count = -1;
  EXPECT_EQ(S_OK, s.Get_RangeCount(&count));
  for (std::int32_t i = 0; i < count; ++i) {
    RangeRead r;
    EXPECT_EQ(S_OK, s.getRangeName(i, &r.name));
    EXPECT_EQ(S_OK, s.getMinCpe(i, &r.cpeMin));
    EXPECT_EQ(S_OK, s.getMaxCpe(i, &r.cpeMax));
    // Same guard as for the range count: without an answer the range keeps no corners.
    std::int32_t points = -1;
    EXPECT_EQ(S_OK, s.getRangePointCount(i, &points));
    for (std::int32_t p = 0; p < points; ++p) {
      double x = 0, y = 0;
      EXPECT_EQ(S_OK, s.getRangePoint_X(i, p, &x));
      EXPECT_EQ(S_OK, s.getRangePoint_Y(i, p, &y));
      r.corners.emplace_back(x, y);
    }
    ranges.push_back(std::move(r));
  }
  return ranges;
}

// The same by name.
inline std::vector<RangeRead> ReadByName(platform::com::IDispatch& s) {
  using platform::Variant;
  using platform::com::InvokeByName;
  std::vector<RangeRead> ranges;
  // The count is read as 64 bits, but the index stays a 32-bit integer, so the Variant passed by
  // name has the same integer type as the index of the typed getters.
  const std::int64_t count = platform::com::GetProperty(s, "RangeCount").AsInteger();
  for (std::int32_t i = 0; i < count; ++i) {
    RangeRead r;
    r.name = InvokeByName(s, "getRangeName", {Variant(i)}).result.AsString();
    r.cpeMin = InvokeByName(s, "getMinCpe", {Variant(i)}).result.AsDouble();
    r.cpeMax = InvokeByName(s, "getMaxCpe", {Variant(i)}).result.AsDouble();
    const std::int64_t points = InvokeByName(s, "getRangePointCount", {Variant(i)}).result.AsInteger();
    for (std::int32_t p = 0; p < points; ++p) {
      // Each corner takes two calls, one per coordinate, and C++ leaves open which of them runs
      // first.
      r.corners.emplace_back(InvokeByName(s, "getRangePoint_X", {Variant(i), Variant(p)}).result.AsDouble(),
                             InvokeByName(s, "getRangePoint_Y", {Variant(i), Variant(p)}).result.AsDouble());
    }
    ranges.push_back(std::move(r));
  }
  return ranges;
}

// Keeps the order of the ranges and any repeated names, so a test can compare the whole sequence
// at once.
inline std::vector<std::string> Names(const std::vector<RangeRead>& ranges) {
  std::vector<std::string> names;
  for (const RangeRead& r : ranges) names.push_back(r.name);
  return names;
}

}  // namespace siteloads::testing
