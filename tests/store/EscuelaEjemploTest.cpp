// The example school, examples/escuela.tav, opened with the store as the editor opens it: its
// records keep the editor's rules, its index and group lists are the editor's, each stored
// timetable keeps the hard rules, and the file is exactly what its program writes.
#include "PruebaDocumento.h"

#include "editor/entry/analisis/AnalisisCasillas.h"
#include "editor/store/ArbolIndice.h"
#include "examples/generador/ProyectoEjemplo.h"
#include "model/ClaveGrupo.h"
#include "model/Codificacion.h"
#include "model/Factibilidad.h"
#include "model/TextoFijo.h"
#include "model/Turno.h"
#include "tests/support/LecturaArchivos.h"
#include "tests/support/ValidadorHorario.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tavisco::prueba {
namespace {

const std::string kEjemplo = TAVISCO_ESCUELA_EJEMPLO;
const std::string kMarca = "\xEF\xBB\xBF";

// The lines of one of the editor's text files: byte-order mark, UTF-8, every line ended by CR LF.
// Fails the test when the file is not so.
std::vector<std::u16string> lineasConMarca(const std::string& bytes) {
    std::vector<std::u16string> lineas;
    EXPECT_EQ(bytes.substr(0, 3), kMarca);
    if (bytes.substr(0, 3) != kMarca) {
        return lineas;
    }
    std::size_t desde = 3;
    while (desde < bytes.size()) {
        const auto fin = bytes.find("\r\n", desde);
        EXPECT_NE(fin, std::string::npos) << "la última línea no termina en CR LF";
        if (fin == std::string::npos) {
            break;
        }
        lineas.push_back(desdeUtf8(std::string_view(bytes).substr(desde, fin - desde)));
        desde = fin + 2;
    }
    return lineas;
}

struct Turnos {
    std::vector<Profesor> profesores;
    std::vector<Asignatura> asignaturas;
    std::vector<std::u16string> grupos; // the group file's lines
};

class EscuelaEjemploTest : public PruebaDocumento {
protected:
    void SetUp() override {
        PruebaDocumento::SetUp();
        abierto_ = documento().abrirProyecto(kEjemplo, false);
    }
    Resultado abierto_;

    Turnos leerTurno(Turno turno) {
        Turnos t;
        t.profesores = pruebas::leerProfesores(datos_ + archivoProfesores(turno)).value();
        t.asignaturas = pruebas::leerAsignaturas(datos_ + archivoAsignaturas(turno)).value();
        t.grupos = lineasConMarca(leer(datos_ + archivoGrupos(turno)));
        return t;
    }

    // The full name of the group with this key in the shift's group list, or empty.
    static std::u16string grupoDeClave(const Turnos& t, std::uint64_t clave) {
        for (const auto& g : t.grupos) {
            if (claveGrupo(g) == clave) {
                return g;
            }
        }
        return {};
    }
};

TEST_F(EscuelaEjemploTest, SeAbreComoUnProyectoGuardadoPorElEditor) {
    EXPECT_TRUE(abierto_.hecho);
    EXPECT_EQ(textos(abierto_), std::vector<std::string>{});
    EXPECT_EQ(documento().titulo(), "Tavisco 1.0 - escuela");
    EXPECT_EQ(nombres(datos_),
              (std::vector<std::string>{"acma\xC3\xB1"
                                        "ana.dat",
                                        "acnoche.dat", "actarde.dat",
                                        "grupos_ma\xC3\xB1"
                                        "ana.dat",
                                        "grupos_noche.dat", "grupos_tarde.dat", "horario1.dat",
                                        "horario2.dat", "horario3.dat", "huella_horario1.dat",
                                        "huella_horario2.dat", "huella_horario3.dat", "indice.dat",
                                        "mat1.dat", "mat2.dat", "mat3.dat"}));
    // Each timetable was made from the data the project holds.
    for (Turno turno = kPrimerTurno; turno <= kUltimoTurno; ++turno) {
        EXPECT_EQ(documento().estadoHorario(turno), HuellaHorario::Estado::vigente);
    }
}

class TurnoDelEjemplo : public EscuelaEjemploTest, public testing::WithParamInterface<Turno> {};

TEST_P(TurnoDelEjemplo, LosRegistrosCumplenLasReglasDelEditor) {
    const Turnos t = leerTurno(GetParam());
    ASSERT_FALSE(t.profesores.empty());
    ASSERT_FALSE(t.asignaturas.empty());

    // Teachers: ids 1..n in file order, names present and distinct by name.
    for (std::size_t i = 0; i < t.profesores.size(); ++i) {
        const Profesor& p = t.profesores[i];
        EXPECT_EQ(p.id, static_cast<std::int32_t>(i + 1));
        EXPECT_FALSE(textoDe(p.nombre).empty());
        EXPECT_FALSE(textoDe(p.apellido).empty());
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(igualesPorNombre(p.nombre, t.profesores[j].nombre) &&
                         igualesPorNombre(p.apellido, t.profesores[j].apellido))
                << aUtf8(textoDe(p.apellido)) << " dos veces";
        }
    }

