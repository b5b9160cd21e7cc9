#include "report/ReportLayout.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace roofplan::report {

namespace {

// Fonts are measured on a device of 100 pixels per millimetre: fine enough
// that rounding inside the font engine does not show in millimetres.
constexpr double kMeasurePixelsPerMm = 100.0;

const QImage& measureDevice() {
  static thread_local QImage device = [] {
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setDotsPerMeterX(static_cast<int>(kMeasurePixelsPerMm * 1000));
    image.setDotsPerMeterY(static_cast<int>(kMeasurePixelsPerMm * 1000));
    return image;
  }();
  return device;
}

QFontMetricsF metricsFor(const FontSpec& font) {
  return QFontMetricsF(reportFont(font, font.pointSize), &measureDevice());
}

class Paginator {
 public:
  Paginator(const ReportDefinition& report, int pageCount) : report_(report), pageCount_(pageCount) {}

  PageList run() {
    for (const Section& section : report_.sections) {
      if (!section.visible) continue;
      placeSection(section);
    }
    if (result_.pages.empty()) startPage(report_.pageSetup);
    return std::move(result_);
  }

 private:
  void startPage(const PageSetup& setup) {
    setup_ = setup;
    Page page;
    page.widthMm = setup.paperWidth;
    page.heightMm = setup.paperHeight;
    result_.pages.push_back(std::move(page));
    bodyTop_ = setup.marginTop + report_.header.height;
    bodyBottom_ = setup.paperHeight - setup.marginBottom - report_.footer.height;
    y_ = bodyTop_;
    placeBand(report_.header, setup.marginLeft, setup.marginTop);
    placeBand(report_.footer, setup.marginLeft, bodyBottom_);
  }

  bool pageHasBody() const { return !result_.pages.empty() && y_ > bodyTop_; }

  void placeSection(const Section& section) {
    const PageSetup& setup = section.pageSetup ? *section.pageSetup : report_.pageSetup;
    if (result_.pages.empty() || !(setup == setup_) || (section.startsNewPage && pageHasBody())) {
      startPage(setup);
    }
    // A title that would stand alone at the foot of a page goes with the first box.
    const double firstBox = section.regions.empty() ? 0.0 : regionHeight(firstVisible(section));
    if (y_ + section.title.height + std::min(firstBox, bodyBottom_ - bodyTop_ - section.title.height) > bodyBottom_ &&
        pageHasBody()) {
      startPage(setup);
    }
    placeBand(section.title, setup_.marginLeft, y_);
    y_ += section.title.height;
    for (const Region& region : section.regions) {
      if (!region.visible) continue;
      placeRegion(region);
    }
  }

  static const Region& firstVisible(const Section& section) {
    for (const Region& region : section.regions) {
      if (region.visible) return region;
    }
    return section.regions.front();
  }

  double regionHeight(const Region& region) const {
    if (!region.visible) return 0.0;
    double bottom = 0.0;
    for (const Component& component : region.components) bottom = std::max(bottom, componentBottom(component));
    return bottom;
  }

  double componentBottom(const Component& component) const {
    return std::visit(
        [&](const auto& c) -> double {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, Label>) {
            return c.y + lineHeightMm(c.font);
          } else if constexpr (std::is_same_v<T, Memo>) {
            return c.y + memoHeight(c);
          } else if constexpr (std::is_same_v<T, Image>) {
            return c.y + c.height;
          } else {
            return c.y + c.weightPt * 25.4 / 72.0;
          }
        },
        component);
  }

  static double memoHeight(const Memo& memo) {
    const auto lines = wrapText(memo.text, memo.font, memo.width);
    return static_cast<double>(std::max<size_t>(lines.size(), 1)) * lineHeightMm(memo.font);
  }

  void placeRegion(const Region& region) {
    const double height = regionHeight(region);
    // Keep together: a box that does not fit goes to the next page, unless it
    // already starts a page (then it is drawn as far as the page goes).
    if ((region.pageBreakBefore || y_ + height > bodyBottom_) && pageHasBody()) startPage(setup_);
    const double left = setup_.marginLeft;
    if (region.outlined) {
      page().ops.emplace_back(std::in_place_type<RectOp>, RectOp{left, y_, setup_.printableWidth(), height, 0.75});
    }
    for (const Component& component : region.components) placeComponent(component, left, y_);
    y_ += height + region.bottomOffset;
  }

