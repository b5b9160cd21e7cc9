/*
 * Checks the life of a scene object's display list and how edits reach it. GetHandle compiles the
 * geometry once and clears the structure flag; StructureChanged sets the flag again and notifies,
 * and the next GetHandle recompiles. Colours, face properties and polyline nodes report their own
 * edits through notifications, up to an owner where they have one. Most tests use a small object
 * that draws one point, and read the outcome from its counters and the recorded GL calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "cad/scene/GLZorObjects.h"
#include "cad/scene/RecordingGl.h"

namespace cad {
namespace {

// A scene object that draws one point and counts its notifications.
class TCountingObject : public TGLZorSceneObject {
 public:
  int notified = 0;
  int built = 0;
  bool failBuild = false;
  void BuildList(TRenderContextInfo& rci, std::uint8_t option) override {
    // Counted before the throw, so a failed attempt counts as well.
    ++built;
    if (failBuild) throw std::runtime_error("geometry failed");
    // The option becomes the X coordinate, so the record shows which option the build received.
    rci.GL->Vertex3f(option, 0, 0);
  }
  void NotifyChange(TPersistent*) override { ++notified; }
};

// The GL comes first and is destroyed last; objects local to a test go before it and can still
// delete their lists.
struct SceneFixture : ::testing::Test {
  RecordingGl gl;
  TGLStateCache states{gl};
  TRenderContextInfo rci{gl, states};
};

using ZorSceneObject = SceneFixture;

TEST_F(ZorSceneObject, CompilesOnceUntilTheStructureChanges) {
  TCountingObject o;
  // A new object draws directly; clearing the style is what makes it use a list.
  o.SetObjectStyle(0);  // through the display list
  const std::uint32_t first = o.GetHandle(rci);
  EXPECT_NE(0u, first);
  EXPECT_EQ(first, o.GetHandle(rci));
  EXPECT_EQ(1, o.built);
  EXPECT_EQ(1u, gl.Count("NewList"));
  o.StructureChanged();
  // The list is compiled again under the same number, so a handle kept by a caller stays valid.
  EXPECT_EQ(first, o.GetHandle(rci));
  EXPECT_EQ(2, o.built);
}

TEST_F(ZorSceneObject, StructureChangedNotifiesOncePerCompile) {
  struct Case {
    const char* name;
    std::uint8_t style;
    bool compile;
    int expected;
  };
  // A notification is sent only when the flag changes from clear to set. Only a compile clears it,
  // so the first case notifies on the first of its two calls and the second call finds the flag
  // already set. The other two never compile and stay silent.
  const Case cases[] = {
      {"after a compile by GetHandle", 0, true, 1},
      {"new object, flag set at creation", 0, false, 0},
      {"direct draw, never compiled", osDirectDraw, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TCountingObject o;
    o.SetObjectStyle(c.style);
    if (c.compile) o.GetHandle(rci);
    o.StructureChanged();
    o.StructureChanged();
    EXPECT_EQ(c.expected, o.notified);
  }
}

TEST_F(ZorSceneObject, AssignFromSceneObjectForcesRecompileOnly) {
  TCountingObject a;
  a.SetObjectStyle(0);
  TCountingObject b;
  a.GetHandle(rci);
  EXPECT_EQ(0, a.Changes() & kChangeStructure);
  a.Assign(&b);
  // Assigning deletes the compiled list at once and leaves just the structure flag set; the new
  // list follows with the next GetHandle.
  EXPECT_EQ(kChangeStructure, a.Changes());
  EXPECT_EQ(1u, gl.Count("DeleteLists"));
  a.GetHandle(rci);
  EXPECT_EQ(2, a.built);
  TGLZorColor colour(nullptr);
  // A source that is no scene object is an error here, whereas face properties ignore a foreign
  // source.
  EXPECT_THROW(a.Assign(&colour), EAssignError);
}

TEST_F(ZorSceneObject, NoContextNamesTheClass) {
  gl.SetHasContext(false);
  TCountingObject o;
  o.SetObjectStyle(0);
  try {
    o.GetHandle(rci);
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ("Handle=0 for TCountingObject", e.what());
  }
  // The error comes before a list is opened, and the flag stays set, so the object can still
  // compile once there is a context.
  EXPECT_EQ(0u, gl.Count("NewList"));
  EXPECT_EQ(kChangeStructure, o.Changes() & kChangeStructure);
}

TEST_F(ZorSceneObject, FailedBuildStillClosesTheList) {
  TCountingObject o;
  o.SetObjectStyle(0);
  o.failBuild = true;
  EXPECT_THROW(o.GetHandle(rci), std::runtime_error);
  // An open list would swallow the GL calls that follow, so it must be closed even when the build
  // throws. The flag stays set and the next GetHandle tries again.
  EXPECT_EQ(1u, gl.Count("EndList"));
  EXPECT_EQ(kChangeStructure, o.Changes() & kChangeStructure);
  o.failBuild = false;
  o.GetHandle(rci);
  EXPECT_EQ(2, o.built);
}

TEST_F(ZorSceneObject, DoRenderDrawsDirectOrThroughTheList) {
  TCountingObject o;
  // The first flag asks the object to draw itself; without it nothing is issued.
  o.DoRender(rci, false, true, 3);
  EXPECT_TRUE(gl.Calls().empty());
  o.DoRender(rci, true, true, 3);
  EXPECT_EQ((std::vector<std::string>{"Vertex3f(3,0,0)"}), gl.Calls());
  gl.ClearCalls();
  o.SetObjectStyle(0);
  o.DoRender(rci, true, true, 3);
  EXPECT_EQ(1u, gl.Count("CallList"));
  EXPECT_EQ((std::vector<std::string>{"Vertex3f(0,0,0)"}), gl.CallsNamed("Vertex3f"));  // compiled with option 0
}

TEST_F(ZorSceneObject, RenderEntityStyles) {
  TCountingObject o;
  o.SetObjectStyle(osDirectDraw | osIgnoreDepthBuffer | osResetGLStates);
  RenderEntity(o, rci, 0);
  // Depth testing returns right after the drawing. The reset then writes the GL's initial material
  // values for both faces, so the next entity does not inherit colours from this one.
  const std::vector<std::string> expected = {
      "PushMatrix()",
      "Disable(DepthTest)",
      "Vertex3f(0,0,0)",
      "Enable(DepthTest)",
      "PolygonMode(FrontAndBack,Fill)",
      "Materiali(Front,0)",
      "Materialfv(Front,Emission,0,0,0,1)",
      "Materialfv(Front,Ambient,0.2,0.2,0.2,1)",
      "Materialfv(Front,Diffuse,0.8,0.8,0.8,1)",
      "Materialfv(Front,Specular,0,0,0,1)",
      "Materiali(Back,0)",
      "Materialfv(Back,Emission,0,0,0,1)",
      "Materialfv(Back,Ambient,0.2,0.2,0.2,1)",
      "Materialfv(Back,Diffuse,0.8,0.8,0.8,1)",
      "Materialfv(Back,Specular,0,0,0,1)",
      "PopMatrix()",
  };
  EXPECT_EQ(expected, gl.Calls());
}

TEST(ZorColor, SettersNotifyOnlyOnChange) {
  TGLZorColor c(nullptr);
  int notified = 0;
  c.OnNotifyChange = [&notified](TPersistent*) { ++notified; };
  EXPECT_EQ((TVector4f{0, 0, 0, 1}), c.Vector());
  // Red is already 0, so setting it again is no change.
  c.SetRed(0.0f);
  EXPECT_EQ(0, notified);
  c.SetRed(0.5f);
  c.SetOpacity(0.25f);
  EXPECT_EQ(2, notified);
  // The conversion also sets alpha back to 1, replacing the opacity of 0.25.
  c.SetFromWinColor(0x0000FF);  // pure red, no notification
  EXPECT_EQ((TVector4f{1, 0, 0, 1}), c.Vector());
  // Red sits in the lowest byte: 0x804020 splits into blue 0x80, green 0x40 and red 0x20.
  c.SetFromWinColor(0x804020);
  EXPECT_FLOAT_EQ(0x20 / 255.0f, c.Red());
  EXPECT_FLOAT_EQ(0x40 / 255.0f, c.Green());
  EXPECT_FLOAT_EQ(0x80 / 255.0f, c.Blue());
  EXPECT_EQ(2, notified);
  TGLColor source(nullptr, {0.1f, 0.2f, 0.3f, 0.4f});
  c.Assign(&source);
  EXPECT_EQ((TVector4f{0.1f, 0.2f, 0.3f, 0.4f}), c.Vector());
  EXPECT_EQ(3, notified);
}

TEST(ZorColor, ChangeReachesTheSceneObjectThatOwnsIt) {
  TGLBaseSceneObject owner;
  int notified = 0;
  owner.OnNotifyChange = [&notified](TPersistent*) { ++notified; };
  TGLZorColor c(&owner);
  c.SetBlue(1.0f);
  EXPECT_GE(notified, 1);
}

TEST(ZorFaceProperties, DefaultsAndAssign) {
  TGLZorFaceProperties face(nullptr);
  EXPECT_EQ((TVector4f{0.2f, 0.2f, 0.2f, 1}), face.Ambient().Vector());
  EXPECT_EQ((TVector4f{0.8f, 0.8f, 0.8f, 1}), face.Diffuse().Vector());
  EXPECT_EQ((TVector4f{0, 0, 0, 1}), face.Emission().Vector());
  EXPECT_EQ(GlPolygonMode::Fill, face.PolygonMode());
  TGLZorColor colour(nullptr);
  colour.SetRed(1);
  face.Assign(&colour);  // not a face: ignored
  face.Assign(nullptr);
  EXPECT_EQ((TVector4f{0.2f, 0.2f, 0.2f, 1}), face.Ambient().Vector());
  TGLZorFaceProperties other(nullptr);
  // Shininess is limited to 128, the largest specular exponent the GL accepts.
  other.SetShininess(200);
  EXPECT_EQ(128, other.Shininess());
  other.SetPolygonMode(GlPolygonMode::Line);
  other.SetEmissionWinColor(0x00FF00);
  other.SetAmbient(colour);
  int notified = 0;
  face.OnNotifyChange = [&notified](TPersistent*) { ++notified; };
  face.Assign(&other);
  // Several properties change, yet the assignment reports them as one notification.
  EXPECT_EQ(1, notified);
  EXPECT_EQ((TVector4f{0, 1, 0, 1}), face.Emission().Vector());
  EXPECT_EQ((TVector4f{1, 0, 0, 1}), face.Ambient().Vector());
  EXPECT_EQ(GlPolygonMode::Line, face.PolygonMode());
  EXPECT_EQ(128, face.Shininess());
}

TEST_F(ZorSceneObject, RootHandsTheFrameToOnRender) {
  TGLZorBaseRootClass root;
  root.SetDirectDraw(true);
  bool called = false;
  root.OnRender = [&](TRenderContextInfo& r, bool self, bool) {
    called = self;
    r.GL->Vertex2f(1, 2);
  };
  root.DoRender(rci, true, true);
  EXPECT_TRUE(called);
  EXPECT_EQ((std::vector<std::string>{"PushMatrix()", "Vertex2f(1,2)", "PopMatrix()"}), gl.Calls());
  // The pitch tilts direction and up vector away from their defaults, so the reset has something
  // to undo.
  root.Pitch(90);
  root.ResetRotation();
  EXPECT_EQ((TVector4f{0, 0, 1, 0}), root.Direction());
  EXPECT_EQ((TVector4f{0, 1, 0, 0}), root.Up());
}

TEST(PolyLineNodes, EditsRecompileTheOwner) {
  RecordingGl gl;  // outlives the object's display list
  TGLStateCache states(gl);
  TRenderContextInfo rci(gl, states);
  TCountingObject owner;
  owner.SetObjectStyle(0);
  // Compiling clears the structure flag. Without this step the flag from creation would still be
  // set and adding a node would not notify.
  owner.GetHandle(rci);
  TGLPolyLineNodes nodes(&owner);
  nodes.Add({1, 2, 3});
  EXPECT_EQ(1, owner.notified);
  EXPECT_EQ(kChangeStructure, owner.Changes() & kChangeStructure);
  nodes.SetNode(5, {0, 0, 0});  // outside: nothing
  EXPECT_EQ(1, nodes.Count());
}

}  // namespace
}  // namespace cad
