/*
 * Edits one employee's record and shows the holidays worked out for a chosen year.
 * setFuncionarioID must run first: it loads the record, fills the boxes and keeps in m_mostrado a
 * copy of what they show. Ok_Click compares the boxes with that copy and stores the fields that
 * differ, through the record as it was read, so that a change made meanwhile elsewhere is noticed.
 * A change of date or year runs CalculaFerias, which reads the database again and rewrites the
 * grid and its labels. The days before 2017 are saved on their own by Command3_Click, apart from
 * Ok.
 */
#include "hr/employees/frmACEditar.h"

#include "common/BarraBotoes.h"
#include "common/controls/CalendarioCaixa.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "hr/data/EsquemaRecursosHumanos.h"
#include "hr/data/RegistoMes.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kEdNaoGravou = 6783;
constexpr int kEdDataInvalida = 6785;
constexpr int kEdFeriasNaoNumero = 6787;
// The earliest year the scroll bar offers, and the lower bound in VScroll1_Change.
constexpr int kEdAnoMinimo = 2010;

// Shows a number of days without decimals; the value behind it may still have a fraction.
QString edDias(double dias)
{
    return FuncoesPublicas::FormataNumero(dias, 0);
}

// Zero and negative counts give an empty cell, so the grid shows figures just where there is
// something to count.
QString edCelula(int n)
{
    return n > 0 ? QString::number(n) : QString();
}

QString edData(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

// Reads a day, month and four-digit year separated by slashes, hyphens or dots: "1-3-2020" and
// "1.3.2020" both give 1 March 2020. A day that is not in the calendar, such as 31/2/2020, gives
// nothing, as does an empty text. The date boxes, their calendars and the saving all read dates
// through here, so they accept the same forms.
std::optional<QDate> LeDataFuncionario(const QString &texto)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char('-'), QLatin1Char('/')).replace(QLatin1Char('.'), QLatin1Char('/'));
    const QDate d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// Creates the widgets, lays them out and connects them. No employee is loaded yet; that is left to
