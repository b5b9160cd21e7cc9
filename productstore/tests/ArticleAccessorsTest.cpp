// Every accessor of every article kind against the field id and value kind
// that the product data and the product database give it: written through the
// setter, the value sits under the id with its kind; stored under the id, the
// getter reads it; missing or of another kind, it reads as zero and is never
// overwritten.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "ArticleTestSupport.h"
#include "productstore/DBBaseRail_.h"
#include "productstore/DBBrackets_.h"
#include "productstore/DBGummi_.h"
#include "productstore/DBHangerBolt_.h"
#include "productstore/DBLaminatClamps_.h"
#include "productstore/DBLaminatEndClamps_.h"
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

namespace {

using articletest::ScratchItem;

// Value kind of a field. It selects the typed store in StoreSample and the typed read in
// HoldsSample, so a value saved with the wrong kind is not found even when its digits match.
// Enumeration fields have no kind of their own: they run as LongInt and are told apart by their
// case name.
enum class Kind { Text, LongInt, Double, Boolean };

// One row of the accessor table. The macros below fill it, Where sorts it into the suites, and the
// tests call its functions. An empty function is what keeps a row out of a suite: without
// setSample it never reaches SetterTest, without readsSample it never reaches GetterTest. The
// macros initialise it by position, so reordering the members breaks them.
struct FieldCase {
  // Doubles as a marker: a leading "enum " makes IsEnumeration true, which changes the sample that
  // is stored and expected. CaseName also derives the test name from it.
  std::string name;
  int32_t id;
  Kind kind;
  // Empty when the field has no setter (getter) of its own.
  std::function<void(TUniversalObject*)> setSample;
  // Set or left empty together with readsZero. The filter for GetterTest looks at readsSample
  // alone, and calling an empty std::function throws, so a row with only this one filled would
  // fail in the tests with an exception rather than a clear message.
  std::function<bool(const TUniversalObject*)> readsSample;
  // Must hold for a missing field, for a null item and for a field of another kind; the getter
  // tests use this one check for all three.
  std::function<bool(const TUniversalObject*)> readsZero;
};

// The id is part of the text, so a getter that reads a neighbouring text field cannot match by
// chance: 10024 gives "Probe 10024 äö", 10030 gives "Probe 10030 äö". The umlauts show whether
// text outside ASCII survives the way in and out.
std::string SampleText(int32_t id) { return "Probe " + std::to_string(id) + " äö"; }
// Too large for 16 bits, so an accessor that narrows the number is caught: cut to 16 bits, 1234567
// would become 54919.
constexpr int32_t kSampleLong = 1234567;
// Small enough for an enumeration stored in one signed byte. The long sample would not do here,
// since its low byte is 135 and the comparison would fail although the accessor works.
constexpr int32_t kSampleEnum = 77;
// Exactly representable in binary, which makes the plain == comparisons valid. The half is there
// to show an accessor that passes the value through an integer.
constexpr double kSampleDouble = 1234.5;

// The sample value stored directly under the id, with the field's kind.
void StoreSample(TUniversalObject* item, const FieldCase& c) {
  // Goes past the setters on purpose, so a getter is tested on its own and rows without a setter
  // can be tested too. Enumeration rows do not come through here, because the LongInt branch would
  // store 1234567; GetterTest stores 77 for them itself.
  switch (c.kind) {
    case Kind::Text: item->SetShortText(SampleText(c.id), c.id); break;
    case Kind::LongInt: item->SetShortLongInt(kSampleLong, c.id); break;
    case Kind::Double: item->SetShortDouble(kSampleDouble, c.id); break;
    case Kind::Boolean: item->SetShortBoolean(true, c.id); break;
  }
}

// The stored value under the id equals the sample (for an enumeration
// setter: the sample kept whole, as it lies below 128).
bool HoldsSample(const TUniversalObject* item, const FieldCase& c, bool enumeration) {
  // One target per kind, each starting at a value that differs from its sample, so a read that
  // reports success without filling its target still fails the comparison.
  std::string text;
  int32_t number = 0;
  double real = 0;
  bool flag = false;
  switch (c.kind) {
    // A null result means that nothing of this kind sits under the id. It is tested first, so the
    // comparison counts only after a successful read; the same pattern holds in the other
    // branches.
    case Kind::Text: return item->GetShortText(c.id, text) != nullptr && text == SampleText(c.id);
    case Kind::LongInt:
      // The kind alone cannot tell which number to expect, as plain and enumeration fields are
      // both LongInt. The flag decides: 77 for the enumeration setter, 1234567 otherwise.
      return item->GetShortLongInt(c.id, number) != nullptr && number == (enumeration ? kSampleEnum : kSampleLong);
    case Kind::Double: return item->GetShortDouble(c.id, real) != nullptr && real == kSampleDouble;
    case Kind::Boolean: return item->GetShortBoolean(c.id, flag) != nullptr && flag;
  }
  // Each of the four kinds returns above; this answers false for a value outside the enumeration
  // and gives the function a return on every path.
  return false;
}

// A property of another value kind under the id.
void StoreForeign(TUniversalObject* item, const FieldCase& c) {
  // Two foreign values are enough for four kinds: a text field gets the number 5, and the number,
  // double and boolean fields get a text. For example 10024 (Material) receives 5 and 10012
  // receives "fremd". HoldsForeign repeats both values, so change them together.
  if (c.kind == Kind::Text) {
    item->SetShortLongInt(5, c.id);
  } else {
    item->SetShortText("fremd", c.id);
  }
}

// Counterpart of StoreForeign. It reads with the foreign kind and compares the value as well, so
// it fails both when a setter replaced the property by one of its own kind and when it only
// altered the content.
bool HoldsForeign(const TUniversalObject* item, const FieldCase& c) {
  std::string text;
  int32_t number = 0;
  if (c.kind == Kind::Text) return item->GetShortLongInt(c.id, number) != nullptr && number == 5;
  return item->GetShortText(c.id, text) != nullptr && text == "fremd";
}

// Expands to two lambdas separated by a comma, which land in readsSample and readsZero in that
// order. It therefore has to stay the last part of a FieldCase initialiser. The lambdas capture
// nothing: sample and zero are pasted in as expressions and evaluated at each call.
#define GETTER_CHECKS(Class, Field, sample, zero)                                     \
  [](const TUniversalObject* o) { return Class::Get##Field(o) == (sample); },        \
      [](const TUniversalObject* o) { return Class::Get##Field(o) == (zero); }

// Builds the name and both accessor calls from the same two words: TEXT(TRails, Material, 10024)
// yields the name "TRails::Material" and calls TRails::SetMaterial and TRails::GetMaterial. A
// misspelt field thus fails to compile, while a wrong id compiles and shows up as a failing test.
#define TEXT(Class, Field, Id)                                                                               \
  FieldCase{#Class "::" #Field, Id, Kind::Text, [](TUniversalObject* o) { Class::Set##Field(o, SampleText(Id)); }, \
            GETTER_CHECKS(Class, Field, SampleText(Id), std::string())}
// For a field that has a getter only. The nullptr becomes an empty setSample, so the row runs in
// GetterTest alone, with the value put in by StoreSample.
#define TEXT_GET(Class, Field, Id) \
  FieldCase{#Class "::" #Field, Id, Kind::Text, nullptr, GETTER_CHECKS(Class, Field, SampleText(Id), std::string())}
// Uses the large sample. A field whose accessors go through an enumeration belongs in ENUM
// instead.
#define LONG(Class, Field, Id)                                                                             \
  FieldCase{#Class "::" #Field, Id, Kind::LongInt, [](TUniversalObject* o) { Class::Set##Field(o, kSampleLong); }, \
            GETTER_CHECKS(Class, Field, kSampleLong, 0)}
#define LONG_GET(Class, Field, Id) \
  FieldCase{#Class "::" #Field, Id, Kind::LongInt, nullptr, GETTER_CHECKS(Class, Field, kSampleLong, 0)}
// For a field with a setter only. Both read checks are empty, as they must be empty together, and
// the row runs in SetterTest alone.
#define LONG_SET(Class, Field, Id)                                                                         \
  FieldCase{#Class "::" #Field, Id, Kind::LongInt, [](TUniversalObject* o) { Class::Set##Field(o, kSampleLong); }, \
            nullptr, nullptr}
// Differs from LONG in three ways: the "enum " prefix marks the row for IsEnumeration, the sample
// is 77, and the getter result is cast to int so that it can be compared whatever enumeration type
// it has. Without the prefix the tests would expect 1234567 under the id and fail.
#define ENUM(Class, Field, Id)                                                                             \
  FieldCase{"enum " #Class "::" #Field, Id, Kind::LongInt,                                                 \
            [](TUniversalObject* o) { Class::Set##Field(o, kSampleEnum); },                                \
            [](const TUniversalObject* o) { return static_cast<int>(Class::Get##Field(o)) == kSampleEnum; }, \
            [](const TUniversalObject* o) { return static_cast<int>(Class::Get##Field(o)) == 0; }}
// Compares with == rather than a tolerance; this works because 1234.5 and 0.0 are stored without
// rounding.
#define DOUBLE(Class, Field, Id)                                                                               \
  FieldCase{#Class "::" #Field, Id, Kind::Double, [](TUniversalObject* o) { Class::Set##Field(o, kSampleDouble); }, \
            GETTER_CHECKS(Class, Field, kSampleDouble, 0.0)}
#define DOUBLE_GET(Class, Field, Id) \
  FieldCase{#Class "::" #Field, Id, Kind::Double, nullptr, GETTER_CHECKS(Class, Field, kSampleDouble, 0.0)}
// The sample has to be true, since false is also what a missing field reads as and would prove
// nothing.
#define BOOL(Class, Field, Id)                                                                          \
  FieldCase{#Class "::" #Field, Id, Kind::Boolean, [](TUniversalObject* o) { Class::Set##Field(o, true); }, \
            GETTER_CHECKS(Class, Field, true, false)}
#define BOOL_GET(Class, Field, Id) \
  FieldCase{#Class "::" #Field, Id, Kind::Boolean, nullptr, GETTER_CHECKS(Class, Field, true, false)}
// Setter-only form of BOOL. The stored flag is still verified, through HoldsSample, although the
// class getter is not called.
#define BOOL_SET(Class, Field, Id) \
  FieldCase{#Class "::" #Field, Id, Kind::Boolean, [](TUniversalObject* o) { Class::Set##Field(o, true); }, nullptr, nullptr}

// The fields shared by all kinds on the custom article list.
std::vector<FieldCase> CommonCases() {
  // These ids are tested once through the list class itself and not repeated for each kind. Where
  // a kind also appears with one of them, as TBaseRails does with IsActive under 10004, that is a
  // row of its own: the class is part of the name, so the test names stay distinct.
  return {TEXT(TCustomArtikelList, ItemNo, 10000),
          BOOL(TCustomArtikelList, IsActive, 10004),
          TEXT(TCustomArtikelList, BaseUnitOfMeasure, 10005),
          TEXT(TCustomArtikelList, TypeOfArticle, 10006),
          TEXT(TCustomArtikelList, BaseArticle, 10007),
          LONG(TCustomArtikelList, NumberOfPiecesInArticle, 10046),
          TEXT(TCustomArtikelList, Manufacturer, 10047),
          TEXT(TCustomArtikelList, DesignationManufacturer, 10048),
          DOUBLE(TCustomArtikelList, Price, 10070),
          TEXT(TCustomArtikelList, Picture, 10072),
          TEXT(TCustomArtikelList, Description_DEU, 10076),
          TEXT(TCustomArtikelList, Description_ENG, 10077),
          TEXT(TCustomArtikelList, Description_FRA, 10078),
          TEXT(TCustomArtikelList, Description_ESP, 10079),
          TEXT(TCustomArtikelList, Description_ITA, 10080),
          ENUM(TCustomArtikelList, ArtikelRegion, 10096),
          ENUM(TCustomArtikelList, ArtikelZugehoerigkeit, 10098),
          TEXT(TCustomArtikelList, ItemNoCustomer1, 10099),
          TEXT(TCustomArtikelList, ItemNoCustomer2, 10101)};
}

// An id has a meaning only together with its class. 10014 is a weight in KG for TRails and in G
// for TRailSplices; 10073 is BracketItemNo for TRoofHooks and EndAdapterItemNo for TLumoraHooks.
// Even the kind can change: 10004 is a boolean on articles and the text Stadt on TPLZList. Take
// the id and the macro from the class at hand, not from a similar row. The table is kept by hand,
// so a new accessor is tested only once it has a row here.
std::vector<FieldCase> KindCases() {
  // The macro suffix records which accessors are expected to exist: no suffix for setter and
  // getter, _GET for read only, _SET for write only. When a missing accessor is added to a class,
  // widen its row too, or the new half stays untested.
  return {
      // Base rail profiles.
      BOOL(TBaseRails, IsActive, 10004), LONG(TBaseRails, BaseRailID, 10012), DOUBLE(TBaseRails, StaticIz, 10018),
      DOUBLE(TBaseRails, StaticIy, 10019), DOUBLE(TBaseRails, StaticWz, 10020), DOUBLE(TBaseRails, StaticWy, 10021),
      TEXT(TBaseRails, RailName, 10039), TEXT(TBaseRails, Picture, 10072),
      ENUM(TBaseRails, ArtikelZugehoerigkeit, 10098), TEXT_GET(TBaseRails, AttachmentSystem, 10106),
      // Rails.
      LONG(TRails, RailID, 10012), DOUBLE(TRails, LengthMM, 10008), DOUBLE(TRails, WidthMM, 10011),
      DOUBLE(TRails, WeightPerPieceKG, 10014), DOUBLE(TRails, WeightPerPieceKGPerM, 10015),
      LONG(TRails, BaseRail, 10016), DOUBLE(TRails, HeightMM, 10017), BOOL(TRails, HasTillbraceForRoofHook, 10022),
      BOOL(TRails, TillbraceConnectorUsable, 10023), TEXT(TRails, Material, 10024), TEXT(TRails, Color, 10030),
      LONG(TRails, NoOfScrews, 10037), DOUBLE(TRails, CrossSectionSurfaceMM, 10040), TEXT(TRails, SalesArgument, 10043),
      TEXT(TRails, ScrewItemNo, 10071), DOUBLE(TRails, HookMM, 10109),
      // Telescope rails.
      LONG(TTelescopeRails, TelescopeRailID, 10012), DOUBLE(TTelescopeRails, WidthMM, 10011),
      DOUBLE(TTelescopeRails, WeightPerPieceKG, 10014), DOUBLE(TTelescopeRails, WeightPerPieceKGPerM, 10015),
      LONG(TTelescopeRails, BaseRail, 10016), DOUBLE(TTelescopeRails, HeightMM, 10017),
      TEXT(TTelescopeRails, Material, 10024), TEXT(TTelescopeRails, Color, 10030),
      DOUBLE(TTelescopeRails, CrossSectionSurfaceMM, 10040), DOUBLE(TTelescopeRails, MaxLengthMM, 10041),
      DOUBLE(TTelescopeRails, MinLengthMM, 10042), TEXT(TTelescopeRails, SalesArgument, 10043),
      DOUBLE(TTelescopeRails, TotalLengthMM, 10044),
      // Rail splices.
      LONG(TRailSplices, RailSpliceID, 10012), DOUBLE(TRailSplices, LengthMM, 10008),
      DOUBLE(TRailSplices, WidthMM, 10011), DOUBLE(TRailSplices, WeightPerPieceG, 10014),
      DOUBLE(TRailSplices, WeightPerPieceGPerM, 10015), LONG(TRailSplices, BaseRail, 10016),
      DOUBLE(TRailSplices, HeightMM, 10017), BOOL(TRailSplices, TillbraceAvailable, 10023),
      TEXT(TRailSplices, Material, 10024), TEXT(TRailSplices, Color, 10030),
      DOUBLE(TRailSplices, SurfaceAreaSQMM, 10040), TEXT(TRailSplices, SalesArgument, 10043),
      // Rail caps.
      LONG(TRailCaps, CapID, 10012), DOUBLE(TRailCaps, GewichtG, 10014), LONG(TRailCaps, Grundschiene, 10016),
      LONG(TRailCaps, NoOfScrews, 10037), TEXT(TRailCaps, ScrewItemNo, 10071), ENUM(TRailCaps, Position, 10114),
      // Rail fasteners.
      LONG(TRailFasteners, RailFastenerID, 10012), DOUBLE(TRailFasteners, WeightPerPieceG, 10014),
      LONG(TRailFasteners, BaseRail, 10016), TEXT(TRailFasteners, Material, 10024),
      DOUBLE(TRailFasteners, LengthOfScrewMM, 10025), DOUBLE(TRailFasteners, SizeOfThreadMM, 10026),
      TEXT(TRailFasteners, SalesArgument, 10043), BOOL(TRailFasteners, HammerkopfFastening, 10054),
      BOOL(TRailFasteners, TillbraceFastening, 10055), TEXT(TRailFasteners, RoofhookItemNo, 10097),
      // Pavrocks.
      LONG(TPavrocks, PavrockID, 10012), DOUBLE(TPavrocks, StrainPressureSuctionParallelKN, 10031),
      DOUBLE(TPavrocks, StrainPressureVerticalKN, 10032), DOUBLE(TPavrocks, StrainSuctionVerticallKN, 10033),
      // Module clamps and end clamps.
      LONG(TModuleClamps, ModuleClampID, 10012), DOUBLE(TModuleClamps, LengthMM, 10008),
      DOUBLE(TModuleClamps, MaxHeightOfModuleFrameMM, 10009), DOUBLE(TModuleClamps, MinHeightOfModuleFrameMM, 10010),
      DOUBLE(TModuleClamps, WidthMM, 10011), DOUBLE(TModuleClamps, WeightPerPieceG, 10014),
      BOOL(TModuleClamps, TillbraceAvailable, 10023), TEXT(TModuleClamps, Material, 10024),
      DOUBLE(TModuleClamps, LengthOfScrewMM, 10025), DOUBLE(TModuleClamps, SizeOfThreadMM, 10026),
      TEXT(TModuleClamps, Color, 10030), BOOL(TModuleClamps, THeadedScrewAvailable, 10045),
      DOUBLE(TModuleClamps, MaxHeightOfModuleFrameQuarnMM, 10094),
      DOUBLE(TModuleClamps, MinHeightOfModuleFrameQuarnMM, 10095),
      LONG(TModuleEndClamps, ModuleEndClampID, 10012), DOUBLE(TModuleEndClamps, LengthMM, 10008),
      DOUBLE(TModuleEndClamps, WidthMM, 10011), DOUBLE(TModuleEndClamps, HeightOfModuleFrameMM, 10013),
      DOUBLE(TModuleEndClamps, WeightPerPieceG, 10014), BOOL(TModuleEndClamps, TillbraceAvailable, 10023),
      TEXT(TModuleEndClamps, Material, 10024), DOUBLE(TModuleEndClamps, LengthOfScrewMM, 10025),
      DOUBLE(TModuleEndClamps, SizeOfThreadMM, 10026), TEXT(TModuleEndClamps, Color, 10030),
      BOOL(TModuleEndClamps, THeadedScrewAvailable, 10045),
      // Laminate clamps (read only).
      LONG_GET(TLaminateClamps, LaminateClampID, 10012), DOUBLE_GET(TLaminateClamps, LengthMM, 10008),
      DOUBLE_GET(TLaminateClamps, MaxHeightOfModuleFrameMM, 10009),
      DOUBLE_GET(TLaminateClamps, MinHeightOfModuleFrameMM, 10010), DOUBLE_GET(TLaminateClamps, WidthMM, 10011),
      DOUBLE_GET(TLaminateClamps, WeightPerPieceG, 10014), BOOL_GET(TLaminateClamps, TillbraceAvailable, 10023),
      TEXT_GET(TLaminateClamps, Material, 10024), DOUBLE_GET(TLaminateClamps, LengthOfScrewMM, 10025),
      DOUBLE_GET(TLaminateClamps, SizeOfThreadMM, 10026), TEXT_GET(TLaminateClamps, Color, 10030),
      BOOL_GET(TLaminateClamps, THeadedScrewAvailable, 10045),
      LONG_GET(TLaminateEndClamps, LaminateEndClampID, 10012), DOUBLE_GET(TLaminateEndClamps, LengthMM, 10008),
      DOUBLE_GET(TLaminateEndClamps, WidthMM, 10011), DOUBLE_GET(TLaminateEndClamps, HeightOfModuleFrameMM, 10013),
      DOUBLE_GET(TLaminateEndClamps, WeightPerPieceG, 10014), BOOL_GET(TLaminateEndClamps, TillbraceAvailable, 10023),
      TEXT_GET(TLaminateEndClamps, Material, 10024), DOUBLE_GET(TLaminateEndClamps, LengthOfScrewMM, 10025),
      DOUBLE_GET(TLaminateEndClamps, SizeOfThreadMM, 10026), TEXT_GET(TLaminateEndClamps, Color, 10030),
      BOOL_GET(TLaminateEndClamps, THeadedScrewAvailable, 10045),
      // Brackets, wood screws, nuts, slipping protections.
      LONG(TBrackets, BracketID, 10012), DOUBLE(TBrackets, WeightPerPieceG, 10014), TEXT(TBrackets, Material, 10024),
      DOUBLE(TBrackets, LengthOfScrewMM, 10025), DOUBLE(TBrackets, SizeOfThreadMM, 10026),
      LONG(TBrackets, TypeOfApplication, 10029),
      LONG(TWoodScrews, WoodScrewID, 10012), DOUBLE(TWoodScrews, WeightPerPieceG, 10014),
      TEXT(TWoodScrews, Material, 10024), DOUBLE(TWoodScrews, LengthOfScrewMM, 10025),
      DOUBLE(TWoodScrews, SizeOfThreadMM, 10026), DOUBLE(TWoodScrews, MaximumSuctionVerticalToRoofKNperM2, 10027),
      TEXT(TWoodScrews, QualityCharacteristics, 10028), LONG(TWoodScrews, TypeOfApplication, 10029),
      TEXT(TWoodScrews, NutItemNo, 10093), LONG(TWoodScrews, NutNumber, 10115),
      LONG(TNuts, NutID, 10012), DOUBLE(TNuts, WeightPerPieceG, 10014), TEXT(TNuts, Material, 10024),
      DOUBLE(TNuts, SizeOfThreadMM, 10026),
      LONG(TSlippingProtections, SlippingProtectionID, 10012), DOUBLE(TSlippingProtections, WeightPerPieceG, 10014),
      TEXT(TSlippingProtections, Material, 10024), DOUBLE(TSlippingProtections, LengthOfScrewMM, 10025),
      DOUBLE(TSlippingProtections, SizeOfThreadMM, 10026), LONG(TSlippingProtections, AreaOfApplication, 10074),
      // Roof hooks.
      LONG(TRoofHooks, RoofhookID, 10012), DOUBLE(TRoofHooks, LengthMM, 10008), DOUBLE(TRoofHooks, WidthMM, 10011),
      DOUBLE(TRoofHooks, WeightPerPieceKG, 10014), DOUBLE(TRoofHooks, HeightMM, 10017),
      TEXT(TRoofHooks, Material, 10024), TEXT(TRoofHooks, Color, 10030),
      DOUBLE(TRoofHooks, StrainPressureSuctionParallelKN, 10031), DOUBLE(TRoofHooks, StrainPressureVerticalKN, 10032),
      DOUBLE(TRoofHooks, StrainSuctionVerticallKN, 10033), BOOL(TRoofHooks, ForPfanne, 10034),
      BOOL(TRoofHooks, ForSchiefer, 10035), BOOL(TRoofHooks, ForBiberschwanz, 10036),
      BOOL_SET(TRoofHooks, ForBlechfalz, 10050), BOOL_SET(TRoofHooks, ForSandwich, 10051),
      BOOL_SET(TRoofHooks, ForTrapez, 10052), BOOL(TRoofHooks, ForWelleternit, 10053),
      LONG(TRoofHooks, NoOfScrewsForRafterRoofbeamFastening, 10037), DOUBLE(TRoofHooks, SizeOfScrews, 10038),
      TEXT(TRoofHooks, ScrewItemNo, 10071), TEXT(TRoofHooks, BracketItemNo, 10073),
      ENUM(TRoofHooks, BefestigungsArt, 10100), TEXT(TRoofHooks, Bracket2ItemNo, 10102),
      BOOL(TRoofHooks, AnVertSchiene, 10103), BOOL(TRoofHooks, ForHolzUnterkonstruktion, 10123),
      BOOL(TRoofHooks, ForBetonUnterkonstruktion, 10124), BOOL(TRoofHooks, ForPignatteUnterkonstruktion, 10125),
      // Lumora hooks (adapters).
      LONG(TLumoraHooks, AdapterID, 10012), DOUBLE(TLumoraHooks, LengthMM, 10008),
      DOUBLE(TLumoraHooks, WidthMM, 10011), DOUBLE(TLumoraHooks, WeightPerPieceKG, 10014),
      DOUBLE(TLumoraHooks, HeightMM, 10017), TEXT(TLumoraHooks, Material, 10024), TEXT(TLumoraHooks, Color, 10030),
      DOUBLE(TLumoraHooks, StrainPressureSuctionParallelKN, 10031),
      DOUBLE(TLumoraHooks, StrainPressureVerticalKN, 10032), DOUBLE(TLumoraHooks, StrainSuctionVerticallKN, 10033),
      BOOL(TLumoraHooks, ForPfanne, 10034), BOOL(TLumoraHooks, ForSchiefer, 10035),
      BOOL(TLumoraHooks, ForBiberschwanz, 10036), BOOL_SET(TLumoraHooks, ForBlechfalz, 10050),
      BOOL_SET(TLumoraHooks, ForSandwich, 10051), BOOL(TLumoraHooks, ForTrapez, 10052),
      BOOL(TLumoraHooks, ForWelleternit, 10053), LONG(TLumoraHooks, NoOfScrewsForRafterRoofbeamFastening, 10037),
      DOUBLE(TLumoraHooks, SizeOfScrews, 10038), TEXT(TLumoraHooks, ScrewItemNo, 10071),
      TEXT(TLumoraHooks, EndAdapterItemNo, 10073), BOOL(TLumoraHooks, Endadapter, 10088),
      BOOL(TLumoraHooks, Quermontage, 10089), BOOL(TLumoraHooks, Hochkantmontage, 10090),
      ENUM(TLumoraHooks, Typ, 10092), BOOL(TLumoraHooks, ForHolzUnterkonstruktion, 10123),
      BOOL(TLumoraHooks, ForBetonUnterkonstruktion, 10124), BOOL(TLumoraHooks, ForPignatteUnterkonstruktion, 10125),
      // Hanger bolts.
      LONG(THangerBolts, HangerboltID, 10012), DOUBLE(THangerBolts, LengthMM, 10008),
      DOUBLE(THangerBolts, WeightPerPieceG, 10014), TEXT(THangerBolts, Material, 10024),
      TEXT(THangerBolts, Color, 10030), DOUBLE(THangerBolts, StrainPressureSuctionParallelKN, 10031),
      DOUBLE(THangerBolts, StrainPressureVerticalKN, 10032), DOUBLE(THangerBolts, StrainSuctionVerticalKN, 10033),
      BOOL(THangerBolts, ForPfanne, 10034), BOOL(THangerBolts, ForSchiefer, 10035),
      BOOL(THangerBolts, ForBiberschwanz, 10036), TEXT(THangerBolts, SalesArguments, 10043),
      DOUBLE(THangerBolts, LengthOfThreadMM, 10049), BOOL(THangerBolts, ForBlechfalz, 10050),
      BOOL(THangerBolts, ForSandwich, 10051), BOOL(THangerBolts, ForTrapez, 10052),
      BOOL(THangerBolts, ForWelleternit, 10053), TEXT(THangerBolts, BracketItemNo, 10073),
      // Quarn sheets.
      LONG(TQuarnBleche, BlechID, 10012), DOUBLE(TQuarnBleche, Length, 10008), DOUBLE(TQuarnBleche, Width, 10011),
      DOUBLE(TQuarnBleche, WeightPerPieceG, 10014), DOUBLE(TQuarnBleche, Height, 10017),
      DOUBLE(TQuarnBleche, StrainPressureSuctionParallelKN, 10031),
      DOUBLE(TQuarnBleche, StrainPressureVerticalKN, 10032), DOUBLE(TQuarnBleche, StrainSuctionVerticalKN, 10033),
      LONG(TQuarnBleche, NoOfScrews, 10037), TEXT(TQuarnBleche, ScrewItemNo, 10071),
      ENUM(TQuarnBleche, BlechTyp, 10091), BOOL(TQuarnBleche, DripStop, 10104),
      TEXT_GET(TQuarnBleche, AttachmentSystem, 10106), BOOL(TQuarnBleche, ForHolzUnterkonstruktion, 10123),
      BOOL(TQuarnBleche, ForBetonUnterkonstruktion, 10124), BOOL(TQuarnBleche, ForPignatteUnterkonstruktion, 10125),
      TEXT_GET(TQuarnBleche, WoodScrewItemNo, 10127),
      // Suction protections.
      LONG(TSogsicherungen, SogsicherungID, 10012), TEXT_GET(TSogsicherungen, AttachmentSystem, 10106),
      ENUM(TSogsicherungen, SogsicherungsType, 10111), LONG(TSogsicherungen, BefestigerAnzahl, 10112),
      TEXT(TSogsicherungen, BefestigerNummer, 10113), DOUBLE(TSogsicherungen, LaengeMaxInMM, 10116),
      DOUBLE(TSogsicherungen, LaengeMinInMM, 10117), BOOL(TSogsicherungen, IsSchwarzEloxiert, 10118),
      // Rubber parts.
      LONG(TGummis, GummiID, 10012), DOUBLE(TGummis, MaxModuleHeight, 10107), ENUM(TGummis, GummiType, 10110),
      // Postcodes.
      LONG_SET(TPLZList, PLZID, 10000), TEXT(TPLZList, PLZ, 10001), TEXT(TPLZList, SLZ, 10002),
      TEXT(TPLZList, WLZ, 10003), TEXT(TPLZList, Stadt, 10004), BOOL(TPLZList, Fussnote3, 10005),
      TEXT(TPLZList, BL, 10006), TEXT(TPLZList, Landkreis, 10007),
      // Module catalogue records.
      TEXT(TModulListe, Hersteller, 2001), TEXT(TModulListe, Modell, 2002), DOUBLE(TModulListe, Length, 2003),
      DOUBLE(TModulListe, Width, 2004), DOUBLE(TModulListe, Height, 2005), DOUBLE(TModulListe, Power, 2006),
      DOUBLE(TModulListe, Weight, 2007), DOUBLE(TModulListe, MaxPressure, 2009), BOOL(TModulListe, ShortSide, 2010),
      TEXT(TModulListe, ModuleID, 2011), TEXT(TModulListe, ItemNoCustomer1, 2012),
      TEXT(TModulListe, ItemNoCustomer2, 2013), BOOL(TModulListe, IsFramed, 2014),
      BOOL(TModulListe, IsEditable, 2015), DOUBLE(TModulListe, KlemmenAbstandKurz, 2016),
      DOUBLE(TModulListe, KlemmenAbstandLang, 2017), DOUBLE(TModulListe, KlemmDeltaKurz, 2018),
      DOUBLE(TModulListe, KlemmDeltaLang, 2019), BOOL(TModulListe, FirstSolar, 2022),
  };
}

// Builds the whole table anew at each call, so callers own their copy and may move rows out of it.
std::vector<FieldCase> AllCases() {
  std::vector<FieldCase> all = CommonCases();
  // The temporary vector lives until the loop ends. The reference is not const, so the move really
  // takes the strings and functions over; with a const reference it would silently copy them.
  for (FieldCase& c : KindCases()) all.push_back(std::move(c));
  return all;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FieldCase. A failure then names its parameter as "TRails::Color (10030)" and not as a dump of
// bytes.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name << " (" << c.id << ")"; }

// Takes a plain function pointer, so the filters passed in must be lambdas without captures. The
// order of the table is kept.
std::vector<FieldCase> Where(bool (*keep)(const FieldCase&)) {
  std::vector<FieldCase> kept;
  for (FieldCase& c : AllCases()) {
    // The filter looks at the row before it is moved; afterwards its functions could no longer be
    // relied on.
    if (keep(c)) kept.push_back(std::move(c));
  }
  return kept;
}

// With start position 0, rfind can match only at the very beginning: "enum TGummis::GummiType"
// gives 0, "TGummis::GummiID" gives npos. A class or field that merely contains the word is not
// taken for an enumeration.
bool IsEnumeration(const FieldCase& c) { return c.name.rfind("enum ", 0) == 0; }

// GoogleTest wants letters, digits and underscores, and no name twice within a suite. Colons and
// blanks are dropped and the id is added: "enum TRailCaps::Position" with 10114 becomes
// enumTRailCapsPosition_10114. Entering the same class, field and id twice would therefore clash.
std::string CaseName(const ::testing::TestParamInfo<FieldCase>& info) {
  std::string name;
  for (const char ch : info.param.name) {
    // The cast is needed because std::isalnum is undefined for negative values, which a plain char
    // can hold.
    if (std::isalnum(static_cast<unsigned char>(ch))) name.push_back(ch);
  }
  return name + "_" + std::to_string(info.param.id);
}

// Has no state of its own; each test makes a fresh ScratchItem. The instantiation at the end
// admits only rows with a setter, so the tests call setSample without checking it.
class SetterTest : public ::testing::TestWithParam<FieldCase> {};

// Proves the id and kind by reading the item directly, not through the class getter, so a setter
// and getter that share the same wrong id cannot cover for each other.
TEST_P(SetterTest, WritesTheFieldIdWithItsKindAndNothingElse) {
  const FieldCase& c = GetParam();
  ScratchItem scratch;
  c.setSample(scratch.item);
  EXPECT_TRUE(HoldsSample(scratch.item, c, IsEnumeration(c)));
  // Compares the complete list of ids. A setter for 10031 that also touched 10032 would pass the
  // value check above and fail here. The braces make a vector with the single element c.id, not
  // one of that length.
  EXPECT_EQ(articletest::ShortIds(scratch.item), std::vector<int32_t>{c.id}) << "the setter wrote other ids";
  c.setSample(nullptr);  // no item: nothing happens
}

// The property of the other kind is stored first, so the setter meets an occupied id. Afterwards
// it must be unchanged: a "fremd" under 10012 is still "fremd" after the setter was called with
// 1234567.
TEST_P(SetterTest, LeavesAPropertyOfAnotherKindAlone) {
  const FieldCase& c = GetParam();
  ScratchItem scratch;
  StoreForeign(scratch.item, c);
  c.setSample(scratch.item);
  EXPECT_TRUE(HoldsForeign(scratch.item, c));
}

// Counterpart of SetterTest for rows with read checks; both readsSample and readsZero can be
// called here without a test for empty.
class GetterTest : public ::testing::TestWithParam<FieldCase> {};

// The order matters: the zero checks need the item while it is still empty, and the sample is
// stored only after them. The value is put in directly, so a faulty setter cannot make a getter
// test fail.
TEST_P(GetterTest, ReadsTheFieldIdAndZeroWhenMissing) {
  const FieldCase& c = GetParam();
  ScratchItem scratch;
  EXPECT_TRUE(c.readsZero(scratch.item)) << "missing field";
  EXPECT_TRUE(c.readsZero(nullptr)) << "no item";
  if (IsEnumeration(c)) {
    // Enumeration rows need 77 here, the value their readsSample compares with; StoreSample knows
    // only the kind LongInt and would store 1234567.
    scratch.item->SetShortLongInt(kSampleEnum, c.id);
  } else {
    StoreSample(scratch.item, c);
  }
  EXPECT_TRUE(c.readsSample(scratch.item));
}

// The id is occupied, but by the wrong kind: a text field holding 5 must read as an empty string,
// and a number field holding "fremd" as 0. No conversion between kinds is accepted.
TEST_P(GetterTest, ReadsAPropertyOfAnotherKindAsZero) {
  const FieldCase& c = GetParam();
  ScratchItem scratch;
  StoreForeign(scratch.item, c);
  EXPECT_TRUE(c.readsZero(scratch.item));
}

// Picks the rows with a setter. The test names combine prefix, suite, test and CaseName, as in
// AllKinds/SetterTest.LeavesAPropertyOfAnotherKindAlone/TRailsColor_10030, which can be used to
// run a single field.
INSTANTIATE_TEST_SUITE_P(AllKinds, SetterTest,
                         ::testing::ValuesIn(Where([](const FieldCase& c) { return static_cast<bool>(c.setSample); })),
                         CaseName);
// Picks the rows with read checks, which leaves out those made by LONG_SET and BOOL_SET. Rows with
// both accessors run in both suites.
INSTANTIATE_TEST_SUITE_P(AllKinds, GetterTest,
                         ::testing::ValuesIn(Where([](const FieldCase& c) { return static_cast<bool>(c.readsSample); })),
                         CaseName);

}  // namespace
