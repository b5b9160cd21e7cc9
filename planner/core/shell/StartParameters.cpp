/*
 * Turns the start parameters into a HostParameters value and then into the first contents of a
 * project. ReadHostParameters has to run first, because WriteProjectDefaults takes the country and
 * the product line from its result. WriteProjectDefaults fills in the fixed values before it walks
 * the parameters a second time, so a given building value replaces its default. The conversion
 * helpers turn a failed conversion into an empty result, and the registry readers treat a read
 * that throws like a missing value.
 */
#include "planner/core/shell/StartParameters.h"

#include <functional>
#include <optional>

#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/project/PaperSize.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/shell/ShellTables.h"
#include "platform/Log.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/PlanungsParameter.h"

namespace planner {

using platform::RegistryHive;
using platform::Variant;

namespace {

// Compared as Variants: a text and the same text, a number and its digits.
std::optional<int64_t> WholeNumber(const Variant& value) {
  try {
    // Text is read by the locale's rules alone; the second attempt that RealNumber makes with
    // AsDouble does not exist here.
    const double d = value.Type() == platform::VariantType::String ? LocaleTextToFloat(value.AsString()) : value.AsDouble();
    // The round trip through int64_t rejects fractions: 2.5 becomes 2 and no longer equals itself,
    // 2.0 stays 2 and passes.
    if (d != static_cast<double>(static_cast<int64_t>(d))) return std::nullopt;
    return static_cast<int64_t>(d);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<double> RealNumber(const Variant& value) {
  try {
    if (value.Type() == platform::VariantType::String) {
      const std::string text = value.AsString();
      try {
        // The locale's reading wins wherever it succeeds; AsDouble is asked only after an
        // EConvertError.
        return LocaleTextToFloat(text);
      } catch (const EConvertError&) {
        return value.AsDouble();  // a number written with "."
      }
    }
    return value.AsDouble();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A Variant that cannot be given as text becomes an empty string, so callers can compare or log it
// without a try block of their own.
std::string TextOf(const Variant& value) {
  try {
    return value.AsString();
  } catch (const std::exception&) {
    return {};
  }
}

bool IsEmptyText(const Variant& value) {
  return value.IsEmpty() || (value.Type() == platform::VariantType::String && value.AsString().empty());
}

// Ties a parameter name to the setter for its value. With integer set, fractions and values
// outside int32_t are refused; store still receives a double, which holds any int32_t exactly.
struct BuildingParameter {
  const char* name;
  bool integer;
  std::function<void(TProjectData&, double)> store;
};

const std::vector<BuildingParameter>& BuildingParameters() {
  using namespace statics;
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const std::vector<BuildingParameter> kParameters = {
      {"Gebaeudehoehe", false, [](TProjectData& p, double v) { SetGebaeudehoehe(p.GetHausparameter(), v); }},
      {"Gebaeudelaenge", false, [](TProjectData& p, double v) { SetGebaeudelaenge(p.GetHausparameter(), v); }},
      {"Gebaeudebreite", false, [](TProjectData& p, double v) { SetGebaeudebreite(p.GetHausparameter(), v); }},
      {"UeberhangOrt", false, [](TProjectData& p, double v) { SetOrtsueberhang(p.GetHausparameter(), v); }},
      {"UeberhangFirst", false, [](TProjectData& p, double v) { SetFirstueberhang(p.GetHausparameter(), v); }},
      {"UeberhangTraufe", false, [](TProjectData& p, double v) { SetTraufueberhang(p.GetHausparameter(), v); }},
      {"Gelaendehoehe", false,
       [](TProjectData& p, double v) { LastParameterList::SetGelaendehoehe(p.GetLastparameter(), v); }},
      {"Dachdicke", false, [](TProjectData& p, double v) { p.GetHausparameter()->SetShortDouble(v, 1002); }},
      {"Giebelneigung", false, [](TProjectData& p, double v) { SetGiebelwinkel(p.GetHausparameter(), v); }},
      {"Dachneigung", false, [](TProjectData& p, double v) { SetTraufwinkel(p.GetHausparameter(), v); }},
      {"Dachtyp", true,
       [](TProjectData& p, double v) { SetDachform(p.GetHausparameter(), static_cast<int32_t>(v)); }},
      {"SparrenAbstand", false, [](TProjectData& p, double v) { SetSparrenabstand(p.GetHausparameter(), v); }},
      {"Dachdeckung", true,
       [](TProjectData& p, double v) { SetDacheindeckungsart(p.GetHausparameter(), static_cast<int32_t>(v)); }},
  };
  return kParameters;
}

// Values that also have a row in BuildingParameters can be replaced by a start parameter
// afterwards; the others, such as the member width of 80, cannot. Gelaendehoehe goes to the load
// section and so has no default here.
void WriteHouseDefaults(TUniversalObject* haus, uint8_t productLine) {
  using namespace statics;
  haus->SetShortBoolean(productLine == 1, 1024);
  SetGebaeudehoehe(haus, 5000);
  SetGebaeudelaenge(haus, 8000);
  SetGebaeudebreite(haus, 10000);
  SetOrtsueberhang(haus, 500);
  SetFirstueberhang(haus, 500);
  SetTraufueberhang(haus, 500);
  haus->SetShortDouble(100, 1002);  // roof thickness
  SetGiebelwinkel(haus, 35);
  SetTraufwinkel(haus, 25);
  SetDachform(haus, kDachformSatteldach);
  SetSparrenabstand(haus, 800);
  SetSparrenbreite(haus, 80);  // member width 1020
  SetSparrenhoehe(haus, 80);   // member height 1021
  SetPfettenabstand(haus, 1200);
  SetDacheindeckungsart(haus, 1);
  haus->SetShortBoolean(true, 1009);  // roof faces shown
  haus->SetShortBoolean(true, 1010);  // roof structure shown
  SetLattenbreite(haus, 40);
  SetLattenhoehe(haus, 20);
  SetLattenabstand(haus, 300);
}

}  // namespace

HostParameters ReadHostParameters(const TParameterList& params) {
  HostParameters host;
  for (const TParam& param : params) {
    if (param.Name == "Language") {
      const std::string code = TextOf(param.Value);
      for (const LanguageRow& row : Languages()) {
        // The code must match exactly: "ENG" selects 1, while "eng" matches no row and leaves the
        // language as it was.
        if (code == row.code) host.language = row.index;
      }
    } else if (param.Name == "Land") {
      const std::string code = TextOf(param.Value);
      for (const CountryRow& row : Countries()) {
        // The null test must come first, because comparing a std::string with a null pointer is
        // undefined. Rows without a landParameter, Great Britain for example, cannot be chosen
        // through "Land".
        if (row.landParameter && code == row.landParameter) host.country = row.code;
      }
    } else if (param.Name == "FixingSystem") {
      const std::optional<int64_t> line = WholeNumber(param.Value);
      if (line && *line >= 0 && *line <= 2) host.productLine = static_cast<uint8_t>(*line);
    } else if (param.Name == "Modultyp") {
      host.moduleType = TextOf(param.Value);
    }
  }
  return host;
}

void WriteProjectDefaults(const TParameterList& params, const HostParameters& host, TProjectData& project,
                          const platform::Registry& registry) {
  TUniversalObject* plan = project.GetPlanungsparameter();
  statics::SetDurchbiegungsgrenze(plan, 300);

  TUniversalObject* info = project.GetProjectInfos();
  SetProduktlinie(info, host.productLine);
  SetLand(info, host.country);
  SetLangausdruck(info, ReadPrintLangausdruck(registry));
  // The paper-size object is a temporary that is destroyed at the end of this statement, so the
  // setter has to take what it needs during the call.
  SetPaperSizeConstruction(info, ReadPaperSizeConstruction(registry).get());

  plan->SetShortBoolean(true, 10122);
  statics::SetAuswahlJeBasisschiene(plan, true);
  if (host.productLine == 1) {
    statics::SetEckBleche(plan, true);
    plan->SetShortBoolean(false, 5052);
    plan->SetShortBoolean(true, 5053);
  }

  // Must stay before the parameter loop, or the defaults would overwrite the values given from
  // outside.
  WriteHouseDefaults(project.GetHausparameter(), host.productLine);

  for (const TParam& param : params) {
    for (const BuildingParameter& building : BuildingParameters()) {
      // An empty value counts as not given and is passed over without a log line. If a name is
      // given twice, both values are stored in turn and the later readable one remains.
      if (param.Name != building.name || IsEmptyText(param.Value)) continue;
      const std::optional<double> value =
          building.integer ? [&]() -> std::optional<double> {
            const std::optional<int64_t> whole = WholeNumber(param.Value);
            // The setters cast the value to int32_t, which is defined only within this range;
            // 3000000000 for "Dachtyp" is refused here.
            if (!whole || *whole < INT32_MIN || *whole > INT32_MAX) return std::nullopt;
            return static_cast<double>(*whole);
          }()
                           : RealNumber(param.Value);
      if (!value) {
        platform::LogLine("start parameter \"" + param.Name + "\" = \"" + TextOf(param.Value) +
                          "\" is not a number; the default is kept");
        continue;
      }
      building.store(project, *value);
    }
  }
}

bool IsSupervisor(platform::Registry& registry) {
  // Creating the key writes to the registry, which is why this reader takes a non-const Registry
  // and the other two do not.
  registry.CreateKey(RegistryHive::CurrentUser, kSettingsKey);
  try {
    // Just the number 1 counts: a missing value becomes 0, and 2 gives false as well.
    return registry.ReadInteger(RegistryHive::CurrentUser, kSettingsKey, "Supervisor").value_or(0) == 1;
  } catch (const std::exception&) {
    return false;
  }
}

bool ReadPrintLangausdruck(const platform::Registry& registry) {
  try {
    return registry.ReadInteger(RegistryHive::CurrentUser, kSettingsKey, "PrintLangausdruck").value_or(0) == 1;
  } catch (const std::exception&) {
    return false;
  }
}

std::unique_ptr<TUniversalObject> ReadPaperSizeConstruction(const platform::Registry& registry) {
  std::string name;
  try {
    // If the read throws, name stays empty and is looked up just as if the value were missing.
    name = registry.ReadString(RegistryHive::CurrentUser, kSettingsKey, "PaperSizeConstruction").value_or("");
  } catch (const std::exception&) {
  }
  return TPaperSize::Create(PaperFormatByName(name));
}

}  // namespace planner
