#pragma once
// The planning model: one object holds a plan (the "Planung" of a calculation
// request) or a configuration computed from it. Its options are short
// properties; the module type, chosen articles, roof zones, construction and
// parts list are children found by key (ids in PlanungsParameter_Const.h).
//
// The accessors are free functions on the object, so they serve plans and
// configurations alike, also copies that the store made as plain objects. This
// header gathers the whole unit: the sub-lists, dead areas, zone results, parts
// list and proof state have headers of their own, included at the end.

#include <cstdint>
#include <string>

#include "objectstore/UniObject.h"
#include "statics/model/PlanungsParameter_Const.h"

class TUniversalList;

namespace statics {

// A plan or configuration. It adds no fields: any object of the store serves.
class TPlanungsParameterList : public TUniversalObject {
 public:
  using TUniversalObject::TUniversalObject;
};

// The child with the key (direct children only), or nil.
TUniversalObject* FindKind(const TUniversalObject* plan, int32_t key);

// ---- Properties ---------------------------------------------------------------------
// Missing properties read as 0 or false unless said otherwise.

void SetProperty5009(TUniversalObject* plan, bool an);  // display flag: rails
void SetProperty5010(TUniversalObject* plan, bool an);  // modules
void SetProperty5011(TUniversalObject* plan, bool an);  // brackets (roof hooks and holders)
void SetProperty5013(TUniversalObject* plan, bool an);  // clamps
void SetProperty5018(TUniversalObject* plan, bool an);  // cross rails
void SetProperty5023(TUniversalObject* plan, bool an);  // cross-rail connectors

// 0 portrait (module width along the eave), 1 landscape; the low byte is read.
uint8_t GetModulausrichtung(const TUniversalObject* plan);
void SetModulausrichtung(TUniversalObject* plan, int32_t ausrichtung);
// The low byte is read; the setter stores 1 for 1 and 0 for anything else.
uint8_t GetSchienenausrichtung(const TUniversalObject* plan);
void SetSchienenausrichtung(TUniversalObject* plan, int32_t ausrichtung);
// Sum of the line amounts of the parts list.
void SetProperty5019(TUniversalObject* plan, double summe);
// Proof state 0, 1 or 2; the setter stores 0 for anything but 1 and 2.
uint8_t GetNachgewiesen(const TUniversalObject* plan);
void SetNachgewiesen(TUniversalObject* plan, int32_t zustand);

bool GetEckBleche(const TUniversalObject* plan);  // also admits flashing sheets of kinds 8 and 9
void SetEckBleche(TUniversalObject* plan, bool an);
bool GetProperty5052(const TUniversalObject* plan);  // admits flashing sheets of kind 10
bool GetProperty5053(const TUniversalObject* plan);  // kind 11
bool GetDripStop(const TUniversalObject* plan);
void SetDripStop(TUniversalObject* plan, bool an);
bool GetProperty5055(const TUniversalObject* plan);  // kind 13
// Attachment-system code: the low byte of a small integer.
uint8_t GetBefestigungssystem(const TUniversalObject* plan);
bool GetProperty5058(const TUniversalObject* plan);  // kind 17
bool GetProperty5059(const TUniversalObject* plan);  // kind 18
// The admissible deflection is span / this value; 300 when missing.
double GetDurchbiegungsgrenze(const TUniversalObject* plan);
void SetDurchbiegungsgrenze(TUniversalObject* plan, double grenze);
bool GetFlag5061(const TUniversalObject* plan);
void SetFlag5061(TUniversalObject* plan, bool an);
// Choose rails, splices and telescope rails per base rail; true when missing.
bool GetAuswahlJeBasisschiene(const TUniversalObject* plan);
void SetAuswahlJeBasisschiene(TUniversalObject* plan, bool an);
bool GetKlemmungKurzeSeite(const TUniversalObject* plan);
void SetKlemmungKurzeSeite(TUniversalObject* plan, bool an);

double GetAuslastungBefestiger(const TUniversalObject* plan);
void SetAuslastungBefestiger(TUniversalObject* plan, double auslastung);
double GetAuslastungSpannungSchiene(const TUniversalObject* plan);
void SetAuslastungSpannungSchiene(TUniversalObject* plan, double auslastung);
double GetAuslastungSpannungKreuzschiene(const TUniversalObject* plan);
void SetAuslastungSpannungKreuzschiene(TUniversalObject* plan, double auslastung);
double GetAuslastungDurchbiegungSchiene(const TUniversalObject* plan);
void SetAuslastungDurchbiegungSchiene(TUniversalObject* plan, double auslastung);
double GetAuslastungKragarmSchiene(const TUniversalObject* plan);
void SetAuslastungKragarmSchiene(TUniversalObject* plan, double auslastung);
double GetAuslastungDurchbiegungKreuzschiene(const TUniversalObject* plan);
void SetAuslastungDurchbiegungKreuzschiene(TUniversalObject* plan, double auslastung);
void SetAuslastungSchienenanschluss(TUniversalObject* plan, double auslastung);
double GetAuslastungKragarmKreuzschiene(const TUniversalObject* plan);
void SetAuslastungKragarmKreuzschiene(TUniversalObject* plan, double auslastung);
// Rail spacing, mm.
int32_t GetSchienenabstand(const TUniversalObject* plan);
void SetSchienenabstand(TUniversalObject* plan, int32_t mm);
bool GetIsSchwarzEloxiert(const TUniversalObject* plan);
// The low byte of the fastening variant chosen in the planner (0, 1 or 2).
uint8_t GetProperty10120(const TUniversalObject* plan);
// Lengthen strands whose end overhang exceeds 400 mm; false when missing.
bool GetProperty10122(const TUniversalObject* plan);
void SetFlag10122(TUniversalObject* plan, bool an);

// ---- Article children -----------------------------------------------------------------
// Getters give the child with the key, or nil. A setter finds or appends the
// child and copies the article onto it (fields and properties, no children);
// a nil article removes the child.

TUniversalObject* GetModultyp(const TUniversalObject* plan);
TUniversalObject* GetSchienenTyp(const TUniversalObject* plan);
void SetSchienenTyp(TUniversalObject* plan, const TUniversalObject* artikel);
TUniversalObject* GetKreuzschienenTyp(const TUniversalObject* plan);
void SetKreuzschienenTyp(TUniversalObject* plan, const TUniversalObject* artikel);
void SetWoodScrew(TUniversalObject* plan, const TUniversalObject* artikel);
TUniversalObject* GetHangerBolt(const TUniversalObject* plan);
void SetHangerBolt(TUniversalObject* plan, const TUniversalObject* artikel);
TUniversalObject* GetRoofHook(const TUniversalObject* plan);
void SetRoofHook(TUniversalObject* plan, const TUniversalObject* artikel);
TUniversalObject* GetAdapter(const TUniversalObject* plan);
void SetAdapter(TUniversalObject* plan, const TUniversalObject* artikel);
TUniversalObject* GetAdapterOben(const TUniversalObject* plan);
void SetAdapterOben(TUniversalObject* plan, const TUniversalObject* artikel);
TUniversalObject* GetAdapterUnten(const TUniversalObject* plan);
void SetAdapterUnten(TUniversalObject* plan, const TUniversalObject* artikel);
TUniversalObject* GetBlechObenObjekt(const TUniversalObject* plan);
void SetBlechOben(TUniversalObject* plan, const TUniversalObject* artikel);
TUniversalObject* GetBlechUntenObjekt(const TUniversalObject* plan);
void SetBlechUnten(TUniversalObject* plan, const TUniversalObject* artikel);
TUniversalObject* GetAbdichtungObenObjekt(const TUniversalObject* plan);
void SetAbdichtungOben(TUniversalObject* plan, const TUniversalObject* artikel);
TUniversalObject* GetAbdichtungSeitlichObjekt(const TUniversalObject* plan);
void SetAbdichtungSeitlich(TUniversalObject* plan, const TUniversalObject* artikel);
TUniversalObject* GetAbdichtungUntenObjekt(const TUniversalObject* plan);
void SetAbdichtungUnten(TUniversalObject* plan, const TUniversalObject* artikel);
TUniversalObject* GetBlechLinksObjekt(const TUniversalObject* plan);
void SetBlechLinks(TUniversalObject* plan, const TUniversalObject* artikel);
TUniversalObject* GetBlechRechtsObjekt(const TUniversalObject* plan);
void SetBlechRechts(TUniversalObject* plan, const TUniversalObject* artikel);
TUniversalObject* GetArtikel20034(const TUniversalObject* plan);

// ---- Roof zones -------------------------------------------------------------------------

// Appends a child "Bereiche" (key 1) holding a copy of the whole zone list
// (objects, properties and children). Earlier "Bereiche" children stay.
void SetBereiche(TUniversalObject* plan, const TUniversalList* bereiche);
// The child list of the first "Bereiche" child, or nil.
TUniversalList* GetBereiche(const TUniversalObject* plan);
// The zone at the index (checked access: an index outside the list is reported
// and gives nil).
TUniversalObject* GetBereich(const TUniversalList* bereiche, int32_t index);

}  // namespace statics
