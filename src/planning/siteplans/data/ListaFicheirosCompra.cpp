/*
 * Runs file commands on folder entries given as a folder plus a bare name, and reports each
 * outcome as a ResultadoFicheiro. Deleting and renaming first pass the root check; pasting and
 * creating take no root and work in the folder they are handed. New files are written with
 * MustBeNew, because a name found free can be taken before the write. Assinatura stands apart: it
 * condenses a folder into a comparable value, so a poll can notice changes without keeping a
 * listing.
 */
#include "planning/siteplans/data/ListaFicheirosCompra.h"

#include "costcontrol/data/PastasFornecimentos.h"
#include "platform/fs/StoredPath.h"
#include "platform/fs/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace planocompras {

namespace {

bool ficheiroExiste(const QString &pasta, const QString &nome)
{
    return QFileInfo(QDir(pasta).filePath(nome)).isFile();
}

// Unlike ficheiroExiste this accepts folders too, since a file and a folder cannot share a name.
bool entradaExiste(const QString &pasta, const QString &nome)
{
    return QFileInfo::exists(QDir(pasta).filePath(nome));
}

// The entry must lie in raiz or below it, and be a real entry of its folder.
bool dentroDaRaiz(const QString &raiz, const QString &pasta, const QString &nome)
{
    // A name with a separator could point to another folder than pasta, and "." or ".." are no
    // entries of their own, so they are refused before a path is built.
    if (raiz.isEmpty() || nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..")
        || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')))
        return false;
    const QString alvo = QFileInfo(QDir(pasta).filePath(nome)).absoluteFilePath();
    const std::optional<QString> relativo = fs::relativeInside(raiz, alvo);
    // An empty or "." relative path is the root itself, which must be neither deleted nor renamed.
    return relativo && !relativo->isEmpty() && *relativo != QLatin1String(".");
}

} // namespace

// Only the last dot counts: "a.tar.gz" becomes "a.tar (c).gz". A leading dot is no extension, so
// ".config" becomes ".config (c)".
QString NomeCopia(const QString &nome)
{
    const int ponto = nome.lastIndexOf(QLatin1Char('.'));
    if (ponto <= 0)
        return nome + QStringLiteral(" (c)");
    return nome.left(ponto) + QStringLiteral(" (c)") + nome.mid(ponto);
}

// criado is set on Feito only. Pasting into the file's own folder takes the copy's name, because
// the original already holds the first one.
ResultadoFicheiro ColaFicheiro(const QString &origem, const QString &nome, const QString &destino, QString *criado)
{
    const QString fonte = QDir(origem).filePath(nome);
    if (nome.isEmpty() || !QFileInfo(fonte).isFile())
        return ResultadoFicheiro::OrigemDesaparecida;
    QString alvo = nome;
    if (ficheiroExiste(destino, alvo) || QFileInfo(QDir(destino).filePath(alvo)).isDir()) {
        alvo = NomeCopia(nome);
        // There is no numbering beyond the one copy: with "x.pdf" and "x (c).pdf" both present,
        // nothing is written.
        if (entradaExiste(destino, alvo))
            return ResultadoFicheiro::Nada;
    }
    if (!fs::copyWhole(fonte, QDir(destino).filePath(alvo), fs::Previous::MustBeNew))
        return ResultadoFicheiro::Falhou;
    if (criado)
        *criado = alvo;
    return ResultadoFicheiro::Feito;
}

QString NomePastaLivre(const QString &pasta)
{
    const QString primeiro = QStringLiteral("Nova Pasta");
    if (!entradaExiste(pasta, primeiro))
        return primeiro;
    // Ends at the first gap: with "Nova Pasta" and "NovaPasta (2)" present, n = 1 is free and is
    // returned.
    for (int n = 1;; ++n) {
        const QString nome = QStringLiteral("NovaPasta (%1)").arg(n);
        if (!entradaExiste(pasta, nome))
            return nome;
    }
}

QString NomeDocumentoLivre(const QString &pasta)
{
    const QString primeiro = QStringLiteral("Novo Documento de Texto.txt");
    if (!entradaExiste(pasta, primeiro))
        return primeiro;
    for (int n = 1;; ++n) {
        const QString nome = QStringLiteral("Novo Documento de Texto (%1).txt").arg(n);
        if (!entradaExiste(pasta, nome))
            return nome;
    }
}

ResultadoFicheiro CriaNovaPasta(const QString &pasta, QString *criado)
{
    if (!QFileInfo(pasta).isDir())
        return ResultadoFicheiro::Falhou;
    const QString nome = NomePastaLivre(pasta);
    // mkdir fails when the name was taken since the search, so a folder made by someone else is
    // not reported as created here.
    if (!QDir(pasta).mkdir(nome))
        return ResultadoFicheiro::Falhou;
    if (criado)
        *criado = nome;
    return ResultadoFicheiro::Feito;
}

ResultadoFicheiro CriaDocumentoTexto(const QString &pasta, QString *criado)
{
    if (!QFileInfo(pasta).isDir())
        return ResultadoFicheiro::Falhou;
    const QString nome = NomeDocumentoLivre(pasta);
    // A file that appeared meanwhile is never replaced.
    if (!fs::writeWhole(QDir(pasta).filePath(nome), QByteArrayLiteral("\r\n"), fs::Previous::MustBeNew))
        return ResultadoFicheiro::Falhou;
    if (criado)
        *criado = nome;
    return ResultadoFicheiro::Feito;
}

// The root check comes before the existence check, so an entry outside raiz gives ForaDaRaiz
// whether it exists or not.
ResultadoFicheiro EliminaEntrada(const QString &raiz, const QString &pasta, const QString &nome)
{
    if (!dentroDaRaiz(raiz, pasta, nome))
        return ResultadoFicheiro::ForaDaRaiz;
    const QString caminho = QDir(pasta).filePath(nome);
    if (!QFileInfo::exists(caminho))
        return ResultadoFicheiro::OrigemDesaparecida;
    QFile entrada(caminho);
    return entrada.moveToTrash() ? ResultadoFicheiro::Feito : ResultadoFicheiro::Falhou;
}

ResultadoFicheiro RenomeiaEntrada(const QString &raiz, const QString &pasta, const QString &nome, const QString &novo)
{
    if (!dentroDaRaiz(raiz, pasta, nome))
        return ResultadoFicheiro::ForaDaRaiz;
    // An unchanged name is answered before it is validated, so leaving the name as it was never
    // gives NomeInvalido.
    if (novo == nome)
        return ResultadoFicheiro::Nada;
    if (!PastasFornecimentos::NomeNovaPastaValido(novo))
        return ResultadoFicheiro::NomeInvalido;
    const QString caminho = QDir(pasta).filePath(nome);
    if (!QFileInfo::exists(caminho))
        return ResultadoFicheiro::OrigemDesaparecida;
    // A change of letter case alone is a rename too.
    if (entradaExiste(pasta, novo) && novo.compare(nome, Qt::CaseInsensitive) != 0)
        return ResultadoFicheiro::JaExiste;
    return QDir(pasta).rename(nome, novo) ? ResultadoFicheiro::Feito : ResultadoFicheiro::Falhou;
}

// A missing folder keeps -1 entries and an existing empty one gives 0, so the comparison also
// notices a folder that appears or vanishes.
AssinaturaPasta Assinatura(const QString &pasta)
{
    AssinaturaPasta a;
    const QFileInfo info(pasta);
    if (pasta.isEmpty() || !info.isDir())
        return a;
    // The folder's own change time moves with every entry added, removed or renamed; the entries
    // are only counted, never looked at one by one, so a large folder costs one listing.
    a.maisRecente = info.lastModified();
    a.entradas = 0;
    // Counted by name alone: nothing is asked of the entries themselves.
    std::error_code erro;
    // The error_code forms are used so that a folder lost during the count ends the loop instead
    // of throwing; the entries counted until then stand.
    for (std::filesystem::directory_iterator it(std::filesystem::path(pasta.toStdU16String()), erro), fim; !erro && it != fim;
         it.increment(erro))
        ++a.entradas;
    return a;
}

} // namespace planocompras
