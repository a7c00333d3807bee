/*
 * Wires the main window's controls, menu, shortcuts and side windows to operations on one shared
 * state_. An operation that changes the walk goes through runCore, which afterwards repaints,
 * refreshes the status line and the undo and redo buttons, tells the lab session and passes the
 * change to a visible results window; pointer moves take the shorter runPointerStep. Pictures come
 * in through opening_, whose callback names the picture's origin to lab_ before pictureLoaded
 * runs. Opening a lab calls back into the same openers with replacingWork_ set, so that the user
 * is not asked twice. Side windows are built on first use and then kept.
 */
#include "forms/Form1.h"

#include "core/numbers/typed_separator.h"
#include "core/record/example_shapes.h"
#include "core/views/map_scale.h"
#include "core/walk/dimension_estimate.h"
#include "core/walk/distance_readout.h"
#include "core/walk/divider_walk.h"
#include "core/walk/lab_state.h"
#include "core/walk/measurement_record.h"
#include "core/walk/measurements.h"
#include "core/walk/scale_clicks.h"
#include "core/walk/step_marker.h"
#include "core/walk/walk_follow.h"
#include "core/walk/walk_history.h"
#include "core/walk/walk_status.h"
#include "forms/background_work.h"
#include "forms/class/frmClass.h"
#include "forms/clickable_label.h"
#include "forms/frmTip.h"
#include "forms/grey_image.h"
#include "forms/labs/instructions_window.h"
#include "forms/labs/lab_files.h"
#include "forms/line_colour_swatch.h"
#include "forms/picture_area.h"
#include "forms/report/picture_part.h"
#include "forms/report/report_export.h"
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
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMoveEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>

namespace ravnalo {

namespace {

// The saved walk's figure at the picture's own pixels up to this many; reduced past it.
constexpr qint64 kFigurePixels = qint64{64} << 20;

} // namespace

// Members are built in the order the header declares them, and opening_ comes before lab_ and
// madeOrigin_. The callbacks given to it here use both, so they must not run until construction
// has passed those members.
Form1::Form1()
    : controls_(buildForm1(*this)), port_(*this, controls_),
      opening_(
          *this, *controls_.picture, *controls_.open, *controls_.wholePicture, folder_, state_,
          [this] { return mayChangePicture(); },
          [this](const MeasuredPicture& picture, const PictureView& view) {
              // Where the picture came from, for a lab that names it.
              if (madeOrigin_) {
                  // Set only while openExample or openVectorLine is showing its picture, so it
                  // goes before the path: a drawn picture must not be recorded under a file's
                  // name.
                  lab_.pictureMadeShown(picture, *madeOrigin_);
              } else if (!opening_.path().isEmpty()) {
                  lab_.pictureFileShown(picture, opening_.path());
              }
              // The lab knows the origin by now, which matters because runCore ends by calling
              // lab_.afterStep for this new picture.
              runCore([this, &picture, &view] { pictureLoaded(state_, port_, picture, view); });
          }),
      tracer_(*this, *controls_.picture) {
    LabActions labActions;
    labActions.mayReplaceWork = [this] {
        return mayLetWorkGo(tr("Spremiti vježbu prije otvaranja druge?"));
    };
    labActions.openPictureFile = [this](const QByteArray& path) {
        // mayReplaceWork has already put the question, so while this flag is set mayChangePicture
        // agrees without asking. The opening must finish before the flag is cleared, hence
        // openAndWait; left set, it would let later pictures replace a walk unasked. The example
        // and vector actions below do the same.
        replacingWork_ = true;
        const bool shown = opening_.openAndWait(path);
        replacingWork_ = false;
        return shown;
    };
    labActions.openExample = [this](std::string_view id) {
        replacingWork_ = true;
        const bool shown = openExample(id);
        replacingWork_ = false;
        return shown;
    };
    labActions.openVectorLine = [this](const QByteArray& path, const PictureOrigin& line,
                                       AreaSize picture) {
        replacingWork_ = true;
        const bool shown = openVectorLine(path, line, picture);
        replacingWork_ = false;
        return shown;
    };
    labActions.restore = [this](const LabContents& lab) { restoreLab(lab); };
    labActions.instructionsChanged = [this] { showInstructions(); };
    // Null until here, and openLabFile, saveLab, offerRecovery and the menu actions use it
    // unchecked, so it has to exist before the window takes its first event.
    labFiles_ = new LabFiles(*this, state_, port_, lab_, folder_, saved_, std::move(labActions));
    connectControls();
    opening_.setVectorOpener([this](const QByteArray& path) { return openVectorFile(path); });
    // Opening a lab can lead back into opening_ through openPictureFile above, so this handler may
    // be re-entered before it returns.
    opening_.setLabOpener([this](const QByteArray& path) { return openLabFile(path); });
    centreOnScreen(*this);
    resetState(state_);
    // No step of its own: only the part of runCore after the step is wanted, to give the status
    // line and the undo and redo buttons their values for the fresh state.
    runCore([] {});
}

// Defined here, where frmTip and frmResults are complete types; the header only declares them, and
// unique_ptr needs the whole type to delete its object.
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
        // Compared after the click: only a click that changed the number of history steps may move
        // the view, so other clicks leave it still.
        const std::size_t before = state_.history.size();
        runCore([this] { pictureClicked(state_, port_); });
        // The value 3 means that both scale clicks are in, not that a third was made. The length
        // is asked for at once, before the next click can arrive.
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
    // Shared by the buttons and the shortcuts. runCore greys only the buttons, so a key can still
    // get here with nothing to undo or redo, and undoStep and redoStep must bear that.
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
    LabMenuActions menu;
    menu.open = [this] { opening_.chooseFile(); };
    menu.save = [this] { labFiles_->save(); };
    menu.saveAs = [this] { labFiles_->saveAs(); };
    menu.prepare = [this] { labFiles_->prepare(); };
    // The instructions window also shows the student's name, so a new name has to be passed on to
    // it.
    menu.student = [this] {
        if (labFiles_->askStudent()) {
            showInstructions();
        }
    };
    menu.instructions = [this] { showInstructions(); };
    menu.classWindow = [this] { showClass(); };
    menu.reportPdf = [this] { saveReportPdf(this, folder_, lab_, state_, port_); };
    menu.print = [this] { printReport(this, lab_, state_, port_); };
    labMenu_ = buildLabMenu(*this, *c.lab, menu);
    // Stays off until showInstructions finds a lab with instructions.
    labMenu_.instructions->setEnabled(false);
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
            // With no pass running, a double-click at scale 2.0 gets here, while at 1.0 it does
            // nothing because the view is not reduced. Asked for in another way, the natural size
            // is shown whatever the scale or pass.
            opening_.naturalAt(at);
        }
    });
}

