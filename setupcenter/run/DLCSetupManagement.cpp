/*
 * Runs a setup as a chain of posted messages: a handler does one stage and posts the message that
 * starts the next, from the connection test through licence, catalogues, downloads, verification
 * and installation to the modules and the clean-up. The handlers share ProgramCollection, whose
 * ProgramIndex and DownloadList say which file is in hand, and its counters are changed between
 * BeginWrite and EndWrite because transfer callbacks touch them too. A stage that fails throws
 * inside Guard, which posts VURE_ABORT; that handler stops the download, rolls back what is staged
 * and shows the final step. Execute only queues the first message, so the handlers bound in the
 * constructor do the work.
 */
#include "setupcenter/run/DLCSetupManagement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "platform/NumberFormat.h"
#include "platform/com/ClassRegistry.h"
#include "setupcenter/core/InstallJournal.h"
#include "setupcenter/core/SafePaths.h"
#include "setupcenter/core/SetupLang.h"
#include "setupcenter/core/StatusTexts.h"
#include "setupcenter/core/StorageCodes.h"
#include "setupcenter/core/UpdateSignature.h"
#include "setupcenter/core/uToken.h"
#include "setupcenter/run/MessagePump.h"

namespace setupcenter {

namespace fs = std::filesystem;
using platform::com::E_FAIL;
using platform::com::E_POINTER;
using platform::com::S_FALSE;
using platform::com::S_OK;

namespace {

// A step that ends early; the guard turns it into VURE_ABORT.
class EStepFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Meant for work run under Guard, which catches the exception, writes this text to the log and
// posts VURE_ABORT with the stage's number. The user does not see the text.
[[noreturn]] void Fail(const std::string& why = "step failed") { throw EStepFailed(why); }

// Serves URLs and local paths alike, so a signature is fetched from beside its container and
// stored beside it. ReadSignedFile is later given the container's path alone.
std::string SignatureFileOf(const std::string& container) { return container + kSignatureSuffix; }

// The largest signature file accepted.
constexpr std::uint64_t kSignatureFileSize = 64;
// The licence container is small text.
constexpr std::uint64_t kLicenceContainerLimit = 4u << 20;

// Writes one block of a transfer: the first empties (or cuts to `keep`) the
// file, later ones append. A link in place of the file is not followed.
bool WriteBlock(const std::string& file, const std::uint8_t* data, std::size_t length, bool first, std::int64_t keep) {
  int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
  // The file is emptied while opening only for a fresh start. With keep above zero the old bytes
  // must survive the open, because the transfer goes on behind them.
  if (first && keep == 0) flags |= O_TRUNC;
  const int fd = ::open(file.c_str(), flags, 0644);
  if (fd < 0) return false;
  bool ok = true;
  // Cuts off what lies beyond the resume point: with keep 1000 and a file of 1500 bytes, the last
  // 500 go and the new block lands at 1000. ftruncate would also lengthen a shorter file with zero
  // bytes, so keep must not exceed the file's size.
  if (first && keep > 0) ok = ::ftruncate(fd, keep) == 0;
  // The file is opened anew for every block and without O_APPEND, so the position starts at 0 and
  // has to be moved to the end before writing.
  if (ok) ok = ::lseek(fd, 0, SEEK_END) >= 0;
  std::size_t at = 0;
  while (ok && at < length) {
    // write may take fewer bytes than offered; the loop goes on from where it stopped. A return of
    // zero or less fails the whole block.
    const ssize_t n = ::write(fd, data + at, length - at);
    if (n <= 0) ok = false;
    else at += std::size_t(n);
  }
  // Some file systems report a failed write only on closing, so the result of close counts as
  // well.
  if (::close(fd) != 0) ok = false;
  return ok;
}

// Gives 0 for a missing file, a link or anything that is not a regular file, which makes the
// caller start from the beginning. If the size cannot be read, the cast yields -1, and the
// caller's test for a size above zero treats that the same way.
std::int64_t PlainFileSize(const std::string& file) {
  std::error_code ec;
  const auto status = fs::symlink_status(file, ec);
  if (ec || !fs::is_regular_file(status)) return 0;
  return std::int64_t(fs::file_size(file, ec));
}

}  // namespace

// An address without a scheme is reached over https; one that is already a URL keeps the scheme it
// names.
std::string UpdateServerURL(const std::string& address, const std::string& file) {
  const std::string base = IsURL(address) ? address : "https://" + address;
  return SetTrailingSlash(base, true) + file;
}

// Returns an empty text for a code it does not know. Callers rely on that: an error with a text is
// put to the user as a question, while one without ends the stage. The cast is needed because a
// failed HRESULT is negative and would not match the unsigned labels.
std::string VerificationReasonText(HRESULT result) {
  switch (std::uint32_t(result)) {
    case 0x80030009u: return SetupText(1100);
    case 0x80030057u: return SetupText(1101);
    case 0x80030002u: return SetupText(1102);
    case 0x80030005u: return SetupText(1103);
    case 0x800300FBu: return SetupText(1104);
    case 0x80030019u: return SetupText(1105);
    case 0x8003001Eu: return SetupText(1106);
    case 0x80030001u: return SetupText(1107);
    case 0x80030201u: return SetupText(1108);
    case 0x80096010u: return SetupText(1109);
    default: return {};
  }
}

// The order matters: message names are added first, since bind can only attach a handler to an
// item that exists, and Loaded follows once the handlers are in place. The transfers, phases and
// collection are then connected to this object by callbacks that capture it.
TDLSetupManager::TDLSetupManager(ISetupRunHost& host, UpdatePublicKey trustedKey, QObject* owner)
    : QObject(owner), ProgramCollection(trustedKey), host_(host) {
  for (const auto& name : SetupMessageNames()) MsgSwitch.AddMessage(name);
  // Looks the message up by its name. A name that SetupMessageNames does not contain gets no
  // handler and raises no error, so a misspelt one would make the chain stop silently at that
  // stage.
  auto bind = [this](const char* name, std::function<void(std::int32_t, std::int32_t)> handler) {
    for (auto& item : MsgSwitch.Messages())
      if (item->MessageName() == name)
        item->OnReceived = [handler](TMsgSwitchItem&, std::int32_t w, std::int32_t l, std::int32_t&) { handler(w, l); };
  };
  bind("VURE_PROOF_CONNECTION", [this](auto, auto) { PROOF_CONNECTION_Received(); });
  bind("VURE_PROOF_CONNECTION_END", [this](auto w, auto) { PROOF_CONNECTION_END_Received(w); });
  bind("VURE_LICENSETEXT", [this](auto, auto) { LICENSETEXT_Received(); });
  bind("VURE_LICENSEDECLINED", [this](auto, auto) { LICENSEDECLINED_Received(); });
  bind("VURE_LICENSE_END", [this](auto, auto) { LICENSE_END_Received(); });
  bind("VURE_IEPROGINFO_DOWNLOAD", [this](auto w, auto l) { IEPROGINFO_DOWNLOAD_Received(w, l); });
  bind("VURE_IEPROGINFO_DOWNLOAD_END", [this](auto, auto) { IEPROGINFO_DOWNLOAD_END_Received(); });
  bind("VURE_OPTIONAL_FILES", [this](auto, auto) { OPTIONAL_FILES_Received(); });
  bind("VURE_OPTIONAL_FILES_END", [this](auto, auto) { OPTIONAL_FILES_END_Received(); });
  bind("VURE_DOWNLOAD", [this](auto, auto) { DOWNLOAD_Received(); });
  bind("VURE_DOWNLOAD_START", [this](auto, auto l) { DOWNLOAD_START_Received(l); });
  bind("VURE_DOWNLOAD_COMPLETE", [this](auto w, auto l) { DOWNLOAD_COMPLETE_Received(w, l); });
  bind("VURE_CANCEL_DOWNLOAD", [this](auto, auto) { CANCEL_DOWNLOAD_Received(); });
  bind("VURE_DOWNLOAD_END", [this](auto, auto) { DOWNLOAD_END_Received(); });
  bind("VURE_VERIFICATION_START", [this](auto w, auto) { VERIFICATION_START_Received(w); });
  bind("VURE_VERIFICATION_END", [this](auto, auto) { VERIFICATION_END_Received(); });
  bind("VURE_INSTALLATION_START", [this](auto w, auto) { INSTALLATION_START_Received(w); });
  bind("VURE_INSTALLATION_END", [this](auto, auto) { INSTALLATION_END_Received(); });
  bind("VURE_MODULES_START", [this](auto w, auto) { MODULES_START_Received(w); });
  bind("VURE_MODULES_END", [this](auto, auto) { MODULES_END_Received(); });
  bind("VURE_REMOVE_TEMPORARY_FILES", [this](auto, auto) { REMOVE_TEMPORARY_FILES_Received(); });
  bind("VURE_ABORT", [this](auto w, auto l) { ABORT_Received(w, l); });
  // The progress messages need no handler method: w is the position and l the maximum, passed
  // straight to the phase.
  bind("VURE_DOWNLOAD_PROGRESSALL", [this](auto w, auto l) { ProgressPhases.SetProgress("DownloadFiles", w, l); });
  bind("VURE_VERIFICATION_PROGRESS", [this](auto w, auto l) { ProgressPhases.SetProgress("Verification", w, l); });
  bind("VURE_INSTALLATION_PROGRESS", [this](auto w, auto l) { ProgressPhases.SetProgress("Installation", w, l); });
  bind("VURE_MODULES_PROGRESS", [this](auto w, auto l) { ProgressPhases.SetProgress("Modules", w, l); });
  MsgSwitch.Loaded();

  for (TURLDownload* d : {&IEDownload, &IEConnection, &IEProgInfo}) {
    d->TimeOut = 90000;
    d->TimerIntervall = 5000;
    d->Options |= BINDF_No_UI | BINDF_Pragma_No_Cache;
    d->UserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Win32)";
  }
  // IEDownload gets no limit here, because DOWNLOAD_START_Received sets one for each file from its
  // packed size.
  IEProgInfo.MaxBytes = kMaxSignedContainerSize;
  IEConnection.MaxBytes = 1u << 20;
  BindTransfers();

