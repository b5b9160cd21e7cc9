/*
 * Checks whether the module rows of a plan fit together, places an adapter for the clamps of the
 * rail strands, and marks the module row that a given strand crosses. The field test reduces the
 * rows to their extents and compares them in pairs. Adapters go either below the clamp or onto a
 * batten, depending on how the rails run, and are added to the plan's adapter list. Marking a row
 * and reporting it share one search, so both settle on the same row.
 */
#include "statics/construction/quarn/QuarnKonstruktion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cad/geom/CADUtilities.h"
#include "objectstore/UniList.h"
#include "platform/NumberFormat.h"
#include "platform/UiHook.h"
#include "productstore/DBLumoraHook_.h"
#include "productstore/DBModulList.h"
#include "statics/construction/MeldungsTexte.h"
#include "statics/model/ClampingTerms.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace statics {

namespace {

using cad::TPoint3D;

// Close to the largest double; as a start value for minima and maxima it gives way to the first
// real coordinate.
constexpr double kGrosseZahl = 1.7e308;
constexpr double kAdapterTiefe = 25.0;  // mm below the clamp, square to the roof face
constexpr int kAdapterEndklemmeOhneArtikel = 1;
constexpr int kAdapterKlemmeOhneArtikel = 0;

// The extents of one module row that the field test compares.
struct TReihenMasse {
  double MaxY = -kGrosseZahl;   // both corners
  double MinX = kGrosseZahl;    // both corners
  double MaxX = -kGrosseZahl;   // both corners
  double MinY2 = kGrosseZahl;   // second corners only
};

// Skipping empty rows shifts the indices, so an entry's position is no row number of the plan. The
// pairwise test needs none.
std::vector<TReihenMasse> Reihenmasse(TUniversalObject* plan) {
  std::vector<TReihenMasse> masse;
  const TUniversalList* reihen = GetModulStraenge(plan);
  for (int32_t i = 0; reihen && i < reihen->Count(); ++i) {
    const TUniversalList* module = GetItemChildList(reihen, i);
    if (!module || module->Count() == 0) continue;  // an empty row overlaps nothing
    TReihenMasse m;
    for (int32_t k = 0; k < module->Count(); ++k) {
      const TPoint3D p1 = GetKoordP1(module->At(k));
      const TPoint3D p2 = GetKoordP2(module->At(k));
      m.MaxY = std::max({m.MaxY, p1.Y, p2.Y});
      m.MinX = std::min({m.MinX, p1.X, p2.X});
      m.MaxX = std::max({m.MaxX, p1.X, p2.X});
      m.MinY2 = std::min(m.MinY2, p2.Y);
    }
    masse.push_back(m);
  }
  return masse;
}

// Equality within 1e-16 relative to the smaller magnitude (at least 1e-16):
// in effect exact, as the joint and touch tests are meant.
bool NearlyEqual(double a, double b) {
  // For 2.0 the tolerance is 2e-16, while the next larger double is already 4.4e-16 away and
  // counts as different. Against 0 the tolerance is 1e-16.
  const double eps = std::max(1e-16, 1e-16 * std::min(std::fabs(a), std::fabs(b)));
  return std::fabs(a - b) <= eps;
}

bool Buendig(double a1, double a2, double b1, double b2) {
  return platform::SameValue(a1, a2) && platform::SameValue(b1, b2);
}

// Row i is the upper one: its top edge less the module height h lies 2 mm above the top of j,
// measured up the slope. With c = 1 and h = 1700, tops at 5002 and 3300 meet this. X ranges
// 0..4000 and 1000..5000 then conflict, while two equal ranges are flush and pass.
bool HochkantKonflikt(const TReihenMasse& i, const TReihenMasse& j, double c, double h) {
  return NearlyEqual(i.MaxY / c - h - j.MaxY / c, 2.0) && i.MaxX >= j.MinX && i.MinX <= j.MaxX &&
         !Buendig(i.MinX, j.MinX, i.MaxX, j.MaxX);
}

// Row i ends exactly where j begins, and their ranges up the slope meet without being flush. With
// c = 1 and a shared edge at X = 5000, ranges 0..1000 and 500..1500 conflict.
bool QuerKonflikt(const TReihenMasse& i, const TReihenMasse& j, double c) {
  return NearlyEqual(i.MaxX - j.MinX, 0.0) && i.MinY2 / c <= j.MaxY / c && i.MaxY / c >= j.MinY2 / c &&
         !Buendig(i.MinY2 / c, j.MinY2 / c, i.MaxY / c, j.MaxY / c);
}

// The cosine of the face pitch for the field test: a roof form outside 1..5 counts as 90°.
double FeldtestCos(const TUniversalObject* haus) {
  const int32_t form = GetDachform(haus);
  // At 90° the computed cosine is about 6e-17 rather than 0, so the divisions by it stay finite.
  const double grad = form >= kDachformPultdach && form <= kDachformWalmflaeche ? GetNeigungGrad(haus) : 90.0;
  return std::cos(grad * M_PI / 180.0);
}

int AdapterTyp(const TUniversalObject* artikel, int ohneArtikel) {
  return artikel ? TLumoraHooks::GetTyp(artikel) : ohneArtikel;
}

void NeuerAdapter(TUniversalList& liste, const TPoint3D& punkt, int typ) {
  TUniversalObject* adapter = AddAdapter(liste);
  SetAdapterKoord(adapter, punkt);
  SetAdapterTyp(adapter, typ);
}

// The point moved down the slope onto the next batten line below it; the
// point itself where there is none.
TPoint3D AufLatte(const TUniversalObject* haus, const TPoint3D& p, double tanA) {
  // The drop in Z follows from the step in Y: a batten at Y = 900 below a point at Y = 1000 gives
  // b = 100, and at 30° Z falls by 100 * 0.577 = 57.7 mm.
  const double yb = GetLatteUnterhalb(haus, p.Y);
  if (yb == kKeineLinie) return p;
  const double b = p.Y - yb;
  return {p.X, p.Y - b, p.Z - b * tanA};
}

// A strand without exactly two end clamps gets no end adapters; its middle clamps are still
// served.
TUniversalList* EndklemmenPaar(const TUniversalObject* strang) {
  TUniversalList* endklemmen = GetEndClampKoords(strang);
  return endklemmen && endklemmen->Count() == 2 ? endklemmen : nullptr;
}

// The first end clamp of a strand takes the top adapter type, the second the bottom one, so their
// order matters. At 30° the point moves by 12.5 mm in Y and -21.65 mm in Z. The caller has checked
// that `schienen` has children.
void UnterKlemme(TUniversalObject* plan, TUniversalList& adapter, const TUniversalObject* schienen,
                 const TNeigung& n) {
  // Position - 25 * (0, -sin, cos): below the clamp, square to the roof face.
  auto darunter = [&](const TPoint3D& p) {
    return TPoint3D{p.X, p.Y + kAdapterTiefe * n.Sin, p.Z - kAdapterTiefe * n.Cos};
  };
  const int typOben = AdapterTyp(GetAdapterOben(plan), kAdapterEndklemmeOhneArtikel);
  const int typUnten = AdapterTyp(GetAdapterUnten(plan), kAdapterEndklemmeOhneArtikel);
  const int typMitte = AdapterTyp(GetAdapter(plan), kAdapterKlemmeOhneArtikel);
  const TUniversalList* straenge = schienen->Children();
  for (int32_t s = 0; s < straenge->Count(); ++s) {
    if (const TUniversalList* endklemmen = EndklemmenPaar(straenge->At(s))) {
      NeuerAdapter(adapter, darunter(GetKoordP1(endklemmen->At(0))), typOben);
      NeuerAdapter(adapter, darunter(GetKoordP1(endklemmen->At(1))), typUnten);
    }
  }
  // A second pass, so the adapters of the end clamps precede those of the middle clamps in the
  // list.
  for (int32_t s = 0; s < straenge->Count(); ++s) {
    const TUniversalList* klemmen = GetClampKoords(straenge->At(s));
    for (int32_t k = 0; klemmen && k < klemmen->Count(); ++k) {
      NeuerAdapter(adapter, darunter(GetKoordP1(klemmen->At(k))), typMitte);
    }
  }
}

// Besides adding the adapter, writes the batten point back to the clamp, so this branch changes
// the rail data too. The adapter type is the same for end and middle clamps.
void AufLatten(const TUniversalObject* haus, TUniversalList& adapter, const TUniversalObject* schienen,
               const TNeigung& n) {
  auto verlege = [&](TUniversalObject* klemme) {
    const TPoint3D ziel = AufLatte(haus, GetKoordP1(klemme), n.Tan);
    NeuerAdapter(adapter, ziel, kAdapterAufLatte);
    SetProperty5002(klemme, ziel);
  };
  const TUniversalList* straenge = schienen->Children();
  for (int32_t s = 0; s < straenge->Count(); ++s) {
    if (const TUniversalList* endklemmen = EndklemmenPaar(straenge->At(s))) {
      verlege(endklemmen->At(0));
      verlege(endklemmen->At(1));
    }
  }
  for (int32_t s = 0; s < straenge->Count(); ++s) {
    const TUniversalList* klemmen = GetClampKoords(straenge->At(s));
    for (int32_t k = 0; klemmen && k < klemmen->Count(); ++k) verlege(klemmen->At(k));
  }
}

cad::TScreenPoint Ganzzahlpunkt(const TPoint3D& p) { return cad::IntPoint(Ganzzahl(p.X), Ganzzahl(p.Y)); }

}  // namespace

