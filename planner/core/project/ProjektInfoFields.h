/*
 * Ties each field of the project info page to its storage property, its controls and its caption
 * in one constant table. The enum value of a field is at the same time its row in that table and
 * its slot in the presenter's text array, so enum, count and table have to change together.
 */
#pragma once
// The fifteen fields of the project info page: the control that edits each,
// its label, the caption's text id and the property of the project info
// section (key 60000) it stores.

#include <array>
#include <cstdint>

#include "planner/core/project/ProjektInfoList.h"

namespace planner {

// The values run from 0 without gaps because they serve as array indexes. Auftraggeber to
// AuftraggeberEmail (4 to 8) and Aufsteller to AufstellerEmail (9 to 13) must each stay in the
// order name, address, phone, fax, e-mail, since the presenter fills them by counting up from the
// first.
enum class ProjektInfoField : uint8_t {
  ProjektBezeichnung,
  Projektnummer,
  ProjektAdresse,
  Projektbemerkungen,
  Auftraggeber,
  AuftraggeberAdresse,
  AuftraggeberTelefon,
  AuftraggeberFax,
  AuftraggeberEmail,
  Aufsteller,
  AufstellerAdresse,
  AufstellerTelefon,
  AufstellerFax,
  AufstellerEmail,
  Ersteller,
};

// Must equal the number of enumerators. With more rows than this the table does not compile, but
// missing rows would be filled with zeros and null pointers without an error.
inline constexpr int kProjektInfoFieldCount = 15;

struct ProjektInfoFieldInfo {
  ProjektInfoField field;
  // Listed per row because it cannot be computed from the enum value: Ersteller is 14 but has
  // property 60015, as 60014 holds the product line.
  int32_t propertyId;
  const char* control;  // objectName of the edit, memo or combo box
  const char* label;    // objectName of its label or group box
  int32_t textId;
  bool multiLine;
};

inline constexpr std::array<ProjektInfoFieldInfo, kProjektInfoFieldCount> kProjektInfoFields{{
    {ProjektInfoField::ProjektBezeichnung, kProjektInfoBezeichnung, "editProjektBezeichnung", "labelProjektBezeichnung", 112011, false},
    {ProjektInfoField::Projektnummer, kProjektInfoNummer, "editProjektnummer", "labelProjektnummer", 112012, false},
    {ProjektInfoField::ProjektAdresse, kProjektInfoAdresse, "editProjektAdresse", "labelProjektadresse", 112013, true},
    {ProjektInfoField::Projektbemerkungen, kProjektInfoBemerkungen, "memoProjektbemerkungen", "gbProjektBemerkungen", 112014, true},
    {ProjektInfoField::Auftraggeber, kProjektInfoAuftraggeber, "cbAuftraggeber", "labelAuftraggeberName", 112016, false},
    {ProjektInfoField::AuftraggeberAdresse, kProjektInfoAuftraggeberAdresse, "editAuftraggeberAdresse", "labelAuftraggeberAdresse", 112017, true},
    {ProjektInfoField::AuftraggeberTelefon, kProjektInfoAuftraggeberTelefon, "editAuftraggeberTelefon", "labelAuftraggeberTelefon", 112018, false},
    {ProjektInfoField::AuftraggeberFax, kProjektInfoAuftraggeberFax, "editAuftraggeberFax", "labelAuftraggeberFax", 112019, false},
    {ProjektInfoField::AuftraggeberEmail, kProjektInfoAuftraggeberEmail, "editAuftraggeberEmail", "labelAuftraggeberEmail", 112020, false},
    {ProjektInfoField::Aufsteller, kProjektInfoAufsteller, "cbAufsteller", "labelAufstellerName", 112022, false},
    {ProjektInfoField::AufstellerAdresse, kProjektInfoAufstellerAdresse, "editAufstellerAdresse", "labelAufstellerAdresse", 112023, true},
    {ProjektInfoField::AufstellerTelefon, kProjektInfoAufstellerTelefon, "editAufstellerTelefon", "labelAufstellerTelefon", 112024, false},
    {ProjektInfoField::AufstellerFax, kProjektInfoAufstellerFax, "editAufstellerFax", "labelAufstellerFax", 112025, false},
    {ProjektInfoField::AufstellerEmail, kProjektInfoAufstellerEmail, "editAufstellerEmail", "labelAufstellerEmail", 112026, false},
    {ProjektInfoField::Ersteller, kProjektInfoErsteller, "editErsteller", "labelErsteller", 112009, false},
}};

// Plain indexing without a range check or a search, so row n has to describe enumerator n.
// Aufsteller, for example, is 9 and finds the tenth row.
inline constexpr const ProjektInfoFieldInfo& FieldInfo(ProjektInfoField field) {
  return kProjektInfoFields[static_cast<size_t>(field)];
}

}  // namespace planner
