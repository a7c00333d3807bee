#pragma once
// The point list as assistive technology reads it: a list whose items are its lines. The
// list paints its own rows, so without this a screen reader would find no line in it.

class QAccessibleInterface;
class QObject;
class QString;

namespace ravnalo {

class PointList;

// The factory Qt asks for a PointList's interface; installed once by the list itself.
QAccessibleInterface* pointListAccessible(const QString& className, QObject* object);

// The lines changed from line `first` on (added, taken away or all cleared): the items
// past the list's end go, and assistive technology hears of the change. Cheap while no
// assistive technology listens.
void pointLinesChanged(PointList& list, int first);

} // namespace ravnalo
