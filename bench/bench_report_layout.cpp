// The report engine: laying out a long printout (boxes of captions and a
// parts list of many rows fed by a data source, two passes) and writing it as
// PDF with its outline and JPEG pictures.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "report/PdfExport.h"
#include "report/ReportLayout.h"

namespace {

namespace e = roofplan::report;

// Builds the whole definition in memory with fixed texts, so `partsRows` alone changes the length
// of the printout. The boxed sections stay the same size for every argument.
e::ReportDefinition longReport(int partsRows) {
  e::ReportDefinition report;
  report.header.height = 22.225;
  e::Label title;
  title.name = "editProjektbezeichnung";
  title.x = 2;
  title.y = 5;
  title.text = "Halle Süd";
  report.header.components.push_back(title);
  report.footer.height = 15.081;
  e::Label page;
  page.name = "ppSystemVariable3";
  page.x = 154;
  page.y = 3.44;
  page.variable = e::SystemVariable::PageNumber;
  report.footer.components.push_back(page);

  // Each row holds its values in the order of the column names given to the data source below. Row
  // 2, for example, is "A-2", a description ending in 2, price 14.5 and weight 0.7.
  std::vector<std::vector<QVariant>> rows;
  for (int i = 0; i < partsRows; ++i) {
    rows.push_back({QStringLiteral("A-%1").arg(i), QStringLiteral("Dachhaken Edelstahl, verstellbar, Typ %1").arg(i),
                    12.5 + i, 0.35 * i});
  }
  // The key must equal `parts.pipeline` further down, since the sub-report names its rows by this
  // string. The rows are moved out here, so `rows` must not be read afterwards.
  report.dataSources["ppJITPipeline_Stueckliste"] = std::make_shared<e::RowDataSource>(
      QStringList{"ItemNo", "Desc", "Price", "Weight"}, std::move(rows));

  // 8 sections of 4 boxes with 6 caption and value pairs give 192 pairs, whatever the number of
  // parts rows. Names carry the section, box and row index, which keeps them distinct.
  for (int s = 0; s < 8; ++s) {
    e::Section section;
    section.name = QStringLiteral("Section%1").arg(s);
    section.title.height = 13.229;
    e::Label headline;
    headline.name = section.name + "Headline";
    headline.x = 5;
    headline.y = 3.44;
    headline.font.pointSize = 14;
    headline.text = QStringLiteral("Abschnitt %1").arg(s);
    headline.outline = e::OutlineLevel::Headline;
    section.title.components.push_back(headline);
    for (int b = 0; b < 4; ++b) {
      e::Region box;
      box.name = QStringLiteral("Box%1_%2").arg(s).arg(b);
      for (int r = 0; r < 6; ++r) {
        e::Label caption;
        caption.name = box.name + QStringLiteral("Caption%1").arg(r);
        caption.x = 8;
        // Rows step down by 5.027 from 10, so the sixth caption (r = 5) sits at 35.135. The value
        // beside it takes the same y.
        caption.y = 10 + r * 5.027;
        caption.text = QStringLiteral("Schneelast auf dem Boden");
        e::Memo value;
        value.name = box.name + QStringLiteral("Value%1").arg(r);
        value.x = 60;
        value.y = caption.y;
        value.width = 100;
        value.text = QStringLiteral("0,85 kN/m²");
        box.components.push_back(caption);
        box.components.push_back(value);
      }
      section.regions.push_back(box);
    }
    report.sections.push_back(section);
  }

  e::SubReport parts;
  parts.name = "SubReport_StuecklistenItems";
  parts.pipeline = "ppJITPipeline_Stueckliste";
  parts.detail.height = 5;
  e::DataField number;
  number.name = "ppDBText21";
  number.field = "ItemNo";
  number.x = 1;
  number.width = 16;
  // `desc` and `price` start as copies of `number`, so a property that is not set again below
  // keeps the value given to `number`.
  e::DataField desc = number;
  desc.name = "ppDBMemoArtikelDesc";
  desc.field = "Desc";
  desc.x = 19;
  desc.width = 43.5;
  desc.kind = e::FieldKind::Memo;
  e::DataField price = number;
  price.name = "ppDBText49";
  price.field = "Price";
  price.x = 155;
  price.width = 18;
  price.align = e::Align::Right;
  price.displayFormat = "#,0.00 €;-#,0.00 €";
  parts.detail.components = {number, desc, price};
  e::Region list;
  list.name = "RegionStueckliste";
  list.outlined = false;
  list.components.push_back(e::Nested<e::SubReport>(parts));
  // The list becomes the last region of the last section, after its four boxes. `back()` needs at
  // least one section, so this must stay behind the loop above.
  report.sections.back().regions.push_back(list);
  return report;
}

// The definition is built once outside the loop, so the time covers the layout and the release of
// each page list, not the construction of the report.
void LayoutLongReport(benchmark::State& state) {
  const e::ReportDefinition report = longReport(static_cast<int>(state.range(0)));
  size_t pages = 0;
  for (auto _ : state) {
    const e::PageList list = e::layoutReport(report);
    pages = list.pages.size();
    benchmark::DoNotOptimize(pages);
  }
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(LayoutLongReport)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void WriteLongReportPdf(benchmark::State& state) {
  // The pages are laid out once before the loop. Each iteration writes them to the same path in
  // the temporary directory, which is removed when `dir` goes out of scope.
  const e::PageList pages = e::layoutReport(longReport(static_cast<int>(state.range(0))));
  QTemporaryDir dir;
  const QString path = dir.filePath("Bericht.pdf");
  for (auto _ : state) {
    QString error;
    if (!e::writePdf(pages, path, &error)) state.SkipWithError(error.toStdString().c_str());
  }
  state.counters["pages"] = static_cast<double>(pages.pages.size());
}
BENCHMARK(WriteLongReportPdf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin when the application object is constructed, so the variable has
  // to be set before that. This replaces a value already set in the environment.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
