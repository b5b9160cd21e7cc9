#pragma once
// Qt's own texts (file dialogs, standard buttons, context menus of edit
// fields) in the planner's language: Qt's translation catalogue of the
// language is installed for the application; English uses Qt's built-in texts.

#include <QString>

#include <cstdint>

namespace planner::ui {

// Language numbers 0 German, 1 English, 2 French, 3 Spanish, 4 Italian.
// Replaces the catalogue installed before; false when the language's catalogue
// is not there (Qt's English texts then show).
bool UseQtTranslations(uint8_t language);

// The catalogue's locale name by language number ("de", "fr", ...); empty for
// English and unknown numbers.
QString QtTranslationLocale(uint8_t language);

}  // namespace planner::ui
