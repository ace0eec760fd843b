/*
 * Lists the component lines of one activity or one article, with price and use count, and tests
 * how two activities are linked. LinhasActividade and LinhasArtigo choose the link tables, columns
 * and use-count subqueries; LeLinhas runs both queries for them, sub-activities first and
 * resources after. A resource's price comes from its stored row, while an activity's is worked out
 * by CustoActividade once the first query has closed. LigaDirectamente and AlcancaPorOutra read
 * the stored links afresh on each call, the first for a single step, the second for two or more.
 */
#include "budget/engine/MotorPrecos.h"

#include "platform/db/Recordset.h"

#include <unordered_map>
#include <unordered_set>

// Returns the name already quoted, ready to go into SQL text through arg(); row IDs are bound as ?
// parameters instead.
QString MotorPrecos::NomeTabela(const char *tabela) const
{
    return m_db.quotedTable(TabelasOrcamento::Nome(QLatin1String(tabela), m_conjunto));
}

std::vector<MotorPrecos::LinhaActividade> MotorPrecos::LinhasActividade(qint64 actividade)
{
    const QString ligacoes = NomeTabela("ActvActv");
    // Article tables enter the SQL only when the engine has an article query. Example without
    // them: a sub-activity held by P1 and P2, where P1 is itself held by one other activity,
    // counts 2 + 1 = 3.
    const bool comArtigos = !m_sqlArtgActividades.isEmpty();
    // Uses of a sub-activity: links naming it, links into its parents, article lines.
    QString usosActividade = QStringLiteral("(SELECT COUNT(*) FROM %1 U WHERE U.Actividade2 = A.ID)"
                                            " + (SELECT COUNT(*) FROM %1 U INNER JOIN %1 P ON P.Actividade2 = U.Actividade1"
                                            " WHERE U.Actividade2 = A.ID)")
                                 .arg(ligacoes);
    QString usosRecurso = QStringLiteral("(SELECT COUNT(*) FROM %1 U WHERE U.Recurso = R.ID)").arg(NomeTabela("ActvRecursos"));
    if (comArtigos) {
        usosActividade += QStringLiteral(" + (SELECT COUNT(*) FROM %1 U WHERE U.Actividade = A.ID)").arg(NomeTabela("ArtgActividades"));
        usosRecurso += QStringLiteral(" + (SELECT COUNT(*) FROM %1 U WHERE U.Recurso = R.ID)").arg(NomeTabela("ArtgRecursos"));
    }
    return LeLinhas(ligacoes, QStringLiteral("Actividade1"), QStringLiteral("Actividade2"), usosActividade,
                    NomeTabela("ActvRecursos"), QStringLiteral("Actividade"), usosRecurso, actividade);
}

std::vector<MotorPrecos::LinhaActividade> MotorPrecos::LinhasArtigo(qint64 artigo)
{
    // With no article query there are no article lines to list, and the article tables must not be
    // named in SQL.
    if (m_sqlArtgActividades.isEmpty())
        return {};
    const QString ligacoesActividades = NomeTabela("ArtgActividades");
    const QString ligacoesRecursos = NomeTabela("ArtgRecursos");
    // An activity counts once per article line and once per link that makes it a sub-activity;
    // a resource once per article line and once per activity holding it.
    const QString usosActividade = QStringLiteral("(SELECT COUNT(*) FROM %1 U WHERE U.Actividade = A.ID)"
                                                  " + (SELECT COUNT(*) FROM %2 U WHERE U.Actividade2 = A.ID)")
                                       .arg(ligacoesActividades, NomeTabela("ActvActv"));
    const QString usosRecurso = QStringLiteral("(SELECT COUNT(*) FROM %1 U WHERE U.Recurso = R.ID)"
                                               " + (SELECT COUNT(*) FROM %2 U WHERE U.Recurso = R.ID)")
                                    .arg(ligacoesRecursos, NomeTabela("ActvRecursos"));
    return LeLinhas(ligacoesActividades, QStringLiteral("Artigo"), QStringLiteral("Actividade"), usosActividade,
                    ligacoesRecursos, QStringLiteral("Artigo"), usosRecurso, artigo);
}

