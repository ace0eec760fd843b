#include "app/files/FicheirosFixture.h"

#include "app/files/BloqueioOrcamento.h"
#include "app/startup/frmMoeda.h"
#include "printing/JanelasImpressao.h"
#include "printing/RegistoRelatorios.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/Linguagens2.h"
#include "common/gravacao/FalhaEscrita.h"
#include "storage/BasesDeDados.h"
#include "storage/PropriedadesOrcamento.h"
#include "budget/list/frmArtigos.h"

#include "app/main/ServicosExternos.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopeGuard>

#include <csignal>
#include <cstdio>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using ui::MsgAnswer;

namespace {

QString ficheirosTesteBloqueio(const QString &caminho)
{
    db::Database f = db::Database::open(caminho, db::Database::Mode::ReadOnly);
    return PropriedadesOrcamento::Ler(f, PropriedadesOrcamento::LinhaBloqueio).toText();
}

} // namespace

class FicheirosTest : public FicheirosJanelaTest
{
protected:
    // A new budget made and locked through the menus.
    void criaOrcamentoBloqueado(frmMain &m, const QString &nome)
    {
        scriptedHost().expectSaveFile(dados.path(nome));
        m.mnuFilenew_Click();
        scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("irreversível"));
        scriptedHost().expectMessage(MsgAnswer::Ok);
        m.mnuBloquearOrcamento_Click();
    }

    // The language dialog confirmed with a language picked in its list.
    void mudaIdioma(frmMain &m, int idioma)
    {
        scriptedHost().expectModal([idioma](QWidget &janela) {
            auto &moeda = dynamic_cast<frmMoeda &>(janela);
            moeda.Combo1->setCurrentIndex(idioma - 1);
            moeda.Combo1_Click();
            moeda.Ok_Click();
            return int(moeda.result());
        }, QStringLiteral("frmMoeda"));
        m.Menus->executa(QStringLiteral("mnuMoeda"));
    }
};

