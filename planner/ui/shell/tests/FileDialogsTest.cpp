// The planner's file dialogs as a user meets them: the first opens in the
// user's documents folder, the next where the last file was chosen, and their
// own texts (buttons, labels) are in the planner's language.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>

#include "planner/ui/shell/FileDialogs.h"
#include "planner/ui/shell/QtTranslations.h"
#include "platform/ShellFolders.h"
#include "testing/HermeticRoot.h"

namespace planner::ui {
namespace {

namespace fs = std::filesystem;

// What the open dialog showed, and the file it is told to take (none: cancel).
struct DialogVisit {
  QString folder;
  QString cancelText;
  QStringList labels;
};

std::optional<std::string> ChooseWith(FileDialogs& dialogs, DialogVisit& visit, const QString& take) {
  std::function<void()> act = [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return QTimer::singleShot(20, act);
    visit.folder = dialog->directory().absolutePath();
    if (auto* box = dialog->findChild<QDialogButtonBox*>()) {
      if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel)) visit.cancelText = cancel->text();
    }
    for (QLabel* label : dialog->findChildren<QLabel*>()) visit.labels << label->text();
    if (take.isEmpty()) return dialog->reject();
    dialog->selectFile(take);
    QMetaObject::invokeMethod(dialog, "accept");
  };
  QTimer::singleShot(0, act);
  return dialogs.ChooseOpenFile({"Pendix-Projekt (*.vxp)|*.vxp", ""});
}

TEST(FileDialogsTest, OpenInTheDocumentsFolderThenWhereTheLastFileWasChosenInThePlannersLanguage) {
  testsupport::HermeticRoot root;
  const fs::path documents = platform::DocumentsFolder();
  const fs::path projects = documents / "Projekte";
  fs::create_directories(projects);
  std::ofstream(projects / "Dach.vxp") << "x";
  QWidget window;
  FileDialogs dialogs(&window, {});

  ASSERT_TRUE(UseQtTranslations(0));
  DialogVisit first;
  const std::optional<std::string> chosen = ChooseWith(dialogs, first, QString::fromStdString((projects / "Dach.vxp").string()));
  EXPECT_EQ(first.folder.toStdString(), fs::canonical(documents).string());
  EXPECT_EQ(first.cancelText, "Abbrechen");
  EXPECT_TRUE(first.labels.contains("Suchen in:")) << first.labels.join('|').toStdString();
  ASSERT_TRUE(chosen);
  EXPECT_EQ(fs::path(*chosen), projects / "Dach.vxp");

  ASSERT_TRUE(UseQtTranslations(2));
  DialogVisit second;
  EXPECT_FALSE(ChooseWith(dialogs, second, {}));
  EXPECT_EQ(second.folder.toStdString(), fs::canonical(projects).string());
  EXPECT_EQ(second.cancelText, "Annuler");

  // English is Qt's own.
  EXPECT_TRUE(UseQtTranslations(1));
  DialogVisit third;
  EXPECT_FALSE(ChooseWith(dialogs, third, {}));
  EXPECT_EQ(third.cancelText, "Cancel");
}

}  // namespace
}  // namespace planner::ui
