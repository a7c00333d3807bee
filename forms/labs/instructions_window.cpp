/*
 * Shows a lab's instructions and the student's name in a separate window, which is filled anew by
 * each showInstructions call and merely hidden when closed.
 */
#include "forms/labs/instructions_window.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace ravnalo {

// With Qt::Window it is a window of its own although the owner is its parent and deletes it. The
// owner must not be null, since its icon is read here.
InstructionsWindow::InstructionsWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("frmInstructions"));
    setWindowTitle(tr("Upute za vježbu"));
    setWindowIcon(owner->windowIcon());
    student_ = new QLabel(this);
    student_->setObjectName(QStringLiteral("lblStudent"));
    student_->setTextFormat(Qt::PlainText);
    text_ = new QTextBrowser(this);
    text_->setObjectName(QStringLiteral("txtInstructions"));
    text_->setAccessibleName(tr("Upute za vježbu"));
    text_->setOpenLinks(false);
    auto* close = new QPushButton(tr("&Zatvori"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(student_);
    layout->addWidget(text_, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(360, 480);
}

void InstructionsWindow::showInstructions(const QString& instructions, const QString& student) {
    // Set as plain text, so markup typed into the instructions appears as typed, and text() gives
    // back the same characters.
    text_->setPlainText(instructions);
    student_->setText(student.isEmpty() ? tr("Učenik: nije upisan")
                                        : tr("Učenik: %1").arg(student));
}

QString InstructionsWindow::text() const {
    return text_->toPlainText();
}

} // namespace ravnalo
