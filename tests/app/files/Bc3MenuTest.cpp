#include "app/files/FicheirosFixture.h"

#include "app/startup/Module1.h"
#include "budget/bc3/LeitorBc3.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/Linguagens2.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

using ui::MsgAnswer;

namespace {

// A root, a chapter and an item priced by its breakdown otherwise than the file states.
const QByteArray kOrcamento = "~V|Other|FIEBDC-3/2020|Other||ANSI||2||\r\n"
                              "~K|\\2\\3\\3\\2\\2\\2\\2\\EUR\\||\\2\\\\\\\\\\\\\\\\\\\\\\\\EUR\\|\r\n"
                              "~C|OBRA##||Casa|50||0|\r\n"
                              "~D|OBRA##|C1#\\1\\1\\|\r\n"
                              "~C|C1#||Paredes|50||0|\r\n"
                              "~D|C1#|P1\\1\\5\\|\r\n"
                              "~C|P1|m2|Parede|10||0|\r\n"
                              "~D|P1|MO\\1\\0.5\\|\r\n"
                              "~C|MO|h|Pedreiro|18||1|\r\n"
                              "~X|P1|info|\r\n";

void escreve(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The progress box the main window shows with the text given, if it has one now.
QProgressDialog *caixaProgresso(frmMain &m, int texto)
{
    for (QProgressDialog *c : m.findChildren<QProgressDialog *>())
        if (c->labelText() == Linguagens2::Traduz(texto))
            return c;
    return nullptr;
}

// The box's timers fire, as its half second would make them: a box waiting to show, shows.
void passaMeioSegundo(QProgressDialog &caixa)
{
    for (QTimer *t : caixa.findChildren<QTimer *>())
        if (t->isActive()) {
            QTimerEvent e(t->timerId());
            QCoreApplication::sendEvent(t, &e);
        }
}

// The user presses the box's Cancel once it has shown.
void cancela(QProgressDialog &caixa)
{
    passaMeioSegundo(caixa);
    ASSERT_TRUE(caixa.isVisible());
    caixa.findChild<QPushButton *>()->click();
}

// At every turn of the events while it lives: once the box with the text given stands at its end,
// the user presses its Cancel there.
class CancelaNoFim
{
public:
    CancelaNoFim(frmMain &m, int texto) : m_m(m), m_texto(texto) { agenda(); }
    ~CancelaNoFim() { *m_vivo = false; }
    bool cancelou() const { return m_cancelou; }

private:
    void agenda()
    {
        QMetaObject::invokeMethod(qApp, [this, vivo = m_vivo] {
            if (!*vivo || m_cancelou)
                return;
            QProgressDialog *c = caixaProgresso(m_m, m_texto);
            if (c && c->value() == c->maximum()) {
                cancela(*c);
                m_cancelou = true;
                return;
            }
            agenda();
        }, Qt::QueuedConnection);
    }
    frmMain &m_m;
    int m_texto;
    bool m_cancelou = false;
    std::shared_ptr<bool> m_vivo = std::make_shared<bool>(true);
};

} // namespace

class Bc3MenuTest : public FicheirosJanelaTest
{
};

// Import opens a new budget after asking whose prices to keep and saying what was not kept;
// export writes it back after asking the encoding.
TEST_F(Bc3MenuTest, AFileImportsAsANewBudgetAndExportsBack)
{
    frmMain &m = arranca();
    const QString bc3 = dados.path(QStringLiteral("casa.bc3"));
    escreve(bc3, kOrcamento);
    scriptedHost().expectOpenFile(bc3, Linguagens2::Traduz(13440));
    scriptedHost().expectSaveFile(dados.path(QStringLiteral("Casa")), Linguagens2::Traduz(13440));
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(13443));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(13417).arg(QStringLiteral("X")).arg(1));
    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuFileImportarBc3")));
    EXPECT_TRUE(scriptedHost().drained());
    ASSERT_EQ(CaminhoOrcamento, dados.path(QStringLiteral("Casa.bvx")));
    EXPECT_EQ(linhas(DbOrcamento, QStringLiteral("Artigos")), 2);
    // The file's price was kept: 5 x 10.
    EXPECT_DOUBLE_EQ(DbOrcamento.scalar(QStringLiteral("SELECT Quantidade FROM Artigos WHERE Art = 'P1'")).toDouble(), 5);

    const QString saida = dados.path(QStringLiteral("Saida.bc3"));
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(13444));
    // The price kept is the article's direct price beside its breakdown: said before writing.
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(13433));
    scriptedHost().expectSaveFile(dados.path(QStringLiteral("Saida")), Linguagens2::Traduz(13441));
    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuFileExportarBc3")));
    EXPECT_TRUE(scriptedHost().drained());
    const Bc3::Leitura lida = Bc3::LeFicheiro(saida);
    ASSERT_TRUE(lida.ficheiro) << lida.erro.toStdString();
    const Bc3::Conceito &raiz = lida.ficheiro->conceitos[std::size_t(lida.ficheiro->raiz)];
    EXPECT_DOUBLE_EQ(raiz.preco, 50);
}

