// The StaticsEngine library the way a host uses it: registered with regsvr,
// created through the class registry, called through its interface and by
// name; and the German single loads of the server object.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <thread>

#include "platform/com/ClassRegistry.h"
#include "platform/com/ComRegistration.h"
#include "productstore/DBLumoraHook_.h"
#include "productstore/DBQuarnBlech_.h"
#include "statics/service/ICalculation.h"
#include "statics/service/ICalculation_Impl.h"
#include "statics/service/tests/CalculationTestSupport.h"
#include "statics/service/tests/XmlRequestTestSupport.h"
#include "testing/statics/PendixRequestSupport.h"

namespace statics {
namespace {

using platform::RegistryHive;
using platform::Variant;
using namespace platform::com;

// Registers the library before each test, so that CoCalculation::Create can find the class. The
// fatal assertion keeps the test body from running when registration failed; otherwise each test
// would fail later with a less clear error.
class CalculationServer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(calctest::RunRegsvr(false)); }

  // Built before SetUp runs, so the registration goes to this root's registry, and the tests read
  // it back from there.
  testsupport::HermeticRoot root;
  const std::string classKey = "CLSID\\{14363B08-0B60-404C-A2F1-974F7DFCC37E}";
};

TEST_F(CalculationServer, RegistrationWritesTheTransportsAndUnregistrationRemovesThem) {
  platform::Registry reg = root.Registry();
  // The expected path is resolved first, since the registry holds the canonical path and a build
  // folder reached through a link would compare unequal. The empty value name reads the key's
  // default value.
  EXPECT_EQ(std::filesystem::canonical(ROOFPLAN_STATICSENGINE_PATH).string(),
            reg.ReadString(RegistryHive::ClassesRoot, classKey + "\\InprocServer32", ""));
  EXPECT_EQ("Apartment", reg.ReadString(RegistryHive::ClassesRoot, classKey + "\\InprocServer32", "ThreadingModel"));
  EXPECT_EQ("1", reg.ReadString(RegistryHive::ClassesRoot, classKey, "Sockets"));
  EXPECT_EQ("1", reg.ReadString(RegistryHive::ClassesRoot, classKey, "Web"));
  EXPECT_EQ(CLASS_Calculation, ClassOfProgId(reg, "StaticsEngine.Calculation"));

  // The argument true unregisters, false registers.
  ASSERT_TRUE(calctest::RunRegsvr(true));
  EXPECT_FALSE(reg.ReadString(RegistryHive::ClassesRoot, classKey, "Sockets").has_value());
  EXPECT_FALSE(reg.ReadString(RegistryHive::ClassesRoot, classKey, "Web").has_value());
  // The key itself must be gone, not just its values.
  EXPECT_FALSE(reg.KeyExists(RegistryHive::ClassesRoot, classKey));
}

