/*
 * Exercises how payments to a supplier are drawn up, saved, cancelled and recovered, first through
 * the EmissaoPagamentos functions and then through the payment window that sits on top of them.
 * The usual path lists the open documents, sets amounts on that in-memory list, saves it with
 * Grava and then reads the database back to see what was stored. Amounts in memory are whole cents
 * while the tables hold units, so 250.0 in Faturas is 25000 in a Documento. DefineAnulado both
 * cancels and recovers, depending on its last argument, and the pago mark of the documents has to
 * follow it each time. Window tests queue the expected messages on the scripted host before the
 * action that raises them.
 */
#include "commercial/data/EmissaoPagamentos.h"

#include "commercial/data/ContaCorrente.h"
#include "commercial/data/RegraPago.h"
#include "commercial/data/RegistoDocumentos.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"

#include "commercial/FixtureComercial.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace EmissaoPagamentos;

// Supplier 5's documents on an empty ledger.
class EmissaoPagamentosTest : public FixtureComercial
{
protected:
    // The connection is opened last, once Garante has run on the folder and company that the tests
    // use. The failure handler that ignores what it is given has to be in place before Garante is
    // called.
    void SetUp() override
    {
        FixtureComercial::SetUp();
        escreveVazias();
        scriptedHost().setFailureHandler([](const QString &) {});
        PreparacaoComercial::Garante(pasta, empresa);
        scriptedHost().reset();
        base = db::Database::open(caminho());
    }

    // Returns the row ID, which is what Documento::id and the pago helper work with; numero is the
    // printed number and may repeat across suppliers and years. Credits are passed with a negative
    // total. The reference is fixed at A-45 because the description tests look for it.
    qint64 documento(const char *tipo, int numero, double total, bool pago = false, int fornecedor = 5)
    {
        return ::insere(base, QStringLiteral("Faturas"),
                        {{"tipo", tipo}, {"nfatura", numero}, {"fornecedor", fornecedor}, {"data", dia}, {"valortotal", total},
                         {"anulada", false}, {"pago", pago}, {"reffornecedor", "A-45"}});
    }
    // Writes a payment straight into the tables, without Grava: one header and one line. The
    // parameter documento is the document's number, not its row ID, and the line's type is fixed
    // at FF. Faturas.pago is left as it was, so a test that needs a settled document must pass
    // pago = true to documento itself. The ID returned is the header's.
    qint64 pagamentoAntigo(int numero, int documento, double valor, int fornecedor = 5)
    {
        const qint64 id = ::insere(base, QStringLiteral("Pagamentos"), {{"npagamento", numero}, {"fornecedor", fornecedor}, {"anulada", false}});
        ::insere(base, QStringLiteral("ListaPagamentos"),
                 {{"npagamento", numero}, {"fornecedor", fornecedor}, {"tipodocumento", "FF"}, {"ndocumento", documento},
                  {"datadocumento", dia}, {"valorpagamento", valor}});
        return id;
    }
    bool pago(qint64 id) { return base.scalar(QStringLiteral("SELECT pago FROM Faturas WHERE ID = ?"), {id}).toBool(); }
    // The table name is pasted into the SQL because a placeholder can stand for a value but not
    // for an identifier, so pass literal names here.
    qint64 conta(const char *tabela) { return base.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toLong(); }
    // Points into the caller's vector, so the result is good only until that vector grows or is
    // replaced. A document that is not listed gives nullptr, and callers dereference at once: use
    // it just for documents known to be in the list.
    static Documento *doc(std::vector<Documento> &l, qint64 id)
    {
        for (Documento &d : l)
            if (d.id == id)
                return &d;
        return nullptr;
    }

    db::Database base;
    // Documents and the lines of pagamentoAntigo share this date. It matters because a line finds
    // its document by date as well as by type, number and supplier, as the case of the year before
    // shows further down.
    const QDate dia{2024, 3, 5};
};

TEST_F(EmissaoPagamentosTest, OpeningLeavesOutSettledDocumentsAndWritesNothing)
{
    // Settled by a payment of 100.004 against 100.00. In cents both are 10000, so nothing is left
    // open and the document is not listed, even though its pago mark is still false.
    const qint64 exato = documento("FF", 1, 100.0);
    pagamentoAntigo(7, 1, 100.004);
    // This one has no payment and pago is false, yet it must be missing from the list: its type
    // alone keeps it out.
    const qint64 vf = documento("VF", 2, 300.0);
    const qint64 parcial = documento("FF", 3, 250.0);
    pagamentoAntigo(8, 3, 50.0);
    documento("FF", 4, 90.0, false, 6);

    const std::vector<Documento> l = DocumentosEmAberto(base, 5);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].id, parcial);
    // 250.00 less the 50.00 of payment 8 leaves 20000 cents open. The list carries total and
    // settled part apart, and the open amount is derived from them.
    EXPECT_EQ(l[0].total, 25000);
    EXPECT_EQ(l[0].liquidado, 5000);
    // Listing must not repair the marks it finds out of step: both documents were left out as
    // settled, and both still read pago = false afterwards.
    EXPECT_FALSE(pago(exato));
    EXPECT_FALSE(pago(vf));
}

