/*
 * Fills a report layout with what the report module has computed, so that the engine can print it.
 * BindReport copies the module's recorded state, such as paper, visibility, positions, texts and
 * pictures, into components found by name; a component without an entry keeps its laid-out value.
 * Rows and handled captions are not copied: PipelineSource and the text handlers ask the module
 * for them when they are called. The returned definition therefore refers to the module, which
 * must outlive it. RichTextContent reduces RTF source to plain text on the way.
 */
#include "planner/ui/report/ReportBinding.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLocale>

#include <iterator>

#include "objectstore/ProjectDataList.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/DataModuleReport.h"
#include "planner/core/results/ArticlePictures.h"
#include "planner/ui/report/ReportLayoutData.h"
#include "platform/Locale.h"
#include "report/FormulaPicture.h"

namespace planner::report {

namespace e = roofplan::report;

namespace {

// Empty and null both become an invalid QVariant, so the engine cannot tell them apart. Currency
// is handed over as a double, and types not named here go as their text.
QVariant toQVariant(const platform::Variant& value) {
  switch (value.Type()) {
    case platform::VariantType::Empty:
    case platform::VariantType::Null:
      return {};
    case platform::VariantType::Integer:
      // The detour through double is exact for whole numbers up to 2^53.
      return QVariant(static_cast<qlonglong>(value.AsDouble()));
    case platform::VariantType::Double:
    case platform::VariantType::Currency:
      return QVariant(value.AsDouble());
    default:
      return QVariant(QString::fromStdString(value.AsString()));
  }
}

// A module pipeline seen by the engine. The record count is the builders'; a
// pipeline no builder counted has no rows (the layout's 99999999 would make
// the engine ask for rows nobody filled).
class PipelineSource : public e::DataSource {
 public:
  // Keeps references only; the pipeline and the state must live as long as the source.
  PipelineSource(TJITPipeline& pipeline, const ComponentState& state) : pipeline_(pipeline), state_(state) {}
  QStringList fields() const override {
    QStringList names;
    for (const PipelineField& field : pipeline_.Fields()) names << QString::fromStdString(field.name);
    return names;
  }
  int recordCount() const override {
    // Both the layout's placeholder count and a negative count end as 0 rows.
    const int32_t count = state_.RecordCount(pipeline_.Name());
    return count == kLayoutRecordCount ? 0 : std::max(0, count);
  }
  QVariant value(int record, const QString& field) const override {
    // Reading moves the pipeline's current record, although the method is const. Because the index
    // is set before every read, the engine may ask for records in any order, but other code using
    // the pipeline must not expect its position to survive.
    pipeline_.SetRecordIndex(record);
    return toQVariant(pipeline_.GetFieldValue(field.toStdString()));
  }

