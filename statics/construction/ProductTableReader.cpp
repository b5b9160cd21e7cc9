/*
 * Reads article tables into typed lists. Each read method turns its arguments into filters, joins
 * them and passes them to one loader, which has the source fill the list; some methods sort the
 * result afterwards. An empty filter means no condition throughout, which is how an argument
 * without effect is expressed. Several methods ask whether the source is a database, because
 * comparisons and row order differ there from the local files.
 */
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
    // Fetched before the removal, since the item can no longer be asked for its sibling once it is
    // freed.
    TUniversalObject* next = item->GetNextSibling();
    if (remove(item)) item->FreeAndRemove();
    item = next;
  }
}

// Stable, like the exchange sort of the local readers and like a database
// that keeps the row order of equal keys. A stable sort keeps the relative
// order of the articles a filter keeps, so sorting before or after filtering
// gives the same list.
template <class Key>
void SortBy(TUniversalList& list, Key key, bool descending) {
  std::vector<std::unique_ptr<TUniversalObject>> items;
  while (list.Count() > 0) {
    std::unique_ptr<TUniversalObject> item;
    // Takes the item out of the list without destroying it and hands over its ownership. Removal
    // runs from the end, so the items arrive backwards and are reversed below; without that,
    // articles with equal keys would end up in reverse order.
    list.Delete(list.Count() - 1, false, &item);
    items.push_back(std::move(item));
  }
  std::reverse(items.begin(), items.end());
  std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
    // Descending order swaps the comparison rather than reversing the sorted result, which would
    // also turn round articles with equal keys.
    return descending ? key(a.get()) > key(b.get()) : key(a.get()) < key(b.get());
  });
  for (auto& item : items) list.InsertItem(std::move(item));
}

using Filter = ArticleSource::Filter;

// An article passes when every filter keeps it; empty filters keep all.
Filter All(std::vector<Filter> filters) {
  // Calling an empty std::function throws, so empty filters are dropped here. If none is left, the
  // result is itself empty and the loader reads the whole table.
  std::erase_if(filters, [](const Filter& f) { return !f; });
  if (filters.empty()) return {};
  // The filters are moved into the closure, as the returned filter outlives this call.
  return [filters = std::move(filters)](const TUniversalObject* item) {
    for (const Filter& keep : filters) {
      if (!keep(item)) return false;
    }
    return true;
  };
}

double Pieces(const TUniversalObject* item) { return article::ReadLongInt(item, A::NumberOfPiecesInArticle); }

bool Active(const TUniversalObject* item) { return article::ReadBoolean(item, A::IsActive); }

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

Filter SuitsCovering(int32_t covering) {
  const int32_t field = CoveringField(covering);
  // For example, covering 7 has no field and gives an empty filter, so articles for every covering
  // are kept.
  if (field == 0) return {};
  return [field](const TUniversalObject* item) { return article::ReadBoolean(item, field); };
}

Filter OfBaseRail(int32_t baseRailId) {
  return [baseRailId](const TUniversalObject* item) { return article::ReadLongInt(item, A::BaseRail) == baseRailId; };
}

// The customer filter: group 1 or 2 buys its own articles and those of group 3.
Filter BoughtBy(int32_t Artikelzugehoerigkeit) {
  // For group 1 the articles of groups 1 and 3 stay and those of group 2 go. Every other argument,
  // 3 included, sets no condition.
  if (Artikelzugehoerigkeit != 1 && Artikelzugehoerigkeit != 2) return {};
  return [Artikelzugehoerigkeit](const TUniversalObject* item) {
    const int group = article::ReadEnum(item, A::ArtikelZugehoerigkeit);
    return group == Artikelzugehoerigkeit || group == 3;
  };
}

}  // namespace

// Applies to a list already loaded the same rule that the read methods apply while loading. The
// filter says what to keep, hence the negation for RemoveIf.
void FilterByArtikelzugehoerigkeit(TUniversalList& list, int32_t Artikelzugehoerigkeit) {
  const Filter keep = BoughtBy(Artikelzugehoerigkeit);
  if (!keep) return;
  RemoveIf(list, [&keep](const TUniversalObject* item) { return !keep(item); });
}

