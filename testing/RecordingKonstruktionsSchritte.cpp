/*
 * Stands in for the construction steps and writes each call as one line into Aufrufe, in call
 * order, so a test can compare the whole sequence. Numeric arguments and the name of a strand
 * holder appear in the line; plan and house are not logged. Most steps stop there and leave the
 * plan as it is. The two rail steps also append the strands a test has prepared, the checks and
 * counts return preset answers, and the two deleting steps pass on to a real engine, so later
 * steps see a plan with those strands or modules removed.
 */
#include "testing/RecordingKonstruktionsSchritte.h"

#include <cmath>

#include "objectstore/UniObject.h"
#include "statics/model/PlanungsListen.h"

namespace testing_support {

namespace {

std::string Zahl(double wert) {
  if (wert == std::trunc(wert)) return std::to_string(static_cast<long long>(wert));
  return std::to_string(wert);
}

}  // namespace

void RecordingKonstruktionsSchritte::ErstelleSchienen(TUniversalObject* plan, TUniversalObject*, int32_t modus) {
  Aufrufe.push_back("ErstelleSchienen(" + std::to_string(modus) + ")");
  // Appends without clearing first: with two prepared strands, a second call without a deletion in
  // between leaves four.
  for (const Strecke& s : Schienen) statics::AddStrang(statics::GetSchienen(plan), s.first, s.second);
}
void RecordingKonstruktionsSchritte::ErstelleKreuzschienen(TUniversalObject* plan, TUniversalObject*, double wert) {
  // A wert of 1000.0 is logged as "ErstelleKreuzschienen(1000)".
  Aufrufe.push_back("ErstelleKreuzschienen(" + Zahl(wert) + ")");
  for (const Strecke& s : Kreuzschienen) statics::AddStrang(statics::GetKreuzschienen(plan), s.first, s.second);
}
void RecordingKonstruktionsSchritte::ErstelleRutschsicherungen(TUniversalObject*, TUniversalObject*) {
  Aufrufe.push_back("ErstelleRutschsicherungen");
}
void RecordingKonstruktionsSchritte::ErstelleKlemmen(TUniversalObject*, TUniversalObject*) {
  Aufrufe.push_back("ErstelleKlemmen");
}
void RecordingKonstruktionsSchritte::ErstelleBefestiger(TUniversalObject*, TUniversalObject*, double wert) {
  Aufrufe.push_back("ErstelleBefestiger(" + Zahl(wert) + ")");
}
void RecordingKonstruktionsSchritte::ErstellePavrocks(TUniversalObject*, TUniversalObject*) {
  Aufrufe.push_back("ErstellePavrocks");
}
void RecordingKonstruktionsSchritte::BearbeiteUnterkonstruktion(TUniversalObject*, TUniversalObject*) {
  Aufrufe.push_back("BearbeiteUnterkonstruktion");
}
void RecordingKonstruktionsSchritte::PruefeKreuzschienenUeberstand(TUniversalObject*, TUniversalObject*) {
  Aufrufe.push_back("PruefeKreuzschienenUeberstand");
}
// The answer stays the same on every call until the test changes the field, so a caller that
// repeats the check sees no progress by itself.
int32_t RecordingKonstruktionsSchritte::PruefeSchienenUeberstand(TUniversalObject*, TUniversalObject*) {
  Aufrufe.push_back("PruefeSchienenUeberstand");
  return SchienenUeberstand;
}
void RecordingKonstruktionsSchritte::PasseSchienenlaengenAn(TUniversalObject*, TUniversalObject*) {
  Aufrufe.push_back("PasseSchienenlaengenAn");
}
// The strand is ignored. Rafter and purlin counts share the one answer, so only the log shows
// which of them was asked for.
int32_t RecordingKonstruktionsSchritte::ZaehleSparrenKreuzungen(const TUniversalObject*, TUniversalObject*) {
  Aufrufe.push_back("ZaehleSparrenKreuzungen");
  return Kreuzungen;
}
int32_t RecordingKonstruktionsSchritte::ZaehlePfettenKreuzungen(const TUniversalObject*, TUniversalObject*) {
  Aufrufe.push_back("ZaehlePfettenKreuzungen");
  return Kreuzungen;
}
void RecordingKonstruktionsSchritte::LoescheModuleAmStrang(TUniversalObject* plan,
                                                           const TUniversalObject* strangKoords) {
  // The line carries no arguments; which strand was meant shows only in the modules the engine
  // removes.
  Aufrufe.push_back("LoescheModuleAmStrang");
  engine_.LoescheModuleAmStrang(plan, strangKoords);
}
void RecordingKonstruktionsSchritte::LoescheStraenge(TUniversalObject* holder) {
  // The holder's name tells which strands were to be deleted. A null holder is logged as "nil" and
  // still handed to the engine.
  Aufrufe.push_back("LoescheStraenge(" + (holder ? holder->Name : std::string("nil")) + ")");
  engine_.LoescheStraenge(holder);
}
bool RecordingKonstruktionsSchritte::IstModulfeldRechteckig(TUniversalObject*, TUniversalObject*) {
  Aufrufe.push_back("IstModulfeldRechteckig");
  return Rechteckig;
}
// From here on the steps only log their name, so a test can check that they ran and in which
// order, but finds no parts from them in the plan.
void RecordingKonstruktionsSchritte::ErstelleAdapter(TUniversalObject*, TUniversalObject*) {
  Aufrufe.push_back("ErstelleAdapter");
}
void RecordingKonstruktionsSchritte::KuerzeVornSchienen(TUniversalObject*, TUniversalObject*) {
  Aufrufe.push_back("KuerzeVornSchienen");
}
void RecordingKonstruktionsSchritte::ErstelleTraufStuecke(TUniversalObject*, TUniversalObject*) {
  Aufrufe.push_back("ErstelleTraufStuecke");
}
void RecordingKonstruktionsSchritte::PasseVornSchienenAn(TUniversalObject*, TUniversalObject*) {
  Aufrufe.push_back("PasseVornSchienenAn");
}
void RecordingKonstruktionsSchritte::ErstelleVornHaken(TUniversalObject*, TUniversalObject*) {
  Aufrufe.push_back("ErstelleVornHaken");
}
void RecordingKonstruktionsSchritte::ErstelleSogsicherungen(TUniversalObject*, TUniversalObject*) {
  Aufrufe.push_back("ErstelleSogsicherungen");
}
void RecordingKonstruktionsSchritte::ErstelleFirstStuecke(TUniversalObject*, TUniversalObject*) {
  Aufrufe.push_back("ErstelleFirstStuecke");
}

}  // namespace testing_support
