// The roof under the drawing: the timber roof structure (substructure kind 2)
// or the roof edge outline, and the roof hooks with the chains that place the
// hook field on the roof.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "cad/core/CADDocument.h"
#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"
#include "planner/core/house/HausExtras.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsListen.h"

namespace planner::views {

using cad::TPoint3D;
using namespace konstruktion;

namespace {

// No run of members draws more than this many (a spacing near 0 would count without end).
constexpr std::int32_t kMaxMembers = 10000;
// Start value for the hook extremes, close to the largest double, so that the first real
// coordinate replaces it in a min or, negated, in a max.
constexpr double kGross = 1.7e308;

double Rad(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Gives the number of members a loop may draw. A spacing that is zero, negative or not finite
// gives none, and the count is held between 0 and kMaxMembers: 20000 members at spacing 600 become
// 10000, 50 at spacing 0 become 0.
std::int32_t Anzahl(double spacing, std::int32_t n) {
  return std::isfinite(spacing) && spacing > 0.0 ? std::clamp(n, 0, kMaxMembers) : 0;
}

// Extreme pitches can make the tangents and their quotients infinite or NaN; points built from
// them are dropped by this test before they reach the document.
bool Endlich(const TPoint3D& p) { return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z); }

// Direction of length 1 between two points, or nothing when they coincide or their distance is not
// finite. The negated comparison also catches NaN. Callers must handle the empty result, by
// drawing no rafters or by using a fixed direction.
std::optional<TPoint3D> Einheit(const TPoint3D& from, const TPoint3D& to) {
  const TPoint3D d = cad::SubPoint3D(to, from);
  const double length = cad::VectorLength(d);
  if (!(length > 0.0) || !std::isfinite(length)) return std::nullopt;
  return cad::ScalePoint3D(d, 1.0 / length);
}

}  // namespace

// ---- roof structure ------------------------------------------------------------------------------

void TKonstruktionsAnsichtNeu::DrawDachkonstruktion() {
  // Takes the corners from Dachecken and then chooses by roof form and fastening: 0 draws rafters
  // and battens, 1 draws purlins where the form has them. Coordinates stay unscaled until the line
  // helper scales them. The group is created before the form is checked, so an unknown form leaves
  // it empty.
  cad::TUniversalCADObject* group = Gruppe("Dachkonstruktion", true);
  if (group == nullptr) return;
  group->Pickable = false;
  TUniversalObject* house = HouseObject;
  const std::int32_t form = statics::GetDachform(house);
  if (form < 1 || form > 5) return;

  TPoint3D c[10];
  Dachecken(c);
  const double H = statics::GetGebaeudehoehe(house), W = statics::GetGebaeudebreite(house);
  const double alpha = Rad(statics::GetTraufwinkel(house)), beta = Rad(statics::GetGiebelwinkel(house));
  const double tanA = std::tan(alpha), tanB = std::tan(beta);
  const std::int32_t fastening = statics::GetBefestigungsart(house);
  const double memberWidth = statics::GetPfettenbreite(house);
  const double ar = statics::GetSparrenabstand(house);
  // The three counts are limited here once, so the loops below can rely on them.
  const std::int32_t nr = Anzahl(ar, statics::GetAnzahlSparren(house));
  const double rr = statics::GetSparrenRestmass(house);
  const double ap = statics::GetPfettenabstand(house);
  const std::int32_t np = Anzahl(ap, statics::GetAnzahlPfetten(house));
  const double al = statics::GetLattenabstand(house);
  const std::int32_t nl = Anzahl(al, statics::GetAnzahlLatten(house));
  const double rl = statics::GetLattenRestmass(house);
  const double bl = statics::GetLattenbreite(house), hl = statics::GetLattenhoehe(house);
  const bool flag = GetProperty1024(house);
  // Battens need the house property, a product line other than 2 and a width that is not zero.
  const bool battens = flag && FProduktlinie != 2 && bl != 0.0;
  // Form 1 has a single face and takes all battens. The other forms take half per face, rounded
  // down: 7 battens give 3.
  const std::int32_t nlRun = form == 1 ? nl : static_cast<std::int32_t>(std::trunc(static_cast<float>(nl / 2.0)));

  // Lines join whichever entity group was added last, so each AddEntityGroup call must come before
  // the lines meant for it.
  auto line = [&](const TPoint3D& a, const TPoint3D& b, double lineTypeScale = 1.0) {
    if (Endlich(a) && Endlich(b)) AddTypedLine(kFarbeLinie, ScalePoint(a), ScalePoint(b), kLinientypGestrichelt, lineTypeScale);
  };
  // Distance of batten i from the starting edge, measured in plan. The spacing lies along the
  // slope and is shortened by the cosine, the first remainder is not: remainder 100, spacing 400
  // and 60 degrees put batten 2 at 100 + 2 * 200 = 500. Callers multiply by the tangent for the
  // height.
  auto d = [&](std::int32_t i, double pitch) { return rl + i * al * std::cos(pitch); };
  // The pitch arrives in radians and is handed on in degrees with its sign turned.
  auto batten = [&](const TPoint3D& insert, double thickness, double pitch) {
    if (!Endlich(insert) || !std::isfinite(thickness)) return;
    DrawRotatedRect(insert, {1, 0, 0}, hl, bl, thickness, -pitch * 180.0 / std::numbers::pi);
  };
  // The first member sits one remainder in from the edge: from -5000 with remainder 200 and
  // spacing 800, member 2 is at -3200.
  auto rafterX = [&](double xs, std::int32_t i) { return xs + rr + i * ar; };
  const double eave = c[1].X - c[0].X;
  // Purlins of the faces that fall from the ridge purlin at c9 (forms 1 and 2).
  auto purlinsFromC9 = [&] {
    AddEntityGroup("Pfette", kTagPfette, true);
    // Counting starts at 1 because position 0 is the ridge purlin, which the caller has already
    // drawn.
    for (std::int32_t i = 1; i <= np; ++i) {
      const double y = c[9].Y - i * ap * std::cos(alpha);
      // The drop below the ridge includes half the member width: 1000 out from c9, with width 100
      // and 45 degrees, it is 1050.
      const double h = (memberWidth / 2.0 + (c[9].Y - y)) * tanA;
      line({c[3].X, y, H - h}, {c[2].X, y, H - h});
    }
  };

  switch (form) {
    case 1: {
      AddEntityGroup("FirstPfette", kTagFirstPfette, true);
      line({c[0].X, c[9].Y, H}, {c[1].X, c[9].Y, H});
      AddEntityGroup("FirstPfette", kTagFirstPfette, true);
      // The lower purlin lies below the ridge by the fall over the whole building width: 10000 at
      // 30 degrees gives about 5774.
      const double r = W * tanA;
      line({c[0].X, c[6].Y, H - r}, {c[1].X, c[6].Y, H - r});
      if (fastening == 0) {
        AddEntityGroup("Sparren", kTagSparren, true);
        for (std::int32_t i = 0; i < nr; ++i) {
          const double x = rafterX(c[3].X, i);
          line({x, c[3].Y, c[3].Z}, {x, c[0].Y, c[0].Z});
        }
        if (battens) {
          AddEntityGroup("Dachlatte", kTagDachlatte, true);
          for (std::int32_t i = 0; i < nlRun; ++i)
            batten({c[0].X, c[0].Y + d(i, alpha), c[0].Z + d(i, alpha) * tanA}, eave, alpha);
        }
      } else if (fastening == 1) {
        purlinsFromC9();
      }
      break;
    }
    case 2:
      AddEntityGroup("FirstPfette", kTagFirstPfette, true);
      line({c[0].X, c[9].Y, H}, {c[1].X, c[9].Y, H});
      if (fastening == 0) {
        AddEntityGroup("Sparren hinten", kTagSparren, true);
        for (std::int32_t i = 0; i < nr; ++i) {
          const double x = rafterX(c[4].X, i);
          line({x, c[4].Y, c[4].Z}, {x, c[3].Y, c[3].Z});
        }
        if (battens) {
          AddEntityGroup("Dachlatte", kTagDachlatte, true);
          for (std::int32_t i = 0; i < nlRun; ++i)
            batten({c[0].X, c[0].Y + d(i, alpha), c[0].Z - d(i, alpha) * tanA}, eave, alpha);
          AddEntityGroup("Dachlatte", kTagDachlatte, true);
          for (std::int32_t i = 0; i < nlRun; ++i)
            batten({c[0].X, c[4].Y - d(i, alpha), c[0].Z - d(i, alpha) * tanA}, eave, alpha);
        }
      } else if (fastening == 1) {
        purlinsFromC9();
      }
      break;
    case 3:
      AddEntityGroup("FirstPfette", kTagFirstPfette, true);
      line({c[3].X, 0, H}, {c[2].X, 0, H});
      // Only this form treats fastening 2 like 0.
      if (fastening == 0 || fastening == 2) {
        // Here the property chooses between rafters and battens; in the other forms that draw
        // battens, the rafters stay beside them.
        if (!flag && FProduktlinie != 2) {
          AddEntityGroup("Sparren hinten", kTagSparren, true);
          for (std::int32_t i = 0; i < nr; ++i) {
            const double x = rafterX(c[4].X, i);
            line({x, c[3].Y, c[3].Z}, {x, c[0].Y, c[0].Z});
          }
        }
        if (battens) {
          AddEntityGroup("Dachlatte", kTagDachlatte, true);
          for (std::int32_t i = 0; i < nlRun; ++i) {
            const double di = d(i, alpha);
            // These battens are single dashed lines with a finer dash pattern, not rectangles as
            // in the other forms.
            line({c[0].X, c[0].Y + di, c[0].Z + di * tanA}, {c[1].X, c[0].Y + di, c[0].Z + di * tanA}, 0.2);
          }
        }
      } else if (fastening == 1) {
        AddEntityGroup("Pfette", kTagPfette, true);
        for (std::int32_t i = 1; i <= np; ++i) {
          // The ridge lies at Y = 0, so the distance from it is just the absolute value of y.
          const double y = c[3].Y - i * ap * std::cos(alpha), h = std::fabs(y) * tanA;
          line({c[3].X, y, H - h}, {c[2].X, y, H - h});
        }
      }
      break;
    case 4: {
      AddEntityGroup("FirstPfette", kTagFirstPfette, true);
      line({c[3].X, 0, H}, {c[2].X, 0, H});
      // With any other fastening this form shows only its ridge purlin.
      if (fastening != 0) break;
      // The hip rafters carry the ridge purlin's tag, so a search by that tag meets them as well.
      AddEntityGroup("Gratsparren", kTagFirstPfette, true);
      line(c[0], c[3]);
      line(c[1], c[2]);
      AddEntityGroup("Sparren hinten", kTagSparren, true);
      // Points from the ridge end straight down to the eave at the same X. It is empty if the two
      // coincide, and the loop then draws nothing.
      const std::optional<TPoint3D> down = Einheit(c[3], {c[3].X, c[0].Y, c[0].Z});
      const double ridge = c[3].Z - c[0].Z;
      for (std::int32_t i = 0; i < nr && down; ++i) {
        const double x = rafterX(c[0].X, i);
        // Near a hip a rafter rises only to the hip line, never above the ridge.
        const double h = std::min(x <= 0 ? tanB * (x - c[0].X) : tanB * (c[1].X - x), ridge);
        // The rafter's top is found from its height. With tanB = 1 and c0 at -5000, x = -4000
        // gives 1000, while x = -1000 gives 4000 and is cut to a ridge height of 3000. Going back
        // by h / tanA keeps the point on the face.
        const TPoint3D top{x, c[0].Y + h / tanA, c[0].Z + h};
        const double length = cad::Distance3D(top, {x, c[0].Y, c[0].Z});
        line(top, cad::AddPoint3D(top, cad::ScalePoint3D(*down, length)));
      }
      if (battens) {
        // The front run starts at c0 and moves towards larger Y, the back run starts at c4 and
        // moves towards smaller Y; both climb from their eave.
        for (const bool back : {false, true}) {
          AddEntityGroup("Dachlatte", kTagDachlatte, true);
          for (std::int32_t i = 0; i < nlRun; ++i) {
            // A batten ends at the hips, which move in by e on either side as it climbs. With di =
            // 1000, tanA = 1 and tanB = 2, e is 500, so an eave of 10000 leaves a batten of 9000.
            const double di = d(i, alpha), e = di * tanA / tanB;
            const TPoint3D insert = back ? TPoint3D{c[4].X + e, c[4].Y - di, c[4].Z + di * tanA}
                                         : TPoint3D{c[0].X + e, c[0].Y + di, c[0].Z + di * tanA};
            batten(insert, eave - 2 * e, alpha);
          }
        }
      }
      break;
    }
    case 5: {
      if (fastening != 0) break;
      AddEntityGroup("Sparren hinten", kTagSparrenGiebel1, true);
      // Up the hip end face from its eave towards the apex c3.
      const std::optional<TPoint3D> up = Einheit({c[3].X, c[4].Y, c[4].Z}, c[3]);
      for (std::int32_t i = 0; i < nr && up; ++i) {
        const double x = rafterX(c[4].X, i);
        // The height follows the nearer hip, measured from c4 left of the middle and from c0 right
        // of it. The two hips meet at the apex, so no ridge limit is applied.
        const double h = x <= 0 ? tanA * std::fabs(c[4].X - x) : tanA * std::fabs(x - c[0].X);
        const TPoint3D foot{x, c[4].Y, c[4].Z};
        // The length is measured on the face's own slope, beta, and then laid off from the foot
        // along the common direction.
        const double length = cad::Distance3D({x, c[4].Y + h / tanB, c[4].Z + h}, foot);
        line(foot, cad::AddPoint3D(foot, cad::ScalePoint3D(*up, length)));
      }
      if (battens) {
        // In this form the eave runs from c4 to c0, so the batten length starts from that span and
        // not from c0 to c1.
        const double span = c[0].X - c[4].X;
        for (const bool back : {false, true}) {
          AddEntityGroup("Dachlatte", kTagDachlatte, true);
          for (std::int32_t i = 0; i < nlRun; ++i) {
            // The angles change places against form 4: these faces rise with beta and their hips
            // move in by alpha. With di = 1000, tanB = 1 and tanA = 2, e is 500.
            const double di = d(i, beta), e = di * tanB / tanA;
            const TPoint3D insert = back ? TPoint3D{c[5].X + e, c[1].Y - di, c[5].Z + di * tanB}
                                         : TPoint3D{c[4].X + e, c[0].Y + di, c[4].Z + di * tanB};
            batten(insert, span - 2 * e, beta);
          }
        }
      }
      break;
    }
    default:
      break;
  }
}

// ---- roof edge -------------------------------------------------------------------------------------

void TKonstruktionsAnsichtNeu::DrawDachkante() {
  // Fills the same named group as DrawDachkonstruktion, so a switch by that name acts on either
  // drawing.
  cad::TUniversalCADObject* group = Gruppe("Dachkonstruktion", true);
  if (group == nullptr) return;
  group->Pickable = false;
  TPoint3D c[10];
  Dachecken(c);
  const double H = statics::GetGebaeudehoehe(HouseObject);
  auto line = [&](const TPoint3D& a, const TPoint3D& b) {
    AddTypedLine(kFarbeLinie, ScalePoint(a), ScalePoint(b), kLinientypGestrichelt, 1.0);
  };
  // Each purlin opens an entity group of its own, whereas the edges of one outline share a single
  // group.
  auto purlin = [&](const TPoint3D& a, const TPoint3D& b) {
    AddEntityGroup("FirstPfette", kTagFirstPfette, true);
    line(a, b);
  };
  // Takes pairs of corner indices into c, so {0, 3} draws the line from c0 to c3.
  auto edges = [&](std::initializer_list<std::pair<int, int>> pairs) {
    AddEntityGroup("Dachkante", kTagDachkante, true);
    for (const auto& [i, k] : pairs) line(c[i], c[k]);
  };
  switch (statics::GetDachform(HouseObject)) {
    case 1: {
      purlin({c[0].X, c[9].Y, H}, {c[1].X, c[9].Y, H});
      const double t = statics::GetGebaeudebreite(HouseObject) * std::tan(Rad(statics::GetTraufwinkel(HouseObject)));
      purlin({c[0].X, c[6].Y, H - t}, {c[1].X, c[6].Y, H - t});
      edges({{0, 3}, {1, 2}});
      break;
    }
    case 2:
      purlin({c[0].X, c[9].Y, H}, {c[1].X, c[9].Y, H});
      edges({{3, 4}, {2, 5}, {3, 2}});
      break;
    // Forms 3 and 4 share one outline: two sides and the eave as edges, with the ridge drawn as a
    // purlin.
    case 3:
    case 4:
      purlin({c[3].X, 0, H}, {c[2].X, 0, H});
      edges({{0, 3}, {1, 2}, {0, 1}});
      break;
    // This face is a triangle that ends in the apex c3, so there is no ridge purlin to draw.
    case 5:
      edges({{4, 3}, {0, 3}, {4, 0}});
      break;
    default:
      break;
  }
}

// ---- roof hooks ------------------------------------------------------------------------------------

void TKonstruktionsAnsichtNeu::DrawHakenList() {
  // Draws a symbol for each hook and, while doing so, collects the extremes of the hook field.
  // From these it places one row of chains below the field and one column to its left, each
  // running from roof edge to roof edge.
  if (FProduktlinie == 2 || FKonfiguration == nullptr) return;
  Gruppe("HakenList");
  AddEntityGroup("Haken", kTagHaken, false);

  // Calls visit with the first point of each hook, strand by strand; a strand without a hook list
  // is passed over.
  auto hooksOf = [](const TUniversalObject* holder, auto&& visit) {
    const std::int32_t n = statics::GetAnzahlStraenge(holder);
    for (std::int32_t i = 0; i < n; ++i) {
      const TUniversalList* hooks = statics::GetHakenKoords(statics::GetStrang(holder, i));
      if (hooks == nullptr) continue;
      for (std::int32_t k = 0; k < hooks->Count(); ++k) visit(statics::GetKoordP1(hooks->At(k)));
    }
  };
  const TUniversalObject* xrails = statics::GetKreuzschienen(FKonfiguration);
  // Cross rails take precedence: if they have a strand, the hooks of the rails are not looked at
  // and no chains are drawn.
  if (statics::GetAnzahlStraenge(xrails) >= 1) {
    // On cross rails the hooks hold the cross rails: symbols only.
    hooksOf(xrails, [&](const TPoint3D& p) { DrawHakenSymbol(p); });
    return;
  }
  // With substructure kind 2 the symbols are drawn without chains.
  const bool chains = statics::GetUnterkonstruktion(HouseObject) != 2;
  // Corners of the hook field: e1 upper left, e2 lower left, e3 lower right. Each coordinate is
  // taken separately, so a corner need not be a real hook: hooks at (0, 2000) and (1000, 0) give
  // e2 = (0, 0).
  TPoint3D e1{kGross, -kGross, -kGross}, e2{kGross, kGross, kGross}, e3{-kGross, kGross, kGross};
  bool any = false;
  hooksOf(statics::GetSchienen(FKonfiguration), [&](const TPoint3D& p) {
    DrawHakenSymbol(p);
    any = true;
    e1 = {std::min(e1.X, p.X), std::max(e1.Y, p.Y), std::max(e1.Z, p.Z)};
    e2 = {std::min(e2.X, p.X), std::min(e2.Y, p.Y), std::min(e2.Z, p.Z)};
    e3 = {std::max(e3.X, p.X), std::min(e3.Y, p.Y), std::min(e3.Z, p.Z)};
  });
  // Without hooks the extremes keep their start values: no chain from nothing.
  if (!chains || !any) return;

  TPoint3D c[10];
  Dachecken(c);
  const std::int32_t form = statics::GetDachform(HouseObject);
  TPoint3D eave{}, left{}, rowLeft{}, rowRight{}, top{};
  bool known = true;
  // Picks the corners that bound the visible face, since their numbering depends on the form. For
  // an unknown form they stay at the origin and the offsets below are 0.
  switch (form) {
    case 1: case 3: case 4: eave = c[0]; left = c[0]; rowLeft = c[0]; rowRight = c[1]; top = c[3]; break;
    case 2: eave = c[3]; left = c[0]; rowLeft = c[3]; rowRight = c[2]; top = c[4]; break;
    case 5: eave = c[4]; left = c[4]; rowLeft = c[4]; rowRight = c[0]; top = c[3]; break;
    default: known = false; break;
  }
  const Flaeche f = FlaecheDerNeigung();
  const double s = ScaleFactor;
  // The outer ends of the chains: r1 and r4 are the eave and the top at the first hook column, r2
  // and r3 the left and right edges at the lowest hook row.
  const TPoint3D r1{e2.X, eave.Y, eave.Z}, r2{rowLeft.X, e2.Y, e2.Z}, r3{rowRight.X, e2.Y, e2.Z},
      r4{e2.X, top.Y, top.Z};
  // The chain row lies 300 beyond the eave. The way there is measured on the slope: 400 in Y and
  // 300 in Z make 500, so the offset is 800.
  const double rowOffset =
      known ? std::hypot(e2.Y - eave.Y, e2.Z - eave.Z) + 300.0 : 0.0;
  // The column lies 300 outside the left corner in the same way: hooks from -4000 and a corner at
  // -5000 give 1300.
  const double sideOffset = known ? e2.X - left.X + 300.0 : 0.0;
  const double t = Texthoehe();
  const std::string unit = LaengenEinheitText();
  auto chain = [&](const TPoint3D& a, const TPoint3D& b, const TPoint3D& offsetDir, const TPoint3D& alongDir,
                   std::uint8_t attachment, double offset) {
    TPoint3D textPosition;
    // The shown value comes from the unscaled points, divided by 1000 before the unit conversion,
    // so 2500 goes in as 2.5. Only the geometry is scaled.
    Masskette(ScalePoint(a), ScalePoint(b), LaengeInEinheit(cad::Distance3D(a, b) / 1000.0), offsetDir, alongDir,
                 f.N, attachment, offset / s, t, unit, textPosition);
  };
  // With one hook row or one hook column the extremes coincide; the chains
  // then keep the slope's and the eave's directions instead of none.
  const TPoint3D down = Einheit(e1, e2).value_or(TPoint3D{0, -f.c, -f.s});
  // Taken from the lower hook row, so the offset and running directions follow the hooks
  // themselves; a single column falls back to the X axis.
  const TPoint3D leftwards = Einheit(e3, e2).value_or(TPoint3D{-1, 0, 0});
  // The row runs from left to right: roof edge to first hook, across the hook field, last hook to
  // roof edge.
  chain(r2, e2, down, leftwards, 2, rowOffset);
  chain(e2, e3, down, leftwards, 2, rowOffset);
  chain(e3, r3, down, leftwards, 2, rowOffset);
  const TPoint3D outwards{-1, 0, 0};
  // The column runs from top to bottom: roof top to upper hooks, across the field, lower hooks to
  // eave.
  chain(r4, e1, outwards, f.U, 6, sideOffset);
  chain(e1, e2, outwards, f.U, 6, sideOffset);
  chain(e2, r1, outwards, f.U, 6, sideOffset);
}

}  // namespace planner::views
