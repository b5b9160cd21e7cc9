#include "productstore/DBModulList.h"

#include <random>

#include "objectstore/UniObject.h"

namespace {

// A random (version 4) GUID.
platform::com::Guid NewRandomGuid() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  const uint64_t high = generator();
  const uint64_t low = generator();
  platform::com::Guid guid;
  guid.data1 = static_cast<uint32_t>(high >> 32);
  guid.data2 = static_cast<uint16_t>(high >> 16);
  guid.data3 = static_cast<uint16_t>((high & 0x0FFFu) | 0x4000u);
  for (size_t i = 0; i < guid.data4.size(); ++i) guid.data4[i] = static_cast<uint8_t>(low >> (8 * (7 - i)));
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
