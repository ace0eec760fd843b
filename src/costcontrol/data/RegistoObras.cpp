/*
 * Saves one reference field of a work to Obras, reads its site director, sorts the works list, and
 * finds folders and documents on disk. GravaReferencia takes the field name from CampoColuna,
 * reads the record through SelecoesControlo::Obra and leaves the write to db::LoadedRecord,
 * reporting each outcome in a Gravacao. Ordena gets its numeric keys from NumeroCelula, and
 * PastaArquivo tests folder names with registoParteReferencia. The functions keep no changing
 * state between calls.
 */
#include "costcontrol/data/RegistoObras.h"

#include "common/FuncoesPublicasNumeros.h"
#include "costcontrol/data/FichaObra.h"
#include "costcontrol/data/SelecoesControlo.h"
#include "firm/PastaObra.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace RegistoObras {

namespace {

using M = ModeloObras;

// The order must follow the columns from ColunaRef to ColunaRP3, because CampoColuna indexes by
// distance from ColunaRef; another order would save into the wrong field.
const std::array<const char *, 5> camposReferencia = {"ref", "nobra", "rp1", "rp2", "rp3"};

// A folder name that is the reference, or starts with it and goes on with anything but a digit.
bool registoParteReferencia(const QString &nome, const QString &referencia)
{
    if (!nome.startsWith(referencia))
        return false;
    // The size test comes first so that at() is never asked for a character past the end.
    return nome.size() == referencia.size() || !nome.at(referencia.size()).isDigit();
}

} // namespace

QString CampoColuna(int coluna)
{
    if (coluna < M::ColunaRef || coluna > M::ColunaRP3)
        return {};
    return QString::fromLatin1(camposReferencia[std::size_t(coluna - M::ColunaRef)]);
}

Gravacao GravaReferencia(db::Database &base, const QString &obra, int coluna, const QString &mostrado, const QString &texto)
{
    const QString campo = CampoColuna(coluna);
    Gravacao g;
    db::Recordset r = SelecoesControlo::Obra(base, obra);
    if (r.eof()) {
        g.estado = Estado::SemRegisto;
        g.resultado.outcome = db::SaveResult::Outcome::Gone;
        return g;
    }
    const qint64 id = r.value(QStringLiteral("ID")).toLong();
    const db::Value guardado = r.value(campo);
    // Filled before the checks below, so an early return still hands the caller the stored text to
    // show.
    g.celula = M::CelulaReferencia(coluna, guardado);
    // An emptied cell never clears what was stored.
    if (texto.isEmpty()) {
        g.estado = Estado::Vazio;
        return g;
    }
    db::Value valor;
    if (coluna == M::ColunaRef || coluna == M::ColunaNObra) {
        const std::optional<qint32> n = FichaObraTexto::Inteiro(texto);
        if (!n) {
            g.estado = Estado::NaoInteiro;
            return g;
        }
        valor = db::Value(qint64(*n));
    } else if (coluna == M::ColunaRP1 || coluna == M::ColunaRP2) {
        const std::optional<double> n = FichaObraTexto::Numero(texto);
        // Text that is no number is kept as typed here, whereas ref and nobra refuse it.
        valor = n ? db::Value(FuncoesPublicas::EscreveNumeroTexto(*n)) : db::Value(texto);
    } else {
        valor = db::Value(texto);
    }
    // The list keeps only the texts it shows (rp1 and rp2 rounded to two decimals): the stored
    // value is the one this user saw while it still shows as the cell did, and the save then
    // checks that it still holds.
    if (g.celula.texto != mostrado && !db::sameStoredValue(guardado, valor)) {
        // If the list showed 5 and the record now holds 7, typing 8 is refused but typing 7 goes
        // on, since it equals what is stored.
        g.estado = Estado::Recusado;
        g.resultado.outcome = db::SaveResult::Outcome::Conflict;
        g.resultado.field = campo;
        g.resultado.stored = guardado;
        return g;
    }
    // The value just read goes in as the loaded state, so a change made between this reading and
    // the save ends as a Conflict.
    db::LoadedRecord registo = db::LoadedRecord::fromRead(QStringLiteral("Obras"), QStringLiteral("ID"), id, {{campo, guardado}});
    registo.set(campo, valor);
    g.resultado = registo.save(base);
    if (!g.resultado.saved()) {
        g.estado = g.resultado.outcome == db::SaveResult::Outcome::Gone ? Estado::SemRegisto : Estado::Recusado;
        // By now guardado is out of date, so the cell is rebuilt from the value the save found.
        if (g.resultado.outcome == db::SaveResult::Outcome::Conflict)
            g.celula = M::CelulaReferencia(coluna, g.resultado.stored);
        return g;
    }
    g.estado = Estado::Gravado;
    g.celula = M::CelulaReferencia(coluna, valor);
    return g;
}

