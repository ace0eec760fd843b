/*
 * Reads a zip package into memory as a list of named parts, lets callers look up, replace, add and
 * remove them, and writes the list back out as a new zip. Opening takes two passes: the entries'
 * stated names and sizes are checked first, then each part is unpacked under a byte count. After
 * that the archive is closed and the part list is the state the other methods share, matched by
 * name without regard to case. The check for refused XML is a separate call, which opening does
 * not make.
 */
#include "platform/office/DocxPackage.h"

#include "platform/office/OfficeFile.h"
#include "platform/office/ZipPart.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace office {

namespace {

// Discarding closes the archive without writing anything, so an early return can never leave
// half-made changes behind.
struct PacoteZipDescarta
{
    void operator()(zip_t *z) const { zip_discard(z); }
};
using PacoteZip = std::unique_ptr<zip_t, PacoteZipDescarta>;

// Sources are counted by reference: this gives up one reference, and the bytes go with the last.
struct PacoteFonteLiberta
{
    void operator()(zip_source_t *s) const { zip_source_free(s); }
};

struct PacoteParteFecha
{
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

// Always returns false, so a bool method can set the reason and leave in one statement; a null
// error is accepted.
bool pacoteFalha(QString *error, const QString &razao)
{
    if (error)
        *error = razao;
    return false;
}

// Pictures and other packed media gain nothing from being deflated again.
bool pacoteJaComprimido(const QString &nome)
{
    static const QStringList extensoes{QStringLiteral(".png"),  QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                       QStringLiteral(".gif"),  QStringLiteral(".zip"), QStringLiteral(".mp4"),
                                       QStringLiteral(".docx"), QStringLiteral(".xlsx")};
    return std::any_of(extensoes.begin(), extensoes.end(),
                       [&nome](const QString &e) { return nome.endsWith(e, Qt::CaseInsensitive); });
}

// Whether a part's bytes begin as XML does, in any of its encodings: past a byte-order mark and
// white space (with the zero bytes of a two-byte encoding) the first character is "<".
bool pacotePareceXml(const QByteArray &bytes)
{
    // Traced for the bytes FE FF 00 3C: the mark moves i to 2, the zero byte is passed over, and
    // "<" at 3 answers true. An empty part answers false.
    qsizetype i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        i = 3;
    else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        i = 2;
    for (; i < bytes.size() && i < 64; ++i) {
        const char c = bytes.at(i);
        if (c == '<')
            return true;
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\0')
            return false;
    }
    return false;
}

} // namespace

// Gives the problem of the first refused part in stored order, or an empty string when there is
// none; in that case *refusal is left untouched, so the caller must set it beforehand.
QString DocxPackage::refusedXmlPart(Refusal *refusal) const
{
    // A part the package declares of a type that is not XML (the HTML of an alternative chunk,
    // which opens with its own "<!DOCTYPE html>") is not held to XML's rules and is kept as it
    // is; every other part that reads as XML is, whatever its name.
    QHash<QString, QString> porParte, porExtensao;
    {
        // When the type list is absent or does not parse, both tables stay empty and every part
        // that looks like XML is checked.
        pugi::xml_document tipos;
        if (parseXmlPart(tipos, part(QStringLiteral("[Content_Types].xml")), pugi::parse_minimal) == XmlPartRead::Parsed)
            for (pugi::xml_node t = tipos.document_element().first_child(); t; t = t.next_sibling()) {
                // Parameters are cut off: "text/html; charset=utf-8" becomes "text/html".
                const QString tipo = QString::fromUtf8(t.attribute("ContentType").value()).section(QLatin1Char(';'), 0, 0).trimmed().toLower();
                if (std::strcmp(t.name(), "Override") == 0) {
                    // Declared names start with a slash and the stored ones are looked up without
                    // it: "/word/document.xml" is kept as "word/document.xml".
                    QString parte = QString::fromUtf8(t.attribute("PartName").value());
                    if (parte.startsWith(QLatin1Char('/')))
                        parte.remove(0, 1);
                    porParte.insert(parte.toLower(), tipo);
                } else if (std::strcmp(t.name(), "Default") == 0)
                    porExtensao.insert(QString::fromUtf8(t.attribute("Extension").value()).toLower(), tipo);
            }
    }
    const auto naoXml = [&](const QString &nome) {
        const QString chave = nome.toLower();
        // A type given for the part itself wins over one given for its extension. The dot counts
        // only after the last slash: "word/afchunk.htm" has its dot at 12 and slash at 4, so "htm"
        // is looked up, while "a.b/c" has no extension.
        const qsizetype ponto = chave.lastIndexOf(QLatin1Char('.'));
        const QString tipo = porParte.contains(chave)  ? porParte.value(chave)
                             : ponto > chave.lastIndexOf(QLatin1Char('/')) ? porExtensao.value(chave.mid(ponto + 1))
                                                                           : QString();
        // A part with no declared type is not exempt, so leaving out the declaration does not
        // avoid the check.
        return !tipo.isEmpty() && !tipo.endsWith(QLatin1String("+xml")) && tipo != QLatin1String("application/xml")
               && tipo != QLatin1String("text/xml");
    };
    for (const auto &[nome, bytes] : m_partes) {
        if (!pacotePareceXml(bytes) || naoXml(nome))
            continue;
        pugi::xml_document d;
        const XmlPartRead lido = parseXmlPart(d, bytes, pugi::parse_minimal);
        // Only these two outcomes refuse a part here; one that fails to parse in another way is
        // passed over.
        if (lido == XmlPartRead::DocumentType || lido == XmlPartRead::TooDeep) {
            if (refusal)
                *refusal = lido == XmlPartRead::DocumentType ? Refusal::DocumentType : Refusal::TooDeep;
            return xmlPartProblem(lido, nome);
        }
    }
    return {};
}

std::optional<DocxPackage> DocxPackage::open(const QString &path, QString *error)
{
    return open(path, Limits{}, error);
}

std::optional<DocxPackage> DocxPackage::open(const QString &path, const Limits &limits, QString *error, Refusal *refusal)
{
    if (refusal)
        *refusal = Refusal::None;
    // Every failure below leaves through here, so the kind and the text are set together.
    const auto recusa = [error, refusal](Refusal tipo, const QString &razao) -> std::optional<DocxPackage> {
        if (refusal)
            *refusal = tipo;
        pacoteFalha(error, razao);
        return std::nullopt;
    };
    int codigo = 0;
    PacoteZip arquivo(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &codigo));
    if (!arquivo)
        return QFileInfo::exists(path) ? recusa(Refusal::NotAPackage, QStringLiteral("not a word-processing package"))
                                       : recusa(Refusal::NotFound, QStringLiteral("file not found"));
    const zip_int64_t entradas = zip_get_num_entries(arquivo.get(), 0);
    if (entradas < 0)
        return recusa(Refusal::NotAPackage, QStringLiteral("not a word-processing package"));
    if (entradas > limits.entries)
        return recusa(Refusal::TooLarge, QStringLiteral("too many parts (%1, at most %2)").arg(entradas).arg(limits.entries));

