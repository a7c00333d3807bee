#include "forms/picture_opening.h"

#include "core/views/view_steps.h"
#include "files/file_identity.h"
#include "forms/file_drop.h"
#include "forms/labs/lab_files.h"
#include "forms/picture_area.h"
#include "forms/view_loader.h"
#include "forms/warning_box.h"
#include "pictures/picture_loader.h"
#include "pictures/picture_source.h"
#include "pictures/read_control.h"
#include "pictures/view_source.h"
#include "vectors/vector_file.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QSignalBlocker>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace ravnalo {

namespace {

// Views asked closer together than this are one burst (a held key, notches of a wheel).
constexpr qint64 kBurstMs = 100;

// The folder of a file named by its bytes, for the file dialog to start in; empty when
// there is no such folder or its name does not decode back to the same bytes, since the
// dialog could not find it then.
QString folderOf(const QByteArray& nativePath) {
    const qsizetype slash = nativePath.lastIndexOf('/');
    const QByteArray folder = slash < 0    ? QByteArray(".")
                              : slash == 0 ? QByteArray("/")
                                           : nativePath.left(slash);
    const QString decoded = QFile::decodeName(folder);
    const QFileInfo info(decoded);
    return QFile::encodeName(decoded) == folder && info.isDir() ? info.absoluteFilePath()
                                                                : QString();
}

// Every format read, by the names the system gives its files; a file is still known by
// its content, so the second filter shows every file.
QString pictureFilter() {
    const QMimeDatabase mimes;
    QStringList patterns;
    for (const QString& name : readableMimeTypes()) {
        patterns << mimes.mimeTypeForName(name).globPatterns();
    }
    patterns.removeDuplicates();
    return QCoreApplication::translate("picture_opening", "Slike (%1)")
        .arg(patterns.join(QLatin1Char(' ')));
}

// The index and overview of one picture are built at a time, on a thread of their own: a
// picture replaced while its are built stops them at the next look, and what they hold
// goes with them before the next begins.
QThreadPool& preparingPool() {
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(1);
        return made;
    }();
    return *pool;
}

PictureSize sizeOf(const MeasuredPicture& picture) {
    return PictureSize{picture.width, picture.height};
}

// The area in the screen's own pixels, for a ratio above 1 of them to its pixels.
AreaSize fineArea(AreaSize area, qreal ratio) {
    return AreaSize{static_cast<std::int32_t>(std::ceil(area.width * ratio - 1e-9)),
                    static_cast<std::int32_t>(std::ceil(area.height * ratio - 1e-9))};
}

// A reduced view at the screen's own pixels: the picture has more to show than the area's
// pixels hold. At natural size or enlarged the screen's pixels would only repeat a file's
// pixels; a drawing has more to show at any view.
std::optional<PictureView> fineViewOf(const PictureView& view, qreal ratio, bool drawing) {
    if (!(ratio > 1.0) || !(drawing || view.scale > 1.0)) {
        return std::nullopt;
    }
    return PictureView{view.left, view.top, view.scale / ratio, fineArea(view.area, ratio)};
}

} // namespace

PictureOpening::PictureOpening(QWidget& window, PictureArea& area, QAbstractButton& open,
                               QAbstractButton& whole, LastFolder& folder,
                               const MeasureState& state, std::function<bool()> mayChange,
                               Shown shown)
    : window_(window), area_(area), whole_(whole), state_(state), mayChange_(std::move(mayChange)),
      pictureShown_(std::move(shown)), folder_(folder),
      loader_(std::make_unique<ViewLoader>(window, area)) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    connect(&open, &QAbstractButton::clicked, this, &PictureOpening::chooseFile);
    connect(&whole, &QAbstractButton::toggled, this, &PictureOpening::showWhole);
    // A reading cancelled with Esc leaves the view as it was: the button follows it back.
    connect(loader_.get(), &ViewLoader::finished, this, &PictureOpening::enableWhole);
    connect(loader_.get(), &ViewLoader::finished, this, &PictureOpening::readingEnded);
    // Esc leaves the view as it was, a view asked meanwhile with it.
    connect(loader_.get(), &ViewLoader::escaped, this, [this] { pending_ = false; });
    enableWhole();
}

