// The two registers of price consultations, driven through their handlers on a budget made by
// its creator: the budget's register (its creation, new lines, requests placed in their
// specialty's block, pastes, the quotations folder) and a comparison map's register.

#include "budget/FixtureOrcamento.h"

#include "common/controls/FileLV.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "platform/settings/Settings.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "platform/ui/FlexGrid.h"
#include "storage/BasesDeDados.h"
#include "storage/ModuleCriarTabelasECamposMC.h"
#include "storage/PropriedadesOrcamento.h"
#include "suppliers/JanelasFornecedores.h"
#include "suppliers/consultations/frmControleConsultas.h"
#include "suppliers/consultations/frmControleConsultasObra.h"
#include "suppliers/data/PedidoCotacao.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

namespace RC = RegistoConsultas;

// Each test gets a budget (f), reached through the global DbOrcamento, and a temporary works
// folder (obra). Much of what the windows read is shared by the whole program: the window
// registry, the clock, the selector's result, the budget's path. SetUp therefore puts these in a
// known state before a window is created.
class frmControleConsultasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WindowRegistry::clear();
        registerSupplierWindows();
        // The clock stands still at the day that selectorEnvia writes as the request date,
        // 28/12/2024.
        Relogio::DefineAgora(QDateTime(QDate(2024, 12, 28), QTime(10, 0)));
        // The selector hands its answer over through this shared object, so suppliers left by an
        // earlier test would otherwise be placed in this one's register.
        PedidoCotacao::Resultado().limpa();
        // Without a name and a locality Consulta_Click stops at a message. selectorEnvia also
        // checks that these two values reach the selector.
        PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaObra, QStringLiteral("Escola"));
        PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaLocalObra, QStringLiteral("Braga"));
        // The budget seen in a works folder: its quotations folder beside the budget's folder.
        CaminhoOrcamento = obra.path(QStringLiteral("Orcamento/Fixture.bvx"));
        QDir().mkpath(obra.path(QStringLiteral("Orcamento")));
        // The firm's control folder, its supplier tables up to date, for the selector.
        const QString controlo = obra.path(QStringLiteral("controlo")) + QLatin1Char('/');
        QDir().mkpath(controlo);
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(controlo));
        {
            db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(controlo));
            // The table is made from the current schema, so the selector finds nothing to bring up
            // to date.
            base.createTable(EsquemaControloCustos::TabelaActual(QStringLiteral("Fornecedores")));
        }
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo"), controlo);
    }

    void TearDown() override
    {
        Relogio::DefineAgora(std::nullopt);
        PedidoCotacao::Resultado().limpa();
        // Windows waiting for deletion are destroyed here, while the budget and the folder still
        // exist; the members f and obra go after TearDown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowRegistry::clear();
    }

    // Creates a window by its registered name and shows it. With mapa at zero no property is set,
    // which is the budget's own register; another value names the comparison map whose lines are
    // wanted. The QPointer turns null if the window is deleted, which a window that closes itself
    // on opening can bring about.
    template<class Janela>
    QPointer<Janela> abre(const QString &forma, qint64 mapa = 0)
    {
        auto *j = qobject_cast<Janela *>(WindowRegistry::create(forma));
        if (mapa) {
            // Set before show(), so that the map is known when the window first loads its lines.
            j->setProperty("Especialidade", mapa);
            j->setProperty("EspecialidadeNome", QStringLiteral("Caixilharia"));
        }
        j->show();
        QApplication::processEvents();
        return j;
    }

    // Accepts a window that is already gone. The deferred deletion is carried out at once, so that
    // on return the window no longer holds anything of the budget.
    template<class Janela>
    void fecha(QPointer<Janela> &j)
    {
        if (j)
            j->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The selector as the user leaves it: sent to these suppliers, or closed without sending.
    void selectorEnvia(const QString &especialidade, const QStringList &fornecedores)
    {
        // Call this before Consulta_Click: it only queues what is to happen when the selector
        // opens. The captures are copies because the function has returned by the time it runs.
        scriptedHost().expectModal(
            [=](QWidget &seletor) {
                EXPECT_EQ(seletor.property("orcamento_nome").toString(), QStringLiteral("Escola"));
                EXPECT_EQ(seletor.property("orcamento_localidade").toString(), QStringLiteral("Braga"));
                EXPECT_FALSE(seletor.property("ConsultaDeObra").toBool());
                PedidoCotacao::ResultadoConsulta &r = PedidoCotacao::Resultado();
                for (const QString &f : fornecedores)
                    r.linhas.push_back({f, f.toLower() + QStringLiteral("@x.pt"), QStringLiteral("28/12/2024")});
                r.especialidade = especialidade;
                seletor.close();
                return 0;
            },
            QStringLiteral("frmControleListaFornecEspec"));
    }

    // Edits a cell as a user would: selects it, opens the box with F2, types, and leaves the box
    // so that the edit is committed. On a locked budget the attempt ends in a message and the cell
    // keeps its text.
    static void escreve(JanelaConsultas &j, int linha, int coluna, const QString &texto)
    {
        j.MSFG->select(linha, coluna, linha, coluna);
        int f2 = 113;
        j.MSFG_KeyDown(f2, 0);
        j.TXT->setText(texto);
        // The flag is global, so a value left by an earlier edit would still stand when the box
        // commits.
        EdicaoCancelada = false;
        // The box loses the focus to the grid, which commits the edit.
        j.MSFG->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // A window that is not active may get no focus event. The box is then still visible, and
        // its handler is called directly so the edit is committed either way.
        if (j.TXT->isVisible()) {
            j.TXT->clearFocus();
            j.TXT_LostFocus();
        }
    }

    // Sends a key straight to the handler with the given cell as the current one. The tests use 46
    // for Delete, and 86 with shift 2 for Ctrl+V.
    static void tecla(JanelaConsultas &j, int linha, int coluna, int codigo, int shift = 0)
    {
        j.MSFG->select(linha, coluna, linha, coluna);
        j.MSFG_KeyDown(codigo, shift);
    }

    // The budget register's lines as stored, "label|supplier|date" from line 1.
    QStringList registo(int ate)
    {
        QStringList t;
        for (const RC::Linha &l : RC::Carrega(DbOrcamento, RC::Fonte{}))
            if (t.size() < ate)
                t << l.especialidade + QLatin1Char('|') + l.fornecedor + QLatin1Char('|') + l.pedido;
        return t;
    }

    FixtureOrcamento f;
    TempDir obra;
};

