/*
 * Reads and writes the settings of a plan object and manages the article and roof-zone children
 * below it. Plain settings go to the short-value helpers under a fixed id; two setters reduce
 * their input to permitted codes, and two getters supply a default while nothing is stored.
 * Article children are looked up by key through FindKind, and their setters share one routine that
 * creates, overwrites or removes the child. No state is held here: everything lives in the plan
 * object, so the ids and keys used by a getter and its setter must stay the same.
 */
#include "statics/model/PlanungsParameter.h"

#include "objectstore/UniList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/ShortValues.h"

namespace statics {

// Lookup behind the child getters. A nil plan or a plan without a child list gives nil, and
// nothing is created, so reading leaves the plan unchanged. The result is the child itself and can
// be modified although the plan is passed as const.
TUniversalObject* FindKind(const TUniversalObject* plan, int32_t key) {
  if (!plan || !plan->Children()) return nullptr;
  return plan->Children()->FindByKey(key, true);
}

// ---- Properties -------------------------------------------------------------------------

void SetProperty5009(TUniversalObject* plan, bool an) { WriteShortBoolean(plan, plan::kAnzeigeSchienen, an); }
// The constant, not the number in the function name, selects the stored value in these setters.
void SetProperty5010(TUniversalObject* plan, bool an) { WriteShortBoolean(plan, plan::kAnzeigeModule, an); }
void SetProperty5011(TUniversalObject* plan, bool an) { WriteShortBoolean(plan, plan::kAnzeigeHalter, an); }
void SetProperty5013(TUniversalObject* plan, bool an) { WriteShortBoolean(plan, plan::kAnzeigeKlemmen, an); }
void SetProperty5018(TUniversalObject* plan, bool an) { WriteShortBoolean(plan, plan::kAnzeigeKreuzschienen, an); }
void SetProperty5023(TUniversalObject* plan, bool an) {
  WriteShortBoolean(plan, plan::kAnzeigeKreuzschienenverbinder, an);
}

namespace {
// Cuts a stored 32-bit integer down to its lowest eight bits. Values from 0 to 255 come back
// unchanged, while 257 reads as 1 and -1 reads as 255.
uint8_t LowByte(const TUniversalObject* plan, int32_t id) {
  return static_cast<uint8_t>(ReadShortLongInt(plan, id) & 0xFF);
}
}  // namespace

uint8_t GetModulausrichtung(const TUniversalObject* plan) { return LowByte(plan, plan::kModulausrichtung); }
// Stores the full integer without a check, but the getter returns only its low byte, so a code
// outside 0 to 255 would not survive the round trip.
void SetModulausrichtung(TUniversalObject* plan, int32_t ausrichtung) {
  WriteShortLongInt(plan, plan::kModulausrichtung, ausrichtung);
}

uint8_t GetSchienenausrichtung(const TUniversalObject* plan) { return LowByte(plan, plan::kSchienenausrichtung); }
// Only 1 is kept as 1; any other input, for instance 2 or -1, is stored as 0, so a value written
// here is always 0 or 1.
void SetSchienenausrichtung(TUniversalObject* plan, int32_t ausrichtung) {
  WriteShortLongInt(plan, plan::kSchienenausrichtung, ausrichtung == 1 ? 1 : 0);
}

void SetProperty5019(TUniversalObject* plan, double summe) { WriteShortDouble(plan, plan::kSummeStueckliste, summe); }

uint8_t GetNachgewiesen(const TUniversalObject* plan) { return LowByte(plan, plan::kNachgewiesen); }
// Accepts the states 1 and 2 and stores everything else as 0, so 3 or -1 becomes 0. A new state
// needs this condition extended, or it is lost without notice.
void SetNachgewiesen(TUniversalObject* plan, int32_t zustand) {
  WriteShortLongInt(plan, plan::kNachgewiesen, zustand == 1 || zustand == 2 ? zustand : 0);
}

bool GetEckBleche(const TUniversalObject* plan) { return ReadShortBoolean(plan, plan::kEckBleche); }
void SetEckBleche(TUniversalObject* plan, bool an) { WriteShortBoolean(plan, plan::kEckBleche, an); }
bool GetProperty5052(const TUniversalObject* plan) { return ReadShortBoolean(plan, plan::kBleche10); }
bool GetProperty5053(const TUniversalObject* plan) { return ReadShortBoolean(plan, plan::kBleche11); }
bool GetDripStop(const TUniversalObject* plan) { return ReadShortBoolean(plan, plan::kDripStop); }
void SetDripStop(TUniversalObject* plan, bool an) { WriteShortBoolean(plan, plan::kDripStop, an); }
bool GetProperty5055(const TUniversalObject* plan) { return ReadShortBoolean(plan, plan::kBleche13); }
// Kept as a small integer, unlike the byte codes read through LowByte, so it needs its own read;
// the mask again leaves 0 to 255.
uint8_t GetBefestigungssystem(const TUniversalObject* plan) {
  return static_cast<uint8_t>(ReadShortSmallInt(plan, plan::kBefestigungssystem) & 0xFF);
}
bool GetProperty5058(const TUniversalObject* plan) { return ReadShortBoolean(plan, plan::kBleche17); }
bool GetProperty5059(const TUniversalObject* plan) { return ReadShortBoolean(plan, plan::kBleche18); }

// Gives 300 as long as the plan has no stored limit. The presence test comes first because a
// stored 0 is a value of its own and is returned as 0, not replaced by the default.
double GetDurchbiegungsgrenze(const TUniversalObject* plan) {
  if (!HasShortValue(plan, plan::kDurchbiegungsgrenze)) return 300.0;
  return ReadShortDouble(plan, plan::kDurchbiegungsgrenze);
}
void SetDurchbiegungsgrenze(TUniversalObject* plan, double grenze) {
  WriteShortDouble(plan, plan::kDurchbiegungsgrenze, grenze);
}

bool GetFlag5061(const TUniversalObject* plan) { return ReadShortBoolean(plan, plan::kFlag5061); }
void SetFlag5061(TUniversalObject* plan, bool an) { WriteShortBoolean(plan, plan::kFlag5061, an); }

// Counts as switched on until a value is stored; only an explicitly stored false turns it off.
// Reading the boolean without the presence test would lose the difference between "not set" and
// "off".
bool GetAuswahlJeBasisschiene(const TUniversalObject* plan) {
  if (!HasShortValue(plan, plan::kAuswahlJeBasisschiene)) return true;
  return ReadShortBoolean(plan, plan::kAuswahlJeBasisschiene);
}
void SetAuswahlJeBasisschiene(TUniversalObject* plan, bool an) {
  WriteShortBoolean(plan, plan::kAuswahlJeBasisschiene, an);
}

bool GetKlemmungKurzeSeite(const TUniversalObject* plan) { return ReadShortBoolean(plan, plan::kKlemmungKurzeSeite); }
void SetKlemmungKurzeSeite(TUniversalObject* plan, bool an) { WriteShortBoolean(plan, plan::kKlemmungKurzeSeite, an); }

// Generates a getter and a setter on the same id, so the two cannot drift apart. The numbers pass
// through without limits or rounding.
#define STATICS_PLAN_DOUBLE(Name, Id)                                                        \
  double Get##Name(const TUniversalObject* plan) { return ReadShortDouble(plan, Id); }       \
  void Set##Name(TUniversalObject* plan, double wert) { WriteShortDouble(plan, Id, wert); }

STATICS_PLAN_DOUBLE(AuslastungBefestiger, plan::kAuslastungBefestiger)
STATICS_PLAN_DOUBLE(AuslastungSpannungSchiene, plan::kAuslastungSpannungSchiene)
STATICS_PLAN_DOUBLE(AuslastungSpannungKreuzschiene, plan::kAuslastungSpannungKreuzschiene)
STATICS_PLAN_DOUBLE(AuslastungDurchbiegungSchiene, plan::kAuslastungDurchbiegungSchiene)
STATICS_PLAN_DOUBLE(AuslastungKragarmSchiene, plan::kAuslastungKragarmSchiene)
STATICS_PLAN_DOUBLE(AuslastungDurchbiegungKreuzschiene, plan::kAuslastungDurchbiegungKreuzschiene)
STATICS_PLAN_DOUBLE(AuslastungKragarmKreuzschiene, plan::kAuslastungKragarmKreuzschiene)
#undef STATICS_PLAN_DOUBLE

void SetAuslastungSchienenanschluss(TUniversalObject* plan, double auslastung) {
  // Written out by hand because the macro above would also generate a getter.
  WriteShortDouble(plan, plan::kAuslastungSchienenanschluss, auslastung);
}

// Whole millimetres: a caller with a fractional distance has to round before storing it.
int32_t GetSchienenabstand(const TUniversalObject* plan) { return ReadShortLongInt(plan, plan::kSchienenabstand); }
void SetSchienenabstand(TUniversalObject* plan, int32_t mm) { WriteShortLongInt(plan, plan::kSchienenabstand, mm); }

bool GetIsSchwarzEloxiert(const TUniversalObject* plan) { return ReadShortBoolean(plan, plan::kIsSchwarzEloxiert); }

uint8_t GetProperty10120(const TUniversalObject* plan) { return LowByte(plan, plan::kBefestigungsvariante); }

bool GetProperty10122(const TUniversalObject* plan) { return ReadShortBoolean(plan, plan::kFlag10122); }
void SetFlag10122(TUniversalObject* plan, bool an) { WriteShortBoolean(plan, plan::kFlag10122, an); }

// ---- Article children ---------------------------------------------------------------------

namespace {

// Neu writes the table's key and name back after the copy, Behalten leaves those of the article in
// place.
enum class Kennung { Neu, Behalten };

// Finds or appends the child and copies the article onto it. The copy takes
// the article's key and name; `kennung` says whether the table's are written
// back (articles of some kinds already carry them).
void SetzeArtikel(TUniversalObject* plan, int32_t key, const char* name, const TUniversalObject* artikel,
                  Kennung kennung) {
  // A nil plan is ignored, so the article setters built on this can be called without a plan.
  if (!plan) return;
  TUniversalObject* kind = FindKind(plan, key);
  if (!artikel) {
    // Copying nothing onto the child removes it.
    if (kind) kind->FreeAndRemove();
    // Clearing a child that does not exist has no effect. After a removal, pointers obtained
    // earlier from the getter must no longer be used.
    return;
  }
  // An existing child is reused and overwritten, which keeps one child per key when an article is
  // exchanged. Only a missing one is appended, and it gets its short property list before the
  // copy.
  if (!kind) {
    TUniversalList* kinder = plan->ProvideChildren();
    kind = kinder->Add(kinder, key, name);
    if (!kind) return;
    kind->ProvideShortPropertyList();
  }
  kind->Assign(artikel, true, false, 0);
  // Without this step the child would carry the article's key, the next FindKind would miss it,
  // and a further call would append a second child. With Behalten the same holds unless the
  // article already has the table's key.
  if (kennung == Kennung::Neu) {
    kind->SetKey(key);
    kind->SetName(name);
  }
}

}  // namespace

// Returns the plan's own child, not a copy, so changes made through the pointer change the plan.
TUniversalObject* GetModultyp(const TUniversalObject* plan) { return FindKind(plan, plan::kKindModultyp); }

#define STATICS_PLAN_ARTIKEL_GET(Getter, Key) \
  TUniversalObject* Getter(const TUniversalObject* plan) { return FindKind(plan, Key); }
// The key given here must be the one in the matching getter line, since the getter finds the child
// by key alone; the name plays no part in the lookup.
#define STATICS_PLAN_ARTIKEL_SET(Setter, Key, Name, Kennung_)                                   \
  void Setter(TUniversalObject* plan, const TUniversalObject* artikel) {                         \
    SetzeArtikel(plan, Key, Name, artikel, Kennung_);                                           \
  }

// Each line ties a function to its key. Passing nil to one of the setters removes the article,
// after which its getter returns nil.
STATICS_PLAN_ARTIKEL_GET(GetSchienenTyp, plan::kKindSchienenTyp)
STATICS_PLAN_ARTIKEL_SET(SetSchienenTyp, plan::kKindSchienenTyp, "SchienenTyp", Kennung::Neu)
STATICS_PLAN_ARTIKEL_GET(GetKreuzschienenTyp, plan::kKindKreuzschienenTyp)
STATICS_PLAN_ARTIKEL_SET(SetKreuzschienenTyp, plan::kKindKreuzschienenTyp, "KreuzschienenTyp", Kennung::Neu)
STATICS_PLAN_ARTIKEL_SET(SetWoodScrew, plan::kKindWoodScrew, "WoodScrew", Kennung::Behalten)
STATICS_PLAN_ARTIKEL_GET(GetHangerBolt, plan::kKindHangerBolt)
STATICS_PLAN_ARTIKEL_SET(SetHangerBolt, plan::kKindHangerBolt, "HangerBolt", Kennung::Behalten)
STATICS_PLAN_ARTIKEL_GET(GetRoofHook, plan::kKindRoofHook)
STATICS_PLAN_ARTIKEL_SET(SetRoofHook, plan::kKindRoofHook, "RoofHook", Kennung::Behalten)
STATICS_PLAN_ARTIKEL_GET(GetAdapter, plan::kKindAdapter)
STATICS_PLAN_ARTIKEL_SET(SetAdapter, plan::kKindAdapter, "Adapter", Kennung::Behalten)
STATICS_PLAN_ARTIKEL_GET(GetAdapterOben, plan::kKindAdapterOben)
STATICS_PLAN_ARTIKEL_SET(SetAdapterOben, plan::kKindAdapterOben, "AdapterOben", Kennung::Neu)
STATICS_PLAN_ARTIKEL_GET(GetAdapterUnten, plan::kKindAdapterUnten)
STATICS_PLAN_ARTIKEL_SET(SetAdapterUnten, plan::kKindAdapterUnten, "AdapterUnten", Kennung::Neu)
STATICS_PLAN_ARTIKEL_GET(GetBlechObenObjekt, plan::kKindBlechOben)
STATICS_PLAN_ARTIKEL_SET(SetBlechOben, plan::kKindBlechOben, "BlechOben", Kennung::Neu)
STATICS_PLAN_ARTIKEL_GET(GetBlechUntenObjekt, plan::kKindBlechUnten)
STATICS_PLAN_ARTIKEL_SET(SetBlechUnten, plan::kKindBlechUnten, "BlechUnten", Kennung::Neu)
STATICS_PLAN_ARTIKEL_GET(GetAbdichtungObenObjekt, plan::kKindAbdichtungOben)
STATICS_PLAN_ARTIKEL_SET(SetAbdichtungOben, plan::kKindAbdichtungOben, "AbdichtungOben", Kennung::Neu)
STATICS_PLAN_ARTIKEL_GET(GetAbdichtungSeitlichObjekt, plan::kKindAbdichtungSeitlich)
STATICS_PLAN_ARTIKEL_SET(SetAbdichtungSeitlich, plan::kKindAbdichtungSeitlich, "AbdichtungSeitlich", Kennung::Neu)
STATICS_PLAN_ARTIKEL_GET(GetAbdichtungUntenObjekt, plan::kKindAbdichtungUnten)
STATICS_PLAN_ARTIKEL_SET(SetAbdichtungUnten, plan::kKindAbdichtungUnten, "AbdichtungUnten", Kennung::Neu)
STATICS_PLAN_ARTIKEL_GET(GetBlechLinksObjekt, plan::kKindBlechLinks)
STATICS_PLAN_ARTIKEL_SET(SetBlechLinks, plan::kKindBlechLinks, "BlechLinks", Kennung::Neu)
STATICS_PLAN_ARTIKEL_GET(GetBlechRechtsObjekt, plan::kKindBlechRechts)
STATICS_PLAN_ARTIKEL_SET(SetBlechRechts, plan::kKindBlechRechts, "BlechRechts", Kennung::Neu)
STATICS_PLAN_ARTIKEL_GET(GetArtikel20034, plan::kKindArtikel20034)
#undef STATICS_PLAN_ARTIKEL_GET
#undef STATICS_PLAN_ARTIKEL_SET

// ---- Roof zones -----------------------------------------------------------------------------

void SetBereiche(TUniversalObject* plan, const TUniversalList* bereiche) {
  if (!plan) return;
  TUniversalList* kinder = plan->ProvideChildren();
  TUniversalObject* kind = kinder->Add(kinder, plan::kKindBereiche, "Bereiche");
  if (!kind) return;
  // The zones go into the child's own list, not directly into the plan's children; ProvideChildren
  // supplies that list for the newly added child.
  kind->ProvideChildren()->Assign(bereiche, false, true, 0, false);
}

// Nil means either that the child is missing or that it has no list; unlike the setter, this
// creates neither.
TUniversalList* GetBereiche(const TUniversalObject* plan) {
  TUniversalObject* kind = FindKind(plan, plan::kKindBereiche);
  return kind ? kind->Children() : nullptr;
}

// Accepts the nil that GetBereiche may return. The index is handed on unchecked, so its range is a
// matter for GetItem.
TUniversalObject* GetBereich(const TUniversalList* bereiche, int32_t index) {
  return bereiche ? bereiche->GetItem(index) : nullptr;
}

}  // namespace statics
