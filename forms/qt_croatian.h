#pragma once

class QCoreApplication;

namespace ravnalo {

// Makes Qt's own texts (standard buttons, the file-open, colour and message dialogs) Croatian
// like the rest of the program, whatever language the desktop runs in. Only the texts change:
// the locale, and with it the way numbers are written, stays the user's. Without Qt's Croatian
// catalogue on the machine the program runs on with Qt's English texts.
void installCroatianTranslation(QCoreApplication& app);

} // namespace ravnalo
