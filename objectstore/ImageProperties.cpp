/*
 * Keeps a picture in a long property, with display size and extra info, or in a short one that
 * holds the picture alone. Pictures are copied on every assignment, so no two properties share
 * one, and a short property can take its default from the linked long one.
 */
#include "objectstore/ImageProperties.h"

#include "objectstore/PropertyMessages.h"
#include "objectstore/StoreStream.h"

namespace {

// Null gives an empty picture, so an assigned property always holds an object.
std::unique_ptr<TStorePicture> CopyOfPicture(const TStorePicture* picture) {
  return picture ? std::make_unique<TStorePicture>(*picture) : std::make_unique<TStorePicture>();
}

}  // namespace

// ===========================================================================
// Image

TPr_Image::TPr_Image(TUniversalObject* owner, int32_t id, const std::string& name)
    : TPropertyObject(owner, id, pkImage, name) {}

void TPr_Image::Assign(const TPropertyObject& other) {
  if (const auto* image = dynamic_cast<const TPr_Image*>(&other)) {
    picture_ = CopyOfPicture(image->picture_.get());
    ImageInfo = image->ImageInfo;
    DisplayWidth = image->DisplayWidth;
    DisplayHeight = image->DisplayHeight;
  }
  AssignHeader(other);
}

std::string TPr_Image::KindText() const { return propmsg::ImageText; }

void TPr_Image::WritePayload(TMemoryStream& stream, int /*version*/) const {
  WritePicture(stream, picture_.get());
  stream.WriteI32(ImageInfo);
  stream.WriteU16(DisplayWidth);
  stream.WriteU16(DisplayHeight);
}

void TPr_Image::ReadPayload(TMemoryStream& stream, int version) {
  ReadPicture(stream, picture_);
  ImageInfo = stream.ReadI32();
  if (version >= 11) {
    DisplayWidth = stream.ReadU16();
    DisplayHeight = stream.ReadU16();
  } else {
    // Older streams end after ImageInfo, so nothing more may be read and a fixed size is used.
    DisplayWidth = 35;
    DisplayHeight = 45;
  }
}

// The caller keeps its own picture. The copy is complete before the old one is released, so
// passing the property's current picture works too.
void TPr_Image_Short::SetPicture(const TStorePicture* picture) {
  picture_ = CopyOfPicture(picture);
  SetModified(true);
}

void TPr_Image_Short::TakeDefaultValue() {
  // Without a linked image definition the present picture stays.
  if (const auto* definition = dynamic_cast<const TPr_Image*>(Definition())) SetPicture(definition->GetPicture());
}

void TPr_Image_Short::Assign(const TPropertyObject_Short& other) {
  if (const auto* image = dynamic_cast<const TPr_Image_Short*>(&other)) picture_ = CopyOfPicture(image->picture_.get());
  AssignBase(other);
}

std::string TPr_Image_Short::KindText() const { return propmsg::ImageText; }

void TPr_Image_Short::WritePayload(TMemoryStream& stream, int /*version*/) const {
  WritePicture(stream, picture_.get());
}

void TPr_Image_Short::ReadPayload(TMemoryStream& stream, int /*version*/) { ReadPicture(stream, picture_); }
