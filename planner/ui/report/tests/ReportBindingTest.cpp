// The report layout bound to the report module: the module's component state
// and pipelines decide what the engine prints.
#include <gtest/gtest.h>

#include "languages/ResLang.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/report/DataModuleReport.h"
#include "planner/ui/report/ReportBinding.h"
#include "planner/ui/report/ReportLayoutData.h"
#include "platform/Locale.h"
#include "report/NumberFormat.h"
#include "report/PageRenderer.h"
#include "report/ReportLayout.h"
#include "testing/ScriptedMessageSink.h"

namespace planner::report {
namespace {

namespace e = roofplan::report;

// Collects the text operations whose whole text equals the given one, over all pages in page
// order. The pointers lead into the page list, so they are valid only as long as it lives. A
// temporary list will do if just the count is read in the same expression.
std::vector<const e::TextOp*> textsOf(const e::PageList& pages, const QString& text) {
  std::vector<const e::TextOp*> found;
  for (const e::Page& page : pages.pages) {
    for (const e::DrawOp& op : page.ops) {
      if (const auto* t = std::get_if<e::TextOp>(&op); t && t->text == text) found.push_back(t);
    }
  }
  return found;
}

// Binds the real layout to a report module whose project rows a test can set. The module is
// declared after the sink and the project, so it is built after them and destroyed before them.
class ReportBinding : public ::testing::Test {
 protected:
  ReportBinding() : module(sink) {
    // Captions and headings come from the German dictionary.
    LangList().Clear();
    languages::FillLangList_DEU(LangList());
    module.SetProject(&project, kMetric);
    // The project rows as the builder leaves them, served by position like the module's handler.
    module.Pipeline(kPipelineProjektdata)->SetHandler([this](const std::string& field) -> platform::Variant {
      // The rows are read anew at each call and not captured, so rows set later by setProjectRows
      // reach the next layout.
      const auto& rows = module.Rows().Projekt;
      const int index = module.Pipeline(kPipelineProjektdata)->RecordIndex();
      // An index before the first or past the last record gives an empty value. The check has to
      // come before the cast to an unsigned index below.
      if (index < 0 || index >= static_cast<int>(rows.size())) return {};
      if (field == "Bezeichner") return platform::Variant(rows[static_cast<size_t>(index)].Bezeichner);
      if (field == "Wert") return platform::Variant(rows[static_cast<size_t>(index)].Wert);
      return {};
    });
  }

  ~ReportBinding() override { LangList().Clear(); }

  // Replaces the project rows through a patch, the module's own way of taking changes. The list is
  // assigned even when n is 0, so the patch then carries an empty list. With n = 2 the rows are
  // "Zeile 1" / "Wert 1" and "Zeile 2" / "Wert 2".
  void setProjectRows(int n) {
    ReportPatch patch;
    patch.Projekt = std::vector<TProjektDataRecord>{};
    for (int i = 0; i < n; ++i) {
      patch.Projekt->push_back({"Zeile " + std::to_string(i + 1), "Wert " + std::to_string(i + 1)});
    }
    module.Apply(std::move(patch));
  }

  // Binds the module's present state to a fresh copy of the layout, so a test calls it again after
  // each change.
  e::PageList layout() { return e::layoutReport(BindReport(module, VX_Report())); }

