#include "report/ReportLayout.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "report/NumberFormat.h"
#include "report/RichTextDocument.h"

namespace roofplan::report {

namespace {

// Fonts are measured on a device of 100 pixels per millimetre: fine enough
// that rounding inside the font engine does not show in millimetres.
constexpr double kMeasurePixelsPerMm = 100.0;
constexpr double kEpsilon = 1e-9;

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

// Room between the last row of a framed box and its frame.
constexpr double kFramePaddingMm = 1.5;

// The smallest size a text is shrunk to so that it fits its box; below it a
// text wraps instead.
constexpr double kFloorPointSize = 6.0;
constexpr double kFitStep = 0.25;

// The font at which `widest` (in the font given) fits `widthMm`: the font
// itself when it fits, else smaller in quarter points down to the floor.
FontSpec shrunkToFit(const FontSpec& font, double widestMm, double widthMm) {
  if (widthMm <= 0 || widestMm <= widthMm + kEpsilon || font.pointSize <= kFloorPointSize) return font;
  FontSpec fitted = font;
  // Widths scale nearly linearly with the size: start there, then step down.
  fitted.pointSize = std::max(kFloorPointSize, std::floor(font.pointSize * widthMm / widestMm / kFitStep) * kFitStep);
  return fitted;
}

double widestWordMm(const QString& text, const FontSpec& font) {
  const QFontMetricsF metrics = metricsFor(font);
  double widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
      widest = std::max(widest, metrics.horizontalAdvance(word) / kMeasurePixelsPerMm);
  return widest;
}

double widestLineMm(const QString& text, const FontSpec& font) {
  const QFontMetricsF metrics = metricsFor(font);
  double widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    widest = std::max(widest, metrics.horizontalAdvance(line) / kMeasurePixelsPerMm);
  return widest;
}

// A single-line text in a box of widthMm: shrunk until it fits.
FontSpec fittedLineFont(const QString& text, const FontSpec& font, double widthMm) {
  FontSpec fitted = shrunkToFit(font, widestLineMm(text, font), widthMm);
  while (fitted.pointSize > kFloorPointSize && widestLineMm(text, fitted) > widthMm + kEpsilon)
    fitted.pointSize = std::max(kFloorPointSize, fitted.pointSize - kFitStep);
  return fitted;
}

// A wrapping text: shrunk until its longest word fits a line.
FontSpec fittedWordFont(const QString& text, const FontSpec& font, double widthMm) {
  FontSpec fitted = shrunkToFit(font, widestWordMm(text, font), widthMm);
  while (fitted.pointSize > kFloorPointSize && widestWordMm(text, fitted) > widthMm + kEpsilon)
    fitted.pointSize = std::max(kFloorPointSize, fitted.pointSize - kFitStep);
  return fitted;
}

// A laid-out piece of content: drawing operations relative to its top-left
// corner, the headings among them, its height and the places where it may be
// split over two pages (between table rows).
struct Block {
  std::vector<DrawOp> ops;
  std::vector<std::pair<size_t, OutlineLevel>> headings;
  std::vector<double> breaks;
  double height = 0;

  void append(Block&& other, double dx, double dy, bool keepBreaks) {
    const size_t base = ops.size();
    for (DrawOp& op : other.ops) {
      std::visit(
          [&](auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, LineOp>) {
              o.x1 += dx;
              o.x2 += dx;
              o.y1 += dy;
              o.y2 += dy;
            } else {
              o.x += dx;
              o.y += dy;
            }
          },
          op);
      ops.push_back(std::move(op));
    }
    for (const auto& [index, level] : other.headings) headings.emplace_back(base + index, level);
    if (keepBreaks) {
      for (double y : other.breaks) breaks.push_back(y + dy);
    }
  }
};

// The bottom of the lowest text of a block; 0 without text.
double textBottom(const Block& block) {
  double bottom = 0;
  for (const DrawOp& op : block.ops) {
    if (const auto* text = std::get_if<TextOp>(&op); text && !text->text.isEmpty())
      bottom = std::max(bottom, text->y + text->height);
    if (const auto* rich = std::get_if<RichTextOp>(&op)) bottom = std::max(bottom, rich->y + rich->height);
  }
  return bottom;
}

double opTop(const DrawOp& op) {
  return std::visit(
      [](const auto& o) -> double {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, LineOp>) {
          return std::min(o.y1, o.y2);
        } else {
          return o.y;
        }
      },
      op);
}

