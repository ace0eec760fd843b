// The article composition editor's commands on the composition as a whole: where a component is
// used, duplicating, exploding and transforming, pricing from the article's text, the cost by
// resource type and the quick-create buttons.

#include "budget/composition/frmArtgActvRec.h"

#include "budget/composition/MostraUtilizacao.h"
#include "budget/composition/ReestruturaComposicao.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QDebug>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// Reads from the same settings group that GravaFavoritos writes to when the editor is left, with
// an empty text as the default.
QString estruturaDefinicao(const char *chave)
{
    return settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QLatin1String(chave), QString());
}

} // namespace

void frmArtgActvRec::utilizacaoactv_click()
{
    Utilizacao(true);
}

void frmArtgActvRec::utilizacaorec_click()
{
    Utilizacao(false);
}

// Shows where the current row's component is used. A row of the other kind, or no row at all, ends
// the command silently, whereas Duplica tells the user about the wrong kind.
void frmArtgActvRec::Utilizacao(bool actividade)
{
    const MotorPrecos::LinhaActividade *l = linha(MSFG->Row());
    if (!l || l->actividade != actividade)
        return;
    try {
        UtilizacaoComposicao::Mostra(DbOrcamento, ConjuntoTabelas(), true, actividade, l->componente,
                                     MSFG->TextMatrix(MSFG->Row(), ColNome));
    } catch (const std::exception &e) {
        qWarning() << "frmArtgActvRec: where-used could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    }
}

// Runs one structural change under the wait cursor and returns whether it went through. After a
// success the grid still shows the old composition and the caller must reload it; after a failure
// the user has been told and the grid is already reloaded, so the caller just returns.
bool frmArtgActvRec::Reestrutura(const std::function<void()> &passo)
{
    if (DeMapaComparativo || !PodeEscrever())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        passo();
        // Override cursors stack, so the one set above is taken off exactly once on each path, and
        // before a message box opens, which would otherwise appear under the wait cursor.
        QApplication::restoreOverrideCursor();
        return true;
    } catch (const ReestruturaComposicao::CicloRecusado &c) {
        QApplication::restoreOverrideCursor();
        // A refused loop brings the number of its own text to show; other failures go through
        // MostraFalhaEscrita.
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(c.texto), MsgBoxCentrada::Aviso);
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        MostraFalhaEscrita(e);
    }
    // Reached only after a failure. The reload replaces the loaded lines, so a row pointer the
    // caller took earlier must not be used afterwards.
    CarregaFlexGrid();
    return false;
}

// Opens the name cell of the line with this link for editing. The kind is compared too, because
// activity and resource links live in separate tables and may carry the same ID. When no line
// matches, nothing happens.
void frmArtgActvRec::AbreNome(qint64 ligacao, bool actividade, bool seleccionaSufixo)
{
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const MotorPrecos::LinhaActividade *l = linha(r);
        if (!l || l->ligacao != ligacao || l->actividade != actividade)
            continue;
        MSFG->select(r, ColNome, r, ColNome);
        MSFG->showCell(r, ColNome);
        int tecla = 113; // F2
        // The base handler is called directly, which skips this class's own shortcuts and
        // edit-position bookkeeping. The key sits in a variable because the handler takes it by
        // reference and may change it.
        JanelaGrelha::MSFG_KeyDown(tecla, 1);
        // Selects the last three characters so that typing replaces only them: in a text of 8
        // characters the selection starts at position 5. A shorter text is left as the editor
        // opened it.
        if (seleccionaSufixo && TXT->text().size() >= 3)
            TXT->setSelection(int(TXT->text().size()) - 3, 3);
        return;
    }
}

void frmArtgActvRec::duplicar_click()
{
    Duplica(false);
}

void frmArtgActvRec::duplicarACTV_click()
{
    Duplica(true);
}

void frmArtgActvRec::Duplica(bool actividade)
{
    const MotorPrecos::LinhaActividade *l = linha(MSFG->Row());
    if (!l)
        return;
    // A locked budget is told before anything about the row.
    if (DeMapaComparativo || !PodeEscrever())
        return;
    if (l->actividade != actividade) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(actividade ? 5085 : 1030), MsgBoxCentrada::Ok);
        return;
    }
    // The link ID is copied while the row pointer is still valid; the step and the reload after it
    // work from the ID alone.
    const qint64 ligacao = l->ligacao;
    qint64 nova = 0;
    const bool feito = Reestrutura([&] {
        // Both calls return the ID of the new link, not of the new component, since AbreNome
        // searches by link.
        nova = actividade ? ReestruturaComposicao::DuplicaActividade(DbOrcamento, ConjuntoTabelas(), estenumeroartigo, ligacao)
                          : ReestruturaComposicao::DuplicaRecurso(DbOrcamento, ConjuntoTabelas(), estenumeroartigo, ligacao);
    });
    if (!feito)
        return;
    CarregaFlexGrid();
    AbreNome(nova, actividade, true);
}

