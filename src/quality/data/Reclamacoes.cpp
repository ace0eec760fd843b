/*
 * Reads and writes the complaints table and derives its ages, open states and per-site summaries.
 * Reading goes through leTodas, which tolerates fields an older file lacks; writing goes through
 * the shared insert and update of EsquemaQualidade, or through statements inside a transaction.
 * Abre comes first, then ActualizaCampos on an older file, because functions such as DaObra name
 * obraref without testing for it. The closing date stays text throughout and is turned into a day
 * by LeDataConclusao wherever one is needed.
 */
#include "quality/data/Reclamacoes.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "common/MesTexto.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"
#include "quality/data/EsquemaQualidade.h"

#include <utility>

namespace Reclamacoes {

namespace {

using EsquemaQualidade::Ficheiro;

QString tabela() { return EsquemaQualidade::TabelaReclamacoes(); }

// A stored day: a date value, or a text of one of the forms older files hold.
std::optional<QDate> dia(const db::Value &v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.type() == db::Value::Type::Date) {
        const QDate d = v.toDate().date();
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    // Texts go through the same reader as the closing date, so both accept the same forms. A value
    // of another type is no day.
    if (v.type() == db::Value::Type::Text)
        return LeDataConclusao(v.toText());
    return std::nullopt;
}

// The complaints of a query, each column found once; a field an older file lacks reads empty.
// Dates are read from their stored text, without a date and time made for each row.
std::vector<Reclamacao> leTodas(db::Database &ficheiro, const QString &sql, const db::Params &params)
{
    db::RowReader rs(ficheiro, sql, params);
    const auto col = [&rs](const char *nome) { return rs.column(QString::fromLatin1(nome)); };
    const int id = col("Id"), obra = col("obra"), obraref = col("obraref"), data = col("data"), reclamante = col("reclamante"),
              descricao = col("descricao"), observacoes = col("Observacoes"), responsavel = col("responsavel"),
              conclusao = col("dataconclusao"), comunicacao = col("Datacomunicacao"), nc = col("naoconformidade"),
              ac = col("acaocorretiva"), refac = col("refacaocorretiva"), am = col("acaomelhoria"), refam = col("refacaomelhoria"),
              suspensa = col("suspensa"), analise = col("analise");
    // Tries the column as a day first and falls back to reading it as text, so the same code
    // serves a date column and an older text one.
    const auto diaDe = [&rs](int i) -> std::optional<QDate> {
        if (rs.isNull(i))
            return std::nullopt;
        const QDate d = rs.toDay(i);
        if (d.isValid())
            return d;
        return LeDataConclusao(rs.toText(i)); // a column older files keep as text
    };
    std::vector<Reclamacao> lista;
    while (rs.next()) {
        Reclamacao r;
        r.id = rs.toLong(id);
        r.obra = rs.toText(obra);
        r.obraref = rs.toText(obraref);
        // An unreadable or missing date becomes an invalid QDate here, while datacomunicacao keeps
        // it as an empty optional. AteMes later drops the rows with an invalid one.
        r.data = diaDe(data).value_or(QDate());
        r.reclamante = rs.toText(reclamante);
        r.descricao = rs.toText(descricao);
        r.observacoes = rs.toText(observacoes);
        r.responsavel = rs.toText(responsavel);
        // Kept as stored, even when it is no readable day, so that Actualiza can compare it with
        // what the file holds.
        r.dataconclusao = rs.toText(conclusao);
        r.datacomunicacao = diaDe(comunicacao);
        r.naoconformidade = rs.toLong(nc);
        r.acaocorretiva = rs.toText(ac);
        r.refacaocorretiva = rs.toText(refac);
        r.acaomelhoria = rs.toBool(am);
        r.refacaomelhoria = rs.toText(refam);
        r.suspensa = rs.toBool(suspensa);
        r.analise = rs.toText(analise);
        lista.push_back(std::move(r));
    }
    return lista;
}

// The field must exist in this program's own layout, as the result is used without a test. Every
// name listed in grupos has to be there.
const db::FieldDef &campo(const QString &nome)
{
    const db::TableDef &t = EsquemaQualidade::Tabelas(Ficheiro::Reclamacoes).front();
    return *t.field(nome);
}

// One step of the upgrade: when the field testado is missing, those of campos are added and
// mensagem is reported.
struct Grupo
{
    QString testado;
    QStringList campos;
    QString mensagem;
};

// The groups older files lack, in the order they are added; the messages are the file's own
// fixed wording, not the text table's.
const std::vector<Grupo> &grupos()
{
    static const std::vector<Grupo> g = {
        {QStringLiteral("obraref"), {QStringLiteral("obraref")}, QStringLiteral("Foi criado novo campo obraref")},
        {QStringLiteral("analise"), {QStringLiteral("analise")}, QStringLiteral("Foi criado novo campo analise")},
        {QStringLiteral("acaomelhoria"), {QStringLiteral("acaomelhoria"), QStringLiteral("refacaomelhoria")},
         QStringLiteral("Foi criado novo campo acaomelhoria")},
        {QStringLiteral("suspensa"), {QStringLiteral("suspensa")}, QStringLiteral("Foi criado novo campo suspensa")},
    };
    return g;
}

// The fields of a complaint the file has, by name, in the table's order; the key left out.
EsquemaQualidade::Campos campos(db::Database &ficheiro, const Reclamacao &r)
{
    // Each name is looked up in the file and given back in the file's spelling; a field it lacks
    // is dropped, so an older file can still be saved. Two calls on the same file give the same
    // fields in the same order, as ActualizaLinha requires of its two lists.
    const QString t = ficheiro.findTable(tabela());
    // No date is written as null, never as an empty text or a made-up day, and the same goes for
    // data below.
    const db::Value comunicacao = r.datacomunicacao ? db::Value(*r.datacomunicacao) : db::Value::null();
    const EsquemaQualidade::Campos todos = {
        {QStringLiteral("obra"), r.obra},
        {QStringLiteral("obraref"), r.obraref},
        {QStringLiteral("data"), r.data.isValid() ? db::Value(r.data) : db::Value::null()},
        {QStringLiteral("reclamante"), r.reclamante},
        {QStringLiteral("descricao"), r.descricao},
        {QStringLiteral("Observacoes"), r.observacoes},
        {QStringLiteral("responsavel"), r.responsavel},
        {QStringLiteral("dataconclusao"), r.dataconclusao},
        {QStringLiteral("Datacomunicacao"), comunicacao},
        {QStringLiteral("naoconformidade"), r.naoconformidade},
        {QStringLiteral("acaocorretiva"), r.acaocorretiva},
        {QStringLiteral("refacaocorretiva"), r.refacaocorretiva},
        {QStringLiteral("acaomelhoria"), r.acaomelhoria},
        {QStringLiteral("refacaomelhoria"), r.refacaomelhoria},
        {QStringLiteral("suspensa"), r.suspensa},
        {QStringLiteral("analise"), r.analise},
    };
    EsquemaQualidade::Campos c;
    for (const auto &par : todos)
        if (const QString nome = ficheiro.findField(t, par.first); !nome.isEmpty())
            c.emplace_back(nome, par.second);
    return c;
}

} // namespace

// Tests for the table at once, so a file without it fails here with its name and not later in some
// statement.
db::Database Abre(const QString &pastaControlo)
{
    db::Database f = EsquemaQualidade::Abre(Ficheiro::Reclamacoes, pastaControlo);
    if (!f.hasTable(tabela()))
        throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("There is no table \"%1\".").arg(tabela()), tabela());
    return f;
}