PictureOpening::~PictureOpening() {
    stopKeeping(true);
    stopPreparing();
}

bool PictureOpening::openFile(const QByteArray& nativePath) {
    const QString folder = folderOf(nativePath);
    if (!folder.isEmpty()) {
        folder_.path = folder;
    }
    lastShown_ = false;
    if (labOpener_ && LabFiles::isLabFile(nativePath)) {
        lastShown_ = labOpener_(nativePath);
        return lastShown_;
    }
    if (vectorOpener_ && looksLikeVectorFile(nativePath.toStdString())) {
        lastShown_ = vectorOpener_(nativePath);
        return lastShown_;
    }
    QString error;
    const std::shared_ptr<ViewSource> source = PictureSource::open(nativePath, error);
    if (!source) {
        showWarning(&window_, error);
        return false;
    }
    stopKeeping(false);
    pending_ = false;
    const bool whole = whole_.isChecked();
    const QColor background = area_.background();
    const AreaSize area = state_.view.area;
    loader_->start(
        [source, whole, background, area](ReadControl& control) {
            return whole ? source->readWhole(background, &control, QSize(area.width, area.height))
                         : source->read(PictureView{0, 0, 1, area}, background, &control);
        },
        [this, source, nativePath](const LoadedPicture& loaded) {
            adopt(loaded, source,
                  Fresh{nativePath, QFileInfo(QFile::decodeName(nativePath)).fileName(), {}});
        });
    return true;
}

bool PictureOpening::openAndWait(const QByteArray& nativePath) {
    openFile(nativePath);
    loader_->wait();
    return lastShown_;
}

bool PictureOpening::openMade(const QImage& picture, const QString& name) {
    if (picture.isNull() || !mayChange_()) {
        return false;
    }
    loader_->cancel();
    stopKeeping(false);
    stopPreparing();
    pending_ = false;
    // Made at the area's size, it has no other view: "Cijela slika" has nothing to show.
    source_.reset();
    path_.clear();
    name_ = name;
    line_.reset();
    ++revisions_;
    const PictureView view{0, 0, 1, state_.view.area};
    wanted_ = view;
    dotsPerInch_.reset();
    {
        const QSignalBlocker quiet(whole_);
        whole_.setChecked(false);
    }
    area_.setPicture(picture);
    pictureShown_(
        MeasuredPicture{name.toStdString(), picture.width(), picture.height(), revisions_}, view);
    enableWhole();
    return true;
}

bool PictureOpening::openDrawn(std::shared_ptr<ViewSource> drawing, const QString& name,
                               std::optional<LineFrame> line) {
    lastShown_ = false;
    if (!drawing) {
        return false;
    }
    // Whatever a reading still running gives is of the picture before.
    loader_->supersede();
    pending_ = false;
    const LoadedPicture whole = drawing->readWhole(
        area_.background(), nullptr, QSize(state_.view.area.width, state_.view.area.height));
    adopt(whole, std::move(drawing), Fresh{{}, name, std::move(line)});
    return lastShown_;
}

bool PictureOpening::busy() const {
    return pending_ || loader_->busy();
}

void PictureOpening::waitForView() {
    // A view asked while a reading ran is read once that one ends.
    while (busy()) {
        showWanted();
        loader_->wait();
    }
}

std::shared_ptr<PictureSource> PictureOpening::source() const {
    return std::dynamic_pointer_cast<PictureSource>(source_);
}

