#pragma once
// The views of a picture the user moves between: the whole picture, natural size at any
// place, reductions and enlargements in steps, and pans. Pure arithmetic over PictureView;
// the window reads what a view shows.

#include "core/views/area_size.h"
#include "core/views/picture_view.h"

#include <cstdint>

namespace ravnalo {

struct PictureSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The zoom steps: picture pixels per area pixel 2^(step / 2), so that every second step
// is a whole ratio (1 : 1, 2, 4 ... reduced, 2, 4, 8 enlarged). Enlargement stops at 8.
inline constexpr int kMostEnlargedStep = -6;
double stepScale(int step);
// The step whose scale is nearest to scale, on the steps' logarithmic grid.
int nearestStep(double scale);

// The whole picture, reduced to fit an area of that size with its aspect kept (never
// enlarged), from the top-left corner: what "Cijela slika" shows.
PictureView wholeView(PictureSize picture, AreaSize area);
// Whether view shows every pixel of the picture.
bool showsWhole(const PictureView& view, PictureSize picture);

// The view of its area moved and scaled as little as it takes to keep it on the picture:
// no reduction beyond the whole picture's, none enlarging past 8 x (a scale that is no
// positive number counts as 1), a view smaller than the picture kept inside it yet able
// to show the picture's last pixel whole, a picture smaller than the view shown from its
// top-left corner. The one clamp of every view: the readers take its view as it is.
PictureView keptOnPicture(PictureView view, PictureSize picture);

// Area points are positions in the area (picture_view.h): the picture point under the
// area point stays under it while the scale goes to the step's.
PictureView zoomedAbout(const PictureView& view, PictureSize picture, PicturePoint areaPoint,
                        int step);
// One step further in (steps < 0) or out (steps > 0) about the area point; from the whole
// view out is no step, and past the whole picture's reduction the whole view is the last.
PictureView zoomedBy(const PictureView& view, PictureSize picture, PicturePoint areaPoint,
                     int steps);
// The view moved by whole area pixels (a drag's own distance: the picture follows it).
PictureView pannedBy(const PictureView& view, PictureSize picture, int areaDx, int areaDy);
// The view moved, at its scale, so that a picture position within margin area pixels of
// an edge of the area comes to the middle of the area along that side (along both near a
// corner), as far as the picture reaches; the view as it is while the position lies
// further in.
PictureView followedTo(const PictureView& view, PictureSize picture, PicturePoint onPicture,
                       double margin);
// Natural size with the picture point under the area point where it is now: a click on
// the whole view opens that place.
PictureView naturalAt(const PictureView& view, PictureSize picture, PicturePoint areaPoint);

} // namespace ravnalo
