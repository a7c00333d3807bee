/*
 * Turns a lab into printed pages in two stages. gatherReport does the slow work, reading picture
 * parts and walking references in parallel, and paintReport lays the result out on a paged device;
 * reportPdf runs the second stage into memory. The painting functions share one Pages cursor
 * measured in millimetres, so the order they are called in is the order down the page. A LabReport
 * only borrows its lab and refers to measurements by index, so the lab has to outlive the report
 * and stay unchanged between the two stages.
 */
#include "forms/report/lab_report.h"

#include "core/record/fit_report.h"
#include "core/record/pass_fit.h"
#include "core/views/map_scale.h"
#include "core/walk/lab_state.h"
#include "forms/results/plot/richardson_plot.h"
#include "forms/results/record_labels.h"
#include "forms/results/trace_references.h"
#include "forms/results/walk_picture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>

namespace ravnalo {

namespace {

QString fromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The decimal mark of the program's default locale, passed to the core's text functions so that
// their numbers match those QLocale().toString writes elsewhere on the page.
std::string separator() {
    return QLocale().decimalPoint().toStdString();
}

// The report's picture at most this many pixels: 4000 x 3000, over 500 dpi across a page.
constexpr qint64 kReportPixels = qint64{12} << 20;

// The date the lab was saved, as the report writes it.
QString dateOf(const LabContents& lab) {
    // A saved time that does not parse gives an invalid QDateTime, and the present moment stands
    // in for it. The time is turned to local before the day is taken: saved at 23:30 UTC, a lab
    // read one hour east of it carries the next day's date.
    const QDateTime saved = QDateTime::fromString(fromStd(lab.saved), Qt::ISODate);
    const QDateTime when = saved.isValid() ? saved : QDateTime::currentDateTimeUtc();
    return QLocale(QLocale::Croatian, QLocale::Croatia)
        .toString(when.toLocalTime(), QStringLiteral("d. M. yyyy."));
}

// Paints one measurement's pages in millimetres of the page, through the device's own
// resolution.
class Pages {
public:
    // Lengths are kept in millimetres and become device dots only when drawn: at 1200 dpi a
    // millimetre is 1200 / 25.4, about 47.2 dots. The vertical resolution serves both axes. Of the
    // paint rectangle just the width and height are used, 180 by 267 mm for A4 with 15 mm margins.
    Pages(QPagedPaintDevice& device, QPainter& painter)
        : device_(device), painter_(painter), dotsPerMm_(device.logicalDpiY() / 25.4),
          page_(device.pageLayout().paintRect(QPageLayout::Millimeter)) {
        top_ = 0;
    }

    double dots(double mm) const { return mm * dotsPerMm_; }
    double width() const { return page_.width(); }
    double y() const { return top_; }

    // Room for `mm` more on this page, or a new page.
    void room(double mm) {
        // A block is never split here: it fits below the cursor or starts a new page. With 267 mm
        // of height, a cursor at 150 asked for 126 would reach 276, so the page turns. This can
        // put the cursor back to 0, so callers ask for room before they read y().
        if (top_ + mm > page_.height()) {
            newPage();
        }
    }
    void newPage() {
        device_.newPage();
        top_ = 0;
    }
    void advance(double mm) { top_ += mm; }

    // A line of text at the cursor; returns its height in mm.
    double text(const QString& line, double pointSize, bool bold = false, double indent = 0) {
        QFont font = baseFont();
        font.setPointSizeF(pointSize);
        font.setBold(bold);
        painter_.setFont(font);
        // Measured against the device, since metrics made without it would be in the screen's
        // resolution and the division by dotsPerMm_ would not give millimetres of paper.
        const QFontMetricsF metrics(font, &device_);
        const double height = metrics.height() / dotsPerMm_;
        room(height);
        const QRectF box(dots(indent), dots(top_), dots(width() - indent), metrics.height());
        QRectF used;
        painter_.setPen(Qt::black);
        painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, line, &used);
        // The cursor moves by what the drawing reports as used, but never by less than one line's
        // height.
        const double mm = std::max(height, used.height() / dotsPerMm_);
        top_ += mm;
        return mm;
    }

