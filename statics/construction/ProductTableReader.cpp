#include "statics/construction/ProductTableReader.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace statics {

namespace A = ArticleId;

namespace {

template <class Pred>
void RemoveIf(TUniversalList& list, Pred remove) {
  TUniversalObject* item = list.Count() > 0 ? list.At(0) : nullptr;
  while (item) {
    TUniversalObject* next = item->GetNextSibling();
    if (remove(item)) item->FreeAndRemove();
    item = next;
  }
}

// Stable, like the exchange sort of the local readers and like a database
// that keeps the row order of equal keys.
template <class Key>
void SortBy(TUniversalList& list, Key key, bool descending) {
  std::vector<std::unique_ptr<TUniversalObject>> items;
  while (list.Count() > 0) {
    std::unique_ptr<TUniversalObject> item;
    list.Delete(list.Count() - 1, false, &item);
    items.push_back(std::move(item));
  }
  std::reverse(items.begin(), items.end());
  std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
    return descending ? key(a.get()) > key(b.get()) : key(a.get()) < key(b.get());
  });
  for (auto& item : items) list.InsertItem(std::move(item));
}

double Pieces(const TUniversalObject* item) { return article::ReadLongInt(item, A::NumberOfPiecesInArticle); }

bool Inactive(const TUniversalObject* item) { return !article::ReadBoolean(item, A::IsActive); }

// The field that says an article suits the roof covering; 0 for a covering
// without a condition.
int32_t CoveringField(int32_t covering) {
  switch (covering) {
    case 1: return A::ForPfanne;
    case 2: return A::ForBiberschwanz;
    case 3:
    case 4: return A::ForSchiefer;
    case 5: return A::ForWelleternit;
    default: return 0;
  }
}

void FilterByCovering(TUniversalList& list, int32_t covering) {
  const int32_t field = CoveringField(covering);
  if (field == 0) return;
  RemoveIf(list, [field](const TUniversalObject* item) { return !article::ReadBoolean(item, field); });
}

void KeepBaseRail(TUniversalList& list, int32_t baseRailId) {
  RemoveIf(list, [baseRailId](const TUniversalObject* item) {
    return article::ReadLongInt(item, A::BaseRail) != baseRailId;
  });
}

}  // namespace

void FilterByArtikelzugehoerigkeit(TUniversalList& list, int32_t Artikelzugehoerigkeit) {
  if (Artikelzugehoerigkeit != 1 && Artikelzugehoerigkeit != 2) return;
  RemoveIf(list, [Artikelzugehoerigkeit](const TUniversalObject* item) {
    const int group = article::ReadEnum(item, A::ArtikelZugehoerigkeit);
    return group != Artikelzugehoerigkeit && group != 3;
  });
}

template <class TList>
std::unique_ptr<TList> ProductTableReader::Load() {
  auto list = std::make_unique<TList>();
  source_.Load(*list, ArticleTable{TList::TableName, TList::DataFileName, TList::ItemKey});
  return list;
}

std::unique_ptr<TBrackets> ProductTableReader::ReadBrackets(int32_t Artikelzugehoerigkeit) {
  auto list = Load<TBrackets>();
  FilterByArtikelzugehoerigkeit(*list, Artikelzugehoerigkeit);
  return list;
}

std::unique_ptr<TWoodScrews> ProductTableReader::ReadWoodScrew(int32_t Artikelzugehoerigkeit) {
  auto list = Load<TWoodScrews>();
  FilterByArtikelzugehoerigkeit(*list, Artikelzugehoerigkeit);
  RemoveIf(*list, Inactive);
  return list;
}

std::unique_ptr<THangerBolts> ProductTableReader::ReadHangerbolts(int32_t Dacheindeckung,
                                                                  int32_t Artikelzugehoerigkeit) {
  auto list = Load<THangerBolts>();
  FilterByCovering(*list, Dacheindeckung);
  FilterByArtikelzugehoerigkeit(*list, Artikelzugehoerigkeit);
  return list;
}

std::unique_ptr<TNuts> ProductTableReader::ReadNuts(int32_t Artikelzugehoerigkeit) {
  auto list = Load<TNuts>();
  FilterByArtikelzugehoerigkeit(*list, Artikelzugehoerigkeit);
  return list;
}

std::unique_ptr<TRailCaps> ProductTableReader::ReadRailCap(int32_t BaseRailId, int32_t Artikelzugehoerigkeit) {
  auto list = Load<TRailCaps>();
  KeepBaseRail(*list, BaseRailId);
  FilterByArtikelzugehoerigkeit(*list, Artikelzugehoerigkeit);
  return list;
}

