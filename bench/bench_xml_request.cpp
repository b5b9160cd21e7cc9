// Reading an XML request with many module positions, and writing the result
// of many part positions: both should grow linearly with the document.
#include <benchmark/benchmark.h>

#include <string>

#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/service/XmlErgebnisWriter.h"
#include "statics/service/XmlRequestReader.h"

namespace {

std::string Request(int rows, int modulesPerRow) {
  std::string text =
      "<ParameterListe><Language>0</Language><Land>0</Land><System>2</System><HausParameter>"
      "<Dachform>3</Dachform><Gebaeudelaenge>12000</Gebaeudelaenge><Gebaeudebreite>9000</Gebaeudebreite>"
      "<Gebaeudehoehe>7500</Gebaeudehoehe><Traufwinkel>30</Traufwinkel><Giebelwinkel>45</Giebelwinkel>"
      "<Traufueberhang>400</Traufueberhang><Ortsueberhang>300</Ortsueberhang><Firstueberhang>100</Firstueberhang>"
      "<Befestigungsart>2</Befestigungsart><Dacheindeckungsart>0</Dacheindeckungsart>"
      "<Unterkonstruktion>2</Unterkonstruktion><Lattenabstand>350</Lattenabstand><Lattenbreite>50</Lattenbreite>"
      "<Lattenhoehe>30</Lattenhoehe></HausParameter><LastParameter><Topographiebeiwert>1</Topographiebeiwert>"
      "<Exponiert>0</Exponiert><Boeengeschwindigkeitsdruck>0.65</Boeengeschwindigkeitsdruck>"
      "<Schneelast>1.25</Schneelast><aussergewoehnlicheLast>0</aussergewoehnlicheLast>"
      "<Gelaendehoehe>300</Gelaendehoehe></LastParameter><Planugsparameter><Modulgewicht>20</Modulgewicht>"
      "<Modullaenge>1700</Modullaenge><Modulbreite>1000</Modulbreite><Modulhoehe>40</Modulhoehe>"
      "<Modulausrichtung>0</Modulausrichtung><Schienenausrichtung>0</Schienenausrichtung>"
      "<KlemmungKurzeSeite>0</KlemmungKurzeSeite><ModulKoordinaten>";
  for (int r = 0; r < rows; ++r) {
    text += "<ModulStrang>";
    for (int m = 0; m < modulesPerRow; ++m) {
      text += "<Koord><x>" + std::to_string(m * 1000) + "</x><y>" + std::to_string(5000 - r * 1800) +
              "</y><z>2000</z></Koord>";
    }
    text += "</ModulStrang>";
  }
  return text + "</ModulKoordinaten></Planugsparameter></ParameterListe>";
}

void BM_ReadRequest(benchmark::State& state) {
  const std::string text = Request(1, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    pugi::xml_document document;
    statics::XmlRequest request = statics::ReadXmlRequest(document, text);
    benchmark::DoNotOptimize(request.ParamList->Count());
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
// Up to the most modules a request may hold.
BENCHMARK(BM_ReadRequest)->RangeMultiplier(4)->Range(64, 4096)->Arg(5000)->Complexity();

void BM_WriteResult(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TUniversalList konfigurationen;
    TUniversalObject* k = konfigurationen.Add(nullptr, 20013, "K1");
    statics::InitPlanungsListen(k);
    TUniversalList* adapter = statics::GetAdapterList(k);
    for (int64_t i = 0; i < state.range(0); ++i) {
      statics::SetAdapterKoord(statics::AddAdapter(*adapter), {static_cast<double>(i), static_cast<double>(i % 3), 0});
    }
    state.ResumeTiming();
    pugi::xml_document document;
    benchmark::DoNotOptimize(statics::WriteErgebnisliste(document, konfigurationen, 0, 1).size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteResult)->RangeMultiplier(8)->Range(64, 32768)->Complexity();

}  // namespace

BENCHMARK_MAIN();
