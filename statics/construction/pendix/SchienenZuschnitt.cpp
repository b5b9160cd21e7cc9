/*
 * Cuts each rail and cross-rail strand of a configuration into stock rails, longest first, and
 * closes the rest with a telescope rail where one fits. BestimmeSchienenlaengen drives it: for
 * each strand one TStrangZuschnitt takes the length through Schneide and hands the rest to
 * Teleskop, writing parts-list lines, label positions and splice positions into the configuration
 * on the way. A TZuschnittRichtung turns distances along a strand into roof points. Joints and
 * telescopes are summed over the strands of one kind and ordered after that kind's loop. The
 * length, direction, label and single-article helpers outside the anonymous namespace also serve
 * the pairwise cut.
 */
#include "statics/construction/pendix/SchienenZuschnitt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/Locale.h"
#include "productstore/ArticleFilters.h"
#include "productstore/DBModulList.h"
#include "productstore/DBRail_.h"
#include "productstore/DBTelescopeRail_.h"
#include "statics/construction/SetAbdeckung.h"
#include "statics/model/ClampingTerms.h"
#include "statics/model/LogUtils.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/Stueckliste.h"

namespace statics {

namespace {

using cad::TPoint3D;
using Artikel = TCustomArtikelList;

constexpr double kGradInRad = M_PI / 180.0;

// A stock length in metres with the decimals it needs, at least one: 6300 mm
// reads "6,3", 3150 mm "3,15" (never "3,1").
std::string LaengeInMetern(double mm) {
  std::string text = platform::FormatFixed(mm / 1000.0, 2);
  // Only one zero is dropped, so a whole metre keeps a decimal: 6000 mm reads "6,0".
  if (text.size() > 2 && text.back() == '0') text.pop_back();
  return text;
}

std::string Beschreibung(const TUniversalObject* artikel, uint8_t sprache) {
  std::string text;
  GetDescriptionByLanguage(artikel, sprache, text);
  return text;
}

// False for NaN, infinite and overlong values, which keeps the conversions to whole numbers and
// the loops over the pieces bounded. Zero and negative lengths pass, so callers check the lower
// bound themselves.
bool Zuschneidbar(double laenge) { return std::isfinite(laenge) && laenge <= kMaxZuschnittLaenge; }

// Adds a position to the label at the point, with the code of the direction.
void BeschriftungsPosition(TUniversalObject* beschriftung, const TPoint3D& punkt, uint8_t code) {
  TUniversalList* koords = GetBeschriftungKoords(beschriftung);
  if (!koords) return;
  TUniversalObject* item = AddBeschriftungKoord(*koords);
  if (!item) return;
  SetBeschriftungKoordPos(item, punkt);
  SetBeschriftungKoordCode(item, code);
}

void VerbinderPosition(TUniversalObject* konfiguration, const TPoint3D& punkt, int32_t lage) {
  TUniversalList* liste = GetSchienenverbinder(konfiguration);
  if (!liste) return;
  TUniversalObject* item = AddSchienenverbinder(*liste);
  if (!item) return;
  SetSchienenverbinderKoord(item, punkt);
  SetSchienenverbinderLage(item, lage);
}

// The label of a telescope piece: looked up by the telescope's description,
// created when missing with a blank shown text.
TUniversalObject* TeleskopBeschriftung(TUniversalObject* konfiguration, const TUniversalObject* teleskop,
                                       uint8_t sprache, bool kreuzschiene) {
  TUniversalList* liste = GetBeschriftungen(konfiguration);
  if (!liste) return nullptr;
  const std::string schluessel = Beschreibung(teleskop, sprache);
  if (TUniversalObject* vorhanden = FindBeschriftung(liste, schluessel)) return vorhanden;
  TUniversalObject* neu = AddBeschriftung(*liste);
  if (!neu) return nullptr;
  // 5034 holds the description that FindBeschriftung is given on the next call, so all strands
  // using this telescope share one label and only add positions to it. 5056 is 1 for cross rails
  // and is set only here, when the label is created.
  SetProperty5034(neu, schluessel);
  SetProperty5049(neu, " ");
  SetProperty5056(neu, kreuzschiene ? 1 : 0);
  return neu;
}

// One strand being cut: the label and splice cursors, the first-piece flag
// and the joint count j (pieces - 1, or -1 before the first piece).
class TStrangZuschnitt {
 public:
  // Both cursors begin at the strand's start and only move on from there. An object therefore
  // serves one strand, with Schneide called before Teleskop: the other order would put the
  // telescope's label where the first stock rail lies.
  TStrangZuschnitt(TUniversalObject* konfiguration, TUniversalObject* strang, const TZuschnittRichtung& richtung,
                   uint8_t sprache, bool kreuzschiene)
      : konfiguration_(konfiguration),
        richtung_(richtung),
        sprache_(sprache),
        kreuzschiene_(kreuzschiene),
        anfang_(GetStrangAnfang(strang)),
        beschriftung_(anfang_),
        verbinder_(anfang_) {}

