/*
 * Runs EmpresaExemplo::Prepara first on settings that name no firm and then on settings that
 * already name one, and checks what each run leaves behind. SetUp writes a small budget with one
 * article, which the first test later looks for in the work's own copy. That test goes from
 * settings to rights to the work's folder, then changes a right and prepares again. The second
 * expects a single firm key to be enough for a refusal that writes nothing.
 */
#include "firm/FixtureFirma.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "firm/Direitos.h"
#include "firm/EmpresaExemplo.h"
#include "firm/PastaObra.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFileInfo>

// A first start: no firm in the settings, and a budget standing in for the example budget.
class EmpresaExemploTest : public FixtureFirma
{
protected:
    void SetUp() override
    {
        FixtureFirma::SetUp();
        FuncoesPublicas::FechaConfiguracao();
        // The space and the accented letter in the name make the copy start from a path that is
        // not plain ASCII.
        orcamento = dados.path(QStringLiteral("Edifício Exemplo.bvx"));
        db::Database::createFile(orcamento, [](db::Database &base) {
            base.executeScript(fixtureDoor(), QStringLiteral("CREATE TABLE Artigos (ID INTEGER PRIMARY KEY, Descricao TEXT)"));
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Descricao) VALUES (?)"), {QStringLiteral("Betão C25/30")});
        });
    }
    void TearDown() override
    {
        FuncoesPublicas::FechaConfiguracao();
        FixtureFirma::TearDown();
    }

    QString orcamento;
};

TEST_F(EmpresaExemploTest, AFirstStartMakesTheExampleFirmTheFirmInUseWithEveryRightAndItsWork)
{
    ASSERT_TRUE(EmpresaExemplo::Prepara(orcamento));
    const QString controlo = definicao(QStringLiteral("NomePastaDadosControlo-Carvelo"));
    // Both sides go through cleanPath, so a trailing or doubled slash cannot spoil the prefix
    // comparison.
    EXPECT_TRUE(QDir::cleanPath(controlo).startsWith(QDir::cleanPath(EmpresaExemplo::Pasta()))) << controlo.toStdString();
    EXPECT_EQ(definicao(QStringLiteral("NomePastaDadosControlo")), controlo) << "the firm in use";
    EXPECT_EQ(definicao(QStringLiteral("NomePastaObras")), definicao(QStringLiteral("NomePastaObras-Carvelo")));

    // The rights as every window reads them.
    for (const char *direito : {"Obras-acesso", "Orcamentos-acesso", "Obras-editardados", "PTMD", "Empresa", "Acoes",
                                "Tarefas", "Reclamacoes", "RecursosHumanos", "Compras", "Equipamentos", "Marketing",
                                "ModoRevisao", "Eliminaracoes"})
        EXPECT_TRUE(Direitos::TemAutorizacao(QString::fromLatin1(direito))) << direito;
    for (const char *opcao : {"AcessoCarvelo", "GestaoComercial", "verOKR"})
        EXPECT_TRUE(Direitos::TemAutorizacaoBooleana(QString::fromLatin1(opcao))) << opcao;
    // The group's other firms have no folders to go to.
    EXPECT_FALSE(Direitos::TemAutorizacaoBooleana(QStringLiteral("AcessoTornevia")));

    // The work is found as any work is, by its cost file, and holds its own copy of the budget.
    const PastaObra::LocalizacaoObra obra =
        PastaObra::Procura(definicao(QStringLiteral("NomePastaObras")), EmpresaExemplo::CodigoObra);
    ASSERT_FALSE(obra.PastaDaObra.isEmpty());
    const QString copia = PastaObra::Ficheiro(obra.PastaDaObra, PastaObra::NomeOrcamento);
    {
        db::Database base = db::Database::open(copia, db::Database::Mode::ReadOnly);
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT Descricao FROM Artigos")).toText(), QStringLiteral("Betão C25/30"));
    }

    // A second start makes nothing again and keeps what the user changed.
    const QString configuracao = QDir(controlo).filePath(QStringLiteral("carvelo.configur"));
    {
        db::Database base = db::Database::open(configuracao);
        // PTMD was granted above, so storing 0 makes a difference that a second Prepara would undo
        // if it wrote the rights again. The last check is false only if this value survives.
        FuncoesPublicas::GravaValorUtilizador(base, FuncoesPublicas::UtilizadorActual(), QStringLiteral("PTMD"),
                                              QStringLiteral("0"));
    }
    // Closed so that the last check does not answer from rights read before the change.
    FuncoesPublicas::FechaConfiguracao();
    // The settings name a firm by now and the answer is still true: the example firm itself is not
    // refused as the firms of the next test are.
    ASSERT_TRUE(EmpresaExemplo::Prepara(orcamento));
    EXPECT_FALSE(Direitos::TemAutorizacao(QStringLiteral("PTMD")));
}

TEST_F(EmpresaExemploTest, AFirmTheSettingsNameIsNeverTouched)
{
    for (const char *chave : {"NomePastaDadosControlo", "NomePastaDadosControlo-Carvelo", "NomePastaDadosControlo-Duravio"}) {
        SCOPED_TRACE(chave);
        // Takes away the key of the round before, so that each round has one firm key only and
        // shows that this key alone is enough.
        limpaDefinicoes();
        TempDir firma;
        defineDefinicao(QString::fromLatin1(chave), firma.path() + QLatin1Char('/'));
        EXPECT_FALSE(EmpresaExemplo::Prepara(orcamento));
        EXPECT_FALSE(QFileInfo::exists(EmpresaExemplo::Pasta()));
        EXPECT_TRUE(QDir(firma.path()).isEmpty());
        // The value must come back with its trailing slash, exactly as it was stored.
        EXPECT_EQ(definicao(QString::fromLatin1(chave)), firma.path() + QLatin1Char('/'));
        // The text is the default of definicao, so it proves the key was never written; a key
        // saved empty would read as an empty text.
        EXPECT_EQ(definicao(QStringLiteral("NomePastaObras")), QStringLiteral("<none>"));
    }
}
