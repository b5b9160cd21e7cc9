// The demo product data as the calculation engine reads it: every product
// data file of the shared data folder loads into its list, and the catalogue
// offers each construction and material step of the three product lines a
// real article to choose.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "ArticleTestSupport.h"
#include "productstore/ArticleFilters.h"
#include "productstore/DBBaseRail_.h"
#include "productstore/DBBrackets_.h"
#include "productstore/DBGummi_.h"
#include "productstore/DBHangerBolt_.h"
#include "productstore/DBLumoraHook_.h"
#include "productstore/DBModulClamps_.h"
#include "productstore/DBModulEndClamps_.h"
#include "productstore/DBModulList.h"
#include "productstore/DBNuts_.h"
#include "productstore/DBPavrock_.h"
#include "productstore/DBQuarnBlech_.h"
#include "productstore/DBRailCap_.h"
#include "productstore/DBRailFastener_.h"
#include "productstore/DBRailSplice_.h"
#include "productstore/DBRail_.h"
#include "productstore/DBRoofHook_.h"
#include "productstore/DBSlippingProtection_.h"
#include "productstore/DBSogsicherung_.h"
#include "productstore/DBTelescopeRail_.h"
#include "productstore/DBWlzSlz_.h"
#include "productstore/DBWoodScrew_.h"
#include "productstore/ProductDataFolder.h"

namespace {

// Checks that the demo product files fit together: that ranges leave no gaps, that item numbers
// named by one article exist in the list meant for it, and that each selection step finds a
// candidate. SetUp links the demo data into the root before a test body runs, and Load then reads
// one file into a new list. Where applies a selection rule to such a list and returns pointers to
// the list's own items, not copies, so the list has to outlive the result. GoogleTest creates the
// fixture anew for each test, so no list or folder state passes between tests.
class DemoCatalogueTest : public ::testing::Test {
 protected:
  // Has to come before any Load, which reads from the linked folder.
  void SetUp() override { root_.LinkDemoData(); }

  template <class TList>
  static std::unique_ptr<TList> Load() {
    // The number of items is not checked here. EveryProductFileLoadsIntoItsList asserts that the
    // lists are not empty, which loops over loaded lists in the other tests depend on to check
    // anything.
    auto list = std::make_unique<TList>();
    LoadFromDataFolder(*list);
    return list;
  }

  // The items of a list that pass a test, in list order.
  static std::vector<TUniversalObject*> Where(const TUniversalList& list,
                                              const std::function<bool(const TUniversalObject*)>& test) {
    // The list order is kept, and callers need it: the telescope test compares neighbours, and the
    // Vorn test takes the first rail.
    std::vector<TUniversalObject*> found;
    for (int32_t i = 0; i < list.Count(); ++i) {
      if (test(list.At(i))) found.push_back(list.At(i));
    }
    return found;
  }

  // Static, so that it can be handed to Where as a test by itself. Pack articles fail it.
  static bool IsSingle(const TUniversalObject* item) {
    return TCustomArtikelList::GetTypeOfArticle(item) == kEinzelartikel;
  }

