// The module planning page in the main window on the Pendix demo roof (a
// duopitch house of 22 m x 12 m, 60 modules planned) over the demo catalogue,
// as a user plans: the planning tab, "Planung löschen", the module dialog, one
// click on the roof, a module deleted, undo; the page's events reach the main
// window. ROOFPLAN_SCREENSHOT_DIR, when set, receives pictures.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>

#include "cad/core/CADDocument.h"
#include "cad/core/UniCADObject.h"
#include "cad/view/CAD_View.h"
#include "cad/view/ui/CADMainForm.h"
#include "cad/view/ui/CADViewWidget.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/planning/PlanungsZugriff.h"
#include "planner/core/planning/VornParameter.h"
#include "planner/core/planning/roofview/DachAnsicht.h"
#include "planner/core/planning/roofview/DachAnsichtVorn.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/shell/ShellTables.h"
#include "planner/core/shell/tests/ShellTestSupport.h"
#include "planner/ui/planning/ModulPlanungForm.h"
#include "planner/ui/planning/ParameterForms.h"
#include "planner/ui/planning/PlanungPage.h"
#include "planner/ui/planning/tests/PlanungGuiSupport.h"
#include "planner/ui/shell/MainAppForm.h"
#include "platform/Locale.h"
#include "productstore/DBModulList.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "testing/planner/DemoProject.h"

namespace planner::ui {
namespace {

namespace fs = std::filesystem;
using cad::TPoint3D;
using planungtest::SaveScreenshot;
using planungtest::WaehleModul;
using planungtest::WarteBis;
using planungtest::WhenModal;

class PlanungPageGui : public ::testing::Test {
 protected:
  PlanungPageGui() : previous_(platform::SetCurrentLocale(platform::GermanLocale())) {
    planner::test::FillDictionary(true, 0);
    vorigeMeldungen_ = SetMessageSink(&sink);
    const fs::path data = temp.temp.Path() / "machine" / "CommonFiles" / "Trelmar Shared" / "Data";
    fs::create_directories(data);
    for (const fs::directory_entry& file : fs::directory_iterator(ROOFPLAN_DEMO_DATA_DIR)) {
      fs::copy_file(file.path(), data / file.path().filename());
    }
    RegisterPlanungPage(pages);
  }
  ~PlanungPageGui() override {
    form.reset();
    SetMessageSink(vorigeMeldungen_);
    LangList().Clear();
    platform::SetCurrentLocale(previous_);
  }

  // The main window, local, with the demo project of a product line; the planning tab shown.
  void Oeffne(int linie) {
    form = std::make_unique<TMainAppForm>(sink, pages, temp.registry, planner::test::FillDictionary);
    MainPresenter& main = form->Presenter();
    main.SetLocalMode(true);
    main.Params().AddParam("FixingSystem", int32_t{linie});
    main.ApplyHostParameters();
    main.StartUp();
    std::unique_ptr<TProjectData> projekt = testing_support::DemoProject();
    SetProduktlinie(projekt->GetProjectInfos(), static_cast<uint8_t>(linie));
    main.ReplaceProject(std::move(projekt), false);
    form->resize(1200, 800);
    form->show();
  }

  // The planning tab made current and its page shown; null when it is not.
  TModulPlanungForm* ZeigePlanung() {
    form->PageControl()->setCurrentIndex(kPagePlanung);
    if (!QTest::qWaitForWindowExposed(form.get())) return nullptr;
    TModulPlanungForm* page = Page();
    if (page == nullptr || !WarteBis([&] { return page->isVisible(); })) return nullptr;
    return page;
  }
  TModulPlanungForm* Page() {
    for (QWidget* child : form->findChildren<QWidget*>()) {
      if (auto* page = dynamic_cast<TModulPlanungForm*>(child)) return page;
    }
    return nullptr;
  }
  TUniversalObject* Plan() { return form->Presenter().Project().GetPlanungsparameter(); }
  TUniversalObject* Haus() { return form->Presenter().Project().GetHausparameter(); }
  std::vector<const TUniversalObject*> Module() {
    std::vector<const TUniversalObject*> module;
    const TUniversalList* reihen = statics::GetModulStraenge(Plan());
    for (int32_t r = 0; reihen && r < reihen->Count(); ++r) {
      const TUniversalList* reihe = reihen->At(r)->Children();
      for (int32_t i = 0; reihe && i < reihe->Count(); ++i) module.push_back(reihe->At(i));
    }
    return module;
  }
  int32_t GezeichneteModule() {
    const cad::TUniversalCADObject* panels =
        Page()->DachAnsicht()->Document().Root().FindByName(planning::kGruppePanels, false, false);
    return panels && panels->Children() ? panels->Children()->Count() : 0;
  }

