#include "editor/results/qt/TFResumen.h"

#include "editor/results/ResumenDatos.h"
#include "editor/ui/qt/Fuentes.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace tavisco::results {

namespace {

constexpr int kAnchoCliente = 523;
constexpr int kAltoCliente = 553;
constexpr int kAnchoLista = 350;
constexpr int kAltoPanel = 33;
constexpr int kAltoLetraMemo = 13;

// "Consolas" when installed, else "Courier New" (which fontconfig maps to a metric-compatible face
// such as Liberation Mono). The columns of the summary only line up in a fixed-pitch face, so
// when neither resolves to one the system's fixed-pitch font stands in.
QFont fuenteMemo() {
    QFont fuente(QFontDatabase::hasFamily(QStringLiteral("Consolas"))
                     ? QStringLiteral("Consolas")
                     : QStringLiteral("Courier New"));
    fuente.setStyleHint(QFont::TypeWriter);
    fuente.setFixedPitch(true);
    fuente.setPixelSize(kAltoLetraMemo);
    if (!QFontInfo(fuente).fixedPitch()) {
        fuente = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fuente.setPixelSize(kAltoLetraMemo);
    }
    return fuente;
}

QAction* accion(QMenu* menu, QObject* duenio, const char* nombre, const QString& texto) {
    auto* a = new QAction(texto, duenio);
    a->setObjectName(QString::fromLatin1(nombre));
    menu->addAction(a);
    return a;
}

} // namespace

TFResumen::TFResumen(ui::InterfazUsuario& ui, QWidget* duenio)
    : QMainWindow(duenio, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui_(ui) {
    construir();
}

void TFResumen::construir() {
    setObjectName(QStringLiteral("FResumen"));
    setWindowTitle(QStringLiteral("Resumen de datos"));
    setFont(ui::fuenteInterfaz());
    construirMenu();

    auto* cliente = new QWidget(this);
    cliente->setObjectName(QStringLiteral("Cliente"));
    auto* columna = new QVBoxLayout(cliente);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);

    titulo_ = new QLabel(QStringLiteral("Datos ingresados:"), cliente);
    titulo_->setObjectName(QStringLiteral("Panel1"));
    titulo_->setFixedHeight(kAltoPanel);
    titulo_->setAlignment(Qt::AlignCenter);
    titulo_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    titulo_->setWordWrap(true);
    titulo_->setMargin(2);
    titulo_->setTextFormat(Qt::PlainText);
    columna->addWidget(titulo_);

    texto_ = new QPlainTextEdit(cliente);
    texto_->setObjectName(QStringLiteral("Memo1"));
    texto_->setReadOnly(true);
    texto_->setFont(fuenteMemo());
    texto_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lines are never wrapped, so the columns stay aligned; a line wider than the window scrolls.
    texto_->setLineWrapMode(QPlainTextEdit::NoWrap);
    texto_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    texto_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    columna->addWidget(texto_, 1);
    setCentralWidget(cliente);

    setFixedSize(kAnchoCliente, kAltoCliente + menuBar()->sizeHint().height());
}

void TFResumen::construirMenu() {
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* archivo = menuBar()->addMenu(QStringLiteral("Archivo"));
    archivo->setObjectName(QStringLiteral("Archivo1"));
    QAction* guardar = accion(archivo, this, "Guardar1", QStringLiteral("Guardar"));
    QAction* guardarComo = accion(archivo, this, "Guardercomo1", QStringLiteral("Guardar como..."));
    archivo->addSeparator();
    QAction* salir = accion(archivo, this, "Salir1", QStringLiteral("Salir"));

    QMenu* edicion = menuBar()->addMenu(QStringLiteral("Edición"));
    edicion->setObjectName(QStringLiteral("Edicion1"));
    QAction* todo = accion(edicion, this, "Seleccionartodo1", QStringLiteral("Seleccionar todo"));
    QAction* copiar = accion(edicion, this, "Copiar1", QStringLiteral("Copiar"));

    connect(guardar, &QAction::triggered, this, &TFResumen::Guardar1Click);
    connect(guardarComo, &QAction::triggered, this, &TFResumen::Guardercomo1Click);
    connect(salir, &QAction::triggered, this, &QWidget::close);
    connect(todo, &QAction::triggered, this, [this] { texto_->selectAll(); });
    connect(copiar, &QAction::triggered, this, [this] { texto_->copy(); });
}

