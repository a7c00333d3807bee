/*
 * Drives the Form1 window in tests with simulated input and deals with the modal dialogs it opens.
 * A modal dialog blocks the code that opened it, so timers answer from inside the dialog's event
 * loop: ModalAnswer does the polling, ViewChangeAnswer and WarningCatcher choose which dialogs to
 * take and what to do, and the watchdog of WindowTest fails the test and closes a dialog left
 * open.
 */
#include "tests/support/window_test.h"

#include "forms/point_list.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

namespace ravnalo::testing {

// Checks before the first wait and after each one; time is counted in steps of 10 ms, so a limit
// of 25 allows three waits. qWait() runs the event loop, which lets timers and repaints make ready
// come true.
bool waitUntil(const std::function<bool()>& ready, int timeoutMs) {
    for (int waited = 0; !ready(); waited += 10) {
        if (waited >= timeoutMs) {
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}

ModalAnswer::ModalAnswer(std::function<void(QWidget*)> act, std::function<bool(QWidget*)> wants,
                         bool every)
    : act_(std::move(act)), wants_(std::move(wants)), every_(every) {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && (!wants_ || wants_(modal))) {
            // A one-time answer stops polling before it acts, since acting can run events and let
            // the timer fire again.
            if (!every_) {
                timer_.stop();
            }
            answered_ = true;
            act_(modal);
        }
    });
    timer_.start();
}

namespace {

bool isViewChangeQuestion(const QWidget* modal) {
    return modal->objectName() == QStringLiteral("dlgViewChange");
}

} // namespace

ViewChangeAnswer::ViewChangeAnswer(bool newMeasurement)
    : answer_(
          [newMeasurement](QWidget* modal) {
              const char* name = newMeasurement ? "cmdNewView" : "cmdKeepView";
              if (auto* button = modal->findChild<QAbstractButton*>(QString::fromLatin1(name))) {
                  button->click();
              }
          },
          isViewChangeQuestion, true) {}

// The lambda copies text_ while answer_ is built, so text_ has to be initialised earlier. The
// view-change question is passed over and left to ViewChangeAnswer.
WarningCatcher::WarningCatcher()
    : answer_(
          [text = text_](QWidget* modal) {
              if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                  *text = box->text();
              }
              modal->close();
          },
          [](QWidget* modal) { return !isViewChangeQuestion(modal); }) {}

void WindowTest::SetUp() {
    watchdog_.setInterval(100);
    QObject::connect(&watchdog_, &QTimer::timeout, &watchdog_, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != waitingDialog_) {
            waitingDialog_ = modal;
            waitingTicks_ = 0;
        }
        // Thirty ticks of 100 ms give a dialog about 3 s; the count starts again when another
        // takes its place. Closing it lets the blocked test go on.
        if (modal != nullptr && ++waitingTicks_ >= 30) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ADD_FAILURE() << "a dialog nobody answered: "
                          << (box != nullptr ? box->text() : modal->objectName()).toStdString();
            modal->close();
        }
    });
    watchdog_.start();
    form_ = std::make_unique<Form1>();
    form_->show();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
}

void WindowTest::TearDown() {
    form_.reset();
}

QStringList WindowTest::listLines() const {
    return control<PointList>("List1")->lineTexts();
}

// Position (0, 0) of the picture is pixel (1, 1) of its widget. The event goes to the window, so
// Qt itself finds the widget under the point, as for a real mouse.
void WindowTest::moveTo(int x, int y) {
    const QPoint inWindow = picture()->mapTo(form_.get(), QPoint(1 + x, 1 + y));
    QTest::mouseMove(form_->windowHandle(), inWindow);
}

void WindowTest::clickAt(int x, int y) {
    moveTo(x, y);
    const QPoint inWindow = picture()->mapTo(form_.get(), QPoint(1 + x, 1 + y));
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
}

void WindowTest::clickControl(const char* name) {
    auto* target = control<QWidget>(name);
    const QPoint inWindow = target->mapTo(form_.get(), target->rect().center());
    QTest::mouseMove(form_->windowHandle(), inWindow);
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
}

void WindowTest::pressAlt(Qt::Key key) {
    QTest::keyClick(form_->windowHandle(), key, Qt::AltModifier);
}

void WindowTest::typeInto(const char* entryName, const QString& text) {
    auto* entry = control<QLineEdit>(entryName);
    clickControl(entryName);
    // Ctrl+A selects the old text so that typing replaces it; an empty text types nothing and
    // leaves the old one.
    QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(entry, text);
}

} // namespace ravnalo::testing
