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

std::vector<db::AheadRead> LeiturasCarrega(db::Database &controlo, const QDate &dataMes)
{
    const QDate primeiro = custosPrimeiro(dataMes);
    // A file the labour-cost fields could not be added to (one only read) shows them empty.
    QStringList colunas;
    for (const char *c : custosCampos)
        colunas << (controlo.hasField(QStringLiteral("ObrasMensal"), QString::fromLatin1(c)) ? QString::fromLatin1(c)
                                                                                             : QStringLiteral("NULL"));
    return {{QStringLiteral("SELECT ID, obra, data, custosmo, %1 FROM ObrasMensal WHERE data >= ? AND data < ? ORDER BY ID")
                 .arg(colunas.join(QStringLiteral(", "))),
             {db::Value(primeiro.addMonths(-1)), db::Value(primeiro.addMonths(1))}},
            {QStringLiteral("SELECT obra, SUM(custosmo), SUM(custoseq) FROM ObrasMensal GROUP BY obra")},
            {QStringLiteral("SELECT obra, Estado, datainicio, prazo, prazoprorrogacao FROM Obras ORDER BY obra, ID")}};
}

Mes Carrega(db::Database &controlo, const QDate &dataMes, const Regras &regras, bool todas)
{
    return Carrega(controlo, dataMes, regras, todas, false);
}

