#pragma once
// The main window as the user meets it: its size, title and icon, and every control with
// its name, caption, place, font and Tab order. Every place is in twips (15 to a pixel), the
// window's own controls' and those added beside them (Label8, Label9, Command6 to Command11)
// alike: these lie on whole pixels, so their twips name the very pixels they always had.
// The window opens at its own size, the least it takes; grown, the picture area grows with
// it, and every other control keeps its place from the edges it lies by.

#include <QRect>
#include <QSize>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ravnalo {

class ClickableLabel;
class LineColourSwatch;
class PictureArea;
class PointList;

// How a control follows the window as it grows: which edges it keeps its distance from
// (the left and top ones by default), and whether it stretches between them.
struct PlacedControl {
    QWidget* control = nullptr;
    QRect place; // at the window's own size, in pixels
    bool byRight = false;
    bool byBottom = false;
    bool wider = false;  // keeps its left and its right
    bool taller = false; // keeps its top and its bottom
};

// The controls the window acts on or reads, by the names the user's window gives them.
struct Form1Controls {
    PictureArea* picture = nullptr;      // Picture1
    QPushButton* open = nullptr;         // Command1, "Učitaj sliku"
    QLineEdit* ruler = nullptr;          // Text2, "Duljina linje"
    QLineEdit* ratio = nullptr;          // Text3, "S ="
    LineColourSwatch* swatch = nullptr;  // Label5
    QPushButton* nthPass = nullptr;      // Command2
    QPushButton* nextPass = nullptr;     // Command4
    QPushButton* finish = nullptr;       // Command3, "Kraj"
    QLabel* coordinates = nullptr;       // Label1
    ClickableLabel* help = nullptr;      // Picture2
    PointList* list = nullptr;           // List1
    QPushButton* arm = nullptr;          // Command5, "Odaberi prvu točku"
    QLabel* distance = nullptr;          // Label6
    QLabel* status = nullptr;            // Label8
    QLabel* passRuler = nullptr;         // Label9, the running pass's ruler
    QPushButton* undo = nullptr;         // Command6, "Poništi"
    QPushButton* redo = nullptr;         // Command9, "Ponovi"
    QPushButton* results = nullptr;      // Command7, "Rezultati…"
    QPushButton* wholePicture = nullptr; // Command8, "Cijela slika"
    QPushButton* scale = nullptr;        // Command10, "Mjerilo…"
    QPushButton* lab = nullptr;          // Command11, "Vježba", the lab file's menu
    // The window's own controls, each where its edges keep it.
    std::vector<PlacedControl> placed;
};

// Makes window the main window and builds its controls in it; the picture area has the
// focus.
Form1Controls buildForm1(QWidget& window);

// The window's own size, which it opens at and never goes below.
QSize form1Size();

// Every control placed for a window of this size (never below its own).
void placeForm1(const Form1Controls& controls, QSize size);

} // namespace ravnalo
