/*
 * Loads the side panel of one task (resources, predecessors, start and duration), checks what the
 * user typed, and saves it all together. carregaPainel gives the state as read, verificaPainel
 * refuses bad input, and gravaPainel compares three states: as read, as accepted and as stored
 * now. It relies on verificaPainel having passed, since it uses the parsed numbers without testing
 * them. In between, small parsers turn typed dates, whole numbers and lags into one form, so that
 * equal values written differently compare as equal.
 */
#include "planning/schedule/RegistoPainelTarefa.h"

#include "common/Linguagens2.h"
#include "planning/schedule/CalendarioPlanoCapitulos.h"
#include "platform/db/RowReader.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>

namespace planning {

namespace {

// Numbers of user messages: some are returned in a RecusaPainel, others are turned into text here
// through Linguagens2::Traduz.
constexpr int kPainelDataInvalida = 6472;
constexpr int kPainelDuracaoInvalida = 6473;
constexpr int kPainelQuantidadeInvalida = 6474;
constexpr int kPainelRepetida = 567;
constexpr int kPainelCadeia = 568;
constexpr int kPainelAlteradoEntretanto = 7453;

const QString kPainelEquipas = QStringLiteral("EquipasPlaneamento");
const QString kPainelMembros = QStringLiteral("EqRec");
const QString kPainelRecursosBase = QStringLiteral("RecursosPlaneamento");

QString tabelaPainel(const QString &nome)
{
    return db::Database::quoteIdentifier(nome);
}

QString textoPainel(const db::RowReader &r, int i)
{
    return r.isNull(i) ? QString() : r.toText(i);
}

// The link table takes no empty text: a lag or type with nothing in it is stored as Null.
db::Value valorOuNulo(const QString &texto)
{
    return texto.isEmpty() ? db::Value() : db::Value(texto);
}

} // namespace

// Types other than these two get an empty mark.
QString marcaTipoRecurso(int tipo)
{
    return tipo == 1 ? QStringLiteral("MO") : tipo == 4 ? QStringLiteral("EQ") : QString();
}

// Each part is read only if its tables exist, so a plan without resources or links still gives a
// panel. The task's own record is loaded last; gravaPainel reports Gone when it is absent.
ConteudoPainel carregaPainel(db::Database &orcamento, const TabelasPlano &tabelas, const IdNo &tarefa)
{
    ConteudoPainel c;
    if (orcamento.hasTable(tabelas.tarefasRecursos) && orcamento.hasTable(tabelas.recursosPlaneamento)) {
        db::RowReader r(orcamento,
                        QStringLiteral("SELECT r.ID, r.tipo, r.descricao, t.quantidade, r.unidade, r.preco FROM %1 t "
                                       "INNER JOIN %2 r ON t.recurso = r.ID WHERE t.tarefa = ? AND t.tarefa_subtarefa = ? "
                                       "ORDER BY r.tipo, r.descricao, t.ID")
                            .arg(tabelaPainel(tabelas.tarefasRecursos), tabelaPainel(tabelas.recursosPlaneamento)),
                        {tarefa.id, tarefa.subTarefa});
        // A Null quantity becomes an empty text, not "0". painelQuantidades later reads that as no
        // value, which keeps it distinct from a stored zero.
        while (r.next())
            c.recursos.push_back({r.toLong(0), r.isNull(1) ? 0 : int(r.toLong(1)), textoPainel(r, 2),
                                  r.isNull(3) ? QString() : QString::number(r.toLong(3)), textoPainel(r, 4),
                                  r.isNull(5) ? 0.0 : r.toDouble(5)});
    }
    if (orcamento.hasTable(tabelas.sucessoras)) {
        const bool subTarefas = orcamento.hasTable(tabelas.subTarefas);
        // The predecessor's name from whichever table its flag names.
        const QString nomeSub = subTarefas ? QStringLiteral("(SELECT s.Subtarefa FROM %1 s WHERE s.ID = l.tarefa)").arg(tabelaPainel(tabelas.subTarefas))
                                           : QStringLiteral("NULL");
        // The fifth column is the predecessor's name and the sixth counts the rows with its ID.
        // Both are needed, because a Null name alone does not tell an unnamed task from a deleted
        // one: count 1 with a Null name shows an empty text, count 0 shows "?".
        db::RowReader r(orcamento,
                        QStringLiteral("SELECT l.tarefa, l.tarefa_subtarefa, l.tipo, l.valor, "
                                       "CASE WHEN l.tarefa_subtarefa <> 0 THEN %1 ELSE (SELECT a.Descricao FROM %2 a WHERE a.ID = l.tarefa) END, "
                                       "CASE WHEN l.tarefa_subtarefa <> 0 THEN %3 ELSE (SELECT COUNT(*) FROM %2 a WHERE a.ID = l.tarefa) END "
                                       "FROM %4 l WHERE l.sucessora = ? AND l.sucessora_subtarefa = ? ORDER BY l.ID")
                            .arg(nomeSub, tabelaPainel(tabelas.artigos),
                                 subTarefas ? QStringLiteral("(SELECT COUNT(*) FROM %1 s WHERE s.ID = l.tarefa)").arg(tabelaPainel(tabelas.subTarefas))
                                            : QStringLiteral("0"),
                                 tabelaPainel(tabelas.sucessoras)),
                        {tarefa.id, tarefa.subTarefa});
        while (r.next()) {
            PredecessorPainel p;
            p.de = {r.toLong(0), !r.isNull(1) && r.toBool(1)};
            p.preenchido = true;
            p.tipo = textoPainel(r, 2);
            p.desfasamento = textoPainel(r, 3);
            p.nome = r.toLong(5) > 0 ? textoPainel(r, 4).trimmed() : QStringLiteral("?");
            c.predecessores.push_back(std::move(p));
        }
    }
    c.tarefa = db::LoadedRecord::load(orcamento, tarefa.subTarefa ? tabelas.subTarefas : tabelas.artigos, QStringLiteral("ID"), tarefa.id,
                                      {QStringLiteral("datainicio"), QStringLiteral("duracao")});
    return c;
}

std::vector<EquipaBase> equipasBase(db::Database &base)
{
    std::vector<EquipaBase> l;
    if (!base.isOpen() || !base.hasTable(kPainelEquipas))
        return l;
    db::RowReader r(base, QStringLiteral("SELECT ID, descricao FROM %1 ORDER BY ID").arg(tabelaPainel(kPainelEquipas)));
    while (r.next())
        l.push_back({r.toLong(0), textoPainel(r, 1)});
    return l;
}

// No value means that the tables are missing or the team has no member rows. An empty list means
// that it has rows, but none with an existing resource. The left join is what makes the two cases
// distinguishable.
std::optional<std::vector<RecursoPainel>> membrosEquipa(db::Database &base, qint64 equipa)
{
    if (!base.isOpen() || !base.hasTable(kPainelMembros) || !base.hasTable(kPainelRecursosBase))
        return std::nullopt;
    db::RowReader r(base,
                    QStringLiteral("SELECT m.recurso, m.quantidade, r.ID, r.tipo, r.descricao, r.unidade, r.preco FROM %1 m "
                                   "LEFT JOIN %2 r ON r.ID = m.recurso WHERE m.equipa = ? ORDER BY m.ID")
                        .arg(tabelaPainel(kPainelMembros), tabelaPainel(kPainelRecursosBase)),
                    {equipa});
    bool algum = false;
    std::vector<RecursoPainel> membros;
    while (r.next()) {
        algum = true;
        // The resource's own ID is Null only when the join found no match, so this passes over
        // members whose resource was deleted.
        if (r.isNull(2))
            continue;
        membros.push_back({r.toLong(2), r.isNull(3) ? 0 : int(r.toLong(3)), textoPainel(r, 4),
                           QString::number(r.isNull(1) ? 0 : r.toLong(1)), textoPainel(r, 5), r.isNull(6) ? 0.0 : r.toDouble(6)});
    }
    if (!algum)
        return std::nullopt;
    return membros;
}

std::optional<double> numeroDesfasamento(const QString &texto)
{
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString t = texto.trimmed();
    if (!numero.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// A bare number is taken as days, so "3" becomes "3d", while "50%" stays as typed. Anything else,
// the empty text included, gives an empty result, which callers read as no lag.
QString formaNormalDesfasamento(const QString &texto)
{
    const QString t = texto.trimmed();
    if (numeroDesfasamento(t))
        return t + QLatin1Char('d');
    if (!t.isEmpty() && (t.back() == QLatin1Char('d') || t.back() == QLatin1Char('%')) && numeroDesfasamento(t.chopped(1)))
        return t;
    return {};
}

// Steps a lag up or down and keeps its unit. "1,5" with a step of 1 becomes "1,5d", is split into
// 1.5 and "d", gives 2.5, and comes back as "2,5d". A text that is no lag starts from "0d".
QString passoDesfasamento(const QString &texto, double delta)
{
    QString n = formaNormalDesfasamento(texto);
    if (n.isEmpty())
        n = QStringLiteral("0d");
    const QChar unidade = n.back();
    const QString corpo = n.chopped(1).trimmed();
    // The dereference holds because formaNormalDesfasamento returns only texts whose part before
    // the unit is a number, or an empty one, replaced above by "0d".
    double v = *numeroDesfasamento(corpo) + delta;
    // Percentages stop at 100 either way, so "95%" with a step of 10 gives "100%"; days have no
    // limit.
    if (unidade == QLatin1Char('%'))
        v = std::clamp(v, -100.0, 100.0);
    // Whole numbers stay whole; a decimal keeps the separator it was typed with.
    QString s = QString::number(v, 'f', 6);
    // The test for the point stops the trimming once the decimals are gone: "10.000000" shrinks to
    // "10." and then to "10", and the zero of the ten stays.
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    // A tiny negative result, such as -0.0000001, is printed as "-0.000000" and trimmed to "-0",
    // which would show a sign on zero.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    if (corpo.contains(QLatin1Char(',')))
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s + unidade;
}

// Day first, then month, then a four-digit year; the two separators may differ. A date that does
// not exist, such as 31-02-2024, matches the pattern but gives an invalid QDate, so callers have
// to test isValid.
QDate leDadosPlano(const QString &texto)
{
    static const QRegularExpression data(QStringLiteral("^(\\d{1,2})[-/.](\\d{1,2})[-/.](\\d{4})$"));
    const QRegularExpressionMatch m = data.match(texto.trimmed());
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

// At most nine digits are taken, so the largest value is 999999999 and the conversion cannot
// overflow. A leading plus is allowed; a minus, a decimal or an empty text gives no value.
std::optional<qint64> inteiroNaoNegativo(const QString &texto)
{
    static const QRegularExpression inteiro(QStringLiteral("^\\+?\\d{1,9}$"));
    const QString t = texto.trimmed();
    if (!inteiro.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

// Answers the first refusal found, going through start, duration, resources and predecessors in
// that order. The second value of a refusal is 0 for the task's own fields and otherwise the row
// counted from 1, blank rows included.
std::optional<RecusaPainel> verificaPainel(const AceitacaoPainel &painel, const GrafoPlanoCapitulos &rede)
{
    if (!leDadosPlano(painel.inicio).isValid())
        return RecusaPainel{kPainelDataInvalida, 0, painel.inicio};
    if (!inteiroNaoNegativo(painel.duracao))
        return RecusaPainel{kPainelDuracaoInvalida, 0, painel.duracao};
    for (std::size_t i = 0; i < painel.recursos.size(); ++i) {
        const RecursoPainel &r = painel.recursos[i];
        if (!r.vazio() && !inteiroNaoNegativo(r.quantidade))
            return RecusaPainel{kPainelQuantidadeInvalida, int(i) + 1, r.quantidade};
    }
    for (std::size_t i = 0; i < painel.predecessores.size(); ++i) {
        const PredecessorPainel &p = painel.predecessores[i];
        if (!p.preenchido)
            continue;
        // Each row is compared only with those above it, so the later of two equal predecessors is
        // reported: if rows 1 and 3 match, the refusal names row 3. Equality covers the ID and the
        // sub-task flag, so task 5 and sub-task 5 are different predecessors.
        for (std::size_t j = 0; j < i; ++j)
            if (painel.predecessores[j].preenchido && painel.predecessores[j].de == p.de)
                return RecusaPainel{kPainelRepetida, int(i) + 1, p.nome};
        // The task's own incoming links are replaced, but no path out of it runs through them,
        // so the network as it stands answers for each new link alone.
        if (p.de == painel.tarefa || rede.criariaCiclo(p.de, painel.tarefa))
            return RecusaPainel{kPainelCadeia, int(i) + 1, p.nome};
    }
    return std::nullopt;
}

namespace {

// A resource of the task as the panel read it, and as it is stored now: its quantity per row.
std::map<qint64, std::optional<qint64>> painelQuantidades(const std::vector<RecursoPainel> &recursos)
{
    // Blank rows are left out, so a row the user emptied counts as a removed resource when the
    // maps are compared. A quantity that is not a whole number is kept as no value, and the
    // resource still counts as present.
    std::map<qint64, std::optional<qint64>> q;
    for (const RecursoPainel &r : recursos)
        if (!r.vazio())
            q[r.id] = inteiroNaoNegativo(r.quantidade);
    return q;
}

// Two links are equal only when both type and lag match. The lag is held in its normal form, so
// "3" and "3d" are no difference.
struct LigacaoPainel
{
    QString tipo;
    QString desfasamento;
    bool operator==(const LigacaoPainel &) const = default;
};

// The key pairs the ID with the sub-task flag, because tasks and sub-tasks are numbered in
// separate tables.
std::map<std::pair<qint64, bool>, LigacaoPainel> painelLigacoes(const std::vector<PredecessorPainel> &predecessores)
{
    std::map<std::pair<qint64, bool>, LigacaoPainel> l;
    for (const PredecessorPainel &p : predecessores)
        if (p.preenchido)
            l[{p.de.id, p.de.subTarefa}] = {p.tipo, formaNormalDesfasamento(p.desfasamento)};
    return l;
}

// Where the rows of the panel and those stored now part: what may be written, or nothing.
template <typename Chave, typename Valor>
bool painelSemConflito(const std::map<Chave, Valor> &lidos, const std::map<Chave, Valor> &novos,
                       const std::map<Chave, Valor> &guardados, Chave &conflito)
{
    // Collects the keys that were read or are wanted now, each once. A row that exists only in the
    // stored state, added by another window, is not examined and so cannot cause a conflict.
    std::vector<Chave> chaves;
    for (const auto &[k, v] : lidos)
        chaves.push_back(k);
    for (const auto &[k, v] : novos)
        if (!lidos.count(k))
            chaves.push_back(k);
    for (const Chave &k : chaves) {
        const auto l = lidos.find(k), n = novos.find(k), g = guardados.find(k);
        // A change is a row added, removed or given another value. Presence is compared before
        // values, so the end iterator is not dereferenced.
        const bool mudou = (l == lidos.end()) != (n == novos.end()) || (l != lidos.end() && !(l->second == n->second));
        if (!mudou)
            continue;
        const bool comoLido = (l == lidos.end()) == (g == guardados.end()) && (l == lidos.end() || l->second == g->second);
        const bool comoNovo = (n == novos.end()) == (g == guardados.end()) && (n == novos.end() || n->second == g->second);
        // A changed row may proceed if the stored one is still as read, or already as wanted. With
        // 2 read and 5 typed, a stored 2 or 5 passes, but a stored 3 is a conflict. The same holds
        // for removal: a row that is gone already agrees with the wish to remove it.
        if (!comoLido && !comoNovo) {
            conflito = k;
            return false;
        }
    }
    return true;
}

} // namespace

// Saves the task's fields and its rows by one call to save on the task's record, which receives
// two callbacks: confere reads the stored rows and may object, and escreveLinhas writes the
// differences. Call it only with a panel that verificaPainel accepted.
db::SaveResult gravaPainel(db::Database &orcamento, const TabelasPlano &tabelas, const AceitacaoPainel &painel)
{
    const IdNo &t = painel.tarefa;
    // There was no task row when the panel was loaded, so there is no record to save and the
    // answer is given without touching the database.
    if (!painel.carregado.tarefa) {
        db::SaveResult r;
        r.outcome = db::SaveResult::Outcome::Gone;
        return r;
    }
    // Works on a copy, so the panel's loaded state stays as read. Only fields marked as altered
    // are set, which keeps an untouched start or duration out of the edit.
    db::LoadedRecord tarefa = *painel.carregado.tarefa;
    if (painel.inicioAlterado)
        tarefa.set(QStringLiteral("datainicio"), leDadosPlano(painel.inicio));
    if (painel.duracaoAlterada)
        tarefa.set(QStringLiteral("duracao"), *inteiroNaoNegativo(painel.duracao));

    const QString atribuicoes = tabelaPainel(tabelas.tarefasRecursos);
    const QString ligacoes = tabelaPainel(tabelas.sucessoras);
    const auto recursosLidos = painelQuantidades(painel.carregado.recursos);
    const auto recursosNovos = painelQuantidades(painel.recursos);
    const auto ligacoesLidas = painelLigacoes(painel.carregado.predecessores);
    const auto ligacoesNovas = painelLigacoes(painel.predecessores);
    // These two maps carry the stored rows from confere to escreveLinhas, so confere has to run
    // first. If it did not, the maps would be empty and the stored rows would look as if they had
    // been deleted.
    std::map<qint64, std::optional<qint64>> recursosGuardados;
    std::map<std::pair<qint64, bool>, LigacaoPainel> ligacoesGuardadas;

    // An empty text is the go-ahead, and any other text is the message explaining why the save is
    // refused. Each reader has its own block, so it is closed before the next query starts.
    const auto confere = [&](db::Database &base, db::LoadedRecord &) -> QString {
        {
            db::RowReader r(base, QStringLiteral("SELECT recurso, quantidade FROM %1 WHERE tarefa = ? AND tarefa_subtarefa = ? ORDER BY ID").arg(atribuicoes),
                            {t.id, t.subTarefa});
            // If a resource is stored twice for the task, the row with the lowest ID supplies the
            // quantity to compare.
            while (r.next())
                if (!recursosGuardados.count(r.toLong(0)))
                    recursosGuardados[r.toLong(0)] = r.isNull(1) ? std::nullopt : std::optional<qint64>(r.toLong(1));
        }
        {
            db::RowReader r(base, QStringLiteral("SELECT tarefa, tarefa_subtarefa, tipo, valor FROM %1 WHERE sucessora = ? AND sucessora_subtarefa = ? ORDER BY ID")
                                      .arg(ligacoes),
                            {t.id, t.subTarefa});
            while (r.next()) {
                const std::pair<qint64, bool> de{r.toLong(0), !r.isNull(1) && r.toBool(1)};
                // The stored lag goes through the same normal form as the panel's; otherwise a
                // link stored as "3" would seem changed beside a "3d".
                if (!ligacoesGuardadas.count(de))
                    ligacoesGuardadas[de] = {textoPainel(r, 2), formaNormalDesfasamento(textoPainel(r, 3))};
            }
        }
        qint64 recurso = 0;
        if (!painelSemConflito(recursosLidos, recursosNovos, recursosGuardados, recurso)) {
            // The resource's number stands in for the name when the conflict is over a row taken
            // out of the panel, since the description is looked up among the rows that remain.
            QString nome = QString::number(recurso);
            for (const RecursoPainel &r : painel.recursos)
                if (r.id == recurso)
                    nome = r.descricao;
            return Linguagens2::Traduz(kPainelAlteradoEntretanto).arg(nome);
        }
        std::pair<qint64, bool> de;
        if (!painelSemConflito(ligacoesLidas, ligacoesNovas, ligacoesGuardadas, de)) {
            QString nome;
            for (const PredecessorPainel &p : painel.predecessores)
                if (p.de.id == de.first && p.de.subTarefa == de.second)
                    nome = p.nome;
            // A link the user removed is absent from the accepted rows, so its name is looked up
            // among the loaded ones, and only if the first search found none.
            for (const PredecessorPainel &p : painel.carregado.predecessores)
                if (nome.isEmpty() && p.de.id == de.first && p.de.subTarefa == de.second)
                    nome = p.nome;
            return Linguagens2::Traduz(kPainelAlteradoEntretanto).arg(nome);
        }
        // A new link is checked against the network as it is stored now, not as the window
        // read it: another window may have linked the tasks the other way since.
        bool novas = false;
        for (const auto &[k, v] : ligacoesNovas)
            novas = novas || !ligacoesLidas.count(k);
        // The whole plan is read again only when there is a link the panel did not have at
        // loading, as changing a lag or removing a link cannot close a cycle.
        if (novas) {
            const GrafoPlanoCapitulos rede = CalendarioPlanoCapitulos::le(base, tabelas.plano).grafo();
            // Links already stored are passed over: they are part of the network just read, and
            // nothing is inserted for them.
            for (const PredecessorPainel &p : painel.predecessores)
                if (p.preenchido && !ligacoesLidas.count({p.de.id, p.de.subTarefa}) && !ligacoesGuardadas.count({p.de.id, p.de.subTarefa})
                    && (p.de == t || rede.criariaCiclo(p.de, t)))
                    return Linguagens2::Traduz(kPainelCadeia) + QStringLiteral("\n\n") + p.nome;
        }
        return {};
    };

    // Brings the stored rows in line with the panel, resources first and then links. For each kind
    // the removals come before the updates and inserts.
    const auto escreveLinhas = [&](db::Database &base, const db::Value &) {
        const QString copias = tabelaPainel(tabelas.recursosPlaneamento);
        // Deletes what was read, is no longer wanted and is still stored. A resource that another
        // window added is not in recursosLidos, so it is not removed here.
        for (const auto &[id, lida] : recursosLidos)
            if (!recursosNovos.count(id) && recursosGuardados.count(id))
                base.execute(db::ConfirmedDelete{QStringLiteral("recurso")}, QStringLiteral("DELETE FROM %1 WHERE tarefa = ? AND tarefa_subtarefa = ? AND recurso = ?").arg(atribuicoes),
                             {t.id, t.subTarefa, id});
        for (const RecursoPainel &r : painel.recursos) {
            if (r.vazio())
                continue;
            const std::optional<qint64> quantidade = inteiroNaoNegativo(r.quantidade);
            const auto lido = recursosLidos.find(r.id);
            const auto guardado = recursosGuardados.find(r.id);
            if (guardado != recursosGuardados.end()) {
                if (guardado->second != quantidade)
                    base.execute(db::Replacement::batch("a task's resources follow its saved panel"), QStringLiteral("UPDATE %1 SET quantidade = ? WHERE tarefa = ? AND tarefa_subtarefa = ? AND recurso = ?").arg(atribuicoes),
                                 {*quantidade, t.id, t.subTarefa, r.id});
                continue;
            }
            // A row removed meanwhile by another window stays removed unless this one added it.
            if (lido != recursosLidos.end())
                continue;
            // A resource new to the plan is copied under its catalogue ID before it is assigned;
            // an existing copy is left as it is. The copy's type is stored as 1 or 4 only, any
            // type other than 1 becoming 4, and its unit is cut to five characters.
            if (base.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(copias), {r.id}).toLong() == 0)
                base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (ID, descricao, tipo, unidade, preco) VALUES (?, ?, ?, ?, ?)").arg(copias),
                             {r.id, r.descricao, qint64(r.tipo == 1 ? 1 : 4), r.unidade.left(5), r.preco});
            base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (tarefa, recurso, quantidade, tarefa_subtarefa, permanente) VALUES (?, ?, ?, ?, ?)")
                             .arg(atribuicoes),
                         {t.id, r.id, *quantidade, t.subTarefa, false});
        }
        // Removes the links the user took out, matching both ends with their flags, so that a link
        // from task 5 is not confused with one from sub-task 5.
        for (const auto &[de, lida] : ligacoesLidas)
            if (!ligacoesNovas.count(de) && ligacoesGuardadas.count(de))
                base.execute(db::ConfirmedDelete{QStringLiteral("tarefa")}, QStringLiteral("DELETE FROM %1 WHERE sucessora = ? AND sucessora_subtarefa = ? AND tarefa = ? AND tarefa_subtarefa = ?")
                                 .arg(ligacoes),
                             {t.id, t.subTarefa, de.first, de.second});
        for (const auto &[de, nova] : ligacoesNovas) {
            const auto lida = ligacoesLidas.find(de);
            const auto guardada = ligacoesGuardadas.find(de);
            if (guardada != ligacoesGuardadas.end()) {
                if (!(guardada->second == nova))
                    base.execute(db::Replacement::batch("a task's links follow its saved panel"), QStringLiteral("UPDATE %1 SET tipo = ?, valor = ? WHERE sucessora = ? AND sucessora_subtarefa = ? AND tarefa = ? "
                                                "AND tarefa_subtarefa = ?")
                                     .arg(ligacoes),
                                 {valorOuNulo(nova.tipo), valorOuNulo(nova.desfasamento), t.id, t.subTarefa, de.first, de.second});
                continue;
            }
            if (lida != ligacoesLidas.end())
                continue;
            // The task is the successor and the key is the predecessor. The lag is written in its
            // normal form, so a typed "3" is stored as "3d", and an empty lag as Null.
            base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (sucessora, sucessora_subtarefa, tarefa, tarefa_subtarefa, tipo, valor) "
                                        "VALUES (?, ?, ?, ?, ?, ?)")
                             .arg(ligacoes),
                         {t.id, t.subTarefa, de.first, de.second, valorOuNulo(nova.tipo), valorOuNulo(nova.desfasamento)});
        }
    };
    return tarefa.save(orcamento, confere, escreveLinhas);
}

} // namespace planning
