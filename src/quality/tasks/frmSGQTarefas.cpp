/*
 * Runs one grid window in three modes: a yearly calendar of tasks, the list of their definitions,
 * and the calendar of a single work. The constructor builds the controls its mode needs; the first
 * showEvent runs Form_Load, which sets the year and the rights and then raises m_iniciada, and
 * until then the choices' handlers do nothing. A refresh goes through Actualizar: Carrega rebuilds
 * m_linhas and Mostra writes it out, grid row r showing m_linhas[r - 1]. Double clicks and buttons
 * open their dialogs through AbreDialogo, which refreshes afterwards. The e-mail path reads rows
 * of its own, so the filter and year on screen do not affect it.
 */
#include "quality/tasks/frmSGQTarefas.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/WindowRegistry.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/ModeloObras.h"
#include "firm/Direitos.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "common/MsgBoxCentrada.h"
#include "quality/data/LembretesTarefas.h"
#include "quality/tasks/AvisosTarefas.h"
#include "storage/Ampulheta.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace tw = ui::twips;

namespace {

using Estado = ModeloCalendarioTarefas::Estado;
using EsquemaQualidade::Vista;

constexpr int kSair = 204;
constexpr int kEnviados = 6743;
constexpr int kFalhados = 6744;
constexpr int kNadaAEnviar = 6745;
constexpr int kSemEndereco = 6746;
constexpr int kCinzento = 0xE6E6E6;  // RGB(230, 230, 230)
constexpr int kVerde = 0x00FF00;     // RGB(0, 255, 0)
constexpr int kColunas = 24;
constexpr int kPrimeiroMes = 9;
const double larguras[kColunas] = {0, 0.04, 0.04, 0.095, 0.07, 0.17, 0.095, 0.12, 0.095,
                                   0.023, 0.023, 0.023, 0.023, 0.023, 0.023, 0.023, 0.023, 0.023, 0.023, 0.023, 0.023,
                                   0, 0, 0};

QString formaDe(frmSGQTarefas::Modo modo)
{
    switch (modo) {
    case frmSGQTarefas::Modo::Calendario: return QStringLiteral("frmSGQTarefas");
    case frmSGQTarefas::Modo::Definicoes: return QStringLiteral("frmSGQTarefas5");
    case frmSGQTarefas::Modo::UmaObra: return QStringLiteral("frmSGQTarefas7");
    }
    // Reached only by a value without a case above; a new mode needs its form name there.
    return {};
}

// A packed colour as the grid takes it (red in the low byte).
int corGrelha(const std::array<int, 3> &rgb) { return rgb[0] | (rgb[1] << 8) | (rgb[2] << 16); }

// Opens the control file anew for each call and catches nothing, so the caller decides what a
// failure means: Carrega goes on without people, email gives up.
ModeloCalendarioTarefas::Pessoas lePessoas()
{
    db::Database controlo = BaseControlo::Abre(PastaControlo);
    return UtilizadoresControlo::Lista(controlo);
}

} // namespace