template <class T>
const T& unwrap(const T& value) {
  return value;
}
template <class T>
const T& unwrap(const Nested<T>& value) {
  return *value;
}

// What a row of a table reads its fields from.
struct RecordContext {
  const DataSource* source = nullptr;
  int record = -1;
};

class Composer {
 public:
  Composer(const ReportDefinition& report, PageInfo page, double anchorShift)
      : report_(report), page_(page), anchorShift_(anchorShift) {}

  // Lays out the components of a band, box or table row in a container of the given width.
  Block composeItems(const std::vector<Component>& items, double width, double minHeight, const RecordContext& row) {
    Block block;
    struct Placed {
      double designBottom;
      double top;
      double end;  // where a follower starts counting its distance
    };
    std::map<QString, Placed> placed;
    double bottom = minHeight;
    for (size_t index = 0; index < items.size(); ++index) {
      const Component& item = items[index];
      labelRoom_ = std::holds_alternative<Label>(item) ? roomRightOf(items, index, width) : 0.0;
      std::visit(
          [&](const auto& wrapped) {
            const auto& c = unwrap(wrapped);
            double top = c.y;
            if (!c.follows.isEmpty()) {
              if (auto before = placed.find(c.follows); before != placed.end()) {
                top = before->second.end + std::max(0.0, c.y - before->second.designBottom);
              }
            }
            Block piece;
            bool shown = c.visible;
            if (shown) piece = composeOne(c, width, row);
            const double height = shown ? piece.height : 0.0;
            double end = top + height;
            if constexpr (std::is_same_v<std::decay_t<decltype(c)>, Region>) {
              if (shown) end += c.bottomOffset;
            }
            placed[c.name] = Placed{c.y + designHeight(c), top, shown ? end : top};
            if (!shown) return;
            const double dx = componentX(c);
            block.append(std::move(piece), dx, top, true);
            bottom = std::max(bottom, top + height);
          },
          item);
    }
    labelRoom_ = 0;
    block.height = bottom;
    return block;
  }

  Block composeBand(const Band& band, double width) {
    return composeItems(band.components, width, band.height, RecordContext{});
  }

 private:
  template <class T>
  double componentX(const T& c) const {
    if constexpr (std::is_same_v<T, Label> || std::is_same_v<T, Image>) {
      if (c.anchor == Anchor::Right) return c.x + anchorShift_;
    }
    return c.x;
  }

  // The room a label without a width of its own has: up to the nearest
  // visible sibling that starts to its right on the same line, less a small
  // gap, or up to its container's right edge.
  double roomRightOf(const std::vector<Component>& items, size_t index, double containerWidth) const {
    constexpr double kGap = 1.0;
    const Label& label = std::get<Label>(items[index]);
    if (label.width > 0 || label.variable != SystemVariable::None) return 0.0;
    const double left = componentX(label);
    const double top = label.y, bottom = label.y + lineHeightMm(label.font);
    double room = containerWidth - left;
    for (size_t other = 0; other < items.size(); ++other) {
      if (other == index) continue;
      std::visit(
          [&](const auto& wrapped) {
            const auto& c = unwrap(wrapped);
            using T = std::decay_t<decltype(c)>;
            if constexpr (!std::is_same_v<T, Line>) {
              if (!c.visible) return;
              const double x = componentX(c);
              const double otherBottom = c.y + designHeight(c);
              if (x > left + kEpsilon && c.y < bottom - kEpsilon && otherBottom > top + kEpsilon) {
                room = std::min(room, x - left - kGap);
              }
            }
          },
          items[other]);
    }
    return std::max(room, 0.0);
  }

