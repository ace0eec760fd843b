/*
 * Loads one stored link into a type list and a lag box, and writes back what the user leaves
 * there. The first show runs Form_Load, which keeps the link as read in m_ligacao; the boxes, the
 * spin and both buttons work from that copy. Candidato turns the lag box into the value that the
 * spin steps and OK stores. Ok_Click compares type and lag with m_ligacao, hands the old copy to
 * the save together with the new values, and loads again when the save is refused for a link that
 * still exists. An empty m_ligacao means there is nothing to edit.
 */
#include "planning/chapterplan/dialogs/frmPlanoCapitulosSucessoras.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "planning/chapterplan/dialogs/AvisosPlano.h"
#include "planning/schedule/RegistoPainelTarefa.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

constexpr int kTextoLigacaoApagada = 6484;
// The stored codes stand in the same order as Tipos, and the list index is all that ties them
// together: index 2 shows "De Conclusão para Conclusão (CC)" and stores "CC". Changing the order
// of one array alone would store the wrong type.
const char *const kLigCodigos[4] = {"CI", "II", "CC", "IC"};

} // namespace

const char *const frmPlanoCapitulosSucessoras::Tipos[4] = {"De Conclusão para Início (CI)", "De Início para Início (II)",
                                                           "De Conclusão para Conclusão (CC)", "De início para Conclusão (IC)"};

frmPlanoCapitulosSucessoras::frmPlanoCapitulosSucessoras(QWidget *parent)
    : ChildWindow(QStringLiteral("frmPlanoCapitulosSucessoras"), parent)
{
    const auto rotulo = [this](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    Label1 = rotulo("Label1");
    Label2 = rotulo("Label2");
    Label3 = rotulo("Label3");
    Label4 = rotulo("Label4");
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMinimumWidth(ui::twips::toPixelsX(900));
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setRange(0, 32767);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    // The bar serves as a spin: its value means nothing by itself, just the difference from the
    // one before. 5000 leaves room to step both ways, and it is set before the connect below so
    // that no handler runs.
    VScroll1->setValue(5000);
    VScroll1->setFixedWidth(ui::twips::toPixelsX(255));
    const QString nome = objectName();
    connect(VScroll1, &QScrollBar::valueChanged, this, [this, nome](int v) { GuardaEvento(nome, "VScroll1_Change", [&] { VScroll1_Change(v); }); });
    Eliminar = CommandB::Novo(Linguagens2::Traduz(315), "Eliminar", this);
    OK = CommandB::Novo(Linguagens2::Traduz(414), "OK", this);
    connect(Eliminar, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Eliminar_Click", [&] { Eliminar_Click(); }); });
    connect(OK, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });

    // Each caption names its box, in a refusal too.
    Label3->setBuddy(Combo1);
    Label4->setBuddy(Text1);
    auto *g = new QGridLayout(this);
    g->addWidget(Label1, 0, 0, 1, 5);
    g->addWidget(Label2, 1, 0, 1, 5);
    g->addWidget(Label3, 2, 0);
    g->addWidget(Combo1, 2, 1);
    g->addWidget(Label4, 2, 2);
    auto *desfasamento = new QHBoxLayout;
    desfasamento->setSpacing(0);
    desfasamento->addWidget(Text1);
    desfasamento->addWidget(VScroll1);
    g->addLayout(desfasamento, 2, 3);
    auto *botoes = BarraBotoes::Linha({OK}, {Eliminar});
    g->addLayout(botoes, 3, 0, 1, 5);
    g->setColumnStretch(1, 1);
    // OK stores; Esc and the close box leave with nothing stored.
    DefineBotoesDialogo(OK, nullptr);
}

void frmPlanoCapitulosSucessoras::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    if (!m_carregado)
        Form_Load();
}

