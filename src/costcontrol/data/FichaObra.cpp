/*
 * Loads one row of Obras into typed values, tracks edits to them and writes the edited fields
 * back. Le fills two parallel arrays, the values read and the current ones; define changes only
 * the current ones, and alterado compares the two by the field's kind. grava uses that comparison
 * to choose what to write, then makes the current values the new baseline. A third copy,
 * m_registo, keeps the row untyped for the conflict check of a later save. All arrays are indexed
 * by FichaObra::Campo, so fichaCampos must keep the enum's order. The functions at the end turn
 * editor text into numbers and dates.
 */
#include "costcontrol/data/FichaObra.h"

#include "common/FuncoesPublicasNumeros.h"
#include "platform/db/Recordset.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace {

struct fichaDefinicao
{
    const char *nome;
    FichaObra::Tipo tipo;
};

using T = FichaObra::Tipo;

// In the order of FichaObra::Campo.
constexpr fichaDefinicao fichaCampos[FichaObra::NumeroCampos] = {
    {"obra", T::Texto},
    {"NomeObra", T::Texto},
    {"localidade", T::Texto},
    {"donoobra", T::Texto},
    {"Estado", T::Logico},
    {"datainicio", T::Data},
    {"valoradjudicacao", T::Double},
    {"valortrabalhosamais", T::Double},
    {"prazo", T::Long},
    {"prazoprorrogacao", T::Long},
    {"CustosIndiretos", T::NumeroTexto},
    {"LIMITECUSTOSMO", T::NumeroTexto},
    {"controleplaneamento", T::Logico},
    {"naoajudasdecusto", T::Logico},
    {"ref", T::Long},
    {"nobra", T::Long},
    {"linkproject", T::Texto},
    {"rececaoprovisoria", T::Data},
    {"naotemgarantiaativa", T::Logico},
    {"aguardavistoria", T::Logico},
    {"aguardareducao", T::Logico},
    {"obracriadamanualmente", T::Logico},
    {"retencaoobraemcurso", T::Double},
    {"garantiasOBS", T::Texto},
};

// A stored value as its field holds it, so that two values of one field compare by meaning.
db::Value fichaTipado(FichaObra::Tipo tipo, const db::Value &v)
{
    // Null stays null: converting it would make an unset field look like a real 0, false or empty
    // text.
    if (v.isNull())
        return v;
    switch (tipo) {
    case T::Long: return db::Value(v.toLong());
    case T::Double: return db::Value(v.toDouble());
    case T::Logico: return db::Value(v.toBool());
    case T::Data: return db::Value(v.toDate());
    case T::Texto:
    case T::NumeroTexto: return db::Value(v.toText());
    }
    return v;
}

// Both sides are converted to the field's kind first, so a Long field holding 5 equals one given
// the text "5".
bool fichaMesmoValor(FichaObra::Tipo tipo, const db::Value &a, const db::Value &b)
{
    // A null equals only another null, so clearing a field that held 0 counts as a change.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return fichaTipado(tipo, a) == fichaTipado(tipo, b);
}

// A new work's values: in execution under planning from today, every figure 0. One made by hand
// is an old work the outside program never knew: finished, out of the planning lists.
void fichaValoresNovos(std::array<db::Value, FichaObra::NumeroCampos> &v, const QString &codigo, bool manual,
                       const QDate &hoje)
{
    using F = FichaObra;
    v[F::Obra] = codigo;
    v[F::NomeObra] = QString();
    v[F::Localidade] = QStringLiteral(" ");
    v[F::DonoObra] = QString();
    v[F::Estado] = !manual;
    v[F::DataInicio] = db::Value(hoje);
    v[F::ValorAdjudicacao] = 0.0;
    v[F::ValorTrabalhosAMais] = 0.0;
    v[F::Prazo] = qint64(0);
    v[F::PrazoProrrogacao] = qint64(0);
    v[F::CustosIndiretos] = QStringLiteral("0");
    v[F::LimiteCustosMO] = QStringLiteral("0");
    v[F::ControlePlaneamento] = !manual;
    v[F::NaoAjudasDeCusto] = false;
    v[F::Ref] = qint64(0);
    v[F::NObra] = qint64(0);
    // Left null for a work not made by hand, like the other fields not set here; grava leaves
    // nulls out of the INSERT.
    if (manual)
        v[F::ObraCriadaManualmente] = true;
}

