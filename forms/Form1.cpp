#include "forms/Form1.h"

#include "core/dimension_estimate.h"
#include "core/distance_readout.h"
#include "core/divider_walk.h"
#include "core/measurements.h"
#include "core/step_marker.h"
#include "core/walk_history.h"
#include "core/walk_status.h"
#include "forms/clickable_label.h"
#include "forms/file_drop.h"
#include "forms/frmResults.h"
#include "forms/frmTip.h"
#include "forms/icon_pixels.h"
#include "forms/picture_area.h"
#include "forms/port_colour.h"
#include "forms/style_pixmaps.h"
#include "forms/window_look.h"
#include "forms/wrapping_button.h"
#include "pictures/picture_loader.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QWindow>

#include <algorithm>

namespace ravnalo {

namespace {

const char* const kCaption =
    "Eksperimentalna aproksimacija fraktalne dimenzije linije    Autori: tim programa Ravnalo";
const char* const kWarningTitle = "Ravnalo";

template <typename Control> Control* place(Control* control, const char* name, QRect geometry) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

template <typename Button = QPushButton>
Button* button(QWidget* parent, const char* name, const char* caption, QRect geometry) {
    return place(new Button(QString::fromUtf8(caption), parent), name, geometry);
}

QLabel* label(QWidget* parent, const char* name, const char* text, QRect geometry,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    QLabel* control = place(new QLabel(QString::fromUtf8(text), parent), name, geometry);
    control->setAlignment(alignment);
    return control;
}

QLineEdit* entry(QWidget* parent, const char* name, const char* text, QRect geometry) {
    QLineEdit* control = place(new QLineEdit(QString::fromUtf8(text), parent), name, geometry);
    control->setAlignment(Qt::AlignCenter);
    return control;
}

QGroupBox* group(QWidget* parent, const char* name, const char* title, QRect geometry) {
    return place(new QGroupBox(QString::fromUtf8(title), parent), name, geometry);
}

// What the parent paints at the top-left pixel of a child, the child itself left out.
QColor colourBeneath(const QWidget* child) {
    QImage pixel(1, 1, QImage::Format_RGB32);
    child->parentWidget()->render(&pixel, QPoint(), QRegion(QRect(child->pos(), QSize(1, 1))),
                                  QWidget::DrawWindowBackground);
    return pixel.pixelColor(0, 0);
}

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

} // namespace

Form1::Form1() {
    preloadStylePixmaps();
    setObjectName(QStringLiteral("Form1"));
    // Fixed size, so no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8(kCaption));
    setWindowIcon(programIcon());
    setFixedSize(949, 522);
    setAcceptDrops(true);
    buildControls();
    centreOnScreen();
    resetState(state_);
}

Form1::~Form1() = default;

void Form1::buildControls() {
    QPushButton* open = button(this, "Command1", "&Učitaj sliku", twips(120, 480, 2055, 375));

    QGroupBox* parameters = group(this, "Frame3", "Parametri:", twips(120, 1320, 2055, 1335));
    label(parameters, "Label2", "Duljina linje:", twips(120, 380, 1215, 255),
          Qt::AlignRight | Qt::AlignVCenter);
    ruler_ = entry(parameters, "Text2", "100", twips(1440, 360, 495, 360));
    label(parameters, "Label3", "S =", twips(120, 870, 1215, 255),
          Qt::AlignRight | Qt::AlignVCenter);
    ratio_ = entry(parameters, "Text3", "3", twips(1440, 840, 495, 360));
    // A file dropped on an entry opens like one dropped anywhere else on the window,
    // instead of its name becoming the entry's text.
    for (QLineEdit* entered : {ruler_, ratio_}) {
        entered->setAcceptDrops(false);
    }

    QGroupBox* colour = group(this, "Frame2", "Boja linije:", twips(120, 3120, 2055, 855));
    swatch_ = place(new ClickableLabel(colour), "Label5", twips(840, 360, 375, 375));
    swatch_->setFrameStyle(QFrame::Box | QFrame::Plain);
    swatch_->setAutoFillBackground(true);
    swatch_->setToolTip(QStringLiteral("Odaberite boju linije"));
    setLineColour(QColor(fromPortColour(lineColour_)));

    QPushButton* nthPass = button(this, "Command2", "&n-ta iteracija", twips(120, 6270, 2055, 375));
    QPushButton* nextPass =
        button(this, "Command4", "(n+&1)-va iteracija", twips(120, 6780, 2055, 375));
    QPushButton* finish = button(this, "Command3", "&Kraj", twips(120, 7290, 2055, 375));

    picture_ = place(new PictureArea(this), "Picture1", twips(2310, 480, 9600, 7200));

    coordinates_ =
        label(this, "Label1", "(x, y) = (0, 0)", twips(9960, 120, 1935, 375), Qt::AlignCenter);

    auto* help = place(new ClickableLabel(this), "Picture2", twips(13920, 0, 300, 300));
    help->setPixmap(pixmapOf(icon_pixels::help16));
    help->resize(help->pixmap().size()); // sizes itself to its picture
    help->setFocusPolicy(Qt::StrongFocus);
    help->setToolTip(QStringLiteral("Pomoć"));

    QLabel* listTitle = label(this, "Label7", "Popis točaka:", twips(12120, 480, 1335, 375));
    list_ = place(new QListWidget(this), "List1", twips(12120, 840, 1935, 4935));
    list_->setFont(listFont());

    QGroupBox* distanceGroup = group(this, "Frame1", "Udaljenost", twips(12120, 6240, 1935, 1455));
    // Two lines high: the caption wraps.
    QPushButton* arm = button<WrappingButton>(distanceGroup, "Command5", "Odaberi prvu točku",
                                              twips(120, 360, 1695, 615));
    distance_ = label(distanceGroup, "Label6", "udaljenost = 0", twips(120, 1080, 1695, 255),
                      Qt::AlignCenter);

    // Captions and entries in the caption font.
    for (QWidget* captioned :
         std::initializer_list<QWidget*>{open, parameters, colour, nthPass, nextPass, finish,
                                         coordinates_, listTitle, distanceGroup}) {
        captioned->setFont(captionFont());
    }

    // The readouts change with every pointer move. Painting their own background, they
    // repaint alone, not the window or the group box beneath them: Label6 takes the
    // colour of the group box's face, and Label1 lies under the picture's border where
    // the two overlap by a row. Their plain texts need neither the rich-text check nor
    // shaping.
    coordinates_->stackUnder(picture_);
    QPalette face = distance_->palette();
    face.setColor(QPalette::Window, colourBeneath(distance_));
    distance_->setPalette(face);
    for (QLabel* readout : {coordinates_, distance_}) {
        readout->setAutoFillBackground(true);
        readout->setTextFormat(Qt::PlainText);
        QFont font = readout->font();
        font.setStyleStrategy(QFont::PreferNoShaping);
        readout->setFont(font);
    }

    // Beside the controls above, in the window's free space: the status line over the
    // picture, and the lab's buttons between the line colour and the pass buttons.
    status_ = label(this, "Label8", "", QRect(154, 5, 506, 27));
    status_->setFont(listFont());
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    QPushButton* undo = button(this, "Command6", "&Poništi točku", QRect(8, 282, 137, 25));
    QPushButton* results = button(this, "Command7", "&Rezultati…", QRect(8, 316, 137, 25));
    wholePicture_ = button(this, "Command8", "&Cijela slika", QRect(8, 350, 137, 25));
    wholePicture_->setCheckable(true);
    wholePicture_->setToolTip(
        QStringLiteral("Prikaži cijelu sliku smanjenu na veličinu polja, ili njezin gornji lijevi "
                       "dio u prirodnoj veličini"));
    for (QWidget* captioned : std::initializer_list<QWidget*>{undo, results, wholePicture_}) {
        captioned->setFont(captionFont());
    }

    QWidget* tabOrder[] = {picture_, open,   nthPass, finish, list_,   nextPass,     arm,
                           ratio_,   ruler_, help,    undo,   results, wholePicture_};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }
    picture_->setFocus();

