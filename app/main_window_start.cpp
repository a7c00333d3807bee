#include "app/main_window_start.h"

#include "forms/labs/lab_files.h"

#include <QByteArray>

namespace ravnalo {

std::unique_ptr<Form1> openMainWindow(const CommandLine& command) {
    auto window = std::make_unique<Form1>();
    // A lab may ask the student's name and shows its instructions beside the window: the
    // window stands first, so that both have it to stand by.
    if (command.picture && LabFiles::isLabFile(QByteArray::fromStdString(*command.picture))) {
        window->show();
    }
    if (command.picture) {
        window->loadPictureFile(QByteArray::fromStdString(*command.picture));
    }
    if (command.example) {
        window->openExample(*command.example);
    }
    window->show();
    // Work a program that did not end as it should left behind is offered back.
    window->offerRecovery();
    return window;
}

} // namespace ravnalo
