#pragma once
// TLangList: the map from text id to the text of one language. The language
// server builds one per call and hands it out as an array of strings; the
// planner keeps one for the whole process and looks every caption up in it.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/ConvertError.h"
#include "platform/Variant.h"

namespace languages {

// A second text under an id already present ("Duplicates not allowed").
class EListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that should be a decimal integer and is not.
using platform::EConvertError;

// A Variant that is not an array where the pairs of a table were expected.
class EVariantInvalidArgError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Language numbers shared by the planner and the language server.
enum LanguageNumber : uint8_t {
  kLanguageGerman = 0,
  kLanguageEnglish = 1,
  kLanguageFrench = 2,
  kLanguageSpanish = 3,
  kLanguageItalian = 4,
};

// The platform's string-to-integer conversion: optional sign and decimal
// digits within the 32-bit range; anything else raises EConvertError.
int32_t StrToInt(const std::string& text);

class TLangList {
 public:
  // Inserts the pair; a repeated id raises EListError and keeps what was
  // inserted before.
  void AddText(int32_t id, std::string text);

  // The text stored under the id, or the empty text when the id is missing.
  std::string GetText(int32_t id) const;

  bool Contains(int32_t id) const { return texts_.count(id) != 0; }
  size_t Count() const { return texts_.size(); }
  void Clear() { texts_.clear(); }

  // The wire format of a table: empty for no pairs, else an array of
  // 2 * count strings, id (decimal) and text, in ascending id order.
  platform::Variant ToVariant() const;

  // Replaces the whole content with the pairs of a server result. The
  // dictionary is cleared first, so a failure part way leaves the pairs added
  // so far. A Variant that is not an array raises EVariantInvalidArgError; an
  // odd number of elements raises EVariantInvalidArgError once the complete
  // pairs are in; a non-numeric id raises EConvertError; a repeated id
  // EListError.
  void FillFromVariant(const platform::Variant& pairs);

  // Records the language number and fills the dictionary from the language
  // server: in-process through its class (local) or through the online
  // endpoint (OnlineServer.h). A number outside 0 to 4 is recorded and leaves
  // the texts as they are. Failures propagate as exceptions; the dictionary is
  // untouched until the server's answer is there.
  void LoadLanguage(bool local, uint8_t language);

  // Language number of the last LoadLanguage call.
  uint8_t Language = kLanguageGerman;

 private:
  std::unordered_map<int32_t, std::string> texts_;
};

}  // namespace languages
