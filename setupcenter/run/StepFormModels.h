#pragma once
// What the step forms show, without widgets: each model listens to the named
// messages of a run with its own switch and keeps the texts, pictures and bar
// values of its form; the form (setupcenter/ui) copies them to its widgets
// whenever Changed fires. User decisions go back as named messages.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "setupcenter/core/VURECollections.h"
#include "setupcenter/run/MsgSwitch.h"

namespace setupcenter {

struct TBarValue {
  int Max = 100;
  int Position = 0;
  bool Visible = true;
  std::string TextDone;
};

class TStepFormModel {
 public:
  virtual ~TStepFormModel() = default;
  std::function<void()> Changed;
  TMsgSwitch MsgSwitch;

 protected:
  void Notify() {
    if (Changed) Changed();
  }
  // Lists every setup message (so the model may post) and binds `handlers`.
  void Bind(const std::vector<std::pair<const char*, std::function<void(std::int32_t, std::int32_t)>>>& handlers);
};

// The connection form: connection test, licence, catalogues.
class TConnectionFormModel : public TStepFormModel {
 public:
  TConnectionFormModel();
  std::string Status;
  bool ConnectionVisible = false, MainframeVisible = true, ClientVisible = true;
  bool TextVisible = false, FolderVisible = false, LicenceFigureVisible = false;
  TBarValue Bar{100, 0, false, ""};
  int ProgramCount = 0, ProgramIndex = 0;

  void FormShow(int programCount);
  void SetProgramCount(int count) { ProgramCount = count; }
  // The catalogue bar for `bytes` of `total` of the current program set.
  void CatalogueProgress(std::int32_t bytes, std::int32_t total);
};

// The installation-type form: full, minimal or user-defined choice of the optional files.
class TInstallTypeFormModel : public TStepFormModel {
 public:
  explicit TInstallTypeFormModel(TDLProgramCollection* collection = nullptr);
  TDLProgramCollection* Collection;
  bool ChoiceEnabled = false, DetailsVisible = false, InstallEnabled = false;
  int ItemIndex = -1;
  std::string Description, PackedSize = "---", UnpackedSize = "---";

  void Click();  // shows the current choice
  void SetItemIndex(int index);
  // Applies the choice to the collection and posts VURE_OPTIONAL_FILES_END (choice, 0).
  void Install();

  // The optional-files dialog: the optional entries that need a transfer.
  std::vector<TStructInfoItem*> OptionalEntries() const;
  void SetSelected(TStructInfoItem* entry, bool selected);
  // Transfer and install sizes of the selected optional files.
  std::pair<std::int64_t, std::int64_t> SelectedSizes() const;
};

// The download form: file and overall figures of the transfer.
class TDownloadFormModel : public TStepFormModel {
 public:
  TDownloadFormModel();
  struct Figures {
    std::string Size, Received, Elapsed, Remaining, Speed;
  };
  std::string FileName;
  Figures File, All;
  TBarValue FileBar{100, 0, true, ""}, AllBar{100, 0, true, ""};
  bool TimerOn = false;
  // The tick count (ms); tests replace it.
  std::function<std::uint64_t()> Now;

  void SetCollection(TDLProgramCollection* collection);
  TDLProgramCollection* Collection() const { return collection_; }
  void OnData(std::int32_t received);
  void Tick();
  // After the user confirmed the cancel question.
  void Cancel();

 private:
  void SetAllPosition(std::int64_t bytes);
  TDLProgramCollection* collection_ = nullptr;
  std::int64_t chosenDownloadSize_ = 0;
};

// The install form: verification, installation and module bars.
class TInstallFormModel : public TStepFormModel {
 public:
  TInstallFormModel();
  std::string Info;
  TBarValue Verify, Install, Modules;
  // Prefix text (100, 91, 101) followed by the percentage and "%".
  static std::string BarText(int prefixText, int percent);
};

// The final form: success or abort.
class TFinalFormModel : public TStepFormModel {
 public:
  bool Success = false, PictureVisible = false;
  std::string Text, Picture;
  void SetSuccess(bool success);
};

}  // namespace setupcenter
