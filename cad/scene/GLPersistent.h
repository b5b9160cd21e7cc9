#pragma once
// The small object model the scene layer builds on: objects that copy from
// one another (TPersistent), objects that pass change notifications to their
// owner (TGLUpdateAbleObject), and the RGBA colour of scene objects (TGLColor).

#include <functional>
#include <stdexcept>
#include <string>

#include "cad/geom/SingleMatrix.h"

namespace cad {

// Raised by an assignment between classes that cannot copy from each other.
class EAssignError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TPersistent {
 public:
  virtual ~TPersistent() = default;
  // Copies from Source; a source of an unrelated class (or none) raises
  // EAssignError ("Cannot assign a <source> to a <this>").
  virtual void Assign(const TPersistent* source);
  // The class name without namespace, as error messages show it.
  std::string ClassName() const;
};

class TGLUpdateAbleObject : public TPersistent {
 public:
  explicit TGLUpdateAbleObject(TPersistent* owner) : owner_(owner) {}

  TPersistent* Owner() const { return owner_; }
  void BeginUpdate() { ++updating_; }
  // The last EndUpdate notifies once.
  void EndUpdate();
  std::int32_t UpdateCount() const { return updating_; }

  // Unless updating: passes the change to an updatable owner, then fires OnNotifyChange.
  virtual void NotifyChange(TPersistent* sender);

  std::function<void(TPersistent* sender)> OnNotifyChange;

 private:
  TPersistent* owner_;
  std::int32_t updating_ = 0;
};

class TGLColor : public TGLUpdateAbleObject {
 public:
  explicit TGLColor(TPersistent* owner, const TVector4f& color = {0, 0, 0, 1})
      : TGLUpdateAbleObject(owner), color_(color) {}

  const TVector4f& Color() const { return color_; }
  // Stores and notifies when the colour differs.
  void SetColor(const TVector4f& color);
  // 0x00BBGGRR, opacity 1.
  void SetFromWinColor(std::uint32_t winColor);
  void Assign(const TPersistent* source) override;

 private:
  TVector4f color_;
};

// Red, green, blue of a colour given as 0x00BBGGRR, with opacity 1.
TVector4f ConvertWinColor(std::uint32_t winColor);

}  // namespace cad
