#include "app/FixtureApp.h"

#include "costcontrol/data/BaseControlo.h"
#include "firm/EmpresaExemplo.h"
#include "platform/db/Database.h"
#include "platform/office/Workbook.h"
#include "storage/PropriedadesOrcamento.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

void ficheirosTesteCria(const QString &caminho)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

class FicheirosProgramaTest : public FixtureApp
{
protected:
    QString naPasta(const QString &nome) const { return dados.path() + QLatin1Char('/') + nome; }
    TempDir outra;
};

TEST_F(FicheirosProgramaTest, ExampleFilesAreNamedByLanguage)
{
    EXPECT_EQ(FicheirosPrograma::NomeOrcamentoExemplo(1), QStringLiteral("Edifício Exemplo.bvx"));
    EXPECT_EQ(FicheirosPrograma::NomeOrcamentoExemplo(4), QStringLiteral("Construction Exemple.bvx"));
    EXPECT_EQ(FicheirosPrograma::NomeBaseDadosTeste(4), QStringLiteral("Base de Donnés - TEST.bdd"));
    EXPECT_EQ(FicheirosPrograma::NomeBaseDadosTeste(3), QStringLiteral("Base de Datos - PRUEBA.bdd"));
    EXPECT_EQ(FicheirosPrograma::NomeOrcamentoExemplo(5), QString());
    EXPECT_EQ(FicheirosPrograma::NomeOrcamentoExemplo(1.5f), QString());
    EXPECT_EQ(FicheirosPrograma::NomeFicheiro(QStringLiteral("C:\\obras\\a.bvx")), QStringLiteral("a.bvx"));
    EXPECT_EQ(FicheirosPrograma::NomeFicheiro(QStringLiteral("/obras/b.bvx")), QStringLiteral("b.bvx"));
}

TEST_F(FicheirosProgramaTest, BudgetToOpenIsTheLastOneUnlessItIsGoneOrAnExample)
{
    const QString exemplo = naPasta(QStringLiteral("Edifício Exemplo.bvx"));

    EXPECT_FALSE(FicheirosPrograma::DefineNomeOrcamento(QString()));
    EXPECT_EQ(CaminhoOrcamento, exemplo) << "no setting";

    const QString obra = outra.path(QStringLiteral("Moradia.bvx"));
    ficheirosTesteCria(obra);
    defineDefinicao(QStringLiteral("NomeOrcamento"), obra);
    FicheirosPrograma::DefineNomeOrcamento(QString());
    EXPECT_EQ(CaminhoOrcamento, obra);

    QFile::remove(obra);
    FicheirosPrograma::DefineNomeOrcamento(QString());
    EXPECT_EQ(CaminhoOrcamento, exemplo) << "the last budget was deleted";

    // Another language's example, wherever it lies, gives way to this language's.
    const QString copia = outra.path(QStringLiteral("Building Example.bvx"));
    ficheirosTesteCria(copia);
    defineDefinicao(QStringLiteral("NomeOrcamento"), copia);
    FicheirosPrograma::DefineNomeOrcamento(QString());
    EXPECT_EQ(CaminhoOrcamento, exemplo);

    settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomeOrcamento"));
    IdiomaActual = 5;
    FicheirosPrograma::DefineNomeOrcamento(QString());
    EXPECT_EQ(CaminhoOrcamento, dados.path() + QLatin1Char('/'));
}

TEST_F(FicheirosProgramaTest, ABudgetOnTheCommandLineOverridesAndIsRemembered)
{
    const QString obra = outra.path(QStringLiteral("Pavilhão.bvx"));
    EXPECT_TRUE(FicheirosPrograma::DefineNomeOrcamento(QLatin1Char('"') + obra + QLatin1Char('"')));
    EXPECT_EQ(CaminhoOrcamento, obra) << "taken without a test that it exists";
    EXPECT_EQ(definicao(QStringLiteral("NomeOrcamento")), obra);
    EXPECT_EQ(definicao(QStringLiteral("moverjanela")), QStringLiteral("<none>"));

    // "MMMM" in a path is part of the path; only the marker argument sets "moverjanela".
    settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomeOrcamento"));
    EXPECT_TRUE(FicheirosPrograma::DefineNomeOrcamento(QStringLiteral("\"/obras/MMMMcasa.bvx\"")));
    EXPECT_EQ(CaminhoOrcamento, QStringLiteral("/obras/MMMMcasa.bvx"));
    EXPECT_EQ(definicao(QStringLiteral("moverjanela")), QStringLiteral("<none>"));
    EXPECT_TRUE(FicheirosPrograma::DefineNomeOrcamento(QStringLiteral("\"/obras/casa.bvx\""), true));
    EXPECT_EQ(CaminhoOrcamento, QStringLiteral("/obras/casa.bvx"));
    EXPECT_EQ(definicao(QStringLiteral("moverjanela")), QStringLiteral("True"));

    // A path relative to the folder the program started in is stored whole, its extension in
    // any case.
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(outra.path()));
    const bool lembrado = FicheirosPrograma::DefineNomeOrcamento(QStringLiteral("\"Obras/Maius.BVX\""));
    QDir::setCurrent(antes);
    EXPECT_TRUE(lembrado);
    EXPECT_EQ(CaminhoOrcamento, outra.path(QStringLiteral("Obras/Maius.BVX")));
    EXPECT_EQ(definicao(QStringLiteral("NomeOrcamento")), outra.path(QStringLiteral("Obras/Maius.BVX")));

    settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomeOrcamento"));
    EXPECT_FALSE(FicheirosPrograma::DefineNomeOrcamento(QStringLiteral("\"/obras/Autos de medição.aut\"")));
    EXPECT_EQ(CaminhoOrcamento, QStringLiteral("/obras/Autos de medição.aut"));
    EXPECT_EQ(definicao(QStringLiteral("NomeOrcamento")), QStringLiteral("<none>"));
}

