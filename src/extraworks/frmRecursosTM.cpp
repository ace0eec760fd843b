/*
 * Binds the inherited resource list to the re-budgeting tables and replaces its removal step. The
 * choice of offered commands and the Ctrl+2 test are left to ListasProposta, while UsosProposta
 * supplies the use counts, the question and the tables to clear.
 */
#include "extraworks/frmRecursosTM.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "extraworks/ListasProposta.h"
#include "extraworks/UsosProposta.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"

namespace {

constexpr int kTextoRecursosTMPrecoNegativo = 5960;
constexpr int kTextoRecursosTMSemGrupos = 5961;

} // namespace

frmRecursosTM::frmRecursosTM(QWidget *parent)
    : frmRecursos(QStringLiteral("frmRecursosTM"), TabelasOrcamento::Conjunto::TrabalhosMais, parent)
{
    setTag(QString::fromLatin1(TagGestaoObras));
    DefineBotoesDialogo(Ok, Ok);
}

bool frmRecursosTM::OperacaoOferecida(const QByteArray &nome) const
{
    return ListasProposta::OperacaoOferecida(nome);
}

void frmRecursosTM::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (!ListasProposta::TomaCtrl2(KeyCode, Shift))
        frmRecursos::MSFG_KeyDown(KeyCode, Shift);
}

int frmRecursosTM::TextoPrecoNegativo() const
{
    return kTextoRecursosTMPrecoNegativo;
}

int frmRecursosTM::TextoSemGrupos() const
{
    return kTextoRecursosTMSemGrupos;
}

// Returns false, with database and grid untouched, when writing is refused or the user declines. A
// resource without uses is removed without a question.
bool frmRecursosTM::RemoveRecurso(int linha)
{
    if (!PodeEscrever())
        return false;
    const qint64 id = IdLinha(linha);
    const UsosProposta::Usos usos = UsosProposta::Conta(DbOrcamento, false, id);
    if (usos.algum() && MsgBoxCentrada::MostraMensagem(UsosProposta::Pergunta(1040, usos), MsgBoxCentrada::Aviso | MsgBoxCentrada::OkCancelar) != MsgBoxCentrada::RespostaOk) {
        MSFG->setFocus(Qt::OtherFocusReason);
        return false;
    }
    {
        // Every line that names it goes with it, or nothing does.
        db::Transaction t(DbOrcamento);
        // Uses go first and the resource last, so no step leaves a line naming a deleted resource.
        for (const QString &tabela : UsosProposta::TabelasLinhas(false))
            DbOrcamento.execute(db::ConfirmedDelete{QStringLiteral("Recurso")}, QStringLiteral("DELETE FROM %1 WHERE Recurso = ?").arg(DbOrcamento.quotedTable(tabela)), {id});
        DbOrcamento.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(DbOrcamento.quotedTable(QStringLiteral("RORecursos"))), {id});
        t.commit();
    }
    // An exception in the transaction skips this, so the row leaves the grid only after the
    // commit.
    RetiraLinha(linha);
    return true;
}
