// The technical drawing's frame: construction, the redraw in its fixed order,
// the labels, the sheet outline, the symbol helpers every drawing routine
// shares, the hover hint, picking and the special zoom.

#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cad/core/CADCircle.h"
#include "cad/core/CADDocument.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADMText.h"
#include "cad/view/CADInteraction.h"
#include "cad/view/CAD_View.h"
#include "objectstore/NumberLists.h"
#include "objectstore/UniList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/planning/PlanerExtras.h"
#include "planner/core/planning/PlanungsKette.h"
#include "planner/core/views/ViewGeometry.h"
#include "productstore/DBQuarnBlech_.h"
#include "statics/frame/BereichsPruefung.h"
#include "statics/frame/Nachweise.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/Konfigurationen.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter_Const.h"
#include "statics/model/ShortValues.h"

namespace planner::views {

using cad::TPoint3D;
using namespace konstruktion;

namespace {

// Holds the view together: the constructor connects mouse, pick and zoom events, UpdateView picks
// the chosen configuration, and Redraw rebuilds the document by running the drawing routines in a
// fixed order. These share FKonfiguration, ScaleFactor and the document's current group and entity
// group, so each routine opens its own groups before adding entities. Redraw also sets the minimum
// text height and the chain record for the time of a pass. Symbol helpers take points in mm and
// scale them, while Masskette, AddTypedLine and InEbene expect drawing units.
constexpr const char* kBlechTypNamen[] = {
    "btNone",   "btFeld",       "btOben",      "btUnten",      "btLinks",
    "btRechts", "btFueller",    "btHilfe",     "btEckeLinks",  "btEckeRechts",
    "btSteps",  "btKompriBand", "btAbdichtungSeitlich", "btBraskoHammer", "btAbdichtungOben",
    "btObenKurz", "btMitte",    "btFillerTree", "btFillerTriangle",
};

double Rad(double degrees) { return degrees * std::numbers::pi / 180.0; }

TPoint3D Mal(const TPoint3D& p, double f) { return cad::ScalePoint3D(p, f); }
TPoint3D Plus(const TPoint3D& a, const TPoint3D& b) { return cad::AddPoint3D(a, b); }
TPoint3D Minus(const TPoint3D& a, const TPoint3D& b) { return cad::SubPoint3D(a, b); }

}  // namespace

// The position in the table is the kind's number, 0 to 18. A new kind needs an entry at the right
// place and a higher limit here and in BlechTypText.
std::string BlechTypName(std::int32_t kind) {
  if (kind < 0 || kind > 18) return {};
  return kBlechTypNamen[kind];
}

std::string BeschriftungsBuchstabe(std::int32_t index) {
  // Bijective base 26: after "Z" come "AA", "AB", ... (never a character past "Z").
  if (index < 0) return {};
  std::string letters;
  // Widened before adding 1, so the largest 32-bit index doesn't overflow.
  std::int64_t n = static_cast<std::int64_t>(index) + 1;
  while (n > 0) {
    // The digits run from 1 to 26 with no zero, hence n - 1 in both steps. Index 27 gives n = 28:
    // the remainder 1 is "B", n becomes 27 / 26 = 1, the remainder 0 is "A", and the result is
    // "AB".
    const std::int64_t rest = (n - 1) % 26;
    letters.insert(letters.begin(), static_cast<char>('A' + rest));
    n = (n - 1) / 26;
  }
  return letters;
}

// ---- construction ---------------------------------------------------------------------------

TKonstruktionsAnsichtNeu::TKonstruktionsAnsichtNeu(TUniversalObject* houseObject, TUniversalObject* /*planning*/,
                                                   TUniversalList* konfigurationen, std::unique_ptr<ViewHost> host,
                                                   const cad::TGLMaterialLibrary* materialLibrary, bool flag,
                                                   std::uint8_t produktlinie)
    : TGebaeudeAnsicht(houseObject, std::move(host), materialLibrary, flag),
      FKonfigurationen(konfigurationen),
      FProduktlinie(produktlinie) {
  // A parallel projection shows equal lengths equally long wherever they lie, which a measured
  // plan needs.
  View().Camera().SetCameraStyle(cad::TGLCameraStyle::csOrthogonal);
  cad::TCAD_Document& doc = Document();
  doc.Snap().OnPick = [this](cad::TCAD_Fang* sender) { OnFang(sender); };
  doc.OnMouseMove = [this](void* sender, std::int32_t shift, std::int32_t x, std::int32_t y) {
    OnViewMouseMove(sender, shift, x, y);
  };
  doc.OnMouseUp = [this](void* sender, std::int32_t button, std::int32_t shift, std::int32_t x, std::int32_t y) {
    OnViewMouseUp(sender, button, shift, x, y);
  };
  doc.OnMouseDown = [this](void* sender, std::int32_t button, std::int32_t shift, std::int32_t x, std::int32_t y) {
    OnViewMouseDown(sender, button, shift, x, y);
  };
  View().OnZoomSpecialClick = [this]() { ZoomDachkanten(this); };
  // The overhang check is a replaceable function. This default takes the spacing in mm but the
  // overhang in metres, and reads the section values from the article. The result starts at 0,
  // which is also what comes back if the check doesn't set it.
  KragarmAuslastung = [](const TUniversalObject* zone, const TUniversalObject* artikel, double abstandMM,
                         double kragarmM) {
    double auslastung = 0.0;
    statics::PruefeKragarm(zone, auslastung, abstandMM, kKragarmSigmaZul, planning::GetStaticWz(artikel),
                           planning::GetStaticWy(artikel), planning::GetStaticIy(artikel), kragarmM);
    return auslastung;
  };
  // One drawing unit stands for 50 mm, so a roof 10 m wide is 200 units wide.
  ScaleFactor = 50;
}

// The zoom handler captures this, so it is removed from the view before the object goes.
TKonstruktionsAnsichtNeu::~TKonstruktionsAnsichtNeu() {
  OnUpdateFooter = nullptr;
  View().OnZoomSpecialClick = nullptr;
}

// ---- redraw ------------------------------------------------------------------------------------

void TKonstruktionsAnsichtNeu::UpdateView(int mode) {
  // Without a chosen configuration the call ends here, and both the previous FKonfiguration and
  // the drawing stay as they are.
  TUniversalObject* chosen = FKonfigurationen != nullptr ? statics::FindAusgewaehlteKonfiguration(*FKonfigurationen) : nullptr;
  if (chosen == nullptr) return;
  FKonfiguration = chosen;
  // Only -1 rebuilds the drawing. In other modes the new configuration is stored, but the entities
  // remain and just their dimensions are refreshed.
  if (mode == -1) {
    Redraw();
    return;
  }
  View().BeginUpdate();
  View().RefreshDimensions();
  View().EndUpdate();
}

// Draws the document, measures it, draws it again with a minimum text height if needed, and then
// arranges the chain values. The finish step runs exactly once, after success or before an
// exception is passed on.
void TKonstruktionsAnsichtNeu::Redraw() {
  cad::TCAD_View& view = View();
  // Whatever a step raises, the update pair is closed, the selection cleared
  // and the plan view with its tilt applied before the error passes on.
  std::vector<GezeichneteKette> ketten;
  auto finish = [&] {
    // The record points to the local vector ketten. It has to be reset before this method returns,
    // or later chains would be written to memory that no longer exists.
    KettenProtokoll = nullptr;
    // Picks are kept as object ids, and the objects they named have been replaced by the redraw.
    Document().Snap().ClearPicks();
    view.EndUpdate();
    // The tilt counts from the plan view, so this has to come first. A roof of 35 degrees is then
    // turned by -55, so that the view faces its surface squarely.
    SetDraufsicht(nullptr);
    const std::int32_t form = statics::GetDachform(HouseObject);
    if (form >= 1 && form <= 4)
      RotateCamera(0, -(90.0 - statics::GetTraufwinkel(HouseObject)));
    else if (form == 5)
      RotateCamera(0, -(90.0 - statics::GetGiebelwinkel(HouseObject)));
  };
  auto drawAll = [&] {
    // The second pass rebuilds every chain, so records of the first pass would refer to chains
    // that ResetDocument has removed.
    ketten.clear();
    KettenProtokoll = &ketten;
    ResetDocument();
    DefinePfettenBlock();
    if (statics::GetUnterkonstruktion(HouseObject) == 2)
      DrawDachkonstruktion();
    else
      DrawDachkante();
    DrawModulMassketten();
    DrawToteBereiche();
    DrawRails();
    DrawHakenList();
    DrawHalterList();
    DrawRutschsicherungMarkierungen();
    DrawSchienenverbinderMarkierungen();
    DrawAdapterList();
    DrawBeschriftungen();
    DrawLattenUndBleche();
    DrawAdapterMassketten();
    DrawLegende();
  };
  view.BeginUpdate();
  try {
    // Drawn once as each step asks, then again with a floor under the chain
    // values' heights taken from the drawing's size, so that no measure
    // prints too small when the whole drawing is fitted to a page.
    MindestTexthoehe = 0.0;
    drawAll();
    // The floor depends on the size of the finished drawing, so it can be known only after a
    // complete pass without one.
    const double untergrenze = DruckMindestTexthoehe();
    // An empty drawing has size 0 and so no floor; the second pass is left out.
    if (untergrenze > 0.0) {
      MindestTexthoehe = untergrenze;
      drawAll();
    }
    // Has to wait for the last pass, because it works on the chains recorded there.
    StelleKettenwerteFrei(ketten);
    AdjustViewerSize();
    view.RefreshDimensions();
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

// ---- shared working values ------------------------------------------------------------------

TKonstruktionsAnsichtNeu::Flaeche TKonstruktionsAnsichtNeu::FlaecheDerNeigung() const {
  // U points up the slope and N stands at right angles to the surface, both of length 1. At 30
  // degrees U is (0, 0.866, 0.5) and N is (0, -0.5, 0.866). Moving along U therefore stays in the
  // roof plane.
  Flaeche f;
  statics::GetNeigungCosSin(FKonfiguration, HouseObject, f.c, f.s);
  f.U = {0.0, f.c, f.s};
  f.N = {0.0, -f.s, f.c};
  return f;
}

// A seventieth of the building's space diagonal, in drawing units. A house of 10 m by 8 m by 6 m
// has a diagonal of 14142 mm, so the height is 202 mm or about 4 units at a scale factor of 50.
// Multiply by ScaleFactor to get mm.
double TKonstruktionsAnsichtNeu::Texthoehe() const {
  const double w = statics::GetGebaeudebreite(HouseObject), l = statics::GetGebaeudelaenge(HouseObject),
               h = statics::GetGebaeudehoehe(HouseObject);
  return std::sqrt(w * w + l * l + h * h) / 70.0 / ScaleFactor;
}

double TKonstruktionsAnsichtNeu::DrawingLaengsteSeite(cad::TCAD_Document& document) {
  TPoint3D hi = cad::kEmptyExtentsMax, lo = cad::kEmptyExtentsMin;
  document.Root().GetExtents(hi, lo, true);
  // An empty document leaves the limits inverted. The negated comparison also catches NaN, which a
  // plain "less than" would let through.
  if (!(hi.X >= lo.X)) return 0.0;
  // Everything lies in (or close under) the roof plane, which the view faces
  // square on: across the slope X, up it Y and Z together.
  return std::max(hi.X - lo.X, std::hypot(hi.Y - lo.Y, hi.Z - lo.Z));
}

double TKonstruktionsAnsichtNeu::DruckMindestTexthoehe() {
  return DrawingLaengsteSeite(Document()) * kTextAnteilAmDruck;
}

// Fills all ten places whatever the roof form; corners the form doesn't have become the origin.
// Callers can index up to 9 without asking for the count, but have to know which corners their
// form uses.
void TKonstruktionsAnsichtNeu::Dachecken(TPoint3D (&corners)[10]) const {
  cad::TPoint3DList list;
  statics::GetDachEckpunkte(HouseObject, list);
  for (std::int32_t i = 0; i < 10; ++i) {
    corners[i] = {};
    if (i < list.Count()) list.GetPoint(i, corners[i]);
  }
}

// Turns a world point into the coordinates of the plane with this normal, the form in which texts
// and circles take their position. The point must already be scaled. AusEbene goes the opposite
// way.
TPoint3D TKonstruktionsAnsichtNeu::InEbene(const TPoint3D& normal, const TPoint3D& units) {
  return ToObjectCoordinates(normal, units);
}

TPoint3D TKonstruktionsAnsichtNeu::AusEbene(const TPoint3D& normal, const TPoint3D& objectPoint) {
  const double length = cad::VectorLength(normal);
  // A normal without length defines no plane, so the point is returned unchanged instead of
  // dividing by zero.
  if (!(length > 0.0)) return objectPoint;
  // The normal is brought to length 1 first, because the way back below uses the rows of the
  // matrix as an orthonormal set.
  const cad::TCADMatrix axes = cad::ExtrusionMatrix(Mal(normal, 1.0 / length));
  // The axes are orthonormal: world = the rows weighted by the object coordinates.
  TPoint3D world{};
  for (int r = 0; r < 3; ++r) {
    const double v = r == 0 ? objectPoint.X : r == 1 ? objectPoint.Y : objectPoint.Z;
    world.X += v * axes.M[r][0];
    world.Y += v * axes.M[r][1];
    world.Z += v * axes.M[r][2];
  }
  return world;
}

// Returns the utilisation at the start and at the end of a strand, in this order. An end outside
// every zone, or a missing check function, counts as 0.
std::pair<double, double> TKonstruktionsAnsichtNeu::EndAuslastungen(const TUniversalObject* strang,
                                                                    const TUniversalObject* artikel,
                                                                    double abstandMM) {
  double result[2] = {0.0, 0.0};
  const TPoint3D ends[2] = {statics::GetStrangAnfang(strang), statics::GetStrangEnde(strang)};
  const double overhangs[2] = {statics::GetUeberstandAnfang(strang), statics::GetUeberstandEnde(strang)};
  for (int i = 0; i < 2; ++i) {
    // Each end in the zone of its own point, as the engine checks it: an end
    // in an edge zone carries that zone's loads.
    const TUniversalObject* zone = statics::FindeBereich(
        {statics::Ganzzahl(std::round(ends[i].X)), statics::Ganzzahl(std::round(ends[i].Y))},
        FKonfiguration);
    if (zone == nullptr || !KragarmAuslastung) continue;
    // The overhang goes from mm to metres, 450 mm to 0.45 m, while the spacing stays in mm as the
    // check function expects.
    result[i] = KragarmAuslastung(zone, artikel, abstandMM, overhangs[i] * 0.001);
  }
  return {result[0], result[1]};
}

// Converts to the measurement system in use. LaengenEinheitText returns the unit for the same
// system, so value and unit belong together.
platform::Variant TKonstruktionsAnsichtNeu::LaengeInEinheit(double metres) const {
  return ConvertLaenge(platform::Variant(metres), kMetre, FEinheitensystem);
}

std::string TKonstruktionsAnsichtNeu::LaengenEinheitText() const {
  return GetLaengenEinheitText(GetLaengenEinheit(kMetre, FEinheitensystem));
}

cad::TLine_* TKonstruktionsAnsichtNeu::AddTypedLine(std::int16_t color, const TPoint3D& p1, const TPoint3D& p2,
                                                     std::int32_t lineType, double lineTypeScale) {
  cad::TLine_* line = AddLine(color, p1, p2);
  if (line != nullptr) {
    line->SetLineType(lineType);
    // The factor multiplies the scale the line already has instead of replacing it.
    line->SetLineTypeScale(line->LineTypeScale() * lineTypeScale);
  }
  return line;
}

// Adds a chain and then restores the caller's entity group, which AddMasskette may change. Several
// chains in a row thus stay in one group, and their caller can go on drawing. Code calling
// AddMasskette directly has to take care of this itself.
void TKonstruktionsAnsichtNeu::Masskette(const TPoint3D& a, const TPoint3D& b, const platform::Variant& value,
                                         const TPoint3D& offsetDir, const TPoint3D& alongDir, const TPoint3D& normal,
                                         std::uint8_t attachment, double offset, double textHeight,
                                         const std::string& unitText, TPoint3D& textPosition) {
  cad::TUniversalCADObject* current = Document().CurrentEntityGroup();
  AddMasskette(a, b, value, offsetDir, alongDir, normal, attachment, offset, textHeight, 0, 0, unitText, nullptr,
               textPosition);
  Document().SetCurrentEntityGroup(current);
}

// Finds or creates the group and makes it current, so entity groups opened next belong to it.
// Clearing is left to the caller, because a routine may open the same group again to add to it. On
// failure it returns null and the previous group stays current.
cad::TUniversalCADObject* TKonstruktionsAnsichtNeu::Gruppe(const std::string& name, bool clear) {
  cad::TUniversalCADObject* group = FindOrAddGroup(name);
  if (group != nullptr) {
    Document().SetCurrentGroup(group);
    if (clear) ClearGroup(group);
  }
  return group;
}

void TKonstruktionsAnsichtNeu::ZeigeGruppe(const std::string& name, bool visible) { ShowGroup(name, visible); }

void TKonstruktionsAnsichtNeu::ZeigeBlechGruppe(std::initializer_list<std::int32_t> tags, const std::string& name,
                                                bool visible) {
  ShowTaggedGroup(tags, name, visible);
}

// ---- labels ------------------------------------------------------------------------------------

void TKonstruktionsAnsichtNeu::DrawBeschriftungen() {
  const Flaeche f = FlaecheDerNeigung();
  const double railSpacing = FKonfiguration != nullptr ? planning::GetSchienenabstand(FKonfiguration, HouseObject) : 0;
  // The letters have to fit between two rails, so half the rail spacing limits their height. With
  // a text height of 202 mm and rails 300 mm apart, 150 mm wins and gives 3 units at a scale
  // factor of 50.
  const double h = std::min(Texthoehe() * ScaleFactor, railSpacing / 2.0) / ScaleFactor;
  Gruppe("Beschriftungen");
  AddEntityGroup("Beschriftung", kTagBeschriftung, false);
  if (FKonfiguration == nullptr) return;
  const TUniversalList* labels = statics::GetBeschriftungen(FKonfiguration);
  if (labels == nullptr) return;
  for (std::int32_t i = 0; i < labels->Count(); ++i) {
    TUniversalObject* label = labels->At(i);
    const std::string letter = BeschriftungsBuchstabe(i);
    const std::string text = statics::ReadShortText(label, statics::plan::kBeschriftungText);
    // A label of one blank keeps its letter but shows none.
    if (text == " ") continue;
    const TUniversalList* points = statics::GetBeschriftungKoords(label);
    if (points == nullptr) continue;
    for (std::int32_t k = 0; k < points->Count(); ++k) {
      const TUniversalObject* point = points->At(k);
      const std::uint8_t code = statics::ReadShortByte(point, statics::plan::kBeschriftungKoordCode);
      TPoint3D q = InEbene(f.N, ScalePoint(statics::GetKoordP1(point)));
      double angle = 0.0;
      // Code 6 turns the letter by 90 degrees and moves it half its height to the left. The code
      // is also handed to AddText as the attachment.
      if (code == 6) {
        q = Plus(q, {-h / 2.0, 0.0, 0.0});
        angle = 90.0;
      } else {
        q = Plus(q, {0.0, f.c * h / 2.0, f.s * h / 2.0});
      }
      AddText(kFarbeLinie, q, letter, h, angle, code, f.N);
    }
  }
}

// ---- sheet outline ------------------------------------------------------------------------------

std::string TKonstruktionsAnsichtNeu::BlechTypText(std::int32_t kind) {
  // Four kinds have a short letter and the other known kinds show their table name. Kind 0 counts
  // as unknown here, although BlechTypName has a name for it.
  switch (kind) {
    case btOben: return "O";
    case btUnten: return "U";
    case btAbdichtungSeitlich: return "S";
    case btMitte: return "M";
    default: break;
  }
  if (kind <= 0 || kind > 18) return "unbekannter Blechtyp";
  return BlechTypName(kind);
}

void TKonstruktionsAnsichtNeu::DrawBlechTyp(const TPoint3D& corner, const TUniversalObject* artikel) {
  const Flaeche f = FlaecheDerNeigung();
  const double w = TQuarnBleche::GetWidth(artikel);
  const double length = TQuarnBleche::GetLength(artikel);
  // The length lies on the slope and is split into its horizontal and vertical share: 2000 mm at
  // 30 degrees gives 1732 mm in Y and 1000 mm in Z.
  const double a = length * f.c, b = length * f.s;
  const std::int32_t kind = static_cast<std::int32_t>(TQuarnBleche::GetBlechTyp(artikel));
  // Side seals are dotted and other kinds dashed, which tells them apart even without text.
  const std::int32_t lineType = kind == btAbdichtungSeitlich ? kLinientypPunktiert : kLinientypGestrichelt;
  const TPoint3D c0 = ScalePoint(corner);
  const TPoint3D c1 = ScalePoint({corner.X, corner.Y - a, corner.Z - b});
  const TPoint3D c2 = ScalePoint({corner.X + w, corner.Y - a, corner.Z - b});
  const TPoint3D c3 = ScalePoint({corner.X + w, corner.Y, corner.Z});
  if (FProduktlinie == 2) {
    const TPoint3D at = InEbene(f.N, ScalePoint({corner.X + w / 2.0, corner.Y - a / 2.0, corner.Z - b / 2.0}));
    AddText(kFarbeLinie, at, BlechTypText(kind), Texthoehe(), 0.0, 4, f.N);
  }
  for (const auto& [p, q] : {std::pair{c0, c1}, {c1, c2}, {c2, c3}, {c3, c0}})
    AddTypedLine(kFarbeLinie, p, q, lineType, 0.2);
}

// ---- symbol helpers ----------------------------------------------------------------------------

void TKonstruktionsAnsichtNeu::DrawKreisMarkierung(const TPoint3D& point, std::int16_t color, double radiusMm) {
  cad::TCAD_EntityList* list = CurrentEntities();
  if (list == nullptr) return;
  // The eave pitch, also on a hip end face: the markers lie where the clamps' pitch puts them.
  const double alpha = Rad(statics::GetTraufwinkel(HouseObject));
  const TPoint3D n{0.0, -std::sin(alpha), std::cos(alpha)};
  // AddCircle takes no colour argument, so the colour is set on the document before the circle is
  // added.
  Document().CurrentColor = color;
  list->AddCircle(3, false, 1.0, n, 0.0, 0.0, InEbene(n, ScalePoint(point)), radiusMm / ScaleFactor);
}

void TKonstruktionsAnsichtNeu::DrawHakenSymbol(const TPoint3D& point) {
  const Flaeche f = FlaecheDerNeigung();
  const double e = 90.0 / ScaleFactor, g = 150.0 / ScaleFactor;
  const TPoint3D s = ScalePoint(point);
  const TPoint3D k1 = Plus(s, {-e / 2.0, g / 2.0 * f.c, g / 2.0 * f.s});
  const TPoint3D k2 = Plus(k1, {e, 0.0, 0.0});
  const TPoint3D k3 = Minus(k2, {0.0, g * f.c, g * f.s});
  const TPoint3D k4 = Minus(k3, {e, 0.0, 0.0});
  // The corners run clockwise from the upper left, and each line joins opposite ones. The result
  // is a cross 90 mm wide and 150 mm high, centred on the point.
  for (const auto& [p, q] : {std::pair{k1, k3}, {k2, k4}})
    if (cad::TLine_* line = AddLine(kFarbeLinie, p, q)) line->SetLineWidth(3);
}

// Draws a polygon as a circle with few segments: 3 give a triangle and 4 a square, with the
// corners 75 mm from the point.
void TKonstruktionsAnsichtNeu::DrawStueckSymbol(const TPoint3D& point, std::uint8_t corners) {
  cad::TCAD_EntityList* list = CurrentEntities();
  if (list == nullptr) return;
  const Flaeche f = FlaecheDerNeigung();
  Document().CurrentColor = kFarbeLinie;
  if (cad::TCircle_* circle =
          list->AddCircle(2, false, 1.0, f.N, 0.0, 0.0, InEbene(f.N, ScalePoint(point)), 75.0 / ScaleFactor))
    circle->SetSegments(corners);
}

// Treats the line from p1 to p2 as one edge of a strip 30 mm wide, not as its centre line. The
// strip extends down the slope for rails along the eave and to the left for the others.
void TKonstruktionsAnsichtNeu::DrawRailUmriss(const TPoint3D& p1, const TPoint3D& p2, std::int16_t color) {
  const Flaeche f = FlaecheDerNeigung();
  const TPoint3D s1 = ScalePoint(p1), s2 = ScalePoint(p2);
  const double w = 30.0 / ScaleFactor;
  TPoint3D a, b;
  // Up to 1 mm of difference in Y still counts as running along the eave, so rounding doesn't
  // change the direction of the strip.
  if (std::fabs(p1.Y - p2.Y) <= 1.0) {
    // Along the eave: the strip reaches down the slope.
    a = Minus(s1, Mal(f.U, w));
    // Y and Z come from the other end, so the far edge is exactly parallel to the eave even within
    // that tolerance.
    b = {s2.X, a.Y, a.Z};
  } else {
    a = Minus(s1, {w, 0.0, 0.0});
    b = Minus(s2, {w, 0.0, 0.0});
  }
  for (const auto& [p, q] : {std::pair{s1, a}, {a, b}, {b, s2}, {s2, s1}}) AddLine(color, p, q);
}

void TKonstruktionsAnsichtNeu::DrawXRailUmriss(const TPoint3D& p1, const TPoint3D& p2, std::int32_t) {
  DrawRailUmriss(p1, p2, kFarbeLinie);
}

// Draws a rail of the given length that is anchored at p2; p1 only gives the direction. It
// overlays the outline of DrawRailUmriss and adds a dashed axis.
void TKonstruktionsAnsichtNeu::DrawRailMitAchse(const TPoint3D& p1, const TPoint3D& p2, double lengthMm) {
  const Flaeche f = FlaecheDerNeigung();
  const TPoint3D d = Minus(p1, p2);
  const double length = cad::VectorLength(d);
  // Ends that coincide give no direction: nothing to draw rather than NaN lines.
  if (!(length > 0.0) || !std::isfinite(length)) return;
  // Goes lengthMm from p2 towards p1 and beyond it if needed: with p1 at X = 0, p2 at X = 1000 and
  // a length of 2000, the new end is at X = -1000.
  const TPoint3D q = Plus(p2, Mal(d, lengthMm / length));
  TPoint3D s1 = ScalePoint(q), s2 = ScalePoint(p2);
  // The strip starts 5 mm before the rail's edge and is 40 mm wide, so it ends at 35 mm and stands
  // out 5 mm on both sides of the 30 mm outline. The axis lies 20 mm from the strip's start, at 15
  // mm, in the middle of both.
  const double a = 5.0 / ScaleFactor, b = 40.0 / ScaleFactor, e = 20.0 / ScaleFactor;
  TPoint3D pa, pb, pc, pd;
  if (std::fabs(p1.Y - p2.Y) <= 1.0) {
    s1 = Plus(s1, Mal(f.U, a));
    s2 = Plus(s2, Mal(f.U, a));
    pa = Minus(s1, Mal(f.U, b));
    pb = {s2.X, pa.Y, pa.Z};
    pc = Minus(s1, Mal(f.U, e));
    pd = {s2.X, pc.Y, pc.Z};
  } else {
    s1 = Plus(s1, {a, 0.0, 0.0});
    s2 = Plus(s2, {a, 0.0, 0.0});
    pa = Minus(s1, {b, 0.0, 0.0});
    pb = Minus(s2, {b, 0.0, 0.0});
    pc = Minus(s1, {e, 0.0, 0.0});
    pd = Minus(s2, {e, 0.0, 0.0});
  }
  for (const auto& [p, r] : {std::pair{s1, pa}, {pa, pb}, {pb, s2}, {s2, s1}}) AddLine(kFarbeLinie, p, r);
  AddTypedLine(kFarbeLinie, pc, pd, kLinientypGestrichelt, 0.1);
}

void TKonstruktionsAnsichtNeu::DrawXRailMitAchse(const TPoint3D& p1, const TPoint3D& p2, double lengthMm,
                                                 std::int32_t) {
  DrawRailMitAchse(p1, p2, lengthMm);
}

void TKonstruktionsAnsichtNeu::DrawWarnscheibe(const TPoint3D& endMm, double radiusMm) {
  cad::TCAD_EntityList* list = CurrentEntities();
  if (list == nullptr) return;
  // The discs lie in the plane of the pitch the loads take.
  const double p = Rad(statics::GetWirksameDachneigung(HouseObject));
  const TPoint3D n{0.0, -std::sin(p), std::cos(p)};
  TPoint3D centre = InEbene(n, ScalePoint(endMm));
  // In object coordinates Z runs along the normal, so the disc moves 10 mm behind the roof plane,
  // 0.2 units at a scale factor of 50. At the same depth it would compete with the lines drawn in
  // that plane.
  centre.Z -= 10.0 / ScaleFactor;
  Document().CurrentColor = kFarbeWarnung;
  cad::TCircle_* disc = list->AddCircle(1, false, 1.0, n, 0.0, 0.0, centre, radiusMm / ScaleFactor);
  if (disc == nullptr) return;
  SetEntityTexture(*disc, "TexRotTransparent");
  disc->SetFlags(1);
}

// ---- hover hint, picking, zoom --------------------------------------------------------------

bool TKonstruktionsAnsichtNeu::HintAt(std::int32_t x, std::int32_t y, std::string& hint) {
  // Cleared first, so a return of false also means an empty hint.
  hint.clear();
  TIntegerList ids;
  if (!Interaction().PickObjectsAt(x, y, &ids) || ids.Count() == 0) return false;
  const cad::TUniversalCADObject* node = Document().FindObjectById(ids.GetItem(0));
  if (node == nullptr) return false;
  // The four module distances get a text from the dictionary. Other nodes show their name, so
  // names given to groups and entity groups can appear to the user.
  switch (node->Tag) {
    case kTagModulabstandLinks: hint = GetText(112114); break;
    case kTagModulabstandRechts: hint = GetText(112115); break;
    case kTagModulabstandOben: hint = GetText(112116); break;
    case kTagModulabstandUnten: hint = GetText(112117); break;
    default: hint = node->Name; break;
  }
  return true;
}

void TKonstruktionsAnsichtNeu::OnViewMouseMove(void*, std::int32_t shift, std::int32_t x, std::int32_t y) {
  ShowHoverHint(shift, [&](std::string& hint) { return HintAt(x, y, hint); });
}

void TKonstruktionsAnsichtNeu::OnViewMouseUp(void*, std::int32_t button, std::int32_t, std::int32_t, std::int32_t) {
  cad::TCAD_View& view = View();
  if (!view.RubberBand()) return;
  view.SetRubberBand(false);
  if (button == static_cast<std::int32_t>(cad::TMouseButton::Right)) view.SetCursor(cad::TViewCursor::Default);
}

void TKonstruktionsAnsichtNeu::OnViewMouseDown(void*, std::int32_t, std::int32_t shift, std::int32_t, std::int32_t) {
  if (shift & cad::kShiftRight) View().SetCursor(cad::TViewCursor::SizeAll);
}

// Runs after every pick and reduces the selection to one object. A picked module distance opens
// the editor, and an empty pick clears the footer and reports it.
void TKonstruktionsAnsichtNeu::OnFang(void*) {
  EditModulAbstand(-1);
  TIntegerList& picked = Document().Snap().Picked();
  if (picked.Count() == 0) {
    FFooterText.clear();
    if (OnUpdateFooter) OnUpdateFooter(this);
    return;
  }
  // Deletes from the back so that the remaining indices don't shift: with three picks, index 2
  // goes first and then index 1. The first pick stays.
  for (std::int32_t i = picked.Count() - 1; i >= 1; --i) picked.Delete(i);
  // The range test works only as long as the four distance tags are consecutive numbers running
  // from Links to Unten.
  if (const cad::TUniversalCADObject* node = Document().FindObjectById(picked.GetItem(0)))
    if (node->Tag >= kTagModulabstandLinks && node->Tag <= kTagModulabstandUnten) EditModulAbstand(node->Tag);
  View().Invalidate();
}

// Collects the ids of the rafters and ridge purlins and zooms to them. If the group or its
// children are missing, the list stays empty and is handed over as it is.
void TKonstruktionsAnsichtNeu::ZoomDachkanten(void*) {
  TIntegerList ids;
  if (cad::TUniversalCADObject* group = Document().Root().FindByName("Dachkonstruktion", false, false))
    if (group->Children() != nullptr)
      for (std::int32_t i = 0; i < group->Children()->Count(); ++i) {
        const cad::TUniversalCADObject* child = group->Children()->At(i);
        if (child->Tag == kTagSparren || child->Tag == kTagFirstPfette) ids.Add(child->Id());
      }
  Document().Zoom().ZoomToObjects = true;
  Interaction().ZoomToObjects(ids, true);
}

}  // namespace planner::views
