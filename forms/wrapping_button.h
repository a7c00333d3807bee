#pragma once
// A push button whose caption wraps onto further lines when it is wider than the button.

#include <QPushButton>

namespace ravnalo {

class WrappingButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ravnalo
