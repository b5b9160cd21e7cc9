/*
 * Designs the rails of a roof as beams on hooks, one column of strands at a time, under five load
 * combinations, and writes the utilisations to the zones and the configuration.
 * DesignRailSystemFEM gathers the inputs and, for each distinct strand start X, builds the column,
 * solves it, picks the governing combinations and writes the results. The five systems of a column
 * share supports and bars and differ only in their loads, so an index means the same bar or
 * support in each. Supports go in before the bars that refer to them, and solving comes before
 * reading maxima. Errors travel as message keys, and a column that fails leaves the configuration
 * not proved.
 */
#include "statics/construction/vorn/FEM_Vorn.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "objectstore/UniList.h"
#include "platform/UiHook.h"
#include "productstore/DBBaseRail_.h"
#include "productstore/DBModulList.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/Exponiert.h"
#include "statics/model/HausDachpunkte.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/LastenList.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {

using namespace fem_vorn;

namespace {


// A later combination replaces the maximum only when clearly greater: values
// equal within a relative 1e-12 keep the earlier one.
bool StrictlyGreater(double value, double current) {
  // Written as a negated comparison so that a NaN fails here and cannot become the maximum.
  // Against 0 a positive finite value passes; against 2.0 the value 2.0 + 1e-12 does not, as the
  // margin there is about 2e-12.
  if (!(value > current)) return false;
  return std::fabs(value - current) > 1e-12 * std::max(std::fabs(value), std::fabs(current));
}

void ShowKey(const std::string& key) {
  platform::ShowUserMessage(key, platform::DialogType::Error, platform::ButtonOK);
}

// ratio(bar, L): resulting deflection over the length when the bar is longer than L.
double DeflectionRatio(TStab& bar, double minLength) {
  const double length = bar.GetLength();
  // The second condition keeps the division below safe when minLength is 0 or negative. A bar of
  // length 1 with deflections 0.003 and 0.004 gives 0.005.
  if (!(length > minLength) || length <= 0) return 0;
  const double wy = bar.GetMaxDeflectionY();
  const double wz = bar.GetMaxDeflectionZ();
  return std::sqrt(wy * wy + wz * wz) / length;
}

}  // namespace

// ---- factors and small formulas ----------------------------------------------------------

TLastfaktoren GetLastfaktoren(int32_t kombination, double gelaendehoehe) {
  // The height is cut to whole units before the comparison, so 1000.9 does not count as high and
  // 1001 does. Only the second factor of combination 3 depends on it.
  const bool hoch = std::trunc(gelaendehoehe) > 1000.0;
  switch (kombination) {
    case 1: return {1.0, 0.0, 0.0, 1.5};
    case 2: return {1.35, 1.5, 0.9, 0.0};
    case 3: return {1.35, hoch ? 1.05 : 0.75, 1.5, 0.0};
    case 4: return {1.0, 0.0, 0.0, 1.0};
    case 5: return {1.0, 0.5, 1.0, 0.0};
    default: return {};
  }
}

// The comparison is strict: a module exactly at the limit still gets two rails.
int32_t SchienenProModul(double modulMassHorizontalMM) { return modulMassHorizontalMM > kDreiSchienenAbMM ? 3 : 2; }

// Both reactions are joined to one resultant, so their signs and direction drop out: 3 and 4 act
// as 5.
double HakenSchub(double rx, double ry) { return std::sqrt(ry * ry + rx * rx) / kHakenSchubKN; }
double HakenZug(double rz) { return std::fabs(rz) / kHakenZugKN; }

