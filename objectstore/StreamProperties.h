#pragma once
// The stream kind (21): an embedded memory stream, freed with the property.

#include <cstdint>
#include <memory>
#include <string>

#include "objectstore/PropertyObject.h"
#include "objectstore/PropertyShort.h"
#include "objectstore/StoreStream.h"

// ===========================================================================
// Stream (21): an embedded memory stream.

class TPr_Stream : public TPropertyObject {
 public:
  TPr_Stream(TUniversalObject* owner, int32_t id, const std::string& name)
      : TPropertyObject(owner, id, pkStream, name) {}

  TMemoryStream* GetStream() const { return stream_.get(); }
  void Assign(const TPropertyObject& other) override;

 protected:
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override;
  // Size -1 drops the stream, 0 keeps an empty one.
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override;

 private:
  std::unique_ptr<TMemoryStream> stream_;
};

class TPr_Stream_Short : public TPropertyObject_Short {
 public:
  TPr_Stream_Short(TUniversalObject* owner, TPropertyObject* definition)
      : TPropertyObject_Short(owner, definition, pkStream) {}

  TMemoryStream* GetStream() const { return stream_.get(); }
  // Drops the own stream and holds a copy of the given one's bytes; marks Modified.
  void SetStream(const TMemoryStream* stream);

  void TakeDefaultValue() override;
  void Assign(const TPropertyObject_Short& other) override;

 protected:
  std::string KindText() const override;
  void WritePayload(TMemoryStream& stream, int version) const override;
  // Every size below 1 drops the stream.
  void ReadPayload(TMemoryStream& stream, int version) override;
  int32_t PayloadSize() const override;

 private:
  std::unique_ptr<TMemoryStream> stream_;
};
