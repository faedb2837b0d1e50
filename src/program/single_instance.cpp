// The single-instance socket.
#include "program/single_instance.h"

#include <QLocalSocket>

namespace program {

// The user part comes from USER, then USERNAME, then the literal "user". For example, title "T"
// with USER "x" gives "T-x".
QString SingleInstance::identityFor(const QString& applicationTitle) {
  QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME", "user"));
  return applicationTitle + "-" + user;
}

bool SingleInstance::notifyRunning(const QString& identity) {
  QLocalSocket socket;
  socket.connectToServer(identity);
  // If no server answers within half a second, no instance is running. The caller then goes on and
  // listens under this identity itself.
  if (!socket.waitForConnected(500)) return false;
  socket.write("raise\n");
  socket.waitForBytesWritten(500);
  socket.disconnectFromServer();
  return true;
}

SingleInstance::SingleInstance(const QString& identity, std::function<void()> raise) {
  QLocalServer::removeServer(identity);  // a socket left by a crashed run
  server_.listen(identity);
  // Every pending connection is scheduled for deletion without reading its bytes. `raise` runs
  // once per connection, so the "raise" text itself is never checked.
  QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this, raise] {
    while (QLocalSocket* connection = server_.nextPendingConnection()) {
      connection->deleteLater();
      raise();
    }
  });
}

}  // namespace program
