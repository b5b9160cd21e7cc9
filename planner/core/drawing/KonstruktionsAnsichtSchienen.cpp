// Rails and cross rails of the drawing with their cantilever warnings and
// telescope symbols, the chains between them, and the Vorn double rails with
// their eave and ridge pieces.

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "cad/core/CADDocument.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace planner::views {

using cad::TPoint3D;
using namespace konstruktion;

namespace {

constexpr double kGross = 1.7e308;
// Half the distance of the two rails of a Vorn double rail, mm.
constexpr double kHalbesPaar = 52.5;

// The unit vector from a to b; none when the points coincide or are no numbers.
std::optional<TPoint3D> Richtung(const TPoint3D& a, const TPoint3D& b) {
  const TPoint3D d = cad::SubPoint3D(b, a);
  const double length = cad::VectorLength(d);
  // The negated comparison also catches a NaN length, which a plain length <= 0.0 would let
  // through. An infinite length is refused separately, because scaling by its reciprocal gives no
  // unit vector.
  if (!(length > 0.0) || !std::isfinite(length)) return std::nullopt;
  return cad::ScalePoint3D(d, 1.0 / length);
}

double Abstand(const TPoint3D& a, const TPoint3D& b) { return cad::VectorLength(cad::SubPoint3D(a, b)); }

// Missing strands are skipped, so callers can use each entry without a null check, but an index
// into the result need not be the index in the holder.
std::vector<const TUniversalObject*> Straenge(const TUniversalObject* holder) {
  std::vector<const TUniversalObject*> result;
  const std::int32_t n = statics::GetAnzahlStraenge(holder);
  for (std::int32_t i = 0; i < n; ++i)
    if (const TUniversalObject* strang = statics::GetStrang(holder, i)) result.push_back(strang);
  return result;
}

}  // namespace

