#pragma once
// The warning every window gives for bad input or a failed step: a message box over it.

class QString;
class QWidget;

namespace ravnalo {

// Waits until the user has read it. The text is shown as it is: a file name is no markup.
void showWarning(QWidget* parent, const QString& text);

} // namespace ravnalo
