#include "support/DocxChecks.h"

#include <QFile>
#include <QHash>

#include <pugixml.hpp>
#include <zip.h>

#include <memory>

namespace docxcheck {

namespace {

struct ZipClose
{
    void operator()(zip_t *z) const { zip_discard(z); }
};

std::unique_ptr<zip_t, ZipClose> openPackage(const QString &path)
{
    int error = 0;
    return std::unique_ptr<zip_t, ZipClose>(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
}

bool hasChild(pugi::xml_node n, const char *name)
{
    return bool(n.child(name));
}

} // namespace

QByteArray part(const QString &path, const char *name)
{
    auto z = openPackage(path);
    if (!z)
        return {};
    QByteArray bytes;
    if (zip_file_t *f = zip_fopen(z.get(), name, 0)) {
        char block[8192];
        zip_int64_t n = 0;
        while ((n = zip_fread(f, block, sizeof block)) > 0)
            bytes.append(block, qsizetype(n));
        zip_fclose(f);
    }
    return bytes;
}

QStringList partNames(const QString &path)
{
    QStringList names;
    auto z = openPackage(path);
    if (!z)
        return names;
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i)
        names << QString::fromUtf8(zip_get_name(z.get(), zip_uint64_t(i), 0));
    return names;
}

namespace {

// The heading level of each paragraph style that is a built-in heading, by style ID.
QHash<QString, int> headingStyles(const QString &path)
{
    QHash<QString, int> levels;
    const QByteArray xml = part(path, "word/styles.xml");
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.constData(), size_t(xml.size())))
        return levels;
    for (pugi::xml_node s : doc.document_element().children("w:style")) {
        const QString name = QString::fromUtf8(s.child("w:name").attribute("w:val").value()).toLower();
        const pugi::xml_node outline = s.child("w:pPr").child("w:outlineLvl");
        if (!name.startsWith(QLatin1String("heading ")) || !outline)
            continue;
        const int level = name.mid(8).toInt();
        if (level > 0 && outline.attribute("w:val").as_int(-1) == level - 1)
            levels.insert(QString::fromUtf8(s.attribute("w:styleId").value()), level);
    }
    return levels;
}

} // namespace

std::vector<Paragraph> paragraphs(const QString &path)
{
    std::vector<Paragraph> result;
    const QHash<QString, int> headings = headingStyles(path);
    const QByteArray xml = part(path, "word/document.xml");
    pugi::xml_document doc;
    // Blank runs are text too.
    if (!doc.load_buffer(xml.constData(), size_t(xml.size()), pugi::parse_default | pugi::parse_ws_pcdata))
        return result;
    for (pugi::xml_node p : doc.document_element().child("w:body").children("w:p")) {
        Paragraph par;
        const pugi::xml_node ppr = p.child("w:pPr");
        par.numbered = hasChild(ppr, "w:numPr");
        par.heading = headings.value(QString::fromUtf8(ppr.child("w:pStyle").attribute("w:val").value()), 0);
        par.justified = QString::fromUtf8(ppr.child("w:jc").attribute("w:val").value()) == QLatin1String("both");
        if (QString::fromUtf8(ppr.child("w:spacing").attribute("w:lineRule").value()) == QLatin1String("atLeast"))
            par.lineAtLeast = ppr.child("w:spacing").attribute("w:line").as_int();
        for (pugi::xml_node r : p.children("w:r")) {
            if (r.child("w:drawing"))
                ++par.pictures;
            const QString t = QString::fromUtf8(r.child("w:t").text().as_string());
            par.text += t;
            if (hasChild(r.child("w:rPr"), "w:b"))
                par.boldText += t;
            if (hasChild(r.child("w:rPr"), "w:u"))
                par.underlinedText += t;
        }
        result.push_back(par);
    }
    return result;
}

QString text(const QString &path)
{
    QStringList lines;
    for (const Paragraph &p : paragraphs(path))
        lines << p.text;
    return lines.join(QLatin1Char('\n'));
}

std::vector<std::pair<double, double>> pictureSizes(const QString &path)
{
    std::vector<std::pair<double, double>> sizes;
    const QByteArray xml = part(path, "word/document.xml");
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.constData(), size_t(xml.size())))
        return sizes;
    struct Extents : pugi::xml_tree_walker
    {
        std::vector<std::pair<double, double>> *sizes = nullptr;
        bool for_each(pugi::xml_node &n) override
        {
            if (qstrcmp(n.name(), "wp:extent") == 0)
                sizes->emplace_back(n.attribute("cx").as_double() / 12700, n.attribute("cy").as_double() / 12700);
            return true;
        }
    } walker;
    walker.sizes = &sizes;
    doc.traverse(walker);
    return sizes;
}

} // namespace docxcheck
