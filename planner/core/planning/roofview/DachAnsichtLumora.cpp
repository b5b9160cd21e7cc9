/*
 * Adapts the general roof view to one product line by handing it a strategy object, which decides
 * what is drawn, how modules look, what a pick reports and how an obstacle hint reads. The
 * strategy calls back into the view for the distance chains. Each chain carries a tag; a pick on
 * it comes back through AnderesGepickt and opens the float edit on the same distance. Drawing and
 * edit both take the module extents from one helper, but the drawing works with scaled roof
 * corners and the edit with unscaled ones.
 */
#include "planner/core/planning/roofview/DachAnsichtLumora.h"

#include <cmath>

#include "cad/core/CADDocument.h"
#include "cad/view/CAD_View.h"
#include "objectstore/UniList.h"
#include "planner/core/planning/roofview/DachAnsichtWerkzeuge.h"
#include "planner/core/planning/roofview/LumoraAbstaende.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "statics/model/HausDachpunkte.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/KonstruktionsGeometrie.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ToteBereiche.h"

namespace planner::planning {

using cad::TPoint3D;

namespace {

constexpr std::uint8_t kUnterkonstruktionHolz = 2;
constexpr double kDachElevationMm = -200.0;
constexpr double kKettenAbstandMm = 600.0;

TModulAusdehnung AusdehnungAllerModule(const TUniversalList* reihen) {
  // The values are matched by position: left, right, top, bottom, with the larger Y as top.
  // Swapping two of them would still compile.
  return {statics::GetModulfeldMinX(reihen), statics::GetModulfeldMaxX(reihen), statics::GetModulfeldMaxY(reihen),
          statics::GetModulfeldMinY(reihen)};
}

class TLumoraLinie final : public TDachAnsichtLinie {
 public:
  explicit TLumoraLinie(TDachAnsichtLumora& view) : view_(view) {}

  // The modules come first, before the building; no rails, cross rails or holders.
  void ZeichneInhalt(TDachAnsicht& v) override {
    v.DrawPanels();
    v.DrawGebaeude();
    // Only a wooden substructure shows the roof construction. Otherwise a plain roof is drawn,
    // lowered by 200 mm, which is -2 drawing units at a scale of 100.
    if (v.HouseObject != nullptr && statics::GetUnterkonstruktion(v.HouseObject) == kUnterkonstruktionHolz)
      v.DrawDachkonstruktion();
    else
      v.DrawDach(views::kFarbeDach, kDachElevationMm / v.ScaleFactor);
    // Called on view_, which has the derived type, to get this line's four chains and not the six
    // of the base view.
    view_.DrawModulMassketten();
    v.DrawToteBereiche();
  }

  // Flat on the face at the first corner, always the module texture.
  void ZeichneModule(TDachAnsicht& v) override {
    cad::TUniversalCADObject* group = v.FindOrAddGroup(kGruppePanels);
    if (group == nullptr) return;
    // Emptied before the checks below, so a plan without a module type shows no leftovers of an
    // earlier drawing.
    v.ClearGroup(group);
    if (v.Planung == nullptr || statics::GetModultyp(v.Planung) == nullptr) return;
    const double h = statics::GetModulMassHorizontal(v.Planung);
    const double lv = statics::GetModulMassVertikal(v.Planung);
    const double a = statics::Bogenmass(v.FaceNeigung());
    // The unit normal of the face, tilted towards smaller Y, where the roof falls: a pitch of 30
    // degrees gives (0, -0.5, 0.866).
    const TPoint3D n{0.0, -std::sin(a), std::cos(a)};
    // Wider modules get a smaller factor: h = 1000 gives 0.4 and h = 2000 gives 0.3. It would
    // reach zero at 5000.
    const float skalierung = static_cast<float>(0.5 - 0.0001 * h);
    v.SetzeTexModulSkalierung(skalierung);
    TUniversalList* reihen = statics::GetModulStraenge(v.Planung);
    if (reihen == nullptr) return;
    for (std::int32_t r = 0; r < reihen->Count(); ++r) {
      const TUniversalList* reihe = statics::GetItemChildList(reihen, r);
      if (reihe == nullptr) continue;
      // The order matters: a pick reports the panel's position in the group, and
      // GetModulNachNummer finds the module by counting through the rows in this same order.
      for (std::int32_t i = 0; i < reihe->Count(); ++i) {
        TUniversalObject* modul = statics::GetModulKoord(reihe, i);
        if (modul == nullptr) continue;
        cad::TUniversalCADObject* panel = v.AddEntityGroup("Panel", kTagPanel);
        if (panel == nullptr) return;
        panel->Link = modul;
        v.DrawModul(statics::GetKoordP1(modul), n, lv, h);
      }
    }
    v.SetzeTexModulSkalierung(skalierung);
  }

  bool ModulPickVollstaendig() const override { return false; }
  // The planning chain of this line lays all modules anew on OnPVFeldChanged.
  bool LeertModulreihen() const override { return false; }

  void AnderesGepickt(TDachAnsicht&, std::int32_t tag) override { view_.EditModulAbstand(tag); }

