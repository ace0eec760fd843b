// A guarantee saved while another program is writing the cost-control file: the user is told that
// another user is saving and nothing was saved, never that a file that is fine could not be opened.

#include "costcontrol/FixtureControlo.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "guarantees/windows/frmGarantiasEditar.h"
#include "support/BloqueioExterno.h"
#include "support/Fixture.h"

#include <QLineEdit>

// Adds nothing to the base; it gives the test a suite name of its own.
class GarantiaFicheiroOcupado : public FixtureControlo
{
};

TEST_F(GarantiaFicheiroOcupado, AGuaranteeSavedWhileAnotherProgramWritesTheFileSaysSo)
{
    const QString antes = PastaControlo;
    PastaControlo = pasta;
    db::Database c = db::Database::open(configuracao());
    FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), QStringLiteral("Reclamacoes"), QStringLiteral("1"));
    FuncoesPublicas::FechaConfiguracao();
    insere(QStringLiteral("garantiasentidades"), {{"entidade", QStringLiteral("Banco")}, {"obs", QString()}});
    const qint64 id = insere(QStringLiteral("garantias"), {{"numero", QStringLiteral("N1")}, {"entidade", QStringLiteral("Banco")},
                                                          {"data", QDateTime(QDate(2023, 3, 1), QTime(0, 0))}, {"obra", QStringLiteral("OB1")},
                                                          {"valorinicial", 100.0}, {"valoratual", 100.0}, {"ativa", true}});
    frmGarantiasEditar e;
    e.Id = id;
    // Loaded before the file is locked, so the save alone meets the other writer.
    ASSERT_TRUE(e.Form_Load());
    e.Text1->setText(QStringLiteral("N2"));
    // A short wait makes the save give up quickly instead of holding the test for the usual time.
    // It is not tied to one connection, so it is put back below.
    db::setBusyTimeoutForTests(50);
    {
        // The lock lasts as long as this block; segura confirms it is really held, without which
        // the save would simply succeed.
        BloqueioExterno outro(caminho());
        ASSERT_TRUE(outro.segura());
        comMensagens({Linguagens2::Traduz(7409)}, [&] {
            e.Ok_Click();
            return 0;
        });
    }
    db::setBusyTimeoutForTests(5000);
    // Read after the lock is released: the number is still N1, so the message told the truth and
    // nothing was half saved.
    EXPECT_EQ(db::Database::open(caminho()).scalar(QStringLiteral("SELECT numero FROM garantias WHERE ID = ?"), {id}).toText(),
              QStringLiteral("N1"));
    PastaControlo = antes;
}
