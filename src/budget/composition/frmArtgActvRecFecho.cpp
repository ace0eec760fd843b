// Leaving the article composition editor, and the article's review mark and observation.

#include "budget/composition/frmArtgActvRec.h"

#include "budget/composition/ReestruturaComposicao.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/PassosTutorial.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QPlainTextEdit>

#include <memory>

namespace {

// The group must stay the one estruturaDefinicao reads, or CriaDoTexto would not find the
// favourites saved here.
void fechoGravaDefinicao(const char *chave, const QString &valor)
{
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QLatin1String(chave), valor);
}

} // namespace

// Returns false only when the user cancels at the unit question, and the editor then stays open.
// MSFG_KeyDown relies on this to withdraw its request for the next article.
bool frmArtgActvRec::Ok_Click()
{
    // A single activity of quantity 1 whose unit is not the article's is a common slip.
    QString unidade = quantidadeUN;
    // Brings the article's unit to a plain form before comparing: "(M²)" becomes "(M2)", then
    // "M2", then "m2".
    unidade.replace(QChar(0x00B2), QLatin1Char('2')).replace(QChar(0x00B3), QLatin1Char('3'));
    unidade.remove(QLatin1Char(' ')).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    unidade = unidade.toLower().trimmed();
    if (m_linhas.size() == 1 && m_linhas.front().actividade && MSFG->Rows() == 2
        && MSFG->TextMatrix(1, ColQuantidade) == QLatin1String("1")
        && (unidade == QLatin1String("m2") || unidade == QLatin1String("m3"))) {
        const QString unidadeActividade = MSFG->TextMatrix(1, ColUnidade).toLower().trimmed();
        // The unit "vg" is accepted for an article in either m2 or m3 and raises no question.
        if (unidadeActividade != unidade && unidadeActividade != QLatin1String("vg")) {
            const QString pergunta = Linguagens2::Traduz(5233).arg(unidade, MSFG->TextMatrix(1, ColUnidade));
            if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::OkCancelar) == MsgBoxCentrada::RespostaCancelar)
                return false;
        }
    }
    // Comes after the question, so a cancelled exit leaves the saved favourites untouched.
    if (MaterialCriado)
        GravaFavoritos();
    close();
    return true;
}

// Saves the resource lines of type 1 with a positive quantity as a list of component IDs:
// components 12 and 57 give "12;57;". With no such line it returns early and the earlier
// favourites stay.
void frmArtgActvRec::GravaFavoritos()
{
    QString lista;
    for (const MotorPrecos::LinhaActividade &l : m_linhas)
        if (!l.actividade && l.tipo == 1 && l.quantidade > 0)
            lista += QString::number(l.componente) + QLatin1Char(';');
    if (lista.isEmpty())
        return;
    // The ids hold only in the budget and table set they were read from.
    fechoGravaDefinicao("recursosfavoritos", lista);
    fechoGravaDefinicao("recursosfavoritosPath", CaminhoOrcamento);
    fechoGravaDefinicao("recursosfavoritosConjunto", ReestruturaComposicao::NomeConjunto(ConjuntoTabelas()));
}

void frmArtgActvRec::closeEvent(QCloseEvent *evento)
{
    // A window can receive more than one close event. The flag lets the results be gathered and
    // the settings saved only the first time.
    if (!m_descarregada) {
        m_descarregada = true;
        Form_Unload();
        PassosTutorial::FormArtgActvRec();
    }
    // The opener reads the results after the window closed and then discards it itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
    JanelaGrelha::closeEvent(evento);
}

void frmArtgActvRec::Form_Unload()
{
    // A view-only editor hands back what it was given: nothing for the opener to write.
    if (!DeMapaComparativo) {
        // When the window closes with the cursor still in the observations, the focus-out handling
        // has not run yet, so it is done here before the text is read into esteobs.
        if (Obs->hasFocus())
            Obs_LostFocus();
        estecheck = Check1->isChecked() ? 1 : 0;
        esteobs = Obs->toPlainText();
    }
    estecheck2 = Check2->isChecked() ? 1 : 0;
    PrecoArtigoAlterado = false;
    // The comparison is exact, so the smallest difference counts as a change. The user stamp is
    // renewed only in that case, and an unchanged price keeps the stamp already there.
    if (!DeMapaComparativo && PrecoTotalActual != PrecoTotalInicial) {
        PrecoArtigoAlterado = true;
        esteutilizador = Carimbo();
    }
    GravaDefinicoes();
}

