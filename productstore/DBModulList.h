#pragma once
// TModulListe: the catalogue of PV module types. Each module is an object
// "Modul" (key 2000) whose fields are short properties; a plan holds its
// module type as a child with the same key, and the accessors below work on
// any module record, also one outside a catalogue list.
//
// The calculation engine, the product database server and the planner share
// these record accessors; loading and merging the shared and the user's
// catalogue files belong to the planner.

#include <string>

#include "objectstore/UniList.h"
#include "platform/com/Guid.h"
#include "productstore/ArticleFields.h"

class TModulListe : public TUniversalList {
 public:
  using TUniversalList::TUniversalList;
  using TUniversalList::GetItem;
  static constexpr int32_t ItemKey = 2000;
  static constexpr const char* ItemName = "Modul";
  static constexpr const char* DataFileName = "Module.db";
  static constexpr const char* TableName = "Module";

  static constexpr int32_t IdHersteller = 2001;
  static constexpr int32_t IdModell = 2002;
  static constexpr int32_t IdLength = 2003;
  static constexpr int32_t IdWidth = 2004;
  static constexpr int32_t IdHeight = 2005;
  static constexpr int32_t IdPower = 2006;
  static constexpr int32_t IdWeight = 2007;
  static constexpr int32_t IdGUID = 2008;
  static constexpr int32_t IdMaxPressure = 2009;
  static constexpr int32_t IdShortSide = 2010;
  static constexpr int32_t IdModuleID = 2011;
  static constexpr int32_t IdItemNoCustomer1 = 2012;
  static constexpr int32_t IdItemNoCustomer2 = 2013;
  static constexpr int32_t IdIsFramed = 2014;
  static constexpr int32_t IdIsEditable = 2015;
  static constexpr int32_t IdKlemmenAbstandKurz = 2016;
  static constexpr int32_t IdKlemmenAbstandLang = 2017;
  static constexpr int32_t IdKlemmDeltaKurz = 2018;
  static constexpr int32_t IdKlemmDeltaLang = 2019;
  static constexpr int32_t IdHorizontalAusrichtbar = 2020;
  static constexpr int32_t IdVertikalAusrichtbar = 2021;
  static constexpr int32_t IdFirstSolar = 2022;

  // Appends a module with a fresh random GUID, empty texts (manufacturer,
  // model, row key, customer numbers) and zero dimensions, power and weight.
  static TUniversalObject* NewItem(TUniversalList& list);
  static TUniversalObject* GetItem(const TUniversalList* list, int32_t index) { return article::ItemAt(list, index); }

  // The module's identity. A nil module or an empty text yields the null
  // GUID; a text that is no GUID raises std::invalid_argument.
  static platform::com::Guid GetGUID(const TUniversalObject* module);
  // Stored as braced upper-case text.
  static void SetGUID(TUniversalObject* module, const platform::com::Guid& guid);

  ROOFPLAN_TEXT_FIELD(Hersteller, IdHersteller)
  ROOFPLAN_TEXT_FIELD(Modell, IdModell)
  ROOFPLAN_DOUBLE_FIELD(Length, IdLength)  // mm
  ROOFPLAN_DOUBLE_FIELD(Width, IdWidth)    // mm
  ROOFPLAN_DOUBLE_FIELD(Height, IdHeight)  // mm: the frame height
  ROOFPLAN_DOUBLE_FIELD(Power, IdPower)    // W
  ROOFPLAN_DOUBLE_FIELD(Weight, IdWeight)  // kg
  ROOFPLAN_DOUBLE_FIELD(MaxPressure, IdMaxPressure)  // kN/m²
  // The module may be clamped on its short side.
  ROOFPLAN_BOOLEAN_FIELD(ShortSide, IdShortSide)
  // The row key of the product database's module table, as text.
  ROOFPLAN_TEXT_FIELD(ModuleID, IdModuleID)
  ROOFPLAN_TEXT_FIELD(ItemNoCustomer1, IdItemNoCustomer1)
  ROOFPLAN_TEXT_FIELD(ItemNoCustomer2, IdItemNoCustomer2)
  ROOFPLAN_BOOLEAN_FIELD(IsFramed, IdIsFramed)
  // The module belongs to the user's own catalogue.
  ROOFPLAN_BOOLEAN_FIELD(IsEditable, IdIsEditable)
  ROOFPLAN_DOUBLE_FIELD(KlemmenAbstandKurz, IdKlemmenAbstandKurz)  // mm
  ROOFPLAN_DOUBLE_FIELD(KlemmenAbstandLang, IdKlemmenAbstandLang)  // mm
  ROOFPLAN_DOUBLE_FIELD(KlemmDeltaKurz, IdKlemmDeltaKurz)          // mm
  ROOFPLAN_DOUBLE_FIELD(KlemmDeltaLang, IdKlemmDeltaLang)          // mm
  // The module may be laid horizontally / vertically; a record without the
  // field (every module from the product database) may be laid both ways.
  static bool GetHorizontalAusrichtbar(const TUniversalObject* item);
  ROOFPLAN_BOOLEAN_SETTER(HorizontalAusrichtbar, IdHorizontalAusrichtbar)
  static bool GetVertikalAusrichtbar(const TUniversalObject* item);
  ROOFPLAN_BOOLEAN_SETTER(VertikalAusrichtbar, IdVertikalAusrichtbar)
  ROOFPLAN_BOOLEAN_FIELD(FirstSolar, IdFirstSolar)

  // The module area in m² from length and width in mm.
  static double GetFlaeche(const TUniversalObject* module);

  // The first module whose manufacturer and type texts equal the given ones
  // exactly (letter case counts); nil when none.
  static TUniversalObject* FindByHerstellerModell(const TUniversalList* list, const std::string& hersteller,
                                                  const std::string& modell);
  // The first module with the GUID; a module whose GUID text is no GUID
  // matches nothing. Nil when none.
  static TUniversalObject* FindByGUID(const TUniversalList* list, const platform::com::Guid& guid);
  // Removes and frees the first module with the GUID; nothing when none.
  static void DeleteByGUID(TUniversalList& list, const platform::com::Guid& guid);

  // Adds the modules of the user's catalogue whose GUID the list does not hold
  // yet (also not through an earlier module of `user`), in their order: each
  // a new item of the list holding a copy of the user's fields. The maker's
  // record wins over a user module with its GUID. With `markAsUser` the copies
  // get the user-module flag, else they keep the flag they have. A user
  // module whose GUID text is no GUID is taken over as it is. Returns the
  // number of modules added.
  static int32_t MergeUserModules(TUniversalList& list, const TUniversalList& user, bool markAsUser);

  // The fields an export carries, copied onto another module: GUID, 2001 to
  // 2007, 2009, 2010, 2014 to 2022. Missing fields stay missing.
  static void CopyExportFields(const TUniversalObject* source, TUniversalObject* target);
};
