#pragma once

#include <QImage>

// The quick-hints sheet's pictures, drawn by the trainer's own instrument and world view.

// 174 × 174: the heading indicator at heading 0 with its bug at the top and a red aircraft.
QImage headingIndicatorPicture();
// 214 × 94: the world view behind an aircraft that has flown a curve towards a station, with a green
// grid, the towers, the omni line and the yellow track.
QImage worldViewPicture();
