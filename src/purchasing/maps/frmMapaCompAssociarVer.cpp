/*
 * Lists the whole budget with the comparison maps that hold each article, and colours the priced
 * articles that no map holds. LeLinhas gathers the rows as ready texts, PreencheLinhaArtigo puts
 * them in the grid, and nothing is written back to the budget. The constructor builds the
 * controls, lays them out through Form_Resize and then loads, in that order, because row heights
 * are measured against the column widths. The window's size is read from the settings on opening
 * and stored on closing. Measures are in twips except where a Qt call needs pixels.
 */
#include "purchasing/maps/frmMapaCompAssociarVer.h"

#include "budget/list/ListaArtigosTexto.h"
#include "budget/engine/MotorPrecos.h"
#include "common/Cores.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/grid/MolduraSeleccao.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/RowReader.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Sizes the titles, the texts of a row and the width fractions, which must stay in the same column
// order.
constexpr int kAssociarVerColunas = 10;
constexpr int kAssociarVerMapas = 9;
constexpr int kAssociarVerDescricao = 2;
constexpr int kAssociarVerAlturaMinima = 4000;
constexpr double kAssociarVerTamanho = 12000;
// Back colour of a row that has a price but is in no map.
constexpr int kAssociarVerSemMapa = RGB(250, 220, 60);
const QString kAssociarVerAltura = QStringLiteral("MapaCompSelecionarArtigosH");
const QString kAssociarVerLargura = QStringLiteral("MapaCompSelecionarArtigosV");
// Fractions of the grid's width less 320 twips.
const double kAssociarVerPartes[kAssociarVerColunas] = {0, 0.07, 0.35, 0.05, 0.10, 0.10, 0.13, 0, 0, 0.20};

// Serves both height and width. Without a stored value each is 12000 twips, about 800 pixels at 96
// dpi.
double associarVerDefinicao(const QString &chave)
{
    return settings::GetSettingNumber(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, kAssociarVerTamanho);
}

// The maps that hold each article, by article: names in name order, each once.
std::unordered_map<qint64, QStringList> associarVerMapas()
{
    std::unordered_map<qint64, QStringList> mapas;
    // A budget lacking either table counts as having no maps, and the query that joins them is not
    // run. The caller then finds no names for any article.
    if (!DbOrcamento.hasTable(QStringLiteral("ArtigosMapaComparativo")) || !DbOrcamento.hasTable(QStringLiteral("MapasComparativos")))
        return mapas;
    // Every map counts, the budget's versions map among them.
    db::RowReader rs(DbOrcamento, QStringLiteral("SELECT DISTINCT T1.ArtigoID, T2.MapaComparativo FROM ArtigosMapaComparativo T1 "
                                                 "INNER JOIN MapasComparativos T2 ON T1.MapaComparativoID = T2.ID "
                                                 "ORDER BY T1.ArtigoID, T2.MapaComparativo"));
    while (rs.next()) {
        QStringList &nomes = mapas[rs.toLong(0)];
        const QString nome = rs.toText(1);
        if (!nomes.contains(nome))
            nomes << nome;
    }
    return mapas;
}

} // namespace