void PictureOpening::chooseFile() {
    QFileDialog dialog(&window_);
    dialog.setObjectName(QStringLiteral("Dialog2"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {pictureFilter(),
         QCoreApplication::translate("picture_opening",
                                     "Vektorske linije (*.geojson *.json *.shp *.kml *.kmz "
                                     "*.gpx *.gpkg)"),
         QCoreApplication::translate("picture_opening", "Vježbe Ravnala (*.ravnalo)"),
         QCoreApplication::translate("picture_opening", "Sve datoteke (*)")});
    if (!folder_.path.isEmpty()) {
        dialog.setDirectory(folder_.path);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) {
        return;
    }
    folder_.path = dialog.directory().absolutePath();
    openFile(QFile::encodeName(files.first()));
}

void PictureOpening::showWhole(bool whole) {
    // Back from the whole picture: a file's top-left corner as it opened; a drawing, which
    // opened whole and lies in the middle of its picture, at natural size about the middle.
    const AreaSize area = state_.view.area;
    const PictureView natural =
        source_ && source_->isDrawing()
            ? ravnalo::naturalAt(state_.view, sizeOf(state_.picture),
                                 PicturePoint{(area.width - 1) / 2.0, (area.height - 1) / 2.0})
            : PictureView{0, 0, 1, area};
    const bool shown =
        source_ && showView(whole ? wholeView(sizeOf(state_.picture), natural.area) : natural);
    if (!shown) {
        // Refused: the button as the area shows.
        enableWhole();
    }
}

void PictureOpening::enableWhole() {
    const MeasuredPicture& picture = state_.picture;
    const PictureView& view = state_.view;
    const bool fits = picture.width <= view.area.width && picture.height <= view.area.height;
    const bool natural = view.scale == 1.0;
    whole_.setEnabled(source_ && !(fits && natural));
    if (source_ && !fits) {
        const QSignalBlocker quiet(whole_);
        whole_.setChecked(showsWhole(view, sizeOf(picture)));
    }
    whole_.setToolTip(
        picture.width <= 0
            ? QCoreApplication::translate("picture_opening", "Najprije učitajte sliku.")
        : fits && natural ? QCoreApplication::translate(
                                "picture_opening", "Slika stane u polje: cijela je već prikazana.")
        : source_ && source_->isDrawing()
            ? QCoreApplication::translate("picture_opening",
                                          "Prikaži cijelu liniju smanjenu na veličinu polja, ili "
                                          "sredinu polja u prirodnoj veličini")
            : QCoreApplication::translate("picture_opening",
                                          "Prikaži cijelu sliku smanjenu na veličinu polja, ili "
                                          "njezin gornji lijevi dio u prirodnoj veličini"));
}

bool PictureOpening::mayShowChangedFile() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Ravnalo"),
                    QCoreApplication::translate("picture_opening",
                                                "Datoteka se promijenila otkad je otvorena:\n%1")
                        .arg(QFile::decodeName(path_)),
                    QMessageBox::NoButton, &window_);
    box.setObjectName(QStringLiteral("dlgFileChanged"));
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(QCoreApplication::translate(
        "picture_opening", "Prikazati je kakva je sada? Tada je to nova slika."));
    QPushButton* show =
        box.addButton(QCoreApplication::translate("picture_opening", "Prikaži novu sliku"),
                      QMessageBox::AcceptRole);
    show->setObjectName(QStringLiteral("cmdShowChanged"));
    QPushButton* keep = box.addButton(
        QCoreApplication::translate("picture_opening", "Zadrži prikaz"), QMessageBox::RejectRole);
    keep->setObjectName(QStringLiteral("cmdKeepShown"));
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == show;
}

bool PictureOpening::showView(const PictureView& wanted) {
    if (!source_) {
        return false;
    }
    const PictureView view = keptOnPicture(wanted, sizeOf(state_.picture));
    if (view == state_.view && !busy()) {
        return true;
    }
    // A name that leads nowhere now changes nothing: the file is read as it was opened.
    if (source_->changedOnDisk() && files::FileIdentity::ofPath(path_)) {
        if (!mayShowChangedFile()) {
            return false;
        }
        // Read afresh: a new picture, asked about as any new picture is; one that cannot
        // be opened now leaves the view as it is.
        return openFile(path_);
    }
    // Within a burst a reading still running is let end and shown first, so that a key
    // held faster than views are read still moves the view; a view asked on its own takes
    // the place of the reading at once.
    const bool burst = lastAsked_.isValid() && lastAsked_.elapsed() < kBurstMs;
    lastAsked_.start();
    if (!burst) {
        loader_->supersede();
    }
    wanted_ = view;
    // Shown once the events queued now (held keys, wheel notches) are handled: of a burst
    // of them only the last view is made.
    if (!pending_) {
        pending_ = true;
        QMetaObject::invokeMethod(this, &PictureOpening::showWanted, Qt::QueuedConnection);
    }
    return true;
}

