#pragma once

// A banded report definition. All lengths are millimetres; a component's
// position is its left/top edge inside the band or region that holds it.

#include <QImage>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "report/FontMapping.h"

namespace roofplan::report {

struct PageSetup {
  double paperWidth = 210.0;
  double paperHeight = 297.0;
  double marginTop = 15.0;
  double marginBottom = 10.0;
  double marginLeft = 20.0;
  double marginRight = 15.0;

  double printableWidth() const { return paperWidth - marginLeft - marginRight; }
  bool operator==(const PageSetup&) const = default;
};

enum class Align { Left, Right, Center };
enum class SystemVariable { None, PageNumber, PageCount };

// Outline level of a heading label: none, section headline, or box heading
// (nested under the last headline printed before it).
enum class OutlineLevel { None = -1, Headline = 0, BoxHeading = 1 };

struct Label {
  QString name;
  double x = 0, y = 0;
  double width = 0;  // 0: as wide as its text
  FontSpec font;
  QString text;
  Align align = Align::Left;
  SystemVariable variable = SystemVariable::None;
  OutlineLevel outline = OutlineLevel::None;
};

// Text that wraps at its width and stretches downwards.
struct Memo {
  QString name;
  double x = 0, y = 0, width = 0;
  FontSpec font;
  QString text;
};

struct Image {
  QString name;
  double x = 0, y = 0, width = 0, height = 0;
  QImage picture;
  bool keepAspect = true;
};

// A horizontal line; width 0 spans the printable width.
struct Line {
  QString name;
  double x = 0, y = 0, width = 0;
  double weightPt = 1.0;
};

using Component = std::variant<Label, Memo, Image, Line>;

// A band of fixed height (page header, page footer, section title).
struct Band {
  QString name;
  double height = 0;
  std::vector<Component> components;
};

// A box: keeps together on one page, stretches with its content, follows the
// visible box before it and leaves bottomOffset below itself.
struct Region {
  QString name;
  std::vector<Component> components;
  double bottomOffset = 5.0;
  bool outlined = true;
  bool visible = true;
  bool pageBreakBefore = false;
};

// A section: its own page setup (when it differs from the page in progress it
// starts a page of that size), a title band and its boxes.
struct Section {
  QString name;
  std::optional<PageSetup> pageSetup;
  Band title;
  std::vector<Region> regions;
  bool visible = true;
  bool startsNewPage = false;
};

struct PageInfo {
  int page = 0;       // 1-based
  int pageCount = 0;  // 0 in the first pass
};

// Supplies a label's text at print time, by the label's name.
using TextHandler = std::function<QString(const Label&, const PageInfo&)>;

struct ReportDefinition {
  PageSetup pageSetup;
  Band header;
  Band footer;
  std::vector<Section> sections;
  std::map<QString, TextHandler> textHandlers;
};

}  // namespace roofplan::report
