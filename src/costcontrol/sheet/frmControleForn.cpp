/*
 * Edits one supply of a job: its supplier, type, amounts, notes, documentation states and
 * authorisation, stored through Fornecimento. The opener fills in the fields first; the first show
 * runs Form_Load, which either prepares a new record with the supplier list or reads the stored
 * one and hands it to MostraRegisto. The job, NumeroDocumento, NEncomenda and FORNECIMENTO make up
 * the key, and m_existe decides whether a save adds or updates. Ok_Click and NotaEncomenda_Click
 * both store through GravaFornecimento, which compares the entries with what was loaded and then
 * renews that baseline.
 */
#include "costcontrol/sheet/frmControleForn.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/AvaliacaoFornecedor.h"
#include "platform/ui/DialogHost.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kFornSemDireito = 6236;
constexpr int kFornNaoNumero = 6237;

void fornMensagem(int texto)
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(texto), MsgBoxCentrada::Ok);
}

QCheckBox *fornCaixa(int legenda, const char *nome, QWidget *pai)
{
    auto *c = new QCheckBox(Linguagens2::Traduz(legenda), pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

} // namespace

frmControleForn::frmControleForn(QWidget *parent) : ChildWindow(QStringLiteral("frmControleForn"), parent)
{
    setWindowTitle(Linguagens2::Traduz(7255));
    const auto rotulo = [this](const QString &texto, const char *nome) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    Label1 = rotulo(Linguagens2::Traduz(3025), "Label1");
    Label2 = rotulo(Linguagens2::Traduz(8180), "Label2");
    Label11 = rotulo(QString(), "Label11");
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Combo1->setMinimumContentsLength(40);
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Combo1->setVisible(false);
    Combo1->setEnabled(false);
    // Key presses on the list go through eventFilter, which turns typed letters into a search by
    // the start of the name.
    Combo1->installEventFilter(this);
    NovoFornecedor = CommandB::Novo(Linguagens2::Traduz(8259), "NovoFornecedor", this, true);
    NovoFornecedor->setEnabled(false);
    Label8 = rotulo(Linguagens2::Traduz(8260), "Label8");
    Text7 = new QLineEdit(this);
    Text7->setObjectName(QStringLiteral("Text7"));
    Text7->setVisible(false);

    Option1 = new QRadioButton(Linguagens2::Traduz(7255), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(Linguagens2::Traduz(8261), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3 = new QRadioButton(Linguagens2::Traduz(8262), this);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option3->setVisible(false);
    auto *tipos = new QButtonGroup(this);
    // The group makes the three types exclusive across the whole window. They start disabled and
    // open once a supplier is chosen or a record is shown.
    for (QRadioButton *o : {Option1, Option2, Option3}) {
        tipos->addButton(o);
        o->setEnabled(false);
    }
    Check10 = fornCaixa(8263, "Check10", this);
    Check10->setChecked(true);
    Check10->setEnabled(false);

    // Both amount boxes need the event filter: it types the decimal separator for "." and checks
    // the amount when the focus leaves.
    const auto caixa = [this](const char *nome) {
        auto *t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nome));
        t->setEnabled(false);
        t->setAlignment(Qt::AlignRight);
        t->installEventFilter(this);
        return t;
    };
    Text2 = caixa("Text2");
    Text1 = caixa("Text1");
    Text3 = new QPlainTextEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setEnabled(false);
    Text3->setTabChangesFocus(true);

    Check2 = fornCaixa(8264, "Check2", this);
    Label7 = rotulo(Linguagens2::Traduz(8265), "Label7");
    Check3 = fornCaixa(8266, "Check3", this);
    Check5 = fornCaixa(8267, "Check5", this);
    Check6 = fornCaixa(8268, "Check6", this);
    Check7 = fornCaixa(8269, "Check7", this);
    Check8 = fornCaixa(8267, "Check8", this);
    Check9 = fornCaixa(8269, "Check9", this);
    Check1 = fornCaixa(8270, "Check1", this);
    Check1->setEnabled(false);

    Ok = CommandB::Novo(Linguagens2::Traduz(8254), "Ok", this, true);
    Cancelar = CommandB::Novo(Linguagens2::Traduz(116), "Cancelar", this, true);
    Eliminar = CommandB::Novo(Linguagens2::Traduz(315), "Eliminar", this, true);
    NotaEncomenda = CommandB::Novo(Linguagens2::Traduz(8271), "NotaEncomenda", this, true);
    UserControl12 = CommandB::Novo(Linguagens2::Traduz(8272), "UserControl12", this, true);
    UserControl12->setEnabled(false);
    UserControl13 = CommandB::Novo(Linguagens2::Traduz(8273), "UserControl13", this, true);
    UserControl14 = CommandB::Novo(Linguagens2::Traduz(8274), "UserControl14", this, true);
    UserControl15 = CommandB::Novo(Linguagens2::Traduz(8275), "UserControl15", this, true);

    // Layout: the work and supplier on top, then the name, the type, the amounts and notes, the
    // documents and the authorisation, and the commands at the foot.
    auto *topo = new QGridLayout;
    topo->addWidget(Label1, 0, 0, 1, 3);
    topo->addWidget(Label11, 0, 3, Qt::AlignRight);
    topo->addWidget(Label2, 1, 0);
    topo->addWidget(Combo1, 1, 1, 1, 2);
    topo->addWidget(NovoFornecedor, 1, 3);
    topo->addWidget(Label8, 2, 0);
    topo->addWidget(Text7, 2, 1, 1, 3);
    auto *pastas = new QHBoxLayout;
    pastas->addWidget(UserControl13, 1);
    pastas->addWidget(UserControl14);
    pastas->addWidget(UserControl15);
    topo->addLayout(pastas, 3, 0, 1, 4);
    topo->setColumnStretch(2, 1);

    auto *tipo = new QHBoxLayout;
    tipo->addWidget(Option1);
    tipo->addWidget(Option2);
    tipo->addWidget(Option3);
    tipo->addStretch();
    tipo->addWidget(Check10);

    auto *valores = new QGridLayout;
    auto *l2 = rotulo(Linguagens2::Traduz(8276), "LabelOrcamentado");
    auto *l1 = rotulo(Linguagens2::Traduz(8277), "LabelAdjudicacao");
    auto *l3 = rotulo(Linguagens2::Traduz(7235), "LabelObs");
    l2->setBuddy(Text2);
    l1->setBuddy(Text1);
    l3->setBuddy(Text3);
    valores->addWidget(l2, 0, 0);
    valores->addWidget(Text2, 0, 1);
    valores->addWidget(l1, 0, 2);
    valores->addWidget(Text1, 0, 3);
    valores->addWidget(l3, 1, 0, Qt::AlignTop);
    valores->addWidget(Text3, 1, 1, 1, 3);
    valores->setColumnStretch(1, 1);
    valores->setColumnStretch(3, 1);

    auto *seguranca = new QGroupBox(Linguagens2::Traduz(8278), this);
    seguranca->setObjectName(QStringLiteral("FrameSeguranca"));
    auto *ls = new QVBoxLayout(seguranca);
    for (QCheckBox *c : {Check5, Check6, Check7})
        ls->addWidget(c);
    auto *qualidade = new QGroupBox(Linguagens2::Traduz(7259), this);
    qualidade->setObjectName(QStringLiteral("FrameQualidade"));
    auto *lq = new QVBoxLayout(qualidade);
    for (QCheckBox *c : {Check8, Check9})
        lq->addWidget(c);
    lq->addStretch();
    auto *documentos = new QHBoxLayout;
    documentos->addWidget(seguranca, 1);
    documentos->addWidget(qualidade, 1);

    auto *autorizacao = new QGridLayout;
    auto *la = rotulo(Linguagens2::Traduz(8279), "LabelAutorizacao");
    autorizacao->addWidget(Check3, 0, 0, 1, 2);
    autorizacao->addWidget(Check1, 0, 2, 1, 2);
    autorizacao->addWidget(Check2, 1, 0);
    autorizacao->addWidget(la, 1, 1);
    autorizacao->addWidget(Label7, 1, 2, 1, 2);
    autorizacao->setColumnStretch(2, 1);

    auto *botoes = BarraBotoes::Linha({Eliminar, Ok, Cancelar}, {UserControl12, NotaEncomenda});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addLayout(tipo);
    layout->addLayout(valores, 1);
    layout->addLayout(documentos);
    layout->addLayout(autorizacao);
    layout->addLayout(botoes);
    DefineBotoesDialogo(Ok, Cancelar);

    const QString nome = objectName();
    // Ties a button to a member function and runs it inside GuardaEvento under the window's and
    // the handler's names. The handler string is separate from the pointer, so both have to be
    // changed together when a method is renamed.
    const auto liga = [this, nome](CommandB *b, const char *handler, void (frmControleForn::*f)()) {
        connect(b, &CommandB::Click, this, [this, nome, handler, f](int) { GuardaEvento(nome, handler, [&] { (this->*f)(); }); });
    };
    liga(Ok, "Ok_Click", &frmControleForn::Ok_Click);
    liga(Cancelar, "Cancelar_Click", &frmControleForn::Cancelar_Click);
    liga(Eliminar, "Eliminar_Click", &frmControleForn::Eliminar_Click);
    liga(NotaEncomenda, "NotaEncomenda_Click", &frmControleForn::NotaEncomenda_Click);
    liga(NovoFornecedor, "NovoFornecedor_Click", &frmControleForn::NovoFornecedor_Click);
    liga(UserControl12, "UserControl12_Click", &frmControleForn::UserControl12_Click);
    liga(UserControl13, "UserControl13_Click", &frmControleForn::UserControl13_Click);
    liga(UserControl14, "UserControl14_Click", &frmControleForn::UserControl14_Click);
    liga(UserControl15, "UserControl15_Click", &frmControleForn::UserControl15_Click);
    // Bound to clicked, not toggled: only the user's own click checks the right and stamps the
    // label. Ticks set by code, as in MostraRegisto, pass without running Check2_Click.
    connect(Check2, &QCheckBox::clicked, this, [this, nome] { GuardaEvento(nome, "Check2_Click", [&] { Check2_Click(); }); });
    // Changing the type toggles two buttons, the one released and the one pressed. Only the
    // pressed one applies its rules, otherwise AplicaTipo would run twice for one choice.
    connect(Option1, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            AplicaTipo();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            AplicaTipo();
    });
    connect(Check10, &QCheckBox::toggled, this, [this](bool marcado) {
        NotaEncomenda->setCaption(marcado ? Linguagens2::Traduz(8280) : Linguagens2::Traduz(8271));
    });
    // One documentation state at most in each group; clearing one touches nothing else.
    const auto exclusivas = [this](std::initializer_list<QCheckBox *> grupo) {
        // The list's elements last only for this call, so they are copied into a vector that each
        // connection then keeps for itself.
        const std::vector<QCheckBox *> caixas(grupo);
        for (QCheckBox *c : caixas)
            connect(c, &QCheckBox::toggled, this, [c, caixas](bool marcado) {
                // Clearing the other boxes below makes them emit toggled(false), which ends here.
                // Without this return, each cleared box would clear the one just ticked.
                if (!marcado)
                    return;
                for (QCheckBox *outra : caixas)
                    if (outra != c)
                        outra->setChecked(false);
            });
    };
    exclusivas({Check5, Check6, Check7});
    exclusivas({Check8, Check9});
    // activated comes only from a choice by the user. Filling the list or setting its index to -1
    // in CarregaFornecedores therefore never picks a supplier.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this,
            [this, nome](int i) { GuardaEvento(nome, "Combo1_Click", [&] { EscolheFornecedor(i); }); });
    // Runs at each keystroke and also when Form_Load puts a name in the box. The supply's name
    // follows the text, and emptying the box locks the other entries again.
    connect(Text7, &QLineEdit::textChanged, this, [this](const QString &texto) {
        FORNECIMENTO = texto;
        UserControl13->setCaption(texto);
        ActivaEntradas(!texto.isEmpty());
    });
    resize(620, 560);
    resize(size().expandedTo(minimumSizeHint()));
}

