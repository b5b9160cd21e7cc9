// The map helpers of the UK, Australian and US load pages: a map fitted into
// its view with the Lanczos-3 resampler, loaded from the picture resources,
// and the picker buttons' height by their wrapped captions.

#include <gtest/gtest.h>

#include <QPushButton>

#include "planner/ui/siteloads/MapPicture.h"
#include "planner/ui/siteloads/PickerForm.h"
#include "planner/ui/siteloads/ZResPicture.h"
#include "planner/ui/siteloads/ZoneMapView.h"

namespace planner::ui {
namespace {

// Red left half, blue right half.
QImage TwoHalves(int w, int h) {
  // RGB32 keeps each pixel opaque, so pixel() can be compared directly with qRgb() values.
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::blue);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w / 2; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
  return image;
}

// The view is a 600 pixel square, so the longer side decides the scale: 1000 x 500 shrinks by
// 600/1000 = 0.6 to 600 x 300, and the upright picture does the same with its sides swapped.
TEST(FitPictureToImage, FillsTheViewInOneDirectionAndShowsThePicturePixelForPixel) {
  const struct {
    int bw, bh;
    QSize fitted;
  } cases[] = {{1000, 500, {600, 300}}, {500, 1000, {300, 600}}};
  for (const auto& c : cases) {
    ZoneMapView view;
    view.resize(600, 600);
    FitPictureToImage(TwoHalves(c.bw, c.bh), &view);
    const QImage& picture = view.Picture();
    EXPECT_EQ(picture.size(), c.fitted);
    EXPECT_EQ(view.PictureRect().size(), c.fitted) << "drawn without further scaling";
    const int w = picture.width(), h = picture.height();
    // The samples keep away from the seam at w / 2, where the resampler mixes red and blue. Inside
    // a flat area the result has to be the exact colour, up to the corners.
    EXPECT_EQ(picture.pixel(w / 4, h / 2), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(3 * w / 4, h / 2), qRgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(w - 1, h - 1), qRgb(0, 0, 255));
  }
}

TEST(FitPictureToImage, AViewOrPictureWithoutAreaShowsNothing) {
  ZoneMapView view;
  // resize() is bounded by the minimum size, so that has to be 0 for a height of 0 to take effect.
  view.setMinimumSize(0, 0);  // collapsed by its splitter
  view.resize(600, 0);
  FitPictureToImage(TwoHalves(100, 50), &view);
  EXPECT_TRUE(view.Picture().isNull());
  // The view has an area again, so now the null image alone must leave it without a picture.
  view.resize(600, 600);
  FitPictureToImage(QImage(), &view);
  EXPECT_TRUE(view.Picture().isNull());
}

TEST(LoadMapPicture, FitsTheNamedMapAndKeepsThePictureWhenTheNameIsUnknown) {
  ZoneMapView view;
  view.resize(600, 600);
  for (const char* name : {"mapwlzuk", "mapslzuk", "mapwlzau", "mapslzau"}) {
    SCOPED_TRACE(name);
    QImage raw;
    LoadZResPicture(QString::fromLatin1(name), raw);
    LoadMapPicture(QString::fromLatin1(name), &view);
    const QImage& picture = view.Picture();
    ASSERT_FALSE(picture.isNull());
    // Both products use the same 600 because the view is square; the comparison then only says
    // which side is longer and must fill the view.
    const bool wide = raw.width() * 600 > raw.height() * 600;
    EXPECT_EQ(wide ? picture.width() : picture.height(), 600);
    // The shorter side is rounded to whole pixels, so the aspect ratio is only met approximately.
    EXPECT_NEAR(static_cast<double>(picture.width()) / picture.height(),
                static_cast<double>(raw.width()) / raw.height(), 0.01);
    EXPECT_EQ(picture.pixel(2, 2), qRgb(255, 255, 255)) << "the white margin of the map";
  }
  const QImage before = view.Picture();
  EXPECT_THROW(LoadMapPicture(QStringLiteral("mapgibtesnicht"), &view), EZResError);
  EXPECT_EQ(view.Picture(), before);
}

// The caption length alone sets the line count: the second caption has 82 characters, too many for
// two lines of 40 with a break between them, so it takes three lines and 3 x 30 = 90.
TEST(GetButtonZeilenHoehe, IsTheWrappedLinesTimesTheButtonsHeight) {
  const struct {
    const char* caption;
    int height, expected;
  } cases[] = {
      {"Meer oder Seeufer", 30, 30},
      {"open terrain with scattered obstructions having heights generally from 1.5 to 10 m", 30, 90},
      {"terrain with numerous closely spaced obstructions", 25, 50},
  };
  for (const auto& c : cases) {
    QPushButton button;
    // The caption is read from the accessible name; the button's own text stays empty here.
    button.setAccessibleName(QString::fromUtf8(c.caption));
    button.resize(200, c.height);
    EXPECT_EQ(GetButtonZeilenHoehe(&button), c.expected) << c.caption;
  }
}

}  // namespace
}  // namespace planner::ui
