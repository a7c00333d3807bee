#pragma once
// The language the program speaks for the whole run: Croatian, its own, whatever the
// desktop's language, or English when asked for (--jezik en). It sets the program's texts
// (its catalogue, and the core's translator over it), Qt's own texts (standard buttons and
// dialogs) and the way numbers are written (the decimal separator of the language).

#include "core/language/language.h"

#include <QString>

class QCoreApplication;

namespace ravnalo {

// Loads the language's catalogue and hands the core its translator; usable before the
// application object exists (the command line's texts are read before it). False when the
// catalogue is missing: the program then speaks Croatian.
bool speak(Language language);

// Once the application object exists: its translators and the numbers' locale for the
// language spoken (speak first).
void installLanguage(QCoreApplication& app);

// The language speak() set (Croatian before any call).
Language spokenLanguage();

// Where the program's catalogues are: beside the installed program, or in the build.
QString translationsFolder();

} // namespace ravnalo