// Cancelled at the question of what the file cannot hold, or at the encoding, nothing is written.
TEST_F(Bc3MenuTest, AnExportCancelledWritesNothing)
{
    frmMain &m = arranca();
    ASSERT_TRUE(DbOrcamento.isOpen());
    scriptedHost().expectMessage(MsgAnswer::Cancel, Linguagens2::Traduz(13444));
    m.mnuFileExportarBc3_Click();
    // The example budget's margins and direct prices have no place of their own in the file.
    scriptedHost().expectMessage(MsgAnswer::No, Linguagens2::Traduz(13444));
    scriptedHost().expectMessage(MsgAnswer::Cancel, Linguagens2::Traduz(13445));
    m.mnuFileExportarBc3_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(QDir(dados.path(QString())).entryList({QStringLiteral("*.bc3")}, QDir::Files).isEmpty());
}

TEST_F(Bc3MenuTest, ABadFileIsRefusedWithItsLineAndNoBudgetIsMade)
{
    frmMain &m = arranca();
    const QString antes = CaminhoOrcamento;
    const QString bc3 = dados.path(QStringLiteral("mau.bc3"));
    escreve(bc3, "~C|A##||a|1||0|\n~D|A##|B\\1\\1\\|\n");
    scriptedHost().expectOpenFile(bc3);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(13400).arg(2).arg(QStringLiteral("A"), QString()));
    m.mnuFileImportarBc3_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(CaminhoOrcamento, antes);
}

// The price question of a file read in less than half a second answers while the import's box
// waits to show: the box never opens over it; the box's Cancel pressed once the question is
// answered is kept, and the question's own Cancel stops the import too, leaving no budget.
TEST_F(Bc3MenuTest, ThePriceQuestionAnswersWithTheProgressBoxAndACancelIsKept)
{
    frmMain &m = arranca();
    const QString antes = CaminhoOrcamento;
    const QString bc3 = dados.path(QStringLiteral("casa.bc3"));
    escreve(bc3, kOrcamento);
    enum class Fim { Importa, CancelaNaCaixa, CancelaNaPergunta };
    for (const Fim fim : {Fim::Importa, Fim::CancelaNaCaixa, Fim::CancelaNaPergunta}) {
        SCOPED_TRACE(int(fim));
        QFile::remove(dados.path(QStringLiteral("Casa.bvx")));
        scriptedHost().reset();
        bool caixaSobrePergunta = true;
        scriptedHost().observeQuestions([&](const ui::ScriptedDialogHost::Question &q) {
            if (!q.text.contains(Linguagens2::Traduz(13443)))
                return;
            QProgressDialog *caixa = caixaProgresso(m, 17592);
            ASSERT_TRUE(caixa);
            passaMeioSegundo(*caixa);
            caixaSobrePergunta = caixa->isVisible();
            // Once the question is answered, the user presses the box's Cancel as soon as it shows.
            if (fim == Fim::CancelaNaCaixa)
                QMetaObject::invokeMethod(qApp, [&m] { cancela(*caixaProgresso(m, 17592)); }, Qt::QueuedConnection);
        });
        const auto semObservar = qScopeGuard([this] { scriptedHost().observeQuestions({}); });
        scriptedHost().expectOpenFile(bc3, Linguagens2::Traduz(13440));
        scriptedHost().expectSaveFile(dados.path(QStringLiteral("Casa")), Linguagens2::Traduz(13440));
        scriptedHost().expectMessage(fim == Fim::CancelaNaPergunta ? MsgAnswer::Cancel : MsgAnswer::Yes, Linguagens2::Traduz(13443));
        if (fim == Fim::Importa)
            scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(13417).arg(QStringLiteral("X")).arg(1));
        else
            scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(17591));
        ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuFileImportarBc3")));
        QCoreApplication::processEvents();
        EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(caixaSobrePergunta) << "the box opened over the question";
        if (fim == Fim::Importa) {
            EXPECT_EQ(CaminhoOrcamento, dados.path(QStringLiteral("Casa.bvx")));
            ASSERT_TRUE(m.TrocaOrcamento(antes, false));
        } else {
            EXPECT_EQ(CaminhoOrcamento, antes);
            EXPECT_FALSE(QFileInfo::exists(dados.path(QStringLiteral("Casa.bvx"))));
        }
    }
}

