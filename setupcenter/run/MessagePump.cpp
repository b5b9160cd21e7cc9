/*
 * Waits by running the Qt event loop, so posted messages are handled meanwhile; a zero or negative
 * wait dispatches once.
 */
#include "setupcenter/run/MessagePump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace setupcenter {

void PumpMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void DelayWithMessages(int milliseconds) {
  if (milliseconds <= 0) {
    PumpMessages();
    return;
  }
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace setupcenter
