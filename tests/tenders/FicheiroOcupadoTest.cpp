// A tender saved while another program is writing the register's file: the user is told that
// another user is saving and nothing was saved.

#include "tenders/FixtureOrcamentos.h"

#include "common/Linguagens2.h"
#include "support/BloqueioExterno.h"
#include "tenders/register/frmControleOrcam2.h"

#include <QLineEdit>
#include <QPointer>

class PropostaFicheiroOcupado : public FixtureOrcamentos
{
};

TEST_F(PropostaFicheiroOcupado, ATenderSavedWhileAnotherProgramWritesTheFileSaysSo)
{
    const qint64 id = orcamento({{"ref", "26001"}, {"obra", ""}, {"donoobra", "Câmara"}});
    QPointer<frmControleOrcam2> j = qobject_cast<frmControleOrcam2 *>(WindowRegistry::create(QStringLiteral("frmControleOrcam2")));
    ASSERT_TRUE(j);
    j->setProperty("CODIGOOBRA", id);
    j->setProperty("NomeObra", QStringLiteral("26001-Escola"));
    j->show();
    j->Text1[3]->setText(QStringLiteral("Outro dono"));
    db::setBusyTimeoutForTests(50);
    {
        BloqueioExterno outro(caminhoOrcam());
        ASSERT_TRUE(outro.segura());
        scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7409));
        j->Ok_Click();
        EXPECT_TRUE(scriptedHost().drained());
    }
    db::setBusyTimeoutForTests(5000);
    EXPECT_EQ(campo(id, "donoobra"), QStringLiteral("Câmara"));
    delete j.data();
}
