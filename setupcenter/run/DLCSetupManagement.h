#pragma once
// TDLSetupManager: the engine of one setup run of the setup control. A run is
// a chain of named messages (MsgSwitch.h): each step is the handler of one
// message, does its work and posts the message of the next step; the control
// and the step forms react to the same messages with their own switches.
//
// The run: connection test, licence text, catalogues (downloaded, verified
// against the trusted key, merged and compared with the installation),
// optional files, downloads, verification of every container against the
// SHA-256 the signed catalogue lists, installation (staged, then committed
// in one go, rolled back on failure), setup modules, removal of the
// containers it installed, final form. A failing step ends in ABORT_Received,
// which shows the final form in its abort look; the installation is then as
// it was before the run.
//
// Everything runs on the thread of the control; handlers dispatch pending
// messages themselves, so one message can be handled while another handler
// still runs.

#include <QObject>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "setupcenter/core/CalcStreamCRC.h"
#include "setupcenter/core/DLCProgressManagement.h"
#include "setupcenter/core/DLSetupDirs.h"
#include "setupcenter/core/SetupRunHost.h"
#include "setupcenter/core/VURECollections.h"
#include "setupcenter/core/VUREModulesImpl.h"
#include "setupcenter/core/ZlibHandler.h"
#include "setupcenter/run/MsgSwitch.h"
#include "setupcenter/run/URLDownload.h"

namespace setupcenter {

class TDLSetupManager : public QObject {
 public:
  TDLSetupManager(ISetupRunHost& host, UpdatePublicKey trustedKey = TrustedUpdateKey(), QObject* owner = nullptr);
  ~TDLSetupManager() override;

  TMsgSwitch MsgSwitch;
  TURLDownload IEDownload, IEConnection, IEProgInfo;
  TCalcStreamCRC CrcCalculator;
  TZlibHandler ContainerHandler;
  TDLSetupDirs SetupDirs;
  TDLProgramCollection ProgramCollection;
  TProgressCollection ProgressPhases;
  TCatInfoCollection ModuleClasses;

  int OverallPosition = 0;
  // Scales the waits of the run (1000 ms and 2000 ms); tests make them short.
  double DelayScale = 1.0;
  // A certificate authority file for https besides the system's.
  void SetCAFile(const std::string& file);

  // Starts a run: posts VURE_PROOF_CONNECTION (0, 0).
  bool Execute();
  void SetOverallPosition(int value);
  void WriteLog(const std::string& text) { SetupDirs.WriteLog(text); }

  HRESULT RefreshModuleClasses();
  const TCatInfoItem* FindModuleClass(const std::string& name);
  HRESULT RunSetupModule(TExecModuleItem& module);

  // The synchronous download of the licence step; `maxBytes` caps it.
  HRESULT DownloadToFile(const std::string& url, std::uint64_t maxBytes, const std::filesystem::path& file);

 private:
  // Runs a step's work; a failure posts VURE_ABORT (code, 0). The "Exit" line
  // is written unless the step returned early for a retry.
  void Guard(int code, const char* name, const std::function<void()>& work, bool exitLine = true);
  void Post(const char* name, std::int32_t w, std::int32_t l) { MsgSwitch.Post(name, w, l); }
  void Delay(int milliseconds);
  int Ask(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) { return host_.Ask(text, type, buttons); }
  void BindTransfers();

  void PROOF_CONNECTION_Received();
  void PROOF_CONNECTION_END_Received(std::int32_t w);
  void LICENSETEXT_Received();
  void LICENSEDECLINED_Received();
  void LICENSE_END_Received();
  void IEPROGINFO_DOWNLOAD_Received(std::int32_t count, std::int32_t index);
  void IEPROGINFO_DOWNLOAD_END_Received();
  void OPTIONAL_FILES_Received();
  void OPTIONAL_FILES_END_Received();
  void DOWNLOAD_Received();
  void DOWNLOAD_START_Received(std::int32_t l);
  void DOWNLOAD_COMPLETE_Received(std::int32_t w, std::int32_t l);
  void CANCEL_DOWNLOAD_Received();
  void DOWNLOAD_END_Received();
  void VERIFICATION_START_Received(std::int32_t start);
  void VERIFICATION_END_Received();
  void INSTALLATION_START_Received(std::int32_t start);
  void INSTALLATION_END_Received();
  void MODULES_START_Received(std::int32_t start);
  void MODULES_END_Received();
  void REMOVE_TEMPORARY_FILES_Received();
  void ABORT_Received(std::int32_t code, std::int32_t l);

  void IEProgInfoComplete(TURLManager& sender, HRESULT result);
  void IEDownloadComplete(TURLManager& sender, HRESULT result);
  void InitCompareProgress();
  void CompareProgress();
  std::string Question(int head, const std::string& path, const std::string& reason);

  ISetupRunHost& host_;
  TSetupRunContext context_;
  std::string caFile_;
  int compareTotal_ = 0, compareStep_ = 0, compareThreshold_ = 0, compareIndex_ = 0, compareCounter_ = 0;
  // The entry whose transfer failed and is fetched again: it resumes by range.
  int resumeIndex_ = -1;
  // Containers this run installed; the run's end deletes them.
  std::vector<std::filesystem::path> installedContainers_;
  std::uint64_t completeTick_ = 0, transactionTick_ = 0;
};

// The reason text of a verification or installation result; empty when none.
std::string VerificationReasonText(HRESULT result);

}  // namespace setupcenter