// Adds the missing groups, each in its own transaction, and answers one message for each group
// added. A second run finds every tested field and answers nothing, as does a file open only to
// read.
QStringList ActualizaCampos(db::Database &ficheiro)
{
    QStringList mensagens;
    if (ficheiro.isReadOnly())
        return mensagens;
    const QString t = ficheiro.findTable(tabela());
    for (const Grupo &g : grupos()) {
        if (ficheiro.hasField(t, g.testado))
            continue;
        // The group's fields go in together, so a field added by hand alone is not added twice.
        db::Transaction tr(ficheiro);
        for (const QString &c : g.campos)
            if (!ficheiro.hasField(t, c))
                ficheiro.addField(t, campo(c));
        tr.commit();
        // Added after the commit, so only a group that is really in the file is reported.
        mensagens << g.mensagem;
    }
    return mensagens;
}

// Answers true only when the column was converted in this call. False covers a read-only file, a
// missing table or column, a column that already holds dates and a value that cannot be read as a
// day.
bool ConverteDataComunicacao(db::Database &ficheiro)
{
    if (ficheiro.isReadOnly())
        return false;
    const std::optional<db::TableDef> t = ficheiro.tableDef(tabela());
    if (!t)
        return false;
    const QString nome = ficheiro.findField(t->name, QStringLiteral("Datacomunicacao"));
    if (nome.isEmpty() || t->field(nome)->type == db::FieldType::Date)
        return false;

    // Every value must read as a day (or be blank) before anything is written.
    std::vector<std::pair<qint64, db::Value>> dias;
    db::Recordset rs = ficheiro.openRecordset(
        QStringLiteral("SELECT Id, %1 FROM %2").arg(ficheiro.quotedField(t->name, nome), ficheiro.quotedTable(t->name)));
    for (; !rs.eof(); rs.moveNext()) {
        const db::Value v = rs.value(1);
        // Blank texts become null, the date column's way of saying that the client was not told
        // yet.
        if (v.isNull() || v.toText().trimmed().isEmpty()) {
            dias.emplace_back(rs.value(0).toLong(), db::Value::null());
            continue;
        }
        const std::optional<QDate> d = dia(v);
        // A single unreadable text leaves the whole column as it was, and nothing is lost: leTodas
        // reads the text form too.
        if (!d)
            return false;
        dias.emplace_back(rs.value(0).toLong(), db::Value(*d));
    }

    // A copy of the file's own definition with one field changed, so every other field keeps its
    // name, type and place.
    db::TableDef nova = *t;
    for (db::FieldDef &f : nova.fields)
        if (f.name == nome) {
            // The length belonged to the text type and means nothing for a date, so it is cleared
            // along with the change.
            f.type = db::FieldType::Date;
            f.size = 0;
        }
    // The texts are set aside first: the date column takes only dates.
    db::Transaction tr(ficheiro);
    ficheiro.execute(db::Replacement::schemaUpgrade("complaint dates move from text to a date field"), QStringLiteral("UPDATE %1 SET %2 = NULL").arg(ficheiro.quotedTable(t->name), ficheiro.quotedField(t->name, nome)));
    ficheiro.rebuildTable(nova);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE Id = ?")
                            .arg(ficheiro.quotedTable(t->name), ficheiro.quotedField(t->name, nome));
    // Puts the days back by Id from the list made before the change. The emptying, the rebuild and
    // these updates share one transaction, so a failure between them does not leave the column
    // emptied.
    for (const auto &[id, valor] : dias)
        ficheiro.execute(db::Replacement::schemaUpgrade("complaint dates move from text to a date field"), sql, {valor, id});
    tr.commit();
    return true;
}

