// The main window's panels, controls and menu at their design places.
#include <QFrame>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include "mainWindow.h"
#include "arrowGlyphs.h"
#include "dockPanel.h"
#include "imageView.h"
#include "uiFonts.h"
#include "instrumentGauge.h"
#include "bitmap.h"

namespace {

// Excludes the menu bar, which placeAtDesignSize adds. The strips docked in buildPanels take 2 +
// 204 rows and 137 columns of it, leaving 490 by 223 for Panel3 and its contents.
constexpr QSize designClientSize{627, 429};
constexpr int smallFontPixels = 11;

// Hints stay on their controls and are never shown.
void setHint(QWidget* widget, const char* hint)
{
    // A dynamic property merely stores the text; setToolTip would make Qt pop it up.
    widget->setProperty("hint", QString(hint));
}

// As with the other make functions here, the Qt parent owns the widget, so callers keep a plain
// pointer and do not delete it.
QLabel* makeReadout(QWidget* parent, QRect place, const QString& caption)
{
    auto* panel = new QLabel(caption, parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setAlignment(Qt::AlignCenter);
    panel->setGeometry(place);
    return panel;
}

// The start state is set before the caller connects toggled, so building the window runs no click
// handler. Anything a handler would switch must already agree with the state given here.
QCheckBox* makeCheck(QWidget* parent, const QString& caption, QRect place, bool checked)
{
    auto* box = new QCheckBox(caption, parent);
    box->setGeometry(place);
    box->setChecked(checked);
    return box;
}

QCheckBox* makeSmallCheck(QWidget* parent, const QString& caption, QRect place, bool checked)
{
    QCheckBox* box = makeCheck(parent, caption, place, checked);
    box->setFont(uiFont(smallFontPixels));
    return box;
}

QPushButton* makeButton(QWidget* parent, const QString& caption, QRect place)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(place);
    return button;
}

// The range has to come before the value, because setValue clamps to the current range: on a new
// bar, which runs from 0 to 99, a zoom of 350 would end up as 99. Callers connect valueChanged
// afterwards, so the start value triggers no handler.
QScrollBar* makeBar(QWidget* parent, Qt::Orientation orientation, QRect place, int minimum, int maximum, int value,
                    int largeStep, int smallStep)
{
    auto* bar = new QScrollBar(orientation, parent);
    bar->setRange(minimum, maximum);
    bar->setValue(value);
    bar->setPageStep(largeStep);
    bar->setSingleStep(smallStep);
    bar->setGeometry(place);
    return bar;
}

// The settings come by value, so the shared ones can be written over the caller's copy; whatever a
// caller gives for these four is replaced. The gauge's place travels in the settings too, hence no
// rectangle here.
InstrumentGauge* makeGauge(QWidget* parent, InstrumentSettings settings)
{
    auto* gauge = new InstrumentGauge(parent);
    settings.CornerColor = clBtnFace;
    settings.HeadingBug = 0;
    settings.WINDspeed = 0;
    settings.mouseLmovesBug = true;
    gauge->applyDesignSettings(settings);
    return gauge;
}

} // namespace

