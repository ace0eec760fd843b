/*
 * Fills a grid with the budget's groups and carries out their insertion, renaming and removal on
 * top of ListaOrcamento. Carrega rebuilds the grid from Grupos, while a successful insertion or
 * removal changes just the row concerned. Removal first asks grupoUsado whether an activity or
 * resource still names the group. ACarregarGrelha is raised during a load and put back to its
 * earlier value afterwards, on failure too.
 */
#include "budget/categories/frmGrupos.h"

#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QDebug>
#include <QPushButton>

namespace {

constexpr int kTextoGrupoUsado = 1053;

// The activities and resources of every table set name their group in Grupos: the re-budgeting
// copies too, whose own relations point elsewhere.
bool grupoUsado(qint64 grupo)
{
    for (const char *tabela : {"Actividades", "Recursos", "ROActividades", "RORecursos"}) {
        const QString nome = QString::fromLatin1(tabela);
        // The re-budgeting tables may be absent from a budget, and a missing table cannot hold a
        // use of the group.
        if (!DbOrcamento.hasTable(nome))
            continue;
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Grupo = ?").arg(DbOrcamento.quotedTable(nome));
        if (DbOrcamento.scalar(sql, {grupo}).toLong() > 0)
            return true;
    }
    return false;
}

} // namespace

frmGrupos::frmGrupos(QWidget *parent)
    : ListaOrcamento(QStringLiteral("frmGrupos"), 124, parent)
{
    MSFG->setCols(2);
    Inserir->setText(Linguagens2::Traduz(219));
    Remover->setText(Linguagens2::Traduz(218));
}

void frmGrupos::Form_Load()
{
    Cabecalhos({3006, 3007});
    Actualizar();
}

void frmGrupos::DefineLargurasColunas(int W)
{
    // The ID column is hidden by a width of zero but must stay filled, because rows are matched to
    // their groups by ID.
    MSFG->setColWidth(ColId, 0);
    MSFG->setColWidth(ColNome, W);
}

void frmGrupos::Carrega()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The earlier value is kept instead of assuming false, so a load started inside another one
    // does not end the outer one's loading state.
    const bool grelha = ACarregarGrelha;
    ACarregarGrelha = true;
    // One row is left, the header, so the groups start at row 1.
    MSFG->setRows(1);
    NRegistos = 0;
    try {
        db::Recordset rs = DbOrcamento.openRecordset(QStringLiteral("SELECT ID, Nome FROM Grupos ORDER BY ID"));
        for (; !rs.eof(); rs.moveNext()) {
            const int r = MSFG->Rows();
            MSFG->setRows(r + 1);
            MSFG->setTextMatrix(r, ColId, rs.value(0).toText());
            MSFG->setTextMatrix(r, ColNome, rs.value(1).toText());
        }
    } catch (...) {
        // The flag and the wait cursor are restored by hand before the error goes on. Override
        // cursors stack in Qt, so a missed restore would leave the wait cursor showing.
        ACarregarGrelha = grelha;
        QApplication::restoreOverrideCursor();
        throw;
    }
    NRegistos = MSFG->Rows() - 1;
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    ACarregarGrelha = grelha;
    QApplication::restoreOverrideCursor();
}

db::SaveResult frmGrupos::GravaNome(int, qint64 id, const QString &lido, const QString &nome)
{
    // Only Grupos: the re-budgeting copy of the groups is the set's own.
    return NomeLido(QStringLiteral("Grupos"), id, lido, nome);
}

void frmGrupos::Inserir_Click()
{
    if (RecusaBloqueado())
        return;
    const QString nome = QStringLiteral(" ");
    qint64 id = 0;
    {
        // While the re-budgeting set exists its groups keep the same IDs, so that its relations hold.
        db::Transaction t(DbOrcamento);
        DbOrcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO Grupos (Nome) VALUES (?)"), {nome});
        // Read before the second insertion, which reuses this value as an explicit ID in ROGrupos.
        id = DbOrcamento.lastInsertId();
        if (DbOrcamento.hasTable(QStringLiteral("ROGrupos")))
            DbOrcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ROGrupos (ID, Nome) VALUES (?, ?)"), {id, nome});
        t.commit();
    }
    // Done after the commit: if either insertion throws, neither row is kept and the grid shows no
    // group that does not exist.
    MostraNovaLinha({QString::number(id), nome});
}

void frmGrupos::Remover_Click()
{
    // The last group is never removed: new resources and activities need one.
    if (MSFG->Rows() < 3)
        return;
    // Past the check above there are at least two groups, since the row count includes the header:
    // 3 rows are 2 groups.
    const int linha = LinhaDados();
    const qint64 id = IdLinha(linha);
    if (id == 0)
        return;
    if (RecusaBloqueado())
        return;
    bool removido = false;
    try {
        // The use is checked just before deleting, inside the try, so a failed check also ends as
        // not removed. Success means exactly one row deleted; 0 means the group was already gone.
        if (!grupoUsado(id))
            removido = DbOrcamento.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM Grupos WHERE ID = ?"), {id}) == 1;
    } catch (const std::exception &e) {
        qWarning() << "frmGrupos: the group was not removed:" << e.what();
    }
    if (!removido) {
        // A group in use, a group already gone and a database error share this message; only the
        // error is logged. The reload brings the grid back in line with the table.
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoGrupoUsado), MsgBoxCentrada::Aviso);
        Actualizar();
        return;
    }
    RetiraLinha(linha);
}

QString frmGrupos::ContextoMenu() const
{
    return QStringLiteral("Grupos");
}

QStringList frmGrupos::MenuOcultas() const
{
    return {QStringLiteral("utilizacao"), QStringLiteral("copiarparabasededados")};
}
