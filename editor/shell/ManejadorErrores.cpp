/*
 * Turns an exception that reached the entry point into one message box and one log line. describir
 * rethrows it to sort it by type into an Informe. informar logs that Informe's bare text before
 * showing the box, then returns the exit code.
 */
#include "editor/shell/ManejadorErrores.h"

#include "editor/shell/RegistroErrores.h"
#include "editor/store/Errores.h"

namespace tavisco::shell {

namespace {

// Returned for every reported error, whatever its type.
constexpr int kSalidaConError = 1;

// The three texts of one report: the box's body, its caption and the bare text for the log.
struct Informe {
    QString caja;
    QString titulo;
    QString registro;
};

Informe comoTexto(const QString& texto) {
    return {texto, QStringLiteral("Excepción"), texto};
}

Informe comoError(const QString& mensaje) {
    return {QStringLiteral("Ocurrió un error y la aplicación se cerrará.\n\n") + mensaje,
            QStringLiteral("Error"), mensaje};
}

// Rethrowing the stored exception lets the catch clauses sort it by type. The first clause that
// matches wins, so their order decides which shape a type gets.
Informe describir(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const wchar_t* texto) {
        return comoTexto(QString::fromWCharArray(texto));
    } catch (const char16_t* texto) {
        return comoTexto(QString::fromUtf16(texto));
    } catch (const char* texto) {
        return comoTexto(QString::fromUtf8(texto));
    } catch (const QString& texto) {
        return comoTexto(texto);
    } catch (const ErrorTexto& e) {
        return comoTexto(QString::fromStdString(e.texto()));
    } catch (const Excepcion& e) {
        return comoError(QString::fromStdString(e.mensaje()));
    } catch (const std::exception& e) {
        return comoError(QString::fromUtf8(e.what()));
    } catch (...) {
        const QString texto = QStringLiteral("Excepción. Sale.");
        return {texto, QStringLiteral("Tavisco"), texto};
    }
}

} // namespace

int ManejadorErrores::informar(std::exception_ptr error, ui::InterfazUsuario& ui,
                               const QString& carpetaRegistro) {
    const Informe informe = describir(error);
    // The line is written before the box waits for the user, so it survives a program that is
    // killed while the box is up.
    RegistroErrores::anotar(informe.registro, carpetaRegistro);
    ui.mensaje(informe.caja.toStdString(), informe.titulo.toStdString(), ui::Icono::error,
               ui::Botones::aceptar);
    return kSalidaConError;
}

} // namespace tavisco::shell
