/*
 * Gives typed access to the project info section, whose values are short properties found by
 * number. The text accessors are generated from one macro, the numbers and the flag have their own
 * functions, and the paper size lives in a child object that is created on first use. Both paper
 * functions go through ProvidePaperChild, so they work on the same child.
 */
#include "planner/core/project/ProjektInfoList.h"

#include "objectstore/UniList.h"
#include "planner/core/project/PaperSize.h"

namespace planner {

namespace {

std::string Text(const TUniversalObject* info, int32_t id) {
  std::string text;
  info->GetShortText(id, text);
  return text;
}

}  // namespace

// Generates the getter and setter of one text property. Note the swapped argument order in the
// store's calls: the getter passes the id first, the setter the text first.
#define PROJEKT_INFO_TEXT(Name, id)                                                            \
  std::string Get##Name(const TUniversalObject* info) { return Text(info, id); }              \
  void Set##Name(TUniversalObject* info, const std::string& text) { info->SetShortText(text, id); }

PROJEKT_INFO_TEXT(ProjektBezeichnung, kProjektInfoBezeichnung)
PROJEKT_INFO_TEXT(Projektnummer, kProjektInfoNummer)
PROJEKT_INFO_TEXT(ProjektAdresse, kProjektInfoAdresse)
PROJEKT_INFO_TEXT(Projektbemerkungen, kProjektInfoBemerkungen)
PROJEKT_INFO_TEXT(Auftraggeber, kProjektInfoAuftraggeber)
PROJEKT_INFO_TEXT(AuftraggeberAdresse, kProjektInfoAuftraggeberAdresse)
PROJEKT_INFO_TEXT(AuftraggeberTelefon, kProjektInfoAuftraggeberTelefon)
PROJEKT_INFO_TEXT(AuftraggeberFax, kProjektInfoAuftraggeberFax)
PROJEKT_INFO_TEXT(AuftraggeberEmail, kProjektInfoAuftraggeberEmail)
PROJEKT_INFO_TEXT(Aufsteller, kProjektInfoAufsteller)
PROJEKT_INFO_TEXT(AufstellerAdresse, kProjektInfoAufstellerAdresse)
PROJEKT_INFO_TEXT(AufstellerTelefon, kProjektInfoAufstellerTelefon)
PROJEKT_INFO_TEXT(AufstellerFax, kProjektInfoAufstellerFax)
PROJEKT_INFO_TEXT(AufstellerEmail, kProjektInfoAufstellerEmail)
PROJEKT_INFO_TEXT(Ersteller, kProjektInfoErsteller)

#undef PROJEKT_INFO_TEXT

uint8_t GetProduktlinie(const TUniversalObject* info) {
  int32_t value = 0;
  info->GetShortLongInt(kProjektInfoProduktlinie, value);
  // Keeps the low 8 bits, so a stored 2 reads as 2 and a stored 258 also reads as 2.
  return static_cast<uint8_t>(value);
}

void SetProduktlinie(TUniversalObject* info, uint8_t line) { info->SetShortLongInt(line, kProjektInfoProduktlinie); }

uint8_t GetLand(const TUniversalObject* info) {
  int32_t value = 0;
  info->GetShortLongInt(kProjektInfoLand, value);
  return static_cast<uint8_t>(value);
}

void SetLand(TUniversalObject* info, uint8_t country) { info->SetShortLongInt(country, kProjektInfoLand); }

bool GetLangausdruck(const TUniversalObject* info) {
  bool value = false;
  info->GetShortBoolean(kProjektInfoLangausdruck, value);
  return value;
}

void SetLangausdruck(TUniversalObject* info, bool on) { info->SetShortBoolean(on, kProjektInfoLangausdruck); }

namespace {

// Finds the paper child or adds it, and tells through `created` which of the two happened. A new
// child has its property list but no name or size yet; filling it is left to the caller.
TUniversalObject* ProvidePaperChild(TUniversalObject* info, bool& created) {
  TUniversalList* children = info->ProvideChildren();
  created = false;
  // The search stays among the direct children, so an object with the same key deeper down is not
  // mistaken for the paper size.
  if (TUniversalObject* found = children->FindByKey(kProjektInfoPaperSize, true)) return found;
  created = true;
  TUniversalObject* paper = children->Add(nullptr, kProjektInfoPaperSize, "PaperSizeConstruction");
  paper->ProvideShortPropertyList();
  return paper;
}

}  // namespace

TUniversalObject* GetPaperSizeConstruction(TUniversalObject* info) {
  bool created = false;
  TUniversalObject* paper = ProvidePaperChild(info, created);
  // A4 is written only into a child that was just made, so a size already stored in the project
  // survives this call. Asking for the paper size can therefore change the section.
  if (created) {
    const PaperFormat a4 = PaperFormatByName("A4");
    TPaperSize::SetName(paper, a4.name);
    TPaperSize::SetPaperWidth(paper, a4.widthMm);
    TPaperSize::SetPaperHeight(paper, a4.heightMm);
  }
  return paper;
}

void SetPaperSizeConstruction(TUniversalObject* info, const TUniversalObject* paper) {
  bool created = false;
  // No A4 default is needed for a new child here, because Assign fills it from `paper` right away.
  TUniversalObject* child = ProvidePaperChild(info, created);
  child->Assign(paper, true, false, 1);
  // The next lookup goes by this key. If the child kept a different key taken from `paper`,
  // ProvidePaperChild would miss it and add a second one.
  child->SetKey(kProjektInfoPaperSize);
}

}  // namespace planner
