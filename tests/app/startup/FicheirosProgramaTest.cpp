#include "app/FixtureApp.h"

#include "common/Relogio.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "firm/BasesFirma.h"
#include "firm/EmpresaExemplo.h"
#include "planning/siteplans/data/LinhasPlanoCompras.h"
#include "planning/weeklyplan/RegistoAtrasos.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "platform/db/Database.h"
#include "platform/fs/StagingFolder.h"
#include "platform/office/ProjectPlan.h"
#include "platform/office/Workbook.h"
#include "reports/LinhasAutos.h"
#include "storage/PropriedadesOrcamento.h"
#include "support/ServidorBaseDados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QScopeGuard>
#include <QStandardPaths>

#include <algorithm>
#include <map>

namespace {

void ficheirosTesteCria(const QString &caminho)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}


// What every example file holds at least, by file and table (none: the file alone).
struct FicheirosConteudo
{
    const char *ficheiro, *tabela;
    int minimo;
};
const FicheirosConteudo ficheirosConteudos[] = {
    {"Obras/Exemplo/orçamento.bvx", "Artigos", 80}, {"Obras/Exemplo/Exemplo.xml", nullptr, 0},
    {"Obras/Exemplo/1.Cliente/9.Autos de Medição/Autos de medição.bvx", "Artigos", 80},
    {"Obras/Exemplo/1.Cliente/9.Autos de Medição/Autos de medição.aut", "Artigos", 80},
    {"Controlo/carvelo.configur", "ConfUtilizadores", 1},
    {"Controlo/BREVANTIX.CCUSTOS", "Obras", 1},          {"Controlo/BREVANTIX.CCUSTOS", "Fornecedores", 3},
    {"Controlo/BREVANTIX.CCUSTOS", "Faturas", 12},       {"Controlo/BREVANTIX.CCUSTOS", "ListaFornecimentosClientes", 4},
    {"Controlo/BREVANTIX.CCUSTOS", "PlanoSemanaB", 12},  {"Controlo/BREVANTIX.CCUSTOS", "garantias", 1},
    {"Controlo/BREVANTIX.CCUSTOS", "DadosEmpresa", 8},   {"Controlo/BREVANTIX.CCUSTOS", "TaxasIVA", 3},
    {"Controlo/carvelo.aval", "Avaliacao", 3},           {"Controlo/carvelo.orcam", "orcam", 12},
    {"Controlo/carvelo.acoes", "Acoes", 4},              {"Controlo/carvelo.acoesmelhoria", "Acoes", 4},
    {"Controlo/carvelo.tarefas", "tarefas", 2},          {"Controlo/carvelo.tarefas", "tarefasobras", 2},
    {"Controlo/carvelo.tarefasutil", nullptr, 0},        {"Controlo/carvelo.rclm", "Rclm", 1},
    {"Controlo/carvelo.metas", "metas", 3},              {"Controlo/carvelo.outros", "outros", 4},
    {"Controlo/carvelo.ajudascusto", "funcionarios", 2}, {"Controlo/carvelo.ajudascusto", "Registos", 20},
};