// Callers by name depend on this table, so a changed number, name or parameter order breaks them.
// Spellings count too, such as "Costumer" in 301 and "Customer" in 313.
TEST_F(CalculationServer, FourteenMembersWithTheirDispidsAndParameterNames) {
  ComPtr<ICalculation> server = CoCalculation::Create();
  ASSERT_TRUE(server);
  struct Member {
    const char* name;
    DispId id;
    std::vector<std::string> params;
  };
  const Member members[] = {
      {"calcAllPosibilities", 301, {"ParamList", "IsLocal", "Language", "BefSystem", "Land", "Costumer", "Value"}},
      {"calcAllPosibilitiesByParamString", 302, {"ParamString", "Value"}},
      {"calcSlDEU", 303, {"Zone", "Dachtyp", "Gelaendehoehe", "Dachneigung", "Value"}},
      {"calcWlDEU", 304, {"Zone", "Gebaeudehoehe", "Value"}},
      {"calcAlDEU", 305, {"Zone", "Dachtyp", "Gelaendehoehe", "Dachneigung", "Value"}},
      {"calcSlDEUbyZIP", 306, {"ZIP", "Dachtyp", "Gelaendehoehe", "Dachneigung", "Value"}},
      {"calcWlDEUbyZIP", 307, {"ZIP", "Gebaeudehoehe", "Value"}},
      {"calcAlDEUbyZIP", 308, {"ZIP", "Dachtyp", "Gelaendehoehe", "Dachneigung", "Value"}},
      {"getAllItems", 309, {"Value"}},
      {"getQAdapter", 310, {"Modulausrichtung", "Value"}},
      {"getQBleche", 311, {"Position", "Value"}},
      {"CalcSingleConfiguration", 312,
       {"ParamList", "Konfigurationen", "BefestigungsSystem", "Language", "IsLocal", "Artikelzugehoerigkeit", "Value"}},
      {"createAllPendixPosibilities", 313,
       {"ParamList", "IsLocal", "Language", "BefSystem", "Land", "Customer", "Value"}},
      {"calcAllPosibilitiesByParamstringAsProjectfile", 314, {"ParamString", "Value"}},
  };
  // Follows the way of a late-bound caller: the name gives the dispid, and the dispid gives the
  // description of the parameters.
  for (const Member& m : members) {
    DispId id = 0;
    ASSERT_EQ(S_OK, server->GetIDOfName(m.name, id)) << m.name;
    EXPECT_EQ(m.id, id) << m.name;
    MemberInfo info;
    ASSERT_EQ(S_OK, server->GetMemberInfo(id, InvokeKind::Method, info));
    std::vector<std::string> names;
    for (const ParamInfo& p : info.params) names.push_back(p.name);
    EXPECT_EQ(m.params, names) << m.name;
    // The answer is the last parameter of each method; calls by name rely on this when they leave
    // the slot out and read it from the end of the arguments.
    EXPECT_EQ(ParamDirection::Out, info.params.back().direction) << m.name;
    EXPECT_FALSE(info.changesData) << m.name;
  }
  DispId none = 0;
  // The usual spelling with a double s is unknown: the lookup does not fall back to a similar
  // name.
  EXPECT_EQ(DISP_E_UNKNOWNNAME, server->GetIDOfName("calcAllPossibilities", none));
}

// An enumeration outside its choices is refused in the request's language
// where the server's language tables hold the words, in German otherwise.
TEST_F(CalculationServer, EnumerationRefusalsSpeakTheRequestsLanguage) {
  ComPtr<ICalculation> server = CoCalculation::Create();
  // Languages 1, 2 and 4 have words for the refusal and get the short form with the range in
  // brackets. Language 7 gets the same German sentence as language 0, the fallback.
  const struct {
    const char* language;
    const char* answer;
  } faelle[] = {
      {"0", "Die Anfrage wurde abgewiesen: >Dachform< 2147483647 ist nicht zulässig; zulässig sind 1 bis 5."},
      {"1", "Invalid value: >Dachform< 2147483647 (1 - 5)"},
      {"2", "Valeur non valide: >Dachform< 2147483647 (1 - 5)"},
      {"4", "Valore non valido: >Dachform< 2147483647 (1 - 5)"},
      {"7", "Die Anfrage wurde abgewiesen: >Dachform< 2147483647 ist nicht zulässig; zulässig sind 1 bis 5."},
  };
  for (const auto& f : faelle) {
    const std::string request =
        xmltest::RequestText().Set("Language", f.language).Set("HausParameter/Dachform", "2147483647").Text();
    std::string answer;
    // The refusal comes as the answer text of a successful call, so S_OK alone does not mean that
    // something was calculated.
    ASSERT_EQ(S_OK, server->calcAllPosibilitiesByParamString(request, &answer));
    EXPECT_EQ(f.answer, answer) << f.language;
  }
}

