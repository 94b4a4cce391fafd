#include "platform/session/suspension.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QObject>

namespace platform {

class TReceptorSuspension : public QObject {
  Q_OBJECT
 public:
  explicit TReceptorSuspension(TMonitorSuspension* m) : monitor_(m) {}
 public Q_SLOTS:
  void PrepareForSleep(bool antes) { monitor_->Avisa(antes); }

 private:
  TMonitorSuspension* monitor_;
};

struct TMonitorSuspension::Impl {
  std::unique_ptr<TReceptorSuspension> receptor;
  bool conectado = false;
};

TMonitorSuspension::TMonitorSuspension(TAviso aviso) : impl_(std::make_unique<Impl>()), aviso_(std::move(aviso)) {}

TMonitorSuspension::~TMonitorSuspension() { Para(); }

bool TMonitorSuspension::Inicia(std::string& error) {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) {
    error = "No system bus: " + bus.lastError().message().toStdString();
    return false;
  }
  impl_->receptor = std::make_unique<TReceptorSuspension>(this);
  if (!bus.connect("org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                   "PrepareForSleep", impl_->receptor.get(), SLOT(PrepareForSleep(bool)))) {
    error = "logind's suspend signal cannot be followed: " + bus.lastError().message().toStdString();
    impl_->receptor.reset();
    return false;
  }
  impl_->conectado = true;
  return true;
}

void TMonitorSuspension::Para() {
  if (impl_->conectado) {
    QDBusConnection::systemBus().disconnect("org.freedesktop.login1", "/org/freedesktop/login1",
                                            "org.freedesktop.login1.Manager", "PrepareForSleep",
                                            impl_->receptor.get(), SLOT(PrepareForSleep(bool)));
    impl_->conectado = false;
  }
  impl_->receptor.reset();
  aviso_ = nullptr;
}

void TMonitorSuspension::Avisa(bool antesDeDormir) {
  if (aviso_) aviso_(antesDeDormir);
}

}  // namespace platform

#include "suspension.moc"
