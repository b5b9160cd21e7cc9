#include "statics/service/XmlErgebnisWriter.h"

#include <cmath>
#include <functional>

#include "platform/NumberFormat.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "productstore/DBQuarnBlech_.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/CallBudget.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/Stueckliste.h"
#include "statics/service/XMLErgebnisInterface.h"

namespace statics {

namespace {

using namespace ergebnis;
using cad::TPoint3D;

constexpr double kGroesster = 1.7e308;

void SetPoint(const TXMLPunktType& element, const TPoint3D& p) {
  element.Setx(p.X);
  element.Sety(p.Y);
  element.Setz(p.Z);
}

std::string DescriptionIn(const TUniversalObject* artikel, int32_t language) {
  static constexpr int32_t kIds[] = {ArticleId::DescriptionDEU, ArticleId::DescriptionENG, ArticleId::DescriptionFRA,
                                     ArticleId::DescriptionESP, ArticleId::DescriptionITA};
  if (language < 0 || language > 4) return "";
  return article::ReadText(artikel, kIds[language]);
}

// The values one rail kind reads.
struct TSchienenArt {
  double (*KragarmBereich)(const TUniversalObject*);
  double (*KragarmZulBereich)(const TUniversalObject*);
  double (*Spannung)(const TUniversalObject*);
  double (*Durchbiegung)(const TUniversalObject*);
  double (*Kragarm)(const TUniversalObject*);
};
constexpr TSchienenArt kSchiene{GetBereichKragarmSchiene, GetBereichKragarmZulSchiene, GetAuslastungSpannungSchiene,
                                GetAuslastungDurchbiegungSchiene, GetAuslastungKragarmSchiene};
constexpr TSchienenArt kKreuzschiene{GetBereichKragarmKreuzschiene, GetBereichKragarmZulKreuzschiene,
                                     GetAuslastungSpannungKreuzschiene, GetAuslastungDurchbiegungKreuzschiene,
                                     GetAuslastungKragarmKreuzschiene};

// Writes the group and returns the larger of its two utilisations.
double WriteRail(const TXMLSchienenType& element, const TUniversalObject* konfiguration,
                       const TUniversalObject* artikel, const TSchienenArt& art) {
  double krag = 0.0;
  if (const TUniversalList* bereiche = GetBereiche(konfiguration)) {
    for (int32_t i = 0; i < bereiche->Count(); ++i) {
      const TUniversalObject* zone = bereiche->At(i);
      const double r = KragarmVerhaeltnis(art.KragarmBereich(zone), art.KragarmZulBereich(zone));
      if (r >= krag) krag = r;
    }
  }
  const double spannung = art.Spannung(konfiguration);
  const double durchbiegung = art.Durchbiegung(konfiguration);
  const double a = spannung > durchbiegung ? spannung : durchbiegung;
  const double kragarm = art.Kragarm(konfiguration);
  const double k = kragarm > krag ? kragarm : krag;
  element.SetAuslastung(a);
  element.SetAuslastungKragarm(k);
  element.SetBeschreibung(article::ReadText(artikel, ArticleId::RailName));
  return a > k ? a : k;
}

// A group appears with its first item only, so `ziel` gives it on demand.
using TKoordGruppe = std::function<TXMLListe<TXMLKoordType>()>;

void WritePositions(const TKoordGruppe& ziel, const TUniversalList* positionen) {
  if (!positionen) return;
  for (int32_t i = 0; i < positionen->Count(); ++i) SetPoint(ziel().Add(), GetKoordP1(positionen->At(i)));
}

// Start and end of a strand, and its telescope piece: L back from the end
// towards the start when the strand runs across the eave (equal x), else L
// back along x.
void WriteStrangKoords(const TUniversalObject* strang, const TXMLSchieneType* schiene,
                       const TXMLTeleskopType* teleskop) {
  const TUniversalObject* koords = GetSchienenKoords(strang);
  const TPoint3D p1 = GetKoordP1(koords);
  const TPoint3D p2 = GetKoordP2(koords);
  SetPoint(schiene->P1(), p1);
  SetPoint(schiene->P2(), p2);
  const double l = GetTeleskoplaenge(strang);
  if (!(l > 0.0) || !teleskop) return;
  TPoint3D s;
  if (p2.X == p1.X) {
    s.X = p2.X;
    const double d = std::sqrt((p2.Y - p1.Y) * (p2.Y - p1.Y) + (p2.Z - p1.Z) * (p2.Z - p1.Z));
    const double t = d > 0.0 ? l / d : 0.0;
    s.Y = p2.Y * (1.0 - t) + p1.Y * t;
    s.Z = p2.Z * (1.0 - t) + p1.Z * t;
  } else {
    s = {p2.X - l, p2.Y, p2.Z};
  }
  SetPoint(teleskop->P1(), s);
  SetPoint(teleskop->P2(), p2);
}

// The strand's rail and telescope pieces (Pendix only), upper or lower layer.
void WriteStrandPieces(const TUniversalObject* strang, const TXMLKonfigurationType& k, bool oben) {
  const TXMLSchieneType schiene = (oben ? k.SchienenObenKoords() : k.SchienenUntenKoords()).Add();
  if (GetTeleskoplaenge(strang) > 0.0) {
    const TXMLTeleskopType teleskop = (oben ? k.TeleskopObenKoords() : k.TeleskopUntenKoords()).Add();
    WriteStrangKoords(strang, &schiene, &teleskop);
  } else {
    WriteStrangKoords(strang, &schiene, nullptr);
  }
}

// The first size group of equal length and width (as written), or a new one.
template <class Gruppe>
Gruppe SheetGroup(const TXMLListe<Gruppe>& gruppen, const TUniversalObject* artikel) {
  const double laenge = TQuarnBleche::GetLength(artikel);
  const double breite = TQuarnBleche::GetWidth(artikel);
  for (const Gruppe& g : gruppen.Items()) {
    if (platform::SameValue(g.Laenge(), laenge) && platform::SameValue(g.Breite(), breite)) return g;
  }
  const Gruppe neu = gruppen.Add();
  neu.SetLaenge(laenge);
  neu.SetBreite(breite);
  return neu;
}

void WriteConfiguration(const TXMLKonfigurationType& k, TUniversalObject* konfiguration, int32_t language,
                           int32_t system) {
  k.SetNachgewiesen(GetNachgewiesen(konfiguration));

  // Fastener.
  const double befestiger = GetAuslastungBefestiger(konfiguration);
  k.Haken().SetAuslastung(befestiger);
  double gesamt = befestiger;
  if (const TUniversalObject* haken = GetRoofHook(konfiguration)) {
    k.Haken().SetBeschreibung(DescriptionIn(haken, language));
  } else if (const TUniversalObject* bolzen = GetHangerBolt(konfiguration)) {
    k.Haken().SetBeschreibung(DescriptionIn(bolzen, language));
  }

  // Rail and cross rail.
  const TUniversalObject* schienenTyp = GetSchienenTyp(konfiguration);
  const TUniversalObject* kreuzschienenTyp = GetKreuzschienenTyp(konfiguration);
  if (schienenTyp) {
    const double m = WriteRail(k.Schienen(), konfiguration, schienenTyp, kSchiene);
    gesamt = gesamt > m ? gesamt : m;
  }
  if (kreuzschienenTyp) {
    const double m = WriteRail(k.Kreuzschienen(), konfiguration, kreuzschienenTyp, kKreuzschiene);
    gesamt = gesamt > m ? gesamt : m;
  }
  k.SetAuslastung(gesamt);

  // Bill of materials.
  if (const TUniversalObject* stueckliste = GetStueckliste(konfiguration)) {
    const TUniversalList* zeilen = stueckliste->Children();
    for (int32_t i = 0; zeilen && i < zeilen->Count(); ++i) {
      const TUniversalObject* zeile = zeilen->At(i);
      const TXMLArtikelType artikel = k.Stueckliste().Add();
      artikel.SetArtikelNr(GetStuecklistenArtikelNr(zeile));
      artikel.SetBeschreibung(GetStuecklistenBeschreibung(zeile));
      artikel.SetGewicht(GetStuecklistenGewicht(zeile));
      artikel.SetAnzahl(GetStuecklistenAnzahl(zeile));
    }
  }

  // Rail strands: fasteners (cross-rail connectors when the rails lie on cross rails), clamps, pieces.
  if (const TUniversalObject* schienen = GetSchienen(konfiguration)) {
    const int32_t n = GetAnzahlStraenge(schienen);
    for (int32_t i = 0; i < n; ++i) {
      const TUniversalObject* strang = GetStrang(schienen, i);
      if (!strang) continue;
      WritePositions([&] { return kreuzschienenTyp ? k.PavrocksKoords() : k.HakenKoords(); },
                         GetHakenKoords(strang));
      WritePositions([&] { return k.HalterKoords(); }, GetClampKoords(strang));
      WritePositions([&] { return k.HalterKoords(); }, GetEndClampKoords(strang));
      if (system == 0) WriteStrandPieces(strang, k, true);
    }
  }

  // Cross-rail strands.
  if (const TUniversalObject* kreuzschienen = GetKreuzschienen(konfiguration)) {
    const int32_t n = GetAnzahlStraenge(kreuzschienen);
    for (int32_t i = 0; i < n; ++i) {
      const TUniversalObject* strang = GetStrang(kreuzschienen, i);
      if (!strang) continue;
      WritePositions([&] { return k.HakenKoords(); }, GetHakenKoords(strang));
      if (system == 0) WriteStrandPieces(strang, k, false);
    }
  }

  // Slip protections.
  if (const TUniversalList* sicherungen = GetRutschsicherungen(konfiguration)) {
    for (int32_t i = 0; i < sicherungen->Count(); ++i) {
      SetPoint(k.SicherungsKoords().Add().P1(), GetKoordP1(sicherungen->At(i)));
    }
  }

  // Splices: with cross rails, those whose layer matches the rail orientation join cross rails.
  if (const TUniversalList* verbinder = GetSchienenverbinder(konfiguration)) {
    const bool querAusrichtung = GetSchienenausrichtung(konfiguration) == 1;
    for (int32_t i = 0; i < verbinder->Count(); ++i) {
      const TUniversalObject* v = verbinder->At(i);
      const bool lage = static_cast<uint8_t>(GetSchienenverbinderLage(v)) == 1;
      const bool unten = kreuzschienenTyp && lage == querAusrichtung;
      SetPoint((unten ? k.VerbinderUntenKoords() : k.VerbinderObenKoords()).Add().P1(),
               GetSchienenverbinderKoord(v));
    }
  }

  // Adapters by row: the top and the bottom row by y, the rest in the middle.
  if (const TUniversalList* adapter = GetAdapterList(konfiguration)) {
    double oben = -kGroesster;
    double unten = kGroesster;
    for (int32_t i = 0; i < adapter->Count(); ++i) {
      const double y = GetAdapterKoord(adapter->At(i)).Y;
      if (!(oben > y)) oben = y;
      if (!(unten < y)) unten = y;
    }
    for (int32_t i = 0; i < adapter->Count(); ++i) {
      const TPoint3D p = GetAdapterKoord(adapter->At(i));
      if (platform::SameValue(p.Y, oben)) {
        SetPoint(k.AdapterObenKoords().Add(), p);
      } else if (platform::SameValue(p.Y, unten)) {
        SetPoint(k.AdapterUntenKoords().Add(), p);
      } else {
        SetPoint(k.AdapterMitteKoords().Add(), p);
      }
    }
  }

  // Sheet metal by sheet type; field and corner sheets grouped by size.
  if (const TUniversalList* bleche = GetBlechList(konfiguration)) {
    for (int32_t i = 0; i < bleche->Count(); ++i) {
      const TUniversalObject* blech = bleche->At(i);
      const TUniversalObject* artikel = GetBlechTyp(blech);
      const TPoint3D p = GetBlechKoord(blech);
      switch (TQuarnBleche::GetBlechTyp(artikel)) {
        case btOben:
          SetPoint(k.AbdeckungObenKoords().Add(), p);
          break;
        case btUnten:
          SetPoint(k.AbdeckungUntenKoords().Add(), p);
          break;
        case btLinks:
          SetPoint(k.AbdeckungLinksKoords().Add(), p);
          break;
        case btRechts:
          SetPoint(k.AbdeckungRechtsKoords().Add(), p);
          break;
        case btFeld:
          SetPoint(SheetGroup(k.Wellbleche(), artikel).WellblechKoords().Add(), p);
          break;
        case btEckeLinks:
        case btEckeRechts:
          SetPoint(SheetGroup(k.Eckbleche(), artikel).EckblechKoords().Add(), p);
          break;
        default:
          break;
      }
    }
  }
}

}  // namespace

double KragarmVerhaeltnis(double kragarm, double kragarmZul) {
  if (kragarmZul > 0.0) return kragarm / kragarmZul;
  return kragarm > 0.0 ? kKragarmNichtNachgewiesen : 0.0;
}

ErgebnisWriter::ErgebnisWriter(pugi::xml_document& document, int32_t language, int32_t system)
    : document_(document), language_(language), system_(system) {
  document_.reset();
  GetErgebnisliste(document_);
}

void ErgebnisWriter::Add(TUniversalObject* konfiguration) {
  CheckCallBudget();
  const TXMLErgebnislisteType root = GetErgebnisliste(document_);
  const TXMLKonfigurationType element = root.Add();
  WriteConfiguration(element, konfiguration, language_, system_);
  // The planning data of a written configuration is no longer needed.
  if (TUniversalList* kinder = konfiguration->Children()) kinder->Clear();
  xml::AppendNodeText(element.Node(), text_);
  root.Clear();
  ++count_;
}

std::string ErgebnisWriter::Finish() {
  // The list's own tags around its configurations, as the whole document
  // would be written; without any, the empty element.
  if (count_ == 0) return ErgebnisText(document_);
  text_ += "</Ergebnisliste>";
  return std::move(text_);
}

std::string WriteErgebnisliste(pugi::xml_document& document, TUniversalList& konfigurationen, int32_t language,
                               int32_t system) {
  ErgebnisWriter writer(document, language, system);
  for (int32_t i = 0; i < konfigurationen.Count(); ++i) writer.Add(konfigurationen.At(i));
  return writer.Finish();
}

}  // namespace statics
