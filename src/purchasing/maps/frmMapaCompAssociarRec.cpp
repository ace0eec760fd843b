/*
 * Offers the budget's resources of one type for picking and leaves the picked ones in Escolhidos
 * for the opener. OpcaoFiltro decides the type: showing the window or clicking a radio button
 * marks the matching button, titles the name column and rebuilds m_linhas and the grid together.
 * The quantities used by the budget are computed on the first successful load and kept for later
 * type changes. Grid row r stands for m_linhas[r - 1], and Ok_Click takes its figures from there.
 */
#include "purchasing/maps/frmMapaCompAssociarRec.h"

#include "budget/engine/AvisoCiclos.h"
#include "budget/engine/RecursosOrcamento.h"
#include "common/Cores.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDebug>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <iterator>

namespace {

constexpr int kAssociarRecTitulo = 5849;
constexpr int kAssociarRecFalhou = 5547;
constexpr int kAssociarRecColunas = 10;
constexpr int kAssociarRecColunaCor = 8;
// The names of the five resource types, in the text table from "Materiais" on.
constexpr int kAssociarRecPrimeiroTipo = 3015;
const int kAssociarRecFaixa = RGB(230, 230, 210);

} // namespace

frmMapaCompAssociarRec::frmMapaCompAssociarRec(QWidget *parent)
    : JanelaAssociacao(QStringLiteral("frmMapaCompAssociarRec"), kAssociarRecColunas, kAssociarRecColunaCor, kAssociarRecColunas - 1,
                       parent)
{
    using Linguagens2::Traduz;
    MSFG->setColAlignment(2, 1);
    const QString titulos[] = {QString(), Traduz(3029), Traduz(3021), Traduz(3009), Traduz(3041), Traduz(3011), Traduz(5454)};
    // Titles exist for the first seven columns. Columns 7 to 9 have zero width in Larguras and
    // stay untitled.
    for (int c = 0; c < int(std::size(titulos)); ++c)
        MSFG->setTextMatrix(0, c, titulos[c]);

    auto *grupo = new QButtonGroup(this);
    auto *tipos = new QHBoxLayout;
    for (int i = 0; i < int(Option1.size()); ++i) {
        // Text number and button id both follow the index: button 2 shows text 3017 and sets
        // OpcaoFiltro to 2 when clicked.
        Option1[std::size_t(i)] = new QRadioButton(Traduz(kAssociarRecPrimeiroTipo + i), this);
        Option1[std::size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        grupo->addButton(Option1[std::size_t(i)], i);
        tipos->addWidget(Option1[std::size_t(i)]);
    }
    tipos->addStretch();
    // No type is marked while the shared filter names none of the five.
    grupo->setExclusive(false);
    // idClicked answers to clicks and not to setChecked, so MostraTipoRecurso can change the marks
    // without starting another load.
    connect(grupo, &QButtonGroup::idClicked, this, [this](int i) { Option1_Click(i); });
    // Position 0 puts the types above what the base window has already laid out. This needs that
    // layout to be a vertical box.
    if (auto *caixa = qobject_cast<QVBoxLayout *>(layout()))
        caixa->insertLayout(0, tipos);
}

void frmMapaCompAssociarRec::showEvent(QShowEvent *evento)
{
    JanelaAssociacao::showEvent(evento);
    if (!m_carregada) {
        m_carregada = true;
        setWindowTitle(Linguagens2::Traduz(kAssociarRecTitulo) + QStringLiteral(": (") + EsteMapa + QLatin1Char(')'));
        MostraTipoRecurso();
        Posiciona();
        CarregaRecursos();
    }
}

std::vector<double> frmMapaCompAssociarRec::Larguras() const
{
    return {0, 0.23, 0.42, 0.05, 0.1, 0.1, 0.1, 0, 0, 0};
}

int frmMapaCompAssociarRec::CorEscolhida(int) const
{
    // There are no heading rows in this list, so the row asked about makes no difference.
    return CorSelecaoEscura();
}

void frmMapaCompAssociarRec::MostraTipoRecurso()
{
    // With filter 3 the name column is titled with text 3018 and the fourth button is marked. A
    // filter outside 0 to 4 gives the general title 3021 and clears all the marks.
    const bool tipo = OpcaoFiltro >= 0 && OpcaoFiltro < int(Option1.size());
    MSFG->setTextMatrix(0, 2, Linguagens2::Traduz(tipo ? kAssociarRecPrimeiroTipo + OpcaoFiltro : 3021));
    for (int i = 0; i < int(Option1.size()); ++i)
        Option1[std::size_t(i)]->setChecked(i == OpcaoFiltro);
}

void frmMapaCompAssociarRec::CarregaRecursos()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MSFG->setRedraw(false);
    ACarregarLista = ACarregarGrelha = true;
    std::vector<MotorPrecos::Ciclo> ciclos;
    // Emptied before the read, so a failure shows an empty list and not the rows of the type shown
    // before.
    m_linhas.clear();
    try {
        // The quantities do not depend on the type shown: read once per opening.
        if (!m_quantidadesLidas) {
            m_quantidades = RecursosOrcamento::QuantidadesUtilizadas(DbOrcamento, TabelasOrcamento::Conjunto::Base, &ciclos);
            // The engine's figure leaves the loop's closing link out: shown as none, not as a part.
            m_semQuantidade = AssociacaoMapa::RecursosEmCiclo(DbOrcamento, ciclos);
            // Raised after both reads have succeeded. If either throws, the next load tries them
            // again.
            m_quantidadesLidas = true;
        }
        // A filter that names none of the five types leaves the list empty, without an error.
        if (OpcaoFiltro >= 0 && OpcaoFiltro < int(Option1.size()))
            m_linhas = AssociacaoMapa::CarregaRecursos(DbOrcamento, OpcaoFiltro, m_quantidades, m_semQuantidade);
    } catch (const std::exception &erro) {
        qWarning() << "frmMapaCompAssociarRec: the resources could not be read:" << erro.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kAssociarRecFalhou) + QLatin1Char('\n') + Linguagens2::CausaTraduzida(erro), MsgBoxCentrada::Aviso);
    }
    PreparaLinhas(int(m_linhas.size()));
    FaixaActiva = false;
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        const AssociacaoMapa::LinhaRecurso &l = m_linhas[i];
        // Each group in turn is banded or plain.
        if (l.grupo != GrupoAnterior)
            FaixaActiva = !FaixaActiva;
        // The band changes by comparing a row with the one before it, so rows of a group must
        // arrive next to each other. For groups 4, 4, 9, 9 the third row switches band while the
        // second and fourth keep it.
        GrupoAnterior = l.grupo;
        IniciaLinha(int(i) + 1, FaixaActiva ? kAssociarRecFaixa : MSFG->BackColor(), FaixaActiva);
        PreencheLinhaRecurso(int(i) + 1, l);
    }
    ACarregarLista = false;
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    ACarregarGrelha = false;
    AjustaAlturas();
    MSFG->setRedraw(true);
    QApplication::restoreOverrideCursor();
    // The local ciclos is filled only when the quantities are computed, so once they have been
    // read, changing type does not repeat the warning.
    if (!ciclos.empty())
        MsgBoxCentrada::MostraMensagem(TextoAvisoCiclos(ciclos), MsgBoxCentrada::Aviso);
}

