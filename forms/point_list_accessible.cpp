/*
 * Presents a PointList to assistive technology as a list with one item for each line. The factory
 * makes a PointListInterface for the widget, and that makes a LineInterface when a line is first
 * asked for, keeping its id by row. Items hold no text: they read it, and their place, from the
 * list by row number. When lines change, pointLinesChanged drops the items from the first changed
 * row on and then announces the reorder.
 */
#include "forms/point_list_accessible.h"

#include "forms/point_list.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>

namespace ravnalo {

namespace {

class PointListInterface;

// One line of the list: read only, its text the line's.
class LineInterface final : public QAccessibleInterface {
public:
    LineInterface(PointListInterface& list, int row) : list_(list), row_(row) {}

    // Defined below the list's class, since these bodies need its full definition.
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

private:
    PointListInterface& list_;
    int row_;
};

class PointListInterface final : public QAccessibleWidget {
public:
    explicit PointListInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::List) {}

    // The items refer back to this object, so they must go before it does.
    ~PointListInterface() override { dropFrom(0); }

    PointList& list() const { return *static_cast<PointList*>(widget()); }

    // Counts lines in place of the child widgets, so the bars and the rows' widget are not offered
    // as children.
    int childCount() const override { return list().count(); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= list().count()) {
            return nullptr;
        }
        // A row asked for twice gives the same item, so its identity holds until dropFrom takes it
        // away.
        if (const auto found = lines_.constFind(index); found != lines_.constEnd()) {
            return QAccessible::accessibleInterface(*found);
        }
        auto* line = new LineInterface(*const_cast<PointListInterface*>(this), index);
        // Registering hands the item to Qt's cache, which owns it from then on; this map keeps
        // just the id, and dropFrom deletes through the cache.
        lines_.insert(index, QAccessible::registerAccessibleInterface(line));
        return line;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        // Searches the items already handed out; an interface that is not among them gives -1.
        for (auto it = lines_.constBegin(); it != lines_.constEnd(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child) {
                return it.key();
            }
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const int row = list().rowAt(list().mapFromGlobal(QPoint(x, y)));
        return row >= 0 ? child(row) : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        // The built-in name serves only while the widget has no accessible name of its own.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return QCoreApplication::translate("point_list", "Popis točaka");
        }
        return QAccessibleWidget::text(t);
    }

    // The items of the lines from `first` on are no longer the list's.
    void dropFrom(int first) {
        for (auto it = lines_.begin(); it != lines_.end();) {
            if (it.key() >= first) {
                QAccessible::deleteAccessibleInterface(it.value());
                it = lines_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    mutable QHash<int, QAccessible::Id> lines_;
};

bool LineInterface::isValid() const {
    // An item for row 4 of five lines stops being valid once a line is removed, as 4 is no longer
    // below the count; text checks this before reading the line.
    return row_ < list_.list().count();
}

QWindow* LineInterface::window() const {
    return list_.window();
}

QAccessibleInterface* LineInterface::parent() const {
    return &list_;
}

QString LineInterface::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid()) {
        return QString();
    }
    return list_.list().lineTexts().at(row_);
}

QRect LineInterface::rect() const {
    const QRect row = list_.list().rowRect(row_);
    if (row.isEmpty()) {
        return QRect();
    }
    // Assistive technology works in screen coordinates, while rowRect answers in the list's.
    return QRect(list_.list().mapToGlobal(row.topLeft()), row.size());
}

QAccessible::State LineInterface::state() const {
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = rect().isEmpty();
    return state;
}

} // namespace

QAccessibleInterface* pointListAccessible(const QString& className, QObject* object) {
    // Qt offers the factory class names together with the object; returning null for the others
    // leaves them to Qt's other factories. The name carries the namespace, as the meta-object
    // gives it.
    if (className == QLatin1String("ravnalo::PointList") && object && object->isWidgetType()) {
        return new PointListInterface(static_cast<QWidget*>(object));
    }
    return nullptr;
}

void pointLinesChanged(PointList& list, int first) {
    if (!QAccessible::isActive()) {
        return;
    }
    if (auto* shown =
            dynamic_cast<PointListInterface*>(QAccessible::queryAccessibleInterface(&list))) {
        // Dropped before the event goes out, so a listener that asks at once gets fresh items.
        // Removing the last of ten lines passes 9, which drops item 9 alone; clearing passes 0 and
        // drops them all.
        shown->dropFrom(first);
    }
    QAccessibleEvent event(&list, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

} // namespace ravnalo
