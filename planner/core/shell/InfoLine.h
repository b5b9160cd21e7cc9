#pragma once
// The main window's bottom information line and tab icons, computed from the
// project for the active page and the measurement system. Texts come from the
// dictionary; numbers use the platform's fixed format (4 significant digits,
// 2 decimals) in the user's locale.

#include <array>
#include <string>

#include "planner/core/shell/ShellTables.h"

class TProjectData;

namespace planner {

class PlannerPage;

struct InfoLine {
  std::string left, center, right;
};

InfoLine ComputeInfoLine(TProjectData& project, int page, uint8_t system);

// The site loads count as entered: in the USA (countries 7 and 8) the US load
// object's snow and wind flags (80007, 80008), elsewhere the snow and wind
// validity flags (80012, 80013).
bool LastenGueltig(const TProjectData& project);

// Icon per tab: kIconComplete or kIconIncomplete. The parts list's state comes
// from its page (none: incomplete).
std::array<int, kPageCount> ComputeTabIcons(TProjectData& project, PlannerPage* stueckliste);

struct RowsColumns {
  int rows = 0;
  int columns = 0;
};
// Rows and columns of a module field: its extent over the module corners (mm,
// y along the slope in plan), the face pitch in degrees, the module's width
// and length (mm) and its orientation (0 portrait, 1 landscape, else none).
RowsColumns RowsAndColumns(double pitchDeg, double ymin, double ymax, double xmin, double xmax, double width,
                           double length, int orientation);

// "text: " line break "value" [" unit"].
std::string InfoLabel(const std::string& text, const std::string& value, const std::string& unit = "");
// The fixed format of the information line.
std::string InfoNumber(double value, int digits = 2);

}  // namespace planner
