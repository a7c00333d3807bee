// Bytes become a session of core operations over an in-memory window; after
// every operation the invariants of the walk are checked, and a breach aborts.

#include "core/views/view_steps.h"
#include "core/walk/Module1.h"
#include "core/walk/dimension_estimate.h"
#include "core/walk/distance_readout.h"
#include "core/walk/divider_walk.h"
#include "core/walk/measurements.h"
#include "core/walk/step_marker.h"
#include "core/walk/walk_history.h"
#include "core/walk/walk_points.h"
#include "fuzz/byte_script.h"
#include "fuzz/checked_view.h"
#include "fuzz/core_invariants.h"
#include "fuzz/core_script.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

using namespace ravnalo;
using namespace ravnalo::fuzz;

namespace {

// The length is written out, so it must change along with the list: a surplus entry fails to
// compile, while a missing one leaves an empty text at the end. Inputs pick entries by index, so
// reordering changes what existing inputs mean. One literal is split before its "5" because a hex
// escape would otherwise take that digit as its own.
constexpr std::array<std::string_view, 34> kEntryTexts = {
    "100",
    "3",
    "0",
    "-0",
    "1",
    "-1",
    "2",
    "32767",
    "32768",
    "-32768",
    "-32769",
    "32767,4",
    "32767,5",
    "-32768,5",
    "-32768,6",
    "0,4",
    "0,5",
    "1,5",
    "2,5",
    " 12 ",
    "",
    " ",
    "1e3",
    "\xE2\x88\x92"
    "5",
    "+7",
    "--1",
    "0x10",
    "nan",
    "inf",
    "1.5",
    "12abc",
    "99999999999999999999",
    "0,00000000000000000000000000000001",
    "\xD9\xA1\xD9\xA2",
};

// Strings rather than chars, because a separator may take more than one byte.
constexpr std::array<std::string_view, 4> kSeparators = {",", ".", "\xD9\xAB", "\xC2\xB7"};

// Natural size, enlarged 8 and 2 times, reduced by the steps' ratios and past the whole
// picture's (which the clamp stops at), and scales that are no number.
constexpr std::array<double, 10> kViewScales = {1.0,   0.125,
                                                0.5,   1.4142135623730951,
                                                2.0,   5.656854249492381,
                                                100.0, 0.0,
                                                -3.0,  std::numeric_limits<double>::quiet_NaN()};

// Values on both sides of the 16-bit limits, halves that test rounding, and values around the far
// edges of a 638 by 478 area, besides NaN and the infinities. The last is one more than the
// largest 32-bit signed integer.
constexpr std::array<double, 20> kFarPositions = {
    std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    1e300,
    -1e300,
    32767.5,
    32768.0,
    -32768.5,
    -32769.0,
    -40000.0,
    1e9,
    std::numeric_limits<double>::denorm_min(),
    -0.0,
    -0.5,
    0.5,
    1.5,
    637.5,
    477.5,
    638.0,
    2147483648.0,
};

// Printed when the fuzzer ends, for the record of how much was checked.
std::uint64_t operationsChecked = 0;
std::uint64_t sessionsRun = 0;

// An exit handler takes no arguments, hence the counters at namespace scope. std::abort skips exit
// handlers, so a run that ends in a breach prints no totals.
void reportTotals() {
    std::fprintf(stderr, "fuzz_core: %llu operations checked in %llu sessions\n",
                 static_cast<unsigned long long>(operationsChecked),
                 static_cast<unsigned long long>(sessionsRun));
}

// One input's run: it owns the state and borrows the view, which outlives it. Changes to either go
// through run(), so that each one is counted and compared with the state before it.
class Session {
public:
    // The view is shared by successive inputs, so it is restarted before anything reads it. The
    // first reset is itself a checked operation and takes one from the budget.
    explicit Session(CheckedView& view) : view_(view) {
        view_.restart();
        run(Operation::ResetState, [&] { resetState(state_); });
    }

    // Bounds the time one input takes: a long End run alone is 40 000 operations.
    bool exhausted() const { return operationsLeft_ <= 0; }

    template <typename Step> void run(Operation op, Step step) {
        --operationsLeft_;
        ++operationsChecked;
        // A full copy, because the step changes state_ in place and the check needs both sides.
        const MeasureState before = state_;
        // Worked out before the step, which may itself show another picture; the check needs to
        // know whether the block was current when the operation began.
        const bool backdropCurrent = sampledGeneration_ == view_.pictureGeneration();
        view_.beginOperation();
        step();
        fail(checkOperation(op, before, state_, view_, backdropCurrent));
        // Updated only after the check. When nothing was sampled the old generation stays, so the
        // block counts as stale once the picture's generation has moved on.
        if (samplesBackdrop(op, before, state_, view_)) {
            sampledGeneration_ = view_.pictureGeneration();
        }
    }

    void finish() { fail(checkWholeList(state_, view_)); }

