/*
 * Drives the document editor window through its own handlers, as a user's clicks and keys would,
 * and then reads the stored tables back as text. A base fixture fixes the clock, the locale, the
 * remembered VAT rate and a few parties and sites; its helpers open a new or stored document, fill
 * cells and queue the answers to message boxes. Answers must be queued before the handler that
 * asks, because the box is answered while the handler runs. Later fixtures derive from the first
 * to run one saving scenario on a server and on a file.
 */
#include "FixtureComercial.h"

#include "commercial/data/RegistoDocumentos.h"
#include "commercial/suppliers/frmFFornecimentos.h"
#include "commercial/suppliers/frmFListaFaturas.h"
#include "common/controls/LimiteTexto.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Relogio.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using C = frmFListaFaturas::Coluna;

// Holds what the editor tests share. Windows come back as unique_ptr and belong to the test, so
// several editors can be open on the same data at once. The cell helpers work on a window already
// loaded by Form_Load, and rows inserted by a test must exist before the window that should show
// them is opened.
class EditorDocumentosTest : public FixtureComercial
{
protected:
    // The base SetUp comes first because the inserts below need its database. The fixed values
    // decide the expected texts: the Portuguese locale gives "300,00" and "05/04/2024", the clock
    // gives the 5th of March 2024 that due dates are counted from, and UltimoIva gives the 23 that
    // a new line starts with. Supplier 2 and site VELHA are inactive so that the tests can see
    // them left out of the lists.
    void SetUp() override
    {
        FixtureComercial::SetUp();
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        Relogio::DefineAgora(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        preparaJanelas();
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("UltimoIva"), QStringLiteral("23"));
        insere(QStringLiteral("Fornecedores"), {{"fornecedor", 1}, {"nomefornecedor", "Silva & Filhos"}, {"ativo", true}});
        insere(QStringLiteral("Fornecedores"), {{"fornecedor", 2}, {"nomefornecedor", "Inativo"}, {"ativo", false}});
        insere(QStringLiteral("Clientes"), {{"cliente", 7}, {"nomecliente", "Câmara"}, {"ativo", true}});
        insere(QStringLiteral("Obras"), {{"obra", "OB1"}, {"Estado", true}});
        insere(QStringLiteral("Obras"), {{"obra", "OB2"}, {"Estado", true}});
        insere(QStringLiteral("Obras"), {{"obra", "VELHA"}, {"Estado", false}});
        for (double t : {6.0, 23.0})
            insere(QStringLiteral("TaxasIVA"), {{"taxa", t}});
    }
    // The opener, the clock, the regional settings and the window registry are set through static
    // or free functions and would outlive the test, so each is put back here; otherwise a later
    // test would run with this date and locale. The base TearDown goes last, mirroring SetUp.
    void TearDown() override
    {
        shell::setDocumentOpener({});
        Relogio::DefineAgora(std::nullopt);
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        WindowRegistry::clear();
        FixtureComercial::TearDown();
    }

    // ECliente has to be set before Form_Load, which picks the title, the column heading, the
    // first number and the tables from it. A failed load is reported by EXPECT_TRUE, but the
    // window is still returned.
    std::unique_ptr<frmFListaFaturas> novo(bool cliente = false)
    {
        auto j = std::make_unique<frmFListaFaturas>();
        j->ECliente = cliente;
        EXPECT_TRUE(j->Form_Load());
        return j;
    }
    // Opens a stored document as a caller holding its header would: the ID and the header columns
    // are copied into the window's public fields first, and only then is Form_Load run. The values
    // are those of this moment, so a window opened before another one saves keeps its older
    // picture; the tests with two editors rely on that.
    std::unique_ptr<frmFListaFaturas> guardado(qint64 id)
    {
        auto j = std::make_unique<frmFListaFaturas>();
        j->IdFatura = id;
        db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
        db::RowReader r(base, QStringLiteral("SELECT nfatura, tipo, fornecedor, data, anulada, pago, reffornecedor FROM Faturas WHERE ID = ?"), {id});
        EXPECT_TRUE(r.next());
        j->nfornecimento = r.toLong(0);
        j->tipodocumento = r.toText(1);
        j->Fornecedor = r.toLong(2);
        j->datadestedocumento = r.toDay(3);
        j->FaturaAnulada = r.toBool(4);
        j->pago = r.toBool(5);
        j->reffornecimento = r.toText(6);
        EXPECT_TRUE(j->Form_Load());
        return j;
    }
    // Types into one cell along the path of a keyboard user: select the cell, press F2 (key code
    // 113) to open the edit box, replace its text, then leave the box. Leaving is what settles the
    // cell, so evaluation of expressions, length limits and the VAT sums all happen in
    // TXT_LostFocus, and a message expected from them must be queued before this call.
    static void escreve(frmFListaFaturas &j, int linha, int coluna, const QString &texto)
    {
        j.MSFG->select(linha, coluna, linha, coluna);
        int f2 = 113;
        j.MSFG_KeyDown(f2, 0);
        j.TXT->setText(texto);
        j.TXT_LostFocus();
    }
    // Entering the cell shows the list that belongs to the column, Combo4 for the site and Combo5
    // for the rate, and leaving the list stores the choice. The ASSERT returns from this helper
    // only, so the test goes on after a failure here. A text that is not in the list makes
    // findText return -1, which clears the selection instead of choosing something.
    static void escolhe(frmFListaFaturas &j, int linha, int coluna, const QString &texto)
    {
        j.MSFG->select(linha, coluna, linha, coluna);
        j.MSFG_EnterCell();
        QComboBox *lista = coluna == C::colObra ? j.Combo4 : j.Combo5;
        ASSERT_FALSE(lista->isHidden());
        lista->setCurrentIndex(lista->findText(texto));
        coluna == C::colObra ? j.Combo4_LostFocus() : j.Combo5_LostFocus();
    }
    // Combo3_Click is called directly because Qt emits no index change when the same entry is set
    // again. Choosing "FF" twice in a row must still work out the number anew, as the numbering
    // test does after adding a document between the two calls.
    static void tipo(frmFListaFaturas &j, const char *codigo)
    {
        j.Combo3->setCurrentIndex(j.Combo3->findData(QString::fromLatin1(codigo)));
        j.Combo3_Click();
    }
    // A new document of Silva with one line, ready for Aceitar.
    std::unique_ptr<frmFListaFaturas> preenchido(const char *codigo, const QString &ref, const QString &valor)
    {
        // Index 0 below is Silva because the list holds active suppliers only. The site is chosen
        // before the value, and the line takes the remembered rate: "100" gives 23,00 of VAT and
        // 123,00 in total as long as no test has picked another rate.
        auto j = novo();
        tipo(*j, codigo);
        j->Combo1->setCurrentIndex(0);
        j->Combo1_Click(0);
        j->Text2->setText(ref);
        escolhe(*j, 1, C::colObra, QStringLiteral("OB1"));
        escreve(*j, 1, C::colSemIva, valor);
        return j;
    }
    // Runs accao answering these questions and messages, in order; each one must be asked.
    template <class Accao>
    static void conversa(std::initializer_list<std::pair<MsgAnswer, QString>> passos, Accao accao)
    {
        // The texts are fragments of the messages, not necessarily whole ones. A question queued
        // by the test before this call stays ahead of these steps. Joining what is still pending
        // into one string makes a failure print the messages that were not asked, and the reset
        // then leaves an empty queue for the next conversation.
        for (const auto &[resposta, texto] : passos)
            scriptedHost().expectMessage(resposta, texto);
        accao();
        EXPECT_EQ(scriptedHost().pending().join(QLatin1Char('\n')).toStdString(), "");
        scriptedHost().reset();
    }
    // Reads the cells as displayed, in the order value without VAT, rate, VAT, total. Row 0 is the
    // heading, so the first document line is 1.
    static QStringList linha(frmFListaFaturas &j, int r)
    {
        return {j.MSFG->TextMatrix(r, C::colSemIva), j.MSFG->TextMatrix(r, C::colTaxa), j.MSFG->TextMatrix(r, C::colIva),
                j.MSFG->TextMatrix(r, C::colTotal)};
    }
    // Writes a header alone, without lines and without passing through the editor, and returns its
    // ID. The reference is "R" every time, the supplier is 1 and the document is unpaid, so
    // callers vary only the type, the number, the date and the cancelled mark.
    qint64 documento(const char *codigo, int numero, QDate dia, bool anulada = false)
    {
        return insere(QStringLiteral("Faturas"), {{"tipo", codigo}, {"nfatura", numero}, {"reffornecedor", "R"}, {"fornecedor", 1},
                                                  {"nomefornecedor", "Silva & Filhos"}, {"data", dia}, {"valortotal", 100.0},
                                                  {"anulada", anulada}, {"pago", false}});
    }
};

