#pragma once
// The choice pickers of the load pages (terrain category, wind zone,
// surroundings): a caption and word-wrapping buttons in a grid, each button
// standing for one value. A button chooses its value and closes the picker;
// any other way of closing keeps the value it was opened with.

#include <cstdint>
#include <vector>

namespace planner {

struct PickerButton {
  const char* name;  // the button's component name
  int wert;
  int32_t textId;
};

struct PickerLayout {
  const char* name;   // the dialog's component name
  int32_t captionId;
  int spalten;        // columns of the grid
  std::vector<PickerButton> knoepfe;
  // Even out the buttons' heights by their captions wrapped at 40 characters.
  bool gleicheHoehen = false;
};

}  // namespace planner
