#pragma once
// "Razred…": the class's labs pooled in a window of their own. Lab files (or a folder of
// them) are added; a row per student and measurement shows the name, the picture, the
// passes, the two-pass d, D with its interval, the reference walk's D and the difference,
// and box counting's D; the dot plot beside it, the class's mean and spread under it; the
// table saves as CSV and the plot as PNG or SVG.

#include "forms/class/class_pool.h"
#include "forms/last_folder.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QTableWidget;

namespace ravnalo {

class ClassDotPlot;

class frmClass : public QWidget {
    Q_OBJECT

public:
    frmClass(QWidget* owner, LastFolder& folder);

    // The files (or folders of them) added to those pooled; files that are no lab are
    // named in a warning, the rest pooled. Returns once they are.
    void addFiles(const QStringList& pathsOrFolders);
    const PooledClass& pooled() const { return pooled_; }

private:
    void showPooled(const PooledClass& pooled);
    void chooseFiles();
    void chooseFolder();
    void saveCsv();
    void savePlot();

    LastFolder& folder_;
    QStringList files_;
    PooledClass pooled_;
    QLabel* count_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* summary_ = nullptr;
    ClassDotPlot* plot_ = nullptr;
};

} // namespace ravnalo
