/*
 * Builds a word-processor document in memory and writes it out as a package of XML parts. Typing
 * and formatting calls act on the current paragraph or on the character format for what is typed
 * next. Tables, pictures and inserted texts lie in lists of their own, and paragraphs point to
 * them by index. Nothing becomes XML until save(), which has one function build each part from
 * that state and adds the imported styles, lists, notes and relationships held in m_importado.
 * Part names, relationship ids and content types are worked out separately in several functions
 * from the same indices and conditions, so a change to one must be made in the others.
 */
#include "platform/office/WordDocument.h"

#include "platform/office/DocxPackage.h"
#include "platform/office/DocxXml.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace office {

namespace {

// An inch is 914400 EMU and 72 points, hence 12700 to a point: a picture 72 points wide is written
// as 914400.
constexpr double wordEmuPorPonto = 12700;
// The heading list's text stands 0.63 cm in, in twentieths of a point.
constexpr int wordRecuoTitulo = 357;


// Children land in the order of the calls, and the WordprocessingML schema fixes the order of most
// property elements, so calls to this can't be reordered freely.
pugi::xml_node wordComValor(pugi::xml_node pai, const char *nome, const char *valor)
{
    pugi::xml_node n = pai.append_child(nome);
    n.append_attribute("w:val") = valor;
    return n;
}

// relacoesXml completes this with a last word, such as "styles" or the relacao of a kind of notes.
constexpr const char *wordTipoRelacoes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// The pictures this writer puts in itself go under these extensions.
const std::pair<const char *, const char *> wordTiposBase[] = {
    {"rels", "application/vnd.openxmlformats-package.relationships+xml"},
    {"xml", "application/xml"},
    {"png", "image/png"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"bmp", "image/bmp"},
};

// The entry point of the package. It can be a constant because save() stores the main part under
// the fixed name word/document.xml; renaming that part means changing this target too.
const QByteArray wordRelacoesPacote =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";

// One list definition, number 0, and one list that uses it, number 1. documentoXml names list 1 at
// level 0 for numbered paragraphs, so these numbers must stay in step with it. The letters run a),
// b), c), in bold.
void wordNumeracao(pugi::xml_node raiz)
{
    pugi::xml_node abstracto = raiz.append_child("w:abstractNum");
    abstracto.append_attribute("w:abstractNumId") = 0;
    wordComValor(abstracto, "w:multiLevelType", "singleLevel");
    pugi::xml_node nivel = abstracto.append_child("w:lvl");
    nivel.append_attribute("w:ilvl") = 0;
    wordComValor(nivel, "w:start", "1");
    wordComValor(nivel, "w:numFmt", "lowerLetter");
    wordComValor(nivel, "w:suff", "tab");
    wordComValor(nivel, "w:lvlText", "%1)");
    wordComValor(nivel, "w:lvlJc", "left");
    // A hanging indent equal to the left one pulls the letter back to the margin, while the text
    // after the tab and its further lines stand at the indent.
    pugi::xml_node recuo = nivel.append_child("w:pPr").append_child("w:ind");
    recuo.append_attribute("w:left") = wordRecuoTitulo;
    recuo.append_attribute("w:hanging") = wordRecuoTitulo;
    nivel.append_child("w:rPr").append_child("w:b");
    pugi::xml_node num = raiz.append_child("w:num");
    num.append_attribute("w:numId") = 1;
    wordComValor(num, "w:abstractNumId", "0");
}

// The deepest heading level the documents use.
constexpr int wordNiveisTitulo = 3;

// Body text and the built-in heading styles under their built-in names, so that word processors
// take them for their own headings. They carry an outline level and keep a heading with the
// paragraph after it, and no character format: headings look as their runs say.
void wordEstilos(pugi::xml_node raiz)
{
    pugi::xml_node normal = raiz.append_child("w:style");
    normal.append_attribute("w:type") = "paragraph";
    normal.append_attribute("w:default") = "1";
    normal.append_attribute("w:styleId") = "Normal";
    wordComValor(normal, "w:name", "Normal");
    normal.append_child("w:qFormat");
    for (int nivel = 1; nivel <= wordNiveisTitulo; ++nivel) {
        pugi::xml_node estilo = raiz.append_child("w:style");
        estilo.append_attribute("w:type") = "paragraph";
        // documentoXml builds the same id, such as "Heading2", for w:pStyle; a paragraph naming an
        // id that is not defined here would lose its heading style.
        estilo.append_attribute("w:styleId") = QByteArray("Heading" + QByteArray::number(nivel)).constData();
        wordComValor(estilo, "w:name", QByteArray("heading " + QByteArray::number(nivel)).constData());
        wordComValor(estilo, "w:basedOn", "Normal");
        wordComValor(estilo, "w:next", "Normal");
        wordComValor(estilo, "w:uiPriority", "9");
        estilo.append_child("w:qFormat");
        pugi::xml_node ppr = estilo.append_child("w:pPr");
        ppr.append_child("w:keepNext");
        // Outline levels count from 0 in the file, so heading 1 carries 0 and heading 3 carries 2.
        wordComValor(ppr, "w:outlineLvl", QByteArray::number(nivel - 1).constData());
    }
}

// An external target, such as a web address, needs its mode stated; without it the target is taken
// for the name of a part in the package.
void wordRelacao(pugi::xml_node raiz, const QString &id, const QString &tipo, const QString &alvo, bool externa = false)
{
    pugi::xml_node r = raiz.append_child("Relationship");
    r.append_attribute("Id") = id.toUtf8().constData();
    r.append_attribute("Type") = tipo.toUtf8().constData();
    r.append_attribute("Target") = alvo.toUtf8().constData();
    if (externa)
        r.append_attribute("TargetMode") = "External";
}

// XML parts of inserted texts are parsed again as they are written: whitespace-only text is kept
// where it is a run's whole text.
constexpr unsigned wordLeitura = pugi::parse_default | pugi::parse_ws_pcdata_single;

// Adds copies of the top-level elements of a piece of XML under pai, at the end or before antes.
// Text and comments between them are passed over. XML that does not parse adds nothing and is not
// reported to the caller.
void wordJuntaElementos(pugi::xml_node pai, const QByteArray &xml, pugi::xml_node antes = {})
{
    pugi::xml_document d;
    // As a fragment the piece may hold several elements side by side with no single root. Its
    // prefixes need no declaration here, as pugixml does not resolve namespaces, but the part's
    // root must declare them.
    if (!d.load_buffer(xml.constData(), std::size_t(xml.size()), wordLeitura | pugi::parse_fragment))
        return;
    for (pugi::xml_node n : d.children()) {
        if (n.type() != pugi::node_element)
            continue;
        // Each copy goes right before the same node, so the elements keep their own order: A and B
        // before X give A, B, X. Copies are needed because the parsed nodes die with d.
        if (antes)
            pai.insert_copy_before(n, antes);
        else
            pai.append_copy(n);
    }
}

void wordJuntaElementos(pugi::xml_node pai, const std::vector<QByteArray> &elementos, pugi::xml_node antes = {})
{
    for (const QByteArray &xml : elementos)
        wordJuntaElementos(pai, xml, antes);
}

// Drawing ids must be unique in the whole document, whichever text each drawing came from.
void wordNumeraDesenhos(pugi::xml_node raiz)
{
    // The walk keeps its own stack instead of calling itself, so deeply nested inserted content
    // can't exhaust the call stack. Ids start at 1 and replace those the drawings came with.
    unsigned id = 0;
    std::vector<pugi::xml_node> pilha{raiz};
    while (!pilha.empty()) {
        pugi::xml_node n = pilha.back();
        pilha.pop_back();
        const std::string_view nome = n.name();
        // The prefix depends on where the text came from, so whatever stands before ":docPr" is
        // accepted: "wp:docPr" matches, and so does a bare "docPr".
        if (nome == "docPr" || (nome.size() > 6 && nome.substr(nome.size() - 6) == ":docPr")) {
            pugi::xml_attribute a = n.attribute("id");
            (a ? a : n.append_attribute("id")) = ++id;
        }
        // Children are pushed last to first so that they are popped first to last, which numbers
        // the drawings in document order.
        for (pugi::xml_node f = n.last_child(); f; f = f.previous_sibling())
            if (f.type() == pugi::node_element)
                pilha.push_back(f);
    }
}

} // namespace

