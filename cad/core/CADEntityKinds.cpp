#include "cad/core/CADEntityList.h"

namespace cad {

// Each entity class joins here with its kind code as it is built; lights are
// made only by AddLight.
std::unique_ptr<TCAD_Entity> MakeEntityOfKind(std::uint8_t kind, TCAD_EntityList& list) {
  (void)list;
  switch (kind) {
    default:
      return nullptr;
  }
}

}  // namespace cad