    // Subjects: all live, each of a teacher and a listed group, numbers unique per teacher, hours
    // and slots as the subjects' page stores them, feasible.
    std::set<std::pair<std::int32_t, std::int32_t>> numeros;
    std::set<std::uint64_t> clavesUsadas;
    for (std::size_t i = 0; i < t.asignaturas.size(); ++i) {
        const Asignatura& a = t.asignaturas[i];
        const std::string quien = aUtf8(textoDe(a.nombre)) + " de " + aUtf8(textoDe(a.grupo));
        SCOPED_TRACE(quien);
        EXPECT_FALSE(textoDe(a.nombre).empty());
        EXPECT_GE(a.profesor, 1);
        EXPECT_LE(a.profesor, static_cast<std::int32_t>(t.profesores.size()));
        EXPECT_GE(a.numero, 1);
        EXPECT_LE(a.numero, 54);
        EXPECT_TRUE(numeros.insert({a.profesor, a.numero}).second) << "número repetido";
        const std::u16string grupo = grupoDeClave(t, a.claveGrupo);
        ASSERT_FALSE(grupo.empty()) << "grupo que no está en la lista";
        EXPECT_EQ(textoDe(a.grupo), grupo.substr(0, 29));
        clavesUsadas.insert(a.claveGrupo);
        EXPECT_GE(a.horasSemanales, 1);
        EXPECT_GE(a.maxDiaria, 1);
        EXPECT_LE(a.maxDiaria, 9);
        EXPECT_GE(a.contiguidad, kIndiferente);
        EXPECT_LE(a.contiguidad, kImperativa);
        int marcadas = 0;
        for (const char16_t c : a.disponible) {
            EXPECT_TRUE(c == u'1' || c == 0);
            marcadas += c == u'1' ? 1 : 0;
        }
        EXPECT_EQ(a.horasDisponibles, marcadas);
        EXPECT_GE(a.horasDisponibles, a.horasSemanales);
        EXPECT_TRUE(esFactible(a));
        EXPECT_TRUE(std::all_of(std::begin(a.pesos), std::end(a.pesos),
                                [](std::int32_t v) { return v == 0; }));
        EXPECT_TRUE(std::all_of(std::begin(a.relleno), std::end(a.relleno),
                                [](std::uint8_t v) { return v == 0; }));
        for (std::size_t j = 0; j < i; ++j) {
            const Asignatura& b = t.asignaturas[j];
            EXPECT_FALSE(a.profesor == b.profesor && a.claveGrupo == b.claveGrupo &&
                         igualesPorNombre(a.nombre, b.nombre))
                << "la misma asignatura dos veces";
        }
    }

    // The group list: sorted as the list box sorts, each group once (case aside), and each one
    // taught.
    EXPECT_EQ(clavesUsadas.size(), t.grupos.size());
    for (std::size_t i = 1; i < t.grupos.size(); ++i) {
        EXPECT_LT(ArbolIndice::compararTextos(t.grupos[i - 1], t.grupos[i]), 0)
            << aUtf8(t.grupos[i - 1]) << " / " << aUtf8(t.grupos[i]);
    }
}

TEST_P(TurnoDelEjemplo, ElHorarioGuardadoCumpleLasReglas) {
    const Turnos t = leerTurno(GetParam());
    bool sobrante = false;
    const auto grilla = pruebas::leerGrilla(datos_ + archivoHorario(GetParam()), &sobrante);
    ASSERT_TRUE(grilla.has_value());
    EXPECT_FALSE(sobrante);
    EXPECT_EQ(grilla->size(), t.grupos.size() * 54);
    EXPECT_EQ(pruebas::ValidadorHorario(t.asignaturas).revisar(*grilla),
              std::vector<std::string>{});
}

// Every subject passes the editor's global check as "Aplicar" makes it on an existing subject: the
// stored version taken out, the subject added again, some slot still possible for its group and
// its teacher. A user who opens one of them and applies it unchanged is never refused.
TEST_P(TurnoDelEjemplo, CadaAsignaturaPasaElAnalisisDelEditor) {
    const Turnos t = leerTurno(GetParam());
    for (std::size_t i = 0; i < t.asignaturas.size(); ++i) {
        const Asignatura& a = t.asignaturas[i];
        if (a.numero == 0) {
            continue;
        }
        std::vector<Asignatura> lista = t.asignaturas;
        lista[i] = asignaturaEnBlanco();
        lista.push_back(a);
        EXPECT_TRUE(
            analisis::hayCasillaPosible(analisis::calcularMascara(lista, a.claveGrupo, a.profesor)))
            << aUtf8(textoDe(a.nombre)) << " " << aUtf8(textoDe(a.grupo));
    }
}

