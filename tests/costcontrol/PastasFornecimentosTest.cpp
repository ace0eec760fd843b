/*
 * Checks how a supply's folder is looked up under a work and how a plan link becomes a path below
 * the works folder. Before each test, SetUp builds a new temporary tree with two works, each
 * holding a marker file beside its supplies folder. Procura takes the works folder, a work code
 * and a supply name, and answers with a state and a path, so the tests tell the ways of failing
 * apart by the state.
 */
#include "costcontrol/data/PastasFornecimentos.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using PastasFornecimentos::Estado;

// A works folder where the work "OB1" keeps its direction folder one level down, beside another
// work's.
class PastasFornecimentosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(raiz.isValid());
        obras = raiz.path(QStringLiteral("Obras"));
        direccao = obras + QStringLiteral("/2024 Escola/Direção de Obra");
        ASSERT_TRUE(QDir().mkpath(direccao + QStringLiteral("/2.Fornecimentos")));
        ASSERT_TRUE(QDir().mkpath(obras + QStringLiteral("/2023 Ponte/Direção de Obra/2.fornecimentos/07 - Betão Pronto")));
        // The marker's case differs from the code OB1 the tests pass, so the work is found only if
        // case is ignored.
        marca(direccao + QStringLiteral("/ob1.CUSTOS"));
        marca(obras + QStringLiteral("/2023 Ponte/Direção de Obra/OB2.custos"));
        for (const char *p : {"07 - Betão Pronto", "12 - Estruturas - Fase 2", "Cofragem", "08-Caixilharia", "09 - Betão C.30"})
            ASSERT_TRUE(QDir().mkpath(direccao + QStringLiteral("/2.Fornecimentos/") + QString::fromUtf8(p)));
    }

    static void marca(const QString &ficheiro)
    {
        QFile f(ficheiro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    TempDir raiz;
    QString obras;
    QString direccao;
};

TEST_F(PastasFornecimentosTest, ASupplyFindsTheFolderWhoseNameTailIsItsName)
{
    // The name must be the whole end of the folder's name after a separator. In "12 - Estruturas -
    // Fase 2" the tail "Fase 2" matches but the middle "Estruturas" does not, and "30" matches
    // after the dot of "C.30". Case is ignored, yet the trailing space in "Cofragem " counts.
    const struct
    {
        const char *fornecimento;
        Estado estado;
        const char *pasta;
    } casos[] = {
        {"betão pronto", Estado::Encontrada, "07 - Betão Pronto"},
        {"Caixilharia", Estado::Encontrada, "08-Caixilharia"},
        {"30", Estado::Encontrada, "09 - Betão C.30"},
        {"Estruturas", Estado::SemCorrespondencia, ""},
        {"Fase 2", Estado::Encontrada, "12 - Estruturas - Fase 2"},
        {"Cofragem ", Estado::SemCorrespondencia, ""},
        {"COFRAGEM", Estado::Encontrada, "Cofragem"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fornecimento);
        const auto r = PastasFornecimentos::Procura(obras, QStringLiteral("OB1"), QString::fromUtf8(c.fornecimento));
        EXPECT_EQ(r.estado, c.estado);
        // QDir reads an empty path as the current directory, whose dirName is ".", hence the
        // separate expected value when no folder came back.
        EXPECT_EQ(QDir(r.pasta).dirName(), r.pasta.isEmpty() ? QStringLiteral(".") : QString::fromUtf8(c.pasta));
    }
}

TEST_F(PastasFornecimentosTest, AWorkWithoutMarkerOrSuppliesFolderOrWorksFolderIsSaidApart)
{
    EXPECT_EQ(PastasFornecimentos::Procura(obras, QStringLiteral("OB9"), QStringLiteral("Cofragem")).estado, Estado::SemMarcador);
    // A code that climbs out of the folder names no file.
    EXPECT_EQ(PastasFornecimentos::Procura(obras, QStringLiteral("../OB1"), QStringLiteral("Cofragem")).estado, Estado::SemMarcador);
    EXPECT_EQ(PastasFornecimentos::Procura(QString(), QStringLiteral("OB1"), QStringLiteral("Cofragem")).estado,
              Estado::CaminhoInvalido);
    EXPECT_EQ(PastasFornecimentos::Procura(raiz.path(QStringLiteral("Nenhuma")), QStringLiteral("OB1"), QStringLiteral("Cofragem")).estado,
              Estado::CaminhoInvalido);
    // Must stay last, as it removes the folder the lookup needs. The marker remains, so the state
    // is CaminhoInvalido and not SemMarcador.
    ASSERT_TRUE(QDir(direccao + QStringLiteral("/2.Fornecimentos")).removeRecursively());
    EXPECT_EQ(PastasFornecimentos::Procura(obras, QStringLiteral("OB1"), QStringLiteral("Cofragem")).estado, Estado::CaminhoInvalido);
}

TEST_F(PastasFornecimentosTest, APlanLinkThatClimbsOutOfTheWorksFolderIsRefused)
{
    EXPECT_EQ(PastasFornecimentos::CaminhoPlano(obras, QStringLiteral("2024 Escola\\plano.mpp")),
              obras + QStringLiteral("/2024 Escola\\plano.mpp"));
    // An empty link gives the works folder itself.
    EXPECT_EQ(PastasFornecimentos::CaminhoPlano(obras, QString()), obras);
    EXPECT_FALSE(PastasFornecimentos::CaminhoPlano(obras, QStringLiteral("..\\..\\etc\\plano.mpp")));
    // One step down and two up ends above the works folder; two dots inside a name, as in "a..b",
    // are no step up.
    EXPECT_FALSE(PastasFornecimentos::CaminhoPlano(obras, QStringLiteral("2024/../../plano.mpp")));
    EXPECT_TRUE(PastasFornecimentos::LigacaoAceite(QStringLiteral("a..b/plano.mpp")));
}
