#pragma once
// The overview of a picture, as image viewers and map programs keep one: the picture
// reduced to a half, a quarter, ... of its size (each level half the last), read once in
// the background, so that a reduced view (a zoom step, "Cijela slika", a pan) is made
// from the coarsest level at least as fine as it within a frame, without the file.
// Views finer than its first level come from the file.

#include "pictures/picture_loader.h"
#include "pictures/view_request.h"

#include <QColor>
#include <QImage>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ravnalo {
class ReadControl;
}

namespace ravnalo::pictures {

class Overview {
public:
    // The most the levels take together.
    static constexpr std::size_t kMostBytes = std::size_t(128) << 20;
    // Reads a band of the picture at a level's scale (view_reader's readOpenedView).
    using Reading = std::function<LoadedPicture(const ViewRequest& request, ReadControl* control)>;

    // Nothing for a picture whose whole view is reduced less than 4 times (read at once
    // anyway), or when a reading failed or was cancelled.
    static std::shared_ptr<const Overview> build(QSize upright, QColor background,
                                                 const Reading& read, ReadControl* control);

    // The view from the levels, or nothing when it is not reduced as much as the first.
    std::optional<LoadedPicture> view(const PictureView& view, QSize area) const;
    QColor background() const { return background_; }
    // The scale of the first level: views reduced at least this much come from here.
    int finest() const { return levels_.empty() ? 0 : levels_.front().scale; }
    std::size_t bytes() const;

private:
    struct Level {
        int scale = 1; // picture pixels a level pixel across and down
        QImage image;  // Format_RGB888, upright, over background_
    };
    QSize upright_;
    QColor background_;
    std::optional<double> dotsPerInch_;
    std::vector<Level> levels_; // finest first
};

} // namespace ravnalo::pictures
