// The plan's views, chosen by the option buttons of the bottom strip (four main views, three of
// them with a frame of sub-views); the three views that are tables of the grid (the weekly labour
// or equipment plan, the payment table with its chart, the purchase table with its done marks);
// and the export of the plan as a plan file.

#include "planning/chapterplan/frmPlanoCapitulos.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "planning/chapterplan/GanttTela.h"
#include "planning/chapterplan/PainelTarefa.h"
#include "planning/schedule/ExportacaoPlano.h"
#include "platform/office/ProjectPlan.h"
#include "platform/ui/Chart.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <optional>

using namespace planning;

namespace {

namespace tw = ui::twips;
using ui::FlexGrid;

// Numbers of the texts passed to Linguagens2::Traduz. kTextoPagamentos serves both a main option
// and a sub-view.
constexpr int kTextoExportar = 557, kTextoPerguntaExportar = 570, kTextoExportacaoFalhou = 6466;
constexpr int kTextoTrabalhos = 550, kTextoMOEQ = 551, kTextoPagamentos = 552, kTextoAtribuicaoRecursos = 553,
              kTextoMaoObra = 554, kTextoEquipamentos = 555, kTextoDistribuicao = 556;

// The columns of the payment and purchase tables.
constexpr int kColPagData = 11, kColPagValor = 12, kColPagPercentagem = 13, kColPagAcumulado = 14,
              kColPagAcumuladoPct = 15;
// kColCompraId and kColCompraOrdem get no share in LarguraColunasTabela, so they keep the zero
// width set by InicioTabela and carry their values unseen.
constexpr int kColCompraId = 7, kColCompraGrupo = 8, kColCompraDescricao = 9, kColCompraLimiteConsulta = 10,
              kColCompraConsulta = 11, kColCompraLimiteAdjudicacao = 12, kColCompraAdjudicacao = 13,
              kColCompraInicio = 14, kColCompraPrazoConsulta = 15, kColCompraPrazoCompra = 16,
              kColCompraOrdem = 17, kColCompraMapa = 18;

// The sub-view of each index of Option4.
constexpr VistaPlano kSubVistas[7] = {VistaPlano::AtribuicaoRecursos, VistaPlano::PlanoMaoObra,   VistaPlano::PlanoEquipamentos,
                                      VistaPlano::DistribuicaoValores, VistaPlano::TabelaPagamentos, VistaPlano::AtribuicaoCompras,
                                      VistaPlano::TabelaCompras};

QRadioButton *opcao(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *o = new QRadioButton(texto, pai);
    o->setObjectName(nome);
    return o;
}

// Freezes the window's drawing and shows the hourglass while a view is built.
class VistaCongelada
{
public:
    explicit VistaCongelada(QWidget &janela) : m_desenho(janela) { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore. Doing it in
    // the destructor covers early returns and exceptions as well.
    ~VistaCongelada() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time, hence no copying.
    VistaCongelada(const VistaCongelada &) = delete;
    VistaCongelada &operator=(const VistaCongelada &) = delete;

private:
    // Destroyed after the destructor's body has run, so the cursor is restored first and the
    // drawing is released last.
    JanelaPrincipal::DesenhoSuspenso m_desenho;
};

// A frame of sub-views: its options one above the other.
QWidget *moldura(const QString &nome, QWidget *pai, std::initializer_list<QRadioButton *> opcoes)
{
    auto *f = new QWidget(pai);
    f->setObjectName(nome);
    auto *l = new QVBoxLayout(f);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    for (QRadioButton *o : opcoes) {
        // Radio buttons exclude one another among the children of one parent. Moving them into the
        // frame gives each frame its own group, so choosing a sub-view does not clear the main
        // option.
        o->setParent(f);
        l->addWidget(o);
    }
    // Hidden until a main view that owns this frame is chosen.
    f->hide();
    return f;
}

// A done mark of the purchase plan: a green tick, or a cross, red when the step is late.
void mostraMarca(FlexGrid &grelha, int linha, int coluna, MarcaCompra marca, bool cruzVermelha = false)
{
    const bool feita = marca == MarcaCompra::Feita;
    grelha.setTextMatrix(linha, coluna, feita ? QString(QChar(0x2714)) : QString(QChar(0x2718)));
    // cruzVermelha matters only for a step not done: PorFazer with it gives a red cross, PorFazer
    // without it gives -1 as the colour, and Atrasada is red either way. A done step is green
    // whatever is passed.
    const int cor = feita ? rgbPlano(84, 130, 53) : (marca == MarcaCompra::Atrasada || cruzVermelha) ? rgbPlano(255, 0, 0) : -1;
    grelha.model().changeStyles(linha, coluna, linha, coluna, [&](ui::FlexCellStyle &e) {
        e.fontSize = feita ? 14 : 12;
        e.foreColor = cor;
    });
}

} // namespace

// Creates the options, their frames and the export button. Places and sizes are given later by
// PosicionaVistas.
void frmPlanoCapitulos::CriaControlosVistas()
{
    BarraVistas = new QWidget(this);
    BarraVistas->setObjectName(QStringLiteral("BarraVistas"));
    Option1 = opcao(QStringLiteral("Option1"), Linguagens2::Traduz(kTextoTrabalhos), BarraVistas);
    Option2 = opcao(QStringLiteral("Option2"), Linguagens2::Traduz(kTextoPagamentos), BarraVistas);
    Option3 = opcao(QStringLiteral("Option3"), Linguagens2::Traduz(kTextoMOEQ), BarraVistas);
    Option5 = opcao(QStringLiteral("Option5"), Linguagens2::Traduz(7216), BarraVistas);
    // The order must match kSubVistas: index i selects the text here, the object name, the frame
    // below and the view opened by Option4_Click(i).
    const QString sub[7] = {Linguagens2::Traduz(kTextoAtribuicaoRecursos), Linguagens2::Traduz(kTextoMaoObra),
                            Linguagens2::Traduz(kTextoEquipamentos),       Linguagens2::Traduz(kTextoDistribuicao),
                            Linguagens2::Traduz(kTextoPagamentos),         Linguagens2::Traduz(9390),
                            Linguagens2::Traduz(7216)};
    for (int i = 0; i < 7; ++i)
        Option4[std::size_t(i)] = opcao(QStringLiteral("Option4_%1").arg(i), sub[i], BarraVistas);
    // Indexes 0 to 2 belong to the resource views, 3 and 4 to the payments, 5 and 6 to the
    // purchases; the main handlers rely on 0, 3 and 5 being the first of each frame.
    Frame1 = moldura(QStringLiteral("Frame1"), this, {Option4[0], Option4[1], Option4[2]});
    Frame2 = moldura(QStringLiteral("Frame2"), this, {Option4[3], Option4[4]});
    Frame4 = moldura(QStringLiteral("Frame4"), this, {Option4[5], Option4[6]});
    auto *linha = new QHBoxLayout(BarraVistas);
    linha->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton *o : {Option1, Option2, Option3, Option5})
        linha->addWidget(o);
    linha->addStretch(1);
    // Only marks the option: setChecked does not emit clicked, so no view is built here.
    Option1->setChecked(true);