void frmControleForn::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    if (m_carregada)
        return;
    // The load waits for the first show because the opener sets the key and the mode after the
    // constructor has run. Marking it first keeps a second show from reloading over the user's
    // edits.
    m_carregada = true;
    GuardaEvento(objectName(), "Form_Load", [&] { Form_Load(); });
}

// Only a stored "1", spaces aside, grants the right; a missing entry falls back to "0" and refuses
// it.
bool frmControleForn::PodeAutorizar()
{
    return FuncoesPublicas::LerAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"),
                                           QStringLiteral("Obras-autorizarfornecimentos"), QStringLiteral("0"))
               .trimmed()
           == QLatin1String("1");
}

QString frmControleForn::NomeFornecedor() const
{
    return m_nomeFornecedor;
}

// Puts the opener's fields on the window in a fixed order: the mode decides what is visible, then
// the new or the stored record is filled in, and only then are the amounts copied as the texts to
// fall back on. Copied earlier, they would hold empty boxes, and a rejected entry would wipe the
// amount.
void frmControleForn::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    DialogoCancelado = true;
    Ok->setEnabled(true);
    FornecimentoFoiEliminado = false;
    NotaEmitida = false;
    // The button's caption before any supply name is put on it. GravaFornecimento sends a name
    // only when the caption differs from this one, so the plain button text is not stored as a
    // name.
    m_legendaInicial = UserControl13->Caption();
    Label1->setText(Linguagens2::Traduz(3025) + obra);
    m_nomeFornecedor = Fornecedor;
    Label2->setText(Linguagens2::Traduz(8180) + Fornecedor);
    // The order number appears from the second order on: an existing supply with NEncomenda 2
    // shows "#2", while a first order or a new supply shows nothing.
    Label11->setText(NEncomenda >= 2 && !NovoFornecimento ? QStringLiteral("#") + QString::number(NEncomenda) : QString());
    UserControl14->setVisible(!NovoFornecimento);
    UserControl15->setVisible(NovoFornecimento);
    Label8->setVisible(ModoControloCustos);
    // Has to follow the two lines that show one button or the other by NovoFornecimento, since in
    // this mode none of the three may stay visible.
    if (ModoControloCustos) {
        for (CommandB *b : {UserControl13, UserControl14, UserControl15})
            b->setVisible(false);
    }
    Check2->setEnabled(PodeAutorizar());
    // The order note and the supplier data are other windows: until they are part of the
    // program their commands say so.
    if (!WindowRegistry::isRegistered(QStringLiteral("frmNotaEncomenda"))) {
        NotaEncomenda->setEnabled(false);
        NotaEncomenda->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    }
    if (NovoFornecimento) {
        Combo1->setVisible(true);
        Text7->setVisible(ModoControloCustos);
        Check1->setVisible(false);
        Eliminar->setVisible(false);
        for (QCheckBox *c : {Check2, Check3})
            c->setChecked(false);
        setWindowTitle(Linguagens2::Traduz(8281));
        // The third type is hidden and stands for "not chosen yet". While it is checked, Ok_Click
        // and NotaEncomenda_Click refuse to go on, so the user has to pick one of the two visible
        // types.
        Option3->setChecked(true);
        NovoFornecedor->setVisible(true);
        if (!FORNECIMENTO.isEmpty()) {
            if (ModoControloCustos)
                Text7->setText(FORNECIMENTO);
            else
                ProcuraPastaFornecimento();
        }
        CarregaFornecedores();
        // Amounts an opener brings count as typed: they are the supply's.
        Text1->setText(ValorAdjudicado);
        Text2->setText(ValorOrcamentado);
    } else {
        setWindowTitle(FORNECIMENTO);
        NovoFornecedor->setVisible(false);
        Text7->setVisible(false);
        CarregaFornecimento();
    }
    m_valorAnterior[0] = Text1->text();
    m_valorAnterior[1] = Text2->text();
    // Only amounts read from a stored supply count as loaded. For a new one each amount is sent at
    // the save, even when the user leaves the opener's figure as it is.
    if (!NovoFornecimento) {
        m_valorCarregado[0] = Text1->text();
        m_valorCarregado[1] = Text2->text();
    }
    NotaEncomenda->setCaption(Check10->isChecked() ? Linguagens2::Traduz(8280) : Linguagens2::Traduz(8271));
    VerificaConclusao();
    resize(size().expandedTo(minimumSizeHint()));
}

