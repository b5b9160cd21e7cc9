/*
 * Turns a roof area's short name and the roof form into a caption through a chain of exact
 * comparisons that pick a numbered text. The overload taking an object reads its short name and
 * hands it on, so both entry points answer alike. V3, V5 and V6 depend on the roof form, while V1,
 * V2 and V4 do not.
 */
#include "planner/core/siteloads/BereichAnzeigename.h"

#include "planner/core/common/Dictionary.h"
#include "statics/model/LastenList.h"

namespace planner {

namespace {

enum : int32_t {
  kFeldbereich = 112152,
  kEckbereich = 112153,
  kRandbereichTraufe = 112154,
  kRandbereichOrt = 112155,
  kFirst = 112267,
  kTraufe = 112268,
  kRandbereichFirst = 112295,
  kFeldbereichAussen = 112296,
};

}  // namespace

std::string BereichAnzeigenameVon(const std::string& kurzname, int32_t dachform, const TextSource& texts) {
  // An empty `texts`, the default argument, falls back to GetText; calling an empty std::function
  // would throw.
  const auto text = [&texts](int32_t id) { return texts ? texts(id) : GetText(id); };
  // A corner area named by the edge it lies at: "Eckbereich(Traufe)".
  const auto eckbereichAn = [&](int32_t kante) { return text(kEckbereich) + "(" + text(kante) + ")"; };
  const bool pultdach = dachform == 1;
  const bool walmdach = dachform == 4 || dachform == 5;
  if (kurzname == "V1") return text(kFeldbereich);
  if (kurzname == "V2") return text(kRandbereichTraufe);
  if (kurzname == "V3") return pultdach ? eckbereichAn(kTraufe) : text(kEckbereich);
  if (kurzname == "V4") return text(kRandbereichOrt);
  // Forms other than 1, 4 and 5 have no V5 or V6: a duopitch roof (3) ends in an empty string
  // here.
  if (kurzname == "V5") {
    if (pultdach) return text(kRandbereichFirst);
    if (walmdach) return text(kFeldbereichAussen);
    return "";
  }
  if (kurzname == "V6") {
    if (pultdach) return eckbereichAn(kFirst);
    if (walmdach) return text(kRandbereichFirst);
    return "";
  }
  return "";
}

std::string GetBereichAnzeigename(const TUniversalObject* bereich, int32_t dachform, const TextSource& texts) {
  return BereichAnzeigenameVon(statics::GetBereichName(bereich), dachform, texts);
}

}  // namespace planner
