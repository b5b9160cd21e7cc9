#pragma once
// The planner-side accessors of the planning object: the show flags and
// options that the planning page, the roof and construction views, the parts
// list and the report read and write, the module fields, the deleted-module
// records and the field number of a module. Each reads or writes one short
// property or one child of the object it is given (planning object,
// configuration, parts-list item); a missing property reads as false, 0 or ""
// unless said otherwise. A nil object reads as missing and is not written.

#include <cstdint>
#include <string>

class TUniversalList;
class TUniversalObject;

namespace planner::planning {

// Ids of the planning object used on the planner side only.
inline constexpr int32_t kAnzeigeDachzonen = 5008;
inline constexpr int32_t kModulfeldNummer = 5065;       // long, on a module
inline constexpr int32_t kUndoText = 5028;              // text
inline constexpr int32_t kAnzeigeSchienenverbinder = 5031;
inline constexpr int32_t kMindestabstandBeachten = 10121;
inline constexpr int32_t kAusgewaehlt = 10069;          // the chosen configuration
inline constexpr int32_t kRabatt = 5040;                // parts list: discount in percent
inline constexpr int32_t kZusatzmenge = 11009;          // parts-list item: extra quantity
inline constexpr int32_t kKindModulfeld = 5033;         // an item of "ModulFelder"
inline constexpr int32_t kKindFullSize = 5032;          // child of a module field
inline constexpr int32_t kDeletedModuleItem = 5031;     // an item of "DeletedModule"
inline constexpr int32_t kDeletedModulNummern = 5046;   // its comma list
inline constexpr int32_t kKindBlechMitte = 20034;
inline constexpr int32_t kKindArtikel20005 = 20005;

// ---- Show flags and options -------------------------------------------------------
bool GetProperty5008(const TUniversalObject* plan);  // roof zones
void SetProperty5008(TUniversalObject* plan, bool an);
bool GetProperty5009(const TUniversalObject* plan);  // rails
bool GetProperty5010(const TUniversalObject* plan);  // modules
bool GetProperty5011(const TUniversalObject* plan);  // roof hooks
bool GetProperty5013(const TUniversalObject* plan);  // module clamps
bool GetProperty5018(const TUniversalObject* plan);  // cross rails
bool GetProperty5023(const TUniversalObject* plan);  // Pavrock elements
bool GetProperty5031(const TUniversalObject* plan);  // rail connectors
void SetProperty5031(TUniversalObject* plan, bool an);
std::string GetUndoText(const TUniversalObject* plan);
void SetUndoText(TUniversalObject* plan, const std::string& text);
// True when missing.
bool GetMindestabstandBeachten(const TUniversalObject* plan);
void SetMindestabstandBeachten(TUniversalObject* plan, bool an);
// The product line the chain last ran for.
void SetProperty10120(TUniversalObject* plan, int32_t linie);
void SetIsSchwarzEloxiert(TUniversalObject* plan, bool an);
// 1, 2 or 3; any other value is written as 0.
void SetBefestigungssystem(TUniversalObject* plan, int32_t system);
void SetProperty5052(TUniversalObject* plan, bool an);  // step aid
void SetProperty5053(TUniversalObject* plan, bool an);  // compression band
void SetProperty5055(TUniversalObject* plan, bool an);  // Brasko option
void SetProperty5058(TUniversalObject* plan, bool an);  // tree foam filler
void SetProperty5059(TUniversalObject* plan, bool an);  // triangle foam filler
bool GetProperty10069(const TUniversalObject* konfiguration);
void SetProperty10069(TUniversalObject* konfiguration, bool an);
// The end-holder kind: the low byte of 5012.
uint8_t GetProperty5012(const TUniversalObject* plan);
// The total price of a parts list.
double GetProperty5019(const TUniversalObject* stueckliste);
double GetProperty5040(const TUniversalObject* stueckliste);
void SetProperty5040(TUniversalObject* stueckliste, double prozent);
int32_t GetProperty11009(const TUniversalObject* item);
void SetProperty11009(TUniversalObject* item, int32_t menge);
bool GetProperty5020(const TUniversalObject* item);
std::string GetPicture(const TUniversalObject* item);

// ---- Children --------------------------------------------------------------------------
// The list of module fields (child 5034 "ModulFelder"); child and list are
// created when missing. Nil only for a nil plan.
TUniversalList* GetModulFelder(TUniversalObject* plan);
// Appends a "Modulfeld" with its children "PVFeldSize" and "FullSize".
TUniversalObject* AddModulfeld(TUniversalObject* plan);
// The corner pair "PVFeldSize" of a module field, or nil.
TUniversalObject* GetModulfeldEcken(const TUniversalObject* feld);
// The child 5030 "DeletedModule", nil without it.
TUniversalObject* GetDeletedModule(const TUniversalObject* plan);
// Appends one record (key 5031) to "DeletedModule" (created when missing).
TUniversalObject* AddDeletedModuleItem(TUniversalObject* plan);
// Appends a module number to the record's comma list 5046.
void AddDeletedModulNummer(TUniversalObject* item, int32_t nummer);
// Stores a deep copy of the module as child 2000 "Modul" (created when missing).
void SetModultyp(TUniversalObject* plan, const TUniversalObject* modul);
// Stores a copy of the sheet article as child 20034 "BlechMitte".
void SetBlechMitte(TUniversalObject* plan, const TUniversalObject* blech);
TUniversalObject* GetArtikel20005(const TUniversalObject* konfiguration);

// ---- Modules ---------------------------------------------------------------------------
int32_t GetModulfeldNummer(const TUniversalObject* modul);
void SetModulfeldNummer(TUniversalObject* modul, int32_t nummer);
// The field number of the row's first module, -1 for an empty row.
int32_t GetErsteModulfeldNummer(const TUniversalList* reihe);
void SetModulfeldNummerAlle(TUniversalList* reihe, int32_t nummer);
// Modules of all rows whose deleted flag is false.
int32_t ZaehleAktiveModule(TUniversalObject* plan);

}  // namespace planner::planning