    CommandB::Propriedades botao;
    botao.FaceEstilo = true;
    botao.Caption = Linguagens2::Traduz(kTextoExportar);
    Exportar = new CommandB(botao, this);
    Exportar->setObjectName(QStringLiteral("Exportar"));

    // The handlers hang on clicked and not on toggled, so that marking an option from code never
    // builds a view. A handler that marks a sub-view must therefore start the view itself.
    connect(Option1, &QRadioButton::clicked, this, [this] { GuardaEvento(objectName(), "Option1_Click", [&] { Option1_Click(); }); });
    connect(Option2, &QRadioButton::clicked, this, [this] { GuardaEvento(objectName(), "Option2_Click", [&] { Option2_Click(); }); });
    connect(Option3, &QRadioButton::clicked, this, [this] { GuardaEvento(objectName(), "Option3_Click", [&] { Option3_Click(); }); });
    connect(Option5, &QRadioButton::clicked, this, [this] { GuardaEvento(objectName(), "Option5_Click", [&] { Option5_Click(); }); });
    for (int i = 0; i < 7; ++i)
        connect(Option4[std::size_t(i)], &QRadioButton::clicked, this,
                [this, i] { GuardaEvento(objectName(), "Option4_Click", [&] { Option4_Click(i); }); });
    connect(Exportar, &CommandB::Click, this, [this] { GuardaEvento(objectName(), "Exportar_Click", [&] { Exportar_Click(); }); });
}