TEST_F(EmissaoPagamentosTest, TypedAmountsFollowTheOpenAmount)
{
    // Each row gives the open amount, the typed text and the expected amount and mark: "v" for the
    // whole, "*" for a part, empty for nothing. With 10000 open, "40,5" gives 4050 and "*", while
    // "100,01" is one cent over and gives 0. A credit is taken whole or not at all: against
    // -10000, "-100" is accepted, but "-50" and "50" are not.
    struct Caso
    {
        qint64 aberto;
        const char *texto;
        qint64 valor;
        const char *marca;
    } casos[] = {{10000, "100", 10000, "v"}, {10000, "40,5", 4050, "*"}, {10000, "0", 0, ""}, {10000, "100,01", 0, ""},
                 {10000, "-5", 0, ""},       {10000, "abc", 0, ""},       {-10000, "-100", -10000, "v"},
                 {-10000, "-50", 0, ""},     {-10000, "50", 0, ""}};
    for (const Caso &c : casos) {
        Documento d;
        d.total = c.aberto;
        // A stale amount and mark are put in first, so that a refused text is seen to clear both
        // and not merely to leave the fields alone.
        d.valor = 123;
        d.marca = QStringLiteral("*");
        AplicaValor(d, QString::fromUtf8(c.texto));
        EXPECT_EQ(d.valor, c.valor) << c.texto;
        EXPECT_EQ(d.marca, QString::fromLatin1(c.marca)) << c.texto;
    }
    Documento d;
    d.total = 10000;
    d.liquidado = 2500;
    // The mark takes what is still open, not the total: 10000 less 2500 gives 7500. A second call
    // undoes the first and brings back 0 and an empty mark.
    AlternaMarca(d);
    EXPECT_EQ(d.valor, 7500);
    EXPECT_EQ(d.marca, QStringLiteral("v"));
    AlternaMarca(d);
    EXPECT_EQ(d.valor, 0);
    EXPECT_TRUE(d.marca.isEmpty());
}

TEST_F(EmissaoPagamentosTest, SavingCancellingAndRecoveringKeepTheMarks)
{
    const qint64 inteiro = documento("FF", 123, 100.0);
    const qint64 parte = documento("FF", 124, 80.0);
    std::vector<Documento> l = DocumentosEmAberto(base, 5);
    // Here the amount is set without a mark, and Grava still pays it: what gets saved follows from
    // valor, the mark is for display.
    doc(l, inteiro)->valor = 10000;
    AplicaValor(*doc(l, parte), QStringLiteral("30"));

    EXPECT_EQ(Grava(base, 5, QStringLiteral("Silva"), dia, l).numero, 1);
    EXPECT_TRUE(pago(inteiro));
    EXPECT_FALSE(pago(parte));
    // Stored in units again: 10000 and 3000 cents become 130.0.
    EXPECT_DOUBLE_EQ(base.scalar(QStringLiteral("SELECT valorpagamento FROM Pagamentos WHERE npagamento = 1")).toDouble(), 130.0);
    // The argument is the payment's row ID, not its number. On this empty table the first payment
    // has 1 for both, which is also why DefineAnulado is given a plain 1 below.
    const std::vector<Linha> linhas = LinhasPagamento(base, 1);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].descricao, QStringLiteral("Fatura de Fornecedor nº 123 (V/ Refª A-45)"));

    // The rest is offered again, with what was settled.
    l = DocumentosEmAberto(base, 5);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].aberto(), 5000);
    AlternaMarca(l[0]);
    EXPECT_EQ(Grava(base, 5, QStringLiteral("Silva"), dia, l).numero, 2);
    EXPECT_TRUE(pago(parte));

    // Payment 1 held 100 of FF 123 and 30 of FF 124. Without it FF 124 keeps just the 50 of
    // payment 2 out of 80, so both documents lose their mark, although payment 2 still stands.
    // Recovering brings FF 124 back to 30 + 50 = 80 and both are settled again.
    DefineAnulado(base, 1, true);
    EXPECT_FALSE(pago(inteiro));
    EXPECT_FALSE(pago(parte));
    DefineAnulado(base, 1, false);
    EXPECT_TRUE(pago(inteiro));
    EXPECT_TRUE(pago(parte));
}

TEST_F(EmissaoPagamentosTest, APaymentIsItsOwnRowNotEveryPaymentOfItsNumber)
{
    // Yearly series: two suppliers' payments share number 1.
    const qint64 deCinco = documento("FF", 10, 100.0, true, 5);
    // Same type, number, date and total as supplier 5's document, so the supplier is the one thing
    // that tells the two apart.
    const qint64 deSeis = documento("FF", 10, 100.0, true, 6);
    const qint64 pagamentoCinco = pagamentoAntigo(1, 10, 100.0, 5);
    const qint64 pagamentoSeis = pagamentoAntigo(1, 10, 100.0, 6);

    const std::vector<Linha> linhas = LinhasPagamento(base, pagamentoSeis);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].fornecedor, 6);

    // Cancelling goes by row ID. Were it to go by payment number, supplier 6's payment 1 would be
    // cancelled too and its document reopened.
    ASSERT_TRUE(DefineAnulado(base, pagamentoCinco, true).saved());
    const auto anulada = [&](qint64 id) {
        return base.scalar(QStringLiteral("SELECT anulada FROM Pagamentos WHERE ID = ?"), {id}).toBool();
    };
    EXPECT_TRUE(anulada(pagamentoCinco));
    EXPECT_FALSE(anulada(pagamentoSeis));
    EXPECT_FALSE(pago(deCinco));
    EXPECT_TRUE(pago(deSeis));
    // Supplier 5's document is open again, whatever supplier 6's payment of that number holds.
    EXPECT_EQ(DocumentosEmAberto(base, 5).size(), 1u);
    EXPECT_TRUE(DocumentosEmAberto(base, 6).empty());

    // A payment deleted since it was read is answered with Gone, not with an exception or a silent
    // success, and the document it had settled keeps its mark.
    base.execute(fixtureDoor(), QStringLiteral("DELETE FROM Pagamentos WHERE ID = ?"), {pagamentoSeis});
    EXPECT_EQ(DefineAnulado(base, pagamentoSeis, true).outcome, db::SaveResult::Outcome::Gone);
    EXPECT_TRUE(pago(deSeis));
}