template <typename Step> void Form1::runCore(Step step) {
    step();
    // Before flushChanges, so that a changed trace is painted together with what the step drew. It
    // also reads recordChange before takeRecordChange takes it below.
    overlay_.follow(state_.trace, state_.recordChange.trace, state_.view, *controls_.picture);
    controls_.picture->flushChanges();
    showStatus();
    controls_.undo->setEnabled(canUndo(state_));
    controls_.redo->setEnabled(canRedo(state_));
    // What the step changed of the record; a hidden results window shows it all when opened.
    const RecordChange change = takeRecordChange(state_);
    // Kept against a crash from the moment it holds work no save keeps.
    lab_.afterStep(state_, port_, hasUnsavedWork(saved_, state_), !change.empty());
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
    // Steps often leave the wording as it was; setting it only when it differs keeps the same line
    // from being announced again. statusText_ starts empty, so a first text that is empty leaves
    // the label as it was built.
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
    // A name whose bytes do not decode cleanly would not survive the way through QString and back;
    // loadPictureFile takes the bytes themselves for that case.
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
    // Two clicks only arm the scale here: the length is asked for later, from the picture's click
    // handler. A map ratio or a removal takes effect at once.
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
    // The dialog gets the distance between the clicks in pixels, so the clicks must still be in
    // state_ while it is open.
    const std::optional<GroundLength> length = askGroundLength(this, scaleClickPixels(state_));
    if (!length) {
        // Given up: the two clicks go, the scale stays as it was.
        runCore([this] { setMapScale(state_, state_.scale); });
        return;
    }
    bool set = false;
    std::string reason;
    // The result and the reason come out through captured references, which works because runCore
    // runs the step before it returns.
    runCore([this, &length, &set, &reason] { set = setScaleFromClicks(state_, *length, reason); });
    if (!set) {
        showWarning(this, QString::fromStdString(reason));
        // A refused length starts the clicks afresh instead of asking for the length again, so the
        // next two clicks lead back here.
        runCore([this] { armScale(state_); });
    }
}

