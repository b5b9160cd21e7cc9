#pragma once
// The house page of the Quarn and Vorn lines (THausParameterForm_Lumora)
// without widgets: the shared house inputs (HausPage.h) with the batten
// spacing and cross-section in place of the fixing kind and its members.
// Lengths always show in m and battens in mm; the main window's measurement
// system does not reach this page. The fixing kind 1018 is never touched.

#include "planner/core/house/HausPage.h"

namespace planner {

enum class HausLatte { Abstand, Breite, Hoehe };

class HausParameterLumoraPresenter final : public HausPagePresenter {
 public:
  using HausPagePresenter::HausPagePresenter;

  // Set by the main window before InitPage: 1 Quarn, 2 Vorn. Line 2 shows no
  // substructure list, header or notice.
  void SetProductLine(uint8_t line) { productLine_ = line; }
  uint8_t ProductLine() const { return productLine_; }

  // A batten field's whole number (mm) is stored when it differs.
  void BattenEntered(HausLatte latte, const std::string& text);

  std::string EnterTarget(const std::string& control) const override;

 protected:
  void SetPageCaptions() override;
  void ShowPageValues() override;
  bool LengthDiffers(HausLaenge, double enteredMetres, double storedMetres) const override {
    return enteredMetres != storedMetres;
  }
  bool FormAccepted(int) override { return true; }
  const char* FixingHeaderName() const override { return "labDachlatten"; }

 private:
  uint8_t productLine_ = 1;
};

}  // namespace planner
