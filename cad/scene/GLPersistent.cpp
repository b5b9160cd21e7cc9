/*
 * Copies, names and reports changes of scene objects. A change climbs through NotifyChange from an
 * object to its updatable owner first, and the object's own event fires afterwards; an object that
 * is updating stops the climb. Assign overrides copy what they recognise and leave other sources
 * to TPersistent::Assign, which always throws.
 */
#include "cad/scene/GLPersistent.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace cad {

void TPersistent::Assign(const TPersistent* source) {
  const std::string from = source ? source->ClassName() : std::string("nil");
  throw EAssignError("Cannot assign a " + from + " to a " + ClassName());
}

std::string TPersistent::ClassName() const {
  const char* raw = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : raw;
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

void TGLUpdateAbleObject::EndUpdate() {
  if (updating_ > 0 && --updating_ == 0) NotifyChange(this);
}

void TGLUpdateAbleObject::NotifyChange(TPersistent* sender) {
  if (updating_ != 0) return;
  if (auto* owner = dynamic_cast<TGLUpdateAbleObject*>(owner_)) owner->NotifyChange(this);
  // The owner was given this object as sender, while the own event passes on the original sender.
  if (OnNotifyChange) OnNotifyChange(sender);
}

void TGLColor::SetColor(const TVector4f& color) {
  if (color == color_) return;
  color_ = color;
  NotifyChange(this);
}

// For 0x00FF8000 the low byte gives red 0, 0x80 gives green 128 / 255 = 0.502 and 0xFF gives blue
// 1.
TVector4f ConvertWinColor(std::uint32_t winColor) {
  return {static_cast<float>(winColor & 0xFF) / 255.0f, static_cast<float>((winColor >> 8) & 0xFF) / 255.0f,
          static_cast<float>((winColor >> 16) & 0xFF) / 255.0f, 1.0f};
}

void TGLColor::SetFromWinColor(std::uint32_t winColor) { SetColor(ConvertWinColor(winColor)); }

void TGLColor::Assign(const TPersistent* source) {
  if (const auto* c = dynamic_cast<const TGLColor*>(source)) {
    color_ = c->color_;
    NotifyChange(this);
    return;
  }
  TPersistent::Assign(source);
}

}  // namespace cad
