/*
 * Shows one tender record for editing and saves what the user changed. The first show reads the
 * record into m_registo, fills the boxes through m_campoCaixa and keeps the shown texts and list
 * positions as a baseline, against which changes are later measured. Leaving a number or date box
 * rewrites its text in one form or puts the earlier text back. Ok checks the entries, collects the
 * altered fields, plans the matching changes to the awarded works and hands both to
 * GravacaoOrcamento::Grava; m_falhou then tells whether the window may close. The platform link is
 * saved apart, as soon as its dialog is accepted.
 */
#include "tenders/register/frmControleOrcam2.h"
#include "common/BarraBotoes.h"
#include "common/controls/LimiteTexto.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "costcontrol/AvisosControlo.h"
#include "firm/DefinicoesPrograma.h"
#include "firm/Direitos.h"
#include "platform/db/DbError.h"
#include "tenders/data/ObrasAdjudicadas.h"
#include "tenders/data/PastasOrcamentos.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using RegistoOrcamentos::Campo;

// Text numbers for Linguagens2::Traduz. The first four are used with arg(), so their texts need a
// place for it: the typed text, the reference, the month and the stored date, in that order.
constexpr int kEditorTextoIlegivel = 6317;
constexpr int kEditorReferenciaRepetida = 6318;
constexpr int kEditorObraNaoEncontrada = 6320;
constexpr int kEditorDataIlegivel = 6321;
constexpr int kEditorSemDireitoResponsaveis = 6322;

// Dates are written in this form, and orcam2LeData tries the same form first, so a date put in a
// box can be read back from it.
const QString kEditorFormatoData = QStringLiteral("dd/MM/yyyy");

void orcam2Mensagem(const QString &texto, int botoes = 0)
{
    MsgBoxCentrada::MostraMensagem(texto, botoes);
}

