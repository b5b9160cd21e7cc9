// The XML request: value conversions, the binding's rules and the reading of
// whole request documents into the request list (one document per product
// line, with the Quarn articles taken from the demo product files).

#include "statics/service/XmlRequestReader.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <cmath>
#include <filesystem>

#include "platform/tests/TestSupport.h"
#include "productstore/ArticleFieldIds.h"
#include "productstore/DBModulList.h"
#include "statics/model/Exponiert.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/service/XMLParameterInterface.h"
#include "statics/service/tests/XmlRequestTestSupport.h"
#include "testing/HermeticRoot.h"

namespace statics {
namespace {

namespace fs = std::filesystem;
using xml::EXmlReadError;
using xmltest::RequestText;

// ---- Value conversions --------------------------------------------------------------------

struct NumberCase {
  const char* text;
  double value;
};

TEST(XmlValues, NumbersUseThePointWhateverTheLocale) {
  // Spaces and line breaks around the number, a leading plus and a missing digit on one side of
  // the point are accepted. EXPECT_DOUBLE_EQ takes -0 and 0 as equal, so the last case does not
  // check the sign of the zero.
  const NumberCase cases[] = {{"1.25", 1.25},  {"-37.5", -37.5}, {"+3", 3.0},     {" 22.5\n", 22.5},
                              {"1250", 1250.}, {"1e3", 1000.0},  {"2.5E-2", 0.025}, {".5", 0.5},
                              {"7.", 7.0},     {"-0", 0.0}};
  // A decimal comma in the process locale changes nothing.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // setlocale returns null where the German locale is not installed, and the cases then run in the
  // unchanged locale. The old name was copied into a string because a later setlocale call may
  // overwrite the buffer it came from.
  const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  for (const NumberCase& c : cases) EXPECT_DOUBLE_EQ(xml::ParseNumber(c.text), c.value) << c.text;
  // Many of these have a readable beginning: strtod would take "1.2.3" as 1.2 and "1 000" as 1.
  // The whole text has to be a number, and the hexadecimal, infinite and NaN forms that strtod
  // knows are refused as well.
  for (const char* bad : {"1,25", "", " ", "1.2.3", "abc", "1e", "e5", "inf", "nan", "1 000", "0x10", "--1", "+-1"}) {
    EXPECT_ANY_THROW(xml::ParseNumber(bad)) << bad;
  }
  // An overflow has to surface as a read error and not as infinity, so this case asks for the
  // exact exception type.
  EXPECT_THROW(xml::ParseNumber("1e999"), EXmlReadError);  // beyond double
  // The locale belongs to the whole process, so without this line later tests in the same program
  // would run with the decimal comma.
  if (german) std::setlocale(LC_ALL, previous.c_str());
}

TEST(XmlValues, IntegersAreDecimalOf32Bits) {
  EXPECT_EQ(xml::ParseInteger("3"), 3);
  EXPECT_EQ(xml::ParseInteger(" -1 "), -1);
  EXPECT_EQ(xml::ParseInteger("+2147483647"), 2147483647);
  // Both ends of the 32-bit range are valid. The negative end has no positive counterpart, so a
  // parser that reads 2147483648 first and then negates it would overflow here.
  EXPECT_EQ(xml::ParseInteger("-2147483648"), INT32_MIN);
  // "3.0" and "1e2" are whole numbers in value but not in form, and 2147483648 is one past the
  // upper end.
  for (const char* bad : {"3.0", "2147483648", "", "0x10", "1e2", "++1", "- 1", "9a"}) {
    EXPECT_ANY_THROW(xml::ParseInteger(bad)) << bad;
  }
}

TEST(XmlValues, BooleansAreWordsOrNumbers) {
  // A number counts as true when it is not zero, whatever its sign or fraction, hence -2.5. The
  // words are matched without regard to case and surrounding spaces.
  for (const char* yes : {"TRUE", "true", "True", "1", "-2.5", " true "}) EXPECT_TRUE(xml::ParseBoolean(yes)) << yes;
  for (const char* no : {"0", "False", "FALSE", "0.0", "-0"}) EXPECT_FALSE(xml::ParseBoolean(no)) << no;
  // The German word is no boolean, and "truex" shows that the whole text is compared and not just
  // its beginning.
  for (const char* bad : {"yes", "", "wahr", "truex"}) EXPECT_ANY_THROW(xml::ParseBoolean(bad)) << bad;
}

// ---- Binding rules ------------------------------------------------------------------------

TXMLParameterListeType Load(pugi::xml_document& doc, const std::string& text) {
  // Either step may throw: parsing refuses the text, or the lookup finds another root element. The
  // caller owns the document because pugixml nodes are only handles into it.
  xml::LoadDocument(doc, text);
  return GetParameterListe(doc);
}

TEST(XmlRequestBinding, FirstOfTwoElementsCountsAndMissingTextIsEmpty) {
  pugi::xml_document doc;
  const auto root = Load(doc, "<ParameterListe><Language>2</Language><Language>4</Language></ParameterListe>");
  EXPECT_EQ(root.Language(), 2);
  // Here even the parent element is absent. A text read through a missing parent gives an empty
  // string, while a number read from a missing element throws, as the next test shows for Land.
  EXPECT_EQ(root.Planugsparameter().AdapterOben(), "");
}

TEST(XmlRequestBinding, ValueFailuresNameTheElement) {
  pugi::xml_document doc;
  const auto root = Load(doc,
                         "<ParameterListe><Language/><System><x>1</x></System>"
                         "<LastParameter><Schneelast>1,25</Schneelast></LastParameter></ParameterListe>");
  // Turns a read into its failure message. Only EXmlReadError is caught, so a failure of another
  // type escapes and fails the test.
  const auto message = [](auto&& read) -> std::string {
    try {
      read();
    } catch (const EXmlReadError& e) {
      return e.what();
    }
    // Contains none of the words searched for below, so a read that wrongly succeeds fails its
    // expectation.
    return "no failure";
  };
  EXPECT_NE(message([&] { root.Language(); }).find("Language"), std::string::npos);  // empty
  EXPECT_NE(message([&] { root.Land(); }).find("Land"), std::string::npos);          // missing
  // System holds a child element instead of text, and the message has to say so rather than report
  // an empty value.
  EXPECT_NE(message([&] { root.System(); }).find("Unterelemente"), std::string::npos);
  // The message quotes the text as it was sent, so that the sender can find the decimal comma.
  EXPECT_NE(message([&] { root.LastParameter().Schneelast(); }).find("'1,25'"), std::string::npos);
  // A text element with child elements is no value either.
  const auto other = Load(doc, "<ParameterListe><Planugsparameter><BlechOben><a/></BlechOben></Planugsparameter>"
                               "</ParameterListe>");
  EXPECT_THROW(other.Planugsparameter().BlechOben(), EXmlReadError);
}

TEST(XmlRequestBinding, CollectionsCountTheirItemTagOnly) {
  pugi::xml_document doc;
  const auto root = Load(doc,
                         "<ParameterListe><Planugsparameter><ModulKoordinaten>"
                         "<Reihe/><ModulStrang><Koord><x>1</x><y>2</y><z>3</z></Koord><Note/>"
                         "<Koord><x>4</x><y>5</y><z>6</z></Koord></ModulStrang>"
                         "<Fremd/><ModulStrang/>"
                         "</ModulKoordinaten></Planugsparameter></ParameterListe>");
  const TXMLModulKoordinatenType reihen = root.Planugsparameter().ModulKoordinaten();
  // Reihe and Fremd are siblings of the rows under other names. They neither count nor shift the
  // index, so row 1 is the empty ModulStrang after Fremd.
  ASSERT_EQ(reihen.Count(), 2);
  ASSERT_EQ(reihen[0].Count(), 2);
  // Note stands between the two Koord elements, yet index 1 is the second Koord, whose y is 5.
  EXPECT_DOUBLE_EQ(reihen[0][1].y(), 5.0);
  EXPECT_EQ(reihen[1].Count(), 0);
  // The index equal to the count is already outside; it throws instead of giving an empty item.
  EXPECT_THROW(reihen[2], std::out_of_range);
  // Insert and append keep document order among the items.
  reihen[0].Insert(1).Setx(9.5);
  reihen[0].Add().Setx(-1);
  // The edits reach the document itself, since each reihen[0] is fetched anew and sees them. The x
  // values go from 1, 4 to 1, 9.5, 4 by the insertion before index 1, and to 1, 9.5, 4, -1 by the
  // append.
  ASSERT_EQ(reihen[0].Count(), 4);
  EXPECT_DOUBLE_EQ(reihen[0][1].x(), 9.5);
  EXPECT_DOUBLE_EQ(reihen[0][2].x(), 4.0);
  EXPECT_DOUBLE_EQ(reihen[0][3].x(), -1.0);
}

TEST(XmlRequestDocument, TheSizeLimitIsASettingWithinSaneBounds) {
  // Both bounds, 1024 and 1073741824, are themselves allowed. A value outside them is not clamped
  // to the nearer bound but dropped for the default, as is a text with anything besides digits,
  // even one leading space.
  const struct {
    const char* setting;
    size_t limit;
  } cases[] = {
      {nullptr, xml::kDefaultMaxDocumentBytes},  {"", xml::kDefaultMaxDocumentBytes},
      {"1048576", 1048576},                      {"1024", 1024},
      {"1073741824", 1073741824},                {"1023", xml::kDefaultMaxDocumentBytes},
      {"1073741825", xml::kDefaultMaxDocumentBytes}, {"-5", xml::kDefaultMaxDocumentBytes},
      {" 2048", xml::kDefaultMaxDocumentBytes},  {"2048k", xml::kDefaultMaxDocumentBytes},
      {"99999999999999999999999", xml::kDefaultMaxDocumentBytes},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(xml::ParseMaxDocumentBytes(c.setting), c.limit) << (c.setting ? c.setting : "(none)");
  }
}

TEST(XmlRequestDocument, UnreadableTextsFail) {
  pugi::xml_document doc;
  // The root element is not closed, so this is a parse failure; the next text is well formed but
  // has the wrong root.
  EXPECT_THROW(Load(doc, "<ParameterListe><Language>0</Language>"), EXmlReadError);
  EXPECT_THROW(Load(doc, "<Ergebnisliste/>"), EXmlReadError);
  EXPECT_THROW(Load(doc, "no xml"), EXmlReadError);
  // The filler alone is as long as the limit and the two tags add 33 bytes. The text is otherwise
  // well formed with the right root, so only its size can make it fail.
  std::string big = "<ParameterListe>" + std::string(xml::MaxDocumentBytes(), ' ') + "</ParameterListe>";
  EXPECT_THROW(Load(doc, big), EXmlReadError);
  // An empty document gets an empty root.
  EXPECT_STREQ(Load(doc, "").TagName(), "ParameterListe");
}

TEST(XmlRequestDocument, NothingOutsideTheTextIsRead) {
  // An external entity stays unresolved text: the integer read fails and no
  // byte of the named file reaches the value.
  pugi::xml_document doc;
  const auto root = Load(doc,
                         "<?xml version=\"1.0\"?><!DOCTYPE ParameterListe [<!ENTITY e SYSTEM \"file:///etc/hostname\">"
                         "<!ENTITY n \"7\">]><ParameterListe><Language>&e;</Language><Land>&n;</Land>"
                         "</ParameterListe>");
  EXPECT_THROW(root.Language(), EXmlReadError);
  // Expanded, the entity would give the valid integer 7, so the failure proves that it was left
  // alone.
  EXPECT_THROW(root.Land(), EXmlReadError);  // internal entities are not expanded either
}

// ---- Reading whole requests ---------------------------------------------------------------

class XmlRequestReading : public ::testing::Test {
 protected:
  // Every call works on the fixture's one document, so a case that reads several requests reuses
  // it.
  XmlRequest Read(const std::string& text) { return ReadXmlRequest(doc_, text); }
  // The four accessors rely on the fixed order of the list: house, loads, plan, exposure. The
  // first test of this fixture checks that order by name and key.
  static TUniversalObject* Haus(const XmlRequest& r) { return r.ParamList->GetItem(0); }
  static TUniversalObject* Lasten(const XmlRequest& r) { return r.ParamList->GetItem(1); }
  static TUniversalObject* Planung(const XmlRequest& r) { return r.ParamList->GetItem(2); }
  static TUniversalObject* Exponiert(const XmlRequest& r) { return r.ParamList->GetItem(3); }
  // Catches any std::exception and not only read errors, because the product files can fail a
  // request too.
  std::string Failure(const std::string& text) {
    try {
      Read(text);
    } catch (const std::exception& e) {
      return e.what();
    }
    // An empty string means the request was read. A search for an expected word in it finds
    // nothing, so an unexpected success fails the case.
    return "";
  }