// The complaints received up to the end of the month of referencia, whatever its day.
std::vector<Reclamacao> AteMes(db::Database &ficheiro, const QDate &referencia)
{
    const QString t = ficheiro.findTable(tabela());
    // Comparing below the first day of the next month takes in the whole last day, time of day
    // included. Any day of March 2024 gives 1 April 2024, and December leads to January of the
    // next year.
    const QDate seguinte = QDate(referencia.year(), referencia.month(), 1).addMonths(1);
    // An older file may lack obraref and is then read in Id order. Where the field exists, Id
    // still settles the order within a reference.
    QString ordem = QStringLiteral("Id");
    if (ficheiro.hasField(t, QStringLiteral("obraref")))
        ordem = ficheiro.quotedField(t, QStringLiteral("obraref")) + QStringLiteral(", Id");
    std::vector<Reclamacao> lista = leTodas(ficheiro, QStringLiteral("SELECT * FROM %1 WHERE %2 < ? ORDER BY %3")
                                                          .arg(ficheiro.quotedTable(t), ficheiro.quotedField(t, QStringLiteral("data")), ordem),
                                            {db::Value(seguinte)});
    std::erase_if(lista, [](const Reclamacao &r) { return !r.data.isValid(); });
    return lista;
}

// Starts a site's list with a first complaint dated hoje. The empty dataconclusao makes it
// unresolved, and the Id answered is the one the file gave.
qint64 InsereObra(db::Database &ficheiro, const QString &obraref, const QString &obra, const QDate &hoje)
{
    return EsquemaQualidade::InsereLinha(ficheiro, ficheiro.findTable(tabela()),
                                      {{QStringLiteral("obra"), obra},
                                       {QStringLiteral("obraref"), obraref},
                                       {QStringLiteral("dataconclusao"), QString()},
                                       {QStringLiteral("naoconformidade"), qint64(0)},
                                       {QStringLiteral("data"), hoje}});
}

