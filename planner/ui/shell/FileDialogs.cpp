/*
 * Asks the user for files and for yes, no or cancel. The open and save dialogs share Choose(),
 * which starts in the folder of the last accepted choice; that folder is kept for the process, not
 * per window, and is lost when the process ends.
 */
#include "planner/ui/shell/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

#include "platform/ShellFolders.h"

namespace planner::ui {

namespace {

QString& LastFolder() {
  static QString folder;
  return folder;
}

}  // namespace

QString FileDialogFolder() {
  // The remembered folder may have been removed since, so it is checked again; next come the
  // documents folder and then the home folder. A failed lookup of the documents folder counts as
  // none.
  if (!LastFolder().isEmpty() && QFileInfo(LastFolder()).isDir()) return LastFolder();
  QString documents;
  try {
    documents = QString::fromStdString(platform::DocumentsFolder());
  } catch (const std::exception&) {
  }
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void RememberFileDialogFolder(const QString& chosenFile) {
  if (!chosenFile.isEmpty()) LastFolder() = QFileInfo(chosenFile).absolutePath();
}

QString QtFilterOf(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList entries;
  // Titles and patterns alternate: "Plans (*.a)|*.a;*.b" becomes "Plans (*.a *.b)". A last title
  // without a pattern is left out.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString title = parts[i];
    // Qt reads the patterns from the title's last parentheses, separated by blanks.
    if (const qsizetype open = title.lastIndexOf('('); open >= 0) title.truncate(open);
    entries << title.trimmed() + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
  }
  return entries.join(";;");
}

std::optional<std::string> FileDialogs::Choose(const FileFilter& filter, bool save) {
  QFileDialog dialog(window_, QString(), FileDialogFolder(), QtFilterOf(filter.filter));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the handlers ask themselves
  // Qt adds this suffix to a typed name that has none.
  if (!filter.defaultExtension.empty()) dialog.setDefaultSuffix(QString::fromStdString(filter.defaultExtension));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString chosen = dialog.selectedFiles().first();
  RememberFileDialogFolder(chosen);
  return chosen.toStdString();
}

std::optional<std::string> FileDialogs::ChooseOpenFile(const FileFilter& filter) { return Choose(filter, false); }
std::optional<std::string> FileDialogs::ChooseSaveFile(const FileFilter& filter) { return Choose(filter, true); }

int FileDialogs::ConfirmationBox(const std::string& text) {
  // Escape answers Cancel, so a dismissed question is not taken for No.
  const auto answer = QMessageBox::question(window_, QString(), QString::fromStdString(text),
                                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (answer == QMessageBox::Yes) return kResultYes;
  if (answer == QMessageBox::No) return kResultNo;
  return kResultCancel;
}

}  // namespace planner::ui
