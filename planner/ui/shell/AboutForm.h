#pragma once
// TAboutFormVX: the About box. The maker's address block with its logo and
// web address (a click opens the address in the desktop's browser), the
// open-source libraries the planner contains, the licence text and the
// planner's version. The texts come from AboutBox.h.

#include <QDialog>
#include <QUrl>
#include <functional>

#include "planner/core/shell/AboutBox.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;

namespace planner::ui {

class TAboutFormVX : public QDialog {
  Q_OBJECT
 public:
  TAboutFormVX(const AboutBoxTexts& texts, QWidget* parent = nullptr);

  // Puts the licence text (HTML) into its box.
  void LoadLicenceText(const QString& html);
  // The program's own licence text, kept as a resource.
  static QString ProgramLicenceText();

  // How an address is opened; the desktop services unless replaced (tests).
  std::function<bool(const QUrl&)> OpenUrl;

  QPlainTextEdit* memoCustomer() const { return memoCustomer_; }
  QLabel* imgCustomer() const { return imgCustomer_; }
  QLabel* lblWebsiteCustomer() const { return website_; }
  QPlainTextEdit* memoGeneral() const { return memoGeneral_; }
  QTextBrowser* redtLizenzText() const { return licence_; }
  QLabel* lblVersion() const { return version_; }
  QPushButton* btnClose() const { return close_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OpenWebsite();

  std::string websiteText_;
  QPlainTextEdit* memoCustomer_ = nullptr;
  QLabel* imgCustomer_ = nullptr;
  QLabel* website_ = nullptr;
  QPlainTextEdit* memoGeneral_ = nullptr;
  QTextBrowser* licence_ = nullptr;
  QLabel* version_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace planner::ui
