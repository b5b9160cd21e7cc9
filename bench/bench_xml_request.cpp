// Reading an XML request with many module positions, the whole road of such a
// request through the calculation server on the demo product files, and
// writing the result of many part positions: all should grow linearly with the
// document.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "statics/model/PlanungsInit.h"
#include "statics/model/PlanungsListen.h"
#include "statics/model/PlanungsParameter.h"
#include "statics/service/ICalculation_Impl.h"
#include "statics/service/XmlErgebnisWriter.h"
#include "statics/service/XmlRequestReader.h"

namespace {

// A Vorn request (the default) or a Pendix request on rafters.
std::string Request(int rows, int modulesPerRow, bool pendix = false) {
  std::string text =
      std::string("<ParameterListe><Language>0</Language><Land>0</Land><System>") + (pendix ? "0" : "2") +
      "</System><HausParameter>"
      "<Dachform>3</Dachform>" +
      (pendix ? "<Gebaeudelaenge>420000</Gebaeudelaenge><Gebaeudebreite>480000</Gebaeudebreite>"
              : "<Gebaeudelaenge>12000</Gebaeudelaenge><Gebaeudebreite>9000</Gebaeudebreite>") +
      "<Gebaeudehoehe>7500</Gebaeudehoehe><Traufwinkel>30</Traufwinkel><Giebelwinkel>45</Giebelwinkel>"
      "<Traufueberhang>400</Traufueberhang><Ortsueberhang>300</Ortsueberhang><Firstueberhang>100</Firstueberhang>" +
      (pendix ? "<Befestigungsart>0</Befestigungsart><Befestigerabstand>800</Befestigerabstand>"
                "<Befestigerbreite>80.5</Befestigerbreite><Befestigerhoehe>161.5</Befestigerhoehe>"
              : "<Befestigungsart>2</Befestigungsart>") +
      "<Dacheindeckungsart>0</Dacheindeckungsart>"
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
      // The large roof's face spans x -210.3 to 210.3 m and y -240.4 to 0 m.
      const int x = pendix ? m * 1000 - 200000 : m * 1000;
      const int y = pendix ? -r * 1800 : 5000 - r * 1800;
      text += "<Koord><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) + "</y><z>2000</z></Koord>";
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
BENCHMARK(BM_ReadRequest)->RangeMultiplier(4)->Range(512, 32768)->Arg(statics::kMaxModule)->Complexity();

// The anchor of reading: pugixml's parse of the same text alone.
void BM_ParseRequestOnly(benchmark::State& state) {
  const std::string text = Request(1, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()).status);
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseRequestOnly)->RangeMultiplier(4)->Range(512, 32768)->Arg(statics::kMaxModule)->Complexity();

// A hermetic root whose shared data folder is the demo catalogue.
struct DemoRoot {
  DemoRoot() {
    char pattern[] = "/tmp/roofplan-bench-XXXXXX";
    root = mkdtemp(pattern);
    setenv("ROOFPLAN_ROOT", root.c_str(), 1);
    // The largest requests take longer than a call's default time budget.
    setenv("ROOFPLAN_CALC_SECONDS", "3600", 1);
    const std::filesystem::path data = root / "machine" / "CommonFiles" / "Trelmar Shared" / "Data";
    std::filesystem::create_directories(data.parent_path());
    std::filesystem::create_directory_symlink(ROOFPLAN_DEMO_DATA_DIR, data);
  }
  ~DemoRoot() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::filesystem::path root;
};

// The whole road: reading, checking, calculating every configuration and
// writing the answer, for a field of up to 400 modules per row on a large
// industrial roof.
void BM_WholeRoad(benchmark::State& state) {
  static DemoRoot demo;
  const int modules = static_cast<int>(state.range(0));
  const int perRow = std::min(modules, 400);
  const std::string text = Request((modules + perRow - 1) / perRow, perRow, /*pendix=*/true);
  platform::com::ComPtr<statics::TCalculation> server = statics::TCalculation::Create();
  std::string answer;
  for (auto _ : state) {
    answer.clear();
    if (server->calcAllPosibilitiesByParamString(text, &answer) != platform::com::S_OK) {
      state.SkipWithError("the call failed");
      break;
    }
  }
  if (answer.find("<Ergebnisliste") == std::string::npos) state.SkipWithError(answer.substr(0, 300).c_str());
  if (getenv("BENCH_SHOW_ANSWER")) fprintf(stderr, "%s\n", answer.substr(0, 2000).c_str());
  state.counters["answer_kB"] = static_cast<double>(answer.size()) / 1024.0;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WholeRoad)->RangeMultiplier(4)->Range(512, 32768)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

// Resident memory in kB: the peak since the last reset ("VmHWM") or now ("VmRSS").
double ResidentKb(const char* field) {
  FILE* status = fopen("/proc/self/status", "r");
  if (!status) return 0.0;
  char line[256];
  double kb = 0.0;
  const size_t n = strlen(field);
  while (fgets(line, sizeof line, status)) {
    if (strncmp(line, field, n) == 0 && line[n] == ':') kb = atof(line + n + 1);
  }
  fclose(status);
  return kb;
}

// The peak resident memory of one whole road, per module count, and what is
// still resident once the call's memory has been given back: a call must
// need memory in proportion to its modules, and little of it.
void BM_WholeRoadPeakMemory(benchmark::State& state) {
  static DemoRoot demo;
  const int modules = static_cast<int>(state.range(0));
  const int perRow = std::min(modules, 400);
  const std::string text = Request((modules + perRow - 1) / perRow, perRow, /*pendix=*/true);
  double peakMb = 0.0;
  double baseMb = 0.0;
  double afterMb = 0.0;
  double answerMb = 0.0;
  for (auto _ : state) {
    malloc_trim(0);
    baseMb = ResidentKb("VmRSS") / 1024.0;
    // Writing 5 resets the peak to the current size.
    if (FILE* reset = fopen("/proc/self/clear_refs", "w")) {
      fputs("5", reset);
      fclose(reset);
    }
    {
      platform::com::ComPtr<statics::TCalculation> server = statics::TCalculation::Create();
      std::string answer;
      if (server->calcAllPosibilitiesByParamString(text, &answer) != platform::com::S_OK) {
        state.SkipWithError("the call failed");
        break;
      }
      if (!answer.starts_with("<Ergebnisliste>")) {
        state.SkipWithError(answer.substr(0, 300).c_str());
        break;
      }
      answerMb = static_cast<double>(answer.size()) / (1 << 20);
    }
    peakMb = ResidentKb("VmHWM") / 1024.0;
    malloc_trim(0);
    afterMb = ResidentKb("VmRSS") / 1024.0;
  }
  state.counters["peak_MB"] = peakMb;
  state.counters["call_MB"] = peakMb - baseMb;
  state.counters["kB_per_module"] = (peakMb - baseMb) * 1024.0 / modules;
  state.counters["after_MB"] = afterMb;
  state.counters["answer_MB"] = answerMb;
}
BENCHMARK(BM_WholeRoadPeakMemory)
    ->RangeMultiplier(4)
    ->Range(512, 32768)
    ->Arg(50000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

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