TEST_F(CalculationServer, ProductLineWithoutRoadSucceedsEmpty) {
  ComPtr<ICalculation> server = CoCalculation::Create();
  // The line is chosen by its low byte: -1 ends in 0xFF like 255, and 0x103 ends in 3 like 3, so
  // these four values stand for two lines without a road.
  for (int32_t line : {3, 255, -1, 0x103}) {
    Variant value(1.0);  // cleared by the call
    EXPECT_EQ(S_OK, server->calcAllPosibilities(calctest::RequestVariant(), 1, 0, line, 0, 0, &value)) << line;
    EXPECT_TRUE(value.IsEmpty()) << line;
  }
  // By name as well: the answer slot stays empty.
  const CallResult byName = InvokeByName(*server, "calcallposibilities",
                                         {calctest::RequestVariant(), 1, 0, 3, 0, 0});
  // Six arguments were passed and seven come back: the call by name adds the slot for Value, at
  // index 6. The lower-case name shows that case does not matter in the lookup.
  ASSERT_EQ(7u, byName.args.size());
  EXPECT_TRUE(byName.args[6].IsEmpty());
}

TEST_F(CalculationServer, QuarnAndVornWithoutProductFilesFailNamingTheFile) {
  ComPtr<ICalculation> server = CoCalculation::Create();
  const struct {
    int32_t line;
    const char* file;  // the first list the road reads
  } lines[] = {{1, TLumoraHooks::DataFileName}, {0x102, TQuarnBleche::DataFileName}};
  for (const auto& l : lines) {
    Variant value(1.0);
    // A request that passes the checks: the road itself meets the missing file.
    const HRESULT hr = server->calcAllPosibilities(testing::TestAnfrage().AlsVariant(), 1, 0, l.line, 0, 0, &value);
    EXPECT_TRUE(Failed(hr));
    // A missing product file must not look like a method that is not there: the road exists and
    // fails while reading.
    EXPECT_NE(E_NOTIMPL, hr);
    EXPECT_TRUE(value.IsEmpty());
    try {
      // Raises the failure as a ComError, which the handler below searches for the file name; FAIL
      // is reached if nothing is raised.
      CheckResult(hr, server.Get());
      FAIL();
    } catch (const ComError& e) {
      EXPECT_NE(std::string(e.what()).find(l.file), std::string::npos) << e.what();
    }
  }
}

// Both ways of calling must report a bad request list: the direct call by its result, the call by
// name by raising the error itself.
TEST_F(CalculationServer, MalformedRequestFailsWithTheObjectStoresText) {
  ComPtr<ICalculation> server = CoCalculation::Create();
  Variant value(1.0);
  const HRESULT hr = server->createAllPendixPosibilities(calctest::MalformedVariant(), 1, 0, 0, 0, 0, &value);
  EXPECT_TRUE(Failed(hr));
  EXPECT_TRUE(value.IsEmpty());
  try {
    InvokeByName(*server, "calcAllPosibilities", {calctest::MalformedVariant(), 1, 0, 0, 0, 0});
    FAIL() << "no error";
  } catch (const ComError& e) {
    EXPECT_NE(std::string(e.what()).find("UniversalListe"), std::string::npos) << e.what();
  }
  // A request without its four sections is refused with a clear text.
  TUniversalList two;
  two.Add(nullptr, 90000, "Haus");
  two.Add(nullptr, 80000, "Lasten");
  try {
    InvokeByName(*server, "createAllPendixPosibilities", {two.SaveToVariant(true, "", 0), 1, 0, 0, 0, 0});
    FAIL() << "no error";
  } catch (const ComError& e) {
    EXPECT_NE(std::string(e.what()).find("vier Abschnitte"), std::string::npos) << e.what();
  }
}

