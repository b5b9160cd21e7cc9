/*
 * Installed fonts are found through fontconfig, opened with FreeType and turned into OpenGL
 * display lists, one per character code, measured in em. GetFontBase shares one entry among all
 * callers that ask for the same font, styles, extrusion and code range, and it builds the lists
 * once a context is there. Clients are recorded per entry: the last Release drops it, while
 * ReleaseAll and the destructor tell the remaining clients to forget theirs. Release has no
 * context at hand, so it queues the lists for deletion by a later call that has one. PixelMetrics
 * uses the same open faces but keeps no results.
 */
#include "cad/scene/GLFontManager.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <deque>
#include <map>
#include <utility>

#include "cad/scene/GlApi.h"

namespace cad {

namespace {

// The font names the drawings use and the installed families that stand for them.
struct FontAlias {
  const char* Name;
  const char* Family;
  // Used in the error message alone, to say what has to be installed.
  const char* Package;
};
constexpr FontAlias kFontAliases[] = {
    {"Arial", "Liberation Sans", "fonts-liberation2"},
    {"Tahoma", "DejaVu Sans", "fonts-dejavu-core"},
};

std::string Lower(std::string s) {
  // The unsigned char parameter matters: tolower is undefined for the negative values that bytes
  // above 127 have where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

const FontAlias* AliasOf(const std::string& name) {
  const std::string key = Lower(name);
  for (const FontAlias& a : kFontAliases)
    if (key == Lower(a.Name)) return &a;
  return nullptr;
}

// The limit also keeps the offsets of ListOffset within 16 bits.
constexpr std::int32_t kMaxCharCode = 0xFFFF;
// Codes below a space are control characters: no outline, no advance.
constexpr std::int32_t kFirstPrintable = 32;
// Line segments per curve when outlines are flattened.
constexpr int kConicSteps = 6;
constexpr int kCubicSteps = 8;

using Contour = std::vector<std::array<double, 2>>;

// Collects a glyph as polygons while FreeType walks its outline. The points are stored in em, but
// last stays in font units because the curve formulas mix it with FreeType's unscaled control
// points. Add needs an open contour, so each callback makes sure there is one.
struct OutlineSink {
  std::vector<Contour> contours;
  double scale = 1.0;  // font units to em
  std::array<double, 2> last{};

  void Add(double x, double y) {
    last = {x, y};
    contours.back().push_back({x * scale, y * scale});
  }
};

int MoveTo(const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  s->contours.emplace_back();
  s->Add(static_cast<double>(to->x), static_cast<double>(to->y));
  // Zero tells FreeType to go on; another value would stop the walk.
  return 0;
}
int LineTo(const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  if (s->contours.empty()) s->contours.emplace_back();
  s->Add(static_cast<double>(to->x), static_cast<double>(to->y));
  return 0;
}
int ConicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  if (s->contours.empty()) s->contours.emplace_back();
  const auto p0 = s->last;
  // The start point is already in the contour, so the steps begin at 1. The last step has t
  // exactly 1 and lands on the end point without rounding, which lets BuildLists find a repeated
  // closing point by plain equality. At i = 3 the weights are 1/4, 1/2 and 1/4.
  for (int i = 1; i <= kConicSteps; ++i) {
    const double t = static_cast<double>(i) / kConicSteps, u = 1 - t;
    s->Add(u * u * p0[0] + 2 * u * t * static_cast<double>(c->x) + t * t * static_cast<double>(to->x),
           u * u * p0[1] + 2 * u * t * static_cast<double>(c->y) + t * t * static_cast<double>(to->y));
  }
  return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  if (s->contours.empty()) s->contours.emplace_back();
  const auto p0 = s->last;
  for (int i = 1; i <= kCubicSteps; ++i) {
    const double t = static_cast<double>(i) / kCubicSteps, u = 1 - t;
    // These are the cubic Bezier weights, which add up to 1; halfway, at i = 4, they are 1/8, 3/8,
    // 3/8 and 1/8.
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    s->Add(a * p0[0] + b * static_cast<double>(c1->x) + c * static_cast<double>(c2->x) + d * static_cast<double>(to->x),
           a * p0[1] + b * static_cast<double>(c1->y) + c * static_cast<double>(c2->y) + d * static_cast<double>(to->y));
  }
  return 0;
}

}  // namespace

// ---- faces --------------------------------------------------------------------------------------

struct TFontManager::Faces {
  // Owns the FreeType library and each face opened through it. Two maps are used so that different
  // names leading to the same file, such as an alias and its real family, share one open face.
  FT_Library library = nullptr;
  std::map<std::string, FT_Face> byFile;
  std::map<std::pair<std::string, std::uint8_t>, std::string> fileByFont;

