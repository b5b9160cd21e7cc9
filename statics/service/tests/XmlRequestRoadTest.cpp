// The XML calculation methods: reading failures answered as text, the
// request handed to the calculation, its configurations answered as
// "Ergebnisliste" or as a project that loads as a project file.

#include "statics/service/XmlRequestRoad.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "objectstore/ProjectDataList.h"
#include "platform/com/Dispatch.h"
#include "platform/com/ErrorInfo.h"
#include "platform/tests/TestSupport.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/Konfigurationen.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/Stueckliste.h"
#include "statics/service/ICalculation_Impl.h"
#include "statics/service/tests/XmlRequestTestSupport.h"
#include "testing/com/ComTestSupport.h"

namespace statics {
namespace {

using platform::Variant;
using xmltest::RequestText;

// A calculation that records what it was given and answers prepared configurations.
class FakeCalculation {
 public:
  // Prepares one filled configuration and one left as created. The second shows what is answered
  // when nothing was set: zeros, and no parts list.
  FakeCalculation() {
    TUniversalObject* k = konfigurationen.AddKonfiguration();
    SetNachgewiesen(k, 2);
    SetAuslastungBefestiger(k, 0.5);
    InitPlanungsListen(k);
    AddStuecklistenItem(GetStueckliste(k), "633-2000", "Haken", 6, 4.5, 980, "", "", "");
    konfigurationen.AddKonfiguration();
  }

  // The returned function keeps a pointer to this object, so the fake has to outlive each call
  // made through it.
  CalcAllPosibilitiesFn Fn() {
    return [this](const TUniversalList& paramList, int32_t language, int32_t system, int32_t land,
                  const KonfigurationFertigFn&) {
      ++calls;
      // The list is only lent for the duration of the call, so a copy is kept for the checks that
      // follow it.
      request = CopyRequestList(paramList);
      this->language = language;
      this->system = system;
      this->land = land;
      // The caller takes ownership of the answer, so each call builds a new list and
      // konfigurationen stays with the fake.
      auto answer = std::make_unique<TUniversalList>();
      answer->Assign(&konfigurationen, false, true, 0, false);
      return answer;
    };
  }