frmSGQTarefas::frmSGQTarefas(Modo modo, QWidget *parent) : JanelaGrelha(formaDe(modo), parent), m_modo(modo)
{
    setWindowTitle(modo == Modo::Definicoes ? Linguagens2::Traduz(9000) : Linguagens2::Traduz(7269));
    MSFG->setCols(kColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    const QString titulos[] = {Linguagens2::Traduz(3006), Linguagens2::Traduz(9001), Linguagens2::Traduz(8112),
                               Linguagens2::Traduz(8105), Linguagens2::Traduz(4137), Linguagens2::Traduz(8103),
                               Linguagens2::Traduz(9005), Linguagens2::Traduz(9006), Linguagens2::Traduz(9007),
                             Linguagens2::Traduz(9008), Linguagens2::Traduz(9009), Linguagens2::Traduz(9010),
                             Linguagens2::Traduz(9011), Linguagens2::Traduz(9012), Linguagens2::Traduz(9013),
                             Linguagens2::Traduz(9014), Linguagens2::Traduz(9015), Linguagens2::Traduz(9016),
                             Linguagens2::Traduz(9017), Linguagens2::Traduz(9018), Linguagens2::Traduz(9019)};
    // The bound is the number of titles above, for columns 0 to 20; the two have to change
    // together, or the loop reads past the array.
    for (int c = 0; c < 21; ++c)
        MSFG->setTextMatrix(0, c, titulos[c]);
    MSFG->setColAlignment(1, 4);
    MSFG->setColAlignment(2, 4);
    MSFG->setColAlignment(3, 1);
    UltimaColunaEditavel = 0; // nothing is typed into these grids

    Ok = BotaoTarefas(this, "Ok", Linguagens2::Traduz(kSair));
    connect(Ok, &CommandB::Click, this, [this] { close(); });
    std::vector<QWidget *> esquerda;
    if (modo != Modo::UmaObra) {
        UserControl11 = BotaoTarefas(this, "UserControl11", Linguagens2::Traduz(9020));
        connect(UserControl11, &CommandB::Click, this, [this] { UserControl11_Click(); });
    }
    if (modo == Modo::Calendario) {
        UserControl13 = BotaoTarefas(this, "UserControl13", Linguagens2::Traduz(9021));
        UserControl12 = BotaoTarefas(this, "UserControl12", Linguagens2::Traduz(9022));
        connect(UserControl12, &CommandB::Click, this, [this] { UserControl12_Click(); });
        connect(UserControl13, &CommandB::Click, this, [this] { UserControl13_Click(); });
        Check1 = new QCheckBox(Linguagens2::Traduz(9023), this);
        Check1->setObjectName(QStringLiteral("Check1"));
        connect(Check1, &QCheckBox::toggled, this, [this] { if (m_iniciada) Actualizar(); });
        esquerda = {UserControl13, UserControl11, UserControl12, Check1};
        // Disabled until Form_Load has asked for the company right.
        for (QWidget *w : esquerda)
            w->setEnabled(false);
    } else if (UserControl11) {
        esquerda = {UserControl11};
    }
    // Definitions belong to no year, so their window has no year choice and Option1 stays unset
    // there, which Form_Load tests.
    if (modo != Modo::Definicoes) {
        auto *anos = new QWidget(this);
        auto *caixa = new QHBoxLayout(anos);
        caixa->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 2; ++i) {
            Option1[size_t(i)] = new QRadioButton(anos);
            Option1[size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
            caixa->addWidget(Option1[size_t(i)]);
            // Changing the choice fires toggled twice, once for the button going off and once for
            // the one going on; only the latter acts, so the grid loads once.
            connect(Option1[size_t(i)], &QRadioButton::toggled, this, [this](bool ligado) {
                if (!ligado || !m_iniciada)
                    return;
                // The first button is last year and the second this year: with today in 2025 they
                // give 2024 and 2025.
                m_ano = Relogio::Hoje().year() - (Option1[0]->isChecked() ? 1 : 0);
                Actualizar();
            });
        }
        esquerda.push_back(anos);
    }
    if (modo == Modo::Calendario) {
        Frame1 = new QGroupBox(Linguagens2::Traduz(7269), this);
        Frame1->setObjectName(QStringLiteral("Frame1"));
        auto *caixa = new QHBoxLayout(Frame1);
        Option2[0] = new QRadioButton(Linguagens2::Traduz(9024), Frame1);
        Option2[1] = new QRadioButton(Linguagens2::Traduz(9025), Frame1);
        for (int i = 0; i < 2; ++i) {
            Option2[size_t(i)]->setObjectName(QStringLiteral("Option2_%1").arg(i));
            Option2[size_t(i)]->setEnabled(false);
            caixa->addWidget(Option2[size_t(i)]);
            connect(Option2[size_t(i)], &QRadioButton::toggled, this, [this](bool ligado) { if (ligado && m_iniciada) Actualizar(); });
        }
        // m_iniciada is not up yet, so the handler just connected loads nothing.
        Option2[0]->setChecked(true);
        esquerda.push_back(Frame1);
    }
    // The buttons on one line, the choices of what is shown on the next, so that the strip fits
    // a small screen in every language.
    auto *botoes = new QHBoxLayout;
    auto *escolhas = new QHBoxLayout;
    // A CommandB goes to the line of buttons, any other widget to the line of choices, each
    // keeping its order in esquerda.
    for (QWidget *w : esquerda)
        (qobject_cast<CommandB *>(w) ? botoes : escolhas)->addWidget(w);
    botoes->addStretch();
    escolhas->addStretch();
    botoes->addWidget(Ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MSFG, 1);
    layout->addLayout(botoes);
    // The stretch already counts as one item, so only a count above 1 means there is a choice to
    // show. A layout that is not added gets no owner and has to be deleted here.
    if (escolhas->count() > 1)
        layout->addLayout(escolhas);
    else
        delete escolhas;
    MSFG->setMinimumSize(480, 160);
    resize(size().expandedTo(minimumSizeHint()));
}

void frmSGQTarefas::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    // A window gets a show event each time it is shown again; the flag keeps the load to the first
    // one.
    if (!m_iniciada)
        Form_Load();
}

