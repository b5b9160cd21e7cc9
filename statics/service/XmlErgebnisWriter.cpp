#include "statics/service/XmlErgebnisWriter.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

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

// The groups of part positions of one configuration, written as text
// straight away: a configuration of many modules has hundreds of thousands
// of positions, and as document nodes they took ten times the memory of
// their text. A group stands where its first item was given, its items in
// the order given, as the document would place them.
class TPositionsText {
 public:
  // A point item ("Koord") of the group.
  void Koord(const char* gruppe, const TPoint3D& p) { Punkt(Items(gruppe), "Koord", p); }
  // An item of one point P1 ("Sicherung", "Verbinder").
  void Position(const char* gruppe, const char* item, const TPoint3D& p1) {
    std::string& text = Items(gruppe);
    Offen(text, item);
    Punkt(text, "P1", p1);
    Zu(text, item);
  }
  // A piece from P1 to P2 ("Schiene", "Teleskop").
  void Stueck(const char* gruppe, const char* item, const TPoint3D& p1, const TPoint3D& p2) {
    std::string& text = Items(gruppe);
    Offen(text, item);
    Punkt(text, "P1", p1);
    Punkt(text, "P2", p2);
    Zu(text, item);
  }
  // A sheet of the size group ("Wellblech" with "WellblechKoords") of equal
  // length and width as written, appended to the group when new.
  void Blech(const char* gruppe, const char* item, const char* koords, double laenge, double breite,
             const TPoint3D& p) {
    Gruppe& g = Finde(gruppe);
    const std::string l = xml::FormatNumber(laenge);
    const std::string b = xml::FormatNumber(breite);
    // Sizes compare as they read back from their text.
    const double gelesenL = xml::ParseNumber(l);
    const double gelesenB = xml::ParseNumber(b);
    Groesse* groesse = nullptr;
    for (Groesse& s : g.Groessen) {
      if (platform::SameValue(s.Laenge, gelesenL) && platform::SameValue(s.Breite, gelesenB)) {
        groesse = &s;
        break;
      }
    }
    if (!groesse) {
      g.Groessen.push_back({gelesenL, gelesenB, {}});
      groesse = &g.Groessen.back();
      std::string& kopf = groesse->Text;
      Offen(kopf, item);
      Wert(kopf, "Laenge", l);
      Wert(kopf, "Breite", b);
      Offen(kopf, koords);
      groesse->Item = item;
      groesse->Koords = koords;
    }
    Punkt(groesse->Text, "Koord", p);
  }

  // Appends every group and gives its memory back.
  void AppendTo(std::string& text) {
    for (Gruppe& g : gruppen_) {
      Offen(text, g.Name);
      text += g.Items;
      for (Groesse& s : g.Groessen) {
        text += s.Text;
        Zu(text, s.Koords);
        Zu(text, s.Item);
        std::string().swap(s.Text);
      }
      Zu(text, g.Name);
      std::string().swap(g.Items);
    }
    gruppen_.clear();
  }

 private:
  struct Groesse {
    double Laenge = 0, Breite = 0;
    std::string Text;  // from the item's opening tag to its last point
    const char* Item = "";
    const char* Koords = "";
  };
  struct Gruppe {
    const char* Name;
    std::string Items;
    std::vector<Groesse> Groessen;
  };

  Gruppe& Finde(const char* name) {
    for (Gruppe& g : gruppen_) {
      if (std::strcmp(g.Name, name) == 0) return g;
    }
    gruppen_.push_back({name, {}, {}});
    return gruppen_.back();
  }
  std::string& Items(const char* name) { return Finde(name).Items; }

  static void Offen(std::string& text, const char* tag) {
    text += '<';
    text += tag;
    text += '>';
  }
  static void Zu(std::string& text, const char* tag) {
    text += "</";
    text += tag;
    text += '>';
  }
  // A number's text holds digits, sign, point, exponent or NAN/INF: nothing to escape.
  static void Wert(std::string& text, const char* tag, const std::string& wert) {
    Offen(text, tag);
    text += wert;
    Zu(text, tag);
  }
  static void Punkt(std::string& text, const char* tag, const TPoint3D& p) {
    Offen(text, tag);
    Wert(text, "x", xml::FormatNumber(p.X));
    Wert(text, "y", xml::FormatNumber(p.Y));
    Wert(text, "z", xml::FormatNumber(p.Z));
    Zu(text, tag);
  }

  std::vector<Gruppe> gruppen_;
};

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

void WritePositions(TPositionsText& text, const char* gruppe, const TUniversalList* positionen) {
  if (!positionen) return;
  for (int32_t i = 0; i < positionen->Count(); ++i) text.Koord(gruppe, GetKoordP1(positionen->At(i)));
}

