#pragma once
// The examples of known dimension in the results window: "Primjeri" and its menu, one entry
// per example and the real coasts at their resolutions, and what the window says of an example
// beside its reference walk (its true D, one walk from its beginning and the average over the
// starts).

#include "core/record/example_shapes.h"
#include "core/record/reference_report.h"

#include <QString>

#include <functional>
#include <string>
#include <string_view>

class QPushButton;
class QWidget;

namespace ravnalo {

// The button with its menu; `open` opens the example of an id as a picture is opened, and
// `openVector` a real coast's file at one of its resolutions as a vector file is.
QPushButton* exampleButton(QWidget* parent, std::function<void(std::string_view id)> open,
                           std::function<void(const QString& path)> openVector);

// "Kochova krivulja, prava D = ln 4 / ln 3 = 1,2619. Jedan hod od početka …".
QString exampleSentence(const ExampleShape& example, const ReferenceSeries& series);

// The text with its first letter a capital.
QString capitalised(const std::string& text);

} // namespace ravnalo