TEST_F(EditorDocumentosTest, NewDocumentSettlesEachLineAndTotals)
{
    auto j = novo();
    EXPECT_EQ(j->Ok->Caption(), QStringLiteral("Aceitar"));
    EXPECT_FALSE(j->Anular->isEnabled());
    // Active suppliers only, none chosen; active sites only until the box is cleared.
    EXPECT_EQ(j->Combo1->count(), 1);
    EXPECT_EQ(j->Combo1->currentIndex(), -1);
    EXPECT_EQ(j->Combo4->count(), 2);
    j->Check1->click();
    EXPECT_EQ(j->Combo4->count(), 3);
    // The type a new document opens with falls due a month after the fixed date, 5 March to 5
    // April, and the first number of an empty table is 1.
    EXPECT_EQ(j->Text3->text(), QStringLiteral("05/04/2024"));
    EXPECT_EQ(j->Label8->text(), QStringLiteral("Refª: 1"));

    // An expression is replaced by its result; VAT and total from the remembered rate.
    EXPECT_EQ(linha(*j, 1), (QStringList{"", "23", "", ""}));
    escreve(*j, 1, C::colSemIva, QStringLiteral("2*150"));
    EXPECT_EQ(linha(*j, 1), (QStringList{"300,00", "23", "69,00", "369,00"}));
    EXPECT_EQ(j->Label3->text(), QStringLiteral("Total: 369,00"));

    // A plain number stays as typed; its VAT and total are rounded.
    j->NovaLinha_Click();
    escreve(*j, 2, C::colSemIva, QStringLiteral("10,005"));
    // 10,005 at 23% is 2,30115, shown as 2,30, and the total of about 12,306 is shown as 12,31.
    // The typed value keeps its three decimals because only expressions are replaced by their
    // result.
    EXPECT_EQ(linha(*j, 2), (QStringList{"10,005", "23", "2,30", "12,31"}));

    // A description longer than its field is refused naming the limit, never cut.
    j->NovaLinha_Click();
    // The limit is read from the table definition that the editor's side writes to, so the test
    // follows the schema if the field is widened. One character more than the limit must raise a
    // message containing that number, and the cell must not hold the text shortened to fit.
    const int limite = LimiteTexto::DoCampo(EsquemaControloCustos::TabelaActual(RegistoDocumentos::DoLado(j->ECliente).linhas),
                                            QStringLiteral("descricao"));
    ASSERT_GT(limite, 0);
    scriptedHost().expectMessage(MsgAnswer::Ok, QString::number(limite));
    escreve(*j, 3, C::colDescricao, QString(limite + 1, QLatin1Char('x')));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_NE(j->MSFG->TextMatrix(3, C::colDescricao), QString(limite, QLatin1Char('x')));
    EXPECT_GT(LimiteTexto::DaCaixa(*j->Text2), 0);

    // Editing a description settles the line's amounts at 0.
    escreve(*j, 3, C::colDescricao, QStringLiteral("Transporte"));
    EXPECT_EQ(linha(*j, 3), (QStringList{"0,00", "23", "0,00", "0,00"}));

    // A rate on a line without value changes the rate only, and is remembered for the next line.
    j->NovaLinha_Click();
    escolhe(*j, 4, C::colTaxa, QStringLiteral("6"));
    EXPECT_EQ(linha(*j, 4), (QStringList{"", "6", "", ""}));
    j->NovaLinha_Click();
    EXPECT_EQ(j->MSFG->TextMatrix(5, C::colTaxa), QStringLiteral("6"));

    // An expression the evaluator refuses is told and leaves the cell as it was.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("2*("));
    escreve(*j, 1, C::colSemIva, QStringLiteral("2*("));
    EXPECT_EQ(linha(*j, 1), (QStringList{"300,00", "23", "69,00", "369,00"}));
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
    EXPECT_EQ(j->totalDocumento(), 36900 + 1231);
    EXPECT_EQ(j->Label3->text(), QStringLiteral("Total: 381,31"));
}