// Reads the supply by its full key and shows it. When there is no row for the key, the window
// turns into the entry of a new record: fields open, type still to be chosen, nothing to delete.
void frmControleForn::CarregaFornecimento()
{
    std::optional<Fornecimento::Registo> r;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        r = Fornecimento::Le(base, {obra, NumeroDocumento, NEncomenda, FORNECIMENTO});
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
    // Number 0 means that no supplier is set, so the list is offered here as it is for a new
    // supply.
    if (NumeroDocumento == 0) {
        CarregaFornecedores();
        Combo1->setVisible(true);
        Combo1->setEnabled(true);
        NovoFornecedor->setVisible(true);
        NovoFornecedor->setEnabled(true);
    }
    if (!r) {
        // A key with no row (a supplier invoiced without a supply, a row deleted meanwhile) is
        // a new record of that key: the save adds it, and there is nothing to delete.
        m_existe = false;
        Eliminar->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{Text1, Text2, Text3, Option1, Option2})
            w->setEnabled(true);
        Option3->setChecked(true);
        if (!FORNECIMENTO.isEmpty())
            UserControl13->setCaption(FORNECIMENTO);
        return;
    }
    MostraRegisto(*r);
}

// Fills the window from a stored record, both at the load and after a save that was refused. It
// only ticks documentation boxes and never clears them, so a caller showing a second record has to
// clear them first, as MostraGuardado does.
void frmControleForn::MostraRegisto(const Fornecimento::Registo &registo)
{
    const Fornecimento::Registo *r = &registo;
    m_existe = true;
    m_registo = registo;
    m_id = r->id;
    if (!r->chave.fornecimento.isEmpty()) {
        UserControl13->setCaption(r->chave.fornecimento);
        if (ModoControloCustos)
            Label8->setText(Linguagens2::Traduz(8282) + r->chave.fornecimento);
    }
    Text1->setText(Fornecimento::MostraValor(r->valoradjudicacao));
    Text2->setText(Fornecimento::MostraValor(r->valororcamento));
    Text3->setPlainText(r->observacoes);
    Check1->setChecked(r->terminado);
    // The type comes before the documentation states because checking Option1 ticks Check7 through
    // AplicaTipo. A stored seguranca of 1 then ticks Check5, and the exclusive group clears Check7
    // again.
    if (r->eFornecedor) {
        Option1->setChecked(true);
        Check7->setChecked(true);
    } else {
        Option2->setChecked(true);
    }
    Check3->setChecked(r->fornecedordemo);
    // States count from 1 and the array from 0: a seguranca of 2 takes element 1, Check6. The
    // range test keeps 0, which means no state, and any unknown number from indexing outside the
    // array.
    if (r->seguranca >= 1 && r->seguranca <= 3)
        std::array<QCheckBox *, 3>{Check5, Check6, Check7}[std::size_t(r->seguranca - 1)]->setChecked(true);
    if (r->qualidade >= 1 && r->qualidade <= 2)
        std::array<QCheckBox *, 2>{Check8, Check9}[std::size_t(r->qualidade - 1)]->setChecked(true);
    for (QWidget *w : std::initializer_list<QWidget *>{Option1, Option2})
        w->setEnabled(true);
    // AplicaAutorizacao writes the current user and today's date into Label7, so the stored name
    // and date have to be written after it. The other order would show the reader as the one who
    // authorised.
    if (!r->autorizacaonome.isEmpty()) {
        Check2->setChecked(true);
        AplicaAutorizacao();
        Label7->setText(r->autorizacaonome + QStringLiteral(" (") + r->autorizacaodata + QLatin1Char(')'));
    } else {
        for (QWidget *w : std::initializer_list<QWidget *>{Text1, Text2, Text3})
            w->setEnabled(true);
        Check2->setChecked(false);
    }
    // Comes last because an invoiced supply must not be deleted, whether it is authorised or not;
    // without an authorisation, AplicaAutorizacao and its own test have not run here.
    if (FornecimentoFacturado)
        Eliminar->setEnabled(false);
}

