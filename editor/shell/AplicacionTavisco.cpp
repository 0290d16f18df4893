#include "editor/shell/AplicacionTavisco.h"

#include "editor/ui/qt/Iconos.h"

#include <QLibraryInfo>
#include <QTranslator>
#include <utility>

namespace tavisco::shell {

AplicacionTavisco::AplicacionTavisco(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Tavisco"));
    // No display name: the toolkit would append it to every window's caption ("Tavisco 1.0 —
    // Tavisco"); the captions already carry the program's name.
    setOrganizationName(QStringLiteral("Brenwolde"));
    setDesktopFileName(QStringLiteral("tavisco"));
    setWindowIcon(ui::iconoPrograma());
    setQuitOnLastWindowClosed(true);
    // The toolkit's own dialogs (file dialogs, their buttons) speak Spanish like the program.
    auto* traductor = new QTranslator(this);
    if (traductor->load(QStringLiteral("qtbase_es"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(traductor);
    }
}

bool AplicacionTavisco::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        if (!error_) {
            error_ = std::current_exception();
        }
        exit(1);
        return true;
    }
}

void AplicacionTavisco::relanzarError() {
    if (error_) {
        std::rethrow_exception(std::exchange(error_, nullptr));
    }
}

} // namespace tavisco::shell
