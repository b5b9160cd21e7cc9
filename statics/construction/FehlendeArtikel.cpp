/*
 * Creates and marks the parts list lines that stand in for parts without an article. A request
 * language is first reduced to one of four contact languages, from which both the part name and
 * the contact request are taken and joined into the description. That description also serves as
 * the key: a further placeholder with the same wording raises the count of the earlier line
 * instead of adding a new one.
 */
#include "statics/construction/FehlendeArtikel.h"

#include <limits>

#include "objectstore/UniList.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"
#include "statics/model/Stueckliste.h"

namespace statics {

namespace {

enum class TKontaktSprache { Deutsch, Englisch, Spanisch, Italienisch };

// French requests get the German contact text; the part name follows the
// contact text so that a line reads in one language.
TKontaktSprache KontaktSprache(uint8_t sprache) {
  // The top bit is masked off before the choice: 129 becomes 1 and reads English, while 2 falls
  // through to German.
  switch (sprache & 0x7F) {
    case 1: return TKontaktSprache::Englisch;
    case 3: return TKontaktSprache::Spanisch;
    case 4: return TKontaktSprache::Italienisch;
    default: return TKontaktSprache::Deutsch;
  }
}

// Adds in 64 bits and stops at the largest 32-bit value, so 2147483647 plus 1 stays 2147483647
// instead of turning negative. No lower bound is needed, as the only caller adds at least 1.
int32_t Summe(int32_t a, int32_t b) {
  const int64_t summe = int64_t{a} + b;
  return summe > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                     : static_cast<int32_t>(summe);
}

}  // namespace

std::string GetKontaktText(uint8_t sprache) {
  switch (KontaktSprache(sprache)) {
    case TKontaktSprache::Englisch: return "Please contact ";
    case TKontaktSprache::Spanisch: return "Por favor, póngase en contacto con ";
    case TKontaktSprache::Italienisch: return "La preghiamo di contattare ";
    case TKontaktSprache::Deutsch: break;
  }
  return "Bitte wenden Sie sich an ";
}

std::string GetKontaktAnfrage(uint8_t sprache) { return GetKontaktText(sprache) + kFirmenname + "!"; }

std::string GetFehlteilName(TFehlteil teil, uint8_t sprache) {
  struct TNamen {
    const char* Deutsch;
    const char* Englisch;
    const char* Spanisch;
    const char* Italienisch;
  };
  static constexpr TNamen kSogsicherung{"Sogsicherung", "Suction guard", "Protección contra succión",
                                        "Protezione antisollevamento"};
  static constexpr TNamen kSchiene{"Schiene", "Rail", "Carril", "Profilo"};
  static constexpr TNamen kBefestiger{"Befestiger", "Fastener", "Fijación", "Fissaggio"};
  static constexpr TNamen kModulendhalter{"Modulendhalter", "Module end clamp", "Abrazadera final de módulo",
                                          "Morsetto terminale"};
  static constexpr TNamen kModulhalter{"Modulhalter", "Module clamp", "Abrazadera de módulo", "Morsetto centrale"};
  // Preset so that the pointer is valid even for a value outside the enumeration.
  const TNamen* namen = &kSogsicherung;
  switch (teil) {
    case TFehlteil::Sogsicherung: namen = &kSogsicherung; break;
    case TFehlteil::Schiene: namen = &kSchiene; break;
    case TFehlteil::Befestiger: namen = &kBefestiger; break;
    case TFehlteil::Modulendhalter: namen = &kModulendhalter; break;
    case TFehlteil::Modulhalter: namen = &kModulhalter; break;
  }
  switch (KontaktSprache(sprache)) {
    case TKontaktSprache::Englisch: return namen->Englisch;
    case TKontaktSprache::Spanisch: return namen->Spanisch;
    case TKontaktSprache::Italienisch: return namen->Italienisch;
    case TKontaktSprache::Deutsch: break;
  }
  return namen->Deutsch;
}

std::string GetPlatzhalterBeschreibung(TFehlteil teil, uint8_t sprache) {
  return GetFehlteilName(teil, sprache) + ": " + GetKontaktAnfrage(sprache);
}

TUniversalObject* AddPlatzhalterZeile(TUniversalObject* stueckliste, TFehlteil teil, uint8_t sprache,
                                      int32_t anzahl) {
  // Goes through the overload by name, so a part given as enumerator and the same part given as
  // text share one line.
  return AddPlatzhalterZeile(stueckliste, GetFehlteilName(teil, sprache), sprache, anzahl);
}

TUniversalObject* AddPlatzhalterZeile(TUniversalObject* stueckliste, const std::string& teil, uint8_t sprache,
                                      int32_t anzahl) {
  if (!stueckliste || anzahl < 1) return nullptr;
  const std::string beschreibung = teil + ": " + GetKontaktAnfrage(sprache);
  // The walk ends at the first index that yields no line.
  for (int32_t i = 0; TUniversalObject* zeile = GetStuecklistenItem(stueckliste, i); ++i) {
    // The article number alone is not enough, since placeholders of different parts share it. With
    // the description compared as well, 2 more rails turn a rail line of 3 into 5, while the same
    // part in another language gets its own line.
    if (GetStuecklistenArtikelNr(zeile) == kPlatzhalterArtikelNr &&
        GetStuecklistenBeschreibung(zeile) == beschreibung) {
      WriteShortLongInt(zeile, plan::kAnzahl, Summe(GetStuecklistenAnzahl(zeile), anzahl));
      return zeile;
    }
  }
  // Appended as a line of its own: with the placeholder number given here the
  // line would be merged into the first placeholder of another part.
  TUniversalObject* zeile = AddStuecklistenItem(stueckliste, "", beschreibung, anzahl, 0.0, 0.0, "", "", "");
  if (!zeile) return nullptr;
  WriteShortText(zeile, plan::kArtikelNr, kPlatzhalterArtikelNr);
  WriteShortBoolean(zeile, plan::kIstArtikel, false);
  return zeile;
}

// The new description holds the request without a part name, so it never equals a placeholder
// description, and later placeholders are not added to a line marked here.
void MarkiereKontakt(TUniversalObject* zeile, uint8_t sprache) {
  if (!zeile) return;
  WriteShortText(zeile, plan::kBeschreibung, GetKontaktAnfrage(sprache));
  WriteShortBoolean(zeile, plan::kIstArtikel, false);
}

}  // namespace statics
