/*
 * Works out the message dialog's buttons, focus, caption and sizes from the button mask, the
 * message kind and the measured text. The functions keep no state between calls.
 */
#include "planner/core/shell/DialogLayout.h"

#include <cstdlib>

#include "planner/core/common/Dictionary.h"
#include "planner/core/common/MessageSink.h"

namespace planner {

std::vector<DialogButton> DialogButtons(uint16_t buttons) {
  static constexpr int32_t kCaptions[] = {1100004, 1100005, 1100006, 1100007, 1100011, 1100012,
                                          1100013, 1100014, 1100015, 1100016, 1100008};
  std::vector<DialogButton> result;
  // Bit 11 lies past the caption table and gets an empty caption: mask 0x0805 gives bits 0, 2 and
  // 11, the last without text.
  for (unsigned bit = 0; bit <= 11; ++bit) {
    if (!(buttons & (1u << bit))) continue;
    result.push_back(DialogButton{bit, bit < std::size(kCaptions) ? GetText(kCaptions[bit]) : "", ButtonResult(bit)});
  }
  return result;
}

int DialogDefaultBit(uint16_t buttons) {
  if (buttons & kButtonOK) return 2;
  if (buttons & kButtonYes) return 0;
  if (buttons & kButtonRetry) return 5;
  return -1;
}

bool DialogHasIcon(uint8_t kind) { return kind < kMessagePlain; }

std::string DialogCaption(const std::string& caption, uint8_t kind) {
  if (!caption.empty()) return caption;
  if (!DialogHasIcon(kind)) return {};
  // The kind is added to the first text number, so kind 2 reads text 1100002.
  return GetText(1100000 + kind);
}

DialogGeometry ComputeDialogGeometry(const DialogMeasure& m) {
  DialogGeometry g;
  int h = 0;
  if (m.instruction) h = m.instructionHeight + kDialogMargin + 4;
  // One line of height 12 gives 16 + 22 = 38. With an icon this grows to 54, the top margin
  // becomes 11 + 8 = 19, and the client height is 54 + 47 = 101.
  h += m.lines * (std::abs(m.fontHeight) + 4) + 2 * kDialogMargin;
  const int f = kDialogIconSize + 2 * kDialogMargin;
  if (!m.instruction && h < f) g.memoTopMargin += (f - h) / 2;
  if (m.icon && h < f) h = f;
  if (!m.icon) g.memoLeftMargin = kDialogMargin;
  if (m.progress) h += kDialogProgressHeight + 22;
  g.clientHeight = h + kDialogBottomPanelHeight;
  return g;
}

BevelGeometry ComputeBevelGeometry(int fontHeight) {
  BevelGeometry b;
  b.height = std::abs(fontHeight) + 4;
  b.left = 6;
  // Top and bottom leave two pixels for the line: height 16 gives 7 and 7, height 17 gives 8 and
  // 7.
  b.top = b.height % 2 == 1 ? b.height / 2 : b.height / 2 - 1;
  b.bottom = b.height / 2 - 1;
  return b;
}

}  // namespace planner