// A price bank's reading and its import each show their box to the end, and a Cancel pressed at
// the end of either leaves the price database as it was.
TEST_F(Bc3MenuTest, APriceBanksImportIsCancelledAtItsEndLeavingTheDatabaseAsItWas)
{
    frmMain &m = arranca();
    QByteArray banco;
    for (int i = 0; i < 300; ++i)
        banco += "~C|R" + QByteArray::number(i) + "|u|r|" + QByteArray::number(i + 1) + "||3|\r\n";
    const QString bc3 = dados.path(QStringLiteral("banco.bc3"));
    escreve(bc3, banco);
    DefineModoAdministrador(true);
    const qint64 antes = linhas(DbBaseDados, QStringLiteral("Recursos"));
    for (const auto &[caixa, dito] : {std::pair{18605, 18604}, std::pair{17592, 18603}}) {
        SCOPED_TRACE(caixa);
        scriptedHost().reset();
        scriptedHost().expectOpenFile(bc3, Linguagens2::Traduz(13442));
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(dito));
        const CancelaNoFim cancelaNoFim(m, caixa);
        ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuFileImportarBc3BD")));
        EXPECT_TRUE(cancelaNoFim.cancelou());
        EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(linhas(DbBaseDados, QStringLiteral("Recursos")), antes);
    }
}

// A file the import refuses is named with why: a PDF given a .bc3 name, a bank given as a budget,
// a file past the size the import reads.
TEST_F(Bc3MenuTest, ARefusalNamesTheFileBeforeWhy)
{
    frmMain &m = arranca();
    const QString antes = CaminhoOrcamento;
    const QString pdf = dados.path(QStringLiteral("planta.bc3"));
    escreve(pdf, "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\n"
                 "trailer << /Root 1 0 R >>\n%%EOF\n");
    const QString banco = dados.path(QStringLiteral("banco.bc3"));
    escreve(banco, "~C|R1|u|r|1||3|\n");
    const QString grande = dados.path(QStringLiteral("grande.bc3"));
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(Bc3::TamanhoMaximo + 1024 * 1024));
    }
    const QString semRaiz = Linguagens2::Traduz(18600).arg(QStringLiteral("banco.bc3"), Linguagens2::Traduz(13415));
    const QString tamanho = Linguagens2::Traduz(18600).arg(
        QStringLiteral("grande.bc3"), Linguagens2::Traduz(13408).arg(Bc3::TamanhoMaximo / (1024 * 1024) + 1).arg(Bc3::TamanhoMaximo / (1024 * 1024)));
    const QString texto = Linguagens2::Traduz(18601).arg(QStringLiteral("planta.bc3")) + QStringLiteral("\n")
                          + Linguagens2::Traduz(13401).arg(1).arg(Linguagens2::Traduz(13402));
    for (const auto &[ficheiro, dito] : {std::pair{pdf, texto}, std::pair{banco, semRaiz}, std::pair{grande, tamanho}}) {
        SCOPED_TRACE(ficheiro.toStdString());
        scriptedHost().reset();
        scriptedHost().expectOpenFile(ficheiro, Linguagens2::Traduz(13440));
        scriptedHost().expectMessage(MsgAnswer::Ok, dito);
        ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuFileImportarBc3")));
        EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(QLatin1Char('\n')).toStdString();
        ASSERT_FALSE(scriptedHost().asked().isEmpty());
        EXPECT_TRUE(scriptedHost().asked().back().text.startsWith(dito)) << scriptedHost().asked().back().text.toStdString();
        EXPECT_EQ(CaminhoOrcamento, antes);
    }
}

TEST_F(Bc3MenuTest, APriceBankGoesIntoTheOpenPriceDatabaseInAdministratorMode)
{
    frmMain &m = arranca();
    const qint64 antes = linhas(DbBaseDados, QStringLiteral("Recursos"));
    const QString bc3 = dados.path(QStringLiteral("banco.bc3"));
    escreve(bc3, kOrcamento);
    DefineModoAdministrador(true);
    scriptedHost().expectOpenFile(bc3, Linguagens2::Traduz(13442));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(13446).arg(1).arg(1));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(13419));
    ASSERT_TRUE(m.Menus->executa(QStringLiteral("mnuFileImportarBc3BD")));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(linhas(DbBaseDados, QStringLiteral("Recursos")), antes + 1);
}

