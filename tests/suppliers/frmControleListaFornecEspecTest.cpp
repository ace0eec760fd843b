// The supplier selector: the suppliers of the specialties ticked, one row per address, the ticks
// of the addresses, the specialties edited in place, and the request: the draft handed to the
// mail program and the suppliers asked handed back to the opener.

#include "suppliers/FixtureFornecedores.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Linguagens2.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "mail/RascunhoCorreio.h"
#include "platform/ui/FlexGrid.h"
#include "suppliers/consultations/frmControleListaFornecEspec.h"
#include "suppliers/data/PedidoCotacao.h"
#include "suppliers/data/SelecaoFornecedores.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPointer>

namespace {

using Espec = frmControleListaFornecEspec;

// Replaces the mail program with a recorder and seeds three specialties for each test. The
// quotation result is shared by the whole process, so it is emptied both before and after a test.
class frmControleListaFornecEspecTest : public FixtureFornecedores
{
protected:
    void SetUp() override
    {
        FixtureFornecedores::SetUp();
        // The recorder keeps a copy of every draft and answers with aceitaRascunho, which is how a
        // test plays a mail program that takes or refuses the message. It captures this, so it
        // must not outlive the fixture.
        RascunhosCorreio::DefineDestino([this](const RascunhoCorreio &m) {
            rascunhos.push_back(m);
            return aceitaRascunho;
        });
        PedidoCotacao::Resultado().limpa();
        // Two specialties share a group and the third stands apart, so a change to one group name
        // can be told from the others.
        betao = especialidade(QStringLiteral("Estruturas"), QStringLiteral("Betão"));
        ferro = especialidade(QStringLiteral("Estruturas"), QStringLiteral("Ferro"));
        pintura = especialidade(QStringLiteral("Acabamentos"), QStringLiteral("Pintura"));
    }

    // Undoes this class's own set-up before the base fixture's. The empty destination removes the
    // recorder that points at this object.
    void TearDown() override
    {
        FuncoesPublicas::FechaConfiguracao();
        RascunhosCorreio::DefineDestino({});
        PedidoCotacao::Resultado().limpa();
        FixtureFornecedores::TearDown();
    }

    // Pending events are processed after show() so that the grids are laid out before clica() asks
    // for cell rectangles.
    QPointer<Espec> abre()
    {
        auto *j = qobject_cast<Espec *>(WindowRegistry::create(QStringLiteral("frmControleListaFornecEspec")));
        j->show();
        QApplication::processEvents();
        return j;
    }

    // Sends a real press and release to the viewport, so the click takes the grid's own mouse path
    // instead of calling a handler. The row is first scrolled to the top, since a cell outside the
    // visible area has no usable point. cellRect() is relative to the grid, hence the subtraction
    // of the viewport's offset. The release carries NoButton as its held buttons because the left
    // one is already up.
    static void clica(ui::FlexGrid &g, int linha, int coluna)
    {
        g.setTopRow(std::max(linha, g.FixedRows()));
        const QPoint ponto = g.cellRect(linha, coluna).center() - g.viewport()->geometry().topLeft();
        const QPointF global = g.viewport()->mapToGlobal(QPointF(ponto));
        QMouseEvent prime(QEvent::MouseButtonPress, QPointF(ponto), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &prime);
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(ponto), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &solta);
        QApplication::processEvents();
    }

    // Finds a specialty by its id instead of a fixed position, as the rows need not follow the
    // order of creation. Row 0 is the header; -1 means the id is not listed.
    static int linhaEspecialidade(const Espec &j, qint64 id)
    {
        for (int r = 1; r < j.MSFG->Rows(); ++r)
            if (j.MSFG->TextMatrix(r, Espec::colId) == QString::number(id))
                return r;
        return -1;
    }

    static QStringList coluna(const ui::FlexGrid &g, int c)
    {
        QStringList t;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            t << g.TextMatrix(r, c);
        return t;
    }

