#pragma once
// The picture in the area, whichever way it comes and whatever part of it shows: "Učitaj
// sliku" and the file dialog, a file dropped on the window, a file named on the command
// line; "Cijela slika", the wheel, a drag, Ctrl and a click and the keys for another view
// of it. Every way ends in one place, which shows the picture or warns and changes
// nothing; reading runs off the window's thread (view_loader).

#include "core/walk/Module1.h"
#include "forms/last_folder.h"
#include "pictures/picture_fit.h"

#include <QByteArray>
#include <QColor>
#include <QFuture>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QWidget;

namespace ravnalo {

class PictureArea;
class PictureSource;
class ReadControl;
class ViewLoader;
struct LoadedPicture;

class PictureOpening : public QObject {
    Q_OBJECT

public:
    // window takes the drops and parents the dialogs; open and whole are its "Učitaj slika"
    // and "Cijela slika" buttons; folder is where the dialog starts. mayChange asks, before
    // the area shows something else, whether it may (a walk on it would be set aside);
    // shown runs once a new picture or view is in the area. All of them outlive this.
    PictureOpening(QWidget& window, PictureArea& area, QAbstractButton& open,
                   QAbstractButton& whole, LastFolder& folder, std::function<bool()> mayChange,
                   std::function<void()> shown);
    ~PictureOpening() override;

    // A file by the name as the system holds it, byte for byte, as a file given on the
    // command line or dropped on the window: such a name need not be valid UTF-8. The file
    // dialog then starts in the file's folder, as after choosing it there. Its reading
    // goes on in the background; openAndWait waits for it and tells whether it is shown.
    void openFile(const QByteArray& nativePath);
    bool openAndWait(const QByteArray& nativePath);

    // The picture shown, as the record of a measurement holds it (the file's name and its
    // upright size, 0 while there is none), and the part of it the area shows.
    const MeasuredPicture& measured() const { return picture_; }
    const PictureView& view() const { return view_; }
    // The resolution the file holds, when it holds one.
    std::optional<double> dotsPerInch() const { return dotsPerInch_; }
    // A reading runs: the walk waits for it (a click then would land on a view that goes).
    bool busy() const;
    void waitForView();
    // A picture made by the program (an example), named `name` in the record: shown as a file
    // is, after the same question, at natural size; it has no other view.
    bool openMade(const QImage& picture, const QString& name);
    // The file shown, by the system's name for it; empty while there is none.
    const QByteArray& path() const { return path_; }

    // "Učitaj sliku": the file dialog, filtered by the formats read.
    void chooseFile();
    // Who opens a file named as a vector file is (.geojson, .shp, .kml, .gpx, ...), by
    // whichever way it comes: the dialog, a drop, the command line. It tells whether the
    // line is shown.
    void setVectorOpener(std::function<bool(const QByteArray& nativePath)> open) {
        vectorOpener_ = std::move(open);
    }

    // The view's gestures (PictureArea's signals), each asked first over a walk.
    void zoomAbout(QPointF at, int steps);
    void panBy(int dx, int dy);
    void panEnded();
    void naturalAt(QPointF at);
    void showWholePicture();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showWhole(bool whole);
    // "Cijela slika" can change nothing without a picture or with one that fits the area,
    // and shows whether the whole picture is in sight.
    void enableWhole();
    // Another view of the picture shown; false when it cannot be (declined, refused, no
    // picture). A view kept at natural size shows at once; another is read.
    bool showView(const PictureView& view, bool ask);
    // The picture read for a file (fresh) or a view of the one shown: in the area, unless
    // asked before and declined.
    void adopt(const LoadedPicture& loaded, std::shared_ptr<PictureSource> source,
               const QByteArray& nativePath, bool fresh);
    bool mayShowChangedFile();
    const PictureView& base() const;
    void keepNeighbourhood();
    void stopKeeping();

    QWidget& window_;
    PictureArea& area_;
    QAbstractButton& whole_;
    std::function<bool()> mayChange_;
    std::function<void()> pictureShown_;
    LastFolder& folder_;
    std::unique_ptr<ViewLoader> loader_;
    // The file shown and what of it shows.
    std::shared_ptr<PictureSource> source_;
    QByteArray path_;
    MeasuredPicture picture_;
    PictureView view_;
    // The view last asked for: gestures that come while it is read go on from it.
    PictureView wanted_;
    std::optional<double> dotsPerInch_;
    std::uint32_t revisions_ = 0;
    // A drag over a walk is asked about once; declined, the rest of it changes nothing.
    enum class Drag { None, Allowed, Declined } drag_ = Drag::None;
    // The last openAndWait's answer.
    bool lastShown_ = false;
    std::function<bool(const QByteArray&)> vectorOpener_;
    // The pixels around a natural-size view, read in the background.
    std::shared_ptr<ReadControl> keeping_;
    QFuture<void> keepingDone_;
};

} // namespace ravnalo
