#pragma once
// The picture beside a load page's inputs (zone map, terrain sketch): centred
// and scaled proportionally, up or down, to the largest size that fits.

#include <QImage>
#include <QWidget>
#include <functional>

namespace planner::ui {

class ZoneMapView : public QWidget {
 public:
  explicit ZoneMapView(QWidget* parent = nullptr);
  void SetPicture(QImage picture);
  const QImage& Picture() const { return picture_; }
  // Where the picture is drawn in the widget.
  QRect PictureRect() const;
  // Runs after the view changed its size (pages that fit their map to the view).
  std::function<void()> OnResize;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace planner::ui
