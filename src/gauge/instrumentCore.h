#pragma once

#include <array>
#include <bitset>
#include <memory>

#include "bitmap.h"
#include "faceElements.h"
#include "faceLayout.h"
#include "instrumentMouse.h"
#include "instrumentProperties.h"
#include "keptPixels.h"
#include "trigTables.h"

// What the face logic needs from the control that shows it.
class FaceSurface {
public:
    virtual int controlWidth() const = 0;
    virtual int controlHeight() const = 0;
    virtual void resizeControl(int width, int height) = 0;
    // Copy the face to the screen before returning.
    virtual void showFace() = 0;
    // The same where only the part (left, top)-(right, bottom) changed.
    virtual void showFacePart(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) { showFace(); }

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

    float adfBearing() const { return properties_.adfBearing; }
    Color cornerColor() const { return properties_.cornerColor; }
    bool adfOverlay() const { return properties_.adfOverlay; }
    float heading() const { return properties_.heading; }
    int16_t headingBug() const { return properties_.headingBug; }
    bool headingBugVisible() const { return properties_.headingBugVisible; }
    InstrumentKind instrument() const { return properties_.instrument; }
    NavFlag instrumentFlag() const { return properties_.instrumentFlag; }
    Color aircraftColor() const { return properties_.aircraftColor; }
    float vorDeviation() const { return properties_.vorDeviation; }
    bool vorOverlay() const { return properties_.vorOverlay; }
    float dmeDistance() const { return properties_.dmeDistance; }
    bool dmeOverlay() const { return properties_.dmeOverlay; }
    bool windOverlay() const { return properties_.windOverlay; }
    int16_t windSpeed() const { return properties_.windSpeed; }
    bool mouseLeftMovesBug() const { return properties_.mouseLeftMovesBug; }
    bool mouseRightMovesHeading() const { return properties_.mouseRightMovesHeading; }
    float course() const { return properties_.course; }
    float dmeSpeed() const { return properties_.dmeSpeed; }
    float dmeTime() const { return properties_.dmeTime; }

    void setAdfBearing(float value);
    void setAdfOverlay(bool value);
    void setHeading(float value);
    void setHeadingBug(int16_t value);
    void setHeadingBugVisible(bool value);
    void setInstrument(InstrumentKind value);
    void setInstrumentFlag(NavFlag value);
    void setAircraftColor(Color value);
    void setVorDeviation(float value);
    void setVorOverlay(bool value);
    void setDmeDistance(float value);
    void setDmeOverlay(bool value);
    void setWindOverlay(bool value);
    void setWindSpeed(int16_t value);
    void setCourse(float value);
    void setDmeSpeed(float value);
    void setDmeTime(float value);
    void setStationIdent(std::string_view value);
    // Plain fields: neither redraws nor rebuilds; a new corner colour shows at the next rebuild.
    void setCornerColor(Color value) { properties_.cornerColor = value; }
    void setMouseLeftMovesBug(bool value) { properties_.mouseLeftMovesBug = value; }
    void setMouseRightMovesHeading(bool value) { properties_.mouseRightMovesHeading = value; }

    // Follows a size change of the control, which takes effect only here, then shows the face.
    void paint();
    // The part of paint that runs whenever the control is painted: a new control size relays the
    // face out, rebuilds the cards and redraws.
    void layoutIfResized();

    void pressButton(GaugeButton button);
    void releaseButton(GaugeButton button);
    bool dragging() const { return drag_.dragging(); }
    // While a button drags, turns the card or moves the bug to the pointer (control pixels).
    void dragTo(int x, int y);

    // Between these two, a gauge that has composed no face yet lays itself out and keeps what its
    // cards are drawn from at every accepted write as usual, but composes and shows its face only
    // in endBatch: the face depends on the values and the cards then, not on earlier faces. Any
    // other gauge draws at every write as usual.
    void beginBatch();
    void endBatch();

    // The drawing redrawFace does, onto any canvas; texts are measured on the control canvas.
    void composeFace(Canvas& target);

    const InstrumentProperties& properties() const { return properties_; }
    const FaceLayout& layout() const { return layout_; }
    const TrigTables& tables() const { return tables_; }
    const Bitmap& faceBitmap() const { return *faceBitmap_; }
    // Card image k, drawn on first use after each rebuild.
    const Bitmap& card(int k) const;

private:
    void prepareLayout();
    void buildCardCache();
    // The drawing of the gauge's own face, its fixed overlay kept as pixels.
    FaceDrawing faceDrawing();
    void redrawFace();
    // An ADF whose bearing alone changed sets back what lies under the last needle and draws
    // the new one with what stands over it; anything else redraws.
    void redrawBearing();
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
    // Drawn again from the layout when first needed after each layout.
    KeptPixels fixedOverlay_;
    bool overlayToCapture_ = true;
    // The ADF's face as it was before its needles, kept while nothing under them changes.
    std::unique_ptr<Bitmap> underNeedle_;
    bool underNeedleKept_ = false;
    FaceRect needleArea_;
    Drawing drawing_ = Drawing::EveryWrite;
    bool facePending_ = false; // a held write would have composed the face
    Composed composed_ = Composed::Never;
};