// Each type counts on its own from its own base: VF starts at 80001 and CF at 50001, while FF
// follows its highest stored number. The due date moves with the type as well, the same day for VF
// and 60 days later for FF, 5 March to 4 May.
TEST_F(EditorDocumentosTest, TypesNumberFromTheirBaseAndCreditNotesAreStoredNegated)
{
    auto j = novo();
    tipo(*j, "VF");
    EXPECT_EQ(j->nfornecimento, 80001);
    EXPECT_EQ(j->Text3->text(), QStringLiteral("05/03/2024"));
    tipo(*j, "CF");
    EXPECT_EQ(j->nfornecimento, 50001);
    documento("FF", 35, {2024, 1, 1});
    tipo(*j, "FF");
    EXPECT_EQ(j->nfornecimento, 36);
    EXPECT_EQ(j->Text3->text(), QStringLiteral("04/05/2024"));
    // A cancelled document still occupies its number, so the next FF is 70001. The number lies
    // above the CF base on purpose of the check that follows: the credit note saved below is still
    // 50001, which shows that other types do not push the count.
    documento("FF", 70000, {2024, 1, 1}, true);
    tipo(*j, "FF");
    EXPECT_EQ(j->nfornecimento, 70001);

    auto cf = preenchido("CF", QStringLiteral("NC 1"), QStringLiteral("100"));
    cf->NovaLinha_Click(); // an untouched line is not stored
    cf->Ok_Click();
    db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
    db::RowReader h(base, QStringLiteral("SELECT nfatura, valorsemiva, iva, valortotal, datapagamento, conferida FROM Faturas WHERE tipo = 'CF'"));
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.toLong(0), 50001);
    // The user types 100 as a positive value and the sign is turned on saving, in the header as
    // well as in the lines, so sums over the tables subtract credit notes. The grid is not where
    // the sign is seen; the stored columns are.
    EXPECT_EQ(QStringList({h.value(1).toText(), h.value(2).toText(), h.value(3).toText()}), (QStringList{"-100", "-23", "-123"}));
    EXPECT_EQ(h.toDay(4), QDate(2024, 3, 5));
    EXPECT_EQ(h.toText(5), QStringLiteral("False"));
    EXPECT_EQ(linhas(QStringLiteral("ListaFornecimentos"), QStringLiteral("nfornecimento, fornecedor, obra, tipodocumento, valorsemiva, valoriva, valortotal")),
              "50001|1|OB1|CF|-100|-23|-123");
}

