/*
 * Runs a modal message box whose plain-text format keeps Qt from guessing at rich text.
 */
#include "forms/warning_box.h"

#include <QMessageBox>

namespace ravnalo {

void showWarning(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Ravnalo"), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace ravnalo
