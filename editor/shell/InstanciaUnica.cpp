#include "editor/shell/InstanciaUnica.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace tavisco::shell {

namespace {

constexpr int kEsperaMs = 1000;
const QByteArray kActivar = QByteArrayLiteral("activate\n");

} // namespace

InstanciaUnica::InstanciaUnica(QString nombre, QObject* padre)
    : QObject(padre), nombre_(nombre.isEmpty() ? nombrePredeterminado() : std::move(nombre)) {}

InstanciaUnica::~InstanciaUnica() = default;

QString InstanciaUnica::nombrePredeterminado() {
    const QString nombre = QStringLiteral("TaviscoQuorvane") + QString::number(getuid());
    // The user's runtime folder is private to the user; the shared temporary folder is the
    // fallback, where the socket's owner is checked before it is trusted.
    const QString privada = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!privada.isEmpty() && QDir::isAbsolutePath(privada) && QFileInfo(privada).isDir()) {
        return QDir(privada).filePath(nombre);
    }
    return nombre;
}

bool InstanciaUnica::avisarInstanciaPrevia() {
    // A socket of that name made by another user is not our earlier instance: it could keep the
    // editor from starting at all.
    const QString ruta = QDir::isAbsolutePath(nombre_) ? nombre_ : QDir::temp().filePath(nombre_);
    if (QFileInfo info(ruta); info.exists() && info.ownerId() != getuid()) {
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(nombre_);
    if (!socket.waitForConnected(kEsperaMs)) {
        return false;
    }
    socket.write(kActivar);
    socket.waitForBytesWritten(kEsperaMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(kEsperaMs);
    }
    return true;
}

bool InstanciaUnica::escuchar() {
    if (servidor_ == nullptr) {
        servidor_ = new QLocalServer(this);
        servidor_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(servidor_, &QLocalServer::newConnection, this, &InstanciaUnica::atenderConexion);
    }
    if (servidor_->listen(nombre_)) {
        return true;
    }
    // Nobody answered on the name, so what is there is a stale socket file.
    QLocalServer::removeServer(nombre_);
    return servidor_->listen(nombre_);
}

void InstanciaUnica::atenderConexion() {
    while (QLocalSocket* socket = servidor_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->canReadLine() && socket->readLine() == kActivar) {
                emit activacionPedida();
            }
        });
    }
}

} // namespace tavisco::shell