  // The height a component has in the layout, before anything stretches.
  double designHeight(const Label& c) const { return lineHeightMm(c.font); }
  double designHeight(const Memo& c) const { return std::max(c.height, lineHeightMm(c.font)); }
  double designHeight(const Image& c) const { return c.height; }
  double designHeight(const Line& c) const { return c.weightPt * 25.4 / 72.0; }
  double designHeight(const RichText& c) const { return lineHeightMm(c.font); }
  double designHeight(const DataField& c) const { return std::max(c.height, lineHeightMm(c.font)); }
  double designHeight(const Calc& c) const { return lineHeightMm(c.font); }
  double designHeight(const Region& c) const { return c.height; }
  double designHeight(const SubReport& c) const { return c.title.height + c.detail.height + c.summary.height; }

  HandledText handlerText(const QString& name, const QString& text) const {
    if (auto handler = report_.textHandlers.find(name); handler != report_.textHandlers.end()) {
      Label label;
      label.name = name;
      label.text = text;
      return handler->second(label, page_);
    }
    return text;
  }

  HandledText labelText(const Label& label) const {
    switch (label.variable) {
      case SystemVariable::PageNumber:
        return QString::number(page_.page);
      case SystemVariable::PageCount:
        // The first pass does not know the count yet; a placeholder of the
        // same kind keeps the widths alike.
        return QString::number(page_.pageCount > 0 ? page_.pageCount : 0);
      case SystemVariable::None:
        break;
    }
    if (auto handler = report_.textHandlers.find(label.name); handler != report_.textHandlers.end()) {
      return handler->second(label, page_);
    }
    return label.text;
  }

  // Gives every text of a block the colour a handler chose.
  static Block coloured(Block block, const HandledText& handled) {
    if (!handled.colour) return block;
    for (DrawOp& op : block.ops) {
      if (auto* text = std::get_if<TextOp>(&op)) text->colour = *handled.colour;
    }
    return block;
  }

  QString valueText(const QVariant& value, const QString& format) const {
    if (!value.isValid() || value.isNull()) return {};
    const auto type = value.metaType().id();
    const bool numeric = type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int ||
                         type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong;
    if (numeric && !format.isEmpty()) return formatNumber(value.toDouble(), format, report_.locale);
    if (type == QMetaType::Double || type == QMetaType::Float) return report_.locale.toString(value.toDouble());
    return value.toString();
  }

  // One line of text. In a box of a given width a text too wide for it is
  // shrunk, down to the floor size; one still too wide there wraps.
  static Block textLine(const QString& text, double width, const FontSpec& wanted, Align align) {
    const FontSpec font = width > 0 ? fittedLineFont(text, wanted, width) : wanted;
    if (width > 0 && widestLineMm(text, font) > width + kEpsilon) return wrapped(text, width, 0, font, align);
    Block block;
    TextOp op;
    op.text = text;
    op.font = font;
    op.align = align;
    op.width = width > 0 ? width : textWidthMm(text, font);
    op.height = lineHeightMm(font);
    block.height = op.height;
    block.ops.emplace_back(std::move(op));
    return block;
  }

  static Block wrapped(const QString& text, double width, double minHeight, const FontSpec& wanted, Align align) {
    const FontSpec font = width > 0 ? fittedWordFont(text, wanted, width) : wanted;
    Block block;
    const double lineHeight = lineHeightMm(font);
    double y = 0;
    for (const QString& line : wrapText(text, font, width)) {
      block.ops.push_back(TextOp{0, y, width, lineHeight, line, font, align, -1});
      y += lineHeight;
    }
    block.height = std::max(minHeight, y);
    return block;
  }

  static Block rich(const QString& text, double width, const FontSpec& font, bool bulleted) {
    Block block;
    const double height = richTextHeightMm(text, font, bulleted, width);
    block.ops.push_back(RichTextOp{0, 0, width, height, text, font, bulleted});
    block.height = height;
    return block;
  }

  Block composeOne(const Label& c, double, const RecordContext&) {
    const HandledText handled = labelText(c);
    // A label as wide as its text keeps that width while it fits its room.
    double width = c.width;
    if (width <= 0 && labelRoom_ > 0 && textWidthMm(handled.text, c.font) > labelRoom_ + kEpsilon) width = labelRoom_;
    Block block = coloured(textLine(handled.text, width, c.font, c.align), handled);
    if (c.outline != OutlineLevel::None && handled.heading && !std::get<TextOp>(block.ops.front()).text.isEmpty()) {
      block.headings.emplace_back(0, c.outline);
    }
    return block;
  }

