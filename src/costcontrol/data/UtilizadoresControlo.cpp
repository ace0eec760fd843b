#include "costcontrol/data/UtilizadoresControlo.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <QSet>

namespace UtilizadoresControlo {

namespace {

const QString utilizadoresTabela = QStringLiteral("responsaveis");
// The colour a new person starts with, before the quality system's responsibles window gives
// another.
constexpr int utilizadoresCinzento = 220;

QString utilizadoresNomeCampo(Campo campo)
{
    switch (campo) {
    case Campo::Computador: return QStringLiteral("computador");
    case Campo::Nome: return QStringLiteral("nome");
    case Campo::Email: return QStringLiteral("email");
    case Campo::CorR: return QStringLiteral("corR");
    case Campo::CorG: return QStringLiteral("corG");
    case Campo::CorB: return QStringLiteral("corB");
    }
    return {};
}

// The longest text the field takes, in characters as the engine counts them; 0 for no limit.
int utilizadoresLimite(db::Database &controlo, const QString &campo)
{
    const std::optional<db::TableDef> def = controlo.tableDef(utilizadoresTabela);
    if (!def)
        throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("No table responsaveis"), utilizadoresTabela);
    const db::FieldDef *f = def->field(campo);
    if (!f)
        throw db::DbError(db::ErrorCode::NoSuchField, QStringLiteral("No field responsaveis.") + campo, campo);
    return f->effectiveSize();
}

} // namespace

std::vector<Utilizador> Lista(db::Database &controlo)
{
    std::vector<Utilizador> lista;
    db::Recordset linhas = controlo.openRecordset(QStringLiteral("SELECT ID, computador, nome, email, corR, corG, corB FROM responsaveis ORDER BY ID"));
    for (; !linhas.eof(); linhas.moveNext())
        lista.push_back({linhas.value(0).toLong(), linhas.value(1).toText(), linhas.value(2).toText(), linhas.value(3).toText(),
                         int(linhas.value(4).toLong()), int(linhas.value(5).toLong()), int(linhas.value(6).toLong())});
    return lista;
}

qint64 Insere(db::Database &controlo)
{
    controlo.execute(QStringLiteral("INSERT INTO responsaveis (computador, nome, email, corR, corG, corB) VALUES (?, ?, ?, ?, ?, ?)"),
                     {QString(), QString(), QString(), utilizadoresCinzento, utilizadoresCinzento, utilizadoresCinzento});
    return controlo.lastInsertId();
}

bool Elimina(db::Database &controlo, qint64 id)
{
    return controlo.execute(QStringLiteral("DELETE FROM responsaveis WHERE ID = ?"), {id}) > 0;
}

namespace {

// The rows to write: with the text each showed, or none for a row written as it comes.
Resultado utilizadoresGrava(db::Database &controlo, const std::vector<std::pair<qint64, std::optional<QString>>> &linhas, Campo campo,
                            const QString &texto)
{
    std::vector<qint64> ids;
    for (const auto &l : linhas)
        ids.push_back(l.first);
    const QString nome = utilizadoresNomeCampo(campo);
    db::Value valor(texto);
    if (campo == Campo::CorR || campo == Campo::CorG || campo == Campo::CorB) {
        bool inteiro = false;
        const int componente = texto.trimmed().toInt(&inteiro);
        if (!inteiro || componente < 0 || componente > 255)
            return {Recusa::CorInvalida};
        valor = db::Value(componente);
    } else {
        const int limite = utilizadoresLimite(controlo, nome);
        if (limite > 0 && texto.toUcs4().size() > limite)
            return {Recusa::TextoLongo, limite};
    }

    db::Transaction transaccao(controlo);
    if (campo == Campo::Computador && !texto.isEmpty()) {
        // New people wait with an empty account; a typed one must be nobody else's.
        if (ids.size() > 1)
            return {Recusa::ContaRepetida};
        const QSet<qint64> proprios(ids.begin(), ids.end());
        for (const Utilizador &u : Lista(controlo))
            if (!proprios.contains(u.id) && u.computador.compare(texto, Qt::CaseInsensitive) == 0)
                return {Recusa::ContaRepetida};
    }
    for (const auto &[id, mostrado] : linhas) {
        if (!mostrado) {
            // The field's name is one of the six above, never typed text.
            const int escritas = controlo.execute(QStringLiteral("UPDATE responsaveis SET %1 = ? WHERE ID = ?").arg(nome), {valor, id});
            if (escritas == 0)
                return {Recusa::RegistoEmFalta};
            continue;
        }
        db::LoadedRecord r = db::LoadedRecord::fromShown(utilizadoresTabela, QStringLiteral("ID"), id, {{nome, *mostrado}});
        r.set(nome, valor);
        const db::SaveResult gravacao = r.save(controlo);
        if (!gravacao.saved())
            return {Recusa::Gravacao, 0, gravacao};
    }
    transaccao.commit();
    return {};
}

} // namespace

