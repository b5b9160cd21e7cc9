#pragma once
// The picture kind Image (18): the picture's bytes and type, not decoded;
// the picture is freed with the property.

#include <cstdint>
#include <memory>
#include <string>

#include "objectstore/PropertyObject.h"
#include "objectstore/PropertyShort.h"
#include "objectstore/StoreStream.h"

// ===========================================================================
// Image (18): the picture's bytes and type, not decoded.

class TPr_Image : public TPropertyObject {
 public:
  TPr_Image(TUniversalObject* owner, int32_t id, const std::string& name);

  int32_t ImageInfo = 0;  // carried
  uint16_t DisplayWidth = 35;
  uint16_t DisplayHeight = 45;

  TStorePicture* GetPicture() const { return picture_.get(); }

  // A new copy of the source's picture (an empty one when it has none), the
  // image fields, then the header.
  void Assign(const TPropertyObject& other) override;

 protected:
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override { return 12; }

 private:
  std::unique_ptr<TStorePicture> picture_;
};

class TPr_Image_Short : public TPropertyObject_Short {
 public:
  TPr_Image_Short(TUniversalObject* owner, TPropertyObject* definition)
      : TPropertyObject_Short(owner, definition, pkImage) {}

  TStorePicture* GetPicture() const { return picture_.get(); }
  // Holds a new copy of the picture (an empty one for nil); marks Modified.
  void SetPicture(const TStorePicture* picture);

  void TakeDefaultValue() override;
  void Assign(const TPropertyObject_Short& other) override;

 protected:
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override;
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override { return 4; }

 private:
  std::unique_ptr<TStorePicture> picture_;
};
