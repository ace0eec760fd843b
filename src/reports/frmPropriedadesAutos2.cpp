#include "reports/frmPropriedadesAutos2.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/controls/Esvanecimento.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"
#include "platform/ui/Chart.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Twips.h"
#include "reports/LinhasAutos.h"
#include "reports/MoedaAutos.h"
#include "reports/TabelaAutos.h"
#include "reports/frmAutos2.h"
#include "storage/PropriedadesOrcamento.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// Every report's value, the budget's total and the last report holding a quantity, from the lines
// of the (checked) report table: each the sum of the amounts the editor shows, so the figures here
// are the editor's own.
struct PropAutosValores
{
    std::vector<std::optional<double>> autos; // reports 1..k; none when no priced line has a quantity
    double orcamento = 0;
    int ultimoPreenchido = 0;
};

PropAutosValores propAutosLe(const db::Database &base, const QString &tabela)
{
    PropAutosValores r;
    const int k = TabelaAutos::NumeroAutos(base, tabela);
    qint64 orcamento = 0;
    std::vector<qint64> autos(std::size_t(std::max(k, 0)), 0);
    std::vector<bool> medidos(autos.size(), false);
    for (const LinhaAuto &l : LinhasAutos::Le(base, tabela)) {
        const bool comPreco = !l.preco.isNull();
        orcamento += l.unidades(l.quantidadeValor());
        for (int n = 1; n <= k; ++n) {
            autos[std::size_t(n - 1)] += l.unidadesAuto(n);
            if (comPreco && n <= int(l.autos.size()) && !l.autos[std::size_t(n - 1)].isNull())
                medidos[std::size_t(n - 1)] = true;
            if (l.autoValor(n) != 0)
                r.ultimoPreenchido = std::max(r.ultimoPreenchido, n);
        }
    }
    r.orcamento = FuncoesPublicas::DeUnidades(orcamento, DecimaisMoeda);
    for (int n = 1; n <= k; ++n)
        r.autos.push_back(medidos[std::size_t(n - 1)] ? std::optional<double>(FuncoesPublicas::DeUnidades(autos[std::size_t(n - 1)], DecimaisMoeda))
                                                      : std::nullopt);
    return r;
}

