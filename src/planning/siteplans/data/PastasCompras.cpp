/*
 * Lists, numbers, creates and renames the purchase folders of a site, straight from the disk.
 * ProcuraPastaCompra splits each folder name through LePastaCompra and keeps the highest
 * reference; PastaDaCompra then searches that list, and MaiorNumeroPastas repeats the scan on a
 * list of its own. CriaPastaCompra and RenomeiaPastaCompra check the name and then the place,
 * through FilhoDeFornecimentos, before they change anything on disk.
 */
#include "planning/siteplans/data/PastasCompras.h"

#include "costcontrol/data/PastasFornecimentos.h"
#include "firm/PastaObra.h"
#include "platform/fs/StoredPath.h"
#include "purchasing/maps/MarcadorMapa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <optional>

namespace planocompras {

// The extern declarations in the header give these constants external linkage; without that
// include they would be private to this unit.
const QString PastaFornecimentos = QStringLiteral("2.fornecimentos");
const QString PastaProcesso = QStringLiteral("processo");
const QString FicheiroMapa = QStringLiteral("Mapa Comparativo.mcp");

namespace {

QString pastaFornecimentos(const QString &pastaObra)
{
    // Prefers the entry found on disk, else the path it would have. Nothing is created, so the
    // result may not exist yet.
    const QString encontrada = fs::findInFolder(pastaObra, PastaFornecimentos);
    return encontrada.isEmpty() ? fs::joinPath(pastaObra, PastaFornecimentos) : encontrada;
}

// The award prefixes, each taken off at most once and in this order.
QString semPrefixo(QString n)
{
    // The order decides what is left: "A-NA-12-Areia" loses both prefixes, while "NA-A-12-Areia"
    // keeps "A-12-Areia", since "A-" was tried before "NA-" came off.
    for (const char *prefixo : {"A-", "A -", "NA-", "NA -"})
        if (n.startsWith(QLatin1String(prefixo), Qt::CaseInsensitive))
            n.remove(0, int(qstrlen(prefixo)));
    return n;
}

std::optional<qint64> numero(const QString &ref)
{
    bool ok = false;
    const double v = ref.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    // The sign is dropped and halves round away from zero: the folder "2.5-Areia" has the
    // reference "2.5" and counts as 3.
    return qint64(std::llround(std::fabs(v)));
}

} // namespace

PastaCompra LePastaCompra(const QString &caminho)
{
    PastaCompra p;
    p.CaminhoPasta = caminho;
    const QString n = semPrefixo(QFileInfo(caminho).fileName());
    // With no separator both searches give -1, so separador is 0 and the whole text becomes the
    // name. "12-Betão" gives 3: the name is what follows, the reference the two characters before
    // the "-".
    const int separador = int(std::max(n.indexOf(QLatin1Char('-')), n.indexOf(QLatin1Char('.')))) + 1;
    p.NomePasta = n.right(n.size() - separador);
    p.RefPasta = separador > 0 ? n.left(separador - 1).trimmed() : QString();
    return p;
}

void ProcuraPastaCompra(ListaPastas &lista)
{
    // Emptied before the test, so that a site folder not found leaves no entries or number from an
    // earlier load.
    lista.PastasCompras.clear();
    lista.MaiorRefPasta = 0;
    if (!lista.PastaObraEncontrada)
        return;
    for (const QString &caminho : PastaObra::Subpastas(pastaFornecimentos(lista.PastaObra))) {
        PastaCompra p = LePastaCompra(caminho);
        // A folder whose reference is not a number is still listed; it just does not count for the
        // maximum.
        if (const std::optional<qint64> ref = numero(p.RefPasta); ref && *ref > lista.MaiorRefPasta)
            lista.MaiorRefPasta = *ref;
        lista.PastasCompras.push_back(std::move(p));
    }
}

// The pointer leads into lista.PastasCompras and is void once ProcuraPastaCompra rebuilds the
// list.
PastaCompra *PastaDaCompra(ListaPastas &lista, const QString &nome)
{
    for (PastaCompra &p : lista.PastasCompras)
        if (PastaObra::MesmoNome(p.NomePasta, nome))
            return &p;
    return nullptr;
}

QString NomeNovaPasta(qint64 numero, const QString &nome)
{
    return QString::number(numero) + QLatin1Char('-') + nome;
}

bool FilhoDeFornecimentos(const QString &pastaObra, const QString &caminho)
{
    if (pastaObra.isEmpty() || caminho.isEmpty())
        return false;
    const std::optional<QString> relativo = fs::relativeInside(pastaFornecimentos(pastaObra), caminho);
    // "." is "2.fornecimentos" itself and a "/" means a deeper folder. Only the path is judged,
    // not whether it is there, so a folder about to be made can be tested too.
    return relativo && !relativo->isEmpty() && *relativo != QLatin1String(".") && !relativo->contains(QLatin1Char('/'));
}

qint64 MaiorNumeroPastas(const QString &pastaObra)
{
    ListaPastas lista;
    lista.PastaObraEncontrada = !pastaObra.isEmpty();
    lista.PastaObra = pastaObra;
    ProcuraPastaCompra(lista);
    return lista.MaiorRefPasta;
}

ResultadoPasta CriaPastaCompra(const QString &pastaObra, qint64 numero, const QString &nome, QString *caminho)
{
    if (!PastasFornecimentos::NomeNovaPastaValido(nome))
        return ResultadoPasta::NomeInvalido;
    if (pastaObra.isEmpty())
        return ResultadoPasta::ForaDaPasta;
    const QString fornecimentos = pastaFornecimentos(pastaObra);
    const QString pasta = fs::joinPath(fornecimentos, NomeNovaPasta(numero, nome));
    if (!FilhoDeFornecimentos(pastaObra, pasta))
        return ResultadoPasta::ForaDaPasta;
    // mkpath succeeds on a folder already there and makes missing parents, so a call repeated
    // after Falhou carries on from what was made.
    if (!QDir().mkpath(pasta) || !QDir().mkpath(fs::joinPath(pasta, PastaProcesso)))
        return ResultadoPasta::Falhou;
    const QString mapa = fs::joinPath(pasta, FicheiroMapa);
    if (!QFileInfo::exists(mapa) && !MarcadorMapa::Cria(mapa))
        return ResultadoPasta::Falhou;
    if (caminho)
        *caminho = pasta;
    return ResultadoPasta::Feito;
}

ResultadoPasta RenomeiaPastaCompra(const QString &pastaObra, const QString &actual, const QString &novoNome, QString *novo)
{
    if (!PastasFornecimentos::NomeNovaPastaValido(novoNome))
        return ResultadoPasta::NomeInvalido;
    // The path test alone would accept a folder that does not exist, hence isDir.
    if (!FilhoDeFornecimentos(pastaObra, actual) || !QFileInfo(actual).isDir())
        return ResultadoPasta::ForaDaPasta;
    const QString destino = fs::joinPath(QFileInfo(actual).absolutePath(), novoNome);
    if (!FilhoDeFornecimentos(pastaObra, destino))
        return ResultadoPasta::ForaDaPasta;
    // A name differing only in letter case is the same folder on some disks: that rename goes.
    const bool mesma = PastaObra::MesmoNome(QFileInfo(actual).fileName(), novoNome);
    if (!mesma && !fs::findInFolder(QFileInfo(actual).absolutePath(), novoNome).isEmpty())
        return ResultadoPasta::JaExiste;
    // An unchanged name skips the rename, which would fail on an existing target, and still
    // answers Feito with the path in novo.
    if (QFileInfo(actual).fileName() != novoNome && !QDir().rename(actual, destino))
        return ResultadoPasta::Falhou;
    if (novo)
        *novo = destino;
    return ResultadoPasta::Feito;
}

} // namespace planocompras