// The stored row as read, by its ID, for a save to compare with: the values as the file holds
// them, not as the editor types them.
db::LoadedRecord fichaRegisto(db::Database &base, qint64 id, const db::Recordset &rs)
{
    // Only the columns the row really has are asked for, since the file's table may lack some of
    // the fields.
    QStringList campos;
    for (int c = 0; c < FichaObra::NumeroCampos; ++c) {
        const QString nome = FichaObra::NomeCampo(FichaObra::Campo(c));
        if (rs.fieldIndex(nome) >= 0)
            campos << nome;
    }
    std::optional<db::LoadedRecord> r = db::LoadedRecord::load(base, QStringLiteral("Obras"), QStringLiteral("ID"), id, campos);
    // The row was found by an earlier query and can have been removed before this second read.
    if (!r)
        throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("The work's row is no longer there."), QStringLiteral("Obras"));
    return *r;
}

} // namespace

QString FichaObra::NomeCampo(Campo campo)
{
    return QString::fromLatin1(fichaCampos[campo].nome);
}

FichaObra::Tipo FichaObra::TipoCampo(Campo campo)
{
    return fichaCampos[campo].tipo;
}

FichaObra FichaObra::Le(db::Database &base, const QString &codigo, bool criadaManualmente, const QDate &hoje)
{
    FichaObra f;
    f.m_codigo = codigo;
    const std::optional<db::TableDef> def = base.tableDef(QStringLiteral("Obras"));
    if (!def)
        throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("There is no table Obras."), QStringLiteral("Obras"));
    // Records which fields this file has and their text sizes; valor, tamanho and grava rely on it
    // for a table lacking some of them.
    for (int c = 0; c < NumeroCampos; ++c) {
        const db::FieldDef *campo = def->field(NomeCampo(Campo(c)));
        f.m_temCampo[std::size_t(c)] = campo != nullptr;
        f.m_tamanho[std::size_t(c)] = campo ? campo->effectiveSize() : 0;
    }

    // Several rows may carry one code: the work's is the one of lowest number, as the lists show it.
    db::Recordset rs = base.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3, %4")
                                              .arg(base.quotedTable(QStringLiteral("Obras")),
                                                   base.quotedField(QStringLiteral("Obras"), QStringLiteral("obra")),
                                                   base.quotedField(QStringLiteral("Obras"), QStringLiteral("nobra")),
                                                   base.quotedField(QStringLiteral("Obras"), QStringLiteral("ID"))),
                                          {codigo});
    if (rs.eof()) {
        fichaValoresNovos(f.m_lido, codigo, criadaManualmente, hoje);
        // A field the table lacks holds null here too, as it does for a stored row.
        for (int c = 0; c < NumeroCampos; ++c)
            if (!f.m_temCampo[std::size_t(c)])
                f.m_lido[std::size_t(c)] = db::Value();
    } else {
        // A nonzero ID is what makes guardada() true, and so makes grava update instead of insert.
        f.m_id = rs.value(QStringLiteral("ID")).toLong();
        for (int c = 0; c < NumeroCampos; ++c)
            if (f.m_temCampo[std::size_t(c)])
                f.m_lido[std::size_t(c)] = fichaTipado(TipoCampo(Campo(c)), rs.value(NomeCampo(Campo(c))));
        f.m_registo = fichaRegisto(base, f.m_id, rs);
    }
    // Both arrays start equal, so nothing counts as changed, even for a new work not yet stored.
    f.m_valor = f.m_lido;
    return f;
}

void FichaObra::define(Campo campo, const db::Value &valor)
{
    // Typing the value here means that setting a field back to what was read makes it unchanged
    // again.
    m_valor[std::size_t(campo)] = fichaTipado(TipoCampo(campo), valor);
}

bool FichaObra::alterado(Campo campo) const
{
    return !fichaMesmoValor(TipoCampo(campo), m_valor[std::size_t(campo)], m_lido[std::size_t(campo)]);
}

