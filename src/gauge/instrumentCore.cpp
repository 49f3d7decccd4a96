/*
 * Keeps a gauge's face image in step with its properties and the size of its control. An accepted
 * write goes through redraw: redrawFace composes into faceBitmap_, then paint follows a changed
 * control size and has the surface show the result. Layout comes before cards and cards before the
 * face, because each step reads what the one before left in layout_ or cardSource_. Cards are
 * drawn only when a face asks for them, and a change of the ADF bearing can restore saved pixels
 * instead of composing everything.
 */
#include "instrumentCore.h"

#include <algorithm>
#include <utility>

#include "instrumentFace.h"

InstrumentCore::InstrumentCore(FaceSurface& surface)
    : surface_(surface)
{
    faceBitmap_ = std::make_unique<Bitmap>();
    underNeedle_ = std::make_unique<Bitmap>();
    for (auto& card : cardCache_) {
        card = std::make_unique<Bitmap>();
        card->setWidth(100);
        card->setHeight(100);
    }
    properties_.instrument = InstrumentKind::HeadingIndicator;
    surface_.resizeControl(100, 100);
    // The size of faceBitmap_ is also the record of the size last laid out, so 0 by 0 makes the
    // first layoutIfResized see a mismatch.
    faceBitmap_->setHeight(0);
    faceBitmap_->setWidth(0);
    prepareFaceCanvas(faceBitmap_->canvas());
    // faceSize is still 0: this first layout is degenerate until the first paint.
    prepareLayout();
    buildCardCache();
}

InstrumentCore::~InstrumentCore()
{
    faceBitmap_.reset();
    for (auto& card : cardCache_)
        card.reset();
}

void InstrumentCore::setAdfBearing(float value)
{
    if (properties_.setAdfBearing(value) == PropertyChange::Accepted)
        redrawBearing();
}

void InstrumentCore::setHeading(float value) { redrawIf(properties_.setHeading(value)); }
void InstrumentCore::setHeadingBug(int16_t value) { redrawIf(properties_.setHeadingBug(value)); }
void InstrumentCore::setInstrumentFlag(NavFlag value) { redrawIf(properties_.setInstrumentFlag(value)); }
void InstrumentCore::setVorDeviation(float value) { redrawIf(properties_.setVorDeviation(value)); }
void InstrumentCore::setDmeDistance(float value) { redrawIf(properties_.setDmeDistance(value)); }
void InstrumentCore::setWindSpeed(int16_t value) { redrawIf(properties_.setWindSpeed(value)); }
void InstrumentCore::setCourse(float value) { redrawIf(properties_.setCourse(value)); }
void InstrumentCore::setDmeSpeed(float value) { redrawIf(properties_.setDmeSpeed(value)); }
void InstrumentCore::setDmeTime(float value) { redrawIf(properties_.setDmeTime(value)); }
void InstrumentCore::setStationIdent(std::string_view value) { redrawIf(properties_.setStationIdent(value)); }

// The switches for the overlays and the bug have no change test, so writing the value already held
// draws the face again.
void InstrumentCore::setAdfOverlay(bool value)
{
    properties_.adfOverlay = value;
    redraw();
}

void InstrumentCore::setHeadingBugVisible(bool value)
{
    properties_.headingBugVisible = value;
    redraw();
}

void InstrumentCore::setVorOverlay(bool value)
{
    properties_.vorOverlay = value;
    redraw();
}

void InstrumentCore::setDmeOverlay(bool value)
{
    properties_.dmeOverlay = value;
    redraw();
}

void InstrumentCore::setWindOverlay(bool value)
{
    properties_.windOverlay = value;
    redraw();
}

// The aircraft outline and the index marks in the cards depend on the kind and its colour.
void InstrumentCore::setInstrument(InstrumentKind value)
{
    properties_.instrument = value;
    rebuildAndRedraw();
}

void InstrumentCore::setAircraftColor(Color value)
{
    properties_.aircraftColor = value;
    rebuildAndRedraw();
}

