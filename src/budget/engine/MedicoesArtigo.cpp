/*
 * Turns an article's measurement lines into values and totals, loads and stores them in Medicoes,
 * and splits pasted text into cells. Le gives the lines as stored; the caller keeps a copy of them
 * and hands it to Grava as lidas, so that each changed field is compared with what was read before
 * it is overwritten. ValorLinha is the base of both Total and EmBranco, and EmBranco decides which
 * lines LinhasSobrantes picks; the IDs it returns are in the form Remove takes. No state is kept
 * here between calls.
 */
#include "budget/engine/MedicoesArtigo.h"

#include "common/FuncoesPublicasNumeros.h"
#include "platform/db/RowReader.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace MedicoesArtigo {

namespace {

// The fields a line writes, in the order of the Campo bits.
const char *const kMedicoesCampos[] = {"Local", "NP", "Comprimento", "Largura", "Altura"};

// Serves both the new value and the one read earlier, so an empty place becomes LocalVazio on both
// sides of the comparison and does not look like another user's change.
db::Value medicoesValorCampo(const Linha &l, int i)
{
    switch (i) {
    case 0: return l.local.isEmpty() ? LocalVazio : l.local;
    case 1: return l.np;
    case 2: return l.comprimento;
    case 3: return l.largura;
    default: return l.altura;
    }
}

} // namespace

double ValorLinha(const Linha &l)
{
    double valor = 1;
    // Tells a line with no factors, worth 0, from one whose factors multiply to 1. With np 2,
    // comprimento 3.5 and the rest 0 the value is 7.
    bool algum = false;
    for (const double f : {l.np, l.comprimento, l.largura, l.altura}) {
        if (f != 0) {
            valor *= f;
            algum = true;
        }
    }
    return algum ? valor : 0;
}

double Total(const std::vector<Linha> &linhas)
{
    // In whole cents, so that the total is the sum of the values shown.
    qint64 centimos = 0;
    // Each line is rounded before adding: 1.234 and 2.344 count as 123 and 234 cents and give
    // 3.57, where the raw sum would show 3.58.
    for (const Linha &l : linhas)
        centimos += std::llround(FuncoesPublicas::ArredondaCasas(ValorLinha(l), 2) * 100);
    return double(centimos) / 100;
}

bool EmBranco(const Linha &l)
{
    // Trimming makes the single space of LocalVazio count as no place.
    return l.local.trimmed().isEmpty() && FuncoesPublicas::ArredondaCasas(ValorLinha(l), 2) == 0;
}

std::vector<Linha> Le(db::Database &base, qint64 artigo)
{
    std::vector<Linha> linhas;
    db::RowReader r(base, QStringLiteral("SELECT ID, Local, NP, Comprimento, Largura, Altura FROM Medicoes "
                                         "WHERE Artigo = ? ORDER BY ID"),
                    {artigo});
    while (r.next()) {
        Linha l;
        l.id = r.toLong(0);
        l.local = r.isNull(1) ? LocalVazio : r.toText(1);
        l.np = r.toDouble(2);
        l.comprimento = r.toDouble(3);
        l.largura = r.toDouble(4);
        l.altura = r.toDouble(5);
        linhas.push_back(l);
    }
    return linhas;
}

QString NomeCampo(int i)
{
    // An index outside 0 to 4 takes the nearest field instead of reading past the array.
    return QLatin1String(kMedicoesCampos[std::clamp(i, 0, 4)]);
}

