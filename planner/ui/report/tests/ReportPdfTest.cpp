// The whole report layout, bound to a module with rows and texts, exported
// to PDF and checked with the real tools.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "languages/ResLang.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/DataModuleReport.h"
#include "planner/ui/report/ReportBinding.h"
#include "planner/ui/report/ReportLayoutData.h"
#include "report/PdfExport.h"
#include "report/ReportLayout.h"
#include "testing/ScriptedMessageSink.h"

namespace planner::report {
namespace {

namespace e = roofplan::report;

// Returns what the command printed, with its error output mixed in, and drops the exit status.
// Callers judge by the text alone: if the pipe can't be opened the result is empty, so a search
// for an expected phrase fails instead of passing.
std::string run(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  // The buffer is not null-terminated, so each block is appended by its length.
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  pclose(pipe);
  return output;
}

// Runs of blanks as one blank: pdftotext -layout spreads words of a line apart.
std::string Collapsed(const std::string& text) {
  // Turns "Angaben   zum\n Dach" into "Angaben zum Dach", so a title can be found even when it was
  // spread out or broken across lines.
  return std::regex_replace(text, std::regex("[ \t\n]+"), " ");
}

// The page list from the layout serves as the reference: page count, paper sizes and numbering in
// the PDF are compared with it through qpdf, pdfinfo and pdftotext, which must be installed.
TEST(ReportPdf, WholeLayoutWithConstructionOnA3) {
  // Captions and headings come from the German dictionary, the header's project name from the project.
  LangList().Clear();
  languages::FillLangList_DEU(LangList());
  testing_support::ScriptedMessageSink sink;
  TProjectData project;
  SetProjektBezeichnung(project.GetProjectInfos(), "Halle Süd");
  TDataModule_Report module(sink);
  module.SetProject(&project, kMetric);
  ReportPatch patch;
  patch.Projekt = std::vector<TProjektDataRecord>{{"Projektname", "Halle Süd"}, {"Projektadresse", "Am Hang 3"}};
  patch.Bemessungshinweise = std::vector<THinweisRecord>{{"Es wird ausschließlich die Statik der Solarunterkonstruktion nachgewiesen."},
                                                         {"Die Werte für die Materialbelastbarkeit sind dem technischen Handbuch entnommen."}};
  const std::map<std::string, std::string> texts = {
      {"labelProjektInfoHeadLine", "Projektinformationen"}, {"labelProjektDatenHeadLine", "Projektdaten"},
      {"labelHausParameterHeadLine", "Gebäudedaten"},       {"labelHausMasse", "Angaben zum Dach"},
      {"labHinweise", "Bemessungsgrundlagen"},              {"plbl1", "Konstruktion"},
      {"labelStueckliste", "Stückliste"},                   {"labProjektbezeichnung", "Projekt:"},
      {"editProjektbezeichnung", "Halle Süd"},              {"ppLabel36", "Projekt:"},
      {"ppLabel37", "Halle Süd"}};
  for (const auto& [name, text] : texts) patch.state.texts[name] = text;
  // Only the construction child report gets A3 paper, 297 by 420 mm. The size check below expects
  // A4 for pages of another width.
  PrinterSetup a3;
  a3.paperWidth = 297;
  a3.paperHeight = 420;
  patch.state.printerSetup[kKonstruktionChildReport] = a3;
  patch.state.width["imageKonstruktionsansicht"] = 257;
  patch.state.width["imageKonstruktionsansicht2"] = 252;
  // These parts are switched off, so they are absent from the pages and bookmarks checked below.
  for (const char* hidden : {"RegionKonstruktionsanleitung1", "RegionKonstruktionsansicht2", "ppPageBreak1",
                             "SubReport_Statik", "SubReport_Auslastung", "SubReport_LastParameter"}) {
    patch.state.visible[hidden] = false;
  }
  // The raw string keeps the backslashes of the formula markup as they are.
  patch.state.formulas["imageLK1"] = FormulaPicture{R"(E\\{|d} = 1,35 * G\\{|k} + 1,50 * S\\{|k})", "labelLK1", true};
  module.Apply(std::move(patch));
  // The pipeline's current record picks the row when the layout asks for a field. For record 0,
  // "Bezeichner" gives "Projektname" and another field name gives "Halle Süd". The handler holds a
  // reference to the module, so the module must outlive the layout, and at() throws if the index
  // runs past the rows.
  module.Pipeline(kPipelineProjektdata)->SetHandler([&](const std::string& field) -> platform::Variant {
    const auto& row = module.Rows().Projekt.at(static_cast<size_t>(module.Pipeline(kPipelineProjektdata)->RecordIndex()));
    return platform::Variant(field == "Bezeichner" ? row.Bezeichner : row.Wert);
  });
  // A hint has a single text, so the field name is ignored.
  module.Pipeline(kPipelineBemessungshinweise)->SetHandler([&](const std::string&) -> platform::Variant {
    return platform::Variant(
        module.Rows().Bemessungshinweise.at(static_cast<size_t>(module.Pipeline(kPipelineBemessungshinweise)->RecordIndex())).Hinweis);
  });
  e::ReportDefinition report = BindReport(module, VX_Report());
  // Set after BindReport so that these handlers replace any bound for the two labels. The page
  // check below looks for this word before the page number.
  report.textHandlers["labelSeite"] = [](const e::Label&, const e::PageInfo&) { return QStringLiteral("Seite"); };
  report.textHandlers["ppLabel39"] = report.textHandlers["labelSeite"];
  const e::PageList pages = e::layoutReport(report);

  // The directory is deleted with its contents when the test ends. To keep the PDF, set the
  // variable read below to a target path; QFile::copy does not overwrite an existing file.
  QTemporaryDir dir;
  const QString path = dir.filePath("Bericht.pdf");
  QString error;
  // Everything after this reads the file, so a failed export ends the test here.
  ASSERT_TRUE(e::writePdf(pages, path, &error)) << error.toStdString();
  if (qEnvironmentVariableIsSet("ROOFPLAN_REPORT_OUT")) QFile::copy(path, qEnvironmentVariable("ROOFPLAN_REPORT_OUT"));
  const std::string file = "'" + path.toStdString() + "'";
  EXPECT_NE(run("qpdf --check " + file).find("No syntax or stream encoding errors found"), std::string::npos);

  // The page range makes pdfinfo list a size for each page. A report of more than 99 pages would
  // need a larger limit, or the size check would miss the later ones.
  const std::string info = run("pdfinfo -f 1 -l 99 " + file);
  const int count = static_cast<int>(pages.pages.size());
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +" + std::to_string(count) + "\n"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("Encrypted: +no"))) << info;
  int a3Pages = 0;
  for (int i = 1; i <= count; ++i) {
    const bool isA3 = pages.pages[static_cast<size_t>(i - 1)].widthMm == 297;
    a3Pages += isA3;
    // PDF sizes are in points, 72 to the inch: 210 mm / 25.4 * 72 = 595.28, 297 mm gives 841.89
    // and 420 mm gives 1190.55.
    const std::string size = isA3 ? "841\\.89 x 1190\\.55 pts" : "595\\.28 x 841\\.89 pts";
    EXPECT_TRUE(std::regex_search(info, std::regex("Page +" + std::to_string(i) + " size: +" + size))) << i << info;
  }
  // The loop would also accept a report made of A4 pages only, so this makes sure the printer
  // setup took effect.
  EXPECT_GE(a3Pages, 1);

  const std::string text = run("pdftotext -layout " + file + " -");
  std::vector<std::string> pageTexts;
  std::stringstream split(text);
  // pdftotext ends a page with a form feed, so piece i - 1 is the text of page i.
  for (std::string page; std::getline(split, page, '\f');) pageTexts.push_back(page);
  ASSERT_GE(static_cast<int>(pageTexts.size()), count);
  for (int i = 1; i <= count; ++i) {
    const std::string& body = pageTexts[static_cast<size_t>(i - 1)];
    EXPECT_TRUE(std::regex_search(body, std::regex("Seite +" + std::to_string(i) + " +von +" + std::to_string(count))))
        << "page " << i << "\n" << body;
    EXPECT_NE(body.find("Halle Süd"), std::string::npos) << "header on page " << i;
  }
  EXPECT_NE(text.find("Am Hang 3"), std::string::npos);
  EXPECT_NE(text.find("ausschließlich die Statik"), std::string::npos);

  // Bookmarks: every headline and box heading lands on a page that shows its
  // title; box headings nest under the headline printed before them, so they
  // lie between it and the next headline; "Konstruktion" opens an A3 page.
  const auto outlines = nlohmann::json::parse(run("qpdf --json --json-key=outlines " + file)).at("outlines");
  // The page range is tested first, so a bookmark with a bad destination fails the check instead
  // of reading outside pageTexts.
  auto shows = [&](int page, const std::string& title) {
    return page >= 1 && page <= count && Collapsed(pageTexts[static_cast<size_t>(page - 1)]).find(title) != std::string::npos;
  };
  std::vector<std::string> headlines;
  int kids = 0;
  for (size_t i = 0; i < outlines.size(); ++i) {
    const std::string title = outlines[i].at("title");
    const int page = outlines[i].at("destpageposfrom1");
    // The next headline's page is the upper bound for this one and its kids; the last headline is
    // bounded by the page count. Equal pages are allowed, since several headlines may share one:
    // with headlines on pages 2 and 4, kids may lie on 2 to 4.
    const int next = i + 1 < outlines.size() ? outlines[i + 1].at("destpageposfrom1").get<int>() : count;
    headlines.push_back(title);
    EXPECT_TRUE(shows(page, title)) << title << " on page " << page;
    EXPECT_LE(page, next) << title;
    if (title == "Konstruktion") {
      EXPECT_EQ(pages.pages[static_cast<size_t>(page - 1)].widthMm, 297);
    }
    for (const auto& kid : outlines[i].at("kids")) {
      ++kids;
      const std::string kidTitle = kid.at("title");
      const int kidPage = kid.at("destpageposfrom1");
      EXPECT_TRUE(shows(kidPage, kidTitle)) << kidTitle << " on page " << kidPage;
      EXPECT_GE(kidPage, page) << kidTitle << " under " << title;
      EXPECT_LE(kidPage, next) << kidTitle << " under " << title;
    }
  }
  // An empty outline would pass the loop above, so known headlines and at least one nested entry
  // are required.
  EXPECT_NE(std::find(headlines.begin(), headlines.end(), "Projektinformationen"), headlines.end()) << outlines.dump(1);
  EXPECT_NE(std::find(headlines.begin(), headlines.end(), "Konstruktion"), headlines.end()) << outlines.dump(1);
  EXPECT_GT(kids, 0) << outlines.dump(1);
  // The dictionary is shared by the whole process and must not leak into other tests.
  LangList().Clear();
}

}  // namespace
}  // namespace planner::report
