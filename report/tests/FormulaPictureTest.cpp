// Formula pictures: what the picture draws, recorded by replaying it on a
// paint engine that keeps every text call, and what a report page shows.
#include <gtest/gtest.h>

#include "report/FormulaPicture.h"
#include "report/PageRenderer.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>

namespace roofplan::report {
namespace {

struct DrawnText {
  QString text;
  QPointF baseline;
  QFont font;
};

class RecordingEngine : public QPaintEngine {
 public:
  RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    texts.push_back({item.text(), p, item.font()});
  }
  Type type() const override { return User; }
  std::vector<DrawnText> texts;
};

class RecordingDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine; }
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: case PdmHeight: return 2000;
      case PdmWidthMM: case PdmHeightMM: return 529;
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return 0;
    }
  }
  mutable RecordingEngine engine;
};

std::vector<DrawnText> replay(const QPicture& picture) {
  RecordingDevice device;
  QPainter painter(&device);
  painter.drawPicture(QPointF(0, 0), picture);
  painter.end();
  return device.engine.texts;
}

double width(const QString& text, int pointSize) {
  QFont font("Arial");
  font.setPixelSize(canvasPixelSize(pointSize));
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferNoShaping);
  return QFontMetricsF(font).horizontalAdvance(text);
}

// The top of a drawn text from its baseline; the picture keeps positions to
// within a fraction of a canvas pixel.
constexpr double kPixel = 0.5;
double top(const DrawnText& drawn) { return drawn.baseline.y() - QFontMetricsF(drawn.font).ascent(); }

TEST(FormulaPicture, DrawsPlainRunsAndIndicesWhereTheMarkupPutsThem) {
  TFormelExpression expression;
  EXPECT_EQ(expression.Font.family, "Arial");
  EXPECT_EQ(expression.Font.pointSize, 12);
  EXPECT_DOUBLE_EQ(expression.SmallCharFact, 7.0 / 12.0);
  expression.Text = R"(M\\{|1m} * l\\{2|} * q)";
  expression.PictureSize = QSize(200, 30);
  expression.RenderMetaFile();
  const auto drawn = replay(expression.Picture());

  // At 12 pt: offset 3, index size 7 pt (9 pixels against 16), lower index at 11.
  const double afterM = width("M", 12);
  const double afterIndex = afterM + width("1m", 7);
  const double afterL = afterIndex + width(" * l", 12);
  struct Expected {
    const char* text;
    double x, top;
    int pixelSize;
  };
  const Expected expected[] = {{"M", 0, 3, 16},
                               {"1m", afterM, 11, 9},
                               {" * l", afterIndex, 3, 16},
                               {"2", afterL, 0, 9},
                               {" * q", afterL + width("2", 7), 3, 16}};
  ASSERT_EQ(drawn.size(), std::size(expected));
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].text, expected[i].text) << i;
    EXPECT_NEAR(drawn[i].baseline.x(), expected[i].x, 1e-6) << expected[i].text;
    EXPECT_NEAR(top(drawn[i]), expected[i].top, kPixel) << expected[i].text;
    EXPECT_EQ(drawn[i].font.pixelSize(), expected[i].pixelSize) << expected[i].text;
    EXPECT_EQ(drawn[i].font.family(), "Arial");
  }
  EXPECT_EQ(expression.Picture().boundingRect(), QRect(0, 0, 200, 30));
}

TEST(FormulaPicture, TripleModeTriplesFontAndCanvasAndSymbolKeysBecomeGreek) {
  Image image;
  image.width = 9.26;
  image.height = 5.027;
  FontSpec font;  // the caption's font: Calibri 10
  FormelToImage(R"(\#g\\{|Q1} =)", image, font, true);
  // 9.26 mm and 5.027 mm are 35 and 19 screen pixels; three times that. The
  // tail of the index's "Q" reaches a pixel below that canvas, and the frame
  // grows to hold it rather than cut it.
  EXPECT_EQ(image.vector.boundingRect().width(), 105);
  EXPECT_GE(image.vector.boundingRect().height(), 57);
  EXPECT_LE(image.vector.boundingRect().height(), 59);
  EXPECT_EQ(image.formula.frame, QRectF(image.vector.boundingRect()));
  const auto drawn = replay(image.vector);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].text, "γ");
  EXPECT_EQ(drawn[1].text, "Q1");
  EXPECT_EQ(drawn[2].text, " =");
  // 30 pt: offset round(7.5) = 8, index 18 pt at 20 + 8.
  EXPECT_EQ(drawn[0].font.pixelSize(), 40);
  EXPECT_EQ(drawn[1].font.pixelSize(), 24);
  EXPECT_NEAR(top(drawn[0]), 8, kPixel);
  EXPECT_NEAR(top(drawn[1]), 28, kPixel);
  EXPECT_EQ(drawn[0].font.family(), "Carlito");
}

TEST(FormulaPicture, ReportImageStretchesThePictureIntoItsBox) {
  Image image;
  image.width = 40;
  image.height = 10;
  FormelToImage("W", image, FontSpec{}, true);
  Page page;
  page.ops.push_back(ImageOp{50, 50, image.width, image.height, QImage(), true, image.vector});
  const QImage rendered = renderPageImage(page, 4.0);
  int inside = 0, outside = 0;
  for (int y = 0; y < rendered.height(); ++y) {
    for (int x = 0; x < rendered.width(); ++x) {
      if (qGray(rendered.pixel(x, y)) >= 128) continue;
      const bool inBox = x >= 200 && x < 360 && y >= 200 && y < 240;
      (inBox ? inside : outside)++;
    }
  }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
  // 10 pt tripled is 40 pixels on a 151 x 38 canvas (40 x 10 mm, scaled by
  // 10/38 mm a pixel): the text's top is 8 pixels (2.1 mm) below the box's
  // top, so the dark rows lie between about 52 and 60 mm.
  int firstRow = -1, lastRow = -1;
  for (int y = 0; y < rendered.height(); ++y) {
    for (int x = 200; x < 360; ++x) {
      if (qGray(rendered.pixel(x, y)) < 128) {
        if (firstRow < 0) firstRow = y;
        lastRow = y;
        break;
      }
    }
  }
  EXPECT_GE(firstRow, 51.5 * 4);
  EXPECT_LE(lastRow, 60 * 4);
}

}  // namespace
}  // namespace roofplan::report
