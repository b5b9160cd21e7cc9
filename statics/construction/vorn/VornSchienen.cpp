#include "statics/construction/vorn/VornSchienen.h"

#include <cmath>

#include "objectstore/UniList.h"
#include "platform/NumberFormat.h"
#include "statics/model/HausDachpunkte.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ToteBereiche.h"

namespace statics {

namespace {

using cad::TPoint3D;

// Reach of the probe right of a seam: in the search for a row's first seam and
// in the walk over the others.
constexpr double kReichweiteSuche = 105.0;
constexpr double kReichweiteLauf = 405.0;

// Height allowance of the module grid by roof form 1..5.
double Dachformzuschlag(int32_t form) {
  switch (form) {
    case 1: return 20.0;
    case 2: return 30.0;
    case 3: return 50.0;
    case 4: return 10.0;
    case 5: return 125.0;
    default: return 0.0;
  }
}

class TVornLayout {
 public:
  TVornLayout(TUniversalObject* plan, TUniversalObject* haus, int32_t spalten, int32_t reihen)
      : plan_(plan), haus_(haus), schienen_(GetSchienen(plan)), tote_(GetToteBereiche(plan)), spalten_(spalten),
        reihen_(reihen) {
    const TModulRaster raster = GetModulRaster(plan);
    p_ = raster.Rand;
    q_ = raster.Innen;
    h_ = GetModulMassHorizontal(plan);
    v_ = GetModulMassVertikal(plan);
    GetNeigungCosSin(plan, haus, cos_, sin_);
    RasterLegen();
  }

  void Legen() {
    if (!schienen_) return;
    for (int32_t n = 0; n < reihen_; ++n) {
      oben_ = {x0_, obenY_ + n * v_ * cos_, obenZ_ + n * v_ * sin_};
      unten_ = {x0_, untenY_ + n * v_ * cos_, untenZ_ + n * v_ * sin_};
      Reihe();
    }
  }

 private:
  // Grid placement: the band of rows centred up the slope, the columns across.
  void RasterLegen() {
    const TUniversalObject* feld = GetPVFeldSize(plan_);
    const TPoint3D p1 = GetKoordP1(feld);
    const TPoint3D p2 = GetKoordP2(feld);
    const TPoint3D& oben = p1.Y > p2.Y ? p1 : p2;
    const TPoint3D& unten = p1.Y > p2.Y ? p2 : p1;
    const double dy = platform::RoundHalfEven(oben.Y - unten.Y);
    const double ls = dy / cos_;
    const double r = reihen_;
    const double band = v_ * r + (GetLattenbreite(haus_) / 2.0 + 100.0) + 60.0 * (r - 1.0) + 300.0;
    const double u = (ls - band) / 2.0;
    double y0 = p2.Y + u * cos_;
    double z0 = p1.Z - u * sin_ - band * sin_;
    const int32_t form = GetDachform(haus_);
    z0 += Dachformzuschlag(form);
    if (form == kDachformTrogdach) {
      y0 += 240.0 * cos_;
      z0 += 240.0 * sin_;
    }
    const TPoint3D& rechts = p1.X > p2.X ? p1 : p2;
    const TPoint3D& links = p1.X > p2.X ? p2 : p1;
    const double dx = platform::RoundHalfEven(rechts.X - links.X);
    const double c = spalten_;
    const double w = (dx - ((q_ - h_) * (c - 1.0) + h_ * c)) / 2.0;
    x0_ = p1.X + w;

    // The module rests tilted against the slope by 13 mm over its depth.
    const double alpha = GetNeigungGrad(haus_);
    const double delta = std::asin(13.0 / (v_ + 60.0)) * 180.0 / M_PI;
    const double beta = Bogenmass(alpha - delta);
    obenY_ = y0 + (v_ + 60.0) * cos_;
    obenZ_ = z0 + (v_ + 60.0) * sin_;
    untenY_ = obenY_ - (v_ + 60.0) * std::cos(beta);
    untenZ_ = obenZ_ - (v_ + 60.0) * std::sin(beta);
  }

  TPoint3D Pu(double x) const { return {x, oben_.Y, oben_.Z}; }
  TPoint3D Pl(double x) const { return {x, unten_.Y, unten_.Z}; }
  TPoint3D SondeAnfang(double x) const { return {x - 300.0, oben_.Y + 300.0 * cos_, oben_.Z + 300.0 * sin_}; }
  TPoint3D SondeEnde(double x, double reichweite) const { return {x + reichweite, unten_.Y, unten_.Z}; }

  bool AufDach(double x, double reichweite) const {
    return IstImDachbereich(plan_, SondeAnfang(x), haus_) && IstImDachbereich(plan_, SondeEnde(x, reichweite), haus_);
  }

