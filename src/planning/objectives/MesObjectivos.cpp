#include "planning/objectives/MesObjectivos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/RegraCodigoObra.h"
#include "platform/db/RowReader.h"
#include "platform/db/Schema.h"

#include <cmath>

namespace objectivos {

namespace {

const QString kFolhas = QStringLiteral("ObjetivosObra2");

// A count as the summary reads it: a number typed with either decimal separator, to the nearest
// whole (halves to the even one); nothing for any other text.
std::optional<double> contagem(const QString &texto)
{
    const std::optional<double> v = FuncoesPublicas::LeNumeroSimples(texto);
    if (!v)
        return std::nullopt;
    return std::nearbyint(*v);
}

QString percentagem(double valor)
{
    return FuncoesPublicas::FormataNumero(valor, 0) + QLatin1Char('%');
}

QString texto(const db::RowReader &r, int i)
{
    return r.isNull(i) ? QString() : r.toText(i);
}

} // namespace

QString TextoMes(const QDate &mes)
{
    return QDate(mes.year(), mes.month(), 1).toString(QStringLiteral("dd-MM-yyyy"));
}

QString CampoColuna(int coluna)
{
    switch (coluna) {
    case 1: return QStringLiteral("item");
    case 2: return QStringLiteral("tarefa");
    case 3: return QStringLiteral("resultado");
    case 4: return QStringLiteral("obs");
    default: return {};
    }
}

QString CampoContagem(Contagem c)
{
    static const char *const nomes[] = {"compras1", "compras2", "bam1", "bam2", "tm1", "tm2"};
    return QString::fromLatin1(nomes[int(c)]);
}

QString CampoNota(Nota n)
{
    static const char *const nomes[] = {"compras", "bam", "tm", "obs"};
    return QString::fromLatin1(nomes[int(n)]);
}

Titulo FormataTitulo(const QString &tarefa)
{
    qsizetype i = 0;
    while (i < tarefa.size() && tarefa.at(i) == QLatin1Char(' '))
        ++i;
    const QString sem = tarefa.mid(i);
    if (tarefa.endsWith(QLatin1Char(':')))
        return {sem, true};
    return {QStringLiteral("  ") + sem, false};
}

QString MediaResultados(const QStringList &resultados)
{
    static const QStringList validos = {QStringLiteral("0%"), QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                                        QStringLiteral("100%")};
    int soma = 0;
    int n = 0;
    for (const QString &r : resultados) {
        for (int i = 0; i < validos.size(); ++i)
            if (r.compare(validos.at(i), Qt::CaseInsensitive) == 0) {
                soma += 25 * i;
                ++n;
                break;
            }
    }
    if (n == 0)
        return {};
    return percentagem(double(soma) / n);
}

Resumo CalculaResumo(const std::array<QString, NumeroContagens> &contagens, const QString &media)
{
    Resumo r;
    double soma = 0;
    double itens = 0;
    QString semPercentagem = media;
    semPercentagem.remove(QLatin1Char('%'));
    if (const std::optional<double> o = FuncoesPublicas::LeNumeroSimples(semPercentagem)) {
        soma += *o / 100.0;
        itens += 1;
    }
    // Material approvals and extra works weigh half, in the sum as in the number of items, so
    // that a month complete in everything comes to 100 %.
    const double pesos[] = {1.0, 0.5, 0.5};
    for (int par = 0; par < 3; ++par) {
        const std::optional<double> f = contagem(contagens[std::size_t(2 * par)]);
        if (!f)
            continue;
        const double s = contagem(contagens[std::size_t(2 * par + 1)]).value_or(0.0);
        const double peso = pesos[par];
        itens += peso;
        if (s == 0) {
            r.percentagens[std::size_t(par)] = QStringLiteral("100%");
            soma += peso;
        } else if (*f + s != 0) {
            r.percentagens[std::size_t(par)] = percentagem(*f * 100.0 / (*f + s));
            soma += peso * *f / (*f + s);
        }
    }
    r.classificacao = itens == 0 ? QStringLiteral("--") : percentagem(soma / itens * 100.0);
    return r;
}

MesObjectivos::MesObjectivos(db::Database &base, QString obra, const QDate &mes)
    : m_base(base), m_obra(std::move(obra)), m_mes(mes.year(), mes.month(), 1)
{
}

void MesObjectivos::carrega()
{
    const QString data = TextoMes(m_mes);
    std::vector<Linha> linhas;
    {
        db::RowReader r(m_base,
                        QStringLiteral("SELECT ID, item, tarefa, resultado, obs, ordem FROM ObjetivosObra "
                                       "WHERE %1 AND data = ? ORDER BY ordem, ID")
                            .arg(RegraCodigoObra::Sql(QStringLiteral("obra"))),
                        {RegraCodigoObra::Parametro(m_obra), data});
        while (r.next()) {
            Linha l;
            l.id = r.toLong(0);
            l.item = texto(r, 1);
            l.tarefa = texto(r, 2);
            l.resultado = texto(r, 3);
            l.obs = texto(r, 4);
            if (!r.isNull(5))
                l.ordem = r.toLong(5);
            linhas.push_back(std::move(l));
        }
    }
    Folha folha;
    {
        db::RowReader r(m_base,
                        QStringLiteral("SELECT ID, resultado, compras1, compras2, bam1, bam2, tm1, tm2, compras, bam, tm, obs "
                                       "FROM ObjetivosObra2 WHERE %1 AND data = ? ORDER BY ID LIMIT 1")
                            .arg(RegraCodigoObra::Sql(QStringLiteral("obra"))),
                        {RegraCodigoObra::Parametro(m_obra), data});
        if (r.next()) {
            folha.id = r.toLong(0);
            folha.resultado = texto(r, 1);
            for (int i = 0; i < NumeroContagens; ++i)
                folha.contagens[std::size_t(i)] = texto(r, 2 + i);
            for (int i = 0; i < NumeroNotas; ++i)
                folha.notas[std::size_t(i)] = texto(r, 2 + NumeroContagens + i);
        }
    }
    m_linhas = std::move(linhas);
    m_folha = std::move(folha);
}

const Linha *MesObjectivos::linha(qint64 id) const
{
    for (const Linha &l : m_linhas)
        if (l.id == id)
            return &l;
    return nullptr;
}

void MesObjectivos::guardaSeVazio()
{
    const QString data = TextoMes(m_mes);
    const db::Params chave{RegraCodigoObra::Parametro(m_obra), data};
    const qint64 linhas = m_base.scalar(QStringLiteral("SELECT COUNT(*) FROM ObjetivosObra WHERE %1 AND data = ?").arg(RegraCodigoObra::Sql(QStringLiteral("obra"))), chave).toLong();
    const qint64 folhas = m_base.scalar(QStringLiteral("SELECT COUNT(*) FROM ObjetivosObra2 WHERE %1 AND data = ?").arg(RegraCodigoObra::Sql(QStringLiteral("obra"))), chave).toLong();
    if (linhas == 0 && folhas == 0)
        for (int r = PrimeiraLinhaGrelha; r < PrimeiraLinhaGrelha + LinhasIniciais; ++r)
            m_base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ObjetivosObra (obra, data, tarefa, obs, ordem) VALUES (?, ?, '', '', ?)"),
                           {m_obra, data, qint64(r)});
    if (folhas == 0)
        m_base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ObjetivosObra2 (obra, data) VALUES (?, ?)"), chave);
}

