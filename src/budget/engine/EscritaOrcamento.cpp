/*
 * Inserts budget rows either singly, with one statement per call, or through EscritaEmBloco, which
 * gathers rows in memory and sends them in groups. The link tables need the IDs of what they link,
 * so resources and activities are written first and the IDs they return are used for the links.
 * Rows given to EscritaEmBloco reach the database only when the matching Escreve method is called.
 * No function here opens a transaction, so a failure halfway leaves the earlier inserts to whoever
 * holds one.
 */
#include "budget/engine/EscritaOrcamento.h"

#include "platform/db/Recordset.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace EscritaOrcamento {

namespace {

// Replaces only a text of length zero, null QString included; a text made of blanks passes through
// as given.
db::Value escritaTexto(const QString &texto)
{
    return texto.isEmpty() ? QStringLiteral(" ") : texto;
}

// The ID has to be read straight after the insert on the same database object, before another
// insert replaces it.
qint64 escritaInsere(db::Database &base, const QString &sql, const db::Params &valores)
{
    base.execute(db::NewRecord{}, sql, valores);
    return base.lastInsertId();
}

} // namespace

qint64 NovoGrupo(db::Database &base, const QString &nome)
{
    return escritaInsere(base, QStringLiteral("INSERT INTO Grupos (Nome) VALUES (?)"), {escritaTexto(nome)});
}

qint64 NovoRecurso(db::Database &base, qint64 grupo, int tipo, const QString &nome, const QString &unidade,
                   double precoUnitario, const QString &data)
{
    return escritaInsere(base,
                         QStringLiteral("INSERT INTO Recursos (Grupo, Tipo, Nome, Unidade, PrecoUnitario, Data) "
                                        "VALUES (?, ?, ?, ?, ?, ?)"),
                         {grupo, tipo, escritaTexto(nome), escritaTexto(unidade), precoUnitario, escritaTexto(data)});
}

qint64 NovaActividade(db::Database &base, qint64 grupo, const QString &nome, const QString &unidade)
{
    return escritaInsere(base, QStringLiteral("INSERT INTO Actividades (Grupo, Nome, Unidade) VALUES (?, ?, ?)"),
                         {grupo, escritaTexto(nome), escritaTexto(unidade)});
}

// With the name "Wall " and the long text "Wall of brick", the trimmed "Wall" starts the text and
// the whole text is returned. The name "Brick wall" gives an empty answer, and so does a text
// equal to the trimmed name, which would add nothing to it. The comparison is case-sensitive.
QString TextoLongoActividade(const QString &nome, const QString &textoLongo)
{
    const QString inicio = nome.trimmed();
    return !inicio.isEmpty() && textoLongo.size() > inicio.size() && textoLongo.startsWith(inicio) ? textoLongo : QString();
}

qint64 NovoPrecoDirecto(db::Database &base, const QString &nome)
{
    return escritaInsere(base, QStringLiteral("INSERT INTO PrecosDirectos (Nome) VALUES (?)"), {escritaTexto(nome)});
}

void RecursoEmActividade(db::Database &base, qint64 actividade, qint64 recurso, double quantidade)
{
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ActvRecursos (Actividade, Recurso, QuantidadeRecurso) VALUES (?, ?, ?)"),
                 {actividade, recurso, quantidade});
}

void ActividadeEmActividade(db::Database &base, qint64 actividade, qint64 subActividade, double quantidade)
{
    // Actividade1 is the activity that contains and Actividade2 the one contained; swapping the
    // arguments would turn the composition round.
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ActvActv (Actividade1, Actividade2, QuantidadeActividade) VALUES (?, ?, ?)"),
                 {actividade, subActividade, quantidade});
}

qint64 NovoArtigo(db::Database &base, const Artigo &a)
{
    // The values are bound by place, so their order must follow the field list. The unit is cut to
    // five characters before the blank is considered: "metros" is stored as "metro". Quantity,
    // direct price and its category go in as given, so a Null stays Null.
    return escritaInsere(base,
                         QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Unidade, Quantidade, Margem, Capitulo, "
                                        "Bold, PrecoDirecto, TipoPrecoDirecto, Observacoes, Revisao, PlanoNome, "
                                        "PlanoRecursos, PlanoPredecessores, PlanoSucessores) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {a.ordem, escritaTexto(a.art), escritaTexto(a.descricao), escritaTexto(a.unidade.left(5)),
                          a.quantidade, a.margem, a.capitulo, a.bold, a.precoDirecto, a.tipoPrecoDirecto,
                          QStringLiteral(" "), 0, QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                          QStringLiteral(" ")});
}