    // Takes the pointer by reference and flushes deferred deletes, so it is null afterwards if
    // closing destroys the window. A window that is already gone is accepted.
    void fecha(QPointer<Espec> &j)
    {
        if (j)
            j->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The user's own address, a personal setting of the firm's configuration.
    void emailDoUtilizador(const QString &email)
    {
        // The configuration folder is redirected to the test's own folder first, then the open
        // configuration is closed so that the next access uses the new place. Writing the address
        // before that would put it in the wrong configuration. ASSERT_TRUE leaves only this helper
        // when it fails, not the calling test.
        defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), pasta);
        FuncoesPublicas::FechaConfiguracao();
        ASSERT_TRUE(FuncoesPublicas::GravarAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("Utilizadoremail"),
                                                       email));
    }

    qint64 betao = 0, ferro = 0, pintura = 0;
    std::vector<RascunhoCorreio> rascunhos;
    // Set to false to play a mail program that refuses the draft.
    bool aceitaRascunho = true;
};

TEST_F(frmControleListaFornecEspecTest, SpecialtiesAreFoundAsWholeIdsAndEachSupplierOnce)
{
    db::Database base = db::Database::open(caminho());
    // Specialty ids around betao's: one that contains its digits must not match.
    const qint64 trinta = betao * 10 + 1;
    // With betao at 1 this id is 11, which contains the same digit. A search for a fragment of the
    // stored string would therefore return "Terceiro" too.
    base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Especialidades (ID, Grupo, Especialidade) VALUES (?, 'X', 'Y')"), {trinta});
    // 17 is a second trap next to the genuine id, since it also begins with the digit 1.
    fornecedor(1, QStringLiteral("Primeiro"), {{"especialidades", QStringLiteral("%1 17 ").arg(betao)}, {"email", QStringLiteral("a@p.pt")}});
    // Has both requested specialties, so a search per specialty would list it twice. Its first
    // address is empty and its third only spaces, which checks which addresses get a row.
    fornecedor(2, QStringLiteral("Segundo"), {{"especialidades", QStringLiteral("17 %1 %2 ").arg(betao).arg(ferro)},
                                              {"email", QString()}, {"email2", QStringLiteral("b2@s.pt")}, {"email3", QStringLiteral("  ")}});
    fornecedor(3, QStringLiteral("Terceiro"), {{"especialidades", QStringLiteral("%1 ").arg(trinta)}, {"email", QStringLiteral("c@t.pt")}});
    insere(QStringLiteral("FornecedoresPot"), {{"nomefornecedor", QStringLiteral("Referenciado")}, {"email", QStringLiteral("r@r.pt")},
                                               {"especialidades", QStringLiteral("%1 ").arg(ferro)}});

    const auto linhas = SelecaoFornecedores::Fornecedores(base, {betao, ferro});
    QStringList vistas;
    for (const auto &l : linhas)
        vistas << l.nome + QLatin1Char('|') + l.email;
    // The first address keeps its row even when empty, so the supplier stays visible; a blank
    // further address gets none. The entry from FornecedoresPot follows the ordinary suppliers.
    // "Segundo" appears twice because of its two rows, not because of its two specialties.
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("Primeiro|a@p.pt"), QStringLiteral("Segundo|"), QStringLiteral("Segundo|b2@s.pt"),
                                   QStringLiteral("Referenciado|r@r.pt")}));
    EXPECT_TRUE(SelecaoFornecedores::Fornecedores(base, {pintura}).empty());
}