  void placeBand(const Band& band, double left, double top) {
    for (const Component& component : band.components) placeComponent(component, left, top);
  }

  Page& page() { return result_.pages.back(); }
  int pageNumber() const { return static_cast<int>(result_.pages.size()); }

  QString labelText(const Label& label) const {
    const PageInfo info{pageNumber(), pageCount_};
    switch (label.variable) {
      case SystemVariable::PageNumber:
        return QString::number(info.page);
      case SystemVariable::PageCount:
        // The first pass does not know the count yet; a placeholder of the
        // same kind keeps the widths alike.
        return QString::number(info.pageCount > 0 ? info.pageCount : 0);
      case SystemVariable::None:
        break;
    }
    if (auto handler = report_.textHandlers.find(label.name); handler != report_.textHandlers.end()) {
      return handler->second(label, info);
    }
    return label.text;
  }

  void placeComponent(const Component& component, double left, double top) {
    std::visit(
        [&](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, Label>) {
            placeLabel(c, left, top);
          } else if constexpr (std::is_same_v<T, Memo>) {
            const double lineHeight = lineHeightMm(c.font);
            double y = top + c.y;
            for (const QString& line : wrapText(c.text, c.font, c.width)) {
              page().ops.push_back(TextOp{left + c.x, y, c.width, lineHeight, line, c.font, Align::Left, -1});
              y += lineHeight;
            }
          } else if constexpr (std::is_same_v<T, Image>) {
            page().ops.push_back(ImageOp{left + c.x, top + c.y, c.width, c.height, c.picture, c.keepAspect});
          } else {
            const double width = c.width > 0 ? c.width : setup_.printableWidth() - c.x;
            page().ops.emplace_back(std::in_place_type<LineOp>, LineOp{left + c.x, top + c.y, left + c.x + width, top + c.y, c.weightPt});
          }
        },
        component);
  }

  void placeLabel(const Label& label, double left, double top) {
    TextOp op;
    op.text = labelText(label);
    op.font = label.font;
    op.align = label.align;
    op.x = left + label.x;
    op.y = top + label.y;
    op.width = label.width > 0 ? label.width : textWidthMm(op.text, label.font);
    op.height = lineHeightMm(label.font);
    if (label.outline != OutlineLevel::None && !op.text.isEmpty()) {
      op.outlineEntry = addOutlineEntry(op.text, label.outline, op.y);
    }
    page().ops.push_back(std::move(op));
  }

  // One entry per drawn heading: the entry keeps the page and position of its
  // own drawing, so two headings of the same title each lead to their own place.
  int addOutlineEntry(const QString& title, OutlineLevel level, double topMm) {
    auto& outline = result_.outline;
    for (size_t i = 0; i < outline.size(); ++i) {
      if (outline[i].page == pageNumber() && outline[i].topMm == topMm && outline[i].title == title) {
        return static_cast<int>(i);
      }
    }
    int parent = -1;
    if (level == OutlineLevel::BoxHeading) {
      for (int i = static_cast<int>(outline.size()) - 1; i >= 0; --i) {
        if (outline[static_cast<size_t>(i)].parent == -1) {
          parent = i;
          break;
        }
      }
    }
    outline.push_back(OutlineEntry{title, parent, pageNumber(), topMm});
    return static_cast<int>(outline.size()) - 1;
  }

  const ReportDefinition& report_;
  const int pageCount_;
  PageList result_;
  PageSetup setup_;
  double bodyTop_ = 0, bodyBottom_ = 0, y_ = 0;
};

}  // namespace

double textWidthMm(const QString& text, const FontSpec& font) {
  return metricsFor(font).horizontalAdvance(text) / kMeasurePixelsPerMm;
}

double lineHeightMm(const FontSpec& font) { return metricsFor(font).height() / kMeasurePixelsPerMm; }

std::vector<QString> wrapText(const QString& text, const FontSpec& font, double widthMm) {
  std::vector<QString> lines;
  const QFontMetricsF metrics = metricsFor(font);
  const double width = widthMm * kMeasurePixelsPerMm;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    QString line;
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

PageList layoutReport(const ReportDefinition& report) {
  const PageList first = Paginator(report, 0).run();
  return Paginator(report, static_cast<int>(first.pages.size())).run();
}

}  // namespace roofplan::report
