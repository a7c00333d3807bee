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
class ViewSource;
struct LoadedPicture;

class PictureOpening : public QObject {
    Q_OBJECT

public:
    // What the area shows has come in: the picture and the view of it, which the core
    // takes into the measurement state (their one owner).
    using Shown = std::function<void(const MeasuredPicture&, const PictureView&)>;

    // window takes the drops and parents the dialogs; open and whole are its "Učitaj sliku"
    // and "Cijela slika" buttons; folder is where the dialog starts; state is the
    // measurement's, whose picture and view are the ones shown. mayChange asks, before
    // another picture is shown, whether it may (a walk on the one shown would be set
    // aside); shown runs once a new picture or view is in the area. All of them outlive
    // this.
    PictureOpening(QWidget& window, PictureArea& area, QAbstractButton& open,
                   QAbstractButton& whole, LastFolder& folder, const MeasureState& state,
                   std::function<bool()> mayChange, Shown shown);
    ~PictureOpening() override;

    // A file by the name as the system holds it, byte for byte, as a file given on the
    // command line or dropped on the window: such a name need not be valid UTF-8. The file
    // dialog then starts in the file's folder, as after choosing it there. Its reading
    // goes on in the background; openAndWait waits for it and tells whether it is shown.
    // False when the file cannot be opened (the user has been told why).
    bool openFile(const QByteArray& nativePath);
    bool openAndWait(const QByteArray& nativePath);

    // The picture shown, as the record of a measurement holds it (the file's name and its
    // upright size, 0 while there is none), and the part of it the area shows.
    const MeasuredPicture& measured() const { return state_.picture; }
    const PictureView& view() const { return state_.view; }
    // The resolution the file holds, when it holds one.
    std::optional<double> dotsPerInch() const { return dotsPerInch_; }
    // A reading runs: the walk waits for it (a click then would land on a view that goes).
    bool busy() const;
    void waitForView();
    // A picture made by the program (an example), named `name` in the record: shown as a file
    // is, after the same question, at natural size; it has no other view.
    bool openMade(const QImage& picture, const QString& name);
    // A picture the program draws at any view (a vector line on its drawing plane, which
    // says where the picture lies on the line's plane), named `name` in the record: shown
    // whole after the same question as a file, then zoomed and panned as a file is.
    bool openDrawn(std::shared_ptr<ViewSource> drawing, const QString& name,
                   std::optional<LineFrame> line);
    // The file shown, by the system's name for it; empty while there is none.
    const QByteArray& path() const { return path_; }
    // The file that serves its parts, for a reading of them beside the views (the tracer's);
    // none for a picture the program made or draws (the tracer then takes the view shown).
    std::shared_ptr<PictureSource> source() const;

    // "Učitaj sliku": the file dialog, filtered by the formats read.
    void chooseFile();
    // Who opens a file named as a vector file is (.geojson, .shp, .kml, .gpx, ...), by
    // whichever way it comes: the dialog, a drop, the command line. It tells whether the
    // line is shown.
    void setVectorOpener(std::function<bool(const QByteArray& nativePath)> open) {
        vectorOpener_ = std::move(open);
    }
    // Who opens a lab file (.ravnalo, or known by its first bytes), by whichever way it
    // comes; it tells whether the lab is open.
    void setLabOpener(std::function<bool(const QByteArray& nativePath)> open) {
        labOpener_ = std::move(open);
    }

    // The view's gestures (PictureArea's signals): another view of the same picture, which
    // a walk on it goes on over, so none asks.
    void zoomAbout(QPointF at, int steps);
    void panBy(int dx, int dy);
    void naturalAt(QPointF at);
    void showWholePicture();
    // Another view the walk asks for (it follows a point near the area's edge).
    void follow(const PictureView& view);
    // The area has grown or shrunk: the view of the new size read, the whole picture
    // fitted again if it was shown whole. False when there is no file to read it from.
    bool showArea(AreaSize area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showWhole(bool whole);
    // "Cijela slika" can change nothing without a picture or with one that fits the area,
    // and shows whether the whole picture is in sight.
    void enableWhole();
    // Another view of the picture shown; false when it cannot be (refused, no picture). A
    // view kept at natural size shows at once; another is read.
    bool showView(const PictureView& view);
    void showWanted();
    // What a new picture is, as the record names it.
    struct Fresh {
        QByteArray path; // the file's, empty for a drawing
        QString name;
        std::optional<LineFrame> line;
    };
    // The picture read for a new file or drawing (fresh) or a view of the one shown: in
    // the area, unless asked before and declined. fine, when given, is the same view read
    // at the screen's pixels.
    void adopt(const LoadedPicture& loaded, std::shared_ptr<ViewSource> source,
               std::optional<Fresh> fresh, QImage fine = QImage());
    bool mayShowChangedFile();
    const PictureView& base() const;
    void keepNeighbourhood();
    void stopKeeping(bool wait);
    void prepare();
    void stopPreparing();

    QWidget& window_;
    PictureArea& area_;
    QAbstractButton& whole_;
    const MeasureState& state_;
    std::function<bool()> mayChange_;
    Shown pictureShown_;
    LastFolder& folder_;
    std::unique_ptr<ViewLoader> loader_;
    // The file or drawing shown; what of it shows is the state's.
    std::shared_ptr<ViewSource> source_;
    QByteArray path_;
    // What the record calls it, and where it lies on a vector line's plane.
    QString name_;
    std::optional<LineFrame> line_;
    // The view last asked for: gestures that come while it is read go on from it.
    PictureView wanted_;
    // wanted_ is still to be shown or read (showWanted runs once the events queued are done).
    bool pending_ = false;
    std::optional<double> dotsPerInch_;
    std::uint32_t revisions_ = 0;
    // The last openAndWait's answer.
    bool lastShown_ = false;
    std::function<bool(const QByteArray&)> vectorOpener_;
    std::function<bool(const QByteArray&)> labOpener_;
    // The pixels around a natural-size view, read in the background.
    std::shared_ptr<ReadControl> keeping_;
    QFuture<void> keepingDone_;
    // The index and the overview of the picture shown, built in the background.
    std::shared_ptr<ReadControl> preparing_;
    QFuture<void> preparingDone_;
};

} // namespace ravnalo
