// The picker's commands on its records: a name or unit written in the grid, a new record, a
// removal with its links, where a record is used, and the context menu.

#include "budget/pickers/JanelaSeletor.h"

#include "budget/composition/ComposicaoGrelha.h"
#include "budget/pricedb/CopiaParaBaseDados.h"
#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"

#include <QDebug>

#include <algorithm>
#include <memory>

// Writing a cell, creating and removing all pass through here first. The refusal message has
// already been given when it answers false, so callers just stop.
bool JanelaSeletor::PodeEscrever()
{
    if (NaBaseDados())
        return VerificaAdministrador();
    // A locked budget, one that is not open and one opened read-only are refused alike, with the
    // same message.
    if (OrcamentoBloqueado || !DbOrcamento.isOpen() || DbOrcamento.isReadOnly()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Ok);
        return false;
    }
    return true;
}

void JanelaSeletor::MostraFalha(const std::exception &erro)
{
    ComposicaoGrelha::MostraFalhaEscrita(objectName().toLatin1().constData(), erro);
}

// Stores an edited cell in the order database, records in memory, grid, so a failed write leaves
// nothing changed in memory. The failures after the permission check that reach the database
// reload the list, which brings the stored text back into the cell.
bool JanelaSeletor::GravaCelula(int r, int coluna, const QString &texto)
{
    const Registo *g = RegistoLinha(r);
    if (!g)
        return false;
    // An unchanged cell counts as accepted before any permission is asked, so leaving it without
    // editing brings up no message.
    if (texto == MSFG->TextMatrix(r, coluna))
        return true;
    // These columns branch off before the permission check below, so an override that writes has
    // to call PodeEscrever itself.
    if (coluna != ColNome && coluna != ColUnidade)
        return GravaOutraColuna(r, coluna, texto);
    if (!PodeEscrever()) {
        Carrega();
        return false;
    }
    const QString tabela = TabelasOrcamento::Nome(TabelaRegistos(), ConjuntoLista());
    const QString campo = QLatin1String(coluna == ColNome ? "Nome" : "Unidade");
    const std::optional<QString> nome = FuncoesPublicas::NomeEscrito(texto, coluna == ColUnidade);
    if (!nome)
        return false; // told; the cell keeps what is stored
    QString valor = *nome;
    const int tamanho = ComposicaoGrelha::TamanhoCampo(Base(), tabela, campo);
    // Trimmed again because the cut can end on a space: with a field of 6 characters, "Areia fina"
    // becomes "Areia " and is stored as "Areia". A size of 0 or less leaves the text uncut.
    if (tamanho > 0)
        valor = valor.left(tamanho).trimmed();
    try {
        if (!ComposicaoGrelha::GravaCampo(Base(), tabela, g->id, campo, coluna == ColNome ? g->nome : g->unidade, valor, false,
                                          objectName(), *MSFG, r, coluna, texto)) {
            Carrega();
            return false;
        }
    } catch (const std::exception &e) {
        MostraFalha(e);
        Carrega();
        return false;
    }
    // Grid row r is record r - 1, since row 0 is the header: an edit in row 1 changes
    // m_registos[0].
    Registo &guardado = m_registos[std::size_t(r - 1)];
    (coluna == ColNome ? guardado.nome : guardado.unidade) = valor;
    // The marks are copies of the records, so they need the new text too, or the opener would be
    // handed the old name or unit.
    for (Registo &m : m_marcas)
        if (m.id == guardado.id)
            (coluna == ColNome ? m.nome : m.unidade) = valor;
    // The cell takes the value as stored, which can be shorter than what was typed.
    MSFG->setTextMatrix(r, coluna, valor);
    if (coluna == ColNome)
        AjustaAlturas();
    return true;
}

bool JanelaSeletor::GravaOutraColuna(int, int, const QString &)
{
    return false;
}

