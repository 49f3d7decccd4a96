#include "instrumentCore.h"

#include <utility>

#include "instrumentFace.h"

InstrumentCore::InstrumentCore(FaceSurface& surface)
    : surface_(surface)
{
    faceBitmap_ = std::make_unique<Bitmap>();
    for (auto& card : cardCache_) {
        card = std::make_unique<Bitmap>();
        card->setWidth(100);
        card->setHeight(100);
    }
    properties_.Instrument = InstrumentKind::HeadingIndicator;
    surface_.resizeControl(100, 100);
    faceBitmap_->setHeight(0);
    faceBitmap_->setWidth(0);
    prepareFaceCanvas(faceBitmap_->canvas());
    // faceSize is still 0: this first layout is degenerate until the first paint.
    PrepareLayout();
    BuildCardCache();
}

InstrumentCore::~InstrumentCore()
{
    faceBitmap_.reset();
    for (auto& card : cardCache_)
        card.reset();
}

void InstrumentCore::SetADFbearing(float value) { redrawIf(properties_.SetADFbearing(value)); }
void InstrumentCore::SetHeading(float value) { redrawIf(properties_.SetHeading(value)); }
void InstrumentCore::SetHeadingBug(int16_t value) { redrawIf(properties_.SetHeadingBug(value)); }
void InstrumentCore::SetInstrumentFlag(NavFlag value) { redrawIf(properties_.SetInstrumentFlag(value)); }
void InstrumentCore::SetVORdelta(float value) { redrawIf(properties_.SetVORdelta(value)); }
void InstrumentCore::SetDMEdistance(float value) { redrawIf(properties_.SetDMEdistance(value)); }
void InstrumentCore::SetWINDspeed(int16_t value) { redrawIf(properties_.SetWINDspeed(value)); }
void InstrumentCore::SetCourse(float value) { redrawIf(properties_.SetCourse(value)); }
void InstrumentCore::SetDMEspeed(float value) { redrawIf(properties_.SetDMEspeed(value)); }
void InstrumentCore::SetDMEtime(float value) { redrawIf(properties_.SetDMEtime(value)); }

void InstrumentCore::SetADFoverlay(bool value)
{
    properties_.ADFoverlay = value;
    redraw();
}

void InstrumentCore::SetHeadingBugVisible(bool value)
{
    properties_.HeadingBugVisible = value;
    redraw();
}

void InstrumentCore::SetVORoverlay(bool value)
{
    properties_.VORoverlay = value;
    redraw();
}

void InstrumentCore::SetDMEoverlay(bool value)
{
    properties_.DMEoverlay = value;
    redraw();
}

void InstrumentCore::SetWINDoverlay(bool value)
{
    properties_.WINDoverlay = value;
    redraw();
}

// The aircraft outline and the index marks in the cards depend on the kind and its colour.
void InstrumentCore::SetInstrument(InstrumentKind value)
{
    properties_.Instrument = value;
    rebuildAndRedraw();
}

void InstrumentCore::SetAircraftColor(Color value)
{
    properties_.AircraftColor = value;
    rebuildAndRedraw();
}

void InstrumentCore::Paint()
{
    LayoutIfResized();
    if (drawing_ == Drawing::EveryWrite)
        surface_.showFace();
}

void InstrumentCore::LayoutIfResized()
{
    const int width = surface_.controlWidth();
    const int height = surface_.controlHeight();
    if (faceBitmap_->width() == width && faceBitmap_->height() == height)
        return;
    faceBitmap_->setWidth(width);
    faceBitmap_->setHeight(height);
    layout_.faceSize = faceSizeFor(width, height);
    PrepareLayout();
    BuildCardCache();
    RedrawFace();
}

void InstrumentCore::PressButton(GaugeButton button) { drag_.press(button); }
void InstrumentCore::ReleaseButton(GaugeButton button) { drag_.release(button); }

void InstrumentCore::DragTo(int x, int y)
{
    if (!drag_.dragging())
        return;
    const float p = pointerBearing(layout_.centreX, layout_.centreY, x, y);
    const MouseOptions options{properties_.mouseLmovesBug, properties_.mouseRmovesHeading};
    const MouseAction action = mouseAction(properties_.Instrument, options, drag_, properties_.headingDeg, p);
    switch (action.target) {
    case MouseAction::Target::None:
        break;
    case MouseAction::Target::HeadingBug:
        SetHeadingBug(static_cast<int16_t>(action.value));
        break;
    case MouseAction::Target::Heading:
        SetHeading(static_cast<float>(action.value));
        break;
    case MouseAction::Target::Course:
        SetCourse(static_cast<float>(action.value));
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
    drawing_ = Drawing::EveryWrite;
    if (std::exchange(facePending_, false))
        redraw();
}

void InstrumentCore::ComposeFace(Canvas& target)
{
    ::RedrawFace(FaceDrawing{properties_, layout_, tables_, card(properties_.headingDeg % 10), target,
                             controlCanvas_.canvas(), surface_.controlWidth(), surface_.controlHeight()});
}

void InstrumentCore::PrepareLayout()
{
    ::PrepareLayout(layout_, tables_, properties_.Instrument, surface_.controlWidth(), surface_.controlHeight(),
                    faceBitmap_->canvas());
}

void InstrumentCore::BuildCardCache()
{
    if (setCardRadii(layout_, properties_.Instrument) == CardKind::None)
        return;
    cardSource_ = {layout_, properties_, surface_.controlWidth(), surface_.controlHeight()};
    cardsToDraw_.set();
}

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

void InstrumentCore::RedrawFace()
{
    if (drawing_ == Drawing::Batched) {
        facePending_ = true;
        return;
    }
    composed_ = Composed::Yes;
    ComposeFace(faceBitmap_->canvas());
}

void InstrumentCore::redraw()
{
    RedrawFace();
    Paint();
}

void InstrumentCore::rebuildAndRedraw()
{
    PrepareLayout();
    BuildCardCache();
    redraw();
}

void InstrumentCore::redrawIf(PropertyChange change)
{
    if (change == PropertyChange::Accepted)
        redraw();
}
