/*
 * Builds a ready-planned demo project in memory for one of three product lines, taking the steps a
 * user would take by hand: project data, house, site loads, module, line parameters, one module
 * field and the planning run. Later steps read what earlier ones stored, so their order in
 * BuildDemoProject matters: the loads need the roof, and the parameter form needs the substructure
 * and the module orientation. The product line number selects the entry of kLines. Failed checks,
 * and any message the planning wants to show, end in an EDemoProject.
 */
#include "data/projects/DemoProjects.h"

#include <cmath>
#include <numbers>

#include "languages/LangList.h"
#include "languages/ResLang.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/MessageSink.h"
#include "planner/core/planning/KonstruktionsSchritte.h"
#include "planner/core/planning/PlanungsKette.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/planning/QuarnParameter.h"
#include "planner/core/planning/VornParameter.h"
#include "planner/core/project/ProjektInfoList.h"
#include "productstore/DBLumoraHook_.h"
#include "productstore/DBModulList.h"
#include "productstore/DBQuarnBlech_.h"
#include "productstore/DBWlzSlz_.h"
#include "statics/model/CalcDEU_LastParameter.h"
#include "statics/model/Exponiert.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/HausParameterList_const.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace demoprojects {

namespace {

namespace fs = std::filesystem;
namespace lp = statics::LastParameterList;
namespace calc = statics::CalcDEU_LastParameter;

// What a project of one line looks like.
struct Line {
  // Serves as the project's title and also names the project in the error when no module could be
  // laid.
  const char* name;
  const char* module;  // model of the demo module catalogue
  int orientation;     // 0 portrait, 1 landscape
  double fieldLeft;    // upper left corner of the field along the eave, mm
  double fieldLength;  // along the eave, mm
  double fieldSlope;   // along the slope, mm
};

// The index is the product line number, so the order must match the numbers in DemoProjectFiles.
// Each field is centred on x = 0: the first runs from -5500 to -5500 + 11000 = 5500.
constexpr Line kLines[] = {
    {"Demo Pendix", "SW-60P 260", 0, -5500, 11000, 4000},
    {"Demo Quarn", "SW-60P 260", 0, -5000, 10000, 4000},
    {"Demo Vorn", "GG-60 300 Glas-Glas", 0, -4000, 8000, 4000},
};

// The site: a postcode of the demo list in snow zone 2 and wind zone 2.
constexpr const char* kPostcode = "01704";
constexpr double kAltitude = 300;  // m

// A planning step that wants the user's attention stops the build.
class FailingSink final : public planner::MessageSink {
 public:
  // Nobody is there to answer, so the function throws instead of returning a choice that the
  // planning would act on.
  int ShowMessage(const planner::Message& message) override {
    throw EDemoProject("planning the demo project showed \"" + message.Instruction + " " + message.Text + "\"");
  }
};

// TList must provide DataFileName and LoadFromFile. The caller owns the list, and pointers to its
// entries are good only as long as it lives.
template <class TList>
std::unique_ptr<TList> LoadList(const fs::path& dataFolder) {
  auto list = std::make_unique<TList>();
  const fs::path file = dataFolder / TList::DataFileName;
  if (!list->LoadFromFile(file.string(), "", false)) throw EDemoProject("cannot read " + file.string());
  return list;
}

// A duopitch house 12 m x 10 m, 6 m to the ridge, 30 degrees, pantiles on
// rafters 800 mm apart, battens 350 mm apart, timber substructure.
void FillHouse(TUniversalObject* haus) {
  statics::SetDachform(haus, statics::kDachformSatteldach);
  statics::SetGebaeudelaenge(haus, 12000);
  statics::SetGebaeudebreite(haus, 10000);
  // This height is used again later: in metres for the wind pressure and as the z of the field's
  // upper corner.
  statics::SetGebaeudehoehe(haus, 6000);
  statics::SetTraufwinkel(haus, 30);
  statics::SetGiebelwinkel(haus, 30);
  statics::SetTraufueberhang(haus, 300);
  statics::SetFirstueberhang(haus, 0);
  statics::SetOrtsueberhang(haus, 300);
  statics::SetDacheindeckungsart(haus, 1);
  statics::SetBefestigungsart(haus, 0);
  statics::SetUnterkonstruktion(haus, statics::kUnterkonstruktionHolz);
  statics::SetSparrenabstand(haus, 800);
  statics::SetSparrenbreite(haus, 80);
  statics::SetPfettenabstand(haus, 1500);
  statics::SetLattenabstand(haus, 350);
  statics::SetLattenbreite(haus, 50);
}

// The German loads as the site-load page works them out from the postcode.
void FillLoads(TUniversalObject* lasten, const TUniversalObject* haus, const fs::path& dataFolder) {
  const std::unique_ptr<TPLZList> postcodes = LoadList<TPLZList>(dataFolder);
  bool lowland = false;
  // The call also fills in lowland, which the exceptional snow load below depends on.
  const uint8_t snowZone = calc::FindSchneelastzone(kPostcode, *postcodes, lowland);
  const uint8_t windZone = calc::FindWindlastzone(kPostcode, *postcodes);
  // Zone 0 is treated as "postcode not found"; going on would work out loads for a zone that does
  // not exist.
  if (snowZone == 0 || windZone == 0) throw EDemoProject(std::string("the postcode list has no ") + kPostcode);
  lp::SetPLZ(lasten, kPostcode);
  lp::SetSchneelastzone(lasten, snowZone);
  lp::SetWindlastzone(lasten, windZone);
  lp::SetNorddeutschesTiefland(lasten, lowland);
  lp::SetGelaendehoehe(lasten, kAltitude);
  const uint8_t form = statics::GetDachform(haus);
  const double eave = statics::GetTraufwinkel(haus), gable = statics::GetGiebelwinkel(haus);
  // The altitude is passed as whole metres. The ground load, shape factor and slope factor are
  // worked out first because both snow loads below are made from them.
  const double sk = calc::GetSchneelastBoden(snowZone, static_cast<int32_t>(kAltitude));
  const double mu = calc::GetSchneeformbeiwert(form, eave, gable);
  const double cosine = calc::GetNeigungsfaktor(form, eave, gable);
  lp::SetSchneelastBoden(lasten, sk);
  lp::SetSchneeformbeiwert(lasten, mu);
  lp::SetNeigungsfaktor(lasten, cosine);
  lp::SetSchneelastAussergewoehnlich(lasten, calc::GetSchneelastAussergewoehnlich(sk, mu, cosine, lowland));
  lp::SetSchneelast(lasten, calc::GetSchneelast(sk, mu, cosine));
  // The house stores millimetres and the pressure is asked for in metres: 6000 / 1000.0 = 6.0.
  lp::SetGeschwindigkeitsdruck(lasten, calc::GetGeschwindigkeitsdruck(windZone, statics::GetGebaeudehoehe(haus) / 1000.0));
  // Has to come after the last load value is stored, because the two flags checked next are to
  // reflect the finished set.
  lp::UpdateGueltigkeit(lasten);
  if (!lp::GetSchneelastGueltig(lasten) || !lp::GetWindlastGueltig(lasten))
    throw EDemoProject("the demo site gives no snow or wind load");
}

const TUniversalObject* CatalogueModule(const TUniversalList& catalogue, const std::string& model) {
  // The first entry with an equal model wins. The returned pointer belongs to the catalogue, which
  // must outlive its use.
  for (int32_t i = 0; i < catalogue.Count(); ++i)
    if (TModulListe::GetModell(catalogue.At(i)) == model) return catalogue.At(i);
  throw EDemoProject("the module catalogue has no " + model);
}

// The line's parameter form, confirmed as it opens.
void ChooseLineParameters(uint8_t productLine, TUniversalObject* plan, const TUniversalObject* haus,
                          const fs::path& dataFolder, const planner::TextSource& texts) {
  if (productLine == 1) {
    planner::planning::QuarnParameterEingabe input;
    input.unterkonstruktion = statics::GetUnterkonstruktion(haus);
    // Read back from the plan, so the orientation must have been set before this function is
    // called.
    input.modulausrichtung = statics::GetModulausrichtung(plan);
    planner::planning::QuarnParameterPresenter form(input, LoadList<TLumoraHooks>(dataFolder),
                                                    LoadList<TQuarnBleche>(dataFolder), texts);
    planner::planning::QuarnParameterVorbelegen(plan, form);
    planner::planning::QuarnParameterSpeichern(plan, form, planner::planning::QuarnAnlass::FeldPlatzieren);
  } else if (productLine == 2) {
    planner::planning::VornParameterPresenter form(0, LoadList<TQuarnBleche>(dataFolder), texts);
    planner::planning::VornParameterVorbelegen(plan, form, 0);
    planner::planning::VornParameterSpeichern(plan, form, 0);
  }
}

}  // namespace

