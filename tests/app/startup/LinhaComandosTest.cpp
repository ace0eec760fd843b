#include "app/FixtureApp.h"

#include "app/main/MenuPrincipal.h"
#include "app/main/frmMain.h"
#include "app/startup/LinhaComandos.h"
#include "app/startup/Module1.h"
#include "common/ChildWindow.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "storage/BasesDeDados.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>

using LinhaComandos::Modo;

namespace {

// Makes the parent folders too, so a name such as "empresa/stk01.dbf" needs no preparation. With
// no content given the file exists with zero bytes, enough wherever the name alone decides the
// kind. It must return void, because ASSERT_TRUE leaves the function with a bare return.
void linhaTesteToca(const QString &caminho, const QByteArray &conteudo = {})
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// Written under three names to separate content from name: without an extension and as .txt it is
// classed Bc3, while as .bvx the extension wins and the result is Normal.
const QByteArray linhaTesteBc3 = "~V|SOFT S.A.|FIEBDC-3/2016|Programa 1.0||ANSI||2|\r\n~C|0##|u|Obra|0|010124|0|\r\n";

} // namespace

class LinhaComandosTest : public FixtureApp
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the program state touched here
        // has its surroundings at both ends.
        FixtureApp::SetUp();
        WindowRegistry::clear();
        FuncoesPublicas::FechaConfiguracao();
        PastaControlo.clear();
        ObraActual.clear();
        CaminhoAutos.clear();
        // An empty Database object makes a later isOpen() tell what the start under test did, not
        // what an earlier test left open.
        DbOrcamento = db::Database();
    }
    void TearDown() override
    {
        // Null when the test never started the program or already ended it with fecha. The window
        // is unloaded while its registrations and configuration are still there.
        if (principal) {
            principal->MDIForm_Unload();
            principal.reset();
        }
        WindowRegistry::clear();
        FuncoesPublicas::FechaConfiguracao();
        // criaConfiguracao defines this setting; left in place, it would lead a later test to this
        // test's control folder.
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                                QStringLiteral("NomePastaDadosControlo-Carvelo"));
        Module1::setArgumentos({});
        // A start from a comparison map's marker fills these three globals, and no window's end is
        // relied on to empty them.
        FicheiroMapaComparativo.clear();
        MapaComparativoInicial = 0;
        OrcamentoMapaComparativo.clear();
        FixtureApp::TearDown();
    }

    QString ficheiro(const QString &nome, const QByteArray &conteudo = {})
    {
        const QString caminho = pasta.path(nome);
        linhaTesteToca(caminho, conteudo);
        return caminho;
    }

    // The firm's configuration in the control folder, with the running user's rights: the
    // default ones, those of direitos granted and those of recusados refused. The folder is
    // stored with a closing separator, or without one.
    void criaConfiguracao(const QStringList &direitos, const QStringList &recusados = {}, bool separadorFinal = true)
    {
        // The path must stay the one concede opens, since concede finds the configuration by
        // rebuilding it and not through the settings.
        const QString controlo = pasta.path(QStringLiteral("controlo"));
        QDir().mkpath(controlo);
        db::Database c = db::Database::create(controlo + QStringLiteral("/carvelo.configur"));
        FuncoesPublicas::CriaTabelaConfUtilizadores(c);
        const QString utilizador = FuncoesPublicas::UtilizadorActual();
        FuncoesPublicas::CriaAutorizacoesUtilizador(c, utilizador);
        // Closed before concede opens the same file on a connection of its own.
        c.close();
        concede(direitos, recusados);
        const QString guardada = separadorFinal ? controlo + QLatin1Char('/') : controlo;
        // Both settings get the same path, so whichever of them a start reads, it reaches this
        // configuration.
        defineDefinicao(QStringLiteral("NomePastaDadosControlo"), guardada);
        defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), guardada);
    }

    // Needs the file made by criaConfiguracao. It can be called again between two starts to turn a
    // right round: a refusal is stored as "0" and a grant as "1" under the same user and name.
    // Refusals are written last, so they prevail for a right named in both lists.
    void concede(const QStringList &direitos, const QStringList &recusados = {})
    {
        db::Database c = db::Database::open(pasta.path(QStringLiteral("controlo/carvelo.configur")));
        const QString utilizador = FuncoesPublicas::UtilizadorActual();
        for (const QString &d : direitos)
            FuncoesPublicas::GravaValorUtilizador(c, utilizador, d, QStringLiteral("1"));
        for (const QString &d : recusados)
            FuncoesPublicas::GravaValorUtilizador(c, utilizador, d, QStringLiteral("0"));
        c.close();
    }

    // The program ended, as between two starts.
    void fecha()
    {
        principal->MDIForm_Unload();
        principal.reset();
        WindowRegistry::clear();
        // A start for a single module opens no budget, hence the question before closing. Settings
        // are left alone, so the next start still finds the last budget's name.
        for (db::Database *base : {&DbOrcamento, &DbBaseDados})
            if (base->isOpen())
                base->close();
    }

    // Registers a bare ChildWindow under the name of a real form, so that a test can see whether
    // the start opened it without needing the form itself. The name is captured by value because
    // the factory runs later, when the reference may be gone.
    static void registaFalsa(const QString &form)
    {
        WindowRegistry::registerWindow(form, QString(), WindowRegistry::Policy::Shared,
                                       [form] { return new ChildWindow(form); });
    }

    // The arguments go in before the window is built and loaded, as the load acts on them. The
    // reference returned lasts until principal is reset. End an earlier start first: the
    // assignment builds the new window before it destroys the old one, so both would exist for a
    // moment.
    frmMain &arranca(const QStringList &argumentos)
    {
        Module1::setArgumentos(argumentos);
        principal = std::make_unique<frmMain>();
        principal->MDIForm_Load();
        return *principal;
    }

    // Declared before principal and therefore destroyed after it, so the folder outlasts the
    // window that uses its files.
    TempDir pasta;
    std::unique_ptr<frmMain> principal;
};

