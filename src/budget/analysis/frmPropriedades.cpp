#include "budget/analysis/frmPropriedades.h"

#include "budget/engine/AvisoCiclos.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/engine/MotorPrecos.h"
#include "common/Paleta.h"
#include "common/CommandB.h"
#include "common/gravacao/FalhaEscrita.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Print_Swift.h"
#include "common/WindowRegistry.h"
#include "platform/codepage/Windows1252.h"
#include "platform/db/RowReader.h"
#include "platform/fs/WholeFile.h"
#include "platform/print/PrintSurface.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"
#include "storage/PropriedadesOrcamento.h"

#include <QBuffer>
#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QShowEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace {

namespace tw = ui::twips;

// The legend's colours, in slice order: the five resource types, the direct prices, the margin;
// hues told apart from each other and from the white around the pie.
long propCorFatia(int k)
{
    return Paleta::CorSerie(k);
}
// The pie, in the picture's pixels.
constexpr int kCentroPie = 120;
constexpr int kRaioPie = 100;

// Texts that dados.txt could not be written and where.
constexpr int kTextoDadosFalhou = 5333;
// The proposal's rows, the works-data file's button and what it says once the file is written.
constexpr int kTextoPrazo = 6935;
constexpr int kTextoDataProposta = 6936;
constexpr int kTextoReferencia = 6937;
constexpr int kTextoCriarDados = 6938;
constexpr int kTextoDadosCriado = 6939;
// The caption of the resources of no known type.
constexpr int kTextoSemTipo = 7830;

QColor propCor(long cor)
{
    return QColor(int(cor & 0xFF), int((cor >> 8) & 0xFF), int((cor >> 16) & 0xFF));
}

QLabel *propLabel(QWidget *pai, const QString &nome, double esquerda, double topo, double largura,
                  Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setAlignment(alinhamento);
    tw::move(*l, esquerda, topo, largura, 255);
    return l;
}

QFrame *propLinha(QWidget *pai, double esquerda, double topo, double largura)
{
    auto *linha = new QFrame(pai);
    linha->setFrameShape(QFrame::HLine);
    tw::move(*linha, esquerda, topo, largura, 15);
    return linha;
}

CommandB *propBotao(QWidget *pai, const char *nome, const QString &texto, double esquerda, double topo, double largura)
{
    auto *b = new CommandB(pai);
    b->setObjectName(QLatin1String(nome));
    b->setCaption(texto);
    tw::move(*b, esquerda, topo, largura, 375);
    return b;
}

QString propMoeda(double valor)
{
    return ListaArtigosTexto::Moeda(valor) + SimboloMoeda;
}

} // namespace