// Every case starts from a document that could be saved and spoils one thing, so the single
// message expected names the check that stopped it. After all of them the tables must hold just
// the two headers inserted here, which shows that the checks run before anything is written.
TEST_F(EditorDocumentosTest, AceitarRefusesInOrderAndWritesNothing)
{
    documento("FF", 1, {2024, 1, 1});
    // This header is cancelled and holds the reference "FT 12/3". The typed "ft12/3" must collide
    // with it, so the comparison ignores spaces and case, while the message repeats the reference
    // as typed. At the end the same reference passes for a VF, since the type is part of the
    // comparison.
    insere(QStringLiteral("Faturas"), {{"tipo", "FF"}, {"nfatura", 2}, {"reffornecedor", "FT 12/3"}, {"fornecedor", 1}, {"anulada", true}});
    struct Caso
    {
        const char *nome;
        std::function<void(frmFListaFaturas &)> estraga;
        QString mensagem;
    };
    const std::vector<Caso> casos = {
        {"no supplier", [](frmFListaFaturas &j) { j.Fornecedor = 0; }, QStringLiteral("Deve selecionar o fornecedor")},
        {"no reference", [](frmFListaFaturas &j) { j.Text2->clear(); }, QStringLiteral("Deve indicar a refª do documento do fornecedor")},
        {"no date", [](frmFListaFaturas &j) { j.Text1->clear(); }, QStringLiteral("«Data» não tem uma data válida")},
        {"no total", [](frmFListaFaturas &j) { escreve(j, 1, C::colSemIva, QStringLiteral("0")); }, QStringLiteral("A fatura não tem valores introduzidos")},
        // The same reference without spaces and in another case; a cancelled document still holds it.
        {"reference used", [](frmFListaFaturas &j) { j.Text2->setText(QStringLiteral("ft12/3")); }, QStringLiteral("Já existe um documento com esta referência (ft12/3)")},
        {"line without site",
         [](frmFListaFaturas &j) {
             // A description is enough to make the line count as used, even with its amounts at 0,
             // so it needs a site. A line added and never touched is skipped on saving instead of
             // refused, as the credit note test shows.
             j.NovaLinha_Click();
             escreve(j, 2, C::colDescricao, QStringLiteral("sem obra"));
         },
         QStringLiteral("Os lançamentos devem ter obra selecionada")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = preenchido("FF", QStringLiteral("A-1"), QStringLiteral("100"));
        c.estraga(*j);
        conversa({{MsgAnswer::Ok, c.mensagem}}, [&] {
            j->Ok_Click();
        });
    }
    EXPECT_EQ(linhas(QStringLiteral("ListaFornecimentos"), QStringLiteral("ID")), "");
    EXPECT_EQ(linhas(QStringLiteral("Faturas"), QStringLiteral("nfatura")), "1\n2");

    // The same reference for another type is accepted.
    auto vf = preenchido("VF", QStringLiteral("FT 12/3"), QStringLiteral("100"));
    vf->Ok_Click();
    EXPECT_EQ(linhas(QStringLiteral("Faturas"), QStringLiteral("nfatura")), "1\n2\n80001");
}

// Escape in the grid and closing the window both lead to the same question once a line has been
// typed. Answering No must keep the window open with its work, and Yes must close it without
// leaving a header behind.
TEST_F(EditorDocumentosTest, ClosingWithTypedLinesAsksAndWritesNothing)
{
    auto j = preenchido("FF", QStringLiteral("A-1"), QStringLiteral("100"));
    j->show();
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Sair sem gravar?"));
    int esc = 27;
    j->MSFG_KeyDown(esc, 0);
    EXPECT_TRUE(j->isVisible());
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Sair sem gravar?"));
    j->close();
    EXPECT_FALSE(j->isVisible());
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
    EXPECT_EQ(linhas(QStringLiteral("Faturas"), QStringLiteral("ID")), "");
}

// The number shown in a new document is provisional and is settled when saving. Both editors show
// 1; the first to save keeps it, and the second is stored as 2 and its user is told of both
// numbers. The lines carry the final number too, so 50 without VAT is found as 61.5 under number
// 2.
TEST_F(EditorDocumentosTest, TwoEditorsSavingAtOnceTakeDistinctNumbersAndAFailedLineWritesNothing)
{
    auto a = preenchido("FF", QStringLiteral("A-1"), QStringLiteral("100"));
    auto b = preenchido("FF", QStringLiteral("B-1"), QStringLiteral("50"));
    EXPECT_EQ(a->nfornecimento, 1);
    EXPECT_EQ(b->nfornecimento, 1);
    a->Ok_Click();
    conversa({{MsgAnswer::Ok, QStringLiteral("número 2: o número 1")}}, [&] {
        b->Ok_Click();
        });
    EXPECT_EQ(linhas(QStringLiteral("Faturas"), QStringLiteral("nfatura, reffornecedor")), "1|A-1\n2|B-1");
    EXPECT_EQ(linhas(QStringLiteral("ListaFornecimentos"), QStringLiteral("nfornecimento, valortotal")), "1|123\n2|61.5");

    // The file refuses the second line: neither the header nor the first line stays.
    altera([](db::Database &base) {
        // The trigger lets the first line of the next document through and aborts on the second,
        // so the failure comes in the middle of the save. Header and lines therefore have to share
        // one transaction; with separate commits, number 3 would remain with half its lines.
        base.executeScript(fixtureDoor(), QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON ListaFornecimentos WHEN NEW.descricao = 'recusada' "
                                          "BEGIN SELECT RAISE(ABORT, 'recusada'); END"));
    });
    auto c = preenchido("FF", QStringLiteral("C-1"), QStringLiteral("10"));
    c->NovaLinha_Click();
    escolhe(*c, 2, C::colObra, QStringLiteral("OB2"));
    escreve(*c, 2, C::colDescricao, QStringLiteral("recusada"));
    escreve(*c, 2, C::colSemIva, QStringLiteral("5"));
    // The failure is expected here, so an empty handler takes its report for the length of this
    // one save. The handler is put back to none straight afterwards, so that a failure in the
    // checks below or in another test is not swallowed.
    scriptedHost().setFailureHandler([](const QString &) {});
    c->Ok_Click();
    scriptedHost().reset();
    scriptedHost().setFailureHandler({});
    EXPECT_EQ(linhas(QStringLiteral("Faturas"), QStringLiteral("nfatura")), "1\n2");
    EXPECT_EQ(linhas(QStringLiteral("ListaFornecimentos"), QStringLiteral("nfornecimento")), "1\n2");
}

TEST_F(EditorDocumentosTest, StoredDocumentShowsItsDateLinesAndCorrectsASiteByItsId)
{
    const qint64 id = documento("FF", 12, {2024, 3, 5});
    // Builds a line of document 12 that differs only in date, site and value. The line dated 6
    // March shares number, type and supplier with the document but belongs to another one, so it
    // must stay out of the grid: three lines and the heading make four rows, and the total is
    // 123,00 + 61,50 = 184,50.
    const auto linhaDe = [&](QDate dia, const char *obra, double valor) {
        return insere(QStringLiteral("ListaFornecimentos"), {{"nfornecimento", 12}, {"data", dia}, {"fornecedor", 1}, {"obra", obra},
                                                             {"descricao", "x"}, {"tipodocumento", "FF"}, {"valorsemiva", valor},
                                                             {"valoriva", valor * 0.23}, {"valortotal", valor * 1.23}});
    };
    linhaDe({2024, 3, 5}, "OB1", 100);
    linhaDe({2024, 3, 6}, "OB1", 1000);
    const qint64 ultima = linhaDe({2024, 3, 5}, "OB1", 50);
    insere(QStringLiteral("ListaFornecimentos"), {{"nfornecimento", 12}, {"data", QDate(2024, 3, 5)}, {"fornecedor", 1},
                                                  {"tipodocumento", "FF"}});

    auto j = guardado(id);
    EXPECT_EQ(j->Ok->Caption(), QStringLiteral("Sair"));
    EXPECT_TRUE(j->Text2->isHidden());
    EXPECT_TRUE(j->Anular->isEnabled());
    EXPECT_EQ(j->Label2->text(), QStringLiteral("Fatura de Fornecedor Nº R"));
    EXPECT_EQ(j->Label4->text(), QStringLiteral("Data do documento:     05/03/2024"));
    // Only the lines of its date; a line without amounts shows empty cells.
    ASSERT_EQ(j->MSFG->Rows(), 4);
    EXPECT_EQ(linha(*j, 1), (QStringList{"100,00", "", "23,00", "123,00"}));
    EXPECT_EQ(linha(*j, 3), (QStringList{"", "", "", ""}));
    EXPECT_EQ(j->Label3->text(), QStringLiteral("Total: 184,50"));
    // Nothing is typed into a stored document.
    int tecla = '7';
    j->MSFG->select(1, C::colSemIva, 1, C::colSemIva);
    j->MSFG_KeyPress(tecla);
    EXPECT_TRUE(j->TXT->isHidden());

    j->MSFG->select(2, C::colObra, 2, C::colObra);
    j->MSFG_DblClick();
    j->Combo4->setCurrentIndex(j->Combo4->findText(QStringLiteral("OB2")));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("a obra foi alterada de 'OB1' para 'OB2'."));
    j->Combo4_LostFocus();
    // Grid row 2 is the third stored record, because the line of 6 March is not shown. Saving by
    // the ID kept in RowData changes the right record; going by the row's position would have
    // changed the 1000 line instead.
    EXPECT_EQ(linhas(QStringLiteral("ListaFornecimentos"), QStringLiteral("obra")), "OB1\nOB1\nOB2\n<null>");
    EXPECT_EQ(j->MSFG->RowData(2), ultima);

    // No: the window closes, the file keeps the site.
    auto k = guardado(id);
    k->show();
    k->MSFG->select(1, C::colObra, 1, C::colObra);
    k->MSFG_DblClick();
    k->Combo4->setCurrentIndex(k->Combo4->findText(QStringLiteral("OB2")));
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Deseja gravar?"));
    k->Combo4_LostFocus();
    EXPECT_FALSE(k->isVisible());
    EXPECT_EQ(linhas(QStringLiteral("ListaFornecimentos"), QStringLiteral("obra")), "OB1\nOB1\nOB2\n<null>");
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
}

