// The frame model: supports, nodes, bars, elements, loads and the owning system.

#include "statics/frame/StabSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/UiHook.h"

namespace statics {

namespace {

// Keeps the object lists behind one frame model and the edits that hold them consistent. The
// system owns supports, bars, nodes, elements and loads; bars name their supports and elements
// their nodes by list position, so an insert or erase is followed by a renumbering pass. Moving a
// support or node that has a system goes back through that system, because neighbours in the lists
// change with it. Creation functions return a borrowed pointer, or null after reporting a failure.
// The constant below is the absolute tolerance for equal positions and unchanged section values.
constexpr double kTolerance = 1e-10;

// Runs after an insert or erase, since all later entries have shifted. Functions that append
// nodes, elements or line loads set Index themselves and skip this pass.
template <typename T>
void Renumber(std::vector<std::unique_ptr<T>>& list) {
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->Index = static_cast<std::int32_t>(i);
}

// Turns a position outside the list into null, so callers may ask for a neighbour such as Index -
// 1 of the first entry without a check of their own.
template <typename T>
T* At(const std::vector<std::unique_ptr<T>>& list, std::int32_t position) {
  if (position < 0 || position >= static_cast<std::int32_t>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(position)].get();
}

// Creating a model object failed: tell the user (the headless hook logs it) and refuse.
void ReportCreationFailure(const char* key) {
  platform::ShowUserMessage(key, platform::DialogType::Error, platform::ButtonOK);
}

}  // namespace

// ---- supports and nodes ----------------------------------------------------------

TLager::TLager(TStatikSystem* system, const TPoint3D& point) {
  System = system;
  p1_ = point;
  values_.SetSize(1, 6);
  fixRotX_ = true;
  fixRotZ_ = true;
  fixY_ = true;
  fixZ_ = true;
}

// With a system this can do more than store X: a support already at the target is deleted, and
// this one may get a new Index. Do not hold on to list positions across the call.
void TLager::SetX(double x) {
  if (System == nullptr) {
    p1_.X = x;
    return;
  }
  System->MoveLagerToX(*this, x);
}

void TLager::SetFixRotX(bool value) { fixRotX_ = value; }
void TLager::SetFixRotY(bool value) { fixRotY_ = value; }
void TLager::SetFixRotZ(bool value) { fixRotZ_ = value; }
void TLager::SetFixY(bool value) { fixY_ = value; }

// Order matters when unclamping: SetFixRotY(false) has to come first, otherwise the request to
// free X is dropped without notice and the flag keeps its value.
void TLager::SetFixX(bool value) {
  if (!value && fixRotY_) return;  // a clamped support stays held in X
  fixX_ = value;
}

void TLager::SetFixZ(bool value) {
  if (!value && fixRotY_) return;  // a clamped support stays held in Z
  fixZ_ = value;
}

TKnoten::TKnoten(TStatikSystem* system, const TPoint3D& point) {
  System = system;
  p1_ = point;
  values_.SetSize(1, 6);
  // All flags start false, so the row starts at 1.0 throughout. The setters below write flag and
  // row together to keep the two in step.
  values_.Fill(1.0);
}

// Index and System are left alone, so a reused node keeps its place in the system's list.
void TKnoten::Renew(const TPoint3D& point) {
  p1_ = point;
  values_.SetSize(1, 6);
  values_.Fill(1.0);
  fixRotX_ = fixRotY_ = fixRotZ_ = fixX_ = fixY_ = fixZ_ = false;
  IsSupport = false;
}

void TKnoten::SetX(double x) {
  if (System == nullptr) {
    p1_.X = x;
    return;
  }
  System->MoveKnotenToX(*this, x);
}

namespace {
// The row stores the opposite of the flag. Columns 1 to 3 are the translations and 4 to 6 the
// rotations, so SetFixZ(true) writes 0.0 into column 3.
void StoreFreedom(TMatrix& freedoms, std::int32_t column, bool held) {
  freedoms.SetValue(1, column, held ? 0.0 : 1.0);
}
}  // namespace

void TKnoten::SetFixRotX(bool value) {
  fixRotX_ = value;
  StoreFreedom(values_, 4, value);
}
void TKnoten::SetFixRotY(bool value) {
  fixRotY_ = value;
  StoreFreedom(values_, 5, value);
}
void TKnoten::SetFixRotZ(bool value) {
  fixRotZ_ = value;
  StoreFreedom(values_, 6, value);
}
void TKnoten::SetFixX(bool value) {
  fixX_ = value;
  StoreFreedom(values_, 1, value);
}
void TKnoten::SetFixY(bool value) {
  fixY_ = value;
  StoreFreedom(values_, 2, value);
}
void TKnoten::SetFixZ(bool value) {
  fixZ_ = value;
  StoreFreedom(values_, 3, value);
}

// ---- elements and bars ------------------------------------------------------------

TElement::TElement(TStatikSystem* system, const TPoint3D& p1, const TPoint3D& p2, std::int32_t startNode,
                   std::int32_t endNode, TStab* bar, std::int32_t index)
    : StartNode(startNode), EndNode(endNode), Stab(bar), Name("Element " + std::to_string(index + 1)) {
  System = system;
  Index = index;
  p1_ = p1;
  p2_ = p2;
}

void TElement::Renew(const TPoint3D& p1, const TPoint3D& p2, std::int32_t startNode, std::int32_t endNode,
                     TStab* bar) {
  p1_ = p1;
  p2_ = p2;
  StartNode = startNode;
  EndNode = endNode;
  Stab = bar;
  // Index is not a parameter here; the element keeps its list position and the name is rebuilt
  // from it.
  Name = "Element " + std::to_string(Index + 1);
  Length = 0;
  FixedEndForces.SetSize(1, 12);
  // Load events and results belong to the previous run. Dropping the tables restores the absent
  // state that a new element has until a load touches it.
  LoadTable.reset();
  ResultTable.reset();
}

bool TElement::IsFirstOfBar() const { return Stab != nullptr && Index == Stab->FirstElement; }
bool TElement::IsLastOfBar() const {
  // The elements of a bar lie consecutively in the system's list: with FirstElement 8 and
  // ElementCount 4 the last one has Index 11.
  return Stab != nullptr && Index == Stab->FirstElement + Stab->ElementCount - 1;
}

TStab::TStab(TStatikSystem* system, std::int32_t index) : Name("Stab " + std::to_string(index + 1)) {
  System = system;
  Index = index;
}

// Looked up on each call, so a moved support moves the bar end without any update here. The bar's
// own p1_ counts only without a system or when StartSupport names no existing support; setting the
// point has no visible effect otherwise.
TPoint3D TStab::GetPoint() const {
  const TLager* support = System ? System->GetLager(StartSupport) : nullptr;
  return support ? support->GetPoint() : p1_;
}

TPoint3D TStab::GetPoint2() const {
  const TLager* support = System ? System->GetLager(EndSupport) : nullptr;
  return support ? support->GetPoint() : p2_;
}

// A change of at most 1e-10 is ignored and the stored value keeps its exact bits. The comparison
// is absolute, not relative to the size of the value.
void TStab::SetE(double value) {
  if (std::fabs(value - e_) > kTolerance) e_ = value;
}
void TStab::SetIy(double value) {
  if (std::fabs(value - iy_) > kTolerance) iy_ = value;
}
void TStab::SetIz(double value) {
  if (std::fabs(value - iz_) > kTolerance) iz_ = value;
}
void TStab::SetIt(double value) {
  if (std::fabs(value - it_) > kTolerance) it_ = value;
}

// Covers material and section values only; end releases, supports and length stay those of this
// bar.
void TStab::CopySectionFrom(const TStab& other) {
  e_ = other.e_;
  a_ = other.a_;
  iy_ = other.iy_;
  iz_ = other.iz_;
  it_ = other.it_;
  thermalExpansion_ = other.thermalExpansion_;
}

// Compares magnitudes but returns the signed value: 0, -0.004, 0.003 gives -0.004. Row 4 holds uz
// and row 1 the position. The strict comparison keeps the first of equal peaks, and a table
// without a nonzero value returns 0 without touching the recorded position.
double TStab::GetMaxDeflectionZ() {
  double best = 0;
  for (std::int32_t c = 1; c <= Displacements.Cols(); ++c) {
    const double w = Displacements.GetValue(4, c);
    if (std::fabs(w) > std::fabs(best)) {
      best = w;
      Extremes.MaxDeflectionZPos = Displacements.GetValue(1, c);
    }
  }
  Extremes.MaxDeflectionZ = best;
  return best;
}

double TStab::GetMaxDeflectionY() {
  double best = 0;
  for (std::int32_t c = 1; c <= Displacements.Cols(); ++c) {
    // Row 3 is the local uy; otherwise the search works as for Z.
    const double v = Displacements.GetValue(3, c);
    if (std::fabs(v) > std::fabs(best)) {
      best = v;
      Extremes.MaxDeflectionYPos = Displacements.GetValue(1, c);
    }
  }
  Extremes.MaxDeflectionY = best;
  return best;
}

// ---- loads --------------------------------------------------------------------------

void TCustomLast::Assign(const TCustomLast& other) {
  p1_ = other.GetPoint();
  p2_ = other.GetPoint2();
}

// The intensity setters do not call this, so call it after changing intensities or end points.
// From 0.1 to 0.5 kN/m over 4 m the result is atan(0.1), about 0.0997. The length test avoids a
// division by zero.
void TFLast::UpdateSlope() {
  const double length = cad::Distance3D(GetPoint(), GetPoint2());
  slope_ = length > 0 ? std::atan((qzEnd_ - qzStart_) / length) : 0.0;
}

// From another kind of load only the two points are taken and the intensities stay. The slope is
// recomputed in either case because the length may have changed.
void TFLast::Assign(const TCustomLast& other) {
  TCustomLast::Assign(other);
  if (const auto* line = dynamic_cast<const TFLast*>(&other)) {
    qxStart_ = line->qxStart_;
    qyStart_ = line->qyStart_;
    qzStart_ = line->qzStart_;
    qxEnd_ = line->qxEnd_;
    qyEnd_ = line->qyEnd_;
    qzEnd_ = line->qzEnd_;
  }
  UpdateSlope();
}

// A position outside the list is clamped, not refused: with three loads, position 10 inserts at 3.
// Number becomes 4 then and is not touched by later renumbering, whereas Index follows the list.
TPLast* TPLast::Create(TStatikSystem& system, std::int32_t position) {
  auto& list = system.plasts_;
  position = std::clamp<std::int32_t>(position, 0, static_cast<std::int32_t>(list.size()));
  auto load = std::make_unique<TPLast>();
  load->System = &system;
  load->Number = static_cast<std::int32_t>(list.size()) + 1;
  TPLast* raw = load.get();
  list.insert(list.begin() + position, std::move(load));
  Renumber(list);
  return raw;
}

void TPLast::SetFx(double v) {
  if (v == p2_.X) return;
  p2_.X = v;
  force_.SetValue(1, 1, v);
}
void TPLast::SetFy(double v) {
  if (v == p2_.Y) return;
  p2_.Y = v;
  force_.SetValue(1, 2, v);
}
void TPLast::SetFz(double v) {
  if (v == p2_.Z) return;
  p2_.Z = v;
  force_.SetValue(1, 3, v);
}

void TPLast::Assign(const TCustomLast& other) {
  TCustomLast::Assign(other);
  if (const auto* point = dynamic_cast<const TPLast*>(&other)) {
    System = point->System;
    // The base call has already copied P2, which is the force itself; the matrix has to follow so
    // that both hold the same components.
    force_.Assign(point->force_);
    Eccentricity = point->Eccentricity;
    nonNegative_ = point->nonNegative_;
  }
}

TTLast* TTLast::Create(TStatikSystem& system, std::int32_t position) {
  auto& list = system.tlasts_;
  position = std::clamp<std::int32_t>(position, 0, static_cast<std::int32_t>(list.size()));
  auto load = std::make_unique<TTLast>();
  load->System = &system;
  TTLast* raw = load.get();
  list.insert(list.begin() + position, std::move(load));
  Renumber(list);
  return raw;
}

void TTLast::Assign(const TCustomLast& other) {
  TCustomLast::Assign(other);
  if (const auto* third = dynamic_cast<const TTLast*>(&other)) {
    Value1 = third->Value1;
    Value2 = third->Value2;
    IntValue = third->IntValue;
  }
}

// ---- the system -----------------------------------------------------------------------

TStatikSystem::TStatikSystem() {
  // Twelve is the number of degrees of freedom of one beam element, six at each of its two nodes.
  identity_.SetSize(12, 12);
  identity_.SetPattern(1);
}

TStatikSystem::~TStatikSystem() = default;

// Elements hold borrowed pointers to bars, and bars refer to supports, so the lists are emptied
// from the dependent objects down to the supports. Pointers handed out earlier are invalid
// afterwards.
void TStatikSystem::Clear() {
  elements_.clear();
  knoten_.clear();
  plasts_.clear();
  flasts_.clear();
  tlasts_.clear();
  stabs_.clear();
  lagers_.clear();
}

TKnoten* TStatikSystem::AddKnoten(double x, double y, double z) {
  // A negative X is refused without a message; only a failure during creation is reported to the
  // user.
  if (x < 0) return nullptr;
  try {
    auto node = std::make_unique<TKnoten>(this, TPoint3D{x, y, z});
    node->Index = KnotenCount();
    knoten_.push_back(std::move(node));
    return knoten_.back().get();
  } catch (const std::exception&) {
    ReportCreationFailure("irsErrorNewKnoten");
    return nullptr;
  }
}

bool TStatikSystem::InsertLager(std::int32_t position, double x, double y, double z) {
  try {
    // A position equal to the count appends. Anything beyond is thrown so that it takes the same
    // path as a failed allocation: message, then false. The X order is not checked, so the caller
    // has to choose a position that fits it.
    if (position < 0 || position > LagerCount()) throw std::out_of_range("support position");
    auto support = std::make_unique<TLager>(this, TPoint3D{x, y, z});
    support->Number = LagerCount() + 1;
    lagers_.insert(lagers_.begin() + position, std::move(support));
    Renumber(lagers_);
    return true;
  } catch (const std::exception&) {
    ReportCreationFailure("irsErrorNewLager");
    return false;
  }
}

TLager* TStatikSystem::AddLager(double x, double y, double z) {
  if (!InsertLager(LagerCount(), x, y, z)) return nullptr;
  return lagers_.back().get();
}

TStab* TStatikSystem::AddStab(std::int32_t startSupport, std::int32_t endSupport, std::int32_t position) {
  try {
    if (position < 0 || position > StabCount()) throw std::out_of_range("bar position");
    auto bar = std::make_unique<TStab>(this, position);
    // A new bar takes the section of the system's first bar (of the second when
    // it is itself inserted in front of two or more).
    if (!stabs_.empty()) bar->CopySectionFrom(position == 0 && stabs_.size() >= 2 ? *stabs_[1] : *stabs_[0]);
    // The support positions are stored unchecked; a bar whose position names no support falls back
    // to its own stored points.
    bar->StartSupport = startSupport;
    bar->EndSupport = endSupport;
    // Taken before the move empties the owner. It stays valid when the vector grows, since only
    // the owning pointers are relocated and not the bars.
    TStab* raw = bar.get();
    stabs_.insert(stabs_.begin() + position, std::move(bar));
    Renumber(stabs_);
    return raw;
  } catch (const std::exception&) {
    ReportCreationFailure("irsErrorNewStab");
    return nullptr;
  }
}

TElement* TStatikSystem::AddElement(const TPoint3D& p1, const TPoint3D& p2, std::int32_t startNode,
                                    std::int32_t endNode, TStab* bar) {
  try {
    elements_.push_back(std::make_unique<TElement>(this, p1, p2, startNode, endNode, bar, ElementCount()));
    return elements_.back().get();
  } catch (const std::exception&) {
    ReportCreationFailure("irsErrorNewElement");
    return nullptr;
  }
}

TFLast* TStatikSystem::AddFLast(double x1, double x2) {
  try {
    auto load = std::make_unique<TFLast>();
    load->System = this;
    load->Index = FLastCount();
    load->SetPoint({x1, 0, 0});
    load->SetPoint2({x2, 0, 0});
    // Needs both end points set. The new load carries the default intensity of 0.1 kN/m in z at
    // both ends, so the slope is 0 until the caller changes that.
    load->UpdateSlope();
    flasts_.push_back(std::move(load));
    return flasts_.back().get();
  } catch (const std::exception&) {
    ReportCreationFailure("irsErrorNewFLast");
    return nullptr;
  }
}

// Takes ownership in any case: a refused support is destroyed on return. On success the previous
// support at that position is destroyed, so pointers to it must not be used again.
void TStatikSystem::SetLager(std::int32_t position, std::unique_ptr<TLager> support) {
  if (!support || position < 0 || position >= LagerCount()) return;
  support->System = this;
  support->Index = position;
  lagers_[static_cast<std::size_t>(position)] = std::move(support);
}

bool TStatikSystem::DeleteLager(std::int32_t position) {
  if (position < 0 || position >= LagerCount()) return false;
  lagers_.erase(lagers_.begin() + position);
  Renumber(lagers_);
  // The bar one position lower, which ends at this support when bars run in support order, goes
  // with it. Removing the first support deletes no bar, and a missing bar is simply refused by
  // DeleteStab.
  if (position > 0) DeleteStab(position - 1);
  return true;
}

bool TStatikSystem::DeleteStab(std::int32_t position) {
  if (position < 0 || position >= StabCount()) return false;
  stabs_.erase(stabs_.begin() + position);
  Renumber(stabs_);
  return true;
}

TLager* TStatikSystem::GetLager(std::int32_t position) const { return At(lagers_, position); }
TStab* TStatikSystem::GetStab(std::int32_t position) const { return At(stabs_, position); }
TElement* TStatikSystem::GetElement(std::int32_t position) const { return At(elements_, position); }
TKnoten* TStatikSystem::GetKnoten(std::int32_t position) const { return At(knoten_, position); }
TFLast* TStatikSystem::GetFLast(std::int32_t position) const { return At(flasts_, position); }
TPLast* TStatikSystem::GetPLast(std::int32_t position) const { return At(plasts_, position); }
TTLast* TStatikSystem::GetTLast(std::int32_t position) const { return At(tlasts_, position); }

void TStatikSystem::MoveLagerToX(TLager& support, double x) {
  // A support already standing at the new X gives way.
  for (std::int32_t i = 0; i < LagerCount(); ++i) {
    TLager* other = lagers_[static_cast<std::size_t>(i)].get();
    if (other != &support && std::fabs(other->GetX() - x) <= kTolerance) {
      // Takes the bar before that support along too. The loop has to stop here because the erase
      // has shifted the positions it is counting through.
      DeleteLager(i);
      break;
    }
  }
  // StoreX writes the coordinate directly; SetX would call this function again without end.
  support.StoreX(x);
  // Found by address, as the deletion above may have changed its position. A support that is not
  // in the list just keeps the new X.
  const auto self = std::find_if(lagers_.begin(), lagers_.end(), [&](const auto& p) { return p.get() == &support; });
  if (self == lagers_.end()) return;
  // Ownership is taken out first so that the erase removes an empty slot and not the support. The
  // erase must precede the next search, which would otherwise dereference that empty slot.
  std::unique_ptr<TLager> moving = std::move(*self);
  lagers_.erase(self);
  // Relies on the remaining supports being ordered by X. Moving the support at 2 to 5 among 0, 2,
  // 4, 6 leaves 0, 4, 6; the first larger X is 6, giving 0, 4, 5, 6. With no larger one it is
  // appended.
  const auto target = std::find_if(lagers_.begin(), lagers_.end(), [x](const auto& p) { return p->GetX() > x; });
  lagers_.insert(target, std::move(moving));
  Renumber(lagers_);
}

// Assumes the mesh numbering in which element k joins nodes k and k + 1: moving node 3 shifts the
// end of element 2 and the start of element 3. At the first and last node one lookup yields null
// and is skipped. SetPoint is used because SetX would lead back here.
void TStatikSystem::MoveKnotenToX(TKnoten& node, double x) {
  TPoint3D p = node.GetPoint();
  p.X = x;
  node.SetPoint(p);
  if (TElement* before = GetElement(node.Index - 1)) {
    TPoint3D end = before->GetPoint2();
    end.X = x;
    before->SetPoint2(end);
  }
  if (TElement* after = GetElement(node.Index)) {
    TPoint3D start = after->GetPoint();
    start.X = x;
    after->SetPoint(start);
  }
}

void TStatikSystem::SetDecomposedSystemMatrix(const TSkylineMatrix& decomposed) {
  // An existing matrix is assigned in place, so a pointer obtained from SystemMatrix() stays
  // valid. That both systems share the same supports and bars is not checked; the caller has to
  // ensure it.
  if (systemMatrix_)
    *systemMatrix_ = decomposed;
  else
    systemMatrix_ = std::make_unique<TSkylineMatrix>(decomposed);
  // A matrix that was never decomposed cannot serve a solution.
  decomposed_ = decomposed.Decomposed();
}

}  // namespace statics
