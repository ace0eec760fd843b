/*
 * Reads and writes the weekly rows of two tables, the forecast (PlanoSemanasA) and the plan
 * (PlanoSemanaB), selected by the week's key and, when the store has a site, by its code. A board
 * row maps to a stored row by its position in the order Ordem, ID, so the operations that add,
 * move or delete inside a week end in renumera, which numbers the rows from 2 without gaps. Row
 * values are written through Lote, which builds its UPDATE or INSERT once and runs it for many
 * rows. Operations with several writes hold one transaction and commit last, so a throw on the way
 * leaves them uncommitted. Quoted names and field presence are cached across calls, and creating
 * tables drops those caches.
 */
#include "planning/weeklyplan/RegistoPlanoSemanal.h"

#include "common/RegraCodigoObra.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "platform/db/DbError.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/RowReader.h"
#include "platform/db/RowWriter.h"
#include "storage/EsquemaFicheiros.h"

#include <QStringList>

#include <algorithm>

namespace planosemanal {

namespace {

const db::TableDef &lojaDefinicao(RegistoPlanoSemanal::Tabela tabela)
{
    return tabela == RegistoPlanoSemanal::Tabela::Antevisao ? EsquemaFicheiros::TabelaPlanoSemanasA()
                                                      : EsquemaFicheiros::TabelaPlanoSemanaB();
}

// The week's rows of one table through one statement; a field the file lacks (a site database
// an older version left) reads as Null.
class LojaLeitura
{
public:
    LojaLeitura(const db::Database &base, const QString &sql, const db::Params &params)
        : m_linhas(base, sql, params) {}

