#pragma once
// A recording double of the construction steps for tests of the planning
// chain: every call is logged with its arguments as one line, e.g.
// "ErstelleSchienen(0)", "ErstelleBefestiger(600)", "LoescheStraenge(Kreuzschienen)".
// It builds nothing of its own, except what a test asks it to leave behind:
// strands that ErstelleSchienen or ErstelleKreuzschienen append, and the
// answers of PruefeSchienenUeberstand, IstModulfeldRechteckig and the member
// counts. LoescheStraenge and LoescheModuleAmStrang do their real work.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cad/geom/CADUtilities.h"
#include "planner/core/planning/KonstruktionsSchritte.h"

namespace testing_support {

class RecordingKonstruktionsSchritte : public planner::planning::TKonstruktionsSchritte {
 public:
  using Strecke = std::pair<cad::TPoint3D, cad::TPoint3D>;

  std::vector<std::string> Aufrufe;

  // What the double leaves behind or answers.
  std::vector<Strecke> Schienen;        // appended by each ErstelleSchienen
  std::vector<Strecke> Kreuzschienen;   // appended by each ErstelleKreuzschienen
  int32_t SchienenUeberstand = 0;       // answer of PruefeSchienenUeberstand
  bool Rechteckig = true;               // answer of IstModulfeldRechteckig
  int32_t Kreuzungen = 2;               // answer of both member counts

  void ErstelleSchienen(TUniversalObject* plan, TUniversalObject* haus, int32_t modus) override;
  void ErstelleKreuzschienen(TUniversalObject* plan, TUniversalObject* haus, double wert) override;
  void ErstelleRutschsicherungen(TUniversalObject* plan, TUniversalObject* haus) override;
  void ErstelleKlemmen(TUniversalObject* plan, TUniversalObject* haus) override;
  void ErstelleBefestiger(TUniversalObject* plan, TUniversalObject* haus, double wert) override;
  void ErstellePavrocks(TUniversalObject* plan, TUniversalObject* haus) override;
  void BearbeiteUnterkonstruktion(TUniversalObject* plan, TUniversalObject* haus) override;
  void PruefeKreuzschienenUeberstand(TUniversalObject* plan, TUniversalObject* haus) override;
  int32_t PruefeSchienenUeberstand(TUniversalObject* plan, TUniversalObject* haus) override;
  void PasseSchienenlaengenAn(TUniversalObject* plan, TUniversalObject* haus) override;
  int32_t ZaehleSparrenKreuzungen(const TUniversalObject* strang, TUniversalObject* haus) override;
  int32_t ZaehlePfettenKreuzungen(const TUniversalObject* strang, TUniversalObject* haus) override;
  void LoescheModuleAmStrang(TUniversalObject* plan, const TUniversalObject* strangKoords) override;
  void LoescheStraenge(TUniversalObject* holder) override;
  bool IstModulfeldRechteckig(TUniversalObject* plan, TUniversalObject* haus) override;
  void ErstelleAdapter(TUniversalObject* plan, TUniversalObject* haus) override;
  void KuerzeVornSchienen(TUniversalObject* plan, TUniversalObject* haus) override;
  void ErstelleTraufStuecke(TUniversalObject* plan, TUniversalObject* haus) override;
  void PasseVornSchienenAn(TUniversalObject* plan, TUniversalObject* haus) override;
  void ErstelleVornHaken(TUniversalObject* plan, TUniversalObject* haus) override;
  void ErstelleSogsicherungen(TUniversalObject* plan, TUniversalObject* haus) override;
  void ErstelleFirstStuecke(TUniversalObject* plan, TUniversalObject* haus) override;

 private:
  planner::planning::TEngineKonstruktionsSchritte engine_;
};

}  // namespace testing_support