// Applies what each type brings with it. Option1 ticks Check7 and shuts off the contract box;
// Option2 opens that box and ticks it, which also changes the order button's caption. With Option3
// nothing changes.
void frmControleForn::AplicaTipo()
{
    if (Option1->isChecked()) {
        Check7->setChecked(true);
        Check10->setChecked(false);
        Check10->setEnabled(false);
    } else if (Option2->isChecked()) {
        Check10->setEnabled(true);
        Check10->setChecked(true);
    }
}

// Locks or opens the window by the state of Check2: an authorised supply keeps its amounts, notes,
// type and name fixed, and UserControl12 works only then. Nothing is stored here; the stamp is
// made at the save.
void frmControleForn::AplicaAutorizacao()
{
    const bool autorizado = Check2->isChecked();
    if (autorizado)
        Label7->setText(FuncoesPublicas::UtilizadorActual() + QStringLiteral(" (") + Relogio::Hoje().toString(QStringLiteral("dd/MM/yyyy"))
                        + QLatin1Char(')'));
    else
        Label7->setText(Linguagens2::Traduz(8265));
    for (QWidget *w : std::initializer_list<QWidget *>{Text1, Text2, Text3, Eliminar, Option1, Option2, UserControl13, UserControl14})
        w->setEnabled(!autorizado);
    UserControl12->setEnabled(autorizado);
    // The loop above enables Eliminar whenever there is no authorisation. This takes it back for
    // an invoiced supply and for one that has no stored row to delete.
    if (FornecimentoFacturado || !m_existe)
        Eliminar->setEnabled(false);
}

