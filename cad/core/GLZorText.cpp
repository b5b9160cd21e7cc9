/*
 * Holds formatted text as a tree of blocks, lines and runs, where each run carries its own format
 * and can be bound to a set of glyph display lists. A change travels by callback from the format
 * to its run, then to the line and the block; each owner installs the callback when it takes a
 * child in. Drawing has an order: PrepareFont must bind a glyph set before RenderGlyphs or
 * GlyphAdvance give a result. Copies between trees are deep, and the copied runs start without
 * glyph sets. A format can also be written to and read from a versioned byte stream.
 */
#include "cad/core/GLZorText.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "cad/scene/GlApi.h"
#include "platform/CodePage.h"
#include "platform/Log.h"

namespace cad {

namespace {

// Written as the first field of the stream. ReadData refuses any other number, so a change of
// layout needs a new one.
constexpr std::int32_t kStreamVersion = 1;

// The fields go out back to back without padding, so the order of the PutLE calls is the stream
// layout.
template <class T>
void PutLE(std::string& out, T value) {
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));  // little-endian host
  out.append(reinterpret_cast<const char*>(bytes), sizeof(T));
}

// Needs pos to be no greater than data.size(), because the unsigned subtraction would wrap
// otherwise. When too few bytes are left, neither pos nor value changes.
template <class T>
bool GetLE(std::string_view data, std::size_t& pos, T& value) {
  if (data.size() - pos < sizeof(T)) return false;
  std::memcpy(&value, data.data() + pos, sizeof(T));
  pos += sizeof(T);
  return true;
}

}  // namespace

void ReportFontError(const std::string& fontName, const std::string& message) {
  // Lives as long as the program and is keyed by font name alone, so a second, different message
  // for the same font is dropped.
  static std::set<std::string> reported;
  if (reported.insert(fontName).second) platform::LogLine(message);
}

// ---- description --------------------------------------------------------------------------------

void TGLTextDescription::Changed() {
  if (OnChanged) OnChanged(this);
}

void TGLTextDescription::SetFontname(const std::string& name) {
  if (name == fontname_) return;
  fontname_ = name;
  Changed();
}

void TGLTextDescription::SetTextStyle(std::uint8_t style) {
  if (style == textStyle_) return;
  textStyle_ = style;
  Changed();
}

void TGLTextDescription::SetTextHeight(double height) {
  if (height == textHeight_) return;
  textHeight_ = height;
  Changed();
}

void TGLTextDescription::SetVertAdjust(TGLTextVertAdjust adjust) {
  if (adjust == vertAdjust_) return;
  vertAdjust_ = adjust;
  Changed();
}

void TGLTextDescription::SetFontColor(std::uint32_t color) {
  if (color == fontColor_) return;
  fontColor_ = color;
  Changed();
}

