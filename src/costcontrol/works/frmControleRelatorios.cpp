// The works register's commands over many works: the general and production reports with the site
// directors' mails, the general tasks, the company indicators, every site's weekly plans, and the
// printouts of the flagged works.

#include "costcontrol/works/frmControle.h"

#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/registos/ImpressoesObras.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/registos/RelatoriosGestao.h"
#include "common/WindowRegistry.h"
#include "costcontrol/runs/ExecucoesRegisto.h"
#include "firm/Direitos.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"

#include <QDebug>
#include <QMdiSubWindow>

#include <exception>

using M = ModeloObras;
using TipoImpressao = ImpressoesObras::Tipo;

namespace {

constexpr int kSemAutorizacaoRelatorios = 6851;

// These names are the keys for both isRegistered and create, so a button's state and the window it
// opens depend on the same entry.
const QString kRelatorioGeral = QStringLiteral("frmControleRelatorioGeral");
const QString kTarefasGerais = QStringLiteral("frmControleComprasAcoes");
const QString kIndicadoresMensais = QStringLiteral("frmControleMensalGlobal");
const QString kPlanosSemanais = QStringLiteral("frmPlanosSemanalGlobal");

// The HTML report in its own modal window, closed when the user closes it.
void relatoriosMostraHtml(const QString &html)
{
    // The text is set before runModal, which holds until the window is closed. When create gives
    // no window the report is skipped and the caller carries on.
    if (ChildWindow *janela = WindowRegistry::create(kRelatorioGeral)) {
        janela->setProperty("mensagem", html);
        ui::dialogHost().runModal(*janela);
        janela->close();
    }
}

} // namespace

// Shows the warning itself when the right is missing, so a handler that gets false only has to
// return.
bool frmControle::PodeVerRelatorios() const
{
    if (Direitos::TemAutorizacao(QStringLiteral("Obras-verrelatorio")))
        return true;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSemAutorizacaoRelatorios), MsgBoxCentrada::Aviso);
    return false;
}

// A button is enabled only when its window or printout is available and the user is permitted. The
// tooltip follows availability alone: available without the right gives a disabled button with an
// empty tooltip.
void frmControle::ActivaBotoesRelatorios()
{
    const bool direito = Direitos::TemAutorizacao(QStringLiteral("Obras-verrelatorio"));
    const auto activa = [](CommandB *b, bool disponivel, bool permitido) {
        b->setEnabled(disponivel && permitido);
        b->setToolTip(disponivel ? QString() : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    };
    activa(Acoes, WindowRegistry::isRegistered(kTarefasGerais), direito);
    // The indicators pass true in place of the right, in step with UserControl12_Click, which does
    // not ask for it either.
    activa(UserControl12, WindowRegistry::isRegistered(kIndicadoresMensais), true);
    activa(Relatorio2, RelatoriosGestao::Disponivel() && WindowRegistry::isRegistered(kRelatorioGeral), direito);
    activa(PlanosSemanaisGlobal, WindowRegistry::isRegistered(kPlanosSemanais), direito);
    activa(PlanosSemanaAnterior, ImpressoesObras::Disponivel(TipoImpressao::SemanaAnterior), direito);
    activa(PlanosSemanais, ImpressoesObras::Disponivel(TipoImpressao::PlanoDetalhado), direito);
    activa(PlanosSemanaisP5, ImpressoesObras::Disponivel(TipoImpressao::CincoSemanas), direito);
    activa(Compras, ImpressoesObras::Disponivel(TipoImpressao::Compras), direito);
}

// Row 0 is the heading, so reading starts at 1. Each row is handed on with its visibility (a
// height of 0 means hidden), its work and its control-planning cell, and Assinaladas makes the
// choice. A grid with only the heading gives it an empty list.
QStringList frmControle::ObrasAssinaladas() const
{
    std::vector<ExecucoesRegisto::LinhaGrelha> linhas;
    for (int r = 1; r < MSFG->Rows(); ++r)
        linhas.push_back({MSFG->RowHeight(r) > 0, MSFG->TextMatrix(r, M::ColunaObra), MSFG->TextMatrix(r, M::ColunaControlePlaneamento)});
    return ExecucoesRegisto::Assinaladas(linhas);
}

void frmControle::ImprimeRelatorioOKR()
{
    MSFG->setMousePointer(ui::FlexGrid::flexDefault);
    ExecucoesRegisto::ImprimeRelatorioOKR(ObrasAssinaladas());
}

void frmControle::Relatorio2_Click()
{
    // The right is tested first, so a user without it gets the warning; a missing service or an
    // unregistered window ends the command silently.
    if (!PodeVerRelatorios() || !RelatoriosGestao::Disponivel() || !WindowRegistry::isRegistered(kRelatorioGeral))
        return;
    const RelatoriosGestao::Servicos &relatorios = RelatoriosGestao::Registados();
    // A report that could not be made has said why: nothing more is shown, asked or sent.
    const QString geral = relatorios.geral();
    if (geral.isEmpty())
        return;
    relatoriosMostraHtml(geral);
    // The production report is made only after the general one's window has been closed.
    const QString producao = relatorios.producao(QString());
    if (producao.isEmpty())
        return;
    relatoriosMostraHtml(producao);
    // Any answer other than Sim ends here, before the mails.
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(17754), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    ExecucoesRegisto::EnviaRelatoriosDiretores(PastaControlo);
}

void frmControle::UserControl12_Click()
{
    // One row is the heading alone: with no works listed, no window is opened.
    if (MSFG->Rows() <= 1)
        return;
    if (ChildWindow *indicadores = WindowRegistry::create(kIndicadoresMensais)) {
        WindowRegistry::show(indicadores);
        // In an MDI area the frame around the window has to be maximized, not the window inside
        // it. Without such a frame the window is maximized itself.
        if (auto *moldura = qobject_cast<QMdiSubWindow *>(indicadores->parentWidget()))
            moldura->showMaximized();
        else
            indicadores->showMaximized();
    }
}

void frmControle::PlanosSemanaisGlobal_Click()
{
    if (!PodeVerRelatorios())
        return;
    if (ChildWindow *planos = WindowRegistry::create(kPlanosSemanais))
        WindowRegistry::show(planos);
}

void frmControle::PlanosSemanaAnterior_Click()
{
    // The grid is read at the click and only once the right is granted, so the printout follows
    // the rows as they stand then.
    if (PodeVerRelatorios())
        ExecucoesRegisto::ImprimeObras(TipoImpressao::SemanaAnterior, ObrasAssinaladas());
}

void frmControle::PlanosSemanais_Click()
{
    if (PodeVerRelatorios())
        ExecucoesRegisto::ImprimeObras(TipoImpressao::PlanoDetalhado, ObrasAssinaladas());
}

void frmControle::PlanosSemanaisP5_Click()
{
    if (PodeVerRelatorios())
        ExecucoesRegisto::ImprimeObras(TipoImpressao::CincoSemanas, ObrasAssinaladas());
}

void frmControle::Compras_Click()
{
    if (PodeVerRelatorios())
        ExecucoesRegisto::ImprimeObras(TipoImpressao::Compras, ObrasAssinaladas());
}