// A FIEBDC-3 file the desktop opens with the program is imported once the program is up: the file
// is not asked for, and the budget open at the start stays open until the user names the new one.
TEST_F(Bc3MenuTest, AFileTheDesktopOpensIsImportedAsANewBudgetOnceTheProgramIsUp)
{
    const QString bc3 = dados.path(QStringLiteral("casa.bc3"));
    escreve(bc3, kOrcamento);
    Module1::setArgumentos({bc3});
    const auto limpa = qScopeGuard([] { Module1::setArgumentos({}); });
    scriptedHost().expectSaveFile(dados.path(QStringLiteral("Casa")), Linguagens2::Traduz(13440));
    scriptedHost().expectMessage(MsgAnswer::Yes, Linguagens2::Traduz(13443));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(13417).arg(QStringLiteral("X")).arg(1));
    arranca();
    QCoreApplication::processEvents();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(CaminhoOrcamento, dados.path(QStringLiteral("Casa.bvx")));
    EXPECT_EQ(linhas(DbOrcamento, QStringLiteral("Artigos")), 2);
}

// Started with a FIEBDC-3 file, the program opens the last budget as a plain start does: an import
// the user cancels at the new budget's name leaves it open.
TEST_F(Bc3MenuTest, AFileTheDesktopOpensKeepsTheLastBudgetWhenTheImportIsCancelled)
{
    arranca();
    const QString ultimo = CaminhoOrcamento;
    ASSERT_TRUE(DbOrcamento.isOpen());
    const auto limpa = qScopeGuard([] { Module1::setArgumentos({}); });
    // A download keeps its name, or has lost its extension: known by its first bytes. Either is
    // offered as a budget beside it, under its own name.
    for (const char *nome : {"Transferências/casa.bc3", "Transferências/casa"}) {
        SCOPED_TRACE(nome);
        const QString bc3 = dados.path(QString::fromUtf8(nome));
        QDir().mkpath(QFileInfo(bc3).absolutePath());
        escreve(bc3, kOrcamento);
        Module1::setArgumentos({bc3});
        scriptedHost().reset();
        scriptedHost().expectSaveFile(std::nullopt, Linguagens2::Traduz(13440));
        reinicia();
        QCoreApplication::processEvents();
        EXPECT_TRUE(scriptedHost().drained());
        ASSERT_EQ(scriptedHost().asked().size(), 1);
        EXPECT_EQ(scriptedHost().asked().front().text, dados.path(QStringLiteral("Transferências/casa.bvx")));
        EXPECT_EQ(CaminhoOrcamento, ultimo);
        EXPECT_TRUE(DbOrcamento.isOpen());
        EXPECT_FALSE(QFileInfo::exists(dados.path(QStringLiteral("Transferências/casa.bvx"))));
        QFile::remove(bc3);
    }
}

// A FIEBDC-3 file double-clicked in a folder the user cannot write in (a share given to read
// only) is offered as a new budget under its name where the user can write: the last budget's
// folder. Chosen in the share all the same, the refusal names the folder and why, and nothing is
// made.
TEST_F(Bc3MenuTest, AFileTheDesktopOpensInAFolderThatCannotBeWrittenIsOfferedWhereTheUserCanWrite)
{
    arranca();
    ASSERT_TRUE(DbOrcamento.isOpen());
    const QString ultimo = CaminhoOrcamento;
    const QString partilha = dados.path(QStringLiteral("Partilha"));
    QDir().mkpath(partilha);
    const QString bc3 = partilha + QStringLiteral("/casa.bc3");
    escreve(bc3, kOrcamento);
    const PastaFechada fechada(partilha);
    if (!fechada.fechada())
        GTEST_SKIP() << "no folder can be closed to writing here";
    const auto limpa = qScopeGuard([] { Module1::setArgumentos({}); });
    Module1::setArgumentos({bc3});
    scriptedHost().reset();
    scriptedHost().expectSaveFile(std::nullopt, Linguagens2::Traduz(13440));
    reinicia();
    QCoreApplication::processEvents();
    ASSERT_TRUE(scriptedHost().drained());
    EXPECT_EQ(scriptedHost().asked().front().text.toStdString(), QFileInfo(ultimo).absoluteDir().filePath(QStringLiteral("casa.bvx")).toStdString());

    const QString naPartilha = partilha + QStringLiteral("/casa.bvx");
    scriptedHost().reset();
    scriptedHost().expectSaveFile(naPartilha, Linguagens2::Traduz(13440));
    scriptedHost().expectMessage(MsgAnswer::Ok, QDir::toNativeSeparators(partilha) + QStringLiteral(": ") + Linguagens2::Traduz(12001));
    reinicia();
    QCoreApplication::processEvents();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_FALSE(QFileInfo::exists(naPartilha));
    EXPECT_EQ(CaminhoOrcamento, ultimo);
}
