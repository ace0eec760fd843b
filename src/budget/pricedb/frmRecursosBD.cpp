/*
 * Shows the resources of one type at a time, chosen with five option buttons, and edits them in a
 * grid. The index of the chosen button is kept in OpcaoFiltro, which serves as the Tipo value both
 * in the query and in new rows, so changing it must be followed by a reload. CarregaRecursos fills
 * the grid and records the raw values read; edits then pass through PreparaValor, GravaCampo and
 * MostraValor, which lean on the base class for the shared work. A change of price also changes
 * the date shown beside it.
 */
#include "budget/pricedb/frmRecursosBD.h"

#include "budget/list/ListaArtigosTexto.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QDebug>
#include <QRadioButton>

#include <algorithm>

namespace {

constexpr int kTextoPrecoNegativo = 5314;

} // namespace

frmRecursosBD::frmRecursosBD(QWidget *parent)
    : ListaBaseDados(QStringLiteral("frmRecursosBD"), 4001, true, parent)
{
    MSFG->setCols(NumColunas);
    PrimeiraColunaEditavel = ColNome;
    UltimaColunaEditavel = ColPreco;
    // One entry for each of the seven columns in enum order: 100 for the name, 5 for the unit, 20
    // for the price.
    ComprimentoMaximo = {0, 0, 100, 5, 0, 20, 0};
    Remover->setText(Linguagens2::Traduz(225));
    Inserir->setText(Linguagens2::Traduz(206));
    // The button's index is also the resource type, and its caption is text 3015 + i, so type 4
    // takes text 3019.
    for (int i = 0; i < int(Option1.size()); ++i) {
        auto *opcao = new QRadioButton(Linguagens2::Traduz(3015 + i), this);
        opcao->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        connect(opcao, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        Option1[std::size_t(i)] = opcao;
    }
}

void frmRecursosBD::Form_Load()
{
    DefineCabecalhos({3006, 3007, 3030, 3009, 0, 3011, 3020}, {-1, 1, 1, 4, -1, 6, 6});
    // A filter outside 0 to 4 is brought to the nearest end, 7 becoming 4, so the array is not
    // read out of bounds. setChecked does not emit clicked, so this does not start a load of its
    // own.
    Option1[std::size_t(std::clamp(OpcaoFiltro, 0, 4))]->setChecked(true);
    // Has to follow DefineCabecalhos, since it replaces the general name heading with that of the
    // current type.
    MostraTituloTipo();
    CarregaRecursos();
}

void frmRecursosBD::DefineLargurasColunas(int W)
{
    // The shares add up to 1, with nothing for ColId and ColOculta4. For W = 1000 the name gets
    // 490 and the price 120. Fractions are cut off, so the columns may fall slightly short of W.
    const double partes[NumColunas] = {0, 0.22, 0.49, 0.05, 0, 0.12, 0.12};
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, int(partes[c] * W));
    namespace tw = ui::twips;
    // Each button is 1700 wide and the next starts 1750 further on, at 30, 1780, 3530 and so on,
    // which leaves a gap of 50.
    int esquerda = 30;
    for (QRadioButton *o : Option1) {
        tw::move(*o, esquerda, tw::scaleHeight(*this) - 880 - 100, 1700, 300);
        esquerda += 1750;
    }
}

void frmRecursosBD::MostraTituloTipo()
{
    const int tipo = std::clamp(OpcaoFiltro, 0, 4);
    MSFG->setTextMatrix(0, ColNome, Linguagens2::Traduz(3015 + tipo));
}

void frmRecursosBD::Option1_Click(int index)
{
    // The filter is set before the title and the reload, as both read it. The check below covers a
    // direct call, where no click has marked the button.
    OpcaoFiltro = std::clamp(index, 0, 4);
    if (!Option1[std::size_t(OpcaoFiltro)]->isChecked())
        Option1[std::size_t(OpcaoFiltro)]->setChecked(true);
    MostraTituloTipo();
    Actualizar();
    DesenhaMoldura();
}