// The whole life of a budget through the File menu: new, lock, close, reopen from the recent list
// read-only, unlock into its copy, save as, and a text file that pretends to be a budget.
TEST_F(FicheirosTest, ABudgetLivesThroughTheFileMenu)
{
    frmMain &m = arranca();
    MenuPrincipal &menus = *m.Menus;
    const QString obra = dados.path(QStringLiteral("Obra.bvx"));

    // New: the name typed without its extension gets it once.
    scriptedHost().expectSaveFile(dados.path(QStringLiteral("Obra")), QStringLiteral("Criar novo orçamento"));
    ASSERT_TRUE(menus.executa(QStringLiteral("mnuFilenew")));
    ASSERT_EQ(CaminhoOrcamento, obra);
    ASSERT_TRUE(DbOrcamento.isOpen());
    EXPECT_FALSE(DbOrcamento.isReadOnly());
    EXPECT_FALSE(OrcamentoBloqueado);
    EXPECT_TRUE(m.windowTitle().startsWith(QStringLiteral("Obra.bvx"))) << m.windowTitle().toStdString();
    EXPECT_EQ(linhas(DbOrcamento, QStringLiteral("Propriedades")), PropriedadesOrcamento::kLinhasOrcamentoNovo);
    EXPECT_EQ(linhas(DbOrcamento, QStringLiteral("PrecosDirectos")), 1);
    for (const char *tabela : {"Medicoes", "Favoritos", "MapasComparativos"})
        EXPECT_TRUE(DbOrcamento.hasTable(QString::fromLatin1(tabela))) << tabela;
    ASSERT_NE(WindowRegistry::find(QStringLiteral("frmArtigos")), nullptr) << "the unit-price list opens on the new budget";
    EXPECT_EQ(linhas(DbOrcamento, QStringLiteral("Artigos")), 40) << "a new budget starts with its empty article rows";
    EXPECT_EQ(recentesVisiveis().value(0), obra);
    EXPECT_TRUE(menus.isEnabled(QStringLiteral("mnuArtigos")));

    // Lock: asked once, written into the file, reopened read-only, the indicator shown.
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("irreversível"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    ASSERT_TRUE(menus.executa(QStringLiteral("mnuBloquearOrcamento")));
    EXPECT_TRUE(OrcamentoBloqueado);
    EXPECT_TRUE(DbOrcamento.isReadOnly());
    EXPECT_TRUE(menus.isChecked(QStringLiteral("mnuBloquearOrcamento")));
    EXPECT_TRUE(menus.botao(QStringLiteral("BloquearOrcamento"))->isVisible());
    EXPECT_EQ(ficheirosTesteBloqueio(obra), QStringLiteral("True"));

    // Close: no budget, the budget and price-database menus off.
    ASSERT_TRUE(menus.executa(QStringLiteral("mnuFileClose")));
    EXPECT_FALSE(DbOrcamento.isOpen());
    EXPECT_FALSE(DbBaseDados.isOpen());
    EXPECT_FALSE(menus.isEnabled(QStringLiteral("mnuArtigos")));
    EXPECT_FALSE(menus.isEnabled(QStringLiteral("mnuBDRecursos")));
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Brevantix"));
    EXPECT_EQ(CaminhoOrcamento, obra) << "the closed budget's path stays the dialogs' start";

    // Reopen from the recent list: read-only, edits refused, the indicator shown.
    ASSERT_TRUE(m.mnurecentfile[1]->isVisible());
    m.mnurecentfile[1]->trigger();
    ASSERT_TRUE(DbOrcamento.isOpen());
    EXPECT_EQ(CaminhoOrcamento, obra);
    EXPECT_TRUE(OrcamentoBloqueado);
    EXPECT_TRUE(DbOrcamento.isReadOnly());
    EXPECT_TRUE(DbBaseDados.isOpen()) << "the price database opens with the budget";
    EXPECT_TRUE(menus.isEnabled(QStringLiteral("mnuArtigos")));
    EXPECT_TRUE(menus.isChecked(QStringLiteral("mnuBloquearOrcamento")));
    EXPECT_TRUE(menus.botao(QStringLiteral("BloquearOrcamento"))->isVisible());
    EXPECT_THROW(DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Propriedades SET Dados = 'x' WHERE ID = 1")), db::DbError);

    // Unlock: a copy under the name beside it, writable and open; the locked file stays locked.
    const QString copia = dados.path(QStringLiteral("Obra - cópia desbloqueada.bvx"));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("cópia desbloqueada deste ficheiro"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Foi criado um ficheiro desbloqueado"));
    ASSERT_TRUE(menus.executa(QStringLiteral("mnuBloquearOrcamento")));
    ASSERT_EQ(CaminhoOrcamento, copia);
    EXPECT_FALSE(OrcamentoBloqueado);
    EXPECT_FALSE(DbOrcamento.isReadOnly());
    EXPECT_FALSE(menus.isChecked(QStringLiteral("mnuBloquearOrcamento")));
    EXPECT_FALSE(menus.botao(QStringLiteral("BloquearOrcamento"))->isVisible());
    EXPECT_TRUE(m.windowTitle().startsWith(copia));
    EXPECT_EQ(ficheirosTesteBloqueio(copia), QStringLiteral("False"));
    EXPECT_EQ(ficheirosTesteBloqueio(obra), QStringLiteral("True"));

    // Some articles to carry over, then Save As on a name typed with its extension.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Capitulo, Bold) VALUES (1, '1', 'Estrutura', 1, 1)"));
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Unidade, Quantidade, Capitulo, Bold) "
                                       "VALUES (2, '1.1', 'Betão', 'm3', 12.5, 2, 0)"));
    const QStringList artigos = linhasComoTexto(DbOrcamento, QStringLiteral("Artigos"));
    const QString gravado = dados.path(QStringLiteral("Gravado.bvx"));
    scriptedHost().expectSaveFile(gravado, Linguagens2::Traduz(104));
    ASSERT_TRUE(menus.executa(QStringLiteral("mnuFileSaveAs")));
    ASSERT_EQ(CaminhoOrcamento, gravado);
    EXPECT_FALSE(QFileInfo::exists(gravado + QStringLiteral(".bvx")));
    EXPECT_EQ(linhasComoTexto(DbOrcamento, QStringLiteral("Artigos")), artigos);
    EXPECT_EQ(recentesVisiveis().value(0), gravado);

    // A text file named as a budget: told, not repaired without a yes, left as it was, and the
    // budget open before stays open with its menus.
    const QString falso = dados.path(QStringLiteral("Falso.bvx"));
    {
        QFile f(falso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Isto não é um orçamento.\n");
    }
    const QByteArray antes = conteudo(falso);
    const db::Database aberto = DbOrcamento;
    scriptedHost().expectOpenFile(falso, QStringLiteral("Abrir orçamento"));
    scriptedHost().expectMessage(MsgAnswer::No, Linguagens2::Traduz(1002));
    ASSERT_TRUE(menus.executa(QStringLiteral("mnuFileOpen")));
    EXPECT_EQ(CaminhoOrcamento, gravado);
    EXPECT_TRUE(DbOrcamento == aberto);
    EXPECT_TRUE(DbOrcamento.isOpen());
    EXPECT_TRUE(menus.isEnabled(QStringLiteral("mnuArtigos")));
    EXPECT_TRUE(m.windowTitle().startsWith(QStringLiteral("Gravado.bvx"))) << m.windowTitle().toStdString();
    EXPECT_EQ(conteudo(falso), antes);
    EXPECT_EQ(recentesVisiveis().value(0), gravado) << "a file that did not open is not listed";
}

// What the Done criterion asks of the real menus: New, Close, and the recent list reopening it.
TEST_F(FicheirosTest, ANewBudgetClosedReopensFromTheRecentMenu)
{
    frmMain &m = arranca();
    const QString casa = dados.path(QStringLiteral("Casa.bvx"));
    scriptedHost().expectSaveFile(dados.path(QStringLiteral("Casa")));
    m.Menus->accao(QStringLiteral("mnuFilenew"))->trigger();
    ASSERT_EQ(CaminhoOrcamento, casa);
    m.Menus->accao(QStringLiteral("mnuFileClose"))->trigger();
    ASSERT_FALSE(DbOrcamento.isOpen());

    QAction *recente = m.mnurecentfile[1];
    ASSERT_TRUE(recente->isVisible());
    EXPECT_EQ(recente->text(), casa);
    EXPECT_EQ(recente->parent(), m.Menus->menu(QStringLiteral("fichrec")));
    recente->trigger();
    EXPECT_EQ(CaminhoOrcamento, casa);
    EXPECT_TRUE(DbOrcamento.isOpen());
    EXPECT_FALSE(DbOrcamento.isReadOnly());
    EXPECT_TRUE(m.windowTitle().startsWith(QStringLiteral("Casa.bvx"))) << m.windowTitle().toStdString();
}

TEST_F(FicheirosTest, ABudgetAnotherProgramKeepsInAWriteAheadLogOpensReadOnlyAndSaysSoOnce)
{
    frmMain &m = arranca();
    const QString casa = dados.path(QStringLiteral("Partilhado.bvx"));
    scriptedHost().expectSaveFile(dados.path(QStringLiteral("Partilhado")));
    m.mnuFilenew_Click();
    m.mnuFileClose_Click();
    const auto ditas = [&casa] {
        const QString aviso = Linguagens2::Traduz(7405).arg(QDir::toNativeSeparators(casa));
        int n = 0;
        for (const auto &q : scriptedHost().asked())
            n += q.text == aviso;
        return n;
    };
    {
        // Another program holds the file open in its log.
        db::Database outro = db::Database::open(casa);
        outro.executeScript(fixtureDoor(), QStringLiteral("PRAGMA journal_mode = WAL"));
        outro.scalar(QStringLiteral("SELECT COUNT(*) FROM Artigos"));
        for (const bool recente : {false, true}) {
            SCOPED_TRACE(recente ? "from the recent files" : "from File > Open");
            if (!recente)
                scriptedHost().expectOpenFile(casa);
            scriptedHost().expectMessage(MsgAnswer::Ok, QDir::toNativeSeparators(casa));
            if (recente)
                m.mnurecentfile[1]->trigger();
            else
                m.mnuFileOpen_Click();
            EXPECT_TRUE(scriptedHost().drained());
            EXPECT_EQ(CaminhoOrcamento, casa);
            EXPECT_TRUE(DbOrcamento.isReadOnly());
            m.mnuFileClose_Click();
        }
        EXPECT_EQ(ditas(), 2) << "once per opening";
    }
    // Let go, the file opens for writing and nothing is said.
    scriptedHost().expectOpenFile(casa);
    m.mnuFileOpen_Click();
    EXPECT_FALSE(DbOrcamento.isReadOnly());
    EXPECT_EQ(ditas(), 2);
}

TEST_F(FicheirosTest, NewAndSaveAsRefuseANameInUseAndLeaveTheBudgetOpen)
{
    frmMain &m = arranca();
    const QString exemplo = CaminhoOrcamento;
    const db::Database aberto = DbOrcamento;
    const QString ocupado = dados.path(QStringLiteral("Ocupado.bvx"));
    {
        QFile f(ocupado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    scriptedHost().expectSaveFile(ocupado);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Já existe um ficheiro com este nome."));
    m.mnuFilenew_Click();
    scriptedHost().expectSaveFile(dados.path(QStringLiteral("Ocupado")));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1004));
    m.mnuFileSaveAs_Click();
    // Cancelling a dialog changes nothing.
    scriptedHost().expectSaveFile(std::nullopt);
    m.mnuFilenew_Click();
    scriptedHost().expectOpenFile(std::nullopt);
    m.mnuFileOpen_Click();

    EXPECT_EQ(CaminhoOrcamento, exemplo);
    EXPECT_TRUE(DbOrcamento == aberto);
    EXPECT_EQ(conteudo(ocupado), QByteArray("x"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the pointer is back to normal";
}

// A full disk met by Save As (a limit on the size of any file the process writes, in a child
// process) is said with the file and why, and nothing is left at the name.
TEST_F(FicheirosTest, SaveAsOnAFullDiskSaysTheFileAndWhy)
{
    frmMain &m = arranca();
    const struct
    {
        const char *comando;
        const char *nome;
    } casos[] = {{"mnuFileSaveAs", "Cheio.bvx"}, {"mnuFileSaveAsBD", "Cheia.bdd"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.comando);
        const QString destino = dados.path(QString::fromLatin1(caso.nome));
        fs::WriteResult cheio;
        cheio.reason = fs::WriteReason::NoRoom;
        cheio.error = EFBIG;
        cheio.path = destino;
        const pid_t filho = fork();
        if (filho == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limite{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limite);
            scriptedHost().expectSaveFile(destino);
            scriptedHost().expectMessage(MsgAnswer::Ok, FalhaEscrita::Texto(cheio));
            m.Menus->executa(QString::fromLatin1(caso.comando));
            const bool dito = scriptedHost().drained();
            for (const auto &pergunta : scriptedHost().asked())
                if (!dito)
                    std::fprintf(stderr, "%s\n", qPrintable(pergunta.text));
            ::_exit(dito && !QFileInfo::exists(destino) ? 0 : 1);
        }
        int estado = 0;
        ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
        ASSERT_TRUE(WIFEXITED(estado));
        EXPECT_EQ(WEXITSTATUS(estado), 0);
        EXPECT_FALSE(QFileInfo::exists(destino));
    }
}

TEST_F(FicheirosTest, WithoutAPriceDatabaseTheBudgetCommandsRefuse)
{
    frmMain &m = arranca();
    CaminhoBaseDados.clear();
    for (const char *comando : {"mnuFilenew", "mnuFileOpen", "mnuFileSaveAs"}) {
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1003));
        EXPECT_TRUE(m.Menus->executa(QString::fromLatin1(comando)));
    }
}

// The lock never overwrites an unlocked copy made before: the next copy takes a free name.
TEST_F(FicheirosTest, UnlockingAgainKeepsTheEarlierCopy)
{
    frmMain &m = arranca();
    criaOrcamentoBloqueado(m, QStringLiteral("Obra.bvx"));
    ASSERT_TRUE(OrcamentoBloqueado);

    const QString primeira = dados.path(QStringLiteral("Obra - cópia desbloqueada.bvx"));
    {
        QFile f(primeira);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("edited since");
    }
    // No: the locked budget stays open with its indicator.
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("cópia desbloqueada"));
    m.mnuBloquearOrcamento_Click();
    EXPECT_TRUE(OrcamentoBloqueado);
    EXPECT_TRUE(m.Menus->botao(QStringLiteral("BloquearOrcamento"))->isVisible());

    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("cópia desbloqueada"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Foi criado"));
    m.mnuBloquearOrcamento_Click();
    EXPECT_EQ(CaminhoOrcamento, dados.path(QStringLiteral("Obra - cópia desbloqueada (2).bvx")));
    EXPECT_FALSE(OrcamentoBloqueado);
    EXPECT_EQ(conteudo(primeira), QByteArray("edited since"));
}

// The unlocked copy takes its name only once whole and unlocked: a copy killed on the way leaves
// nothing under that name, and what it left is gone once the next copy is made.
TEST_F(FicheirosTest, AKilledUnlockLeavesTheUnlockedCopyOrNothing)
{
    frmMain &m = arranca();
    criaOrcamentoBloqueado(m, QStringLiteral("Obra.bvx"));
    ASSERT_TRUE(OrcamentoBloqueado);
    const QString copia = BloqueioOrcamento::CaminhoCopiaDesbloqueada(CaminhoOrcamento);
    for (const char *passo : {"copied", "before-rename"}) {
        EXPECT_TRUE(killedAtStep(passo, [] {
            db::Database bloqueado = db::Database::open(CaminhoOrcamento, db::Database::Mode::ReadOnly);
            BloqueioOrcamento::CriaCopiaDesbloqueada(bloqueado, BloqueioOrcamento::CaminhoCopiaDesbloqueada(CaminhoOrcamento));
        })) << passo;
        EXPECT_FALSE(QFileInfo::exists(copia)) << passo;
    }

    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("cópia desbloqueada"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Foi criado"));
    m.mnuBloquearOrcamento_Click();
    EXPECT_EQ(CaminhoOrcamento, copia);
    EXPECT_FALSE(OrcamentoBloqueado);
    EXPECT_EQ(ficheirosTesteBloqueio(copia), QStringLiteral("False"));
    EXPECT_EQ(ficheirosTesteBloqueio(dados.path(QStringLiteral("Obra.bvx"))), QStringLiteral("True"));
    EXPECT_TRUE(QDir(dados.path()).entryList({QStringLiteral("*.bvxtmp*")}, QDir::Files | QDir::Hidden).isEmpty());
}

// A start clears what a killed start or create left half-made in the data folder.
TEST_F(FicheirosTest, AStartRemovesWhatAKilledCreateLeftInTheDataFolder)
{
    const QString resto = dados.path(QStringLiteral(".Novo.bvx.0123abcd.bvxtmp"));
    for (const QString &f : QStringList{resto, resto + QStringLiteral("-journal")}) {
        QFile ficheiro(f);
        ASSERT_TRUE(ficheiro.open(QIODevice::WriteOnly));
        ficheiro.write("half made");
    }
    arranca();
    EXPECT_TRUE(QDir(dados.path()).entryList({QStringLiteral(".Novo.bvx*")}, QDir::Files | QDir::Hidden).isEmpty());
}

// The flag's text read as a Boolean, by the one reader every opening uses (the command line's
// comparison maps included): "True", or a number other than 0, locks.
TEST_F(FicheirosTest, TheLockFlagReadsAsTheBooleanOfItsText)
{
    const struct
    {
        const char *texto;
        bool bloqueado;
    } casos[] = {{"True", true}, {"true", true}, {"False", false}, {"", false}, {"1", true}, {"-1", true}, {"0", false}, {"x", false}};
    CaminhoBaseDados = dados.path(QStringLiteral("Precos.bdd"));
    BasesDeDados::CriarBaseDados();
    CaminhoOrcamento = dados.path(QStringLiteral("Flag.bvx"));
    BasesDeDados::CriarOrcamento();
    db::Database f = db::Database::open(CaminhoOrcamento);
    for (const auto &caso : casos) {
        PropriedadesOrcamento::Gravar(f, PropriedadesOrcamento::LinhaBloqueio, QString::fromUtf8(caso.texto));
        EXPECT_EQ(BloqueioOrcamento::LeBloqueioOrcamento(f), caso.bloqueado) << caso.texto;
    }
    // A table too short to hold the flag is unlocked, and writing the flag completes it.
    f.execute(fixtureDoor(), QStringLiteral("DELETE FROM Propriedades WHERE ID > 8"));
    EXPECT_FALSE(BloqueioOrcamento::LeBloqueioOrcamento(f));
    BloqueioOrcamento::GravaBloqueio(f, true);
    EXPECT_EQ(PropriedadesOrcamento::NumeroLinhas(f), 12);
    EXPECT_TRUE(BloqueioOrcamento::LeBloqueioOrcamento(f));
}

TEST_F(FicheirosTest, PriceDatabaseCommandsSwitchOnlyThePriceDatabase)
{
    frmMain &m = arranca();
    const QString orcamento = CaminhoOrcamento;
    const db::Database aberto = DbOrcamento;
    DefineModoAdministrador(true);

    // Create: the extension once; the budget stays open; the administrator mode stays.
    scriptedHost().expectSaveFile(dados.path(QStringLiteral("Tabela 2024")), Linguagens2::Traduz(107));
    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuFilenewBD")));
    const QString tabela = dados.path(QStringLiteral("Tabela 2024.bdd"));
    ASSERT_EQ(CaminhoBaseDados, tabela);
    EXPECT_TRUE(DbBaseDados.isOpen());
    EXPECT_EQ(m.Menus->legenda(QStringLiteral("mnuBasesDados")), Linguagens2::Traduz(140) + QStringLiteral(" [Tabela 2024]"));
    EXPECT_TRUE(AdministradorBaseDados);
    EXPECT_TRUE(ModoAdministradorActivo()) << "the mode goes with the new database";
    EXPECT_TRUE(DbOrcamento == aberto);

    // Duplicate: the password file travels with it; the source is untouched.
    const QString senha = dados.path(QStringLiteral("Tabela 2024.psw"));
    {
        QFile f(senha);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(32, 'k'));
    }
    scriptedHost().expectSaveFile(dados.path(QStringLiteral("Copia.bdd")));
    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuFileSaveAsBD")));
    EXPECT_EQ(CaminhoBaseDados, dados.path(QStringLiteral("Copia.bdd")));
    EXPECT_TRUE(ModoAdministradorActivo()) << "and with the copy";
    EXPECT_EQ(conteudo(dados.path(QStringLiteral("Copia.psw"))), QByteArray(32, 'k'));
    EXPECT_EQ(conteudo(senha), QByteArray(32, 'k'));

    // Open: the administrator mode ends; a file that is not a database changes nothing. A file of
    // an older version gets the order clause templates as it opens.
    db::Database::open(tabela).dropTable(QStringLiteral("Layout"));
    scriptedHost().expectOpenFile(tabela, Linguagens2::Traduz(108));
    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuFileOpenBD")));
    EXPECT_EQ(CaminhoBaseDados, tabela);
    EXPECT_EQ(DbBaseDados.scalar(QStringLiteral("SELECT COUNT(*) FROM Layout")).toLong(), 1);
    EXPECT_FALSE(AdministradorBaseDados);
    const db::Database base = DbBaseDados;
    scriptedHost().expectOpenFile(senha);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1002));
    m.mnuFileOpenBD_Click();
    EXPECT_EQ(CaminhoBaseDados, tabela);
    EXPECT_TRUE(DbBaseDados == base);
    EXPECT_TRUE(DbBaseDados.isOpen());

    // Existing name refused.
    scriptedHost().expectSaveFile(tabela);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(1005));
    m.mnuFilenewBD_Click();
    EXPECT_EQ(CaminhoOrcamento, orcamento);
    EXPECT_TRUE(DbOrcamento == aberto);
}