// Cancelling looks for payments that settle this very document and are in force. The payments
// inserted here cover the near misses: one cancelled, one for a CF of the same number, and a
// payment line numbered 9 that has no payment header. Only payment 2 holds the invoice, so
// cancelling it is enough to let the second attempt through.
TEST_F(EditorDocumentosTest, CancelIsRefusedWhileAPaymentInForceSettlesAndRecoverBringsBack)
{
    const qint64 id = documento("FF", 12, {2024, 3, 5});
    documento("CF", 12, {2024, 3, 5});
    const auto pagamento = [&](int n, bool anulada, const char *tipo) {
        insere(QStringLiteral("Pagamentos"), {{"npagamento", n}, {"fornecedor", 1}, {"anulada", anulada}});
        insere(QStringLiteral("ListaPagamentos"), {{"npagamento", n}, {"fornecedor", 1}, {"ndocumento", 12}, {"tipodocumento", tipo},
                                                   {"datadocumento", QDate(2024, 3, 5)}});
    };
    pagamento(1, true, "FF");
    pagamento(2, false, "FF");
    pagamento(3, false, "CF"); // another type with the same number holds nothing
    insere(QStringLiteral("ListaPagamentos"),
           {{"npagamento", 9}, {"fornecedor", 1}, {"ndocumento", 12}, {"tipodocumento", "FF"}, {"datadocumento", QDate(2024, 3, 5)}});

    auto j = guardado(id);
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja anular esta fatura?"));
    conversa({{MsgAnswer::Ok, QStringLiteral("Existem pagamentos efetuados sobre esta fatura. Não é possível anular.")}}, [&] {
        j->Anular_Click();
        });
    EXPECT_EQ(linhas(QStringLiteral("Faturas"), QStringLiteral("anulada")), "False\nFalse");

    altera([](db::Database &base) { base.execute(fixtureDoor(), QStringLiteral("UPDATE Pagamentos SET anulada = 1 WHERE npagamento = 2")); });
    auto k = guardado(id);
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja anular esta fatura?"));
    conversa({{MsgAnswer::Ok, QStringLiteral("A fatura foi anulada")}}, [&] {
        k->Anular_Click();
        });
    EXPECT_EQ(linhas(QStringLiteral("Faturas"), QStringLiteral("anulada")), "True\nFalse");

    auto r = guardado(id);
    EXPECT_EQ(r->Anular->Caption(), QStringLiteral("Recuperar Fatura Anulada"));
    EXPECT_FALSE(r->LabelAnulada->isHidden());
    // Colours are numbers with red in the lowest byte, so 255 is pure red. A cancelled document is
    // told apart by this colour, by the visible label and by the button, which now offers to
    // recover it.
    EXPECT_EQ(r->MSFG->ForeColor(), 255);
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja recuperar este fatura anulada?"));
    conversa({{MsgAnswer::Ok, QStringLiteral("A fatura anteriormente anulada foi recuperada")}}, [&] {
        r->Anular_Click();
        });
    EXPECT_EQ(linhas(QStringLiteral("Faturas"), QStringLiteral("anulada")), "False\nFalse");
}

// Numbers can repeat from one year to the next, so number, type and supplier do not identify an
// invoice; the payment line's document date does. The payment of 2023 must hold the 2023 invoice
// and leave the 2024 one free to be cancelled, which gives "False" and "True" in the order they
// were inserted.
TEST_F(EditorDocumentosTest, AnEarlierYearsPaidInvoiceOfTheSameNumberHoldsNothing)
{
    const qint64 de2023 = documento("FF", 10, {2023, 5, 2});
    const qint64 de2024 = documento("FF", 10, {2024, 1, 8});
    insere(QStringLiteral("Pagamentos"), {{"npagamento", 3}, {"fornecedor", 1}, {"datapagamento", QDate(2023, 6, 1)}, {"anulada", false}});
    insere(QStringLiteral("ListaPagamentos"), {{"npagamento", 3}, {"data", QDate(2023, 6, 1)}, {"fornecedor", 1}, {"ndocumento", 10},
                                               {"tipodocumento", "FF"}, {"datadocumento", QDate(2023, 5, 2)}, {"valorpagamento", 100.0}});

    auto j = guardado(de2024);
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja anular esta fatura?"));
    conversa({{MsgAnswer::Ok, QStringLiteral("A fatura foi anulada")}}, [&] { j->Anular_Click(); });
    auto k = guardado(de2023);
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja anular esta fatura?"));
    conversa({{MsgAnswer::Ok, QStringLiteral("Existem pagamentos efetuados sobre esta fatura. Não é possível anular.")}},
             [&] { k->Anular_Click(); });
    EXPECT_EQ(linhas(QStringLiteral("Faturas"), QStringLiteral("anulada")), "False\nTrue");
}