INSTANTIATE_TEST_SUITE_P(Turnos, TurnoDelEjemplo, testing::Values(1u, 2u, 3u),
                         [](const testing::TestParamInfo<Turno>& prueba) {
                             return aUtf8(nombreTurno(prueba.param)) == "Mañana"
                                        ? std::string("Manana")
                                        : aUtf8(nombreTurno(prueba.param));
                         });

TEST_F(EscuelaEjemploTest, UnaEscuelaRealista) {
    const Turnos manana = leerTurno(1);
    const Turnos tarde = leerTurno(2);
    const Turnos noche = leerTurno(3);
    EXPECT_GE(manana.grupos.size(), 12u);
    EXPECT_GE(manana.profesores.size(), 30u);
    for (const Turnos* otro : {&tarde, &noche}) {
        EXPECT_LT(otro->grupos.size(), manana.grupos.size());
        EXPECT_LT(otro->profesores.size(), manana.profesores.size());
    }

    // Every kind of contiguity in the morning, and teachers who cannot come on some weekday:
    // none of their subjects has a slot on it, while the shift has classes every weekday.
    std::set<std::int32_t> contiguidades;
    std::map<std::int32_t, std::set<int>> diasDe;
    std::set<int> diasDelTurno;
    for (const Asignatura& a : manana.asignaturas) {
        contiguidades.insert(a.contiguidad);
        for (int s = 0; s < 54; ++s) {
            if (a.disponible[s] == u'1') {
                diasDe[a.profesor].insert(s / 9);
                diasDelTurno.insert(s / 9);
            }
        }
    }
    EXPECT_EQ(contiguidades, (std::set<std::int32_t>{kIndiferente, kDeseable, kImperativa}));
    EXPECT_EQ(diasDelTurno, (std::set<int>{0, 1, 2, 3, 4}));
    const auto conDiaLibre = std::count_if(diasDe.begin(), diasDe.end(), [&](const auto& par) {
        return par.second.size() < diasDelTurno.size();
    });
    EXPECT_GT(conDiaLibre, 0);
}

TEST_F(EscuelaEjemploTest, ElIndiceListaCadaProfesorYAsignaturaEnOrden) {
    const std::string bytes = leer(datos_ + "indice.dat");
    const std::vector<std::u16string> lineas = lineasConMarca(bytes);

    // What the tree must hold: shift -> teacher -> subjects, from the records.
    std::vector<std::u16string> esperadas;
    for (Turno turno = 1; turno <= 3; ++turno) {
        const Turnos t = leerTurno(turno);
        esperadas.push_back(ArbolIndice::textoTurno(static_cast<int>(turno)));
        std::vector<std::pair<std::u16string, std::vector<std::u16string>>> profesores;
        for (const Profesor& p : t.profesores) {
            std::vector<std::u16string> materias;
            for (const Asignatura& a : t.asignaturas) {
                if (a.profesor == p.id) {
                    materias.push_back(textoDe(a.nombre) + u" \u00B7 " +
                                       grupoDeClave(t, a.claveGrupo));
                }
            }
            const auto orden = [](const auto& x, const auto& y) {
                return ArbolIndice::compararTextos(x, y) < 0;
            };
            std::sort(materias.begin(), materias.end(), orden);
            profesores.push_back({textoDe(p.apellido) + u", " + textoDe(p.nombre), materias});
        }
        std::sort(profesores.begin(), profesores.end(), [](const auto& x, const auto& y) {
            return ArbolIndice::compararTextos(x.first, y.first) < 0;
        });
        for (const auto& [profesor, materias] : profesores) {
            esperadas.push_back(u"\t" + profesor);
            for (const auto& m : materias) {
                esperadas.push_back(u"\t\t" + m);
            }
        }
    }
    EXPECT_EQ(lineas, esperadas);

    // And it is what the store writes for that tree.
    ArbolIndice arbol;
    arbol.leer(bytes);
    EXPECT_EQ(arbol.escribir(CodificacionIndice::utf8ConMarca), bytes);
}

TEST_F(EscuelaEjemploTest, ElArchivoEsElQueEscribeSuPrograma) {
    const std::string regenerado = base_ + "regenerado.tav";
    ejemplo::escribirProyectoEjemplo(regenerado);
    EXPECT_TRUE(leer(regenerado) == leer(kEjemplo))
        << "examples/escuela.tav no es lo que escribe su programa; vuelva a escribirlo con "
           "build/bin/tavisco-escuela-ejemplo examples/escuela.tav (examples/LEAME.md)";
}

} // namespace
} // namespace tavisco::prueba
