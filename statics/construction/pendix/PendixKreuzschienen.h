#pragma once
// Cross rails of the Pendix line: a second rail layer laid across the roof
// members when the module rails run parallel to them.

class TUniversalObject;

namespace statics {

// Lays out the cross-rail strands of the plan. abstand is the cross-rail
// spacing (mm), or -1 when no cross-rail article is chosen.
void ErstelleKreuzschienen(TUniversalObject* plan, TUniversalObject* haus, double abstand);

// Joins the cross rails of the FirstSolar layout that lie on one x and meet
// or overlap.
void VerbindeKreuzschienenFS(TUniversalObject* plan, TUniversalObject* haus);

// Joins cross rails on one x (within 10 mm) whose ends meet within half the
// member width.
void VerbindeKreuzschienenEnden(TUniversalObject* plan, TUniversalObject* haus);

// The cross-rail count for an extent: ceil(E/s)+1 with a spacing, else
// trunc(E/module extent)+zuschlag; at least 2. Bounded for absurd inputs.
int KreuzschienenAnzahl(double extent, double abstand, double modulMass, int zuschlag);

}  // namespace statics
