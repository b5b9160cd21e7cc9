#pragma once
// The message dialog's rules without widgets: its caption, its buttons with
// their captions, results and focus, and its height from the measured text.

#include <cstdint>
#include <string>
#include <vector>

namespace planner {

struct DialogButton {
  unsigned bit;
  std::string caption;  // from the dictionary; bit 11 and above: none
  int result;
};

// Buttons left to right in ascending bit order (bits 0 to 11).
std::vector<DialogButton> DialogButtons(uint16_t buttons);
// The bit of the focused button: OK, else yes, else retry; -1 for none.
int DialogDefaultBit(uint16_t buttons);
// The caption given, else the kind's default caption (kinds 0 to 3); empty for a plain kind.
std::string DialogCaption(const std::string& caption, uint8_t kind);
bool DialogHasIcon(uint8_t kind);

// Layout constants of the dialog (pixels).
inline constexpr int kDialogMargin = 11;
inline constexpr int kDialogIconSize = 32;
inline constexpr int kDialogIconPanelWidth = 54;
inline constexpr int kDialogBottomPanelHeight = 47;
inline constexpr int kDialogProgressHeight = 17;

struct DialogMeasure {
  bool icon = true;
  bool instruction = false;
  int instructionHeight = 0;  // height of the instruction label
  int lines = 1;              // lines the text shows, wrapped ones included
  int fontHeight = 12;        // absolute height of the text's font
  bool progress = false;
};

struct DialogGeometry {
  int clientHeight = 0;
  int memoTopMargin = kDialogMargin;
  int memoLeftMargin = 0;  // 11 when there is no icon panel
};

DialogGeometry ComputeDialogGeometry(const DialogMeasure& measure);

// The bevel panel: height = font height + 4, a line starting 6 pixels after
// the caption, centred on the caption's middle.
struct BevelGeometry {
  int height;
  int top;
  int bottom;
  int left;
};
BevelGeometry ComputeBevelGeometry(int fontHeight);

}  // namespace planner
