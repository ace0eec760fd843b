/*
 * Lets the user change the margin multiplier of each cost class and see at once the cost, margin
 * and price that result. LeGuardados fills m_m, which the boxes change, and m_lidos, which stays
 * as read, together with the costs; Text1_LostFocus then alters m_m and MostraTotais recalculates
 * the labels from memory. The multipliers are written only by Aplicar_Click, which hands both sets
 * to MargensTipo::Aplica. The boxes commit when they lose the focus, so m_aFechar has to be raised
 * before a close that must not commit.
 */
#include "budget/analysis/frmMargens.h"

#include "budget/engine/AvisoCiclos.h"
#include "budget/composition/ComposicaoGrelha.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"

#include <QApplication>
#include <QDebug>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <exception>
#include <optional>

namespace {

// The number of decimals is held between 0 and 6 whatever the setting says. With a divisor of 200
// and 2 decimals, 1000 escudos are shown as 5 with two decimals and the currency symbol.
QString margensMoeda(double escudos)
{
    return FuncoesPublicas::FormataNumero(escudos / DivisorMoeda, std::clamp(DecimaisMoeda, 0, 6)) + SimboloMoeda;
}

} // namespace

frmMargens::frmMargens(QWidget *parent)
    : frmMargens(QStringLiteral("frmMargens"), parent)
{
    // The delegated constructor has already created both buttons by the time this body runs;
    // before it the pointers would not be set.
    DefineBotoesDialogo(Aplicar, Cancelar);
}