// Works in twips and reads the places of prazo and Atualizar, so those two must be placed before
// this is called.
void frmPlanoCapitulos::PosicionaVistas(int topo)
{
    // The purchase views exist only for a plan version.
    Option5->setVisible(m_planeamentoId > 0);
    const int largura = tw::fromPixelsX(BarraVistas->sizeHint().width());
    tw::move(*BarraVistas, 200, topo, largura, 400);
    // The sub-views stand to the right of the main options and the date buttons, above the
    // commands of the last row.
    const int x = std::max(200 + largura, tw::left(*prazo) + tw::width(*prazo)) + 200;
    // All three frames share one place, since at most one is shown at a time. Their height is the
    // room down to the last row, but at least 400.
    for (QWidget *f : {Frame1, Frame2, Frame4})
        tw::move(*f, x, topo - 50, tw::fromPixelsX(f->sizeHint().width()), std::max(tw::top(*Atualizar) - topo, 400));
    // 2700 wide and starting 2900 before Atualizar, so a gap of 200 remains; in a narrow window it
    // stops at the left edge.
    tw::move(*Exportar, std::max(tw::left(*Atualizar) - 2900, 0), tw::top(*Atualizar), 2700, 400);
}

// Shared path of the main views: shows the given frame and hides the others, sets the view, then
// refreshes. A null frame hides all three.
void frmPlanoCapitulos::VistaPrincipal(VistaPlano vista, QWidget *frame)
{
    // Before the window is loaded there is no plan to show, so the click is ignored.
    if (!m_carregada)
        return;
    {
        VistaCongelada congelada(*this);
        for (QWidget *f : {Frame1, Frame2, Frame4})
            f->setVisible(f == frame);
        Combo4->setEnabled(true);
        // The view is set before the refresh, because the refresh builds the chart for whichever
        // view is current.
        SetView(vista);
        HScroll1->setValue(0);
        Actualizar();
        EsqueceRealce();
        // With only the heading row there is no row to select.
        if (MSFG->Rows() > 1) {
            if (vista == VistaPlano::AtribuicaoCompras)
                MSFG->setTopRow(1);
            MSFG->setRow(1);
            MSFG->setCol(1);
        }
    }
    // Called after the block so that the drawing is no longer suspended when the frame is drawn.
    DesenhaMoldura();
}

void frmPlanoCapitulos::Option1_Click()
{
    VistaPrincipal(VistaPlano::Trabalhos, nullptr);
}

void frmPlanoCapitulos::Option2_Click()
{
    // The payment plan opens on its value distribution, as its first sub-view.
    if (!m_carregada)
        return;
    // This handler does not go through VistaPrincipal, so it switches the frames itself.
    for (QWidget *f : {Frame1, Frame2, Frame4})
        f->setVisible(f == Frame2);
    Option4[3]->setChecked(true);
    // Marking the option above did not emit clicked, so the sub-view is opened by this direct
    // call.
    Option4_Click(3);
}