  std::string ToterBereichHinweis(const TUniversalObject* bereich, double neigungGrad) const override {
    static const char* const kArten[] = {"", "Benutzerdefiniert", "Gaube", "Dachfenster", "Schornstein"};
    // The kind indexes the table above; a value outside 0 to 4 leaves the text empty instead of
    // reading past the table.
    const std::int32_t art = statics::GetProperty5022(bereich);
    const TPoint3D p1 = statics::GetProperty5002(bereich);
    const TPoint3D p2 = statics::GetProperty5005(bereich);
    const char sep = platform::CurrentLocale().decimalSeparator;
    const double breite = p2.X - p1.X;
    // The corners differ in Y by the length seen from above; dividing by the cosine gives the
    // length along the slope. 866 at 30 degrees becomes about 1000. The pitch must stay below 90
    // degrees.
    const double hoehe = (p1.Y - p2.Y) / std::cos(statics::Bogenmass(neigungGrad));
    return std::string("Hindernis: ") + (art >= 0 && art <= 4 ? kArten[art] : "") +
           " (Breite: " + platform::FloatToStrGeneral(breite, sep) +
           " mm / Höhe: " + platform::FloatToStrGeneral(hoehe, sep) + " mm)";
  }

 private:
  TDachAnsichtLumora& view_;
};

}  // namespace

TDachAnsichtLumora::TDachAnsichtLumora(TUniversalObject* houseObject, TUniversalObject* planningObject,
                                       std::unique_ptr<views::ViewHost> host,
                                       const cad::TGLMaterialLibrary* materialLibrary)
    : TDachAnsicht(houseObject, planningObject, std::move(host), materialLibrary) {
  // The line keeps a reference to this view, while the base view owns the line. It can only be set
  // once the base is built, so code running earlier has to cope with having no line.
  SetzeLinie(std::make_unique<TLumoraLinie>(*this));
}

void TDachAnsichtLumora::DrawModulMassketten() {
  cad::TUniversalCADObject* group = FindOrAddGroup(kGruppeModulMassketten);
  if (group == nullptr) return;
  // Cleared before the returns below, so the chains vanish when the last module does.
  ClearGroup(group);
  group->Pickable = true;
  if (HouseObject == nullptr || Planung == nullptr) return;
  const TUniversalList* reihen = statics::GetModulStraenge(Planung);
  // Rows can exist without holding a module; there are no extents to measure then.
  if (reihen == nullptr || reihen->Count() == 0 || statics::CountChildItems(reihen) == 0) return;
  std::array<TPoint3D, 10> ecken = statics::DachEckpunkte(HouseObject);
  // From here on the corners are in drawing units while the module extents stay in model units; s
  // goes into the chain calculation to bring the two together.
  for (TPoint3D& p : ecken) p = ScalePoint(p);
  const double s = ScaleFactor;
  const double c = std::cos(statics::Bogenmass(FaceNeigung()));
  const std::optional<TLumoraKetten> ketten = LumoraAbstandsKetten(Dachform(), ecken, AusdehnungAllerModule(reihen), s, c);
  if (!ketten) return;
  const double B = statics::GetGebaeudebreite(HouseObject);
  const double L = statics::GetGebaeudelaenge(HouseObject);
  const double H = statics::GetGebaeudehoehe(HouseObject);
  const double textHeight = std::sqrt(B * B + L * L + H * H) / 40.0 / s;
  for (const TLumoraKette& k : ketten->Ketten) {
    FindOrAddGroup(kGruppeModulMassketten);
    cad::TUniversalCADObject* eg = AddEntityGroup(k.Name, 0);
    // Giving up here leaves the chains drawn so far in the group; the next call clears them.
    if (eg == nullptr) return;
    if (k.Tag == kTagModulabstandLinks) eg->Pickable = true;
    TPoint3D textPosition;
    // Metres whatever the page's unit system.
    AddMasskette(k.Von, k.Bis, platform::Variant(k.WertM), k.Versatz, k.Entlang, ketten->Textnormale, k.Anbindung,
                 kKettenAbstandMm / s, textHeight, 0, 0, "m", nullptr, textPosition);
    eg->Tag = k.Tag;
  }
}

void TDachAnsichtLumora::EditModulAbstand(std::int32_t tag) {
  views::IFloatEdit* edit = Werkzeuge().FloatEdit;
  if (edit == nullptr) return;
  // Hidden before anything is checked, so a pick on some other object also closes an edit left
  // open by an earlier one.
  edit->Hide();
  if (HouseObject == nullptr || Planung == nullptr) return;
  const TUniversalList* reihen = statics::GetModulStraenge(Planung);
  // The corners are passed unscaled here, since the edit shows a real distance and not a drawn
  // one. A tag that is no distance chain yields no value and the edit stays hidden.
  const std::optional<TLumoraEditWert> wert =
      LumoraEditWert(tag, statics::DachEckpunkte(HouseObject), AusdehnungAllerModule(reihen));
  if (!wert) return;
  // The distance is shown, not edited: nothing takes a typed value back.
  edit->SetExitHandler(QuickEdit::ModulAbstand);
  edit->SetFormat(views::FloatEditFormat::Float, 2);
  edit->SetLimits(0.0, wert->MaximumM);
  edit->SetValue(platform::Variant(wert->WertM));
  const cad::TCAD_Fang& snap = Document().Snap();
  // The edit appears at the last snap position, converted from the viewer's coordinates to global
  // ones.
  const auto [x, y] = Host().ViewerToGlobal(snap.LastX, snap.LastY);
  edit->CentreAt(x, y);
  edit->Show();
}

}  // namespace planner::planning