// A date as the boxes show it, or typed in the usual short forms.
std::optional<QDate> orcam2LeData(const QString &texto)
{
    // The day comes before the month in every form but the last, so 03/04/2024 is 3 April.
    // 5/3/2024 fails the two-digit form and is taken by the next one. An empty text or an
    // impossible day such as 31/02/2024 matches none and gives nullopt.
    const QString t = texto.trimmed();
    for (const char *formato : {"dd/MM/yyyy", "d/M/yyyy", "dd-MM-yyyy", "d-M-yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

// The month as the backlog messages name it: its full name in the system's language and the year.
QString orcam2Mes(const QDate &dia)
{
    return FuncoesPublicas::regionalSettings().monthName(dia.month(), QLocale::LongFormat) + QLatin1Char('/')
           + QString::number(dia.year());
}

// Lets two dates be compared by month: 3 March and 28 March both give 1 March, while 2 April gives
// 1 April.
QDate orcam2PrimeiroDia(const QDate &dia)
{
    return QDate(dia.year(), dia.month(), 1);
}

} // namespace

// Makes the controls and nothing else. The record is read on the first show, which leaves time to
// set CODIGOOBRA, NomeObra and PastaControlo after construction.
frmControleOrcam2::frmControleOrcam2(QWidget *parent)
    : ChildWindow(QStringLiteral("frmControleOrcam2"), parent)
{
    montaJanela();
}

void frmControleOrcam2::montaJanela()
{
    // Each box sends its events through eventFilter, which opens the calendars and reads the text
    // when the focus leaves.
    const auto caixa = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->installEventFilter(this);
        return e;
    };
    const auto rotulo = [this](int texto) {
        auto *l = new QLabel(Linguagens2::Traduz(texto), this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const auto lista = [this](const char *nome, std::initializer_list<int> entradas) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        for (const int e : entradas)
            c->addItem(Linguagens2::Traduz(e));
        // A combo box selects its first entry as soon as one is added. Position -1 has to be set
        // again so that an unset field does not look like a choice.
        c->setCurrentIndex(-1);
        return c;
    };
    const auto botao = [this](int caption, const char *nome) {
        CommandB::Propriedades p;
        p.Caption = Linguagens2::Traduz(caption);
        auto *b = new CommandB(p, this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };

    // The numbers have gaps (4, 6, 7 and 14 to 16 are not made), so code that walks Text1 must
    // list the numbers it wants, as caixaNumero does.
    for (int i : {1, 2, 3, 5, 8, 9, 10, 11, 12, 13, 17, 18, 19, 20})
        Text1[i] = caixa(QStringLiteral("Text1_%1").arg(i).toLatin1().constData());
    for (int i = 5; i <= 11; ++i)
        Text4[i] = caixa(QStringLiteral("Text4_%1").arg(i).toLatin1().constData());
    Text2 = caixa("Text2");
    Text3 = caixa("Text3");
    Text5 = caixa("Text5");
    Text6 = caixa("Text6");
    Text7 = caixa("Text7");
    Text8 = caixa("Text8");
    Text9 = caixa("Text9");
    Text10 = caixa("Text10");
    // Text10 is filled by the option buttons and holds neither a number nor a date, so the filter
    // has nothing to read in it.
    Text10->removeEventFilter(this);
    Combo1 = lista("Combo1", {8519, 8520, 8521});
    Combo2 = lista("Combo2", {7403, 7404, 8522});
    Combo3 = lista("Combo3", {7403, 7404, 8522});
    Combo4 = lista("Combo4", {8523, 8524, 8525, 8526, 8527});
    Option3 = new QRadioButton(Linguagens2::Traduz(8528), this);
    Option1 = new QRadioButton(Linguagens2::Traduz(221), this);
    Option2 = new QRadioButton(Linguagens2::Traduz(8529), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3->setObjectName(QStringLiteral("Option3"));
    // The signal is clicked and not toggled: setChecked in Form_Load does not emit clicked, so
    // loading a record does not replace the stored analyst with the current user.
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(Option3, &QRadioButton::clicked, this, [this] { Option3_Click(); });

    Ok = botao(8254, "Ok");
    Cancelar = botao(220, "Cancelar");
    UserControl11 = botao(8457, "UserControl11");
    UserControl12 = botao(8530, "UserControl12");
    UserControl13 = botao(8531, "UserControl13");
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    connect(UserControl11, &CommandB::Click, this, [this] { UserControl11_Click(); });
    connect(UserControl12, &CommandB::Click, this, [this] { UserControl12_Click(); });
    connect(UserControl13, &CommandB::Click, this, [this] { UserControl13_Click(); });
    // textEdited comes from the user's typing and not from setText, so filling the box on load
    // does not recalculate the dates that depend on it.
    connect(Text9, &QLineEdit::textEdited, this, [this] { Text9_Change(); });
    DefineBotoesDialogo(Ok, Cancelar);

    // This table drives loading, change detection, length limits, saving and the names in
    // messages. A box added here takes part in all of them as plain text; a number box must also
    // be listed in caixaNumero, and a date box in the calendar loop below.
    const std::pair<QLineEdit *, Campo> campos[] = {
        {Text1[1], Campo::ref}, {Text1[2], Campo::obra}, {Text1[3], Campo::donoobra}, {Text1[5], Campo::precobase},
        {Text1[8], Campo::valorproposta}, {Text1[9], Campo::valorcusto}, {Text1[10], Campo::resultado_nconcorrentes},
        {Text1[11], Campo::resultado_classificacao}, {Text1[12], Campo::resultado_propostamaisbaixa},
        {Text1[13], Campo::resultado_concorrentemaisbaixo}, {Text1[17], Campo::resultado_motivoexclusao},
        {Text1[18], Campo::analise_valiatecnica}, {Text1[19], Campo::analise_classificacaofinal},
        {Text1[20], Campo::analise_adjudicatario}, {Text2, Campo::dataproposta}, {Text3, Campo::resultado_dataadjudicacao},
        {Text5, Campo::dataenviodr}, {Text6, Campo::dataesclarecimentos}, {Text7, Campo::dataerrosomissoes},
        {Text8, Campo::dataentregainicial}, {Text9, Campo::prazoentrega}, {Text4[5], Campo::horaentrega},
        {Text4[6], Campo::Plataforma}, {Text4[7], Campo::prazoexecucao}, {Text4[8], Campo::criteriopreco},
        {Text4[9], Campo::criteriovt}, {Text4[10], Campo::criterioprazo}, {Text4[11], Campo::custoprocesso},
        {Text10, Campo::analiseprevia_nome}};
    for (const auto &[c, campo] : campos)
        m_campoCaixa[c] = campo;
    // Having an entry in m_calendarios is what makes a box a date box for caixaData, so this list
    // also decides which texts are read and stored as dates.
    for (QLineEdit *d : {Text2, Text3, Text5, Text6, Text7, Text8}) {
        auto *cal = new QCalendarWidget(this);
        cal->setObjectName(QStringLiteral("Calendar_") + d->objectName());
        cal->setLocale(Linguagens2::LocalIdioma());
        cal->setVisible(false);
        // The calendar is watched too, since it has to hide when it loses the focus itself and not
        // just when its box does.
        cal->installEventFilter(this);
        connect(cal, &QCalendarWidget::clicked, this, [this, d, cal](const QDate &dia) {
            d->setText(dia.toString(kEditorFormatoData));
            cal->setVisible(false);
            d->setFocus(Qt::OtherFocusReason);
        });
        m_calendarios[d] = cal;
    }

    // The window's frame: a top block across the width, the procedure and the proposal in two
    // columns each, the preliminary analysis, the buttons.
    auto *topo = new QGridLayout;
    int linha = 0;
    const auto linhaTopo = [&](int texto, QWidget *w) {
        // The caption is kept by widget so that messages can name the field as the user sees it.
        m_rotulos[w] = Linguagens2::Traduz(texto);
        topo->addWidget(rotulo(texto), linha, 0);
        topo->addWidget(w, linha++, 1);
    };
    linhaTopo(6937, Text1[1]);
    linhaTopo(7228, Text1[2]);
    linhaTopo(8532, Text1[3]);
    linhaTopo(8533, Combo1);
    linhaTopo(8534, Text1[5]);
    topo->setColumnStretch(1, 1);

    // Builds a block of two label and box pairs side by side: the left list goes in columns 0 and
    // 1, the right one in columns 2 and 3. The lists may differ in length, as in the proposal with
    // eight rows against seven.
    const auto bloco = [&](std::initializer_list<std::pair<int, QWidget *>> esquerda,
                           std::initializer_list<std::pair<int, QWidget *>> direita) {
        auto *g = new QGridLayout;
        int l = 0;
        for (const auto &[t, w] : esquerda) {
            m_rotulos[w] = Linguagens2::Traduz(t);
            g->addWidget(rotulo(t), l, 0);
            g->addWidget(w, l++, 1);
        }
        // The right-hand list starts again at the first row, beside the left one.
        l = 0;
        for (const auto &[t, w] : direita) {
            m_rotulos[w] = Linguagens2::Traduz(t);
            g->addWidget(rotulo(t), l, 2);
            g->addWidget(w, l++, 3);
        }
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
        return g;
    };
    auto *procedimento = bloco({{8535, Text5}, {8536, Text9}, {8537, Text6},
                                {8538, Text7}, {8539, Text8}, {8540, Text4[5]}},
                               {{8541, Text4[6]}, {8542, Text4[7]}, {8543, Text4[8]},
                                {8544, Text4[9]}, {8545, Text4[10]}, {8546, Text4[11]}});
    auto *proposta = bloco({{6936, Text2}, {8547, Combo4}, {8548, Text1[8]},
                            {8549, Text1[9]}, {8550, Text1[10]}, {8551, Text1[11]},
                            {8552, Text1[12]}, {8553, Text1[13]}},
                           {{8554, Combo2}, {8555, Text3}, {8556, Combo3},
                            {8557, Text1[17]}, {8558, Text1[18]},
                            {8559, Text1[19]}, {8560, Text1[20]}});
    auto *analise = new QHBoxLayout;
    // This row is not built by bloco, so the caption of Text10 has to be recorded by hand;
    // camposMostrados uses it for the analyst's name and for the option buttons.
    m_rotulos[Text10] = Linguagens2::Traduz(8561);
    analise->addWidget(rotulo(8561));
    analise->addWidget(Option3);
    analise->addWidget(Option1);
    analise->addWidget(Option2);
    analise->addWidget(Text10, 1);

    auto *botoes = BarraBotoes::Linha({UserControl13, Cancelar, Ok}, {UserControl11, UserControl12});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addSpacing(6);
    layout->addLayout(procedimento);
    layout->addSpacing(6);
    layout->addLayout(proposta);
    layout->addSpacing(6);
    layout->addLayout(analise);
    layout->addStretch();
    layout->addLayout(botoes);
    // The window grows when its contents need more room and otherwise keeps its size.
    resize(size().expandedTo(minimumSizeHint()));
}

// m_carregada limits the loading to the first show. Hiding the window and showing it again must
// not overwrite what the user has typed.
void frmControleOrcam2::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    if (!m_carregada)
        Form_Load();
}

// Reads the record and sets every baseline that change detection relies on. GravaProposta runs it
// again after a refused save, so it has to work on a window already filled as well as on a new
// one.
void frmControleOrcam2::Form_Load()
{
    m_carregada = true;
    m_falhou = false;
    setWindowTitle(NomeObra);
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    // A folder given beforehand is kept; the program's settings are the fallback.
    if (PastaControlo.isEmpty())
        PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
    try {
        db::Database base = RegistoOrcamentos::Abre(PastaControlo);
        // No record for this ID leaves m_registo empty, which is told apart from a failure to
        // read: the first says the record was deleted, the second goes to the handler below.
        m_registo = RegistoOrcamentos::Le(base, CODIGOOBRA);
        limitaCaixas(base);
        if (!m_registo)
            orcam2Mensagem(MensagemGravacao::TextoEliminado(), MsgBoxCentrada::Aviso);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, RegistoOrcamentos::CaminhoFicheiro(PastaControlo));
    }
    if (!m_registo) {
        // This runs inside the show event, so the closing waits for the event loop instead of
        // happening while the window is still being shown.
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }

    // A button whose window is not registered is disabled and says why in its tooltip. The result
    // is returned so that a further condition can be added, as for UserControl13.
    const auto disponivel = [](CommandB *b, const char *forma) {
        const bool ok = WindowRegistry::isRegistered(QString::fromLatin1(forma));
        b->setEnabled(ok);
        b->setToolTip(ok ? QString() : Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
        return ok;
    };
    disponivel(UserControl11, "frmControleOrcam3");
    disponivel(UserControl12, "frmControleOrcam2Link");
    // The user's right is looked up when the window exists. Without the right the button is
    // disabled but gets no tooltip.
    if (disponivel(UserControl13, "frmControleOrcamResp"))
        UserControl13->setEnabled(Direitos::TemAutorizacao(QStringLiteral("Orcamentos-responsaveis")));

    // While this is set, a box that loses the focus is neither reformatted nor refused, and
    // Text9_Change does nothing.
    m_aCarregar = true;
    const RegistoOrcamentos::Registo &r = *m_registo;
    // The map holds pointers to const because most of its readers just look the box up; the cast
    // is needed here to write to it.
    for (const auto &[caixa, campo] : m_campoCaixa)
        const_cast<QLineEdit *>(caixa)->setText(textoNaCaixa(*caixa, r[campo]));
    // A missing code, or one outside 0 to maximo, leaves the list with nothing chosen. Combo2 has
    // three entries but a maximum of 1: its third entry is saved as -1, so it never comes back as
    // position 2 and shows as an empty list.
    const auto escolhe = [](QComboBox *c, const std::optional<int> &codigo, int maximo) {
        c->setCurrentIndex(codigo && *codigo >= 0 && *codigo <= maximo ? *codigo : -1);
    };
    escolhe(Combo1, r.codigo(Campo::tipoconcurso), 2);
    escolhe(Combo2, r.codigo(Campo::resultado_adjudicada), 1);
    escolhe(Combo3, r.codigo(Campo::resultado_excluida), 1);
    escolhe(Combo4, r.codigo(Campo::propostaentregue), 3);
    // The stored analyst stays as stored: only a click names the user who analyses now.
    m_analiseCarregada = r.codigo(Campo::analiseprevia).value_or(0);
    switch (m_analiseCarregada) {
    case 1: Option1->setChecked(true); break;
    case 2: Option2->setChecked(true); break;
    case 3: Option3->setChecked(true); break;
    default: break;
    }
    // The baseline is read back from the boxes and not from the record, so formatting does not
    // count as a change: a stored 1500 shown with two decimals is still unaltered. It must be
    // taken before the name is filled in below, or that name would not be saved.
    for (const auto &[caixa, campo] : m_campoCaixa)
        m_textoCarregado[caixa] = caixa->text();
    // The pending name of the new tender's folder is the user's own change: Ok saves it.
    if (Text1[2]->text().trimmed().isEmpty())
        Text1[2]->setText(NovoNomeObra);
    for (const auto &[caixa, limite] : m_limites)
        LimiteTexto::Limita(*const_cast<QLineEdit *>(caixa), limite);
    // The order must match the listas table in camposAlterados, which compares these positions by
    // index.
    const QComboBox *const listas[4] = {Combo1, Combo2, Combo3, Combo4};
    for (int i = 0; i < 4; ++i)
        m_indices[i] = listas[i]->currentIndex();
    m_aCarregar = false;
}

// Collects the length limits from the table's own definition. Number and date boxes are left out
// because their text is converted before it is stored. If the table cannot be found, no box is
// limited here.
void frmControleOrcam2::limitaCaixas(const db::Database &base)
{
    m_limites.clear();
    const std::optional<db::TableDef> tabela = base.tableDef(QStringLiteral("orcam"));
    if (!tabela)
        return;
    for (const auto &[caixa, campo] : m_campoCaixa)
        if (!caixaNumero(caixa) && !caixaData(caixa))
            if (const int limite = LimiteTexto::DoCampo(*tabela, RegistoOrcamentos::NomeCampo(campo)); limite > 0)
                m_limites[caixa] = limite;
}

// A box as its refusals name it: its label without the colon.
QString frmControleOrcam2::rotuloDe(const QLineEdit *caixa) const
{
    // A box without a recorded caption is named by its object name, so a message still points to
    // something.
    QString nome = m_rotulos.count(caixa) ? m_rotulos.at(caixa) : caixa->objectName();
    if (nome.endsWith(QLatin1Char(':')))
        nome.chop(1);
    return nome;
}

// Checks the altered boxes and stops at the first text that is too long, giving it the focus.
// Unaltered boxes are skipped, so a long text already stored does not prevent the saving of other
// fields.
bool frmControleOrcam2::textosCabem() const
{
    for (const auto &[caixa, limite] : m_limites) {
        if (!alterada(caixa))
            continue;
        if (!LimiteTexto::Cabe(caixa->text().trimmed(), limite, rotuloDe(caixa))) {
            const_cast<QLineEdit *>(caixa)->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

// A number past what a money field holds is refused naming its box and the limit, before anything
// is written; the reading on leaving a box keeps what cannot be read apart.
bool frmControleOrcam2::montantesCabem() const
{
    for (const auto &[caixa, campo] : m_campoCaixa) {
        if (!caixaNumero(caixa) || !alterada(caixa))
            continue;
        bool recusado = false;
        // The number itself is not needed here; the recusado flag alone decides whether the save
        // stops.
        FuncoesPublicas::LeMontante(caixa->text(), rotuloDe(caixa), recusado);
        if (recusado) {
            const_cast<QLineEdit *>(caixa)->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

// Lists the boxes treated as numbers: they are read with LeNumero, shown with two decimals and
// take the regional decimal symbol. Boxes outside the list, such as the cost in Text4[11], keep
// the text as typed.
bool frmControleOrcam2::caixaNumero(const QLineEdit *caixa) const
{
    for (int i : {5, 8, 9, 10, 11, 12, 18, 19})
        if (Text1.at(i) == caixa)
            return true;
    return false;
}

bool frmControleOrcam2::caixaData(const QLineEdit *caixa) const
{
    return m_calendarios.count(caixa) > 0;
}

QCalendarWidget *frmControleOrcam2::calendarioDe(const QLineEdit *caixa) const
{
    const auto it = m_calendarios.find(caixa);
    return it == m_calendarios.end() ? nullptr : it->second;
}

// The comparison is exact, so an added space counts as a change, and typing a value and then
// restoring it does not. A box with no baseline counts as altered.
bool frmControleOrcam2::alterada(const QLineEdit *caixa) const
{
    const auto it = m_textoCarregado.find(caixa);
    return it == m_textoCarregado.end() || it->second != caixa->text();
}

void frmControleOrcam2::mostraCalendario(QLineEdit *caixa)
{
    QCalendarWidget *cal = calendarioDe(caixa);
    if (!cal)
        return;
    // An empty or unreadable box opens the calendar on today.
    const std::optional<QDate> d = orcam2LeData(caixa->text());
    cal->setSelectedDate(d ? *d : Relogio::Hoje());
    cal->resize(cal->sizeHint());
    const QPoint canto = caixa->mapTo(this, QPoint(0, caixa->height()));
    // The calendar goes just below the box, 13 pixels to the right, and is pushed back inside the
    // window. With a window 800 wide, a calendar 300 wide and a box at 600, the wanted 613 becomes
    // 500. The inner max keeps the upper bound from going below 0, which std::clamp requires when
    // the window is smaller than the calendar.
    cal->move(std::clamp(canto.x() + 13, 0, std::max(0, width() - cal->width())),
              std::clamp(canto.y(), 0, std::max(0, height() - cal->height())));
    // The calendar is a child of the window and shares its space with the boxes, so it must be
    // raised above them.
    cal->raise();
    cal->setVisible(true);
}

// Puts back the text the box had when it got the focus, then shows what was refused. The message
// takes the focus away and may bring another FocusOut, so m_recusando keeps a second message from
// opening over the first.
void frmControleOrcam2::recusaTexto(QLineEdit *caixa)
{
    if (m_recusando)
        return;
    m_recusando = true;
    // Copied before the box is restored, since the message has to quote the refused text.
    const QString typed = caixa->text();
    caixa->setText(m_textoAntes[caixa]);
    orcam2Mensagem(Linguagens2::Traduz(kEditorTextoIlegivel).arg(typed), MsgBoxCentrada::Aviso);
    // The focus is on its way to another widget at this point, so it is asked back once that
    // change is done. The box is the timer's context, so the call is dropped if the box is
    // destroyed first.
    QTimer::singleShot(0, caixa, [caixa] { caixa->setFocus(Qt::OtherFocusReason); });
    m_recusando = false;
}

// Watches the boxes and calendars. Events go on to the base class except the full stop replaced in
// a number box, which is consumed here.
bool frmControleOrcam2::eventFilter(QObject *objecto, QEvent *evento)
{
    auto *caixa = qobject_cast<QLineEdit *>(objecto);
    if (caixa && evento->type() == QEvent::FocusIn) {
        // This is the text recusaTexto restores, so it is renewed on each entry and is not the
        // same as the loaded baseline in m_textoCarregado.
        m_textoAntes[caixa] = caixa->text();
        mostraCalendario(caixa);
    } else if (caixa && evento->type() == QEvent::FocusOut && !m_aCarregar) {
        QCalendarWidget *cal = calendarioDe(caixa);
        // Qt has already moved the focus when FocusOut arrives, so focusWidget() gives the widget
        // that receives it. This tells a move into the box's own calendar from a real departure.
        QWidget *foco = QApplication::focusWidget();
        const bool paraCalendario = cal && foco && (foco == cal || cal->isAncestorOf(foco));
        if (cal && !paraCalendario)
            cal->setVisible(false);
        const QString texto = caixa->text().trimmed();
        // A half-typed date is not judged while the user is going to the calendar to pick one. An
        // empty box is accepted, as it clears the field.
        if (!paraCalendario && !texto.isEmpty()) {
            if (caixaNumero(caixa)) {
                // The text is brought to two decimals here. As saving reads the box again, what is
                // stored follows what is shown and not the digits first typed.
                if (const std::optional<double> n = FuncoesPublicas::LeNumero(texto))
                    caixa->setText(FuncoesPublicas::FormataNumero(*n, 2));
                else
                    recusaTexto(caixa);
            } else if (caixaData(caixa)) {
                // A short form is completed, so 5/3/2024 becomes 05/03/2024.
                if (const std::optional<QDate> d = orcam2LeData(texto))
                    caixa->setText(d->toString(kEditorFormatoData));
                else
                    recusaTexto(caixa);
            }
        }
    } else if (caixa && evento->type() == QEvent::KeyPress && caixaNumero(caixa)) {
        // The full stop of the keypad and the keyboard types the regional decimal symbol.
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Period && tecla->text() == QLatin1String(".")) {
            caixa->insert(FuncoesPublicas::regionalSettings().decimalPoint());
            // Stops the event here, or the box would also type the full stop after the decimal
            // symbol.
            return true;
        }
    } else if (evento->type() == QEvent::FocusOut && qobject_cast<QCalendarWidget *>(objecto)) {
        auto *cal = static_cast<QCalendarWidget *>(objecto);
        QWidget *foco = QApplication::focusWidget();
        // The focus may move to a part of the calendar, such as its grid of days; that keeps it
        // open.
        if (!foco || (foco != cal && !cal->isAncestorOf(foco)))
            cal->setVisible(false);
    }
    return ChildWindow::eventFilter(objecto, evento);
}

// Works out the later dates from the sending date in Text5 and the number of days in Text9. With
// 01/03/2024 and 30 days, Text8 gets 31/03/2024, Text6 gets 11/03/2024 (a third, 10 days) and
// Text7 gets 26/03/2024 (five sixths, 25 days).
void frmControleOrcam2::Text9_Change()
{
    if (m_aCarregar)
        return;
    const std::optional<double> prazo = FuncoesPublicas::LeNumero(Text9->text());
    const std::optional<QDate> envio = orcam2LeData(Text5->text());
    // With no readable number or start date, or a number outside 0 to 100000, the three dates stay
    // as they are. This also covers the moments while the number is still being typed.
    if (!prazo || !envio || *prazo < 0 || *prazo > 100000)
        return;
    // Whole days, the fraction dropped.
    const double n = *prazo;
    // The fraction is dropped after the division: 10 days give 3 days for the third and 8 for the
    // five sixths.
    Text8->setText(envio->addDays(qint64(std::floor(n))).toString(kEditorFormatoData));
    Text6->setText(envio->addDays(qint64(std::floor(n / 3))).toString(kEditorFormatoData));
    Text7->setText(envio->addDays(qint64(std::floor(n * 5 / 6))).toString(kEditorFormatoData));
}

void frmControleOrcam2::Option1_Click()
{
    // Replaces the name shown, even when this option was already chosen. The name is saved as any
    // other altered box, apart from the option's own code.
    Text10->setText(FuncoesPublicas::UtilizadorActual());
}

void frmControleOrcam2::Option2_Click()
{
    Text10->setText(FuncoesPublicas::UtilizadorActual());
}

void frmControleOrcam2::Option3_Click()
{
    // This option goes with no analyst, so the name is emptied, and Ok saves it empty if one was
    // stored.
    Text10->clear();
}

// Closes without collecting or asking about changes. A link already accepted in
// UserControl12_Click stays saved.
void frmControleOrcam2::Cancelar_Click()
{
    close();
}

// GravaProposta sets m_falhou on entry and clears it after a successful save, so any refusal
// leaves the window open with the user's text. If the record is gone, GravaProposta closes the
// window itself.
void frmControleOrcam2::Ok_Click()
{
    GravaProposta();
    if (!m_falhou)
        close();
}

// Lists the fields to write, altered ones only, so fields the user did not touch are not sent to
// be saved. m_registo must hold a record.
GravacaoOrcamento::Campos frmControleOrcam2::camposAlterados() const
{
    GravacaoOrcamento::Campos campos;
    const RegistoOrcamentos::Registo &r = *m_registo;
    const QDate hoje = Relogio::Hoje();
    // The analysis date is stamped once: a stored date is never replaced, and the flag keeps the
    // field from being listed twice when both the final classification and the exclusion ask for
    // it.
    bool analiseData = !r[Campo::analise_data].isNull();
    const auto carimba = [&] {
        if (!analiseData) {
            campos.push_back({Campo::analise_data, db::Value(hoje)});
            analiseData = true;
        }
    };
    for (const auto &[caixa, campo] : m_campoCaixa) {
        // Tested before the check for changes, so a final classification that was already stored
        // also stamps a missing date.
        if (campo == Campo::analise_classificacaofinal && !caixa->text().trimmed().isEmpty())
            carimba();
        if (!alterada(caixa))
            continue;
        const QString texto = caixa->text().trimmed();
        db::Value valor;
        if (caixaNumero(caixa)) {
            // For analise_valiatecnica the number is then rounded to a whole one: 62.5 gives 62
            // and 63.5 gives 64. The other number boxes keep their decimals and are written by
            // EscreveNumeroTexto.
            const std::optional<double> n = FuncoesPublicas::LeNumero(texto);
            if (!n)
                valor = QString();
            else if (campo == Campo::analise_valiatecnica)
                // A whole percentage, a half to the even number.
                valor = QString::number(qint64(std::nearbyint(*n)));
            else
                valor = FuncoesPublicas::EscreveNumeroTexto(*n);
        } else if (campo == Campo::resultado_dataadjudicacao) {
            // The award date goes through RegistoOrcamentos::EscreveData, while the other date
            // boxes are written as dates. An unreadable text is stored as no date in both cases.
            const std::optional<QDate> d = orcam2LeData(texto);
            valor = d ? db::Value(RegistoOrcamentos::EscreveData(*d)) : db::Value();
        } else if (caixaData(caixa)) {
            const std::optional<QDate> d = orcam2LeData(texto);
            valor = d ? db::Value(*d) : db::Value();
        } else if (campo == Campo::prazoentrega) {
            valor = texto.isEmpty() ? db::Value() : db::Value(caixa->text());
        } else {
            valor = caixa->text();
        }
        campos.push_back({campo, valor});
    }
    // The lists: the entry's place, "em análise" and "Em Elaboração" as not set.
    const struct
    {
        const QComboBox *lista;
        Campo campo;
        // The position that stands for "not set" in each list. Combo1 has no such entry, so it
        // gets 99, which no position reaches.
        int naoDefinido;
    } listas[4] = {{Combo1, Campo::tipoconcurso, 99}, {Combo2, Campo::resultado_adjudicada, 2},
                   {Combo3, Campo::resultado_excluida, 2}, {Combo4, Campo::propostaentregue, 4}};
    for (int i = 0; i < 4; ++i) {
        const int indice = listas[i].lista->currentIndex();
        if (indice != m_indices[i]) {
            // The code is the position itself, written as text: in Combo2 position 0 gives "0",
            // while position 2 or no choice gives "-1".
            const int codigo = indice < 0 || indice == listas[i].naoDefinido ? -1 : indice;
            campos.push_back({listas[i].campo, QString::number(codigo)});
        }
    }
    // An excluded tender stamps the analysis date whether or not the exclusion was changed now.
    if (Combo3->currentIndex() == 0)
        carimba();
    // With no button chosen the value is 0 and nothing is written. Unlike the lists, this code is
    // written as a number.
    const int analise = Option1->isChecked() ? 1 : Option2->isChecked() ? 2 : Option3->isChecked() ? 3 : 0;
    if (analise != 0 && analise != m_analiseCarregada)
        campos.push_back({Campo::analiseprevia, qint64(analise)});
    return campos;
}

// Decides what the save must do to the awarded works, and writes nothing itself. An award
// withdrawn removes the work from its old month; a new award adds it; an award moved to another
// month does both; one that stays in its month changes no entry. At least one of the two flags
// must be true, and for an award now in force GravaProposta must have checked the date in Text3.
GravacaoOrcamento::Carteira frmControleOrcam2::planoCarteira(bool adjudicadaAntes, bool adjudicadaAgora)
{
    GravacaoOrcamento::Carteira plano;
    const RegistoOrcamentos::Registo &r = *m_registo;
    // The removal looks for the stored reference, since the user may have just changed it in the
    // box. The separator is part of the searched start, as in "01234 - ".
    const QString refCarregada = r.texto(Campo::ref).trimmed() + QStringLiteral(" - ");
    const QString chave = Text1[1]->text() + QStringLiteral(" - ") + Text1[2]->text();
    const std::optional<QDate> antes = RegistoOrcamentos::LeData(r[Campo::resultado_dataadjudicacao]);
    if (adjudicadaAntes && !adjudicadaAgora) {
        // Without the old date the month to remove from is unknown. The user is warned and an
        // empty plan is returned, so the record is still saved and the awarded works are left
        // alone.
        if (!antes) {
            orcam2Mensagem(Linguagens2::Traduz(kEditorDataIlegivel).arg(r.texto(Campo::resultado_dataadjudicacao)), MsgBoxCentrada::Aviso);
            return plano;
        }
        plano.mesCopia = *antes;
        plano.mesRemocao = *antes;
        plano.inicioRemocao = refCarregada;
        return plano;
    }
    // The dereference relies on GravaProposta having refused an empty or unreadable date for an
    // awarded tender.
    const QDate agora = *orcam2LeData(Text3->text());
    plano.mesCopia = agora;
    // Only a change of month counts: from 3 March to 20 March nothing moves, from 3 March to 2
    // April the work does. If the old date cannot be read, no move is planned.
    const bool muda = adjudicadaAntes && antes && orcam2PrimeiroDia(*antes) != orcam2PrimeiroDia(agora);
    if (adjudicadaAntes && !muda)
        return plano;
    if (muda) {
        plano.mesRemocao = *antes;
        plano.inicioRemocao = refCarregada;
    }
    const std::optional<double> valor = FuncoesPublicas::LeNumero(Text1[8]->text());
    plano.adjudicacao = GravacaoOrcamento::Carteira::Acrescento{agora, chave, valor};
    plano.inicioPresenca = Text1[1]->text().trimmed() + QStringLiteral(" - ");

    // The following months are asked before anything is written.
    bool presente = false;
    try {
        db::Database adj = ObrasAdjudicadas::Abre(PastaControlo);
        // If the award month already holds this work, the user is not asked about the following
        // months. A failed reading is logged and treated as "not there", so the questions are
        // still asked.
        presente = ObrasAdjudicadas(adj).MesTemObra(agora, plano.inicioPresenca);
    } catch (const std::exception &e) {
        qWarning() << "The awarded-works file could not be read:" << e.what();
    }
    const std::vector<QDate> meses = presente ? std::vector<QDate>{} : GravacaoOrcamento::MesesSeguintes(agora, Relogio::Hoje());
    if (meses.empty())
        return plano;
    orcam2Mensagem(Linguagens2::Traduz(8562) + orcam2Mes(agora) + QLatin1Char('\n')
                   + Linguagens2::Traduz(8563));
    // The first refusal ends the questions, so the accepted months have no gap between them.
    // Offered April, May and June, an Ok for April and a Cancel for May adds April alone, and June
    // is not asked.
    for (const QDate &m : meses) {
        if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(8564) + orcam2Mes(m) + QLatin1Char('?'), MsgBoxCentrada::OkCancelar)
            != MsgBoxCentrada::RespostaOk)
            break;
        plano.seguintes.push_back({m, chave, valor});
    }
    return plano;
}

// Checks everything first and writes last. m_falhou starts as true, so each early return counts as
// a failure without saying so again.
void frmControleOrcam2::GravaProposta()
{
    m_falhou = true;
    if (!m_registo)
        return;
    if (!textosCabem() || !montantesCabem())
        return;
    const QString ref = Text1[1]->text();
    // The length is taken with the spaces in, so "1234 " passes here and is refused by the digit
    // test below.
    if (ref.length() != 5) {
        orcam2Mensagem(Linguagens2::Traduz(8565));
        return;
    }
    const std::optional<double> numero = FuncoesPublicas::LeNumero(ref);
    if (!numero) {
        orcam2Mensagem(Linguagens2::Traduz(8566));
        return;
    }
    // Admits nothing but 0 to 9, which refuses signs, separators and spaces that a number may
    // otherwise contain: 01234 passes, -1234 does not.
    const bool algarismos = std::all_of(ref.begin(), ref.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    if (*numero != std::trunc(*numero) || !algarismos) {
        orcam2Mensagem(Linguagens2::Traduz(8567));
        return;
    }
    const QString caminho = RegistoOrcamentos::CaminhoFicheiro(PastaControlo);
    try {
        db::Database base = RegistoOrcamentos::Abre(PastaControlo);
        // The tender's own ID is passed so that keeping its reference is not taken for a repeated
        // one.
        if (RegistoOrcamentos::ReferenciaDeOutro(base, ref, CODIGOOBRA)) {
            orcam2Mensagem(Linguagens2::Traduz(kEditorReferenciaRepetida).arg(ref), MsgBoxCentrada::Aviso);
            return;
        }
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, caminho);
        return;
    }
    const bool adjudicadaAgora = Combo2->currentIndex() == 0;
    // An award needs a readable date and value, because planoCarteira uses the date to choose the
    // month and enters the value with the work.
    if (adjudicadaAgora) {
        if (Text3->text().trimmed().isEmpty() || !orcam2LeData(Text3->text())) {
            orcam2Mensagem(Linguagens2::Traduz(8568));
            return;
        }
        if (!FuncoesPublicas::LeNumero(Text1[8]->text())) {
            orcam2Mensagem(Linguagens2::Traduz(8569));
            return;
        }
    }
    // codigo() may hold nothing, and an empty optional is not equal to 0, so a tender with no
    // result counts as not awarded.
    const bool adjudicadaAntes = m_registo->codigo(Campo::resultado_adjudicada) == 0;
    const GravacaoOrcamento::Campos campos = camposAlterados();
    // The plan may ask the user questions, so it is complete before the save begins. A tender that
    // was not awarded and still is not gets an empty plan.
    const GravacaoOrcamento::Carteira plano =
        adjudicadaAntes || adjudicadaAgora ? planoCarteira(adjudicadaAntes, adjudicadaAgora) : GravacaoOrcamento::Carteira{};
    try {
        const GravacaoOrcamento::Resultado r = GravacaoOrcamento::Grava(PastaControlo, *m_registo, campos, plano);
        if (!MensagemGravacao::Avisa(r.gravacao, camposMostrados())) {
            m_falhou = true;
            // Gone: the editor closes, as every editor does after saying so.
            if (r.gravacao.outcome == db::SaveResult::Outcome::Gone) {
                close();
                return;
            }
            // Shown again as stored, the window stays open on it.
            Form_Load();
            // Form_Load has just cleared the flag. It must be set again, or Ok_Click would close
            // the window the user is meant to see reloaded.
            m_falhou = true;
            return;
        }
        // The one place that reports success; avisaCarteira then tells what was done to the
        // awarded works.
        m_falhou = false;
        avisaCarteira(plano, r);
    } catch (const GravacaoOrcamento::RegistoEmFalta &) {
        // Deleted meanwhile: said as every editor says it, and the window has nothing left to save.
        db::SaveResult gone;
        // A result is made up by hand so that this case gets the same message as a record found
        // missing during the save. m_falhou stays true, and the window is closed here.
        gone.outcome = db::SaveResult::Outcome::Gone;
        MensagemGravacao::Avisa(gone, camposMostrados());
        close();
    } catch (const db::DbError &e) {
        // When a file could not be opened and the error carries a detail, that detail takes the
        // place of the register's path in the warning.
        BaseControlo::AvisaFalha(e, e.code() == db::ErrorCode::CantOpen && !e.detail().isEmpty() ? e.detail() : caminho);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, caminho);
    }
}

// Used to fill the boxes and to show a stored value in the save messages, so both look alike. An
// unreadable number shows as empty and an unreadable date as its raw text. As that text becomes
// the baseline, the stored value is not overwritten unless the user edits the box.
QString frmControleOrcam2::textoNaCaixa(const QLineEdit &caixa, const db::Value &v) const
{
    if (v.isNull())
        return {};
    if (caixaNumero(&caixa)) {
        const std::optional<double> n = RegistoOrcamentos::Numero(v);
        return n ? FuncoesPublicas::FormataNumero(*n, 2) : QString();
    }
    if (caixaData(&caixa)) {
        const std::optional<QDate> d = RegistoOrcamentos::LeData(v);
        return d ? d->toString(kEditorFormatoData) : v.toText();
    }
    return v.toText();
}

std::vector<MensagemGravacao::Campo> frmControleOrcam2::camposMostrados() const
{
    std::vector<MensagemGravacao::Campo> campos;
    // Each box's caption without its colon, as the message names its field.
    const auto poe = [&](Campo campo, const QWidget *w) {
        const auto l = m_rotulos.find(w);
        QString rotulo = l == m_rotulos.end() ? QString() : l->second.trimmed();
        if (rotulo.endsWith(QLatin1Char(':')))
            rotulo.chop(1);
        // The last member, the function that shows a stored value, is left empty here and filled
        // in for the boxes alone.
        campos.push_back({RegistoOrcamentos::NomeCampo(campo), rotulo, {}});
    };
    for (const auto &[caixa, campo] : m_campoCaixa) {
        poe(campo, caixa);
        // The value now stored, as the box would show it.
        const QLineEdit *e = caixa;
        // The function runs after this loop has ended, so it captures the box's pointer by value.
        // It also uses this window, which must still exist when the message is built.
        campos.back().mostra = [this, e](const db::Value &v) { return textoNaCaixa(*e, v); };
    }
    poe(Campo::tipoconcurso, Combo1);
    poe(Campo::resultado_adjudicada, Combo2);
    poe(Campo::resultado_excluida, Combo3);
    poe(Campo::propostaentregue, Combo4);
    // The option buttons have no caption of their own in m_rotulos, so their field is named by the
    // label of the row they share with Text10.
    poe(Campo::analiseprevia, Text10);
    return campos;
}

void frmControleOrcam2::avisaCarteira(const GravacaoOrcamento::Carteira &plano, const GravacaoOrcamento::Resultado &r)
{
    if (r.mesVazio)
        orcam2Mensagem(Linguagens2::Traduz(8570));
    // mesRemocao is set when a removal was planned and is otherwise an invalid date. A planned
    // removal that found no work is reported as a warning naming the month.
    if (plano.mesRemocao.isValid()) {
        if (r.removida) {
            orcam2Mensagem(Linguagens2::Traduz(8571) + orcam2Mes(plano.mesRemocao));
            orcam2Mensagem(Linguagens2::Traduz(8572));
        } else {
            orcam2Mensagem(Linguagens2::Traduz(kEditorObraNaoEncontrada).arg(orcam2Mes(plano.mesRemocao)), MsgBoxCentrada::Aviso);
        }
    }
    // Reading plano.adjudicacao relies on r.acrescentada being true only for a plan that had a
    // work to add.
    if (r.acrescentada)
        orcam2Mensagem(Linguagens2::Traduz(8573) + orcam2Mes(plano.adjudicacao->data));
}

// Reads the state from the tender's budget folder at the moment of the call, looked up by the
// stored reference and not by the one in the box. Without a folder the text is empty.
QString frmControleOrcam2::textoEstado() const
{
    const PastasOrcamentos pastas(DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaOrcamentos")));
    const QString nome = pastas.Localiza(m_registo ? m_registo->texto(Campo::ref) : QString());
    return nome.isEmpty() ? QString() : PastasOrcamentos::textoEstado(PastasOrcamentos::Le(nome));
}

void frmControleOrcam2::UserControl11_Click()
{
    // The state of this editor's own tender, whichever list opened it.
    const QString forma = QStringLiteral("frmControleOrcam3");
    if (!m_registo || !WindowRegistry::isRegistered(forma))
        return;
    // The QPointer turns null if the window is destroyed while it runs, so the delete at the end
    // is harmless in that case.
    QPointer<ChildWindow> janela(WindowRegistry::create(forma, WindowRegistry::Policy::New));
    if (!janela)
        return;
    const QString ref = m_registo->texto(Campo::ref);
    // The properties must be set before runModal, which returns when the dialog is finished. They
    // carry the stored reference and name, not unsaved text from the boxes.
    janela->setProperty("NomeObra", QString(ref + QLatin1Char('-') + m_registo->texto(Campo::obra)));
    janela->setProperty("referencia", ref);
    janela->setProperty("Estado", textoEstado());
    ui::dialogHost().runModal(*janela);
    delete janela.data();
}

void frmControleOrcam2::UserControl12_Click()
{
    const QString forma = QStringLiteral("frmControleOrcam2Link");
    if (!m_registo || !WindowRegistry::isRegistered(forma))
        return;
    QPointer<ChildWindow> janela(WindowRegistry::create(forma, WindowRegistry::Policy::New));
    if (!janela)
        return;
    // The dialog starts from the link now held in m_registo and gives the edited one back in the
    // same property.
    janela->setProperty("st", m_registo->texto(Campo::plataformalink));
    ui::dialogHost().runModal(*janela);
    // Only an accepted dialog writes; an accepted empty text clears the link.
    const bool aceite = janela && janela->property("Aceite").toBool();
    // Read before the window is deleted. A window that is already gone counts as not accepted.
    const QString st = janela ? janela->property("st").toString() : QString();
    delete janela.data();
    if (!aceite)
        return;
    const db::Value valor = st.isEmpty() ? db::Value() : db::Value(st);
    try {
        db::Database base = RegistoOrcamentos::Abre(PastaControlo);
        // The save covers the link alone and is given the value as loaded. The user's other
        // unsaved changes stay in the boxes for Ok.
        db::LoadedRecord r = db::LoadedRecord::fromRead(QStringLiteral("orcam"), QStringLiteral("id"), (*m_registo)[Campo::id],
                                                        {{RegistoOrcamentos::NomeCampo(Campo::plataformalink), (*m_registo)[Campo::plataformalink]}});
        r.set(RegistoOrcamentos::NomeCampo(Campo::plataformalink), valor);
        const db::SaveResult gravacao = r.save(base);
        // m_registo must follow what is stored, because the later save by Ok starts from it: it
        // takes the new link on success and the stored one when the save was refused. If the
        // record is gone, the editor closes.
        if (MensagemGravacao::Avisa(gravacao, {{RegistoOrcamentos::NomeCampo(Campo::plataformalink), UserControl12->Caption(), {}}}))
            (*m_registo)[Campo::plataformalink] = valor;
        else if (gravacao.outcome == db::SaveResult::Outcome::Gone)
            close();
        else
            (*m_registo)[Campo::plataformalink] = gravacao.stored;
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, RegistoOrcamentos::CaminhoFicheiro(PastaControlo));
    }
}

void frmControleOrcam2::UserControl13_Click()
{
    const QString forma = QStringLiteral("frmControleOrcamResp");
    if (!WindowRegistry::isRegistered(forma))
        return;
    // The right is looked up again on the click, since it may have changed after the window was
    // loaded; the button is then disabled to match.
    if (!Direitos::TemAutorizacao(QStringLiteral("Orcamentos-responsaveis"))) {
        UserControl13->setEnabled(false);
        orcam2Mensagem(Linguagens2::Traduz(kEditorSemDireitoResponsaveis), MsgBoxCentrada::Aviso);
        return;
    }
    QPointer<ChildWindow> janela(WindowRegistry::create(forma, WindowRegistry::Policy::New));
    if (!janela)
        return;
    // The dialog gets the tender's ID and nothing is read back from it, so this window's record
    // and baselines stay as they were.
    janela->setProperty("CODIGOOBRA", CODIGOOBRA);
    ui::dialogHost().runModal(*janela);
    delete janela.data();
}
