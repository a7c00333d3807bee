#include "forms/labs/lab_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

namespace ravnalo {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("LabMenu", text);
}

} // namespace

LabMenu buildLabMenu(QWidget& window, QPushButton& button, const LabMenuActions& actions) {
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
        QObject::connect(action, &QAction::triggered, &window, [run] {
            if (run) {
                run();
            }
        });
        return action;
    };
    LabMenu made;
    made.menu = menu;
    add("actOpen", tr("&Otvori sliku ili vježbu…"), actions.open, QKeySequence::Open);
    add("actSaveLab", tr("&Spremi vježbu"), actions.save, QKeySequence::Save);
    add("actSaveLabAs", tr("Spremi vježbu &kao…"), actions.saveAs,
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    menu->addSeparator();
    add("actPrepareLab", tr("&Pripremi vježbu za učenike…"), actions.prepare);
    add("actStudent", tr("&Ime učenika…"), actions.student);
    made.instructions = add("actInstructions", tr("&Upute za vježbu"), actions.instructions);
    menu->addSeparator();
    add("actClass", tr("&Razred…"), actions.classWindow);
    add("actReportPdf", tr("Izvještaj u P&DF…"), actions.reportPdf);
    add("actPrint", tr("Ispiši i&zvještaj…"), actions.print, QKeySequence::Print);
    button.setMenu(menu);
    return made;
}

} // namespace ravnalo