    bool next() { return m_linhas.next(); }
    // carregaSemana looks the columns up once, before its loop, and then reads the rows by index.
    int coluna(const QString &nome) const { return m_linhas.column(nome); }
    qint64 inteiro(int c) const { return m_linhas.toLong(c); }
    // Keeps a stored 0 apart from no value. copiaSemanaAnterior depends on it: a Resultado of 0
    // blocks the copy, while a Null one does not compare equal to 0 and lets it go on.
    std::optional<qint64> inteiroOuNulo(int c) const
    {
        return m_linhas.isNull(c) ? std::nullopt : std::optional<qint64>(m_linhas.toLong(c));
    }
    QString texto(int c) const { return m_linhas.toText(c); }
    std::optional<QString> textoOuNulo(int c) const
    {
        return m_linhas.isNull(c) ? std::nullopt : std::optional<QString>(m_linhas.toText(c));
    }
    // A mark without a value is unmarked.
    bool marca(int c) const { return !m_linhas.isNull(c) && m_linhas.toBool(c); }

private:
    db::RowReader m_linhas;
};

// What a row the board shows empty holds in a field: no text, no mark, no value.
bool valorBranco(const db::Value &valor)
{
    // A number counts as blank when it is 0, so a colour or Resultado of 0 is treated like an
    // empty cell, and the single space that valorGuardado stores for an empty text is blank too. A
    // date is never blank.
    switch (valor.type()) {
    case db::Value::Type::Null: return true;
    case db::Value::Type::Text: return valor.toText().trimmed().isEmpty();
    case db::Value::Type::Date: return false;
    default: return valor.toDouble() == 0; // a mark read back as a number
    }
}

} // namespace

// Carries the field in conflict and the value found in the table to whoever catches it. escreveEm
// throws it before its first write, so no part of the refused edit is stored.
LinhaOcupada::LinhaOcupada(QString campo, db::Value guardado)
    : std::runtime_error("The row was stored meanwhile by another board.")
    , m_campo(std::move(campo))
    , m_guardado(std::move(guardado))
{
}

// Without a site the store works on the rows of the week whatever their Obra, and the rows it
// creates get no Obra value unless the caller gives one.
RegistoPlanoSemanal::RegistoPlanoSemanal(db::Database base, std::optional<QString> obra, PoliticaEsquema politica)
    : m_base(std::move(base))
    , m_obra(std::move(obra))
    , m_politica(politica)
{
}

QString RegistoPlanoSemanal::nomeTabela(Tabela tabela)
{
    return lojaDefinicao(tabela).name;
}

// Both tables must be there, since a board row is made of a forecast half and a plan half.
bool RegistoPlanoSemanal::temTabelas() const
{
    return m_base.hasTable(nomeTabela(Tabela::Antevisao)) && m_base.hasTable(nomeTabela(Tabela::Plano));
}

// Does nothing under the other schema policies. The two tables are created in one transaction, and
// one that already exists is left as it is.
void RegistoPlanoSemanal::criaTabelasEmFalta()
{
    if (m_politica != PoliticaEsquema::TabelasDoOrcamento)
        return;
    db::Transaction t(m_base);
    for (Tabela tabela : {Tabela::Antevisao, Tabela::Plano})
        if (!m_base.hasTable(nomeTabela(tabela)))
            m_base.createTable(lojaDefinicao(tabela));
    t.commit();
    // Answers cached before the tables existed may no longer hold, for instance a field remembered
    // as absent because its table was missing, so names and presence are asked again.
    m_tabelasCitadas = {};
    m_camposCitados.clear();
    m_camposExistentes.clear();
}

// Goes together with parametrosSemana: the placeholders here and the values there must keep the
// same order, the week first and then the site.
QString RegistoPlanoSemanal::condicaoSemana() const
{
    return m_obra ? QStringLiteral(" WHERE Data = ? AND ") + RegraCodigoObra::Sql(QStringLiteral("Obra")) : QStringLiteral(" WHERE Data = ?");
}

db::Params RegistoPlanoSemanal::parametrosSemana(const QDate &segunda) const
{
    // The key is built by the same chaveSemana that new rows get in Data, so a row created for a
    // week is found again by this condition.
    db::Params p{chaveSemana(segunda)};
    if (m_obra)
        p.push_back(RegraCodigoObra::Parametro(*m_obra));
    return p;
}

// SELECT * keeps the statement valid on a file that lacks some of the fields; naming them one by
// one would make the query fail there. The rows come in the same order as in ordemDaSemana, so an
// index into either vector matches the position used for writing.
LinhasSemana RegistoPlanoSemanal::carregaSemana(const QDate &segunda) const
{
    LinhasSemana semana;
    // ID settles ties between rows with the same Ordem, which keeps positions stable from one read
    // to the next.
    const QString ordem = QStringLiteral(" ORDER BY Ordem, ID");
    {
        // The block ends the first reader before the second one is opened.
        LojaLeitura a(m_base, QStringLiteral("SELECT * FROM PlanoSemanasA") + condicaoSemana() + ordem, parametrosSemana(segunda));
        const int id = a.coluna(QStringLiteral("ID")), cOrdem = a.coluna(QStringLiteral("Ordem"));
        const int descricao = a.coluna(QStringLiteral("Descricao")), obs = a.coluna(QStringLiteral("Observacoes"));
        const int importado = a.coluna(QStringLiteral("Importado")), resultado = a.coluna(QStringLiteral("Resultado"));
        // Marks lie week by week, three thirds each, at index 3 * (k - 1) + t - 1: a11 is at 0,
        // a23 at 3 * 1 + 3 - 1 = 5 and a83 at 23. escreveAntevisaoImportada relies on the same
        // layout.
        std::array<int, 24> marcas{};
        std::array<int, 8> cores{};
        for (int k = 1; k <= 8; ++k) {
            for (int t = 1; t <= 3; ++t)
                marcas[std::size_t(3 * (k - 1) + t - 1)] = a.coluna(QStringLiteral("a%1%2").arg(k).arg(t));
            cores[std::size_t(k - 1)] = a.coluna(QStringLiteral("a%1c").arg(k));
        }
        while (a.next()) {
            LinhaAntevisao r;
            r.id = a.inteiro(id);
            r.ordem = a.inteiro(cOrdem);
            r.descricao = a.texto(descricao);
            for (std::size_t i = 0; i < marcas.size(); ++i)
                r.marcas[i] = a.marca(marcas[i]);
            r.observacoes = a.texto(obs);
            r.importado = a.marca(importado);
            r.resultado = a.inteiroOuNulo(resultado);
            for (std::size_t i = 0; i < cores.size(); ++i)
                r.cores[i] = a.inteiroOuNulo(cores[i]);
            semana.antevisao.push_back(std::move(r));
        }
    }
    LojaLeitura b(m_base, QStringLiteral("SELECT * FROM PlanoSemanaB") + condicaoSemana() + ordem, parametrosSemana(segunda));
    const int id = b.coluna(QStringLiteral("ID")), cOrdem = b.coluna(QStringLiteral("Ordem"));
    const int descricao = b.coluna(QStringLiteral("Descricao")), local = b.coluna(QStringLiteral("Local"));
    const int equipa = b.coluna(QStringLiteral("Equipa")), obs = b.coluna(QStringLiteral("Observacoes"));
    const int ppc = b.coluna(QStringLiteral("ppc")), ppcobs = b.coluna(QStringLiteral("ppcobs"));
    std::array<int, 5> dias{};
    for (int d = 1; d <= 5; ++d)
        dias[std::size_t(d - 1)] = b.coluna(QStringLiteral("a%1").arg(d));
    while (b.next()) {
        LinhaPlanoSemana r;
        r.id = b.inteiro(id);
        r.ordem = b.inteiro(cOrdem);
        r.descricao = b.texto(descricao);
        r.local = b.texto(local);
        for (std::size_t i = 0; i < dias.size(); ++i)
            r.dias[i] = b.marca(dias[i]);
        r.equipa = b.texto(equipa);
        r.observacoes = b.texto(obs);
        // ppc and ppcobs keep Null apart from a blank text, unlike the other texts of the row.
        r.ppc = b.textoOuNulo(ppc);
        r.ppcobs = b.textoOuNulo(ppcobs);
        semana.plano.push_back(std::move(r));
    }
    return semana;
}

// An empty text is stored as one space. Other values, Null included, pass unchanged. Comparisons
// with stored data must allow for this, which is why escreveEm passes the typed value through here
// before comparing it.
db::Value RegistoPlanoSemanal::valorGuardado(const db::Value &value)
{
    if (value.type() == db::Value::Type::Text && value.toText().isEmpty())
        return QStringLiteral(" ");
    return value;
}

// The values of a blank row. Which fields are listed, and in what order, depends on the table, the
// site and the fields present, not on the week or on ordem; Lote::cria counts on this when it
// reuses the positions worked out for its first row.
RegistoPlanoSemanal::Campos RegistoPlanoSemanal::valoresPorOmissao(Tabela tabela, const QDate &segunda, qint64 ordem) const
{
    const QString nome = nomeTabela(tabela);
    // Importado is not among the defaults, so a new row leaves it to the database;
    // copiaSemanaAnterior sets it with an update of its own.
    Campos campos{{QStringLiteral("Data"), chaveSemana(segunda)}, {QStringLiteral("Ordem"), ordem}};
    if (m_obra)
        campos.push_back({QStringLiteral("Obra"), m_obra->isEmpty() ? QStringLiteral(" ") : *m_obra});
    const QStringList textos = tabela == Tabela::Antevisao
                                   ? QStringList{QStringLiteral("Descricao"), QStringLiteral("Observacoes")}
                                   : QStringList{QStringLiteral("Descricao"), QStringLiteral("Local"), QStringLiteral("Equipa"),
                                                 QStringLiteral("Observacoes"), QStringLiteral("ppc"), QStringLiteral("ppcobs")};
    for (const QString &t : textos)
        campos.push_back({t, QStringLiteral(" ")});
    // The marks a site database of an older layout lacks are left out.
    for (const db::FieldDef &f : lojaDefinicao(tabela).fields)
        if (f.type == db::FieldType::Boolean && f.name != QLatin1String("Importado") && temCampo(nome, f.name))
            campos.push_back({f.name, false});
    return campos;
}

bool RegistoPlanoSemanal::temCampo(const QString &tabela, const QString &campo) const
{
    // The key is in lower case because field names are compared without regard to case. A negative
    // answer is cached as well, so a missing field is asked for once until the cache is cleared.
    const QString chave = (tabela + QLatin1Char('.') + campo).toLower();
    auto c = m_camposExistentes.constFind(chave);
    if (c == m_camposExistentes.cend())
        c = m_camposExistentes.insert(chave, m_base.hasField(tabela, campo));
    return *c;
}

QString RegistoPlanoSemanal::campoCitado(const QString &tabela, const QString &campo)
{
    const QString chave = (tabela + QLatin1Char('.') + campo).toLower();
    auto c = m_camposCitados.constFind(chave);
    if (c == m_camposCitados.cend())
        c = m_camposCitados.insert(chave, m_base.quotedField(tabela, campo));
    return *c;
}

QString RegistoPlanoSemanal::tabelaCitada(Tabela tabela)
{
    // Slot 0 holds the forecast's quoted name and slot 1 the plan's. An empty slot means the name
    // has not been asked for yet.
    QString &citada = m_tabelasCitadas[tabela == Tabela::Antevisao ? 0 : 1];
    if (citada.isEmpty())
        citada = m_base.quotedTable(nomeTabela(tabela));
    return citada;
}

// Writes many rows of one table with the same list of fields. Each call must give its values in
// the order of that list. It keeps a reference to the store, so it must not outlive it.
class RegistoPlanoSemanal::Lote
{
public:
    Lote(RegistoPlanoSemanal &loja, Tabela tabela, QStringList campos)
        : m_loja(loja), m_tabela(tabela), m_nome(nomeTabela(tabela)), m_campos(std::move(campos)) {}

