#pragma once
// The pictures of the module planning page's buttons, drawn rather than
// loaded: a picture says what a 39 x 38 or 26 x 26 button does where a text
// label would be cut off. Qt derives the greyed picture of a disabled button.

#include <QIcon>

namespace planner::ui {

// The numbers of the orientation pictures are those the planning presenter
// asks for (module 6 portrait, 7 landscape; rails 1 vertical, 2 horizontal).
enum class PlanungsBild {
  SchienenVertikal = 1,
  SchienenHorizontal = 2,
  ModulHochkant = 6,
  ModulQuer = 7,
  ModuleEinfuegen = 100,
  HindernisEinfuegen,
  ModuleZeigen,
  PlanungLoeschen,
  Rueckgaengig,
  ZoomAlles,
  ZoomIn,
  ZoomOut,
  RotationAuf,
  RotationAb,
  ModuleMarkieren,
  Loeschen,
  ModuleVerschieben,
};

QIcon PlanungsIcon(PlanungsBild bild);

}  // namespace planner::ui
