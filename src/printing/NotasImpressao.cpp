/*
 * Reads and saves the header or footer note kept in the Notas row with the lowest ID. An editor
 * takes the row's ID and text together through LeLida and hands them back to GravaLida, which
 * compares them with the file before writing. The functions ending in OuAvisa wrap these calls for
 * windows, turning exceptions into a message and a plain result.
 */
#include "printing/NotasImpressao.h"

#include "storage/EsquemaFicheiros.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "printing/TextosImpressao.h"

#include <QDebug>

namespace NotasImpressao {

QString Campo(bool cabecalho)
{
    return cabecalho ? QStringLiteral("Cabecalho") : QStringLiteral("Rodape");
}

QString Le(db::Database &base, bool cabecalho)
{
    if (!base.isOpen() || !base.hasTable(QStringLiteral("Notas")))
        return {};
    // The column name is put into the SQL because a name cannot be bound as a parameter; Campo
    // yields only two fixed names. The order by ID must go on choosing the same row as MIN(ID) in
    // notasPrimeira.
    const db::Value nota = base.scalar(
        QStringLiteral("SELECT %1 FROM Notas ORDER BY ID LIMIT 1").arg(Campo(cabecalho)));
    return nota.isNull() ? QString() : nota.toText();
}

namespace {

std::optional<qint64> notasPrimeira(db::Database &base)
{
    // MIN over an empty table still answers one row, holding NULL, which becomes "no row" here.
    const db::Value primeira = base.scalar(QStringLiteral("SELECT MIN(ID) FROM Notas"));
    return primeira.isNull() ? std::nullopt : std::optional<qint64>(primeira.toLong());
}

} // namespace

NotaLida LeLida(db::Database &base, bool cabecalho)
{
    if (!base.isOpen() || !base.hasTable(QStringLiteral("Notas")))
        return {};
    // Both reads stand in one transaction, so that the ID and the text belong to the same row.
    db::ReadTransaction leitura(base);
    return {notasPrimeira(base), Le(base, cabecalho)};
}

db::SaveResult GravaLida(db::Database &base, bool cabecalho, const NotaLida &lida, const QString &texto)
{
    const QString campo = Campo(cabecalho);
    // Covers making the table as well as writing the note. The paths that return without commit
    // are those where nothing was saved.
    db::Transaction t(base);
    if (!base.hasTable(QStringLiteral("Notas")))
        base.createTable(EsquemaFicheiros::TabelaNotas());
    const std::optional<qint64> primeira = notasPrimeira(base);
    db::SaveResult resultado;
    // If row 3 was read and the lowest ID is now 5, or there is none, the save stops here. An
    // editor that read no row has no ID and skips this test.
    if (lida.id && primeira != lida.id) {
        // The row read is gone: never made again by a save of what was read from it.
        resultado.outcome = db::SaveResult::Outcome::Gone;
        return resultado;
    }
    if (!primeira) {
        base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO Notas (%1) VALUES (?)").arg(campo), {texto});
        t.commit();
        return resultado;
    }
    // The record is built with the text the editor read, not the one now in the file, so that save
    // can notice a change made in between.
    db::LoadedRecord registo = db::LoadedRecord::fromRead(QStringLiteral("Notas"), QStringLiteral("ID"), db::Value(*primeira),
                                                          {{campo, db::Value(lida.texto)}});
    registo.set(campo, db::Value(texto));
    resultado = registo.save(base);
    if (resultado.saved())
        t.commit();
    return resultado;
}

namespace {

void notasAvisa(int texto, const std::exception &erro)
{
    qWarning() << "print notes:" << erro.what();
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(texto) + QLatin1Char('\n') + Linguagens2::CausaTraduzida(erro), MsgBoxCentrada::Aviso);
}

} // namespace

QString LeOuAvisa(db::Database &base, bool cabecalho)
{
    try {
        return Le(base, cabecalho);
    } catch (const std::exception &erro) {
        notasAvisa(TextosImpressao::FicheiroNaoAbriu, erro);
        return {};
    }
}

NotaLida LeLidaOuAvisa(db::Database &base, bool cabecalho)
{
    try {
        return LeLida(base, cabecalho);
    } catch (const std::exception &erro) {
        notasAvisa(TextosImpressao::FicheiroNaoAbriu, erro);
        return {};
    }
}

bool GravaLidaOuAvisa(db::Database &base, bool cabecalho, const NotaLida &lida, const QString &texto, const QString &rotulo,
                      db::SaveResult::Outcome *recusa)
{
    try {
        const db::SaveResult r = GravaLida(base, cabecalho, lida, texto);
        // Set on success as well as on refusal, but left untouched when GravaLida throws.
        if (recusa)
            *recusa = r.outcome;
        return MensagemGravacao::Avisa(r, {{Campo(cabecalho), rotulo, {}}});
    } catch (const std::exception &erro) {
        notasAvisa(TextosImpressao::NaoGravou, erro);
        return false;
    }
}

} // namespace NotasImpressao
