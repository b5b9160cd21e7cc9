#pragma once
// The start parameters turned into a fresh project: language, country,
// product line and module type taken from the parameters, the fixed defaults
// of the planning, project info and house sections, then the building values
// given as parameters. And the three registry readers of the planner's start
// and settings (current user, "Software\Trelmar Calc").

#include <cstdint>
#include <memory>
#include <string>

#include "objectstore/ProjectDataList.h"
#include "planner/core/common/SettingsNames.h"
#include "planner/core/shell/ParameterList.h"
#include "platform/Registry.h"

namespace planner {

struct HostParameters {
  uint8_t language = 0;     // 0 German ... 4 Italian
  uint8_t country = 0;      // 0 to 3 ("Land" D, F, E, I)
  uint8_t productLine = 0;  // 0 Pendix, 1 Quarn, 2 Vorn
  std::string moduleType;   // "Modultyp"
};

// Step 1 and 2: walk the parameters, first to last; a value outside the
// accepted ones keeps the earlier result, a later valid one overrides it.
HostParameters ReadHostParameters(const TParameterList& params);

// Steps 3 to 7 on a freshly created project: the defaults of the tables, then
// every building parameter whose value is not the empty text. A value that
// does not read as a number is skipped with a line in the process log and the
// default kept, so start-up goes on.
void WriteProjectDefaults(const TParameterList& params, const HostParameters& host, TProjectData& project,
                          const platform::Registry& registry);

// "Supervisor" = 1 (the key is created when missing).
bool IsSupervisor(platform::Registry& registry);
// "PrintLangausdruck" = 1.
bool ReadPrintLangausdruck(const platform::Registry& registry);
// A new paper-size object from "PaperSizeConstruction" ("A0" to "A3"; A4 for
// anything else or nothing), owned by the caller.
std::unique_ptr<TUniversalObject> ReadPaperSizeConstruction(const platform::Registry& registry);

}  // namespace planner
