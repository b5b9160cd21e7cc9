/*
 * Adapts the project info form to the page registry: the factory builds a page that owns the form,
 * fills it from the context's project and forwards the presenter's changes to the host.
 */
#include "planner/ui/project/ProjektInfoPage.h"

#include <memory>

#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/shell/PageRegistry.h"
#include "planner/ui/project/ProjektInfoForm.h"
#include "planner/ui/shell/PageWidget.h"

namespace planner::ui {

namespace {

// The sink installed when a message is shown, not when the page was made.
class ProcessSink final : public MessageSink {
 public:
  int ShowMessage(const Message& message) override { return CurrentMessageSink().ShowMessage(message); }
};

class ProjektInfoPage final : public PlannerPage, public PageWidget {
 public:
  explicit ProjektInfoPage(const PageContext& context)
      : form_(std::make_unique<TProjektInfoForm>(sink_, [](int32_t id) { return GetText(id); })) {
    // Without a tab sheet the panel stays inside the form, which Widget() hands out.
    form_->Initialize(nullptr, context.project.GetProjectInfos());
    // Holds the host by reference, so the host must outlive the page.
    form_->Presenter().OnChange = [&host = context.host] { host.ProjektInfoChanged(); };
  }
  void UpdateCaptions() override { form_->UpdateCaptions(); }
  QWidget* Widget() override { return form_.get(); }

 private:
  // Declared before form_, which keeps a reference to it, so it is destroyed after the form.
  ProcessSink sink_;
  std::unique_ptr<TProjektInfoForm> form_;
};

}  // namespace

void RegisterProjektInfoPage(PageRegistry& registry) {
  registry.Register(PageKind::ProjectInfo,
                    [](const PageContext& context) { return std::make_unique<ProjektInfoPage>(context); });
}

}  // namespace planner::ui