void frmPlanoCapitulos::Option3_Click()
{
    // Marks the sub-view that VistaPrincipal is about to build, so frame and view agree and the
    // view is built only once.
    Option4[0]->setChecked(true);
    VistaPrincipal(VistaPlano::AtribuicaoRecursos, Frame1);
}

void frmPlanoCapitulos::Option5_Click()
{
    // PosicionaVistas hides this option when there is no plan version; the test also holds for a
    // call made from code.
    if (m_planeamentoId <= 0)
        return;
    Option4[5]->setChecked(true);
    VistaPrincipal(VistaPlano::AtribuicaoCompras, Frame4);
}

void frmPlanoCapitulos::Option4_Click(int Index)
{
    // The range test also guards the lookup in kSubVistas below, which has exactly seven entries.
    if (!m_carregada || Index < 0 || Index > 6)
        return;
    // The purchase views belong to a plan version only.
    if ((Index == 5 || Index == 6) && m_planeamentoId <= 0)
        return;
    {
        VistaCongelada congelada(*this);
        Combo4->setEnabled(true);
        VScroll6->hide();
        const VistaPlano vista = kSubVistas[Index];
        SetView(vista);
        // The chart views rebuild through the refresh; the tables were built by SetView.
        if (Index == 0 || Index == 3 || Index == 5) {
            // Only the chart views need this here: the tables already set the scroll back in
            // InicioTabela.
            HScroll1->setValue(0);
            Actualizar();
        }
        EsqueceRealce();
        // A hidden first row leaves the second one current.
        if (MSFG->Rows() > 1)
            MSFG->setRow(MSFG->RowHeight(1) == 0 && MSFG->Rows() > 2 ? 2 : 1);
    }
    DesenhaMoldura();
}

void frmPlanoCapitulos::Exportar_Click()
{
    if (!m_carregada)
        return;
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoPerguntaExportar), MsgBoxCentrada::PerguntaSimNao) != MsgBoxCentrada::Sim)
        return;
    // Proposes the budget's own folder and name. Only the last extension is replaced, so a budget
    // casa.v2.abc proposes casa.v2.xml.
    const QString inicial = QFileInfo(CaminhoOrcamento).dir().filePath(QFileInfo(CaminhoOrcamento).completeBaseName() + QStringLiteral(".xml"));
    const std::optional<QString> destino =
        ui::dialogHost().saveFile(Linguagens2::Traduz(kTextoExportar), inicial, QStringLiteral("Project XML (*.xml)"));
    // No value means the dialog was cancelled; a blank name is treated the same way.
    if (!destino || destino->trimmed().isEmpty())
        return;
    // Only the rows of tasks and sub-tasks are tasks of the file.
    std::vector<LinhaExportacao> linhas;
    for (const LinhaPlano &l : m_modelo.todas())
        if (l.tipo == TipoLinhaPlano::Capitulo || l.tipo == TipoLinhaPlano::SubTarefa)
            linhas.push_back({{l.id, l.tipo == TipoLinhaPlano::SubTarefa}, l.nome, l.inicio, l.fim, l.temDuracao ? l.duracao : 0, l.valor, l.nivel});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Stays false when the export throws as well as when saveAs reports failure, so both end in
    // the one message below; the exception's text goes only to the log.
    bool gravado = false;
    try {
        office::ProjectPlan plano;
        exportaPlano(DbOrcamento, TabelasPlano::doPlaneamento(m_planeamentoId), linhas, m_datainicioprojeto, plano);
        gravado = plano.saveAs(*destino);
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoCapitulos: the plan could not be exported:" << erro.what();
    }
    // Stands after the catch so that success and failure both pass here, and before the message so
    // that it appears with the normal cursor.
    QApplication::restoreOverrideCursor();
    if (!gravado)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoExportacaoFalhou).arg(*destino), MsgBoxCentrada::Aviso);
}

