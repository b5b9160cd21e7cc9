// One XML request per product line through the calculation server on the
// demo product files: the "Ergebnisliste" answers exactly the configurations
// that calcAllPosibilities gives for the same request (the same text, byte for
// byte), and the project answer loads as a project file holding them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "objectstore/ProjectDataList.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/Stueckliste.h"
#include "statics/service/ICalculation_Impl.h"
#include "statics/service/XMLErgebnisInterface.h"
#include "statics/service/XmlErgebnisWriter.h"
#include "statics/service/XmlRequestReader.h"
#include "statics/service/tests/XmlRequestTestSupport.h"
#include "testing/com/ComTestSupport.h"

namespace statics {
namespace {

namespace fs = std::filesystem;
using platform::Variant;
using platform::com::S_OK;

struct Line {
  const char* name;
  std::string request;
};

std::vector<Line> Requests() {
  return {{"Pendix", xmltest::kPendixRequest},
          {"Quarn", xmltest::QuarnRequest().Text()},
          {"Vorn", xmltest::RequestText().Set("System", "2").Set("Planugsparameter/Modulhoehe", "35").Text()}};
}

class XmlServerRoad : public ::testing::TestWithParam<size_t> {
 protected:
  XmlServerRoad() {
    root_.LinkDemoData();
  }

  testsupport::HermeticRoot root_;
  platform::com::ComPtr<TCalculation> server_ = TCalculation::Create();
};

TEST_P(XmlServerRoad, AnswersTheConfigurationsOfTheCalculation) {
  const Line line = Requests()[GetParam()];
  SCOPED_TRACE(line.name);

  // The same request through the object-store road.
  pugi::xml_document doc;
  const XmlRequest request = ReadXmlRequest(doc, line.request);
  Variant direct;
  ASSERT_EQ(S_OK, server_->calcAllPosibilities(request.ParamList->SaveToVariant(false, "", 0), 1, request.Language,
                                                request.System, request.Land, 1, &direct));
  const std::unique_ptr<TUniversalList> konfigurationen = LoadObjectList(direct);
  ASSERT_GE(konfigurationen->Count(), 1);

  std::string text;
  ASSERT_EQ(S_OK, server_->calcAllPosibilitiesByParamString(line.request, &text)) << text;
  // Handed over inside the process, the request gives the very answer its
  // stored form gives.
  // (Writing empties the list it writes: a copy goes.)
  pugi::xml_document written;
  TUniversalList kopie;
  kopie.Assign(konfigurationen.get(), false, true, 0, false);
  EXPECT_EQ(text, WriteErgebnisliste(written, kopie, request.Language, request.System));
  pugi::xml_document answer;
  xml::LoadDocument(answer, text);
  const ergebnis::TXMLErgebnislisteType root = ergebnis::GetErgebnisliste(answer);
  ASSERT_EQ(root.Count(), konfigurationen->Count()) << text.substr(0, 400);
  for (int32_t i = 0; i < konfigurationen->Count(); ++i) {
    TUniversalObject* k = konfigurationen->At(i);
    const ergebnis::TXMLKonfigurationType x = root[i];
    EXPECT_EQ(x.Nachgewiesen(), GetNachgewiesen(k)) << i;
    EXPECT_EQ(xml::FormatNumber(x.Haken().Auslastung()), xml::FormatNumber(GetAuslastungBefestiger(k))) << i;
    const TUniversalObject* stueckliste = GetStueckliste(k);
    const int32_t zeilen = stueckliste && stueckliste->Children() ? stueckliste->Children()->Count() : 0;
    ASSERT_EQ(x.Stueckliste().Count(), zeilen) << i;
    for (int32_t z = 0; z < zeilen; ++z) {
      const TUniversalObject* zeile = GetStuecklistenItem(stueckliste, z);
      EXPECT_EQ(x.Stueckliste()[z].ArtikelNr(), GetStuecklistenArtikelNr(zeile));
      EXPECT_EQ(x.Stueckliste()[z].Anzahl(), GetStuecklistenAnzahl(zeile));
    }
  }

  // The project holds the same configurations and loads as a project file.
  Variant project;
  ASSERT_EQ(S_OK, server_->calcAllPosibilitiesByParamstringAsProjectfile(line.request, &project));
  ASSERT_TRUE(project.IsBytes());
  const fs::path file = root_.Root() / "projekt.kpr";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(project.Bytes().data()),
              static_cast<std::streamsize>(project.Bytes().size()));
  }
  TProjectData loaded;
  ASSERT_TRUE(loaded.LoadFromFile(file.string(), "", false));
  ASSERT_NE(loaded.GetKonfigurationen(), nullptr);
  EXPECT_EQ(loaded.GetKonfigurationen()->Count(), konfigurationen->Count());
  EXPECT_DOUBLE_EQ(LastParameterList::GetSchneelast(loaded.GetLastparameter()), 1.25);
}

INSTANTIATE_TEST_SUITE_P(ProductLines, XmlServerRoad, ::testing::Values(0u, 1u, 2u));

}  // namespace
}  // namespace statics
