#pragma once
// When a project is opened the page checks that its planned module is in the
// planner's module catalogue and offers to add it to the user's own catalogue
// file, so the module can be chosen again in the module dialog.

#include <functional>

class TModulListe;
class TUniversalObject;

namespace planner { class MessageSink; }
namespace languages { class TLangList; }

namespace planner::planning {

inline constexpr int32_t kTextModulNichtImKatalog = 1000229;

struct KatalogZugriff {
  // Loads the catalogue (locally or online by the page's connection mode)
  // and shows what went wrong; true when it loaded to its end.
  std::function<bool(TModulListe& katalog)> laden;
  // Writes the catalogue to the user's file; false when that failed (the
  // writer has said why).
  std::function<bool(TModulListe& katalog)> speichern;
};

enum class KatalogPruefung {
  OhneModul,      // nothing planned yet
  Vorhanden,      // the catalogue has the module (same maker and model)
  Aufgenommen,    // added and the user's file written
  Abgelehnt,      // the planner answered No or Cancel
  NichtGeladen,   // the catalogue did not load to its end: nothing asked, nothing written
  NichtGespeichert,
};

// A catalogue that did not load completely is never written back: the user's
// file would lose every module the load missed.
KatalogPruefung CheckModulInKatalog(const TUniversalObject* plan, const KatalogZugriff& zugriff, MessageSink& sink,
                                    const languages::TLangList& texte);

}  // namespace planner::planning
