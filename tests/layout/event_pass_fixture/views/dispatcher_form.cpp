// A pass of events asked of the thread's event dispatcher.
#include <QAbstractEventDispatcher>

void dispatcherpass() { QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents); }
