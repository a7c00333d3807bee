#pragma once
// The lab's report, printed or as PDF (Qt's print support and PDF writer): a page per
// measurement walked with the student's name, the date, the picture and its scale; the part
// of the picture walked with every pass drawn at the device's resolution and a scale bar true
// to length on paper; the pass table, the Richardson plot, D with its interval and the
// reference walk's D. Its texts are text in the PDF, in an embedded font.

#include "core/record/reference_report.h"
#include "core/walk/lab_contents.h"
#include "forms/report/picture_part.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPagedPaintDevice;

namespace ravnalo {

// One page's measurement, with what the report shows beside its record.
struct ReportMeasurement {
    std::size_t index = 0; // in the lab: its finished measurements, then the current one
    PicturePart picture;
    std::shared_ptr<const ReferenceSeries> reference;
    std::optional<double> known; // an example's or a published coast's dimension
};

struct LabReport {
    const LabContents* lab = nullptr;
    QString labName;
    std::vector<ReportMeasurement> measurements;
};

// Gathers the report of every measurement with points: reads each walked part of its
// picture (origin gives each measurement's, files by absolute path; checkDigest checks them
// first) and walks each trace's reference. Blocks; the work runs in parallel. Safe on a
// worker thread.
LabReport gatherReport(const LabContents& lab, const QString& labName,
                       const std::function<PictureOrigin(std::size_t index)>& origin,
                       bool checkDigest);

// The pages on the device (a PDF writer or a printer); false with nothing walked to show.
bool paintReport(QPagedPaintDevice& device, const LabReport& report);

// The report as a PDF file's bytes (A4, fonts embedded); empty with nothing to show.
QByteArray reportPdf(const LabReport& report, const QString& title);

} // namespace ravnalo
