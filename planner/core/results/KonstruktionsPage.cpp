/*
 * Keeps the display state in three places and pushes it to the views: boolean flags on the chosen
 * configuration, the members marks_ and showBleche_, and the pressed or checked states in
 * controls_. RefreshKonstruktion looks up the chosen configuration, has the drawing redrawn,
 * applies the product line's restrictions and then lets ApplyToggles send the group states.
 * Execute changes one piece of state and usually tells only the older view, so the drawing follows
 * at the next refresh. Initialize has to come first, as it supplies the list and the views; until
 * then a refresh merely hides the tab.
 */
#include "planner/core/results/KonstruktionsPage.h"

#include <cmath>

#include "objectstore/UniList.h"
#include "objectstore/UniObject.h"
#include "planner/core/common/Dictionary.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/Konfigurationen.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"

namespace planner {
namespace {

// Ids under which the booleans are kept on the configuration object. These switches therefore
// belong to the project data and change with the chosen configuration, unlike marks_ and
// controls_, which belong to the page.
constexpr int32_t kBereiche = 5008, kRails = 5009, kModule = 5010, kHaken = 5011, kHalter = 5013, kXRails = 5018,
                  kPavrocks = 5023, kVerbinder = 5031;

struct Toggle {
  const char* action;
  int32_t flag;
  const char* button;
  const char* group;
};
// The show actions that invert one flag of the configuration.
constexpr Toggle kToggles[] = {{"actShowRails", kRails, "btnShowRails", "Rails"},
                               {"actShowXRails", kXRails, "btnShowXRails", "XRails"},
                               {"actShowPavrocks", kPavrocks, "btnShowPavrocks", "PavrockList"},
                               {"actShowVerbinder", kVerbinder, "btnShowVerbinder", "Schienenverbinder"},
                               {"actShowBrackets", kHaken, "btnShowBrackets", "HakenList"},
                               {"actShowClamps", kHalter, "btnShowClamps", "HalterList"}};

// The on/off state of a chain has no flag in the configuration; it is the `down` value of the
// control named by `action`.
struct Chain {
  const char* action;
  const char* group;
};
constexpr Chain kBlechChains[] = {{"actShowFeldBleche", "BlechMasskettenFeld"},
                                  {"actShowObenBleche", "BlechMasskettenOben"},
                                  {"actShowUntenBleche", "BlechMasskettenUnten"},
                                  {"actShowSeitenBleche", "BlechMasskettenRechts"}};

// `mark` is the key into marks_, `group` the name the views know. Mark() compares against `mark`,
// so each key must be unique in the table.
struct Marker {
  const char* action;
  const char* mark;
  const char* group;
};
constexpr Marker kMarkers[] = {{"actMarkAllBefestiger", "Haken", "HakenMarkierungen"},
                               {"actMarkAllHalter", "Halter", "HalterMarkierungen"},
                               {"actMarkAllRutschsicherung", "Rutschsicherung", "RutschsicherungMarkierungen"},
                               {"actMarkAllPavrocks", "Pavrock", "PavrockMarkierungen"},
                               {"actMarkAllVerbinder", "Verbinder", "SchienenverbinderMarkierungen"}};

}  // namespace

// Inputs are millimetres. With an overhang of 500, a building length of 10000, x = -2000 and y =
// -1234, x becomes (500 + 5000 - 2000) / 1000 = 3.5 and y 1.234, shown as "X: 3.50 / Y: 1.23"
// where the locale uses a decimal point.
std::string KoordinatenText(const TUniversalObject* haus, double xMm, double yMm) {
  const double x = (statics::GetOrtsueberhang(haus) + statics::GetGebaeudelaenge(haus) / 2.0 + xMm) / 1000.0;
  const double y = std::fabs(yMm) / 1000.0;
  const char separator = platform::CurrentLocale().decimalSeparator;
  return "X: " + platform::FloatToStrFixed(x, separator, 4, 2) + " / Y: " + platform::FloatToStrFixed(y, separator, 4, 2);
}

// C() creates an entry on first use as visible, enabled and not pressed, so only deviations are
// set here. Side 1 starts as the chosen side, and the sheet-metal chains start checked while the
// adapter chains are off, which fits the rule that the two never show together.
KonstruktionsPage::KonstruktionsPage(TextSource texts) : texts_(std::move(texts)) {
  for (const Chain& chain : kBlechChains) C(chain.action).down = true;
  C("actShowAdapterMassketten").down = false;
  C("actShowSeite1").down = true;
  C("actShowSeite2").down = false;
  for (const char* name : {"btnZoomHaken", "btnZoomHalter", "btnZoomPavrock"}) C(name) = {false, false, false};
  // The zoom items of the three pop-up menus are there but never shown.
  for (const char* name : {"actZoomBefestiger", "actZoomHalter", "actZoomPavrock"}) C(name).visible = false;
}

// A text source given to the constructor takes precedence over the dictionary.
std::string KonstruktionsPage::T(int32_t id) const { return texts_ ? texts_(id) : GetText(id); }

// Unlike C(), a lookup here adds no entry: an unknown name yields the shared default, visible,
// enabled and not pressed. References to real entries stay valid while others are added, since a
// std::map does not move its nodes.
const KonstruktionsControl& KonstruktionsPage::Control(const std::string& name) const {
  static const KonstruktionsControl kDefault;
  auto it = controls_.find(name);
  return it == controls_.end() ? kDefault : it->second;
}

bool KonstruktionsPage::Flag(int32_t id) const { return statics::ReadShortBoolean(konfiguration_, id); }
void KonstruktionsPage::SetFlag(int32_t id, bool on) {
  if (konfiguration_) statics::WriteShortBoolean(konfiguration_, id, on);
}
void KonstruktionsPage::Alt(const std::string& group, bool visible) {
  if (alt_) alt_->Show(group, visible);
}
void KonstruktionsPage::Neu(const std::string& group, bool visible) {
  if (neu_) neu_->Show(group, visible);
}

void KonstruktionsPage::Initialize(TUniversalObject* haus, TUniversalObject* planung, TUniversalList* konfigurationen,
                                   uint8_t productLine, KonstruktionsSchalter* neu, KonstruktionsSchalter* alt) {
  haus_ = haus;
  planung_ = planung;
  konfigurationen_ = konfigurationen;
  productLine_ = productLine;
  neu_ = neu;
  // Product lines above 2 get no older view. Alt() and the marker zoom then do nothing, while
  // flags and button states are still kept.
  alt_ = productLine <= 2 ? alt : nullptr;
  for (const Marker& marker : kMarkers) marks_[marker.mark] = false;
  showBleche_ = true;
  C("tbtnDachansicht").visible = false;
  RefreshKonstruktion();
}

void KonstruktionsPage::SetUnitSystem(uint8_t system) {
  unitSystem_ = system;
  RefreshKonstruktion();
}

// The only place that sets konfiguration_, so a list passed to SetKonfigurationen takes effect
// with the next refresh. Without a chosen configuration it stops before the callbacks, and neither
// of them fires.
void KonstruktionsPage::RefreshKonstruktion() {
  konfiguration_ = konfigurationen_ ? statics::FindAusgewaehlteKonfiguration(*konfigurationen_) : nullptr;
  if (!konfiguration_) {
    tabVisible_ = false;
    return;
  }
  tabVisible_ = true;
  // Each refresh starts with the modules switched off; ApplyToggles reads this flag further down
  // and hides the panels in both views.
  SetFlag(kModule, false);
  if (onBeginRefresh) onBeginRefresh();
  if (neu_) neu_->Neuzeichnen(unitSystem_);
  if (onEndRefresh) onEndRefresh();
  if (productLine_ == 0) {
    for (const char* action : {"actShowBleche", "actShowFeldBleche", "actShowSeitenBleche", "actShowUntenBleche",
                               "actShowObenBleche", "actShowAdapterMassketten"}) {
      C(action).visible = false;
    }
    C("tbtnTechnischeZeichnung").visible = true;
  } else if (productLine_ == 1) {
    // The flags must be cleared before ApplyToggles, which derives button states and groups from
    // them. This writes to the configuration itself, so the values do not come back by leaving the
    // page. All marks are reset too, including the one for the clamps.
    SetFlag(kHaken, false);
    SetFlag(kRails, false);
    SetFlag(kVerbinder, false);
    for (const char* button : {"btnShowBrackets", "btnShowRails", "btnShowVerbinder"}) C(button).visible = false;
    for (auto& [mark, on] : marks_) on = false;
    for (const char* action :
         {"actMarkAllBefestiger", "actMarkAllPavrocks", "actMarkAllRutschsicherung", "actMarkAllVerbinder"}) {
      C(action).visible = false;
    }
    C("tbtnTechnischeZeichnung").visible = true;
  }
  ApplyToggles();
  // ApplyToggles sends this group only to the drawing, so the older view needs its own call.
  if (productLine_ == 1) Alt("Befestigerbeschriftungen", false);
  // Hidden when there is no planning object, when it has no child list and when that list is
  // empty.
  C("btnShowBereiche").visible = planung_ && planung_->Children() && planung_->Children()->Count() > 0;
}

// Sends stored state to the views and, apart from button states and visibility, changes none of
// it. It needs a chosen configuration, which RefreshKonstruktion ensures before the call.
void KonstruktionsPage::ApplyToggles() {
  auto both = [&](int32_t flag, const char* button, const char* group) {
    C(button).down = Flag(flag);
    Alt(group, Flag(flag));
    Neu(group, Flag(flag));
  };
  both(kModule, "btnShowPanels", "Panels");
  both(kRails, "btnShowRails", "Rails");
  both(kXRails, "btnShowXRails", "XRails");
  both(kPavrocks, "btnShowPavrocks", "PavrockList");
  both(kVerbinder, "btnShowVerbinder", "Schienenverbinder");
  Alt("Bleche", showBleche_);
  // Cross rails and Pavrocks only matter with two strands or more. Looked up
  // without creating the strand holder: showing a page changes no project data.
  const bool strands =
      statics::GetAnzahlStraenge(statics::FindKind(konfiguration_, statics::plan::kKindKreuzschienen)) >= 2;
  // One strand hides the three controls, two show them. The flags stay untouched, so the groups
  // sent above do not depend on the strand count.
  for (const char* name : {"btnShowXRails", "btnShowPavrocks", "actMarkAllPavrocks"}) C(name).visible = strands;
  // From here the views differ: the older one follows the bracket, clamp and area flags, while the
  // drawing always shows the brackets and always hides the clamp list and the roof areas.
  C("btnShowBrackets").down = Flag(kHaken);
  Alt("HakenList", Flag(kHaken));
  Neu("HakenList", true);
  C("btnShowClamps").down = Flag(kHalter);
  Alt("HalterList", Flag(kHalter));
  Neu("HalterList", false);
  C("btnShowBereiche").down = Flag(kBereiche);
  Alt("Dachbereiche", Flag(kBereiche));
  Neu("Dachbereiche", false);
  for (const Marker& marker : kMarkers) Alt(marker.group, marks_[marker.mark]);
  Alt("Beschriftungen", false);
  Alt("Legende", false);
  Alt("AdapterMassketten", Control("actShowAdapterMassketten").down);
  for (const char* group : {"HakenMarkierungen", "PavrockMarkierungen", "HalterMarkierungen", "RutschsicherungMarkierungen"}) {
    Neu(group, false);
  }
  Neu("SchienenverbinderMarkierungen", true);
  Neu("Beschriftungen", true);
  const bool side1 = Control("actShowSeite1").down;
  const bool side2 = Control("actShowSeite2").down;
  Neu("Legende", side1 || productLine_ == 0);
  Neu("AdapterList", side1);
  Neu("ZusaetzlicheDachlatten", side1);
  Neu("Dachkonstruktion", side1 || productLine_ == 0);
  Neu("AdapterMassketten", false);
  Neu("Befestigerbeschriftungen", false);
  for (const char* group : {"BlechMasskettenFeld", "BlechMasskettenOben", "BlechMasskettenUnten", "BlechMasskettenLinks"}) {
    Neu(group, side2);
  }
}

// Clears the competing marks first, then inverts its own, so a second click switches it off. With
// "Haken" and "Verbinder" on, Mark("Halter") leaves "Verbinder" and "Halter" on; Mark("Verbinder")
// would clear all the others.
void KonstruktionsPage::Mark(const std::string& own) {
  SetFlag(kModule, false);
  C("btnShowPanels").down = false;
  Alt("Panels", false);
  for (const Marker& marker : kMarkers) {
    if (marker.mark == own) continue;
    // The rail connector's markers stay as they are when another kind is marked.
    if (own != "Verbinder" && std::string(marker.mark) == "Verbinder") continue;
    marks_[marker.mark] = false;
    Alt(marker.group, false);
  }
  for (const Marker& marker : kMarkers) {
    if (marker.mark != own) continue;
    marks_[own] = !marks_[own];
    Alt(marker.group, marks_[own]);
  }
}

void KonstruktionsPage::Execute(const std::string& action) {
  // Handled before the configuration check, so a side can be chosen while there is no
  // configuration; the choice waits in controls_ for the next successful refresh.
  if (action == "actShowSeite1" || action == "actShowSeite2") {
    C("actShowSeite1").down = action == "actShowSeite1";
    C("actShowSeite2").down = action == "actShowSeite2";
    RefreshKonstruktion();
    return;
  }
  if (!konfiguration_) return;
  // Modules and roof areas exclude each other only when switched on. With modules on,
  // actShowBereiche turns areas on and modules off; a second click turns areas off and leaves both
  // off.
  if (action == "actShowModule" || action == "actShowBereiche") {
    const bool module = action == "actShowModule";
    const int32_t own = module ? kModule : kBereiche;
    const int32_t other = module ? kBereiche : kModule;
    if (Flag(own)) {
      SetFlag(own, false);
    } else {
      SetFlag(own, true);
      SetFlag(other, false);
    }
    C("btnShowPanels").down = Flag(kModule);
    C("btnShowBereiche").down = Flag(kBereiche);
    Alt("Dachbereiche", Flag(kBereiche));
    Alt("Panels", Flag(kModule));
    return;
  }
  for (const Toggle& toggle : kToggles) {
    if (action != toggle.action) continue;
    SetFlag(toggle.flag, !Flag(toggle.flag));
    C(toggle.button).down = Flag(toggle.flag);
    Alt(toggle.group, Flag(toggle.flag));
    return;
  }
  if (action == "actShowBleche") {
    showBleche_ = !showBleche_;
    Alt("Bleche", showBleche_);
    return;
  }
  for (const Chain& chain : kBlechChains) {
    if (action != chain.action) continue;
    // The stored state is inverted and its new value kept for the calls below. As the chains start
    // checked, the first click switches one off. ApplyToggles never sends these groups to the
    // older view, so there they change only through Execute.
    const bool checked = C(chain.action).down = !C(chain.action).down;
    // Sheet-metal chains and adapter chains never show together.
    if (checked) {
      C("actShowAdapterMassketten").down = false;
      Alt("AdapterMassketten", false);
    }
    Alt(chain.group, checked);
    return;
  }
  if (action == "actShowAdapterMassketten") {
    const bool checked = C(action).down = !C(action).down;
    // Switching the adapter chains on clears all four sheet-metal chains; switching them off again
    // does not bring those back.
    if (checked) {
      for (const Chain& chain : kBlechChains) {
        C(chain.action).down = false;
        Alt(chain.group, false);
      }
    }
    Alt("AdapterMassketten", checked);
    return;
  }
  // An action found neither here nor in the zoom list below ends without any effect.
  for (const Marker& marker : kMarkers) {
    if (action == marker.action) return Mark(marker.mark);
  }
  const std::pair<const char*, const char*> zooms[] = {{"actZoomBefestiger", "HakenMarkierungen"},
                                                       {"actZoomHalter", "HalterMarkierungen"},
                                                       {"actZoomPavrock", "PavrockMarkierungen"}};
  for (const auto& [name, group] : zooms) {
    if (action != name) continue;
    // The panels are hidden before zooming, as in Mark(), but marks_ stays unchanged: zooming to a
    // group does not switch its markers on.
    SetFlag(kModule, false);
    C("btnShowPanels").down = false;
    Alt("Panels", false);
    if (alt_) alt_->ZoomToMarker(group);
    return;
  }
}

// Needs no configuration and looks the texts up anew on each call. Controls with the same function
// share an id, such as the zoom buttons of both toolbars.
std::map<std::string, std::string> KonstruktionsPage::Captions() const {
  std::map<std::string, std::string> c;
  const std::pair<const char*, int32_t> plain[] = {
      {"actShowModule", 102006},          {"actShowRails", 102005},         {"actShowBrackets", 102004},
      {"actShowClamps", 102003},          {"actShowXRails", 102012},        {"actShowBereiche", 102013},
      {"actZoomHalter", 108011},          {"actZoomBefestiger", 108010},    {"actZoomPavrock", 108012},
      {"actMarkAllHalter", 108014},       {"actMarkAllBefestiger", 108013}, {"actMarkAllPavrocks", 108015},
      {"actMarkAllRutschsicherung", 108016}, {"actMarkAllVerbinder", 108017}, {"actShowBleche", 112270},
      {"actShowAdapterMassketten", 122035}, {"tbtnTechnischeZeichnung", 122036}, {"tbtnDachansicht", 122037},
      {"btnZoomAll", 108002},             {"btnTZZoomAlles", 108002},       {"btnZoomIn", 108003},
      {"btnTZZoomIn", 108003},            {"btnZoomOut", 108004},           {"btnTZZoomOut", 108004},
      {"btnZoomHalter", 108011},          {"btnZoomHaken", 108010},         {"btnZoomPavrock", 108012},
      {"btnRotXUp", 122044},              {"btnRotXDown", 122045}};
  for (const auto& [name, id] : plain) c[name] = T(id);
  const std::pair<const char*, int32_t> sheets[] = {{"actShowFeldBleche", 112311},
                                                    {"actShowSeitenBleche", 112312},
                                                    {"actShowObenBleche", 112313},
                                                    {"actShowUntenBleche", 112314}};
  // The general sheet-metal text is followed by the particular one in brackets without a blank:
  // "A" and "B" give "A(B)".
  for (const auto& [name, id] : sheets) c[name] = T(112270) + "(" + T(id) + ")";
  c["tbtnSeite1"] = T(112028) + " 1";
  c["tbtnSeite2"] = T(112028) + " 2";
  return c;
}

}  // namespace planner
