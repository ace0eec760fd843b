// The quantity map's window: its layout, the loading of the map and the write-back of an edited
// cell. The commands (insert, append, remove, copy and paste, the measurement sheet, the
// reduction study) are in frmQuantidadesComandos.cpp.

#include "budget/quantities/frmQuantidades.h"

#include "budget/list/ListaArtigosTexto.h"
#include "budget/ListasGrelha.h"
#include "budget/engine/MotorPrecos.h"
#include "common/Cores.h"
#include "common/CoresSistema.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/DbError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "storage/Ampulheta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

namespace {

namespace Texto = ListaArtigosTexto;
using QuantLinha = MapaQuantidades::Linha;

// Numbers of texts handed to Linguagens2::Traduz; the words themselves live in the language
// tables.
constexpr int quantTituloConcurso = 5450;
constexpr int quantTituloApresentar = 5451;
constexpr int quantTituloMedida = 5452;
constexpr int quantTituloPreco = 5453;
constexpr int quantTituloTotal = 5454;
constexpr int quantTituloDiferenca = 5455;
constexpr int quantCaixaDiferencas = 5456;
constexpr int quantBotaoK = 5457;
constexpr int quantTituloReal = 5463;
constexpr int quantTituloK1 = 5464;
constexpr int quantTituloK2 = 5465;
constexpr int quantPrecoNaoCola = 5466;

// The first three colours belong to the three neighbouring quantity columns, painted by
// ColoreQuantidadesLinha. The revision colour covers a row's cells, and the last two go to the
// narrow marker cell.
constexpr int quantCorApresentar = RGB(255, 255, 192);
constexpr int quantCorReal = RGB(255, 255, 128);
constexpr int quantCorMedida = RGB(255, 255, 32);
constexpr int quantCorRevisao = RGB(255, 192, 128);
constexpr int quantCorMedicoes = RGB(128, 128, 128);
constexpr int quantCorObservacoes = RGB(192, 64, 0);

// One mark for each chapter level goes before the article number: level 2 with article 1.3 shows
// two marks and then 1.3. A negative level counts as 0, so the length given to QString is never
// negative.
QString quantMarcas(int capitulo)
{
    return QString(std::max(capitulo, 0), QChar(0x00BB));
}

// A quantity cell: empty for 0, "e" for the mark of an unknown real quantity.
QString quantTexto(double valor)
{
    if (valor == 0)
        return {};
    // The mark has to be tested before the figure is formatted, or the cell would show the
    // marker's own number. Exact comparison works because the mark is assigned as the same
    // constant and not calculated.
    if (valor == MapaQuantidades::MarcaSemReal)
        return QStringLiteral("e");
    return Texto::Simples(valor);
}

} // namespace

