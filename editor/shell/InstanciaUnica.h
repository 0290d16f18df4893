#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace tavisco::shell {

// One running editor per user. The first instance listens on a local socket named
// "TaviscoQuorvane" + the user id, in the user's runtime folder when there is one (only that
// user may connect); a later start finds it, sends "activate" and ends, and the first instance is
// told through `activacionPedida`. A socket owned by another user is never trusted.
class InstanciaUnica final : public QObject {
    Q_OBJECT

public:
    // `nombre` empty: "TaviscoQuorvane" followed by the user id. Tests pass a name of their own.
    explicit InstanciaUnica(QString nombre = {}, QObject* padre = nullptr);
    ~InstanciaUnica() override;

    static QString nombrePredeterminado();
    const QString& nombre() const { return nombre_; }

    // True when an earlier instance answered; it has been asked to come forward.
    bool avisarInstanciaPrevia();

    // Starts listening as the first instance. A socket left behind by an instance that ended
    // abnormally is removed first. Returns false when listening fails (the editor still runs).
    bool escuchar();

signals:
    void activacionPedida();

private:
    void atenderConexion();

    QString nombre_;
    QLocalServer* servidor_ = nullptr;
};

} // namespace tavisco::shell
