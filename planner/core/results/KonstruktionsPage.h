#pragma once
// The construction page without widgets: which parts of the chosen
// configuration the two construction views show, the page's buttons and
// actions, product line 1's side 1 / side 2, and the page's hints. The views
// are reached through KonstruktionsSchalter, so the page's decisions are
// tested with a recording view and the technical drawing plugs in through an
// adapter.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "planner/core/project/Captions.h"

class TUniversalList;
class TUniversalObject;

namespace planner {

// The group switches the page sets on a construction view.
class KonstruktionsSchalter {
 public:
  virtual ~KonstruktionsSchalter() = default;
  // A full redraw of the chosen configuration in the unit system.
  virtual void Neuzeichnen(uint8_t /*unitSystem*/) {}
  virtual void Show(const std::string& group, bool visible) = 0;
  virtual void ZoomToMarker(const std::string& /*group*/) {}
};

struct KonstruktionsControl {
  bool visible = true;
  bool enabled = true;
  bool down = false;  // buttons: pressed; actions: checked
};

// The older view's cursor position as the page shows it: "X: x / Y: y" in
// metres, x from the verge of the roof (overhang + half the building length
// + the cursor's x), y the cursor's distance, fixed with 2 decimals.
std::string KoordinatenText(const TUniversalObject* haus, double xMm, double yMm);

class KonstruktionsPage {
 public:
  explicit KonstruktionsPage(TextSource texts = {});

  // `alt` (the older view) may be none; the drawing is required.
  void Initialize(TUniversalObject* haus, TUniversalObject* planung, TUniversalList* konfigurationen,
                  uint8_t productLine, KonstruktionsSchalter* neu, KonstruktionsSchalter* alt);
  void RefreshKonstruktion();
  // The project's configuration list after the main window replaced it.
  void SetKonfigurationen(TUniversalList* konfigurationen) { konfigurationen_ = konfigurationen; }
  void SetUnitSystem(uint8_t system);
  // Runs an action ("actShowSeite2", "actMarkAllBefestiger", ...); the
  // auto-check actions have their check state toggled here first.
  void Execute(const std::string& action);

  bool TabVisible() const { return tabVisible_; }
  TUniversalObject* Konfiguration() const { return konfiguration_; }
  const KonstruktionsControl& Control(const std::string& name) const;
  bool SideToolbarVisible() const { return productLine_ == 1; }
  // Hints and captions by control name.
  std::map<std::string, std::string> Captions() const;

  std::function<void()> onBeginRefresh, onEndRefresh;

 private:
  KonstruktionsControl& C(const std::string& name) { return controls_[name]; }
  bool Flag(int32_t id) const;
  void SetFlag(int32_t id, bool on);
  void Alt(const std::string& group, bool visible);
  void Neu(const std::string& group, bool visible);
  void ApplyToggles();
  void Mark(const std::string& own);
  std::string T(int32_t id) const;

  TextSource texts_;
  TUniversalObject* haus_ = nullptr;
  TUniversalObject* planung_ = nullptr;
  TUniversalList* konfigurationen_ = nullptr;
  TUniversalObject* konfiguration_ = nullptr;
  KonstruktionsSchalter* neu_ = nullptr;
  KonstruktionsSchalter* alt_ = nullptr;
  uint8_t productLine_ = 0;
  uint8_t unitSystem_ = 0;
  bool tabVisible_ = false;
  bool showBleche_ = true;
  std::map<std::string, bool> marks_;
  std::map<std::string, KonstruktionsControl> controls_;
};

}  // namespace planner
