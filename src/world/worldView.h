#pragma once

#include "world/camera.h"
#include "world/clipping.h"
#include "world/frame.h"
#include "world/scene.h"
#include "world/segmentLists.h"
#include "world/trail.h"

class Canvas;

// What the world view keeps for the whole run.
struct WorldView {
    SegmentLists segmentLists;
    CameraState requestedCamera; // written by the tick, the view controls and the memories
    CameraState currentCamera;   // what the transform reads; changed only by the camera steps
    CameraTrig cameraTrig;       // of currentCamera
    ClipRectangle clip;
    Canvas* worldImgRef = nullptr; // the world image's canvas, set when the main window is created
    int imageWidth = 854;          // pixels; the world image keeps its start size
    int imageHeight = 460;
};
