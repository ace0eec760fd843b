#include "costcontrol/data/CustosMaoObraMes.h"

#include "common/FuncoesPublicasNumeros.h"
#include "platform/db/RowReader.h"

#include <QHash>
#include <QSet>

namespace CustosMaoObraMes {

using LancamentoMaoObra::Precos;

namespace {

const char *const custosCampos[NumCampos] = {"custosmohoras",       "custosmopunitario", "custosdesln",    "custosdeslpunitario",
                                             "custosalojn",         "custosalojpunitario", "custoseq",     "classqualidade",
                                             "classseguranca",      "classambiente",     "naoconfseguranca"};

QDate custosPrimeiro(const QDate &dia)
{
    return QDate(dia.year(), dia.month(), 1);
}

// The shown figures of the month's stored amounts: each rounded as shown, added in cents.
double custosSomaComoMostrada(const std::vector<double> &valores)
{
    qint64 centimos = 0;
    for (double v : valores)
        centimos += FuncoesPublicas::EmUnidades(v, 2).value_or(0);
    return FuncoesPublicas::DeUnidades(centimos, 2);
}

bool custosSemPrecoHora(const db::Value &hora)
{
    return hora.isNull() || hora.toDouble() == 0;
}

// The proposal of a stored row, read from the site's month before.
std::optional<Precos> custosPropostaGuardada(db::Database &base, const QString &obra, const QDate &mes, const db::Value &hora,
                                             const Regras &regras)
{
    if (!custosSemPrecoHora(hora))
        return std::nullopt;
    return LancamentoMaoObra::PrecosDoMesAnterior(base, obra, mes, regras.seZero);
}

// A month row as one query reads it.
struct custosLinhaLida
{
    qint64 id = 0;
    std::array<db::Value, NumCampos> campos;
    db::Value custoMaoObra;
    Precos precos() const
    {
        return {campos[std::size_t(Campo::PrecoHora)], campos[std::size_t(Campo::PrecoDeslocacao)],
                campos[std::size_t(Campo::PrecoAlojamento)]};
    }
};

bool custosMostra(const Regras &regras, bool todas, const QString &obra, const db::Value &estado, const db::Value &inicio,
                  const db::Value &prazo, const db::Value &prorrogacao, const QDate &dataMes)
{
    if (regras.obras == Regras::Obras::EmExecucao) {
        if (obra.compare(QLatin1String("obra"), Qt::CaseInsensitive) == 0)
            return false;
        return todas || (!estado.isNull() && estado.toLong() == 1);
    }
    if (todas)
        return true;
    // An empty start counts from 1900, an empty term or extension as no days.
    const QDate comeco = inicio.isNull() ? QDate(1900, 1, 1) : inicio.toDate().date();
    const qint64 dias = (prazo.isNull() ? 0 : prazo.toLong()) + (prorrogacao.isNull() ? 0 : prorrogacao.toLong()) + 90;
    return comeco <= dataMes && comeco.addDays(dias) >= dataMes;
}

} // namespace

QString NomeCampo(Campo campo)
{
    return QString::fromLatin1(custosCampos[std::size_t(campo)]);
}

Regras RegrasCustos()
{
    return {Regras::Obras::EmExecucao, Precos{db::Value(8.5), db::Value(150.0), db::Value(250.0)}};
}

Regras RegrasRegisto()
{
    return {Regras::Obras::NoPrazo, std::nullopt};
}

std::optional<Precos> Proposta(const Precos &daLinha, const std::optional<Precos> &anterior, const Regras &regras)
{
    if (!custosSemPrecoHora(daLinha.hora))
        return std::nullopt;
    return LancamentoMaoObra::PrecosDoMesAnterior(anterior, regras.seZero);
}

Mes Carrega(db::Database &controlo, const QDate &dataMes, const Regras &regras, bool todas)
{
    const QDate primeiro = custosPrimeiro(dataMes);
    // A file the labour-cost fields could not be added to (one only read) shows them empty.
    QStringList colunas;
    for (const char *c : custosCampos)
        colunas << (controlo.hasField(QStringLiteral("ObrasMensal"), QString::fromLatin1(c)) ? QString::fromLatin1(c)
                                                                                             : QStringLiteral("NULL"));

    QHash<QString, custosLinhaLida> doMes, anteriores;
    {
        db::RowReader r(controlo,
                        QStringLiteral("SELECT ID, obra, data, custosmo, %1 FROM ObrasMensal WHERE data >= ? AND data < ? "
                                       "ORDER BY ID")
                            .arg(colunas.join(QStringLiteral(", "))),
                        {db::Value(primeiro.addMonths(-1)), db::Value(primeiro.addMonths(1))});
        while (r.next()) {
            QHash<QString, custosLinhaLida> &mes = r.toDay(2) >= primeiro ? doMes : anteriores;
            const QString obra = r.toText(1).toCaseFolded();
            if (mes.contains(obra))
                continue; // the first row by ID is the site's month
            custosLinhaLida &l = mes[obra];
            l.id = r.toLong(0);
            l.custoMaoObra = r.value(3);
            for (int c = 0; c < NumCampos; ++c)
                l.campos[std::size_t(c)] = r.value(4 + c);
        }
    }
    QHash<QString, std::pair<double, double>> totais;
    {
        db::RowReader r(controlo, QStringLiteral("SELECT obra, SUM(custosmo), SUM(custoseq) FROM ObrasMensal GROUP BY obra"));
        while (r.next()) {
            auto &t = totais[r.toText(0).toCaseFolded()];
            t.first += r.toDouble(1);
            t.second += r.toDouble(2);
        }
    }

    Mes mes;
    std::vector<double> maoObra, equipamento;
    db::RowReader r(controlo,
                    QStringLiteral("SELECT obra, Estado, datainicio, prazo, prazoprorrogacao FROM Obras ORDER BY obra, ID"));
    while (r.next()) {
        const QString obra = r.toText(0);
        if (!custosMostra(regras, todas, obra, r.value(1), r.value(2), r.value(3), r.value(4), dataMes))
            continue;
        const QString chave = obra.toCaseFolded();
        Linha linha;
        linha.obra = obra;
        Precos daLinha;
        if (const auto it = doMes.constFind(chave); it != doMes.cend()) {
            linha.id = it->id;
            linha.campos = it->campos;
            linha.custoMaoObra = it->custoMaoObra;
            daLinha = it->precos();
            if (!it->custoMaoObra.isNull())
                maoObra.push_back(it->custoMaoObra.toDouble());
            if (!linha.valor(Campo::Equipamento).isNull())
                equipamento.push_back(linha.valor(Campo::Equipamento).toDouble());
        }
        std::optional<Precos> anterior;
        if (const auto it = anteriores.constFind(chave); it != anteriores.cend())
            anterior = it->precos();
        if (const std::optional<Precos> p = Proposta(daLinha, anterior, regras)) {
            linha.campos[std::size_t(Campo::PrecoHora)] = p->hora;
            linha.campos[std::size_t(Campo::PrecoDeslocacao)] = p->deslocacao;
            linha.campos[std::size_t(Campo::PrecoAlojamento)] = p->alojamento;
            linha.proposta = true;
        }
        const auto t = totais.value(chave);
        linha.maoObraTotal = t.first;
        linha.equipamentoTotal = t.second;
        mes.linhas.push_back(std::move(linha));
    }
    mes.maoObra = custosSomaComoMostrada(maoObra);
    mes.equipamento = custosSomaComoMostrada(equipamento);
    return mes;
}

void Grava(db::Database &controlo, const QDate &dataMes, const QStringList &obras, Campo campo, const db::Value &valor,
           const Regras &regras)
{
    const QDate primeiro = custosPrimeiro(dataMes);
    const QString sql = QStringLiteral("UPDATE ObrasMensal SET %1 = ? WHERE ID = ?").arg(NomeCampo(campo));
    db::Transaction t(controlo);
    for (const QString &obra : obras) {
        std::optional<qint64> id = LancamentoMaoObra::LinhaDoMes(controlo, obra, primeiro);
        if (!id)
            id = LancamentoMaoObra::CriaLinhaDoMes(controlo, obra, primeiro);
        const db::Value hora = controlo.scalar(QStringLiteral("SELECT custosmopunitario FROM ObrasMensal WHERE ID = ?"), {*id});
        if (const std::optional<Precos> p = custosPropostaGuardada(controlo, obra, primeiro, hora, regras))
            controlo.execute(QStringLiteral("UPDATE ObrasMensal SET custosmopunitario = ?, custosdeslpunitario = ?, "
                                                "custosalojpunitario = ? WHERE ID = ?"),
                                 {p->hora, p->deslocacao, p->alojamento, *id});
        controlo.execute(sql, {valor, *id});
        LancamentoMaoObra::RecalculaCusto(controlo, *id);
    }
    t.commit();
}

QStringList Importa(const std::vector<LancamentoMaoObra::RegistoDia> &dias, db::Database &controlo, const QDate &dataMes,
                    const Regras &regras)
{
    const QDate primeiro = custosPrimeiro(dataMes);
    const std::vector<LancamentoMaoObra::ObraMes> obras = LancamentoMaoObra::HorasPorObra(dias, primeiro);
    LancamentoMaoObra::Lanca(controlo, primeiro, obras,
                             [&regras](db::Database &base, const QString &obra, const QDate &mes, const Precos &daLinha, bool) {
                                 return custosPropostaGuardada(base, obra, mes, daLinha.hora, regras);
                             });
    QSet<QString> conhecidas;
    {
        db::RowReader r(controlo, QStringLiteral("SELECT obra FROM Obras"));
        while (r.next())
            conhecidas.insert(r.toText(0).toCaseFolded());
    }
    QStringList desconhecidas;
    for (const LancamentoMaoObra::ObraMes &o : obras)
        if (!conhecidas.contains(o.obra.toCaseFolded()))
            desconhecidas << o.obra;
    return desconhecidas;
}

} // namespace CustosMaoObraMes