  testsupport::HermeticRoot root_;
};

// Hides the list class behind a common base pointer, so that one loop can go through lists of
// different classes.
struct FileCase {
  const char* file;
  std::function<std::unique_ptr<TUniversalList>()> load;
  int32_t key;
};

template <class TList>
FileCase Case() {
  // The lambda only names the class and loads nothing yet. Reading starts when the test calls
  // load, inside its own no-throw check, so a failure is reported with the file name.
  return {TList::DataFileName, [] {
            auto list = std::make_unique<TList>();
            LoadFromDataFolder(*list);
            return std::unique_ptr<TUniversalList>(std::move(list));
          },
          TList::ItemKey};
}

TEST_F(DemoCatalogueTest, EveryProductFileLoadsIntoItsList) {
  const std::vector<FileCase> cases{
      Case<TBaseRails>(),      Case<TRails>(),         Case<TTelescopeRails>(),       Case<TRailSplices>(),
      Case<TRailCaps>(),       Case<TRailFasteners>(), Case<TPavrocks>(),             Case<TModuleClamps>(),
      Case<TModuleEndClamps>(), Case<TBrackets>(),     Case<TWoodScrews>(),           Case<THangerBolts>(),
      Case<TRoofHooks>(),      Case<TLumoraHooks>(),   Case<TQuarnBleche>(),          Case<TNuts>(),
      Case<TSlippingProtections>(), Case<TSogsicherungen>(), Case<TGummis>(),         Case<TPLZList>(),
      Case<TModulListe>(),
  };
  // Two classes naming the same file would collapse into one entry, and the size comparison after
  // the loop would fail.
  std::set<std::string> files;
  for (const FileCase& c : cases) {
    files.insert(c.file);
    std::unique_ptr<TUniversalList> list;
    // Assertions that stop the test are used here because the lines below need a loaded list that
    // has items.
    ASSERT_NO_THROW(list = c.load()) << c.file;
    ASSERT_GT(list->Count(), 0) << c.file;
    for (int32_t i = 0; i < list->Count(); ++i) {
      ASSERT_EQ(list->At(i)->Key, c.key) << c.file;
      // Only lists with a key from 20000 upward are checked for item numbers. Base rails are
      // exempt: the condition is true just for an empty number in one of the other lists.
      if (c.key >= 20000) {
        EXPECT_FALSE(TCustomArtikelList::GetItemNo(list->At(i)).empty() && c.key != TBaseRails::ItemKey) << c.file;
      }
    }
  }
  EXPECT_EQ(files.size(), cases.size());
  EXPECT_TRUE(files.count("cgummi.db") && files.count("csogsicherung.db") && files.count("cplz.cdb") &&
              files.count("Module.db"));
}

TEST_F(DemoCatalogueTest, EveryFrameHeightHasItsEndClampAndOneClampRangePerLine) {
  const auto modules = Load<TModulListe>();
  const auto clamps = Load<TModuleClamps>();
  const auto endClamps = Load<TModuleEndClamps>();
  // Every module of the catalogue is checked, so a new module with another frame height also needs
  // its clamps and end clamp in the files.
  for (int32_t i = 0; i < modules->Count(); ++i) {
    const TUniversalObject* module = modules->At(i);
    const double h = TModulListe::GetHeight(module);
    const std::string name = TModulListe::GetModell(module);
    // End clamps match the frame height exactly.
    const auto endSingles = Where(*endClamps, [&](const TUniversalObject* c) {
      // The heights are doubles, so "exactly" means within 0.0001 mm.
      return IsSingle(c) && std::fabs(TModuleEndClamps::GetHeightOfModuleFrameMM(c) - h) < 0.0001;
    });
    EXPECT_EQ(endSingles.size(), 1u) << name;
    // Module clamps of the Pendix line hold the height within their range, and so do the Quarn
    // ranges for framed modules.
    const auto pendix = Where(*clamps, [&](const TUniversalObject* c) {
      // Both bounds are inclusive. With ranges 30 to 35 and 35 to 40, a height of 35 would match
      // twice.
      return IsSingle(c) && TModuleClamps::GetMinHeightOfModuleFrameMM(c) <= h &&
             h <= TModuleClamps::GetMaxHeightOfModuleFrameMM(c);
    });
    // Demanding exactly one match catches gaps between the ranges as well as overlaps at the
    // heights in the catalogue.
    EXPECT_EQ(pendix.size(), 1u) << name;
    // Unframed modules are left out, as the Quarn ranges need to fit framed ones only.
    if (TModulListe::GetIsFramed(module)) {
      const auto quarn = Where(*clamps, [&](const TUniversalObject* c) {
        return IsSingle(c) && TModuleClamps::GetMinHeightOfModuleFrameQuarnMM(c) <= h &&
               h <= TModuleClamps::GetMaxHeightOfModuleFrameQuarnMM(c);
      });
      EXPECT_EQ(quarn.size(), 1u) << name;
    }
    // Each base clamp has a pack whose base it is.
    for (const TUniversalObject* base : pendix) {
      // A pack points to its base by item number, so renumbering a single clamp means changing the
      // base article of its packs too.
      EXPECT_FALSE(Where(*clamps, [&](const TUniversalObject* c) {
                     return TModuleClamps::GetTypeOfArticle(c) == kSetArticle &&
                            TModuleClamps::GetBaseArticle(c) == TModuleClamps::GetItemNo(base);
                   }).empty())
          << name;
    }
  }
}

TEST_F(DemoCatalogueTest, EveryActivePendixProfileHasRailsSplicesTelescopesAndCaps) {
  const auto bases = Load<TBaseRails>();
  const auto rails = Load<TRails>();
  const auto splices = Load<TRailSplices>();
  const auto telescopes = Load<TTelescopeRails>();
  const auto caps = Load<TRailCaps>();
  // Counts the profiles that were really checked. Without it the test would pass if the condition
  // below skipped every base rail.
  int pendixProfiles = 0;
  for (int32_t i = 0; i < bases->Count(); ++i) {
    const TUniversalObject* base = bases->At(i);
    // Bit 0 of the set stands for the Pendix line. Inactive profiles may lack accessories.
    if (!TBaseRails::GetIsActive(base) || !TBaseRails::GetAttachmentSystemSet(base).test(0)) continue;
    ++pendixProfiles;
    const int32_t id = TBaseRails::GetBaseRailID(base);
    for (const int region : {0, 1}) {
      // Each region needs three single rails of its own; rails of the other region and packs do
      // not count towards them.
      EXPECT_GE(Where(*rails, [&](const TUniversalObject* r) {
                  return TRails::GetBaseRail(r) == id && TRails::GetArtikelRegion(r) == region && IsSingle(r);
                }).size(),
                3u)
          << "profile " << id << " region " << region;
    }
    // Splices, caps, rails and telescopes all refer to the profile by its numeric id, not by item
    // number. For caps the field is called Grundschiene.
    EXPECT_FALSE(Where(*splices, [&](const TUniversalObject* s) { return TRailSplices::GetBaseRail(s) == id; }).empty());
    EXPECT_FALSE(Where(*caps, [&](const TUniversalObject* c) { return TRailCaps::GetGrundschiene(c) == id; }).empty());
    // Telescope ranges close every rest the cutting leaves, from 60 mm to the shortest stock
    // length of the region without rails (3000) plus 60.
    const auto own = Where(*telescopes, [&](const TUniversalObject* t) { return TTelescopeRails::GetBaseRail(t) == id; });
    // Both ends are included, which makes 301 rests at 10 mm steps for each profile.
    for (int rest = 60; rest <= 3060; rest += 10) {
      bool covered = false;
      for (const TUniversalObject* t : own) {
        // One fitting telescope is enough and ranges may overlap, unlike the clamp ranges, where a
        // second match is an error.
        covered = covered || (TTelescopeRails::GetMinLengthMM(t) <= rest && rest <= TTelescopeRails::GetMaxLengthMM(t));
      }
      EXPECT_TRUE(covered) << "profile " << id << ": rest " << rest;
    }
    // Starts at 1 to compare each telescope with the one before it, which also makes an empty or
    // single-entry list pass without an index below zero. Equal minimum lengths are allowed.
    for (size_t k = 1; k < own.size(); ++k) {
      EXPECT_GE(TTelescopeRails::GetMinLengthMM(own[k - 1]), TTelescopeRails::GetMinLengthMM(own[k]))
          << "telescopes by descending minimum length";
    }
  }
  EXPECT_GE(pendixProfiles, 3);
}

TEST_F(DemoCatalogueTest, RoofFastenersForEveryCoveringBaseAndSubstructure) {
  const auto hooks = Load<TRoofHooks>();
  const auto bolts = Load<THangerBolts>();
  const auto fasteners = Load<TRailFasteners>();
  const auto screws = Load<TWoodScrews>();
  const auto brackets = Load<TBrackets>();
  // Coverings 1 to 5 select hooks by one flag each (3 and 4 alike).
  const std::vector<std::function<bool(const TUniversalObject*)>> coverings{
      [](const TUniversalObject* h) { return TRoofHooks::GetForPfanne(h); },
      [](const TUniversalObject* h) { return TRoofHooks::GetForBiberschwanz(h); },
      [](const TUniversalObject* h) { return TRoofHooks::GetForSchiefer(h); },
      [](const TUniversalObject* h) { return TRoofHooks::GetForWelleternit(h); }};
  // The filter shortens the list it is given, so it works on a separate one. The full list in
  // hooks is needed again for the battens, for the other substructures and for the pack check.
  TRoofHooks timber;
  timber.Assign(hooks.get(), false, true, 0, false);
  FilterBySubstructure(timber, 2);
  for (size_t k = 0; k < coverings.size(); ++k) {
    const auto& covering = coverings[k];
    // One single hook per covering flag is enough here. Packs don't count, so a covering served
    // only by a pack fails.
    EXPECT_FALSE(Where(timber, [&](const TUniversalObject* h) { return covering(h) && IsSingle(h); }).empty())
        << "covering flag " << k << " on timber";
    // Purlins need hooks for vertical rails.
    EXPECT_FALSE(Where(timber, [&](const TUniversalObject* h) {
                   // Stricter than the check above: the same hook must have the covering flag, be
                   // a single article and fit vertical rails. Three hooks with one property each
                   // would not do.
                   return covering(h) && IsSingle(h) && TRoofHooks::GetAnVertSchiene(h);
                 }).empty())
        << "covering flag " << k << " on purlins";
  }
  // Looks in the unfiltered list, so this hook need not suit timber.
  EXPECT_FALSE(Where(*hooks, [](const TUniversalObject* h) { return TRoofHooks::GetBefestigungsArt(h) == 2; }).empty())
      << "a hook for battens";
  // For concrete and hollow blocks it is enough that some hook remains; the coverings are not
  // checked one by one as they are for timber.
  for (const int substructure : {1, 3}) {
    TRoofHooks filtered;
    filtered.Assign(hooks.get(), false, true, 0, false);
    FilterBySubstructure(filtered, substructure);
    EXPECT_GT(filtered.Count(), 0) << "substructure " << substructure;
  }

  // Every single hook and bolt has its rail fasteners, screws and brackets in the catalogue.
  auto checkFastener = [&](const TUniversalObject* fastener, const std::string& bracketItemNo) {
    // Read through the common base class, so the same check serves hooks and hanger bolts.
    const std::string itemNo = TCustomArtikelList::GetItemNo(fastener);
    // The link runs backwards: the rail fastener names the hook or bolt it belongs to. Bolts are
    // matched through the same RoofhookItemNo field.
    EXPECT_FALSE(Where(*fasteners, [&](const TUniversalObject* f) {
                   return TRailFasteners::GetRoofhookItemNo(f) == itemNo;
                 }).empty())
        << itemNo;
    // An empty number means that the article needs no bracket. A number that is given has to
    // exist.
    if (!bracketItemNo.empty()) {
      EXPECT_NE(FindByItemNo(brackets.get(), bracketItemNo), nullptr) << itemNo;
    }
  };
  for (const TUniversalObject* hook : Where(*hooks, IsSingle)) {
    checkFastener(hook, TRoofHooks::GetBracketItemNo(hook));
    // No exemption for an empty number here, unlike the bracket: each single hook must name a
    // screw that the list contains.
    EXPECT_NE(FindByItemNo(screws.get(), TRoofHooks::GetScrewItemNo(hook)), nullptr);
    // Each single hook also needs at least one pack that names it as base article.
    EXPECT_FALSE(Where(*hooks, [&](const TUniversalObject* s) {
                   return TRoofHooks::GetTypeOfArticle(s) == kSetArticle &&
                          TRoofHooks::GetBaseArticle(s) == TRoofHooks::GetItemNo(hook);
                 }).empty());
  }
  // Bolts are checked for rail fasteners and brackets only, not for screws or packs.
  for (const TUniversalObject* bolt : Where(*bolts, IsSingle)) checkFastener(bolt, THangerBolts::GetBracketItemNo(bolt));
}

TEST_F(DemoCatalogueTest, QuarnFindsAdaptersAndFieldSheetsForEverySubstructureAndLaying) {
  const auto adapters = Load<TLumoraHooks>();
  const auto sheets = Load<TQuarnBleche>();
  for (const int substructure : {1, 2, 3}) {
    // A new copy for each substructure, because the filter removes items and the next round needs
    // the complete list again.
    TLumoraHooks filtered;
    filtered.Assign(adapters.get(), false, true, 0, false);
    FilterBySubstructure(filtered, substructure);
    // Portrait keeps type 3 only, landscape types 0 to 2; each needs its adapters.
    for (const int typ : {0, 1, 2, 3}) {
      // All four types must remain after filtering, so an adapter type that suits only timber
      // would fail for 1 and 3.
      EXPECT_FALSE(Where(filtered, [&](const TUniversalObject* a) {
                     return TLumoraHooks::GetTyp(a) == typ && IsSingle(a);
                   }).empty())
          << "substructure " << substructure << " type " << typ;
    }
    // The filter tests field sheets alone and lets other types through, so what it leaves still
    // has to be narrowed to btFeld below.
    TQuarnBleche fieldSheets;
    fieldSheets.Assign(sheets.get(), false, true, 0, false);
    FilterBySubstructure(fieldSheets, substructure);
    for (const bool dripStop : {false, true}) {
      for (const int region : {3, 4, 5, 6}) {
        // One sheet must meet all conditions at once. Two drip stop values and four regions make 8
        // combinations per substructure, 24 in all, though one sheet may serve several regions.
        EXPECT_FALSE(Where(fieldSheets, [&](const TUniversalObject* s) {
                       return TQuarnBleche::GetBlechTyp(s) == btFeld && TQuarnBleche::GetDripStop(s) == dripStop &&
                              TQuarnBleche::GetArtikelregionenSet(s).test(static_cast<size_t>(region)) &&
                              TQuarnBleche::GetAttachmentSystemSet(s).test(1);
                     }).empty())
            << "substructure " << substructure << " drip stop " << dripStop << " region " << region;
      }
    }
  }
  // Every other sheet type that a Quarn material step chooses.
  for (const TBlechTyp type : {btOben, btUnten, btLinks, btRechts, btFueller, btHilfe, btEckeLinks, btEckeRechts,
                               btSteps, btKompriBand, btAbdichtungSeitlich, btBraskoHammer, btAbdichtungOben,
                               btObenKurz}) {
    // Uses the full list, since substructure plays no part for these types. Bit 1 stands for the
    // Quarn line.
    EXPECT_FALSE(Where(*sheets, [&](const TUniversalObject* s) {
                   return TQuarnBleche::GetBlechTyp(s) == type && TQuarnBleche::GetAttachmentSystemSet(s).test(1);
                 }).empty())
        << "sheet type " << static_cast<int>(type);
  }
}

TEST_F(DemoCatalogueTest, VornFindsRailsRubberPartsGuardsCapsAndSheets) {
  const auto modules = Load<TModulListe>();
  const auto bases = Load<TBaseRails>();
  const auto rails = Load<TRails>();
  const auto gummis = Load<TGummis>();
  const auto guards = Load<TSogsicherungen>();
  const auto caps = Load<TRailCaps>();
  const auto sheets = Load<TQuarnBleche>();
  const auto screws = Load<TWoodScrews>();

  const auto vornBases = Where(*bases, [](const TUniversalObject* b) {
    return TBaseRails::GetIsActive(b) && TBaseRails::GetAttachmentSystemSet(b).test(2);
  });
  // Exactly one active Vorn profile is expected. The assertion has to stop the test, because front
  // on an empty vector is undefined.
  ASSERT_EQ(vornBases.size(), 1u);
  const int32_t vornId = TBaseRails::GetBaseRailID(vornBases.front());

  int unframed = 0;
  for (int32_t i = 0; i < modules->Count(); ++i) {
    const TUniversalObject* module = modules->At(i);
    // Framed modules are skipped, so the rail and rubber part checks below apply to unframed ones
    // only.
    if (TModulListe::GetIsFramed(module)) continue;
    ++unframed;
    const double height = TModulListe::GetHeight(module);
    // The hook size follows the module height: below 6 gives 9, from 6 up to and including 8 gives
    // 12, and above 8 gives 14. A height of 6.8 or of exactly 8 therefore needs rails with a 12 mm
    // hook.
    const double hook = height < 6 ? 9 : (height <= 8 ? 12 : 14);
    // Portrait and landscape: the extent up the slope is the length or the width.
    for (const double extent : {TModulListe::GetLength(module), TModulListe::GetWidth(module)}) {
      for (const int region : {0, 1}) {
        // The rail must be 50 mm longer than the extent, so an extent of 1700 needs a rail of
        // 1750. Lengths and hooks are doubles and are compared within 1e-9. Both orientations must
        // find a rail in both regions, so a new unframed module size needs matching rails in the
        // file.
        EXPECT_FALSE(Where(*rails, [&](const TUniversalObject* r) {
                       return TRails::GetBaseRail(r) == vornId && TRails::GetArtikelRegion(r) == region &&
                              TRails::GetIsActive(r) && std::fabs(TRails::GetLengthMM(r) - (extent + 50)) < 1e-9 &&
                              std::fabs(TRails::GetHookMM(r) - hook) < 1e-9;
                     }).empty())
            << TModulListe::GetModell(module) << " extent " << extent << " region " << region;
      }
    }
    // Rubber parts of both types survive the height filter.
    for (const int type : {1, 2}) {
      // SelectGummi is given a type but no height, so parts too low for the module must be removed
      // beforehand.
      TGummis usable;
      for (int32_t k = 0; k < gummis->Count(); ++k) {
        const double limit = TGummis::GetMaxModuleHeight(gummis->At(k));
        // 0 means no limit and always passes. For a height of 7, limits of 0 and 8 stay while 6 is
        // dropped.
        if (limit == 0 || limit >= height) usable.AddCopy(gummis->At(k), true, true, 0);
      }
      EXPECT_NE(SelectGummi(&usable, type), nullptr) << TModulListe::GetModell(module) << " type " << type;
    }
  }
  // Shows that the loop checked something. If the catalogue held framed modules only, all of the
  // checks above would be skipped.
  EXPECT_GE(unframed, 2);

  // The first Vorn rail names its screw, which names its nut in the wood-screw list.
  const auto vornRails = Where(*rails, [&](const TUniversalObject* r) { return TRails::GetBaseRail(r) == vornId; });
  // Stops here when there is no rail, since the next line takes the first one.
  ASSERT_FALSE(vornRails.empty());
  const TUniversalObject* screw = FindByItemNo(screws.get(), TRails::GetScrewItemNo(vornRails.front()));
  // The screw is read on the next line, so a missing one must end the test.
  ASSERT_NE(screw, nullptr);
  EXPECT_NE(FindByItemNo(screws.get(), TWoodScrews::GetNutItemNo(screw)), nullptr);

  // Suction guards of systems 1 to 3 plain and black, side guards, and their fixing screw.
  for (const int system : {1, 2, 3, 4}) {
    for (const bool black : {false, true}) {
      // Four systems, each plain and black, make eight combinations, and every one needs an active
      // guard.
      const auto found = Where(*guards, [&](const TUniversalObject* g) {
        return TSogsicherungen::GetSogsicherungsType(g) == system && TSogsicherungen::GetIsSchwarzEloxiert(g) == black &&
               TSogsicherungen::GetIsActive(g);
      });
      EXPECT_FALSE(found.empty()) << "system " << system << " black " << black;
      for (const TUniversalObject* g : found) {
        // A count of 0 means that no fixing screw is needed, and its number is then not looked up.
        // Otherwise the screw must be found in the same list as the guards.
        if (TSogsicherungen::GetBefestigerAnzahl(g) > 0) {
          EXPECT_NE(FindByItemNo(guards.get(), TSogsicherungen::GetBefestigerNummer(g)), nullptr);
        }
      }
    }
  }
  // Eave and ridge caps of the Vorn profile.
  for (const int position : {0, 1}) {
    // Both positions must be there for this one profile; a cap of another profile doesn't help.
    EXPECT_FALSE(Where(*caps, [&](const TUniversalObject* c) {
                   return TRailCaps::GetGrundschiene(c) == vornId && TRailCaps::GetPosition(c) == position;
                 }).empty());
  }
  // Vorn sheets: connectors, tape, fillers, hammer, sealing tape and the three covers.
  for (const TBlechTyp type : {btHilfe, btKompriBand, btFillerTree, btFillerTriangle, btBraskoHammer, btFueller, btOben,
                               btMitte, btLinks}) {
    // Bit 2 stands for the Vorn line. A sheet of the right type that is marked for Quarn alone
    // does not count, so types used by both lines need both entries or separate sheets.
    EXPECT_FALSE(Where(*sheets, [&](const TUniversalObject* s) {
                   return TQuarnBleche::GetBlechTyp(s) == type && TQuarnBleche::GetAttachmentSystemSet(s).test(2);
                 }).empty())
        << "Vorn sheet type " << static_cast<int>(type);
  }
}

TEST_F(DemoCatalogueTest, PostcodesCoverEveryZoneAndTheFirstRowWinsLookups) {
  const auto postcodes = Load<TPLZList>();
  // Sets keep each zone once. The exact comparison below therefore fails for a missing zone and
  // also for an unexpected or misspelt one.
  std::set<std::string> snow, wind;
  std::map<std::string, int> seen;
  int lowland = 0;
  for (int32_t i = 0; i < postcodes->Count(); ++i) {
    const TUniversalObject* row = postcodes->At(i);
    // The postcode is text, so a leading zero counts towards the five characters and must not be
    // lost in the file.
    EXPECT_EQ(TPLZList::GetPLZ(row).size(), 5u);
    EXPECT_FALSE(TPLZList::GetStadt(row).empty());
    snow.insert(TPLZList::GetSLZ(row));
    wind.insert(TPLZList::GetWLZ(row));
    lowland += TPLZList::GetFussnote3(row) ? 1 : 0;
    // A postcode seen for the first time starts at 0, so the value is the number of its rows.
    ++seen[TPLZList::GetPLZ(row)];
  }
  EXPECT_GE(postcodes->Count(), 200);
  EXPECT_EQ(snow, (std::set<std::string>{"1", "1a", "2", "2a", "3"}));
  EXPECT_EQ(wind, (std::set<std::string>{"1", "2", "2a", "3", "3a", "4", "4a", "4b"}));
  EXPECT_GT(lowland, 0);
  int repeated = 0;
  // Counts postcodes, not surplus rows: one that appears three times still adds 1.
  for (const auto& [plz, count] : seen) repeated += count > 1 ? 1 : 0;
  EXPECT_EQ(repeated, 1) << "one postcode appears twice on purpose";
}

TEST_F(DemoCatalogueTest, PacksFollowTheirSingleArticleAsTheDatabaseOrdersThem) {
  // Roof hooks, module clamps, Pavrocks and slipping protections come from the database by
  // ascending pieces per article; the files keep that order so local and online runs agree.
  auto ascending = [](const TUniversalList& list) {
    // Compares neighbours over the whole list, not per article: pieces of 1, 1, 10, 50 pass, while
    // 1, 10, 1, 10 fail. Equal counts are in order, and a list with fewer than two items passes.
    for (int32_t i = 1; i < list.Count(); ++i) {
      if (TCustomArtikelList::GetNumberOfPiecesInArticle(list.At(i - 1)) >
          TCustomArtikelList::GetNumberOfPiecesInArticle(list.At(i))) {
        return false;
      }
    }
    return true;
  };
  // The list returned by Load is a temporary that lives until the end of the full expression, so
  // it still exists while ascending goes through it.
  EXPECT_TRUE(ascending(*Load<TRoofHooks>()));
  EXPECT_TRUE(ascending(*Load<TModuleClamps>()));
  EXPECT_TRUE(ascending(*Load<TPavrocks>()));
  EXPECT_TRUE(ascending(*Load<TSlippingProtections>()));
}

}  // namespace
