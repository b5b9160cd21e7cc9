/*
 * Builds and reads the object tree in which a plan keeps its constructed geometry: strands with
 * their fastening points, module rows, adapters, connectors, sheets and labels. A child is found
 * by its key, and its values are read and written by property id through the short-value helpers.
 * New items pass through one append helper that checks the time budget of the call first. The
 * lookups differ in what they do when something is missing: some create the list, some answer nil,
 * and some use the checked access of the list. The extent functions scan strands or modules anew
 * on each call, so nothing is cached that a change could make stale.
 */
#include "statics/model/PlanungsListen.h"

#include <algorithm>

#include "platform/NumberFormat.h"
#include "statics/model/CallBudget.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"

namespace statics {

namespace {

using cad::TPoint3D;

// Start value of the searches for a smallest or largest coordinate, close to the upper limit of a
// double. Any real coordinate replaces it; without a single point it is the result itself, so
// callers have to expect plus or minus 1.7e308 for an empty plan.
constexpr double kGross = 1.7e308;

// The child list of the child with the key, created when missing; nil without the child.
TUniversalList* KindListe(TUniversalObject* plan, int32_t key) {
  TUniversalObject* kind = FindKind(plan, key);
  return kind ? kind->ProvideChildren() : nullptr;
}

// Every item a construction generates comes through here: the place where a
// call that runs out of time stops.
TUniversalObject* Anhaengen(TUniversalList& list, int32_t key, const char* name) {
  // The check comes before the append, so a call that is stopped here has not added a half-filled
  // item.
  CheckCallBudget();
  // Passing the list itself makes the new item draw its id from this list and not from the whole
  // tree.
  return list.Add(&list, key, name);
}

// The item at the index, or nil (without a report) outside the list.
TUniversalObject* ItemOderNil(const TUniversalList* list, int32_t index) {
  // For callers that may probe beyond the ends, such as a look at the neighbour at index - 1 or at
  // Count().
  if (!list || index < 0 || index >= list->Count()) return nullptr;
  return list->At(index);
}

// A nil list gives nil, while the index is left to the checked access of GetItem. Use ItemOderNil
// where an index outside the list is a normal case.
TUniversalObject* GepruefterItem(const TUniversalList* list, int32_t index) {
  return list ? list->GetItem(index) : nullptr;
}

// In contrast to KindListe this creates nothing, so reading a strand leaves it unchanged.
// AddStrang therefore has to provide the part lists.
TUniversalList* TeilListe(const TUniversalObject* strang, int32_t key) {
  TUniversalObject* teil = FindKind(strang, key);
  return teil ? teil->Children() : nullptr;
}

// Keeps the lowest seven bits, which limits the result to 0 to 127. Values in that range pass
// unchanged; 130 becomes 2 and -1 becomes 127.
int32_t Sieben(int32_t wert) { return wert & 0x7F; }

// Copies the article onto the child with the key (appended when missing) and
// writes the child's own key and name back; a nil article removes the child.
void KopiereArtikelAufKind(TUniversalObject* objekt, int32_t key, const char* name, const TUniversalObject* artikel) {
  if (!objekt) return;
  TUniversalObject* kind = FindKind(objekt, key);
  if (!artikel) {
    if (kind) kind->FreeAndRemove();
    return;
  }
  if (!kind) {
    kind = Anhaengen(*objekt->ProvideChildren(), key, name);
    if (!kind) return;
  }
  // Assign also brings the key and name of the article with it. They have to be set again
  // afterwards, or FindKind would no longer find the child and the next call would append a second
  // one.
  kind->Assign(artikel, true, false, 0);
  kind->SetKey(key);
  kind->SetName(name);
}

// Visits both ends of each strand, because the direction in which a strand was drawn is not fixed.
// The count is 0 for a nil holder or one without children, and that is what permits the unguarded
// Children() access in the loop.
template <class Visit>
void JedesStrangende(const TUniversalObject* holder, Visit visit) {
  const int32_t n = GetAnzahlStraenge(holder);
  for (int32_t i = 0; i < n; ++i) {
    const TUniversalObject* strang = holder->Children()->At(i);
    visit(GetStrangAnfang(strang));
    visit(GetStrangEnde(strang));
  }
}

// Walks the two levels row and module, and skips rows without a child list. Modules marked with
// 5066 are visited like the others, so they count towards the extents.
template <class Visit>
void JedesModul(const TUniversalList* reihen, Visit visit) {
  if (!reihen) return;
  for (int32_t r = 0; r < reihen->Count(); ++r) {
    const TUniversalList* module = reihen->At(r)->Children();
    if (!module) continue;
    for (int32_t m = 0; m < module->Count(); ++m) visit(*module->At(m));
  }
}

}  // namespace

// ---- Children of the plan ---------------------------------------------------------------

TUniversalList* GetToteBereiche(TUniversalObject* plan) { return KindListe(plan, plan::kKindToteBereiche); }
// A mere lookup that gives nil when the plan lacks the child; creating it is the task of
// InitPlanungsListen.
TUniversalObject* GetPVFeldSize(const TUniversalObject* plan) { return FindKind(plan, plan::kKindPVFeldSize); }
TUniversalObject* GetSchienen(const TUniversalObject* plan) { return FindKind(plan, plan::kKindSchienen); }

// Differs from the neighbouring lookups by appending the missing child, so only a nil plan or a
// failed append gives nil. A child that already exists is returned as it is, even without a child
// list.
TUniversalObject* GetKreuzschienen(TUniversalObject* plan) {
  if (!plan) return nullptr;
  TUniversalObject* kind = FindKind(plan, plan::kKindKreuzschienen);
  if (!kind) {
    kind = Anhaengen(*plan->ProvideChildren(), plan::kKindKreuzschienen, "Kreuzschienen");
    if (kind) kind->ProvideChildren();
  }
  return kind;
}

TUniversalList* GetRutschsicherungen(TUniversalObject* plan) { return KindListe(plan, plan::kKindRutschsicherungen); }
TUniversalList* GetModulStraenge(TUniversalObject* plan) { return KindListe(plan, plan::kKindModulStraenge); }
TUniversalList* GetAdapterList(TUniversalObject* plan) { return KindListe(plan, plan::kKindAdapterList); }
TUniversalList* GetSchienenverbinder(TUniversalObject* plan) { return KindListe(plan, plan::kKindSchienenverbinder); }
TUniversalList* GetBeschriftungen(TUniversalObject* plan) { return KindListe(plan, plan::kKindBeschriftungen); }
TUniversalList* GetBlechList(TUniversalObject* plan) { return KindListe(plan, plan::kKindBlechList); }
TUniversalObject* GetTraufStuecke(const TUniversalObject* plan) { return FindKind(plan, plan::kKindTraufStuecke); }
TUniversalObject* GetFirstStuecke(const TUniversalObject* plan) { return FindKind(plan, plan::kKindFirstStuecke); }
TUniversalObject* GetSeitenSogsicherung(const TUniversalObject* plan) {
  return FindKind(plan, plan::kKindSeitenSogsicherung);
}
TUniversalObject* GetMittenSogsicherung(const TUniversalObject* plan) {
  return FindKind(plan, plan::kKindMittenSogsicherung);
}

// Returns the object and not its list, but makes sure that the list exists, so callers may use
// Children() on any result that is not nil.
TUniversalObject* GetStueckliste(TUniversalObject* plan) {
  TUniversalObject* kind = FindKind(plan, plan::kKindStueckliste);
  if (kind) kind->ProvideChildren();
  return kind;
}

// ---- Points ---------------------------------------------------------------------------------

TPoint3D GetKoordP1(const TUniversalObject* item) { return ReadShortPoint(item, plan::kP1); }
TPoint3D GetKoordP2(const TUniversalObject* item) { return ReadShortPoint(item, plan::kP2); }
void SetProperty5002(TUniversalObject* item, const TPoint3D& p1) { WriteShortPoint(item, plan::kP1, p1); }
void SetProperty5005(TUniversalObject* item, const TPoint3D& p2) { WriteShortPoint(item, plan::kP2, p2); }

// ---- Strands -----------------------------------------------------------------------------------

int32_t GetAnzahlStraenge(const TUniversalObject* holder) {
  return holder && holder->Children() ? holder->Children()->Count() : 0;
}

// An empty holder is answered with nil before the checked access is reached, so asking for the
// first strand of an empty plan is not treated as a wrong index.
TUniversalObject* GetStrang(const TUniversalObject* holder, int32_t index) {
  if (GetAnzahlStraenge(holder) == 0) return nullptr;
  return holder->Children()->GetItem(index);
}

// Creates the child list when it is missing, so the holder has an empty list afterwards in any
// case.
void LoescheStraenge(TUniversalObject* holder) {
  if (holder) holder->ProvideChildren()->Clear();
}

// Builds the complete strand: one part with the two end points and three empty lists for the
// fastening points. The other strand functions find these parts by key, so a strand put together
// in another way would lack them.
TUniversalObject* AddStrang(TUniversalObject* holder, const TPoint3D& start, const TPoint3D& ende) {
  if (!holder) return nullptr;
  TUniversalObject* strang = Anhaengen(*holder->ProvideChildren(), plan::kStrang, "Schiene");
  if (!strang) return nullptr;
  TUniversalList& teile = *strang->ProvideChildren();
  TUniversalObject* koords = Anhaengen(teile, plan::kSchienenkoords, "Schienenkoords");
  SetProperty5002(koords, start);
  SetProperty5005(koords, ende);
  // The lists are created right away because GetHakenKoords, GetClampKoords and GetEndClampKoords
  // answer nil for a missing one instead of adding it.
  for (const auto& [key, name] : {std::pair{plan::kHakenkoords, "Hakenkoords"}, std::pair{plan::kClampKoords, "ClampKoords"},
                                  std::pair{plan::kEndClampKoords, "EndClampKoords"}}) {
    if (TUniversalObject* teil = Anhaengen(teile, key, name)) teil->ProvideChildren();
  }
  return strang;
}

TUniversalObject* GetSchienenKoords(const TUniversalObject* strang) { return FindKind(strang, plan::kSchienenkoords); }
TUniversalList* GetHakenKoords(const TUniversalObject* strang) { return TeilListe(strang, plan::kHakenkoords); }
TUniversalList* GetClampKoords(const TUniversalObject* strang) { return TeilListe(strang, plan::kClampKoords); }
TUniversalList* GetEndClampKoords(const TUniversalObject* strang) { return TeilListe(strang, plan::kEndClampKoords); }
// The end points live in the coordinate part of the strand and not in its own properties; the
// overhangs, the telescope length and the marks below are stored on the strand itself.
TPoint3D GetStrangAnfang(const TUniversalObject* strang) { return GetKoordP1(GetSchienenKoords(strang)); }
TPoint3D GetStrangEnde(const TUniversalObject* strang) { return GetKoordP2(GetSchienenKoords(strang)); }

double GetUeberstandAnfang(const TUniversalObject* strang) { return ReadShortDouble(strang, plan::kUeberstandAnfang); }
void SetUeberstandAnfang(TUniversalObject* strang, double mm) { WriteShortDouble(strang, plan::kUeberstandAnfang, mm); }
double GetUeberstandEnde(const TUniversalObject* strang) { return ReadShortDouble(strang, plan::kUeberstandEnde); }
void SetUeberstandEnde(TUniversalObject* strang, double mm) { WriteShortDouble(strang, plan::kUeberstandEnde, mm); }
double GetTeleskoplaenge(const TUniversalObject* strang) { return ReadShortDouble(strang, plan::kTeleskoplaenge); }
void SetTeleskoplaenge(TUniversalObject* strang, double mm) { WriteShortDouble(strang, plan::kTeleskoplaenge, mm); }
std::string GetSchnitttext(const TUniversalObject* strang) { return ReadShortText(strang, plan::kSchnitttext); }
void SetSchnitttext(TUniversalObject* strang, const std::string& text) {
  WriteShortText(strang, plan::kSchnitttext, text);
}
bool GetMarkeUnterkante(const TUniversalObject* strang) { return ReadShortBoolean(strang, plan::kMarkeUnterkante); }
void SetMarkeUnterkante(TUniversalObject* strang, bool an) { WriteShortBoolean(strang, plan::kMarkeUnterkante, an); }
bool GetMarkeOberkante(const TUniversalObject* strang) { return ReadShortBoolean(strang, plan::kMarkeOberkante); }
void SetMarkeOberkante(TUniversalObject* strang, bool an) { WriteShortBoolean(strang, plan::kMarkeOberkante, an); }
bool GetMarkeOhneBefestiger(const TUniversalObject* strang) {
  return ReadShortBoolean(strang, plan::kMarkeOhneBefestiger);
}
void SetMarkeOhneBefestiger(TUniversalObject* strang, bool an) {
  WriteShortBoolean(strang, plan::kMarkeOhneBefestiger, an);
}

// Compares only the Y values of the two ends: (0, 500) to (6000, 500) is horizontal, and a
// difference in Z does not matter. A strand whose ends agree in X and Y counts as horizontal and
// vertical at once, so the order in which a caller asks can decide.
bool IstStrangWaagerecht(const TUniversalObject* strang) {
  return platform::SameValue(GetStrangAnfang(strang).Y, GetStrangEnde(strang).Y);
}

bool IstStrangSenkrecht(const TUniversalObject* strang) {
  return platform::SameValue(GetStrangAnfang(strang).X, GetStrangEnde(strang).X);
}

// Includes Z, so a strand that rises is longer than its outline in the plane. The ends (0, 0, 0)
// and (3000, 4000, 0) give 5000.
double GetStranglaenge(const TUniversalObject* strang) {
  return cad::Distance3D(GetStrangAnfang(strang), GetStrangEnde(strang));
}

// With strands from 200 to 6200 and from 5900 to 150 the result is 150, found at the end point of
// the second. Without strands it stays at the start value kGross.
double GetStraengeMinX(const TUniversalObject* holder) {
  double wert = kGross;
  JedesStrangende(holder, [&](const TPoint3D& p) { wert = std::min(wert, p.X); });
  return wert;
}
// The search for a maximum starts at -kGross, so that coordinates below zero are found as well.
double GetStraengeMaxX(const TUniversalObject* holder) {
  double wert = -kGross;
  JedesStrangende(holder, [&](const TPoint3D& p) { wert = std::max(wert, p.X); });
  return wert;
}
double GetStraengeMinY(const TUniversalObject* holder) {
  double wert = kGross;
  JedesStrangende(holder, [&](const TPoint3D& p) { wert = std::min(wert, p.Y); });
  return wert;
}
double GetStraengeMaxY(const TUniversalObject* holder) {
  double wert = -kGross;
  JedesStrangende(holder, [&](const TPoint3D& p) { wert = std::max(wert, p.Y); });
  return wert;
}
double GetStraengeMaxZ(const TUniversalObject* holder) {
  double wert = -kGross;
  JedesStrangende(holder, [&](const TPoint3D& p) { wert = std::max(wert, p.Z); });
  return wert;
}

// ---- Position lists ----------------------------------------------------------------------------

namespace {

// Common part of the point lists: appends an item and stores its position as the first point. What
// the item stands for is told only by the key and name passed in.
TUniversalObject* PunktAnhaengen(TUniversalList& list, int32_t key, const char* name, const TPoint3D& punkt) {
  TUniversalObject* item = Anhaengen(list, key, name);
  SetProperty5002(item, punkt);
  return item;
}

// Creates the list on first use, so a caller can start with an empty pointer and still holds none
// when no item was ever added. The caller keeps ownership; the reference is valid as long as its
// pointer holds the list.
template <class List>
List& Bereitstellen(std::unique_ptr<List>& list) {
  if (!list) list = std::make_unique<List>();
  return *list;
}

// Lets 1, 2 and 3 pass and turns everything else into 0, for example 4 or -1.
int32_t EndClampTyp(int32_t typ) { return typ >= 1 && typ <= 3 ? typ : 0; }

}  // namespace

// Accepts any list, so items can go straight into the list of a strand as well as into a separate
// one. The overload below is for a list that may not exist yet.
TUniversalObject* THakenKoords::AddHakenKoord(TUniversalList& list, const TPoint3D& punkt) {
  return PunktAnhaengen(list, plan::kHakenKoord, "HakenKoord", punkt);
}
TUniversalObject* THakenKoords::AddHakenKoord(std::unique_ptr<THakenKoords>& list, const TPoint3D& punkt) {
  return AddHakenKoord(Bereitstellen(list), punkt);
}
TUniversalObject* THakenKoords::GetItem(const TUniversalList* list, int32_t index) {
  return GepruefterItem(list, index);
}

TUniversalObject* TModuleClampKoords::AddClampKoord(TUniversalList& list, const TPoint3D& punkt) {
  return PunktAnhaengen(list, plan::kModuleClampKoord, "ModuleClampKoord", punkt);
}
TUniversalObject* TModuleClampKoords::AddClampKoord(std::unique_ptr<TModuleClampKoords>& list,
                                                    const TPoint3D& punkt) {
  return AddClampKoord(Bereitstellen(list), punkt);
}
TUniversalObject* TModuleClampKoords::GetItem(const TUniversalList* list, int32_t index) {
  return GepruefterItem(list, index);
}

TUniversalObject* TModuleEndClampKoords::AddEndClampKoord(TUniversalList& list, const TPoint3D& punkt,
                                                          int32_t typ) {
  // The position is stored first and the type follows through its setter, so the limit to known
  // types also holds for new items.
  TUniversalObject* item = PunktAnhaengen(list, plan::kModuleEndClampKoord, "ModuleEndClampKoord", punkt);
  SetModuleEndClampTyp(item, typ);
  return item;
}
TUniversalObject* TModuleEndClampKoords::AddEndClampKoord(std::unique_ptr<TModuleEndClampKoords>& list,
                                                          const TPoint3D& punkt, int32_t typ) {
  return AddEndClampKoord(Bereitstellen(list), punkt, typ);
}
TUniversalObject* TModuleEndClampKoords::GetItem(const TUniversalList* list, int32_t index) {
  return GepruefterItem(list, index);
}

TPoint3D GetModuleEndClampKoord(const TUniversalObject* item) { return GetKoordP1(item); }
void SetModuleEndClampKoord(TUniversalObject* item, const TPoint3D& punkt) { SetProperty5002(item, punkt); }
// The type is limited when it is written. The getter returns what is stored, so a value that got
// into the object by another way is not corrected on reading.
void SetModuleEndClampTyp(TUniversalObject* item, int32_t typ) {
  WriteShortLongInt(item, plan::kEndClampTyp, EndClampTyp(typ));
}
int32_t GetModuleEndClampTyp(const TUniversalObject* item) { return ReadShortLongInt(item, plan::kEndClampTyp); }

// ---- Modules ---------------------------------------------------------------------------------------

TUniversalObject* TModulKoords::AddModulKoord(TUniversalList& list, const TPoint3D& p1, const TPoint3D& p2) {
  TUniversalObject* modul = Anhaengen(list, plan::kModulKoord, "ModulKoord");
  // Room for its seven values at once: a request may hold tens of thousands of modules.
  if (modul) modul->ProvideShortPropertyList()->Reserve(7);
  // Two points with three coordinates each and the mark make up the seven values reserved above. A
  // further value written here should raise that number too.
  SetProperty5002(modul, p1);
  SetProperty5005(modul, p2);
  SetProperty5066(modul, false);
  return modul;
}
TUniversalObject* TModulKoords::AddModulKoord(std::unique_ptr<TModulKoords>& list, const TPoint3D& p1,
                                              const TPoint3D& p2) {
  return AddModulKoord(Bereitstellen(list), p1, p2);
}

// Returns the child list of the new row and not the row itself, ready to be passed to
// AddModulKoord. It is nil when the row could not be appended.
TUniversalList* AddModulStrang(TUniversalList& reihen) {
  TUniversalObject* reihe = Anhaengen(reihen, plan::kModulreihe, "Modulkoords");
  return reihe ? reihe->ProvideChildren() : nullptr;
}

TUniversalObject* GetModulKoord(const TUniversalList* list, int32_t index) { return GepruefterItem(list, index); }
bool GetProperty5066(const TUniversalObject* modul) { return ReadShortBoolean(modul, plan::kModulMarke); }
void SetProperty5066(TUniversalObject* modul, bool an) { WriteShortBoolean(modul, plan::kModulMarke, an); }

TUniversalList* GetItemChildList(const TUniversalList* list, int32_t index) {
  // An index past the last row ends quietly with nil, so a loop may ask for the row after the last
  // one. A negative index goes on to the checked access.
  if (!list || index >= list->Count()) return nullptr;
  TUniversalObject* item = list->GetItem(index);
  return item ? item->Children() : nullptr;
}

// Counts exactly one level below the list. Rows with 10 and 8 modules and a third without a child
// list give 18.
int32_t CountChildItems(const TUniversalList* list) {
  int32_t summe = 0;
  if (!list) return 0;
  for (int32_t i = 0; i < list->Count(); ++i) {
    if (const TUniversalList* kinder = list->At(i)->Children()) summe += kinder->Count();
  }
  return summe;
}

// Looks at both corners of each module, so the result does not depend on which of them lies
// further left. A nil list or one without modules gives kGross.
double GetModulfeldMinX(const TUniversalList* reihen) {
  double wert = kGross;
  JedesModul(reihen, [&](const TUniversalObject& m) {
    wert = std::min({wert, GetKoordP1(&m).X, GetKoordP2(&m).X});
  });
  return wert;
}
double GetModulfeldMaxX(const TUniversalList* reihen) {
  double wert = -kGross;
  JedesModul(reihen, [&](const TUniversalObject& m) {
    wert = std::max({wert, GetKoordP1(&m).X, GetKoordP2(&m).X});
  });
  return wert;
}
double GetModulfeldMaxY(const TUniversalList* reihen) {
  double wert = -kGross;
  JedesModul(reihen, [&](const TUniversalObject& m) {
    wert = std::max({wert, GetKoordP1(&m).Y, GetKoordP2(&m).Y});
  });
  return wert;
}
// Considers only the second corner of each module, whereas GetModulfeldMaxY looks at both. The
// result is the smallest Y among the P2 points.
double GetModulfeldMinY(const TUniversalList* reihen) {
  double wert = kGross;
  JedesModul(reihen, [&](const TUniversalObject& m) { wert = std::min(wert, GetKoordP2(&m).Y); });
  return wert;
}
double GetModulfeldMinZ(const TUniversalList* reihen) {
  double wert = kGross;
  JedesModul(reihen, [&](const TUniversalObject& m) {
    wert = std::min({wert, GetKoordP1(&m).Z, GetKoordP2(&m).Z});
  });
  return wert;
}
// Takes the Z of the first corner alone and ignores P2, unlike GetModulfeldMinZ.
double GetModulfeldMaxZ1(const TUniversalList* reihen) {
  double wert = -kGross;
  JedesModul(reihen, [&](const TUniversalObject& m) { wert = std::max(wert, GetKoordP1(&m).Z); });
  return wert;
}

// ---- Other lists -----------------------------------------------------------------------------------

TUniversalObject* AddAdapter(TUniversalList& list) { return Anhaengen(list, plan::kAdapterItem, "Adapter"); }
TUniversalObject* GetAdapterItem(const TUniversalList* list, int32_t index) { return GepruefterItem(list, index); }
TPoint3D GetAdapterKoord(const TUniversalObject* adapter) { return GetKoordP1(adapter); }
void SetAdapterKoord(TUniversalObject* adapter, const TPoint3D& punkt) { SetProperty5002(adapter, punkt); }
// The type passes through the seven-bit limit on writing, so 0 to 127 come back unchanged from
// GetAdapterTyp.
void SetAdapterTyp(TUniversalObject* adapter, int32_t typ) { WriteShortLongInt(adapter, plan::kAdapterTyp, Sieben(typ)); }
int32_t GetAdapterTyp(const TUniversalObject* adapter) { return ReadShortLongInt(adapter, plan::kAdapterTyp); }

TUniversalObject* AddSchienenverbinder(TUniversalList& list) {
  return Anhaengen(list, plan::kSchienenverbinderstueck, "Schienenverbinderstueck");
}
// Uses the quiet access, so an index before the first or behind the last connector gives nil and
// callers have to test the result.
TUniversalObject* GetSchienenverbinderItem(const TUniversalList* list, int32_t index) {
  return ItemOderNil(list, index);
}
TPoint3D GetSchienenverbinderKoord(const TUniversalObject* verbinder) { return GetKoordP1(verbinder); }
void SetSchienenverbinderKoord(TUniversalObject* verbinder, const TPoint3D& punkt) {
  SetProperty5002(verbinder, punkt);
}
int32_t GetSchienenverbinderLage(const TUniversalObject* verbinder) {
  return ReadShortLongInt(verbinder, plan::kSchienenverbinderLage);
}
// The same seven-bit limit as for the adapter type applies; a negative value would come back as a
// positive one.
void SetSchienenverbinderLage(TUniversalObject* verbinder, int32_t lage) {
  WriteShortLongInt(verbinder, plan::kSchienenverbinderLage, Sieben(lage));
}

TUniversalObject* TRutschsicherungen::AddRutschsicherung(TUniversalList& list, const TPoint3D& punkt) {
  return PunktAnhaengen(list, plan::kRutschsicherung, "Rutschsicherung", punkt);
}
TUniversalObject* TRutschsicherungen::AddRutschsicherung(std::unique_ptr<TRutschsicherungen>& list,
                                                         const TPoint3D& punkt) {
  return AddRutschsicherung(Bereitstellen(list), punkt);
}
TUniversalObject* TRutschsicherungen::GetItem(const TUniversalList* list, int32_t index) {
  return GepruefterItem(list, index);
}

TUniversalObject* AddBlech(TUniversalList& list) { return Anhaengen(list, plan::kBlech, "Blech"); }
TUniversalObject* GetBlechItem(const TUniversalList* list, int32_t index) { return GepruefterItem(list, index); }
TPoint3D GetBlechKoord(const TUniversalObject* blech) { return GetKoordP1(blech); }
void SetBlechKoord(TUniversalObject* blech, const TPoint3D& punkt) { SetProperty5002(blech, punkt); }
TUniversalObject* GetBlechTyp(const TUniversalObject* blech) { return FindKind(blech, plan::kBlechTyp); }
// The sheet keeps its own copy of the article, so later changes to the article do not reach it.
// Passing nil removes the copy, and GetBlechTyp then gives nil.
void SetBlechTyp(TUniversalObject* blech, const TUniversalObject* artikel) {
  KopiereArtikelAufKind(blech, plan::kBlechTyp, "BlechTyp", artikel);
}

TUniversalObject* AddBeschriftung(TUniversalList& list) { return Anhaengen(list, plan::kBeschriftung, "Beschriftung"); }
TUniversalObject* GetBeschriftungItem(const TUniversalList* list, int32_t index) { return ItemOderNil(list, index); }
// Searches from the front and compares the whole key text exactly, including upper and lower case.
// With duplicate keys the first label wins. The search costs one read per label, which matters
// when it is called for each new one.
TUniversalObject* FindBeschriftung(const TUniversalList* list, const std::string& text) {
  if (!list) return nullptr;
  for (int32_t i = 0; i < list->Count(); ++i) {
    if (GetProperty5034(list->At(i)) == text) return list->At(i);
  }
  return nullptr;
}
std::string GetProperty5034(const TUniversalObject* beschriftung) {
  return ReadShortText(beschriftung, plan::kBeschriftungSchluessel);
}
void SetProperty5034(TUniversalObject* beschriftung, const std::string& text) {
  WriteShortText(beschriftung, plan::kBeschriftungSchluessel, text);
}
void SetProperty5049(TUniversalObject* beschriftung, const std::string& text) {
  WriteShortText(beschriftung, plan::kBeschriftungText, text);
}
void SetProperty5056(TUniversalObject* beschriftung, int32_t wert) {
  WriteShortLongInt(beschriftung, plan::kBeschriftung5056, wert);
}
// Creates the list when it is missing, so the result can be passed to AddBeschriftungKoord
// directly; only a nil label gives nil.
TUniversalList* GetBeschriftungKoords(TUniversalObject* beschriftung) {
  return beschriftung ? beschriftung->ProvideChildren() : nullptr;
}
TUniversalObject* AddBeschriftungKoord(TUniversalList& list) {
  return Anhaengen(list, plan::kBeschriftungskoord, "Beschriftungskoord");
}
void SetBeschriftungKoordPos(TUniversalObject* item, const TPoint3D& punkt) { SetProperty5002(item, punkt); }
void SetBeschriftungKoordCode(TUniversalObject* item, uint8_t code) {
  WriteShortByte(item, plan::kBeschriftungKoordCode, code);
}

namespace {

// Leaves an object without a child list as it is, in contrast to LoescheStraenge, which would
// create one.
void LoescheKinder(TUniversalObject* kind) {
  if (kind && kind->Children()) kind->Children()->Clear();
}
int32_t AnzahlKinder(const TUniversalObject* kind) { return kind && kind->Children() ? kind->Children()->Count() : 0; }
TUniversalObject* KindItem(const TUniversalObject* kind, int32_t index) {
  return kind ? GepruefterItem(kind->Children(), index) : nullptr;
}
// Shared by the side and middle variants, which differ only in key and name. The item receives
// both end points and an empty child list, so its user can append to it at once.
TUniversalObject* SogsicherungAnhaengen(TUniversalObject* kind, int32_t key, const char* name, const TPoint3D& p1,
                                        const TPoint3D& p2) {
  // A plan without the matching child adds nothing here, and the caller gets nil instead of an
  // item.
  if (!kind) return nullptr;
  TUniversalObject* item = Anhaengen(*kind->ProvideChildren(), key, name);
  if (!item) return nullptr;
  SetProperty5002(item, p1);
  SetProperty5005(item, p2);
  item->ProvideChildren();
  return item;
}

}  // namespace

void LoescheSeitenSogsicherungen(TUniversalObject* kind) { LoescheKinder(kind); }
int32_t GetAnzahlSeitenSogsicherungen(const TUniversalObject* kind) { return AnzahlKinder(kind); }
TUniversalObject* GetSeitenSogsicherungItem(const TUniversalObject* kind, int32_t index) {
  return KindItem(kind, index);
}
// The argument is the child object of the plan, as GetSeitenSogsicherung returns it, and not its
// list. A nil result of that lookup may be passed on unchecked, since each function of this group
// accepts it.
TUniversalObject* AddSeitenSogsicherung(TUniversalObject* kind, const TPoint3D& p1, const TPoint3D& p2) {
  return SogsicherungAnhaengen(kind, plan::kSeitenSogsicherungItem, "SeitenSogsicherung", p1, p2);
}
void LoescheMittenSogsicherungen(TUniversalObject* kind) { LoescheKinder(kind); }
int32_t GetAnzahlMittenSogsicherungen(const TUniversalObject* kind) { return AnzahlKinder(kind); }
TUniversalObject* GetMittenSogsicherungItem(const TUniversalObject* kind, int32_t index) {
  return KindItem(kind, index);
}
TUniversalObject* AddMittenSogsicherung(TUniversalObject* kind, const TPoint3D& p1, const TPoint3D& p2) {
  return SogsicherungAnhaengen(kind, plan::kMittenSogsicherungItem, "MittenSogsicherung", p1, p2);
}

}  // namespace statics
