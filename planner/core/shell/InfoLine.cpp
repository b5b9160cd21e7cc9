/*
 * Derives the texts of the bottom line and the tab icons from the project on request and keeps no
 * state between calls. ComputeInfoLine picks the values by page, converts them to the given
 * measurement system and formats them through InfoNumber and InfoLabel. For the planning page,
 * ScanModules walks the module rows once, and RowsAndColumns turns the extent it found into a grid
 * size. ComputeTabIcons judges completeness separately, from validity flags, result states and the
 * parts list page. Objects missing from the project mostly lead to zero, false or an empty text
 * instead of an error.
 */
#include "planner/core/shell/InfoLine.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/house/HausExtras.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/shell/PlannerPage.h"
#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "productstore/DBModulList.h"
#include "statics/model/Exponiert.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/LastParameterList_Const.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"

namespace planner {

namespace {

// Load-section ids of the US load object.
constexpr int32_t kUSWindSpeed = statics::lastparameter::usa::kWindgeschwindigkeit;  // m/s
constexpr int32_t kUSRoofSnow = statics::lastparameter::usa::kSchneelast;            // kN/m²
constexpr int32_t kUSIceLoad = statics::lastparameter::usa::kEislast;                // kN/m²
constexpr int32_t kUSSnowValid = statics::lastparameter::usa::kSchneelastGueltig;
constexpr int32_t kUSWindValid = statics::lastparameter::usa::kWindlastGueltig;
// Read through Flag on the exposed-site object; when set, that page's tab counts as complete.
constexpr int32_t kExponiertErgebnis = 70008;

// A missing object gives 0.0, so the US load texts show zero loads when the project has no load
// object.
double ShortDouble(const TUniversalObject* object, int32_t id) {
  double value = 0.0;
  if (object) object->GetShortDouble(id, value);
  return value;
}

// A flag stored as a boolean or as an integer.
bool Flag(const TUniversalObject* object, int32_t id) {
  if (!object) return false;
  bool flag = false;
  // The first type that can be read decides: a stored boolean false is final, and the integer and
  // byte forms are tried only when no boolean is found.
  if (object->GetShortBoolean(id, flag)) return flag;
  int32_t number = 0;
  if (object->GetShortLongInt(id, number)) return number != 0;
  uint8_t byte = 0;
  if (object->GetShortByte(id, byte)) return byte != 0;
  return false;
}

// Takes kN/m². The number and the unit text are derived from the same source unit and system, so
// the two must be changed together.
std::string AreaLoad(double value, uint8_t system) {
  return InfoNumber(ConvertFlaechenlast(kKiloNewtonPerSquareMetre, system, value)) + " " +
         GetFlaechenlastEinheitText(GetFlaechenlastEinheit(kKiloNewtonPerSquareMetre, system));
}

struct ModuleField {
  int placed = 0;     // deleted ones included
  int notDeleted = 0;
  // The limits start inverted, so the first corner replaces all four. With no module they stay
  // inverted, and the extent means something only when placed is above 0.
  double xmin = 1.7e308, xmax = -1.7e308, ymin = 1.7e308, ymax = -1.7e308;
};

// Modules marked as deleted still widen the extent and count as placed. With 12 modules of which 2
// are marked, placed is 12 and notDeleted is 10: the grid size describes the whole field, the
// power only what remains.
ModuleField ScanModules(TUniversalObject* plan) {
  ModuleField field;
  TUniversalList* rows = plan ? statics::GetModulStraenge(plan) : nullptr;
  if (!rows) return field;
  for (int32_t r = 0; r < rows->Count(); ++r) {
    const TUniversalList* modules = statics::GetItemChildList(rows, r);
    if (!modules) continue;
    for (int32_t m = 0; m < modules->Count(); ++m) {
      const TUniversalObject* module = statics::GetModulKoord(modules, m);
      if (!module) continue;
      ++field.placed;
      if (!statics::GetProperty5066(module)) ++field.notDeleted;
      // Both corners go into the minimum and the maximum, so it does not matter which of the two
      // points is the lower or the left one.
      for (const cad::TPoint3D& p : {statics::GetKoordP1(module), statics::GetKoordP2(module)}) {
        field.xmin = std::min(field.xmin, p.X);
        field.xmax = std::max(field.xmax, p.X);
        field.ymin = std::min(field.ymin, p.Y);
        field.ymax = std::max(field.ymax, p.Y);
      }
    }
  }
  return field;
}

// One configuration in state 1 or 2 is enough; a missing or empty list gives false.
bool AnyConfigurationUsable(const TProjectData& project) {
  const TUniversalList* configurations = project.GetKonfigurationen();
  if (!configurations) return false;
  for (int32_t i = 0; i < configurations->Count(); ++i) {
    const uint8_t state = statics::GetNachgewiesen(configurations->GetItem(i));
    if (state == 1 || state == 2) return true;
  }
  return false;
}

}  // namespace

std::string InfoNumber(double value, int digits) {
  return platform::FloatToStrFixed(value, platform::CurrentLocale().decimalSeparator, 4, digits);
}

std::string InfoLabel(const std::string& text, const std::string& value, const std::string& unit) {
  return text + ": \n" + value + (unit.empty() ? "" : " " + unit);
}

RowsColumns RowsAndColumns(double pitchDeg, double ymin, double ymax, double xmin, double xmax, double width,
                           double length, int orientation) {
  // The y extent is measured in plan, so dividing by the cosine gives the length along the slope:
  // 3000 mm at 30° become 3000 / 0.866, about 3464 mm.
  const double ey = (ymax - ymin) / std::cos(pitchDeg * std::numbers::pi / 180.0);
  const double ex = xmax - xmin;
  auto round = [](double v) {
    const double r = platform::RoundHalfEven(v);
    // Converting a non-finite or too large double to int is undefined, so such values become 0. A
    // pitch of 90° ends here: its cosine is almost 0 and the extent exceeds the limit by far.
    return std::isfinite(r) && std::fabs(r) < 1e9 ? static_cast<int>(r) : 0;
  };
  // With modules of 1000 x 1700 mm set 19 mm apart, three rows span 3 * 1700 + 2 * 19 = 5138 mm,
  // and 5157 / 1719 is exactly 3. Four columns span 4057 mm, and 4026 / 1019 = 3.95 rounds to 4.
  if (orientation == 0) return {round((ey + 19) / (length + 19)), round((ex - 50 + 19) / (width + 19))};
  if (orientation == 1) return {round((ey - 50 + 19) / (width + 19)), round((ex - 19) / (length + 19))};
  // An unknown orientation gives 0 by 0, which the caller takes as nothing to show.
  return {};
}

InfoLine ComputeInfoLine(TProjectData& project, int page, uint8_t system) {
  InfoLine line;
  TUniversalObject* haus = project.GetHausparameter();
  TUniversalObject* lasten = project.GetLastparameter();
  switch (page) {
    case kPageGebaeude:
      line.center = InfoLabel(GetText(112170), InfoNumber(ConvertFlaeche(kSquareMetre, system, GetDachflaeche(haus))),
                              GetFlaechenEinheitText(GetFlaechenEinheit(kSquareMetre, system)));
      break;
    case kPageWindSchnee: {
      const uint8_t country = GetLand(project.GetProjectInfos());
      // The US loads sit under their own ids in the load object, so the USA is tested first.
      // Countries after kLandOesterreich that are not the USA leave the line empty.
      if (IsUSA(country)) {
        line.left = InfoLabel(GetText(112047), AreaLoad(ShortDouble(lasten, kUSRoofSnow), system));
        line.center = InfoLabel(
            GetText(1000167),
            InfoNumber(ConvertGeschwindigkeit(kMetrePerSecond, system, ShortDouble(lasten, kUSWindSpeed)), 1),
            GetGeschwindigkeitEinheitText(GetGeschwindigkeitEinheit(kMetrePerSecond, system)));
        line.right = "Ice Load: \n" + AreaLoad(ShortDouble(lasten, kUSIceLoad), system);
      } else if (country <= kLandOesterreich) {
        line.left = InfoLabel(GetText(112047), AreaLoad(statics::LastParameterList::GetSchneelast(lasten), system));
        line.center =
            InfoLabel(GetText(112041), AreaLoad(statics::LastParameterList::GetGeschwindigkeitsdruck(lasten), system));
        if (statics::LastParameterList::GetNorddeutschesTiefland(lasten)) {
          line.right = InfoLabel(GetText(112113),
                                 InfoNumber(statics::LastParameterList::GetSchneelastAussergewoehnlich(lasten)) + " KN/m²");
        }
      }
      break;
    }
    case kPageExponierteLage:
      line.center = InfoLabel(GetText(112064), InfoNumber(statics::GetTopographieBeiwert(project.GetExponierteLage())));
      break;
    case kPagePlanung: {
      TUniversalObject* plan = project.GetPlanungsparameter();
      // Scanned once for the count, the power and the grid size; a missing plan gives an empty
      // field with no modules.
      const ModuleField field = ScanModules(plan);
      line.left = InfoLabel(GetText(112110), std::to_string(field.notDeleted));
      const TUniversalObject* modul = statics::GetModultyp(plan);
      if (modul) {
        // Power of one module times the modules not deleted: 10 modules of 400 W show 4000 W.
        line.center = InfoLabel(GetText(112111),
                                platform::FloatToStrLocale(TModulListe::GetPower(modul) * field.notDeleted) + " W");
      } else {
        line.center = GetText(113012);
      }
      // Without a placed module the extent is still inverted, and without a module type there is
      // no size to divide by.
      if (field.placed > 0 && modul) {
        // Roof forms 1 to 4 take the eaves angle, form 5 the gable angle. For the others the pitch
        // is 0, whose cosine of 1 leaves the y extent unchanged.
        const int form = statics::GetDachform(haus);
        const double pitch = form >= 1 && form <= 4 ? statics::GetTraufwinkel(haus)
                             : form == 5            ? statics::GetGiebelwinkel(haus)
                                                    : 0.0;
        const RowsColumns rc =
            RowsAndColumns(pitch, field.ymin, field.ymax, field.xmin, field.xmax, TModulListe::GetWidth(modul),
                           TModulListe::GetLength(modul), statics::GetModulausrichtung(plan));
        // A zero in either direction means the grid could not be determined, so the right part
        // stays empty.
        if (rc.rows >= 1 && rc.columns >= 1) {
          line.right = GetText(112161) + ": " + std::to_string(rc.rows) + "\n" + GetText(112160) + ": " +
                       std::to_string(rc.columns);
        }
      }
      break;
    }
    // The other pages return three empty texts, which clears what the previous page showed,
    // because the presenter replaces the whole line.
    default: break;
  }
  return line;
}

bool LastenGueltig(const TProjectData& project) {
  const TUniversalObject* lasten = project.GetLastparameter();
  // Both flags are needed. Without a load object Flag gives false, so the loads count as not
  // entered.
  if (IsUSA(GetLand(project.GetProjectInfos()))) return Flag(lasten, kUSSnowValid) && Flag(lasten, kUSWindValid);
  return statics::LastParameterList::GetSchneelastGueltig(lasten) &&
         statics::LastParameterList::GetWindlastGueltig(lasten);
}

std::array<int, kPageCount> ComputeTabIcons(TProjectData& project, PlannerPage* stueckliste) {
  std::array<int, kPageCount> icons;
  // Tabs that are not marked below keep this icon.
  icons.fill(kIconIncomplete);
  auto mark = [&](int page, bool complete) { icons[page] = complete ? kIconComplete : kIconIncomplete; };
  const uint8_t country = GetLand(project.GetProjectInfos());
  // The same country test as for the load texts; for other countries the tab stays incomplete
  // whatever the flags say.
  if (IsUSA(country) || country <= kLandOesterreich) mark(kPageWindSchnee, LastenGueltig(project));
  mark(kPageExponierteLage, Flag(project.GetExponierteLage(), kExponiertErgebnis));
  const uint8_t state = statics::GetNachgewiesen(project.GetPlanungsparameter());
  // States 1 and 2 both count, as they do for the configurations in AnyConfigurationUsable.
  mark(kPagePlanung, state == 1 || state == 2);
  mark(kPageKonfigurationen, AnyConfigurationUsable(project));
  // A page that gives no answer counts as incomplete, just as a missing page does.
  mark(kPageStueckliste, stueckliste && stueckliste->StepComplete().value_or(false));
  return icons;
}

}  // namespace planner
