/*
 * Finds sections, boxes and components of a report by name and switches their visibility. The
 * searches run in a fixed order and stop at the first match, so a repeated name reaches only the
 * earliest one. Results point into the caller's report and hold only until a vector containing
 * them is changed. setVisible builds on the three searches.
 */
#include "report/ReportDefinition.h"

namespace roofplan::report {

namespace {

// The branch must be chosen at compile time: Nested has no name member of its own and is reached
// through its arrow operator.
template <class T>
const QString& nameOf(const T& component) {
  if constexpr (std::is_same_v<T, Nested<Region>> || std::is_same_v<T, Nested<SubReport>>) {
    return component->name;
  } else {
    return component.name;
  }
}

Component* findIn(std::vector<Component>& components, const QString& name);

Component* findInBand(Band& band, const QString& name) { return findIn(band.components, name); }

// Searches depth first: a component is compared before its contents, and those before its next
// sibling.
Component* findIn(std::vector<Component>& components, const QString& name) {
  for (Component& component : components) {
    if (std::visit([&](const auto& c) { return nameOf(c) == name; }, component)) return &component;
    Component* found = nullptr;
    if (auto* region = std::get_if<Nested<Region>>(&component)) {
      found = findIn((*region)->components, name);
    } else if (auto* sub = std::get_if<Nested<SubReport>>(&component)) {
      found = findInBand((*sub)->title, name);
      if (!found) found = findInBand((*sub)->detail, name);
      if (!found) found = findInBand((*sub)->summary, name);
    }
    if (found) return found;
  }
  return nullptr;
}

}  // namespace

// Band names are not compared, and a section's own boxes are searched but not returned, as they
// are no Component; findRegion covers them.
Component* findComponent(ReportDefinition& report, const QString& name) {
  if (Component* found = findInBand(report.header, name)) return found;
  if (Component* found = findInBand(report.footer, name)) return found;
  for (Section& section : report.sections) {
    if (Component* found = findInBand(section.title, name)) return found;
    if (section.header) {
      if (Component* found = findInBand(*section.header, name)) return found;
    }
    if (section.footer) {
      if (Component* found = findInBand(*section.footer, name)) return found;
    }
    for (Region& region : section.regions) {
      if (Component* found = findIn(region.components, name)) return found;
    }
  }
  return nullptr;
}

// Boxes directly in sections come before nested ones. For the rest, the first component of that
// name decides: if it is no region, the result is nullptr.
Region* findRegion(ReportDefinition& report, const QString& name) {
  for (Section& section : report.sections) {
    for (Region& region : section.regions) {
      if (region.name == name) return &region;
    }
  }
  if (Component* component = findComponent(report, name)) {
    if (auto* region = std::get_if<Nested<Region>>(component)) return &**region;
  }
  return nullptr;
}

Section* findSection(ReportDefinition& report, const QString& name) {
  for (Section& section : report.sections) {
    if (section.name == name) return &section;
  }
  return nullptr;
}

// Changes one element at most: with a section and a label both called "A", only the section is
// switched.
bool setVisible(ReportDefinition& report, const QString& name, bool visible) {
  if (Section* section = findSection(report, name)) {
    section->visible = visible;
    return true;
  }
  if (Region* region = findRegion(report, name)) {
    region->visible = visible;
    return true;
  }
  if (Component* component = findComponent(report, name)) {
    std::visit(
        [&](auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, Nested<Region>> || std::is_same_v<T, Nested<SubReport>>) {
            c->visible = visible;
          } else {
            c.visible = visible;
          }
        },
        *component);
    return true;
  }
  return false;
}

}  // namespace roofplan::report
