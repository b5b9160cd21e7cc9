// An XML request of the Vorn line calculated by the Vorn road on the demo
// product files: the "Ergebnisliste" carries what the calculation gave for
// its configurations, and the project answer loads as a project file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "objectstore/ProjectDataList.h"
#include "platform/tests/TestSupport.h"
#include "statics/construction/vorn/VornMaterial.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/Stueckliste.h"
#include "statics/service/ICalculation_Impl.h"
#include "statics/service/VornRoad.h"
#include "statics/service/XMLErgebnisInterface.h"
#include "statics/service/XmlRequestReader.h"
#include "statics/service/XmlRequestRoad.h"
#include "statics/service/tests/XmlRequestTestSupport.h"
#include "testing/HermeticRoot.h"

namespace statics {
namespace {

namespace fs = std::filesystem;
using platform::Variant;

class XmlVornRoad : public ::testing::Test {
 protected:
  XmlVornRoad() {
    root_.LinkDemoData();
    schritte_.Material = [](TUniversalObject* k, const TVornArtikel& a, double neigung, int32_t language,
                            int32_t land, TUniversalObject* haus) {
      BestimmeMaterialVorn(k, a.Bleche.get(), a.WoodScrews.get(), a.Rails.get(), a.Gummis.get(),
                           a.Sogsicherungen.get(), a.RailCaps.get(), neigung, static_cast<uint8_t>(language), land,
                           haus);
    };
    schritte_.Gesamtgewicht = [](TUniversalObject*) {};
  }

  CalcAllPosibilitiesFn Vorn() {
    return [this](const TUniversalList& request, int32_t language, int32_t system, int32_t land,
                  const KonfigurationFertigFn&) {
      return CalcAllSystem2(request, 1, language, system, land, 1, schritte_);
    };
  }

  std::string Request() const {
    return xmltest::RequestText().Set("System", "2").Set("Language", "1").Set("Planugsparameter/Modulhoehe", "35").Text();
  }

  testsupport::HermeticRoot root_;
  TVornSchritte schritte_;
  pugi::xml_document parameter_;
  pugi::xml_document ergebnis_;
};

TEST_F(XmlVornRoad, ResultCarriesTheCalculatedConfigurations) {
  // The same request calculated directly, for comparison.
  pugi::xml_document doc;
  const XmlRequest request = ReadXmlRequest(doc, Request());
  std::unique_ptr<TUniversalList> direkt = LoadObjectList(CalcAllSystem2(
      request.ParamList->SaveToVariant(false, "", 0), 1, request.Language, request.System, request.Land, 1, schritte_));
  ASSERT_GE(direkt->Count(), 1);

  const std::string text = CalcAllPosibilitiesByParamString(parameter_, ergebnis_, Request(), Vorn());
  pugi::xml_document back;
  xml::LoadDocument(back, text);
  const ergebnis::TXMLErgebnislisteType root = ergebnis::GetErgebnisliste(back);
  ASSERT_EQ(root.Count(), direkt->Count()) << text;
  for (int32_t i = 0; i < direkt->Count(); ++i) {
    TUniversalObject* k = direkt->At(i);
    const ergebnis::TXMLKonfigurationType x = root[i];
    EXPECT_EQ(x.Nachgewiesen(), GetNachgewiesen(k));
    EXPECT_EQ(x.Haken().Auslastung(), std::stod(xml::FormatNumber(GetAuslastungBefestiger(k))));
    // The parts list line by line.
    const TUniversalObject* stueckliste = GetStueckliste(k);
    const int32_t zeilen = stueckliste && stueckliste->Children() ? stueckliste->Children()->Count() : 0;
    ASSERT_EQ(x.Stueckliste().Count(), zeilen) << text;
    for (int32_t z = 0; z < zeilen; ++z) {
      const TUniversalObject* zeile = GetStuecklistenItem(stueckliste, z);
      EXPECT_EQ(x.Stueckliste()[z].ArtikelNr(), GetStuecklistenArtikelNr(zeile));
      EXPECT_EQ(x.Stueckliste()[z].Anzahl(), GetStuecklistenAnzahl(zeile));
    }
  }
  // The Vorn line writes no rail pieces.
  EXPECT_EQ(text.find("SchienenObenKoords"), std::string::npos);
  EXPECT_EQ(text.find("TeleskopObenKoords"), std::string::npos);
}

TEST_F(XmlVornRoad, ProjectLoadsAsAProjectFile) {
  const Variant answer = CalcAllPosibilitiesByParamstringAsProjectfile(parameter_, Request(), Vorn());
  ASSERT_TRUE(answer.IsBytes());
  const fs::path file = root_.Root() / "vorn.kpr";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(answer.Bytes().data()), static_cast<std::streamsize>(answer.Bytes().size()));
  }
  TProjectData project;
  ASSERT_TRUE(project.LoadFromFile(file.string(), "", false));
  ASSERT_NE(project.GetKonfigurationen(), nullptr);
  EXPECT_GE(project.GetKonfigurationen()->Count(), 1);
  EXPECT_EQ(project.GetKonfigurationen()->At(0)->Name, "Konfiguration");
  EXPECT_DOUBLE_EQ(LastParameterList::GetSchneelast(project.GetLastparameter()), 1.25);
  EXPECT_EQ(project.GetPlanungsparameter()->Name, "Planung");
}

}  // namespace
}  // namespace statics
