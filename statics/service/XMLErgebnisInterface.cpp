/*
 * Binds the root element Ergebnisliste of an XML document to its typed object and writes a
 * document out as text.
 */
#include "statics/service/XMLErgebnisInterface.h"

namespace statics::ergebnis {

TXMLErgebnislisteType GetErgebnisliste(pugi::xml_document& document) {
  return TXMLErgebnislisteType(xml::BindRoot(document, "Ergebnisliste"));
}

std::string ErgebnisText(const pugi::xml_document& document) { return xml::SaveDocument(document, false); }

}  // namespace statics::ergebnis
