#pragma once
// TKonstruktionsAnsicht: the older, interactive construction view of the
// construction page. The page keeps its group switches in step with the
// chosen configuration and can zoom it to a marker group, but nothing draws
// the construction into it: its named groups are those its switches make.
// Whatever lies in its document is named on hover (zones, modules, strands,
// dead areas, distance chains), a picked rail strand shows its cut text in the
// footer and a picked distance chain opens the main window's float edit.
//
// The hints, the footer and the editor read FKonfiguration; the page sets
// none, so without one they fall back to the object's name, an empty footer
// and no editor.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "planner/core/views/FloatEdit.h"
#include "planner/core/views/GebaeudeAnsicht.h"

class TUniversalList;
class TUniversalObject;

namespace planner::views {

// Tags of the view's entity groups that the hover hint and the click tell apart.
namespace konstruktion_alt {
inline constexpr std::int32_t kTagDachbereich = 9;
inline constexpr std::int32_t kTagModul = 14;
inline constexpr std::int32_t kTagRail = 15;
inline constexpr std::int32_t kTagToterBereich = 18;
inline constexpr std::int32_t kTagXRail = 19;
}  // namespace konstruktion_alt

// The footer text of a rail strand's cut text (5032): the text read as a
// comma-separated list whose items may be quoted in double quotes, written
// again with "/" between the items; an item holding a blank or "/" is set
// between blanks. The result is trimmed.
std::string StrangFussText(const std::string& schnitttext);

// The name a roof zone's short name ("V1" .. "V4") is shown by; any other name as it is.
std::string DachbereichHinweis(const std::string& kurzname);

class TKonstruktionsAnsicht : public TGebaeudeAnsicht {
 public:
  // The planning object is not kept; the configuration list and the house are borrowed.
  TKonstruktionsAnsicht(TUniversalObject* houseObject, TUniversalObject* planningObject,
                        TUniversalList* konfigurationen, std::unique_ptr<ViewHost> host,
                        const cad::TGLMaterialLibrary* materialLibrary, bool flag);
  ~TKonstruktionsAnsicht() override;

  // ---- fields
  TUniversalList* FKonfigurationen = nullptr;
  TUniversalObject* FKonfiguration = nullptr;  // read by hints, footer and editor; nothing sets it
  // The cursor position in mm it would report; the view never raises it.
  std::function<void(void* sender, double xMm, double yMm)> OnUpdateKoords;
  std::function<void(void* sender)> OnUpdateFooter;  // whenever FFooterText is set
  std::string FFooterText;
  void SetFloatEdit(IFloatEdit* edit) { floatEdit_ = edit; }

  // ---- mouse, pick, editor
  // The hint for the objects under a viewer pixel (a chain in "Massketten"
  // first); false when nothing pickable is there.
  bool HintAt(std::int32_t x, std::int32_t y, std::string& hint);
  void OnViewMouseMove(void* sender, std::int32_t shift, std::int32_t x, std::int32_t y);
  void OnViewMouseDown(void* sender, std::int32_t button, std::int32_t shift, std::int32_t x, std::int32_t y);
  void OnViewMouseUp(void* sender, std::int32_t button, std::int32_t shift, std::int32_t x, std::int32_t y);
  void OnFang(void* sender);
  // The module distance of chains 25 to 28 in the float edit; -1 (or any other tag) only hides it.
  void EditModulAbstand(std::int32_t tag);

  // ---- zoom and rotation
  // Aims the camera at the first entity of the group's second entity group.
  // Without one only the focal length and the depth of view change.
  void ZoomToMarker(const std::string& groupName);
  // Zooms the window to the visible roof structure and chains; nothing without them.
  void ZoomKonstruktion();
  void ZoomDachkanten(void* sender);
  void RotatePlus();
  void RotateMinus();

  // ---- group switches
  void ShowAdapterMassketten(bool visible) { ShowGroup("AdapterMassketten", visible); }
  void ShowBefestigerbeschriftungen(bool visible) { ShowGroup("Befestigerbeschriftungen", visible); }
  void ShowBeschriftungen(bool visible) { ShowGroup("Beschriftungen", visible); }
  void ShowDachbereiche(bool visible) { ShowGroup("Dachbereiche", visible); }
  void ShowHakenList(bool visible) { ShowGroup("HakenList", visible); }
  void ShowSchienenverbinderMarkierungen(bool visible) { ShowGroup("SchienenverbinderMarkierungen", visible); }
  void ShowHakenMarkierungen(bool visible) { ShowGroup("HakenMarkierungen", visible); }
  void ShowHalterMarkierungen(bool visible) { ShowGroup("HalterMarkierungen", visible); }
  void ShowLegende(bool visible) { ShowGroup("Legende", visible); }
  void ShowRutschsicherungMarkierungen(bool visible) { ShowGroup("RutschsicherungMarkierungen", visible); }
  void ShowPavrockMarkierungen(bool visible) { ShowGroup("PavrockMarkierungen", visible); }
  void ShowPavrockList(bool visible) { ShowGroup("PavrockList", visible); }
  void ShowHalterList(bool visible) { ShowGroup("HalterList", visible); }
  void ShowRails(bool visible) { ShowGroup("Rails", visible); }
  void ShowSchienenverbinder(bool visible) { ShowGroup("Schienenverbinder", visible); }
  void ShowXRails(bool visible) { ShowGroup("XRails", visible); }
  void ShowModulMassketten(bool visible) { ShowGroup("ModulMassketten", visible); }
  void ShowBleche(bool visible) { ShowGroup("Bleche", visible); }
  // "Panels" shown or hidden and pickable or not, then the module chains with it.
  void ShowPanels(bool visible);
  void ShowBlechMasskettenFeld(bool visible);
  void ShowBlechMasskettenOben(bool visible);
  void ShowBlechMasskettenRechts(bool visible);
  void ShowBlechMasskettenUnten(bool visible);
  // A switch by the group name it acts on ("Panels", "BlechMasskettenRechts",
  // ...); false for a name no switch has.
  bool Show(const std::string& group, bool visible);

 private:
  // The tagged objects' first of each tag, then the named group, in one update.
  void ZeigeMitTags(std::initializer_list<std::int32_t> tags, const std::string& name, bool visible);
  // The hint of a picked object by its tag; the object's name when the tag needs data that is missing.
  std::string Hinweis(const cad::TUniversalCADObject& node);

  IFloatEdit* floatEdit_ = nullptr;
  float perspektivBrennweite_ = 100.0f;  // the perspective camera's focal length as made
};

}  // namespace planner::views
