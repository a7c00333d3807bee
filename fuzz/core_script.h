#pragma once
// How fuzz_core reads its bytes (fuzz/byte_script.h): each step begins with one of these
// codes, read (as every number) from the end of the input; free text comes from its front.
// The seed writer uses the same codes to spell out whole sessions.

#include <cstdint>

namespace ravnalo::fuzz {

enum class ScriptStep : std::uint8_t {
    StartNthPass = 0,
    StartNextPass = 1,
    MoveInside = 2, // x, y as two-byte offsets from -3, then a fraction index
    MoveAlsoInside = 3,
    MoveAnywhere = 4, // per axis: a table flag, then a table index or a double
    Click = 5,
    AlsoClick = 6,
    Finish = 7,
    ArmDistance = 8,
    RulerText = 9, // a table flag, then a table index or text
    RatioText = 10,
    ColourAndLocale = 11,  // a three-byte colour, a separator index
    ShowPicture = 12,      // a four-byte pattern, a four-byte seed, a size flag
    ResetOrParse = 13,     // 0: resetState; otherwise a parse check
    Walk = 14,             // a two-byte step count from 1, a four-byte seed
    FinishRepeatedly = 15, // 37: 40 000 times; 40 to 42: 1000 times; else n % 4 + 1
    Undo = 16,
    Redo = 17,
    ChangeView = 18, // a view: two four-byte offsets, a scale index, a four-byte pattern
};

inline constexpr int kStepCodes = 19;

} // namespace ravnalo::fuzz