void TKonstruktionsAnsichtNeu::DrawRails() {
  const std::int32_t form = statics::GetDachform(HouseObject);
  // Spacing of the fastenings the cantilever check takes, mm.
  double spacing = 10.0;
  // On this substructure the default of 10 is dropped. The spacing comes from the kind of
  // fastening and stays 0 for other kinds, or when the orientation is neither 0 nor 1. Without a
  // configuration the orientation counts as 0, so the switch still runs.
  if (statics::GetUnterkonstruktion(HouseObject) == 2) {
    spacing = 0.0;
    const std::uint8_t orientation = FKonfiguration != nullptr ? statics::GetSchienenausrichtung(FKonfiguration) : 0;
    if (orientation == 0 || orientation == 1) {
      switch (statics::GetBefestigungsart(HouseObject)) {
        case 0: spacing = statics::GetSparrenabstand(HouseObject); break;
        case 1: spacing = statics::GetPfettenabstand(HouseObject); break;
        case 2: spacing = statics::GetLattenabstand(HouseObject); break;
        default: break;
      }
    }
  }
  const Flaeche f = FlaecheDerNeigung();
  TPoint3D c[10];
  Dachecken(c);
  const double s = ScaleFactor;
  const double t = Texthoehe();

  // The code below reads the configuration without checking it again, so this return has to stay
  // ahead of the first Straenge call.
  if (FKonfiguration == nullptr) {
    Gruppe("Rails");
    Gruppe("XRails");
    return;
  }
  const std::vector<const TUniversalObject*> rails = Straenge(statics::GetSchienen(FKonfiguration));
  const std::vector<const TUniversalObject*> xrails = Straenge(statics::GetKreuzschienen(FKonfiguration));

  // The single chain between the first two strands of a kind.
  auto zweiStraengeKette = [&](const std::vector<const TUniversalObject*>& straenge, bool quer) {
    if (straenge.size() < 2) return;
    const TPoint3D p1 = statics::GetStrangAnfang(straenge[0]), p2 = statics::GetStrangEnde(straenge[0]);
    TPoint3D a = p2, b = statics::GetStrangEnde(straenge[1]);
    // A first strand without length has no direction to measure along.
    const std::optional<TPoint3D> d = Richtung(p1, p2);
    if (!d) return;
    const bool upSlope = std::fabs(d->X) <= 1e-12;
    // Cross rails running across the slope may end at different X. Both ends move to the larger
    // one, so ends at 5000 and 4800 are measured at 5000; otherwise the chain would run askew and
    // show too large a distance.
    if (quer && !upSlope) a.X = b.X = std::max(a.X, b.X);
    const std::optional<TPoint3D> along = Richtung(b, a);
    if (!along) return;
    const std::uint8_t attachment = upSlope ? 2 : 4;
    const double offset = upSlope ? Abstand(b, {b.X, c[1].Y, c[1].Z}) : Abstand(b, {c[1].X, b.Y, b.Z});
    TPoint3D textPosition;
    Masskette(ScalePoint(a), ScalePoint(b), LaengeInEinheit(Abstand(a, b) / 1000.0), *d, *along, f.N, attachment,
                 offset / s, t, LaengenEinheitText(), textPosition);
  };

  auto zeichneStrang = [&](const TUniversalObject* strang, const TUniversalObject* artikel, double auslastung,
                           double abstandMM) {
    const TPoint3D p1 = statics::GetStrangAnfang(strang), p2 = statics::GetStrangEnde(strang);
    std::pair<double, double> u{0.0, 0.0};
    // The ends are worked out only if the utilisation passed in exceeds 1. Otherwise u stays at
    // zero and no warning disc is drawn. The two ends are judged separately, so one strand can get
    // two discs.
    if (auslastung > 1.0 && artikel != nullptr && statics::GetSchienenabstand(FKonfiguration) != -1)
      u = EndAuslastungen(strang, artikel, abstandMM);
    if (u.first > 1.0) DrawWarnscheibe(p1, statics::GetUeberstandAnfang(strang) / 4.0);
    if (u.second > 1.0) DrawWarnscheibe(p2, statics::GetUeberstandEnde(strang) / 4.0);
    DrawRailUmriss(p1, p2, kFarbeLinie);
    DrawRailMitAchse(p1, p2, statics::GetTeleskoplaenge(strang));
  };

  if (FProduktlinie == 2) {
    Gruppe("Rails");
    // Each strand stands for two rails 105 mm apart, twice kHalbesPaar. Its own points give the
    // first rail, adding pair gives the second, and two short lines close the pair at its ends.
    const TPoint3D pair{105.0, 0.0, 0.0};
    std::set<double> keys;
    double lowY = kGross, lowZ = kGross;
    for (const TUniversalObject* strang : rails) {
      AddEntityGroup("Rail", kTagRail, false);
      const TPoint3D p1 = statics::GetStrangAnfang(strang), p2 = statics::GetStrangEnde(strang);
      AddLine(kFarbeLinie, ScalePoint(p1), ScalePoint(cad::AddPoint3D(p1, pair)));
      DrawRailUmriss(p1, p2, kFarbeLinie);
      DrawRailUmriss(cad::AddPoint3D(p1, pair), cad::AddPoint3D(p2, pair), kFarbeLinie);
      AddLine(kFarbeLinie, ScalePoint(p2), ScalePoint(cad::AddPoint3D(p2, pair)));
      // The key lies 52.5 left of the strand's end and pairEnd returns a point 52.5 right of it,
      // the middle of the pair: an end at X 1000 gives key 947.5 and chain point 1052.5. The set
      // sorts the pairs by X whatever the list order.
      keys.insert(p2.X - kHalbesPaar);
      lowY = std::min(lowY, p2.Y);
      lowZ = std::min(lowZ, p2.Z);
    }
    const std::optional<TPoint3D> d =
        rails.size() >= 2 ? Richtung(statics::GetStrangAnfang(rails[0]), statics::GetStrangEnde(rails[0]))
                          : std::nullopt;
    // Without a direction of the first pair there is nothing to measure along.
    if (d) {
      // Reference point for the offset, 1000 mm down the slope from the lowest rail end. rails[1]
      // exists because d is set only with two rails or more.
      const TPoint3D b0{statics::GetStrangEnde(rails[1]).X, lowY - 1000.0 * f.c, lowZ - 1000.0 * f.s};
      std::uint8_t attachment = 4;
      double base = 0.0;
      if (std::fabs(d->X) <= 0.1) {
        attachment = 2;
        const TPoint3D* corner = (form == 1 || form == 3 || form == 4) ? &c[1]
                                 : form == 2                          ? &c[2]
                                 : form == 5                          ? &c[0]
                                                                      : nullptr;
        if (corner != nullptr) base = Abstand(b0, {b0.X, corner->Y, corner->Z});
      } else {
        base = Abstand(b0, {c[1].X, b0.Y, b0.Z});
      }
      // Roof forms without a corner leave base at 0; the minimum of 200 gives their chains an
      // offset as well.
      base = std::max(base, 200.0);
      TPoint3D anchor{(form >= 1 && form <= 4) ? c[0].X : form == 5 ? c[4].X : 0.0, kGross, kGross};
      bool labelled = false;
      double offset = base;
      auto pairEnd = [&](double key) -> std::optional<TPoint3D> {
        for (const TUniversalObject* strang : rails) {
          const TPoint3D p2 = statics::GetStrangEnde(strang);
          if (std::fabs(p2.X - kHalbesPaar - key) <= 0.1)
            return TPoint3D{p2.X + kHalbesPaar, lowY - 1000.0 * f.c, lowZ - 1000.0 * f.s};
        }
        return std::nullopt;
      };
      const std::vector<double> sorted(keys.begin(), keys.end());
      for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
        const std::optional<TPoint3D> a = pairEnd(sorted[i]), b = pairEnd(sorted[i + 1]);
        if (!a || !b) continue;
        const double metres = Abstand(*a, *b) / 1000.0;
        // The value is in metres: pairs 100 mm apart or less get no chain, and the skip leaves the
        // offset unchanged for the next one.
        if (std::fabs(metres) <= 0.1) continue;
        const std::optional<TPoint3D> along = Richtung(*b, *a);
        if (!along) continue;
        TPoint3D textPosition;
        Masskette(ScalePoint(*a), ScalePoint(*b), platform::Variant(metres), *d, *along, f.N, attachment,
                     offset / s, 0.75 * t, "m", textPosition);
        const TPoint3D world = AusEbene(f.N, textPosition);
        if (world.Y * s < anchor.Y) {
          anchor.Y = world.Y * s;
          anchor.Z = world.Z * s;
        }
        // Only the first chain drawn gets the caption, placed half its offset further down the
        // slope than its value.
        if (!labelled) {
          labelled = true;
          const double back = offset / 2.0 / s;
          const TPoint3D at{(anchor.X - 750.0) / s, world.Y - back * f.c, world.Z - back * f.s};
          AddText(kFarbeLinie, InEbene(f.N, at), GetText(1000153), 0.75 * t, 0.0, 4, f.N);
        }
        // Successive chains alternate between two rows, for instance 200, 400, 200, so that the
        // values of neighbouring gaps don't stand side by side.
        offset = std::fabs(offset - base) <= 0.1 ? 2.0 * base : base;
      }
    }
    auto stuecke = [&](const char* group, const char* entityGroup, std::int32_t tag,
                       const TUniversalObject* holder, std::uint8_t corners) {
      Gruppe(group);
      AddEntityGroup(entityGroup, tag, false);
      for (const TUniversalObject* piece : Straenge(holder)) {
        // The symbol sits in the middle of the pair, 60 mm down the slope from the piece's start.
        const TPoint3D p1 = statics::GetStrangAnfang(piece);
        DrawStueckSymbol({p1.X + kHalbesPaar, p1.Y - 60.0 * f.c, p1.Z - 60.0 * f.s}, corners);
      }
    };
    stuecke("Traufstuecke", "Traufstueck", kTagTraufstueck, statics::GetTraufStuecke(FKonfiguration), 4);
    stuecke("Firststuecke", "Firststueck", kTagFirststueck, statics::GetFirstStuecke(FKonfiguration), 3);
  } else {
    Gruppe("Rails");
    // With cross rails the rails rest on them: the cross-rail spacing counts.
    const double railSpacing = xrails.empty() ? spacing : statics::GetSchienenabstand(FKonfiguration);
    const TUniversalObject* railArticle = statics::GetSchienenTyp(FKonfiguration);
    const double railLoad = statics::GetAuslastungKragarmSchiene(FKonfiguration);
    for (const TUniversalObject* strang : rails) {
      AddEntityGroup("Rail", kTagRail, false);
      zeichneStrang(strang, railArticle, railLoad, railSpacing);
    }
    zweiStraengeKette(rails, false);
  }

  Gruppe("XRails");
  zweiStraengeKette(xrails, true);
  const TUniversalObject* xArticle = statics::GetKreuzschienenTyp(FKonfiguration);
  const double xLoad = statics::GetAuslastungKragarmKreuzschiene(FKonfiguration);
  for (const TUniversalObject* strang : xrails) {
    AddEntityGroup("XRail", kTagXRail, false);
    // Cross rails are checked with the spacing of the fastenings, whichever value the rails used.
    zeichneStrang(strang, xArticle, xLoad, spacing);
  }

  // Kept for the report's switches; nothing is drawn into them.
  cad::TUniversalCADObject* chains = Gruppe("XRailMassketten", true);
  if (chains != nullptr) chains->Pickable = false;
  AddEntityGroup("XRailMasskettenUnten", kTagXRailMasskettenUnten, false);
  AddEntityGroup("XRailMasskettenRechts", kTagXRailMasskettenRechts, false);
}

}  // namespace planner::views
