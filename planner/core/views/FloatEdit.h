#pragma once
// The main window's shared float edit (the first quick-edit box) as the views
// use it: a view sets its format, limits and value, binds its exit to a house
// dimension, places it over a picked dimension chain and shows it. The main
// window implements it (planner/ui/views/MainFloatEdit.h); tests fake it.

#include "planner/core/common/QuickEdit.h"
#include "platform/Variant.h"

namespace planner::views {

enum class FloatEditFormat { Float, Text };  // Text: feet and inches typed freely

class IFloatEdit {
 public:
  virtual ~IFloatEdit() = default;
  virtual void Hide() = 0;
  virtual void SetFormat(FloatEditFormat format, int decimals) = 0;
  // Limits in metres.
  virtual void SetLimits(double minimum, double maximum) = 0;
  // A number (metres) or a feet-and-inches text.
  virtual void SetValue(const platform::Variant& value) = 0;
  // Where the edited value goes when the edit is left; Enter ends the editing.
  virtual void SetExitHandler(QuickEdit which) = 0;
  // Centres the edit on a point in screen (global) pixels.
  virtual void CentreAt(int globalX, int globalY) = 0;
  // Shows the edit and gives it the focus.
  virtual void Show() = 0;
};

}  // namespace planner::views