// The dialog answers through the global IdNovoRegisto. It is zeroed first so that an ID left by an
// earlier creation is not taken for a new one when the user cancels.
bool JanelaSeletor::AbreNovoRegisto(float tiporecurso)
{
    const QString dialogo = QStringLiteral("frmInserirRecursoCriaiNovo");
    if (!WindowRegistry::isRegistered(dialogo) || !PodeEscrever())
        return false;
    IdNovoRegisto = 0;
    std::unique_ptr<ChildWindow> janela(WindowRegistry::create(dialogo));
    if (!janela)
        return false;
    // The unique_ptr owns the window. If closing it also deleted it, it would be destroyed twice,
    // and gone before the pointer let go of it.
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    // The dialog starts from the current row's group. With the header current, row 1 is used
    // instead; with no records listed, the translated text 3014 stands in.
    janela->setProperty("grupoi", MSFG->Rows() > 1 ? MSFG->TextMatrix(std::max(1, MSFG->Row()), ColGrupo) : Linguagens2::Traduz(3014));
    janela->setProperty("tiporecurso", tiporecurso);
    janela->setProperty("TMais", TMais);
    janela->setProperty("ActividadeDeOrcamento", !NaBaseDados());
    ui::dialogHost().runModal(*janela);
    return IdNovoRegisto > 0;
}

// Expects the ID of a record already stored: the reload brings it into the list, and every row is
// then shown because a filter or search could be hiding it.
void JanelaSeletor::MostraNovoRegisto(qint64 id)
{
    Carrega();
    for (int r = 1; r < MSFG->Rows(); ++r)
        MostraLinha(r);
    AjustaAlturas();
    for (int r = 1; r < MSFG->Rows(); ++r) {
        if (m_registos[std::size_t(r - 1)].id != id)
            continue;
        // The name cell has to be current before MarcaLinha, which acts on the current row and
        // only from that column.
        MSFG->select(r, ColNome, r, ColNome);
        // Leaves five rows of context above the record where there are that many: row 12 puts row
        // 7 at the top, while row 4 goes to the top itself.
        MSFG->setTopRow(r > 5 ? r - 5 : r);
        MarcaLinha();
        break;
    }
    DesenhaMoldura();
}

void JanelaSeletor::Remover_Click()
{
    // The modal picker lists the re-budgeting set there and removes nothing from it; a docked one
    // lists the base tables in every mode.
    if ((ModoReorcamentacao && !Docado) || MSFG->Rows() <= 1)
        return;
    const int r = MSFG->Row();
    const Registo *g = RegistoLinha(r);
    if (!g || !PodeEscrever())
        return;
    const qint64 id = g->id;
    db::Database &base = Base();
    try {
        bool emUso = false;
        // One link is enough, so the search stops at the first table that has any. Link tables the
        // database lacks are skipped.
        for (const auto &[tabela, campo] : LigacoesEmUso()) {
            if (!base.hasTable(tabela))
                continue;
            // Table and field names cannot be bound as SQL parameters, so they go into the text
            // quoted; the ID is bound.
            const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(base.quotedTable(tabela), base.quotedField(tabela, campo));
            if (base.scalar(sql, {id}).toLong() > 0) {
                emUso = true;
                break;
            }
        }
        // Being in use does not forbid the removal: accepting the warning deletes the links along
        // with the record.
        if (emUso && MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextoEmUso()), MsgBoxCentrada::Aviso | MsgBoxCentrada::OkCancelar) == MsgBoxCentrada::RespostaCancelar) {
            MSFG->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The record and every link to it go together, or nothing does.
        db::Transaction t(base);
        for (const auto &[tabela, campo] : LigacoesApagar())
            if (base.hasTable(tabela))
                base.execute(db::ConfirmedDelete{campo}, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(base.quotedTable(tabela), base.quotedField(tabela, campo)), {id});
        base.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(Tabela(TabelaRegistos().toLatin1().constData())), {id});
        t.commit();
    } catch (const std::exception &e) {
        MostraFalha(e);
        Carrega();
        return;
    }
    // Reached only after the commit. A mark left behind would hand the opener the ID of a deleted
    // record.
    m_marcas.erase(std::remove_if(m_marcas.begin(), m_marcas.end(), [id](const Registo &m) { return m.id == id; }),
                   m_marcas.end());
    // The record and its grid row go together; dropping just one would shift every later row onto
    // the wrong record.
    m_registos.erase(m_registos.begin() + (r - 1));
    // Two rows are the header and the last record, so the grid is cut back to its header.
    if (MSFG->Rows() == 2)
        MSFG->setRows(1);
    else
        MSFG->RemoveItem(r);
    MSFG->setFocus(Qt::OtherFocusReason);
    DesenhaMoldura();
    if (Docado)
        DocaDepoisDeRemover();
}

