/*
 * Keeps the display state of the house page and carries the user's entries into the house object.
 * InitPage supplies the house, the configurations and the preview; until a house is set, the entry
 * handlers return without effect. An entered text is parsed with the settings of its field, tested
 * by the plausibility functions and stored. RefreshHaus then rewrites the fields from the house,
 * redraws the preview and reports the change. Captions, lists and values all live in state_, and
 * Display tells the owner to show them.
 */
#include "planner/core/house/HausPage.h"

#include <cmath>

#include "objectstore/UniList.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/house/HausExtras.h"
#include "statics/model/HausParameterList.h"

namespace planner {

namespace {

using namespace statics;

// The limits are in metres, as the field shows them, while get and set work on the house in
// millimetres.
struct LaengenRow {
  const char* edit;
  int masskette;
  double maximumMetres;
  double minimumMetres;
  double (*get)(const TUniversalObject*);
  void (*set)(TUniversalObject*, double);
};

const LaengenRow& Row(HausLaenge laenge) {
  // Indexed by the numeric value of HausLaenge, so the rows must stay in the order of that
  // enumeration.
  static const LaengenRow kRows[] = {
      {"editLaenge", 4, 100, 4, GetGebaeudelaenge, SetGebaeudelaenge},
      {"editBreite", 3, 50, 2, GetGebaeudebreite, SetGebaeudebreite},
      {"editHoehe", 5, 25, 3, GetGebaeudehoehe, SetGebaeudehoehe},
      {"editUEOrt", 10, 1, 0, GetOrtsueberhang, SetOrtsueberhang},
      {"editUETraufe", 12, 1, 0, GetTraufueberhang, SetTraufueberhang},
      {"editUEFirst", 11, 1, 0, GetFirstueberhang, SetFirstueberhang},
  };
  return kRows[static_cast<int>(laenge)];
}

constexpr HausLaenge kLaengen[] = {HausLaenge::Laenge,          HausLaenge::Breite,         HausLaenge::Hoehe,
                                   HausLaenge::UeberhangOrt,    HausLaenge::UeberhangTraufe, HausLaenge::UeberhangFirst};

// Shared by both pitch fields. Between 5 and 75 degrees neither tangent nor cosine is zero, and
// the roof formulas divide by both.
NumericEditSettings PitchSettings() {
  NumericEditSettings s;
  s.hasMinimum = s.hasMaximum = true;
  s.minimum = 5;
  s.maximum = 75;
  s.decimals = 2;
  s.suffix = " °";
  return s;
}

// The placeholder values of a substructure: rafter spacing, rafter width,
// rafter height, purlin width, purlin spacing, batten width, batten height,
// batten spacing (mm).
struct Placeholders {
  double sparrenabstand, sparrenbreite, sparrenhoehe, pfettenbreite, pfettenabstand, lattenbreite, lattenhoehe,
      lattenabstand;
};
constexpr Placeholders kHolz{800, 80, 80, 80, 1200, 40, 20, 300};
// Applies to each kind other than kUnterkonstruktionHolz. The values stand in the field order of
// Placeholders.
constexpr Placeholders kMassiv{10, 1, 1, 1, 10, 1, 1, 10};

}  // namespace

const char* LaengenEditName(HausLaenge laenge) { return Row(laenge).edit; }
int Masskette(HausLaenge laenge) { return Row(laenge).masskette; }

HausPagePresenter::HausPagePresenter(MessageSink& messages, TextSource texts)
    : messages_(messages), texts_(std::move(texts)) {
  // The design state of the controls the page switches.
  state_.visible["panelGiebelNeigung"] = true;
  state_.visible["panelSparrenAbstand"] = true;
  state_.visible["lblUnterkonstruktion"] = false;
  // Starting unchecked matters: CheckDachflaechen acts when the house flag is set and the box is
  // not yet checked.
  state_.checked["checkBshowDachflaechen"] = false;
}

// Without a text source the captions are empty, and the page still works.
std::string HausPagePresenter::Text(int32_t id) const { return texts_ ? texts_(id) : std::string(); }

bool HausPagePresenter::HasConfigurations() const { return konfigurationen_ && konfigurationen_->Count() > 0; }

void HausPagePresenter::Display() {
  if (OnDisplay) OnDisplay();
}

void HausPagePresenter::InvalidInput() {
  ShowMessageDialogEx(messages_, Text(113028), Text(113029), platform::DialogType::Error, kButtonsOK);
}

// Parses with the settings that SetEdit last stored for this field, so a field not yet shown
// yields nothing. Callers ignore an entry without a value: no message appears and nothing is
// stored.
std::optional<double> HausPagePresenter::ValueOf(const std::string& edit, const std::string& text) const {
  const auto found = state_.edits.find(edit);
  if (found == state_.edits.end()) return std::nullopt;
  const std::optional<double> value = NumericEditRules(found->second.settings).ValueOf(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

void HausPagePresenter::SetEdit(const std::string& name, NumericEditSettings settings, double value) {
  HausEditState& edit = state_.edits[name];
  // The text is formatted before the settings are moved away in the next statement. The value is
  // kept beside it unrounded.
  edit.text = NumericEditRules(settings).Format(value);
  edit.settings = std::move(settings);
  edit.value = value;
}

// The pointers are kept for the later handlers, so the objects must stay alive while the page uses
// them. With a null house, captions and lists are still filled, but RefreshHaus returns at once.
void HausPagePresenter::InitPage(TUniversalObject* haus, TUniversalList* konfigurationen, HausVorschau* vorschau) {
  haus_ = haus;
  konfigurationen_ = konfigurationen;
  vorschau_ = vorschau;
  SetCaptions();
  RefreshHaus();
}

void HausPagePresenter::SetCaptions() {
  auto& t = state_.texts;
  auto& h = state_.hints;
  t["labDachtyp"] = Text(112004);
  t["labDachwinkel"] = Text(112005);
  t["labDachneigung"] = Text(112101);
  t["labGiebelneigung"] = Text(112006);
  t["labDachdeckung"] = Text(112007);
  h["cbDachtyp"] = Text(103000);
  h["cbDachdeckung"] = Text(103001);
  h["editDachneigung"] = Text(105000);
  h["editGiebelneigung"] = Text(105001);
  t["labLaenge"] = Text(108000);
  t["labBreite"] = Text(108001);
  t["labHoehe"] = Text(1000034);
  t["labUeberhangOrt"] = Text(112266);
  t["labUeberhangTraufe"] = Text(112268);
  t["labUeberhangFirst"] = Text(112267);
  h["btnZoomAll"] = Text(108002);
  h["btnZoomIn"] = Text(108003);
  h["btnZoomOut"] = Text(108004);
  t["checkBshowDachflaechen"] = h["checkBshowDachflaechen"] = Text(103002);
  t["pnlwthbvlUnterkonstruktion"] = Text(1000242);
  t["lblUnterkonstruktion"].clear();
  state_.visible["lblUnterkonstruktion"] = false;
  SetPageCaptions();
  // The lists come before the values, because ShowValues searches the substructure list for the
  // stored kind.
  FillLists();
  ShowValues();  // the shown values carry texts too (the count's unit)
}

void HausPagePresenter::FillLists() {
  const int oldIndex = state_.unterkonstruktionIndex;
  const int oldCount = static_cast<int>(state_.unterkonstruktionen.size());
  auto& unter = state_.unterkonstruktionen;
  unter.clear();
  // The Beton entry is offered for covering 1 alone and stands first, so its coming or going
  // shifts the others by one place.
  if (haus_ && GetDacheindeckungsart(haus_) == 1) unter.push_back({kUnterkonstruktionBeton, Text(1000245), 0});
  unter.push_back({kUnterkonstruktionHolz, Text(1000243), 1});
  unter.push_back({kUnterkonstruktionHohlkoerper, Text(1000244), 2});
  // Moves the selection by the change in length to keep it on the same entry. Entry 0 of two
  // becomes 0 + 3 - 2 = 1 when Beton is added, and goes back to 0 when it leaves.
  int index = oldIndex + static_cast<int>(unter.size()) - oldCount;
  // Results outside the list are clamped, for example -1 when Beton was selected and its entry
  // disappears.
  if (index < 0) index = 0;
  if (index >= static_cast<int>(unter.size())) index = static_cast<int>(unter.size()) - 1;
  state_.unterkonstruktionIndex = index;

  state_.deckungen.clear();
  // Values run from 1 to 5 in list order. ShowValues relies on this when it takes the stored
  // number minus 1 as the index; the same holds for the roof forms below.
  for (int i = 0; i < 5; ++i) state_.deckungen.push_back({i + 1, Text(104007 + i), i});
  state_.dachformen.clear();
  for (int i = 0; i < 5; ++i) state_.dachformen.push_back({i + 1, Text(104001 + i), i});
  Display();
}

void HausPagePresenter::ShowLengths() {
  const uint8_t system = LengthSystem();
  for (HausLaenge laenge : kLaengen) {
    const LaengenRow& row = Row(laenge);
    NumericEditSettings s;
    s.hasMinimum = s.hasMaximum = true;
    s.minimum = row.minimumMetres;
    s.maximum = row.maximumMetres;
    if (system == kImperial) {
      s.mode = NumericEditMode::FeetInches;  // the value stays in metres, shown as feet and inches
    } else {
      s.decimals = 2;
      s.suffix = " m";
    }
    // The house holds millimetres and the field metres in either unit system: 12500 is passed as
    // 12.5.
    SetEdit(row.edit, s, row.get(haus_) / 1000.0);
  }
}

void HausPagePresenter::ShowValues() {
  if (!haus_) return;
  ShowLengths();
  SetEdit("editDachneigung", PitchSettings(), GetTraufwinkel(haus_));
  SetEdit("editGiebelneigung", PitchSettings(), GetGiebelwinkel(haus_));

  const uint8_t kind = GetUnterkonstruktion(haus_);
  // Stays -1, no selection, when the stored kind is not in the current list.
  state_.unterkonstruktionIndex = -1;
  for (size_t i = 0; i < state_.unterkonstruktionen.size(); ++i) {
    if (state_.unterkonstruktionen[i].value == kind) state_.unterkonstruktionIndex = static_cast<int>(i);
  }
  // A stored 0 gives -1, so nothing is selected.
  state_.deckungIndex = GetDacheindeckungsart(haus_) - 1;
  state_.dachformIndex = GetDachform(haus_) - 1;
  CheckDachflaechen();
  ShowPageValues();
  Display();
}

// A check box shows the roof faces when 1009 is set; becoming checked runs
// its click handler, an unset flag leaves the box as it is.
void HausPagePresenter::CheckDachflaechen() {
  if (GetDachflaecheSichtbar(haus_) && !state_.checked["checkBshowDachflaechen"]) {
    state_.checked["checkBshowDachflaechen"] = true;
    ApplyDachflaechenFlags(true);
  }
}

// Keeps the two flags opposite, so the preview shows either the roof faces or the structure
// beneath. The flags are written to the house first and read back from there for the preview.
void HausPagePresenter::ApplyDachflaechenFlags(bool checked) {
  SetDachflaecheSichtbar(haus_, checked);
  SetDachkonstruktionSichtbar(haus_, !checked);
  if (vorschau_) {
    vorschau_->ShowDach(GetDachflaecheSichtbar(haus_));
    vorschau_->ShowDachkonstruktion(GetDachkonstruktionSichtbar(haus_));
  }
}

// Switches visibility directly, without the full redraw or the change report of RefreshHaus.
void HausPagePresenter::DachflaechenClicked(bool checked) {
  if (!haus_) return;
  state_.checked["checkBshowDachflaechen"] = checked;
  ApplyDachflaechenFlags(checked);
}

// The visibility calls follow UpdateView, so the stored flags have the last word on what the
// preview shows. The begin and end callbacks enclose the whole sequence.
void HausPagePresenter::Redraw() {
  if (OnBeginRedraw) OnBeginRedraw();
  BeforeRedraw();
  if (vorschau_) {
    vorschau_->UpdateView();
    vorschau_->ShowDach(GetDachflaecheSichtbar(haus_));
    vorschau_->ShowDachkonstruktion(GetDachkonstruktionSichtbar(haus_));
  }
  if (OnEndRedraw) OnEndRedraw();
}

void HausPagePresenter::RefreshHaus() {
  if (!haus_) return;
  const int form = GetDachform(haus_);
  // The gable pitch matters for the two hipped forms alone. The panel is switched before
  // ShowValues, whose Display then already shows it correctly; a form of 0 leaves it as it was.
  if (form >= kDachformPultdach && form <= kDachformSatteldach) state_.visible["panelGiebelNeigung"] = false;
  if (form == kDachformWalmdach || form == kDachformWalmflaeche) state_.visible["panelGiebelNeigung"] = true;
  ShowValues();
  Redraw();
  // Reported last, when fields and preview already match the house.
  if (OnChange) OnChange();
}

bool HausPagePresenter::ChecksPass() const {
  // Each function gets its own stored value back, so together they test the house as it stands.
  // For form 5 the gable check is the one that decides, since the others accept that form.
  return IstBreiteGueltig(haus_, GetGebaeudebreite(haus_)) && IstHoeheGueltig(haus_, GetGebaeudehoehe(haus_)) &&
         IstGiebelwinkelGueltig(haus_, GetGiebelwinkel(haus_)) &&
         IstTraufwinkelGueltig(haus_, GetTraufwinkel(haus_)) &&
         IstTraufueberhangGueltig(haus_, GetTraufueberhang(haus_));
}

void HausPagePresenter::SelectDachform(int index) {
  if (!haus_) return;
  const int count = static_cast<int>(state_.dachformen.size());
  // An index outside the list counts as form 0.
  int form = index >= 0 && index < count ? state_.dachformen[static_cast<size_t>(index)].value : 0;
  if (form < 1 || form > 5) form = 0;
  const int alt = GetDachform(haus_);
  if (form == alt) return;
  SetDachform(haus_, form);  // provisionally: the checks read the stored house
  if (!ChecksPass()) {
    SetDachform(haus_, alt);
    InvalidInput();
  } else if (!FormAccepted(form)) {
    // Puts the old form back like a failed check, but without the invalid-input message.
    SetDachform(haus_, alt);
  }
  // Runs after a refusal too, which returns the list selection to the stored form.
  RefreshHaus();
}

void HausPagePresenter::SelectDeckung(int index) {
  if (!haus_) return;
  const int count = static_cast<int>(state_.deckungen.size());
  int art = index >= 0 && index < count ? state_.deckungen[static_cast<size_t>(index)].value : 0;
  if (art < 1 || art > 5) art = 0;
  state_.deckungIndex = index;
  if (art != GetDacheindeckungsart(haus_)) {
    SetDacheindeckungsart(haus_, art);
    // Refilled after the covering is stored, because FillLists reads it from the house to decide
    // on the Beton entry.
    FillLists();
    if (OnModified) OnModified();
  } else {
    FillLists();
  }
}

void HausPagePresenter::SelectUnterkonstruktion(int index) {
  if (!haus_) return;
  const int count = static_cast<int>(state_.unterkonstruktionen.size());
  // An invalid index is ignored here, whereas the other two lists turn it into 0.
  if (index < 0 || index >= count) return;
  const int art = state_.unterkonstruktionen[static_cast<size_t>(index)].value;
  // Choosing the current kind again must not go further, or the placeholder values below would
  // overwrite the spacings and sizes already entered.
  if (art == GetUnterkonstruktion(haus_)) return;
  SetUnterkonstruktion(haus_, art);
  const bool holz = art == kUnterkonstruktionHolz;
  // Spacing panel and fixing header belong to Holz; the other kinds show an explanatory label in
  // their place.
  state_.visible["panelSparrenAbstand"] = holz;
  state_.visible[FixingHeaderName()] = holz;
  state_.visible["lblUnterkonstruktion"] = !holz;
  if (art == kUnterkonstruktionBeton) {
    state_.texts["lblUnterkonstruktion"] = Text(1000246) + "\r\n" + Text(1000247);
  } else if (art == kUnterkonstruktionHohlkoerper) {
    state_.texts["lblUnterkonstruktion"] = Text(1000248) + "\r\n" + Text(1000249) + "\r\n" + Text(1000250);
  }
  const Placeholders& p = holz ? kHolz : kMassiv;
  // All eight member dimensions are replaced at once, so those of the previous kind are lost. They
  // are written before RefreshHaus shows the house again.
  SetSparrenabstand(haus_, p.sparrenabstand);
  SetSparrenbreite(haus_, p.sparrenbreite);
  SetSparrenhoehe(haus_, p.sparrenhoehe);
  SetPfettenbreite(haus_, p.pfettenbreite);
  SetPfettenabstand(haus_, p.pfettenabstand);
  SetLattenbreite(haus_, p.lattenbreite);
  SetLattenhoehe(haus_, p.lattenhoehe);
  SetLattenabstand(haus_, p.lattenabstand);
  RefreshHaus();
}

void HausPagePresenter::LengthEntered(HausLaenge laenge, const std::string& text) {
  if (!haus_) return;
  const LaengenRow& row = Row(laenge);
  const std::optional<double> metres = ValueOf(row.edit, text);
  if (!metres) return;
  const double mm = *metres * 1000.0;
  // Width, height and eave overhang are tested against the roof shape; the remaining lengths pass
  // on the parsed value alone.
  bool valid = true;
  switch (laenge) {
    case HausLaenge::Breite: valid = IstBreiteGueltig(haus_, mm); break;
    case HausLaenge::Hoehe: valid = IstHoeheGueltig(haus_, mm); break;
    case HausLaenge::UeberhangTraufe: valid = IstTraufueberhangGueltig(haus_, mm); break;
    default: break;
  }
  if (!valid) return InvalidInput();  // the entry stays in the field, nothing is stored
  // Compared in metres, the unit of the field; an unchanged length causes neither redraw nor
  // change report.
  if (!LengthDiffers(laenge, *metres, row.get(haus_) / 1000.0)) return;
  row.set(haus_, mm);
  RefreshHaus();
}

void HausPagePresenter::TraufwinkelEntered(const std::string& text) { PitchEntered(false, text); }
void HausPagePresenter::GiebelwinkelEntered(const std::string& text) { PitchEntered(true, text); }

// Serves both pitch fields; giebel picks the field, the check, the getter and the setter, which
// must all belong to the same pitch.
void HausPagePresenter::PitchEntered(bool giebel, const std::string& text) {
  if (!haus_) return;
  const std::optional<double> grad = ValueOf(giebel ? "editGiebelneigung" : "editDachneigung", text);
  if (!grad) return;
  const bool valid = giebel ? IstGiebelwinkelGueltig(haus_, *grad) : IstTraufwinkelGueltig(haus_, *grad);
  if (!valid) {
    // In contrast to a refused length, the field is reset, and this happens before the message
    // appears.
    ShowValues();  // the field shows the stored pitch again
    return InvalidInput();
  }
  if (*grad == (giebel ? GetGiebelwinkel(haus_) : GetTraufwinkel(haus_))) return;
  giebel ? SetGiebelwinkel(haus_, *grad) : SetTraufwinkel(haus_, *grad);
  RefreshHaus();
}

// Highlights in the preview the dimension chain that belongs to the field being edited.
void HausPagePresenter::EnterLengthEdit(HausLaenge laenge) {
  if (vorschau_) vorschau_->MarkMasskette(Masskette(laenge));
}

void HausPagePresenter::LeaveLengthEdit() {
  // -1 is none of the chain numbers in the table, so it takes the mark away.
  if (vorschau_) vorschau_->MarkMasskette(-1);
}

void HausPagePresenter::ZoomAll() {
  if (vorschau_) vorschau_->ZoomAll();
}
void HausPagePresenter::ZoomIn() {
  if (vorschau_) vorschau_->ZoomIn();
}
void HausPagePresenter::ZoomOut() {
  if (vorschau_) vorschau_->ZoomOut();
}

// Records the button state alone; the turning happens in RotationTick for as long as the flag is
// set.
void HausPagePresenter::RotationButton(bool right, bool pressed) { (right ? rotateRight_ : rotateLeft_) = pressed; }

// Turns one step per call and held button. With both held, both calls are made in the same tick.
void HausPagePresenter::RotationTick() {
  if (!vorschau_) return;
  if (rotateRight_) vorschau_->RotateMinus();
  if (rotateLeft_) vorschau_->RotatePlus();
}

void HausPagePresenter::ShowLightSettings() {
  if (vorschau_) vorschau_->ShowLightDebugForm();
}

}  // namespace planner