    // Every entry is looked at before any is unpacked: a package whose stated sizes pass the
    // bounds is refused before a byte of it is inflated.
    struct Entrada
    {
        zip_uint64_t indice;
        QString nome;
    };
    // The archive's index is kept beside the name because skipped folders shift positions: with
    // "word/" at 0 and "word/document.xml" at 1, the first item of the list has index 1.
    std::vector<Entrada> lista;
    lista.reserve(std::size_t(entradas));
    qint64 declarado = 0;
    for (zip_int64_t i = 0; i < entradas; ++i) {
        zip_stat_t estado;
        zip_stat_init(&estado);
        if (zip_stat_index(arquivo.get(), zip_uint64_t(i), 0, &estado) != 0 || !(estado.valid & ZIP_STAT_NAME))
            return recusa(Refusal::Damaged, QStringLiteral("unreadable entry %1").arg(i));
        const QString nome = QString::fromUtf8(estado.name);
        if (nome.endsWith(QLatin1Char('/')))
            continue; // a folder entry holds nothing
        if ((estado.valid & ZIP_STAT_ENCRYPTION_METHOD) && estado.encryption_method != ZIP_EM_NONE)
            return recusa(Refusal::NotAPackage, QStringLiteral("encrypted part %1").arg(nome));
        // Lookups ignore case and stop at the first match, so a second part differing only in case
        // could never be reached.
        if (std::any_of(lista.begin(), lista.end(), [&nome](const Entrada &e) { return e.nome.compare(nome, Qt::CaseInsensitive) == 0; }))
            return recusa(Refusal::Damaged, QStringLiteral("part %1 stored twice").arg(nome));
        // The size is compared while still unsigned, before the cast to a signed total. With a
        // total bound of 100, parts of 60 and 50 reach 110 and are refused. An entry that states
        // no size passes here and is counted when read.
        if (estado.valid & ZIP_STAT_SIZE) {
            if (estado.size > zip_uint64_t(limits.partBytes))
                return recusa(Refusal::TooLarge, QStringLiteral("part %1 too large").arg(nome));
            declarado += qint64(estado.size);
            if (declarado > limits.totalBytes)
                return recusa(Refusal::TooLarge, QStringLiteral("package too large when unpacked"));
        }
        lista.push_back({zip_uint64_t(i), nome});
    }

