/*
 * Copies computed ranges into a newly built list of load zones and, if wanted, turns that list
 * into bytes. RangesToVariant builds the list through RangesToDachLasten, keeps it only while it
 * is being written and returns the bytes alone. The source ranges are only read. Failures leave as
 * exceptions, and the unique_ptr then frees a partly filled list.
 */
#include "siteloads/DachLastenExport.h"

#include <stdexcept>

namespace siteloads {

std::unique_ptr<statics::TUDachLasten> RangesToDachLasten(const statics::TBereichList& ranges) {
  auto list = std::make_unique<statics::TUDachLasten>();
  for (std::int32_t i = 0; i < ranges.Count(); ++i) {
    const statics::TBereich& range = ranges.GetItem(i);
    TUniversalObject* zone = list->AddBereich();
    TUniversalList* points = statics::GetPunktliste(zone);
    if (!zone || !points) throw std::runtime_error("Die Dachlasten-Liste kann keinen Bereich aufnehmen.");
    statics::SetBereichName(zone, range.Name);
    // The polygon may be null; the zone then keeps its empty point list and still gets its loads.
    if (range.PunktList) {
      for (std::int32_t k = 0; k < range.PunktList->Count(); ++k) {
        const statics::TPunktListItem& p = range.PunktList->GetItem(k);
        statics::AddPunkt(*points, p.X, p.Y, p.Z);
      }
    }
    statics::SetBereichCpeMin(zone, range.CpeMin);
    statics::SetBereichCpeMax(zone, range.CpeMax);
    statics::SetBereichWindDruck(zone, range.WindDruck);
    statics::SetBereichWindSog(zone, range.WindSog);
    statics::SetBereichDruckD(zone, range.DruckD);
    statics::SetBereichSchubD(zone, range.SchubD);
    statics::SetBereichSogD(zone, range.SogD);
    statics::SetBereichSogSchubD(zone, range.SogSchubD);
    statics::SetBereichDruckK(zone, range.DruckK);
    statics::SetBereichSchubK(zone, range.SchubK);
    statics::SetBereichSogK(zone, range.SogK);
    statics::SetBereichSogSchubK(zone, range.SogSchubK);
  }
  return list;
}

platform::Variant RangesToVariant(const statics::TBereichList& ranges) {
  const std::unique_ptr<statics::TUDachLasten> list = RangesToDachLasten(ranges);
  platform::Variant value = list->SaveToVariant(true, "", 0);
  // Anything but bytes counts as a failed write, so callers never receive an empty value.
  if (!value.IsBytes()) throw std::runtime_error("Die Dachlasten-Liste konnte nicht geschrieben werden.");
  return value;
}

}  // namespace siteloads