// Has to run before the other build functions that fill these panels, as they use Panel1, Panel2,
// Panel4 and Panel5 as parents. worldBitmap_ must exist by then, since it is dereferenced for the
// image.
void MainWindow::buildPanels()
{
    setWindowTitle("Quorvane - v5.0a");
    setFont(uiFont(13));
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    silver.setColor(QPalette::WindowText, Qt::black);
    // Child widgets inherit this palette, so it colours the panels as well as the window.
    setPalette(silver);
    setAutoFillBackground(true);

    auto* client = new DockPanel(this);
    setCentralWidget(client);
    Panel7 = new DockPanel(client);
    auto* bevel1 = new QFrame(Panel7);
    bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Panel7->dock(bevel1, Dock::Client);
    Panel2 = new DockPanel(client);
    Panel1 = new DockPanel(client);
    Panel3 = new DockPanel(client);
    // The edges get fixed thicknesses and the Client panel takes what remains, so Panel3, with the
    // world view, is the one that grows with the window.
    client->dock(Panel7, Dock::Top, 2);
    client->dock(Panel2, Dock::Bottom, 204);
    client->dock(Panel1, Dock::Right, 137);
    client->dock(Panel3, Dock::Client);

    Panel4 = new DockPanel(Panel3);
    Panel5 = new DockPanel(Panel3);
    Panel6 = new DockPanel(Panel3);
    // The same scheme one level down: the pitch bar's strip and the zoom bar's strip keep their
    // thickness and Panel6 takes the rest.
    Panel3->dock(Panel4, Dock::Right, 24);
    Panel3->dock(Panel5, Dock::Bottom, 29);
    Panel3->dock(Panel6, Dock::Client);

    worldImg = new ImageView(*worldBitmap_, Panel6);
    // Panel6Resize counts this offset in when it finds the image's far edges and centres the
    // camera.
    worldImg->move(5, 5);
    setHint(worldImg, "To position the aircraft, drag the display with the mouse button");
    worldImg->onMouseDown = [this](int x, int y) { worldImgMouseDown(x, y); };
    worldImg->onMouseMove = [this](int x, int y) { worldImgMouseMove(x, y); };
    // The release needs no position, so the coordinates are dropped.
    worldImg->onMouseUp = [this](int, int) { worldImgMouseUp(); };
}

// Places are for the design size; the resize handlers hooked up at the end stretch or move the
// bars and the reset button from there.
void MainWindow::buildViewControls()
{
    // The start value 167 equals resetPitch in the view reset, and the zoom bar's 350 equals
    // resetDistance; change them together, or the reset will not return to the opening view.
    pitchBar = makeBar(Panel4, Qt::Vertical, {4, 5, 15, 186}, 90, 180, 167, 10, 1);
    setHint(pitchBar, "Pitch up and down");
    connect(pitchBar, &QScrollBar::valueChanged, this, &MainWindow::pitchBarChange);

    TabSet1 = new QTabBar(Panel5);
    TabSet1->setShape(QTabBar::RoundedSouth);
    TabSet1->setFont(uiFont(smallFontPixels));
    TabSet1->setDrawBase(false);
    TabSet1->setExpanding(false);
    TabSet1->setFocusPolicy(Qt::NoFocus);
    TabSet1->setUsesScrollButtons(false);
    // The style's roomy tabs would not fit four into the design's 180 pixels.
    TabSet1->setStyleSheet("QTabBar::tab { padding: 1px 6px 2px 6px; min-width: 0px; }"
                           "QTabBar::tab:selected { background: white; }");
    // The order carries meaning: TabSet1Click takes the index plus one as the view mode, so "Spot"
    // gives 1 and "None" gives 4, the mode that clears the world view.
    for (const char* tab : {"Spot", "Cockpit", "Navaid", "None"})
        TabSet1->addTab(tab);
    TabSet1->setGeometry(5, 5, 180, 21);
    // Connected after the tabs are in, because adding the first tab already makes it current and
    // emits currentChanged.
    connect(TabSet1, &QTabBar::currentChanged, this, &MainWindow::TabSet1Click);

    // At a panel width of 490, Panel5Resize works out the same places: 490 - 84 - 184 = 222 for
    // this bar's width and 490 - 78 = 412 for the reset button's left edge.
    zoomBar = makeBar(Panel5, Qt::Horizontal, {184, 6, 222, 19}, 10, 10000, 350, 200, 10);
    setHint(zoomBar, "Zoom in and out");
    connect(zoomBar, &QScrollBar::valueChanged, this, &MainWindow::zoomBarChange);
    resetViewBtn = makeButton(Panel5, "view reset", {412, 6, 73, 20});
    resetViewBtn->setFont(uiFont(smallFontPixels));
    connect(resetViewBtn, &QPushButton::clicked, this, &MainWindow::resetViewBtnClick);

    // Hooked up last, since these handlers use the bars and the button made above.
    Panel4->onResize = [this] { Panel4Resize(); };
    Panel5->onResize = [this] { Panel5Resize(); };
    Panel6->onResize = [this] { Panel6Resize(); };
}

