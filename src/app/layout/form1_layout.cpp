// The layout table of Form1: one row per control, in layout order within each
// kind. The number (#) fixes the stacking: a smaller number lies above.

#include "app/layout/form1_layout.h"

#include <array>
#include <string_view>

namespace app {

namespace {

using namespace toolkit;
using enum Container;
using enum Align;
using enum LineStyle;
using enum ShapeKind;

constexpr Rgb kDefault = kSystemColour;

constexpr FormRow kForm{
    .name = "Form1",
    .caption = "４.比例と反比例 (by Tavrin)",
    .clientWidth = 777,
    .clientHeight = 452,
    .screenLeft = 143,
    .screenTop = 111,
    .back = 0x008000,
    .fontFace = "ＭＳ Ｐゴシック",
    .defaultFont = {9},
};

constexpr std::array kButtons = std::to_array<ButtonRow>({
    // #  name        left  top  w   h   caption             graphical back      tab
    {6, "Command6", 136, 216, 41, 41, "次", true, 0xFFC080, 19},
    {7, "Command5", 96, 168, 81, 41, "自転車・徒歩手動", true, 0x00FFFF, 18},
    {8, "Command4", 96, 120, 57, 41, " 自転車 手動", true, 0xFFFF00, 17},
    {11, "Command3", 56, 56, 81, 41, "初期画面", true, 0x80FF80, 12},
    {12, "Command2", 8, 168, 81, 41, "自転車・徒歩自動", true, 0x80FFFF, 10},
    {15, "Command1", 8, 120, 57, 41, " 自転車 自動", true, 0xFFFF80, 2},
    {16, "end", 696, 8, 49, 41, "終了", false, kDefault, 1},
});

constexpr std::array kChecks = std::to_array<CheckRow>({
    // #  name      left top  caption   tab  named by
    {2, "Check6", 152, 344, "Check6", 29, "２人の差 値"},
    {3, "Check5", 96, 280, "Check5", 26, "グ　ラ　フ"},
    {4, "Check4", 152, 376, "Check4", 24, "時　　間 値"},
    {5, "Check3", 96, 376, "Check3", 21, "時　　間"},
    {9, "Check2", 96, 344, "Check2", 14, "２人の差"},
    {10, "Check1", 96, 312, "Check1", 13, "位　　 置"},
});

constexpr std::array kLabels = std::to_array<LabelRow>({
    // #  name      left top  w    h   caption        back      fore      font         autosize tab
    {24, "Label12", 128, 344, 19, 19, "値", 0x008000, 0xFFFFFF, {14.25}, true, 28},
    {25, "Label11", 16, 280, 74, 19, "グ　ラ　フ", 0x008000, 0xFFFFFF, {14.25}, true, 25},
    {26, "Label10", 128, 376, 19, 19, "値", 0x008000, 0xFFFFFF, {14.25}, true, 23},
    {27, "Label9", 16, 376, 73, 25, "時　　間", 0x008000, 0xFFFFFF, {15.75}, false, 20},
    {30, "Label8", 16, 344, 70, 19, "２人の差", 0x008000, 0xFFFFFF, {14.25}, true, 16},
    {31, "Label7", 16, 312, 70, 19, "位　　 置", 0x008000, 0xFFFFFF, {14.25}, true, 15},
    {32, "Label6", 8, 8, 175, 35, "比例の利用", 0x0000FF, 0xFFFFFF, {26.25}, true, 11},
    {34, "Label5", 288, 416, 54, 19, "徒　歩", 0x00FFFF, kDefault, {14.25, true}, true, 9},
    {35, "Label4", 216, 416, 60, 19, "自転車", 0xFFFF00, kDefault, {14.25, true}, true, 8},
    {36, "Label3", 24, 424, 64, 16, "表示速度", 0x008000, 0xFFFFFF, {12}, true, 7},
    {37, "Label2", 648, 16, 29, 29, "分", 0x008000, 0xFFFFFF, {21.75}, true, 5},
    {38, "Label1", 472, 16, 58, 29, "時間", 0x008000, 0xFFFFFF, {21.75}, true, 4},
});

constexpr std::array<std::string_view, 5> kSpeeds{"01", "05", "10", "20", "40"};

constexpr std::array kCombos = std::to_array<ComboRow>({
    // #  name     left top  w   h   text  items    font    tab  spoken name
    {13, "Combo1", 96, 424, 41, 21, "20", kSpeeds, {9.75}, 6, "表示速度"},
});

constexpr std::array kTexts = std::to_array<TextRow>({
    // #  name    in     left top  w    h   text     align  font          tab  spoken name
    {14, "Text1", Form, 536, 16, 105, 33, "Text1", Right, {18}, 3, "時間（分）"},
    {18, "Text3", Gamen, 232, 384, 57, 25, "0.0", Left, {14.25, true}, 27, "２人の差の値"},
    {19, "Text2", Gamen, 168, 384, 65, 28, "0.0", Right, {20.25}, 22, "時間の値"},
});

constexpr std::array kPictures = std::to_array<PictureRow>({
    // #  name    left top  w    h    border back      tab  spoken name
    {17, "gamen", 392, 56, 369, 385, 2, 0xFFFFC0, 0,
     "グラフ: 横軸は時間 0〜60分、縦軸は道のり 0〜12km"},
});

constexpr std::array kLines = std::to_array<LineRow>({
    // #  name    index in     x1   y1   x2   y2   colour    width style
    {20, "Line5", -1, Gamen, 72, 400, 96, 400, 0xFF0000, 3, Solid},
    {21, "Line6", -1, Gamen, 104, 400, 128, 400, 0x00C000, 3, Solid},
    {22, "Line4", 1, Gamen, 40, 400, 64, 400, 0x0000FF, 3, Solid},
    {23, "Line3", 1, Gamen, 8, 400, 32, 400, 0x808000, 3, Solid},
    {28, "Line3", 0, Form, 120, 312, 144, 312, 0x808000, 3, Solid},
    {29, "Line4", 0, Form, 120, 328, 144, 328, 0x0000FF, 3, Solid},
    {33, "Line2", -1, Form, 280, 104, 280, 376, kDefault, 1, Dashed},
    {41, "Line1", -1, Form, 344, 380, 224, 380, 0xFF0000, 5, Solid},
});

constexpr std::array kShapes = std::to_array<ShapeRow>({
    // #  name     index left top  w    h    kind       outline?  outline   fill
    {39, "Shape1", 1, 288, 376, 50, 33, Circle, true, 0x0000FF, 0x00FFFF},
    {40, "Shape1", 0, 224, 376, 50, 33, Circle, true, 0x808000, 0xFFFF00},
    {43, "Shape2", -1, 224, 80, 121, 303, Rectangle, false, 0, 0xE0E0E0},
});

constexpr std::array kImages = std::to_array<ImageRow>({
    // #  name     left top w    h   picture
    {42, "Image1", 208, 9, 152, 93, ":/hirei/landscape.jpg"},
});

const FormLayout kLayout{kForm, kButtons, kChecks, kLabels, kTexts, kCombos, kPictures, kLines, kShapes, kImages};

}  // namespace

const FormLayout& Form1Layout() { return kLayout; }

}  // namespace app
