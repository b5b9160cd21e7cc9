// The texts of the report's captions, headings and single values: the tables
// of captions, headings, factors and column heads, and the text handler that
// serves every component named in a table.
#include "planner/core/report/ReportFeldTexte.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/common/Version.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/DataModuleReport.h"
#include "planner/core/report/ReportNumbers.h"
#include "planner/core/report/ReportZones.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "platform/Registry.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/LastParameterListESP.h"
#include "statics/model/LastParameterListFRA.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/Stueckliste.h"

namespace planner::report {

// Maps component names to dictionary ids. BuildHandlers makes one handler of each row, and the
// text is looked up when the component prints. Several components may share an id, but a component
// name should occur once across the tables, because a table registered later replaces the handler
// of an earlier one.
const std::vector<CaptionText>& CaptionTexts() {
  static const std::vector<CaptionText> table = {
      {"labDatum", 112027},
      {"labProjektbezeichnung", 112011},
      {"labelErsteller", 112009},
      {"labelSeite", 112028},
      {"labelVon", 112030},
      {"labelGelaendehoehe2", 112040},
      {"labelPLZ", 112146},
      {"labelSchneelastZone", 112039},
      {"labelSchneelastAufdemBoden", 112046},
      {"labelSchneeFormbeiwert", 112053},
      {"labelDachwinkelAbminderung", 112054},
      {"labelSchneeLastSi", 112047},
      {"labelWindlastZone", 112037},
      {"labelGelaendekategorie", 112038},
      {"labelBoeengeschwindigkeitsdruck", 112041},
      {"labelArtDerExponiertenLage", 112056},
      {"labelHoeheDesHuegels", 112059},
      {"labelLaengeDerLuvSeite", 112060},
      {"labelLaengeDerLeeSeite", 112061},
      {"labelHorizontalerAbstand", 112062},
      {"labelTopographiebeiwert", 112064},
      {"labelModulFlaeche", 112065},
      {"labelModulGewicht", 112066},
      {"labelModulgewicht2", 112066},
      {"labelModulLast", 112055},
      {"labelAussergewLast", 112113},
      {"MemoErklaerungNdTl", 112133},
      {"labelTeilsicherheitsbeiwertStaendig", 112134},
      {"labelTeilsicherheitsbeiwertVeraenderlich1", 112135},
      {"labelTeilsicherheitsbeiwertVeraenderlichN", 112136},
      {"labelTeilsicherheitsbeiwertAussergew", 112137},
      {"labelKombinationsbeiwertWind", 112139},
      {"labelKombinationsbeiwertSchneeNormal", 112140},
      {"labelKombinationsbeiwertSchnee1000", 112141},
      {"labelModulHersteller", 112072},
      {"labelModulTyp", 112071},
      {"labelModulLeistung", 112076},
      {"labelModulAnzahl", 112110},
      {"labelModulausrichtung", 112070},
      {"labelSchienenAusrichtung", 112069},
      {"labeModullLaenge", 112073},
      {"labeModullBreite", 112074},
      {"labeModullHoehe", 112075},
      {"labelAufbauFlaeche", 112210},
      {"labelGesamtleistung", 112212},
      {"labelBefestigerName", 112150},
      {"labelSchienenName", 112150},
      {"labelArtikelDesc", 112150},
      {"labelBefestigerMaxDruckPar", 1000024},
      {"labelBefestigerMaxDruckSenk", 1000025},
      {"labelBefestigerMaxSogSenk", 1000026},
      {"labelSchienenTraegheitsmomentIz", 1000043},
      {"labelSchienenTraegheitsmomentIy", 1000044},
      {"labelSchienenWiderstandsmomentWz", 1000045},
      {"labelSchienenWiderstandmomentWy", 1000046},
      {"ppLabel1", 1000080},
      {"ppLabel6", 1000080},
      {"ppLabel27", 1000080},
      {"ppLabel28", 1000080},
      // The roof-area column of the four statics tables, as in every other table.
      {"plblBereich", 1000080},
      {"plblStatikSchienenSpanungBereich", 1000080},
      {"plblSchienendurchbiegungBereich", 1000080},
      {"plblStatikKragarmBereich", 1000080},
      {"ppLabel7", 112218},
      {"ppLabel8", 112218},
      {"ppLabel13", 112218},
      {"ppLabel14", 112218},
      {"ppLabel9", 112219},
      {"ppLabel10", 112219},
      {"ppLabel15", 112219},
      {"ppLabel16", 112219},
      {"ppLabel12", 112261},
      {"ppLabel18", 112261},
      {"ppLabel20", 112261},
      {"ppLabel22", 112261},
      {"ppLabel17", 112262},
      {"ppLabel19", 112262},
      {"ppLabel21", 112262},
      {"ppLabel23", 112262},
      {"labelTragsicherheitswert", 112260},
      {"labelGebrauchstauglichkeitswert", 112259},
      {"labSpannung", 112103},
      {"labDurchbiegung", 112104},
      {"labKragarmDurchbiegung", 112104},
      {"labKragarm", 112105},
      {"ppLabel24", 112105},
      {"labKragarmLaenge", 108000},
      {"labSchienewerte", 1000058},
      {"labTragfaehigkeit", 112290},
      {"labHaken", 112109},
      {"ppLabel30", 112292},
      {"ppLabel33", 112293},
      {"ppLabel35", 112294},
      {"ppLabel11", 112291},
      {"labelArtikelnummer", 122025},
      {"labelEinzelpreis", 122027},
      {"labelGewicht", 122028},
      {"labelAnzahl", 122029},
      {"labelPreis", 122030},
      // One handler serves both parts-list tables' "additional articles" heads.
      {"plblLabelAnzahlAenderung", 1000235},
      {"plblLabelAnzahlAenderungMitPreis", 1000235},
      {"plblAnzahlSumme", 1000236},
      {"plblAnzahlSummeOhnePreis", 1000236},
      {"labelSum", 112143},
      {"ppLabelZwischensummeLabel", 112284},
      {"ppLabelRabattLabel", 112285},
  };
  return table;
}

// Captions that print exactly as written here, without a dictionary lookup, and so read the same
// in every language.
const std::vector<FixedCaption>& FixedCaptions() {
  static const std::vector<FixedCaption> table = {
      {"plblL", "l [m]"},     {"labelLK1", "LFK1:"}, {"labelLK2", "LFK2:"}, {"labelLK3", "LFK3:"},
      {"labelLK4", "LFK4:"}, {"labelLK5", "LFK5:"}, {"labelLK6", "LFK6:"},
      // The seventh combination of the US rules is numbered on like the six before it.
      {"memoLK7", "LFK7:"},
  };
  return table;
}

// Each row gives a component, a dictionary id, a fixed text and the flags for section headlines
// and for a top position in pixels. An id of 0 selects the fixed text, so such a row must not
// leave that text null. The labelEigenlast row is replaced in BuildHandlers by a handler of its
// own.
const std::vector<HeadingText>& HeadingTexts() {
  static const std::vector<HeadingText> table = {
      // Section headlines.
      {"labelProjektInfoHeadLine", 120004, nullptr, true},
      {"labelHausParameterHeadLine", 112050, nullptr, true},
      {"labelLastParameterHeadLine", 112049, nullptr, true},
      {"labelPlanungHeadLine", 112068, nullptr, true},
      {"labelKonfigurationHeadLine", 112142, nullptr, true},
      {"plblStatikHeader", 0, "Statik", true},
      {"labNachweise", 112289, nullptr, true, true},
      {"labHinweise", 112288, nullptr, true, true},
      {"labelKonstruktion", 120011, nullptr, true},
      {"labelStueckliste", 120009, nullptr, true},
      // Box headings.
      {"labelProjektDatenHeadLine", 112010, nullptr, false},
      {"labelAuftraggeberHeadLine", 112015, nullptr, false},
      {"labelAufstellerHeadLine", 112021, nullptr, false},
      {"labelStandOrt", 112147, nullptr, false},
      {"labelHausEinstellungen", 112051, nullptr, false},
      {"labelHausMasse", 112052, nullptr, false},
      {"labelSchneelast", 112047, nullptr, false},
      {"labelWindlast", 112048, nullptr, false},
      {"labelDachbereiche", 112067, nullptr, false},
      {"labelExponierteLage", 112056, nullptr, false},
      {"labelEigenlast", 112055, nullptr, false},
      {"labelAussergewoehnlicheLast", 112113, nullptr, false},
      {"labelLastfallkombinationen", 112138, nullptr, false},
      {"labelTragsicherheitswerte", 112258, nullptr, false},
      {"labelBefestiger", 112109, nullptr, false},
      {"labelSchiene", 1000058, nullptr, false},
      {"plblBefestigerStatikHeader", 0, "Statik Befestiger", false},
      {"plblSchienenStatikHeader", 0, "Statik Schienenspannung", false},
      {"plblSchienenStatikDurchbiegung", 0, "Statik Schienendurchbiegung", false},
      {"plblKragarmStatik", 0, "Statik Kragarm", false},
  };
  return table;
}

// The factors are constants of the report: their handlers print them with two decimals and read
// neither the project nor the configuration.
const std::vector<FactorText>& FactorTexts() {
  static const std::vector<FactorText> table = {
      {"editTeilsicherheitsbeiwertStaendig", 1.35},
      {"editTeilsicherheitsbeiwertVeraenderlich1", 1.5},
      {"editTeilsicherheitsbeiwertVeraenderlichN", 1.35},
      {"editTeilsicherheitsbeiwertAussergew", 1.0},
      {"editKombinationsbeiwert0Wind", 0.6},
      {"editKombinationsbeiwert0Schnee", 0.5},
      {"editKombinationsbeiwert0Schnee1000", 0.7},
  };
  return table;
}

// Formula markup for column heads that are images. BuildHandlers does not read this table, so
// these rows add no text handler. The entries are raw string literals: every backslash typed here
// is part of the markup and must not be doubled or halved as in an ordinary literal.
const std::vector<ColumnHeadFormula>& StatikColumnHeads() {
  static const std::vector<ColumnHeadFormula> table = {
      {"pimgStatikBefestigerFpar", R"(F\\{|par} [kN])"},
      {"pimgStatikBefestigerFsenkDruck", R"(F\\{|senk,Druck} [kN])"},
      {"pimgStatikBefestigerFsenkSog", R"(F\\{|senk,Sog} [kN])"},
      {"pimgSpannungM1senk", R"(M\\{|1,senk} [kNm])"},
      {"pimgSpannungM1par", R"(M\\{|1,par} [kNm])"},
      {"pimgSpannungMBsenk", R"(M\\{|B,senk} [kNm])"},
      {"pimgSpannungMBpar", R"(M\\{|B,par} [kNm])"},
      {"pimgSpannungMmaxSenk", R"(M\\{|Max,senk} [kNm])"},
      {"pimgSpannungMMaxPar", R"(M\\{|Max,par} [kNm])"},
      {"pimgSpannungSigVorh", R"(\#s\\{|vorh} [kN/cm\\{2|}])"},
      {"pimgStatikDurchbiegungFsenk", R"(f\\{|senk} [cm])"},
      {"pimgStatikdurchbiegungFpar", R"(f\\{|par} [cm])"},
      {"pimgStatikDurchbiegungFvorh", R"(f\\{|vorh} [cm])"},
      {"pimgStatikDurchbiegungFzul", R"(f\\{|zul} [cm])"},
      {"pimgKragarmLky", R"(l\\{|ky} [m])"},
      {"pimgKragarmLkx", R"(l\\{|kx} [m])"},
      {"pimgKragarmLk", R"(l\\{|k} [m])"},
      {"pimgKragarmFvorh", R"(f\\{|vorh} [cm])"},
      {"pimgKragarmFzul", R"(f\\{|zul} [cm])"},
  };
  return table;
}

namespace {

using Handler = std::function<void(TDataModule_Report&, TextEvent&)>;

// A utilisation cell ("87,5 %") above 100 %; one that reads as no number
// (an unbounded utilisation) counts as above, an empty one does not.
bool UeberHundertProzent(std::string text) {
  // The text is a copy, so cutting it does not change what the cell prints. From "87,5 %" the part
  // before the last percent sign remains, and a cell without a percent sign is read whole.
  const size_t prozent = text.rfind('%');
  if (prozent != std::string::npos) text.erase(prozent);
  // This test has to come before the conversion, since a blank cell reads as no number and would
  // otherwise count as above the limit.
  if (text.find_first_not_of(" \t") == std::string::npos) return false;
  // The separator must be the one the cell was formatted with; a mismatch can make an ordinary
  // value unreadable, and it would then print red.
  const std::optional<double> wert = platform::TextToFloat(text, platform::CurrentLocale().decimalSeparator);
  // Exactly 100 is not above the limit. Writing the test as a negated <= also makes a NaN count as
  // above, which a plain > 100 would not.
  return !wert || !(*wert <= 100.0);
}

// Sets the heading's text, marks it as a heading and adds its outline entry.
void Heading(TDataModule_Report& module, TextEvent& event, const std::string& title, bool section, bool pixels) {
  event.text = title;
  event.tag = 1;
  // A section headline goes in with parent -1, while a box heading asks the module for the last
  // entry under -1. The outcome depends on the entries added so far, so a section headline has to
  // be handled before the boxes that belong to it.
  const int parent = section ? -1 : module.FindLastTOCEntry(-1);
  // For rows flagged as pixels the position is converted from millimetres at 96 pixels per inch:
  // 10 mm gives 37.8, stored as 37. Other rows store the millimetres themselves, cut to a whole
  // number.
  const double top = pixels ? event.top * 96.0 / 25.4 : event.top;
  module.AddTOCEntry(event.page, static_cast<int>(std::trunc(top)), title, parent);
}

// The dead-load heading also tells that no module was chosen: then it prints
// red with that message and is no heading of the outline.
void EigenlastHeading(TDataModule_Report& module, TextEvent& event) {
  const FieldSources sources(module.Project(), module.Konfiguration());
  // Returning here bypasses Heading, which would set the tag to 1 and add the outline entry.
  if (!sources.modul) {
    event.text = GetText(113012);
    event.red = true;
    event.tag = 0;
    return;
  }
  Heading(module, event, GetText(112055), false, false);
}

std::string ReportDateText(TDataModule_Report::Clock::time_point when) {
  const std::time_t t = TDataModule_Report::Clock::to_time_t(when);
  std::tm local{};
  // localtime_r writes into the caller's structure instead of a shared static one, so concurrent
  // calls do not overwrite each other. The date is the calendar day in the local time zone, which
  // near midnight can differ from the UTC day.
  localtime_r(&t, &local);
  // tm_year counts from 1900 and tm_mon from 0, so March 2024 arrives as 124 and 2 and is passed
  // on as 2024 and 3.
  return platform::FormatShortDate(platform::EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
}

// The planner library's version: read once per library file, since every
// page footer prints it and the file is large.
std::string PlannerVersion() {
  static std::mutex mutex;
  static std::map<std::string, std::string> known;
  // The file name is asked for on every call and serves as the key, so a changed library path
  // leads to a new read. A file replaced under the same name keeps the version read first for as
  // long as the process runs.
  const std::string file = GetLibraryFileName(platform::Registry::ForThisProcess());
  // The lock is held during the read as well: a second thread asking at the same moment waits and
  // then finds the entry instead of reading the file again.
  std::lock_guard<std::mutex> lock(mutex);
  auto it = known.find(file);
  // With no library file the empty text is stored like any other result, and GetFileVersionText is
  // not called.
  if (it == known.end()) it = known.emplace(file, file.empty() ? std::string() : GetFileVersionText(file)).first;
  return it->second;
}

// The parts-list values below the table.
double Rabatt(const FieldSources& s) { return s.stueckliste ? planning::GetProperty5040(s.stueckliste) : 0.0; }

// Sums the weight of the parts list in kilograms. An item's count is its listed quantity plus the
// value of GetProperty11009, and the item weights are in grams: a quantity of 4 plus 1 at 250 g
// adds 1250 g, which is returned as 1.25. Without a parts list or without children the count is 0
// and so is the result.
double Gesamtgewicht(const FieldSources& s) {
  double gramm = 0;
  const int32_t n = s.stueckliste && s.stueckliste->Children() ? s.stueckliste->Children()->Count() : 0;
  for (int32_t i = 0; i < n; ++i) {
    const TUniversalObject* item = statics::GetStuecklistenItem(s.stueckliste, i);
    if (!item) continue;
    gramm += (statics::GetStuecklistenAnzahl(item) + planning::GetProperty11009(item)) *
             statics::GetStuecklistenGewicht(item);
  }
  return gramm / 1000.0;
}

// The explosion legend: "A = text" for the first label, "B = ..." for the next.
std::string ExplosionsLegende(const FieldSources& s) {
  const TUniversalObject* holder = s.konfiguration ? statics::FindKind(s.konfiguration, statics::plan::kKindBeschriftungen)
                                                   : nullptr;
  // Both the holder and its child list may be missing. The loop condition tests labels before
  // Count is called, so either case ends in an empty text.
  const TUniversalList* labels = holder ? holder->Children() : nullptr;
  std::string text;
  for (int32_t i = 0; labels && i < labels->Count(); ++i) {
    // Every entry adds at least its mark and " = ", so the text is empty on the first pass alone
    // and no line break leads or trails.
    if (!text.empty()) text += '\n';
    // Past Z the marks run on through the character table; they stop at its
    // last printable character so the text stays plain ASCII.
    text += static_cast<char>('A' + std::min<int32_t>(i, '~' - 'A'));
    // Index 0 is marked A, 25 is Z and 26 is the next character, "[". From index 61 on the mark
    // stays "~", so labels beyond that share it.
    text += " = " + statics::GetProperty5034(labels->GetItem(i));
  }
  return text;
}

// The zone and category codes of the site, read by the load object of its country.
struct SiteCode {
  // The zeros stand for codes that a country does not supply, such as the category for land 0.
  uint8_t snow = 0, wind = 0, category = 0;
};
// The land value selects the class whose getters read the load object, so it must belong to the
// same project as lasten. Read with another country's getters, the codes would be taken by the
// wrong rules. A land outside 0 to 3 gives three zeros, and the load object is not touched.
SiteCode SiteCodes(uint8_t land, const TUniversalObject* lasten) {
  switch (land) {
    case 0:
      return {statics::LastParameterList::GetSchneelastzone(lasten),
              statics::LastParameterList::GetWindlastzone(lasten), 0};
    case 1:
      return {statics::LastParameterListFRA::GetSchneelastzone(lasten),
              statics::LastParameterListFRA::GetWindlastzone(lasten),
              statics::LastParameterListFRA::GetGelaendekategorie(lasten)};
    case 2:
    case 3:  // Italy reads its codes as Spain does
      return {statics::LastParameterListESP::GetSchneelastzone(lasten),
              statics::LastParameterListESP::GetWindlastzone(lasten),
              statics::LastParameterListESP::GetGelaendekategorie(lasten)};
    default:
      return {};
  }
}

// Builds the map from component name to handler that OnGetText searches. The tables are registered
// first and the special cases after them, and assigning through h[...] lets a later entry replace
// an earlier one. The handlers hold copies of their table values and receive the module as an
// argument, so nothing in the map is tied to one report.
std::map<std::string, Handler> BuildHandlers() {
  std::map<std::string, Handler> h;
  for (const CaptionText& row : CaptionTexts()) {
    const int32_t id = row.textId;
    // GetText runs inside the handler, not while the map is built: the map is made once, and a
    // text fetched here would stay fixed from then on.
    h[row.component] = [id](TDataModule_Report&, TextEvent& e) { e.text = GetText(id); };
  }
  for (const FixedCaption& row : FixedCaptions()) {
    const std::string text = row.text;
    h[row.component] = [text](TDataModule_Report&, TextEvent& e) { e.text = text; };
  }
  for (const HeadingText& row : HeadingTexts()) {
    const HeadingText r = row;
    h[row.component] = [r](TDataModule_Report& m, TextEvent& e) {
      Heading(m, e, r.textId ? GetText(r.textId) : std::string(r.fixedText), r.sectionHeadline, r.topInPixels);
    };
  }
  // This has to stay below the loop over HeadingTexts, which also contains labelEigenlast; placed
  // above it, the plain heading would overwrite this handler and the message about the missing
  // module would be lost.
  h["labelEigenlast"] = EigenlastHeading;
  for (const FactorText& row : FactorTexts()) {
    const double value = row.value;
    h[row.component] = [value](TDataModule_Report&, TextEvent& e) { e.text = FormatFixed(value, 2); };
  }
  for (const ValueText& row : ValueTexts()) {
    const ValueText r = row;
    h[row.component] = [r](TDataModule_Report& m, TextEvent& e) {
      // The sources are gathered anew for each event, so the value follows the module's current
      // project and configuration. An empty result clears the text when the row says so; otherwise
      // the event keeps the text it came with.
      const std::optional<double> value = r.source(FieldSources(m.Project(), m.Konfiguration()));
      if (value) {
        e.text = FormatValue(*value, r.unit, m.MeasurementSystem(), r.precision, r.decimals, r.suffix);
      } else if (r.missing == WhenMissing::Empty) {
        e.text.clear();
      }
    };
  }
  for (const PlainText& row : PlainTexts()) {
    const PlainText r = row;
    h[row.component] = [r](TDataModule_Report& m, TextEvent& e) {
      // Works like the values above, except that the source returns finished text and is given the
      // report's language, so no unit or precision applies.
      const std::optional<std::string> text = r.source(FieldSources(m.Project(), m.Konfiguration()), m.Language());
      if (text) {
        e.text = *text;
      } else if (r.missing == WhenMissing::Empty) {
        e.text.clear();
      }
    };
  }

  // Captions with the line-load unit of the measurement system.
  for (const auto& [component, id] : {std::pair{"ppLabel4", 112216}, std::pair{"ppLabel5", 112217}}) {
    // The names of the structured binding refer into a temporary list that is gone when the
    // handler runs, so the handler takes a copy of the id.
    const int32_t textId = id;
    h[component] = [textId](TDataModule_Report& m, TextEvent& e) {
      // The unit is worked out at print time because it depends on the module's measurement
      // system, which the shared handler map cannot know in advance.
      e.text = GetText(textId) + " [" +
               GetStreckenlastEinheitText(GetStreckenlastEinheit(kKiloNewtonPerMetre, m.MeasurementSystem())) + "]";
    };
  }
  h["ppSystemVariable1"] = [](TDataModule_Report& m, TextEvent& e) { e.text = ReportDateText(m.ReportDate()); };
  h["labelVersion"] = [](TDataModule_Report&, TextEvent& e) { e.text = GetText(112029) + " " + PlannerVersion(); };

  // Zone and category texts of the site's country.
  auto land = [](const TDataModule_Report& m) { return ReportLand(m.Project()); };
  // The same land picks both the getters that read the code and the table that turns it into text.
  // The two must agree, because a code has its meaning within its own country.
  h["editSchneelastZone"] = [land](TDataModule_Report& m, TextEvent& e) {
    e.text = SchneelastZoneText(land(m), SiteCodes(land(m), Lastparameter(m.Project())).snow);
  };
  h["editWindlastZone"] = [land](TDataModule_Report& m, TextEvent& e) {
    e.text = WindlastZoneText(land(m), SiteCodes(land(m), Lastparameter(m.Project())).wind);
  };
  h["editGelaendekategorie"] = [land](TDataModule_Report& m, TextEvent& e) {
    const uint8_t l = land(m);
    const SiteCode codes = SiteCodes(l, Lastparameter(m.Project()));
    // Germany names the site by its wind zone, the others by their terrain category.
    const int32_t id = GelaendekategorieTextId(l, l == 0 ? codes.wind : codes.category);
    // An id of 0 means there is no text for this land and code; the field is then cleared and no
    // longer shows the layout's text.
    e.text = id ? GetText(id) : std::string();
  };

  // Results and the parts-list summary.
  h["labelNachweisergebnis"] = [](TDataModule_Report& m, TextEvent& e) {
    // Without a configuration there is nothing to judge, and a third text is printed, distinct
    // from both proved and not proved.
    if (!m.Konfiguration()) {
      e.text = GetText(112196);
      return;
    }
    const uint8_t state = statics::GetNachgewiesen(m.Konfiguration());
    // Only a proved system (2) is reported as proved; a failed check (1) is not.
    e.text = GetText(state == 2 ? 112194 : 112195);
  };
  // Without a parts list Rabatt returns 0, so the field prints a zero discount instead of staying
  // blank.
  h["ppLabelRabatt"] = [](TDataModule_Report& m, TextEvent& e) {
    e.text = platform::FormatFixed(Rabatt(FieldSources(m.Project(), m.Konfiguration())), 2) + " %";
  };
  h["ppLabelPreisNachRabatt"] = [](TDataModule_Report& m, TextEvent& e) {
    // Without a configuration the handler leaves the event's text as it came in, yet OnGetText
    // still reports the component as handled.
    if (!m.Konfiguration()) return;
    // The discount is a percentage: a price of 200 with a discount of 15 gives 200 x 0.85 = 170.
    const double preis = planning::GetProperty5019(m.Konfiguration()) *
                         (1.0 - Rabatt(FieldSources(m.Project(), m.Konfiguration())) / 100.0);
    e.text = FormatNumber(preis, 2, 10) + " €";
  };
  h["plblSumWeight"] = [](TDataModule_Report& m, TextEvent& e) {
    if (!m.Konfiguration()) return;
    const uint8_t system = m.MeasurementSystem();
    const double kg = Gesamtgewicht(FieldSources(m.Project(), m.Konfiguration()));
    // The number and the unit text are both derived from kKilogram and the same measurement
    // system. Changing one without the other would print a weight under the wrong unit.
    e.text = FormatFixed(ConvertKraft(kKilogram, system, kg), 3, 10) + " " +
             GetKraftEinheitText(GetKraftEinheit(kKilogram, system));
  };

  h["RichTextExplosionsLegende"] = [](TDataModule_Report& m, TextEvent& e) {
    e.text = ExplosionsLegende(FieldSources(m.Project(), m.Konfiguration()));
  };
  // Every utilisation cell of the two utilisation tables prints red where it
  // exceeds 100 %: rail stress and deflection, cantilever, fastener; screw
  // shear, extraction (ppDBText42 shares ppDBText31's handler) and both.
  for (const char* zelle : {"ppDBText33", "ppDBText31", "ppDBText35", "ppDBText37", "ppDBText44", "ppDBText46"}) {
    // Unlike the handlers above, this one reads the event's text and sets the colour alone, so the
    // caller must have put the formatted cell value into the event beforehand. The flag is
    // assigned in both cases, which clears a red left over from an earlier row.
    h[zelle] = [](TDataModule_Report&, TextEvent& e) { e.red = UeberHundertProzent(e.text); };
  }
  return h;
}

}  // namespace

// Returns whether a handler exists for the component; for an unknown name the event is left
// untouched. The map is built on the first call, and C++ guarantees that this happens once even if
// several threads arrive together. It is const and shared by all modules, so a handler must take
// anything specific to a report from the module passed to it.
bool TDataModule_Report::OnGetText(TextEvent& event) {
  static const std::map<std::string, Handler> handlers = BuildHandlers();
  const auto it = handlers.find(event.component);
  if (it == handlers.end()) return false;
  it->second(*this, event);
  return true;
}

}  // namespace planner::report
