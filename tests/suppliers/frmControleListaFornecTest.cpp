/*
 * Tests the suppliers' list window against suppliers and evaluations that each test stores through
 * the fixture before opening the window. The window is made by its registered name and then read
 * back through its grid: cell texts, cell styles and row positions. Dialogs and messages go
 * through the scripted host, so an expectation must be set before the call that raises it, and
 * drained() then tells that it was met. The last test runs the same window with the server engine
 * in place of files.
 */
#include "suppliers/FixtureFornecedores.h"

#include "common/Cores.h"
#include "platform/ui/FlexGrid.h"
#include "suppliers/register/frmControleListaFornec.h"
#include "support/Fixture.h"

#include <QPointer>

namespace {

constexpr int kVermelho = RGB(255, 0, 0);
constexpr int kCinzento = RGB(210, 210, 210);

} // namespace

class frmControleListaFornecTest : public FixtureFornecedores
{
protected:
    // The QPointer turns null when the window is deleted, which lets a test see that closing
    // destroyed it.
    QPointer<frmControleListaFornec> abre()
    {
        auto *janela = qobject_cast<frmControleListaFornec *>(WindowRegistry::create(QStringLiteral("frmControleListaFornec")));
        janela->show();
        return janela;
    }

    // Looks the name up by its exact text from row 1, below the heading, and gives -1 when no row
    // has it.
    static int linhaDe(const frmControleListaFornec &j, const QString &nome)
    {
        for (int r = 1; r < j.MSFG->Rows(); ++r)
            if (j.MSFG->TextMatrix(r, frmControleListaFornec::colNome) == nome)
                return r;
        return -1;
    }

    // A cell without a style of its own yields a default FlexCellStyle, so callers can compare
    // fields without testing for null.
    static ui::FlexCellStyle estilo(const frmControleListaFornec &j, int r, int c)
    {
        const ui::FlexCellStyle *s = j.MSFG->cellStyle(r, c);
        return s ? *s : ui::FlexCellStyle{};
    }
};