// Gives every complaint of the site the reference typed, provided at least one still holds the
// reference shown or already holds the one typed. Gone means the site has no complaints left;
// Conflict carries a reference found instead.
db::SaveResult MudaReferencia(db::Database &ficheiro, const QString &obra, const QString &mostrada, const QString &obraref)
{
    const QString t = ficheiro.findTable(tabela());
    const QString campo = ficheiro.findField(t, QStringLiteral("obraref"));
    db::Transaction tr(ficheiro);
    db::SaveResult r;
    // The site's complaints may differ among themselves: the site moved meanwhile when none holds
    // the reference shown (nor the one typed).
    db::Value outra;
    bool encontrada = false, algumaLinha = false;
    {
        // The reader lives in its own block so that it is finished before the UPDATE touches the
        // same rows.
        db::RowReader rs(ficheiro, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY Id")
                                       .arg(ficheiro.quotedField(t, campo), ficheiro.quotedTable(t), ficheiro.quotedField(t, QStringLiteral("obra"))),
                         {obra});
        while (rs.next()) {
            algumaLinha = true;
            const db::Value v = rs.value(0);
            // With "A1" shown and "B2" typed, a site holding "A1" and "C3" goes ahead and both
            // become "B2". One holding "C3" and "D4" is a conflict, reported with "C3", the first
            // value met that is not null.
            if (db::sameStoredValue(v, mostrada) || db::sameStoredValue(v, obraref))
                encontrada = true;
            else if (outra.isNull())
                outra = v;
        }
    }
    if (!algumaLinha) {
        r.outcome = db::SaveResult::Outcome::Gone;
        return r;
    }
    if (!encontrada) {
        r.outcome = db::SaveResult::Outcome::Conflict;
        r.field = campo;
        r.stored = outra;
        return r;
    }
    // One statement: every complaint of the site or none.
    ficheiro.execute(db::Replacement::batch("a site's complaints take the reference typed"), QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                         .arg(ficheiro.quotedTable(t), ficheiro.quotedField(t, campo), ficheiro.quotedField(t, QStringLiteral("obra"))),
                     {obraref, obra});
    tr.commit();
    return r;
}