    // Writes the values, one per field, into the row `id`.
    void actualiza(qint64 id, const db::Params &valores)
    {
        // The statement is built at the first update, so a batch that only inserts never prepares
        // it. It needs at least one field, as SET would otherwise be empty; the batches made with
        // no fields call only cria.
        if (!m_actualiza) {
            QStringList atribuicoes;
            for (const QString &campo : m_campos)
                atribuicoes << m_loja.campoCitado(m_nome, campo) + QStringLiteral(" = ?");
            m_actualiza.emplace(m_loja.m_base, db::Replacement::batch("the weekly plan's rows its board changed"), QStringLiteral("UPDATE ") + m_loja.tabelaCitada(m_tabela) + QStringLiteral(" SET ")
                                                 + atribuicoes.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ID = ?"));
        }
        db::Params p;
        p.reserve(valores.size() + 1);
        for (const db::Value &v : valores)
            p.push_back(valorGuardado(v));
        // The ID goes last because its placeholder stands in the WHERE, after those of the fields.
        p.push_back(id);
        // An update that touches no row raises an error, since the values would otherwise be lost
        // without notice.
        if (m_actualiza->run(p) == 0)
            throw db::DbError(db::ErrorCode::NoCurrentRecord,
                              QStringLiteral("The row %1 of %2 is no longer there.").arg(id).arg(m_nome), m_nome);
    }

    // A new row of the week with that Ordem: the values over the blank row's defaults. Answers its ID.
    qint64 cria(const QDate &segunda, qint64 ordem, const db::Params &valores)
    {
        // The defaults are worked out again for each row, because Data and Ordem differ, while the
        // statement and the positions stay those of the first row.
        Campos linha = m_loja.valoresPorOmissao(m_tabela, segunda, ordem);
        if (!m_cria) {
            // The given fields take the place of the defaults of the same name; the others follow.
            m_posicoes.clear();
            m_extra = 0;
            for (const QString &campo : m_campos) {
                const auto existente = std::find_if(linha.begin(), linha.end(), [&campo](const auto &c) {
                    return c.first.compare(campo, Qt::CaseInsensitive) == 0;
                });
                // A field found among the defaults takes that place; another one goes after them.
                // Without a site the defaults begin Data, Ordem, Descricao, so for the fields
                // Descricao and Resultado the positions are 2 and linha.size(), and m_extra ends
                // at 1.
                m_posicoes.push_back(existente != linha.end() ? std::size_t(existente - linha.begin())
                                                              : linha.size() + m_extra++);
            }
            QStringList nomes, marcadores;
            for (const auto &c : linha) {
                nomes << m_loja.campoCitado(m_nome, c.first);
                marcadores << QStringLiteral("?");
            }
            // The extra names are added in the order in which m_extra numbered them, so each
            // column lines up with its value.
            for (std::size_t i = 0; i < std::size_t(m_campos.size()); ++i)
                if (m_posicoes[i] >= linha.size()) {
                    nomes << m_loja.campoCitado(m_nome, m_campos[qsizetype(i)]);
                    marcadores << QStringLiteral("?");
                }
            m_cria.emplace(m_loja.m_base, db::NewRecord{}, QStringLiteral("INSERT INTO ") + m_loja.tabelaCitada(m_tabela) + QStringLiteral(" (")
                                            + nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                                            + marcadores.join(QStringLiteral(", ")) + QStringLiteral(")"));
        }
        db::Params p;
        p.reserve(linha.size() + m_extra);
        for (const auto &c : linha)
            p.push_back(c.second);
        // Makes room for the extra fields, which stay empty values until the loop below puts the
        // given ones in place. There must not be more values than fields, or m_posicoes would be
        // read past its end.
        p.resize(linha.size() + m_extra);
        for (std::size_t i = 0; i < valores.size(); ++i)
            p[m_posicoes[i]] = valores[i];
        for (db::Value &v : p)
            v = valorGuardado(v);
        // The new ID is read straight after the insert, before another statement on the same
        // connection can change it.
        m_cria->run(p);
        return m_loja.m_base.lastInsertId();
    }

private:
    RegistoPlanoSemanal &m_loja;
    Tabela m_tabela;
    QString m_nome;
    QStringList m_campos;
    std::optional<db::RepeatedWrite> m_actualiza;
    std::optional<db::RepeatedWrite> m_cria;
    std::vector<std::size_t> m_posicoes; // each given field's place among the new row's values
    std::size_t m_extra = 0;            // given fields that are not among the defaults
};

// With an ID the row is updated, and segunda and ordem are not used; without one a row is created
// with that Ordem. An empty list of fields then gives a blank row, which is how insereAntes makes
// its own.
qint64 RegistoPlanoSemanal::escreveLinha(Tabela tabela, std::optional<qint64> id, const QDate &segunda, qint64 ordem,
                                 const Campos &campos)
{
    // Nothing to write, and an UPDATE without fields would not be valid SQL. escreveEm gets here
    // when another board has already stored the same values.
    if (id && campos.empty())
        return *id;
    QStringList nomes;
    db::Params valores;
    for (const auto &[campo, valor] : campos) {
        nomes << campo;
        valores.push_back(valor);
    }
    Lote lote(*this, tabela, nomes);
    if (id) {
        lote.actualiza(*id, valores);
        return *id;
    }
    return lote.cria(segunda, ordem, valores);
}

// Answers pairs of ID and Ordem in board order; the index in the vector is the row's position in
// the week.
std::vector<std::pair<qint64, qint64>> RegistoPlanoSemanal::ordemDaSemana(Tabela tabela, const QDate &segunda)
{
    std::vector<std::pair<qint64, qint64>> linhas;
    db::RowReader r(m_base, QStringLiteral("SELECT ID, Ordem FROM ") + tabelaCitada(tabela) + condicaoSemana()
                              + QStringLiteral(" ORDER BY Ordem, ID"),
                    parametrosSemana(segunda));
    // A Null Ordem is taken as 0. Since renumera gives numbers from 2 up, such a row is seen as
    // changed and gets a proper one.
    while (r.next())
        linhas.emplace_back(r.toLong(0), r.isNull(1) ? 0 : r.toLong(1));
    return linhas;
}

// Gives each row its index plus 2 as Ordem and writes only those whose number changes. With rows
// 7, 8 and 9 at 2, 3 and 4 and the new order 7, 9, 8, row 7 is skipped, 9 gets 3 and 8 gets 4. It
// opens no transaction itself, so the caller must hold one to keep a half-renumbered week from
// being stored.
void RegistoPlanoSemanal::renumera(Tabela tabela, const std::vector<qint64> &ids, const std::vector<std::pair<qint64, qint64>> &anteriores)
{
    QHash<qint64, qint64> ordemAntes;
    ordemAntes.reserve(qsizetype(anteriores.size()));
    for (const auto &[id, ordem] : anteriores)
        ordemAntes.insert(id, ordem);
    std::optional<db::RepeatedWrite> actualiza;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const qint64 ordem = qint64(i) + 2;
        const auto antes = ordemAntes.constFind(ids[i]);
        // An ID that is not in anteriores, such as a row just inserted, is written in any case.
        if (antes != ordemAntes.cend() && *antes == ordem)
            continue;
        if (!actualiza)
            actualiza.emplace(m_base, db::Replacement::batch("the weekly plan's rows in their new order"), QStringLiteral("UPDATE ") + tabelaCitada(tabela) + QStringLiteral(" SET Ordem = ? WHERE ID = ?"));
        actualiza->run({ordem, ids[i]});
    }
}

// Gives a field as the loaded row holds it, found by name without regard to case. A name it does
// not know gives an empty value, not an error.
db::Value RegistoPlanoSemanal::valorMostrado(const LinhaAntevisao &linha, const QString &campo)
{
    const QString f = campo.toLower();
    if (f == QLatin1String("descricao"))
        return linha.descricao;
    if (f == QLatin1String("observacoes"))
        return linha.observacoes;
    if (f == QLatin1String("resultado"))
        return linha.resultado ? db::Value(*linha.resultado) : db::Value();
    // Splits names such as a23 into week 2 and third 3, and a2c into the colour of week 2. A
    // letter in the last place has no digit value, so it fails the range test on t and ends in the
    // empty value.
    if (f.size() == 3 && f.startsWith(QLatin1Char('a')) && f.at(1).isDigit()) {
        const int k = f.at(1).digitValue();
        if (f.at(2) == QLatin1Char('c') && k >= 1 && k <= 8)
            return linha.cores[std::size_t(k - 1)] ? db::Value(*linha.cores[std::size_t(k - 1)]) : db::Value();
        const int t = f.at(2).digitValue();
        if (k >= 1 && k <= 8 && t >= 1 && t <= 3)
            return linha.marca(k, t);
    }
    return {};
}

db::Value RegistoPlanoSemanal::valorMostrado(const LinhaPlanoSemana &linha, const QString &campo)
{
    const QString f = campo.toLower();
    if (f == QLatin1String("descricao"))
        return linha.descricao;
    if (f == QLatin1String("local"))
        return linha.local;
    if (f == QLatin1String("equipa"))
        return linha.equipa;
    if (f == QLatin1String("observacoes"))
        return linha.observacoes;
    if (f == QLatin1String("ppc"))
        return linha.ppc ? db::Value(*linha.ppc) : db::Value();
    if (f == QLatin1String("ppcobs"))
        return linha.ppcobs ? db::Value(*linha.ppcobs) : db::Value();
    // Two characters only, a1 to a5; a6 or a0 falls through to the empty value.
    if (f.size() == 2 && f.startsWith(QLatin1Char('a')) && f.at(1).isDigit()) {
        const int d = f.at(1).digitValue();
        if (d >= 1 && d <= 5)
            return linha.dias[std::size_t(d - 1)];
    }
    return {};
}

// Saves an edited board row in one of three ways. With an ID, that row is updated, field by field
// against what the board had shown. Without one, a row now stored at that position takes the
// values where it is blank. Failing that, blank rows fill the gap and a new row is added at the
// end. Answers the ID of the row written.
qint64 RegistoPlanoSemanal::escreveEm(Tabela tabela, const QDate &segunda, std::optional<qint64> id, int posicao, const Campos &campos,
                                const Campos *mostrados)
{
    if (id) {
        db::Transaction t(m_base);
        // A row another board deleted since this one read it is not written: an update of no
        // row would pass for a save.
        if (m_base.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabelaCitada(tabela) + QStringLiteral(" WHERE ID = ?"), {*id}).toLong() == 0)
            throw LinhaOcupada::eliminada();
        Campos escritos;
        for (const auto &[campo, valor] : campos) {
            // Without the shown values there is nothing to compare with, so the field is written
            // over whatever is stored.
            if (!mostrados) {
                escritos.push_back({campo, valor});
                continue;
            }
            const auto visto = std::find_if(mostrados->begin(), mostrados->end(), [&campo = campo](const auto &c) {
                return c.first.compare(campo, Qt::CaseInsensitive) == 0;
            });
            // The stored value is read inside the transaction that also writes it, one field at a
            // time.
            const db::Value guardado = m_base.scalar(QStringLiteral("SELECT ") + campoCitado(nomeTabela(tabela), campo)
                                                       + QStringLiteral(" FROM ") + tabelaCitada(tabela) + QStringLiteral(" WHERE ID = ?"),
                                                   {*id});
            // A blank text, an unmarked day and no value read alike, as the board shows them.
            const auto igual = [](const db::Value &a, const db::Value &b) {
                return (valorBranco(a) && valorBranco(b)) || db::sameStoredValue(a, b);
            };
            // If the board showed A and B was typed, a stored A is replaced by B, a stored B is
            // left alone because the other board wrote the same, and a stored C is refused. A
            // field missing from mostrados is written unchecked.
            if (visto == mostrados->end() || igual(guardado, visto->second))
                escritos.push_back({campo, valor});
            else if (!igual(guardado, valorGuardado(valor)))
                throw LinhaOcupada(campo, guardado);
        }
        // The 0 stands for an Ordem that an update does not use.
        const qint64 escrita = escreveLinha(tabela, id, segunda, 0, escritos);
        t.commit();
        return escrita;
    }
    db::Transaction t(m_base);
    // Read inside the transaction, so the position is judged on the rows as they are now, not as
    // the board loaded them.
    const auto linhas = ordemDaSemana(tabela, segunda);
    if (posicao >= 0 && std::size_t(posicao) < linhas.size()) {
        // The board showed no row here: another board has stored one since. What it typed into
        // a field that row leaves blank goes in; a field the other board filled is refused.
        const qint64 existente = linhas[std::size_t(posicao)].first;
        for (const auto &[campo, valor] : campos) {
            const db::Value guardado = m_base.scalar(QStringLiteral("SELECT ") + campoCitado(nomeTabela(tabela), campo)
                                                       + QStringLiteral(" FROM ") + tabelaCitada(tabela) + QStringLiteral(" WHERE ID = ?"),
                                                   {existente});
            // The check covers the given fields before anything is written, so one field already
            // filled refuses the whole edit.
            if (!valorBranco(guardado))
                throw LinhaOcupada(campo, guardado);
        }
        const qint64 escrita = escreveLinha(tabela, existente, segunda, 0, campos);
        t.commit();
        return escrita;
    }
    // Starting at 1 gives the first row of an empty week the Ordem 2, the number renumera starts
    // from.
    qint64 ordem = 1;
    for (const auto &l : linhas)
        ordem = std::max(ordem, l.second);
    Lote brancas(*this, tabela, {});
    // Blank rows are stored up to the wanted position so that the new one lands there. With two
    // rows at Ordem 2 and 3 and posicao 4, the blanks get 4 and 5 and the new row 6. A negative
    // posicao adds no blanks and the row goes to the end.
    for (int i = int(linhas.size()); i < posicao; ++i)
        brancas.cria(segunda, ++ordem, {});
    const qint64 novo = escreveLinha(tabela, std::nullopt, segunda, ++ordem, campos);
    t.commit();
    return novo;
}