TEST_F(CalculationServer, SingleConfigurationOfAnotherLineComesBackUnchanged) {
  ComPtr<ICalculation> server = CoCalculation::Create();
  Variant value;
  ASSERT_EQ(S_OK, server->CalcSingleConfiguration(calctest::RequestVariant(), calctest::ConfigurationsVariant(2), 1,
                                                  0, 1, 0, &value));
  std::unique_ptr<TUniversalList> back = LoadObjectList(value);
  ASSERT_EQ(2, back->Count());
  EXPECT_EQ("K1", back->At(0)->Name);
  EXPECT_EQ("K2", back->At(1)->Name);
  // Starts at 0, so the 0.5 below must come from the returned list: the values of a configuration
  // survive, not just its name.
  double u = 0.0;
  back->At(1)->GetShortDouble(10058, u);
  EXPECT_EQ(0.5, u);
  // An empty list is returned unchanged whatever the line.
  for (int32_t line : {0, 2}) {
    ASSERT_EQ(S_OK, server->CalcSingleConfiguration(calctest::RequestVariant(), calctest::ConfigurationsVariant(0),
                                                    line, 0, 1, 0, &value));
    EXPECT_EQ(0, LoadObjectList(value)->Count());
  }
  // Line 0x200 is the Pendix line: its completion needs the product files,
  // which this root lacks, so the call fails and answers nothing.
  EXPECT_TRUE(Failed(server->CalcSingleConfiguration(calctest::RequestVariant(), calctest::ConfigurationsVariant(1),
                                                     0x200, 0, 1, 0, &value)));
  EXPECT_TRUE(value.IsEmpty());
  EXPECT_TRUE(Failed(server->CalcSingleConfiguration(calctest::RequestVariant(), calctest::MalformedVariant(), 1, 0,
                                                     1, 0, &value)));
}

// Both threads run the same calls with different inputs and expect different answers, so a result
// or an error message shared between the objects shows up as a mismatch.
TEST_F(CalculationServer, TwoObjectsOnTwoThreadsKeepTheirOwnResultsAndErrors) {
  // A copy of the library in a folder of its own, with the postcode file beside it.
  const std::filesystem::path folder = root.Root() / "server";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(ROOFPLAN_STATICSENGINE_PATH, folder / "libStaticsEngine.so");
  // Replaces the registration made in SetUp. The postcode file is looked up beside the registered
  // library, so the copy gives the test a folder where it can put one.
  ASSERT_TRUE(calctest::RunRegsvr(false, (folder / "libStaticsEngine.so").string()));
  calctest::WritePostcodeFile(folder / "cplz.cdb");
  // The threads count their mismatches here and the test asserts once after the joins, so no
  // assertion has to leave a worker halfway.
  std::atomic<int> wrong{0};
  auto worker = [&](bool lowlands) {
    // Each thread creates an object of its own and uses it on that thread alone.
    ComPtr<ICalculation> server = CoCalculation::Create();
    for (int i = 0; i < 40; ++i) {
      double value = 0.0;
      const std::string zip = lowlands ? "26123" : "80331";
      if (server->calcAlDEUbyZIP(zip, 3, 500, 45, &value) != S_OK) ++wrong;
      // For 26123 the value is 2.3 x 0.45380977 = 1.04376247; the literal is rounded to ten
      // decimals, hence the tolerance. 80331 lies outside the lowlands and gives exactly -1.
      if (lowlands ? std::fabs(value - 1.0437624743) > 1e-9 : value != -1.0) ++wrong;
      Variant configs;
      // One configuration on one thread and three on the other: a swapped answer has the wrong
      // count.
      if (server->CalcSingleConfiguration(calctest::RequestVariant(), calctest::ConfigurationsVariant(lowlands ? 1 : 3),
                                          1, 0, 1, 0, &configs) != S_OK ||
          LoadObjectList(configs)->Count() != (lowlands ? 1 : 3)) {
        ++wrong;
      }
      // Each thread reads the message of its own failure.
      TUniversalList two;
      two.Add(nullptr, 90000, "Haus");
      two.Add(nullptr, 80000, "Lasten");
      // The two threads provoke different failures on purpose, a malformed list and a list with
      // two sections, so that each message can be told from the other.
      const HRESULT hr = server->createAllPendixPosibilities(
          lowlands ? calctest::MalformedVariant() : two.SaveToVariant(true, "", 0), 1, 0, 0, 0, 0, &configs);
      try {
        CheckResult(hr, server.Get());
        // Reached just when no error was raised, which is a mismatch too.
        ++wrong;
      } catch (const ComError& e) {
        if (std::string(e.what()).find(lowlands ? "UniversalListe" : "vier Abschnitte") == std::string::npos) ++wrong;
      }
    }
  };
  std::thread a(worker, true);
  std::thread b(worker, false);
  // Both threads hold references to locals of this test, so they must end before it does, and
  // before the count is read.
  a.join();
  b.join();
  EXPECT_EQ(0, wrong.load());
}

