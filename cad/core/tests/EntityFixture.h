#pragma once
// A document on a fake view (one pixel per drawing unit, Y up) with the
// projection the screen tests receive, and readers of what was drawn.

#include <string>
#include <vector>

#include "cad/core/CADGlobals.h"
#include "cad/core/tests/CadCoreFixture.h"
#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"

namespace cad {

class EntityTest : public CadDocumentTest {
 protected:
  TScreenProjection projection;

  EntityTest() {
    projection.WorldToScreen = view.Projector();
    projection.View = &view;
    projection.ViewMatrix = &view.Matrix;
  }

  // One drawn primitive: its kind and its vertices as "(x,y,z)(x,y,z)...".
  struct Primitive {
    std::string Kind;
    std::string Vertices;
    int Count = 0;
  };
  std::vector<Primitive> Primitives() const {
    std::vector<Primitive> result;
    for (const std::string& call : gl.Calls()) {
      if (call.rfind("Begin(", 0) == 0) result.push_back({call.substr(6, call.size() - 7), "", 0});
      else if (!result.empty() && call.rfind("Vertex3d(", 0) == 0) {
        result.back().Vertices += call.substr(8);
        ++result.back().Count;
      }
    }
    return result;
  }
  // The kinds of the drawn primitives, "Kind:count" each, space separated.
  std::string PrimitiveSummary() const {
    std::string s;
    for (const Primitive& p : Primitives()) s += (s.empty() ? "" : " ") + p.Kind + ":" + std::to_string(p.Count);
    return s;
  }
  // Calls whose names are among Names, in order, space separated.
  std::string CallsOf(std::initializer_list<const char*> names) const {
    std::string s;
    for (const std::string& call : gl.Calls())
      for (const char* name : names)
        if (call.rfind(std::string(name) + "(", 0) == 0) s += (s.empty() ? "" : " ") + call;
    return s;
  }

  // The point display variables the system never creates itself.
  void SetPointDisplay(std::int16_t mode, double size) {
    TUniversalList& records = doc.Globals().Records();
    if (TUniversalObject* r = records.FindById(kVarPointDisplayMode, 0, true)) r->SetPropertySmallInt(mode, kVarValueProperty);
    else records.AddNew(kVarPointDisplayMode, 0, 0, "PDMODE")->AddPropertySmallInt("PDMODE", mode, kVarValueProperty);
    if (TUniversalObject* r = records.FindById(kVarPointDisplaySize, 0, true)) r->SetPropertyDouble(size, kVarValueProperty);
    else records.AddNew(kVarPointDisplaySize, 0, 0, "PDSIZE")->AddPropertyDouble("PDSIZE", size, kVarValueProperty);
  }

  static TPoint3D Max() { return kEmptyExtentsMax; }
  static TPoint3D Min() { return kEmptyExtentsMin; }
};

}  // namespace cad
