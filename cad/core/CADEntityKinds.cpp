/*
 * Builds an entity for a kind code, with zero geometry and empty texts, as the blank that
 * TCAD_EntityList::CreateEntity appends. The result is not yet in the list: it only carries a
 * pointer to it, and Append later hooks it up and gives it a handle. AddCopy takes the same path,
 * passing the source's Kind() and then overwriting the blank with AssignEntity, so a class without
 * a case here can be neither created by code nor copied.
 */
#include "cad/core/CADArrows.h"
#include "cad/core/CADAttrib.h"
#include "cad/core/CADCircle.h"
#include "cad/core/CADEllipse.h"
#include "cad/core/CADEntityList.h"
#include "cad/core/CADFace.h"
#include "cad/core/CADHatch.h"
#include "cad/core/CADInsert.h"
#include "cad/core/CADLWPolyline.h"
#include "cad/core/CADLeader.h"
#include "cad/core/CADLine.h"
#include "cad/core/CADMText.h"
#include "cad/core/CADMesh.h"
#include "cad/core/CADPlane.h"
#include "cad/core/CADPoint.h"
#include "cad/core/CADPolyline.h"
#include "cad/core/CADSpline.h"
#include "cad/core/CADText.h"
#include "cad/core/CADViewport.h"

namespace cad {

// Each entity class joins here with its kind code as it is built; lights are
// made only by AddLight.
std::unique_ptr<TCAD_Entity> MakeEntityOfKind(std::uint8_t kind, TCAD_EntityList& list) {
  // One set of default base values serves every case. Unlike the Add operations, nothing here asks
  // the document for its current colour, layer or line type.
  const TEntityBaseValues zero;
  switch (kind) {
    case kEntityPoint:
      // The last argument is the handle, in the place where AddPoint passes the document's entity
      // name. Leaving it empty makes Append draw the next handle from the document.
      return std::make_unique<TPoint_>(zero, 0.0, TPoint3D{}, &list, kind, std::string());
    case kEntityLine:
      return std::make_unique<TLine_>(zero, TPoint3D{}, TPoint3D{}, &list, kind, std::string());
    case kEntityCircle:
      return std::make_unique<TCircle_>(zero, 0.0, TPoint3D{}, 0.0, &list, kind, std::string());
    case kEntityArc:
      return std::make_unique<TArc_>(zero, 0.0, 0.0, TPoint3D{}, 0.0, &list, kind, std::string());
    case kEntityEllipse:
      return std::make_unique<TEllipse_>(zero, 0.0, 0.0, TPoint3D{}, TPoint3D{}, 0.0, &list, kind, std::string());
    case kEntityLWPolyline:
      return std::make_unique<TLWPolyline_>(zero, TPointList{}, TBulgelist{}, 0.0, 0.0, 0, &list, kind, std::string());
    case kEntityPolyline:
      return std::make_unique<TPolyline_>(zero, TPoint3D{}, TVertexList{}, 0.0, 0.0, 0, &list, kind, std::string());
    case kEntitySpline:
      return std::make_unique<TSpline_>(zero, TPoint3D{}, TPoint3D{}, 0, 0, &list, kind, std::string());
    case kEntityPolygonMesh:
      return std::make_unique<TPolygon_mesh_>(zero, TPoint3D{}, TVertexList{}, 0, 0, 0, 0, 0, 0, &list, kind,
                                              std::string());
    case kEntityPolyfaceMesh:
      return std::make_unique<TPolyface_mesh_>(zero, TVertexList{}, 0.0, 0.0, 0, 0, 0, &list, kind, std::string());
    case kEntityLeader:
      return std::make_unique<TLeader_>(zero, &list, kind, std::string());
    case kEntity3DFace:
      return std::make_unique<T3DFace_>(zero, TPoint3D{}, TPoint3D{}, TPoint3D{}, TPoint3D{}, 0, &list, kind,
                                        std::string());
    case kEntitySolid:
      return std::make_unique<TSolid_>(zero, TPoint3D{}, TPoint3D{}, TPoint3D{}, TPoint3D{}, &list, kind,
                                       std::string());
    case kEntityRoundArrow:
      return std::make_unique<TRoundArrow_>(zero, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, TPoint3D{}, &list, kind,
                                            std::string());
    case kEntityArrow:
      return std::make_unique<TArrow_>(zero, 0, 0.0, 0.0, 0.0, 0.0, TPoint3D{}, &list, kind, std::string());
    case kEntityRay:
      return std::make_unique<TRay_>(zero, TPoint3D{}, TPoint3D{}, &list, kind, std::string());
    case kEntityText:
      return std::make_unique<TText_>(zero, TTextValues{}, &list, kind, std::string());
    case kEntityMText:
      // The three numbers stand in the order AddMText uses: both box values, then the line spacing
      // factor. The spacing factor therefore starts at 0.0, not 1.0, until the caller or
      // AssignEntity sets it.
      return std::make_unique<TMText_>(zero, TTextValues{}, TMTextValues{0.0, 0.0, 0.0}, &list, kind, std::string());
    case kEntityAttrib:
      return std::make_unique<TAttrib_>(zero, TTextValues{}, std::string(), 0, &list, kind, std::string());
    case kEntityAttdef:
      return std::make_unique<TAttdef_>(zero, TTextValues{}, std::string(), std::string(), 0, &list, kind,
                                        std::string());
    case kEntityInsert:
      return std::make_unique<TInsert_>(zero, TInsertValues{}, &list, kind, std::string());
    case kEntityPlane:
      return std::make_unique<TPlane_>(zero, 0.0, TPoint3D{}, &list, kind, std::string());
    case kEntityShadowPlane:
      return std::make_unique<TShadowPlane_>(zero, 0.0, TPoint3D{}, &list, kind, std::string());
    case kEntityViewport:
      return std::make_unique<TViewport_>(zero, std::string(), &list, kind, std::string());
    case kEntityHatch:
      return std::make_unique<THatch_>(zero, std::string(), 0.0, TPoint3D{}, 0, &list, kind, std::string());
    // Reached by kEntityLight (26) and by unassigned codes such as 10 or 11. CreateEntity then
    // returns before it touches the list, and AddCopy adds nothing, so a copied list can hold
    // fewer entities than its source.
    default:
      return nullptr;
  }
}

}  // namespace cad
