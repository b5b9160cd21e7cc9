#pragma once
// Fitting a zone map into the picture beside a load page's inputs: the size
// that fills the control in one direction and keeps the map's aspect ratio,
// and a Lanczos-3 resampler that brings the map to that size without the
// stair steps and moiré of a plain stretch (the maps carry thin lines and
// small legend texts).
//
// Pixels are 32-bit words; each of the four bytes is filtered on its own, so
// the byte order (ARGB, RGBA) does not matter.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace planner {

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

// With r = bitmap width / height: a control wider than r keeps its height and
// gets the width height × r, otherwise it keeps its width and gets the height
// width / r; both truncated towards zero. A bitmap or control without area
// gives 0 × 0 (nothing to show yet).
PictureSize FitPictureSize(int bitmapWidth, int bitmapHeight, int controlWidth, int controlHeight);

// Resamples `source` (width × height pixels, rows `sourceStride` pixels
// apart) to `target` width × height with the Lanczos-3 kernel, widened by the
// scale factor when shrinking so that it averages instead of skipping pixels.
// Pixels beyond the edges repeat the edge. An empty source or target gives an
// empty result.
std::vector<uint32_t> ResampleLanczos3(const uint32_t* source, int width, int height, size_t sourceStride,
                                       int targetWidth, int targetHeight);

}  // namespace planner
