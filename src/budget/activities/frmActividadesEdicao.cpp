// The activities window's writes: names, units and groups edited in place or pasted, activities
// inserted and removed, and a copied composition pasted over another activity's.

#include "budget/activities/frmActividades.h"
#include "budget/ListasGrelha.h"

#include "budget/list/ListaArtigosTexto.h"
#include "common/grid/FuncoesPublicasAnular.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/db/DbError.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace {

// Shown by ColaComposicao when the copied activity no longer has a row in its table.
constexpr int kTextoActividadeCopiadaEliminada = 5211;

} // namespace

// Ctrl+2 is handled before the row count is looked at, so it works on an empty list too. Every
// other key goes to the base grid, and only when there is at least one activity to act on.
void frmActividades::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKey2 && Shift == ui::vbCtrlMask) {
        // KeyCode is passed by reference: zero tells the caller that the key has been used.
        KeyCode = 0;
        if (!WindowRegistry::isRegistered(QStringLiteral("frmRecursos"))) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        } else if (ChildWindow *recursos = WindowRegistry::open(QStringLiteral("frmRecursos"))) {
            recursos->raise();
            // The other window's grid is found by its object name, so this code needs no knowledge
            // of that window's class.
            if (auto *grelha = recursos->findChild<QWidget *>(QStringLiteral("MSFG")))
                grelha->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    // Rows counts the header, so 1 means that no activity is shown.
    if (MSFG->Rows() <= 1)
        return;
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

// Ends an in-place edit by handing the typed text to Regista. The rows run from LinhaEdicao to
// LinhaSeleccao, so one text can fill a whole selection; GravaApenasLinhaEdicao narrows that to
// the edited row alone.
void frmActividades::TXT_LostFocus()
{
    if (TXT->hasFocus())
        return; // the box has the focus again: the edit goes on
    TXT->hide();
    // Esc writes nothing: the cells still show what is stored.
    if (!EdicaoCancelada && actividade(LinhaEdicao))
        Regista(LinhaEdicao, GravaApenasLinhaEdicao ? LinhaEdicao : LinhaSeleccao, ColunaEdicao, TXT->text());
    // The focus goes back only to a grid that can take it; the edit may also end while the window
    // is being hidden or disabled.
    if (MSFG->isVisible() && MSFG->isEnabled())
        MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

// Checks the range, then the lock, then the text, and only then writes. The rows go to the
// database first, inside one transaction; m_actividades and the cells change in a second pass
// after the commit, so a failed command leaves no unsaved value in either. The result is true only
// when every row was stored.
bool frmActividades::Regista(int primeira, int ultima, int coluna, const db::Value &escrito)
{
    const int ultimaLinha = MSFG->Rows() - 1;
    // Only group, name and unit can be written, columns 1 to 3; the figures after them are
    // calculated. A first row out of range is refused, while the last one is merely brought into
    // range below.
    if (ultimaLinha < 1 || primeira < 1 || primeira > ultimaLinha || coluna < ColGrupo || coluna > ColUnidade)
        return false;
    // With 10 activities, a last row of 14 becomes 10 and a last row of 0 becomes 1, so the header
    // is never written.
    ultima = std::clamp(ultima, 1, ultimaLinha);
    // One check for the whole command: a refusal leaves every row showing what is stored.
    if (RecusaBloqueado()) {
        Actualizar();
        return false;
    }
    db::Value valor = escrito;
    if (coluna == ColNome || coluna == ColUnidade) {
        const std::optional<QString> nome = FuncoesPublicas::NomeEscrito(escrito.toText(), coluna == ColUnidade);
        if (!nome)
            return false;
        // The cut comes before the trim, so a space left at the end by the cut goes too: "m2 x 3"
        // is cut to "m2 x " and stored as "m2 x".
        valor = db::Value(coluna == ColUnidade ? nome->left(5).trimmed() : *nome);
    }
    // A selection made upwards has its last row above its first: from 7 to 4 the step is -1 and
    // the rows are written 7, 6, 5, 4.
    const int passo = ultima >= primeira ? 1 : -1;
    // Taken before the first GravaCampo, because each row registers its undo step before its own
    // save is known to succeed.
    const FuncoesPublicas::MarcaAnular marca = FuncoesPublicas::MarcaPilhas();
    try {
        db::Transaction t(DbOrcamento);
        // The end is tested after the body, so the last row is included whichever way the loop
        // runs, and a single row runs once.
        for (int r = primeira;; r += passo) {
            GravaCampo(r, coluna, valor);
            if (r == ultima)
                break;
        }
        t.commit();
    } catch (const std::exception &e) {
        // The undo steps already registered describe writes that were not committed; left on the
        // stacks, they would undo changes that never took place.
        FuncoesPublicas::VoltaAMarca(marca);
        if (ListasGrelha::AvisaRecusa(e))
            Actualizar();
        else
            MostraFalha(e);
        return false;
    }
    // The same walk again, now over what is stored: the loaded activity first, then its cell.
    for (int r = primeira;; r += passo) {
        if (Actividade *a = actividadeEditavel(r)) {
            if (coluna == ColGrupo) {
                a->grupo = valor.toLong();
                MSFG->setTextMatrix(r, ColGrupo, NomeGrupo(a->grupo));
            } else if (coluna == ColNome) {
                a->nome = valor.toText();
                MSFG->setTextMatrix(r, ColNome, a->nome);
                // Of the three fields, the name is the one whose new text can ask for another row
                // height.
                AjustaAlturaLinha(r);
            } else {
                a->unidade = valor.toText().left(5);
                MSFG->setTextMatrix(r, ColUnidade, a->unidade);
            }
            CalculaLinha(r);
        }
        if (r == ultima)
            break;
    }
    DesenhaMoldura();
    return true;
}

// Writes one field of one row: the undo step first, then the save. It reports failure by throwing,
// so that Regista leaves its loop before the commit and no row of the command is kept.
void frmActividades::GravaCampo(int r, int coluna, const db::Value &valor)
{
    const qint64 id = IdLinha(r);
    // Any column other than group and name falls through to the unit; Regista has already refused
    // the columns outside those three.
    const char *campo = coluna == ColGrupo ? "Grupo" : coluna == ColNome ? "Nome" : "Unidade";
    if (id == 0)
        throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("No activity in that row."));
    const db::Value v = coluna == ColUnidade ? db::Value(valor.toText().left(5)) : valor;
    const QString tabela = TabelasOrcamento::Nome(QStringLiteral("Actividades"), ConjuntoLista());
    // The whole record is read before the write, because the undo step keeps it as it was. With no
    // such record there is nothing to keep, and the save below decides the outcome.
    db::Recordset antes = DbOrcamento.openRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE ID = ?").arg(DbOrcamento.quotedTable(tabela)), {id});
    if (!antes.eof())
        FuncoesPublicas::RegistarAnular(DbOrcamento.path(), tabela, antes, objectName(), r, coluna, MSFG->TextMatrix(r, coluna));
    // Compared with what the row read, so that another window's change is never undone.
    const Actividade *a = actividade(r);
    // These values come from the loaded list and not from the record just read above: comparing
    // the stored record with itself would hide a change made since the load.
    std::vector<std::pair<QString, db::Value>> lidos;
    if (a)
        lidos = {{QStringLiteral("Grupo"), a->grupo}, {QStringLiteral("Nome"), a->nome}, {QStringLiteral("Unidade"), a->unidade}};
    db::LoadedRecord registo = db::LoadedRecord::fromRead(tabela, QStringLiteral("ID"), id, lidos);
    registo.set(QLatin1String(campo), v);
    const db::SaveResult gravado = registo.save(DbOrcamento);
    // The refusal carries the column's heading and a way to put the stored value into words, since
    // a group is stored as an ID and has to be shown by its name.
    if (!gravado.saved())
        throw ListasGrelha::GravacaoRecusada(
            gravado, {{QLatin1String(campo), MSFG->TextMatrix(0, coluna).trimmed(), [this, coluna](const db::Value &guardado) {
                           return coluna == ColGrupo ? NomeGrupo(guardado.toLong()) : guardado.toText();
                       }}});
}

// Lays the group chooser over the cell when the current cell is a group, and hides it on any
// other. Loading moves the current cell as well, so nothing is done while ACarregarLista is set.
void frmActividades::MSFG_EnterCell()
{
    if (ACarregarLista)
        return;
    const int r = MSFG->Row();
    const Actividade *a = actividade(r);
    if (a && MSFG->Col() == ColGrupo) {
        namespace tw = ui::twips;
        // Showing the row's group chooses nothing: only the user's choice writes.
        m_aPreencherCombo = true;
        // Matched by the group's ID, not its text. An activity whose group is not in the list gets
        // index -1, which leaves the chooser blank.
        Combo1->setCurrentIndex(Combo1->findData(a->grupo));
        m_aPreencherCombo = false;
        // CellLeft and CellTop count from the grid's corner, so the grid's own position is added.
        // The chooser takes the column's width and keeps its own height.
        tw::move(*Combo1, tw::left(*MSFG) + MSFG->CellLeft(), tw::top(*MSFG) + MSFG->CellTop(), MSFG->ColWidth(ColGrupo),
                 tw::height(*Combo1));
        Combo1->show();
        Combo1->raise();
    } else {
        Combo1->hide();
    }
    DesenhaMoldura();
}

// Writes the chosen group into the current row. The flag set by MSFG_EnterCell and a blank chooser
// both end it here, before anything is written.
void frmActividades::Combo1_Click()
{
    const int r = MSFG->Row();
    if (m_aPreencherCombo || !actividade(r) || Combo1->currentIndex() < 0)
        return;
    // The item carries its group's ID: of two groups of one name, the one chosen is written.
    if (!Regista(r, r, ColGrupo, db::Value(Combo1->currentData().toLongLong())))
        MSFG_EnterCell(); // the chooser shows the stored group again
}

// Stores a new activity at once and adds its row at the bottom without reloading the list. The
// group is the current row's if it is still known, else the first in ID order; with no group at
// all nothing is inserted.
void frmActividades::Inserir_Click()
{
    if (RecusaBloqueado())
        return;
    const Actividade *actual = actividade(MSFG->Row());
    qint64 grupo = 0;
    // A null name stands for a group that is not in the list, so the new activity does not inherit
    // a group that is gone.
    if (actual && !NomeGrupo(actual->grupo).isNull())
        grupo = actual->grupo;
    else if (!m_grupos.empty())
        grupo = m_grupos.front().first;
    if (grupo == 0) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextoSemGrupos()), MsgBoxCentrada::Aviso);
        return;
    }
    const QString vazio = QStringLiteral(" ");
    DbOrcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Grupo, Nome, Unidade) VALUES (?, ?, ?)").arg(Tabela("Actividades")),
                        {grupo, vazio, vazio});
    Actividade a;
    // Read straight after the insert, before another one can replace it. The ID is what every
    // later command uses to address the new row.
    a.id = DbOrcamento.lastInsertId();
    a.grupo = grupo;
    a.nome = a.unidade = vazio;
    a.nlinha = int(m_actividades.size()) + 1;
    // The size before the push is the position the activity is about to take: with 12 loaded they
    // fill 0 to 11, and the new one is indexed at 12.
    m_indice.emplace(a.id, m_actividades.size());
    m_actividades.push_back(a);
    // The header is row 0, so the old row count is the new row's number: 12 activities make 13
    // rows, and the new one becomes row 13 of 14.
    const int r = MSFG->Rows();
    MSFG->setRows(r + 1);
    PreencheLinha(r, a);
    NRegistos = int(m_actividades.size());
    MSFG->select(r, ColNome, r, ColNome);
    MSFG->setTopRow(r);
    MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
}

