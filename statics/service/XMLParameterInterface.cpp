/*
 * Wraps the request document's root, found or created by BindRoot, for typed access.
 */
#include "statics/service/XMLParameterInterface.h"

namespace statics {

TXMLParameterListeType GetParameterListe(pugi::xml_document& document) {
  return TXMLParameterListeType(xml::BindRoot(document, "ParameterListe"));
}

}  // namespace statics
