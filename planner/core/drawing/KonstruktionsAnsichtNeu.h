#pragma once
// TKonstruktionsAnsichtNeu: the technical construction drawing. A dimensioned
// plan of one roof face, seen perpendicular to the roof plane at a fixed scale
// of 1:50 in an orthographic camera, showing the construction of the chosen
// configuration: roof structure or roof edge, module chains and dead areas,
// rails and cross rails with their cantilever warnings, roof hooks, holders
// and markers, adapters, labels, sheets, additional battens and a legend.
//
// Every redraw rebuilds the whole document from the house and the chosen
// configuration; nothing in it needs a shown widget, so the report renders it
// offscreen. The drawing routines live in several units of this folder, one
// per concern (roof, rails, holders, sheets, battens, legend, module chains).
// Points are mm unless a name says drawing units; every model point goes
// through ScalePoint.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cad/geom/CADPointLists.h"
#include "cad/geom/CADUtilities.h"
#include "planner/core/views/FloatEdit.h"
#include "planner/core/views/GebaeudeAnsicht.h"

class TUniversalList;
class TUniversalObject;

namespace planner::views {

// Tags of the entity groups: the hover hint and the pick callback tell the
// kinds of item apart by them (the roof structure's tags are the base view's).
namespace konstruktion {
inline constexpr std::int32_t kTagRail = 15;
inline constexpr std::int32_t kTagHaken = 16;
inline constexpr std::int32_t kTagHalter = 17;
inline constexpr std::int32_t kTagToterBereich = 18;
inline constexpr std::int32_t kTagXRail = 19;
inline constexpr std::int32_t kTagModulabstandLinks = 25;
inline constexpr std::int32_t kTagModulabstandRechts = 26;
inline constexpr std::int32_t kTagModulabstandOben = 27;
inline constexpr std::int32_t kTagModulabstandUnten = 28;
inline constexpr std::int32_t kTagRutschsicherung = 31;
inline constexpr std::int32_t kTagAdapter = 32;
inline constexpr std::int32_t kTagSchienenverbinder = 34;
inline constexpr std::int32_t kTagModulFeldlaenge = 35;
inline constexpr std::int32_t kTagModulFeldbreite = 36;
inline constexpr std::int32_t kTagBeschriftung = 37;
inline constexpr std::int32_t kTagObenMassketten = 44;
inline constexpr std::int32_t kTagAdapterLinksMassketten = 46;
inline constexpr std::int32_t kTagLegende = 47;
inline constexpr std::int32_t kTagZusatzlatte = 48;
inline constexpr std::int32_t kTagZusatzlatteUnten = 49;
inline constexpr std::int32_t kTagLinksMassketten = 50;
inline constexpr std::int32_t kTagFeldBlech = 51;
inline constexpr std::int32_t kTagLinksBlech = 52;
inline constexpr std::int32_t kTagRechtsBlech = 53;
inline constexpr std::int32_t kTagUntenBlech = 54;
inline constexpr std::int32_t kTagObenBlech = 55;
inline constexpr std::int32_t kTagXRailMasskettenRechts = 56;
inline constexpr std::int32_t kTagXRailMasskettenUnten = 57;
inline constexpr std::int32_t kTagEckBlechLinks = 59;
inline constexpr std::int32_t kTagEckBlechRechts = 60;
inline constexpr std::int32_t kTagTraufstueck = 61;
inline constexpr std::int32_t kTagFirststueck = 62;
inline constexpr std::int32_t kTagDachkante = 65;

// CAD colour indices and line types of the drawing.
inline constexpr std::int16_t kFarbeLinie = 7;
inline constexpr std::int16_t kFarbeWarnung = 1;
inline constexpr std::int32_t kLinientypGestrichelt = 1;
inline constexpr std::int32_t kLinientypPunktiert = 2;


// The stress limit of the cantilever check of a strand end.
inline constexpr double kKragarmSigmaZul = 15.455;
}  // namespace konstruktion

// The enumeration name of a sheet kind (TBlechTyp, "btRechts"); empty outside 0..18.
std::string BlechTypName(std::int32_t kind);

// The letter of the label at a 0-based index: "A".."Z", then "AA", "AB", ...
// The labels of the drawing and the rows of the legend share it.
std::string BeschriftungsBuchstabe(std::int32_t index);

class TKonstruktionsAnsichtNeu : public TGebaeudeAnsicht {
 public:
  // The planning object is not used. The configuration list and the house are
  // borrowed; Produktlinie 0 Pendix, 1 Quarn, 2 Vorn.
  TKonstruktionsAnsichtNeu(TUniversalObject* houseObject, TUniversalObject* planningObject,
                           TUniversalList* konfigurationen, std::unique_ptr<ViewHost> host,
                           const cad::TGLMaterialLibrary* materialLibrary, bool flag, std::uint8_t produktlinie);
  ~TKonstruktionsAnsichtNeu() override;

