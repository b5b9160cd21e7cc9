// Modules, rails, cross rails and holders on the planned face.
#include <cmath>

#include "cad/core/CADDocument.h"
#include "cad/scene/GLMaterialLibrary.h"
#include "cad/view/CAD_View.h"
#include "objectstore/UniList.h"
#include "planner/core/planning/roofview/DachAnsicht.h"
#include "productstore/DBModulList.h"
#include "statics/model/HausDachpunkte.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace planner::planning {

using cad::TPoint3D;

namespace {

// Modules lie this far above the roof face, along its normal.
constexpr double kModulAbstandMm = 50.0;

}  // namespace

TDachAnsicht::TModulMasse TDachAnsicht::ModulMasse() const {
  TModulMasse m;
  const TUniversalObject* typ = Planung != nullptr ? statics::GetModultyp(Planung) : nullptr;
  if (typ == nullptr) return m;
  m.Vorhanden = true;
  m.Hoehe = TModulListe::GetHeight(typ);
  switch (statics::GetModulausrichtung(Planung)) {
    case 0:
      m.Wm = TModulListe::GetWidth(typ);
      m.Lm = TModulListe::GetLength(typ);
      break;
    case 1:
      m.Wm = TModulListe::GetLength(typ);
      m.Lm = TModulListe::GetWidth(typ);
      break;
    default:
      break;
  }
  return m;
}

void TDachAnsicht::DrawPanels() {
  if (linie_) {
    linie_->ZeichneModule(*this);
    return;
  }
  cad::TUniversalCADObject* group = FindOrAddGroup(kGruppePanels);
  if (group == nullptr) return;
  ClearGroup(group);
  const TModulMasse m = ModulMasse();
  if (!m.Vorhanden) return;
  const double a = statics::Bogenmass(FaceNeigung());
  const TPoint3D n{0.0, -std::sin(a), std::cos(a)};
  // The module picture repeats less often on wider modules. Set once more
  // after the loop: a library that did not hold "TexModul" has it from the
  // first module drawn.
  const float skalierung = static_cast<float>(0.5 - 0.0001 * m.Wm);
  SetzeTexModulSkalierung(skalierung);
  TUniversalList* reihen = statics::GetModulStraenge(Planung);
  if (reihen == nullptr) return;
  for (std::int32_t r = 0; r < reihen->Count(); ++r) {
    const TUniversalList* reihe = statics::GetItemChildList(reihen, r);
    if (reihe == nullptr) continue;
    for (std::int32_t i = 0; i < reihe->Count(); ++i) {
      TUniversalObject* modul = statics::GetModulKoord(reihe, i);
      if (modul == nullptr) continue;
      cad::TUniversalCADObject* panel = AddEntityGroup("Panel", kTagPanel);
      if (panel == nullptr) return;
      panel->Link = modul;
      const TPoint3D p1 = statics::GetKoordP1(modul);
      const TPoint3D base{p1.X + kModulAbstandMm * n.X, p1.Y + kModulAbstandMm * n.Y, p1.Z + kModulAbstandMm * n.Z};
      // DrawModul takes the extent down the slope first, then the one along the eave.
      if (statics::GetProperty5066(modul))
        DrawModulTransparent(base, n, m.Lm, m.Wm);
      else
        DrawModul(base, n, m.Lm, m.Wm);
    }
  }
  SetzeTexModulSkalierung(skalierung);
}

void TDachAnsicht::SetzeTexModulSkalierung(float skalierung) {
  cad::TGLMaterialLibrary* library = View().MaterialLibrary();
  if (library == nullptr) return;
  if (cad::TGLLibMaterial* material = library->LibMaterialByName("TexModul"))
    material->SetTextureScale({skalierung, skalierung, skalierung});
}

void TDachAnsicht::DrawRails() {
  if (cad::TUniversalCADObject* rails = FindOrAddGroup(kGruppeRails)) {
    rails->Pickable = false;
    const TUniversalObject* schienen = Planung != nullptr ? statics::GetSchienen(Planung) : nullptr;
    const std::int32_t count = statics::GetAnzahlStraenge(schienen);
    for (std::int32_t i = 0; i < count; ++i) {
      const TUniversalObject* strang = statics::GetStrang(schienen, i);
      if (strang == nullptr) continue;
      AddEntityGroup("Rail", kTagRail);
      DrawRail(statics::GetStrangAnfang(strang), statics::GetStrangEnde(strang),
               statics::GetModulausrichtung(Planung));
    }
  }
  if (FindOrAddGroup(kGruppeXRails) == nullptr) return;
  // Read only: drawing must not add a cross-rail holder to the plan.
  const TUniversalObject* kreuz =
      Planung != nullptr ? statics::FindKind(Planung, statics::plan::kKindKreuzschienen) : nullptr;
  const std::int32_t count = statics::GetAnzahlStraenge(kreuz);
  for (std::int32_t i = 0; i < count; ++i) {
    const TUniversalObject* strang = statics::GetStrang(kreuz, i);
    if (strang == nullptr) continue;
    AddEntityGroup("XRail", kTagXRail);
    DrawXRail(statics::GetStrangAnfang(strang), statics::GetStrangEnde(strang),
              statics::GetModulausrichtung(Planung));
  }
}

void TDachAnsicht::DrawHalterList() {
  const double alpha = FaceNeigung();
  cad::TUniversalCADObject* group = FindOrAddGroup(kGruppeHalterList);
  if (group == nullptr) return;
  group->Pickable = false;
  const double hoehe = ModulMasse().Hoehe;
  const TUniversalObject* schienen = Planung != nullptr ? statics::GetSchienen(Planung) : nullptr;
  const std::int32_t count = statics::GetAnzahlStraenge(schienen);

  // All middle holders share one entity group, all end holders another.
  AddEntityGroup("Halter", kTagHalter);
  for (std::int32_t i = 0; i < count; ++i) {
    const TUniversalList* clamps = statics::GetClampKoords(statics::GetStrang(schienen, i));
    if (clamps == nullptr) continue;
    for (std::int32_t k = 0; k < clamps->Count(); ++k)
      if (const TUniversalObject* item = statics::TModuleClampKoords::GetItem(clamps, k))
        DrawHalter(statics::GetKoordP1(item), hoehe, alpha);
  }

  FindOrAddGroup(kGruppeHalterList);
  AddEntityGroup("EndHalter", kTagHalter);
  for (std::int32_t i = 0; i < count; ++i) {
    const TUniversalList* ends = statics::GetEndClampKoords(statics::GetStrang(schienen, i));
    if (ends == nullptr) continue;
    for (std::int32_t k = 0; k < ends->Count(); ++k) {
      const TUniversalObject* item = statics::TModuleEndClampKoords::GetItem(ends, k);
      if (item == nullptr) continue;
      const TPoint3D p = statics::GetModuleEndClampKoord(item);
      switch (statics::GetModuleEndClampTyp(item)) {
        case 0: DrawEndHalterTyp0(p, hoehe, alpha); break;
        case 1: DrawEndHalterTyp1(p, hoehe, alpha); break;
        case 2: DrawEndHalterTyp2(p, hoehe, alpha); break;
        case 3: DrawEndHalterTyp3(p, hoehe, alpha); break;
        default: break;  // an unknown kind leaves a gap, no error
      }
    }
  }
}

}  // namespace planner::planning