// Widths are shares of the grid's present width, so they must be worked out again when the grid
// changes size. Views other than the three tables are left untouched.
void frmPlanoCapitulos::LarguraColunasTabela()
{
    const double w = std::max(tw::width(*MSFG) - 320.0, 0.0);
    // A grid 10320 wide leaves w = 10000, so a share of 0.15 gives 1500.
    const auto largura = [&](int coluna, double fraccao) { MSFG->setColWidth(coluna, int(std::nearbyint(fraccao * w))); };
    if (m_vistas.VistaPlanoMO || m_vistas.VistaPlanoEQ) {
        // The view flags can already name a weekly plan while the grid still has another view's
        // columns; then there is nothing here to size yet.
        if (MSFG->Cols() != ColPrimeiroMes + m_semanas + 1)
            return;
        // The room right of the first week column is split evenly among m_semanas + 1 columns:
        // 12000 twips for 12 weeks gives 1000 each. For 60 weeks it would be 200, so the minimum
        // of 300 applies and the columns run past the edge.
        const int semana = std::max(int(std::nearbyint(double(tw::width(*MSFG) - MSFG->ColPos(ColPrimeiroMes)) / (m_semanas + 1))), 300);
        for (int c = ColPrimeiroMes; c < MSFG->Cols(); ++c)
            MSFG->setColWidth(c, semana);
    } else if (m_vistas.VistaTabela && m_vista == VistaPlano::TabelaPagamentos) {
        largura(kColPagData, 0.15);
        largura(kColPagValor, 0.20);
        largura(kColPagPercentagem, 0.10);
        largura(kColPagAcumulado, 0.20);
        largura(kColPagAcumuladoPct, 0.10);
    } else if (m_vistas.VistaTabela && m_vista == VistaPlano::TabelaCompras) {
        // These shares add up to 1, so the purchase table fills the whole of w; the payment shares
        // add up to 0.75.
        const std::pair<int, double> colunas[] = {{kColCompraGrupo, 0.09},          {kColCompraDescricao, 0.20},
                                                  {kColCompraLimiteConsulta, 0.10}, {kColCompraConsulta, 0.07},
                                                  {kColCompraLimiteAdjudicacao, 0.10}, {kColCompraAdjudicacao, 0.07},
                                                  {kColCompraInicio, 0.10},         {kColCompraPrazoConsulta, 0.10},
                                                  {kColCompraPrazoCompra, 0.10},    {kColCompraMapa, 0.07}};
        for (const auto &[c, f] : colunas)
            largura(c, f);
    }
}

// Opens the building of a table and must be paired with FimTabela, which turns redrawing back on
// and clears the loading flag. Between the two the caller fills columns and rows.
void frmPlanoCapitulos::InicioTabela()
{
    MSFG->setRedraw(false);
    ACarregarGrelha = true;
    EsqueceRealce();
    HScroll1->setValue(0);
    MSFG->Clear();
    // The weekly plan merges the heading row, and that must not carry over to the next table.
    MSFG->setMergeRow(0, false);
    MSFG->setRows(1);
    // Every existing column starts hidden, and a table shows only those it gives a width. Columns
    // added by a later setCols are not covered by this loop.
    for (int c = 0; c < MSFG->Cols(); ++c)
        MSFG->setColWidth(c, 0);
}

void frmPlanoCapitulos::FimTabela()
{
    // A table has no bars, so the count is zeroed and PicA is detached from the model before the
    // panels are placed.
    m_npic = 0;
    PicA->setPlano(nullptr, nullptr);
    PosicionaPaineis();
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    // Comes after the grid-wide style so that the bold heading is applied on top of it.
    MSFG->model().changeStyles(0, 0, 0, MSFG->Cols() - 1, [](ui::FlexCellStyle &s) { s.bold = 1; });
    ACarregarGrelha = false;
    if (MSFG->Rows() > 1) {
        // Only a table with data rows has a row to go to; this happens while redrawing is still
        // off, so the table appears once, already in place.
        MSFG->setTopRow(1);
        MSFG->setRow(1);
    }
    MSFG->setRedraw(true);
    DesenhaMoldura();
}