    DocxPackage pacote;
    pacote.m_partes.reserve(lista.size());
    qint64 total = 0;
    for (const Entrada &e : lista) {
        std::unique_ptr<zip_file_t, PacoteParteFecha> ficheiro(zip_fopen_index(arquivo.get(), e.indice, 0));
        if (!ficheiro)
            return recusa(Refusal::Damaged, QStringLiteral("unreadable part %1").arg(e.nome));
        // The bytes are counted as they arrive, whatever size the entry states: an entry which
        // unpacks beyond the bounds is stopped there.
        const qint64 resta = limits.totalBytes - total;
        QByteArray dados;
        // The tighter bound applies: with 100 in all, 70 already read and 50 allowed per part, 30
        // are left and the read is held to 30.
        switch (readZipPart(ficheiro.get(), std::min(limits.partBytes, resta), dados)) {
        case ZipPartRead::Complete:
            break;
        case ZipPartRead::Damaged:
            return recusa(Refusal::Damaged, QStringLiteral("damaged part %1").arg(e.nome));
        case ZipPartRead::TooLarge:
            // Names the bound that was hit: the part's own when it was the smaller or equal one,
            // otherwise the package's.
            return recusa(Refusal::TooLarge, limits.partBytes <= resta ? QStringLiteral("part %1 too large").arg(e.nome)
                                                    : QStringLiteral("package too large when unpacked"));
        }
        total += dados.size();
        pacote.m_partes.emplace_back(e.nome, std::move(dados));
    }
    return pacote;
}