void MainWindow::buildRightColumn()
{
    // Made before the controls it surrounds: later siblings stack on top, so the frame neither
    // covers them nor takes their clicks.
    auto* bevel2 = new QFrame(Panel1);
    bevel2->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel2->setGeometry(10, 3, 126, 220);

    joyChk = makeCheck(Panel1, "joystick", {15, 6, 110, 17}, false);
    tiltChk = makeCheck(Panel1, "&tilt over station", {15, 22, 110, 17}, true);
    gridCheck = makeCheck(Panel1, "grid", {15, 38, 110, 17}, true);
    omniChk = makeCheck(Panel1, "omni display", {15, 55, 110, 17}, false);
    roseCheck = makeCheck(Panel1, "compass rose", {15, 71, 110, 17}, false);
    trailChk = makeCheck(Panel1, "track", {15, 87, 110, 17}, false);
    trailBtn = makeButton(Panel1, "clear", {82, 87, 49, 18});
    windChk = makeCheck(Panel1, "display wind", {15, 103, 110, 17}, true);
    gyro4 = makeGauge(Panel1, {.Left = 15, .Top = 123, .Width = 100, .Height = 55,
                               .Hint = "Left mouse - wind direction", .HeadingBugVisible = true,
                               .Instrument = InstrumentKind::Wind, .InstrumentFlag = NavFlag::Off,
                               .AircraftColor = clRed, .WINDoverlay = true, .mouseRmovesHeading = false});
    // A vertical bar has its minimum at the top, so the thumb starts at the bottom with 0 and
    // moving it up makes the value negative, down to -100. Code that reads or sets the bar must
    // allow for the sign.
    windSpeedScroll = makeBar(Panel1, Qt::Vertical, {116, 123, 14, 70}, -100, 0, 0, 10, 1);
    windDirScroll = makeBar(Panel1, Qt::Horizontal, {16, 178, 100, 15}, 0, 359, 0, 10, 1);
    clkPnl = makeReadout(Panel1, {15, 198, 61, 20}, "00:00:00");
    clcBtn = makeButton(Panel1, "reset", {82, 199, 49, 18});

    connect(joyChk, &QCheckBox::toggled, this, &MainWindow::joyChkClick);
    connect(tiltChk, &QCheckBox::toggled, this, &MainWindow::tiltChkClick);
    connect(gridCheck, &QCheckBox::toggled, this, &MainWindow::gridCheckClick);
    connect(omniChk, &QCheckBox::toggled, this, &MainWindow::omniChkClick);
    connect(roseCheck, &QCheckBox::toggled, this, &MainWindow::roseCheckClick);
    connect(clcBtn, &QPushButton::clicked, this, &MainWindow::clcBtnClick);
    connect(trailChk, &QCheckBox::toggled, this, &MainWindow::trailChkClick);
    connect(trailBtn, &QPushButton::clicked, this, &MainWindow::trailBtnClick);
    connect(windChk, &QCheckBox::toggled, this, &MainWindow::windChkClick);
    // Speed and direction share one handler, so moving either bar runs the same update.
    connect(windSpeedScroll, &QScrollBar::valueChanged, this, &MainWindow::windScrollChange);
    connect(windDirScroll, &QScrollBar::valueChanged, this, &MainWindow::windScrollChange);
}