 private:
  TJITPipeline& pipeline_;
  const ComponentState& state_;
};

// Declared ahead because bands and components call each other: a component can hold a sub-report,
// whose bands hold components again.
template <class F>
void forEachComponent(std::vector<e::Component>& components, F&& visit);

template <class F>
void forEachInBand(e::Band& band, F&& visit) {
  forEachComponent(band.components, visit);
}

template <class F>
void forEachComponent(std::vector<e::Component>& components, F&& visit) {
  // A container is visited before its contents, at any depth. The visitor gets the real component
  // and may change it in place.
  for (e::Component& component : components) {
    visit(component);
    if (auto* region = std::get_if<e::Nested<e::Region>>(&component)) {
      forEachComponent((*region)->components, visit);
    } else if (auto* sub = std::get_if<e::Nested<e::SubReport>>(&component)) {
      forEachInBand((*sub)->title, visit);
      forEachInBand((*sub)->detail, visit);
      forEachInBand((*sub)->summary, visit);
    }
  }
}

template <class F>
void forEachInReport(e::ReportDefinition& report, F&& visit) {
  forEachInBand(report.header, visit);
  forEachInBand(report.footer, visit);
  for (e::Section& section : report.sections) {
    forEachInBand(section.title, visit);
    // Section headers and footers are optional, unlike the title band.
    if (section.header) forEachInBand(*section.header, visit);
    if (section.footer) forEachInBand(*section.footer, visit);
    for (e::Region& region : section.regions) {
      // A section stores its regions directly, not as components, so each is wrapped in one to let
      // the visitor treat it like any other. The wrapper holds a copy, so the result is written
      // back below; without that, changes to the region and everything in it would be lost. A
      // visitor must not keep pointers to what it sees, as these copies are temporary.
      e::Component wrapped = e::Nested<e::Region>(region);
      std::vector<e::Component> one{wrapped};
      forEachComponent(one, visit);
      region = *std::get<e::Nested<e::Region>>(one.front());
    }
  }
}

QString componentName(const e::Component& component) {
  return std::visit(
      [](const auto& c) -> QString {
        using T = std::decay_t<decltype(c)>;
        // Regions and sub-reports sit behind a Nested wrapper and are reached through the arrow;
        // the remaining types carry the name themselves.
        if constexpr (std::is_same_v<T, e::Nested<e::Region>> || std::is_same_v<T, e::Nested<e::SubReport>>) {
          return c->name;
        } else {
          return c.name;
        }
      },
      component);
}

// Gives no value when the name is unknown or when that kind of component has no font; the second
// case is decided per type at compile time.
std::optional<e::FontSpec> fontOf(e::ReportDefinition& report, const std::string& name) {
  e::Component* component = e::findComponent(report, QString::fromStdString(name));
  if (!component) return std::nullopt;
  return std::visit(
      [](const auto& c) -> std::optional<e::FontSpec> {
        if constexpr (requires { c.font; }) {
          return c.font;
        } else {
          return std::nullopt;
        }
      },
      *component);
}

QImage toQImage(const ReportImage& picture) {
  // A picture with fewer pixels than its size calls for gives a null image, which keeps the copy
  // below within the buffer: 3 x 2 needs at least 6 pixels.
  if (picture.IsNull() || picture.pixels.size() < static_cast<size_t>(picture.width) * picture.height) return {};
  QImage image(picture.width, picture.height, QImage::Format_ARGB32);
  for (int y = 0; y < picture.height; ++y) {
    std::copy_n(picture.pixels.begin() + static_cast<ptrdiff_t>(y) * picture.width, picture.width,
                reinterpret_cast<uint32_t*>(image.scanLine(y)));
  }
  return image;
}

// An article's picture file: at most the size of a picture download, decoded
// within a fixed allocation limit; a null image for anything unreadable.
QImage readPictureFile(const std::string& path) {
  constexpr int kMaxDecodeMiB = 64;
  QFile input(QString::fromStdString(path));
  if (!input.open(QIODevice::ReadOnly) || input.size() > static_cast<qint64>(kMaxPictureBytes)) return {};
  // Asks for one byte more than allowed. The size check above can be outdated or, for a device
  // that reports no size, meaningless; an extra byte that does arrive shows that the file is too
  // large.
  QByteArray bytes = input.read(static_cast<qint64>(kMaxPictureBytes) + 1);
  if (bytes.size() > static_cast<qsizetype>(kMaxPictureBytes)) return {};
  // The buffer reads from bytes without copying them, so bytes has to be declared before it and
  // outlive it.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // The limit covers the decoded picture, since a small compressed file can unpack to a huge one.
  // Beyond it the reader fails and returns a null image.
  reader.setAllocationLimit(kMaxDecodeMiB);
  return reader.read();
}

void applyGeometry(e::Component& component, const ComponentState& state) {
  const std::string name = componentName(component).toStdString();
  // Calls the setter only when the state has an entry for this name, so each coordinate can be
  // overridden on its own.
  auto apply = [&](const std::map<std::string, double>& values, auto&& set) {
    if (auto it = values.find(name); it != values.end()) set(it->second);
  };
  std::visit(
      [&](auto& wrapped) {
        // Gives the component itself, unwrapping a Nested region or sub-report, so the assignments
        // below work on either form.
        auto& c = [&]() -> auto& {
          if constexpr (requires { *wrapped; wrapped->name; }) {
            return *wrapped;
          } else {
            return wrapped;
          }
        }();
        apply(state.left, [&](double v) { c.x = v; });
        apply(state.top, [&](double v) { c.y = v; });
        // Types without a width or height member skip that setting at compile time, even if the
        // state has an entry for them.
        if constexpr (requires { c.width; }) apply(state.width, [&](double v) { c.width = v; });
        if constexpr (requires { c.height; }) apply(state.height, [&](double v) { c.height = v; });
      },
      component);
}

}  // namespace

// Walks the RTF source once, tracking the group depth, and keeps just characters and breaks;
// fonts, sizes and other formatting are dropped. "{\rtf1 A\par B}" gives A, a line break and B.
// Text that does not start as RTF is returned unchanged, and line breaks at the end of converted
// text are removed.
QString RichTextContent(const std::string& text) {
  const QString source = QString::fromStdString(text);
  if (!source.startsWith(QStringLiteral("{\\rtf"))) return source;
  QString out;
  int depth = 0;
  int skipDepth = -1;  // inside a destination group such as {\*\...} or {\fonttbl ...}
  for (qsizetype i = 0; i < source.size(); ++i) {
    const QChar c = source[i];
    if (c == u'{') {
      ++depth;
      continue;
    }
    if (c == u'}') {
      // Leaving the group that started the skipping ends it. In "{\rtf1{\fonttbl{\f0 Arial;}}A}"
      // skipping starts at depth 2, the brace closing depth 3 changes nothing, the next one ends
      // it, and A is kept.
      if (depth == skipDepth) skipDepth = -1;
      --depth;
      continue;
    }
    if (c == u'\\') {
      // An escaped brace or backslash is text. Taking both characters here keeps the brace from
      // being counted as a group.
      if (i + 1 < source.size() && (source[i + 1] == u'\\' || source[i + 1] == u'{' || source[i + 1] == u'}')) {
        if (skipDepth < 0) out += source[i + 1];
        ++i;
        continue;
      }
      if (i + 1 < source.size() && source[i + 1] == u'\'') {
        bool ok = false;
        // Two hex digits name one character: \'e4 is 228, the letter ä. Advancing by 3, plus the
        // loop's own step, passes all four characters of the escape.
        const int code = source.mid(i + 2, 2).toInt(&ok, 16);
        if (ok && skipDepth < 0) out += QChar(code);  // Windows-1252 is Latin-1 for the umlauts
        i += 3;
        continue;
      }
      // A control word is a run of letters with an optional signed number: "\fs24" splits into fs
      // and 24.
      qsizetype j = i + 1;
      while (j < source.size() && source[j].isLetter()) ++j;
      const QString word = source.mid(i + 1, j - i - 1);
      qsizetype k = j;
      if (k < source.size() && (source[k] == u'-' || source[k].isDigit())) {
        ++k;
        while (k < source.size() && source[k].isDigit()) ++k;
      }
      const QString number = source.mid(j, k - j);
      // One space after a control word belongs to it as a delimiter; a second one would be text.
      if (k < source.size() && source[k] == u' ') ++k;
      if (word.isEmpty() && j < source.size() && source[j] == u'*') skipDepth = depth;
      // These groups hold tables and document data rather than text, so they are skipped even
      // without the star.
      if (word == u"fonttbl" || word == u"colortbl" || word == u"stylesheet" || word == u"info") skipDepth = depth;
      if (skipDepth < 0) {
        if (word == u"par" || word == u"line") out += u'\n';
        if (word == u"tab") out += u'\t';
        // The number may be negative, since RTF writes it as a signed 16-bit value: -10179 becomes
        // 55357, a UTF-16 unit. Characters beyond 16 bits arrive as two such words in a row.
        if (word == u"u") out += QChar(static_cast<char16_t>(number.toInt()));
      }
      // Stops on the last character consumed, as the loop steps on by itself. For "\par B" at
      // position 0 the word ends at 4, the space moves k to 5, and i = 4 makes B the next
      // character.
      i = (word.isEmpty() && j < source.size() && source[j] == u'*') ? j : k - 1;
      if (word == u"u" && i + 1 < source.size() && source[i + 1] != u'\\' && source[i + 1] != u'{') ++i;  // fallback char
      continue;
    }
    // Raw line breaks in the source merely wrap it; breaks in the text come from \par and \line.
    if (c == u'\r' || c == u'\n') continue;
    // Anything after the closing brace of the document has depth 0 and is ignored.
    if (skipDepth < 0 && depth > 0) out += c;
  }
  while (out.endsWith(u'\n')) out.chop(1);
  return out;
}

// Takes the layout by value, so the caller's copy stays as it was. The order of the steps matters:
// the walk over the components sets positions, texts and pictures, and the formulas afterwards
// draw into images that already have their final box.
e::ReportDefinition BindReport(TDataModule_Report& module, e::ReportDefinition layout) {
  const ComponentState& state = module.State();
  e::ReportDefinition report = std::move(layout);
  // Numbers printed through display formats use the separators in effect, as
  // the texts the module formats itself do: a print run sets those of the
  // report's language.
  report.locale = platform::CurrentLocale().decimalSeparator == ','
                      ? QLocale(QLocale::German, QLocale::Germany)
                      : QLocale(QLocale::English, QLocale::UnitedStates);

  // The document's properties: the project's name as its title, the report's language.
  if (module.Project()) report.title = QString::fromStdString(GetProjektBezeichnung(module.Project()->GetProjectInfos()));
  // Indexed by the module's language number: 0 gives de, 2 gives fr. A number of 5 or more leaves
  // the layout's language in place.
  static const char* const kLanguageTags[] = {"de", "en", "fr", "es", "it"};
  if (module.Language() < std::size(kLanguageTags)) report.language = QString::fromLatin1(kLanguageTags[module.Language()]);

  // The construction section's paper (and from it the boxes fitted to it below).
  if (auto setup = state.printerSetup.find(kKonstruktionChildReport); setup != state.printerSetup.end()) {
    // Happens only if the state has a setup for this child report and the layout has the section;
    // otherwise the laid-out paper stays.
    if (e::Section* section = e::findSection(report, kKonstruktionSection)) {
      const PrinterSetup& p = setup->second;
      section->pageSetup = e::PageSetup{p.paperWidth,  p.paperHeight, p.marginTop,
                                        p.marginBottom, p.marginLeft,  p.marginRight};
    }
  }
  for (const auto& [name, visible] : state.visible) e::setVisible(report, QString::fromStdString(name), visible);

  // The maps are keyed by component name, and each kind of component looks only into those that
  // suit it. A text recorded for an image, for instance, has no effect.
  forEachInReport(report, [&](e::Component& component) {
    applyGeometry(component, state);
    const std::string name = componentName(component).toStdString();
    if (auto* field = std::get_if<e::DataField>(&component)) {
      if (auto it = state.displayFormat.find(name); it != state.displayFormat.end()) {
        field->displayFormat = QString::fromStdString(it->second);
      }
      // An entry can switch bullets on, but its absence does not switch off those of the layout.
      if (state.bulletIndent.count(name)) field->bulleted = true;
    } else if (auto* calc = std::get_if<e::Calc>(&component)) {
      if (auto it = state.displayFormat.find(name); it != state.displayFormat.end()) {
        calc->displayFormat = QString::fromStdString(it->second);
      }
    } else if (auto* label = std::get_if<e::Label>(&component)) {
      if (auto it = state.texts.find(name); it != state.texts.end()) label->text = QString::fromStdString(it->second);
    } else if (auto* memo = std::get_if<e::Memo>(&component)) {
      if (auto it = state.texts.find(name); it != state.texts.end()) memo->text = QString::fromStdString(it->second);
    } else if (auto* rich = std::get_if<e::RichText>(&component)) {
      if (auto it = state.richTexts.find(name); it != state.richTexts.end()) rich->text = RichTextContent(it->second);
      if (state.bulletIndent.count(name)) rich->bulleted = true;
    } else if (auto* image = std::get_if<e::Image>(&component)) {
      // The picture held in memory goes in first, so a readable file replaces it and an unreadable
      // one leaves it standing.
      if (auto it = state.images.find(name); it != state.images.end()) image->picture = toQImage(it->second);
      if (auto it = state.pictureFiles.find(name); it != state.pictureFiles.end()) {
        // A picture that cannot be read leaves the image as laid out.
        if (QImage picture = readPictureFile(it->second); !picture.isNull()) image->picture = picture;
      }
    }
  });

  // Formula pictures take the font of their source caption, drawn at three times its size.
  for (const auto& [name, formula] : state.formulas) {
    e::Component* component = e::findComponent(report, QString::fromStdString(name));
    auto* image = component ? std::get_if<e::Image>(component) : nullptr;
    // A formula whose name is missing from the layout, or belongs to something other than an
    // image, is passed over.
    if (!image) continue;
    // Without a usable source caption the formula is drawn in a default FontSpec.
    const e::FontSpec font = fontOf(report, formula.fontSource).value_or(e::FontSpec{});
    e::FormelToImage(QString::fromStdString(formula.markup), *image, font, formula.tripleSize);
  }

  for (const auto& pipeline : module.Pipelines()) {
    // Sources are registered under the pipeline's name; if two shared one, the later would replace
    // the earlier.
    report.dataSources[QString::fromStdString(pipeline->Name())] = std::make_shared<PipelineSource>(*pipeline, state);
  }

  // Every caption asks the module's handlers, under the name of the component
  // whose handler serves it.
  std::vector<QString> named;
  forEachInReport(report, [&](e::Component& component) {
    // Data fields are included, so printed values pass through the module's handlers as well as
    // fixed captions.
    if (std::holds_alternative<e::Label>(component) || std::holds_alternative<e::Memo>(component) ||
        std::holds_alternative<e::RichText>(component) || std::holds_alternative<e::DataField>(component)) {
      named.push_back(componentName(component));
    }
  });
  for (const QString& name : named) {
    // The handler is registered under the component's own name but asks the module under this one,
    // so several components can share a handler. The name is worked out once and captured by
    // value; the module is captured by reference.
    const std::string handlerName = HandlerComponent(name).toStdString();
    report.textHandlers[name] = [&module, handlerName](const e::Label& label,
                                                       const e::PageInfo& page) -> e::HandledText {
      TextEvent event;
      event.component = handlerName;
      event.text = label.text.toStdString();
      event.page = page.page;
      event.top = label.y;
      // When the module does not handle the event, the engine's text goes out unchanged, and any
      // edits made to the event are ignored.
      if (!module.OnGetText(event)) return label.text;
      e::HandledText handled(QString::fromStdString(event.text));
      // Without the red flag the colour is left unset.
      if (event.red) handled.colour = QColor(Qt::red);
      // A heading's handler marks a print that is a heading with tag 1; one
      // that prints a warning instead leaves it unmarked, so no bookmark.
      handled.heading = label.outline == e::OutlineLevel::None || event.tag == 1;
      return handled;
    };
  }
  return report;
}

}  // namespace planner::report