std::vector<frmMapaCompAssociarVer::Linha> frmMapaCompAssociarVer::LeLinhas()
{
    std::vector<Linha> linhas;
    if (!DbOrcamento.isOpen())
        return linhas;
    const TabelasOrcamento::Conjunto conjunto = TabelasOrcamento::ConjuntoActual();
    // Names by category id, read once here so that the loop below looks them up without a query
    // for each article.
    std::unordered_map<qint64, QString> categorias;
    {
        db::RowReader rs(DbOrcamento, QStringLiteral("SELECT ID, Nome FROM %1")
                                          .arg(DbOrcamento.quotedTable(TabelasOrcamento::Nome(QStringLiteral("PrecosDirectos"), conjunto))));
        while (rs.next())
            categorias.emplace(rs.toLong(0), rs.toText(1));
    }
    std::unordered_map<qint64, QStringList> mapas = associarVerMapas();
    // One engine serves the whole list. Building it inside the loop would repeat its setup for
    // each article.
    MotorPrecos motor(DbOrcamento, conjunto, MotorPrecos::Leitura::Completa);
    db::RowReader rs(DbOrcamento, QStringLiteral("SELECT ID, Capitulo, Art, Descricao, Unidade, Bold, Margem, Quantidade, PrecoDirecto, "
                                                 "TipoPrecoDirecto FROM %1 ORDER BY Ordem, ID")
                                      .arg(DbOrcamento.quotedTable(TabelasOrcamento::Nome(QStringLiteral("Artigos"), conjunto))));
    while (rs.next()) {
        Linha l;
        l.id = rs.toLong(0);
        l.nivel = int(rs.toLong(1));
        const QString art = rs.toText(2);
        // Level 3 with code "1.2.1" reads "»»»1.2.1". Level 0 or below leaves the code bare.
        l.art = l.nivel > 0 ? QString(l.nivel, QChar(0x00BB)) + art : art;
        l.descricao = rs.toText(3);
        l.unidade = rs.toText(4);
        l.capitulo = rs.toBool(5);
        const double quantidade = rs.toDouble(7);
        // A quantity of 0, or a missing one that reads as 0, leaves the cell blank.
        if (quantidade != 0)
            l.quantidade = ListaArtigosTexto::Simples(quantidade);
        const db::Value precoDirecto = rs.value(8);
        // The cost is what decides whether the article counts as priced, before the margin in
        // column 6 turns it into a sale price.
        const double custo = motor.CustoArtigo(l.id, precoDirecto);
        // Priced by value: a sale price of 0 shows nothing and counts as unpriced.
        l.comPreco = custo != 0;
        if (l.comPreco)
            l.precoUnitario = ListaArtigosTexto::Moeda(MotorPrecos::PrecoVenda(custo, rs.toDouble(6)));
        // The category is named only beside a direct price above 0, so an article that has a
        // category id but no such price shows none. An id with no matching category also leaves
        // the cell blank.
        if (!precoDirecto.isNull() && precoDirecto.toDouble() > 0 && !rs.isNull(9)) {
            const auto c = categorias.find(rs.toLong(9));
            if (c != categorias.end())
                l.categoria = c->second;
        }
        // An article missing from the lookup keeps an empty list, which PreencheLinhaArtigo takes
        // to mean that no map holds it.
        if (const auto m = mapas.find(l.id); m != mapas.end())
            l.mapas = m->second;
        linhas.push_back(std::move(l));
    }
    return linhas;
}