// ---- German single loads, on the server object itself ----

class GermanLoads : public ::testing::Test {
 protected:
  testsupport::HermeticRoot root;
  // Created directly and without registration, so these tests need no regsvr run, and the postcode
  // file is looked for in the current folder unless a test writes the registry entry.
  ComPtr<TCalculation> server = TCalculation::Create();

  // Serves calcSlDEU and calcAlDEU, which share one signature. The start value 99 is none of the
  // expected results, so a call that returns S_OK without writing its answer is noticed.
  double Call(HRESULT (TCalculation::*method)(int32_t, int32_t, int32_t, double, double*), int32_t zone,
              int32_t dachtyp, int32_t hoehe, double neigung) {
    double value = 99.0;
    EXPECT_EQ(S_OK, ((*server).*method)(zone, dachtyp, hoehe, neigung, &value));
    return value;
  }
  double Wind(int32_t zone, int32_t hoehe) {
    double value = 99.0;
    EXPECT_EQ(S_OK, server->calcWlDEU(zone, hoehe, &value));
    return value;
  }
};

TEST_F(GermanLoads, SnowByZoneRoofAndPitch) {
  // An answer of -1 means that no load can be determined, while 0 is a real result. Zones and roof
  // types run from 1 to 5, and 257 and 259 must not pass as 1 and 3 by their low byte.
  const struct {
    int32_t zone, dachtyp, hoehe;
    double neigung, erwartet;
  } faelle[] = {
      {3, 3, 500, 45, 0.45380977144715806},  // 0.4 x 1.604460 x cos 45
      {1, 2, 0, 30, 0.9006664199358163},     // trough: 1.6 x 0.65 x cos 30
      {1, 1, 300, 65, 0.0},                  // too steep for snow: 0, not -1
      {3, 0, 500, 30, -1.0},  {3, 6, 500, 30, -1.0}, {0, 3, 500, 30, -1.0}, {6, 3, 500, 30, -1.0},
      {257, 3, 500, 30, -1.0},  // not zone 1 by its low byte
      {3, 259, 500, 30, -1.0},
  };
  for (const auto& f : faelle) {
    EXPECT_NEAR(Call(&TCalculation::calcSlDEU, f.zone, f.dachtyp, f.hoehe, f.neigung), f.erwartet, 1e-12)
        << f.zone << "/" << f.dachtyp;
    // The accidental load is 2.3 times the snow load, for example 2.3 x 0.4538 = 1.0438. The
    // marker -1 is not scaled, or it would come out as -2.3 and no longer be recognised.
    const double al = Call(&TCalculation::calcAlDEU, f.zone, f.dachtyp, f.hoehe, f.neigung);
    EXPECT_NEAR(al, f.erwartet == -1.0 ? -1.0 : 2.3 * f.erwartet, 1e-12) << f.zone << "/" << f.dachtyp;
  }
}

TEST_F(GermanLoads, AltitudesAndPitchesOutsideTheRequestRangesAreRefusedByName) {
  const double nan = std::nan("");
  // Unlike an unknown zone, which succeeds with -1, these values fail the call. The first row pins
  // the whole sentence, the others the part that names the value.
  const struct {
    const char* method;
    int32_t hoehe;
    double neigung;
    const char* text;
  } faelle[] = {
      {"calcSlDEU", 2147483647, 45,
       "Die Anfrage wurde abgewiesen: die Geländehöhe von 2147483647 m liegt außerhalb des zulässigen Bereichs von "
       "-500 m bis 5000 m."},
      {"calcAlDEU", -501, 45, "die Geländehöhe von -501 m liegt außerhalb"},
      {"calcSlDEU", 500, nan, "die Dachneigung von NaN° liegt außerhalb"},
      {"calcAlDEU", 500, 75.5, "die Dachneigung von 75,5° liegt außerhalb"},
      {"calcSlDEU", 500, -1, "die Dachneigung von -1° liegt außerhalb"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.method + std::string(" ") + f.text);
    double value = 42.0;
    EXPECT_TRUE(Failed(f.method == std::string("calcSlDEU") ? server->calcSlDEU(3, 3, f.hoehe, f.neigung, &value)
                                                             : server->calcAlDEU(3, 3, f.hoehe, f.neigung, &value)));
    // The caller's variable keeps its old content on a refusal, so the result code has to be
    // checked before the value is used.
    EXPECT_EQ(42.0, value) << "nothing answered";
    try {
      // The fifth argument fills the answer slot; the refusal must be raised all the same, with
      // its text.
      InvokeByName(*server, f.method, {3, 3, f.hoehe, f.neigung, 42.0});
      ADD_FAILURE() << "answered";
    } catch (const ComError& e) {
      EXPECT_NE(std::string(e.what()).find(f.text), std::string::npos) << e.what();
    }
  }
}