bool Form1::mayChangePicture() {
    // A measurement without points loses nothing by a new picture, so no question is put.
    if (replacingWork_ || !hasAnyPoint(state_.passes)) {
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
    // Enter and Escape both keep the walk; giving it up takes a deliberate choice of the other
    // button.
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
    PictureOrigin origin;
    origin.kind = PictureOrigin::Kind::Example;
    origin.example = std::string(id);
    // Must be set before openMade, since the callback given to opening_ reads it while the picture
    // is being shown. For "krug" the lab is then told of an example with that name instead of a
    // path.
    madeOrigin_ = origin;
    const bool shown = opening_.openMade(imageOf(examplePicture(*example)),
                                         QString::fromStdString(examplePictureName(id)));
    // Cleared whether or not the picture was shown, or the next file opened would be recorded as
    // this example.
    madeOrigin_.reset();
    if (!shown) {
        return false;
    }
    // A step after the one that loaded the picture, so the line becomes the trace of the
    // measurement on the new picture, not of the one before it.
    runCore([this, &example] { setTrace(state_, example->shape.line); });
    return true;
}

bool Form1::openVectorFile(const QByteArray& nativePath) {
    return openVectorLine(nativePath, PictureOrigin{});
}

bool Form1::openVectorLine(const QByteArray& nativePath, const PictureOrigin& line,
                           std::optional<AreaSize> picture) {
    // Stays empty unless the origin names a vector line. A lab gives layer, feature, part and
    // coordinate kind, and the same line is then opened without the choice.
    std::optional<VectorChoice> given;
    if (line.kind == PictureOrigin::Kind::VectorLine) {
        given = VectorChoice{line.layer, line.feature, line.part,
                             line.degrees ? CoordinateKind::degrees : CoordinateKind::metres};
    }
    // The qualification is needed: the member function of the same name would otherwise hide the
    // free one.
    const std::optional<OpenedVector> opened =
        ravnalo::openVectorFile(this, nativePath, state_.view.area, given, picture);
    if (!opened) {
        return false;
    }
    PictureOrigin origin;
    origin.kind = PictureOrigin::Kind::VectorLine;
    // Made absolute so that a lab can find the file again from another working folder:
    // "karte/obala.gpkg" is recorded with the folder it was opened from in front.
    origin.file.path = QFileInfo(QFile::decodeName(nativePath)).absoluteFilePath().toStdString();
    // Taken from what was opened, not from the line argument, so a choice made in the dialog is
    // recorded as well.
    origin.layer = opened->choice.layer;
    origin.feature = opened->choice.feature;
    origin.part = opened->choice.part;
    origin.degrees = opened->choice.kind == CoordinateKind::degrees;
    madeOrigin_ = origin;
    const bool shown = opening_.openDrawn(opened->drawing, opened->name, opened->frame);
    madeOrigin_.reset();
    if (!shown) {
        return false;
    }
    // Known before the trace is set, so that its reference walk runs on the ellipsoid.
    if (opened->surface) {
        rememberVectorTrace(opened->surface);
    }
    // Trace and scale go in one step, so that the lab session and a visible results window do not
    // see the new line with the old scale.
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
        actions.walkedPicture = [this](const MeasurementParts& parts) {
            // What the reading needs, copied: the record may change while it runs.
            const PictureOrigin origin = lab_.originOf(parts.picture, false);
            const QRect part = walkedPart(parts);
            // Shared with the reading function, so the copy lives as long as the reading needs it.
            // Only picture, view and trace are filled in; the other fields keep their defaults and
            // the reading must not rely on them.
            auto copy = std::make_shared<FinishedMeasurement>();
            copy->picture = parts.picture;
            copy->view = parts.view;
            copy->trace = parts.trace;
            return waitWithProgress(
                this, tr("Čitanje slike…"), "dlgPictureProgress", [origin, part, copy] {
                    // The limit is 64 × 1,048,576 = 67,108,864 pixels. A part of 8192 by 8192 just
                    // fits at its own pixels, while 10,000 by 10,000 is over it and gets reduced.
                    return readPicturePart(origin, partsOf(*copy), part, kFigurePixels);
                });
        };
        actions.includeInFit = [this](std::size_t pass, bool included) {
            // The results window does not change state_ itself. Its request runs as a core step,
            // and the change returns to it through measurementChanged while it is visible.
            runCore([this, pass, included] { includeInFit(state_, pass, included); });
        };
        actions.armTrace = [this](bool ofEdge) {
            runCore([this, ofEdge] { armTrace(state_, ofEdge); });
        };
        actions.disarmTrace = [this] { runCore([this] { disarmTrace(state_); }); };
        actions.setTrace = [this](std::optional<TracedLine> line) {
            runCore([this, &line] { setTrace(state_, std::move(line)); });
        };
        // Showing and colouring the trace change only what is painted, not the record, so these
        // two actions do without runCore.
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
                // A picture with no source to read, such as a drawn one, is handed over as an
                // image. The marks are left out so that the tracer does not follow the walk's own
                // lines.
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
        actions.saveLab = [this] { return labFiles_->save(); };
        results_ = std::make_unique<frmResults>(this, state_, folder_, saved_, std::move(actions));
        // Sized for what it will show.
        results_->showMeasurement();
        placeBeside(*this, picture, *results_, results_->wantedSize(), results_->smallestSize());
    }
    return *results_;
}

