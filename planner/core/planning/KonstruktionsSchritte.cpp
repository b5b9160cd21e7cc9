/*
 * Connects the planning chain to the statics engine: each step passes its arguments to one engine
 * function. The class holds no state and checks neither pointers nor values, so preconditions are
 * the caller's business. Steps see each other's results only through the plan and its child lists,
 * which makes the order of the calls part of the result. That order is not set here; a caller has
 * to keep it, for instance by laying the modules before PasseVornSchienenAn.
 */
#include "planner/core/planning/KonstruktionsSchritte.h"

#include "statics/construction/Klemmen.h"
#include "statics/construction/Schienenstraenge.h"
#include "statics/construction/pendix/PendixBefestiger.h"
#include "statics/construction/pendix/PendixKreuzschienen.h"
#include "statics/construction/pendix/PendixPavrocks.h"
#include "statics/construction/pendix/PendixStrangKorrektur.h"
#include "statics/construction/pendix/Rutschsicherungen.h"
#include "statics/construction/quarn/QuarnKonstruktion.h"
#include "statics/construction/vorn/VornKonstruktion.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/StrangAuflager.h"

namespace planner::planning {

// The engine names several steps after what they do to the strands; the
// comments give the engine's name where it differs.

void TEngineKonstruktionsSchritte::ErstelleSchienen(TUniversalObject* plan, TUniversalObject* haus, int32_t modus) {
  // New strands are appended, so before a rebuild the holder has to be emptied with
  // LoescheStraenge; otherwise the old strands stay beside the new ones.
  statics::ErstelleSchienenstraenge(plan, haus, modus);
}
void TEngineKonstruktionsSchritte::ErstelleKreuzschienen(TUniversalObject* plan, TUniversalObject* haus,
                                                         double wert) {
  // The -1 that stands for a missing cross-rail article is passed on like any other value; no
  // branch here catches it.
  statics::ErstelleKreuzschienen(plan, haus, wert);
}
void TEngineKonstruktionsSchritte::ErstelleRutschsicherungen(TUniversalObject* plan, TUniversalObject* haus) {
  statics::ErstelleRutschsicherungen(plan, haus);
}
void TEngineKonstruktionsSchritte::ErstelleKlemmen(TUniversalObject* plan, TUniversalObject* haus) {
  statics::ErstelleKlemmen(plan, haus);
}
void TEngineKonstruktionsSchritte::ErstelleBefestiger(TUniversalObject* plan, TUniversalObject* haus, double wert) {
  statics::ErstelleBefestiger(plan, haus, wert);
}
void TEngineKonstruktionsSchritte::ErstellePavrocks(TUniversalObject* plan, TUniversalObject* haus) {
  statics::ErstellePavrocks(plan, haus);
}
// BerechneUeberstaende
void TEngineKonstruktionsSchritte::BearbeiteUnterkonstruktion(TUniversalObject* plan, TUniversalObject* haus) {
  statics::BerechneUeberstaende(plan, haus);
}
// KorrigiereKreuzschienen
void TEngineKonstruktionsSchritte::PruefeKreuzschienenUeberstand(TUniversalObject* plan, TUniversalObject* haus) {
  statics::KorrigiereKreuzschienen(plan, haus);
}
// KorrigiereSchienen
int32_t TEngineKonstruktionsSchritte::PruefeSchienenUeberstand(TUniversalObject* plan, TUniversalObject* haus) {
  // The engine answers with a bool, the interface with a number. Callers may rely on exactly 1 or
  // 0, where 1 asks them to build the cross rails again.
  return statics::KorrigiereSchienen(plan, haus) ? 1 : 0;
}
// KuerzeKreuzschienen
void TEngineKonstruktionsSchritte::PasseSchienenlaengenAn(TUniversalObject* plan, TUniversalObject* haus) {
  statics::KuerzeKreuzschienen(plan, haus);
}
// ZaehleSparrenUnterStrang
int32_t TEngineKonstruktionsSchritte::ZaehleSparrenKreuzungen(const TUniversalObject* strang,
                                                              TUniversalObject* haus) {
  // The engine takes the house first and the strand second, the reverse of this interface. Both
  // are TUniversalObject pointers, so a swap may go unnoticed by the compiler.
  return statics::ZaehleSparrenUnterStrang(haus, strang);
}
// ZaehlePfettenUnterStrang
int32_t TEngineKonstruktionsSchritte::ZaehlePfettenKreuzungen(const TUniversalObject* strang,
                                                              TUniversalObject* haus) {
  // House and strand change places here as well, as in ZaehleSparrenKreuzungen.
  return statics::ZaehlePfettenUnterStrang(haus, strang);
}
void TEngineKonstruktionsSchritte::LoescheModuleAmStrang(TUniversalObject* plan,
                                                         const TUniversalObject* strangKoords) {
  // Expects the strand's coordinates object, not the strand itself. The modules are marked rather
  // than removed, so module numbers stay valid after this step.
  statics::LoescheModuleAmStrang(plan, strangKoords);
}
// Empties just the holder it is given; rails and cross rails need a call each when both are to be
// rebuilt.
void TEngineKonstruktionsSchritte::LoescheStraenge(TUniversalObject* holder) { statics::LoescheStraenge(holder); }
// PruefeQuarnModulfeld
bool TEngineKonstruktionsSchritte::IstModulfeldRechteckig(TUniversalObject* plan, TUniversalObject* haus) {
  return statics::PruefeQuarnModulfeld(plan, haus);
}
// ErstelleQuarnAdapter
void TEngineKonstruktionsSchritte::ErstelleAdapter(TUniversalObject* plan, TUniversalObject* haus) {
  statics::ErstelleQuarnAdapter(plan, haus);
}
// VerschiebeStraengeAnTotenBereichen
void TEngineKonstruktionsSchritte::KuerzeVornSchienen(TUniversalObject* plan, TUniversalObject* haus) {
  statics::VerschiebeStraengeAnTotenBereichen(plan, haus);
}
void TEngineKonstruktionsSchritte::ErstelleTraufStuecke(TUniversalObject* plan, TUniversalObject* haus) {
  statics::ErstelleTraufStuecke(plan, haus);
}
// ErstelleZusatzschienen: the extra strands under wide modules need the laid modules.
void TEngineKonstruktionsSchritte::PasseVornSchienenAn(TUniversalObject* plan, TUniversalObject* haus) {
  statics::ErstelleZusatzschienen(plan, haus);
}
void TEngineKonstruktionsSchritte::ErstelleVornHaken(TUniversalObject* plan, TUniversalObject* haus) {
  statics::ErstelleVornHaken(plan, haus);
}
// ErstelleVornSogsicherungen
void TEngineKonstruktionsSchritte::ErstelleSogsicherungen(TUniversalObject* plan, TUniversalObject* haus) {
  statics::ErstelleVornSogsicherungen(plan, haus);
}
void TEngineKonstruktionsSchritte::ErstelleFirstStuecke(TUniversalObject* plan, TUniversalObject* haus) {
  statics::ErstelleFirstStuecke(plan, haus);
}

}  // namespace planner::planning