frmPropriedades::frmPropriedades(QWidget *parent)
    : ChildWindow(QStringLiteral("frmPropriedades"), parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    setFixedSize(tw::toPixelsX(8055), tw::toPixelsY(9840));

    // The works block: each caption to the left of its box.
    const double larguraCaixa = 6000;
    for (int i = 0; i < 7; ++i) {
        Text1[std::size_t(i)] = new QLineEdit(this);
        Text1[std::size_t(i)]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
    }
    const auto caixa = [&](int i, double topo, double altura = 315) {
        tw::move(*Text1[std::size_t(i)], 1800, topo, larguraCaixa, altura);
    };
    Label1 = propLabel(this, QStringLiteral("Label1"), 720, 120, 1000);
    caixa(0, 120);
    Label2 = propLabel(this, QStringLiteral("Label2"), 720, 600, 1000);
    caixa(1, 480, 795);
    Label3 = propLabel(this, QStringLiteral("Label3"), 120, 1320, 1600);
    caixa(2, 1320);
    Label4 = propLabel(this, QStringLiteral("Label4"), 120, 1680, 1600);
    caixa(3, 1680);
    Label6 = propLabel(this, QStringLiteral("Label6"), 120, 2040, 1600);
    caixa(5, 2040);
    Label29 = propLabel(this, QStringLiteral("Label29"), 0, 2400, 1720);
    caixa(6, 2400);
    Label5 = propLabel(this, QStringLiteral("Label5"), 120, 2760, 1600);
    caixa(4, 2760);
    for (QLabel *l : {Label1, Label2, Label3, Label4, Label5, Label6, Label29})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Each caption names its box, as a refused save names the field.
    QLabel *const legendas[7] = {Label1, Label2, Label3, Label4, Label5, Label6, Label29};
    for (int i = 0; i < 7; ++i)
        legendas[i]->setBuddy(Text1[std::size_t(i)]);

    // The costs: one row per resource type, then the direct prices below a line.
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    tw::move(*Frame2, 120, 3240, 4092, 2535);
    const char *legendasTipo[5] = {"Label13", "Label16", "Label18", "Label20", "Label22"};
    const int textosTipo[5] = {3015, 3016, 3017, 3018, 3019};
    for (int t = 0; t < 5; ++t) {
        m_legendasTipo[std::size_t(t)] = propLabel(Frame2, QLatin1String(legendasTipo[t]), 120, 0, 1900);
        m_legendasTipo[std::size_t(t)]->setText(Linguagens2::Traduz(textosTipo[t]));
        Label14[std::size_t(t)] =
            propLabel(Frame2, QStringLiteral("Label14(%1)").arg(t), 2040, 0, 1900, Qt::AlignRight | Qt::AlignVCenter);
    }
    LegendaSemTipo = propLabel(Frame2, QStringLiteral("LegendaSemTipo"), 120, 0, 1900);
    LegendaSemTipo->setText(Linguagens2::Traduz(kTextoSemTipo));
    ValorSemTipo = propLabel(Frame2, QStringLiteral("ValorSemTipo"), 2040, 0, 1900, Qt::AlignRight | Qt::AlignVCenter);
    ColocaLinhasCustos();
    propLinha(Frame2, 120, 2100, 3850);
    propLabel(Frame2, QStringLiteral("Label24"), 120, 2160, 1900)->setText(Linguagens2::Traduz(123));
    Label23 = propLabel(Frame2, QStringLiteral("Label23"), 2040, 2160, 1900, Qt::AlignRight | Qt::AlignVCenter);

    // The pie and its legend.
    Label30 = propLabel(this, QStringLiteral("Label30"), 4920, 3240, 3000);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    tw::move(*Picture1, 4320, 3600, 3735, 3855);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    tw::move(*Frame3, 4320, 7680, 3375, 1095);
    for (int k = 0; k < 7; ++k) {
        const double esquerda = k < 4 ? 120 : 1740;
        const double topo = 120 + 240 * (k < 4 ? k : k - 4);
        auto *quadrado = new QLabel(Frame3);
        quadrado->setObjectName(QStringLiteral("Shape1(%1)").arg(k));
        quadrado->setFrameShape(QFrame::Box);
        quadrado->setAutoFillBackground(true);
        tw::move(*quadrado, esquerda, topo + 60, 135, 135);
        Shape1[std::size_t(k)] = quadrado;
        Label31[std::size_t(k)] = propLabel(Frame3, QStringLiteral("Label31(%1)").arg(k), esquerda + 240, topo, 1350);
    }

    // The budget's figures.
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    tw::move(*Frame1, 120, 5880, 4092, 3855);
    struct Figura
    {
        const char *legenda, *valor;
        int texto;
        double topo;
        QLabel **destino;
    };
    const Figura figuras[] = {{"Label19", "Label21", 4042, 240, &Label21},  {"Label25", "Label27", 4068, 600, &Label27},
                              {"Label26", "Label28", 4069, 960, &Label28},  {"Label7", "Label10", 4043, 1440, &Label10},
                              {"Label15", "Label17", 4044, 1800, &Label17}, {"Label9", "Label8", 215, 2160, &Label8},
                              {"Label12", "Label11", 4045, 2520, &Label11}};
    for (const Figura &f : figuras) {
        QLabel *legenda = propLabel(Frame1, QLatin1String(f.legenda), 120, f.topo, 2300);
        legenda->setText(Linguagens2::Traduz(f.texto));
        // A caption longer than its column in a language takes its room from the figure's left,
        // the figures being right-aligned.
        const int largura = std::max(2300, tw::fromPixelsX(legenda->sizeHint().width()));
        tw::move(*legenda, 120, f.topo, largura, 255);
        *f.destino = propLabel(Frame1, QLatin1String(f.valor), 100 + largura, f.topo, 3850 - largura, Qt::AlignRight | Qt::AlignVCenter);
    }
    propLinha(Frame1, 120, 1320, 3850);
    Command2 = propBotao(Frame1, "Command2", QStringLiteral("Inf."), 3360, 3240, 600);

    UserControl11 = propBotao(this, "UserControl11", Linguagens2::Traduz(kTextoCriarDados), 4440, 9000, 3255);
    Command1 = propBotao(this, "Command1", Linguagens2::Traduz(110), 4440, 9480, 1000);
    Cancelar = propBotao(this, "Cancelar", Linguagens2::Traduz(220), 5520, 9480, 1000);
    Ok = propBotao(this, "Ok", Linguagens2::Traduz(221), 6600, 9480, 1000);
    // Tighter than the table of positions: the buttons end where the window does.
    tw::move(*UserControl11, 4440, 9000, 3255, 375);

    Picture8 = new QLabel(QStringLiteral("?"), this);
    Picture8->setObjectName(QStringLiteral("Picture8"));
    tw::move(*Picture8, 7680, 9480, 300, 300);
    if (WindowRegistry::isRegistered(QStringLiteral("Tutorial2"))) {
        Picture8->setCursor(Qt::PointingHandCursor);
        Picture8->installEventFilter(this);
    } else {
        Picture8->setEnabled(false);
        Picture8->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    }

    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    connect(Command1, &CommandB::Click, this, [this] { Command1_Click(); });
    connect(Command2, &CommandB::Click, this, [this] { Command2_Click(); });
    connect(UserControl11, &CommandB::Click, this, [this] { UserControl11_Click(); });
    // Esc closes the window whichever of its controls has the focus.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] { Form_KeyDown(ui::vbKeyEscape); });
    DefineBotoesDialogo(Ok, Cancelar);
}

