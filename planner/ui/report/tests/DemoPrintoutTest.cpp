// The demo project's printouts, laid out as the print preview lays them out,
// checked page by page for what a customer would see: no text printed into
// another or cut by its box's frame, every picture of the layout filled, each
// formula inside its box. The long printouts are priced. ROOFPLAN_REPORT_OUT_DIR names a folder that
// receives the PDFs (Demo-<language>-<kurz|lang>-<country>.pdf) to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetricsF>

#include <algorithm>
#include <string>
#include <vector>

#include "cad/scene/RecordingGl.h"
#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"
#include "planner/core/planning/roofview/DachAnsicht.h"
#include "planner/core/project/DBPrices_.h"
#include "planner/core/report/ReportArtikelTexte.h"
#include "planner/core/report/ReportNumbers.h"
#include "planner/core/views/HausAnsicht.h"
#include "planner/core/views/HeadlessViewHost.h"
#include "planner/ui/report/ReportBinding.h"
#include "planner/ui/report/ReportDrawingServices.h"
#include "planner/ui/report/ReportLayoutData.h"
#include "platform/Locale.h"
#include "report/PdfExport.h"
#include "report/ReportLayout.h"
#include "testing/planner/DemoReport.h"
#include "testing/report/PageGeometry.h"

namespace planner::report {
namespace {

namespace e = roofplan::report;

const char* const kLanguages[] = {"DEU", "ENG", "FRA", "ESP", "ITA"};
// Germany, France, Spain, Italy, United Kingdom, Australia, Austria and the two US rule sets.
constexpr uint8_t kCountries = 9;

testing_support::DemoReport& Demo() {
  static testing_support::DemoReport demo;
  return demo;
}

// The user's prices of the demo's articles (long article numbers among them),
// so the long printouts show the priced parts list and the short ones the
// list without prices.
const TPreisListe& Prices() {
  static const std::unique_ptr<TPreisListe> prices = [] {
    auto list = std::make_unique<TPreisListe>("/nonexistent/cprices.cdb");
    double price = 3.25;
    for (const char* number : {"DH-P110-10", "SF-DH-P110-10", "ME35-20", "ME35", "MK35-20", "MK35", "KPPR4040-10",
                               "KPPR4040", "PR4040-4200", "TPR4040-1500"}) {
      TUniversalObject* item = AddPreis(*list);
      SetPreisArtikelNr(item, number);
      SetPreis(item, price *= 1.7);
    }
    return list;
  }();
  return *prices;
}

struct Printout {
  uint8_t language = 0;
  bool longPrintout = true;
  uint8_t country = 0;

  std::string Name() const {
    return std::string("Demo-") + kLanguages[language] + (longPrintout ? "-lang-" : "-kurz-") + std::to_string(country);
  }
};

// The pages of one printout, with the house, roof and construction views
// drawn offscreen as the planner's windows would; fails the test when the
// print flow fails.
e::PageList Print(const Printout& printout) {
  testing_support::DemoReport& demo = Demo();
  std::unique_ptr<TDataModule_Report> module = demo.Module(printout.language, printout.longPrintout, printout.country);
  const ReportLanguageNumbers numbers(printout.language);
  const ArtikelTexte artikelTexte = LadeArtikelTexte(/*local=*/true, printout.language);
  module->SetArtikelTexte(&artikelTexte);
  TProjectData& project = demo.Project();
  cad::RecordingGl gl;
  TUniversalObject* haus = project.GetHausparameter();
  views::THausAnsicht house(haus, std::make_unique<views::HeadlessViewHost>(gl, 400, 300), nullptr);
  house.UpdateView(-1);
  planning::TDachAnsicht roof(haus, project.GetPlanungsparameter(),
                              std::make_unique<views::HeadlessViewHost>(gl, 400, 300), nullptr);
  roof.Redraw();
  views::TKonstruktionsAnsichtNeu drawing(haus, nullptr, project.GetKonfigurationen(),
                                          std::make_unique<views::HeadlessViewHost>(gl, 400, 300), nullptr, false, 0);
  drawing.UpdateView(-1);
  module->SetHausAnsicht(&house);
  module->SetDachAnsicht(&roof);
  module->SetKonstruktionsAnsicht(&drawing);
  if (printout.longPrintout) module->SetPreisListe(&Prices());
  e::ReportDefinition layout = VX_Report();
  module->SetDrawingServices(PlannerDrawingServices(layout));
  const bool printed = module->VX_ReportBeforePrint();
  EXPECT_TRUE(printed) << printout.Name() << ": "
                       << (demo.Sink().Shown().empty() ? std::string("print flow failed") : demo.Sink().Shown().back().Text);
  if (!printed) return {};
  e::PageList pages = e::layoutReport(BindReport(*module, std::move(layout)));
  if (qEnvironmentVariableIsSet("ROOFPLAN_REPORT_OUT_DIR")) {
    const QString path = QDir(qEnvironmentVariable("ROOFPLAN_REPORT_OUT_DIR")).filePath(QString::fromStdString(printout.Name()) + ".pdf");
    QString error;
    EXPECT_TRUE(e::writePdf(pages, path, &error)) << error.toStdString();
  }
  return pages;
}

class DemoPrintouts : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(Demo().Error(), ""); }
  void TearDown() override { testing_support::DemoReport::SetLanguage(0); }
};

