// Writes fuzz_core's seed corpus: whole sessions spelled in its input code, so that
// the fuzzer starts from complete measurements, a full point table, a long run of
// End, extreme entries and the edges of the area.
// Usage: make_core_seeds DIRECTORY

#include "fuzz/core_script.h"
#include "fuzz/seed_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using ravnalo::fuzz::ScriptStep;

namespace {

// Numbers are read from the end of the input, most significant byte first; texts
// from the front, each ended by a backslash and one more character.
class Script {
public:
    Script& nthPass() { return step(ScriptStep::StartNthPass); }
    Script& nextPass() { return step(ScriptStep::StartNextPass); }
    Script& click() { return step(ScriptStep::Click); }
    Script& finish() { return step(ScriptStep::Finish); }
    Script& arm() { return step(ScriptStep::ArmDistance); }
    Script& undo() { return step(ScriptStep::Undo); }
    Script& redo() { return step(ScriptStep::Redo); }
    Script& moveTo(int x, int y) {
        step(ScriptStep::MoveInside);
        number(static_cast<std::uint64_t>(x + 3), 2);
        number(0, 1);
        number(static_cast<std::uint64_t>(y + 3), 2);
        return number(0, 1);
    }
    // Indices into the fuzzer's table of far positions.
    Script& moveFar(int xIndex, int yIndex) {
        step(ScriptStep::MoveAnywhere);
        number(1, 1);
        number(static_cast<std::uint64_t>(xIndex), 1);
        number(1, 1);
        return number(static_cast<std::uint64_t>(yIndex), 1);
    }
    Script& ruler(const std::string& text) { return entry(ScriptStep::RulerText, text); }
    Script& ratio(const std::string& text) { return entry(ScriptStep::RatioText, text); }
    Script& colour(std::uint32_t bbggrr, int separatorIndex) {
        step(ScriptStep::ColourAndLocale);
        number(bbggrr, 3);
        return number(static_cast<std::uint64_t>(separatorIndex), 1);
    }
    // The area's size, or a scan of 12000 x 9000 for views of any part.
    Script& picture(std::uint32_t pattern, std::uint32_t seed, bool scan = false) {
        step(ScriptStep::ShowPicture);
        number(pattern, 4);
        number(seed, 4);
        return number(scan ? 1 : 0, 1);
    }
    // Another view of the picture shown; the scale by its index in fuzz_core's table.
    Script& view(std::int32_t left, std::int32_t top, int scaleIndex) {
        step(ScriptStep::ChangeView);
        number(static_cast<std::uint32_t>(left), 4);
        number(static_cast<std::uint32_t>(top), 4);
        number(static_cast<std::uint64_t>(scaleIndex), 1);
        return number(static_cast<std::uint32_t>(left + top), 4);
    }
    Script& reset() {
        step(ScriptStep::ResetOrParse);
        return number(0, 1);
    }
    Script& walk(int steps, std::uint32_t seed) {
        step(ScriptStep::Walk);
        number(static_cast<std::uint64_t>(steps - 1), 2);
        return number(seed, 4);
    }
    Script& finishManyTimes() {
        step(ScriptStep::FinishRepeatedly);
        return number(37, 1);
    }

