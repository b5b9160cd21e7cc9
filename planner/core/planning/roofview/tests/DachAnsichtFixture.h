#pragma once
// The roof view on a hand-built house and plan, drawn headless through
// RecordingGl, with readers of what the drawing put into the document.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cad/core/CADDocument.h"
#include "cad/core/CADEntity.h"
#include "cad/core/CADMText.h"
#include "cad/scene/RecordingGl.h"
#include "planner/core/planning/roofview/DachAnsicht.h"
#include "planner/core/planning/tests/PlanungTestSupport.h"
#include "planner/core/views/HeadlessViewHost.h"

namespace planner::planning::testing {

class DachAnsichtTest : public ::testing::Test {
 protected:
  explicit DachAnsichtTest(const Dach& dach = Dach{}) : p(dach) {
    statics::SetSparrenhoehe(p.haus, 160);
    statics::SetLattenhoehe(p.haus, 30);
  }

  // The view is made on first use, so a test may change house and plan before.
  TDachAnsicht& V() {
    if (!view_) {
      auto host = std::make_unique<views::HeadlessViewHost>(gl, 400, 300);
      host_ = host.get();
      view_ = ErzeugeAnsicht(std::move(host));
    }
    return *view_;
  }
  // The product line's view; the Pendix view unless a fixture says otherwise.
  virtual std::unique_ptr<TDachAnsicht> ErzeugeAnsicht(std::unique_ptr<views::HeadlessViewHost> host) {
    return std::make_unique<TDachAnsicht>(p.haus, p.plan, std::move(host), nullptr);
  }
  views::HeadlessViewHost& Host() {
    V();
    return *host_;
  }
  cad::TCAD_Document& Doc() { return V().Document(); }
  cad::TUniversalCADObject* Node(const std::string& name) { return Doc().Root().FindByName(name, false, false); }

  // Names and tags of the children of a named group, in order.
  std::vector<std::pair<std::string, std::int32_t>> ChildrenOf(const std::string& name) {
    std::vector<std::pair<std::string, std::int32_t>> result;
    if (cad::TUniversalCADObject* node = Node(name))
      if (node->Children() != nullptr)
        for (std::int32_t i = 0; i < node->Children()->Count(); ++i)
          result.emplace_back(node->Children()->At(i)->Name, node->Children()->At(i)->Tag);
    return result;
  }
  // The entity groups of a group with the given tag.
  static std::vector<cad::TUniversalCADObject*> Tagged(cad::TCAD_Document& doc, const std::string& group,
                                                       std::int32_t tag) {
    std::vector<cad::TUniversalCADObject*> result;
    if (cad::TUniversalCADObject* node = doc.Root().FindByName(group, false, false))
      if (node->Children() != nullptr)
        for (std::int32_t i = 0; i < node->Children()->Count(); ++i)
          if (node->Children()->At(i)->Tag == tag) result.push_back(node->Children()->At(i));
    return result;
  }
  std::vector<cad::TUniversalCADObject*> Tagged(const std::string& group, std::int32_t tag) {
    return Tagged(Doc(), group, tag);
  }
  static std::vector<cad::TCAD_Entity*> EntitiesOf(const cad::TUniversalCADObject* node) {
    std::vector<cad::TCAD_Entity*> result;
    if (node != nullptr && node->Entities() != nullptr)
      for (std::int32_t i = 0; i < node->Entities()->Count(); ++i) result.push_back(node->Entities()->GetEntity(i));
    return result;
  }
  // All entities below a node, its sub-groups included.
  static std::int32_t CountEntities(const cad::TUniversalCADObject* node) {
    if (node == nullptr) return 0;
    std::int32_t n = node->Entities() != nullptr ? node->Entities()->Count() : 0;
    if (node->Children() != nullptr)
      for (std::int32_t i = 0; i < node->Children()->Count(); ++i) n += CountEntities(node->Children()->At(i));
    return n;
  }
  // The value text of a chain (without the format prefix).
  std::string ValueText(const std::string& chain) {
    for (cad::TCAD_Entity* e : EntitiesOf(Node(chain)))
      if (auto* t = dynamic_cast<cad::TMText_*>(e)) return t->Text().substr(std::string(views::kTextFormatPrefix).size());
    return {};
  }

  // A point on the gable roof's front face at (x, y) mm.
  TPoint3D AufDach(double x, double y) const {
    return {x, y, statics::GetGebaeudehoehe(p.haus) + std::tan(Rad(statics::GetTraufwinkel(p.haus))) * y};
  }
  // A row of n modules (Wm along the eave, Lm down the slope) from the upper left corner (x, y).
  void Reihe(double x, double y, int n, double wm, double lm, std::int32_t feld, std::initializer_list<bool> geloescht = {}) {
    TUniversalList* reihe = statics::AddModulStrang(*p.Reihen());
    auto flag = geloescht.begin();
    for (int i = 0; i < n; ++i) {
      const TPoint3D p1 = AufDach(x + i * wm, y);
      TUniversalObject* m = statics::TModulKoords::AddModulKoord(
          *reihe, p1, {p1.X + wm, p1.Y - lm * p.cosA, p1.Z - lm * p.sinA});
      SetModulfeldNummer(m, feld);
      if (flag != geloescht.end()) statics::SetProperty5066(m, *flag++);
    }
  }

  cad::RecordingGl gl;
  TestProjekt p;

 private:
  views::HeadlessViewHost* host_ = nullptr;
  std::unique_ptr<TDachAnsicht> view_;
};

inline void ExpectPoint(const TPoint3D& expected, const TPoint3D& actual, double tolerance = 1e-9) {
  EXPECT_NEAR(expected.X, actual.X, tolerance);
  EXPECT_NEAR(expected.Y, actual.Y, tolerance);
  EXPECT_NEAR(expected.Z, actual.Z, tolerance);
}

}  // namespace planner::planning::testing
