#include "platform/office/OfficeFile.h"

#include "platform/db/Database.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>

#include <pugixml.hpp>

#include <algorithm>

namespace office {

namespace {

// The deepest any element of the tree sits, walked without recursion.
int ficheiroProfundidade(const pugi::xml_document &documento)
{
    int profundidade = 0, maior = 0;
    pugi::xml_node no = documento;
    for (;;) {
        if (pugi::xml_node filho = no.first_child()) {
            no = filho;
            maior = std::max(maior, ++profundidade);
            if (maior > XmlDepthLimit)
                return maior;
            continue;
        }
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

// The file as it is now becomes its .bak, built out of sight and put in the old one's place in
// one rename: a .bak, the one before or this one, exists at every moment of a save.
bool ficheiroGuardaAnterior(const QString &path)
{
    QFile actual(path);
    QSaveFile copia(path + QStringLiteral(".bak"));
    copia.setDirectWriteFallback(false);
    if (!actual.open(QIODevice::ReadOnly) || !copia.open(QIODevice::WriteOnly))
        return false;
    QByteArray bloco;
    while (!(bloco = actual.read(1 << 20)).isEmpty())
        if (copia.write(bloco) != bloco.size()) {
            copia.cancelWriting();
            return false;
        }
    if (actual.error() != QFileDevice::NoError) {
        copia.cancelWriting();
        return false;
    }
    db::stepReached("office-backup-written");
    if (!copia.commit())
        return false;
    db::stepReached("office-backup-kept");
    return true;
}

// What the parse of size bytes gave, with the checks every part goes through.
XmlPartRead ficheiroLido(pugi::xml_document &document, const pugi::xml_parse_result &r, qsizetype size, bool cutShort)
{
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

bool saveFileWhole(const QString &path, const QByteArray &bytes, QString *error, Previous previous)
{
    return saveFileWhole(path, [&bytes](QIODevice &saida) { return saida.write(bytes) == bytes.size(); }, error, previous);
}

bool saveFileWhole(const QString &path, const std::function<bool(QIODevice &)> &write, QString *error, Previous previous)
{
    // The temporary file takes the permissions of the file it replaces, or the umask's when it
    // is new, before it is put in place.
    QSaveFile saida(path);
    saida.setDirectWriteFallback(false);
    if (!saida.open(QIODevice::WriteOnly))
        return ficheiroFalha(error, QStringLiteral("cannot write in the folder"));
    if (!write(saida) || saida.error() != QFileDevice::NoError) {
        saida.cancelWriting();
        return ficheiroFalha(error, QStringLiteral("cannot write the file"));
    }
    db::stepReached("office-new-written");
    if (previous == Previous::KeepAsBak && QFile::exists(path) && !ficheiroGuardaAnterior(path)) {
        saida.cancelWriting();
        return ficheiroFalha(error, QStringLiteral("cannot keep the previous file"));
    }
    if (!saida.commit())
        return ficheiroFalha(error, QStringLiteral("cannot replace the file"));
    return true;
}

FileVersion fileVersion(const QString &path)
{
    QFile f(path);
    if (!f.exists())
        return {};
    FileVersion v{true, {}};
    QCryptographicHash soma(QCryptographicHash::Sha256);
    if (f.open(QIODevice::ReadOnly) && soma.addData(&f) && f.error() == QFileDevice::NoError)
        v.digest = soma.result();
    return v;
}

} // namespace office
