// The trainer's peer for the whole-program figures: the simplest Qt Widgets program that does the
// trainer's visible work. A window of the trainer's size with its five menus and the 22 texts of
// its main window (eleven check boxes, seven buttons, four readouts), and an 854 × 460 image
// cleared and drawn with a few dozen lines every 50 ms, seen through a viewport of the trainer's.
// With --map a second, 480 × 480 window is drawn alike.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <numbers>

namespace {

constexpr int tickMilliseconds = 50;
constexpr int linesDrawn = 40;

// An image redrawn on every tick: cleared, then a fan of lines that turns with the time, as the
// world view's grid and radials turn with the heading.
class DrawnImage : public QWidget {
public:
    DrawnImage(QSize size, QWidget* parent = nullptr)
        : QWidget(parent)
        , image_(size, QImage::Format_RGB32)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(size);
        draw(0);
    }

    void draw(double degrees)
    {
        image_.fill(Qt::black);
        QPainter painter(&image_);
        painter.setPen(QColor(0, 160, 0));
        const QPointF centre(image_.width() / 2.0, image_.height() / 2.0);
        const double reach = image_.width() + image_.height();
        for (int line = 0; line < linesDrawn; ++line) {
            const double angle = (degrees + line * 360.0 / linesDrawn) * std::numbers::pi / 180;
            const QPointF along(std::cos(angle) * reach, std::sin(angle) * reach);
            const QPointF across(-along.y() * line / (2.0 * linesDrawn), along.x() * line / (2.0 * linesDrawn));
            painter.drawLine(centre + across - along, centre + across + along);
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.drawImage(event->rect(), image_, event->rect());
    }

private:
    QImage image_;
};

// Items in order; an empty one is a separator.
void addItems(QMenu* menu, const QStringList& items)
{
    for (const QString& item : items) {
        if (item.isEmpty())
            menu->addSeparator();
        else
            menu->addAction(item);
    }
}

void addMenus(QMenuBar* bar)
{
    QMenu* options = bar->addMenu("&Options");
    addItems(options, {"&Default Screen Size", "", "E&xit", "", "&Map", "Station &ident"});
    addItems(options->addMenu("&Instruments"), {"&VOR indicator", "&HSI", "", "&ADF", "&RMI", ""});

    addItems(bar->addMenu("&Navaid"), {"Station &1", "Station &2", "&Random Station"});

    QMenu* position = bar->addMenu("&Position");
    QMenu* recall = position->addMenu("&Recall");
    QMenu* mark = position->addMenu("&Mark");
    for (int n = 1; n <= 8; ++n) {
        recall->addAction(QString("&%1").arg(n));
        mark->addAction(QString("&%1").arg(n));
    }
    addItems(position, {"", "R&andom", "Random with &Wind"});

    QMenu* training = bar->addMenu("T&raining");
    addItems(training,
             {"&1 Track a radial outbound", "&2 Track a course inbound to the station",
              "&3 ADF: track a bearing to the station in a crosswind", "&4 DME arc", "&5 Hold at the station",
              "&6 Where am I?", "", "A&gain", "Start &number...", "A&bandon", "", "&Practise next"});
    addItems(training->addMenu("&Standard"),
             {"&Trainer", "&FAA instrument rating (ACS)", "&EASA instrument rating", "&Private pilot"});
    addItems(training,
             {"P&ilot...", "&Logbook...", "Logbook loc&ation...", "", "&Course...", "&Open lesson...",
              "Save as lesson s&tep..."});

    addItems(bar->addMenu("&Help"), {"Quick &Hints...", "", "&About...", "&Keys..."});
}

QCheckBox* addCheck(QWidget* parent, const QString& caption, QRect place, bool checked)
{
    auto* box = new QCheckBox(caption, parent);
    box->setGeometry(place);
    box->setChecked(checked);
    return box;
}

QPushButton* addButton(QWidget* parent, const QString& caption, QRect place)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(place);
    return button;
}