// setFuncionarioID.
frmACEditar::frmACEditar(QWidget *parent) : ChildWindow(QStringLiteral("frmACEditar"), parent)
{
    setWindowTitle(Linguagens2::Traduz(9148));
    auto caixa = [this](const char *nome) {
        auto *t = new QLineEdit(this);
        t->setObjectName(QLatin1String(nome));
        return t;
    };
    auto marca = [this](const char *nome, const QString &texto) {
        auto *c = new QCheckBox(texto, this);
        c->setObjectName(QLatin1String(nome));
        return c;
    };
    auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new CommandB(this);
        b->setObjectName(QLatin1String(nome));
        b->setCaption(texto);
        b->setMinimumSize(ui::twips::toPixelsX(1335), ui::twips::toPixelsY(375));
        return b;
    };
    Text1 = caixa("Text1");
    Text2 = caixa("Text2");
    Text3 = caixa("Text3");
    Text4 = caixa("Text4");
    Text5 = caixa("Text5");
    Check1 = marca("Check1", Linguagens2::Traduz(417));
    Check2 = marca("Check2", Linguagens2::Traduz(9149));
    Check3 = marca("Check3", Linguagens2::Traduz(9150));
    Check5 = marca("Check5", Linguagens2::Traduz(9151));
    Label3 = new QLabel(Linguagens2::Traduz(9152), this);
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setWordWrap(true);
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label8 = new QLabel(QStringLiteral("0"), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    VScroll1 = new QScrollBar(Qt::Horizontal, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setFixedWidth(ui::twips::toPixelsX(1200));
    const int anoActual = Relogio::Hoje().year();
    // The range is set before the value, because a scroll bar confines its value to the range it
    // has. Both come before the signal is connected, so they start no calculation.
    VScroll1->setRange(kEdAnoMinimo, anoActual);
    VScroll1->setValue(anoActual);
    MSFG = new ui::FlexGrid(this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setCols(7);
    // One header row and 24 months, of which CalculaFerias shows the last twelve.
    MSFG->setRows(25);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    MSFG->setWordWrap(true);
    // Room for the header, 400 twips, and twelve rows of 250: 3400 twips in all, since the other
    // twelve rows are given no height.
    MSFG->setMinimumHeight(ui::twips::toPixelsY(400 + 12 * 250));
    Command1 = botao("Command1", Linguagens2::Traduz(9153));
    Command2 = botao("Command2", Linguagens2::Traduz(208));
    Command3 = botao("Command3", Linguagens2::Traduz(9154));
    Ok = botao("Ok", Linguagens2::Traduz(204));

    auto *dados = new QGridLayout;
    dados->addWidget(Text1, 0, 0, 1, 4);
    dados->addWidget(new QLabel(Linguagens2::Traduz(9155), this), 1, 0);
    dados->addWidget(Text2, 1, 1);
    dados->addWidget(Check1, 1, 2);
    dados->addWidget(Label3, 2, 0);
    dados->addWidget(Text3, 2, 1);
    dados->addWidget(new QLabel(Linguagens2::Traduz(9156), this), 3, 0);
    dados->addWidget(Text4, 3, 1);
    dados->addWidget(Check5, 3, 2, 1, 2);
    dados->addWidget(new QLabel(Linguagens2::Traduz(9157), this), 4, 0);
    dados->addWidget(Text5, 4, 1);
    dados->addWidget(Check2, 5, 0, 1, 4);
    dados->addWidget(Check3, 6, 0, 1, 4);
    dados->setColumnStretch(3, 1);
    auto *ano = new QHBoxLayout;
    ano->addWidget(new QLabel(Linguagens2::Traduz(9158), this));
    ano->addWidget(VScroll1);
    ano->addWidget(Label4);
    ano->addStretch(1);
    ano->addWidget(Command3);
    ano->addWidget(Label8);
    auto *botoes = BarraBotoes::Linha({Ok}, {Command1, Command2});
    auto *janela = new QVBoxLayout(this);
    janela->addLayout(dados);
    janela->addLayout(ano);
    janela->addWidget(MSFG, 1);
    janela->addWidget(Label5);
    janela->addWidget(Label6);
    janela->addWidget(Label7);
    janela->addLayout(botoes);

    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { VScroll1_Change(v); });
    // clicked, unlike toggled, comes from the user and not from setChecked. Loading a record
    // therefore does not trigger this handler, and setFuncionarioID calls Check1_Click itself.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    // The two roles exclude each other.
    connect(Check2, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            Check3->setChecked(false);
    });
    connect(Check3, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            Check2->setChecked(false);
    });
    // The calendars are given the same reader and the same dd/MM/yyyy form as the boxes, so a
    // picked date and a typed one are understood alike.
    Calendar1 = new CalendarioCaixa(Text2, this, LeDataFuncionario, QStringLiteral("dd/MM/yyyy"));
    Calendar2 = new CalendarioCaixa(Text3, this, LeDataFuncionario, QStringLiteral("dd/MM/yyyy"));
    // When the user leaves a date box, a text that is not a date is cleared, and the holidays are
    // worked out again in either case. With no admission date the calculation gives an empty grid.
    for (QLineEdit *t : {Text2, Text3})
        connect(t, &QLineEdit::editingFinished, this, [this, t] {
            if (!LeDataFuncionario(t->text()))
                t->clear();
            CalculaFerias();
        });
    connect(Command1, &CommandB::Click, this, [this] { Command1_Click(); });
    connect(Command2, &CommandB::Click, this, [this] { Command2_Click(); });
    connect(Command3, &CommandB::Click, this, [this] { Command3_Click(); });
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    resize(QSize(ui::twips::toPixelsX(9000), ui::twips::toPixelsY(9000)).expandedTo(minimumSizeHint()));
}

// Opens the personnel database anew at each call, for as long as the caller keeps the object. A
// failure to open comes out as an exception, so the calls are made inside a try block.
db::Database frmACEditar::base(db::Database::Mode modo) const
{
    return db::Database::open(EsquemaRecursosHumanos::CaminhoFicheiro(PastaControlo), modo);
}

