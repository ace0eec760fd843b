/*
 * Asks for a group, a name and two lead times in days, then stores them as one new purchase in the
 * price database. The constructor builds and wires the controls; the first show runs Form_Load,
 * which fills the texts, defaults and group list. Ok_Click checks both times, then the
 * administrator mode, and then writes, leaving the dialog open whenever one of these fails. The
 * result travels through the global IdNovoRegisto, which is written on success alone, so an opener
 * that judges by it has to clear it beforehand.
 */
#include "planning/chapterplan/dialogs/frmPlanoCapitulosCriarNovaCompra.h"

#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "planning/chapterplan/dialogs/AvisosPlano.h"
#include "planning/schedule/RegistoPainelTarefa.h"
#include "planning/schedule/RegistoComprasTarefa.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace {

constexpr int kNovaCompraPrazoInvalido = 6488;

} // namespace

frmPlanoCapitulosCriarNovaCompra::frmPlanoCapitulosCriarNovaCompra(QWidget *parent)
    : ChildWindow(QStringLiteral("frmPlanoCapitulosCriarNovaCompra"), parent)
{
    const auto rotulo = [this](const char *nome, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    Label2 = rotulo("Label2", Linguagens2::Traduz(9401));
    Label1 = rotulo("Label1", Linguagens2::Traduz(9402));
    Label5 = rotulo("Label5", Linguagens2::Traduz(9392));
    Label6 = rotulo("Label6", Linguagens2::Traduz(9393));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMaxVisibleItems(40);
    Combo1->setMinimumWidth(ui::twips::toPixelsX(2175));
    const auto caixa = [this](const char *nome) {
        auto *c = new QLineEdit(this);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    Text4 = caixa("Text4");
    Text4->setMinimumWidth(ui::twips::toPixelsX(2655));
    Text5 = caixa("Text5");
    Text6 = caixa("Text6");
    // The spins step a week at a time; each writes its own value into its box.
    const auto spin = [this](const char *nome, QLineEdit *alvo) {
        auto *s = new QScrollBar(Qt::Vertical, this);
        s->setObjectName(QString::fromLatin1(nome));
        // Zero to 210 days is thirty weekly steps; a larger time can still be typed, since the box
        // itself has no such limit.
        s->setRange(0, 210);
        s->setSingleStep(7);
        s->setPageStep(7);
        // Set before the signal is connected, so this value reaches no box; Form_Load writes the
        // matching 14 itself.
        s->setValue(14);
        s->setFixedSize(ui::twips::toPixelsX(255), alvo->sizeHint().height());
        connect(s, &QScrollBar::valueChanged, alvo, [alvo](int v) { alvo->setText(QString::number(v)); });
        return s;
    };
    // The numbers cross here: VScroll2 drives Text5 and VScroll1 drives Text6.
    VScroll2 = spin("VScroll2", Text5);
    VScroll1 = spin("VScroll1", Text6);
    CommandB1 = CommandB::Novo(Linguagens2::Traduz(220), "CommandB1", this, true);
    Ok = CommandB::Novo(Linguagens2::Traduz(221), "Ok", this, true);
    const QString nome = objectName();
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    connect(CommandB1, &CommandB::Click, this, [this](int) { CommandB1_Click(); });

    auto *g = new QGridLayout(this);
    g->addWidget(Label2, 0, 0);
    g->addWidget(Label1, 0, 1);
    g->addWidget(Label5, 0, 2, 1, 2);
    g->addWidget(Label6, 0, 4, 1, 2);
    g->addWidget(Combo1, 1, 0);
    g->addWidget(Text4, 1, 1);
    g->addWidget(Text5, 1, 2);
    g->addWidget(VScroll2, 1, 3);
    g->addWidget(Text6, 1, 4);
    g->addWidget(VScroll1, 1, 5);
    auto *botoes = BarraBotoes::Linha({CommandB1, Ok});
    g->addLayout(botoes, 2, 0, 1, 6);
    g->setHorizontalSpacing(4);
    DefineBotoesDialogo(Ok, CommandB1);
}

void frmPlanoCapitulosCriarNovaCompra::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // A window can get further show events, for example when it is restored after being minimised;
    // loading again would overwrite what was typed.
    if (!m_carregado)
        Form_Load();
}

void frmPlanoCapitulosCriarNovaCompra::Form_Load()
{
    m_carregado = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    setWindowTitle(Linguagens2::Traduz(9403));
    Ok->setCaption(Linguagens2::Traduz(221));
    CommandB1->setCaption(Linguagens2::Traduz(220));
    Text4->setText(Linguagens2::Traduz(8158));
    Text5->setText(QStringLiteral("14"));
    Text6->setText(QStringLiteral("14"));
    try {
        // When the read fails the dialog still opens: m_grupos stays empty, the list index becomes
        // -1 and Ok_Click passes on no group.
        m_grupos = planning::gruposBase(DbBaseDados);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoCapitulosCriarNovaCompra:" << erro.what();
    }
    // Entries go in in the order of m_grupos, because Ok_Click uses the list index to find the
    // group's ID.
    Combo1->clear();
    for (const auto &[id, nome] : m_grupos)
        Combo1->addItem(nome);
    Combo1->setCurrentIndex(m_grupos.empty() ? -1 : 0);
    adjustSize();
}

void frmPlanoCapitulosCriarNovaCompra::Ok_Click()
{
    // A lead time is a whole number of days, or nothing.
    std::optional<qint64> prazos[2];
    QLineEdit *caixas[2] = {Text5, Text6};
    for (int i = 0; i < 2; ++i) {
        const QString t = caixas[i]->text().trimmed();
        // An empty box must be passed over before parsing, as a failed parse also gives no value:
        // empty passes on no time, while "abc" stops with the message.
        if (t.isEmpty())
            continue;
        prazos[i] = planning::inteiroNaoNegativo(t);
        if (!prazos[i]) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kNovaCompraPrazoInvalido).arg(caixas[i]->text()), MsgBoxCentrada::Aviso);
            return;
        }
    }
    if (!VerificaAdministrador())
        return;
    // The entry chosen, even when another group bears the same name.
    const int i = Combo1->currentIndex();
    // Index 1 takes m_grupos[1].first; index -1, with nothing chosen, becomes no group instead of
    // reading outside the vector.
    const std::optional<qint64> grupo = i >= 0 && i < int(m_grupos.size()) ? std::optional<qint64>(m_grupos[std::size_t(i)].first) : std::nullopt;
    try {
        IdNovoRegisto = int(planning::criaCompraBase(DbBaseDados, grupo, Text4->text(), prazos[0], prazos[1]));
    } catch (const std::exception &erro) {
        // The throw comes before the assignment, so IdNovoRegisto keeps its earlier value and the
        // entries stay on screen for another try.
        AvisosPlano::AvisaFalha("frmPlanoCapitulosCriarNovaCompra", erro, false);
        return;
    }
    close();
}

void frmPlanoCapitulosCriarNovaCompra::CommandB1_Click()
{
    close();
}
