/*
 * Paints a push button in two steps, the empty button first and then the wrapped caption over it.
 */
#include "forms/wrapping_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace ravnalo {

void WrappingButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // With the text left in, the style would draw the caption too, unwrapped and under this one.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect inside = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(inside, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                         palette(), isEnabled(), caption, QPalette::ButtonText);
}

} // namespace ravnalo
