/*
 * Parses XML parts within bounds, writes files whole and fingerprints their contents. Both parse
 * functions empty the document, let pugixml build the tree and hand its result to one shared
 * check, so a refused part leaves the document empty. Both saves end in fs::writeWhole, the one
 * for bytes by wrapping them in a callback. A fingerprint taken at reading and another taken later
 * compare equal while the contents stand.
 */
#include "platform/office/OfficeFile.h"

#include <QCryptographicHash>
#include <QFile>

#include <pugixml.hpp>

#include <algorithm>

namespace office {

namespace {

// The deepest any element of the tree sits, walked without recursion.
int ficheiroProfundidade(const pugi::xml_document &documento)
{
    int profundidade = 0, maior = 0;
    // The counter follows the current node, and any child is a level, text included: an element
    // holding an element holding text gives 3, or 2 when the text is embedded in its element.
    pugi::xml_node no = documento;
    for (;;) {
        if (pugi::xml_node filho = no.first_child()) {
            no = filho;
            maior = std::max(maior, ++profundidade);
            // Past the limit the exact depth no longer matters, so the walk stops at 513.
            if (maior > XmlDepthLimit)
                return maior;
            continue;
        }
        // Climbs to the nearest ancestor with a sibling still to visit; reaching the document
        // itself means the walk is done.
        while (no != documento && !no.next_sibling()) {
            no = no.parent();
            --profundidade;
        }
        if (no == documento)
            return maior;
        no = no.next_sibling();
    }
}

bool ficheiroFalha(QString *error, const QString &razao)
{
    if (error)
        *error = razao;
    return false;
}

// What the parse of size bytes gave, with the checks every part goes through.
XmlPartRead ficheiroLido(pugi::xml_document &document, const pugi::xml_parse_result &r, qsizetype size, bool cutShort)
{
    // With 100 bytes, a mismatch reported at offset 99 or later is only elements left open by the
    // cut; one at offset 40 is a wrong closing tag and stays Malformed.
    const bool soAbertos = cutShort && r.status == pugi::status_end_element_mismatch && r.offset + 1 >= std::ptrdiff_t(size);
    XmlPartRead lido = XmlPartRead::Parsed;
    if (!r && !soAbertos)
        lido = XmlPartRead::Malformed;
    else
        for (pugi::xml_node c = document.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_doctype)
                lido = XmlPartRead::DocumentType;
    if (lido == XmlPartRead::Parsed && ficheiroProfundidade(document) > XmlDepthLimit)
        lido = XmlPartRead::TooDeep;
    if (lido != XmlPartRead::Parsed)
        document.reset();
    return lido;
}

} // namespace

XmlPartRead parseXmlPart(pugi::xml_document &document, const QByteArray &bytes, unsigned options, bool cutShort)
{
    document.reset();
    if (bytes.isEmpty())
        return XmlPartRead::Malformed;
    // The document type is kept as a node only to be seen: nothing it declares is ever expanded.
    const pugi::xml_parse_result r = document.load_buffer(bytes.constData(), std::size_t(bytes.size()), options | pugi::parse_doctype);
    return ficheiroLido(document, r, bytes.size(), cutShort);
}

XmlPartRead parseXmlPartInPlace(pugi::xml_document &document, QByteArray &bytes, unsigned options)
{
    document.reset();
    if (bytes.isEmpty())
        return XmlPartRead::Malformed;
    // data() detaches a shared array first, so the parser's changes do not reach other copies of
    // it.
    const pugi::xml_parse_result r = document.load_buffer_inplace(bytes.data(), std::size_t(bytes.size()), options | pugi::parse_doctype);
    return ficheiroLido(document, r, bytes.size(), false);
}

QString xmlPartProblem(XmlPartRead result, const QString &part)
{
    switch (result) {
    case XmlPartRead::Parsed: break;
    case XmlPartRead::Malformed: return QStringLiteral("malformed XML in %1").arg(part);
    case XmlPartRead::DocumentType: return QStringLiteral("the part %1 declares a document type").arg(part);
    case XmlPartRead::TooDeep: return QStringLiteral("the part %1 nests deeper than %2 levels").arg(part).arg(XmlDepthLimit);
    }
    return {};
}

bool saveFileWhole(const QString &path, const QByteArray &bytes, QString *error, Previous previous, fs::WriteResult *written)
{
    // A short write counts as a failure.
    return saveFileWhole(path, [&bytes](QIODevice &saida) { return saida.write(bytes) == bytes.size(); }, error, previous, written);
}

bool saveFileWhole(const QString &path, const std::function<bool(QIODevice &)> &write, QString *error, Previous previous,
                   fs::WriteResult *written)
{
    const fs::WriteResult r = fs::writeWhole(path, write, previous);
    if (written)
        *written = r;
    if (r)
        return true;
    return ficheiroFalha(error, r.detail().isEmpty() ? QStringLiteral("cannot write the file") : r.detail());
}

FileVersion fileVersion(const QString &path)
{
    QFile f(path);
    if (!f.exists())
        return {};
    // An unreadable file keeps an empty digest, while an empty one gets the hash of no bytes, so
    // the two differ.
    FileVersion v{true, {}};
    QCryptographicHash soma(QCryptographicHash::Sha256);
    if (f.open(QIODevice::ReadOnly) && soma.addData(&f) && f.error() == QFileDevice::NoError)
        v.digest = soma.result();
    return v;
}

} // namespace office