// Loads the employee into the window; Ok_Click calls it again to show the stored record after a
// conflict. The order matters: the boxes are filled, Check1_Click settles the exit date, and then
// the copy in m_mostrado is taken. A read failure is logged and leaves the window open with what
// was read until then.
void frmACEditar::setFuncionarioID(qint64 id)
{
    m_id = id;
    // Dropped before reading: if the record cannot be loaded, Ok_Click finds none and saves
    // nothing, instead of saving over the previous employee's.
    m_registo.reset();
    try {
        db::Database b = base(db::Database::Mode::ReadOnly);
        // This copy holds the eight fields the window can change, as they were read, and is the
        // base Ok_Click saves from. The query below reads the row again to fill the boxes.
        m_registo = db::LoadedRecord::load(b, QStringLiteral("funcionarios"), QStringLiteral("id"), id,
                                           {QStringLiteral("nome"), QStringLiteral("dataadmissao"), QStringLiteral("datasaida"),
                                            QStringLiteral("duodecimos"), QStringLiteral("dirobra"), QStringLiteral("naooperario"),
                                            QStringLiteral("vliquido"), QStringLiteral("vhora")});
        db::Recordset rs = b.openRecordset(QStringLiteral("SELECT * FROM funcionarios WHERE id = ?"), {id});
        if (!rs.eof()) {
            Text1->setText(rs.value(QStringLiteral("nome")).toText());
            const std::optional<QDate> admissao = RegistoMes::DiaGuardado(rs.value(QStringLiteral("dataadmissao")));
            Text2->setText(admissao ? edData(*admissao) : QString());
            for (auto [caixa, campo] : {std::pair{Text4, "vliquido"}, std::pair{Text5, "vhora"}}) {
                const db::Value v = rs.value(QLatin1String(campo));
                // A pay that was never stored shows as an empty box, which is different from a pay
                // of 0.
                caixa->setText(v.isNull() ? QString() : FuncoesPublicas::FormataQuantidade(v.toDouble(), 6));
            }
            Check5->setChecked(rs.value(QStringLiteral("duodecimos")).toBool());
            m_saida = RegistoMes::DiaGuardado(rs.value(QStringLiteral("datasaida")));
            Check2->setChecked(!rs.value(QStringLiteral("dirobra")).isNull() && rs.value(QStringLiteral("dirobra")).toBool());
            // The field says the opposite of the box: it marks who is not a workman, while Check3
            // is ticked for who is. A null counts as a workman. As the two roles exclude each
            // other, ticking Check3 here unticks Check2.
            const db::Value naoOperario = rs.value(QStringLiteral("naooperario"));
            Check3->setChecked(naoOperario.isNull() || !naoOperario.toBool());
            // Whoever was admitted in 2018 or later has no days before 2017 to enter, so the
            // button and its figure are hidden. An admission in 2017 itself still shows them.
            if (admissao && admissao->year() > 2017) {
                Command3->hide();
                Label8->hide();
            }
        }
        // Kept as it was read, to be handed back when Command3_Click saves, while DiasAntes2017
        // gives the figure to show.
        m_antes2017 = CalculoFerias::LeDiasAntes2017(b, id);
        if (const std::optional<double> antes = CalculoFerias::DiasAntes2017(b, id))
            Label8->setText(FuncoesPublicas::FormataQuantidade(*antes, 2));
    } catch (const std::exception &e) {
        qWarning() << "The employee record could not be read:" << e.what();
    }
    // No exit date means still employed. setChecked does not emit clicked, so the handler is
    // called by hand to show or hide the exit box and to fill it.
    Check1->setChecked(!m_saida);
    Check1_Click();
    // Taken after Check1_Click has written the exit date. Taken earlier, it would differ from the
    // boxes, and Ok_Click would take the difference for a change by the user.
    m_mostrado = mostrado();
    m_anoMostrado = VScroll1->value();
    Label4->setText(QString::number(m_anoMostrado));
    CalculaFerias();
}

// The values go into the structure by position, so this order must follow the order of its fields:
// Check5 is duodecimos, Check2 dirobra and Check3 operario.
frmACEditar::Mostrado frmACEditar::mostrado() const
{
    return {Text1->text(), Text2->text(), Check1->isChecked(), Text3->text(), Check5->isChecked(), Check2->isChecked(),
            Check3->isChecked(), Text4->text(), Text5->text()};
}

