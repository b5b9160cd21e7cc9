// The result document: its number form and escaping through the binding, and
// configurations written as "Ergebnisliste" compared byte for byte with
// documents written by hand.

#include "statics/service/XmlErgebnisWriter.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "productstore/ArticleFieldIds.h"
#include "productstore/ArticleFields.h"
#include "productstore/DBQuarnBlech_.h"
#include "statics/model/BereichsErgebnisse.h"
#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/model/Stueckliste.h"
#include "statics/service/XMLErgebnisInterface.h"

namespace statics {
namespace {

using cad::TPoint3D;
using namespace ergebnis;

// ---- Binding -----------------------------------------------------------------------------

TEST(XmlErgebnisBinding, NumbersAreWrittenInOneFormWhateverTheLocale) {
  // One number and the exact text that must stand in the element after SetAuslastung.
  struct Case {
    double value;
    const char* text;
  };
  // At most 15 significant digits are kept, so 0.1 + 0.2, stored as 0.30000000000000004, is
  // written as 0.3, and 2/3 ends in a rounded 7. The exponent form starts below 0.0001 and at
  // 1E15: 0.0001 and 999999999999999 on the near side of each limit stay plain, while 0.00005
  // becomes 5E-5.
  const Case cases[] = {{1.0, "1"},          {0.5, "0.5"},       {0.1 + 0.2, "0.3"},   {0.00005, "5E-5"},
                        {0.0001, "0.0001"},  {0.85, "0.85"},     {1250, "1250"},       {-37.5, "-37.5"},
                        {1.5e-7, "1.5E-7"},  {1e15, "1E15"},     {-2.25e20, "-2.25E20"}, {0.0, "0"},
                        {999999999999999.0, "999999999999999"}, {2.0 / 3.0, "0.666666666666667"}};
  // A null locale only queries. The name is copied into a string because the next setlocale call
  // may overwrite the buffer it came from.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // Where this locale is not installed, setlocale returns null and changes nothing, so the cases
  // still run, but under the previous locale. Where it is installed, its decimal comma must not
  // reach the text.
  const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  pugi::xml_document doc;
  const TXMLKonfigurationType k = GetErgebnisliste(doc).Add();
  for (const Case& c : cases) {
    // The same element is set again for each case. The expected text holds a single Auslastung, so
    // setting must replace the old value and not append a second element.
    k.SetAuslastung(c.value);
    EXPECT_EQ(ErgebnisText(doc), std::string("<Ergebnisliste><Konfiguration><Auslastung>") + c.text +
                                     "</Auslastung></Konfiguration></Ergebnisliste>");
  }
  // The locale belongs to the whole process, so it is put back for the tests that follow. The loop
  // uses EXPECT and not ASSERT, so a failing case still gets here.
  if (german) std::setlocale(LC_ALL, previous.c_str());
}

TEST(XmlErgebnisBinding, TextsAreEscapedAndReadBackUnchanged) {
  pugi::xml_document doc;
  const TXMLArtikelType a = GetErgebnisliste(doc).Add().Stueckliste().Add();
  // In element text only <, > and & are replaced. Quotation marks and umlauts must come through as
  // they are.
  a.SetBeschreibung("Haken <Pfanne> & \"Ziegel\" äö");
  // Setting an empty text still creates the element, written as <ArtikelNr/>. Fields that were not
  // set, such as Anzahl here, leave no element at all.
  a.SetArtikelNr("");
  const std::string text = ErgebnisText(doc);
  EXPECT_EQ(text,
            "<Ergebnisliste><Konfiguration><Stueckliste><Artikel><Beschreibung>Haken &lt;Pfanne&gt; &amp; "
            "\"Ziegel\" äö</Beschreibung><ArtikelNr/></Artikel></Stueckliste></Konfiguration></Ergebnisliste>");
  // The text is parsed into a second document, so the values read below come from the written form
  // and not from the nodes that were set.
  pugi::xml_document back;
  xml::LoadDocument(back, text);
  const TXMLArtikelType read = GetErgebnisliste(back)[0].Stueckliste()[0];
  EXPECT_EQ(read.Beschreibung(), "Haken <Pfanne> & \"Ziegel\" äö");
  EXPECT_EQ(read.ArtikelNr(), "");
  EXPECT_THROW(read.Anzahl(), xml::EXmlReadError);  // missing integer
}

TEST(XmlErgebnisBinding, AReaderAcceptsEveryDeclaredElement) {
  pugi::xml_document doc;
  // Nachgewiesen stands behind DachlattenKoords here, while the writer puts it first: elements are
  // found by name, not by position. The nine coordinates are all different, so a mix-up of points
  // or axes would show.
  xml::LoadDocument(doc,
                    "<Ergebnisliste><Konfiguration><DachlattenKoords><Dachlatte><P1><x>1</x><y>2</y><z>3</z></P1>"
                    "<P2><x>4</x><y>5</y><z>6</z></P2></Dachlatte></DachlattenKoords><Nachgewiesen>2</Nachgewiesen>"
                    "<Wellbleche><Wellblech><Laenge>3000</Laenge><Breite>1000</Breite><WellblechKoords><Koord>"
                    "<x>7</x><y>8</y><z>9</z></Koord></WellblechKoords></Wellblech></Wellbleche>"
                    "</Konfiguration></Ergebnisliste>");
  const TXMLKonfigurationType k = GetErgebnisliste(doc)[0];
  EXPECT_EQ(k.Nachgewiesen(), 2);
  EXPECT_DOUBLE_EQ(k.DachlattenKoords()[0].P2().y(), 5);
  EXPECT_DOUBLE_EQ(k.Wellbleche()[0].WellblechKoords()[0].z(), 9);
  EXPECT_DOUBLE_EQ(k.Wellbleche()[0].Laenge(), 3000);
  EXPECT_THROW(k.Auslastung(), xml::EXmlReadError);  // not given
  EXPECT_EQ(k.Haken().Beschreibung(), "");            // texts never fail
  // The root name is checked when the list is fetched, so a well-formed document of another kind
  // fails at once and not at its first field.
  pugi::xml_document other;
  xml::LoadDocument(other, "<ParameterListe/>");
  EXPECT_THROW(GetErgebnisliste(other), xml::EXmlReadError);
}

// ---- Writer ------------------------------------------------------------------------------

// Builders of configuration data.
class ErgebnisWriter : public ::testing::Test {
 protected:
  // Adds a configuration named K1, K2 and so on by its place in liste_. InitPlanungsListen has to
  // run before a test fills rails, adapters, sheets or the parts list, since the getters for these
  // are used without a null check.
  TUniversalObject* Konfiguration() {
    TUniversalObject* k = liste_.Add(nullptr, 20013, "K" + std::to_string(liste_.Count() + 1));
    InitPlanungsListen(k);
    return k;
  }
  // Articles live in a list of their own, so neither writing a configuration nor clearing liste_
  // removes them. A test can therefore use one article for two writes.
  TUniversalObject* Artikel(int32_t key) { return artikel_.Add(nullptr, key, "Artikel"); }
  // Sets the type and the two measures by which the writer sorts sheets into their elements.
  TUniversalObject* Blech(TBlechTyp typ, double laenge, double breite) {
    TUniversalObject* a = Artikel(TQuarnBleche::ItemKey);
    TQuarnBleche::SetBlechTyp(a, typ);
    TQuarnBleche::SetLength(a, laenge);
    TQuarnBleche::SetWidth(a, breite);
    return a;
  }
  // Each row gives one zone as rail cantilever, admissible rail cantilever, cross-rail cantilever,
  // admissible cross-rail cantilever. {0.45, 0.5, 0, 0} is thus a rail ratio of 0.45 / 0.5 = 0.9
  // and no load on a cross rail.
  static void Zonen(TUniversalObject* k, std::initializer_list<std::array<double, 4>> werte) {
    TUniversalList zonen;
    for (const auto& w : werte) {
      TUniversalObject* z = zonen.Add(nullptr, 5, "V1");
      SetBereichKragarmSchiene(z, w[0]);
      SetBereichKragarmZulSchiene(z, w[1]);
      SetBereichKragarmKreuzschiene(z, w[2]);
      SetBereichKragarmZulKreuzschiene(z, w[3]);
    }
    SetBereiche(k, &zonen);
  }
  // Language comes before system. Both are int32_t, so a swapped call would compile and silently
  // pick another description and another product line.
  std::string Write(int32_t language, int32_t system) {
    return WriteErgebnisliste(doc_, liste_, language, system);
  }