void frmSGQTarefas::Form_Load()
{
    int tamanho = TamanhoFonteGeral;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, tamanho);
    m_ano = Relogio::Hoje().year();
    if (Option1[0]) {
        Option1[0]->setText(QString::number(m_ano - 1));
        Option1[1]->setText(QString::number(m_ano));
        Option1[1]->setChecked(true);
    }
    if (m_modo == Modo::Calendario) {
        // This answer only enables the controls and sets the filter; the button handlers ask for
        // the right again when clicked.
        m_empresa = Direitos::TemAutorizacao(QStringLiteral("Empresa"));
        for (QWidget *w : std::initializer_list<QWidget *>{Check1, Option2[0], Option2[1], UserControl11, UserControl12, UserControl13})
            w->setEnabled(m_empresa);
        // With the right the calendar starts with everybody's tasks. Without it the box is clear
        // and disabled, so Carrega leaves only the user's own.
        Check1->setChecked(m_empresa);
    }
    // Raised only after the checks above: they fire toggled, and with the flag up each would load
    // the grid before the one load below.
    m_iniciada = true;
    Actualizar();
}

void frmSGQTarefas::Actualizar()
{
    CargaGrelha carga(*MSFG);
    Carrega();
    Mostra();
}

void frmSGQTarefas::Carrega()
{
    // Cleared first, so that a failed load shows an empty grid and not the rows of the previous
    // view or year.
    m_linhas.clear();
    ModeloCalendarioTarefas::Pessoas pessoas;
    // This failure has its own try because it must not stop the tasks from loading below.
    try {
        pessoas = lePessoas();
    } catch (const std::exception &e) {
        // Without the people the tasks still show, uncoloured.
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
    m_responsavel = ModeloCalendarioTarefas::ResponsavelDe(pessoas, FuncoesPublicas::UtilizadorActual());
    try {
        switch (m_modo) {
        case Modo::Definicoes:
            m_linhas = ModeloCalendarioTarefas::Definicoes(PastaControlo, Vista::Obras, pessoas);
            break;
        case Modo::UmaObra:
            // Just the one work with its director; no people are passed, and Mostra paints no row
            // colour in this mode.
            m_linhas = ModeloCalendarioTarefas::Obras(PastaControlo, m_ano, {{estaobra, DiretorObra}}, {}, QString());
            break;
        case Modo::Calendario:
            if (!vistaObras()) {
                m_linhas = ModeloCalendarioTarefas::Sistema(PastaControlo, m_ano, pessoas, m_responsavel);
            } else {
                m_linhas = ModeloCalendarioTarefas::Obras(PastaControlo, m_ano, ObrasRegisto(), pessoas, m_responsavel);
            }
            // With the box clear, only the rows marked as the user's own stay. This has to happen
            // before Mostra, since the double click finds its task by row position.
            if (!Check1->isChecked())
                std::erase_if(m_linhas, [](const ModeloCalendarioTarefas::Linha &l) { return !l.minha; });
            break;
        }
    } catch (const std::exception &e) {
        m_linhas.clear();
        // A table laid out otherwise names its own file in its message.
        AvisaFalhaTarefas(e, EsquemaQualidade::Ficheiro::Tarefas);
    }
}

std::vector<ModeloCalendarioTarefas::Obra> frmSGQTarefas::ObrasRegisto() const
{
    // The works the register lists, in its order and with its filter, each with its director.
    ModeloObras obras(PastaControlo);
    // What the load answers is passed on as a warning and the works are still listed. An exception
    // goes to the caller, and both callers run this inside their try.
    AvisosControlo::Avisa(obras.Carrega(ModoControloCustos, PastaDadosEmpresa, true));
    std::vector<ModeloCalendarioTarefas::Obra> lista;
    for (const auto &o : obras.linhas())
        lista.push_back({o.obra, o.texto(ModeloObras::ColunaDirectorObra)});
    return lista;
}

void frmSGQTarefas::Mostra()
{
    EsqueceRealce();
    // One heading row plus one row per line; with no lines only the headings remain and the loop
    // does not run.
    MSFG->setRows(1 + int(m_linhas.size()));
    auto &modelo = MSFG->model();
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const ModeloCalendarioTarefas::Linha &l = m_linhas[size_t(r - 1)];
        const DadosTarefas::Definicao &d = l.definicao;
        // In the window of a single work every row counts as a work's, even if the line carries no
        // code.
        const bool obra = !l.obra.isEmpty() || m_modo == Modo::UmaObra;
        // Columns 3 and 4 change with the row. In the calendar a work's row shows the person and
        // then the work; in the window of one work, the definition's responsavel and then the
        // person; a row without a work shows the definition's responsavel and nome.
        const QString textos[] = {QString::number(d.id), d.processo, QString::number(d.ordem),
                                  obra && m_modo == Modo::Calendario ? l.pessoa : d.responsavel,
                                  m_modo == Modo::UmaObra ? l.pessoa : (obra ? l.obra : d.nome),
                                  d.acao, d.registo, d.arquivo, d.cadencia};
        for (int c = 0; c < 9; ++c)
            MSFG->setTextMatrix(r, c, textos[c]);
        MSFG->setTextMatrix(r, 21, l.email);
        // corGrelha puts red in the low byte: {255, 128, 0} becomes 0x0080FF. A line without a
        // colour gets -1.
        const int fundo = l.cor && m_modo != Modo::UmaObra ? corGrelha(*l.cor) : -1;
        // Written even when fundo is -1, so that a row does not keep the colour of the line it
        // showed before.
        modelo.changeStyles(r, 1, r, 8, [fundo](ui::FlexCellStyle &s) { s.backColor = fundo; });
        for (int m = 0; m < 12; ++m) {
            const int c = kPrimeiroMes + m;
            const Estado e = l.meses[size_t(m)];
            const bool cinzento = e == Estado::NaoPlaneado || e == Estado::FeitoNaoPlaneado;
            const bool feito = e == Estado::Feito || e == Estado::FeitoNaoPlaneado;
            // A done month shows a green V, on grey if it was not planned. An unplanned month not
            // done also gets a V in the calendar, but grey on grey, so it cannot be seen; in the
            // other modes its text is empty. The remaining states show a blank cell.
            MSFG->setTextMatrix(r, c, feito || (cinzento && m_modo == Modo::Calendario) ? QStringLiteral("V") : QString());
            modelo.changeStyles(r, c, r, c, [cinzento, feito](ui::FlexCellStyle &s) {
                s.backColor = cinzento ? kCinzento : -1;
                s.foreColor = feito ? kVerde : (cinzento ? kCinzento : -1);
                s.bold = feito;
                s.alignment = 4;
            });
        }
    }
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
}