  AddSetupPhases(ProgressPhases);
  ProgressPhases.OnProgress = [this](TProgressCollection&, int percent) { host_.SetOverallProgress(percent); };
  SetupDirs.ChooseFolder = [this](const std::string& description, const std::string& proposal) {
    return host_.ChooseFolder(description, proposal);
  };
  // Called back during Reduce. InitCompareProgress has to set the counters before that.
  ProgramCollection.OnCompareStep = [this] { CompareProgress(); };
}

// The progress callback captures this object and reaches the host, so it is cut before the
// rollback and before the members are destroyed.
TDLSetupManager::~TDLSetupManager() {
  ProgressPhases.OnProgress = nullptr;
  ProgramCollection.RollbackInstall();
}

// The name is kept in caFile_ besides being given to the three transfers, because DownloadToFile
// makes its own downloader for each call and takes the value from there.
void TDLSetupManager::SetCAFile(const std::string& file) {
  caFile_ = file;
  for (TURLDownload* d : {&IEDownload, &IEConnection, &IEProgInfo}) d->CAFile = file;
}

// Uses plain assignment, so a repeated call replaces the handlers and does not add a second set.
// PROOF_CONNECTION_Received depends on this when it calls the method at the start of a run.
void TDLSetupManager::BindTransfers() {
  IEConnection.OnProgress = [this](TURLManager&, std::uint64_t, std::uint64_t, std::uint32_t status,
                                   const std::string&, HRESULT&) { Post("VURE_FRMCONNECT_STATE", std::int32_t(status), 0); };
  IEConnection.OnComplete = [this](TURLManager& t, HRESULT& result) {
    // Chooses only what the connection form shows. 200 and codes above 400 are reported as a
    // response code, the rest as an error: 404 goes to the first message, 0 to the second. The
    // cast makes a negative code count as above 400. Whether the run goes on is decided by the
    // result posted with VURE_PROOF_CONNECTION_END.
    const int code = t.ResponseCode;
    if (code == 200 || std::uint32_t(code) > 400u)
      Post("VURE_FRMCONNECT_RESPONSECODE", code, 0);
    else
      Post("VURE_FRMCONNECT_ERROR", result, 0);
    Post("VURE_PROOF_CONNECTION_END", result, 0);
    PumpMessages();
  };

  IEProgInfo.OnProgress = [this](TURLManager&, std::uint64_t position, std::uint64_t maximum, std::uint32_t,
                                 const std::string&, HRESULT&) {
    Post("VURE_IEPROGINFO_PROGRESS", std::int32_t(position), std::int32_t(maximum));
  };
  IEProgInfo.OnDataAvailable = [](TURLManager& t, const std::uint8_t* data, std::size_t length, HRESULT& result) {
    // The item was handed to Download as user data, and its FileName was set before the transfer
    // began. A BytesRead of zero marks the first block, which empties a catalogue left from
    // before; later blocks append.
    auto* item = static_cast<TDLProgramItem*>(t.UserData);
    if (!item || !WriteBlock(item->FileName, data, length, t.BytesRead == 0, 0)) result = E_FAIL;
  };
  IEProgInfo.OnComplete = [this](TURLManager& t, HRESULT& result) { IEProgInfoComplete(t, result); };

  IEDownload.OnBeginningTransaction = [this](TURLManager&, const std::string&, std::string&, HRESULT& result) {
    WriteLog("Enter IEDownloadBeginningTransaction");
    // Code 0 belongs to no stage, so the abort handler logs it as a plain abort.
    if (result < 0) {
      Post("VURE_ABORT", 0, 0);
      return;
    }
    TDLProgramCollection& c = ProgramCollection;
    const std::uint64_t now = TickCount();
    c.BeginWrite();
    // Zero means that a tick is not set. IEDownloadComplete clears FileTick, while StartTick keeps
    // its first value for the whole run.
    if (c.FileTick == 0) c.FileTick = now;
    c.DataTick = now;
    if (c.StartTick == 0) c.StartTick = now;
    // Moves SpeedTick forward by the pause since the last file ended, so that a time measured from
    // it leaves the pause out. With completeTick_ 5000, now 5800 and SpeedTick 1000, SpeedTick
    // becomes 1800. Clearing completeTick_ keeps the same pause from being added twice.
    if (completeTick_ != 0) {
      c.SpeedTick += now - completeTick_;
      completeTick_ = 0;
    }
    c.EndWrite();
    Post("VURE_DOWNLOAD_BEGINTRANSACT", 0, 0);
    PumpMessages();
    WriteLog("Exit IEDownloadBeginningTransaction");
  };
  IEDownload.OnProgress = [this](TURLManager&, std::uint64_t position, std::uint64_t maximum, std::uint32_t status,
                                 const std::string&, HRESULT&) {
    Post("VURE_DOWNLOAD_PROGRESS", std::int32_t(position), std::int32_t(maximum));
    host_.StatusText(BindStatusText(status));
  };
  IEDownload.OnDataAvailable = [this](TURLManager& t, const std::uint8_t* data, std::size_t length, HRESULT& result) {
    TDLProgramCollection& c = ProgramCollection;
    auto* entry = static_cast<TStructInfoItem*>(t.UserData);
    bool ok = true;
    c.BeginWrite();
    if (!entry) {
      WriteLog("lItem not assigned");
      ok = false;
    } else if (!entry->Inst) {
      WriteLog("lItem.Inst not assigned");
      ok = false;
    } else if (!entry->FileInfo) {
      ok = false;
    } else if (length > 0) {
      const bool first = t.BytesRead == 0;
      // The old bytes are kept only when the server agreed to send a part; otherwise the file is
      // written from its start. With RangeBegin 4000 accepted, the file is cut to 4000, and a
      // block of 1000 brings FileBytes to 5000. Not accepted, FileBytes starts at 0 and reaches
      // 1000.
      const std::int64_t keep = first && t.RangeAccepted ? t.RangeBegin : 0;
      if (first) c.FileBytes = keep;
      ok = WriteBlock(entry->Inst->SourceFile, data, length, first, keep);
      if (ok) c.FileBytes += std::int64_t(length);
    }
    // Copied while the lock is held, so that posting and pumping can happen after it is released.
    // Handlers run by the pump may want the same lock.
    const std::int64_t bytes = c.FileBytes;
    const std::int64_t size = entry && entry->FileInfo ? std::int64_t(entry->FileInfo->PSize) + 352 : 0;
    c.EndWrite();
    if (!ok) {
      // The result tells the transfer to stop, and the message ends the run. 19 is the number the
      // abort handler lists for this callback.
      result = E_ABORT;
      Post("VURE_ABORT", 19, 0);
      return;
    }
    Post("VURE_DOWNLOAD_DATA", std::int32_t(bytes), 0);
    Post("VURE_DOWNLOAD_PROGRESS", std::int32_t(bytes), std::int32_t(size));
    PumpMessages();
  };
  IEDownload.OnComplete = [this](TURLManager& t, HRESULT& result) { IEDownloadComplete(t, result); };
}

