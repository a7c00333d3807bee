#include "forms/Form1.h"

#include "core/record/example_shapes.h"
#include "core/views/map_scale.h"
#include "core/walk/dimension_estimate.h"
#include "core/walk/distance_readout.h"
#include "core/walk/divider_walk.h"
#include "core/walk/measurement_record.h"
#include "core/walk/measurements.h"
#include "core/walk/scale_clicks.h"
#include "core/walk/step_marker.h"
#include "core/walk/walk_follow.h"
#include "core/walk/walk_history.h"
#include "core/walk/walk_status.h"
#include "forms/clickable_label.h"
#include "forms/frmTip.h"
#include "forms/grey_image.h"
#include "forms/picture_area.h"
#include "forms/results/frmResults.h"
#include "forms/scale_dialog.h"
#include "forms/vector_opening.h"
#include "forms/vector_traces.h"
#include "forms/warning_box.h"
#include "forms/window_placement.h"
#include "pictures/line_drawing.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>

namespace ravnalo {

Form1::Form1()
    : controls_(buildForm1(*this)), port_(*this, controls_),
      opening_(
          *this, *controls_.picture, *controls_.open, *controls_.wholePicture, folder_, state_,
          [this] { return mayChangePicture(); },
          [this](const MeasuredPicture& picture, const PictureView& view) {
              runCore([this, &picture, &view] { pictureLoaded(state_, port_, picture, view); });
          }),
      tracer_(*this, *controls_.picture) {
    connectControls();
    opening_.setVectorOpener([this](const QByteArray& path) { return openVectorFile(path); });
    centreOnScreen(*this);
    resetState(state_);
    runCore([] {});
}

Form1::~Form1() = default;

void Form1::connectControls() {
    const Form1Controls& c = controls_;
    connect(c.nthPass, &QPushButton::clicked, this,
            [this] { runCore([this] { startNthPass(state_, port_); }); });
    connect(c.nextPass, &QPushButton::clicked, this,
            [this] { runCore([this] { startNextPass(state_, port_); }); });
    connect(c.finish, &QPushButton::clicked, this,
            [this] { runCore([this] { finishMeasurement(state_, port_); }); });
    connect(c.arm, &QPushButton::clicked, this, [this] { armDistance(state_); });
    connect(c.picture, &PictureArea::pointerMoved, this, [this](int x, int y) {
        runPointerStep([this, x, y] { pointerMoved(state_, port_, x, y); });
    });
    connect(c.picture, &PictureArea::clicked, this, [this] {
        // While another view is read, the walk waits: a point now would lie on a view that
        // is about to go.
        if (opening_.busy()) {
            return;
        }
        const std::size_t before = state_.history.size();
        runCore([this] { pictureClicked(state_, port_); });
        if (state_.scaleClicks == 3) {
            askScaleLength();
        }
        // A point captured near the edge brings the view along.
        if (state_.history.size() != before) {
            if (const std::optional<PictureView> followed = viewFollowingWalk(state_)) {
                opening_.follow(*followed);
            }
        }
    });
    const auto undo = [this] { runCore([this] { undoStep(state_, port_); }); };
    const auto redo = [this] { runCore([this] { redoStep(state_, port_); }); };
    connect(c.undo, &QPushButton::clicked, this, undo);
    connect(c.redo, &QPushButton::clicked, this, redo);
    // In an entry these keys keep their editing meaning: the entry takes them first.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Backspace), QKeySequence(QKeySequence::Undo)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, undo);
    }
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, redo);
    }
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, &opening_,
            &PictureOpening::chooseFile);
    connect(c.help, &ClickableLabel::clicked, this, &Form1::showHelp);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            &Form1::showHelp);
    connect(c.results, &QPushButton::clicked, this, &Form1::showResults);
    connect(c.scale, &QPushButton::clicked, this, &Form1::chooseScale);
    // The view's gestures over the picture.
    connect(c.picture, &PictureArea::zoomAsked, &opening_, &PictureOpening::zoomAbout);
    connect(c.picture, &PictureArea::panAsked, &opening_, &PictureOpening::panBy);
    connect(c.picture, &PictureArea::wholeAsked, &opening_, &PictureOpening::showWholePicture);
    connect(c.picture, &PictureArea::areaResized, this, [this](QSize size) {
        const AreaSize area{size.width(), size.height()};
        // A file shows its view of the new size once read; else the view takes the size now.
        if (!opening_.showArea(area)) {
            runCore([this, area] { areaResized(state_, area); });
        }
    });
    connect(c.picture, &PictureArea::naturalAsked, this, [this](QPointF at, bool byDoubleClick) {
        // A double-click opens the place only on a reduced view while no pass takes it.
        if (!byDoubleClick || (opening_.view().scale > 1.0 && !isPassRunning(state_.passMode))) {
            opening_.naturalAt(at);
        }
    });
}

