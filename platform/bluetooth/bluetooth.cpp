#include "platform/bluetooth/bluetooth.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusMetaType>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusReply>

namespace platform {

namespace {

using TInterfaces = QMap<QString, QVariantMap>;
using TObjetos = QMap<QDBusObjectPath, TInterfaces>;

constexpr int kEsperaMs = 5000;
// Pairing may wait for the user on the device.
constexpr int kEsperaParejaMs = 30000;

bool BlueZ(QDBusConnection& bus) {
  if (!bus.isConnected()) return false;
  QDBusConnectionInterface* iface = bus.interface();
  if (!iface) return false;
  const QDBusReply<bool> reply = iface->isServiceRegistered(QStringLiteral("org.bluez"));
  return reply.isValid() && reply.value();
}

bool Objetos(TObjetos& out) {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!BlueZ(bus)) return false;
  qDBusRegisterMetaType<TInterfaces>();
  qDBusRegisterMetaType<TObjetos>();
  QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.bluez"), QStringLiteral("/"),
                                                     QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                                     QStringLiteral("GetManagedObjects"));
  const QDBusMessage reply = bus.call(call, QDBus::Block, kEsperaMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  const QVariant first = reply.arguments().at(0);
  if (!first.canConvert<QDBusArgument>()) return false;
  out = qdbus_cast<TObjetos>(first.value<QDBusArgument>());
  return true;
}

// The object path of the device of that address; empty when none.
QString Ruta(const std::string& address) {
  TObjetos objects;
  if (!Objetos(objects)) return QString();
  const QString wanted = QString::fromStdString(address);
  for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
    const auto dev = it.value().find(QStringLiteral("org.bluez.Device1"));
    if (dev == it.value().cend()) continue;
    if (dev.value().value(QStringLiteral("Address")).toString().compare(wanted, Qt::CaseInsensitive) == 0)
      return it.key().path();
  }
  return QString();
}

bool Llama(const QString& path, const char* interface, const char* method, int waitMs) {
  if (path.isEmpty()) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.bluez"), path, QString::fromLatin1(interface),
                                                     QString::fromLatin1(method));
  const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, waitMs);
  return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace

bool BluetoothAvailable() {
  TObjetos objects;
  if (!Objetos(objects)) return false;
  for (const TInterfaces& ifaces : objects)
    if (ifaces.contains(QStringLiteral("org.bluez.Adapter1"))) return true;
  return false;
}

bool BluetoothDevices(std::vector<BluetoothDevice>& out) {
  TObjetos objects;
  if (!Objetos(objects)) return false;
  for (const TInterfaces& ifaces : objects) {
    const auto dev = ifaces.find(QStringLiteral("org.bluez.Device1"));
    if (dev == ifaces.cend()) continue;
    BluetoothDevice d;
    d.address = dev.value().value(QStringLiteral("Address")).toString().toStdString();
    d.name = dev.value().value(QStringLiteral("Alias")).toString().toStdString();
    d.paired = dev.value().value(QStringLiteral("Paired")).toBool();
    d.connected = dev.value().value(QStringLiteral("Connected")).toBool();
    out.push_back(std::move(d));
  }
  return true;
}

bool BluetoothFind(const std::string& address, BluetoothDevice& out) {
  std::vector<BluetoothDevice> all;
  if (!BluetoothDevices(all)) return false;
  const QString wanted = QString::fromStdString(address);
  for (const BluetoothDevice& d : all) {
    if (QString::fromStdString(d.address).compare(wanted, Qt::CaseInsensitive) == 0) {
      out = d;
      return true;
    }
  }
  return false;
}

bool BluetoothStartDiscovery() {
  TObjetos objects;
  if (!Objetos(objects)) return false;
  bool started = false;
  for (auto it = objects.cbegin(); it != objects.cend(); ++it)
    if (it.value().contains(QStringLiteral("org.bluez.Adapter1")) &&
        Llama(it.key().path(), "org.bluez.Adapter1", "StartDiscovery", kEsperaMs))
      started = true;
  return started;
}

bool BluetoothPair(const std::string& address) {
  BluetoothDevice d;
  if (!BluetoothFind(address, d)) return false;
  return d.paired || Llama(Ruta(address), "org.bluez.Device1", "Pair", kEsperaParejaMs);
}

bool BluetoothConnect(const std::string& address) {
  return Llama(Ruta(address), "org.bluez.Device1", "Connect", kEsperaParejaMs);
}

bool BluetoothDisconnect(const std::string& address) {
  return Llama(Ruta(address), "org.bluez.Device1", "Disconnect", kEsperaMs);
}

}  // namespace platform