// Shows the exit date just for an employee who has left. A stored date is put back whenever there
// is one; without one, unticking the box proposes today and ticking it empties the text. A stored
// date may stay in the hidden box while Check1 is ticked, but Ok_Click and fim() then ignore it.
void frmACEditar::Check1_Click()
{
    const bool activo = Check1->isChecked();
    Label3->setVisible(!activo);
    Text3->setVisible(!activo);
    Text3->setText(m_saida ? edData(*m_saida) : activo ? QString() : edData(Relogio::Hoje()));
    CalculaFerias();
}

void frmACEditar::VScroll1_Change(int ano)
{
    // Keeps the year between 2010 and the current one, whoever calls: 2009 becomes 2010.
    m_anoMostrado = std::clamp(ano, kEdAnoMinimo, Relogio::Hoje().year());
    Label4->setText(QString::number(m_anoMostrado));
    CalculaFerias();
}

// The last day that counts for the holidays: today for someone still employed, otherwise the exit
// date in the box, even if it is not saved yet. An exit that cannot be read also counts as today.
QDate frmACEditar::fim() const
{
    if (Check1->isChecked())
        return Relogio::Hoje();
    return LeDataFuncionario(Text3->text()).value_or(Relogio::Hoje());
}

// Works out the year shown from the dates in the boxes, not from the stored ones, so the user sees
// the effect of a new date before saving it. The rest comes from the database, opened again at
// each call.
void frmACEditar::CalculaFerias()
{
    // While the year is still 0 there is nothing to work out; setFuncionarioID sets it and then
    // calls again.
    if (m_anoMostrado == 0)
        return;
    const QString cabecalhos[] = {Linguagens2::Traduz(443), Linguagens2::Traduz(9159), Linguagens2::Traduz(9160),
                                  Linguagens2::Traduz(9161), Linguagens2::Traduz(9162), Linguagens2::Traduz(9163), ""};
    // Shares of the grid's width, set again at each calculation: at 10000 twips the period takes
    // 2400 and the next column 1500. The last column is hidden by its 0.
    const double larguras[] = {0.24, 0.15, 0.13, 0.15, 0.15, 0.15, 0};
    const int w = ui::twips::fromPixelsX(MSFG->width());
    for (int c = 0; c < 7; ++c) {
        MSFG->setTextMatrix(0, c, cabecalhos[c]);
        MSFG->setColWidth(c, int(std::lround(larguras[c] * w)));
    }
    MSFG->setRowHeight(0, 400);
    // Emptied first, so that a missing admission date or a failed calculation shows no figures
    // instead of those of the previous year or date.
    m_ano = CalculoFerias::Ano{};
    const std::optional<QDate> admissao = LeDataFuncionario(Text2->text());
    if (admissao) {
        try {
            m_ano = CalculoFerias::Calcula(base(db::Database::Mode::ReadOnly), m_id, m_anoMostrado, *admissao, fim(), true);
        } catch (const std::exception &e) {
            qWarning() << "The vacation could not be worked out:" << e.what();
        }
    }
    for (int r = 1; r <= 24; ++r) {
        const CalculoFerias::Mes &m = m_ano.meses[std::size_t(r - 1)];
        // The first twelve months are written but hidden by a height of 0; -1 gives the other
        // twelve the grid's default height.
        MSFG->setRowHeight(r, r <= 12 ? 0 : -1);
        // A month without a valid first day was not worked out, and its period and days of service
        // stay empty.
        MSFG->setTextMatrix(r, 0, m.primeiro.isValid() ? QStringLiteral("  ")
                                                             + Linguagens2::Traduz(16898).arg(Linguagens2::FormataData(m.primeiro, QStringLiteral("dd/MMM")),
                                                                                              Linguagens2::FormataData(m.ultimo, QStringLiteral("dd/MMM")))
                                                       : QString());
        MSFG->setTextMatrix(r, 1, edCelula(m.ferias));
        MSFG->setTextMatrix(r, 2, edCelula(m.feriadosTrabalhados));
        MSFG->setTextMatrix(r, 3, edCelula(m.baixa));
        MSFG->setTextMatrix(r, 4, edCelula(m.faltasInjustificadas));
        MSFG->setTextMatrix(r, 5, m.primeiro.isValid() ? edDias(m.diasServico) : QString());
    }
    const QString y = QString::number(m_anoMostrado);
    Label5->setText(Linguagens2::Traduz(9164) + y + QStringLiteral(": ") + QString::number(m_ano.totalDoAno));
    // Spells out how the holidays due come about: the credit, less the absences, less the long
    // sick leave, the last two at 2 days for every 22. With a credit of 22 and 11 days of absence
    // the text reads (22-1-0)= and then the result. Each term is rounded to whole days on its own,
    // and the result comes ready from the calculation, so the figures shown need not add up
    // exactly.
    Label6->setText(Linguagens2::Traduz(9165) + y + Linguagens2::Traduz(9166) + QStringLiteral(" (") +
                    edDias(m_ano.credito) + QLatin1Char('-') + edDias(m_ano.faltas * 2.0 / 22) + QLatin1Char('-') +
                    edDias(m_ano.baixaProlongada * 2.0 / 22) + QStringLiteral(")= ") + edDias(m_ano.feriasVencidas));
    // Shown when there is suspended credit and emptied otherwise, so that the text of another year
    // does not linger.
    Label7->setText(m_ano.creditoSuspenso > 0
                        ? Linguagens2::Traduz(9165) + y + Linguagens2::Traduz(9167) + edDias(m_ano.creditoSuspenso)
                        : QString());
}