// Creates a blank row and places it just before id. With rows 10, 11 and 12, inserting before 11 a
// row that gets ID 13 gives the order 10, 13, 11, 12, numbered 2 to 5.
bool RegistoPlanoSemanal::insereAntes(Tabela tabela, const QDate &segunda, qint64 id)
{
    db::Transaction t(m_base);
    const auto linhas = ordemDaSemana(tabela, segunda);
    std::vector<qint64> ids;
    bool encontrada = false;
    for (const auto &[linha, ordem] : linhas) {
        if (linha == id) {
            // The new row shares the Ordem of the one it precedes, and by ID alone it would sort
            // after it; the renumbering below is what puts it first.
            ids.push_back(escreveLinha(tabela, std::nullopt, segunda, ordem, {}));
            encontrada = true;
        }
        ids.push_back(linha);
    }
    // No row was created in this case, so leaving without a commit loses nothing.
    if (!encontrada)
        return false;
    renumera(tabela, ids, linhas);
    t.commit();
    return true;
}

void RegistoPlanoSemanal::apagaLinha(Tabela tabela, const QDate &segunda, qint64 id)
{
    db::Transaction t(m_base);
    m_base.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM ") + tabelaCitada(tabela) + QStringLiteral(" WHERE ID = ?"), {id});
    // Read after the delete, so the remaining rows close the gap.
    const auto linhas = ordemDaSemana(tabela, segunda);
    std::vector<qint64> ids;
    for (const auto &l : linhas)
        ids.push_back(l.first);
    renumera(tabela, ids, linhas);
    t.commit();
}