void frmPropriedades::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    if (m_carregada || m_aCarregar)
        return;
    m_aCarregar = true;
    Form_Load();
    m_aCarregar = false;
}

bool frmPropriedades::eventFilter(QObject *objecto, QEvent *evento)
{
    if (objecto == Picture8 && evento->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        Picture8_Click();
        return true;
    }
    return ChildWindow::eventFilter(objecto, evento);
}

void frmPropriedades::Form_Load()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int tamanho = 8;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, tamanho);
    setWindowTitle(Linguagens2::Traduz(125));
    Label1->setText(Linguagens2::Traduz(4039));
    Label2->setText(Linguagens2::Traduz(3025));
    Label3->setText(Linguagens2::Traduz(3026));
    Label4->setText(Linguagens2::Traduz(3027));
    Label6->setText(Linguagens2::Traduz(kTextoPrazo));
    Label29->setText(Linguagens2::Traduz(kTextoDataProposta));
    Label5->setText(Linguagens2::Traduz(kTextoReferencia));
    Frame2->setTitle(Linguagens2::Traduz(235));
    Frame1->setTitle(Linguagens2::Traduz(118));

    Text1[0]->setText(NomeEmpresaImpressao);
    const bool aberto = DbOrcamento.isOpen();
    if (aberto) {
        try {
            m_lidos = PropriedadesOrcamento::LeDadosObra(DbOrcamento);
            MostraDadosObra();
        } catch (const std::exception &erro) {
            // The boxes stay empty; the figures below are read on their own.
            qWarning() << "frmPropriedades: the works data could not be read:" << erro.what();
        }
    }
    // Nothing to store or write without a budget.
    Ok->setEnabled(aberto);
    UserControl11->setEnabled(aberto);
    m_carregada = true;
    if (Imprimir || !aberto) {
        QApplication::restoreOverrideCursor();
        return;
    }

    m_fatias.clear();
    try {
        CalculaTotais();
        Label21->setText(QString::number(NumeroLinhas));
        Label27->setText(QString::number(NumeroPrecos));
        Label28->setText(ListaArtigosTexto::Simples(TotalQuantidades));
        Label10->setText(propMoeda(TotalCusto));
        Label17->setText(propMoeda(TotalVenda - TotalCusto));
        Label8->setText(propMoeda(TotalVenda));
        Label11->setText(TotalCusto != 0
                             ? FuncoesPublicas::FormataNumero((TotalVenda / TotalCusto - 1) * 100, 1) + QLatin1Char('%')
                             : QString());
        for (int t = 0; t < 5; ++t) {
            CustoPorTipo[std::size_t(t)] = CarregaRecursosTipo(t);
            Label14[std::size_t(t)]->setText(FuncoesPublicas::FormataNumero(CustoPorTipo[std::size_t(t)], 2));
        }
        CustoSemTipo = MotorPrecos::DeCentimos(m_partesCentimos[kParteSemTipo]);
        ValorSemTipo->setText(FuncoesPublicas::FormataNumero(CustoSemTipo, 2));
        ColocaLinhasCustos();
        CustoPrecosDirectos = TotalPrecosDirectos();
        Label23->setText(FuncoesPublicas::FormataNumero(CustoPrecosDirectos, 2));
        PreparaLegenda();
    } catch (const std::exception &erro) {
        qWarning() << "frmPropriedades: the budget's figures could not be computed:" << erro.what();
        QApplication::restoreOverrideCursor();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QApplication::restoreOverrideCursor();
}

