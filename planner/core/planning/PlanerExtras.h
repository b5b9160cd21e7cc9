#pragma once
// Small readers of the planner that no other unit owns: the section values of
// a rail or cross-rail article, and a side length of the planned roof face.

class TUniversalObject;

namespace planner::planning {

// The section values Iy (10019, cm^4), Wz (10020, cm^3) and Wy (10021, cm^3)
// of a rail or cross-rail article; 0 when missing or without an article.
double GetStaticIy(const TUniversalObject* artikel);
double GetStaticWz(const TUniversalObject* artikel);
double GetStaticWy(const TUniversalObject* artikel);

// The length in mm of the planned roof face's lower edge, the one along which
// the module rows run, from the corner points with overhangs: P0 to P1 for
// roof forms 1, 3 and 4 (the eave), P3 to P2 for form 2 (the valley), P4 to
// P0 for form 5 (the eave of the hip end); 0 for any other form. (The verge
// edge has its own reader, GetOrtganglaenge.)
double GetDachflaechenSeite(const TUniversalObject* haus);

}  // namespace planner::planning