// The check boxes repeat what the gauge settings say, and no handler runs during building to
// reconcile them. "Display DME" starts ticked as gyro2 has DMEoverlay on, and "Overlay ADF" starts
// clear as gyro1 names no ADFoverlay.
void MainWindow::buildInstrumentPanel()
{
    gyro1 = makeGauge(Panel2, {.Left = 5, .Top = 4, .Width = 175, .Height = 175, .Hint = "Left mouse - heading bug",
                               .HeadingBugVisible = true, .Instrument = InstrumentKind::HeadingIndicator,
                               .InstrumentFlag = NavFlag::Off, .AircraftColor = clOrange,
                               .mouseRmovesHeading = false});
    gyro2 = makeGauge(Panel2, {.Left = 183, .Top = 4, .Width = 175, .Height = 175, .HeadingBugVisible = false,
                               .Instrument = InstrumentKind::Vor, .InstrumentFlag = NavFlag::To,
                               .AircraftColor = clGreen, .VORoverlay = true, .DMEoverlay = true,
                               .mouseRmovesHeading = false});
    gyro3 = makeGauge(Panel2, {.Left = 376, .Top = 4, .Width = 175, .Height = 175,
                               .Hint = "Left mouse - jeading bug, Right mouse - heading", .ADFoverlay = true,
                               .HeadingBugVisible = false, .Instrument = InstrumentKind::Adf,
                               .InstrumentFlag = NavFlag::On, .AircraftColor = clOrange,
                               .mouseRmovesHeading = true});
    diChk1 = makeSmallCheck(Panel2, "Overlay ADF", {28, 185, 85, 14}, false);
    diBtn = makeButton(Panel2, "reset", {122, 183, 41, 18});
    vorChk1 = makeSmallCheck(Panel2, "On", {204, 185, 45, 10}, true);
    VORChk2 = makeSmallCheck(Panel2, "Display DME", {260, 185, 85, 10}, true);
    // Fits the gap between two gauges: gyro2 ends at 183 + 175 = 358, the bar covers 14 pixels up
    // to 372, and gyro3 starts at 376.
    obsScroll = makeBar(Panel2, Qt::Vertical, {358, 22, 14, 139}, 0, 359, 0, 10, 1);
    ADFChk1 = makeSmallCheck(Panel2, "On", {396, 185, 45, 10}, true);
    adfBtn = makeButton(Panel2, "reset", {494, 183, 41, 18});

    // The up arrow sits above the other two, which together span 555 to 604, the same as the
    // 49-pixel readouts below them.
    SpeedButton5 = makeArrowButton(Panel2, {567, 5, 25, 25}, ArrowDirection::Up);
    SpeedButton1 = makeArrowButton(Panel2, {555, 29, 25, 25}, ArrowDirection::Left);
    SpeedButton2 = makeArrowButton(Panel2, {579, 29, 25, 25}, ArrowDirection::Right);
    ratePanel = makeReadout(Panel2, {555, 57, 49, 20}, "Rate 0");
    ktsPanel = makeReadout(Panel2, {555, 100, 49, 20}, "0 kts");
    userSpeedPanel = makeReadout(Panel2, {555, 134, 49, 20}, "0 kts");
    lrnBtn = makeButton(Panel2, "save", {555, 153, 50, 20});
    rclBtn = makeButton(Panel2, "recall", {555, 172, 50, 20});
    // Upside down like the wind speed bar: 0 at the bottom, -600 at the top.
    ScrollBar1 = makeBar(Panel2, Qt::Vertical, {608, 4, 17, 115}, -600, 0, 0, 60, 1);

    connect(SpeedButton1, &QToolButton::clicked, this, &MainWindow::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &MainWindow::SpeedButton2Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &MainWindow::SpeedButton5Click);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &MainWindow::ScrollBar1Change);
    connect(lrnBtn, &QPushButton::clicked, this, &MainWindow::lrnBtnClick);
    connect(rclBtn, &QPushButton::clicked, this, &MainWindow::rclBtnClick);
    connect(obsScroll, &QScrollBar::valueChanged, this, &MainWindow::obsScrollChange);
    connect(vorChk1, &QCheckBox::toggled, this, &MainWindow::vorChk1Click);
    connect(VORChk2, &QCheckBox::toggled, this, &MainWindow::VORChk2Click);
    connect(ADFChk1, &QCheckBox::toggled, this, &MainWindow::ADFChk1Click);
    connect(diChk1, &QCheckBox::toggled, this, &MainWindow::diChk1Click);
    connect(diBtn, &QPushButton::clicked, this, &MainWindow::diBtnClick);
    connect(adfBtn, &QPushButton::clicked, this, &MainWindow::adfBtnClick);
}

