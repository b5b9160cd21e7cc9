#pragma once
// What the two house pages share, without widgets: the preview they drive,
// the state their forms show, and the presenter logic common to both — the
// roof-form, pitch, covering, substructure, building-size and overhang inputs
// with their plausibility checks, the lists, the roof-faces switch and the
// preview controls. The Pendix page (HausParameterPresenter.h) adds the
// measurement system, the fixing kind and the member count; the page of the
// other product lines (HausParameterLumoraPresenter.h) the batten fields.
//
// Every input is written into the house section (owned by the project) as
// soon as it passes its checks; a check that fails shows its message and
// leaves the section as it was. The form copies State() into its controls
// whenever OnDisplay fires and forwards the user's actions by control name
// (the controls' objectName).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "planner/core/common/MessageSink.h"
#include "planner/core/common/NumericEditRules.h"
#include "planner/core/project/Captions.h"

class TUniversalObject;
class TUniversalList;

namespace planner {

// The 3-D preview of the house (the house view). A page works without one.
class HausVorschau {
 public:
  virtual ~HausVorschau() = default;
  // 0 metric, 1 imperial: the unit of the dimension chains.
  virtual void SetEinheitenSystem(uint8_t /*system*/) {}
  // Full redraw from the house object, zoomed to fit.
  virtual void UpdateView() {}
  virtual void ShowDach(bool /*visible*/) {}
  virtual void ShowDachkonstruktion(bool /*visible*/) {}
  // Highlights a dimension chain (3 width, 4 length, 5 height, 10 verge,
  // 11 ridge and 12 eave overhang); −1 clears the highlight.
  virtual void MarkMasskette(int /*number*/) {}
  // Turns the camera by one degree about the vertical axis.
  virtual void RotatePlus() {}
  virtual void RotateMinus() {}
  virtual void ZoomAll() {}
  virtual void ZoomIn() {}
  virtual void ZoomOut() {}
  virtual void ShowLightDebugForm() {}
};

// One validated number field as the form shows it.
struct HausEditState {
  NumericEditSettings settings;
  double value = 0.0;  // in the field's unit: m, mm, inch, degrees, a count; metres for feet and inches
  std::string text;    // the value as the field shows it
};

// One item of a picture list: its stored value, text and picture index.
struct HausListItem {
  int32_t value = 0;
  std::string text;
  int picture = 0;
};

struct HausPageState {
  std::map<std::string, HausEditState> edits;  // by control name
  std::vector<HausListItem> dachformen, deckungen, unterkonstruktionen;
  int dachformIndex = -1, deckungIndex = -1, unterkonstruktionIndex = -1;  // −1: none selected
  std::map<std::string, std::string> texts;  // captions by control name
  std::map<std::string, std::string> hints;
  std::map<std::string, bool> visible;  // controls whose visibility the page sets
  std::map<std::string, bool> enabled;
  std::map<std::string, bool> checked;  // check box and fixing-kind buttons
};

// The six building dimensions, in the order of the page's length edits.
enum class HausLaenge { Laenge, Breite, Hoehe, UeberhangOrt, UeberhangTraufe, UeberhangFirst };

// The control name of a length edit and the dimension chain it highlights.
const char* LaengenEditName(HausLaenge laenge);
int Masskette(HausLaenge laenge);

class HausPagePresenter {
 public:
  HausPagePresenter(MessageSink& messages, TextSource texts);
  virtual ~HausPagePresenter() = default;
  HausPagePresenter(const HausPagePresenter&) = delete;
  HausPagePresenter& operator=(const HausPagePresenter&) = delete;

