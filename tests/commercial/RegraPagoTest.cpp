/*
 * Checks the rule that marks documents as paid: its rounding to cents, the recalculation over a
 * stored register, and the mark a document takes when it is saved, cancelled or restored. The
 * fixture lets the preparation make the tables, and the tests then insert documents, payments and
 * payment lines straight into them. A document counts as settled when the lines that match its
 * type, number and date, and whose payment stands, add up to its total in cents. VF documents and
 * totals that round to zero need no payment.
 */
#include "commercial/data/RegraPago.h"

#include "commercial/data/EmissaoPagamentos.h"
#include "commercial/data/RegistoDocumentos.h"

#include <gtest/gtest.h>

TEST(RegraPagoTest, RoundsHalfToEvenOnTheShownDecimals)
{
    struct Caso
    {
        double valor;
        qint64 centimos;
    } casos[] = {{100.004, 10000}, {100.005, 10000}, {100.015, 10002}, {100.01, 10001}, {0.1 + 0.2, 30},
                 {-50.0, -5000}, {-0.005, 0}, {-0.015, -2}, {0.0049, 0}, {1e-20, 0}, {123456789.125, 12345678912}};
    for (const Caso &c : casos)
        EXPECT_EQ(RegraPago::ArredondaParCentimos(c.valor), c.centimos) << c.valor;
    EXPECT_FALSE(RegraPago::ArredondaParCentimos(std::numeric_limits<double>::infinity()));
}

#include "commercial/FixtureComercial.h"
#include "support/Fixture.h"

// The ledger's tables made and empty, the outside folder having nothing to give.
class RegraPagoRecalcula : public FixtureComercial
{
protected:
    void SetUp() override
    {
        FixtureComercial::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be tested
        // here before the database is touched.
        if (IsSkipped())
            return;
        escreveVazias();
        // The messages shown while the tables are made are not under test, so a handler that does
        // nothing takes them; the reset below removes what they left in the host.
        scriptedHost().setFailureHandler([](const QString &) {});
        PreparacaoComercial::Garante(pasta, empresa);
        scriptedHost().reset();
        // Opened after the preparation, which creates the tables the helpers below write to.
        base = db::Database::open(caminho());
    }

    // Returns the row's ID, which the tests keep to read the mark later. Supplier 5 and the date
    // dia are fixed, so a line from linha matches when it is given the same type, number and date.
    qint64 documento(const char *tipo, int numero, double total, bool pago = false, bool anulada = false)
    {
        // The leading colons are needed: the fixture has its own insere, which would otherwise
        // hide the free function that takes a database.
        return ::insere(base, QStringLiteral("Faturas"),
                      {{"tipo", tipo}, {"nfatura", numero}, {"fornecedor", 5}, {"data", dia}, {"valortotal", total},
                       {"anulada", anulada}, {"pago", pago}});
    }
    void pagamento(int numero, bool anulado)
    {
        ::insere(base, QStringLiteral("Pagamentos"), {{"npagamento", numero}, {"fornecedor", 5}, {"anulada", anulado}});
    }
    void linha(int pagamento, const char *tipo, int documento, double valor, const QDate &data)
    {
        ::insere(base, QStringLiteral("ListaPagamentos"),
               {{"npagamento", pagamento}, {"fornecedor", 5}, {"tipodocumento", tipo}, {"ndocumento", documento},
                {"datadocumento", data}, {"valorpagamento", valor}});
    }
    bool pago(qint64 id) { return base.scalar(QStringLiteral("SELECT pago FROM Faturas WHERE ID = ?"), {id}).toBool(); }

    db::Database base;
    const QDate dia{2024, 3, 1};
};

// The rule over the register as it is stored, on both engines.
class RegraPagoMotores : public RegraPagoRecalcula, public ::testing::WithParamInterface<Motor>
{
protected:
    // Set in the constructor because the fixture's SetUp runs later and needs to know the engine
    // by then.
    RegraPagoMotores() { motor = GetParam(); }
};
BVX_NOS_DOIS_MOTORES(RegraPagoMotores);

