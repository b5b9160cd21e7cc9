// The frame solver on a rail of 20 spans with 10 elements per bar (about
// 1,200 unknowns), against Eigen's dense Cholesky on the same reduced matrix.

#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <string>

#include "statics/frame/StabSystem.h"

namespace {

using statics::TMatrix;
using statics::TStatikSystem;

void BuildRail(TStatikSystem& system) {
  constexpr int kSpans = 20;
  constexpr double kSpan = 1.2;
  system.ElementsPerBar = 10;
  system.PlaneCheck = false;
  for (int i = 0; i <= kSpans; ++i) {
    statics::TLager* support = system.AddLager(i * kSpan, 0, 0);
    support->SetFixX(i == 0);
  }
  for (int i = 0; i < kSpans; ++i) {
    statics::TStab* bar = system.AddStab(i, i + 1, i);
    bar->SetE(7e7);
    bar->SetIy(40);
    bar->SetIz(15);
    bar->SetIt(6.5);
  }
  statics::TFLast* load = system.AddFLast(0, kSpans * kSpan);
  load->SetQzStart(-1.5);
  load->SetQzEnd(-1.5);
}

// The reduced matrix and loads of the rail, as the solver hands them to the decomposition.
struct ReducedRail {
  TMatrix matrix;
  TMatrix loads;
};

ReducedRail MakeReducedRail() {
  TStatikSystem system;
  BuildRail(system);
  bool ok = false;
  std::string msg;
  system.Decompose(ok, msg);
  system.Solve(nullptr, ok, msg);
  ReducedRail rail;
  rail.matrix.Assign(system.ReducedCopy());
  std::vector<double> free;
  for (int k = 1; k <= system.FreedomVector().Cols(); ++k)
    if (system.FreedomVector().GetValue(1, k) != 0.0) free.push_back(system.LoadVector().GetValue(1, k));
  rail.loads.SetSize(1, static_cast<int>(free.size()));
  for (std::size_t k = 0; k < free.size(); ++k) rail.loads.SetValue(1, static_cast<int>(k) + 1, free[k]);
  return rail;
}

void BM_FrameCholesky(benchmark::State& state) {
  const ReducedRail rail = MakeReducedRail();
  TMatrix work;
  TMatrix x;
  for (auto _ : state) {
    work.Assign(rail.matrix);
    work.CholeskyDecompose();
    work.CholeskySolve(&rail.loads, x);
    benchmark::DoNotOptimize(x.Data());
  }
  state.counters["unknowns"] = rail.matrix.Rows();
}
BENCHMARK(BM_FrameCholesky)->Unit(benchmark::kMillisecond);

void BM_EigenDenseLLT(benchmark::State& state) {
  const ReducedRail rail = MakeReducedRail();
  const int n = rail.matrix.Rows();
  Eigen::MatrixXd a(n, n);
  Eigen::VectorXd b(n);
  for (int r = 0; r < n; ++r) {
    b(r) = rail.loads.GetValue(1, r + 1);
    for (int c = 0; c < n; ++c) a(r, c) = rail.matrix.GetValue(r + 1, c + 1);
  }
  for (auto _ : state) {
    Eigen::LLT<Eigen::MatrixXd> llt(a);
    Eigen::VectorXd x = llt.solve(b);
    benchmark::DoNotOptimize(x.data());
  }
  state.counters["unknowns"] = n;
}
BENCHMARK(BM_EigenDenseLLT)->Unit(benchmark::kMillisecond);

// The whole road: mesh, stiffness, reduction, decomposition, loads and results.
void BM_FrameDecomposeAndSolve(benchmark::State& state) {
  TStatikSystem system;
  BuildRail(system);
  for (auto _ : state) {
    bool ok = false;
    std::string msg;
    system.Decompose(ok, msg);
    system.Solve(nullptr, ok, msg);
    if (!ok) state.SkipWithError(msg.c_str());
  }
}
BENCHMARK(BM_FrameDecomposeAndSolve)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