void frmArtgActvRec::ExplodeActividade()
{
    if (DeMapaComparativo || !PodeEscrever())
        return;
    const MotorPrecos::LinhaActividade *l = linha(MSFG->Row());
    // Rows counts the header, so 2 means a single line. An activity is exploded only when it is
    // the article's whole composition; with one more line Rows is 3 and the user gets the message
    // instead.
    if (!l || !l->actividade || MSFG->Rows() > 2) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1029), MsgBoxCentrada::Ok);
        return;
    }
    const qint64 ligacao = l->ligacao;
    if (!Reestrutura([&] { ReestruturaComposicao::ExplodeActividade(DbOrcamento, ConjuntoTabelas(), estenumeroartigo, ligacao); }))
        return;
    CarregaFlexGrid();
}

void frmArtgActvRec::transformarACTV_click()
{
    QStringList nomes;
    for (const MotorPrecos::LinhaActividade &l : m_linhas)
        nomes << l.nome;
    // Here the returned ID is compared with the line's component, so it is the new activity and
    // not its link. The name opens only if the reloaded first line really is that activity, and
    // AbreNome then gets the line's own link.
    qint64 nova = 0;
    if (!Reestrutura([&] { nova = ReestruturaComposicao::TransformaEmActividade(DbOrcamento, ConjuntoTabelas(), estenumeroartigo, nomes); }))
        return;
    CarregaFlexGrid();
    const MotorPrecos::LinhaActividade *l = linha(1);
    if (l && l->actividade && l->componente == nova)
        AbreNome(l->ligacao, true, false);
}

void frmArtgActvRec::CriarSub_Click()
{
    CriaDoTexto(false);
}

void frmArtgActvRec::criarMat_Click()
{
    CriaDoTexto(true);
}

void frmArtgActvRec::CriaDoTexto(bool material)
{
    const TabelasOrcamento::Conjunto conjunto = ConjuntoTabelas();
    const bool feito = Reestrutura([&] {
        if (!material) {
            ReestruturaComposicao::CriaSubempreitada(DbOrcamento, conjunto, estenumeroartigo);
            return;
        }
        // The saved resource IDs mean something only together with the budget path and table set
        // saved beside them, so all three travel along with the path of the open budget.
        const ReestruturaComposicao::Favoritos favoritos{estruturaDefinicao("recursosfavoritos"),
                                                         estruturaDefinicao("recursosfavoritosPath"),
                                                         estruturaDefinicao("recursosfavoritosConjunto")};
        ReestruturaComposicao::CriaMaterial(DbOrcamento, conjunto, estenumeroartigo, favoritos, CaminhoOrcamento);
    });
    // Leaving here keeps MaterialCriado unset, so a failed creation cannot make Ok_Click replace
    // the saved favourites.
    if (!feito)
        return;
    // Its labour lines, as the user leaves them, become the favourites when the editor closes.
    if (material)
        MaterialCriado = true;
    CarregaFlexGrid();
    if (MSFG->Rows() > 1) {
        MSFG->select(1, ColPreco, 1, ColPreco);
        MSFG->showCell(1, ColPreco);
    }
    MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

void frmArtgActvRec::UserControl11_Click()
{
    MotorPrecos::CustosPorTipo custos{};
    try {
        // The costs are worked out anew from the database, not from the lines held in the grid.
        MotorPrecos motor(DbOrcamento, ConjuntoTabelas());
        custos = motor.CustoComposicaoArtigoPorTipo(estenumeroartigo);
    } catch (const std::exception &e) {
        qWarning() << "frmArtgActvRec: the cost by type could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        return;
    }
    std::unique_ptr<ChildWindow> janela(WindowRegistry::create(QStringLiteral("frmInfArtigo")));
    if (!janela)
        return;
    // The unique_ptr owns the dialog; if closing also deleted it, it would be destroyed twice.
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    QVariantList porTipo;
    for (double c : custos)
        porTipo << c;
    janela->setProperty("CustoPorTipo", porTipo);
    janela->setProperty("quantidadeartigo", quantidadeartigo);
    janela->setProperty("PrecoDirecto", PrecoDirecto);
    janela->setProperty("Margem", Margem);
    ui::dialogHost().runModal(*janela);
    MSFG->setFocus(Qt::OtherFocusReason);
}

void frmArtgActvRec::UserControl12_Click()
{
    CriaNovo(false);
}

void frmArtgActvRec::UserControl13_Click()
{
    CriaNovo(true);
}

void frmArtgActvRec::CriaNovo(bool actividade)
{
    // Checked before the picker opens, so on a locked budget the user gets the message and no new
    // record is started.
    if (DeMapaComparativo || !PodeEscrever())
        return;
    // The picker opens on its new-record dialog; what it creates joins the article at quantity 1
    // and its quantity cell becomes current.
    if (actividade)
        InserirActividade(true);
    else
        InserirRecurso(true);
    MSFG->setFocus(Qt::OtherFocusReason);
}
