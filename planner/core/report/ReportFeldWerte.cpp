// The single values of the report as tables: which reading of the project
// each value component prints, with its format and unit, and the zone and
// category texts of the four countries whose load objects name them.
#include <cmath>

#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/ReportFeldTexte.h"
#include "planner/core/report/ReportNumbers.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "productstore/ArticleFilters.h"
#include "productstore/DBModulList.h"
#include "statics/model/Exponiert.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/LastParameterList_Const.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"

namespace planner::report {

// The struct only borrows its pointers, so the project and the configuration must outlive it.
// Either argument may be null; the members read from it then keep the null defaults of their
// declaration, and the sources below have to allow for that.
FieldSources::FieldSources(const TProjectData* project, const TUniversalObject* konf)
    : konfiguration(konf) {
  // The sections hang on the project and the articles on the configuration, so the two halves are
  // filled independently and one can be present without the other.
  if (project) {
    info = project->GetProjectInfos();
    lasten = project->GetLastparameter();
    exponiert = project->GetExponierteLage();
    planung = project->GetPlanungsparameter();
    modul = planung ? statics::GetModultyp(planung) : nullptr;
  }
  if (!konf) return;
  konfigurationsModul = statics::GetModultyp(konf);
  schiene = statics::GetSchienenTyp(konf);
  namespace plan = statics::plan;
  // The order of this list is the priority. With a roof hook and a wood screw both present the
  // loop stops at the hook, so its loads are printed and holzschraube stays false.
  for (int32_t kind : {plan::kKindRoofHook, plan::kKindHangerBolt, plan::kKindAdapter, plan::kKindWoodScrew}) {
    if (const TUniversalObject* artikel = statics::FindKind(konf, kind)) {
      befestiger = artikel;
      // Set together with befestiger, because Befestigerlast decides by this flag whether the
      // article's load fields are read at all.
      holzschraube = kind == plan::kKindWoodScrew;
      break;
    }
  }
  stueckliste = statics::FindKind(konf, plan::kKindStueckliste);
}

// The value must arrive in the base unit its ValueUnit implies, such as kN/m² for AreaLoad.
// Conversion and unit text are both derived from that same base unit and the measurement system,
// so a new case has to use one constant for both.
std::string FormatValue(double value, ValueUnit unit, uint8_t system, int precision, int decimals,
                        const char* suffix) {
  std::string unitText;
  switch (unit) {
    case ValueUnit::None:
      break;
    case ValueUnit::Area:
      value = ConvertFlaeche(kSquareMetre, system, value);
      unitText = GetFlaechenEinheitText(GetFlaechenEinheit(kSquareMetre, system));
      break;
    case ValueUnit::AreaLoad:
      value = ConvertFlaechenlast(kKiloNewtonPerSquareMetre, system, value);
      unitText = GetFlaechenlastEinheitText(GetFlaechenlastEinheit(kKiloNewtonPerSquareMetre, system));
      break;
    case ValueUnit::ForceFromKg:
      value = ConvertKraft(kKilogram, system, value);
      unitText = GetKraftEinheitText(GetKraftEinheit(kKilogram, system));
      break;
    case ValueUnit::ForceFromKN:
      value = ConvertKraft(kKiloNewton, system, value);
      unitText = GetKraftEinheitText(GetKraftEinheit(kKiloNewton, system));
      break;
    case ValueUnit::LengthFromMm:
      value = ConvertLaenge(platform::Variant(value), kMillimetre, system).AsDouble();
      unitText = GetLaengenEinheitText(GetLaengenEinheit(kMillimetre, system));
      break;
    // The feet branch returns at once, so precision, decimals and suffix have no effect there;
    // they count only when the altitude is shown in metres.
    case ValueUnit::Altitude:
      // Feet come as a text of their own with an empty unit text after the blank.
      if (GetLaengenEinheit(kMetre, system) != kMetre)
        return ConvertLaenge(platform::Variant(value), kMetre, system).AsString() + " " +
               GetLaengenEinheitText(GetLaengenEinheit(kMetre, system));
      // The value is already in metres here, so only the unit text is needed.
      unitText = GetLaengenEinheitText(kMetre);
      break;
  }
  // FormatFixed takes the decimals before the significant digits, the reverse of this function's
  // own parameters. Both are int, so the compiler would not notice a swap. A row with 4, 3 writes
  // 0.85 with three decimals, as 0,850 under German separators.
  const std::string number = FormatFixed(value, decimals, precision);
  // A suffix replaces the unit text but not the conversion above. It is appended as it stands, so
  // it has to bring its own blank, as in " m"; an empty suffix, unlike a null one, would suppress
  // the unit.
  if (suffix) return number + suffix;
  return unit == ValueUnit::None ? number : number + " " + unitText;
}

namespace {

using Value = std::optional<double>;
using Text = std::optional<std::string>;

// A number property of a section; a whole number that older data stored reads the same.
double Zahl(const TUniversalObject* section, int32_t id) {
  // A present property whose double reading is 0 may hold a whole number instead, so it is read
  // again as an integer. The presence test comes first so that an absent property does not take
  // this path.
  if (statics::HasShortValue(section, id) && statics::ReadShortDouble(section, id) == 0)
    return statics::ReadShortLongInt(section, id);
  return statics::ReadShortDouble(section, id);
}

namespace lp = statics::LastParameterList;

// The load readings test nothing themselves: without a project a null section goes to the getter
// as it is. The altitude alone goes through Zahl, to accept whole numbers as well.
Value Gelaendehoehe(const FieldSources& s) { return Zahl(s.lasten, statics::lastparameter::deu::kGelaendehoehe); }
Value SchneelastBoden(const FieldSources& s) { return lp::GetSchneelastBoden(s.lasten); }
Value Schneeformbeiwert(const FieldSources& s) { return lp::GetSchneeformbeiwert(s.lasten); }
Value Neigungsfaktor(const FieldSources& s) { return lp::GetNeigungsfaktor(s.lasten); }
Value Schneelast(const FieldSources& s) { return lp::GetSchneelast(s.lasten); }
Value Geschwindigkeitsdruck(const FieldSources& s) { return lp::GetGeschwindigkeitsdruck(s.lasten); }
Value Aussergewoehnlich(const FieldSources& s) { return lp::GetSchneelastAussergewoehnlich(s.lasten); }

Value EffektiveHoehe(const FieldSources& s) { return statics::GetEffektiveHoehe(s.exponiert); }
Value LaengeLuv(const FieldSources& s) { return statics::GetLaengeLuv(s.exponiert); }
Value LaengeLee(const FieldSources& s) { return statics::GetLaengeLee(s.exponiert); }
Value HorizontalerAbstand(const FieldSources& s) { return statics::GetHorizontalerAbstand(s.exponiert); }
Value Topographiebeiwert(const FieldSources& s) { return statics::GetTopographieBeiwert(s.exponiert); }

// The planning section's module; nothing without one.
template <double (*Get)(const TUniversalObject*)>
Value Modul(const FieldSources& s) {
  // The getter is a template argument, so each instance is a plain function that fits the source
  // pointer of ValueText. The explicit Value is needed because a double and nullopt have no common
  // type in a conditional expression.
  return s.modul ? Value(Get(s.modul)) : std::nullopt;
}
// The dead load of the module in kN/m²: its weight in kg per area. A module
// without area has none (rather than an infinite load).
Value ModulLast(const FieldSources& s) {
  if (!s.modul) return std::nullopt;
  const double flaeche = TModulListe::GetFlaeche(s.modul);
  // Written as a negated comparison so that a NaN area is turned away too; flaeche <= 0 would let
  // it through.
  if (!(flaeche > 0)) return std::nullopt;
  // Dividing by 100 counts 1 kg as 0.01 kN. A module of 20 kg and 1.6 m² gives 20 / 100 / 1.6 =
  // 0.125 kN/m².
  return TModulListe::GetWeight(s.modul) / 100.0 / flaeche;
}

// The modules of all rows of the chosen configuration.
Value Modulanzahl(const FieldSources& s) {
  if (!s.konfiguration) return std::nullopt;
  const TUniversalObject* reihen = statics::FindKind(s.konfiguration, statics::plan::kKindModulStraenge);
  // A configuration without a rows section still gets a count: a null list is handed to the
  // counter instead of reporting a missing value.
  return statics::CountChildItems(reihen ? reihen->Children() : nullptr);
}
Value Gesamtleistung(const FieldSources& s) {
  // Reusing the count keeps both printed values consistent and also covers the case without a
  // configuration.
  const Value anzahl = Modulanzahl(s);
  if (!anzahl) return std::nullopt;
  // The power comes from the configuration's own module type, not from the planning section's,
  // which editModulLeistung prints. 24 modules of 400 give 9600.
  return *anzahl * TModulListe::GetPower(s.konfigurationsModul);
}

template <int32_t Id>
Value Schiene(const FieldSources& s) {
  // Only the configuration is tested, not the rail. A configuration without a rail passes null to
  // the reader and so does not count as missing.
  return s.konfiguration ? Value(article::ReadDouble(s.schiene, Id)) : std::nullopt;
}
// A wood screw has no load values: it prints 0 for all three.
template <int32_t Id>
Value Befestigerlast(const FieldSources& s) {
  if (!s.konfiguration) return std::nullopt;
  // The flag is tested before the article is read, so a wood screw's own load fields never reach
  // the report.
  return s.holzschraube ? 0.0 : article::ReadDouble(s.befestiger, Id);
}

Text InfoText(const FieldSources& s, std::string (*get)(const TUniversalObject*)) {
  // An absent section yields an empty text, which counts as a value, so the row's missing rule is
  // not needed for it.
  return s.info ? get(s.info) : std::string();
}

Text Ausrichtung(const FieldSources& s, int32_t textFor0, int32_t textFor1, uint8_t (*get)(const TUniversalObject*)) {
  // A project without a planning section is treated as code 0 and prints the first text, not an
  // empty one; only codes above 1 print empty.
  switch (s.planung ? get(s.planung) : 0) {
    case 0: return GetText(textFor0);
    case 1: return GetText(textFor1);
    default: return std::string();
  }
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. In each row the significant digits stand before the decimals.
const std::vector<ValueText>& ValueTexts() {
  using U = ValueUnit;
  constexpr WhenMissing kEmpty = WhenMissing::Empty;
  // Keep is used just for the rail and fastener rows, whose sources return nothing exactly when
  // there is no configuration. The module count and total power also depend on the configuration
  // but are emptied.
  constexpr WhenMissing kKeep = WhenMissing::Keep;
  namespace id = ArticleId;
  static const std::vector<ValueText> table = {
      // component, source, unit, precision, decimals, suffix (else the unit), missing
      {"editGelaendehoehe2", Gelaendehoehe, U::Altitude, 4, 0, nullptr, kEmpty},
      {"editSchneelastAufdemBoden", SchneelastBoden, U::AreaLoad, 4, 3, nullptr, kEmpty},
      {"editSchneeFormbeiwert", Schneeformbeiwert, U::None, 4, 3, nullptr, kEmpty},
      {"editDachwinkelAbminderung", Neigungsfaktor, U::None, 4, 3, nullptr, kEmpty},
      {"editSchneelast", Schneelast, U::AreaLoad, 4, 3, nullptr, kEmpty},
      {"editQ", Geschwindigkeitsdruck, U::AreaLoad, 4, 3, nullptr, kEmpty},
      {"editAussergewLast", Aussergewoehnlich, U::AreaLoad, 4, 2, nullptr, kEmpty},
      // Whole metres of the exposed site.
      {"editHoeheDesHuegels", EffektiveHoehe, U::None, 10, 0, " m", kEmpty},
      {"editLaengeDerLuvSeite", LaengeLuv, U::None, 10, 0, " m", kEmpty},
      {"editLaengeDerLeeSeite", LaengeLee, U::None, 10, 0, " m", kEmpty},
      {"editHorizontalerAbstand", HorizontalerAbstand, U::None, 10, 0, " m", kEmpty},
      {"editTopographiebeiwert", Topographiebeiwert, U::None, 4, 3, nullptr, kEmpty},
      // The planning section's module type.
      {"editModulFlaeche", Modul<TModulListe::GetFlaeche>, U::Area, 4, 2, nullptr, kEmpty},
      {"editModulGewicht", Modul<TModulListe::GetWeight>, U::ForceFromKg, 4, 2, nullptr, kEmpty},
      {"editModulgewicht2", Modul<TModulListe::GetWeight>, U::ForceFromKg, 4, 2, nullptr, kEmpty},
      {"editModulLast", ModulLast, U::AreaLoad, 4, 3, nullptr, kEmpty},
      {"editModulLaenge", Modul<TModulListe::GetLength>, U::LengthFromMm, 4, 1, nullptr, kEmpty},
      {"editModulBreite", Modul<TModulListe::GetWidth>, U::LengthFromMm, 4, 1, nullptr, kEmpty},
      {"editModulHoehe", Modul<TModulListe::GetHeight>, U::LengthFromMm, 4, 1, nullptr, kEmpty},
      {"editModulLeistung", Modul<TModulListe::GetPower>, U::None, 4, 2, " Watt", kEmpty},
      // The chosen configuration.
      {"editModulanzahl", Modulanzahl, U::None, 4, 0, nullptr, kEmpty},
      {"editGesamtleistung", Gesamtleistung, U::None, 4, 0, " Watt", kEmpty},
      {"editSchienenTraegheitsmomentIz", Schiene<id::StaticIz>, U::None, 4, 2, " cm^4", kKeep},
      {"editSchienenTraegheitsmomentIy", Schiene<id::StaticIy>, U::None, 4, 2, " cm^4", kKeep},
      {"editSchienenWiderstandsmomentWz", Schiene<id::StaticWz>, U::None, 4, 2, " cm^3", kKeep},
      {"editSchienenWiderstandsmomentWy", Schiene<id::StaticWy>, U::None, 4, 2, " cm^3", kKeep},
      {"editBefestigerMaxDruckPar", Befestigerlast<id::StrainPressureSuctionParallelKN>, U::ForceFromKN, 4, 2,
       nullptr, kKeep},
      {"editBefestigerMaxDruckSenk", Befestigerlast<id::StrainPressureVerticalKN>, U::ForceFromKN, 4, 2, nullptr,
       kKeep},
      {"editBefestigerMaxSogSenk", Befestigerlast<id::StrainSuctionVerticalKN>, U::ForceFromKN, 4, 2, nullptr,
       kKeep},
  };
  return table;
}

// The lambdas capture nothing, so they convert to the plain source pointer. Those that return a
// string or a conditional spell out "-> Text", since the pointer's return type must match exactly.
// Only the fastener name uses the language.
const std::vector<PlainText>& PlainTexts() {
  constexpr WhenMissing kEmpty = WhenMissing::Empty;
  constexpr WhenMissing kKeep = WhenMissing::Keep;
  static const std::vector<PlainText> table = {
      {"editProjektbezeichnung", [](const FieldSources& s, uint8_t) { return InfoText(s, GetProjektBezeichnung); },
       kEmpty},
      {"editErsteller", [](const FieldSources& s, uint8_t) { return InfoText(s, GetErsteller); }, kEmpty},
      {"editPLZ", [](const FieldSources& s, uint8_t) -> Text { return lp::GetPLZ(s.lasten); }, kEmpty},
      {"editArtDerExponiertenLage",
       [](const FieldSources& s, uint8_t) -> Text {
         // Every kind other than kKlippenUndSpruenge prints 112057, so a further kind would need a
         // case of its own here.
         return GetText(statics::GetExponierteLageArt(s.exponiert) == statics::kKlippenUndSpruenge ? 112058 : 112057);
       },
       kEmpty},
      {"editModulHersteller",
       [](const FieldSources& s, uint8_t) -> Text {
         return s.modul ? Text(TModulListe::GetHersteller(s.modul)) : std::nullopt;
       },
       kEmpty},
      {"editModulTyp",
       [](const FieldSources& s, uint8_t) -> Text {
         return s.modul ? Text(TModulListe::GetModell(s.modul)) : std::nullopt;
       },
       kEmpty},
      {"editModulAusrichtung",
       [](const FieldSources& s, uint8_t) { return Ausrichtung(s, 112077, 112078, statics::GetModulausrichtung); },
       kEmpty},
      {"editSchienenAusrichtung",
       [](const FieldSources& s, uint8_t) { return Ausrichtung(s, 112078, 112077, statics::GetSchienenausrichtung); },
       kEmpty},
      // The mounting area has no value of its own: always printed empty.
      {"editAufbauFlaeche", [](const FieldSources&, uint8_t) -> Text { return std::nullopt; }, kEmpty},
      {"editSchienenName",
       [](const FieldSources& s, uint8_t) -> Text {
         return s.konfiguration ? Text(article::ReadText(s.schiene, ArticleId::RailName)) : std::nullopt;
       },
       kKeep},
      {"editBefestigerName",
       [](const FieldSources& s, uint8_t language) -> Text {
         // Two empty cases are kept apart: without a configuration the component keeps its text,
         // while a configuration without a fastener returns an empty string that clears it.
         if (!s.konfiguration) return std::nullopt;
         std::string text;
         if (s.befestiger) GetDescriptionByLanguage(s.befestiger, language, text);
         return text;
       },
       kKeep},
  };
  return table;
}

// ---- Zone and category texts by country -------------------------------------------------------

namespace {

// Country and code together form the key, since the same code stands for different zones in
// different countries.
struct CodeText {
  uint8_t land;
  uint8_t code;
  const char* text;
};

// The first matching row wins, so a second row with the same pair would never be reached. A pair
// that is not listed gives an empty text.
std::string Lookup(const std::vector<CodeText>& table, uint8_t land, uint8_t code) {
  for (const CodeText& row : table)
    if (row.land == land && row.code == code) return row.text;
  return {};
}

}  // namespace

// The code is a position in the country's list, not the printed zone: code 2 prints "1a" for
// country 0, "A2" for 1, "2" for 2 and "1b" for 3. Code 0 has no row and prints empty.
std::string SchneelastZoneText(uint8_t land, uint8_t code) {
  static const std::vector<CodeText> table = {
      {0, 1, "1"},  {0, 2, "1a"}, {0, 3, "2"},  {0, 4, "2a"}, {0, 5, "3"},                              // Germany
      {1, 1, "A1"}, {1, 2, "A2"}, {1, 3, "B1"}, {1, 4, "B2"}, {1, 5, "C1"}, {1, 6, "C2"}, {1, 7, "D"},  // France
      {1, 8, "E"},
      {2, 1, "1"},  {2, 2, "2"},  {2, 3, "3"},  {2, 4, "4"},  {2, 5, "5"},  {2, 6, "6"},  {2, 7, "7"},  // Spain
      {3, 1, "1a"}, {3, 2, "1b"}, {3, 3, "2"},  {3, 4, "3"},                                           // Italy
  };
  return Lookup(table, land, code);
}

// For country 0 several codes share a zone: 2 and 3 print "2", 4 and 5 print "3", 6 to 8 print
// "4". What sets them apart is the category from GelaendekategorieTextId, so both functions must
// change together.
std::string WindlastZoneText(uint8_t land, uint8_t code) {
  static const std::vector<CodeText> table = {
      {0, 1, "1"}, {0, 2, "2"}, {0, 3, "2"}, {0, 4, "3"}, {0, 5, "3"}, {0, 6, "4"}, {0, 7, "4"}, {0, 8, "4"},
      {1, 1, "1"}, {1, 2, "2"}, {1, 3, "3"}, {1, 4, "4"},
      // The overseas regions, spelt as the report has always printed them.
      {1, 5, "Guadeluope"}, {1, 6, "Guyane"}, {1, 7, "Martinique"}, {1, 8, "Reunion"},
      {2, 1, "A"}, {2, 2, "B"}, {2, 3, "C"},
      {3, 1, "1"}, {3, 2, "2"}, {3, 3, "3"}, {3, 4, "4"}, {3, 5, "5"}, {3, 6, "6"}, {3, 7, "7"}, {3, 8, "8"},
      {3, 9, "9"},
  };
  return Lookup(table, land, code);
}

int32_t GelaendekategorieTextId(uint8_t land, uint8_t code) {
  switch (land) {
    // Code 4 and code 5 are both zone "3", but give 112042 and 112043.
    case 0:  // by the German wind zone
      switch (code) {
        case 1: case 2: case 4: case 6: return 112042;
        case 3: case 5: return 112043;
        case 7: return 112044;
        case 8: return 112045;
        default: return 0;
      }
    // The ids are consecutive, so code 1 gives 112225 and code 5 gives 112229. The range check
    // matters because the blocks adjoin: code 0 would give 112224, the last id of country 2.
    case 1: return code >= 1 && code <= 5 ? 112225 + code - 1 : 0;
    case 2: return code >= 1 && code <= 5 ? 112220 + code - 1 : 0;
    case 3: return code >= 1 && code <= 4 ? 112176 + code - 1 : 0;
    default: return 0;
  }
}

}  // namespace planner::report
