/*
 * Connects the main window's print action to the print preview. Each time actPrint runs, the
 * handler builds a new report module, binds it to the open project, the views found in the window,
 * the language and the texts, and hands the preview a function that calls RunReport. RunReport
 * takes that module through the print flow, the binding and the layout. The module, the progress
 * window and the preview are locals of the handler, so they last until the modal preview closes.
 */
#include "planner/ui/report/PrintAction.h"

#include <exception>
#include <utility>

#include "planner/core/common/Dictionary.h"
#include "planner/core/common/MessageSink.h"
#include "planner/core/house/HausPage.h"
#include "planner/core/planning/roofview/DachAnsicht.h"
#include "planner/core/report/DataModuleReport.h"
#include "planner/core/report/ReportNumbers.h"
#include "planner/core/views/HausAnsicht.h"
#include "planner/ui/house/HausPageForm.h"
#include "planner/ui/planning/ModulPlanungForm.h"
#include "planner/ui/report/PrintPreviewForm.h"
#include "planner/ui/report/ReportBinding.h"
#include "planner/ui/report/ReportDrawingServices.h"
#include "planner/ui/report/ReportLayoutData.h"
#include "planner/ui/report/TrelmarReportProgress.h"
#include "planner/ui/results/KonstruktionsForm.h"
#include "planner/ui/results/ResultPages.h"
#include "planner/ui/shell/MainAppForm.h"
#include "planner/ui/shell/TrelmarDialog.h"
#include "report/ReportLayout.h"

namespace planner::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The first widget of the window that is a T; forms without their own meta
// object are found by their C++ type.
template <class T>
T* FindForm(QWidget& window) {
  // The search covers the whole widget tree below the window, not just its direct children; the
  // window itself is not tested.
  for (QWidget* child : window.findChildren<QWidget*>()) {
    if (auto* form = dynamic_cast<T*>(child)) return form;
  }
  return nullptr;
}

views::THausAnsicht* HouseView(QWidget& window) {
  THausPageForm* page = FindForm<THausPageForm>(window);
  // Null both when the page is missing and when its preview is another kind of view.
  return page == nullptr ? nullptr : dynamic_cast<views::THausAnsicht*>(page->Presenter().Vorschau());
}

planning::TDachAnsicht* RoofView(QWidget& window) {
  TModulPlanungForm* page = FindForm<TModulPlanungForm>(window);
  return page == nullptr ? nullptr : page->DachAnsicht();
}

views::TKonstruktionsAnsichtNeu* ConstructionView(QWidget& window) {
  TKonstruktionsansichtForm* page = FindForm<TKonstruktionsansichtForm>(window);
  return page == nullptr ? nullptr : page->Zeichnung();
}

}  // namespace

std::optional<roofplan::report::PageList> RunReport(report::TDataModule_Report& module) {
  // Not used by name again, but it lives until the function returns and so spans the print flow,
  // the binding and the layout.
  const report::ReportLanguageNumbers numbers(module.Language());
  roofplan::report::ReportDefinition layout = report::VX_Report();
  // Must come before the binding below, which moves layout away.
  module.SetDrawingServices(report::PlannerDrawingServices(layout));
  if (!module.VX_ReportBeforePrint()) return std::nullopt;
  return roofplan::report::layoutReport(report::BindReport(module, std::move(layout)));
}

void InstallPrintAction(TMainAppForm& form, platform::Registry& registry) {
  form.Presenter().SetActionHandler("actPrint", [&form, &registry] {
    MainPresenter& main = form.Presenter();
    MessageSink& messages = CurrentMessageSink();
    report::TDataModule_Report module(messages);
    module.SetProject(&main.Project(), main.MeasurementSystem());
    TTrelmarDialogForm progressWindow(Q(GetText(113016)), true, 0, kMessagePlain, Q(GetText(113013)), {});
    TrelmarReportProgress progress(progressWindow);
    module.SetHausAnsicht(HouseView(form));
    // The roof view is set only when its form exists, while the house and construction views are
    // passed on even when null.
    if (planning::TDachAnsicht* roof = RoofView(form)) module.SetDachAnsicht(roof);
    module.SetKonstruktionsAnsicht(ConstructionView(form));
    module.SetProgress(&progress);
    module.SetLanguage(main.Language());
    module.SetPreisListe(&PlannerPreisListe());
    const report::ArtikelTexte artikelTexte = report::LadeArtikelTexte(main.IsLocal(), main.Language());
    module.SetArtikelTexte(&artikelTexte);

    // Declared last, so it is destroyed first: its generator holds a reference to module, which in
    // turn was given the addresses of progress and artikelTexte.
    TPrintPreviewForm preview([&module] { return RunReport(module); }, messages, registry,
                              main.Project().GetProjectInfos(), [&main] { main.SetModified(); }, &form);
    try {
      // Without a report the preview dialog is never opened; an exception ends the action too, but
      // with an error message.
      if (!preview.ShowReport()) return;
    } catch (const std::exception& failure) {
      ShowMessageDialogEx(messages, "", failure.what(), platform::DialogType::Error, kButtonsOK);
      return;
    }
    preview.exec();
  });
}

}  // namespace planner::ui