// The widgets are created first, then connected, and Form_Load runs last. It needs them all in
// place: it hides Combo1 and ColarPD, switches Label1 and ProgressBar1, and reads Check1 through
// diferencas() for every line value.
frmQuantidades::frmQuantidades(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmQuantidades"), parent)
{
    setTag(QString::fromLatin1(TagOrcamento));
    setWindowTitle(Linguagens2::Traduz(413));
    MSFG->setCols(NumColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    // The edit box opens on the quantity to present and the real quantity only; the other
    // columns are written through the paste.
    PrimeiraColunaEditavel = ColApresentar;
    UltimaColunaEditavel = ColReal;
    // The entries follow the order of the Coluna enum, so the 5000 is for ColDescricao and the 5
    // for ColUnidade. That 5 is also the limit GravaCelula applies to a unit; change both
    // together.
    ComprimentoMaximo = {0, 0, 30, 5000, 5, 50, 50, 50, 50, 0, 0, 50};

    auto botao = [this](const char *nome, const QString &texto) {
        // Each button is a child of the window, which deletes it, so the destructor has nothing to
        // free.
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    Remover = botao("remover", Linguagens2::Traduz(212));
    InserirArtigo = botao("InserirArtigo", Linguagens2::Traduz(213));
    NovoArtigo = botao("NovoArtigo", Linguagens2::Traduz(214));
    CalcularK = botao("CalcularK", Linguagens2::Traduz(quantBotaoK));
    Ok = botao("Ok", Linguagens2::Traduz(204));
    ColarPD = botao("ColarPD", QString());
    ColarPD->hide();
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->hide();
    Check1 = new QCheckBox(Linguagens2::Traduz(quantCaixaDiferencas), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Label2 = new QLabel(Linguagens2::Traduz(215), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();

    connect(Remover, &QPushButton::clicked, this, [this] { Remover_Click(); });
    connect(InserirArtigo, &QPushButton::clicked, this, [this] { InserirArtigo_Click(); });
    connect(NovoArtigo, &QPushButton::clicked, this, [this] { NovoArtigo_Click(); });
    connect(CalcularK, &QPushButton::clicked, this, [this] { CalcularK_Click(); });
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    // The signal is clicked and not toggled, so the map reloads when the user clicks the box but
    // not when code sets its state.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });

    Form_Load();
}

frmQuantidades::~frmQuantidades() = default;

void frmQuantidades::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    // When the main window's size is still zero, the window opens at 15000 by 9000 twips.
    ui::twips::move(*this, 0, 0, LarguraPrincipal > 0 ? LarguraPrincipal : 15000,
                    AlturaPrincipal > 0 ? AlturaPrincipal : 9000);
    using ui::FlexGrid;
    MSFG->setColAlignment(ColArt, FlexGrid::flexAlignLeftTop);
    MSFG->setColAlignment(ColDescricao, FlexGrid::flexAlignLeftCenter);
    MSFG->setColAlignment(ColUnidade, FlexGrid::flexAlignLeftBottom);
    for (int c : {ColConcurso, ColApresentar, ColReal, ColMedida, ColPreco, ColTotal, ColK1, ColK2})
        MSFG->setColAlignment(c, FlexGrid::flexAlignRightBottom);
    // The titles are matched to the columns by position alone. A column added to the enum needs
    // its title at the same place here, otherwise every later heading moves by one; a title left
    // out at the end compiles and gives an empty heading.
    const QString titulos[NumColunas] = {
        Linguagens2::Traduz(3006), QStringLiteral("Ordem"), Linguagens2::Traduz(3029), Linguagens2::Traduz(3021),
        Linguagens2::Traduz(3009), Linguagens2::Traduz(quantTituloConcurso), Linguagens2::Traduz(quantTituloApresentar),
        Linguagens2::Traduz(quantTituloReal), Linguagens2::Traduz(quantTituloMedida), QStringLiteral("Bold"),
        QStringLiteral("Capitulo"), Linguagens2::Traduz(quantTituloPreco), Linguagens2::Traduz(quantTituloTotal),
        Linguagens2::Traduz(3044), QString(), QString(), Linguagens2::Traduz(quantTituloK1),
        Linguagens2::Traduz(quantTituloK2), Linguagens2::Traduz(3043)};
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setTextMatrix(0, c, titulos[c]);
    MSFG->model().changeStyles(0, ColArt, 0, ColK2, [](ui::FlexCellStyle &s) {
        s.bold = 1;
        s.alignment = ui::FlexGrid::flexAlignCenterCenter;
    });
    MSFG->setRowHeight(0, 1200);
    // The column widths are set before the load because the load fits each row's height to its
    // text in the description column.
    MostraVistaNormal();
    CarregaQuantidades();
}

void frmQuantidades::Form_Resize()
{
    namespace tw = ui::twips;
    const int largura = tw::scaleWidth(*this);
    const int altura = tw::scaleHeight(*this);
    MSFG->setRedraw(false);
    // The grid is placed first: Remover takes its left edge from it, and MostraVistaNormal divides
    // its width among the columns.
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, nullptr, 1, 1, true);
    for (QPushButton *b : {Remover, InserirArtigo, NovoArtigo, CalcularK, Ok, ColarPD})
        tw::setTop(*b, altura - 880);
    tw::setLeft(*Remover, tw::left(*MSFG));
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, Label2, Check1})
        tw::setTop(*w, altura - 880);
    // Label1 is placed before Label2 and the progress bar, whose positions are worked out from it.
    // The bar covers Label1 exactly, which is why the load shows one and hides the other.
    tw::setLeft(*Label1, largura - 1900);
    tw::setLeft(*Label2, tw::left(*Label1) - tw::width(*Label2) - 100);
    tw::move(*ProgressBar1, tw::left(*Label1), tw::top(*Label1), tw::width(*Label1), tw::height(*Label1));
    MostraVistaNormal();
    FuncoesPublicas::PosicionaBotoes(this, false);
    MSFG->setRedraw(true);
    JanelaGrelha::Form_Resize();
}

// Shares the grid's width among the visible columns. The shares add up to 1: two of 0.04, the
// description's 0.42 and five of 0.1. With a grid 10320 twips wide, W is 10000, the description
// gets 4200 and each of the five gets 1000. A column without a share gets width 0, so it holds
// data without being seen.
void frmQuantidades::MostraVistaNormal()
{
    const int W = std::max(0, ui::twips::width(*MSFG) - 320);
    // The previous redraw state is put back at the end, so a call from Form_Resize, which has
    // already turned drawing off, does not turn it on halfway.
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    double partes[NumColunas] = {};
    partes[ColArt] = partes[ColUnidade] = 0.04;
    partes[ColDescricao] = 0.42;
    for (int c : {ColConcurso, ColApresentar, ColMedida, ColPreco, ColTotal})
        partes[c] = 0.1;
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, int(std::lround(partes[c] * W)));
    Combo1->hide();
    ColarPD->hide();
    MSFG->setRedraw(redraw);
}

