#pragma once
// Narrowing and searching article lists: the substructure filter of hooks,
// adapters and field sheets, the search by article number and the
// description in a language.

#include <string>

#include "objectstore/UniList.h"
#include "productstore/ArticleFields.h"

class TRoofHooks;
class TLumoraHooks;
class TQuarnBleche;

// Substructure kinds of the house (field 1027).
inline constexpr int kSubstructureConcrete = 1;
inline constexpr int kSubstructureTimber = 2;
inline constexpr int kSubstructureHollowBlocks = 3;

// Removes and frees, walking from the last item to the first, every item
// that does not suit the substructure: kind 2 needs ForHolzUnterkonstruktion,
// 1 ForBetonUnterkonstruktion, 3 ForPignatteUnterkonstruktion; any other kind
// removes nothing. The items that stay keep their order.
void FilterBySubstructure(TRoofHooks& list, int substructure);
void FilterBySubstructure(TLumoraHooks& list, int substructure);
// The same test for field sheets (btFeld) only; every other sheet stays.
void FilterBySubstructure(TQuarnBleche& list, int substructure);

// The first article, from index 0 up, whose ItemNo equals the text exactly
// (case and all); nil for a nil or empty list or when none does. Serves every
// kind, the Quarn sheets and suction protections included.
TUniversalObject* FindByItemNo(const TUniversalList* list, const std::string& itemNo);

// The article's description in a language: 0 German, 1 English, 2 French,
// 3 Spanish, 4 Italian (empty when the field is missing). For any other
// language number the text is left as passed in.
void GetDescriptionByLanguage(const TUniversalObject* item, int language, std::string& text);

// The product lines an article of any kind belongs to, from its comma text
// AttachmentSystem: line i is in the set when an entry equals the decimal
// text of i exactly ("0,2" gives {0, 2}, "01" and "3,4" nothing); a missing
// field gives the empty set.
TAttachmentSystemSet GetAttachmentSystemSet(const TUniversalObject* item);
