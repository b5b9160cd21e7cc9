#pragma once
// The Quarn parameter form without widgets: the adapters, covers and
// sealings a module field of product line 1 needs, offered by the house's
// substructure, the module orientation, the short-side clamping and the
// country, and the planning page's step that presets the form from the
// planning object and writes the choices back.

#include <memory>

#include "planner/core/planning/ParameterAuswahl.h"
#include "planner/core/planning/ParameterListen.h"
#include "planner/core/project/Captions.h"

class TLumoraHooks;
class TQuarnBleche;
class TUniversalObject;

namespace planner { class MessageSink; }

namespace planner::planning {


struct QuarnParameterEingabe {
  int unterkonstruktion = 0;        // house 1027
  bool kurzeSeiteKlemmung = false;  // the module allows it and 5063 is set
  int land = 0;                     // project info 60016
  int modulausrichtung = 0;         // 5014: 0 portrait, 1 landscape
  int sprache = 0;
};

class QuarnParameterPresenter {
 public:
  // Loads and filters both lists and fills the combos; raises EParameterListe
  // when a list cannot be loaded (the form is then not created).
  QuarnParameterPresenter(const QuarnParameterEingabe& eingabe, const ParameterListenQuelle& quelle, TextSource texte);
  // Fills the combos from lists the caller loaded (they are filtered here).
  QuarnParameterPresenter(const QuarnParameterEingabe& eingabe, std::unique_ptr<TLumoraHooks> adapter,
                          std::unique_ptr<TQuarnBleche> bleche, TextSource texte);
  ~QuarnParameterPresenter();

  ParameterAuswahl obereAdapter, mittlereAdapter, untereAdapter;
  ParameterAuswahl obereAbdeckung, untereAbdeckung, linkeAbdeckung, rechteAbdeckung;
  ParameterAuswahl obereAbdichtung, seitlicheAbdichtung, wellblechfueller;
  bool wellblecheAntiKondens = false, tritthilfe = false, eckbleche = false, kompriband = false,
       braskoHammer = false;

  const TLumoraHooks& Adapter() const { return *adapter_; }
  const TQuarnBleche& Bleche() const { return *bleche_; }

 private:
  void Fuellen();

  QuarnParameterEingabe eingabe_;
  TextSource texte_;
  std::unique_ptr<TLumoraHooks> adapter_;
  std::unique_ptr<TQuarnBleche> bleche_;
};

// The modal form: shows the presenter's combos and boxes and returns when the
// user confirmed (its only button is OK). Tests script it.
class QuarnParameterDialog {
 public:
  virtual ~QuarnParameterDialog() = default;
  virtual void Zeigen(QuarnParameterPresenter& presenter) = 0;
};

// Why the step runs; it decides what is stored.
enum class QuarnAnlass { FeldPlatzieren, Quer, Hochkant };

// The margins a field must keep from the roof edges, mm.
struct QuarnMindestabstaende {
  double oben = 0, unten = 0, links = 0, rechts = 0;
};

// Presets the presenter's check boxes from the planning object (clearing the
// step aid 5052 first for a portrait orientation).
void QuarnParameterVorbelegen(TUniversalObject* plan, QuarnParameterPresenter& presenter);
// Writes the choices to the planning object as the situation asks and
// returns the margins the stored covers call for.
QuarnMindestabstaende QuarnParameterSpeichern(TUniversalObject* plan, const QuarnParameterPresenter& presenter,
                                              QuarnAnlass anlass);

// The whole step: load, preset, show, store. False when a list could not be
// loaded: the message was shown and the planning object is unchanged.
bool QuarnParameterSchritt(TUniversalObject* plan, const QuarnParameterEingabe& eingabe,
                           const ParameterListenQuelle& quelle, const TextSource& texte, QuarnParameterDialog& dialog,
                           MessageSink& sink, QuarnAnlass anlass, QuarnMindestabstaende* abstaende = nullptr);

}  // namespace planner::planning