// ---- Where-used and menu -----------------------------------------------------------------

void JanelaSeletor::utilizacao()
{
    // Shows one message per use, articles first and then activities. Cancelling any of them ends
    // the whole listing, not just its part.
    const Registo *g = RegistoLinha(MSFG->Row());
    if (!g)
        return;
    const Utilizacao u = DadosUtilizacao();
    const QString titulo = Linguagens2::Traduz(TextoTituloUtilizacao()) + g->nome + QLatin1Char('\'');
    const QString quebra = QStringLiteral("\n\n");
    db::Database &base = Base();
    try {
        // The price database has no articles: there only its activities are listed.
        if (!NaBaseDados()) {
            const QString artigos = TabelasOrcamento::Nome(QStringLiteral("Artigos"), ConjuntoLista());
            const QString ligacoes = TabelasOrcamento::Nome(u.ligacoesArtigo, ConjuntoLista());
            // A record linked twice to the same article is shown twice, and a link whose article
            // no longer exists is left out by the join.
            db::Recordset rs = base.openRecordset(
                QStringLiteral("SELECT T1.Art, T1.Descricao FROM %1 T0 INNER JOIN %2 T1 ON T0.Artigo = T1.ID "
                               "WHERE T0.%3 = ? ORDER BY T1.Ordem, T1.ID")
                    .arg(base.quotedTable(ligacoes), base.quotedTable(artigos), base.quotedField(ligacoes, u.campoArtigo)),
                {g->id});
            for (; !rs.eof(); rs.moveNext())
                if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(4058) + quebra + rs.value(0).toText() + QStringLiteral(" - ")
                                                       + rs.value(1).toText(),
                                                   MsgBoxCentrada::OkCancelar, titulo)
                    == MsgBoxCentrada::RespostaCancelar)
                    return;
        }
        const QString ligacoes = TabelasOrcamento::Nome(u.ligacoesActividade, ConjuntoLista());
        // Lists direct holders only: if activity A holds B and B holds this record, B is shown and
        // A is not.
        db::Recordset rs = base.openRecordset(
            QStringLiteral("SELECT T1.Nome FROM %1 T0 INNER JOIN %2 T1 ON T0.%3 = T1.ID WHERE T0.%4 = ? ORDER BY T1.Grupo, T1.Nome")
                .arg(base.quotedTable(ligacoes), Tabela("Actividades"), base.quotedField(ligacoes, u.campoPai),
                     base.quotedField(ligacoes, u.campoFilho)),
            {g->id});
        for (; !rs.eof(); rs.moveNext())
            if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(4059) + quebra + rs.value(0).toText(), MsgBoxCentrada::OkCancelar, titulo) == MsgBoxCentrada::RespostaCancelar)
                return;
    } catch (const std::exception &e) {
        qWarning() << objectName() << ": where-used could not be read:" << e.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    }
}

QStringList JanelaSeletor::MenuOcultas() const
{
    // Only the budget's records are copied to the price database.
    if (NaBaseDados())
        return {QStringLiteral("copiarparabasededados")};
    return {};
}

// No command is greyed out by the state of the list; removal and where-used return by themselves
// when there is no current record.
bool JanelaSeletor::MenuDisponivel(const QString &) const
{
    return true;
}

void JanelaSeletor::ExecutaMenu(const QString &palavra)
{
    if (palavra == QLatin1String("copiarparabasededados")) {
        const int r = MSFG->Row();
        // The header row and an empty list copy nothing. The second value tells the copy whether
        // the ID is an activity's or a resource's, as the same number can exist in both tables.
        if (!NaBaseDados() && r >= 1 && r <= int(m_registos.size()))
            CopiaParaBaseDados::Copia({m_registos[std::size_t(r - 1)].id, TabelaRegistos() == QLatin1String("Actividades"), ConjuntoLista()});
    } else if (palavra == QLatin1String("utilizacao"))
        utilizacao();
    else if (palavra == QLatin1String("inserir"))
        Inserir_Click();
    else if (palavra == QLatin1String("eliminar"))
        Remover_Click();
}