// The colour stays the target's own. OnChanged fires even if the copied fields were equal already.
void TGLTextDescription::Assign(const TPersistent* source) {
  const auto* other = dynamic_cast<const TGLTextDescription*>(source);
  if (other == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  fontname_ = other->fontname_;
  textStyle_ = other->textStyle_;
  textHeight_ = other->textHeight_;
  vertAdjust_ = other->vertAdjust_;
  Changed();
}

// Takes the colour too, but leaves the target's OnChanged handler in place and does not call it;
// callers that need an event fire their own.
void TGLTextDescription::CopyFrom(const TGLTextDescription& other) {
  fontname_ = other.fontname_;
  textStyle_ = other.textStyle_;
  textHeight_ = other.textHeight_;
  vertAdjust_ = other.vertAdjust_;
  fontColor_ = other.fontColor_;
}

// The size is 22 bytes plus two for each UTF-16 unit of the name: "Arial" gives 10 name bytes and
// 32 in all.
std::string TGLTextDescription::WriteData() const {
  std::string out;
  const std::u16string name = platform::Utf8ToUtf16(fontname_);
  PutLE<std::int32_t>(out, kStreamVersion);
  PutLE<std::uint8_t>(out, textStyle_);
  PutLE<std::int32_t>(out, static_cast<std::int32_t>(name.size() * 2));
  for (char16_t c : name) PutLE<std::uint16_t>(out, static_cast<std::uint16_t>(c));
  PutLE<double>(out, textHeight_);
  PutLE<std::uint8_t>(out, static_cast<std::uint8_t>(vertAdjust_));
  PutLE<std::uint32_t>(out, fontColor_);
  return out;
}

// Reads into locals and stores them only after the last field has arrived, which is why a failed
// read leaves the description untouched. A successful read fires no event, and bytes after the
// colour are ignored.
TGLTextDescription::TReadResult TGLTextDescription::ReadData(std::string_view data) {
  std::size_t pos = 0;
  std::int32_t version = 0;
  if (!GetLE(data, pos, version)) return TReadResult::Malformed;
  if (version != kStreamVersion) return TReadResult::OtherVersion;
  std::uint8_t style = 0, vert = 0;
  std::int32_t nameBytes = 0;
  if (!GetLE(data, pos, style) || !GetLE(data, pos, nameBytes)) return TReadResult::Malformed;
  // The length is checked against the remaining bytes before the name is allocated, so a damaged
  // length cannot ask for a huge string. A length of 3 fails because it would cut a UTF-16 unit in
  // half.
  if (nameBytes < 0 || nameBytes % 2 != 0 || static_cast<std::size_t>(nameBytes) > data.size() - pos)
    return TReadResult::Malformed;
  std::u16string name(static_cast<std::size_t>(nameBytes / 2), u'\0');
  for (char16_t& c : name) {
    std::uint16_t unit = 0;
    // The result can be ignored: the length check above has already ensured that these bytes
    // exist.
    GetLE(data, pos, unit);
    c = static_cast<char16_t>(unit);
  }
  double height = 0;
  std::uint32_t color = 0;
  if (!GetLE(data, pos, height) || !GetLE(data, pos, vert) || !GetLE(data, pos, color)) return TReadResult::Malformed;
  fontname_ = platform::Utf16ToUtf8(name);
  textStyle_ = style;
  textHeight_ = height;
  // A value outside the four adjustments reads as the baseline.
  vertAdjust_ = vert <= vaBaseLine ? static_cast<TGLTextVertAdjust>(vert) : vaBaseLine;
  fontColor_ = color;
  return TReadResult::Read;
}

// ---- run ----------------------------------------------------------------------------------------

TGLTextItem::TGLTextItem(TFontManager* fontManager) : fontManager_(fontManager) {
  // Listeners receive the run as sender, not the description. The handler captures this, so a run
  // must not be copied or moved to another address.
  description_.OnChanged = [this](TPersistent*) {
    if (OnChange) OnChange(this);
  };
}

// The manager was given this run as a client of the glyph set, so the set has to go back before
// the run's memory does.
TGLTextItem::~TGLTextItem() { ReleaseGlyphs(); }

void TGLTextItem::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  // Both forms of the text are renewed before the event, so a listener sees them in step.
  codes_ = platform::Utf8ToUtf16(text);
  if (OnChange) OnChange(this);
}

void TGLTextItem::SetExtrusion(float extrusion) {
  if (extrusion == extrusion_) return;
  extrusion_ = extrusion;
  if (OnChange) OnChange(this);
}

// CopyFrom is silent, so one event is fired here for the whole format instead of one for each
// field.
void TGLTextItem::SetTextDescription(const TGLTextDescription& description) {
  if (&description == &description_) return;
  description_.CopyFrom(description);
  if (OnChange) OnChange(this);
}

