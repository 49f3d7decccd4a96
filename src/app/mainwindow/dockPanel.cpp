/*
 * Lays out child widgets along the panel's edges by cutting strips from a shrinking rectangle.
 * Both dock() and a resize run the whole layout again, but a resize alone emits resized(), after
 * the children have their new places.
 */
#include "dockPanel.h"

#include <QResizeEvent>
#include <algorithm>

DockPanel::DockPanel(QWidget* parent)
    : QWidget(parent)
{
}

void DockPanel::dock(QWidget* child, Dock side, int extent)
{
    docked_.push_back({child, side, extent});
    placeDocked();
}

void DockPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeDocked();
    emit resized();
}

void DockPanel::placeDocked()
{
    QRect rest = rect();
    // The outer loop sets the order of the sides; within one side, the child docked first lies
    // outermost.
    for (Dock side : {Dock::Top, Dock::Bottom, Dock::Right, Dock::Client}) {
        for (const Docked& entry : docked_) {
            if (entry.side != side)
                continue;
            switch (side) {
            case Dock::Top: {
                const int height = std::min(entry.extent, rest.height());
                entry.child->setGeometry(rest.left(), rest.top(), rest.width(), height);
                rest.setTop(rest.top() + height);
                break;
            }
            case Dock::Bottom: {
                const int height = std::min(entry.extent, rest.height());
                // QRect::bottom() is top + height - 1, hence the + 1: in rows 0 to 99, a strip of
                // 20 starts at 80.
                entry.child->setGeometry(rest.left(), rest.bottom() + 1 - height, rest.width(), height);
                rest.setBottom(rest.bottom() - height);
                break;
            }
            case Dock::Right: {
                const int width = std::min(entry.extent, rest.width());
                entry.child->setGeometry(rest.right() + 1 - width, rest.top(), width, rest.height());
                rest.setRight(rest.right() - width);
                break;
            }
            case Dock::Client:
                // The client takes nothing from the rest, so several clients would share one
                // rectangle.
                entry.child->setGeometry(rest.left(), rest.top(), std::max(0, rest.width()),
                                         std::max(0, rest.height()));
                break;
            }
        }
    }
}