void frmControleForn::Check2_Click()
{
    // The right is read again at every click: it may have been withdrawn since the window opened.
    if (!PodeAutorizar()) {
        // The click has already changed the box, so it is turned back to what it showed before.
        // Returning before AplicaAutorizacao leaves the locks and the label as they were.
        Check2->setChecked(!Check2->isChecked());
        Check2->setEnabled(false);
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFornSemDireito), MsgBoxCentrada::Aviso);
        return;
    }
    AplicaAutorizacao();
    if (!Check2->isChecked() && !m_nomeFornecedor.isEmpty() && NumeroDocumento != 0)
        for (QRadioButton *o : {Option1, Option2, Option3})
            o->setEnabled(true);
}

void frmControleForn::ActivaEntradas(bool activas)
{
    for (QWidget *w : std::initializer_list<QWidget *>{Combo1, Text1, Text2, Text3, Option1, Option2, Option3, NovoFornecedor})
        w->setEnabled(activas);
}

// Returns true only for keys it has dealt with itself, which the box or the list then never sees.
// Everything else goes on to the base class.
bool frmControleForn::eventFilter(QObject *objecto, QEvent *evento)
{
    if ((objecto == Text1 || objecto == Text2) && evento->type() == QEvent::KeyPress) {
        // "." types the user's decimal separator, whichever the regional settings use.
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // With a comma as the separator, typing 12.5 gives "12,5". Combinations with Ctrl or Alt
        // are left alone so that shortcuts keep working.
        if (tecla->text() == QLatin1String(".") && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            auto *caixa = static_cast<QLineEdit *>(objecto);
            caixa->insert(FuncoesPublicas::regionalSettings().decimalPoint());
            return true;
        }
    }
    // Checks the amount but lets the event go on: the box still has to handle losing the focus
    // itself.
    if ((objecto == Text1 || objecto == Text2) && evento->type() == QEvent::FocusOut)
        SaiValor(static_cast<QLineEdit *>(objecto));
    if (objecto == Combo1 && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Backspace) {
            ProcuraTeclado(QStringLiteral("\b"));
            return true;
        }
        // Printable characters feed the search and stop here, so the list's own key search does
        // not change the selection. Enter, Tab and the arrows keep their usual effect.
        if (!tecla->text().isEmpty() && tecla->text().at(0).isPrint()) {
            ProcuraTeclado(tecla->text());
            return true;
        }
    }
    return ChildWindow::eventFilter(objecto, evento);
}

// Checks an amount when its box is left. A valid one is rewritten with two decimals, so "12,5"
// becomes "12,50" where the comma is the separator, and becomes the text to fall back on. An empty
// box is accepted, and so the fallback becomes empty too.
void frmControleForn::SaiValor(QLineEdit *caixa)
{
    const int i = caixa == Text1 ? 0 : 1;
    const QString texto = caixa->text().trimmed();
    if (texto.isEmpty()) {
        m_valorAnterior[i] = QString();
        return;
    }
    const std::optional<double> valor = FuncoesPublicas::LeNumero(texto);
    if (!valor || !FuncoesPublicas::MontanteAceite(*valor)) {
        // The last accepted text goes back before the message appears, so the box already holds a
        // valid amount while the message is open. The message still quotes the rejected text from
        // its own copy.
        const QSignalBlocker bloqueio(caixa);
        caixa->setText(m_valorAnterior[i]);
        if (!valor)
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFornNaoNumero).arg(texto), MsgBoxCentrada::Aviso);
        else
            FuncoesPublicas::AvisaNumeroGrande(texto);
        return;
    }
    caixa->setText(FuncoesPublicas::FormataNumero(*valor, 2));
    m_valorAnterior[i] = caixa->text();
}

