#pragma once
// What the Quarn and Vorn roads share: the article source of a request, the
// pitch of the material steps, and the one configuration formed from the
// planning section.

#include <cstdint>
#include <functional>
#include <memory>

#include "statics/construction/ArticleSource.h"

class TUniversalList;
class TUniversalObject;

namespace statics {

// The article source of a request: the product files for IsLocal other than
// 0, else the product database, connected now and closed with the source.
using TArticleSourceOpener = std::function<std::unique_ptr<ArticleSource>(int32_t IsLocal)>;
std::unique_ptr<ArticleSource> OpenArticleSource(int32_t IsLocal);

// The pitch the material steps take: the eave pitch for roof forms 1 to 4,
// the gable pitch for 5, else 0 (degrees).
double MaterialNeigung(const TUniversalObject* haus);

// Appends a configuration ("Konfiguration", key 20013) that copies the
// planning object with its properties and children, and gives it a copy of
// the zones as its only "Bereiche" (a planning may bring the zones of an
// earlier calculation along).
TUniversalObject* AddKonfigurationAusPlanung(TUniversalList& konfigurationen, const TUniversalObject* planung,
                                            const TUniversalList* zones);

}  // namespace statics