TEST_F(LinhaComandosTest, ArgumentsChooseTheModeByExtensionAndExistence)
{
    // Upper case on purpose: the extension is matched whatever its case.
    const QString indice = ficheiro(QStringLiteral("lista.INDICE"));
    // Only the last extension is cut off, so the code keeps its inner point: "P-2024.1.Custos"
    // gives "P-2024.1".
    const QString custos = ficheiro(QStringLiteral("P-2024.1.Custos"));
    const QString autos = ficheiro(QStringLiteral("Autos de medição.AUT"));
    // A budget in a folder whose name holds ".aut" is a budget, not a measurement file.
    const QString orcamentoAut = ficheiro(QStringLiteral("Obra.aut.antiga/orçamento.bvx"));
    // Of two known extensions the last one decides, so this is a comparison map's marker and not a
    // measurement file.
    const QString ambos = ficheiro(QStringLiteral("notas.aut.mcp"));
    // Cutting ".custos" leaves no code at all, and from "a..b.custos" it leaves one holding "..".
    // Both are Invalido, though a single point inside a code is accepted.
    const QString semCodigo = ficheiro(QStringLiteral(".custos"));
    const QString codigoSobe = ficheiro(QStringLiteral("a..b.custos"));
    // The code is what stands between "processoqualidade" and "acoes", here PR01. The path does
    // not exist: these words are recognised by their text alone. "curtoacoes" has no such prefix
    // and still gives PlanoAccoes, with an empty code.
    const QString acoes = QStringLiteral("/x/processoqualidadePR01acoes");
    const QString bc3 = ficheiro(QStringLiteral("Presupuesto.BC3"));
    // A download that lost its name is known by its first bytes, as the desktop knows it; a name
    // that says a kind of the program's is taken at its word.
    const QString bc3SemNome = ficheiro(QStringLiteral("Presupuesto"), linhaTesteBc3);
    const QString bc3Txt = ficheiro(QStringLiteral("Presupuesto (1).txt"), linhaTesteBc3);
    const QString bvxBc3 = ficheiro(QStringLiteral("Presupuesto.bvx"), linhaTesteBc3);
    const QString outro = ficheiro(QStringLiteral("Presupuesto.pdf"), "%PDF-1.4\n");

    struct Caso
    {
        QString argumento;
        // Passed on as the second argument of Classifica. Module keywords and .custos files depend
        // on it: "SGQTarefas" is Modulo with true and Normal with false, and the .custos file
        // changes in the same way.
        bool configuracao;
        Modo modo;
        QString codigo;
    };
    const Caso casos[] = {
        {{}, true, Modo::Normal, {}},
        {indice, false, Modo::Indice, {}},
        {QStringLiteral("SGQTarefas"), true, Modo::Modulo, {}},
        {QStringLiteral("sgqtarefas"), true, Modo::Normal, {}},
        {QStringLiteral("SGQTarefas"), false, Modo::Normal, {}},
        {custos, true, Modo::CustosObra, QStringLiteral("P-2024.1")},
        {custos, false, Modo::Normal, {}},
        {semCodigo, true, Modo::Invalido, {}},
        {codigoSobe, true, Modo::Invalido, {}},
        {autos, false, Modo::Autos, {}},
        {bc3, false, Modo::Bc3, {}},
        {bc3SemNome, false, Modo::Bc3, {}},
        {bc3Txt, false, Modo::Bc3, {}},
        {bvxBc3, false, Modo::Normal, {}},
        {outro, false, Modo::Normal, {}},
        {pasta.path(QStringLiteral("falta.bc3")), false, Modo::Normal, {}},
        {pasta.path(QStringLiteral("falta.aut")), false, Modo::Normal, {}},
        {orcamentoAut, false, Modo::Normal, {}},
        {ambos, false, Modo::MapaComparativo, {}},
        {QStringLiteral("/x/pastas"), false, Modo::ListaPastas, {}},
        {acoes, false, Modo::PlanoAccoes, QStringLiteral("PR01")},
        {QStringLiteral("curtoacoes"), false, Modo::PlanoAccoes, {}},
        {QStringLiteral("/obras/P-7.fornecedores"), false, Modo::ListaFornecedores, QStringLiteral("P-7")},
        {QStringLiteral("/obras/fornecedores"), false, Modo::Invalido, {}},
        {QStringLiteral("/obras/...fornecedores"), false, Modo::Invalido, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.argumento.toStdString());
        // A null argumento, as in the first case, stands for a start with no arguments, which is a
        // different thing from a list holding one empty string.
        const LinhaComandos::Pedido p =
            LinhaComandos::Classifica(c.argumento.isNull() ? QStringList() : QStringList{c.argumento}, c.configuracao);
        EXPECT_EQ(p.modo, c.modo);
        // For an unusable argument the mode is all that counts; the code that comes with it is
        // left unchecked.
        if (c.modo != Modo::Invalido) {
            EXPECT_EQ(p.codigo, c.codigo);
        }
    }
    EXPECT_EQ(LinhaComandos::Classifica({autos}, false).ficheiro, QFileInfo(autos).absoluteFilePath());
    EXPECT_EQ(LinhaComandos::Classifica({bc3}, false).ficheiro, QFileInfo(bc3).absoluteFilePath());
    EXPECT_EQ(LinhaComandos::Classifica({bc3SemNome}, false).ficheiro, QFileInfo(bc3SemNome).absoluteFilePath());
}

