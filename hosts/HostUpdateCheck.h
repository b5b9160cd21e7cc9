#pragma once
// The update decisions of RoofPlanHost at start: compare the local catalogue
// of the last update run with the server's, remind after 30 days, ask on the
// first run. No widgets: the questions go through `Ask` (true for Yes).
//
// Safe forms: the server comes from the machine setting, not from the trace
// log; the log only names the local catalogue container, which must lie in
// the setup center's download folder; the server's catalogue is fetched into
// a private temporary folder with its signature and compared only when it
// verifies; the local one is read only when its signature verifies too.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Registry.h"
#include "setupcenter/core/UpdateSignature.h"

namespace hosts {

// The update server: the machine setting "UpdateServer" of "Software\Trelmar
// Calc", else the deployment's default. Without a scheme it is reached over https.
std::string UpdateServerSetting(const platform::Registry& registry);

struct HostTexts {
  std::string title, reminder, firstRun;
};
// The title and the two questions by language number (empty outside 0 to 4).
HostTexts HostUpdateTexts(std::int32_t language);

inline constexpr const char* kUpdateQuestion = "Es ist ein Update verfügbar, wollen Sie dieses jetzt herunterladen?";
inline constexpr const char* kNoUpdaterMessage =
    "Das Updatesystem kann nicht gestartet werden. Bitte wenden Sie sich an Trelmar GmbH für weitere Informationen.";

class THostUpdateCheck {
 public:
  THostUpdateCheck(platform::Registry& registry, setupcenter::UpdatePublicKey trustedKey = setupcenter::TrustedUpdateKey());

  // Yes/No questions; true for Yes.
  std::function<bool(const std::string& text)> Ask;
  // Today as a day number (tests set it).
  std::function<double()> Today;

  // Steps 6 to 9 of the start: catalogue comparison, reminder, first run.
  bool Decide(std::int32_t language);
  // The catalogue comparison alone: true when the user wants the newer catalogue.
  bool CompareCatalogues();
  // Notes that the user was reminded or an update started today (value LastRemind).
  void RememberReminder();

  // The names stored in the two catalogue containers ("" when none was read).
  std::string LocalCatalogueName, ServerCatalogueName;

 private:
  std::optional<std::string> ContainerName(const std::string& container);
  platform::Registry& registry_;
  setupcenter::UpdatePublicKey trustedKey_;
};

// The local catalogue container the log names ("lItem.Filename = "), only when
// it lies in `downloadFolder`; empty otherwise.
std::string LocalCatalogueFromLog(const std::string& log, const std::string& downloadFolder);

// SetupHost beside the running program; empty when it is not there.
std::string SetupHostPath(const std::string& programFolder);

}  // namespace hosts
