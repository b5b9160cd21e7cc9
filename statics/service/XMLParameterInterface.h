#pragma once
// The request document "ParameterListe" of the XML calculation methods: one
// binding class per element. Read accessors convert the element text to the
// element's kind and raise xml::EXmlReadError when it does not convert; a
// text element that is missing or empty reads as the empty text. The element
// "Planugsparameter" is spelt as the clients send it.

#include <cstdint>
#include <string>

#include "statics/service/XmlBinding.h"

namespace statics {

// "Koord": the corner P1 of one module, mm in roof coordinates.
class TXMLKoordType : public xml::TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  ROOFPLAN_XML_NUMBER(x)
  ROOFPLAN_XML_NUMBER(y)
  ROOFPLAN_XML_NUMBER(z)
};

// "ModulStrang": the modules of one row.
class TXMLModulStrangType : public xml::TXMLNodeCollection<TXMLKoordType> {
 public:
  explicit TXMLModulStrangType(pugi::xml_node node) : TXMLNodeCollection(node, "Koord") {}
};

// "ModulKoordinaten": the module rows in row order.
class TXMLModulKoordinatenType : public xml::TXMLNodeCollection<TXMLModulStrangType> {
 public:
  explicit TXMLModulKoordinatenType(pugi::xml_node node) : TXMLNodeCollection(node, "ModulStrang") {}
};

// "HausParameter": the building and its roof (mm, degrees).
class TXMLHausParameterType : public xml::TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  ROOFPLAN_XML_INTEGER(Dachform)
  ROOFPLAN_XML_NUMBER(Gebaeudelaenge)
  ROOFPLAN_XML_NUMBER(Gebaeudebreite)
  ROOFPLAN_XML_NUMBER(Gebaeudehoehe)
  ROOFPLAN_XML_NUMBER(Traufwinkel)
  ROOFPLAN_XML_NUMBER(Giebelwinkel)
  ROOFPLAN_XML_NUMBER(Traufueberhang)
  ROOFPLAN_XML_NUMBER(Ortsueberhang)
  ROOFPLAN_XML_NUMBER(Firstueberhang)
  ROOFPLAN_XML_INTEGER(Befestigungsart)
  ROOFPLAN_XML_NUMBER(Befestigerabstand)
  ROOFPLAN_XML_NUMBER(Befestigerbreite)
  ROOFPLAN_XML_NUMBER(Befestigerhoehe)
  ROOFPLAN_XML_INTEGER(Dacheindeckungsart)
  ROOFPLAN_XML_INTEGER(Unterkonstruktion)
  ROOFPLAN_XML_NUMBER(Lattenabstand)
  ROOFPLAN_XML_NUMBER(Lattenbreite)
  ROOFPLAN_XML_NUMBER(Lattenhoehe)
};

// "LastParameter": the site loads (kN/m², m).
class TXMLLastParameterType : public xml::TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  ROOFPLAN_XML_NUMBER(Topographiebeiwert)
  ROOFPLAN_XML_BOOLEAN(Exponiert)
  ROOFPLAN_XML_NUMBER(Boeengeschwindigkeitsdruck)
  ROOFPLAN_XML_NUMBER(Schneelast)
  ROOFPLAN_XML_NUMBER(aussergewoehnlicheLast)
  ROOFPLAN_XML_INTEGER(Gelaendehoehe)
  ROOFPLAN_XML_INTEGER(Umgebung)
  ROOFPLAN_XML_INTEGER(Gelaende)
  ROOFPLAN_XML_INTEGER(AbstandMeer)
};

// "Planugsparameter": module, part choices and module positions.
class TXMLPlanugsparameterType : public xml::TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  ROOFPLAN_XML_NUMBER(Modulgewicht)
  ROOFPLAN_XML_NUMBER(Modullaenge)
  ROOFPLAN_XML_NUMBER(Modulbreite)
  ROOFPLAN_XML_NUMBER(Modulhoehe)
  ROOFPLAN_XML_INTEGER(Modulausrichtung)
  ROOFPLAN_XML_INTEGER(Schienenausrichtung)
  ROOFPLAN_XML_TEXT(AdapterOben)
  ROOFPLAN_XML_TEXT(AdapterUnten)
  ROOFPLAN_XML_TEXT(AdapterMitte)
  ROOFPLAN_XML_TEXT(BlechOben)
  ROOFPLAN_XML_TEXT(BlechUnten)
  ROOFPLAN_XML_TEXT(AbdichtungOben)
  ROOFPLAN_XML_TEXT(AbdichtungUnten)
  ROOFPLAN_XML_TEXT(BlechLinks)
  ROOFPLAN_XML_TEXT(BlechRechts)
  ROOFPLAN_XML_TEXT(AbdichtungSeite)
  ROOFPLAN_XML_BOOLEAN(DripStop)
  ROOFPLAN_XML_BOOLEAN(EckBleche)
  ROOFPLAN_XML_BOOLEAN(KlemmungKurzeSeite)
  ROOFPLAN_XML_ELEMENT(TXMLModulKoordinatenType, ModulKoordinaten)
};

// "ParameterListe": the root.
class TXMLParameterListeType : public xml::TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  ROOFPLAN_XML_INTEGER(Language)
  ROOFPLAN_XML_INTEGER(Land)
  ROOFPLAN_XML_INTEGER(System)
  ROOFPLAN_XML_ELEMENT(TXMLHausParameterType, HausParameter)
  ROOFPLAN_XML_ELEMENT(TXMLLastParameterType, LastParameter)
  ROOFPLAN_XML_ELEMENT(TXMLPlanugsparameterType, Planugsparameter)
};

// The root of a loaded request document; an empty document gets an empty
// "ParameterListe", a root of another name raises xml::EXmlReadError.
TXMLParameterListeType GetParameterListe(pugi::xml_document& document);

}  // namespace statics
