// The CAD curves: a spline through many fit points (control points and knots
// derived, the tridiagonal system solved on the dense matrix), the rational
// curve of many control points flattened, and the transposed solver on the
// tridiagonal systems of the fit.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "cad/core/CADDocument.h"
#include "cad/core/CADSpline.h"
#include "cad/geom/CADNurbs.h"
#include "numeric/DoubleMatrix.h"
#include "testing/cad/FakeCADView.h"

namespace {

using namespace cad;

// Fit points along a wave, about one unit apart.
TPointList Wave(int count) {
  TPointList points;
  for (int i = 0; i < count; ++i) points.push_back({double(i), 3.0 * std::sin(i * 0.3), 0.0});
  return points;
}

void BM_SplineThroughFitPoints(benchmark::State& state) {
  cad::testing::FakeCADView view;
  TCAD_Document doc;
  doc.AttachView(&view);
  doc.Reset(true);
  TCAD_EntityList& list = *doc.CurrentEntityGroup()->Entities();
  const TPointList fit = Wave(static_cast<int>(state.range(0)));
  std::size_t drawn = 0;
  for (auto _ : state) {
    auto spline = std::make_unique<TSpline_>(TEntityBaseValues{}, TPoint3D{}, TPoint3D{}, 3, 0, &list, kEntitySpline,
                                             std::string());
    spline->SetFitPoints(fit);
    drawn = spline->GetCurvePoints().size();
    benchmark::DoNotOptimize(drawn);
  }
  state.counters["curve points"] = static_cast<double>(drawn);
}
BENCHMARK(BM_SplineThroughFitPoints)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_FlattenRationalCurve(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TNurbs curve;
  for (int i = 0; i < count; ++i)
    curve.ControlPoints.push_back({double(i), (i % 2) * 5.0, 0.0, 1.0 + (i % 3) * 0.5});
  for (int i = 0; i < count + curve.Order; ++i) curve.Knots.push_back(double(i));
  TPointList points;
  for (auto _ : state) {
    curve.Flatten(points, 0.001);
    benchmark::DoNotOptimize(points.data());
  }
  state.counters["points"] = static_cast<double>(points.size());
}
BENCHMARK(BM_FlattenRationalCurve)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_SolveTridiagonalTransposed(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  statics::TMatrix a(n, n);
  statics::TMatrix b(1, n);
  for (std::int32_t i = 1; i <= n; ++i) {
    a.SetValue(i, i, 4.0);
    a.SetValue(i - 1, i, 1.0);
    a.SetValue(i + 1, i, 1.0);
    b.SetValue(1, i, double(i));
  }
  statics::TMatrix work, x;
  for (auto _ : state) {
    work.Assign(a);
    statics::TMatrix::SolveTransposed(work, b, x);
    benchmark::DoNotOptimize(x.Data());
  }
}
BENCHMARK(BM_SolveTridiagonalTransposed)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
