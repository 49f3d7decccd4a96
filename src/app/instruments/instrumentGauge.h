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
    int left = 0;
    int top = 0;
    int width = 100;
    int height = 100;
    QString hint{}; // kept, never displayed
    std::optional<float> adfBearing{};
    Color cornerColor = panelColor;
    bool adfOverlay = false;
    std::optional<float> heading{};
    int16_t headingBug = 0;
    bool headingBugVisible = true;
    InstrumentKind instrument = InstrumentKind::HeadingIndicator;
    NavFlag instrumentFlag = NavFlag::Off;
    Color aircraftColor = clRed;
    std::optional<float> vorDeviation{};
    bool vorOverlay = false;
    std::optional<float> dmeDistance{};
    bool dmeOverlay = false;
    bool windOverlay = false;
    int16_t windSpeed = 0;
    bool mouseLeftMovesBug = false;
    bool mouseRightMovesHeading = false;
};

// The self-drawn round instrument: heading indicator, ADF, VOR, wind display or test face, chosen
// by instrument(). Every accepted property write redraws and repaints before it returns; paintEvent
// only follows a size change and copies the face image. The mouse events fire after the gauge's
// own handling; a left or right press fires onMouseMove before onMouseDown.
class InstrumentGauge : public QWidget, private FaceSurface {
    Q_OBJECT

public:
    explicit InstrumentGauge(QWidget* parent = nullptr);
    ~InstrumentGauge() override;

    void applyDesignSettings(const InstrumentSettings& settings);

    float adfBearing() const { return core_.adfBearing(); }
    Color cornerColor() const { return core_.cornerColor(); }
    bool adfOverlay() const { return core_.adfOverlay(); }
    float heading() const { return core_.heading(); }
    int16_t headingBug() const { return core_.headingBug(); }
    bool headingBugVisible() const { return core_.headingBugVisible(); }
    InstrumentKind instrument() const { return core_.instrument(); }
    NavFlag instrumentFlag() const { return core_.instrumentFlag(); }
    Color aircraftColor() const { return core_.aircraftColor(); }
    float vorDeviation() const { return core_.vorDeviation(); }
    bool vorOverlay() const { return core_.vorOverlay(); }
    float dmeDistance() const { return core_.dmeDistance(); }
    bool dmeOverlay() const { return core_.dmeOverlay(); }
    bool windOverlay() const { return core_.windOverlay(); }
    int16_t windSpeed() const { return core_.windSpeed(); }
    bool mouseLeftMovesBug() const { return core_.mouseLeftMovesBug(); }
    bool mouseRightMovesHeading() const { return core_.mouseRightMovesHeading(); }
    float course() const { return core_.course(); }
    float dmeSpeed() const { return core_.dmeSpeed(); }
    float dmeTime() const { return core_.dmeTime(); }
    const QString& hint() const { return hint_; }

    void setAdfBearing(float value) { core_.setAdfBearing(value); }
    void setCornerColor(Color value) { core_.setCornerColor(value); }
    void setAdfOverlay(bool value) { core_.setAdfOverlay(value); }
    void setHeading(float value) { core_.setHeading(value); }
    void setHeadingBug(int16_t value) { core_.setHeadingBug(value); }
    void setHeadingBugVisible(bool value) { core_.setHeadingBugVisible(value); }
    void setInstrument(InstrumentKind value) { core_.setInstrument(value); }
    void setInstrumentFlag(NavFlag value) { core_.setInstrumentFlag(value); }
    void setAircraftColor(Color value) { core_.setAircraftColor(value); }
    void setVorDeviation(float value) { core_.setVorDeviation(value); }
    void setVorOverlay(bool value) { core_.setVorOverlay(value); }
    void setDmeDistance(float value) { core_.setDmeDistance(value); }
    void setDmeOverlay(bool value) { core_.setDmeOverlay(value); }
    void setWindOverlay(bool value) { core_.setWindOverlay(value); }
    void setWindSpeed(int16_t value) { core_.setWindSpeed(value); }
    void setCourse(float value) { core_.setCourse(value); }
    void setDmeSpeed(float value) { core_.setDmeSpeed(value); }
    void setDmeTime(float value) { core_.setDmeTime(value); }
    void setStationIdent(std::string_view value) { core_.setStationIdent(value); }
    void setMouseLeftMovesBug(bool value) { core_.setMouseLeftMovesBug(value); }
    void setMouseRightMovesHeading(bool value) { core_.setMouseRightMovesHeading(value); }
    void setHint(const QString& hint) { hint_ = hint; }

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
    void showFacePart(int left, int top, int right, int bottom) override;

    void MouseDown(GaugeButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(GaugeButton button, Qt::KeyboardModifiers shift, int x, int y);

    QString hint_;
    bool faceChanged_ = false;            // since the last announcement
    std::optional<uint32_t> announcedAt_; // milliseconds
    QString announcedReading_;
    InstrumentCore core_{*this}; // last, so that the widget is whole when the core calls back
};
