// The drawings in a printed report: the house, roof and construction views of
// a project run through the print flow (rendered offscreen), the report is
// written as PDF, its pages are rasterised with pdftoppm and probed where the
// layout put each drawing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <memory>
#include <string>

#include "cad/scene/RecordingGl.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/EinheitenUtils.h"
#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"
#include "planner/core/drawing/tests/KonstruktionsRoads.h"
#include "planner/core/planning/roofview/DachAnsicht.h"
#include "planner/core/planning/roofview/DachAnsichtLumora.h"
#include "planner/core/planning/roofview/DachAnsichtVorn.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/report/DataModuleReport.h"
#include "planner/core/shell/tests/ShellTestSupport.h"
#include "planner/core/views/HausAnsicht.h"
#include "planner/core/views/HeadlessViewHost.h"
#include "planner/core/views/tests/ViewFixture.h"
#include "planner/ui/report/ReportBinding.h"
#include "planner/ui/report/ReportDrawingServices.h"
#include "planner/ui/report/ReportLayoutData.h"
#include "productstore/DBBaseRail_.h"
#include "report/PdfExport.h"
#include "report/ReportLayout.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/Konfigurationen.h"
#include "statics/model/LastenList.h"
#include "statics/model/LastenList_Const.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"
#include "testing/ScriptedMessageSink.h"
#include "testing/report/PageGeometry.h"

namespace planner::report {
namespace {

namespace e = roofplan::report;

// Used both for rasterising and for turning millimetres into pixels, so the two cannot drift
// apart. One pixel is 0.254 mm.
constexpr int kDpi = 100;

// Returns the status of std::system, where 0 means that the command succeeded. The command passes
// through a shell, so callers put paths in quotes.
int Shell(const std::string& command) { return std::system(command.c_str()); }

// Returns what a command prints, with its error output mixed in, so a tool's verdict is found on
// whichever stream it is written. If the pipe cannot be opened the result is empty. The exit
// status is not handed on, so callers judge by the text.
std::string Output(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  pclose(pipe);
  return output;
}

// A picture's place in the laid out report. Page -1 means that it was not found, and callers check
// for that before using the operation.
struct Placed {
  int page = -1;  // 0-based
  e::ImageOp op;
};

// The image operation that prints this picture (found by its pixel size).
Placed Find(const e::PageList& pages, const ReportImage& picture) {
  // The first image with the same pixel width and height wins. Pictures that are to be told apart
  // must therefore differ in size.
  for (size_t p = 0; p < pages.pages.size(); ++p)
    for (const e::DrawOp& drawOp : pages.pages[p].ops)
      if (const auto* image = std::get_if<e::ImageOp>(&drawOp))
        if (image->picture.width() == picture.width && image->picture.height() == picture.height)
          return {static_cast<int>(p), *image};
  Placed none;
  return none;
}

struct Rgb {
  int r, g, b;
};
Rgb Of(QRgb c) { return {qRed(c), qGreen(c), qBlue(c)}; }

// A small project with one selected configuration and two rails, built by hand so that the drawing
// has a known over-used end.
class ReportDrawingPdf : public ::testing::Test {
 protected:
  ReportDrawingPdf() {
    views::testing::FillHouse(haus);
    statics::SetUnterkonstruktion(haus, 1);
    konf = project.GetKonfigurationen()->Add(nullptr, statics::TKonfigurationen::ItemKey, "Konfiguration");
    // The lists of the configuration have to exist before the rails are added to them further
    // down.
    statics::InitPlanungsListen(konf);
    statics::WriteShortBoolean(konf, statics::kKonfigurationAusgewaehlt, true);
    TUniversalObject* rail = TBaseRails::NewItem(articles);
    TBaseRails::SetStaticIy(rail, 20);
    statics::SetSchienenTyp(konf, rail);
    statics::SetAuslastungKragarmSchiene(konf, 1.5);
    // The zone is a closed square from -20000 to 20000 mm in both directions, entered as its four
    // corners in order round the edge.
    TUniversalObject* bereiche = konf->ProvideChildren()->Add(nullptr, statics::plan::kKindBereiche, "Bereiche");
    TUniversalObject* zone = bereiche->ProvideChildren()->Add(nullptr, statics::lasten::kBereich, "Bereich");
    for (const auto& [x, y] : {std::pair{-20000.0, -20000.0}, {20000.0, -20000.0}, {20000.0, 20000.0}, {-20000.0, 20000.0}})
      statics::AddPunkt(*zone->ProvideChildren(), x, y, 0);
    // Two rails up the slope; the right one's upper end hangs out 1 m and is over-used.
    const double c = std::cos(std::acos(-1.0) / 6), s = std::sin(std::acos(-1.0) / 6);
    cad::TPoint3DList corners;
    statics::GetDachEckpunkte(haus, corners);
    cad::TPoint3D c0;
    corners.GetPoint(0, c0);
    // Gives a point m millimetres up a 30 degree slope from the first roof corner, at the given x.
    // For m = 800 that is 800 * 0.866 = 693 in Y and 800 * 0.5 = 400 in Z, so both rails run from
    // 800 to 3800 and are 3000 mm long along the slope.
    auto up = [&](double x, double m) { return cad::TPoint3D{x, c0.Y + m * c, c0.Z + m * s}; };
    statics::AddStrang(statics::GetSchienen(konf), up(-3000, 800), up(-3000, 3800));
    statics::SetUeberstandEnde(statics::AddStrang(statics::GetSchienen(konf), up(3000, 800), up(3000, 3800)), 1000);
  }

