#pragma once
// A document reset to its defaults on a fake view, a recording GL with its
// state cache, and helpers to read what was drawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad/core/CADDocument.h"
#include "cad/scene/RecordingGl.h"
#include "testing/cad/FakeCADEntity.h"
#include "testing/cad/FakeCADView.h"

namespace cad {

class CadDocumentTest : public ::testing::Test {
 protected:
  testing::FakeCADView view;
  TCAD_Document doc;
  RecordingGl gl;
  TGLStateCache states{gl};
  TRenderContextInfo rci{gl, states};

  CadDocumentTest() {
    doc.AttachView(&view);
    doc.Reset(true);
  }

  TCAD_EntityList& CurrentEntities() { return *doc.CurrentEntityGroup()->Entities(); }

  // A new group under the current model with one entity group holding one
  // fake entity whose first point has X = Marker.
  TUniversalCADObject* AddGroupWithEntity(const std::string& name, double marker, std::int16_t color = 1) {
    TUniversalCADObject* group = doc.CurrentModel()->Children()->AddGroup(name);
    testing::FakeCADEntity::AddTo(*doc.CurrentEntityGroup()->Entities(), {{marker, 0, 0}, {marker, 10, 0}}, color);
    return group;
  }

  // The X of the first vertex of every strip drawn, in drawing order.
  std::vector<double> DrawnMarkers() const {
    std::vector<double> markers;
    const auto& calls = gl.Calls();
    for (std::size_t i = 0; i + 1 < calls.size(); ++i)
      if (calls[i] == "Begin(LineStrip)") {
        double x = 0;
        std::sscanf(calls[i + 1].c_str(), "Vertex3d(%lf", &x);
        markers.push_back(x);
      }
    return markers;
  }

  // The front emission colour in force when each strip was drawn, as GL saw it.
  std::vector<std::string> EmissionPerStrip() const {
    std::vector<std::string> result;
    std::string current = "none";
    for (const std::string& call : gl.Calls()) {
      if (call.rfind("Materialfv(Front,Emission,", 0) == 0) current = call.substr(26, call.size() - 27);
      if (call == "Begin(LineStrip)") result.push_back(current);
    }
    return result;
  }
};

}  // namespace cad
