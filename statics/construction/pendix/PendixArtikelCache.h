#pragma once
// The article lists of the Pendix completion from the product files, kept per
// process. Every configuration of a request, and every later request of the
// same customer group, roof covering, fastening base and module frame height,
// reads the same lists from the same files: they are built once and shared
// read-only by every calculation and thread.
//
// A kept entry serves only while each file it was read from still has the
// signature it had before the read; a file written within the last two
// seconds may still change without its signature showing it, so lists read
// from such a file are handed out but not kept.

#include <cstdint>
#include <memory>

#include "statics/construction/pendix/PendixCompletion.h"

class TUniversalObject;

namespace statics {

// What LiesPendixArtikel reads from a DataFolderArticleSource for the clamps
// of product line 0; raises like it.
std::shared_ptr<const TPendixArtikel> GeteilteDateiArtikel(int32_t Artikelzugehoerigkeit, const TUniversalObject* haus,
                                                           double rahmenhoehe);

}  // namespace statics
