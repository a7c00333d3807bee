#pragma once
// The Richardson plot of a measurement: ln N against ln r, a mark per pass and the
// least-squares line, drawn as a figure for a lab report.

#include "core/Module1.h"
#include "core/log_log_fit.h"

#include <QPointF>
#include <QWidget>

#include <optional>
#include <vector>

namespace ravnalo {

class RichardsonPlot : public QWidget {
    Q_OBJECT

public:
    explicit RichardsonPlot(QWidget* parent = nullptr);

    // The passes that count (a positive ruler and a segment at least); the line is drawn
    // when a fit exists.
    void setPasses(const std::vector<PassRecord>& passes, const std::optional<RichardsonFit>& fit);

    // The marks as the figure shows them: (ln r, ln N) and the pass number.
    struct Mark {
        QPointF at;
        int pass;
        int ruler;
    };
    const std::vector<Mark>& marks() const { return marks_; }

    QSize sizeHint() const override { return {560, 320}; }
    QSize minimumSizeHint() const override { return {360, 220}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Mark> marks_;
    std::optional<RichardsonFit> fit_;
};

} // namespace ravnalo