void TFResumen::mostrarResumen(const QString& titulo, const QString& texto) {
    // A list shown before leaves its caption and narrow width behind; the summary has its own.
    setWindowTitle(QStringLiteral("Resumen de datos"));
    titulo_->setText(titulo);
    mostrarLineas(ResumenDatos::lineas(texto.toStdU16String()));
    presentar(kAnchoCliente);
}

void TFResumen::mostrarLista(const QString& titulo, const QString& tituloPanel,
                             const QStringList& lineas) {
    setWindowTitle(titulo);
    std::vector<std::u16string> todas;
    for (const QString& linea : lineas) {
        // A line is one line of the text area, even if a damaged name carries a break.
        auto partes = ResumenDatos::lineas(linea.toStdU16String());
        if (partes.empty()) {
            partes.emplace_back();
        }
        todas.insert(todas.end(), partes.begin(), partes.end());
    }
    mostrarLineas(std::move(todas));
    titulo_->setText(tituloPanel);
    presentar(kAnchoLista);
}

void TFResumen::mostrarLineas(std::vector<std::u16string> lineas) {
    lineas_ = std::move(lineas);
    QStringList texto;
    texto.reserve(static_cast<qsizetype>(lineas_.size()));
    for (const std::u16string& linea : lineas_) {
        texto << QString::fromStdU16String(linea);
    }
    texto_->setPlainText(texto.join(QLatin1Char('\n')));
}

int TFResumen::anchoParaLineas() const {
    const QFontMetrics medidas(texto_->font());
    int texto = 0;
    for (const std::u16string& linea : lineas_) {
        texto = std::max(texto, medidas.horizontalAdvance(QString::fromStdU16String(linea)));
    }
    const int bordes = 2 * texto_->frameWidth() +
                       2 * static_cast<int>(texto_->document()->documentMargin()) +
                       texto_->verticalScrollBar()->sizeHint().width() + texto_->cursorWidth() + 2;
    return texto + bordes;
}

void TFResumen::presentar(int ancho) {
    // The window keeps its size unless a line would not fit: the faces that stand in for
    // "Consolas" here are wider, and a summary whose longest names no longer fit would otherwise
    // show its figures cut off. It never grows past the screen; beyond that the text scrolls.
    ancho = std::max(ancho, anchoParaLineas());
    if (const QScreen* pantalla = parentWidget() != nullptr ? parentWidget()->screen() : screen();
        pantalla != nullptr) {
        ancho = std::min(ancho, std::max(kAnchoLista, pantalla->availableGeometry().width()));
    }
    setFixedSize(ancho, kAltoCliente + menuBar()->sizeHint().height());
    if (!isVisible()) {
        // Brought up again over the centre of the main window.
        if (const QWidget* duenio = parentWidget(); duenio != nullptr) {
            move(duenio->frameGeometry().center() - QPoint(ancho / 2, height() / 2));
        }
    }
    show();
    raise();
    activateWindow();
}

void TFResumen::Guardar1Click() {
    if (guardado_) {
        guardarEn(archivo_);
        return;
    }
    Guardercomo1Click();
}

void TFResumen::Guardercomo1Click() {
    ui::DialogoArchivo dialogo;
    dialogo.titulo = "Resumen de datos";
    dialogo.filtro = "Archivo de texto (*.txt)|*.txt";
    dialogo.extension = "txt";
    dialogo.nombrePropuesto = "resumen de datos.txt";
    const auto ruta = ui_.guardarArchivo(dialogo);
    if (!ruta) {
        return;
    }
    archivo_ = *ruta;
    if (guardarEn(archivo_)) {
        guardado_ = true;
    }
}

bool TFResumen::guardarEn(const std::string& ruta) {
    const std::string bytes = ResumenDatos::bytesGuardados(lineas_);
    QSaveFile archivo(QString::fromStdString(ruta));
    // A file in a folder where no temporary file can be made is still written in place.
    archivo.setDirectWriteFallback(true);
    const bool escrito = archivo.open(QIODevice::WriteOnly) &&
                         archivo.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                             static_cast<qint64>(bytes.size()) &&
                         archivo.commit();
    if (!escrito) {
        ui_.mensaje("No se pudo guardar el resumen en \"" + ruta + "\".\n" +
                        archivo.errorString().toStdString(),
                    "Resumen de datos", ui::Icono::error, ui::Botones::aceptar);
    }
    return escrito;
}

} // namespace tavisco::results
