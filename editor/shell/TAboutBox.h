#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tavisco::shell {

// The about box: the program's artwork, name, version, the user's login name and the maker's web
// address, with "OK". Modal, 503 x 320, centred on its owner.
class TAboutBox final : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* propietario);

    // The login name of the current user ("" when the system gives none).
    static QString nombreUsuario();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QLabel* enlace_;
};

} // namespace tavisco::shell