QString DiretorObra(db::Database &base, const QString &obra)
{
    db::Recordset r = SelecoesControlo::Obra(base, obra);
    // A missing record and a null field both give an empty text; the caller cannot tell them
    // apart.
    if (r.eof())
        return {};
    const db::Value v = r.value(QStringLiteral("donoobra"));
    return v.isNull() ? QString() : v.toText();
}

std::optional<double> NumeroCelula(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The pattern below sees only what LeNumero rejects, so where LeNumero accepts "1.234" its
    // value stands.
    if (const std::optional<double> n = FuncoesPublicas::LeNumero(t))
        return n;
    // "1.234" and "1.234,5": grouped as Portuguese users write, whatever the regional settings.
    static const QRegularExpression agrupado(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+(,\\d+)?$"));
    if (agrupado.match(t).hasMatch()) {
        QString limpo = t;
        // The dots must go before the comma becomes one, or the decimal point would be removed
        // too: "1.234,5" becomes "1234,5", then "1234.5".
        limpo.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = limpo.toDouble(&ok);
        if (ok)
            return v;
    }
    return std::nullopt;
}

void Ordena(std::vector<M::Linha> &linhas, int coluna, bool descendente)
{
    if (coluna < 0 || coluna >= M::NumeroColunas)
        return;
    struct Chave
    {
        std::optional<double> numero;
        QString texto;
    };
    const auto chave = [coluna](const M::Linha &l) { return Chave{NumeroCelula(l.texto(coluna)), l.texto(coluna)}; };
    // Numbers before texts; two numbers by value, two texts ignoring case.
    const auto menor = [](const Chave &a, const Chave &b) {
        if (a.numero && b.numero)
            return *a.numero < *b.numero;
        if (a.numero != std::nullopt || b.numero != std::nullopt)
            return a.numero.has_value();
        return QString::compare(a.texto, b.texto, Qt::CaseInsensitive) < 0;
    };
    std::stable_sort(linhas.begin(), linhas.end(), [&](const M::Linha &a, const M::Linha &b) {
        const Chave ka = chave(a), kb = chave(b);
        // Swapping the arguments keeps equal cells equal, as the sort requires; negating the
        // result would not. Descending also puts texts before numbers: 2, 10, "a" becomes "a", 10,
        // 2.
        return descendente ? menor(kb, ka) : menor(ka, kb);
    });
}

QString PastaArquivo(const QString &arquivo, const QString &referencia)
{
    const QString ref = referencia.trimmed();
    // Every name starts with an empty reference, so without this test unrelated folders would
    // match.
    if (arquivo.trimmed().isEmpty() || ref.isEmpty())
        return {};
    for (const QString &primeira : ::PastaObra::Subpastas(fs::localPath(arquivo))) {
        // When the first level matches, its first subfolder is taken whatever its name; with no
        // subfolders the search moves on.
        const bool naPrimeira = registoParteReferencia(QFileInfo(primeira).fileName(), ref);
        for (const QString &segunda : ::PastaObra::Subpastas(primeira))
            if (naPrimeira || registoParteReferencia(QFileInfo(segunda).fileName(), ref))
                return segunda;
    }
    return {};
}

std::optional<QString> DocumentoProcedimento(const QString &pasta, const QString &texto)
{
    static const QStringList documentos = {QStringLiteral("pdf"), QStringLiteral("doc"), QStringLiteral("docx"),
                                           QStringLiteral("odt"), QStringLiteral("rtf"), QStringLiteral("xls"),
                                           QStringLiteral("xlsx"), QStringLiteral("txt"), QStringLiteral("htm")};
    const QDir d(fs::localPath(pasta));
    if (!d.exists() || !d.isReadable())
        return std::nullopt;
    const QString procurado = texto.toLower();
    for (const QFileInfo &f : d.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        // Only the part after the last dot counts, so "guia.pdf.exe" is skipped.
        if (!documentos.contains(f.suffix().toLower()))
            continue;
        // The whole path is searched, so text found in the folder's own path matches its first
        // document, as does an empty text, found at index 1.
        if (f.absoluteFilePath().toLower().indexOf(procurado, 1) > 0)
            return f.absoluteFilePath();
    }
    return QString();
}

} // namespace RegistoObras
