// Requests a user could send that the calculation must refuse: zero and tiny
// spacings, zero and negative sizes, negative loads, extreme pitches, huge
// counts. Each is answered with a message that names the value and its range,
// through the XML road and through calcAllPosibilities, and each call runs
// under a short time budget, so a request that slipped through would fail
// the case with the budget's message instead of hanging the test.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "statics/model/CallBudget.h"
#include "statics/model/HausParameterList.h"
#include "statics/model/LastParameterList.h"
#include "statics/model/LastParameterListAU.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/service/ICalculation_Impl.h"
#include "statics/service/tests/CalculationTestSupport.h"
#include "statics/service/tests/XmlRequestTestSupport.h"
#include "testing/com/ComTestSupport.h"
#include "testing/statics/PendixRequestSupport.h"

namespace statics {
namespace {

using platform::Variant;
using platform::com::ComError;
using platform::com::ComPtr;
using platform::com::S_OK;

// Limit for one TCallBudget. Tests that build the budget inside their loop start a fresh one for
// each case, and the calls made in that scope share the five seconds.
constexpr std::chrono::seconds kBudget{5};

// Expected text of a range refusal. The units belong to the arguments, and numbers are passed as
// the message prints them, with a decimal comma: "die Schneelast", "-1,25 kN/m²", "0 kN/m²", "50
// kN/m²" gives "... die Schneelast von -1,25 kN/m² liegt außerhalb des zulässigen Bereichs von 0
// kN/m² bis 50 kN/m²."
std::string Bereich(const std::string& was, const std::string& wert, const std::string& von, const std::string& bis) {
  return "Die Anfrage wurde abgewiesen: " + was + " von " + wert + " liegt außerhalb des zulässigen Bereichs von " +
         von + " bis " + bis + ".";
}

// The message names the spacing after the fastening base, so this wording fits requests on
// rafters; the purlin case in XmlFaelle spells out its own.
std::string Befestigerabstand(const std::string& wert) {
  return Bereich("der Befestigerabstand (Sparrenabstand)", wert, "100 mm", "10000 mm");
}

// Expected text of an enumeration refusal on the XML road, which sets the element name between
// angle marks. The object store road words its refusals without them, so those cases write their
// texts out.
std::string Auswahl(const std::string& element, const std::string& wert, int von, int bis) {
  return "Die Anfrage wurde abgewiesen: >" + element + "< " + wert + " ist nicht zulässig; zulässig sind " +
         std::to_string(von) + " bis " + std::to_string(bis) + ".";
}

// The request with its first row grown to `anzahl` modules in all (it holds three).
std::string VieleModule(int anzahl) {
  xmltest::RequestText text;
  // The node is a handle into the document held by `text`, so what is appended to it shows up in
  // the text returned at the end.
  pugi::xml_node strang = text.At("Planugsparameter/ModulKoordinaten/ModulStrang");
  // Counting starts at 3 for the modules already there: for 50001 the loop appends 49998, with x
  // running from 3000 to 50000000. These lie far outside the roof, yet the case expects the count
  // to be refused, so the count has to be checked before the positions.
  for (int i = 3; i < anzahl; ++i) {
    pugi::xml_node koord = strang.append_child("Koord");
    koord.append_child("x").text().set(i * 1000);
    koord.append_child("y").text().set(-300);
    koord.append_child("z").text().set(2000);
  }
  return text.Text();
}

// One refusal on the XML road: `was` labels the case in a failure, `anfrage` is the complete
// request text, and `meldung` is compared as a whole, so a changed word or unit fails the case.
struct XmlFall {
  const char* was;
  std::string anfrage;
  std::string meldung;
};

// The cases start from the plain test request and change as little as possible, so that a single
// refusal is due and its exact text can be pinned. The purlin case sets the fastening base as
// well, because that decides the name of the spacing in the message.
std::vector<XmlFall> XmlFaelle() {
  using xmltest::RequestText;
  // The three helpers differ only in the section they write to. Each call builds a request of its
  // own, so no case sees the change of another.
  const auto haus = [](const char* name, const char* wert) {
    return RequestText().Set(std::string("HausParameter/") + name, wert).Text();
  };
  const auto last = [](const char* name, const char* wert) {
    return RequestText().Set(std::string("LastParameter/") + name, wert).Text();
  };
  const auto plan = [](const char* name, const char* wert) {
    return RequestText().Set(std::string("Planugsparameter/") + name, wert).Text();
  };
  // Requests write numbers with a point, messages with a comma: "0.01" comes back as "0,01 mm",
  // and "1e9" is written out in digits. The values 129 (128 + 1) and 256 (0x100) would become 1
  // and 0 if cut to their low bits. For the product line this matters because the road hands
  // CheckRequest just System & 0xFF, so 256 must be refused while the request is read. The verge
  // case moves x to 5500 and is told of the corner at 6500: the far edge counts, not just the
  // given point.
  return {
      {"rafter spacing 0", haus("Befestigerabstand", "0"), Befestigerabstand("0 mm")},
      {"rafter spacing 0.01 mm", haus("Befestigerabstand", "0.01"), Befestigerabstand("0,01 mm")},
      {"negative rafter spacing", haus("Befestigerabstand", "-800"), Befestigerabstand("-800 mm")},
      {"purlin spacing 0",
       RequestText().Set("HausParameter/Befestigungsart", "1").Set("HausParameter/Befestigerabstand", "0").Text(),
       Bereich("der Befestigerabstand (Pfettenabstand)", "0 mm", "100 mm", "10000 mm")},
      {"batten spacing 0.01 mm", haus("Lattenabstand", "0.01"),
       Bereich("der Lattenabstand", "0,01 mm", "50 mm", "2000 mm")},
      {"building length 0", haus("Gebaeudelaenge", "0"), Bereich("die Gebäudelänge", "0 mm", "1000 mm", "500000 mm")},
      {"negative building width", haus("Gebaeudebreite", "-9000"),
       Bereich("die Gebäudebreite", "-9000 mm", "1000 mm", "500000 mm")},
      {"pitch 89", haus("Traufwinkel", "89"), Bereich("die Dachneigung (Traufwinkel)", "89°", "0°", "75°")},
      {"negative pitch", haus("Traufwinkel", "-30"), Bereich("die Dachneigung (Traufwinkel)", "-30°", "0°", "75°")},
      {"module width 0", plan("Modulbreite", "0"), Bereich("die Modulbreite", "0 mm", "100 mm", "5000 mm")},
      {"negative module width", plan("Modulbreite", "-1000"),
       Bereich("die Modulbreite", "-1000 mm", "100 mm", "5000 mm")},
      {"negative module length", plan("Modullaenge", "-1700"),
       Bereich("die Modullänge", "-1700 mm", "100 mm", "5000 mm")},
      {"negative module weight", plan("Modulgewicht", "-19.5"),
       Bereich("das Modulgewicht", "-19,5 kg", "0 kg", "500 kg")},
      {"negative snow load", last("Schneelast", "-1.25"),
       Bereich("die Schneelast", "-1,25 kN/m²", "0 kN/m²", "50 kN/m²")},
      {"negative wind pressure", last("Boeengeschwindigkeitsdruck", "-0.65"),
       Bereich("der Geschwindigkeitsdruck", "-0,65 kN/m²", "0 kN/m²", "10 kN/m²")},
      {"snow load of a mountain top", last("Schneelast", "1e9"),
       Bereich("die Schneelast", "1000000000 kN/m²", "0 kN/m²", "50 kN/m²")},
      {"negative topography factor", last("Topographiebeiwert", "-1"),
       Bereich("der Topographiebeiwert", "-1", "0", "5")},
      // Enumerations are read whole: no value runs as the choice its low bits name.
      {"roof form 2^31 - 1", haus("Dachform", "2147483647"), Auswahl("Dachform", "2147483647", 1, 5)},
      {"roof form 129 (1 by its low bits)", haus("Dachform", "129"), Auswahl("Dachform", "129", 1, 5)},
      {"no roof form", haus("Dachform", "0"), Auswahl("Dachform", "0", 1, 5)},
      {"product line 256 (Pendix by its low byte)", RequestText().Set("System", "256").Text(),
       Auswahl("System", "256", 0, 2)},
      {"product line 3", RequestText().Set("System", "3").Text(), Auswahl("System", "3", 0, 2)},
      {"module orientation 129 (landscape by its low bits)", plan("Modulausrichtung", "129"),
       Auswahl("Modulausrichtung", "129", 0, 1)},
      {"fastening base 3", haus("Befestigungsart", "3"), Auswahl("Befestigungsart", "3", 0, 2)},
      {"fastening base -1", haus("Befestigungsart", "-1"), Auswahl("Befestigungsart", "-1", 0, 2)},
      {"substructure 129 (concrete by its low bits)", haus("Unterkonstruktion", "129"),
       Auswahl("Unterkonstruktion", "129", 1, 3)},
      // A module beyond the roof face has no roof and no zone under it.
      {"module beyond the verge",
       RequestText().Set("Planugsparameter/ModulKoordinaten/ModulStrang/Koord/x", "5500").Text(),
       "Die Anfrage wurde abgewiesen: das Modul 1 der Modulreihe 1 liegt außerhalb der Dachfläche (Ecke bei x = "
       "6500 mm, y = -300 mm); unter ihm ist kein Dach, und keine Dachzone gibt seine Lasten."},
      {"module beyond the ridge", RequestText().Set("Planugsparameter/ModulKoordinaten/ModulStrang/Koord/y", "400").Text(),
       "Die Anfrage wurde abgewiesen: das Modul 1 der Modulreihe 1 liegt außerhalb der Dachfläche (Ecke bei x = "
       "0 mm, y = 400 mm); unter ihm ist kein Dach, und keine Dachzone gibt seine Lasten."},
      {"50001 modules", VieleModule(50001),
       "Die Anfrage enthält 50001 Module in 2 Reihen; zulässig sind höchstens 50000 Module in 10000 Reihen."},
  };
}

class BadRequest : public ::testing::Test {
 protected:
  // The members are already built here, so the server object exists before the demo data is
  // linked. The product files are there for the calls, and a failure therefore comes from the
  // request and not from a missing file.
  BadRequest() {
    root_.LinkDemoData();
  }
  // Turns a failed result into its message. A call that succeeds gives "", which matches no
  // expected refusal, so an accepted request fails its case. The uses here wrap the server call
  // itself, so no other call comes between a failure and the reading of its text.
  std::string Fehlertext(HRESULT hr) {
    try {
      platform::com::CheckResult(hr, static_cast<ICalculation*>(server_.Get()));
    } catch (const ComError& e) {
      return e.what();
    }
    return "";
  }