void MesObjectivos::garante()
{
    db::Transaction t(m_base);
    guardaSeVazio();
    t.commit();
    carrega();
}

db::SaveResult MesObjectivos::gravaCampo(qint64 id, int coluna, const QString &texto, qint64 ordem)
{
    db::SaveResult r;
    r.key = id;
    const QString campo = CampoColuna(coluna);
    if (campo.isEmpty())
        return r;
    db::Transaction t(m_base);
    guardaSeVazio();
    if (id == 0) {
        // A new line as the month's first lines are made: blank activity and notes, no item or
        // result; then the typed field.
        db::Params campos{db::Value(), QString(), db::Value(), QString()};
        campos[std::size_t(coluna - 1)] = texto;
        m_base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ObjetivosObra (obra, data, item, tarefa, resultado, obs, ordem) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {m_obra, TextoMes(m_mes), campos[0], campos[1], campos[2], campos[3], ordem});
        r.key = m_base.lastInsertId();
    } else {
        std::vector<std::pair<QString, db::Value>> lido;
        if (const Linha *l = linha(id)) {
            const QString *campos[] = {&l->item, &l->tarefa, &l->resultado, &l->obs};
            lido.push_back({campo, *campos[coluna - 1]});
        }
        db::LoadedRecord registo = db::LoadedRecord::fromRead(QStringLiteral("ObjetivosObra"), QStringLiteral("ID"), id, lido);
        registo.set(campo, texto);
        r = registo.save(m_base);
        if (!r.saved())
            return r;
    }
    t.commit();
    carrega();
    return r;
}

