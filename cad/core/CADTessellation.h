#pragma once
// Filled polygons of any shape drawn through the GLU tessellator of GlApi:
// one closed contour, split into the primitives the tessellator reports.

#include "cad/geom/CADUtilities.h"
#include "cad/scene/GlApi.h"

namespace cad {

// Draws Contour as a filled polygon facing along Normal (the tessellator
// orients its triangles counter-clockwise about the normal it is given, so a
// contour drawn with opposite normals is seen from both sides). Textured:
// each corner gets its X and Y as texture coordinates.
void DrawTessellatedPolygon(GlApi& gl, const TPointList& contour, const TPoint3D& normal, bool textured);

}  // namespace cad
