#pragma once

// The engine an area's tests of a firm's stored data run on, as one fixture is told it: the
// firm's shared databases in its control folder's files, or on the tests' own database server,
// where the firm's settings place them (each database in its schema of the test process's own
// database there, as BasesFirma gives it). A suite runs on both by BVX_NOS_DOIS_MOTORES: each
// engine an instance of its own, which the test runner runs as a suite of its own, so the
// server's variant runs beside the files' rather than after it.

#include "firm/BasesFirma.h"
#include "firm/EmpresasGrupo.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "support/ServidorBaseDados.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

enum class Motor { Ficheiro, Servidor };

inline std::ostream &operator<<(std::ostream &os, Motor m)
{
    return os << (m == Motor::Ficheiro ? "Ficheiro" : "Servidor");
}

// The engine a fixture runs on, chosen in its constructor (motor = Motor::Servidor, or the
// parameter). Choosing the server where none was started skips the test there and then: the test
// runner runs nothing of a fixture its constructor skipped, no set-up of any class in it, so none
// can go on past the skip. Chosen once the set-up has begun, it fails the test instead.
class MotorEscolhido
{
public:
    MotorEscolhido &operator=(Motor m)
    {
        if (m_fixo) {
            ADD_FAILURE() << "the engine is chosen in the fixture's constructor, before any set-up";
            return *this;
        }
        // Skipped already, the test cannot run on files after all.
        if (m_saltou && m != Motor::Servidor)
            ADD_FAILURE() << "the engine is chosen once: a constructor chose files after another chose the server";
        m_motor = m;
        if (m == Motor::Servidor && !servidorteste::endereco()) {
            m_saltou = true;
            salta();
        }
        return *this;
    }
    operator Motor() const { return m_motor; }
    // The set-up has begun: the engine stays as it is, and a server chosen where none was started
    // was chosen too late to skip.
    void fixa()
    {
        m_fixo = true;
        if (m_motor == Motor::Servidor && !servidorteste::endereco())
            ADD_FAILURE() << "the engine is chosen in the fixture's constructor, before any set-up";
    }

private:
    static void salta() { GTEST_SKIP() << servidorteste::semServidor(); }

    Motor m_motor = Motor::Ficheiro;
    bool m_fixo = false;
    bool m_saltou = false;
};

// Where a test's firm keeps its shared databases.
class MotorFirma
{
public:
    // Before any database of the firm is made: on the server, the firm at indice (the firm in use
    // when none is given) is told by its settings that its control folder is pastaControlo and
    // that its shared databases live on the test process's database of the server, none of them
    // there yet; the program's own look-up by folder (BasesFirma::Base) then finds them there.
    // The caller has skipped a server's test where no server was started (BVX_PRECISA_SERVIDOR).
    void coloca(Motor m, const QString &pastaControlo, int indice = -1)
    {
        motor = m;
        pasta = pastaControlo;
        lugar = {};
        if (motor == Motor::Ficheiro)
            return;
        lugar.servidor = *servidorteste::baseDoProcesso();
        QStringList esquemas;
        for (const char *nome : BasesFirma::NomesBases())
            esquemas << BasesFirma::EsquemaDe(QString::fromLatin1(nome));
        servidorteste::esvaziaEsquemas(esquemas);
        const int empresa = indice >= 0 ? indice : EmpresasGrupo::IndicePorNome(EmpresasGrupo::EmpresaActiva());
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                              EmpresasGrupo::ChavePastaEmpresa("NomePastaDadosControlo", empresa), pastaControlo);
        ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(empresa, lugar));
    }

    bool noServidor() const { return motor == Motor::Servidor; }
    // The firm's database nome, as Database::open takes it.
    QString base(const QString &nome) const { return BasesFirma::Base(lugar, pasta, nome); }

    // A new database in place of the one at base (what base() gave): the file removed or the
    // schema dropped, then made by the creators' one way.
    static void recria(const QString &base, const std::function<void(db::Database &)> &constroi)
    {
        if (db::Database::isServerPath(base))
            servidorteste::esvaziaEsquemas({db::ServerAddress::fromText(base).schema});
        else
            QFile::remove(base);
        db::Database::createFile(base, constroi);
    }

    Motor motor = Motor::Ficheiro;
    QString pasta;
    BasesFirma::Lugar lugar;
};

// A fixture F, a TestWithParam<Motor> (or WithParamInterface<Motor>), instantiated on each engine.
#define BVX_NOS_DOIS_MOTORES(F)                                                                                                  \
    INSTANTIATE_TEST_SUITE_P(Ficheiro, F, ::testing::Values(Motor::Ficheiro));                                                 \
    INSTANTIATE_TEST_SUITE_P(Servidor, F, ::testing::Values(Motor::Servidor))