TEST_F(frmControleListaFornecTest, TheListShowsEachSuppliersStandingAndMarks)
{
    fornecedor(1, QStringLiteral("Beta"), {{"codigopostal", QStringLiteral("4700 Braga")}, {"email", QStringLiteral("b@beta.pt")},
                                           {"especialidades", QStringLiteral("3 ")}});
    fornecedor(2, QStringLiteral("Alfa"));
    // A name of blanks only, like the null name of supplier 8, must keep the supplier out of the
    // list.
    fornecedor(3, QStringLiteral("   "));
    fornecedor(4, QStringLiteral("Delta"), {{"excluida", true}});
    fornecedor(5, QStringLiteral("Gama"), {{"encerrada", true}});
    // Carries both marks, to settle which one gives the colour: the grey of encerrada is expected,
    // not the red of excluida.
    fornecedor(6, QStringLiteral("Epsilon"), {{"excluida", true}, {"encerrada", true}});
    fornecedor(db::Value(), QStringLiteral("Zeta"));
    fornecedor(7, QStringLiteral("Eta"));
    fornecedor(8, db::Value());
    avalia(1, {S, S, S, S, S});
    avalia(7, {B, B, B, S, N});
    avalia(4, {S, S, S, S, S});
    // An evaluation 1460 days old (4 x 365) no longer counts: Alfa is expected with number and
    // average both empty.
    avalia(2, db::Value(hoje().addDays(-1460)), {N, N, N, N, N});

    QPointer<frmControleListaFornec> j = abre();
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Lista de Fornecedores"));
    QStringList nomes;
    for (int r = 1; r < j->MSFG->Rows(); ++r)
        nomes << j->MSFG->TextMatrix(r, frmControleListaFornec::colNome);
    // The names come sorted, not in the order stored. The comma at the end comes from the last
    // row, which is empty.
    EXPECT_EQ(nomes.join(u','), QStringLiteral("Alfa,Beta,Delta,Epsilon,Eta,Gama,Zeta,"));
    EXPECT_EQ(j->MSFG->TextMatrix(j->MSFG->Rows() - 1, frmControleListaFornec::colCodigo), QString());

    using C = frmControleListaFornec;
    // Beta's 3,0 is expected in red and Eta's 3,2 in colour 0, on either side of the 3.2 that the
    // heading gives for the average. Alfa and Zeta, with no average and no mark, keep the grid's
    // own colour.
    const struct
    {
        const char *nome;
        const char *numero, *media;
        int corAvaliacao; // columns 1 to 3; -1 as the grid
        int corMarca;     // columns 4 to 7 of a marked supplier; -1 none
    } casos[] = {
        {"Alfa", "", "", -1, -1},          {"Beta", "1", "3,0", kVermelho, -1}, {"Eta", "1", "3,2", 0, -1},
        {"Delta", "1", "3,0", kVermelho, kVermelho}, {"Gama", "", "", kCinzento, kCinzento}, {"Epsilon", "", "", kCinzento, kCinzento},
        {"Zeta", "", "", -1, -1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const int r = linhaDe(*j, QString::fromLatin1(c.nome));
        // Stops the test on a missing name, before -1 could be used as a row.
        ASSERT_GT(r, 0);
        EXPECT_EQ(j->MSFG->TextMatrix(r, C::colNumero), QString::fromLatin1(c.numero));
        EXPECT_EQ(j->MSFG->TextMatrix(r, C::colMedia), QString::fromLatin1(c.media));
        for (int col = C::colNome; col <= C::colMedia; ++col)
            EXPECT_EQ(estilo(*j, r, col).foreColor, c.corAvaliacao) << col;
        const bool marcada = c.corMarca >= 0;
        for (int col = C::colNome; col < C::NumeroColunas; ++col) {
            // A marked supplier is struck through and in italics across the whole row; -1 means
            // that the cell leaves the setting to the grid.
            EXPECT_EQ(estilo(*j, r, col).strikethrough, marcada ? 1 : -1) << col;
            EXPECT_EQ(estilo(*j, r, col).italic, marcada ? 1 : -1) << col;
            // Columns 1 to 3 had their colour checked above, so just the remaining ones are
            // compared with the mark's.
            if (marcada && col > C::colMedia) {
                EXPECT_EQ(estilo(*j, r, col).foreColor, c.corMarca) << col;
            }
        }
    }
    const int beta = linhaDe(*j, QStringLiteral("Beta"));
    EXPECT_EQ(j->MSFG->TextMatrix(beta, C::colLocalidade), QStringLiteral("4700 Braga"));
    EXPECT_EQ(j->MSFG->TextMatrix(beta, C::colEmail), QStringLiteral("b@beta.pt"));
    // The blank stored after the 3 must reach the cell untrimmed.
    EXPECT_EQ(j->MSFG->TextMatrix(beta, C::colEspecialidades), QStringLiteral("3 "));
    EXPECT_EQ(j->MSFG->TextMatrix(linhaDe(*j, QStringLiteral("Alfa")), C::colEspecialidades), QString());
    EXPECT_TRUE(j->MSFG->TextMatrix(0, C::colMedia).contains(QStringLiteral("\r\nC.méd >=3.2\r\nC.min >=3.0")));
    j->close();
}

TEST_F(frmControleListaFornecTest, ADoubleClickOpensTheDetailAndOnlyAChangedMarkReloads)
{
    fornecedor(10, QStringLiteral("Alfa"));
    fornecedor(db::Value(), QStringLiteral("Sem Codigo"));
    QPointer<frmControleListaFornec> j = abre();
    ASSERT_TRUE(j);

    // The header, the row without a code and the empty row open nothing.
    for (int r : {0, linhaDe(*j, QStringLiteral("Sem Codigo")), j->MSFG->Rows() - 1}) {
        // The handler works on the grid's current row, so the row is set before each call.
        j->MSFG->setRow(r);
        j->MSFG_DblClick();
    }
    EXPECT_TRUE(scriptedHost().asked().isEmpty());

    // Renames the supplier through a connection of its own, behind the window's back: the name the
    // list then shows tells whether it was reloaded.
    const auto renomeia = [this](const QString &nome) {
        db::Database base = db::Database::open(caminho());
        base.execute(fixtureDoor(), QStringLiteral("UPDATE Fornecedores SET nomefornecedor = ? WHERE fornecedor = 10"), {nome});
    };
    const struct
    {
        const char *caso;
        bool alterado;
        const char *depois;
    } casos[] = {{"a mark left alone", false, "Alfa"}, {"a mark clicked", true, "Beta"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        FornecedorAlterado = true; // an earlier detail's click is not this one's
        j->MSFG->setRow(linhaDe(*j, QStringLiteral("Alfa")));
        qint64 aberto = 0;
        // This runs while the detail is open, inside the double click below. It checks that the
        // list cleared FornecedorAlterado beforehand, renames the supplier and leaves the flag as
        // the case wants it.
        scriptedHost().expectModal(
            [&](QWidget &detalhe) {
                aberto = detalhe.property("Fornecedor").toLongLong();
                EXPECT_EQ(detalhe.windowTitle(), QStringLiteral("Alfa"));
                EXPECT_FALSE(FornecedorAlterado);
                renomeia(QStringLiteral("Beta"));
                FornecedorAlterado = c.alterado;
                detalhe.close();
                return 0;
            },
            QStringLiteral("frmControleListaFornecDetalhe"));
        j->MSFG_DblClick();
        EXPECT_TRUE(scriptedHost().drained());
        scriptedHost().reset();
        EXPECT_EQ(aberto, 10);
        // With the flag false the list still shows Alfa although the database says Beta; with it
        // true the list has read Beta.
        EXPECT_GT(linhaDe(*j, QString::fromLatin1(c.depois)), 0);
        // Puts the name back and reloads, so that the next case finds its row under Alfa again.
        renomeia(QStringLiteral("Alfa"));
        j->Actualizar();
    }

    // Esc in the grid closes the window, which keeps its size.
    j->resize(700, 500);
    int esc = 27;
    j->MSFG_KeyDown(esc, 0);
    // A deferred deletion waits for an event loop, which the test doesn't run; delivering it here
    // lets the QPointer become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(j);
    EXPECT_NE(definicao(QStringLiteral("ControleLFW")), QStringLiteral("<none>"));
    EXPECT_NE(definicao(QStringLiteral("ControleLFH")), QStringLiteral("<none>"));
}

TEST_F(frmControleListaFornecTest, TheRegisterOpensOnFilesItCannotUpgrade)
{
    fornecedor(10, QStringLiteral("Alfa"));
    QFile::remove(avaliacao());
    // The columns have to go before the file is made read-only, since dropping them writes to it.
    altera([](db::Database &b) { semCampos(b, QStringLiteral("Fornecedores"), {QStringLiteral("excluida"), QStringLiteral("encerrada")}); });
    // With the file read-only the window cannot add the two columns back, and has to open without
    // them.
    ASSERT_TRUE(QFile::setPermissions(caminho(), QFileDevice::ReadOwner));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6105).arg(QStringLiteral("carvelo.aval")));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("excluida"));
    QPointer<frmControleListaFornec> j = abre();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(scriptedHost().asked().size(), 2);
    scriptedHost().reset();
    ASSERT_TRUE(j);
    EXPECT_GT(linhaDe(*j, QStringLiteral("Alfa")), 0);
    // Opening the list must not create the missing evaluations file.
    EXPECT_FALSE(QFile::exists(avaliacao()));
    j->close();
    QFile::setPermissions(caminho(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

class frmControleListaFornecServidorTest : public frmControleListaFornecTest
{
protected:
    // Set in the constructor, which GoogleTest runs before SetUp, so the engine is already chosen
    // when the fixture prepares its data.
    frmControleListaFornecServidorTest() { motor = Motor::Servidor; }
};

// The cost-control database gone from the server the firm's settings name: the suppliers' list
// says the server lacks it, as the server's, never a file's cause, and shows no supplier.
TEST_F(frmControleListaFornecServidorTest, WithItsDatabaseGoneFromTheServerTheListSaysItAsTheServers)
{
    // Stored before the schema is emptied, so an empty list can't be put down to there having been
    // no supplier.
    fornecedor(10, QStringLiteral("Alfa"));
    const QString esquema = BasesFirma::EsquemaDe(QStringLiteral("BREVANTIX.CCUSTOS"));
    servidorteste::esvaziaEsquemas({esquema});
    // As a workstation finds it when its program starts: no session of the firm's kept.
    db::closeIdleServerConnections(0);
    const db::ServerAddress &s = *motores.lugar.servidor;
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("O servidor de bases de dados %1:%2/%3 não tem a base de dados %4 da empresa")
                                                        .arg(s.host)
                                                        .arg(s.port)
                                                        .arg(s.database, esquema));
    QPointer<frmControleListaFornec> j = abre();
    EXPECT_TRUE(scriptedHost().drained());
    // The text numbered 7603 is the file's cause, which must appear in none of the messages shown.
    for (const ui::ScriptedDialogHost::Question &dito : scriptedHost().asked())
        EXPECT_FALSE(dito.text.contains(Linguagens2::Traduz(7603))) << dito.text.toStdString();
    ASSERT_TRUE(j);
    EXPECT_EQ(linhaDe(*j, QStringLiteral("Alfa")), -1);
    // Opening the list must not have created the schema again.
    EXPECT_FALSE(db::Database::openServer(*servidorteste::baseDoProcesso()).hasSchema(esquema));
    j->close();
}
