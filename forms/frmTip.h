#pragma once
// The help window: how to measure. Built once, then only shown and hidden.

#include <QDialog>

namespace ravnalo {

class frmTip : public QDialog {
    Q_OBJECT

public:
    // owner is the window the help is shown above; it outlives the help.
    explicit frmTip(QWidget& owner);

    // Shows the help above its owner, which takes no input until the help is dismissed.
    void showAboveOwner();

public slots:
    // OK, Enter or Esc: the owner takes input again before this window hides.
    void done(int result) override;

private:
    QWidget& owner_;
};

} // namespace ravnalo