TEST_F(frmControleConsultasTest, TheRegisterIsMadeOnOpeningAndNewLinesTakeTheCurrentRow)
{
    QPointer<frmControleConsultas> j = abre<frmControleConsultas>(QStringLiteral("frmControleConsultas"));
    ASSERT_TRUE(j);
    // 300 blank lines and the header row.
    EXPECT_EQ(j->MSFG->Rows(), 301);
    EXPECT_EQ(j->MSFG->TextMatrix(0, RC::colFornecedor), Linguagens2::Traduz(591));
    // Row 0 of the grid is the header, so row r is Linhas()[r - 1]: row 5 is entry 4. After the
    // insertion the same line must be entry 5, that is row 6.
    const qint64 antiga = j->Linhas()[4].id;
    // A scroll position other than the top, to see that reloading the grid after the insertion
    // brings it back.
    j->MSFG->setTopRow(2);
    j->MSFG->setRow(5);
    j->Inserir_Click();
    EXPECT_EQ(j->MSFG->Rows(), 302);
    EXPECT_EQ(j->MSFG->Row(), 5);
    EXPECT_EQ(j->MSFG->TopRow(), 2);
    EXPECT_EQ(j->Linhas()[5].id, antiga);
    // The order numbers run on without a gap after an insertion in the middle: 301 lines, the last
    // numbered 301.
    EXPECT_EQ(j->Linhas().back().ordem, 301);

    // Typing stamps the user; Delete on the user cell stamps the one deleting again.
    escreve(*j, 3, RC::colObs, QStringLiteral("ligar na segunda"));
    const QString eu = FuncoesPublicas::UtilizadorActual();
    EXPECT_EQ(j->MSFG->TextMatrix(3, RC::colUtilizador), eu);
    // Changed behind the window's back, so Actualizar has to read the line again before the key is
    // sent.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE ControleConsultas SET utilizador = 'outro' WHERE ID = ?"), {j->Linhas()[2].id});
    j->Actualizar();
    tecla(*j, 3, RC::colUtilizador, 46);
    // Both fields are read together, because Delete on the user cell must leave the remark in
    // place.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT utilizador || '|' || observacoes FROM ControleConsultas WHERE ID = ?"),
                                 {j->Linhas()[2].id})
                  .toText(),
              eu + QStringLiteral("|ligar na segunda"));
    fecha(j);
}

