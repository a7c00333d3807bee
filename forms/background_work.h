#pragma once
// Work that may take a while, run on a worker while the window waits for it with a busy
// progress bar shown past half a second: the window keeps painting meanwhile.

#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <utility>

namespace ravnalo {

template <typename Work>
auto waitWithProgress(QWidget* parent, const QString& text, const char* dialogName, Work work) {
    using Result = decltype(work());
    QFutureWatcher<std::shared_ptr<Result>> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<std::shared_ptr<Result>>::finished, &loop,
                     &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(
        [work = std::move(work)]() mutable { return std::make_shared<Result>(work()); }));
    QProgressDialog progress(text, QString(), 0, 0, parent);
    progress.setObjectName(QString::fromLatin1(dialogName));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setValue(0);
    if (!watcher.isFinished()) {
        loop.exec();
    }
    watcher.waitForFinished();
    return std::move(*watcher.result());
}

} // namespace ravnalo
