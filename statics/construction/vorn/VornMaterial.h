#pragma once
// The bill of materials of one Vorn configuration: suction guards with their
// fasteners, rubber parts, the rail and its screws, rail caps, and the sheet
// metal and sealings laid by the Vorn sheet layout (VornBleche.h). A part for
// which no article fits gets a placeholder line (FehlendeArtikel.h).

#include <cstdint>

class TUniversalList;
class TUniversalObject;

namespace statics {

// The hook dimension of the Vorn rail for a module frame height (mm): 9 below
// 6, 12 from 6 up to 8, 14 above 8.
double VornHakenmass(double rahmenhoehe);

// Empties and refills the configuration's parts list and sheet list. The
// article lists are those the calculation service read and filtered for the
// configuration (sheets TQuarnBleche, TWoodScrews, TRails, TGummis,
// TSogsicherungen, TRailCaps); any may be nil, the service passes no rails and
// no rail caps when it found no base rail. neigung: the face pitch in degrees;
// sprache: 0 to 4, the language of the line descriptions; land is passed on
// by the service and not used.
void BestimmeMaterialVorn(TUniversalObject* konfiguration, const TUniversalList* bleche,
                          const TUniversalList* holzschrauben, const TUniversalList* schienen,
                          const TUniversalList* gummis, const TUniversalList* sogsicherungen,
                          const TUniversalList* schienenkappen, double neigung, uint8_t sprache, int32_t land,
                          TUniversalObject* haus);

}  // namespace statics