// Reads the whole list before touching the combo, so a failed read leaves the earlier entries in
// place. Each entry carries the supplier's number as its data, which EscolheFornecedor reads back.
void frmControleForn::CarregaFornecedores()
{
    std::vector<std::pair<qint64, QString>> lista;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        lista = Fornecimento::Fornecedores(base);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    Combo1->clear();
    m_prefixo.clear();
    for (const auto &[codigo, nome] : lista)
        Combo1->addItem(nome, codigo);
    FuncoesPublicas::AjustaAlturaListaCombo(Combo1, 40);
    // Adding the first entry to an empty combo selects it; going back to -1 makes sure that no
    // supplier appears chosen before the user picks one.
    Combo1->setCurrentIndex(-1);
    if (lista.empty())
        fornMensagem(8283);
}

// Gathers the typed letters and scrolls the open list to the first name that starts with them: "c"
// and then "o" looks for "co". It only scrolls, the choice stays with the user. A letter without a
// match still stays in the prefix, and Backspace empties the whole prefix, not just its last
// letter.
int frmControleForn::ProcuraTeclado(const QString &tecla)
{
    if (tecla == QLatin1String("\b")) {
        m_prefixo.clear();
        return -1;
    }
    m_prefixo += tecla.toLower();
    for (int i = 0; i < Combo1->count(); ++i)
        if (Combo1->itemText(i).startsWith(m_prefixo, Qt::CaseInsensitive)) {
            Combo1->view()->scrollTo(Combo1->model()->index(i, 0), QAbstractItemView::PositionAtTop);
            return i;
        }
    return -1;
}

// Takes over the chosen supplier and looks up the orders it already has for this job. If the user
// declines another order, or the lookup fails, NumeroDocumento goes back to 0, which the rest of
// the window treats as no supplier.
void frmControleForn::EscolheFornecedor(int indice)
{
    if (indice < 0 || indice >= Combo1->count())
        return;
    NumeroDocumento = int(Combo1->itemData(indice).toLongLong());
    m_nomeFornecedor = Combo1->itemText(indice);
    Fornecedor = m_nomeFornecedor;
    Label2->setText(Linguagens2::Traduz(8180) + m_nomeFornecedor);
    Fornecimento::Encomendas encomendas;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        encomendas = Fornecimento::EncomendasFornecedor(base, obra, NumeroDocumento);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        NumeroDocumento = 0;
        return;
    }
    if (encomendas.quantas > 0) {
        const QString pergunta = Linguagens2::Traduz(8284) + QString::number(encomendas.quantas)
                                 + Linguagens2::Traduz(8285) + QStringLiteral("\n\n")
                                 + Linguagens2::Traduz(8286);
        if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::PerguntaSimNao) != MsgBoxCentrada::Sim)
            NumeroDocumento = 0;
        NEncomenda = *encomendas.proxima;
    }
    // Another user may add an order of the same supplier before this one is stored: its number
    // is taken again at the save.
    m_encomendaNova = NumeroDocumento != 0;
    // The evaluation only warns: the chosen supplier stays chosen whatever the message says.
    if (const auto aviso = FuncoesPublicas::AvisoAvaliacaoFornecedor(FuncoesPublicas::VerificaAvaliacaoFornecedor(NumeroDocumento)))
        MsgBoxCentrada::MostraMensagem(*aviso, MsgBoxCentrada::Critico);
    if (NumeroDocumento != 0)
        for (QRadioButton *o : {Option1, Option2, Option3})
            o->setEnabled(true);
}

void frmControleForn::NovoFornecedor_Click()
{
    fornMensagem(8287);
}

// Warns when the supplier's licence text is blank and, where the supplier window is registered,
// opens it so the text can be filled in. It returns nothing, so the callers carry on with the save
// whatever the user does there.
void frmControleForn::VerificaAlvara()
{
    if (!Check10->isChecked())
        return;
    std::optional<QString> alvara;
    QString nome;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        alvara = Fornecimento::Alvara(base, NumeroDocumento);
        nome = Fornecimento::NomeFornecedor(base, NumeroDocumento);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    // No value and a blank text are different cases: without a value there is nothing to warn
    // about and the check ends quietly, while a text of only spaces counts as blank.
    if (!alvara || !alvara->trimmed().isEmpty())
        return;
    fornMensagem(8288);
    const QString dados = QStringLiteral("frmFDadosFornecedor");
    if (!WindowRegistry::isRegistered(dados))
        return;
    ChildWindow *janela = WindowRegistry::create(dados);
    if (!janela)
        return;
    // Set before runModal, which returns only once the window is finished; anything set later
    // would come too late for the user.
    janela->setProperty("NFornecedor", qlonglong(NumeroDocumento));
    janela->setWindowTitle(nome);
    if (QWidget *consulta = janela->findChild<QWidget *>(QStringLiteral("CommandB1")))
        consulta->setEnabled(false);
    ui::dialogHost().runModal(*janela);
    janela->close();
    janela->deleteLater();
}