  TUniversalList liste_;
  TUniversalList artikel_;
  pugi::xml_document doc_;
};

// x, y, z of a point element as written.
std::string P(double x, double y, double z) {
  // Taking the formatter for the expected text is sound here because the number form itself is
  // compared with literal texts in the first test.
  return "<x>" + xml::FormatNumber(x) + "</x><y>" + xml::FormatNumber(y) + "</y><z>" + xml::FormatNumber(z) + "</z>";
}

TEST_F(ErgebnisWriter, NoConfigurationsGiveAnEmptyRoot) {
  EXPECT_EQ(Write(0, 0), "<Ergebnisliste/>");
  // A second call starts from an empty document.
  Konfiguration();
  // This result is dropped on purpose: the call leaves a configuration in doc_, which would
  // reappear in the next text if the writer did not empty the document first.
  Write(0, 0);
  liste_.Clear();
  EXPECT_EQ(Write(0, 0), "<Ergebnisliste/>");
}

TEST_F(ErgebnisWriter, PendixConfigurationWithRail) {
  TUniversalObject* k = Konfiguration();
  SetNachgewiesen(k, 2);
  SetAuslastungBefestiger(k, 0.5);
  TUniversalObject* haken = Artikel(20008);
  article::WriteText(haken, ArticleId::DescriptionDEU, "Dachhaken <Pfanne> & Ziegel");
  SetRoofHook(k, haken);
  TUniversalObject* schiene = Artikel(2001);
  article::WriteText(schiene, ArticleId::RailName, "Schiene 40");
  SetSchienenTyp(k, schiene);
  // The rail's Auslastung is the larger of stress and deflection, here max(0.4, 0.7) = 0.7. The
  // configuration's own Auslastung is the largest of all: max(0.5 fastener, 0.7 rail, 0.9
  // cantilever) = 0.9.
  SetAuslastungSpannungSchiene(k, 0.4);
  SetAuslastungDurchbiegungSchiene(k, 0.7);
  // Lies below the worst zone ratio of 0.9, so the expected AuslastungKragarm shows that the zones
  // count and not this value alone.
  SetAuslastungKragarmSchiene(k, 0.2);
  Zonen(k, {{0.45, 0.5, 0, 0}, {0.3, 1.0, 0, 0}});  // cantilever ratios 0.9 and 0.3
  // Quantity 2 and weight 1250 are written; the 10.0 between them has no element in the document.
  AddStuecklistenItem(GetStueckliste(k), "633-1000", "Schiene 40", 2, 10.0, 1250.0, "", "", "");
  AddStuecklistenItem(GetStueckliste(k), "633-XXXX", "Endklemme", 4, 1.0, 35.5, "", "", "");
  TUniversalObject* strang = AddStrang(GetSchienen(k), {0, 0, 0}, {5000, 0, 0});
  // The telescope is measured back from the strand's end point: on a rail from 0 to 5000, a length
  // of 800 gives a piece from 4200 to 5000.
  SetTeleskoplaenge(strang, 800);
  THakenKoords::AddHakenKoord(*GetHakenKoords(strang), {500, 0, 0});
  THakenKoords::AddHakenKoord(*GetHakenKoords(strang), {4500, 0, 0});
  // Module clamps and end clamps share the one element HalterKoords, the module clamps first. That
  // is why x = 1000 comes before x = 20 in the expected text.
  TModuleClampKoords::AddClampKoord(*GetClampKoords(strang), {1000, 0, 40});
  TModuleEndClampKoords::AddEndClampKoord(*GetEndClampKoords(strang), {20, 0, 40}, 1);
  AddStrang(GetSchienen(k), {0, 1200, 0}, {3000, 1200, 0});  // no telescope
  TRutschsicherungen::AddRutschsicherung(*GetRutschsicherungen(k), {10, -50, 0});
  TUniversalObject* verbinder = AddSchienenverbinder(*GetSchienenverbinder(k));
  SetSchienenverbinderKoord(verbinder, {2500, 0, 0});
  SetSchienenverbinderLage(verbinder, 1);  // no cross rail: always the upper layer

  // The whole text is compared, so it also fixes the order of the elements and the absence of
  // empty ones: without cross rails there is no Kreuzschienen and no TeleskopUntenKoords.
  const std::string expected =
      "<Ergebnisliste><Konfiguration>"
      "<Nachgewiesen>2</Nachgewiesen>"
      "<Haken><Auslastung>0.5</Auslastung><Beschreibung>Dachhaken &lt;Pfanne&gt; &amp; Ziegel</Beschreibung></Haken>"
      "<Schienen><Auslastung>0.7</Auslastung><AuslastungKragarm>0.9</AuslastungKragarm>"
      "<Beschreibung>Schiene 40</Beschreibung></Schienen>"
      "<Auslastung>0.9</Auslastung>"
      "<Stueckliste><Artikel><ArtikelNr>633-1000</ArtikelNr><Beschreibung>Schiene 40</Beschreibung>"
      "<Gewicht>1250</Gewicht><Anzahl>2</Anzahl></Artikel>"
      "<Artikel><ArtikelNr>633-XXXX</ArtikelNr><Beschreibung>Endklemme</Beschreibung>"
      "<Gewicht>35.5</Gewicht><Anzahl>4</Anzahl></Artikel></Stueckliste>"
      "<HakenKoords><Koord>" + P(500, 0, 0) + "</Koord><Koord>" + P(4500, 0, 0) + "</Koord></HakenKoords>"
      "<HalterKoords><Koord>" + P(1000, 0, 40) + "</Koord><Koord>" + P(20, 0, 40) + "</Koord></HalterKoords>"
      "<SchienenObenKoords><Schiene><P1>" + P(0, 0, 0) + "</P1><P2>" + P(5000, 0, 0) + "</P2></Schiene>"
      "<Schiene><P1>" + P(0, 1200, 0) + "</P1><P2>" + P(3000, 1200, 0) + "</P2></Schiene></SchienenObenKoords>"
      "<TeleskopObenKoords><Teleskop><P1>" + P(4200, 0, 0) + "</P1><P2>" + P(5000, 0, 0) +
      "</P2></Teleskop></TeleskopObenKoords>"
      "<SicherungsKoords><Sicherung><P1>" + P(10, -50, 0) + "</P1></Sicherung></SicherungsKoords>"
      "<VerbinderObenKoords><Verbinder><P1>" + P(2500, 0, 0) + "</P1></Verbinder></VerbinderObenKoords>"
      "</Konfiguration></Ergebnisliste>";
  EXPECT_EQ(Write(0, 0), expected);
  // The written configuration has given up its planning data.
  EXPECT_EQ(k->Children()->Count(), 0);
}

TEST_F(ErgebnisWriter, CrossRailsMoveFastenersAndSplices) {
  TUniversalObject* k = Konfiguration();
  SetNachgewiesen(k, 1);
  SetAuslastungBefestiger(k, 0.25);
  TUniversalObject* bolzen = Artikel(20006);
  // Two languages are filled and language 1 is asked for, so the German text must not appear.
  article::WriteText(bolzen, ArticleId::DescriptionDEU, "Stockschraube");
  article::WriteText(bolzen, ArticleId::DescriptionENG, "Hanger bolt");
  SetHangerBolt(k, bolzen);
  TUniversalObject* kreuz = Artikel(2002);
  article::WriteText(kreuz, ArticleId::RailName, "Kreuz 30");
  SetKreuzschienenTyp(k, kreuz);
  SetAuslastungSpannungKreuzschiene(k, 0.6);
  SetAuslastungDurchbiegungKreuzschiene(k, 0.6);
  // Again smaller than the zone ratio of 0.2 / 0.8 = 0.25, which is the value expected in
  // AuslastungKragarm.
  SetAuslastungKragarmKreuzschiene(k, 0.1);
  SetSchienenausrichtung(k, 1);
  Zonen(k, {{0, 0, 0.2, 0.8}});  // cross-rail ratio 0.25
  TUniversalObject* schiene = AddStrang(GetSchienen(k), {0, 0, 0}, {4000, 0, 0});
  SetTeleskoplaenge(schiene, 500);  // the Vorn line writes no pieces
  // With cross rails present, a fastener on an upper rail goes to PavrocksKoords and only those on
  // cross rails go to HakenKoords. In the test above, without cross rails, the same call ends in
  // HakenKoords.
  THakenKoords::AddHakenKoord(*GetHakenKoords(schiene), {100, 0, 0});
  TUniversalObject* quer = AddStrang(GetKreuzschienen(k), {100, 0, 0}, {100, 3000, 4000});
  SetTeleskoplaenge(quer, 1000);
  THakenKoords::AddHakenKoord(*GetHakenKoords(quer), {100, 600, 800});
  // The x coordinate repeats the layer number, so each splice can be recognised in the output: x =
  // 1 must turn up below and x = 0 above.
  for (int32_t lage : {1, 0}) {
    TUniversalObject* v = AddSchienenverbinder(*GetSchienenverbinder(k));
    SetSchienenverbinderKoord(v, {static_cast<double>(lage), 0, 0});
    SetSchienenverbinderLage(v, lage);
  }

  const std::string vorn =
      "<Ergebnisliste><Konfiguration>"
      "<Nachgewiesen>1</Nachgewiesen>"
      "<Haken><Auslastung>0.25</Auslastung><Beschreibung>Hanger bolt</Beschreibung></Haken>"
      "<Kreuzschienen><Auslastung>0.6</Auslastung><AuslastungKragarm>0.25</AuslastungKragarm>"
      "<Beschreibung>Kreuz 30</Beschreibung></Kreuzschienen>"
      "<Auslastung>0.6</Auslastung>"
      "<PavrocksKoords><Koord>" + P(100, 0, 0) + "</Koord></PavrocksKoords>"
      "<HakenKoords><Koord>" + P(100, 600, 800) + "</Koord></HakenKoords>"
      // Orientation 1: layer 1 joins cross rails (lower), layer 0 rails (upper).
      "<VerbinderUntenKoords><Verbinder><P1>" + P(1, 0, 0) + "</P1></Verbinder></VerbinderUntenKoords>"
      "<VerbinderObenKoords><Verbinder><P1>" + P(0, 0, 0) + "</P1></Verbinder></VerbinderObenKoords>"
      "</Konfiguration></Ergebnisliste>";
  EXPECT_EQ(WriteErgebnisliste(doc_, liste_, 1, 2), vorn);
}

TEST_F(ErgebnisWriter, TelescopeOfAStrandUpTheSlope) {
  TUniversalObject* k = Konfiguration();
  // The strand is 5000 long, since 3000 and 4000 are the legs of a right triangle. Going back 1000
  // from its end takes 1000 * 3000 / 5000 = 600 from y and 800 from z, which gives (100, 2400,
  // 3200).
  TUniversalObject* quer = AddStrang(GetKreuzschienen(k), {100, 0, 0}, {100, 3000, 4000});
  SetTeleskoplaenge(quer, 1000);
  // A strand without length has no direction to measure along. Its telescope must collapse to the
  // point itself instead of dividing by zero.
  TUniversalObject* punkt = AddStrang(GetKreuzschienen(k), {7, 8, 9}, {7, 8, 9});
  SetTeleskoplaenge(punkt, 300);
  const std::string text = Write(0, 0);
  const std::string teleskope = "<TeleskopUntenKoords><Teleskop><P1>" + P(100, 2400, 3200) + "</P1><P2>" +
                                P(100, 3000, 4000) + "</P2></Teleskop><Teleskop><P1>" + P(7, 8, 9) + "</P1><P2>" +
                                P(7, 8, 9) + "</P2></Teleskop></TeleskopUntenKoords>";
  EXPECT_NE(text.find(teleskope), std::string::npos) << text;
}

TEST_F(ErgebnisWriter, AdaptersByRowAndSheetsByTypeAndSize) {
  TUniversalObject* k = Konfiguration();
  // The smallest y is the bottom row, the largest the top row, and what lies between is the
  // middle. The rows are added out of order, so sorting by input order would fail.
  for (double y : {1200.0, 0.0, 2400.0}) SetAdapterKoord(AddAdapter(*GetAdapterList(k)), {5, y, 0});
  const TUniversalObject* feld = Blech(btFeld, 3000, 1000);
  const TUniversalObject* feldGleich = Blech(btFeld, 3000, 1000);  // another article of the same size
  const TUniversalObject* feldKurz = Blech(btFeld, 2000, 1000);
  const TUniversalObject* ecke = Blech(btEckeRechts, 600, 300);
  struct Stueck {
    const TUniversalObject* artikel;
    double x;
  };
  // The x values number the pieces. 1 and 5 share type and size and meet in one Wellblech although
  // others lie between them; 3 differs in length and gets its own. The filler (2) and the btHilfe
  // piece (6) are not written, and the top and right covers give coordinates without a size.
  const Stueck stuecke[] = {{feld, 1},
                            {Blech(btFueller, 1, 1), 2},
                            {feldKurz, 3},
                            {Blech(btOben, 1, 1), 4},
                            {feldGleich, 5},
                            {Blech(btHilfe, 1, 1), 6},
                            {ecke, 7},
                            {Blech(btRechts, 1, 1), 8}};
  for (const Stueck& s : stuecke) {
    TUniversalObject* b = AddBlech(*GetBlechList(k));
    SetBlechKoord(b, {s.x, 0, 0});
    SetBlechTyp(b, s.artikel);
  }
  AddBlech(*GetBlechList(k));  // a piece without article: nothing

  // Without any fastener article, Haken carries its zero Auslastung but no Beschreibung element at
  // all.
  const std::string expected =
      "<Ergebnisliste><Konfiguration><Nachgewiesen>0</Nachgewiesen><Haken><Auslastung>0</Auslastung></Haken>"
      "<Auslastung>0</Auslastung>"
      "<AdapterMitteKoords><Koord>" + P(5, 1200, 0) + "</Koord></AdapterMitteKoords>"
      "<AdapterUntenKoords><Koord>" + P(5, 0, 0) + "</Koord></AdapterUntenKoords>"
      "<AdapterObenKoords><Koord>" + P(5, 2400, 0) + "</Koord></AdapterObenKoords>"
      "<Wellbleche><Wellblech><Laenge>3000</Laenge><Breite>1000</Breite><WellblechKoords><Koord>" + P(1, 0, 0) +
      "</Koord><Koord>" + P(5, 0, 0) + "</Koord></WellblechKoords></Wellblech>"
      "<Wellblech><Laenge>2000</Laenge><Breite>1000</Breite><WellblechKoords><Koord>" + P(3, 0, 0) +
      "</Koord></WellblechKoords></Wellblech></Wellbleche>"
      "<AbdeckungObenKoords><Koord>" + P(4, 0, 0) + "</Koord></AbdeckungObenKoords>"
      "<Eckbleche><Eckblech><Laenge>600</Laenge><Breite>300</Breite><EckblechKoords><Koord>" + P(7, 0, 0) +
      "</Koord></EckblechKoords></Eckblech></Eckbleche>"
      "<AbdeckungRechtsKoords><Koord>" + P(8, 0, 0) + "</Koord></AbdeckungRechtsKoords>"
      "</Konfiguration></Ergebnisliste>";
  EXPECT_EQ(Write(0, 1), expected);
}

TEST_F(ErgebnisWriter, AdaptersOnOneRowAllGoToTheTop) {
  TUniversalObject* k = Konfiguration();
  // With a single row the smallest and the largest y are equal, and the top has to win. Otherwise
  // the adapters would be listed twice or as the bottom row.
  for (double x : {1.0, 2.0}) SetAdapterKoord(AddAdapter(*GetAdapterList(k)), {x, 700, 0});
  const std::string text = Write(0, 1);
  EXPECT_NE(text.find("<AdapterObenKoords><Koord>" + P(1, 700, 0) + "</Koord><Koord>" + P(2, 700, 0) +
                      "</Koord></AdapterObenKoords>"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("AdapterUntenKoords"), std::string::npos);
}

TEST_F(ErgebnisWriter, DescriptionLanguageOutsideTheTableIsEmpty) {
  TUniversalObject* k = Konfiguration();
  TUniversalObject* haken = Artikel(20008);
  article::WriteText(haken, ArticleId::DescriptionITA, "Gancio");
  SetRoofHook(k, haken);
  EXPECT_NE(Write(4, 0).find("<Beschreibung>Gancio</Beschreibung>"), std::string::npos);
  // The first write emptied this configuration, so its lists and its hook are put back before the
  // second one.
  k = liste_.GetItem(0);
  InitPlanungsListen(k);
  SetRoofHook(k, haken);
  // The article is there but language 7 has no text, so the element is written empty. It neither
  // falls back to the Italian text nor fails.
  EXPECT_NE(Write(7, 0).find("<Haken><Auslastung>0</Auslastung><Beschreibung/></Haken>"), std::string::npos);
}

TEST(ErgebnisKragarm, RatioWithoutAdmissibleLengthIsNotProved) {
  EXPECT_DOUBLE_EQ(KragarmVerhaeltnis(0.45, 0.5), 0.9);
  EXPECT_DOUBLE_EQ(KragarmVerhaeltnis(0.0, 0.5), 0.0);
  EXPECT_DOUBLE_EQ(KragarmVerhaeltnis(0.0, 0.0), 0.0);     // nothing to carry
  EXPECT_GT(KragarmVerhaeltnis(0.2, 0.0), 1.0);            // not proved, not infinite
  // The result is a fixed finite number above 1, so it wins any comparison for the largest value
  // and can still be written as a plain number.
  EXPECT_EQ(KragarmVerhaeltnis(0.2, 0.0), kKragarmNichtNachgewiesen);
  EXPECT_EQ(KragarmVerhaeltnis(0.2, -1.0), kKragarmNichtNachgewiesen);
}

TEST_F(ErgebnisWriter, ZoneWithoutAdmissibleCantileverFailsTheRail) {
  TUniversalObject* k = Konfiguration();
  // Without a rail type no Schienen element is written, and there would be nothing to look at.
  SetSchienenTyp(k, Artikel(2001));
  SetAuslastungSpannungSchiene(k, 0.4);
  // The zone without an admissible length comes first, so the harmless second one, 0.1 / 0.5 =
  // 0.2, must not replace its result.
  Zonen(k, {{0.3, 0.0, 0, 0}, {0.1, 0.5, 0, 0}});
  const std::string text = Write(0, 2);
  EXPECT_NE(text.find("<AuslastungKragarm>999</AuslastungKragarm>"), std::string::npos) << text;
  // The failure has to reach the configuration's overall value too, where it outweighs the rail
  // stress of 0.4.
  EXPECT_NE(text.find("</Schienen><Auslastung>999</Auslastung>"), std::string::npos) << text;
  // Dividing 0.3 by 0 would give infinity, and the cross-rail pair 0 / 0 would give NaN. Neither
  // may leak into the text.
  EXPECT_EQ(text.find("INF"), std::string::npos);
  EXPECT_EQ(text.find("NAN"), std::string::npos);
}

}  // namespace
}  // namespace statics