std::vector<Reclamacao> DaObra(db::Database &ficheiro, const QString &obraref)
{
    const QString t = ficheiro.findTable(tabela());
    // Nulls sort first in SQL's ascending order: the complaints not yet told come first.
    return leTodas(ficheiro,
                   QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3, Id")
                       .arg(ficheiro.quotedTable(t), ficheiro.quotedField(t, QStringLiteral("obraref")),
                            ficheiro.quotedField(t, QStringLiteral("Datacomunicacao"))),
                   {obraref});
}

// An Id that is no longer in the file answers nothing, so the caller must test before using the
// result.
std::optional<Reclamacao> Le(db::Database &ficheiro, qint64 id)
{
    const QString t = ficheiro.findTable(tabela());
    std::vector<Reclamacao> r = leTodas(ficheiro, QStringLiteral("SELECT * FROM %1 WHERE Id = ?").arg(ficheiro.quotedTable(t)), {id});
    if (r.empty())
        return std::nullopt;
    return r.front();
}

// A further complaint for a site already listed. Its texts are written as empty strings, and
// Datacomunicacao is not given, since the client has not been told yet.
qint64 AdicionaReclamacao(db::Database &ficheiro, const QString &obraref, const QString &obra, const QDate &hoje)
{
    return EsquemaQualidade::InsereLinha(ficheiro, ficheiro.findTable(tabela()),
                                      {{QStringLiteral("data"), hoje},
                                       {QStringLiteral("obra"), obra},
                                       {QStringLiteral("obraref"), obraref},
                                       {QStringLiteral("reclamante"), QString()},
                                       {QStringLiteral("descricao"), QString()},
                                       {QStringLiteral("Observacoes"), QString()},
                                       {QStringLiteral("dataconclusao"), QString()},
                                       {QStringLiteral("naoconformidade"), qint64(0)},
                                       {QStringLiteral("acaocorretiva"), QString()},
                                       {QStringLiteral("refacaocorretiva"), QString()}});
}

// Both the Id and the reference must match, so a complaint moved to another site since the list
// was shown is left alone.
int EliminaReclamacao(db::Database &ficheiro, qint64 id, const QString &obraref)
{
    const QString t = ficheiro.findTable(tabela());
    return ficheiro.execute(db::ConfirmedDelete{QStringLiteral("Id")}, QStringLiteral("DELETE FROM %1 WHERE Id = ? AND %2 = ?")
                                .arg(ficheiro.quotedTable(t), ficheiro.quotedField(t, QStringLiteral("obraref"))),
                            {id, obraref});
}

// Writes one complainant to all the complaints listed, or to none: the first that is gone or
// refused returns before the commit, and the rows already written go back with the transaction.
db::SaveResult DefineReclamante(db::Database &ficheiro, const std::vector<std::pair<qint64, QString>> &mostrados, const QString &obraref,
                                const QString &reclamante)
{
    const QString t = ficheiro.findTable(tabela());
    const QString campo = ficheiro.findField(t, QStringLiteral("reclamante"));
    const QString daObra = QStringLiteral("SELECT Id FROM %1 WHERE Id = ? AND %2 = ?")
                               .arg(ficheiro.quotedTable(t), ficheiro.quotedField(t, QStringLiteral("obraref")));
    db::Transaction tr(ficheiro);
    db::SaveResult r;
    for (const auto &[id, mostrado] : mostrados) {
        // A complaint moved to another site is gone from this site's list.
        if (ficheiro.scalar(daObra, {id, obraref}).isNull()) {
            r.outcome = db::SaveResult::Outcome::Gone;
            return r;
        }
        // Built from the name the user was shown and not from a fresh read, so the save has the
        // user's view to compare with the file.
        db::LoadedRecord registo = db::LoadedRecord::fromShown(t, QStringLiteral("Id"), id, {{campo, mostrado}});
        registo.set(campo, reclamante);
        r = registo.save(ficheiro);
        if (!r.saved())
            return r;
    }
    tr.commit();
    return r;
}

