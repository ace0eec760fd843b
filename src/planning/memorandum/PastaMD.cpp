/*
 * Finds, names and creates the task texts kept in a plan's MD folder. A listing indexes the
 * folder's files once by the part of their name a task key can match, and lookups then work on
 * that index without touching the disk. Creating a text first turns the task name into an
 * acceptable file name, then links to a file already there or copies the model text. Creating the
 * whole folder copies a model folder under a temporary name and renames it into place. Failures
 * come back as states or refusal reasons.
 */
#include "planning/memorandum/PastaMD.h"

#include "common/Linguagens2.h"
#include "platform/fs/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

namespace memorandum {

namespace {

constexpr int kNomeNaoServe = 6684;
constexpr int kRazaoCaracteres = 6685;
constexpr int kRazaoFim = 6686;
constexpr int kRazaoReservado = 6687;
constexpr int kRazaoComprido = 6688;
constexpr int kRazaoVazio = 6689;

// Accented letters can be stored as one code point or as a letter plus a combining mark; both
// sides of a comparison go through here so that the two forms match.
QString composto(const QString &texto)
{
    return texto.normalized(QString::NormalizationForm_C);
}

// Recurses into subfolders, hidden entries included, and skips symbolic links. It stops at the
// first failure and leaves what was already copied, so the caller must remove the partial folder.
bool copiaPasta(const QString &origem, const QString &destino)
{
    if (!QDir().mkpath(destino))
        return false;
    const QDir de(origem);
    const QFileInfoList entradas =
        de.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &e : entradas) {
        const QString alvo = QDir(destino).filePath(e.fileName());
        if (e.isDir()) {
            if (!copiaPasta(e.absoluteFilePath(), alvo))
                return false;
        } else if (!fs::copyWhole(e.absoluteFilePath(), alvo, fs::Previous::MustBeNew)) {
            return false;
        }
    }
    return true;
}

} // namespace

// Trailing blanks stay: nomeTextoCriado refuses a name that ends in one.
QString semBrancosIniciais(const QString &texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i).isSpace())
        ++i;
    return texto.mid(i);
}

QString pastaMDPlano(const QString &pastaPlano)
{
    // An empty plan folder must stay empty: QDir would take it as the working directory.
    return pastaPlano.isEmpty() ? QString() : QDir(pastaPlano).filePath(kNomePastaMD);
}

QString pastaMDModelo(const QString &caminhoBase)
{
    if (caminhoBase.isEmpty())
        return {};
    return QDir(QFileInfo(QDir::fromNativeSeparators(caminhoBase)).absolutePath()).filePath(kNomePastaMD);
}

ListagemMD::ListagemMD(const QString &caminhoPasta) : m_pasta(caminhoPasta)
{
    // Hidden and system files are left out by not asking for them.
    const QDir pasta(caminhoPasta);
    m_nomes = pasta.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    std::stable_sort(m_nomes.begin(), m_nomes.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_porChave.reserve(m_nomes.size());
    for (const QString &nome : m_nomes) {
        const QString nfc = composto(nome);
        m_presentes.insert(nfc, true);
        // Only the first hyphen separates: "02-Muro-cave.x" is indexed as "Muro-cave.x", and a
        // name without a hyphen is indexed whole.
        const qsizetype hifen = nfc.indexOf(QLatin1Char('-'));
        const QString depois = hifen < 0 ? nfc : nfc.mid(hifen + 1);
        // When two files share a key, the first in the sorted order wins. The value keeps the name
        // as the disk spells it, not the normalized form.
        if (!m_porChave.contains(depois))
            m_porChave.insert(depois, nome);
    }
}

// Gives an empty string when no file matches. The match is case-sensitive, although the sorting is
// not.
QString ListagemMD::textoDaChave(const QString &chave) const
{
    return m_porChave.value(composto(semBrancosIniciais(chave)) + kExtensao);
}

bool ListagemMD::contem(const QString &nome) const
{
    return m_presentes.contains(composto(nome));
}

NomeTexto nomeTextoCriado(const QString &nomeTarefa)
{
    const QString nome = semBrancosIniciais(nomeTarefa);
    NomeTexto r;
    r.ficheiro = kPrefixoCriado + nome + kExtensao;
    static const QString Proibidos = QStringLiteral("\\/:*?\"<>|");
    // The empty case must come first, because back() below needs at least one character.
    if (nome.isEmpty()) {
        r.recusa = NomeRecusado::Vazio;
    } else if (std::any_of(nome.cbegin(), nome.cend(),
                           [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f || Proibidos.contains(c); })) {
        r.recusa = NomeRecusado::Caracteres;
    } else if (nome.endsWith(QLatin1Char('.')) || nome.back().isSpace()) {
        // The limit is in UTF-8 bytes and covers prefix and extension too: an "ã" counts as two.
        r.recusa = NomeRecusado::FimInvalido;
    } else if (r.ficheiro.toUtf8().size() > 255) {
        r.recusa = NomeRecusado::Comprido;
    } else {
        // Device names are reserved whatever their extension; the prefix keeps ours clear of them,
        // but the rule is the file system's, not the prefix's.
        static const QStringList Reservados = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                               QStringLiteral("NUL")};
        const QString base = r.ficheiro.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
        const bool porta = base.size() == 4 && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT")))
                           && base.at(3) >= QLatin1Char('1') && base.at(3) <= QLatin1Char('9');
        if (Reservados.contains(base) || porta)
            r.recusa = NomeRecusado::Reservado;
    }
    if (r.recusa)
        r.ficheiro.clear();
    return r;
}

