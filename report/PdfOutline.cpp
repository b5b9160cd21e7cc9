#include "report/PdfOutline.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_DCT.hh>

#include <algorithm>
#include <climits>
#include <set>
#include <stdexcept>

namespace roofplan::report {

namespace {

QPDFObjectHandle real(double value) { return QPDFObjectHandle::newReal(value, 2); }

// Links the items of one level (siblings) under their parent and returns how
// many items lie below the parent, all open.
int linkChildren(QPDFObjectHandle parent, const std::vector<QPDFObjectHandle>& items,
                 const std::vector<std::vector<size_t>>& children, const std::vector<size_t>& mine) {
  if (mine.empty()) return 0;
  int count = 0;
  for (size_t k = 0; k < mine.size(); ++k) {
    QPDFObjectHandle item = items[mine[k]];
    item.replaceKey("/Parent", parent);
    if (k > 0) item.replaceKey("/Prev", items[mine[k - 1]]);
    if (k + 1 < mine.size()) item.replaceKey("/Next", items[mine[k + 1]]);
    const int below = linkChildren(item, items, children, children[mine[k]]);
    if (below > 0) item.replaceKey("/Count", QPDFObjectHandle::newInteger(below));
    count += 1 + below;
  }
  parent.replaceKey("/First", items[mine.front()]);
  parent.replaceKey("/Last", items[mine.back()]);
  return count;
}

// The mark that opens every stand-in's pixels; the picture's index follows.
constexpr char kStandInMark[] = "RoofPlan report picture, stored apart.\n\n";
constexpr size_t kMarkSize = sizeof(kStandInMark) - 1;
constexpr size_t kStandInBytes = static_cast<size_t>(kStandInWidth) * 3;
static_assert(kMarkSize + 8 == kStandInBytes, "mark and index fill the stand-in");

// The picture index of a stand-in's pixels; -1 when they are not a stand-in.
long long standInIndex(const std::string& pixels) {
  if (pixels.size() != kStandInBytes || pixels.compare(0, kMarkSize, kStandInMark) != 0) return -1;
  unsigned long long index = 0;
  for (size_t i = 0; i < 8; ++i) index |= static_cast<unsigned long long>(static_cast<unsigned char>(pixels[kMarkSize + i])) << (8 * i);
  return index > static_cast<unsigned long long>(LLONG_MAX) ? -1 : static_cast<long long>(index);
}

class JpegQuality : public Pl_DCT::CompressConfig {
 public:
  explicit JpegQuality(int quality) : quality_(quality) {}
  void apply(jpeg_compress_struct* config) override { jpeg_set_quality(config, quality_, TRUE); }

 private:
  int quality_;
};

std::shared_ptr<Buffer> jpegOf(const unsigned char* pixels, size_t size, size_t width, size_t height, int components,
                               JpegQuality& config) {
  Pl_Buffer jpeg("jpeg");
  Pl_DCT encoder("jpeg", &jpeg, static_cast<JDIMENSION>(width), static_cast<JDIMENSION>(height), components,
                 components == 3 ? JCS_RGB : JCS_GRAYSCALE, &config);
  encoder.write(pixels, size);
  encoder.finish();
  return jpeg.getBufferSharedPointer();
}

QPDFObjectHandle integer(size_t value) { return QPDFObjectHandle::newInteger(static_cast<long long>(value)); }

// Puts the picture into its stand-in's image: colours as JPEG, transparency
// as a lossless soft mask.
void placePicture(QPDF& pdf, QPDFObjectHandle& image, const PdfPicture& picture, JpegQuality& config) {
  const auto w = static_cast<size_t>(picture.width);
  const auto h = static_cast<size_t>(picture.height);
  if (w == 0 || h == 0 || picture.rgb.size() != w * h * 3 || (!picture.alpha.empty() && picture.alpha.size() != w * h)) {
    throw std::runtime_error("picture data does not match its size");
  }
  image.replaceStreamData(jpegOf(reinterpret_cast<const unsigned char*>(picture.rgb.data()), picture.rgb.size(), w, h,
                                 3, config),
                          QPDFObjectHandle::newName("/DCTDecode"), QPDFObjectHandle::newNull());
  QPDFObjectHandle dict = image.getDict();
  dict.replaceKey("/Width", integer(w));
  dict.replaceKey("/Height", integer(h));
  dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceRGB"));
  dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
  for (const char* key : {"/Decode", "/Mask", "/SMask"}) dict.removeKey(key);
  if (picture.alpha.empty()) return;
  QPDFObjectHandle mask = pdf.newStream(picture.alpha);  // compressed losslessly when written
  QPDFObjectHandle maskDict = mask.getDict();
  maskDict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
  maskDict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
  maskDict.replaceKey("/Width", integer(w));
  maskDict.replaceKey("/Height", integer(h));
  maskDict.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceGray"));
  maskDict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
  dict.replaceKey("/SMask", mask);
}

// The pictures take the place of their stand-ins. The colours of other 8-bit
// grey and colour pictures (those the painter made itself) become JPEG of the
// given quality. Transparency masks stay lossless: a blurred mask would fray
// the edges of what it cuts out.
void placePictures(QPDF& pdf, const std::vector<PdfPicture>& pictures, int quality) {
  std::vector<QPDFObjectHandle> objects = pdf.getAllObjects();
  std::set<QPDFObjGen> masks;
  for (QPDFObjectHandle& object : objects) {
    if (!object.isStream()) continue;
    QPDFObjectHandle dict = object.getDict();
    for (const char* key : {"/SMask", "/Mask"}) {
      if (dict.getKey(key).isIndirect()) masks.insert(dict.getKey(key).getObjGen());
    }
  }
  JpegQuality config(quality);
  std::vector<bool> placed(pictures.size(), false);
  for (QPDFObjectHandle& object : objects) {
    if (!object.isStream() || masks.count(object.getObjGen())) continue;
    QPDFObjectHandle dict = object.getDict();
    if (!dict.getKey("/Subtype").isNameAndEquals("/Image")) continue;
    if (dict.getKey("/ImageMask").isBool() && dict.getKey("/ImageMask").getBoolValue()) continue;
    QPDFObjectHandle bits = dict.getKey("/BitsPerComponent");
    QPDFObjectHandle width = dict.getKey("/Width");
    QPDFObjectHandle height = dict.getKey("/Height");
    if (!bits.isInteger() || bits.getIntValue() != 8 || !width.isInteger() || !height.isInteger()) continue;
    QPDFObjectHandle space = dict.getKey("/ColorSpace");
    int components = 0;
    if (space.isNameAndEquals("/DeviceRGB")) components = 3;
    if (space.isNameAndEquals("/DeviceGray")) components = 1;
    if (components == 0 || dict.hasKey("/Decode")) continue;
    const auto w = static_cast<size_t>(width.getIntValue());
    const auto h = static_cast<size_t>(height.getIntValue());
    if (components == 3 && w == static_cast<size_t>(kStandInWidth) && h == 1) {
      std::shared_ptr<Buffer> data = object.getStreamData(qpdf_dl_generalized);
      const long long index =
          standInIndex(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()));
      if (index >= 0 && static_cast<size_t>(index) < pictures.size()) {
        placePicture(pdf, object, pictures[static_cast<size_t>(index)], config);
        placed[static_cast<size_t>(index)] = true;
        continue;
      }
    }
    std::shared_ptr<Buffer> pixels = object.getStreamData(qpdf_dl_all);
    if (w == 0 || h == 0 || pixels->getSize() != w * h * static_cast<size_t>(components)) continue;
    object.replaceStreamData(jpegOf(pixels->getBuffer(), pixels->getSize(), w, h, components, config),
                             QPDFObjectHandle::newName("/DCTDecode"), QPDFObjectHandle::newNull());
  }
  // A stand-in left in place would print as a stripe instead of its picture.
  if (std::find(placed.begin(), placed.end(), false) != placed.end()) {
    throw std::runtime_error("a picture of the report was not found in the drawn PDF");
  }
}

}  // namespace

