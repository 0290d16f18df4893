#pragma once

#include "editor/store/CambiosDocumento.h"

#include <QObject>

namespace tavisco {
class DocumentoProyecto;
}

namespace tavisco::ventana {

// The project document's notifications as a Qt signal: the window connects the pages, the tree,
// the shift selector, the caption and the menu to it. It observes the document for as long as it
// lives (it must not outlive the document).
class EnlaceDocumento final : public QObject {
    Q_OBJECT

public:
    explicit EnlaceDocumento(DocumentoProyecto& documento, QObject* padre = nullptr);
    ~EnlaceDocumento() override;
    EnlaceDocumento(const EnlaceDocumento&) = delete;
    EnlaceDocumento& operator=(const EnlaceDocumento&) = delete;

signals:
    // Once per operation of the document that changed something.
    void cambiado(const tavisco::CambiosDocumento& cambios);

private:
    DocumentoProyecto& documento_;
    int observacion_;
};

} // namespace tavisco::ventana
