#pragma once
// A group box that leaves its title out of a repaint within its contents. The style lays
// the title out anew at every paint, and a control inside the box that is not opaque (a
// push button, with its rounded corners) has the box painted beneath it at each of its own
// repaints, where the title is clipped away whole.

#include <QGroupBox>

class QPaintEvent;

namespace qarn::realtime {

class titleframe : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qarn::realtime