void frmACEditar::Command2_Click()
{
    // Each rule ends with ";" as the office wrote them; the table's fields are split at ";".
    const QString fimRegra = QStringLiteral(";\n");
    const QString texto = Linguagens2::Traduz(9168) + QStringLiteral("\n\n") +
                          Linguagens2::Traduz(9169) + QStringLiteral("; ") +
                          Linguagens2::Traduz(9170) + fimRegra +
                          Linguagens2::Traduz(9171) + fimRegra +
                          Linguagens2::Traduz(9172) + fimRegra +
                          Linguagens2::Traduz(9173) + fimRegra +
                          Linguagens2::Traduz(9174) + fimRegra;
    MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Ok);
}

// Asks for the days of holiday before 2017 and saves them at once, without waiting for Ok. The
// value read earlier goes along with the new one, and the outcome tells whether it was stored.
void frmACEditar::Command3_Click()
{
    const std::optional<QString> resposta =
        MsgBoxCentrada::PedeTextoOuCancela(Linguagens2::Traduz(9175));
    // A cancelled box writes nothing; a text that is not a number is said and not written.
    if (!resposta)
        return;
    const std::optional<double> dias = FuncoesPublicas::LeNumero(resposta->trimmed());
    if (!dias) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEdFeriasNaoNumero).arg(resposta->trimmed()), MsgBoxCentrada::Aviso);
        return;
    }
    db::SaveResult gravado;
    try {
        db::Database b = base(db::Database::Mode::ReadWrite);
        gravado = CalculoFerias::GravaDiasAntes2017(b, m_id, *dias, m_antes2017);
    } catch (const std::exception &e) {
        qWarning() << "The days of holiday before 2017 could not be saved:" << e.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEdNaoGravou).arg(Linguagens2::CausaTraduzida(e)), MsgBoxCentrada::Aviso);
        return;
    }
    const auto diasMostrados = [](const db::Value &v) { return FuncoesPublicas::FormataQuantidade(v.toDouble(), 2); };
    // False means the figure was not stored. The stored one is then read again, both for the label
    // and as the base of the next attempt; without that, a second attempt would start from the
    // same outdated value.
    if (!MensagemGravacao::Avisa(gravado, {{QStringLiteral("diasdeferias"), Command3->Caption(), diasMostrados}})) {
        // The figure as it is stored now.
        try {
            db::Database b = base(db::Database::Mode::ReadOnly);
            m_antes2017 = CalculoFerias::LeDiasAntes2017(b, m_id);
            const std::optional<double> antes = CalculoFerias::DiasAntes2017(b, m_id);
            Label8->setText(FuncoesPublicas::FormataQuantidade(antes.value_or(0), 2));
        } catch (const std::exception &e) {
            qWarning() << "The days taken before 2017 could not be read again:" << e.what();
        }
        return;
    }
    // After a successful save the kept value is rebuilt by hand with the record's key and the new
    // figure, so that the days can be saved again without reloading the window. The days are
    // rounded to whole ones, halves away from zero, here and in the label: 12.5 becomes 13.
    m_antes2017 = {gravado.key.toLong(), {{QStringLiteral("diasdeferias"), qint64(std::llround(*dias))}}};
    Label8->setText(FuncoesPublicas::FormataQuantidade(std::round(*dias), 2));
}