frmMargens::frmMargens(const QString &formName, QWidget *parent)
    : ChildWindow(formName, parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    auto *grelha = new QGridLayout(this);
    auto rotulo = [this](const QString &nome) {
        auto *l = new QLabel(this);
        l->setObjectName(nome);
        return l;
    };
    auto *Label9 = rotulo(QStringLiteral("Label9")), *Label10 = rotulo(QStringLiteral("Label10")),
         *Label11 = rotulo(QStringLiteral("Label11"));
    Label9->setText(Linguagens2::Traduz(235));
    Label10->setText(Linguagens2::Traduz(237));
    Label11->setText(Linguagens2::Traduz(238));
    grelha->addWidget(Label9, 0, 2);
    grelha->addWidget(Label10, 0, 3);
    grelha->addWidget(Label11, 0, 4);
    // The order is that of the classes in MargensTipo: position i ties together the caption, the
    // box Text1_i, the multiplier m_m[i] and grid row i + 1.
    static const std::pair<const char *, int> classes[MargensTipo::NumClasses] = {
        {"Materiais", 3015}, {"Label2", 3016}, {"Label4", 3017}, {"Label3", 3018}, {"Label5", 3019}, {"Label8", 3042}};
    for (int i = 0; i < MargensTipo::NumClasses; ++i) {
        QLabel *legenda = rotulo(QString::fromLatin1(classes[i].first));
        legenda->setText(Linguagens2::Traduz(classes[i].second) + QLatin1Char(':'));
        auto *caixa = new QLineEdit(this);
        caixa->setObjectName(QStringLiteral("Text1_%1").arg(i));
        QPalette p = caixa->palette();
        p.setColor(QPalette::Base, QColor(230, 180, 100));
        caixa->setPalette(p);
        // Focus and keys of the boxes are handled in eventFilter, which finds the class from the
        // box's position in Text1.
        caixa->installEventFilter(this);
        Text1[std::size_t(i)] = caixa;
        grelha->addWidget(legenda, i + 1, 0);
        grelha->addWidget(caixa, i + 1, 1);
    }
    // Rows 0 to 5 belong to the classes and row 6 to their totals. Label6 has one label more, on
    // the line below, for the overall multiplier.
    for (int i = 0; i < 7; ++i) {
        Label1[std::size_t(i)] = rotulo(QStringLiteral("Label1_%1").arg(i));
        Label6[std::size_t(i)] = rotulo(QStringLiteral("Label6_%1").arg(i));
        Label7[std::size_t(i)] = rotulo(QStringLiteral("Label7_%1").arg(i));
        for (QLabel *l : {Label1[std::size_t(i)], Label6[std::size_t(i)], Label7[std::size_t(i)]})
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grelha->addWidget(Label1[std::size_t(i)], i + 1, 2);
        grelha->addWidget(Label6[std::size_t(i)], i + 1, 3);
        grelha->addWidget(Label7[std::size_t(i)], i + 1, 4);
    }
    Label6[7] = rotulo(QStringLiteral("Label6_7"));
    QLabel *Label12 = rotulo(QStringLiteral("Label12")), *Label13 = rotulo(QStringLiteral("Label13"));
    Label12->setText(Linguagens2::Traduz(234));
    Label13->setText(Linguagens2::Traduz(236));
    grelha->addWidget(Label12, 7, 0, 1, 2);
    grelha->addWidget(Label13, 8, 2);
    grelha->addWidget(Label6[7], 8, 3);

    CommandB::Propriedades botao;
    botao.Caption = Linguagens2::Traduz(240);
    Aplicar = new CommandB(botao, this);
    Aplicar->setObjectName(QStringLiteral("Aplicar"));
    botao.Caption = Linguagens2::Traduz(239);
    Cancelar = new CommandB(botao, this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    // The help window is not part of this version: its picture stays disabled and says so.
    Picture8 = rotulo(QStringLiteral("Picture8"));
    Picture8->setText(QStringLiteral("?"));
    Picture8->setEnabled(false);
    Picture8->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    grelha->addWidget(Aplicar, 9, 0);
    grelha->addWidget(Cancelar, 9, 1);
    grelha->addWidget(Picture8, 9, 4, Qt::AlignRight);
    connect(Aplicar, &CommandB::Click, this, [this] { Aplicar_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    setWindowTitle(Linguagens2::Traduz(4006));
}

void frmMargens::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // A window can be shown more than once. Loading only the first time keeps multipliers typed
    // but not yet applied.
    if (!m_carregada)
        Form_Load();
}

void frmMargens::Form_Load()
{
    // Raised before the reading, which may open a message, so that another show event meanwhile
    // does not load again.
    m_carregada = true;
    // The warning is given here and not in LeGuardados, so the second reading after a refused save
    // does not repeat it.
    if (LeGuardados() && !m_custos.ciclos.empty())
        MsgBoxCentrada::MostraMensagem(TextoAvisoCiclos(m_custos.ciclos), MsgBoxCentrada::Aviso);
}

bool frmMargens::LeGuardados()
{
    // Looking writes nothing: a budget short of the margin rows shows the multipliers in use and
    // gets the rows when they are applied.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // One reading fills both sets, so they start equal and any difference later is the user's
        // change.
        m_m = m_lidos = MargensTipo::Le(DbOrcamento, MargensOrcamento);
        m_custos = MargensTipo::CustosOrcamento(DbOrcamento, Proposta());
    } catch (const std::exception &erro) {
        qWarning() << "frmMargens: the budget's costs could not be read:" << erro.what();
        QApplication::restoreOverrideCursor();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        // The close waits for the event loop, because this can run inside the window's own show
        // event.
        QTimer::singleShot(0, this, &QWidget::close);
        return false;
    }
    QApplication::restoreOverrideCursor();
    for (int i = 0; i < MargensTipo::NumClasses; ++i)
        MostraMultiplicador(i);
    MostraTotais();
    return true;
}

// Writes the box from m_m, with 3 decimals, so whatever was typed and not accepted disappears.
void frmMargens::MostraMultiplicador(int i)
{
    Text1[std::size_t(i)]->setText(FuncoesPublicas::FormataNumero(m_m[std::size_t(i)], 3));
}

// With a cost of 1000 at 1.2 and one of 500 at 1, the margins are 200 and 0, the prices 1200 and
// 500, and the totals 1500, 200 and 1700. The overall multiplier is 1700 / 1500, shown as 1.133.
void frmMargens::MostraTotais()
{
    double k = 0, margem = 0;
    for (int t = 0; t < MargensTipo::NumClasses; ++t) {
        // The cost of the direct prices is kept in a field of its own and not in the array by
        // type.
        const double custo = t == MargensTipo::ClassePrecosDirectos ? m_custos.precosDirectos
                                                                     : m_custos.tipo[std::size_t(t)];
        const double m = m_m[std::size_t(t)];
        Label1[std::size_t(t)]->setText(margensMoeda(custo));
        Label6[std::size_t(t)]->setText(margensMoeda((m - 1) * custo));
        Label7[std::size_t(t)]->setText(margensMoeda(custo * m));
        k += custo;
        margem += (m - 1) * custo;
    }
    // The totals add the unrounded amounts, so they can differ in the last decimal from the sum of
    // the figures shown.
    Label1[6]->setText(margensMoeda(k));
    Label6[6]->setText(margensMoeda(margem));
    Label7[6]->setText(margensMoeda(k + margem));
    // A budget without costs has no ratio to show and gets 1.
    Label6[7]->setText(FuncoesPublicas::FormataNumero(k != 0 ? (k + margem) / k : 1.0, 3));
}

void frmMargens::Text1_LostFocus(int i)
{
    if (i < 0 || i >= MargensTipo::NumClasses)
        return;
    // A refused expression has been explained to the user; 0 means no change.
    const std::optional<double> valor = FuncoesPublicas::AvaliaNumeroEscrito(Text1[std::size_t(i)]->text());
    // The multiplier is kept with the 3 decimals the box shows: 1.23456 becomes 1.235, and the
    // totals use that value.
    if (valor && *valor != 0)
        m_m[std::size_t(i)] = FuncoesPublicas::ArredondaCasas(*valor, 3);
    // Also runs when the entry was refused or 0, to put the multiplier still in force back in the
    // box.
    MostraMultiplicador(i);
    MostraTotais();
}

void frmMargens::Aplicar_Click()
{
    // The box being typed in counts as committed.
    for (int i = 0; i < MargensTipo::NumClasses; ++i)
        if (Text1[std::size_t(i)]->hasFocus())
            Text1_LostFocus(i);
    // From here on messages and the close take the focus away from the box, and that must not
    // commit it a second time.
    m_aFechar = true;
    if (OrcamentoBloqueado || !DbOrcamento.isOpen() || DbOrcamento.isReadOnly()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
        close();
        return;
    }
    // Without articles there is nothing to apply the margins to: the window closes and the
    // multipliers typed are not stored.
    const int artigos = MargensTipo::NumeroArtigos(DbOrcamento, Proposta());
    if (artigos == 0) {
        close();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    JanelaPrincipal::MostraProgresso(0, artigos);
    // Stays empty if Aplica throws. The failure has then been shown and the window closes at the
    // end without touching MargensOrcamento.
    std::optional<MargensTipo::Aplicacao> aplicacao;
    try {
        // The multipliers as first read go along with the new ones, so that a value changed by
        // someone else since then can be noticed.
        aplicacao = MargensTipo::Aplica(
            DbOrcamento, m_lidos, m_m, [](int feito, int total) { JanelaPrincipal::MostraProgresso(feito, total); }, Proposta());
    } catch (const std::exception &erro) {
        JanelaPrincipal::MostraProgresso(0, 0);
        QApplication::restoreOverrideCursor();
        ComposicaoGrelha::MostraFalhaEscrita(objectName().toLatin1().constData(), erro);
    }
    if (aplicacao) {
        JanelaPrincipal::MostraProgresso(0, 0);
        // The cursor and the progress bar are put back before any message, here as in the failure
        // above.
        QApplication::restoreOverrideCursor();
        if (!aplicacao->resultado.saved()) {
            // Another user's multiplier is not undone: the window shows the stored ones, to be
            // applied again or left.
            const QLineEdit *caixa = Text1[std::size_t(std::clamp(aplicacao->classe, 0, MargensTipo::NumClasses - 1))];
            // The message names the box of the class in conflict and formats the values with 3
            // decimals, as the box does.
            MensagemGravacao::Avisa(aplicacao->resultado,
                                    {{aplicacao->resultado.field, MensagemGravacao::RotuloDaCaixa(*caixa),
                                      [](const db::Value &v) { return FuncoesPublicas::FormataNumero(v.toDouble(), 3); }}});
            // The window stays open, so leaving a box must commit again. The reading that follows
            // replaces what the user typed with the stored multipliers.
            m_aFechar = false;
            LeGuardados();
            return;
        }
        // The multipliers in use change only after the save has succeeded, and before the articles
        // list refreshes.
        MargensOrcamento = aplicacao->aplicados;
        // A proposal's list waits behind this window and reloads when it closes.
        if (Proposta() == 0)
            ChamaOperacao(WindowRegistry::find(QStringLiteral("frmArtigos")), "Actualizar");
    }
    close();
}

void frmMargens::Cancelar_Click()
{
    // Closing takes the focus from the current box; without the flag its text would be evaluated
    // and could bring up a message on the way out.
    m_aFechar = true;
    close();
}

void frmMargens::keyPressEvent(QKeyEvent *evento)
{
    // Covers Esc while the focus is outside the boxes; inside them eventFilter deals with it
    // first.
    if (evento->key() == Qt::Key_Escape) {
        Cancelar_Click();
        return;
    }
    ChildWindow::keyPressEvent(evento);
}

bool frmMargens::eventFilter(QObject *objecto, QEvent *evento)
{
    const auto it = std::find(Text1.begin(), Text1.end(), objecto);
    if (it == Text1.end())
        return ChildWindow::eventFilter(objecto, evento);
    const int i = int(it - Text1.begin());
    QLineEdit *caixa = *it;
    switch (evento->type()) {
    case QEvent::FocusIn:
    case QEvent::MouseButtonRelease:
        // Selecting at once would be undone by the box's own handling of the click, which comes
        // after this filter. With the box as context, the call is dropped if the box is gone by
        // then.
        QTimer::singleShot(0, caixa, [caixa] { caixa->selectAll(); });
        break;
    case QEvent::FocusOut:
        if (!m_aFechar)
            Text1_LostFocus(i);
        break;
    case QEvent::KeyPress: {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Escape) {
            // Esc leaves the box as it was and closes without writing.
            MostraMultiplicador(i);
            Cancelar_Click();
            return true;
        }
        // Enter and Tab go to the next box, and from the last one back to the first: (5 + 1) % 6 =
        // 0. The focus leaving the box commits it through the FocusOut case.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Tab) {
            QLineEdit *seguinte = Text1[std::size_t((i + 1) % MargensTipo::NumClasses)];
            seguinte->setFocus(Qt::TabFocusReason);
            // If the focus did not reach the next box, the commit may not have happened on its
            // own, so it is done here.
            if (!seguinte->hasFocus())
                Text1_LostFocus(i);
            seguinte->selectAll();
            // The key ends here; otherwise Tab would move the focus a second time.
            return true;
        }
        break;
    }
    default: break;
    }
    // The other events still reach the box, which needs them for its normal focus and typing.
    return ChildWindow::eventFilter(objecto, evento);
}