    connect(open, &QPushButton::clicked, this, &Form1::openPicture);
    connect(swatch_, &ClickableLabel::clicked, this, &Form1::chooseLineColour);
    connect(nthPass, &QPushButton::clicked, this,
            [this] { runCore([this] { startNthPass(state_, *this); }); });
    connect(nextPass, &QPushButton::clicked, this,
            [this] { runCore([this] { startNextPass(state_, *this); }); });
    connect(finish, &QPushButton::clicked, this,
            [this] { runCore([this] { finishMeasurement(state_, *this); }); });
    connect(arm, &QPushButton::clicked, this, [this] { armDistance(state_); });
    connect(picture_, &PictureArea::pointerMoved, this, [this](int x, int y) {
        runPointerStep([this, x, y] { pointerMoved(state_, *this, x, y); });
    });
    connect(picture_, &PictureArea::clicked, this,
            [this] { runCore([this] { pictureClicked(state_, *this); }); });
    connect(help, &ClickableLabel::clicked, this, &Form1::showHelp);
    connect(undo, &QPushButton::clicked, this, &Form1::undoPoint);
    connect(results, &QPushButton::clicked, this, &Form1::showResults);
    connect(wholePicture_, &QPushButton::toggled, this, &Form1::setWholePicture);

    // In an entry these keys keep their editing meaning: the entry takes them first.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Backspace), QKeySequence(QKeySequence::Undo)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &Form1::undoPoint);
    }
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            &Form1::showHelp);
    auto* copyList = new QShortcut(QKeySequence::Copy, list_);
    copyList->setContext(Qt::WidgetShortcut);
    connect(copyList, &QShortcut::activated, this, &Form1::copyList);
    showStatus();
}