// Builds the weekly table for one kind of resource. Kinds 1 and 2 ask planoSemanal for 1 and 4,
// and another value asks for 0.
void frmPlanoCapitulos::CarregaPlanoMOEQ(int tipo)
{
    // Calculated before InicioTabela, so an exception here leaves the grid as it was, with
    // redrawing on.
    const PlanoSemanalRecursos plano = planoSemanal(m_modelo.usosRecursos(), tipo == 1 ? 1 : tipo == 2 ? 4 : 0,
                                                    m_datainicioreal, m_datafinalreal, m_datainicioprojeto);
    InicioTabela();
    // This is the index of the last week, not the number of weeks: the columns run from 0 to
    // m_semanas, so 0 still means one week column.
    m_semanas = plano.semanas;
    MSFG->setCols(ColPrimeiroMes + m_semanas + 1);
    // Repeated after setCols, because the week columns just added were not there when InicioTabela
    // hid the columns.
    for (int c = 0; c < MSFG->Cols(); ++c)
        MSFG->setColWidth(c, 0);
    MSFG->setColWidth(ColTarefa, 5000);
    MSFG->setColAlignment(ColTarefa, FlexGrid::flexAlignLeftCenter);
    MSFG->setTextMatrix(0, ColTarefa, Linguagens2::Traduz(3030));
    // The weeks of one month show one heading.
    MSFG->setMergeCells(FlexGrid::flexMergeFree);
    // Adjacent cells with equal text merge, so the headings must repeat the same text for the
    // weeks that belong together.
    MSFG->setMergeRow(0, true);
    for (int k = 0; k <= m_semanas; ++k) {
        MSFG->setTextMatrix(0, ColPrimeiroMes + k, plano.cabecalhos[std::size_t(k)]);
        MSFG->setColAlignment(ColPrimeiroMes + k, FlexGrid::flexAlignCenterCenter);
    }
    const bool total = tipo == 1;
    // One row for the headings, one for each resource and, for kind 1 alone, a last one for the
    // totals.
    MSFG->setRows(int(plano.recursos.size()) + 1 + (total ? 1 : 0));
    for (std::size_t i = 0; i < plano.recursos.size(); ++i) {
        const int r = int(i) + 1;
        MSFG->setTextMatrix(r, ColTarefa, plano.recursos[i].nome);
        const std::vector<int> &unidades = plano.recursos[i].unidades;
        for (int k = 0; k <= m_semanas; ++k)
            if (unidades[std::size_t(k)] != 0)
                MSFG->setTextMatrix(r, ColPrimeiroMes + k, QString::number(unidades[std::size_t(k)]));
    }
    if (total) {
        const int t = MSFG->Rows() - 1;
        MSFG->setTextMatrix(t, ColTarefa, QStringLiteral("TOTAL:"));
        const std::vector<int> totais = plano.totais();
        for (int k = 0; k <= m_semanas; ++k)
            if (totais[std::size_t(k)] != 0)
                MSFG->setTextMatrix(t, ColPrimeiroMes + k, FuncoesPublicas::FormataNumero(totais[std::size_t(k)], 0));
        MSFG->model().changeStyles(t, 1, t, MSFG->Cols() - 1, [](ui::FlexCellStyle &s) { s.bold = 1; });
    }
    // Set before FimTabela, which places the panels. This is the only one of the three tables that
    // sets it to true.
    m_ModoTabela = true;
    FimTabela();
}

