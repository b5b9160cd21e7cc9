/*
 * Builds a table of 257 indexed colours and manages a pool of reference-counted colour objects.
 * The table is computed once and can be copied into a pool as permanent entries. Users take a
 * colour with GetColor and give it back with ReleaseColor; at a count of zero it is destroyed only
 * if its release mark is not 0.
 */
#include "cad/scene/ACADColors.h"

#include <algorithm>

#include "platform/NumberFormat.h"

namespace cad {

namespace {

// Red goes in the lowest byte. The parts are not masked, so each must be at most 255.
std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | (g << 8) | (b << 16); }

std::array<std::uint32_t, 257> BuildTable() {
  std::array<std::uint32_t, 257> t{};
  t[0] = Rgb(255, 255, 255);
  const std::uint32_t basic[] = {Rgb(255, 0, 0),   Rgb(255, 255, 0), Rgb(0, 255, 0),
                                 Rgb(0, 255, 255), Rgb(0, 0, 255),   Rgb(255, 0, 255)};
  std::copy(std::begin(basic), std::end(basic), t.begin() + 1);
  t[7] = Rgb(0, 0, 0);
  t[8] = Rgb(128, 128, 128);
  t[9] = Rgb(192, 192, 192);
  // Hue hexagon in quarter steps: rising component, full, falling component.
  static const double hues[24][3] = {
      {1, 0, 0},    {1, 0.25, 0}, {1, 0.5, 0},  {1, 0.75, 0}, {1, 1, 0},    {0.75, 1, 0}, {0.5, 1, 0},  {0.25, 1, 0},
      {0, 1, 0},    {0, 1, 0.25}, {0, 1, 0.5},  {0, 1, 0.75}, {0, 1, 1},    {0, 0.75, 1}, {0, 0.5, 1},  {0, 0.25, 1},
      {0, 0, 1},    {0.25, 0, 1}, {0.5, 0, 1},  {0.75, 0, 1}, {1, 0, 1},    {1, 0, 0.75}, {1, 0, 0.5},  {1, 0, 0.25}};
  static const double levels[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
  for (int index = 10; index <= 249; ++index) {
    // The tens choose the hue and the units the shade: an odd unit mixes the hue half with white,
    // and each pair of units shares a brightness level. Index 13 is red with unit 3: (1, 0.5, 0.5)
    // * 0.65 * 255 gives (166, 83, 83).
    const int g = (index - 10) / 10;
    const int k = (index - 10) % 10;
    std::uint32_t c[3];
    for (int i = 0; i < 3; ++i) {
      double x = hues[g][i];
      if (k % 2 == 1) x = 0.5 + 0.5 * x;
      c[i] = static_cast<std::uint32_t>(platform::RoundHalfEven(x * levels[k / 2] * 255.0));
    }
    t[static_cast<std::size_t>(index)] = Rgb(c[0], c[1], c[2]);
  }
  // Four entries of the standard palette that the rule does not give.
  t[24] = Rgb(153, 51, 0);
  t[82] = Rgb(30, 166, 0);
  t[94] = Rgb(0, 144, 0);
  t[242] = Rgb(159, 0, 41);
  const std::uint32_t greys[] = {84, 118, 152, 187, 221, 255};
  for (int i = 0; i < 6; ++i) t[static_cast<std::size_t>(250 + i)] = Rgb(greys[i], greys[i], greys[i]);
  t[256] = Rgb(255, 255, 255);
  return t;
}

}  // namespace

// Built on the first call; the reference stays valid until the program ends.
const std::array<std::uint32_t, 257>& AcadColorTable() {
  static const std::array<std::uint32_t, 257> table = BuildTable();
  return table;
}

TZorCADColor::TZorCADColor(TZorCADColors* pool, std::uint8_t releaseMark)
    : pool_(pool), front_(this), back_(this) {
  SetTag(releaseMark);
}

TZorCADColors::TZorCADColors() : default_(std::make_unique<TZorCADColor>(this, 0)) {}

TZorCADColors::~TZorCADColors() {
  default_.reset();
  while (!colors_.empty()) colors_.pop_back();
}

std::int32_t TZorCADColors::AddColor(std::uint32_t winColor, std::uint8_t releaseMark) {
  auto color = std::make_unique<TZorCADColor>(this, releaseMark);
  color->Front().SetEmissionWinColor(winColor);
  color->Back().SetEmissionWinColor(winColor);
  colors_.push_back(std::move(color));
  return Count() - 1;
}

TZorCADColor* TZorCADColors::Item(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return colors_[static_cast<std::size_t>(index)].get();
}

// An index outside the pool yields the shared default colour, never null. Each call adds a
// reference.
TZorCADColor* TZorCADColors::GetColor(std::int32_t index) {
  TZorCADColor* color = (index < 0 || index >= Count()) ? default_.get() : Item(index);
  ++color->refCount_;
  return color;
}

// The count stops at 0. The colour may be gone on return, so the pointer must not be used
// afterwards.
void TZorCADColors::ReleaseColor(TZorCADColor* color) {
  if (color == nullptr) return;
  if (color->refCount_ > 0) --color->refCount_;
  ReleaseIfUnused(color);
}

void TZorCADColors::ReleaseIfUnused(TZorCADColor* color) {
  if (color == nullptr || color->refCount_ != 0 || color->ReleaseMark() == 0) return;
  const auto it = std::find_if(colors_.begin(), colors_.end(), [color](const auto& c) { return c.get() == color; });
  // Later colours move down by one index, while pointers to them stay valid. The default colour is
  // not in this vector and is never erased here.
  if (it != colors_.end()) colors_.erase(it);
}

void TZorCADColors::FillColorTable() {
  // Table and pool indices agree only if the pool was empty before.
  for (std::uint32_t c : AcadColorTable()) AddColor(c, 0);
}

}  // namespace cad