void Form1::showResults() {
    frmResults& window = results();
    // runCore skips a hidden window, so changes made since it was last open are caught up here by
    // showing the whole measurement again.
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
        // Set before centring, because centreOnScreen moves the window and that move comes back to
        // this handler. Until the frame is known both sizes are equal, say 800 by 600; with a
        // frame they may be 802 by 632, and the window is centred that one more time.
        centredWithFrame_ = true;
        centreOnScreen(*this);
    }
}

bool Form1::mayLetWorkGo(const QString& question) {
    if (!hasUnsavedWork(saved_, state_)) {
        return true;
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("Ravnalo"),
                    QCoreApplication::translate(
                        "Form1", "Mjerenje s točkama nije spremljeno od zadnje promjene."),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("dlgUnsaved"));
    box.setInformativeText(question);
    // Each answer has its access key, so that the question is answered by keys too.
    box.button(QMessageBox::Save)->setText(QCoreApplication::translate("Form1", "&Spremi"));
    box.button(QMessageBox::Discard)->setText(QCoreApplication::translate("Form1", "&Odbaci"));
    box.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("Form1", "O&dustani"));
    // Enter saves and Escape cancels, so neither key can throw the work away.
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    // A save that did not happen (its dialog cancelled, or it failed and said why) keeps
    // the work, as Cancel does.
    return answer == QMessageBox::Discard || (answer == QMessageBox::Save && labFiles_->save());
}

bool Form1::openLabFile(const QByteArray& nativePath) {
    return labFiles_->open(nativePath);
}

bool Form1::saveLab() {
    return labFiles_->save();
}

bool Form1::offerRecovery() {
    return labFiles_->offerRecovery();
}

void Form1::restoreLab(const LabContents& lab) {
    // The entries in the numbers of the language the lab is opened in.
    const std::string separator = port_.decimalSeparator();
    // A lab saved with "2,5" shows "2.5" where the separator is a point. The entries and the
    // colour are put in before openLab runs, because it works with the window through port_.
    controls_.ruler->setText(
        QString::fromStdString(withDecimalSeparator(lab.rulerText, lab.entrySeparator, separator)));
    controls_.ratio->setText(
        QString::fromStdString(withDecimalSeparator(lab.ratioText, lab.entrySeparator, separator)));
    const std::int32_t c = lab.lineColour;
    // The lowest byte is red, then green, then blue: 255 gives pure red and 16711680, which is
    // 0xFF0000, pure blue.
    controls_.swatch->setColour(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    runCore([this, &lab] { ravnalo::openLab(state_, port_, lab); });
    // The view the walk was saved on, as far as the area as it is now shows it.
    const PictureView& saved = lab.current.record.view;
    // Only the corner and the scale come from the lab. The area is today's, so a lab saved in a
    // larger window opens at the same place and scale but shows less of the picture.
    opening_.follow(PictureView{saved.left, saved.top, saved.scale, state_.view.area});
}

void Form1::showInstructions() {
    const bool any = !lab_.instructions.empty();
    // Runs on every call, so a lab without instructions, opened after one that had them, turns the
    // menu entry off and hides the window.
    labMenu_.instructions->setEnabled(any);
    if (!any) {
        if (instructions_) {
            instructions_->hide();
        }
        return;
    }
    const bool first = instructions_ == nullptr;
    if (first) {
        instructions_ = new InstructionsWindow(this);
    }
    instructions_->showInstructions(QString::fromStdString(lab_.instructions),
                                    QString::fromStdString(lab_.student));
    // Placed only when built, so that later labs leave the window where the user has moved it.
    if (first) {
        placeBeside(*this, *controls_.picture, *instructions_, QSize(380, 560), QSize(260, 240));
    }
    instructions_->show();
    instructions_->raise();
}

void Form1::showClass() {
    if (class_ == nullptr) {
        class_ = new frmClass(this, folder_);
        placeBeside(*this, *controls_.picture, *class_, QSize(820, 640), QSize(480, 360));
    }
    class_->show();
    class_->raise();
    class_->activateWindow();
}

void Form1::closeEvent(QCloseEvent* event) {
    // Asked before anything is let go: after a refusal the recovery file and the side windows are
    // still there and the work goes on.
    if (!mayLetWorkGo(tr("Spremiti vježbu prije izlaska?"))) {
        event->ignore();
        return;
    }
    // The work is saved or given up by now. Dropped any earlier, a crash after a cancelled closing
    // would find nothing to recover.
    lab_.dropRecovery();
    labFiles_->closedCleanly();
    // Side windows exist only once they have been used, hence the checks. They are hidden, not
    // destroyed, so that none stays on the screen after the main window.
    if (instructions_) {
        instructions_->hide();
    }
    if (class_) {
        class_->hide();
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