void PictureOpening::showWanted() {
    if (!pending_) {
        return;
    }
    if (!source_) {
        pending_ = false;
        return;
    }
    const PictureView view = wanted_;
    // The area's own pixels always, so that the walk reads the picture as at scale 1; a
    // reduced view on a screen of more pixels at those as well, for the eye.
    const qreal ratio = area_.devicePixelRatioF();
    const std::optional<PictureView> fine = fineViewOf(view, ratio, source_->isDrawing());
    const QColor background = area_.background();
    const auto fineOf = [fine, ratio, background](ViewSource& source, ReadControl* control) {
        if (!fine) {
            return QImage();
        }
        const LoadedPicture read = source.readFine(*fine, ratio, background, control);
        return read.image;
    };
    if (const std::optional<LoadedPicture> kept = source_->cached(view, background)) {
        // A drawing draws its fine view at once as well.
        if (!fine || source_->isDrawing()) {
            // Whatever a reading still running gives is of a view asked before this one.
            pending_ = false;
            loader_->supersede();
            stopKeeping(false);
            adopt(*kept, source_, std::nullopt, fineOf(*source_, nullptr));
            return;
        }
    }
    if (loader_->busy()) {
        return; // read once the running reading ends (readingEnded)
    }
    pending_ = false;
    stopKeeping(false);
    const std::shared_ptr<ViewSource> source = source_;
    auto fineImage = std::make_shared<QImage>();
    loader_->start(
        [source, view, background, fineImage, fineOf](ReadControl& control) {
            LoadedPicture loaded = source->read(view, background, &control);
            if (!loaded.image.isNull() && !loaded.cancelled) {
                *fineImage = fineOf(*source, &control);
            }
            return loaded;
        },
        [this, source, fineImage](const LoadedPicture& loaded) {
            adopt(loaded, source, std::nullopt, *fineImage);
        });
}

void PictureOpening::readingEnded() {
    if (pending_) {
        QMetaObject::invokeMethod(this, &PictureOpening::showWanted, Qt::QueuedConnection);
    }
}

bool PictureOpening::showArea(AreaSize area) {
    if (!source_) {
        return false;
    }
    const PictureView& now = state_.view;
    const bool whole = whole_.isChecked() && showsWhole(now, sizeOf(state_.picture));
    showView(whole ? wholeView(sizeOf(state_.picture), area)
                   : PictureView{now.left, now.top, now.scale, area});
    return true;
}

void PictureOpening::adopt(const LoadedPicture& loaded, std::shared_ptr<ViewSource> source,
                           std::optional<Fresh> fresh, QImage fine) {
    if (loaded.image.isNull()) {
        showWarning(&window_, loaded.error);
        enableWhole();
        return;
    }
    // A new picture is asked about once there is one to show: a file refused changes
    // nothing. Another view was asked about before it was read.
    if (fresh && !mayChange_()) {
        enableWhole();
        return;
    }
    if (fresh) {
        // The same picture while it is the same file as it was; a new one else.
        if (fresh->path != path_ || !source_ || !source->samePictureAs(*source_)) {
            ++revisions_;
        }
        if (source_ != source) {
            stopPreparing();
        }
        source_ = std::move(source);
        path_ = std::move(fresh->path);
        name_ = std::move(fresh->name);
        line_ = std::move(fresh->line);
        dotsPerInch_ = loaded.dotsPerInch;
        pending_ = false; // a view asked of the picture before means nothing on this one
    }
    // A view asked while this one was read is still to come.
    if (!pending_) {
        wanted_ = loaded.view;
    }
    if (!fine.isNull()) {
        fine.setDevicePixelRatio(area_.devicePixelRatioF());
    }
    area_.setPicture(loaded.image, fine);
    pictureShown_(MeasuredPicture{name_.toStdString(), loaded.fullSize.width(),
                                  loaded.fullSize.height(), revisions_, line_},
                  loaded.view);
    enableWhole();
    lastShown_ = true;
    // A reduced view comes first as the area's pixels show it, then at the screen's own.
    if (fresh && fineViewOf(state_.view, area_.devicePixelRatioF(), source_->isDrawing())) {
        wanted_ = state_.view;
        if (!pending_) {
            pending_ = true;
            QMetaObject::invokeMethod(this, &PictureOpening::showWanted, Qt::QueuedConnection);
        }
    }
    keepNeighbourhood();
    prepare();
}

