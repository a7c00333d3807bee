/*
 * Shows what a prepared lab will give the students and takes the instructions that go with it. The
 * constructor reads the measurement state and the view once, joins the facts into one summary
 * label and fills the editor with the instructions it was given. The dialog itself saves nothing:
 * accepting only closes it, and the text is then read through instructions().
 */
#include "forms/labs/prepare_dialog.h"

#include "core/views/map_scale.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ravnalo {

namespace {

QString fromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

PrepareDialog::PrepareDialog(QWidget* parent, const MeasureState& state, const MeasureView& port,
                             const QString& instructions)
    : QDialog(parent) {
    setObjectName(QStringLiteral("dlgPrepareLab"));
    setWindowTitle(tr("Pripremi vježbu"));
    const QString separator = fromStd(port.decimalSeparator());
    QStringList taken;
    taken << tr("Slika: %1 (%2 × %3 px)")
                 .arg(fromStd(state.picture.fileName))
                 .arg(state.picture.width)
                 .arg(state.picture.height);
    taken << (state.scale
                  ? tr("Mjerilo: %1").arg(fromStd(scaleText(*state.scale, separator.toStdString())))
                  : tr("Mjerilo: nije zadano (duljine samo u pikselima)"));
    // Both values go in with a single arg() call, so a %2 inside the first is not replaced by the
    // second.
    taken << tr("Duljina linije: %1, S = %2")
                 .arg(fromStd(port.rulerText()), fromStd(port.ratioText()));
    if (state.trace) {
        taken << tr("Trag linije za referentni hod: da");
    }
    // join() puts bullets only between entries, so the first entry gets its bullet from the text
    // before it.
    auto* summary = new QLabel(tr("Učenici će dobiti:") + QStringLiteral("\n• ") +
                                   taken.join(QStringLiteral("\n• ")),
                               this);
    summary->setObjectName(QStringLiteral("lblPrepared"));
    // Keeps a file name with angle brackets from being read as markup.
    summary->setTextFormat(Qt::PlainText);
    summary->setWordWrap(true);
    auto* prompt = new QLabel(tr("&Upute za učenike (prikazuju se uz sliku):"), this);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("txtInstructions"));
    text_->setPlainText(instructions);
    // Tab leaves the editor instead of typing a tab, so the buttons can be reached from the
    // keyboard.
    text_->setTabChangesFocus(true);
    prompt->setBuddy(text_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&Spremi vježbu…"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdSavePrepared"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Odustani"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(prompt);
    layout->addWidget(text_, 1);
    layout->addWidget(buttons);
    resize(520, 420);
    text_->setFocus();
}

// Text of nothing but spaces and line breaks comes back empty; line breaks between paragraphs
// stay.
QString PrepareDialog::instructions() const {
    return text_->toPlainText().trimmed();
}

} // namespace ravnalo