template <typename Step> void Form1::runCore(Step step) {
    step();
    overlay_.follow(state_.trace, state_.recordChange.trace, state_.view, *controls_.picture);
    controls_.picture->flushChanges();
    showStatus();
    controls_.undo->setEnabled(canUndo(state_));
    controls_.redo->setEnabled(canRedo(state_));
    // What the step changed of the record; a hidden results window shows it all when opened.
    const RecordChange change = takeRecordChange(state_);
    if (results_ && results_->isVisible()) {
        results_->measurementChanged(change);
    }
}

// Moves change neither the status nor the record: the pointer path stays as short as
// the readouts allow.
template <typename Step> void Form1::runPointerStep(Step step) {
    step();
    controls_.picture->flushChanges();
}

void Form1::showStatus() {
    const std::string separator = port_.decimalSeparator();
    const std::string text = statusText(state_, separator);
    if (text != statusText_) {
        statusText_ = text;
        // A live region of its own: the line has no accessible name but its text, so the
        // label tells assistive technology of the name's change, which reads it out (Qt 6.4
        // has no announcement event).
        controls_.status->setText(QString::fromStdString(text));
    }
    const QString ruler = QString::fromStdString(passRulerText(state_, separator));
    if (ruler != controls_.passRuler->text()) {
        controls_.passRuler->setText(ruler);
    }
}

bool Form1::loadPicture(const QString& path) {
    return opening_.openAndWait(QFile::encodeName(path));
}

bool Form1::loadPictureFile(const QByteArray& nativePath) {
    return opening_.openAndWait(nativePath);
}

void Form1::chooseScale() {
    ScaleDialog dialog(this, state_.scale, opening_.dotsPerInch());
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    switch (dialog.choice()) {
    case ScaleDialog::Choice::TwoClicks:
        runCore([this] { armScale(state_); });
        break;
    case ScaleDialog::Choice::MapRatio:
        runCore([this, &dialog] { setMapScale(state_, dialog.scale()); });
        break;
    case ScaleDialog::Choice::Remove:
        runCore([this] { setMapScale(state_, std::nullopt); });
        break;
    case ScaleDialog::Choice::None:
        break;
    }
}

void Form1::askScaleLength() {
    const std::optional<GroundLength> length = askGroundLength(this, scaleClickPixels(state_));
    if (!length) {
        // Given up: the two clicks go, the scale stays as it was.
        runCore([this] { setMapScale(state_, state_.scale); });
        return;
    }
    bool set = false;
    std::string reason;
    runCore([this, &length, &set, &reason] { set = setScaleFromClicks(state_, *length, reason); });
    if (!set) {
        showWarning(this, QString::fromStdString(reason));
        runCore([this] { armScale(state_); });
    }
}

bool Form1::mayChangePicture() {
    if (!hasAnyPoint(state_.passes)) {
        return true;
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("Ravnalo"),
                    QCoreApplication::translate(
                        "Form1", "Mjerenje ima točke na ovoj slici. Hod se ne može nastaviti "
                                 "na drugoj slici."),
                    QMessageBox::NoButton, this);
    box.setInformativeText(QCoreApplication::translate(
        "Form1", "Novo mjerenje počinje na novoj slici, a dosadašnje se čuva među "
                 "mjerenjima u prozoru Rezultati."));
    box.setObjectName(QStringLiteral("dlgViewChange"));
    QPushButton* keep = box.addButton(QCoreApplication::translate("Form1", "Nastavi na ovoj slici"),
                                      QMessageBox::RejectRole);
    keep->setObjectName(QStringLiteral("cmdKeepView"));
    QPushButton* change =
        box.addButton(QCoreApplication::translate("Form1", "Novo mjerenje na novoj slici"),
                      QMessageBox::AcceptRole);
    change->setObjectName(QStringLiteral("cmdNewView"));
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == change;
}

void Form1::showHelp() {
    if (!help_) {
        help_ = std::make_unique<frmTip>(*this);
    }
    help_->showAboveOwner();
}