template <typename Step> void Form1::runCore(Step step) {
    step();
    picture_->flushChanges();
    showStatus();
    if (results_ && results_->isVisible()) {
        results_->showMeasurement(picture_->pictureShown());
    }
}

// Moves change neither the status nor the record: the pointer path stays as short as
// the readouts allow.
template <typename Step> void Form1::runPointerStep(Step step) {
    step();
    picture_->flushChanges();
}

void Form1::showStatus() {
    const std::string text = statusText(state_, shownPicture_, decimalSeparator());
    if (text != statusText_) {
        statusText_ = text;
        status_->setText(QString::fromStdString(text));
    }
}

void Form1::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->geometry();
    const QSize outer = frameGeometry().size();
    const float left = static_cast<float>(area.width() - outer.width()) / 2.0f;
    const float top = static_cast<float>(area.height() - outer.height()) / 2.0f;
    // On a screen lower than the window the title bar stays on screen, or the window
    // could no longer be dragged.
    move(area.left() + qRound(left), area.top() + std::max(0, qRound(top)));
}

bool Form1::loadPicture(const QString& path) {
    return loadPictureFile(QFile::encodeName(path));
}

bool Form1::loadPictureFile(const QByteArray& nativePath) {
    const QString folder = folderOf(nativePath);
    if (!folder.isEmpty()) {
        pictureDirectory_ = folder;
    }
    const PictureFit fit = wholePicture_->isChecked() ? PictureFit::Whole : PictureFit::Corner;
    if (!showLoaded(readVisiblePicture(nativePath, picture_->background(), fit), fit, nativePath)) {
        return false;
    }
    return true;
}

bool Form1::showLoaded(const LoadedPicture& loaded, PictureFit fit, const QByteArray& nativePath) {
    if (loaded.image.isNull()) {
        showWarning(loaded.error);
        return false;
    }
    shownPicture_.width = loaded.fullSize.width();
    shownPicture_.height = loaded.fullSize.height();
    shownPicture_.reduction = loaded.reduction;
    shownPicture_.cut = fit == PictureFit::Corner && (loaded.fullSize.width() > kVisibleWidth ||
                                                      loaded.fullSize.height() > kVisibleHeight);
    picturePath_ = nativePath;
    picture_->setPicture(loaded.image);
    const MeasuredPicture measured{
        QFileInfo(QFile::decodeName(picturePath_)).fileName().toStdString(),
        loaded.fullSize.width(), loaded.fullSize.height()};
    const PictureView shown{0, 0, loaded.reduction};
    runCore([&] { pictureLoaded(state_, *this, measured, shown); });
    return true;
}

void Form1::setWholePicture(bool whole) {
    if (picturePath_.isEmpty()) {
        return;
    }
    // Shown again the other way; should the file be gone meanwhile, the button goes
    // back to what the picture area shows.
    if (!loadPictureFile(picturePath_)) {
        const QSignalBlocker quiet(wholePicture_);
        wholePicture_->setChecked(!whole);
    }
}

void Form1::undoPoint() {
    runCore([this] { undoLastPoint(state_, *this); });
}

void Form1::copyList() {
    QStringList lines;
    for (int row = 0; row < list_->count(); ++row) {
        lines << list_->item(row)->text();
    }
    QGuiApplication::clipboard()->setText(lines.join('\n'));
}

// Right of this window where the screen has room, so that the walk stays in sight.
void Form1::placeBeside(QWidget& window) const {
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QRect mine = frameGeometry();
    const int left = std::min(mine.right() + 8, area.right() - window.width());
    window.move(std::max(area.left(), left), std::max(area.top(), mine.top()));
}