// Casting a double outside the int32_t range is undefined in C++, so the value is limited first.
// NaN and infinity become 0, which callers cannot tell from a real coordinate 0. Truncation goes
// towards zero: 12.9 gives 12 and -0.7 gives 0.
int32_t TruncMM(double mm) {
  if (!std::isfinite(mm)) return 0;
  const double t = std::trunc(mm);
  if (t >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (t <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(t);
}

// ---- the five systems -----------------------------------------------------------------------

TFEMBemessung::TFEMBemessung(int32_t elementsPerBar) {
  for (auto& system : systems_) {
    system = std::make_unique<TStatikSystem>();
    system->PlaneCheck = false;
    // The target field has eight bits, so the count is limited before the cast; 300 would
    // otherwise wrap round to 44 instead of becoming 255.
    system->ElementsPerBar = static_cast<std::uint8_t>(std::clamp<int32_t>(elementsPerBar, 0, 255));
    system->Clear();
  }
}

// Combinations are numbered from 1, the array from 0. A k of 0, which the maximum searches return
// for "none", gives null, so callers have to replace it before they use the system.
TStatikSystem* TFEMBemessung::GetSystem(int32_t k) const {
  if (k < 1 || k > kKombinationen) return nullptr;
  return systems_[static_cast<std::size_t>(k - 1)].get();
}

void TFEMBemessung::AddSupport(bool FixX, bool FixY, double X, double Y, double Z, bool FixZ, bool FixRotX,
                               bool FixRotY, bool FixRotZ) {
  // Each support goes into all systems at once. That keeps the support indices equal across the
  // combinations, on which AddBar and the reading of the reactions depend.
  for (auto& system : systems_) {
    TLager* support = system->AddLager(X, Y, Z);
    if (!support) continue;
    support->SetFixX(FixX);
    support->SetFixY(FixY);
    support->SetFixZ(FixZ);
    support->SetFixRotX(FixRotX);
    support->SetFixRotY(FixRotY);
    support->SetFixRotZ(FixRotZ);
  }
}

void TFEMBemessung::AddBar(int32_t startSupport, int32_t endSupport, double E, double It, double Iy, double Iz,
                           double pitchDeg, double selfWeight, const TReleaseSet& startReleases,
                           const TReleaseSet& endReleases) {
  const double a = Bogenmass(pitchDeg);
  for (auto& system : systems_) {
    // Passing the current bar count as the position appends the bar, so bar indices follow the
    // order of the AddBar calls.
    TStab* bar = system->AddStab(startSupport, endSupport, system->StabCount());
    if (!bar) continue;
    bar->SetE(E);
    bar->SetIt(It);
    bar->SetIy(Iy);
    bar->SetIz(Iz);
    bar->StartReleases = startReleases;
    bar->EndReleases = endReleases;
    const cad::TPoint3D p1 = bar->GetPoint();
    const cad::TPoint3D p2 = bar->GetPoint2();
    // AddFLast takes only the X range; the Y and Z of both ends are copied from the bar so that
    // the load lies on it.
    TFLast* load = system->AddFLast(p1.X, p2.X);
    if (!load) continue;
    load->SetY(p1.Y);
    load->SetZ(p1.Z);
    load->SetY2(p2.Y);
    load->SetZ2(p2.Z);
    // The weight acts vertically and is split into a part across the rail and a part along it. At
    // 30 degrees a weight of 0.1 gives qz = -0.0866 and qx = -0.05.
    const double qz = -selfWeight * std::cos(a);
    const double qx = -selfWeight * std::sin(a);
    load->SetQzStart(qz);
    load->SetQzEnd(qz);
    load->SetQyStart(0);
    load->SetQyEnd(0);
    load->SetQxStart(qx);
    load->SetQxEnd(qx);
    load->UpdateSlope();
  }
}

void TFEMBemessung::SetzeLastfaktoren(double gelaendehoehe, double X1, double X2, double G, double S, double Wp,
                                      double Ws, double pitchDeg, int32_t railsPerModule) {
  const double a = Bogenmass(pitchDeg);
  // A rail count of 0 or less is treated as one rail, so the whole load goes to it and nothing is
  // divided by zero.
  const double n = railsPerModule > 0 ? railsPerModule : 1;
  for (int32_t k = 1; k <= kKombinationen; ++k) {
    const TLastfaktoren f = GetLastfaktoren(k, gelaendehoehe);
    TFLast* load = GetSystem(k)->AddFLast(X1, X2);
    if (!load) continue;
    // G, S and Wp are expected negative and Ws positive, as BuildRailColumn passes them. Dead load
    // and snow act vertically and are split by the pitch; wind acts across the face and so is
    // missing from qx. With pitch 0, two rails, factors 1.35, 1.5 and 0.9 for G = -0.2, S = -1 and
    // Wp = -0.5, and no suction, qz is (-0.27 - 1.5 - 0.45) / 2 = -1.11.
    const double qz = (f.G * G * std::cos(a) + f.S * S * std::cos(a) + f.Wp * Wp + f.Ws * Ws) / n;
    const double qx = (f.G * G + f.S * S) * std::sin(a) / n;
    load->SetQzStart(qz);
    load->SetQzEnd(qz);
    load->SetQyStart(0);
    load->SetQyEnd(0);
    load->SetQxStart(qx);
    load->SetQxEnd(qx);
    load->UpdateSlope();
  }
}

void TFEMBemessung::SolveAll(bool& Ok, std::string& Message) {
  Ok = false;
  Message.clear();
  TStatikSystem& first = *GetSystem(1);
  bool ok = false;
  std::string msg;
  // If the first system cannot be decomposed, the shared stiffness is unusable and no combination
  // is solved.
  first.Decompose(ok, msg);
  if (!ok) {
    Message = msg.empty() ? "irsErrorSystemMatrix" : msg;
    return;
  }
  // The stiffness is the same in all five systems: decomposed once, copied four times.
  for (int32_t k = 2; k <= kKombinationen; ++k) {
    TStatikSystem& system = *GetSystem(k);
    std::string buildMsg;
    bool buildOk = true;
    system.BuildSystemMatrix(buildOk, buildMsg);
    // Sharing the matrix holds only while supports, bars and releases are put into all systems
    // alike through AddSupport and AddBar. A stiffness changed in one system alone would still be
    // solved with the matrix of the first.
    if (first.SystemMatrix()) system.SetDecomposedSystemMatrix(*first.SystemMatrix());
  }
  // A combination that cannot be solved keeps zero results; the column then
  // proves nothing, so the failure is reported instead of passing unnoticed.
  bool all = true;
  for (int32_t k = 1; k <= kKombinationen; ++k) {
    bool solved = false;
    std::string solveMsg;
    GetSystem(k)->Solve(nullptr, solved, solveMsg);
    // The remaining combinations are solved even after a failure, but only the first failure sets
    // the message.
    if (!solved && all) {
      all = false;
      Message = solveMsg.empty() ? "irsErrorSystemMatrix" : solveMsg;
    }
  }
  Ok = all;
}

template <class Value>
double TFEMBemessung::Largest(int32_t& k, Value value) const {
  // Starting at 0 means that only positive values count: if there is none, the result is 0 and k
  // is 0. Ties go to the lower number, so the values 2, 5, 5, 1, 0 give 5 with k = 2.
  double best = 0;
  k = 0;
  for (int32_t c = 1; c <= kKombinationen; ++c) {
    const double v = value(*GetSystem(c));
    if (StrictlyGreater(v, best)) {
      best = v;
      k = c;
    }
  }
  return best;
}

double TFEMBemessung::MaxMy(int32_t& k) const {
  return Largest(k, [](TStatikSystem& system) { return system.GetMaxMy(); });
}

double TFEMBemessung::MaxMz(int32_t& k) const {
  return Largest(k, [](TStatikSystem& system) { return system.GetMaxMz(); });
}

double TFEMBemessung::MaxDeflection(int32_t& k, double D1, double D2, double D3, double L1, double L2) const {
  double best = 0;
  k = 0;
  for (int32_t c = 1; c <= kKombinationen; ++c) {
    TStatikSystem& system = *GetSystem(c);
    const int32_t bars = system.StabCount();
    double value = 0;
    if (bars >= 2) {
      // The end bars have their own factors and minimum lengths, D2 and L1 for the first, D3 and
      // L2 for the last, while the inner bars all use D1 without a minimum. A single bar counts as
      // the first one, and a system without bars adds 0 and cannot govern.
      value = std::max(DeflectionRatio(*system.GetStab(0), L1) * D2,
                       DeflectionRatio(*system.GetStab(bars - 1), L2) * D3);
      for (int32_t j = 1; j < bars - 1; ++j) value = std::max(value, DeflectionRatio(*system.GetStab(j), 0) * D1);
    } else if (bars == 1) {
      value = std::max(0.0, DeflectionRatio(*system.GetStab(0), L1) * D2);
    }
    if (StrictlyGreater(value, best)) {
      best = value;
      k = c;
    }
  }
  return best;
}

// ---- zones ------------------------------------------------------------------------------------

bool PointInPolygon(TGanzPunkt punkt, const std::vector<TGanzPunkt>& polygon) {
  bool inside = false;
  const std::size_t n = polygon.size();
  if (n == 0) return false;
  const double px = punkt.X;
  const double py = punkt.Y;
  // j trails i by one corner and starts at the last, so the closing edge is tested too and the
  // polygon need not repeat its first corner.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const double xi = polygon[i].X, yi = polygon[i].Y;
    const double xj = polygon[j].X, yj = polygon[j].Y;
    // Counts the edges crossed by a ray towards greater X; an odd number means inside. Each edge
    // includes its lower end but not its upper one, so a corner on the ray is not counted twice,
    // and a horizontal edge is skipped before it could divide by zero. For a square from 0 to 10
    // the points (0, 5) and (5, 0) are inside, (10, 5) and (5, 10) outside.
    if (((yi <= py && py < yj) || (yj <= py && py < yi)) && px < xi + (xj - xi) * (py - yi) / (yj - yi))
      inside = !inside;
  }
  return inside;
}

namespace {

TUniversalObject* FirstZoneHolding(TGanzPunkt punkt, const TUniversalList& zones) {
  // Where zones overlap, the earlier one in the list wins. A zone without a point list has an
  // empty polygon and holds nothing.
  for (int32_t z = 0; z < zones.Count(); ++z) {
    TUniversalObject* zone = zones.GetItem(z);
    if (!zone) continue;
    std::vector<TGanzPunkt> polygon;
    if (const TUniversalList* punkte = GetPunktliste(zone)) {
      for (int32_t p = 0; p < punkte->Count(); ++p) {
        const cad::TPoint3D corner = GetPunkt(*punkte, p);
        // Corners are cut to whole millimetres in the same way as the points tested against them,
        // so both lie on the same grid.
        polygon.push_back(TGanzPunkt{TruncMM(corner.X), TruncMM(corner.Y)});
      }
    }
    if (PointInPolygon(punkt, polygon)) return zone;
  }
  return nullptr;
}

// Added as double because a sum of two int32_t values near the limit would overflow; TruncMM then
// limits the result.
int32_t Shift(int32_t value, double by) { return TruncMM(static_cast<double>(value) + by); }

}  // namespace

TUniversalObject* FindZoneOfPoint(TGanzPunkt punkt, const TUniversalList* zones) {
  if (!zones) return nullptr;
  // The unshifted point is tried against all zones before any shift, so an exact hit in a late
  // zone beats a shifted hit in an early one. The shifts catch points on an upper or right edge,
  // which PointInPolygon puts outside: with a zone ending at Y = 10000, (500, 10000) is found by
  // the step towards smaller Y. Null remains for a point that no zone holds even then.
  if (TUniversalObject* zone = FirstZoneHolding(punkt, *zones)) return zone;
  if (TUniversalObject* zone =
          FirstZoneHolding({Shift(punkt.X, kSuchschrittMM), Shift(punkt.Y, -kSuchschrittMM)}, *zones))
    return zone;
  return FirstZoneHolding({Shift(punkt.X, -kSuchschrittMM), Shift(punkt.Y, kSuchschrittMM)}, *zones);
}

TUniversalObject* FindZoneOfPoint(TGanzPunkt punkt, const TUniversalObject* konfiguration) {
  return konfiguration ? FindZoneOfPoint(punkt, GetBereiche(konfiguration)) : nullptr;
}

// ---- one column -------------------------------------------------------------------------------

double TRailColumnInput::BeamX(double planY) const { return 2.0 * B + (planY / 1000.0) / CosA; }
// Inverse of BeamX, which turns plan millimetres into metres along the slope. With B = 10 and CosA
// = 0.5, plan Y 2000 lies at 20 + 2 / 0.5 = 24 on the beam, and 24 leads back to 2000. BeamX
// divides by CosA, so a face standing upright has to be refused beforehand.
double TRailColumnInput::PlanY(double beamX) const { return (beamX - 2.0 * B) * 1000.0 * CosA; }

namespace {

TUniversalObject* ZoneAt(const TRailColumnInput& in, double x, double y) {
  return FindZoneOfPoint(TGanzPunkt{TruncMM(x), TruncMM(y)}, in.Zones);
}

double Wind(const TRailColumnInput& in, double cpe) { return cpe * in.Ct * in.Q * in.V / 1000.0; }

void AddColumnSupport(TFEMBemessung& fem, double x, bool fixX) {
  // Rotation about Y and Z stays free, so a hook holds the rail in place without clamping it
  // against bending. Only fixX differs between hooks.
  fem.AddSupport(fixX, true, x, 0, 0, true, true, false, false);
}

}  // namespace

std::unique_ptr<TFEMBemessung> BuildRailColumn(const TRailColumnInput& in, double columnX,
                                               const std::vector<double>& ys, std::string& message) {
  auto fem = std::make_unique<TFEMBemessung>(kElementeProStab);
  const double c = in.CosA;
  // Ends up as the strand placed last, the one with the smallest Y, and gives the position of the
  // closing support.
  const TUniversalObject* last = nullptr;
  // The strands of the column, in list order, taken once from the list so
  // that a column does not walk every strand for every row.
  std::vector<const TUniversalObject*> column;
  for (int32_t s = 0; s < GetAnzahlStraenge(in.Strands); ++s) {
    const TUniversalObject* strand = GetStrang(in.Strands, s);
    if (strand && std::fabs(GetStrangAnfang(strand).X - columnX) <= kToleranzMM) column.push_back(strand);
  }
  // The rows are sorted upwards and walked downwards, so the supports are created along the column
  // from one end to the other. The bar loop below joins neighbouring indices and relies on this.
  // The rows come from the whole roof; one without a strand in this column adds nothing.
  for (auto row = ys.rbegin(); row != ys.rend(); ++row) {
    for (const TUniversalObject* strand : column) {
      const cad::TPoint3D p1 = GetStrangAnfang(strand);
      if (std::fabs(p1.Y - *row) > kToleranzMM) continue;
      const cad::TPoint3D p2 = GetStrangEnde(strand);

      // Offsets are lengths along the slope. Multiplying by c projects them onto the plan, and
      // BeamX divides by the same cosine, so an offset of 300 is 0.3 on the beam at any pitch.
      AddColumnSupport(*fem, in.BeamX(p1.Y - kLagerVersatzMM * c), true);
      if (in.TwoSupports) AddColumnSupport(*fem, in.BeamX(p1.Y - (in.V / 2 + kLagerVersatzMM) * c), false);
      last = strand;

      const TUniversalObject* a = ZoneAt(in, p1.X, p1.Y);
      const TUniversalObject* b = ZoneAt(in, p2.X, p2.Y);
      const TUniversalObject* zc =
          in.TwoSupports ? ZoneAt(in, p1.X, p1.Y - (in.V / 2 + kLagerVersatzMM) * c) : nullptr;
      // Both strand ends and, if present, the second hook need a zone, because their pressure
      // coefficients set the wind load. One miss gives up the whole column: the partly built
      // systems are dropped and null is returned with the message.
      if (!a || !b || (in.TwoSupports && !zc)) {
        message = kBereichNichtGefunden;
        return nullptr;
      }

      double wp = 0;
      double ws = 0;
      if (GetBereichName(a) == GetBereichName(b)) {
        // The signs are forced here: pressure is negative like dead load and snow, suction
        // positive. SetzeLastfaktoren adds the parts up and depends on this.
        wp = -std::fabs(Wind(in, GetBereichCpeMax(a)));
        ws = std::fabs(Wind(in, GetBereichCpeMin(a)));
      } else {
        // A strand reaching from one zone into another takes its pressure from the zone with more
        // pressure and its suction from the one with more suction, which may be different zones.
        const TUniversalObject* druck = GetBereichWindDruck(a) > GetBereichWindDruck(b) ? a : b;
        // Suction loads are negative: the zone with the smaller value carries
        // the larger suction, which the strand must be designed for.
        const TUniversalObject* sog = GetBereichWindSog(a) < GetBereichWindSog(b) ? a : b;
        wp = -std::fabs(Wind(in, GetBereichCpeMax(druck)));
        ws = std::fabs(Wind(in, GetBereichCpeMin(sog)));
      }
      if (zc) {
        // As pressure is negative, the smaller value is the stronger one: of -0.4 and -0.6 the
        // second stays. Suction is positive and therefore takes the maximum.
        wp = std::min(wp, -std::fabs(Wind(in, GetBereichCpeMax(zc))));
        ws = std::max(ws, std::fabs(Wind(in, GetBereichCpeMin(zc))));
      }
      // The two ends are V apart along the slope, so each strand brings its own load of one module
      // length, moved by kLastVersatzMM from the strand start.
      fem->SetzeLastfaktoren(in.Gelaendehoehe, in.BeamX(p1.Y - kLastVersatzMM * c),
                             in.BeamX(p1.Y - (in.V + kLastVersatzMM) * c), in.G, in.S, wp, ws, in.PitchDeg, in.Rails);
    }
  }
  // Closes the lower end of the column at the end of the last load. A column in which no strand
  // was placed gets no support and therefore no bars.
  if (last) AddColumnSupport(*fem, in.BeamX(GetStrangAnfang(last).Y - (in.V + kLastVersatzMM) * c), true);

  TStatikSystem& system = *fem->GetSystem(1);
  // n supports give n - 1 bars; writing i + 1 on the left keeps the loop empty for 0 or 1
  // supports.
  for (int32_t i = 0; i + 1 < system.LagerCount(); ++i) {
    TReleaseSet endReleases{1};
    // With two supports per strand, bar 0 joins the hooks of one strand and bar 1 leads on to the
    // next support. The test for odd numbers works only while each strand adds exactly two
    // supports.
    if (in.TwoSupports && i % 2 == 1) endReleases.clear();
    fem->AddBar(i, i + 1, kE, kIt, in.Iy, in.Iz, in.PitchDeg, kEigengewicht, {}, endReleases);
  }
  return fem;
}

// ---- the driver -------------------------------------------------------------------------------

namespace {

// Largest values over the columns handled so far. Spannung is still a stress and is divided by
// kSigmaZul only at the end; the other two are already ratios to their limits.
struct Maxima {
  double Spannung = 0;     // kN/cm²
  double Durchbiegung = 0; // utilisation
  double Haken = 0;        // utilisation
};

// Writes the zone results of one solved column; false with the message key
// when a bar end or support lies in no zone.
bool WriteColumnResults(const TRailColumnInput& in, double columnX, TFEMBemessung& fem, int32_t ks, int32_t kd,
                        Maxima& maxima, std::string& message) {
  // ks and kd are the governing combinations for stress and for deflection and must be valid,
  // since both systems are dereferenced unchecked. Bar j is the same bar in both. If false is
  // returned, the zones handled before that point keep what was written to them.
  TStatikSystem& sd = *fem.GetSystem(kd);
  TStatikSystem& ss = *fem.GetSystem(ks);
  for (int32_t j = 0; j < sd.StabCount(); ++j) {
    TStab& bar = *sd.GetStab(j);
    // The bars know only their place on the beam; PlanY leads back to the plan, where the zones
    // are drawn.
    TUniversalObject* a = ZoneAt(in, columnX, in.PlanY(bar.GetPoint().X));
    TUniversalObject* b = ZoneAt(in, columnX, in.PlanY(bar.GetPoint2().X));
    if (!a || !b) {
      message = kBereichNichtGefunden;
      return false;
    }
    SetBereichFlag10119(a, true);
    SetBereichFlag10119(b, true);
    if (TStab* stressBar = ss.GetStab(j)) {
      const TBarExtremes& x = stressBar->Extremes;
      // The factor 100 turns kNm into kNcm, so with section values in cm³ the sum is a stress in
      // kN/cm²: a moment of 0.5 on 5 cm³ gives 10.
      const double u = (100.0 / in.Wz * x.MaxMz + 100.0 / in.Wy * x.MaxMy) / kSigmaZul;
      // Both ends receive the value of the whole bar. Taking the maximum keeps results of earlier
      // bars and columns, and makes the second pass harmless when both ends lie in the same zone.
      for (TUniversalObject* zone : {a, b})
        SetBereichAuslastungSpannungSchiene(zone, std::max(GetBereichAuslastungSpannungSchiene(zone), u));
    }
    const double length = bar.GetLength();
    if (length > 0) {
      const double wy = bar.GetMaxDeflectionY();
      const double wz = bar.GetMaxDeflectionZ();
      // in.D turns the deflection ratio into a utilisation: 0.005 with D = 200 gives 1.0.
      const double u = std::sqrt(wy * wy + wz * wz) / length * in.D;
      for (TUniversalObject* zone : {a, b})
        SetBereichAuslastungDurchbiegungSchiene(zone, std::max(GetBereichAuslastungDurchbiegungSchiene(zone), u));
    }
  }
  for (int32_t j = 0; j < sd.LagerCount(); ++j) {
    TUniversalObject* zone = ZoneAt(in, columnX, in.PlanY(sd.GetLager(j)->GetX()));
    if (!zone) {
      message = kBereichNichtGefunden;
      return false;
    }
    SetBereichFlag10119(zone, true);
    double schub = GetBereichAuslastungHakenSchub(zone);
    double zug = GetBereichAuslastungHakenZug(zone);
    // The hooks are checked in both governing systems. If ks and kd are equal, the same reactions
    // are read twice, which a maximum does not mind.
    for (TStatikSystem* system : {&ss, &sd}) {
      const TLager* support = system->GetLager(j);
      if (!support) continue;
      schub = std::max(schub, HakenSchub(support->GetReactionX(), support->GetReactionY()));
      zug = std::max(zug, HakenZug(support->GetReactionZ()));
    }
    SetBereichAuslastungHakenSchub(zone, schub);
    SetBereichAuslastungHakenZug(zone, zug);
    // Uses the running maxima of the zone, which can stem from different supports or combinations,
    // so the sum is at least as large as that of any single reaction read here. Shear 0.6 and
    // tension 0.8 give 0.36 + 0.64 = 1.0.
    const double interaktion = std::max(GetBereichAuslastungHakenInteraktion(zone), schub * schub + zug * zug);
    SetBereichAuslastungHakenInteraktion(zone, interaktion);
    SetBereichAuslastungBefestiger(
        zone, std::max({GetBereichAuslastungBefestiger(zone), schub, zug, interaktion}));
    maxima.Haken = std::max({maxima.Haken, schub, zug, interaktion});
  }
  return true;
}

// A configuration whose design stopped short has checks that never ran: not
// proved (0), not "failed a check" (1).
void MarkNotProved(TUniversalObject* konfiguration) { SetNachgewiesen(konfiguration, 0); }

void SetzeNachweise(TUniversalObject* konfiguration, TUniversalList* zones) {
  for (int32_t z = 0; z < zones->Count(); ++z)
    if (TUniversalObject* zone = zones->GetItem(z)) SetzeBereichNachweise(zone);
  BerechneNachgewiesen(konfiguration);
}

void SortUnique(std::vector<double>& values) {
  // std::unique removes only neighbouring duplicates, so the sorting has to come first.
  // BuildRailColumn also needs the rows in rising order.
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
}

}  // namespace

TRailDesignResult DesignRailSystemFEM(TUniversalObject* konfiguration, TUniversalObject* lasten,
                                      const TUniversalObject* haus, const TUniversalObject* exponiert) {
  TRailDesignResult result;
  if (!konfiguration) return result;
  const TUniversalObject* rail = GetSchienenTyp(konfiguration);
  const TUniversalObject* strands = GetSchienen(konfiguration);
  const TUniversalObject* modul = GetModultyp(konfiguration);
  TUniversalList* zones = GetBereiche(konfiguration);
  // exponiert is not among the required inputs and is passed on as it comes.
  if (!rail || !strands || !lasten || !modul || !haus || !zones) {
    // Nothing was designed: whatever proof state the plan carried does not hold.
    MarkNotProved(konfiguration);
    result.Message = kEingabenUnvollstaendig;
    return result;
  }

  for (int32_t z = 0; z < zones->Count(); ++z) {
    TUniversalObject* zone = zones->GetItem(z);
    if (!zone) continue;
    // WriteColumnResults only ever raises these values, so results of an earlier run would survive
    // if they were not set to 0 first.
    SetBereichAuslastungSpannungSchiene(zone, 0);
    SetBereichAuslastungDurchbiegungSchiene(zone, 0);
    SetBereichAuslastungHakenSchub(zone, 0);
    SetBereichAuslastungHakenZug(zone, 0);
    SetBereichAuslastungHakenInteraktion(zone, 0);
    SetBereichFlag10119(zone, false);
  }

  TRailColumnInput in;
  in.B = GetGebaeudebreite(haus);
  in.PitchDeg = GetDachform(haus) == kDachformWalmflaeche ? GetGiebelwinkel(haus) : GetTraufwinkel(haus);
  in.CosA = std::cos(Bogenmass(in.PitchDeg));
  in.V = GetModulMassVertikal(konfiguration);
  in.H = GetModulMassHorizontal(konfiguration);
  in.Ct = GetTopographieBeiwert(exponiert);
  in.Q = LastParameterList::GetGeschwindigkeitsdruck(lasten);
  in.Gelaendehoehe = std::trunc(LastParameterList::GetGelaendehoehe(lasten));
  in.Rails = SchienenProModul(in.H);
  in.TwoSupports = GetFlag5061(konfiguration);
  in.Iy = TBaseRails::GetStaticIy(rail);
  in.Iz = TBaseRails::GetStaticIz(rail);
  in.Wy = TBaseRails::GetStaticWy(rail);
  in.Wz = TBaseRails::GetStaticWz(rail);
  in.D = GetDurchbiegungsgrenze(konfiguration);
  in.Strands = strands;
  in.Zones = zones;

  const double laenge = TModulListe::GetLength(modul);
  const double breite = TModulListe::GetWidth(modul);
  const double flaeche = laenge / 1000.0 * breite / 1000.0;
  // Weight per square metre of module: 2000 by 1000 mm is 2 m², so half the module weight counts
  // for each. A module without an area gives 0 instead of a division by zero.
  const double g = flaeche > 0 ? TModulListe::GetWeight(modul) * kModulKgZuKN / flaeche : 0.0;
  // Times the module width in metres this becomes a load per metre of the column. Whatever sign
  // the stored value has, dead load and snow go in as negative, downward loads.
  in.G = -std::fabs(g * in.H / 1000.0);
  in.S = -std::fabs(LastParameterList::GetSchneelast(lasten) * in.H / 1000.0);

  // A face standing upright or a rail without section values cannot be
  // designed; either would only give infinite or undefined utilisations.
  const char* refusal = nullptr;
  // Both conditions are negated comparisons, so NaN is refused as well as zero and negative
  // values.
  if (!(in.CosA > 1e-9)) refusal = kNeigungUngueltig;
  else if (!(in.Wy > 0 && in.Wz > 0 && in.Iy > 0 && in.Iz > 0)) refusal = kQuerschnittUngueltig;
  if (refusal) {
    ShowKey(refusal);
    MarkNotProved(konfiguration);
    result.Message = refusal;
    return result;
  }
  // Set before the first column: Designed says that the design was started, even if columns fail
  // later.
  result.Designed = true;

  std::vector<double> xs;
  std::vector<double> ys;
  for (int32_t s = 0; s < GetAnzahlStraenge(strands); ++s) {
    if (const TUniversalObject* strand = GetStrang(strands, s)) {
      const cad::TPoint3D p1 = GetStrangAnfang(strand);
      xs.push_back(p1.X);
      ys.push_back(p1.Y);
    }
  }
  SortUnique(xs);
  SortUnique(ys);

  Maxima maxima;
  bool complete = true;
  for (const double columnX : xs) {
    // Counted before the column is built, so a column that fails is included.
    ++result.Columns;
    std::string message;
    std::unique_ptr<TFEMBemessung> fem = BuildRailColumn(in, columnX, ys, message);
    if (!fem) {
      // A strand outside every zone: the design stops here.
      ShowKey(message);
      // A missing zone overwrites the message of an earlier solver failure, while a solver failure
      // below keeps a message that is already there.
      result.Message = message;
      complete = false;
      break;
    }
    bool ok = false;
    fem->SolveAll(ok, message);
    if (!ok) {
      // The column proves nothing; the others are still designed.
      ShowKey(message);
      if (result.Message.empty()) result.Message = message;
      complete = false;
      continue;
    }
    int32_t kd = 0;
    // All bars are held to the same limit here, with no minimum length, so the result is already
    // the utilisation.
    const double dmax = fem->MaxDeflection(kd, in.D, in.D, in.D, 0, 0);
    maxima.Durchbiegung = std::max(maxima.Durchbiegung, dmax);
    int32_t kz = 0;
    int32_t ks = 0;
    const double mz = fem->MaxMz(kz);
    const double my = fem->MaxMy(ks);
    // The two moment maxima may come from different combinations; their sum is then no smaller
    // than the stress of any single one.
    maxima.Spannung = std::max(maxima.Spannung, 100.0 / in.Wz * mz + 100.0 / in.Wy * my);
    // Without a governing combination (no positive moment or no deflection),
    // the other selection stands in, and combination 1 when neither exists.
    if (ks == 0) ks = kd;
    if (kd == 0) kd = ks;
    // GetSystem(0) is null and WriteColumnResults would dereference it. With ks = 0 and kd = 3
    // both become 3; with both 0 the column still writes its reactions, from combination 1.
    if (ks == 0) ks = kd = 1;
    if (!WriteColumnResults(in, columnX, *fem, ks, kd, maxima, message)) {
      ShowKey(message);
      result.Message = message;
      complete = false;
      break;
    }
  }

  // Reached after an incomplete run too, so the values of the columns that were finished are kept
  // and shown.
  SetAuslastungSpannungSchiene(konfiguration, maxima.Spannung / kSigmaZul);
  SetAuslastungDurchbiegungSchiene(konfiguration, maxima.Durchbiegung);
  SetAuslastungBefestiger(konfiguration, maxima.Haken);
  SetzeNachweise(konfiguration, zones);
  // Has to follow SetzeNachweise, which evaluates the proof state from the utilisations; the 0
  // written here must be the last word.
  if (!complete) MarkNotProved(konfiguration);
  // Proved means that all columns were solved and written. Whether the utilisations stay within
  // their limits is recorded in the configuration.
  result.Proved = complete;
  return result;
}

}  // namespace statics