TEST_F(frmControleConsultasTest, ARequestGoesIntoItsSpecialtysBlock)
{
    // The lines are laid out before a window exists, so the table the window would make on opening
    // has to be made here.
    BasesDeDados::CriarTabelaControleConsultas(DbOrcamento);
    const std::vector<RC::Linha> linhas = RC::Carrega(DbOrcamento, RC::Fonte{});
    // Writes straight to a stored line; linha counts from 1 like the grid's rows.
    const auto poe = [&](int linha, const char *rotulo, const char *fornecedor) {
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE ControleConsultas SET especialidade = ?, fornecedor = ? WHERE ID = ?"),
                            {QString::fromUtf8(rotulo), QString::fromUtf8(fornecedor), linhas[std::size_t(linha - 1)].id});
    };
    poe(5, "Estruturas - Betão", "A");
    poe(6, "", "B");
    poe(7, "", "C");
    poe(9, "Acabamentos - Pintura", "D");
    QPointer<frmControleConsultas> j = abre<frmControleConsultas>(QStringLiteral("frmControleConsultas"));
    selectorEnvia(QStringLiteral("Estruturas - Betão"), {QStringLiteral("Alfa"), QStringLiteral("Beta")});
    j->Consulta_Click();
    EXPECT_TRUE(scriptedHost().drained());
    scriptedHost().reset();
    EXPECT_EQ(registo(11).mid(4), (QStringList{QStringLiteral("Estruturas - Betão|A|"), QStringLiteral("|B|"), QStringLiteral("|C|"),
                                               QStringLiteral("|Alfa (alfa@x.pt)|28/12/2024"), QStringLiteral("|Beta (beta@x.pt)|28/12/2024"),
                                               QStringLiteral("||"), QStringLiteral("Acabamentos - Pintura|D|")}));
    EXPECT_EQ(j->MSFG->Row(), 8);
    EXPECT_EQ(j->MSFG->Col(), int(RC::colFornecedor));

    // A new specialty: a blank line below the last supplier, its label on the first line.
    selectorEnvia(QStringLiteral("Cobertura - Telha"), {QStringLiteral("Gama")});
    j->Consulta_Click();
    scriptedHost().reset();
    EXPECT_EQ(registo(13).mid(10), (QStringList{QStringLiteral("Acabamentos - Pintura|D|"), QStringLiteral("||"),
                                                QStringLiteral("Cobertura - Telha|Gama (gama@x.pt)|28/12/2024")}));
    EXPECT_EQ(RC::Carrega(DbOrcamento, RC::Fonte{}).size(), 302u);

    // The selector closed without a request, an old text on the clipboard: nothing changes.
    QApplication::clipboard()->setText(QStringLiteral("Zeta (z@z.pt)\t01/01/2024"));
    const QByteArray antes = f.conteudo();
    // This selector leaves the shared result untouched, so an unchanged file also shows that the
    // earlier request for Gama is not placed a second time.
    scriptedHost().expectModal([](QWidget &seletor) { seletor.close(); return 0; }, QStringLiteral("frmControleListaFornecEspec"));
    j->Consulta_Click();
    scriptedHost().reset();
    EXPECT_EQ(f.conteudo(), antes);
    fecha(j);
}

TEST_F(frmControleConsultasTest, ARequestNeedsTheBudgetsNameAndLocality)
{
    PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaLocalObra, QString());
    QPointer<frmControleConsultas> j = abre<frmControleConsultas>(QStringLiteral("frmControleConsultas"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("nome e localidade"));
    j->Consulta_Click();
    // The properties window is not part of this test's program: no selector either way.
    EXPECT_TRUE(scriptedHost().drained());
    // One message and nothing more: the selector must not open after it.
    EXPECT_EQ(scriptedHost().asked().size(), 1);
    scriptedHost().reset();
    fecha(j);
}

