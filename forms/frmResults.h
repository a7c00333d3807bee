#pragma once
// The results window: the record of the current measurement while it is walked, the
// two-pass d, the Richardson fit and its plot, with the record to copy or save.

#include "core/Module1.h"

#include <QImage>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace ravnalo {

class RichardsonPlot;

class frmResults : public QWidget {
    Q_OBJECT

public:
    // state is the owner's record of the measurement, which outlives this window.
    frmResults(QWidget* owner, const MeasureState& state);

    // Shows the measurement as it stands now; picture is the one under the walks.
    void showMeasurement(const QImage& picture);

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

    const MeasureState& state_;
    QImage picture_;
    QTableWidget* table_ = nullptr;
    QLabel* twoPass_ = nullptr;
    QLabel* ratioNote_ = nullptr;
    QLabel* fit_ = nullptr;
    RichardsonPlot* plot_ = nullptr;
    QString saveDirectory_;
};

} // namespace ravnalo
