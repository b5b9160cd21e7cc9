#pragma once
// The product listing "Products": one "Product" per article with its number,
// the kind of the listing and its name in five languages. Values are stored
// in the simple-XML entity form (SimpleXmlEncode), so a client that parses the
// document reads that form: "&" arrives as "&amp;".

#include <string>

#include "statics/service/XmlBinding.h"

namespace statics {

// "ArticleName" and "Description": the texts by language.
class TXMLArticleNameType : public xml::TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  ROOFPLAN_XML_TEXT(DE)
  ROOFPLAN_XML_TEXT(EN)
  ROOFPLAN_XML_TEXT(ES)
  ROOFPLAN_XML_TEXT(FR)
  ROOFPLAN_XML_TEXT(IT)
};
using TXMLDescriptionType = TXMLArticleNameType;

class TXMLProductType : public xml::TXMLNode {
 public:
  using TXMLNode::TXMLNode;
  ROOFPLAN_XML_TEXT(ItemNo)
  ROOFPLAN_XML_TEXT(Type)
  ROOFPLAN_XML_ELEMENT(TXMLArticleNameType, ArticleName)
  ROOFPLAN_XML_ELEMENT(TXMLDescriptionType, Description)
};

class TXMLProductsType : public xml::TXMLNodeCollection<TXMLProductType> {
 public:
  explicit TXMLProductsType(pugi::xml_node node) : TXMLNodeCollection(node, "Product") {}
};

// The root; created when the document is empty.
TXMLProductsType GetProducts(pugi::xml_document& document);

// The simple-XML entity form: the five XML characters as named entities,
// every UTF-16 code unit from U+20AC upwards as "&#xHHHH;" (upper-case hex),
// everything else unchanged. Bytes that are no UTF-8 count as U+FFFD.
std::string SimpleXmlEncode(const std::string& text);

}  // namespace statics