// Swaps the row with its neighbour. Only the sign of passo counts: 3 moves it down by one place,
// just as 1 does. Answers false when the row is not in the week, passo is 0 or there is no
// neighbour on that side.
bool RegistoPlanoSemanal::moveLinha(Tabela tabela, const QDate &segunda, qint64 id, int passo)
{
    const auto linhas = ordemDaSemana(tabela, segunda);
    std::vector<qint64> ids;
    for (const auto &l : linhas)
        ids.push_back(l.first);
    const auto i = std::find(ids.begin(), ids.end(), id);
    if (i == ids.end() || passo == 0)
        return false;
    const auto posicao = i - ids.begin();
    const auto vizinha = posicao + (passo < 0 ? -1 : 1);
    if (vizinha < 0 || vizinha >= qsizetype(ids.size()))
        return false;
    std::swap(ids[std::size_t(posicao)], ids[std::size_t(vizinha)]);
    db::Transaction t(m_base);
    // Besides the two swapped rows, this also corrects others whose numbers had gaps or repeats.
    renumera(tabela, ids, linhas);
    t.commit();
    return true;
}

namespace {

QString lojaMarca(int semana, int terco)
{
    return QStringLiteral("a%1%2").arg(semana).arg(terco);
}

bool lojaEmBranco(const QString &texto)
{
    return texto.trimmed().isEmpty();
}

} // namespace

