#include "cad/core/CADEntityList.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADMText.h"
#include "cad/core/CADPoint.h"
#include "cad/core/CADText.h"

namespace cad {

// Each entity class joins here with its kind code as it is built; lights are
// made only by AddLight.
std::unique_ptr<TCAD_Entity> MakeEntityOfKind(std::uint8_t kind, TCAD_EntityList& list) {
  const TEntityBaseValues zero;
  switch (kind) {
    case kEntityPoint:
      return std::make_unique<TPoint_>(zero, 0.0, TPoint3D{}, &list, kind, std::string());
    case kEntityLine:
      return std::make_unique<TLine_>(zero, TPoint3D{}, TPoint3D{}, &list, kind, std::string());
    case kEntityRay:
      return std::make_unique<TRay_>(zero, TPoint3D{}, TPoint3D{}, &list, kind, std::string());
    case kEntityText:
      return std::make_unique<TText_>(zero, TTextValues{}, &list, kind, std::string());
    case kEntityMText:
      return std::make_unique<TMText_>(zero, TTextValues{}, TMTextValues{0.0, 0.0, 0.0}, &list, kind, std::string());
    default:
      return nullptr;
  }
}

}  // namespace cad