TEST_F(LinhaComandosTest, AFileOfNoKindTheProgramOpensIsSaidNamingIt)
{
    const QString outro = ficheiro(QStringLiteral("Relatório.pdf"), "%PDF-1.4\n");
    // Scripted before the start because the message appears during the load. The path is expected
    // with the platform's own separators.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QDir::toNativeSeparators(outro));
    arranca({outro});
    EXPECT_NE(CaminhoOrcamento, outro);
    EXPECT_TRUE(DbOrcamento.isOpen()) << "the budget a plain start opens";
}

// An option the program does not know, or a word that is neither a file nor a keyword, is said
// naming it, and the start goes on as a plain one: with the last budget, or the budget given
// beside the option.
TEST_F(LinhaComandosTest, AnUnknownOptionOrWordIsSaidAndTheStartOpensTheLastBudget)
{
    // This first start gives the later ones a last budget to return to. The copy is taken while
    // that budget is still open, so it must come before fecha.
    arranca({});
    ASSERT_TRUE(DbOrcamento.isOpen());
    const QString outro = pasta.path(QStringLiteral("Outro.bvx"));
    DbOrcamento.backupTo(outro);
    fecha();
    const QString ultimo = definicao(QStringLiteral("NomeOrcamento"));
    ASSERT_TRUE(QFileInfo(ultimo).isFile());
    // The case that opens Outro.bvx stands last, since ultimo is read once before the loop and a
    // plain start after it could no longer be held to that path.
    const struct
    {
        QStringList argumentos;
        QString dito;
        QString aberto;
    } casos[] = {
        {{QStringLiteral("--desconhecida")}, QStringLiteral("«--desconhecida»"), ultimo},
        {{QStringLiteral("-x")}, QStringLiteral("«-x»"), ultimo},
        {{QStringLiteral("palavra")}, QStringLiteral("«palavra»"), ultimo},
        {{QStringLiteral("--desconhecida"), outro}, QStringLiteral("«--desconhecida»"), outro},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.argumentos.join(QLatin1Char(' ')).toStdString());
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, c.dito);
        arranca(c.argumentos);
        EXPECT_TRUE(scriptedHost().drained());
        EXPECT_TRUE(DbOrcamento.isOpen());
        EXPECT_EQ(CaminhoOrcamento, c.aberto);
        fecha();
    }
}