// A budget that cannot be opened is repaired only when the user agrees.
TEST_F(FicheirosTest, ADamagedBudgetIsRepairedOnlyWithTheUsersYes)
{
    frmMain &m = arranca();
    scriptedHost().expectSaveFile(dados.path(QStringLiteral("Danificado.bvx")));
    m.mnuFilenew_Click();
    m.mnuFileClose_Click();
    const QString danificado = dados.path(QStringLiteral("Danificado.bvx"));
    {
        // The header spoilt: not a database any more.
        QFile f(danificado);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write("garbage garbage!");
    }
    scriptedHost().expectOpenFile(danificado);
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(5142));
    scriptedHost().expectMessage(MsgAnswer::Ok); // what the repair found
    m.mnuFileOpen_Click();
    EXPECT_FALSE(DbOrcamento.isOpen()) << "a file beyond repair is not opened";
    EXPECT_EQ(conteudo(danificado).left(16), QByteArray("garbage garbage!"));
}

// Cancel in the language dialog changes nothing and reopens nothing, also after a language was
// picked in it.
TEST_F(FicheirosTest, CancellingTheLanguageDialogChangesNothing)
{
    frmMain &m = arranca();
    const db::Database aberto = DbOrcamento;
    const db::Database base = DbBaseDados;
    scriptedHost().expectModal([](QWidget &janela) {
        auto &moeda = dynamic_cast<frmMoeda &>(janela);
        moeda.Combo1->setCurrentIndex(1);
        moeda.Combo1_Click();
        moeda.Cancelar_Click();
        return int(moeda.result());
    }, QStringLiteral("frmMoeda"));
    m.Menus->executa(QStringLiteral("mnuMoeda"));
    EXPECT_EQ(IdiomaActual, 1);
    EXPECT_EQ(Linguagens2::Traduz(101), QStringLiteral("Ficheiros"));
    EXPECT_EQ(definicao(QStringLiteral("Linguagem")), QStringLiteral("<none>"));
    EXPECT_TRUE(DbOrcamento == aberto);
    EXPECT_TRUE(DbBaseDados == base);
    EXPECT_NE(WindowRegistry::find(QStringLiteral("frmArtigos")), nullptr) << "no window was closed";
}

