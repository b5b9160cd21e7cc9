#pragma once
// The technical drawing on a hand-built house and configuration, drawn
// headless through RecordingGl, with small builders for the configuration's
// construction (strands, hooks, clamps, labels, adapters, sheets) and readers
// of what the drawing put into the document.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cad/core/CADCircle.h"
#include "cad/core/CADDocument.h"
#include "cad/core/CADEntity.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADMText.h"
#include "cad/scene/RecordingGl.h"
#include "languages/ResLang.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"
#include "planner/core/views/HeadlessViewHost.h"
#include "planner/core/views/tests/ViewFixture.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/Konfigurationen.h"
#include "statics/model/LastenList.h"
#include "statics/model/LastenList_Const.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"

namespace planner::views::testing {

class KonstruktionsTest : public ::testing::Test {
 protected:
  KonstruktionsTest() : haus(project.GetHausparameter()) {
    FillHouse(haus);
    statics::SetUnterkonstruktion(haus, 1);
    konf = konfigurationen.AddKonfiguration();
    statics::InitPlanungsListen(konf);
    statics::WriteShortBoolean(konf, statics::kKonfigurationAusgewaehlt, true);
    LangList().Clear();
    languages::FillLangList_DEU(LangList());
  }
  ~KonstruktionsTest() override { LangList().Clear(); }

  // The view is made on first use, so a test may set the product line and the house before.
  TKonstruktionsAnsichtNeu& V() {
    if (!view_) {
      auto host = std::make_unique<HeadlessViewHost>(gl, 400, 300);
      host_ = host.get();
      view_ = std::make_unique<TKonstruktionsAnsichtNeu>(haus, nullptr, &konfigurationen, std::move(host), nullptr,
                                                         false, produktlinie);
    }
    return *view_;
  }
  HeadlessViewHost& Host() {
    V();
    return *host_;
  }
  cad::TCAD_Document& Doc() { return V().Document(); }
  void Zeichne() { V().UpdateView(-1); }

  // ---- builders (mm)
  TUniversalObject* Schiene(const cad::TPoint3D& p1, const cad::TPoint3D& p2) {
    return statics::AddStrang(statics::GetSchienen(konf), p1, p2);
  }
  TUniversalObject* Kreuzschiene(const cad::TPoint3D& p1, const cad::TPoint3D& p2) {
    return statics::AddStrang(statics::GetKreuzschienen(konf), p1, p2);
  }
  static void Haken(TUniversalObject* strang, const cad::TPoint3D& p) {
    statics::THakenKoords::AddHakenKoord(*statics::GetHakenKoords(strang), p);
  }
  TUniversalObject* Beschriftung(const std::string& text, std::initializer_list<cad::TPoint3D> points,
                                 std::uint8_t code = 5) {
    TUniversalObject* label = statics::AddBeschriftung(*statics::GetBeschriftungen(konf));
    statics::SetProperty5049(label, text);
    for (const cad::TPoint3D& p : points) {
      TUniversalObject* item = statics::AddBeschriftungKoord(*statics::GetBeschriftungKoords(label));
      statics::SetBeschriftungKoordPos(item, p);
      statics::SetBeschriftungKoordCode(item, code);
    }
    return label;
  }

  // A zone with a rectangular outline x0..x1, y0..y1 (mm, outline order).
  TUniversalObject* Zone(double x0, double y0, double x1, double y1) {
    TUniversalObject* bereiche = statics::FindKind(konf, statics::plan::kKindBereiche);
    if (!bereiche) bereiche = konf->ProvideChildren()->Add(nullptr, statics::plan::kKindBereiche, "Bereiche");
    TUniversalObject* zone = bereiche->ProvideChildren()->Add(nullptr, statics::lasten::kBereich, "Bereich");
    TUniversalList& punkte = *zone->ProvideChildren();
    for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) statics::AddPunkt(punkte, x, y, 0);
    return zone;
  }
  // The ten roof corners with overhangs, mm.
  cad::TPoint3D Ecke(int i) {
    cad::TPoint3DList list;
    statics::GetDachEckpunkte(haus, list);
    cad::TPoint3D p;
    list.GetPoint(i, p);
    return p;
  }

  // ---- readers
  cad::TUniversalCADObject* Node(const std::string& name) { return Doc().Root().FindByName(name, false, false); }
  // Entities of a named node (first match over the whole tree).
  std::vector<cad::TCAD_Entity*> EntitiesOf(const std::string& name) { return EntitiesIn(Node(name)); }
  static std::vector<cad::TCAD_Entity*> EntitiesIn(const cad::TUniversalCADObject* node) {
    std::vector<cad::TCAD_Entity*> result;
    if (node != nullptr && node->Entities() != nullptr)
      for (std::int32_t i = 0; i < node->Entities()->Count(); ++i) result.push_back(node->Entities()->GetEntity(i));
    return result;
  }
  // The children of a named group, in order.
  std::vector<cad::TUniversalCADObject*> ChildNodes(const std::string& name) {
    std::vector<cad::TUniversalCADObject*> result;
    if (cad::TUniversalCADObject* node = Node(name))
      if (node->Children() != nullptr)
        for (std::int32_t i = 0; i < node->Children()->Count(); ++i) result.push_back(node->Children()->At(i));
    return result;
  }
  // Names (with tags) of the children of a named group, in order.
  std::vector<std::pair<std::string, std::int32_t>> ChildrenOf(const std::string& name) {
    std::vector<std::pair<std::string, std::int32_t>> result;
    for (const cad::TUniversalCADObject* child : ChildNodes(name)) result.emplace_back(child->Name, child->Tag);
    return result;
  }

  template <class T>
  std::vector<T*> Of(const cad::TUniversalCADObject* node) {
    std::vector<T*> result;
    for (cad::TCAD_Entity* e : EntitiesIn(node))
      if (auto* t = dynamic_cast<T*>(e)) result.push_back(t);
    return result;
  }
  template <class T>
  std::vector<T*> Of(const std::string& name) {
    return Of<T>(Node(name));
  }
  // The shown text of an MTEXT (without the format prefix).
  static std::string Shown(const cad::TMText_* text) {
    const std::string prefix = kTextFormatPrefix;
    return text->Text().rfind(prefix, 0) == 0 ? text->Text().substr(prefix.size()) : text->Text();
  }
  // Every entity group of that name anywhere below a named group, in tree order.
  std::vector<cad::TUniversalCADObject*> EntityGroupsIn(const std::string& group, const std::string& name) {
    std::vector<cad::TUniversalCADObject*> result;
    for (cad::TUniversalCADObject* child : ChildNodes(group))
      if (child->Name == name) result.push_back(child);
    return result;
  }

  cad::RecordingGl gl;
  TProjectData project;
  TUniversalObject* haus;
  statics::TKonfigurationen konfigurationen;
  TUniversalObject* konf;
  std::uint8_t produktlinie = 0;

 private:
  HeadlessViewHost* host_ = nullptr;
  std::unique_ptr<TKonstruktionsAnsichtNeu> view_;
};

}  // namespace planner::views::testing
