/*
 * Reads and edits the people in responsaveis, and the rights each account holds in the
 * configuration database. Lista yields the people; the caller hands those being edited back to
 * GravaCampo, which writes one field to all of them in a single transaction and answers with a
 * Resultado that TextoRecusa turns into a message. Rights take a separate path: LeDireitos reads
 * them, Alterna works out a new set in memory, and GravaDireitos stores the differences. A right
 * is known throughout by its position in ChavesDireitos.
 */
#include "costcontrol/data/UtilizadoresControlo.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "costcontrol/data/BaseControlo.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <QSet>

namespace UtilizadoresControlo {

namespace {

const QString utilizadoresTabela = QStringLiteral("responsaveis");
// The colour a new person starts with, before the quality system's responsibles window gives
// another.
constexpr int utilizadoresCinzento = 220;

// Numbers of the translated texts TextoRecusa fills in. The first receives one argument, the
// second three and the third two, so the placeholders in those texts must agree.
constexpr int kUtilizadoresContaRepetida = 6184;
constexpr int kUtilizadoresTextoLongo = 6185;
constexpr int kUtilizadoresCorInvalida = 6747;

// The value of the field as the person was read.
db::Value utilizadoresLido(const Utilizador &u, Campo campo)
{
    // Must pair each field with the column utilizadoresNomeCampo gives it, since GravaCampo joins
    // the two as the value read. A new Campo needs a case in both.
    switch (campo) {
    case Campo::Computador: return u.computador;
    case Campo::Nome: return u.nome;
    case Campo::Email: return u.email;
    case Campo::CorR: return u.corR;
    case Campo::CorG: return u.corG;
    case Campo::CorB: return u.corB;
    }
    return {};
}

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
    // The limit comes from the table's own definition. A missing table or field throws, because
    // returning 0 would pass for a field without limit.
    const std::optional<db::TableDef> def = controlo.tableDef(utilizadoresTabela);
    if (!def)
        throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("No table responsaveis"), utilizadoresTabela);
    const db::FieldDef *f = def->field(campo);
    if (!f)
        throw db::DbError(db::ErrorCode::NoSuchField, QStringLiteral("No field responsaveis.") + campo, campo);
    return f->effectiveSize();
}

} // namespace

db::AheadRead LeituraLista()
{
    // Lista reads these columns by position, 0 to 6, so a change of order here must be made there
    // too. It runs this very statement, which keeps a read announced ahead identical to the one
    // made.
    return {QStringLiteral("SELECT ID, computador, nome, email, corR, corG, corB FROM responsaveis ORDER BY ID")};
}

std::vector<Utilizador> Lista(db::Database &controlo)
{
    std::vector<Utilizador> lista;
    const db::AheadRead leitura = LeituraLista();
    db::Recordset linhas = controlo.openRecordset(leitura.sql, leitura.params);
    for (; !linhas.eof(); linhas.moveNext())
        lista.push_back({linhas.value(0).toLong(), linhas.value(1).toText(), linhas.value(2).toText(), linhas.value(3).toText(),
                         int(linhas.value(4).toLong()), int(linhas.value(5).toLong()), int(linhas.value(6).toLong())});
    return lista;
}

qint64 Insere(db::Database &controlo)
{
    controlo.execute(db::NewRecord{}, QStringLiteral("INSERT INTO responsaveis (computador, nome, email, corR, corG, corB) VALUES (?, ?, ?, ?, ?, ?)"),
                     {QString(), QString(), QString(), utilizadoresCinzento, utilizadoresCinzento, utilizadoresCinzento});
    // Has to follow the insert on the same connection, before another insert replaces the ID.
    return controlo.lastInsertId();
}

bool Elimina(db::Database &controlo, qint64 id)
{
    return controlo.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM responsaveis WHERE ID = ?"), {id}) > 0;
}