TEST_F(LinhaComandosTest, AMarkerNamesItsMapAndTheBudgetTwoFoldersUp)
{
    // The budget's name differs in case from the one looked for.
    const QString orcamento = ficheiro(QStringLiteral("Obra 12/ORÇAMENTO.BVX"));
    // The marker lies in "12-Serralharia", inside "2.fornecimentos", inside "Obra 12": two folders
    // above its own is where the budget is looked for.
    const QString marcador = ficheiro(QStringLiteral("Obra 12/2.fornecimentos/12-Serralharia/Mapa Comparativo.mcp"));
    const LinhaComandos::Pedido p = LinhaComandos::Classifica({marcador}, false);
    EXPECT_EQ(p.modo, Modo::MapaComparativo);
    EXPECT_EQ(p.nomeMapa, QStringLiteral("Serralharia"));
    EXPECT_EQ(p.pastaMapa, QFileInfo(marcador).absolutePath());
    // Canonical paths compare the file itself and not the spelling of its path. A budget not found
    // would give an empty string here and fail.
    EXPECT_EQ(QFileInfo(p.orcamentoMapa).canonicalFilePath(), QFileInfo(orcamento).canonicalFilePath());

    const QString semOrcamento = ficheiro(QStringLiteral("outra/2.fornecimentos/3-Pintura/Mapa Comparativo.mcp"));
    // With no budget in "outra" the path stays empty; AMarkerWithoutItsBudgetEndsTheProgram
    // follows the same situation through a whole start.
    EXPECT_TRUE(LinhaComandos::Classifica({semOrcamento}, false).orcamentoMapa.isEmpty());

    struct Caso
    {
        const char *pasta;
        const char *marcador;
        const char *nome;
    };
    // The folder gives the name once its number and hyphen are cut and the spaces trimmed; with a
    // point in it, the part after the point is taken, so "12-Serralharia.Fase 2" gives "Fase 2".
    // Whatever follows "Mapa Comparativo" in the marker's name is added in lower case, as in
    // "Serralharia obra", while a marker named otherwise, such as "m.mcp", adds nothing.
    const Caso casos[] = {
        {"12-Serralharia", "Mapa Comparativo.mcp", "Serralharia"},
        {"12-Serralharia.Fase 2", "Mapa Comparativo.mcp", "Fase 2"},
        {"12- Serralharia", "Mapa Comparativo Obra.mcp", "Serralharia obra"},
        {"Serralharia", "Mapa Comparativo 2.mcp", "Serralharia 2"},
        {"Pintura", "m.mcp", "Pintura"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(LinhaComandos::NomeMapa(QString::fromUtf8(c.pasta), QString::fromUtf8(c.marcador)), QString::fromUtf8(c.nome))
            << c.pasta << " " << c.marcador;
}

TEST_F(LinhaComandosTest, AModuleKeywordWithItsRightShowsTheModuleAlone)
{
    // The configuration is needed as well as the right: without one the word is not taken for a
    // module at all.
    criaConfiguracao({QStringLiteral("Tarefas")});
    registaFalsa(QStringLiteral("frmSGQTarefas"));
    frmMain &m = arranca({QStringLiteral("SGQTarefas")});

    EXPECT_FALSE(m.TerminarPrograma);
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Brevantix: Tarefas"));
    EXPECT_TRUE(JanelaModuloUnico);
    EXPECT_NE(WindowRegistry::find(QStringLiteral("frmSGQTarefas")), nullptr);
    EXPECT_FALSE(DbOrcamento.isOpen()) << "the module's start opens no budget";
}

// A copy started for one module shows its menu bar in the language its windows use, not in the
// captions the menus were built with.
TEST_F(LinhaComandosTest, AModuleCopyTakesItsMenusInTheUsersLanguage)
{
    // The rights for both words of the loop are granted together, so each start reaches its window
    // and none is turned into a plain one.
    criaConfiguracao({QStringLiteral("Tarefas"), QStringLiteral("AcessoTornevia"), QStringLiteral("Orcamentos-acesso")});
    defineDefinicao(QStringLiteral("Linguagem"), QStringLiteral("2"));
    for (const char *palavra : {"SGQTarefas", "SGQPropostas"}) {
        SCOPED_TRACE(palavra);
        const QString janela = LinhaComandos::Modulo(QString::fromLatin1(palavra))->janela;
        registaFalsa(janela);
        frmMain &m = arranca({QString::fromLatin1(palavra)});
        ASSERT_NE(WindowRegistry::find(janela), nullptr);
        EXPECT_EQ(m.Menus->legenda(QStringLiteral("mnuFile")), QStringLiteral("File"));
        EXPECT_EQ(m.Menus->legenda(QStringLiteral("mnuAutosMedicao")), QStringLiteral("Certifications"));
        // The toolbar's tips and the names its buttons are read by, too.
        for (int posicao = 1; posicao <= m.Menus->numeroBotoes(); ++posicao) {
            const QAction *botao = m.Menus->botaoNaPosicao(posicao);
            if (!botao || botao->isSeparator())
                continue;
            // "Imprimir" is the Portuguese caption; finding it in a text or a tip means that
            // button was not translated.
            EXPECT_FALSE(botao->text().contains(QStringLiteral("Imprimir")) || botao->toolTip().contains(QStringLiteral("Imprimir")))
                << "button " << posicao << ": " << botao->text().toStdString() << " / " << botao->toolTip().toStdString();
        }
        fecha();
    }
}

TEST_F(LinhaComandosTest, AKeywordWithoutTheMenusRightGivesAPlainStart)
{
    // The configuration exists but does not grant "Tarefas", so the word is recognised and then
    // refused with a message. The window is registered all the same, to show that the missing
    // right keeps it shut.
    criaConfiguracao({});
    registaFalsa(QStringLiteral("frmSGQTarefas"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5135));
    frmMain &m = arranca({QStringLiteral("SGQTarefas")});

    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmSGQTarefas")), nullptr);
    EXPECT_FALSE(JanelaModuloUnico);
    EXPECT_FALSE(m.TerminarPrograma);
    EXPECT_TRUE(DbOrcamento.isOpen()) << "the plain start opens its budget";
}

TEST_F(LinhaComandosTest, ModesWhoseWindowIsNotThereOrWhoseArgumentIsUnusableStartPlainly)
{
    // No measurement window in this build: the file is not taken for a budget either.
    const QString autos = ficheiro(QStringLiteral("Autos de medição.aut"));
    // frmAutos is deliberately not registered; with it registered, the same kind of file opens its
    // editor in AMeasurementFileOpensItsEditorWithTheReportSelector.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    arranca({autos});
    EXPECT_TRUE(DbOrcamento.isOpen());
    EXPECT_NE(CaminhoOrcamento, autos);
    EXPECT_TRUE(CaminhoAutos.isEmpty());
    principal->MDIForm_Unload();
    principal.reset();

    // A .custos name counts only when there is a configuration. Cutting the extension from
    // "..custos" leaves ".", which is no usable code, so ObraActual must stay empty even though
    // frmControle2 could be opened.
    criaConfiguracao({});
    registaFalsa(QStringLiteral("frmControle2"));
    const QString semCodigo = ficheiro(QStringLiteral("..custos"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("..custos"));
    arranca({semCodigo});
    EXPECT_TRUE(ObraActual.isEmpty());
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmControle2")), nullptr);
    EXPECT_TRUE(DbOrcamento.isOpen());
}

TEST_F(LinhaComandosTest, AMarkerOpensItsMapInTheWorksBudgetCreatingItWhenAsked)
{
    // The work's budget, made by the program's own creator.
    FicheirosPrograma::CriaFicheirosExemplo();
    FicheirosPrograma::DefineNomeBaseDados();
    // CriarOrcamento takes no path: it works on this global, whose folder has to exist beforehand.
    CaminhoOrcamento = pasta.path(QStringLiteral("Obra 12/orçamento.bvx"));
    QDir().mkpath(pasta.path(QStringLiteral("Obra 12")));
    BasesDeDados::CriarOrcamento();
    DbOrcamento = db::Database::open(CaminhoOrcamento);
    // The table is added only if the creator did not already make it.
    if (!DbOrcamento.hasTable(QStringLiteral("MapasComparativos")))
        BasesDeDados::CriarTabelasMapasComparativos();
    // Closed, replaced and its path cleared, so that the budget found open afterwards can only
    // have been opened through the marker.
    DbOrcamento.close();
    DbOrcamento = db::Database();
    const QString orcamento = CaminhoOrcamento;
    CaminhoOrcamento.clear();

    const QString marcador = ficheiro(QStringLiteral("Obra 12/2.fornecimentos/12-Serralharia/Mapa Comparativo.mcp"));
    registaFalsa(QStringLiteral("frmMapaCompEmpresas"));
    // Answering Yes is what makes the start add the map's row, which the query below then finds as
    // not concluded.
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("'Serralharia'. Deseja criá-lo?"));
    frmMain &m = arranca({marcador});

    EXPECT_FALSE(m.TerminarPrograma);
    EXPECT_EQ(CaminhoOrcamento, orcamento);
    ASSERT_TRUE(DbOrcamento.isOpen());
    const db::Value id = DbOrcamento.scalar(
        QStringLiteral("SELECT ID FROM MapasComparativos WHERE MapaComparativo = ? AND Concluido = ?"),
        {QStringLiteral("Serralharia"), db::Value(false)});
    ASSERT_FALSE(id.isNull());
    const ChildWindow *editor = WindowRegistry::find(QStringLiteral("frmMapaCompEmpresas"));
    ASSERT_NE(editor, nullptr);
    // The editor receives its map through Qt properties, which lets a bare ChildWindow carry them.
    // Both identifiers must hold the new row's ID.
    EXPECT_EQ(editor->property("MapaComparativoID").toLongLong(), id.toLong());
    EXPECT_EQ(editor->property("estemapaID").toLongLong(), id.toLong());
    EXPECT_EQ(editor->property("EsteMapa").toString(), QStringLiteral("Serralharia"));
    EXPECT_FALSE(editor->property("MapaConcluido").toBool());
    EXPECT_EQ(FicheiroMapaComparativo, QFileInfo(marcador).absoluteFilePath());
    // Published for the register, whose copy of this map gets a marker of its own.
    EXPECT_EQ(MapaComparativoInicial, id.toLong());
    EXPECT_EQ(OrcamentoMapaComparativo, orcamento);
}

TEST_F(LinhaComandosTest, AMarkerWithoutItsBudgetEndsTheProgram)
{
    const QString marcador = ficheiro(QStringLiteral("sem/2.fornecimentos/1-Betao/Mapa Comparativo.mcp"));
    registaFalsa(QStringLiteral("frmMapaCompEmpresas"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Não foi encontrado o ficheiro 'Orçamento.bvx'"));
    frmMain &m = arranca({marcador});
    // Unlike an unusable work code, which falls back to a plain start, a marker without its budget
    // ends the program and opens nothing.
    EXPECT_TRUE(m.TerminarPrograma);
    EXPECT_FALSE(DbOrcamento.isOpen());
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmMapaCompEmpresas")), nullptr);
}

TEST_F(FixtureApp, OnlyTheWholeCommandLineMadeOfAModuleKeywordStartsAModuleInstance)
{
    // The comparison is exact: another case, a further word or an empty line is not a module
    // keyword.
    EXPECT_TRUE(Module1::EModuloSGQ(QStringLiteral("SGQObras")));
    EXPECT_TRUE(Module1::EModuloSGQ(QStringLiteral("BSC")));
    EXPECT_FALSE(Module1::EModuloSGQ(QStringLiteral("sgqobras")));
    EXPECT_FALSE(Module1::EModuloSGQ(QStringLiteral("SGQObras x")));
    EXPECT_FALSE(Module1::EModuloSGQ(QString()));

    // A keyword is left bare so that the composed line still equals what EModuloSGQ accepts. A
    // path is put in quotes, even one without spaces, as OnlyAWholeArgumentIsTheWindowMarker
    // shows.
    EXPECT_EQ(Module1::ComporLinhaComando({QStringLiteral("SGQObras")}), QStringLiteral("SGQObras"));
    EXPECT_EQ(Module1::ComporLinhaComando({QStringLiteral("/obras/casa nova.bvx")}),
              QStringLiteral("\"/obras/casa nova.bvx\""));
    EXPECT_EQ(Module1::ComporLinhaComando({}), QString());
}

// A work's cost file and the words for the folder listing, the action plan and the supplier list
// open their windows only for a user whom the menu item of the same window would let in; the
// control and company folders are found whether or not their stored paths end in a separator.
TEST_F(LinhaComandosTest, FilesAndWordsOpenTheirWindowsOnlyWithTheirMenuItemsRights)
{
    const QString custos = ficheiro(QStringLiteral("P-7.custos"));
    const QString empresa = pasta.path(QStringLiteral("empresa"));
    ficheiro(QStringLiteral("empresa/stk01.dbf"));
    // The firm's preset, run when the rights are applied, makes the firm's own folder the one in use.
    defineDefinicao(QStringLiteral("NomePastaDados"), empresa);
    defineDefinicao(QStringLiteral("NomePastaDados-Carvelo"), empresa);
    const QStringList todos = {QStringLiteral("Obras-acesso"), QStringLiteral("AcessoCarvelo"), QStringLiteral("Empresa"),
                               QStringLiteral("Acoes")};
    // The rights are refused outright instead of being left at their defaults, so the first loop
    // does not hang on what a new user is granted. This is also the one call that stores the
    // control folder without its closing separator.
    criaConfiguracao({}, todos, false);

    struct Caso
    {
        QString argumento;
        const char *janela;
    };
    const Caso casos[] = {
        {custos, "frmControle2"},
        {QStringLiteral("/x/pastas"), "frmListarFicheiros"},
        {QStringLiteral("/x/processoqualidadePR01acoes"), "frmAcoes"},
        {QStringLiteral("/obras/P-7.fornecedores"), "frmControleListaFornec"},
    };

    for (const Caso &c : casos) {
        SCOPED_TRACE(c.janela);
        const QString janela = QString::fromLatin1(c.janela);
        registaFalsa(janela);
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5135));
        frmMain &m = arranca({c.argumento});
        EXPECT_TRUE(WindowRegistry::loaded(janela).isEmpty());
        EXPECT_FALSE(m.TerminarPrograma);
        EXPECT_TRUE(DbOrcamento.isOpen()) << "the plain start opens its budget";
        fecha();
    }

    // The same rights, in the same configuration, now granted: between the two loops nothing else
    // changes, so the rights alone account for the windows opening.
    concede(todos);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.janela);
        const QString janela = QString::fromLatin1(c.janela);
        registaFalsa(janela);
        // The costs window opens beside a running program, after a message. The other three are
        // shown as modal windows, and the program ends once they close.
        const bool custosObra = c.argumento == custos;
        if (custosObra)
            scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("O acesso aos dados das obras"));
        else
            scriptedHost().expectModal([](QWidget &) { return 0; }, janela);
        frmMain &m = arranca({c.argumento});
        EXPECT_EQ(m.TerminarPrograma, !custosObra);
        if (custosObra) {
            EXPECT_EQ(WindowRegistry::loaded(janela).size(), 1);
            EXPECT_EQ(ObraActual, QStringLiteral("P-7"));
        }
        fecha();
    }
}

