#pragma once
// The project info section (key 60000): the administrative data of the
// project (name, planned start, addresses, customer, installer, author), its
// product line and country, and the report's print settings. Free functions
// that take the section object; a missing value reads as empty, 0 or false.

#include <cstdint>
#include <string>

#include "objectstore/UniObject.h"

namespace planner {

// Texts (the address fields may hold several lines, separated by CR LF).
inline constexpr int32_t kProjektInfoBezeichnung = 60000;         // project name
inline constexpr int32_t kProjektInfoNummer = 60001;              // planned start of construction
inline constexpr int32_t kProjektInfoAdresse = 60002;             // site address
inline constexpr int32_t kProjektInfoBemerkungen = 60003;         // notes
inline constexpr int32_t kProjektInfoAuftraggeber = 60004;        // customer name
inline constexpr int32_t kProjektInfoAuftraggeberAdresse = 60005;
inline constexpr int32_t kProjektInfoAuftraggeberTelefon = 60006;
inline constexpr int32_t kProjektInfoAuftraggeberFax = 60007;
inline constexpr int32_t kProjektInfoAuftraggeberEmail = 60008;
inline constexpr int32_t kProjektInfoAufsteller = 60009;          // installer name
inline constexpr int32_t kProjektInfoAufstellerAdresse = 60010;
inline constexpr int32_t kProjektInfoAufstellerTelefon = 60011;
inline constexpr int32_t kProjektInfoAufstellerFax = 60012;
inline constexpr int32_t kProjektInfoAufstellerEmail = 60013;
inline constexpr int32_t kProjektInfoErsteller = 60015;           // author
inline constexpr int32_t kProjektInfoProduktlinie = 60014;  // long: 0 Pendix, 1 Quarn, 2 Vorn
inline constexpr int32_t kProjektInfoLand = 60016;          // long: country code
inline constexpr int32_t kProjektInfoLangausdruck = 60017;  // boolean: long printout
inline constexpr int32_t kProjektInfoPaperSize = 70000;     // key of the paper-size child

std::string GetProjektBezeichnung(const TUniversalObject* info);
void SetProjektBezeichnung(TUniversalObject* info, const std::string& text);
std::string GetProjektnummer(const TUniversalObject* info);
void SetProjektnummer(TUniversalObject* info, const std::string& text);
std::string GetProjektAdresse(const TUniversalObject* info);
void SetProjektAdresse(TUniversalObject* info, const std::string& text);
std::string GetProjektbemerkungen(const TUniversalObject* info);
void SetProjektbemerkungen(TUniversalObject* info, const std::string& text);
std::string GetAuftraggeber(const TUniversalObject* info);
void SetAuftraggeber(TUniversalObject* info, const std::string& text);
std::string GetAuftraggeberAdresse(const TUniversalObject* info);
void SetAuftraggeberAdresse(TUniversalObject* info, const std::string& text);
std::string GetAuftraggeberTelefon(const TUniversalObject* info);
void SetAuftraggeberTelefon(TUniversalObject* info, const std::string& text);
std::string GetAuftraggeberFax(const TUniversalObject* info);
void SetAuftraggeberFax(TUniversalObject* info, const std::string& text);
std::string GetAuftraggeberEmail(const TUniversalObject* info);
void SetAuftraggeberEmail(TUniversalObject* info, const std::string& text);
std::string GetAufsteller(const TUniversalObject* info);
void SetAufsteller(TUniversalObject* info, const std::string& text);
std::string GetAufstellerAdresse(const TUniversalObject* info);
void SetAufstellerAdresse(TUniversalObject* info, const std::string& text);
std::string GetAufstellerTelefon(const TUniversalObject* info);
void SetAufstellerTelefon(TUniversalObject* info, const std::string& text);
std::string GetAufstellerFax(const TUniversalObject* info);
void SetAufstellerFax(TUniversalObject* info, const std::string& text);
std::string GetAufstellerEmail(const TUniversalObject* info);
void SetAufstellerEmail(TUniversalObject* info, const std::string& text);
std::string GetErsteller(const TUniversalObject* info);
void SetErsteller(TUniversalObject* info, const std::string& text);

// The two integers are stored as 32-bit integers; getters give the low byte.
uint8_t GetProduktlinie(const TUniversalObject* info);
void SetProduktlinie(TUniversalObject* info, uint8_t line);
uint8_t GetLand(const TUniversalObject* info);
void SetLand(TUniversalObject* info, uint8_t country);
bool GetLangausdruck(const TUniversalObject* info);
void SetLangausdruck(TUniversalObject* info, bool on);

// The paper-size child (key 70000, not searched recursively), created as A4
// when missing; owned by the section.
TUniversalObject* GetPaperSizeConstruction(TUniversalObject* info);
// Copies `paper` (fields and properties, no children) into that child and
// sets its key back to 70000. The caller keeps `paper`.
void SetPaperSizeConstruction(TUniversalObject* info, const TUniversalObject* paper);

}  // namespace planner