// Deletes the current activity together with every link that names it, then reloads. The question
// is asked before the transaction opens, so none is held while the user decides.
void frmActividades::Remover_Click()
{
    if (ModoReorcamentacao) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(505), MsgBoxCentrada::Ok);
        return;
    }
    const int r = MSFG->Row();
    const Actividade *a = actividade(r);
    if (!a)
        return;
    if (RecusaBloqueado())
        return;
    const qint64 id = a->id;
    // An empty question means that nothing uses the activity, and it is then removed without
    // asking.
    const QString pergunta = PerguntaRemocao(id);
    if (!pergunta.isEmpty() && MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::Aviso | MsgBoxCentrada::OkCancelar) != MsgBoxCentrada::RespostaOk) {
        MSFG->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The row that takes its place: the next one shown, or the one before on the last row.
    const qint64 seguinte = r + 1 < MSFG->Rows() ? IdLinha(r + 1) : IdLinha(r - 1);
    {
        // Its uses in articles and compositions go with it, or nothing does.
        db::Transaction t(DbOrcamento);
        // Rows that name the activity go first and the activity itself last. The list of article
        // tables is virtual, so a derived list can name other tables here.
        for (const QString &linhas : TabelasLinhasArtigos())
            DbOrcamento.execute(db::ConfirmedDelete{QStringLiteral("Actividade")}, QStringLiteral("DELETE FROM %1 WHERE Actividade = ?").arg(DbOrcamento.quotedTable(linhas)), {id});
        // Both ends of a link are cleared: Actividade1 removes what this activity is made of,
        // Actividade2 removes it from the activities that hold it.
        for (const char *lado : {"Actividade1", "Actividade2"})
            DbOrcamento.execute(db::ConfirmedDelete{QLatin1String(lado)}, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Tabela("ActvActv"), QLatin1String(lado)), {id});
        DbOrcamento.execute(db::ConfirmedDelete{QStringLiteral("Actividade")}, QStringLiteral("DELETE FROM %1 WHERE Actividade = ?").arg(Tabela("ActvRecursos")), {id});
        DbOrcamento.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(Tabela("Actividades")), {id});
        t.commit();
    }
    // The chooser may still lie over the group cell of the row that is going away.
    Combo1->hide();
    Actualizar();
    // The neighbour is looked for by ID, because the reload may place it on another row. Where
    // there is none, the selection stays as the reload left it.
    if (const int linha = seguinte ? LinhaDe(seguinte) : 0) {
        MSFG->select(linha, MSFG->Col(), linha, MSFG->Col());
        DesenhaMoldura();
    }
}

