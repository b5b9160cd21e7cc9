#pragma once
// TGebaeudeAnsicht: the base of every drawing view of the planner (house
// preview, roof views, construction views). It holds one CAD document with
// its view through a ViewHost, scales the house's millimetres to drawing
// units, finds or makes the named groups a picture is built of, converts a
// mouse position into a point on the roof plane, and carries the drawing
// operations every view shares: lines, polylines, solids, texts, faces,
// slabs, turned rectangles and dimension chains; modules, rails and holders;
// the roof faces, building body and light; the roof structure.
//
// The drawing operations only build entities in the document, so they run
// without a window. Points are drawing units (mm / ScaleFactor) unless a name
// says mm. Every adder uses line width 1, line-type scale 1 and the colour it
// is given (written into the document's current colour first).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cad/geom/CADPointLists.h"
#include "cad/geom/CADUtilities.h"
#include "planner/core/views/ViewHost.h"
#include "platform/Variant.h"

class TUniversalObject;

namespace cad {
class TCAD_Entity;
class TCAD_EntityList;
class TGLLibMaterial;
class TGLMaterialLibrary;
class TLine_;
class TLWPolyline_;
class TSolid_;
class TMText_;
class TUniversalCADObject;
}  // namespace cad

namespace planner::views {

class TGrafikDebugPresenter;

// The inline format every text of the views starts with (Tahoma, plain).
inline constexpr const char* kTextFormatPrefix = "\\fTahoma|b0|i0|c0|p34;";

// Colour indices the drawings use.
inline constexpr std::int16_t kFarbeVordergrund = 7;
inline constexpr std::int16_t kFarbeHolz = 45;
inline constexpr std::int16_t kFarbeDach = 252;
inline constexpr std::int16_t kFarbeDachHolz = 21;
inline constexpr std::int16_t kFarbeGebaeude = 254;
inline constexpr std::int16_t kFarbeGebaeudeKante = 253;
inline constexpr std::int16_t kFarbeModul = 3;
inline constexpr std::int16_t kFarbeModulrahmen = 253;
inline constexpr std::int16_t kFarbeSchiene = 155;
inline constexpr std::int16_t kFarbeQuerschiene = 150;
inline constexpr std::int16_t kFarbeHalter = 3;

// Entity-group tags of the roof and the roof structure.
inline constexpr std::int32_t kTagDach = 2;
inline constexpr std::int32_t kTagFirstPfette = 6;
inline constexpr std::int32_t kTagSparren = 7;
inline constexpr std::int32_t kTagSparrenHinten2 = 8;
inline constexpr std::int32_t kTagDachlatte = 13;
inline constexpr std::int32_t kTagPfette = 21;
inline constexpr std::int32_t kTagSparrenGiebel1 = 23;
inline constexpr std::int32_t kTagSparrenGiebel2 = 24;

class TGebaeudeAnsicht {
 public:
  // Takes the host (and with it the document and view); the house is
  // borrowed. The materials of Library (none: none) become the view's.
  TGebaeudeAnsicht(TUniversalObject* houseObject, std::unique_ptr<ViewHost> host,
                   const cad::TGLMaterialLibrary* materialLibrary, bool unused = false);
  virtual ~TGebaeudeAnsicht();
  TGebaeudeAnsicht(const TGebaeudeAnsicht&) = delete;
  TGebaeudeAnsicht& operator=(const TGebaeudeAnsicht&) = delete;

  // ---- fields
  ViewHost& Host() { return *host_; }
  cad::TCAD_Document& Document() { return *document_; }
  cad::TCAD_View& View() { return *view_; }
  cad::TCAD_Interaction& Interaction() { return *interaction_; }
  std::function<void(void* sender)> OnCancel1;
  std::function<void(void* sender)> OnCancel2;
  bool Busy1 = false;
  bool Busy2 = false;
  TUniversalObject* HouseObject = nullptr;
  bool Perspective() const { return perspective_; }
  TGrafikDebugPresenter& LightDebugForm() { return *lightDebug_; }
  // Millimetres per drawing unit; at least 1.
  std::int32_t ScaleFactor = 100;
  // No value text of a dimension chain is drawn lower than this (drawing
  // units); 0: each as asked.
  double MindestTexthoehe = 0.0;
  // Measurement system of the chain texts: 0 metric, 1 imperial.
  std::uint8_t FEinheitensystem = 0;
  // A chain as AddMasskette drew it: its texts (the value first) and its
  // dimension line from Von to Bis, drawing units.
  struct GezeichneteKette {
    std::vector<cad::TMText_*> texte;
    cad::TPoint3D von, bis, versatz;
  };
  // When set, AddMasskette adds every chain it draws with a text, so that a
  // drawing can move the values that do not fit where they stand.
  std::vector<GezeichneteKette>* KettenProtokoll = nullptr;

