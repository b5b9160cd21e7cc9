/*
 * Builds the three result pages for the main window: each page class joins the PlannerPage
 * interface to a Qt form it owns and passes calls on to that form or its presenter.
 * RegisterResultPages gives the registry one factory per page kind, and a factory makes its page
 * from a PageContext that carries the project and the host. Changes travel back through callbacks
 * which the constructors set and which call the host. The pages that are given prices share the
 * one list behind PlannerPreisListe.
 */
#include "planner/ui/results/ResultPages.h"

#include <QApplication>

#include <filesystem>
#include <memory>

#include "languages/OnlineServer.h"
#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/common/MessageSink.h"
#include "planner/core/project/DBPrices_.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/results/ArticlePictures.h"
#include "planner/core/shell/PageRegistry.h"
#include "planner/ui/results/KonfigurationenForm.h"
#include "planner/ui/results/KonstruktionsForm.h"
#include "planner/ui/results/StuecklisteForm.h"
#include "planner/ui/results/StuecklisteSheetActions.h"
#include "planner/ui/shell/MainAppForm.h"
#include "planner/ui/shell/PageWidget.h"
#include "planner/ui/views/MainFloatEdit.h"
#include "platform/ShellFolders.h"
#include "statics/model/HausParameterList_const.h"
#include "statics/model/ShortValues.h"

namespace planner::ui {

namespace {

// The sink installed when a message is shown, not when the page was made.
class ProcessSink final : public MessageSink {
 public:
  // Forwards at the moment of the call, so a sink exchanged after the page was built still gets
  // the message.
  int ShowMessage(const Message& message) override { return CurrentMessageSink().ShowMessage(message); }
};

// Wraps GetText so that a text is looked up each time a form asks for it, not copied when the page
// is made.
TextSource Dictionary() {
  return [](int32_t id) { return GetText(id); };
}

// The main window whose float edit the construction views' distance chains
// open; none in tests without one.
TMainAppForm* MainWindow() {
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* main = qobject_cast<TMainAppForm*>(widget)) return main;
  return nullptr;
}

class KonfigurationenPage final : public PlannerPage, public PageWidget {
 public:
  explicit KonfigurationenPage(const PageContext& context)
      : context_(context), form_(std::make_unique<TKonfigurationenForm>(sink_, Dictionary())) {
    // The host is captured by reference, here and in the other pages, so it must outlive the form
    // that holds the callback.
    form_->Presenter().onKonfigurationChanged = [&host = context.host] { host.KonfigurationChanged(); };
    Initialize();
  }
  void Refresh() override { Initialize(); }
  void UpdateCaptions() override { form_->UpdateCaptions(); }
  std::optional<bool> TabVisible() const override { return form_->Presenter().TabVisible(); }
  // The page keeps ownership through form_. A Qt parent that takes the widget must therefore not
  // be destroyed before the page, or the form would be deleted twice.
  QWidget* Widget() override { return form_.get(); }

 private:
  // Reads everything from the project anew, so Refresh can reuse it after the house parameters or
  // the configurations have changed.
  void Initialize() {
    const TUniversalObject* haus = context_.project.GetHausparameter();
    KonfigPageSetup setup;
    setup.konfigurationen = context_.project.GetKonfigurationen();
    setup.preise = &PlannerPreisListe();
    setup.productLine = context_.productLine;
    setup.language = context_.language;
    setup.roofForm = statics::ReadShortLongInt(haus, statics::haus::kDachform);
    // Falls back to 2 both without a house and when the house holds no such value. The explicit
    // check keeps a missing value apart from one that was stored.
    setup.substructure = haus && statics::HasShortValue(haus, statics::haus::kUnterkonstruktion)
                             ? statics::ReadShortLongInt(haus, statics::haus::kUnterkonstruktion)
                             : 2;
    setup.local = context_.local;
    form_->Initialize(setup);
  }