  // Stock rails in list order, longest first: as many of each as fit, but one
  // fewer when that would leave a rest of 1 to 60 mm. Returns the rest.
  double Schneide(double laenge, const TUniversalList* schienen) {
    laenge = ZuschnittLaenge(laenge);
    if (!schienen || !Zuschneidbar(laenge)) return laenge;
    for (int32_t i = 0; i < schienen->Count(); ++i) {
      const TUniversalObject* schiene = schienen->At(i);
      if (Artikel::GetTypeOfArticle(schiene) != kEinzelartikel) continue;
      const double laengeSchiene = TRails::GetLengthMM(schiene);
      // The negated comparison also drops NaN, and a length of at least 1 keeps the truncated
      // divisor below from being 0.
      if (!(laengeSchiene >= 1.0) || !Zuschneidbar(laengeSchiene)) continue;  // cannot divide by it
      // Whole millimetres on both sides: a strand of 6299.7 mm holds no 6300 mm rail. A negative
      // strand length gives no positive count and is passed over below.
      int64_t n = static_cast<int64_t>(std::trunc(laenge)) / static_cast<int64_t>(std::trunc(laengeSchiene));
      if (n > 0) {
        const double rest = laenge - static_cast<double>(n) * laengeSchiene;
        // Example: 12650 mm with 6300 mm rails gives n = 2 and a rest of 50, so only one is taken
        // and 6350 mm go on to the shorter rails. With n = 1 the rail may drop out entirely, as
        // for a strand of 6340 mm. A rest below 1 mm counts as a full fit and stays in the
        // returned value.
        if (rest >= 1.0 && rest <= 60.0) --n;
      }
      if (n <= 0) continue;
      laenge -= static_cast<double>(n) * laengeSchiene;
      AddArtikelZeile(GetStueckliste(konfiguration_), schiene, sprache_, static_cast<int32_t>(n));
      WriteCalcLog(Artikel::GetDescription_DEU(schiene) + ": " + std::to_string(n) + "x (Restl\xC3\xA4nge: " +
                   platform::FormatFixed(laenge, 0) + "mm)");
      // One quoted entry per stock length used; Teleskop appends its own entry behind the last
      // comma.
      schnitt_ += "\"" + std::to_string(n) + "x " + platform::FormatFixed(laengeSchiene / 1000.0, 2) + "m\",";
      TUniversalObject* beschriftung = SchienenBeschriftung(konfiguration_, schiene, sprache_, kreuzschiene_);
      for (int64_t k = 0; k < n; ++k) {
        Beschrifte(beschriftung, laengeSchiene);
        Verbinde(laengeSchiene);
      }
      // Starting from -1, the sum is pieces minus one over all stock lengths: two long rails and
      // one short one give 2 joints, as many as Verbinde placed.
      stoesse_ += static_cast<int32_t>(n);
    }
    return laenge;
  }

