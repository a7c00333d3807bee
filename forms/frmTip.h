#pragma once
// The help window: how to measure. Built once, then only shown and hidden.

#include <QDialog>

namespace ravnalo {

class frmTip : public QDialog {
    Q_OBJECT

public:
    frmTip();

signals:
    // OK, Enter or Esc: the main window takes input again before this window hides.
    void dismissed();

public slots:
    void done(int result) override;
};

} // namespace ravnalo
