/*
 * Finds a budget property by counting rows in ID order, then reads or writes the Dados text under
 * the ID found there. Reading, overwriting and the editors' saves share that lookup, so a property
 * keeps its number as long as rows are added at the end and none is removed. Completar and
 * GravarLidas lengthen a short table inside a transaction of their own. The works data are saved
 * through GravarLidas, which checks each text against the one first read, while Gravar replaces
 * whatever the row holds.
 */
#include "storage/PropriedadesOrcamento.h"

#include "platform/db/RowReader.h"

#include <utility>
#include <vector>

namespace PropriedadesOrcamento {

namespace {

// The ID of the row at a position, or Null when the table does not reach it.
db::Value propriedadesIdDaLinha(db::Database &orcamento, int linha)
{
    // Rows count from 1; row 0 would otherwise ask for offset -1.
    if (linha < 1)
        return {};
    // The position counts, not the ID's value: with IDs 1, 2 and 5, row 3 skips two rows and gives
    // ID 5.
    return orcamento.scalar(QStringLiteral("SELECT ID FROM Propriedades ORDER BY ID LIMIT 1 OFFSET ?"), {qint64(linha - 1)});
}

} // namespace

int NumeroLinhas(db::Database &orcamento)
{
    return int(orcamento.scalar(QStringLiteral("SELECT count(*) FROM Propriedades")).toLong());
}

db::Value Ler(db::Database &orcamento, int linha)
{
    const db::Value id = propriedadesIdDaLinha(orcamento, linha);
    if (id.isNull())
        return {};
    return orcamento.scalar(QStringLiteral("SELECT Dados FROM Propriedades WHERE ID = ?"), {id});
}

void Gravar(db::Database &orcamento, int linha, const db::Value &valor)
{
    const db::Value id = propriedadesIdDaLinha(orcamento, linha);
    if (id.isNull())
        throw db::DbError(db::ErrorCode::NoCurrentRecord,
                          QStringLiteral("The budget has no property row %1.").arg(linha), QStringLiteral("Propriedades"));
    orcamento.execute(db::Replacement::batch("a budget property its command sets"), QStringLiteral("UPDATE Propriedades SET Dados = ? WHERE ID = ?"), {valor, id});
}

// The table gives the new row its ID; the row becomes the last property as long as that ID is
// above the others.
void Acrescentar(db::Database &orcamento, const db::Value &valor)
{
    orcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO Propriedades (Dados) VALUES (?)"), {valor});
}

void Completar(db::Database &orcamento)
{
    // One transaction for all the steps, so a failure midway does not leave a row count that none
    // of the layouts has.
    db::Transaction t(orcamento);
    int linhas = NumeroLinhas(orcamento);
    // Each step leaves the count at which the next one starts, so the order matters: 5 rows grow
    // to 11 here, to 12 with the lock flag, and then to 16.
    if (linhas == LinhaPrimeiraMargem - 1) {
        for (; linhas < LinhaBloqueio - 1; ++linhas)
            Acrescentar(orcamento, db::Value());
    }
    if (linhas == LinhaBloqueio - 1) {
        Acrescentar(orcamento, QStringLiteral("False"));
        ++linhas;
    }
    if (linhas >= LinhaBloqueio && linhas < kLinhasOrcamentoNovo) {
        for (; linhas < kLinhasOrcamentoNovo; ++linhas)
            Acrescentar(orcamento, QStringLiteral(""));
    }
    t.commit();
}

bool Bloqueado(db::Database &orcamento)
{
    return TextoBloqueia(Ler(orcamento, LinhaBloqueio).toText());
}

bool TextoBloqueia(const QString &texto)
{
    const QString valor = texto.trimmed();
    if (valor.isEmpty())
        return false;
    if (valor.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool numero = false;
    // A decimal comma is read as a point, so "0,5" locks and "0,0" does not; a text that is no
    // number, such as "False", does not lock either.
    const double n = QString(valor).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numero);
    return numero && n != 0;
}

DadosObra LeDadosObra(db::Database &orcamento)
{
    std::vector<QString> linhas;
    for (db::RowReader r(orcamento, QStringLiteral("SELECT Dados FROM Propriedades ORDER BY ID")); r.next();)
        linhas.push_back(r.toText(0));
    // n is a row number from 1, so row 14 is element 13; in a table of 12 rows it comes back as an
    // empty text.
    const auto linha = [&linhas](int n) { return n <= int(linhas.size()) ? linhas[std::size_t(n - 1)] : QString(); };
    return {linha(LinhaObra), linha(LinhaLocalObra), linha(LinhaDonoObra), linha(LinhaReferencia), linha(LinhaPrazo),
            linha(LinhaDataProposta)};
}

GravacaoLidas GravarLidas(db::Database &orcamento, const std::vector<Alteracao> &alteracoes)
{
    GravacaoLidas g;
    db::Transaction t(orcamento);
    int existentes = NumeroLinhas(orcamento);
    for (const Alteracao &a : alteracoes) {
        // An untouched text is skipped, so another user's change to it is neither overwritten nor
        // reported.
        if (a.novo == a.lido)
            continue;
        // A row the table lacks was read as empty.
        for (; existentes < a.linha; ++existentes)
            Acrescentar(orcamento, QString());
        // The record starts from the text the editor read, not from what the row holds now, so
        // that save can notice a change made in between.
        db::LoadedRecord registo = db::LoadedRecord::fromRead(QStringLiteral("Propriedades"), QStringLiteral("ID"),
                                                              propriedadesIdDaLinha(orcamento, a.linha),
                                                              {{QStringLiteral("Dados"), db::Value(a.lido)}});
        registo.set(QStringLiteral("Dados"), db::Value(a.novo));
        g.resultado = registo.save(orcamento);
        if (!g.resultado.saved()) {
            // Returning before the commit also drops the rows appended and the texts saved earlier
            // in this loop.
            g.linha = a.linha;
            return g;
        }
    }
    t.commit();
    g.resultado = {};
    return g;
}

db::SaveResult GravarDadosObra(db::Database &orcamento, const DadosObra &lidos, const DadosObra &dados)
{
    struct Linha
    {
        int linha;
        const char *nome;
        QString DadosObra::*membro;
    };
    // Ties each row number to its member and to the name a Conflict reports; a new works property
    // needs its line here and its place in LeDadosObra.
    static const Linha linhas[] = {{LinhaObra, "obra", &DadosObra::obra},
                                   {LinhaLocalObra, "local", &DadosObra::local},
                                   {LinhaDonoObra, "dono", &DadosObra::dono},
                                   {LinhaReferencia, "referencia", &DadosObra::referencia},
                                   {LinhaPrazo, "prazo", &DadosObra::prazo},
                                   {LinhaDataProposta, "dataProposta", &DadosObra::dataProposta}};
    std::vector<Alteracao> alteracoes;
    for (const Linha &l : linhas)
        alteracoes.push_back({l.linha, lidos.*l.membro, dados.*l.membro});
    GravacaoLidas g = GravarLidas(orcamento, alteracoes);
    if (g.resultado.outcome == db::SaveResult::Outcome::Conflict)
        for (const Linha &l : linhas)
            if (l.linha == g.linha)
                g.resultado.field = QString::fromLatin1(l.nome);
    return g.resultado;
}

} // namespace PropriedadesOrcamento
