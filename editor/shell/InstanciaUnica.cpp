#include "editor/shell/InstanciaUnica.h"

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
    return QStringLiteral("TaviscoQuorvane") + QString::number(getuid());
}

bool InstanciaUnica::avisarInstanciaPrevia() {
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
