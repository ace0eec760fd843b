/*
 * Exercises the memorandum ("MD") feature at three levels: the functions that find, name and
 * create text files, the frmImagensMD window on a small plan, and the way into it from the article
 * list of the example budget. The thread through the tests is a key held by a plan task, which
 * selects a file in the MD folder by name; the window turns that into a grid row, and a
 * double-click creates the file, stores the key and opens an editor. PlanSession, WindowRegistry
 * and the budget globals are shared by the whole process, so they are set up before a window opens
 * and cleared afterwards. Scripted answers have to be queued before the call that triggers the
 * question.
 */
#include "budget/FixtureOrcamento.h"
#include "planning/DireitoUtilizador.h"
#include "budget/JanelasOrcamento.h"
#include "budget/exemplo/OrcamentoExemplo.h"
#include "budget/list/frmArtigos.h"

#include "common/Cores.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "planning/JanelasPlaneamento.h"
#include "planning/memorandum/PastaMD.h"
#include "planning/memorandum/windows/frmImagensMD.h"
#include "platform/office/PlanSession.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "storage/PropriedadesOrcamento.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <memory>

namespace memoria {

using memorandum::CriacaoPasta;
using memorandum::CriacaoTexto;
using memorandum::NomeRecusado;
using ui::MsgAnswer;

// Creates the missing parent folders and replaces previous content. A fatal assertion returns only
// from the function it stands in, so after a failed open the calling test goes on, already marked
// as failed. The file is closed, and so flushed, when f goes out of scope.
void escreveFicheiro(const QString &caminho, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A cell without a style gives a null pointer; a default style is returned in its place, so tests
// can compare one field directly.
ui::FlexCellStyle estilo(const ui::FlexGrid &g, int r, int c)
{
    const ui::FlexCellStyle *s = g.cellStyle(r, c);
    return s ? *s : ui::FlexCellStyle{};
}

// A missing or unreadable file reads as empty, so comparing with non-empty content also proves
// that the file exists.
QByteArray leFicheiro(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Key "Betão" and its namesakes: only the name after the first hyphen counts, exactly.
TEST(MemorandumFolderTest, TaskTextIsTheFileWhoseNameAfterTheFirstHyphenIsTheKey)
{
    TempDir pasta;
    // "01-02-Betão.docx" is split at its first hyphen, which leaves "02-Betão"; that is why it
    // answers to that key and not to "Betão". "01-betão.docx" differs only in case and must not
    // match either.
    for (const QString &nome : {QStringLiteral("01-Betão.docx"), QStringLiteral("01-02-Betão.docx"), QStringLiteral("01-betão.docx"),
                                QStringLiteral(".02-Cofragem.docx"), QStringLiteral("Armaduras.docx")})
        escreveFicheiro(pasta.path(nome), "x");
    // A folder whose name ends in .docx: the extension alone must not make an entry a text.
    QDir().mkpath(pasta.path(QStringLiteral("03-Vigas.docx")));
    // A name saved decomposed on another system.
    escreveFicheiro(pasta.path(QStringLiteral("04-Pavimentação.docx").normalized(QString::NormalizationForm_D)), "x");
    const memorandum::ListagemMD listagem(pasta.path());
    // An empty file name means no match. Leading spaces of a key are ignored but trailing ones
    // count, so " Betão" finds the file and "Betão " does not. The extension is not part of the
    // compared name, hence the miss for "Armaduras.docx".
    const struct
    {
        const char *chave;
        const char *ficheiro;
    } casos[] = {
        {"Betão", "01-Betão.docx"},
        {" Betão", "01-Betão.docx"},
        {"Betão ", ""},
        {"02-Betão", "01-02-Betão.docx"},
        {"Cofragem", ""},   // hidden
        {"Vigas", ""},      // a folder
        {"Armaduras.docx", ""},
        {"Armaduras", "Armaduras.docx"}, // no hyphen: the whole name
        {"Pavimentação", "04-Pavimentação.docx"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.chave);
        // The name comes back as the folder stores it, possibly decomposed, so it is composed
        // before the comparison with the literal.
        EXPECT_EQ(listagem.textoDaChave(QString::fromUtf8(c.chave)).normalized(QString::NormalizationForm_C),
                  QString::fromUtf8(c.ficheiro));
    }
}

// The files are written in the reverse of the expected order, so creation order cannot produce the
// right answer by chance. "A" sorts before "b" with or without regard to case.
TEST(MemorandumFolderTest, FirstMatchInNameOrderWins)
{
    TempDir pasta;
    escreveFicheiro(pasta.path(QStringLiteral("b-Betão.docx")), "b");
    escreveFicheiro(pasta.path(QStringLiteral("A-Betão.docx")), "a");
    EXPECT_EQ(memorandum::ListagemMD(pasta.path()).textoDaChave(QStringLiteral("Betão")), QStringLiteral("A-Betão.docx"));
}

TEST(MemorandumFolderTest, NewTextNamesRefuseWhatCannotBeAFileOfTheFolder)
{
    // An accepted name becomes "CRIADO-", the task name without leading spaces, and ".docx"; a
    // refused one gives a reason and an empty file name. Inner hyphens are kept, because a lookup
    // splits only at the first one. A trailing tab is reported as a bad character, a trailing
    // space or dot as a bad ending. The last case has 130 characters but takes 260 bytes in UTF-8,
    // beyond the 255 bytes many file systems allow for a name.
    const struct
    {
        QString tarefa;
        QString ficheiro;
        std::optional<NomeRecusado> recusa;
    } casos[] = {
        {QStringLiteral("Betão"), QStringLiteral("CRIADO-Betão.docx"), std::nullopt},
        {QStringLiteral("   Betão armado"), QStringLiteral("CRIADO-Betão armado.docx"), std::nullopt},
        {QStringLiteral("Pilares-Lajes"), QStringLiteral("CRIADO-Pilares-Lajes.docx"), std::nullopt},
        {QStringLiteral(""), {}, NomeRecusado::Vazio},
        {QStringLiteral("   "), {}, NomeRecusado::Vazio},
        {QStringLiteral("Piso 1/Piso 2"), {}, NomeRecusado::Caracteres},
        {QStringLiteral("..\\Fora"), {}, NomeRecusado::Caracteres},
        {QStringLiteral("Fase: 1"), {}, NomeRecusado::Caracteres},
        {QStringLiteral("Betão\t"), {}, NomeRecusado::Caracteres},
        {QStringLiteral("Betão <C25>"), {}, NomeRecusado::Caracteres},
        {QStringLiteral("Betão."), {}, NomeRecusado::FimInvalido},
        {QStringLiteral("Betão "), {}, NomeRecusado::FimInvalido},
        {QString(130, QChar(0x00E3)), {}, NomeRecusado::Comprido},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tarefa.toStdString());
        const memorandum::NomeTexto nome = memorandum::nomeTextoCriado(c.tarefa);
        EXPECT_EQ(nome.ficheiro, c.ficheiro);
        EXPECT_EQ(nome.recusa, c.recusa);
    }
}

TEST(MemorandumFolderTest, PlanFolderIsACopyOfTheModelMadeWhole)
{
    TempDir pasta;
    const QString modelo = pasta.path(QStringLiteral("base/MD"));
    const QString destino = pasta.path(QStringLiteral("obra/MD"));
    // Only the parent of the destination exists beforehand; the MD folder itself must come from
    // the call.
    QDir().mkpath(pasta.path(QStringLiteral("obra")));
    EXPECT_EQ(memorandum::criaPastaMD(destino, modelo), CriacaoPasta::SemModelo);
    // With no model the call must not leave an empty destination behind, since a later opening
    // would take that for a folder already made.
    EXPECT_FALSE(QFileInfo::exists(destino));

    escreveFicheiro(modelo + QStringLiteral("/texto.docx"), "modelo");
    escreveFicheiro(modelo + QStringLiteral("/Imagens/logo.png"), "png");
    EXPECT_EQ(memorandum::criaPastaMD(destino, modelo), CriacaoPasta::Criada);
    EXPECT_EQ(leFicheiro(destino + QStringLiteral("/texto.docx")), "modelo");
    EXPECT_EQ(leFicheiro(destino + QStringLiteral("/Imagens/logo.png")), "png");
    // Nothing of the copy is left beside it.
    EXPECT_EQ(QDir(pasta.path(QStringLiteral("obra"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("MD")});
}

// Walks one folder through the outcomes in turn: no model text, file created, existing file
// linked, name refused. Each step builds on the files left by the one before.
TEST(MemorandumFolderTest, NewTextIsTheModelAndAnExistingOneIsLinkedNotOverwritten)
{
    TempDir pasta;
    const QString modelo = pasta.path(QStringLiteral("base"));
    const QString md = pasta.path(QStringLiteral("MD"));
    QDir().mkpath(md);
    QDir().mkpath(modelo);
    memorandum::TextoCriado r = memorandum::criaTextoTarefa(md, modelo, QStringLiteral("Betão"));
    EXPECT_EQ(r.estado, CriacaoTexto::SemModelo);
    // The failed attempt must not leave a partial or empty file, which the next call would link as
    // if it were a finished text.
    EXPECT_TRUE(QDir(md).isEmpty());

    escreveFicheiro(modelo + QStringLiteral("/texto.docx"), "modelo");
    r = memorandum::criaTextoTarefa(md, modelo, QStringLiteral("Betão"));
    EXPECT_EQ(r.estado, CriacaoTexto::Criado);
    EXPECT_EQ(r.ficheiro, QStringLiteral("CRIADO-Betão.docx"));
    // The content is made different from the model, so a second copy over the file would show in
    // the bytes and not only in the returned state.
    escreveFicheiro(md + QStringLiteral("/CRIADO-Betão.docx"), "editado");
    r = memorandum::criaTextoTarefa(md, modelo, QStringLiteral("Betão"));
    EXPECT_EQ(r.estado, CriacaoTexto::Ligado);
    EXPECT_EQ(leFicheiro(md + QStringLiteral("/CRIADO-Betão.docx")), "editado");

    r = memorandum::criaTextoTarefa(md, modelo, QStringLiteral("Piso 1/Piso 2"));
    EXPECT_EQ(r.estado, CriacaoTexto::NomeInvalido);
    // The refused name contains a slash. The listing still holds just the earlier file, so no part
    // of that name was created at this level.
    EXPECT_EQ(QDir(md).entryList(QDir::Files), QStringList{QStringLiteral("CRIADO-Betão.docx")});
}

// A plan of the budget: "Estrutura" with Pilares, Lajes (a level-3 "Vigas" under it) and a
// milestone; a task the budget export added; "Betão" with its text and its changed text.
const char *const PlanoMD = R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project"><MinutesPerDay>480</MinutesPerDay><Tasks>
<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel></Task>
<Task><UID>1</UID><ID>1</ID><Name>Estrutura</Name><OutlineLevel>1</OutlineLevel><Summary>1</Summary><Duration>PT80H0M0S</Duration></Task>
<Task><UID>2</UID><ID>2</ID><Name>Pilares</Name><OutlineLevel>2</OutlineLevel><Duration>PT40H0M0S</Duration></Task>
<Task><UID>3</UID><ID>3</ID><Name>Lajes</Name><OutlineLevel>2</OutlineLevel><Summary>1</Summary><Duration>PT40H0M0S</Duration></Task>
<Task><UID>7</UID><ID>4</ID><Name>Vigas</Name><OutlineLevel>3</OutlineLevel><Duration>PT40H0M0S</Duration></Task>
<Task><UID>4</UID><ID>5</ID><Name>Art. 1</Name><OutlineLevel>2</OutlineLevel><Duration>PT8H0M0S</Duration><ExtendedAttribute><FieldID>188743731</FieldID><Value>brevantix</Value></ExtendedAttribute></Task>
<Task><UID>5</UID><ID>6</ID><Name>Betonagem</Name><OutlineLevel>1</OutlineLevel><Duration>PT16H0M0S</Duration><ExtendedAttribute><FieldID>188743998</FieldID><Value>Betão</Value></ExtendedAttribute></Task>
<Task><UID>6</UID><ID>7</ID><Name>Fim</Name><OutlineLevel>1</OutlineLevel><Milestone>1</Milestone><Duration>PT0H0M0S</Duration><ExtendedAttribute><FieldID>188743998</FieldID><Value>Betão</Value></ExtendedAttribute></Task>
</Tasks></Project>
)";

// The task editor's stand-in: the tests read what the window hands it.
class EditorGravado final : public ChildWindow
{
public:
    EditorGravado() : ChildWindow(QStringLiteral("frmImagensMDEditar")) {}
};

// Gives each test its own budget, plan and model folder. The window is not opened in SetUp: tests
// first prepare the MD folder, the user's right and the scripted answers, because opening can
// already ask questions.
class MemorandumWindowTest : public ::testing::Test
{
protected:
    // The budget comes first because the paths are taken from it, and the plan file is written
    // before the session activates it. The MD folder beside the plan is left out on purpose:
    // opening the window without it triggers the creation and its message, so tests not about that
    // make the folder themselves.
    void SetUp() override
    {
        orcamento = std::make_unique<FixtureOrcamento>();
        IdiomaActual = 1;
        Linguagens2::CarregaTextos();
        // The session outlives a single test, so a plan left active by an earlier one is dropped
        // here.
        office::PlanSession::instance().clear();
        registerPlanningWindows();
        WindowRegistry::registerWindow(QStringLiteral("frmImagensMDEditar"), QString(), WindowRegistry::Policy::New,
                                       [] { return new EditorGravado(); }, WindowRegistry::Presentation::Modal);
        plano = orcamento->pasta(QStringLiteral("obra/plano.xml"));
        escreveFicheiro(plano, PlanoMD);
        md = orcamento->pasta(QStringLiteral("obra/MD"));
        // Two folders share the name MD: the model lies directly under the budget's folder, the
        // plan's own one under "obra", beside plano.xml.
        modelo = orcamento->pasta(QStringLiteral("MD"));
        escreveFicheiro(modelo + QStringLiteral("/texto.docx"), "modelo");
        // A fatal failure here makes the test framework skip the test body but still run TearDown.
        ASSERT_EQ(office::PlanSession::instance().activate(plano), office::PlanOpen::Opened);
    }
    // The window goes first, while the session and the budget it works on still exist. It may be
    // null, if a test never opened it or SetUp stopped early; reset then does nothing.
    void TearDown() override
    {
        janela.reset();
        planeamento_teste::esqueceConfiguracao();
        office::PlanSession::instance().clear();
        orcamento.reset();
    }
    // The first file answers to the key "Betão". The second does not, because its name after the
    // first hyphen is "Betão - alterado"; it belongs to the first through the " - alterado"
    // ending.
    void comTextosBetao()
    {
        escreveFicheiro(md + QStringLiteral("/CRIADO-Betão.docx"), "texto");
        escreveFicheiro(md + QStringLiteral("/CRIADO-Betão - alterado.docx"), "alterado");
    }
    // The user's right to maintain the firm's model texts.
    void direitoModelo(const QString &valor)
    {
        // "1" grants the right and "0" withholds it. Tests also change it while the window is
        // open, to show that commands read it afresh.
        planeamento_teste::gravaDireito(configuracao.path(), QStringLiteral("Orcamentos-responsaveis"), valor);
    }
    // The new window is constructed before the assignment destroys the old one, so tests that
    // reopen reset janela first to avoid two windows at once. A reference returned earlier is
    // invalid after that. The window is really shown, since visibility checks on its controls
    // depend on it.
    frmImagensMD &abre()
    {
        janela = std::make_unique<frmImagensMD>();
        janela->resize(1000, 700);
        janela->show();
        return *janela;
    }
    // Starts at 1 to pass over the heading row and trims the cell, because task names are indented
    // by outline level. Gives the first match, or -1 when there is none.
    int linhaDe(const QString &nome) const
    {
        for (int r = 1; r < janela->MSFG->Rows(); ++r)
            if (janela->MSFG->TextMatrix(r, frmImagensMD::ColTarefa).trimmed() == nome)
                return r;
        return -1;
    }
    // The handler takes its target from the grid's current cell, so the cursor is placed on the
    // text column before the handler is called directly.
    void clicaDuplo(int linha)
    {
        janela->MSFG->setRow(linha);
        janela->MSFG->setCol(frmImagensMD::ColNotas);
        janela->MSFG_DblClick();
    }
    // Opens the plan again from disk, so it sees what was saved and not what the session or the
    // window holds in memory.
    QString chaveNoFicheiro(qint64 uid) const
    {
        office::ProjectPlan p;
        EXPECT_EQ(p.open(plano), office::PlanOpen::Opened);
        return p.taskByUid(uid).text(office::PlanField::MemoFolder);
    }

    std::unique_ptr<FixtureOrcamento> orcamento;
    std::unique_ptr<frmImagensMD> janela;
    QString plano, md, modelo;
    TempDir configuracao;
};

TEST_F(MemorandumWindowTest, ListsThePlanTasksWithTheirTextsFromTheMdFolder)
{
    QDir().mkpath(md);
    comTextosBetao();
    frmImagensMD &j = abre();
    ui::FlexGrid &g = *j.MSFG;
    // The plan has eight tasks. The project row with UID 0 and the exported "Art. 1" are left out,
    // which leaves six, plus the heading row: seven.
    ASSERT_EQ(g.Rows(), 7);
    // Rows follow the order of the plan, not the UIDs, so UID 7 comes before 5. Each level below
    // the first adds three spaces: level 3 gives six for "Vigas".
    const struct
    {
        const char *tarefa;
        qint64 uid;
    } linhas[] = {{"Estrutura", 1}, {"   Pilares", 2}, {"   Lajes", 3}, {"      Vigas", 7}, {"Betonagem", 5}, {"Fim", 6}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(g.TextMatrix(i + 1, frmImagensMD::ColTarefa), QString::fromUtf8(linhas[i].tarefa));
        EXPECT_EQ(g.TextMatrix(i + 1, frmImagensMD::ColUniqueID), QString::number(linhas[i].uid));
    }
    // "Estrutura" is a summary task and is shown in bold; "Pilares" is an ordinary one.
    EXPECT_EQ(estilo(g, 1, frmImagensMD::ColTarefa).bold, 1);
    EXPECT_NE(estilo(g, 2, frmImagensMD::ColTarefa).bold, 1);
    // The changed text is shown and highlighted; the base path still names the task text.
    const int betao = linhaDe(QStringLiteral("Betonagem"));
    // The text cell shows the path with the platform's separators, so it is converted back before
    // comparing; the base path in the next column checked uses forward slashes and has neither
    // extension nor ending.
    EXPECT_EQ(QDir::fromNativeSeparators(g.TextMatrix(betao, frmImagensMD::ColNotas)), md + QStringLiteral("/CRIADO-Betão - alterado.docx"));
    EXPECT_EQ(g.TextMatrix(betao, frmImagensMD::ColBase), md + QStringLiteral("/CRIADO-Betão"));
    EXPECT_EQ(estilo(g, betao, frmImagensMD::ColTarefa).backColor, RGB(240, 170, 50));
    EXPECT_EQ(g.RowHeight(betao), 1000);
    // A milestone never shows a text.
    EXPECT_TRUE(g.TextMatrix(linhaDe(QStringLiteral("Fim")), frmImagensMD::ColNotas).isEmpty());
    EXPECT_EQ(j.CaminhoMD, md);

    // Coming back to the window puts the grid's cursor at the start of its row.
    g.setRow(betao);
    g.setCol(frmImagensMD::ColNotas);
    // The activation event is sent straight to the window, so the test does not depend on a window
    // manager giving it focus.
    QEvent activacao(QEvent::WindowActivate);
    QApplication::sendEvent(&j, &activacao);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.Row(), betao);
}

TEST_F(MemorandumWindowTest, FirstOpeningMakesTheMdFolderFromTheModelAndSaysSoOnce)
{
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Foi criada a pasta MD"));
    abre();
    EXPECT_EQ(leFicheiro(md + QStringLiteral("/texto.docx")), "modelo");
    // The first window is gone before the second opens. The second finds the folder in place and
    // must stay silent, so one message is counted over both openings.
    janela.reset();
    abre();
    EXPECT_EQ(scriptedHost().asked().size(), 1);
}

TEST_F(MemorandumWindowTest, WithoutModelFolderNothingIsMadeAndTheWindowSaysWhy)
{
    QDir(modelo).removeRecursively();
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("pasta modelo MD"));
    abre();
    EXPECT_FALSE(QFileInfo::exists(md));
    // The missing folder does not stop the listing: the six tasks and the heading are still there.
    EXPECT_EQ(janela->MSFG->Rows(), 7);
}

TEST_F(MemorandumWindowTest, WithoutPlanTheWindowSaysProjectCouldNotStart)
{
    // The budget has no linked plan here either, so both sources the window can draw on are empty.
    office::PlanSession::instance().clear();
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Não foi possível iniciar o Project"));
    abre();
    EXPECT_TRUE(janela->semPlano());
}

TEST_F(MemorandumWindowTest, WithoutActivePlanTheBudgetsLinkedPlanIsUsed)
{
    // With the session empty, the path stored in the budget is the only way to the plan, and it
    // must be stored before the window opens.
    office::PlanSession::instance().clear();
    PropriedadesOrcamento::Completar(DbOrcamento);
    PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaCaminhoPlano, plano);
    QDir().mkpath(md);
    abre();
    EXPECT_FALSE(janela->semPlano());
    EXPECT_EQ(janela->MSFG->Rows(), 7);
}

