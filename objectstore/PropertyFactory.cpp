// The two factories: which class serves each property kind.

#include <stdexcept>

#include "objectstore/CompoundProperties.h"
#include "objectstore/PropertyMessages.h"
#include "objectstore/ScalarProperties.h"

// Makes an empty property of the class that belongs to `kind`; the caller owns it, and `owner` is
// only handed on to the constructor. TPropertyList::Add calls this for new properties, for copies
// and for records read from a stream, where id 0 and an empty name are passed and the record fills
// them in afterwards. A new kind needs a case here and in CreateShortProperty, or it ends in the
// default branch.
std::unique_ptr<TPropertyObject> CreateLongProperty(uint8_t kind, TUniversalObject* owner, int32_t id,
                                                    const std::string& name) {
  switch (kind) {
    case pkText: return std::make_unique<TPr_Text>(owner, id, name);
    case pkChar5: return std::make_unique<TPr_Char5>(owner, id, name);
    case pkChar10: return std::make_unique<TPr_Char10>(owner, id, name);
    case pkChar20: return std::make_unique<TPr_Char20>(owner, id, name);
    case pkChar35: return std::make_unique<TPr_Char35>(owner, id, name);
    case pkChar50: return std::make_unique<TPr_Char50>(owner, id, name);
    case pkChar75: return std::make_unique<TPr_Char75>(owner, id, name);
    case pkChar100: return std::make_unique<TPr_Char100>(owner, id, name);
    case pkDate: return std::make_unique<TPr_Date>(owner, id, name);
    case pkTime: return std::make_unique<TPr_Time>(owner, id, name);
    case pkByte: return std::make_unique<TPr_Byte>(owner, id, name);
    case pkSmallInt: return std::make_unique<TPr_SmallInt>(owner, id, name);
    case pkLongInt: return std::make_unique<TPr_LongInt>(owner, id, name);
    case pkSingle: return std::make_unique<TPr_Single>(owner, id, name);
    case pkDouble: return std::make_unique<TPr_Double>(owner, id, name);
    case pkMoney: return std::make_unique<TPr_Money>(owner, id, name);
    case pkBoolean: return std::make_unique<TPr_Boolean>(owner, id, name);
    case pkLink: return std::make_unique<TPr_Link>(owner, id, name);
    case pkImage: return std::make_unique<TPr_Image>(owner, id, name);
    case pkTable: return std::make_unique<TPr_Table>(owner, id, name);
    case pkChoose: return std::make_unique<TPr_Choose>(owner, id, name);
    case pkStream: return std::make_unique<TPr_Stream>(owner, id, name);
    case pkError: return std::make_unique<TPr_Error>(owner);  // always id 999, "Fehler"
    case pkGraphicLink: return std::make_unique<TPr_GraphicLink>(owner, id);  // without a name
    case pkDateTime: return std::make_unique<TPr_DateTime>(owner, id, name);
    case pkCondition: return std::make_unique<TPr_Condition>(owner, id, name);
    case pkCardinal: return std::make_unique<TPr_Cardinal>(owner, id, name);
    case pkMultiList: return std::make_unique<TPr_MultiList>(owner, id, name);
    // Thrown rather than returned as null, so that TPropertyList::Add reports this reason together
    // with the name of the kind.
    case pkWideString: throw std::runtime_error(propmsg::UnicodeNotEnabled);
    // Null is the quiet answer: TPropertyList::Add passes it on without a report, and its
    // LoadFromStream turns it into a failed read. Records of kind 26 do not get this far there, as
    // they are skipped before a property is made.
    default: return nullptr;  // 24, 25, 26 and above 31 have no class
  }
}

// The counterpart for short properties. No id or name is passed; the constructors get the long
// property `definition` instead. The kinds are handled as in CreateLongProperty, except that the
// fixed-length texts share one class and pkError is refused.
std::unique_ptr<TPropertyObject_Short> CreateShortProperty(uint8_t kind, TUniversalObject* owner,
                                                           TPropertyObject* definition) {
  switch (kind) {
    case pkText: return std::make_unique<TPr_Text_Short>(owner, definition);
    case pkChar5:
    case pkChar10:
    case pkChar20:
    case pkChar35:
    case pkChar50:
    case pkChar75:
    // One class serves all seven lengths, so the kind is passed along to tell them apart; the long
    // factory has a class for each length instead.
    case pkChar100: return std::make_unique<TPr_CharN_Short>(owner, definition, kind);
    case pkDate: return std::make_unique<TPr_Date_Short>(owner, definition);
    case pkTime: return std::make_unique<TPr_Time_Short>(owner, definition);
    case pkByte: return std::make_unique<TPr_Byte_Short>(owner, definition);
    case pkSmallInt: return std::make_unique<TPr_SmallInt_Short>(owner, definition);
    case pkLongInt: return std::make_unique<TPr_LongInt_Short>(owner, definition);
    case pkSingle: return std::make_unique<TPr_Single_Short>(owner, definition);
    case pkDouble: return std::make_unique<TPr_Double_Short>(owner, definition);
    case pkMoney: return std::make_unique<TPr_Money_Short>(owner, definition);
    case pkBoolean: return std::make_unique<TPr_Boolean_Short>(owner, definition);
    case pkLink: return std::make_unique<TPr_Link_Short>(owner, definition);
    case pkImage: return std::make_unique<TPr_Image_Short>(owner, definition);
    case pkTable: return std::make_unique<TPr_Table_Short>(owner, definition);
    case pkChoose: return std::make_unique<TPr_Choose_Short>(owner, definition);
    case pkStream: return std::make_unique<TPr_Stream_Short>(owner, definition);
    // The error kind exists only as a long property, so asking for a short one is an exception and
    // not the null of an unknown kind.
    case pkError: throw std::runtime_error(propmsg::KindNotSupported);
    case pkGraphicLink: return std::make_unique<TPr_GraphicLink_Short>(owner, definition);
    case pkDateTime: return std::make_unique<TPr_DateTime_Short>(owner, definition);
    case pkCondition: return std::make_unique<TPr_Condition_Short>(owner, definition);
    case pkCardinal: return std::make_unique<TPr_Cardinal_Short>(owner, definition);
    case pkMultiList: return std::make_unique<TPr_MultiList_Short>(owner, definition);
    case pkWideString: throw std::runtime_error(propmsg::UnicodeNotEnabled);
    default: return nullptr;  // 24, 25, 26 and above 31 have no class
  }
}
