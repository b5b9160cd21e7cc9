/*
 * Turns a finished rail layout into the rest of a Vorn roof: it shifts strands beside dead areas,
 * adds strands for wide modules, and derives eave pieces, fasteners, suction guards and ridge
 * pieces from them. The steps share state only through the plan, reading the strands from it and
 * writing their results back into its lists. Steps that change strands therefore have to run
 * before those that read them, or pieces and guards would sit at old positions. The derived lists
 * are emptied before they are filled, so those steps can be repeated.
 */
#include "statics/construction/vorn/VornKonstruktion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "objectstore/UniList.h"
#include "platform/NumberFormat.h"
#include "productstore/DBModulList.h"
#include "statics/model/HausDachpunkte.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ToteBereiche.h"

namespace statics {

namespace {

using cad::TPoint3D;

constexpr double kGross = std::numeric_limits<double>::max();

// Where a strand of the next row overlaps this one, and how far the pieces
// above and below a strand reach, mm along the slope.
constexpr double kUeberlappung = 60.0;

struct TStrangLage {
  TPoint3D Anfang;  // upper end P1
  TPoint3D Ende;    // lower end P2
};

TStrangLage Lage(const TUniversalObject* strang) { return {GetStrangAnfang(strang), GetStrangEnde(strang)}; }

void SetzeX(TUniversalObject* strang, double xAnfang, double xEnde) {
  TUniversalObject* koords = GetSchienenKoords(strang);
  if (!koords) return;
  TPoint3D anfang = GetKoordP1(koords);
  TPoint3D ende = GetKoordP2(koords);
  anfang.X = xAnfang;
  ende.X = xEnde;
  SetProperty5002(koords, anfang);
  SetProperty5005(koords, ende);
}

// A strand at x over the same run up the slope as the given one.
void StrangDaneben(TUniversalObject* schienen, const TStrangLage& vorbild, double x) {
  AddStrang(schienen, {x, vorbild.Anfang.Y, vorbild.Anfang.Z}, {x, vorbild.Ende.Y, vorbild.Ende.Z});
}

bool StrictlyBetween(double wert, double unten, double oben) { return wert > unten && wert < oben; }

// Packs row and position into one whole number in which 1 mm of Y weighs as much as 10000 mm of X.
// P1 at Y = 3000 and X = 1200 gives 30001200, and a strand 800 mm further right gives 30002000.
int32_t Sortierschluessel(const TPoint3D& anfang) {
  const double wert = platform::RoundHalfEven(anfang.Y * 10000.0 + anfang.X);
  // Casting a double outside the int32_t range is undefined, so the value is clamped first. The
  // negated test also sends NaN to the lowest key.
  if (!(wert > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (wert >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(wert);
}

// The horizontal joint between two modules of the grid.
double Fuge(const TUniversalObject* plan) { return GetModulRaster(plan).Innen - GetModulMassHorizontal(plan); }

// Works in three passes: find the nearest strand on each side of the area, align strands that
// almost meet a neighbour's edge and fill the gap this opens, then sort. The area's corners may
// come in either order, hence the minimum and maximum.
void VerschiebeAnBereich(TUniversalObject* schienen, const TUniversalObject* bereich, double fuge) {
  const TPoint3D e1 = GetProperty5002(bereich);
  const TPoint3D e2 = GetProperty5005(bereich);
  const double links = std::min(e1.X, e2.X);
  const double rechts = std::max(e1.X, e2.X);

  // The nearest strands left and right of the area among those that share its rows.
  const TUniversalObject* d = nullptr;
  const TUniversalObject* c = nullptr;
  double dRechts = -kGross;
  double cLinks = kGross;
  const int32_t n = GetAnzahlStraenge(schienen);
  for (int32_t i = 0; i < n; ++i) {
    const TUniversalObject* s = GetStrang(schienen, i);
    const TStrangLage l = Lage(s);
    // The strand counts if one of the two corner heights lies within its run, ends included. P2
    // has to be the lower end for this to hold.
    const bool beruehrt = (e1.Y >= l.Ende.Y && e1.Y <= l.Anfang.Y) || (e2.Y >= l.Ende.Y && e2.Y <= l.Anfang.Y);
    if (!beruehrt) continue;
    const double rechteSeite = l.Ende.X + kVornProfilbreite;
    if (rechteSeite < links && rechteSeite > dRechts) {
      d = s;
      dRechts = rechteSeite;
    }
    if (l.Anfang.X > rechts && l.Anfang.X < cLinks) {
      c = s;
      cLinks = l.Anfang.X;
    }
  }

  // Strands of other rows that start just right of the left neighbour go onto
  // its x; the strand the gap then needs follows one joint to the right.
  if (d) {
    const TStrangLage ld = Lage(d);
    const double dSeite = ld.Ende.X + kVornProfilbreite;
    // The count is taken before the loop, so strands added inside it are not visited and cannot
    // trigger further additions.
    const int32_t anzahl = GetAnzahlStraenge(schienen);
    for (int32_t j = 0; j < anzahl; ++j) {
      TUniversalObject* s = GetStrang(schienen, j);
      const TStrangLage l = Lage(s);
      // With the left neighbour at x = 1000 its right edge is 1105, so strands starting between
      // 1026.25 and 1078.75 are caught. The neighbour itself is not, as its own range ends at
      // 1078.75. With a joint of 10 a caught strand moves to 1000 and the new one starts at 1115.
      if (!StrictlyBetween(dSeite, l.Anfang.X + 26.25, l.Ende.X + kVornProfilbreite - 26.25)) continue;
      SetzeX(s, ld.Anfang.X, ld.Ende.X);
      const TStrangLage neu = Lage(s);
      StrangDaneben(schienen, neu, neu.Ende.X + kVornProfilbreite + fuge);
    }
  }
  // Strands that end just left of the right neighbour go one profile and one
  // joint left of it, and a strand is added at the neighbour's x.
  if (c) {
    const TStrangLage lc = Lage(c);
    const int32_t anzahl = GetAnzahlStraenge(schienen);
    for (int32_t j = 0; j < anzahl; ++j) {
      TUniversalObject* s = GetStrang(schienen, j);
      const TStrangLage l = Lage(s);
      // For a right neighbour at x = 2000 only strands starting between 1921.25 and 1973.75 get
      // past this test. With a joint of 10 such a strand goes to 1885, and the added one starts at
      // 1885 + 105 + 10 = 2000.
      if (!StrictlyBetween(l.Ende.X + kVornProfilbreite, lc.Anfang.X + 26.25, lc.Ende.X + kVornProfilbreite - 26.25)) {
        continue;
      }
      SetzeX(s, lc.Anfang.X - kVornProfilbreite - fuge, lc.Ende.X - kVornProfilbreite - fuge);
      const TStrangLage neu = Lage(s);
      StrangDaneben(schienen, neu, neu.Ende.X + kVornProfilbreite + fuge);
    }
  }

  // Row by row from the lowest, left to right within a row.
  TUniversalList* liste = schienen->Children();
  if (!liste) return;
  // The sort reads the stored index, so each strand needs its key first. ErstelleTraufStuecke
  // relies on the resulting order when it takes strand 0 for the lowest row.
  for (int32_t i = 0; i < liste->Count(); ++i) liste->At(i)->SetSortIndex(Sortierschluessel(Lage(liste->At(i)).Anfang));
  liste->SortBySortIndex(true, true);
}

// An eave or ridge piece continues a strand when the strand's end lies 60 mm
// along the slope from the other strand's end (within 20 mm in y, 30 mm in z)
// at the same x (within 1 mm).
bool SetztFort(const TPoint3D& ende, const TPoint3D& anfang, double cosA, double sinA) {
  // At pitch 0 an upper end at Y = 1060 continues a lower end at Y = 1000, so the two strands
  // overlap by 60 mm. At 30 degrees the offsets are 51.96 in Y and 30 in Z.
  return std::fabs(anfang.X - ende.X) <= 1.0 && std::fabs(anfang.Y - kUeberlappung * cosA - ende.Y) <= 20.0 &&
         std::fabs(anfang.Z - kUeberlappung * sinA - ende.Z) <= 30.0;
}

}  // namespace

// For V = 1240 this is asin(13 / 1300), about 0.57 degrees.
double VornModulneigung(const TUniversalObject* plan) {
  return std::asin(13.0 / (GetModulMassVertikal(plan) + 60.0)) * 180.0 / std::numbers::pi;
}

void VerschiebeStraengeAnTotenBereichen(TUniversalObject* plan, TUniversalObject* /*haus*/) {
  const TUniversalList* tote = GetToteBereiche(plan);
  TUniversalObject* schienen = GetSchienen(plan);
  if (!tote || tote->Count() == 0 || !schienen) return;
  const double fuge = Fuge(plan);
  for (int32_t b = 0; b < tote->Count(); ++b) VerschiebeAnBereich(schienen, tote->At(b), fuge);
}

void ErstelleTraufStuecke(TUniversalObject* plan, TUniversalObject* haus) {
  TUniversalObject* stuecke = GetTraufStuecke(plan);
  if (!stuecke) return;
  LoescheTraufStuecke(stuecke);
  const TUniversalObject* schienen = GetSchienen(plan);
  const int32_t n = GetAnzahlStraenge(schienen);
  double cosA = 1.0;
  double sinA = 0.0;
  GetNeigungCosSin(plan, haus, cosA, sinA);
  const double v = GetModulMassVertikal(plan);
  const double y0 = n > 0 ? GetStrangAnfang(GetStrang(schienen, 0)).Y : kGross;

  for (int32_t i = 0; i < n; ++i) {
    const TStrangLage l = Lage(GetStrang(schienen, i));
    bool stueck = std::fabs(l.Anfang.Y - y0) <= 0.1;
    if (!stueck) {
      stueck = true;
      for (int32_t j = 0; j < n && stueck; ++j) {
        if (j != i && SetztFort(l.Ende, GetStrangAnfang(GetStrang(schienen, j)), cosA, sinA)) stueck = false;
      }
    }
    if (!stueck) continue;
    // The piece is placed from the upper end, not from P2: with V = 1000 at pitch 0 it runs from
    // 1000 to 1060 mm below P1.
    const TPoint3D anfang{l.Anfang.X, l.Anfang.Y - v * cosA, l.Anfang.Z - v * sinA};
    AddTraufStueck(stuecke, anfang,
                   {anfang.X, anfang.Y - kUeberlappung * cosA, anfang.Z - kUeberlappung * sinA});
  }
}

int32_t FindeStrangUnterModul(TUniversalObject* plan, TUniversalObject* haus, const TUniversalObject* modul) {
  const TUniversalObject* schienen = GetSchienen(plan);
  const int32_t n = GetAnzahlStraenge(schienen);
  if (GetProperty10120(plan) != 2 || n < 2 || !modul) return -1;
  // The 60 mm step from strand end to module corner is taken at the pitch less the module tilt,
  // not at the roof pitch that SetztFort works with.
  const double beta = Bogenmass(GetNeigungGrad(haus) - VornModulneigung(plan));
  const TPoint3D m = GetKoordP1(modul);
  int32_t gefunden = -1;
  for (int32_t i = 0; i <= n - 2; ++i) {
    const TPoint3D a = GetStrangAnfang(GetStrang(schienen, i));
    // Y and Z have to match, while X has some play: for a module at x = 1000 the strand may start
    // from 921.25 to 1026.25. If several strands match, the highest index wins.
    if (platform::SameValue(a.Y - kUeberlappung * std::cos(beta), m.Y) &&
        platform::SameValue(a.Z - kUeberlappung * std::sin(beta), m.Z) && m.X + 26.25 >= a.X &&
        m.X + 26.25 <= a.X + kVornProfilbreite) {
      gefunden = i;
    }
  }
  return gefunden;
}

// At a width of 900 mm the extra strand lies 300 mm right of the module's x. At 750 mm or less,
// strands and eave pieces stay untouched.
void ErstelleZusatzschienen(TUniversalObject* plan, TUniversalObject* haus) {
  const double wm = GetModulMassHorizontal(plan);
  if (!(wm > 750.0)) return;
  TUniversalObject* schienen = GetSchienen(plan);
  const TUniversalList* reihen = GetModulStraenge(plan);
  if (schienen && reihen) {
    for (int32_t r = 0; r < reihen->Count(); ++r) {
      const TUniversalList* module = reihen->At(r)->Children();
      if (!module) continue;
      for (int32_t m = 0; m < module->Count(); ++m) {
        const TUniversalObject* modul = module->At(m);
        const int32_t i = FindeStrangUnterModul(plan, haus, modul);
        if (i < 0) continue;
        StrangDaneben(schienen, Lage(GetStrang(schienen, i)), GetKoordP1(modul).X + wm / 3.0);
      }
    }
  }
  // The eave pieces made earlier do not cover the added strands. ErstelleTraufStuecke clears its
  // list first, so the second run leaves no duplicates.
  ErstelleTraufStuecke(plan, haus);
}

void ErstelleVornHaken(TUniversalObject* plan, TUniversalObject* haus) {
  const TUniversalObject* schienen = GetSchienen(plan);
  double cosA = 1.0;
  double sinA = 0.0;
  GetNeigungCosSin(plan, haus, cosA, sinA);
  // This is half of V + 60: for V = 1000 it gives 530 mm below P1, the midpoint of a strand 1060
  // mm long.
  const double mitte = GetModulMassVertikal(plan) / 2.0 + 30.0;
  const bool mitMitte = GetFlag5061(plan);
  for (int32_t i = 0; i < GetAnzahlStraenge(schienen); ++i) {
    const TUniversalObject* strang = GetStrang(schienen, i);
    TUniversalList* haken = GetHakenKoords(strang);
    if (!haken) continue;
    haken->Clear();
    const TStrangLage l = Lage(strang);
    THakenKoords::AddHakenKoord(*haken, {l.Anfang.X, l.Anfang.Y - 30.0 * cosA, l.Anfang.Z - 30.0 * sinA});
    if (mitMitte) {
      THakenKoords::AddHakenKoord(*haken, {l.Anfang.X, l.Anfang.Y - mitte * cosA, l.Anfang.Z - mitte * sinA});
    }
    THakenKoords::AddHakenKoord(*haken, {l.Ende.X, l.Ende.Y + 30.0 * cosA, l.Ende.Z + 30.0 * sinA});
  }
}

// Tests the box around the strand, not the distance to its line, so a point lifted off the roof
// still counts while its Y and Z stay between those of the ends. Bounds are inclusive.
bool LiegtAufSchiene(const TUniversalObject* plan, const TPoint3D& punkt) {
  const TUniversalObject* schienen = GetSchienen(plan);
  for (int32_t i = 0; i < GetAnzahlStraenge(schienen); ++i) {
    const TStrangLage l = Lage(GetStrang(schienen, i));
    if (punkt.X < l.Anfang.X || punkt.X > l.Anfang.X + kVornProfilbreite) continue;
    if (punkt.Y < std::min(l.Ende.Y, l.Anfang.Y) || punkt.Y > std::max(l.Ende.Y, l.Anfang.Y)) continue;
    if (punkt.Z < std::min(l.Ende.Z, l.Anfang.Z) || punkt.Z > std::max(l.Ende.Z, l.Anfang.Z)) continue;
    return true;
  }
  return false;
}

namespace {

// Places the suction guards of one module: a point at a depth along the
// tilted module, lifted twice the frame height off the roof.
class TSogsicherungen {
 public:
  // Works out once what holds for the whole roof, so that Punkt needs only a corner, an x and a
  // depth. Depth runs along the tilted module (beta), while the lift uses the roof pitch itself
  // (alpha).
  TSogsicherungen(TUniversalObject* plan, TUniversalObject* haus)
      : plan_(plan), seite_(GetSeitenSogsicherung(plan)), mitte_(GetMittenSogsicherung(plan)) {
    wm_ = GetModulMassHorizontal(plan);
    h_ = GetModulMassVertikal(plan);
    const double alpha = GetNeigungGrad(haus);
    const double beta = Bogenmass(alpha - VornModulneigung(plan));
    uY_ = std::cos(beta);
    uZ_ = std::sin(beta);
    const int32_t form = GetDachform(haus);
    // The form constants are compared as a range, so their numeric order matters. Inside it the
    // lift follows the roof's normal, at 30 degrees (-0.5, 0.87); for other forms it points along
    // -Y.
    if (form >= kDachformPultdach && form <= kDachformWalmflaeche) {
      nY_ = -std::sin(Bogenmass(alpha));
      nZ_ = std::cos(Bogenmass(alpha));
    } else {
      nY_ = -1.0;
      nZ_ = 0.0;
    }
    abhebung_ = 2.0 * TModulListe::GetHeight(GetModultyp(plan));
    system_ = GetBefestigungssystem(plan);
  }

  // Clears both lists before looking at the modules, so a plan without modules ends up without
  // guards. A strand with a single module has no seam and gets both outer edges from that module.
  void Legen() {
    LoescheSeitenSogsicherungen(seite_);
    LoescheMittenSogsicherungen(mitte_);
    const TUniversalList* reihen = GetModulStraenge(plan_);
    if (!reihen) return;
    for (int32_t r = 0; r < reihen->Count(); ++r) {
      const TUniversalList* module = reihen->At(r)->Children();
      if (!module) continue;
      for (int32_t k = 0; k + 1 < module->Count(); ++k) Paar(GetKoordP1(module->At(k)), GetKoordP1(module->At(k + 1)));
    }
    for (int32_t r = 0; r < reihen->Count(); ++r) {
      const TUniversalList* module = reihen->At(r)->Children();
      if (!module || module->Count() == 0) continue;
      const TPoint3D erster = GetKoordP1(module->At(0));
      const TPoint3D letzter = GetKoordP1(module->At(module->Count() - 1));
      SeitenPaar(erster, erster.X - 2.0);
      SeitenPaar(letzter, letzter.X + wm_ + 2.0);
    }
  }

 private:
  // Depth counts from the module's upper edge downwards, hence the minus. X is passed through,
  // because neither tilt nor lift has a part across the slope.
  TPoint3D Punkt(const TPoint3D& p1, double x, double tiefe) const {
    return {x, p1.Y - tiefe * uY_ + abhebung_ * nY_, p1.Z - tiefe * uZ_ + abhebung_ * nZ_};
  }

  void Seite(const TPoint3D& p1, double x, double tiefe) {
    AddSeitenSogsicherung(seite_, Punkt(p1, x, tiefe - 15.0), Punkt(p1, x, tiefe + 15.0));
  }
  void SeitenPaar(const TPoint3D& p1, double x) {
    Seite(p1, x, h_ / 4.0);
    Seite(p1, x, 3.0 * h_ / 4.0);
  }
  void Mitte(const TPoint3D& p1, double x, double von, double bis) {
    AddMittenSogsicherung(mitte_, Punkt(p1, x, von), Punkt(p1, x, bis));
  }

  // The seam between module a and its right neighbour b.
  void Paar(const TPoint3D& a, const TPoint3D& b) {
    // Half the gap puts x in the middle of the seam: a at 0, a width of 600 and b at 610 give s =
    // 5 and x = 605.
    const double s = (b.X - a.X - wm_) / 2.0;
    const double x = a.X + wm_ + s;
    // The depth tested is where the first middle guard starts in each system, and this one point
    // decides for the whole seam. Without a strand there, both modules get side guards at their
    // own edges instead.
    double pruefTiefe = 72.0;
    if (system_ == 1) pruefTiefe = h_ / 4.0;
    if (system_ == 2) pruefTiefe = h_ / 4.0 - 60.0;
    if (LiegtAufSchiene(plan_, Punkt(a, x, pruefTiefe))) {
      if (system_ == 1) {
        Mitte(a, x, h_ / 4.0, h_ / 4.0);
        Mitte(a, x, 3.0 * h_ / 4.0, 3.0 * h_ / 4.0);
      } else if (system_ == 2) {
        Mitte(a, x, h_ / 4.0 - 60.0, h_ / 4.0 + 60.0);
        Mitte(a, x, 3.0 * h_ / 4.0 - 60.0, 3.0 * h_ / 4.0 + 60.0);
      } else {
        // This guard is h - 144 mm long, the same measure by which the bill of material chooses
        // the system-3 article.
        Mitte(a, x, 72.0, h_ - 72.0);
      }
      return;
    }
    // In the example above these lie at x = 608 and 602. Both take their height from module a, so
    // the two modules have to be level.
    SeitenPaar(a, b.X - 2.0);
    SeitenPaar(a, a.X + wm_ + 2.0);
  }

  TUniversalObject* plan_;
  TUniversalObject* seite_;
  TUniversalObject* mitte_;
  double wm_ = 0.0;
  double h_ = 0.0;
  double uY_ = 1.0;
  double uZ_ = 0.0;
  double nY_ = 0.0;
  double nZ_ = 1.0;
  double abhebung_ = 0.0;
  uint8_t system_ = 0;
};

}  // namespace

void ErstelleVornSogsicherungen(TUniversalObject* plan, TUniversalObject* haus) {
  TSogsicherungen(plan, haus).Legen();
}

void ErstelleFirstStuecke(TUniversalObject* plan, TUniversalObject* haus) {
  TUniversalObject* stuecke = GetFirstStuecke(plan);
  if (!stuecke) return;
  LoescheFirstStuecke(stuecke);
  const TUniversalObject* schienen = GetSchienen(plan);
  const int32_t n = GetAnzahlStraenge(schienen);
  if (n == 0) return;
  double cosA = 1.0;
  double sinA = 0.0;
  GetNeigungCosSin(plan, haus, cosA, sinA);

  double yOben = -kGross;
  for (int32_t i = 0; i < n; ++i) yOben = std::max(yOben, GetStrangAnfang(GetStrang(schienen, i)).Y);

  // 13 mm along the upward normal of the last strand: (P1 - P2) x (-100, 0, 0).
  const TStrangLage letzter = Lage(GetStrang(schienen, n - 1));
  const TPoint3D r{letzter.Anfang.X - letzter.Ende.X, letzter.Anfang.Y - letzter.Ende.Y,
                   letzter.Anfang.Z - letzter.Ende.Z};
  // For P1 - P2 = (0, 866, 500) this gives (0, -50000, 86600) and an offset of about (0, -6.5,
  // 11.26); the factor 100 cancels out. The one offset serves all strands, so they have to share a
  // slope. A strand of zero length gives no offset.
  const TPoint3D normale{0.0, -100.0 * r.Z, 100.0 * r.Y};
  const double laenge = std::sqrt(normale.Y * normale.Y + normale.Z * normale.Z);
  const TPoint3D versatz = laenge > 0.0 ? TPoint3D{0.0, 13.0 * normale.Y / laenge, 13.0 * normale.Z / laenge}
                                        : TPoint3D{};
  // Unlike the eave pieces, the ridge pieces follow the module's tilt, and they start from the
  // eave angle.
  const double kipp = Bogenmass(GetTraufwinkel(haus) - VornModulneigung(plan));

  for (int32_t i = 0; i < n; ++i) {
    const TStrangLage l = Lage(GetStrang(schienen, i));
    bool stueck = platform::SameValue(l.Anfang.Y, yOben);
    if (!stueck && std::fabs(l.Anfang.Y - yOben) > 0.1) {
      stueck = true;
      for (int32_t k = 0; k < n && stueck; ++k) {
        // The roles are swapped against ErstelleTraufStuecke: another strand's lower end is held
        // against this upper end, so a hit means that a strand follows above.
        if (k != i && SetztFort(GetStrangEnde(GetStrang(schienen, k)), l.Anfang, cosA, sinA)) stueck = false;
      }
    }
    if (!stueck) continue;
    const TPoint3D anfang{l.Anfang.X + versatz.X, l.Anfang.Y + versatz.Y, l.Anfang.Z + versatz.Z};
    AddFirstStueck(stuecke, anfang,
                   {anfang.X, anfang.Y - kUeberlappung * std::cos(kipp), anfang.Z - kUeberlappung * std::sin(kipp)});
  }
}

}  // namespace statics