bool Form1::openExample(std::string_view id) {
    const std::optional<ExampleShape> example = exampleShape(id);
    if (!example) {
        return false;
    }
    if (!opening_.openMade(imageOf(examplePicture(*example)),
                           QString::fromStdString(examplePictureName(id)))) {
        return false;
    }
    runCore([this, &example] { setTrace(state_, example->shape.line); });
    return true;
}

bool Form1::openVectorFile(const QByteArray& nativePath) {
    const std::optional<OpenedVector> opened =
        ravnalo::openVectorFile(this, nativePath, state_.view.area);
    if (!opened || !opening_.openDrawn(opened->drawing, opened->name, opened->frame)) {
        return false;
    }
    // Known before the trace is set, so that its reference walk runs on the ellipsoid.
    if (opened->surface) {
        rememberVectorTrace(opened->surface);
    }
    runCore([this, &opened] {
        setTrace(state_, opened->trace);
        setMapScale(state_, opened->scale);
    });
    return true;
}

frmResults& Form1::results() {
    if (!results_) {
        PictureArea& picture = *controls_.picture;
        ResultsActions actions;
        actions.pictureUnderWalks = [&picture] { return picture.pictureWithoutMarks(); };
        actions.includeInFit = [this](std::size_t pass, bool included) {
            runCore([this, pass, included] { includeInFit(state_, pass, included); });
        };
        actions.armTrace = [this](bool ofEdge) {
            runCore([this, ofEdge] { armTrace(state_, ofEdge); });
        };
        actions.disarmTrace = [this] { runCore([this] { disarmTrace(state_); }); };
        actions.setTrace = [this](std::optional<TracedLine> line) {
            runCore([this, &line] { setTrace(state_, std::move(line)); });
        };
        actions.showTrace = [&picture](bool shown) { picture.setOverlayShown(shown); };
        actions.colourTrace = [this, &picture](const TracedLine& trace,
                                               const std::vector<LocalDimension>& windows) {
            overlay_.colour(trace, windows, picture);
        };
        actions.openExample = [this](std::string_view id) { openExample(id); };
        actions.traceLine = [this, &picture](bool ofEdge, PicturePoint from, PicturePoint to,
                                             TraceRunner::Done done) {
            TraceRequest request;
            request.source = opening_.source();
            if (!request.source) {
                request.made = picture.pictureWithoutMarks();
            }
            request.view = state_.view;
            request.ofEdge = ofEdge;
            request.from = from;
            request.to = to;
            tracer_.start(std::move(request), std::move(done));
        };
        actions.openVector = [this](const QString& path) {
            openVectorFile(QFile::encodeName(path));
        };
        results_ = std::make_unique<frmResults>(this, state_, folder_, saved_, std::move(actions));
        // Sized for what it will show.
        results_->showMeasurement();
        placeBeside(*this, picture, *results_, results_->wantedSize(), results_->smallestSize());
    }
    return *results_;
}

void Form1::showResults() {
    frmResults& window = results();
    window.showMeasurement();
    window.show();
    window.raise();
    window.activateWindow();
}

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeForm1(controls_, size());
}

void Form1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The window system tells the frame's size only once the window is on screen:
    // centre once more then, by the outer size.
    if (!centredWithFrame_ && frameGeometry().size() != size()) {
        centredWithFrame_ = true;
        centreOnScreen(*this);
    }
}

void Form1::closeEvent(QCloseEvent* event) {
    if (hasUnsavedWork(saved_, state_)) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Ravnalo"),
                        QCoreApplication::translate(
                            "Form1", "Mjerenje s točkama nije spremljeno od zadnje promjene."),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
        box.setObjectName(QStringLiteral("dlgUnsaved"));
        box.setInformativeText(
            QCoreApplication::translate("Form1", "Spremiti sva mjerenja u CSV datoteku prije "
                                                 "izlaska?"));
        // Each answer has its access key, so that the question is answered by keys too.
        box.button(QMessageBox::Save)->setText(QCoreApplication::translate("Form1", "&Spremi"));
        box.button(QMessageBox::Discard)->setText(QCoreApplication::translate("Form1", "&Odbaci"));
        box.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("Form1", "O&dustani"));
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Cancel);
        const int answer = box.exec();
        // A save that did not happen (its dialog cancelled, or it failed and said why) keeps
        // the program open, as Cancel does.
        if (answer == QMessageBox::Cancel ||
            (answer == QMessageBox::Save && !results().saveAllMeasurements())) {
            event->ignore();
            return;
        }
    }
    if (help_) {
        help_->hide();
    }
    if (results_) {
        results_->hide();
    }
    QWidget::closeEvent(event);
}

} // namespace ravnalo
