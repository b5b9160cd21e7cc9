/*
 * Rebuilds the mounting construction inside the plan tree for one product line. The entry point
 * fixes the rail orientation, empties the cross rails and the shared lists, hands over to the
 * planner of the line and finally computes the proof state. The planners return nothing: each step
 * reads what earlier ones left in the plan, so strands must exist before clamps and fasteners are
 * placed on them. Moving a step changes the input of those behind it.
 */
#include "statics/construction/Dachkonstruktion.h"

#include <string>

#include "objectstore/UniList.h"
#include "platform/UiHook.h"
#include "productstore/DBModulList.h"
#include "statics/construction/Klemmen.h"
#include "statics/construction/MeldungsTexte.h"
#include "statics/construction/Schienenstraenge.h"
#include "statics/construction/pendix/PendixBefestiger.h"
#include "statics/construction/pendix/PendixKreuzschienen.h"
#include "statics/construction/pendix/PendixPavrocks.h"
#include "statics/construction/pendix/PendixStrangKorrektur.h"
#include "statics/construction/pendix/Rutschsicherungen.h"
#include "statics/construction/quarn/QuarnKonstruktion.h"
#include "statics/construction/vorn/VornKonstruktion.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/StrangAuflager.h"

namespace statics {

namespace {

bool HatKreuzschienen(TUniversalObject* plan) { return GetAnzahlStraenge(GetKreuzschienen(plan)) > 0; }

void LegeKreuzschienen(TUniversalObject* plan, TUniversalObject* haus) {
  // Without a cross rail type -1 is passed instead of the planned spacing; as no real spacing is
  // negative, the callee can tell the two cases apart.
  const double abstand = GetKreuzschienenTyp(plan) ? static_cast<double>(GetSchienenabstand(plan)) : -1.0;
  ErstelleKreuzschienen(plan, haus, abstand);
}

// Fewer than two members under the strand; a fastening base without members
// counts none and reports nothing.
bool ZuWenigTraeger(TUniversalObject* haus, const TUniversalObject* strang) {
  switch (GetBefestigungsart(haus)) {
    case 0: return ZaehleSparrenUnterStrang(haus, strang) < 2;
    case 1: return ZaehlePfettenUnterStrang(haus, strang) < 2;
    default: return false;
  }
}

// Reports every strand of the holder that too few members carry, walking from
// the last to the first so that a deletion skips no neighbour.
void EntferneNichtBefestigbare(TUniversalObject* plan, TUniversalObject* haus, TUniversalObject* holder,
                               bool loeschen) {
  for (int32_t i = GetAnzahlStraenge(holder) - 1; i >= 0; --i) {
    TUniversalObject* strang = GetStrang(holder, i);
    if (!ZuWenigTraeger(haus, strang)) continue;
    // Reported before the deletion, because the message takes its coordinates from the strand that
    // is about to go.
    MeldeStrangNichtPlatzierbar(plan, GetSchienenKoords(strang));
    if (loeschen) holder->Children()->Delete(i, true);
  }
}

// Works in passes: rails and their parts are laid once, then the corrections run and the parts
// that depend on them are laid again. Cross rails and overhangs are made only when the
// substructure has the value 2.
void PlanePendix(TUniversalObject* plan, TUniversalObject* haus) {
  const bool holz = GetUnterkonstruktion(haus) == 2;
  const double abstand = static_cast<double>(GetSchienenabstand(plan));

  LoescheStraenge(GetSchienen(plan));
  ErstelleSchienenstraenge(plan, haus, kLiniePendix);
  if (holz) LegeKreuzschienen(plan, haus);
  ErstelleRutschsicherungen(plan, haus);
  ErstelleKlemmen(plan, haus);
  ErstelleBefestiger(plan, haus, abstand);
  if (HatKreuzschienen(plan)) ErstellePavrocks(plan, haus);
  if (holz) BerechneUeberstaende(plan, haus);
  KorrigiereKreuzschienen(plan, haus);
  // The fasteners set above belong to the cross rails as they were before the correction, so they
  // are set once more.
  ErstelleBefestiger(plan, haus, abstand);
  // A true result means the rails themselves changed. The cross rails are then cleared and laid
  // anew, and the steps that build on them follow in the same order as in the first pass.
  if (KorrigiereSchienen(plan, haus)) {
    LoescheStraenge(GetKreuzschienen(plan));
    if (holz) LegeKreuzschienen(plan, haus);
    KorrigiereKreuzschienen(plan, haus);
    ErstelleRutschsicherungen(plan, haus);
    ErstelleBefestiger(plan, haus, abstand);
    if (HatKreuzschienen(plan)) ErstellePavrocks(plan, haus);
  }
  KuerzeKreuzschienen(plan, haus);
  if (holz) BerechneUeberstaende(plan, haus);

  // If cross rails exist, they are the strands tested against the members, and the rails are left
  // alone. The rails are tested only when the substructure calls for cross rails but none came
  // about.
  if (HatKreuzschienen(plan)) {
    // On purlins a cross rail is reported but kept.
    EntferneNichtBefestigbare(plan, haus, GetKreuzschienen(plan), GetBefestigungsart(haus) != 1);
  } else if (holz) {
    EntferneNichtBefestigbare(plan, haus, GetSchienen(plan), true);
  }

  SetProperty5010(plan, true);
  SetProperty5011(plan, true);
  SetProperty5009(plan, true);
  SetProperty5018(plan, true);
  SetProperty5013(plan, true);
  SetProperty5023(plan, true);
}

// The warning of a module field that the Quarn line cannot plan. It informs
// and never blocks the calculation: a headless process logs it and goes on.
void WarneNichtRechteckig() {
  const std::string titel = GetMeldungsText(kTextRechteckigeFelder);
  const std::string text = GetMeldungsText(kTextNurRechteckigeFelder);
  // Title and text are parted by a blank line only when both exist; if one is empty, the other
  // stands alone without stray line breaks.
  const std::string meldung = titel.empty() ? text : text.empty() ? titel : titel + "\n\n" + text;
  platform::ShowUserMessage(meldung, platform::DialogType::Warning, platform::ButtonOK);
}

// The old rails go before the check, so a rejected module field ends without rails. The strand
// layout is that of kLiniePendix, and the two flags are set in either case.
void PlaneQuarn(TUniversalObject* plan, TUniversalObject* haus) {
  LoescheStraenge(GetSchienen(plan));
  if (PruefeQuarnModulfeld(plan, haus)) {
    ErstelleSchienenstraenge(plan, haus, kLiniePendix);
    ErstelleKlemmen(plan, haus);
    ErstelleQuarnAdapter(plan, haus);
  } else {
    WarneNichtRechteckig();
  }
  SetProperty5010(plan, true);
  SetProperty5013(plan, true);
}

void PlaneVorn(TUniversalObject* plan, TUniversalObject* haus) {
  const int32_t deckung = GetDacheindeckungsart(haus);
  const TUniversalObject* modul = GetModultyp(plan);
  // Only coverings 1 to 4 on rafters with a frameless module are planned. In other cases the
  // return comes before the rails and the flags are touched.
  if (deckung < 1 || deckung > 4 || GetBefestigungsart(haus) != 0 || TModulListe::GetIsFramed(modul)) return;
  LoescheStraenge(GetSchienen(plan));
  // Replaces the 0 that the entry point wrote for rafters, and must come before the strands are
  // created.
  SetSchienenausrichtung(plan, 1);
  ErstelleSchienenstraenge(plan, haus, kLinieVorn);
  VerschiebeStraengeAnTotenBereichen(plan, haus);
  ErstelleTraufStuecke(plan, haus);
  ErstelleZusatzschienen(plan, haus);
  ErstelleVornHaken(plan, haus);
  ErstelleVornSogsicherungen(plan, haus);
  ErstelleFirstStuecke(plan, haus);
  SetProperty5009(plan, true);
  SetProperty5010(plan, true);
}

}  // namespace

uint8_t SchienenausrichtungDerBefestigung(const TUniversalObject* haus, uint8_t geplant) {
  switch (GetBefestigungsart(haus)) {
    case 0: return 0;
    case 1: return 1;
    default: return geplant;
  }
}

void ErstelleDachkonstruktion(TUniversalObject* plan, TUniversalObject* haus, uint8_t linie) {
  // Written even when the plan has no module type and the function returns early below.
  SetSchienenausrichtung(plan, SchienenausrichtungDerBefestigung(haus, GetSchienenausrichtung(plan)));
  WriteCalcLog("Erstelle alle Materialien für die Dachkonstrution");
  WriteCalcLog("");
  if (!GetModultyp(plan)) return;

  // Emptied here for every line, so that changing the line leaves no parts of the previous one.
  // The rails are cleared by the planners themselves.
  LoescheStraenge(GetKreuzschienen(plan));
  if (TUniversalList* rutsch = GetRutschsicherungen(plan)) rutsch->Clear();
  if (TUniversalList* adapter = GetAdapterList(plan)) adapter->Clear();

  switch (linie) {
    case kLiniePendix: PlanePendix(plan, haus); break;
    case kLinieQuarn: PlaneQuarn(plan, haus); break;
    case kLinieVorn: PlaneVorn(plan, haus); break;
    default: break;
  }
  BerechneNachgewiesen(plan);
}

}  // namespace statics
