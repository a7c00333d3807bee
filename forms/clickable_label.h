#pragma once
// A label that acts on a click of the left button (the colour swatch, the help picture),
// and on Space or Enter when it has the focus.

#include <QLabel>

namespace ravnalo {

class ClickableLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickableLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // With the keyboard focus the label says so, or a key pressed there would seem lost.
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace ravnalo