void Form1::showResults() {
    if (!results_) {
        results_ = std::make_unique<frmResults>(this, state_);
        placeBeside(*results_);
    }
    results_->showMeasurement(picture_->pictureShown());
    results_->show();
    results_->raise();
    results_->activateWindow();
}

void Form1::dragEnterEvent(QDragEnterEvent* event) {
    acceptFileDrop(*event);
}

void Form1::dragMoveEvent(QDragMoveEvent* event) {
    acceptFileDrop(*event);
}

void Form1::dropEvent(QDropEvent* event) {
    const QByteArray file = acceptFileDrop(*event);
    if (file.isEmpty()) {
        return;
    }
    // Opened once the drop has been answered, so that a warning box does not keep the
    // drag's source waiting for the answer.
    QMetaObject::invokeMethod(
        this, [this, file] { loadPictureFile(file); }, Qt::QueuedConnection);
}

void Form1::openPicture() {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("Dialog2"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!pictureDirectory_.isEmpty()) {
        dialog.setDirectory(pictureDirectory_);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) {
        return;
    }
    pictureDirectory_ = dialog.directory().absolutePath();
    loadPicture(files.first());
}

void Form1::chooseLineColour() {
    QColorDialog dialog(QColor(fromPortColour(lineColour_)), this);
    dialog.setObjectName(QStringLiteral("Dialog1"));
    if (dialog.exec() == QDialog::Accepted && dialog.selectedColor().isValid()) {
        setLineColour(dialog.selectedColor());
    }
}

void Form1::setLineColour(QColor colour) {
    lineColour_ = toPortColour(colour.rgb());
    QPalette swatch = swatch_->palette();
    swatch.setColor(QPalette::Window, colour);
    swatch_->setPalette(swatch);
}

void Form1::showHelp() {
    if (!help_) {
        help_ = std::make_unique<frmTip>();
        // Its own window, so that disabling this one leaves it working; the transient
        // parent keeps it above this window and out of the task bar.
        help_->winId();
        help_->windowHandle()->setTransientParent(windowHandle());
        connect(help_.get(), &frmTip::dismissed, this, [this] { setEnabled(true); });
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
    setEnabled(false);
}

void Form1::showWarning(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kWarningTitle), text, QMessageBox::Ok,
                    this);
    // A file name is no markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void Form1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The window system tells the frame's size only once the window is on screen:
    // centre once more then, by the outer size.
    if (!centredWithFrame_ && frameGeometry().size() != size()) {
        centredWithFrame_ = true;
        centreOnScreen();
    }
}

void Form1::closeEvent(QCloseEvent* event) {
    if (help_) {
        help_->hide();
    }
    if (results_) {
        results_->hide();
    }
    QWidget::closeEvent(event);
}

void Form1::clearPicture() {
    picture_->clearMarks();
}

void Form1::restorePicture(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    picture_->restorePicture(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                                   QPoint(std::max(x1, x2), std::max(y1, y2))));
}

std::int32_t Form1::pixelAt(std::int16_t x, std::int16_t y) const {
    return picture_->pixelAt(x, y);
}

void Form1::setDrawColor(std::int32_t colour) {
    picture_->setDrawColor(colour);
}

void Form1::plot(std::int16_t x, std::int16_t y) {
    picture_->plot(x, y);
}

void Form1::drawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    picture_->drawLine(x1, y1, x2, y2);
}

void Form1::clearList() {
    list_->clear();
}

void Form1::addListItem(const std::string& text) {
    list_->addItem(QString::fromStdString(text));
    list_->scrollToBottom();
}

void Form1::removeLastListItem() {
    delete list_->takeItem(list_->count() - 1);
}

void Form1::setCoordinateText(const std::string& text) {
    if (text != coordinateText_) {
        coordinateText_ = text;
        coordinates_->setText(QString::fromStdString(text));
    }
}

void Form1::setDistanceText(const std::string& text) {
    if (text != distanceText_) {
        distanceText_ = text;
        distance_->setText(QString::fromStdString(text));
    }
}

std::int32_t Form1::lineColor() const {
    return lineColour_;
}

std::string Form1::rulerText() const {
    return ruler_->text().toStdString();
}

std::string Form1::ratioText() const {
    return ratio_->text().toStdString();
}

std::string Form1::decimalSeparator() const {
    return QLocale().decimalPoint().toStdString();
}

void Form1::reportProblem(const std::string& text) {
    showWarning(QString::fromStdString(text));
}

} // namespace ravnalo