// Gives the stages one way to fail. The abort is posted, not called, so the failing handler
// returns before ABORT_Received runs. Only exceptions derived from std::exception are caught. With
// exitLine false the caller writes the exit line itself, which lets it leave the line out when a
// stage is to be repeated.
void TDLSetupManager::Guard(int code, const char* name, const std::function<void()>& work, bool exitLine) {
  try {
    work();
  } catch (const std::exception& e) {
    WriteLog(std::string("Error in ") + name + ": " + e.what());
    Post("VURE_ABORT", code, 0);
  }
  if (exitLine) WriteLog(std::string("Exit ") + name);
}

// DelayScale stretches or shortens every wait requested here: 1000 with a scale of 0.5 waits 500,
// and a scale of 0 gives 0. Messages are still handled during the wait.
void TDLSetupManager::Delay(int milliseconds) {
  DelayWithMessages(int(std::lround(milliseconds * DelayScale)));
}

// Returns false as soon as the first message is queued, so the value says nothing about how the
// run ends. That is reported through the host's SetSuccess.
bool TDLSetupManager::Execute() {
  Post("VURE_PROOF_CONNECTION", 0, 0);
  return false;
}

void TDLSetupManager::SetOverallPosition(int value) {
  OverallPosition = value;
  Post("VURE_SETALLPOSITION", value, 0);
}

// Fetches a small file with a downloader of its own, leaving the three member transfers untouched.
// The data handler refers to local variables and callers read the file straight after the call, so
// Download must not return before the transfer has ended. Positive results are folded into S_OK,
// and an exception becomes E_FAIL.
HRESULT TDLSetupManager::DownloadToFile(const std::string& url, std::uint64_t maxBytes, const fs::path& file) {
  try {
    TURLDownload downloader(this);
    downloader.setObjectName("Downloader");
    downloader.TimeOut = 90000;
    downloader.TimerIntervall = 5000;
    downloader.Options = BINDF_AsyncStorage | BINDF_GetNewestVersion | BINDF_NoWriteCache | BINDF_PullData |
                         BINDF_Pragma_No_Cache;
    downloader.MaxBytes = maxBytes;
    downloader.CAFile = caFile_;
    const std::string target = file.string();
    downloader.OnDataAvailable = [&](TURLManager& t, const std::uint8_t* data, std::size_t length, HRESULT& result) {
      if (!WriteBlock(target, data, length, t.BytesRead == 0, 0)) result = E_FAIL;
    };
    const HRESULT result = downloader.Download(url);
    return result < 0 ? result : S_OK;
  } catch (const std::exception&) {
    return E_FAIL;
  }
}

// ---- connection ---------------------------------------------------------------------------------

void TDLSetupManager::PROOF_CONNECTION_Received() {
  // The old log goes first, so the log covers this attempt only. A retry after a failed connection
  // comes through here too and starts it anew.
  SetupDirs.DeleteLog();
  for (const char* line : {"", "", "[Connection", "", "Enter PROOF_CONNECTION_Received"}) WriteLog(line);
  // The host's answers are copied once here, and the later stages read them from context_.
  context_.IPAddress = host_.IPAddress();
  context_.Programs = host_.Programs();
  context_.Details = host_.Details();
  context_.Dirs = &SetupDirs;
  // A commit that an ended run left half done is finished or undone first.
  RecoverInterruptedInstalls(ConfiguredInstallRoots(SetupDirs.Registry()),
                             [this](const std::string& line) { WriteLog(line); });
  // A cancelled download of an earlier run took the handlers away.
  BindTransfers();
  // A certificate authority of the deployment besides the system's (machine setting).
  try {
    // Reading the registry may throw. A missing, empty or unreadable value leaves the certificate
    // file as it was and does not stop the run.
    if (auto ca = SetupDirs.Registry().ReadString(platform::RegistryHive::LocalMachine, "Software\\Trelmar Calc",
                                                  "UpdateCAFile");
        ca && !ca->empty())
      SetCAFile(*ca);
  } catch (const std::exception&) {
  }
  Guard(24, "PROOF_CONNECTION_Received", [&] {
    host_.ShowStepForm(TSetupStep::Connection);
    const std::string url = UpdateServerURL(context_.IPAddress, "dummy.htm");
    WriteLog("URL = " + url);
    const HRESULT started = IEConnection.Download(url);
    // A transfer that cannot start answers like a failed connection.
    if (started < 0) {
      Post("VURE_FRMCONNECT_ERROR", started, 0);
      Post("VURE_PROOF_CONNECTION_END", started, 0);
    }
  });
}

// The value w is the transfer's result: negative means failure, while zero and positive values go
// on to the licence.
void TDLSetupManager::PROOF_CONNECTION_END_Received(std::int32_t w) {
  WriteLog("Enter PROOF_CONNECTION_END_Received");
  bool retry = false;
  Guard(23, "PROOF_CONNECTION_END_Received", [&] {
    if (w < 0) {
      // An answer of 6 is Yes and starts the connection test again. Cancel posts nothing, so the
      // chain rests here without an abort.
      if (Ask(SetupText(17), TMsgDlgType::mtError, TMsgDlgBtn::mbYes | TMsgDlgBtn::mbCancel) == 6) {
        retry = true;
        Post("VURE_PROOF_CONNECTION", 0, 0);
      }
      return;
    }
    SetOverallPosition(OverallPosition + 1);
    Post("VURE_LICENSETEXT", 0, 0);
    ProgressPhases.SetProgress("Connection", 100, 100);
  }, false);
  if (!retry) WriteLog("Exit PROOF_CONNECTION_END_Received");
}

// ---- licence ------------------------------------------------------------------------------------