void MainWindow::buildMenu()
{
    // Shortcuts are shown in the menu, but the window's key handler acts on the keys, so that one
    // press acts once; they only fire through the menu while it is open.
    const auto addItem = [this](QMenu* menu, const QString& caption, void (MainWindow::*handler)(), QKeySequence keys = {}) {
        // The action is returned so that the caller can keep it in a member; without keys, the
        // empty sequence leaves the item with no shortcut.
        QAction* action = menu->addAction(caption);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    QMenu* options = menuBar()->addMenu("&Options");
    ResetSize1 = addItem(options, "&Default Screen Size", &MainWindow::ResetSize1Click);
    options->addSeparator();
    Exit1 = addItem(options, "E&xit", &MainWindow::Exit1Click);

    QMenu* navaid = menuBar()->addMenu("&Navaid");
    NDB11 = addItem(navaid, "Station &1", &MainWindow::NDB11Click);
    NDB21 = addItem(navaid, "Station &2", &MainWindow::NDB21Click);
    RandomNDB1 = addItem(navaid, "&Random Station", &MainWindow::RandomNDB1Click);
    // No QActionGroup ties the three together, so Qt toggles only the item clicked; the ticks of
    // the others have to be set by code. Station 1 is the one ticked at the start.
    for (QAction* station : {NDB11, NDB21, RandomNDB1})
        station->setCheckable(true);
    NDB11->setChecked(true);

    QMenu* position = menuBar()->addMenu("&Position");
    QMenu* recall = position->addMenu("&Recall");
    QMenu* mark = position->addMenu("&Mark");
    // Captions, keys and handlers count from 1, the item arrays from 0: n = 3 gives "&3", F3,
    // recallPosition(3) and recallItems[2].
    for (int n = 1; n <= positionMemoryCount; ++n) {
        const QString caption = QString("&%1").arg(n);
        QAction* recallItem = recall->addAction(caption);
        // Function keys have consecutive codes, so F1 + (n - 1) is the nth. F9 and F10 belong to
        // the random starts below, so a positionMemoryCount above 8 would make the keys clash.
        recallItem->setShortcut(QKeySequence(Qt::Key_F1 + (n - 1)));
        recallItem->setShortcutContext(Qt::WidgetShortcut);
        // n is captured by value because the action outlives the loop.
        connect(recallItem, &QAction::triggered, this, [this, n] { recallPosition(n); });
        recallItems[static_cast<size_t>(n - 1)] = recallItem;
        QAction* markItem = mark->addAction(caption);
        connect(markItem, &QAction::triggered, this, [this, n] { markPosition(n); });
        markItems[static_cast<size_t>(n - 1)] = markItem;
    }
    position->addSeparator();
    Random1 = addItem(position, "R&andom", &MainWindow::Random1Click, QKeySequence(Qt::Key_F9));
    RandomwithWind1 = addItem(position, "Random with &Wind", &MainWindow::RandomwithWind1Click, QKeySequence(Qt::Key_F10));

    QMenu* help = menuBar()->addMenu("&Help");
    QuickHints1 = addItem(help, "Quick &Hints...", &MainWindow::QuickHints1Click);
    help->addSeparator();
    About2 = addItem(help, "&About...", &MainWindow::About2Click);
}

// Needs the menu filled first, because its size hint gives the extra height: with a menu bar of 22
// pixels the window becomes 627 by 451.
void MainWindow::placeAtDesignSize()
{
    // The design's client area under the menu bar; the frame is the window manager's.
    resize(designClientSize.width(), designClientSize.height() + menuBar()->sizeHint().height());
    // Without a screen the window keeps its place. The frame is read after the resize, and its
    // corner is used because move places the window with its frame, so the whole window is centred
    // in the area that task bars leave free.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