TEST_F(frmControleConsultasTest, APastedBlockFillsTheTypedColumnsAndAddsTheLinesItRunsPast)
{
    QPointer<frmControleConsultas> j = abre<frmControleConsultas>(QStringLiteral("frmControleConsultas"));
    const int ultima = j->MSFG->Rows() - 1;
    // Wider than the typed columns: refused, nothing written.
    QApplication::clipboard()->setText(QStringLiteral("a\tb\tc\r\nd\te\tf"));
    const QByteArray antes = f.conteudo();
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6307));
    // Three cells starting at colRecebido would run past the last column that can be typed in. The
    // block is refused as a whole, not cut to fit.
    tecla(*j, ultima, RC::colRecebido, 86, 2);
    EXPECT_TRUE(scriptedHost().drained());
    scriptedHost().reset();
    EXPECT_EQ(f.conteudo(), antes);
    // Two lines of two cells, copied with a last line break, at the last row.
    QApplication::clipboard()->setText(QStringLiteral("Alfa\t01/12/2024\r\nBeta\t02/12/2024\r\n"));
    tecla(*j, ultima, RC::colFornecedor, 86, 2);
    // The first pasted line fills the last row and the second adds one. The closing line break
    // must not count as a third, empty line.
    ASSERT_EQ(j->MSFG->Rows(), ultima + 2);
    EXPECT_EQ(j->Linhas().back().ordem, 301);
    const std::vector<RC::Linha> lidas = RC::Carrega(DbOrcamento, RC::Fonte{});
    // The former last row, ultima, is entry ultima - 1 of the stored lines.
    EXPECT_EQ(lidas[std::size_t(ultima - 1)].fornecedor + lidas[std::size_t(ultima - 1)].pedido, QStringLiteral("Alfa01/12/2024"));
    EXPECT_EQ(lidas.back().fornecedor + lidas.back().pedido, QStringLiteral("Beta02/12/2024"));
    // A line added by a paste is stamped with the user, unlike one added empty by Inserir_Click.
    EXPECT_EQ(lidas.back().utilizador, FuncoesPublicas::UtilizadorActual());
    fecha(j);
}

TEST_F(frmControleConsultasTest, ALockedBudgetIsOnlyRead)
{
    // The register has to exist before the budget is locked, since opening the window could not
    // make it afterwards.
    BasesDeDados::CriarTabelaControleConsultas(DbOrcamento);
    f.reabre(true);
    OrcamentoBloqueado = true;
    const QByteArray antes = f.conteudo();
    QPointer<frmControleConsultas> j = abre<frmControleConsultas>(QStringLiteral("frmControleConsultas"));
    ASSERT_EQ(j->MSFG->Rows(), 301);
    // One refusal for each of the four attempts below: insert, request, Delete and typing.
    for (int k = 0; k < 4; ++k)
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(506));
    j->Inserir_Click();
    j->Consulta_Click();
    tecla(*j, 2, RC::colFornecedor, 46);
    escreve(*j, 2, RC::colFornecedor, QStringLiteral("Alfa"));
    EXPECT_TRUE(scriptedHost().drained());
    scriptedHost().reset();
    EXPECT_EQ(j->MSFG->TextMatrix(2, RC::colFornecedor), QString());
    fecha(j);
    EXPECT_EQ(f.conteudo(), antes);

    // Without the register, a locked budget cannot be given one: the window says so and closes.
    f.reabre(false);
    // The table can be dropped only while the budget is open for writing, hence reopening it
    // before and after.
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("DROP TABLE ControleConsultas"));
    f.reabre(true);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6308));
    j = abre<frmControleConsultas>(QStringLiteral("frmControleConsultas"));
    QApplication::processEvents();
    EXPECT_TRUE(scriptedHost().drained());
    scriptedHost().reset();
    // The window may already be deleted or merely hidden; either counts as closed, and fecha copes
    // with both.
    EXPECT_FALSE(j && j->isVisible());
    fecha(j);
}

TEST_F(frmControleConsultasTest, ACellShowsTheQuotationsFolderOfItsNameAndNoOther)
{
    const QString cotacoes = obra.path(QStringLiteral("3.Cotações"));
    // Alfa lies one level further down than Betão, so the search has to look inside the
    // specialties' folders as well.
    QDir().mkpath(cotacoes + QStringLiteral("/Estruturas/Alfa (alfa@x.pt)"));
    QDir().mkpath(cotacoes + QStringLiteral("/Betão"));
    // Stands beside the quotations folder, so "../Segredos" names a folder that does exist and
    // must still not be shown.
    QDir().mkpath(obra.path(QStringLiteral("Segredos")));
    QPointer<frmControleConsultas> j = abre<frmControleConsultas>(QStringLiteral("frmControleConsultas"));
    // QFileInfo objects are compared instead of strings, so a different spelling of the same path
    // does not matter.
    EXPECT_EQ(QFileInfo(j->FileLV1->Path()), QFileInfo(cotacoes));
    EXPECT_TRUE(j->pasta->isEnabled());
    struct Caso
    {
        // The first case is written in capitals: the folder is found regardless of case, and the
        // label shows the folder's own spelling.
        const char *celula;
        QString pasta; // empty: nothing shown
        const char *rotulo;
    } casos[] = {
        {"ALFA (alfa@x.pt)", cotacoes + QStringLiteral("/Estruturas/Alfa (alfa@x.pt)"), "Cotações/Estruturas/Alfa (alfa@x.pt)"},
        {"Betão", cotacoes + QStringLiteral("/Betão"), "Cotações/Betão"},
        {"../Segredos", QString(), ""},
        {"..", QString(), ""},
        {"Nenhuma", QString(), ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.celula);
        j->CarregaPasta(QString::fromUtf8(c.celula));
        if (c.pasta.isEmpty()) {
            EXPECT_TRUE(j->FileLV1->Path().isEmpty());
            EXPECT_TRUE(j->Label7->text().isEmpty());
            EXPECT_FALSE(j->pasta->isEnabled());
        } else {
            EXPECT_EQ(QFileInfo(j->FileLV1->Path()), QFileInfo(c.pasta));
            EXPECT_EQ(j->Label7->text(), QStringLiteral("Pasta: ") + QDir::toNativeSeparators(QString::fromUtf8(c.rotulo)));
            EXPECT_TRUE(j->pasta->isEnabled());
        }
    }
    // ".." goes up one folder at a time and no further than the quotations folder.
    j->CarregaPasta(QStringLiteral("Alfa (alfa@x.pt)"));
    // From Estruturas/Alfa the first step reaches Estruturas and the second the quotations folder;
    // the third has to stay there. The first item of the list is the one that goes up.
    for (int subida = 0; subida < 3; ++subida) {
        QTreeWidget *lista = j->FileLV1->ListItems();
        ASSERT_GT(lista->topLevelItemCount(), 0);
        lista->setCurrentItem(lista->topLevelItem(0));
        j->FileLV1_DblClick();
    }
    EXPECT_EQ(QFileInfo(j->FileLV1->Path()), QFileInfo(cotacoes));
    fecha(j);
}