  Block composeOne(const Memo& c, double, const RecordContext&) {
    const HandledText handled = handlerText(c.name, c.text);
    return coloured(wrapped(handled.text, c.width, c.height, c.font, Align::Left), handled);
  }

  Block composeOne(const Image& c, double, const RecordContext&) {
    Block block;
    block.ops.push_back(ImageOp{0, 0, c.width, c.height, c.picture, c.keepAspect, c.vector, c.formula, c.name});
    block.height = c.height;
    return block;
  }

  Block composeOne(const Line& c, double containerWidth, const RecordContext&) {
    Block block;
    const double width = c.width > 0 ? c.width : containerWidth - c.x;
    block.ops.emplace_back(std::in_place_type<LineOp>, LineOp{0, 0, width, 0, c.weightPt});
    block.height = designHeight(c);
    return block;
  }

  Block composeOne(const RichText& c, double, const RecordContext&) {
    return rich(handlerText(c.name, c.text).text, c.width, c.font, c.bulleted);
  }

  Block composeOne(const DataField& c, double, const RecordContext& row) {
    const QVariant value = row.source ? row.source->value(row.record, c.field) : QVariant();
    // A field's print handler sees the value about to print and may change it or its colour.
    const HandledText handled = handlerText(c.name, valueText(value, c.displayFormat));
    switch (c.kind) {
      case FieldKind::Text: {
        Block block = coloured(textLine(handled.text, c.width, c.font, c.align), handled);
        block.height = std::max(block.height, c.height);
        return block;
      }
      case FieldKind::Memo:
        return coloured(wrapped(handled.text, c.width, c.height, c.font, c.align), handled);
      case FieldKind::RichText:
        return rich(handled.text, c.width, c.font, c.bulleted);
    }
    return {};
  }

  Block composeOne(const Calc& c, double, const RecordContext&) {
    double sum = 0;
    if (const DataSource* source = dataSource(c.pipeline)) {
      for (int record = 0; record < source->recordCount(); ++record) {
        bool ok = false;
        const double value = source->value(record, c.field).toDouble(&ok);
        if (ok) sum += value;
      }
    }
    return textLine(valueText(QVariant(sum), c.displayFormat), c.width, c.font, c.align);
  }

  Block composeOne(const Region& c, double containerWidth, const RecordContext& row) {
    const double width = c.width > 0 ? c.width : containerWidth - c.x;
    Block content = composeItems(c.components, width, c.height, row);
    // A frame keeps a little room below its last line of text, so its line
    // never touches the descenders of that text.
    if (c.outlined) content.height = std::max(content.height, textBottom(content) + kFramePaddingMm);
    if (!c.stretch && c.height > 0) content.height = c.height;
    if (!c.outlined) return content;
    Block block;
    block.height = content.height;
    block.append(std::move(content), 0, 0, true);
    // The frame is drawn last: a picture reaching the box's edge paints its
    // opaque background over whatever lies under it.
    block.ops.emplace_back(std::in_place_type<RectOp>, RectOp{0, 0, width, block.height, 0.75});
    return block;
  }

  Block composeOne(const SubReport& c, double containerWidth, const RecordContext& outer) {
    const double width = c.width > 0 ? c.width : containerWidth - c.x;
    Block block = composeItems(c.title.components, width, c.title.height, outer);
    double y = block.height;
    const DataSource* source = c.pipeline.isEmpty() ? nullptr : dataSource(c.pipeline);
    // A child report without a data source prints its detail once; a named
    // source that is missing has no rows.
    const int rows = c.pipeline.isEmpty() ? 1 : (source ? std::max(0, source->recordCount()) : 0);
    for (int record = 0; record < rows; ++record) {
      const RecordContext row = source ? RecordContext{source, record} : outer;
      Block detail = composeItems(c.detail.components, width, c.detail.height, row);
      if (record > 0) block.breaks.push_back(y);
      const double height = detail.height;
      block.append(std::move(detail), 0, y, true);
      y += height;
    }
    if (rows > 0 && !c.summary.components.empty()) block.breaks.push_back(y);
    Block summary = composeItems(c.summary.components, width, c.summary.height, outer);
    const double summaryHeight = summary.height;
    block.append(std::move(summary), 0, y, true);
    block.height = y + summaryHeight;
    return block;
  }