void frmSGQTarefas::AbreDialogo(const QString &forma, const std::function<void(ChildWindow &)> &prepara)
{
    // The dialog may be destroyed while it runs; the QPointer then turns null and deleteLater is
    // not called on a dead window.
    QPointer<ChildWindow> janela = WindowRegistry::create(forma);
    if (!janela)
        return;
    // The properties have to be set before runModal, which returns only when the dialog is done.
    prepara(*janela);
    ui::dialogHost().runModal(*janela);
    if (janela)
        janela->deleteLater();
    // Refreshes however the dialog ended. This rebuilds m_linhas, so a caller's reference into it
    // is no longer valid after AbreDialogo.
    Actualizar();
}

void frmSGQTarefas::MSFG_DblClick()
{
    const int r = MSFG->Row();
    const int c = MSFG->Col();
    // Leaves out the heading row, rows with no line behind them and the whole works view, where a
    // double click opens nothing.
    if (r < 1 || r > int(m_linhas.size()) || vistaObras())
        return;
    const ModeloCalendarioTarefas::Linha &l = m_linhas[size_t(r - 1)];
    // Copied out because l refers into m_linhas, which the refresh inside AbreDialogo clears; l
    // must not be used after that call.
    const qint64 id = l.definicao.id;
    if (c >= 1 && c <= 8 && m_modo != Modo::UmaObra) {
        const bool sistema = m_modo == Modo::Calendario;
        AbreDialogo(sistema ? QStringLiteral("frmSGQTarefas2") : QStringLiteral("frmSGQTarefas6"), [id](ChildWindow &j) {
            j.setProperty("Id", id);
            j.setProperty("NOVATAREFA", false);
        });
    } else if (c >= kPrimeiroMes && c < kPrimeiroMes + 12 && m_modo != Modo::Definicoes) {
        // Column 9 is month 1 and column 20 is month 12.
        const int mes = c - kPrimeiroMes + 1;
        // Only a planned month that is over (or nearly) is marked.
        if (!l.definicao.meses[size_t(mes - 1)] || !ModeloCalendarioTarefas::MesMarcavel(m_ano, mes, Relogio::Hoje()))
            return;
        const bool obra = m_modo == Modo::UmaObra;
        // Local copies, so that the lambda below holds values and not the window's own members.
        const int ano = m_ano;
        const QString codigo = estaobra;
        AbreDialogo(obra ? QStringLiteral("frmSGQTarefas8") : QStringLiteral("frmSGQTarefas4"), [=](ChildWindow &j) {
            j.setProperty("IDTarefa", id);
            j.setProperty("ano", ano);
            // The dialog takes the month from zero: a double click on column 11 gives mes 3 here
            // and 2 there.
            j.setProperty("Mes", mes - 1);
            if (obra)
                j.setProperty("estaobra", codigo);
        });
    }
    // The refresh may have left fewer rows, so the cell is selected again only if its row still
    // exists; after a change of order it may show another task.
    if (r < MSFG->Rows()) {
        MSFG->setRow(r);
        MSFG->setCol(c);
    }
}

