#include "planner/ui/house/HausPages.h"

#include <QApplication>
#include <QFrame>

#include <memory>

#include "cad/scene/GLMaterialLibrary.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/shell/PageRegistry.h"
#include "planner/core/views/HausAnsicht.h"
#include "planner/ui/house/HausParameterForm.h"
#include "planner/ui/house/HausParameterForm_Lumora.h"
#include "planner/ui/shell/MainAppForm.h"
#include "planner/ui/shell/PageWidget.h"
#include "planner/ui/views/CADFormHost.h"
#include "planner/ui/views/MainFloatEdit.h"
#include "planner/ui/views/ViewMaterials.h"

namespace planner::ui {

namespace {

// The sink installed when a message is shown, not when the page was made.
class ProcessSink final : public MessageSink {
 public:
  int ShowMessage(const Message& message) override { return CurrentMessageSink().ShowMessage(message); }
};

std::string DictionaryText(int32_t id) { return GetText(id); }

// The main window's events, set after the page has shown its house.
void Connect(HausPagePresenter& presenter, PageHost& host) {
  presenter.OnChange = [&host] { host.HausChanged(); };
  presenter.OnBeginRedraw = [&host] { host.BeginBusy(); };
  presenter.OnEndRedraw = [&host] { host.EndBusy(); };
  presenter.OnModified = [&host] { host.SetModified(); };
}

// The main window whose float edit the preview's chains open; none in tests without one.
TMainAppForm* MainWindow() {
  // The planner control may embed the main window in a host's widget: any widget, not only windows.
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* main = qobject_cast<TMainAppForm*>(widget)) return main;
  return nullptr;
}

template <class Form>
class HausPage : public PlannerPage, public PageWidget {
 public:
  explicit HausPage(const PageContext& context) : form_(std::make_unique<Form>(sink_, DictionaryText)) {
    materials_ = views::CreateViewMaterialLibrary();
    if (TMainAppForm* main = MainWindow()) floatEdit_ = std::make_unique<views::MainFloatEdit>(*main);
    preview_ = views::CreateHausAnsicht(context.project.GetHausparameter(), form_->PreviewPanel(), materials_.get(),
                                        floatEdit_.get());
  }
  void UpdateCaptions() override { form_->SetCaptions(); }
  void Refresh() override { form_->RefreshHaus(); }
  void Activated() override { form_->Presenter().ZoomAll(); }
  QWidget* Widget() override { return form_.get(); }

 protected:
  ProcessSink sink_;
  std::unique_ptr<Form> form_;
  // The preview draws into the form's panel, so it goes before the form.
  std::unique_ptr<cad::TGLMaterialLibrary> materials_;
  std::unique_ptr<views::MainFloatEdit> floatEdit_;
  std::unique_ptr<views::THausAnsicht> preview_;
};

class HausPendixPage final : public HausPage<THausParameterForm> {
 public:
  explicit HausPendixPage(const PageContext& context) : HausPage(context) {
    form_->InitPage(nullptr, context.project.GetHausparameter(), context.project.GetKonfigurationen(),
                    preview_.get());
    Connect(form_->Presenter(), context.host);
    // A page made while the window shows imperial units follows it.
    if (context.unitSystem != 0) form_->SetEinheitenSystem(context.unitSystem);
  }
  void SetUnitSystem(uint8_t system) override { form_->SetEinheitenSystem(system); }
};

class HausLumoraPage final : public HausPage<THausParameterForm_Lumora> {
 public:
  explicit HausLumoraPage(const PageContext& context) : HausPage(context) {
    form_->Presenter().SetProductLine(context.productLine);
    form_->InitPage(nullptr, context.project.GetHausparameter(), context.project.GetKonfigurationen(),
                    preview_.get());
    Connect(form_->Presenter(), context.host);
  }
};

}  // namespace

void RegisterHausPages(PageRegistry& registry) {
  registry.Register(PageKind::HausPendix,
                    [](const PageContext& context) { return std::make_unique<HausPendixPage>(context); });
  registry.Register(PageKind::HausLumora,
                    [](const PageContext& context) { return std::make_unique<HausLumoraPage>(context); });
}

}  // namespace planner::ui
