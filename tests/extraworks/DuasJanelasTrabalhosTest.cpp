// Two windows on one record in the extra works: the proposals register.

#include "budget/FixtureOrcamento.h"

#include "common/Globais.h"
#include "common/WindowRegistry.h"
#include "extraworks/Propostas.h"
#include "extraworks/frmTrabalhosAMais.h"
#include "platform/ui/FlexGrid.h"
#include "support/DuasJanelas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The register with one proposal, "A" (Ref a1), open in two windows.
class DuasJanelasTrabalhos : public ::testing::TestWithParam<std::tuple<QString, SituacaoDuasJanelas>>
{
public:
    void TearDown() override { WindowRegistry::clear(); }

    QString campo(int c)
    {
        return DbOrcamento.scalar(QStringLiteral("SELECT %1 FROM TrabalhosAMais WHERE ID = ?").arg(c ? QStringLiteral("Ref") : QStringLiteral("Nome")),
                                  {proposta})
            .toText();
    }

    FixtureOrcamento f;
    qint64 proposta = 0;
};

using EditorTrabalhos = EditorDuasJanelas<DuasJanelasTrabalhos>;

void trabalhosTecla(QWidget *alvo, Qt::Key k)
{
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(alvo, &e);
    QApplication::processEvents();
}

std::vector<EditorTrabalhos> editoresTrabalhos()
{
    using F = DuasJanelasTrabalhos;
    using Col = frmTrabalhosAMais::Coluna;
    const int colunas[2] = {Col::ColNome, Col::ColRef};
    EditorTrabalhos e;
    e.forma = QStringLiteral("frmTrabalhosAMais");
    e.guarda = [](F &f) {
        Propostas::CriaTabela();
        f.proposta = Propostas::Cria();
        Propostas::Renomeia({f.proposta}, Propostas::Campo::Nome, QStringLiteral("A"));
        Propostas::Renomeia({f.proposta}, Propostas::Campo::Ref, QStringLiteral("a1"));
    };
    e.abre = [](F &) {
        auto j = std::make_shared<frmTrabalhosAMais>();
        j->show();
        return std::shared_ptr<QObject>(j);
    };
    // The name or the reference typed into the proposal's row, as a user does: F2, the text,
    // Enter. The window is not activated (which reads the list again): it still shows what it
    // read when the other window saved.
    e.escreve = [colunas](F &, QObject &janela, int campo, const QString &texto) {
        auto &j = static_cast<frmTrabalhosAMais &>(janela);
        j.MSFG->select(1, colunas[campo], 1, colunas[campo]);
        j.MSFG->setFocus();
        trabalhosTecla(j.MSFG, Qt::Key_F2);
        j.TXT->setText(texto);
        j.TXT->setFocus();
        trabalhosTecla(j.TXT, Qt::Key_Return);
    };
    e.guardado = [](F &f, int campo) { return f.campo(campo); };
    e.mostrado = [colunas](F &, QObject &janela, int campo) {
        return static_cast<frmTrabalhosAMais &>(janela).MSFG->TextMatrix(1, colunas[campo]);
    };
    e.elimina = [](F &f) { Propostas::Remove(f.proposta); };
    e.registos = [](F &) { return int(DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM TrabalhosAMais")).toLong()); };
    e.textos(Linguagens2::Traduz(4137), QStringLiteral("Muro de suporte"), QStringLiteral("Muro de vedação"), QStringLiteral("TM-7"));
    return {e};
}

DUAS_JANELAS_TESTES(DuasJanelasTrabalhos, editoresTrabalhos);

} // namespace
