/*
 * Defines the typed getters and setters for the check results stored on a roof zone object. Three
 * macros, one per value type, generate a pair of functions from a name and a parameter id, and the
 * functions pass straight through to the ShortValues read and write helpers. Nothing is cached or
 * checked here, so what a getter returns depends only on the zone object and the id.
 */
#include "statics/model/BereichsErgebnisse.h"

#include "statics/model/PlanungsParameter_Const.h"
#include "statics/model/ShortValues.h"

namespace statics {

// The name is pasted onto GetBereich and SetBereich, so the signatures must match the declarations
// the header generates from the same name. The header undefines its own one-argument macros of
// this name at its end, which is what allows this two-argument form.
#define STATICS_BEREICH_BOOLEAN(Name, Id)                                                          \
  bool GetBereich##Name(const TUniversalObject* zone) { return ReadShortBoolean(zone, Id); }       \
  void SetBereich##Name(TUniversalObject* zone, bool wert) { WriteShortBoolean(zone, Id, wert); }
// For example, KragarmSchiene with plan::kKragarmSchiene becomes GetBereichKragarmSchiene and
// SetBereichKragarmSchiene, both working on that one id.
#define STATICS_BEREICH_DOUBLE(Name, Id)                                                            \
  double GetBereich##Name(const TUniversalObject* zone) { return ReadShortDouble(zone, Id); }       \
  void SetBereich##Name(TUniversalObject* zone, double wert) { WriteShortDouble(zone, Id, wert); }
// The counts go through the integer helpers; the macro chosen for an entry fixes the stored type
// for reading and writing alike.
#define STATICS_BEREICH_LONGINT(Name, Id)                                                             \
  int32_t GetBereich##Name(const TUniversalObject* zone) { return ReadShortLongInt(zone, Id); }       \
  void SetBereich##Name(TUniversalObject* zone, int32_t wert) { WriteShortLongInt(zone, Id, wert); }

// The entries follow the order of the header. A new value needs its id constant, a declaration
// there and a line here with the same type. The compiler does not notice a name paired with
// another value's id, so compare both halves of each line.
STATICS_BEREICH_BOOLEAN(NachweisBefestiger, plan::kNachweisBefestiger)
STATICS_BEREICH_BOOLEAN(NachweisSpannungSchiene, plan::kNachweisSpannungSchiene)
STATICS_BEREICH_BOOLEAN(NachweisDurchbiegungSchiene, plan::kNachweisDurchbiegungSchiene)
STATICS_BEREICH_BOOLEAN(NachweisKragarmSchiene, plan::kNachweisKragarmSchiene)
STATICS_BEREICH_BOOLEAN(NachweisSchienenanschluss, plan::kNachweisSchienenanschluss)
STATICS_BEREICH_BOOLEAN(NachweisSpannungKreuzschiene, plan::kNachweisSpannungKreuzschiene)
STATICS_BEREICH_BOOLEAN(NachweisDurchbiegungKreuzschiene, plan::kNachweisDurchbiegungKreuzschiene)
STATICS_BEREICH_BOOLEAN(NachweisKragarmKreuzschiene, plan::kNachweisKragarmKreuzschiene)
STATICS_BEREICH_DOUBLE(AuslastungHakenSchub, plan::kAuslastungHakenSchub)
STATICS_BEREICH_DOUBLE(AuslastungHakenZug, plan::kAuslastungHakenZug)
STATICS_BEREICH_DOUBLE(AuslastungHakenInteraktion, plan::kAuslastungHakenInteraktion)
STATICS_BEREICH_DOUBLE(KragarmSchiene, plan::kKragarmSchiene)
STATICS_BEREICH_DOUBLE(KragarmKreuzschiene, plan::kKragarmKreuzschiene)
STATICS_BEREICH_DOUBLE(AuslastungAdapterTyp3, plan::kAuslastungAdapterTyp3)
STATICS_BEREICH_DOUBLE(AuslastungAdapterTyp1, plan::kAuslastungAdapterTyp1)
STATICS_BEREICH_DOUBLE(AuslastungAdapterTyp2, plan::kAuslastungAdapterTyp2)
STATICS_BEREICH_DOUBLE(AuslastungAdapterTyp0, plan::kAuslastungAdapterTyp0)
STATICS_BEREICH_DOUBLE(AuslastungBefestiger, plan::kAuslastungBefestiger)
STATICS_BEREICH_LONGINT(MaxFelderBefestiger, plan::kMaxFelderBefestiger)
STATICS_BEREICH_LONGINT(MaxFelderSpannungKreuzschiene, plan::kMaxFelderSpannungKreuzschiene)
STATICS_BEREICH_DOUBLE(AuslastungSpannungSchiene, plan::kAuslastungSpannungSchiene)
STATICS_BEREICH_LONGINT(MaxFelderDurchbiegungKreuzschiene, plan::kMaxFelderDurchbiegungKreuzschiene)
STATICS_BEREICH_DOUBLE(AuslastungSpannungKreuzschiene, plan::kAuslastungSpannungKreuzschiene)
STATICS_BEREICH_LONGINT(MaxFelderSchienenanschluss, plan::kMaxFelderSchienenanschluss)
STATICS_BEREICH_LONGINT(MaxFelderSpannungSchiene, plan::kMaxFelderSpannungSchiene)
STATICS_BEREICH_LONGINT(MaxFelderDurchbiegungSchiene, plan::kMaxFelderDurchbiegungSchiene)
STATICS_BEREICH_DOUBLE(KragarmZulSchiene, plan::kKragarmZulSchiene)
STATICS_BEREICH_DOUBLE(AuslastungDurchbiegungSchiene, plan::kAuslastungDurchbiegungSchiene)
STATICS_BEREICH_DOUBLE(AuslastungKragarmSchiene, plan::kAuslastungKragarmSchiene)
STATICS_BEREICH_DOUBLE(AuslastungDurchbiegungKreuzschiene, plan::kAuslastungDurchbiegungKreuzschiene)
STATICS_BEREICH_DOUBLE(AuslastungSchienenanschluss, plan::kAuslastungSchienenanschluss)
STATICS_BEREICH_DOUBLE(AuslastungKragarmKreuzschiene, plan::kAuslastungKragarmKreuzschiene)
STATICS_BEREICH_DOUBLE(KragarmZulKreuzschiene, plan::kKragarmZulKreuzschiene)
STATICS_BEREICH_BOOLEAN(Flag10119, plan::kFlag10119)

}  // namespace statics
