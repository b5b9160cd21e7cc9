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

// Where the part positions of a configuration go. A configuration of many
// modules has hundreds of thousands of them; as document nodes they took ten
// times the memory of their text, so they are written as text straight into
// the answer, one group after the other: a first pass finds the groups in the
// order their first items come (where the document would place them), then
// one pass per group writes its items in the order they come.
class TPositionen {
 public:
  virtual ~TPositionen() = default;
  // Whether items of the group are wanted; asked before they are read.
  virtual bool Will(const char* gruppe) const = 0;
  // A point item "Koord".
  virtual void Koord(const char* gruppe, const TPoint3D& p) = 0;
  // An item of one point P1 ("Sicherung", "Verbinder").
  virtual void Position(const char* gruppe, const char* item, const TPoint3D& p1) = 0;
  // A piece from P1 to P2 ("Schiene", "Teleskop").
  virtual void Stueck(const char* gruppe, const char* item, const TPoint3D& p1, const TPoint3D& p2) = 0;
  // A sheet of a size group ("Wellblech" with its "WellblechKoords").
  virtual void Blech(const char* gruppe, const char* item, const char* koords, double laenge, double breite,
                     const TPoint3D& p) = 0;
};

void Offen(std::string& text, const char* tag) {
  text += '<';
  text += tag;
  text += '>';
}
void Zu(std::string& text, const char* tag) {
  text += "</";
  text += tag;
  text += '>';
}
// A number's text holds digits, sign, point, exponent or NAN/INF: nothing to escape.
void Wert(std::string& text, const char* tag, const std::string& wert) {
  Offen(text, tag);
  text += wert;
  Zu(text, tag);
}
void Punkt(std::string& text, const char* tag, const TPoint3D& p) {
  Offen(text, tag);
  Wert(text, "x", xml::FormatNumber(p.X));
  Wert(text, "y", xml::FormatNumber(p.Y));
  Wert(text, "z", xml::FormatNumber(p.Z));
  Zu(text, tag);
}

// A sheet size as written, and as it reads back from its text (sizes that
// read back equal share their group).
struct TBlechGroesse {
  std::string Laenge, Breite;
  double GelesenL = 0, GelesenB = 0;
  const char* Item = "";
  const char* Koords = "";
  TBlechGroesse(double laenge, double breite, const char* item, const char* koords)
      : Laenge(xml::FormatNumber(laenge)),
        Breite(xml::FormatNumber(breite)),
        GelesenL(xml::ParseNumber(Laenge)),
        GelesenB(xml::ParseNumber(Breite)),
        Item(item),
        Koords(koords) {}
  bool Gleich(const TBlechGroesse& o) const {
    return platform::SameValue(GelesenL, o.GelesenL) && platform::SameValue(GelesenB, o.GelesenB);
  }
};

// The first pass: the groups in the order of their first items, and the
// sheet sizes of a sheet group in the order of their first sheets.
class TGruppenFolge final : public TPositionen {
 public:
  struct Gruppe {
    const char* Name;
    std::vector<TBlechGroesse> Groessen;
  };
  const std::vector<Gruppe>& Gruppen() const { return gruppen_; }

  bool Will(const char* gruppe) const override {
    const Gruppe* g = Finde(gruppe);
    return !g || !g->Groessen.empty();
  }
  void Koord(const char* gruppe, const TPoint3D&) override { Merke(gruppe); }
  void Position(const char* gruppe, const char*, const TPoint3D&) override { Merke(gruppe); }
  void Stueck(const char* gruppe, const char*, const TPoint3D&, const TPoint3D&) override { Merke(gruppe); }
  void Blech(const char* gruppe, const char* item, const char* koords, double laenge, double breite,
             const TPoint3D&) override {
    Gruppe& g = Merke(gruppe);
    const TBlechGroesse neu(laenge, breite, item, koords);
    for (const TBlechGroesse& s : g.Groessen) {
      if (s.Gleich(neu)) return;
    }
    g.Groessen.push_back(neu);
  }

 private:
  const Gruppe* Finde(const char* name) const {
    for (const Gruppe& g : gruppen_) {
      if (std::strcmp(g.Name, name) == 0) return &g;
    }
    return nullptr;
  }
  Gruppe& Merke(const char* name) {
    if (const Gruppe* g = Finde(name)) return const_cast<Gruppe&>(*g);
    gruppen_.push_back({name, {}});
    return gruppen_.back();
  }

  std::vector<Gruppe> gruppen_;
};

// A pass that writes the items of one group (of one sheet size) as text.
class TGruppenText final : public TPositionen {
 public:
  TGruppenText(std::string& text, const char* gruppe, const TBlechGroesse* groesse = nullptr)
      : text_(text), gruppe_(gruppe), groesse_(groesse) {}

