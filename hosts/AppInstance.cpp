#include "hosts/AppInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include "platform/Log.h"

namespace hosts {

namespace {

constexpr char kActivate[] = "activate\n";

}  // namespace

TAppInstance::TAppInstance(QString folder, QString key) : folder_(std::move(folder)), key_(std::move(key)) {}

TAppInstance::~TAppInstance() {
  if (server_) server_->close();
}

bool TAppInstance::Claim() {
  if (folder_.isEmpty() || !QDir(folder_).exists()) return true;
  lock_ = std::make_unique<QLockFile>(LockPath());
  // Only a lock whose process has gone counts as stale, however old it is.
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) {
    if (lock_->error() == QLockFile::LockFailedError) {
      lock_.reset();
      AskRunningInstance();
      return false;
    }
    platform::LogLine("RoofPlanHost: the instance lock " + LockPath().toStdString() + " cannot be taken");
    lock_.reset();
    return true;
  }
  // A socket left by an instance that ended without cleaning up.
  QLocalServer::removeServer(SocketPath());
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QObject::connect(server_.get(), &QLocalServer::newConnection, this, [this] { Accept(); });
  if (!server_->listen(SocketPath()))
    platform::LogLine("RoofPlanHost: a later start cannot reach this one: " + server_->errorString().toStdString());
  return true;
}

bool TAppInstance::AskRunningInstance() {
  // The running instance may still be starting: it listens right after taking the lock.
  for (int attempt = 0; attempt < 20; ++attempt) {
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (socket.waitForConnected(250)) {
      socket.write(kActivate);
      const bool sent = socket.waitForBytesWritten(1000);
      socket.disconnectFromServer();
      return sent;
    }
    QThread::msleep(100);
  }
  return false;
}

void TAppInstance::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto read = [this, socket] {
      if (!socket->canReadLine()) {
        // Nothing but the one short line is expected.
        if (socket->bytesAvailable() > 64) socket->abort();
        return;
      }
      if (socket->readLine(64) == kActivate && OnActivate) OnActivate();
      socket->disconnectFromServer();
    };
    QObject::connect(socket, &QLocalSocket::readyRead, socket, read);
    read();
  }
}

QString HostInstanceKey(const platform::Registry& registry) {
  const std::string hive = std::filesystem::absolute(registry.HiveFilePath(platform::RegistryHive::CurrentUser)).string();
  const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(hive), QCryptographicHash::Sha256);
  return "RoofPlanHost-" + QString::fromLatin1(hash.toHex().left(16));
}

QString UserRuntimeFolder() {
  // Qt checks that the folder belongs to the user and is closed to others.
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

}  // namespace hosts
