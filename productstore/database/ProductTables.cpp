/*
 * Builds the catalogue that says how each kind of product article maps to its database table: the
 * key, the ordered columns with SQL type, target field and conversion, the list class, and the
 * names and ids of its get and set operations. Small helpers make single columns, shared runs of
 * columns are joined with those of one kind, and BuildTables assembles the definitions. The
 * catalogue is built once, on first use, and then shared unchanged by every caller. Column order
 * matters, since the table IO code creates columns and binds inserted values in it, while reading
 * finds columns by name.
 */
#include "productstore/database/ProductTables.h"

#include "platform/com/Dispatch.h"
#include "productstore/DBBaseRail_.h"
#include "productstore/DBBrackets_.h"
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

namespace productstore {

namespace {

namespace A = ArticleId;
using C = FieldConversion;

// Like the helpers below, it fixes the SQL type together with the conversion, so a line in
// BuildTables names only the column and its field. This one allows NULL, which reads as an empty
// text.
ColumnDef Text(std::string name, int32_t field) { return {std::move(name), SqlType::Text, field, C::Text}; }
// Differs from Text only in the constraint. NOT NULL keeps out NULL but not an empty text, so an
// article without a number can still be stored.
ColumnDef TextNotNull(std::string name, int32_t field) {
  return {std::move(name), SqlType::TextNotNull, field, C::Text};
}
// Reading refuses a fraction or a number beyond 32 bits and takes NULL as 0.
ColumnDef Int(std::string name, int32_t field) { return {std::move(name), SqlType::Int, field, C::LongInt}; }
// An INTEGER column like Int, but a set writes only the low seven bits: values from 0 to 127 come
// back unchanged, while 200 would be stored as 72.
ColumnDef Enum(std::string name, int32_t field) { return {std::move(name), SqlType::Int, field, C::Enum7}; }
// Double precision in spite of the name: DOUBLE on MySQL and REAL on SQLite, both of eight bytes.
ColumnDef Float(std::string name, int32_t field) { return {std::move(name), SqlType::Float, field, C::Double}; }
// NULL reads as false, and a set writes 1 or 0. On SQLite the column is a plain INTEGER.
ColumnDef Bit(std::string name, int32_t field) { return {std::move(name), SqlType::Bit, field, C::Boolean}; }
// A TINYINT(1) flag read through the boolean words.
ColumnDef Words(std::string name, int32_t field) {
  // Choosing this over Bit is more than a matter of type: words such as "Wahr" are read through
  // BooleanFromWord under either conversion, but a NULL, which Bit takes as false, makes the read
  // fail here.
  return {std::move(name), SqlType::TinyInt1, field, C::BooleanWords};
}
// Reading parses the text into a set of systems and stores it in normalised form; a set then
// writes the field's text as it stands.
ColumnDef Systems() { return {"AttachmentSystem", SqlType::Text, A::AttachmentSystem, C::Systems}; }
// Kept out of Common, as Price is, because the two stand at different places in the tables, and
// the rail fasteners have no price at all.
ColumnDef Picture() { return Text("Picture", A::Picture); }
ColumnDef Price() { return Float("Price", A::Price); }

// The sixteen columns every article table but BaseRail, SlzWlz and Module
// carries after its key.
std::vector<ColumnDef> Common(bool itemNoNotNull = true) {
  // The flag changes nothing but whether ItemNo may be NULL. A column added here enters every
  // table that joins this list, and reading one of them fails until its database table has that
  // column too.
  return {itemNoNotNull ? TextNotNull("ItemNo", A::ItemNo) : Text("ItemNo", A::ItemNo),
          Text("ItemNoCustomer1", A::ItemNoCustomer1),
          Text("ItemNoCustomer2", A::ItemNoCustomer2),
          Text("Description_DEU", A::DescriptionDEU),
          Text("Description_ENG", A::DescriptionENG),
          Text("Description_FRA", A::DescriptionFRA),
          Text("Description_ESP", A::DescriptionESP),
          Text("Description_ITA", A::DescriptionITA),
          Bit("IsActive", A::IsActive),
          Text("BaseUnitOfMeasure", A::BaseUnitOfMeasure),
          Text("Manufacturer", A::Manufacturer),
          Text("DesignationManufacturer", A::DesignationManufacturer),
          Int("NumberOfPiecesInArticle", A::NumberOfPiecesInArticle),
          Text("BaseArticle", A::BaseArticle),
          Text("TypeOfArticle", A::TypeOfArticle),
          Enum("ArtikelZugehoerigkeit", A::ArtikelZugehoerigkeit)};
}

// Keeps the order, first before rest. Names are not compared, so the two parts must not share one:
// CREATE TABLE refuses a repeated column. The first list is taken by value so that a temporary can
// be extended in place.
std::vector<ColumnDef> Join(std::vector<ColumnDef> first, const std::vector<ColumnDef>& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

// Shared by the roof hooks, the sheets and the adapters, where it is joined behind each kind's own
// columns; a change here alters all three tables.
std::vector<ColumnDef> Substructures() {
  return {Bit("ForHolzUnterkonstruktion", A::ForHolzUnterkonstruktion),
          Bit("ForBetonUnterkonstruktion", A::ForBetonUnterkonstruktion),
          Bit("ForPignatteUnterkonstruktion", A::ForPignatteUnterkonstruktion)};
}

// The leading columns of roof hooks and adapters: the common ones, price,
// weight, material, dimensions, colour and the three load capacities.
std::vector<ColumnDef> HookBody() {
  // The column StrainSuctionVerticallKN is spelled with a double l here and on the Pavrock table,
  // with a single one on the hanger bolts and the sheets. The spelling is part of the schema:
  // reading looks columns up by name, so tidying it would make existing tables unreadable. All of
  // them fill the same field.
  return Join(Common(), {Price(), Float("WeightPerPieceKG", A::WeightPerPiece), Text("Material", A::Material),
                         Float("LengthMM", A::LengthMM), Float("WidthMM", A::WidthMM), Float("HeightMM", A::HeightMM),
                         Text("Color", A::Color),
                         Float("StrainPressureSuctionParallelKN", A::StrainPressureSuctionParallelKN),
                         Float("StrainPressureVerticalKN", A::StrainPressureVerticalKN),
                         Float("StrainSuctionVerticallKN", A::StrainSuctionVerticalKN)});
}

// Gives each list class a plain function of one common signature, whose address a TableDef can
// hold. Each call makes a fresh, empty list that the caller owns.
template <class TList>
std::unique_ptr<TUniversalList> MakeList() {
  return std::make_unique<TList>();
}

// BuildTables fills this by position, so the order of the members is part of its use: get name,
// get id, get parameter, set name, set id. Two swapped ids would still compile. The pointers refer
// to string literals, which live as long as the program.
struct Operations {
  const char* getName;
  platform::com::DispId getId;
  const char* getParamName;
  const char* setName;
  platform::com::DispId setId;
};

// The table name, item factory, item key and item name come from static members of the list class,
// so a class that lacks one of them does not compile here. Only what the class does not know is
// passed in: the key column, the operations, the columns and where the key is stored.
template <class TList>
TableDef Table(std::string keyColumn, Operations ops, std::vector<ColumnDef> columns,
               KeyField keyField = KeyField::RowKey) {
  TableDef t;
  t.name = TList::TableName;
  t.keyColumn = std::move(keyColumn);
  t.keyField = keyField;
  t.columns = std::move(columns);
  t.makeList = &MakeList<TList>;
  // ReadProductTable calls this once per row and fills the fields of the item it returns.
  t.newItem = &TList::NewItem;
  // ReplaceProductTable compares this with the key of each item, so that a list of another kind is
  // refused before anything is written.
  t.itemKey = TList::ItemKey;
  t.itemName = TList::ItemName;
  t.getName = ops.getName;
  t.getId = ops.getId;
  t.getParamName = ops.getParamName;
  t.setName = ops.setName;
  t.setId = ops.setId;
  return t;
}

// A kind without item factory: its get hands out nothing, its set writes.
template <class TList>
TableDef WriteOnlyTable(std::string keyColumn, Operations ops, std::vector<ColumnDef> columns) {
  // newItem, itemKey and itemName keep the defaults of TableDef. An unset newItem is what
  // ReadProductTable tests for before it refuses to read.
  TableDef t;
  t.name = TList::TableName;
  t.keyColumn = std::move(keyColumn);
  t.columns = std::move(columns);
  t.makeList = &MakeList<TList>;
  t.getName = ops.getName;
  t.getId = ops.getId;
  t.getParamName = ops.getParamName;
  t.setName = ops.setName;
  t.setId = ops.setId;
  // Marks the get as one that does not go to the database, in contrast to the kinds built by
  // Table.
  t.getReadsDatabase = false;
  return t;
}

// The order here is the order of the catalogue. The key column is passed apart from the columns,
// because inserts leave it out. The ids follow no fixed distance: 301 goes with 332, 304 with 331,
// and for Sogsicherung the get is 318 and the set 317. An id for a new kind therefore has to be
// checked against the whole list and cannot be computed.
std::vector<TableDef> BuildTables() {
  std::vector<TableDef> tables;

  // The unit of a weight is known only from the column name. WeightPerPieceG here and
  // WeightPerPieceKG on rails and hooks fill the same field without any scaling, so 250 from this
  // table and 0.25 from a kilogram table mean the same weight.
  tables.push_back(Table<TBrackets>(
      "BracketID", {"getBrackets", 301, "Brackets", "setBrackets", 332},
      Join(Common(), {Price(), Float("WeightPerPieceG", A::WeightPerPiece), Text("Material", A::Material),
                      Float("LengthOfScrewMM", A::LengthOfScrewMM), Float("SizeOfThreadMM", A::SizeOfThreadMM),
                      Int("TypeOfApplication", A::TypeOfApplication), Picture()})));

  // NutItemNo is not among the columns the planner's tables name; the
  // calculation engine's own reader takes the nut by article number from it,
  // so the table keeps it and a set does not drop it.
  tables.push_back(Table<TWoodScrews>(
      "WoodScrewID", {"getWoodscrews", 302, "Woodscrews", "setWoodscrews", 333},
      Join(Common(), {Price(), Float("WeightPerPieceG", A::WeightPerPiece), Text("Material", A::Material),
                      Float("LengthOfScrewMM", A::LengthOfScrewMM), Float("SizeOfThreadMM", A::SizeOfThreadMM),
                      Float("MaximumSuctionVerticalToRoofKNperM2", A::MaximumSuctionVerticalToRoofKNperM2),
                      Text("QualityCharacteristics", A::QualityCharacteristics),
                      Int("TypeOfApplication", A::TypeOfApplication), Picture(), Int("NutNumber", A::NutNumber),
                      Text("NutItemNo", A::NutItemNo)})));

  // The only table whose ItemNo may be NULL. Its roof flags are word columns, so a NULL in one of
  // them fails the read. The column is called SalesArguments, with an s, yet fills the field that
  // SalesArgument fills on other tables.
  tables.push_back(Table<THangerBolts>(
      "HangerboltID", {"getHangerbolts", 303, "HangerBolts", "setHangerbolts", 334},
      Join(Common(/*itemNoNotNull=*/false),
           {Price(), Float("WeightPerPieceG", A::WeightPerPiece), Float("LengthMM", A::LengthMM),
            Float("LengthOfThreadMM", A::LengthOfThreadMM), Text("Material", A::Material), Text("Color", A::Color),
            Float("StrainPressureSuctionParallelKN", A::StrainPressureSuctionParallelKN),
            Float("StrainPressureVerticalKN", A::StrainPressureVerticalKN),
            Float("StrainSuctionVerticalKN", A::StrainSuctionVerticalKN), Text("SalesArguments", A::SalesArgument),
            Words("ForPfanne", A::ForPfanne), Words("ForSchiefer", A::ForSchiefer),
            Words("ForBiberschwanz", A::ForBiberschwanz), Words("ForWelleternit", A::ForWelleternit),
            Words("ForTrapez", A::ForTrapez), Words("ForSandwich", A::ForSandwich),
            Words("ForBlechfalz", A::ForBlechfalz), Text("BracketItemNo", A::BracketItemNo), Picture()})));

  // Has no item factory: a set writes these columns, but the get does not read them back. Its
  // clamps cover a range of frame heights, hence a minimum and a maximum column.
  tables.push_back(WriteOnlyTable<TLaminateClamps>(
      "LaminateClampID", {"getLaminateClamps", 305, "LaminateClamps", "setLaminateClamps", 335},
      Join(Common(), {Price(), Float("WeightPerPieceG", A::WeightPerPiece), Text("Material", A::Material),
                      Float("LengthMM", A::LengthMM), Float("WidthMM", A::WidthMM), Text("Color", A::Color),
                      Float("MinHeightOfModuleFrameMM", A::MinHeightOfModuleFrameMM),
                      Float("MaxHeightOfModuleFrameMM", A::MaxHeightOfModuleFrameMM),
                      Float("LengthOfScrewMM", A::LengthOfScrewMM), Float("SizeOfThreadMM", A::SizeOfThreadMM),
                      Bit("TillbraceAvailable", A::TillbraceAvailable),
                      Bit("THeadedScrewAvailable", A::THeadedScrewAvailable), Picture()})));

  // Write-only as well. It has the columns of the laminate clamps, except that one frame height
  // replaces the minimum and maximum.
  tables.push_back(WriteOnlyTable<TLaminateEndClamps>(
      "LaminateEndClampID",
      {"getLaminateEndClamps", 306, "LaminateEndClamps", "setLaminateEndClamps", 336},
      Join(Common(), {Price(), Float("WeightPerPieceG", A::WeightPerPiece), Text("Material", A::Material),
                      Float("LengthMM", A::LengthMM), Float("WidthMM", A::WidthMM), Text("Color", A::Color),
                      Float("HeightOfModuleFrameMM", A::HeightOfModuleFrameMM),
                      Float("LengthOfScrewMM", A::LengthOfScrewMM), Float("SizeOfThreadMM", A::SizeOfThreadMM),
                      Bit("TillbraceAvailable", A::TillbraceAvailable),
                      Bit("THeadedScrewAvailable", A::THeadedScrewAvailable), Picture()})));

  // Carries the columns of the laminate clamps plus a second pair of minimum and maximum heights,
  // placed right behind the first pair. Unlike them, it can be read.
  tables.push_back(Table<TModuleClamps>(
      "ModuleClampID", {"getModuleClamps", 307, "ModuleClamps", "setModuleClamps", 337},
      Join(Common(), {Price(), Float("WeightPerPieceG", A::WeightPerPiece), Text("Material", A::Material),
                      Float("LengthMM", A::LengthMM), Float("WidthMM", A::WidthMM), Text("Color", A::Color),
                      Float("MinHeightOfModuleFrameMM", A::MinHeightOfModuleFrameMM),
                      Float("MaxHeightOfModuleFrameMM", A::MaxHeightOfModuleFrameMM),
                      Float("MinHeightOfModuleFrameQuarnMM", A::MinHeightOfModuleFrameQuarnMM),
                      Float("MaxHeightOfModuleFrameQuarnMM", A::MaxHeightOfModuleFrameQuarnMM),
                      Float("LengthOfScrewMM", A::LengthOfScrewMM), Float("SizeOfThreadMM", A::SizeOfThreadMM),
                      Bit("TillbraceAvailable", A::TillbraceAvailable),
                      Bit("THeadedScrewAvailable", A::THeadedScrewAvailable), Picture()})));

  // Lists the same columns as the laminate end clamps but can be read as well as written. The two
  // lists are spelled out separately, so a change to one does not reach the other.
  tables.push_back(Table<TModuleEndClamps>(
      "ModuleEndClampID", {"getModuleEndClamps", 308, "ModuleEndClamps", "setModuleEndClamps", 338},
      Join(Common(), {Price(), Float("WeightPerPieceG", A::WeightPerPiece), Text("Material", A::Material),
                      Float("LengthMM", A::LengthMM), Float("WidthMM", A::WidthMM), Text("Color", A::Color),
                      Float("HeightOfModuleFrameMM", A::HeightOfModuleFrameMM),
                      Float("LengthOfScrewMM", A::LengthOfScrewMM), Float("SizeOfThreadMM", A::SizeOfThreadMM),
                      Bit("TillbraceAvailable", A::TillbraceAvailable),
                      Bit("THeadedScrewAvailable", A::THeadedScrewAvailable), Picture()})));

  // Material, Color and CrossSectionSurfaceMM are read too, so that a get
  // followed by a set keeps them.
  TableDef rails = Table<TRails>(
      "RailID", {"getRails", 309, "Rails", "setRails", 339},
      Join(Common(), {Price(), Float("WeightPerPieceKG", A::WeightPerPiece),
                      Float("WeightPerPieceKGPerM", A::WeightPerMetre), Text("Material", A::Material),
                      Float("LengthMM", A::LengthMM), Float("WidthMM", A::WidthMM), Float("HeightMM", A::HeightMM),
                      Text("Color", A::Color), Float("CrossSectionSurfaceMM", A::CrossSectionSurfaceMM),
                      Bit("HasTillbraceForRoofHook", A::HasTillbraceForRoofHook),
                      Bit("TillbraceConnectorUsable", A::TillbraceAvailable),
                      Text("SalesArgument", A::SalesArgument), Int("BaseRail", A::BaseRail), Picture(),
                      Enum("ArtikelRegion", A::ArtikelRegion), Float("HookMM", A::HookMM),
                      Text("ScrewItemNo", A::ScrewItemNo), Int("NoOfScrews", A::NoOfScrews)}));
  // Table has no argument for this flag, so the definition is held in a local and changed before
  // it is moved into the catalogue. The sheets and the rail caps are handled the same way.
  rails.getClosesConnection = true;
  tables.push_back(std::move(rails));

  // The one article table here without a price column: the weight follows directly on the common
  // columns. A price held by an item of this list is therefore not stored by a set.
  tables.push_back(Table<TRailFasteners>(
      "RailFastenerID", {"getRailFasteners", 310, "RailFasteners", "setRailFasteners", 340},
      Join(Common(), {Float("WeightPerPieceG", A::WeightPerPiece), Text("Material", A::Material),
                      Float("LengthOfScrewMM", A::LengthOfScrewMM), Float("SizeOfThreadMM", A::SizeOfThreadMM),
                      Text("SalesArgument", A::SalesArgument), Int("BaseRail", A::BaseRail),
                      Bit("HammerkopfFastening", A::HammerkopfFastening),
                      Bit("TillbraceFastening", A::TillbraceFastening), Picture(),
                      Text("RoofhookItemNo", A::RoofhookItemNo)})));

  // Some columns fill fields under other names. SurfaceAreaSQMM goes to the field that
  // CrossSectionSurfaceMM fills on the rails, and WeightPerPieceGPerM goes to WeightPerMetre,
  // which the rails fill from a kilogram column. TillbraceAvailable shares its field with the
  // rails' TillbraceConnectorUsable.
  tables.push_back(Table<TRailSplices>(
      "RailSpliceID", {"getRailSplices", 311, "RailSplices", "setRailSplices", 341},
      Join(Common(), {Price(), Float("WeightPerPieceG", A::WeightPerPiece),
                      Float("WeightPerPieceGPerM", A::WeightPerMetre), Text("Material", A::Material),
                      Float("LengthMM", A::LengthMM), Float("WidthMM", A::WidthMM), Float("HeightMM", A::HeightMM),
                      Text("Color", A::Color), Float("SurfaceAreaSQMM", A::CrossSectionSurfaceMM),
                      Bit("TillbraceAvailable", A::TillbraceAvailable), Text("SalesArgument", A::SalesArgument),
                      Int("BaseRail", A::BaseRail), Picture()})));

  // SizeOfScrews is read exactly, not rounded, so that a get followed by a
  // set keeps it.
  tables.push_back(Table<TRoofHooks>(
      "RoofhookID", {"getRoofHooks", 312, "RoofHooks", "setRoofhooks", 342},
      Join(Join(HookBody(),
                {Words("ForPfanne", A::ForPfanne),
                 Words("ForSchiefer", A::ForSchiefer), Words("ForBiberschwanz", A::ForBiberschwanz),
                 Words("ForWelleternit", A::ForWelleternit), Words("AnVertSchiene", A::AnVertSchiene),
                 Text("ScrewItemNo", A::ScrewItemNo), Int("NoOfScrewsForRafterRoofbeamFastening", A::NoOfScrews),
                 Float("SizeOfScrews", A::SizeOfScrews), Text("BracketItemNo", A::BracketItemNo),
                 Text("Bracket2ItemNo", A::Bracket2ItemNo), Picture(), Enum("BefestigungsArt", A::BefestigungsArt)}),
           Substructures())));

  // Laid out like the brackets, with AreaOfApplication in place of TypeOfApplication; the two
  // numbers go to different fields.
  tables.push_back(Table<TSlippingProtections>(
      "SlippingProtectionID",
      {"getSlippingProtections", 313, "SlippingProtections", "setSlippingProtections", 343},
      Join(Common(), {Price(), Float("WeightPerPieceG", A::WeightPerPiece), Text("Material", A::Material),
                      Float("LengthOfScrewMM", A::LengthOfScrewMM), Float("SizeOfThreadMM", A::SizeOfThreadMM),
                      Int("AreaOfApplication", A::AreaOfApplication), Picture()})));

  // The total, minimum and maximum length each have a field of their own and none fills LengthMM,
  // so code that reads LengthMM from an item gets nothing from this table.
  tables.push_back(Table<TTelescopeRails>(
      "TelescopeRailID", {"getTelescopeRails", 314, "TelescopeRails", "setTelescopeRails", 344},
      Join(Common(), {Price(), Float("WeightPerPieceKG", A::WeightPerPiece),
                      Float("WeightPerPieceKGPerM", A::WeightPerMetre), Text("Material", A::Material),
                      Float("TotalLengthMM", A::TotalLengthMM), Float("MinLengthMM", A::MinLengthMM),
                      Float("MaxLengthMM", A::MaxLengthMM), Float("WidthMM", A::WidthMM),
                      Float("HeightMM", A::HeightMM), Text("Color", A::Color),
                      Float("CrossSectionSurfaceMM", A::CrossSectionSurfaceMM),
                      Text("SalesArgument", A::SalesArgument), Int("BaseRail", A::BaseRail), Picture()})));

  // Does without the common columns, so there is no ItemNo; RailName is the required text.
  // IsActive is a word column here but a bit in Common, so a NULL in it fails the read of this
  // table while it counts as false on the others.
  tables.push_back(Table<TBaseRails>(
      "BaseRailID", {"getBaseRails", 304, "Value", "setBaseRails", 331},
      {TextNotNull("RailName", A::RailName), Float("StaticIz", A::StaticIz), Float("StaticIy", A::StaticIy),
       Float("StaticWz", A::StaticWz), Float("StaticWy", A::StaticWy),
       Enum("ArtikelZugehoerigkeit", A::ArtikelZugehoerigkeit), Words("IsActive", A::IsActive), Picture(),
       Systems()}));

  // The postcode is text, which keeps a leading zero: "01234" stays five characters, where a
  // number would become 1234. Fussnote3 is read as an integer, so a word such as "True" is
  // refused, and any number but 0 is true. The key goes to the list's own id field, as PostcodeId
  // asks.
  tables.push_back(Table<TPLZList>(
      "PlzID", {"getPLZListe", 345, "Value", "setPLZListe", 346},
      {{"PLZ", SqlType::Char5, TPLZList::IdPLZ, C::Text},
       Text("Stadt", TPLZList::IdStadt),
       Text("BL", TPLZList::IdBL),
       Text("Landkreis", TPLZList::IdLandkreis),
       Text("WLZ", TPLZList::IdWLZ),
       Text("SLZ", TPLZList::IdSLZ),
       {"Fussnote3", SqlType::Boolean, TPLZList::IdFussnote3, C::BooleanNumber}},
      KeyField::PostcodeId));

  // Only price, load capacities and picture follow the common columns; weight, material and
  // dimensions are not stored for this kind. The double l in StrainSuctionVerticallKN belongs to
  // the schema, as it does in HookBody.
  tables.push_back(Table<TPavrocks>(
      "PavrockID", {"getPavrocks", 347, "Value", "setPavrocks", 348},
      Join(Common(), {Price(), Float("StrainPressureSuctionParallelKN", A::StrainPressureSuctionParallelKN),
                      Float("StrainPressureVerticalKN", A::StrainPressureVerticalKN),
                      Float("StrainSuctionVerticallKN", A::StrainSuctionVerticalKN), Picture()})));

  // Uses its own fields and none of the common columns, and its key is stored as text. The three
  // flags do not behave alike: IsFramed and IsEditable are written as -1 for true and read NULL as
  // false, while ShortSide is written as 1 and refuses NULL. The GUID is parsed on the way in and
  // on the way out, so a text that is no GUID stops the read or the set.
  tables.push_back(Table<TModulListe>(
      "ModuleID", {"getModule", 350, "Value", "setModule", 351},
      {{"GUID", SqlType::TextNotNull, TModulListe::IdGUID, C::Guid},
       TextNotNull("Hersteller", TModulListe::IdHersteller),
       TextNotNull("Modell", TModulListe::IdModell),
       Float("Length", TModulListe::IdLength),
       Float("Width", TModulListe::IdWidth),
       Float("Height", TModulListe::IdHeight),
       Float("Weight", TModulListe::IdWeight),
       Float("Power", TModulListe::IdPower),
       Words("ShortSide", TModulListe::IdShortSide),
       Float("MaxPressure", TModulListe::IdMaxPressure),
       TextNotNull("ItemNoCustomer1", TModulListe::IdItemNoCustomer1),
       TextNotNull("ItemNoCustomer2", TModulListe::IdItemNoCustomer2),
       {"IsFramed", SqlType::Boolean, TModulListe::IdIsFramed, C::BooleanMinus1},
       {"IsEditable", SqlType::Boolean, TModulListe::IdIsEditable, C::BooleanMinus1},
       Float("KlemmenAbstandLang", TModulListe::IdKlemmenAbstandLang),
       Float("KlemmenAbstandKurz", TModulListe::IdKlemmenAbstandKurz),
       Float("KlemmDeltaKurz", TModulListe::IdKlemmDeltaKurz),
       Float("KlemmDeltaLang", TModulListe::IdKlemmDeltaLang)},
      KeyField::ModuleIdText));

  // The joins are nested because the substructure flags come before the load capacities. Length,
  // Width and Height lack the MM of other tables but fill the same fields. Artikelregionen is read
  // as plain text, yet a set takes its value from GetArtikelregionen.
  TableDef sheets = Table<TQuarnBleche>(
      "BlechID", {"getQuarnBleche", 352, "Value", "setQuarnBleche", 353},
      Join(Join(Join(Common(), {{"Artikelregionen", SqlType::Text, A::Artikelregionen, C::Regions}, Price(),
                                Float("Length", A::LengthMM), Float("Width", A::WidthMM),
                                Float("Height", A::HeightMM), Enum("BlechTyp", A::BlechTyp),
                                Text("ScrewItemNo", A::ScrewItemNo), Int("NoOfScrews", A::NoOfScrews),
                                Float("WeightPerPieceG", A::WeightPerPiece), Words("DripStop", A::DripStop),
                                Picture(), Systems()}),
                Substructures()),
           {Float("StrainPressureSuctionParallelKN", A::StrainPressureSuctionParallelKN),
            Float("StrainPressureVerticalKN", A::StrainPressureVerticalKN),
            Float("StrainSuctionVerticalKN", A::StrainSuctionVerticalKN)}));
  // Set on the local before the move, as on the rails; afterwards the moved-from object no longer
  // holds the definition.
  sheets.getClosesConnection = true;
  tables.push_back(std::move(sheets));

  // The ItemNo that Common puts in this table is the article number by which a wood screw's
  // NutItemNo refers to its nut.
  tables.push_back(Table<TNuts>(
      "NutID", {"getNuts", 354, "Value", "setNuts", 355},
      Join(Common(), {Price(), Float("WeightPerPieceG", A::WeightPerPiece), Text("Material", A::Material),
                      Float("SizeOfThreadMM", A::SizeOfThreadMM), Picture()})));

  // SizeOfScrews is read exactly, as on the roof hooks.
  tables.push_back(Table<TLumoraHooks>(
      "AdapterID", {"getAdapter", 356, "Value", "setAdapter", 357},
      Join(Join(HookBody(),
                {Bit("ForPfanne", A::ForPfanne),
                 Bit("ForSchiefer", A::ForSchiefer), Bit("ForBiberschwanz", A::ForBiberschwanz),
                 Bit("ForWelleternit", A::ForWelleternit), Bit("ForTrapez", A::ForTrapez),
                 Text("ScrewItemNo", A::ScrewItemNo), Int("NoOfScrewsForRafterRoofbeamFastening", A::NoOfScrews),
                 Float("SizeOfScrews", A::SizeOfScrews), Text("EndAdapterItemNo", A::BracketItemNo),
                 Bit("Quermontage", A::Quermontage), Bit("Hochkantmontage", A::Hochkantmontage),
                 Bit("Endadapter", A::Endadapter), Enum("Typ", A::Typ), Picture()}),
           Substructures())));

  // The German column names map to shared fields: GewichtG fills the weight per piece, in grams,
  // and Grundschiene the base rail. Code that works on the items needs no special case for this
  // table.
  TableDef caps = Table<TRailCaps>(
      "CapID", {"getRailCaps", 315, "Value", "setRailCaps", 316},
      Join(Common(), {Price(), Picture(), Float("GewichtG", A::WeightPerPiece), Int("Grundschiene", A::BaseRail),
                      Text("ScrewItemNo", A::ScrewItemNo), Int("NoOfScrews", A::NoOfScrews),
                      Enum("Position", A::Position)}));
  // The third and last kind with this flag, after the rails and the sheets.
  caps.getClosesConnection = true;
  tables.push_back(std::move(caps));

  // Each length column fills the field of its own name, in both directions,
  // as the calculation engine's reader fills them.
  tables.push_back(Table<TSogsicherungen>(
      "SogsicherungID", {"getSogsicherung", 318, "Value", "setSogsicherung", 317},
      Join(Common(), {Enum("ArtikelRegion", A::ArtikelRegion), Price(), Picture(), Systems(),
                      Enum("SogsicherungsType", A::SogsicherungsType), Text("BefestigerNummer", A::BefestigerNummer),
                      Int("BefestigerAnzahl", A::BefestigerAnzahl), Float("LaengeMinInMM", A::LaengeMinInMM),
                      Float("LaengeMaxInMM", A::LaengeMaxInMM), Bit("IsSchwarzEloxiert", A::IsSchwarzEloxiert)})));

  return tables;
}

}  // namespace

// The static local is initialised on the first call, and the language makes that happen once even
// when several threads arrive together. The vector is const and never grows, so references and
// pointers to its entries stay valid until the program ends.
const std::vector<TableDef>& ProductTables() {
  static const std::vector<TableDef> tables = BuildTables();
  return tables;
}

// Compares the name of the database table, not that of the get or set operation, without regard to
// ASCII case. The result points into the shared catalogue, so the caller must not delete it, and
// it is null for an unknown name, which the caller has to test.
const TableDef* FindProductTable(std::string_view name) {
  const std::string wanted = platform::com::LowerAscii(name);
  for (const TableDef& t : ProductTables()) {
    if (platform::com::LowerAscii(t.name) == wanted) return &t;
  }
  return nullptr;
}

// Needs only the type, because MySQL holds CHAR(5) to its length by itself, where SqliteTypeName
// adds a check. BOOLEAN is MySQL's alias for TINYINT(1), so those two types are stored alike, and
// the -1 written for module flags fits in both.
std::string MySqlTypeName(SqlType type) {
  switch (type) {
    case SqlType::Text: return "TEXT";
    case SqlType::TextNotNull: return "TEXT NOT NULL";
    case SqlType::Char5: return "CHAR(5)";
    case SqlType::Int: return "INTEGER";
    case SqlType::Float: return "DOUBLE";
    case SqlType::Bit: return "BIT";
    case SqlType::TinyInt1: return "TINYINT(1)";
    case SqlType::Boolean: return "BOOLEAN";
  }
  // Reached only by a value outside the enumeration, as at the end of SqliteTypeName; a new
  // SqlType needs a case in both functions.
  return "TEXT";
}

}  // namespace productstore
