/*
 * Holds an instrument's state and keeps a face bitmap in step with it. A setter changes the
 * properties, then the face is composed from a cached card plus the current values, and the
 * surface is asked to show it. Cards are only marked stale when the layout or look changes, and
 * each is drawn when a face first needs it. A batch begun before the first face is composed holds
 * composing back until it ends.
 */
#include "gauge/gyroCore.h"

#include <utility>

#include "gauge/gyroFace.h"

GyroCore::GyroCore(GyroSurface& surface) : surface_(surface)
{
    faceBitmap_ = std::make_unique<Bitmap>();
    for (auto& card : cardCache_) {
        card = std::make_unique<Bitmap>();
        card->setWidth(100);
        card->setHeight(100);
    }
    // The kind must be set before the layout and the cards are prepared below, since both depend
    // on it.
    properties_.Instrument = gyroType::DI;
    surface_.resizeControl(100, 100);
    // A 0 by 0 face bitmap can't match a control that has a size, so the first Paint does the real
    // layout.
    faceBitmap_->setHeight(0);
    faceBitmap_->setWidth(0);
    prepareFaceCanvas(faceBitmap_->canvas());
    // faceSize is still 0: this first layout is degenerate until the first paint.
    PrepareLayout();
    BuildCardCache();
}

GyroCore::~GyroCore()
{
    faceBitmap_.reset();
    for (auto& card : cardCache_)
        card.reset();
}

// These setters redraw only if the shown value changes: a heading going from 89.6 to 90.2 rounds
// to 90 both times, so it is refused and nothing is drawn.
void GyroCore::SetADFbearing(float value) { redrawIf(properties_.SetADFbearing(value)); }
void GyroCore::SetHeading(float value) { redrawIf(properties_.SetHeading(value)); }
void GyroCore::SetHeadingBug(int16_t value) { redrawIf(properties_.SetHeadingBug(value)); }
void GyroCore::SetInstrumentFlag(flagType value) { redrawIf(properties_.SetInstrumentFlag(value)); }
void GyroCore::SetVORdelta(float value) { redrawIf(properties_.SetVORdelta(value)); }
void GyroCore::SetDMEdistance(float value) { redrawIf(properties_.SetDMEdistance(value)); }
void GyroCore::SetWINDspeed(int16_t value) { redrawIf(properties_.SetWINDspeed(value)); }

void GyroCore::SetADFoverlay(bool value)
{
    // The overlay switches redraw even when the value is the same. They leave the cards alone,
    // because drawCard reads none of them.
    properties_.ADFoverlay = value;
    redraw();
}

void GyroCore::SetHeadingBugVisible(bool value)
{
    properties_.HeadingBugVisible = value;
    redraw();
}

void GyroCore::SetVORoverlay(bool value)
{
    properties_.VORoverlay = value;
    redraw();
}

void GyroCore::SetDMEoverlay(bool value)
{
    properties_.DMEoverlay = value;
    redraw();
}

void GyroCore::SetWINDoverlay(bool value)
{
    properties_.WINDoverlay = value;
    redraw();
}

// The aircraft outline and the index marks in the cards depend on the kind and its colour.
void GyroCore::SetInstrument(gyroType value)
{
    properties_.Instrument = value;
    rebuildAndRedraw();
}

void GyroCore::SetAircraftColor(Color value)
{
    properties_.AircraftColor = value;
    rebuildAndRedraw();
}

void GyroCore::Paint()
{
    // Runs even during a batch, so the layout follows the control's size while showing waits.
    LayoutIfResized();
    if (drawing_ == Drawing::EveryWrite)
        surface_.showFace();
}

void GyroCore::LayoutIfResized()
{
    const int width = surface_.controlWidth();
    const int height = surface_.controlHeight();
    if (faceBitmap_->width() == width && faceBitmap_->height() == height)
        return;
    faceBitmap_->setWidth(width);
    faceBitmap_->setHeight(height);
    // faceSize has to be updated before the two calls below, which scale from it, and the face is
    // composed last from their results.
    layout_.faceSize = faceSizeFor(width, height);
    PrepareLayout();
    BuildCardCache();
    RedrawFace();
}

void GyroCore::PressButton(GyroButton button) { drag_.press(button); }
void GyroCore::ReleaseButton(GyroButton button) { drag_.release(button); }

void GyroCore::DragTo(int x, int y)
{
    if (!drag_.dragging())
        return;
    // The angle is taken about the centre of the last layout. The resulting value goes through the
    // normal setters, so a drag within the same whole degree draws nothing.
    const float p = pointerBearing(layout_.centreX, layout_.centreY, x, y);
    const MouseOptions options{properties_.mouseLmovesBug, properties_.mouseRmovesHeading};
    const MouseAction action = mouseAction(properties_.Instrument, options, drag_, properties_.headingDeg, p);
    switch (action.target) {
    case MouseAction::Target::None: break;
    case MouseAction::Target::HeadingBug: SetHeadingBug(static_cast<int16_t>(action.value)); break;
    case MouseAction::Target::Heading: SetHeading(static_cast<float>(action.value)); break;
    }
}

void GyroCore::beginBatch()
{
    // A face drawn before may have left its canvas otherwise than a first drawing does.
    if (composed_ == Composed::Never)
        drawing_ = Drawing::Batched;
}

void GyroCore::endBatch()
{
    if (drawing_ != Drawing::Batched)
        return;
    // Batching must be off before redraw, or RedrawFace would just mark the face pending again.
    // However many writes the batch held, one redraw follows, and none if nothing was pending.
    drawing_ = Drawing::EveryWrite;
    if (std::exchange(facePending_, false))
        redraw();
}

// The heading's last digit picks the card: 123 uses card 3, whose ticks are turned by 3 degrees.
// The leading :: is needed because the member RedrawFace hides the free function.
void GyroCore::ComposeFace(Canvas& target)
{
    ::RedrawFace(FaceDrawing{properties_, layout_, tables_, card(properties_.headingDeg % 10), target, controlCanvas_.canvas(),
                             surface_.controlWidth(), surface_.controlHeight()});
}

void GyroCore::PrepareLayout()
{
    ::PrepareLayout(layout_, tables_, properties_.Instrument, surface_.controlWidth(),
                    surface_.controlHeight(), faceBitmap_->canvas());
}

void GyroCore::BuildCardCache()
{
    // Kinds without a card return early, so the earlier cards and their source stay in use.
    if (setCardRadii(layout_, properties_.Instrument) == CardKind::None)
        return;
    // The source is a copy because cards are drawn later, when layout_ and properties_ may have
    // moved on; all cards of one set must match.
    cardSource_ = {layout_, properties_, surface_.controlWidth(), surface_.controlHeight()};
    cardsToDraw_.set();
}

// Expects k from 0 to 9. A stale image is sized and drawn on first request, from the copied source
// rather than the live state, then reused until the next rebuild.
const Bitmap& GyroCore::card(int k) const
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

void GyroCore::RedrawFace()
{
    if (drawing_ == Drawing::Batched) {
        facePending_ = true;
        return;
    }
    // From here on beginBatch has no effect.
    composed_ = Composed::Yes;
    ComposeFace(faceBitmap_->canvas());
}

void GyroCore::redraw()
{
    RedrawFace();
    Paint();
}

void GyroCore::rebuildAndRedraw()
{
    // The layout comes first, because BuildCardCache copies it for the cards.
    PrepareLayout();
    BuildCardCache();
    redraw();
}

void GyroCore::redrawIf(GyroChange change)
{
    if (change == GyroChange::Accepted)
        redraw();
}
