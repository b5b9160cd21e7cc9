/*
 * Shows the members of the stored fixing kind in the chosen measurement system and writes entries
 * back to the house section in mm. The fixing kind decides which properties StoredMember and
 * StoreMember reach, and system_ decides units and decimals, so both must be set before a field is
 * shown or read. Member, count and fixing-kind inputs end in RefreshHaus once something is stored,
 * which brings the new values back through ShowPageValues. FormAccepted goes through
 * ChooseBefestigungsart, so a hipped roof form can raise the same question as a click on a
 * fixing-kind button.
 */
#include "planner/core/house/HausParameterPresenter.h"

#include <cmath>

#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/house/HausExtras.h"
#include "statics/model/HausParameterList.h"

namespace planner {

namespace {

using namespace statics;

// These names must match the keys ShowPageValues passes to SetEdit, because ValueOf finds a
// field's rules by its control name.
const char* MemberEdit(HausMember member) {
  switch (member) {
    case HausMember::Abstand: return "editSparrenabstand";
    case HausMember::Breite: return "editSparrenBreite";
    case HausMember::Hoehe: return "editSparrenHoehe";
  }
  return "";
}

}  // namespace

// The spacing and count labels are missing here because they depend on the fixing kind;
// ShowPageValues sets them.
void HausParameterPresenter::SetPageCaptions() {
  auto& t = state_.texts;
  auto& h = state_.hints;
  t["labDachbefestigung"] = Text(112102);
  t["labSparrenmasse"] = Text(112163);
  // The fixing-kind buttons carry the members' names.
  t["tbtnSparren"] = Text(112095);
  t["tbtnPfetten"] = Text(112096);
  t["tbtnLatten"] = "Latten";
  h["tbtnSparren"] = Text(112094);
  h["tbtnPfetten"] = Text(112093);
  h["btnRotZRight"] = Text(122047);
  h["btnRotZLeft"] = Text(122046);
  // Balloon hints: title, bar, text, bar, picture index.
  h["editSparrenabstand"] = "s |" + Text(105002) + " | 0";
  h["editSparrenBreite"] = "b |" + Text(112148) + " | 0";
  h["editSparrenHoehe"] = "d |" + Text(112149) + " | 0";
}

// Each kind has its own spacing, but rafters and purlins share one cross-section, so a width
// entered for purlins is also the width shown for rafters. StoreMember must choose the same
// properties, otherwise an entry would change a value the field doesn't show.
double HausParameterPresenter::StoredMember(HausMember member) const {
  const uint8_t art = GetBefestigungsart(haus_);
  switch (member) {
    case HausMember::Abstand:
      return art == kBefestigungSparren   ? GetSparrenabstand(haus_)
             : art == kBefestigungPfetten ? GetPfettenabstand(haus_)
                                          : GetLattenabstand(haus_);
    case HausMember::Breite: return art == kBefestigungLatten ? GetLattenbreite(haus_) : GetSparrenbreite(haus_);
    case HausMember::Hoehe: return art == kBefestigungLatten ? GetLattenhoehe(haus_) : GetSparrenhoehe(haus_);
  }
  return 0.0;
}

void HausParameterPresenter::StoreMember(HausMember member, double mm) {
  const uint8_t art = GetBefestigungsart(haus_);
  switch (member) {
    case HausMember::Abstand:
      if (art == kBefestigungSparren) {
        SetSparrenabstand(haus_, mm);
      } else if (art == kBefestigungPfetten) {
        SetPfettenabstand(haus_, mm);
      } else {
        SetLattenabstand(haus_, mm);
      }
      return;
    case HausMember::Breite: art == kBefestigungLatten ? SetLattenbreite(haus_, mm) : SetSparrenbreite(haus_, mm); return;
    case HausMember::Hoehe: art == kBefestigungLatten ? SetLattenhoehe(haus_, mm) : SetSparrenhoehe(haus_, mm); return;
  }
}

void HausParameterPresenter::ShowPageValues() {
  const bool holz = GetUnterkonstruktion(haus_) == kUnterkonstruktionHolz;
  const uint8_t art = GetBefestigungsart(haus_);
  const uint8_t klein = GetLaengenEinheit(kMillimetre, system_);
  // Converts a stored or limiting mm value into the unit of the member fields: 40 mm stays 40 in
  // metric and becomes about 1.57 in inches.
  auto small = [&](double mm) { return ConvertLaenge(platform::Variant(mm), kMillimetre, system_).AsDouble(); };

  auto& t = state_.texts;
  switch (art) {
    case kBefestigungSparren:
      t["labSparrenAbstand"] = Text(112008);
      t["labSparrenAnzahl"] = Text(112097);
      break;
    case kBefestigungPfetten:
      t["labSparrenAbstand"] = Text(112092);
      t["labSparrenAnzahl"] = Text(112098);
      break;
    default:
      t["labSparrenAbstand"] = Text(112264);
      t["labSparrenAnzahl"] = "Lattenanzahl";
      break;
  }

  NumericEditSettings member;
  member.decimals = system_ == kImperial ? 1 : 0;
  NumericEditSettings abstand = member;
  abstand.suffix = " " + GetLaengenEinheitText(klein);
  // Limits go through the same conversion as the values, so they compare with what is typed. The
  // minima apply to wood alone, while the cross-section maximum of 250 mm applies to every
  // substructure.
  abstand.hasMinimum = holz;
  abstand.minimum = small(200);
  NumericEditSettings querschnitt = member;
  querschnitt.hasMinimum = holz;
  querschnitt.minimum = small(40);
  querschnitt.hasMaximum = true;
  querschnitt.maximum = small(250);
  SetEdit("editSparrenabstand", abstand, small(StoredMember(HausMember::Abstand)));
  SetEdit("editSparrenBreite", querschnitt, small(StoredMember(HausMember::Breite)));
  SetEdit("editSparrenHoehe", querschnitt, small(StoredMember(HausMember::Hoehe)));

  NumericEditSettings anzahl;
  anzahl.decimals = 0;
  anzahl.hasMinimum = true;
  anzahl.minimum = 2;
  int count = 0;
  switch (art) {
    case kBefestigungSparren:
      anzahl.suffix = " " + Text(112095);
      count = GetAnzahlSparren(haus_);
      break;
    case kBefestigungPfetten:
      anzahl.suffix = " " + Text(112096);
      count = GetAnzahlPfetten(haus_);
      break;
    default:
      anzahl.suffix = " Latten";
      // A total of 24 battens shows as 12; CountEntered halves the total the same way before it
      // compares.
      count = GetAnzahlLatten(haus_) / 2;  // the batten count covers both slopes
      break;
  }
  // The field shows the count as it is; its minimum applies to what is typed.
  HausEditState& edit = state_.edits["editSparrenanzahl"];
  edit.settings = anzahl;
  edit.value = count;
  // The minimum is dropped in a copy used for formatting, so edit.settings keeps its minimum of 2
  // for reading the next entry.
  NumericEditSettings shown = anzahl;
  shown.hasMinimum = false;
  edit.text = NumericEditRules(shown).Format(count);

  const int form = GetDachform(haus_);
  const bool hipped = form == kDachformWalmdach || form == kDachformWalmflaeche;
  state_.checked["tbtnSparren"] = art == kBefestigungSparren;
  state_.checked["tbtnPfetten"] = art == kBefestigungPfetten;
  state_.checked["tbtnLatten"] = art == kBefestigungLatten;
  // Matches the refusal of purlins on hipped roofs in ChooseBefestigungsart.
  state_.enabled["tbtnPfetten"] = !hipped;
  state_.visible["tbtnLatten"] = false;
  state_.enabled["tbtnLatten"] = false;
}

// Both settings have to be in place before the preview is rebuilt, since it draws from the house
// object and labels its dimension chains in the given unit.
void HausParameterPresenter::BeforeRedraw() {
  SetProperty1024(haus_, GetBefestigungsart(haus_) == kBefestigungLatten);
  if (vorschau_) vorschau_->SetEinheitenSystem(system_);
}

// Without a house the system is just remembered for the first display. Stored values stay in mm,
// so switching back and forth loses no precision.
void HausParameterPresenter::SetEinheitenSystem(uint8_t system) {
  system_ = system;
  if (!haus_) return;
  ShowValues();
  Redraw();
}

// The tolerances are in metres: 1 mm for the verge and eave overhangs, 0.1 mm for the other
// lengths. An eave overhang of 0.5008 against a stored 0.5 is therefore no change, but a width of
// 10.0008 against 10 is.
bool HausParameterPresenter::LengthDiffers(HausLaenge laenge, double entered, double stored) const {
  const bool overhang = laenge == HausLaenge::UeberhangOrt || laenge == HausLaenge::UeberhangTraufe;
  return std::fabs(entered - stored) > (overhang ? 0.001 : 0.0001);
}

bool HausParameterPresenter::FormAccepted(int form) {
  if (form != kDachformWalmdach && form != kDachformWalmflaeche) return true;
  // Hipped roofs are fixed on rafters. A declined question withdraws the
  // form: purlins on a hipped roof are a state this page never allows.
  if (GetBefestigungsart(haus_) != kBefestigungSparren && !ChooseBefestigungsart(kBefestigungSparren)) return false;
  return true;
}

bool HausParameterPresenter::ChooseBefestigungsart(int art) {
  if (!haus_ || art < kBefestigungSparren || art > kBefestigungLatten) return false;
  if (art == GetBefestigungsart(haus_)) return false;
  const int form = GetDachform(haus_);
  if (art == kBefestigungPfetten && (form == kDachformWalmdach || form == kDachformWalmflaeche)) {
    Display();  // the buttons show the stored kind again
    return false;
  }
  // The question comes after the checks, so the user isn't asked about a change that would be
  // refused anyway.
  if (HasConfigurations() && ShowMessageDialogEx(messages_, Text(113022), Text(113023),
                                                 platform::DialogType::Confirmation, kButtonsYesNo) != kResultYes) {
    Display();
    return false;
  }
  // The kind must be stored before the refresh, which reads it to pick labels, spacing and count.
  // The former kind's spacing stays in the section and shows again when that kind is chosen.
  SetBefestigungsart(haus_, art);
  RefreshHaus();
  return true;
}

void HausParameterPresenter::MemberEntered(HausMember member, const std::string& text) {
  if (!haus_) return;
  const std::optional<double> entered = ValueOf(MemberEdit(member), text);
  if (!entered) return;
  const double stored = ConvertLaenge(platform::Variant(StoredMember(member)), kMillimetre, system_).AsDouble();
  // The tolerance is in the field's unit and absorbs display rounding. In inches 80 mm is 3.1496;
  // reading back a rounded 3.1 differs by about 0.05, so the stored 80 isn't replaced by 78.74.
  if (std::fabs(*entered - stored) <= 0.1) return;
  const uint8_t klein = GetLaengenEinheit(kMillimetre, system_);
  // Goes from the field's unit back to mm, for example 4 inches to 101.6 mm.
  const double mm = ConvertLaenge(platform::Variant(*entered), klein, kMetric).AsDouble();
  // A spacing of zero or less would leave the members without a grid.
  if (member == HausMember::Abstand && !(mm > 0)) return ShowValues();
  StoreMember(member, mm);
  RefreshHaus();
}

// The section keeps a spacing, not a count, so the setters turn the count into one: 3 rafters of
// 80 mm along 9000 mm give (9000 − 80) / 2 = 4460 mm. An unchanged count returns early, which
// preserves a spacing the user typed directly. When a setter refuses, ShowValues puts the stored
// count back into the field.
void HausParameterPresenter::CountEntered(const std::string& text) {
  if (!haus_) return;
  const std::optional<double> value = ValueOf("editSparrenanzahl", text);
  if (!value) return;
  const int n = static_cast<int>(std::lround(*value));
  switch (GetBefestigungsart(haus_)) {
    case kBefestigungSparren:
      if (n == GetAnzahlSparren(haus_)) return;
      if (!SetAnzahlSparren(haus_, n)) return ShowValues();
      break;
    case kBefestigungPfetten:
      if (n == GetAnzahlPfetten(haus_)) return;
      if (!SetAnzahlPfetten(haus_, n)) return ShowValues();
      break;
    default:
      if (n == GetAnzahlLatten(haus_) / 2) return;
      break;  // nothing is stored; the refresh shows the count again
  }
  RefreshHaus();
}

// An unlisted control, such as the count field, returns an empty name and follows the tab order.
// The gable pitch is a target only while its panel is marked visible.
std::string HausParameterPresenter::EnterTarget(const std::string& control) const {
  if (control == "cbDachtyp") return "editLaenge";
  if (control == "editDachneigung") {
    const auto panel = state_.visible.find("panelGiebelNeigung");
    return panel != state_.visible.end() && panel->second ? "editGiebelneigung" : "cbDachdeckung";
  }
  if (control == "editGiebelneigung") return "cbDachdeckung";
  if (control == "cbDachdeckung") return "editSparrenabstand";
  if (control == "editSparrenabstand") return "editSparrenanzahl";
  if (control == "editSparrenBreite") return "editSparrenHoehe";
  return "";
}

}  // namespace planner
