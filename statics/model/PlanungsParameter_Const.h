#pragma once
// Ids of the planning model. A plan (or configuration) has two separate id
// spaces: its short properties and the keys of its children (5014 is both a
// property and a child key). Items of the sub-lists have keys and short
// properties of their own.

#include <cstdint>

namespace statics::plan {

// ---- Properties of a plan or configuration ------------------------------------
inline constexpr int32_t kAnzeigeSchienen = 5009;          // boolean display flags
inline constexpr int32_t kAnzeigeModule = 5010;
inline constexpr int32_t kAnzeigeHalter = 5011;
inline constexpr int32_t kAnzeigeKlemmen = 5013;
inline constexpr int32_t kAnzeigeKreuzschienen = 5018;
inline constexpr int32_t kAnzeigeKreuzschienenverbinder = 5023;
inline constexpr int32_t kModulausrichtung = 5014;         // long: 0 portrait, 1 landscape
inline constexpr int32_t kSchienenausrichtung = 5015;      // long: 0 or 1
inline constexpr int32_t kSummeStueckliste = 5019;         // double
inline constexpr int32_t kNachgewiesen = 5021;             // long: proof state 0, 1, 2
inline constexpr int32_t kEckBleche = 5051;                // booleans admitting sheet kinds
inline constexpr int32_t kBleche10 = 5052;
inline constexpr int32_t kBleche11 = 5053;
inline constexpr int32_t kDripStop = 5054;
inline constexpr int32_t kBleche13 = 5055;
inline constexpr int32_t kBefestigungssystem = 5057;       // small integer
inline constexpr int32_t kBleche17 = 5058;
inline constexpr int32_t kBleche18 = 5059;
inline constexpr int32_t kDurchbiegungsgrenze = 5060;      // double, default 300
inline constexpr int32_t kFlag5061 = 5061;                 // boolean
inline constexpr int32_t kAuswahlJeBasisschiene = 5062;    // boolean, default true
inline constexpr int32_t kKlemmungKurzeSeite = 5063;       // boolean
inline constexpr int32_t kAuslastungBefestiger = 10058;    // doubles: largest utilisations
inline constexpr int32_t kAuslastungSpannungSchiene = 10061;
inline constexpr int32_t kSchienenabstand = 10063;         // long, mm
inline constexpr int32_t kAuslastungSpannungKreuzschiene = 10065;
inline constexpr int32_t kAuslastungDurchbiegungSchiene = 10081;
inline constexpr int32_t kAuslastungKragarmSchiene = 10082;
inline constexpr int32_t kAuslastungDurchbiegungKreuzschiene = 10083;
inline constexpr int32_t kAuslastungSchienenanschluss = 10084;
inline constexpr int32_t kAuslastungKragarmKreuzschiene = 10085;
inline constexpr int32_t kIsSchwarzEloxiert = 10118;       // boolean
inline constexpr int32_t kBefestigungsvariante = 10120;    // long: 0, 1 or 2
inline constexpr int32_t kFlag10122 = 10122;               // boolean: lengthen long overhangs

// ---- Children of a plan, by key -------------------------------------------------
inline constexpr int32_t kKindBereiche = 1;
inline constexpr int32_t kKindModultyp = 2000;
inline constexpr int32_t kKindSchienenTyp = 2001;
inline constexpr int32_t kKindKreuzschienenTyp = 2002;
inline constexpr int32_t kKindToteBereiche = 4000;
inline constexpr int32_t kKindModulkoords = 5000;
inline constexpr int32_t kKindPVFeldSize = 5006;
inline constexpr int32_t kKindSchienen = 5012;
inline constexpr int32_t kKindKreuzschienen = 5014;
inline constexpr int32_t kKindRutschsicherungen = 5015;
inline constexpr int32_t kKindModulStraenge = 5017;
inline constexpr int32_t kKindAdapterList = 5018;
inline constexpr int32_t kKindSchienenverbinder = 5021;
inline constexpr int32_t kKindBeschriftungen = 5024;
inline constexpr int32_t kKindBlechList = 5027;
inline constexpr int32_t kKindDeletedModule = 5030;
inline constexpr int32_t kKindModulFelder = 5034;
inline constexpr int32_t kKindTraufStuecke = 5035;
inline constexpr int32_t kKindFirstStuecke = 5036;
inline constexpr int32_t kKindSeitenSogsicherung = 5037;
inline constexpr int32_t kKindMittenSogsicherung = 5038;
inline constexpr int32_t kKindStueckliste = 11000;
inline constexpr int32_t kKindWoodScrew = 20005;
inline constexpr int32_t kKindHangerBolt = 20006;
inline constexpr int32_t kKindRoofHook = 20008;
inline constexpr int32_t kKindAdapter = 20015;
inline constexpr int32_t kKindAdapterOben = 20019;
inline constexpr int32_t kKindAdapterUnten = 20020;
inline constexpr int32_t kKindBlechOben = 20022;
inline constexpr int32_t kKindBlechUnten = 20023;
inline constexpr int32_t kKindAbdichtungOben = 20026;
inline constexpr int32_t kKindAbdichtungSeitlich = 20027;
inline constexpr int32_t kKindAbdichtungUnten = 20028;
inline constexpr int32_t kKindBlechLinks = 20029;
inline constexpr int32_t kKindBlechRechts = 20030;
inline constexpr int32_t kKindArtikel20034 = 20034;

// ---- Items of the sub-lists, by key ---------------------------------------------
inline constexpr int32_t kStrang = 5013;                 // "Schiene"
inline constexpr int32_t kSchienenkoords = 5004;         // strand part: start and end
inline constexpr int32_t kHakenkoords = 5002;            // strand part: fastener positions
inline constexpr int32_t kHakenKoord = 5003;
inline constexpr int32_t kClampKoords = 5009;            // strand part: clamp positions
inline constexpr int32_t kModuleClampKoord = 5007;
inline constexpr int32_t kEndClampKoords = 5010;         // strand part: end-clamp positions
inline constexpr int32_t kModuleEndClampKoord = 5008;
inline constexpr int32_t kModulreihe = 5000;             // "Modulkoords": one module row
inline constexpr int32_t kModulKoord = 5001;
inline constexpr int32_t kAdapterItem = 5019;
inline constexpr int32_t kSchienenverbinderstueck = 5022;
inline constexpr int32_t kRutschsicherung = 5016;
inline constexpr int32_t kBlech = 5028;
inline constexpr int32_t kBlechTyp = 5029;               // child of a sheet: the sheet article
inline constexpr int32_t kBeschriftung = 5023;
inline constexpr int32_t kBeschriftungskoord = 5026;
inline constexpr int32_t kSeitenSogsicherungItem = 5037;
inline constexpr int32_t kMittenSogsicherungItem = 5038;
inline constexpr int32_t kToterBereich = 4001;
inline constexpr int32_t kStueckListItem = 11001;

// ---- Properties of the items ------------------------------------------------------
inline constexpr int32_t kP1 = 5002;                     // 5002..5004: x, y, z of a point or first corner
inline constexpr int32_t kP2 = 5005;                     // 5005..5007: second corner
inline constexpr int32_t kEndClampTyp = 5012;            // long 1..3
inline constexpr int32_t kModulMarke = 5066;             // boolean: the module's strand could not be placed
inline constexpr int32_t kUeberstandAnfang = 5016;       // strand: double, mm
inline constexpr int32_t kUeberstandEnde = 5017;         // strand: double, mm
inline constexpr int32_t kTeleskoplaenge = 5050;         // strand: double, mm
inline constexpr int32_t kSchnitttext = 5032;            // strand: text
inline constexpr int32_t kMarkeUnterkante = 5071;        // strand: boolean, lower-edge strand
inline constexpr int32_t kMarkeOberkante = 5072;         // strand: boolean, upper-edge strand
inline constexpr int32_t kMarkeOhneBefestiger = 5073;    // strand: boolean, rail strand without fasteners
inline constexpr int32_t kAdapterTyp = 5029;             // long 0..127
inline constexpr int32_t kSchienenverbinderLage = 5030;  // long 0..127
inline constexpr int32_t kBeschriftungSchluessel = 5034; // text
inline constexpr int32_t kBeschriftungText = 5049;       // text
inline constexpr int32_t kBeschriftung5056 = 5056;       // long
inline constexpr int32_t kBeschriftungKoordCode = 5045;  // byte
inline constexpr int32_t kToterBereichArt = 5022;        // long 0..127

// Parts-list lines.
inline constexpr int32_t kArtikelNr = 11001;
inline constexpr int32_t kBeschreibung = 11002;
inline constexpr int32_t kAnzahl = 11003;
inline constexpr int32_t kZeilenbetrag = 11004;
inline constexpr int32_t kGewicht = 11005;
inline constexpr int32_t kPreis = 11006;
inline constexpr int32_t kKundenNr1 = 11007;
inline constexpr int32_t kKundenNr2 = 11008;
inline constexpr int32_t kBild = 10072;
inline constexpr int32_t kIstArtikel = 5020;

// ---- Per-zone results on the zone objects ("Bereiche") ----------------------------
inline constexpr int32_t kNachweisBefestiger = 5024;
inline constexpr int32_t kNachweisSpannungSchiene = 5025;
inline constexpr int32_t kNachweisDurchbiegungSchiene = 5026;
inline constexpr int32_t kNachweisKragarmSchiene = 5027;
inline constexpr int32_t kNachweisSchienenanschluss = 5036;
inline constexpr int32_t kNachweisSpannungKreuzschiene = 5037;
inline constexpr int32_t kNachweisDurchbiegungKreuzschiene = 5038;
inline constexpr int32_t kNachweisKragarmKreuzschiene = 5039;
inline constexpr int32_t kAuslastungHakenSchub = 5041;
inline constexpr int32_t kAuslastungHakenZug = 5042;
inline constexpr int32_t kAuslastungHakenInteraktion = 5043;
inline constexpr int32_t kKragarmSchiene = 5047;
inline constexpr int32_t kKragarmKreuzschiene = 5048;
// The utilisation of each adapter type in a zone, as the Quarn road writes it
// and the configurations page reads it.
inline constexpr int32_t kAuslastungAdapterTyp3 = 5067;
inline constexpr int32_t kAuslastungAdapterTyp1 = 5068;
inline constexpr int32_t kAuslastungAdapterTyp2 = 5069;
inline constexpr int32_t kAuslastungAdapterTyp0 = 5070;
inline constexpr int32_t kMaxFelderBefestiger = 10059;
inline constexpr int32_t kMaxFelderSpannungKreuzschiene = 10060;
inline constexpr int32_t kMaxFelderDurchbiegungKreuzschiene = 10062;
inline constexpr int32_t kMaxFelderSchienenanschluss = 10066;
inline constexpr int32_t kMaxFelderSpannungSchiene = 10067;
inline constexpr int32_t kMaxFelderDurchbiegungSchiene = 10068;
inline constexpr int32_t kKragarmZulSchiene = 10075;
inline constexpr int32_t kKragarmZulKreuzschiene = 10086;
inline constexpr int32_t kFlag10119 = 10119;
// The zone utilisations share their ids with the configuration's largest ones
// (kAuslastungBefestiger ... kAuslastungKragarmKreuzschiene above).

}  // namespace statics::plan