// No ID is given here, only number, type, supplier and date, and Form_Load has to fill IdFatura
// itself. The 2023 document was inserted first and matches everything but the date, so a search
// without the date could settle on the wrong one.
TEST_F(EditorDocumentosTest, OpenedByItsNumberTheEditorFindsTheDocumentOfItsYear)
{
    documento("FF", 10, {2023, 5, 2});
    const qint64 de2024 = documento("FF", 10, {2024, 1, 8});
    frmFListaFaturas j;
    j.nfornecimento = 10;
    j.tipodocumento = QStringLiteral("FF");
    j.Fornecedor = 1;
    j.datadestedocumento = QDate(2024, 1, 8);
    ASSERT_TRUE(j.Form_Load());
    EXPECT_EQ(j.IdFatura, de2024);
}

// The files are created out of order so that the result shows the editor's own order: the file
// named by the number alone, then those with a hyphen after it. "123.pdf" also begins with 12 and
// must not be opened, so a plain prefix match would not do.
TEST_F(EditorDocumentosTest, PdfOpensTheMainFileThenTheHyphenFilesOnly)
{
    const qint64 id = documento("FF", 12, {2024, 3, 5});
    criaPdfs({"12-a.pdf", "123.pdf", "12.pdf"});
    auto j = guardado(id);
    EXPECT_TRUE(j->PDF->isEnabled());
    j->PDF_Click();
    EXPECT_EQ(abertos, (QStringList{"12.pdf", "12-a.pdf"}));
}

TEST_F(EditorDocumentosTest, ClientDocumentGoesToTheClientTables)
{
    // The client tables are made the first time a client document opens.
    std::unique_ptr<frmFListaFaturas> j;
    conversa({}, [&] { j = novo(true); });
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Documento de Cliente"));
    EXPECT_EQ(j->MSFG->TextMatrix(0, C::colParte), QStringLiteral("Cliente"));
    // Client documents count from bases of their own: the opening type starts at 120001 and NC at
    // 180001. The credit note is stored negated as on the supplier side, 100 becoming -123 with
    // VAT, and the supplier table must stay empty.
    EXPECT_EQ(j->nfornecimento, 120001);
    tipo(*j, "NC");
    j->Combo1->setCurrentIndex(0);
    j->Combo1_Click(0);
    j->Text2->setText(QStringLiteral("NC-9"));
    escolhe(*j, 1, C::colObra, QStringLiteral("OB1"));
    escreve(*j, 1, C::colSemIva, QStringLiteral("100"));
    j->Ok_Click();
    EXPECT_EQ(linhas(QStringLiteral("FaturasClientes"), QStringLiteral("tipo, nfatura, refcliente, cliente, nomecliente, valortotal")),
              "NC|180001|NC-9|7|Câmara|-123");
    EXPECT_EQ(linhas(QStringLiteral("ListaFornecimentosClientes"), QStringLiteral("nfornecimento, cliente, obra, valortotal")),
              "180001|7|OB1|-123");
    EXPECT_EQ(linhas(QStringLiteral("Faturas"), QStringLiteral("ID")), "");
}

TEST_F(EditorDocumentosTest, TheDocumentsListOpensTheEditorAndShowsACancelInRed)
{
    documento("FF", 12, {2024, 3, 5});
    auto *lista = qobject_cast<frmFFornecimentos *>(WindowRegistry::create(QStringLiteral("frmFFornecimentos")));
    ASSERT_TRUE(lista);
    EXPECT_TRUE(lista->NovaFatura->isEnabled());
    // The double click below does not return until the editor is closed, so everything done inside
    // the editor has to be given beforehand in this callback. The messages are queued inside it
    // because they belong to the cancel that runs there.
    scriptedHost().expectModal([&](QWidget &w) {
        auto &editor = dynamic_cast<frmFListaFaturas &>(w);
        EXPECT_EQ(editor.nfornecimento, 12);
        scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja anular"));
        scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("A fatura foi anulada"));
        editor.Anular_Click();
        return 0;
    });
    lista->MSFG->select(1, 2, 1, 2);
    lista->MSFG_DblClick();
    // CellForeColor speaks of the current cell, so the row and column are set again after the
    // editor closes and before the colour is read. The text and the colour together show that the
    // list was brought up to date by the cancel made in the editor.
    lista->MSFG->setRow(1);
    lista->MSFG->setCol(2);
    EXPECT_EQ(lista->MSFG->TextMatrix(1, frmFFornecimentos::colAnulada), QStringLiteral("True"));
    EXPECT_EQ(lista->MSFG->CellForeColor(), 255);
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
    delete lista;
}

