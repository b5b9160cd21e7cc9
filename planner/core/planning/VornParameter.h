#pragma once
// The Vorn parameter form without widgets: cover sheets, sealing tape,
// suction safeguard and options of product line 2, and the planning page's
// step that presets it from the planning object and, on OK only, writes the
// choices back.

#include <memory>

#include "planner/core/planning/ParameterAuswahl.h"
#include "planner/core/planning/ParameterListen.h"
#include "planner/core/project/Captions.h"

class TQuarnBleche;
class TUniversalObject;

namespace planner { class MessageSink; }

namespace planner::planning {

inline constexpr int32_t kTextSogStandard = 1000122;
inline constexpr int32_t kTextSogAlternativ = 1000123;
inline constexpr int32_t kTextSogDurchgehend = 1000124;

class VornParameterPresenter {
 public:
  // Loads the sheet list and fills the combos; raises EParameterListe when
  // the list cannot be loaded.
  VornParameterPresenter(int sprache, const ParameterListenQuelle& quelle, TextSource texte);
  VornParameterPresenter(int sprache, std::unique_ptr<TQuarnBleche> bleche, TextSource texte);
  ~VornParameterPresenter();

  ParameterAuswahl abdeckblechOben, abdeckblechSeite, abdeckblechMitte, dichtungsband, sogSicherung;
  bool schwarzEloxiert = false, schwarzEloxiertEnabled = false;
  bool baumSchaumfueller = false, dreiecksSchaumfueller = false, kompriband = false;

  // The user picked another suction safeguard: black anodising is offered
  // only with the continuous one.
  void SogSicherungGewaehlt(int index);
  // 1 standard, 2 alternative, 3 anything else.
  int SogSicherungWahl() const;
  // Black anodising as it is stored: checked and the continuous safeguard chosen.
  bool SchwarzEloxiertGespeichert() const;

 private:
  void Fuellen();

  int sprache_;
  TextSource texte_;
  std::unique_ptr<TQuarnBleche> bleche_;
};

class VornParameterDialog {
 public:
  virtual ~VornParameterDialog() = default;
  // True when the user confirmed with OK.
  virtual bool Zeigen(VornParameterPresenter& presenter) = 0;
};

// Stored articles are found in the combos by their description in the
// page's language; one that is not offered leaves its combo as it was.
void VornParameterVorbelegen(const TUniversalObject* plan, VornParameterPresenter& presenter, int sprache);
void VornParameterSpeichern(TUniversalObject* plan, const VornParameterPresenter& presenter, int sprache);

// The whole step before the module dialog of product line 2. False when the
// list could not be loaded (message shown, nothing changed); the module
// dialog follows whether the user confirmed or cancelled.
bool VornParameterSchritt(TUniversalObject* plan, int sprache, const ParameterListenQuelle& quelle,
                          const TextSource& texte, VornParameterDialog& dialog, MessageSink& sink);

}  // namespace planner::planning
