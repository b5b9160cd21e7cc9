/*
 * Keeps the settings of the building and its roof face as short properties on the house object;
 * there is no other state, so a value written here is what the next getter or geometry routine
 * reads. Roof form and covering pass through one range filter on reading and on writing. The
 * setters for eave pitch, gable pitch and eave overhang end by deriving the verge overhang again,
 * which on hipped roofs overwrites a value set by hand before. SetDachform does not derive it, so
 * the form has to be stored before those setters for them to have that effect.
 */
#include "statics/model/HausParameterList.h"

#include <cmath>

#include "objectstore/PropertyShort.h"
#include "objectstore/ScalarProperties.h"
#include "objectstore/UniObject.h"
#include "statics/model/HausDachpunkte.h"
#include "statics/model/ShortValues.h"

namespace statics {

namespace {

// Both limits belong to the range: 1 and 5 pass, while 0, 6 and negative values become 0, which
// the switches on the roof form handle in their default branch.
int32_t NurEinsBisFuenf(int32_t value) { return value >= 1 && value <= 5 ? value : 0; }

// Drops a member width or height that older data left as a long integer, so
// that the double can take its place; returns its value (0 without one).
double EntferneGanzzahligenWert(TUniversalObject* haus, int32_t id) {
  // The lookup copies the stored number into alt, so it is still at hand after the property itself
  // has been removed.
  int32_t alt = 0;
  TPr_LongInt_Short* property = haus->GetShortLongInt(id, alt);
  // Without an integer property nothing is removed, so the write helpers below can call this
  // unconditionally.
  if (!property) return 0.0;
  haus->ShortProperties()->Remove(property, true);
  return static_cast<double>(alt);
}

double EntferneGanzzahligeBreite(TUniversalObject* haus) {
  return EntferneGanzzahligenWert(haus, haus::kBefestigerbreite);
}

// The integer has to go before the double is written, for the reason given at SchreibeHoehe. The
// null check comes first because the removal dereferences the house.
void SchreibeBreite(TUniversalObject* haus, double mm) {
  if (!haus) return;
  EntferneGanzzahligeBreite(haus);
  haus->SetShortDouble(mm, haus::kBefestigerbreite);
}

// A double cannot take the place of an integer property: without dropping
// it first the height of an older file would silently stay.
void SchreibeHoehe(TUniversalObject* haus, double mm) {
  if (!haus) return;
  EntferneGanzzahligenWert(haus, haus::kBefestigerhoehe);
  haus->SetShortDouble(mm, haus::kBefestigerhoehe);
}

}  // namespace

int32_t GetDacheindeckungsart(const TUniversalObject* haus) {
  return NurEinsBisFuenf(ReadShortLongInt(haus, haus::kDacheindeckungsart));
}
void SetDacheindeckungsart(TUniversalObject* haus, int32_t art) {
  WriteShortLongInt(haus, haus::kDacheindeckungsart, NurEinsBisFuenf(art));
}

double GetTraufwinkel(const TUniversalObject* haus) { return ReadShortDouble(haus, haus::kTraufwinkel); }
void SetTraufwinkel(TUniversalObject* haus, double grad) {
  // The pitch must be stored before the recalculation, which takes no arguments but the house and
  // reads the pitch back from it.
  WriteShortDouble(haus, haus::kTraufwinkel, grad);
  BerechneOrtsueberhang(haus);
}

double GetGebaeudebreite(const TUniversalObject* haus) { return ReadShortDouble(haus, haus::kGebaeudebreite); }
void SetGebaeudebreite(TUniversalObject* haus, double mm) { WriteShortDouble(haus, haus::kGebaeudebreite, mm); }

double GetGebaeudehoehe(const TUniversalObject* haus) { return ReadShortDouble(haus, haus::kGebaeudehoehe); }
void SetGebaeudehoehe(TUniversalObject* haus, double mm) { WriteShortDouble(haus, haus::kGebaeudehoehe, mm); }

double GetGebaeudelaenge(const TUniversalObject* haus) { return ReadShortDouble(haus, haus::kGebaeudelaenge); }
void SetGebaeudelaenge(TUniversalObject* haus, double mm) { WriteShortDouble(haus, haus::kGebaeudelaenge, mm); }

double GetGiebelwinkel(const TUniversalObject* haus) { return ReadShortDouble(haus, haus::kGiebelwinkel); }
void SetGiebelwinkel(TUniversalObject* haus, double grad) {
  WriteShortDouble(haus, haus::kGiebelwinkel, grad);
  BerechneOrtsueberhang(haus);
}

double GetPfettenabstand(const TUniversalObject* haus) { return ReadShortDouble(haus, haus::kPfettenabstand); }
void SetPfettenabstand(TUniversalObject* haus, double mm) { WriteShortDouble(haus, haus::kPfettenabstand, mm); }

double GetSparrenabstand(const TUniversalObject* haus) { return ReadShortDouble(haus, haus::kSparrenabstand); }
void SetSparrenabstand(TUniversalObject* haus, double mm) { WriteShortDouble(haus, haus::kSparrenabstand, mm); }

double GetFirstueberhang(const TUniversalObject* haus) { return ReadShortDouble(haus, haus::kFirstueberhang); }
void SetFirstueberhang(TUniversalObject* haus, double mm) { WriteShortDouble(haus, haus::kFirstueberhang, mm); }

double GetOrtsueberhang(const TUniversalObject* haus) { return ReadShortDouble(haus, haus::kOrtsueberhang); }
void SetOrtsueberhang(TUniversalObject* haus, double mm) { WriteShortDouble(haus, haus::kOrtsueberhang, mm); }

double GetTraufueberhang(const TUniversalObject* haus) { return ReadShortDouble(haus, haus::kTraufueberhang); }
void SetTraufueberhang(TUniversalObject* haus, double mm) {
  WriteShortDouble(haus, haus::kTraufueberhang, mm);
  BerechneOrtsueberhang(haus);
}

int32_t GetDachform(const TUniversalObject* haus) { return NurEinsBisFuenf(ReadShortLongInt(haus, haus::kDachform)); }
void SetDachform(TUniversalObject* haus, int32_t form) {
  WriteShortLongInt(haus, haus::kDachform, NurEinsBisFuenf(form));
}

double GetLattenabstand(const TUniversalObject* haus) { return ReadShortDouble(haus, haus::kLattenabstand); }
void SetLattenabstand(TUniversalObject* haus, double mm) { WriteShortDouble(haus, haus::kLattenabstand, mm); }

uint8_t GetBefestigungsart(const TUniversalObject* haus) {
  // Only the low byte survives the cast: a stored 300 reads as 44.
  return static_cast<uint8_t>(ReadShortLongInt(haus, haus::kBefestigungsart) & 0xFF);
}
void SetBefestigungsart(TUniversalObject* haus, int32_t art) {
  // Masking keeps the stored value within 0 to 127, so the getter returns exactly what was stored;
  // 200 is stored as 72 and -1 as 127.
  WriteShortLongInt(haus, haus::kBefestigungsart, art & 0x7F);
}

// Needs a mutable house because reading may convert the property. After one conversion the double
// is found at once and the integer branch is not reached again.
double GetSparrenbreite(TUniversalObject* haus) {
  if (!haus) return 0.0;
  double breite = 0.0;
  if (haus->GetShortDouble(haus::kBefestigerbreite, breite)) return breite;
  int32_t alt = 0;
  // Tells a missing width from an old integer one. Without this exit a house with no width would
  // gain a stored 0 just by being read.
  if (!haus->GetShortLongInt(haus::kBefestigerbreite, alt)) return 0.0;
  // Removal comes before the write, as in SchreibeBreite; an integer 60 comes back as 60.0 and is
  // stored as such.
  breite = EntferneGanzzahligeBreite(haus);
  haus->SetShortDouble(breite, haus::kBefestigerbreite);
  return breite;
}

double GetPfettenbreite(const TUniversalObject* haus) { return ReadShortDouble(haus, haus::kBefestigerbreite); }

// Rafters and purlins share one stored width, so the later of these two calls decides the width
// for both.
void SetSparrenbreite(TUniversalObject* haus, double mm) { SchreibeBreite(haus, mm); }
void SetPfettenbreite(TUniversalObject* haus, double mm) { SchreibeBreite(haus, mm); }

// The height is shared in the same way: one property serves rafters and purlins.
void SetSparrenhoehe(TUniversalObject* haus, double mm) { SchreibeHoehe(haus, mm); }
void SetPfettenhoehe(TUniversalObject* haus, double mm) { SchreibeHoehe(haus, mm); }

double GetLattenbreite(const TUniversalObject* haus) { return ReadShortDouble(haus, haus::kLattenbreite); }
void SetLattenbreite(TUniversalObject* haus, double mm) { WriteShortDouble(haus, haus::kLattenbreite, mm); }

double GetLattenhoehe(const TUniversalObject* haus) { return ReadShortDouble(haus, haus::kLattenhoehe); }
void SetLattenhoehe(TUniversalObject* haus, double mm) { WriteShortDouble(haus, haus::kLattenhoehe, mm); }

uint8_t GetUnterkonstruktion(const TUniversalObject* haus) {
  // A plain read gives 0 for a missing property, so presence is tested first; a 0 that was really
  // stored is still returned as 0.
  if (!HasShortValue(haus, haus::kUnterkonstruktion)) return kUnterkonstruktionHolz;
  return static_cast<uint8_t>(ReadShortLongInt(haus, haus::kUnterkonstruktion) & 0xFF);
}
void SetUnterkonstruktion(TUniversalObject* haus, int32_t art) {
  WriteShortLongInt(haus, haus::kUnterkonstruktion, art & 0x7F);
}

void BerechneOrtsueberhang(TUniversalObject* haus) {
  const int32_t form = GetDachform(haus);
  if (form != kDachformWalmdach && form != kDachformWalmflaeche) return;
  const double traufe = Bogenmass(GetTraufwinkel(haus));
  const double giebel = Bogenmass(GetGiebelwinkel(haus));
  // With an eave pitch of 0 this division gives infinity. For a gable pitch above 0 the arccot
  // then becomes 0, and so does the verge overhang.
  const double cotT = std::cos(traufe) / std::sin(traufe);
  // Dropping the sign keeps the arccot between 0 and pi/2, so the result takes its sign from the
  // eave overhang alone.
  const double x = std::fabs(cotT * std::tan(giebel));
  // arccot for x >= 0: pi/2 at 0, 0 towards infinity.
  const double arccot = std::atan2(1.0, x);
  // For x above 0 this equals the eave overhang divided by x. Eave pitch 30, gable pitch 45 and
  // eave overhang 500 give x = 1.732 and a verge overhang of about 289; both edges then drop by
  // about 289 (500 * tan 30 and 289 * tan 45).
  const double ortsueberhang = std::tan(arccot) * GetTraufueberhang(haus);
  // Two flat faces (both pitches 0) leave the ratio undefined: keep the value.
  if (std::isnan(ortsueberhang)) return;
  // SetOrtsueberhang only writes the property and does not recalculate, so this call cannot loop
  // back here.
  SetOrtsueberhang(haus, ortsueberhang);
}

// Differs from RasterCos when no roof form is set: this returns 90 degrees, while RasterCos goes
// on with the eave pitch.
double GetWirksameDachneigung(const TUniversalObject* haus) {
  switch (GetDachform(haus)) {
    case kDachformPultdach:
    case kDachformTrogdach:
    case kDachformSatteldach:
    case kDachformWalmdach:
      return GetTraufwinkel(haus);
    case kDachformWalmflaeche:
      return GetGiebelwinkel(haus);
    default:
      return 90.0;
  }
}

}  // namespace statics