void frmSGQTarefas::UserControl11_Click()
{
    // Adding asks the company right at the moment of use.
    if (m_modo == Modo::Calendario && !Direitos::TemAutorizacao(QStringLiteral("Empresa")))
        return;
    AbreDialogo(m_modo == Modo::Calendario ? QStringLiteral("frmSGQTarefas2") : QStringLiteral("frmSGQTarefas6"),
                [](ChildWindow &j) { j.setProperty("NOVATAREFA", true); });
}

void frmSGQTarefas::UserControl12_Click()
{
    if (!Direitos::TemAutorizacao(QStringLiteral("Empresa")))
        return;
    // Nothing to prepare, but a callable is still needed: AbreDialogo calls prepara
    // unconditionally, and an empty std::function would throw.
    AbreDialogo(QStringLiteral("frmSGQTarefas3"), [](ChildWindow &) {});
}

void frmSGQTarefas::UserControl13_Click()
{
    if (Direitos::TemAutorizacao(QStringLiteral("Empresa")))
        email();
}

void frmSGQTarefas::email()
{
    if (m_modo != Modo::Calendario)
        return;
    // Read once, so that the rows and the messages built from them are for the same view.
    const bool obras = vistaObras();
    const QDate referencia = LembretesTarefas::MesReferencia(Relogio::Hoje());
    std::vector<LembretesTarefas::Mensagem> mensagens;
    QStringList semEndereco;
    std::optional<LembretesTarefas::Conta> conta;
    {
        // The block ends this object's life before the account is read and the result is shown;
        // the sending below has one of its own.
        Ampulheta ampulheta;
        try {
            // Unlike in Carrega, a failure to read the people ends the whole operation here,
            // before any message is built.
            const auto pessoas = lePessoas();
            // Every row of the view, whoever's, for the year of the month reported.
            const auto linhas = obras ? ModeloCalendarioTarefas::Obras(PastaControlo, referencia.year(), ObrasRegisto(), pessoas, QString())
                                      : ModeloCalendarioTarefas::Sistema(PastaControlo, referencia.year(), pessoas, QString(), true);
            mensagens = LembretesTarefas::Constroi(linhas, obras, pessoas, referencia, semEndereco);
        } catch (const std::exception &e) {
            AvisaFalhaTarefas(e, EsquemaQualidade::Ficheiro::Tarefas);
            return;
        }
    }
    QStringList partes;
    if (mensagens.empty()) {
        partes << Linguagens2::Traduz(kNadaAEnviar);
    } else {
        // The account is read only when there is something to send. Without one the method ends
        // here, with nothing sent and no summary.
        conta = LembretesTarefas::LeConta(PastaControlo);
        if (!conta)
            return;
        Ampulheta ampulheta;
        const auto r = LembretesTarefas::Envia(*conta, mensagens);
        partes << Linguagens2::Traduz(kEnviados).arg(r.enviados.size());
        // The names go in last: arg fills the lowest marker left, so a "%1" inside a name is not
        // taken for a place still to fill.
        if (!r.falhados.isEmpty())
            partes << Linguagens2::Traduz(kFalhados).arg(r.falhados.size()).arg(r.falhados.join(QStringLiteral("; ")));
    }
    // Added whether or not anything was sent, so it can follow the text that there is nothing to
    // send.
    if (!semEndereco.isEmpty())
        partes << Linguagens2::Traduz(kSemEndereco).arg(semEndereco.join(QStringLiteral(", ")));
    MsgBoxCentrada::MostraMensagem(partes.join(QStringLiteral("\n\n")), MsgBoxCentrada::Ok);
}

void frmSGQTarefas::Form_Resize()
{
    const int w = tw::width(*MSFG) - 320;
    // A shown column is never so narrow that a word of its heading is cut; a narrow window scrolls.
    for (int c = 0; c < kColunas; ++c) {
        // For w = 15000 a month gets 345 and column 5 gets 2550, each raised to its heading's
        // minimum if below it. A zero share has to skip that minimum, or the hidden Id and e-mail
        // columns would appear.
        const int parte = int(std::lround(larguras[c] * w));
        MSFG->setColWidth(c, parte > 0 ? std::max(parte, FuncoesPublicas::LarguraMinimaColuna(*MSFG, c)) : 0);
    }
    MSFG->setRowHeight(0, 600);
    JanelaGrelha::Form_Resize();
}