// Uses CopyFrom, so here the colour does come along, unlike in TGLTextDescription::Assign.
void TGLTextItem::Assign(const TPersistent* source) {
  const auto* other = dynamic_cast<const TGLTextItem*>(source);
  if (other == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  description_.CopyFrom(other->description_);
  ReleaseGlyphs();
  text_ = other->text_;
  codes_ = other->codes_;
  if (OnChange) OnChange(this);
}

// The pointer is cleared even without a manager, so a second call finds nothing to release.
void TGLTextItem::ReleaseGlyphs() {
  if (glyphs_ != nullptr && fontManager_ != nullptr) fontManager_->Release(glyphs_, this);
  glyphs_ = nullptr;
}

void TGLTextItem::PrepareFont(GlApi& gl) {
  if (codes_.empty() || fontManager_ == nullptr) return;
  // A set whose lists are still built is kept, so repeated calls cost little.
  if (glyphs_ != nullptr && glyphs_->ListsBuilt()) return;
  // A set whose lists are gone is given back before another is requested, so the run holds one at
  // a time.
  ReleaseGlyphs();
  // The request spans the lowest to the highest code: "AZ" asks for 65 to 90, letters between
  // included. The test for empty codes above keeps lo and hi valid to dereference.
  const auto [lo, hi] = std::minmax_element(codes_.begin(), codes_.end());
  try {
    glyphs_ = fontManager_->GetFontBase(gl, description_.Fontname(), description_.TextStyle(), 0.0, *lo, *hi, this);
  } catch (const EFontError& e) {
    ReportFontError(description_.Fontname(), e.what());
    glyphs_ = nullptr;
  }
}

void TGLTextItem::RenderGlyphs(GlApi& gl) const {
  if (codes_.empty() || glyphs_ == nullptr || !glyphs_->ListsBuilt()) return;
  std::vector<std::uint16_t> offsets;
  offsets.reserve(codes_.size());
  // Offsets count from the set's first list, which becomes the list base below; OpenGL adds the
  // two to find each list.
  for (char16_t c : codes_) offsets.push_back(glyphs_->ListOffset(c));
  // Polygon state set inside the glyph lists is undone by the matching PopAttrib and does not
  // reach later drawing.
  gl.PushAttrib(kGlPolygonBit);
  gl.ListBase(glyphs_->FirstList());
  gl.CallLists(offsets);
  gl.PopAttrib();
}

// Adds one advance for each UTF-16 unit, so a surrogate pair counts as two glyphs.
double TGLTextItem::GlyphAdvance() const {
  if (glyphs_ == nullptr) return 0.0;
  double w = 0.0;
  for (char16_t c : codes_) w += glyphs_->Glyph(c).CellIncX;
  return w;
}

// ---- line ---------------------------------------------------------------------------------------

TGLTextItemList::TGLTextItemList(TFontManager* fontManager) : fontManager_(fontManager) {}

TGLTextItemList::~TGLTextItemList() {
  // Dropped first so that nothing during teardown can call back into the owner.
  OnChange = nullptr;
  while (!items_.empty()) items_.pop_back();
}

void TGLTextItemList::Changed(TPersistent* sender) {
  if (OnChange) OnChange(sender);
}

// Replaces whatever handler the run had. The original sender is passed on, so the block can tell
// which run changed.
void TGLTextItemList::Hook(TGLTextItem& item) {
  item.OnChange = [this](TPersistent* sender) { Changed(sender); };
}

// The event comes after the run is stored and names the line as sender. The first run added
// returns 0.
std::int32_t TGLTextItemList::Add(std::unique_ptr<TGLTextItem> item) {
  if (!item) return -1;
  item->ReleaseGlyphs();
  Hook(*item);
  items_.push_back(std::move(item));
  Changed(this);
  return Count() - 1;
}

TGLTextItem* TGLTextItemList::AddItem() {
  auto item = std::make_unique<TGLTextItem>(fontManager_);
  TGLTextItem* raw = item.get();
  // The raw pointer survives this move and later growth of the vector, since only the owning
  // pointers move; it ends when the run is removed.
  Add(std::move(item));
  return raw;
}

// The copies use this line's font manager, not the source's. They are hooked only once filled, so
// listeners get a single event at the end.
void TGLTextItemList::Assign(const TPersistent* source) {
  const auto* other = dynamic_cast<const TGLTextItemList*>(source);
  if (other == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  while (!items_.empty()) items_.pop_back();
  for (const auto& item : other->items_) {
    auto copy = std::make_unique<TGLTextItem>(fontManager_);
    copy->Assign(item.get());
    // Copied separately because TGLTextItem::Assign leaves the extrusion out.
    copy->SetExtrusion(item->Extrusion());
    Hook(*copy);
    items_.push_back(std::move(copy));
  }
  Changed(this);
}

// Destroys the runs, so pointers from AddItem or GetItem become invalid. Fires even if the line
// was empty.
void TGLTextItemList::Clear() {
  while (!items_.empty()) items_.pop_back();
  Changed(this);
}

TGLTextItem* TGLTextItemList::GetItem(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

void TGLTextItemList::Prepare(GlApi& gl) {
  for (auto& item : items_) item->PrepareFont(gl);
}

// ---- lines --------------------------------------------------------------------------------------

TGLTextLines::TGLTextLines(TFontManager* fontManager) : fontManager_(fontManager) {}

TGLTextLines::~TGLTextLines() {
  OnChange = nullptr;
  while (!lines_.empty()) lines_.pop_back();
}

void TGLTextLines::Changed(TPersistent* sender) {
  if (OnChange) OnChange(sender);
}

void TGLTextLines::Hook(TGLTextItemList& line) {
  line.OnChange = [this](TPersistent* sender) { Changed(sender); };
}

// Unlike adding a run to a line, this leaves the glyph sets of the line's runs bound.
std::int32_t TGLTextLines::Add(std::unique_ptr<TGLTextItemList> line) {
  if (!line) return -1;
  Hook(*line);
  lines_.push_back(std::move(line));
  Changed(this);
  return Count() - 1;
}

TGLTextItemList* TGLTextLines::AddLine() {
  auto line = std::make_unique<TGLTextItemList>(fontManager_);
  TGLTextItemList* raw = line.get();
  Add(std::move(line));
  return raw;
}

// Copies line by line and run by run, again with one event for the whole block.
void TGLTextLines::Assign(const TPersistent* source) {
  const auto* other = dynamic_cast<const TGLTextLines*>(source);
  if (other == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  while (!lines_.empty()) lines_.pop_back();
  for (const auto& line : other->lines_) {
    auto copy = std::make_unique<TGLTextItemList>(fontManager_);
    copy->Assign(line.get());
    Hook(*copy);
    lines_.push_back(std::move(copy));
  }
  Changed(this);
}

void TGLTextLines::Clear() {
  while (!lines_.empty()) lines_.pop_back();
  Changed(this);
}

TGLTextItemList* TGLTextLines::GetLine(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return lines_[static_cast<std::size_t>(index)].get();
}

// Has to run before the runs are drawn or their advances summed.
void TGLTextLines::Prepare(GlApi& gl) {
  for (auto& line : lines_) line->Prepare(gl);
}

// ---- adjustment and line spacing ----------------------------------------------------------------

void TGLTextAdjust::Changed() {
  if (OnChange) OnChange(this);
}

void TGLTextAdjust::SetHorz(TGLTextHorzAdjust value) {
  if (value == horz_) return;
  horz_ = value;
  Changed();
}

void TGLTextAdjust::SetVert(TGLTextVertAdjust value) {
  if (value == vert_) return;
  vert_ = value;
  Changed();
}

void TGLTextAdjust::Assign(const TPersistent* source) {
  const auto* other = dynamic_cast<const TGLTextAdjust*>(source);
  if (other == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  horz_ = other->horz_;
  vert_ = other->vert_;
  Changed();
}

void TGLTextLineSpace::Changed() {
  if (OnChange) OnChange(this);
}

void TGLTextLineSpace::SetPreset(std::uint8_t preset) {
  if (preset == preset_) return;
  preset_ = preset;
  // Another preset leaves the factor alone: with factor 1.5, preset 3 still spaces at 1.5.
  if (preset == 0) factor_ = 1.0;
  if (preset == 1) factor_ = 1.5;
  if (preset == 2) factor_ = 2.0;
  Changed();
}

void TGLTextLineSpace::SetSpacingStyle(std::uint8_t style) {
  if (style == spacingStyle_) return;
  spacingStyle_ = style;
  Changed();
}

void TGLTextLineSpace::SetFactor(double factor) {
  if (factor == factor_) return;
  factor_ = factor;
  // The comparison is exact: 2.0 gives preset 2, while 1.2 gives 3.
  preset_ = factor == 1.0 ? 0 : factor == 1.5 ? 1 : factor == 2.0 ? 2 : 3;
  Changed();
}

// The spacing style is not copied, so the target keeps its own. As no event fires, a caller that
// depends on one must act itself.
void TGLTextLineSpace::Assign(const TPersistent* source) {
  const auto* other = dynamic_cast<const TGLTextLineSpace*>(source);
  if (other == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  factor_ = other->factor_;
  preset_ = other->preset_;
}

}  // namespace cad
