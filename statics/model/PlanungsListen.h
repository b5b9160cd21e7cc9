#pragma once
// The construction of a plan as children of the plan object: module rows,
// rail and cross-rail strands with their fastener, clamp and end-clamp
// positions, adapters, rail splices, slip protections, flashing sheets,
// labels, suction guards, eave and ridge pieces.
//
// All positions are mm in the roof-face frame of the house model. A point is
// three short doubles 5002..5004 (a single point or first corner P1), a second
// corner P2 is 5005..5007. Items are appended with the next free object id of
// the list they go into.

#include <cstdint>
#include <memory>
#include <string>

#include "cad/geom/CADUtilities.h"
#include "objectstore/UniList.h"
#include "statics/model/PlanungsParameter_Const.h"

namespace statics {

// ---- Children of the plan -----------------------------------------------------------

// The child list of "ToteBereiche" (created when missing); nil without the child.
TUniversalList* GetToteBereiche(TUniversalObject* plan);
// The "PVFeldSize" child (corners P1, P2 of the module field), or nil.
TUniversalObject* GetPVFeldSize(const TUniversalObject* plan);
// The strand holder "Schienen", or nil.
TUniversalObject* GetSchienen(const TUniversalObject* plan);
// The strand holder "Kreuzschienen", appended with a child list when missing.
TUniversalObject* GetKreuzschienen(TUniversalObject* plan);
// These give the child list of their child (created when missing), nil without the child.
TUniversalList* GetRutschsicherungen(TUniversalObject* plan);
TUniversalList* GetModulStraenge(TUniversalObject* plan);
TUniversalList* GetAdapterList(TUniversalObject* plan);
TUniversalList* GetSchienenverbinder(TUniversalObject* plan);
TUniversalList* GetBeschriftungen(TUniversalObject* plan);
TUniversalList* GetBlechList(TUniversalObject* plan);
// The strand holders of the eave and ridge pieces, or nil.
TUniversalObject* GetTraufStuecke(const TUniversalObject* plan);
TUniversalObject* GetFirstStuecke(const TUniversalObject* plan);
// The suction-guard children, or nil.
TUniversalObject* GetSeitenSogsicherung(const TUniversalObject* plan);
TUniversalObject* GetMittenSogsicherung(const TUniversalObject* plan);
// The parts list "Stueckliste", given a child list when it has none; nil without the child.
TUniversalObject* GetStueckliste(TUniversalObject* plan);

// ---- Points of any item -------------------------------------------------------------------

cad::TPoint3D GetKoordP1(const TUniversalObject* item);
cad::TPoint3D GetKoordP2(const TUniversalObject* item);
void SetProperty5002(TUniversalObject* item, const cad::TPoint3D& p1);
void SetProperty5005(TUniversalObject* item, const cad::TPoint3D& p2);

// ---- Strands ----------------------------------------------------------------------------------
// A holder ("Schienen", "Kreuzschienen", "TraufStuecke", "FirstStuecke") keeps
// its strands ("Schiene", key 5013) in its child list. Each strand has four
// parts: "Schienenkoords" (start P1, end P2), and the lists "Hakenkoords",
// "ClampKoords" and "EndClampKoords".

// 0 without a child list.
int32_t GetAnzahlStraenge(const TUniversalObject* holder);
// Nil when there is no child list or it is empty; otherwise the checked item access.
TUniversalObject* GetStrang(const TUniversalObject* holder, int32_t index);
// Creates the child list when missing and removes every strand.
void LoescheStraenge(TUniversalObject* holder);
// Appends a strand from start to end with its four parts.
TUniversalObject* AddStrang(TUniversalObject* holder, const cad::TPoint3D& start, const cad::TPoint3D& ende);

// The eave and ridge pieces, with the same effect as the strand operations.
inline void LoescheTraufStuecke(TUniversalObject* holder) { LoescheStraenge(holder); }
inline int32_t GetAnzahlTraufStuecke(const TUniversalObject* holder) { return GetAnzahlStraenge(holder); }
inline TUniversalObject* GetTraufStueck(const TUniversalObject* holder, int32_t index) {
  return GetStrang(holder, index);
}
inline TUniversalObject* AddTraufStueck(TUniversalObject* holder, const cad::TPoint3D& start,
                                        const cad::TPoint3D& ende) {
  return AddStrang(holder, start, ende);
}
inline void LoescheFirstStuecke(TUniversalObject* holder) { LoescheStraenge(holder); }
inline int32_t GetAnzahlFirstStuecke(const TUniversalObject* holder) { return GetAnzahlStraenge(holder); }
inline TUniversalObject* GetFirstStueck(const TUniversalObject* holder, int32_t index) {
  return GetStrang(holder, index);
}
inline TUniversalObject* AddFirstStueck(TUniversalObject* holder, const cad::TPoint3D& start,
                                        const cad::TPoint3D& ende) {
  return AddStrang(holder, start, ende);
}

// The parts of a strand: the "Schienenkoords" child, and the child lists of the
// three position parts (nil when missing).
TUniversalObject* GetSchienenKoords(const TUniversalObject* strang);
TUniversalList* GetHakenKoords(const TUniversalObject* strang);
TUniversalList* GetClampKoords(const TUniversalObject* strang);
TUniversalList* GetEndClampKoords(const TUniversalObject* strang);
// Start P1 and end P2 of the strand.
cad::TPoint3D GetStrangAnfang(const TUniversalObject* strang);
cad::TPoint3D GetStrangEnde(const TUniversalObject* strang);

// Overhang (cantilever) at the start (5016) and the end (5017), mm.
double GetUeberstandAnfang(const TUniversalObject* strang);
void SetUeberstandAnfang(TUniversalObject* strang, double mm);
double GetUeberstandEnde(const TUniversalObject* strang);
void SetUeberstandEnde(TUniversalObject* strang, double mm);
// Telescope length (5050), mm; > 0 when the strand ends in a telescope rail.
double GetTeleskoplaenge(const TUniversalObject* strang);
void SetTeleskoplaenge(TUniversalObject* strang, double mm);
// The text of the rail-length determination (5032).
std::string GetSchnitttext(const TUniversalObject* strang);
void SetSchnitttext(TUniversalObject* strang, const std::string& text);
// Marks of the rail-strand construction: lower-edge (5071) and upper-edge (5072) strand.
bool GetMarkeUnterkante(const TUniversalObject* strang);
void SetMarkeUnterkante(TUniversalObject* strang, bool an);
bool GetMarkeOberkante(const TUniversalObject* strang);
void SetMarkeOberkante(TUniversalObject* strang, bool an);
// Mark (5073) of a rail strand that no fastener holds: its overhangs stay 0
// (nothing to measure from) and its cantilever proofs fail.
bool GetMarkeOhneBefestiger(const TUniversalObject* strang);
void SetMarkeOhneBefestiger(TUniversalObject* strang, bool an);

// Start and end have the same y (along the eave) or the same x (up the slope),
// compared with the platform's default float tolerance.
bool IstStrangWaagerecht(const TUniversalObject* strang);
bool IstStrangSenkrecht(const TUniversalObject* strang);
double GetStranglaenge(const TUniversalObject* strang);

// Extents over both ends of every strand of a holder; without strands the
// minima give 1.7e308 and the maxima -1.7e308.
double GetStraengeMinX(const TUniversalObject* holder);
double GetStraengeMaxX(const TUniversalObject* holder);
double GetStraengeMinY(const TUniversalObject* holder);
double GetStraengeMaxY(const TUniversalObject* holder);
double GetStraengeMaxZ(const TUniversalObject* holder);

// ---- Position lists ---------------------------------------------------------------------------
// Each class names the items of one position list. A list owned by a strand
// part is a plain object list; one made by itself has the class. The add
// operations take either an existing list or the caller's holder of an
// ownerless list, which they fill with a new list when it is empty.

class THakenKoords : public TUniversalList {
 public:
  using TUniversalList::TUniversalList;
  using TUniversalList::GetItem;
  static TUniversalObject* AddHakenKoord(TUniversalList& list, const cad::TPoint3D& punkt);
  static TUniversalObject* AddHakenKoord(std::unique_ptr<THakenKoords>& list, const cad::TPoint3D& punkt);
  static TUniversalObject* GetItem(const TUniversalList* list, int32_t index);
};

class TModuleClampKoords : public TUniversalList {
 public:
  using TUniversalList::TUniversalList;
  using TUniversalList::GetItem;
  static TUniversalObject* AddClampKoord(TUniversalList& list, const cad::TPoint3D& punkt);
  static TUniversalObject* AddClampKoord(std::unique_ptr<TModuleClampKoords>& list, const cad::TPoint3D& punkt);
  static TUniversalObject* GetItem(const TUniversalList* list, int32_t index);
};

class TModuleEndClampKoords : public TUniversalList {
 public:
  using TUniversalList::TUniversalList;
  using TUniversalList::GetItem;
  // The kind is 1 to 3; other values are stored as 0.
  static TUniversalObject* AddEndClampKoord(TUniversalList& list, const cad::TPoint3D& punkt, int32_t typ);
  static TUniversalObject* AddEndClampKoord(std::unique_ptr<TModuleEndClampKoords>& list,
                                            const cad::TPoint3D& punkt, int32_t typ);
  static TUniversalObject* GetItem(const TUniversalList* list, int32_t index);
};

cad::TPoint3D GetModuleEndClampKoord(const TUniversalObject* item);
void SetModuleEndClampKoord(TUniversalObject* item, const cad::TPoint3D& punkt);
// 1 to 3; other values are stored as 0.
void SetModuleEndClampTyp(TUniversalObject* item, int32_t typ);
int32_t GetModuleEndClampTyp(const TUniversalObject* item);

// ---- Modules ------------------------------------------------------------------------------------
// "ModulStraenge" holds the rows ("Modulkoords", key 5000); a row's child list
// holds its modules ("ModulKoord", key 5001) with the corners P1 (upper, at the
// smaller x) and P2 (lower, at the larger x) and the mark 5066.

class TModulKoords : public TUniversalList {
 public:
  using TUniversalList::TUniversalList;
  // The new module, with the mark 5066 false.
  static TUniversalObject* AddModulKoord(TUniversalList& list, const cad::TPoint3D& p1, const cad::TPoint3D& p2);
  static TUniversalObject* AddModulKoord(std::unique_ptr<TModulKoords>& list, const cad::TPoint3D& p1,
                                         const cad::TPoint3D& p2);
};

// Appends a row and returns its module list.
TUniversalList* AddModulStrang(TUniversalList& reihen);
TUniversalObject* GetModulKoord(const TUniversalList* list, int32_t index);
bool GetProperty5066(const TUniversalObject* modul);
void SetProperty5066(TUniversalObject* modul, bool an);
// The child list of the item at the index, or nil when the index is not in the list.
TUniversalList* GetItemChildList(const TUniversalList* list, int32_t index);
// The sum of the child-list counts of all items (for instance all modules of all rows).
int32_t CountChildItems(const TUniversalList* list);

// Extents of the module field over all rows; without rows the minima give
// 1.7e308 and the maxima -1.7e308.
double GetModulfeldMinX(const TUniversalList* reihen);  // both corners
double GetModulfeldMaxX(const TUniversalList* reihen);  // both corners
double GetModulfeldMaxY(const TUniversalList* reihen);  // both corners
double GetModulfeldMinY(const TUniversalList* reihen);  // the second corners P2 only
double GetModulfeldMinZ(const TUniversalList* reihen);  // both corners
double GetModulfeldMaxZ1(const TUniversalList* reihen); // the first corners P1 only

// ---- Other lists --------------------------------------------------------------------------------

// Adapters ("Adapter", key 5019): a point and the kind 5029 (seven bits).
TUniversalObject* AddAdapter(TUniversalList& list);
TUniversalObject* GetAdapterItem(const TUniversalList* list, int32_t index);
cad::TPoint3D GetAdapterKoord(const TUniversalObject* adapter);
void SetAdapterKoord(TUniversalObject* adapter, const cad::TPoint3D& punkt);
void SetAdapterTyp(TUniversalObject* adapter, int32_t typ);
int32_t GetAdapterTyp(const TUniversalObject* adapter);

// Rail splices ("Schienenverbinderstueck", key 5022): a point and the layer
// 5030 (seven bits): the strand's direction at the joint, 0 along the eave, 1 up the slope.
TUniversalObject* AddSchienenverbinder(TUniversalList& list);
// Nil when the index is not in the list.
TUniversalObject* GetSchienenverbinderItem(const TUniversalList* list, int32_t index);
cad::TPoint3D GetSchienenverbinderKoord(const TUniversalObject* verbinder);
void SetSchienenverbinderKoord(TUniversalObject* verbinder, const cad::TPoint3D& punkt);
int32_t GetSchienenverbinderLage(const TUniversalObject* verbinder);
void SetSchienenverbinderLage(TUniversalObject* verbinder, int32_t lage);

// Slip protections ("Rutschsicherung", key 5016) with one point.
class TRutschsicherungen : public TUniversalList {
 public:
  using TUniversalList::TUniversalList;
  using TUniversalList::GetItem;
  static TUniversalObject* AddRutschsicherung(TUniversalList& list, const cad::TPoint3D& punkt);
  static TUniversalObject* AddRutschsicherung(std::unique_ptr<TRutschsicherungen>& list,
                                              const cad::TPoint3D& punkt);
  static TUniversalObject* GetItem(const TUniversalList* list, int32_t index);
};

// Flashing-sheet pieces ("Blech", key 5028): a point and the child "BlechTyp"
// (key 5029), a copy of the sheet article. Working lists of sheets have this class.
class TBlechList : public TUniversalList {
 public:
  using TUniversalList::TUniversalList;
};
TUniversalObject* AddBlech(TUniversalList& list);
TUniversalObject* GetBlechItem(const TUniversalList* list, int32_t index);
cad::TPoint3D GetBlechKoord(const TUniversalObject* blech);
void SetBlechKoord(TUniversalObject* blech, const cad::TPoint3D& punkt);
TUniversalObject* GetBlechTyp(const TUniversalObject* blech);
// Finds or appends the "BlechTyp" child and copies the article onto it
// without children, keeping key 5029 and the name "BlechTyp".
void SetBlechTyp(TUniversalObject* blech, const TUniversalObject* artikel);

// Labels ("Beschriftung", key 5023): 5034 the key text under which a label is
// looked up, 5049 the shown text, 5056; a child list of positions
// ("Beschriftungskoord", key 5026) with a point and the placement code 5045.
// A new label has no short property list.
TUniversalObject* AddBeschriftung(TUniversalList& list);
// Nil when the index is not in the list.
TUniversalObject* GetBeschriftungItem(const TUniversalList* list, int32_t index);
// The first label whose 5034 equals the text, or nil.
TUniversalObject* FindBeschriftung(const TUniversalList* list, const std::string& text);
std::string GetProperty5034(const TUniversalObject* beschriftung);
void SetProperty5034(TUniversalObject* beschriftung, const std::string& text);
void SetProperty5049(TUniversalObject* beschriftung, const std::string& text);
void SetProperty5056(TUniversalObject* beschriftung, int32_t wert);
// The label's child list, created when missing.
TUniversalList* GetBeschriftungKoords(TUniversalObject* beschriftung);
TUniversalObject* AddBeschriftungKoord(TUniversalList& list);
void SetBeschriftungKoordPos(TUniversalObject* item, const cad::TPoint3D& punkt);
void SetBeschriftungKoordCode(TUniversalObject* item, uint8_t code);

// Suction guards: items with P1, P2 and an empty child list in the children
// "SeitenSogsicherung" (key 5037) and "MittenSogsicherung" (key 5038).
void LoescheSeitenSogsicherungen(TUniversalObject* kind);  // nothing for a nil child
int32_t GetAnzahlSeitenSogsicherungen(const TUniversalObject* kind);  // 0 for a nil child
TUniversalObject* GetSeitenSogsicherungItem(const TUniversalObject* kind, int32_t index);
TUniversalObject* AddSeitenSogsicherung(TUniversalObject* kind, const cad::TPoint3D& p1, const cad::TPoint3D& p2);
void LoescheMittenSogsicherungen(TUniversalObject* kind);
int32_t GetAnzahlMittenSogsicherungen(const TUniversalObject* kind);
TUniversalObject* GetMittenSogsicherungItem(const TUniversalObject* kind, int32_t index);
TUniversalObject* AddMittenSogsicherung(TUniversalObject* kind, const cad::TPoint3D& p1, const cad::TPoint3D& p2);

}  // namespace statics