TEST_F(frmControleConsultasTest, AMapsRegisterHoldsItsOwnLinesAndAppendsARequestAfterItsLastSupplier)
{
    const auto linha = [](qint64 mapa, const char *fornecedor) {
        DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO ControleConsultasObra (especialidade, fornecedor, datapedido, datarecebido, observacoes) "
                                           "VALUES (?, ?, '', '', '')"),
                            {mapa, QString::fromUtf8(fornecedor)});
    };
    ModuleCriarTabelasECamposMC::VerificaTabelasECampos(DbOrcamento);
    // The other map's line lies between the two of map 7, so a register that took neighbouring
    // lines without looking at the map would show it.
    linha(7, "Alfa");
    linha(8, "Outro mapa");
    linha(7, "");
    QPointer<frmControleConsultasObra> j = abre<frmControleConsultasObra>(QStringLiteral("frmControleConsultasObra"), 7);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), Linguagens2::Traduz(321) + QStringLiteral(" - Caixilharia"));
    // The header and the two lines of map 7.
    EXPECT_EQ(j->MSFG->Rows(), 3);
    selectorEnvia(QStringLiteral("Caixilharia - Alumínio"), {QStringLiteral("Beta"), QStringLiteral("Gama")});
    j->Consulta_Click();
    scriptedHost().reset();
    QStringList vistas;
    // Beta fills the map's empty line and Gama adds one. The first field is the map's number: the
    // specialty sent by the selector, Caixilharia - Alumínio, is not written to a map's lines.
    for (const RC::Linha &l : RC::Carrega(DbOrcamento, RC::Fonte{qint64(7)}))
        vistas << l.especialidade + QLatin1Char('|') + l.fornecedor + QLatin1Char('|') + l.pedido;
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("7|Alfa|"), QStringLiteral("7|Beta (beta@x.pt)|28/12/2024"),
                                   QStringLiteral("7|Gama (gama@x.pt)|28/12/2024")}));
    // A new line of the map at the end, its user not stamped yet; the cursor in Fornecedor.
    j->Inserir_Click();
    EXPECT_EQ(j->MSFG->Rows(), 5);
    EXPECT_EQ(j->MSFG->Row(), 4);
    EXPECT_EQ(j->MSFG->Col(), int(RC::colFornecedor));
    // The highest ID finds the line just inserted, whatever its place in the grid.
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM ControleConsultasObra WHERE ID = (SELECT MAX(ID) FROM ControleConsultasObra) "
                                               "AND especialidade = 7 AND fornecedor = '' AND utilizador IS NULL"))
                  .toLong(),
              1);
    // A date picked in the calendar is stored at once.
    j->MSFG->select(4, RC::colRecebido, 4, RC::colRecebido);
    // The date goes to the selected cell and is stored day first: 6 January becomes 06/01/2025.
    j->Calendar1_Click(QDate(2025, 1, 6));
    EXPECT_EQ(RC::Carrega(DbOrcamento, RC::Fonte{qint64(7)}).back().recebido, QStringLiteral("06/01/2025"));
    fecha(j);
}

} // namespace
