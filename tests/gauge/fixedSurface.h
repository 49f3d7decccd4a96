#pragma once

#include "instrumentCore.h"

// A control of fixed size for the face logic, counting how often the face was shown.
class FixedSurface final : public FaceSurface {
public:
    int controlWidth() const override { return width; }
    int controlHeight() const override { return height; }
    void resizeControl(int w, int h) override
    {
        width = w;
        height = h;
    }
    void showFace() override { ++shown; }

    int width = 0;
    int height = 0;
    int shown = 0;
};

// A gauge of one kind laid out at its size, as after its first paint.
struct GaugeAt {
    GaugeAt(InstrumentKind kind, int width, int height)
    {
        surface.resizeControl(width, height);
        core.setInstrument(kind);
    }

    FixedSurface surface;
    InstrumentCore core{surface};
};
