#pragma once
// Where pages come from: one factory per kind of page (and per country for
// the load pages). A page of a later part of the planner registers itself
// here once; until one is registered the main window leaves that tab empty.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "planner/core/shell/PlannerPage.h"

class TProjectData;
class TUniversalObject;

namespace planner {

enum class PageKind {
  ProjectInfo,
  ExponierteLage,
  Planung,
  Konstruktion,
  HausPendix,  // product line 0
  HausLumora,  // product lines 1 and 2
  WindSchnee,  // by country
  Konfigurationen,
  Stueckliste,
};

// What a page is created with.
struct PageContext {
  PageHost& host;
  TProjectData& project;
  uint8_t productLine;
  uint8_t country;
  uint8_t language;
  uint8_t unitSystem;
  bool local;
  bool asyncPostcodes;  // the German load page loads the postcode table in the background
  std::string moduleType;
};

class PageRegistry {
 public:
  using Factory = std::function<std::unique_ptr<PlannerPage>(const PageContext&)>;

  // `country` only for WindSchnee (7 also serves 8); -1 for every other kind.
  void Register(PageKind kind, Factory factory, int country = -1);
  bool Has(PageKind kind, int country = -1) const;
  // Null when no factory is registered.
  std::unique_ptr<PlannerPage> Create(PageKind kind, const PageContext& context, int country = -1) const;

  // The reset of a country's load section (its load object's
  // ResetLastParameter); countries without one of their own use the shared
  // reset, which clears every value whatever country wrote it.
  using LoadReset = std::function<void(TUniversalObject* lasten)>;
  void RegisterLoadReset(int country, LoadReset reset);
  LoadReset LoadResetFor(int country) const;

  // The pages of this program.
  static PageRegistry& Global();

 private:
  std::map<std::pair<PageKind, int>, Factory> factories_;
  std::map<int, LoadReset> resets_;
};

}  // namespace planner
