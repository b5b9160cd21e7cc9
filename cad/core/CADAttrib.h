#pragma once
// TAttrib_ (kind 6): a tagged single-line text value that a block reference
// carries and draws after its block. TAttdef_ (kind 7): the definition of
// such a value inside a block, with the prompt a user is asked. Both draw,
// measure, pick and move like a TEXT; like a TEXT they report no extents.

#include <cstdint>
#include <string>

#include "cad/core/CADText.h"

namespace cad {

// Attribute flag bit: the block reference neither picks nor window-tests it.
inline constexpr std::uint8_t kAttribInvisible = 1;
// Entity flag bit an attribute sets once it found it has no corners to measure.
inline constexpr std::int32_t kEntityFlagNoCorners = 256;

class TAttrib_ : public TText_ {
 public:
  // Text.Rotation is taken in radians here and stored in degrees, as the text
  // draws with it; the vertical alignment is kept a second time.
  TAttrib_(const TEntityBaseValues& values, const TTextValues& text, std::string tag, std::uint8_t attribFlags,
           TCAD_EntityList* owner, std::uint8_t kind, std::string handle);

  const std::string& Tag() const { return tag_; }
  std::uint8_t AttribFlags() const { return attribFlags_; }
  std::uint8_t AttribVertAlign() const { return attribVertAlign_; }
  double InsertRotation() const { return insertRotation_; }
  // The rotation of the block reference that draws the attribute.
  void SetInsertRotation(double angle);

  // Without corners (always, for attributes) flag bit 256 is set and the
  // extents stay unknown; otherwise the corners.
  void CalcExtents() override;
  void AssignEntity(const TPersistent* source) override;

 private:
  std::string tag_;
  std::uint8_t attribFlags_;
  std::uint8_t attribVertAlign_;
  double insertRotation_ = 0.0;
};

class TAttdef_ : public TAttrib_ {
 public:
  TAttdef_(const TEntityBaseValues& values, const TTextValues& text, std::string tag, const std::string& prompt,
           std::uint8_t attribFlags, TCAD_EntityList* owner, std::uint8_t kind, std::string handle);

  const std::string& Prompt() const { return prompt_; }
  void SetPrompt(const std::string& prompt);

  void AssignEntity(const TPersistent* source) override;

 private:
  std::string prompt_;
};

}  // namespace cad