void frmQuantidades::OcultarMargens()
{
    MostraVistaNormal();
}

bool frmQuantidades::diferencas() const
{
    return Check1->isChecked();
}

const MapaQuantidades::Linha *frmQuantidades::linha(int r) const
{
    // Grid row r is m_linhas[r - 1], since row 0 is the heading. Both sizes are tested because the
    // grid and the vector are changed one after the other and can differ for a moment.
    if (r < 1 || r >= MSFG->Rows() || std::size_t(r) > m_linhas.size())
        return nullptr;
    return &m_linhas[std::size_t(r) - 1];
}

MapaQuantidades::Linha *frmQuantidades::linhaEditavel(int r)
{
    // The cast is valid because m_linhas is not a const member and this method is not const. The
    // pointer lasts until the next load or removal changes the vector.
    return const_cast<QuantLinha *>(linha(r));
}

// Reads the whole map again and rebuilds the grid. The lines go into a local vector first; a
// failed read, like a closed database, leaves an empty map and not the earlier one. Every Linha
// pointer taken before this call is invalid after it.
void frmQuantidades::CarregaQuantidades()
{
    TXT->hide();
    EsqueceRealce();
    std::vector<QuantLinha> linhas;
    if (DbOrcamento.isOpen()) {
        Ampulheta ampulheta;
        try {
            linhas = MapaQuantidades::Carrega(DbOrcamento);
        } catch (const std::exception &e) {
            qWarning() << "frmQuantidades: the map could not be read:" << e.what();
            MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
            linhas.clear();
        }
    }
    // The new lines must be in m_linhas before the grid is filled, since CalculaLinha and
    // PintaMarcador look each row up there.
    m_linhas = std::move(linhas);
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    ACarregarGrelha = true;
    Label1->hide();
    // The range is at least 1000, and the bar moves after every thousandth line: 2500 articles
    // move it at 1000 and at 2000.
    ProgressBar1->setRange(0, std::max<int>(1000, int(m_linhas.size())));
    ProgressBar1->setValue(1);
    ProgressBar1->setVisible(isVisible());
    // Going down to the heading row first drops the old article rows before the new ones are made.
    MSFG->setRows(1);
    MSFG->setRows(int(m_linhas.size()) + 1);
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        PreencheLinha(int(i) + 1, m_linhas[i]);
        if (i % 1000 == 999)
            ProgressBar1->setValue(int(i) + 1);
    }
    FuncoesPublicas::AjustaAlturaLinhas(*MSFG, ColDescricao, *Label, &m_alturas);
    ProgressBar1->hide();
    Label1->show();
    ACarregarGrelha = false;
    CalculaTotais();
    MSFG->setRedraw(redraw);
}

