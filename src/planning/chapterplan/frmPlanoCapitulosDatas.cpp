// The plan's project start, picked in a calendar, and the site deadline, typed in a box.

#include "planning/chapterplan/frmPlanoCapitulos.h"

#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/MsgBoxCentrada.h"
#include "planning/chapterplan/InicioProjecto.h"
#include "planning/chapterplan/dialogs/AvisosPlano.h"
#include "planning/schedule/TabelasPlano.h"
#include "planning/schedule/DatasProjecto.h"
#include "platform/ui/Twips.h"

#include <QCalendarWidget>

using namespace planning;

namespace {

namespace tw = ui::twips;

constexpr int kTextoInicio = 564, kTextoPrazo = 565;
constexpr int kLarguraBotaoData = 4500, kAlturaBotaoData = 400;

} // namespace

void frmPlanoCapitulos::CriaControlosDatas()
{
    // One set of properties serves both buttons; only the caption changes between the two
    // constructions.
    CommandB::Propriedades botao;
    botao.FaceEstilo = true;
    botao.Caption = Linguagens2::Traduz(kTextoInicio);
    datainicio = new CommandB(botao, this);
    datainicio->setObjectName(QStringLiteral("datainicio"));
    botao.Caption = Linguagens2::Traduz(kTextoPrazo);
    prazo = new CommandB(botao, this);
    prazo->setObjectName(QStringLiteral("prazo"));
    Calendar2 = new QCalendarWidget(this);
    Calendar2->setObjectName(QStringLiteral("Calendar2"));
    Calendar2->hide();
    connect(datainicio, &CommandB::Click, this, [this] { datainicio_Click(); });
    connect(prazo, &CommandB::Click, this, [this] { prazo_Click(); });
    // clicked comes from the user's mouse and not from setSelectedDate, so datainicio_Click can
    // preset the date without moving the plan.
    connect(Calendar2, &QCalendarWidget::clicked, this, [this](const QDate &d) { Calendar2_Click(d); });
}

// The start comes from the member, so it must be current before the call, while the deadline is
// read from the budget each time.
void frmPlanoCapitulos::MostraDatasProjecto()
{
    datainicio->setCaption(Linguagens2::Traduz(kTextoInicio) + QLatin1Char(' ')
                           + FuncoesPublicas::regionalSettings().toString(m_datainicioprojeto, QLocale::ShortFormat));
    QString texto;
    try {
        texto = DatasProjecto::le(DbOrcamento, m_planeamentoId).prazo;
    } catch (const std::exception &) {
        // The caption says nothing more than the word when the deadline cannot be read.
    }
    prazo->setCaption(Linguagens2::Traduz(kTextoPrazo) + QLatin1Char(' ') + texto);
}

void frmPlanoCapitulos::PosicionaBotoesDatas(int topo)
{
    tw::move(*datainicio, 200, topo, kLarguraBotaoData, kAlturaBotaoData);
    // The second button starts at 200 + 4500 + 200 = 4900 twips, leaving a gap of 200 between the
    // two.
    tw::move(*prazo, 200 + kLarguraBotaoData + 200, topo, kLarguraBotaoData, kAlturaBotaoData);
    const QSize s = Calendar2->sizeHint();
    // The calendar opens upward, its bottom edge on the top of the buttons. With the buttons at
    // pixel 300 and a height of 180 it starts at 120; with them at 100 it starts at 0 instead of
    // -80 and reaches down over them. setGeometry takes pixels, hence the conversions.
    Calendar2->setGeometry(tw::toPixelsX(200), std::max(tw::toPixelsY(topo) - s.height(), 0), s.width(), s.height());
}

void frmPlanoCapitulos::datainicio_Click()
{
    // The calendar opens on the start this window holds, whatever day was picked and refused
    // before.
    Calendar2->setSelectedDate(m_datainicioprojeto);
    for (QWidget *w : {static_cast<QWidget *>(pic1), static_cast<QWidget *>(pic2), static_cast<QWidget *>(pictop),
                       static_cast<QWidget *>(picbottom), static_cast<QWidget *>(picleft), static_cast<QWidget *>(picright)})
        w->hide();
    Calendar2->show();
    Calendar2->raise();
    Calendar2->setFocus();
}