Resultado GravaCampo(db::Database &controlo, const std::vector<Utilizador> &lidos, Campo campo, const QString &texto)
{
    const QString nome = utilizadoresNomeCampo(campo);
    db::Value valor(texto);
    if (campo == Campo::CorR || campo == Campo::CorG || campo == Campo::CorB) {
        bool inteiro = false;
        // Surrounding blanks are accepted, so " 128 " is stored as the number 128; an empty text,
        // "12.5", "-1" and "256" are refused.
        const int componente = texto.trimmed().toInt(&inteiro);
        if (!inteiro || componente < 0 || componente > 255)
            return {Recusa::CorInvalida, 0, {}};
        valor = db::Value(componente);
    } else {
        const int limite = utilizadoresLimite(controlo, nome);
        // Counts whole code points: a character outside the basic plane is two units in a QString
        // but one here. With a limit of 50, 50 characters pass and 51 are refused.
        if (limite > 0 && texto.toUcs4().size() > limite)
            return {Recusa::TextoLongo, limite, {}};
    }

    // The search for a taken account and the saves share this transaction. Each refusal returns
    // before the commit, so a failure on the third person does not commit the first two.
    db::Transaction transaccao(controlo);
    if (campo == Campo::Computador && !texto.isEmpty()) {
        // New people wait with an empty account; a typed one must be nobody else's.
        if (lidos.size() > 1)
            return {Recusa::ContaRepetida, 0, {}};
        // The person being edited is left out of the search, so "pc1" can become "PC1" on their
        // own row, while the same account on another row is refused whatever its case.
        QSet<qint64> proprios;
        for (const Utilizador &u : lidos)
            proprios.insert(u.id);
        for (const Utilizador &u : Lista(controlo))
            if (!proprios.contains(u.id) && u.computador.compare(texto, Qt::CaseInsensitive) == 0)
                return {Recusa::ContaRepetida, 0, {}};
    }
    for (const Utilizador &u : lidos) {
        // The starting value is the one the caller read, not one fetched now, so that the save can
        // notice a change made in between.
        db::LoadedRecord registo =
            db::LoadedRecord::fromRead(utilizadoresTabela, QStringLiteral("ID"), u.id, {{nome, utilizadoresLido(u, campo)}});
        registo.set(nome, valor);
        Resultado r;
        r.gravacao = registo.save(controlo);
        if (r.gravacao.saved())
            continue;
        // Any failure other than a vanished row is reported as Alterado; the save result stays in
        // r for TextoRecusa to explain.
        r.recusa = r.gravacao.outcome == db::SaveResult::Outcome::Gone ? Recusa::RegistoEmFalta : Recusa::Alterado;
        return r;
    }
    transaccao.commit();
    return {};
}

Resultado GravaCampoPessoas(const QString &pastaControlo, const std::vector<Utilizador> &lidos, Campo campo, const QString &texto)
{
    db::Database base = BaseControlo::Abre(pastaControlo);
    return GravaCampo(base, lidos, campo, texto);
}

QString TextoRecusa(const Resultado &r, const QString &texto, const QString &titulo)
{
    switch (r.recusa) {
    case Recusa::Nenhuma: return {};
    case Recusa::ContaRepetida: return Linguagens2::Traduz(kUtilizadoresContaRepetida).arg(texto);
    case Recusa::TextoLongo: return Linguagens2::Traduz(kUtilizadoresTextoLongo).arg(titulo).arg(texto.toUcs4().size()).arg(r.limite);
    case Recusa::RegistoEmFalta: return MensagemGravacao::TextoEliminado();
    case Recusa::CorInvalida: return Linguagens2::Traduz(kUtilizadoresCorInvalida).arg(titulo, texto);
    case Recusa::Alterado: {
        const db::SaveResult &g = r.gravacao;
        return MensagemGravacao::Texto(g, {{g.field, titulo, {}}});
    }
    }
    return {};
}

const QStringList &ChavesDireitos()
{
    // The order is part of the contract: Alterna names positions 2 and 3, and the loops run to
    // NumeroDireitos, which must not exceed this list.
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
    const FuncoesPublicas::ValoresUtilizador valores = FuncoesPublicas::LeValoresUtilizador(configuracao, computador);
    for (int i = 0; i < NumeroDireitos; ++i) {
        const std::optional<QString> valor = FuncoesPublicas::ValorLido(valores, ChavesDireitos()[i]);
        bool numero = false;
        // Only a number equal to 1 grants the right: "1" and "1.0" do, while "0", "2", "true" and
        // a missing value do not.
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
    // Switching off touches the pressed right alone: clearing 2 leaves 3 and 4 as they were.
    if (actuais[i]) {
        novos[i] = false;
        return novos;
    }
    // Each right from the pressed one on, for those that include the ones after them.
    constexpr int indicadores = 2, todasObras = 3;
    // With five rights, pressing 2 turns on 2, 3 and 4, pressing 3 turns on 3 and 4, and pressing
    // 0 turns on just 0.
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
        // Unchanged rights are not written, so antes must be the set as it was read: a wrong entry
        // there would leave a change unsaved. A right taken away is stored as "0", which
        // LeDireitos reads as refused.
        if (antes[d] != depois[d])
            FuncoesPublicas::GravaValorUtilizador(configuracao, computador, ChavesDireitos()[i],
                                                  depois[d] ? QStringLiteral("1") : QStringLiteral("0"));
    }
    transaccao.commit();
}

} // namespace UtilizadoresControlo
