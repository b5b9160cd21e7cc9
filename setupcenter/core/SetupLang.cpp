/*
 * Parses an embedded tab-separated table at the first lookup into one number-to-text map per
 * language and answers later lookups from memory. The language number of the process-wide object
 * picks the map. Changing that number also copies the matching texts into the shared dialog
 * captions, so object and captions move together. A lookup with an explicit language bypasses the
 * object and leaves the captions as they are.
 */
#include "setupcenter/core/SetupLang.h"

#include <array>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "setupcenter/core/DialogCaptions.h"

namespace setupcenter {

// The text of SetupTexts.tsv (generated source).
extern const char* const kSetupTextsTsv;

namespace {

enum Table { kGerman = 0, kEnglish = 1, kItalian = 2 };

struct Tables {
  std::array<std::unordered_map<int, std::string>, 3> text;
  Tables() {
    std::istringstream in(kSetupTextsTsv);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::vector<std::string> cells;
      std::size_t start = 0;
      for (;;) {
        const auto tab = line.find('\t', start);
        // Empty cells are kept, so a trailing tab counts as one more cell: "7", tab, "OK", tab
        // makes three cells, and such a row is dropped below.
        cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
      }
      const int number = std::stoi(cells[0]);
      // Two cells are one text shared by the three languages. Four cells are number, English,
      // German, Italian, which is not the order of the enum. A later row with the same number
      // replaces the earlier one.
      if (cells.size() == 2) {
        for (auto& t : text) t[number] = cells[1];
      } else if (cells.size() == 4) {
        text[kEnglish][number] = cells[1];
        text[kGerman][number] = cells[2];
        text[kItalian][number] = cells[3];
      }
    }
  }
};

const Tables& TheTables() {
  static const Tables tables;
  return tables;
}

Table TableOf(int language) {
  if (language >= 1 && language <= 3) return kEnglish;
  if (language == 4) return kItalian;
  return kGerman;
}

}  // namespace

std::string SetupTextIn(int language, int number) {
  const auto& table = TheTables().text[TableOf(language)];
  const auto it = table.find(number);
  return it == table.end() ? std::string() : it->second;
}

std::string TSetupLang::GetText(int number) const { return SetupTextIn(language_, number); }

std::string TSetupLang::LicenceContainerName() const {
  return language_ >= 1 && language_ <= 4 ? "license_eng_rtf.zlf" : "license_ger_rtf.zlf";
}

std::string TSetupLang::LicenceFileName() const {
  return language_ >= 1 && language_ <= 4 ? "license_eng.rtf" : "license_ger.rtf";
}

void TSetupLang::SetLanguage(int language) {
  // A new object already holds 0, so setting 0 on it returns here and leaves the captions
  // unwritten.
  if (language == language_) return;
  language_ = language;
  auto& d = DialogCaptions();
  for (int kind = 0; kind < 4; ++kind) d.Captions[kind] = GetText(1100000 + kind);
  d.Captions[int(TMsgDlgType::mtCustom)].clear();
  const std::pair<TMsgDlgBtn, int> buttons[] = {
      {TMsgDlgBtn::mbYes, 1100004},   {TMsgDlgBtn::mbNo, 1100005},      {TMsgDlgBtn::mbOK, 1100006},
      {TMsgDlgBtn::mbCancel, 1100007}, {TMsgDlgBtn::mbAbort, 1100011},  {TMsgDlgBtn::mbRetry, 1100012},
      {TMsgDlgBtn::mbIgnore, 1100013}, {TMsgDlgBtn::mbAll, 1100014},    {TMsgDlgBtn::mbNoToAll, 1100015},
      {TMsgDlgBtn::mbYesToAll, 1100016}, {TMsgDlgBtn::mbHelp, 1100008}};
  for (const auto& [button, number] : buttons) d.ButtonCaptions[int(button)] = GetText(number);
}

TSetupLang& SetupLanguage() {
  // The first language is set through the local object, not through SetupLanguage(), because
  // entering that function again while its static is being initialised is undefined.
  static TSetupLang* const instance = [] {
    static TSetupLang lang;
    lang.SetLanguage(1);
    return &lang;
  }();
  return *instance;
}

std::string SetupText(int number) { return SetupLanguage().GetText(number); }
std::string LicenceContainerName() { return SetupLanguage().LicenceContainerName(); }
std::string LicenceFileName() { return SetupLanguage().LicenceFileName(); }

}  // namespace setupcenter
