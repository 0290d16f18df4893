#pragma once

#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tavisco::generation {

// The page "Horarios" of the main window: `BtnGenerar` "Generar", `BitBtn5` "Consultar" and the
// progress panel `POrdenar`, hidden at rest, with the engine's text (`Label1`, navy), the little
// animated picture (`LblCarita`, red), the bar (`ProgressBar1`), the time the run has taken
// (`LblTiempo`) and `BtnDetener`. Below the buttons, `ChkMejorar` "Mejorar el horario" (checked
// at start: a run improves the timetable it finds) and `BtnSemana` "Semana escolar...", which opens
// the shift's week. The bar measures the current stage when the engine says how far
// it has got, and is a busy indicator otherwise. Only the widgets and their animation live here;
// the run itself is ControlGeneracion's.
class PaginaHorarios final : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kTextoInicial = "Procesando la información...";

    explicit PaginaHorarios(QWidget* padre = nullptr);

    QPushButton* botonGenerar() const { return generar_; }
    QPushButton* botonConsultar() const { return consultar_; }
    QCheckBox* casillaMejorar() const { return mejorar_; }
    QPushButton* botonSemana() const { return semana_; }
    QFrame* panelProgreso() const { return panelProgreso_; }
    QLabel* textoProgreso() const { return textoProgreso_; }
    QLabel* carita() const { return carita_; }
    QProgressBar* barraProgreso() const { return barraProgreso_; }
    QLabel* tiempo() const { return tiempo_; }
    QPushButton* botonDetener() const { return detener_; }

    // The picture's code, 1..8, and the character it shows: ☺ ☻ ♥ ♦ ♣ ♠ • ◘.
    int codigoCarita() const { return codigoCarita_; }
    static QString glifoCarita(int codigo);

    // One tick of the animation: the picture's next code (1 after 8).
    void avanzarAnimacion();
    // The stage's progress: thousandths 0..1000 make the bar measure it; -1 (unknown) makes it a
    // busy indicator.
    void mostrarAvance(int milesimas);
    // The time the run has taken so far, in seconds ("Tiempo transcurrido: 2 min 05 s").
    void mostrarTiempo(long long segundos);
    // Back to rest: the bar empty and measuring, no time shown.
    void reposar();

private:
    QPushButton* generar_ = nullptr;
    QPushButton* consultar_ = nullptr;
    QCheckBox* mejorar_ = nullptr;
    QPushButton* semana_ = nullptr;
    QFrame* panelProgreso_ = nullptr;
    QLabel* textoProgreso_ = nullptr;
    QLabel* carita_ = nullptr;
    QProgressBar* barraProgreso_ = nullptr;
    QLabel* tiempo_ = nullptr;
    QPushButton* detener_ = nullptr;
    int codigoCarita_ = 1;
};

} // namespace tavisco::generation