// The upper limits belong to their class: 10000 mm still gives 0.50, and one millimetre more gives
// 0.65. Above 25000 mm there is no value, and zone 8 has none at 11000 mm already. Zone 9 does not
// exist and gives -1 as well.
TEST_F(GermanLoads, WindByBuildingHeightInMillimetres) {
  EXPECT_EQ(0.50, Wind(1, 10000));
  EXPECT_EQ(0.65, Wind(1, 10001));
  EXPECT_EQ(0.75, Wind(1, 25000));
  EXPECT_EQ(-1.0, Wind(1, 25001));
  EXPECT_EQ(1.40, Wind(8, 10000));
  EXPECT_EQ(-1.0, Wind(8, 11000));
  EXPECT_EQ(-1.0, Wind(9, 5000));
}

TEST_F(GermanLoads, PostcodeFileBesideTheRegisteredLibrary) {
  const std::filesystem::path folder = root.Root() / "server";
  // Writes just the registry entry: the library need not be there, since only the folder of its
  // path is used to find the postcode file.
  root.Registry().WriteString(RegistryHive::ClassesRoot,
                              "CLSID\\{14363B08-0B60-404C-A2F1-974F7DFCC37E}\\InprocServer32", "",
                              (folder / "libStaticsEngine.so").string());
  // No file yet: the call succeeds, and the load cannot be determined.
  double value = 42.0;
  // A missing file is no error: the call succeeds with -1. The 42 set before each call shows that
  // the answer was written.
  EXPECT_EQ(S_OK, server->calcSlDEUbyZIP("26123", 3, 500, 45, &value));
  EXPECT_EQ(-1.0, value);
  value = 42.0;
  EXPECT_EQ(S_OK, server->calcWlDEUbyZIP("26123", 9000, &value));
  EXPECT_EQ(-1.0, value);
  value = 42.0;
  EXPECT_EQ(S_OK, server->calcAlDEUbyZIP("26123", 3, 500, 45, &value));
  EXPECT_EQ(-1.0, value);
  // Likewise through the dispatch table, whatever the caller put in the slot.
  const CallResult byName = InvokeByName(*server, "calcWlDEUbyZIP", {std::string("26123"), 9000, 42.0});
  EXPECT_EQ(-1.0, byName.args[2].AsDouble());

  // The same server object finds the file now, so the earlier miss was not remembered.
  calctest::WritePostcodeFile(folder / "cplz.cdb");
  EXPECT_EQ(S_OK, server->calcSlDEUbyZIP("26123", 3, 500, 45, &value));
  EXPECT_NEAR(0.45380977144715806, value, 1e-12);
  EXPECT_EQ(S_OK, server->calcAlDEUbyZIP("26123", 3, 500, 45, &value));
  EXPECT_NEAR(2.3 * 0.45380977144715806, value, 1e-12);
  EXPECT_EQ(S_OK, server->calcWlDEUbyZIP("26123", 9000, &value));
  EXPECT_EQ(1.25, value);  // zone 4a

  // Outside the lowlands the accidental case does not apply; the snow load does.
  EXPECT_EQ(S_OK, server->calcAlDEUbyZIP("80331", 3, 500, 45, &value));
  // The same postcode has a snow load below, so -1 here means that the accidental case does not
  // apply, not that the postcode is unknown.
  EXPECT_EQ(-1.0, value);
  EXPECT_EQ(S_OK, server->calcSlDEUbyZIP("80331", 3, 500, 45, &value));
  EXPECT_NEAR(0.671355775728883, value, 1e-12);
  // An unknown postcode has no zones.
  EXPECT_EQ(S_OK, server->calcSlDEUbyZIP("99999", 3, 500, 45, &value));
  EXPECT_EQ(-1.0, value);
  // The first four digits of a known postcode do not match it.
  EXPECT_EQ(S_OK, server->calcWlDEUbyZIP("2612", 9000, &value));
  EXPECT_EQ(-1.0, value);

  // A file the object store cannot read fails the call, naming it.
  std::filesystem::resize_file(folder / "cplz.cdb", 12);
  value = 42.0;
  EXPECT_TRUE(Failed(server->calcSlDEUbyZIP("26123", 3, 500, 45, &value)));
  EXPECT_EQ(42.0, value);
}