    // Wrapped text of many lines.
    void paragraph(const QString& text, double pointSize) {
        QFont font = baseFont();
        font.setPointSizeF(pointSize);
        painter_.setFont(font);
        // A trial layout in a box of full page width finds the wrapped height first, so that room
        // can be asked for the whole block before any of it is drawn.
        const QRectF box(0, 0, dots(width()), dots(page_.height()));
        const QRectF needed =
            painter_.boundingRect(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        room(needed.height() / dotsPerMm_);
        painter_.setPen(Qt::black);
        painter_.drawText(QRectF(0, dots(top_), dots(width()), needed.height()),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        top_ += needed.height() / dotsPerMm_;
    }

    QPainter& painter() { return painter_; }
    QPagedPaintDevice& device() { return device_; }

    static QFont baseFont() {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setStyleHint(QFont::SansSerif);
        return font;
    }

private:
    QPagedPaintDevice& device_;
    QPainter& painter_;
    double dotsPerMm_;
    QRectF page_;
    double top_;
};

struct DrawnBar {
    double lengthMm = 0;
    QString label;
};

// The picture's part with every pass and the scale bar under it; the bar as drawn.
DrawnBar paintPicture(Pages& pages, const MeasurementParts& m, const PicturePart& part) {
    const QRect on = part.onPicture;
    const double most = 110;
    const double width = pages.width();
    double boxWidth = width;
    // The picture fills the page's width unless that makes it taller than 110 mm; then the height
    // is fixed and the width follows. A part of 400 x 300 pixels on 180 mm would be 135 mm high,
    // so it becomes 110 mm high and about 146.7 mm wide. The max guards the division against an
    // empty part.
    double boxHeight = boxWidth * on.height() / std::max(1, on.width());
    if (boxHeight > most) {
        boxHeight = most;
        boxWidth = boxHeight * on.width() / std::max(1, on.height());
    }
    // The 16 mm beyond the box are for what follows it: the gap, a line on a picture that was not
    // read, the scale bar and its note. The box is placed only after this call, as the call may
    // turn the page.
    pages.room(boxHeight + 16);
    QPainter& painter = pages.painter();
    const QRectF box(pages.dots((width - boxWidth) / 2), pages.dots(pages.y()),
                     pages.dots(boxWidth), pages.dots(boxHeight));
    painter.drawImage(box, part.image);
    painter.setPen(QPen(QColor(140, 140, 140), pages.dots(0.2)));
    painter.drawRect(box);
    // Picture pixel (x, y), its middle, onto the page.
    const double perPixel = box.width() / on.width();
    // QTransform products apply from left to right: shift to the part's corner, scale, then move
    // to the box. With the part starting at x = 100, pixel 100 becomes 0.5 and lands half a drawn
    // pixel inside the box's left edge. One factor serves both axes because the box keeps the
    // part's proportions.
    const QTransform toPage = QTransform::fromTranslate(-on.x() + 0.5, -on.y() + 0.5) *
                              QTransform::fromScale(perPixel, perPixel) *
                              QTransform::fromTranslate(box.x(), box.y());
    // The clip keeps strokes from spilling past the picture's frame; restoring the painter
    // afterwards lifts it, or the text and table below would be cut off by it.
    painter.save();
    painter.setClipRect(box);
    painter.setRenderHint(QPainter::Antialiasing);
    drawWalks(painter, m.passes, toPage, pages.dots(0.25), pages.dots(0.8));
    painter.restore();
    pages.advance(boxHeight + 2);
    if (!part.problem.isEmpty()) {
        pages.text(QCoreApplication::translate(
                       "LabReport", "Slika nije učitana (%1): hod je nacrtan na bijeloj podlozi.")
                       .arg(part.problem),
                   8);
    }

    // A round length whose bar comes to between a third and all of 80 mm.
    const ScaleBar bar = scaleBar(m, 80.0 / (perPixel / pages.dots(1)), separator());
    DrawnBar drawn;
    if (bar.picturePixels <= 0) {
        return drawn;
    }
    // Picture pixels become dots and then millimetres, the reverse of the limit given to scaleBar.
    // At 0.25 mm per pixel that limit is 320 pixels, and a bar of 200 pixels comes out 50 mm long.
    drawn.lengthMm = bar.picturePixels * perPixel / pages.dots(1);
    drawn.label = bar.label;
    const double left = (width - boxWidth) / 2;
    const double y = pages.y() + 1.5;
    painter.fillRect(
        QRectF(pages.dots(left), pages.dots(y), pages.dots(drawn.lengthMm), pages.dots(1.2)),
        Qt::black);
    // End marks 0.3 mm wide are centred on the bar's two ends, so its length is read between their
    // middles. Each reaches 1 mm above and 1 mm below the 1.2 mm bar.
    for (const double at : {0.0, drawn.lengthMm}) {
        painter.fillRect(QRectF(pages.dots(left + at - 0.15), pages.dots(y - 1), pages.dots(0.3),
                                pages.dots(3.2)),
                         Qt::black);
    }
    pages.advance(4);
    QString note = bar.label;
    // Example: a picture pixel worth 50 m on the ground and drawn 0.25 mm wide gives 50 * 1000 /
    // 0.25, printed as 1 : 200000. Without a scale there is no ground length, and the note is the
    // bar's label alone.
    if (m.scale) {
        // Ground millimetres per millimetre of paper.
        const double ratio = groundMetres(*m.scale, 1.0) * 1000.0 / (perPixel / pages.dots(1));
        note += QCoreApplication::translate("LabReport", " (mjerilo ispisa 1 : %1)")
                    .arg(QString::number(std::round(ratio), 'f', 0));
    }
    pages.text(note, 8, false, left);
    return drawn;
}

// The pass table: a row per pass, the columns every report has.
void paintTable(Pages& pages, const MeasurementParts& m) {
    // A measurement with a scale gets the ruler and the walked length twice, in picture pixels and
    // in its unit. That makes nine columns instead of seven, and as they share the width equally,
    // 20 mm each on a 180 mm page instead of about 25.7.
    std::vector<PassColumn> columns = {PassColumn::Number, PassColumn::RulerOnPicture};
    if (m.scale) {
        columns.push_back(PassColumn::RulerInUnit);
    }
    columns.insert(columns.end(),
                   {PassColumn::Points, PassColumn::Segments, PassColumn::WalkedOnPicture});
    if (m.scale) {
        columns.push_back(PassColumn::WalkedInUnit);
    }
    columns.insert(columns.end(), {PassColumn::InFit, PassColumn::LocalDimension});
    QPainter& painter = pages.painter();
    QFont font = Pages::baseFont();
    font.setPointSizeF(8);
    const QFontMetricsF metrics(font, &pages.device());
    const double rowMm = metrics.height() * 1.25 / pages.dots(1);
    const double columnMm = pages.width() / static_cast<double>(columns.size());
    // Draws one row and the grey rule under it. The header gets twice the height because its
    // longer titles wrap, and each cell is 1 mm narrower than its column so that neighbours do not
    // touch. Room is asked for row by row, so a long table runs on over several pages.
    const auto row = [&](const QStringList& cells, bool bold) {
        QFont f = font;
        f.setBold(bold);
        painter.setFont(f);
        const double height = bold ? rowMm * 2 : rowMm;
        pages.room(height);
        for (int c = 0; c < cells.size(); ++c) {
            painter.drawText(QRectF(pages.dots(c * columnMm), pages.dots(pages.y()),
                                    pages.dots(columnMm - 1), pages.dots(height)),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, cells[c]);
        }
        pages.advance(height);
        painter.setPen(QPen(QColor(200, 200, 200), pages.dots(0.15)));
        painter.drawLine(QPointF(0, pages.dots(pages.y())),
                         QPointF(pages.dots(pages.width()), pages.dots(pages.y())));
        // The rule's grey pen would otherwise colour the next row's text.
        painter.setPen(Qt::black);
    };
    QStringList header;
    for (const PassColumn column : columns) {
        // The line breaks inside a header text become spaces, leaving the wrapping to the width of
        // the column here.
        header
            << fromStd(columnHeader(column, m.scale)).replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    row(header, true);
    for (std::size_t i = 0; i < m.passes.size(); ++i) {
        const PassRow passRowOf = passRow(m, i);
        QStringList cells;
        for (const PassColumn column : columns) {
            cells << fromStd(shownCellText(column, passRowOf, separator()));
        }
        row(cells, false);
    }
    pages.advance(2);
}

void paintPlot(Pages& pages, const MeasurementParts& m, const ReportMeasurement& r) {
    // The plot is never put on screen; it is filled like the window's, sized by its own hint and
    // used only to produce a figure.
    RichardsonPlot plot;
    plot.resize(plot.sizeHint());
    QFont font = Pages::baseFont();
    font.setPointSizeF(8);
    plot.setFont(font);
    // Without the user's tick, a pass outside the band of trusted rulers stays out.
    const FitBand band = fitBandOf(r.reference.get());
    // Ticks, band and fit come from the same passes and reference that paintResults uses, so the
    // line drawn in the graph and the D printed below it agree. A change to one of the two has to
    // be made in the other.
    plot.setPasses(m.passes, fitTickedAll(m.passes, m.fitIncluded, band));
    plot.setFit(fitRichardson(m.passes, m.fitIncluded, band));
    plot.setReference(r.reference.get());
    plot.setRulerNote(rulerNote(m));
    const double widthMm = pages.width() * 0.8;
    // The figure takes four fifths of the page's width and keeps the plot's proportions: on 180 mm
    // it is 144 mm wide, and a 4:3 plot would be 108 mm high.
    const double heightMm = widthMm * plot.height() / plot.width();
    pages.room(heightMm + 2);
    // Through its SVG, whose lengths and letters are the plot's own pixels, scaled whole onto
    // the page: drawn straight, its letters would take the device's resolution.
    QSvgRenderer svg(plot.svgFigure(QCoreApplication::translate("LabReport", "Richardsonov graf")));
    svg.render(&pages.painter(),
               QRectF(pages.dots((pages.width() - widthMm) / 2), pages.dots(pages.y()),
                      pages.dots(widthMm), pages.dots(heightMm)));
    pages.advance(heightMm + 2);
}

void paintResults(Pages& pages, const MeasurementParts& m, const ReportMeasurement& r) {
    const std::string sep = separator();
    pages.text(fromStd(twoPassText(m.twoPass, m.ended, sep)), 9);
    const FitBand band = fitBandOf(r.reference.get());
    // Fitted again from the record rather than handed over by paintPlot. It is empty when no line
    // can be fitted; the page then says what is needed, and the difference from the reference
    // further down is left out.
    const std::optional<RichardsonFit> fit = fitRichardson(m.passes, m.fitIncluded, band);
    pages.paragraph(fit ? QCoreApplication::translate("LabReport", "Richardsonov pravac: %1")
                              .arg(fromStd(fitText(*fit, sep)))
                        : QCoreApplication::translate(
                              "LabReport",
                              "Richardsonov pravac: potrebne su barem dvije iteracije s različitim "
                              "ravnalima."),
                    9);
    for (const std::string& warning : fitWarnings(m.passes, m.fitIncluded, band)) {
        pages.paragraph(
            QCoreApplication::translate("LabReport", "Upozorenje: %1").arg(fromStd(warning)), 8);
    }
    // A series may exist without a walk fit or without a box fit, so each is tested before its
    // line is printed.
    if (r.reference && r.reference->walk.fit) {
        pages.paragraph(
            QCoreApplication::translate("LabReport", "Referentni hod duž traga (%1 početaka): %2")
                .arg(r.reference->starts)
                .arg(fromStd(shortFitText(*r.reference->walk.fit, sep))),
            9);
        // The sign is kept: a measured D of 1.2500 against a reference of 1.2400 gives 0.0100, and
        // a negative value means that the measurement came out lower.
        if (fit) {
            pages.text(QCoreApplication::translate("LabReport", "Razlika D − referentni D: %1")
                           .arg(QLocale().toString(
                               fit->dimension - r.reference->walk.fit->dimension, 'f', 4)),
                       9);
        }
    }
    if (r.reference && r.reference->boxFit) {
        pages.text(QCoreApplication::translate("LabReport", "Brojanje kutija: D = %1")
                       .arg(QLocale().toString(r.reference->boxFit->dimension, 'f', 4)),
                   9);
    }
    if (r.known) {
        pages.text(QCoreApplication::translate("LabReport",
                                               "Poznata (objavljena) dimenzija linije: D = %1")
                       .arg(QLocale().toString(*r.known, 'f', 4)),
                   9);
    }
    if (m.scale) {
        pages.paragraph(fromStd(translated(kUnitNote)), 8);
    }
}

} // namespace

// First lists the measurements that have points, then fills the entries in parallel. The report
// stores the address of the lab, not a copy of it.
LabReport gatherReport(const LabContents& lab, const QString& labName,
                       const std::function<PictureOrigin(std::size_t)>& origin, bool checkDigest) {
    LabReport report;
    report.lab = &lab;
    report.labName = labName;
    const std::vector<MeasurementParts> all = labMeasurements(lab);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (hasAnyPoint(all[i].passes)) {
            ReportMeasurement m;
            // The index is the place among all the lab's measurements, not in the report. If the
            // second of three has no points, the report's two entries carry 0 and 2, and
            // paintReport finds their records by these numbers.
            m.index = i;
            report.measurements.push_back(std::move(m));
        }
    }
    // The list is complete before the threads start, and each call writes only to its own entry
    // while reading the shared records, so no lock is needed. The origin function is called from
    // several threads at once and has to allow that. Capturing by reference works because
    // blockingMap returns only after the last entry is done.
    QtConcurrent::blockingMap(report.measurements, [&](ReportMeasurement& m) {
        const MeasurementParts& parts = all[m.index];
        m.picture =
            readPicturePart(origin(m.index), parts, walkedPart(parts), kReportPixels, checkDigest);
        // Without a choice the reference stays null and the known dimension empty, and the
        // painting functions test for both. A choice is taken to mean that the measurement has a
        // trace, which is read through directly here.
        if (const std::optional<ReferenceChoice> choice = referenceChoice(parts)) {
            m.reference = std::make_shared<const ReferenceSeries>(
                referenceSeries(*parts.trace, choice->plan));
            m.known = choice->known();
        }
    });
    return report;
}

namespace {

// Lays out one measurement from the heading down to the results. Pieces that do not fit run on to
// further pages, so a measurement may take more than one.
DrawnBar paintMeasurement(Pages& pages, const LabReport& report, const ReportMeasurement& r,
                          const MeasurementParts& m, int number, int count) {
    const LabContents& lab = *report.lab;
    pages.text(QCoreApplication::translate("LabReport", "Ravnalo: izvještaj mjerenja %1 od %2")
                   .arg(number)
                   .arg(count),
               14, true);
    // The three texts go into one arg call, so a percent sign and digit in the pupil's name are
    // not taken for a place marker.
    pages.text(QCoreApplication::translate("LabReport", "Učenik: %1    Datum: %2    Vježba: %3")
                   .arg(lab.student.empty()
                            ? QCoreApplication::translate("LabReport", "nije upisan")
                            : fromStd(lab.student),
                        dateOf(lab), report.labName),
               9);
    pages.text(QCoreApplication::translate("LabReport", "Slika: %1 (%2 × %3 px)    Mjerilo: %4")
                   .arg(m.picture.fileName.empty()
                            ? QCoreApplication::translate("LabReport", "nije učitana")
                            : fromStd(m.picture.fileName))
                   .arg(m.picture.width)
                   .arg(m.picture.height)
                   .arg(m.scale ? fromStd(scaleText(*m.scale, separator()))
                                : QCoreApplication::translate(
                                      "LabReport", "nije zadano (duljine u pikselima slike)")),
               9);
    pages.advance(2);
    const DrawnBar bar = paintPicture(pages, m, r.picture);
    const QStringList legend = passLegend(m, separator());
    for (int k = 0; k < legend.size(); ++k) {
        // Each pass's line beside a swatch of its colour.
        pages.room(4);
        pages.painter().fillRect(
            QRectF(pages.dots(0), pages.dots(pages.y() + 1.4), pages.dots(5), pages.dots(0.8)),
            passColour(k));
        pages.text(legend[k], 8, false, 7);
    }
    pages.advance(2);
    paintTable(pages, m);
    paintPlot(pages, m, r);
    paintResults(pages, m, r);
    return bar;
}

} // namespace

bool paintReport(QPagedPaintDevice& device, const LabReport& report) {
    // Tested before a painter is opened on the device, so a report with nothing to show starts no
    // document.
    if (report.lab == nullptr || report.measurements.empty()) {
        return false;
    }
    // Built anew from the same lab; the stored indexes hold only while this gives the same order
    // as it did in gatherReport.
    const std::vector<MeasurementParts> all = labMeasurements(*report.lab);
    QPainter painter(&device);
    Pages pages(device, painter);
    const int count = static_cast<int>(report.measurements.size());
    for (int k = 0; k < count; ++k) {
        // The device already stands on its first page, so only later measurements begin with a
        // page break.
        if (k > 0) {
            pages.newPage();
        }
        const ReportMeasurement& r = report.measurements[static_cast<std::size_t>(k)];
        paintMeasurement(pages, report, r, all[r.index], k + 1, count);
    }
    return true;
}

QByteArray reportPdf(const LabReport& report, const QString& title) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer's life before the bytes are returned, when nothing can
        // still be writing to the buffer. The buffer and the array are declared outside it because
        // the writer uses them until then.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setResolution(1200);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Ravnalo " RAVNALO_VERSION));
        if (!paintReport(writer, report)) {
            return QByteArray();
        }
    }
    return pdf;
}

} // namespace ravnalo