// Writes every cell of a row from its line. The line must already be the one at r - 1 in m_linhas,
// because the value and the marker are taken from there and not from l. GravaCelula also calls
// this to put a row back after an expression was refused.
void frmQuantidades::PreencheLinha(int r, const QuantLinha &l)
{
    ui::FlexGridModel &m = MSFG->model();
    m.setText(r, ColId, QString::number(l.id));
    MSFG->setRowData(r, l.id);
    m.setText(r, ColOrdem, QString::number(l.ordem));
    m.setText(r, ColArt, quantMarcas(l.capitulo) + l.art);
    m.setText(r, ColDescricao, l.descricao);
    m.setText(r, ColUnidade, l.unidade);
    m.setText(r, ColConcurso, quantTexto(l.quantidade));
    m.setText(r, ColApresentar, quantTexto(l.quantidadeEO));
    m.setText(r, ColReal, quantTexto(l.quantidadeReal));
    m.setText(r, ColMedida, l.medido != 0 ? FuncoesPublicas::FormataNumero(l.medido, 2) : QString());
    m.setText(r, ColBold, l.bold ? QStringLiteral("True") : QStringLiteral("False"));
    m.setText(r, ColCapitulo, QString::number(l.capitulo));
    // The price cell depends on the cost: an article whose cost is 0 shows no price, whatever
    // preco holds.
    m.setText(r, ColPreco, l.custo != 0 ? Texto::Moeda(l.preco) : QString());
    m.setText(r, ColMargem, Texto::Simples(l.margem));
    CalculaLinha(r);
    PintaLinha(r, l);
    PintaMarcador(r, -1);
}

// The colours go on in layers and the order decides which one is seen: the base of a chapter or
// plain row, then the quantity columns, then the revision colour over both, and last the letter
// colour of the price. The range stops at ColTipoPD, so the marker cell is left to PintaMarcador.
void frmQuantidades::PintaLinha(int r, const QuantLinha &l, int fundo)
{
    ui::FlexGridModel &m = MSFG->model();
    const int cor = l.bold ? CorCapitulo : fundo;
    const int letra = l.bold ? CorNivelCapitulo(l.capitulo) : -1;
    const qint8 negrito = l.bold ? 1 : -1;
    m.changeStyles(r, ColOrdem, r, ColTipoPD, [cor, letra, negrito](ui::FlexCellStyle &s) {
        s.backColor = cor;
        s.foreColor = letra;
        s.bold = negrito;
    });
    if (!l.bold)
        ColoreQuantidadesLinha(r);
    if (l.revisao > 0)
        m.changeStyles(r, ColOrdem, r, ColTipoPD, [](ui::FlexCellStyle &s) { s.backColor = quantCorRevisao; });
    // A price made only of the direct price is blue; red when the composition adds to it.
    if (l.precoDirecto > 0 && CorPrecosDirectos) {
        // With a direct price of 10, a cost of 12 gives red and a cost of 10 gives blue. Only the
        // letters change, so the back colour set above stays.
        const int corPreco = l.custo > l.precoDirecto ? RGB(255, 0, 0) : RGB(0, 0, 255);
        m.changeStyles(r, ColPreco, r, ColPreco, [corPreco](ui::FlexCellStyle &s) { s.foreColor = corPreco; });
    }
}

void frmQuantidades::PintaMarcador(int r, int fundo)
{
    const QuantLinha *l = linha(r);
    if (!l)
        return;
    int cor = fundo;
    // Observations are tested after measurements, so an article with both shows the observations
    // colour.
    if (l->comMedicoes)
        cor = quantCorMedicoes;
    if (l->temObservacoes())
        cor = quantCorObservacoes;
    MSFG->model().changeStyles(r, ColMarcador, r, ColMarcador, [cor](ui::FlexCellStyle &s) { s.backColor = cor; });
}

void frmQuantidades::ColoreQuantidadesLinha(int linha)
{
    if (MSFG->Rows() <= 1 || linha < 1 || linha >= MSFG->Rows())
        return;
    ui::FlexGridModel &m = MSFG->model();
    const int cores[3] = {quantCorApresentar, quantCorReal, quantCorMedida};
    for (int i = 0; i < 3; ++i) {
        const int cor = cores[i];
        // The offset relies on ColApresentar, ColReal and ColMedida being consecutive in the enum
        // and in the order of the cores array.
        m.changeStyles(linha, ColApresentar + i, linha, ColApresentar + i, [cor](ui::FlexCellStyle &s) { s.backColor = cor; });
    }
}

