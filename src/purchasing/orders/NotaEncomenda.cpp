/*
 * Reads and writes the order fields kept in a MapasComparativos row. Le gives a window the
 * snapshot that it later hands back to DefineTipo or Grava, and both read the row again inside
 * their transaction before saving through a LoadedRecord. DefineTipo compares the two readings
 * itself, while Grava evens out blank items and leaves the comparison to the record. A path that
 * returns before t.commit() leaves its transaction uncommitted. Verifica judges the window's texts
 * alone, and MensagemFalta words its answer.
 */
#include "purchasing/orders/NotaEncomenda.h"

#include "common/Linguagens2.h"
#include "platform/db/Recordset.h"
#include "storage/PropriedadesOrcamento.h"

#include <QStringList>

namespace NotaEncomenda {

namespace {

bool notaExiste(db::Database &o, qint64 mapa)
{
    return !o.scalar(QStringLiteral("SELECT ID FROM MapasComparativos WHERE ID = ?"), {db::Value(mapa)}).isNull();
}

} // namespace

std::optional<NotaMapa> Le(db::Database &orcamento, qint64 mapa)
{
    db::Recordset r = orcamento.openRecordset(QStringLiteral("SELECT * FROM MapasComparativos WHERE ID = ?"), {db::Value(mapa)});
    if (r.isEmpty())
        return std::nullopt;
    NotaMapa n;
    n.tipoDefinido = r.value(QStringLiteral("TipoFoiDefinido")).toBool();
    n.eFornecedor = r.value(QStringLiteral("EFornecedor")).toBool();
    n.contrato = r.value(QStringLiteral("Contrato")).toBool();
    n.fornecedor = r.value(QStringLiteral("fornecedor"));
    n.nif = r.value(QStringLiteral("NIF"));
    // Column ne1 lands in index 0 and ne9 in index 8, an offset of one that Grava repeats when it
    // names the columns.
    for (int i = 0; i < 9; ++i)
        n.ne[size_t(i)] = r.value(QStringLiteral("ne%1").arg(i + 1));
    return n;
}

bool TipoDefinido(db::Database &orcamento, qint64 mapa)
{
    return orcamento.scalar(QStringLiteral("SELECT TipoFoiDefinido FROM MapasComparativos WHERE ID = ?"), {db::Value(mapa)}).toBool();
}

db::SaveResult DefineTipo(db::Database &orcamento, qint64 mapa, const NotaMapa &lida, bool fornecimento, bool contrato)
{
    db::Transaction t(orcamento);
    db::SaveResult r;
    const std::optional<NotaMapa> agora = Le(orcamento, mapa);
    if (!agora) {
        r.outcome = db::SaveResult::Outcome::Gone;
        return r;
    }
    // The contract flag is dropped for a supply whatever the caller passed: fornecimento and
    // contrato both true store EFornecedor true and Contrato false.
    const bool eContrato = !fornecimento && contrato;
    // A kind another user chose after this chooser read the row stands: the chooser read none, so
    // another kind is a change it never saw; the same kind is no change.
    if (agora->tipoDefinido && !lida.tipoDefinido && (agora->eFornecedor != fornecimento || agora->contrato != eContrato)) {
        r.outcome = db::SaveResult::Outcome::Conflict;
        // When both flags differ, the supply flag is the one reported: with a supply stored and a
        // contract asked for, the conflict names EFornecedor and carries the stored true.
        const bool tipo = agora->eFornecedor != fornecimento;
        r.field = tipo ? QStringLiteral("EFornecedor") : QStringLiteral("Contrato");
        r.stored = db::Value(tipo ? agora->eFornecedor : agora->contrato);
        return r;
    }
    // The baseline is the row as read in this transaction, not lida, so the test above is what
    // decides about a clash with the chooser's own reading.
    db::LoadedRecord registo = db::LoadedRecord::fromRead(QStringLiteral("MapasComparativos"), QStringLiteral("ID"), db::Value(mapa),
                                                          {{QStringLiteral("EFornecedor"), db::Value(agora->eFornecedor)},
                                                           {QStringLiteral("Contrato"), db::Value(agora->contrato)},
                                                           {QStringLiteral("TipoFoiDefinido"), db::Value(agora->tipoDefinido)}});
    registo.set(QStringLiteral("EFornecedor"), db::Value(fornecimento));
    registo.set(QStringLiteral("Contrato"), db::Value(eContrato));
    registo.set(QStringLiteral("TipoFoiDefinido"), db::Value(true));
    r = registo.save(orcamento);
    if (r.saved())
        t.commit();
    return r;
}

Gravacao Grava(db::Database &orcamento, qint64 mapa, const NotaMapa &lida, const std::array<QString, 9> &textos,
               const QString &fornecedor, const QString &nif)
{
    Gravacao g;
    db::Transaction t(orcamento);
    const std::optional<NotaMapa> agora = Le(orcamento, mapa);
    // Blanks are evened out on copies: ne becomes the baseline and itens the texts to write, while
    // the caller's lida and textos stay as they were.
    std::array<db::Value, 9> ne = lida.ne;
    std::array<QString, 9> itens = textos;
    if (agora)
        for (size_t i = 0; i < ne.size(); ++i)
            ConciliaBrancos(ne[i], agora->ne[i], itens[i]);
    std::vector<std::pair<QString, db::Value>> lidos;
    for (int i = 0; i < 9; ++i)
        lidos.emplace_back(QStringLiteral("ne%1").arg(i + 1), ne[size_t(i)]);
    // These two are compared as read, without the treatment of blanks that the nine items get.
    lidos.emplace_back(QStringLiteral("fornecedor"), lida.fornecedor);
    lidos.emplace_back(QStringLiteral("NIF"), lida.nif);
    db::LoadedRecord registo = db::LoadedRecord::fromRead(QStringLiteral("MapasComparativos"), QStringLiteral("ID"), db::Value(mapa), lidos);
    for (int i = 0; i < 9; ++i)
        registo.set(QStringLiteral("ne%1").arg(i + 1), db::Value(itens[size_t(i)]));
    registo.set(QStringLiteral("fornecedor"), db::Value(fornecedor));
    registo.set(QStringLiteral("NIF"), db::Value(nif));
    g.resultado = registo.save(orcamento);
    if (!g.resultado.saved())
        return g;
    // What this window wrote is what its next save compares with.
    g.nota = Le(orcamento, mapa);
    // The order was read back before this commit, so g.nota holds what this save wrote rather than
    // a later change by another user.
    t.commit();
    return g;
}

bool Elimina(db::Database &orcamento, qint64 mapa)
{
    db::Transaction t(orcamento);
    // An UPDATE that matches no row raises no error, so the row is looked for first to tell the
    // caller that it is gone.
    if (!notaExiste(orcamento, mapa))
        return false;
    orcamento.execute(db::Replacement::batch("a deleted order note clears its fields on the map"), QStringLiteral("UPDATE MapasComparativos SET TipoFoiDefinido = ?, ne3 = '', ne4 = '', ne5 = '', ne6 = '', ne7 = '', "
                                     "ne8 = '', ne9 = '' WHERE ID = ?"),
                      {db::Value(false), db::Value(mapa)});
    t.commit();
    return true;
}

QString SemTracos(const QString &texto)
{
    // Inner hyphens go too: "A-12" becomes "A12". The result suits tests for blanks, not storing
    // or showing.
    QString t = texto;
    return t.remove(QLatin1Char('-'));
}

void ConciliaBrancos(db::Value &lido, const db::Value &guardado, QString &texto)
{
    // Say "" was read. If hyphens are stored now, lido becomes those hyphens and a typed "Areia"
    // is a plain change. If "Cimento" is stored now, a blank box takes "Cimento", but a typed
    // "Areia" leaves all three as they are, so the save sees that the stored text moved away from
    // what was read.
    const auto branco = [](const QString &t) { return SemTracos(t).trimmed().isEmpty(); };
    if (!branco(lido.toText()))
        return;
    if (branco(guardado.toText()))
        lido = guardado;
    else if (branco(texto))
        texto = guardado.toText();
}

Falta Verifica(const std::array<QString, 9> &textos, const QString &fornecedor, const QString &nif)
{
    // The first gap wins: an order with neither a works name nor a taxpayer number returns
    // Falta::Obra.
    if (SemTracos(textos[0]).isEmpty())
        return Falta::Obra;
    if (SemTracos(textos[1]).isEmpty())
        return Falta::Fornecimento;
    if (fornecedor.trimmed().isEmpty())
        return Falta::Fornecedor;
    // Not trimmed: the number is taken as typed.
    if (nif.size() <= 4)
        return Falta::NIF;
    return Falta::Nenhuma;
}

QString MensagemFalta(Falta falta, bool fornecimento)
{
    switch (falta) {
    case Falta::Obra: return Linguagens2::Traduz(9587);
    case Falta::Fornecimento:
        return fornecimento ? Linguagens2::Traduz(16761)
                            : Linguagens2::Traduz(16762);
    case Falta::Fornecedor:
        return fornecimento ? Linguagens2::Traduz(16763)
                            : Linguagens2::Traduz(16764);
    case Falta::NIF:
        return fornecimento ? Linguagens2::Traduz(16765)
                            : Linguagens2::Traduz(16766);
    case Falta::Nenhuma: break;
    }
    return {};
}

QString DataPorExtenso(const QDate &data)
{
    return Linguagens2::FormataData(data, QStringLiteral("dd MMMM yyyy"));
}

QString Referencia(db::Database &orcamento, qint64 mapa)
{
    // Reference "AB12" and map 7 give "AB12/7"; an empty reference still leaves the slash, "/7".
    return PropriedadesOrcamento::Ler(orcamento, PropriedadesOrcamento::LinhaReferencia).toText() + QLatin1Char('/')
           + QString::number(mapa);
}

} // namespace NotaEncomenda