  Faces() {
    if (FT_Init_FreeType(&library) != 0) throw EFontError("FreeType could not be started");
  }
  ~Faces() {
    // The faces go first, because closing the library destroys whatever faces it still has and
    // their handles would then be invalid.
    for (auto& [file, face] : byFile) FT_Done_Face(face);
    FT_Done_FreeType(library);
  }

  // Returns an open face that stays owned by the map. The key ignores letter case and any style
  // other than bold and italic. A font that cannot be found, read or used as outlines throws
  // EFontError.
  FT_Face Face(const std::string& name, std::uint8_t styles) {
    const auto key = std::make_pair(Lower(name), static_cast<std::uint8_t>(styles & (kFontBold | kFontItalic)));
    auto known = fileByFont.find(key);
    const std::string file = known != fileByFont.end() ? known->second : FindFontFile(name, styles);
    fileByFont[key] = file;
    auto open = byFile.find(file);
    if (open != byFile.end()) return open->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0)
      throw EFontError("The font file \"" + file + "\" of \"" + name + "\" cannot be read");
    // Bitmap fonts have no outlines to fill, and an em size of 0 would break the divisions by it
    // in the callers.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
      FT_Done_Face(face);
      throw EFontError("The font \"" + name + "\" (" + file + ") has no outlines");
    }
    // Character codes are looked up as Unicode from here on.
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    byFile[file] = face;
    return face;
  }
};

std::string TFontManager::MapFontName(const std::string& name) {
  const FontAlias* alias = AliasOf(name);
  return alias != nullptr ? alias->Family : name;
}

// Asks fontconfig for the closest scalable font and returns its file. A name without an alias
// accepts whatever comes closest, while an aliased one must get exactly its family, or EFontError
// names the package.
std::string TFontManager::FindFontFile(const std::string& name, std::uint8_t styles) {
  const FontAlias* alias = AliasOf(name);
  const std::string family = MapFontName(name);
  if (FcInit() == FcFalse) throw EFontError("fontconfig could not be started");
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, (styles & kFontBold) != 0 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, (styles & kFontItalic) != 0 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitution steps must come before the match: they apply the configured rules and fill
  // in what the pattern leaves open.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::string file, found;
  if (match != nullptr) {
    FcChar8* value = nullptr;
    // The strings belong to match, so they are copied before it is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) file = reinterpret_cast<const char*>(value);
    if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch) found = reinterpret_cast<const char*>(value);
    FcPatternDestroy(match);
  }
  // A family the drawings rely on must be the real one, not whatever fontconfig
  // offers instead: labels would change width and height.
  if (file.empty() || (alias != nullptr && Lower(found) != Lower(family))) {
    std::string message = "The font \"" + name + "\" is not installed";
    if (alias != nullptr) message += ": it needs \"" + family + "\" (package " + alias->Package + ")";
    throw EFontError(message);
  }
  return file;
}

// ---- sets ---------------------------------------------------------------------------------------

std::uint16_t TFontEntry::ListOffset(std::int32_t code) const {
  // With codes 32 to 255, code 65 gives offset 33. A code outside the range takes the place of the
  // substitute character, or 0 when that is outside too.
  if (code >= firstChar_ && code <= lastChar_) return static_cast<std::uint16_t>(code - firstChar_);
  if (kSubstituteCharCode >= firstChar_ && kSubstituteCharCode <= lastChar_)
    return static_cast<std::uint16_t>(kSubstituteCharCode - firstChar_);
  return 0;
}

