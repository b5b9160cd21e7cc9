#pragma once
// Corrections of Pendix strands after the first fastener pass: strands that
// stick out far beyond their outermost fastener, or cross fewer than two roof
// members, are lengthened to the next member; and the overhangs of every
// strand beyond its outermost fasteners (5016 at P1, 5017 at P2, mm along the
// strand), which the cantilever proofs read.

class TUniversalObject;

namespace statics {

// Half the member width (fastening bases 0 and 1, and unknown ones); 0 on base 2.
double HalbeBefestigerbreite(TUniversalObject* haus);
// The member spacing: purlins on base 1, rafters on 0 and unknown bases, 0 on base 2.
double Befestigerraster(const TUniversalObject* haus);
// The strand crosses fewer than two members (always on base 2, never on unknown bases).
bool ZuWenigAuflager(const TUniversalObject* strang, TUniversalObject* haus);

// Move P1 (P2) outwards so that the strand reaches half a member width beyond
// the next member; refused when the new end leaves the roof face or the added
// piece touches a dead area. The lower end does not go below the eave line.
void VerlaengereAnfang(TUniversalObject* plan, TUniversalObject* strang, TUniversalObject* haus);
void VerlaengereEnde(TUniversalObject* plan, TUniversalObject* strang, TUniversalObject* haus);

// Lengthens the rail strands that cross the members (vertical ones on purlins,
// horizontal ones on rafters), then merges the rail strands. True when any
// strand was lengthened or due for it.
bool KorrigiereSchienen(TUniversalObject* plan, TUniversalObject* haus);
// The same for every cross-rail strand, whatever the fastening base.
bool KorrigiereKreuzschienen(TUniversalObject* plan, TUniversalObject* haus);
// Writes the overhangs of the rail and cross-rail strands that the layout
// measures. A rail strand without any fastener gets overhangs of 0 and the
// mark that fails its cantilever proofs; a lengthening treats its ends as
// fasteners and reaches one member spacing beyond them.
void BerechneUeberstaende(TUniversalObject* plan, TUniversalObject* haus);

}  // namespace statics
