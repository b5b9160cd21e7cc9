// A request of the most modules a request may hold, sent to httpsrvr with a
// call budget of 10 s: the answer (the configurations, or the refusal for the
// spent budget) comes within the budget and a few seconds for the transport,
// writing the answer included, and the server's memory stays bounded.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/remote/WebConnection.h"
#include "statics/service/ICalculation.h"
#include "statics/service/XmlRequestReader.h"
#include "statics/service/tests/CalculationTestSupport.h"
#include "testing/net/HttpsrvrProcess.h"

namespace statics {
namespace {

using platform::remote::RemoteCallError;
using platform::remote::WebConnection;
using platform::remote::WebConnectionOptions;

// A Pendix request on rafters of a large industrial roof at 75°, rows of 400
// modules on its face (x -210.3 to 210.3 m, y -240.4 to 0 m).
std::string LargeRequest(int modules) {
  std::string text =
      "<ParameterListe><Language>0</Language><Land>0</Land><System>0</System><HausParameter>"
      "<Dachform>3</Dachform><Gebaeudelaenge>420000</Gebaeudelaenge><Gebaeudebreite>480000</Gebaeudebreite>"
      "<Gebaeudehoehe>7500</Gebaeudehoehe><Traufwinkel>75</Traufwinkel><Giebelwinkel>45</Giebelwinkel>"
      "<Traufueberhang>400</Traufueberhang><Ortsueberhang>300</Ortsueberhang><Firstueberhang>100</Firstueberhang>"
      "<Befestigungsart>0</Befestigungsart><Befestigerabstand>800</Befestigerabstand>"
      "<Befestigerbreite>80.5</Befestigerbreite><Befestigerhoehe>161.5</Befestigerhoehe>"
      "<Dacheindeckungsart>0</Dacheindeckungsart><Unterkonstruktion>2</Unterkonstruktion>"
      "<Lattenabstand>350</Lattenabstand><Lattenbreite>50</Lattenbreite><Lattenhoehe>30</Lattenhoehe>"
      "</HausParameter><LastParameter><Topographiebeiwert>1</Topographiebeiwert><Exponiert>0</Exponiert>"
      "<Boeengeschwindigkeitsdruck>0.65</Boeengeschwindigkeitsdruck><Schneelast>1.25</Schneelast>"
      "<aussergewoehnlicheLast>0</aussergewoehnlicheLast><Gelaendehoehe>300</Gelaendehoehe></LastParameter>"
      "<Planugsparameter><Modulgewicht>20</Modulgewicht><Modullaenge>1700</Modullaenge>"
      "<Modulbreite>1000</Modulbreite><Modulhoehe>40</Modulhoehe><Modulausrichtung>0</Modulausrichtung>"
      "<Schienenausrichtung>0</Schienenausrichtung><KlemmungKurzeSeite>0</KlemmungKurzeSeite><ModulKoordinaten>";
  for (int r = 0; r * 400 < modules; ++r) {
    text += "<ModulStrang>";
    for (int m = 0; m < 400 && r * 400 + m < modules; ++m) {
      text += "<Koord><x>" + std::to_string(m * 1000 - 200000) + "</x><y>" + std::to_string(-r * 1800) +
              "</y><z>2000</z></Koord>";
    }
    text += "</ModulStrang>";
  }
  return text + "</ModulKoordinaten></Planugsparameter></ParameterListe>";
}

// The peak resident memory of a process in MB.
double PeakMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0.0;
}

TEST(LargeRequestOnline, AnswersWithinItsBudgetAndMemoryBound) {
  testsupport::HermeticRoot root;
  ASSERT_TRUE(calctest::RunRegsvr(false));
  root.LinkDemoData();
  nettest::HttpsrvrProcess server(root.Root(), {"--threads", "4"}, {"ROOFPLAN_CALC_SECONDS=10"});
  const std::string request = LargeRequest(static_cast<int>(kMaxModule));
  ASSERT_GT(request.size(), size_t{2} << 20);

  WebConnectionOptions options;
  options.callTimeout = std::chrono::seconds(15);
  options.maxAnswerBytes = size_t{1} << 30;  // the whole answer, should it be calculated in time
  std::string outcome;
  try {
    outcome = WebConnection(server.Url(), CLASS_Calculation, options)
                  .Call("calcAllPosibilitiesByParamString", {request})
                  .args[1]
                  .AsString();
    EXPECT_TRUE(outcome.starts_with("<Ergebnisliste>")) << outcome.substr(0, 300);
  } catch (const RemoteCallError& e) {
    outcome = e.what();
    EXPECT_NE(outcome.find("Die Berechnung wurde nach 10 s abgebrochen"), std::string::npos) << outcome.substr(0, 500);
  }
  // Holding every configuration in full took 3.4 to 3.7 GB, one at a time
  // with their answer as document nodes and the answer copied once more
  // about 1 GB; written as text and moved, the answer (167 MB when complete)
  // and one configuration's planning data stay below 500 MB.
  EXPECT_LT(PeakMb(server.Pid()), 600.0) << "peak resident memory of the server in MB";
  EXPECT_EQ(server.Stop(), 0) << server.Log();
}

}  // namespace
}  // namespace statics