void frmQuantidades::CalculaLinha(int r)
{
    const QuantLinha *l = linha(r);
    if (!l)
        return;
    const std::optional<double> v = MapaQuantidades::ValorLinha(*l, diferencas());
    // A line for which ValorLinha gives no value gets an empty cell, and CalculaTotais skips the
    // same line, so the column and the total agree.
    MSFG->model().setText(r, ColTotal, v ? Texto::Moeda(*v) : QString());
}

void frmQuantidades::CalculaTotais()
{
    // Added in whole cents, each line as it is shown.
    qint64 centimos = 0;
    const bool dif = diferencas();
    for (const QuantLinha &l : m_linhas)
        if (const auto v = MapaQuantidades::ValorLinha(l, dif))
            centimos += MotorPrecos::EmCentimos(*v);
    Label1->setText(Texto::Moeda(MotorPrecos::DeCentimos(centimos)) + SimboloMoeda);
}

void frmQuantidades::Check1_Click()
{
    MSFG->setTextMatrix(0, ColTotal, Linguagens2::Traduz(diferencas() ? quantTituloDiferenca : quantTituloTotal));
    CarregaQuantidades();
}

void frmQuantidades::Actualizar()
{
    // The position is read before the load, which rebuilds the rows. It is a row number and not an
    // article, so after rows were added or removed it can fall on another article.
    const int r = MSFG->Row(), topo = MSFG->TopRow(), c = MSFG->Col();
    CarregaQuantidades();
    RestauraPosicao(r, topo, c);
}

