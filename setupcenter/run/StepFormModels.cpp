/*
 * Works out what the step forms display. The connection, installation type, download and install
 * models react to the run's named messages, update plain display fields and then call Notify. User
 * choices travel back as messages, which the run handles in its own time. The download model also
 * reads the counters of the program collection, between BeginRead and EndRead, and derives times,
 * speeds and bar positions from them; it needs SetCollection first, as its handlers do nothing
 * without a collection.
 */
#include "setupcenter/run/StepFormModels.h"

#include <cmath>

#include "platform/NumberFormat.h"
#include "setupcenter/core/SetupLang.h"
#include "setupcenter/core/StatusTexts.h"
#include "setupcenter/run/URLDownload.h"

namespace setupcenter {

namespace {

// A value beyond 32 bits stops at the limit instead of wrapping: 3,000,000,000 becomes
// 2,147,483,647.
std::int32_t Clamp32(std::int64_t v) {
  return std::int32_t(std::max<std::int64_t>(INT32_MIN, std::min<std::int64_t>(INT32_MAX, v)));
}

std::int64_t Round(double v) { return std::int64_t(platform::RoundHalfEven(v)); }

std::string Time(std::int64_t ms) { return FormatTime(std::uint32_t(ms)); }

}  // namespace

// Lists every setup message name, so the model can post any of them, and gives a handler only to
// those in `handlers`. A handler whose name is missing from SetupMessageNames is never bound. Each
// handler is copied into its item because the list passed in is a temporary that ends with the
// call. Loaded comes last, so no message arrives at a half-built switch.
void TStepFormModel::Bind(
    const std::vector<std::pair<const char*, std::function<void(std::int32_t, std::int32_t)>>>& handlers) {
  for (const auto& name : SetupMessageNames()) {
    TMsgSwitchItem& item = MsgSwitch.AddMessage(name);
    for (const auto& [handled, handler] : handlers) {
      if (name != handled) continue;
      item.OnReceived = [this, handler = handler](TMsgSwitchItem&, std::int32_t w, std::int32_t l, std::int32_t&) {
        try {
          handler(w, l);
        } catch (const std::exception&) {
          // The display keeps what was already set.
        }
        // Runs after a failed handler too, so the form shows whatever was set before the
        // exception.
        Notify();
      };
    }
  }
  MsgSwitch.Loaded();
}

// ---- connection ---------------------------------------------------------------------------------

TConnectionFormModel::TConnectionFormModel() {
  Bar.TextDone = SetupText(121) + "!";
  Bind({
      {"VURE_FRMCONNECT_STATE", [this](auto w, auto) { Status = BindStatusText(std::uint32_t(w)); }},
      {"VURE_FRMCONNECT_ERROR",
       [this](auto w, auto) {
         // A negative value is an error code with its own text; zero or above counts as connected.
         if (w < 0) {
           Status = URLErrorText(w);
         } else {
           Status = SetupText(78);
           ConnectionVisible = true;
         }
       }},
      {"VURE_FRMCONNECT_RESPONSECODE",
       [this](auto w, auto) {
         if (w == 200) {
           ConnectionVisible = true;
           Status = SetupText(78);
         } else {
           Status = HTTPStatusText(w);
         }
       }},
      {"VURE_LICENSETEXT",
       [this](auto, auto) {
         MainframeVisible = false;
         ConnectionVisible = false;
         LicenceFigureVisible = true;
         Status.clear();
       }},
      {"VURE_LICENSE_END", [this](auto, auto) { LicenceFigureVisible = false; }},
      {"VURE_IEPROGINFO_DOWNLOAD",
       [this](auto w, auto l) {
         // Kept for CatalogueProgress, because the progress messages carry only the bytes of the
         // current catalogue, not its place in the row.
         ProgramCount = w;
         ProgramIndex = l;
         FolderVisible = TextVisible = true;
         // Only the first catalogue resets the bar; for the others it runs on from where it
         // stands.
         if (l == 0) {
           Bar.Position = 0;
           Bar.Visible = true;
         }
       }},
      {"VURE_IEPROGINFO_PROGRESS", [this](auto w, auto l) { CatalogueProgress(w, l); }},
      {"VURE_IEPROGINFO_COMPLETE",
       [this](auto w, auto l) {
         // w is read as an HTTP status and l as an error code. 200 is success, any other value up
         // to 400 is explained by l, and a higher one such as 404 by its own status text.
         if (w == 200)
           Status = SetupText(78);
         else if (w <= 400)
           Status = URLErrorText(l);
         else
           Status = HTTPStatusText(w);
       }},
      {"VURE_IEPROGINFO_DOWNLOAD_END", [this](auto, auto) { Bar.TextDone = SetupText(121) + "!"; }},
  });
}

void TConnectionFormModel::FormShow(int programCount) {
  Status.clear();
  ConnectionVisible = false;
  ProgramCount = programCount;
  Notify();
}

// Each catalogue gets an equal slice of a bar of 100. With 3 catalogues a slice is 33; for index 1
// at 50 of 200 bytes, percent is 25 and the position is 33 + 25 * 33 / 100 = 41.25, rounded to 41.
// An unknown total of 0 or a missing count leaves the bar alone, which also avoids dividing by
// zero.
void TConnectionFormModel::CatalogueProgress(std::int32_t bytes, std::int32_t total) {
  if (total == 0 || ProgramCount <= 0) return;
  const std::int64_t percent = std::int64_t(bytes) * 100 / total;
  const std::int64_t slice = Round(100.0 / ProgramCount);
  Bar.Position = int(Round(double(slice * ProgramIndex) + double(percent * slice) / 100.0));
}

// ---- installation type ---------------------------------------------------------------------------

TInstallTypeFormModel::TInstallTypeFormModel(TDLProgramCollection* collection) : Collection(collection) {
  Bind({{"VURE_OPTIONAL_FILES_START", [this](auto, auto) {
           // Without a collection there is nothing to choose from, so the run is aborted instead
           // of waiting for a choice.
           if (!Collection) {
             MsgSwitch.Post("VURE_ABORT", 0, 0);
             return;
           }
           ChoiceEnabled = true;
           Click();
         }}});
}

// The pointers are the collection's own entries, so setting Selected through them changes the
// collection itself. Entries that are null, lack FileInfo, or are not both needed and optional are
// left out.
std::vector<TStructInfoItem*> TInstallTypeFormModel::OptionalEntries() const {
  std::vector<TStructInfoItem*> entries;
  if (!Collection) return entries;
  for (TStructInfoItem* e : Collection->OptionalList)
    if (e && e->FileInfo && e->FileInfo->Needed && e->FileInfo->Optional) entries.push_back(e);
  return entries;
}

// Changes the entry only; PackedSize and UnpackedSize follow at the next Click.
void TInstallTypeFormModel::SetSelected(TStructInfoItem* entry, bool selected) {
  if (entry && entry->FileInfo) entry->FileInfo->Selected = selected;
}

// Counts ticked entries only. One with PSize 1000 and Size 3000 adds 1352 to the download and 3000
// to the installation.
std::pair<std::int64_t, std::int64_t> TInstallTypeFormModel::SelectedSizes() const {
  std::int64_t download = 0, install = 0;
  for (const TStructInfoItem* e : OptionalEntries()) {
    if (!e->FileInfo->Selected) continue;
    download += std::int64_t(e->FileInfo->PSize) + 352;
    install += e->FileInfo->Size;
  }
  return {download, install};
}

// Values outside -1 to 2 are pulled to the nearest end, so 5 becomes 2; -1 means nothing is
// chosen.
void TInstallTypeFormModel::SetItemIndex(int index) {
  ItemIndex = std::max(-1, std::min(index, 2));
  Click();
}

// Choice 0 shows the collection's full totals and 1 its base totals. Choice 2 adds the ticked
// entries to the base: with a base download of 5000 and ticked entries of 1352, the form shows
// 6352. Without a choice both sizes read "---" and installing is disabled.
void TInstallTypeFormModel::Click() {
  DetailsVisible = ItemIndex == 2;
  InstallEnabled = ItemIndex >= 0;
  if (ItemIndex < 0 || !Collection) {
    PackedSize = UnpackedSize = "---";
    Notify();
    return;
  }
  const TDLProgramCollection& c = *Collection;
  std::int64_t download = 0, install = 0;
  if (ItemIndex == 0) {
    Description = SetupText(88);
    download = c.DownloadSize;
    install = c.InstallSize;
  } else if (ItemIndex == 1) {
    Description = SetupText(89);
    download = c.BaseDownloadSize;
    install = c.BaseInstallSize;
  } else {
    Description = SetupText(90);
    const auto [d, i] = SelectedSizes();
    download = c.BaseDownloadSize + d;
    install = c.BaseInstallSize + i;
  }
  PackedSize = FormatSize(Clamp32(download));
  UnpackedSize = FormatSize(Clamp32(install));
  Notify();
}

// Choice 0 selects every optional entry and 1 none, while 2 keeps the user's ticks. The flags are
// written before the message is posted, so its handlers find the selection complete.
void TInstallTypeFormModel::Install() {
  if (Collection && ItemIndex != 2) {
    for (TStructInfoItem* e : OptionalEntries()) e->FileInfo->Selected = ItemIndex != 1;
  }
  MsgSwitch.Post("VURE_OPTIONAL_FILES_END", ItemIndex, 0);
}

// ---- download -------------------------------------------------------------------------------------

TDownloadFormModel::TDownloadFormModel() : Now(&TickCount) {
  FileBar.TextDone = AllBar.TextDone = SetupText(121) + "!";
  Bind({
      {"VURE_DOWNLOAD_START",
       [this](auto w, auto) {
         if (!collection_) return;
         TDLProgramCollection& c = *collection_;
         c.BeginRead();
         // Only a start with w 0 resets the overall figures and switches the timer on; any other
         // start renews just the figures of the file.
         if (w == 0) {
           All.Size = FormatSize(Clamp32(chosenDownloadSize_));
           All.Received = FormatSize(0);
           File.Elapsed = c.StartTick ? Time(std::int64_t(Now() - c.StartTick)) : FormatTime(0);
           All.Remaining.clear();
           // The overall bar counts in units of 100 bytes, which keeps large totals within an int:
           // 3,000,000,000 bytes give a Max of 30,000,000.
           AllBar.Max = int(chosenDownloadSize_ / 100);
           AllBar.Position = 0;
           MsgSwitch.Post("VURE_DOWNLOAD_PROGRESSALL", AllBar.Position, AllBar.Max);
           TimerOn = true;
         }
         const int index = c.ProgramIndex;
         // An index outside the list leaves the file's name and figures as they were.
         if (index >= 0 && std::size_t(index) < c.DownloadList.size()) {
           const TStructInfoItem* e = c.DownloadList[std::size_t(index)];
           FileName = e->Name;
           if (e->FileInfo) {
             const std::int64_t size = std::int64_t(e->FileInfo->PSize) + 352;
             File.Size = FormatSize(Clamp32(size));
             File.Received = FormatSize(0);
             File.Remaining.clear();
             FileBar.Position = 0;
             FileBar.Max = Clamp32(size);
           }
         }
         c.EndRead();
       }},
      {"VURE_DOWNLOAD_DATA", [this](auto w, auto) { OnData(w); }},
      {"VURE_DOWNLOAD_PROGRESS",
       [this](auto w, auto l) {
         if (!collection_) return;
         FileBar.Max = l;
         FileBar.Position = w;
       }},
      {"VURE_DOWNLOAD_END",
       [this](auto, auto) {
         if (!collection_) return;
         TimerOn = false;
         // Both bars are filled whatever the last progress message said, since the final one need
         // not have reached the maximum.
         AllBar.Position = AllBar.Max;
         FileBar.Position = FileBar.Max;
         MsgSwitch.Post("VURE_DOWNLOAD_PROGRESSALL", AllBar.Position, AllBar.Max);
         All.Received = FormatSize(Clamp32(chosenDownloadSize_));
         FileName.clear();
         All.Remaining.clear();
         File = Figures{};
       }},
  });
}

// chosenDownloadSize_ is a copy of ListDownloadSize taken here, so a later change of the list does
// not reach this form until the collection is set again. Null switches the form's handlers off.
void TDownloadFormModel::SetCollection(TDLProgramCollection* collection) {
  collection_ = collection;
  if (!collection_) return;
  collection_->BeginRead();
  chosenDownloadSize_ = collection_->ListDownloadSize;
  collection_->EndRead();
  All.Size = FormatSize(Clamp32(chosenDownloadSize_));
  All.Received = FormatSize(0);
  File.Elapsed.clear();
  All.Remaining.clear();
  AllBar.Max = int(chosenDownloadSize_ / 100);
  AllBar.Position = 0;
  Notify();
}

// Uses the same units of 100 bytes as AllBar.Max; 12,345 bytes give position 123.
void TDownloadFormModel::SetAllPosition(std::int64_t bytes) {
  AllBar.Position = int(bytes / 100);
  MsgSwitch.Post("VURE_DOWNLOAD_PROGRESSALL", AllBar.Position, AllBar.Max);
}

// Estimates the file's remaining time from its average pace so far. With PSize 648 the size is
// 1000; 250 bytes after 500 ms give 1000 * (500 / 250) - 500 = 1500 ms left. Speed is measured
// from DataTick instead of FileTick: 400 ms since then give 250 * (1000 / 400) = 625 per second. A
// tick of 0 means that clock has not started, so its figures are skipped.
void TDownloadFormModel::OnData(std::int32_t received) {
  if (!collection_) return;
  TDLProgramCollection& c = *collection_;
  File.Received = FormatSize(received);
  c.BeginRead();
  const std::int64_t finished = c.FinishedBytes;
  const std::uint64_t fileStart = c.FileTick, transferStart = c.DataTick;
  const int index = c.ProgramIndex;
  const TStructInfoItem* e =
      index >= 0 && std::size_t(index) < c.DownloadList.size() ? c.DownloadList[std::size_t(index)] : nullptr;
  c.EndRead();
  All.Received = FormatSize(Clamp32(received + finished));
  const std::uint64_t now = Now();
  if (fileStart != 0) {
    const std::int64_t elapsed = std::int64_t(now - fileStart);
    File.Elapsed = Time(elapsed);
    if (received != 0 && e && e->FileInfo) {
      const double size = double(e->FileInfo->PSize) + 352;
      File.Remaining = Time(Round(size * (double(elapsed) / received)) - elapsed);
      if (transferStart != 0 && transferStart != now)
        File.Speed = FormatSpeed(Clamp32(Round(received * (1000.0 / double(now - transferStart)))));
      SetAllPosition(received + finished);
    }
  }
}

// Refreshes the same file figures as OnData, but takes the byte count from the collection, so the
// times move on even while no data arrives. It adds the overall figures, which OnData leaves to it
// apart from the received size and the bar.
void TDownloadFormModel::Tick() {
  if (!collection_) return;
  TDLProgramCollection& c = *collection_;
  c.BeginRead();
  const std::int64_t received = c.FileBytes, finished = c.FinishedBytes;
  const std::uint64_t fileStart = c.FileTick, transferStart = c.DataTick, start = c.StartTick, speed = c.SpeedTick;
  const int index = c.ProgramIndex;
  const TStructInfoItem* e =
      index >= 0 && std::size_t(index) < c.DownloadList.size() ? c.DownloadList[std::size_t(index)] : nullptr;
  c.EndRead();
  const std::uint64_t now = Now();
  const bool info = e && e->FileInfo;
  if (fileStart != 0) {
    const std::int64_t elapsed = std::int64_t(now - fileStart);
    File.Elapsed = Time(elapsed);
    if (received != 0 && info) {
      const double size = double(e->FileInfo->PSize) + 352;
      File.Remaining = Time(Round(size * (double(elapsed) / double(received))) - elapsed);
      if (transferStart != 0 && transferStart != now)
        File.Speed = FormatSpeed(Clamp32(Round(double(received) * (1000.0 / double(now - transferStart)))));
    }
  }
  if (start != 0) {
    const std::int64_t elapsed = std::int64_t(now - start);
    All.Elapsed = Time(elapsed);
    // Pace over all files: with 10,000 bytes chosen and 2,000 + 500 received after 3000 ms, 10,000
    // * (3000 / 2500) - 3000 leaves 9000 ms. No bytes yet means no estimate, as the division would
    // be by zero.
    if (finished + received != 0 && info) {
      All.Remaining = Time(Round(double(chosenDownloadSize_) * (double(elapsed) / double(finished + received))) - elapsed);
      // The overall speed runs from SpeedTick, not StartTick, and is skipped when no time has
      // passed since.
      if (speed != 0 && speed != now)
        All.Speed = FormatSpeed(Clamp32(Round(double(finished + received) * (1000.0 / double(now - speed)))));
    }
  }
  Notify();
}

// Stops only the display's timer; the transfer ends when the run handles the message.
void TDownloadFormModel::Cancel() {
  TimerOn = false;
  MsgSwitch.Post("VURE_CANCEL_DOWNLOAD", 0, 0);
  Notify();
}

// ---- install --------------------------------------------------------------------------------------

TInstallFormModel::TInstallFormModel() {
  auto bar = [](TBarValue& b, std::int32_t w, std::int32_t l) {
    b.Max = l;
    b.Position = w;
  };
  // At the end of a phase its bar is full, also when the phase had nothing to do.
  auto full = [](TBarValue& b) {
    // A Max of 0 becomes 1 of 1, while a Max of 40 stays and gives 40 of 40.
    b.Max = std::max(b.Max, 1);
    b.Position = b.Max;
  };
  Bind({
      {"VURE_VERIFICATION_START", [this](auto, auto) { Info = SetupText(102); }},
      {"VURE_VERIFICATION_PROGRESS", [this, bar](auto w, auto l) { bar(Verify, w, l); }},
      {"VURE_VERIFICATION_END",
       [this, full](auto, auto) {
         Info = SetupText(103);
         full(Verify);
       }},
      {"VURE_INSTALLATION_START", [this](auto, auto) { Info = SetupText(104); }},
      {"VURE_INSTALLATION_PROGRESS", [this, bar](auto w, auto l) { bar(Install, w, l); }},
      {"VURE_INSTALLATION_END",
       [this, full](auto, auto) {
         Info = SetupText(105);
         full(Install);
       }},
      {"VURE_MODULES_START", [this](auto, auto) { Info = SetupText(106); }},
      {"VURE_MODULES_PROGRESS", [this, bar](auto w, auto l) { bar(Modules, w, l); }},
      {"VURE_MODULES_END",
       [this, full](auto, auto) {
         Info = SetupText(37);
         full(Modules);
       }},
  });
}

// Unlike OverallBarText this also writes the digits at 0, giving the prefix and "0%".
std::string TInstallFormModel::BarText(int prefixText, int percent) {
  return SetupText(prefixText) + std::to_string(percent) + "%";
}

// ---- final ----------------------------------------------------------------------------------------

void TFinalFormModel::SetSuccess(bool success) {
  // Called directly, not through a message. Notify comes last so that the view finds text, picture
  // and visibility already matching the outcome.
  Success = success;
  Text = SetupText(success ? 86 : 87);
  Picture = success ? "QUIBBYOK_WMF" : "QUIBBYRIDDLE_WMF";
  PictureVisible = true;
  Notify();
}

}  // namespace setupcenter
