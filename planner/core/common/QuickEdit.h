#pragma once
// The main window's quick-edit boxes, named where the views bind them and the
// main presenter takes their values back.

namespace planner {

// Which house dimension a quick-edit box edits.
// ModulAbstand: a module distance of the technical drawing, shown read-only
// (its exit takes nothing back).
enum class QuickEdit {
  Breite,
  Hoehe,
  Laenge,
  Ortganglaenge,
  UeberhangOrt,
  UeberhangFirst,
  UeberhangTraufe,
  Module,
  ModulAbstand
};

}  // namespace planner
