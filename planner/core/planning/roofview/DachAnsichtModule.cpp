// Modules, rails, cross rails and holders on the planned face.
#include <cmath>

#include "cad/core/CADDocument.h"
#include "cad/scene/GLMaterialLibrary.h"
#include "cad/view/CAD_View.h"
#include "objectstore/UniList.h"
#include "planner/core/planning/roofview/DachAnsicht.h"
#include "planner/core/planning/roofview/DachAnsichtBehalten.h"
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
  // The modules drawn last time are set aside; each one drawn from the same
  // values is taken over instead of drawn again.
  TBehalteneGruppen& behalten = behalten_->Panels;
  behalten.Beginne(Document(), group, 0, behalten_->Aktiv);
  struct Ende {
    TBehalteneGruppen& b;
    ~Ende() { b.Ende(); }
  } ende{behalten};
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
      const TPoint3D p1 = statics::GetKoordP1(modul);
      const TPoint3D base{p1.X + kModulAbstandMm * n.X, p1.Y + kModulAbstandMm * n.Y, p1.Z + kModulAbstandMm * n.Z};
      const bool geloescht = statics::GetProperty5066(modul);
      const TZeichenSchluessel key{{base.X, base.Y, base.Z, n.Y, n.Z, m.Lm, m.Wm, geloescht ? 1.0 : 0.0, 0.0}};
      cad::TUniversalCADObject* panel = behalten.Nimm(Document(), key);
      if (panel == nullptr) {
        panel = AddEntityGroup("Panel", kTagPanel);
        if (panel == nullptr) return;
        // DrawModul takes the extent down the slope first, then the one along the eave.
        if (geloescht)
          DrawModulTransparent(base, n, m.Lm, m.Wm);
        else
          DrawModul(base, n, m.Lm, m.Wm);
      }
      panel->Link = modul;
      behalten.Merke(key);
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

void TDachAnsicht::ZeichneStraenge(const char* gruppe, const TUniversalObject* holder, bool kreuz) {
  cad::TUniversalCADObject* group = FindOrAddGroup(gruppe);
  if (group == nullptr) return;
  if (!kreuz) group->Pickable = false;
  // The group's first entity group ("Standard") stays; the rails after it
  // drawn from the same ends are taken over.
  TBehalteneGruppen& behalten = kreuz ? behalten_->XRails : behalten_->Rails;
  behalten.Beginne(Document(), group, 1, behalten_->Aktiv);
  const std::int32_t count = statics::GetAnzahlStraenge(holder);
  for (std::int32_t i = 0; i < count; ++i) {
    const TUniversalObject* strang = statics::GetStrang(holder, i);
    if (strang == nullptr) continue;
    const TPoint3D a = statics::GetStrangAnfang(strang), e = statics::GetStrangEnde(strang);
    const TZeichenSchluessel key{{a.X, a.Y, a.Z, e.X, e.Y, e.Z, kreuz ? 1.0 : 0.0, 0.0, 0.0}};
    if (behalten.Nimm(Document(), key) == nullptr) {
      AddEntityGroup(kreuz ? "XRail" : "Rail", kreuz ? kTagXRail : kTagRail);
      if (kreuz)
        DrawXRail(a, e, statics::GetModulausrichtung(Planung));
      else
        DrawRail(a, e, statics::GetModulausrichtung(Planung));
    }
    behalten.Merke(key);
  }
  behalten.Ende();
}

void TDachAnsicht::DrawRails() {
  ZeichneStraenge(kGruppeRails, Planung != nullptr ? statics::GetSchienen(Planung) : nullptr, false);
  // Read only: drawing must not add a cross-rail holder to the plan.
  ZeichneStraenge(kGruppeXRails,
                  Planung != nullptr ? statics::FindKind(Planung, statics::plan::kKindKreuzschienen) : nullptr, true);
}

