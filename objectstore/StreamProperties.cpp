/*
 * Holds an embedded memory stream as a property value, in a long and a short form. Each object
 * owns its stream and takes deep copies, so a copied property shares no bytes with its source. A
 * null pointer means no stream, which differs from an empty one.
 */
#include "objectstore/StreamProperties.h"

#include "objectstore/PropertyMessages.h"
#include "objectstore/StoreStream.h"

namespace {

std::unique_ptr<TMemoryStream> CopyOfStream(const TMemoryStream* stream) {
  return stream ? std::make_unique<TMemoryStream>(stream->Bytes()) : nullptr;
}

}  // namespace

// ===========================================================================
// Stream

void TPr_Stream::Assign(const TPropertyObject& other) {
  if (const auto* source = dynamic_cast<const TPr_Stream*>(&other); source && source != this) {
    stream_ = CopyOfStream(source->stream_.get());
  }
  AssignHeader(other);
}

std::string TPr_Stream::KindText() const { return propmsg::StreamText; }

void TPr_Stream::WritePayload(TMemoryStream& stream, int /*version*/) const { WriteSubStream(stream, stream_.get()); }

void TPr_Stream::ReadPayload(TMemoryStream& stream, int /*version*/) {
  std::unique_ptr<TMemoryStream> bytes;
  const int32_t size = ReadSubStream(stream, bytes);
  if (size < 0) {
    stream_.reset();
  } else {
    // Size 0 must still give a stream object, so that an empty stream is not mistaken for a
    // missing one.
    stream_ = bytes ? std::move(bytes) : std::make_unique<TMemoryStream>();
  }
}

// The 4 counts the size field: a 10-byte stream gives 14, a missing one 4.
int32_t TPr_Stream::PayloadSize() const { return 4 + (stream_ ? static_cast<int32_t>(stream_->Size()) : 0); }

void TPr_Stream_Short::SetStream(const TMemoryStream* stream) {
  stream_ = CopyOfStream(stream);
  SetModified(true);
}

void TPr_Stream_Short::TakeDefaultValue() {
  // A definition without a stream clears the value here, since SetStream accepts null.
  if (const auto* definition = dynamic_cast<const TPr_Stream*>(Definition())) SetStream(definition->GetStream());
}

void TPr_Stream_Short::Assign(const TPropertyObject_Short& other) {
  if (const auto* source = dynamic_cast<const TPr_Stream_Short*>(&other); source && source != this) {
    stream_ = CopyOfStream(source->stream_.get());
  }
  AssignBase(other);
}

std::string TPr_Stream_Short::KindText() const { return propmsg::StreamText; }

void TPr_Stream_Short::WritePayload(TMemoryStream& stream, int /*version*/) const {
  WriteSubStream(stream, stream_.get());
}

void TPr_Stream_Short::ReadPayload(TMemoryStream& stream, int /*version*/) {
  std::unique_ptr<TMemoryStream> bytes;
  const int32_t size = ReadSubStream(stream, bytes);
  // Unlike the long form, size 0 also ends as null here.
  if (size < 1) {
    stream_.reset();
  } else {
    stream_ = std::move(bytes);
  }
}

int32_t TPr_Stream_Short::PayloadSize() const { return 4 + (stream_ ? static_cast<int32_t>(stream_->Size()) : 0); }