TEST_P(RegraPagoMotores, MarksWhatPaymentsSettleAndNeverClearsAMark)
{
    pagamento(1, false);
    pagamento(2, true);
    struct Caso
    {
        const char *nome;
        qint64 id;
        bool esperado;
    };
    const qint64 vf = documento("VF", 1, 80);
    const qint64 zero = documento("FF", 2, 0.004);
    const qint64 inteiro = documento("FF", 3, 100);
    linha(1, "FF", 3, 60, dia);
    linha(1, "FF", 3, 40, dia);
    // Payment 2 is cancelled, so its 40 does not count and 60 of 100 leaves the document unpaid.
    const qint64 cancelada = documento("FF", 4, 100);
    linha(1, "FF", 4, 60, dia);
    linha(2, "FF", 4, 40, dia);
    const qint64 outraData = documento("FF", 5, 100);
    linha(1, "FF", 5, 100, dia.addDays(1));
    const qint64 arredonda = documento("FF", 6, 100);
    linha(1, "FF", 6, 100.004, dia);
    // The sum must equal the total once rounded, not merely reach it: 100.01 is 10001 cents
    // against 10000, so one cent too much leaves it unmarked, while 100.004 above rounds to 10000.
    const qint64 centimo = documento("FF", 7, 100);
    linha(1, "FF", 7, 100.01, dia);
    const qint64 semPagamento = documento("FF", 8, 100);
    linha(9, "FF", 8, 100, dia);
    const qint64 credito = documento("CF", 9, -50);
    linha(1, "CF", 9, -50, dia);
    // Already marked and without any payment line: the rule adds marks but does not take one away.
    const qint64 mantem = documento("FF", 10, 100, true);
    const qint64 anulada = documento("FF", 11, 100, false, true);
    linha(1, "FF", 11, 100, dia);
    // Two payment rows of one number: the line still counts once.
    pagamento(3, false);
    pagamento(3, false);
    const qint64 repetido = documento("FF", 12, 100);
    linha(3, "FF", 12, 100, dia);
    // The type compares as every stored text does, without regard to case.
    const qint64 minusculas = documento("FF", 13, 100);
    linha(1, "ff", 13, 100, dia);
    const Caso casos[] = {
        {"invoice-receipt", vf, true},       {"total rounds to 0.00", zero, true},  {"60 + 40", inteiro, true},
        {"cancelled payment", cancelada, false}, {"other date", outraData, false},  {"100.004", arredonda, true},
        {"100.01", centimo, false},          {"missing payment", semPagamento, false}, {"credit note", credito, true},
        {"kept mark", mantem, true},         {"cancelled document", anulada, false}, {"payment number twice", repetido, true},
        {"type in small letters", minusculas, true},
    };

    std::vector<std::pair<int, int>> passos;
    // Eight cases end up marked, but mantem was marked beforehand, so seven are written.
    EXPECT_EQ(RegraPago::Recalcula(base, [&](int feito, int total) { passos.emplace_back(feito, total); }), 7);
    for (const Caso &c : casos)
        EXPECT_EQ(pago(c.id), c.esperado) << c.nome;
    ASSERT_FALSE(passos.empty());
    EXPECT_EQ(passos.front(), std::make_pair(0, 12));
    // The progress closes with 0 of 0 and not with 12 of 12; a caller that shows it has to cope
    // with a total of zero.
    EXPECT_EQ(passos.back(), std::make_pair(0, 0));

    // A second run has nothing to write.
    const qint64 antes = base.totalChanges();
    EXPECT_EQ(RegraPago::Recalcula(base), 0);
    // Not even the same value may be written again, which a count of zero alone would not show.
    EXPECT_EQ(base.totalChanges(), antes);
}

TEST_F(RegraPagoRecalcula, AFailedWriteLeavesEveryMarkAsItWas)
{
    const qint64 a = documento("VF", 1, 10);
    const qint64 b = documento("VF", 2, 10);
    // The second mark cannot be written: the whole recalculation is undone.
    base.execute(fixtureDoor(), QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON Faturas WHEN NEW.ID = %1 BEGIN SELECT RAISE(ABORT, 'no'); END")
                     .arg(b));
    // The trigger refuses document b only. If a was marked before that, the rollback has to take
    // its mark back too.
    EXPECT_ANY_THROW(RegraPago::Recalcula(base));
    EXPECT_FALSE(pago(a));
    EXPECT_FALSE(pago(b));
}

TEST_P(RegraPagoMotores, MarksEveryDocumentOfALargeRegister)
{
    // More marks than one write statement carries: none at the edges of a batch is lost.
    db::Transaction t(base);
    for (int i = 1; i <= 1203; ++i)
        documento(i % 2 ? "VF" : "FF", i, 10);
    t.commit();
    // The odd numbers from 1 to 1203 are VF, 602 of them, and are marked without a payment; the
    // 601 FF have none and stay unmarked, which the last count confirms.
    EXPECT_EQ(RegraPago::Recalcula(base), 602);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM Faturas WHERE pago = ? AND tipo = 'VF'"), {true}).toLong(), 602);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM Faturas WHERE pago = ?"), {true}).toLong(), 602);
}

