/*
 * Lines up the goals of one year with a list of indicators and stores single edited fields back
 * into the file. Control runs from Indicadores to CarregaAno, which takes that list, and then to
 * Grava, which takes both results. A position in the list and the same position in ano.valores
 * must mean the same indicator, because Grava uses one index for both. The raw values kept in
 * lidos at reading travel with each row to the save, so they must stay as the file gave them, even
 * where the shown value differs.
 */
#include "indicators/data/EditorMetas.h"

#include "costcontrol/data/EsquemaControloCustos.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <map>

namespace EditorMetas {

namespace {

using Chave = std::pair<QString, int>;

// The area is trimmed and lower-cased, so "Obras " and "obras" with the same column meet under one
// key when goals, types and indicators are matched.
Chave editorChave(const QString &area, int coluna)
{
    return {area.trimmed().toLower(), coluna};
}

// Reads one year into a map. Rows that repeat an area and column come in ID order and emplace
// keeps the first, so the lowest ID is the one shown.
std::map<Chave, Valores> editorLeAno(db::Database &ficheiro, int ano)
{
    std::map<Chave, Valores> valores;
    db::Recordset rs = ficheiro.openRecordset(QStringLiteral("SELECT * FROM metas WHERE ano = ? ORDER BY area, coluna, ID"), {ano});
    for (; !rs.eof(); rs.moveNext()) {
        Valores v;
        v.id = rs.value(QStringLiteral("ID")).toLong();
        v.ano = ano;
        v.perspetiva = rs.value(QStringLiteral("perspetivabsc")).toText();
        v.tipo = rs.value(QStringLiteral("tipometa")).toText();
        const db::Value meta = rs.value(QStringLiteral("meta"));
        // A goal that is Null or blank text is shown as -1, while lidos below still receives the
        // stored value, so the comparison at saving is not made against the -1.
        v.meta = meta.isNull() || (meta.type() == db::Value::Type::Text && meta.toText().trimmed().isEmpty()) ? db::Value(-1.0) : meta;
        v.minimo = rs.value(QStringLiteral("Minimo"));
        v.casasDecimais = int(rs.value(QStringLiteral("casasdecimais")).toLong());
        v.ponderacao = int(rs.value(QStringLiteral("ponderacao")).toLong());
        for (int coluna = 5; coluna <= 10; ++coluna)
            v.lidos.emplace_back(Campo(coluna), rs.value(Campo(coluna)));
        // Without a goal the decimals and the weight are shown as 0 whatever the row holds. Blank
        // text does not count here: such a row keeps both.
        if (meta.isNull()) {
            v.casasDecimais = 0;
            v.ponderacao = 0;
        }
        valores.emplace(editorChave(rs.value(QStringLiteral("area")).toText(), int(rs.value(QStringLiteral("coluna")).toLong())), v);
    }
    return valores;
}

// A file without tipometas gives an empty map instead of creating the table, which keeps reading
// free of writes. Rows with a Null type are passed over, and the first type by ID wins among
// repeats.
std::map<Chave, QString> editorTipos(db::Database &ficheiro)
{
    std::map<Chave, QString> tipos;
    if (!ficheiro.hasTable(QStringLiteral("tipometas")))
        return tipos;
    db::Recordset rs = ficheiro.openRecordset(QStringLiteral("SELECT area, coluna, tipometa FROM tipometas ORDER BY ID"));
    for (; !rs.eof(); rs.moveNext())
        if (!rs.value(2).isNull())
            tipos.emplace(editorChave(rs.value(0).toText(), int(rs.value(1).toLong())), rs.value(2).toText());
    return tipos;
}

} // namespace

// The empty answer is what tells Grava that a column cannot be stored, so a new editable column
// needs its case here and its place in the loop that fills lidos.
QString Campo(int coluna)
{
    switch (coluna) {
    case 5: return QStringLiteral("perspetivabsc");
    case 6: return QStringLiteral("tipometa");
    case 7: return QStringLiteral("meta");
    case 8: return QStringLiteral("Minimo");
    case 9: return QStringLiteral("casasdecimais");
    case 10: return QStringLiteral("ponderacao");
    default: return {};
    }
}

bool CriaTipoMetasSeFaltar(db::Database &ficheiro)
{
    if (ficheiro.hasTable(QStringLiteral("tipometas")))
        return false;
    ficheiro.createTable(EsquemaControloCustos::TabelaFirma(EsquemaControloCustos::Base::Metas, QStringLiteral("tipometas")));
    return true;
}

std::vector<Indicador> Indicadores(db::Database &ficheiro, int ano)
{
    // MAX over no rows gives Null, hence the empty list. With rows in 2021 and 2022, asking for
    // 2024 lists the indicators of 2022, but CarregaAno looks back only to 2023 and so finds no
    // values for them.
    const db::Value anoLista = ficheiro.scalar(QStringLiteral("SELECT MAX(ano) FROM metas WHERE ano <= ?"), {ano});
    std::vector<Indicador> lista;
    if (anoLista.isNull())
        return lista;
    db::Recordset rs = ficheiro.openRecordset(
        QStringLiteral("SELECT area, coluna FROM metas WHERE ano = ? GROUP BY area, coluna ORDER BY area, coluna"), {anoLista});
    for (; !rs.eof(); rs.moveNext())
        lista.push_back({rs.value(0).toText(), int(rs.value(1).toLong())});
    return lista;
}

Ano CarregaAno(db::Database &ficheiro, const std::vector<Indicador> &indicadores, int ano)
{
    Ano resultado;
    resultado.ano = ano;
    resultado.anoOrigem = ano;
    std::map<Chave, Valores> valores = editorLeAno(ficheiro, ano);
    if (valores.empty()) {
        resultado.anoOrigem = ano - 1;
        valores = editorLeAno(ficheiro, ano - 1);
        // The ids belong to the year before. Clearing them makes Grava look up the copied row
        // instead of changing last year's.
        for (auto &[chave, v] : valores) {
            v.id = 0;
            v.ano = ano;
        }
    }
    const std::map<Chave, QString> tipos = editorTipos(ficheiro);
    for (const Indicador &i : indicadores) {
        const auto it = valores.find(editorChave(i.area, i.coluna));
        // An indicator without a row still takes an empty place, which keeps the positions equal
        // to those of the list.
        if (it == valores.end()) {
            resultado.valores.emplace_back();
            continue;
        }
        Valores v = it->second;
        // Only the shown type is replaced; lidos keeps the row's own.
        if (const auto t = tipos.find(it->first); t != tipos.end())
            v.tipo = t->second;
        resultado.valores.emplace_back(v);
    }
    return resultado;
}

Gravacao Grava(db::Database &ficheiro, const Ano &ano, const std::vector<Indicador> &indicadores,
               const std::vector<std::size_t> &linhas, int coluna, const db::Value &valor)
{
    Gravacao g;
    const QString campo = Campo(coluna);
    if (campo.isEmpty() || linhas.empty())
        return g;
    // Every position is checked before the transaction opens, so one line without values stops the
    // whole edit, including the copy of the year.
    for (const std::size_t k : linhas)
        if (k >= indicadores.size() || k >= ano.valores.size() || !ano.valores[k]) {
            g.semMetas = true;
            return g;
        }
    db::Transaction transaccao(ficheiro);
    // NOT EXISTS covers another user having filled the year since it was shown: the insert then
    // adds nothing and the rows already there are used.
    if (ano.copia()) {
        ficheiro.execute(db::NewRecord{},
            QStringLiteral("INSERT INTO metas (area, coluna, ano, perspetivabsc, tipometa, meta, Minimo, casasdecimais, ponderacao) "
                           "SELECT area, coluna, ?, perspetivabsc, tipometa, meta, Minimo, casasdecimais, ponderacao "
                           "FROM metas WHERE ano = ? AND NOT EXISTS (SELECT 1 FROM metas WHERE ano = ?) ORDER BY area, coluna, ID"),
            {ano.ano, ano.anoOrigem, ano.ano});
    }
    // A weight of 7 is stored as 5, and a Null passes unchanged.
    db::Value gravar = valor;
    if (campo == QLatin1String("ponderacao") && !valor.isNull() && valor.toDouble() > 5)
        gravar = db::Value(5);
    for (const std::size_t k : linhas) {
        const Indicador &i = indicadores[k];
        const Valores &v = *ano.valores[k];
        // A copied year's row is the one the copy (this one or another user's) put there: it is
        // compared with the year before as shown.
        const db::Value id = v.id ? db::Value(v.id)
                                  : ficheiro.scalar(QStringLiteral("SELECT MIN(ID) FROM metas WHERE area = ? AND coluna = ? AND ano = ?"),
                                                    {i.area, i.coluna, ano.ano});
        // MIN(ID) over no rows gives Null: the row is gone, and returning before the commit also
        // drops the copy and the lines already saved.
        if (id.isNull()) {
            g.resultado.outcome = db::SaveResult::Outcome::Gone;
            return g;
        }
        db::LoadedRecord registo = db::LoadedRecord::fromRead(QStringLiteral("metas"), QStringLiteral("ID"), id, v.lidos);
        registo.set(campo, gravar);
        db::LoadedRecord::AlsoWrite tipoEmTodosOsAnos;
        // The type is held in two tables, so its second write is handed to the save. An UPDATE of
        // tipometas that touches no row means the indicator has none yet, and one is inserted.
        if (campo == QLatin1String("tipometa"))
            tipoEmTodosOsAnos = [&](db::Database &f, const db::Value &) {
                CriaTipoMetasSeFaltar(f);
                if (f.execute(db::Replacement::batch("a target's type applies to all its years"), QStringLiteral("UPDATE tipometas SET tipometa = ? WHERE area = ? AND coluna = ?"), {gravar, i.area, i.coluna}) == 0)
                    f.execute(db::NewRecord{}, QStringLiteral("INSERT INTO tipometas (area, coluna, tipometa) VALUES (?, ?, ?)"), {i.area, i.coluna, gravar});
                f.execute(db::Replacement::batch("a target's type applies to all its years"), QStringLiteral("UPDATE metas SET tipometa = ? WHERE area = ? AND coluna = ?"), {gravar, i.area, i.coluna});
            };
        g.resultado = registo.save(ficheiro, {}, tipoEmTodosOsAnos);
        if (!g.resultado.saved())
            return g; // the transaction goes back: nothing written
    }
    transaccao.commit();
    return g;
}

} // namespace EditorMetas
