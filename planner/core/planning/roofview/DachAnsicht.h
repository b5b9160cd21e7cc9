#pragma once
// TDachAnsicht: the interactive roof view of the module planning page. It
// shows the building, the roof (its structure or its faces) and, on the roof
// face being planned, the module fields with their modules, the rails and
// cross rails, the module holders, the dead areas and the dimension chains
// of the modules. On it the planner places a new module field with one click,
// picks modules, moves them with the module-position tool and places, drags,
// edits and deletes dead areas. Every change goes straight into the planning
// object and is reported through the events; the page re-plans and redraws.
//
// The view builds on the base view and draws headless through its ViewHost.
// Planning coordinates are mm in the house's roof frame; points in the CAD
// document are drawing units (mm / ScaleFactor).
//
// Sources: DachAnsicht.cpp (construction, redraw, zooms, switches),
// DachAnsichtModule.cpp (modules, rails, holders), DachAnsichtMassketten.cpp
// (module chains), DachAnsichtInteraktion.cpp (mouse, picking, hints, placing
// a field), DachAnsichtToteBereiche.cpp (dead areas), DachAnsichtWerkzeug.cpp
// (the module-position tool and the dead-area form).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cad/geom/CADUtilities.h"
#include "objectstore/NumberLists.h"
#include "planner/core/views/GebaeudeAnsicht.h"

class TUniversalObject;

namespace planner::planning {

// Tags of the entity groups this view draws; picking and hints go by them.
inline constexpr std::int32_t kTagPanel = 14;
inline constexpr std::int32_t kTagRail = 15;
inline constexpr std::int32_t kTagHalter = 17;
inline constexpr std::int32_t kTagToterBereich = 18;
inline constexpr std::int32_t kTagXRail = 19;
inline constexpr std::int32_t kTagModulabstandLinks = 25;
inline constexpr std::int32_t kTagModulabstandRechts = 26;
inline constexpr std::int32_t kTagModulabstandOben = 27;
inline constexpr std::int32_t kTagModulabstandUnten = 28;
inline constexpr std::int32_t kTagModulFeldlaenge = 35;
inline constexpr std::int32_t kTagModulFeldbreite = 36;

// Named groups of the view.
inline constexpr const char* kGruppeModulMassketten = "ModulMassketten";
inline constexpr const char* kGruppeToteBereiche = "ToteBereiche";
inline constexpr const char* kGruppeRails = "Rails";
inline constexpr const char* kGruppeXRails = "XRails";
inline constexpr const char* kGruppePanels = "Panels";
inline constexpr const char* kGruppeHalterList = "HalterList";
inline constexpr const char* kGruppeRect = "Rect";
inline constexpr const char* kGruppeDachbereiche = "Dachbereiche";
inline constexpr const char* kGruppeHakenList = "HakenList";
inline constexpr const char* kGruppePavrockList = "PavrockList";
inline constexpr const char* kGruppeDachkonstruktion = "Dachkonstruktion";

// Module-field placing state (InsertState).
inline constexpr std::uint8_t kInsertIdle = 0;
inline constexpr std::uint8_t kInsertWaiting = 2;
inline constexpr std::uint8_t kInsertPlaced = 3;

// Dead-area state (ToterBereichState).
inline constexpr std::uint8_t kToterBereichIdle = 0;
inline constexpr std::uint8_t kToterBereichPicked = 1;
inline constexpr std::uint8_t kToterBereichPlacing = 2;
inline constexpr std::uint8_t kToterBereichPlaced = 3;

// What a click on the roof does now.
enum class TWartenderKlick { Keiner, Modulfeld, ToterBereich, Verschieben };
// The information line's words for it in the language (German when unknown):
// what the click does, and how to leave; empty for none.
std::string WartenderKlickText(TWartenderKlick klick, std::uint8_t sprache);

// A rectangle in viewer pixels.
struct TPixelRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  bool operator==(const TPixelRect&) const = default;
};

// What the module-position tool and the dead-area form keep (made and freed
// in DachAnsichtWerkzeug.cpp).
struct TDachAnsichtWerkzeuge;
struct TDachAnsichtWerkzeugeDelete {
  void operator()(TDachAnsichtWerkzeuge* werkzeuge) const;
};

class TDachAnsicht;

struct TDachAnsichtBehalten;
struct TDachAnsichtBehaltenDelete {
  void operator()(TDachAnsichtBehalten* behalten) const;
};