void frmMapaCompAssociarRec::PreencheLinhaRecurso(int r, const AssociacaoMapa::LinhaRecurso &l)
{
    ui::FlexGridModel &m = MSFG->model();
    m.setText(r, 0, QString::number(l.id));
    m.setText(r, 1, l.nomeGrupo);
    m.setText(r, 2, l.nome);
    m.setText(r, 3, l.unidade);
    m.setText(r, 7, QString::number(l.tipo));
    // Stored prices are divided by DivisorMoeda for display: 1000 with a divisor of 200 shows as
    // 5, and a quantity of 3 then gives a total of 15. A missing price counts as 0 in the total
    // while its own column stays blank.
    const double preco = l.preco.value_or(0) / DivisorMoeda;
    if (l.preco)
        m.setText(r, 5, FuncoesPublicas::FormataNumero(preco, DecimaisMoeda));
    if (!l.quantidade) {
        m.setText(r, 4, QString());
        m.setText(r, 6, QString());
    } else {
        // A resource no article uses reads 0,00 in both columns, as every other figure there.
        m.setText(r, 4, FuncoesPublicas::FormataNumero(*l.quantidade, 2));
        // The total uses the unrounded quantity and price, so it can differ from the product of
        // the figures shown: a third of a unit at 3 shows 0.33 but totals 1.00.
        m.setText(r, 6, FuncoesPublicas::FormataNumero(*l.quantidade * preco, DecimaisMoeda));
    }
}

void frmMapaCompAssociarRec::Option1_Click(int indice)
{
    // The choice stays for the rest of the run, for every window that filters resources by type.
    OpcaoFiltro = indice;
    // The button group is not exclusive, so this call is what clears the previously marked type.
    // It also marks the button again when the user clicks the type already on show.
    MostraTipoRecurso();
    CarregaRecursos();
    // Row 0 holds the titles, so there is a first resource to go to only when the count is above
    // 1.
    if (MSFG->Rows() > 1) {
        MSFG->setTopRow(1);
        MSFG->setRow(1);
    }
}

void frmMapaCompAssociarRec::Ok_Click()
{
    // Starts from nothing, so accepting replaces any earlier result. Only rows of the type now on
    // show can be handed over, since m_linhas holds no others.
    Escolhidos.clear();
    for (std::size_t i = 0; i < m_linhas.size(); ++i) {
        if (!Escolhida(int(i) + 1))
            continue;
        const AssociacaoMapa::LinhaRecurso &l = m_linhas[i];
        // The figures as the row shows them, not the text read back.
        AssociacaoMapa::RecursoEscolhido e;
        e.id = l.id;
        e.tipo = l.tipo;
        e.nome = l.nome;
        e.unidade = l.unidade;
        // A quantity a loop makes unknown goes over as 0, as a missing price does.
        e.quantidade = FuncoesPublicas::ArredondaCasas(l.quantidade.value_or(0), 2);
        // Rounded to the decimals the price column shows. A missing price or a zero divisor gives
        // 0, so the division is never made by zero.
        e.preco = l.preco && DivisorMoeda != 0 ? FuncoesPublicas::ArredondaCasas(*l.preco / DivisorMoeda, DecimaisMoeda) : 0;
        Escolhidos.push_back(std::move(e));
    }
    close();
}
