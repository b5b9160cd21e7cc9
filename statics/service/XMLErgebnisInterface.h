#pragma once
// The result document "Ergebnisliste" of the XML calculation: one
// "Konfiguration" per calculated configuration with its proof state,
// utilisations, bill of materials and the positions of its parts. One binding
// class per element; a child element or value is created at the end of its
// parent the first time it is touched, so a written document holds only what
// was written, in the order it was first written.

#include <cstdint>
#include <string>

#include "statics/service/XmlBinding.h"

namespace statics::ergebnis {

// ---- Points -------------------------------------------------------------------------------

// "x", "y", "z" in mm (the request binding has a "Koord" of its own).
class TXMLPunktType : public xml::TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  ROOFPLAN_XML_NUMBER(x)
  ROOFPLAN_XML_NUMBER(y)
  ROOFPLAN_XML_NUMBER(z)
};
class TXMLKoordType : public TXMLPunktType {
 public:
  using TXMLPunktType::TXMLPunktType;
};
class TXMLP1Type : public TXMLPunktType {
 public:
  using TXMLPunktType::TXMLPunktType;
};
class TXMLP2Type : public TXMLPunktType {
 public:
  using TXMLPunktType::TXMLPunktType;
};

// A collection of one item tag, bound by the tag given at the accessor.
template <class Item>
class TXMLListe : public xml::TXMLNodeCollection<Item> {
 public:
  TXMLListe(pugi::xml_node node, const char* itemTag) : xml::TXMLNodeCollection<Item>(node, itemTag) {}
};

#define ROOFPLAN_XML_LISTE(Item, Name, ItemTag) \
  TXMLListe<Item> Name() const { return TXMLListe<Item>(Child(#Name), ItemTag); }

// ---- Items with points --------------------------------------------------------------------

// "Schiene", "Teleskop" and "Dachlatte": a piece from P1 to P2.
class TXMLStueckType : public xml::TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  ROOFPLAN_XML_ELEMENT(TXMLP1Type, P1)
  ROOFPLAN_XML_ELEMENT(TXMLP2Type, P2)
};
using TXMLSchieneType = TXMLStueckType;
using TXMLTeleskopType = TXMLStueckType;
using TXMLDachlatteType = TXMLStueckType;

// "Verbinder" and "Sicherung": one point.
class TXMLPositionType : public xml::TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  ROOFPLAN_XML_ELEMENT(TXMLP1Type, P1)
};
using TXMLVerbinderType = TXMLPositionType;
using TXMLSicherungType = TXMLPositionType;

// "Wellblech" and "Eckblech": one sheet size (mm) and its pieces.
class TXMLWellblechType : public xml::TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  ROOFPLAN_XML_NUMBER(Laenge)
  ROOFPLAN_XML_NUMBER(Breite)
  ROOFPLAN_XML_LISTE(TXMLKoordType, WellblechKoords, "Koord")
};
class TXMLEckblechType : public xml::TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  ROOFPLAN_XML_NUMBER(Laenge)
  ROOFPLAN_XML_NUMBER(Breite)
  ROOFPLAN_XML_LISTE(TXMLKoordType, EckblechKoords, "Koord")
};

// ---- Value groups -------------------------------------------------------------------------

class TXMLArtikelType : public xml::TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  ROOFPLAN_XML_TEXT(ArtikelNr)
  ROOFPLAN_XML_TEXT(Beschreibung)
  ROOFPLAN_XML_NUMBER(Gewicht)  // g per piece
  ROOFPLAN_XML_INTEGER(Anzahl)
};

class TXMLHakenType : public xml::TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  ROOFPLAN_XML_NUMBER(Auslastung)
  ROOFPLAN_XML_TEXT(Beschreibung)
};

// "Schienen" and "Kreuzschienen".
class TXMLSchienenType : public xml::TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  ROOFPLAN_XML_NUMBER(Auslastung)
  ROOFPLAN_XML_NUMBER(AuslastungKragarm)
  ROOFPLAN_XML_TEXT(Beschreibung)
};
using TXMLKreuzschienenType = TXMLSchienenType;

// ---- Configuration and root ---------------------------------------------------------------

class TXMLKonfigurationType : public xml::TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  ROOFPLAN_XML_LISTE(TXMLArtikelType, Stueckliste, "Artikel")
  ROOFPLAN_XML_LISTE(TXMLKoordType, HakenKoords, "Koord")
  ROOFPLAN_XML_LISTE(TXMLKoordType, HalterKoords, "Koord")
  ROOFPLAN_XML_LISTE(TXMLSchieneType, SchienenObenKoords, "Schiene")
  ROOFPLAN_XML_LISTE(TXMLSchieneType, SchienenUntenKoords, "Schiene")
  ROOFPLAN_XML_LISTE(TXMLVerbinderType, VerbinderObenKoords, "Verbinder")
  ROOFPLAN_XML_LISTE(TXMLVerbinderType, VerbinderUntenKoords, "Verbinder")
  ROOFPLAN_XML_LISTE(TXMLTeleskopType, TeleskopObenKoords, "Teleskop")
  ROOFPLAN_XML_LISTE(TXMLTeleskopType, TeleskopUntenKoords, "Teleskop")
  ROOFPLAN_XML_LISTE(TXMLKoordType, PavrocksKoords, "Koord")
  ROOFPLAN_XML_LISTE(TXMLSicherungType, SicherungsKoords, "Sicherung")
  ROOFPLAN_XML_LISTE(TXMLKoordType, AdapterObenKoords, "Koord")
  ROOFPLAN_XML_LISTE(TXMLKoordType, AdapterUntenKoords, "Koord")
  ROOFPLAN_XML_LISTE(TXMLKoordType, AdapterMitteKoords, "Koord")
  ROOFPLAN_XML_LISTE(TXMLKoordType, AbdeckungObenKoords, "Koord")
  ROOFPLAN_XML_LISTE(TXMLKoordType, AbdeckungUntenKoords, "Koord")
  ROOFPLAN_XML_LISTE(TXMLKoordType, AbdeckungLinksKoords, "Koord")
  ROOFPLAN_XML_LISTE(TXMLKoordType, AbdeckungRechtsKoords, "Koord")
  ROOFPLAN_XML_LISTE(TXMLWellblechType, Wellbleche, "Wellblech")
  ROOFPLAN_XML_LISTE(TXMLEckblechType, Eckbleche, "Eckblech")
  ROOFPLAN_XML_LISTE(TXMLDachlatteType, DachlattenKoords, "Dachlatte")
  ROOFPLAN_XML_ELEMENT(TXMLHakenType, Haken)
  ROOFPLAN_XML_ELEMENT(TXMLSchienenType, Schienen)
  ROOFPLAN_XML_ELEMENT(TXMLKreuzschienenType, Kreuzschienen)
  ROOFPLAN_XML_INTEGER(Nachgewiesen)
  ROOFPLAN_XML_NUMBER(Auslastung)
};

class TXMLErgebnislisteType : public xml::TXMLNodeCollection<TXMLKonfigurationType> {
 public:
  explicit TXMLErgebnislisteType(pugi::xml_node node) : TXMLNodeCollection(node, "Konfiguration") {}
};

#undef ROOFPLAN_XML_LISTE

// The root of the document; an empty document gets a new, empty
// "Ergebnisliste", a root of another name raises xml::EXmlReadError.
TXMLErgebnislisteType GetErgebnisliste(pugi::xml_document& document);

// The document's text: no declaration, no indentation.
std::string ErgebnisText(const pugi::xml_document& document);

}  // namespace statics::ergebnis
