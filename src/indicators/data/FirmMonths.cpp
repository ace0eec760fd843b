/*
 * Turns the rows of outros into a list of months and writes one field into the months picked from
 * it. Carrega reads and closes the file, then adds the missing months in memory only, so these
 * have no id. Grava takes such months back and gives them a row before it sets the field. Field
 * names are lower-case keys inside Mes and return to the schema's spelling when they enter SQL.
 */
#include "indicators/data/FirmMonths.h"

#include "costcontrol/data/EsquemaControloCustos.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

namespace FirmMonths {

namespace {

using EsquemaControloCustos::Base;

// These names serve directly as keys of Mes::campos, so they must stay lower-case for Mes::campo
// to find them.
const QStringList &mesesTextos()
{
    static const QStringList textos = {QStringLiteral("obrasreclamacao"), QStringLiteral("reclamacoesabertas"),
                                       QStringLiteral("formacaoqualidade"), QStringLiteral("formacaoseguranca"),
                                       QStringLiteral("infraestruturas"), QStringLiteral("marketing")};
    return textos;
}

// The values a month starts with: the texts empty, and what the window adds.
std::map<QString, db::Value> mesesIniciais(Janela janela, const Mes *ultimo)
{
    std::map<QString, db::Value> campos;
    for (const QString &t : mesesTextos())
        campos[t] = db::Value(QString());
    if (janela == Janela::RH)
        campos[QStringLiteral("ntrabalhadores")] = db::Value(0);
    if (janela == Janela::CustosIndiretos)
        for (const QString &c : {QStringLiteral("custosindiretos"), QStringLiteral("faturacaoanual")}) {
            // The two amounts carry on from the stored month before: 1200.5 there starts the new
            // month at 1200.5, while a missing month or a Null starts it at 0.
            const db::Value v = ultimo ? ultimo->campo(c) : db::Value();
            campos[c] = v.isNull() ? db::Value(0.0) : db::Value(v.toDouble());
        }
    return campos;
}

// A field of the table as the file names it; the layer's error for any other name.
QString mesesCampo(const QString &campo)
{
    // The name ends up in SQL text, so only a name from the schema is returned. The counter and
    // data are refused, which keeps a row's key and month from being overwritten through Grava.
    for (const db::FieldDef &f : EsquemaControloCustos::TabelaFirma(Base::Outros, QStringLiteral("outros")).fields)
        if (f.name.compare(campo, Qt::CaseInsensitive) == 0 && f.type != db::FieldType::Counter
            && f.name.compare(QLatin1String("data"), Qt::CaseInsensitive) != 0)
            return f.name;
    throw db::DbError(db::ErrorCode::NoSuchField, QStringLiteral("outros has no field \"%1\".").arg(campo), campo);
}

} // namespace

db::Value Mes::campo(const QString &nome) const
{
    // A field the row lacks gives an empty Value and not an error.
    const auto it = campos.find(nome.toLower());
    return it == campos.end() ? db::Value() : it->second;
}

QString Caminho(const QString &pastaControlo)
{
    return EsquemaControloCustos::CaminhoFicheiroFirma(Base::Outros, pastaControlo);
}

std::vector<Mes> Carrega(const QString &pastaControlo, Janela janela, const QDate &hoje)
{
    std::vector<Mes> meses;
    {
        db::Database ficheiro = db::Database::open(Caminho(pastaControlo), db::Database::Mode::ReadOnly);
        // The filling below compares each row with the next one, so it depends on this date order.
        db::Recordset rs = ficheiro.openRecordset(QStringLiteral("SELECT * FROM outros ORDER BY data, Id"));
        for (; !rs.eof(); rs.moveNext()) {
            Mes m;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QString nome = rs.fieldName(i).toLower();
                if (nome == QLatin1String("id"))
                    m.id = rs.value(i).toLong();
                else if (nome == QLatin1String("data"))
                    m.mes = rs.value(i).isNull() ? QDate() : rs.value(i).toDate().date();
                else
                    m.campos[nome] = rs.value(i);
            }
            // Any day becomes the first of its month, 17 March giving 1 March, so that the
            // comparisons below are between whole months.
            if (m.mes.isValid())
                m.mes = QDate(m.mes.year(), m.mes.month(), 1);
            meses.push_back(std::move(m));
        }
    }
    // Every month from the first stored one to this month is shown: a month without its row
    // (after the last stored one, or between two, once a later month was stored first) starts
    // from the values of the stored month before it.
    const QDate agora(hoje.year(), hoje.month(), 1);
    std::vector<Mes> todos;
    for (std::size_t k = 0; k < meses.size(); ++k) {
        todos.push_back(meses[k]);
        // A row without a valid date stays in the list but no months are counted from it.
        if (!meses[k].mes.isValid())
            continue;
        // The end is exclusive. With January and April stored and today in May, February and March
        // start from January, and May from April. Two rows of the same month add nothing between
        // them.
        const QDate ate = k + 1 < meses.size() && meses[k + 1].mes.isValid() ? meses[k + 1].mes : agora.addMonths(1);
        // The second test matters when the next stored row lies in the future: with April and
        // August stored and today in May, only May is added.
        for (QDate mes = meses[k].mes.addMonths(1); mes < ate && mes <= agora; mes = mes.addMonths(1)) {
            Mes m;
            m.mes = mes;
            m.campos = mesesIniciais(janela, &meses[k]);
            todos.push_back(std::move(m));
        }
    }
    return todos;
}

