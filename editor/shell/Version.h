#pragma once

#include <QString>

namespace tavisco::shell {

// The program's version, compiled in from the build's project version (the Windows program reads
// it from its version resource).
struct Version {
    int mayor = 0;
    int menor = 0;
    int revision = 0;
    int compilacion = 0;

    static Version delPrograma();

    // "1.0", the version in the main window's caption.
    QString corta() const;
    // "1.0.0.0", the version in the about box.
    QString completa() const;
};

// "Tavisco " + major + "." + minor: the caption of the main window of an untitled project, by
// which a second start recognises the first.
QString tituloPrincipal();

} // namespace tavisco::shell
