// Module dimension chains, hatched dead areas, the module distance editor and
// the switches that show or hide one group of the drawing.

#include "planner/core/views/construction/KonstruktionsAnsichtNeu.h"

namespace planner::views {

void TKonstruktionsAnsichtNeu::DrawModulMassketten() {}

void TKonstruktionsAnsichtNeu::DrawToteBereiche() {}

void TKonstruktionsAnsichtNeu::EditModulAbstand(std::int32_t) {}

// Switches without a number list hand ZeigeGruppe a plain string equal to their own method name
// without the leading Show, here "AdapterList". The compiler cannot check that string, so renaming
// a group means changing its literal here as well.
void TKonstruktionsAnsichtNeu::ShowAdapterList(bool visible) { ZeigeGruppe("AdapterList", visible); }
void TKonstruktionsAnsichtNeu::ShowAdapterMassketten(bool visible) { ZeigeGruppe("AdapterMassketten", visible); }
// Passes its own name, distinct from the shorter "Beschriftungen" of the next switch; the two are
// requested separately.
void TKonstruktionsAnsichtNeu::ShowBefestigerbeschriftungen(bool visible) {
  ZeigeGruppe("Befestigerbeschriftungen", visible);
}
void TKonstruktionsAnsichtNeu::ShowBeschriftungen(bool visible) { ZeigeGruppe("Beschriftungen", visible); }
// The four sheet chain switches pass numbers beside the name. Their lists share no entry: 51, 59
// and 60 here, then 55, then 52 and 53, then 54. Keep them disjoint, or one number would answer to
// two switches.
void TKonstruktionsAnsichtNeu::ShowBlechMasskettenFeld(bool visible) {
  ZeigeBlechGruppe({51, 59, 60}, "BlechMasskettenFeld", visible);
}
void TKonstruktionsAnsichtNeu::ShowBlechMasskettenOben(bool visible) {
  ZeigeBlechGruppe({55}, "BlechMasskettenOben", visible);
}
// 52 and 53 travel together under one name, so a caller cannot switch one of them alone through
// this method.
void TKonstruktionsAnsichtNeu::ShowBlechMasskettenLinks(bool visible) {
  ZeigeBlechGruppe({52, 53}, "BlechMasskettenLinks", visible);
}
void TKonstruktionsAnsichtNeu::ShowBlechMasskettenUnten(bool visible) {
  ZeigeBlechGruppe({54}, "BlechMasskettenUnten", visible);
}
void TKonstruktionsAnsichtNeu::ShowDachbereiche(bool visible) { ZeigeGruppe("Dachbereiche", visible); }
void TKonstruktionsAnsichtNeu::ShowDachkonstruktion(bool visible) { ZeigeGruppe("Dachkonstruktion", visible); }
void TKonstruktionsAnsichtNeu::ShowModulMassketten(bool visible) { ZeigeGruppe("ModulMassketten", visible); }
void TKonstruktionsAnsichtNeu::ShowHakenList(bool visible) { ZeigeGruppe("HakenList", visible); }
// Markers and connectors have separate names: this call passes the markers' string, while
// ShowSchienenverbinder passes the one without the suffix.
void TKonstruktionsAnsichtNeu::ShowSchienenverbinderMarkierungen(bool visible) {
  ZeigeGruppe("SchienenverbinderMarkierungen", visible);
}
void TKonstruktionsAnsichtNeu::ShowHakenMarkierungen(bool visible) { ZeigeGruppe("HakenMarkierungen", visible); }
void TKonstruktionsAnsichtNeu::ShowHalterMarkierungen(bool visible) { ZeigeGruppe("HalterMarkierungen", visible); }
void TKonstruktionsAnsichtNeu::ShowLegende(bool visible) { ZeigeGruppe("Legende", visible); }
void TKonstruktionsAnsichtNeu::ShowRutschsicherungMarkierungen(bool visible) {
  ZeigeGruppe("RutschsicherungMarkierungen", visible);
}
void TKonstruktionsAnsichtNeu::ShowPavrockMarkierungen(bool visible) { ZeigeGruppe("PavrockMarkierungen", visible); }
void TKonstruktionsAnsichtNeu::ShowPavrockList(bool visible) { ZeigeGruppe("PavrockList", visible); }
void TKonstruktionsAnsichtNeu::ShowZusaetzlicheDachlatten(bool visible) {
  ZeigeGruppe("ZusaetzlicheDachlatten", visible);
}
void TKonstruktionsAnsichtNeu::ShowHalterList(bool visible) { ZeigeGruppe("HalterList", visible); }
void TKonstruktionsAnsichtNeu::ShowPanels(bool visible) { ZeigeGruppe("Panels", visible); }
void TKonstruktionsAnsichtNeu::ShowRails(bool visible) { ZeigeGruppe("Rails", visible); }
void TKonstruktionsAnsichtNeu::ShowSchienenverbinder(bool visible) { ZeigeGruppe("Schienenverbinder", visible); }
// "XRails" is a name of its own beside "Rails", so a caller that means both kinds uses both
// switches.
void TKonstruktionsAnsichtNeu::ShowXRails(bool visible) { ZeigeGruppe("XRails", visible); }

}  // namespace planner::views