// The row is chosen by the Id of antes; the Id in depois plays no part, as campos leaves the key
// out.
db::SaveResult Actualiza(db::Database &ficheiro, const Reclamacao &antes, const Reclamacao &depois)
{
    return EsquemaQualidade::ActualizaLinha(ficheiro, ficheiro.findTable(tabela()), antes.id, campos(ficheiro, antes),
                                         campos(ficheiro, depois));
}

// Replaces a suspended complaint with a new one and notes the new Id on the old. antes is the old
// row as it was read and antiga the same row as edited; antiga is a copy, so the note added here
// does not reach the caller's object. Answers the new Id, or 0 with the reason in resultado.
qint64 ConcluiSuspensao(db::Database &ficheiro, const Reclamacao &antes, Reclamacao antiga, const Reclamacao &nova,
                        db::SaveResult &resultado)
{
    db::Transaction tr(ficheiro);
    // The insert has to come first, because the note on the old complaint quotes the Id it yields.
    const qint64 id = EsquemaQualidade::InsereLinha(ficheiro, ficheiro.findTable(tabela()), campos(ficheiro, nova));
    antiga.observacoes += QStringLiteral("\r\n(Reclamação substituída pela reclamação ID %1)").arg(id);
    resultado = Actualiza(ficheiro, antes, antiga);
    // Refused, the new complaint goes back with the transaction.
    if (!resultado.saved())
        return 0;
    tr.commit();
    return id;
}

// With no mean there is a text of its own, so an absent mean is not shown as a number.
QString TextoTempoMedio(const std::optional<double> &media)
{
    if (!media)
        return Linguagens2::Traduz(9715);
    return Linguagens2::Traduz(9716).arg(FuncoesPublicas::FormataNumero(*media, 0));
}