TEST_F(MemorandumWindowTest, CreatingATextCopiesTheModelSetsTheKeyAndSavesThePlan)
{
    QDir().mkpath(md);
    frmImagensMD &j = abre();
    const int pilares = linhaDe(QStringLiteral("Pilares"));
    QVariantMap entregue;
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja criá-lo?"));
    // The callback runs inside the double-click, while the editor is open. The properties are
    // copied out there because the editor is not kept for the checks that follow.
    scriptedHost().expectModal([&](QWidget &w) {
        for (const char *p : {"estaimagem", "estaimagemalterado", "esteficheiro", "esteficheiroalterado", "esteuniqueid"})
            entregue.insert(QString::fromLatin1(p), w.property(p));
        // Written while the editor is open, as if the user had saved a changed text. The window
        // can only learn of it by looking at the folder again after the editor closes, which the
        // row colour checked below shows.
        escreveFicheiro(md + QStringLiteral("/CRIADO-Pilares - alterado.docx"), "alterado");
        return 1;
    });
    clicaDuplo(pilares);
    EXPECT_EQ(leFicheiro(md + QStringLiteral("/CRIADO-Pilares.docx")), "modelo");
    EXPECT_EQ(chaveNoFicheiro(2), QStringLiteral("Pilares"));
    // The backup beside the plan is the sign that the plan file was really saved.
    EXPECT_TRUE(QFileInfo::exists(plano + QStringLiteral(".bak")));
    // For a text just made, the editor is given the model's name as the image and the new file's
    // full path as the target. The path of the changed text is handed over even though no such
    // file existed when the editor opened.
    EXPECT_EQ(entregue.value(QStringLiteral("estaimagem")).toString(), QStringLiteral("texto.docx"));
    EXPECT_EQ(entregue.value(QStringLiteral("estaimagemalterado")).toString(), QString());
    EXPECT_EQ(entregue.value(QStringLiteral("esteficheiro")).toString(), md + QStringLiteral("/CRIADO-Pilares.docx"));
    EXPECT_EQ(entregue.value(QStringLiteral("esteficheiroalterado")).toString(), md + QStringLiteral("/CRIADO-Pilares - alterado.docx"));
    EXPECT_EQ(entregue.value(QStringLiteral("esteuniqueid")).toLongLong(), 2);
    EXPECT_EQ(estilo(*j.MSFG, pilares, frmImagensMD::ColTarefa).backColor, RGB(240, 170, 50));

    // A second double-click finds both files: no question, the changed text handed over.
    scriptedHost().expectModal([&](QWidget &w) {
        // Inserting under an existing key replaces the value, so what is checked below comes from
        // the second opening.
        entregue.insert(QStringLiteral("estaimagemalterado"), w.property("estaimagemalterado"));
        entregue.insert(QStringLiteral("estaimagem"), w.property("estaimagem"));
        return 1;
    });
    clicaDuplo(pilares);
    EXPECT_EQ(entregue.value(QStringLiteral("estaimagem")).toString(), QStringLiteral("CRIADO-Pilares.docx"));
    EXPECT_EQ(entregue.value(QStringLiteral("estaimagemalterado")).toString(), QStringLiteral("CRIADO-Pilares - alterado.docx"));

    // Reopened, the window finds the text through the key.
    janela.reset();
    abre();
    // The row number found earlier still holds, since the set of tasks and their order have not
    // changed.
    EXPECT_EQ(janela->MSFG->TextMatrix(pilares, frmImagensMD::ColBase), md + QStringLiteral("/CRIADO-Pilares"));
}