bool IstAdapterUnterKlemme(const TUniversalObject* plan) {
  return RailsUpTheSlope(plan);
}

// True means no conflict was found. Orientations other than 0 and 1 pass untested, and the first
// conflict ends the search.
bool PruefeQuarnModulfeld(TUniversalObject* plan, const TUniversalObject* haus) {
  const uint8_t ausrichtung = GetModulausrichtung(plan);
  if (ausrichtung != 0 && ausrichtung != 1) return true;
  const double c = FeldtestCos(haus);
  const double h = GetModulMassVertikal(plan);
  const std::vector<TReihenMasse> masse = Reihenmasse(plan);
  for (size_t i = 0; i < masse.size(); ++i) {
    for (size_t j = i + 1; j < masse.size(); ++j) {
      const bool konflikt =
          ausrichtung == 0 ? HochkantKonflikt(masse[i], masse[j], c, h) : QuerKonflikt(masse[i], masse[j], c);
      if (konflikt) return false;
    }
  }
  return true;
}

void ErstelleQuarnAdapter(TUniversalObject* plan, TUniversalObject* haus) {
  WriteCalcLog("Anlegen von Adaptern an jeder Klemme und Endklemme");
  const TNeigung n = GetNeigungKomponenten(plan, haus);
  // Adapters are appended and nothing here empties the list first, so a repeated call adds to what
  // it holds.
  TUniversalList* adapter = GetAdapterList(plan);
  const TUniversalObject* schienen = GetSchienen(plan);
  if (adapter && schienen && schienen->Children()) {
    if (IstAdapterUnterKlemme(plan)) {
      UnterKlemme(plan, *adapter, schienen, n);
    } else {
      AufLatten(haus, *adapter, schienen, n);
    }
  }
  WriteCalcLog("");
}

