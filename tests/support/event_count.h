#pragma once
// Counts the events of one type that reach the object it watches (installEventFilter).

#include <QEvent>
#include <QObject>

namespace qarn::testing {

class EventCount : public QObject {
public:
    explicit EventCount(QEvent::Type type) : type_(type) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == type_ ? 1 : 0;
        return false;
    }

    int count = 0;

private:
    QEvent::Type type_;
};

}  // namespace qarn::testing
