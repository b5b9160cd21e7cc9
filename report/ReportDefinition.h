#pragma once

// A banded report definition. All lengths are millimetres; a component's
// position is its left/top edge inside the band, region or table row that
// holds it. A component may follow a named earlier sibling: it then keeps its
// design distance below that sibling's printed bottom, so a sibling that
// stretches or is hidden moves it.

#include <QColor>
#include <QImage>
#include <QLocale>
#include <QPicture>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "report/DataSource.h"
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

// Which edge a component keeps its distance to when a page is wider or
// narrower than the report's own paper (the page block of the footer keeps to
// the right edge on an A3 construction page).
enum class Anchor { Left, Right };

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
  bool visible = true;
  QString follows;
  Anchor anchor = Anchor::Left;
};

// Text that wraps at its width and stretches downwards.
struct Memo {
  QString name;
  double x = 0, y = 0, width = 0;
  FontSpec font;
  QString text;
  bool visible = true;
  QString follows;
  double height = 0;  // design height: the least it takes
};

// A formula drawn as text, so it prints as vector text: pieces of text at
// their baselines in a frame of canvas units, fonts sized in those units. The
// frame holds every piece; it is stretched into the picture's box.
struct FormulaText {
  QString text;
  QPointF baseline;
  QFont font;
};
struct FormulaDrawing {
  QRectF frame;
  std::vector<FormulaText> runs;
  bool empty() const { return runs.empty(); }
};

// A raster picture or a vector picture (formula pictures); a vector picture
// is drawn into the box from its bounding rectangle, a formula from its frame.
struct Image {
  QString name;
  double x = 0, y = 0, width = 0, height = 0;
  QImage picture;
  bool keepAspect = true;
  bool visible = true;
  QString follows;
  Anchor anchor = Anchor::Left;
  QPicture vector;
  FormulaDrawing formula;
};

// A horizontal line; width 0 spans the rest of its container's width.
struct Line {
  QString name;
  double x = 0, y = 0, width = 0;
  double weightPt = 1.0;
  bool visible = true;
  QString follows;
};

// Formatted text (HTML, or plain text with one paragraph per line) that wraps
// at its width and stretches downwards; bulleted makes every paragraph a
// bullet item.
struct RichText {
  QString name;
  double x = 0, y = 0, width = 0;
  FontSpec font;
  QString text;
  bool bulleted = false;
  bool visible = true;
  QString follows;
};

enum class FieldKind { Text, Memo, RichText };

// A field bound to the current record of a table's data source. Numbers are
// written with the display format ("#,0.000 kg;-#,0.000 kg") when one is set.
struct DataField {
  QString name;
  double x = 0, y = 0, width = 0;
  FontSpec font;
  QString field;
  Align align = Align::Left;
  QString displayFormat;
  FieldKind kind = FieldKind::Text;
  bool bulleted = false;  // rich text only
  bool visible = true;
  QString follows;
  double height = 0;
};

// The sum of one numeric field over all records of a data source.
struct Calc {
  QString name;
  double x = 0, y = 0, width = 0;
  FontSpec font;
  QString pipeline;
  QString field;
  Align align = Align::Left;
  QString displayFormat;
  bool visible = true;
  QString follows;
};

// An owned child that copies deeply, so definitions stay plain values.
template <class T>
class Nested {
 public:
  Nested() : value_(std::make_unique<T>()) {}
  Nested(T value) : value_(std::make_unique<T>(std::move(value))) {}  // NOLINT: implicit on purpose
  Nested(const Nested& other) : value_(std::make_unique<T>(*other.value_)) {}
  Nested(Nested&&) noexcept = default;
  Nested& operator=(const Nested& other) {
    value_ = std::make_unique<T>(*other.value_);
    return *this;
  }
  Nested& operator=(Nested&&) noexcept = default;
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return value_.get(); }
  const T* operator->() const { return value_.get(); }

 private:
  std::unique_ptr<T> value_;
};

struct Region;
struct SubReport;

using Component = std::variant<Label, Memo, Image, Line, RichText, DataField, Calc, Nested<Region>, Nested<SubReport>>;

// A band (page header, page footer, section title, table row): at least its
// design height, taller when its content stretches.
struct Band {
  QString name;
  double height = 0;
  std::vector<Component> components;
};

// A box: keeps together on one page, stretches with its content and leaves
// bottomOffset below itself. The boxes of a section follow one another in
// order; nested boxes are placed like any other component. A box too tall for
// a whole page breaks between the rows of its tables. A box without content
// and with pageBreakBefore is a page break: what follows starts a new page.
struct Region {
  QString name;
  std::vector<Component> components;
  double bottomOffset = 5.0;
  bool outlined = true;
  bool visible = true;
  bool pageBreakBefore = false;
  double x = 0, y = 0;
  double width = 0;   // 0: the rest of its container's width
  double height = 0;  // design height: the least it takes
  bool stretch = true;
  QString follows;
};

// A table or child report inside a box: a title band, the detail band once
// per record of its data source (once when it has none) and a summary band.
struct SubReport {
  QString name;
  double x = 0, y = 0, width = 0;
  QString pipeline;
  Band title;
  Band detail;
  Band summary;
  bool visible = true;
  QString follows;
};

// A section: its own page setup (when it differs from the page in progress it
// starts a page of that size), optionally its own page header and footer, a
// title band and its boxes. Page numbers run on through all sections.
struct Section {
  QString name;
  std::optional<PageSetup> pageSetup;
  Band title;
  std::vector<Region> regions;
  bool visible = true;
  bool startsNewPage = false;
  std::optional<Band> header;
  std::optional<Band> footer;
};

struct PageInfo {
  int page = 0;       // 1-based
  int pageCount = 0;  // 0 in the first pass
};

// What a text handler decides: the text and, when it sets one, the colour
// the text prints in (a warning in red).
struct HandledText {
  HandledText(QString value = {}) : text(std::move(value)) {}  // NOLINT: a plain text converts
  HandledText(QString value, QColor ink) : text(std::move(value)), colour(ink) {}
  QString text;
  std::optional<QColor> colour;
  // For a heading: false when this print of it is no heading (no outline
  // entry), as a handler that prints a warning in its place decides.
  bool heading = true;
};

// Supplies the text of a label, memo, rich text or data field at print time,
// by the component's name; the label carries the text it would print
// otherwise (its caption, or the field's value).
using TextHandler = std::function<HandledText(const Label&, const PageInfo&)>;

struct ReportDefinition {
  PageSetup pageSetup;
  Band header;
  Band footer;
  std::vector<Section> sections;
  std::map<QString, TextHandler> textHandlers;
  std::map<QString, std::shared_ptr<const DataSource>> dataSources;
  QLocale locale;  // separators of printed numbers
  QString title;     // the document's title (a PDF's properties)
  QString language;  // the language tag of its texts ("de-DE")
};

// The component of that name anywhere in the report (bands, sections, boxes,
// tables), or nullptr; for binding state to a definition by name.
Component* findComponent(ReportDefinition& report, const QString& name);
Region* findRegion(ReportDefinition& report, const QString& name);
Section* findSection(ReportDefinition& report, const QString& name);
// Shows or hides the section, box or component of that name; false when the
// report has none of that name.
bool setVisible(ReportDefinition& report, const QString& name, bool visible);

}  // namespace roofplan::report