// What the example in the data folder pasta lacks: the example budget and test price database
// with their articles and activities, and every file of the example firm with its rows.
QStringList ficheirosTesteFaltas(const QString &pasta)
{
    QStringList faltas;
    const auto conta = [&faltas](const QString &caminho, const char *tabela, int minimo) {
        if (!QFileInfo::exists(caminho)) {
            faltas << caminho + QStringLiteral(": missing");
            return;
        }
        if (!tabela)
            return;
        try {
            db::Database base = db::Database::open(caminho, db::Database::Mode::ReadOnly);
            const qint64 n = base.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toLong();
            if (n < minimo)
                faltas << QStringLiteral("%1: %2 rows of %3, at least %4").arg(caminho).arg(n).arg(QLatin1String(tabela)).arg(minimo);
        } catch (const std::exception &e) {
            faltas << caminho + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
    };
    const QDir dados(pasta);
    conta(dados.filePath(FicheirosPrograma::NomeOrcamentoExemplo(IdiomaActual)), "Artigos", 80);
    conta(dados.filePath(FicheirosPrograma::NomeBaseDadosTeste(IdiomaActual)), "Actividades", 40);
    const QDir empresa(dados.filePath(QStringLiteral("Empresa Exemplo")));
    for (const FicheirosConteudo &c : ficheirosConteudos)
        conta(empresa.filePath(QString::fromUtf8(c.ficheiro)), c.tabela, c.minimo);
    return faltas;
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
    EXPECT_EQ(FicheirosPrograma::NomeBaseDadosTeste(4), QStringLiteral("Base de données - TEST.bdd"));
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

// Remembered as the last budget only once it opens (ArranqueTest).
TEST_F(FicheirosProgramaTest, ABudgetOnTheCommandLineOverrides)
{
    const QString obra = outra.path(QStringLiteral("Pavilhão.bvx"));
    EXPECT_TRUE(FicheirosPrograma::DefineNomeOrcamento(QLatin1Char('"') + obra + QLatin1Char('"')));
    EXPECT_EQ(CaminhoOrcamento, obra) << "taken without a test that it exists";
    EXPECT_EQ(definicao(QStringLiteral("NomeOrcamento")), QStringLiteral("<none>"));
    EXPECT_EQ(definicao(QStringLiteral("moverjanela")), QStringLiteral("<none>"));

    // "MMMM" in a path is part of the path; only the marker argument sets "moverjanela".
    EXPECT_TRUE(FicheirosPrograma::DefineNomeOrcamento(QStringLiteral("\"/obras/MMMMcasa.bvx\"")));
    EXPECT_EQ(CaminhoOrcamento, QStringLiteral("/obras/MMMMcasa.bvx"));
    EXPECT_EQ(definicao(QStringLiteral("moverjanela")), QStringLiteral("<none>"));
    EXPECT_TRUE(FicheirosPrograma::DefineNomeOrcamento(QStringLiteral("\"/obras/casa.bvx\""), true));
    EXPECT_EQ(CaminhoOrcamento, QStringLiteral("/obras/casa.bvx"));
    EXPECT_EQ(definicao(QStringLiteral("moverjanela")), QStringLiteral("True"));

    // A path relative to the folder the program started in is taken whole, its extension in
    // any case.
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(outra.path()));
    const bool lembrado = FicheirosPrograma::DefineNomeOrcamento(QStringLiteral("\"Obras/Maius.BVX\""));
    QDir::setCurrent(antes);
    EXPECT_TRUE(lembrado);
    EXPECT_EQ(CaminhoOrcamento, outra.path(QStringLiteral("Obras/Maius.BVX")));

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
    EXPECT_EQ(CaminhoBaseDados, naPasta(QStringLiteral("Base de données - TEST.bdd")));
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

// A start that finds every example file there makes nothing, so it neither takes the lock of the
// start that would make them nor waits for another program holding it (two copies started at
// once).
TEST_F(FicheirosProgramaTest, ExampleFilesAlreadyThereAreNotWaitedForWhileAnotherStartHoldsTheirLock)
{
    FicheirosPrograma::CriaFicheirosExemplo();
    const QString orcamento = naPasta(FicheirosPrograma::NomeOrcamentoExemplo(IdiomaActual));
    ASSERT_TRUE(QFileInfo::exists(orcamento));
    const fs::StagingFolder outroArranque(dados.path(), QStringLiteral("ficheiros"));
    const RegistoCapturado registo;
    EXPECT_TRUE(FicheirosPrograma::CriaFicheirosExemplo().empty());
    EXPECT_TRUE(registo.linhas().isEmpty()) << registo.linhas().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFileInfo::exists(orcamento));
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

// The example firm's every file, each with a small example a newcomer can read, its work planned
// with a plan file written from its budget; a second start rewrites nothing.
TEST_F(FicheirosProgramaTest, TheExampleFirmGetsEveryFileWithItsExampleOnceAndItsWorkPlanned)
{
    FicheirosPrograma::CriaFicheirosExemplo();
    FicheirosPrograma::CriaEmpresaExemplo();
    const QDir controlo(QDir(EmpresaExemplo::Pasta()).filePath(QStringLiteral("Controlo")));
    EXPECT_EQ(ficheirosTesteFaltas(dados.path()).join(QLatin1Char('\n')).toStdString(), "");
    std::map<QString, QDateTime> feitos;
    for (const FicheirosConteudo &c : ficheirosConteudos) {
        SCOPED_TRACE(c.ficheiro);
        const QString caminho = QDir(EmpresaExemplo::Pasta()).filePath(QString::fromUtf8(c.ficheiro));
        feitos[caminho] = QFileInfo(caminho).lastModified();
    }

    // Every action was raised before today.
    for (const char *acoes : {"carvelo.acoes", "carvelo.acoesmelhoria"}) {
        db::Database f = db::Database::open(controlo.filePath(QString::fromLatin1(acoes)), db::Database::Mode::ReadOnly);
        EXPECT_EQ(f.scalar(QStringLiteral("SELECT COUNT(*) FROM Acoes WHERE Id_Data > ?"), {db::Value(QDateTime(Relogio::Hoje(), QTime(23, 59)))}).toLong(), 0)
            << acoes;
    }

    // The work is under planning control, its weeks done have their PPC, and its plan opens.
    db::Database base = db::Database::open(controlo.filePath(QStringLiteral("BREVANTIX.CCUSTOS")), db::Database::Mode::ReadOnly);
    EXPECT_TRUE(base.scalar(QStringLiteral("SELECT controleplaneamento FROM Obras WHERE obra = ?"), {db::Value(EmpresaExemplo::CodigoObra)}).toBool());
    EXPECT_GE(base.scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoSemanaB WHERE ppc = '0%' AND ppcobs <> ''")).toLong(), 3);
    const QString ligacao =
        base.scalar(QStringLiteral("SELECT linkproject FROM Obras WHERE obra = ?"), {db::Value(EmpresaExemplo::CodigoObra)}).toText();
    office::ProjectPlan plano;
    ASSERT_EQ(plano.open(QDir(QDir(EmpresaExemplo::Pasta()).filePath(QStringLiteral("Obras"))).filePath(ligacao)), office::PlanOpen::Opened)
        << ligacao.toStdString();
    EXPECT_GT(plano.tasks().size(), 1);
    planocompras::ModeloPlanoCompras compras;
    compras.Carrega(&plano, QDir(EmpresaExemplo::Pasta()).filePath(QStringLiteral("Obras")), EmpresaExemplo::CodigoObra);
    EXPECT_EQ(std::count_if(compras.linhas.begin(), compras.linhas.end(),
                            [](const planocompras::LinhaPlanoCompras &l) { return l.tipo == planocompras::TipoLinha::Compra; }),
              3);

    FicheirosPrograma::CriaEmpresaExemplo();
    for (const auto &[caminho, feito] : feitos)
        EXPECT_EQ(QFileInfo(caminho).lastModified(), feito) << caminho.toStdString() << ": a second start rewrites nothing";
}

// Told a server, a first start makes the example firm's shared databases there, each in its
// schema, and its settings name that server; its folders, its work's budget and plan stay files.
TEST_F(FicheirosProgramaTest, TheExampleFirmMadeOnAServerKeepsItsSharedDatabasesThereAndItsDocumentsInFiles)
{
    BVX_PRECISA_SERVIDOR();
    const db::ServerAddress servidor = *servidorteste::baseDoProcesso();
    QStringList esquemas;
    for (const char *nome : BasesFirma::NomesBases())
        esquemas << BasesFirma::EsquemaDe(QString::fromLatin1(nome));
    servidorteste::esvaziaEsquemas(esquemas);
    FicheirosPrograma::DefineServidorExemplo(servidor.toText());
    const auto semServidor = qScopeGuard([] { FicheirosPrograma::DefineServidorExemplo(QString()); });
    FicheirosPrograma::CriaFicheirosExemplo();
    FicheirosPrograma::CriaEmpresaExemplo();

    const BasesFirma::Lugar lugar = BasesFirma::LugarEmpresa(0);
    ASSERT_TRUE(lugar.noServidor());
    EXPECT_EQ(lugar.servidor->toText().toStdString(), servidor.toText().toStdString());
    const QString controlo = QDir(EmpresaExemplo::Pasta()).filePath(QStringLiteral("Controlo"));
    for (const char *nome : {"BREVANTIX.CCUSTOS", "carvelo.configur"})
        EXPECT_FALSE(QFileInfo::exists(QDir(controlo).filePath(QString::fromLatin1(nome)))) << nome << " made a file";

    const QString custos = BasesFirma::Base(controlo, QStringLiteral("BREVANTIX.CCUSTOS"));
    ASSERT_TRUE(BasesFirma::NoServidor(custos));
    db::Database base = db::Database::open(custos, db::Database::Mode::ReadOnly);
    EXPECT_TRUE(base.scalar(QStringLiteral("SELECT controleplaneamento FROM Obras WHERE obra = ?"), {db::Value(EmpresaExemplo::CodigoObra)}).toBool());
    db::Database configuracao = db::Database::open(BasesFirma::Base(controlo, QStringLiteral("carvelo.configur")), db::Database::Mode::ReadOnly);
    EXPECT_GT(configuracao.scalar(QStringLiteral("SELECT COUNT(*) FROM ConfUtilizadores WHERE utilizador = ? AND valor = '1'"),
                                  {FuncoesPublicas::UtilizadorActual()})
                  .toLong(),
              0)
        << "the user holds the firm's rights";
    EXPECT_TRUE(QFileInfo::exists(QDir(EmpresaExemplo::Pasta()).filePath(QStringLiteral("Obras/Exemplo/Exemplo.xml"))));

    // A second start finds every database there and makes none again.
    FicheirosPrograma::CriaEmpresaExemplo();
    EXPECT_EQ(db::Database::open(custos, db::Database::Mode::ReadOnly).scalar(QStringLiteral("SELECT COUNT(*) FROM Obras")).toLong(), 1);
}

// The example work's plan is the one its site works to: it spans the contract, every chapter but
// the first waits for another (some once it is finished, some once it is under way), chapters run
// in the weeks the weekly board looks ahead to, and each chapter has come as far as the
// measurement reports say it has, as a share of its value.
TEST_F(FicheirosProgramaTest, TheExampleWorksPlanSpansItsContractLinksItsChaptersAndAgreesWithItsMeasurements)
{
    FicheirosPrograma::CriaFicheirosExemplo();
    FicheirosPrograma::CriaEmpresaExemplo();
    const QDir empresa(EmpresaExemplo::Pasta());
    db::Database base = db::Database::open(empresa.filePath(QStringLiteral("Controlo/BREVANTIX.CCUSTOS")), db::Database::Mode::ReadOnly);
    const QDate inicio =
        base.scalar(QStringLiteral("SELECT datainicio FROM Obras WHERE obra = ?"), {db::Value(EmpresaExemplo::CodigoObra)}).toDate().date();
    const std::optional<QDate> fim = planosemanal::prazoContratual(base, EmpresaExemplo::CodigoObra);
    ASSERT_TRUE(inicio.isValid() && fim);
    office::ProjectPlan plano;
    ASSERT_EQ(plano.open(empresa.filePath(QStringLiteral("Obras/Exemplo/Exemplo.xml"))), office::PlanOpen::Opened);
    EXPECT_EQ(plano.projectStart().date().toString(Qt::ISODate).toStdString(), inicio.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(plano.projectFinish().date().toString(Qt::ISODate).toStdString(), fim->toString(Qt::ISODate).toStdString());

    // Every measured article's value and the value measured, by the chapter heading above it.
    db::Database autos = db::Database::open(empresa.filePath(QStringLiteral("Obras/Exemplo/1.Cliente/9.Autos de Medição/Autos de medição.aut")),
                                            db::Database::Mode::ReadOnly);
    std::map<QString, std::pair<double, double>> medido; // chapter name, case folded: value, value measured
    QString capitulo;
    for (const LinhaAuto &l : LinhasAutos::LeFicheiro(autos)) {
        if (l.bold) {
            capitulo = l.descricao.trimmed().toCaseFolded();
            continue;
        }
        const double preco = l.preco.toDouble();
        medido[capitulo].first += l.quantidadeValor() * preco;
        medido[capitulo].second += (l.quantidadeValor() - l.saldo()) * preco;
    }

    QDate primeiro, ultimo;
    int capitulos = 0, ligados = 0, medidos = 0;
    std::map<int, int> tipos;
    const QDate semana = planosemanal::segundaFeiraActual(Relogio::Hoje());
    std::map<int, int> emCurso; // the weeks after this one: chapters worked in each
    for (const office::PlanTask &t : plano.tasks()) {
        if (t.isSummary())
            continue;
        SCOPED_TRACE(t.name().toStdString());
        ++capitulos;
        const QDate de = t.start().date(), ate = t.finish().date();
        primeiro = !primeiro.isValid() || de < primeiro ? de : primeiro;
        ultimo = !ultimo.isValid() || ate > ultimo ? ate : ultimo;
        ligados += t.links().isEmpty() ? 0 : 1;
        for (const office::LigacaoPlanoCapitulos &l : t.links())
            ++tipos[l.type];
        for (int k = 1; k <= 4; ++k)
            if (de < semana.addDays(7 * k + 5) && ate >= semana.addDays(7 * k))
                ++emCurso[k];
        const auto m = medido.find(t.name().trimmed().toCaseFolded());
        ASSERT_NE(m, medido.end());
        ASSERT_GT(m->second.first, 0);
        const double parte = 100 * m->second.second / m->second.first;
        EXPECT_NEAR(t.percentComplete(), parte, 1);
        medidos += parte > 0 ? 1 : 0;
    }
    EXPECT_EQ(capitulos, 13);
    EXPECT_EQ(primeiro.toString(Qt::ISODate).toStdString(), inicio.toString(Qt::ISODate).toStdString());
    EXPECT_LE(ultimo, *fim);
    EXPECT_GT(ultimo, fim->addDays(-3)) << "the last chapter ends with the contract";
    EXPECT_EQ(ligados, capitulos - 1);
    EXPECT_GT(tipos[1], 0) << "finish-to-start";
    EXPECT_GT(tipos[3], 0) << "start-to-start, where trades overlap";
    EXPECT_GT(medidos, 2);
    for (int k = 1; k <= 4; ++k)
        EXPECT_GE(emCurso[k], 3) << "week " << k << " after this one";
}

// A first start killed at any step while it makes the example (each file made, each filled, each
// named, the firm whole and named) leaves either no example file at a name or a whole one; the
// next start then makes the whole example.
TEST_F(FicheirosProgramaTest, AFirstStartKilledWhileItMakesTheExampleLeavesTheNextStartTheWholeExample)
{
    const auto arranque = [] {
        FicheirosPrograma::CriaFicheirosExemplo();
        FicheirosPrograma::CriaEmpresaExemplo();
    };
    TempDir inteiro;
    FicheirosPrograma::setPastaDados(inteiro.path());
    const int passos = stepsReached(arranque);
    ASSERT_GT(passos, 20);
    ASSERT_EQ(ficheirosTesteFaltas(inteiro.path()).join(QLatin1Char('\n')).toStdString(), "");
    for (const int passo : {2, passos / 4, passos / 2, 3 * passos / 4, passos - 1, passos}) {
        SCOPED_TRACE(testing::Message() << "killed at step " << passo << " of " << passos);
        TempDir pasta;
        FicheirosPrograma::setPastaDados(pasta.path());
        limpaDefinicoes();
        FuncoesPublicas::FechaConfiguracao();
        ASSERT_TRUE(killedAtStepNumber(passo, arranque));
        arranque();
        EXPECT_EQ(ficheirosTesteFaltas(pasta.path()).join(QLatin1Char('\n')).toStdString(), "");
        FuncoesPublicas::FechaConfiguracao();
    }
    FicheirosPrograma::setPastaDados(dados.path());
}

// A data folder that cannot be made (a file stands where it should be) is no silent failure: the
// user is told what was not made and where, and the file in the way is left as it is.
TEST_F(FicheirosProgramaTest, ADataFolderThatCannotBeMadeTellsWhatAndWhere)
{
    const QString ocupada = outra.path(QStringLiteral("Brevantix"));
    ficheirosTesteCria(ocupada);
    DefinicoesPrograma::setPastaDados(ocupada);
    const MensagensUtilizador::Mensagens mensagens = FicheirosPrograma::CriaFicheirosExemplo();
    DefinicoesPrograma::setPastaDados(dados.path());
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens.front().texto, Linguagens2::Traduz(2250).arg(QDir::toNativeSeparators(ocupada)));
    EXPECT_TRUE(QFileInfo(ocupada).isFile());
    EXPECT_TRUE(FicheirosPrograma::CriaFicheirosExemplo().empty()) << "a folder that can be made says nothing";
}

// The program's picture for its file kinds: a start killed as it writes it leaves none, never an
// empty one, and one found empty or cut short is written again.
TEST_F(FicheirosProgramaTest, TheProgramsPictureIsWrittenWholeAndWrittenAgainWhenFoundDamaged)
{
    const DadosSistemaProprios sistema;
    const QString icone = naPasta(QStringLiteral("brevantix.png"));
    const auto inteira = [&] {
        QImage lida;
        return QImageReader(icone).read(&lida) && lida.width() == 128;
    };
    FicheirosPrograma::RegistaTiposFicheiro();
    ASSERT_TRUE(inteira());
    QFile f(icone);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    const QByteArray estragos[] = {QByteArray(), bytes.left(bytes.size() / 2), QByteArray(bytes.size(), '\0')};
    for (const QByteArray &estrago : estragos) {
        SCOPED_TRACE(estrago.size());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(estrago);
        f.close();
        FicheirosPrograma::RegistaTiposFicheiro();
        EXPECT_TRUE(inteira());
    }

    ASSERT_TRUE(QFile::remove(icone));
    ASSERT_TRUE(killedAtStep("office-new-written", [] { FicheirosPrograma::RegistaTiposFicheiro(); }));
    EXPECT_FALSE(QFileInfo::exists(icone));
    FicheirosPrograma::RegistaTiposFicheiro();
    EXPECT_TRUE(inteira());
}