// The list type names its own table, data file and item key, so a new article kind needs only
// those three constants. The filter is tested for emptiness here because LoadKept is meant for a
// real condition.
template <class TList>
std::unique_ptr<TList> ProductTableReader::Load(const Filter& keep) {
  auto list = std::make_unique<TList>();
  const ArticleTable table{TList::TableName, TList::DataFileName, TList::ItemKey};
  if (keep) {
    source_.LoadKept(*list, table, keep);
  } else {
    source_.Load(*list, table);
  }
  return list;
}

std::unique_ptr<TBrackets> ProductTableReader::ReadBrackets(int32_t Artikelzugehoerigkeit) {
  return Load<TBrackets>(BoughtBy(Artikelzugehoerigkeit));
}

std::unique_ptr<TWoodScrews> ProductTableReader::ReadWoodScrew(int32_t Artikelzugehoerigkeit) {
  return Load<TWoodScrews>(All({BoughtBy(Artikelzugehoerigkeit), Active}));
}

std::unique_ptr<THangerBolts> ProductTableReader::ReadHangerbolts(int32_t Dacheindeckung,
                                                                  int32_t Artikelzugehoerigkeit) {
  return Load<THangerBolts>(All({SuitsCovering(Dacheindeckung), BoughtBy(Artikelzugehoerigkeit)}));
}

std::unique_ptr<TNuts> ProductTableReader::ReadNuts(int32_t Artikelzugehoerigkeit) {
  return Load<TNuts>(BoughtBy(Artikelzugehoerigkeit));
}

std::unique_ptr<TRailCaps> ProductTableReader::ReadRailCap(int32_t BaseRailId, int32_t Artikelzugehoerigkeit) {
  return Load<TRailCaps>(All({OfBaseRail(BaseRailId), BoughtBy(Artikelzugehoerigkeit)}));
}

std::unique_ptr<TRailFasteners> ProductTableReader::ReadRailFastener(int32_t Artikelzugehoerigkeit) {
  return Load<TRailFasteners>(BoughtBy(Artikelzugehoerigkeit));
}

std::unique_ptr<TSogsicherungen> ProductTableReader::ReadSogsicherungen(int32_t SogsicherungsType,
                                                                        int32_t Artikelzugehoerigkeit) {
  // Stays empty for a type outside 1 to 3, which then returns the active articles of every type.
  Filter ofType;
  if (SogsicherungsType >= 1 && SogsicherungsType <= 3) {
    ofType = [SogsicherungsType](const TUniversalObject* item) {
      return article::ReadEnum(item, A::SogsicherungsType) == SogsicherungsType;
    };
  }
  return Load<TSogsicherungen>(All({Active, ofType, BoughtBy(Artikelzugehoerigkeit)}));
}

std::unique_ptr<TGummis> ProductTableReader::ReadGummis(int32_t Artikelzugehoerigkeit, double Modulhoehe) {
  const Filter fitsModule = [Modulhoehe](const TUniversalObject* item) {
    const double limit = article::ReadDouble(item, A::MaxModuleHeight);
    // A limit of 0 means the article has none. Otherwise it must reach the module height: a limit
    // of 40 fits a module of 40 but not one of 45.
    return !(limit != 0.0 && limit < Modulhoehe);
  };
  return Load<TGummis>(All({Active, fitsModule, BoughtBy(Artikelzugehoerigkeit)}));
}

std::unique_ptr<TRails> ProductTableReader::ReadRail(int32_t BaseRailId, int32_t Region,
                                                     int32_t Artikelzugehoerigkeit) {
  // Region numbers up to 2 select articles of region 1, higher ones those of region 0.
  const int region = Region <= 2 ? 1 : 0;
  const Filter inRegion = [region](const TUniversalObject* item) {
    return article::ReadEnum(item, A::ArtikelRegion) == region;
  };
  auto list = Load<TRails>(All({OfBaseRail(BaseRailId), inRegion, BoughtBy(Artikelzugehoerigkeit)}));
  // Longest rail first, for database and files alike; rails of equal length keep the order in
  // which they were loaded.
  SortBy(*list, [](const TUniversalObject* item) { return article::ReadDouble(item, A::LengthMM); }, true);
  return list;
}