void frmPlanoCapitulos::CarregaPlanoPagamentos()
{
    // The totals come from a distribution made now, whatever view the window showed before.
    m_modelo.distribuiValores(m_eixo, m_datainicioreal, m_datafinalreal);
    std::vector<QString> meses;
    for (int i = 0; i < m_eixo.meses(); ++i)
        meses.push_back(m_eixo.cabecalho(i));
    // One heading goes in for each month of the axis, in the same order as the monthly totals. The
    // result is kept in a member and filled into grid and chart below.
    m_pagamentos = tabelaPagamentos(m_modelo.totaisMensais().corrigidos, meses);

    InicioTabela();
    MSFG->setCols(ColPrimeiroMes);
    for (int c = kColPagData; c <= kColPagAcumuladoPct; ++c)
        MSFG->setColAlignment(c, FlexGrid::flexAlignCenterCenter);
    const QString cabecalhos[] = {QStringLiteral("Data"), QStringLiteral("Valor Mensal"), QStringLiteral("Valor Mensal (%)"),
                                  QStringLiteral("Valor Acumulado"), QStringLiteral("Valor Acumulado (%)")};
    for (int c = 0; c < 5; ++c)
        MSFG->setTextMatrix(0, kColPagData + c, cabecalhos[c]);
    const auto percentagem = [](const std::optional<double> &p) {
        // A percentage without a value shows as an empty cell, not as 0%.
        return p ? FuncoesPublicas::FormataNumero(*p, 1) + QLatin1Char('%') : QString();
    };
    MSFG->setRows(int(m_pagamentos.linhas.size()) + 1);
    std::vector<ui::Chart::Item> barras;
    std::vector<QString> valores;
    for (std::size_t i = 0; i < m_pagamentos.linhas.size(); ++i) {
        const LinhaPagamentos &l = m_pagamentos.linhas[i];
        const int r = int(i) + 1;
        MSFG->setTextMatrix(r, kColPagData, l.data);
        MSFG->setTextMatrix(r, kColPagValor, FuncoesPublicas::FormataNumero(l.valor, 2));
        MSFG->setTextMatrix(r, kColPagPercentagem, percentagem(l.percentagem));
        MSFG->setTextMatrix(r, kColPagAcumulado, FuncoesPublicas::FormataNumero(l.acumulado, 2));
        MSFG->setTextMatrix(r, kColPagAcumuladoPct, percentagem(l.percentagemAcumulada));
        // A hidden line keeps its grid row at height 0, so line i is always row i + 1. It is left
        // out of the chart.
        if (l.oculta)
            MSFG->setRowHeight(r, 0);
        else {
            // The bar and its text are added together, so that entry n of one list belongs to
            // entry n of the other.
            barras.push_back({l.data, l.valor});
            valores.push_back(FuncoesPublicas::FormataMoedaSistema(l.valor, 2));
        }
    }
    PicHistograma->setItems(std::move(barras));
    PicHistograma->setValueTexts(std::move(valores));
    m_ModoTabela = false;
    FimTabela();
    // FimTabela has selected row 1; when that row is hidden the selection moves to the first row
    // after it.
    if (MSFG->Rows() > 2 && MSFG->RowHeight(1) == 0)
        MSFG->setRow(2);
}

