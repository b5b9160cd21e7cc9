#pragma once
// The small data-binding layer under the calculation service's XML documents
// (request, result, product listing): an element class that gives typed
// access to its child elements by name, and a collection class for repeated
// children of one tag. Binding classes are thin handles over a pugixml node;
// the document owns the nodes.
//
// Rules shared by every document:
// - a child is found by its exact name, the first occurrence counts; a child
//   that is missing is created empty (at the end of its parent) on access;
// - all values are element text; numbers use "." whatever the locale;
// - a value element that holds child elements, or an integer, number or
//   boolean element that is empty or does not convert, raises EXmlReadError.
//
// Documents are parsed in memory only: no DTD is processed and no entity is
// resolved beyond the five predefined ones and character references, so
// nothing outside the text is ever fetched.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace statics::xml {

// A document that cannot be read or a value that does not convert.
class EXmlReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The largest document text a reader accepts, in bytes: 64 MiB, the online
// endpoint's default body limit, unless ROOFPLAN_XML_MAX_BYTES gives another
// number of bytes (1 KiB to 1 GiB; anything else keeps the default). Read
// once per process.
inline constexpr size_t kDefaultMaxDocumentBytes = size_t{64} << 20;
size_t MaxDocumentBytes();
// The limit a setting's text gives (nullptr: no setting).
size_t ParseMaxDocumentBytes(const char* setting);

// ---- Value conversions (locale-free) ----------------------------------------------------
// Surrounding blanks (space, tab, CR, LF) are ignored by all three.

// A 32-bit decimal integer with an optional sign.
int32_t ParseInteger(std::string_view text);
// A decimal number: optional sign, digits with an optional "." part, an
// optional exponent; no grouping, no comma, no infinities or NaN.
double ParseNumber(std::string_view text);
// true/false in any letter case, or a number (0 false, anything else true).
bool ParseBoolean(std::string_view text);
// The number as written into the documents: 15 significant digits, "."
// separator, no trailing zeros, E-notation outside 1e-4 .. 1e15.
std::string FormatNumber(double value);
std::string FormatInteger(int32_t value);

// ---- Documents --------------------------------------------------------------------------

// Replaces the document's content with the parsed text. Raises EXmlReadError
// with the parser's message for text that is not well-formed, and for text
// longer than MaxDocumentBytes().
void LoadDocument(pugi::xml_document& document, std::string_view text);
// The root element bound to `rootName`: created when the document has none;
// a root of another name raises EXmlReadError.
pugi::xml_node BindRoot(pugi::xml_document& document, const char* rootName);
// The document as one text without indentation. With `declaration` it begins
// with <?xml version="1.0" encoding="UTF-8"?>.
std::string SaveDocument(const pugi::xml_document& document, bool declaration);
// Appends the element and its content as they appear in the document's text.
void AppendNodeText(pugi::xml_node node, std::string& text);

// ---- Binding classes --------------------------------------------------------------------

class TXMLNode {
 public:
  explicit TXMLNode(pugi::xml_node node) : node_(node) {}
  pugi::xml_node Node() const { return node_; }
  const char* TagName() const { return node_.name(); }

 protected:
  // The first child of that name, appended empty when missing.
  pugi::xml_node Child(const char* name) const;

  std::string ReadText(const char* name) const;
  int32_t ReadInteger(const char* name) const;
  double ReadNumber(const char* name) const;
  bool ReadBoolean(const char* name) const;

  void WriteText(const char* name, const std::string& value) const;
  void WriteInteger(const char* name, int32_t value) const;
  void WriteNumber(const char* name, double value) const;
  void WriteBoolean(const char* name, bool value) const;

 private:
  pugi::xml_node node_;
};

// The children of one item tag; other children are neither counted nor
// indexed. `Item` is a binding class constructible from a node.
template <class Item>
class TXMLNodeCollection : public TXMLNode {
 public:
  TXMLNodeCollection(pugi::xml_node node, const char* itemTag) : TXMLNode(node), itemTag_(itemTag) {}

  int32_t Count() const {
    int32_t n = 0;
    for (pugi::xml_node c = Node().child(itemTag_); c; c = c.next_sibling(itemTag_)) ++n;
    return n;
  }
  // The item at a 0-based index in document order; raises std::out_of_range
  // outside 0 .. Count-1.
  Item operator[](int32_t index) const { return Item(At(index)); }
  // Every item in document order, found in one pass (indexing is linear).
  std::vector<Item> Items() const {
    std::vector<Item> items;
    for (pugi::xml_node c = Node().child(itemTag_); c; c = c.next_sibling(itemTag_)) items.emplace_back(c);
    return items;
  }
  Item Add() const { return Item(Node().append_child(itemTag_)); }
  // A new item before the one at the index (at the end for index Count).
  Item Insert(int32_t index) const {
    if (index == Count()) return Add();
    return Item(Node().insert_child_before(itemTag_, At(index)));
  }
  void Delete(int32_t index) const { Node().remove_child(At(index)); }
  void Clear() const {
    while (pugi::xml_node c = Node().child(itemTag_)) Node().remove_child(c);
  }

 private:
  pugi::xml_node At(int32_t index) const {
    if (index >= 0) {
      int32_t i = 0;
      for (pugi::xml_node c = Node().child(itemTag_); c; c = c.next_sibling(itemTag_), ++i) {
        if (i == index) return c;
      }
    }
    throw std::out_of_range("Listenindex außerhalb des gültigen Bereichs (" + std::to_string(index) + ")");
  }

  const char* itemTag_;
};

}  // namespace statics::xml

// Read and write accessors of one value element, declared inside a binding
// class; the method is named as the element.
#define ROOFPLAN_XML_TEXT(Name)                                  \
  std::string Name() const { return ReadText(#Name); }          \
  void Set##Name(const std::string& v) const { WriteText(#Name, v); }
#define ROOFPLAN_XML_INTEGER(Name)                               \
  int32_t Name() const { return ReadInteger(#Name); }           \
  void Set##Name(int32_t v) const { WriteInteger(#Name, v); }
#define ROOFPLAN_XML_NUMBER(Name)                                \
  double Name() const { return ReadNumber(#Name); }             \
  void Set##Name(double v) const { WriteNumber(#Name, v); }
#define ROOFPLAN_XML_BOOLEAN(Name)                               \
  bool Name() const { return ReadBoolean(#Name); }              \
  void Set##Name(bool v) const { WriteBoolean(#Name, v); }
// Accessor of a child element bound to its class.
#define ROOFPLAN_XML_ELEMENT(Type, Name) \
  Type Name() const { return Type(Child(#Name)); }