TEST_F(EmissaoPagamentosTest, RecoveringAPaymentNeverSettlesADocumentPastItsAmount)
{
    // Payment A settled `antes` of a document and was cancelled; payment B settled `depois` of it
    // meanwhile, or of the document of that number of the year before.
    struct Caso
    {
        const char *tipo;
        double total, antes, depois;
        bool anoAnterior;
        bool recusa;
    } casos[] = {
        {"FF", 100, 100, 100, false, true},     // paid again in full
        {"FF", 100, 60, 50, false, true},       // 110 of 100
        {"FF", 100, 60, 40, false, false},      // the rest: it fits
        {"CF", -100, -100, -100, false, true},  // a credit settled twice
        {"FF", 100, 100, 100, true, false},     // numbers restart each year
    };
    // Each case takes a fresh document number, because rows of the earlier cases stay in the
    // tables and would otherwise count towards the next one.
    int numero = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo << ' ' << c.antes << '+' << c.depois << (c.anoAnterior ? " of the year before" : ""));
        const int nfatura = ++numero;
        const QDate outroDia = c.anoAnterior ? dia.addYears(-1) : dia;
        // Unlike pagamentoAntigo, this also dates the payment and its line, and it can write a
        // payment that is already cancelled. The document's date is a parameter of its own so that
        // a line can point to the document of the year before.
        const auto pagamento = [&](int npagamento, QDate diaDocumento, double valor, bool anulado) {
            const qint64 id = ::insere(base, QStringLiteral("Pagamentos"),
                                       {{"npagamento", npagamento}, {"fornecedor", 5}, {"datapagamento", dia}, {"anulada", anulado}});
            ::insere(base, QStringLiteral("ListaPagamentos"),
                     {{"npagamento", npagamento}, {"data", dia}, {"fornecedor", 5}, {"tipodocumento", c.tipo}, {"ndocumento", nfatura},
                      {"datadocumento", diaDocumento}, {"valorpagamento", valor}});
            return id;
        };
        const qint64 documentoA = documento(c.tipo, nfatura, c.total);
        // The same type, number and supplier a year earlier, settled by payment B. It must not use
        // up anything of this year's document.
        if (c.anoAnterior)
            ::insere(base, QStringLiteral("Faturas"), {{"tipo", c.tipo}, {"nfatura", nfatura}, {"fornecedor", 5}, {"data", outroDia},
                                                       {"valortotal", c.total}, {"anulada", false}, {"pago", true}});
        // A goes in cancelled and B standing, which is the state a recovery meets when the
        // document was paid again in between.
        const qint64 a = pagamento(100 + nfatura, dia, c.antes, true);
        pagamento(200 + nfatura, outroDia, c.depois, false);
        // B was inserted directly, without setting any mark, so the mark is noted here and a
        // refusal is then checked to leave it as it was, whatever it was.
        const bool pagoAntes = pago(documentoA);

        // The sum of both payments is held against the total: 60 + 50 = 110 goes past 100 and is
        // refused, 60 + 40 = 100 fits. For a credit the limit works in the negative direction:
        // -100 and -100 make -200, past -100. With B on last year's document, just A's 100 counts
        // and it fits.
        const db::SaveResult r = DefineAnulado(base, a, false);
        const bool anulada = base.scalar(QStringLiteral("SELECT anulada FROM Pagamentos WHERE ID = ?"), {a}).toBool();
        if (c.recusa) {
            EXPECT_EQ(r.outcome, db::SaveResult::Outcome::Refused);
            EXPECT_TRUE(r.reason.contains(QStringLiteral("%1 %2").arg(QLatin1String(c.tipo)).arg(nfatura))) << r.reason.toStdString();
            EXPECT_TRUE(anulada);
            EXPECT_EQ(pago(documentoA), pagoAntes);
        } else {
            EXPECT_TRUE(r.saved()) << r.reason.toStdString();
            EXPECT_FALSE(anulada);
            EXPECT_TRUE(pago(documentoA));
        }
    }
}

TEST_F(EmissaoPagamentosTest, ARefusedRecoveryNamesOnlyTheDocumentsPaidMeanwhile)
{
    const qint64 um = documento("FF", 1, 100.0);
    const qint64 dois = documento("FF", 2, 50.0);
    std::vector<Documento> l = DocumentosEmAberto(base, 5);
    AlternaMarca(*doc(l, um));
    AlternaMarca(*doc(l, dois));
    const qint64 a = Grava(base, 5, QStringLiteral("Silva"), dia, l).id;
    ASSERT_TRUE(DefineAnulado(base, a, true).saved());
    l = DocumentosEmAberto(base, 5);
    // Payment B must cover FF 1 alone, so FF 2 is dropped from the list and stays open with no
    // payment standing against it.
    l.erase(std::remove_if(l.begin(), l.end(), [&](const Documento &d) { return d.id != um; }), l.end());
    AlternaMarca(l.front());
    const qint64 b = Grava(base, 5, QStringLiteral("Silva"), dia, l).id;

    const db::SaveResult r = DefineAnulado(base, a, false);
    EXPECT_EQ(r.outcome, db::SaveResult::Outcome::Refused);
    // The colon before and the full stop after pin the whole list of names: FF 1 and nothing else.
    // FF 2 was not paid meanwhile and must not be blamed.
    EXPECT_TRUE(r.reason.contains(QStringLiteral(": FF 1."))) << r.reason.toStdString();
    EXPECT_TRUE(pago(um));
    // FF 2 could have been settled again on its own, but a refusal covers the payment as a whole;
    // no part of it is recovered.
    EXPECT_FALSE(pago(dois));

    // With B cancelled, A stands again; recovered once more, as a second window would, it
    // settles nothing twice.
    ASSERT_TRUE(DefineAnulado(base, b, true).saved());
    EXPECT_TRUE(DefineAnulado(base, a, false).saved());
    EXPECT_TRUE(DefineAnulado(base, a, false).saved());
    EXPECT_TRUE(pago(um));
    EXPECT_TRUE(pago(dois));
    EXPECT_TRUE(DocumentosEmAberto(base, 5).empty());
}