  TKonfigurationen konfigurationen;
  std::unique_ptr<TUniversalList> request;
  int calls = 0;
  // Starts at -1, which no request in these tests sends, so a value that was never handed over
  // cannot pass for a real 0.
  int32_t language = -1, system = -1, land = -1;
};

class XmlRoad : public ::testing::Test {
 protected:
  pugi::xml_document parameter_;
  pugi::xml_document ergebnis_;
  FakeCalculation calc_;
};

TEST_F(XmlRoad, ReadingFailuresAreTheAnswerAndNothingIsCalculated) {
  // The cases fail at different stages: XML that is not closed, a wrong root, a value out of
  // range, a decimal comma, and a missing element deep in the tree. The reason is a fragment that
  // must occur in the answer.
  const struct {
    std::string text;
    const char* reason;
  } cases[] = {
      {"<ParameterListe><Language>0</Language>", "fehlerhaft"},
      {"<Ergebnisliste/>", "Wurzelelement"},
      {RequestText().Set("Land", "5").Text(), "Landes 5"},
      {RequestText().Set("HausParameter/Traufwinkel", "30,5").Text(), "Traufwinkel"},
      {RequestText().Remove("Planugsparameter/ModulKoordinaten/ModulStrang/Koord/z").Text(), ">z<"},
  };
  for (const auto& c : cases) {
    const std::string text = CalcAllPosibilitiesByParamString(parameter_, ergebnis_, c.text, calc_.Fn());
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    // Both methods have to refuse a request with the same words, so the text of the first is the
    // expected value for the second.
    const Variant project = CalcAllPosibilitiesByParamstringAsProjectfile(parameter_, c.text, calc_.Fn());
    // The type tells the two outcomes of this method apart: a string is a refusal, bytes are a
    // project.
    ASSERT_TRUE((project.Type() == platform::VariantType::String));
    EXPECT_EQ(project.AsString(), text);
  }
  // Checked once after the loop, so it covers both methods in all the cases.
  EXPECT_EQ(calc_.calls, 0);
}

TEST_F(XmlRoad, RequestGoesToTheCalculationAndItsConfigurationsComeBackAsText) {
  // Language, system and country get three different numbers, so swapping any two on the way to
  // the calculation would show.
  const std::string text = CalcAllPosibilitiesByParamString(
      parameter_, ergebnis_, RequestText().Set("Language", "1").Set("System", "2").Set("Land", "3").Text(), calc_.Fn());
  EXPECT_EQ(calc_.language, 1);
  EXPECT_EQ(calc_.system, 2);
  EXPECT_EQ(calc_.land, 3);
  // Stops the test here if the count is wrong, because the next lines reach into the list by
  // index.
  ASSERT_EQ(calc_.request->Count(), 4);
  EXPECT_EQ(calc_.request->At(2)->Name, "Planung");
  EXPECT_DOUBLE_EQ(GetTraufwinkel(calc_.request->At(0)), 30);
  EXPECT_EQ(text,
            "<Ergebnisliste><Konfiguration><Nachgewiesen>2</Nachgewiesen><Haken><Auslastung>0.5</Auslastung></Haken>"
            "<Auslastung>0.5</Auslastung><Stueckliste><Artikel><ArtikelNr>633-2000</ArtikelNr>"
            "<Beschreibung>Haken</Beschreibung><Gewicht>980</Gewicht><Anzahl>6</Anzahl></Artikel></Stueckliste>"
            "</Konfiguration><Konfiguration><Nachgewiesen>0</Nachgewiesen><Haken><Auslastung>0</Auslastung></Haken>"
            "<Auslastung>0</Auslastung></Konfiguration></Ergebnisliste>");
  // Without configurations: an empty list.
  calc_.konfigurationen.Clear();
  // ergebnis_ still holds the two configurations of the first call, so the empty root also shows
  // that the document is started afresh.
  EXPECT_EQ(CalcAllPosibilitiesByParamString(parameter_, ergebnis_, xmltest::kPendixRequest, calc_.Fn()),
            "<Ergebnisliste/>");
}

TEST_F(XmlRoad, FailuresOfTheCalculationRaise) {
  // Only reading failures are turned into text. An exception from the calculation passes through
  // unchanged, so a caller cannot mistake it for a refused request.
  const CalcAllPosibilitiesFn failing = [](const TUniversalList&, int32_t, int32_t, int32_t,
                                           const KonfigurationFertigFn&) -> std::unique_ptr<TUniversalList> {
    throw std::runtime_error("Berechnung fehlgeschlagen");
  };
  EXPECT_THROW(CalcAllPosibilitiesByParamString(parameter_, ergebnis_, xmltest::kPendixRequest, failing),
               std::runtime_error);
  // No configuration list (a product line without a road).
  const CalcAllPosibilitiesFn empty = [](const TUniversalList&, int32_t, int32_t, int32_t,
                                         const KonfigurationFertigFn&) {
    return std::unique_ptr<TUniversalList>();
  };
  EXPECT_ANY_THROW(CalcAllPosibilitiesByParamstringAsProjectfile(parameter_, xmltest::kPendixRequest, empty));
  EXPECT_ANY_THROW(CalcAllPosibilitiesByParamString(parameter_, ergebnis_, xmltest::kPendixRequest, empty));
}

TEST_F(XmlRoad, ProjectLoadsAsAProjectFileWithEverySection) {
  // Spain: its loads are calculated, so the project keeps them.
  const Variant answer = CalcAllPosibilitiesByParamstringAsProjectfile(
      parameter_, RequestText().Set("Land", "2").Set("System", "0").Text(), calc_.Fn());
  ASSERT_TRUE(answer.IsBytes());
  platform::test::TempFolder temp;
  const std::filesystem::path file = temp.Path() / "anfrage.kpr";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(answer.Bytes().data()), static_cast<std::streamsize>(answer.Bytes().size()));
  }
  TProjectData project;
  ASSERT_TRUE(project.LoadFromFile(file.string(), "", false));
  // The seven entries are the sections checked below: project data, house, exposed position,
  // loads, planning, configurations and parts-list parameters.
  ASSERT_EQ(project.Count(), 7);

  const TUniversalObject* infos = project.GetProjectInfos();
  ASSERT_NE(infos, nullptr);
  int32_t land = -1, system = -1;
  // Country and system are read back from the project data under the keys 60016 and 60014. They
  // start at -1 so that a system of 0 counts only if it was really stored.
  ASSERT_TRUE(infos->GetShortLongInt(60016, land));
  ASSERT_TRUE(infos->GetShortLongInt(60014, system));
  EXPECT_EQ(land, 2);
  EXPECT_EQ(system, 0);