// Prepares the statement and its values once, with just the fields this table has. Field, mark and
// value are added together in each pass, which keeps the n-th mark bound to the n-th value.
InsercaoArtigoVazio::InsercaoArtigoVazio(db::Database &base, const QString &tabela, qint64 proposta) : m_base(base)
{
    const QString branco = QStringLiteral(" ");
    // Day zero of the date numbering that Access and OLE use.
    const QDate dataZero(1899, 12, 30);
    // Each insert only swaps Ordem and Capitulo; the rest is the same for every article.
    const std::pair<const char *, db::Value> valores[] = {
        {"Ordem", qint64(0)},
        {"Capitulo", 0},
        {"Art", branco},
        {"Descricao", branco},
        {"Unidade", branco},
        {"Margem", 1.0},
        {"PlanoNome", branco},
        {"PlanoRecursos", branco},
        {"PlanoPredecessores", branco},
        {"PlanoSucessores", branco},
        {"PlanoSub", 0},
        {"PlanoDataInicio", dataZero},
        {"datainicio", dataZero},
        {"datainiciomaistarde", dataZero},
        {"PlanoDuração", 0.0},
        {"duracao", 0},
        {"TMID", proposta > 0 ? db::Value(proposta) : db::Value()},
    };
    QStringList campos, marcas;
    for (const auto &[nome, valor] : valores) {
        // The names are decoded as UTF-8 because one of them holds accented letters; plain Latin-1
        // decoding would not find that field.
        const QString campo = base.findField(tabela, QString::fromUtf8(nome));
        // Without a proposal TMID is left out of the statement altogether, so the insert does not
        // touch it.
        if (campo.isEmpty() || (valor.isNull() && qstrcmp(nome, "TMID") == 0))
            continue;
        // The size before push_back is the index the value is about to take. It depends on which
        // fields were found, so it is recorded here instead of assumed; a field not found leaves
        // -1.
        if (qstrcmp(nome, "Ordem") == 0)
            m_posOrdem = int(m_valores.size());
        else if (qstrcmp(nome, "Capitulo") == 0)
            m_posCapitulo = int(m_valores.size());
        campos << base.quotedField(tabela, campo);
        marcas << QStringLiteral("?");
        m_valores.push_back(valor);
    }
    m_sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(base.quotedTable(tabela), campos.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

qint64 InsercaoArtigoVazio::Insere(qint64 ordem, int capitulo)
{
    // The value list is kept between calls, so both places are overwritten each time, and a place
    // of -1 means the table has no such field to fill.
    if (m_posOrdem >= 0)
        m_valores[std::size_t(m_posOrdem)] = ordem;
    if (m_posCapitulo >= 0)
        m_valores[std::size_t(m_posCapitulo)] = capitulo;
    m_base.execute(db::NewRecord{}, m_sql, m_valores);
    return m_base.lastInsertId();
}

// Adds exactly six values in the order of m_recursos.campos. The block is one flat list that
// escreve cuts by porLinha, so one value more or less would shift every row after it.
void EscritaEmBloco::Recurso(qint64 grupo, int tipo, const QString &nome, const QString &unidade, double precoUnitario,
                             const QString &data)
{
    m_recursos.valores.insert(m_recursos.valores.end(),
                              {grupo, tipo, escritaTexto(nome), escritaTexto(unidade), precoUnitario, escritaTexto(data)});
}

// An absent long text is stored as Null, unlike the name and unit, where a blank stands for none.
void EscritaEmBloco::Actividade(qint64 grupo, const QString &nome, const QString &unidade, const QString &textoLongo)
{
    m_actividades.valores.insert(m_actividades.valores.end(), {grupo, escritaTexto(nome), escritaTexto(unidade),
                                                                textoLongo.isEmpty() ? db::Value() : db::Value(textoLongo)});
}

void EscritaEmBloco::RecursoEmActividade(qint64 actividade, qint64 recurso, double quantidade)
{
    m_actvRecursos.valores.insert(m_actvRecursos.valores.end(), {actividade, recurso, quantidade});
}

void EscritaEmBloco::ActividadeEmActividade(qint64 actividade, qint64 subActividade, double quantidade)
{
    m_actvActv.valores.insert(m_actvActv.valores.end(), {actividade, subActividade, quantidade});
}

// Writing empties the block, so a second call writes and answers only the rows given since the
// first.
std::vector<qint64> EscritaEmBloco::EscreveRecursos()
{
    return escreve(m_recursos, true);
}

std::vector<qint64> EscritaEmBloco::EscreveActividades()
{
    return escreve(m_actividades, true);
}

// The links are written without reading IDs back, as nothing refers to them by ID here.
void EscritaEmBloco::EscreveLigacoes()
{
    escreve(m_actvRecursos, false);
    escreve(m_actvActv, false);
}

// Empties a block into its table: 250 rows go as statements of 100, 100 and 50. An empty block
// runs no insert and answers an empty list.
std::vector<qint64> EscritaEmBloco::escreve(Bloco &bloco, bool ids)
{
    // A hundred rows to a statement keeps well within the engine's bound on values.
    constexpr std::size_t kLinhasPorInstrucao = 100;
    const std::size_t linhas = bloco.valores.size() / std::size_t(bloco.porLinha);
    const QString tabela = m_base.quotedTable(QString::fromLatin1(bloco.tabela));
    // Has to be read before the first insert, since it is the line between the old rows and the
    // new ones.
    const qint64 antes = ids ? m_base.scalar(QStringLiteral("SELECT MAX(ID) FROM %1").arg(tabela)).toLong() : 0;
    QString marcas = QStringLiteral("(?");
    for (int i = 1; i < bloco.porLinha; ++i)
        marcas += QStringLiteral(", ?");
    marcas += QLatin1Char(')');
    for (std::size_t inicio = 0; inicio < linhas; inicio += kLinhasPorInstrucao) {
        const std::size_t n = std::min(kLinhasPorInstrucao, linhas - inicio);
        QStringList todas;
        for (std::size_t i = 0; i < n; ++i)
            todas << marcas;
        // Offsets count values, not rows: with six values a row, the group starting at row 100
        // begins at value 600.
        const auto primeiro = bloco.valores.begin() + std::ptrdiff_t(inicio * std::size_t(bloco.porLinha));
        const db::Params valores(primeiro, primeiro + std::ptrdiff_t(n * std::size_t(bloco.porLinha)));
        m_base.execute(db::NewRecord{},
                       QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                           .arg(tabela, QString::fromLatin1(bloco.campos), todas.join(QStringLiteral(", "))),
                       valores);
    }
    // The row count was taken above, so the block can be emptied here and the check below still
    // has its figure.
    bloco.valores.clear();
    std::vector<qint64> novos;
    if (!ids)
        return novos;
    // The rows just written are those past the highest ID before, in the order they were given.
    novos.reserve(linhas);
    for (db::Recordset rs = m_base.openRecordset(QStringLiteral("SELECT ID FROM %1 WHERE ID > ? ORDER BY ID").arg(tabela), {antes});
         !rs.eof(); rs.moveNext())
        novos.push_back(rs.value(0).toLong());
    // Callers match IDs to rows by position, so a differing count stops the work instead of
    // letting links point at the wrong rows.
    if (novos.size() != linhas)
        throw std::runtime_error("the rows written in a block are not the rows read back");
    return novos;
}

// Looks up the table's fields again on every call; for a run of articles keep one
// InsercaoArtigoVazio and call Insere.
qint64 NovoArtigoVazio(db::Database &base, const QString &tabela, qint64 ordem, int capitulo, qint64 proposta)
{
    return InsercaoArtigoVazio(base, tabela, proposta).Insere(ordem, capitulo);
}

void RecursoEmArtigo(db::Database &base, qint64 artigo, qint64 recurso, double quantidade)
{
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (?, ?, ?)"),
                 {artigo, recurso, quantidade});
}

void ActividadeEmArtigo(db::Database &base, qint64 artigo, qint64 actividade, double quantidade)
{
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ArtgActividades (Artigo, Actividade, QuantidadeActividade) VALUES (?, ?, ?)"),
                 {artigo, actividade, quantidade});
}

void LinhasEmBrancoProposta(db::Database &base, qint64 proposta, int linhas)
{
    const QString branco = QStringLiteral(" ");
    // Each line is its own statement, and a count of 0 or less writes none.
    for (int ordem = 1; ordem <= linhas; ++ordem)
        base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO TMArtigos (Ordem, Art, Descricao, Unidade, Margem, Capitulo, Observacoes, "
                                    "TMID) VALUES (?, ?, ?, ?, 1, 0, ?, ?)"),
                     {ordem, branco, branco, branco, branco, proposta});
}

} // namespace EscritaOrcamento