// A new budget's list opens on its first empty article: the line the user types there is the
// budget's first when it is opened again, with no empty article before it.
TEST_F(FicheirosTest, ANewBudgetsTypedLineIsItsFirstWhenReopened)
{
    frmMain &m = arranca();
    const QString obra = dados.path(QStringLiteral("Primeira.bvx"));
    scriptedHost().expectSaveFile(obra);
    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuFilenew")));
    auto *lista = qobject_cast<frmArtigos *>(WindowRegistry::find(QStringLiteral("frmArtigos")));
    ASSERT_NE(lista, nullptr);
    QCoreApplication::processEvents();
    const int linha = lista->MSFG->Row();
    EXPECT_EQ(linha, 1) << "the current row is the first article";
    EXPECT_EQ(lista->MSFG->TopRow(), 1) << "the list shows from its first article";
    lista->TXT->setText(QStringLiteral("Parede de alvenaria"));
    ASSERT_TRUE(lista->registar(linha, frmArtigos::ColDescricao));

    m.mnuFileClose_Click();
    scriptedHost().expectOpenFile(obra);
    m.mnuFileOpen_Click();
    ASSERT_EQ(CaminhoOrcamento, obra);
    const db::Value primeira = DbOrcamento.scalar(QStringLiteral("SELECT Descricao FROM Artigos ORDER BY Ordem, ID LIMIT 1"));
    EXPECT_EQ(primeira.toText(), QStringLiteral("Parede de alvenaria"));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Artigos WHERE Ordem < (SELECT Ordem FROM Artigos "
                                                "WHERE Descricao = 'Parede de alvenaria')"))
                  .toLong(),
              0);
}

