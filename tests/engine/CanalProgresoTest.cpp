/*
 * Checks the progress channel's copy rules on both its local and its shared-memory form, then what
 * only the shared form does: the block's name, size and mode, a second channel on the same name, a
 * block with no terminator, a block owned by another user or left open to others, and names it
 * cannot create. Each ReglasDeCopia test runs once per form, with a fresh channel from SetUp.
 * BloqueCompartido gives every test its own block name from a suffix and the process id, and
 * unlinks it before and after.
 */
#include "engine/interface/CanalProgreso.h"

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavisco::motor {
namespace {

// A shared block of this test alone, removed afterwards.
class BloqueCompartido {
public:
    // The parts are joined with '_' because nombreCompartido rejects '.' and '/' in a suffix, as
    // NombrePorUsuarioYSufijoSeguro checks.
    explicit BloqueCompartido(const std::string& sufijo)
        : nombre_(CanalProgreso::nombreCompartido("prueba_" + sufijo + "_" +
                                                  std::to_string(getpid()))) {
        // Unlinking first drops a block that an earlier run with the same pid may have left, so
        // the channel always creates the block itself.
        shm_unlink(nombre_.c_str());
    }
    ~BloqueCompartido() { shm_unlink(nombre_.c_str()); }
    const std::string& nombre() const { return nombre_; }

private:
    std::string nombre_;
};

// Four extra units filled with '#' show exactly which units leer wrote: with capacidad 5 and
// "Buscando...", units 0 to 3 get "Busc", unit 4 the terminator, and units 5 to 8 stay '#'.
std::u16string leerCon(const CanalProgreso& canal, std::size_t capacidad) {
    std::u16string destino(capacidad + 4, u'#');
    canal.leer(destino.data(), capacidad);
    return destino;
}

enum class Tipo { local, compartido };

class ReglasDeCopia : public testing::TestWithParam<Tipo> {
protected:
    void SetUp() override {
        canal_ = GetParam() == Tipo::local ? CanalProgreso::local()
                                           : CanalProgreso::compartido(bloque_.nombre());
    }
    BloqueCompartido bloque_{"reglas"};
    std::unique_ptr<CanalProgreso> canal_;
};

TEST_P(ReglasDeCopia, UnCanalNuevoEstaVacio) {
    EXPECT_EQ(canal_->leer(), u"");
}

// A capacity of 1 leaves room only for the terminator: unit 0 becomes '\0' and unit 1 stays '#'.
TEST_P(ReglasDeCopia, ConLargo1SeObtieneElTextoVacio) {
    canal_->escribir(u"Buscando una solución...");
    const std::u16string copia = leerCon(*canal_, 1);
    EXPECT_EQ(copia[0], u'\0');
    EXPECT_EQ(copia[1], u'#');
}

TEST_P(ReglasDeCopia, ConLargo5SeObtienenCuatroUnidadesYElTerminador) {
    canal_->escribir(u"Buscando una solución...");
    const std::u16string copia = leerCon(*canal_, 5);
    EXPECT_EQ(copia.substr(0, 6), std::u16string(u"Busc\0#", 6));
}

// The block holds 2048 units, one of them the terminator, so a 3000-unit text keeps its first
// 2047; both the pointer and the string_view overloads are checked.
TEST_P(ReglasDeCopia, UnTextoDe3000UnidadesSeCortaA2047) {
    std::u16string largo;
    for (int k = 0; k < 3000; ++k) {
        largo.push_back(static_cast<char16_t>(u'a' + k % 26));
    }
    canal_->escribir(largo.c_str());
    EXPECT_EQ(canal_->leer(), largo.substr(0, 2047));
    canal_->escribir(std::u16string_view(largo));
    EXPECT_EQ(canal_->leer(), largo.substr(0, 2047));
}

TEST_P(ReglasDeCopia, CadaTextoReemplazaEnteroAlAnterior) {
    canal_->escribir(u"Optimizando... (3/20)");
    canal_->escribir(u"done");
    EXPECT_EQ(canal_->leer(), u"done");
    // Writing a null pointer counts as writing the empty text.
    canal_->escribir(static_cast<const char16_t*>(nullptr));
    EXPECT_EQ(canal_->leer(), u"");
}

// With no destination or a capacity of zero, leer writes nothing, not even a terminator.
TEST_P(ReglasDeCopia, SinDestinoOCapacidadCeroNoHaceNada) {
    canal_->escribir(u"x");
    canal_->leer(nullptr, 10);
    char16_t uno = u'#';
    canal_->leer(&uno, 0);
    EXPECT_EQ(uno, u'#');
}

INSTANTIATE_TEST_SUITE_P(Canales, ReglasDeCopia, testing::Values(Tipo::local, Tipo::compartido));

TEST(CanalCompartido, OtroCanalDelMismoNombreVeElTextoYNoLoBorra) {
    BloqueCompartido bloque("dos");
    auto primero = CanalProgreso::compartido(bloque.nombre());
    primero->escribir(u"Se ha determinado: 1 ordenación. Continúa... ");
    auto segundo = CanalProgreso::compartido(bloque.nombre());
    EXPECT_EQ(segundo->leer(), u"Se ha determinado: 1 ordenación. Continúa... ");
    EXPECT_EQ(primero->leer(), u"Se ha determinado: 1 ordenación. Continúa... ");
    segundo->escribir(u"done");
    EXPECT_EQ(primero->leer(), u"done");
}

TEST(CanalCompartido, SeCreaConPermisos0600Y4096Bytes) {
    BloqueCompartido bloque("permisos");
    auto canal = CanalProgreso::compartido(bloque.nombre());
    const int fd = shm_open(bloque.nombre().c_str(), O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    struct stat estado {};
    ASSERT_EQ(fstat(fd, &estado), 0);
    close(fd);
    // The mask drops the file-type bits; 4096 bytes hold 2048 char16_t units.
    EXPECT_EQ(estado.st_mode & 0777, 0600u);
    EXPECT_EQ(estado.st_size, 4096);
}

// 2048 'z' units are written straight into the block, so it has no terminator; leer still stops
// after 2047 units and puts the terminator at index 2047, although the destination has room for
// 5000.
TEST(CanalCompartido, UnBloqueSinTerminadorSeLeeHasta2047Unidades) {
    BloqueCompartido bloque("sinfin");
    auto canal = CanalProgreso::compartido(bloque.nombre());
    const int fd = shm_open(bloque.nombre().c_str(), O_RDWR, 0);
    ASSERT_GE(fd, 0);
    void* mapa = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    ASSERT_NE(mapa, MAP_FAILED);
    auto* unidades = static_cast<char16_t*>(mapa);
    for (int k = 0; k < 2048; ++k) {
        unidades[k] = u'z';
    }
    std::u16string destino(5000, u'#');
    canal->leer(destino.data(), destino.size());
    EXPECT_EQ(destino.substr(0, 2048), std::u16string(2047, u'z') + u'\0');
    munmap(mapa, 4096);
}

// Only root can fchown a block to another user, so the test is skipped otherwise; compartido must
// then throw rather than use the block.
TEST(CanalCompartido, UnBloqueAjenoSeRechaza) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give a block to another user";
    }
    BloqueCompartido bloque("ajeno");
    const int fd = shm_open(bloque.nombre().c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fchown(fd, 12345, 12345), 0);
    close(fd);
    EXPECT_THROW(CanalProgreso::compartido(bloque.nombre()), std::runtime_error);
}

// The block is created beforehand with mode 0666 and no size; opening the channel sets it back to
// 0600, grows it to 4096 bytes and reads it as empty.
TEST(CanalCompartido, UnBloqueLegiblePorOtrosVuelveA0600) {
    BloqueCompartido bloque("abierto");
    const int fd = shm_open(bloque.nombre().c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fchmod(fd, 0666), 0);
    auto canal = CanalProgreso::compartido(bloque.nombre());
    struct stat estado {};
    ASSERT_EQ(fstat(fd, &estado), 0);
    close(fd);
    EXPECT_EQ(estado.st_mode & 0777, 0600u);
    EXPECT_EQ(estado.st_size, 4096);
    EXPECT_EQ(canal->leer(), u"");
}

// The name is "/dllmemfilemap." followed by the effective uid, with "." and the suffix added only
// when the suffix is not empty.
TEST(CanalCompartido, NombrePorUsuarioYSufijoSeguro) {
    const std::string base = "/dllmemfilemap." + std::to_string(geteuid());
    EXPECT_EQ(CanalProgreso::nombreCompartido(""), base);
    EXPECT_EQ(CanalProgreso::nombreCompartido("ab-1_C"), base + ".ab-1_C");
    for (const char* malo : {"../x", "a/b", "a.b", "ñ", " "}) {
        EXPECT_THROW(CanalProgreso::nombreCompartido(malo), std::runtime_error) << malo;
    }
}

// The 300-character suffix passes the character check, but shm_open cannot create the name; the
// error text must mention the progress shared memory.
TEST(CanalCompartido, UnNombreImposibleDaUnMensajeClaro) {
    try {
        CanalProgreso::compartido(CanalProgreso::nombreCompartido(std::string(300, 'x')));
        FAIL() << "a 300-character name cannot be created";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("memoria compartida del progreso"),
                  std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace tavisco::motor
