#pragma once
// Every text a window shows a user or tells assistive technology: captions, labels,
// entries' texts, titles, tooltips, accessible names and descriptions, the items of lists,
// combo boxes, tables and menus, a message box's texts, each with where it was found.

#include <QString>
#include <QStringList>

class QWidget;

namespace ravnalo::testing {

struct ShownText {
    QString where;
    QString text;
};

// The window's own texts and those of every visible widget in it.
std::vector<ShownText> shownTexts(const QWidget& window);

// The words of Croatian that the program's texts use, or its letters (č, ć, đ, š, ž): a
// text in another language that has one has been left untranslated. The program's name,
// Ravnalo (and its command, ravnalo), is a name in every language.
bool looksCroatian(const QString& text);

} // namespace ravnalo::testing