void frmPropriedades::CalculaTotais()
{
    TotalCusto = TotalVenda = TotalQuantidades = 0;
    NumeroLinhas = NumeroPrecos = 0;
    m_partesCentimos.fill(0);
    // Both totals add the line totals as the list shows them, in cents, so they match its total.
    qint64 custoCentimos = 0, vendaCentimos = 0;
    const TabelasOrcamento::Conjunto conjunto = TabelasOrcamento::ConjuntoActual();
    MotorPrecos motor(DbOrcamento, conjunto, MotorPrecos::Leitura::Completa);
    db::RowReader artigos(DbOrcamento, QStringLiteral("SELECT ID, Quantidade, Margem, PrecoDirecto FROM %1 ORDER BY Ordem")
                                           .arg(TabelasOrcamento::Nome(QStringLiteral("Artigos"), conjunto)));
    while (artigos.next()) {
        // A chapter has no quantity and counts nowhere.
        if (artigos.isNull(1))
            continue;
        const double quantidade = artigos.toDouble(1);
        TotalQuantidades += quantidade;
        ++NumeroLinhas;
        if (quantidade == 0)
            continue;
        ++NumeroPrecos;
        const qint64 id = artigos.toLong(0);
        const double custo = motor.CustoArtigo(id, artigos.value(3));
        const qint64 linha = MotorPrecos::EmCentimos(quantidade * MotorPrecos::PrecoVenda(custo, 1));
        custoCentimos += linha;
        vendaCentimos += MotorPrecos::EmCentimos(quantidade * MotorPrecos::PrecoVenda(custo, artigos.toDouble(2)));
        ReparteLinha(linha, quantidade, motor.CustoComposicaoArtigoPorTipo(id), artigos.value(3).toDouble(), custo);
    }
    TotalCusto = MotorPrecos::DeCentimos(custoCentimos);
    TotalVenda = MotorPrecos::DeCentimos(vendaCentimos);
    if (!motor.Ciclos().empty())
        MsgBoxCentrada::MostraMensagem(TextoAvisoCiclos(motor.Ciclos()), MsgBoxCentrada::Aviso);
}