// In use means held by another activity or by an article line. The activity's own components, its
// rows as Actividade1, do not count, so an unused activity that has a composition goes without a
// question.
QString frmActividades::PerguntaRemocao(qint64 id)
{
    const bool usada = DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Actividade2 = ?").arg(Tabela("ActvActv")), {id}).toLong() > 0
                       || DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Actividade = ?").arg(Tabela("ArtgActividades")), {id}).toLong() > 0;
    return usada ? Linguagens2::Traduz(1038) : QString();
}

QStringList frmActividades::TabelasLinhasArtigos() const
{
    return {TabelasOrcamento::Nome(QStringLiteral("ArtgActividades"), ConjuntoLista())};
}

// Remembers the cell's text and also what it stood for: the activity's ID, and the group's ID when
// the cell is a group. A row without an activity leaves 0, which ColaComposicao refuses.
void frmActividades::Copiar()
{
    const int r = MSFG->Row();
    TextoCopiado = MSFG->Text();
    LinhaCopiada = r;
    ColunaCopiada = MSFG->Col();
    const Actividade *a = actividade(r);
    m_actividadeCopiada = a ? a->id : 0;
    // Cleared first, so that a group from an earlier copy cannot be pasted after a copy from
    // another column.
    m_grupoCopiado.reset();
    if (a && ColunaCopiada == ColGrupo)
        m_grupoCopiado = a->grupo;
}