// The save dialog of a new budget and of an import, and the open dialog, list the budget files in
// the language the program runs in.
TEST_F(FicheirosTest, TheBudgetFileDialogsNameTheKindInTheProgramsLanguage)
{
    frmMain &m = arranca();
    const QString bc3 = dados.path(QStringLiteral("obra.bc3"));
    {
        QFile f(bc3);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("~V|Outro|FIEBDC-3/2020|Outro||ANSI||2||\r\n~C|OBRA##||Obra||||0|\r\n");
    }
    const auto repoe = qScopeGuard([] { IdiomaActual = 1; });
    const std::pair<float, const char *> idiomas[] = {{2, "Budget file (*.bvx)"}, {3, "Archivo de presupuesto (*.bvx)"},
                                                      {4, "Fichier de budget (*.bvx)"}};
    for (const auto &[idioma, esperado] : idiomas) {
        SCOPED_TRACE(esperado);
        IdiomaActual = idioma;
        scriptedHost().reset();
        scriptedHost().expectSaveFile(std::nullopt);
        m.mnuFilenew_Click();
        scriptedHost().expectOpenFile(std::nullopt);
        m.mnuFileOpen_Click();
        scriptedHost().expectOpenFile(bc3);
        scriptedHost().expectSaveFile(std::nullopt);
        ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuFileImportarBc3")));
        QStringList filtros;
        for (const ui::ScriptedDialogHost::Question &q : scriptedHost().asked())
            if (q.kind == ui::ScriptedDialogHost::Kind::SaveFile || q.filter.contains(QStringLiteral("bvx")))
                filtros << q.filter;
        ASSERT_EQ(filtros.size(), 3) << filtros.join(QLatin1Char('|')).toStdString();
        for (const QString &filtro : filtros)
            EXPECT_TRUE(filtro.startsWith(QString::fromUtf8(esperado))) << filtro.toStdString();
        // The price database's open dialog too.
        scriptedHost().reset();
        scriptedHost().expectOpenFile(std::nullopt);
        m.mnuFileOpenBD_Click();
        ASSERT_EQ(scriptedHost().asked().size(), 1);
        EXPECT_TRUE(scriptedHost().asked().front().filter.startsWith(Linguagens2::Traduz(17621))) << scriptedHost().asked().front().filter.toStdString();
        EXPECT_FALSE(scriptedHost().asked().front().filter.contains(QStringLiteral("Ficheiro"))) << idioma;
    }
}