void TDLSetupManager::LICENSETEXT_Received() {
  WriteLog("Enter LICENSETEXT_Received");
  Guard(10, "LICENSETEXT_Received", [&] {
    Post("VURE_STATUSTEXT", 100, 0);
    const fs::path shared = SetupDirs.CommonZorDir();
    WriteLog("lCommonDir = " + shared.string());
    std::error_code ec;
    if (shared.empty()) Fail("no shared folder");
    if (!fs::is_directory(shared, ec)) {
      Post("VURE_STATUSTEXT", 101, 0);
      fs::create_directories(shared, ec);
      // The error of create_directories is not looked at; whether the folder exists afterwards is
      // what decides.
      if (!fs::is_directory(shared, ec)) Fail("the shared folder cannot be made");
    }
    Post("VURE_STATUSTEXT", 200, 0);
    const fs::path local = shared / LicenceFileName();
    // Stands for "no local licence" when the file is missing or cannot be read. The container's
    // CRC is compared with it further down, and a difference leads to the licence question.
    std::uint32_t localCRC = 0x7FFFFFFF;
    WriteLog("localCRC = " + std::to_string(localCRC));
    if (fs::is_regular_file(fs::symlink_status(local, ec))) {
      WriteLog("Licencefile exists");
      std::ifstream in(local, std::ios::binary);
      if (in) {
        WriteLog("Filestream created");
        CrcCalculator.SetStream(&in);
        CrcCalculator.Reset();
        if (CrcCalculator.CalcFromStart()) localCRC = CrcCalculator.CRC;
        // CrcCalculator is a member and outlives the local stream, so the pointer has to be taken
        // away before the stream is destroyed.
        CrcCalculator.SetStream(nullptr);
      }
    }
    // The container and its signature go to a private folder; only a verified
    // text ever replaces the local licence.
    std::string pattern = (shared / ".licence-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs a writable buffer that ends
    // in a zero byte.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = ::mkdtemp(buffer.data());
    // The folder lies inside the shared one, which keeps the later rename within one folder tree.
    // If it could not be made, temp stays empty, the licence download is skipped and the run goes
    // on.
    const fs::path temp = made ? fs::path(made) : fs::path();
    // Removes the private folder however the block is left, including by an exception. An accepted
    // text has been moved out by then.
    struct Cleanup {
      fs::path folder;
      ~Cleanup() {
        std::error_code e;
        if (!folder.empty()) fs::remove_all(folder, e);
      }
    } cleanup{temp};
    bool declined = false;
    const std::string containerName = LicenceContainerName();
    const std::string url = UpdateServerURL(context_.IPAddress, containerName);
    WriteLog("URL = " + url);
    if (!temp.empty()) {
      const fs::path container = temp / containerName;
      HRESULT hr = DownloadToFile(url, kLicenceContainerLimit, container);
      if (hr >= 0) hr = DownloadToFile(SignatureFileOf(url), kSignatureFileSize, SignatureFileOf(container.string()));
      // A licence that cannot be fetched is logged and does not stop the run. The same holds below
      // for a refused signature and for a container that does not unpack; the old local licence
      // then stays.
      if (hr < 0) {
        WriteLog("Licence not available: " + URLErrorText(hr));
      } else {
        ProgressPhases.SetProgress("Licence", 1, 3);
        std::vector<std::uint8_t> bytes;
        // The container is unpacked from the bytes returned here and not read from disk again, so
        // what is unpacked is exactly what the signature was checked against.
        const SignedFileResult signature = ReadSignedFile(container, ProgramCollection.TrustedKey(), bytes);
        std::istringstream in(std::string(bytes.begin(), bytes.end()));
        // CheckContainer fills this before InflateContainer uses it; the || makes sure that
        // unpacking is not tried after a failed check.
        TZlibFileInfo info;
        const fs::path text = temp / "licence.rtf";
        if (signature != SignedFileResult::Valid) {
          WriteLog(std::string("Licence signature refused (") + SignedFileResultText(signature) + ")");
        } else if (std::ofstream out(text, std::ios::binary);
                   CheckContainer(in, info) != kContainerDone || InflateContainer(in, info, out) != kContainerDone) {
          WriteLog("Uncompress failed");
        } else {
          // Closing writes out buffered text, which must be in the file before the host opens it
          // for display.
          out.close();
          WriteLog("File = " + local.string());
          ProgressPhases.SetProgress("Licence", 2, 3);
          WriteLog("Delete File: " + container.string());
          fs::remove(container, ec);
          WriteLog("Delete File succeded");
          // With an equal CRC the user has this text already and is not asked again.
          if (info.CRC != localCRC) {
            WriteLog("DLZIP.FileInfo.CRC <> localCRC");
            WriteLog("LicenceDlg created");
            WriteLog("LicenceDlg.Filename = " + text.string());
            if (host_.AskLicence(text.string())) {
              WriteLog("Try LicenceDlg.free");
              std::error_code moved;
              // Only an accepted text takes the place of the local one. If the move fails, the run
              // still goes on; the local CRC then stays as it was, so a later run asks again.
              fs::rename(text, local, moved);
              if (moved) WriteLog("Licence text not stored: " + moved.message());
            } else {
              WriteLog("LicenseDlg showmodal");
              declined = true;
            }
          }
        }
      }
    }
    // A declined licence leaves the chain before any catalogue is fetched. LICENSE_END is not
    // posted, and nothing has been staged that would need a rollback.
    if (declined) {
      Post("VURE_LICENSEDECLINED", OverallPosition, 0);
      return;
    }
    ProgressPhases.SetProgress("Licence", 100, 100);
    Post("VURE_LICENSE_END", OverallPosition, 0);
  }, false);
}

// Ends the run without VURE_ABORT: it tells the user, resets the status text, sets the bar to 100
// and posts no further stage.
void TDLSetupManager::LICENSEDECLINED_Received() {
  WriteLog("Enter LICENSEDECLINED_Received");
  Ask(SetupText(18), TMsgDlgType::mtError, Buttons(TMsgDlgBtn::mbCancel));
  Post("VURE_STATUSTEXT", 0, 0);
  Post("VURE_SETALLPOSITION", 100, 0);
  WriteLog("Exit LICENSEDECLINED_Received");
}

// ---- catalogues ---------------------------------------------------------------------------------

void TDLSetupManager::LICENSE_END_Received() {
  WriteLog("Enter LICENSE_END_Received");
  Guard(11, "LICENSE_END_Received", [&] {
    const std::string programs = context_.Programs;
    if (programs.empty()) Fail("no programs");
    const int count = TokenCount(programs, ',');
    if (count == 0) Fail("no programs");
    // Every run starts from the programs it is asked for.
    ProgramCollection.Clear();
    for (int i = 1; i <= count; ++i) {
      // Tokens are counted from 1, unlike the items of the collection, which start at 0.
      const std::string name = GetToken(programs, ',', std::uint8_t(i));
      if (!name.empty()) ProgramCollection.Add().Name = name;
    }
    // IEProgInfoComplete advances this index from catalogue to catalogue, so it must be back at
    // the first one before the message is posted.
    ProgramCollection.ProgramIndex = 0;
    host_.SetProgramCount(count);
    Post("VURE_IEPROGINFO_DOWNLOAD", count, 0);
  });
}

// Starts the transfer of one catalogue and returns; IEProgInfoComplete then chooses between the
// next one, a retry and the end. The index arrives in a message and is therefore checked against
// the collection before use.
void TDLSetupManager::IEPROGINFO_DOWNLOAD_Received(std::int32_t count, std::int32_t index) {
  WriteLog("Enter IEPROGINFO_DOWNLOAD_Received");
  Guard(13, "IEPROGINFO_DOWNLOAD_Received", [&] {
    if (count <= 0) return;
    const std::string folder = SetTrailingSlash(SetupDirs.DownloadDir(), true);
    std::error_code ec;
    if (!SetupDirs.DownloadDir().empty()) fs::create_directories(folder, ec);
    WriteLog("lDirExists: " + folder);
    if (SetupDirs.DownloadDir().empty() || !fs::is_directory(folder, ec)) Fail("no download folder");
    if (index < 0 || std::size_t(index) >= ProgramCollection.Count()) Fail("no program item");
    TDLProgramItem& item = ProgramCollection.Items(std::size_t(index));
    WriteLog(item.Name + " is assigned");
    // The name becomes part of a local path and of a URL. It has to be a single path component, so
    // that the file cannot land outside the download folder.
    if (!IsSinglePathComponent(item.Name + ".zml")) Fail("invalid program name");
    item.FileName = folder + item.Name + ".zml";
    WriteLog("lItem.Filename = " + item.FileName);
    const std::string url = UpdateServerURL(context_.IPAddress, item.Name + ".zml");
    WriteLog("lURL = " + url);
    ProgressPhases.SetProgress("DownloadProgParams", index, count);
    // The transfer keeps the item's address as user data, so the collection must not be cleared
    // while it runs.
    const HRESULT started = IEProgInfo.Download(url, &item);
    // A transfer that cannot start is asked about like a failed one.
    if (started < 0) {
      Post("VURE_IEPROGINFO_COMPLETE", 0, started);
      if (Ask(SetupText(17), TMsgDlgType::mtError, TMsgDlgBtn::mbYes | TMsgDlgBtn::mbCancel) == 6)
        Post("VURE_IEPROGINFO_DOWNLOAD", int(ProgramCollection.Count()), index);
    }
  });
}

// A catalogue counts as received only when its signature has arrived as well: result is
// overwritten by the signature's download, and a failure of either leads to the same question.
void TDLSetupManager::IEProgInfoComplete(TURLManager& t, HRESULT result) {
  WriteLog("Enter IEProgInfoComplete");
  Guard(12, "IEProgInfoComplete", [&] {
    Post("VURE_IEPROGINFO_COMPLETE", t.ResponseCode, result);
    auto* item = static_cast<TDLProgramItem*>(t.UserData);
    // The catalogue's signature comes with it.
    if (result >= 0 && item)
      result = DownloadToFile(SignatureFileOf(t.URL), kSignatureFileSize, SignatureFileOf(item->FileName));
    TDLProgramCollection& c = ProgramCollection;
    const int count = int(c.Count());
    if (result < 0) {
      // A retry repeats the current ProgramIndex, so catalogues fetched before it are kept.
      if (Ask(SetupText(17), TMsgDlgType::mtError, TMsgDlgBtn::mbYes | TMsgDlgBtn::mbCancel) == 6)
        Post("VURE_IEPROGINFO_DOWNLOAD", count, c.ProgramIndex);
      return;
    }
    // With three catalogues the index goes from 0 to 1 and 2, and after the third the end message
    // is posted.
    if (c.ProgramIndex + 1 < count) {
      ++c.ProgramIndex;
      Post("VURE_IEPROGINFO_DOWNLOAD", count, c.ProgramIndex);
    } else {
      Post("VURE_IEPROGINFO_DOWNLOAD_END", count, c.ProgramIndex);
    }
  });
}

// Turns the fetched catalogues into a list of differences: load all of them, merge them, save the
// merged tree, then compare it with what is installed. A single catalogue that does not load ends
// the run, so there is no partial merge.
void TDLSetupManager::IEPROGINFO_DOWNLOAD_END_Received() {
  WriteLog("Enter IEPROGINFO_DOWNLOAD_END_Received");
  Guard(14, "IEPROGINFO_DOWNLOAD_END_Received", [&] {
    TDLProgramCollection& c = ProgramCollection;
    ProgressPhases.SetProgress("DownloadProgParams", 100, 100);
    Post("VURE_STATUSTEXT", 300, 0);
    const int count = int(c.Count());
    for (int i = 0; i < count; ++i) {
      c.ProgramIndex = i;
      WriteLog("FZIP.Input = " + c.Items(std::size_t(i)).FileName);
      WriteLog("FZIP.Output = " + SetTrailingSlash(fs::path(c.Items(std::size_t(i)).FileName).parent_path().string(), true));
    }
    Post("VURE_STATUSTEXT", 301, 0);
    // The collection borrows these members by address, so they are set before the first catalogue
    // is loaded.
    c.Context = &context_;
    c.CRC = &CrcCalculator;
    c.ZIP = &ContainerHandler;
    for (int j = 0; j < count; ++j) {
      ProgressPhases.SetProgress("ReadProgParams", j, count);
      c.ProgramIndex = j;
      TDLProgramItem& item = c.Items(std::size_t(j));
      // The catalogue is read only from a container whose signature verifies,
      // and never when it is older than a release received before.
      const CatalogueLoadResult loaded = c.LoadCatalogue(std::size_t(j), item.FileName);
      if (loaded == CatalogueLoadResult::OlderRelease) {
        // An older release gets its own message before the general abort text; other refusals go
        // straight to the abort.
        Ask(SetupText(123), TMsgDlgType::mtError, Buttons(TMsgDlgBtn::mbCancel));
        Fail("older release refused");
      }
      if (loaded != CatalogueLoadResult::Loaded) Fail("catalogue refused");
      ProgressPhases.SetProgress("ReadProgParams", j + 1, count);
      WriteLog("Item updated: " + item.Name);
    }
    Post("VURE_STATUSTEXT", 302, 0);
    c.OnProcessMessages = [] { PumpMessages(); };
    ProgressPhases.SetProgress("Merge", 10, 100);
    // Merge has to report as many catalogues as were loaded; a smaller number means one was left
    // out, and the run ends.
    if (c.Merge() != count) Fail("merge");
    // Written before the comparison: saving prunes the tree, which would drop
    // the targets the comparison resolves.
    c.Merged.SaveToFile((fs::path(SetupDirs.CommonZorDir()) / "Merged.xml").string());
    ProgressPhases.SetProgress("Merge", 100, 100);
    Post("VURE_STATUSTEXT", 303, 0);
    // Must come before Reduce, which reports its steps to CompareProgress.
    InitCompareProgress();
    WriteLog("Try VUREPrograms.Reduce");
    if (!c.Reduce()) {
      WriteLog("Reduce failed");
      Fail("reduce");
    }
    WriteLog("VUREPrograms.Reduce finished");
    ProgressPhases.SetProgress("Compare", 100, 100);
    // Without optional files there is nothing to choose, so the install type form is passed over.
    Post(c.OptionalList.empty() ? "VURE_OPTIONAL_FILES_END" : "VURE_OPTIONAL_FILES", 0, 0);
  });
}

// Divides the comparison into about fifteen reports. For 100 files, 100 / 15 is 6.67 and rounds to
// 7, so reports come at files 7, 14, 21 and so on up to 98. With 7 files or fewer the step rounds
// to 0, and every call reports.
void TDLSetupManager::InitCompareProgress() {
  compareTotal_ = ProgramCollection.CountFiles();
  compareStep_ = int(platform::RoundHalfEven(compareTotal_ / 15.0));
  compareThreshold_ = compareStep_;
  compareCounter_ = 0;
  compareIndex_ = 1;
}

void TDLSetupManager::CompareProgress() {
  ++compareCounter_;
  // With a step of 7, the seventh call reports 1 of 15 and moves the threshold to 14. The
  // comparison is "at least", so a step of 0 works too.
  if (compareCounter_ >= compareThreshold_) {
    compareThreshold_ += compareStep_;
    ProgressPhases.SetProgress("Compare", compareIndex_, 15);
    ++compareIndex_;
  }
}

void TDLSetupManager::OPTIONAL_FILES_Received() {
  host_.ShowStepForm(TSetupStep::InstallType);
  ProgressPhases.SetProgress("OptionalFiles", 50, 100);
  // VURE_OPTIONAL_FILES_END is not posted here; the chain rests until that message arrives.
  Post("VURE_OPTIONAL_FILES_START", 0, 0);
}

void TDLSetupManager::OPTIONAL_FILES_END_Received() {
  WriteLog("Enter OPTIONAL_FILES_END_Received");
  Guard(15, "OPTIONAL_FILES_END_Received", [&] {
    ProgressPhases.SetProgress("OptionalFiles", 100, 100);
    Post("VURE_STATUSTEXT", 304, 0);
    if (!ProgramCollection.BuildDownloadList(false)) Fail("download list");
    // An empty list skips the download question but not the later stages: DOWNLOAD_END_Received
    // builds its own list and goes on to verification.
    if (!ProgramCollection.DownloadList.empty()) {
      Post("VURE_DOWNLOAD", 0, 0);
    } else {
      Post("VURE_STATUSTEXT", 305, 0);
      Post("VURE_DOWNLOAD_END", 0, 0);
    }
  });
}

// ---- downloads ----------------------------------------------------------------------------------

void TDLSetupManager::DOWNLOAD_Received() {
  WriteLog("Enter DOWNLOAD_Received");
  bool declined = false;
  Guard(16, "DOWNLOAD_Received", [&] {
    TDLProgramCollection& c = ProgramCollection;
    const std::string folder = SetTrailingSlash(SetupDirs.DownloadDir(), true);
    WriteLog("VUREDirs.DownloadDir = " + folder);
    std::error_code ec;
    if (!SetupDirs.DownloadDir().empty()) fs::create_directories(folder, ec);
    if (SetupDirs.DownloadDir().empty() || !fs::is_directory(folder, ec)) Fail("no download folder");
    for (const char* line : {"", "[PrepareDownload]", ""}) WriteLog(line);
    WriteLog("DownloadSize=" + std::to_string(c.ListDownloadSize));
    WriteLog("InstallSize=" + std::to_string(c.ListInstallSize));
    WriteLog("");
    // Added up from the entries and logged beside the collection's own totals, so that a
    // difference between the two shows in the log.
    std::int64_t download = 0, install = 0;
    for (const TStructInfoItem* e : c.DownloadList) {
      const std::int64_t packed = std::int64_t(e->FileInfo->PSize) + 352;
      WriteLog("Name=" + e->Name + " | Size=" + std::to_string(e->FileInfo->Size) + " Bytes | Packed=" +
               std::to_string(packed) + " Bytes | URL=" + URLEncode(e->URL));
      download += packed;
      install += e->FileInfo->Size;
    }
    WriteLog("");
    WriteLog("DownloadSizeCalculated=" + std::to_string(download));
    WriteLog("InstallSizeCalculated=" + std::to_string(install));
    for (const char* line : {"", "", "[Download]", ""}) WriteLog(line);
    // FormatSize takes a 32-bit number, so the size is capped first: 3000000000 bytes would be
    // shown as 2147483647 and not as a negative size.
    const std::string question =
        FormatWithName(SetupText(122), FormatSize(std::int32_t(std::min<std::int64_t>(c.ListDownloadSize, INT32_MAX))));
    if (Ask(question, TMsgDlgType::mtConfirmation, TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo) != 6) {
      declined = true;
      // Code 34 stands for a refused download size; the abort handler gives it a log line of its
      // own.
      Post("VURE_ABORT", 34, 0);
      return;
    }
    c.BeginWrite();
    c.ProgramIndex = 0;
    c.ResetCounters();
    c.EndWrite();
    // Matches no index, so files left by an earlier run are fetched from the start and not
    // continued.
    resumeIndex_ = -1;
    host_.FreeStepForm(TSetupStep::InstallType);
    host_.BindCollection(&c);
    host_.ShowStepForm(TSetupStep::Download);
    const std::uint64_t now = TickCount();
    c.BeginWrite();
    // All clocks start together. Setting completeTick_ as well makes the wait until the first
    // transaction count as a pause, which OnBeginningTransaction then takes out of the speed time.
    c.StartTick = c.FileTick = c.SpeedTick = now;
    completeTick_ = now;
    c.EndWrite();
    Post("VURE_DOWNLOAD_START", 0, 0);
  }, false);
  if (!declined) WriteLog("Exit DOWNLOAD_Received");
}

// The index posted with the message is not used: ProgramIndex alone picks the entry, and l serves
// only the log line. Whoever posts this message must therefore have set ProgramIndex first.
void TDLSetupManager::DOWNLOAD_START_Received(std::int32_t l) {
  WriteLog("Enter DOWNLOAD_START_Received");
  Guard(17, "DOWNLOAD_START_Received", [&] {
    TDLProgramCollection& c = ProgramCollection;
    c.BeginRead();
    const int index = c.ProgramIndex;
    TStructInfoItem* entry = index >= 0 && std::size_t(index) < c.DownloadList.size() ? c.DownloadList[std::size_t(index)] : nullptr;
    c.EndRead();
    if (!entry) {
      WriteLog("lItem not assigned");
      Fail("no entry");
    }
    if (!entry->FileInfo) Fail("no file info");
    if (!entry->Inst) {
      WriteLog("lItem.Inst not assigned");
      Fail("no inst");
    }
    const std::string url = URLEncode(entry->URL);
    WriteLog("DownloadStart =" + entry->URL);
    const std::int64_t expected = std::int64_t(entry->FileInfo->PSize) + 352;
    // A file fetched again in this run continues where its transfer stopped.
    const std::int64_t have = index == resumeIndex_ ? PlainFileSize(entry->Inst->SourceFile) : 0;
    // Continues only when part of the file is there. With PSize 10000, 10352 bytes are expected:
    // 4000 present gives a start at 4000 and a limit of 6352, while 10352 or more present gives a
    // start at 0 and a limit of 10352.
    IEDownload.Range.RangeBegin = have > 0 && have < expected ? have : 0;
    IEDownload.MaxBytes = std::uint64_t(expected - IEDownload.Range.RangeBegin);
    IEDownload.CAFile = caFile_;
    const HRESULT started = IEDownload.Download(url, entry);
    if (started < 0) {
      WriteLog("Exception in DOWNLOAD_START_Received --> Go() (" + std::to_string(l) + ")");
      // A failed start takes the same path as a failed transfer, so the retry question is asked in
      // one place.
      Post("VURE_DOWNLOAD_COMPLETE", 0, E_FAIL);
    }
  });
}

// Closes the books on one file and leaves the decision about the next step to
// DOWNLOAD_COMPLETE_Received.
void TDLSetupManager::IEDownloadComplete(TURLManager& t, HRESULT result) {
  WriteLog("Enter IEDownloadComplete");
  Guard(18, "IEDownloadComplete", [&] {
    TDLProgramCollection& c = ProgramCollection;
    c.BeginWrite();
    completeTick_ = TickCount();
    c.FileTick = c.DataTick = 0;
    // The file's running count is cleared before its full size goes into FinishedBytes, so the
    // same bytes are not held in both.
    c.FileBytes = 0;
    c.EndWrite();
    const int code = t.ResponseCode;
    host_.StatusText(HTTPStatusText(code));
    c.BeginRead();
    const int index = c.ProgramIndex;
    TStructInfoItem* entry = index >= 0 && std::size_t(index) < c.DownloadList.size() ? c.DownloadList[std::size_t(index)] : nullptr;
    c.EndRead();
    WriteLog("DownloadComplete=" + (entry ? entry->Name : std::string()));
    WriteLog("Result=" + URLErrorText(result));
    WriteLog("ResponseCode=" + std::to_string(code) + ":" + HTTPStatusText(code));
    // Only a successful transfer is added; a file that fails and is fetched again is thus counted
    // once.
    if (result >= 0 && entry && entry->FileInfo) {
      c.BeginWrite();
      c.FinishedBytes += std::int64_t(entry->FileInfo->PSize) + 352;
      c.EndWrite();
    }
    Post("VURE_DOWNLOAD_COMPLETE", code, result);
    PumpMessages();
  });
}

void TDLSetupManager::DOWNLOAD_COMPLETE_Received(std::int32_t w, std::int32_t l) {
  WriteLog("Enter DOWNLOAD_COMPLETE_Received");
  bool retry = false;
  Guard(20, "DOWNLOAD_COMPLETE_Received", [&] {
    TDLProgramCollection& c = ProgramCollection;
    const std::uint64_t now = TickCount();
    c.BeginWrite();
    completeTick_ = now;
    c.EndWrite();
    if (l < 0) {
      std::string text;
      try {
        // From 401 upwards the server's answer explains the failure; below that the transfer's own
        // error does. If the lookup throws, the question is still asked, with an empty first part.
        text = w >= 401 ? HTTPStatusText(w) : URLErrorText(l);
      } catch (const std::exception&) {
      }
      if (Ask(text + "\n\n" + SetupText(23), TMsgDlgType::mtError, TMsgDlgBtn::mbYes | TMsgDlgBtn::mbCancel) == 6) {
        c.BeginWrite();
        c.FileBytes = 0;
        c.DataTick = 0;
        c.FileTick = TickCount();
        // Lets DOWNLOAD_START_Received continue this file from the bytes already on disk.
        // FileBytes may be zero meanwhile, as the first block sets it to the resumed position.
        resumeIndex_ = c.ProgramIndex;
        const int index = c.ProgramIndex;
        c.EndWrite();
        retry = true;
        Post("VURE_DOWNLOAD_START", index, 0);
      }
      return;
    }
    c.BeginWrite();
    // The size is made signed before subtracting, so an empty list gives -1 and not a huge number.
    // With three files, indexes 0 and 1 lead to another download and 2 ends the stage.
    const bool more = c.ProgramIndex < int(c.DownloadList.size()) - 1;
    if (more) {
      ++c.ProgramIndex;
      c.FileBytes = 0;
      c.DataTick = 0;
      c.FileTick = completeTick_;
    }
    const int index = c.ProgramIndex;
    c.EndWrite();
    if (more)
      Post("VURE_DOWNLOAD_START", index, 0);
    else
      Post("VURE_DOWNLOAD_END", 0, 0);
  }, false);
  if (!retry) WriteLog("Exit DOWNLOAD_COMPLETE_Received");
}

void TDLSetupManager::CANCEL_DOWNLOAD_Received() {
  WriteLog("Enter CANCEL_DOWNLOAD_Received");
  Guard(21, "CANCEL_DOWNLOAD_Received", [&] {
    // The handlers go before AbortAll, so that the stopped transfer cannot call IEDownloadComplete
    // and raise the retry question. BindTransfers puts them back when the next run starts.
    IEDownload.OnProgress = nullptr;
    IEDownload.OnDataAvailable = nullptr;
    IEDownload.OnComplete = nullptr;
    IEDownload.OnBeginningTransaction = nullptr;
    IEDownload.AbortAll();
    Post("VURE_ABORT", 21, 0);
  });
}

void TDLSetupManager::DOWNLOAD_END_Received() {
  WriteLog("Enter DOWNLOAD_END_Received");
  Guard(22, "DOWNLOAD_END_Received", [&] {
    ProgressPhases.SetProgress("DownloadFiles", 100, 100);
    Delay(1000);
    if (!ProgramCollection.BuildDownloadList(true)) Fail("download list");
    host_.ShowStepForm(TSetupStep::Install);
    // Verification runs from the last entry to the first, so it is given the last index. An empty
    // list gives -1, which makes it skip the loop.
    Post("VURE_VERIFICATION_START", int(ProgramCollection.DownloadList.size()) - 1, 0);
  });
}

// ---- verification and installation ---------------------------------------------------------------

std::string TDLSetupManager::Question(int head, const std::string& path, const std::string& reason) {
  // Builds the text for both stages that ask: verification passes heading 25 and installation 31.
  // An empty path is replaced by text 27.
  return SetupText(head) + "\n\n" + SetupText(26) + ":\n" + (path.empty() ? SetupText(27) : path) + "\n" +
         SetupText(28) + ":\n" + reason + "\n\n" + SetupText(29);
}

void TDLSetupManager::VERIFICATION_START_Received(std::int32_t start) {
  for (const char* line : {"", "", "[Verification]", "", "Enter VERIFICATION_START_Received"}) WriteLog(line);
  bool retry = false;
  Guard(30, "VERIFICATION_START_Received", [&] {
    TDLProgramCollection& c = ProgramCollection;
    Post("VURE_VERIFICATION_PROGRESS", 0, int(c.DownloadList.size()));
    PumpMessages();
    if (start >= 0) {
      c.CRC = &CrcCalculator;
      // Goes backwards because an ignored entry is erased inside the loop. In A B C D, removing C
      // at index 2 moves only D, which is already checked, and the next index, 1, is still B. The
      // upper bound guards against a start beyond the list.
      for (int i = std::min(start, int(c.DownloadList.size()) - 1); i >= 0; --i) {
        c.ProgramIndex = i;
        const TStructInfoItem* e = c.DownloadList[std::size_t(i)];
        const std::string path = e && e->Inst ? e->Inst->SourceFile : std::string();
        host_.StatusText(path);
        const int n = int(c.DownloadList.size());
        // Turns the falling index into rising progress: with four files, index 3 reports 1 of 4
        // and index 0 reports 4 of 4.
        Post("VURE_VERIFICATION_PROGRESS", n - i, n);
        PumpMessages();
        const HRESULT hr = c.VerifyFile(i);
        if (hr >= 0) continue;
        const std::string reason = VerificationReasonText(hr);
        if (reason.empty()) Fail("verification: " + URLErrorText(hr));
        const int answer = Ask(Question(25, path, reason), TMsgDlgType::mtWarning,
                               TMsgDlgBtn::mbAbort | TMsgDlgBtn::mbRetry | TMsgDlgBtn::mbIgnore);
        // An answer of 4 is Retry. The stage is posted again from this index, so the files behind
        // it are not verified a second time.
        if (answer == 4) {
          retry = true;
          Post("VURE_VERIFICATION_START", i, 0);
          return;
        }
        // Only 5, Ignore, goes on; Abort and any other answer end the run.
        if (answer != 5) Fail("verification aborted");
        // An ignored file is not installed.
        WriteLog("Ignored: " + path);
        c.DownloadList.erase(c.DownloadList.begin() + i);
      }
    }
    host_.StatusText(SetupText(30));
    Post("VURE_VERIFICATION_END", 0, 0);
  }, false);
  if (!retry) WriteLog("Exit VERIFICATION_START_Received");
}

void TDLSetupManager::VERIFICATION_END_Received() {
  WriteLog("Enter VERIFICATION_END_Received");
  ProgressPhases.SetProgress("Verification", 100, 100);
  Post("VURE_INSTALLATION_START", 0, 0);
  WriteLog("Exit VERIFICATION_END_Received");
}

// Stages one container after another and puts the result in place with a single commit at the end.
// A retry starts this handler again at the failed entry and does not roll back, so what was staged
// before it stays for the commit.
void TDLSetupManager::INSTALLATION_START_Received(std::int32_t start) {
  for (const char* line : {"", "", "[Installation]", "", "Enter INSTALLATION_START_Received"}) WriteLog(line);
  bool retry = false;
  Guard(31, "INSTALLATION_START_Received", [&] {
    TDLProgramCollection& c = ProgramCollection;
    const int n = int(c.DownloadList.size());
    Post("VURE_INSTALLATION_PROGRESS", 0, n);
    PumpMessages();
    if (n > 0 && start < n) {
      c.ZIP = &ContainerHandler;
      for (int a = std::max(start, 0); a < n; ++a) {
        c.ProgramIndex = a;
        const TStructInfoItem* e = c.DownloadList[std::size_t(a)];
        const std::string path = e && e->Inst ? e->Inst->SourceFile : std::string();
        host_.StatusText(path);
        WriteLog("lFileName = " + path);
        Post("VURE_INSTALLATION_PROGRESS", a + 1, n);
        PumpMessages();
        std::string installed;
        int code = -1;
        const HRESULT hr = c.ExtractItem(a, installed, code);
        WriteLog("lZFileName = " + installed);
        if (hr >= 0) continue;
        std::string reason;
        // A missing file has its own text, a denied access is explained by the container code
        // together with the target's name, and other errors share the table used for verification.
        if (hr == STG_E_FILENOTFOUND)
          reason = SetupText(24);
        else if (hr == STG_E_ACCESSDENIED)
          reason = FormatWithName(ContainerResultText(std::uint8_t(code)), installed);
        else
          reason = VerificationReasonText(hr);
        // A bad index or a null entry is not something the user can settle by retrying, so it ends
        // the stage, as does an error without a text.
        if (hr == kListIndexOutOfRange || hr == E_POINTER || reason.empty()) {
          // Fail leads to ABORT_Received, which calls RollbackInstall again, so that method has to
          // bear a second call.
          c.RollbackInstall();
          Fail("installation: " + URLErrorText(hr));
        }
        const int answer = Ask(Question(31, path, reason), TMsgDlgType::mtWarning,
                               TMsgDlgBtn::mbAbort | TMsgDlgBtn::mbRetry | TMsgDlgBtn::mbIgnore);
        if (answer == 4) {
          retry = true;
          Post("VURE_INSTALLATION_START", a, 0);
          return;
        }
        if (answer != 5) {
          c.RollbackInstall();
          Fail("installation aborted");
        }
      }
    }
    // Everything staged goes in place together, or nothing does.
    if (!c.CommitInstall()) Fail("the installation was rolled back");
    // Runs after the commit, so a failed installation does not mark its containers for removal and
    // they stay in the download folder.
    for (const TStructInfoItem* e : c.DownloadList)
      if (e && e->Inst && e->FileInfo && e->FileInfo->Needed) installedContainers_.push_back(e->Inst->SourceFile);
    host_.StatusText(SetupText(32));
    Post("VURE_INSTALLATION_END", 0, 0);
  }, false);
  if (!retry) WriteLog("Exit INSTALLATION_START_Received");
}

void TDLSetupManager::INSTALLATION_END_Received() {
  WriteLog("Enter INSTALLATION_END_Received");
  Guard(32, "INSTALLATION_END_Received", [&] {
    ProgressPhases.SetProgress("Installation", 100, 100);
    ProgramCollection.RewriteHoldLocal();
    // Comes after the commit and before the message, because MODULES_START_Received walks the
    // collection's ModuleList.
    if (!ProgramCollection.PrepareExecModules()) Fail("modules");
    Post("VURE_MODULES_START", 0, 0);
  });
}

// ---- modules --------------------------------------------------------------------------------------

HRESULT TDLSetupManager::RefreshModuleClasses() {
  try {
    ModuleClasses.clear();
    // S_OK means that at least one class was read. S_FALSE and E_FAIL both make
    // MODULES_START_Received pass over the modules and finish normally.
    return ReadModuleClasses(&ModuleClasses) > 0 ? S_OK : S_FALSE;
  } catch (const std::exception&) {
    return E_FAIL;
  }
}

// The returned pointer leads into ModuleClasses and is good only until RefreshModuleClasses fills
// that list again.
const TCatInfoItem* TDLSetupManager::FindModuleClass(const std::string& name) {
  for (const auto& item : ModuleClasses)
    if (SameText(item.Name, name)) return &item;
  return nullptr;
}

// Callers need only the sign: S_FALSE covers a module that ran as well as one that is not
// registered, which is logged and passed over. Failures come back as E_FAIL, including exceptions,
// so none leaves this method as a std::exception.
HRESULT TDLSetupManager::RunSetupModule(TExecModuleItem& module) {
  using namespace platform::com;
  const TCatInfoItem* found = FindModuleClass(module.Name);
  if (!found) {
    WriteLog(FormatWithName(SetupText(38), module.Name));
    return S_FALSE;
  }
  try {
    ComPtr<ISetupModule> m = ClassRegistry(SetupDirs.Registry()).Create<ISetupModule>(found->ClassID);
    if (!m) return E_FAIL;
    // The two parts are joined without a separator, so ModuleTargetPath has to end with one.
    const std::string fileName = module.ModuleTargetPath + module.ModuleFileName;
    WriteLog("lModItem.filename = " + fileName);
    // Turns a failed call into an exception, so the first failure skips the remaining calls and
    // reaches the catch below.
    auto check = [](HRESULT hr) {
      if (Failed(hr)) throw ComError(hr, "setup module call failed");
    };
    check(m->put_FileName(fileName));
    check(m->put_TargetPath(module.ModuleTargetPath));
    for (int i = 0; i < 10; ++i) check(m->put_Param(i, module.Param[std::size_t(i)]));
    // Stays false when the owner or its file information is absent; the order of the tests keeps a
    // null pointer from being followed.
    const bool refresh = module.Owner && module.Owner->FileInfo && module.Owner->FileInfo->IsModule;
    check(m->put_RefreshAfter(refresh));
    check(m->put_Owner(host_.ModuleOwner()));
    check(m->put_ParentHandle(host_.WindowHandle()));
    std::int32_t flag = 0;
    check(m->Execute(&flag));
    // Execute reports in two ways: its return value says whether the call worked, and a flag other
    // than zero says that the module itself failed.
    if (flag != 0) {
      std::string text;
      m->get_ErrorText(&text);
      if (!text.empty()) WriteLog(text);
      return E_FAIL;  // the module's own failure gets the module question
    }
    return S_FALSE;
  } catch (const std::exception&) {
    return E_FAIL;
  }
}

void TDLSetupManager::MODULES_START_Received(std::int32_t start) {
  WriteLog("Enter MODULES_START_Received");
  Guard(33, "MODULES_START_Received", [&] {
    auto& modules = ProgramCollection.ModuleList;
    const int n = int(modules.size());
    Post("VURE_MODULES_PROGRESS", 0, n);
    PumpMessages();
    if (RefreshModuleClasses() == S_OK) {
      for (int i = std::max(start, 0); i < n; ++i) {
        TExecModuleItem* module = modules[std::size_t(i)];
        if (!module) continue;
        Post("VURE_MODULES_PROGRESS", i + 1, n);
        PumpMessages();
        const HRESULT hr = RunSetupModule(*module);
        if (hr >= 0) continue;
        // The error is shown as a signed decimal number, so E_FAIL, 0x80004005, reads -2147467259.
        const std::string text = SetupText(33) + "\n\n" + SetupText(34) + "\n" +
                                 (module->Name.empty() ? SetupText(27) : module->Name) + "\n" + SetupText(35) + "\n" +
                                 std::to_string(hr) + "\n\n" + SetupText(36);
        // Ignore goes on with the next module; any other answer ends the run.
        if (Ask(text, TMsgDlgType::mtWarning, TMsgDlgBtn::mbAbort | TMsgDlgBtn::mbIgnore) != 5) Fail("module aborted");
      }
    }
    host_.StatusText(SetupText(37));
    Post("VURE_MODULES_END", 0, 0);
  });
}

void TDLSetupManager::MODULES_END_Received() {
  WriteLog("Enter MODULES_END_Received");
  ProgressPhases.SetProgress("Modules", 100, 100);
  Delay(1000);
  // The only place that reports success. It comes before the final form is shown, just as the
  // abort handler sets its failure first.
  host_.SetSuccess(true);
  Post("VURE_REMOVE_TEMPORARY_FILES", 0, 0);
  host_.ShowStepForm(TSetupStep::Final);
  WriteLog("Exit MODULES_END_Received");
}

void TDLSetupManager::REMOVE_TEMPORARY_FILES_Received() {
  // Only the containers this run installed; the catalogues stay.
  const fs::path folder = SetupDirs.DownloadDir();
  std::error_code ec;
  for (const auto& container : installedContainers_) {
    // A path is deleted only if it lies inside the download folder and is a regular file itself,
    // not a link. A failed deletion is passed over, since the installation is already complete.
    if (!folder.empty() && IsConfinedPath(folder, container) &&
        fs::is_regular_file(fs::symlink_status(container, ec)))
      fs::remove(container, ec);
  }
  // Emptied so that another run of this object does not try the same files again.
  installedContainers_.clear();
}

void TDLSetupManager::ABORT_Received(std::int32_t code, std::int32_t l) {
  // The transfer is stopped and the staged files are rolled back before the dialog opens, so
  // neither waits for the user's answer.
  IEDownload.AbortAll();
  ProgramCollection.RollbackInstall();
  Ask(SetupText(40), TMsgDlgType::mtError, Buttons(TMsgDlgBtn::mbCancel));
  // The numbers must match those passed to Guard, apart from 19, which the data handler of
  // IEDownload posts itself. They affect only the log line; the steps taken are the same for every
  // code.
  static const std::map<int, const char*> names = {
      {10, "LICENSETEXT_Received"},        {11, "LICENSE_END_Received"},
      {12, "IEProgInfoComplete"},          {13, "IEPROGINFO_DOWNLOAD_Received"},
      {14, "IEPROGINFO_DOWNLOAD_END_Received"}, {15, "OPTIONAL_FILES_END_Received"},
      {16, "DOWNLOAD_Received"},           {17, "DOWNLOAD_START_Received"},
      {18, "IEDownloadComplete"},          {19, "IEDownloadData"},
      {20, "DOWNLOAD_COMPLETE_Received"},  {21, "CANCEL_DOWNLOAD_Received"},
      {22, "DOWNLOAD_END_Received"},       {23, "PROOF_CONNECTION_END_Received"},
      {24, "PROOF_CONNECTION_Received"},   {30, "VERIFICATION_START_Received"},
      {31, "INSTALLATION_START_Received"}, {32, "INSTALLATION_END_Received"},
      {33, "MODULES_START_Received"}};
  if (const auto it = names.find(code); it != names.end())
    WriteLog(std::string("ABORT in ") + it->second + " (" + std::to_string(l) + ")");
  else if (code == 34)
    WriteLog("ABORT too much data");
  else
    WriteLog("ABORT Received");
  Delay(2000);
  host_.SetSuccess(false);
  host_.ShowStepForm(TSetupStep::Final);
  // No further stage is posted, so the chain ends here with the bar at 100 and the status text
  // reset.
  Post("VURE_SETALLPOSITION", 100, 0);
  Post("VURE_STATUSTEXT", 0, 0);
}

}  // namespace setupcenter