QLabel* addReadout(QWidget* parent, const QString& caption, QRect place)
{
    auto* label = new QLabel(caption, parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(place);
    return label;
}

// The texts where the trainer has them: under the view its reset button, the right-hand column's
// switches, buttons and clock, and the instrument panel's switches, buttons and readouts. Gives the
// clock.
QLabel* addTexts(QWidget* client)
{
    addButton(client, "view reset", {412, 202, 73, 20});

    const QPoint column(490, 2);
    int row = 0;
    for (const char* caption :
         {"joystick", "&tilt over station", "grid", "omni display", "compass rose", "track", "display wind"}) {
        const bool checked = row == 1 || row == 2 || row == 6;
        addCheck(client, caption, QRect(column + QPoint(15, 6 + 16 * row), QSize(110, 17)), checked);
        ++row;
    }
    addButton(client, "clear", QRect(column + QPoint(82, 87), QSize(49, 18)));
    QLabel* clock = addReadout(client, "00:00:00", QRect(column + QPoint(15, 198), QSize(61, 20)));
    addButton(client, "reset", QRect(column + QPoint(82, 199), QSize(49, 18)));

    const QPoint panel(0, 225);
    addCheck(client, "Overlay ADF", QRect(panel + QPoint(28, 185), QSize(85, 14)), false);
    addButton(client, "reset", QRect(panel + QPoint(122, 183), QSize(41, 18)));
    addCheck(client, "On", QRect(panel + QPoint(204, 185), QSize(45, 14)), true);
    addCheck(client, "Display DME", QRect(panel + QPoint(260, 185), QSize(85, 14)), true);
    addCheck(client, "On", QRect(panel + QPoint(396, 185), QSize(45, 14)), true);
    addButton(client, "reset", QRect(panel + QPoint(494, 183), QSize(41, 18)));
    addReadout(client, "Rate 0", QRect(panel + QPoint(555, 57), QSize(49, 20)));
    addReadout(client, "0 kts", QRect(panel + QPoint(555, 100), QSize(49, 20)));
    addReadout(client, "0 kts", QRect(panel + QPoint(555, 134), QSize(49, 20)));
    addButton(client, "save", QRect(panel + QPoint(555, 153), QSize(50, 20)));
    addButton(client, "recall", QRect(panel + QPoint(555, 172), QSize(50, 20)));
    return clock;
}

class PeerWindow : public QMainWindow {
public:
    explicit PeerWindow(bool withMap)
    {
        setWindowTitle("peer viewer");
        addMenus(menuBar());
        auto* client = new QWidget(this);
        setCentralWidget(client);
        // The trainer's world view shows its image through a viewport of this size.
        auto* viewport = new QWidget(client);
        viewport->setGeometry(0, 2, 466, 194);
        world_ = new DrawnImage({854, 460}, viewport);
        world_->move(5, 5);
        clock_ = addTexts(client);
        resize(627, 429 + menuBar()->sizeHint().height());
        if (withMap) {
            map_ = new DrawnImage({480, 480});
            map_->setWindowTitle("peer map");
        }

        timer_.setInterval(tickMilliseconds);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, &PeerWindow::tick);
        running_.start();
        timer_.start();
    }

    ~PeerWindow() override { delete map_; }

    void showAll()
    {
        show();
        if (map_ != nullptr)
            map_->show();
    }

private:
    void tick()
    {
        const qint64 elapsed = running_.elapsed();
        const double degrees = 3.0 * elapsed / 1000; // a rate-one turn
        world_->draw(degrees);
        if (map_ != nullptr)
            map_->draw(degrees);
        const int second = static_cast<int>(elapsed / 1000);
        if (second != shownSecond_) {
            shownSecond_ = second;
            clock_->setText(QTime(0, 0).addSecs(second).toString("hh:mm:ss"));
        }
    }

    DrawnImage* world_ = nullptr;
    DrawnImage* map_ = nullptr;
    QLabel* clock_ = nullptr;
    QTimer timer_;
    QElapsedTimer running_;
    int shownSecond_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const bool withMap = QApplication::arguments().contains("--map");
    PeerWindow window(withMap);
    window.showAll();
    return QApplication::exec();
}
