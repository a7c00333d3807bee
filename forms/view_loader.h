#pragma once
// Reads a view of a picture off the window's thread, so that the window keeps painting and
// answering: past half a second a progress bar shows over the bottom of the picture area,
// and Esc cancels, leaving the view as it was. A newer reading cancels an older one.

#include "pictures/picture_loader.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

class QProgressBar;
class QShortcut;
class QWidget;

namespace ravnalo {

class ReadControl;

class ViewLoader : public QObject {
    Q_OBJECT

public:
    using Reading = std::function<LoadedPicture(ReadControl&)>;
    using Done = std::function<void(const LoadedPicture&)>;

    // The bar lies over area's bottom edge; Esc is taken in window while a reading runs.
    ViewLoader(QWidget& window, QWidget& area);
    ~ViewLoader() override;

    // read runs on a worker thread; done, on this one, with what it gave (cancelled ones
    // are dropped: done never hears of them).
    void start(Reading read, Done done);
    void cancel();
    // The reading running is cancelled and, whenever it ends, never heard of: a view shown
    // meanwhile without reading (kept pixels, the overview) is the one asked last.
    void supersede();
    bool busy() const { return control_ != nullptr; }
    // Until no reading runs, handling events meanwhile.
    void wait();

signals:
    void finished();
    // Esc cancelled the reading running.
    void escaped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readingEnded(std::uint64_t reading, const LoadedPicture& loaded);

    // Which reading is the current one: one that ended after a newer began is dropped.
    std::uint64_t reading_ = 0;
    int running_ = 0;
    std::shared_ptr<ReadControl> control_;
    Done done_;
    QTimer slow_;
    QProgressBar* bar_ = nullptr;
    QShortcut* escape_ = nullptr;
};

} // namespace ravnalo
