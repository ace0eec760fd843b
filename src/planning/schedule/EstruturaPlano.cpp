/*
 * Reads the chapters of a plan and its sub-tasks in two queries and weaves them into one list of
 * rows in grid order. The sub-tasks are gathered by chapter ID first, so that each chapter can be
 * followed at once by its own. le ends in dasLinhas, where rows already in order get their summary
 * marks and where the two ID sets are filled; existe answers from those sets, not from the rows.
 * The order of the rows matters, as a summary mark depends on the row that comes next.
 */
#include "planning/schedule/EstruturaPlano.h"

#include "platform/db/RowReader.h"

#include <unordered_map>

namespace planning {

namespace {

// The column of a field the table has, or Null in its place: an older file, or a locked one the
// plan could not upgrade, is read all the same.
QString outlineColuna(const std::optional<db::TableDef> &def, const QString &campo)
{
    // The name quoted is the one the table definition gives. NULL keeps the column's place, so the
    // positions read from the row stay the same whichever fields the table has.
    const db::FieldDef *f = def ? def->field(campo) : nullptr;
    return f ? db::Database::quoteIdentifier(f->name) : QStringLiteral("NULL");
}

std::optional<qint64> outlineDuracao(const db::RowReader &r, int coluna)
{
    // An empty field stays apart from a stored 0, which comes back as a duration of 0.
    if (r.isNull(coluna))
        return std::nullopt;
    return r.toLong(coluna);
}

// The grid's rule: a chapter heads the rows below it when the next row is deeper than it (a
// sub-chapter, or one of its sub-tasks, whose level the grid sets at 100). A sub-task never does.
void outlineMarcaResumos(std::vector<LinhaEstrutura> &linhas)
{
    // Levels 0, 1, 100, 0 mark the first two rows, as 1 > 0 and 100 > 1; the third is a sub-task.
    // The last row has none after it, and the size test must come before linhas[i + 1] is read.
    for (std::size_t i = 0; i < linhas.size(); ++i)
        linhas[i].resumo = !linhas[i].no.subTarefa && i + 1 < linhas.size() && linhas[i + 1].nivel < 200 &&
                           linhas[i + 1].nivel > linhas[i].nivel;
}

} // namespace

QString outlineNomeCapitulo(const QString &art, const QString &descricao)
{
    constexpr int kComprimento = 60;
    QString texto = descricao.section(QLatin1Char('\n'), 0, 0).trimmed();
    // A line of 75 characters keeps 59 and gains the ellipsis, 60 in all; one of exactly 60 stays
    // whole. The article number added below is not counted.
    if (texto.size() > kComprimento)
        texto = texto.left(kComprimento - 1) + QChar(0x2026);
    const QString numero = art.trimmed();
    if (numero.isEmpty())
        return texto;
    return texto.isEmpty() ? numero : numero + QStringLiteral(" - ") + texto;
}

EstruturaPlano EstruturaPlano::le(db::Database &orcamento, const TabelasPlano &tabelas)
{
    std::vector<LinhaEstrutura> capitulos;
    {
        const std::optional<db::TableDef> def = orcamento.tableDef(tabelas.artigos);
        // The articles table is required, as there is no plan without chapters; the sub-task table
        // further down is optional.
        if (!def)
            throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("There is no table \"%1\".").arg(tabelas.artigos),
                              tabelas.artigos);
        db::RowReader r(orcamento, QStringLiteral("SELECT ID, Capitulo, Art, Descricao, %1, %2, %3 FROM %4 WHERE Bold <> 0 "
                                                  "ORDER BY Ordem, ID")
                                       .arg(outlineColuna(def, QStringLiteral("datainicio")),
                                            outlineColuna(def, QStringLiteral("duracao")),
                                            outlineColuna(def, QStringLiteral("datainiciomaistarde")),
                                            db::Database::quoteIdentifier(def->name)));
        while (r.next()) {
            LinhaEstrutura l;
            l.no = {r.toLong(0), false};
            l.nivel = int(r.toLong(1));
            l.capitulo = l.no.id;
            l.nome = outlineNomeCapitulo(r.toText(2), r.toText(3));
            l.inicio = r.toDay(4);
            l.duracao = outlineDuracao(r, 5);
            l.inicioMaisTarde = r.toDay(6);
            capitulos.push_back(std::move(l));
        }
    }

    std::unordered_map<qint64, std::vector<LinhaEstrutura>> subTarefas;
    // The ID of every sub-task read, named or not, so that existe can still find one that gets no
    // row.
    std::vector<qint64> todas;
    if (const std::optional<db::TableDef> def = orcamento.tableDef(tabelas.subTarefas)) {
        db::RowReader r(orcamento, QStringLiteral("SELECT ID, IDArtigo, Subtarefa, %1, %2, %3 FROM %4 ORDER BY ordem, ID")
                                       .arg(outlineColuna(def, QStringLiteral("datainicio")),
                                            outlineColuna(def, QStringLiteral("duracao")),
                                            outlineColuna(def, QStringLiteral("datainiciomaistarde")),
                                            db::Database::quoteIdentifier(def->name)));
        while (r.next()) {
            // Must come before the name test, which skips the rest of the loop for an unnamed
            // sub-task.
            todas.push_back(r.toLong(0));
            const QString nome = r.toText(2);
            if (nome.isEmpty())
                continue;
            LinhaEstrutura l;
            l.no = {r.toLong(0), true};
            l.nivel = kNivelSubTarefa;
            l.capitulo = r.toLong(1);
            l.nome = nome;
            l.inicio = r.toDay(3);
            l.duracao = outlineDuracao(r, 4);
            l.inicioMaisTarde = r.toDay(5);
            subTarefas[l.capitulo].push_back(std::move(l));
        }
    }

    std::vector<LinhaEstrutura> linhas;
    linhas.reserve(capitulos.size() + todas.size());
    for (LinhaEstrutura &c : capitulos) {
        const qint64 id = c.no.id;
        linhas.push_back(std::move(c));
        // Lists whose chapter was not read are not picked up here; their sub-tasks get no row, but
        // their IDs are in todas.
        if (auto it = subTarefas.find(id); it != subTarefas.end())
            for (LinhaEstrutura &s : it->second)
                linhas.push_back(std::move(s));
    }
    return dasLinhas(std::move(linhas), todas);
}

EstruturaPlano EstruturaPlano::dasLinhas(std::vector<LinhaEstrutura> linhas, const std::vector<qint64> &outrasSubTarefas)
{
    EstruturaPlano o;
    outlineMarcaResumos(linhas);
    for (const LinhaEstrutura &l : linhas)
        (l.no.subTarefa ? o.m_subTarefas : o.m_capitulos).insert(l.no.id);
    // The IDs may repeat those of the rows, as they do when le passes them all; the set keeps one
    // of each.
    o.m_subTarefas.insert(outrasSubTarefas.begin(), outrasSubTarefas.end());
    o.m_linhas = std::move(linhas);
    return o;
}

bool EstruturaPlano::existe(const IdNo &no) const
{
    // Chapters and sub-tasks are numbered in separate tables, so chapter 5 and sub-task 5 can both
    // exist and each set answers for its own kind.
    return no.subTarefa ? m_subTarefas.count(no.id) > 0 : m_capitulos.count(no.id) > 0;
}

} // namespace planning