// The column decides what is pasted: a group by its ID, a name or unit as text, and from the price
// or amount the whole composition and not the figure. In the quantity column nothing happens.
void frmActividades::colar()
{
    const int r = MSFG->Row();
    const int coluna = MSFG->Col();
    const Actividade *a = actividade(r);
    // Into another activity, in the column the copy was taken from.
    if (!a || coluna != ColunaCopiada || a->id == m_actividadeCopiada)
        return;
    LinhaEdicao = LinhaSeleccao = r;
    ColunaEdicao = coluna;
    if (coluna == ColGrupo && m_grupoCopiado)
        Regista(r, r, coluna, db::Value(*m_grupoCopiado));
    else if (coluna == ColNome || coluna == ColUnidade)
        Regista(r, r, coluna, db::Value(TextoCopiado));
    else if (coluna == ColPreco || coluna == ColTotal)
        ColaComposicao(r);
}

// Replaces the composition of row r's activity with that of the copied one. Everything is read and
// checked first; the old lines are deleted and the new ones inserted in one transaction, and the
// price is worked out last.
void frmActividades::ColaComposicao(int r)
{
    const qint64 destino = IdLinha(r);
    const qint64 origem = m_actividadeCopiada;
    if (destino == 0 || origem == 0 || destino == origem)
        return;
    if (RecusaBloqueado())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restaura
    {
        // The destructor puts the cursor back on every way out, the early returns and exceptions
        // included.
        ~Restaura() { QApplication::restoreOverrideCursor(); }
    } restaura;
    double custo = 0;
    try {
        // The source as it is now: a copy never pastes what its activity no longer holds.
        if (DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(Tabela("Actividades")), {origem}).toLong() == 0) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoActividadeCopiadaEliminada), MsgBoxCentrada::Aviso);
            return;
        }
        // Both lists are held in memory before anything is deleted. A null quantity is kept as
        // null and not turned into 0, so the copy holds what the source holds.
        std::vector<std::pair<qint64, db::Value>> filhas, recursos;
        {
            db::RowReader rs(DbOrcamento, QStringLiteral("SELECT Actividade2, QuantidadeActividade FROM %1 WHERE Actividade1 = ? ORDER BY ID")
                                              .arg(Tabela("ActvActv")),
                             {origem});
            while (rs.next())
                filhas.emplace_back(rs.toLong(0), rs.isNull(1) ? db::Value() : db::Value(rs.toDouble(1)));
        }
        {
            db::RowReader rs(DbOrcamento, QStringLiteral("SELECT Recurso, QuantidadeRecurso FROM %1 WHERE Actividade = ? ORDER BY ID")
                                              .arg(Tabela("ActvRecursos")),
                             {origem});
            while (rs.next())
                recursos.emplace_back(rs.toLong(0), rs.isNull(1) ? db::Value() : db::Value(rs.toDouble(1)));
        }
        // No activity may come to hold itself: checked before anything is written.
        MotorPrecos motor(DbOrcamento, ConjuntoLista());
        // Each component is tested against the destination. If A holds B and B holds C, pasting A
        // onto C would make C hold B, which already holds C, so 1049 is shown; 1042 is for a
        // component that is the destination itself, and 1050 for a longer way round.
        for (const auto &[filha, q] : filhas) {
            int texto = 0;
            if (filha == destino)
                texto = 1042;
            else if (motor.LigaDirectamente(filha, destino))
                texto = 1049;
            else if (motor.AlcancaPorOutra(filha, destino))
                texto = 1050;
            if (texto) {
                MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(texto), MsgBoxCentrada::Aviso);
                return;
            }
        }
        {
            db::Transaction t(DbOrcamento);
            // Only the rows where the destination is the holder go. Those naming it as Actividade2
            // are its uses elsewhere, and they stay.
            DbOrcamento.execute(db::Replacement::batch("an activity's composition copied from another"), QStringLiteral("DELETE FROM %1 WHERE Actividade1 = ?").arg(Tabela("ActvActv")), {destino});
            DbOrcamento.execute(db::Replacement::batch("an activity's composition copied from another"), QStringLiteral("DELETE FROM %1 WHERE Actividade = ?").arg(Tabela("ActvRecursos")), {destino});
            const QString ligacao =
                QStringLiteral("INSERT INTO %1 (Actividade1, Actividade2, QuantidadeActividade) VALUES (?, ?, ?)").arg(Tabela("ActvActv"));
            for (const auto &[filha, q] : filhas)
                DbOrcamento.execute(db::NewRecord{}, ligacao, {destino, filha, q});
            const QString recurso =
                QStringLiteral("INSERT INTO %1 (Actividade, Recurso, QuantidadeRecurso) VALUES (?, ?, ?)").arg(Tabela("ActvRecursos"));
            for (const auto &[id, q] : recursos)
                DbOrcamento.execute(db::NewRecord{}, recurso, {destino, id, q});
            t.commit();
        }
        // A new engine is made after the commit, since the one above was built before the
        // composition changed.
        custo = MotorPrecos(DbOrcamento, ConjuntoLista()).CustoActividade(destino);
    } catch (const std::exception &e) {
        MostraFalha(e);
        return;
    }
    if (Actividade *a = actividadeEditavel(r)) {
        a->custo = custo;
        CalculaLinha(r);
    }
    // An activity left without a price shows a blank, not a zero.
    if (custo == 0)
        MSFG->setTextMatrix(r, ColPreco, QStringLiteral(" "));
    DesenhaMoldura();
}