  // The first telescope rail whose range holds the rest closes the strand
  // (bounds included on rails, excluded on cross rails). Returns it, or nil.
  const TUniversalObject* Teleskop(TUniversalObject* strang, double rest, const TUniversalList* teleskope) {
    // The negated comparison refuses NaN as well as a rest of 0 or less, so a strand filled
    // exactly by stock rails gets no telescope.
    if (!teleskope || !(rest > 0.0) || !Zuschneidbar(rest)) return nullptr;
    for (int32_t i = 0; i < teleskope->Count(); ++i) {
      const TUniversalObject* teleskop = teleskope->At(i);
      if (Artikel::GetTypeOfArticle(teleskop) != kEinzelartikel) continue;
      const double min = TTelescopeRails::GetMinLengthMM(teleskop);
      const double max = TTelescopeRails::GetMaxLengthMM(teleskop);
      const bool passt = kreuzschiene_ ? (min < rest && rest < max) : (min <= rest && rest <= max);
      if (!passt) continue;
      schnitt_ += "\"" + Beschreibung(teleskop, sprache_) + " " + platform::FormatFixed(rest / 1000.0, 2) + "m\"";
      // The first match in list order wins, not the tightest range. The telescope piece gets a
      // label in its middle, but adds neither a splice position nor a joint to the count.
      SetTeleskoplaenge(strang, rest);
      TUniversalObject* beschriftung = TeleskopBeschriftung(konfiguration_, teleskop, sprache_, kreuzschiene_);
      Beschrifte(beschriftung, rest);
      return teleskop;
    }
    return nullptr;
  }

  int32_t Stoesse() const { return stoesse_; }
  const std::string& Schnitttext() const { return schnitt_; }

 private:
  // Two half steps put the label in the middle of the piece and leave the cursor at its end: two
  // 6300 mm rails are labelled at 3150 and 9450 mm. The cursor moves even without a label,
  // otherwise the labels of later pieces would slip towards the start.
  void Beschrifte(TUniversalObject* beschriftung, double laenge) {
    beschriftung_ = richtung_.Weiter(beschriftung_, laenge / 2.0);
    if (beschriftung) BeschriftungsPosition(beschriftung, beschriftung_, richtung_.Code());
    beschriftung_ = richtung_.Weiter(beschriftung_, laenge / 2.0);
  }

  // No splice at the strand's start; every later piece starts at a joint.
  void Verbinde(double laenge) {
    if (ersterStab_) {
      ersterStab_ = false;
    } else {
      // The cursor still stands at the end of the previous piece here. Pieces of 6300, 6300 and
      // 3150 mm get splices at 6300 and 12600 mm.
      VerbinderPosition(konfiguration_, richtung_.Stoss(anfang_, verbinder_), richtung_.Lage());
    }
    verbinder_ = richtung_.Weiter(verbinder_, laenge);
  }

  TUniversalObject* konfiguration_;
  TZuschnittRichtung richtung_;
  uint8_t sprache_;
  bool kreuzschiene_;
  // Must stay declared before the two cursors: members are initialised in declaration order, and
  // both cursors copy this point.
  TPoint3D anfang_;
  TPoint3D beschriftung_;
  TPoint3D verbinder_;
  bool ersterStab_ = true;
  int32_t stoesse_ = -1;
  std::string schnitt_;
};

// The telescope rails chosen for the strands, by article in the order of first use.
class TTeleskopZaehler {
 public:
  // Articles are told apart by their address, not by their content. The linear search keeps the
  // order of first use, which becomes the order of the lines.
  void Zaehle(const TUniversalObject* teleskop) {
    if (!teleskop) return;
    for (auto& [artikel, anzahl] : anzahl_) {
      if (artikel == teleskop) {
        ++anzahl;
        return;
      }
    }
    anzahl_.emplace_back(teleskop, 1);
  }
  // A line per chosen article: the pieces it was chosen for, in whole articles.
  void Zeilen(TUniversalObject* konfiguration, uint8_t sprache) const {
    for (const auto& [artikel, anzahl] : anzahl_) {
      // An article with a pack size of 0 or less counts as one piece, which avoids a division by
      // zero. Three strands with packs of two give (3 + 1) / 2 = 2 articles.
      const int32_t stueck = std::max<int32_t>(Artikel::GetNumberOfPiecesInArticle(artikel), 1);
      AddArtikelZeile(GetStueckliste(konfiguration), artikel, sprache, (anzahl + stueck - 1) / stueck);
    }
  }

