#pragma once
// The construction steps of the planning model as the planning chain calls
// them, under the names the chain uses. Each step takes the planning object and
// the house object and writes its results into the planning object's child
// lists. TEngineKonstruktionsSchritte forwards to the engine's steps; tests use
// a recording double (testing/RecordingKonstruktionsSchritte.h) so that the
// order of the calls can be checked as a table.

#include <cstdint>

class TUniversalObject;

namespace planner::planning {

class TKonstruktionsSchritte {
 public:
  virtual ~TKonstruktionsSchritte() = default;

  // Rail strands of the module rows (mode 0 Pendix and Quarn), or of the
  // working field for the Vorn line (mode 2); appended to "Schienen".
  virtual void ErstelleSchienen(TUniversalObject* plan, TUniversalObject* haus, int32_t modus) = 0;
  // Cross rails; wert is the plan's 10063, or -1 without a cross-rail article.
  virtual void ErstelleKreuzschienen(TUniversalObject* plan, TUniversalObject* haus, double wert) = 0;
  virtual void ErstelleRutschsicherungen(TUniversalObject* plan, TUniversalObject* haus) = 0;
  virtual void ErstelleKlemmen(TUniversalObject* plan, TUniversalObject* haus) = 0;
  virtual void ErstelleBefestiger(TUniversalObject* plan, TUniversalObject* haus, double wert) = 0;
  virtual void ErstellePavrocks(TUniversalObject* plan, TUniversalObject* haus) = 0;
  // The overhangs of the strands on a timber substructure.
  virtual void BearbeiteUnterkonstruktion(TUniversalObject* plan, TUniversalObject* haus) = 0;
  virtual void PruefeKreuzschienenUeberstand(TUniversalObject* plan, TUniversalObject* haus) = 0;
  // 1 when the cross rails must be built again, else 0.
  virtual int32_t PruefeSchienenUeberstand(TUniversalObject* plan, TUniversalObject* haus) = 0;
  virtual void PasseSchienenlaengenAn(TUniversalObject* plan, TUniversalObject* haus) = 0;
  // The rafters or purlins that a strand crosses.
  virtual int32_t ZaehleSparrenKreuzungen(const TUniversalObject* strang, TUniversalObject* haus) = 0;
  virtual int32_t ZaehlePfettenKreuzungen(const TUniversalObject* strang, TUniversalObject* haus) = 0;
  // Marks the modules on the strand (its "Schienenkoords") as deleted (5066).
  virtual void LoescheModuleAmStrang(TUniversalObject* plan, const TUniversalObject* strangKoords) = 0;
  // Empties a strand holder ("Schienen", "Kreuzschienen").
  virtual void LoescheStraenge(TUniversalObject* holder) = 0;
  virtual bool IstModulfeldRechteckig(TUniversalObject* plan, TUniversalObject* haus) = 0;
  virtual void ErstelleAdapter(TUniversalObject* plan, TUniversalObject* haus) = 0;

  // The Vorn line.
  virtual void KuerzeVornSchienen(TUniversalObject* plan, TUniversalObject* haus) = 0;
  virtual void ErstelleTraufStuecke(TUniversalObject* plan, TUniversalObject* haus) = 0;
  virtual void PasseVornSchienenAn(TUniversalObject* plan, TUniversalObject* haus) = 0;
  virtual void ErstelleVornHaken(TUniversalObject* plan, TUniversalObject* haus) = 0;
  virtual void ErstelleSogsicherungen(TUniversalObject* plan, TUniversalObject* haus) = 0;
  virtual void ErstelleFirstStuecke(TUniversalObject* plan, TUniversalObject* haus) = 0;
};

// The engine's steps.
class TEngineKonstruktionsSchritte : public TKonstruktionsSchritte {
 public:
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
};

}  // namespace planner::planning
