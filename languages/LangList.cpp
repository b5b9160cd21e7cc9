/*
 * Holds texts by id and converts them to and from a flat array of alternating ids and texts.
 * ToVariant writes each id as a decimal string; FillFromVariant reads it back through StrToInt and
 * stores the pair with AddText, so a malformed or repeated id ends the load with an exception.
 */
#include "languages/LangList.h"

#include <algorithm>
#include <vector>

namespace languages {

int32_t StrToInt(const std::string& text) {
  const auto fail = [&]() -> int32_t { throw EConvertError("'" + text + "' ist kein gültiger Integerwert"); };
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Refuses an empty text and a lone sign.
  if (i == text.size()) return fail();
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return fail();
    value = value * 10 + (c - '0');
    // Checking after each digit keeps value from overflowing on long input. 2147483648 passes here
    // because it is valid with a minus sign; without one the range check below refuses it.
    if (value > int64_t{INT32_MAX} + 1) return fail();
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return fail();
  return static_cast<int32_t>(value);
}

void TLangList::AddText(int32_t id, std::string text) {
  if (!texts_.try_emplace(id, std::move(text)).second) throw EListError("Duplicates not allowed");
}

std::string TLangList::GetText(int32_t id) const {
  const auto it = texts_.find(id);
  return it == texts_.end() ? std::string() : it->second;
}

platform::Variant TLangList::ToVariant() const {
  if (texts_.empty()) return platform::Variant();
  // The map has no order, so pointers to its entries are sorted, which avoids copying the texts.
  std::vector<const std::pair<const int32_t, std::string>*> sorted;
  sorted.reserve(texts_.size());
  for (const auto& entry : texts_) sorted.push_back(&entry);
  std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });

  platform::VariantArray array;
  array.reserve(2 * sorted.size());
  for (const auto* entry : sorted) {
    array.emplace_back(std::to_string(entry->first));
    array.emplace_back(entry->second);
  }
  return platform::Variant(std::move(array));
}

void TLangList::FillFromVariant(const platform::Variant& pairs) {
  texts_.clear();
  if (!pairs.IsArray()) throw EVariantInvalidArgError("Ungültiges Argument");
  const platform::VariantArray& array = pairs.Array();
  // Rounds down: five elements give two complete pairs, and the fifth is refused after the loop.
  const size_t complete = array.size() / 2;
  for (size_t j = 0; j < complete; ++j) {
    const int32_t id = StrToInt(array[2 * j].AsString());
    AddText(id, array[2 * j + 1].AsString());
  }
  // A last id without its text: the server never sends one; refuse it rather
  // than read past the end of the array.
  if (array.size() % 2 != 0) throw EVariantInvalidArgError("Variant- oder Safe-Array-Index außerhalb des gültigen Bereichs");
}

}  // namespace languages