std::unique_ptr<TRailFasteners> ProductTableReader::ReadRailFastener(int32_t Artikelzugehoerigkeit) {
  auto list = Load<TRailFasteners>();
  FilterByArtikelzugehoerigkeit(*list, Artikelzugehoerigkeit);
  return list;
}

std::unique_ptr<TSogsicherungen> ProductTableReader::ReadSogsicherungen(int32_t SogsicherungsType,
                                                                        int32_t Artikelzugehoerigkeit) {
  auto list = Load<TSogsicherungen>();
  RemoveIf(*list, Inactive);
  if (SogsicherungsType >= 1 && SogsicherungsType <= 3) {
    RemoveIf(*list, [SogsicherungsType](const TUniversalObject* item) {
      return article::ReadEnum(item, A::SogsicherungsType) != SogsicherungsType;
    });
  }
  FilterByArtikelzugehoerigkeit(*list, Artikelzugehoerigkeit);
  return list;
}

std::unique_ptr<TGummis> ProductTableReader::ReadGummis(int32_t Artikelzugehoerigkeit, double Modulhoehe) {
  auto list = Load<TGummis>();
  RemoveIf(*list, Inactive);
  RemoveIf(*list, [Modulhoehe](const TUniversalObject* item) {
    const double limit = article::ReadDouble(item, A::MaxModuleHeight);
    return limit != 0.0 && limit < Modulhoehe;
  });
  FilterByArtikelzugehoerigkeit(*list, Artikelzugehoerigkeit);
  return list;
}

std::unique_ptr<TRails> ProductTableReader::ReadRail(int32_t BaseRailId, int32_t Region,
                                                     int32_t Artikelzugehoerigkeit) {
  auto list = Load<TRails>();
  const int region = Region <= 2 ? 1 : 0;
  KeepBaseRail(*list, BaseRailId);
  RemoveIf(*list, [region](const TUniversalObject* item) { return article::ReadEnum(item, A::ArtikelRegion) != region; });
  SortBy(*list, [](const TUniversalObject* item) { return article::ReadDouble(item, A::LengthMM); }, true);
  FilterByArtikelzugehoerigkeit(*list, Artikelzugehoerigkeit);
  return list;
}

std::unique_ptr<TModuleEndClamps> ProductTableReader::ReadModuleEndClamp(int32_t Artikelzugehoerigkeit,
                                                                         double Rahmenhoehe) {
  auto list = Load<TModuleEndClamps>();
  if (source_.FromDatabase()) {
    // The statement compares with the frame height rounded up to whole millimetres.
    const double whole = std::ceil(Rahmenhoehe);
    RemoveIf(*list, [whole](const TUniversalObject* item) {
      return article::ReadDouble(item, A::HeightOfModuleFrameMM) != whole;
    });
  } else {
    RemoveIf(*list, [Rahmenhoehe](const TUniversalObject* item) {
      return std::fabs(article::ReadDouble(item, A::HeightOfModuleFrameMM) - Rahmenhoehe) > 0.0001;
    });
  }
  FilterByArtikelzugehoerigkeit(*list, Artikelzugehoerigkeit);
  return list;
}

std::unique_ptr<TModuleClamps> ProductTableReader::ReadModuleClamp(int32_t BefSystem, double Rahmenhoehe,
                                                                   int32_t Artikelzugehoerigkeit) {
  auto list = Load<TModuleClamps>();
  const double h = Rahmenhoehe;
  if (source_.FromDatabase()) {
    // The database compares the Pendix range for every product line, the
    // minimum strictly.
    RemoveIf(*list, [h](const TUniversalObject* item) {
      return !(article::ReadDouble(item, A::MinHeightOfModuleFrameMM) < h &&
               article::ReadDouble(item, A::MaxHeightOfModuleFrameMM) >= h);
    });
    SortBy(*list, Pieces, false);
  } else if (BefSystem == 0 || BefSystem == 1) {
    const int32_t minField = BefSystem == 0 ? A::MinHeightOfModuleFrameMM : A::MinHeightOfModuleFrameQuarnMM;
    const int32_t maxField = BefSystem == 0 ? A::MaxHeightOfModuleFrameMM : A::MaxHeightOfModuleFrameQuarnMM;
    RemoveIf(*list, [h, minField, maxField](const TUniversalObject* item) {
      return h < article::ReadDouble(item, minField) || h > article::ReadDouble(item, maxField);
    });
  }
  FilterByArtikelzugehoerigkeit(*list, Artikelzugehoerigkeit);
  return list;
}

