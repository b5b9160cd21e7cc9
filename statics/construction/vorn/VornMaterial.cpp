/*
 * Writes the bill of material of a Vorn roof from its finished construction. One object counts
 * strands, modules, guards and end pieces when it is built; its steps then pick matching articles
 * from the catalogue lists and add lines with quantities from those counts. The sheet steps also
 * lay pieces in the plan and take the quantity from what was laid. The construction therefore has
 * to be complete beforehand, and old lines and sheets are cleared before the first step. Where no
 * middle guard or rail fits, a placeholder line keeps the gap visible.
 */
#include "statics/construction/vorn/VornMaterial.h"

#include <limits>
#include <string>

#include "objectstore/UniList.h"
#include "platform/NumberFormat.h"
#include "productstore/ArticleFilters.h"
#include "productstore/DBGummi_.h"
#include "productstore/DBModulList.h"
#include "productstore/DBQuarnBlech_.h"
#include "productstore/DBRailCap_.h"
#include "productstore/DBRail_.h"
#include "productstore/DBSogsicherung_.h"
#include "productstore/DBWoodScrew_.h"
#include "statics/construction/FehlendeArtikel.h"
#include "statics/construction/SetAbdeckung.h"
#include "statics/construction/vorn/VornBleche.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/Stueckliste.h"