void InstrumentCore::paint()
{
    layoutIfResized();
    // In a batch a new size still takes effect above, but showing waits for endBatch, as no face
    // has been composed yet.
    if (drawing_ == Drawing::EveryWrite)
        surface_.showFace();
}

void InstrumentCore::layoutIfResized()
{
    const int width = surface_.controlWidth();
    const int height = surface_.controlHeight();
    if (faceBitmap_->width() == width && faceBitmap_->height() == height)
        return;
    faceBitmap_->setWidth(width);
    faceBitmap_->setHeight(height);
    // prepareLayout works from faceSize and buildCardCache copies the finished layout, so this
    // order matters. redrawFace is called rather than redraw, since showing is left to paint.
    layout_.faceSize = faceSizeFor(width, height);
    prepareLayout();
    buildCardCache();
    redrawFace();
}

void InstrumentCore::pressButton(GaugeButton button) { drag_.press(button); }
void InstrumentCore::releaseButton(GaugeButton button) { drag_.release(button); }

void InstrumentCore::dragTo(int x, int y)
{
    if (!drag_.dragging())
        return;
    const float p = pointerBearing(layout_.centreX, layout_.centreY, x, y);
    const MouseOptions options{properties_.mouseLeftMovesBug, properties_.mouseRightMovesHeading};
    const MouseAction action = mouseAction(properties_.instrument, options, drag_, properties_.headingDeg, p);
    switch (action.target) {
    case MouseAction::Target::None:
        break;
    case MouseAction::Target::HeadingBug:
        setHeadingBug(static_cast<int16_t>(action.value));
        break;
    case MouseAction::Target::Heading:
        setHeading(static_cast<float>(action.value));
        break;
    case MouseAction::Target::Course:
        setCourse(static_cast<float>(action.value));
        break;
    }
}

void InstrumentCore::beginBatch()
{
    // A face drawn before may have left its canvas otherwise than a first drawing does.
    if (composed_ == Composed::Never)
        drawing_ = Drawing::Batched;
}

void InstrumentCore::endBatch()
{
    if (drawing_ != Drawing::Batched)
        return;
    // Switched back first, or redrawFace would hold this redraw too. A batch in which nothing
    // asked for a face draws nothing.
    drawing_ = Drawing::EveryWrite;
    if (std::exchange(facePending_, false))
        redraw();
}

// Uses the layout last prepared, so after a resize layoutIfResized has to run first. No kept
// overlay is passed, so the fixed marks are drawn afresh.
void InstrumentCore::composeFace(Canvas& target)
{
    ::redrawFace(FaceDrawing{properties_, layout_, tables_, card(properties_.headingDeg % 10), target,
                             controlCanvas_.canvas(), surface_.controlWidth(), surface_.controlHeight()});
}

void InstrumentCore::prepareLayout()
{
    overlayToCapture_ = true;
    ::prepareLayout(layout_, tables_, properties_.instrument, surface_.controlWidth(), surface_.controlHeight(),
                    faceBitmap_->canvas());
    measureCardLabels(layout_, controlCanvas_.canvas());
}

void InstrumentCore::buildCardCache()
{
    // Called for what it sets in layout_ as well as for its answer, so the copy below must follow
    // it.
    if (setCardRadii(layout_, properties_.instrument) == CardKind::None)
        return;
    // A copy, so that a card drawn later still shows the state at the rebuild, whatever properties
    // have been written since.
    cardSource_ = {layout_, properties_, surface_.controlWidth(), surface_.controlHeight()};
    cardsToDraw_.set();
}

// Callers pass headingDeg % 10, so heading 237 uses card 7. k must be 0..9, as neither the array
// nor the bitset checks its index here. A const call may still draw, hence the mutable cache and
// marks.
const Bitmap& InstrumentCore::card(int k) const
{
    const auto index = static_cast<size_t>(k);
    Bitmap& image = *cardCache_[index];
    if (cardsToDraw_[index]) {
        cardsToDraw_.reset(index);
        image.setWidth(cardSource_.width);
        image.setHeight(cardSource_.height);
        drawCard(image.canvas(), k, cardSource_.layout, tables_, cardSource_.properties, cardSource_.width,
                 cardSource_.height);
    }
    return image;
}