// Opens another window by its registered name, so this code does not need its class. If the name
// is not registered, the user is told and nothing opens.
void frmACEditar::Command1_Click()
{
    if (!WindowRegistry::isRegistered(QStringLiteral("frmACEditar2"))) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    std::unique_ptr<ChildWindow> janela(WindowRegistry::create(QStringLiteral("frmACEditar2")));
    if (!janela)
        return;
    // The unique_ptr owns the window and destroys it at the end of this method; if closing deleted
    // it as well, it would be destroyed twice.
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The employee is passed as a property because the window is known here just as a ChildWindow.
    // It has to be set before the window runs.
    janela->setProperty("FuncionarioID", m_id);
    QApplication::restoreOverrideCursor();
    ui::dialogHost().runModal(*janela);
}

// Tells whether the new dates would leave recorded days outside the employment, in which case
// Ok_Click stops. It also returns true when the days cannot be read: a change that could not be
// checked is not saved. In both cases the user has been told before it returns.
bool frmACEditar::EscondeDiasRegistados(const QDate &admissao, const std::optional<QDate> &saida)
{
    std::vector<QDate> fora;
    try {
        db::Database b = base(db::Database::Mode::ReadOnly);
        fora = RegistoMes::DiasForaDoEmprego(b, m_id, admissao, saida);
    } catch (const std::exception &e) {
        qWarning() << "The employee's recorded days could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEdNaoGravou).arg(Linguagens2::CausaTraduzida(e)), MsgBoxCentrada::Aviso);
        return true;
    }
    if (fora.empty())
        return false;
    // Named by the date that hides them: the admission when some lie before it, else the exit.
    const bool antes = fora.front() < admissao;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(2403).arg(Linguagens2::Traduz(antes ? 9133 : 9134),
                                                                 edData(antes ? admissao : *saida), QString::number(fora.size()),
                                                                 edData(fora.front()), edData(fora.back())),
                                   MsgBoxCentrada::Aviso);
    (antes ? Text2 : Text3)->setFocus();
    return true;
}