std::unique_ptr<TTelescopeRails> ProductTableReader::ReadTelescopeRail(int32_t BaseRailId,
                                                                       int32_t Artikelzugehoerigkeit) {
  auto list = Load<TTelescopeRails>();
  KeepBaseRail(*list, BaseRailId);
  if (source_.FromDatabase()) {
    SortBy(*list, [](const TUniversalObject* item) { return article::ReadDouble(item, A::MinLengthMM); }, true);
  }
  FilterByArtikelzugehoerigkeit(*list, Artikelzugehoerigkeit);
  return list;
}

std::unique_ptr<TRailSplices> ProductTableReader::ReadRailSplice(int32_t BaseRailId, int32_t Artikelzugehoerigkeit) {
  auto list = Load<TRailSplices>();
  KeepBaseRail(*list, BaseRailId);
  FilterByArtikelzugehoerigkeit(*list, Artikelzugehoerigkeit);
  return list;
}

std::unique_ptr<TRoofHooks> ProductTableReader::ReadRoofhook(int32_t Dacheindeckung, int32_t Artikelzugehoerigkeit,
                                                             int32_t Befestigungsart, bool VertikaleSchieneNoetig) {
  auto list = Load<TRoofHooks>();
  FilterByCovering(*list, Dacheindeckung);
  if (source_.FromDatabase()) {
    if (CoveringField(Dacheindeckung) != 0) SortBy(*list, Pieces, false);
  } else if (Befestigungsart == 2) {
    // Hooks on battens must be made for battens.
    RemoveIf(*list, [](const TUniversalObject* item) { return article::ReadEnum(item, A::BefestigungsArt) != 2; });
  }
  FilterByArtikelzugehoerigkeit(*list, Artikelzugehoerigkeit);
  if (VertikaleSchieneNoetig) {
    RemoveIf(*list, [](const TUniversalObject* item) { return !article::ReadBoolean(item, A::AnVertSchiene); });
  }
  return list;
}

std::unique_ptr<TLumoraHooks> ProductTableReader::ReadAdapter(int32_t AdapterAuswahl, int32_t Artikelzugehoerigkeit) {
  auto list = Load<TLumoraHooks>();
  if (!source_.FromDatabase()) {
    if (AdapterAuswahl == 0) {
      RemoveIf(*list, [](const TUniversalObject* item) { return article::ReadEnum(item, A::Typ) != 3; });
    } else if (AdapterAuswahl == 1) {
      RemoveIf(*list, [](const TUniversalObject* item) { return article::ReadEnum(item, A::Typ) > 2; });
    }
  }
  FilterByArtikelzugehoerigkeit(*list, Artikelzugehoerigkeit);
  return list;
}

std::unique_ptr<TQuarnBleche> ProductTableReader::ReadQuarnBleche(int32_t Artikelzugehoerigkeit,
                                                                  int32_t RegionAuswahl) {
  auto list = Load<TQuarnBleche>();
  FilterByArtikelzugehoerigkeit(*list, Artikelzugehoerigkeit);
  static constexpr int kRegionOfSelector[] = {3, 5, 6, 4};
  if (RegionAuswahl >= 0 && RegionAuswahl <= 3) {
    const int region = kRegionOfSelector[RegionAuswahl];
    RemoveIf(*list, [region](const TUniversalObject* item) {
      return !TCustomArtikelList::GetArtikelregionenSet(item).test(static_cast<size_t>(region));
    });
  }
  return list;
}

std::unique_ptr<TPavrocks> ProductTableReader::ReadPavrock(int32_t Artikelzugehoerigkeit) {
  auto list = Load<TPavrocks>();
  if (source_.FromDatabase()) SortBy(*list, Pieces, false);
  FilterByArtikelzugehoerigkeit(*list, Artikelzugehoerigkeit);
  return list;
}

std::unique_ptr<TSlippingProtections> ProductTableReader::ReadSlippingProtection(int32_t Artikelzugehoerigkeit) {
  auto list = Load<TSlippingProtections>();
  if (source_.FromDatabase()) SortBy(*list, Pieces, false);
  FilterByArtikelzugehoerigkeit(*list, Artikelzugehoerigkeit);
  return list;
}

std::unique_ptr<TBaseRails> ProductTableReader::ReadBaseRail(int32_t Artikelzugehoerigkeit, int32_t AttachmentKind) {
  auto list = Load<TBaseRails>();
  RemoveIf(*list, Inactive);
  RemoveIf(*list, [AttachmentKind](const TUniversalObject* item) {
    const TAttachmentSystemSet systems = TBaseRails::GetAttachmentSystemSet(item);
    return AttachmentKind < 0 || AttachmentKind >= static_cast<int32_t>(systems.size()) ||
           !systems.test(static_cast<size_t>(AttachmentKind));
  });
  FilterByArtikelzugehoerigkeit(*list, Artikelzugehoerigkeit);
  return list;
}

}  // namespace statics