    MeasureState& state() { return state_; }
    CheckedView& view() { return view_; }

private:
    // An empty string means no breach. Aborting makes libFuzzer report a crash and keep the input
    // that caused it.
    static void fail(const std::string& breach) {
        if (!breach.empty()) {
            std::fprintf(stderr, "fuzz_core: %s\n", breach.c_str());
            std::abort();
        }
    }

    MeasureState state_{};
    CheckedView& view_;
    // The picture generation the saved block was sampled from.
    std::uint64_t sampledGeneration_ = 0;
    // run() does not enforce this; the loops ask exhausted(). The opening reset leaves 49999, and
    // a walk step spends two between tests, so the count can end at -1, which is why exhausted()
    // tests for <= 0.
    int operationsLeft_ = 50000;
};

std::string entryText(ByteScript& in) {
    if (in.ConsumeBool()) {
        return std::string(in.PickValueInArray(kEntryTexts));
    }
    return in.ConsumeRandomLengthString(24);
}

// Whole parts run from three before the first pixel to three past the last: for a size of 638,
// from -3 to 640, where 0 to 637 lie inside.
double insidePosition(ByteScript& in, int size) {
    // The last fraction is the largest double below 0.5. It stays distinct only beside a whole
    // part of 0; added to 1, for instance, it rounds to 1.5.
    constexpr std::array<double, 5> kFractions = {0.0, 0.5, -0.5, 0.25, 0.49999999999999994};
    return in.ConsumeIntegralInRange<int>(-3, size + 2) + in.PickValueInArray(kFractions);
}

double anyPosition(ByteScript& in) {
    return in.ConsumeBool() ? in.PickValueInArray(kFarPositions) : in.ConsumeFloatingPoint();
}

void move(Session& s, double x, double y) {
    s.run(Operation::PointerMoved, [&] { pointerMoved(s.state(), s.view(), x, y); });
}

void click(Session& s) {
    s.run(Operation::PictureClicked, [&] { pictureClicked(s.state(), s.view()); });
}

void finish(Session& s) {
    s.run(Operation::FinishMeasurement, [&] { finishMeasurement(s.state(), s.view()); });
}

// Many moves and clicks from a small seed: how a long walk, and a table
// filled to its end, are reached in a few bytes.
void walk(Session& s, int steps, std::uint32_t seed) {
    // Each pass spends two operations, a move and a click, both checked on their own.
    for (int k = 0; k < steps && !s.exhausted(); ++k) {
        // Unsigned arithmetic wraps, so a seed gives the same walk on every platform.
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly, so higher ones are used. Seed 0 becomes
        // 1013904223, which gives 3960563 for x and 966 for y before the remainders are taken.
        move(s, (seed >> 8) % CheckedView::kWidth, (seed >> 20) % CheckedView::kHeight);
        click(s);
    }
}

// parseShort against the integer text form: every 16-bit value reads back,
// with blanks around it and with a fraction that rounds back to it.
void checkParse(ByteScript& in) {
    const std::string separator(in.PickValueInArray(kSeparators));
    // Arbitrary text with an arbitrary separator has no expected value; the call only has to
    // return.
    const std::string text = entryText(in);
    (void)parseShort(text, in.ConsumeRandomLengthString(4));
    const auto value = in.ConsumeIntegral<std::int16_t>();
    const std::string digits = integerText(value);
    // For -7 and a comma these are "-7", the same with a blank before and a tab after, and "-7,4".
    // A fraction of 4 tenths is below half, so it rounds back for either sign.
    const bool reads = parseShort(digits, separator) == value &&
                       parseShort(" " + digits + "\t", separator) == value &&
                       parseShort(digits + separator + "4", separator) == value;
    // A separator with no digit after it, such as "7,", must be refused, and a whole number in
    // range must pass through toShort unchanged.
    if (!reads || parseShort(digits + separator, separator).has_value() ||
        toShort(static_cast<double>(value)) != value) {
        std::fprintf(stderr, "fuzz_core: %s does not read back\n", digits.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CheckedView view;
    // A static initialiser runs once per process, so the handler is registered once and not for
    // every input.
    static const bool reporting = std::atexit(reportTotals) == 0;
    (void)reporting;
    ++sessionsRun;
    ByteScript in(data, size);
    Session s(view);
    while (in.remaining_bytes() > 0 && !s.exhausted()) {
        // The range covers exactly the codes of ScriptStep, so a new step needs a higher
        // kStepCodes and a case here.
        switch (static_cast<ScriptStep>(in.ConsumeIntegralInRange<int>(0, kStepCodes - 1))) {
        case ScriptStep::StartNthPass:
            s.run(Operation::StartNthPass, [&] { startNthPass(s.state(), s.view()); });
            break;
        case ScriptStep::StartNextPass:
            s.run(Operation::StartNextPass, [&] { startNextPass(s.state(), s.view()); });
            break;
        case ScriptStep::MoveInside:
        case ScriptStep::MoveAlsoInside: {
            // x is read in its own statement because C++ leaves the order of argument evaluation
            // open; with both reads inside the call, the same bytes could give swapped coordinates
            // under another compiler.
            const double x = insidePosition(in, CheckedView::kWidth);
            move(s, x, insidePosition(in, CheckedView::kHeight));
            break;
        }
        case ScriptStep::MoveAnywhere: {
            const double x = anyPosition(in);
            move(s, x, anyPosition(in));
            break;
        }
        case ScriptStep::Click:
        case ScriptStep::AlsoClick:
            click(s);
            break;
        case ScriptStep::Finish:
            finish(s);
            break;
        case ScriptStep::ArmDistance:
            s.run(Operation::ArmDistance, [&] { armDistance(s.state()); });
            break;
        case ScriptStep::RulerText: {
            // The bytes are read before run(), so the checked operation consists of the edit
            // alone.
            std::string text = entryText(in);
            s.run(Operation::UserEdit, [&] { s.view().setRuler(std::move(text)); });
            break;
        }
        case ScriptStep::RatioText: {
            std::string text = entryText(in);
            s.run(Operation::UserEdit, [&] { s.view().setRatio(std::move(text)); });
            break;
        }
        case ScriptStep::ColourAndLocale: {
            const auto colour = in.ConsumeIntegralInRange<std::int32_t>(0, 0xFFFFFF);
            const std::string separator(in.PickValueInArray(kSeparators));
            s.run(Operation::UserEdit, [&] {
                s.view().setLineColour(colour);
                s.view().setSeparator(separator);
            });
            break;
        }
        case ScriptStep::ShowPicture: {
            const auto pattern = in.ConsumeIntegral<std::uint32_t>();
            const auto seed = in.ConsumeIntegral<std::uint32_t>();
            // The area's size, or a scan far larger than it, for views of any part.
            const bool scan = in.ConsumeBool();
            const MeasuredPicture picture{std::to_string(seed), scan ? 12000 : 638,
                                          scan ? 9000 : 478};
            // The new pixels are in place before the core is told of the picture, and both count
            // as one operation.
            s.run(Operation::ShowPicture, [&] {
                s.view().showPicture(pattern, seed);
                pictureLoaded(s.state(), s.view(), picture, PictureView{0, 0, 1});
            });
            break;
        }
        case ScriptStep::ChangeView: {
            const auto left = in.ConsumeIntegral<std::int32_t>();
            const auto top = in.ConsumeIntegral<std::int32_t>();
            const double scale = in.PickValueInArray(kViewScales);
            const auto pattern = in.ConsumeIntegral<std::uint32_t>();
            const MeasuredPicture& picture = s.state().picture;
            // Any 32-bit offsets may come in, so the view is first fitted to the current picture's
            // size. This is finished before the operation starts, as picture refers to the live
            // state.
            const PictureView view = keptOnPicture(PictureView{left, top, scale},
                                                   PictureSize{picture.width, picture.height});
            s.run(Operation::ChangeView, [&] {
                // left doubles as the seed; a negative one wraps, so -1 becomes 4294967295.
                s.view().showPicture(pattern, static_cast<std::uint32_t>(left));
                viewChanged(s.state(), s.view(), view);
            });
            break;
        }
        case ScriptStep::ResetOrParse:
            // Only one value in eight resets, so that most sessions build up some length.
            if (in.ConsumeIntegralInRange<int>(0, 7) == 0) {
                s.run(Operation::ResetState, [&] { resetState(s.state()); });
            } else {
                checkParse(in);
            }
            break;
        case ScriptStep::Walk: {
            // The count is read first, then the seed. The longest walk spends 2200 operations.
            const int steps = in.ConsumeIntegralInRange<int>(1, 1100);
            walk(s, steps, in.ConsumeIntegral<std::uint32_t>());
            break;
        }
        case ScriptStep::Undo:
            s.run(Operation::UndoStep, [&] { undoStep(s.state(), s.view()); });
            break;
        case ScriptStep::Redo:
            s.run(Operation::RedoStep, [&] { redoStep(s.state(), s.view()); });
            break;
        case ScriptStep::FinishRepeatedly: {
            // End pressed again and again; rarely long enough for the counts
            // to reach the 16-bit floor, since that is slow.
            const int choice = in.ConsumeIntegralInRange<int>(0, 63);
            // Of the 64 choices one gives the long run and three the medium one. The others give 1
            // to 4: 38 leaves remainder 2 and so presses End 3 times.
            const int times = choice == 37                   ? 40000
                              : choice >= 40 && choice <= 42 ? 1000
                                                             : choice % 4 + 1;
            for (int k = 0; k < times && !s.exhausted(); ++k) {
                finish(s);
            }
            break;
        }
        }
    }
    // Reached when the bytes or the budget run out, and placed before the restart because the
    // check reads the view.
    s.finish();
    // Everything this input allocated is freed within it, so that libFuzzer's leak
    // check, which runs whenever an input leaves more allocated than it found, stays
    // for real leaks.
    view.restart();
    return 0;
}