TEST_F(frmControleListaFornecEspecTest, TicksListTheSuppliersAndMarkOnlyAddressesThatCanBeAsked)
{
    fornecedor(1, QStringLiteral("Alfa"), {{"especialidades", QStringLiteral("%1 ").arg(betao)}, {"email", QStringLiteral("alfa@a.pt")},
                                           {"Observacoes", QStringLiteral("Só obras no norte")}});
    // Combines an address without "@", a usable second address and both marks, so the styles and
    // the refusals can be checked on one supplier.
    fornecedor(2, QStringLiteral("Beta"), {{"especialidades", QStringLiteral("%1 ").arg(betao)}, {"email", QStringLiteral("sem-arroba")},
                                           {"email2", QStringLiteral("beta2@b.pt")}, {"excluida", true}, {"encerrada", true}});
    QPointer<Espec> j = abre();
    ASSERT_TRUE(j);
    // Only the header is there until a specialty is ticked.
    EXPECT_EQ(j->MSFG2->Rows(), 1);
    const int r = linhaEspecialidade(*j, betao);
    clica(*j->MSFG, r, Espec::colSel);
    EXPECT_EQ(j->MSFG->TextMatrix(r, Espec::colSel), QStringLiteral("V"));
    EXPECT_EQ(coluna(*j->MSFG2, Espec::fEmpresa), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Beta")}));
    EXPECT_EQ(coluna(*j->MSFG2, Espec::fObs).first(), QStringLiteral("Só obras no norte"));
    // The excluded and closed supplier: struck through, its first row grey and italic, the
    // further address red.
    const ui::FlexCellStyle *primeira = j->MSFG2->cellStyle(2, Espec::fEmpresa);
    const ui::FlexCellStyle *segunda = j->MSFG2->cellStyle(3, Espec::fEmpresa);
    // cellStyle() may return null for a cell without a style, so both pointers are checked before
    // they are read.
    ASSERT_TRUE(primeira && segunda);
    EXPECT_EQ(primeira->strikethrough, 1);
    EXPECT_EQ(primeira->italic, 1);
    EXPECT_EQ(primeira->foreColor, RGB(210, 210, 210));
    EXPECT_EQ(segunda->foreColor, RGB(255, 0, 0));
    EXPECT_NE(segunda->italic, 1);

    // An address without "@" asks; No still ticks, and a refused supplier gets "X".
    scriptedHost().expectMessage(ui::MsgAnswer::No, QStringLiteral("O fornecedor 'Beta' não tem email válido."));
    // The question is queued before the click. Only this row raises it, since the other two have
    // an address with "@".
    clica(*j->MSFG2, 2, Espec::fSel);
    EXPECT_TRUE(scriptedHost().drained());
    clica(*j->MSFG2, 1, Espec::fSel);
    clica(*j->MSFG2, 3, Espec::fSel);
    // Both rows of Beta get "X", even the one with a usable address, because the mark follows the
    // supplier's state and not the address.
    EXPECT_EQ(coluna(*j->MSFG2, Espec::fSel), (QStringList{QStringLiteral("V"), QStringLiteral("X"), QStringLiteral("X")}));
    clica(*j->MSFG2, 1, Espec::fSel);
    EXPECT_EQ(j->MSFG2->TextMatrix(1, Espec::fSel), QString());
    // Ticked once more so that a choice exists when the specialty is unticked; otherwise the check
    // that choices are dropped would prove nothing.
    clica(*j->MSFG2, 1, Espec::fSel);

    // Unticking the specialty empties the list and its choices.
    clica(*j->MSFG, r, Espec::colSel);
    EXPECT_EQ(j->MSFG2->Rows(), 1);
    // With no address chosen the command does nothing: no draft, the window open.
    j->email_Click();
    EXPECT_TRUE(rascunhos.empty());
    EXPECT_TRUE(j->isVisible());
    // One question in the whole test: neither the ticks on the other addresses nor the command
    // without a choice raised another.
    EXPECT_EQ(scriptedHost().asked().size(), 1);
    scriptedHost().reset();
    fecha(j);
}

TEST_F(frmControleListaFornecEspecTest, ARequestForABudgetIsADraftToTheUserWithTheSuppliersInBcc)
{
    // The clock is fixed so that the deadline can be predicted. Seven days after 28 December is 4
    // January, which also carries the date into the next month and year.
    Relogio::DefineAgora(QDateTime(QDate(2024, 12, 28), QTime(10, 0)));
    emailDoUtilizador(QStringLiteral("compras@firma.pt"));
    fornecedor(1, QStringLiteral("Alfa & Filhos"), {{"especialidades", QStringLiteral("%1 ").arg(ferro)}, {"email", QStringLiteral("alfa@a.pt")},
                                                    {"email2", QStringLiteral("obras@a.pt")}});
    fornecedor(2, QStringLiteral("Beta"), {{"especialidades", QStringLiteral("%1 ").arg(ferro)}, {"email", QStringLiteral("beta@b.pt")}});
    // A known text makes it visible whether the command touched the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("texto antigo"));

    // The refusal runs first: it must leave the shared result empty, so the accepted round starts
    // from nothing. The drafts are cleared in each round because the recorder appends to them.
    for (const bool aceita : {false, true}) {
        SCOPED_TRACE(aceita ? "handed over" : "the mail program refused it");
        aceitaRascunho = aceita;
        rascunhos.clear();
        QPointer<Espec> j = abre();
        ASSERT_TRUE(j);
        j->setProperty("orcamento_nome", QStringLiteral("Escola"));
        j->setProperty("orcamento_localidade", QStringLiteral("Braga"));
        clica(*j->MSFG, linhaEspecialidade(*j, ferro), Espec::colSel);
        // Rows 1 to 3 are the two addresses of Alfa and the one of Beta, in the order expected in
        // the blind copy.
        for (int r = 1; r <= 3; ++r)
            clica(*j->MSFG2, r, Espec::fSel);
        if (!aceita)
            scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6309));
        j->email_Click();
        // Stops here if no draft came, since front() on an empty vector is undefined.
        ASSERT_EQ(rascunhos.size(), 1u);
        const RascunhoCorreio &m = rascunhos.front();
        // With several addresses the user's own goes in To and the suppliers go in Bcc, so they
        // don't see one another.
        EXPECT_EQ(m.para, QStringList{QStringLiteral("compras@firma.pt")});
        EXPECT_EQ(m.copiaOculta, (QStringList{QStringLiteral("alfa@a.pt"), QStringLiteral("obras@a.pt"), QStringLiteral("beta@b.pt")}));
        EXPECT_EQ(m.assunto, QStringLiteral("Pedido de Preços - Escola, Braga"));
        EXPECT_TRUE(m.html.contains(QStringLiteral("até ao próximo dia 04/janeiro.")));
        EXPECT_TRUE(m.html.startsWith(QStringLiteral("<br>Exmos. Senhores<br><br>Solicitamos")));
        EXPECT_TRUE(m.anexos.isEmpty());
        const PedidoCotacao::ResultadoConsulta &res = PedidoCotacao::Resultado();
        if (!aceita) {
            EXPECT_TRUE(scriptedHost().drained());
            scriptedHost().reset();
            // After a refusal nothing may look as if it had been asked: the result stays empty,
            // the clipboard keeps its old text and the window remains open with the choice still
            // to be sent.
            EXPECT_EQ(res.count(), 0);
            EXPECT_TRUE(j->isVisible());
            EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("texto antigo"));
            fecha(j);
            continue;
        }
        // One result row per address, not per supplier: two for Alfa and one for Beta.
        EXPECT_EQ(res.count(), 3);
        EXPECT_EQ(res.especialidade, QStringLiteral("Estruturas - Ferro"));
        // The address is added to the name, which tells the two rows of the same supplier apart.
        EXPECT_EQ(res.linhas[1].fornecedor(), QStringLiteral("Alfa & Filhos (obras@a.pt)"));
        EXPECT_EQ(res.linhas[1].data, QStringLiteral("28/12/2024"));
        EXPECT_EQ(QApplication::clipboard()->text(), res.bloco());
        // Accepts either outcome of closing, a hidden window or one already deleted.
        EXPECT_FALSE(j && j->isVisible());
        fecha(j);
    }
}