  // Keeps the house section and the configurations (both owned by the
  // project) and the preview (owned by the form; may be null), then sets the
  // captions and refreshes.
  void InitPage(TUniversalObject* haus, TUniversalList* konfigurationen, HausVorschau* vorschau);
  // The preview handed to InitPage (the printed report draws it too).
  HausVorschau* Vorschau() const { return vorschau_; }
  // Captions and hints from the dictionary, then FillLists.
  void SetCaptions();
  // The three lists in the current language, keeping their selections.
  void FillLists();
  // Shows the house section in every field; stores nothing but the preview's
  // two flags when the roof-faces box becomes checked.
  void ShowValues();
  // The refresh after an input (and after the main window's quick edits):
  // the gable panel, the values, the preview, then OnChange.
  void RefreshHaus();

  // ---- inputs (by list position or the field's text) ----------------------------------
  void SelectDachform(int index);
  void SelectDeckung(int index);
  void SelectUnterkonstruktion(int index);
  void LengthEntered(HausLaenge laenge, const std::string& text);
  void TraufwinkelEntered(const std::string& text);
  void GiebelwinkelEntered(const std::string& text);
  void DachflaechenClicked(bool checked);

  // ---- preview controls ---------------------------------------------------------------
  void EnterLengthEdit(HausLaenge laenge);
  void LeaveLengthEdit();
  void ZoomAll();
  void ZoomIn();
  void ZoomOut();
  // A rotation button pressed or released; while one is held the form's
  // timer (every 10 ms) calls RotationTick.
  void RotationButton(bool right, bool pressed);
  bool RotationRunning() const { return rotateRight_ || rotateLeft_; }
  void RotationTick();
  void ShowLightSettings();

  // ---- keyboard -----------------------------------------------------------------------
  // Where Enter moves the focus from a control: a control name, or empty for
  // the next control in tab order.
  virtual std::string EnterTarget(const std::string& control) const = 0;

  const HausPageState& State() const { return state_; }
  TUniversalObject* Haus() const { return haus_; }

  // Set by the main window: a value was stored (OnChange), the preview is
  // being rebuilt (OnBeginRedraw, OnEndRedraw).
  std::function<void()> OnChange;
  std::function<void()> OnBeginRedraw;
  std::function<void()> OnEndRedraw;
  // Set by the main window: a value was stored that changes neither the
  // building nor its roof (the covering); the project only becomes modified.
  std::function<void()> OnModified;
  // Set by the form: show State() again.
  std::function<void()> OnDisplay;

 protected:
  // The page's own captions, fields and refresh steps.
  virtual void SetPageCaptions() = 0;
  virtual void ShowPageValues() = 0;
  // Between OnBeginRedraw and the full redraw.
  virtual void BeforeRedraw() {}
  // The length unit system of the six length edits (0 metric, 1 imperial).
  virtual uint8_t LengthSystem() const { return 0; }
  // Whether an entered length differs enough from the stored one to be stored.
  virtual bool LengthDiffers(HausLaenge laenge, double enteredMetres, double storedMetres) const = 0;
  // A new roof form passed its checks; false withdraws it.
  virtual bool FormAccepted(int form) = 0;
  // The fixing panel's header, shown or hidden with the panel.
  virtual const char* FixingHeaderName() const = 0;

  void Display();
  void Redraw();
  void InvalidInput();
  // The value of a field's text with the field's rules; nothing when unreadable.
  std::optional<double> ValueOf(const std::string& edit, const std::string& text) const;
  void SetEdit(const std::string& name, NumericEditSettings settings, double value);
  std::string Text(int32_t id) const;
  bool HasConfigurations() const;

  MessageSink& messages_;
  TextSource texts_;
  TUniversalObject* haus_ = nullptr;
  TUniversalList* konfigurationen_ = nullptr;
  HausVorschau* vorschau_ = nullptr;
  HausPageState state_;

 private:
  void ShowLengths();
  void CheckDachflaechen();
  void ApplyDachflaechenFlags(bool checked);
  bool ChecksPass() const;
  void PitchEntered(bool giebel, const std::string& text);

  bool rotateRight_ = false;
  bool rotateLeft_ = false;
};

}  // namespace planner
