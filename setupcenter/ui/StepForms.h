#pragma once
// The step forms of a setup run, shown one at a time inside the setup
// control, and its three dialogs (licence, folder, optional files). Each form
// shows its model (StepFormModels.h) and forwards what the user does.

#include <QDialog>
#include <QWidget>

#include <memory>

#include "setupcenter/run/StepFormModels.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class QToolButton;
class QTimer;
class QStatusBar;

namespace setupcenter {

class TzorProgressor;
class TTrRadioGroup;

// A picture of the setup center by its resource name ("HIGHTECH_WMF", ...),
// drawn stretched (or keeping its proportions) into the widget.
class TSetupPicture : public QWidget {
 public:
  TSetupPicture(const QString& resource, bool proportional, QWidget* parent);
  bool Loaded() const;
  void SetResource(const QString& resource);
  const QString& Resource() const { return resource_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString resource_;
  bool proportional_;
};

// The file of a picture resource; empty for unknown names.
QString PictureFile(const QString& resource);

class TStepForm : public QWidget {
 public:
  TStepForm(const char* name, int width, int height);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  virtual void FormResize() {}
  virtual void FormShow() {}
  TSetupPicture* background_;
};

class TfrmConnection : public TStepForm {
 public:
  TfrmConnection();
  TConnectionFormModel Model;
  // The number of program sets, read when the form shows.
  std::function<int()> ProgramSetCount;
  TzorProgressor* ProgressDownload() const { return bar_; }
  QLabel* lblStatus() const { return status_; }

 protected:
  void FormResize() override;
  void FormShow() override;

 private:
  void Sync();
  QLabel* status_;
  TSetupPicture *conn_, *mainframe_, *client_, *text_, *folder_, *licence_;
  TzorProgressor* bar_;
};

class TfrmInfoDL : public TStepForm {
 public:
  explicit TfrmInfoDL(TDLProgramCollection* collection);
  TInstallTypeFormModel Model;
  TTrRadioGroup* rgrInstall() const { return group_; }
  QPushButton* btnInstall() const { return install_; }
  QPushButton* btnDetails() const { return details_; }

 protected:
  void FormResize() override;

 private:
  void Sync();
  TTrRadioGroup* group_;
  QWidget* sizes_;
  QLabel *packed_, *unpacked_, *description_;
  QPushButton *install_, *details_;
};

class TfrmVUREDownload : public TStepForm {
 public:
  TfrmVUREDownload();
  TDownloadFormModel Model;
  // Asks the cancel question; true when the user confirms.
  std::function<bool()> ConfirmCancel;
  QToolButton* btnCancel() const { return cancel_; }

 protected:
  void FormResize() override;

 private:
  struct Group {
    QWidget* box;
    TzorProgressor* bar;
    QLabel *size, *received, *elapsed, *remaining, *speed;
  };
  Group MakeGroup(const QString& title, const QColor& color, const char* name);
  void Sync();
  QLabel* file_;
  QToolButton* cancel_;
  Group fileGroup_, allGroup_;
  QTimer* timer_;
};

class TfrmVUREInstall : public TStepForm {
 public:
  TfrmVUREInstall();
  TInstallFormModel Model;
  TzorProgressor* prgVerify() const { return verify_; }

 protected:
  void FormResize() override;

 private:
  void Sync();
  TzorProgressor *verify_, *install_, *modules_;
  QLabel *headline_, *info_;
};

class TfrmVUREFinal : public TStepForm {
 public:
  TfrmVUREFinal();
  TFinalFormModel Model;
  QLabel* lblFinal() const { return final_; }
  TSetupPicture* ImageQuibby() const { return figure_; }

 protected:
  void FormResize() override;

 private:
  void Sync();
  TSetupPicture* figure_;
  QLabel* final_;
};

// The licence text; accepted only with the check box ticked and OK.
class TLicenseDlg : public QDialog {
 public:
  explicit TLicenseDlg(QWidget* parent = nullptr);
  void LoadFile(const QString& fileName);
  QCheckBox* ckbOK() const { return check_; }
  QPushButton* OKBtn() const { return ok_; }
  QTextEdit* RichEditLicence() const { return text_; }

 private:
  QTextEdit* text_;
  QCheckBox* check_;
  QPushButton *ok_, *cancel_;
};

class TfrmFolderDlg : public QDialog {
 public:
  explicit TfrmFolderDlg(QWidget* parent = nullptr);
  void SetDescription(const QString& text);
  QString Folder() const;
  void SetFolder(const QString& folder);

 private:
  QLabel* description_;
  QLineEdit* folder_;
};

class TfrmVUREOptionalFilesDlg : public QDialog {
 public:
  TfrmVUREOptionalFilesDlg(TInstallTypeFormModel& model, QWidget* parent = nullptr);
  QListWidget* clbOptionalFiles() const { return list_; }
  void SetAllChecked(bool checked);

 private:
  void ShowCurrent();
  void ShowSums();
  TInstallTypeFormModel& model_;
  std::vector<TStructInfoItem*> entries_;
  QListWidget* list_;
  QLabel *filePacked_, *fileUnpacked_, *allPacked_, *allUnpacked_;
  QStatusBar* status_;
};

}  // namespace setupcenter
