#pragma once
// "Vježba": the lab file's menu on the main window, and its keys, which work anywhere in
// the window (Ctrl+O, Ctrl+S, Ctrl+Shift+S, Ctrl+P).

#include <functional>

class QMenu;
class QAction;
class QPushButton;
class QWidget;

namespace ravnalo {

struct LabMenuActions {
    std::function<void()> open;
    std::function<void()> save;
    std::function<void()> saveAs;
    std::function<void()> prepare;
    std::function<void()> student;
    std::function<void()> instructions;
    std::function<void()> classWindow;
    std::function<void()> reportPdf;
    std::function<void()> print;
};

struct LabMenu {
    QMenu* menu = nullptr;
    // Enabled only when the lab has instructions.
    QAction* instructions = nullptr;
};

// The menu on button, each of its actions also the window's, so that their keys work there.
LabMenu buildLabMenu(QWidget& window, QPushButton& button, const LabMenuActions& actions);

} // namespace ravnalo