// There is a paragraph from the start, so typing has somewhere to go and m_paragrafos.front() in
// typeTextAtTop is valid.
WordDocument::WordDocument()
{
    m_paragrafos.emplace_back();
}

// The rows stand in the order of the owner numbers, the document first, and loops over the notes
// start one past it. A number out of range is brought to the nearest row. The document's row
// leaves the note fields empty, as its body is not a list of notes.
const WordDocument::TipoNotas &WordDocument::tipoNotas(int dono)
{
    static const TipoNotas tipos[Donos] = {
        {"word/document.xml", "w:document", "", "", ""},
        {"word/footnotes.xml", "w:footnotes", "w:footnote", "footnotes",
         "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml"},
        {"word/endnotes.xml", "w:endnotes", "w:endnote", "endnotes",
         "application/vnd.openxmlformats-officedocument.wordprocessingml.endnotes+xml"},
        {"word/comments.xml", "w:comments", "w:comment", "comments",
         "application/vnd.openxmlformats-officedocument.wordprocessingml.comments+xml"},
    };
    return tipos[std::clamp(dono, 0, Donos - 1)];
}

// Case does not matter, so "PNG" gives image/png. An extension outside the table gives an empty
// string, and "jpg" is one of those, as the table lists "jpeg" alone.
QString WordDocument::tipoDaExtensao(const QString &extensao)
{
    for (const auto &[e, tipo] : wordTiposBase)
        if (extensao.compare(QLatin1String(e), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(tipo);
    return {};
}

void WordDocument::declaraPrefixos(pugi::xml_node raiz) const
{
    // A prefix already on the root is left as it is: a second attribute of the same name would
    // make the part malformed. So the callers' own declarations win over the ones here, and these
    // win over the imported ones.
    const auto declara = [&raiz](const QString &prefixo, const QString &ns) {
        const QByteArray nome = "xmlns:" + prefixo.toUtf8();
        if (!raiz.attribute(nome.constData()))
            raiz.append_attribute(nome.constData()) = ns.toUtf8().constData();
    };
    // Inserted notes and styles may hold drawings and references as the body does.
    for (const auto &[prefixo, ns] : {std::pair{"w", docx::NsW}, std::pair{"r", docx::NsR}, std::pair{"wp", docx::NsWp},
                                      std::pair{"a", docx::NsA}, std::pair{"pic", docx::NsPic}})
        declara(QString::fromLatin1(prefixo), QString::fromLatin1(ns));
    for (const auto &[prefixo, ns] : m_importado.prefixos)
        declara(prefixo, ns);
    // The attribute itself uses the mc prefix, so that must be bound on the same root. Its value
    // is a list of prefixes separated by spaces, whose elements a reader may skip when it does not
    // know them.
    if (!m_importado.ignoraveis.isEmpty()) {
        declara(QStringLiteral("mc"), QString::fromLatin1(docx::NsMc));
        raiz.append_attribute("mc:Ignorable") = m_importado.ignoraveis.join(QLatin1Char(' ')).toUtf8().constData();
    }
}

QByteArray WordDocument::estilosXml() const
{
    pugi::xml_document doc;
    pugi::xml_node raiz = doc.append_child("w:styles");
    raiz.append_attribute("xmlns:w") = docx::NsW;
    declaraPrefixos(raiz);
    // The schema wants the defaults before the first style. The wrapper is made here, so
    // predefinicoes holds what goes inside w:docDefaults and not the element itself.
    if (!m_importado.predefinicoes.isEmpty())
        wordJuntaElementos(raiz.append_child("w:docDefaults"), m_importado.predefinicoes);
    wordEstilos(raiz);
    wordJuntaElementos(raiz, m_importado.estilos);
    return docx::xml(doc);
}

QByteArray WordDocument::numeracaoXml() const
{
    pugi::xml_document doc;
    pugi::xml_node raiz = doc.append_child("w:numbering");
    raiz.append_attribute("xmlns:w") = docx::NsW;
    declaraPrefixos(raiz);
    // The document's own list takes definition 0 and list number 1. Nothing here renumbers the
    // imported ones, so they must arrive with other numbers.
    wordNumeracao(raiz);
    // Every list definition comes before the first list that uses one.
    wordJuntaElementos(raiz, m_importado.abstractos, raiz.child("w:num"));
    wordJuntaElementos(raiz, m_importado.numeros);
    return docx::xml(doc);
}

// Serves footnotes, endnotes and comments alike; the root element comes from tipoNotas. dono
// indexes the imported notes directly, so it must be a valid owner, and save() asks for those that
// have elements.
QByteArray WordDocument::notasXml(int dono) const
{
    const TipoNotas &tipo = tipoNotas(dono);
    pugi::xml_document doc;
    pugi::xml_node raiz = doc.append_child(tipo.raiz);
    raiz.append_attribute("xmlns:w") = docx::NsW;
    raiz.append_attribute("xmlns:r") = docx::NsR;
    declaraPrefixos(raiz);
    wordJuntaElementos(raiz, m_importado.notas[dono].elementos);
    return docx::xml(doc);
}

// Each part has relationships of its own, and an id is looked up among those of the part that uses
// it. That is why imported ones are filtered by owner. For the document they share one list with
// the ids made here, so they must differ from forms such as rIdNum, rIdImg1 or rIdNotas1.
QByteArray WordDocument::relacoesXml(int dono) const
{
    pugi::xml_document doc;
    pugi::xml_node raiz = doc.append_child("Relationships");
    raiz.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/relationships";
    const QString base = QString::fromLatin1(wordTipoRelacoes);
    if (dono == DonoDocumento) {
        wordRelacao(raiz, QStringLiteral("rIdNum"), base + QStringLiteral("numbering"), QStringLiteral("numbering.xml"));
        wordRelacao(raiz, QStringLiteral("rIdStyles"), base + QStringLiteral("styles"), QStringLiteral("styles.xml"));
        // The picture at index 0 becomes rIdImg1 and media/image1.png. documentoXml writes the
        // same id and save() the same part name, each counting from 1.
        for (std::size_t i = 0; i < m_imagens.size(); ++i)
            wordRelacao(raiz, QStringLiteral("rIdImg%1").arg(i + 1), QString::fromLatin1(docx::TipoImagem),
                        QStringLiteral("media/image%1.%2").arg(i + 1).arg(m_imagens[i].extensao));
        // Targets are relative to the folder of the document part, so the first five characters,
        // "word/", are dropped: "word/footnotes.xml" becomes "footnotes.xml".
        for (int d = DonoDocumento + 1; d < Donos; ++d)
            if (!m_importado.notas[d].elementos.empty())
                wordRelacao(raiz, QStringLiteral("rIdNotas%1").arg(d), base + QString::fromLatin1(tipoNotas(d).relacao),
                            QString::fromLatin1(tipoNotas(d).parte).mid(5));
        if (comSeparadores())
            wordRelacao(raiz, QStringLiteral("rIdSettings"), base + QStringLiteral("settings"), QStringLiteral("settings.xml"));
    }
    for (const RelacaoImportada &r : m_importado.relacoes)
        if (r.dono == dono)
            wordRelacao(raiz, r.id, r.tipo, r.alvo, r.externa);
    return docx::xml(doc);
}

// Decides whether there is a settings part at all. save(), tiposXml and relacoesXml each ask it,
// so that the part, its content type and its relationship come or stay away together.
bool WordDocument::comSeparadores() const
{
    return !m_importado.notas[DonoNotasRodape].idsSeparadores.isEmpty() || !m_importado.notas[DonoNotasFim].idsSeparadores.isEmpty();
}

// A word processor finds the separator lines of the notes through the document's settings.
QByteArray WordDocument::definicoesXml() const
{
    pugi::xml_document doc;
    pugi::xml_node raiz = doc.append_child("w:settings");
    raiz.append_attribute("xmlns:w") = docx::NsW;
    for (int d : {int(DonoNotasRodape), int(DonoNotasFim)}) {
        const QStringList &ids = m_importado.notas[d].idsSeparadores;
        // Without elements the notes part is not written, and the ids would name notes the package
        // does not hold.
        if (ids.isEmpty() || m_importado.notas[d].elementos.empty())
            continue;
        // The settings element is the note's name with "Pr" added: w:footnotePr holds one
        // w:footnote with an id for each separator.
        const QByteArray elemento = QByteArray(tipoNotas(d).elemento);
        pugi::xml_node pr = raiz.append_child(QByteArray(elemento + "Pr").constData());
        for (const QString &id : ids)
            pr.append_child(elemento.constData()).append_attribute("w:id") = id.toUtf8().constData();
    }
    return docx::xml(doc);
}

// Tells the reader what each part is: by extension for the common kinds, and by name for parts
// whose extension says too little, as most are plain .xml. Parts that save() writes under a
// condition are declared here under the same one.
QByteArray WordDocument::tiposXml() const
{
    pugi::xml_document doc;
    pugi::xml_node raiz = doc.append_child("Types");
    raiz.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/content-types";
    const auto omissao = [&raiz](const char *extensao, const char *tipo) {
        pugi::xml_node d = raiz.append_child("Default");
        d.append_attribute("Extension") = extensao;
        d.append_attribute("ContentType") = tipo;
    };
    // Part names in this list start at the package root, so "word/styles.xml" is written as
    // "/word/styles.xml".
    const auto propria = [&raiz](const QString &parte, const QString &tipo) {
        pugi::xml_node o = raiz.append_child("Override");
        o.append_attribute("PartName") = (QLatin1Char('/') + parte).toUtf8().constData();
        o.append_attribute("ContentType") = tipo.toUtf8().constData();
    };
    for (const auto &[extensao, tipo] : wordTiposBase)
        omissao(extensao, tipo);
    // The format allows one default for each extension, and repeats are not filtered here, so the
    // imported list must leave out the extensions of wordTiposBase.
    for (const auto &[extensao, tipo] : m_importado.extensoes)
        omissao(extensao.toUtf8().constData(), tipo.toUtf8().constData());
    propria(QStringLiteral("word/document.xml"),
            QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"));
    propria(QStringLiteral("word/numbering.xml"),
            QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml"));
    propria(QStringLiteral("word/styles.xml"), QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"));
    for (int d = DonoDocumento + 1; d < Donos; ++d)
        if (!m_importado.notas[d].elementos.empty())
            propria(QString::fromLatin1(tipoNotas(d).parte), QString::fromLatin1(tipoNotas(d).conteudo));
    if (comSeparadores())
        propria(QStringLiteral("word/settings.xml"), QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"));
    // An imported part with no type of its own is covered by the default for its extension.
    for (const ParteImportada &p : m_importado.partes)
        if (!p.tipo.isEmpty())
            propria(p.nome, p.tipo);
    return docx::xml(doc);
}

// Line ends become paragraph breaks, whether CR, LF or the two together. "a\r\nb\n" types "a",
// breaks once, types "b" and breaks again, which leaves an empty current paragraph.
void WordDocument::typeText(const QString &text)
{
    qsizetype inicio = 0;
    // Text in the same format as the run before it is added to that run, so a line typed in many
    // small calls is still written as one w:r. The current paragraph is looked up on each call,
    // because typeParagraph changes it.
    const auto juntaTexto = [this](const QString &parte) {
        if (parte.isEmpty())
            return;
        std::vector<Segmento> &s = actual().segmentos;
        if (!s.empty() && s.back().tipo == Segmento::Tipo::Texto && s.back().formato == m_formato)
            s.back().texto += parte;
        else
            s.push_back({Segmento::Tipo::Texto, parte, m_formato, -1});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        juntaTexto(text.mid(inicio, i - inicio));
        // Skips the LF of a CR LF pair, which would otherwise count as a second break and leave an
        // empty paragraph between lines.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        typeParagraph();
        inicio = i + 1;
    }
    juntaTexto(text.mid(inicio));
}

void WordDocument::typeParagraph()
{
    // The new paragraph is filled before it is added, since adding changes which paragraph is
    // current. Space after, table and inserted text are not carried over: they belong to one
    // paragraph.
    Paragrafo novo;
    novo.justified = actual().justified;
    novo.spacing = actual().spacing;
    novo.numbered = actual().numbered;
    // The heading style stays behind: as in a word processor, what follows a heading is body text.
    m_paragrafos.push_back(std::move(novo));
}

// Character settings go into m_formato, which is copied into each segment as it is made. They
// affect what is typed from now on and leave earlier text alone.
void WordDocument::setBold(bool on)
{
    m_formato.bold = on;
}

void WordDocument::setUnderline(bool single)
{
    m_formato.underline = single;
}

// The low 24 bits are kept, red highest: 0xFF0000 is written as "FF0000". Black, 0, is written as
// no colour at all, so the text takes that of its style.
void WordDocument::setColor(unsigned rgb)
{
    m_formato.color = rgb & 0xFFFFFFu;
}

// An empty name or a size of 0 is left out of the run when it is written, and the style's font or
// size applies.
void WordDocument::setFont(const QString &name, double points)
{
    m_formato.font = name;
    m_formato.size = points;
}

// Paragraph settings act on the whole current paragraph, including text already typed in it, and
// typeParagraph hands this one on to the next.
void WordDocument::setJustified(bool on)
{
    actual().justified = on;
}

void WordDocument::setLineSpacingAtLeast(double points)
{
    actual().spacing = points;
}

// Later paragraphs are numbered as well, because typeParagraph copies the setting, until
// removeNumbers is called on the current one.
void WordDocument::applyHeadingList()
{
    actual().numbered = true;
}

void WordDocument::removeNumbers()
{
    actual().numbered = false;
}

// 0 is body text. Deeper levels are brought to 3, the last for which wordEstilos writes a style,
// so a level of 5 gives Heading3.
void WordDocument::setHeading(int level)
{
    actual().heading = std::clamp(level, 0, wordNiveisTitulo);
}

// Adds the picture to the current paragraph and returns its index for pictureSize and
// setPictureSize, or -1 with nothing added. The image is decoded even when its bytes are stored as
// they are: that shows it can be read and gives its size and resolution.
int WordDocument::addPicture(const QString &path)
{
    QImageReader leitor(path);
    // The content decides and not the file name, so a JPEG named .png is stored with the right
    // extension and content type.
    leitor.setDecideFormatFromContent(true);
    const QByteArray formato = leitor.format().toLower();
    QImage imagem = leitor.read();
    if (imagem.isNull())
        return -1;
    Imagem nova;
    // These formats keep the file's own bytes and lose no quality. Whatever else Qt can read is
    // stored as PNG, whose content type is declared.
    if (formato == "png" || formato == "jpeg" || formato == "jpg" || formato == "gif" || formato == "bmp") {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        nova.bytes = f.readAll();
        // "jpeg" is the spelling wordTiposBase declares; a part ending in .jpg would have no
        // content type from there.
        nova.extensao = formato == "jpg" ? QStringLiteral("jpeg") : QString::fromLatin1(formato);
    } else {
        QBuffer buffer(&nova.bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!imagem.save(&buffer, "PNG"))
            return -1;
        nova.extensao = QStringLiteral("png");
    }
    // A picture goes in at its own resolution, in whole dots per inch as files state it (3780 dots
    // a metre is 96 dpi); one that gives none is taken at 96 dpi.
    const auto dpi = [](int pontosMetro) { return pontosMetro > 0 ? std::max(1.0, std::round(pontosMetro * 0.0254)) : 96.0; };
    // 3780 dots a metre times 0.0254 is 96.012, rounded to 96, so 960 pixels come to 720 points.
    // The lower bound of 1 keeps a tiny stated resolution from rounding to 0 and dividing by it.
    const double dpiX = dpi(imagem.dotsPerMeterX());
    const double dpiY = dpi(imagem.dotsPerMeterY());
    nova.tamanho = QSizeF(imagem.width() * 72.0 / dpiX, imagem.height() * 72.0 / dpiY);
    m_imagens.push_back(std::move(nova));
    const int indice = int(m_imagens.size()) - 1;
    // The segment holds the index and not the picture, so a size set later still reaches the page
    // when the document is written.
    actual().segmentos.push_back({Segmento::Tipo::Imagem, {}, m_formato, indice});
    return indice;
}

// An index out of range gives an invalid QSizeF, with both sides at -1.
QSizeF WordDocument::pictureSize(int index) const
{
    return index >= 0 && index < int(m_imagens.size()) ? m_imagens[std::size_t(index)].tamanho : QSizeF();
}

// In points, taken as given: proportions are not kept for the caller, and the stored image bytes
// do not change.
void WordDocument::setPictureSize(int index, const QSizeF &points)
{
    if (index >= 0 && index < int(m_imagens.size()))
        m_imagens[std::size_t(index)].tamanho = points;
}

// Holds for the current paragraph alone, as typeParagraph does not copy it. Negative values count
// as 0, which writes nothing.
void WordDocument::setSpacingAfter(double points)
{
    actual().spacingAfter = std::max(0.0, points);
}

// Null for an index out of range, including the -1 of a paragraph that holds no table. The pointer
// leads into m_tabelas, so it must not be kept across appendTable, which may move the tables.
WordDocument::Tabela *WordDocument::tabela(int index)
{
    return index >= 0 && std::size_t(index) < m_tabelas.size() ? &m_tabelas[std::size_t(index)] : nullptr;
}

const WordDocument::Tabela *WordDocument::tabela(int index) const
{
    return index >= 0 && std::size_t(index) < m_tabelas.size() ? &m_tabelas[std::size_t(index)] : nullptr;
}

// Returns the table's index, or -1 when no columns are given. The table starts with one empty row,
// so addTableRow is first needed for the second.
int WordDocument::appendTable(const std::vector<double> &columnWidthsCm)
{
    if (columnWidthsCm.empty())
        return -1;
    Tabela t;
    t.larguras = columnWidthsCm;
    t.centradas.assign(columnWidthsCm.size(), false);
    m_tabelas.push_back(std::move(t));
    const int indice = int(m_tabelas.size()) - 1;
    // The table takes the place of a paragraph of its own; typing goes on after it.
    if (!actual().segmentos.empty())
        typeParagraph();
    // This paragraph merely marks the table's place: documentoXml writes the table instead of it
    // and drops any text it holds. So a paragraph with content is left behind first, and a fresh
    // one is opened for what is typed next.
    actual().tabela = indice;
    typeParagraph();
    actual().tabela = -1;
    addTableRow(indice);
    return indice;
}

void WordDocument::setTableRowHeight(int table, double points, bool exact)
{
    if (Tabela *t = tabela(table)) {
        // Kept on the table for addTableRow to copy into rows still to come; rows before the last
        // keep the height they have. At 0 no height is written and the row fits its text, whatever
        // exact says.
        t->altura = std::max(0.0, points);
        t->exacta = exact;
        // The row being filled takes it too, as the word processor's current row does.
        if (!t->linhas.empty()) {
            t->linhas.back().altura = t->altura;
            t->linhas.back().exacta = exact;
        }
    }
}

// Despite the name it applies inside the table: escreveTabela gives this space to each paragraph
// of the cells. 4 points are written as 80 twentieths.
void WordDocument::setTableSpacingAfter(int table, double points)
{
    if (Tabela *t = tabela(table))
        t->espacoDepois = std::max(0.0, points);
}

// Read when the table is written, so it covers the whole column, rows already filled included.
void WordDocument::setTableColumnCentred(int table, int column, bool centred)
{
    Tabela *t = tabela(table);
    if (t && column >= 0 && std::size_t(column) < t->centradas.size())
        t->centradas[std::size_t(column)] = centred;
}

void WordDocument::setTableBorders(int table, bool on)
{
    if (Tabela *t = tabela(table))
        t->bordas = on;
}

// Returns the new row's index, counted from 0, or -1 when there is no such table.
int WordDocument::addTableRow(int table)
{
    Tabela *t = tabela(table);
    if (!t)
        return -1;
    Linha l;
    l.altura = t->altura;
    l.exacta = t->exacta;
    // One cell for each column: setTableCell checks the column against larguras, and escreveTabela
    // reads larguras and centradas by cell index.
    l.celulas.resize(t->larguras.size());
    t->linhas.push_back(std::move(l));
    return int(t->linhas.size()) - 1;
}

int WordDocument::tableRowCount(int table) const
{
    const Tabela *t = tabela(table);
    return t ? int(t->linhas.size()) : 0;
}

// Replaces the cell's text and format together. The row must exist already; a position outside the
// table is ignored and does not make it grow. The shading is written even when it is 0, which is
// black and not "none"; white is 0xFFFFFF. A size of 0 leaves the style's.
void WordDocument::setTableCell(int table, int row, int column, const QString &text, bool bold, unsigned shading, double points)
{
    Tabela *t = tabela(table);
    if (!t || row < 0 || std::size_t(row) >= t->linhas.size() || column < 0 || std::size_t(column) >= t->larguras.size())
        return;
    Celula &c = t->linhas[std::size_t(row)].celulas[std::size_t(column)];
    c.texto = text;
    c.bold = bold;
    c.sombra = shading & 0xFFFFFFu;
    c.tamanho = points;
}

QString WordDocument::tableCell(int table, int row, int column) const
{
    const Tabela *t = tabela(table);
    if (!t || row < 0 || std::size_t(row) >= t->linhas.size() || column < 0 || std::size_t(column) >= t->larguras.size())
        return {};
    return t->linhas[std::size_t(row)].celulas[std::size_t(column)].texto;
}

// The break is a segment of its own, so text typed after it starts a new run instead of joining
// the one before.
void WordDocument::insertPageBreak()
{
    actual().segmentos.push_back({Segmento::Tipo::Quebra, {}, m_formato, -1});
}

void WordDocument::typeTextAtTop(const QString &text)
{
    // A table or an inserted text at the very top gets a paragraph of its own before it.
    if (m_paragrafos.front().tabela >= 0 || m_paragrafos.front().fragmento >= 0)
        m_paragrafos.insert(m_paragrafos.begin(), Paragrafo{});
    // Goes before whatever the first paragraph holds, in the default format rather than the one
    // now set for typing. Line ends are not turned into paragraphs here as typeText does.
    std::vector<Segmento> &s = m_paragrafos.front().segmentos;
    s.insert(s.begin(), Segmento{Segmento::Tipo::Texto, text, Caracteres{}, -1});
}

// Texts from plans and budgets may hold control characters XML cannot carry: a document holding
// one would not open, so they are dropped.
QByteArray textoXml(const QString &texto)
{
    QString limpo;
    limpo.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        const char16_t u = c.unicode();
        // A character above U+FFFF takes two units and is kept when both are there. Half a pair on
        // its own falls to the test below and is dropped, since it has no valid UTF-8 form.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            limpo += c;
            limpo += texto.at(++i);
            continue;
        }
        // Tab, line feed and carriage return are the control characters below 0x20 that XML 1.0
        // accepts: "A", 0x01, "B" comes out as "AB".
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF || (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D))
            continue;
        limpo += c;
    }
    return limpo.toUtf8();
}

namespace {

// Six upper-case digits with leading zeros, as the format expects: 0xFF gives "0000FF".
QByteArray corHex(unsigned rgb)
{
    return QStringLiteral("%1").arg(rgb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper().toLatin1();
}

// Border widths are in eighths of a point, so 4 is a line of half a point.
void borda(pugi::xml_node bordas, const char *lado, const char *estilo)
{
    pugi::xml_node b = bordas.append_child(lado);
    b.append_attribute("w:val") = estilo;
    b.append_attribute("w:sz") = 4;
    b.append_attribute("w:space") = 0;
    b.append_attribute("w:color") = "auto";
}

} // namespace

void WordDocument::escreveTabela(pugi::xml_node corpo, const Tabela &t) const
{
    // An inch is 1440 twentieths of a point, which makes about 566.93 to a centimetre: a column of
    // 2.5 cm is written as 1417.
    constexpr double twipsPorCm = 1440 / 2.54;
    pugi::xml_node tbl = corpo.append_child("w:tbl");
    pugi::xml_node tblPr = tbl.append_child("w:tblPr");
    pugi::xml_node largura = tblPr.append_child("w:tblW");
    largura.append_attribute("w:w") = 0;
    largura.append_attribute("w:type") = "auto";
    if (t.bordas) {
        pugi::xml_node bordas = tblPr.append_child("w:tblBorders");
        for (const char *lado : {"w:top", "w:left", "w:bottom", "w:right"})
            borda(bordas, lado, "single");
        for (const char *lado : {"w:insideH", "w:insideV"})
            borda(bordas, lado, "inset");
    }
    // With a fixed layout the columns keep the widths given; otherwise the word processor may fit
    // them to their text.
    wordComValor(tblPr, "w:tblLayout", "fixed");
    pugi::xml_node grelha = tbl.append_child("w:tblGrid");
    for (double cm : t.larguras)
        grelha.append_child("w:gridCol").append_attribute("w:w") = int(std::lround(cm * twipsPorCm));
    for (const Linha &l : t.linhas) {
        pugi::xml_node tr = tbl.append_child("w:tr");
        if (l.altura > 0) {
            pugi::xml_node altura = tr.append_child("w:trPr").append_child("w:trHeight");
            // In twentieths of a point, so 15 points are 300. An exact row cuts off text that does
            // not fit, while "atLeast" lets the row grow.
            altura.append_attribute("w:val") = int(std::lround(l.altura * 20));
            altura.append_attribute("w:hRule") = l.exacta ? "exact" : "atLeast";
        }
        for (std::size_t c = 0; c < l.celulas.size(); ++c) {
            const Celula &celula = l.celulas[c];
            pugi::xml_node tc = tr.append_child("w:tc");
            pugi::xml_node tcPr = tc.append_child("w:tcPr");
            pugi::xml_node w = tcPr.append_child("w:tcW");
            // Worked out as in w:tblGrid above, so that cell and column state the same width.
            w.append_attribute("w:w") = int(std::lround(t.larguras[c] * twipsPorCm));
            w.append_attribute("w:type") = "dxa";
            pugi::xml_node sombra = tcPr.append_child("w:shd");
            sombra.append_attribute("w:val") = "clear";
            sombra.append_attribute("w:color") = "auto";
            sombra.append_attribute("w:fill") = corHex(celula.sombra).constData();
            // A cell holds at least one paragraph, even an empty one.
            const QStringList linhas = celula.texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
            // Each line of the text is a paragraph of its own. CR LF comes first in the pattern
            // and so counts as one break. Empty text splits into one empty line, which gives the
            // cell its paragraph.
            for (const QString &texto : linhas) {
                pugi::xml_node par = tc.append_child("w:p");
                pugi::xml_node ppr = par.append_child("w:pPr");
                if (t.espacoDepois > 0) {
                    pugi::xml_node espaco = ppr.append_child("w:spacing");
                    espaco.append_attribute("w:after") = int(std::lround(t.espacoDepois * 20));
                }
                if (t.centradas[c])
                    wordComValor(ppr, "w:jc", "center");
                if (texto.isEmpty())
                    continue;
                pugi::xml_node r = par.append_child("w:r");
                if (celula.bold || celula.tamanho > 0) {
                    pugi::xml_node rpr = r.append_child("w:rPr");
                    if (celula.bold)
                        rpr.append_child("w:b");
                    // Font sizes are in half points: 9.5 points are written as 19.
                    if (celula.tamanho > 0)
                        wordComValor(rpr, "w:sz", QByteArray::number(int(std::lround(celula.tamanho * 2))).constData());
                }
                pugi::xml_node tx = r.append_child("w:t");
                // Without this, spaces at either end of the text may be dropped when the document
                // is opened.
                tx.append_attribute("xml:space") = "preserve";
                tx.text().set(textoXml(texto).constData());
            }
        }
    }
}

// Places a picture in the line of text. The size is stated for the frame and again for the shape
// inside it, and the two must agree. relationshipId must be found in the relationships of the part
// that holds the run, and that part's root must declare wp, a, pic and r.
void wordInlinePicture(pugi::xml_node run, qint64 cxEmu, qint64 cyEmu, int drawingId, const QByteArray &relationshipId)
{
    const QByteArray cx = QByteArray::number(cxEmu);
    const QByteArray cy = QByteArray::number(cyEmu);
    const QByteArray nome = "Picture " + QByteArray::number(drawingId);
    pugi::xml_node inl = run.append_child("w:drawing").append_child("wp:inline");
    for (const char *d : {"distT", "distB", "distL", "distR"})
        inl.append_attribute(d) = 0;
    pugi::xml_node extensao = inl.append_child("wp:extent");
    extensao.append_attribute("cx") = cx.constData();
    extensao.append_attribute("cy") = cy.constData();
    pugi::xml_node docPr = inl.append_child("wp:docPr");
    docPr.append_attribute("id") = drawingId;
    docPr.append_attribute("name") = nome.constData();
    pugi::xml_node dados = inl.append_child("a:graphic").append_child("a:graphicData");
    dados.append_attribute("uri") = docx::NsPic;
    pugi::xml_node pic = dados.append_child("pic:pic");
    pugi::xml_node nv = pic.append_child("pic:nvPicPr");
    pugi::xml_node cnv = nv.append_child("pic:cNvPr");
    cnv.append_attribute("id") = drawingId;
    cnv.append_attribute("name") = nome.constData();
    nv.append_child("pic:cNvPicPr");
    pugi::xml_node preenche = pic.append_child("pic:blipFill");
    preenche.append_child("a:blip").append_attribute("r:embed") = relationshipId.constData();
    // The image is stretched to fill its frame, so the size in points decides how it looks,
    // whatever its pixels measure.
    preenche.append_child("a:stretch").append_child("a:fillRect");
    pugi::xml_node sp = pic.append_child("pic:spPr");
    pugi::xml_node xfrm = sp.append_child("a:xfrm");
    pugi::xml_node off = xfrm.append_child("a:off");
    off.append_attribute("x") = 0;
    off.append_attribute("y") = 0;
    pugi::xml_node ext = xfrm.append_child("a:ext");
    ext.append_attribute("cx") = cx.constData();
    ext.append_attribute("cy") = cy.constData();
    pugi::xml_node geom = sp.append_child("a:prstGeom");
    geom.append_attribute("prst") = "rect";
    geom.append_child("a:avLst");
}

QByteArray WordDocument::documentoXml() const
{
    pugi::xml_document doc;
    pugi::xml_node raiz = doc.append_child("w:document");
    raiz.append_attribute("xmlns:w") = docx::NsW;
    raiz.append_attribute("xmlns:r") = docx::NsR;
    raiz.append_attribute("xmlns:wp") = docx::NsWp;
    raiz.append_attribute("xmlns:a") = docx::NsA;
    raiz.append_attribute("xmlns:pic") = docx::NsPic;
    declaraPrefixos(raiz);
    pugi::xml_node corpo = raiz.append_child("w:body");
    int desenho = 0;
    for (const Paragrafo &p : m_paragrafos) {
        // A paragraph is written as a table, as an inserted text or as a paragraph proper. In the
        // first two cases its own segments and settings are not written.
        if (const Tabela *t = tabela(p.tabela)) {
            escreveTabela(corpo, *t);
            continue;
        }
        if (p.fragmento >= 0 && std::size_t(p.fragmento) < m_importado.fragmentos.size()) {
            wordJuntaElementos(corpo, m_importado.fragmentos[std::size_t(p.fragmento)]);
            continue;
        }
        pugi::xml_node par = corpo.append_child("w:p");
        // The children of w:pPr follow the order of the schema: style, numbering, spacing,
        // alignment. The element is left out when the paragraph sets nothing.
        if (p.heading > 0 || p.numbered || p.spacing > 0 || p.justified || p.spacingAfter > 0) {
            pugi::xml_node ppr = par.append_child("w:pPr");
            if (p.heading > 0)
                wordComValor(ppr, "w:pStyle", QByteArray("Heading" + QByteArray::number(p.heading)).constData());
            if (p.numbered) {
                pugi::xml_node num = ppr.append_child("w:numPr");
                wordComValor(num, "w:ilvl", "0");
                wordComValor(num, "w:numId", "1");
            }
            if (p.spacing > 0 || p.spacingAfter > 0) {
                pugi::xml_node espaco = ppr.append_child("w:spacing");
                if (p.spacingAfter > 0)
                    espaco.append_attribute("w:after") = int(std::lround(p.spacingAfter * 20));
                if (p.spacing > 0) {
                    // In twentieths of a point, so 18 points are 360; "atLeast" lets a line with
                    // larger text or a picture grow.
                    espaco.append_attribute("w:line") = int(std::lround(p.spacing * 20));
                    espaco.append_attribute("w:lineRule") = "atLeast";
                }
            }
            if (p.justified)
                wordComValor(ppr, "w:jc", "both");
        }
        for (const Segmento &s : p.segmentos) {
            pugi::xml_node r = par.append_child("w:r");
            const Caracteres &f = s.formato;
            // What is at its default is not written, so the style decides it. The elements below
            // stand in schema order, font first and underline last.
            if (f.bold || f.underline || f.color != 0 || !f.font.isEmpty() || f.size > 0) {
                pugi::xml_node rpr = r.append_child("w:rPr");
                if (!f.font.isEmpty()) {
                    pugi::xml_node fonte = rpr.append_child("w:rFonts");
                    const QByteArray nome = f.font.toUtf8();
                    fonte.append_attribute("w:ascii") = nome.constData();
                    fonte.append_attribute("w:hAnsi") = nome.constData();
                    fonte.append_attribute("w:cs") = nome.constData();
                }
                if (f.bold)
                    rpr.append_child("w:b");
                if (f.color != 0)
                    wordComValor(rpr, "w:color", QStringLiteral("%1").arg(f.color, 6, 16, QLatin1Char('0')).toUpper().toLatin1().constData());
                if (f.size > 0)
                    wordComValor(rpr, "w:sz", QByteArray::number(int(std::lround(f.size * 2))).constData());
                if (f.underline)
                    wordComValor(rpr, "w:u", "single");
            }
            if (s.tipo == Segmento::Tipo::Quebra) {
                r.append_child("w:br").append_attribute("w:type") = "page";
                continue;
            }
            if (s.tipo == Segmento::Tipo::Texto) {
                pugi::xml_node t = r.append_child("w:t");
                t.append_attribute("xml:space") = "preserve";
                t.text().set(textoXml(s.texto).constData());
                continue;
            }
            // Counts drawings as they are written, while the relationship id comes from the
            // picture's index. Image segments get that index from addPicture, which is why it is
            // used here without a check.
            ++desenho;
            const QSizeF tamanho = m_imagens[std::size_t(s.imagem)].tamanho;
            // From points to EMU: 720 points times 12700 are 9144000.
            wordInlinePicture(r, std::llround(tamanho.width() * wordEmuPorPonto), std::llround(tamanho.height() * wordEmuPorPonto),
                              desenho, "rIdImg" + QByteArray::number(s.imagem + 1));
        }
    }
    // The pictures written above are numbered 1, 2, 3 already, but inserted texts bring ids of
    // their own that may clash. The whole body is then numbered afresh, which must wait until the
    // last paragraph is in.
    if (!m_importado.fragmentos.empty())
        wordNumeraDesenhos(corpo);
    return docx::xml(doc);
}

// Builds the parts in memory and hands them to the package, which writes the file; the document is
// unchanged and can be saved again. A part that is declared or referred to but not added, or the
// reverse, can keep the document from opening, so the conditions here match those in tiposXml and
// relacoesXml.
bool WordDocument::save(const QString &path, fs::WriteResult *written) const
{
    DocxPackage pacote;
    pacote.setPart(QStringLiteral("[Content_Types].xml"), tiposXml());
    pacote.setPart(QStringLiteral("_rels/.rels"), wordRelacoesPacote);
    pacote.setPart(QStringLiteral("word/document.xml"), documentoXml());
    pacote.setPart(QStringLiteral("word/numbering.xml"), numeracaoXml());
    pacote.setPart(QStringLiteral("word/styles.xml"), estilosXml());
    pacote.setPart(QStringLiteral("word/_rels/document.xml.rels"), relacoesXml(DonoDocumento));
    for (int d = DonoDocumento + 1; d < Donos; ++d) {
        if (m_importado.notas[d].elementos.empty())
            continue;
        const QString parte = QString::fromLatin1(tipoNotas(d).parte);
        pacote.setPart(parte, notasXml(d));
        // Notes get a relationships part when at least one imported relationship is theirs. Its
        // name follows from the part's: word/footnotes.xml has word/_rels/footnotes.xml.rels.
        if (std::any_of(m_importado.relacoes.begin(), m_importado.relacoes.end(), [d](const RelacaoImportada &r) { return r.dono == d; }))
            pacote.setPart(QStringLiteral("word/_rels/") + parte.mid(5) + QStringLiteral(".rels"), relacoesXml(d));
    }
    if (comSeparadores())
        pacote.setPart(QStringLiteral("word/settings.xml"), definicoesXml());
    for (std::size_t i = 0; i < m_imagens.size(); ++i)
        pacote.setPart(QStringLiteral("word/media/image%1.%2").arg(i + 1).arg(m_imagens[i].extensao), m_imagens[i].bytes);
    // Imported parts go in under the names they came with, so those must differ from the names
    // used above, such as word/media/image1.png.
    for (const ParteImportada &p : m_importado.partes)
        pacote.setPart(p.nome, p.bytes);
    return pacote.save(path, nullptr, written);
}

} // namespace office
