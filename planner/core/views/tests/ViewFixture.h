#pragma once
// A drawing view on a hand-built house, drawn headless through RecordingGl,
// and small readers of what the drawing operations put into the document.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cad/core/CADDocument.h"
#include "cad/core/CADEntity.h"
#include "cad/scene/RecordingGl.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/views/GebaeudeAnsicht.h"
#include "planner/core/views/HeadlessViewHost.h"
#include "platform/Locale.h"
#include "statics/model/HausParameterList.h"

namespace planner::views::testing {

// The house of a new project: duopitch, W 8000, H 6000, L 12000, overhangs
// 500, eave pitch 30°, gable pitch 45°, members 80 x 160.
inline void FillHouse(TUniversalObject* haus, int form = 3) {
  using namespace statics;
  SetGebaeudebreite(haus, 8000);
  SetGebaeudehoehe(haus, 6000);
  SetGebaeudelaenge(haus, 12000);
  SetTraufueberhang(haus, 500);
  SetFirstueberhang(haus, 500);
  SetOrtsueberhang(haus, 500);
  SetGiebelwinkel(haus, 45);
  SetTraufwinkel(haus, 30);
  SetDachform(haus, form);
  SetSparrenbreite(haus, 80);
  SetSparrenhoehe(haus, 160);
  SetSparrenabstand(haus, 800);
  SetPfettenabstand(haus, 1500);
  SetLattenabstand(haus, 350);
  SetLattenbreite(haus, 50);
  SetLattenhoehe(haus, 30);
}

template <class View = TGebaeudeAnsicht>
class ViewTest : public ::testing::Test {
 protected:
  ViewTest() : haus(project.GetHausparameter()) { FillHouse(haus); }

  // The view is made on first use, so a test may change the house before.
  View& V() {
    if (!view_) {
      auto host = std::make_unique<HeadlessViewHost>(gl, 400, 300);
      host_ = host.get();
      view_ = std::make_unique<View>(haus, std::move(host), nullptr);
    }
    return *view_;
  }
  HeadlessViewHost& Host() {
    V();
    return *host_;
  }
  cad::TCAD_Document& Doc() { return V().Document(); }

  // Entities of a named node (first match over the whole tree).
  std::vector<cad::TCAD_Entity*> EntitiesOf(const std::string& name) {
    std::vector<cad::TCAD_Entity*> result;
    if (cad::TUniversalCADObject* node = Doc().Root().FindByName(name, false, false))
      if (node->Entities() != nullptr)
        for (std::int32_t i = 0; i < node->Entities()->Count(); ++i) result.push_back(node->Entities()->GetEntity(i));
    return result;
  }
  // Names (with tags) of the children of a named group, in order.
  std::vector<std::pair<std::string, std::int32_t>> ChildrenOf(const std::string& name) {
    std::vector<std::pair<std::string, std::int32_t>> result;
    if (cad::TUniversalCADObject* node = Doc().Root().FindByName(name, false, false))
      if (node->Children() != nullptr)
        for (std::int32_t i = 0; i < node->Children()->Count(); ++i)
          result.emplace_back(node->Children()->At(i)->Name, node->Children()->At(i)->Tag);
    return result;
  }

  cad::RecordingGl gl;
  TProjectData project;
  TUniversalObject* haus;

 private:
  HeadlessViewHost* host_ = nullptr;
  std::unique_ptr<View> view_;
};

inline void ExpectPoint(const cad::TPoint3D& expected, const cad::TPoint3D& actual, double tolerance = 1e-9) {
  EXPECT_NEAR(expected.X, actual.X, tolerance);
  EXPECT_NEAR(expected.Y, actual.Y, tolerance);
  EXPECT_NEAR(expected.Z, actual.Z, tolerance);
}

// Pins a locale for one test and puts the previous one back.
class LocaleGuard {
 public:
  explicit LocaleGuard(const platform::LocaleSettings& settings) : previous_(platform::SetCurrentLocale(settings)) {}
  ~LocaleGuard() { platform::SetCurrentLocale(previous_); }

 private:
  platform::LocaleSettings previous_;
};

}  // namespace planner::views::testing
