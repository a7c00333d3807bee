#pragma once
// An opened picture file that serves views of it to a window that reads them on a
// worker thread. It knows the file as it was opened, so that the window can tell when
// the name now leads to other bytes (a save over it, or a write in place), and keeps
// the decoded pixels around the last view at natural size, so that a pan by a drag, or
// an enlargement of a place near it, needs no decoding.
//
// Threads: read(), readWhole() and keepAround() decode; run them on one worker thread
// (from several they wait for each other). cached(), changedOnDisk() and the rest may be
// called from any thread meanwhile.

#include "files/file_identity.h"
#include "files/read_only_file.h"
#include "pictures/picture_loader.h"
#include "pictures/view_request.h"
#include "pictures/view_source.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>

namespace ravnalo {

class ReadControl;
namespace pictures {
class Overview;
class PngIndex;
} // namespace pictures

class PictureSource final : public ViewSource {
public:
    // The file at the path's own bytes, or nothing with the message for the user (as
    // LoadedPicture::error gives it).
    static std::unique_ptr<PictureSource> open(const QByteArray& nativePath, QString& error);

    // The view, decoded from the file, for the view's own area. Its pixels at natural size are kept
    // for cached() (for an enlarged view, the picture pixels it shows).
    LoadedPicture read(const PictureView& view, QColor background,
                       ReadControl* control = nullptr) override;
    // The fine view read as any other: its pixels are the picture's, whatever the ratio.
    LoadedPicture readFine(const PictureView& fine, double pixelRatio, QColor background,
                           ReadControl* control = nullptr) override;
    // The whole picture reduced to fit an area of that size (its view depends on a size
    // not known before).
    LoadedPicture readWhole(QColor background, ReadControl* control = nullptr,
                            QSize area = kAreaSize) override;
    // Decodes and keeps the picture's pixels around the view at natural size, three areas
    // across and three down with the view's part in the middle (moved inside the picture
    // at its edges), unless those kept reach half an area past the view's part on every
    // side already. False when nothing new was kept (kept already, the size not yet
    // known, a reduced view, a cancel or a refusal).
    bool keepAround(const PictureView& view, QColor background,
                    ReadControl* control = nullptr) override;

    // Once a view has been shown: builds, in the background, what makes any other view
    // quick, dropped with the source: a PNG's index of inflate states (at most 32 MB), so
    // that a part deep in the file is inflated from near it; then the overview (at most
    // 128 MB) that reduced views come from. Runs beside read() on a thread of its own.
    void prepare(QColor background, ReadControl* control = nullptr) override;

    // The view without decoding, from the kept pixels (natural size or enlarged) or the
    // overview (reduced); nothing when they do not hold all it shows.
    std::optional<LoadedPicture> cached(const PictureView& view, QColor background) const override;
    // What prepare() has built so far, in bytes: the index, the overview.
    std::size_t indexBytes() const;
    std::size_t overviewBytes() const;

    const files::FileIdentity& identity() const { return file_.identity(); }
    // The name leads elsewhere now, or to the same file written over since it was opened.
    bool changedOnDisk() const override;
    // The same file, known by its identity as it was opened.
    bool samePictureAs(const ViewSource& other) const override;
    // How many times the file has been decoded.
    int decodes() const { return decodes_.load(); }
    // The upright picture's size once a reading has shown it, else empty.
    QSize uprightSize() const override;

private:
    PictureSource(QByteArray nativePath, files::ReadOnlyFile file);

    // Decodes, keeping what the picture is, and its pixels when they are at natural size.
    LoadedPicture decode(const pictures::ViewRequest& request, QColor background,
                         ReadControl* control);

    const QByteArray path_;
    const QString name_;
    files::ReadOnlyFile file_;
    std::mutex decoding_;
    std::atomic<int> decodes_{0};

    // Guarded by keptMutex_: the picture once known, and the pixels kept.
    mutable std::mutex keptMutex_;
    QSize upright_;
    std::optional<double> dotsPerInch_;
    QImage kept_;   // upright, natural size, over keptBackground_
    QPoint keptAt_; // the picture pixel of kept_'s first
    QColor keptBackground_;
    std::shared_ptr<const pictures::PngIndex> index_;
    std::shared_ptr<const pictures::Overview> overview_;
};

} // namespace ravnalo
