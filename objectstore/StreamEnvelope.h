#pragma once
// The envelope around a serialised list: compression into a container and the
// password layer. Both work in place on a memory stream.

#include <string>

#include "objectstore/StoreStream.h"

// Compresses (with CompressionMethod) and, with a password, enciphers the whole
// stream. Failures raise EKellsetWriteError with the envelope text.
void PackStream(TMemoryStream& stream, bool compress, const std::string& password);

// Removes the password layer (ours or the legacy form) and the container.
// Returns false, leaving the stream as it was, when the stream carries our
// password layer and the password does not open it (or none was given).
// Failures, damaged containers among them, raise EKellsetReadError with the
// envelope text.
bool UnpackStream(TMemoryStream& stream, const std::string& password);

// UnpackStream from bytes held elsewhere (a Variant's) into stream, which may
// hold the bytes itself: a container is unpacked straight from the source, and
// plain bytes are copied only when they lie outside the stream.
bool UnpackBytes(const std::vector<uint8_t>& source, TMemoryStream& stream, const std::string& password);