void MesObjectivos::insere(qint64 antes, qint64 ordem)
{
    db::Transaction t(m_base);
    guardaSeVazio();
    if (antes != 0) {
        bool seguinte = false;
        for (const Linha &l : m_linhas) {
            seguinte = seguinte || l.id == antes;
            if (seguinte)
                m_base.execute(db::Replacement::batch("lines below an inserted one move down"), QStringLiteral("UPDATE ObjetivosObra SET ordem = COALESCE(ordem, 0) + 1 WHERE ID = ?"), {l.id});
        }
    }
    m_base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ObjetivosObra (obra, data, tarefa, resultado, obs, ordem) VALUES (?, ?, '', '', '', ?)"),
                   {m_obra, TextoMes(m_mes), ordem});
    t.commit();
    carrega();
}

void MesObjectivos::elimina(qint64 id)
{
    m_base.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM ObjetivosObra WHERE ID = ?"), {id});
    carrega();
}

db::SaveResult MesObjectivos::troca(qint64 a, qint64 ordemA, qint64 b, qint64 ordemB)
{
    db::Transaction t(m_base);
    // Each line takes its new order while it still holds the one the month was read with.
    for (const auto &[id, ordem] : {std::pair{a, ordemA}, std::pair{b, ordemB}}) {
        std::vector<std::pair<QString, db::Value>> lida;
        if (const Linha *l = linha(id))
            lida.push_back({QStringLiteral("ordem"), l->ordem ? db::Value(*l->ordem) : db::Value()});
        db::LoadedRecord registo = db::LoadedRecord::fromRead(QStringLiteral("ObjetivosObra"), QStringLiteral("ID"), id, lida);
        registo.set(QStringLiteral("ordem"), ordem);
        const db::SaveResult r = registo.save(m_base);
        if (!r.saved())
            return r;
    }
    t.commit();
    carrega();
    return {};
}

db::SaveResult MesObjectivos::gravaFolha(const std::vector<std::pair<QString, QString>> &campos, bool resultadoLido)
{
    db::Transaction t(m_base);
    guardaSeVazio();
    const qint64 folha = m_base.scalar(QStringLiteral("SELECT MIN(ID) FROM ObjetivosObra2 WHERE %1 AND data = ?").arg(RegraCodigoObra::Sql(QStringLiteral("obra"))),
                                       {RegraCodigoObra::Parametro(m_obra), TextoMes(m_mes)})
                             .toLong();
    // Each field is checked against the sheet as the window showed it: blank for a sheet not
    // stored then. The average worked out after a line was saved is written over whatever it was.
    std::vector<std::pair<QString, db::Value>> lidos;
    if (resultadoLido)
        lidos.push_back({QStringLiteral("resultado"), m_folha.resultado});
    for (int i = 0; i < NumeroContagens; ++i)
        lidos.push_back({CampoContagem(Contagem(i)), m_folha.contagens[std::size_t(i)]});
    for (int i = 0; i < NumeroNotas; ++i)
        lidos.push_back({CampoNota(Nota(i)), m_folha.notas[std::size_t(i)]});
    db::LoadedRecord registo = db::LoadedRecord::fromRead(kFolhas, QStringLiteral("ID"), folha, lidos);
    for (const auto &[campo, valor] : campos)
        registo.set(campo, valor);
    const db::SaveResult r = registo.save(m_base);
    if (!r.saved())
        return r;
    t.commit();
    carrega();
    return r;
}