  bool Will(const char* gruppe) const override { return std::strcmp(gruppe, gruppe_) == 0; }
  void Koord(const char* gruppe, const TPoint3D& p) override {
    if (Will(gruppe)) Punkt(text_, "Koord", p);
  }
  void Position(const char* gruppe, const char* item, const TPoint3D& p1) override {
    if (!Will(gruppe)) return;
    Offen(text_, item);
    Punkt(text_, "P1", p1);
    Zu(text_, item);
  }
  void Stueck(const char* gruppe, const char* item, const TPoint3D& p1, const TPoint3D& p2) override {
    if (!Will(gruppe)) return;
    Offen(text_, item);
    Punkt(text_, "P1", p1);
    Punkt(text_, "P2", p2);
    Zu(text_, item);
  }
  void Blech(const char* gruppe, const char* item, const char* koords, double laenge, double breite,
             const TPoint3D& p) override {
    if (Will(gruppe) && groesse_ && groesse_->Gleich(TBlechGroesse(laenge, breite, item, koords))) {
      Punkt(text_, "Koord", p);
    }
  }

 private:
  std::string& text_;
  const char* gruppe_;
  const TBlechGroesse* groesse_;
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

void WritePositions(TPositionen& ziel, const char* gruppe, const TUniversalList* positionen) {
  if (!positionen || !ziel.Will(gruppe)) return;
  for (int32_t i = 0; i < positionen->Count(); ++i) ziel.Koord(gruppe, GetKoordP1(positionen->At(i)));
}

// The strand's rail and telescope pieces (Pendix only), upper or lower layer:
// the rail from start to end, the telescope piece L back from the end
// towards the start when the strand runs across the eave (equal x), else L
// back along x.
void WriteStrandPieces(TPositionen& ziel, const TUniversalObject* strang, bool oben) {
  const char* schienen = oben ? "SchienenObenKoords" : "SchienenUntenKoords";
  const char* teleskope = oben ? "TeleskopObenKoords" : "TeleskopUntenKoords";
  if (!ziel.Will(schienen) && !ziel.Will(teleskope)) return;
  const TUniversalObject* koords = GetSchienenKoords(strang);
  const TPoint3D p1 = GetKoordP1(koords);
  const TPoint3D p2 = GetKoordP2(koords);
  ziel.Stueck(schienen, "Schiene", p1, p2);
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
  ziel.Stueck(teleskope, "Teleskop", s, p2);
}

// The values of the configuration into its element.
void WriteValues(const TXMLKonfigurationType& k, TUniversalObject* konfiguration, int32_t language) {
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
}

// The part positions of the configuration, in the order the groups take
// their items.
void WritePositions(TPositionen& positionen, TUniversalObject* konfiguration, int32_t system) {
  const TUniversalObject* kreuzschienenTyp = GetKreuzschienenTyp(konfiguration);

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
  const TUniversalList* sicherungen = GetRutschsicherungen(konfiguration);
  if (sicherungen && positionen.Will("SicherungsKoords")) {
    for (int32_t i = 0; i < sicherungen->Count(); ++i) {
      positionen.Position("SicherungsKoords", "Sicherung", GetKoordP1(sicherungen->At(i)));
    }
  }

  // Splices: with cross rails, those whose layer matches the rail orientation join cross rails.
  const TUniversalList* verbinder = GetSchienenverbinder(konfiguration);
  if (verbinder && (positionen.Will("VerbinderUntenKoords") || positionen.Will("VerbinderObenKoords"))) {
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
  const TUniversalList* adapter = GetAdapterList(konfiguration);
  if (adapter && (positionen.Will("AdapterObenKoords") || positionen.Will("AdapterUntenKoords") ||
                  positionen.Will("AdapterMitteKoords"))) {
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
  WriteValues(element, konfiguration, language_);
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
  TGruppenFolge folge;
  WritePositions(folge, konfiguration, system_);
  for (const TGruppenFolge::Gruppe& g : folge.Gruppen()) {
    Offen(text_, g.Name);
    if (g.Groessen.empty()) {
      TGruppenText gruppe(text_, g.Name);
      WritePositions(gruppe, konfiguration, system_);
    }
    for (const TBlechGroesse& groesse : g.Groessen) {
      Offen(text_, groesse.Item);
      Wert(text_, "Laenge", groesse.Laenge);
      Wert(text_, "Breite", groesse.Breite);
      Offen(text_, groesse.Koords);
      TGruppenText gruppe(text_, g.Name, &groesse);
      WritePositions(gruppe, konfiguration, system_);
      Zu(text_, groesse.Koords);
      Zu(text_, groesse.Item);
    }
    Zu(text_, g.Name);
  }
  // The planning data of a written configuration is no longer needed.
  if (TUniversalList* kinder = konfiguration->Children()) kinder->Clear();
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