// Position of the part, or -1. It holds only until a part is removed, since the later ones then
// move down.
int DocxPackage::indice(const QString &name) const
{
    for (std::size_t i = 0; i < m_partes.size(); ++i)
        if (m_partes[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QStringList DocxPackage::parts() const
{
    QStringList nomes;
    nomes.reserve(qsizetype(m_partes.size()));
    for (const auto &p : m_partes)
        nomes << p.first;
    return nomes;
}

bool DocxPackage::has(const QString &name) const
{
    return indice(name) >= 0;
}

// A missing part and an empty one both give empty bytes; has() tells them apart.
QByteArray DocxPackage::part(const QString &name) const
{
    const int i = indice(name);
    return i < 0 ? QByteArray() : m_partes[std::size_t(i)].second;
}

// A part already there keeps its place and the spelling of its stored name; a new one goes to the
// end.
void DocxPackage::setPart(const QString &name, const QByteArray &bytes)
{
    const int i = indice(name);
    if (i < 0)
        m_partes.emplace_back(name, bytes);
    else
        m_partes[std::size_t(i)].second = bytes;
}

void DocxPackage::removePart(const QString &name)
{
    const int i = indice(name);
    if (i >= 0)
        m_partes.erase(m_partes.begin() + i);
}

qint64 DocxPackage::unpackedSize() const
{
    qint64 total = 0;
    for (const auto &p : m_partes)
        total += p.second.size();
    return total;
}

bool DocxPackage::save(const QString &path, QString *error, fs::WriteResult *written) const
{
    // The package is made in memory, then written in one piece.
    zip_error_t erroZip;
    zip_error_init(&erroZip);
    // An empty growable buffer that the archive will write into.
    std::unique_ptr<zip_source_t, PacoteFonteLiberta> memoria(zip_source_buffer_create(nullptr, 0, 0, &erroZip));
    zip_error_fini(&erroZip);
    if (!memoria)
        return pacoteFalha(error, QStringLiteral("cannot write the package"));
    zip_error_init(&erroZip);
    // Declared after the buffer, so on any early return the archive is discarded first and the
    // buffer's reference given up afterwards.
    PacoteZip arquivo(zip_open_from_source(memoria.get(), ZIP_TRUNCATE, &erroZip));
    zip_error_fini(&erroZip);
    if (!arquivo)
        return pacoteFalha(error, QStringLiteral("cannot write the package"));
    // The archive's own reference goes with it when it closes; this one keeps the bytes.
    zip_source_keep(memoria.get());
    // The parts are this object's own and outlive the archive, which is closed before it returns,
    // so the archive reads them where they are.
    for (const auto &[nome, bytes] : m_partes) {
        // The last argument, 0, tells the library not to free the bytes, which still belong to the
        // part list.
        zip_source_t *fonte = zip_source_buffer(arquivo.get(), bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!fonte)
            return pacoteFalha(error, QStringLiteral("cannot write the package"));
        const zip_int64_t indice = zip_file_add(arquivo.get(), nome.toUtf8().constData(), fonte, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (indice < 0) {
            // The archive takes over the source only when the add succeeds; after a failure it
            // must be freed here.
            zip_source_free(fonte);
            return pacoteFalha(error, QStringLiteral("cannot write part %1").arg(nome));
        }
        if (pacoteJaComprimido(nome))
            zip_set_file_compression(arquivo.get(), zip_uint64_t(indice), ZIP_CM_STORE, 0);
    }
    if (zip_close(arquivo.get()) != 0)
        return pacoteFalha(error, QStringLiteral("cannot write the package"));
    // A successful close has already freed the archive, so the pointer is let go to keep the
    // deleter from discarding it again. After a failed close it is still open and the deleter must
    // run.
    arquivo.release();

    QByteArray pacote;
    zip_stat_t estado;
    zip_stat_init(&estado);
    // The size is asked for after the close, since only then has the archive been written to the
    // buffer; the source must be opened before it can be read.
    if (zip_source_stat(memoria.get(), &estado) != 0 || !(estado.valid & ZIP_STAT_SIZE) || zip_source_open(memoria.get()) != 0)
        return pacoteFalha(error, QStringLiteral("cannot write the package"));
    pacote.resize(qsizetype(estado.size));
    const zip_int64_t lidos = zip_source_read(memoria.get(), pacote.data(), estado.size);
    zip_source_close(memoria.get());
    // A short read or the library's -1 both count as failure, before the file at path is touched.
    if (lidos != zip_int64_t(estado.size))
        return pacoteFalha(error, QStringLiteral("cannot write the package"));

    return saveFileWhole(path, pacote, error, Previous::Replace, written);
}

} // namespace office
