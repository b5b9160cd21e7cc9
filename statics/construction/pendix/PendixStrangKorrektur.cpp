/*
 * Measures how far strands stick out past their outermost fasteners and lengthens those that stick
 * out too far or rest on too few members. BerechneUeberstaende stores the overhangs and the mark
 * for strands without fasteners; KorrigiereSchienen and KorrigiereKreuzschienen read them, so
 * measuring has to come first. The lengthening itself happens in Verlaengere, which moves one end
 * to the next member or leaves the strand as it is. Stored overhangs are not measured again after
 * an end has moved.
 */
#include "statics/construction/pendix/PendixStrangKorrektur.h"

#include <algorithm>
#include <cmath>

#include "objectstore/UniList.h"
#include "statics/construction/Schienenstraenge.h"
#include "statics/model/ClampingTerms.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/StrangAuflager.h"
#include "statics/model/ToteBereiche.h"

namespace statics {

using cad::TPoint3D;

namespace {

// Compared with a strict greater-than, so an overhang of exactly 400 does not yet trigger a
// lengthening.
constexpr double kLangerUeberstand = 400.0;

// t is a length only if r is a unit vector, which is why the caller normalises the direction
// first.
TPoint3D Plus(const TPoint3D& p, const TPoint3D& r, double t) {
  return {p.X + t * r.X, p.Y + t * r.Y, p.Z + t * r.Z};
}

void Verlaengere(TUniversalObject* plan, TUniversalObject* strang, TUniversalObject* haus, bool anfang) {
  const double w = HalbeBefestigerbreite(haus);
  const double s = Befestigerraster(haus);
  const double u = anfang ? GetUeberstandAnfang(strang) : GetUeberstandEnde(strang);
  const TPoint3D p1 = GetStrangAnfang(strang), p2 = GetStrangEnde(strang);
  const TPoint3D ende = anfang ? p1 : p2;
  const TPoint3D gegen = anfang ? p2 : p1;
  // Points from the opposite end outwards, so a positive distance lengthens the strand at either
  // end.
  const TPoint3D r{ende.X - gegen.X, ende.Y - gegen.Y, ende.Z - gegen.Z};
  const double laenge = std::sqrt(r.X * r.X + r.Y * r.Y + r.Z * r.Z);
  // A strand without length has no direction to lengthen in.
  if (!(laenge > 0.0) || !std::isfinite(u)) return;
  const TPoint3D einheit{r.X / laenge, r.Y / laenge, r.Z / laenge};
  const double cosA = GetNeigungCos(plan, haus);
  // u is the stretch already standing past the last fastener, so w + s - u puts the new end half a
  // member width beyond the next member. With w = 30, s = 800 and u = 300 the end moves 530 and
  // then stands 830 past that fastener.
  TPoint3D kandidat = Plus(ende, einheit, w + s - u);
  if (!anfang) {
    // Below the eave line the end is taken back by that distance; a
    // lengthening never shortens the strand or turns it round.
    const double d = GetTraufabstand(haus, kandidat, cosA);
    if (d < 0.0) {
      if (w + d <= 0.0) return;
      // Starts again from the old end p2, without the spacing: w = 30 and d = -10 leave a
      // lengthening of 20. From d = -30 downwards nothing remains and the strand stays unchanged.
      kandidat = Plus(p2, einheit, w + d);
    }
  }
  if (!IstPunktAufDachflaeche(haus, kandidat, 2.0 * w)) return;
  const int richtung = IstStrangSenkrecht(strang) ? kRichtungHangaufwaerts : kRichtungTraufparallel;
  const TUniversalList* tote = GetToteBereiche(plan);
  // Only the added piece is tested against the dead areas, not the whole strand. The points are
  // swapped between the cases so that the one nearer the strand's start comes first.
  const bool trifft = anfang ? TrifftToterBereich(tote, kandidat, p1, true, cosA, richtung)
                             : TrifftToterBereich(tote, p2, kandidat, true, cosA, richtung);
  if (trifft) return;
  // The coordinates are written only after all tests have passed, so a refused lengthening leaves
  // the strand untouched.
  TUniversalObject* koords = GetSchienenKoords(strang);
  if (anfang) {
    SetProperty5002(koords, kandidat);
  } else {
    SetProperty5005(koords, kandidat);
  }
}

// The long-overhang rule: only where the plan allows it.
bool LangeUeberstaende(TUniversalObject* plan, TUniversalObject* strang, TUniversalObject* haus) {
  if (!GetProperty10122(plan)) return false;
  bool geaendert = false;
  // A strand that no fastener holds sticks out too far at both ends.
  const bool lose = GetMarkeOhneBefestiger(strang);
  // A loose strand has stored overhangs that do not reflect a fastener, so the mark alone is
  // enough to try both ends.
  if (lose || GetUeberstandAnfang(strang) > kLangerUeberstand) {
    VerlaengereAnfang(plan, strang, haus);
    geaendert = true;
  }
  if (lose || GetUeberstandEnde(strang) > kLangerUeberstand) {
    VerlaengereEnde(plan, strang, haus);
    geaendert = true;
  }
  // True means that a lengthening was called for; Verlaengere may still have refused it.
  return geaendert;
}

bool KorrigiereKreuzschiene(TUniversalObject* plan, TUniversalObject* strang, TUniversalObject* haus) {
  bool geaendert = LangeUeberstaende(plan, strang, haus);
  if (!ZuWenigAuflager(strang, haus)) return geaendert;
  // The end with the larger overhang goes first because it needs the shorter addition to reach the
  // next member. The other end follows only if the supports are still too few. Equal overhangs
  // start with the end.
  if (GetUeberstandEnde(strang) >= GetUeberstandAnfang(strang)) {
    VerlaengereEnde(plan, strang, haus);
    if (ZuWenigAuflager(strang, haus)) VerlaengereAnfang(plan, strang, haus);
  } else {
    VerlaengereAnfang(plan, strang, haus);
    if (ZuWenigAuflager(strang, haus)) VerlaengereEnde(plan, strang, haus);
  }
  return true;
}

// The plan axis along which overhangs are measured; Keine leaves a group of strands unmeasured.
enum class TMessung { Keine, X, Y };

struct TMessungen {
  TMessung schienen = TMessung::Keine;
  TMessung kreuzschienen = TMessung::Keine;
};

TMessungen WaehleMessungen(const TUniversalObject* plan, const TUniversalObject* haus) {
  const int o = GetModulausrichtung(plan);
  const int r = GetSchienenausrichtung(plan);
  const bool kurz = ClampedOnShortSide(plan);
  using M = TMessung;
  // Where both layers are measured, their axes differ, since the layers cross. For o = 1 and r = 1
  // the module rails are measured in Y alone, but with short-side clamping or in the FirstSolar
  // case they get X and the cross rails Y.
  if (o == 1 && r == 1) {
    if (kurz || IsFirstSolarCase(plan, haus)) return {M::X, M::Y};
    return {M::Y, M::Keine};
  }
  if (o == 1 && r == 0) return kurz ? TMessungen{M::X, M::Keine} : TMessungen{M::Y, M::X};
  if (o == 0 && r == 1) return kurz ? TMessungen{M::Y, M::Keine} : TMessungen{M::X, M::Y};
  if (o == 0 && r == 0) return kurz ? TMessungen{M::Y, M::X} : TMessungen{M::X, M::Keine};
  // Any other orientation value measures nothing, so the stored overhangs stay as they were.
  return {};
}

void Miss(TUniversalObject* strang, TMessung messung, bool kreuzschiene, TUniversalObject* haus, double cosA) {
  const TPoint3D p1 = GetStrangAnfang(strang), p2 = GetStrangEnde(strang);
  const TUniversalList* haken = GetHakenKoords(strang);
  const int32_t n = haken ? haken->Count() : 0;
  // Sets the mark when there is no fastener and clears an old one when there is; a strand that has
  // fasteners and no mark is not written to. Cross rails never have their mark changed here.
  if (!kreuzschiene && (n == 0 || GetMarkeOhneBefestiger(strang))) SetMarkeOhneBefestiger(strang, n == 0);
  if (n == 0) {
    if (!kreuzschiene) {
      SetUeberstandAnfang(strang, 0.0);
      SetUeberstandEnde(strang, 0.0);
    } else if (messung == TMessung::Y) {
      // Without fasteners a cross rail is measured from each end inwards to the nearest purlin, or
      // to the nearest rafter in the other branch. Dividing by cosA turns the plan distance in y
      // into a length along the slope.
      SetUeberstandAnfang(strang, std::fabs(GetPfetteUnterhalb(haus, p1.Y) - p1.Y) / cosA);
      SetUeberstandEnde(strang, std::fabs(p2.Y - GetPfetteOberhalb(haus, p2.Y)) / cosA);
    } else {
      SetUeberstandAnfang(strang, std::fabs(GetSparrenRechts(haus, p1.X) - p1.X));
      SetUeberstandEnde(strang, std::fabs(p2.X - GetSparrenLinks(haus, p2.X)));
    }
    return;
  }
  // Both extremes are searched, so the fasteners need not be sorted along the strand.
  double kleinste = GetKoordP1(haken->At(0)).X, groesste = kleinste;
  if (messung == TMessung::Y) kleinste = groesste = GetKoordP1(haken->At(0)).Y;
  for (int32_t i = 1; i < n; ++i) {
    const TPoint3D p = GetKoordP1(haken->At(i));
    const double v = messung == TMessung::Y ? p.Y : p.X;
    kleinste = std::min(kleinste, v);
    groesste = std::max(groesste, v);
  }
  if (messung == TMessung::X) {
    SetUeberstandAnfang(strang, std::trunc(kleinste - p1.X));
    SetUeberstandEnde(strang, std::trunc(p2.X - groesste));
  } else {
    // In Y the start is the upper end, so it is paired with the largest value, the reverse of the
    // X case. With p1.Y = 3000, a topmost fastener at 2700.6 and cosA = 0.5, 299.4 is cut to 299
    // and gives 598 along the slope.
    SetUeberstandAnfang(strang, std::trunc(p1.Y - groesste) / cosA);
    SetUeberstandEnde(strang, std::trunc(kleinste - p2.Y) / cosA);
  }
}

void MissAlle(TUniversalObject* holder, TMessung messung, bool kreuzschiene, TUniversalObject* haus, double cosA) {
  if (messung == TMessung::Keine) return;
  const int32_t n = GetAnzahlStraenge(holder);
  for (int32_t i = 0; i < n; ++i) Miss(GetStrang(holder, i), messung, kreuzschiene, haus, cosA);
}

}  // namespace

// Fastening type 2 has no member width to reach across, so it adds nothing to a lengthening.
double HalbeBefestigerbreite(TUniversalObject* haus) {
  return GetBefestigungsart(haus) == 2 ? 0.0 : GetSparrenbreite(haus) / 2.0;
}

// The distance to the next member: purlin spacing for type 1, none for type 2, rafter spacing for
// the rest.
double Befestigerraster(const TUniversalObject* haus) {
  switch (GetBefestigungsart(haus)) {
    case 1: return GetPfettenabstand(haus);
    case 2: return 0.0;
    default: return GetSparrenabstand(haus);
  }
}

// A strand needs at least two members under it, rafters for type 0 and purlins for type 1. Type 2
// always reports too few, unknown types never do.
bool ZuWenigAuflager(const TUniversalObject* strang, TUniversalObject* haus) {
  switch (GetBefestigungsart(haus)) {
    case 0: return ZaehleSparrenUnterStrang(haus, strang) < 2;
    case 1: return ZaehlePfettenUnterStrang(haus, strang) < 2;
    case 2: return true;
    default: return false;
  }
}

void VerlaengereAnfang(TUniversalObject* plan, TUniversalObject* strang, TUniversalObject* haus) {
  Verlaengere(plan, strang, haus, true);
}

void VerlaengereEnde(TUniversalObject* plan, TUniversalObject* strang, TUniversalObject* haus) {
  Verlaengere(plan, strang, haus, false);
}

bool KorrigiereSchienen(TUniversalObject* plan, TUniversalObject* haus) {
  const int b = GetBefestigungsart(haus);
  const TUniversalObject* holder = GetSchienen(plan);
  bool geaendert = false;
  const int32_t n = GetAnzahlStraenge(holder);
  // The fastening type is part of the loop condition, so for types other than 0 and 1 no strand is
  // changed, yet the joining below still runs.
  for (int32_t i = 0; i < n && (b == 0 || b == 1); ++i) {
    TUniversalObject* strang = GetStrang(holder, i);
    // Only strands that run across their members are corrected: vertical ones on purlins,
    // horizontal ones on rafters.
    if (b == 1 ? !IstStrangSenkrecht(strang) : !IstStrangWaagerecht(strang)) continue;
    if (LangeUeberstaende(plan, strang, haus)) geaendert = true;
    if (ZuWenigAuflager(strang, haus)) {
      // One end at most is lengthened for missing supports; the second attempt at the other end
      // exists for cross rails only.
      if (GetUeberstandEnde(strang) >= GetUeberstandAnfang(strang)) {
        VerlaengereEnde(plan, strang, haus);
      } else {
        VerlaengereAnfang(plan, strang, haus);
      }
      geaendert = true;
    }
  }
  // Joining waits until the loop is done, so that it works on the lengthened strands and the
  // strand count n holds while the loop runs.
  VerbindeSchienen(plan, haus);
  return geaendert;
}

bool KorrigiereKreuzschienen(TUniversalObject* plan, TUniversalObject* haus) {
  const TUniversalObject* holder = GetKreuzschienen(plan);
  bool geaendert = false;
  const int32_t n = GetAnzahlStraenge(holder);
  for (int32_t i = 0; i < n; ++i) {
    TUniversalObject* strang = GetStrang(holder, i);
    // Vertical and horizontal cross rails get the same correction; a strand that is neither is
    // skipped.
    if (IstStrangSenkrecht(strang) && KorrigiereKreuzschiene(plan, strang, haus)) geaendert = true;
    if (IstStrangWaagerecht(strang) && KorrigiereKreuzschiene(plan, strang, haus)) geaendert = true;
  }
  return geaendert;
}

void BerechneUeberstaende(TUniversalObject* plan, TUniversalObject* haus) {
  // One choice of axes covers the whole plan, so all strands of a layer are measured alike.
  const TMessungen m = WaehleMessungen(plan, haus);
  const double cosA = GetNeigungCos(plan, haus);
  MissAlle(GetSchienen(plan), m.schienen, false, haus, cosA);
  MissAlle(GetKreuzschienen(plan), m.kreuzschienen, true, haus, cosA);
}

}  // namespace statics