namespace statics {

namespace {

using Artikel = TCustomArtikelList;

// Suction-guard articles of this type are the side guards.
constexpr uint8_t kSeitenSogsicherung = 4;
// The system-3 guard is chosen by the module depth less this, mm.
constexpr double kSystem3Abzug = 144.0;
// The Vorn rail is this much longer than the module depth, mm.
constexpr double kSchienenZugabe = 50.0;

// Multiplies in 64 bits and clamps, since overflow of a signed 32-bit product is undefined: 50000
// x 50000 gives 2147483647.
int32_t Mal(int32_t a, int32_t b) {
  const int64_t p = int64_t{a} * b;
  if (p > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (p < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(p);
}

// Counts an absent list as empty, so the loops over catalogue lists need no null test of their
// own.
int32_t Anzahl(const TUniversalList* liste) { return liste ? liste->Count() : 0; }

// A line of the article, but with weight 0.
void ZeileOhneGewicht(TUniversalObject* stueckliste, const TUniversalObject* artikel, uint8_t sprache,
                      int32_t anzahl) {
  std::string text;
  GetDescriptionByLanguage(artikel, sprache, text);
  AddStuecklistenItem(stueckliste, Artikel::GetItemNo(artikel), text, anzahl, Artikel::GetPrice(artikel), 0.0,
                      Artikel::GetPicture(artikel), Artikel::GetItemNoCustomer1(artikel),
                      Artikel::GetItemNoCustomer2(artikel));
}

// The article with the number, or nil for an empty number.
const TUniversalObject* Finde(const TUniversalList* liste, const std::string& nummer) {
  return nummer.empty() ? nullptr : FindByItemNo(liste, nummer);
}

// The system-3 guards come in module-depth ranges: above the lower bound up
// to and including the upper one, so that a depth on a common bound takes one
// guard, not two.
bool PasstLaenge(const TUniversalObject* sog, double laenge) {
  // For a module depth of 1000 the measure is 856: a range from 700 to 856 fits, the next one from
  // 856 does not.
  return laenge > TSogsicherungen::GetLaengeMinInMM(sog) && laenge <= TSogsicherungen::GetLaengeMaxInMM(sog);
}

class TVornMaterial {
 public:
  // The counts are a snapshot: strands or guards added to the plan afterwards do not reach the
  // bill.
  TVornMaterial(TUniversalObject* konf, double neigung, uint8_t sprache, TUniversalObject* haus)
      : konf_(konf), liste_(GetStueckliste(konf)), neigung_(neigung), sprache_(sprache), haus_(haus) {
    mitten_ = GetAnzahlMittenSogsicherungen(GetMittenSogsicherung(konf));
    seiten_ = GetAnzahlSeitenSogsicherungen(GetSeitenSogsicherung(konf));
    traufstuecke_ = GetAnzahlTraufStuecke(GetTraufStuecke(konf));
    firststuecke_ = GetAnzahlFirstStuecke(GetFirstStuecke(konf));
    module_ = CountChildItems(GetModulStraenge(konf));
    strange_ = GetAnzahlStraenge(GetSchienen(konf));
    h_ = GetModulMassVertikal(konf);
  }

  bool Bereit() const { return liste_ != nullptr; }

  // Empties the laid sheets together with the lines, because the steps below lay them again and
  // both have to come from the same run. Bereit has to be asked first, as the bill list is used
  // untested.
  void Leeren() {
    if (TUniversalList* zeilen = liste_->Children()) zeilen->Clear();
    if (TUniversalList* bleche = GetBlechList(konf_)) bleche->Clear();
  }

  // An article fits when its type number equals the plan's system number and its anodising
  // matches. Each fitting article gets a line with the full count, so two fitting articles give
  // two full lines.
  void Sogsicherungen(const TUniversalList* sog) {
    const uint8_t system = GetBefestigungssystem(konf_);
    const bool schwarz = GetIsSchwarzEloxiert(konf_);
    bool gefunden = false;
    for (int32_t i = 0; i < Anzahl(sog); ++i) {
      const TUniversalObject* a = sog->At(i);
      if (TSogsicherungen::GetSogsicherungsType(a) != system || TSogsicherungen::GetIsSchwarzEloxiert(a) != schwarz) {
        continue;
      }
      if (system == 3 && !PasstLaenge(a, h_ - kSystem3Abzug)) continue;
      gefunden = true;
      ZeileOhneGewicht(liste_, a, sprache_, mitten_);
      const int32_t befestiger = TSogsicherungen::GetBefestigerAnzahl(a);
      if (befestiger > 0) {
        // The fastener is looked up in the same guard list. With 2 fasteners per guard and 12
        // middle positions its line says 24; one that is not found gets no placeholder.
        if (const TUniversalObject* b = Finde(sog, TSogsicherungen::GetBefestigerNummer(a))) {
          ZeileOhneGewicht(liste_, b, sprache_, Mal(befestiger, mitten_));
        }
      }
    }
    if (!gefunden) AddPlatzhalterZeile(liste_, TFehlteil::Sogsicherung, sprache_, mitten_);

    // The side guards follow the anodising chosen as well; otherwise a plain
    // and a black side guard would both be listed for the same positions.
    for (int32_t i = 0; i < Anzahl(sog); ++i) {
      const TUniversalObject* a = sog->At(i);
      if (TSogsicherungen::GetSogsicherungsType(a) == kSeitenSogsicherung &&
          TSogsicherungen::GetIsSchwarzEloxiert(a) == schwarz) {
        ZeileOhneGewicht(liste_, a, sprache_, seiten_);
      }
    }
  }

  // The laying routines change the plan, so they are called only once the sheet type and its plan
  // switch have both passed. Overlap is off, and the screw counts they return are not listed.
  void BaenderUndSchaum(const TUniversalList* bleche) {
    for (int32_t i = 0; i < Anzahl(bleche); ++i) {
      const TUniversalObject* b = bleche->At(i);
      const TBlechTyp typ = TQuarnBleche::GetBlechTyp(b);
      int32_t schrauben = 0;
      if ((typ == btKompriBand && GetProperty5053(konf_)) || (typ == btFillerTree && GetProperty5058(konf_))) {
        AddArtikelZeile(liste_, b, sprache_, ErstelleVornFirstBleche(konf_, haus_, false, b, neigung_, schrauben));
      } else if (typ == btFillerTriangle && GetProperty5059(konf_)) {
        AddArtikelZeile(liste_, b, sprache_, ErstelleVornSchaumfueller(konf_, haus_, false, b, neigung_, schrauben));
      }
    }
  }

  void Dichtband(const TUniversalList* bleche, const TUniversalList* holzschrauben) {
    const TUniversalObject* gewaehlt = GetAbdichtungUntenObjekt(konf_);
    if (!gewaehlt) return;
    const std::string nummer = Artikel::GetItemNo(gewaehlt);
    const bool befestigen = GetProperty5055(konf_);
    for (int32_t i = 0; i < Anzahl(bleche); ++i) {
      const TUniversalObject* b = bleche->At(i);
      if (Artikel::GetItemNo(b) == nummer) {
        int32_t schrauben = 0;
        // The article's width serves as piece length because the tape runs along the eave: 12000
        // mm of runs at a width of 5000 need 3 pieces. The screw line below goes by pieces, not by
        // the returned screw count.
        const int32_t n = ErstelleVornTraufBleche(konf_, true, haus_, b, TQuarnBleche::GetWidth(b), neigung_,
                                                  schrauben);
        AddArtikelZeile(liste_, b, sprache_, n);
        if (befestigen) {
          if (const TUniversalObject* s = Finde(holzschrauben, TQuarnBleche::GetScrewItemNo(b))) {
            ZeileOhneGewicht(liste_, s, sprache_, n);
          }
        }
      }
      // One is added for each sheet of this type, however much tape is laid, but only with a tape
      // chosen and fastening switched on.
      if (befestigen && TQuarnBleche::GetBlechTyp(b) == btBraskoHammer) AddArtikelZeile(liste_, b, sprache_, 1);
    }
  }

  void Gummis(const TUniversalList* gummis) {
    // 20 modules need 40 of kind 1 and 20 of kind 2; a kind without an article gets no line.
    if (const TUniversalObject* g = SelectGummi(gummis, 1)) AddArtikelZeile(liste_, g, sprache_, Mal(2, module_));
    if (const TUniversalObject* g = SelectGummi(gummis, 2)) AddArtikelZeile(liste_, g, sprache_, module_);
  }

  void Schiene(const TUniversalList* schienen) {
    const double hakenmass = VornHakenmass(TModulListe::GetHeight(GetModultyp(konf_)));
    const TUniversalObject* schiene = nullptr;
    for (int32_t i = 0; i < Anzahl(schienen) && !schiene; ++i) {
      const TUniversalObject* s = schienen->At(i);
      // Both measures have to match: a module depth of 1000 with a frame height of 7 asks for a
      // rail 1050 long with hook measure 12. The first match ends the search.
      if (platform::SameValue(TRails::GetLengthMM(s), h_ + kSchienenZugabe) &&
          platform::SameValue(TRails::GetHookMM(s), hakenmass)) {
        schiene = s;
      }
    }
    if (!schiene) {
      AddPlatzhalterZeile(liste_, TFehlteil::Schiene, sprache_, strange_);
      return;
    }
    TUniversalObject* zeile = AddArtikelZeile(liste_, schiene, sprache_, strange_);
    // A rail numbered with an X is made to order: the maker has to be asked.
    if (zeile && TRails::GetItemNo(schiene).find('X') != std::string::npos) MarkiereKontakt(zeile, sprache_);
  }

  void Schienenschrauben(const TUniversalList* schienen, const TUniversalList* holzschrauben) {
    if (Anzahl(schienen) == 0) return;
    // Screw and screws per rail come from the first rail of the list, not from the one Schiene
    // chose, so they can be listed even beside a rail placeholder.
    const TUniversalObject* erste = schienen->At(0);
    const TUniversalObject* schraube = Finde(holzschrauben, TRails::GetScrewItemNo(erste));
    if (!schraube) return;
    AddArtikelZeile(liste_, schraube, sprache_, Mal(TRails::GetNoOfScrews(erste), strange_));
    SetWoodScrew(konf_, schraube);
  }

  void Kappen(const TUniversalList* kappen, const TUniversalList* holzschrauben) {
    for (int32_t i = 0; i < Anzahl(kappen); ++i) {
      const TUniversalObject* k = kappen->At(i);
      int32_t n = 0;
      // Position 1 goes with the eave pieces, 0 with the ridge pieces. The default continues the
      // outer loop, so other positions give neither a cap nor a screw line.
      switch (TRailCaps::GetPosition(k)) {
        case 1: n = traufstuecke_; break;
        case 0: n = firststuecke_; break;
        default: continue;
      }
      AddArtikelZeile(liste_, k, sprache_, n);
      if (const TUniversalObject* s = Finde(holzschrauben, TRailCaps::GetScrewItemNo(k))) {
        AddArtikelZeile(liste_, s, sprache_, Mal(TRailCaps::GetNoOfScrews(k), n));
      }
    }
  }

  void Blechverbinder(const TUniversalList* bleche) {
    for (int32_t i = 0; i < Anzahl(bleche); ++i) {
      const TUniversalObject* b = bleche->At(i);
      // One piece is listed per matching article whatever the roof size, provided its system set
      // includes the Vorn line.
      if (TQuarnBleche::GetBlechTyp(b) == btHilfe && TQuarnBleche::GetAttachmentSystemSet(b).test(kLinieVorn)) {
        ZeileOhneGewicht(liste_, b, sprache_, 1);
      }
    }
  }

  void Abdeckbleche(const TUniversalList* bleche, const TUniversalList* holzschrauben) {
    if (const TUniversalObject* oben = GewaehltesBlech(GetBlechObenObjekt(konf_), bleche)) {
      int32_t schrauben = 0;
      // Laying the sheet also sets the screw count, so this call has to come before the screw and
      // nut lines. 30 screws with 2 nuts each give 60 nuts.
      AddArtikelZeile(liste_, oben, sprache_, ErstelleVornBlecheOben(konf_, haus_, neigung_, schrauben));
      if (const TUniversalObject* s = Finde(holzschrauben, TQuarnBleche::GetScrewItemNo(oben))) {
        AddArtikelZeile(liste_, s, sprache_, schrauben);
        if (const TUniversalObject* mutter = Finde(holzschrauben, TWoodScrews::GetNutItemNo(s))) {
          AddArtikelZeile(liste_, mutter, sprache_, Mal(TWoodScrews::GetNutNumber(s), schrauben));
        }
      }
    }
    if (const TUniversalObject* mitte = GewaehltesBlech(GetArtikel20034(konf_), bleche)) {
      int32_t schrauben = 0;
      AddArtikelZeile(liste_, mitte, sprache_, ErstelleVornMittelbleche(konf_, haus_, neigung_, schrauben));
    }
    if (const TUniversalObject* seite = GewaehltesBlech(GetBlechLinksObjekt(konf_), bleche)) {
      int32_t schrauben = 0;
      AddArtikelZeile(liste_, seite, sprache_, ErstelleVornSeitenbleche(konf_, haus_, true, neigung_, schrauben));
    }
  }

 private:
  // The sheet list's article of a chosen sheet, or nil when none is chosen or
  // the list does not hold its number.
  static const TUniversalObject* GewaehltesBlech(const TUniversalObject* gewaehlt, const TUniversalList* bleche) {
    return gewaehlt ? Finde(bleche, Artikel::GetItemNo(gewaehlt)) : nullptr;
  }

  TUniversalObject* konf_;
  TUniversalObject* liste_;
  double neigung_;
  uint8_t sprache_;
  TUniversalObject* haus_;
  int32_t mitten_ = 0;
  int32_t seiten_ = 0;
  int32_t traufstuecke_ = 0;
  int32_t firststuecke_ = 0;
  int32_t module_ = 0;
  int32_t strange_ = 0;
  double h_ = 0.0;
};

}  // namespace

// A height of 5.9 gives 9, both 6 and 8 give 12, and 8.1 gives 14. Schiene looks for a rail with
// this very value, so a changed number needs a matching rail in the catalogue.
double VornHakenmass(double rahmenhoehe) {
  if (rahmenhoehe < 6.0) return 9.0;
  if (rahmenhoehe <= 8.0) return 12.0;
  return 14.0;
}

// Leeren has to stay first, as it would wipe lines already written. Without a bill list the
// function returns before it changes the plan.
void BestimmeMaterialVorn(TUniversalObject* konfiguration, const TUniversalList* bleche,
                          const TUniversalList* holzschrauben, const TUniversalList* schienen,
                          const TUniversalList* gummis, const TUniversalList* sogsicherungen,
                          const TUniversalList* schienenkappen, double neigung, uint8_t sprache, int32_t /*land*/,
                          TUniversalObject* haus) {
  TVornMaterial m(konfiguration, neigung, sprache, haus);
  if (!m.Bereit()) return;
  m.Leeren();
  m.Sogsicherungen(sogsicherungen);
  m.BaenderUndSchaum(bleche);
  m.Dichtband(bleche, holzschrauben);
  m.Gummis(gummis);
  m.Schiene(schienen);
  m.Schienenschrauben(schienen, holzschrauben);
  m.Kappen(schienenkappen, holzschrauben);
  m.Blechverbinder(bleche);
  m.Abdeckbleche(bleche, holzschrauben);
}

}  // namespace statics
