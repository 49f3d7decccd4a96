/*
 * Draws a gauge face once without a control, in the order InstrumentCore uses for a first paint:
 * layout, label measuring, card, then face. Each step needs the layout as the earlier ones left
 * it.
 */
#include "instrumentPicture.h"

#include "bitmap.h"
#include "faceLayout.h"
#include "instrumentFace.h"
#include "trigTables.h"

QImage gaugePicture(const InstrumentProperties& properties, int width, int height)
{
    const TrigTables tables;
    FaceLayout layout;
    layout.faceSize = faceSizeFor(width, height);
    Bitmap face(width, height);
    prepareFaceCanvas(face.canvas());
    // Like the control's canvas, whose font the gauge never sets.
    Bitmap control;
    prepareLayout(layout, tables, properties.instrument, width, height, face.canvas());
    measureCardLabels(layout, control.canvas());
    Bitmap card(width, height);
    if (setCardRadii(layout, properties.instrument) == CardKind::Card)
        drawCard(card.canvas(), properties.headingDeg % 10, layout, tables, properties, width, height);
    redrawFace(FaceDrawing{properties, layout, tables, card, face.canvas(), control.canvas(), width, height});
    // copy() gives the result its own pixels, as the local face bitmap ends with this function.
    return face.image().copy();
}