TEST_F(MemorandumWindowTest, AnExistingCreatedFileIsLinkedNeverOverwritten)
{
    QDir().mkpath(md);
    // The file exists but no task has its key, so the row starts without a text and the question
    // is still asked. Answering yes must then link the file and store the key.
    escreveFicheiro(md + QStringLiteral("/CRIADO-Pilares.docx"), "do utilizador");
    frmImagensMD &j = abre();
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja criá-lo?"));
    scriptedHost().expectModal([](QWidget &w) { return w.property("estaimagem").toString() == QStringLiteral("CRIADO-Pilares.docx") ? 1 : 0; });
    clicaDuplo(linhaDe(QStringLiteral("Pilares")));
    EXPECT_EQ(leFicheiro(md + QStringLiteral("/CRIADO-Pilares.docx")), "do utilizador");
    EXPECT_EQ(chaveNoFicheiro(2), QStringLiteral("Pilares"));
    EXPECT_FALSE(j.MSFG->TextMatrix(linhaDe(QStringLiteral("Pilares")), frmImagensMD::ColNotas).isEmpty());
}

TEST_F(MemorandumWindowTest, ATaskAlreadyHoldingTheKeyGetsItsTextWithoutSavingThePlan)
{
    QDir().mkpath(md);
    ASSERT_TRUE(office::PlanSession::instance().apply([](office::ProjectPlan &p) {
        p.taskByUid(2).setText(office::PlanField::MemoFolder, QStringLiteral("Pilares"));
        return true;
    }));
    // Removes a backup that storing the key may have left, so one found at the end could only come
    // from the double-click. The plan's bytes are likewise read after the key is in place.
    QFile::remove(plano + QStringLiteral(".bak"));
    const QByteArray antes = leFicheiro(plano);
    abre();
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja criá-lo?"));
    scriptedHost().expectModal([](QWidget &) { return 1; });
    clicaDuplo(linhaDe(QStringLiteral("Pilares")));
    EXPECT_TRUE(QFileInfo::exists(md + QStringLiteral("/CRIADO-Pilares.docx")));
    EXPECT_EQ(leFicheiro(plano), antes);
    EXPECT_FALSE(QFileInfo::exists(plano + QStringLiteral(".bak")));
}

