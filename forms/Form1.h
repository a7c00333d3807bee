#pragma once
// The main window. It owns the one MeasureState of the run and turns each user event into
// one core operation; its controls are built by form1_layout, the core draws and writes
// through the window's port, and pictures come in through picture_opening.

#include "core/record/saved_records.h"
#include "core/walk/Module1.h"
#include "core/walk/lab_contents.h"
#include "forms/form1_layout.h"
#include "forms/labs/lab_menu.h"
#include "forms/labs/lab_session.h"
#include "forms/picture_opening.h"
#include "forms/trace_overlay.h"
#include "forms/trace_runner.h"
#include "forms/window_port.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ravnalo {

class frmResults;
class frmTip;
class InstructionsWindow;
class frmClass;
class LabFiles;

class Form1 : public QWidget {
    Q_OBJECT

public:
    Form1();
    ~Form1() override;

    // Shows the picture in Picture1, or the reason it cannot be read in a warning box,
    // leaving everything as it was.
    bool loadPicture(const QString& path);
    // The same by the name as the system holds it, byte for byte (see PictureOpening).
    bool loadPictureFile(const QByteArray& nativePath);
    // Until the view of the picture asked for last is read and shown (or refused).
    void waitForView() { opening_.waitForView(); }
    // An example of known dimension ("krug", "kvadrat", "koch", "kvadratni-koch") drawn into
    // the picture area as a picture is opened, its exact line as the measurement's trace.
    // False for a name that is no example's, or when the user keeps the walk on the view.
    bool openExample(std::string_view id);
    // A line from a vector file (GeoJSON, Shapefile, KML/KMZ, GPX, GeoPackage), chosen in
    // a small dialog, drawn to fill the area with its scale, as the measurement's trace.
    bool openVectorFile(const QByteArray& nativePath);

    // The lab file (".ravnalo"): opened in place of the work, saved (Ctrl+S), and the work a
    // crash left behind offered back at the start. See LabFiles.
    bool openLabFile(const QByteArray& nativePath);
    bool saveLab();
    bool offerRecovery();
    LabSession& lab() { return lab_; }
    LabFiles& labFiles() { return *labFiles_; }

    const MeasureState& state() const { return state_; }
    // What the core reaches the window through.
    const MeasureView& port() const { return port_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void connectControls();
    // Runs one core operation, repaints what it drew and shows where the walk stands.
    template <typename Step> void runCore(Step step);
    template <typename Step> void runPointerStep(Step step);
    void showStatus();
    void showHelp();
    void showResults();
    // The results window, built on first use and placed beside this one.
    frmResults& results();
    // Before the area shows another picture while the measurement has points: true when
    // the user lets the walk go among the finished measurements.
    bool mayChangePicture();
    // "Mjerilo…", and the length asked for once its two clicks are in.
    void chooseScale();
    void askScaleLength();
    // Before the work goes (a lab opened in its place, the window closed): true when it may,
    // saved as a lab or let go; the question is asked only while it has unsaved points.
    bool mayLetWorkGo(const QString& question);
    // A lab in place of every measurement, with its entries, colour and view.
    void restoreLab(const LabContents& lab);
    // A line of a vector file as a lab names it, without the choice.
    bool openVectorLine(const QByteArray& nativePath, const PictureOrigin& line,
                        std::optional<AreaSize> picture = std::nullopt);
    void showInstructions();
    void showClass();

    // Before the controls: building them moves the window, and a move asks this.
    // Whether the window has been centred by its outer size, frame included.
    bool centredWithFrame_ = false;
    MeasureState state_;
    const Form1Controls controls_;
    WindowPort port_;
    LastFolder folder_;
    PictureOpening opening_;
    // Which measurements the user has saved or copied, for the question at closing.
    SavedRecords saved_;
    // The lab beside the record: its file, student, instructions, pictures' origins and the
    // recovery file.
    LabSession lab_;
    LabFiles* labFiles_ = nullptr;
    LabMenu labMenu_;
    // Where the picture being made comes from (an example, a vector line).
    std::optional<PictureOrigin> madeOrigin_;
    // While a lab takes the place of the work, whose going the user has allowed already.
    bool replacingWork_ = false;
    // The current measurement's trace over the picture, and the tracer's work beside it.
    TraceOverlay overlay_;
    TraceRunner tracer_;
    std::string statusText_;
    // Built on first use.
    std::unique_ptr<frmTip> help_;
    std::unique_ptr<frmResults> results_;
    InstructionsWindow* instructions_ = nullptr;
    frmClass* class_ = nullptr;
};

} // namespace ravnalo