TEST_F(FicheirosProgramaTest, PriceDatabaseToOpenFollowsTheSameRules)
{
    FicheirosPrograma::DefineNomeBaseDados();
    EXPECT_EQ(CaminhoBaseDados, naPasta(QStringLiteral("Base de Dados - TESTE.bdd")));

    const QString precos = outra.path(QStringLiteral("Precos 2024.bdd"));
    ficheirosTesteCria(precos);
    defineDefinicao(QStringLiteral("NomeBaseDados"), precos);
    FicheirosPrograma::DefineNomeBaseDados();
    EXPECT_EQ(CaminhoBaseDados, precos);

    const QString teste = outra.path(QStringLiteral("Database - TEST.bdd"));
    ficheirosTesteCria(teste);
    defineDefinicao(QStringLiteral("NomeBaseDados"), teste);
    IdiomaActual = 4;
    FicheirosPrograma::DefineNomeBaseDados();
    EXPECT_EQ(CaminhoBaseDados, naPasta(QStringLiteral("Base de Donnés - TEST.bdd")));
}

TEST_F(FicheirosProgramaTest, ExampleFilesAreMadeOnceAsRealFilesOfTheLanguage)
{
    CaminhoOrcamento = QStringLiteral("/algures/aberto.bvx");
    CaminhoBaseDados = QStringLiteral("/algures/aberta.bdd");
    IdiomaActual = 2;
    Linguagens2::CarregaTextos();
    FicheirosPrograma::CriaFicheirosExemplo();

    EXPECT_EQ(CaminhoOrcamento, QStringLiteral("/algures/aberto.bvx")) << "the open files stay as they were";
    EXPECT_EQ(CaminhoBaseDados, QStringLiteral("/algures/aberta.bdd"));

    const QString orcamento = naPasta(QStringLiteral("Building Example.bvx"));
    const QString baseDados = naPasta(QStringLiteral("Database - TEST.bdd"));
    db::Database o = db::Database::open(orcamento, db::Database::Mode::ReadOnly);
    EXPECT_TRUE(o.hasTable(QStringLiteral("Artigos")));
    EXPECT_FALSE(PropriedadesOrcamento::Ler(o, PropriedadesOrcamento::LinhaObra).toText().isEmpty());
    o.close();
    db::Database b = db::Database::open(baseDados, db::Database::Mode::ReadOnly);
    EXPECT_TRUE(b.hasTable(QStringLiteral("Grupos")));
    b.close();
    // The workbook the tutorial offers to import: the four columns the import reads.
    const office::Sheet livro = office::readFirstSheet(naPasta(QStringLiteral("Exemplo para Importação.xlsx")));
    EXPECT_EQ(livro.cell(1, 4).text, QStringLiteral("Quantidade"));
    EXPECT_GT(livro.lastRow(), 1);

    const QDateTime feito = QFileInfo(orcamento).lastModified();
    FicheirosPrograma::CriaFicheirosExemplo();
    EXPECT_EQ(QFileInfo(orcamento).lastModified(), feito) << "an existing example is never rewritten";
    EXPECT_FALSE(QFileInfo::exists(naPasta(QStringLiteral("Edifício Exemplo.bvx"))));
}

// The folder the example files go to when none was set: "Brevantix" directly in the user's data
// folder (on Linux ~/.local/share/Brevantix), not a folder of that name nested twice.
TEST_F(FicheirosProgramaTest, TheDataFolderIsBrevantixInTheUsersDataFolder)
{
    FicheirosPrograma::setPastaDados(QString());
    const QString pasta = FicheirosPrograma::PastaDados();
    FicheirosPrograma::setPastaDados(dados.path());
    const QString dadosUtilizador = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    EXPECT_EQ(QDir::cleanPath(pasta), QDir::cleanPath(dadosUtilizador + QStringLiteral("/Brevantix")));
    EXPECT_TRUE(QFileInfo(pasta).isDir());
}

TEST_F(FicheirosProgramaTest, TheExampleFirmGetsItsCostControlDatabaseWithTheExampleWorkOnce)
{
    FicheirosPrograma::CriaEmpresaExemplo();
    const QString controlo =
        BaseControlo::CaminhoFicheiro(QDir(EmpresaExemplo::Pasta()).filePath(QStringLiteral("Controlo")));
    ASSERT_TRUE(QFileInfo::exists(controlo));
    const auto obrasEmExecucao = [&controlo] {
        db::Database base = db::Database::open(controlo, db::Database::Mode::ReadOnly);
        return base.scalar(QStringLiteral("SELECT COUNT(*) FROM Obras WHERE obra = ? AND Estado = 1"),
                           {db::Value(EmpresaExemplo::CodigoObra)}).toLong();
    };
    EXPECT_EQ(obrasEmExecucao(), 1);

    FicheirosPrograma::CriaEmpresaExemplo();
    EXPECT_EQ(obrasEmExecucao(), 1) << "a second start adds nothing";
}
