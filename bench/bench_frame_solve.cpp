// The frame solver's whole road (mesh, stiffness, reduction, decomposition,
// loads, end forces and results) on rails of 5 to 80 spans with 10 elements
// per bar, against Eigen's sparse Cholesky (SimplicialLLT with its own
// fill-reducing order) factoring and solving the same reduced system. Eigen's
// dense Cholesky on the 20-span rail is kept as the older yardstick.
//
// Every case runs five times; the summary after the table gives the medians,
// the ratio of the road to Eigen's sparse solve, the peak memory of one road
// and the growth exponents (least squares of log time over log spans).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <Eigen/Dense>
#include <Eigen/SparseCholesky>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "statics/frame/StabSystem.h"

// ---- memory: live and peak bytes of every allocation of the process ----------------------

namespace {
// Counted only while a memory measurement runs, so that timings pay one branch.
std::atomic<bool> gCounting{false};
std::atomic<long long> gLiveBytes{0};
std::atomic<long long> gPeakBytes{0};

void* CountedAlloc(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  if (!gCounting.load(std::memory_order_relaxed)) return p;
  const long long live = gLiveBytes += static_cast<long long>(malloc_usable_size(p));
  long long peak = gPeakBytes.load();
  while (live > peak && !gPeakBytes.compare_exchange_weak(peak, live)) {
  }
  return p;
}

void CountedFree(void* p) {
  if (p == nullptr) return;
  if (gCounting.load(std::memory_order_relaxed)) gLiveBytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }

namespace {

using statics::TMatrix;
using statics::TStatikSystem;

constexpr int kElementsPerBar = 10;

void BuildRail(TStatikSystem& system, int spans) {
  constexpr double kSpan = 1.2;
  system.ElementsPerBar = kElementsPerBar;
  system.PlaneCheck = false;
  for (int i = 0; i <= spans; ++i) {
    statics::TLager* support = system.AddLager(i * kSpan, 0, 0);
    support->SetFixX(i == 0);
  }
  for (int i = 0; i < spans; ++i) {
    statics::TStab* bar = system.AddStab(i, i + 1, i);
    bar->SetE(7e7);
    bar->SetIy(40);
    bar->SetIz(15);
    bar->SetIt(6.5);
  }
  statics::TFLast* load = system.AddFLast(0, spans * kSpan);
  load->SetQzStart(-1.5);
  load->SetQzEnd(-1.5);
}


// The reduced system of a rail as the solver decomposes it: the rows and
// columns of the free unknowns in their natural order, and their loads; in
// the solver's envelope storage and as Eigen's sparse matrix.
struct ReducedRail {
  statics::TSkylineMatrix skyline;
  TMatrix skylineLoads;
  Eigen::SparseMatrix<double> matrix;
  Eigen::VectorXd loads;
};

ReducedRail MakeReducedRail(int spans) {
  TStatikSystem system;
  BuildRail(system, spans);
  bool ok = false;
  std::string msg;
  system.BuildSystemMatrix(ok, msg);
  if (!system.SystemMatrix() || !system.Assemble(msg)) std::abort();
  const TMatrix& freedoms = system.UpdateFreedoms();
  std::vector<int> reduced(static_cast<std::size_t>(freedoms.Cols()) + 1, -1);
  std::vector<std::int32_t> keep;
  for (int k = 1; k <= freedoms.Cols(); ++k)
    if (freedoms.GetValue(1, k) != 0.0) {
      reduced[static_cast<std::size_t>(k)] = static_cast<int>(keep.size());
      keep.push_back(k);
    }
  const int n = static_cast<int>(keep.size());
  ReducedRail rail;
  rail.skyline = system.SystemMatrix()->Restricted(keep);
  std::vector<Eigen::Triplet<double>> entries;
  rail.skyline.ForEachStored([&](int r, int c, double v) {
    if (v == 0.0) return;
    entries.emplace_back(r - 1, c - 1, v);
    if (r != c) entries.emplace_back(c - 1, r - 1, v);
  });
  rail.matrix.resize(n, n);
  rail.matrix.setFromTriplets(entries.begin(), entries.end());
  rail.loads.resize(n);
  rail.skylineLoads.SetSize(1, n);
  for (int k = 1; k <= freedoms.Cols(); ++k)
    if (const int i = reduced[static_cast<std::size_t>(k)]; i >= 0) {
      rail.loads(i) = system.LoadVector().GetValue(1, k);
      rail.skylineLoads.SetValue(1, i + 1, rail.loads(i));
    }
  return rail;
}

void BM_FrameWholeRoad(benchmark::State& state) {
  const int spans = static_cast<int>(state.range(0));
  TStatikSystem system;
  BuildRail(system, spans);
  const auto road = [&] {
    bool ok = false;
    std::string msg;
    system.Decompose(ok, msg);
    if (ok) system.Solve(nullptr, ok, msg);
    if (!ok) state.SkipWithError(msg.c_str());
  };
  // One road outside the timing: the memory it needs beyond what the model holds.
  road();
  gLiveBytes = 0;
  gPeakBytes = 0;
  gCounting = true;
  road();
  gCounting = false;
  // Blocks allocated before and freed during the road count negative: the
  // peak is what the road needs beyond the model it starts from.
  state.counters["peak_MB"] = static_cast<double>(gPeakBytes.load()) / 1e6;
  double free = 0;
  for (int k = 1; k <= system.FreedomVector().Cols(); ++k) free += system.FreedomVector().GetValue(1, k) != 0.0;
  state.counters["unknowns"] = free;
  for (auto _ : state) road();
}

// The solver's own factorisation and solution of the reduced system, as Eigen's below.
void BM_FrameCholesky(benchmark::State& state) {
  const ReducedRail rail = MakeReducedRail(static_cast<int>(state.range(0)));
  TMatrix x;
  for (auto _ : state) {
    statics::TSkylineMatrix work(rail.skyline);
    work.CholeskyDecompose();
    work.CholeskySolve(&rail.skylineLoads, x);
    benchmark::DoNotOptimize(x.Data());
  }
  state.counters["half_band"] = rail.skyline.HalfBandwidth();
}

void BM_EigenSparseLLT(benchmark::State& state) {
  const ReducedRail rail = MakeReducedRail(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Eigen::SimplicialLLT<Eigen::SparseMatrix<double>> llt(rail.matrix);
    Eigen::VectorXd x = llt.solve(rail.loads);
    benchmark::DoNotOptimize(x.data());
  }
  state.counters["unknowns"] = static_cast<double>(rail.matrix.rows());
}

void BM_EigenDenseLLT(benchmark::State& state) {
  const ReducedRail rail = MakeReducedRail(static_cast<int>(state.range(0)));
  const Eigen::MatrixXd a(rail.matrix);
  for (auto _ : state) {
    Eigen::LLT<Eigen::MatrixXd> llt(a);
    Eigen::VectorXd x = llt.solve(rail.loads);
    benchmark::DoNotOptimize(x.data());
  }
  state.counters["unknowns"] = static_cast<double>(a.rows());
}

constexpr int kSpanCounts[] = {5, 10, 20, 40, 80};

void Spans(benchmark::internal::Benchmark* b) {
  for (const int spans : kSpanCounts) b->Arg(spans);
  b->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_FrameWholeRoad)->Apply(Spans);
BENCHMARK(BM_FrameCholesky)->Apply(Spans);
BENCHMARK(BM_EigenSparseLLT)->Apply(Spans);
BENCHMARK(BM_EigenDenseLLT)->Arg(20)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// Keeps the medians and prints the comparison after the table.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.aggregate_name != "median") continue;
      const std::string& name = run.run_name.function_name;
      const int spans = std::atoi(run.run_name.args.c_str());
      Row& row = rows_[spans];
      const double ms = run.GetAdjustedCPUTime();  // steadier than wall time on a shared machine
      if (name == "BM_FrameWholeRoad") {
        row.road = ms;
        if (const auto it = run.counters.find("peak_MB"); it != run.counters.end()) row.peakMb = it->second;
        if (const auto it = run.counters.find("unknowns"); it != run.counters.end()) row.unknowns = it->second;
      } else if (name == "BM_FrameCholesky") {
        row.cholesky = ms;
      } else if (name == "BM_EigenSparseLLT") {
        row.sparse = ms;
      } else if (name == "BM_EigenDenseLLT") {
        row.dense = ms;
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nmedians of 5 runs (CPU time), %d elements per bar\n", kElementsPerBar);
    std::printf("%6s %9s %10s %10s %10s %9s %9s %10s %8s\n", "spans", "unknowns", "road ms", "solve ms",
                "Eigen ms", "road/Eig", "solve/Eig", "dense ms", "peak MB");
    for (const auto& [spans, row] : rows_) {
      const auto ratio = [&row](double v) { return row.sparse > 0 ? v / row.sparse : 0.0; };
      std::printf("%6d %9.0f %10.4f %10.4f %10.4f %9.2f %9.2f ", spans, row.unknowns, row.road, row.cholesky,
                  row.sparse, ratio(row.road), ratio(row.cholesky));
      if (row.dense > 0)
        std::printf("%10.3f", row.dense);
      else
        std::printf("%10s", "-");
      std::printf(" %8.3f\n", row.peakMb);
    }
    std::printf("growth exponent in spans (%d..%d): road %.2f, solve %.2f, Eigen sparse %.2f, peak memory %.2f\n",
                kSpanCounts[0], kSpanCounts[std::size(kSpanCounts) - 1], Exponent(&Row::road),
                Exponent(&Row::cholesky), Exponent(&Row::sparse), Exponent(&Row::peakMb));
  }

 private:
  struct Row {
    double unknowns = 0, road = 0, cholesky = 0, sparse = 0, dense = 0, peakMb = 0;
  };

  // Slope of the least-squares line through (log spans, log value).
  double Exponent(double Row::*value) const {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    int n = 0;
    for (const int spans : kSpanCounts) {
      const auto it = rows_.find(spans);
      if (it == rows_.end() || !(it->second.*value > 0)) continue;
      const double x = std::log(spans);
      const double y = std::log(it->second.*value);
      sx += x;
      sy += y;
      sxx += x * x;
      sxy += x * y;
      ++n;
    }
    const double d = n * sxx - sx * sx;
    return n >= 2 && d != 0 ? (n * sxy - sx * sy) / d : 0.0;
  }

  std::map<int, Row> rows_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