TFontManager::TFontManager() = default;

TFontManager::~TFontManager() {
  // The lists die with their context; the holders must not release later.
  for (auto& entry : entries_)
    for (IFontClient* client : entry->clients_) client->ForgetFontEntry();
}

// Finds or makes the shared entry and records the client. Each call with a client adds one record,
// so each needs its own Release. The returned pointer stays valid while other entries are added,
// since the vector holds pointers to the entries and not the entries themselves.
TFontEntry* TFontManager::GetFontBase(GlApi& gl, const std::string& name, std::uint8_t styles, double extrusion,
                                      std::int32_t firstChar, std::int32_t lastChar, IFontClient* client) {
  if (!faces_) faces_ = std::make_unique<Faces>();
  firstChar = std::clamp(firstChar, 0, kMaxCharCode);
  // The last code is raised to at least the first, so a range has one code or more and the size
  // computed from it is above 0.
  lastChar = std::clamp(lastChar, firstChar, kMaxCharCode);
  const std::uint8_t faceStyles = styles & (kFontBold | kFontItalic);
  // A current context is the chance to delete lists that Release could only queue.
  if (gl.HasContext()) DeleteDroppedLists(gl);

  TFontEntry* entry = nullptr;
  for (auto& e : entries_)
    if (Lower(e->name_) == Lower(name) && e->styles_ == faceStyles && e->extrusion_ == extrusion &&
        e->firstChar_ == firstChar && e->lastChar_ == lastChar) {
      entry = e.get();
      break;
    }
  if (entry == nullptr) {
    // This may throw, and it comes before the entry is made, so a missing font leaves nothing half
    // registered.
    FT_Face face = faces_->Face(name, faceStyles);
    auto made = std::make_unique<TFontEntry>();
    made->name_ = name;
    made->styles_ = faceStyles;
    made->extrusion_ = extrusion;
    made->firstChar_ = firstChar;
    made->lastChar_ = lastChar;
    made->metrics_.resize(static_cast<std::size_t>(lastChar - firstChar + 1));
    const double em = face->units_per_EM;
    // Codes the font lacks all show its missing-glyph box: measure each glyph once.
    std::map<FT_UInt, TGlyphMetricsFloat> measured;
    for (std::int32_t code = std::max(firstChar, kFirstPrintable); code <= lastChar; ++code) {
      const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
      TGlyphMetricsFloat& m = made->metrics_[static_cast<std::size_t>(code - firstChar)];
      if (auto known = measured.find(index); known != measured.end()) {
        m = known->second;
        continue;
      }
      // Unscaled loading gives font units whatever pixel size the shared face was last set to. An
      // advance of 1139 in an em of 2048 becomes about 0.556. A glyph that fails to load keeps its
      // initial metrics.
      if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) continue;
      m.CellIncX = static_cast<float>(static_cast<double>(face->glyph->metrics.horiAdvance) / em);
      if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_points > 0) {
        FT_BBox box;
        FT_Outline_Get_BBox(&face->glyph->outline, &box);
        m.BlackBoxX = static_cast<float>(static_cast<double>(box.xMax - box.xMin) / em);
        m.BlackBoxY = static_cast<float>(static_cast<double>(box.yMax - box.yMin) / em);
        m.GlyphOriginX = static_cast<float>(static_cast<double>(box.xMin) / em);
        // The origin is the top left corner of the box, so Y takes the maximum.
        m.GlyphOriginY = static_cast<float>(static_cast<double>(box.yMax) / em);
      }
      measured[index] = m;
    }
    entries_.push_back(std::move(made));
    entry = entries_.back().get();
  }
  // An entry first asked for without a context gets its lists here, on a later request with one.
  if (!entry->ListsBuilt() && gl.HasContext()) BuildLists(gl, *entry);
  if (client != nullptr) entry->clients_.push_back(client);
  return entry;
}