  const DataSource* dataSource(const QString& name) const {
    auto found = report_.dataSources.find(name);
    return found == report_.dataSources.end() ? nullptr : found->second.get();
  }

  const ReportDefinition& report_;
  PageInfo page_;
  double anchorShift_;
  double labelRoom_ = 0;  // of the label being composed; 0: no limit
};

class Paginator {
 public:
  Paginator(const ReportDefinition& report, int pageCount) : report_(report), pageCount_(pageCount) {}

  PageList run() {
    for (const Section& section : report_.sections) {
      if (!section.visible) continue;
      placeSection(section);
    }
    if (result_.pages.empty()) startPage(report_.pageSetup, nullptr);
    return std::move(result_);
  }

 private:
  Composer composer() const {
    return Composer(report_, PageInfo{pageNumber(), pageCount_},
                    setup_.printableWidth() - report_.pageSetup.printableWidth());
  }

  void startPage(const PageSetup& setup, const Section* section) {
    setup_ = setup;
    pageBands_ = section && (section->header || section->footer) ? section : nullptr;
    const Band& header = section && section->header ? *section->header : report_.header;
    const Band& footer = section && section->footer ? *section->footer : report_.footer;
    Page page;
    page.widthMm = setup.paperWidth;
    page.heightMm = setup.paperHeight;
    result_.pages.push_back(std::move(page));
    bodyTop_ = setup.marginTop + header.height;
    bodyBottom_ = setup.paperHeight - setup.marginBottom - footer.height;
    y_ = bodyTop_;
    emitWhole(composer().composeBand(header, setup.printableWidth()), setup.marginTop);
    emitWhole(composer().composeBand(footer, setup.printableWidth()), bodyBottom_);
  }

  bool pageHasBody() const { return !result_.pages.empty() && y_ > bodyTop_ + kEpsilon; }
  double bodyHeight() const { return bodyBottom_ - bodyTop_; }

  void placeSection(const Section& section) {
    const PageSetup& setup = section.pageSetup ? *section.pageSetup : report_.pageSetup;
    // A section with its own header and footer gets pages of its own.
    const Section* bands = section.header || section.footer ? &section : nullptr;
    if (result_.pages.empty() || !(setup == setup_) || bands != pageBands_ ||
        ((section.startsNewPage || breakPending_) && pageHasBody())) {
      startPage(setup, &section);
    }
    breakPending_ = false;
    currentSection_ = &section;
    Block title = composer().composeBand(section.title, setup_.printableWidth());
    // A title that would stand alone at the foot of a page goes with the first box.
    const Region* first = firstVisible(section);
    const double firstBox = first ? composeRegion(*first).height : 0.0;
    if (y_ + title.height + std::min(firstBox, bodyHeight() - title.height) > bodyBottom_ && pageHasBody()) {
      startPage(setup, &section);
      title = composer().composeBand(section.title, setup_.printableWidth());
    }
    const double titleHeight = title.height;
    emitWhole(std::move(title), y_);
    y_ += titleHeight;
    for (const Region& region : section.regions) {
      if (!region.visible) continue;
      placeRegion(region);
    }
    currentSection_ = nullptr;
  }

  static const Region* firstVisible(const Section& section) {
    for (const Region& region : section.regions) {
      if (region.visible) return &region;
    }
    return nullptr;
  }

  Block composeRegion(const Region& region) {
    Region top = region;
    top.x = 0;
    top.y = 0;
    if (top.width <= 0) top.width = setup_.printableWidth();
    Block block = composer().composeItems({Component(Nested<Region>(top))}, setup_.printableWidth(), 0, RecordContext{});
    return block;
  }

  void newPage() { startPage(setup_, currentSection_); }