// Two workstations open one stored document; A corrects a line's site, then B, opened before,
// corrects the same line's: the same site is one answer, another is refused naming what A stored,
// and a line deleted meanwhile is said to be gone and not made again.
TEST_F(EditorDocumentosTest, TwoEditorsCorrectingOneLinesSiteKeepTheFirstOrRefuseTheSecond)
{
    insere(QStringLiteral("Obras"), {{"obra", "OB3"}, {"Estado", true}});
    struct Caso
    {
        const char *obraA; // null: A deletes the line instead
        const char *obraB;
        const char *recusa; // the message B gets; null when B's correction is stored
        const char *guardada; // the line's site at the end
    };
    const Caso casos[] = {
        {"OB2", "OB2", nullptr, "OB2"},
        {"OB2", "OB3", "está agora guardado \"OB2\"", "OB2"},
        {nullptr, "OB3", "O registo foi eliminado por outro utilizador", ""},
    };
    // Raised before each use, so the cases work on documents 41, 42 and 43 and the rows left by
    // one case cannot be counted in the next.
    int numero = 40;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.obraA ? c.obraA : "(eliminada)") + " / " + c.obraB);
        const qint64 id = documento("FF", ++numero, {2024, 3, 5});
        const qint64 linhaId = insere(QStringLiteral("ListaFornecimentos"),
                                      {{"nfornecimento", numero}, {"data", QDate(2024, 3, 5)}, {"fornecedor", 1}, {"obra", "OB1"},
                                       {"descricao", "x"}, {"tipodocumento", "FF"}, {"valorsemiva", 10.0}});
        auto a = guardado(id);
        auto b = guardado(id);
        // A stored document opens its site list on a double click, not on entering the cell. The
        // confirmation comes first even when the save is then refused, so the refusal is queued
        // second.
        const auto corrige = [](frmFListaFaturas &j, const char *obra, const char *recusa) {
            j.MSFG->select(1, C::colObra, 1, C::colObra);
            j.MSFG_DblClick();
            j.Combo4->setCurrentIndex(j.Combo4->findText(QString::fromLatin1(obra)));
            scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja gravar?"));
            if (recusa)
                scriptedHost().expectMessage(MsgAnswer::Ok, QString::fromUtf8(recusa));
            j.Combo4_LostFocus();
        };
        if (c.obraA)
            corrige(*a, c.obraA, nullptr);
        else
            db::Database::open(caminho()).execute(fixtureDoor(), QStringLiteral("DELETE FROM ListaFornecimentos WHERE ID = ?"), {linhaId});
        corrige(*b, c.obraB, c.recusa);
        EXPECT_TRUE(scriptedHost().pending().isEmpty()) << scriptedHost().pending().join(u';').toStdString();
        scriptedHost().reset();
        db::Database base = db::Database::open(caminho(), db::Database::Mode::ReadOnly);
        // For the deleted line the query finds no row and its text is empty, which matches the ""
        // of that case. The count below tells the rest: 0 shows that B's correction did not insert
        // the line again, and 1 that it made no second copy.
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT obra FROM ListaFornecimentos WHERE ID = ?"), {linhaId}).toText(),
                  QString::fromLatin1(c.guardada));
        EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM ListaFornecimentos WHERE nfornecimento = ?"), {numero}).toLong(),
                  c.obraA ? 1 : 0);
        // Refused, B shows the line as stored.
        if (c.recusa && c.obraA) {
            EXPECT_EQ(b->MSFG->TextMatrix(1, C::colObra), QString::fromLatin1(c.guardada));
        }
    }
}

// Two windows on one stored document: the site of a line, the one field a stored document lets
// its user correct. Its change is confirmed first, so each step is driven here.
TEST_F(EditorDocumentosTest, TwoWindowsOnALinesSiteKeepTheFirstAndAGoneLineIsSaidToBeGone)
{
    const qint64 id = documento("FF", 12, {2024, 3, 5});
    const auto linhaDe = [&](const char *obra) {
        return insere(QStringLiteral("ListaFornecimentos"), {{"nfornecimento", 12}, {"data", QDate(2024, 3, 5)}, {"fornecedor", 1},
                                                             {"obra", obra}, {"descricao", "x"}, {"tipodocumento", "FF"},
                                                             {"valorsemiva", 100.0}, {"valoriva", 23.0}, {"valortotal", 123.0}});
    };
    const qint64 primeira = linhaDe("OB1");
    linhaDe("OB1");
    insere(QStringLiteral("Obras"), {{"obra", "OB3"}, {"Estado", true}});
    // The site chosen in the row's list and confirmed; then what the save says, if anything.
    const auto muda = [](frmFListaFaturas &j, int linha, const char *obra, const QString &depois = {}) {
        j.MSFG->select(linha, C::colObra, linha, C::colObra);
        j.MSFG_DblClick();
        j.Combo4->setCurrentIndex(j.Combo4->findText(QString::fromLatin1(obra)));
        scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja gravar?"));
        if (!depois.isEmpty())
            scriptedHost().expectMessage(MsgAnswer::Ok, depois);
        j.Combo4_LostFocus();
    };
    auto a = guardado(id);
    auto b = guardado(id);
    a->show();
    b->show();
    // Another line: both kept.
    muda(*a, 1, "OB2");
    muda(*b, 2, "OB3");
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u';').toStdString();
    EXPECT_EQ(linhas(QStringLiteral("ListaFornecimentos"), QStringLiteral("obra")), "OB2\nOB3");
    // The line A changed: B, which read it before, is refused with the site stored, and shows it.
    muda(*b, 1, "OB3", Linguagens2::Traduz(7400).arg(b->MSFG->TextMatrix(0, C::colObra), QStringLiteral("OB2")));
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u';').toStdString();
    EXPECT_EQ(b->MSFG->TextMatrix(1, C::colObra), QStringLiteral("OB2"));
    EXPECT_EQ(linhas(QStringLiteral("ListaFornecimentos"), QStringLiteral("obra")), "OB2\nOB3");
    // The line deleted meanwhile: gone, nothing written again.
    db::Database::open(caminho()).execute(fixtureDoor(), QStringLiteral("DELETE FROM ListaFornecimentos WHERE ID = ?"), {primeira});
    muda(*a, 1, "OB1", Linguagens2::Traduz(7401));
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u';').toStdString();
    EXPECT_EQ(linhas(QStringLiteral("ListaFornecimentos"), QStringLiteral("obra")), "OB3");
}

// The stored rows, read as text in key order.
#define BVX_DOCUMENTOS_GUARDADOS                                                                                                  \
    "FF|1|A-1|1|Silva & Filhos|2024-03-05 00:00:00|150.5|34.62|185.12|2024-05-04 00:00:00|False||False|False\n"                  \
    "FF|2|A-2|1|Silva & Filhos|2024-03-05 00:00:00|50|11.5|61.5|2024-05-04 00:00:00|False||False|True\n"                         \
    "VF|80001|B-1|1|Silva & Filhos|2024-03-05 00:00:00|10|2.3|12.3|2024-03-05 00:00:00|False||False|True\n"                      \
    "CF|50001|C-1|1|Silva & Filhos|2024-03-05 00:00:00|-25|-5.75|-30.75|2024-03-05 00:00:00|False||False|False"