// Looks at texts and marks only: a colour, a Resultado or the Importado mark does not make the
// week count as filled. A week with no rows is empty too.
bool RegistoPlanoSemanal::antevisaoVazia(const LinhasSemana &semanaLida)
{
    return std::all_of(semanaLida.antevisao.begin(), semanaLida.antevisao.end(), [](const LinhaAntevisao &r) {
        return lojaEmBranco(r.descricao) && lojaEmBranco(r.observacoes)
               && std::none_of(r.marcas.begin(), r.marcas.end(), [](bool m) { return m; });
    });
}

// Shortens each run of three or more empty rows that stands before a filled row to its first one,
// and moves the rest below the last filled row. No row is deleted. With F for filled and E for
// empty, F1 E2 E3 E4 F5 E6 becomes F1 E2 F5 E3 E4 E6. Answers whether anything moved.
bool RegistoPlanoSemanal::compactaPlano(const QDate &segunda)
{
    db::Transaction t(m_base);
    const std::vector<LinhaPlanoSemana> linhas = carregaSemana(segunda).plano;
    // Only the four texts decide; a row with marked days or a ppc but no text counts as empty.
    const auto vazia = [](const LinhaPlanoSemana &r) {
        return lojaEmBranco(r.descricao) && lojaEmBranco(r.local) && lojaEmBranco(r.equipa) && lojaEmBranco(r.observacoes);
    };
    // The rows kept in place, then the empty rows a long run gives up, moved past the last
    // filled row.
    std::vector<qint64> ordem, libertadas;
    std::vector<qint64> corrida;
    for (const LinhaPlanoSemana &r : linhas) {
        if (vazia(r)) {
            corrida.push_back(r.id);
            continue;
        }
        // A run is settled when a filled row follows it. One or two empty rows stay where they
        // are.
        if (corrida.size() >= 3) {
            ordem.push_back(corrida.front());
            libertadas.insert(libertadas.end(), corrida.begin() + 1, corrida.end());
        } else {
            ordem.insert(ordem.end(), corrida.begin(), corrida.end());
        }
        corrida.clear();
        ordem.push_back(r.id);
    }
    // Empty rows at the end never count as freed, so a week whose only long run is at the end is
    // left untouched.
    if (libertadas.empty())
        return false;
    ordem.insert(ordem.end(), libertadas.begin(), libertadas.end());
    ordem.insert(ordem.end(), corrida.begin(), corrida.end());
    renumera(Tabela::Plano, ordem, ordemDaSemana(Tabela::Plano, segunda));
    t.commit();
    return true;
}

