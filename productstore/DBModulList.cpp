/*
 * Creates, finds, merges and copies module records, whose values are properties addressed by
 * numeric id. A module's identity is a GUID stored as text: NewItem writes a random one,
 * FindByGUID compares the parsed values, and both DeleteByGUID and MergeUserModules rest on that
 * search. The searches scan the list from the front, so list order decides which of several
 * matches is returned.
 */
#include "productstore/DBModulList.h"

#include <optional>
#include <random>

#include "objectstore/UniObject.h"

namespace {

// A random (version 4) GUID.
platform::com::Guid NewRandomGuid() {
  // One generator per thread, seeded on the first call there, so calls from several threads need
  // no lock.
  thread_local std::mt19937_64 generator{std::random_device{}()};
  const uint64_t high = generator();
  const uint64_t low = generator();
  platform::com::Guid guid;
  guid.data1 = static_cast<uint32_t>(high >> 32);
  guid.data2 = static_cast<uint16_t>(high >> 16);
  // Keeps 12 random bits and sets the top four to the version: 0xABCD becomes 0x4BCD.
  guid.data3 = static_cast<uint16_t>((high & 0x0FFFu) | 0x4000u);
  for (size_t i = 0; i < guid.data4.size(); ++i) guid.data4[i] = static_cast<uint8_t>(low >> (8 * (7 - i)));
  // Forces the two top bits to binary 10, the GUID variant: 0xFF becomes 0xBF.
  guid.data4[0] = static_cast<uint8_t>((guid.data4[0] & 0x3Fu) | 0x80u);
  return guid;
}

}  // namespace

TUniversalObject* TModulListe::NewItem(TUniversalList& list) {
  TUniversalObject* module = article::NewItem(list, ItemKey, ItemName);
  if (module == nullptr) return nullptr;
  module->ProvideShortPropertyList();
  SetGUID(module, NewRandomGuid());
  article::WriteTexts(module, {IdHersteller, IdModell, IdModuleID, IdItemNoCustomer1, IdItemNoCustomer2}, "");
  article::WriteDoubles(module, {IdLength, IdWidth, IdHeight, IdPower, IdWeight}, 0.0);
  return module;
}

platform::com::Guid TModulListe::GetGUID(const TUniversalObject* module) {
  const std::string text = article::ReadText(module, IdGUID);
  if (text.empty()) return platform::com::Guid{};
  return platform::com::ParseGuid(text);
}

void TModulListe::SetGUID(TUniversalObject* module, const platform::com::Guid& guid) {
  article::WriteText(module, IdGUID, platform::com::GuidToString(guid));
}

namespace {

// A field of 2020/2021 that is missing reads as true.
bool ReadFlagDefaultTrue(const TUniversalObject* item, int32_t id) {
  // Absence shows only in the returned pointer; a stored false still comes back as false.
  bool value = false;
  if (item == nullptr || item->GetShortBoolean(id, value) == nullptr) return true;
  return value;
}

// Empty text yields the null GUID, so a module without one matches a search for the null GUID.
// Only malformed text yields nullopt.
std::optional<platform::com::Guid> TryGetGUID(const TUniversalObject* module) {
  const std::string text = article::ReadText(module, TModulListe::IdGUID);
  if (text.empty()) return platform::com::Guid{};
  return platform::com::TryParseGuid(text);
}

}  // namespace

bool TModulListe::GetHorizontalAusrichtbar(const TUniversalObject* item) {
  return ReadFlagDefaultTrue(item, IdHorizontalAusrichtbar);
}

bool TModulListe::GetVertikalAusrichtbar(const TUniversalObject* item) {
  return ReadFlagDefaultTrue(item, IdVertikalAusrichtbar);
}

double TModulListe::GetFlaeche(const TUniversalObject* module) {
  // 1700 mm by 1000 mm gives 1,700,000 mm², hence 1.7 m².
  return GetLength(module) * GetWidth(module) / 1000.0 / 1000.0;
}

TUniversalObject* TModulListe::FindByHerstellerModell(const TUniversalList* list, const std::string& hersteller,
                                                      const std::string& modell) {
  if (list == nullptr) return nullptr;
  for (int32_t i = 0; i < list->Count(); ++i) {
    TUniversalObject* module = list->At(i);
    if (GetHersteller(module) == hersteller && GetModell(module) == modell) return module;
  }
  return nullptr;
}

TUniversalObject* TModulListe::FindByGUID(const TUniversalList* list, const platform::com::Guid& guid) {
  if (list == nullptr) return nullptr;
  for (int32_t i = 0; i < list->Count(); ++i) {
    TUniversalObject* module = list->At(i);
    // GetGUID would throw on malformed text and end the search at that module; this variant lets
    // the scan go on.
    const std::optional<platform::com::Guid> own = TryGetGUID(module);
    if (own && *own == guid) return module;
  }
  return nullptr;
}

void TModulListe::DeleteByGUID(TUniversalList& list, const platform::com::Guid& guid) {
  TUniversalObject* module = FindByGUID(&list, guid);
  if (module != nullptr) list.Remove(module, true);
}

int32_t TModulListe::MergeUserModules(TUniversalList& list, const TUniversalList& user, bool markAsUser) {
  int32_t added = 0;
  for (int32_t i = 0; i < user.Count(); ++i) {
    const TUniversalObject* source = user.At(i);
    const std::optional<platform::com::Guid> guid = TryGetGUID(source);
    // Searches the growing list, so copies added in earlier rounds count too. Malformed text skips
    // the test and the module is added.
    if (guid && FindByGUID(&list, *guid) != nullptr) continue;
    TUniversalObject* copy = NewItem(list);
    if (copy == nullptr) continue;
    // The copy keeps the id the list gave it, so ids stay unique in the list.
    const int32_t id = copy->Id;
    const uint8_t idHigh = copy->IdHigh;
    // Replaces the random GUID from NewItem with the user's own; children are not copied.
    copy->Assign(source, /*withProperties=*/true, /*withChildren=*/false, 0);
    copy->Id = id;
    copy->IdHigh = idHigh;
    // Must follow Assign, which would otherwise bring back the source's flag.
    if (markAsUser) SetIsEditable(copy, true);
    ++added;
  }
  return added;
}

void TModulListe::CopyExportFields(const TUniversalObject* source, TUniversalObject* target) {
  if (source == nullptr || target == nullptr) return;
  for (const int32_t id : {IdGUID, IdHersteller, IdModell}) {
    std::string text;
    // A field the source lacks is not written, so the target keeps whatever value it already had.
    if (source->GetShortText(id, text) != nullptr) article::WriteText(target, id, text);
  }
  for (const int32_t id : {IdLength, IdWidth, IdHeight, IdPower, IdWeight, IdMaxPressure, IdKlemmenAbstandKurz,
                           IdKlemmenAbstandLang, IdKlemmDeltaKurz, IdKlemmDeltaLang}) {
    double value = 0.0;
    if (source->GetShortDouble(id, value) != nullptr) article::WriteDouble(target, id, value);
  }
  // Read directly, not through the orientation getters, which would turn a missing flag into a
  // stored true.
  for (const int32_t id : {IdShortSide, IdIsFramed, IdIsEditable, IdHorizontalAusrichtbar, IdVertikalAusrichtbar,
                           IdFirstSolar}) {
    bool value = false;
    if (source->GetShortBoolean(id, value) != nullptr) article::WriteBoolean(target, id, value);
  }
}