// The language command reopens the budget through the same steps as the File menu: a locked
// budget comes back read-only.
TEST_F(FicheirosTest, TheLanguageCommandReopensALockedBudgetReadOnly)
{
    frmMain &m = arranca();
    scriptedHost().expectSaveFile(dados.path(QStringLiteral("Obra.bvx")));
    m.mnuFilenew_Click();
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("irreversível"));
    scriptedHost().expectMessage(MsgAnswer::Ok);
    m.mnuBloquearOrcamento_Click();
    m.mnuFileClose_Click();
    scriptedHost().expectOpenFile(dados.path(QStringLiteral("Obra.bvx")));
    m.mnuFileOpen_Click();
    ASSERT_EQ(definicao(QStringLiteral("NomeOrcamento")), dados.path(QStringLiteral("Obra.bvx")));
    OrcamentoBloqueado = false; // whatever the state says, the file decides

    scriptedHost().expectModal([](QWidget &janela) {
        auto &moeda = dynamic_cast<frmMoeda &>(janela);
        moeda.Combo1->setCurrentIndex(1);
        moeda.Combo1_Click();
        moeda.Ok_Click();
        return int(moeda.result());
    }, QStringLiteral("frmMoeda"));
    m.Menus->executa(QStringLiteral("mnuMoeda"));
    EXPECT_EQ(IdiomaActual, 2);
    EXPECT_EQ(CaminhoOrcamento, dados.path(QStringLiteral("Obra.bvx")));
    EXPECT_TRUE(OrcamentoBloqueado);
    EXPECT_TRUE(DbOrcamento.isReadOnly());
    EXPECT_TRUE(m.Menus->isChecked(QStringLiteral("mnuBloquearOrcamento")));
}