// Always ten characters with slashes at the third and sixth, the form LeDataConclusao tries first.
// An invalid date gives an empty text, which reads back as not concluded.
QString EscreveDataConclusao(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Tries three readings in turn: the form written by EscreveDataConclusao, then ISO, then the
// general reader. Blank text and text that none can read both answer nothing.
std::optional<QDate> LeDataConclusao(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The form the record writes, read directly: a register reads it on every row.
    if (t.size() == 10 && t.at(2) == QLatin1Char('/') && t.at(5) == QLatin1Char('/')) {
        bool d = false, m = false, a = false;
        // Day, month and year are cut by position: "05/03/2024" gives 05, 03 and 2024, the 5th of
        // March.
        const QDate dia(QStringView(t).mid(6, 4).toInt(&a), QStringView(t).mid(3, 2).toInt(&m), QStringView(t).left(2).toInt(&d));
        // Once all three parts are numbers the answer is final: "31/02/2024" is no day and is not
        // offered to the readers below, which might take it another way. Parts that are not
        // numbers do go on.
        if (d && m && a)
            return dia.isValid() ? std::optional<QDate>(dia) : std::nullopt;
    }
    // ISO, with or without the time the date columns carry.
    const QDate iso = QDate::fromString(t.left(10), Qt::ISODate);
    // The length test comes first so that the eleventh character is looked at only when there is
    // one. "2024-03-05" and "2024-03-05T10:00" both pass, while "2024-03-051" is left to the
    // general reader.
    if (iso.isValid() && (t.size() == 10 || t.at(10) == QLatin1Char(' ') || t.at(10) == QLatin1Char('T')))
        return iso;
    return FuncoesPublicas::LeDataDia(t);
}

// Goes by a readable day and not by mere presence of text: a dataconclusao holding a remark leaves
// the complaint unresolved.
bool Resolvida(const Reclamacao &r) { return LeDataConclusao(r.dataconclusao).has_value(); }

// Depends on the client being told, not on the closing date, so it can differ from Resolvida. A
// complaint told on 10 April is open at 31 March and no longer open at 10 April itself; a
// suspended one is open at any date.
bool AbertaEm(const Reclamacao &r, const QDate &referencia)
{
    return r.suspensa || !r.datacomunicacao || *r.datacomunicacao > referencia;
}

// Days from a to b: 0 for the same day and negative when b comes first.
qint64 Dias(const QDate &a, const QDate &b) { return a.daysTo(b); }

// Up to the closing day when there is one, otherwise up to referencia. Received on 1 March and
// closed on 11 March gives 10, whatever referencia is.
qint64 DiasResposta(const Reclamacao &r, const QDate &referencia)
{
    const std::optional<QDate> fim = LeDataConclusao(r.dataconclusao);
    return Dias(r.data, fim ? *fim : referencia);
}

// Keeps two running sums, the ages and their squares, which is all Media needs.
void SomaIdades::Junta(qint64 d)
{
    idades += d;
    quadrados += d * d;
}

// Each age is weighted by itself, so old complaints pull the mean up: ages 10 and 30 give (100 +
// 900) / 40 = 25, where the plain mean is 20. A sum below 1, as with no complaints or only ones
// from today, has no mean and would otherwise divide by zero.
std::optional<double> SomaIdades::Media() const
{
    if (idades < 1)
        return std::nullopt;
    return double(quadrados) / double(idades);
}

// Resolved complaints are left out altogether, so closing an old one lowers the figure.
std::optional<double> MediaPonderada(const std::vector<Reclamacao> &reclamacoes, const QDate &hoje)
{
    SomaIdades s;
    for (const Reclamacao &r : reclamacoes)
        if (!Resolvida(r))
            s.Junta(Dias(r.data, hoje));
    return s.Media();
}

// One pass that starts a new line whenever obra changes from the row before. The complaints must
// come with each site's rows together; a site met again further on gets a second line.
std::vector<LinhaObra> PorObra(const std::vector<Reclamacao> &reclamacoes, const QDate &referencia)
{
    std::vector<LinhaObra> linhas;
    qint64 somaTodas = 0, somaPorResolver = 0;
    int porResolver = 0;
    // Completes the line being built with its two means. Ages 10 resolved, 20 and 40 unresolved
    // give 70 / 3 = 23.3 over all and 60 / 2 = 30 over the unresolved. With none unresolved,
    // tempoActual keeps its initial value.
    auto fecha = [&] {
        if (linhas.empty())
            return;
        LinhaObra &l = linhas.back();
        l.tempoPonderado = double(somaTodas) / double(l.total);
        if (porResolver > 0)
            l.tempoActual = double(somaPorResolver) / double(porResolver);
    };
    for (size_t i = 0; i < reclamacoes.size(); ++i) {
        const Reclamacao &r = reclamacoes[i];
        if (i == 0 || r.obra != reclamacoes[i - 1].obra) {
            // The line before must be completed while the sums are still its own, ahead of the
            // reset below. On the first row there is no line yet and the call does nothing.
            fecha();
            LinhaObra l;
            l.id = r.id;
            l.obraref = r.obraref;
            l.obra = r.obra;
            linhas.push_back(l);
            somaTodas = somaPorResolver = 0;
            porResolver = 0;
        }
        LinhaObra &l = linhas.back();
        ++l.total;
        const bool aberta = AbertaEm(r, referencia);
        if (aberta) {
            ++l.abertas;
            // Only open complaints raise the mark, so a non-conformity on one no longer open does
            // not show on the site's line.
            if (r.naoconformidade != 0)
                l.naoConformidade = true;
        }
        if (!l.ultimaData.isValid() || r.data > l.ultimaData)
            l.ultimaData = r.data;
        const std::optional<QDate> fim = LeDataConclusao(r.dataconclusao);
        const qint64 dias = Dias(r.data, fim ? *fim : referencia);
        somaTodas += dias;
        // The sums go by the closing date, while abertas goes by AbertaEm, so the two counts of a
        // site may differ.
        if (!fim) {
            somaPorResolver += dias;
            ++porResolver;
        }
    }
    // No change of site follows the last row, so its line is completed here.
    fecha();
    return linhas;
}

} // namespace Reclamacoes