TEST_F(MemorandumWindowTest, NoFileMadeLeavesTheKeyAndThePlanFileAsTheyWere)
{
    QDir().mkpath(md);
    abre();
    const QByteArray antes = leFicheiro(plano);
    // "No" to the question.
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Deseja criá-lo?"));
    clicaDuplo(linhaDe(QStringLiteral("Pilares")));
    // The model text gone.
    QFile::remove(modelo + QStringLiteral("/texto.docx"));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja criá-lo?"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("texto.docx não existe"));
    clicaDuplo(linhaDe(QStringLiteral("Pilares")));
    EXPECT_EQ(leFicheiro(plano), antes);
    EXPECT_FALSE(QFileInfo::exists(plano + QStringLiteral(".bak")));
    EXPECT_TRUE(QDir(md).entryList(QDir::Files).isEmpty());
}

TEST_F(MemorandumWindowTest, MilestoneAndOtherColumnsOpenNothing)
{
    QDir().mkpath(md);
    comTextosBetao();
    abre();
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("A atividade é um marco"));
    clicaDuplo(linhaDe(QStringLiteral("Fim")));
    // "Pilares" would normally bring up the question; with the cursor on the name column nothing
    // is asked, so the count stays at the milestone's single message.
    janela->MSFG->setRow(linhaDe(QStringLiteral("Pilares")));
    janela->MSFG->setCol(frmImagensMD::ColTarefa);
    janela->MSFG_DblClick();
    EXPECT_EQ(scriptedHost().asked().size(), 1);
}

