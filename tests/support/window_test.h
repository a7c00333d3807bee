#pragma once
// A shown main window and the moves a user makes on it: the pointer over the picture,
// clicks on controls, keys, and answers to the modal dialogs that open meanwhile.

#include "forms/Form1.h"
#include "forms/picture_area.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ravnalo::testing {

// Waits up to timeoutMs for ready, handling events meanwhile (a mnemonic's
// animateClick lands about 100 ms after the key).
bool waitUntil(const std::function<bool()>& ready, int timeoutMs = 2000);

// Answers the next modal dialog that opens: act receives it once, then the catcher stops.
// Owned by the test, so that it cannot touch a dialog of the next test. With wants, only
// a dialog it accepts is answered; with every, each one that opens while it lives.
class ModalAnswer : public QObject {
public:
    explicit ModalAnswer(std::function<void(QWidget*)> act,
                         std::function<bool(QWidget*)> wants = {}, bool every = false);
    bool answered() const { return answered_; }

private:
    QTimer timer_;
    std::function<void(QWidget*)> act_;
    std::function<bool(QWidget*)> wants_;
    bool every_ = false;
    bool answered_ = false;
};

// Answers the question the window asks before another picture or view replaces one with a
// walk on it, each time it is asked while this lives: a new measurement, or the old view.
class ViewChangeAnswer {
public:
    explicit ViewChangeAnswer(bool newMeasurement = true);
    bool asked() const { return answer_.answered(); }

private:
    ModalAnswer answer_;
};

// Closes the next modal message box (not the question above) and keeps its text.
class WarningCatcher {
public:
    WarningCatcher();
    bool seen() const { return answer_.answered(); }
    QString text() const { return *text_; }

private:
    std::shared_ptr<QString> text_ = std::make_shared<QString>();
    ModalAnswer answer_;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    template <typename Control> Control* control(const char* name) const {
        auto* found = form_->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    PictureArea* picture() const { return control<PictureArea>("Picture1"); }
    QString labelText(const char* name) const { return control<QLabel>(name)->text(); }
    QStringList listLines() const;
    // What Picture1 shows at a pixel of its drawing area.
    QRgb shownAt(int x, int y) const { return picture()->imageWithMarks().pixel(x, y); }

    // The pointer over Picture1's drawing area, in its pixels, through the window's own
    // event routing.
    void moveTo(int x, int y);
    void clickAt(int x, int y);
    void clickControl(const char* name);
    void pressAlt(Qt::Key key);
    void typeInto(const char* entryName, const QString& text);

    std::unique_ptr<Form1> form_;

private:
    // Fails the test and closes a dialog that nobody answers, instead of waiting forever.
    QTimer watchdog_;
    QPointer<QWidget> waitingDialog_;
    int waitingTicks_ = 0;
};

} // namespace ravnalo::testing
