#pragma once
// Where a new module field goes: over the whole roof face less a margin
// (raised to the product line's minimum distances), or with a size from a
// number of columns and rows, and the module-orientation check of the Pendix
// line. The planning page appends the field and re-plans.

#include <cstdint>

#include "cad/geom/CADUtilities.h"
#include "planner/core/planning/QuarnParameter.h"

class TUniversalObject;

namespace planner { class MessageSink; }
namespace languages { class TLangList; }

namespace planner::planning {

inline constexpr int32_t kTextRandZuKlein = 112271;
inline constexpr int32_t kTextRandErweitert = 112272;
inline constexpr int32_t kTextLattenabstand = 112264;
inline constexpr int32_t kTextLattenabstandQuer = 112265;
// Landscape mounting of the Quarn line needs battens at most this far apart, mm.
inline constexpr double kMaxLattenabstandQuer = 320.0;

struct FeldEcken {
  cad::TPoint3D p1, p2;
};

// The corners of a full-roof field for a margin in mm. When the margin is
// below a minimum it is raised and one information message is shown.
FeldEcken VollesDachFeld(const TUniversalObject* plan, const TUniversalObject* haus, double randMM,
                         const QuarnMindestabstaende& minima, MessageSink& sink, const languages::TLangList& texte);

// The size (along the eave, up the slope; mm) of a field of c columns and n
// rows of the planned module (product lines 0 and 1).
struct FeldGroesse {
  double laenge = 0, hoehe = 0;
};
FeldGroesse FeldAusSpaltenZeilen(const TUniversalObject* plan, int spalten, int zeilen);
// The same for the Vorn line, from its module pitches at the field edge and
// between modules and the batten width of the house, with
// room for the columns and rows the layout then counts.
FeldGroesse VornFeldAusSpaltenZeilen(const TUniversalObject* plan, const TUniversalObject* haus, int spalten,
                                     int zeilen);

// Pendix: when the module does not allow the planned orientation, says so
// and switches to the other one. Returns whether the orientation was allowed.
bool CheckModulausrichtung(TUniversalObject* plan, MessageSink& sink);

// Quarn landscape mounting: false (with the message) when the battens are too far apart.
bool QuerMontageErlaubt(const TUniversalObject* haus, MessageSink& sink, const languages::TLangList& texte);

}  // namespace planner::planning