void frmPropriedades::ColocaLinhasCustos()
{
    const bool semTipo = m_partesCentimos[kParteSemTipo] != 0;
    const double passo = semTipo ? 300 : 360;
    for (int t = 0; t < 5; ++t) {
        tw::setTop(*m_legendasTipo[std::size_t(t)], 240 + passo * t);
        tw::setTop(*Label14[std::size_t(t)], 240 + passo * t);
    }
    tw::setTop(*LegendaSemTipo, 240 + passo * 5);
    tw::setTop(*ValorSemTipo, 240 + passo * 5);
    LegendaSemTipo->setVisible(semTipo);
    ValorSemTipo->setVisible(semTipo);
}

void frmPropriedades::ReparteLinha(qint64 linha, double quantidade, const MotorPrecos::CustosPorTipo &porTipo,
                                   double precoDirecto, double custo)
{
    // The line's cost as shown is split over the five types, the direct price and what no type
    // holds, each part rounded and the cents that rounding leaves put on the largest part: the
    // parts of every line, and so the breakdown shown, add up to the line costs the total adds.
    std::array<double, kPartes> partes{};
    for (int t = 0; t < MotorPrecos::NumTiposRecurso; ++t)
        partes[std::size_t(t)] = porTipo[std::size_t(t)];
    partes[kParteDirecta] = precoDirecto;
    double semTipo = custo;
    for (std::size_t k = 0; k < kParteSemTipo; ++k)
        semTipo -= partes[k];
    partes[kParteSemTipo] = semTipo;
    std::array<qint64, kPartes> centimos{};
    qint64 soma = 0;
    std::size_t maior = 0;
    for (std::size_t k = 0; k < kPartes; ++k) {
        centimos[k] = DivisorMoeda != 0 ? MotorPrecos::EmCentimos(quantidade * partes[k] / DivisorMoeda) : 0;
        soma += centimos[k];
        if (std::fabs(partes[k]) > std::fabs(partes[maior]))
            maior = k;
    }
    centimos[maior] += linha - soma;
    for (std::size_t k = 0; k < kPartes; ++k)
        m_partesCentimos[k] += centimos[k];
}

double frmPropriedades::CarregaRecursosTipo(int tipo)
{
    return MotorPrecos::DeCentimos(m_partesCentimos[std::size_t(tipo)]);
}

double frmPropriedades::TotalPrecosDirectos()
{
    return MotorPrecos::DeCentimos(m_partesCentimos[kParteDirecta]);
}

void frmPropriedades::PreparaLegenda()
{
    for (int k = 0; k < 7; ++k) {
        QPalette paleta = Shape1[std::size_t(k)]->palette();
        paleta.setColor(QPalette::Window, propCor(propCorFatia(k)));
        Shape1[std::size_t(k)]->setPalette(paleta);
    }
    Label30->setText(Linguagens2::Traduz(4046));
    const int textos[7] = {3015, 3016, 3017, 3018, 3019, 123, 3048};
    for (int k = 0; k < 7; ++k)
        Label31[std::size_t(k)]->setText(Linguagens2::Traduz(textos[k]));

    m_grafico = QImage(tw::toPixelsX(3735), tw::toPixelsY(3855), QImage::Format_ARGB32_Premultiplied);
    m_grafico.fill(palette().color(QPalette::Window));
    const double valores[7] = {CustoPorTipo[0], CustoPorTipo[1], CustoPorTipo[2],   CustoPorTipo[3],
                               CustoPorTipo[4], CustoPrecosDirectos, TotalVenda - TotalCusto};
    // Only positive shares make slices, each its part of their sum, so that a negative margin
    // neither turns the pie past a full circle nor hides the others.
    double m = 0;
    for (const double v : valores)
        if (v > 0)
            m += v;
    if (m > 0) {
        double fim = 0;
        for (int k = 0; k < 7; ++k) {
            if (valores[k] <= 0)
                continue;
            const double inicio = fim == 0 ? 0.001 : fim;
            fim += 100 * valores[k] / m;
            DrawPiePiece(propCorFatia(k), inicio, fim);
        }
    }
    Picture1->setPixmap(QPixmap::fromImage(m_grafico));
}

