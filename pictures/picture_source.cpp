/*
 * Serves views of one opened picture file, from pixels already in memory where they suffice and by
 * decoding the file otherwise. Each decoding goes through one private step that records the
 * upright size and keeps the result when it is at natural size; enlarged views are then sampled
 * from those pixels, reduced ones taken from a background-built overview. One mutex serialises the
 * decodings that serve views, a second guards what is kept and is held only to copy, store or
 * sample. Where both are needed the decoding mutex comes first. Until a first reading succeeds the
 * size is empty, so nothing can be served from memory or prepared.
 */
#include "pictures/picture_source.h"

#include "pictures/overview.h"
#include "pictures/read_control.h"
#include "pictures/readers/png_rows.h"
#include "pictures/thread_memory.h"
#include "pictures/view_geometry.h"
#include "pictures/view_reader.h"

#include <QFile>

#include <algorithm>

namespace ravnalo {

namespace {

using pictures::ViewRequest;

// The part of the picture kept around a view: this many areas across and down.
constexpr int kAreasKept = 3;

// The kept part around covered: kAreasKept areas with covered in the middle, moved
// inside the picture where it reaches past an edge.
QRect aroundPart(QRect covered, QSize upright, QSize area) {
    const QSize size(std::min(upright.width(), kAreasKept * area.width()),
                     std::min(upright.height(), kAreasKept * area.height()));
    QRect part(QPoint(0, 0), size);
    part.moveCenter(covered.center());
    // The size was cut to the picture's, so the upper limit is never below 0, as std::clamp
    // requires. With a picture 5000 wide and an area of 600, the part is 1800 wide: a view
    // covering 4400 to 4999 would put its left at 3800, and the clamp moves it to 3200.
    part.moveLeft(std::clamp(part.left(), 0, upright.width() - size.width()));
    part.moveTop(std::clamp(part.top(), 0, upright.height() - size.height()));
    return part;
}

} // namespace

std::unique_ptr<PictureSource> PictureSource::open(const QByteArray& nativePath, QString& error) {
    pictures::shareReadersArena();
    QString reason;
    std::optional<files::ReadOnlyFile> file = files::ReadOnlyFile::open(nativePath, reason);
    if (!file) {
        error = pictures::refusedPicture(QFile::decodeName(nativePath), reason).error;
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<PictureSource>(new PictureSource(nativePath, std::move(*file)));
}

// The name is decoded from path_, not from the argument, which has been moved from by then; this
// relies on path_ being declared before name_.
PictureSource::PictureSource(QByteArray nativePath, files::ReadOnlyFile file)
    : path_(std::move(nativePath)), name_(QFile::decodeName(path_)), file_(std::move(file)) {}

bool PictureSource::changedOnDisk() const {
    const std::optional<files::FileIdentity> now = files::FileIdentity::ofPath(path_);
    const std::optional<files::FileIdentity> opened =
        files::FileIdentity::ofDescriptor(file_.descriptor());
    // The first test catches a name that leads to another file, the second a write into the file
    // still held open. An empty optional differs from any identity, so a path that yields none
    // counts as changed.
    return now != identity() || opened != identity();
}

bool PictureSource::samePictureAs(const ViewSource& other) const {
    const auto* file = dynamic_cast<const PictureSource*>(&other);
    return file != nullptr && file->identity() == identity();
}

QSize PictureSource::uprightSize() const {
    const std::lock_guard lock(keptMutex_);
    return upright_;
}

LoadedPicture PictureSource::decode(const ViewRequest& request, QColor background,
                                    ReadControl* control) {
    // Counts attempts, including those refused or cancelled.
    ++decodes_;
    std::shared_ptr<const pictures::PngIndex> index;
    {
        // The shared pointer copied here keeps the index alive through the decoding even if
        // prepare() replaces index_ meanwhile; the request itself carries only a raw pointer.
        const std::lock_guard lock(keptMutex_);
        index = index_;
    }
    ViewRequest indexed = request;
    indexed.pngIndex = index.get();
    LoadedPicture loaded = pictures::readOpenedView(file_, name_, indexed, background, control);
    // The reader's buffers are gone: the arena of this thread gives them back.
    pictures::giveBackFreedMemory();
    // A refused or cancelled reading leaves the earlier size and kept pixels as they were.
    if (loaded.image.isNull()) {
        return loaded;
    }
    const std::lock_guard lock(keptMutex_);
    upright_ = loaded.fullSize;
    dotsPerInch_ = loaded.dotsPerInch;
    // Reduced or enlarged results would not match picture pixels one to one, so they leave the
    // kept part alone. The position comes from the view shown, which may have been clamped away
    // from the one requested.
    if (loaded.view.scale == 1) {
        kept_ = loaded.image;
        keptAt_ = QPoint(loaded.view.left, loaded.view.top);
        keptBackground_ = background;
    }
    return loaded;
}

LoadedPicture PictureSource::read(const PictureView& view, QColor background,
                                  ReadControl* control) {
    const std::lock_guard decoding(decoding_);
    const QSize upright = uprightSize();
    const QSize area = areaOf(view);
    const PictureView shown = clampedView(view, upright, area);
    if (!upright.isEmpty()) {
        if (const std::optional<LoadedPicture> kept = cached(view, background)) {
            return *kept;
        }
    }
    // With no size known the view cannot be turned into picture pixels, so it is decoded as asked;
    // a reduced view is too, since cached() never makes one from natural-size pixels.
    if (upright.isEmpty() || shown.scale > 1) {
        return decode(ViewRequest{view, false, area}, background, control);
    }
    // The picture pixels the view shows at natural size, kept; the view made of them.
    const QRect covered = coveredBy(shown, upright, area);
    // The covered part becomes a request of its own at scale 1: an 800 x 600 area at scale 0.5
    // needs only about 400 x 300 picture pixels. decode() keeps them, and cached() below enlarges
    // them to the area.
    const LoadedPicture natural =
        decode(ViewRequest{{covered.left(), covered.top(), 1}, false, covered.size()}, background,
               control);
    if (natural.image.isNull()) {
        return natural;
    }
    const std::optional<LoadedPicture> made = cached(shown, background);
    return made ? *made : natural;
}

LoadedPicture PictureSource::readFine(const PictureView& fine, double pixelRatio, QColor background,
                                      ReadControl* control) {
    (void)pixelRatio;
    return read(fine, background, control);
}

LoadedPicture PictureSource::readWhole(QColor background, ReadControl* control, QSize area) {
    const std::lock_guard decoding(decoding_);
    const QSize upright = uprightSize();
    if (!upright.isEmpty()) {
        PictureView whole = wholeView(upright, area);
        whole.area = AreaSize{area.width(), area.height()};
        if (const std::optional<LoadedPicture> made = cached(whole, background)) {
            return *made;
        }
    }
    return decode(ViewRequest{{}, true, area}, background, control);
}

// Does not take the decoding mutex, so views can still be read while this runs.
void PictureSource::prepare(QColor background, ReadControl* control) {
    const QSize upright = uprightSize();
    if (upright.isEmpty() || (control != nullptr && control->cancelled())) {
        return;
    }
    std::shared_ptr<const pictures::PngIndex> index = pictures::PngIndex::build(file_, control);
    pictures::giveBackFreedMemory();
    {
        // Published before the overview is begun, so that decode() can already use the index
        // during that longer work.
        const std::lock_guard lock(keptMutex_);
        index_ = index;
    }
    if (control != nullptr && control->cancelled()) {
        return;
    }
    // Bands bypass decode() so that they neither replace the pixels kept around the user's view
    // nor add to the count of decodings.
    const auto readBand = [this, &index, background](const ViewRequest& band,
                                                     ReadControl* bandControl) {
        ViewRequest request = band;
        request.pngIndex = index.get();
        return pictures::readOpenedView(file_, name_, request, background, bandControl);
    };
    std::shared_ptr<const pictures::Overview> overview =
        pictures::Overview::build(upright, background, readBand, control);
    pictures::giveBackFreedMemory();
    const std::lock_guard lock(keptMutex_);
    overview_ = std::move(overview);
}

std::size_t PictureSource::indexBytes() const {
    const std::lock_guard lock(keptMutex_);
    return index_ ? index_->bytes() : 0;
}

std::size_t PictureSource::overviewBytes() const {
    const std::lock_guard lock(keptMutex_);
    return overview_ ? overview_->bytes() : 0;
}

bool PictureSource::keepAround(const PictureView& view, QColor background, ReadControl* control) {
    const std::lock_guard decoding(decoding_);
    const QSize upright = uprightSize();
    const QSize area = areaOf(view);
    const PictureView shown = clampedView(view, upright, area);
    if (upright.isEmpty() || shown.scale > 1) {
        return false;
    }
    const QRect covered = coveredBy(shown, upright, area);
    {
        // Kept already while the view is at least half an area from the kept part's edges.
        const QRect margin = covered.adjusted(-area.width() / 2, -area.height() / 2,
                                              area.width() / 2, area.height() / 2) &
                             QRect(QPoint(0, 0), upright);
        const std::lock_guard lock(keptMutex_);
        // With an area 800 wide and a view covering 1000 to 1799, the kept part spans 200 to 2599
        // and the margin 600 to 2199. A pan of 400 to the right still fits; one pixel more decodes
        // again. Cutting the margin to the picture lets a view at an edge pass.
        if (background == keptBackground_ && QRect(keptAt_, kept_.size()).contains(margin)) {
            return false;
        }
    }
    const QRect part = aroundPart(covered, upright, area);
    const LoadedPicture loaded =
        decode(ViewRequest{{part.left(), part.top(), 1}, false, part.size()}, background, control);
    return !loaded.image.isNull();
}

// Takes keptMutex_ itself, and the mutex is not recursive, so callers must not hold it.
std::optional<LoadedPicture> PictureSource::cached(const PictureView& view,
                                                   QColor background) const {
    const std::lock_guard lock(keptMutex_);
    if (upright_.isEmpty()) {
        return std::nullopt;
    }
    const QSize area = areaOf(view);
    const PictureView shown = clampedView(view, upright_, area);
    // Transparency is already blended into the stored pixels, so they serve only the background
    // they were made over.
    if (shown.scale > 1 && overview_ && overview_->background() == background) {
        std::optional<LoadedPicture> made = overview_->view(shown, area);
        if (made && !made->image.isNull()) {
            made->dotsPerInch = dotsPerInch_;
            return made;
        }
    }
    if (kept_.isNull() || background != keptBackground_) {
        return std::nullopt;
    }
    // Reduced views that the overview could not give end here, as do views reaching even partly
    // outside the kept pixels.
    if (shown.scale > 1 ||
        !QRect(keptAt_, kept_.size()).contains(coveredBy(shown, upright_, area))) {
        return std::nullopt;
    }
    LoadedPicture loaded;
    loaded.image = pictures::sampledView(kept_, keptAt_, shown, shownSize(shown, upright_, area));
    if (loaded.image.isNull()) {
        return std::nullopt;
    }
    loaded.fullSize = upright_;
    loaded.view = shown;
    loaded.reduction = shown.scale;
    loaded.dotsPerInch = dotsPerInch_;
    return loaded;
}

} // namespace ravnalo
