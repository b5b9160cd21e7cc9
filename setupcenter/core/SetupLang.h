#pragma once
// The setup center's texts by number in its language: 0 German, 1 to 3
// English, 4 Italian, any other number German. The one language object of the
// process starts in English; changing the language also rewrites the titles
// and button captions of the message dialogs.
//
// The tables are the data file setupcenter/texts/SetupTexts.tsv, compiled in.

#include <string>

namespace setupcenter {

class TSetupLang {
 public:
  int Language() const { return language_; }
  // The text of a number; empty when the table has none.
  std::string GetText(int number) const;
  // "license_eng_rtf.zlf" for 1 to 4, else "license_ger_rtf.zlf".
  std::string LicenceContainerName() const;
  // "license_eng.rtf" for 1 to 4, else "license_ger.rtf".
  std::string LicenceFileName() const;
  void SetLanguage(int language);

 private:
  int language_ = 0;
};

// The process's language object: made with 0 and set to 1 at first use.
TSetupLang& SetupLanguage();

std::string SetupText(int number);
std::string LicenceContainerName();
std::string LicenceFileName();

// The text of a number in a given language number, without touching the
// process's language.
std::string SetupTextIn(int language, int number);

}  // namespace setupcenter