  QWidget* Viewer() { return Page()->CadForm()->ViewWidget()->Viewer(); }
  // A point of the planned face (the ridge at y = 0, the building's height).
  TPoint3D AufDach(double x, double y) {
    const double tanA = std::tan(statics::GetTraufwinkel(Haus()) * std::numbers::pi / 180);
    return {x, y, statics::GetGebaeudehoehe(Haus()) + tanA * y};
  }
  QPoint Pixel(const TPoint3D& p) {
    cad::TScreenPoint s;
    planning::TDachAnsicht* view = Page()->DachAnsicht();
    EXPECT_TRUE(view->View().WorldToScreen(view->ScalePoint(p), nullptr, s));
    return {s.X, s.Y};
  }
  void Klick(const QPoint& pixel) {
    QMouseEvent move(QEvent::MouseMove, QPointF(pixel), Viewer()->mapToGlobal(QPointF(pixel)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Viewer(), &move);
    QTest::mouseClick(Viewer(), Qt::LeftButton, {}, pixel);
  }

  planner::test::TempRegistry temp;
  planner::test::ScriptedSink sink;
  PageRegistry pages;
  std::unique_ptr<TMainAppForm> form;
  platform::LocaleSettings previous_;
  MessageSink* vorigeMeldungen_ = nullptr;
};

TEST_F(PlanungPageGui, PlanTheDemoRoofThroughTheModuleDialogDeleteAModuleAndUndo) {
  Oeffne(0);
  TModulPlanungForm* page = Page();
  ASSERT_NE(page, nullptr) << "the main window made the planning page";
  EXPECT_EQ(page->parentWidget(), form->PageControl()->widget(kPagePlanung));
  // Opening the project checked its module (the demo's has no name) against the catalogue.
  bool gefragt = false;
  for (const Message& m : sink.Shown()) gefragt = gefragt || m.Text == GetText(planning::kTextModulNichtImKatalog);
  EXPECT_TRUE(gefragt);

  form->PageControl()->setCurrentIndex(kPagePlanung);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  ASSERT_TRUE(WarteBis([&] { return page->isVisible(); }));
  ASSERT_EQ(Module().size(), 60u);
  EXPECT_EQ(GezeichneteModule(), 60) << "the page shows the project's planning";

  // "Planung löschen", answered Yes.
  sink.Answer(kResultYes);
  QTest::mouseClick(page->btnClearOld, Qt::LeftButton);
  ASSERT_FALSE(sink.Shown().empty());
  ASSERT_EQ(sink.Shown().back().Instruction, "Planung löschen");
  ASSERT_TRUE(Module().empty());
  EXPECT_EQ(GezeichneteModule(), 0);

  // A configuration of the old planning, which the new modules must drop.
  form->Presenter().Project().GetKonfigurationen()->Add(nullptr, 20013, "Konfiguration");

  bool gezeigt = false;
  WhenModal([&](QWidget* modal) {
    gezeigt = true;
    WaehleModul(modal, "Sonnwerk", "SW-60P 260", 3, 2);
  });
  QTest::mouseClick(page->btnInsertPanels, Qt::LeftButton);
  ASSERT_TRUE(gezeigt);
  ASSERT_NE(statics::GetModultyp(Plan()), nullptr);
  EXPECT_EQ(TModulListe::GetModell(statics::GetModultyp(Plan())), "SW-60P 260");
  ASSERT_EQ(page->DachAnsicht()->InsertState, planning::kInsertWaiting) << "the field waits for its click";

  Klick(Pixel(AufDach(-4000, -1000)));
  ASSERT_TRUE(WarteBis([&] { return Module().size() == 6; }));
  EXPECT_EQ(GezeichneteModule(), 6);
  EXPECT_GT(statics::GetSchienen(Plan())->Children()->Count(), 0) << "the engine's steps laid the rails";
  EXPECT_EQ(form->Presenter().Project().GetKonfigurationen()->Count(), 0);
  EXPECT_TRUE(page->btnUndo->isVisible());
  EXPECT_EQ(page->actUndo->toolTip(), QString::fromUtf8("Undo: Module einfügen"));
  EXPECT_FALSE(form->Presenter().State().busy);

  // Pick the second module and delete it with the delete button.
  const TUniversalObject* modul = Module()[1];
  const TPoint3D p1 = statics::GetKoordP1(modul), p2 = statics::GetKoordP2(modul);
  Klick(Pixel({(p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2, (p1.Z + p2.Z) / 2}));
  ASSERT_TRUE(WarteBis([&] { return page->btnDelete->isEnabled(); }));
  QTest::mouseClick(page->btnDelete, Qt::LeftButton);
  int geloescht = 0;
  for (const TUniversalObject* m : Module()) geloescht += statics::GetProperty5066(m) ? 1 : 0;
  EXPECT_EQ(geloescht, 1);
  EXPECT_EQ(Module().size(), 6u) << "a Pendix module is marked, not removed";
  EXPECT_EQ(page->btnDelete->toolTip(), "Modul wiederherstellen");
  Viewer()->repaint();
  SaveScreenshot(form.get(), "planning-page-demo-roof");

  // Undo goes back to before the field: deleting took no snapshot.
  QTest::mouseClick(page->btnUndo, Qt::LeftButton);
  EXPECT_TRUE(Module().empty());
  EXPECT_EQ(planning::GetModulFelder(Plan())->Count(), 0);
  EXPECT_EQ(GezeichneteModule(), 0);
  EXPECT_FALSE(page->btnUndo->isVisible());
}

// On Vorn the page's own parameter form, over the sheets of the shared data
// folder, comes before the module dialog; cancelling the dialog places nothing.
TEST_F(PlanungPageGui, OnVornTheParameterFormComesFirstAndKeepsItsChoices) {
  Oeffne(2);
  form->PageControl()->setCurrentIndex(kPagePlanung);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  TModulPlanungForm* page = Page();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(dynamic_cast<planning::TDachAnsichtVorn*>(page->DachAnsicht()), nullptr);
  const size_t meldungenVorher = sink.Shown().size();

  bool vornGezeigt = false, dialogGezeigt = false;
  WhenModal([&](QWidget* modal) {
    auto* vorn = dynamic_cast<TVornParameterForm*>(modal);
    ASSERT_NE(vorn, nullptr) << "the Vorn form comes first";
    vornGezeigt = true;
    EXPECT_GT(vorn->cbbAbdeckblechOben->count(), 0) << "sheets from the shared data folder";
    const int durchgehend = vorn->cbbSogSicherung->findText(QString::fromStdString(GetText(planning::kTextSogDurchgehend)));
    ASSERT_GE(durchgehend, 0);
    vorn->cbbSogSicherung->setCurrentIndex(durchgehend);
    EXPECT_TRUE(vorn->chkSchwarzEloxiert->isEnabled());
    vorn->chkSchwarzEloxiert->setChecked(true);
    WhenModal([&](QWidget* naechstes) {
      auto* dialog = dynamic_cast<TModulAuswahlForm*>(naechstes);
      ASSERT_NE(dialog, nullptr) << "then the module dialog";
      dialogGezeigt = true;
      QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
    });
    QTest::mouseClick(vorn->btnOk, Qt::LeftButton);
  });
  QTest::mouseClick(page->btnInsertPanels, Qt::LeftButton);
  EXPECT_TRUE(vornGezeigt);
  EXPECT_TRUE(dialogGezeigt);
  EXPECT_EQ(sink.Shown().size(), meldungenVorher) << "no message: the lists loaded";
  EXPECT_EQ(statics::GetBefestigungssystem(Plan()), 3);
  EXPECT_TRUE(statics::GetIsSchwarzEloxiert(Plan()));
  EXPECT_EQ(page->DachAnsicht()->InsertState, planning::kInsertIdle) << "the cancelled dialog places nothing";
  EXPECT_FALSE(page->btnUndo->isVisible());
}

TEST_F(PlanungPageGui, TheRoofViewIsAParallelProjectionFittedWhenFirstShown) {
  Oeffne(0);
  TModulPlanungForm* page = ZeigePlanung();
  ASSERT_NE(page, nullptr);
  QCoreApplication::processEvents();
  planning::TDachAnsicht* view = page->DachAnsicht();
  const auto skala = [&] { return double{view->View().Camera().SceneScale()}; };
  // A point of the face and one three metres above it along the face's normal: a
  // parallel projection seen square on puts both on the same pixel, a
  // perspective one pulls the nearer one away from the middle.
  const double neigung = statics::GetTraufwinkel(Haus()) * std::numbers::pi / 180;
  const auto versatz = [&](double x, double y) {
    const TPoint3D p = AufDach(x, y);
    const QPoint a = Pixel(p), b = Pixel({p.X, p.Y - 3000 * std::sin(neigung), p.Z + 3000 * std::cos(neigung)});
    return (a - b).manhattanLength();
  };
  const auto parallel = [&](const char* wann) {
    EXPECT_EQ(view->View().Camera().CameraStyle(), cad::TGLCameraStyle::csOrthogonal) << wann;
    EXPECT_LE(versatz(-9000, -5000), 1) << wann;
    EXPECT_LE(versatz(9000, -1000), 1) << wann;
  };
  parallel("first shown");
  SaveScreenshot(form.get(), "roof-view-parallel");
  // Fitted when first shown: the zoom-all button changes nothing.
  const double gezeigt = skala();
  page->ZoomAlles();
  EXPECT_NEAR(skala(), gezeigt, gezeigt * 1e-3);

  // A redraw, a zoom step and a step back keep the projection.
  view->UpdateView(-1);
  parallel("redrawn");
  view->View().ZoomIn();
  view->View().ZoomPrevious();
  parallel("zoom previous");
}

// The main window hands the wheel to the page of the active tab (Qt passes a
// wheel up from the viewer only for events of the window system, so the test
// gives it to the main window at the point a user's wheel would be).
TEST_F(PlanungPageGui, TheWheelOverTheRoofZoomsTheRoofView) {
  Oeffne(0);
  TModulPlanungForm* page = ZeigePlanung();
  ASSERT_NE(page, nullptr);
  const auto skala = [&] { return double{page->DachAnsicht()->View().Camera().SceneScale()}; };
  const auto rad = [&](QWidget* ueber, int schritt) {
    const QPointF global = ueber->mapToGlobal(QPointF(ueber->width() / 2.0, ueber->height() / 2.0));
    QWheelEvent e(form->mapFromGlobal(global), global, QPoint(), QPoint(0, schritt), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(form.get(), &e);
    return e.isAccepted();
  };
  const double vorher = skala();
  EXPECT_TRUE(rad(Viewer(), 120));
  EXPECT_NEAR(skala(), vorher * 1.02, vorher * 1e-5) << "wheel up";
  const double oben = skala();
  EXPECT_TRUE(rad(Viewer(), -120));
  EXPECT_NEAR(skala(), oben * 0.98, oben * 1e-5) << "wheel down";

  // Over the toolbar the wheel leaves the view alone.
  const double danach = skala();
  EXPECT_FALSE(rad(page->btnInsertPanels, 120));
  EXPECT_EQ(skala(), danach);
}

// While a tool waits on the roof the information line says what a click
// does; Escape leaves the tool wherever the page's focus is, and the move
// button closes the pad it opened.
TEST_F(PlanungPageGui, TheInfoLineNamesTheWaitingClickAndEscapeLeavesTheTool) {
  Oeffne(0);
  TModulPlanungForm* page = ZeigePlanung();
  ASSERT_NE(page, nullptr);
  // Keys reach the page's shortcut only in the active window.
  QApplication::setActiveWindow(form.get());
  form->activateWindow();
  (void)QTest::qWaitForWindowActive(form.get());
  auto* info = form->findChild<QLabel*>("labelInfoRight");
  ASSERT_NE(info, nullptr);
  auto* pad = page->findChild<QWidget*>("TModulPositionToolForm");
  ASSERT_NE(pad, nullptr);
  auto* hoch = pad->findChild<QToolButton*>("btnUp");
  ASSERT_NE(hoch, nullptr);
  const QString ohneWerkzeug = info->text();
  EXPECT_FALSE(ohneWerkzeug.contains("Esc"));

  // Mark a module, then the move button: the pad and its words.
  const TUniversalObject* modul = Module()[0];
  const TPoint3D p1 = statics::GetKoordP1(modul), p2 = statics::GetKoordP2(modul);
  Klick(Pixel({(p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2, (p1.Z + p2.Z) / 2}));
  ASSERT_TRUE(WarteBis([&] { return page->DachAnsicht()->Selection.Count() > 0; }));
  QTest::mouseClick(page->btnMoveModule, Qt::LeftButton);
  ASSERT_TRUE(page->DachAnsicht()->MoveToolActive);
  EXPECT_TRUE(pad->isVisible());
  EXPECT_TRUE(info->text().startsWith("Pfeile: markiertes Modulfeld verschieben")) << info->text().toStdString();
  Viewer()->repaint();
  SaveScreenshot(form.get(), "planning-move-tool-info-line");
  // Escape with the focus on the pad's own buttons.
  hoch->setFocus();
  QTest::keyClick(hoch, Qt::Key_Escape);
  EXPECT_FALSE(page->DachAnsicht()->MoveToolActive);
  EXPECT_FALSE(pad->isVisible());
  EXPECT_EQ(info->text(), ohneWerkzeug);
  EXPECT_TRUE(form->isVisible()) << "Escape left the tool, not the window";
  // The button opens the pad and closes it again.
  QTest::mouseClick(page->btnMoveModule, Qt::LeftButton);
  EXPECT_TRUE(pad->isVisible());
  QTest::mouseClick(page->btnMoveModule, Qt::LeftButton);
  EXPECT_FALSE(pad->isVisible());
  EXPECT_FALSE(page->DachAnsicht()->MoveToolActive);

  // A field from the module dialog waits for its click on the roof.
  const int32_t felder = planning::GetModulFelder(Plan())->Count();
  WhenModal([&](QWidget* modal) { WaehleModul(modal, "Sonnwerk", "SW-60P 260", 3, 2); });
  QTest::mouseClick(page->btnInsertPanels, Qt::LeftButton);
  ASSERT_EQ(page->DachAnsicht()->InsertState, planning::kInsertWaiting);
  EXPECT_TRUE(info->text().startsWith("Klick auf das Dach: Modulfeld hier platzieren")) << info->text().toStdString();
  Viewer()->repaint();
  SaveScreenshot(form.get(), "planning-place-field-info-line");
  Viewer()->setFocus();
  QTest::keyClick(Viewer(), Qt::Key_Escape);
  EXPECT_EQ(page->DachAnsicht()->InsertState, planning::kInsertIdle);
  EXPECT_EQ(planning::GetModulFelder(Plan())->Count(), felder) << "the waiting field is dropped";
  EXPECT_FALSE(info->text().contains("Esc"));
}

// Files the store reads but that hold no whole project, opened over the real
// planning page: refused with a message, the open project and its page stay.
TEST_F(PlanungPageGui, OpeningAFileThatIsNoProjectKeepsTheOpenProject) {
  Oeffne(0);
  form->PageControl()->setCurrentIndex(kPagePlanung);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  TModulPlanungForm* page = Page();
  ASSERT_NE(page, nullptr);
  const TProjectData* offen = &form->Presenter().Project();
  const fs::path ordner = temp.temp.Path();
  struct Datei {
    const char* name;
    std::vector<int32_t> ohne;  // sections taken out of a project
  };
  const Datei dateien[] = {{"leer.vxp", {}}, {"ohne_infos.vxp", {kSectionProjectInfos}},
                           {"ohne_planung.vxp", {kSectionPlanungsparameter}},
                           {"alt.vxp", {kSectionStuecklistenparameter, kSectionKonfigurationen}}};
  for (const Datei& d : dateien) {
    SCOPED_TRACE(d.name);
    const std::string pfad = (ordner / d.name).string();
    if (d.ohne.empty()) {
      ASSERT_TRUE(TUniversalList().SaveToFile(pfad, true, "", false, 0));
    } else {
      TProjectData p;
      for (int32_t key : d.ohne) p.FindByKey(key, true)->FreeAndRemove();
      ASSERT_TRUE(p.SaveToFile(pfad, true, "", false, 0));
    }
    const size_t vorher = sink.Shown().size();
    EXPECT_FALSE(form->Presenter().LoadProjectFile(pfad));
    ASSERT_EQ(sink.Shown().size(), vorher + 1);
    EXPECT_EQ(sink.Shown().back().Kind, platform::DialogType::Error);
    EXPECT_EQ(&form->Presenter().Project(), offen);
    EXPECT_EQ(Page(), page) << "the planning page stays";
    EXPECT_EQ(Module().size(), 60u);
  }
  // A whole project still opens.
  const std::string gut = (ordner / "gut.vxp").string();
  ASSERT_TRUE(form->Presenter().Project().SaveToFile(gut, true, "", false, 0));
  EXPECT_TRUE(form->Presenter().LoadProjectFile(gut));
  EXPECT_EQ(Module().size(), 60u);
}

// Results computed with other loads go the moment the country changes.
TEST_F(PlanungPageGui, ACountrySwitchDropsTheResultsOfTheOldLoads) {
  Oeffne(0);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->Presenter().Project().GetKonfigurationen()->Add(nullptr, 20013, "Konfiguration");
  form->Action("actLandF")->trigger();
  EXPECT_EQ(form->Presenter().Project().GetKonfigurationen()->Count(), 0);
  EXPECT_EQ(form->Presenter().State().tabs[kPageKonfigurationen].icon, kIconIncomplete);
  EXPECT_EQ(form->Presenter().Country(), 1);
}

}  // namespace
}  // namespace planner::ui