QLabel *propAutosLabel(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

frmPropriedadesAutos2::frmPropriedadesAutos2(QWidget *parent)
    : ChildWindow(QStringLiteral("frmPropriedadesAutos2"), parent)
{
    Label1 = propAutosLabel(this, "Label1");
    Label2 = propAutosLabel(this, "Label2");
    Label3 = propAutosLabel(this, "Label3");
    Label4 = propAutosLabel(this, "Label4");
    Label5 = propAutosLabel(this, "Label5");
    Label5->setText(Linguagens2::Traduz(6937));
    QLabel *legendas[] = {Label1, Label2, Label3, Label4, Label5};
    auto *dados = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        dados->addWidget(legendas[i], i, 0);
        dados->addWidget(Text1[i], i, 1);
    }
    Frame2 = propAutosLabel(this, "Frame2");
    MSFG = new ui::FlexGrid(this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setCols(2);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    MSFG->setColWidth(0, 1550);
    MSFG->setColWidth(1, 1550);
    MSFG->setColAlignment(0, ui::FlexGrid::flexAlignCenterCenter);
    MSFG->setColAlignment(1, ui::FlexGrid::flexAlignRightCenter);
    Frame1 = propAutosLabel(this, "Frame1");
    Label7 = propAutosLabel(this, "Label7");
    Label8 = propAutosLabel(this, "Label8");
    Label9 = propAutosLabel(this, "Label9");
    Label10 = propAutosLabel(this, "Label10");
    auto *resumo = new QGridLayout;
    resumo->addWidget(Frame1, 0, 0, 1, 2);
    resumo->addWidget(Label7, 1, 0);
    resumo->addWidget(Label10, 1, 1, Qt::AlignRight);
    resumo->addWidget(Label9, 2, 0);
    resumo->addWidget(Label8, 2, 1, Qt::AlignRight);

    CommandB::Propriedades botao;
    botao.Caption = Linguagens2::Traduz(9131);
    Ok = new CommandB(botao, this);
    Ok->setObjectName(QStringLiteral("Ok"));
    botao.Caption = Linguagens2::Traduz(220);
    Cancelar = new CommandB(botao, this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    auto *botoes = BarraBotoes::Linha({Cancelar, Ok});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(dados);
    layout->addWidget(Frame2);
    MSChart1 = new ui::Chart(ui::Chart::Type::HorizontalBars, this);
    MSChart1->setObjectName(QStringLiteral("MSChart1"));
    ui::Chart::Layout disposicao;
    disposicao.labelWidth = 900;
    disposicao.barLeft = 1000;
    disposicao.fullLength = 2800;
    MSChart1->setLayout(disposicao);
    LabelGrafico = propAutosLabel(this, "LabelGrafico");
    LabelGrafico->setText(QStringLiteral("(x1000)"));
    auto *grafico = new QVBoxLayout;
    grafico->addWidget(LabelGrafico);
    grafico->addWidget(MSChart1, 1);
    auto *meio = new QHBoxLayout;
    meio->addWidget(MSFG, 1);
    meio->addLayout(grafico, 1);
    layout->addLayout(meio, 1);
    layout->addLayout(resumo);
    layout->addLayout(botoes);
    resize(ui::twips::toPixelsX(7770), ui::twips::toPixelsY(7140));

    Timer2 = new ui::Timer(this);
    Timer3 = new ui::Timer(this);
    connect(Timer2, &ui::Timer::timeout, this, [this] { Timer2_Timer(); });
    connect(Timer3, &ui::Timer::timeout, this, [this] { Timer3_Timer(); });
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    connect(MSFG, &ui::FlexGrid::SelChange, this, [this] { MSFG_SelChange(); });
    // Esc closes the window whichever of its controls has the focus.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] { Form_KeyDown(ui::vbKeyEscape); });
    DefineBotoesDialogo(Ok, Cancelar);
}

void frmPropriedadesAutos2::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    if (m_carregada || m_aCarregar)
        return;
    m_aCarregar = true;
    Form_Load();
    m_aCarregar = false;
    if (!m_carregada) {
        // Nothing to show: the window goes as it came, once its opener has finished.
        hide();
        m_aFechar = true;
        OpacidadeJanela = 0;
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    }
}

void frmPropriedadesAutos2::Form_Load()
{
    m_tabela = editor ? editor->tabela() : CaminhoAutos;
    if (!DbOrcamento.isOpen() || !TabelaAutos::TabelaValida(DbOrcamento, m_tabela)) {
        // A measurement file's path, or a table that is gone: there are no report values to list.
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5715), MsgBoxCentrada::Ok);
        return;
    }
    PropAutosValores lidos;
    try {
        lidos = propAutosLe(DbOrcamento, m_tabela);
    } catch (const std::exception &erro) {
        qWarning() << "The report values of" << m_tabela << "could not be read:" << erro.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Aviso);
        return;
    }

    OpacidadeJanela = 0;
    setWindowOpacity(0.0);
    Timer3->setInterval(25);
    Timer3->start();

    setWindowTitle(Linguagens2::Traduz(4010));
    Text1[0]->setText(NomeEmpresaImpressao);
    for (int i = 1; i <= 4; ++i) {
        m_lidos[std::size_t(i)] = PropriedadesOrcamento::Ler(DbOrcamento, i).toText();
        Text1[i]->setText(m_lidos[std::size_t(i)]);
    }
    const bool bloqueado = OrcamentoBloqueado || DbOrcamento.isReadOnly();
    for (QLineEdit *t : Text1)
        t->setReadOnly(bloqueado);

    MSFG->setTextMatrix(0, 0, Linguagens2::Traduz(4115));
    MSFG->setTextMatrix(0, 1, Linguagens2::Traduz(4127));
    const std::pair<QLabel *, int> legendas[] = {{Label1, 4039}, {Label2, 3025}, {Label3, 3026}, {Label4, 3027},
                                                 {Frame2, 134},  {Frame1, 4126}, {Label7, 215},  {Label9, 217}};
    for (const auto &[label, texto] : legendas)
        label->setText(Linguagens2::Traduz(texto));

    const int listados = std::max(editor ? editor->ultimoAutoPreenchido() : lidos.ultimoPreenchido, 1);
    m_valores.clear();
    qint64 soma = 0; // the reports' values as listed, in units of the last decimal
    MSFG->setRows(1 + listados);
    for (int n = 1; n <= listados; ++n) {
        const double v = n <= int(lidos.autos.size()) ? lidos.autos[n - 1].value_or(0.0) : 0.0;
        m_valores.push_back(v);
        MSFG->setTextMatrix(n, 0, Linguagens2::Traduz(4115) + QLatin1Char(' ') + QString::number(n));
        MSFG->setTextMatrix(n, 1, MoedaAutos::Formata(v));
        soma += FuncoesPublicas::EmUnidades(v, DecimaisMoeda).value_or(0);
    }
    std::vector<ui::Chart::Item> barras;
    for (int n = 1; n <= listados; ++n)
        barras.push_back({QString::number(n), m_valores[std::size_t(n - 1)] / 1000});
    MSChart1->setItems(std::move(barras));
    // The budget's total beside "Total do Orçamento:", the sum of the reports beside "Total dos Autos:".
    Label10->setText(MoedaAutos::Formata(lidos.orcamento));
    Label8->setText(MoedaAutos::Formata(FuncoesPublicas::DeUnidades(soma, DecimaisMoeda)));
    MSFG->setRow(1);
    MSFG->setRowSel(1);
    m_carregada = true;
}

