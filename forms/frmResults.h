#pragma once
// The results window: the record of the current measurement while it is walked, the
// two-pass d, the Richardson fit and its plot, with the record to copy or save.

#include "core/Module1.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTableView;

namespace ravnalo {

class PassTableModel;
class RichardsonPlot;

class frmResults : public QWidget {
    Q_OBJECT

public:
    // state is the owner's record of the measurement, which outlives this window;
    // pictureUnderWalks gives the picture the walks are drawn over in the saved figure.
    frmResults(QWidget* owner, const MeasureState& state,
               std::function<QImage()> pictureUnderWalks);

    // Shows the measurement as it stands now, all of it.
    void showMeasurement();
    // Shows what one step of the core changed since the measurement was last shown.
    void measurementChanged();

    // The record as "Kopiraj" puts it on the clipboard.
    QString tableText() const;

private:
    void copyRecord();
    void saveRecord();
    void saveFigure();
    // Asks for a file to write into, in Qt's own dialog with its overwrite question; the
    // file system's bytes of its name, or nothing.
    QByteArray askSaveName(const char* dialogName, const QString& filter, const QString& suffix);
    void writeFile(const QByteArray& nativeName, const QByteArray& bytes);
    void warn(const QString& text);
    // The two-pass d, the note on the rulers and the fit, from the whole record.
    void showResults();

    const MeasureState& state_;
    std::function<QImage()> pictureUnderWalks_;
    PassTableModel* passes_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* twoPass_ = nullptr;
    QLabel* ratioNote_ = nullptr;
    QLabel* fit_ = nullptr;
    RichardsonPlot* plot_ = nullptr;
    QString saveDirectory_;
};

} // namespace ravnalo
