#include "indicators/data/MesesFirma.h"

#include "costcontrol/data/EsquemaControloCustos.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

namespace MesesFirma {

namespace {

using EsquemaControloCustos::Base;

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
            const db::Value v = ultimo ? ultimo->campo(c) : db::Value();
            campos[c] = v.isNull() ? db::Value(0.0) : db::Value(v.toDouble());
        }
    return campos;
}

// A field of the table as the file names it; the layer's error for any other name.
QString mesesCampo(const QString &campo)
{
    for (const db::FieldDef &f : EsquemaControloCustos::TabelaFirma(Base::Outros, QStringLiteral("outros")).fields)
        if (f.name.compare(campo, Qt::CaseInsensitive) == 0 && f.type != db::FieldType::Counter
            && f.name.compare(QLatin1String("data"), Qt::CaseInsensitive) != 0)
            return f.name;
    throw db::DbError(db::ErrorCode::NoSuchField, QStringLiteral("outros has no field \"%1\".").arg(campo), campo);
}

} // namespace

db::Value Mes::campo(const QString &nome) const
{
    const auto it = campos.find(nome.toLower());
    return it == campos.end() ? db::Value() : it->second;
}

QString Caminho(const QString &pastaControlo)
{
    return EsquemaControloCustos::CaminhoFicheiroFirma(Base::Outros, pastaControlo);
}

namespace {

// The stored months read while a UmaLeitura lives, by the file's path.
std::optional<std::map<QString, std::vector<Mes>>> &mesesLidos()
{
    thread_local std::optional<std::map<QString, std::vector<Mes>>> lidos;
    return lidos;
}

// The stored months in date order, as the table holds them.
std::vector<Mes> mesesGuardados(const QString &caminho)
{
    if (mesesLidos())
        if (const auto i = mesesLidos()->find(caminho); i != mesesLidos()->end())
            return i->second;
    std::vector<Mes> meses;
    {
        db::Database ficheiro = db::Database::open(caminho, db::Database::Mode::ReadOnly);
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
            if (m.mes.isValid())
                m.mes = QDate(m.mes.year(), m.mes.month(), 1);
            meses.push_back(std::move(m));
        }
    }
    if (mesesLidos())
        mesesLidos()->emplace(caminho, meses);
    return meses;
}

} // namespace

UmaLeitura::UmaLeitura() : m_exterior(!mesesLidos())
{
    if (m_exterior)
        mesesLidos().emplace();
}

UmaLeitura::~UmaLeitura()
{
    if (m_exterior)
        mesesLidos().reset();
}

std::vector<Mes> Carrega(const QString &pastaControlo, Janela janela, const QDate &hoje)
{
    const std::vector<Mes> meses = mesesGuardados(Caminho(pastaControlo));
    // Every month from the first stored one to this month is shown: a month without its row
    // (after the last stored one, or between two, once a later month was stored first) starts
    // from the values of the stored month before it.
    const QDate agora(hoje.year(), hoje.month(), 1);
    std::vector<Mes> todos;
    for (std::size_t k = 0; k < meses.size(); ++k) {
        todos.push_back(meses[k]);
        if (!meses[k].mes.isValid())
            continue;
        const QDate ate = k + 1 < meses.size() && meses[k + 1].mes.isValid() ? meses[k + 1].mes : agora.addMonths(1);
        for (QDate mes = meses[k].mes.addMonths(1); mes < ate && mes <= agora; mes = mes.addMonths(1)) {
            Mes m;
            m.mes = mes;
            m.campos = mesesIniciais(janela, &meses[k]);
            todos.push_back(std::move(m));
        }
    }
    return todos;
}

Gravacao Grava(const QString &pastaControlo, const std::vector<Mes> &meses,
               const std::vector<std::pair<QString, db::Value>> &valores)
{
    Gravacao g;
    db::Database ficheiro = EsquemaControloCustos::AbreFicheiroFirma(Base::Outros, pastaControlo);
    db::Transaction transaccao(ficheiro);
    for (const Mes &m : meses) {
        std::optional<qint64> id = m.id;
        if (!id) {
            // The month's row may have come from another user since this list was read.
            const db::Value existente = ficheiro.scalar(
                QStringLiteral("SELECT Id FROM outros WHERE data >= ? AND data < ? ORDER BY Id"),
                {db::Value(m.mes), db::Value(m.mes.addMonths(1))});
            if (!existente.isNull())
                id = existente.toLong();
        }
        std::vector<std::pair<QString, db::Value>> mostrados;
        for (const auto &[c, v] : m.campos)
            mostrados.emplace_back(mesesCampo(c), v);
        db::LoadedRecord registo = id ? db::LoadedRecord::fromRead(QStringLiteral("outros"), QStringLiteral("Id"), *id, mostrados)
                                      : db::LoadedRecord::fresh(QStringLiteral("outros"), QStringLiteral("Id"));
        if (registo.isNew()) {
            registo.set(QStringLiteral("data"), db::Value(m.mes));
            for (const auto &[c, v] : mostrados)
                registo.set(c, v);
        }
        for (const auto &[c, v] : valores)
            registo.set(mesesCampo(c), v);
        g.resultado = registo.save(ficheiro);
        if (!g.resultado.saved()) {
            g.ids.clear();
            return g; // the transaction goes back: nothing written
        }
        g.ids.push_back(g.resultado.key.toLong());
    }
    transaccao.commit();
    return g;
}

} // namespace MesesFirma
