// Opens bytes as a lab file, as the window and the command line do: a refusal always says
// why; a lab read passes the walk's own check, is written again and read back the same, and
// opened into the walk over its own picture brings back every measurement, and the walk
// then goes on under a move and a click.

#include "core/numbers/typed_separator.h"
#include "core/walk/divider_walk.h"
#include "core/walk/lab_state.h"
#include "core/walk/measurements.h"
#include "core/walk/walk_points.h"
#include "labs/lab_json.h"
#include "tests/support/memory_view.h"

#include <QByteArrayView>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz_lab: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ravnalo;
    const labs::LabReading reading =
        labs::readLab(QByteArrayView(data, static_cast<qsizetype>(size)));
    check(reading.lab.has_value() == reading.problem.isEmpty(), "a refusal without its reason");
    if (!reading.lab) {
        return 0;
    }
    const LabContents& lab = *reading.lab;
    check(labProblem(lab).empty(), "a lab read that the walk cannot hold");

    const QByteArray written = labs::labJson(lab, QStringLiteral("fuzz"));
    check(labs::looksLikeLab(written), "a lab written that does not begin as one");
    const labs::LabReading again = labs::readLab(written);
    check(again.lab.has_value(), "a lab written again is refused");
    check(*again.lab == lab, "a lab written again reads otherwise");
    // An entry turned into the other language's numbers turns back into what was typed.
    for (const std::string& typed : {lab.rulerText, lab.ratioText}) {
        const std::string turned = withDecimalSeparator(typed, ",", ".");
        check(turned == typed || withDecimalSeparator(turned, ".", ",") == typed,
              "an entry's separator turned and back is not what was typed");
    }

    testing::MemoryView view;
    MeasureState state;
    resetState(state);
    pictureLoaded(state, view, lab.current.record.picture, PictureView{});
    check(fitsShownPicture(lab, state.picture), "a lab does not fit its own picture");
    openLab(state, view, lab);
    check(state.finished.size() == lab.finished.size(), "finished measurements lost");
    for (std::size_t i = 0; i < lab.finished.size(); ++i) {
        check(state.finished[i].passes == lab.finished[i].record.passes, "a finished pass lost");
        check(state.finished[i].fitIncluded == lab.finished[i].record.fitIncluded,
              "a finished tick lost");
    }
    check(state.passes == lab.current.record.passes, "a pass lost");
    check(state.fitIncluded == lab.current.record.fitIncluded, "a tick lost");
    check(state.passMode == lab.walk.passMode, "the walk's mode lost");
    check(pointsAgree(state), "the shown points disagree with the pass");
    pointerMoved(state, view, 100.5, 80.25);
    pictureClicked(state, view);
    check(pointsAgree(state), "the walk does not go on");
    return 0;
}
