#pragma once
// The technical drawing's fixture with what the sheet, batten, legend and
// module-chain tests add to a configuration: sheet and sealing articles,
// sheets, a module type and modules, dead areas; and readers of the texts
// and lines a drawing step made.

#include <string>
#include <vector>

#include "cad/core/CADLine.h"
#include "cad/core/CADMText.h"
#include "planner/core/drawing/tests/KonstruktionsFixture.h"
#include "productstore/DBModulList.h"
#include "productstore/DBQuarnBlech_.h"
#include "statics/model/ToteBereiche.h"

namespace planner::views::testing {

class ArtikelTest : public KonstruktionsTest {
 protected:
  // A sheet article of the kind, L down the slope and w along the eave (mm).
  TUniversalObject* QuarnBlech(int kind, double laenge, double breite, const std::string& nummer = "") {
    TUniversalObject* a = TQuarnBleche::NewItem(artikel);
    TQuarnBleche::SetBlechTyp(a, kind);
    TQuarnBleche::SetLength(a, laenge);
    TQuarnBleche::SetWidth(a, breite);
    TQuarnBleche::SetItemNo(a, nummer);
    return a;
  }
  // A sheet of the configuration at its upper left corner.
  void Blech(const cad::TPoint3D& ecke, const TUniversalObject* art) {
    TUniversalObject* b = statics::AddBlech(*statics::GetBlechList(konf));
    statics::SetBlechKoord(b, ecke);
    statics::SetBlechTyp(b, art);
  }
  void Modultyp(double laenge, double breite, bool kurzeSeite = false) {
    TUniversalObject* m = konf->ProvideChildren()->Add(nullptr, TModulListe::ItemKey, TModulListe::ItemName);
    TModulListe::SetLength(m, laenge);
    TModulListe::SetWidth(m, breite);
    TModulListe::SetShortSide(m, kurzeSeite);
  }
  // One row of modules, each from its upper left corner P1 to P1 + (h, -v cos, -v sin) on the 30° face.
  void Modulreihe(std::initializer_list<cad::TPoint3D> ecken, double h, double v) {
    TUniversalList* reihe = statics::AddModulStrang(*statics::GetModulStraenge(konf));
    for (const cad::TPoint3D& p : ecken)
      statics::TModulKoords::AddModulKoord(*reihe, p, {p.X + h, p.Y - v * kCos30, p.Z - v * kSin30});
  }
  void ToterBereich(const cad::TPoint3D& p1, const cad::TPoint3D& p2, int art) {
    statics::AddToterBereich(*statics::GetToteBereiche(konf), p1, p2, art);
  }

  // The texts of a node's entities, without the format prefix, in order.
  std::vector<std::string> Texts(const std::string& name) { return TextsIn(Node(name)); }
  static std::vector<std::string> TextsIn(const cad::TUniversalCADObject* node) {
    std::vector<std::string> texts;
    for (cad::TCAD_Entity* e : EntitiesIn(node))
      if (auto* t = dynamic_cast<cad::TMText_*>(e))
        texts.push_back(t->Text().substr(std::string(kTextFormatPrefix).size()));
    return texts;
  }
  static std::vector<cad::TLine_*> LinesIn(const cad::TUniversalCADObject* node) {
    std::vector<cad::TLine_*> lines;
    for (cad::TCAD_Entity* e : EntitiesIn(node))
      if (auto* l = dynamic_cast<cad::TLine_*>(e)) lines.push_back(l);
    return lines;
  }
  std::vector<cad::TLine_*> Lines(const std::string& name) { return LinesIn(Node(name)); }
  // Every direct child of a group with the name, in order.
  std::vector<cad::TUniversalCADObject*> ChildrenNamed(const std::string& group, const std::string& name) {
    std::vector<cad::TUniversalCADObject*> result;
    for (cad::TUniversalCADObject* child : ChildNodes(group))
      if (child->Name == name) result.push_back(child);
    return result;
  }

  static constexpr double kCos30 = 0.86602540378443865;
  static constexpr double kSin30 = 0.5;
  TQuarnBleche artikel;
};

}  // namespace planner::views::testing