void frmPlanoCapitulosSucessoras::Form_Load()
{
    // Set before the reading and kept even when the link is not found, so a later show neither
    // reads again nor repeats the message.
    m_carregado = true;
    SucessorasAlteradas = false;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    setWindowTitle(Linguagens2::Traduz(14003));
    Label3->setText(Linguagens2::Traduz(433) + QStringLiteral(": "));
    Label4->setText(Linguagens2::Traduz(548) + QStringLiteral(": "));
    Eliminar->setCaption(Linguagens2::Traduz(315));
    OK->setCaption(Linguagens2::Traduz(414));
    try {
        m_tabelas = planning::TabelasPlano::doPlaneamento(PlaneamentoID);
        m_ligacao = planning::leLigacao(DbOrcamento, m_tabelas, ID);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoCapitulosSucessoras:" << erro.what();
        // A failed read is handled like a link that is gone, with the cause in the log. The reset
        // also drops the copy of an earlier load, since Ok_Click may run this method again.
        m_ligacao.reset();
    }
    if (!m_ligacao) {
        // Nothing left to edit: the dialog says so and its OK only closes it.
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoLigacaoApagada), MsgBoxCentrada::Aviso);
        for (QWidget *w : {static_cast<QWidget *>(Combo1), static_cast<QWidget *>(Text1), static_cast<QWidget *>(VScroll1),
                           static_cast<QWidget *>(Eliminar)})
            w->setEnabled(false);
        Label1->setText(Linguagens2::Traduz(576) + QStringLiteral(" ?"));
        Label2->setText(Linguagens2::Traduz(577) + QStringLiteral(" ?"));
        return;
    }
    Label1->setText(Linguagens2::Traduz(576) + QLatin1Char(' ') + m_ligacao->nomeDe);
    Label2->setText(Linguagens2::Traduz(577) + QLatin1Char(' ') + m_ligacao->nomePara);
    // A lag that does not read as one counts as none and is stored only by OK.
    m_valorBase = planning::formaNormalDesfasamento(m_ligacao->valor).isEmpty() ? QStringLiteral("0d") : m_ligacao->valor;
    Text1->setText(m_valorBase);
    {
        const QSignalBlocker b(Combo1);
        Combo1->clear();
        for (const char *t : Tipos)
            Combo1->addItem(QString::fromUtf8(t));
        // A stored type that is none of the four codes leaves the list with no choice; Ok_Click
        // then finds index -1 and keeps the stored type.
        int indice = -1;
        for (int i = 0; i < 4; ++i)
            if (m_ligacao->tipo == QLatin1String(kLigCodigos[i]))
                indice = i;
        Combo1->setCurrentIndex(indice);
    }
    {
        // Blocked because this may be a reload with the bar elsewhere: going from 4997 back to
        // 5000 would run VScroll1_Change and step the lag just loaded by -3.
        const QSignalBlocker b(VScroll1);
        VScroll1->setValue(5000);
    }
    ValorScrollAnterior = VScroll1->value();
    adjustSize();
}

QString frmPlanoCapitulosSucessoras::Candidato() const
{
    // Text without a normal form gives way to m_valorBase, so the spin steps on from the loaded
    // lag and OK stores no half-typed text.
    const QString normal = planning::formaNormalDesfasamento(Text1->text());
    return normal.isEmpty() ? m_valorBase : normal;
}

void frmPlanoCapitulosSucessoras::VScroll1_Change(int valor)
{
    if (!m_ligacao)
        return;
    // The value of a vertical bar falls as it moves up, so old minus new gives the sign: from 5000
    // to 4999 passes a step of 1, from 5000 to 5001 a step of -1.
    Text1->setText(planning::passoDesfasamento(Candidato(), ValorScrollAnterior - valor));
    ValorScrollAnterior = valor;
}

void frmPlanoCapitulosSucessoras::Ok_Click()
{
    if (!m_ligacao) {
        close();
        return;
    }
    const int indice = Combo1->currentIndex();
    const QString tipo = indice >= 0 && indice < 4 ? QString::fromLatin1(kLigCodigos[indice]) : m_ligacao->tipo;
    const QString valor = Candidato();
    // With nothing changed there is no lock check and no write, so OK also closes the dialog of a
    // locked budget. Candidato gives the normal form, so a lag stored in another spelling counts
    // as changed.
    if (tipo != m_ligacao->tipo || valor != m_ligacao->valor) {
        if (!AvisosPlano::PodeGravar(planning::orcamentoBloqueado(DbOrcamento)))
            return;
        try {
            const db::SaveResult r = planning::gravaLigacao(DbOrcamento, m_tabelas, *m_ligacao, tipo, valor);
            if (!MensagemGravacao::Avisa(r, MensagemGravacao::CamposDasCaixas({{QStringLiteral("tipo"), Combo1},
                                                                               {QStringLiteral("valor"), Text1}}))) {
                // Deleted meanwhile: said as every editor says it, and the dialog closes.
                if (r.outcome == db::SaveResult::Outcome::Gone) {
                    close();
                    return;
                }
                // Changed meanwhile: the dialog shows the link as it is stored now.
                Form_Load();
                return;
            }
            SucessorasAlteradas = true;
        } catch (const std::exception &erro) {
            // The lock is read again for the message, since it may have changed after the check
            // above.
            AvisosPlano::AvisaFalha("frmPlanoCapitulosSucessoras", erro, planning::orcamentoBloqueado(DbOrcamento));
            return;
        }
    }
    close();
}

void frmPlanoCapitulosSucessoras::Eliminar_Click()
{
    // The lock is checked before the question, so the user is not asked to confirm a deletion that
    // would be refused.
    if (!m_ligacao || !AvisosPlano::PodeGravar(planning::orcamentoBloqueado(DbOrcamento)))
        return;
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(17717), MsgBoxCentrada::SimNao) == MsgBoxCentrada::Sim) {
        try {
            planning::apagaLigacao(DbOrcamento, m_tabelas, ID);
        } catch (const std::exception &erro) {
            AvisosPlano::AvisaFalha("frmPlanoCapitulosSucessoras", erro, planning::orcamentoBloqueado(DbOrcamento));
            return;
        }
    }
    close();
    // The plan that opened the editor shows the link gone, whatever window is active by then.
    if (m_plano)
        QMetaObject::invokeMethod(m_plano, "Actualizar");
}