TEST_F(EmissaoPagamentosTest, NothingIsWrittenForAZeroTotalOrAFailedLine)
{
    const qint64 fatura = documento("FF", 1, 100.0);
    const qint64 credito = documento("CF", 2, -100.0);
    std::vector<Documento> l = DocumentosEmAberto(base, 5);
    AlternaMarca(*doc(l, fatura));
    AlternaMarca(*doc(l, credito));
    // An invoice of 100 and a credit of -100 add up to 0. Grava then gives no number and writes
    // neither header nor lines, even though both documents carry an amount.
    EXPECT_FALSE(Grava(base, 5, QString(), dia, l).numero);
    EXPECT_EQ(conta("Pagamentos"), 0);

    // Forces the database to refuse the line of document number 2, so that Grava fails after it
    // has begun to write.
    base.execute(fixtureDoor(), QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON ListaPagamentos WHEN NEW.ndocumento = 2 "
                                "BEGIN SELECT RAISE(ABORT, 'forced'); END"));
    // With the credit emptied the total is no longer 0, so Grava gets past that check. The credit
    // is also number 2; at 0 it yields no line, which leaves FF 2 as the one that sets off the
    // trigger.
    doc(l, credito)->valor = 0;
    doc(l, credito)->marca.clear();
    const qint64 outra = documento("FF", 2, 40.0);
    // The new invoice is taken from a fresh listing and appended, which keeps the amounts already
    // set in l. The assertion that follows confirms that the last entry listed really is that
    // invoice.
    l.push_back(DocumentosEmAberto(base, 5).back());
    ASSERT_EQ(l.back().id, outra);
    AlternaMarca(l.back());
    EXPECT_ANY_THROW(Grava(base, 5, QString(), dia, l));
    // Header and lines are saved together or not at all: after the exception neither table holds a
    // row, and FF 1, whose own line was in order, is not marked as paid.
    EXPECT_EQ(conta("Pagamentos"), 0);
    EXPECT_EQ(conta("ListaPagamentos"), 0);
    EXPECT_FALSE(pago(fatura));
}

TEST_F(EmissaoPagamentosTest, TwoPaymentWindowsNeverSettleOneInvoiceTwice)
{
    // Two workstations list invoices FF 1 and FF 2 of 100 as open; the second connection is B's.
    const qint64 fatura = documento("FF", 1, 100.0);
    const qint64 parcial = documento("FF", 2, 100.0);
    db::Database outro = db::Database::open(caminho());
    std::vector<Documento> a = DocumentosEmAberto(base, 5);
    // Read before A saves and kept const, so each case starts from a copy of the same outdated
    // list, in which both invoices still have 100 open.
    const std::vector<Documento> b = DocumentosEmAberto(outro, 5);
    AlternaMarca(*doc(a, fatura));
    AplicaValor(*doc(a, parcial), QStringLiteral("30"));
    ASSERT_EQ(Grava(base, 5, QStringLiteral("Silva"), dia, a).numero, 1);

    struct Caso
    {
        const char *pagaB; // what B types against the document
        qint64 id;
        const char *recusa; // part of the reason; nothing: saved
    } casos[] = {
        {"100", fatura, "0,00"},  // the whole invoice again
        {"80", parcial, "70,00"}, // more than the 70 left
        {"70", parcial, nullptr}, // what is left still fits
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pagaB);
        std::vector<Documento> l = b;
        // AplicaValor judges by the outdated list, where 100 is open, so it accepts "100" and
        // "80". The refusal therefore has to come from Grava, which checks again against what the
        // database holds: 0 left of FF 1 and 70 of FF 2.
        AplicaValor(*doc(l, c.id), QString::fromLatin1(c.pagaB));
        const qint64 antes = conta("ListaPagamentos");
        const Gravacao g = Grava(outro, 5, QStringLiteral("Silva"), dia, l);
        if (!c.recusa) {
            EXPECT_EQ(g.numero, 2);
            continue;
        }
        EXPECT_FALSE(g.numero);
        EXPECT_EQ(g.resultado.outcome, db::SaveResult::Outcome::Refused);
        EXPECT_TRUE(g.resultado.reason.contains(QString::fromLatin1(c.recusa))) << g.resultado.reason.toStdString();
        // The lines are counted before and after, since a refused payment must leave none behind.
        // The last case is saved as number 2, so the refusals used up no number.
        EXPECT_EQ(conta("ListaPagamentos"), antes);
    }
    // The line of the last payment keeps what stood settled when it was saved.
    EXPECT_DOUBLE_EQ(base.scalar(QStringLiteral("SELECT valorliquidado FROM ListaPagamentos WHERE npagamento = 2")).toDouble(), 30.0);
    EXPECT_TRUE(pago(fatura));
    EXPECT_TRUE(pago(parcial));
    EXPECT_EQ(conta("Pagamentos"), 2);

    // A document deleted meanwhile is not paid.
    const qint64 apagada = documento("FF", 3, 50.0);
    std::vector<Documento> l = DocumentosEmAberto(outro, 5);
    AlternaMarca(*doc(l, apagada));
    // Deleted after it was listed and marked. Grava has to notice that the row is gone and name
    // the document in its reason, and the count of payments stays at 2.
    base.execute(fixtureDoor(), QStringLiteral("DELETE FROM Faturas WHERE ID = ?"), {apagada});
    const Gravacao g = Grava(outro, 5, QStringLiteral("Silva"), dia, l);
    EXPECT_EQ(g.resultado.outcome, db::SaveResult::Outcome::Refused);
    EXPECT_TRUE(g.resultado.reason.contains(QStringLiteral("FF nº 3"))) << g.resultado.reason.toStdString();
    EXPECT_EQ(conta("Pagamentos"), 2);
}

#include "commercial/payments/frmFEmissaoPagamento.h"
#include "common/FuncoesPublicasNumeros.h"
#include "platform/ui/FlexGrid.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QLineEdit>