void frmPropriedades::DrawPiePiece(long lColor, double fStart, double fEnd)
{
    if (!(fEnd > fStart))
        return;
    m_fatias.push_back({lColor, fStart, fEnd});
    if (m_grafico.isNull())
        return;
    QPainter p(&m_grafico);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().color(QPalette::WindowText)));
    p.setBrush(propCor(lColor));
    // Qt counts sixteenths of a degree, counter-clockwise from three o'clock.
    const int inicio = int(std::lround(fStart * 360 * 16 / 100));
    const int fim = int(std::lround(fEnd * 360 * 16 / 100));
    p.drawPie(QRect(kCentroPie - kRaioPie, kCentroPie - kRaioPie, 2 * kRaioPie, 2 * kRaioPie), inicio, fim - inicio);
}

void frmPropriedades::MostraDadosObra()
{
    const QString *valores[6] = {&m_lidos.obra, &m_lidos.local, &m_lidos.dono, &m_lidos.referencia, &m_lidos.prazo, &m_lidos.dataProposta};
    for (int i = 0; i < 6; ++i)
        Text1[std::size_t(i + 1)]->setText(*valores[i]);
}

bool frmPropriedades::Grava()
{
    if (!DbOrcamento.isOpen())
        return false;
    if (OrcamentoBloqueado || DbOrcamento.isReadOnly()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
        return false;
    }
    PropriedadesOrcamento::DadosObra d;
    d.obra = Text1[1]->text();
    d.local = Text1[2]->text();
    d.dono = Text1[3]->text();
    d.referencia = Text1[4]->text();
    d.prazo = Text1[5]->text();
    d.dataProposta = Text1[6]->text();
    try {
        const db::SaveResult r = PropriedadesOrcamento::GravarDadosObra(DbOrcamento, m_lidos, d);
        if (!MensagemGravacao::Avisa(r, MensagemGravacao::CamposDasCaixas({{QStringLiteral("obra"), Text1[1]},
                                                                           {QStringLiteral("local"), Text1[2]},
                                                                           {QStringLiteral("dono"), Text1[3]},
                                                                           {QStringLiteral("referencia"), Text1[4]},
                                                                           {QStringLiteral("prazo"), Text1[5]},
                                                                           {QStringLiteral("dataProposta"), Text1[6]}}))) {
            // The works data as stored now.
            m_lidos = PropriedadesOrcamento::LeDadosObra(DbOrcamento);
            MostraDadosObra();
            return false;
        }
        m_lidos = d;
    } catch (const std::exception &erro) {
        qWarning() << "frmPropriedades: the works data could not be saved:" << erro.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        return false;
    }
    // The company is taken only once the works data are stored with it.
    NomeEmpresaImpressao = Text1[0]->text();
    return true;
}

void frmPropriedades::Ok_Click()
{
    // A refused save keeps the window open on the data as stored.
    if (Grava() || !DbOrcamento.isOpen() || OrcamentoBloqueado || DbOrcamento.isReadOnly())
        close();
}

void frmPropriedades::Cancelar_Click()
{
    close();
}

void frmPropriedades::Form_KeyDown(int KeyCode)
{
    if (KeyCode == ui::vbKeyEscape)
        Cancelar_Click();
}

void frmPropriedades::Command2_Click()
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1020), MsgBoxCentrada::Informacao);
}

QString frmPropriedades::CaminhoDados()
{
    return QDir(QFileInfo(CaminhoOrcamento).absolutePath()).filePath(QStringLiteral("dados.txt"));
}

void frmPropriedades::UserControl11_Click()
{
    if (!DbOrcamento.isOpen())
        return;
    const QString caminho = CaminhoDados();
    // Five lines in the code page the files' outside readers expect, each ended by CR LF.
    QByteArray conteudo;
    for (const int i : {1, 3, 5, 6, 2})
        conteudo += codepage::toWindows1252(Text1[std::size_t(i)]->text()) + QByteArrayLiteral("\r\n");
    if (const fs::WriteResult r = fs::writeWhole(caminho, conteudo); !r) {
        qWarning() << "frmPropriedades: dados.txt could not be written:" << r.detail();
        MsgBoxCentrada::MostraMensagem(FalhaEscrita::ComRazao(Linguagens2::Traduz(kTextoDadosFalhou).arg(QDir::toNativeSeparators(caminho)), r),
                                       MsgBoxCentrada::Aviso);
        return;
    }
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoDadosCriado), MsgBoxCentrada::Ok);
    Ok_Click();
}