  testing_support::ScriptedMessageSink sink;
  TProjectData project;
  TDataModule_Report module;
};

TEST_F(ReportBinding, DisplayFormatsPrintWithThePlannersSeparators) {
  struct Case {
    platform::LocaleSettings locale;
    const char* expected;
  };
  for (const Case& c : {Case{platform::GermanLocale(), "4.600,800"}, Case{platform::EnglishLocale(), "4,600.800"}}) {
    // The locale counts at the moment of binding. It is put back before the number is formatted,
    // so the result shows that the report carries its own separators and does not look at the
    // current locale again.
    const platform::LocaleSettings previous = platform::SetCurrentLocale(c.locale);
    const e::ReportDefinition report = BindReport(module, VX_Report());
    platform::SetCurrentLocale(previous);
    EXPECT_EQ(e::formatNumber(4600.8, QStringLiteral("#,0.000"), report.locale), QString::fromLatin1(c.expected));
  }
}

TEST_F(ReportBinding, PipelineWithNRecordsPrintsNRows) {
  for (int n : {0, 1, 3, 12}) {
    setProjectRows(n);
    const e::PageList pages = layout();
    // Looks for all 12 possible rows each time, so a surplus row is noticed as well as a missing
    // one. With n = 3, rows 4 to 12 must give no text at all.
    for (int i = 1; i <= 12; ++i) {
      const auto label = textsOf(pages, QStringLiteral("Zeile %1").arg(i));
      const auto value = textsOf(pages, QStringLiteral("Wert %1").arg(i));
      ASSERT_EQ(label.size(), i <= n ? 1u : 0u) << "n " << n << " row " << i;
      ASSERT_EQ(value.size(), label.size());
      // An absent row has no position to check, and label[0] would read past the end of the empty
      // vector.
      if (label.empty()) continue;
      // Rows of 5 mm below the box's top: body top 37.225 + title 13.229 + table 13.
      EXPECT_NEAR(label[0]->y, 37.225 + 13.229 + 13 + (i - 1) * 5, 1e-9);
      // The columns start at 28 mm and 80.061 mm in every row. Only y moves: row 3 lies at 37.225
      // + 13.229 + 13 + 10 = 73.454 mm.
      EXPECT_NEAR(label[0]->x, 20 + 8, 1e-9);
      EXPECT_NEAR(value[0]->x, 20 + 60.061, 1e-9);
    }
  }
}

TEST_F(ReportBinding, VisibilityInTheStateHidesABoxAndTheLayoutDecidesOtherwise) {
  setProjectRows(2);
  // Shows first that the row does print, since otherwise its absence after the patch would prove
  // nothing.
  ASSERT_EQ(textsOf(layout(), "Zeile 1").size(), 1u);
  ReportPatch patch;
  patch.state.visible["RegionProjekt"] = false;
  module.Apply(std::move(patch));
  EXPECT_TRUE(textsOf(layout(), "Zeile 1").empty());

  // Hidden in the layout and never shown: the installer box.
  e::ReportDefinition report = VX_Report();
  for (const char* name : {"RegionAufsteller", "PageBreakKonfiguration", "PageBreakKonstruktion"}) {
    const e::Region* region = e::findRegion(report, name);
    ASSERT_NE(region, nullptr) << name;
    EXPECT_FALSE(region->visible) << name;
  }
  for (const char* name : {"ppDBText22", "ppDBCalc2"}) {
    e::Component* component = e::findComponent(report, name);
    ASSERT_NE(component, nullptr) << name;
    // Some alternatives of the component variant have the visible flag themselves and others are
    // reached through a pointer. The requires test picks the fitting access for each type at
    // compile time.
    EXPECT_FALSE(std::visit([](const auto& c) {
      if constexpr (requires { c.visible; }) return c.visible;
      else return c->visible;
    }, *component)) << name;
  }
}

TEST_F(ReportBinding, ConstructionSectionPrintsOnItsOwnPaperWithFittedPictures) {
  ReportPatch patch;
  // What the start of a construction page decides for A3: W = 297 - 20 - 15 = 262.
  PrinterSetup a3;
  a3.paperName = "Custom";
  a3.paperWidth = 297;
  a3.paperHeight = 420;
  patch.state.printerSetup[kKonstruktionChildReport] = a3;
  // Both pictures are narrower than the 262 mm regions around them, by 5 and 10 mm. The two
  // different widths let the last check tell them apart and see their order.
  patch.state.width["imageKonstruktionsansicht"] = 257;
  patch.state.width["imageKonstruktionsansicht2"] = 252;
  for (const char* name : {"ppRegion1", "ppRegion2", "RegionKonstruktionsanleitung", "RegionKonstruktionsanleitung1"}) {
    patch.state.width[name] = 262;
  }
  patch.state.texts["plbl1"] = "Konstruktion";
  module.Apply(std::move(patch));
  const e::PageList pages = layout();

  // Page numbers counted from 1, so the loop over the pictures below subtracts 1 again.
  std::vector<int> a3Pages;
  for (size_t i = 0; i < pages.pages.size(); ++i) {
    const e::Page& page = pages.pages[i];
    const bool isA3 = page.widthMm == 297 && page.heightMm == 420;
    EXPECT_TRUE(isA3 || (page.widthMm == 210 && page.heightMm == 297)) << "page " << i + 1;
    if (isA3) a3Pages.push_back(static_cast<int>(i) + 1);
  }
  ASSERT_FALSE(a3Pages.empty());
  // The construction pages follow one another and the report goes on in A4 after them.
  EXPECT_EQ(a3Pages.back() - a3Pages.front() + 1, static_cast<int>(a3Pages.size()));
  EXPECT_LT(a3Pages.back(), static_cast<int>(pages.pages.size()));
  const auto headline = textsOf(pages, "Konstruktion");
  ASSERT_EQ(headline.size(), 1u);
  std::vector<double> pictureWidths;
  for (int number : a3Pages) {
    for (const e::DrawOp& op : pages.pages[static_cast<size_t>(number - 1)].ops) {
      // The limit of 200 mm passes over smaller images on these pages and leaves the wide
      // construction pictures.
      if (const auto* image = std::get_if<e::ImageOp>(&op); image && image->width > 200) {
        pictureWidths.push_back(image->width);
      }
    }
  }
  EXPECT_EQ(pictureWidths, (std::vector<double>{257, 252}));
}

TEST(ReportRichTextContent, RtfBecomesParagraphsOfPlainText) {
  // Text that does not begin as RTF comes back unchanged, braces included.
  EXPECT_EQ(RichTextContent("kein RTF {x}"), "kein RTF {x}");
  EXPECT_EQ(RichTextContent(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 Die Schienen m\'fcssen\par zwei\u8211? Haken {\b fest}.\par})"),
            QStringLiteral("Die Schienen müssen\nzwei– Haken fest."));
}

}  // namespace
}  // namespace planner::report
