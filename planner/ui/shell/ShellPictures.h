#pragma once
// The pictures of the planner's shell, drawn rather than loaded: the flags of
// the country and language actions, the two tab icons, the banner of the main
// window and the pictures of the start page's product lines.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace planner::ui {

// By action name ("actLandD", "actLangEng"); an empty icon for other names.
QIcon ActionFlag(const QString& actionName);
// kIconIncomplete or kIconComplete.
QIcon TabIcon(int image);
QPixmap Banner(int width, int height);
// "Pendix", "Quarn", "Vorn" or "Trelmar" (the fourth panel).
QPixmap ProductPicture(const QString& name, int width, int height);
QIcon WindowIcon();

}  // namespace planner::ui
