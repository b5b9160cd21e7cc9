#pragma once
// Request documents for the XML tests, written by hand after the request
// format: a complete request and small edits of it (an element's text
// replaced or the element removed) for the cases.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <pugixml.hpp>

namespace xmltest {

// A duopitch roof (30°) on rafters, 2 rows of modules in portrait on its face
// (eave at y = -4900, ridge at y = 0), German loads.
inline const char* const kPendixRequest = R"(<?xml version="1.0" encoding="UTF-8"?>
<ParameterListe>
  <Language>0</Language>
  <Land>0</Land>
  <System>0</System>
  <HausParameter>
    <Dachform>3</Dachform>
    <Gebaeudelaenge>12000</Gebaeudelaenge>
    <Gebaeudebreite>9000</Gebaeudebreite>
    <Gebaeudehoehe>7500</Gebaeudehoehe>
    <Traufwinkel>30</Traufwinkel>
    <Giebelwinkel>45</Giebelwinkel>
    <Traufueberhang>400</Traufueberhang>
    <Ortsueberhang>300</Ortsueberhang>
    <Firstueberhang>100</Firstueberhang>
    <Befestigungsart>0</Befestigungsart>
    <Befestigerabstand>800</Befestigerabstand>
    <Befestigerbreite>80.5</Befestigerbreite>
    <Befestigerhoehe>161.5</Befestigerhoehe>
    <Dacheindeckungsart>0</Dacheindeckungsart>
    <Unterkonstruktion>2</Unterkonstruktion>
    <Lattenabstand>350</Lattenabstand>
    <Lattenbreite>50</Lattenbreite>
    <Lattenhoehe>30</Lattenhoehe>
  </HausParameter>
  <LastParameter>
    <Topographiebeiwert>1.2</Topographiebeiwert>
    <Exponiert>false</Exponiert>
    <Boeengeschwindigkeitsdruck>0.65</Boeengeschwindigkeitsdruck>
    <Schneelast>1.25</Schneelast>
    <aussergewoehnlicheLast>2.3</aussergewoehnlicheLast>
    <Gelaendehoehe>320</Gelaendehoehe>
    <Umgebung>1</Umgebung>
    <Gelaende>2</Gelaende>
    <AbstandMeer>3</AbstandMeer>
  </LastParameter>
  <Planugsparameter>
    <Modulgewicht>19.5</Modulgewicht>
    <Modullaenge>1700</Modullaenge>
    <Modulbreite>1000</Modulbreite>
    <Modulhoehe>40</Modulhoehe>
    <Modulausrichtung>0</Modulausrichtung>
    <Schienenausrichtung>0</Schienenausrichtung>
    <KlemmungKurzeSeite>0</KlemmungKurzeSeite>
    <ModulKoordinaten>
      <ModulStrang>
        <Koord><x>0</x><y>-300</y><z>2000</z></Koord>
        <Koord><x>1000</x><y>-300</y><z>2000</z></Koord>
      </ModulStrang>
      <ModulStrang>
        <Koord><x>0</x><y>-2300</y><z>1000</z></Koord>
      </ModulStrang>
    </ModulKoordinaten>
  </Planugsparameter>
</ParameterListe>
)";

// The request as a document that a case edits.
class RequestText {
 public:
  RequestText() { EXPECT_TRUE(doc_.load_string(kPendixRequest)); }

  // The element at a path of names below the root ("HausParameter/Dachform").
  pugi::xml_node At(const std::string& path) {
    pugi::xml_node node = doc_.document_element();
    size_t start = 0;
    while (start <= path.size()) {
      const size_t end = path.find('/', start);
      const std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
      pugi::xml_node next = node.child(name.c_str());
      if (!next) next = node.append_child(name.c_str());
      node = next;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return node;
  }
  RequestText& Set(const std::string& path, const std::string& text) {
    pugi::xml_node node = At(path);
    while (node.first_child()) node.remove_child(node.first_child());
    node.append_child(pugi::node_pcdata).set_value(text.c_str());
    return *this;
  }
  RequestText& Remove(const std::string& path) {
    pugi::xml_node node = At(path);
    node.parent().remove_child(node);
    return *this;
  }
  std::string Text() const {
    std::ostringstream out;
    doc_.save(out, "  ");
    return out.str();
  }

 private:
  pugi::xml_document doc_;
};

// The request as a Quarn request on the demo catalogue: landscape modules,
// every adapter and sheet chosen.
inline RequestText QuarnRequest() {
  RequestText quarn;
  quarn.Set("System", "1").Set("Planugsparameter/Modulausrichtung", "1").Set("Planugsparameter/Modulhoehe", "35");
  quarn.Set("Planugsparameter/AdapterOben", "QA-O").Set("Planugsparameter/AdapterUnten", "QA-U");
  quarn.Set("Planugsparameter/AdapterMitte", "QA-M").Set("Planugsparameter/BlechOben", "QB-O");
  quarn.Set("Planugsparameter/BlechUnten", "QB-U").Set("Planugsparameter/BlechLinks", "QB-L");
  quarn.Set("Planugsparameter/BlechRechts", "QB-R").Set("Planugsparameter/DripStop", "0");
  quarn.Set("Planugsparameter/EckBleche", "1");
  return quarn;
}

}  // namespace xmltest
