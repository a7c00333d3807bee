#pragma once
// The main window as the user meets it: its size, title and icon, and every control with
// its name, caption, place, font and Tab order. Every place is in twips (15 to a pixel), the
// window's own controls' and those added beside them (Label8, Command6 to Command8) alike:
// these lie on whole pixels, so their twips name the very pixels they always had.

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ravnalo {

class ClickableLabel;
class LineColourSwatch;
class PictureArea;
class PointList;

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
    QPushButton* undo = nullptr;         // Command6, "Poništi"
    QPushButton* redo = nullptr;         // Command9, "Ponovi"
    QPushButton* results = nullptr;      // Command7, "Rezultati…"
    QPushButton* wholePicture = nullptr; // Command8, "Cijela slika"
    QPushButton* scale = nullptr;        // Command10, "Mjerilo…"
};

// Makes window the main window and builds its controls in it; the picture area has the
// focus.
Form1Controls buildForm1(QWidget& window);

} // namespace ravnalo
