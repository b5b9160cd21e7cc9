/*
 * Looks up the planned module in a freshly loaded catalogue and, if the planner agrees, appends a
 * copy and has the catalogue saved. Each early return names the stage at which it stopped, and
 * nothing is written before the Yes.
 */
#include "planner/core/planning/ModulKatalogPruefung.h"

#include "languages/LangList.h"
#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"
#include "planner/core/common/MessageSink.h"
#include "productstore/DBModulList.h"
#include "statics/model/PlanungsParameter.h"

namespace planner::planning {

KatalogPruefung CheckModulInKatalog(const TUniversalObject* plan, const KatalogZugriff& zugriff, MessageSink& sink,
                                    const languages::TLangList& texte) {
  // The child list is tested first, so a missing or still empty plan ends as OhneModul.
  const TUniversalObject* modul = plan && plan->Children() && plan->Children()->Count() > 0
                                      ? statics::GetModultyp(plan)
                                      : nullptr;
  if (!modul) return KatalogPruefung::OhneModul;
  TModulListe katalog;
  // An unassigned loader counts as a failed load, which also keeps the question from being asked.
  if (!zugriff.laden || !zugriff.laden(katalog)) return KatalogPruefung::NichtGeladen;
  if (TModulListe::FindByHerstellerModell(&katalog, TModulListe::GetHersteller(modul),
                                          TModulListe::GetModell(modul))) {
    return KatalogPruefung::Vorhanden;
  }
  const int antwort = sink.ShowMessage(
      {platform::DialogType::Confirmation, kButtonsYesNoCancel, "", texte.GetText(kTextModulNichtImKatalog)});
  if (antwort != kResultYes) return KatalogPruefung::Abgelehnt;
  TUniversalObject* neu = TModulListe::NewItem(katalog);
  neu->Assign(modul, true, true, 0);
  // The new entry exists only in the local catalogue until this call succeeds; on failure it is
  // lost with it.
  if (!zugriff.speichern || !zugriff.speichern(katalog)) return KatalogPruefung::NichtGespeichert;
  return KatalogPruefung::Aufgenommen;
}

}  // namespace planner::planning
