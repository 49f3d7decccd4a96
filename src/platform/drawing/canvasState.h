#pragma once

#include <string>

#include "canvas.h"

struct PenSettings {
    Color color = clBlack;
    int width = 1; // pixels; 1 or less draws the thin, exact lines
    PenStyle style = PenStyle::Solid;
    friend bool operator==(const PenSettings&, const PenSettings&) = default;
};

struct BrushSettings {
    Color color = clWhite;
    BrushStyle style = BrushStyle::Solid;
    friend bool operator==(const BrushSettings&, const BrushSettings&) = default;
};

struct FontSettings {
    std::string name = "MS Sans Serif";
    int points = 8; // at 96 dpi
    bool bold = false;
    Color color = clBlack;
    friend bool operator==(const FontSettings&, const FontSettings&) = default;
};

struct PenPosition {
    int x = 0;
    int y = 0;
    friend bool operator==(const PenPosition&, const PenPosition&) = default;
};

// What a canvas remembers between calls, with its start values.
struct CanvasState {
    PenSettings pen;
    BrushSettings brush;
    FontSettings font;
    PenPosition penPosition;

    // Setting the brush colour turns a clear brush solid; the gauge faces rely
    // on it to fill shapes drawn after a transparent text.
    void setBrushColor(Color color)
    {
        brush.color = color;
        brush.style = BrushStyle::Solid;
    }
};
