/*
 * Adapts each load form, and the exposed-site form, to the page interface of the main window and
 * registers a factory for it by page kind and, for load pages, country. A factory receives the
 * PageContext and builds the adapter, which creates its form, hands it the project's objects
 * through InitPage and only then connects the presenter's OnChange to the host. Afterwards
 * captions, unit system and recomputation travel down to the form or presenter, while changes
 * travel up to the host. The adapters keep a reference to the host, so it must outlive them.
 */
#include "planner/ui/siteloads/SiteLoadPages.h"

#include <memory>

#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/shell/PageRegistry.h"
#include "planner/core/shell/ShellTables.h"
#include "planner/ui/shell/PageWidget.h"
#include "planner/ui/siteloads/ExponiertForm.h"
#include "planner/ui/siteloads/LastParameterForm.h"
#include "planner/ui/siteloads/LastParameterFormAU.h"
#include "planner/ui/siteloads/LastParameterFormAUT.h"
#include "planner/ui/siteloads/LastParameterFormESP.h"
#include "planner/ui/siteloads/LastParameterFormFRA.h"
#include "planner/ui/siteloads/LastParameterFormITA.h"
#include "planner/ui/siteloads/LastParameterFormUK.h"
#include "planner/ui/siteloads/LastParameterFormUSA.h"
#include "statics/model/LastParameterListAU.h"
#include "statics/model/LastParameterListAUT.h"
#include "statics/model/LastParameterListFRA.h"
#include "statics/model/LastParameterListITA.h"
#include "statics/model/LastParameterListUK.h"
#include "statics/model/LastParameterListUSA_CBC.h"

namespace planner::ui {

namespace {

// The sink installed when a message is shown, not when the page was made.
class ProcessSink final : public MessageSink {
 public:
  // Fetches the current sink on every call, so a form can hold this object for its whole life and
  // still reach a sink installed later.
  int ShowMessage(const Message& message) override { return CurrentMessageSink().ShowMessage(message); }
};

// The returned function looks a text up each time it is asked, so a later SetCaptions gets what
// GetText returns at that moment.
TextSource Dictionary() {
  return [](int32_t id) { return GetText(id); };
}

class LastParameterPage final : public PlannerPage, public PageWidget {
 public:
  explicit LastParameterPage(const PageContext& context)
      : form_(std::make_unique<TLastParameterForm>(sink_, Dictionary())) {
    TProjectData& project = context.project;
    // The tab sheet is null because the page hands its form out through Widget() instead.
    form_->InitPage(nullptr, project.GetLastparameter(), context.asyncPostcodes, project.GetKonfigurationen(),
                    context.local, project.GetHausparameter());
    // Set after InitPage, so a change signalled during the initial fill does not reach the host.
    // The lambda holds the host, not the context, which is needed only during construction.
    form_->Presenter().OnChange = [&host = context.host] { host.LastenChanged(); };
  }
  void UpdateCaptions() override { form_->SetCaptions(); }
  void SetUnitSystem(uint8_t system) override { form_->Presenter().SetEinheitenSystem(system); }
  void RecomputeLoads() override { form_->Presenter().UpdateLasten(); }
  // Lends the form out; the unique_ptr remains its owner, so the caller must not delete it.
  QWidget* Widget() override { return form_.get(); }

 private:
  // Must stay declared before form_: the form is constructed with this sink, and members are
  // destroyed in reverse order, so the sink is still there while the form goes down.
  ProcessSink sink_;
  std::unique_ptr<TLastParameterForm> form_;
};

// Has no message sink and does not override the unit system or recompute calls; its changes reach
// the host as ExponiertChanged, separate from the LastenChanged of the load pages.
class ExponiertPage final : public PlannerPage, public PageWidget {
 public:
  explicit ExponiertPage(const PageContext& context) : form_(std::make_unique<TExponiertForm>(Dictionary())) {
    form_->InitPage(nullptr, context.project.GetExponierteLage(), context.project.GetHausparameter());
    form_->Presenter().OnChange = [&host = context.host] { host.ExponiertChanged(); };
  }
  void UpdateCaptions() override { form_->SetCaptions(); }
  QWidget* Widget() override { return form_.get(); }

 private:
  std::unique_ptr<TExponiertForm> form_;
};

// The wind and snow page of a country other than Germany (Form: its page
// form); after a house change it recomputes its loads.
template <class Form>
class CountryLoadPage final : public PlannerPage, public PageWidget {
 public:
  explicit CountryLoadPage(const PageContext& context) : form_(std::make_unique<Form>(sink_, Dictionary())) {
    TProjectData& project = context.project;
    // Form must offer InitPage with exactly this order: loads, configurations, house. The Austrian
    // and US forms take their arguments differently and therefore have adapters of their own.
    form_->InitPage(nullptr, project.GetLastparameter(), project.GetKonfigurationen(), project.GetHausparameter());
    form_->Presenter().OnChange = [&host = context.host] { host.LastenChanged(); };
  }
  void UpdateCaptions() override { form_->SetCaptions(); }
  void SetUnitSystem(uint8_t system) override { form_->Presenter().SetEinheitenSystem(system); }
  void RecomputeLoads() override { form_->Presenter().UpdateLasten(); }
  QWidget* Widget() override { return form_.get(); }

