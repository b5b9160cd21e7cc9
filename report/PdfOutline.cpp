/*
 * Rewrites a PDF through libqpdf with smaller pictures, exact paper sizes, bookmarks and a
 * language, and saves it under a second path. finishPdf drives the steps on one QPDF object; the
 * helpers change its streams and dictionaries in place. Handles refer to shared objects, so a key
 * set through a copied handle shows wherever that object is used. The output is opened only after
 * these steps, so an exception in them leaves it alone.
 */
#include "report/PdfOutline.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_DCT.hh>

#include <set>
#include <stdexcept>

namespace roofplan::report {

namespace {

// Two decimals keep a hundredth of a point: 595.276 is written as 595.28.
QPDFObjectHandle real(double value) { return QPDFObjectHandle::newReal(value, 2); }

// Links the items of one level (siblings) under their parent and returns how
// many items lie below the parent, all open.
int linkChildren(QPDFObjectHandle parent, const std::vector<QPDFObjectHandle>& items,
                 const std::vector<std::vector<size_t>>& children, const std::vector<size_t>& mine) {
  // A leaf gets no /First or /Last, and the 0 tells the caller to leave out /Count.
  if (mine.empty()) return 0;
  int count = 0;
  for (size_t k = 0; k < mine.size(); ++k) {
    QPDFObjectHandle item = items[mine[k]];
    // The items are indirect objects, so these links are written as references and may point in
    // circles.
    item.replaceKey("/Parent", parent);
    if (k > 0) item.replaceKey("/Prev", items[mine[k - 1]]);
    if (k + 1 < mine.size()) item.replaceKey("/Next", items[mine[k + 1]]);
    const int below = linkChildren(item, items, children, children[mine[k]]);
    if (below > 0) item.replaceKey("/Count", QPDFObjectHandle::newInteger(below));
    // Counts the item and everything below it: siblings A, with two children, and D, with none,
    // give (1 + 2) + (1 + 0) = 4.
    count += 1 + below;
  }
  parent.replaceKey("/First", items[mine.front()]);
  parent.replaceKey("/Last", items[mine.back()]);
  return count;
}

class JpegQuality : public Pl_DCT::CompressConfig {
 public:
  explicit JpegQuality(int quality) : quality_(quality) {}
  // TRUE limits the quantization tables to values baseline JPEG decoders can read.
  void apply(jpeg_compress_struct* config) override { jpeg_set_quality(config, quality_, TRUE); }

 private:
  int quality_;
};

// The colours of 8-bit grey and colour pictures become JPEG of the given
// quality. Transparency masks stay lossless: a blurred mask would fray the
// edges of what it cuts out.
void encodeImagesAsJpeg(QPDF& pdf, int quality) {
  // Masks are collected in a pass of their own, since a mask may come before the picture that
  // names it.
  std::vector<QPDFObjectHandle> objects = pdf.getAllObjects();
  std::set<QPDFObjGen> masks;
  for (QPDFObjectHandle& object : objects) {
    if (!object.isStream()) continue;
    QPDFObjectHandle dict = object.getDict();
    for (const char* key : {"/SMask", "/Mask"}) {
      // /Mask can also be an array of colour ranges; only an indirect object has an ID to compare
      // later.
      if (dict.getKey(key).isIndirect()) masks.insert(dict.getKey(key).getObjGen());
    }
  }
  // Each encoder gets only a pointer to this, so it must outlive them.
  JpegQuality config(quality);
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
    // Indexed, CMYK or array-based colour spaces leave components at 0 and stay as they are;
    // /Decode would remap the samples.
    if (components == 0 || dict.hasKey("/Decode")) continue;
    const auto w = static_cast<size_t>(width.getIntValue());
    const auto h = static_cast<size_t>(height.getIntValue());
    std::shared_ptr<Buffer> pixels = object.getStreamData(qpdf_dl_all);
    // The encoder needs complete rows: 200 x 100 pixels take 60000 bytes in colour and 20000 in
    // grey. Any other size leaves the picture unchanged.
    if (w == 0 || h == 0 || pixels->getSize() != w * h * static_cast<size_t>(components)) continue;
    Pl_Buffer jpeg("jpeg");
    Pl_DCT encoder("jpeg", &jpeg, static_cast<JDIMENSION>(w), static_cast<JDIMENSION>(h), components,
                   components == 3 ? JCS_RGB : JCS_GRAYSCALE, &config);
    encoder.write(pixels->getBuffer(), pixels->getSize());
    encoder.finish();
    // The null clears the old decode parameters, which belonged to the previous filter and not to
    // JPEG.
    object.replaceStreamData(jpeg.getBufferSharedPointer(), QPDFObjectHandle::newName("/DCTDecode"),
                             QPDFObjectHandle::newNull());
  }
}

}  // namespace

void finishPdf(const std::string& in, const std::string& out, const std::vector<PdfPageBox>& pages,
               const std::vector<PdfOutlineItem>& outline, int jpegQuality, const std::string& language) {
  QPDF pdf;
  pdf.processFile(in.c_str());
  if (jpegQuality > 0) encodeImagesAsJpeg(pdf, jpegQuality);
  std::vector<QPDFPageObjectHelper> pdfPages = QPDFPageDocumentHelper(pdf).getAllPages();
  // Sizes are matched to pages by position, so equal counts must hold before pages[i] is read.
  if (pdfPages.size() != pages.size()) throw std::runtime_error("page count of the PDF does not match");
  // Qt rounds page sizes to whole points; the paper is set exactly here.
  for (size_t i = 0; i < pdfPages.size(); ++i) {
    QPDFObjectHandle pageObject = pdfPages[i].getObjectHandle();
    pageObject.replaceKey("/MediaBox", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
                                           QPDFObjectHandle::newInteger(0), QPDFObjectHandle::newInteger(0),
                                           real(pages[i].widthPt), real(pages[i].heightPt)}));
    // Viewers show the crop box where there is one; without it, the exact media box applies.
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
      // The null left edge and zoom keep the viewer's current values; only the page and the height
      // change.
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

  // QPDF reads from `in` on demand, so that file must stay in place until write returns, and `out`
  // must be a different path.
  QPDFWriter writer(pdf, out.c_str());
  writer.write();
}

}  // namespace roofplan::report
