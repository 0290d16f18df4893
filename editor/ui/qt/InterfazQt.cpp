/*
 * Shows the editor's dialogs with Qt widgets. Each dialog is modal over propietario_ and is
 * discarded when the call returns. Message boxes map the interface's icons and button sets onto
 * QMessageBox and turn the pressed button back into a Respuesta; a message with details gets a
 * dialog of its own. The file dialogs turn the "description|patterns" filter string into Qt name
 * filters, and the save dialog also keeps the default suffix in step with the filter the user
 * picks.
 */
#include "editor/ui/qt/InterfazQt.h"

#include "editor/ui/qt/DialogoNoticia.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

namespace tavisco::ui {

namespace {

QString qs(const std::string& texto) {
    // Texts and paths are UTF-8, which is what fromStdString reads.
    return QString::fromStdString(texto);
}

QMessageBox::Icon iconoQt(Icono icono) {
    switch (icono) {
    case Icono::error:
        return QMessageBox::Critical;
    case Icono::informacion:
        return QMessageBox::Information;
    case Icono::pregunta:
        return QMessageBox::Question;
    case Icono::advertencia:
        return QMessageBox::Warning;
    case Icono::ninguno:
        break;
    }
    return QMessageBox::NoIcon;
}

// Used by the details dialog, which always shows a picture. Unlike iconoQt, it falls back to the
// information picture when no icon is asked for.
QStyle::StandardPixmap iconoEstilo(Icono icono) {
    switch (icono) {
    case Icono::error:
        return QStyle::SP_MessageBoxCritical;
    case Icono::pregunta:
        return QStyle::SP_MessageBoxQuestion;
    case Icono::advertencia:
        return QStyle::SP_MessageBoxWarning;
    case Icono::informacion:
    case Icono::ninguno:
        break;
    }
    return QStyle::SP_MessageBoxInformation;
}

// Qt's own file dialog opens small enough to cut the names, sizes and dates of its list: it
// starts at a size that shows them whole, within the screen it opens on.
void tamanoComodo(QFileDialog& caja) {
    QSize tamano(820, 500);
    if (const QScreen* pantalla = caja.screen()) {
        // The size is capped at nine tenths of the available screen area, then raised to the
        // dialog's own size hint, which wins over the cap.
        tamano = tamano.boundedTo(pantalla->availableGeometry().size() * 9 / 10);
    }
    caja.resize(tamano.expandedTo(caja.sizeHint()));
    // The list gives the name what the size, type and date leave, and the places on the left
    // show their names whole.
    if (auto* lista = caja.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* cabecera = lista->header();
        cabecera->setStretchLastSection(false);
        cabecera->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Every column fits its content, except the name column, which takes the rest of the
        // width.
        cabecera->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    if (auto* division = caja.findChild<QSplitter*>(QStringLiteral("splitter"))) {
        // The places pane gets 170 pixels and the list gets the remaining width.
        division->setSizes({170, tamano.width() - 170});
    }
}

} // namespace

Respuesta InterfazQt::mensaje(const std::string& texto, const std::string& titulo, Icono icono,
                              Botones botones, bool segundoPredeterminado) {
    // The box starts without buttons; the buttons are added below with the captions given there.
    QMessageBox caja(iconoQt(icono), qs(titulo), qs(texto), QMessageBox::NoButton, propietario_);
    caja.setObjectName(QStringLiteral("CajaMensaje"));
    QPushButton* primero = nullptr;
    QPushButton* segundo = nullptr;
    QPushButton* cancelar = nullptr;
    switch (botones) {
    case Botones::aceptar:
        primero = caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
        // In a one-button box, Escape acts as "Aceptar". The Sí/No box sets no escape button.
        caja.setEscapeButton(primero);
        break;
    case Botones::siNo:
        primero = caja.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
        segundo = caja.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        break;
    case Botones::siNoCancelar:
        primero = caja.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
        segundo = caja.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        cancelar = caja.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        caja.setEscapeButton(cancelar);
        break;
    }
    // The second-button default only applies when a second button exists, so it is ignored for an
    // "Aceptar" box.
    caja.setDefaultButton(segundoPredeterminado && segundo ? segundo : primero);
    caja.exec();
    const auto* pulsado = caja.clickedButton();
    // A one-button box returns aceptar however it was closed.
    if (botones == Botones::aceptar) {
        return Respuesta::aceptar;
    }
    if (pulsado == primero) {
        return Respuesta::si;
    }
    if (pulsado == segundo) {
        return Respuesta::no;
    }
    // Reached by "Cancelar", or by closing the box without pressing Sí or No.
    return Respuesta::cancelar;
}

void InterfazQt::mensajeConDetalles(const std::string& texto, const std::string& titulo,
                                    Icono icono, const std::string& detalles) {
    // Without details, the plain box is enough.
    if (detalles.empty()) {
        mensaje(texto, titulo, icono, Botones::aceptar);
        return;
    }
    // A message box keeps its details folded away; the reasons are what the user needs next, so
    // this box shows them open below the message, in a read-only text that scrolls when long.
    QDialog caja(propietario_);
    caja.setObjectName(QStringLiteral("CajaMensaje"));
    caja.setWindowTitle(qs(titulo));
    // The widgets are created without a parent. Adding them to the layout of caja below makes caja
    // their owner, so they are destroyed with it.
    auto* dibujo = new QLabel;
    const int lado = caja.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &caja);
    dibujo->setPixmap(caja.style()->standardIcon(iconoEstilo(icono), nullptr, &caja).pixmap(lado));
    dibujo->setAlignment(Qt::AlignTop);
    auto* etiqueta = new QLabel(qs(texto));
    etiqueta->setWordWrap(true);
    auto* area = new QPlainTextEdit(qs(detalles));
    area->setObjectName(QStringLiteral("Detalles"));
    area->setReadOnly(true);
    const QFontMetrics medidas(area->font());
    // Rows are estimated as one per 80 bytes, plus one per line break, plus one, kept within 4 to
    // 18. For example, 200 bytes with 2 line breaks give 2 + 1 + 2 = 5 rows, and a 3000-byte text
    // gives 18.
    const int lineas =
        std::clamp(static_cast<int>(detalles.size() / 80) + 1 +
                       static_cast<int>(std::count(detalles.begin(), detalles.end(), '\n')),
                   4, 18);
    // As wide as the longest line, within bounds, so that a list of reasons reads one per line.
    int masAncha = 0;
    for (const QString& linea : qs(detalles).split(QLatin1Char('\n'))) {
        masAncha = std::max(masAncha, medidas.horizontalAdvance(linea));
    }
    // The horizontal room the text area spends outside its text: both frames, both document
    // margins, a vertical scroll bar and 4 spare pixels.
    const int margen = 2 * area->frameWidth() +
                       2 * static_cast<int>(area->document()->documentMargin()) +
                       caja.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    const int anchoMinimo = medidas.averageCharWidth() * 84;
    const QScreen* pantalla = propietario_ ? propietario_->screen() : caja.screen();
    // Four fifths of the available screen width, less 80 pixels, but never below the 84-character
    // minimum. An available width of 1920 gives 1456. Without a screen, the width stays at the
    // minimum.
    const int anchoMaximo =
        std::max(anchoMinimo, pantalla ? pantalla->availableGeometry().width() * 4 / 5 - 80 : 0);
    area->setMinimumSize(std::clamp(masAncha + margen, anchoMinimo, anchoMaximo),
                         medidas.lineSpacing() * lineas + 2 * area->frameWidth() + 10);
    auto* botones = new QDialogButtonBox;
    QPushButton* aceptar =
        botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    aceptar->setDefault(true);
    QObject::connect(botones, &QDialogButtonBox::accepted, &caja, &QDialog::accept);
    auto* rejilla = new QGridLayout(&caja);
    rejilla->setHorizontalSpacing(14);
    rejilla->addWidget(dibujo, 0, 0);
    rejilla->addWidget(etiqueta, 0, 1);
    rejilla->addWidget(area, 1, 0, 1, 2);
    rejilla->addWidget(botones, 2, 0, 1, 2);
    rejilla->setColumnStretch(1, 1);
    // Only the details row and the text column take the extra space when the box grows.
    rejilla->setRowStretch(1, 1);
    // A few reasons get a small box, a long list the bounded height above; the user may enlarge it.
    caja.resize(caja.sizeHint().width(), caja.minimumSizeHint().height());
    caja.exec();
}

void InterfazQt::mostrar(const std::string& texto) {
    // The plain message is a box with the caption "Tavisco", no icon and one button.
    mensaje(texto, "Tavisco", Icono::ninguno, Botones::aceptar);
}

void InterfazQt::noticia(const std::string& texto, const std::string& titulo) {
    DialogoNoticia dialogo(qs(texto), qs(titulo), propietario_);
    dialogo.exec();
}

QStringList InterfazQt::filtrosQt(const std::string& filtro) {
    const QStringList partes = qs(filtro).split(QLatin1Char('|'));
    QStringList filtros;
    // Parts are taken in pairs of description and patterns, and a trailing description without
    // patterns is dropped. "Archivo de Tavisco|*.tav" gives "Archivo de Tavisco (*.tav)".
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QString patrones = partes[i + 1];
        // Patterns separated by ';' become the space-separated list Qt expects, so "*.txt;*.csv"
        // turns into "(*.txt *.csv)".
        patrones.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString entreParentesis = QStringLiteral(" (") + patrones + QLatin1Char(')');
        // A description that already shows its patterns ("Archivo de texto (*.txt)") keeps them
        // once.
        filtros << (partes[i].endsWith(entreParentesis) ? partes[i] : partes[i] + entreParentesis);
    }
    return filtros;
}