TEST_F(FixtureApp, OnlyAWholeArgumentIsTheWindowMarker)
{
    // As an argument of its own the marker is taken out, so neither Argumentos nor LinhaComando
    // shows it. Inside a path, as in the second half, the same letters are part of the name and
    // stay.
    Module1::setArgumentos({QStringLiteral("/obras/Escola/orçamento.bvx"), QStringLiteral("MMMM")});
    EXPECT_TRUE(Module1::MarcadorMoverJanela());
    EXPECT_EQ(Module1::Argumentos(), QStringList{QStringLiteral("/obras/Escola/orçamento.bvx")});
    EXPECT_EQ(Module1::LinhaComando(), QStringLiteral("\"/obras/Escola/orçamento.bvx\""));

    Module1::setArgumentos({QStringLiteral("/obras/MMMM/orçamento.bvx")});
    EXPECT_FALSE(Module1::MarcadorMoverJanela());
    EXPECT_EQ(Module1::Argumentos(), QStringList{QStringLiteral("/obras/MMMM/orçamento.bvx")});
    // Tests on the plain FixtureApp do not pass through the TearDown above, so the arguments are
    // emptied by hand.
    Module1::setArgumentos({});
}

TEST_F(LinhaComandosTest, AMeasurementFileOpensItsEditorWithTheReportSelector)
{
    const QString autos = ficheiro(QStringLiteral("Autos de medição.aut"));
    registaFalsa(QStringLiteral("frmAutos"));
    // Set before the start so that the selector's single entry does not depend on values left by
    // another test.
    UltimoAuto = 0;
    AutoActual = 1;
    frmMain &m = arranca({autos});
    EXPECT_EQ(WindowRegistry::loaded(QStringLiteral("frmAutos")).size(), 1);
    EXPECT_EQ(CaminhoAutos, autos);
    EXPECT_EQ(m.Combo1->count(), 1);
    EXPECT_EQ(m.Combo1->currentText(), Linguagens2::Traduz(4115) + QStringLiteral("1"));
    // isHidden tells whether the widget itself was hidden, so the check holds even if the main
    // window is never shown; isVisible would need its parents shown too.
    EXPECT_FALSE(m.Combo1->isHidden());
}