// Checks the boxes in order, each refusal leaving the window open with the user's text: name,
// dates, record, recorded days and amounts. Nothing is written until all have passed. An empty
// name ends it without a message.
void frmACEditar::Ok_Click()
{
    if (Text1->text().isEmpty())
        return;
    const std::optional<QDate> admissao = LeDataFuncionario(Text2->text());
    if (!admissao) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEdDataInvalida).arg(Linguagens2::Traduz(9133)), MsgBoxCentrada::Aviso);
        Text2->setFocus();
        return;
    }
    const bool activo = Check1->isChecked();
    // For someone still employed the exit box is hidden and may hold an old date, so it is not
    // read.
    const std::optional<QDate> saida = activo ? std::nullopt : LeDataFuncionario(Text3->text());
    if (!activo && !saida) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEdDataInvalida).arg(Linguagens2::Traduz(9134)), MsgBoxCentrada::Aviso);
        Text3->setFocus();
        return;
    }
    // Without a loaded record there is nothing to compare with or save from; the user gets the
    // message for a deleted record.
    if (!m_registo) {
        MensagemGravacao::AvisaEliminado();
        return;
    }
    // Only what the user changed is saved, and only while the record still holds what was read:
    // a pay raise stored by another window is not undone by ticking a box here.
    const Mostrado agora = mostrado();
    // The recorded days are checked when a date or the employed box was changed. Otherwise an
    // employee who already has days outside his dates could not even have his name corrected.
    if ((agora.admissao != m_mostrado.admissao || agora.activo != m_mostrado.activo || agora.saida != m_mostrado.saida)
        && EscondeDiasRegistados(*admissao, saida))
        return;
    // An amount no money field holds is refused before anything is stored.
    bool recusado = false;
    // LeMontante is called here for its refusal alone; its result is not used, and the values to
    // store are read further down. The box at fault gets the focus.
    for (auto [caixa, rotulo] : {std::pair{Text4, 9176}, std::pair{Text5, 9177}}) {
        FuncoesPublicas::LeMontante(caixa->text(), Linguagens2::Traduz(rotulo), recusado);
        if (recusado) {
            caixa->setFocus();
            return;
        }
    }
    // The changes go into a copy, so that m_registo keeps what was read. If the save fails, the
    // next press of Ok starts again from there, without the fields set in the failed attempt.
    db::LoadedRecord registo = *m_registo;
    if (agora.nome != m_mostrado.nome)
        registo.set(QStringLiteral("nome"), agora.nome);
    // The texts are compared, not the dates: the same day typed in another form counts as a
    // change, and the day it stands for is stored.
    if (agora.admissao != m_mostrado.admissao)
        registo.set(QStringLiteral("dataadmissao"), db::Value(*admissao));
    // Someone still employed is stored with 30/12/1899, the zero day of OLE dates, and not with a
    // null.
    if (agora.activo != m_mostrado.activo || agora.saida != m_mostrado.saida)
        registo.set(QStringLiteral("datasaida"), db::Value(saida.value_or(QDate(1899, 12, 30))));
    if (agora.duodecimos != m_mostrado.duodecimos)
        registo.set(QStringLiteral("duodecimos"), agora.duodecimos);
    if (agora.dirobra != m_mostrado.dirobra)
        registo.set(QStringLiteral("dirobra"), agora.dirobra);
    // Turned round again on the way back, as the field holds the opposite of the box.
    if (agora.operario != m_mostrado.operario)
        registo.set(QStringLiteral("naooperario"), !agora.operario);
    // A pay box that does not hold a number leaves its field as it was.
    if (agora.vliquido != m_mostrado.vliquido)
        if (const std::optional<double> v = FuncoesPublicas::LeNumero(agora.vliquido.trimmed()))
            registo.set(QStringLiteral("vliquido"), *v);
    if (agora.vhora != m_mostrado.vhora)
        if (const std::optional<double> v = FuncoesPublicas::LeNumero(agora.vhora.trimmed()))
            registo.set(QStringLiteral("vhora"), *v);
    // A database failure comes as an exception and leaves the window open with the changes in it.
    // A record changed or deleted meanwhile comes in the result instead, and is dealt with below.
    db::SaveResult gravado;
    try {
        db::Database b = base(db::Database::Mode::ReadWrite);
        gravado = registo.save(b);
    } catch (const std::exception &e) {
        qWarning() << "The employee record could not be saved:" << e.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEdNaoGravou).arg(Linguagens2::CausaTraduzida(e)), MsgBoxCentrada::Aviso);
        return;
    }
    // These two turn stored values into the text the boxes use, so the message speaks of amounts
    // and dates as the user sees them. Fields listed with empty braces have no formatter of their
    // own.
    const auto quantia = [](const db::Value &v) { return FuncoesPublicas::FormataQuantidade(v.toDouble(), 6); };
    const auto dia = [](const db::Value &v) { return edData(v.toDate().date()); };
    // Each field is paired with the label the user knows it by. False means the record was not
    // stored, and the outcome then decides between showing it again and closing.
    if (!MensagemGravacao::Avisa(gravado, {{QStringLiteral("nome"), Linguagens2::Traduz(4137), {}},
                                           {QStringLiteral("dataadmissao"), Linguagens2::Traduz(9133), dia},
                                           {QStringLiteral("datasaida"), Linguagens2::Traduz(9134), dia},
                                           {QStringLiteral("duodecimos"), Check5->text(), {}},
                                           {QStringLiteral("dirobra"), Check2->text(), {}},
                                           {QStringLiteral("naooperario"), Check3->text(), {}},
                                           {QStringLiteral("vliquido"), Linguagens2::Traduz(9176), quantia},
                                           {QStringLiteral("vhora"), Linguagens2::Traduz(9177), quantia}})) {
        // Changed meanwhile: the record is shown as it is stored. Deleted: there is nothing to show.
        if (gravado.outcome == db::SaveResult::Outcome::Conflict)
            setFuncionarioID(m_id);
        // Gone: the editor closes, as every editor does after saying so.
        if (gravado.outcome == db::SaveResult::Outcome::Gone)
            close();
        return;
    }
    // Reached when the save went through; every refusal above returns earlier and keeps what was
    // typed, except when the record itself had changed or gone.
    close();
}