std::vector<qint64> Grava(const QString &pastaControlo, const std::vector<Mes> &meses,
                          const QString &campo, const db::Value &valor)
{
    // The name is checked before the file is opened, so an unknown field throws with nothing
    // written.
    const QString nome = mesesCampo(campo);
    db::Database ficheiro = EsquemaControloCustos::AbreFicheiroFirma(Base::Outros, pastaControlo);
    const QString actualiza = QStringLiteral("UPDATE outros SET %1 = ? WHERE Id = ?").arg(ficheiro.quotedField(QStringLiteral("outros"), nome));
    std::vector<qint64> ids;
    db::Transaction transaccao(ficheiro);
    for (const Mes &m : meses) {
        std::optional<qint64> id = m.id;
        if (!id) {
            // The month's row may have come from another user since this list was read.
            const db::Value existente = ficheiro.scalar(
                QStringLiteral("SELECT Id FROM outros WHERE data >= ? AND data < ? ORDER BY Id"),
                {db::Value(m.mes), db::Value(m.mes.addMonths(1))});
            // The search takes any day from the first of the month up to the next month's first,
            // so a row dated the 17th is found too. It is reused and its other fields are left as
            // the other user stored them.
            if (!existente.isNull()) {
                id = existente.toLong();
            } else {
                // The new row takes all the starting values the month was shown with. Names, marks
                // and values grow together, so each value meets its own column.
                QStringList campos = {QStringLiteral("data")}, marcas = {QStringLiteral("?")};
                db::Params valores = {db::Value(m.mes)};
                for (const auto &[c, v] : m.campos) {
                    campos << ficheiro.quotedField(QStringLiteral("outros"), mesesCampo(c));
                    marcas << QStringLiteral("?");
                    valores.push_back(v);
                }
                ficheiro.execute(QStringLiteral("INSERT INTO outros (%1) VALUES (%2)").arg(campos.join(u','), marcas.join(u',')),
                                 valores);
                id = ficheiro.lastInsertId();
            }
        }
        // This also runs for a row just inserted, putting valor over the starting value.
        ficheiro.execute(actualiza, {valor, *id});
        ids.push_back(*id);
    }
    // One commit for all months: an error in any of them leaves none changed. The ids answer in
    // the order of meses, so the caller can match them by position.
    transaccao.commit();
    return ids;
}

} // namespace FirmMonths