namespace {

// The index of the row LoescheModuleAmStrang marks, -1 for none.
int32_t MarkiereModulreiheAmStrang(TUniversalObject* plan, const TUniversalObject* strangKoords) {
  const TUniversalList* reihen = GetModulStraenge(plan);
  if (!reihen || !strangKoords) return -1;
  const cad::TScreenPoint a = Ganzzahlpunkt(GetKoordP1(strangKoords));
  const cad::TScreenPoint b = Ganzzahlpunkt(GetKoordP2(strangKoords));
  // Runs from the last row to the first and stops at the first hit, so one call marks a single row
  // even if the strand crosses several.
  for (int32_t i = reihen->Count() - 1; i >= 0; --i) {
    const TUniversalList* module = GetItemChildList(reihen, i);
    if (!module || module->Count() == 0) continue;
    // The row's rectangle spans from the first corner of its first module to the second corner of
    // its last, which relies on the modules being in order.
    const cad::TScreenPoint c1 = Ganzzahlpunkt(GetKoordP1(module->At(0)));
    const cad::TScreenPoint c2 = Ganzzahlpunkt(GetKoordP2(module->At(module->Count() - 1)));
    if (!cad::SegmentCrossesRect(a, b, c1, c2)) continue;
    // Modules are marked but not removed, so the returned index still fits the list. The loop does
    // not look at earlier marks.
    for (int32_t k = 0; k < module->Count(); ++k) SetProperty5066(module->At(k), true);
    return i;
  }
  return -1;
}

}  // namespace

bool LoescheModuleAmStrang(TUniversalObject* plan, const TUniversalObject* strangKoords) {
  return MarkiereModulreiheAmStrang(plan, strangKoords) >= 0;
}

// Marks the row itself, just as LoescheModuleAmStrang does, and stays silent when the strand
// crosses none. Reading the first module afterwards is valid because empty rows are never
// returned.
void MeldeStrangNichtPlatzierbar(TUniversalObject* plan, const TUniversalObject* strangKoords) {
  const int32_t reihe = MarkiereModulreiheAmStrang(plan, strangKoords);
  if (reihe < 0) return;
  // The row by its number (from 1) and the corner of its first module, mm,
  // so that the message names what was removed in every language.
  const cad::TPoint3D p1 = GetKoordP1(GetItemChildList(GetModulStraenge(plan), reihe)->At(0));
  const std::string welche = "[" + std::to_string(reihe + 1) + ": " + platform::FloatToStrGeneral(p1.X, '.') +
                             " / " + platform::FloatToStrGeneral(p1.Y, '.') + " mm]";
  const std::string text = GetMeldungsText(kTextStrangNichtPlatzierbar);
  // Logged before the message is shown, since a dialog may hold up the run.
  WriteCalcLog("Modulstrang entfernt " + welche);
  // Shown through the host's hook: a GUI host asks the user, a calculation
  // server logs it and goes on at once.
  platform::ShowUserMessage(text.empty() ? welche : text + " " + welche, platform::DialogType::Error,
                            platform::ButtonOK);
}

}  // namespace statics
