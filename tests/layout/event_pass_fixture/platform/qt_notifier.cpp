// The notifier's own pass of events, which its yield makes and a run's hold covers.
#include <QApplication>

void notifierpass()
{
    QApplication::processEvents();
}