// Each row ends in value, VAT and total, rounded line by line: 50.5 at 23% is 11.615, stored as
// 11.62, and the total is 62.12. The header of invoice 1 is the sum of its lines, 23 + 11.62 =
// 34.62 and 123 + 62.12 = 185.12. The credit note's two lines add up in the same way to -30.75.
#define BVX_LINHAS_GUARDADAS                                                                                                      \
    "1|2024-03-05 00:00:00|1|OB1|FF|100|23|123\n"                                                                                 \
    "1|2024-03-05 00:00:00|1|OB2|FF|50.5|11.62|62.12\n"                                                                           \
    "2|2024-03-05 00:00:00|1|OB2|FF|50|11.5|61.5\n"                                                                               \
    "80001|2024-03-05 00:00:00|1|OB1|VF|10|2.3|12.3\n"                                                                            \
    "50001|2024-03-05 00:00:00|1|OB1|CF|-20|-4.6|-24.6\n"                                                                         \
    "50001|2024-03-05 00:00:00|1|OB1|CF|-5|-1.15|-6.15"

// New documents saved with Aceitar one after another: a supplier invoice of two lines, one that a
// standing payment typed before it already settles, an invoice-receipt and a credit note. They
// store their headers, lines and paid marks; on a server each Aceitar costs at most three
// exchanges: what it reads (the party's references, the type's number, what the payments settle)
// with the transaction's beginning, the doors' verdicts on its inserts where the connection meets
// them first, and every write with the commit.
class EditorDocumentosGuarda : public EditorDocumentosTest
{
protected:
    // The order of the cases matters: the payment names FF number 2, so A-2 has to be the second
    // FF saved. It is then stored as paid although nothing in the editor says so, since 50 with
    // VAT is exactly the 61,50 already paid. The VF is stored as paid as well, while invoice 1 and
    // the credit note are not.
    void guarda()
    {
        // A standing payment of 61,50 that settles invoice 2 of the day before it is typed.
        insere(QStringLiteral("Pagamentos"), {{"npagamento", 1}, {"fornecedor", 1}, {"datapagamento", QDate(2024, 3, 5)}, {"valorpagamento", 61.5}, {"anulada", false}});
        insere(QStringLiteral("ListaPagamentos"), {{"npagamento", 1}, {"data", QDate(2024, 3, 5)}, {"fornecedor", 1}, {"tipodocumento", "FF"},
                                                   {"ndocumento", 2}, {"datadocumento", QDate(2024, 3, 5)}, {"valorpagamento", 61.5}});
        const struct
        {
            const char *tipo;
            const char *referencia;
            std::vector<std::pair<const char *, const char *>> linhas; // site and value without VAT
        } casos[] = {
            {"FF", "A-1", {{"OB1", "100"}, {"OB2", "50,5"}}},
            {"FF", "A-2", {{"OB2", "50"}}},
            {"VF", "B-1", {{"OB1", "10"}}},
            {"CF", "C-1", {{"OB1", "20"}, {"OB1", "5"}}},
        };
        for (const auto &c : casos) {
            SCOPED_TRACE(c.referencia);
            auto j = preenchido(c.tipo, QString::fromLatin1(c.referencia), QString::fromLatin1(c.linhas[0].second));
            // The first line exists already and was filled by preenchido with OB1, so it is
            // written again with the case's own site, which A-2 needs for its OB2. A new line is
            // added from the second one on; adding it for the first too would shift the rows.
            for (std::size_t i = 0; i < c.linhas.size(); ++i) {
                if (i > 0)
                    j->NovaLinha_Click();
                escolhe(*j, int(i) + 1, C::colObra, QString::fromLatin1(c.linhas[i].first));
                escreve(*j, int(i) + 1, C::colSemIva, QString::fromLatin1(c.linhas[i].second));
            }
            // Taken just before Aceitar, so the exchanges spent on opening the window and filling
            // it are not counted. The limit is checked only on the server, where a round trip has
            // a cost; the stored rows are compared on both.
            const quint64 trocas = db::serverExchanges();
            j->Ok_Click();
            if (motor == Motor::Servidor) {
                EXPECT_LE(db::serverExchanges() - trocas, 3u);
            }
        }
        EXPECT_TRUE(scriptedHost().asked().isEmpty());
        EXPECT_EQ(linhas(QStringLiteral("Faturas"), QStringLiteral("tipo, nfatura, reffornecedor, fornecedor, nomefornecedor, data, valorsemiva, iva, "
                                                                   "valortotal, datapagamento, conferida, responsavel, anulada, pago")),
                  BVX_DOCUMENTOS_GUARDADOS);
        EXPECT_EQ(linhas(QStringLiteral("ListaFornecimentos"),
                         QStringLiteral("nfornecimento, data, fornecedor, obra, tipodocumento, valorsemiva, valoriva, valortotal")),
                  BVX_LINHAS_GUARDADAS);
    }
};

class EditorDocumentosServidor : public EditorDocumentosGuarda
{
protected:
    // Set in the constructor because gtest builds the fixture before it calls SetUp, so the choice
    // is already made when the base SetUp prepares the database. Setting it in the test body would
    // come too late.
    EditorDocumentosServidor() { motor = Motor::Servidor; }
};

// Leaves motor as the base fixture has it, so the same scenario runs without the limit on
// exchanges. The same expected rows for both fixtures are what keeps the two ways of storing
// alike.
class EditorDocumentosFicheiro : public EditorDocumentosGuarda
{
};

TEST_F(EditorDocumentosServidor, AceitarTakesThreeExchangesAndStoresHeaderLinesAndPaidMarks)
{
    guarda();
}

TEST_F(EditorDocumentosFicheiro, AceitarStoresHeaderLinesAndPaidMarks)
{
    guarda();
}