// The strand's rail and telescope pieces (Pendix only), upper or lower layer:
// the rail from start to end, the telescope piece L back from the end
// towards the start when the strand runs across the eave (equal x), else L
// back along x.
void WriteStrandPieces(TPositionsText& text, const TUniversalObject* strang, bool oben) {
  const TUniversalObject* koords = GetSchienenKoords(strang);
  const TPoint3D p1 = GetKoordP1(koords);
  const TPoint3D p2 = GetKoordP2(koords);
  text.Stueck(oben ? "SchienenObenKoords" : "SchienenUntenKoords", "Schiene", p1, p2);
  const double l = GetTeleskoplaenge(strang);
  if (!(l > 0.0)) return;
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
  text.Stueck(oben ? "TeleskopObenKoords" : "TeleskopUntenKoords", "Teleskop", s, p2);
}

// The values of the configuration into its element; the positions of its
// parts into `positionen`, which follow the values in the element.
void WriteConfiguration(const TXMLKonfigurationType& k, TPositionsText& positionen,
                        TUniversalObject* konfiguration, int32_t language, int32_t system) {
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
      WritePositions(positionen, kreuzschienenTyp ? "PavrocksKoords" : "HakenKoords", GetHakenKoords(strang));
      WritePositions(positionen, "HalterKoords", GetClampKoords(strang));
      WritePositions(positionen, "HalterKoords", GetEndClampKoords(strang));
      if (system == 0) WriteStrandPieces(positionen, strang, true);
    }
  }

  // Cross-rail strands.
  if (const TUniversalObject* kreuzschienen = GetKreuzschienen(konfiguration)) {
    const int32_t n = GetAnzahlStraenge(kreuzschienen);
    for (int32_t i = 0; i < n; ++i) {
      const TUniversalObject* strang = GetStrang(kreuzschienen, i);
      if (!strang) continue;
      WritePositions(positionen, "HakenKoords", GetHakenKoords(strang));
      if (system == 0) WriteStrandPieces(positionen, strang, false);
    }
  }

  // Slip protections.
  if (const TUniversalList* sicherungen = GetRutschsicherungen(konfiguration)) {
    for (int32_t i = 0; i < sicherungen->Count(); ++i) {
      positionen.Position("SicherungsKoords", "Sicherung", GetKoordP1(sicherungen->At(i)));
    }
  }

  // Splices: with cross rails, those whose layer matches the rail orientation join cross rails.
  if (const TUniversalList* verbinder = GetSchienenverbinder(konfiguration)) {
    const bool querAusrichtung = GetSchienenausrichtung(konfiguration) == 1;
    for (int32_t i = 0; i < verbinder->Count(); ++i) {
      const TUniversalObject* v = verbinder->At(i);
      const bool lage = static_cast<uint8_t>(GetSchienenverbinderLage(v)) == 1;
      const bool unten = kreuzschienenTyp && lage == querAusrichtung;
      positionen.Position(unten ? "VerbinderUntenKoords" : "VerbinderObenKoords", "Verbinder",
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
        positionen.Koord("AdapterObenKoords", p);
      } else if (platform::SameValue(p.Y, unten)) {
        positionen.Koord("AdapterUntenKoords", p);
      } else {
        positionen.Koord("AdapterMitteKoords", p);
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
        case btOben: positionen.Koord("AbdeckungObenKoords", p); break;
        case btUnten: positionen.Koord("AbdeckungUntenKoords", p); break;
        case btLinks: positionen.Koord("AbdeckungLinksKoords", p); break;
        case btRechts: positionen.Koord("AbdeckungRechtsKoords", p); break;
        case btFeld:
          positionen.Blech("Wellbleche", "Wellblech", "WellblechKoords", TQuarnBleche::GetLength(artikel),
                           TQuarnBleche::GetWidth(artikel), p);
          break;
        case btEckeLinks:
        case btEckeRechts:
          positionen.Blech("Eckbleche", "Eckblech", "EckblechKoords", TQuarnBleche::GetLength(artikel),
                           TQuarnBleche::GetWidth(artikel), p);
          break;
        default: break;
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
  TPositionsText positionen;
  WriteConfiguration(element, positionen, konfiguration, language_, system_);
  // The planning data of a written configuration is no longer needed.
  if (TUniversalList* kinder = konfiguration->Children()) kinder->Clear();
  // The element's values, then its positions before its end tag.
  const size_t anfang = text_.size();
  xml::AppendNodeText(element.Node(), text_);
  root.Clear();
  static constexpr std::string_view kEnde = "</Konfiguration>";
  if (std::string_view(text_).substr(anfang).ends_with(kEnde)) {
    text_.resize(text_.size() - kEnde.size());
  } else {
    text_.resize(text_.size() - 2);  // "<Konfiguration/>" of an element without values
    text_ += '>';
  }
  positionen.AppendTo(text_);
  text_ += kEnde;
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
