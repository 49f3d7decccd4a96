#pragma once

#include <QWidget>
#include <vector>

// Where a docked child sits; children are placed top, bottom, right, then the rest, in that order.
enum class Dock { Top, Bottom, Right, Client };

// A borderless panel that places its docked children on every resize and then reports its own
// resize, so handlers always see the final size of the panel.
class DockPanel : public QWidget {
    Q_OBJECT

public:
    explicit DockPanel(QWidget* parent = nullptr);

    // extent: the height of a Top or Bottom child, the width of a Right child; unused for Client.
    void dock(QWidget* child, Dock side, int extent = 0);

signals:
    void resized();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Docked {
        QWidget* child = nullptr;
        Dock side = Dock::Client;
        int extent = 0;
    };
    void placeDocked();

    std::vector<Docked> docked_;
};
