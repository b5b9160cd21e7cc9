#pragma once
// The house page of the Pendix line (THausParameterForm) without widgets:
// the shared house inputs (HausPage.h) plus the measurement system, the
// fixing kind (rafters, purlins, battens) and the members' spacing, count and
// cross-section. Lengths show in m or in feet and inches, members in mm or
// inches, through the planner's units of measure.

#include "planner/core/house/HausPage.h"

namespace planner {

enum class HausMember { Abstand, Breite, Hoehe };

class HausParameterPresenter final : public HausPagePresenter {
 public:
  using HausPagePresenter::HausPagePresenter;

  // 0 metric, 1 imperial: shows the values and redraws the preview in it,
  // without OnChange.
  void SetEinheitenSystem(uint8_t system);
  uint8_t EinheitenSystem() const { return system_; }

  // The fixing-kind buttons: 0 rafters, 1 purlins, 2 battens. With
  // calculated configurations the user is asked first; false when nothing
  // changed (same kind, purlins on a hipped roof, or declined).
  bool ChooseBefestigungsart(int art);
  // The spacing, width or height field (in mm or inches) and the count field.
  void MemberEntered(HausMember member, const std::string& text);
  void CountEntered(const std::string& text);

  std::string EnterTarget(const std::string& control) const override;

 protected:
  void SetPageCaptions() override;
  void ShowPageValues() override;
  void BeforeRedraw() override;
  uint8_t LengthSystem() const override { return system_; }
  bool LengthDiffers(HausLaenge laenge, double enteredMetres, double storedMetres) const override;
  bool FormAccepted(int form) override;
  const char* FixingHeaderName() const override { return "labDachbefestigung"; }

 private:
  // The stored spacing, width or height of the current fixing kind, mm.
  double StoredMember(HausMember member) const;
  void StoreMember(HausMember member, double mm);

  uint8_t system_ = 0;
};

}  // namespace planner