// The use counts are subqueries tied to A.ID and R.ID, so the aliases A and R in the two
// statements must keep their names. All texts go in through one arg() call, which does not look
// for place markers inside what it has just inserted. The inner joins drop a link whose activity
// or resource row is gone, and a component linked twice gives two lines, told apart by ligacao.
std::vector<MotorPrecos::LinhaActividade> MotorPrecos::LeLinhas(const QString &ligacoesActividades, const QString &paiActividade,
                                                                const QString &filhoActividade, const QString &usosActividade,
                                                                const QString &ligacoesRecursos, const QString &paiRecurso,
                                                                const QString &usosRecurso, qint64 dono)
{
    std::vector<LinhaActividade> linhas;
    {
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT L.ID, A.ID, A.Nome, A.Unidade, A.Grupo, L.QuantidadeActividade, %3 FROM %1 L "
                           "INNER JOIN %2 A ON A.ID = L.%4 WHERE L.%5 = ? "
                           "ORDER BY A.Grupo, A.Nome, L.ID")
                .arg(ligacoesActividades, NomeTabela("Actividades"), usosActividade, filhoActividade, paiActividade),
            {dono});
        for (; !rs.eof(); rs.moveNext()) {
            LinhaActividade l;
            l.ligacao = rs.value(0).toLong();
            l.componente = rs.value(1).toLong();
            l.actividade = true;
            l.nome = rs.value(2).toText();
            l.unidade = rs.value(3).toText();
            l.grupo = rs.value(4).toLong();
            l.quantidade = rs.value(5).toDouble();
            l.utilizacoes = rs.value(6).toLong();
            linhas.push_back(std::move(l));
        }
    }
    // Runs after the block above has closed its recordset, so no cost is worked out while that
    // cursor is open.
    for (LinhaActividade &l : linhas)
        l.preco = CustoActividade(l.componente);
    {
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT L.ID, R.ID, R.Nome, R.Unidade, R.Grupo, R.Tipo, L.QuantidadeRecurso, R.PrecoUnitario, %3 "
                           "FROM %1 L INNER JOIN %2 R ON R.ID = L.Recurso WHERE L.%4 = ? "
                           "ORDER BY R.Tipo, R.Grupo, R.Nome, L.ID")
                .arg(ligacoesRecursos, NomeTabela("Recursos"), usosRecurso, paiRecurso),
            {dono});
        for (; !rs.eof(); rs.moveNext()) {
            LinhaActividade l;
            l.ligacao = rs.value(0).toLong();
            l.componente = rs.value(1).toLong();
            l.nome = rs.value(2).toText();
            l.unidade = rs.value(3).toText();
            l.grupo = rs.value(4).toLong();
            // A resource without a type gets -1, which keeps it distinct from the real type 0.
            l.tipo = rs.value(5).isNull() ? -1 : int(rs.value(5).toLong());
            l.quantidade = rs.value(6).toDouble();
            l.preco = rs.value(7).toDouble();
            l.utilizacoes = rs.value(8).toLong();
            linhas.push_back(std::move(l));
        }
    }
    return linhas;
}

// Duplicate links still answer true, and an activity reaches itself here only if a link from it to
// itself is stored.
bool MotorPrecos::LigaDirectamente(qint64 de, qint64 ate)
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Actividade1 = ? AND Actividade2 = ?")
                           .arg(NomeTabela("ActvActv")),
                       {de, ate})
               .toLong()
           > 0;
}

// With links 1-2 and 2-3, asking from 1 to 3 queues 2, finds 3 among its children and answers
// true. With the link 1-3 alone, 3 is queued, has no children, and the answer is false.
bool MotorPrecos::AlcancaPorOutra(qint64 de, qint64 ate)
{
    // Breadth first from de's children over the links as stored now; ate found one or more links
    // below a child lies two or more below de. Every activity is expanded once, so loops end.
    std::unordered_map<qint64, std::vector<qint64>> filhos;
    {
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT Actividade1, Actividade2 FROM %1 ORDER BY ID").arg(NomeTabela("ActvActv")));
        for (; !rs.eof(); rs.moveNext())
            filhos[rs.value(0).toLong()].push_back(rs.value(1).toLong());
    }
    std::unordered_set<qint64> vistas;
    std::vector<qint64> fila;
    // A direct child equal to ate is queued and not reported, since that is LigaDirectamente's
    // question. If de has no links, filhos[de] makes an empty list and the search ends at once.
    for (qint64 f : filhos[de])
        if (vistas.insert(f).second)
            fila.push_back(f);
    // Goes by index because push_back inside the loop may move the vector's storage and invalidate
    // iterators.
    for (std::size_t k = 0; k < fila.size(); ++k) {
        const auto it = filhos.find(fila[k]);
        if (it == filhos.end())
            continue;
        for (qint64 seguinte : it->second) {
            // Must be tested before the insert into vistas: when ate is also a direct child of de
            // it is already marked as seen, and a test made only for new entries would miss the
            // longer path.
            if (seguinte == ate)
                return true;
            if (vistas.insert(seguinte).second)
                fila.push_back(seguinte);
        }
    }
    return false;
}
