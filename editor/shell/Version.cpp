/*
 * Fills a Version from the four numbers the build defines and formats it at two lengths; the short
 * one also makes the main window's caption.
 */
#include "editor/shell/Version.h"

namespace tavisco::shell {

Version Version::delPrograma() {
    return {TAVISCO_VERSION_MAJOR, TAVISCO_VERSION_MINOR, TAVISCO_VERSION_PATCH,
            TAVISCO_VERSION_TWEAK};
}

QString Version::corta() const {
    return QStringLiteral("%1.%2").arg(mayor).arg(menor);
}

QString Version::completa() const {
    return QStringLiteral("%1.%2.%3.%4").arg(mayor).arg(menor).arg(revision).arg(compilacion);
}

QString tituloPrincipal() {
    return QStringLiteral("Tavisco ") + Version::delPrograma().corta();
}

} // namespace tavisco::shell