  pugi::xml_document doc_;
};

TEST_F(XmlRequestReading, PendixRequestFillsTheFourObjects) {
  const XmlRequest r = Read(xmltest::kPendixRequest);
  ASSERT_EQ(r.ParamList->Count(), 4);
  const char* names[] = {"Haus", "Lasten", "Planung", "Exponiert"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(r.ParamList->GetItem(i)->Name, names[i]);
    // Keys count from 1 while list positions count from 0.
    EXPECT_EQ(r.ParamList->GetItem(i)->Key, i + 1);
  }
  EXPECT_EQ(r.Language, 0);
  EXPECT_EQ(r.System, 0);
  EXPECT_EQ(r.Land, 0);

  TUniversalObject* haus = Haus(r);
  EXPECT_EQ(GetDachform(haus), 3);
  EXPECT_DOUBLE_EQ(GetGebaeudelaenge(haus), 12000);
  EXPECT_DOUBLE_EQ(GetGebaeudebreite(haus), 9000);
  EXPECT_DOUBLE_EQ(GetGebaeudehoehe(haus), 7500);
  EXPECT_DOUBLE_EQ(GetTraufwinkel(haus), 30);
  EXPECT_DOUBLE_EQ(GetGiebelwinkel(haus), 45);
  EXPECT_DOUBLE_EQ(GetTraufueberhang(haus), 400);
  EXPECT_DOUBLE_EQ(GetOrtsueberhang(haus), 300);
  EXPECT_DOUBLE_EQ(GetFirstueberhang(haus), 100);
  EXPECT_EQ(GetBefestigungsart(haus), 0);
  // The request has one neutral element for the spacing, Befestigerabstand. It lands in the rafter
  // spacing because Befestigungsart is 0.
  EXPECT_DOUBLE_EQ(GetSparrenabstand(haus), 800);
  // The two ties, 80.5 here and 161.5 for the height, are needed together: rounding halves up
  // would give 81 and 162, rounding them down 80 and 161. Only rounding to even gives 80 and 162.
  EXPECT_DOUBLE_EQ(GetSparrenbreite(haus), 80);  // 80.5 to the even neighbour
  double hoehe = 0;
  ASSERT_TRUE(haus->GetShortDouble(1021, hoehe));
  EXPECT_DOUBLE_EQ(hoehe, 162);  // 161.5 to the even neighbour
  // The request sends 0: the covering is stored one higher than sent, which keeps 0 free for no
  // covering.
  EXPECT_EQ(GetDacheindeckungsart(haus), 1);
  EXPECT_EQ(GetUnterkonstruktion(haus), 2);
  EXPECT_DOUBLE_EQ(GetLattenabstand(haus), 350);
  EXPECT_DOUBLE_EQ(GetLattenbreite(haus), 50);
  EXPECT_DOUBLE_EQ(GetLattenhoehe(haus), 30);

  TUniversalObject* lasten = Lasten(r);
  EXPECT_DOUBLE_EQ(LastParameterList::GetGelaendehoehe(lasten), 320);
  EXPECT_DOUBLE_EQ(LastParameterList::GetGeschwindigkeitsdruck(lasten), 0.65);
  EXPECT_DOUBLE_EQ(LastParameterList::GetSchneelast(lasten), 1.25);
  EXPECT_DOUBLE_EQ(LastParameterList::GetSchneelastAussergewoehnlich(lasten), 2.3);
  EXPECT_FALSE(LastParameterList::GetExponierteLage(lasten));
  // The topography factor arrives inside LastParameter like the other loads but is stored on the
  // fourth object, not on the load object.
  EXPECT_DOUBLE_EQ(GetTopographieBeiwert(Exponiert(r)), 1.2);

  TUniversalObject* planung = Planung(r);
  const TUniversalObject* modul = GetModultyp(planung);
  ASSERT_NE(modul, nullptr);
  EXPECT_EQ(modul->Name, "Modultyp");
  EXPECT_DOUBLE_EQ(TModulListe::GetWeight(modul), 19.5);
  EXPECT_DOUBLE_EQ(TModulListe::GetLength(modul), 1700);
  EXPECT_DOUBLE_EQ(TModulListe::GetWidth(modul), 1000);
  EXPECT_DOUBLE_EQ(TModulListe::GetHeight(modul), 40);
  EXPECT_FALSE(TModulListe::GetShortSide(modul));
  EXPECT_EQ(GetModulausrichtung(planung), 0);
  EXPECT_EQ(GetSchienenausrichtung(planung), 0);
  EXPECT_DOUBLE_EQ(GetDurchbiegungsgrenze(planung), 300);
  EXPECT_FALSE(GetKlemmungKurzeSeite(planung));
  // The request has no element for this property or for 5062; the product line decides them. Both
  // are true for Pendix, 5062 is false for Quarn, and Vorn stores neither.
  EXPECT_TRUE(GetProperty10122(planung));
  bool jeBasisschiene = false;
  ASSERT_TRUE(planung->GetShortBoolean(5062, jeBasisschiene));
  EXPECT_TRUE(jeBasisschiene);

  // Width 1000 along the eave, length 1700 down a 30° slope:
  // P2 = (x + 1000, y - 1700 cos 30°, z - 1700 sin 30°).
  TUniversalList* reihen = GetModulStraenge(planung);
  ASSERT_EQ(reihen->Count(), 2);
  TUniversalList* erste = GetItemChildList(reihen, 0);
  ASSERT_EQ(erste->Count(), 2);
  ASSERT_EQ(GetItemChildList(reihen, 1)->Count(), 1);
  const cad::TPoint3D p1 = GetKoordP1(erste->GetItem(0));
  const cad::TPoint3D p2 = GetKoordP2(erste->GetItem(0));
  EXPECT_EQ(p1, (cad::TPoint3D{0, -300, 2000}));
  EXPECT_DOUBLE_EQ(p2.X, 1000);
  // 1700 cos 30° is 1472.2432, so y is -300 - 1472.2432. The expected figure is rounded to four
  // decimals, hence the wider tolerance than for z, where 2000 - 850 is exact.
  EXPECT_NEAR(p2.Y, -1772.2432, 1e-4);
  EXPECT_NEAR(p2.Z, 1150, 1e-9);
  EXPECT_EQ(GetKoordP1(erste->GetItem(1)).X, 1000);
  EXPECT_FALSE(GetProperty5066(erste->GetItem(0)));
}

struct HausCase {
  const char* element;
  const char* text;
  int32_t id;
  double stored;  // -1: the property is stored as 0 by an enumerated setter
};

TEST_F(XmlRequestReading, EnumeratedHouseValuesAreReadWholeAndChecked) {
  // The covering runs from 0 to 4 in the request and is stored as 1 to 5. Anything else is stored
  // as 0 without an error, unlike the roof form, where a wrong number refuses the request. The
  // widths add a tie that goes up to even, 81.5 to 82, and a plain rounding down.
  const HausCase cases[] = {
      {"Dachform", "5", 1015, 5},           {"Dacheindeckungsart", "4", 1001, 5},
      {"Dacheindeckungsart", "5", 1001, 0}, {"Dacheindeckungsart", "-1", 1001, 0},
      {"Dacheindeckungsart", "128", 1001, 0},  // no covering, not the first by its low bits
      {"Unterkonstruktion", "3", 1027, 3},
      {"Befestigerbreite", "81.5", 1020, 82}, {"Befestigerbreite", "80.4", 1020, 80},
  };
  for (const HausCase& c : cases) {
    const XmlRequest r = Read(RequestText().Set(std::string("HausParameter/") + c.element, c.text).Text());
    int32_t asInt = -99;
    double asDouble = -99;
    // The table does not say whether a property is kept as an integer or as a floating value, so
    // the integer is tried first. The assertion in the other branch fails if the property is
    // stored as neither.
    if (Haus(r)->GetShortLongInt(c.id, asInt)) {
      EXPECT_EQ(asInt, c.stored) << c.element << " " << c.text;
    } else {
      ASSERT_TRUE(Haus(r)->GetShortDouble(c.id, asDouble)) << c.element;
      EXPECT_DOUBLE_EQ(asDouble, c.stored) << c.element << " " << c.text;
    }
  }
}

TEST_F(XmlRequestReading, FasteningBaseDecidesWhichMemberValuesAreRead) {
  // Battens: the three member elements may be absent.
  const XmlRequest latten = Read(RequestText()
                                     .Set("HausParameter/Befestigungsart", "2")
                                     .Remove("HausParameter/Befestigerabstand")
                                     .Remove("HausParameter/Befestigerbreite")
                                     .Remove("HausParameter/Befestigerhoehe")
                                     .Text());
  // A null pointer means that nothing was stored at all, which a reader can tell apart from a
  // stored 0.
  for (int32_t id : {1008, 1011, 1020, 1021}) EXPECT_EQ(Haus(latten)->FindShortProperty(id), nullptr) << id;
  // Purlins: the spacing goes to the purlin spacing.
  const XmlRequest pfetten = Read(RequestText().Set("HausParameter/Befestigungsart", "1").Text());
  EXPECT_DOUBLE_EQ(GetPfettenabstand(Haus(pfetten)), 800);
  // The 800 goes to one spacing only; property 1011 stays absent.
  EXPECT_EQ(Haus(pfetten)->FindShortProperty(1011), nullptr);
  // Rafters need them.
  EXPECT_NE(Failure(RequestText().Remove("HausParameter/Befestigerhoehe").Text()).find("Befestigerhoehe"),
            std::string::npos);
}

TEST_F(XmlRequestReading, PitchOfTheModuleCornersFollowsTheRoofForm) {
  // Hip end face: the gable pitch (45°).
  const XmlRequest walm = Read(RequestText().Set("HausParameter/Dachform", "5").Text());
  const cad::TPoint3D p2 = GetKoordP2(GetItemChildList(GetModulStraenge(Planung(walm)), 0)->GetItem(0));
  // The first module starts at (0, -300, 2000). At 45° sine and cosine are both the root of 0.5,
  // so its 1700 mm go 1202.08 outward and as much down, to y = -1502.08 and z = 797.92.
  EXPECT_NEAR(p2.Y, -300 - 1700 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(p2.Z, 2000 - 1700 * std::sqrt(0.5), 1e-9);
  // Landscape puts the length along the eave and the width down the eave pitch (30°).
  const XmlRequest quer = Read(RequestText().Set("Planugsparameter/Modulausrichtung", "1").Text());
  const cad::TPoint3D q2 = GetKoordP2(GetItemChildList(GetModulStraenge(Planung(quer)), 0)->GetItem(0));
  EXPECT_DOUBLE_EQ(q2.X, 1700);
  // The root of 0.75 is cos 30°, so the width of 1000 gives y = -1166.03, and sin 30° gives the
  // drop of 500 in z.
  EXPECT_NEAR(q2.Y, -300 - 1000 * std::sqrt(0.75), 1e-9);
  EXPECT_NEAR(q2.Z, 2000 - 500, 1e-9);
}

// Besides values next to the valid range, the table holds numbers whose low seven bits are a valid
// choice: 130 would become 2 (battens), 129 and -127 would become 1, and 256 would become 0. The
// check therefore has to come before any narrowing to a small type.
TEST_F(XmlRequestReading, EnumerationsOutsideTheirChoicesAreRefusedAsSent) {
  const struct {
    const char* element;
    const char* text;
  } cases[] = {
      {"HausParameter/Dachform", "0"},          {"HausParameter/Dachform", "9"},
      {"HausParameter/Dachform", "129"},        {"HausParameter/Dachform", "2147483647"},
      {"HausParameter/Befestigungsart", "3"},   {"HausParameter/Befestigungsart", "130"},
      {"HausParameter/Unterkonstruktion", "0"}, {"HausParameter/Unterkonstruktion", "-127"},
      {"Planugsparameter/Modulausrichtung", "2"}, {"Planugsparameter/Modulausrichtung", "129"},
      {"System", "256"},                        {"System", "-1"},
  };
  for (const auto& c : cases) {
    // For "System" there is no slash: rfind gives npos, adding 1 wraps it to 0, and the whole name
    // is kept.
    const std::string element = std::string(c.element).substr(std::string(c.element).rfind('/') + 1);
    const std::string message = Failure(RequestText().Set(c.element, c.text).Text());
    // The message has to show the number as it was sent, 129 and not a narrowed 1.
    EXPECT_NE(message.find(">" + element + "< " + c.text + " ist nicht zulässig"), std::string::npos)
        << c.element << " " << c.text << ": " << message;
  }
}

TEST_F(XmlRequestReading, CountriesWithoutLoadsInTheFormatAreRefused) {
  for (const char* land : {"4", "5", "6", "7", "8", "9", "-1"}) {
    const std::string message = Failure(RequestText().Set("Land", land).Text());
    EXPECT_NE(message.find("Landes " + std::string(land)), std::string::npos) << land << ": " << message;
  }
  // Spain: the load values are read and needed.
  const XmlRequest spanien = Read(RequestText().Set("Land", "2").Set("LastParameter/Exponiert", "TRUE").Text());
  EXPECT_DOUBLE_EQ(LastParameterList::GetSchneelast(Lasten(spanien)), 1.25);
  EXPECT_TRUE(LastParameterList::GetExponierteLage(Lasten(spanien)));
  EXPECT_NE(Failure(RequestText().Set("Land", "2").Remove("LastParameter/Schneelast").Text()).find("Schneelast"),
            std::string::npos);
  // The base request is for Land 0, where the snow load is read as well, so a malformed value
  // refuses the request.
  EXPECT_NE(Failure(RequestText().Set("LastParameter/Schneelast", "1,25").Text()).find("1,25"), std::string::npos);
  // Values the server never reads may hold anything.
  EXPECT_NO_THROW(Read(RequestText().Set("LastParameter/Umgebung", "viel").Text()));
}

TEST_F(XmlRequestReading, ModuleCountIsBounded) {
  // Exactly the bound reads; one module or one row more is refused.
  const auto request = [](size_t rows, size_t modules) {
    std::string koords;
    for (size_t i = 0; i < modules; ++i) koords += "<Koord><x>1</x><y>2</y><z>3</z></Koord>";
    // All modules go into the first row and the other rows stay empty, so the two bounds can be
    // reached or passed independently of each other.
    std::string straenge = "<ModulStrang>" + koords + "</ModulStrang>";
    for (size_t i = 1; i < rows; ++i) straenge += "<ModulStrang/>";
    std::string text = RequestText().Remove("Planugsparameter/ModulKoordinaten").Text();
    const std::string end = "</Planugsparameter>";
    // The rows are inserted as raw markup before the closing tag, because RequestText::Set would
    // write them as escaped text. The old ModulKoordinaten element is removed first, since the
    // reader takes the first of two equal elements.
    text.insert(text.find(end), "<ModulKoordinaten>" + straenge + "</ModulKoordinaten>");
    return text;
  };
  const XmlRequest voll = Read(request(kMaxModulreihen, kMaxModule));
  EXPECT_EQ(GetModulStraenge(Planung(voll))->Count(), static_cast<int32_t>(kMaxModulreihen));
  EXPECT_EQ(CountChildItems(GetModulStraenge(Planung(voll))), static_cast<int32_t>(kMaxModule));
  // The figures in these messages are written out, so a change of kMaxModule or kMaxModulreihen
  // has to be followed here.
  EXPECT_NE(Failure(request(1, kMaxModule + 1)).find("50001 Module"), std::string::npos);
  EXPECT_NE(Failure(request(kMaxModulreihen + 1, 1)).find("10001 Reihen"), std::string::npos);
}

TEST_F(XmlRequestReading, VornReadsNoQuarnChoices) {
  const XmlRequest r = Read(RequestText()
                                .Set("System", "2")
                                .Set("Planugsparameter/DripStop", "kaputt")
                                .Set("Planugsparameter/AdapterOben", "QA-O")
                                .Set("Planugsparameter/KlemmungKurzeSeite", "true")
                                .Text());
  TUniversalObject* planung = Planung(r);
  // DripStop was sent as "kaputt", which is no boolean. That the request is read at all shows that
  // Vorn does not look at the element.
  EXPECT_EQ(planung->FindShortProperty(10122), nullptr);
  EXPECT_EQ(planung->FindShortProperty(5062), nullptr);
  EXPECT_EQ(GetAdapterOben(planung), nullptr);
  // The short side clamping is no Quarn choice and is still read. It is stored twice, on the plan
  // and on the module type, and the two have to agree.
  EXPECT_TRUE(GetKlemmungKurzeSeite(planung));
  EXPECT_TRUE(TModulListe::GetShortSide(GetModultyp(planung)));
}

class XmlQuarnRequest : public XmlRequestReading {
 protected:
  XmlQuarnRequest() {
    // The demo product files have to be in place before the first Read, since a Quarn request
    // looks its articles up in them.
    root_.LinkDemoData();
  }

  // Landscape modules (adapters of Typ 0 to 2) on timber, every choice named.
  static RequestText Quarn() {
    RequestText t;
    // The base request has no adapter or sheet elements; Set creates a missing element on the way,
    // so each of these calls adds one.
    t.Set("System", "1").Set("Planugsparameter/Modulausrichtung", "1");
    t.Set("Planugsparameter/AdapterOben", "QA-O").Set("Planugsparameter/AdapterUnten", "QA-U");
    t.Set("Planugsparameter/AdapterMitte", "QA-M").Set("Planugsparameter/BlechOben", "QB-O");
    t.Set("Planugsparameter/BlechUnten", "QB-U").Set("Planugsparameter/BlechLinks", "QB-L");
    t.Set("Planugsparameter/BlechRechts", "QB-R").Set("Planugsparameter/AbdichtungOben", "QB-AO");
    t.Set("Planugsparameter/AbdichtungUnten", "QB-AU").Set("Planugsparameter/AbdichtungSeite", "QB-AS");
    t.Set("Planugsparameter/DripStop", "1").Set("Planugsparameter/EckBleche", "false");
    return t;
  }

  testsupport::HermeticRoot root_;
};

TEST_F(XmlQuarnRequest, NamedArticlesAreCopiedOntoThePlan) {
  const XmlRequest r = Read(Quarn().Text());
  TUniversalObject* planung = Planung(r);
  struct Expected {
    const TUniversalObject* child;
    int32_t key;
    const char* itemNo;
  };
  const Expected expected[] = {
      {GetAdapterOben(planung), 20019, "QA-O"},          {GetAdapterUnten(planung), 20020, "QA-U"},
      {GetAdapter(planung), 20015, "QA-M"},              {GetBlechObenObjekt(planung), 20022, "QB-O"},
      {GetBlechUntenObjekt(planung), 20023, "QB-U"},     {GetAbdichtungObenObjekt(planung), 20026, "QB-AO"},
      {GetAbdichtungSeitlichObjekt(planung), 20027, "QB-AS"}, {GetAbdichtungUntenObjekt(planung), 20028, "QB-AU"},
      {GetBlechLinksObjekt(planung), 20029, "QB-L"},     {GetBlechRechtsObjekt(planung), 20030, "QB-R"},
  };
  for (const Expected& e : expected) {
    // An assertion and not an expectation, because the next lines dereference the child.
    ASSERT_NE(e.child, nullptr) << e.itemNo;
    // The key tells the place on the plan and the item number the article put there. Checking both
    // catches two articles that were swapped.
    EXPECT_EQ(e.child->Key, e.key) << e.itemNo;
    EXPECT_EQ(article::ReadText(e.child, ArticleId::ItemNo), e.itemNo);
  }
  EXPECT_TRUE(GetDripStop(planung));
  EXPECT_FALSE(GetEckBleche(planung));
  EXPECT_TRUE(GetProperty10122(planung));
  // Starts as the opposite of the expected value, so the false below has to come from the plan.
  bool jeBasisschiene = true;
  ASSERT_TRUE(planung->GetShortBoolean(5062, jeBasisschiene));
  EXPECT_FALSE(jeBasisschiene);
}

TEST_F(XmlQuarnRequest, ArticlesOfAnotherKindOrSelectionStoreNothing) {
  const XmlRequest r = Read(Quarn()
                                .Set("Planugsparameter/AdapterMitte", "QA-L")  // Typ 3: portrait only
                                .Set("Planugsparameter/BlechOben", "QB-U")     // a bottom sheet
                                .Remove("Planugsparameter/BlechLinks")
                                .Text());
  // An article that does not fit is no error: the request is still read and only that place on the
  // plan stays empty.
  EXPECT_EQ(GetAdapter(Planung(r)), nullptr);
  EXPECT_EQ(GetBlechObenObjekt(Planung(r)), nullptr);
  EXPECT_EQ(GetBlechLinksObjekt(Planung(r)), nullptr);
  // QB-U was refused as a top sheet but is kept as the bottom sheet, so one mismatch does not
  // affect the other places.
  EXPECT_NE(GetBlechUntenObjekt(Planung(r)), nullptr);
  // Concrete: the timber-only middle adapter is filtered out.
  const XmlRequest beton =
      Read(Quarn().Set("HausParameter/Unterkonstruktion", "1").Set("Planugsparameter/AdapterMitte", "QA-MH").Text());
  EXPECT_EQ(GetAdapter(Planung(beton)), nullptr);
  const XmlRequest holz = Read(Quarn().Set("Planugsparameter/AdapterMitte", "QA-MH").Text());
  // The same article as above, now on the timber base of the unedited request. Only the
  // substructure differs, so it alone explains the missing adapter.
  EXPECT_NE(GetAdapter(Planung(holz)), nullptr);
}

TEST_F(XmlQuarnRequest, QuarnNeedsItsFlagsAndItsProductFiles) {
  // A flag is needed for Quarn, while a missing article element such as BlechLinks only leaves its
  // place empty.
  EXPECT_NE(Failure(Quarn().Remove("Planugsparameter/EckBleche").Text()).find("EckBleche"), std::string::npos);
  // fs::remove deletes a link itself or an empty directory, not the files behind a link. It comes
  // last because the Quarn read after it has no articles to look up.
  fs::remove(root_.DataFolder());
  // The wording of the failure is left open; an empty text would mean that the request was read
  // without product files.
  EXPECT_NE(Failure(Quarn().Text()), "");
}

}  // namespace
}  // namespace statics
