#pragma once
// The instructions of a lab a teacher prepared, in a window of their own beside the main
// window, so that the student reads them while walking.

#include <QString>
#include <QWidget>

class QLabel;
class QTextBrowser;

namespace ravnalo {

class InstructionsWindow : public QWidget {
    Q_OBJECT

public:
    explicit InstructionsWindow(QWidget* owner);

    // The lab's instructions and the student they are for (either may be empty).
    void showInstructions(const QString& instructions, const QString& student);
    QString text() const;

private:
    QTextBrowser* text_ = nullptr;
    QLabel* student_ = nullptr;
};

} // namespace ravnalo
