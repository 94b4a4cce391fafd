#include "platform/session/apagado.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>

namespace platform {

bool ApagaEquipo(std::string& error) {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) {
    error = "No system bus: " + bus.lastError().message().toStdString();
    return false;
  }
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                                    "org.freedesktop.login1.Manager", "PowerOff");
  // Interactive: polkit may ask the user rather than refuse outright.
  call << true;
  call.setInteractiveAuthorizationAllowed(true);
  const QDBusMessage reply = bus.call(call, QDBus::Block, 30000);
  if (reply.type() == QDBusMessage::ErrorMessage) {
    error = "The system refused to shut down: " + reply.errorMessage().toStdString();
    if (error.back() == ' ') error += reply.errorName().toStdString();
    return false;
  }
  return true;
}

}  // namespace platform
