#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "instrumentCore.h"
#include "instrumentKind.h"

// The stored settings of one gauge in a window. applyDesignSettings applies them in this order:
// geometry and hint first, then the properties in declaration order through their setters, each
// accepted write redrawing at once; a new gauge composes its face once, after the last write,
// exactly as that write would have shown it. A float property is stored only when it is not zero.
struct InstrumentSettings {
    int Left = 0;
    int Top = 0;
    int Width = 100;
    int Height = 100;
    QString Hint{}; // kept, never displayed
    std::optional<float> ADFbearing{};
    Color CornerColor = clBtnFace;
    bool ADFoverlay = false;
    std::optional<float> Heading{};
    int16_t HeadingBug = 0;
    bool HeadingBugVisible = true;
    InstrumentKind Instrument = InstrumentKind::HeadingIndicator;
    NavFlag InstrumentFlag = NavFlag::Off;
    Color AircraftColor = clRed;
    std::optional<float> VORdelta{};
    bool VORoverlay = false;
    std::optional<float> DMEdistance{};
    bool DMEoverlay = false;
    bool WINDoverlay = false;
    int16_t WINDspeed = 0;
    bool mouseLmovesBug = false;
    bool mouseRmovesHeading = false;
};

// The self-drawn round instrument: heading indicator, ADF, VOR, wind display or test face, chosen
// by Instrument. Every accepted property write redraws and repaints before it returns; paintEvent
// only follows a size change and copies the face image. The mouse events fire after the gauge's
// own handling; a left or right press fires onMouseMove before onMouseDown.
class InstrumentGauge : public QWidget, private FaceSurface {
    Q_OBJECT

public:
    explicit InstrumentGauge(QWidget* parent = nullptr);
    ~InstrumentGauge() override;

    void applyDesignSettings(const InstrumentSettings& settings);

    float ADFbearing() const { return core_.ADFbearing(); }
    Color CornerColor() const { return core_.CornerColor(); }
    bool ADFoverlay() const { return core_.ADFoverlay(); }
    float Heading() const { return core_.Heading(); }
    int16_t HeadingBug() const { return core_.HeadingBug(); }
    bool HeadingBugVisible() const { return core_.HeadingBugVisible(); }
    InstrumentKind Instrument() const { return core_.Instrument(); }
    NavFlag InstrumentFlag() const { return core_.InstrumentFlag(); }
    Color AircraftColor() const { return core_.AircraftColor(); }
    float VORdelta() const { return core_.VORdelta(); }
    bool VORoverlay() const { return core_.VORoverlay(); }
    float DMEdistance() const { return core_.DMEdistance(); }
    bool DMEoverlay() const { return core_.DMEoverlay(); }
    bool WINDoverlay() const { return core_.WINDoverlay(); }
    int16_t WINDspeed() const { return core_.WINDspeed(); }
    bool mouseLmovesBug() const { return core_.mouseLmovesBug(); }
    bool mouseRmovesHeading() const { return core_.mouseRmovesHeading(); }
    float Course() const { return core_.Course(); }
    float DMEspeed() const { return core_.DMEspeed(); }
    float DMEtime() const { return core_.DMEtime(); }
    const QString& Hint() const { return hint_; }

    void SetADFbearing(float value) { core_.SetADFbearing(value); }
    void SetCornerColor(Color value) { core_.SetCornerColor(value); }
    void SetADFoverlay(bool value) { core_.SetADFoverlay(value); }
    void SetHeading(float value) { core_.SetHeading(value); }
    void SetHeadingBug(int16_t value) { core_.SetHeadingBug(value); }
    void SetHeadingBugVisible(bool value) { core_.SetHeadingBugVisible(value); }
    void SetInstrument(InstrumentKind value) { core_.SetInstrument(value); }
    void SetInstrumentFlag(NavFlag value) { core_.SetInstrumentFlag(value); }
    void SetAircraftColor(Color value) { core_.SetAircraftColor(value); }
    void SetVORdelta(float value) { core_.SetVORdelta(value); }
    void SetVORoverlay(bool value) { core_.SetVORoverlay(value); }
    void SetDMEdistance(float value) { core_.SetDMEdistance(value); }
    void SetDMEoverlay(bool value) { core_.SetDMEoverlay(value); }
    void SetWINDoverlay(bool value) { core_.SetWINDoverlay(value); }
    void SetWINDspeed(int16_t value) { core_.SetWINDspeed(value); }
    void SetCourse(float value) { core_.SetCourse(value); }
    void SetDMEspeed(float value) { core_.SetDMEspeed(value); }
    void SetDMEtime(float value) { core_.SetDMEtime(value); }
    void SetmouseLmovesBug(bool value) { core_.SetmouseLmovesBug(value); }
    void SetmouseRmovesHeading(bool value) { core_.SetmouseRmovesHeading(value); }
    void SetHint(const QString& hint) { hint_ = hint; }

    // The composed face as the screen shows it.
    const QImage& faceImage() const { return core_.faceBitmap().image(); }
    const InstrumentCore& core() const { return core_; }

    // Tells a screen reader of a changed reading, at most once a second; each tick calls it with the
    // trainer's millisecond counter while an assistive tool listens.
    void announceReading(uint32_t nowMilliseconds);

signals:
    void onMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void onMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void onMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int controlWidth() const override { return width(); }
    int controlHeight() const override { return height(); }
    void resizeControl(int width, int height) override { resize(width, height); }
    // Repaints before returning; the next announcement looks at the reading.
    void showFace() override;

    void MouseDown(GaugeButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(GaugeButton button, Qt::KeyboardModifiers shift, int x, int y);

    QString hint_;
    bool faceChanged_ = false;            // since the last announcement
    std::optional<uint32_t> announcedAt_; // milliseconds
    QString announcedReading_;
    InstrumentCore core_{*this}; // last, so that the widget is whole when the core calls back
};