void frmPropriedades::PreparaImpressao()
{
    // The printout: the works data and the two frames on white, without the company row, the
    // buttons and the pie, moved to leave a margin on the paper.
    for (QWidget *w : std::initializer_list<QWidget *>{Ok, Cancelar, Command2, UserControl11, Label1, Text1[0], Picture1,
                                                        Command1, Frame3, Label30, Picture8})
        w->hide();
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    branco.setColor(QPalette::Base, Qt::white);
    setPalette(branco);
    setAutoFillBackground(true);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(width() * 2, height() * 3);
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, Label2, Label3, Label4, Label5, Label6, Label29})
        tw::setLeft(*w, tw::left(*w) + 1000);
    for (QLineEdit *t : Text1)
        tw::move(*t, tw::left(*t) + 1000, tw::top(*t) + 450, tw::width(*t), tw::height(*t));
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, Label2, Label3, Label4})
        tw::setTop(*w, tw::top(*w) + 450);
    // Each caption level with its box.
    tw::setTop(*Label6, tw::top(*Text1[5]));
    tw::setTop(*Label29, tw::top(*Text1[6]));
    tw::setTop(*Label5, tw::top(*Text1[4]));
    tw::setTop(*Frame2, tw::top(*Frame2) + 950);
    tw::setTop(*Frame1, tw::top(*Frame2) + tw::height(*Frame2) + 1000);
    tw::setLeft(*Frame2, tw::left(*Text1[0]));
    tw::setLeft(*Frame1, tw::left(*Text1[0]));
}

void frmPropriedades::Command1_Click()
{
    hide();
    PreparaImpressao();
    // The window as it now stands, placed on the page at its own size (or narrower, to fit).
    const QImage imagem = grab().toImage();
    QTemporaryDir pasta;
    const QString ficheiro = pasta.filePath(QStringLiteral("propriedades.png"));
    auto *controlo = new Print_Swift(this);
    controlo->hide();
    auto *documento = qobject_cast<print::PrintSurface *>(controlo->Doc());
    QByteArray png;
    QBuffer codificada(&png);
    const bool feita = codificada.open(QIODevice::WriteOnly) && imagem.save(&codificada, "PNG");
    if (documento && pasta.isValid() && feita && fs::writeWhole(ficheiro, png)) {
        documento->DocBegin();
        documento->WindowOwner(parentWidget());
        documento->WindowTitle(Linguagens2::Traduz(125));
        documento->PageOrientation(print::Portrait);
        documento->Page(1);
        long id = 0;
        documento->LoadImage(ficheiro, id);
        const double margem = print::UnitsPerCmX;
        double largura = imagem.width() / 96.0 * 2.54 * print::UnitsPerCmX;
        largura = std::min(largura, documento->PageWidth() - 2 * margem);
        const double altura = largura * imagem.height() / std::max(1, imagem.width()) * print::UnitsPerCmY / print::UnitsPerCmX;
        documento->PlaceImage(id, margem, print::UnitsPerCmY, margem + largura, print::UnitsPerCmY + altura, 0);
        documento->DoPrintDirect();
    } else {
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    }
    close();
}

void frmPropriedades::Picture8_Click()
{
    if (!WindowRegistry::isRegistered(QStringLiteral("Tutorial2")))
        return;
    FormTutorial = this;
    for (ChildWindow *aberto : WindowRegistry::loaded(QStringLiteral("Tutorial2")))
        aberto->close();
    if (ChildWindow *tutorial = WindowRegistry::create(QStringLiteral("Tutorial2"))) {
        ui::dialogHost().runModal(*tutorial);
        tutorial->close();
    }
}
