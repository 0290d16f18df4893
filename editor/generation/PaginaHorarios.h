#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tavisco::generation {

// The page "Horarios" of the main window: `BtnGenerar` "Generar", `BitBtn5` "Consultar" and the
// progress panel `POrdenar`, hidden at rest, with the engine's text (`Label1`, navy), the little
// animated picture (`LblCarita`, red), the bar (`ProgressBar1`), the time the run has taken
// (`LblTiempo`) and `BtnDetener`. The bar measures the current stage when the engine says how far
// it has got, and is a busy indicator otherwise. Only the widgets and their animation live here;
// the run itself is ControlGeneracion's.
class PaginaHorarios final : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kTextoInicial = "Procesando la información...";

    explicit PaginaHorarios(QWidget* padre = nullptr);

    QPushButton* BtnGenerar() const { return BtnGenerar_; }
    QPushButton* BitBtn5() const { return BitBtn5_; }
    QFrame* POrdenar() const { return POrdenar_; }
    QLabel* Label1() const { return Label1_; }
    QLabel* LblCarita() const { return LblCarita_; }
    QProgressBar* ProgressBar1() const { return ProgressBar1_; }
    QLabel* LblTiempo() const { return LblTiempo_; }
    QPushButton* BtnDetener() const { return BtnDetener_; }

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
    QPushButton* BtnGenerar_ = nullptr;
    QPushButton* BitBtn5_ = nullptr;
    QFrame* POrdenar_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* LblCarita_ = nullptr;
    QProgressBar* ProgressBar1_ = nullptr;
    QLabel* LblTiempo_ = nullptr;
    QPushButton* BtnDetener_ = nullptr;
    int codigoCarita_ = 1;
};

} // namespace tavisco::generation
