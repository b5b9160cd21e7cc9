#pragma once
// TConfigurationsForm: the settings dialog over ConfigurationsPresenter. Each
// radio button and the paper-size list store their value the moment the user
// chooses; the close button ends the dialog with 11, the only end on which the
// main window takes over the unit system and the paper size.

#include <QDialog>
#include <memory>

#include "planner/core/shell/ConfigurationsPresenter.h"

class QComboBox;
class QRadioButton;
class QPushButton;

namespace planner::ui {

class TConfigurationsForm : public QDialog {
  Q_OBJECT
 public:
  TConfigurationsForm(platform::Registry& registry, uint8_t measurementSystem, QWidget* parent = nullptr);
  ~TConfigurationsForm() override;

  ConfigurationsPresenter& Presenter() { return *presenter_; }
  // The unit system the dialog ends with: 1 when the imperial button is checked, else 0.
  uint8_t ChosenSystem() const;

  QRadioButton* rbRemindUpdate() const { return remind_; }
  QRadioButton* rbNotRemindUpdate() const { return notRemind_; }
  QRadioButton* rbAutoUpdateYes() const { return autoYes_; }
  QRadioButton* rbAutoUpdateNo() const { return autoNo_; }
  QRadioButton* rbMetrischesSystem() const { return metric_; }
  QRadioButton* rbAngloamerikanischesSystem() const { return imperial_; }
  QRadioButton* rbAusdruckStandard() const { return standard_; }
  QRadioButton* rbAusdruckLang() const { return long_; }
  QComboBox* cbbPapiergroesse() const { return paper_; }
  QPushButton* btnClose() const { return close_; }

 private:
  std::unique_ptr<ConfigurationsPresenter> presenter_;
  QRadioButton* remind_ = nullptr;
  QRadioButton* notRemind_ = nullptr;
  QRadioButton* autoYes_ = nullptr;
  QRadioButton* autoNo_ = nullptr;
  QRadioButton* metric_ = nullptr;
  QRadioButton* imperial_ = nullptr;
  QRadioButton* standard_ = nullptr;
  QRadioButton* long_ = nullptr;
  QComboBox* paper_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace planner::ui