FaceDrawing InstrumentCore::faceDrawing()
{
    const FaceElement overlay = fixedOverlayOf(properties_.instrument);
    // The overlay is drawn once per layout into a scratch bitmap and reduced to its lit pixels,
    // which later faces repaint in the current aircraft colour. The black fill comes first so that
    // only the marks are lit.
    if (overlay != nullptr && overlayToCapture_) {
        overlayToCapture_ = false;
        // Drawn in white on black, to be kept whatever its colour.
        InstrumentProperties white = properties_;
        white.aircraftColor = clWhite;
        const int width = surface_.controlWidth();
        const int height = surface_.controlHeight();
        Bitmap drawn(width, height);
        drawn.canvas().setBrushColor(clBlack);
        drawn.canvas().fillRect(0, 0, width, height);
        // The overlay copies no card.
        overlay(FaceDrawing{white, layout_, tables_, drawn, drawn.canvas(), controlCanvas_.canvas(), width, height});
        fixedOverlay_ = KeptPixels::litOn(drawn);
    }
    return FaceDrawing{properties_,
                       layout_,
                       tables_,
                       card(properties_.headingDeg % 10),
                       faceBitmap_->canvas(),
                       controlCanvas_.canvas(),
                       surface_.controlWidth(),
                       surface_.controlHeight(),
                       overlay != nullptr ? &fixedOverlay_ : nullptr};
}

void InstrumentCore::redrawFace()
{
    if (drawing_ == Drawing::Batched) {
        facePending_ = true;
        return;
    }
    composed_ = Composed::Yes;
    const FaceDrawing f = faceDrawing();
    underNeedleKept_ = properties_.instrument == InstrumentKind::Adf;
    if (!underNeedleKept_) {
        ::redrawFace(f);
        return;
    }
    drawAdfUnderNeedle(f);
    // The copy is taken between the two layers: earlier it would lack the flag and labels, later
    // it would bring the old needle back when restored.
    underNeedle_->setWidth(faceBitmap_->width());
    underNeedle_->setHeight(faceBitmap_->height());
    underNeedle_->canvas().draw(0, 0, *faceBitmap_);
    needleArea_ = adfNeedleBounds(f);
    drawAdfNeedleAndOver(f);
}

void InstrumentCore::redrawBearing()
{
    const bool laidOut
        = faceBitmap_->width() == surface_.controlWidth() && faceBitmap_->height() == surface_.controlHeight();
    // The shortcut needs pixels saved from an ADF face of the present size and no batch. The area
    // to restore comes from adfNeedleBounds, so with a VOR overlay the whole face is composed.
    if (!underNeedleKept_ || !laidOut || drawing_ != Drawing::EveryWrite || !properties_.adfOverlay
        || properties_.vorOverlay) {
        redraw();
        return;
    }
    const FaceDrawing f = faceDrawing();
    const FaceRect was = needleArea_;
    needleArea_ = adfNeedleBounds(f);
    // Covers the old needle, to erase it, and the new one, to show it: (20,10)-(50,60) and
    // (40,5)-(70,45) give (20,5)-(70,60).
    const FaceRect changed{std::min(was.left, needleArea_.left), std::min(was.top, needleArea_.top),
                           std::max(was.right, needleArea_.right), std::max(was.bottom, needleArea_.bottom)};
    faceBitmap_->drawPart(*underNeedle_, changed.left, changed.top, changed.right, changed.bottom);
    drawAdfNeedleAndOver(f);
    surface_.showFacePart(changed.left, changed.top, changed.right, changed.bottom);
}

// If the control was resized since the last layout, paint composes the face a second time at the
// new size.
void InstrumentCore::redraw()
{
    redrawFace();
    paint();
}

void InstrumentCore::rebuildAndRedraw()
{
    prepareLayout();
    buildCardCache();
    redraw();
}

void InstrumentCore::redrawIf(PropertyChange change)
{
    if (change == PropertyChange::Accepted)
        redraw();
}