QString razaoRecusa(NomeRecusado recusa)
{
    int razao = kRazaoVazio;
    switch (recusa) {
    case NomeRecusado::Vazio: razao = kRazaoVazio; break;
    case NomeRecusado::Caracteres: razao = kRazaoCaracteres; break;
    case NomeRecusado::FimInvalido: razao = kRazaoFim; break;
    case NomeRecusado::Reservado: razao = kRazaoReservado; break;
    case NomeRecusado::Comprido: razao = kRazaoComprido; break;
    }
    return Linguagens2::Traduz(kNomeNaoServe).arg(Linguagens2::Traduz(razao));
}

// The temporary folder is a sibling of the target, so "Textos" is built as ".Textos." plus 12
// hexadecimal digits, and the final name appears only once the copy is complete.
CriacaoPasta criaPastaMD(const QString &pastaMD, const QString &pastaModelo)
{
    if (pastaModelo.isEmpty() || !QFileInfo(pastaModelo).isDir())
        return CriacaoPasta::SemModelo;
    const QFileInfo alvo(pastaMD);
    const QString temporaria = QDir(alvo.absolutePath())
                                   .filePath(QStringLiteral(".") + alvo.fileName() + QStringLiteral(".")
                                             + QUuid::createUuid().toString(QUuid::Id128).left(12));
    if (!copiaPasta(pastaModelo, temporaria) || !QDir().rename(temporaria, pastaMD)) {
        QDir(temporaria).removeRecursively();
        return CriacaoPasta::Falhou;
    }
    return CriacaoPasta::Criada;
}

// The file name is filled in only for Ligado and Criado; the other states return it empty.
TextoCriado criaTextoTarefa(const QString &pastaMD, const QString &pastaModelo, const QString &nomeTarefa)
{
    TextoCriado r;
    const NomeTexto nome = nomeTextoCriado(nomeTarefa);
    if (nome.recusa) {
        r.estado = CriacaoTexto::NomeInvalido;
        r.recusa = nome.recusa;
        return r;
    }
    r.ficheiro = nome.ficheiro;
    const QString destino = QDir(pastaMD).filePath(nome.ficheiro);
    // Checked before the model, so an existing text is linked even when there is no model folder.
    if (QFileInfo(destino).isFile()) {
        r.estado = CriacaoTexto::Ligado;
        return r;
    }
    const QString modelo = QDir(pastaModelo).filePath(kTextoModelo);
    if (pastaModelo.isEmpty() || !QFileInfo(modelo).isFile()) {
        r.estado = CriacaoTexto::SemModelo;
        r.ficheiro.clear();
        return r;
    }
    // A copy cut short leaves no file, and a text that appeared meanwhile is never replaced.
    if (!fs::copyWhole(modelo, destino, fs::Previous::MustBeNew)) {
        r.estado = CriacaoTexto::Falhou;
        r.ficheiro.clear();
        return r;
    }
    // Adds the owner's write permission to those the copy already has, so the new text can be
    // edited.
    QFile::setPermissions(destino, QFile::permissions(destino) | QFileDevice::WriteOwner);
    r.estado = CriacaoTexto::Criado;
    return r;
}

} // namespace memorandum