// The payment window, opened as the supplier list opens it.
class JanelaPagamentoTest : public FixtureComercial
{
protected:
    using C = frmFEmissaoPagamento;
    // Suppliers 5 and 6 are active and 7 is not. Supplier 5 gets FF 1 of 100 and FF 2 of 200,
    // dated a day apart. The regional settings are fixed to Portuguese so that "150,00" and
    // "02/04/2024" read the same on any machine.
    void SetUp() override
    {
        FixtureComercial::SetUp();
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        preparaJanelas();
        insere(QStringLiteral("Fornecedores"), {{"fornecedor", 5}, {"nomefornecedor", "Silva"}, {"ativo", true}});
        insere(QStringLiteral("Fornecedores"), {{"fornecedor", 6}, {"nomefornecedor", "Antunes"}, {"ativo", true}});
        insere(QStringLiteral("Fornecedores"), {{"fornecedor", 7}, {"nomefornecedor", "Velho"}, {"ativo", false}});
        for (int n : {1, 2})
            insere(QStringLiteral("Faturas"), {{"tipo", "FF"}, {"nfatura", n}, {"fornecedor", 5}, {"data", QDate(2024, 3, n)},
                                               {"valortotal", 100.0 * n}, {"anulada", false}, {"pago", false}});
    }
    void TearDown() override
    {
        // The window registry and the regional settings are shared by the whole process, so both
        // are put back before the base fixture is taken down, or they would leak into the next
        // test.
        WindowRegistry::clear();
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        FixtureComercial::TearDown();
    }
    // The payment of that supplier and number, or the one of that ID when one is given.
    std::unique_ptr<C> abre(qint64 fornecedor, qint64 numero = 0, bool anulado = false, qint64 id = 0)
    {
        // The registry creates the window by name and the unique_ptr takes it over, so it is
        // destroyed when the test lets go of it.
        std::unique_ptr<C> j(qobject_cast<C *>(WindowRegistry::create(QStringLiteral("frmFEmissaoPagamento"))));
        EXPECT_TRUE(j);
        j->setProperty("Fornecedor", fornecedor);
        j->setProperty("nomefornecedor", fornecedor ? QStringLiteral("Silva") : QString());
        j->setProperty("npagamento", numero);
        // Without an id the payment is looked up by number and supplier. Numbers restart each
        // year, so where two years share one the caller must pass the id. For a new payment numero
        // is 0 and no row matches. These properties have to be set before Form_Load, which fills
        // the window from them.
        j->setProperty("IdPagamento", id ? id
                                         : db::Database::open(caminho())
                                               .scalar(QStringLiteral("SELECT ID FROM Pagamentos WHERE npagamento = ? AND fornecedor = ?"),
                                                       {numero, fornecedor})
                                               .toLong());
        j->setProperty("datadestedocumento", QDate(2024, 4, 1));
        j->setProperty("PagamentoAnulado", anulado);
        EXPECT_TRUE(j->Form_Load());
        return j;
    }
    static void escreve(C &j, int linha, const QString &texto)
    {
        // Follows the steps of a user: choose the cell, press F2 to edit it, type, and leave the
        // box. The handlers are called by hand and in this order; it is the loss of focus that
        // applies the text to the row.
        j.MSFG->select(linha, C::colValor, linha, C::colValor);
        int f2 = 113;
        j.MSFG_KeyDown(f2, 0);
        j.TXT->setText(texto);
        j.TXT_LostFocus();
    }
    // Opens a connection of its own, so it sees what was really written and not what the window
    // holds. Values come back as text, a yes/no column as "True" or "False".
    QString campo(const char *sql) { return db::Database::open(caminho()).scalar(QString::fromLatin1(sql)).toText(); }
    // The row's whole open amount, by its mark.
    static void marca(C &j, int linha)
    {
        j.MSFG->select(linha, C::colMarca, linha, C::colMarca);
        j.MSFG_Click();
    }
};

TEST_F(JanelaPagamentoTest, SupplierZeroOffersTheActiveSuppliers)
{
    auto j = abre(0);
    // Just the heading row, as no supplier is chosen yet. The combo leaves out the inactive
    // supplier 7 and sorts by name, which puts Antunes first although supplier 5 was inserted
    // before.
    EXPECT_EQ(j->MSFG->Rows(), 1);
    ASSERT_EQ(j->Combo1->count(), 2);
    EXPECT_EQ(j->Combo1->itemText(0), QStringLiteral("Antunes"));
    // Index 1 is Silva. Choosing it sets the supplier and loads the two open invoices under the
    // heading, hence three rows.
    j->Combo1_Click(1);
    EXPECT_EQ(j->Fornecedor, 5);
    EXPECT_EQ(j->MSFG->Rows(), 3);
}

