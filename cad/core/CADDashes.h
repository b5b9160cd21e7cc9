#pragma once
// The dashed geometry of an entity drawn with a line type: the entity's path
// walked with the line type's pattern and turned, once, into plain solid
// lines for the dashes, points for the dots, texts for the gaps whose pattern
// element carries one, the raised copy of the
// pattern and the connecting lines for entities with a thickness. The entity
// keeps the list until its next change.

#include "cad/core/CADEntity.h"

namespace cad {

class TCAD_LType;

// Fills Target (emptied first; it becomes a line-type geometry list) with the
// entities that draw Entity with LineType's pattern, with the entity's colour
// and layer, the first line type of the table and fresh handles. Lines (kind
// 2), circles (3), arcs (4), ellipses (8) and lightweight polylines (12) are
// dashed; any other kind, or an entity without a document, leaves Target
// empty. The document's current colour, layer, line type and entity name are
// the same afterwards. A segment whose pattern would repeat more than a
// hundred times, or a pattern without any dash length, is one solid line.
void ApplyLineTypePattern(TCAD_Entity& entity, const TCAD_LType& lineType, TCAD_EntityList& target);

}  // namespace cad
