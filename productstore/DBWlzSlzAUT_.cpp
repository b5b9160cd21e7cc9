/*
 * Loads the Austrian towns in one blocking call and answers zone and wind lookups by walking the
 * list from the front. Both lookups go through FindeStadt, so they agree on the entry when a town
 * name occurs twice. Neither looks at Loaded(): an empty list gives the same 0 as an unknown town.
 */
#include "productstore/DBWlzSlzAUT_.h"

#include "objectstore/UniObject.h"
#include "productstore/ArticleFields.h"
#include "productstore/ProductDataFolder.h"

TPLZListAUT::TPLZListAUT(TUniversalObject* owner) : TUniversalList(owner) {}

void TPLZListAUT::Load(bool /*local*/, bool /*background*/) {
  loaded_ = false;
  try {
    // kAnyItemKey switches the key check off, so entries with a key other than 10100 load too.
    LoadProductDataFile(*this, ProductDataFilePath(DataFileName), kAnyItemKey);
  } catch (...) {
    // Needed when the folder cannot be resolved: that throws before LoadProductDataFile has
    // emptied the list, and the old towns would stay.
    Clear();
    loaded_ = true;  // the load was carried out: the search shows no town
    throw;
  }
  loaded_ = true;
}

TUniversalObject* TPLZListAUT::GetItem(int32_t index) const { return article::ItemAt(this, index); }

std::string TPLZListAUT::GetStadt(const TUniversalObject* entry) { return entry ? entry->Name : std::string(); }
std::string TPLZListAUT::GetBL(const TUniversalObject* entry) { return article::ReadText(entry, IdBL); }
double TPLZListAUT::GetVb0(const TUniversalObject* entry) { return article::ReadDouble(entry, IdVb0); }
std::string TPLZListAUT::GetSLZ(const TUniversalObject* entry) { return article::ReadText(entry, IdSLZ); }

TUniversalObject* TPLZListAUT::NewItem(TUniversalList& list) {
  TUniversalObject* item = article::NewItem(list, ItemKey, "");
  if (item != nullptr) item->ProvideShortPropertyList();
  return item;
}

namespace {

const TUniversalObject* FindeStadt(const std::string& stadt, const TUniversalList* list) {
  if (!list) return nullptr;
  for (int32_t i = 0; i < list->Count(); ++i) {
    if (list->At(i)->Name == stadt) return list->At(i);
  }
  return nullptr;
}

}  // namespace

uint8_t FindSchneelastzoneAUT(const std::string& stadt, const TUniversalList* list) {
  const TUniversalObject* entry = FindeStadt(stadt, list);
  if (!entry) return 0;
  const std::string zone = TPLZListAUT::GetSLZ(entry);
  // The result is a code, not the zone number: "2*" gives 1 and plain "2" gives 2.
  if (zone == "2*") return 1;
  if (zone == "2") return 2;
  if (zone == "3") return 3;
  if (zone == "4") return 4;
  return 0;
}

double FindVb0AUT(const std::string& stadt, const TUniversalList* list) {
  const TUniversalObject* entry = FindeStadt(stadt, list);
  return entry ? TPLZListAUT::GetVb0(entry) : 0.0;
}
