/*
 * Turns the extents of a module field into sheet pieces with positions and into the matching parts
 * list lines. The extents are measured first, the offered sheets are sorted into roles, and the
 * search picks the counts per field sheet before the columns are laid. One laying object carries
 * extents, pitch and target lists through the steps. Several steps share a pattern: count the
 * pieces, count again with the overlaps added, then push the last piece back by the excess.
 */
#include "statics/construction/quarn/QuarnBleche.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "objectstore/UniList.h"
#include "platform/NumberFormat.h"
#include "productstore/DBQuarnBlech_.h"
#include "productstore/DBWoodScrew_.h"
#include "statics/construction/SetAbdeckung.h"
#include "statics/construction/quarn/QuarnArtikel.h"
#include "statics/construction/quarn/QuarnBlechKombination.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {

namespace {

using Blech = TQuarnBleche;
using Artikel = TCustomArtikelList;
using cad::TPoint3D;

// More pieces than this in one step only come from a sheet measure that is
// no real one (a width of a fraction of a millimetre); such a step is left out.
constexpr int32_t kHoechstensStuecke = 100000;
constexpr int kRolleObenKurzKopie = btOben;  // the narrow top sheet's piece is a top sheet

// The extents of the module field.
struct TFeld {
  double X0 = 0.0;
  double XR = 0.0;
  double D = 0.0;     // width along the eave
  double YTop = 0.0;
  double ZTop = 0.0;
  double YBot = 0.0;
  double ZBot = 0.0;
  double P = 0.0;     // length up the slope
};

// Y is the horizontal run, so the length up the slope is the run divided by the cosine: 3464 mm at
// 30° give 3464 / 0.866 = 4000 mm. With an orientation other than 0 and 1, D, P and the lower edge
// stay 0 while X0, XR and the upper edge are set.
TFeld Feldmasse(TUniversalObject* plan, double cosA) {
  TFeld f;
  const TUniversalList* reihen = GetModulStraenge(plan);
  if (CountChildItems(reihen) == 0) return f;  // no module: nothing to cover
  f.X0 = GetModulfeldMinX(reihen);
  f.XR = GetModulfeldMaxX(reihen);
  f.YTop = GetModulfeldMaxY(reihen);
  f.ZTop = GetModulfeldMaxZ1(reihen);
  const uint8_t ausrichtung = GetModulausrichtung(plan);
  if (ausrichtung == 0 || ausrichtung == 1) {
    f.D = f.XR - f.X0;
    f.YBot = GetModulfeldMinY(reihen);
    f.ZBot = GetModulfeldMinZ(reihen);
    f.P = (f.YTop - f.YBot) / cosA;
  }
  return f;
}

// The sheets of the list by their role in the covering.
struct TRollen {
  // The list order is also the order down a column and the index order of the counts in
  // TFeldblechWahl.
  std::vector<const TUniversalObject*> Feldbleche;  // type 1 with the plan's drip-stop choice
  // The first type 1 sheet whatever its drip stop. It is set whenever Feldbleche has an entry,
  // since such an entry is of type 1 too, so its width is read without a null test.
  const TUniversalObject* Spaltenbreite = nullptr;
  const TUniversalObject* ObenKurz = nullptr;
  const TUniversalObject* Stoss = nullptr;
  const TUniversalObject* EckeLinks = nullptr;
  const TUniversalObject* EckeRechts = nullptr;
  const TUniversalObject* Tritthilfe = nullptr;
  const TUniversalObject* Kompriband = nullptr;
  const TUniversalObject* Hammer = nullptr;
};

// Field sheets are collected; another role goes to the first sheet that fits it, so the list order
// decides. The result points into `bleche`, which has to outlive it.
TRollen Zuordnen(const TUniversalObject* plan, const TUniversalList* bleche) {
  TRollen r;
  for (int32_t i = 0; bleche && i < bleche->Count(); ++i) {
    const TUniversalObject* blech = bleche->At(i);
    const TBlechTyp typ = Blech::GetBlechTyp(blech);
    if (typ == btFeld && Blech::GetDripStop(blech) == GetDripStop(plan)) r.Feldbleche.push_back(blech);
    auto nimm = [blech](const TUniversalObject*& rolle, bool bedingung) {
      if (!rolle && bedingung) rolle = blech;
    };
    switch (typ) {
      case btFeld: nimm(r.Spaltenbreite, true); break;
      case btObenKurz: nimm(r.ObenKurz, true); break;
      case btHilfe: nimm(r.Stoss, true); break;
      case btEckeLinks: nimm(r.EckeLinks, GetEckBleche(plan)); break;
      case btEckeRechts: nimm(r.EckeRechts, GetEckBleche(plan)); break;
      case btSteps: nimm(r.Tritthilfe, GetProperty5052(plan)); break;
      case btKompriBand: nimm(r.Kompriband, GetProperty5053(plan)); break;
      case btBraskoHammer: nimm(r.Hammer, GetProperty5055(plan)); break;
      default: break;
    }
  }
  return r;
}


// A count of pieces that a step can lay.
bool Machbar(int32_t anzahl) { return anzahl <= kHoechstensStuecke; }

// Clamps a 64-bit count instead of letting the conversion to 32 bits wrap.
int32_t Begrenzt(int64_t wert) {
  return static_cast<int32_t>(std::clamp<int64_t>(wert, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

std::string Beschreibung(const TUniversalObject* artikel) { return Artikel::GetDescription_DEU(artikel); }

// Lege puts a piece with its position into the plan's sheet list; Zeile and EinzelnOderSet put
// article counts into the parts list. Nothing links the two, so a step that lays s pieces has to
// book them itself. Tape, fillers and sealings are booked without being laid.
class TBlechLegung {
 public:
  TBlechLegung(TUniversalObject* plan, const TUniversalList* holzschrauben, const TUniversalList* muttern,
               double neigungGrad, uint8_t sprache)
      : holzschrauben_(holzschrauben),
        muttern_(muttern),
        sprache_(sprache),
        cos_(std::cos(neigungGrad * M_PI / 180.0)),
        sin_(std::sin(neigungGrad * M_PI / 180.0)),
        feld_(Feldmasse(plan, cos_)),
        stueckliste_(GetStueckliste(plan)),
        stuecke_(GetBlechList(plan)) {}

  const TFeld& Feld() const { return feld_; }
  double Cos() const { return cos_; }
  double Sin() const { return sin_; }

  // The piece is created in the sheet list and returned for later changes. The result is null when
  // the plan has no sheet list; the parts list is still filled then.
  TUniversalObject* Lege(const TUniversalObject* artikel, const TPoint3D& punkt) {
    if (!stuecke_) return nullptr;
    TUniversalObject* blech = AddBlech(*stuecke_);
    SetBlechKoord(blech, punkt);
    SetBlechTyp(blech, artikel);
    return blech;
  }
  void Zeile(const TUniversalObject* artikel, int32_t anzahl) {
    AddArtikelZeile(stueckliste_, artikel, sprache_, anzahl);
  }
  void EinzelnOderSet(const TUniversalObject* artikel, int32_t anzahl) {
    ListeEinzelnOderSet(stueckliste_, artikel, sprache_, anzahl);
  }
  const TUniversalObject* Schraube(const TUniversalObject* artikel) const {
    return FindeSchraube(holzschrauben_, artikel);
  }

  void Feldbleche(const TRollen& rollen, const TFeldblechWahl& wahl, double ueberlappung,
                  const TQuarnAdapterSchrauben& adapter);
  void ObereBleche(const TUniversalObject* oben, const TUniversalObject* kurz);
  void UntereBleche(TUniversalObject* unten);
  void Fueller(const TUniversalObject* fueller);
  void Abdichtungen(const TUniversalObject* oben, const TUniversalObject* seitlich);
  void Seitenbleche(const TUniversalObject* blech, bool links);
  void Eckbleche(const TRollen& rollen);
  void Kompriband(const TUniversalObject* band);

 private:
  void SchraubenUndKalotten(const TUniversalObject* schraube, int32_t schrauben, int32_t kalotten);

  const TUniversalList* holzschrauben_;
  const TUniversalList* muttern_;
  uint8_t sprache_;
  // Must stay declared above feld_: members are initialised in declaration order, and feld_ is
  // computed from cos_.
  double cos_;
  double sin_;
  TFeld feld_;
  TUniversalObject* stueckliste_;
  TUniversalList* stuecke_;
};

// Needs at least one field sheet and a choice whose counts match rollen.Feldbleche in length and
// order. BestimmeQuarnBleche meets this by building the lengths for the search from that same
// list.
void TBlechLegung::Feldbleche(const TRollen& rollen, const TFeldblechWahl& wahl, double ueberlappung,
                              const TQuarnAdapterSchrauben& adapter) {
  const std::vector<const TUniversalObject*>& bleche = rollen.Feldbleche;
  const size_t k = bleche.size();
  const double p = feld_.P;

  // Columns along the eave.
  const double b = feld_.D + 100.0;
  const double w = Blech::GetWidth(rollen.Spaltenbreite);
  int32_t spalten = 0;
  double ueberschuss = 0.0;
  if (w > 0.0) {
    // The first pass counts columns without overlap, the second adds the overlaps of that count. D
    // = 5900 makes b = 6000; with w = 1100 and 75 mm overlap the passes give 6 and, with u = 375,
    // again 6. The excess is 6600 - 6375 = 225 mm.
    spalten = CeilToWhole(b / w);
    const double u = (spalten - 1.0) * ueberlappung;
    spalten = CeilToWhole((b + u) / w);
    ueberschuss = w * spalten - (b + u);
  }
  if (!Machbar(spalten)) spalten = 0;
  int64_t stueckJeSpalte = 0;
  // Columns alone can be within the limit while columns times rows are not, so the product is
  // tested too, in 64 bits because 32 could overflow.
  for (int32_t c : wahl.Anzahlen) stueckJeSpalte += c;
  if (stueckJeSpalte * std::max(spalten, 0) > kHoechstensStuecke) spalten = 0;

  // The covering starts 50 mm left of the field and, through the 100 mm in b, ends 50 mm right of
  // it. In the example the last column stands at -50 + 5 * 1025 - 225 = 4850 mm from X0 and ends
  // at 5950.
  TPoint3D s{feld_.X0 - 50.0, feld_.YTop, feld_.ZTop};
  const double ersteBreite = Blech::GetWidth(bleche.front());
  for (int32_t v = 1; v <= spalten; ++v) {
    double y = 0.0;
    double ueberstand = 0.0;
    for (size_t i = 0; i < k; ++i) {
      const double l = Blech::GetLength(bleche[i]);
      for (int32_t stueck = 1; stueck <= wahl.Anzahlen[i]; ++stueck) {
        // punkt keeps the place of this piece while s moves on. The corrections go to punkt alone,
        // or the next piece would inherit them.
        TPoint3D punkt = s;
        // The length covered so far, with 0 marking the first piece, which counts in full. Two
        // pieces of 3500 mm on p = 6500 give 3500, then 3500 + 3300 = 6800, so ueberstand is 300
        // and the last piece moves up by that.
        y = y == 0.0 ? std::trunc(l) : y + std::trunc(l - kFeldblechUeberlappung);
        if (y > p) ueberstand = y - p;
        s.Y -= (l - kFeldblechUeberlappung) * cos_;
        s.Z -= (l - kFeldblechUeberlappung) * sin_;
        if (v == spalten) punkt.X -= ueberschuss;
        // The lowest piece of a column reaches down past the field: it moves up
        // by what the column is longer than the field.
        if (i + 1 == k && stueck == wahl.Anzahlen[i]) {
          punkt.Y += ueberstand * cos_;
          punkt.Z += ueberstand * sin_;
        }
        Lege(bleche[i], punkt);
      }
    }
    s = {s.X + ersteBreite - ueberlappung, feld_.YTop, feld_.ZTop};
  }
  WriteCalcLog("");

  // Lines, sheet screws and calottes. The adapters' screws already hold
  // their share of the sheets.
  const int32_t start = Begrenzt(-(static_cast<int64_t>(adapter.Mitte) + adapter.Oben + adapter.Unten));
  // Both totals start at or below zero when adapters bring screws: 10 middle, 4 top and 4 bottom
  // ones make -18.
  int64_t schrauben = start;
  int64_t kalotten = start;
  std::string schraubenText =
      "Blechschrauben = - AdapterSchrauben - EndadapterSchrauben + SchraubenProBlech = " + std::to_string(start);
  std::string kalottenText =
      "Kalotten = - AdapterSchrauben - EndadapterSchrauben + KalottenProBlech = " + std::to_string(start);
  int64_t zeilen = 0;
  const TUniversalObject* schraube = nullptr;
  for (size_t i = 0; i < k; ++i) {
    const int32_t c = wahl.Anzahlen[i];
    zeilen += c;
    if (c <= 0) continue;
    Zeile(bleche[i], Begrenzt(static_cast<int64_t>(spalten) * c));
    const int32_t jeBlech = Blech::GetNoOfScrews(bleche[i]);
    schraube = Schraube(bleche[i]);
    if (schraube) {
      // One screw per 0.3 m of outline plus 4, with 5 % added, rounded down: p = 6000 and b = 9000
      // give (30 / 0.3 + 4) * 1.05 = 109.2, so 109.
      const int64_t umfang = FloorToWhole(((p / 1000.0 + b / 1000.0) * 2.0 / 0.3 + 4.0) * 1.05);
      const int64_t dazu = umfang + static_cast<int64_t>(spalten) * c * jeBlech;
      schrauben += dazu;
      kalotten += dazu;
    }
    const std::string proBlech = " + Spalten(" + std::to_string(spalten) + ")*Zeilen(" + std::to_string(c) +
                                 ")*SchraubenProBlech(" + std::to_string(jeBlech) + ")";
    schraubenText += proBlech + " + (((FeldBreite(" + Zahl0(p / 1000.0) + ")+FeldLaenge(" + Zahl0(b / 1000.0) +
                     "))*2)/0.3 + 4)*1.05";
    kalottenText += proBlech;
  }
  WriteCalcLog(schraubenText);
  WriteCalcLog("Blechschrauben = " + std::to_string(Begrenzt(schrauben)));
  WriteCalcLog(kalottenText);
  WriteCalcLog("Kalotten = " + std::to_string(Begrenzt(kalotten)));

  // zeilen is the number of pieces in one column. Four rows in 6 columns book (4 - 2) * 6 = 12;
  // one or two rows book none.
  if (zeilen > 2 && rollen.Stoss) EinzelnOderSet(rollen.Stoss, Begrenzt((zeilen - 2) * spalten));
  SchraubenUndKalotten(schraube, Begrenzt(schrauben), Begrenzt(kalotten));
}

// Sets are booked first, and what they leave over goes in as the article itself. The calotte is
// found through the nut number of the screw, so without a screw neither is booked.
void TBlechLegung::SchraubenUndKalotten(const TUniversalObject* schraube, int32_t schrauben, int32_t kalotten) {
  if (!schraube) return;
  int32_t rest = DeckeMitQuarnSets(stueckliste_, holzschrauben_, schraube, schrauben, sprache_);
  if (rest > 0) Zeile(schraube, ArtikelFuerStueck(schraube, rest));
  const TUniversalObject* kalotte = FindeArtikelNr(muttern_, TWoodScrews::GetNutItemNo(schraube));
  if (!kalotte) return;
  rest = DeckeMitQuarnSets(stueckliste_, muttern_, kalotte, kalotten, sprache_);
  if (rest > 0) Zeile(kalotte, ArtikelFuerStueck(kalotte, rest));
}

// Full sheets fill the width and one more piece closes the remainder: the narrow sheet if there is
// one and at most 970 mm remain, else another full one. With D = 3300, w = 1500 and two full
// sheets, u is 200 and rest 500. Without a narrow sheet s becomes 3 and e = 4500 - 3500 - 200 =
// 800, so the last piece starts at 1800 and ends at 3300.
void TBlechLegung::ObereBleche(const TUniversalObject* oben, const TUniversalObject* kurz) {
  const double w = Blech::GetWidth(oben);
  // The negated test turns away NaN as well as 0 and negative widths before the divisions.
  if (!(w > 0.0)) return;
  const double d = feld_.D;
  int32_t s = Ganzzahl(d / w);
  const double u = (s - 1.0) * 200.0;
  s = Ganzzahl((d + u) / w);
  const double rest = d + u - w * s;
  const bool mitKurz = kurz && (rest <= 970.0 || platform::SameValue(rest, 970.0));
  double e = 0.0;
  if (mitKurz) {
    // The closing piece adds one joint to those in u, hence the further 200.
    e = w * s + Blech::GetWidth(kurz) - (d + u) - 200.0;
    ++s;
  } else {
    ++s;
    e = w * s - (d + u) - 200.0;
  }
  if (!Machbar(s)) return;
  const double l = Blech::GetLength(oben);
  for (int32_t v = 1; v <= s; ++v) {
    const bool schmal = mitKurz && v == s;
    const TUniversalObject* artikel = schmal ? kurz : oben;
    TPoint3D punkt{feld_.X0 + (Blech::GetWidth(artikel) - 200.0) * (v - 1), feld_.YTop + (l - 100.0) * cos_,
                   feld_.ZTop + (l - 100.0) * sin_};
    if (v == s) punkt.X -= e;
    TUniversalObject* stueck = Lege(artikel, punkt);
    // The piece's own copy says it is a top sheet; the article list keeps the narrow type.
    if (schmal && stueck) Blech::SetBlechTyp(GetBlechTyp(stueck), kRolleObenKurzKopie);
  }
  if (mitKurz) {
    Zeile(oben, s - 1);
    Zeile(kurz, 1);
  } else {
    Zeile(oben, s);
  }
  WriteCalcLog("obere Bleche: " + Beschreibung(oben) + " (Blechbreite=" + Zahl0(w) + ", PVLänge=" + Zahl0(d) +
               ", Spalten=" + std::to_string(s) + ", Überlappung=" + Zahl0(u) + ")");
  WriteCalcLog("");
}

// The sheets reach 400 mm past the field on both sides, hence D + 800. D = 5200 with w = 2200
// gives 3 sheets in both passes, u = 400 and e = 6600 - 6400 = 200; the last sheet starts at 3400
// mm from X0 and ends at 5600.
void TBlechLegung::UntereBleche(TUniversalObject* unten) {
  const double w = Blech::GetWidth(unten);
  if (!(w > 0.0)) return;
  const double d = feld_.D;
  int32_t s = CeilToWhole((d + 800.0) / w);
  const double u = (s - 1.0) * 200.0;
  s = CeilToWhole((d + 800.0 + u) / w);
  if (!Machbar(s)) return;
  double e = 0.0;
  if (s < 2) {
    // Changes the passed article itself, which is why `unten` is not const. It comes before Lege
    // so that the piece is made from the cut article; w keeps the uncut width for the log.
    Blech::SetWidth(unten, d + 800.0 + u);  // one sheet, cut to the width
  } else {
    e = w * s - (d + 800.0 + u);
  }
  for (int32_t v = 1; v <= s; ++v) {
    TPoint3D punkt{feld_.X0 - 400.0 + (w - 200.0) * (v - 1), feld_.YBot, feld_.ZBot};
    if (v == s) punkt.X -= e;
    Lege(unten, punkt);
  }
  Zeile(unten, s);
  WriteCalcLog("untere Bleche: " + Beschreibung(unten) + " (Blechbreite=" + Zahl0(w) + ", PVLänge=" + Zahl0(d) +
               ", Spalten=" + std::to_string(s) + ", Überlappung=" + Zahl0(u) + ")");
  WriteCalcLog("");
  if (const TUniversalObject* schraube = Schraube(unten)) Zeile(schraube, s);
}

// Fillers sit side by side without overlap: D = 5000 with w = 1200 gives ceil(4.17) = 5.
void TBlechLegung::Fueller(const TUniversalObject* fueller) {
  const double w = Blech::GetWidth(fueller);
  if (!(w > 0.0)) return;
  const int32_t s = CeilToWhole(feld_.D / w);
  Zeile(fueller, s);
  WriteCalcLog("Blechfüller: " + Beschreibung(fueller) + " (Blechbreite=" + Zahl0(w) + ", PVLänge=" +
               Zahl0(feld_.D) + ", Spalten=" + std::to_string(s) + ")");
  WriteCalcLog("");
}

// The upper sealing is counted along the width, the side one along the slope. Either may be null;
// a length that is not positive drops its line and keeps the division valid.
void TBlechLegung::Abdichtungen(const TUniversalObject* oben, const TUniversalObject* seitlich) {
  if (oben && Blech::GetLength(oben) > 0.0) {
    Zeile(oben, CeilToWhole(feld_.D / Blech::GetLength(oben)));
    const TUniversalObject* schraube = Schraube(oben);
    // The screws sit one screw length apart along the sealing.
    if (schraube && TWoodScrews::GetLengthOfScrewMM(schraube) > 0.0) {
      Zeile(schraube, CeilToWhole(feld_.D / TWoodScrews::GetLengthOfScrewMM(schraube)));
    }
  }
  if (seitlich && Blech::GetLength(seitlich) > 0.0) Zeile(seitlich, CeilToWhole(feld_.P / Blech::GetLength(seitlich)));
}

// The sheets butt against each other, and the last one is pushed up the slope until it ends 100 mm
// below the field. With P = 5000 and l = 2000, n is 3 and ueber 900, so the last sheet starts at
// 4000 - 900 = 3100 and ends at 5100.
void TBlechLegung::Seitenbleche(const TUniversalObject* blech, bool links) {
  const double l = Blech::GetLength(blech);
  if (!(l > 0.0)) return;
  const double w = Blech::GetWidth(blech);
  const double p = feld_.P;
  const int32_t n = CeilToWhole((p + 100.0) / l);
  if (!Machbar(n)) return;
  const double ueber = l * n - (p + 100.0);
  // The point is the left edge of a sheet, so the left row steps out by its width and the right
  // row starts at the field's end.
  const double x = links ? feld_.X0 - w : feld_.XR;
  for (int32_t r = 1; r <= n; ++r) {
    TPoint3D punkt{x, feld_.YTop - l * (r - 1) * cos_, feld_.ZTop - l * (r - 1) * sin_};
    if (r == n) {
      punkt.Y += ueber * cos_;
      punkt.Z += ueber * sin_;
    }
    Lege(blech, punkt);
  }
  Zeile(blech, n);
  WriteCalcLog(std::string(links ? "linke Bleche: " : "rechte Bleche: ") + Beschreibung(blech) + " (Blechlänge=" +
               Zahl0(l) + ", PVBreite=" + Zahl0(p) + ", Zeilen=" + std::to_string(n) + ", Überlappung=" +
               Zahl0(ueber) + ")");
  WriteCalcLog("");
  if (const TUniversalObject* schraube = Schraube(blech)) {
    EinzelnOderSet(schraube, FloorToWhole((p / 1000.0 / 0.3 + 2.0) * 1.05));
  }
  // A second fastener at every joint between two side sheets.
  if (const TUniversalObject* stoss = FindeArtikelNr(holzschrauben_, Blech::GetWoodScrewItemNo(blech))) {
    EinzelnOderSet(stoss, n - 1);
  }
}

// A role is null when the plan wants no corner sheets or the list holds none; that corner is then
// skipped.
void TBlechLegung::Eckbleche(const TRollen& rollen) {
  if (const TUniversalObject* ecke = rollen.EckeLinks) {
    Zeile(ecke, 1);
    Lege(ecke, {feld_.X0 - Blech::GetWidth(ecke), feld_.YTop + Blech::GetLength(ecke) * cos_, feld_.ZTop});
  }
  if (const TUniversalObject* ecke = rollen.EckeRechts) {
    Zeile(ecke, 1);
    Lege(ecke, {feld_.XR, feld_.YTop + Blech::GetLength(ecke) * cos_, feld_.ZTop});
  }
}

// The tape runs along both sides and once across the width. The pieces of the first count add 200
// mm apiece, which can call for another: P = 5000 and D = 6000 give 16000, so 5 pieces at l =
// 3300; 17000 / 3300 = 5.15 then makes 6.
void TBlechLegung::Kompriband(const TUniversalObject* band) {
  const double l = Blech::GetLength(band);
  if (!(l > 0.0)) return;
  const double umfang = 2.0 * feld_.P + feld_.D;
  int32_t n = CeilToWhole(umfang / l);
  const double laenge = umfang + 200.0 * n;
  n = CeilToWhole(laenge / l);
  Zeile(band, n);
  WriteCalcLog("Kompriband: " + Beschreibung(band) + " (Bandlänge=" + Zahl0(l) + ", PVUmfang=" + Zahl0(umfang) +
               ", Anzahl=" + std::to_string(n));
  WriteCalcLog("");
}

}  // namespace

// An unknown code gives 0, which sets the columns edge to edge.
double GetFeldblechSeitenueberlappung(int32_t land) {
  switch (land) {
    case 1: return 150.0;
    case 0:
    case 2:
    case 3: return 75.0;
    default: return 0.0;
  }
}

// The field sheets come first, then the edge parts. A part whose article the plan lacks is skipped
// without stopping the others.
void BestimmeQuarnBleche(TUniversalObject* konfiguration, const TUniversalList* bleche,
                         const TUniversalList* holzschrauben, const TUniversalList* muttern, double neigungGrad,
                         uint8_t sprache, int32_t land, const TQuarnAdapterSchrauben& adapterSchrauben) {
  TBlechLegung legung(konfiguration, holzschrauben, muttern, neigungGrad, sprache);
  const TFeld& feld = legung.Feld();
  WriteCalcLog("Feldgröße wurde ermittelt");
  const TRollen rollen = Zuordnen(konfiguration, bleche);
  WriteCalcLog("Bleche wurden zugeordnet");

  std::vector<double> laengen;
  // Becomes the largest count that a single sheet type would need and bounds the counts of the
  // search. For P = 6500 a 3500 mm sheet needs 2 and a 2000 mm sheet 4, so n = 4 and there are 5 *
  // 5 = 25 candidates. Two long sheets win: 2 * 3300 + 200 = 6800, 300 mm over.
  int32_t n = 0;
  for (const TUniversalObject* blech : rollen.Feldbleche) {
    laengen.push_back(Blech::GetLength(blech));
    n = std::max(n, FeldblecheJeSpalte(feld.P, laengen.back()));
  }
  WriteCalcLog("Anzahl der Feldblechkombinationen" + std::to_string(AnzahlFeldblechKombinationen(n, laengen.size())) +
               " aus " + std::to_string(laengen.size()) + " Feldblechen");
  for (const TUniversalObject* blech : rollen.Feldbleche) {
    WriteCalcLog(Beschreibung(blech) + " (Dripstop: " + (Blech::GetDripStop(blech) ? "-1" : "0"));
  }

  const TFeldblechWahl wahl = WaehleFeldbleche(laengen, n, feld.P);
  WriteCalcLog("Ermittlung der vertikalen Blechaufteilung (Überlappung=200)");
  std::string aufteilung;
  for (size_t i = 0; i < rollen.Feldbleche.size(); ++i) {
    aufteilung += "Blech: " + Beschreibung(rollen.Feldbleche[i]) + " (" + std::to_string(wahl.Anzahlen[i]) + "x) / ";
  }
  WriteCalcLog(aufteilung);
  // Without a candidate the counts are 0 and the waste is shown as 0.
  WriteCalcLog("Gesamtlänge der Bleche = " + Zahl0(feld.P + wahl.Verschnitt) + " / \"Verschnitt\" = " +
               Zahl0(wahl.Verschnitt));
  WriteCalcLog("");

  // Both tests are needed. Without field sheets the empty choice still totals 200 mm, so it counts
  // as found when P is below 200, and Feldbleche would call front() on an empty list. With sheets
  // but no module, the counts are 0 and nothing is laid or booked.
  if (!rollen.Feldbleche.empty() && wahl.Gefunden) {
    legung.Feldbleche(rollen, wahl, GetFeldblechSeitenueberlappung(land), adapterSchrauben);
  }
  WriteCalcLog("");

  if (const TUniversalObject* oben = GetBlechObenObjekt(konfiguration)) legung.ObereBleche(oben, rollen.ObenKurz);
  if (TUniversalObject* unten = GetBlechUntenObjekt(konfiguration)) legung.UntereBleche(unten);
  if (const TUniversalObject* fueller = GetAbdichtungUntenObjekt(konfiguration)) legung.Fueller(fueller);
  legung.Abdichtungen(GetAbdichtungObenObjekt(konfiguration), GetAbdichtungSeitlichObjekt(konfiguration));
  if (const TUniversalObject* links = GetBlechLinksObjekt(konfiguration)) legung.Seitenbleche(links, true);
  if (const TUniversalObject* rechts = GetBlechRechtsObjekt(konfiguration)) legung.Seitenbleche(rechts, false);
  legung.Eckbleche(rollen);
  if (rollen.Tritthilfe) legung.Zeile(rollen.Tritthilfe, 1);
  if (rollen.Hammer) legung.Zeile(rollen.Hammer, 1);
  if (rollen.Kompriband) legung.Kompriband(rollen.Kompriband);
}

}  // namespace statics
