/*
 * Drives the optional progress window of a calculation run. Open creates the window if it is
 * wanted, the other calls act only while it exists, and Finish releases it.
 */
#include "statics/service/Progress.h"

namespace statics {

TProgressTexts GetProgressTexts(int32_t language) {
  switch (language) {
    case 0: return {"Fortschritt", "Berechne Konfiguration ", " von "};
    case 1: return {"Progress", "Calculate Configuration ", " of "};
    case 2: return {"Progress", "Calculate Configuration ", " de "};
    case 3: return {"Progreso", "Calcular configuración ", " de "};
    case 4: return {"Progressi", "Calcolare Configurazione ", " di "};
    default: return {};
  }
}

// Language 1, number 2 and count 5 give "Calculate Configuration 2 of 5".
std::string ProgressLabel(const TProgressTexts& texts, int32_t number, int32_t count) {
  return texts.Step + std::to_string(number) + texts.Separator + std::to_string(count);
}

TProgress::TProgress(bool shown, int32_t language, int32_t count)
    : wanted_(shown), texts_(GetProgressTexts(language)), count_(count) {}

void TProgress::Open() {
  // A second call while the window is up changes nothing, so the position reached is kept.
  if (!wanted_ || window_) return;
  window_ = platform::OpenProgressWindow();
  window_->SetCaption(texts_.Title);
  window_->SetPosition(0);
  window_->SetRange(0, count_);
}

void TProgress::Label(int32_t number) {
  if (window_) window_->SetLabel(ProgressLabel(texts_, number, count_));
}

void TProgress::Advance(int32_t steps) {
  // Steps may be negative: from position 1, steps of 2 and then -1 lead to 3 and back to 2.
  if (window_) window_->SetPosition(window_->Position() + steps);
}

void TProgress::ProcessMessages() {
  if (window_) window_->ProcessMessages();
}

void TProgress::Finish() {
  if (!window_) return;
  window_->Pause(300);
  window_->ProcessMessages();
  window_.reset();
}

}  // namespace statics