std::string pictureStandIn(size_t index) {
  std::string pixels(kStandInMark, kMarkSize);
  for (size_t i = 0; i < 8; ++i) pixels.push_back(static_cast<char>((static_cast<unsigned long long>(index) >> (8 * i)) & 0xFF));
  return pixels;
}

void finishPdf(const char* bytes, size_t size, const std::string& out, const std::vector<PdfPageBox>& pages,
               const std::vector<PdfOutlineItem>& outline, const std::vector<PdfPicture>& pictures, int jpegQuality,
               const std::string& language) {
  QPDF pdf;
  pdf.processMemoryFile("report", bytes, size);
  placePictures(pdf, pictures, jpegQuality);
  std::vector<QPDFPageObjectHelper> pdfPages = QPDFPageDocumentHelper(pdf).getAllPages();
  if (pdfPages.size() != pages.size()) throw std::runtime_error("page count of the PDF does not match");
  // Qt rounds page sizes to whole points; the paper is set exactly here.
  for (size_t i = 0; i < pdfPages.size(); ++i) {
    QPDFObjectHandle pageObject = pdfPages[i].getObjectHandle();
    pageObject.replaceKey("/MediaBox", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
                                           QPDFObjectHandle::newInteger(0), QPDFObjectHandle::newInteger(0),
                                           real(pages[i].widthPt), real(pages[i].heightPt)}));
    pageObject.removeKey("/CropBox");
  }

  if (!outline.empty()) {
    std::vector<QPDFObjectHandle> items;
    std::vector<std::vector<size_t>> children(outline.size());
    std::vector<size_t> topLevel;
    for (size_t i = 0; i < outline.size(); ++i) {
      const PdfOutlineItem& entry = outline[i];
      if (entry.page < 1 || static_cast<size_t>(entry.page) > pdfPages.size()) {
        throw std::runtime_error("outline entry on a page the PDF does not have");
      }
      QPDFObjectHandle item = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
      item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(entry.title));
      item.replaceKey("/Dest", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
                                   pdfPages[static_cast<size_t>(entry.page - 1)].getObjectHandle(),
                                   QPDFObjectHandle::newName("/XYZ"), QPDFObjectHandle::newNull(), real(entry.topPt),
                                   QPDFObjectHandle::newNull()}));
      items.push_back(item);
      // A parent must come before its child; anything else stays at top level.
      if (entry.parent >= 0 && static_cast<size_t>(entry.parent) < i) {
        children[static_cast<size_t>(entry.parent)].push_back(i);
      } else {
        topLevel.push_back(i);
      }
    }
    QPDFObjectHandle root = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    root.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
    root.replaceKey("/Count", QPDFObjectHandle::newInteger(linkChildren(root, items, children, topLevel)));
    pdf.getRoot().replaceKey("/Outlines", root);
    pdf.getRoot().replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
  }

  if (!language.empty()) pdf.getRoot().replaceKey("/Lang", QPDFObjectHandle::newUnicodeString(language));

  QPDFWriter writer(pdf, out.c_str());
  writer.setDecodeLevel(qpdf_dl_none);  // the painter's streams are kept as they are
  writer.write();
}

}  // namespace roofplan::report