const std::vector<DemoProjectFile>& DemoProjectFiles() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<DemoProjectFile> files = {
      {0, "Demo Pendix.vxp"}, {1, "Demo Quarn.vxq"}, {2, "Demo Vorn.vxv"}};
  return files;
}

std::unique_ptr<TProjectData> BuildDemoProject(uint8_t productLine, const fs::path& dataFolder) {
  // The check comes before the array access: with three entries, 3 is the first number refused.
  if (productLine >= std::size(kLines)) throw EDemoProject("no demo project for product line " + std::to_string(productLine));
  const Line& line = kLines[productLine];
  // The objects fetched from the project below are plain pointers into it and are not freed here.
  auto project = std::make_unique<TProjectData>();
  TUniversalObject* info = project->GetProjectInfos();
  planner::SetProjektBezeichnung(info, line.name);
  planner::SetProjektnummer(info, "DEMO-" + std::to_string(productLine + 1));
  planner::SetProjektAdresse(info, std::string(kPostcode) + " Alttannenheim (Demodaten)");
  planner::SetProduktlinie(info, productLine);
  planner::SetLand(info, 0);

  TUniversalObject* haus = project->GetHausparameter();
  FillHouse(haus);
  FillLoads(project->GetLastparameter(), haus, dataFolder);
  statics::SetTopographieBeiwert(project->GetExponierteLage(), 1.0);

  languages::TLangList texte;
  languages::FillLangList_DEU(texte);
  // The lambda refers to texte and does not copy it, so texte must stay alive as long as the
  // lambda is in use.
  const planner::TextSource texts = [&texte](int32_t id) { return texte.GetText(id); };

  TUniversalObject* plan = project->GetPlanungsparameter();
  statics::InitPlanungsListen(plan);
  // Held in a variable because CatalogueModule returns a pointer into this list.
  const std::unique_ptr<TModulListe> catalogue = LoadList<TModulListe>(dataFolder);
  planner::planning::SetModultyp(plan, CatalogueModule(*catalogue, line.module));
  statics::SetModulausrichtung(plan, line.orientation);
  ChooseLineParameters(productLine, plan, haus, dataFolder, texts);

  // One field from 300 mm below the ridge down the slope.
  const double pitch = statics::GetTraufwinkel(haus) * std::numbers::pi / 180.0;
  TUniversalObject* field = planner::planning::AddModulfeld(plan);
  TUniversalObject* corners = planner::planning::GetModulfeldEcken(field);
  const double z = statics::GetGebaeudehoehe(haus);
  statics::SetProperty5002(corners, {line.fieldLeft, -300, z});
  // fieldSlope is measured on the roof surface, so it is split into a ground part (cosine) and a
  // height part (sine). For the first line at 30 degrees: x = 5500, y = -300 - 4000 * 0.866 =
  // about -3764, z = 6000 - 4000 * 0.5 = 4000.
  statics::SetProperty5005(corners, {line.fieldLeft + line.fieldLength, -300 - line.fieldSlope * std::cos(pitch),
                                     z - line.fieldSlope * std::sin(pitch)});

  FailingSink sink;
  planner::planning::TEngineKonstruktionsSchritte steps;
  planner::planning::TPlanungsKette(steps, {sink, texte}).PlaneModulfelder(plan, haus, productLine);
  // The planning can finish without a message and still place nothing, for instance if the field
  // is too small for a module, so the result is counted before the project is marked as finished.
  if (planner::planning::ZaehleAktiveModule(plan) == 0) throw EDemoProject(std::string(line.name) + ": no module laid");
  // The planning is finished: the project can be calculated.
  statics::SetNachgewiesen(plan, 1);
  return project;
}

}  // namespace demoprojects