  // Mouse move over a view: a right drag starts the rubber band (size-all
  // cursor); otherwise the hint of what hintHere finds, with the pointing hand,
  // or no hint and the default cursor.
  void ShowHoverHint(std::int32_t shift, const std::function<bool(std::string& hint)>& hintHere);

  // ---- scale
  // max(height, width, length) / 100 truncated, but at least 1.
  static std::int32_t ScaleFactorFor(const TUniversalObject* house);
  // Each coordinate truncated to whole mm (after single precision), then / ScaleFactor.
  cad::TPoint3D ScalePoint(const cad::TPoint3D& mm) const;
  cad::TPoint3D UnscalePoint(const cad::TPoint3D& units) const;

  // ---- camera and viewer
  // Turns the drawing about axis 0, 1 or 2 by the angle in the views' sense
  // of rotation, which is opposite to the CAD view's right-handed one.
  void RotateCamera(std::uint8_t axis, double angleDeg);
  void SetPerspective(bool on);
  // Plan view: reset, then +90 degrees about axis 0.
  void SetDraufsicht(void* sender = nullptr);
  void AdjustViewerSize();
  // The point of the roof plane under a viewer pixel, drawing units in model
  // orientation; nothing for a roof form outside 1 to 5 or a ray that does
  // not meet the plane.
  std::optional<cad::TPoint3D> ScreenToDachPoint(double x, double y);
  void ShowLightDebugForm();

  // Handlers the constructor installs.
  void OnKeyDown(std::int32_t key, std::int32_t shift);
  void OnViewMouseUp(void* sender, std::int32_t button, std::int32_t shift, std::int32_t x, std::int32_t y);
  void OnViewMouseMove(void* sender, std::int32_t shift, std::int32_t x, std::int32_t y);

  // ---- named groups
  // Found by name over the whole tree and made current, else added under the
  // current model (current, with its entity group "Standard").
  cad::TUniversalCADObject* FindOrAddGroup(const std::string& name);
  // Frees the group's children; a current entity group among them is forgotten.
  void ClearGroup(cad::TUniversalCADObject* group);
  // A new entity group in the current group; it becomes current.
  cad::TUniversalCADObject* AddEntityGroup(const std::string& name, std::int32_t tag = 0, bool pickable = true);
  // Shows or hides a named group (made when missing) inside one update.
  void ShowGroup(const std::string& name, bool visible);
  // Shows or hides the nodes with these tags and the group of that name (not
  // made when missing) inside one update.
  void ShowTaggedGroup(std::initializer_list<std::int32_t> tags, const std::string& name, bool visible);
  // Empties the document; the light test form lets go of the lights first.
  void ResetDocument();

  // ---- basic drawing operations (into the current entity group; none without one)
  cad::TLine_* AddLine(std::int16_t color, const cad::TPoint3D& p1, const cad::TPoint3D& p2, int unused = 0);
  cad::TLWPolyline_* AddPolyline(std::int16_t color, const cad::TPoint3DList& points);
  cad::TLWPolyline_* AddScaledPolyline(const cad::TPoint3D& extrusion, std::int16_t color,
                                       const cad::TPoint3DList& pointsMm, double thicknessMm);
  cad::TSolid_* AddSolid(std::int16_t color, const cad::TPoint3D& c1, const cad::TPoint3D& c2,
                         const cad::TPoint3D& c3, const cad::TPoint3D& c4, const cad::TPoint3D& extrusion,
                         double thickness);
  // An MTEXT drawn without depth test; none for an empty text.
  cad::TMText_* AddText(std::int16_t color, const cad::TPoint3D& point, const std::string& text, double height,
                        double angle, std::uint8_t attachment, const cad::TPoint3D& normal);
  // A closed planar face (at least three points, the first three not in a
  // line), with an outline 1 mm off it when asked. The list is left in the
  // face's object coordinates with Z 0. None for fewer than three points or
  // three points in a line.
  cad::TLWPolyline_* DrawFlaeche(cad::TPoint3DList& points, std::int16_t color, bool outline,
                                 std::int16_t outlineColor, const std::string& texture, double thickness);
  // A slab as thick as the roof over an outline of three or four points:
  // sides in colour + 1, bottom and top in the colour.
  void DrawPrisma(const cad::TPoint3DList& outline, std::int16_t color);
  // A member seen along Normal: section Width x Length (mm) turned by Angle
  // (degrees) about the normal, extruded by Thickness (mm); colour 45.
  cad::TSolid_* DrawRotatedRect(const cad::TPoint3D& insertMm, const cad::TPoint3D& normal, double widthMm,
                                double lengthMm, double thicknessMm, double angle);
  // A dimension chain from P1 to P2: the value text (a double as fixed 4/2
  // with the unit, a text with the unit, anything else none) and the extra
  // lines in the current entity group, seven lines without depth test in a
  // new unpickable entity group named like the current one plus "_". A
  // double that would read 0,00 draws nothing: a chain measuring nothing.
  void AddMasskette(const cad::TPoint3D& p1, const cad::TPoint3D& p2, const platform::Variant& value,
                    const cad::TPoint3D& offsetDir, const cad::TPoint3D& alongDir, const cad::TPoint3D& textNormal,
                    std::uint8_t attachment, double offset, double textHeight, int unused1, int unused2,
                    const std::string& unitText, const std::vector<std::string>* extraLines,
                    cad::TPoint3D& textPosition);
  // The value text of a chain: fixed format, precision 4, 2 decimals, user's separator.
  static std::string MassketteWertText(const platform::Variant& value, const std::string& unitText);