void TDachAnsicht::DrawHalterList() {
  const double alpha = FaceNeigung();
  cad::TUniversalCADObject* group = FindOrAddGroup(kGruppeHalterList);
  if (group == nullptr) return;
  group->Pickable = false;
  const double hoehe = ModulMasse().Hoehe;
  const TUniversalObject* schienen = Planung != nullptr ? statics::GetSchienen(Planung) : nullptr;
  const std::int32_t count = statics::GetAnzahlStraenge(schienen);
  // The holders drawn last time are set aside in their two entity groups; a
  // holder drawn at the same point with the same height, kind and pitch is
  // taken over instead of drawn again.
  TBehalteneGruppen& gruppen = behalten_->HalterGruppen;
  gruppen.Beginne(Document(), group, 1, behalten_->Aktiv);
  struct Ende {
    TBehalteneGruppen& b;
    ~Ende() { b.Ende(); }
  } ende{gruppen};
  auto eintraege = [&](const char* name, double art, TBehalteneEintraege& halter) -> cad::TUniversalCADObject* {
    const TZeichenSchluessel key{{art, 0, 0, 0, 0, 0, 0, 0, 0}};
    cad::TUniversalCADObject* node = gruppen.Nimm(Document(), key);
    const bool alt = node != nullptr;
    if (node == nullptr) node = AddEntityGroup(name, kTagHalter);
    gruppen.Merke(key);
    halter.Beginne(node, alt);
    return node;
  };
  auto zeichne = [&](TBehalteneEintraege& halter, cad::TUniversalCADObject* node, const TZeichenSchluessel& key,
                     auto&& draw) {
    const std::int32_t vorher = node != nullptr ? node->Entities()->Count() : 0;
    if (!halter.Nimm(key)) draw();
    halter.Merke(key, vorher);
  };

  // All middle holders share one entity group, all end holders another.
  cad::TUniversalCADObject* mitte = eintraege("Halter", 0.0, behalten_->Halter);
  for (std::int32_t i = 0; i < count; ++i) {
    const TUniversalList* clamps = statics::GetClampKoords(statics::GetStrang(schienen, i));
    if (clamps == nullptr) continue;
    for (std::int32_t k = 0; k < clamps->Count(); ++k)
      if (const TUniversalObject* item = statics::TModuleClampKoords::GetItem(clamps, k)) {
        const TPoint3D p = statics::GetKoordP1(item);
        zeichne(behalten_->Halter, mitte, TZeichenSchluessel{{p.X, p.Y, p.Z, hoehe, alpha, -1, 0, 0, 0}},
                [&] { DrawHalter(p, hoehe, alpha); });
      }
  }
  behalten_->Halter.Ende();

  FindOrAddGroup(kGruppeHalterList);
  cad::TUniversalCADObject* enden = eintraege("EndHalter", 1.0, behalten_->EndHalter);
  for (std::int32_t i = 0; i < count; ++i) {
    const TUniversalList* ends = statics::GetEndClampKoords(statics::GetStrang(schienen, i));
    if (ends == nullptr) continue;
    for (std::int32_t k = 0; k < ends->Count(); ++k) {
      const TUniversalObject* item = statics::TModuleEndClampKoords::GetItem(ends, k);
      if (item == nullptr) continue;
      const TPoint3D p = statics::GetModuleEndClampKoord(item);
      const std::int32_t typ = statics::GetModuleEndClampTyp(item);
      zeichne(behalten_->EndHalter, enden, TZeichenSchluessel{{p.X, p.Y, p.Z, hoehe, alpha, double(typ), 1, 0, 0}},
              [&] {
                switch (typ) {
                  case 0: DrawEndHalterTyp0(p, hoehe, alpha); break;
                  case 1: DrawEndHalterTyp1(p, hoehe, alpha); break;
                  case 2: DrawEndHalterTyp2(p, hoehe, alpha); break;
                  case 3: DrawEndHalterTyp3(p, hoehe, alpha); break;
                  default: break;  // an unknown kind leaves a gap, no error
                }
              });
    }
  }
  behalten_->EndHalter.Ende();
}

}  // namespace planner::planning