  // Declared before the server and so destroyed after it: the root outlives the object that works
  // in it.
  testsupport::HermeticRoot root_;
  ComPtr<TCalculation> server_ = TCalculation::Create();
};

TEST_F(BadRequest, XmlRequestsAreAnsweredWithTheRefusal) {
  for (const XmlFall& f : XmlFaelle()) {
    SCOPED_TRACE(f.was);
    // Built inside the loop and shared by both calls of the case; outside it, all the cases would
    // draw on one limit.
    const TCallBudget budget(kBudget);
    std::string antwort;
    // On this road a refusal is an answer: the call returns S_OK and the reason takes the place of
    // the result text.
    ASSERT_EQ(S_OK, server_->calcAllPosibilitiesByParamString(f.anfrage, &antwort));
    EXPECT_EQ(f.meldung, antwort);
    Variant projekt;
    ASSERT_EQ(S_OK, server_->calcAllPosibilitiesByParamstringAsProjectfile(f.anfrage, &projekt));
    // The project road answers the same text in a Variant, so a caller must look at what the
    // Variant holds to tell a refusal from a project.
    EXPECT_EQ(Variant(f.meldung), projekt);
  }
}

TEST_F(BadRequest, ObjectStoreRequestsFailWithTheRefusal) {
  struct Fall {
    const char* was;
    // A plain function pointer is enough, since the lambdas in the table capture nothing; each
    // changes the request it is handed.
    void (*aendere)(testing::TestAnfrage&);
    std::string meldung;
    bool nurPendix;  // the member spacing is the fastener grid of the Pendix line only
  };
  // These requests are built through the setters, so a value may be cut before the check sees it:
  // the fastening base -1 is kept as its low seven bits, 127, and is refused under that number,
  // while the XML road names -1.
  const Fall faelle[] = {
      {"rafter spacing 0", [](testing::TestAnfrage& a) { SetSparrenabstand(a.haus, 0); }, Befestigerabstand("0 mm"),
       true},
      {"module width 0", [](testing::TestAnfrage& a) { TModulListe::SetWidth(a.modul, 0); },
       Bereich("die Modulbreite", "0 mm", "100 mm", "5000 mm"), false},
      {"negative snow load", [](testing::TestAnfrage& a) { LastParameterList::SetSchneelast(a.lasten, -0.55); },
       Bereich("die Schneelast", "-0,55 kN/m²", "0 kN/m²", "50 kN/m²"), false},
      {"pitch 89", [](testing::TestAnfrage& a) { SetTraufwinkel(a.haus, 89); },
       Bereich("die Dachneigung (Traufwinkel)", "89°", "0°", "75°"), false},
      {"no roof form", [](testing::TestAnfrage& a) { SetDachform(a.haus, 0); },
       "Die Anfrage wurde abgewiesen: die Dachform 0 ist nicht zulässig; zulässig sind 1 bis 5.", false},
      // Another fastening base would reach the fastener grid without bound.
      {"fastening base 3", [](testing::TestAnfrage& a) { SetBefestigungsart(a.haus, 3); },
       "Die Anfrage wurde abgewiesen: die Befestigungsart 3 ist nicht zulässig; zulässig sind 0 bis 2.", false},
      {"fastening base -1 (stored by its low seven bits)", [](testing::TestAnfrage& a) { SetBefestigungsart(a.haus, -1); },
       "Die Anfrage wurde abgewiesen: die Befestigungsart 127 ist nicht zulässig; zulässig sind 0 bis 2.", false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // A new request for each case, or the spoiled values of earlier cases would add up and the
    // first of them would be reported.
    testing::TestAnfrage anfrage;
    f.aendere(anfrage);
    // Covers all calls of the case, up to four: three product lines and the Pendix call below.
    const TCallBudget budget(kBudget);
    for (const int32_t linie : {0, 1, 2}) {
      if (f.nurPendix && linie != 0) continue;
      Variant wert;
      EXPECT_EQ(f.meldung, Fehlertext(server_->calcAllPosibilities(anfrage.AlsVariant(), 1, 0, linie, 0, 1, &wert)));
    }
    Variant wert;
    // Outside the loop over the lines because this method is the Pendix road itself, so cases
    // marked `nurPendix` apply to it too.
    EXPECT_EQ(f.meldung, Fehlertext(server_->createAllPendixPosibilities(anfrage.AlsVariant(), 1, 0, 0, 0, 1, &wert)));
  }
}

// Completing configurations reads the house of the request and the modules
// of the configurations: refused as well.
TEST_F(BadRequest, CompletingAConfigurationChecksHouseAndModules) {
  const TCallBudget budget(kBudget);
  testing::TestAnfrage anfrage;
  SetSparrenabstand(anfrage.haus, 0.01);
  Variant wert;
  EXPECT_EQ(Befestigerabstand("0,01 mm"),
            Fehlertext(server_->CalcSingleConfiguration(anfrage.AlsVariant(), calctest::ConfigurationsVariant(1), 0,
                                                        0, 1, 1, &wert)));
  SetSparrenabstand(anfrage.haus, 800);
  SetTraufwinkel(anfrage.haus, 80);
  EXPECT_EQ(Bereich("die Dachneigung (Traufwinkel)", "80°", "0°", "75°"),
            Fehlertext(server_->CalcSingleConfiguration(anfrage.AlsVariant(), calctest::ConfigurationsVariant(1), 2,
                                                        0, 1, 1, &wert)));
  // Configurations without a module type have no module size to build on.
  SetTraufwinkel(anfrage.haus, 30);
  // The request is in order again. The length of 0 mm comes from the configurations passed in,
  // which shows that their modules are checked apart from the request's own.
  EXPECT_EQ(Bereich("die Modullänge", "0 mm", "100 mm", "5000 mm"),
            Fehlertext(server_->CalcSingleConfiguration(anfrage.AlsVariant(), calctest::ConfigurationsVariant(1), 2,
                                                        0, 1, 1, &wert)));
}

// Australian loads are checked like the European ones: a suction-only wind
// pressure is no uplift case to prove.
TEST_F(BadRequest, AustralianLoadsOutsideTheirRanges) {
  struct Fall {
    const char* was;
    double q, s;
    std::string meldung;
  };
  // Each row spoils one of the two loads and leaves the other in range. NaN needs its own row:
  // every ordered comparison with NaN is false, so a test for "below 0 or above 10" would let it
  // through.
  const Fall faelle[] = {
      {"negative wind pressure", -0.65, 0.0,
       Bereich("der Geschwindigkeitsdruck", "-0,65 kN/m²", "0 kN/m²", "10 kN/m²")},
      {"wind pressure NaN", std::nan(""), 0.0, Bereich("der Geschwindigkeitsdruck", "NaN kN/m²", "0 kN/m²", "10 kN/m²")},
      {"negative snow load", 0.65, -0.2, Bereich("die Schneelast", "-0,2 kN/m²", "0 kN/m²", "50 kN/m²")},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    testing::TestAnfrage anfrage;
    LastParameterListAU::SetGeschwindigkeitsdruck(anfrage.lasten, f.q);
    LastParameterListAU::SetSchneelast(anfrage.lasten, f.s);
    const TCallBudget budget(kBudget);
    Variant wert;
    // Country 5 makes the call read the loads as Australian ones, matching the setters used above.
    EXPECT_EQ(f.meldung, Fehlertext(server_->calcAllPosibilities(anfrage.AlsVariant(), 1, 0, 0, 5, 1, &wert)));
    // A refused call leaves the answer slot empty, so no partial result can be taken for an
    // answer.
    EXPECT_TRUE(wert.IsEmpty());
  }
}

// A country the service does not know is refused before anything runs.
TEST_F(BadRequest, UnknownCountry) {
  // The request itself is left valid, so the country 12 passed to the call is the one thing to
  // refuse.
  testing::TestAnfrage anfrage;
  Variant wert;
  EXPECT_EQ("Die Anfrage wurde abgewiesen: das Land 12 ist nicht zulässig; zulässig sind 0 bis 8.",
            Fehlertext(server_->calcAllPosibilities(anfrage.AlsVariant(), 1, 0, 0, 12, 1, &wert)));
}

// A call that outlives its budget is answered with an error that says so.
TEST_F(BadRequest, ACallPastItsBudgetIsAnsweredWithAnError) {
  testing::TestAnfrage anfrage;
  // A budget of 0 ms has run out as soon as it is set, so the test needs no slow calculation. The
  // request is valid: the error has to come from the budget and not from the checks.
  const TCallBudget budget(std::chrono::milliseconds(0));
  Variant wert;
  const std::string text = Fehlertext(server_->calcAllPosibilities(anfrage.AlsVariant(), 1, 0, 0, 0, 1, &wert));
  // Position 0 pins the start of the message and leaves its remaining words open; the 0 ms in it
  // is the budget set above.
  EXPECT_EQ(0u, text.find("Die Berechnung wurde nach 0 ms abgebrochen")) << text;
  EXPECT_TRUE(wert.IsEmpty());
}

}  // namespace
}  // namespace statics