frmMapaCompAssociarVer::frmMapaCompAssociarVer(QWidget *parent) : ChildWindow(QStringLiteral("frmMapaCompAssociarVer"), parent)
{
    // Keeps Form_Resize from acting while the window is being built: it uses the grid, the button,
    // the label and the selection frame, and a resize event could reach it before they exist.
    m_aCarregar = true;
    setWindowTitle(Linguagens2::Traduz(8695));
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    MSFG = new ui::FlexGrid(this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setCols(kAssociarVerColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    Ok = new QPushButton(this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Command1 = ControlosSeleccao::BotaoPorOmissao(*this);
    Label = ControlosSeleccao::EtiquetaMedida(*this);

    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { MSFG->setFocus(); });
    connect(MSFG, &ui::FlexGrid::GotFocus, this, [this] { FuncoesPublicas::LigaRodaRato(this); });
    connect(MSFG, &ui::FlexGrid::LostFocus, this, [this] { FuncoesPublicas::DesligaRodaRato(this); });
    m_moldura = std::make_unique<MolduraSeleccao>(*this, *MSFG);

    resize(ui::twips::toPixelsX(associarVerDefinicao(kAssociarVerLargura)), ui::twips::toPixelsY(associarVerDefinicao(kAssociarVerAltura)));
    MSFG->setColAlignment(kAssociarVerMapas, ui::FlexGrid::flexAlignLeftCenter);
    const QString titulos[kAssociarVerColunas] = {
        QString(), Linguagens2::Traduz(3029), Linguagens2::Traduz(3021), Linguagens2::Traduz(3009), Linguagens2::Traduz(3010),
        Linguagens2::Traduz(3011), Linguagens2::Traduz(339), QStringLiteral("Bold"), QStringLiteral("Capitulo"),
        Linguagens2::Traduz(8693)};
    for (int c = 0; c < kAssociarVerColunas; ++c) {
        MSFG->setTextMatrix(0, c, titulos[c]);
        MSFG->setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    }
    MSFG->model().changeStyles(0, 0, 0, kAssociarVerColunas - 1, [](ui::FlexCellStyle &s) { s.bold = 1; });
    m_aCarregar = false;
    // Has to come before CarregaArtigos, since it sets the column widths from which the height of
    // each row is worked out.
    Form_Resize();
    CarregaArtigos();
}

// Defined here, where the header of MolduraSeleccao is included: deleting the object m_moldura
// owns needs the complete type.
frmMapaCompAssociarVer::~frmMapaCompAssociarVer() = default;

void frmMapaCompAssociarVer::CarregaArtigos()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MSFG->setRedraw(false);
    std::vector<Linha> linhas;
    try {
        linhas = LeLinhas();
    } catch (const std::exception &e) {
        qWarning() << "frmMapaCompAssociarVer: the budget could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    }
    // One row more than the articles, for the titles. After a failed read linhas is empty and the
    // titles stand alone.
    MSFG->setRows(int(linhas.size()) + 1);
    for (std::size_t i = 0; i < linhas.size(); ++i)
        PreencheLinhaArtigo(int(i) + 1, linhas[i]);
    MSFG->setRedraw(true);
    QApplication::restoreOverrideCursor();
}

// Height in twips that a text needs when wrapped to a width, also in twips. The hidden work is
// done by Label, which is left with the new width and text, so callers must not count on its
// earlier state.
int frmMapaCompAssociarVer::AlturaTexto(const QString &texto, int largura) const
{
    Label->setFixedWidth(std::max(1, ui::twips::toPixelsX(largura)));
    // The added dots make the measured text slightly longer than the real one, so a line that
    // barely fits is counted as wrapping.
    Label->setText(QStringLiteral("....") + texto);
    return ui::twips::fromPixelsY(Label->heightForWidth(Label->width()));
}

void frmMapaCompAssociarVer::PreencheLinhaArtigo(int p, const Linha &l)
{
    ui::FlexGridModel &m = MSFG->model();
    // Column 8 gets an empty text for all rows; the heading mark goes into column 7 as a fixed
    // word.
    const QString textos[kAssociarVerColunas] = {QString::number(l.id), l.art, l.descricao, l.unidade, l.quantidade, l.precoUnitario,
                                                 l.categoria, l.capitulo ? QStringLiteral("True") : QStringLiteral("False"), QString(),
                                                 l.mapas.join(QStringLiteral("\r\n"))};
    for (int c = 0; c < kAssociarVerColunas; ++c)
        m.setText(p, c, textos[c]);
    if (l.capitulo) {
        // A heading deeper than level 5 has no colour of its own.
        const int cor = CorNivelCapitulo(l.nivel);
        m.changeStyles(p, 1, p, kAssociarVerColunas - 1, [cor](ui::FlexCellStyle &s) {
            s.bold = 1;
            s.backColor = CorCapitulo;
            s.foreColor = cor;
        });
    }
    // The row takes the taller of the two wrapped cells, and only the description gets the extra
    // 100 twips. A description of 480 and map names of 720 give max(580, 720) = 720.
    int altura = AlturaTexto(l.descricao, MSFG->ColWidth(kAssociarVerDescricao)) + 100;
    if (l.mapas.isEmpty()) {
        // Applied after the heading style and changing the back colour alone, so a priced heading
        // in no map keeps its bold text and level colour.
        if (l.comPreco)
            m.changeStyles(p, 1, p, kAssociarVerColunas - 1, [](ui::FlexCellStyle &s) { s.backColor = kAssociarVerSemMapa; });
    } else {
        altura = std::max(altura, AlturaTexto(textos[kAssociarVerMapas], MSFG->ColWidth(kAssociarVerMapas)));
    }
    MSFG->setRowHeight(p, altura);
    // AlturaTexto may have left the label at the width of the maps column; this returns it to the
    // description's width, as Form_Resize sets it.
    Label->setFixedWidth(std::max(1, ui::twips::toPixelsX(MSFG->ColWidth(kAssociarVerDescricao))));
}

void frmMapaCompAssociarVer::resizeEvent(QResizeEvent *evento)
{
    ChildWindow::resizeEvent(evento);
    Form_Resize();
}

void frmMapaCompAssociarVer::Form_Resize()
{
    if (m_aCarregar)
        return;
    namespace tw = ui::twips;
    // Raising the height can bring resizeEvent back here before the lines below run. They read the
    // size afterwards, so they work with the enlarged window.
    if (tw::height(*this) < kAssociarVerAlturaMinima)
        tw::setHeight(*this, kAssociarVerAlturaMinima);
    const int largura = tw::scaleWidth(*this), altura = tw::scaleHeight(*this);
    FuncoesPublicas::PosicionaGrelha(largura, altura, MSFG, nullptr, 1, 1, true);
    tw::setTop(*Label, altura - 880);
    // With an inner area of 12000 by 8000, the button runs from 10500 to 11700 across and from
    // 7570 to 7870 down, leaving 300 free at the right and 130 below.
    tw::move(*Ok, largura - 1500, altura - 880 + 450, 1200, 300);
    Ok->setText(Linguagens2::Traduz(221));
    // The fractions add up to 1, so the columns together leave about 320 twips of the grid free. A
    // grid 10320 wide gives 3500 to the description and 2000 to the maps.
    const double w = tw::width(*MSFG) - 320;
    for (int c = 0; c < kAssociarVerColunas; ++c)
        MSFG->setColWidth(c, int(std::lround(kAssociarVerPartes[c] * w)));
    Label->setFixedWidth(std::max(1, tw::toPixelsX(MSFG->ColWidth(kAssociarVerDescricao))));
    // Drawn last, once the grid has its new place and column widths.
    m_moldura->Desenha();
}

void frmMapaCompAssociarVer::Ok_Click()
{
    close();
}

void frmMapaCompAssociarVer::closeEvent(QCloseEvent *evento)
{
    namespace tw = ui::twips;
    // The key ending in H holds the height and the one ending in V the width. The constructor
    // reads them with the same pairing, so the two places must change together.
    settings::SaveSettingNumber(QStringLiteral("VidAdud"), QStringLiteral("Settings"), kAssociarVerAltura, tw::height(*this));
    settings::SaveSettingNumber(QStringLiteral("VidAdud"), QStringLiteral("Settings"), kAssociarVerLargura, tw::width(*this));
    ChildWindow::closeEvent(evento);
}

void frmMapaCompAssociarVer::MouseWheel(int, int rotation, int, int)
{
    const int ultima = MSFG->Rows() - 1;
    if (ultima < 1)
        return;
    // Moves three rows a turn, down for a rotation of 0 or less and up otherwise, staying between
    // row 1 and the last. With 20 articles, going down from 19 stops at 20 and going up from 2
    // stops at 1.
    const int topo = rotation <= 0 ? std::min(MSFG->TopRow() + 3, ultima) : std::max(MSFG->TopRow() - 3, 1);
    MSFG->setTopRow(topo);
}