// The language and currency command opens again exactly the files that are open, by the paths
// held in memory, and the settings then name them: a budget saved under another name, opened
// from the recent list or unlocked into a copy goes on taking the user's edits.
TEST_F(FicheirosTest, TheLanguageCommandReopensTheFilesOpenNotTheOnesTheSettingsName)
{
    frmMain &m = arranca();
    const auto confirma = [this, &m](int idioma) { mudaIdioma(m, idioma); };
    const auto aberto = [](const QString &caminho) {
        EXPECT_EQ(CaminhoOrcamento, caminho);
        EXPECT_EQ(DbOrcamento.path(), caminho);
        EXPECT_EQ(definicao(QStringLiteral("NomeOrcamento")), caminho);
        EXPECT_NE(WindowRegistry::find(QStringLiteral("frmArtigos")), nullptr) << "the list opens on it";
    };

    // Saved under another name.
    const QString obra = dados.path(QStringLiteral("Obra.bvx"));
    const QString gravado = dados.path(QStringLiteral("Gravado.bvx"));
    scriptedHost().expectSaveFile(obra);
    m.mnuFilenew_Click();
    scriptedHost().expectSaveFile(gravado);
    m.mnuFileSaveAs_Click();
    confirma(2);
    aberto(gravado);

    // Opened from the recent list after File > Open stored another name.
    scriptedHost().expectOpenFile(obra);
    m.mnuFileOpen_Click();
    ASSERT_EQ(definicao(QStringLiteral("NomeOrcamento")), obra);
    int recente = 0;
    for (int i = 1; i < int(m.mnurecentfile.size()); ++i)
        if (m.mnurecentfile[i] && m.mnurecentfile[i]->data().toString() == gravado)
            recente = i;
    ASSERT_GT(recente, 0);
    m.mnurecentfile[recente]->trigger();
    confirma(1);
    aberto(gravado);

    // Unlocked into a copy: the copy, writable.
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("irreversível"));
    scriptedHost().expectMessage(MsgAnswer::Ok);
    m.mnuBloquearOrcamento_Click();
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("cópia desbloqueada"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Foi criado"));
    m.mnuBloquearOrcamento_Click();
    const QString copia = dados.path(QStringLiteral("Gravado - cópia desbloqueada.bvx"));
    confirma(2);
    aberto(copia);
    EXPECT_FALSE(OrcamentoBloqueado);
    EXPECT_FALSE(DbOrcamento.isReadOnly());

    // A price database made in this run, which no setting names yet.
    const QString tabela = dados.path(QStringLiteral("Tabela.bdd"));
    scriptedHost().expectSaveFile(tabela);
    m.mnuFilenewBD_Click();
    confirma(1);
    EXPECT_EQ(CaminhoBaseDados, tabela);
    EXPECT_EQ(DbBaseDados.path(), tabela);
    EXPECT_EQ(definicao(QStringLiteral("NomeBaseDados")), tabela);
    EXPECT_EQ(CaminhoOrcamento, copia);

    // With nothing open, nothing is opened.
    m.mnuFileClose_Click();
    confirma(2);
    EXPECT_FALSE(DbOrcamento.isOpen());
    EXPECT_FALSE(DbBaseDados.isOpen());
    EXPECT_FALSE(m.Menus->isEnabled(QStringLiteral("mnuArtigos")));
}

// The windows open when the language changes come back in the new language, each as its opener
// had opened it, in their order, with the one in front still in front. A window of one record of
// the budget (a new one per opening) comes back only on the budget it showed: not when the example
// budget gives way to the new language's, though the test price database does so each time.
TEST_F(FicheirosTest, TheLanguageCommandOpensAgainTheWindowsThatWereOpen)
{
    frmMain &m = arranca();
    WindowRegistry::registerWindow(QStringLiteral("frmProposta"), QStringLiteral("GO"), WindowRegistry::Policy::New, [] {
        auto *janela = new ChildWindow(QStringLiteral("frmProposta"));
        janela->setWindowTitle(Linguagens2::Traduz(101));
        return janela;
    });
    const auto abreProposta = [](qint64 id) {
        ChildWindow *janela = WindowRegistry::create(QStringLiteral("frmProposta"));
        janela->setProperty("TMId", id);
        WindowRegistry::show(janela);
        return QPointer<ChildWindow>(janela);
    };
    const auto propostas = [] {
        QList<qint64> ids;
        for (ChildWindow *janela : WindowRegistry::loaded(QStringLiteral("frmProposta")))
            ids << janela->property("TMId").toLongLong();
        return ids;
    };
    const auto emFrente = [&m] {
        QMdiSubWindow *moldura = m.MDIArea->activeSubWindow();
        return moldura ? qobject_cast<ChildWindow *>(moldura->widget()) : nullptr;
    };

    scriptedHost().expectSaveFile(dados.path(QStringLiteral("Obra.bvx")));
    m.mnuFilenew_Click();
    WindowRegistry::open(QStringLiteral("frmResumo"));
    const QPointer<ChildWindow> sete = abreProposta(7);
    abreProposta(8);
    WindowRegistry::show(WindowRegistry::find(QStringLiteral("frmResumo")));
    const int molduras = int(m.MDIArea->subWindowList().size());
    mudaIdioma(m, 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sete.isNull()) << "closed, and made again in the new language";
    ASSERT_EQ(propostas(), (QList<qint64>{7, 8}));
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmProposta"))->windowTitle(), QStringLiteral("File"));
    EXPECT_EQ(int(m.MDIArea->subWindowList().size()), molduras);
    ASSERT_NE(emFrente(), nullptr);
    EXPECT_EQ(emFrente()->objectName(), QStringLiteral("frmResumo"));
    EXPECT_EQ(emFrente()->windowTitle(), QStringLiteral("Budget Summary"));

    // The example budget of this language, then Portuguese: the proposals of the English example
    // stay closed, the summary comes back on the Portuguese one.
    scriptedHost().expectOpenFile(dados.path(FicheirosPrograma::NomeOrcamentoExemplo(2)));
    m.mnuFileOpen_Click();
    ASSERT_EQ(CaminhoOrcamento, dados.path(FicheirosPrograma::NomeOrcamentoExemplo(2)));
    WindowRegistry::open(QStringLiteral("frmResumo"));
    abreProposta(9);
    mudaIdioma(m, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CaminhoOrcamento, dados.path(FicheirosPrograma::NomeOrcamentoExemplo(1)));
    EXPECT_TRUE(propostas().isEmpty());
    ASSERT_NE(WindowRegistry::find(QStringLiteral("frmResumo")), nullptr);
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmResumo"))->windowTitle(), Linguagens2::Traduz(4011));
}

