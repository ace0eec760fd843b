/*
 * Lists the rows of the Grupos table in a grid and lets the user rename, insert and remove them.
 * CarregaGrupos reads the table through the base class, fills the grid from TabelaGrupos and
 * records each name as read. A rename reaches the database through GravaCampo, which hands that
 * same field name to GravaLido. Inserting and removing ask VerificaAdministrador first and change
 * the database before the grid, so the grid does not show a change that failed.
 */
#include "budget/pricedb/frmGruposBD.h"

#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QDebug>

namespace {

constexpr int kTextoEliminarGrupo = 5317;

} // namespace

frmGruposBD::frmGruposBD(QWidget *parent)
    : ListaBaseDados(QStringLiteral("frmGruposBD"), 4002, false, parent)
{
    MSFG->setCols(NumColunas);
    ColunaNome = ColNome;
    PrimeiraColunaEditavel = ColNome;
    UltimaColunaEditavel = ColNome;
    // One entry for each column in enum order, so 100 falls on ColNome.
    ComprimentoMaximo = {0, 100};
    Remover->setText(Linguagens2::Traduz(218));
    Inserir->setText(Linguagens2::Traduz(219));
}

void frmGruposBD::Form_Load()
{
    DefineCabecalhos({3006, 3007}, {-1, 1});
    CarregaGrupos();
}

void frmGruposBD::DefineLargurasColunas(int W)
{
    // The ID column has no width but still holds each row's ID as text; the name takes the whole
    // of W.
    MSFG->setColWidth(ColId, 0);
    MSFG->setColWidth(ColNome, W);
}

void frmGruposBD::CarregaGrupos()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The flag's earlier value is put back at the end instead of false, so a load started inside
    // another leaves the outer one still marked as loading.
    const bool grelha = ACarregarGrelha;
    ACarregarGrelha = true;
    MSFG->setRows(1);
    try {
        ListaBaseDados::CarregaGrupos();
        // Row 0 is the heading, so entry i goes to row i + 1: three groups need 4 rows. If the
        // read throws before this line, the grid keeps just its heading and NRegistos becomes 0.
        MSFG->setRows(1 + int(TabelaGrupos.size()));
        EsqueceLidos();
        for (std::size_t i = 0; i < TabelaGrupos.size(); ++i) {
            GuardaLido(TabelaGrupos[i].first, {{QStringLiteral("Nome"), TabelaGrupos[i].second}});
            MSFG->setTextMatrix(int(i) + 1, ColId, QString::number(TabelaGrupos[i].first));
            MSFG->setTextMatrix(int(i) + 1, ColNome, TabelaGrupos[i].second);
        }
    } catch (const std::exception &e) {
        qWarning() << "frmGruposBD: the groups could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    }
    // From here on the steps run after a failed read too, so the loading flag and the wait cursor
    // are restored either way.
    NRegistos = MSFG->Rows() - 1;
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    AjustaAlturas();
    ACarregarGrelha = grelha;
    QApplication::restoreOverrideCursor();
}

void frmGruposBD::Actualizar()
{
    const Posicao p = GuardaPosicao();
    CarregaGrupos();
    RestauraPosicao(p);
    MSFG->setFocus(Qt::OtherFocusReason);
}

void frmGruposBD::GravaCampo(int linha, int coluna, const ValorEscrito &valor)
{
    const qint64 id = IdLinha(linha);
    // A wrong column or a row without an ID is reported by throwing, so the caller cannot take the
    // write as done.
    if (coluna != ColNome || id == 0)
        throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("No group in that cell."));
    GravaLido(QStringLiteral("Grupos"), id, coluna, {{QStringLiteral("Nome"), valor.valor}});
}

void frmGruposBD::Inserir_Click()
{
    if (!VerificaAdministrador())
        return;
    DbBaseDados.execute(db::NewRecord{}, QStringLiteral("INSERT INTO Grupos (Nome) VALUES (' ')"));
    // Read straight after the insert, because another insert on the same connection would replace
    // the value. The single space in the new grid row matches the name just stored.
    const qint64 id = DbBaseDados.lastInsertId();
    MSFG->setCol(ColNome);
    MostraNovaLinha({QString::number(id), QStringLiteral(" ")});
}

// Rows counts the heading: with one group it is 2 and the method stops, with two it is 3 and
// removal goes on.
void frmGruposBD::Remover_Click()
{
    if (!VerificaAdministrador())
        return;
    // The last group is never removed: new resources and activities need one.
    if (MSFG->Rows() < 3)
        return;
    const int linha = MSFG->Row();
    const qint64 id = IdLinha(linha);
    if (id == 0)
        return;
    const QString nome = MSFG->TextMatrix(linha, ColNome);
    // The name and a closing quote are appended here, so the translated text has to end with the
    // opening quote.
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoEliminarGrupo) + nome + QLatin1Char('\''), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    try {
        DbBaseDados.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM Grupos WHERE ID = ?"), {id});
    } catch (const std::exception &e) {
        // Resources or activities still belong to it.
        qWarning() << "frmGruposBD: the group was not removed:" << e.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1053), MsgBoxCentrada::Aviso);
        // The delete failed, so the grid is filled again from the database instead of dropping the
        // row.
        CarregaGrupos();
        MSFG->setFocus(Qt::OtherFocusReason);
        return;
    }
    RetiraLinha(linha);
}

QString frmGruposBD::ContextoMenu() const
{
    return QStringLiteral("Grupos");
}

QStringList frmGruposBD::ItensOcultos() const
{
    return {QStringLiteral("utilizacao"), QStringLiteral("copiarparabasededados")};
}
