/*
 * Gives the planner typed access to the values and children of planning objects, which are stored
 * under numeric keys. Scalars go through the short value readers and writers; the setters ignore a
 * null object. Structured parts such as the module fields, the module type and the deleted-module
 * records are child objects, found by key and in some cases created on first use. The planning
 * chain builds on the field and number accessors to match modules with their fields, so the
 * numbers stored in the modules must follow the order of the field list.
 */
#include "planner/core/planning/PlanungsZugriff.h"

#include "objectstore/UniList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"

namespace planner::planning {

namespace plan = statics::plan;
using statics::ReadShortBoolean;
using statics::WriteShortBoolean;

namespace {

void WriteBoolean(TUniversalObject* object, int32_t id, bool an) {
  if (object) WriteShortBoolean(object, id, an);
}

// The child with the key, appended with the name when missing.
TUniversalObject* KindBereitstellen(TUniversalObject* object, int32_t key, const char* name) {
  // The object must not be null here; the callers check it. Searching first means that repeated
  // calls return the same child instead of adding a second one.
  TUniversalObject* kind = statics::FindKind(object, key);
  if (kind) return kind;
  TUniversalList* liste = object->ProvideChildren();
  return liste->Add(liste, key, name);
}

// A copy of the source under the child with the key; the child keeps its key and name.
void KopieAlsKind(TUniversalObject* object, int32_t key, const char* name, const TUniversalObject* quelle,
                  bool mitKindern) {
  // Without a source the call does nothing, so an earlier copy stays in place.
  if (!object || !quelle) return;
  TUniversalObject* kind = KindBereitstellen(object, key, name);
  if (!kind) return;
  kind->Assign(quelle, true, mitKindern, 0);
  // Later lookups find the child by its key, so the key is set again after Assign, in case the
  // copy brought along the one of the source.
  kind->SetKey(key);
  kind->SetName(name);
}

}  // namespace

bool GetProperty5008(const TUniversalObject* p) { return ReadShortBoolean(p, kAnzeigeDachzonen); }
void SetProperty5008(TUniversalObject* p, bool an) { WriteBoolean(p, kAnzeigeDachzonen, an); }
bool GetProperty5009(const TUniversalObject* p) { return ReadShortBoolean(p, plan::kAnzeigeSchienen); }
bool GetProperty5010(const TUniversalObject* p) { return ReadShortBoolean(p, plan::kAnzeigeModule); }
bool GetProperty5011(const TUniversalObject* p) { return ReadShortBoolean(p, plan::kAnzeigeHalter); }
bool GetProperty5013(const TUniversalObject* p) { return ReadShortBoolean(p, plan::kAnzeigeKlemmen); }
bool GetProperty5018(const TUniversalObject* p) { return ReadShortBoolean(p, plan::kAnzeigeKreuzschienen); }
bool GetProperty5023(const TUniversalObject* p) {
  return ReadShortBoolean(p, plan::kAnzeigeKreuzschienenverbinder);
}
bool GetProperty5031(const TUniversalObject* p) { return ReadShortBoolean(p, kAnzeigeSchienenverbinder); }
void SetProperty5031(TUniversalObject* p, bool an) { WriteBoolean(p, kAnzeigeSchienenverbinder, an); }

std::string GetUndoText(const TUniversalObject* p) { return statics::ReadShortText(p, kUndoText); }
void SetUndoText(TUniversalObject* p, const std::string& text) {
  if (p) statics::WriteShortText(p, kUndoText, text);
}

bool GetMindestabstandBeachten(const TUniversalObject* p) {
  // A plan that has never stored this choice counts as yes; only an explicitly stored false
  // switches it off.
  if (!statics::HasShortValue(p, kMindestabstandBeachten)) return true;
  return ReadShortBoolean(p, kMindestabstandBeachten);
}
void SetMindestabstandBeachten(TUniversalObject* p, bool an) { WriteBoolean(p, kMindestabstandBeachten, an); }

void SetProperty10120(TUniversalObject* p, int32_t linie) {
  if (p) statics::WriteShortLongInt(p, plan::kBefestigungsvariante, linie);
}
void SetIsSchwarzEloxiert(TUniversalObject* p, bool an) { WriteBoolean(p, plan::kIsSchwarzEloxiert, an); }
void SetBefestigungssystem(TUniversalObject* p, int32_t system) {
  if (!p) return;
  // Values outside 1 to 3 are stored as 0, so 4 and -1 both give 0. The range is checked on the
  // 32-bit value, because narrowing first could turn 65537 into 1.
  const int16_t wert = (system >= 1 && system <= 3) ? static_cast<int16_t>(system) : int16_t{0};
  p->SetShortSmallInt(wert, plan::kBefestigungssystem);
}
void SetProperty5052(TUniversalObject* p, bool an) { WriteBoolean(p, plan::kBleche10, an); }
void SetProperty5053(TUniversalObject* p, bool an) { WriteBoolean(p, plan::kBleche11, an); }
void SetProperty5055(TUniversalObject* p, bool an) { WriteBoolean(p, plan::kBleche13, an); }
void SetProperty5058(TUniversalObject* p, bool an) { WriteBoolean(p, plan::kBleche17, an); }
void SetProperty5059(TUniversalObject* p, bool an) { WriteBoolean(p, plan::kBleche18, an); }
bool GetProperty10069(const TUniversalObject* k) { return ReadShortBoolean(k, kAusgewaehlt); }
void SetProperty10069(TUniversalObject* k, bool an) { WriteBoolean(k, kAusgewaehlt, an); }
uint8_t GetProperty5012(const TUniversalObject* p) {
  // Only the low byte is kept, so a stored 258 would read as 2.
  return static_cast<uint8_t>(statics::ReadShortLongInt(p, plan::kEndClampTyp) & 0xFF);
}
double GetProperty5019(const TUniversalObject* s) { return statics::ReadShortDouble(s, plan::kSummeStueckliste); }
double GetProperty5040(const TUniversalObject* s) { return statics::ReadShortDouble(s, kRabatt); }
void SetProperty5040(TUniversalObject* s, double prozent) {
  if (s) statics::WriteShortDouble(s, kRabatt, prozent);
}
int32_t GetProperty11009(const TUniversalObject* i) { return statics::ReadShortLongInt(i, kZusatzmenge); }
void SetProperty11009(TUniversalObject* i, int32_t menge) {
  if (i) statics::WriteShortLongInt(i, kZusatzmenge, menge);
}
bool GetProperty5020(const TUniversalObject* i) { return ReadShortBoolean(i, plan::kIstArtikel); }
std::string GetPicture(const TUniversalObject* i) { return statics::ReadShortText(i, plan::kBild); }

TUniversalList* GetModulFelder(TUniversalObject* p) {
  if (!p) return nullptr;
  // Reading creates the child when it is missing, so a plan without fields yields an empty list
  // rather than null. This is why the function needs a plan it may modify.
  TUniversalObject* felder = KindBereitstellen(p, plan::kKindModulFelder, "ModulFelder");
  return felder ? felder->ProvideChildren() : nullptr;
}

TUniversalObject* AddModulfeld(TUniversalObject* p) {
  TUniversalList* felder = GetModulFelder(p);
  if (!felder) return nullptr;
  TUniversalObject* feld = felder->Add(felder, kKindModulfeld, "Modulfeld");
  if (!feld) return nullptr;
  TUniversalList* teile = feld->ProvideChildren();
  // A new field gets its corner object right away, since GetModulfeldEcken only searches and does
  // not create it. The corners themselves are left for the caller to set.
  teile->Add(teile, plan::kKindPVFeldSize, "PVFeldSize");
  teile->Add(teile, kKindFullSize, "FullSize");
  return feld;
}

TUniversalObject* GetModulfeldEcken(const TUniversalObject* feld) {
  return statics::FindKind(feld, plan::kKindPVFeldSize);
}

TUniversalObject* GetDeletedModule(const TUniversalObject* p) {
  // Only a lookup, unlike GetModulFelder: asking for the deleted modules does not add the child to
  // the plan. AddDeletedModuleItem creates it when the first item is recorded.
  return statics::FindKind(p, plan::kKindDeletedModule);
}

TUniversalObject* AddDeletedModuleItem(TUniversalObject* p) {
  if (!p) return nullptr;
  TUniversalObject* deleted = KindBereitstellen(p, plan::kKindDeletedModule, "DeletedModule");
  if (!deleted) return nullptr;
  TUniversalList* liste = deleted->ProvideChildren();
  return liste->Add(liste, kDeletedModuleItem, "DeletedModuleItem");
}

void AddDeletedModulNummer(TUniversalObject* item, int32_t nummer) {
  if (!item) return;
  // The numbers are kept as one comma-separated text in the order of the calls: adding 3 and then
  // 7 gives "3" and then "3,7". A number added twice appears twice.
  std::string liste = statics::ReadShortText(item, kDeletedModulNummern);
  if (!liste.empty()) liste += ',';
  liste += std::to_string(nummer);
  statics::WriteShortText(item, kDeletedModulNummern, liste);
}

void SetModultyp(TUniversalObject* p, const TUniversalObject* modul) {
  // The module type is copied together with its children, whereas SetBlechMitte copies the object
  // alone.
  KopieAlsKind(p, plan::kKindModultyp, "Modul", modul, true);
}
void SetBlechMitte(TUniversalObject* p, const TUniversalObject* blech) {
  KopieAlsKind(p, kKindBlechMitte, "BlechMitte", blech, false);
}
TUniversalObject* GetArtikel20005(const TUniversalObject* k) { return statics::FindKind(k, kKindArtikel20005); }

int32_t GetModulfeldNummer(const TUniversalObject* modul) {
  return statics::ReadShortLongInt(modul, kModulfeldNummer);
}
void SetModulfeldNummer(TUniversalObject* modul, int32_t nummer) {
  if (modul) statics::WriteShortLongInt(modul, kModulfeldNummer, nummer);
}
int32_t GetErsteModulfeldNummer(const TUniversalList* reihe) {
  // -1 is not a valid field index, so an empty row is not mistaken for a row of field 0. The merge
  // in PlanungsKette.cpp uses this number to pick the rows of the last field.
  if (!reihe || reihe->Count() == 0) return -1;
  return GetModulfeldNummer(reihe->At(0));
}
void SetModulfeldNummerAlle(TUniversalList* reihe, int32_t nummer) {
  if (!reihe) return;
  for (int32_t i = 0; i < reihe->Count(); ++i) SetModulfeldNummer(reihe->At(i), nummer);
}

int32_t ZaehleAktiveModule(TUniversalObject* p) {
  const TUniversalList* reihen = p ? statics::GetModulStraenge(p) : nullptr;
  if (!reihen) return 0;
  int32_t n = 0;
  for (int32_t r = 0; r < reihen->Count(); ++r) {
    const TUniversalList* module = reihen->At(r)->Children();
    if (!module) continue;
    // Property 5066 marks a deleted module. Such modules stay in their rows, so the length of a
    // row cannot be used as the count.
    for (int32_t m = 0; m < module->Count(); ++m) n += statics::GetProperty5066(module->At(m)) ? 0 : 1;
  }
  return n;
}

}  // namespace planner::planning