TEST_F(MemorandumWindowTest, EscAndInterruptSetTheInterruptionFlag)
{
    QDir().mkpath(md);
    frmImagensMD &j = abre();
    // 27 is the key code of Esc.
    int esc = 27;
    j.MSFG_KeyDown(esc, 0);
    EXPECT_TRUE(j.InterrupcaoPedida);
    // Cleared so that the second check can be met only by the button.
    j.InterrupcaoPedida = false;
    // Shown first, so that finding it hidden afterwards is the work of the click.
    j.Interromper->show();
    j.Interromper_Click();
    EXPECT_TRUE(j.InterrupcaoPedida);
    EXPECT_FALSE(j.Interromper->isVisible());
}

TEST_F(MemorandumWindowTest, ModelModeNeedsTheRightAndWorksOnTheModelPlanAndFolder)
{
    QDir().mkpath(md);
    // Stored before the window opens, because the state of the command is decided at opening.
    direitoModelo(QStringLiteral("0"));
    frmImagensMD &j = abre();
    EXPECT_FALSE(j.UserControl13->isEnabled());
    // Triggered all the same, the command checks the right again.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("autorização"));
    j.UserControl13_Click();
    EXPECT_FALSE(j.ModoModelo);

    const QString planoModelo = orcamento->pasta(QStringLiteral("modelo.xml"));
    escreveFicheiro(planoModelo, PlanoMD);
    // The window is already open and its command disabled; the call succeeds because the handler
    // reads the right again.
    direitoModelo(QStringLiteral("1"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("serve de modelo"));
    scriptedHost().expectOpenFile(planoModelo, QStringLiteral("Abrir Project"));
    j.UserControl13_Click();
    EXPECT_TRUE(j.ModoModelo);
    EXPECT_EQ(j.CaminhoMD, modelo);
    // The red heading tells the user that the model, and not the budget's own plan, is being
    // changed.
    EXPECT_EQ(j.MSFG->BackColorFixed(), RGB(255, 0, 0));

    // Another user gives Lajes its key in the model plan after this window read it.
    {
        // A separate plan object saves the file behind the window's back. Saving the window's
        // older reading over it would lose the key of Lajes.
        office::ProjectPlan outro;
        ASSERT_EQ(outro.open(planoModelo), office::PlanOpen::Opened);
        outro.taskByUid(3).setText(office::PlanField::MemoFolder, QStringLiteral("Lajes"));
        ASSERT_TRUE(outro.save());
    }
    // A text made in model mode goes to the model folder, its key to the model plan, beside the
    // other user's.
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja criá-lo?"));
    scriptedHost().expectModal([](QWidget &) { return 1; });
    clicaDuplo(linhaDe(QStringLiteral("Pilares")));
    EXPECT_TRUE(QFileInfo::exists(modelo + QStringLiteral("/CRIADO-Pilares.docx")));
    office::ProjectPlan p;
    ASSERT_EQ(p.open(planoModelo), office::PlanOpen::Opened);
    EXPECT_EQ(p.taskByUid(2).text(office::PlanField::MemoFolder), QStringLiteral("Pilares"));
    EXPECT_EQ(p.taskByUid(3).text(office::PlanField::MemoFolder), QStringLiteral("Lajes"));
    // The budget's own plan must not receive the key written to the model plan.
    EXPECT_TRUE(chaveNoFicheiro(2).isEmpty());
    // The budget's plan stays the active one for the other windows.
    EXPECT_EQ(office::PlanSession::instance().active()->path(), plano);

    // The right taken away meanwhile: a double-click makes no model text and writes no key.
    direitoModelo(QStringLiteral("0"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("autorização"));
    clicaDuplo(linhaDe(QStringLiteral("Vigas")));
    EXPECT_FALSE(QFileInfo::exists(modelo + QStringLiteral("/CRIADO-Vigas.docx")));
    // The same object opens the file again, replacing what it read before the last double-click.
    ASSERT_EQ(p.open(planoModelo), office::PlanOpen::Opened);
    EXPECT_TRUE(p.taskByUid(7).text(office::PlanField::MemoFolder).isEmpty());
}

TEST_F(MemorandumWindowTest, ShowingTheModelPlanWritesOnlyTheKeysNotStoredYetOverTheFileAsItIs)
{
    QDir().mkpath(md);
    direitoModelo(QStringLiteral("1"));
    const QString planoModelo = orcamento->pasta(QStringLiteral("modelo.xml"));
    escreveFicheiro(planoModelo, PlanoMD);
    frmImagensMD &j = abre();
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("serve de modelo"));
    scriptedHost().expectOpenFile(planoModelo, QStringLiteral("Abrir Project"));
    j.UserControl13_Click();
    ASSERT_TRUE(j.ModoModelo);

    // The model plan cannot be saved for a while (its copy of the previous file cannot be made):
    // Pilares and Vigas get their texts, their keys are not stored.
    const QString bloqueio = planoModelo + QStringLiteral(".bak");
    // Writing a file below this path turns "modelo.xml.bak" into a folder with content, so no
    // backup file can take that name and the save fails.
    escreveFicheiro(bloqueio + QStringLiteral("/ficheiro"), "x");
    for (const char *tarefa : {"Pilares", "Vigas"}) {
        // The order for each task is question, save error, editor: failing to store the key does
        // not keep the user from the text just made.
        scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja criá-lo?"));
        scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Não foi possível gravar o plano"));
        scriptedHost().expectModal([](QWidget &) { return 1; });
        clicaDuplo(linhaDe(QString::fromUtf8(tarefa)));
    }
    // Confirms that both failures really happened before the obstacle is removed; otherwise there
    // would be no pending keys left to test.
    ASSERT_TRUE(scriptedHost().drained());
    ASSERT_TRUE(QDir(bloqueio).removeRecursively());
    // Meanwhile another user gives Lajes and Vigas keys of their own.
    {
        office::ProjectPlan outro;
        // Lajes is a task this window never touched, while Vigas now has a key on disk that
        // competes with the pending one.
        ASSERT_EQ(outro.open(planoModelo), office::PlanOpen::Opened);
        outro.taskByUid(3).setText(office::PlanField::MemoFolder, QStringLiteral("Lajes"));
        outro.taskByUid(7).setText(office::PlanField::MemoFolder, QStringLiteral("Vigas do outro"));
        ASSERT_TRUE(outro.save());
    }

    QStringList abertos;
    // Records the path in place of starting an outside program, and reports success.
    shell::setDocumentOpener([&abertos](const QString &caminho) {
        abertos << caminho;
        return true;
    });
    // The opener refers to the local list, so it is replaced on every way out, including a failed
    // assertion. Being declared after the list, the guard runs before the list is destroyed.
    const auto repoe = qScopeGuard([] { shell::setDocumentOpener({}); });
    j.UserControl14_Click();
    EXPECT_EQ(abertos, QStringList{QFileInfo(planoModelo).absoluteFilePath()});
    office::ProjectPlan p;
    ASSERT_EQ(p.open(planoModelo), office::PlanOpen::Opened);
    // Pilares had no key on disk, so its pending one is written. Lajes is kept as found, and for
    // Vigas the key already on disk wins over the pending "Vigas".
    EXPECT_EQ(p.taskByUid(2).text(office::PlanField::MemoFolder), QStringLiteral("Pilares"));
    EXPECT_EQ(p.taskByUid(3).text(office::PlanField::MemoFolder), QStringLiteral("Lajes"));
    EXPECT_EQ(p.taskByUid(7).text(office::PlanField::MemoFolder), QStringLiteral("Vigas do outro"));

    // Stored once, the key is not written again: a key another user clears afterwards stays cleared.
    p.taskByUid(2).setText(office::PlanField::MemoFolder, QString());
    // From here the file has no key for Pilares. If the window still held it as pending, the next
    // call would bring it back.
    ASSERT_TRUE(p.save());
    j.UserControl14_Click();
    ASSERT_EQ(p.open(planoModelo), office::PlanOpen::Opened);
    EXPECT_TRUE(p.taskByUid(2).text(office::PlanField::MemoFolder).isEmpty());
    EXPECT_EQ(p.taskByUid(3).text(office::PlanField::MemoFolder), QStringLiteral("Lajes"));
}

} // namespace memoria

