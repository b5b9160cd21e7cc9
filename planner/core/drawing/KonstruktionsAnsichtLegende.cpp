// The legend beside the roof: one row per symbol or letter the drawing uses.

#include "planner/core/drawing/KonstruktionsAnsichtNeu.h"

#include "objectstore/UniList.h"
#include "planner/core/drawing/KonstruktionsLegende.h"
#include "statics/model/ClampingTerms.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ShortValues.h"

namespace planner::views {

using cad::TPoint3D;
using namespace konstruktion;

namespace {

// Builds the legend as rows running down the slope beside the roof. Eingabe gathers from the
// configuration which parts and labels are in use, LegendenZeilen turns this into rows with a
// symbol, a letter, a text and a distance, and DrawLegende places them with the symbol helpers of
// the drawing itself. The labels are copied whole and in list order, blank ones included, and
// BeschriftungsBuchstabe is handed along, so that letters come from the same function and
// numbering as in DrawBeschriftungen.
LegendenEingabe Eingabe(TUniversalObject* konf, std::uint8_t produktlinie) {
  LegendenEingabe e;
  e.produktlinie = produktlinie;
  e.auswahlJeBasisschiene = statics::GetAuswahlJeBasisschiene(konf);
  e.kreuzschiene = statics::GetKreuzschienenTyp(konf) != nullptr;
  if (const TUniversalList* labels = statics::GetBeschriftungen(konf))
    for (std::int32_t i = 0; i < labels->Count(); ++i)
      e.beschriftungen.push_back({statics::ReadShortText(labels->At(i), statics::plan::kBeschriftungText),
                                  statics::ReadShortLongInt(labels->At(i), statics::plan::kBeschriftung5056)});
  const std::uint8_t ausrichtung = statics::GetModulausrichtung(konf);
  e.kurzeSeiteGeklemmt = statics::ClampedOnShortSide(konf) && (ausrichtung == 0 || ausrichtung == 1);
  e.flag5061 = statics::GetFlag5061(konf);
  e.blechOben = statics::GetBlechObenObjekt(konf) != nullptr;
  e.blechMitte = statics::GetArtikel20034(konf) != nullptr;
  e.blechLinks = statics::GetBlechLinksObjekt(konf) != nullptr;
  e.abdichtungUnten = statics::GetAbdichtungUntenObjekt(konf) != nullptr;
  return e;
}

}  // namespace

// Clears the group first, so a repeated call doesn't stack rows. Without a configuration an empty
// legend group remains.
void TKonstruktionsAnsichtNeu::DrawLegende() {
  Gruppe("Legende", true);
  AddEntityGroup("Legendeninhalt", kTagLegende, false);
  if (FKonfiguration == nullptr) return;
  const Flaeche f = FlaecheDerNeigung();
  const double T = Texthoehe();
  // Row distances count in text heights but positions are in mm: T = 4 units at a scale factor of
  // 50 gives Ts = 200 mm, and a row with distance 1.5 lies 300 mm down the slope.
  const double Ts = T * ScaleFactor;  // the text height in mm
  cad::TPoint3DList ecken;
  statics::GetDachEckpunkte(HouseObject, ecken);
  TPoint3D start = LegendenAnker(statics::GetDachform(HouseObject), ecken);
  start.X += 800.0;

  for (const LegendenZeile& zeile : LegendenZeilen(Eingabe(FKonfiguration, FProduktlinie), BeschriftungsBuchstabe)) {
    // Rows run down the slope.
    const TPoint3D p = cad::SubPoint3D(start, cad::ScalePoint3D(f.U, zeile.abstand * Ts));
    // The symbol helpers scale their points themselves, so p has to stay in mm here.
    switch (zeile.symbol) {
      case LegendenSymbol::Haken: DrawHakenSymbol(p); break;
      case LegendenSymbol::Verbinder: DrawVerbinderSymbol(p, 0); break;
      case LegendenSymbol::Teleskop: {
        // The piece runs from a quarter text height left of p to 1.75 right of it. With Ts = 200
        // mm that is 50 mm and 350 mm, so it ends before the text at 400 mm. Its length equals the
        // 2.0 * Ts passed below, so the axis version covers the whole outline.
        const TPoint3D a{p.X - 0.25 * Ts, p.Y, p.Z};
        const TPoint3D b{p.X + 1.75 * Ts, p.Y, p.Z};
        DrawRailUmriss(a, b, kFarbeLinie);
        DrawRailMitAchse(a, b, 2.0 * Ts);
        break;
      }
      case LegendenSymbol::Stueck3: DrawStueckSymbol(p, 3); break;
      case LegendenSymbol::Stueck4: DrawStueckSymbol(p, 4); break;
      case LegendenSymbol::Keins: break;
    }
    if (!zeile.buchstabe.empty()) AddText(kFarbeLinie, InEbene(f.N, ScalePoint(p)), zeile.buchstabe, T, 0.0, 5, f.N);
    // A text the tables lack (the "M" row) leaves its row without explanation.
    AddText(kFarbeLinie, InEbene(f.N, ScalePoint({p.X + 2.0 * Ts, p.Y, p.Z})), zeile.text, T, 0.0, 4, f.N);
  }
}

}  // namespace planner::views