// What a product line's roof view does differently from the Pendix view
// (TDachAnsichtLumora, TDachAnsichtVorn). The shared view asks it at the few
// points where the lines part; everything else stays one code path.
class TDachAnsichtLinie {
 public:
  virtual ~TDachAnsichtLinie() = default;
  // The building and the content of a redraw (roof, modules, chains, dead areas).
  virtual void ZeichneInhalt(TDachAnsicht& view) = 0;
  // The modules of the plan (also after placing a field).
  virtual void ZeichneModule(TDachAnsicht& view) = 0;
  // Whether a module pick reports the deleted flag and fires OnSelectionChanged.
  virtual bool ModulPickVollstaendig() const { return true; }
  // Whether placing a dead area empties the module rows (the page lays them out anew).
  virtual bool LeertModulreihen() const { return true; }
  // A pick decided by an object that is neither a module nor a dead area.
  virtual void AnderesGepickt(TDachAnsicht& /*view*/, std::int32_t /*tag*/) {}
  // The hover hint of a dead area of the plan; empty: the Pendix hint.
  virtual std::string ToterBereichHinweis(const TUniversalObject* bereich, double flaechenNeigungGrad) const = 0;
};

class TDachAnsicht : public views::TGebaeudeAnsicht {
 public:
  // The house and the planning object are borrowed; the view draws nothing
  // until the page calls UpdateView(-1).
  TDachAnsicht(TUniversalObject* houseObject, TUniversalObject* planningObject,
               std::unique_ptr<views::ViewHost> host, const cad::TGLMaterialLibrary* materialLibrary);
  ~TDachAnsicht() override;

  // ---- fields
  cad::TPoint3D DragPoint{};      // drawing units: last roof point of a held dead area
  cad::TPoint3D PendingSize{};    // mm: extent of the field or dead area being placed
  std::uint8_t PendingKind = 0;   // kind of the dead area being placed or dragged
  // The selected dead area; -1 while none was picked (a right click must not
  // offer to delete an obstacle nobody chose).
  std::int32_t ToterBereichIndex = -1;
  std::uint8_t InsertState = kInsertIdle;
  bool MoveToolActive = false;
  std::uint8_t ToterBereichState = kToterBereichIdle;
  TUniversalObject* Planung = nullptr;
  // Module numbers of the selected modules, sorted.
  TIntegerList Selection;

  // ---- events to the planning page
  std::function<void(void* sender)> OnPVFeldChanged;
  // Placing a module field was ended by another button: the page removes the
  // field it appended and its undo step.
  std::function<void(void* sender)> OnPVFeldCancelled;
  std::function<void(void* sender, std::int32_t value)> OnPanelsMoved;
  std::function<void(const TIntegerList& selection, bool containsDeleted)> OnDeleteSelectedModul;
  std::function<void(std::int32_t index)> OnToterBereichPopup;
  std::function<void(void* sender)> OnSelectionChanged;
  // The waiting tool changed (WartenderKlick): the page tells the user anew what a click does.
  std::function<void()> OnWerkzeugGeaendert;

  // ---- drawing (DachAnsicht.cpp)
  void Redraw();
  // -1: full redraw; any other mode redraws the content without resetting
  // the document or the camera.
  void UpdateView(int mode);
  // Zooms to the planned face and its module chains; the empty rectangle and
  // no zoom without a roof structure.
  TPixelRect ZoomDach();
  // The special zoom button: ridge purlins and rafters, else everything.
  void ZoomDachkanten();
  void RotateXPlus();
  void RotateXMinus();

  // ---- show and hide (DachAnsicht.cpp)
  void ShowDachbereiche(bool visible);
  void ShowModulMassketten(bool visible);
  void ShowHakenList(bool visible);
  void ShowPavrockList(bool visible);
  void ShowHalterList(bool visible);
  // Also makes the modules pickable exactly while shown, and shows or hides the chains.
  void ShowPanels(bool visible);
  void ShowRails(bool visible);
  void ShowXRails(bool visible);

  // ---- modules, rails, holders (DachAnsichtModule.cpp)
  void DrawPanels();
  void DrawRails();
  void DrawHalterList();

