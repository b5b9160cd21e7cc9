#include "statics/service/XmlRequestRoad.h"

#include <exception>
#include <memory>
#include <optional>

#include "objectstore/ProjectDataList.h"
#include "objectstore/StoreBase.h"
#include "statics/model/PlanungsInit.h"
#include "statics/service/ICalculation_Impl.h"
#include "statics/service/RequestChecks.h"
#include "statics/service/RequestSections.h"
#include "statics/service/XmlErgebnisWriter.h"
#include "statics/service/XmlRequestReader.h"

namespace statics {

namespace {

constexpr int32_t kProjectInfoSystem = 60014;
constexpr int32_t kProjectInfoLand = 60016;

// The request, or the message of the reading failure.
struct ReadOutcome {
  std::optional<XmlRequest> request;
  std::string failure;
};

ReadOutcome ReadAndCheck(pugi::xml_document& document, const std::string& text) {
  ReadOutcome g;
  try {
    g.request = ReadXmlRequest(document, text);
    CheckRequest(*g.request->ParamList, g.request->Land, g.request->System & 0xFF);
  } catch (const std::exception& e) {
    g.request.reset();  // a refused request is not calculated
    g.failure = e.what();
  }
  return g;
}

// A Pendix answer takes about 80 bytes per byte of its request's module
// coordinates; room the text does not fill is never touched and costs no
// memory: a large reservation takes address space, not resident pages.
constexpr size_t kAnswerBytesPerRequestByte = 128;

// `paramList` is the request's list; with `fertig` the calculation may use it up.
std::unique_ptr<TUniversalList> Calculate(const XmlRequest& request, TUniversalList& paramList,
                                          const CalcAllPosibilitiesFn& calc,
                                          const KonfigurationFertigFn& fertig = nullptr) {
  std::unique_ptr<TUniversalList> konfigurationen =
      calc(paramList, request.Language, request.System, request.Land, fertig);
  // No configuration list (a product line without a road) is no answer.
  if (!konfigurationen) throw EKellsetReadError(storemsg::DataLoadFailed);
  return konfigurationen;
}

// Replaces the section by a full copy of the request object under the section's key.
void CopySection(TUniversalObject* section, TUniversalObject* source, int32_t key) {
  source->SetKey(key);
  section->Assign(source, true, true, 0);
}

}  // namespace

std::string CalcAllPosibilitiesByParamString(pugi::xml_document& request, pugi::xml_document& result,
                                             const std::string& ParamString, const CalcAllPosibilitiesFn& calc) {
  ReadOutcome g = ReadAndCheck(request, ParamString);
  if (!g.request) return g.failure;
  // Configurations are written as the calculation completes them.
  ErgebnisWriter writer(result, g.request->Language, g.request->System);
  writer.ReserveText(ParamString.size() * kAnswerBytesPerRequestByte);
  // Nothing reads the request after the calculation: it works on it in place.
  std::unique_ptr<TUniversalList> konfigurationen = Calculate(
      *g.request, *g.request->ParamList, calc, [&writer](TUniversalObject* konfiguration) { writer.Add(konfiguration); });
  for (int32_t i = writer.Count(); i < konfigurationen->Count(); ++i) writer.Add(konfigurationen->At(i));
  return writer.Finish();
}

platform::Variant CalcAllPosibilitiesByParamstringAsProjectfile(pugi::xml_document& request,
                                                                const std::string& ParamString,
                                                                const CalcAllPosibilitiesFn& calc) {
  ReadOutcome g = ReadAndCheck(request, ParamString);
  if (!g.request) return platform::Variant(g.failure);
  const XmlRequest& r = *g.request;
  // Without `fertig` the request is left as it was sent, for the project.
  std::unique_ptr<TUniversalList> konfigurationen = Calculate(r, *r.ParamList, calc);

  TProjectData project;
  project.GetProjectInfos()->SetShortLongInt(r.Land, kProjectInfoLand);
  project.GetProjectInfos()->SetShortLongInt(r.System, kProjectInfoSystem);
  const RequestSections sections = SectionsOf(*r.ParamList);
  CopySection(project.GetHausparameter(), sections.Haus, kSectionHausparameter);
  CopySection(project.GetExponierteLage(), sections.Exponiert, kSectionExponierteLage);
  // Every country a request can carry (0 to 3) keeps the loads it was calculated with.
  CopySection(project.GetLastparameter(), sections.Lasten, kSectionLastparameter);
  TUniversalObject* planung = sections.Planung;
  planung->SetKey(kSectionPlanungsparameter);
  BerechneNachgewiesen(planung);
  project.GetPlanungsparameter()->Assign(planung, true, true, 0);
  project.GetKonfigurationen()->Assign(konfigurationen.get(), false, true, 0, false);

  return SaveObjectList(project);
}

}  // namespace statics