// Stores the entries and returns true only when the record was saved; both callers stop on false.
// Messages are shown here, so a caller need not add its own.
bool frmControleForn::GravaFornecimento()
{
    // An existing supply stays with its supplier: without one there is nothing to keep it by.
    if (NumeroDocumento == 0 && !NovoFornecimento && m_existe) {
        fornMensagem(8289);
        return false;
    }
    // An amount whose text still equals the loaded one is sent as no value, so the shown text is
    // not read back as if it were a new figure. A changed box that is empty or cannot be read
    // counts as 0.
    const auto valor = [this](QLineEdit *caixa, int i) -> std::optional<double> {
        if (m_existe && caixa->text() == m_valorCarregado[i])
            return std::nullopt;
        return FuncoesPublicas::LeNumero(caixa->text().trimmed()).value_or(0.0);
    };
    Fornecimento::Gravacao g;
    g.chave = {obra, NumeroDocumento, NEncomenda, FORNECIMENTO};
    const QString legenda = UserControl13->Caption();
    if (legenda != m_legendaInicial)
        g.fornecimento = legenda;
    g.valoradjudicacao = valor(Text1, 0);
    g.valororcamento = valor(Text2, 1);
    g.observacoes = Text3->toPlainText();
    g.eFornecedor = Option1->isChecked();
    g.fornecedordemo = Check3->isChecked();
    g.terminado = Check1->isChecked();
    // The reverse of the numbering in MostraRegisto: Check6 ticked gives 2, and no box ticked
    // gives 0. The two places have to change together.
    g.seguranca = Check5->isChecked() ? 1 : Check6->isChecked() ? 2 : Check7->isChecked() ? 3 : 0;
    g.qualidade = Check8->isChecked() ? 1 : Check9->isChecked() ? 2 : 0;
    // The authorisation is stamped only by a user holding the right, at this save; anyone else
    // leaves it as stored.
    if (PodeAutorizar()) {
        // Two empty texts withdraw the authorisation. That differs from leaving the value unset,
        // which happens for a user without the right.
        if (Check2->isChecked())
            g.autorizacao = std::pair{FuncoesPublicas::UtilizadorActual(), Relogio::Hoje().toString(QStringLiteral("dd/MM/yyyy"))};
        else
            g.autorizacao = std::pair{QString(), QString()};
    }
    g.encomendaNova = m_encomendaNova;
    Fornecimento::Gravado gravado;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        // An existing record goes in with the copy that was loaded, a new one with a null pointer.
        gravado = Fornecimento::Grava(base, m_existe ? &m_registo : nullptr, g);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        return false;
    }
    // A refused save reports the fields under the labels the user sees. Unless the row is gone,
    // the window then shows what is stored now, in place of the user's entries.
    if (!gravado.resultado.saved()) {
        MensagemGravacao::Avisa(gravado.resultado, CamposMostrados());
        if (gravado.resultado.outcome == db::SaveResult::Outcome::Gone) {
            // Nothing is left to edit: the sheet drops the supply as deleted.
            FornecimentoFoiEliminado = true;
            DialogoCancelado = true;
            close();
        } else {
            MostraGuardado();
        }
        return false;
    }
    // From here on the window edits the row just stored, so a second save updates it and does not
    // add another. The order number comes from the result because the save may have taken a
    // different one from the number shown at the choice.
    m_existe = true;
    m_id = gravado.id;
    m_registo.id = gravado.id;
    m_registo.carregado = gravado.registo;
    m_encomendaNova = false;
    NEncomenda = gravado.nEncomenda;
    NovoFornecimento = false;
    if (g.fornecimento)
        FORNECIMENTO = *g.fornecimento;
    // Caption and amounts become the new baseline, so that a further save sends only what changes
    // after this one.
    m_legendaInicial = legenda;
    m_valorCarregado[0] = Text1->text();
    m_valorCarregado[1] = Text2->text();
    return true;
}

// Links the database field names to the labels used in the save messages. The first text of each
// entry is a field name, not wording for the user, so it must not be translated. The amounts also
// bring a function that formats them; the other fields have none.
std::vector<MensagemGravacao::Campo> frmControleForn::CamposMostrados() const
{
    const auto montante = [](const db::Value &v) { return Fornecimento::MostraValor(v); };
    return {{QStringLiteral("valoradjudicacao"), Linguagens2::Traduz(8013), montante},
            {QStringLiteral("valororcamento"), Linguagens2::Traduz(8290), montante},
            {QStringLiteral("Observacoes"), Linguagens2::Traduz(7233), {}},
            {QStringLiteral("FORNECIMENTO"), Linguagens2::Traduz(7255), {}},
            {QStringLiteral("Fornecedor"), Linguagens2::Traduz(591), {}},
            {QStringLiteral("EFornecedor"), Linguagens2::Traduz(8291), {}},
            {QStringLiteral("fornecedordemo"), Check3->text(), {}},
            {QStringLiteral("seguranca"), Linguagens2::Traduz(145), {}},
            {QStringLiteral("qualidade"), Linguagens2::Traduz(7259), {}},
            {QStringLiteral("terminado"), Check1->text(), {}},
            {QStringLiteral("autorizacaonome"), Linguagens2::Traduz(8292), {}},
            {QStringLiteral("autorizacaodata"), Linguagens2::Traduz(8292), {}}};
}