// At natural size or enlarged, the pixels around the view are read in the background, so
// that a pan or a zoom near it shows at once.
void PictureOpening::keepNeighbourhood() {
    if (state_.view.scale > 1.0 || !source_ || source_->isDrawing()) {
        return;
    }
    auto control = std::make_shared<ReadControl>();
    keeping_ = control;
    keepingDone_ =
        QtConcurrent::run([source = source_, view = state_.view, background = area_.background(),
                           control] { source->keepAround(view, background, control.get()); });
}

// A reading cancelled ends at its next look; the window waits for it only when it goes.
void PictureOpening::stopKeeping(bool wait) {
    if (keeping_) {
        keeping_->cancel();
        if (wait) {
            keepingDone_.waitForFinished();
        }
        keeping_.reset();
    }
}

// Once a picture is shown, what makes any other view of it quick is built in the
// background, once: the index into its file and its overview.
void PictureOpening::prepare() {
    if (!source_ || preparing_ || source_->isDrawing()) {
        return;
    }
    auto control = std::make_shared<ReadControl>();
    preparing_ = control;
    preparingDone_ = QtConcurrent::run(&preparingPool(),
                                       [source = source_, background = area_.background(),
                                        control] { source->prepare(background, control.get()); });
}

void PictureOpening::stopPreparing() {
    if (preparing_) {
        preparing_->cancel();
        preparing_.reset();
    }
}

const PictureView& PictureOpening::base() const {
    return busy() ? wanted_ : state_.view;
}

void PictureOpening::zoomAbout(QPointF at, int steps) {
    if (source_) {
        // The point under the pointer is of the view shown, whatever is asked meanwhile.
        const PicturePoint onPicture = toPicture(state_.view, PicturePoint{at.x(), at.y()});
        const PictureView& from = base();
        showView(zoomedBy(from, sizeOf(state_.picture), toArea(from, onPicture), steps));
    }
}

void PictureOpening::panBy(int dx, int dy) {
    if (!source_) {
        return;
    }
    const PictureView view = pannedBy(base(), sizeOf(state_.picture), dx, dy);
    if (view != base()) {
        showView(view);
    }
}

void PictureOpening::follow(const PictureView& view) {
    if (source_ && view != base()) {
        showView(view);
    }
}

void PictureOpening::naturalAt(QPointF at) {
    if (source_) {
        showView(
            ravnalo::naturalAt(state_.view, sizeOf(state_.picture), PicturePoint{at.x(), at.y()}));
    }
}

void PictureOpening::showWholePicture() {
    if (source_) {
        showView(wholeView(sizeOf(state_.picture), state_.view.area));
    }
}

bool PictureOpening::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        acceptFileDrop(*static_cast<QDropEvent*>(event));
        return true;
    case QEvent::Drop: {
        const QByteArray file = acceptFileDrop(*static_cast<QDropEvent*>(event));
        // Opened once the drop has been answered, so that a warning box does not keep the
        // drag's source waiting for the answer.
        if (!file.isEmpty()) {
            QMetaObject::invokeMethod(
                this, [this, file] { openFile(file); }, Qt::QueuedConnection);
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace ravnalo
