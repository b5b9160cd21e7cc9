#pragma once
// The results of the structural checks and the frame analysis per roof zone,
// written onto the zone objects of a configuration's "Bereiche". A missing
// value reads as 0 or false.

#include <cstdint>

class TUniversalObject;

namespace statics {

#define STATICS_BEREICH_BOOLEAN(Name)                  \
  bool GetBereich##Name(const TUniversalObject* zone); \
  void SetBereich##Name(TUniversalObject* zone, bool wert);
#define STATICS_BEREICH_DOUBLE(Name)                     \
  double GetBereich##Name(const TUniversalObject* zone); \
  void SetBereich##Name(TUniversalObject* zone, double wert);
#define STATICS_BEREICH_LONGINT(Name)                     \
  int32_t GetBereich##Name(const TUniversalObject* zone); \
  void SetBereich##Name(TUniversalObject* zone, int32_t wert);

// Proof flags.
STATICS_BEREICH_BOOLEAN(NachweisBefestiger)                // 5024
STATICS_BEREICH_BOOLEAN(NachweisSpannungSchiene)           // 5025
STATICS_BEREICH_BOOLEAN(NachweisDurchbiegungSchiene)       // 5026
STATICS_BEREICH_BOOLEAN(NachweisKragarmSchiene)            // 5027
STATICS_BEREICH_BOOLEAN(NachweisSchienenanschluss)         // 5036
STATICS_BEREICH_BOOLEAN(NachweisSpannungKreuzschiene)      // 5037
STATICS_BEREICH_BOOLEAN(NachweisDurchbiegungKreuzschiene)  // 5038
STATICS_BEREICH_BOOLEAN(NachweisKragarmKreuzschiene)       // 5039
// Hook utilisations (frame analysis; the Quarn hook checks).
STATICS_BEREICH_DOUBLE(AuslastungHakenSchub)               // 5041
STATICS_BEREICH_DOUBLE(AuslastungHakenZug)                 // 5042
STATICS_BEREICH_DOUBLE(AuslastungHakenInteraktion)         // 5043
// Largest cantilevers in the zone.
STATICS_BEREICH_DOUBLE(KragarmSchiene)                     // 5047
STATICS_BEREICH_DOUBLE(KragarmKreuzschiene)                // 5048
// Adapter fastening utilisations by adapter kind.
STATICS_BEREICH_DOUBLE(AuslastungAdapterTyp3)              // 5067
STATICS_BEREICH_DOUBLE(AuslastungAdapterTyp1)              // 5068
STATICS_BEREICH_DOUBLE(AuslastungAdapterTyp2)              // 5069
STATICS_BEREICH_DOUBLE(AuslastungAdapterTyp0)              // 5070
STATICS_BEREICH_DOUBLE(AuslastungBefestiger)               // 10058
STATICS_BEREICH_LONGINT(MaxFelderBefestiger)               // 10059
STATICS_BEREICH_LONGINT(MaxFelderSpannungKreuzschiene)     // 10060
STATICS_BEREICH_DOUBLE(AuslastungSpannungSchiene)          // 10061
STATICS_BEREICH_LONGINT(MaxFelderDurchbiegungKreuzschiene) // 10062
STATICS_BEREICH_DOUBLE(AuslastungSpannungKreuzschiene)     // 10065
STATICS_BEREICH_LONGINT(MaxFelderSchienenanschluss)        // 10066
STATICS_BEREICH_LONGINT(MaxFelderSpannungSchiene)          // 10067
STATICS_BEREICH_LONGINT(MaxFelderDurchbiegungSchiene)      // 10068
STATICS_BEREICH_DOUBLE(KragarmZulSchiene)                  // 10075
STATICS_BEREICH_DOUBLE(AuslastungDurchbiegungSchiene)      // 10081
STATICS_BEREICH_DOUBLE(AuslastungKragarmSchiene)           // 10082
STATICS_BEREICH_DOUBLE(AuslastungDurchbiegungKreuzschiene) // 10083
STATICS_BEREICH_DOUBLE(AuslastungSchienenanschluss)        // 10084
STATICS_BEREICH_DOUBLE(AuslastungKragarmKreuzschiene)      // 10085
STATICS_BEREICH_DOUBLE(KragarmZulKreuzschiene)             // 10086
// Set by the frame analysis on zones that hold supports.
STATICS_BEREICH_BOOLEAN(Flag10119)                         // 10119

#undef STATICS_BEREICH_BOOLEAN
#undef STATICS_BEREICH_DOUBLE
#undef STATICS_BEREICH_LONGINT

}  // namespace statics
