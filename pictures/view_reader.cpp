/*
 * Turns one opened file into a LoadedPicture. The first bytes choose the format, the format's own
 * reader fills a RowSink with the view asked for, and Qt fills the same sink when there is no such
 * reader or it hands over. The outcome then decides between an empty picture marked cancelled, a
 * refusal with its message, and the sink's image with its view and size.
 */
#include "pictures/view_reader.h"

#include <QCoreApplication>

#include "pictures/picture_formats.h"
#include "pictures/picture_limits.h"
#include "pictures/read_control.h"
#include "pictures/readers/qt_reader.h"
#include "pictures/row_sink.h"

#include <new>
#include <stdexcept>

namespace ravnalo::pictures {

namespace {

LoadedPicture read(const files::ReadOnlyFile& file, const QString& name, const ViewRequest& request,
                   QColor background, ReadControl* control) {
    QString reason;
    char head[kSniffBytes];
    // Only a negative count is a failed read. A count below kSniffBytes is fine: just those got
    // bytes are sniffed, never the uninitialised rest of head.
    const qint64 got = file.readAt(0, head, kSniffBytes, reason);
    if (got < 0) {
        return refusedPicture(name, reason);
    }
    const PictureFormat* format = sniffFormat(QByteArrayView(head, got));
    if (format == nullptr) {
        return refusedPicture(name, unsupportedReason());
    }

    RowSink sink(request, background, control);
    ReadOutcome outcome =
        format->reader != nullptr ? format->reader(file, sink) : ReadOutcome::handToQt();
    if (outcome.kind == ReadOutcome::Kind::HandToQt) {
        // A cancel noticed by now ends the reading here, before Qt starts decoding.
        outcome = sink.cancelled() ? ReadOutcome::cancelled() : readThroughQt(file, *format, sink);
    }
    LoadedPicture loaded;
    if (outcome.kind == ReadOutcome::Kind::Cancelled) {
        loaded.cancelled = true;
        return loaded;
    }
    if (outcome.kind == ReadOutcome::Kind::Refused) {
        // A reader may refuse without a reason; the message then says the file is damaged.
        return refusedPicture(name, outcome.reason.isEmpty() ? damagedReason() : outcome.reason);
    }
    loaded.image = sink.finish();
    if (loaded.image.isNull()) {
        return refusedPicture(name, noMemoryReason());
    }
    loaded.fullSize = sink.fullSize();
    loaded.view = sink.view();
    loaded.reduction = loaded.view.scale;
    loaded.dotsPerInch = sink.dotsPerInch();
    if (control != nullptr) {
        control->report(1);
    }
    return loaded;
}

} // namespace

LoadedPicture refusedPicture(const QString& name, const QString& reason) {
    LoadedPicture refused;
    // The two-argument arg() fills both places in one pass, so a "%2" inside a file's name stays
    // as it is.
    refused.error = QCoreApplication::translate("view_reader",
                                                "Datoteku nije moguće učitati kao sliku:\n%1\n%2")
                        .arg(name, reason);
    return refused;
}

LoadedPicture readOpenedView(const files::ReadOnlyFile& file, const QString& name,
                             const ViewRequest& request, QColor background, ReadControl* control) {
    // Out of memory anywhere in reading is a refusal like any other, never the end of
    // the program.
    try {
        return read(file, name, request, background, control);
    } catch (const std::bad_alloc&) {
        return refusedPicture(name, noMemoryReason());
    } catch (const std::length_error&) {
        return refusedPicture(name, noMemoryReason());
    }
}

} // namespace ravnalo::pictures
