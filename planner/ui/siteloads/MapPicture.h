#pragma once
// The zone maps of the UK, Australian and US load pages: a map is loaded from
// the planner's picture resources and resampled (Lanczos-3) to the largest
// size that fits the map view with the map's aspect ratio, so the view shows
// it pixel for pixel.

#include <QImage>
#include <QString>

namespace planner::ui {

class ZoneMapView;

// Resamples `bitmap` into the view's picture at the size of FitPictureSize for
// the view's current size. A bitmap or view without area leaves the view
// without a picture.
void FitPictureToImage(const QImage& bitmap, ZoneMapView* image);

// Loads the named picture resource and fits it into the view. Raises
// EZResError, with the view's picture unchanged, when the resource cannot be
// read.
void LoadMapPicture(const QString& name, ZoneMapView* image);

}  // namespace planner::ui