  TUniversalObject* haus = project.GetHausparameter();
  ASSERT_NE(haus, nullptr);
  EXPECT_EQ(haus->Name, "Haus");
  EXPECT_EQ(GetDachform(haus), 3);
  EXPECT_DOUBLE_EQ(GetGebaeudelaenge(haus), 12000);
  const TUniversalObject* exponiert = project.GetExponierteLage();
  ASSERT_NE(exponiert, nullptr);
  EXPECT_EQ(exponiert->Name, "Exponiert");
  const TUniversalObject* lasten = project.GetLastparameter();
  ASSERT_NE(lasten, nullptr);
  EXPECT_EQ(lasten->Name, "Lasten");
  EXPECT_DOUBLE_EQ(LastParameterList::GetSchneelast(lasten), 1.25);
  EXPECT_DOUBLE_EQ(LastParameterList::GetGeschwindigkeitsdruck(lasten), 0.65);

  const TUniversalObject* planung = project.GetPlanungsparameter();
  ASSERT_NE(planung, nullptr);
  EXPECT_EQ(planung->Name, "Planung");
  EXPECT_NE(planung->FindShortProperty(5021), nullptr);  // its proof state
  ASSERT_NE(GetModultyp(planung), nullptr);
  // The getter wants a non-const object, hence the cast; the strands are only counted.
  EXPECT_EQ(CountChildItems(GetModulStraenge(const_cast<TUniversalObject*>(planung))), 3);

  const TUniversalList* konfigurationen = project.GetKonfigurationen();
  ASSERT_NE(konfigurationen, nullptr);
  ASSERT_EQ(konfigurationen->Count(), 2);
  EXPECT_EQ(GetNachgewiesen(konfigurationen->At(0)), 2);
  // The parts list must travel with its configuration into the project, not just the proof state.
  EXPECT_EQ(GetStuecklistenArtikelNr(GetStuecklistenItem(GetStueckliste(konfigurationen->At(0)), 0)), "633-2000");
  const TUniversalObject* stueckliste = project.GetStuecklistenparameter();
  ASSERT_NE(stueckliste, nullptr);
  // A missing child list and an empty one both count as no entries.
  EXPECT_TRUE(!stueckliste->Children() || stueckliste->Children()->Count() == 0);
}

// ---- On the server object ------------------------------------------------------------------

class XmlRoadServer : public ::testing::Test {
 protected:
  testsupport::HermeticRoot root;
};

TEST_F(XmlRoadServer, ReadingFailureIsASuccessfulCallWithItsReason) {
  platform::com::ComPtr<TCalculation> server = TCalculation::Create();
  // A value left over from before, so the check below fails if the method does not write its
  // output.
  std::string text = "stale";
  // The root is right but empty, so reading stops at Language. The call itself still succeeds, and
  // the reason is found only in the text.
  EXPECT_EQ(platform::com::S_OK, server->calcAllPosibilitiesByParamString("<ParameterListe/>", &text));
  EXPECT_NE(text.find("Language"), std::string::npos) << text;
  Variant project;
  EXPECT_EQ(platform::com::S_OK,
            server->calcAllPosibilitiesByParamstringAsProjectfile(RequestText().Set("Land", "7").Text(), &project));
  ASSERT_TRUE((project.Type() == platform::VariantType::String));
  EXPECT_NE(project.AsString().find("Landes 7"), std::string::npos);
  // Through the dispatch table as well.
  const platform::com::CallResult byName =
      platform::com::InvokeByName(*server, "calcAllPosibilitiesByParamString", {std::string("no xml")});
  EXPECT_NE(byName.args[1].AsString().find("fehlerhaft"), std::string::npos);
}

TEST_F(XmlRoadServer, ARequestForNoProductLineIsRefusedAsSent) {
  // Product line 3 has no road, and 256 is not Pendix by its low byte: both are refused before anything runs.
  platform::com::ComPtr<TCalculation> server = TCalculation::Create();
  for (const char* system : {"3", "256"}) {
    std::string text = "stale";
    EXPECT_EQ(platform::com::S_OK,
              server->calcAllPosibilitiesByParamString(RequestText().Set("System", system).Text(), &text));
    // The message repeats the number as it was sent. Had 256 been cut to its low byte, it would
    // have become 0, a permitted value, and the request would have been calculated.
    EXPECT_EQ(text, std::string("Die Anfrage wurde abgewiesen: >System< ") + system +
                        " ist nicht zulässig; zulässig sind 0 bis 2.");
  }
}

}  // namespace
}  // namespace statics