TEST_F(frmControleListaFornecEspecTest, OneAddressGoesInToAndAPurchaseRequestCarriesItsDocuments)
{
    fornecedor(1, QStringLiteral("Alfa"), {{"especialidades", QStringLiteral("%1 ").arg(ferro)}, {"email", QStringLiteral("alfa@a.pt")}});
    // The user's address is configured here as well, so its absence from To below comes from there
    // being a single supplier and not from a missing setting.
    emailDoUtilizador(QStringLiteral("compras@firma.pt"));
    const QString compra = QDir(pasta).filePath(QStringLiteral("compra"));
    // The inner folder must not turn up among the attachments; only the two files created next are
    // expected.
    QDir().mkpath(compra + QStringLiteral("/processo/sub"));
    for (const char *nome : {"caderno.pdf", "mapa.xlsx"}) {
        QFile f(compra + QStringLiteral("/processo/") + QString::fromLatin1(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QPointer<Espec> j = abre();
    // These two properties turn the request into one for a purchase and give its folder. The
    // documents are taken from "processo" below that folder.
    j->setProperty("ConsultaDeObra", true);
    j->setProperty("pastadofornecimento", compra);
    clica(*j->MSFG, linhaEspecialidade(*j, ferro), Espec::colSel);
    clica(*j->MSFG2, 1, Espec::fSel);
    j->email_Click();
    ASSERT_EQ(rascunhos.size(), 1u);
    // A single address needs no blind copy, so it goes straight in To.
    EXPECT_EQ(rascunhos[0].para, QStringList{QStringLiteral("alfa@a.pt")});
    EXPECT_TRUE(rascunhos[0].copiaOculta.isEmpty());
    EXPECT_TRUE(rascunhos[0].assunto.startsWith(QStringLiteral("N/ Obra ")));
    QStringList nomes;
    for (const QString &a : rascunhos[0].anexos)
        nomes << QFileInfo(a).fileName();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("caderno.pdf"), QStringLiteral("mapa.xlsx")}));
    fecha(j);
}

