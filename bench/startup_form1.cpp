// Start-up of the program measured from outside: the main window built and
// shown exactly as app/main.cpp does, the process ending when the window's
// first paint is done.

#include "bench/first_paint.h"
#include "forms/Form1.h"

int main(int argc, char* argv[]) {
    ravnalo::bench::FirstPaintApplication app(argc, argv);
    ravnalo::Form1 window;
    app.watch(&window);
    window.show();
    return app.exec();
}
