#pragma once
// Casts of properties to their classes. Nearly every property met is exactly
// of the class asked for (a double read as a double, a copy made from a
// property of its own class): one comparison of the dynamic type confirms
// that, where the general cast walks the class tree. Other cases keep the
// general cast, so classes derived from the one asked for still match.

#include <typeinfo>

namespace propertycast {

// The property as the class T, or nil.
template <class T, class P>
T* As(P* property) {
  if (!property) return nullptr;
  if (typeid(*property) == typeid(T)) return static_cast<T*>(property);
  return dynamic_cast<T*>(property);
}

// `other` as the class T, which `self` is an instance of (T is the class
// whose member asks), or nil when `other` is no T.
template <class T, class Self, class Other>
const T* AsClassOf(const Self& self, const Other& other) {
  if (typeid(other) == typeid(self)) return static_cast<const T*>(&other);
  return dynamic_cast<const T*>(&other);
}

}  // namespace propertycast