TEST_F(frmControleListaFornecEspecTest, SpecialtiesAreEditedInPlaceAndTheLabourMarkKept)
{
    {
        db::Database base = db::Database::open(caminho());
        // The mark is set before the window opens and this connection is closed first, so the
        // window loads it from the database.
        base.execute(fixtureDoor(), QStringLiteral("UPDATE Especialidades SET fornecedordemaodeobra = 1 WHERE ID = ?"), {ferro});
    }
    QPointer<Espec> j = abre();
    const int r = linhaEspecialidade(*j, ferro);
    EXPECT_EQ(j->MSFG->TextMatrix(r, Espec::colMO), QStringLiteral("MO"));
    // The edit handler works on the current cell, so the selection has to come before the key.
    j->MSFG->select(r, Espec::colGrupo, r, Espec::colGrupo);
    int f2 = 113;
    j->MSFG_KeyDown(f2, 0);
    j->TXT->setText(QStringLiteral("Estruturas metálicas"));
    // This flag is global and may still be set from an earlier edit. It is cleared so that leaving
    // the box saves the text instead of discarding it.
    EdicaoCancelada = false;
    j->MSFG->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // Focus events depend on the window being active, which isn't certain in a test run. If the
    // editor is still open, the handler is called directly so that the edit is committed either
    // way.
    if (j->TXT->isVisible()) {
        j->TXT->clearFocus();
        j->TXT_LostFocus();
    }
    db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
    // Checks the new group and the mark together: saving the text must not reset the mark from 1
    // to 0.
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT Grupo || '|' || fornecedordemaodeobra FROM Especialidades WHERE ID = ?"), {ferro}).toText(),
              QStringLiteral("Estruturas metálicas|1"));
    // The mark set by a click on another specialty; pasting refused into its own row and another column.
    const int p = linhaEspecialidade(*j, pintura);
    // A click in this column writes the mark to the database at once, with no editor and no save
    // step.
    clica(*j->MSFG, p, Espec::colMO);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT fornecedordemaodeobra FROM Especialidades WHERE ID = ?"), {pintura}).toLong(), 1);
    // Copies the group of Ferro, then pastes over the same cell. The next attempt goes to another
    // row but into the specialty column; neither may change the Pintura row.
    j->MSFG->setRow(r);
    j->MSFG->setCol(Espec::colGrupo);
    j->Copiar();
    j->colar();
    j->MSFG->setRow(p);
    j->MSFG->setCol(Espec::colEspecialidade);
    j->colar();
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT Grupo || '|' || Especialidade FROM Especialidades WHERE ID = ?"), {pintura}).toText(),
              QStringLiteral("Acabamentos|Pintura"));
    // Same column, different row: the one combination of the three that is accepted. It shows that
    // the earlier refusals came from the target cell and not from an empty copy.
    j->MSFG->setCol(Espec::colGrupo);
    j->colar();
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT Grupo FROM Especialidades WHERE ID = ?"), {pintura}).toText(),
              QStringLiteral("Estruturas metálicas"));
    fecha(j);
}

} // namespace
