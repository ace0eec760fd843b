// A quality task saved while another program is writing its file: the user is told that another
// user is saving and nothing was saved.

#include "FixtureTarefas.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "quality/JanelasQualidade.h"
#include "quality/tasks/frmSGQTarefas2.h"
#include "support/BloqueioExterno.h"
#include "support/Fixture.h"

#include <QLineEdit>

class TarefaFicheiroOcupado : public FixtureTarefas
{
};

TEST_F(TarefaFicheiroOcupado, ATaskSavedWhileAnotherProgramWritesTheFileSaysSo)
{
    defineDefinicao(QStringLiteral("NomePastaDadosControlo"), pasta);
    defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), pasta);
    {
        db::Database c = db::Database::open(configuracao());
        FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), QStringLiteral("Empresa"), QStringLiteral("1"));
        FuncoesPublicas::FechaConfiguracao();
    }
    pessoa(QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("ana@firma.pt"));
    frmSGQTarefas2 d(EsquemaQualidade::Vista::Sistema);
    d.NOVATAREFA = true;
    d.show();
    d.Proc->setText(QStringLiteral("PR07"));
    // The busy wait is cut to 50 ms so the blocked save gives up quickly. The value outlives this
    // test, so it is set to 5000 again afterwards.
    db::setBusyTimeoutForTests(50);
    {
        // The block limits how long the file is held: outro is destroyed at its end, before the
        // list is read.
        BloqueioExterno outro(ficheiro(Ficheiro::Tarefas));
        ASSERT_TRUE(outro.segura());
        comMensagens({Linguagens2::Traduz(7409)}, [&] {
            ClicaBotao(d.BotaoAceitar());
            return 0;
        });
    }
    db::setBusyTimeoutForTests(5000);
    // An empty list shows that the new PR07 task was not stored, even though the window had been
    // filled in and accepted.
    EXPECT_TRUE(DadosTarefas::Definicoes(pasta, EsquemaQualidade::Vista::Sistema).Lista().empty());
}