  // The pixel of a rasterised page at a point in millimetres.
  static QRgb PagePixel(const QImage& page, double xMm, double yMm) {
    // A point on the page's edge or beyond is moved to the nearest pixel inside, because
    // QImage::pixel must not be asked for a position outside the image.
    return page.pixel(std::clamp(int(xMm / 25.4 * kDpi), 0, page.width() - 1),
                      std::clamp(int(yMm / 25.4 * kDpi), 0, page.height() - 1));
  }
  // Where a picture pixel lands on the page (top-left anchored, fitted keeping its aspect).
  static std::pair<double, double> PageMm(const e::ImageOp& op, double px, double py) {
    // A picture of 400 x 300 pixels in a box of 200 x 100 mm is fitted to 133.3 x 100 mm, so a
    // pixel is a third of a millimetre and the right part of the box stays empty. The added 0.5
    // aims at the middle of the pixel and not at its corner.
    const QSizeF fitted = QSizeF(op.picture.size()).scaled(QSizeF(op.width, op.height), Qt::KeepAspectRatio);
    return {op.x + (px + 0.5) * fitted.width() / op.picture.width(),
            op.y + (py + 0.5) * fitted.height() / op.picture.height()};
  }

  TProjectData project;
  // Initialised from the project declared above it, so these two members have to keep their order.
  TUniversalObject* haus = project.GetHausparameter();
  TUniversalObject* konf = nullptr;
  TBaseRails articles;
  cad::RecordingGl gl;
};

TEST_F(ReportDrawingPdf, HouseRoofAndConstructionDrawingsPrintWhereTheLayoutPutsThem) {
  views::THausAnsicht house(haus, std::make_unique<views::HeadlessViewHost>(gl, 400, 300), nullptr);
  // The views are brought up to date here, before the module is given them and draws its pictures
  // from them.
  house.UpdateView(-1);
  planning::TDachAnsicht roof(haus, project.GetPlanungsparameter(),
                              std::make_unique<views::HeadlessViewHost>(gl, 400, 300), nullptr);
  roof.Redraw();
  views::TKonstruktionsAnsichtNeu drawing(haus, nullptr, project.GetKonfigurationen(),
                                          std::make_unique<views::HeadlessViewHost>(gl, 400, 300), nullptr, false, 0);
  // Replaces the statics calculation by a fixed answer: a cantilever above 0.5 gives 2.0, which is
  // more than the 1.5 set in the fixture, and any other gives 0. So just the rail with the 1000 mm
  // overhang is marked. It is set before UpdateView so that the update already works with it.
  drawing.KragarmAuslastung = [](const TUniversalObject*, const TUniversalObject*, double, double kragarm) {
    return kragarm > 0.5 ? 2.0 : 0.0;
  };
  drawing.UpdateView(-1);

  testing_support::ScriptedMessageSink sink;
  TDataModule_Report module(sink);
  module.SetProject(&project, kMetric);
  module.SetHausAnsicht(&house);
  module.SetDachAnsicht(&roof);
  module.SetKonstruktionsAnsicht(&drawing);
  // The layout is kept in a variable because the drawing services are made from it. It is moved
  // into the binding only after the preparation for printing has run.
  e::ReportDefinition layout = VX_Report();
  module.SetDrawingServices(PlannerDrawingServices(layout));
  // This step fills the module's images, so it must come before the report is bound and laid out.
  // The pictures looked up below are read from the same state.
  ASSERT_TRUE(module.VX_ReportBeforePrint());
  const e::PageList pages = e::layoutReport(BindReport(module, std::move(layout)));

  QTemporaryDir dir;
  const std::string pdf = dir.filePath("Bericht.pdf").toStdString();
  QString error;
  ASSERT_TRUE(e::writePdf(pages, QString::fromStdString(pdf), &error)) << error.toStdString();
  if (const char* out = std::getenv("ROOFPLAN_REPORT_OUT")) std::filesystem::copy_file(pdf, out, std::filesystem::copy_options::overwrite_existing);

  std::map<int, QImage> rasters;
  // Rasterises a page at its first use and keeps it for later calls. The returned reference stays
  // valid when further pages are added, because a std::map does not move its elements.
  auto raster = [&](int page) -> const QImage& {
    if (!rasters.count(page)) {
      const std::string prefix = dir.filePath("p").toStdString();
      // The layout counts pages from 0 and pdftoppm from 1. With -singlefile the tool writes
      // exactly the prefix plus ".png", so the name can be built here without knowing how it would
      // number its files.
      const std::string n = std::to_string(page + 1);
      EXPECT_EQ(0, Shell("pdftoppm -r " + std::to_string(kDpi) + " -f " + n + " -l " + n + " -singlefile -png '" + pdf +
                       "' '" + prefix + n + "'"));
      rasters[page] = QImage(QString::fromStdString(prefix + n + ".png")).convertToFormat(QImage::Format_RGB32);
    }
    return rasters[page];
  };

  // House and roof: the middle of each picture (the grey roof face) prints in
  // its colour at the matching point of the page.
  for (const char* name : {"ImageHausAnsicht", "ImageDach"}) {
    SCOPED_TRACE(name);
    const ReportImage& picture = module.State().images.at(name);
    const Placed placed = Find(pages, picture);
    ASSERT_GE(placed.page, 0);
    const QImage& page = raster(placed.page);
    // A page that could not be rasterised loads as a null image, which must not be asked for
    // pixels.
    ASSERT_FALSE(page.isNull());
    // The pixels are stored row by row, so the middle of a 400 x 300 picture is element 150 * 400
    // + 200 = 60200.
    const Rgb want = Of(picture.pixels[size_t(picture.height / 2) * picture.width + picture.width / 2]);
    // A white middle would also match bare paper, and the comparison could then pass without any
    // picture being printed.
    ASSERT_FALSE(want.r == 255 && want.g == 255 && want.b == 255);
    const auto [x, y] = PageMm(placed.op, picture.width / 2, picture.height / 2);
    const Rgb got = Of(PagePixel(page, x, y));
    // Drawing into the PDF and rasterising it may shift a colour a little, so each channel may
    // differ by up to 30.
    EXPECT_NEAR(want.r, got.r, 30) << x << "," << y;
    EXPECT_NEAR(want.g, got.g, 30);
    EXPECT_NEAR(want.b, got.b, 30);
    // Beside the picture's box the page is white paper.
    const Rgb beside = Of(PagePixel(page, placed.op.x - 1.5, y));
    EXPECT_GT(beside.r + beside.g + beside.b, 3 * 240);
  }

  // Construction: black lines inside the image's box and the red disc of the
  // over-used rail end, nowhere else on the page.
  const ReportImage& construction = module.State().images.at("imageKonstruktionsansicht");
  const Placed placed = Find(pages, construction);
  ASSERT_GE(placed.page, 0);
  const QImage& page = raster(placed.page);
  int dark = 0, redInside = 0, redOutside = 0;
  const QRectF box(placed.op.x, placed.op.y, placed.op.width, placed.op.height);
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const Rgb c = Of(page.pixel(x, y));
      // Converts the pixel back to millimetres, the reverse of PagePixel: pixel 100 is 25.4 mm.
      const bool inside = box.contains(x * 25.4 / kDpi, y * 25.4 / kDpi);
      // The conditional chooses which of the two counters goes up. The limits accept shades of
      // red, since the disc's edge blends with what lies around it.
      if (c.r > 180 && c.g < 90 && c.b < 90) (inside ? redInside : redOutside)++;
      if (inside && c.r < 90 && c.g < 90 && c.b < 90) ++dark;
      // White paper between the drawing and its box's outline: nothing dark
      // from 0.6 to 2 mm inside the image's edges (the outline runs along its bottom).
      const QRectF inner = box.adjusted(0.6, 0.6, -0.6, -0.6), core = box.adjusted(2, 2, -2, -2);
      const QPointF at(x * 25.4 / kDpi, y * 25.4 / kDpi);
      // The ring is 1.4 mm wide, five to six pixels at this resolution, so a line that strays
      // towards the outline is caught. Its 0.6 mm distance from the edge keeps the blurred outline
      // itself out of the count.
      if (inner.contains(at) && !core.contains(at) && c.r < 90 && c.g < 90 && c.b < 90)
        ADD_FAILURE() << "ink next to the box's outline at " << at.x() << ", " << at.y() << " mm";
    }
  // The limits are low because thin lines blend with the white paper and few of their pixels stay
  // really dark. They show that something was drawn, not how much.
  EXPECT_GT(dark, 50);
  EXPECT_GT(redInside, 3);
  EXPECT_EQ(0, redOutside);
  // A message during the print run is an error here, and its text is put into the failure.
  for (const Message& shown : sink.Shown()) ADD_FAILURE() << shown.Text;
}

// Copies a section's content and keeps its own key, name and id.
void FillSection(TUniversalObject* section, const TUniversalObject* content) {
  // Taken before Assign, which copies the other object over this one. They are written back
  // afterwards so that the project still has its section under the same key, name and id.
  const int32_t key = section->Key, id = section->Id;
  const std::string name = section->Name;
  section->Assign(content, true, true, 0);
  section->Key = key;
  section->Id = id;
  section->Name = name;
}

// Printouts of engine-planned roofs on the demo catalogue for each product
// line, in several countries, both unit systems, standard and long, checked
// with the real PDF tools: pages with their texts, the outline and the drawings the product line prints (two construction pages on line 1).
TEST(ReportDemoPdf, PrintoutsByProductLineCountryUnitsAndLength) {
  // This test has no fixture, so it fills the dictionary itself and clears it after the last case.
  planner::test::FillDictionary(true, 0);
  struct Case {
    uint8_t line;
    uint8_t country;
    uint8_t units;
    bool lang;
  };
  const Case cases[] = {{0, 0, kMetric, false}, {0, 0, kMetric, true},   {0, 1, kImperial, true},
                        {1, 0, kMetric, true},  {1, 2, kImperial, false}, {2, 0, kMetric, true},
                        {2, 3, kImperial, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line) + " country " + std::to_string(c.country) + " units " +
                 std::to_string(c.units) + (c.lang ? " long" : " standard"));
    const char* modell = c.line == 2 ? "GG-60 300 Glas-Glas" : "SW-60P 260";
    // Plans a roof with the engine for this product line; without a result there would be nothing
    // to copy, so the case stops at the next assertion.
    const auto strasse = views::testing::PlaneStrasse(c.line, modell, 0, 1, 8000, 4000);
    ASSERT_TRUE(strasse);
    TProjectData project;
    FillSection(project.GetHausparameter(), strasse->projekt->haus);
    FillSection(project.GetPlanungsparameter(), strasse->projekt->plan);
    project.GetKonfigurationen()->Add(nullptr, statics::TKonfigurationen::ItemKey, "Konfiguration")->Assign(strasse->konfiguration, true, true, 0);
    // These are set on the copied project, because the report reads them from its project infos.
    // The line is given to the construction view as well, and the two have to agree.
    SetProduktlinie(project.GetProjectInfos(), c.line);
    SetLand(project.GetProjectInfos(), c.country);
    SetLangausdruck(project.GetProjectInfos(), c.lang);

    cad::RecordingGl gl;
    TUniversalObject* haus = project.GetHausparameter();
    TUniversalObject* plan = project.GetPlanungsparameter();
    views::THausAnsicht house(haus, std::make_unique<views::HeadlessViewHost>(gl, 400, 300), nullptr);
    // The house view and the module are told the unit system separately. Both get the same value,
    // so the lengths in the drawing match those in the text.
    house.SetEinheitenSystem(c.units);
    house.UpdateView(-1);
    // Moved into whichever roof view is built below. Just one branch of the conditional is
    // evaluated, so the host is handed over once.
    auto host = std::make_unique<views::HeadlessViewHost>(gl, 400, 300);
    std::unique_ptr<planning::TDachAnsicht> roof =
        c.line == 1   ? std::make_unique<planning::TDachAnsichtLumora>(haus, plan, std::move(host), nullptr)
        : c.line == 2 ? std::make_unique<planning::TDachAnsichtVorn>(haus, plan, std::move(host), nullptr)
                      : std::make_unique<planning::TDachAnsicht>(haus, plan, std::move(host), nullptr);
    roof->Redraw();
    views::TKonstruktionsAnsichtNeu drawing(haus, nullptr, project.GetKonfigurationen(),
                                            std::make_unique<views::HeadlessViewHost>(gl, 400, 300), nullptr, false,
                                            c.line);
    drawing.UpdateView(-1);

    testing_support::ScriptedMessageSink sink;
    TDataModule_Report module(sink);
    module.SetProject(&project, c.units);
    module.SetHausAnsicht(&house);
    module.SetDachAnsicht(roof.get());
    module.SetKonstruktionsAnsicht(&drawing);
    e::ReportDefinition layout = VX_Report();
    module.SetDrawingServices(PlannerDrawingServices(layout));
    ASSERT_TRUE(module.VX_ReportBeforePrint());
    for (const Message& shown : sink.Shown()) ADD_FAILURE() << shown.Instruction << " " << shown.Text;
    const e::PageList pages = e::layoutReport(BindReport(module, std::move(layout)));

    QTemporaryDir dir;
    const std::string pdf = dir.filePath("Bericht.pdf").toStdString();
    QString error;
    ASSERT_TRUE(e::writePdf(pages, QString::fromStdString(pdf), &error)) << error.toStdString();
    if (const char* out = std::getenv("ROOFPLAN_REPORT_DIR")) {
      // The name contains every property of the case, so the printouts do not overwrite one
      // another.
      const std::string name = std::string(out) + "/demo-line" + std::to_string(c.line) + "-country" +
                               std::to_string(c.country) + (c.units == kImperial ? "-imperial" : "-metric") +
                               (c.lang ? "-long" : "-standard") + ".pdf";
      std::filesystem::copy_file(pdf, name, std::filesystem::copy_options::overwrite_existing);
    }
    const std::string file = "'" + pdf + "'";
    EXPECT_NE(Output("qpdf --check " + file).find("No syntax or stream encoding errors found"), std::string::npos);
    const int count = static_cast<int>(pages.pages.size());
    // The spaces before the number and the line end after it make this an exact match: 5 pages are
    // not found in "15" or "50".
    EXPECT_TRUE(std::regex_search(Output("pdfinfo " + file), std::regex("Pages: +" + std::to_string(count) + "\n")));

    // Every page carries its page count; lengths in the report's unit system.
    const std::string text = Output("pdftotext -layout " + file + " -");
    // Looks for the last page's line, for example "Seite 7 von 7", which is right only if
    // numbering and total both are.
    EXPECT_TRUE(std::regex_search(text, std::regex("Seite +" + std::to_string(count) + " +von +" + std::to_string(count))));
    if (c.units == kImperial) {
      // Feet and inches with a decimal comma, such as 26' 2,96''. The metric pattern below wants
      // metres with two decimals, such as 8,00 m, and its word boundary keeps "mm" from matching.
      EXPECT_TRUE(std::regex_search(text, std::regex("[0-9]+' [0-9]+,[0-9]+''"))) << text.substr(0, 2000);
    } else {
      EXPECT_TRUE(std::regex_search(text, std::regex("[0-9]+,[0-9]{2} m\\b"))) << text.substr(0, 2000);
    }

    // The outline: statics pages only in the long printout of line 0, no rail
    // section on line 1, and "Konstruktion" leads to the construction drawing.
    std::map<std::string, int> bookmarks;
    // Walks the bookmark tree to any depth. A lambda cannot name itself, so it is passed to itself
    // as a parameter, and the return type is written out because the body calls it. If a title
    // occurs twice, the later one stays in the map.
    auto collect = [&](auto&& self, const nlohmann::json& items) -> void {
      for (const auto& item : items) {
        bookmarks[item.at("title").get<std::string>()] = item.at("destpageposfrom1").get<int>();
        self(self, item.at("kids"));
      }
    };
    collect(collect, nlohmann::json::parse(Output("qpdf --json --json-key=outlines " + file)).at("outlines"));
    EXPECT_EQ(c.line == 0 && c.lang, bookmarks.count("Statik Kragarm") == 1);
    EXPECT_EQ(c.line != 1, bookmarks.count("Schiene") == 1);
    // Asserted before the operator[] below, which would add a missing title with page 0. A picture
    // that is not found would also give -1 + 1 = 0, and the two would then seem to agree.
    ASSERT_EQ(1u, bookmarks.count("Konstruktion"));
    EXPECT_EQ(Find(pages, module.State().images.at("imageKonstruktionsansicht")).page + 1, bookmarks["Konstruktion"]);

    // The drawings: house and roof on every line, the construction drawing on
    // one page, on line 1 its second side on a page of its own.
    for (const char* name : {"ImageHausAnsicht", "ImageDach", "imageKonstruktionsansicht"}) {
      // Checked first because at() throws for a missing key and would end the test without naming
      // the picture.
      ASSERT_TRUE(module.State().images.count(name)) << name;
      EXPECT_GE(Find(pages, module.State().images.at(name)).page, 0) << name;
    }
    const bool twoSides = module.State().images.count("imageKonstruktionsansicht2") > 0;
    EXPECT_EQ(c.line == 1, twoSides);
    if (twoSides) {
      const int side1 = Find(pages, module.State().images.at("imageKonstruktionsansicht")).page;
      const int side2 = Find(pages, module.State().images.at("imageKonstruktionsansicht2")).page;
      // A strictly greater page number means that the second side is on a later page and does not
      // share the first one's.
      EXPECT_GT(side2, side1);
    }

    // Every page of every product line: no text runs into another or out of its box.
    for (size_t p = 0; p < pages.pages.size(); ++p) {
      for (const std::string& overlap : testing_support::OverlappingTexts(pages.pages[p]))
        ADD_FAILURE() << "page " << p + 1 << ": " << overlap;
      for (const std::string& cut : testing_support::TextsCutByFrames(pages.pages[p]))
        ADD_FAILURE() << "page " << p + 1 << ": " << cut;
    }
  }
  LangList().Clear();
}

}  // namespace
}  // namespace planner::report