void TFontManager::Release(TFontEntry* entry, IFontClient* client) {
  // The search compares addresses alone, so an entry that is already gone is ignored without being
  // read.
  auto it = std::find_if(entries_.begin(), entries_.end(), [entry](const auto& e) { return e.get() == entry; });
  if (it == entries_.end()) return;
  auto& clients = entry->clients_;
  auto c = std::find(clients.begin(), clients.end(), client);
  // Removes one record, so a client that asked twice still holds the entry.
  if (c != clients.end()) clients.erase(c);
  if (!clients.empty()) return;
  // The list range has to be saved before the erase below frees the entry.
  if (entry->ListsBuilt()) droppedLists_.emplace_back(entry->firstList_, entry->lastChar_ - entry->firstChar_ + 1);
  entries_.erase(it);
}

void TFontManager::ReleaseAll(GlApi& gl) {
  if (gl.HasContext()) {
    DeleteDroppedLists(gl);
    for (auto& entry : entries_)
      if (entry->ListsBuilt()) gl.DeleteLists(entry->firstList_, entry->lastChar_ - entry->firstChar_ + 1);
  }
  droppedLists_.clear();
  // The entries are moved out before the clients are told, so a client that calls Release in
  // response finds nothing there and cannot disturb the loop.
  auto entries = std::move(entries_);
  entries_.clear();
  for (auto& entry : entries)
    for (IFontClient* client : entry->clients_) client->ForgetFontEntry();
}

void TFontManager::DeleteDroppedLists(GlApi& gl) {
  for (const auto& [first, count] : droppedLists_) gl.DeleteLists(first, count);
  droppedLists_.clear();
}

// Compiles one list per code, numbered from base in code order to match ListOffset: with base 500
// and first code 32, code 65 is list 533. Each list fills the glyph and then moves on by its
// advance, so calling the lists in turn writes a line of text.
void TFontManager::BuildLists(GlApi& gl, TFontEntry& entry) {
  const std::int32_t count = entry.lastChar_ - entry.firstChar_ + 1;
  const std::uint32_t base = gl.GenLists(count);
  // No lists were to be had; firstList_ stays as it was and the entry still serves its metrics.
  if (base == 0) return;
  FT_Face face = faces_->Face(entry.name_, entry.styles_);
  const double em = face->units_per_EM;

  // Vertices handed to the tessellator, and those it makes where edges
  // cross: a deque keeps every address while it grows.
  std::deque<std::array<double, 3>> vertices;
  GlTess tess = gl.NewTess();
  GluTessCallbacks callbacks;
  callbacks.Begin = [&gl](GlPrimitive mode) { gl.Begin(mode); };
  callbacks.Vertex = [&gl](void* data) {
    const auto* v = static_cast<const std::array<double, 3>*>(data);
    gl.Vertex3d((*v)[0], (*v)[1], (*v)[2]);
  };
  callbacks.End = [&gl] { gl.End(); };
  // Where edges cross, the tessellator needs a new vertex. It has the same type as the others
  // because the Vertex callback casts every pointer in the same way.
  callbacks.Combine = [&vertices](const double coords[3], void* const[4], const float[4]) -> void* {
    vertices.push_back({coords[0], coords[1], coords[2]});
    return &vertices.back();
  };
  callbacks.Error = [](std::uint32_t) {};
  if (tess != 0) {
    gl.TessCallbacks(tess, callbacks);
    // Non-zero winding fills overlapping strokes as one area and keeps holes open, as their
    // contours run the opposite way.
    gl.TessWinding(tess, GluWinding::NonZero);
    gl.TessNormal(tess, 0, 0, 1);
  }

  FT_Outline_Funcs funcs{};
  funcs.move_to = MoveTo;
  funcs.line_to = LineTo;
  funcs.conic_to = ConicTo;
  funcs.cubic_to = CubicTo;

  // The first list of each glyph; later codes of the same glyph call it.
  std::map<FT_UInt, std::uint32_t> compiled;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t code = entry.firstChar_ + i;
    const std::uint32_t list = base + static_cast<std::uint32_t>(i);
    const FT_UInt index = code >= kFirstPrintable ? FT_Get_Char_Index(face, static_cast<FT_ULong>(code)) : 0;
    // Control codes stay out of the map. They carry index 0, the missing glyph, and recording them
    // would make codes the font lacks call an empty list.
    if (code >= kFirstPrintable) {
      if (auto known = compiled.find(index); known != compiled.end()) {
        gl.NewList(list);
        gl.CallList(known->second);
        gl.EndList();
        continue;
      }
      compiled[index] = list;
    }
    gl.NewList(list);
    if (code >= kFirstPrintable && tess != 0) {
      if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) == 0 &&
          face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_contours > 0) {
        OutlineSink sink;
        sink.scale = 1.0 / em;
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink);
        // The tessellator is done with the previous glyph's vertices by now, so their addresses
        // may go.
        vertices.clear();
        gl.TessBeginPolygon(tess);
        for (Contour& contour : sink.contours) {
          // The closing point repeats the first.
          if (contour.size() > 1 && contour.front() == contour.back()) contour.pop_back();
          // Fewer than three points enclose no area.
          if (contour.size() < 3) continue;
          gl.TessBeginContour(tess);
          for (const auto& p : contour) {
            vertices.push_back({p[0], p[1], 0.0});
            // The vertex is passed twice: as coordinates to compute with, and as the pointer
            // handed back to the Vertex callback, possibly not before TessEndPolygon.
            gl.TessVertex(tess, vertices.back().data(), &vertices.back());
          }
          gl.TessEndContour(tess);
        }
        gl.TessEndPolygon(tess);
      }
    }
    const TGlyphMetricsFloat& m = entry.metrics_[static_cast<std::size_t>(i)];
    // The advance follows the drawing so that the glyph sits at the current origin and the next
    // one starts after it. A space consists of this step alone, and without a tessellator every
    // glyph does.
    if (m.CellIncX != 0.0f) gl.Translatef(m.CellIncX, 0, 0);
    gl.EndList();
  }
  if (tess != 0) gl.DeleteTess(tess);
  // Set last, once all lists of the range are complete.
  entry.firstList_ = base;
}