TEST_F(JanelaPagamentoTest, MarksAndTypedAmountsMakeThePaymentSavedByAceitar)
{
    auto j = abre(5);
    ASSERT_EQ(j->MSFG->Rows(), 3);
    EXPECT_EQ(j->Ok->Caption(), QStringLiteral("Aceitar"));
    j->MSFG->select(1, C::colMarca, 1, C::colMarca);
    j->MSFG_Click();
    EXPECT_EQ(j->MSFG->TextMatrix(1, C::colMarca), QStringLiteral("v"));
    escreve(*j, 2, QStringLiteral("50"));
    EXPECT_EQ(j->MSFG->TextMatrix(2, C::colMarca), QStringLiteral("*"));
    // 100 by mark plus 50 typed, in cents. Row 2 has 200 open, so 50 is a part and carries "*".
    EXPECT_EQ(j->TotalPagamento(), 15000);
    EXPECT_TRUE(j->Label3->text().endsWith(QStringLiteral("150,00")));

    // A text that is no amount is said, and empties the row.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("abc"));
    escreve(*j, 2, QStringLiteral("abc"));
    EXPECT_EQ(j->MSFG->TextMatrix(2, C::colMarca), QString());
    EXPECT_EQ(j->TotalPagamento(), 10000);

    // Esc with amounts typed asks, and No keeps the window and writes nothing.
    j->show();
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Sair sem gravar?"));
    int esc = 27;
    j->MSFG_KeyDown(esc, 0);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(campo("SELECT COUNT(*) FROM Pagamentos"), QStringLiteral("0"));

    // Differs from the date the window was opened with, to show that the date typed is the one
    // saved.
    j->TextData->setText(QStringLiteral("02/04/2024"));
    j->Ok_Click();
    EXPECT_FALSE(j->isVisible());
    EXPECT_TRUE(scriptedHost().pending().isEmpty());
    // The window takes back the number and row ID it was given on saving, which is how a caller
    // learns which payment was made.
    EXPECT_EQ(j->npagamento, 1);
    EXPECT_EQ(QString::number(j->IdPagamento), campo("SELECT ID FROM Pagamentos"));
    EXPECT_EQ(campo("SELECT valorpagamento FROM Pagamentos"), QStringLiteral("100"));
    EXPECT_TRUE(campo("SELECT datapagamento FROM Pagamentos").startsWith(QStringLiteral("2024-04-02")));
    EXPECT_EQ(campo("SELECT pago FROM Faturas WHERE nfatura = 1"), QStringLiteral("True"));

    // The saved payment shows its line; No to cancelling writes nothing, Yes cancels it.
    auto v = abre(5, 1);
    EXPECT_EQ(v->Ok->Caption(), QStringLiteral("Sair"));
    ASSERT_EQ(v->MSFG->Rows(), 2);
    // In a saved payment column 3 holds the description, whereas in the list of open documents it
    // holds the number. The reference is empty because these invoices were inserted without one.
    EXPECT_EQ(v->MSFG->TextMatrix(1, 3), QStringLiteral("Fatura de Fornecedor nº 1 (V/ Refª )"));
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Deseja anular este pagamento?"));
    v->Anular_Click();
    EXPECT_EQ(campo("SELECT anulada FROM Pagamentos"), QStringLiteral("False"));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja anular este pagamento?"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("O pagamento foi anulado"));
    v->Anular_Click();
    EXPECT_EQ(campo("SELECT anulada FROM Pagamentos"), QStringLiteral("True"));
    EXPECT_EQ(campo("SELECT pago FROM Faturas WHERE nfatura = 1"), QStringLiteral("False"));
}

TEST_F(JanelaPagamentoTest, APaymentIsItsSupplierNumberAndYear)
{
    // Payment 3 of 2023 paid FF 10 and payment 3 of 2024 paid FF 20, both of supplier 5.
    const auto documentoPago = [&](int numero, QDate dia, double total) {
        return insere(QStringLiteral("Faturas"), {{"tipo", "FF"}, {"nfatura", numero}, {"fornecedor", 5}, {"data", dia},
                                                  {"valortotal", total}, {"anulada", false}, {"pago", true}});
    };
    const auto pagamento = [&](QDate dia, int documento, QDate diaDocumento, double valor) {
        const qint64 id = insere(QStringLiteral("Pagamentos"), {{"npagamento", 3}, {"fornecedor", 5}, {"datapagamento", dia},
                                                                {"valorpagamento", valor}, {"anulada", false}});
        insere(QStringLiteral("ListaPagamentos"), {{"npagamento", 3}, {"data", dia}, {"fornecedor", 5}, {"tipodocumento", "FF"},
                                                   {"ndocumento", documento}, {"datadocumento", diaDocumento}, {"valorpagamento", valor}});
        return id;
    };
    const qint64 dez = documentoPago(10, {2023, 5, 2}, 100.0);
    const qint64 vinte = documentoPago(20, {2024, 1, 8}, 300.0);
    const qint64 de2023 = pagamento({2023, 6, 1}, 10, {2023, 5, 2}, 100.0);
    pagamento({2024, 2, 1}, 20, {2024, 1, 8}, 300.0);

    // The id is needed here: supplier 5 has two payments with number 3, and a lookup by number and
    // supplier could not tell them apart.
    auto j = abre(5, 3, false, de2023);
    ASSERT_EQ(j->MSFG->Rows(), 2);
    EXPECT_EQ(j->MSFG->TextMatrix(1, 5), QStringLiteral("10"));
    EXPECT_TRUE(j->Label3->text().endsWith(QStringLiteral("100,00"))) << j->Label3->text().toStdString();
    {
        db::Database base = db::Database::open(caminho());
        const std::vector<EmissaoPagamentos::Linha> linhas = EmissaoPagamentos::LinhasPagamento(base, de2023);
        ASSERT_EQ(linhas.size(), 1u);
        // A payment line keeps type, number and date but is read here by its own ID; IdDocumento
        // leads from it to the row in Faturas, which must be the 2023 invoice.
        EXPECT_EQ(EmissaoPagamentos::IdDocumento(base, linhas[0].id), dez);
    }

    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja anular este pagamento?"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("O pagamento foi anulado"));
    j->Anular_Click();
    const auto pago = [&](qint64 id) {
        return db::Database::open(caminho()).scalar(QStringLiteral("SELECT pago FROM Faturas WHERE ID = ?"), {id}).toBool();
    };
    EXPECT_FALSE(pago(dez));
    EXPECT_TRUE(pago(vinte));
    // FF 10 is offered again; FF 20 stays settled by its own year's payment.
    auto novo = abre(5);
    QStringList numeros;
    for (int r = 1; r < novo->MSFG->Rows(); ++r)
        numeros << novo->MSFG->TextMatrix(r, 3);
    // FF 10 comes first although its number and row ID are the highest: it dates from 2023, ahead
    // of the two invoices of March 2024.
    EXPECT_EQ(numeros.join(QLatin1Char(' ')), QStringLiteral("10 1 2"));
}