  bool Frei(double x, double reichweite) const {
    if (TrifftToterBereich(tote_, SondeAnfang(x), SondeEnde(x, reichweite), TToterBereichModus::Erster, cos_)) {
      return false;
    }
    if (!AufDach(x, reichweite)) return false;
    return !TrifftToterBereich(tote_, Pu(x), SondeEnde(x, kReichweiteSuche), TToterBereichModus::Zweiter, cos_);
  }

  // A module position cut off by the roof edge, inset 52.5 mm from its sides
  // and 120 mm from the row's upper and lower lines.
  void ToterModulplatz(double links, double rechts) {
    if (!tote_) return;
    AddToterBereich(*tote_, {links, oben_.Y - 120.0 * cos_, oben_.Z - 120.0 * sin_},
                    {rechts, unten_.Y + 120.0 * cos_, unten_.Z + 120.0 * sin_}, 5);
  }

  void Strang(double x) { AddStrang(schienen_, Pu(x), Pl(x)); }

  void LetztenLoeschen() {
    TUniversalList* liste = schienen_->Children();
    if (liste && liste->Count() > 0) liste->Delete(liste->Count() - 1, true);
  }

  void LetztenVerschieben(double dx) {
    TUniversalList* liste = schienen_->Children();
    if (!liste || liste->Count() == 0) return;
    TUniversalObject* koords = GetSchienenKoords(liste->At(liste->Count() - 1));
    TPoint3D anfang = GetKoordP1(koords);
    TPoint3D ende = GetKoordP2(koords);
    anfang.X -= dx;
    ende.X -= dx;
    SetProperty5002(koords, anfang);
    SetProperty5005(koords, ende);
  }

  // The position of the seam after a gap, counted from the grid's left edge.
  double Neustart(int32_t index) const { return x0_ + 5.0 + p_ + (q_ - h_) / 2.0 + q_ * index; }

  void Reihe() {
    // The first seam of the row; every failed try uses up one column.
    double x = x0_ + 5.0;
    int32_t k = 0;
    int32_t r = spalten_;
    for (;;) {
      if (Frei(x, kReichweiteSuche)) break;
      if (r < 1) break;
      if (!AufDach(x, kReichweiteSuche)) ToterModulplatz(x + 52.5, x + h_ - 52.5);
      const double daneben = x + 52.5 + p_ - h_;
      if (Frei(daneben, kReichweiteSuche)) {
        x = daneben;
        break;
      }
      x = Neustart(k);
      ++k;
      --r;
    }
    Strang(x);
    int32_t j = 1;  // short strands of the current run

    for (int32_t i = 0; i < r; ++i) {
      const bool letzte = i == r - 1;
      if (j == 0) {
        x = Neustart(k + i);
      } else if (i == 0 || j == 1) {
        x += letzte ? p_ - 105.0 - (q_ - p_) : p_ - 52.5;
      } else {
        x += letzte ? p_ - 52.5 : q_;
      }
      if (Frei(x, kReichweiteLauf)) {
        Strang(x);
        ++j;
        continue;
      }
      if (!AufDach(x, kReichweiteLauf)) ToterModulplatz(x - h_ + 52.5, x - 52.5);
      if (!letzte && Frei(x - 52.5, kReichweiteSuche)) {
        Strang(x - 52.5);
        j = 0;
      } else {
        // The run ends here: a lone strand goes, the last of a longer run moves
        // under the edge of its module.
        if (j == 1) {
          LetztenLoeschen();
        } else if (j > 1) {
          LetztenVerschieben(52.5 + (q_ - h_) / 2.0);
        }
        j = 0;
      }
      // Restart after the gap.
      x = x + 52.5 + p_ - h_;
      if (Frei(x, kReichweiteLauf)) {
        Strang(x);
        ++j;
      }
    }
    if (j == 1) LetztenLoeschen();
  }

  TUniversalObject* plan_;
  TUniversalObject* haus_;
  TUniversalObject* schienen_;
  TUniversalList* tote_;
  int32_t spalten_;
  int32_t reihen_;
  double p_ = 0.0;
  double q_ = 0.0;
  double h_ = 0.0;
  double v_ = 0.0;
  double cos_ = 1.0;
  double sin_ = 0.0;
  double x0_ = 0.0;
  double obenY_ = 0.0;
  double obenZ_ = 0.0;
  double untenY_ = 0.0;
  double untenZ_ = 0.0;
  TPoint3D oben_{};
  TPoint3D unten_{};
};

}  // namespace

void ErstelleVornSchienen(TUniversalObject* plan, TUniversalObject* haus) {
  const int32_t spalten = ZaehleVornSpalten(plan, kLinieVorn);
  const int32_t reihen = ZaehleVornReihen(plan, haus, kLinieVorn);
  if (spalten == 0 || reihen == 0) return;
  TVornLayout(plan, haus, spalten, reihen).Legen();
}

}  // namespace statics