void frmPlanoCapitulos::Calendar2_Click(const QDate &novo)
{
    // Hidden before the checks, so the calendar closes even when the pick is not stored.
    Calendar2->hide();
    if (!novo.isValid() || !AvisosPlano::PodeGravar(m_bloqueado))
        return;
    try {
        // Formats a value of the start field for the message as the same short date the button
        // shows.
        const auto data = [](const db::Value &v) {
            return FuncoesPublicas::regionalSettings().toString(v.toDate().date(), QLocale::ShortFormat);
        };
        // The start this window holds goes along with the new one: it gives the distance to move,
        // 7 days from the 3rd to the 10th, and lets a plan moved elsewhere be told apart.
        if (!MensagemGravacao::Avisa(MudaInicioProjecto(DbOrcamento, m_planeamentoId, m_datainicioprojeto, novo),
                                     {{QStringLiteral("datainicio"), Linguagens2::Traduz(kTextoInicio), data}})) {
            // Another window moved the plan meanwhile: this one shows it where it now starts.
            LerDatasProjecto();
            // The dates are read again before this call, because the caption and the refresh work
            // from the members.
            MostraDatasProjecto();
            Actualizar();
            return;
        }
    } catch (const std::exception &erro) {
        AvisosPlano::AvisaFalha("frmPlanoCapitulos", erro, orcamentoBloqueado(DbOrcamento));
        return;
    }
    // The members change only after the store succeeded; after an exception they keep the old
    // start, in step with the caption.
    m_datainicioprojeto = novo;
    m_datainicioreal = novo;
    m_datainiciovisivel = InicioVisivelPara(novo);
    MostraDatasProjecto();
    // Must come before Actualizar: the flag is what makes that refresh store the dates that follow
    // from the new start, where it would otherwise only compute them.
    NotaAlteracaoGuardada();
    Actualizar();
}

void frmPlanoCapitulos::prazo_Click()
{
    // Checked before the question, so nobody types a deadline that a locked budget cannot take.
    if (!AvisosPlano::PodeGravar(m_bloqueado))
        return;
    QString actual;
    try {
        // This text serves twice: it fills the box, and escrevePrazo receives it as the value the
        // user was looking at when answering.
        actual = DatasProjecto::le(DbOrcamento, m_planeamentoId).prazo;
    } catch (const std::exception &erro) {
        AvisosPlano::AvisaFalha("frmPlanoCapitulos", erro, orcamentoBloqueado(DbOrcamento));
        return;
    }
    const std::optional<QString> resposta =
        MsgBoxCentrada::PedeTextoOuCancela(Linguagens2::Traduz(9388), Linguagens2::Traduz(9389), actual);
    // Blanks alone leave the deadline as it was: it cannot be cleared here.
    if (!resposta || resposta->trimmed().isEmpty())
        return;
    try {
        // The question waits on the user: another window may have set the deadline meanwhile.
        if (!MensagemGravacao::Avisa(escrevePrazo(DbOrcamento, actual, *resposta),
                                     {{QStringLiteral("prazo"), Linguagens2::Traduz(kTextoPrazo), {}}})) {
            // Reads the deadline again, so the button shows the stored one and not the refused
            // answer.
            MostraDatasProjecto();
            return;
        }
    } catch (const std::exception &erro) {
        AvisosPlano::AvisaFalha("frmPlanoCapitulos", erro, orcamentoBloqueado(DbOrcamento));
        return;
    }
    // The trim above works on a copy: an answer with blanks around it is passed on and shown as
    // typed. The plan is not refreshed here, only the caption changes.
    prazo->setCaption(Linguagens2::Traduz(kTextoPrazo) + QLatin1Char(' ') + *resposta);
}