std::unique_ptr<TModuleEndClamps> ProductTableReader::ReadModuleEndClamp(int32_t Artikelzugehoerigkeit,
                                                                         double Rahmenhoehe) {
  Filter fitsFrame;
  // The two sources match differently. A frame of 35.2 finds articles for 36 in the database, but
  // only those for 35.2 in the files.
  if (source_.FromDatabase()) {
    // The statement compares with the frame height rounded up to whole millimetres.
    const double whole = std::ceil(Rahmenhoehe);
    fitsFrame = [whole](const TUniversalObject* item) {
      return article::ReadDouble(item, A::HeightOfModuleFrameMM) == whole;
    };
  } else {
    // Compares with a small tolerance, since frame heights are floating-point values and an exact
    // test could miss an equal height.
    fitsFrame = [Rahmenhoehe](const TUniversalObject* item) {
      return !(std::fabs(article::ReadDouble(item, A::HeightOfModuleFrameMM) - Rahmenhoehe) > 0.0001);
    };
  }
  return Load<TModuleEndClamps>(All({fitsFrame, BoughtBy(Artikelzugehoerigkeit)}));
}

std::unique_ptr<TModuleClamps> ProductTableReader::ReadModuleClamp(int32_t BefSystem, double Rahmenhoehe,
                                                                   int32_t Artikelzugehoerigkeit) {
  const double h = Rahmenhoehe;
  Filter fitsFrame;
  // With a range of 30 to 40, a frame of 30 is turned down by the database and accepted from the
  // files; a frame of 40 passes in both.
  if (source_.FromDatabase()) {
    // The database compares the Pendix range for every product line, the
    // minimum strictly.
    fitsFrame = [h](const TUniversalObject* item) {
      return article::ReadDouble(item, A::MinHeightOfModuleFrameMM) < h &&
             article::ReadDouble(item, A::MaxHeightOfModuleFrameMM) >= h;
    };
  } else if (BefSystem == 0 || BefSystem == 1) {
    const int32_t minField = BefSystem == 0 ? A::MinHeightOfModuleFrameMM : A::MinHeightOfModuleFrameQuarnMM;
    const int32_t maxField = BefSystem == 0 ? A::MaxHeightOfModuleFrameMM : A::MaxHeightOfModuleFrameQuarnMM;
    fitsFrame = [h, minField, maxField](const TUniversalObject* item) {
      return !(h < article::ReadDouble(item, minField) || h > article::ReadDouble(item, maxField));
    };
  }
  auto list = Load<TModuleClamps>(All({fitsFrame, BoughtBy(Artikelzugehoerigkeit)}));
  // Smallest pack first, for the database only; from files the loaded order stands.
  if (source_.FromDatabase()) SortBy(*list, Pieces, false);
  return list;
}

std::unique_ptr<TTelescopeRails> ProductTableReader::ReadTelescopeRail(int32_t BaseRailId,
                                                                       int32_t Artikelzugehoerigkeit) {
  auto list = Load<TTelescopeRails>(All({OfBaseRail(BaseRailId), BoughtBy(Artikelzugehoerigkeit)}));
  // Rails with the greatest minimum length come first, again only for the database.
  if (source_.FromDatabase()) {
    SortBy(*list, [](const TUniversalObject* item) { return article::ReadDouble(item, A::MinLengthMM); }, true);
  }
  return list;
}

std::unique_ptr<TRailSplices> ProductTableReader::ReadRailSplice(int32_t BaseRailId, int32_t Artikelzugehoerigkeit) {
  return Load<TRailSplices>(All({OfBaseRail(BaseRailId), BoughtBy(Artikelzugehoerigkeit)}));
}