QString InterfazQt::extensionDeFiltro(const QString& filtro) {
    // Reads the last parenthesised group. If there is no group, or the last ')' comes before the
    // last '(', the extension is empty.
    const qsizetype abre = filtro.lastIndexOf(QLatin1Char('('));
    const qsizetype cierra = filtro.lastIndexOf(QLatin1Char(')'));
    if (abre < 0 || cierra < abre) {
        return {};
    }
    const QString primero = filtro.mid(abre + 1, cierra - abre - 1)
                                .split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                .value(0);
    if (!primero.startsWith(QStringLiteral("*."))) {
        return {};
    }
    const QString extension = primero.mid(2);
    const bool comodines = extension.contains(QLatin1Char('*')) ||
                           extension.contains(QLatin1Char('?')) ||
                           extension.contains(QLatin1Char('['));
    return comodines ? QString() : extension;
}

std::optional<std::string> InterfazQt::abrirArchivo(const DialogoArchivo& dialogo) {
    QFileDialog caja(propietario_,
                     dialogo.titulo.empty() ? QStringLiteral("Abrir") : qs(dialogo.titulo));
    caja.setObjectName(QStringLiteral("OpenDialog1"));
    caja.setAcceptMode(QFileDialog::AcceptOpen);
    caja.setFileMode(QFileDialog::ExistingFile);
    // Symbolic links are returned as chosen, not resolved to their targets.
    caja.setOption(QFileDialog::DontResolveSymlinks);
    caja.setNameFilters(filtrosQt(dialogo.filtro));
    caja.setDefaultSuffix(qs(dialogo.extension));
    caja.setSizeGripEnabled(true);
    tamanoComodo(caja);
    // A cancelled dialog, or an accepted one with no file selected, gives no value. Otherwise the
    // first selected path is returned.
    if (caja.exec() != QDialog::Accepted || caja.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return caja.selectedFiles().constFirst().toStdString();
}

std::optional<std::string> InterfazQt::guardarArchivo(const DialogoArchivo& dialogo) {
    QFileDialog caja(propietario_,
                     dialogo.titulo.empty() ? QStringLiteral("Guardar como") : qs(dialogo.titulo));
    caja.setObjectName(QStringLiteral("SaveDialog1"));
    caja.setAcceptMode(QFileDialog::AcceptSave);
    caja.setFileMode(QFileDialog::AnyFile);
    const QStringList filtros = filtrosQt(dialogo.filtro);
    caja.setNameFilters(filtros);
    caja.setDefaultSuffix(qs(dialogo.extension));
    // With several formats on offer, the filter of the default extension is the one shown first,
    // and a bare name gets the extension of the filter the user picks (none for a folder).
    if (filtros.size() > 1) {
        for (const QString& f : filtros) {
            // The default extension's filter is found by comparing extensionDeFiltro of each
            // filter. With no default extension, no filter is preselected.
            if (!dialogo.extension.empty() && extensionDeFiltro(f) == qs(dialogo.extension)) {
                caja.selectNameFilter(f);
                break;
            }
        }
        // The connection belongs to caja and ends with it, so the lambda never outlives the caja
        // it captures by reference.
        QObject::connect(&caja, &QFileDialog::filterSelected, &caja, [&caja](const QString& f) {
            // Picking a filter with no fixed extension clears the suffix, so a bare name is kept
            // as typed.
            caja.setDefaultSuffix(extensionDeFiltro(f));
        });
    }
    caja.setSizeGripEnabled(true);
    tamanoComodo(caja);
    if (!dialogo.nombrePropuesto.empty()) {
        caja.selectFile(qs(dialogo.nombrePropuesto));
    }
    if (caja.exec() != QDialog::Accepted || caja.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return caja.selectedFiles().constFirst().toStdString();
}

} // namespace tavisco::ui
