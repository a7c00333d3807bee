#pragma once
// "Pripremi vježbu": what a lab for students takes from the window (the picture, its scale
// and trace, the ruler and S as typed) shown for the teacher to check, and the instructions
// the teacher writes.

#include "core/walk/Module1.h"

#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace ravnalo {

class PrepareDialog : public QDialog {
    Q_OBJECT

public:
    PrepareDialog(QWidget* parent, const MeasureState& state, const MeasureView& port,
                  const QString& instructions);

    QString instructions() const;

private:
    QPlainTextEdit* text_ = nullptr;
};

} // namespace ravnalo