void frmPlanoCapitulos::CarregaPlanoCompras()
{
    // The tasks' starts as this window scheduled them.
    std::map<std::pair<qint64, bool>, QDate> inicios;
    for (const LinhaPlano &l : m_modelo.todas())
        if (l.tipo == TipoLinhaPlano::Capitulo || l.tipo == TipoLinhaPlano::SubTarefa)
            inicios.emplace(std::pair(l.id, l.tipo == TipoLinhaPlano::SubTarefa), l.inicio);
    // Also done before InicioTabela, so a failed read leaves the present grid alone. A task the
    // map does not know is answered with no date, which is different from a date that is not
    // valid.
    m_compras = planoCompras(
        DbOrcamento, m_plano.tabelas(),
        [&](qint64 id, bool sub) -> std::optional<QDate> {
            const auto it = inicios.find({id, sub});
            return it == inicios.end() ? std::nullopt : std::optional<QDate>(it->second);
        },
        Relogio::Hoje());

    InicioTabela();
    MSFG->setCols(ColPrimeiroMes);
    // The text columns and the hidden order column are aligned left, dates, marks and terms in the
    // centre.
    for (int c = kColCompraId; c <= kColCompraMapa; ++c)
        MSFG->setColAlignment(c, c <= kColCompraDescricao || c == kColCompraOrdem ? FlexGrid::flexAlignLeftCenter
                                                                                   : FlexGrid::flexAlignCenterCenter);
    const std::pair<int, const char *> cabecalhos[] = {
        {kColCompraId, "CompraID"},
        {kColCompraGrupo, "Grupo"},
        {kColCompraDescricao, "Compra / Subempreitada"},
        {kColCompraLimiteConsulta, "Data limite de consulta"},
        {kColCompraConsulta, "Consulta Efetuada"},
        {kColCompraLimiteAdjudicacao, "Data limite de adjudicaçao"},
        {kColCompraAdjudicacao, "Adjudicação efetuada"},
        {kColCompraInicio, "Data de Início prevista"},
        {kColCompraPrazoConsulta, "Prazo para Consulta"},
        {kColCompraPrazoCompra, "Prazo após Adjudicação"},
        {kColCompraMapa, "Compra Associada"},
    };
    // The headings hold accented letters, so they are converted explicitly from UTF-8.
    for (const auto &[c, texto] : cabecalhos)
        MSFG->setTextMatrix(0, c, QString::fromUtf8(texto));
    const QLocale regional = FuncoesPublicas::regionalSettings();
    // Uses the regional short format; a date that is not valid gives an empty text.
    const auto data = [&](const QDate &d) { return regional.toString(d, QLocale::ShortFormat); };
    MSFG->setRows(int(m_compras.size()) + 1);
    for (std::size_t i = 0; i < m_compras.size(); ++i) {
        const LinhaCompra &l = m_compras[i];
        const int r = int(i) + 1;
        MSFG->setTextMatrix(r, kColCompraId, QString::number(l.id));
        MSFG->setTextMatrix(r, kColCompraGrupo, l.grupo);
        MSFG->setTextMatrix(r, kColCompraDescricao, l.descricao);
        MSFG->setTextMatrix(r, kColCompraLimiteConsulta, data(l.limiteConsulta));
        MSFG->setTextMatrix(r, kColCompraLimiteAdjudicacao, data(l.limiteAdjudicacao));
        MSFG->setTextMatrix(r, kColCompraInicio, data(l.inicio));
        MSFG->setTextMatrix(r, kColCompraPrazoConsulta, QString::number(l.prazoConsulta));
        MSFG->setTextMatrix(r, kColCompraPrazoCompra, QString::number(l.prazoCompra));
        // The consultation limit as a day number. Short dates as text do not follow the calendar,
        // but these numbers do: 1 January 2000 is 2451545 and the next day 2451546.
        MSFG->setTextMatrix(r, kColCompraOrdem, QString::number(l.limiteConsulta.toJulianDay()));
        mostraMarca(*MSFG, r, kColCompraConsulta, l.marcaConsulta);
        mostraMarca(*MSFG, r, kColCompraAdjudicacao, l.marcaAdjudicacao);
        // A purchase either has its map or not, so there is no late state here. The last argument
        // turns the cross red whenever the map is missing.
        mostraMarca(*MSFG, r, kColCompraMapa, l.temMapa ? MarcaCompra::Feita : MarcaCompra::PorFazer, true);
    }
    m_ModoTabela = false;
    FimTabela();
    if (MSFG->Rows() > 1)
        MSFG->setCol(kColCompraGrupo);
}

// Redraws a single mark without rebuilding the table. It leaves cruzVermelha at false, so a cross
// turns red only for Atrasada, unlike the crosses of the map column.
void frmPlanoCapitulos::MostraMarcaCompra(int linha, int coluna, MarcaCompra marca)
{
    mostraMarca(*MSFG, linha, coluna, marca);
}