db::SaveResult MesObjectivos::gravaContagens(const std::array<QString, NumeroContagens> &contagens, const QString &resultado)
{
    std::vector<std::pair<QString, QString>> campos{{QStringLiteral("resultado"), resultado}};
    for (int i = 0; i < NumeroContagens; ++i)
        if (contagens[std::size_t(i)] != m_folha.contagens[std::size_t(i)])
            campos.push_back({CampoContagem(Contagem(i)), contagens[std::size_t(i)]});
    return gravaFolha(campos, true);
}

db::SaveResult MesObjectivos::gravaResultado(const QString &resultado)
{
    if (m_folha.id && resultado == m_folha.resultado)
        return {};
    return gravaFolha({{QStringLiteral("resultado"), resultado}}, false);
}

db::SaveResult MesObjectivos::gravaNotas(const std::array<QString, NumeroNotas> &notas)
{
    std::vector<std::pair<QString, QString>> campos;
    for (int i = 0; i < NumeroNotas; ++i)
        if (notas[std::size_t(i)] != m_folha.notas[std::size_t(i)])
            campos.push_back({CampoNota(Nota(i)), notas[std::size_t(i)]});
    if (campos.empty())
        return {};
    return gravaFolha(campos, false);
}

std::vector<ObraPlaneada> ObrasPlaneadas(const db::Database &base)
{
    std::vector<ObraPlaneada> obras;
    db::RowReader r(base, QStringLiteral("SELECT obra, donoobra FROM Obras WHERE estado = ? AND controleplaneamento = ? ORDER BY obra"),
                    {true, true});
    while (r.next()) {
        const QString obra = texto(r, 0);
        // Rows without a code, and the heading row some files keep, are not sites.
        if (obra.trimmed().isEmpty() || obra.trimmed().compare(QLatin1String("Obra"), Qt::CaseInsensitive) == 0)
            continue;
        obras.push_back({obra, texto(r, 1)});
    }
    return obras;
}

int ObraSeguinte(const std::vector<ObraPlaneada> &obras, const QString &obra, int passo)
{
    const int n = int(obras.size());
    if (n == 0)
        return -1;
    int aqui = -1;
    for (int i = 0; i < n; ++i)
        if (obras[std::size_t(i)].obra.compare(obra, Qt::CaseInsensitive) == 0) {
            aqui = i;
            break;
        }
    if (aqui < 0)
        return passo > 0 ? 0 : n - 1;
    return passo > 0 ? (aqui + 1) % n : (aqui + n - 1) % n;
}

void GaranteIndiceFolhas(db::Database &base)
{
    if (base.isReadOnly())
        return;
    const std::optional<db::TableDef> tabela = base.tableDef(kFolhas);
    if (!tabela)
        return;
    for (const db::IndexDef &i : tabela->indexes)
        if (i.unique && i.fields.size() == 2 && i.fields.contains(QStringLiteral("obra"), Qt::CaseInsensitive) &&
            i.fields.contains(QStringLiteral("data"), Qt::CaseInsensitive))
            return;
    const db::Value repetido =
        base.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT obra, data FROM ObjetivosObra2 GROUP BY obra, data HAVING COUNT(*) > 1) r"));
    if (repetido.toLong() > 0)
        return;
    base.createIndex(tabela->name, {QStringLiteral("ObjetivosObra2Mes"), {QStringLiteral("obra"), QStringLiteral("data")}, false, true});
}

} // namespace objectivos
