/*
 * Erases the canvas, then lays lines and labels in pixels with y growing downward, so larger
 * distances get smaller y values.
 */
#include "graph/draw_grid.h"

#include <string>

#include "format/number_text.h"

namespace graph {

namespace {
constexpr toolkit::Rgb kGridColour = 0x008000;

float F(format::Int16 v) { return static_cast<float>(v.value()); }
}  // namespace

void DrawGrid(toolkit::Canvas& gamen, format::Int16& i)
{
    gamen.ClearCanvas();

    // At i = 6 the lines reach y = 44 and x = 326.
    for (i = 0; i <= 6; i = i + 1) {
        gamen.DrawLine(50, F(320 - 46 * i), 350, F(320 - 46 * i), kGridColour);
        gamen.DrawLine(F(50 + 46 * i), 320, F(50 + 46 * i), 10, kGridColour);
    }
    gamen.DrawLine(50, 321, 350, 321, kGridColour);
    gamen.DrawLine(49, 320, 49, 10, kGridColour);

    gamen.MoveTo(80, 325);
    gamen.SetFontSize(21);
    gamen.PrintText("10  20  30  40  50 (分)");

    for (i = 0; i <= 6; i = i + 1) {
        // Labels of two digits, from i = 5 on, start 10 pixels further left; the 0 sits 10 pixels
        // lower than the step of 46 would put it.
        gamen.MoveTo(i < 5 ? 15 : 5, i == 0 ? 315 : F(305 - 46 * i));
        gamen.PrintText(format::SignedText((2 * i).value()));
    }

    gamen.SetFontSize(20);
    gamen.MoveTo(0, 0);
    gamen.PrintText("(km)");
}

}  // namespace graph