TEST_F(JanelaPagamentoTest, RecoveringACancelledPaymentRefusesWhatWasPaidMeanwhile)
{
    // Payment 1 paid FF 1 (100) and was cancelled; payment 2 pays FF 1 again. The window that
    // recovers payment 1 was opened before payment 2 (two windows) or after it (one).
    for (const bool antes : {true, false}) {
        SCOPED_TRACE(antes ? "opened before" : "opened after");
        // Both rounds need the same start. Emptying the payments brings the numbering back to 1,
        // which abre(5, 1, ...) relies on, and clearing pago offers FF 1 and FF 2 again.
        db::Database::open(caminho()).executeScript(fixtureDoor(), QStringLiteral("DELETE FROM ListaPagamentos; DELETE FROM Pagamentos; "
                                                                    "UPDATE Faturas SET pago = 0"));
        // Pays row 1 in full through the window. FF 1 is the oldest invoice and open at both
        // calls, so row 1 is FF 1 each time.
        const auto paga = [&] {
            auto n = abre(5);
            n->MSFG->select(1, C::colMarca, 1, C::colMarca);
            n->MSFG_Click();
            n->Ok_Click();
            return n->IdPagamento;
        };
        const qint64 primeiro = paga();
        {
            auto v = abre(5, 1, false, primeiro);
            scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja anular este pagamento?"));
            scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("O pagamento foi anulado"));
            v->Anular_Click();
        }
        std::unique_ptr<C> w;
        // Opened before the second payment, this window knows nothing of it, so the check has to
        // be made against the database at the moment of recovering and not on loading.
        if (antes)
            w = abre(5, 1, true, primeiro);
        paga();
        if (!antes)
            w = abre(5, 1, true, primeiro);
        w->show();

        scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja recuperar este pagamento anulado?"));
        scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("entretanto: FF 1. "));
        w->Anular_Click();
        EXPECT_TRUE(scriptedHost().drained());
        // After a refusal the window stays open and still regards the payment as cancelled, in
        // step with the table, where payment 1 is the one cancelled row.
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->PagamentoAnulado);
        EXPECT_EQ(campo("SELECT COUNT(*) FROM Pagamentos WHERE anulada = 1"), QStringLiteral("1"));
        // FF 1 stays settled once; only FF 2 is offered.
        auto novo = abre(5);
        ASSERT_EQ(novo->MSFG->Rows(), 2);
        EXPECT_EQ(novo->MSFG->TextMatrix(1, C::colNumero), QStringLiteral("2"));
        scriptedHost().reset();
    }
}

TEST_F(EmissaoPagamentosTest, ADocumentWhoseCancelledMarkWasNeverSetStandsInEveryReader)
{
    const qint64 emVigor = documento("FF", 1, 100.0);
    const qint64 semMarca = documento("FF", 2, 200.0);
    // The helper writes false, so NULL has to be set afterwards. In SQL a comparison with NULL is
    // not true, so a plain test for anulada = 0 would drop this document without a word.
    base.execute(fixtureDoor(),
                 QStringLiteral("UPDATE Faturas SET anulada = NULL WHERE ID = ?"), {semMarca});
    const qint64 anulado = documento("FF", 3, 300.0);
    base.execute(fixtureDoor(), QStringLiteral("UPDATE Faturas SET anulada = 1 WHERE ID = ?"),
                 {anulado});

    // Works on the element type of each reader, as long as it has an id. Sorting takes the
    // readers' own order out of the comparison, and the expected IDs are already in ascending
    // order of insertion.
    const auto ids = [](const auto &linhas) {
        std::vector<qint64> v;
        for (const auto &l : linhas)
            v.push_back(l.id);
        std::sort(v.begin(), v.end());
        return v;
    };
    const std::vector<qint64> esperados{emVigor, semMarca};
    EXPECT_EQ(ids(DocumentosEmAberto(base, 5)), esperados) << "open documents of the payment window";
    EXPECT_EQ(ids(ContaCorrente::Le(base, 5).movimentos), esperados) << "supplier's current account";
    EXPECT_EQ(ids(RegraPago::LeDocumentosLiquidados(base)), esperados) << "paid rule";
}

// A cancelled payment whose documents were cancelled or deleted since is not recovered onto them:
// the refusal names each document and what happened to it, and the payment stays cancelled.
TEST_F(EmissaoPagamentosTest, RecoveringAPaymentOfADocumentCancelledOrDeletedMeanwhileIsRefused)
{
    struct Caso
    {
        const char *nome;
        bool anula, elimina;
        int texto;
    } casos[] = {{"cancelled", true, false, 2101}, {"deleted", false, true, 2102}};
    int numero = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Two numbers are used in each round, so afterwards numero belongs to sai and numero - 1
        // to fica: FF 1 and FF 2 first, then FF 3 and FF 4.
        const qint64 fica = documento("FF", ++numero, 50.0);
        const qint64 sai = documento("FF", ++numero, 100.0);
        std::vector<Documento> l = DocumentosEmAberto(base, 5);
        // Marks by ID and not the whole list, because in the second round FF 1 is open as well,
        // left over from the refused recovery of the first.
        for (Documento &d : l)
            if (d.id == fica || d.id == sai)
                AlternaMarca(d);
        const qint64 a = Grava(base, 5, QStringLiteral("Silva"), dia, l).id;
        ASSERT_TRUE(DefineAnulado(base, a, true).saved());
        if (c.anula) {
            ASSERT_EQ(RegistoDocumentos::Anula(base, false, sai), RegistoDocumentos::Anulacao::Feita);
        }
        if (c.elimina)
            base.execute(fixtureDoor(), QStringLiteral("DELETE FROM Faturas WHERE ID = ?"), {sai});

        const db::SaveResult r = DefineAnulado(base, a, false);
        EXPECT_EQ(r.outcome, db::SaveResult::Outcome::Refused);
        const QString dito = Linguagens2::Traduz(c.texto).arg(QStringLiteral("FF %1").arg(numero));
        EXPECT_TRUE(r.reason.contains(dito)) << r.reason.toStdString();
        EXPECT_FALSE(r.reason.contains(QStringLiteral("FF %1 ").arg(numero - 1))) << r.reason.toStdString();
        EXPECT_TRUE(base.scalar(QStringLiteral("SELECT anulada FROM Pagamentos WHERE ID = ?"), {a}).toBool());
        // The document that is still there could be settled, but the refusal holds for the entire
        // payment, so it stays open too.
        EXPECT_FALSE(pago(fica));
    }
}