void frmQuantidades::RestauraPosicao(int linha, int topo, int coluna)
{
    if (MSFG->Rows() <= 1)
        return;
    // A row past the end becomes the last one: row 12 in a grid of 10 rows becomes 9. The early
    // return above also keeps the upper limit from falling below 1, which std::clamp does not
    // allow.
    const int r = std::clamp(linha, 1, MSFG->Rows() - 1);
    const int c = std::clamp(coluna, 1, NumColunas - 1);
    MSFG->setTopRow(std::clamp(topo, 1, MSFG->Rows() - 1));
    MSFG->select(r, c, r, c);
    if (isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

bool frmQuantidades::ComBloqueio() const
{
    return ListasGrelha::RecusaOrcamentoBloqueado();
}

// Tells the user and reloads, so the grid shows what the file holds. The reload replaces m_linhas,
// so a caller must return without using a Linha pointer it already had.
void frmQuantidades::MostraFalha(const std::exception &erro)
{
    ListasGrelha::AvisaFalhaOrcamento(objectName(), erro);
    Actualizar();
}

bool frmQuantidades::GravaCampo(int r, int coluna, const char *campo, const db::Value &lido, const db::Value &valor)
{
    const QuantLinha *l = linha(r);
    if (!l)
        return false;
    try {
        const QString nome = QLatin1String(campo);
        // The record carries the ID, the one field and the value the row read, so the save has the
        // earlier value beside the new one and no other field of the article is involved.
        db::LoadedRecord registo = ListasGrelha::RegistoLido(QStringLiteral("Artigos"), l->id, {{nome, lido}});
        registo.set(nome, valor);
        const db::SaveResult gravado = registo.save(DbOrcamento);
        // The value now stored as its cell shows it.
        const auto mostra = [](const db::Value &v) {
            return v.type() == db::Value::Type::Text || v.isNull() ? v.toText() : Texto::Simples(v.toDouble());
        };
        // When the save did not go through, the map is reloaded, which makes l invalid. That is
        // why GravaCelula changes its line only after true.
        if (!MensagemGravacao::Avisa(gravado, {{nome, MSFG->TextMatrix(0, coluna).trimmed(), mostra}})) {
            Actualizar();
            return false;
        }
    } catch (const std::exception &e) {
        MostraFalha(e);
        return false;
    }
    return true;
}

void frmQuantidades::registar(int Xtemp, int Ytemp)
{
    // With (0, 0), as colar calls it, the edit cell already set is kept. Both arguments must be
    // positive to replace it.
    if (Xtemp > 0 && Ytemp > 0) {
        LinhaEdicao = Xtemp;
        ColunaEdicao = Ytemp;
    }
    TXT->hide();
    GravaCelula(LinhaEdicao, ColunaEdicao, TXT->text());
}

void frmQuantidades::TXT_LostFocus()
{
    // One typed value fills a block of up to three rows; a longer selection takes it in the
    // row where the edit began only.
    GravaApenasLinhaEdicao = std::abs(LinhaSeleccao - LinhaEdicao) > 2 && ColunaEdicao != ColPreco;
    JanelaGrelha::TXT_LostFocus();
}

// Every write of a cell ends here, whether typed, pasted or corrected by the spelling check. The
// file is written first; the line, the cell and the totals follow only on success.
bool frmQuantidades::GravaCelula(int r, int coluna, const QString &texto)
{
    Label->hide();
    QuantLinha *l = linhaEditavel(r);
    if (!l)
        return false;
    if (coluna == ColPreco) {
        // The unit price is the composition's: a pasted figure would show a total the file
        // does not hold.
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(quantPrecoNaoCola), MsgBoxCentrada::Aviso);
        return false;
    }
    if (ComBloqueio())
        return false;
    ui::FlexGridModel &m = MSFG->model();
    switch (coluna) {
    case ColDescricao:
    case ColUnidade: {
        // An empty text is stored as one space, and the line keeps that same space, so the next
        // edit gives GravaCampo the value the file really has.
        const QString guardado = texto.isEmpty() ? QStringLiteral(" ") : texto;
        const bool descricao = coluna == ColDescricao;
        if (!descricao && guardado.size() > 5)
            return false;
        if (!GravaCampo(r, coluna, descricao ? "Descricao" : "Unidade", descricao ? l->descricao : l->unidade, guardado))
            return false;
        (descricao ? l->descricao : l->unidade) = guardado;
        m.setText(r, coluna, guardado);
        if (descricao)
            ListasGrelha::AjustaAlturaLinha(*MSFG, *Label, ColDescricao, r);
        break;
    }
    case ColConcurso:
    case ColApresentar:
    case ColReal: {
        double valor = 0;
        QString mostrado;
        if (coluna == ColReal && texto.trimmed().compare(QLatin1String("e"), Qt::CaseInsensitive) == 0) {
            valor = MapaQuantidades::MarcaSemReal;
            // The mark is shown as typed, so a capital E stays until the row is next filled, when
            // quantTexto writes it in lower case.
            mostrado = texto.trimmed();
        } else {
            // An expression the evaluator cannot work out is refused with its message; the cell
            // and the stored value stay as they were.
            const std::optional<double> lido = FuncoesPublicas::AvaliaNumeroEscrito(texto);
            if (!lido) {
                PreencheLinha(r, *l);
                return false;
            }
            const double v = *lido;
            // The tender quantity may be negative; the other two keep only a positive figure.
            const bool guarda = coluna == ColConcurso ? float(v) != 0.0f : v > 0;
            valor = guarda ? v : 0.0;
            mostrado = guarda ? Texto::Simples(v) : QString();
        }
        // The field name, the old value and the member assigned below are chosen by the same test
        // three times. They must name the same quantity, or one column would be written over
        // another.
        const char *campo = coluna == ColConcurso ? "Quantidade" : coluna == ColApresentar ? "QuantidadeEO" : "QuantidadeReal";
        const double lido = coluna == ColConcurso ? l->quantidade : coluna == ColApresentar ? l->quantidadeEO : l->quantidadeReal;
        if (!GravaCampo(r, coluna, campo, lido, valor))
            return false;
        (coluna == ColConcurso ? l->quantidade : coluna == ColApresentar ? l->quantidadeEO : l->quantidadeReal) = valor;
        m.setText(r, coluna, mostrado);
        // Both calculations read m_linhas, so they come after the new value is assigned to the
        // line.
        CalculaLinha(r);
        CalculaTotais();
        break;
    }
    // The other columns are refused here; the measured quantity, for one, comes from the
    // measurement sheet.
    default:
        return false;
    }
    MSFG->viewport()->update();
    return true;
}