  // ---- fields
  TUniversalObject* FKonfiguration = nullptr;    // the chosen configuration; none until UpdateView
  TUniversalList* FKonfigurationen = nullptr;    // the project's configurations
  std::function<void(void* sender)> OnUpdateFooter;  // after a pick has set FFooterText
  std::string FFooterText;
  std::uint8_t FProduktlinie = 0;
  // The main window's shared float edit for the module distance editor (none: it opens nothing).
  void SetFloatEdit(IFloatEdit* edit) { floatEdit_ = edit; }
  // The cantilever utilisation of one strand end: the zone of that end, the
  // rail or cross-rail article, the spacing (mm) and the overhang (m). The
  // engine's check unless replaced (tests pin utilisations with it).
  std::function<double(const TUniversalObject* zone, const TUniversalObject* artikel, double abstandMM,
                       double kragarmM)>
      KragarmAuslastung;

  // ---- redraw
  // -1 takes the chosen configuration and redraws everything; any other mode
  // only refits the view. Without a chosen configuration nothing changes.
  void UpdateView(int mode);
  void Redraw();

  // ---- drawing steps, in the order of the redraw
  void DrawDachkonstruktion();  // substructure kind 2
  void DrawDachkante();         // any other substructure kind
  void DrawModulMassketten();
  void DrawToteBereiche();
  void DrawRails();
  void DrawHakenList();
  void DrawHalterList();
  void DrawRutschsicherungMarkierungen();
  void DrawSchienenverbinderMarkierungen();
  void DrawAdapterList();
  void DrawBeschriftungen();
  void DrawLattenUndBleche();
  void DrawAdapterMassketten();
  void DrawLegende();

  // ---- symbols and outlines (points in mm, into the current entity group)
  // One sheet's outline from its corner, and for Vorn its type letter.
  void DrawBlechTyp(const cad::TPoint3D& corner, const TUniversalObject* artikel);
  // The text DrawBlechTyp writes for a sheet kind, and whether its outline is dotted.
  static std::string BlechTypText(std::int32_t kind);
  void DrawKreisMarkierung(const cad::TPoint3D& point, std::int16_t color, double radiusMm);
  void DrawHakenSymbol(const cad::TPoint3D& point);
  void DrawStueckSymbol(const cad::TPoint3D& point, std::uint8_t corners);
  void DrawXRailUmriss(const cad::TPoint3D& p1, const cad::TPoint3D& p2, std::int32_t unused = 0);
  void DrawXRailMitAchse(const cad::TPoint3D& p1, const cad::TPoint3D& p2, double lengthMm, std::int32_t unused = 0);
  void DrawRailUmriss(const cad::TPoint3D& p1, const cad::TPoint3D& p2, std::int16_t color);
  void DrawRailMitAchse(const cad::TPoint3D& p1, const cad::TPoint3D& p2, double lengthMm);
  // A splice: 90 x 150 mm (orientation 0) or 150 x 90 mm (1), X by slope.
  void DrawVerbinderSymbol(const cad::TPoint3D& point, std::int32_t orientation);

  // ---- module distance editor and group switches
  void EditModulAbstand(std::int32_t tag);
  void ShowAdapterList(bool visible);
  void ShowAdapterMassketten(bool visible);
  void ShowBefestigerbeschriftungen(bool visible);
  void ShowBeschriftungen(bool visible);
  void ShowBlechMasskettenFeld(bool visible);
  void ShowBlechMasskettenOben(bool visible);
  void ShowBlechMasskettenLinks(bool visible);
  void ShowBlechMasskettenUnten(bool visible);
  void ShowDachbereiche(bool visible);
  void ShowDachkonstruktion(bool visible);
  void ShowModulMassketten(bool visible);
  void ShowHakenList(bool visible);
  void ShowSchienenverbinderMarkierungen(bool visible);
  void ShowHakenMarkierungen(bool visible);
  void ShowHalterMarkierungen(bool visible);
  void ShowLegende(bool visible);
  void ShowRutschsicherungMarkierungen(bool visible);
  void ShowPavrockMarkierungen(bool visible);
  void ShowPavrockList(bool visible);
  void ShowZusaetzlicheDachlatten(bool visible);
  void ShowHalterList(bool visible);
  void ShowPanels(bool visible);
  void ShowRails(bool visible);
  void ShowSchienenverbinder(bool visible);
  void ShowXRails(bool visible);

