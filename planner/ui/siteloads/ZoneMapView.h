#pragma once
// The picture beside a load page's inputs (zone map, terrain sketch): centred
// and scaled proportionally, up or down, to the largest size that fits.

#include <QImage>
#include <QWidget>

namespace planner::ui {

class ZoneMapView : public QWidget {
 public:
  explicit ZoneMapView(QWidget* parent = nullptr);
  void SetPicture(QImage picture);
  const QImage& Picture() const { return picture_; }
  // Where the picture is drawn in the widget.
  QRect PictureRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace planner::ui