// A typed amount the document cannot take is cleared and the user is told why, as for a text that
// is no amount: over what is open, negative, too large to be an amount, or part of a credit.
TEST_F(JanelaPagamentoTest, ATypedAmountThatDoesNotFitIsClearedWithItsReason)
{
    // Dated after both invoices, so the credit is the third document and sits in row 3.
    insere(QStringLiteral("Faturas"), {{"tipo", "CF"}, {"nfatura", 50001}, {"fornecedor", 5}, {"data", QDate(2024, 3, 3)},
                                       {"valortotal", -40.0}, {"anulada", false}, {"pago", false}});
    auto j = abre(5);
    ASSERT_EQ(j->MSFG->Rows(), 4);
    const QString cem = FuncoesPublicas::FormataNumero(100, 2);
    const QString credito = FuncoesPublicas::FormataNumero(-40, 2);
    // Row 1 has 100,00 open: 150 is over it and -5 is negative. "1e308" is a valid number, but
    // turned into cents it exceeds what a double can hold; it has to be reported as over the open
    // amount and not wrap into something acceptable. Row 3 is the credit of -40,00, from which -10
    // would be a part.
    struct Caso
    {
        int linha;
        const char *texto;
        int numero;
        QString aberto;
    } casos[] = {{1, "150,00", 2103, cem}, {1, "-5", 2104, cem}, {1, "1e308", 2103, cem}, {3, "-10", 2105, credito}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        // The row is filled first, so that the checks for an empty mark and a total of 0 show that
        // the refused text cleared something.
        marca(*j, c.linha);
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(c.numero).arg(QString::fromLatin1(c.texto), c.aberto));
        escreve(*j, c.linha, QString::fromLatin1(c.texto));
        EXPECT_TRUE(scriptedHost().drained());
        EXPECT_EQ(j->MSFG->TextMatrix(c.linha, C::colMarca), QString());
        EXPECT_EQ(j->TotalPagamento(), 0);
        scriptedHost().reset();
    }
    // Clearing a row with nothing or 0 says nothing.
    for (const char *texto : {"", "0"}) {
        // No message is queued here: emptying a row on purpose is not a mistake, so the amount
        // goes to 0 in silence.
        marca(*j, 1);
        escreve(*j, 1, QString::fromLatin1(texto));
        EXPECT_TRUE(scriptedHost().drained()) << texto;
        EXPECT_EQ(j->TotalPagamento(), 0) << texto;
    }
}

// A payment line's description is made when the payment is saved, in the saver's language; it is
// read in the language in force, its reference as typed, and a text written otherwise stays.
TEST_F(EmissaoPagamentosTest, ALinesDescriptionIsReadInTheLanguageInForce)
{
    IdiomaActual = 1;
    const qint64 fatura = documento("FF", 7, 100.0);
    std::vector<Documento> l = DocumentosEmAberto(base, 5);
    doc(l, fatura)->valor = 10000;
    ASSERT_EQ(Grava(base, 5, QStringLiteral("Silva"), dia, l).numero, 1);
    const qint64 id = base.scalar(QStringLiteral("SELECT ID FROM Pagamentos WHERE npagamento = 1")).toLong();
    // In the order of the language numbers 1 to 4, read as idioma - 1. The one line saved under
    // language 1 has to come out in each of them, so the text is rebuilt on reading and the stored
    // one is left alone.
    const char *esperadas[] = {"Fatura de Fornecedor nº 7 (V/ Refª A-45)", "Supplier Invoice No. 7 (Your Ref. A-45)",
                               "Factura de Proveedor n.º 7 (S/ Ref. A-45)", "Facture fournisseur n° 7 (V/ Réf. A-45)"};
    for (int idioma = 1; idioma <= 4; ++idioma) {
        IdiomaActual = float(idioma);
        const std::vector<Linha> linhas = LinhasPagamento(base, id);
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_EQ(linhas[0].descricao, QString::fromUtf8(esperadas[idioma - 1])) << idioma;
    }
    // Saved in French, read in Portuguese; a reference with brackets of its own is kept whole.
    IdiomaActual = 4;
    // The reference ends in a bracket of its own, so the text closes with two. To get "X (2)"
    // back, the reference must run up to the final bracket and not stop at the first.
    EXPECT_EQ(Descricao(QStringLiteral("CF"), 9, QStringLiteral("X (2)")), QStringLiteral("Avoir fournisseur n° 9 (V/ Réf. X (2))"));
    IdiomaActual = 1;
    EXPECT_EQ(DescricaoNoIdioma(QStringLiteral("Avoir fournisseur n° 9 (V/ Réf. X (2))"), QStringLiteral("CF"), 9),
              QStringLiteral("Crédito de Fornecedor nº 9 (V/ Refª X (2))"));
    // Texts no save made: another number, another type, or written by hand.
    for (const char *texto : {"Supplier Invoice No. 8 (Your Ref. A-45)", "Supplier Credit No. 7 (Your Ref. A-45)", "Acerto de contas", ""})
        EXPECT_EQ(DescricaoNoIdioma(QString::fromUtf8(texto), QStringLiteral("FF"), 7), QString::fromUtf8(texto)) << texto;
}