db::SaveResult Grava(db::Database &base, qint64 artigo, std::vector<Linha *> linhas, int campos, const std::vector<Linha> &lidas)
{
    QStringList sets;
    std::vector<int> indices;
    for (int i = 0; i < 5; ++i) {
        // With campos 18 (CampoNP 2 and CampoAltura 16) indices ends up as 1 and 4.
        if (campos & (1 << i)) {
            sets << QStringLiteral("%1 = ?").arg(QLatin1String(kMedicoesCampos[i]));
            indices.push_back(i);
        }
    }
    const QString insere = QStringLiteral(
        "INSERT INTO Medicoes (Artigo, Local, NP, Comprimento, Largura, Altura) VALUES (?, ?, ?, ?, ?, ?)");
    std::vector<qint64> novos(linhas.size(), 0);
    db::Transaction t(base);
    for (std::size_t k = 0; k < linhas.size(); ++k) {
        const Linha &l = *linhas[k];
        // A new line stores all five fields, whatever campos says, since the table holds nothing
        // of it yet.
        if (l.id == 0) {
            db::Params p{artigo};
            for (int i = 0; i < 5; ++i)
                p.push_back(medicoesValorCampo(l, i));
            base.execute(db::NewRecord{}, insere, p);
            novos[k] = base.lastInsertId();
        } else if (!indices.empty()) {
            // Compared with the line as the sheet read it; a factor read as 0 may be stored as
            // none, which counts as what was read too.
            std::vector<std::pair<QString, db::Value>> lidos;
            const auto lida = std::find_if(lidas.begin(), lidas.end(), [&l](const Linha &x) { return x.id == l.id; });
            if (lida != lidas.end())
                for (const int i : indices)
                    lidos.emplace_back(NomeCampo(i), medicoesValorCampo(*lida, i));
            db::LoadedRecord registo = db::LoadedRecord::fromReadNoneAsZero(QStringLiteral("Medicoes"), QStringLiteral("ID"), l.id, lidos);
            for (const int i : indices)
                registo.set(NomeCampo(i), medicoesValorCampo(l, i));
            const db::SaveResult gravado = registo.save(base);
            // Leaving before the commit rolls back the lines this loop has already written or
            // added.
            if (!gravado.saved())
                return gravado;
        }
    }
    t.commit();
    // The new IDs only once the file holds them: a failure leaves the lines as they were.
    for (std::size_t k = 0; k < linhas.size(); ++k)
        if (novos[k])
            linhas[k]->id = novos[k];
    return {};
}

std::vector<qint64> LinhasSobrantes(const std::vector<Linha> &linhas)
{
    int ultima = int(linhas.size());
    // Only the blank lines at the end are passed over; blank lines between measured ones stay.
    // With 10 lines and the third the last measured, ultima is 3 and primeira 7, so the eighth to
    // the tenth go.
    while (ultima > 0 && EmBranco(linhas[std::size_t(ultima - 1)]))
        --ultima;
    // ultima: how many lines up to the last measured one; the four blank lines after it stay.
    const std::size_t primeira = ultima == 0 ? 0 : std::size_t(ultima) + 4;
    std::vector<qint64> ids;
    for (std::size_t i = primeira; i < linhas.size(); ++i)
        if (linhas[i].id)
            ids.push_back(linhas[i].id);
    return ids;
}

void Remove(db::Database &base, const std::vector<qint64> &ids)
{
    if (ids.empty())
        return;
    db::Transaction t(base);
    for (const qint64 id : ids)
        base.execute(db::Replacement::upkeep("surplus blank measurement lines"), QStringLiteral("DELETE FROM Medicoes WHERE ID = ?"), {id});
    t.commit();
}

std::vector<QStringList> LeBloco(const QString &texto)
{
    QString t = texto;
    // CR LF is tested first so that both characters go as one break; otherwise the CR left behind
    // would add an empty row.
    if (t.endsWith(QLatin1String("\r\n")))
        t.chop(2);
    else if (t.endsWith(QLatin1Char('\r')) || t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    std::vector<QStringList> linhas;
    // Tests the text as given, so a lone line break still yields one row with one empty cell.
    if (texto.isEmpty())
        return linhas;
    // The pair comes first in the pattern, or each CR LF would split twice and put an empty row
    // between lines.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    qsizetype largura = 0;
    for (const QString &linha : t.split(quebra)) {
        linhas.push_back(linha.split(QLatin1Char('\t')));
        largura = std::max(largura, linhas.back().size());
    }
    // "1", tab, "2", line break, "3" gives the rows {1, 2} and {3, empty}, so every row can be
    // indexed up to the same width.
    for (QStringList &l : linhas)
        while (l.size() < largura)
            l << QString();
    return linhas;
}

} // namespace MedicoesArtigo
