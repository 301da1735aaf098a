#pragma once

// The drawing surface of a picture box. What is drawn stays until the canvas
// is cleared; the picture box repaints it from memory.

#include <string_view>

#include "toolkit/backend.h"
#include "toolkit/colour.h"

namespace toolkit {

class Canvas {
public:
    explicit Canvas(backend::CanvasWidget* w = nullptr) : w_(w) {}

    // Coordinates are pixels of the client area already; switching again changes nothing.
    void UsePixels();
    // Erases all drawing to the back colour; the current position becomes (0, 0).
    void ClearCanvas();
    void DrawLine(float x1, float y1, float x2, float y2, Rgb colour);
    // Outlined in the fore colour at the line width; filled once SetFillSolid has been called.
    void DrawCircle(float cx, float cy, float radius);
    void SetFillSolid();
    void MoveTo(float x, float y);
    void SetFontSize(float points);
    // Draws the text with its top-left corner at the current position, no background box.
    void PrintText(std::string_view text);

    float FontSize() const;
    bool FillSolid() const;

private:
    backend::CanvasWidget* w_;
};

}  // namespace toolkit
