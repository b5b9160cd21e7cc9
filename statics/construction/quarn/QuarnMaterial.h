#pragma once
// The bill of materials of one Quarn configuration: module end clamps, module
// clamps, middle, top and bottom adapters with their screws, then the sheet
// covering (QuarnBleche.h), and last the merge of lines of equal articles.

#include <cstdint>

class TUniversalList;
class TUniversalObject;

namespace statics {

// Fills the configuration's parts list ("Stueckliste", appended when
// missing). The article lists belong to the caller and are only read, except
// that the sheet layout may cut the configuration's own copy of its bottom
// sheet. neigungGrad is the face pitch; sprache 0 German .. 4 Italian picks
// the lines' descriptions; land is the project's country code.
void BestimmeMaterialQuarn(TUniversalObject* konfiguration, const TUniversalList* endklemmen,
                           const TUniversalList* klemmen, const TUniversalList* adapter,
                           const TUniversalList* bleche, const TUniversalList* holzschrauben,
                           const TUniversalList* muttern, double neigungGrad, uint8_t sprache, int32_t land);

}  // namespace statics
