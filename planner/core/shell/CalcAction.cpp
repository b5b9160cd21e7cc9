/*
 * Runs one calculation from the input check to the display of the result. actCalcExecute sends the
 * project to a service, reads the answer into a local list, has that list checked by worker
 * threads when the run is local and the product line is 0, and only then assigns it to the
 * project. Whatever the service did, the end of the run looks at the project's own list and either
 * opens the configurations page or reports that there are none. last_ records how far the run
 * came.
 */
#include "planner/core/shell/CalcAction.h"

#include <stdexcept>
#include <thread>

#include "objectstore/ProjectDataList.h"
#include "planner/core/common/Dictionary.h"
#include "planner/core/project/ProjektInfoList.h"
#include "planner/core/shell/CalcRequest.h"
#include "statics/model/ObjectListVariant.h"

namespace planner {

using platform::Variant;

namespace {

constexpr int32_t kTextUnvollstaendig = 113014;
constexpr int32_t kTextEingabenAbschliessen = 113015;
constexpr int32_t kTextLeereErgebnismenge = 113026;
constexpr int32_t kTextKeineMaterialien = 113027;

// The configurations section's list, created when the section has none.
TUniversalList* KonfigurationenListe(TProjectData& project) {
  if (TUniversalList* list = project.GetKonfigurationen()) return list;
  // A null result makes the caller skip the replacement, and last_.replaced then stays false.
  TUniversalObject* section = project.FindByKey(kSectionKonfigurationen, true);
  return section ? section->ProvideChildren() : nullptr;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

}  // namespace

// The standard allows 0 here when the number is unknown; KonfigurationThreadCount counts that as
// 1.
unsigned CalcAction::DefaultProcessorCount() { return std::thread::hardware_concurrency(); }

// main and messages are kept as references and must outlive this object.
CalcAction::CalcAction(MainPresenter& main, MessageSink& messages, CalculationFactory services,
                       ProgressFactory progress, ProcessorCount processors)
    : main_(main),
      messages_(messages),
      services_(std::move(services)),
      progress_(std::move(progress)),
      processors_(std::move(processors)) {}

// The handler captures this, so it must not be called once this object is gone.
void CalcAction::InstallHandler() { main_.SetActionHandler("actCalc", [this] { actCalcExecute(); }); }

void CalcAction::ShowError(const std::string& text) {
  ShowMessageDialogEx(messages_, "", text, platform::DialogType::Error, kButtonsOK);
}

void CalcAction::actCalcExecute() {
  // Cleared first, so a run that ends at the input check does not show the results of the one
  // before.
  last_ = {};
  TProjectData& project = main_.Project();
  const Vollstaendigkeit eingaben = PruefeEingaben(project);
  if (!eingaben.complete) {
    ShowMessageDialogEx(messages_, GetText(kTextUnvollstaendig), GetText(kTextEingabenAbschliessen),
                        platform::DialogType::Warning, kButtonsOK);
    // A negative page means there is no particular page to lead the user to, so the current one is
    // refreshed instead.
    if (eingaben.page >= 0) {
      main_.PageControlChange(eingaben.page);
    } else {
      main_.UpdateActivePage();
    }
    return;
  }

  const bool local = main_.IsLocal();
  CalcArguments args;
  args.isLocal = local ? 1 : 0;
  args.language = main_.Language();
  args.productLine = GetProduktlinie(project.GetProjectInfos());
  args.country = GetLand(project.GetProjectInfos());
  args.customer = main_.CustomerCode();
  // Only the Pendix line in local mode is checked configuration by configuration.
  const bool checkInThreads = local && args.productLine == 0;

  // The answer is read into a list of its own; the project's configurations
  // stay as they are until the answer proved usable.
  std::unique_ptr<TUniversalList> answer;
  main_.BeginBusy();
  try {
    const Variant request = statics::SaveObjectList(*BuildCalcRequest(project, /*cleanPlanning=*/true));
    std::unique_ptr<CalculationService> service = services_(local);
    if (!service) throw std::runtime_error("Der Berechnungsdienst steht nicht zur Verfügung.");
    // Set before the call, so it stays true when the service itself throws, but is false when
    // building the request or creating the service failed.
    last_.sent = true;
    answer = LeseKonfigurationen(checkInThreads ? service->createAllPendixPosibilities(request, args)
                                                : service->calcAllPosibilities(request, args));
  } catch (const std::exception& error) {
    main_.EndBusy();
    ShowError(error.what());
  }
  // After a failure both blocks below are skipped, and the run ends with the project's earlier
  // configurations: their page opens if there are any, otherwise the message about an empty result
  // follows the error.
  if (answer) main_.EndBusy();

  if (answer && checkInThreads && answer->Count() > 0) {
    KonfigurationCheckSetup setup;
    setup.args = args;
    setup.factory = services_;
    setup.pool = &workers_;
    // Without a processor function a single worker checks everything.
    setup.logicalProcessors = processors_ ? processors_() : 1;
    try {
      // The workers' request carries the planning as stored.
      setup.request = statics::SaveObjectList(*BuildCalcRequest(project, /*cleanPlanning=*/false));
      std::unique_ptr<KonfigurationProgress> progress = progress_();
      // Works on answer in place, which is still separate from the project, so returning early
      // discards it. With 10 configurations and 4 processors the slices are 3, 3, 2 and 2; if the
      // second worker fails at its second configuration, indexes 4 and 5 are marked as not usable
      // and counted as unchecked.
      last_.check = CheckKonfigurationen(*answer, setup, *progress);
    } catch (const std::exception& error) {
      ShowError(error.what());
      main_.UpdateActivePage();  // the old configurations stay
      return;
    }
    if (last_.check.cancelled) {
      main_.UpdateActivePage();  // the user stopped: the old configurations stay
      return;
    }
    // Worker errors do not end the run, unlike an exception or a cancel: the list is still taken
    // over, including the entries marked as not usable.
    if (!last_.check.errors.empty()) ShowError(JoinLines(last_.check.errors));
  }

  // An empty answer also gets here; it skips the check above but is still assigned.
  if (answer) {
    if (TUniversalList* target = KonfigurationenListe(project)) {
      target->Assign(answer.get(), /*noChildren=*/false, /*withProperties=*/true, 0, /*keepExisting=*/false);
      last_.replaced = true;
      main_.SetModified();
    }
  }

  // Read from the project again rather than from answer, so that the test also covers a failed
  // service and a missing section.
  const TUniversalList* configurations = project.GetKonfigurationen();
  if (!configurations || configurations->Count() == 0) {
    ShowMessageDialogEx(messages_, GetText(kTextLeereErgebnismenge), GetText(kTextKeineMaterialien),
                        platform::DialogType::Information, kButtonsOK);
    main_.UpdateActivePage();  // "Weiter" on the planning page is usable again
    return;
  }
  if (PlannerPage* page = main_.Page(PageKind::Konfigurationen)) page->Refresh();
  main_.KonfigurationChanged();
  main_.PageControlChange(kPageKonfigurationen);
}

}  // namespace planner