void frmPropriedadesAutos2::MSFG_SelChange()
{
    const int de = MSFG->Row();
    const int ate = MSFG->RowSel();
    if (de == ate || de < 1 || ate < 1) {
        JanelaPrincipal::MostraSoma(QString(), false);
        return;
    }
    // Added in whole units of the last decimal, so that the sum shows what the rows show.
    const int decimais = std::clamp(DecimaisMoeda, 0, 6);
    qint64 unidades = 0;
    for (int r = std::min(de, ate); r <= std::max(de, ate); ++r)
        if (r - 1 < int(m_valores.size()))
            unidades += FuncoesPublicas::EmUnidades(m_valores[r - 1], decimais).value_or(0);
    JanelaPrincipal::MostraSoma(Linguagens2::Traduz(9600).arg(de).arg(ate)
                                    + MoedaAutos::Formata(FuncoesPublicas::DeUnidades(unidades, decimais)),
                                true);
}

void frmPropriedadesAutos2::Ok_Click()
{
    if (!m_carregada)
        return;
    if (OrcamentoBloqueado || DbOrcamento.isReadOnly()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
        return;
    }
    try {
        // An older file may hold fewer rows: the missing ones are appended in their order. Only
        // the texts changed here are written, and only while each still holds what was read.
        std::vector<PropriedadesOrcamento::Alteracao> alteracoes;
        for (int i = 1; i <= 4; ++i)
            alteracoes.push_back({i, m_lidos[std::size_t(i)], Text1[i]->text()});
        const PropriedadesOrcamento::GravacaoLidas g = PropriedadesOrcamento::GravarLidas(DbOrcamento, alteracoes);
        if (!g.resultado.saved()) {
            MensagemGravacao::Avisa(g.resultado, {{QStringLiteral("Dados"), MensagemGravacao::RotuloDaCaixa(*Text1[g.linha]), {}}});
            // The box shows the text as stored now.
            m_lidos[std::size_t(g.linha)] = g.resultado.stored.toText();
            Text1[g.linha]->setText(m_lidos[std::size_t(g.linha)]);
            return;
        }
    } catch (const std::exception &erro) {
        qWarning() << "The works data could not be saved:" << erro.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Aviso);
        return;
    }
    NomeEmpresaImpressao = Text1[0]->text();
    close();
}

void frmPropriedadesAutos2::Cancelar_Click()
{
    close();
}

void frmPropriedadesAutos2::Form_KeyDown(int KeyCode)
{
    if (KeyCode == ui::vbKeyEscape)
        Cancelar_Click();
}

void frmPropriedadesAutos2::Timer3_Timer()
{
    if (Esvanecimento::PassoEntrada(*this))
        Timer3->stop();
}

void frmPropriedadesAutos2::Timer2_Timer()
{
    if (!Esvanecimento::PassoSaida(*this))
        return;
    Timer2->stop();
    m_aFechar = true;
    close();
}

void frmPropriedadesAutos2::closeEvent(QCloseEvent *evento)
{
    // Every way of closing fades the window out first.
    if (!m_aFechar && OpacidadeJanela > 0) {
        Timer3->stop();
        evento->ignore();
        if (!Timer2->isActive()) {
            Timer2->setInterval(25);
            Timer2->start();
        }
        return;
    }
    OpacidadeJanela = 255;
    JanelaPrincipal::MostraSoma(QString(), false);
    ChildWindow::closeEvent(evento);
}