  void placeRegion(const Region& region) {
    // A page break of its own (no content) takes effect only when more
    // content follows, so it never leaves an empty page behind.
    if (region.components.empty() && region.pageBreakBefore) {
      breakPending_ = true;
      return;
    }
    if ((region.pageBreakBefore || breakPending_) && pageHasBody()) newPage();
    breakPending_ = false;
    Block block = composeRegion(region);
    // Keep together: a box that does not fit goes to the next page. Only a box
    // taller than a whole page is split, between the rows of its tables; with
    // no place to split it is drawn from the top of a page and cut at its end.
    if (y_ + block.height > bodyBottom_ + kEpsilon && block.height <= bodyHeight() + kEpsilon && pageHasBody()) {
      newPage();
      block = composeRegion(region);
    }
    double from = 0;
    while (true) {
      const double available = bodyBottom_ - y_;
      if (block.height - from <= available + kEpsilon) {
        emitSlice(block, from, block.height, region.outlined);
        y_ += block.height - from + region.bottomOffset;
        return;
      }
      double cut = -1;
      for (double at : block.breaks) {
        if (at > from + kEpsilon && at <= from + available + kEpsilon) cut = std::max(cut, at);
      }
      if (cut < 0) {
        if (pageHasBody()) {
          newPage();
          continue;
        }
        emitSlice(block, from, block.height, region.outlined);
        y_ += block.height - from + region.bottomOffset;
        return;
      }
      emitSlice(block, from, cut, region.outlined);
      newPage();
      from = cut;
    }
  }

  // Puts the part [from, to) of a block at the current position; a split box
  // draws its frame around each part.
  void emitSlice(const Block& block, double from, double to, bool framed) {
    const double left = setup_.marginLeft;
    const double dy = y_ - from;
    const bool whole = from <= kEpsilon && to >= block.height - kEpsilon;
    for (size_t i = 0; i < block.ops.size(); ++i) {
      const DrawOp& op = block.ops[i];
      if (!whole) {
        if (const auto* rect = std::get_if<RectOp>(&op); rect && framed && i + 1 == block.ops.size()) {
          page().ops.emplace_back(std::in_place_type<RectOp>, RectOp{left + rect->x, y_, rect->width, to - from, rect->weightPt});
          continue;
        }
        const double top = opTop(op);
        if (top < from - kEpsilon || top >= to - kEpsilon) continue;
      }
      emitOp(block, i, left, dy);
    }
  }

  void emitWhole(Block block, double top) {
    for (size_t i = 0; i < block.ops.size(); ++i) emitOp(block, i, setup_.marginLeft, top);
  }

  void emitOp(const Block& block, size_t index, double dx, double dy) {
    DrawOp op = block.ops[index];
    std::visit(
        [&](auto& o) {
          using T = std::decay_t<decltype(o)>;
          if constexpr (std::is_same_v<T, LineOp>) {
            o.x1 += dx;
            o.x2 += dx;
            o.y1 += dy;
            o.y2 += dy;
          } else {
            o.x += dx;
            o.y += dy;
          }
        },
        op);
    for (const auto& [headingIndex, level] : block.headings) {
      if (headingIndex != index) continue;
      auto& text = std::get<TextOp>(op);
      text.outlineEntry = addOutlineEntry(text.text, level, text.y);
    }
    page().ops.push_back(std::move(op));
  }

  Page& page() { return result_.pages.back(); }
  int pageNumber() const { return static_cast<int>(result_.pages.size()); }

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
  const Section* currentSection_ = nullptr;
  const Section* pageBands_ = nullptr;
  bool breakPending_ = false;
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
    for (QString word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      // A word wider than a whole line is broken between its characters.
      while (width > 0 && word.size() > 1 && metrics.horizontalAdvance(word) > width) {
        if (!line.isEmpty()) {
          lines.push_back(line);
          line.clear();
        }
        qsizetype take = word.size() - 1;
        while (take > 1 && metrics.horizontalAdvance(word.left(take)) > width) --take;
        lines.push_back(word.left(take));
        word.remove(0, take);
      }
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
  PageList pages = Paginator(report, static_cast<int>(first.pages.size())).run();
  pages.title = report.title;
  pages.language = report.language;
  return pages;
}

}  // namespace roofplan::report