// The print dialog floats over the main window rather than in its work area, and goes with the
// other windows when the budget is closed: its header belongs to that budget.
TEST_F(FicheirosTest, ClosingTheBudgetClosesThePrintDialogFloatingOverIt)
{
    frmMain &m = arranca();
    registerPrintingWindows();
    ChildWindow *resumo = WindowRegistry::open(QStringLiteral("frmResumo"));
    ChildWindow *dialogo = WindowRegistry::create(QStringLiteral("frmImprimir"));
    ASSERT_TRUE(ChamaOperacao(dialogo, "PedeImpressao", Q_ARG(QObject *, resumo), Q_ARG(QString, QStringLiteral("Resumo"))));
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_EQ(dialogo->parentWidget(), &m);
    EXPECT_EQ(m.MDIArea->activeSubWindow()->widget(), resumo);

    m.mnuFileClose_Click();
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmImprimir")), nullptr);
    // The print windows registered their reports: the tests after this one start without them.
    RegistoRelatorios::Limpa();
}

// Compaction rewrites the file: a locked budget refuses it, whichever way it was opened, before
// any window closes, and the menu item is off while it is open.
TEST_F(FicheirosTest, ALockedBudgetIsNeverCompacted)
{
    frmMain &m = arranca();
    const QString obra = dados.path(QStringLiteral("Obra.bvx"));
    scriptedHost().expectSaveFile(obra);
    m.mnuFilenew_Click();
    EXPECT_TRUE(m.Menus->isEnabled(QStringLiteral("mnuCompactarOrcamento")));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("irreversível"));
    scriptedHost().expectMessage(MsgAnswer::Ok);
    m.mnuBloquearOrcamento_Click();
    EXPECT_FALSE(m.Menus->isEnabled(QStringLiteral("mnuCompactarOrcamento")));

    m.mnuFileClose_Click();
    scriptedHost().expectOpenFile(obra);
    m.mnuFileOpen_Click();
    ASSERT_TRUE(OrcamentoBloqueado);
    EXPECT_FALSE(m.Menus->isEnabled(QStringLiteral("mnuCompactarOrcamento")));

    const QByteArray antes = conteudo(obra);
    ASSERT_NE(WindowRegistry::find(QStringLiteral("frmArtigos")), nullptr);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(506));
    m.mnuCompactarOrcamento_Click();
    EXPECT_EQ(conteudo(obra), antes);
    EXPECT_NE(WindowRegistry::find(QStringLiteral("frmArtigos")), nullptr);
    EXPECT_TRUE(OrcamentoBloqueado);
}

// A name typed with its extension in another case gets no second one.
TEST_F(FicheirosTest, ANameTypedWithItsExtensionInAnyCaseKeepsIt)
{
    frmMain &m = arranca();
    const struct
    {
        const char *nome;
        void (frmMain::*comando)();
        const QString *caminho;
    } casos[] = {
        {"Maius.BVX", &frmMain::mnuFilenew_Click, &CaminhoOrcamento},
        {"Outro.Bvx", &frmMain::mnuFileSaveAs_Click, &CaminhoOrcamento},
        {"Tabela.BDD", &frmMain::mnuFilenewBD_Click, &CaminhoBaseDados},
    };
    for (const auto &caso : casos) {
        const QString caminho = dados.path(QString::fromLatin1(caso.nome));
        scriptedHost().expectSaveFile(caminho);
        (m.*caso.comando)();
        EXPECT_EQ(*caso.caminho, caminho) << caso.nome;
        EXPECT_TRUE(QFileInfo(caminho).isFile()) << caso.nome;
        EXPECT_EQ(QDir(dados.path()).entryList({QString::fromLatin1(caso.nome) + QStringLiteral(".*")}, QDir::Files),
                  QStringList())
            << caso.nome;
    }
}

// After File > Close the closed budget's path is only where the dialogs start: saving it under
// another name and showing its folder are off, and do nothing when called.
TEST_F(FicheirosTest, AfterCloseSaveAsAndOpenFolderAreOffAndDoNothing)
{
    frmMain &m = arranca();
    QStringList pastas;
    ServicosExternos::DefineSubstitutos({{}, [&pastas](const QString &pasta) {
                                             pastas << pasta;
                                             return true;
                                         },
                                         {}});
    const auto botaoActivo = [&m](const QString &chave) {
        for (int p = 1; p <= m.Menus->numeroBotoes(); ++p)
            if (m.Menus->chaveNaPosicao(p) == chave)
                return m.Menus->isBotaoEnabled(p);
        return true;
    };
    EXPECT_TRUE(m.Menus->isEnabled(QStringLiteral("mnuFileSaveAs")));
    EXPECT_TRUE(botaoActivo(QStringLiteral("AbrePasta")));
    m.AbrePastaOrcamento();
    EXPECT_EQ(pastas.size(), 1);

    m.mnuFileClose_Click();
    EXPECT_FALSE(m.Menus->isEnabled(QStringLiteral("mnuFileSaveAs")));
    EXPECT_FALSE(botaoActivo(QStringLiteral("AbrePasta")));
    m.mnuFileSaveAs_Click(); // no dialog: the scripted host fails the test on one
    m.AbrePastaOrcamento();
    EXPECT_EQ(pastas.size(), 1);
    EXPECT_FALSE(DbOrcamento.isOpen());

    scriptedHost().expectOpenFile(CaminhoOrcamento);
    m.mnuFileOpen_Click();
    EXPECT_TRUE(m.Menus->isEnabled(QStringLiteral("mnuFileSaveAs")));
    EXPECT_TRUE(botaoActivo(QStringLiteral("AbrePasta")));
    ServicosExternos::DefineSubstitutos({});
}