  PageContext context_;
  // Declared before form_, because the form is constructed with a reference to this member and
  // must be destroyed before it.
  ProcessSink sink_;
  std::unique_ptr<TKonfigurationenForm> form_;
};

class StuecklistePage final : public PlannerPage, public PageWidget {
 public:
  explicit StuecklistePage(const PageContext& context)
      : context_(context), form_(std::make_unique<TStueckListenForm>(Dictionary())) {
    // The picture source is chosen once, at construction: a local planner looks in the common
    // files folder, otherwise pictures come through a cache from the online server.
    if (context.local) {
      const std::string common = platform::CommonFilesFolder();
      // The folder is captured by value, since the local variable is gone by the time the form
      // asks for a picture.
      form_->pictureSource = [common](const std::string& name) { return LocalPicturePath(common, name); };
    } else {
      cache_ = std::make_unique<PictureCache>(
          (std::filesystem::path(platform::ApplicationDataFolder()) / "Trelmar" / "ImageCache").string(),
          languages::OnlineServerHost());
      form_->pictureSource = [this](const std::string& name) { return cache_->Fetch(name); };
    }
    form_->onEdited = [&host = context.host] { host.SetModified(); };
    StuecklisteSheetActions& sheets = form_->SheetActions();
    // The same list object goes into the page setup below, so prices imported through the toolbar
    // are the ones the rows are priced with.
    sheets.preise = &PlannerPreisListe();
    sheets.templateSetup.local = context.local;
    sheets.templateSetup.customerCode = 1;
    sheets.templateSetup.country = context.country;
    sheets.templateSetup.productLine = context.productLine;
    sheets.templateSetup.language = context.language;
    // Set on the presenter directly and before Initialize, so the first rows are already built in
    // the right units. The form's own SetUnitSystem would also redraw the tree.
    form_->Presenter().SetUnitSystem(context.unitSystem);
    StueckPageSetup setup;
    setup.konfigurationen = context.project.GetKonfigurationen();
    setup.preise = &PlannerPreisListe();
    setup.local = context.local;
    form_->Initialize(setup);
  }
  // Gives the presenter the project's current configurations first and then lets the form rebuild
  // its rows from them. The other order would show the old configurations.
  void Refresh() override {
    form_->Presenter().Initialize(Setup());
    form_->RefreshStueckliste();
  }
  void SetUnitSystem(uint8_t system) override { form_->SetUnitSystem(system); }
  void UpdateCaptions() override { form_->UpdateCaptions(); }
  std::optional<bool> StepComplete() override { return form_->Presenter().IsStuecklisteOK(); }
  bool AllPricesKnown() const override { return form_->Presenter().AllPricesKnown(); }
  std::optional<bool> TabVisible() const override { return form_->Presenter().TabVisible(); }
  QWidget* Widget() override { return form_.get(); }

 private:
  StueckPageSetup Setup() const {
    StueckPageSetup setup;
    setup.konfigurationen = context_.project.GetKonfigurationen();
    setup.preise = &PlannerPreisListe();
    setup.local = context_.local;
    return setup;
  }

  PageContext context_;
  // Declared before form_ so that it is destroyed after it: the form's pictureSource reaches the
  // cache through this page. It stays null on a local planner.
  std::unique_ptr<PictureCache> cache_;
  std::unique_ptr<TStueckListenForm> form_;
};

class KonstruktionsPageWidget final : public PlannerPage, public PageWidget {
 public:
  explicit KonstruktionsPageWidget(const PageContext& context)
      : project_(context.project), form_(std::make_unique<TKonstruktionsansichtForm>(Dictionary())) {
    form_->Presenter().onBeginRefresh = [&host = context.host] { host.BeginBusy(); };
    form_->Presenter().onEndRefresh = [&host = context.host] { host.EndBusy(); };
    form_->Presenter().SetUnitSystem(context.unitSystem);
    // Without a main window floatEdit_ stays null, and the form is told so by the null pointer in
    // the next call.
    if (TMainAppForm* main = MainWindow()) floatEdit_ = std::make_unique<views::MainFloatEdit>(*main);
    form_->SetFloatEdit(floatEdit_.get());
    form_->Initialize(context.project.GetHausparameter(), context.project.GetPlanungsparameter(),
                      context.project.GetKonfigurationen(), context.productLine);
  }
  void Refresh() override { form_->RefreshKonstruktion(project_.GetKonfigurationen()); }
  void SetUnitSystem(uint8_t system) override { form_->SetUnitSystem(system); }
  void UpdateCaptions() override { form_->UpdateCaptions(); }
  // Fits the whole drawing into the view each time the page is activated.
  void Activated() override { form_->ZoomAlles(); }
  std::optional<bool> TabVisible() const override { return form_->Presenter().TabVisible(); }
  QWidget* Widget() override { return form_.get(); }

 private:
  TProjectData& project_;
  std::unique_ptr<views::MainFloatEdit> floatEdit_;  // outlives the form's views
  std::unique_ptr<TKonstruktionsansichtForm> form_;
};

}  // namespace

// Loads the list on the first call and returns the same object from then on. It is allocated with
// new and never deleted, so pointers and references to it stay valid up to the very end of the
// program, whatever order static objects are destroyed in.
TPreisListe& PlannerPreisListe() {
  static TPreisListe* list = [] {
    auto* loaded = new TPreisListe();
    LoadPreisListe(*loaded);
    return loaded;
  }();
  return *list;
}

// The factories capture nothing and build a new page on each call, so registering costs no form
// and loads no price list.
void RegisterResultPages(PageRegistry& registry) {
  registry.Register(PageKind::Konfigurationen,
                    [](const PageContext& context) { return std::make_unique<KonfigurationenPage>(context); });
  registry.Register(PageKind::Konstruktion,
                    [](const PageContext& context) { return std::make_unique<KonstruktionsPageWidget>(context); });
  registry.Register(PageKind::Stueckliste,
                    [](const PageContext& context) { return std::make_unique<StuecklistePage>(context); });
}

}  // namespace planner::ui
