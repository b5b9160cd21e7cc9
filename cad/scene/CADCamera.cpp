/*
 * A CAD view's camera is placed over a drawing's box here, and its views are stacked so that an
 * earlier one can be brought back. PushView copies the camera settings, the root object's
 * orientation and the arcball state into one item, and PopView writes them back. The arcball
 * travels through a property object, which Assign also uses to copy it between cameras.
 */
#include "cad/scene/CADCamera.h"

#include "objectstore/UniObject.h"

namespace cad {

namespace {

std::unique_ptr<TUniversalObject> NewStoreObject() {
  return std::make_unique<TUniversalObject>(0, 0, 0, 0, 0, "", nullptr);
}

}  // namespace

TViewMemoryItem::TViewMemoryItem() : Arcball(NewStoreObject()) {}
// The destructor sits here because the header just declares TUniversalObject, and the unique_ptr
// needs the full type to delete it.
TViewMemoryItem::~TViewMemoryItem() = default;

void TViewMemory::Push(const TGLCamera& camera, const TGLBaseSceneObject& root, const TArcball& arcball) {
  auto item = std::make_unique<TViewMemoryItem>();
  arcball.SaveTo(item->Arcball.get());
  item->Position = camera.Position();
  item->Up = camera.Up();
  item->Direction = camera.Direction();
  item->FocalLength = camera.FocalLength();
  item->DepthOfView = camera.DepthOfView();
  item->SceneScale = camera.SceneScale();
  item->CameraStyle = camera.CameraStyle();
  item->RootUp = root.Up();
  item->RootDirection = root.Direction();
  items_.push_back(std::move(item));
  // The 101st view pushes out the one at the front, which is the oldest.
  if (items_.size() > kMaxViews) items_.erase(items_.begin());
}

std::unique_ptr<TViewMemoryItem> TViewMemory::Pop() {
  if (items_.empty()) return nullptr;
  auto item = std::move(items_.back());
  items_.pop_back();
  return item;
}

void TViewMemory::Clear() {
  while (!items_.empty()) items_.pop_back();
}

TCADCamera::TCADCamera(TPersistent* owner) : TGLCamera(owner), root_(new TGLZorBaseRootClass(this)) {
  // If something else destroys the root first, this clears the pointer, so the destructor does not
  // delete it twice.
  root_->OnDestroy = [this](TGLBaseSceneObject*) { root_ = nullptr; };
}

TCADCamera::~TCADCamera() {
  if (root_ != nullptr) {
    // The handler is detached first so that it does not run on a camera that is already being
    // destroyed.
    root_->OnDestroy = nullptr;
    delete root_;
  }
}

void TCADCamera::SetDefaults() {
  SetDepthOfView(2000);
  SetFocalLength(1);
  SetCameraStyle(TGLCameraStyle::csOrthogonal);
  SetPosition({0, 0, 1000, 1});
  SetDirection({0, 0, -1, 0});
  SetUp({0, 1, 0, 0});
}

// For a box with Z from 0 to 50 and an offset of 1000, the depth is 1150 and the camera stands at
// Z 1050, so looking down it sees to Z -100. The extra 100 lies below the box.
void TCADCamera::FitDepth(const TCAD_ViewDimensions& box) {
  SetDepthOfView(static_cast<float>(box.Z.Max - box.Z.Min + 100) + distanceOffset_);
  TVector4f p = Position();
  p.Z = static_cast<float>(box.Z.Max) + distanceOffset_;
  SetPosition(p);
}

void TCADCamera::FitToDimensions(const TCAD_ViewDimensions& box) {
  // A box whose minimum lies far above its maximum gives a depth that is not positive;
  // SetDepthOfView then throws before the position changes.
  SetDepthOfView(static_cast<float>(box.Z.Max - box.Z.Min + 100) + distanceOffset_);
  const float midX = static_cast<float>((box.X.Max - box.X.Min) / 2 + box.X.Min);
  const float midY = static_cast<float>((box.Y.Max - box.Y.Min) / 2 + box.Y.Min);
  SetPosition({midX, midY, static_cast<float>(box.Z.Max - box.Z.Min + 100), 1});
  SetPosition({midX, midY, static_cast<float>(box.Z.Max) + distanceOffset_, 1});
}

void TCADCamera::PushView() {
  if (root_ != nullptr) memory_.Push(*this, *root_, arcball_);
}

bool TCADCamera::PopView() {
  // The check keeps the bottom view on the stack as a base that repeated calls cannot use up.
  if (memory_.Count() < 2) return false;
  std::unique_ptr<TViewMemoryItem> item = memory_.Pop();
  arcball_.RestoreFrom(item->Arcball.get());
  SetPosition(item->Position);
  SetUp(item->Up);
  SetDirection(item->Direction);
  SetFocalLength(item->FocalLength);
  SetDepthOfView(item->DepthOfView);
  SetSceneScale(item->SceneScale);
  SetCameraStyle(item->CameraStyle);
  if (root_ != nullptr) {
    root_->SetUp(item->RootUp);
    root_->SetDirection(item->RootDirection);
  }
  return true;
}

void TCADCamera::Assign(const TPersistent* source) {
  TGLCamera::Assign(source);
  const auto* s = dynamic_cast<const TCADCamera*>(source);
  if (s == nullptr) return;
  distanceOffset_ = s->distanceOffset_;
  // Going through the store makes RestoreFrom recompute the current matrix; this camera keeps its
  // own half sizes, which are not stored.
  auto state = NewStoreObject();
  s->arcball_.SaveTo(state.get());
  arcball_.RestoreFrom(state.get());
  if (root_ == nullptr || s->root_ == nullptr) return;
  root_->SetLocalMatrix(s->root_->LocalMatrix());
  // The qualified call runs the base class version whatever the root class overrides, so OnRender
  // is copied separately below.
  root_->TGLBaseSceneObject::Assign(s->root_);
  root_->OnRender = s->root_->OnRender;
  for (std::int32_t i = s->root_->Count() - 1; i >= 0; --i) {
    const auto* light = dynamic_cast<const TGLLightSource*>(s->root_->Child(i));
    if (light == nullptr) continue;
    auto* copy = new TGLLightSource(nullptr);
    copy->Assign(light);
    root_->AddChild(copy);
  }
}

}  // namespace cad
