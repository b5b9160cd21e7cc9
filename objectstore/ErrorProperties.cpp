/*
 * Copies, stores and loads an error record of numbers, flags and texts. Assign takes the fields
 * only from another error record, but the header from any property. The payload has no field tags,
 * so WritePayload and ReadPayload must keep the same order and pass the same version to the string
 * helpers.
 */
#include "objectstore/ErrorProperties.h"

#include "objectstore/PropertyMessages.h"
#include "objectstore/StoreStream.h"

// ===========================================================================
// Error

TPr_Error::TPr_Error(TUniversalObject* owner) : TPropertyObject(owner, 999, pkError, propmsg::ErrorPropertyName) {}

void TPr_Error::Assign(const TPropertyObject& other) {
  if (const auto* error = dynamic_cast<const TPr_Error*>(&other)) {
    ErrorInt1 = error->ErrorInt1;
    ErrorByte1 = error->ErrorByte1;
    ErrorText1 = error->ErrorText1;
    ErrorByte2 = error->ErrorByte2;
    ErrorInt2 = error->ErrorInt2;
    ErrorMessage = error->ErrorMessage;
    ErrorText2 = error->ErrorText2;
  }
  AssignHeader(other);
}

void TPr_Error::WritePayload(TMemoryStream& stream, int version) const {
  stream.WriteI32(ErrorInt1);
  stream.WriteU8(ErrorByte1);
  WriteStoreString(stream, ErrorText1, version);
  stream.WriteU8(ErrorByte2);
  stream.WriteI32(ErrorInt2);
  WriteStoreString(stream, ErrorMessage, version);
  WriteStoreString(stream, ErrorText2, version);
}

void TPr_Error::ReadPayload(TMemoryStream& stream, int version) {
  ErrorInt1 = stream.ReadI32();
  ErrorByte1 = stream.ReadU8();
  ReadStoreString(stream, ErrorText1, version);
  ErrorByte2 = stream.ReadU8();
  ErrorInt2 = stream.ReadI32();
  ReadStoreString(stream, ErrorMessage, version);
  ReadStoreString(stream, ErrorText2, version);
}

// The four numbers take 4 + 1 + 1 + 4 = 10 bytes; the other 12 allow 4 for each string beside its
// characters. Texts of 3, 10 and 0 bytes give 35.
int32_t TPr_Error::PayloadSize() const {
  return 22 + static_cast<int32_t>(ErrorText1.size() + ErrorMessage.size() + ErrorText2.size());
}
