#pragma once

#include "editor/ui/InterfazUsuario.h"

#include <QString>

class QWidget;

namespace tavisco::shell {

// The help document, "Ayuda de Tavisco.pdf", and the maker's web page.
class Ayuda {
public:
    static constexpr const char* kNombreDocumento = "Ayuda de Tavisco.pdf";

    // The document beside the program; an installed program keeps it in ../share/tavisco/.
    static QString rutaDocumento();

    // Whether the desktop has an application for PDF files (xdg-mime's default for
    // application/pdf).
    static bool hayLectorPdf();

    // Opens the document. Without a PDF reader the notice "Archivo de ayuda" comes first, and the
    // document is asked to open all the same. A missing document gives no message.
    static void abrirDocumento(ui::InterfazUsuario& ui);

    // "Sitio Web": the program's page in the browser.
    static void abrirSitioWeb();
};

} // namespace tavisco::shell