bool FichaObra::temAlteracoes() const
{
    for (int c = 0; c < NumeroCampos; ++c)
        if (alterado(Campo(c)))
            return true;
    return false;
}

db::SaveResult FichaObra::grava(db::Database &base)
{
    const QString tabela = QStringLiteral("Obras");
    const std::optional<db::TableDef> def = base.tableDef(tabela);
    if (!def)
        throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("There is no table Obras."), tabela);
    QStringList campos;
    db::Params valores;
    for (int c = 0; c < NumeroCampos; ++c) {
        const Campo campo = Campo(c);
        const db::Value &v = m_valor[std::size_t(c)];
        // Skips a field the file lacks, an unchanged field of a stored row, and a null of a new
        // one. A new work's other values are written even when unchanged.
        if (!temCampo(campo) || (guardada() && !alterado(campo)) || (!guardada() && v.isNull()))
            continue;
        const db::FieldDef *f = def->field(NomeCampo(campo));
        if (!f)
            throw db::DbError(db::ErrorCode::NoSuchField, QStringLiteral("Obras has no field %1.").arg(NomeCampo(campo)),
                              NomeCampo(campo));
        // campos and valores grow together, one entry each per pass: the code below pairs them by
        // position.
        campos << f->name;
        // A field that refuses the empty text takes the blank its other writers put for nothing.
        if (v.type() == db::Value::Type::Text && v.toText().isEmpty() && !f->allowZeroLength)
            valores.emplace_back(QStringLiteral(" "));
        else
            valores.push_back(v);
    }
    db::SaveResult resultado;
    if (campos.isEmpty())
        return resultado;

    if (guardada()) {
        // Works on a copy, so a save that does not go through leaves m_registo with the values
        // read, for the next attempt to compare with.
        db::LoadedRecord r = m_registo;
        for (qsizetype i = 0; i < campos.size(); ++i)
            r.set(campos[i], valores[std::size_t(i)]);
        resultado = r.save(base);
        // Returning before m_lido is updated keeps the user's changes marked as unsaved.
        if (!resultado.saved())
            return resultado;
        m_registo = r;
    } else {
        // Covers the insert and the reading back of the row; an exception in either leaves before
        // the commit.
        db::Transaction t(base);
        QStringList nomes;
        QStringList marcas;
        // One marker per field, in the order of valores: three fields give "?, ?, ?".
        for (const QString &c : campos) {
            nomes << base.quotedField(tabela, c);
            marcas << QStringLiteral("?");
        }
        base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(base.quotedTable(tabela), nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                     valores);
        const qint64 id = base.lastInsertId();
        // Read back from the table, so that the next save compares with what was really stored,
        // such as a blank put in place of an empty text.
        m_registo = fichaRegisto(base, id, base.openRecordset(QStringLiteral("SELECT * FROM Obras WHERE ID = ?"), {id}));
        t.commit();
        // Set only after the commit: if the insert fails, guardada() stays false and a new attempt
        // inserts again.
        m_id = id;
    }
    // The saved values become the baseline, so temAlteracoes() is false until the next edit.
    m_lido = m_valor;
    return resultado;
}

namespace FichaObraTexto {

std::optional<double> Numero(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    return FuncoesPublicas::LeNumero(texto);
}

std::optional<qint32> Inteiro(const QString &texto)
{
    const std::optional<double> v = Numero(texto);
    // The range is checked before the cast, which is undefined for a double that does not fit:
    // 2147483647 passes, 2147483648 gives nothing. A value such as 2.5 differs from its floor, 2,
    // and is refused too.
    if (!v || std::floor(*v) != *v || *v < double(std::numeric_limits<qint32>::min())
        || *v > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(*v);
}

QDate Data(const QString &texto)
{
    const QString t = texto.trimmed();
    // The first format that gives a real date wins; 31/2/2024 fits the first pattern but is no
    // calendar date, so it ends as an invalid QDate.
    for (const char *formato : {"d/M/yyyy", "d-M-yyyy", "d.M.yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

QString MostraData(const QDate &data)
{
    // An invalid date shows as an empty box, which Data reads back as an invalid date.
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace FichaObraTexto
