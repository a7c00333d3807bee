/*
 * Builds the lab menu on a button and ties each entry to a callback the caller supplies. One local
 * helper makes every entry: it names the action, gives it its keys if it has some, and connects
 * its trigger to the callback. Nothing about the lab is decided here, and the enabled state of the
 * instructions action, handed back with the menu, is left to the caller.
 */
#include "forms/labs/lab_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

namespace ravnalo {

namespace {} // namespace

LabMenu buildLabMenu(QWidget& window, QPushButton& button, const LabMenuActions& actions) {
    // Owned by the button through its parent: setMenu() below takes no ownership.
    auto* menu = new QMenu(&button);
    menu->setObjectName(QStringLiteral("mnuLab"));
    const auto add = [&](const char* name, const QString& text, const std::function<void()>& run,
                         const QKeySequence& keys = {}) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        if (!keys.isEmpty()) {
            action->setShortcut(keys);
            action->setShortcutContext(Qt::WindowShortcut);
            window.addAction(action);
        }
        // The callback is copied into the connection, since actions may be gone by the time an
        // entry is chosen; an empty one makes the entry do nothing. The window as context ends the
        // connection when it is destroyed.
        QObject::connect(action, &QAction::triggered, &window, [run] {
            if (run) {
                run();
            }
        });
        return action;
    };
    LabMenu made;
    made.menu = menu;
    add("actOpen", QCoreApplication::translate("LabMenu", "&Otvori sliku ili vježbu…"),
        actions.open, QKeySequence::Open);
    add("actSaveLab", QCoreApplication::translate("LabMenu", "&Spremi vježbu"), actions.save,
        QKeySequence::Save);
    add("actSaveLabAs", QCoreApplication::translate("LabMenu", "Spremi vježbu &kao…"),
        actions.saveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    menu->addSeparator();
    add("actPrepareLab", QCoreApplication::translate("LabMenu", "&Pripremi vježbu za učenike…"),
        actions.prepare);
    add("actStudent", QCoreApplication::translate("LabMenu", "&Ime učenika…"), actions.student);
    made.instructions =
        add("actInstructions", QCoreApplication::translate("LabMenu", "&Upute za vježbu"),
            actions.instructions);
    menu->addSeparator();
    add("actClass", QCoreApplication::translate("LabMenu", "&Razred…"), actions.classWindow);
    add("actReportPdf", QCoreApplication::translate("LabMenu", "Izvještaj u P&DF…"),
        actions.reportPdf);
    add("actPrint", QCoreApplication::translate("LabMenu", "Ispiši i&zvještaj…"), actions.print,
        QKeySequence::Print);
    button.setMenu(menu);
    return made;
}

} // namespace ravnalo