// Reads the record again by its id, which still finds it when its supplier, order number or name
// has been changed elsewhere.
void frmControleForn::MostraGuardado()
{
    std::optional<Fornecimento::Registo> r;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        r = Fornecimento::LePorId(base, m_id);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    if (!r)
        return;
    // MostraRegisto only ticks the states it finds, so a stored 0 would leave the user's unsaved
    // tick standing without this clearing.
    for (QCheckBox *c : {Check1, Check2, Check3, Check5, Check6, Check7, Check8, Check9})
        c->setChecked(false);
    MostraRegisto(*r);
    // The amounts just read become both the fallback text and the loaded text; left untouched,
    // they count as unchanged at the next save.
    m_valorAnterior[0] = m_valorCarregado[0] = Text1->text();
    m_valorAnterior[1] = m_valorCarregado[1] = Text2->text();
}

// Checks from the cheapest to the final step: a type must be chosen, a missing supplier confirmed
// and the licence looked at before anything is stored. When the save fails the window stays open
// for correction, except when the row is gone, in which case GravaFornecimento has closed it.
void frmControleForn::Ok_Click()
{
    if (Option3->isChecked()) {
        fornMensagem(8293);
        return;
    }
    // Only a new record may go without a supplier, and only after this question. For an existing
    // one GravaFornecimento refuses by itself.
    if ((NovoFornecimento || !m_existe) && NumeroDocumento == 0) {
        const QString pergunta = Linguagens2::Traduz(8294) + QLatin1Char('\n')
                                 + Linguagens2::Traduz(8295);
        if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::Pergunta | MsgBoxCentrada::OkCancelar) != MsgBoxCentrada::RespostaOk)
            return;
    }
    if (Option2->isChecked())
        VerificaAlvara();
    if (!GravaFornecimento())
        return;
    close();
}

void frmControleForn::Cancelar_Click()
{
    DialogoCancelado = true;
    close();
}

// Deletes by id after a confirmation. FornecimentoFoiEliminado is set only once the deletion has
// gone through, so after a failure the window stays open and reports nothing deleted.
void frmControleForn::Eliminar_Click()
{
    if (!m_existe)
        return;
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(8296), MsgBoxCentrada::Pergunta | MsgBoxCentrada::OkCancelar) != MsgBoxCentrada::RespostaOk)
        return;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        Fornecimento::Elimina(base, m_id);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    FornecimentoFoiEliminado = true;
    DialogoCancelado = true;
    close();
}

void frmControleForn::NotaEncomenda_Click()
{
    if (Option3->isChecked()) {
        fornMensagem(8293);
        return;
    }
    if (Option2->isChecked())
        VerificaAlvara();
    if (NumeroDocumento == 0)
        return;
    const QString forma = QStringLiteral("frmNotaEncomenda");
    // Tested before the save, so that nothing is stored for the sake of a note that cannot be
    // opened.
    if (!WindowRegistry::isRegistered(forma)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    // The save comes before the note is filled in because it settles the order number and the
    // supply's name, and both are passed on below.
    if (!GravaFornecimento())
        return;
    ChildWindow *nota = WindowRegistry::create(forma);
    if (!nota) {
        // The supply is already stored at this point, so the window closes as it would after a
        // normal save.
        close();
        return;
    }
    if (VemDeMapaComparativo)
        nota->setProperty("VemDeMapaComparativo", true);
    const auto numero = [](QLineEdit *caixa) { return FuncoesPublicas::LeNumero(caixa->text().trimmed()).value_or(0.0); };
    // The keys are property names on the note window and have to match them exactly, case
    // included: Qt accepts an unknown name as a new dynamic property and the declared one stays
    // unset.
    const std::pair<const char *, QVariant> membros[] = {
        {"Fornecedor", m_nomeFornecedor},
        {"EFornecedor", Option1->isChecked()},
        {"NEncomenda", NEncomenda},
        {"valorestimadocompra", Text1->text()},
        {"valororcamentado", Text2->text()},
        // The amounts as numbers beside their shown texts, so that nothing is read back from a
        // rounded text.
        {"ValorEstimadoCompraNumero", numero(Text1)},
        {"ValorOrcamentadoNumero", numero(Text2)},
        // The supply's name as the save just stored it: the caption now reads as loaded, unchanged.
        {"FORNECIMENTO", FORNECIMENTO},
        {"Autorizado", Check2->isChecked()},
        {"obra", obra},
        {"NomeObra", NomeObra},
        {"dirobra", dirobra},
        {"estapasta", PastaFornecimento},
        {"contrato", Check10->isChecked()},
        {"NumeroFornecedor", qlonglong(NumeroDocumento)},
        {"ModoControlo", ModoControloCustos}};
    for (const auto &[membro, v] : membros)
        nota->setProperty(membro, v);
    ui::dialogHost().runModal(*nota);
    // Closed and released only after runModal has returned; deleteLater leaves the destruction to
    // the event loop, so events still pending for the window do not meet a deleted object.
    nota->close();
    nota->deleteLater();
    NotaEmitida = !DialogoCancelado;
    close();
}