void frmArtgActvRec::GravaDefinicoes()
{
    namespace tw = ui::twips;
    // Size and position are stored in twips, not pixels, and this also happens for a view-only
    // editor.
    fechoGravaDefinicao("ArtgActvRecH", QString::number(tw::height(*this)));
    fechoGravaDefinicao("ArtgActvRecW", QString::number(tw::width(*this)));
    fechoGravaDefinicao("ArtgActvRecT", QString::number(tw::top(*this)));
    fechoGravaDefinicao("ArtgActvRecL", QString::number(tw::left(*this)));
    fechoGravaDefinicao("ObservacoesEmArtigos", Check2->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    fechoGravaDefinicao("TextoArtigos", Check3->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

QString frmArtgActvRec::Carimbo() const
{
    return shell::currentUserName() + QLatin1Char(' ')
           + FuncoesPublicas::regionalSettings().toString(Relogio::Hoje(), QLocale::ShortFormat);
}

void frmArtgActvRec::Check1_Click()
{
    if (DeMapaComparativo)
        return;
    const int valor = Check1->isChecked() ? 1 : 0;
    // Compared with the value at the previous call, which is then replaced: starting from 0,
    // ticking the box gives 1 and true.
    MudouRevisao = valor != m_revisaoAnterior;
    m_revisaoAnterior = valor;
}

void frmArtgActvRec::medicoes_Click()
{
    if (DeMapaComparativo)
        return;
    std::unique_ptr<ChildWindow> folha(WindowRegistry::create(QStringLiteral("frmMedicoes")));
    if (!folha)
        return;
    folha->setProperty("FrameOrigem", TMais ? QStringLiteral("frmartigosTM") : QStringLiteral("frmartigos"));
    folha->setProperty("numeroartigo", estenumeroartigo);
    // The sheet receives this window as its origin and may change the review mark through it,
    // hence the comparison after it closes.
    folha->setProperty("JanelaOrigem", QVariant::fromValue<QObject *>(this));
    ui::dialogHost().runModal(*folha);
    // The sheet is destroyed before the mark is compared, so a change it makes while being torn
    // down is still noticed.
    folha.reset();
    // A mark changed on the sheet counts as a click here.
    if (revisaoCaixa() != m_revisaoAnterior)
        Check1_Click();
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

QString frmArtgActvRec::observacoesCaixa() const
{
    return Obs->toPlainText();
}

void frmArtgActvRec::setObservacoesCaixa(const QString &texto)
{
    // Text made only of blanks empties the box; other text keeps its leading and trailing spaces.
    Obs->setPlainText(texto.trimmed().isEmpty() ? QString() : texto);
}

int frmArtgActvRec::revisaoCaixa() const
{
    return Check1->isChecked() ? 1 : 0;
}

void frmArtgActvRec::setRevisaoCaixa(int revisao)
{
    // Zero and negative values clear the box, and a value such as 2 ticks it but reads back as 1.
    Check1->setChecked(revisao > 0);
}

void frmArtgActvRec::cmdrevisao_Click()
{
    if (DeMapaComparativo || !Revisor())
        return;
    // The stamp and the flag are set before close, which runs Form_Unload at once. Closing
    // directly also skips the unit question and the saving of favourites in Ok_Click.
    esteutilizador = Carimbo();
    ArtigoRevisto = true;
    close();
}

// Strips a leading mark of one or two exclamation marks: "!abc" loses one character in the first
// test and "!!abc" loses two in the second, both ending as "abc". A text of a single character is
// returned unchanged.
QString frmArtgActvRec::TiraMarcaRevisor(const QString &texto)
{
    QString t = texto;
    if (t.size() >= 2 && t.at(1) != QLatin1Char('!') && t.at(0) == QLatin1Char('!'))
        t.remove(0, 1);
    if (t.size() >= 2 && t.at(1) == QLatin1Char('!'))
        t.remove(0, 2);
    return t;
}

// The reviewer's own marks stay; for other users they are stripped on leaving the box. The text is
// set again only if it differs, because setPlainText discards the undo history and moves the
// cursor.
void frmArtgActvRec::Obs_LostFocus()
{
    if (DeMapaComparativo || Revisor())
        return;
    const QString antes = Obs->toPlainText();
    const QString depois = TiraMarcaRevisor(antes);
    if (depois != antes)
        Obs->setPlainText(depois);
}

bool frmArtgActvRec::eventFilter(QObject *objecto, QEvent *evento)
{
    if (objecto == Obs && evento->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent *>(evento)->reason();
        // Switching to another window or opening a popup menu is not leaving the box, so the text
        // is not touched while the user may still be writing.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            Obs_LostFocus();
    }
    return JanelaGrelha::eventFilter(objecto, evento);
}