void frmRecursosBD::CarregaRecursos()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool grelha = ACarregarGrelha;
    ACarregarGrelha = true;
    MSFG->setRedraw(false);
    MSFG->setRows(1);
    try {
        // The groups are read before the resources because NomeGrupo is asked for a name for each
        // row. The query sorts by the group's number, not by the name shown.
        CarregaGrupos();
        EsqueceLidos();
        db::RowReader rs(DbBaseDados,
                         QStringLiteral("SELECT ID, Grupo, Nome, Unidade, PrecoUnitario, Data FROM Recursos "
                                        "WHERE Tipo = ? ORDER BY Grupo, Nome, ID"),
                         {qint64(std::clamp(OpcaoFiltro, 0, 4))});
        ui::FlexGridModel &m = MSFG->model();
        while (rs.next()) {
            const int r = MSFG->Rows();
            MSFG->setRows(r + 1);
            m.setText(r, ColId, QString::number(rs.toLong(0)));
            m.setText(r, ColGrupo, NomeGrupo(rs.toLong(1)));
            m.setText(r, ColNome, rs.toText(2));
            m.setText(r, ColUnidade, rs.toText(3));
            // The price is shown divided by DivisorMoeda: a stored 10 with a divisor of 2 shows as
            // 5. A divisor of zero gives 0 instead of a division by zero.
            m.setText(r, ColPreco, ListaArtigosTexto::Moeda(DivisorMoeda != 0 ? rs.toDouble(4) / DivisorMoeda : 0));
            m.setText(r, ColData, rs.toText(5));
            // The values are kept as the database gave them, so the price here is the stored one,
            // before the division made for display.
            GuardaLido(rs.toLong(0), {{QStringLiteral("Grupo"), rs.value(1)},
                                      {QStringLiteral("Nome"), rs.value(2)},
                                      {QStringLiteral("Unidade"), rs.value(3)},
                                      {QStringLiteral("PrecoUnitario"), rs.value(4)}});
        }
    } catch (const std::exception &e) {
        qWarning() << "frmRecursosBD: the resources could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    }
    // If the read fails part way, the rows already added stay in the grid and are counted here.
    NRegistos = MSFG->Rows() - 1;
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    AjustaAlturas();
    MSFG->setRedraw(true);
    ACarregarGrelha = grelha;
    QApplication::restoreOverrideCursor();
}

void frmRecursosBD::Actualizar()
{
    const Posicao p = GuardaPosicao();
    CarregaRecursos();
    RestauraPosicao(p);
}

void frmRecursosBD::colar()
{
    // The date goes with its price, never on its own.
    if (ColunaCopiada == ColOculta4 || ColunaCopiada == ColData)
        return;
    ListaBaseDados::colar();
}

bool frmRecursosBD::PreparaValor(int coluna, const QString &texto, ValorEscrito &valor)
{
    return PreparaValorRecurso(coluna, texto, valor, kTextoPrecoNegativo);
}

void frmRecursosBD::GravaCampo(int linha, int coluna, const ValorEscrito &valor)
{
    GravaCampoRecurso(QStringLiteral("Recursos"), linha, coluna, valor, false);
}

void frmRecursosBD::MostraValor(int linha, int coluna, const ValorEscrito &valor)
{
    ListaBaseDados::MostraValor(linha, coluna, valor);
    // A written price brings a new date with it, so the date cell is refreshed at once without
    // reloading the list.
    if (valor.preco)
        MSFG->setTextMatrix(linha, ColData, DataPrecoBaseDados());
}

void frmRecursosBD::Inserir_Click()
{
    if (!VerificaAdministrador())
        return;
    // Zero means there is no group to put the resource in, and nothing is inserted.
    const qint64 grupo = GrupoParaNovaLinha(QStringLiteral("Recursos"));
    if (grupo == 0)
        return;
    const QString data = DataPrecoBaseDados();
    // The new row takes the type now on show, so it still belongs to this list after a reload.
    DbBaseDados.execute(db::NewRecord{}, QStringLiteral("INSERT INTO Recursos (Grupo, Tipo, Nome, Unidade, PrecoUnitario, Data) "
                                       "VALUES (?, ?, ' ', ' ', 0, ?)"),
                        {grupo, qint64(std::clamp(OpcaoFiltro, 0, 4)), data});
    const qint64 id = DbBaseDados.lastInsertId();
    // The values follow the column order, so the first "0" fills the hidden ColOculta4 and the
    // second the price.
    MostraNovaLinha({QString::number(id), NomeGrupo(grupo), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("0"),
                     QStringLiteral("0"), data});
}

void frmRecursosBD::Remover_Click()
{
    // The compositions that use it are asked about first, and lose their line with it.
    RemoveLinhaActual(QStringLiteral("Recursos"), QStringLiteral("SELECT COUNT(*) FROM ActvRecursos WHERE Recurso = ?"), 1040);
}

void frmRecursosBD::utilizacao()
{
    // Gives one name for each ActvRecursos line, so an activity that holds the resource on two
    // lines is listed twice.
    MostraUtilizacao(QStringLiteral("SELECT T1.Nome FROM ActvRecursos T0 INNER JOIN Actividades T1 ON T0.Actividade = T1.ID "
                                    "WHERE T0.Recurso = ? ORDER BY T1.Grupo, T1.Nome, T1.ID"));
}

QString frmRecursosBD::ContextoMenu() const
{
    return QStringLiteral("Recursos-BD");
}