TEST_F(GermanLoads, PostcodesMatchExactlyAndTheFirstEntryCounts) {
  TPLZList list;
  // Adds one entry; `tief` marks a postcode in the lowlands, where the accidental snow load
  // applies.
  auto add = [&](const char* plz, const char* slz, const char* wlz, bool tief) {
    TUniversalObject* item = TPLZList::NewItem(list);
    TPLZList::SetPLZ(item, plz);
    TPLZList::SetSLZ(item, slz);
    TPLZList::SetWLZ(item, wlz);
    TPLZList::SetFussnote3(item, tief);
  };
  add("01067", "2", "2", false);
  add("26123", "1", "1", false);
  add("26123", "3", "4b", true);  // a later entry of the same postcode is not read
  std::filesystem::create_directories(root.Root() / "cwd");
  // Saved before the folder is changed, so a failed assertion cannot leave the process in the
  // wrong folder.
  ASSERT_TRUE(list.SaveToFile((root.Root() / "cwd" / "cplz.cdb").string(), true, "", false, 0));
  const std::filesystem::path before = std::filesystem::current_path();
  // The object is not registered in this test, so it reads cplz.cdb from the current folder. That
  // folder belongs to the whole process and is restored before the results are checked.
  std::filesystem::current_path(root.Root() / "cwd");
  // They start at 0, so an expected -1 can come only from the call.
  double wind = 0, aussergewoehnlich = 0, ohneNull = 0, mitLeerzeichen = 0;
  server->calcWlDEUbyZIP("26123", 9000, &wind);
  server->calcAlDEUbyZIP("26123", 3, 500, 45, &aussergewoehnlich);
  server->calcWlDEUbyZIP("1067", 9000, &ohneNull);
  server->calcWlDEUbyZIP("01067 ", 9000, &mitLeerzeichen);
  std::filesystem::current_path(before);
  // Had the second entry been read, its zone 4b would decide the wind load and its lowlands mark
  // would give an accidental load instead of -1.
  EXPECT_EQ(0.50, wind);                 // zone 1 of the first entry
  EXPECT_EQ(-1.0, aussergewoehnlich);    // the first entry lies outside the lowlands
  EXPECT_EQ(-1.0, ohneNull);             // leading zeros count
  EXPECT_EQ(-1.0, mitLeerzeichen);       // no trimming
}

TEST_F(GermanLoads, UnregisteredServerLooksInTheCurrentFolder) {
  const std::filesystem::path before = std::filesystem::current_path();
  calctest::WritePostcodeFile(root.Root() / "cwd" / "cplz.cdb");
  // Nothing is registered in this root, so there is no library folder to search. The result is
  // kept in `hr` and checked after the old folder is back.
  std::filesystem::current_path(root.Root() / "cwd");
  double value = 42.0;
  const HRESULT hr = server->calcWlDEUbyZIP("80331", 9000, &value);
  std::filesystem::current_path(before);
  EXPECT_EQ(S_OK, hr);
  // Zone 1 at 9000 mm, as in the wind table above: a value other than -1 proves that the file was
  // found.
  EXPECT_EQ(0.50, value);
}

}  // namespace
}  // namespace statics
