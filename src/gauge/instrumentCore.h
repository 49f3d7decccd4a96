#pragma once

#include <array>
#include <bitset>
#include <memory>

#include "bitmap.h"
#include "faceLayout.h"
#include "instrumentMouse.h"
#include "instrumentProperties.h"
#include "trigTables.h"

// What the face logic needs from the control that shows it.
class FaceSurface {
public:
    virtual int controlWidth() const = 0;
    virtual int controlHeight() const = 0;
    virtual void resizeControl(int width, int height) = 0;
    // Copy the face to the screen before returning.
    virtual void showFace() = 0;

protected:
    ~FaceSurface() = default;
};

// The gauge without its widget: properties with their change tests, the size-dependent layout,
// the ten card images, the face image and the drag rules. An accepted write redraws the face and
// shows it at once; a refused one draws nothing.
class InstrumentCore {
public:
    // Calls back into the surface, which must be usable (a widget base already constructed).
    explicit InstrumentCore(FaceSurface& surface);
    ~InstrumentCore();
    InstrumentCore(const InstrumentCore&) = delete;
    InstrumentCore& operator=(const InstrumentCore&) = delete;

    float ADFbearing() const { return properties_.ADFbearing; }
    Color CornerColor() const { return properties_.CornerColor; }
    bool ADFoverlay() const { return properties_.ADFoverlay; }
    float Heading() const { return properties_.Heading; }
    int16_t HeadingBug() const { return properties_.HeadingBug; }
    bool HeadingBugVisible() const { return properties_.HeadingBugVisible; }
    InstrumentKind Instrument() const { return properties_.Instrument; }
    NavFlag InstrumentFlag() const { return properties_.InstrumentFlag; }
    Color AircraftColor() const { return properties_.AircraftColor; }
    float VORdelta() const { return properties_.VORdelta; }
    bool VORoverlay() const { return properties_.VORoverlay; }
    float DMEdistance() const { return properties_.DMEdistance; }
    bool DMEoverlay() const { return properties_.DMEoverlay; }
    bool WINDoverlay() const { return properties_.WINDoverlay; }
    int16_t WINDspeed() const { return properties_.WINDspeed; }
    bool mouseLmovesBug() const { return properties_.mouseLmovesBug; }
    bool mouseRmovesHeading() const { return properties_.mouseRmovesHeading; }
    float Course() const { return properties_.Course; }
    float DMEspeed() const { return properties_.DMEspeed; }
    float DMEtime() const { return properties_.DMEtime; }

    void SetADFbearing(float value);
    void SetADFoverlay(bool value);
    void SetHeading(float value);
    void SetHeadingBug(int16_t value);
    void SetHeadingBugVisible(bool value);
    void SetInstrument(InstrumentKind value);
    void SetInstrumentFlag(NavFlag value);
    void SetAircraftColor(Color value);
    void SetVORdelta(float value);
    void SetVORoverlay(bool value);
    void SetDMEdistance(float value);
    void SetDMEoverlay(bool value);
    void SetWINDoverlay(bool value);
    void SetWINDspeed(int16_t value);
    void SetCourse(float value);
    void SetDMEspeed(float value);
    void SetDMEtime(float value);
    // Plain fields: neither redraws nor rebuilds; a new corner colour shows at the next rebuild.
    void SetCornerColor(Color value) { properties_.CornerColor = value; }
    void SetmouseLmovesBug(bool value) { properties_.mouseLmovesBug = value; }
    void SetmouseRmovesHeading(bool value) { properties_.mouseRmovesHeading = value; }

    // Follows a size change of the control, which takes effect only here, then shows the face.
    void Paint();
    // The part of Paint that runs whenever the control is painted: a new control size relays the
    // face out, rebuilds the cards and redraws.
    void LayoutIfResized();

    void PressButton(GaugeButton button);
    void ReleaseButton(GaugeButton button);
    bool Dragging() const { return drag_.dragging(); }
    // While a button drags, turns the card or moves the bug to the pointer (control pixels).
    void DragTo(int x, int y);

    // Between these two, a gauge that has composed no face yet lays itself out and keeps what its
    // cards are drawn from at every accepted write as usual, but composes and shows its face only
    // in endBatch: the face depends on the values and the cards then, not on earlier faces. Any
    // other gauge draws at every write as usual.
    void beginBatch();
    void endBatch();

    // The drawing RedrawFace does, onto any canvas; texts are measured on the control canvas.
    void ComposeFace(Canvas& target);

    const InstrumentProperties& properties() const { return properties_; }
    const FaceLayout& layout() const { return layout_; }
    const TrigTables& tables() const { return tables_; }
    const Bitmap& faceBitmap() const { return *faceBitmap_; }
    // Card image k, drawn on first use after each rebuild.
    const Bitmap& card(int k) const;

private:
    void PrepareLayout();
    void BuildCardCache();
    void RedrawFace();
    void redraw();
    void rebuildAndRedraw();
    void redrawIf(PropertyChange change);

    enum class Drawing : uint8_t { EveryWrite, Batched };
    enum class Composed : uint8_t { Never, Yes };

    FaceSurface& surface_;
    TrigTables tables_;
    InstrumentProperties properties_;
    FaceLayout layout_;
    DragState drag_;
    // Stands in for the control's own canvas, whose platform default font the gauge never sets.
    Bitmap controlCanvas_;
    std::unique_ptr<Bitmap> faceBitmap_;
    // Image k: the card turned by k degrees. A rebuild keeps what the cards are drawn from and
    // each is drawn when first shown, so a gauge that turns through a few degrees draws a few.
    struct CardSource {
        FaceLayout layout;
        InstrumentProperties properties;
        int width = 0;
        int height = 0;
    };
    mutable std::array<std::unique_ptr<Bitmap>, 10> cardCache_;
    CardSource cardSource_;
    mutable std::bitset<10> cardsToDraw_;
    Drawing drawing_ = Drawing::EveryWrite;
    bool facePending_ = false; // a held write would have composed the face
    Composed composed_ = Composed::Never;
};