// The example budget tied to a plan, as the planning command leaves it: "MD" in its article list
// opens the memorandum on that plan's tasks.
TEST(MemorandumExampleBudgetTest, MdInTheExampleBudgetsListOpensTheWindowOnItsPlan)
{
    Linguagens2::CarregaTextos();
    EstadoGlobalGuardado estado;
    office::PlanSession::instance().clear();
    TempDir pasta;
    // The path and the open database are globals that the windows read, so both are set before any
    // window is created.
    CaminhoOrcamento = pasta.path(Exemplo::NomeOrcamentoExemplo(1));
    Exemplo::CriaOrcamentoExemplo(CaminhoOrcamento);
    DbOrcamento = db::Database::open(CaminhoOrcamento);
    registerBudgetWindows();
    registerPlanningWindows();
    const QString plano = pasta.path(QStringLiteral("obra/plano.xml"));
    // Making the MD folder beforehand keeps the opening from creating it and showing a message,
    // for which no answer is scripted here.
    QDir().mkpath(QFileInfo(plano).absolutePath() + QStringLiteral("/MD"));
    memoria::escreveFicheiro(plano, memoria::PlanoMD);
    PropriedadesOrcamento::Completar(DbOrcamento);
    PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaCaminhoPlano, plano);

    {
        // The inner block ends the list's life before the session is cleared and the database is
        // let go.
        frmArtigos lista;
        ASSERT_TRUE(lista.UserControl18->isEnabled());
        lista.UserControl18_Click();
        // The click returns no window, so it is looked up by name. The cast gives null both when
        // nothing was opened and when the window is of another type.
        auto *md = qobject_cast<frmImagensMD *>(WindowRegistry::find(QStringLiteral("frmImagensMD")));
        ASSERT_NE(md, nullptr);
        EXPECT_FALSE(md->semPlano());
        EXPECT_EQ(md->MSFG->Rows(), 7);
        // The window is deleted by hand while the list and the budget still exist.
        delete md;
    }
    office::PlanSession::instance().clear();
    // Assigning an empty database lets go of the budget file before the temporary folder that
    // holds it is destroyed at the end of the test.
    DbOrcamento = db::Database();
}
