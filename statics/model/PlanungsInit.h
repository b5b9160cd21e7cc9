#pragma once
// What frames every calculation of a plan: the child lists that the
// construction writes into, the proof flags of a zone, and the proof state of
// a configuration.

class TUniversalObject;

namespace statics {

// Gives the plan each of its eighteen construction children that is missing
// (with an empty child list; "PVFeldSize" with an empty short property list).
// Existing children keep their content; nothing is removed.
void InitPlanungsListen(TUniversalObject* plan);

// Sets the eight proof flags of a zone from its utilisations: a flag is false
// when one of its utilisations exceeds 1.0 (exactly 1.0 passes; a missing one is 0).
void SetzeBereichNachweise(TUniversalObject* zone);

// Writes the configuration's proof state 5021: 2 every zone proven; 1 a zone
// failed its proof; 0 an incomplete construction, or a failed zone that holds
// supports of the frame analysis under a fastening variant other than 0.
void BerechneNachgewiesen(TUniversalObject* konfiguration);

// A configuration with a module marked removed (5066) is not proved (0): the
// construction removed it for want of fastening, so it has no rail, clamp or
// hook. Requests carry no such mark (the planner strips its deleted modules
// before it asks), so every mark in a calculated configuration is the
// construction's. Returns whether it found one.
bool EntzieheNachweisBeiEntferntenModulen(TUniversalObject* konfiguration);

}  // namespace statics
