#pragma once
// Property ids of the article fields. Every field of an article is a short
// property of its object under one of these ids; the same id keeps one meaning
// in every kind (the unit of a weight under WeightPerPiece follows the kind).

#include <cstdint>

namespace ArticleId {

// Fields every article kind carries.
inline constexpr int32_t ItemNo = 10000;
inline constexpr int32_t IsActive = 10004;
inline constexpr int32_t BaseUnitOfMeasure = 10005;
inline constexpr int32_t TypeOfArticle = 10006;
inline constexpr int32_t BaseArticle = 10007;
inline constexpr int32_t RowKey = 10012;  // BracketID, RailID, CapID, ... one column name per table
inline constexpr int32_t NumberOfPiecesInArticle = 10046;
inline constexpr int32_t Manufacturer = 10047;
inline constexpr int32_t DesignationManufacturer = 10048;
inline constexpr int32_t Price = 10070;
inline constexpr int32_t Picture = 10072;
inline constexpr int32_t DescriptionDEU = 10076;
inline constexpr int32_t DescriptionENG = 10077;
inline constexpr int32_t DescriptionFRA = 10078;
inline constexpr int32_t DescriptionESP = 10079;
inline constexpr int32_t DescriptionITA = 10080;
inline constexpr int32_t ArtikelRegion = 10096;
inline constexpr int32_t ArtikelZugehoerigkeit = 10098;
inline constexpr int32_t ItemNoCustomer1 = 10099;
inline constexpr int32_t ItemNoCustomer2 = 10101;
inline constexpr int32_t Artikelregionen = 10105;
inline constexpr int32_t AttachmentSystem = 10106;

// Measures, weights and materials.
inline constexpr int32_t LengthMM = 10008;
inline constexpr int32_t MaxHeightOfModuleFrameMM = 10009;
inline constexpr int32_t MinHeightOfModuleFrameMM = 10010;
inline constexpr int32_t WidthMM = 10011;
inline constexpr int32_t HeightOfModuleFrameMM = 10013;
inline constexpr int32_t WeightPerPiece = 10014;  // g for most kinds, kg for rails, hooks and adapters
inline constexpr int32_t WeightPerMetre = 10015;  // kg/m for rails, g/m for splices
inline constexpr int32_t BaseRail = 10016;        // row key of the base rail profile
inline constexpr int32_t HeightMM = 10017;
inline constexpr int32_t StaticIz = 10018;
inline constexpr int32_t StaticIy = 10019;
inline constexpr int32_t StaticWz = 10020;
inline constexpr int32_t StaticWy = 10021;
inline constexpr int32_t HasTillbraceForRoofHook = 10022;
inline constexpr int32_t TillbraceAvailable = 10023;  // TillbraceConnectorUsable on rails
inline constexpr int32_t Material = 10024;
inline constexpr int32_t LengthOfScrewMM = 10025;
inline constexpr int32_t SizeOfThreadMM = 10026;
inline constexpr int32_t MaximumSuctionVerticalToRoofKNperM2 = 10027;
inline constexpr int32_t QualityCharacteristics = 10028;
inline constexpr int32_t TypeOfApplication = 10029;
inline constexpr int32_t Color = 10030;
inline constexpr int32_t NoOfScrews = 10037;
inline constexpr int32_t SizeOfScrews = 10038;
inline constexpr int32_t RailName = 10039;
inline constexpr int32_t CrossSectionSurfaceMM = 10040;  // SurfaceAreaSQMM on splices
inline constexpr int32_t MaxLengthMM = 10041;
inline constexpr int32_t MinLengthMM = 10042;
inline constexpr int32_t SalesArgument = 10043;
inline constexpr int32_t TotalLengthMM = 10044;
inline constexpr int32_t THeadedScrewAvailable = 10045;
inline constexpr int32_t LengthOfThreadMM = 10049;

// Capacities and roof suitability.
inline constexpr int32_t StrainPressureSuctionParallelKN = 10031;
inline constexpr int32_t StrainPressureVerticalKN = 10032;
inline constexpr int32_t StrainSuctionVerticalKN = 10033;  // negative: suction
inline constexpr int32_t ForPfanne = 10034;
inline constexpr int32_t ForSchiefer = 10035;
inline constexpr int32_t ForBiberschwanz = 10036;
inline constexpr int32_t ForBlechfalz = 10050;
inline constexpr int32_t ForSandwich = 10051;
inline constexpr int32_t ForTrapez = 10052;
inline constexpr int32_t ForWelleternit = 10053;
inline constexpr int32_t ForHolzUnterkonstruktion = 10123;
inline constexpr int32_t ForBetonUnterkonstruktion = 10124;
inline constexpr int32_t ForPignatteUnterkonstruktion = 10125;

// Fastenings, references between articles and kind-specific fields.
inline constexpr int32_t HammerkopfFastening = 10054;
inline constexpr int32_t TillbraceFastening = 10055;
inline constexpr int32_t ScrewItemNo = 10071;
inline constexpr int32_t BracketItemNo = 10073;  // EndAdapterItemNo on adapters
inline constexpr int32_t AreaOfApplication = 10074;
inline constexpr int32_t HookFactoryFlag = 10087;  // written false by the hook factories, read by nobody
inline constexpr int32_t Endadapter = 10088;
inline constexpr int32_t Quermontage = 10089;
inline constexpr int32_t Hochkantmontage = 10090;
inline constexpr int32_t BlechTyp = 10091;
inline constexpr int32_t Typ = 10092;
inline constexpr int32_t NutItemNo = 10093;
inline constexpr int32_t MaxHeightOfModuleFrameQuarnMM = 10094;
inline constexpr int32_t MinHeightOfModuleFrameQuarnMM = 10095;
inline constexpr int32_t RoofhookItemNo = 10097;
inline constexpr int32_t BefestigungsArt = 10100;
inline constexpr int32_t Bracket2ItemNo = 10102;
inline constexpr int32_t AnVertSchiene = 10103;
inline constexpr int32_t DripStop = 10104;
inline constexpr int32_t MaxModuleHeight = 10107;
inline constexpr int32_t HookMM = 10109;
inline constexpr int32_t GummiType = 10110;
inline constexpr int32_t SogsicherungsType = 10111;
inline constexpr int32_t BefestigerAnzahl = 10112;
inline constexpr int32_t BefestigerNummer = 10113;
inline constexpr int32_t Position = 10114;
inline constexpr int32_t NutNumber = 10115;
inline constexpr int32_t LaengeMaxInMM = 10116;
inline constexpr int32_t LaengeMinInMM = 10117;
inline constexpr int32_t IsSchwarzEloxiert = 10118;
inline constexpr int32_t WoodScrewItemNo = 10127;

}  // namespace ArticleId
