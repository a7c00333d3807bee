#pragma once
// The pass table of the results window: a row per pass of the measurement shown (the current
// one, live, or a finished one), read straight from its record, with the columns and headers
// of the lab record. The column "U pravcu" has a check box per pass of the current
// measurement that lets it into the fit or leaves it out.

#include "core/record/pass_rows.h"
#include "core/record/reference_report.h"
#include "core/walk/Module1.h"

#include <QAbstractTableModel>

#include <optional>
#include <vector>

namespace ravnalo {

class PassTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    // state is the owner's record of the measurements, which outlives this model.
    explicit PassTableModel(const MeasureState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Which measurement the table shows: an index into the finished ones, or none for the
    // current one.
    void showMeasurement(std::optional<std::size_t> finished);
    std::optional<std::size_t> shownFinished() const { return shown_; }
    MeasurementParts shownParts() const;
    // The reference walks of the shown measurement's passes, once known (empty before).
    void setComparisons(std::vector<std::optional<HandComparison>> comparisons);
    // The band of rulers the fit keeps to by default, once the reference walk is known.
    void setBand(FitBand band);
    const std::vector<std::optional<HandComparison>>& comparisons() const { return comparisons_; }

    // Follows one step of the core, which changes the current record only at its end: the
    // running pass's row (a point captured or taken back), a row added (a further pass), or
    // the whole record (a new measurement, a column more or less). Gives the row that
    // changed, kAllRows, or kNoRow while a finished measurement is shown.
    static constexpr int kAllRows = -1;
    static constexpr int kNoRow = -2;
    int followStep();
    // Everything anew, after steps this model did not follow.
    void showAll();

    // The column a kind of cell stands in, or -1.
    int columnOf(PassColumn column) const;

signals:
    // The user ticked or unticked pass `index` of the current measurement.
    void fitChoiceChanged(std::size_t index, bool included);

private:
    const std::vector<PassRecord>& shownPasses() const;
    std::vector<PassColumn> wantedColumns() const;

    const MeasureState& state_;
    std::optional<std::size_t> shown_;
    // The rows and columns the views know of.
    int rows_ = 0;
    std::vector<PassColumn> columns_;
    std::vector<std::optional<HandComparison>> comparisons_;
    FitBand band_;
    // The fit's ticks the views were last told of.
    FitTicks fitIncluded_;
};

} // namespace ravnalo
