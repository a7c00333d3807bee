#pragma once
// The small dialog that chooses the line of a vector file to measure: its layer, feature
// and part (the longest line offered first), with the layer's coordinate system named,
// and for a layer that names none whether its numbers are metres or degrees.

#include "vectors/vector_line.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace ravnalo {

class VectorChoiceDialog : public QDialog {
    Q_OBJECT

public:
    VectorChoiceDialog(const VectorFile& file, const QString& shownName, QWidget* parent);

    // The line chosen: one part of one feature, in the kind the layer has or the user gave.
    VectorChoice choice() const;

private:
    void showLayer(int layer);
    void showFeature(int feature);

    const VectorFile& file_;
    QComboBox* layers_;
    QListWidget* features_;
    QComboBox* parts_;
    QLabel* system_;
    QLabel* refused_;
    QWidget* units_;
    QRadioButton* metres_;
    QRadioButton* degrees_;
};

// Whether a file needs the dialog: more than one line to choose from, or a layer that
// names no coordinate system.
bool needsChoice(const VectorFile& file);

// The longest part of a feature.
int longestPart(const VectorFeature& feature);

} // namespace ravnalo
