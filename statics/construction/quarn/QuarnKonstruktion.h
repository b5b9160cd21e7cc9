#pragma once
// The construction steps of the Quarn line: the test that the module field is
// rectangular, the adapters under every clamp and end clamp, and the report
// of a rail strand that cannot be fastened.

class TUniversalObject;

namespace statics {

// Adapter kind of every adapter laid on a batten.
inline constexpr int kAdapterAufLatte = 3;
// Message text of a module row whose strand cannot be placed.
inline constexpr int kTextStrangNichtPlatzierbar = 1000085;

// True when the adapters sit under the clamps: landscape modules unless both
// the plan clamps on the short side and the module type allows it, or portrait
// modules when both hold. Otherwise they sit on the battens.
bool IstAdapterUnterKlemme(const TUniversalObject* plan);

// True when the module field can be planned as Quarn: no two module rows lie
// edge to edge with overlapping but not flush ends.
bool PruefeQuarnModulfeld(TUniversalObject* plan, const TUniversalObject* haus);

// Appends one adapter per end clamp (strands with exactly two) and per clamp
// to "AdapterList". On the battens it moves the clamp and its adapter down the
// slope onto the next batten line below; where no batten line lies below, both
// stay where the clamp is.
void ErstelleQuarnAdapter(TUniversalObject* plan, TUniversalObject* haus);

// Marks every module of the last module row that the strand's segment meets
// as removed (5066); true when it found such a row. Deletes nothing.
bool LoescheModuleAmStrang(TUniversalObject* plan, const TUniversalObject* strangKoords);
// LoescheModuleAmStrang, and tells the user when it marked a row, naming the
// row by its number (from 1) and its first module's corner P1 (x / y, mm).
// A configuration with a marked module is not proved
// (EntzieheNachweisBeiEntferntenModulen).
void MeldeStrangNichtPlatzierbar(TUniversalObject* plan, const TUniversalObject* strangKoords);

}  // namespace statics