// Brings last week's forecast into an empty week, shifted by one week. The refusals come before
// the first write. Stored rows of the target week are reused by position, and missing ones are
// created.
RegistoPlanoSemanal::ResultadoCopiaSemana RegistoPlanoSemanal::copiaSemanaAnterior(const QDate &segunda)
{
    const LinhasSemana semana = carregaSemana(segunda);
    if (!antevisaoVazia(semana))
        return ResultadoCopiaSemana::NaoVazia;
    const std::vector<LinhaAntevisao> anterior = carregaSemana(segunda.addDays(-7)).antevisao;
    // From here on last week has at least one row, so the copy leaves at least one in this week
    // and ids.front() below is valid.
    if (anterior.empty())
        return ResultadoCopiaSemana::SemLinhasAnteriores;
    // A task planned for last week must have its outcome recorded before it is planned again.
    for (const LinhaAntevisao &r : anterior)
        if ((r.marca(1, 1) || r.marca(1, 2) || r.marca(1, 3)) && r.resultado == 0)
            return ResultadoCopiaSemana::SemProgresso;

    bool comTarefas = false;
    db::Transaction t(m_base);
    // Week 8 is not in the list because last week's row has no ninth week to fill it. A created
    // row gets it unmarked by default, and a reused row had no marks, as antevisaoVazia has just
    // checked.
    QStringList nomes{QStringLiteral("Ordem"), QStringLiteral("Data"), QStringLiteral("Descricao"), QStringLiteral("Observacoes")};
    for (int k = 1; k <= 7; ++k)
        for (int terco = 1; terco <= 3; ++terco)
            nomes << lojaMarca(k, terco);
    Lote copia(*this, Tabela::Antevisao, nomes);
    const QString data = chaveSemana(segunda);
    for (std::size_t i = 0; i < anterior.size(); ++i) {
        const LinhaAntevisao &a = anterior[i];
        db::Params valores{a.ordem, data, a.descricao, a.observacoes};
        // Last week's week k + 1 is this week's week k; an unfinished task stays planned in the
        // same thirds of its first week.
        const bool inacabada = a.resultado == 2 || a.resultado == 3;
        // Last week's a21 becomes this week's a11, and a83 becomes a73. For a task with Resultado
        // 2 or 3, week 1 takes last week's a11 to a13 instead of a21 to a23; the later weeks shift
        // as usual.
        for (int k = 1; k <= 7; ++k)
            for (int terco = 1; terco <= 3; ++terco)
                valores.push_back(k == 1 && inacabada ? a.marca(1, terco) : a.marca(k + 1, terco));
        if (i < semana.antevisao.size())
            copia.actualiza(semana.antevisao[i].id, valores);
        else
            copia.cria(segunda, a.ordem, valores);
        // One row with a description is enough to answer Copiada. The rows are stored either way;
        // only the answer differs.
        comTarefas = comTarefas || !lojaEmBranco(a.descricao);
    }
    // Both halves of every board row keep a stored row behind them.
    auto plano = ordemDaSemana(Tabela::Plano, segunda);
    qint64 ordemPlano = 1;
    for (const auto &l : plano)
        ordemPlano = std::max(ordemPlano, l.second);
    Lote brancas(*this, Tabela::Plano, {});
    // The plan table gets blank rows until it has as many as were copied; rows it already has are
    // not changed.
    for (std::size_t i = plano.size(); i < anterior.size(); ++i)
        brancas.cria(segunda, ++ordemPlano, {});
    // Read again, because the copied Ordem values and the created rows may have changed the order
    // or left gaps.
    const auto linhas = ordemDaSemana(Tabela::Antevisao, segunda);
    std::vector<qint64> ids;
    for (const auto &l : linhas)
        ids.push_back(l.first);
    renumera(Tabela::Antevisao, ids, linhas);
    // Importado is set on the first row of the week only, after the renumbering has settled which
    // one that is.
    m_base.execute(db::Replacement::batch("a copied week marks its forecast imported"), QStringLiteral("UPDATE ") + tabelaCitada(Tabela::Antevisao) + QStringLiteral(" SET Importado = ? WHERE ID = ?"),
                 {true, ids.front()});
    t.commit();
    return comTarefas ? ResultadoCopiaSemana::Copiada : ResultadoCopiaSemana::CopiadaSemTarefas;
}