 private:
  std::vector<std::pair<const TUniversalObject*, int32_t>> anzahl_;
};

TZuschnittRichtung Richtung(bool hangaufwaerts, double neigungGrad) {
  return {hangaufwaerts, std::cos(neigungGrad * kGradInRad), std::sin(neigungGrad * kGradInRad)};
}

}  // namespace

// Rounds to a millionth of a millimetre before the truncating division. A length computed from
// coordinates as 6299.9999999999 would otherwise truncate to 6299 and lose its 6300 mm rail.
// Values that cannot be cut come back unchanged, for the caller to refuse.
double ZuschnittLaenge(double mm) {
  if (!Zuschneidbar(mm)) return mm;
  return std::round(mm * 1.0e6) / 1.0e6;
}

// The distance is measured along the strand, so on the slope it splits into its cosine and sine
// parts: 6300 mm at 30 degrees lowers Y by about 5456 and Z by 3150. Otherwise only X grows.
TPoint3D TZuschnittRichtung::Weiter(const TPoint3D& p, double mm) const {
  if (Hangaufwaerts) return {p.X, p.Y - CosA * mm, p.Z - SinA * mm};
  return {p.X + mm, p.Y, p.Z};
}

// Takes the position along the strand from the cursor and the position across it from the strand's
// own start. This lets a joint worked out on one rail of a pair be set on its partner too; for a
// strand's own cursor it changes nothing.
TPoint3D TZuschnittRichtung::Stoss(const TPoint3D& anfang, const TPoint3D& cursor) const {
  if (Hangaufwaerts) return {anfang.X, cursor.Y, cursor.Z};
  return {cursor.X, anfang.Y, anfang.Z};
}

bool RailsUpTheSlopeFS(const TUniversalObject* konfiguration) {
  if (!RailsUpTheSlope(konfiguration)) return false;
  const TUniversalObject* modul = GetModultyp(konfiguration);
  if (!IsFirstSolarModule(modul)) return true;
  const TUniversalObject* erster = GetStrang(GetSchienen(konfiguration), 0);
  // For FirstSolar modules the setting alone does not decide: the first strand must really run
  // vertically, with exactly equal X at both ends. Without a strand the answer is false.
  return erster && GetStrangAnfang(erster).X == GetStrangEnde(erster).X;
}

TZuschnittRichtung SchienenRichtung(const TUniversalObject* konfiguration, double neigungGrad) {
  return Richtung(RailsUpTheSlopeFS(konfiguration), neigungGrad);
}

TZuschnittRichtung KreuzschienenRichtung(const TUniversalObject* konfiguration, double neigungGrad) {
  // Orientation 1 must mean the sloped direction here as it does in KreuzschienenLaenge, or length
  // and positions would not match.
  return Richtung(GetSchienenausrichtung(konfiguration) == 1, neigungGrad);
}

void BestimmeEndkappen(int32_t anzahl, uint8_t sprache, const TUniversalList* endkappen,
                       TUniversalObject* konfiguration) {
  DeckeMitSets(GetStueckliste(konfiguration), endkappen, anzahl, sprache,
               {TSetAuswahl::JederEintrag, nullptr, TRestRegel::ErsterEintrag, TSetProtokoll::Keines});
}

double SchienenstrangLaenge(const TUniversalObject* konfiguration, int32_t index, double /*neigungGrad*/) {
  const TUniversalObject* halter = GetSchienen(konfiguration);
  if (index < 0 || index >= GetAnzahlStraenge(halter)) return 0.0;
  return GetStranglaenge(GetStrang(halter, index));
}

// Measured from the end points. An unknown index or orientation gives 0, and a strand of length 0
// gets neither stock rails nor a telescope.
double KreuzschienenLaenge(const TUniversalObject* konfiguration, int32_t index, double neigungGrad) {
  const TUniversalObject* halter = FindKind(konfiguration, plan::kKindKreuzschienen);
  if (index < 0 || index >= GetAnzahlStraenge(halter)) return 0.0;
  const TUniversalObject* strang = GetStrang(halter, index);
  const TPoint3D p1 = GetStrangAnfang(strang);
  const TPoint3D p2 = GetStrangEnde(strang);
  switch (GetSchienenausrichtung(konfiguration)) {
    case 0:
      return std::fabs(p2.X - p1.X);
    case 1:
      // Y runs in the horizontal projection, so the cosine turns it into the length along the
      // slope: 5000 mm at 30 degrees become about 5774 mm.
      return std::fabs(p2.Y - p1.Y) / std::cos(neigungGrad * kGradInRad);
    default:
      return 0.0;
  }
}

// Every single article in the list gets a line, and each line covers the full count by itself; the
// articles do not share it. Sets are passed over.
void AddEinzelartikel(int32_t anzahl, const TUniversalList* artikel, TUniversalObject* konfiguration,
                      uint8_t sprache) {
  if (anzahl <= 0 || !artikel) return;
  for (int32_t i = 0; i < artikel->Count(); ++i) {
    const TUniversalObject* eintrag = artikel->At(i);
    if (Artikel::GetTypeOfArticle(eintrag) != kEinzelartikel) continue;
    const int64_t stueck = Artikel::GetNumberOfPiecesInArticle(eintrag);
    if (stueck <= 0) continue;  // no pack size to divide by
    // Rounded up to whole packs: 5 splices in packs of 4 give (5 + 3) / 4 = 2. The 64-bit pack
    // size keeps the sum from overflowing.
    AddArtikelZeile(GetStueckliste(konfiguration), eintrag, sprache, static_cast<int32_t>((anzahl + stueck - 1) / stueck));
  }
}

TUniversalObject* SchienenBeschriftung(TUniversalObject* konfiguration, const TUniversalObject* schiene,
                                       uint8_t sprache, bool kreuzschiene) {
  TUniversalList* liste = GetBeschriftungen(konfiguration);
  if (!liste) return nullptr;
  const std::string schluessel = Beschreibung(schiene, sprache);
  // Rails with the same description share one label across all strands. A label found here keeps
  // the text and the cross-rail mark it was created with.
  if (TUniversalObject* vorhanden = FindBeschriftung(liste, schluessel)) return vorhanden;
  TUniversalObject* neu = AddBeschriftung(*liste);
  if (!neu) return nullptr;
  const TUniversalObject* typ = kreuzschiene ? GetKreuzschienenTyp(konfiguration) : GetSchienenTyp(konfiguration);
  SetProperty5034(neu, schluessel);
  SetProperty5049(neu, article::ReadText(typ, ArticleId::RailName) + " " +
                           LaengeInMetern(TRails::GetLengthMM(schiene)) + " m");
  SetProperty5056(neu, kreuzschiene ? 1 : 0);
  return neu;
}

void BestimmeSchienenlaengen(TUniversalObject* konfiguration, const TUniversalList* schienen,
                             const TUniversalList* kreuzschienen, const TUniversalList* endkappen, uint8_t sprache,
                             double neigungGrad, const TUniversalList* kreuzVerbinder,
                             const TUniversalList* kreuzTeleskope, const TUniversalList* verbinder,
                             const TUniversalList* teleskope) {
  if (!konfiguration) return;
  const TUniversalObject* schienenHalter = GetSchienen(konfiguration);
  const TUniversalObject* kreuzHalter = FindKind(konfiguration, plan::kKindKreuzschienen);
  const int32_t anzahlSchienen = GetAnzahlStraenge(schienenHalter);
  const int32_t anzahlKreuz = GetAnzahlStraenge(kreuzHalter);

  // Two caps per strand, counted before cutting, so a strand that receives no rail still gets its
  // caps.
  BestimmeEndkappen(2 * (anzahlKreuz + anzahlSchienen), sprache, endkappen, konfiguration);

  WriteCalcLog("Schleife \xC3\xBC" "ber alle Schienenstr\xC3\xA4nge");
  const TZuschnittRichtung richtung = SchienenRichtung(konfiguration, neigungGrad);
  int32_t stoesse = 0;
  TTeleskopZaehler gewaehlt;
  for (int32_t i = 0; i < anzahlSchienen; ++i) {
    TUniversalObject* strang = GetStrang(schienenHalter, i);
    SetSchnitttext(strang, "");
    const double laenge = GetStranglaenge(strang);
    WriteCalcLog("Schienenstrang " + std::to_string(i + 1) + "(L\xC3\xA4nge: " + platform::FormatFixed(laenge, 0) +
                 "mm):");
    TStrangZuschnitt zuschnitt(konfiguration, strang, richtung, sprache, false);
    WriteCalcLog("Schleife \xC3\xBC" "ber alle Schienenl\xC3\xA4ngen");
    const double rest = zuschnitt.Schneide(laenge, schienen);
    // A strand without any stock rail reports -1, which must not take a joint away from the
    // others.
    if (zuschnitt.Stoesse() > 0) stoesse += zuschnitt.Stoesse();
    gewaehlt.Zaehle(zuschnitt.Teleskop(strang, rest, teleskope));
    SetSchnitttext(strang, zuschnitt.Schnitttext());
  }
  // Ordered once for the sum, so packs are rounded up only once: three strands with one joint each
  // need one pack of four, not three.
  AddEinzelartikel(stoesse, verbinder, konfiguration, sprache);
  // Each strand's own telescope rail, not every single telescope of the list
  // once per telescope piece.
  gewaehlt.Zeilen(konfiguration, sprache);

  // Cross rails start a new count because they have their own splice and telescope articles.
  stoesse = 0;
  TTeleskopZaehler kreuzGewaehlt;
  WriteCalcLog("Schleife \xC3\xBC" "ber alle XSchienenstr\xC3\xA4nge");
  // Without a cross-rail article there are no lists to choose from.
  if (kreuzschienen) {
    const TZuschnittRichtung kreuzRichtung = KreuzschienenRichtung(konfiguration, neigungGrad);
    for (int32_t i = 0; i < anzahlKreuz; ++i) {
      TUniversalObject* strang = GetStrang(kreuzHalter, i);
      const double laenge = KreuzschienenLaenge(konfiguration, i, neigungGrad);
      WriteCalcLog("Schienenstrang " + std::to_string(i + 1) + "(L\xC3\xA4nge: " + platform::FormatFixed(laenge, 0) +
                   "mm):");
      TStrangZuschnitt zuschnitt(konfiguration, strang, kreuzRichtung, sprache, true);
      const double rest = zuschnitt.Schneide(laenge, kreuzschienen);
      if (zuschnitt.Stoesse() > 0) stoesse += zuschnitt.Stoesse();
      kreuzGewaehlt.Zaehle(zuschnitt.Teleskop(strang, rest, kreuzTeleskope));
    }
  }
  AddEinzelartikel(stoesse, kreuzVerbinder, konfiguration, sprache);
  kreuzGewaehlt.Zeilen(konfiguration, sprache);

  WriteCalcLog("");
  // Both calls work on the whole parts list, so they come after the last line has been added; a
  // line added later would bypass them.
  FasseStuecklisteZusammen(konfiguration);
  WandleInSets(sprache, konfiguration, verbinder);
}

}  // namespace statics
