/*
 * Computes the size at which a map fits its control and resamples the map to a given size. The
 * resampling is separable: MakeTaps works out, once per axis, which source pixels feed each target
 * pixel and with what weight, then one pass filters the rows into floats and a second the columns.
 * Values stay unrounded and unclamped between the passes; only Pack turns them into bytes.
 */
#include "planner/core/siteloads/MapPictureFit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace planner {

// Example with a 1000 × 500 map, r = 2: a 500 × 200 control (2.5) is too wide and gives 400 × 200,
// a 300 × 200 control (1.5) gives 300 × 150. A very narrow result can truncate to 0 in one
// direction.
PictureSize FitPictureSize(int bitmapWidth, int bitmapHeight, int controlWidth, int controlHeight) {
  if (bitmapWidth <= 0 || bitmapHeight <= 0 || controlWidth <= 0 || controlHeight <= 0) return {};
  const double r = static_cast<double>(bitmapWidth) / bitmapHeight;
  double w = controlWidth;
  double h = controlHeight;
  if (w / h > r) {
    w = std::trunc(h * r);
  } else {
    h = std::trunc(w / r);
  }
  return {static_cast<int>(w), static_cast<int>(h)};
}

namespace {

constexpr double kLobes = 3.0;

double Sinc(double x) {
  // The limit at 0, where the formula would be 0 / 0.
  if (x == 0.0) return 1.0;
  const double px = std::numbers::pi * x;
  return std::sin(px) / px;
}

double Lanczos3(double x) {
  x = std::fabs(x);
  return x < kLobes ? Sinc(x) * Sinc(x / kLobes) : 0.0;
}

// The source pixels and their weights that make up each target pixel along
// one axis. Weights are normalised, so a flat colour stays flat.
struct Taps {
  // Offsets rather than pointers, because the two entry vectors still grow while the taps are
  // built.
  std::vector<int> first;     // per target pixel: index of its first entry in `pixel`/`weight`
  std::vector<int> count;
  std::vector<int> pixel;     // clamped source index
  std::vector<float> weight;
};

Taps MakeTaps(int source, int target) {
  Taps taps;
  taps.first.resize(static_cast<size_t>(target));
  taps.count.resize(static_cast<size_t>(target));
  const double scale = static_cast<double>(target) / source;
  const double shrink = std::min(scale, 1.0);  // < 1: widen the kernel to average
  const double support = kLobes / shrink;
  for (int i = 0; i < target; ++i) {
    // Pixel centres lie at half steps, so target pixel i is mapped by its centre. Halving 4 pixels
    // to 2 puts target 0 at 0.5 / 0.5 - 0.5 = 0.5, midway between source pixels 0 and 1; the
    // support is then 6 and j runs from -5 to 6.
    const double centre = (i + 0.5) / scale - 0.5;
    const int from = static_cast<int>(std::floor(centre - support)) + 1;
    const int to = static_cast<int>(std::floor(centre + support));
    taps.first[static_cast<size_t>(i)] = static_cast<int>(taps.pixel.size());
    double sum = 0.0;
    const size_t start = taps.weight.size();
    for (int j = from; j <= to; ++j) {
      const double w = Lanczos3((j - centre) * shrink);
      // Catches the end of the range: at equal sizes j = i + 3 lies exactly on the kernel's edge.
      if (w == 0.0) continue;
      // Several taps may name the same edge pixel; their weights add up, which is how the edge is
      // repeated.
      taps.pixel.push_back(std::clamp(j, 0, source - 1));
      taps.weight.push_back(static_cast<float>(w));
      sum += w;
    }
    for (size_t k = start; k < taps.weight.size(); ++k) taps.weight[k] = static_cast<float>(taps.weight[k] / sum);
    taps.count[static_cast<size_t>(i)] = static_cast<int>(taps.weight.size() - start);
  }
  return taps;
}

uint32_t Pack(const float* c) {
  uint32_t word = 0;
  for (int k = 0; k < 4; ++k) {
    // The kernel has negative lobes, so a sum can leave the byte range near sharp edges. Without
    // the clamp, 260 would spill into the next channel and a negative value into all higher ones.
    const long v = std::lround(std::clamp(c[k], 0.0f, 255.0f));
    word |= static_cast<uint32_t>(v) << (8 * k);
  }
  return word;
}

}  // namespace

// `sourceStride` counts pixels, not bytes, and the source must hold (height - 1) × sourceStride +
// width words.
std::vector<uint32_t> ResampleLanczos3(const uint32_t* source, int width, int height, size_t sourceStride,
                                       int targetWidth, int targetHeight) {
  if (!source || width <= 0 || height <= 0 || targetWidth <= 0 || targetHeight <= 0) return {};
  const Taps across = MakeTaps(width, targetWidth);
  const Taps down = MakeTaps(height, targetHeight);
  const auto tw = static_cast<size_t>(targetWidth);

  // First along the rows: height × targetWidth pixels of four float channels.
  // Each source row is unpacked to floats once, not once per tap.
  std::vector<float> rows(static_cast<size_t>(height) * tw * 4);
  std::vector<float> line(static_cast<size_t>(width) * 4);
  for (int y = 0; y < height; ++y) {
    const uint32_t* in = source + static_cast<size_t>(y) * sourceStride;
    for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
      for (size_t k = 0; k < 4; ++k) line[x * 4 + k] = static_cast<float>((in[x] >> (8 * k)) & 0xFFu);
    }
    float* out = rows.data() + static_cast<size_t>(y) * tw * 4;
    for (size_t x = 0; x < tw; ++x) {
      float c[4] = {0, 0, 0, 0};
      const auto first = static_cast<size_t>(across.first[x]);
      const auto count = static_cast<size_t>(across.count[x]);
      for (size_t t = 0; t < count; ++t) {
        const float* p = line.data() + static_cast<size_t>(across.pixel[first + t]) * 4;
        const float w = across.weight[first + t];
        for (int k = 0; k < 4; ++k) c[k] += w * p[k];
      }
      std::copy(c, c + 4, out + x * 4);
    }
  }

  // Then down the columns.
  std::vector<uint32_t> result(tw * static_cast<size_t>(targetHeight));
  std::vector<float> acc(tw * 4);
  for (int y = 0; y < targetHeight; ++y) {
    // One accumulator row serves all target rows, so it has to start from zero each time. Adding
    // whole rows walks the memory in order instead of jumping down each column.
    std::fill(acc.begin(), acc.end(), 0.0f);
    const int first = down.first[static_cast<size_t>(y)];
    for (int t = 0; t < down.count[static_cast<size_t>(y)]; ++t) {
      const float w = down.weight[static_cast<size_t>(first + t)];
      const float* in = rows.data() + static_cast<size_t>(down.pixel[static_cast<size_t>(first + t)]) * tw * 4;
      for (size_t i = 0; i < tw * 4; ++i) acc[i] += w * in[i];
    }
    uint32_t* out = result.data() + static_cast<size_t>(y) * tw;
    for (size_t x = 0; x < tw; ++x) out[x] = Pack(acc.data() + x * 4);
  }
  return result;
}

}  // namespace planner