std::unique_ptr<TRoofHooks> ProductTableReader::ReadRoofhook(int32_t Dacheindeckung, int32_t Artikelzugehoerigkeit,
                                                             int32_t Befestigungsart, bool VertikaleSchieneNoetig) {
  Filter forBase;
  // A value outside 0 to 2 sets no condition on the base.
  if (Befestigungsart >= 0 && Befestigungsart <= 2) {
    // A hook is offered, and proved with its capacities, only on the base it
    // is made for: rafters, purlins or battens; from files and database alike.
    forBase = [Befestigungsart](const TUniversalObject* item) {
      return article::ReadEnum(item, A::BefestigungsArt) == Befestigungsart;
    };
  }
  Filter onVerticalRail;
  if (VertikaleSchieneNoetig) {
    onVerticalRail = [](const TUniversalObject* item) { return article::ReadBoolean(item, A::AnVertSchiene); };
  }
  auto list = Load<TRoofHooks>(
      All({SuitsCovering(Dacheindeckung), forBase, BoughtBy(Artikelzugehoerigkeit), onVerticalRail}));
  // Sorted by pack size only if the covering set a condition; for a covering without a field the
  // database order is kept.
  if (source_.FromDatabase() && CoveringField(Dacheindeckung) != 0) SortBy(*list, Pieces, false);
  return list;
}

std::unique_ptr<TLumoraHooks> ProductTableReader::ReadAdapter(int32_t AdapterAuswahl, int32_t Artikelzugehoerigkeit) {
  Filter ofType;
  // The selection acts on the files only: 0 keeps type 3, 1 keeps types up to 2, and other values
  // keep every type. From the database it has no effect, so adapters of all types come back.
  if (!source_.FromDatabase()) {
    if (AdapterAuswahl == 0) {
      ofType = [](const TUniversalObject* item) { return article::ReadEnum(item, A::Typ) == 3; };
    } else if (AdapterAuswahl == 1) {
      ofType = [](const TUniversalObject* item) { return !(article::ReadEnum(item, A::Typ) > 2); };
    }
  }
  return Load<TLumoraHooks>(All({ofType, BoughtBy(Artikelzugehoerigkeit)}));
}

std::unique_ptr<TQuarnBleche> ProductTableReader::ReadQuarnBleche(int32_t Artikelzugehoerigkeit,
                                                                  int32_t RegionAuswahl) {
  // Indexed by the selector, whose numbering differs from that of the article regions: selector 3,
  // for instance, means region 4. The range check below must stay in front of the lookup.
  static constexpr int kRegionOfSelector[] = {3, 5, 6, 4};
  Filter soldInRegion;
  if (RegionAuswahl >= 0 && RegionAuswahl <= 3) {
    const int region = kRegionOfSelector[RegionAuswahl];
    soldInRegion = [region](const TUniversalObject* item) {
      // An article can belong to several regions, so membership in its set is tested rather than
      // equality.
      return TCustomArtikelList::GetArtikelregionenSet(item).test(static_cast<size_t>(region));
    };
  }
  return Load<TQuarnBleche>(All({BoughtBy(Artikelzugehoerigkeit), soldInRegion}));
}

std::unique_ptr<TPavrocks> ProductTableReader::ReadPavrock(int32_t Artikelzugehoerigkeit) {
  auto list = Load<TPavrocks>(BoughtBy(Artikelzugehoerigkeit));
  if (source_.FromDatabase()) SortBy(*list, Pieces, false);
  return list;
}

std::unique_ptr<TSlippingProtections> ProductTableReader::ReadSlippingProtection(int32_t Artikelzugehoerigkeit) {
  auto list = Load<TSlippingProtections>(BoughtBy(Artikelzugehoerigkeit));
  if (source_.FromDatabase()) SortBy(*list, Pieces, false);
  return list;
}

std::unique_ptr<TBaseRails> ProductTableReader::ReadBaseRail(int32_t Artikelzugehoerigkeit, int32_t AttachmentKind) {
  // Unlike the other filters, a kind outside the set keeps nothing instead of everything. The
  // bounds are checked first because testing a bit beyond the set's size would throw.
  const Filter forAttachment = [AttachmentKind](const TUniversalObject* item) {
    const TAttachmentSystemSet systems = TBaseRails::GetAttachmentSystemSet(item);
    return !(AttachmentKind < 0 || AttachmentKind >= static_cast<int32_t>(systems.size()) ||
             !systems.test(static_cast<size_t>(AttachmentKind)));
  };
  return Load<TBaseRails>(All({Active, forAttachment, BoughtBy(Artikelzugehoerigkeit)}));
}

}  // namespace statics
