/*
 * Stores and lists a budget's favourites, and turns a folder into a code relative to the budget's
 * path and back. CodigoPasta and DescodificaPasta are a pair: the first five characters say how
 * much to cut from the path and the rest is appended. The database functions store and return the
 * texts as given, so coding and decoding are left to the caller.
 */
#include "app/files/Favoritos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "platform/db/Recordset.h"

#include <cmath>

namespace Favoritos {

namespace {

// One digit, the decimal mark and three decimals, as in 0,007.
constexpr int kFavoritosComprimentoCodigo = 5;
constexpr int kFavoritosMostrados = 35;

} // namespace

const QStringList &EntradasFixas()
{
    static const QStringList entradas = [] {
        const QString separador(40, QLatin1Char('_'));
        return QStringList{QStringLiteral("PEÇAS ESCRITAS"), AdicionarFicheiro, separador,
                           QStringLiteral("PEÇAS DESENHADAS"), AdicionarFicheiro, separador,
                           QStringLiteral("PROPOSTA"), AdicionarFicheiro, separador,
                           QStringLiteral("PASTA"), AdicionarPasta};
    }();
    return entradas;
}

QString CodigoPasta(const QString &caminhoOrcamento, const QString &pasta)
{
    // The match is by character and minds case. For C:/Obras/A/orc.bvx and C:/Obras/A/docs/ the
    // first 11 characters agree, 7 of the path's 18 remain, and the code is 0,007docs/ or
    // 0.007docs/.
    qsizetype c = 0;
    while (c < caminhoOrcamento.size() && c < pasta.size() && caminhoOrcamento.at(c) == pasta.at(c))
        ++c;
    const qsizetype n = caminhoOrcamento.size() - c;
    return FuncoesPublicas::FormataNumero(double(n) / 1000.0, 3) + pasta.mid(c);
}

QString DescodificaPasta(const QString &caminhoOrcamento, const QString &codigo)
{
    if (codigo.size() < kFavoritosComprimentoCodigo)
        return {};
    // Read in either decimal form: the file may have been written under other regional settings.
    QString numero = codigo.left(kFavoritosComprimentoCodigo);
    numero.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valor = numero.toDouble(&ok);
    if (!ok || valor < 0)
        return {};
    // A code that cuts the whole path holds its folder whole, whatever the budget's path now is.
    const qsizetype n = std::min<qsizetype>(qsizetype(std::llround(valor * 1000.0)), caminhoOrcamento.size());
    // Rounding gives back the whole count where the product falls just beside it. With 0,007docs/
    // seen from D:/B/orc.bvx, 7 characters go and the result is D:/B/docs/.
    return caminhoOrcamento.left(caminhoOrcamento.size() - n) + codigo.mid(kFavoritosComprimentoCodigo);
}

std::vector<Favorito> Ler(db::Database &orcamento)
{
    std::vector<Favorito> favoritos;
    db::Recordset rs = orcamento.openRecordset(QStringLiteral("SELECT ID, caminho, ficheiro, indice FROM Favoritos ORDER BY ID"));
    for (; !rs.eof(); rs.moveNext())
        favoritos.push_back({rs.value(0).toLong(), rs.value(1).toText(), rs.value(2).toText(), int(rs.value(3).toLong())});
    return favoritos;
}

qint64 Acrescenta(db::Database &orcamento, const QString &caminho, const QString &ficheiro, int indice)
{
    orcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO Favoritos (caminho, ficheiro, indice) VALUES (?, ?, ?)"),
                      {caminho, ficheiro, indice});
    return orcamento.lastInsertId();
}

void Retira(db::Database &orcamento, qint64 id)
{
    orcamento.execute(db::ConfirmedDelete{QStringLiteral("ID")}, QStringLiteral("DELETE FROM Favoritos WHERE ID = ?"), {id});
}

QString TextoLista(const Favorito &f)
{
    // A longer text loses its beginning, so the extension stays visible: of 40 characters the
    // first 5 are dropped.
    return f.ficheiro.right(kFavoritosMostrados);
}

} // namespace Favoritos
