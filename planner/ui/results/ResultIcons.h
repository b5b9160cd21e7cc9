#pragma once
// The marks of the result trees, painted once: a red cross (0), a green
// check mark (1) and a yellow warning triangle (2), in the order the
// presenters number them.

#include <QIcon>

namespace planner::ui {

QIcon ResultIcon(int index);

}  // namespace planner::ui
