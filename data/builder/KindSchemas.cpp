/*
 * Builds the table of source descriptions that drives the reading and checking of the product
 * data. Small helpers each make one column with its field id, value kind and bounds; Article and
 * Table combine such columns with the list class that supplies the output file, item key and
 * factories. BuildSchemas puts the kinds together in reading order, and AllKindSchemas builds that
 * vector once and hands out the same reference. The column names are those of the source headers
 * and differ between kinds even where the field id is the same, so names and ids have to be
 * changed with care.
 */
#include "data/builder/KindSchemas.h"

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
#include "productstore/DBWlzSlzAUT_.h"
#include "productstore/DBWlzSlz_.h"
#include "productstore/DBWoodScrew_.h"

namespace productdata {

namespace {

namespace A = ArticleId;

// Upper bounds that no real article exceeds; they catch slipped digits.
constexpr double kMaxLengthMM = 20000.0;
// DemoPriceList.cpp holds its own copy of this bound for the prices of its CSV; change both
// together, or the two sources accept different prices.
constexpr double kMaxPrice = 100000.0;
constexpr double kMaxGrams = 100000.0;
constexpr double kMaxKilograms = 1000.0;
// Also used with its sign reversed as the lower bound of suction loads, see Loads.
constexpr double kMaxLoadKN = 100.0;

// Keys start at 1, which leaves 0 free to mean "no particular item" in a KeyRef that allows it.
// The upper bound of nine digits fits an int32_t. Kinds that store their key in another field than
// RowKey pass their own id.
ColumnSpec Key(const std::string& name, int32_t id = A::RowKey) {
  ColumnSpec c{name, id, ValueKind::LongInt};
  c.minimum = 1;
  c.maximum = 999999999;
  return c;
}

ColumnSpec Text(const std::string& name, int32_t id, bool required = false) {
  ColumnSpec c{name, id, ValueKind::Text};
  c.required = required;
  return c;
}

// The fourth initializer sets required, so an empty cell is refused even though the list of
// allowed texts does not mention it. The initializers follow the member order of ColumnSpec;
// reordering its members would change their meaning here.
ColumnSpec OneOf(const std::string& name, int32_t id, std::vector<std::string> allowed) {
  ColumnSpec c{name, id, ValueKind::Text, true};
  c.allowed = std::move(allowed);
  return c;
}

// The kinds are the names given to Article in BuildSchemas, and an article of one of them is
// enough. Required stays false, because an empty reference is allowed.
ColumnSpec ItemNoRef(const std::string& name, int32_t id, std::vector<std::string> kinds) {
  ColumnSpec c{name, id, ValueKind::Text};
  c.itemNoOf = std::move(kinds);
  return c;
}

// The minimum is 0 in both cases; whether 0 is really acceptable is carried by zeroKeyAllowed
// alone. The kind must be spelled as in its schema, such as "baserail".
ColumnSpec KeyRef(const std::string& name, int32_t id, const std::string& kind, bool zeroAllowed) {
  ColumnSpec c{name, id, ValueKind::LongInt};
  c.minimum = 0;
  c.maximum = 999999999;
  c.keyOf = kind;
  c.zeroKeyAllowed = zeroAllowed;
  return c;
}

// The bounds travel as double because ColumnSpec shares them between number kinds; a double holds
// every 32-bit integer exactly.
ColumnSpec Long(const std::string& name, int32_t id, double minimum, double maximum) {
  ColumnSpec c{name, id, ValueKind::LongInt};
  c.minimum = minimum;
  c.maximum = maximum;
  return c;
}

ColumnSpec Num(const std::string& name, int32_t id, double minimum, double maximum) {
  ColumnSpec c{name, id, ValueKind::Double};
  c.minimum = minimum;
  c.maximum = maximum;
  return c;
}

ColumnSpec Flag(const std::string& name, int32_t id) { return ColumnSpec{name, id, ValueKind::Boolean}; }

// The value is written with its low seven bits, so a maximum must stay below 128. The largest one
// used here is 18, for BlechTyp.
ColumnSpec Enum(const std::string& name, int32_t id, double minimum, double maximum) {
  ColumnSpec c{name, id, ValueKind::Enum};
  c.minimum = minimum;
  c.maximum = maximum;
  return c;
}

// For kinds whose format is the check, such as a GUID or a list of regions; the numeric bounds
// stay at their wide defaults.
ColumnSpec Special(const std::string& name, int32_t id, ValueKind kind, bool required = false) {
  ColumnSpec c{name, id, kind};
  c.required = required;
  return c;
}

// Lengths and measures in mm, weights, prices and admissible loads.
ColumnSpec Mm(const std::string& name, int32_t id) { return Num(name, id, 0, kMaxLengthMM); }
// The minimum is 1, not merely above 0, so a length of 0.5 mm is refused as well as 0. Mm is the
// choice where 0 may stand in the source.
ColumnSpec PositiveMm(const std::string& name, int32_t id) { return Num(name, id, 1, kMaxLengthMM); }
// Grams and Kilograms fill the same field, and the schema records no conversion: 250 from a nut
// means grams, 2.5 from a rail means kilograms. Whoever reads WeightPerPiece has to know the kind.
ColumnSpec Grams(const std::string& name) { return Num(name, A::WeightPerPiece, 0, kMaxGrams); }
ColumnSpec Kilograms(const std::string& name) { return Num(name, A::WeightPerPiece, 0, kMaxKilograms); }
// WriteDemoPriceList later reads this field to decide whether an article already has a price.
ColumnSpec Price() { return Num("Price", A::Price, 0, kMaxPrice); }
ColumnSpec Picture() { return Text("Picture", A::Picture); }
ColumnSpec Material() { return Text("Material", A::Material); }
ColumnSpec Color() { return Text("Color", A::Color); }
ColumnSpec ScrewRef() { return ItemNoRef("ScrewItemNo", A::ScrewItemNo, {"woodscrew"}); }
// The defaults suit the rail kinds. The rail cap passes its own header name, and the rail fastener
// allows key 0, which fits every profile.
ColumnSpec BaseRailRef(const std::string& name = "BaseRail", bool zeroAllowed = false) {
  return KeyRef(name, A::BaseRail, "baserail", zeroAllowed);
}
// Suction is entered as a negative load: -2.5 lies in the range from -100 to 0, while 2.5 is
// refused. The header name is a parameter because some sources spell it with a double l
// ("Verticall"); both spellings go to the same field.
std::vector<ColumnSpec> Loads(const std::string& suctionName) {
  return {Num("StrainPressureSuctionParallelKN", A::StrainPressureSuctionParallelKN, 0, kMaxLoadKN),
          Num("StrainPressureVerticalKN", A::StrainPressureVerticalKN, 0, kMaxLoadKN),
          Num(suctionName, A::StrainSuctionVerticalKN, -kMaxLoadKN, 0)};
}
std::vector<ColumnSpec> Substructures() {
  return {Flag("ForHolzUnterkonstruktion", A::ForHolzUnterkonstruktion),
          Flag("ForBetonUnterkonstruktion", A::ForBetonUnterkonstruktion),
          Flag("ForPignatteUnterkonstruktion", A::ForPignatteUnterkonstruktion)};
}

// The columns every article source carries after its row key: the sixteen of
// every article table and the product lines the article is sold for (a column
// of the product database for sheets and suction protections only; the other
// kinds carry it in the product data files, where the price templates of the
// product lines read it).
std::vector<ColumnSpec> CommonArticleColumns() {
  // Three of these must be filled: ItemNo, the German description and, through OneOf,
  // TypeOfArticle. A piece count of 0 is refused, so a single article carries 1.
  return {Text("ItemNo", A::ItemNo, true),
          Text("ItemNoCustomer1", A::ItemNoCustomer1),
          Text("ItemNoCustomer2", A::ItemNoCustomer2),
          Text("Description_DEU", A::DescriptionDEU, true),
          Text("Description_ENG", A::DescriptionENG),
          Text("Description_FRA", A::DescriptionFRA),
          Text("Description_ESP", A::DescriptionESP),
          Text("Description_ITA", A::DescriptionITA),
          Flag("IsActive", A::IsActive),
          Text("BaseUnitOfMeasure", A::BaseUnitOfMeasure),
          Text("Manufacturer", A::Manufacturer),
          Text("DesignationManufacturer", A::DesignationManufacturer),
          Long("NumberOfPiecesInArticle", A::NumberOfPiecesInArticle, 1, 10000),
          Text("BaseArticle", A::BaseArticle),
          OneOf("TypeOfArticle", A::TypeOfArticle, {kEinzelartikel, kSetArticle}),
          Enum("ArtikelZugehoerigkeit", A::ArtikelZugehoerigkeit, 1, 3),
          Special("AttachmentSystem", A::AttachmentSystem, ValueKind::Systems)};
}

// Gives each list class a plain function that returns the base type, so that its address fits the
// makeList pointer of KindSchema.
template <class TList>
std::unique_ptr<TUniversalList> MakeList() {
  return std::make_unique<TList>();
}

// Describes a kind whose rows are articles. The source path follows from the kind, so "rail" is
// read from "articles/rail.csv", and the list class supplies the output file, item key and item
// factory. isArticle keeps its default of true, which is what makes the price list visit the kind.
template <class TList>
KindSchema Article(const std::string& kind, std::string keyColumn, std::vector<ColumnSpec> columns,
                   RowRule rule = RowRule::None) {
  KindSchema schema;
  schema.kind = kind;
  schema.sourceFile = "articles/" + kind + ".csv";
  schema.outputFile = TList::DataFileName;
  schema.itemKey = TList::ItemKey;
  schema.makeList = &MakeList<TList>;
  schema.newItem = &TList::NewItem;
  // The key has to come first, because hasRowKey declares the first column to be the unique row
  // key. The common columns follow, then those of the kind.
  schema.columns.push_back(Key(keyColumn));
  for (ColumnSpec& c : CommonArticleColumns()) schema.columns.push_back(std::move(c));
  for (ColumnSpec& c : columns) schema.columns.push_back(std::move(c));
  schema.rule = rule;
  return schema;
}

// Describes a kind without the common article columns. They are taken as passed, so the caller
// puts the row key first or clears hasRowKey afterwards. With isArticle false the price list skips
// the kind.
template <class TList>
KindSchema Table(const std::string& kind, std::string sourceFile, std::vector<ColumnSpec> columns) {
  KindSchema schema;
  schema.kind = kind;
  schema.sourceFile = std::move(sourceFile);
  schema.outputFile = TList::DataFileName;
  schema.itemKey = TList::ItemKey;
  schema.makeList = &MakeList<TList>;
  schema.newItem = &TList::NewItem;
  schema.isArticle = false;
  schema.columns = std::move(columns);
  return schema;
}

// Lets fixed columns and the groups from Loads and Substructures stand in one list, in the order
// given. The columns are copied, since the elements of an initializer_list are const.
std::vector<ColumnSpec> Join(std::initializer_list<std::vector<ColumnSpec>> parts) {
  std::vector<ColumnSpec> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The order here is the reading order, and it also settles duplicates in the price list: an
// article number found in two kinds takes the price of the earlier one. It does not put referenced
// kinds first; rails name wood screws, which come several entries later.
std::vector<KindSchema> BuildSchemas() {
  std::vector<KindSchema> schemas;

  // The source lies among the articles, but base rails have no article number or description, so
  // this is a Table with its path written out. Rails, splices, caps and fasteners refer to its
  // key. The minimum of 0.01 keeps the four static values above zero.
  schemas.push_back(Table<TBaseRails>(
      "baserail", "articles/baserail.csv",
      {Key("BaseRailID"), Text("RailName", A::RailName, true), Num("StaticIz", A::StaticIz, 0.01, 10000),
       Num("StaticIy", A::StaticIy, 0.01, 10000), Num("StaticWz", A::StaticWz, 0.01, 10000),
       Num("StaticWy", A::StaticWy, 0.01, 10000), Enum("ArtikelZugehoerigkeit", A::ArtikelZugehoerigkeit, 1, 3),
       Flag("IsActive", A::IsActive), Picture(), Special("AttachmentSystem", A::AttachmentSystem, ValueKind::Systems)}));

  // TillbraceConnectorUsable goes into the TillbraceAvailable field that splices and clamps fill
  // from a column of that name.
  schemas.push_back(Article<TRails>(
      "rail", "RailID",
      {Price(), Kilograms("WeightPerPieceKG"), Num("WeightPerPieceKGPerM", A::WeightPerMetre, 0, 100), Material(),
       PositiveMm("LengthMM", A::LengthMM), Mm("WidthMM", A::WidthMM), Mm("HeightMM", A::HeightMM), Color(),
       Num("CrossSectionSurfaceMM", A::CrossSectionSurfaceMM, 0, 100000),
       Flag("HasTillbraceForRoofHook", A::HasTillbraceForRoofHook),
       Flag("TillbraceConnectorUsable", A::TillbraceAvailable), Text("SalesArgument", A::SalesArgument),
       BaseRailRef(), Picture(), Enum("ArtikelRegion", A::ArtikelRegion, 0, 6), Mm("HookMM", A::HookMM), ScrewRef(),
       Long("NoOfScrews", A::NoOfScrews, 0, 100)}));

  // The rule compares only the minimum and maximum length: 2000 to 3000 passes, 3000 to 2000 does
  // not. TotalLengthMM is checked on its own, as a positive length.
  schemas.push_back(Article<TTelescopeRails>(
      "telescoperail", "TelescopeRailID",
      {Price(), Kilograms("WeightPerPieceKG"), Num("WeightPerPieceKGPerM", A::WeightPerMetre, 0, 100), Material(),
       PositiveMm("TotalLengthMM", A::TotalLengthMM), PositiveMm("MinLengthMM", A::MinLengthMM),
       PositiveMm("MaxLengthMM", A::MaxLengthMM), Mm("WidthMM", A::WidthMM), Mm("HeightMM", A::HeightMM), Color(),
       Num("CrossSectionSurfaceMM", A::CrossSectionSurfaceMM, 0, 100000), Text("SalesArgument", A::SalesArgument),
       BaseRailRef(), Picture()},
      RowRule::LengthRange));

  // Both weights are in grams here, while the rails fill the same two fields in kilograms.
  // SurfaceAreaSQMM goes into CrossSectionSurfaceMM with a wider bound, ten million instead of the
  // rails' 100000.
  schemas.push_back(Article<TRailSplices>(
      "railsplice", "RailSpliceID",
      {Price(), Grams("WeightPerPieceG"), Num("WeightPerPieceGPerM", A::WeightPerMetre, 0, kMaxGrams), Material(),
       Mm("LengthMM", A::LengthMM), Mm("WidthMM", A::WidthMM), Mm("HeightMM", A::HeightMM), Color(),
       Num("SurfaceAreaSQMM", A::CrossSectionSurfaceMM, 0, 1e7), Flag("TillbraceAvailable", A::TillbraceAvailable),
       Text("SalesArgument", A::SalesArgument), BaseRailRef(), Picture()}));

  // The German headers GewichtG and Grundschiene fill the shared WeightPerPiece and BaseRail
  // fields.
  schemas.push_back(Article<TRailCaps>(
      "railcap", "CapID",
      {Price(), Picture(), Grams("GewichtG"), BaseRailRef("Grundschiene"), ScrewRef(),
       Long("NoOfScrews", A::NoOfScrews, 0, 100), Enum("Position", A::Position, 0, 1)}));

  schemas.push_back(Article<TPavrocks>(
      "pavrock", "PavrockID", Join({{Price()}, Loads("StrainSuctionVerticallKN"), {Picture()}})));

  // The rule covers both pairs of frame heights, the general one and the Quarn one. The column
  // bounds alone would let a minimum of 50 stand beside a maximum of 30.
  schemas.push_back(Article<TModuleClamps>(
      "moduleclamp", "ModuleClampID",
      {Price(), Grams("WeightPerPieceG"), Material(), Mm("LengthMM", A::LengthMM), Mm("WidthMM", A::WidthMM), Color(),
       Num("MinHeightOfModuleFrameMM", A::MinHeightOfModuleFrameMM, 0, 200),
       Num("MaxHeightOfModuleFrameMM", A::MaxHeightOfModuleFrameMM, 0, 200),
       Num("MinHeightOfModuleFrameQuarnMM", A::MinHeightOfModuleFrameQuarnMM, 0, 200),
       Num("MaxHeightOfModuleFrameQuarnMM", A::MaxHeightOfModuleFrameQuarnMM, 0, 200),
       Mm("LengthOfScrewMM", A::LengthOfScrewMM), Mm("SizeOfThreadMM", A::SizeOfThreadMM),
       Flag("TillbraceAvailable", A::TillbraceAvailable), Flag("THeadedScrewAvailable", A::THeadedScrewAvailable),
       Picture()},
      RowRule::FrameRanges));

  // An end clamp has one frame height instead of a range, so it needs no row rule; the height
  // starts at 1, so 0 is refused.
  schemas.push_back(Article<TModuleEndClamps>(
      "moduleendclamp", "ModuleEndClampID",
      {Price(), Grams("WeightPerPieceG"), Material(), Mm("LengthMM", A::LengthMM), Mm("WidthMM", A::WidthMM), Color(),
       Num("HeightOfModuleFrameMM", A::HeightOfModuleFrameMM, 1, 200), Mm("LengthOfScrewMM", A::LengthOfScrewMM),
       Mm("SizeOfThreadMM", A::SizeOfThreadMM), Flag("TillbraceAvailable", A::TillbraceAvailable),
       Flag("THeadedScrewAvailable", A::THeadedScrewAvailable), Picture()}));

  schemas.push_back(Article<TBrackets>(
      "bracket", "BracketID",
      {Price(), Grams("WeightPerPieceG"), Material(), Mm("LengthOfScrewMM", A::LengthOfScrewMM),
       Mm("SizeOfThreadMM", A::SizeOfThreadMM), Long("TypeOfApplication", A::TypeOfApplication, 0, 100), Picture()}));

  schemas.push_back(Article<TNuts>(
      "nut", "NutID", {Price(), Grams("WeightPerPieceG"), Material(), Mm("SizeOfThreadMM", A::SizeOfThreadMM), Picture()}));

  // A screw's NutItemNo may name a nut or another wood screw. The maximum suction is a positive
  // limit here, unlike the negative suction loads of Loads.
  schemas.push_back(Article<TWoodScrews>(
      "woodscrew", "WoodScrewID",
      {Price(), Grams("WeightPerPieceG"), Material(), Mm("LengthOfScrewMM", A::LengthOfScrewMM),
       Mm("SizeOfThreadMM", A::SizeOfThreadMM),
       Num("MaximumSuctionVerticalToRoofKNperM2", A::MaximumSuctionVerticalToRoofKNperM2, 0, kMaxLoadKN),
       Text("QualityCharacteristics", A::QualityCharacteristics),
       Long("TypeOfApplication", A::TypeOfApplication, 0, 100), Picture(), Long("NutNumber", A::NutNumber, 0, 100),
       ItemNoRef("NutItemNo", A::NutItemNo, {"nut", "woodscrew"})}));

  schemas.push_back(Article<THangerBolts>(
      "hangerbolt", "HangerboltID",
      Join({{Price(), Grams("WeightPerPieceG"), PositiveMm("LengthMM", A::LengthMM),
             Mm("LengthOfThreadMM", A::LengthOfThreadMM), Material(), Color()},
            Loads("StrainSuctionVerticalKN"),
            {Text("SalesArguments", A::SalesArgument), Flag("ForPfanne", A::ForPfanne),
             Flag("ForSchiefer", A::ForSchiefer), Flag("ForBiberschwanz", A::ForBiberschwanz),
             Flag("ForWelleternit", A::ForWelleternit), Flag("ForTrapez", A::ForTrapez),
             Flag("ForSandwich", A::ForSandwich), Flag("ForBlechfalz", A::ForBlechfalz),
             ItemNoRef("BracketItemNo", A::BracketItemNo, {"bracket"}), Picture()}})));

  // The long screw count header fills the same NoOfScrews field as the short one of other kinds,
  // with a tighter limit of 20. The two bracket references have a field each.
  schemas.push_back(Article<TRoofHooks>(
      "roofhook", "RoofhookID",
      Join({{Price(), Kilograms("WeightPerPieceKG"), Material(), PositiveMm("LengthMM", A::LengthMM),
             Mm("WidthMM", A::WidthMM), Mm("HeightMM", A::HeightMM), Color()},
            Loads("StrainSuctionVerticallKN"),
            {Flag("ForPfanne", A::ForPfanne), Flag("ForSchiefer", A::ForSchiefer),
             Flag("ForBiberschwanz", A::ForBiberschwanz), Flag("ForWelleternit", A::ForWelleternit),
             Flag("AnVertSchiene", A::AnVertSchiene), ScrewRef(),
             Long("NoOfScrewsForRafterRoofbeamFastening", A::NoOfScrews, 0, 20),
             Num("SizeOfScrews", A::SizeOfScrews, 0, 30), ItemNoRef("BracketItemNo", A::BracketItemNo, {"bracket"}),
             ItemNoRef("Bracket2ItemNo", A::Bracket2ItemNo, {"bracket"}), Picture(),
             Enum("BefestigungsArt", A::BefestigungsArt, 0, 2)},
            Substructures()})));

  // EndAdapterItemNo is stored in BracketItemNo, the field that names a bracket in hanger bolts
  // and roof hooks. In an adapter it names another adapter, so code following the reference must
  // look at the kind.
  schemas.push_back(Article<TLumoraHooks>(
      "adapter", "AdapterID",
      Join({{Price(), Kilograms("WeightPerPieceKG"), Material(), PositiveMm("LengthMM", A::LengthMM),
             Mm("WidthMM", A::WidthMM), Mm("HeightMM", A::HeightMM), Color()},
            Loads("StrainSuctionVerticallKN"),
            {Flag("ForPfanne", A::ForPfanne), Flag("ForSchiefer", A::ForSchiefer),
             Flag("ForBiberschwanz", A::ForBiberschwanz), Flag("ForWelleternit", A::ForWelleternit),
             Flag("ForTrapez", A::ForTrapez), ScrewRef(),
             Long("NoOfScrewsForRafterRoofbeamFastening", A::NoOfScrews, 0, 20),
             Num("SizeOfScrews", A::SizeOfScrews, 0, 30),
             ItemNoRef("EndAdapterItemNo", A::BracketItemNo, {"adapter"}), Flag("Quermontage", A::Quermontage),
             Flag("Hochkantmontage", A::Hochkantmontage), Flag("Endadapter", A::Endadapter),
             Enum("Typ", A::Typ, 0, 3), Picture()},
            Substructures()})));

  // The size headers lack the MM suffix but fill the same millimetre fields. Regions are a list
  // here, where rails carry a single ArtikelRegion, and the two screw references go to separate
  // fields.
  schemas.push_back(Article<TQuarnBleche>(
      "quarnblech", "BlechID",
      Join({{Special("Artikelregionen", A::Artikelregionen, ValueKind::Regions), Price(),
             Mm("Length", A::LengthMM), Mm("Width", A::WidthMM), Mm("Height", A::HeightMM),
             Enum("BlechTyp", A::BlechTyp, 0, 18), ScrewRef(), Long("NoOfScrews", A::NoOfScrews, 0, 100),
             Grams("WeightPerPieceG"), Flag("DripStop", A::DripStop), Picture()},
            Substructures(), Loads("StrainSuctionVerticalKN"),
            {ItemNoRef("WoodScrewItemNo", A::WoodScrewItemNo, {"woodscrew"})}})));

  schemas.push_back(Article<TSlippingProtections>(
      "slippingprotection", "SlippingProtectionID",
      {Price(), Grams("WeightPerPieceG"), Material(), Mm("LengthOfScrewMM", A::LengthOfScrewMM),
       Mm("SizeOfThreadMM", A::SizeOfThreadMM), Long("AreaOfApplication", A::AreaOfApplication, 0, 100),
       Picture()}));

  // The only article kind without a price column, so its prices can come from the demo price CSV.
  // Its roof hook reference also accepts a hanger bolt.
  schemas.push_back(Article<TRailFasteners>(
      "railfastener", "RailFastenerID",
      {Grams("WeightPerPieceG"), Material(), Mm("LengthOfScrewMM", A::LengthOfScrewMM),
       Mm("SizeOfThreadMM", A::SizeOfThreadMM), Text("SalesArgument", A::SalesArgument),
       BaseRailRef("BaseRail", true), Flag("HammerkopfFastening", A::HammerkopfFastening),
       Flag("TillbraceFastening", A::TillbraceFastening), Picture(),
       ItemNoRef("RoofhookItemNo", A::RoofhookItemNo, {"roofhook", "hangerbolt"})}));

  // BefestigerNummer points back into this same kind, so a fastener is itself a row of this
  // source.
  schemas.push_back(Article<TSogsicherungen>(
      "sogsicherung", "SogsicherungID",
      {Enum("ArtikelRegion", A::ArtikelRegion, 0, 6), Price(), Picture(),
       Enum("SogsicherungsType", A::SogsicherungsType, 0, 4),
       ItemNoRef("BefestigerNummer", A::BefestigerNummer, {"sogsicherung"}),
       Long("BefestigerAnzahl", A::BefestigerAnzahl, 0, 100), Mm("LaengeMinInMM", A::LaengeMinInMM),
       Mm("LaengeMaxInMM", A::LaengeMaxInMM), Flag("IsSchwarzEloxiert", A::IsSchwarzEloxiert)},
      RowRule::SuctionLengths));

  // GummiType starts at 1, so 0 is refused.
  schemas.push_back(Article<TGummis>(
      "gummi", "GummiID",
      {Price(), Picture(), Num("MaxModuleHeight", A::MaxModuleHeight, 0, 200),
       Enum("GummiType", A::GummiType, 1, 2)}));

  // The ids come from the list class, not from ArticleId, and so the key passes its own id. The
  // zones are texts because values such as "2a" are no numbers.
  schemas.push_back(Table<TPLZList>(
      "postcode", "postcodes.csv",
      {Key("PlzID", TPLZList::IdPLZID), Special("PLZ", TPLZList::IdPLZ, ValueKind::Postcode), Text("Stadt", TPLZList::IdStadt, true),
       Text("BL", TPLZList::IdBL, true), Text("Landkreis", TPLZList::IdLandkreis, true),
       OneOf("WLZ", TPLZList::IdWLZ, {"1", "2", "2a", "3", "3a", "4", "4a", "4b"}),
       OneOf("SLZ", TPLZList::IdSLZ, {"1", "1a", "2", "2a", "3"}), Flag("Fussnote3", TPLZList::IdFussnote3)}));

  // The Austrian town list: the town is the entry's name, the other values are
  // short properties; towns carry no key and may repeat (the first one counts).
  KindSchema towns = Table<TPLZListAUT>(
      "town", "towns_aut.csv",
      {Special("Stadt", 0, ValueKind::ObjectName, true), Text("BL", TPLZListAUT::IdBL, true),
       Num("Vb0", TPLZListAUT::IdVb0, 10, 40), OneOf("SLZ", TPLZListAUT::IdSLZ, {"2*", "2", "3", "4"})});
  // Table leaves this true; the first column is the town name, which must not be treated as a
  // unique key.
  towns.hasRowKey = false;
  schemas.push_back(std::move(towns));

  // The key is a text holding a positive integer, not a Key column, and hasRowKey stays true.
  // SourceKey in the database writer reads it as text for the same reason.
  schemas.push_back(Table<TModulListe>(
      "module", "modules.csv",
      {Special("ModuleID", TModulListe::IdModuleID, ValueKind::IntegerText, true),
       Special("GUID", TModulListe::IdGUID, ValueKind::Guid, true), Text("Hersteller", TModulListe::IdHersteller, true),
       Text("Modell", TModulListe::IdModell, true), Num("Length", TModulListe::IdLength, 100, 5000),
       Num("Width", TModulListe::IdWidth, 100, 5000), Num("Height", TModulListe::IdHeight, 1, 100),
       Num("Weight", TModulListe::IdWeight, 1, 100), Num("Power", TModulListe::IdPower, 1, 1000),
       Flag("ShortSide", TModulListe::IdShortSide), Num("MaxPressure", TModulListe::IdMaxPressure, 0, 20),
       Text("ItemNoCustomer1", TModulListe::IdItemNoCustomer1), Text("ItemNoCustomer2", TModulListe::IdItemNoCustomer2),
       Flag("IsFramed", TModulListe::IdIsFramed), Flag("IsEditable", TModulListe::IdIsEditable),
       Num("KlemmenAbstandLang", TModulListe::IdKlemmenAbstandLang, 0, 2500),
       Num("KlemmenAbstandKurz", TModulListe::IdKlemmenAbstandKurz, 0, 2500),
       Num("KlemmDeltaKurz", TModulListe::IdKlemmDeltaKurz, 0, 500),
       Num("KlemmDeltaLang", TModulListe::IdKlemmDeltaLang, 0, 500), Flag("FirstSolar", TModulListe::IdFirstSolar)}));

  return schemas;
}

}  // namespace

// The vector is built on the first call and never changes afterwards, so callers may keep
// references and pointers into it for the rest of the run.
const std::vector<KindSchema>& AllKindSchemas() {
  static const std::vector<KindSchema> schemas = BuildSchemas();
  return schemas;
}

}  // namespace productdata
