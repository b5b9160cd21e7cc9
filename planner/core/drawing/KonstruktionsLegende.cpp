#include "planner/core/drawing/KonstruktionsLegende.h"

#include "planner/core/common/Dictionary.h"

namespace planner::views {
namespace {

constexpr double kZeile = 1.5;   // between two rows
constexpr double kAbsatz = 2.0;  // before a heading

LegendenZeile Zeile(double abstand, LegendenSymbol symbol, std::string buchstabe, std::int32_t textId) {
  return {abstand, symbol, std::move(buchstabe), textId, GetText(textId)};
}

// Distances are absolute: 0, 1.5, 3.0 for the telescope row and 5.0 for the first heading, whether
// or not those two are drawn. Two upper labels then stand at 6.5 and 8.0, the lower heading at
// 10.0 and its first label at 11.5.
void Pendix(const LegendenEingabe& e, const std::function<std::string(std::int32_t)>& buchstabe,
            std::vector<LegendenZeile>& zeilen) {
  zeilen.push_back(Zeile(0.0, LegendenSymbol::Haken, "", 112109));
  zeilen.push_back(Zeile(kZeile, LegendenSymbol::Verbinder, "", 118009));
  // The places of the telescope row and the headings stay free when they are left out.
  if (e.auswahlJeBasisschiene) zeilen.push_back(Zeile(2 * kZeile, LegendenSymbol::Teleskop, "", 118012));
  const double ueberschriftOben = 2 * kZeile + kAbsatz;
  if (e.kreuzschiene) zeilen.push_back(Zeile(ueberschriftOben, LegendenSymbol::Keins, "", 1000105));
  double letzte = ueberschriftOben;
  for (std::int32_t lage : {0, 1}) {
    if (lage == 1) {
      letzte += kAbsatz;
      if (e.kreuzschiene) zeilen.push_back(Zeile(letzte, LegendenSymbol::Keins, "", 1000106));
    }
    for (std::size_t i = 0; i < e.beschriftungen.size(); ++i) {
      const LegendenBeschriftung& b = e.beschriftungen[i];
      // A blank label marks nothing, but it keeps its letter.
      if (b.lage != lage || b.text == " ") continue;
      letzte += kZeile;
      // The letter comes from the index in the whole list, not from a count per layer, so
      // filtering by layer must not renumber.
      zeilen.push_back({letzte, LegendenSymbol::Keins, "", 0,
                        buchstabe(static_cast<std::int32_t>(i)) + " = " + b.text});
    }
  }
}

// Rows one below the other; a row left out takes no space.
class Folge {
 public:
  explicit Folge(std::vector<LegendenZeile>& zeilen) : zeilen_(zeilen) {}
  void Add(bool wenn, LegendenSymbol symbol, const char* buchstabe, std::int32_t textId) {
    if (!wenn) return;
    zeilen_.push_back(Zeile(abstand_, symbol, buchstabe, textId));
    abstand_ += kZeile;
  }

 private:
  std::vector<LegendenZeile>& zeilen_;
  double abstand_ = 0.0;
};

}  // namespace

std::vector<LegendenZeile> LegendenZeilen(const LegendenEingabe& e,
                                          const std::function<std::string(std::int32_t)>& buchstabe) {
  std::vector<LegendenZeile> zeilen;
  Folge folge(zeilen);
  switch (e.produktlinie) {
    case 0: Pendix(e, buchstabe, zeilen); break;
    case 1:
      folge.Add(true, LegendenSymbol::Haken, "", 112298);
      folge.Add(true, LegendenSymbol::Keins, "A", 1000108);
      folge.Add(e.kurzeSeiteGeklemmt, LegendenSymbol::Keins, "B", 1000109);
      folge.Add(true, LegendenSymbol::Keins, "C", 1000110);
      break;
    case 2:
      folge.Add(true, LegendenSymbol::Stueck3, "", 1000154);
      folge.Add(true, LegendenSymbol::Stueck4, "", 1000155);
      folge.Add(e.blechOben, LegendenSymbol::Keins, "A", 1000108);
      folge.Add(e.blechOben, LegendenSymbol::Keins, "O", 1000096);
      folge.Add(true, LegendenSymbol::Keins, "B", 1000156);
      folge.Add(true, LegendenSymbol::Keins, "C", 1000152);
      folge.Add(e.flag5061, LegendenSymbol::Keins, "D", 1000151);
      folge.Add(e.blechMitte, LegendenSymbol::Keins, "M", 1000102);
      folge.Add(e.blechLinks, LegendenSymbol::Keins, "S", 1000100);
      folge.Add(e.abdichtungUnten, LegendenSymbol::Keins, "U", 1000117);
      folge.Add(e.flag5061, LegendenSymbol::Keins, " ", 1000263);
      break;
    default: break;
  }
  return zeilen;
}

cad::TPoint3D LegendenAnker(int dachform, const cad::TPoint3DList& ecken) {
  // The raw pointer below is indexed without further checks, so a short list must leave here.
  if (ecken.Count() < 10) return cad::Origin3D;
  const cad::TPoint3D* c = ecken.Items();
  switch (dachform) {
    case 1:
    case 3: return c[2];
    case 2: return c[5];
    // Forms 4 and 5 combine the X of one corner with the Y and Z of another, so the anchor need
    // not be a roof corner itself.
    case 4: return {c[1].X, c[2].Y, c[2].Z};
    case 5: return {c[0].X, c[3].Y, c[3].Z};
    default: return cad::Origin3D;
  }
}

}  // namespace planner::views