  // ---- mouse, pick and zoom
  void OnViewMouseMove(void* sender, std::int32_t shift, std::int32_t x, std::int32_t y);
  void OnViewMouseUp(void* sender, std::int32_t button, std::int32_t shift, std::int32_t x, std::int32_t y);
  void OnViewMouseDown(void* sender, std::int32_t button, std::int32_t shift, std::int32_t x, std::int32_t y);
  void OnFang(void* sender);
  void ZoomDachkanten(void* sender);
  // The hint for the object under a viewer pixel; false when nothing pickable is there.
  bool HintAt(std::int32_t x, std::int32_t y, std::string& hint);

  // A scaled point in the object coordinates of the normal (a text or circle in that plane).
  static cad::TPoint3D InEbene(const cad::TPoint3D& normal, const cad::TPoint3D& units);
  // The inverse: object coordinates of the normal back to world coordinates.
  static cad::TPoint3D AusEbene(const cad::TPoint3D& normal, const cad::TPoint3D& objectPoint);

 protected:
  // ---- shared working values of the drawing routines
  struct Flaeche {
    double c = 1.0, s = 0.0;  // cosine and sine of the face pitch
    cad::TPoint3D U;          // up the slope (0, c, s)
    cad::TPoint3D N;          // roof-plane normal (0, -s, c)
  };
  // The face pitch of the chosen configuration (eave pitch for forms 1 to 4, gable pitch for 5).
  Flaeche FlaecheDerNeigung() const;
  // The smallest construction picture of a printout shows the drawing's
  // longer side about 160 mm long; a text of 1/80 of that side prints at
  // least 1.8 mm high there, with room for the texts the floor moves outwards.
  static constexpr double kTextAnteilAmDruck = 1.0 / 80.0;
  // The drawing's longer side in the roof plane (drawing units), from the
  // extents of what is shown; 0 for an empty drawing.
  static double DrawingLaengsteSeite(cad::TCAD_Document& document);
  // The floor under the chain texts' heights that the drawing's size asks for.
  double DruckMindestTexthoehe();
  // The standard text height: the building's space diagonal / 70, in drawing units.
  double Texthoehe() const;
  // The ten roof-face corners with overhangs, mm (zero points when the house has fewer).
  void Dachecken(cad::TPoint3D (&corners)[10]) const;
  // Chain values in the planner's length unit: metres converted, with the unit text.
  platform::Variant LaengeInEinheit(double metres) const;
  std::string LaengenEinheitText() const;
  // A line with a line type and a line-type scale factor of its default.
  cad::TLine_* AddTypedLine(std::int16_t color, const cad::TPoint3D& p1, const cad::TPoint3D& p2,
                            std::int32_t lineType, double lineTypeScale);
  // A dimension chain (points and offset in drawing units) whose value text
  // stays in the current entity group, which stays current; its lines go
  // into a new entity group "<name>_" as AddMasskette makes it.
  void Masskette(const cad::TPoint3D& a, const cad::TPoint3D& b, const platform::Variant& value,
                 const cad::TPoint3D& offsetDir, const cad::TPoint3D& alongDir, const cad::TPoint3D& normal,
                 std::uint8_t attachment, double offset, double textHeight, const std::string& unitText,
                 cad::TPoint3D& textPosition);
  // A named group made current, emptied when asked.
  cad::TUniversalCADObject* Gruppe(const std::string& name, bool clear = false);
  // A named switch: the group found (or made) and shown or hidden inside one update.
  void ZeigeGruppe(const std::string& name, bool visible);
  // A sheet switch: the first object of each tag, then the named group when found.
  void ZeigeBlechGruppe(std::initializer_list<std::int32_t> tags, const std::string& name, bool visible);

  // The disc at an over-used strand end (centre in mm, radius in mm).
  void DrawWarnscheibe(const cad::TPoint3D& endMm, double radiusMm);
  // The utilisations of both strand ends (0 when the check is off or the
  // configuration has no zones); each end is checked in its own zone.
  std::pair<double, double> EndAuslastungen(const TUniversalObject* strang, const TUniversalObject* artikel,
                                            double abstandMM);

  // Moves each chain's texts that cross a line or another text past an end
  // of their chain or further out, to the first place that is clear.
  void StelleKettenwerteFrei(std::vector<GezeichneteKette>& ketten);

  // ---- sheet metal, battens and legend: helpers of their units
  void DrawBleche();
  void DrawBlechMassketten();
  void DrawZusaetzlicheDachlatten();

 private:
  IFloatEdit* floatEdit_ = nullptr;
};

}  // namespace planner::views