    // Turns the numbers round, since they are read from the end: 0x0102 is pushed as 01, 02 and
    // lands as 02, 01, so the reader meets the high byte first. The first step's code is therefore
    // the last byte of the seed.
    std::vector<char> bytes() const {
        std::vector<char> out(front_.begin(), front_.end());
        out.insert(out.end(), back_.rbegin(), back_.rend());
        return out;
    }

private:
    Script& step(ScriptStep code) { return number(static_cast<std::uint8_t>(code), 1); }
    // Keeps the lowest bytes of the value and silently drops the rest. The width must match what
    // the reader takes for that step, or every later number shifts.
    Script& number(std::uint64_t value, int bytes) {
        for (int i = bytes - 1; i >= 0; --i) {
            back_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
        return *this;
    }
    // The code and the selector go to the back and the text to the front, so texts must be added
    // in the order of their steps. An empty text still writes its terminator.
    Script& entry(ScriptStep code, const std::string& text) {
        step(code);
        number(0, 1); // free text, not the table
        front_ += text;
        front_ += "\\.";
        return *this;
    }

    std::string front_;
    std::vector<char> back_;
};

// The first pass has 10 clicks 60 apart in x, from 20 to 560, the second 37 clicks 16 apart, from
// 20 to 596; both start at (20, 200). Returned by value, because the chain ends in a reference to
// the local s.
Script measurement() {
    Script s;
    s.nthPass().moveTo(20, 200).click();
    for (int k = 1; k <= 9; ++k) {
        s.moveTo(20 + 60 * k, 200 + (k % 2) * 30).click();
    }
    s.nextPass().moveTo(20, 200).click();
    for (int k = 1; k <= 36; ++k) {
        s.moveTo(20 + 16 * k, 200 + (k % 3) * 10).click();
    }
    return s.finish();
}

Script fullTable() {
    Script s;
    s.ruler("3").nthPass().moveTo(300, 200).click();
    return s.walk(1100, 12345u).finish();
}

// The measurement already ends with finish, so the repeated ones follow a completed walk, and
// another pass is asked for after them.
Script longEndRun() {
    Script s = measurement();
    return s.finishManyTimes().nextPass().finish();
}

// Ruler and ratio take the ends of the signed 16-bit range, 32767 and -32768, and then the ruler
// takes the negative end with a ratio of 1.
Script extremes() {
    Script s;
    s.ruler("32767").ratio("-32768").nthPass();
    s.moveFar(0, 0).click().moveFar(3, 4).click().arm().moveFar(5, 7).click();
    s.moveTo(637, 477).click().moveFar(19, 6).click();
    return s.ruler("-32768").ratio("1").nthPass().moveTo(10, 10).click().moveFar(4, 3).finish();
}

// Moves reach (-3, -3) and (640, 480), past opposite corners of a 638 x 478 area, and the second
// picture arrives while a pass is under way.
Script edges() {
    Script s;
    s.picture(2, 99u).colour(0x00FF00, 0).nthPass();
    s.moveTo(0, 0).click().moveTo(1, 1).moveTo(2, 2).click().moveTo(-3, -3);
    s.moveTo(640, 480).click().moveTo(636, 476).picture(1, 7u).moveTo(300, 300);
    return s.nextPass().moveTo(5, 5).click().moveTo(100, 5).click().finish();
}

// The last ratio is split into two literals because a hex escape takes every hex digit that
// follows it: joined, \x922 would be read as one escape.
Script refusals() {
    Script s;
    s.ruler("").nthPass().ratio("nan").nthPass().nextPass();
    s.ruler("1").ratio("3").nthPass().moveTo(50, 50).click().moveTo(60, 50).click();
    s.nextPass()
        .ruler("1,5")
        .ratio("0,4")
        .nthPass()
        .ratio("\xE2\x88\x92"
               "2")
        .nthPass();
    return s.moveTo(70, 70).click().arm().reset().click().finish();
}

// Mis-clicks taken back, double clicks, and a new picture under a walk.
Script corrections() {
    Script s;
    s.nthPass().moveTo(100, 100).click().click();
    // Each point is clicked twice with no move between, so both clicks fall on the same position.
    for (int k = 1; k <= 5; ++k) {
        s.moveTo(100 + 60 * k, 120).click().click();
    }
    s.undo().click().undo().undo().moveTo(300, 300).picture(3, 5u).undo().click();
    for (int k = 0; k < 7; ++k) {
        s.undo();
    }
    s.moveTo(50, 60).click().moveTo(80, 60).click().nextPass().undo().moveTo(50, 60).click();
    return s.moveTo(70, 60).click().undo().finish().undo();
}

// Undo and redo across the whole walk: points, pass starts, End and a new measurement,
// taken back and taken again, with a new step between.
Script undoRedo() {
    // The measurement spells 50 steps besides its moves, namely 47 clicks, two pass starts and one
    // End, as many as each loop below undoes or redoes.
    Script s = measurement();
    s.undo().redo().undo().undo().undo().redo().redo().moveTo(400, 300).redo();
    s.nthPass().undo().redo().undo().undo().undo().redo().moveTo(200, 100).click().redo();
    for (int k = 0; k < 50; ++k) {
        s.undo();
    }
    for (int k = 0; k < 50; ++k) {
        s.redo();
    }
    return s.picture(1, 3u).undo().redo();
}

// A walk on a scan that goes on across pans and zooms: points near the edges, views that
// leave them off the area, undo and redo of steps taken on another view, a further pass
// begun on a reduced view, and the distance readout across views.
Script acrossViews() {
    Script s;
    s.picture(1, 11u, true).ruler("40").nthPass().arm().moveTo(100, 100).click().click();
    for (int k = 1; k <= 12; ++k) {
        s.moveTo(100 + 45 * k, 110).click();
    }
    s.view(400, 0, 0).moveTo(300, 120).click().view(5000, 3000, 0).moveTo(20, 20).click();
    s.view(0, 0, 2).moveTo(400, 300).click().undo().undo().redo().view(380, 40, 1);
    s.moveTo(30, 60).click().view(0, 0, 4).nextPass().moveTo(50, 60).click().moveTo(90, 60);
    s.click().view(0, 0, 6).undo().view(100, 100, 0).redo().moveTo(200, 200).finish().undo();
    return s.view(11900, 8900, 3).walk(200, 5u).view(0, 0, 8).walk(50, 9u);
}

bool write(const std::string& directory, const char* name, const Script& script) {
    return ravnalo::fuzz::writeSeed(directory, name, script.bytes());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_core_seeds DIRECTORY\n");
        return 2;
    }
    const std::string directory = argv[1];
    const bool written = write(directory, "measurement", measurement()) &&
                         write(directory, "full-table", fullTable()) &&
                         write(directory, "long-end-run", longEndRun()) &&
                         write(directory, "extremes", extremes()) &&
                         write(directory, "edges", edges()) &&
                         write(directory, "refusals", refusals()) &&
                         write(directory, "corrections", corrections()) &&
                         write(directory, "undo-redo", undoRedo()) &&
                         write(directory, "across-views", acrossViews());
    if (!written) {
        std::fprintf(stderr, "make_core_seeds: cannot write into %s\n", directory.c_str());
        return 1;
    }
    return 0;
}