// Writes linhasGrelha forecast rows by position: stored rows are updated, missing ones created.
// valores is called once for each row, in order, and must answer its values in the order of nomes.
// Stored rows past linhasGrelha are not touched.
void RegistoPlanoSemanal::escreveAntecipacao(const QDate &segunda, int linhasGrelha, const QStringList &nomes,
                                         const std::function<db::Params(int)> &valores, bool linhasPlano)
{
    db::Transaction t(m_base);
    const auto linhas = ordemDaSemana(Tabela::Antevisao, segunda);
    Lote escrita(*this, Tabela::Antevisao, nomes);
    // A negative count is taken as 0.
    for (int i = 0; i < std::max(linhasGrelha, 0); ++i) {
        const db::Params v = valores(i);
        if (std::size_t(i) < linhas.size())
            escrita.actualiza(linhas[std::size_t(i)].first, v);
        else
            escrita.cria(segunda, qint64(i) + 2, v);
    }
    // The early way out needs its own commit, or the forecast rows just written would be lost.
    if (!linhasPlano) {
        t.commit();
        return;
    }
    const auto plano = ordemDaSemana(Tabela::Plano, segunda);
    qint64 ordemPlano = 1;
    for (const auto &l : plano)
        ordemPlano = std::max(ordemPlano, l.second);
    Lote brancas(*this, Tabela::Plano, {});
    // With three plan rows and a grid of five, two blank rows are added, for positions 3 and 4.
    for (int i = int(plano.size()); i < linhasGrelha; ++i)
        brancas.cria(segunda, ++ordemPlano, {});
    t.commit();
}

void RegistoPlanoSemanal::limpaAntevisao(const QDate &segunda, int linhasGrelha, ReescritaAntevisao opcoes)
{
    // nomes and valores grow side by side and must stay in step. The 0 in the first place is
    // replaced by the row's Ordem before each write.
    QStringList nomes{QStringLiteral("Ordem"), QStringLiteral("Descricao"), QStringLiteral("Observacoes"), QStringLiteral("Resultado")};
    db::Params valores{qint64(0), QStringLiteral(" "), QStringLiteral(" "), qint64(0)};
    for (int k = 1; k <= 8; ++k) {
        for (int terco = 1; terco <= 3; ++terco) {
            nomes << lojaMarca(k, terco);
            valores.push_back(false);
        }
        // Without limpaEstado the colours are not named at all, so updated rows keep theirs, while
        // Resultado goes back to 0 in either case.
        if (opcoes.limpaEstado) {
            nomes << QStringLiteral("a%1c").arg(k);
            valores.push_back(qint64(0));
        }
    }
    escreveAntecipacao(
        segunda, linhasGrelha, nomes,
        [&valores](int i) {
            // Ordem must stay the first field for this to hit the right place. It follows the
            // position from 2, as in renumera.
            valores[0] = qint64(i) + 2;
            return valores;
        },
        opcoes.criaLinhasPlano);
}

void RegistoPlanoSemanal::escreveAntevisaoImportada(const QDate &segunda, const std::vector<LinhaAntevisaoImportada> &importadas, int linhasGrelha,
                                             ReescritaAntevisao opcoes)
{
    // Resultado and the colours are not in the list, so rows that already exist keep theirs
    // through an import.
    QStringList nomes{QStringLiteral("Ordem"), QStringLiteral("Data"), QStringLiteral("Descricao"), QStringLiteral("Observacoes")};
    for (int k = 1; k <= 8; ++k)
        for (int terco = 1; terco <= 3; ++terco)
            nomes << lojaMarca(k, terco);
    const QString data = chaveSemana(segunda);
    // The larger of the two counts is used, so imported rows beyond the grid are stored too.
    escreveAntecipacao(segunda, std::max(linhasGrelha, int(importadas.size())), nomes, [&](int i) {
        db::Params v{qint64(i) + 2, data};
        // Grid rows past the end of the import are blanked: with three imported rows and a grid of
        // five, rows 3 and 4 get blank texts and no marks.
        const bool temLinha = std::size_t(i) < importadas.size();
        v.push_back(temLinha ? importadas[std::size_t(i)].descricao : QStringLiteral(" "));
        v.push_back(QStringLiteral(" "));
        // The 24 marks follow the order in which the names were added, week by week and third by
        // third.
        for (std::size_t m = 0; m < 24; ++m)
            v.push_back(temLinha && importadas[std::size_t(i)].marcas[m]);
        return v;
    }, opcoes.criaLinhasPlano);
}

} // namespace planosemanal
