/*
 * Checks whether a project has what a calculation needs, packs its sections into a request list
 * and checks the list that comes back. The request holds full copies, so removing modules and rows
 * from its planning section leaves the project itself unchanged. The two Remove functions take out
 * one item per call and are repeated until they return -1. Modules have to go before rows, because
 * a row may become empty only when its last flagged module is gone.
 */
#include "planner/core/shell/CalcRequest.h"

#include <stdexcept>

#include "objectstore/ProjectDataList.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/shell/InfoLine.h"
#include "planner/core/shell/ShellTables.h"
#include "statics/model/Exponiert.h"
#include "statics/model/Konfigurationen.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/ObjectListVariant.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace planner {

namespace {

constexpr const char* kKeineKonfigurationen =
    "Die Antwort des Berechnungsdienstes enthält etwas anderes als Konfigurationen.";

bool PlanungFertig(const TProjectData& project) {
  const uint8_t state = statics::GetNachgewiesen(project.GetPlanungsparameter());
  return state == 1 || state == 2;
}

// A full copy of `section` under the request's key and name; the item keeps
// the object id the list gave it.
void AddSection(TUniversalList& request, int32_t key, const char* name, const TUniversalObject* section) {
  TUniversalObject* item = request.Add(nullptr, key, name);
  if (!item) throw std::runtime_error(std::string("Der Abschnitt ") + name + " konnte nicht angelegt werden.");
  // Both halves of the id are kept aside before the copy, because the section may bring its own id
  // along.
  const int32_t id = item->Id;
  const uint8_t idHigh = item->IdHigh;
  // A null section still leaves an item in the list, so the items after it keep their positions.
  if (section) item->Assign(section, /*withProperties=*/true, /*withChildren=*/true, 0);
  item->Id = id;
  item->IdHigh = idHigh;
  // The id was written straight into the item's fields, so the list has to drop what it remembers
  // about ids.
  request.InvalidateIdCache();
  item->SetKey(key);
  item->SetName(name);
}

}  // namespace

Vollstaendigkeit PruefeEingaben(const TProjectData& project) {
  Vollstaendigkeit result;
  const bool lasten = LastenGueltig(project);
  const bool planung = PlanungFertig(project);
  // Starts as true so that the exposed site never holds back a project in the USA.
  bool exponiert = true;
  if (!IsUSA(GetLand(project.GetProjectInfos()))) {
    exponiert = !statics::LastParameterList::GetExponierteLage(project.GetLastparameter()) ||
                statics::GetExponiert(project.GetExponierteLage());
  }
  result.complete = lasten && planung && exponiert;
  // Loads are asked before planning: when both are missing, the wind and snow page wins.
  if (!lasten) {
    result.page = kPageWindSchnee;
  } else if (!planung) {
    result.page = kPagePlanung;
  }
  return result;
}

int32_t RemoveDeletedModule(TUniversalObject* planning) {
  const TUniversalList* rows = planning ? statics::GetModulStraenge(planning) : nullptr;
  if (!rows) return -1;
  for (int32_t r = 0; r < rows->Count(); ++r) {
    TUniversalList* modules = statics::GetItemChildList(rows, r);
    if (!modules) continue;
    for (int32_t m = 0; m < modules->Count(); ++m) {
      if (statics::GetProperty5066(modules->At(m))) {
        modules->Delete(m, true);
        // Returns at once, since the indexes behind the deleted module have shifted. With rows
        // [kept, flagged] and [flagged], three calls give 1, 0 and -1.
        return m;
      }
    }
  }
  return -1;
}

int32_t RemoveEmptyModulListe(TUniversalObject* planning) {
  TUniversalList* rows = planning ? statics::GetModulStraenge(planning) : nullptr;
  if (!rows) return -1;
  for (int32_t r = 0; r < rows->Count(); ++r) {
    const TUniversalList* modules = statics::GetItemChildList(rows, r);
    // A row without a child list counts as empty here, while RemoveDeletedModule just skips it.
    if (!modules || modules->Count() == 0) {
      rows->Delete(r, true);
      return r;
    }
  }
  return -1;
}

std::unique_ptr<TUniversalList> BuildCalcRequest(const TProjectData& project, bool cleanPlanning) {
  auto request = std::make_unique<TUniversalList>();
  AddSection(*request, kRequestHaus, "Haus", project.GetHausparameter());
  AddSection(*request, kRequestLasten, "Lasten", project.GetLastparameter());
  AddSection(*request, kRequestPlanung, "Planung", project.GetPlanungsparameter());
  AddSection(*request, kRequestExponiert, "Exponiert", project.GetExponierteLage());
  if (cleanPlanning) {
    // Index 2 is the planning section, the third one added above; changing the order of the
    // AddSection calls breaks this.
    TUniversalObject* planung = request->At(2);
    while (RemoveDeletedModule(planung) >= 0) {
    }
    while (RemoveEmptyModulListe(planung) >= 0) {
    }
  }
  return request;
}

std::unique_ptr<TUniversalList> LeseKonfigurationen(const platform::Variant& answer) {
  if (answer.IsEmpty()) return std::make_unique<TUniversalList>();
  std::unique_ptr<TUniversalList> list = statics::LoadObjectList(answer);
  for (int32_t i = 0; i < list->Count(); ++i) {
    // A single foreign item rejects the whole list.
    if (list->At(i)->Key != statics::TKonfigurationen::ItemKey) throw std::runtime_error(kKeineKonfigurationen);
  }
  return list;
}

}  // namespace planner
