#include "statics/construction/vorn/VornBleche.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "objectstore/UniList.h"
#include "productstore/DBQuarnBlech_.h"
#include "statics/model/HausDachpunkte.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {

namespace {

using cad::TPoint3D;

// How far a cover reaches past the pieces or modules it covers, mm.
constexpr double kVorstand = 200.0;
// Overlap of two article lengths in one run, mm.
constexpr double kUeberlappung = 200.0;
// One screw per this much run, mm.
constexpr double kSchraubenabstand = 300.0;
// Width of a middle cover sheet, mm.
constexpr double kMittelblechbreite = 300.0;
// A run is cut into at most this many article lengths; beyond that the plan
// holds no real roof and the run stays whole.
constexpr double kHoechstStuecke = 100000.0;

constexpr uint8_t kTypSeite = btAbdichtungSeitlich;  // 12
constexpr uint8_t kTypMitte = btMitte;               // 16
constexpr uint8_t kTypSchaum = btFillerTriangle;     // 18

int32_t Aufgerundet(double wert) {
  const double c = std::ceil(wert);
  if (!(c > 0.0)) return 0;
  if (c >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(c);
}

int32_t Summe(int32_t a, int32_t b) {
  const int64_t s = int64_t{a} + b;
  return s > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(s);
}

double Abstand(const TPoint3D& a, const TPoint3D& b) {
  return std::sqrt((a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y) + (a.Z - b.Z) * (a.Z - b.Z));
}

bool WithinClosed(double wert, double a, double b) { return wert >= std::min(a, b) && wert <= std::max(a, b); }

bool InBox(const TPoint3D& p, const TPoint3D& a, const TPoint3D& b) {
  return WithinClosed(p.X, a.X, b.X) && WithinClosed(p.Y, a.Y, b.Y) && WithinClosed(p.Z, a.Z, b.Z);
}

uint8_t Typ(const TUniversalObject* blech) { return TQuarnBleche::GetBlechTyp(GetBlechTyp(blech)); }

// Runs along the eave keep their length in the width of the article copy,
// runs up the slope in its length.
enum class TRichtung { Traufparallel, Hangaufwaerts };

double Lauf(const TUniversalObject* blech, TRichtung r) {
  const TUniversalObject* typ = GetBlechTyp(blech);
  return r == TRichtung::Traufparallel ? TQuarnBleche::GetWidth(typ) : TQuarnBleche::GetLength(typ);
}

void SetzeLauf(TUniversalObject* blech, TRichtung r, double lauf) {
  TUniversalObject* typ = GetBlechTyp(blech);
  if (r == TRichtung::Traufparallel) {
    TQuarnBleche::SetWidth(typ, lauf);
  } else {
    TQuarnBleche::SetLength(typ, lauf);
  }
}

// The modules of all module strands, each with its corners.
struct TModul {
  TPoint3D P1;
  TPoint3D P2;
};

template <class Visit>
void JedeReihe(const TUniversalObject* plan, Visit visit) {
  const TUniversalList* reihen = GetModulStraenge(const_cast<TUniversalObject*>(plan));
  if (!reihen) return;
  for (int32_t r = 0; r < reihen->Count(); ++r) {
    const TUniversalList* module = reihen->At(r)->Children();
    if (module && module->Count() > 0) visit(*module);
  }
}

TModul Modul(const TUniversalObject* item) { return {GetKoordP1(item), GetKoordP2(item)}; }

// Lays and tidies the pieces of one routine. Only the pieces this routine
// appended are merged, cut and counted; pieces of other covers stay as they are.
class TBlechLeger {
 public:
  TBlechLeger(TUniversalObject* plan, double neigung) : plan_(plan), liste_(GetBlechList(plan)) {
    const double a = Bogenmass(neigung);
    cos_ = std::cos(a);
    sin_ = std::sin(a);
    wm_ = GetModulMassHorizontal(plan);
    h_ = GetModulMassVertikal(plan);
    fuge_ = GetModulRaster(plan).Innen - wm_;
    anfang_ = liste_ ? liste_->Count() : 0;
  }

  bool Bereit() const { return liste_ != nullptr; }
  double Cos() const { return cos_; }
  double Sin() const { return sin_; }
  double Wm() const { return wm_; }
  double H() const { return h_; }
  double Fuge() const { return fuge_; }
  TUniversalObject* Plan() const { return plan_; }

  int32_t Anfang() const { return anfang_; }
  int32_t Ende() const { return liste_ ? liste_->Count() : 0; }
  TUniversalObject* Stueck(int32_t i) const { return liste_->At(i); }

  TUniversalObject* Lege(const TUniversalObject* artikel, const TPoint3D& pos, double lauf, TRichtung r) {
    TUniversalObject* blech = AddBlech(*liste_);
    if (!blech) return nullptr;
    SetBlechKoord(blech, pos);
    SetBlechTyp(blech, artikel);
    SetzeLauf(blech, r, lauf);
    return blech;
  }

  // The lower end of a piece up the slope.
  TPoint3D Unten(const TUniversalObject* blech) const {
    const TPoint3D p = GetBlechKoord(blech);
    const double l = Lauf(blech, TRichtung::Hangaufwaerts);
    return {p.X, p.Y - l * cos_, p.Z - l * sin_};
  }

  // The box of a middle piece: its start and the corner 300 mm along the
  // eave and its length down the slope.
  bool InMittelBox(const TPoint3D& p, const TUniversalObject* mitte) const {
    const TPoint3D a = GetBlechKoord(mitte);
    const double l = Lauf(mitte, TRichtung::Hangaufwaerts);
    return InBox(p, a, {a.X + kMittelblechbreite, a.Y - l * cos_, a.Z - l * sin_});
  }

  // A piece up the slope from 200 mm above the module's upper edge to 200 mm
  // below its lower edge.
  TUniversalObject* EndStueck(const TUniversalObject* artikel, double x, const TModul& m) {
    const TPoint3D oben{x, m.P1.Y + kVorstand * cos_, m.P1.Z + kVorstand * sin_};
    const TPoint3D unten{x, m.P2.Y - kVorstand * cos_, m.P2.Z - kVorstand * sin_};
    return Lege(artikel, oben, Abstand(oben, unten), TRichtung::Hangaufwaerts);
  }

  void Loesche(int32_t i) { liste_->Delete(i, true); }

  // Joins pieces of the type along the eave: a piece starting within another
  // at the same y (within 1 mm) is taken into it.
  void VerbindeTraufparallel(uint8_t typ) {
    Verbinde(typ, [&](const TUniversalObject* a, const TUniversalObject* c, double& lauf) {
      const TPoint3D pa = GetBlechKoord(a);
      const TPoint3D pc = GetBlechKoord(c);
      lauf = Lauf(a, TRichtung::Traufparallel);
      if (std::fabs(pc.Y - pa.Y) > 1.0 || pc.X < pa.X || pc.X > pa.X + lauf) return false;
      lauf = std::max(lauf, Abstand(pa, {pc.X + Lauf(c, TRichtung::Traufparallel), pc.Y, pc.Z}));
      return true;
    }, TRichtung::Traufparallel);
  }

  // Joins pieces of the type up the slope: a piece at the same x (within the
  // tolerance) starting between another's lower end and its start is taken into it.
  void VerbindeHangaufwaerts(uint8_t typ, double toleranzX) {
    Verbinde(typ, [&](const TUniversalObject* a, const TUniversalObject* c, double& lauf) {
      const TPoint3D pa = GetBlechKoord(a);
      const TPoint3D pc = GetBlechKoord(c);
      lauf = Lauf(a, TRichtung::Hangaufwaerts);
      if (std::fabs(pc.X - pa.X) > toleranzX || !WithinClosed(pc.Y, Unten(a).Y, pa.Y)) return false;
      lauf = std::max(lauf, Abstand(pa, Unten(c)));
      return true;
    }, TRichtung::Hangaufwaerts);
  }

  // Counts each piece of the type, adds its screws, and cuts a run longer
  // than the article length into article lengths that overlap; every further
  // piece counts too.
  int32_t Schneide(uint8_t typ, double laenge, double ueberlappung, TRichtung r, int32_t& schrauben) {
    int32_t stuecke = 0;
    const int32_t ende = Ende();
    for (int32_t i = anfang_; i < ende; ++i) {
      TUniversalObject* blech = Stueck(i);
      if (Typ(blech) != typ) continue;
      const double lauf = Lauf(blech, r);
      stuecke = Summe(stuecke, 1);
      schrauben = Summe(schrauben, Aufgerundet(lauf / kSchraubenabstand));
      const double schritt = laenge - ueberlappung;
      // An article no longer than the overlap cannot be laid in overlapping lengths.
      if (!(laenge > 0.0) || schritt < 1.0 || !(lauf / schritt < kHoechstStuecke)) continue;
      if (Aufgerundet(lauf / laenge) <= 1) continue;
      SetzeLauf(blech, r, laenge);
      TPoint3D pos = GetBlechKoord(blech);
      double rest = lauf;
      for (;;) {
        if (r == TRichtung::Traufparallel) {
          pos.X += schritt;
        } else {
          pos.Y -= schritt * cos_;
          pos.Z -= schritt * sin_;
        }
        rest -= schritt;
        const bool letztes = Aufgerundet(rest / laenge) <= 1;
        TUniversalObject* weiteres = AddBlech(*liste_);
        if (!weiteres) break;
        SetBlechKoord(weiteres, pos);
        SetBlechTyp(weiteres, GetBlechTyp(blech));
        SetzeLauf(weiteres, r, letztes ? rest : laenge);
        stuecke = Summe(stuecke, 1);
        if (letztes) break;
      }
    }
    return stuecke;
  }

 private:
  template <class Trifft>
  void Verbinde(uint8_t typ, Trifft trifft, TRichtung r) {
    for (int32_t a = anfang_; a < Ende(); ++a) {
      if (Typ(Stueck(a)) != typ) continue;
      bool weiter = true;
      while (weiter) {
        weiter = false;
        for (int32_t c = anfang_; c < Ende(); ++c) {
          if (c == a || Typ(Stueck(c)) != typ) continue;
          double lauf = 0.0;
          if (!trifft(Stueck(a), Stueck(c), lauf)) continue;
          SetzeLauf(Stueck(a), r, lauf);
          Loesche(c);
          if (c < a) --a;
          weiter = true;  // the longer run may now reach pieces passed over
          break;
        }
      }
    }
  }

  TUniversalObject* plan_;
  TUniversalList* liste_;
  int32_t anfang_ = 0;
  double cos_ = 1.0;
  double sin_ = 0.0;
  double wm_ = 0.0;
  double h_ = 0.0;
  double fuge_ = 0.0;
};

// Both start points of a pair of neighbouring eave or ridge pieces: the same
// y (within 0.1 mm), the second one module on (from Wm - 131.25 to Wm + 26.25).
template <class Visit>
void JedesNachbarpaar(const TUniversalObject* stuecke, double wm, Visit visit) {
  const int32_t n = GetAnzahlStraenge(stuecke);
  for (int32_t i = 0; i < n; ++i) {
    const TPoint3D pi = GetStrangAnfang(GetStrang(stuecke, i));
    for (int32_t j = 0; j < n; ++j) {
      if (j == i) continue;
      const TPoint3D pj = GetStrangAnfang(GetStrang(stuecke, j));
      if (std::fabs(pj.Y - pi.Y) > 0.1) continue;
      if (pj.X < pi.X + wm - 105.0 - 26.25 || pj.X > pi.X + wm + 26.25) continue;
      visit(pi, pj);
    }
  }
}

// The open ends of a module strand and whether a module lies beside them.
struct TStrangEnden {
  TModul Erster;
  TModul Letzter;
  bool LinksOffen = false;
  bool RechtsOffen = false;
  bool LinksNeben = false;
  bool RechtsNeben = false;
};

TStrangEnden Enden(const TUniversalObject* plan, const TUniversalList& module, double neigung, double wm, double h,
                   double cosA, double sinA) {
  TStrangEnden e;
  e.Erster = Modul(module.At(0));
  e.Letzter = Modul(module.At(module.Count() - 1));
  e.LinksOffen =
      !PunktInModul(plan, {e.Erster.P1.X - wm / 2, e.Erster.P1.Y - h / 2 * cosA, e.Erster.P1.Z - h / 2 * sinA});
  e.RechtsOffen =
      !PunktInModul(plan, {e.Letzter.P2.X + wm / 2, e.Letzter.P1.Y - h / 2 * cosA, e.Letzter.P1.Z - h / 2 * sinA});
  e.LinksNeben = ModulNebenStrang(module.At(0), kSeiteLinks, plan, neigung);
  e.RechtsNeben = ModulNebenStrang(module.At(module.Count() - 1), kSeiteRechts, plan, neigung);
  return e;
}

// A routine run on a copy of the plan, whose sheet list starts empty, so that
// its pieces can be looked at without touching the plan.
class TPlanKopie {
 public:
  explicit TPlanKopie(const TUniversalObject* plan) : kopie_(liste_.AddCopy(plan, true, true, 0)) {
    if (TUniversalList* bleche = GetBlechList(kopie_)) bleche->Clear();
  }
  TUniversalObject* Plan() const { return kopie_; }
  // Calls visit for every piece of the type in the copy's sheet list.
  void JedesStueck(uint8_t typ, const std::function<void(const TUniversalObject*)>& visit) const {
    const TUniversalList* bleche = GetBlechList(kopie_);
    if (!bleche) return;
    for (int32_t i = 0; i < bleche->Count(); ++i) {
      if (Typ(bleche->At(i)) == typ) visit(bleche->At(i));
    }
  }

 private:
  TUniversalList liste_;
  TUniversalObject* kopie_;
};

// The start of a piece up the slope and its right end: the start moved along
// the eave by the piece's width across the slope (the article's own width).
bool StartOderRechtesEnde(const TUniversalObject* blech, const std::function<bool(const TPoint3D&)>& test) {
  const TPoint3D p = GetBlechKoord(blech);
  return test(p) || test({p.X + TQuarnBleche::GetWidth(GetBlechTyp(blech)), p.Y, p.Z});
}

// Removes the pieces of this routine whose start or right end falls on a
// middle cover sheet, as the middle sheets would be laid on the plan.
void EntferneAufMittelblechen(TBlechLeger& leger, TUniversalObject* haus, double neigung) {
  TPlanKopie kopie(leger.Plan());
  int32_t mittelSchrauben = 0;
  ErstelleVornMittelbleche(kopie.Plan(), haus, neigung, mittelSchrauben);
  for (int32_t i = leger.Anfang(); i < leger.Ende();) {
    bool faellt = false;
    kopie.JedesStueck(kTypMitte, [&](const TUniversalObject* mitte) {
      faellt = faellt ||
               StartOderRechtesEnde(leger.Stueck(i), [&](const TPoint3D& p) { return leger.InMittelBox(p, mitte); });
    });
    if (faellt) {
      leger.Loesche(i);
    } else {
      ++i;
    }
  }
}

}  // namespace

bool PunktInModul(const TUniversalObject* plan, const TPoint3D& punkt) {
  bool drin = false;
  JedeReihe(plan, [&](const TUniversalList& module) {
    for (int32_t m = 0; m < module.Count() && !drin; ++m) {
      const TModul mod = Modul(module.At(m));
      drin = InBox(punkt, mod.P1, mod.P2);
    }
  });
  return drin;
}

bool ModulNebenStrang(const TUniversalObject* modul, int seite, const TUniversalObject* plan, double neigung) {
  if (!modul) return false;
  const TModul m = Modul(modul);
  const double wm = GetModulMassHorizontal(plan);
  const double h = GetModulMassVertikal(plan);
  const double a = Bogenmass(neigung);
  const double x = seite == kSeiteLinks ? m.P1.X - wm / 2 : m.P2.X + wm / 2;
  return PunktInModul(plan, {x, m.P1.Y + h / 2 * std::cos(a), m.P1.Z + h / 2 * std::sin(a)}) ||
         PunktInModul(plan, {x, m.P2.Y - h / 2 * std::cos(a), m.P2.Z - h / 2 * std::sin(a)});
}

int32_t ErstelleVornFirstBleche(TUniversalObject* plan, TUniversalObject* /*haus*/, bool ueberlappung,
                                const TUniversalObject* artikel, double neigung, int32_t& schrauben) {
  schrauben = 0;
  TBlechLeger leger(plan, neigung);
  if (!leger.Bereit() || !artikel) return 0;
  const double w = TQuarnBleche::GetWidth(artikel);
  JedesNachbarpaar(GetFirstStuecke(plan), leger.Wm(), [&](const TPoint3D& pi, const TPoint3D& pj) {
    const TPoint3D pos{pi.X - kVorstand + 52.5, pi.Y + (w - 30.0) * leger.Cos(), pi.Z + (w - 30.0) * leger.Sin()};
    leger.Lege(artikel, pos, Abstand(pi, pj) + 2.0 * kVorstand, TRichtung::Traufparallel);
  });
  const uint8_t typ = TQuarnBleche::GetBlechTyp(artikel);
  leger.VerbindeTraufparallel(typ);
  return leger.Schneide(typ, TQuarnBleche::GetLength(artikel), ueberlappung ? kUeberlappung : 0.0,
                        TRichtung::Traufparallel, schrauben);
}

int32_t ErstelleVornBlecheOben(TUniversalObject* plan, TUniversalObject* haus, double neigung, int32_t& schrauben) {
  return ErstelleVornFirstBleche(plan, haus, true, GetBlechObenObjekt(plan), neigung, schrauben);
}

int32_t ErstelleVornTraufBleche(TUniversalObject* plan, bool ueberlappung, TUniversalObject* haus,
                                const TUniversalObject* artikel, double stuecklaenge, double neigung,
                                int32_t& schrauben) {
  schrauben = 0;
  TBlechLeger leger(plan, neigung);
  if (!leger.Bereit() || !artikel) return 0;
  const double hoehe = GetLattenbreite(haus) / 2.0 + GetLattenhoehe(haus) / 2.0;
  JedesNachbarpaar(GetTraufStuecke(plan), leger.Wm(), [&](const TPoint3D& pi, const TPoint3D& pj) {
    const TPoint3D pos{pi.X - kVorstand + 52.5, pi.Y + hoehe * leger.Cos(), pi.Z + hoehe * leger.Sin()};
    leger.Lege(artikel, pos, Abstand(pi, pj) + (ueberlappung ? 2.0 * kVorstand : 0.0), TRichtung::Traufparallel);
  });
  const uint8_t typ = TQuarnBleche::GetBlechTyp(artikel);
  leger.VerbindeTraufparallel(typ);
  double gesamt = 0.0;
  for (int32_t i = leger.Anfang(); i < leger.Ende(); ++i) {
    if (Typ(leger.Stueck(i)) == typ) gesamt += Lauf(leger.Stueck(i), TRichtung::Traufparallel);
  }
  leger.Schneide(typ, stuecklaenge, kUeberlappung, TRichtung::Traufparallel, schrauben);
  return stuecklaenge > 0.0 ? Aufgerundet(gesamt / stuecklaenge) : 0;
}

int32_t ErstelleVornMittelbleche(TUniversalObject* plan, TUniversalObject* haus, double neigung, int32_t& schrauben) {
  schrauben = 0;
  const TUniversalObject* artikel = GetArtikel20034(plan);
  TBlechLeger leger(plan, neigung);
  if (!leger.Bereit() || !artikel) return 0;
  const double c = leger.Cos();
  const double s = leger.Sin();
  const double h = leger.H();
  const uint8_t typ = TQuarnBleche::GetBlechTyp(artikel);
  auto lege = [&](const TPoint3D& pos, double lauf) {
    TUniversalObject* blech = leger.Lege(artikel, pos, lauf, TRichtung::Hangaufwaerts);
    if (blech) TQuarnBleche::SetWidth(GetBlechTyp(blech), kMittelblechbreite);
  };

  // Between the side suction guards of a free seam: the positions come in
  // pairs, the upper guard (even index) before the lower one.
  const TUniversalObject* sog = GetSeitenSogsicherung(plan);
  const int32_t n = GetAnzahlSeitenSogsicherungen(sog);
  for (int32_t i = 0; i + 1 < n; i += 2) {
    const TPoint3D pi = GetKoordP1(GetSeitenSogsicherungItem(sog, i));
    const TPoint3D unterer = GetKoordP1(GetSeitenSogsicherungItem(sog, i + 1));
    for (int32_t j = 0; j < n; j += 2) {
      if (j == i) continue;
      const TPoint3D pj = GetKoordP1(GetSeitenSogsicherungItem(sog, j));
      if (std::fabs(pj.Y - pi.Y) > 0.1 || pj.X < pi.X || pj.X > pi.X + 105.0) continue;
      const double x = pi.X - Abstand(pi, pj) / 2.0 - kMittelblechbreite / 2.0;
      const double reichweite = h / 4.0 + kVorstand;
      const TPoint3D oben{x, pi.Y + reichweite * c, pi.Z + reichweite * s};
      const TPoint3D unten{x, unterer.Y - reichweite * c, unterer.Z - reichweite * s};
      lege(oben, Abstand(oben, unten));
    }
  }

  // At open strand ends that have a module beside them.
  JedeReihe(plan, [&](const TUniversalList& module) {
    const TStrangEnden e = Enden(plan, module, neigung, leger.Wm(), h, c, s);
    if (e.LinksOffen && e.LinksNeben) {
      if (TUniversalObject* b = leger.EndStueck(artikel, e.Erster.P1.X - 150.0 - leger.Fuge(), e.Erster)) {
        TQuarnBleche::SetWidth(GetBlechTyp(b), kMittelblechbreite);
      }
    }
    if (e.RechtsOffen && e.RechtsNeben) {
      if (TUniversalObject* b = leger.EndStueck(artikel, e.Letzter.P2.X - 150.0 + leger.Fuge(), e.Letzter)) {
        TQuarnBleche::SetWidth(GetBlechTyp(b), kMittelblechbreite);
      }
    }
  });

  // Where a side cover sheet would cross a middle piece, the middle sheet
  // takes over its run.
  {
    TPlanKopie kopie(plan);
    int32_t seitenSchrauben = 0;
    ErstelleVornSeitenbleche(kopie.Plan(), haus, false, neigung, seitenSchrauben);
    const int32_t ende = leger.Ende();
    kopie.JedesStueck(kTypSeite, [&](const TUniversalObject* seite) {
      for (int32_t m = leger.Anfang(); m < ende; ++m) {
        const TUniversalObject* mitte = leger.Stueck(m);
        if (Typ(mitte) != kTypMitte) continue;
        if (!StartOderRechtesEnde(seite, [&](const TPoint3D& p) { return leger.InMittelBox(p, mitte); })) continue;
        const TPoint3D ps = GetBlechKoord(seite);
        lege({GetBlechKoord(mitte).X, ps.Y, ps.Z}, Lauf(seite, TRichtung::Hangaufwaerts));
        break;
      }
    });
  }

  leger.VerbindeHangaufwaerts(typ, 10.0);
  return leger.Schneide(typ, TQuarnBleche::GetLength(artikel), kUeberlappung, TRichtung::Hangaufwaerts, schrauben);
}

int32_t ErstelleVornSeitenbleche(TUniversalObject* plan, TUniversalObject* haus, bool mitMittelblechen,
                                 double neigung, int32_t& schrauben) {
  schrauben = 0;
  const TUniversalObject* artikel = GetBlechLinksObjekt(plan);
  TBlechLeger leger(plan, neigung);
  if (!leger.Bereit() || !artikel) return 0;
  const double w = TQuarnBleche::GetWidth(artikel);
  const uint8_t typ = TQuarnBleche::GetBlechTyp(artikel);

  JedeReihe(plan, [&](const TUniversalList& module) {
    const TStrangEnden e = Enden(plan, module, neigung, leger.Wm(), leger.H(), leger.Cos(), leger.Sin());
    if (e.LinksOffen && !e.LinksNeben) {
      leger.EndStueck(artikel, e.Erster.P1.X - w / 2.0 + 52.5 - leger.Fuge(), e.Erster);
    }
    if (e.RechtsOffen && !e.RechtsNeben) {
      leger.EndStueck(artikel, e.Letzter.P2.X - w / 2.0 - 52.5 + leger.Fuge(), e.Letzter);
    }
  });

  if (mitMittelblechen) EntferneAufMittelblechen(leger, haus, neigung);

  leger.VerbindeHangaufwaerts(typ, 1.0);
  return leger.Schneide(typ, TQuarnBleche::GetLength(artikel), kUeberlappung, TRichtung::Hangaufwaerts, schrauben);
}

int32_t ErstelleVornSchaumfueller(TUniversalObject* plan, TUniversalObject* haus, bool ueberlappung,
                                  const TUniversalObject* artikel, double neigung, int32_t& schrauben) {
  schrauben = 0;
  TBlechLeger leger(plan, neigung);
  if (!leger.Bereit() || !artikel) return 0;
  const double w = TQuarnBleche::GetWidth(artikel);
  const double laenge = TQuarnBleche::GetLength(artikel);
  const uint8_t typ = TQuarnBleche::GetBlechTyp(artikel);
  // Ends beside a module get a filler too when one piece of the article
  // covers a whole end (the module depth and 200 mm past both edges).
  const bool auchNeben = laenge > 0.0 && Aufgerundet((leger.H() + 2.0 * kVorstand) / laenge) == 1;

  JedeReihe(plan, [&](const TUniversalList& module) {
    const TStrangEnden e = Enden(plan, module, neigung, leger.Wm(), leger.H(), leger.Cos(), leger.Sin());
    if (e.LinksOffen && (!e.LinksNeben || auchNeben)) {
      leger.EndStueck(artikel, e.Erster.P1.X - w / 2.0 + 52.5 - leger.Fuge(), e.Erster);
    }
    if (e.RechtsOffen && (!e.RechtsNeben || auchNeben)) {
      leger.EndStueck(artikel, e.Letzter.P2.X - w / 2.0 - 52.5 + leger.Fuge(), e.Letzter);
    }
  });

  EntferneAufMittelblechen(leger, haus, neigung);

  {
    TPlanKopie kopie(plan);
    int32_t seitenSchrauben = 0;
    ErstelleVornSeitenbleche(kopie.Plan(), haus, false, neigung, seitenSchrauben);
    const int32_t ende = leger.Ende();
    kopie.JedesStueck(kTypSeite, [&](const TUniversalObject* seite) {
      for (int32_t f = leger.Anfang(); f < ende; ++f) {
        const TUniversalObject* eigenes = leger.Stueck(f);
        if (Typ(eigenes) != kTypSchaum) continue;
        if (!StartOderRechtesEnde(seite, [&](const TPoint3D& p) { return leger.InMittelBox(p, eigenes); })) continue;
        const TPoint3D ps = GetBlechKoord(seite);
        leger.Lege(artikel, {GetBlechKoord(eigenes).X, ps.Y, ps.Z}, Lauf(seite, TRichtung::Hangaufwaerts),
                   TRichtung::Hangaufwaerts);
        break;
      }
    });
  }

  leger.VerbindeHangaufwaerts(typ, 1.0);
  return leger.Schneide(typ, laenge, ueberlappung ? kUeberlappung : 0.0, TRichtung::Hangaufwaerts, schrauben);
}

}  // namespace statics
