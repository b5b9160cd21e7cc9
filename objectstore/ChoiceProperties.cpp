/*
 * Implements the choice property in its long form, which carries ChoiceInfo and a list of
 * integers, and its short form, which stores the list alone. Both read the list through
 * ReadChoices, which hides the two stream layouts, and both take values from either form through
 * ChoicesOf. Each constructor ties the list's OnChange to SetModified, so edits through Choices()
 * mark the owning property.
 */
#include "objectstore/ChoiceProperties.h"

#include "objectstore/IntegerListReading.h"
#include "objectstore/PropertyMessages.h"
#include "objectstore/StoreStream.h"

namespace {

using integerlistreading::AddWithoutNotice;

// Choices up to version 10 are one int32; later an integer-list record.
void ReadChoices(TMemoryStream& stream, int version, TIntegerList& choices) {
  choices.Clear();
  if (version >= 11) {
    // The marker has to be consumed here because LoadFromStream starts after it; its value is not
    // tested.
    stream.ReadU8();  // marker 21
    choices.LoadFromStream(stream);
  } else {
    AddWithoutNotice(choices, stream.ReadI32());
  }
}

// Returns null for a source that is no choice. The pointer refers into the source and is valid
// only as long as that object.
const TIntegerList* ChoicesOf(const TCustomPropertyObject& source) {
  if (const auto* choice = dynamic_cast<const TPr_Choose*>(&source)) return &choice->Choices();
  if (const auto* choice = dynamic_cast<const TPr_Choose_Short*>(&source)) return &choice->Choices();
  return nullptr;
}

}  // namespace

// ===========================================================================
// Choice

TPr_Choose::TPr_Choose(TUniversalObject* owner, int32_t id, const std::string& name)
    : TPropertyObject(owner, id, pkChoose, name) {
  // The handler captures this, so it must not outlive or be handed to another property.
  choices_.OnChange = [this](TIntegerList&) { SetModified(true); };
}

void TPr_Choose::Assign(const TPropertyObject& other) {
  AssignHeader(other);
  if (const auto* choice = dynamic_cast<const TPr_Choose*>(&other)) {
    ChoiceInfo = choice->ChoiceInfo;
    ChoiceInfo2 = choice->ChoiceInfo2;
    choices_.Assign(choice->choices_);
  }
}

// Only the list is taken over; ChoiceInfo and ChoiceInfo2 keep their values. A source of another
// kind changes nothing.
bool TPr_Choose::AssignValue(const TCustomPropertyObject& other) {
  const TIntegerList* choices = ChoicesOf(other);
  if (!choices) return false;
  choices_.Assign(*choices);
  return true;
}

std::string TPr_Choose::KindText() const { return propmsg::ChoiceText; }

void TPr_Choose::WritePayload(TMemoryStream& stream, int /*version*/) const {
  stream.WriteI32(ChoiceInfo);
  choices_.SaveToStream(stream);
}

void TPr_Choose::ReadPayload(TMemoryStream& stream, int version) {
  choices_.Clear();
  ChoiceInfo = stream.ReadI32();
  ReadChoices(stream, version, choices_);
  // Not part of the stream, so a value from before the load must not survive it.
  ChoiceInfo2 = 0;
}

TPr_Choose_Short::TPr_Choose_Short(TUniversalObject* owner, TPropertyObject* definition)
    : TPropertyObject_Short(owner, definition, pkChoose) {
  choices_.OnChange = [this](TIntegerList&) { SetModified(true); };
}

void TPr_Choose_Short::TakeDefaultValue() {
  if (const auto* definition = dynamic_cast<const TPr_Choose*>(Definition())) choices_.Assign(definition->Choices());
}

void TPr_Choose_Short::Assign(const TPropertyObject_Short& other) {
  AssignBase(other);
  if (const auto* choice = dynamic_cast<const TPr_Choose_Short*>(&other)) choices_.Assign(choice->choices_);
}

bool TPr_Choose_Short::AssignValue(const TCustomPropertyObject& other) {
  const TIntegerList* choices = ChoicesOf(other);
  if (!choices) return false;
  choices_.Assign(*choices);
  return true;
}

// -2 means the other property is no short choice, -1 that the lists differ: {1, 2} against {2, 1}
// gives -1.
int TPr_Choose_Short::Compare(const TCustomPropertyObject& other) const {
  const auto* choice = dynamic_cast<const TPr_Choose_Short*>(&other);
  if (!choice) return -2;
  return choices_.Equals(choice->choices_) ? 0 : -1;
}

std::string TPr_Choose_Short::KindText() const { return propmsg::ChoiceText; }

void TPr_Choose_Short::WritePayload(TMemoryStream& stream, int /*version*/) const { choices_.SaveToStream(stream); }

void TPr_Choose_Short::ReadPayload(TMemoryStream& stream, int version) {
  ReadChoices(stream, version, choices_);
  ChoiceInfo2 = 0;
}
