#pragma once
// The main window: the picture area and every control of a measurement. It owns the
// one MeasureState of the run, draws for the core through MeasureView, and turns each
// user event into one core operation.

#include "core/Module1.h"
#include "core/walk_status.h"
#include "pictures/picture_loader.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ravnalo {

class ClickableLabel;
struct LoadedPicture;
class PictureArea;
class frmResults;
class frmTip;

class Form1 : public QWidget, public MeasureView {
    Q_OBJECT

public:
    Form1();
    ~Form1() override;

    // Shows the picture in Picture1, or the reason it cannot be read in a warning box,
    // leaving everything as it was.
    bool loadPicture(const QString& path);
    // The same by the name as the system holds it, byte for byte, as a file given on the
    // command line or dropped on the window: such a name need not be valid UTF-8. The
    // file dialog then starts in the file's folder, as after choosing it there.
    bool loadPictureFile(const QByteArray& nativePath);
    const MeasureState& state() const { return state_; }

    void clearPicture() override;
    void restorePicture(std::int16_t x1, std::int16_t y1, std::int16_t x2,
                        std::int16_t y2) override;
    std::int32_t pixelAt(std::int16_t x, std::int16_t y) const override;
    void setDrawColor(std::int32_t colour) override;
    void plot(std::int16_t x, std::int16_t y) override;
    void drawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) override;
    void clearList() override;
    void addListItem(const std::string& text) override;
    void removeLastListItem() override;
    void setCoordinateText(const std::string& text) override;
    void setDistanceText(const std::string& text) override;
    std::int32_t lineColor() const override;
    std::string rulerText() const override;
    std::string ratioText() const override;
    std::string decimalSeparator() const override;
    void reportProblem(const std::string& text) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void buildControls();
    void centreOnScreen();
    void openPicture();
    bool showLoaded(const LoadedPicture& loaded);
    void chooseLineColour();
    void setLineColour(QColor colour);
    void showHelp();
    void showWarning(const QString& text);
    bool showLoaded(const LoadedPicture& loaded, PictureFit fit, const QByteArray& nativePath);
    void setWholePicture(bool whole);
    void undoPoint();
    void copyList();
    void showResults();
    void placeBeside(QWidget& window) const;
    void showStatus();
    // Runs one core operation, repaints what it drew and shows where the walk stands.
    template <typename Step> void runCore(Step step);
    template <typename Step> void runPointerStep(Step step);

    MeasureState state_;
    PictureArea* picture_ = nullptr;
    QLabel* coordinates_ = nullptr;
    QLabel* distance_ = nullptr;
    QLineEdit* ruler_ = nullptr;
    QLineEdit* ratio_ = nullptr;
    QListWidget* list_ = nullptr;
    ClickableLabel* swatch_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* wholePicture_ = nullptr;
    std::string statusText_;
    // The picture shown, by the file system's name for it, and how it is shown.
    QByteArray picturePath_;
    ShownPicture shownPicture_;
    std::int32_t lineColour_ = 0x0000FF;
    // The readouts as last set, so that an unchanged text costs nothing.
    std::string coordinateText_;
    std::string distanceText_;
    QString pictureDirectory_;
    // Built on first use.
    std::unique_ptr<frmTip> help_;
    std::unique_ptr<frmResults> results_;
    // Whether the window has been centred by its outer size, frame included.
    bool centredWithFrame_ = false;
};

} // namespace ravnalo
