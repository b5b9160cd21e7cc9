/*
 * Holds at most one Qt translator, kept in a static local, and replaces it with the catalogue of
 * the requested language on each call.
 */
#include "planner/ui/shell/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace planner::ui {

QString QtTranslationLocale(uint8_t language) {
  switch (language) {
    case 0: return QStringLiteral("de");
    case 2: return QStringLiteral("fr");
    case 3: return QStringLiteral("es");
    case 4: return QStringLiteral("it");
    default: return {};
  }
}

bool UseQtTranslations(uint8_t language) {
  static std::unique_ptr<QTranslator> installed;
  if (installed) {
    QCoreApplication::removeTranslator(installed.get());
    installed.reset();
  }
  const QString locale = QtTranslationLocale(language);
  // Language 1 succeeds without a catalogue. An unknown number such as 9 returns false here, after
  // the former catalogue has already been removed.
  if (locale.isEmpty()) return language == 1;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qt_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
  QCoreApplication::installTranslator(translator.get());
  installed = std::move(translator);
  return true;
}

}  // namespace planner::ui