  // ---- modules, rails, holders (points in mm on the roof face)
  void DrawModul(const cad::TPoint3D& cornerMm, const cad::TPoint3D& normal, double a, double b);
  void DrawModulTransparent(const cad::TPoint3D& cornerMm, const cad::TPoint3D& normal, double a, double b);
  void DrawRail(const cad::TPoint3D& startMm, const cad::TPoint3D& endMm, double unused = 0);
  void DrawXRail(const cad::TPoint3D& startMm, const cad::TPoint3D& endMm, double unused = 0);
  void DrawHalter(const cad::TPoint3D& pointMm, double a, double unusedPitch = 0);
  void DrawEndHalterTyp0(const cad::TPoint3D& pointMm, double a, double pitch);
  void DrawEndHalterTyp1(const cad::TPoint3D& pointMm, double a, double pitch);
  void DrawEndHalterTyp2(const cad::TPoint3D& pointMm, double a, double pitch);
  void DrawEndHalterTyp3(const cad::TPoint3D& pointMm, double a, double pitch);

  // ---- building
  void DrawDach(std::int16_t color, double elevation);
  void DrawGebaeude();
  void DrawLicht();

  // ---- roof structure
  void DrawDachkonstruktion();
  void DefinePfettenBlock();

 protected:
  void DrawModulFace(const cad::TPoint3D& cornerMm, const cad::TPoint3D& normal, double a, double b,
                     const char* texture);
  void DrawRailProfile(const cad::TPoint3D& startMm, const cad::TPoint3D& endMm, std::int16_t color);
  // Bolt and clamp of the middle holder and the end holders of kinds 0 and 1.
  void DrawClampProfile(const cad::TPoint3D& pointMm, double a, double boltDown,
                        const std::vector<std::pair<double, double>>& profile);
  void DrawBolt(const cad::TPoint3D& centreMm, double heightMm);
  void DrawEndHalterLProfile(const cad::TPoint3D& pointMm, double a, double pitch, bool kind2);
  cad::TCAD_EntityList* CurrentEntities();
  // A closed prism face (vertices in object coordinates of the normal, Z 0)
  // in the current entity group, filled top and bottom with side faces.
  cad::TLWPolyline_* AddPrismaFace(std::int16_t color, const cad::TPointList& vertices, double elevation,
                                   const cad::TPoint3D& normal, double thickness);
  // Binds the texture of that name; a picture shows in its own colours,
  // self-lit like every colour face of the drawings.
  void SetEntityTexture(cad::TCAD_Entity& entity, const std::string& name);

 private:
  std::unique_ptr<ViewHost> host_;
  cad::TCAD_Document* document_;
  cad::TCAD_View* view_;
  cad::TCAD_Interaction* interaction_;
  bool perspective_ = false;
  std::unique_ptr<TGrafikDebugPresenter> lightDebug_;
  // The textures this drawing has bound, by name, in the library they came
  // from (a miss too); found again from the next document reset on.
  const cad::TGLMaterialLibrary* textureLibrary_ = nullptr;
  std::vector<std::pair<std::string, cad::TGLLibMaterial*>> textures_;
};

}  // namespace planner::views
