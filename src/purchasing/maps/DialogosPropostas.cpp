/*
 * Shows two modal windows about a proposal of a comparison map, one for its flags and one for its
 * observation, and opens proposal windows by their registered names. The opener sets a window's
 * properties first, and the window loads from them when it is first shown. The flags window reads
 * and writes the budget file itself. The observation window touches no file: it leaves the text
 * and Aceite in its properties, which PedeObservacao reads once the modal run ends.
 */
#include "purchasing/maps/DialogosPropostas.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/ui/DialogHost.h"
#include "printing/ControlosImpressao.h"
#include "purchasing/maps/PropostasMapa.h"

#include <QCheckBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <functional>

namespace {

// Numbers of translated texts: the first is shown when the budget is locked, the second goes ahead
// of the cause when the save throws.
constexpr int kDialogosPropostasBloqueado = 506;
constexpr int kDialogosPropostasFalhou = 5547;

// Makes the registered window, lets prepara set its members, shows it modally and lets le read
// what it left; the window is closed afterwards. False when the window is not available.
bool dialogosPropostasModal(const QString &nome, const std::function<void(ChildWindow &)> &prepara,
                            const std::function<void(ChildWindow &)> &le)
{
    // The pointer turns null if the window is destroyed while it runs modally, which is why it is
    // tested again before le reads from it.
    QPointer<ChildWindow> janela = WindowRegistry::isRegistered(nome) ? WindowRegistry::create(nome) : nullptr;
    if (!janela)
        return false;
    // This must come before the window is shown, since the windows here load on their first show.
    // The property names must match the declared ones exactly: Qt takes an unknown name as a new
    // dynamic property and the window's member stays unset.
    prepara(*janela);
    ui::dialogHost().runModal(*janela);
    if (janela) {
        le(*janela);
        janela->close();
        janela->deleteLater();
    }
    // True says only that the window was shown, not that the user accepted.
    return true;
}

} // namespace

// Only builds the controls: ID is still 0 at this point, so the flags wait for Form_Load.
frmMapaCompGerirEmpresas2::frmMapaCompGerirEmpresas2(QWidget *parent)
    : ChildWindow(QStringLiteral("frmMapaCompGerirEmpresas2"), parent)
{
    setWindowTitle(Linguagens2::Traduz(4135));
    Check1 = new QCheckBox(Linguagens2::Traduz(8699), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(Linguagens2::Traduz(8700), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Ok = ControlosImpressao::Botao(Linguagens2::Traduz(221), "Ok", this);
    UserControl11 = ControlosImpressao::Botao(Linguagens2::Traduz(220), "UserControl11", this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Check1);
    layout->addWidget(Check2);
    layout->addLayout(BarraBotoes::Linha({Ok, UserControl11}));
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(UserControl11, &CommandB::Click, this, [this] { UserControl11_Click(); });
    DefineBotoesDialogo(Ok, UserControl11);
}

void frmMapaCompGerirEmpresas2::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // A window can get several show events. Loading on the first alone keeps a later one from
    // overwriting ticks not yet accepted.
    if (!m_carregada) {
        m_carregada = true;
        Form_Load();
    }
}

void frmMapaCompGerirEmpresas2::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    try {
        const db::Value ativo = DbOrcamento.scalar(QStringLiteral("SELECT Ativo FROM EmpresasMapaComparativo WHERE ID = ?"), {db::Value(ID)});
        const db::Value adjudicada
            = DbOrcamento.scalar(QStringLiteral("SELECT Adjudicada FROM EmpresasMapaComparativo WHERE ID = ?"), {db::Value(ID)});
        Check1->setChecked(ativo.toBool());
        Check2->setChecked(adjudicada.toBool());
        // NULL flags and a missing row both read as unticked, so the row's ID is asked for to tell
        // them apart. Only the ID and the two flags are filled in m_lida.
        if (!DbOrcamento.scalar(QStringLiteral("SELECT ID FROM EmpresasMapaComparativo WHERE ID = ?"), {db::Value(ID)}).isNull())
            m_lida = PropostasMapa::Proposta{ID, {}, ativo.toBool(), 0, adjudicada.toBool()};
        JaExisteAdjudicada = PropostasMapa::JaExisteAdjudicada(DbOrcamento, ID);
    } catch (const std::exception &erro) {
        qWarning() << "The proposal's flags could not be read:" << erro.what();
    }
}