 private:
  ProcessSink sink_;
  std::unique_ptr<Form> form_;
};

// The Austrian wind and snow page: it loads the town list of the planner's mode.
class AustrianLoadPage final : public PlannerPage, public PageWidget {
 public:
  explicit AustrianLoadPage(const PageContext& context)
      : form_(std::make_unique<TLastParameterFormAUT>(sink_, Dictionary())) {
    TProjectData& project = context.project;
    // Here the house comes before context.local and the configurations come last.
    form_->InitPage(nullptr, project.GetLastparameter(), project.GetHausparameter(), context.local,
                    project.GetKonfigurationen());
    form_->Presenter().OnChange = [&host = context.host] { host.LastenChanged(); };
  }
  void UpdateCaptions() override { form_->SetCaptions(); }
  void SetUnitSystem(uint8_t system) override { form_->Presenter().SetEinheitenSystem(system); }
  void RecomputeLoads() override { form_->Presenter().UpdateLasten(); }
  QWidget* Widget() override { return form_.get(); }

 private:
  ProcessSink sink_;
  std::unique_ptr<TLastParameterFormAUT> form_;
};

// The US wind and snow page, for both US variants.
class UsLoadPage final : public PlannerPage, public PageWidget {
 public:
  explicit UsLoadPage(const PageContext& context)
      : form_(std::make_unique<TLastParameterFormUSA>(sink_, Dictionary())) {
    TProjectData& project = context.project;
    // Same objects as in CountryLoadPage, but with the house ahead of the configurations.
    form_->InitPage(nullptr, project.GetLastparameter(), project.GetHausparameter(), project.GetKonfigurationen());
    form_->Presenter().OnChange = [&host = context.host] { host.LastenChanged(); };
  }
  void UpdateCaptions() override { form_->SetCaptions(); }
  void SetUnitSystem(uint8_t system) override { form_->Presenter().SetEinheitenSystem(system); }
  void RecomputeLoads() override { form_->Presenter().UpdateLasten(); }
  QWidget* Widget() override { return form_.get(); }

 private:
  ProcessSink sink_;
  std::unique_ptr<TLastParameterFormUSA> form_;
};

// Registers page and load reset together under the same country key, so a country added this way
// cannot end up with one and not the other. The factory lambda captures nothing; the form type is
// fixed by the template argument.
template <class Form>
void RegisterCountryPage(PageRegistry& registry, uint8_t country, PageRegistry::LoadReset reset) {
  registry.Register(
      PageKind::WindSchnee, [](const PageContext& context) { return std::make_unique<CountryLoadPage<Form>>(context); },
      country);
  registry.RegisterLoadReset(country, std::move(reset));
}

}  // namespace

void RegisterFranceSpainItalySiteLoadPages(PageRegistry& registry) {
  RegisterCountryPage<TLastParameterFormFRA>(registry, kLandFrankreich, statics::LastParameterListFRA::ResetLastParameter);
  RegisterCountryPage<TLastParameterFormESP>(registry, kLandSpanien, statics::LastParameterListESP::ResetLastParameter);
  RegisterCountryPage<TLastParameterFormITA>(registry, kLandItalien, statics::LastParameterListITA::ResetLastParameter);
}

void RegisterUkAustraliaSiteLoadPages(PageRegistry& registry) {
  RegisterCountryPage<TLastParameterFormUK>(registry, kLandGrossbritannien,
                                            statics::LastParameterListUK::ResetLastParameter);
  RegisterCountryPage<TLastParameterFormAU>(registry, kLandAustralien, statics::LastParameterListAU::ResetLastParameter);
}

// Written out by hand because neither page is a CountryLoadPage; each Register needs its
// RegisterLoadReset with the same country key.
void RegisterAustriaUSASiteLoadPages(PageRegistry& registry) {
  registry.Register(
      PageKind::WindSchnee, [](const PageContext& context) { return std::make_unique<AustrianLoadPage>(context); },
      kLandOesterreich);
  registry.RegisterLoadReset(kLandOesterreich, statics::LastParameterListAUT::ResetLastParameter);
  registry.Register(
      PageKind::WindSchnee, [](const PageContext& context) { return std::make_unique<UsLoadPage>(context); }, kLandUSA);
  registry.RegisterLoadReset(kLandUSA, statics::LastParameterListUSA_CBC::ResetLastParameter);
}

// Unlike the other functions, this one registers no load reset. The exposed-site page is
// registered without a country argument, so the registry's default applies to it.
void RegisterGermanSiteLoadPages(PageRegistry& registry) {
  registry.Register(
      PageKind::WindSchnee, [](const PageContext& context) { return std::make_unique<LastParameterPage>(context); },
      kLandDeutschland);
  registry.Register(PageKind::ExponierteLage,
                    [](const PageContext& context) { return std::make_unique<ExponiertPage>(context); });
}

}  // namespace planner::ui
