#pragma once
// A caption of a form: the control (by objectName) and the text it shows,
// from the dictionary by id or, where the form has a fixed text, a literal.
// A form applies the list in its UpdateCaptions; presenters only name them.

#include <cstdint>
#include <functional>
#include <string>

namespace planner {

enum class CaptionRole : uint8_t {
  Text,   // a label's or button's text, a group box's title, a form's window title
  Hint,   // a tool tip
};

struct Caption {
  const char* objectName;
  int32_t textId;                 // 0 when `literal` holds the text
  const char* literal = nullptr;  // a fixed text in every language
  CaptionRole role = CaptionRole::Text;
};

// Where a form takes its texts from: the planner's dictionary in the program,
// a table of one language in tests.
using TextSource = std::function<std::string(int32_t textId)>;

inline std::string CaptionText(const Caption& caption, const TextSource& texts) {
  if (caption.literal) return caption.literal;
  return texts ? texts(caption.textId) : std::string();
}

}  // namespace planner