// Measures one glyph in whole pixels without building an entry. A control code, one above the
// limit, a size of 0 or less or a FreeType failure returns the initial result, but a font that
// cannot be found still throws.
TGlyphMetricsPixels TFontManager::PixelMetrics(const std::string& name, std::uint8_t styles, std::int32_t pixels,
                                               std::int32_t code) {
  if (!faces_) faces_ = std::make_unique<Faces>();
  TGlyphMetricsPixels result;
  if (code < kFirstPrintable || code > kMaxCharCode || pixels <= 0) return result;
  FT_Face face = faces_->Face(name, styles & (kFontBold | kFontItalic));
  // This changes the size of the shared face, which does not affect the lists or the em metrics
  // because they load glyphs unscaled. The width of 0 means the same as the height.
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0) return result;
  const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return result;
  const FT_Glyph_Metrics& m = face->glyph->metrics;  // 26.6 fixed point
  const auto floor64 = [](FT_Pos v) { return static_cast<std::int32_t>(std::floor(static_cast<double>(v) / 64.0)); };
  const auto ceil64 = [](FT_Pos v) { return static_cast<std::int32_t>(std::ceil(static_cast<double>(v) / 64.0)); };
  // The linear advance is the unhinted one in 16.16 fixed point, hence 65536.
  result.CellIncX = static_cast<std::int32_t>(std::lround(static_cast<double>(face->glyph->linearHoriAdvance) / 65536.0));
  // A blank glyph such as a space has an advance but no box.
  if (m.width == 0 && m.height == 0) return result;
  // The box is rounded outwards so that it covers every pixel touched. A left bearing of 70 and a
  // width of 500 in 64ths give a left edge of 1, a right edge of 9 and so a width of 8.
  result.GlyphOriginX = floor64(m.horiBearingX);
  result.GlyphOriginY = ceil64(m.horiBearingY);
  result.BlackBoxX = ceil64(m.horiBearingX + m.width) - result.GlyphOriginX;
  // The bottom is rounded down in the same way: a top of 600 and a height of 650 give 10 and -1,
  // so 11 pixels.
  result.BlackBoxY = result.GlyphOriginY - floor64(m.horiBearingY - m.height);
  return result;
}

}  // namespace cad
