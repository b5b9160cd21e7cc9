/*
 * Turns the text of an XML request into the four parameter objects, language, system and country
 * that a calculation starts from. ReadXmlRequest parses the text and fills the house first, then
 * the loads, then the planning. The order matters: the module positions are computed from the roof
 * form and angles already stored on the house and from the module size and orientation already
 * stored on the planning object. The helpers write straight into these shared objects, and a
 * refused value leaves by exception, so the caller never receives a half-filled request.
 */
#include "statics/service/XmlRequestReader.h"

#include <cmath>
#include <string>

#include "objectstore/StoreBase.h"
#include "platform/NumberFormat.h"
#include "productstore/ArticleFilters.h"
#include "productstore/DBModulList.h"
#include "statics/construction/ArticleSource.h"
#include "statics/construction/MeldungsTexte.h"
#include "statics/construction/ProductTableReader.h"
#include "statics/model/Exponiert.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/ValueRanges.h"
#include "statics/service/XMLParameterInterface.h"

namespace statics {

namespace {

// The range 0 to 3 is written out in the sentence, so it has to change together with the test of
// request.Land in ReadXmlRequest.
constexpr const char* kLandOhneLasten =
    "Die Lasten des Landes %s können mit einer XML-Anfrage nicht übergeben werden; "
    "XML-Anfragen gelten für die Länder 0 bis 3.";

// Filled by position: modules and rows as sent, then the two limits in the same order.
constexpr const char* kZuVieleModule =
    "Die Anfrage enthält %s Module in %s Reihen; zulässig sind höchstens %s Module in %s Reihen.";

constexpr const char* kAuswahl = "Die Anfrage wurde abgewiesen: >%s< %s ist nicht zulässig; zulässig sind %s bis %s.";
// "Ungültiger Wert" in the language tables: the refusal in the request's language.
constexpr int32_t kTextUngueltigerWert = 1144024;

// Pi / 180, since std::cos and std::sin take radians: 30 degrees become about 0.5236.
constexpr double kGradInBogenmass = 0.017453292519943295;

// An enumerated request value, read whole: a value outside its choices is
// refused as it was sent, never stored by its low bits as another choice.
int32_t Choice(int32_t value, const char* element, int32_t min, int32_t max) {
  // Both bounds are admissible: with 1 to 5, the values 1 and 5 pass while 0 and 6 are refused.
  if (value >= min && value <= max) return value;
  const std::string wert = std::to_string(value);
  const std::string von = std::to_string(min);
  const std::string bis = std::to_string(max);
  // German, and a language without tables, keep the service's own sentence.
  const uint8_t sprache = GetMeldungsSprache();
  // The table is asked only for languages 1 to 4. Any other language, or an empty table text, ends
  // in the German sentence below. Otherwise a Befestigungsart of 3 is reported as the translated
  // text followed by ": >Befestigungsart< 3 (0 - 2)".
  const std::string ungueltig = sprache >= 1 && sprache <= 4 ? GetMeldungsText(kTextUngueltigerWert) : std::string();
  if (ungueltig.empty()) throw ERequestRefused(StoreFormat(kAuswahl, {element, wert, von, bis}));
  throw ERequestRefused(ungueltig + ": >" + element + "< " + wert + " (" + von + " - " + bis + ")");
}

// The setters are not independent, as some derive further members, so their order is part of the
// result. A refused choice throws midway and leaves the house partly filled.
void ReadHaus(const TXMLHausParameterType& xml, TUniversalObject* haus) {
  SetDachform(haus, Choice(xml.Dachform(), "Dachform", 1, 5));
  SetGebaeudelaenge(haus, xml.Gebaeudelaenge());
  SetGebaeudebreite(haus, xml.Gebaeudebreite());
  SetGebaeudehoehe(haus, xml.Gebaeudehoehe());
  SetTraufwinkel(haus, xml.Traufwinkel());
  SetGiebelwinkel(haus, xml.Giebelwinkel());
  SetTraufueberhang(haus, xml.Traufueberhang());
  SetFirstueberhang(haus, xml.Firstueberhang());
  // Replaces the verge overhang the setters above derived for hipped roofs.
  SetOrtsueberhang(haus, xml.Ortsueberhang());
  SetBefestigungsart(haus, Choice(xml.Befestigungsart(), "Befestigungsart", 0, 2));
  // The request carries a single set of spacing, width and height. The fastening kind stored just
  // above decides whether it describes rafters (0) or purlins (1); for 2 the three values are not
  // read.
  switch (GetBefestigungsart(haus)) {
    case 0:
      SetSparrenabstand(haus, xml.Befestigerabstand());
      SetSparrenbreite(haus, platform::RoundHalfEven(xml.Befestigerbreite()));
      SetSparrenhoehe(haus, platform::RoundHalfEven(xml.Befestigerhoehe()));
      break;
    case 1:
      SetPfettenabstand(haus, xml.Befestigerabstand());
      SetPfettenbreite(haus, platform::RoundHalfEven(xml.Befestigerbreite()));
      SetPfettenhoehe(haus, platform::RoundHalfEven(xml.Befestigerhoehe()));
      break;
    default:
      break;  // battens: no members of their own
  }
  // The request counts coverings from 0, the house model from 1; any other
  // value is no covering (0), whatever its low bits.
  const int32_t deckung = xml.Dacheindeckungsart();
  // Coverings 0 to 4 are stored as 1 to 5; a 5 or -1 becomes 0 and is not refused, unlike the
  // values that go through Choice.
  SetDacheindeckungsart(haus, deckung >= 0 && deckung <= 4 ? deckung + 1 : 0);
  SetLattenabstand(haus, xml.Lattenabstand());
  SetLattenbreite(haus, xml.Lattenbreite());
  SetLattenhoehe(haus, xml.Lattenhoehe());
  SetUnterkonstruktion(haus, Choice(xml.Unterkonstruktion(), "Unterkonstruktion", 1, 3));
}

// Germany, France, Spain and Italy keep these five values under the same ids
// (their load objects share these setters; for France 80015 is the accidental
// load of the region, as the request carries it).
void ReadLasten(const TXMLLastParameterType& xml, TUniversalObject* lasten) {
  LastParameterList::SetGelaendehoehe(lasten, static_cast<double>(xml.Gelaendehoehe()));
  LastParameterList::SetGeschwindigkeitsdruck(lasten, xml.Boeengeschwindigkeitsdruck());
  LastParameterList::SetSchneelast(lasten, xml.Schneelast());
  LastParameterList::SetSchneelastAussergewoehnlich(lasten, xml.aussergewoehnlicheLast());
  LastParameterList::SetExponierteLage(lasten, xml.Exponiert());
}

// The request gives one corner per module; the opposite corner is derived from module size,
// orientation and roof pitch. All of these must therefore be stored on haus and planung before the
// call.
void ReadModulStraenge(const TXMLModulKoordinatenType& xml, const TUniversalObject* haus, TUniversalObject* planung) {
  const TUniversalObject* modultyp = GetModultyp(planung);
  double a = 0.0;  // extent along the eave
  double b = 0.0;  // extent down the slope
  switch (GetModulausrichtung(planung)) {
    case 0:
      a = TModulListe::GetWidth(modultyp);
      b = TModulListe::GetLength(modultyp);
      break;
    case 1:
      a = TModulListe::GetLength(modultyp);
      b = TModulListe::GetWidth(modultyp);
      break;
    default:
      break;
  }
  // Forms 1 to 4 take the eave angle and form 5 the gable angle. ReadHaus admits no other form, so
  // the 0 is only a starting value.
  double neigung = 0.0;
  const int32_t form = GetDachform(haus);
  if (form >= 1 && form <= 4) neigung = GetTraufwinkel(haus);
  if (form == 5) neigung = GetGiebelwinkel(haus);
  const double phi = neigung * kGradInBogenmass;
  // Splits the extent down the slope into its horizontal and vertical parts: b = 2000 at 30
  // degrees gives dy of about 1732 and dz = 1000.
  const double dy = b * std::cos(phi);
  const double dz = b * std::sin(phi);

  // Every module and row costs a search for a free object id, so their
  // number is bounded before anything is added.
  const std::vector<TXMLModulStrangType> straenge = xml.Items();
  size_t anzahlModule = 0;
  for (const TXMLModulStrangType& strang : straenge) anzahlModule += static_cast<size_t>(strang.Count());
  // Either limit alone is enough to refuse, and both are inclusive: 50000 modules in 10000 rows
  // pass, 50001 modules do not.
  if (straenge.size() > kMaxModulreihen || anzahlModule > kMaxModule) {
    throw xml::EXmlReadError(StoreFormat(
        kZuVieleModule, {std::to_string(anzahlModule), std::to_string(straenge.size()), std::to_string(kMaxModule),
                         std::to_string(kMaxModulreihen)}));
  }

  TUniversalList* reihen = GetModulStraenge(planung);
  for (const TXMLModulStrangType& strang : straenge) {
    // The row is added before its coordinates are read, so a row without modules stays in the list
    // as an empty one.
    TUniversalList* reihe = AddModulStrang(*reihen);
    for (const TXMLKoordType& koord : strang.Items()) {
      const cad::TPoint3D p1{koord.x(), koord.y(), koord.z()};
      // x grows along the eave while y and z fall down the slope. With a = 1000, dy = 1732 and dz
      // = 1000, the corner (0, 5000, 3000) leads to (1000, 3268, 2000).
      const cad::TPoint3D p2{p1.X + a, p1.Y - dy, p1.Z - dz};
      TModulKoords::AddModulKoord(*reihe, p1, p2);
    }
  }
}

// The adapters and sheets the request names, looked up in the product files.
void ReadQuarnArtikel(const TXMLPlanugsparameterType& xml, const TUniversalObject* haus, TUniversalObject* planung,
                      int32_t land) {
  DataFolderArticleSource source;
  ProductTableReader reader(source);
  const int substructure = GetUnterkonstruktion(haus);

  // The adapters depend on the module orientation, which must already be stored on planung.
  std::unique_ptr<TLumoraHooks> adapter = reader.ReadAdapter(GetModulausrichtung(planung), 1);
  FilterBySubstructure(*adapter, substructure);
  // A requested number that matches no remaining article raises nothing; its setter is simply not
  // called. The three tests are independent, so one article can serve as upper, lower and middle
  // adapter.
  for (int32_t i = 0; i < adapter->Count(); ++i) {
    const TUniversalObject* artikel = adapter->At(i);
    const std::string nummer = TLumoraHooks::GetItemNo(artikel);
    if (nummer == xml.AdapterOben()) SetAdapterOben(planung, artikel);
    if (nummer == xml.AdapterUnten()) SetAdapterUnten(planung, artikel);
    if (nummer == xml.AdapterMitte()) SetAdapter(planung, artikel);
  }

  std::unique_ptr<TQuarnBleche> bleche = reader.ReadQuarnBleche(1, land);
  FilterBySubstructure(*bleche, substructure);
  for (int32_t i = 0; i < bleche->Count(); ++i) {
    const TUniversalObject* artikel = bleche->At(i);
    const std::string nummer = TQuarnBleche::GetItemNo(artikel);
    const TBlechTyp typ = TQuarnBleche::GetBlechTyp(artikel);
    // Number and sheet type must both match: the number of a left sheet sent as BlechOben selects
    // nothing. The lower seal is matched against btFueller, not against a sealing type.
    if (nummer == xml.BlechOben() && typ == btOben) SetBlechOben(planung, artikel);
    if (nummer == xml.BlechUnten() && typ == btUnten) SetBlechUnten(planung, artikel);
    if (nummer == xml.BlechLinks() && typ == btLinks) SetBlechLinks(planung, artikel);
    if (nummer == xml.BlechRechts() && typ == btRechts) SetBlechRechts(planung, artikel);
    if (nummer == xml.AbdichtungOben() && typ == btAbdichtungOben) SetAbdichtungOben(planung, artikel);
    if (nummer == xml.AbdichtungUnten() && typ == btFueller) SetAbdichtungUnten(planung, artikel);
    if (nummer == xml.AbdichtungSeite() && typ == btAbdichtungSeitlich) SetAbdichtungSeitlich(planung, artikel);
  }

  SetDripStop(planung, xml.DripStop());
  SetEckBleche(planung, xml.EckBleche());
}

}  // namespace

XmlRequest ReadXmlRequest(pugi::xml_document& document, std::string_view text) {
  XmlRequest request;
  request.ParamList = std::make_unique<TUniversalList>();
  // The list lives on the heap, so this reference and the object pointers below stay valid while
  // request is moved or returned.
  TUniversalList& list = *request.ParamList;
  TUniversalObject* haus = list.Add(nullptr, 1, "Haus");
  TUniversalObject* lasten = list.Add(nullptr, 2, "Lasten");
  TUniversalObject* planung = list.Add(nullptr, 3, "Planung");
  TUniversalObject* exponiert = list.Add(nullptr, 4, "Exponiert");
  InitPlanungsListen(planung);

  xml::LoadDocument(document, text);
  const TXMLParameterListeType root = GetParameterListe(document);
  request.Language = root.Language();
  // Refusals while reading speak the request's language where the tables hold it.
  const TMeldungsSpracheFuerAufruf sprache(request.Language);
  // Read after the message language is set, so that a refusal can already use it.
  request.System = Choice(root.System(), "System", 0, 2);
  request.Land = root.Land();
  if (request.Land < 0 || request.Land > 3) {
    throw xml::EXmlReadError(StoreFormat(kLandOhneLasten, {std::to_string(request.Land)}));
  }

  ReadHaus(root.HausParameter(), haus);

  const TXMLLastParameterType last = root.LastParameter();
  ReadLasten(last, lasten);
  // Sent among the load values but stored on its own object, not on lasten.
  SetTopographieBeiwert(exponiert, last.Topographiebeiwert());

  const TXMLPlanugsparameterType plan = root.Planugsparameter();
  TUniversalObject* modultyp = planung->ProvideChildren()->Add(nullptr, TModulListe::ItemKey, "Modultyp");
  TModulListe::SetWeight(modultyp, plan.Modulgewicht());
  TModulListe::SetLength(modultyp, plan.Modullaenge());
  TModulListe::SetWidth(modultyp, plan.Modulbreite());
  TModulListe::SetHeight(modultyp, plan.Modulhoehe());
  SetModulausrichtung(planung, Choice(plan.Modulausrichtung(), "Modulausrichtung", 0, 1));
  SetSchienenausrichtung(planung, plan.Schienenausrichtung());
  // Not taken from the request: each one is calculated with this same value.
  SetDurchbiegungsgrenze(planung, 300.0);
  SetKlemmungKurzeSeite(planung, plan.KlemmungKurzeSeite());
  // The same flag is kept on the planning object and on the module type, so both have to be set
  // together.
  TModulListe::SetShortSide(modultyp, plan.KlemmungKurzeSeite());

  ReadModulStraenge(plan.ModulKoordinaten(), haus, planung);

  // Only system 1 opens the product files here, so an unreadable file cannot fail a request for 0
  // or 2.
  if (request.System == 1) ReadQuarnArtikel(plan, haus, planung, request.Land);

  // Systems 0 and 1 differ only in the choice per base rail; for system 2 neither setter is
  // called.
  switch (request.System) {
    case 0:
      SetFlag10122(planung, true);
      SetAuswahlJeBasisschiene(planung, true);
      break;
    case 1:
      SetFlag10122(planung, true);
      SetAuswahlJeBasisschiene(planung, false);
      break;
    default:
      break;
  }
  return request;
}

}  // namespace statics