Mes Carrega(db::Database &controlo, const QDate &dataMes, const Regras &regras, bool todas, bool ditas)
{
    const QDate primeiro = custosPrimeiro(dataMes);
    // The month's rows, the sites' totals and the sites, read together.
    const std::vector<db::AheadRead> leituras = LeiturasCarrega(controlo, dataMes);
    if (!ditas)
        controlo.readAhead(leituras);

    QHash<QString, custosLinhaLida> doMes, anteriores;
    {
        db::RowReader r(controlo, leituras[0].sql, leituras[0].params);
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
        db::RowReader r(controlo, leituras[1].sql);
        while (r.next()) {
            auto &t = totais[r.toText(0).toCaseFolded()];
            t.first += r.toDouble(1);
            t.second += r.toDouble(2);
        }
    }

    Mes mes;
    std::vector<double> maoObra, equipamento;
    db::RowReader r(controlo, leituras[2].sql);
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

db::SaveResult Grava(db::Database &controlo, const QDate &dataMes, const std::vector<Linha> &lidas, Campo campo,
                     const db::Value &valor, const Regras &regras, const std::vector<db::AheadRead> &depois)
{
    const QDate primeiro = custosPrimeiro(dataMes);
    const QString nome = NomeCampo(campo);
    const bool preco = campo == Campo::PrecoHora || campo == Campo::PrecoDeslocacao || campo == Campo::PrecoAlojamento;
    const std::array<const char *, 6> &camposCusto = LancamentoMaoObra::CamposCusto();
    // The typed figure's place among those of the labour cost, -1 when it is none of them.
    int noCusto = -1;
    for (std::size_t i = 0; i < camposCusto.size(); ++i)
        if (nome == QLatin1String(camposCusto[i]))
            noCusto = int(i);
    db::Transaction t(controlo);
    // The sites that had no row when the month was read: whether another user added it since, and
    // the prices of their month before, read together before anything is written.
    std::vector<db::AheadRead> leituras;
    for (const Linha &lida : lidas)
        if (!lida.id) {
            leituras.push_back(LancamentoMaoObra::LeituraLinhaDoMes(lida.obra, primeiro));
            leituras.push_back(LancamentoMaoObra::LeituraPrecosDoMesAnterior(lida.obra, primeiro));
        }
    if (!leituras.empty()) {
        controlo.prepareWriteAhead(db::NewRecord{}, LancamentoMaoObra::InsercaoLinhaDoMes());
        controlo.readAhead(leituras);
    }
    std::vector<std::optional<qint64>> ids;
    std::vector<std::optional<Precos>> propostasNovas;
    for (const Linha &lida : lidas) {
        ids.push_back(lida.id ? lida.id : LancamentoMaoObra::LinhaDoMes(controlo, lida.obra, primeiro));
        // A row still missing is made with every figure 0: its hourly price 0 takes the proposal.
        propostasNovas.push_back(ids.back() ? std::nullopt : custosPropostaGuardada(controlo, lida.obra, primeiro, db::Value(0.0), regras));
    }
    for (std::size_t k = 0; k < lidas.size(); ++k) {
        const Linha &lida = lidas[k];
        std::optional<qint64> id = ids[k];
        if (!id) {
            // Written whole in one insert: its proposed prices, then the typed figure over them,
            // and the labour cost of the row it makes.
            std::vector<std::pair<QString, db::Value>> valores;
            LancamentoMaoObra::FigurasCusto figuras = {db::Value(0.0), db::Value(0.0), db::Value(0.0),
                                                       db::Value(0.0), db::Value(0.0), db::Value(0.0)};
            if (const std::optional<Precos> &p = propostasNovas[k]) {
                valores = {{QStringLiteral("custosmopunitario"), p->hora},
                           {QStringLiteral("custosdeslpunitario"), p->deslocacao},
                           {QStringLiteral("custosalojpunitario"), p->alojamento}};
                figuras[1] = p->hora;
                figuras[3] = p->deslocacao;
                figuras[5] = p->alojamento;
            }
            std::erase_if(valores, [&](const auto &v) { return v.first == nome; });
            valores.emplace_back(nome, valor);
            if (noCusto >= 0)
                figuras[std::size_t(noCusto)] = valor;
            valores.emplace_back(QStringLiteral("custosmo"), LancamentoMaoObra::CustoMaoObra(figuras));
            LancamentoMaoObra::CriaLinhaDoMes(controlo, lida.obra, primeiro, valores);
            continue;
        }
        std::vector<std::pair<QString, db::Value>> lido;
        if (lida.id) {
            // A carried price was shown, not stored: there is nothing of it to have moved.
            if (!(lida.proposta && preco))
                lido.emplace_back(nome, lida.valor(campo));
        } else {
            // No row when the month was read: the one another user added meanwhile holds what this
            // user saw while its field is still blank, or the carried price shown.
            const db::Value agora = controlo.scalar(QStringLiteral("SELECT %1 FROM ObrasMensal WHERE ID = ?").arg(nome), {*id});
            const bool vazio = agora.isNull() || (agora.type() == db::Value::Type::Text ? agora.toText().isEmpty() : agora.toDouble() == 0);
            lido.emplace_back(nome, vazio || db::sameStoredValue(agora, lida.valor(campo)) ? agora : lida.valor(campo));
        }
        db::LoadedRecord registo = db::LoadedRecord::fromRead(QStringLiteral("ObrasMensal"), QStringLiteral("ID"), *id, lido);
        registo.set(nome, valor);
        const QString obra = lida.obra;
        // The figures the labour cost and the proposal come from, read with the stored row: its
        // own six, and the prices of its month before.
        std::array<int, 6> figuraLida{};
        for (std::size_t i = 0; i < camposCusto.size(); ++i)
            figuraLida[i] = registo.readAlongside(QStringLiteral("SELECT %1 FROM ObrasMensal WHERE ID = ?").arg(QLatin1String(camposCusto[i])), {*id});
        std::array<int, 3> anteriorLido{};
        const db::AheadRead anterior = LancamentoMaoObra::LeituraPrecosDoMesAnterior(obra, primeiro);
        for (int i = 0; i < 3; ++i)
            anteriorLido[std::size_t(i)] = registo.readAlongside(
                QStringLiteral("SELECT %1 FROM (%2) anterior").arg(QLatin1String(camposCusto[std::size_t(2 * i + 1)]), anterior.sql),
                anterior.params);
        std::optional<Precos> proposto;
        // A row without an hourly price first takes its proposal, so that the typed figure is
        // priced as shown; the typed price, written after, stands over the carried one.
        const auto proposta = [&](db::Database &base, db::LoadedRecord &r) {
            proposto.reset();
            if (!custosSemPrecoHora(r.alongside(figuraLida[1])))
                return QString();
            std::optional<Precos> doAnterior;
            if (!r.alongside(anteriorLido[0]).isNull())
                doAnterior = Precos{r.alongside(anteriorLido[0]), r.alongside(anteriorLido[1]), r.alongside(anteriorLido[2])};
            proposto = LancamentoMaoObra::PrecosDoMesAnterior(doAnterior, regras.seZero);
            if (proposto)
                base.executeDeferred(db::Replacement::upkeep("a month without prices takes its proposed ones"),
                                     QStringLiteral("UPDATE ObrasMensal SET custosmopunitario = ?, custosdeslpunitario = ?, "
                                                    "custosalojpunitario = ? WHERE ID = ?"),
                                     {proposto->hora, proposto->deslocacao, proposto->alojamento, r.key()});
            return QString();
        };
        // The labour cost of what the save leaves in the row: the figures read, the proposal over
        // them, the typed figure over both.
        const auto custo = [&](db::Database &base, const db::Value &chave) {
            LancamentoMaoObra::FigurasCusto figuras;
            for (std::size_t i = 0; i < figuras.size(); ++i)
                figuras[i] = registo.alongside(figuraLida[i]);
            if (proposto) {
                figuras[1] = proposto->hora;
                figuras[3] = proposto->deslocacao;
                figuras[5] = proposto->alojamento;
            }
            if (noCusto >= 0)
                figuras[std::size_t(noCusto)] = valor;
            LancamentoMaoObra::GravaCusto(base, chave.toLong(), figuras);
        };
        const db::SaveResult r = registo.save(controlo, proposta, custo);
        if (!r.saved())
            return r;
    }
    controlo.readAheadAtCommit(depois);
    t.commit();
    return {};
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
