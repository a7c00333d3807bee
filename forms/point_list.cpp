#include "forms/point_list.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QShortcut>

namespace ravnalo {

PointList::PointList(QWidget* parent) : QListWidget(parent) {
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    copy->setContext(Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this,
            [this] { QGuiApplication::clipboard()->setText(lines()); });
}

void PointList::addLine(const std::string& text) {
    addItem(QString::fromStdString(text));
    scrollToBottom();
}

void PointList::removeLastLine() {
    delete takeItem(count() - 1);
}

QString PointList::lines() const {
    QStringList lines;
    for (int row = 0; row < count(); ++row) {
        lines << item(row)->text();
    }
    return lines.join('\n');
}

} // namespace ravnalo
