/*
 * Extends the text entity with a tag, flags and the rotation of the block reference, and for
 * definitions with a prompt. SetInsertRotation and SetPrompt call DoChange only when
 * SetEntityValue returns true. Drawing and picking are left to TText_.
 */
#include "cad/core/CADAttrib.h"

#include <numbers>

#include "cad/core/CADEntityValue.h"

namespace cad {

namespace {

// Converts a copy, so pi / 2 becomes 90 while the caller's text keeps its radians.
TTextValues WithRotationInDegrees(TTextValues text) {
  text.Rotation = text.Rotation * 180.0 / std::numbers::pi;
  return text;
}

}  // namespace

TAttrib_::TAttrib_(const TEntityBaseValues& values, const TTextValues& text, std::string tag,
                   std::uint8_t attribFlags, TCAD_EntityList* owner, std::uint8_t kind, std::string handle)
    : TText_(values, WithRotationInDegrees(text), owner, kind, std::move(handle)),
      tag_(std::move(tag)),
      attribFlags_(attribFlags),
      attribVertAlign_(text.VertAlign) {}

void TAttrib_::SetInsertRotation(double angle) {
  if (SetEntityValue(*this, insertRotation_, angle)) DoChange();
}

void TAttrib_::CalcExtents() {
  if (corners_.empty()) {
    // Adds the bit to the flags already set, so the others survive.
    StoreFlags(Flags() | kEntityFlagNoCorners);
    return;
  }
  for (const TPoint3D& c : corners_) {
    MaxPoint3D(extentsMax_, c);
    MinPoint3D(extentsMin_, c);
  }
  // Left dirty like a TEXT's: an attribute reports no extents of its own.
}

void TAttrib_::AssignEntity(const TPersistent* source) {
  TText_::AssignEntity(source);
  // A source that is no attribute passes on only its text part; these fields are copied without a
  // DoChange of their own.
  if (const auto* other = dynamic_cast<const TAttrib_*>(source)) {
    tag_ = other->tag_;
    attribFlags_ = other->attribFlags_;
    attribVertAlign_ = other->attribVertAlign_;
    insertRotation_ = other->insertRotation_;
  }
}

TAttdef_::TAttdef_(const TEntityBaseValues& values, const TTextValues& text, std::string tag,
                   const std::string& prompt, std::uint8_t attribFlags, TCAD_EntityList* owner, std::uint8_t kind,
                   std::string handle)
    : TAttrib_(values, text, std::move(tag), attribFlags, owner, kind, std::move(handle)) {
  SetPrompt(prompt);
}

void TAttdef_::SetPrompt(const std::string& prompt) {
  if (SetEntityValue(*this, prompt_, prompt)) DoChange();
}

void TAttdef_::AssignEntity(const TPersistent* source) {
  TAttrib_::AssignEntity(source);
  // Goes through the setter, so a differing prompt is announced like an edit.
  if (const auto* other = dynamic_cast<const TAttdef_*>(source)) SetPrompt(other->prompt_);
}

}  // namespace cad