TEST_F(RegraPagoRecalcula, AnEmptyRegisterReportsNothing)
{
    bool chamado = false;
    EXPECT_EQ(RegraPago::Recalcula(base, [&](int, int) { chamado = true; }), 0);
    // With no documents even the closing 0 of 0 is left out.
    EXPECT_FALSE(chamado);
}

// A payment cancelled by another window while the recalculation shows its progress: the mark
// still agrees with the payments that stand once both are done, whichever went first.
TEST_F(RegraPagoRecalcula, APaymentCancelledDuringTheRecalculationLeavesNoMarkWithoutAPayment)
{
    const qint64 p = ::insere(base, QStringLiteral("Pagamentos"), {{"npagamento", 7}, {"fornecedor", 5}, {"anulada", false}});
    linha(7, "FF", 20, 100, dia);
    const qint64 ff20 = documento("FF", 20, 100);
    // The second connection runs on this same thread, so waiting for the lock could not help: the
    // recalculation cannot go on until the callback returns. With no timeout a refusal comes at
    // once.
    db::setBusyTimeoutForTests(0);
    bool tentou = false;
    RegraPago::Recalcula(base, [&](int, int) {
        if (tentou)
            return;
        // Set before the attempt, so the cancellation is tried at the first progress call only,
        // whether it succeeds or throws.
        tentou = true;
        db::Database outra = db::Database::open(caminho());
        try {
            EmissaoPagamentos::DefineAnulado(outra, p, true);
        } catch (const db::DbError &) {
            // The file is busy with the recalculation: the other window says so and cancels nothing.
        }
    });
    // The timeout is not tied to this test's connection, so it is put back for the tests that
    // follow.
    db::setBusyTimeoutForTests(5000);
    ASSERT_TRUE(tentou);
    const bool anulado = base.scalar(QStringLiteral("SELECT anulada FROM Pagamentos WHERE ID = ?"), {p}).toBool();
    // Either order is accepted; what may not happen is a cancelled payment beside a paid mark, or
    // a standing one without it.
    EXPECT_EQ(pago(ff20), !anulado) << (anulado ? "marked paid with its only payment cancelled" : "paid but not marked");
}

// A document typed, cancelled or restored in the editor takes its mark from the rule at once.
TEST_P(RegraPagoMotores, ATypedDocumentTakesTheRulesMark)
{
    const auto tipado = [&](const char *tipo) {
        RegistoDocumentos::NovoDocumento d;
        d.tipo = QString::fromLatin1(tipo);
        d.parte = 5;
        d.data = dia;
        d.dataPagamento = dia;
        d.totalCentimos = 1000;
        const qint64 n = RegistoDocumentos::Grava(base, d);
        return RegistoDocumentos::IdCabecalho(base, false, n, d.tipo, 5, dia);
    };
    const qint64 ff = tipado("FF");
    const qint64 vf = tipado("VF");
    // Returns the raw value and not a bool, because an unset mark and a false one have to be told
    // apart here.
    const auto marca = [&](qint64 id) { return base.scalar(QStringLiteral("SELECT pago FROM Faturas WHERE ID = ?"), {id}); };
    EXPECT_FALSE(marca(ff).isNull());
    EXPECT_FALSE(marca(ff).toBool());
    EXPECT_TRUE(marca(vf).toBool());
    // Clears the marks so that the true seen after Anula can only have been written by Anula
    // itself.
    base.execute(fixtureDoor(), QStringLiteral("UPDATE Faturas SET pago = NULL"));
    ASSERT_EQ(RegistoDocumentos::Anula(base, false, vf), RegistoDocumentos::Anulacao::Feita);
    EXPECT_TRUE(marca(vf).toBool());
    ASSERT_EQ(RegistoDocumentos::Recupera(base, false, vf), RegistoDocumentos::Anulacao::Feita);
    EXPECT_TRUE(marca(vf).toBool());
    // What an older file left unset the recalculation writes, whatever the answer.
    EXPECT_EQ(RegraPago::Recalcula(base), 1);
    // Only the FF was still unset, so the count of 1 is for writing false: Recalcula counts rows
    // written and not documents found paid.
    EXPECT_FALSE(marca(ff).isNull());
    EXPECT_FALSE(marca(ff).toBool());
}
