// A pass of events through a pointer to it, kept where a later call finds it: the object
// refers to it from its data, where no line tables reach.
#include <QApplication>

using eventpass = void (*)(QEventLoop::ProcessEventsFlags);
eventpass plantedpass = &QCoreApplication::processEvents;

void pointerwait(const bool& done)
{
    while (!done) {
        plantedpass(QEventLoop::AllEvents);
    }
}