TEST_F(DemoPrintouts, NoTextRunsIntoAnotherOrOutOfItsBoxInAnyLanguage) {
  for (uint8_t language = 0; language < std::size(kLanguages); ++language) {
    for (bool longPrintout : {false, true}) {
      for (uint8_t country : {uint8_t{0}, uint8_t{1}}) {
        const Printout printout{language, longPrintout, country};
        const e::PageList pages = Print(printout);
        ASSERT_FALSE(pages.pages.empty()) << printout.Name();
        for (size_t p = 0; p < pages.pages.size(); ++p) {
          for (const std::string& overlap : testing_support::OverlappingTexts(pages.pages[p]))
            ADD_FAILURE() << printout.Name() << " page " << p + 1 << ": " << overlap;
          for (const std::string& cut : testing_support::TextsCutByFrames(pages.pages[p]))
            ADD_FAILURE() << printout.Name() << " page " << p + 1 << ": " << cut;
        }
      }
    }
  }
}

TEST_F(DemoPrintouts, EveryPictureOfTheLayoutIsFilledForEveryCountry) {
  for (uint8_t country = 0; country < kCountries; ++country) {
    const Printout printout{0, true, country};
    const e::PageList pages = Print(printout);
    ASSERT_FALSE(pages.pages.empty()) << printout.Name();
    int pictures = 0;
    for (size_t p = 0; p < pages.pages.size(); ++p) {
      for (const e::DrawOp& op : pages.pages[p].ops) {
        const auto* image = std::get_if<e::ImageOp>(&op);
        if (!image) continue;
        ++pictures;
        // A formula counts when it prints some text, not just an empty run.
        bool formulaText = false;
        for (const e::FormulaText& run : image->formula.runs) formulaText |= !run.text.trimmed().isEmpty();
        EXPECT_TRUE(!image->picture.isNull() || formulaText)
            << printout.Name() << " page " << p + 1 << ": " << image->name.toStdString() << " prints empty";
      }
    }
    EXPECT_GT(pictures, 0) << printout.Name();
  }
}

// A formula's frame holds all of its text, and the frame is drawn into the
// box with its proportions kept, so no formula reaches out of its box.
TEST_F(DemoPrintouts, EveryFormulaFitsItsBox) {
  for (uint8_t country : {uint8_t{0}, uint8_t{1}}) {
    const Printout printout{0, true, country};
    const e::PageList pages = Print(printout);
    int formulas = 0;
    for (const e::Page& page : pages.pages) {
      for (const e::DrawOp& op : page.ops) {
        const auto* image = std::get_if<e::ImageOp>(&op);
        if (!image || image->formula.empty()) continue;
        ++formulas;
        const QRectF frame = image->formula.frame;
        for (const e::FormulaText& run : image->formula.runs) {
          if (run.text.trimmed().isEmpty()) continue;
          const QRectF ink = QFontMetricsF(run.font).boundingRect(run.text).translated(run.baseline);
          EXPECT_TRUE(frame.adjusted(-1, -1, 1, 1).contains(ink))
              << printout.Name() << ": " << image->name.toStdString() << " \"" << run.text.toStdString() << "\"";
        }
        EXPECT_TRUE(image->keepAspect) << image->name.toStdString();
      }
    }
    EXPECT_GT(formulas, 0) << printout.Name();
  }
}

// The parts list speaks the report's language: calculated in German on a
// German desktop, the English printout takes the catalogue's English
// descriptions and writes its numbers with a decimal point, like every other
// number of that printout; the German printout stays as it was.
TEST_F(DemoPrintouts, PartsListSpeaksTheReportsLanguage) {
  const platform::LocaleSettings desktop = platform::SetCurrentLocale(platform::GermanLocale());
  struct Expected {
    uint8_t language;
    std::vector<std::string> printed, absent;
  };
  const Expected cases[] = {
      {0, {"Profilschiene PR 40/40", "3,528 kg", "2.113,32 €"}, {"Mounting rail PR 40/40", "3.528 kg"}},
      {1, {"Mounting rail PR 40/40", "3.528 kg", "2,113.32 €"}, {"Profilschiene PR 40/40", "3,528 kg"}},
  };
  for (const Expected& expected : cases) {
    const Printout printout{expected.language, true, 0};
    const e::PageList pages = Print(printout);
    std::vector<std::string> texts;
    for (const e::Page& page : pages.pages)
      for (const e::DrawOp& op : page.ops)
        if (const auto* text = std::get_if<e::TextOp>(&op)) texts.push_back(text->text.toStdString());
    // A description may wrap: its first line holds the words looked for.
    auto printed = [&](const std::string& wanted) {
      return std::any_of(texts.begin(), texts.end(),
                         [&](const std::string& text) { return text.find(wanted) != std::string::npos; });
    };
    for (const std::string& wanted : expected.printed)
      EXPECT_TRUE(printed(wanted)) << printout.Name() << ": " << wanted;
    for (const std::string& other : expected.absent) EXPECT_FALSE(printed(other)) << printout.Name() << ": " << other;
  }
  // The run gives the desktop's separators back.
  EXPECT_EQ(',', platform::CurrentLocale().decimalSeparator);
  platform::SetCurrentLocale(desktop);
}

}  // namespace
}  // namespace planner::report