  // ---- module chains (DachAnsichtMassketten.cpp)
  void DrawModulMassketten();
  // The same six chains over all modules of the plan, always in metres,
  // whatever module is selected and whatever the unit system; on a trough
  // face the upper distance keeps its sign.
  void DrawModulMasskettenAllerModule();
  // Extents (mm) of the modules of one field; those of all modules when no
  // row belongs to it.
  void GetModulfeldExtents(std::int32_t fieldIndex, double& left, double& right, double& top, double& bottom);

  // ---- commands of the page: placing and the tool (DachAnsichtInteraktion.cpp, DachAnsichtWerkzeug.cpp)
  void StartPlaceModulfeld();
  void StartMoveModule();
  // The tool that waits for the user on the roof, if any.
  TWartenderKlick WartenderKlick() const;
  // Leaves the waiting tool as its way out by mouse does: a field being
  // placed is dropped, a dead area goes back or is not placed, the
  // module-position pad closes. False when no tool waited.
  bool VerlasseWerkzeug();

  // ---- dead areas (DachAnsichtToteBereiche.cpp)
  void InsertToterBereich();
  void StartInsertToterBereich();
  void EditToterBereich();
  void ApplyToterBereichForm();
  void DeleteToterBereichForm();
  void DeleteToterBereich();
  void DrawToteBereiche();

  // ---- mouse and keys (DachAnsichtInteraktion.cpp)
  void OnViewMouseDown(void* sender, std::int32_t button, std::int32_t shift, std::int32_t x, std::int32_t y);
  void OnViewMouseMove(void* sender, std::int32_t shift, std::int32_t x, std::int32_t y);
  void OnViewClick(void* sender, std::int32_t button, std::int32_t shift, std::int32_t x, std::int32_t y);
  void OnFang(void* sender);
  void OnKeyDown(std::int32_t key, std::int32_t shift);

  // ---- shared helpers of the drawing and interaction code (DachAnsicht.cpp)
  // The pitch of the planned face in degrees: eave pitch for roof forms 1 to
  // 4, gable pitch for form 5, 0 otherwise.
  double FaceNeigung() const;
  std::int32_t Dachform() const;
  // The chosen module's extents on the face (mm): Wm along the eave, Lm down
  // the slope, by the module orientation; its frame height.
  struct TModulMasse {
    bool Vorhanden = false;  // the plan has a module type
    double Wm = 0.0;
    double Lm = 0.0;
    double Hoehe = 0.0;
  };
  TModulMasse ModulMasse() const;
  // The module-position tool, the placing and dead-area states and the
  // dead-area dialog (DachAnsichtWerkzeuge.h).
  TDachAnsichtWerkzeuge& Werkzeuge() { return *werkzeuge_; }

  // The texture scale of "TexModul" in the viewer's material library, each coordinate.
  void SetzeTexModulSkalierung(float skalierung);

 protected:
  // A product line's view installs its differences once, in its constructor.
  void SetzeLinie(std::unique_ptr<TDachAnsichtLinie> linie) { linie_ = std::move(linie); }

 private:
  // The content steps of a redraw (roof, chains, dead areas, rails, modules, holders).
  void DrawInhalt();
  // Whether this redraw can keep the drawing of the last one (DachAnsichtBehalten.h):
  // the Pendix view, the house and the scale unchanged, the groups still there.
  bool KannBehalten();
  // The groups drawn by the last full redraw as it left them; others go.
  void StelleGruppenWiederHer();
  void MerkeGezeichnet();
  void ZeichneModulMassketten(bool alleModuleInMetern);
  // The rails (or cross rails) of a strand holder, one entity group each.
  void ZeichneStraenge(const char* gruppe, const TUniversalObject* holder, bool kreuz);

  // ---- module-position tool (DachAnsichtWerkzeug.cpp)
  void ErzeugeWerkzeuge();
  // The tool recomputes its roof bounds after a redraw.
  void WerkzeugGrenzenNeu();
  void OnToolMoved(std::int32_t value);
  // Fires OnWerkzeugGeaendert when the waiting tool is another than last told.
  void MeldeWerkzeug();

  std::unique_ptr<TDachAnsichtWerkzeuge, TDachAnsichtWerkzeugeDelete> werkzeuge_;
  TWartenderKlick gemeldet_ = TWartenderKlick::Keiner;
  std::unique_ptr<TDachAnsichtLinie> linie_;  // none for the Pendix view
  std::unique_ptr<TDachAnsichtBehalten, TDachAnsichtBehaltenDelete> behalten_;
};

}  // namespace planner::planning