void frmMapaCompGerirEmpresas2::Ok_Click()
{
    // The lock is tested when the user accepts, so a budget locked while the window was open is
    // caught too; the ticks are then dropped.
    if (OrcamentoBloqueado) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kDialogosPropostasBloqueado), MsgBoxCentrada::Aviso);
        close();
        return;
    }
    try {
        // The flags as read go along with the new ones, so the save can compare them with the
        // file. With no proposal read, a Gone result is made here without any write and takes the
        // same message path as a refused save.
        const PropostasMapa::GravacaoFlags g =
            m_lida ? PropostasMapa::GravaFlagsLidas(DbOrcamento, *m_lida, Check1->isChecked(), Check2->isChecked())
                   : PropostasMapa::GravacaoFlags{{db::SaveResult::Outcome::Gone, {}, {}, {}, {}}, false};
        // At most one message appears: the notice about a second awarded proposal comes only after
        // the flags were stored.
        if (!g.gravacao.saved())
            MensagemGravacao::Avisa(g.gravacao, MensagemGravacao::CamposDasCaixas({{QStringLiteral("Ativo"), Check1},
                                                                                  {QStringLiteral("Adjudicada"), Check2}}));
        else if (g.segundaAdjudicada)
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(8701), MsgBoxCentrada::Ok);
    } catch (const std::exception &erro) {
        qWarning() << "frmMapaCompGerirEmpresas2: the proposal's flags could not be stored:" << erro.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kDialogosPropostasFalhou) + QLatin1Char('\n') + Linguagens2::CausaTraduzida(erro), MsgBoxCentrada::Aviso);
    }
    // The window closes after a refused or failed save too, so another try starts from flags read
    // afresh.
    close();
}

void frmMapaCompGerirEmpresas2::UserControl11_Click()
{
    close();
}

frmMapaCompObs::frmMapaCompObs(QWidget *parent) : ChildWindow(QStringLiteral("frmMapaCompObs"), parent)
{
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Ok = ControlosImpressao::Botao(Linguagens2::Traduz(221), "Ok", this);
    UserControl11 = ControlosImpressao::Botao(Linguagens2::Traduz(220), "UserControl11", this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Text1, 1);
    layout->addLayout(BarraBotoes::Linha({Ok, UserControl11}));
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(UserControl11, &CommandB::Click, this, [this] { UserControl11_Click(); });
    DefineBotoesDialogo(Ok, UserControl11);
}

void frmMapaCompObs::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // Obs is set between construction and showing, so the text is copied here, and only once, so
    // that a later show event does not undo what was typed.
    if (!m_carregada) {
        m_carregada = true;
        Label1->setText(Linguagens2::Traduz(420) + QLatin1Char(':'));
        Text1->setPlainText(Obs);
    }
}

void frmMapaCompObs::Ok_Click()
{
    // Obs changes only on acceptance, and the text is kept untrimmed. Aceite is what tells an
    // accepted empty text from a cancelled one.
    Obs = Text1->toPlainText();
    Aceite = true;
    close();
}

void frmMapaCompObs::UserControl11_Click()
{
    close();
}

namespace DialogosPropostas {

// The second function is empty because nothing is read back from the manager.
bool GereEmpresas(qint64 mapa, bool versoes)
{
    return dialogosPropostasModal(
        QStringLiteral("frmMapaCompGerirEmpresas"),
        [&](ChildWindow &j) {
            j.setProperty("MapaComparativoID", mapa);
            j.setProperty("VERSOES", versoes);
        },
        [](ChildWindow &) {});
}

// Nothing is returned both when the user cancels and when the window is not registered. An
// accepted empty text comes back as an empty string, so callers should test the optional and not
// the text.
std::optional<QString> PedeObservacao(const QString &obs)
{
    std::optional<QString> resposta;
    dialogosPropostasModal(
        QStringLiteral("frmMapaCompObs"), [&](ChildWindow &j) { j.setProperty("Obs", obs); },
        [&](ChildWindow &j) {
            if (j.property("Aceite").toBool())
                resposta = j.property("Obs").toString();
        });
    return resposta;
}

} // namespace DialogosPropostas
