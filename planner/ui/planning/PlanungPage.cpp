/*
 * Adapts the module planning form to the main window's page interface and registers a factory for
 * it. The constructor collects the project's sections, the context settings and the page's own
 * services into one input record, builds the form from it and routes the form's events to the page
 * host. Later page calls are mostly forwarded to the form, while wheel zoom first checks that the
 * pointer is over the drawing.
 */
#include "planner/ui/planning/PlanungPage.h"

#include <QApplication>

#include <memory>

#include "cad/scene/GLMaterialLibrary.h"
#include "cad/view/CAD_View.h"
#include "cad/view/ui/CADMainForm.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/MessageSink.h"
#include "planner/core/planning/KonstruktionsSchritte.h"
#include "planner/core/planning/PlanungsKette.h"
#include "planner/core/planning/roofview/DachAnsicht.h"
#include "planner/core/planning/roofview/DachAnsichtWerkzeuge.h"
#include "planner/core/shell/PageRegistry.h"
#include "planner/ui/planning/ModulPlanungForm.h"
#include "planner/ui/shell/MainAppForm.h"
#include "planner/ui/shell/PageWidget.h"
#include "planner/ui/views/MainFloatEdit.h"
#include "planner/ui/views/ViewMaterials.h"

namespace planner::ui {

namespace {

// The sink installed when a message is shown, not when the page was made.
class ProcessSink final : public MessageSink {
 public:
  int ShowMessage(const Message& message) override { return CurrentMessageSink().ShowMessage(message); }
};

// The main window whose float edit the roof view's chains open; none in tests without one.
TMainAppForm* MainWindow() {
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* main = qobject_cast<TMainAppForm*>(widget)) return main;
  return nullptr;
}

class PlanungPage final : public PlannerPage, public PageWidget {
 public:
  // Created before the body runs, because the form's input takes a raw pointer to it.
  explicit PlanungPage(const PageContext& context) : materials_(views::CreateViewMaterialLibrary()) {
    TUniversalObject* haus = context.project.GetHausparameter();
    const int linie = context.productLine;
    TModulPlanungForm::Eingabe e;
    e.haus = haus;
    e.plan = context.project.GetPlanungsparameter();
    e.linie = linie;
    e.lokalModus = context.local ? 1 : 0;
    e.land = context.country;
    e.sprache = context.language;
    e.einheitensystem = context.unitSystem;
    e.meldungen = &sink_;
    e.texte = &LangList();
    e.materialien = materials_.get();
    // Each run builds its steps and chain afresh. The closure keeps haus as a pointer and reaches
    // sink_ through this, so the house and the page must both outlive the form.
    e.planen = [this, haus, linie](TUniversalObject* plan) {
      planning::TEngineKonstruktionsSchritte schritte;
      planning::TPlanungsKette(schritte, planning::TPlanerDienste{sink_, LangList()})
          .PlaneModulfelder(plan, haus, linie);
    };
    e.katalog.sink = &sink_;
    e.katalog.texts = [](int32_t id) { return GetText(id); };
    e.listen.lokal = context.local;
    // The catalogue's sink and texts are filled in first, because the check is made from
    // e.katalog.
    e.katalogPruefung = PlanerKatalogZugriff(context.local, e.katalog);
    form_ = std::make_unique<TModulPlanungForm>(std::move(e));

    // The callbacks refer to the host itself, not to the context, so they stay usable after the
    // constructor as long as the host lives.
    PageHost& host = context.host;
    form_->OnPlanungChanged = [&host] { host.PlanungChanged(); };
    form_->OnRefresh = [&host] { host.StuecklisteChanged(); };
    form_->OnBeginWork = [&host] { host.BeginBusy(); };
    form_->OnEndWork = [&host] { host.EndBusy(); };
    form_->OnWerkzeugGeaendert = [&host] { host.ToolChanged(); };
    if (TMainAppForm* main = MainWindow()) {
      floatEdit_ = std::make_unique<views::MainFloatEdit>(*main);
      form_->DachAnsicht()->Werkzeuge().FloatEdit = floatEdit_.get();
    }
  }
  ~PlanungPage() override {
    // The view borrows the float edit: it goes before the edit does.
    form_.reset();
  }

  void UpdateCaptions() override { form_->UpdateCaptions(); }
  void SetUnitSystem(uint8_t system) override { form_->SetUnitSystem(system); }
  void Refresh() override { form_->Presenter().RefreshPlanung(); }
  void Activated() override { form_->ZoomAlles(); }
  void NewPlanung() override { form_->NewPlanung(); }
  void SetCountry(uint8_t country) override { form_->SetLand(country); }
  // Returns true if the page used the wheel and false if the point lies outside the CAD panel.
  // With the panel at (200, 50) in the sheet, the point (250, 80) becomes (50, 30) in the panel.
  bool WheelZoom(double factor, int x, int y) override {
    // x and y are in the tab sheet that holds the form.
    QWidget* panel = form_->panel_Cad_Planung;
    // mapFrom needs an ancestor of the panel; a form without a parent serves as that frame itself.
    QWidget* sheet = form_->parentWidget() ? form_->parentWidget() : form_.get();
    const QPoint at = panel->mapFrom(sheet, QPoint(x, y));
    // Both edges count as inside: a panel 600 wide accepts 0 to 600.
    if (at.x() < 0 || at.y() < 0 || at.x() > panel->width() || at.y() > panel->height()) return false;
    form_->CadForm()->setFocus();
    // Handles the events queued so far, including those from the focus change, before the view is
    // zoomed.
    QApplication::processEvents();
    form_->DachAnsicht()->View().ZoomByFactor(factor);
    return true;
  }
  // Without a roof view there is no pending click to describe, so the prompt is empty.
  std::string ToolPrompt() const override {
    const planning::TDachAnsicht* view = form_->DachAnsicht();
    return view ? planning::WartenderKlickText(view->WartenderKlick(), LangList().Language) : std::string();
  }
  QWidget* Widget() override { return form_.get(); }

 private:
  // Members are destroyed from the bottom up, so the form must stay below the sink, materials and
  // edit it holds pointers to.
  ProcessSink sink_;
  std::unique_ptr<cad::TGLMaterialLibrary> materials_;
  std::unique_ptr<views::MainFloatEdit> floatEdit_;
  std::unique_ptr<TModulPlanungForm> form_;
};

}  // namespace

// The factory captures nothing; each call makes a new page from the context it is given.
void RegisterPlanungPage(PageRegistry& registry) {
  registry.Register(PageKind::Planung,
                    [](const PageContext& context) { return std::make_unique<PlanungPage>(context); });
}

}  // namespace planner::ui
