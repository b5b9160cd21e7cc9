#pragma once
// A hermetic shared data folder and documents folder with a small fixture of
// two catalogue files: the maker's "Module.db" and the user's "Module.db".
// Messages of the object store (through the platform hook) are collected.

#include <filesystem>
#include <string>
#include <vector>

#include "objectstore/UniObject.h"
#include "planner/core/project/ModulKatalog.h"
#include "platform/UiHook.h"
#include "platform/com/Guid.h"
#include "platform/tests/TestSupport.h"
#include "productstore/DBModulList.h"

namespace modultest {

namespace fs = std::filesystem;

inline constexpr const char* kGuidMaker1 = "{10000000-0000-4000-8000-000000000001}";
inline constexpr const char* kGuidMaker2 = "{10000000-0000-4000-8000-000000000002}";
inline constexpr const char* kGuidMaker3 = "{10000000-0000-4000-8000-000000000003}";
inline constexpr const char* kGuidUser1 = "{20000000-0000-4000-8000-000000000001}";
inline constexpr const char* kGuidUser2 = "{20000000-0000-4000-8000-000000000002}";

struct ModuleFixture {
  const char* hersteller;
  const char* modell;
  const char* guid;
  double length = 1650;
  double width = 990;
  bool framed = true;
  bool shortSide = false;
  bool editable = false;
};

inline TUniversalObject* AddModule(TModulListe& list, const ModuleFixture& fixture) {
  TUniversalObject* module = TModulListe::NewItem(list);
  TModulListe::SetHersteller(module, fixture.hersteller);
  TModulListe::SetModell(module, fixture.modell);
  TModulListe::SetGUID(module, platform::com::ParseGuid(fixture.guid));
  TModulListe::SetLength(module, fixture.length);
  TModulListe::SetWidth(module, fixture.width);
  TModulListe::SetIsFramed(module, fixture.framed);
  TModulListe::SetShortSide(module, fixture.shortSide);
  TModulListe::SetIsEditable(module, fixture.editable);
  return module;
}

// The maker's catalogue of the fixture: two makers, one with a frameless module.
inline void FillMakerCatalogue(TModulListe& list) {
  AddModule(list, {"Sonnwerk", "SW-300", kGuidMaker1, 1650, 990, true, true});
  AddModule(list, {"Sonnwerk", "SW-320 Glas", kGuidMaker2, 1700, 1000, false, false});
  AddModule(list, {"Lichtbau", "LB-250", kGuidMaker3, 1580, 808, true, false});
}

// The user's file: one module shadowed by the maker's (same GUID) and two of
// the user's own, one of them stored without the user flag.
inline void FillUserCatalogue(TModulListe& list) {
  AddModule(list, {"Eigenbau", "Schatten", kGuidMaker1, 1000, 1000, true, true, true});
  AddModule(list, {"Eigenbau", "EB-1", kGuidUser1, 1650, 990, false, true, true});
  AddModule(list, {"Eigenbau", "EB-2", kGuidUser2, 1200, 600, true, false, false});
}

class KatalogFolders {
 public:
  KatalogFolders() {
    previous_ = platform::SetMessageHandler([this](const std::string& text, platform::DialogType, unsigned, int) {
      storeMessages_.push_back(text);
      return platform::ResultOK;
    });
  }
  ~KatalogFolders() { platform::SetMessageHandler(previous_); }
  KatalogFolders(const KatalogFolders&) = delete;
  KatalogFolders& operator=(const KatalogFolders&) = delete;

  fs::path Root() const { return temp_.Path(); }
  fs::path SharedFile() const { return planner::SharedModulFilePath(); }
  fs::path UserFile() const { return planner::UserModulFilePath(); }

  void WriteShared(void (*fill)(TModulListe&) = FillMakerCatalogue) const { Write(SharedFile(), fill); }
  void WriteUser(void (*fill)(TModulListe&) = FillUserCatalogue) const { Write(UserFile(), fill); }

  static void Write(const fs::path& path, void (*fill)(TModulListe&)) {
    TModulListe list;
    fill(list);
    fs::create_directories(path.parent_path());
    if (!planner::SaveAs(list, path.string())) throw std::runtime_error("cannot write " + path.string());
  }

  const std::vector<std::string>& StoreMessages() const { return storeMessages_; }

 private:
  platform::test::TempFolder temp_;
  platform::test::ScopedEnvironment root_{"ROOFPLAN_ROOT", temp_.Path().string()};
  platform::MessageHandler previous_;
  std::vector<std::string> storeMessages_;
};

// The models of a list, in order.
inline std::vector<std::string> Modelle(const TUniversalList& list) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < list.Count(); ++i) names.push_back(TModulListe::GetModell(list.At(i)));
  return names;
}

// Texts of the dictionary ids the catalogue uses, in German.
inline std::string GermanText(int32_t id) {
  switch (id) {
    case 113007:
      return "Es wurde keine Module-Datei für diesen Benutzer gefunden. Soll eine angelegt werden?";
    default:
      return "#" + std::to_string(id);
  }
}

}  // namespace modultest