Resultado GravaCampo(db::Database &controlo, const std::vector<qint64> &ids, Campo campo, const QString &texto)
{
    std::vector<std::pair<qint64, std::optional<QString>>> linhas;
    for (qint64 id : ids)
        linhas.emplace_back(id, std::nullopt);
    return utilizadoresGrava(controlo, linhas, campo, texto);
}

Resultado GravaCampo(db::Database &controlo, const std::vector<Mostrado> &linhas, Campo campo, const QString &texto)
{
    std::vector<std::pair<qint64, std::optional<QString>>> mostrados;
    for (const Mostrado &m : linhas)
        mostrados.emplace_back(m.id, m.texto);
    return utilizadoresGrava(controlo, mostrados, campo, texto);
}

const QStringList &ChavesDireitos()
{
    static const QStringList chaves = {QStringLiteral("CC-LancamentosClientes"), QStringLiteral("CC-LancamentosFornecedores"),
                                       QStringLiteral("CC-Indicadores"), QStringLiteral("CC-TodasObras"),
                                       QStringLiteral("CC-DirObra")};
    return chaves;
}

Direitos LeDireitos(db::Database &configuracao, const QString &computador)
{
    Direitos direitos{};
    if (computador.isEmpty())
        return direitos;
    for (int i = 0; i < NumeroDireitos; ++i) {
        const std::optional<QString> valor = FuncoesPublicas::LeValorUtilizador(configuracao, computador, ChavesDireitos()[i]);
        bool numero = false;
        const double n = valor ? valor->trimmed().toDouble(&numero) : 0.0;
        direitos[std::size_t(i)] = numero && n == 1.0;
    }
    return direitos;
}

Direitos Alterna(const Direitos &actuais, int direito)
{
    Direitos novos = actuais;
    if (direito < 0 || direito >= NumeroDireitos)
        return novos;
    const auto i = std::size_t(direito);
    if (actuais[i]) {
        novos[i] = false;
        return novos;
    }
    // Each right from the pressed one on, for those that include the ones after them.
    constexpr int indicadores = 2, todasObras = 3;
    const int ultimo = direito == indicadores || direito == todasObras ? NumeroDireitos - 1 : direito;
    for (int d = direito; d <= ultimo; ++d)
        novos[std::size_t(d)] = true;
    return novos;
}

void GravaDireitos(db::Database &configuracao, const QString &computador, const Direitos &antes, const Direitos &depois)
{
    db::Transaction transaccao(configuracao);
    for (int i = 0; i < NumeroDireitos; ++i) {
        const auto d = std::size_t(i);
        if (antes[d] != depois[d])
            FuncoesPublicas::GravaValorUtilizador(configuracao, computador, ChavesDireitos()[i],
                                                  depois[d] ? QStringLiteral("1") : QStringLiteral("0"));
    }
    transaccao.commit();
}

} // namespace UtilizadoresControlo
