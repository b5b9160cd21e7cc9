#pragma once
// The progress window of the Quarn and Vorn roads in local mode: its texts by
// language and the steps the roads take with it. The window itself comes from
// the host through platform::OpenProgressWindow; releasing it closes it, so
// every path out of a road closes the window.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/UiHook.h"

namespace statics {

struct TProgressTexts {
  std::string Title;
  std::string Step;       // "Berechne Konfiguration "
  std::string Separator;  // " von "
};

// Languages 0 to 4; every other value gives three empty texts.
TProgressTexts GetProgressTexts(int32_t language);

// Step text + number + separator + count, without further spaces.
std::string ProgressLabel(const TProgressTexts& texts, int32_t number, int32_t count);

// The window of one road run; absent (all calls do nothing) outside local mode.
class TProgress {
 public:
  TProgress(bool shown, int32_t language, int32_t count);
  // Shows the window: caption, position 0, range 0..count.
  void Open();
  void Label(int32_t number);
  void Advance(int32_t steps = 1);
  void ProcessMessages();
  // Redraws, keeps the window up for 300 ms, then closes it.
  void Finish();
  bool Shown() const { return static_cast<bool>(window_); }

 private:
  bool wanted_;
  TProgressTexts texts_;
  int32_t count_;
  std::unique_ptr<platform::ProgressWindow> window_;
};

}  // namespace statics
