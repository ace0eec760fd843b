/*
 * Carries a word-processing text from its zip package into a QTextDocument and back. Loading walks
 * the main part's XML once, building blocks, lists, tables and pictures, and leaves on their
 * formats the XML they came from. Saving opens a package again, empties its body and rebuilds it
 * from the document, starting from that kept XML and changing what the editor now shows otherwise.
 * Both directions resolve styles the same way, so a property that was not touched compares equal
 * and stays as it was. Numbers given to markup and ruby readings while reading are ticked off
 * while writing, and what is left over is reported as gone.
 */
#include "platform/office/DocxTextBridge.h"

#include "platform/office/DocxPackage.h"
#include "platform/office/DocxXml.h"
#include "platform/office/OfficeFile.h"
#include "platform/office/WordDocument.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

namespace office {

namespace {

// What was read of a paragraph, a run, a table, its rows and its cells, kept on the editor's
// formats as the XML it was, so that what the editor does not show is written back unchanged.
constexpr int PropPPr = QTextFormat::UserProperty + 101;
constexpr int PropRPr = QTextFormat::UserProperty + 102;
constexpr int PropTblPr = QTextFormat::UserProperty + 103;
constexpr int PropTblGrid = QTextFormat::UserProperty + 104;
constexpr int PropTrPr = QTextFormat::UserProperty + 105;
constexpr int PropTcPr = QTextFormat::UserProperty + 106;
// How many grid columns each row's own cells cover: a row may start or end short of the grid.
constexpr int PropTrColunas = QTextFormat::UserProperty + 107;
// The paragraph a rich-text document must hold between two tables that stood together.
constexpr int PropEntreTabelas = QTextFormat::UserProperty + 108;
// The properties of the cells a cell merged down covers, one for each row below its first, and
// whether the cell was read merged down: its merge is then the editor's to keep or undo.
constexpr int PropTcPrCobertas = QTextFormat::UserProperty + 109;
constexpr int PropJuntaVertical = QTextFormat::UserProperty + 110;
// A ruby annotation over its base text: shown as the base, written back as read while the base
// stays as it was; its number keeps two alike apart.
constexpr int PropRubi = QTextFormat::UserProperty + 111;
constexpr int PropRubiBase = QTextFormat::UserProperty + 112;
constexpr int PropRubiNumero = QTextFormat::UserProperty + 113;
// The markup the editor does not show around a run, a paragraph or table, a row (one list for
// each row, on the table) or a cell: content controls, custom XML and smart tags, outermost
// first, each as its number and its element without its content, written back around what it
// held while any of that is left.
constexpr int PropEmbrulhoRun = QTextFormat::UserProperty + 114;
constexpr int PropEmbrulhoBloco = QTextFormat::UserProperty + 115;
constexpr int PropEmbrulhoLinhas = QTextFormat::UserProperty + 116;
constexpr int PropEmbrulhoCelula = QTextFormat::UserProperty + 117;
// On the document: the kind of each markup read, by its number, so a save can name what went;
// and each ruby reading read, by its number, as its base and its reading.
constexpr const char *kEmbrulhosLidos = "bvxEmbrulhosLidos";
constexpr const char *kRubisLidos = "bvxRubisLidos";

// Scheme of the picture resource names: leDesenho names a picture "docx:word/media/image1.png"
// after its part, and relacaoImagem cuts the scheme off again to find that part in the package.
const QString kEsquemaImagem = QStringLiteral("docx");
// A pixel at 96 dpi.
constexpr double kEmuPorPixel = 9525;

// A null node has an empty name, so it matches none of the names asked for. Callers rely on this
// when they pass a last child or a previous sibling that may not exist.
bool nome(pugi::xml_node n, const char *esperado)
{
    return std::strcmp(n.name(), esperado) == 0;
}

// A missing attribute and an empty one both come back as an empty string. Where the difference
// matters the caller tests the attribute itself, as Estilos::aplica does for the font names.
QString atributo(pugi::xml_node n, const char *a)
{
    return QString::fromUtf8(n.attribute(a).value());
}

QString valor(pugi::xml_node n)
{
    return atributo(n, "w:val");
}

// "w:b", "w:b w:val="1"", "w:b w:val="false"".
bool ligado(pugi::xml_node n)
{
    // The element being there is what switches the property on: a bare w:b has no w:val, reads as
    // an empty string and counts as on. The three words that switch it off are matched in lower
    // case, so "False" works too.
    const QString v = valor(n).toLower();
    return !(v == QLatin1String("0") || v == QLatin1String("false") || v == QLatin1String("off"));
}

QString textoDoNo(pugi::xml_node n)
{
    // An element that is not there becomes an empty string, which is still stored on the format as
    // a property. The writer can so tell "read, with no properties" from "not read from a file",
    // where the property itself is absent.
    if (!n)
        return {};
    return QString::fromUtf8(docx::xml(n));
}

// Whitespace alone in a text element is text.
constexpr unsigned kLeitura = pugi::parse_default | pugi::parse_ws_pcdata_single;

bool leXml(pugi::xml_document &d, const QByteArray &bytes)
{
    return parseXmlPart(d, bytes, kLeitura) == XmlPartRead::Parsed;
}

// The part a relationship points to, from the folder of the part that holds it.
QString parteAlvo(const QString &origem, const QString &alvo)
{
    // A target starting with a slash counts from the package root; others are resolved against the
    // folder of origem. From "word/document.xml", "media/a.png" gives "word/media/a.png" and
    // "../media/a.png" gives "media/a.png". A ".." with no folder left to drop is ignored, so the
    // result cannot climb above the root.
    if (alvo.startsWith(QLatin1Char('/')))
        return alvo.mid(1);
    const int barra = int(origem.lastIndexOf(QLatin1Char('/')));
    QStringList partes = barra < 0 ? QStringList() : origem.left(barra).split(QLatin1Char('/'));
    for (const QString &p : alvo.split(QLatin1Char('/'))) {
        if (p == QLatin1String(".."))
            partes.isEmpty() ? void() : partes.removeLast();
        else if (p != QLatin1String(".") && !p.isEmpty())
            partes.append(p);
    }
    return partes.join(QLatin1Char('/'));
}

bool embrulho(pugi::xml_node n)
{
    return nome(n, "w:sdt") || nome(n, "w:customXml") || nome(n, "w:smartTag");
}

// What a markup element holds: a content control's content, the element itself for the others.
pugi::xml_node conteudoDe(pugi::xml_node n)
{
    // A content control without w:sdtContent gives a null node here. Reading then walks no
    // children, and Embrulhos::lugar adds the element before anything is written inside it.
    return nome(n, "w:sdt") ? n.child("w:sdtContent") : n;
}

DocxLoss perdaDe(pugi::xml_node n)
{
    return nome(n, "w:sdt") ? DocxLoss::ContentControls : DocxLoss::CustomMarkup;
}

QString relacoesDe(const QString &parte)
{
    // "word/document.xml" gives "word/_rels/document.xml.rels". For a part at the root,
    // lastIndexOf returns -1, the folder comes out empty and the result starts at "_rels/".
    const int barra = int(parte.lastIndexOf(QLatin1Char('/')));
    return parte.left(barra + 1) + QStringLiteral("_rels/") + parte.mid(barra + 1) + QStringLiteral(".rels");
}

// Follows the package's own relationship to its main part, matching the end of the type so that
// the namespace before it does not matter. Without a readable relationship part, or with no such
// entry in it, the usual name is taken. Leitor and Escrita both ask here, so a package read and
// the same package written agree on the part.
QString partePrincipal(const DocxPackage &pacote)
{
    pugi::xml_document rels;
    if (leXml(rels, pacote.part(QStringLiteral("_rels/.rels"))))
        for (pugi::xml_node r : rels.document_element().children("Relationship"))
            if (atributo(r, "Type").endsWith(QLatin1String("/officeDocument")))
                return parteAlvo(QString(), atributo(r, "Target"));
    return QStringLiteral("word/document.xml");
}

// The character format of a run as its styles and its own properties make it; unset where
// nothing says.
struct Caracteres
{
    std::optional<bool> bold, italic, underline;
    // Unset and empty differ for the colour: unset leaves what a style gave, while an empty string
    // is the "auto" that overrides it. Both end up as no foreground on the editor's format.
    std::optional<QString> color, font;
    // In half points, the unit w:sz uses: 21 stands for 10.5 points.
    std::optional<int> halfPoints;
};

// The styles part read once: what a paragraph style and a character style give a run.
class Estilos
{
public:
    Estilos(const DocxPackage &pacote, const QString &principal)
    {
        const QString raiz = principal.left(principal.lastIndexOf(QLatin1Char('/')) + 1);
        // The theme is read before the styles because the document defaults applied at the end of
        // this constructor may name a theme font. A package without a theme leaves m_tema empty,
        // and fonteTema then gives an empty name.
        leXml(m_tema, pacote.part(raiz + QStringLiteral("theme/theme1.xml")));
        // With no readable styles part the map and the defaults stay empty. The lookups still work
        // and simply inherit nothing, so runs show what their own properties say.
        if (!leXml(m_doc, pacote.part(raiz + QStringLiteral("styles.xml"))))
            return;
        pugi::xml_node estilos = m_doc.document_element();
        for (pugi::xml_node s : estilos.children("w:style")) {
            const QString id = atributo(s, "w:styleId");
            m_porId.insert(id, s);
            const QString omissao = atributo(s, "w:default");
            if (atributo(s, "w:type") == QLatin1String("paragraph")
                && (omissao == QLatin1String("1") || omissao == QLatin1String("true")))
                m_paragrafoOmissao = id;
        }
        aplica(m_omissao, estilos.child("w:docDefaults").child("w:rPrDefault").child("w:rPr"));
    }

    // Lays one set of run properties over c: what rpr states replaces the value there, what it
    // does not mention stays. Calling it from the most general source to the most specific is
    // therefore what makes inheritance work. A null rpr changes nothing.
    void aplica(Caracteres &c, pugi::xml_node rpr) const
    {
        if (!rpr)
            return;
        if (pugi::xml_node n = rpr.child("w:b"))
            c.bold = ligado(n);
        if (pugi::xml_node n = rpr.child("w:i"))
            c.italic = ligado(n);
        // The editor shows one kind of underline, so "single", "double" and the rest read as on,
        // and "none" as off. The real kind lives in the kept XML, which actualizaCaracteres leaves
        // alone while the underline stays on.
        if (pugi::xml_node n = rpr.child("w:u"))
            c.underline = valor(n) != QLatin1String("none");
        if (pugi::xml_node n = rpr.child("w:color"))
            c.color = valor(n).compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0 ? QString() : valor(n).toUpper();
        if (pugi::xml_node n = rpr.child("w:sz"))
            c.halfPoints = valor(n).toInt();
        if (pugi::xml_node n = rpr.child("w:rFonts")) {
            if (n.attribute("w:ascii"))
                c.font = atributo(n, "w:ascii");
            else if (n.attribute("w:asciiTheme"))
                c.font = fonteTema(atributo(n, "w:asciiTheme"));
        }
    }

    // Defaults, then the paragraph style and its bases, then the character style and its bases.
    Caracteres herdados(const QString &pStyle, const QString &rStyle) const
    {
        // Example: defaults of w:sz 22, a heading style with 32 based on one with 24, and a
        // character style that sets no size. The value goes 22, 24, 32 and stays 32. An empty
        // paragraph style stands for the style marked as default; an empty character style adds
        // nothing.
        Caracteres c = m_omissao;
        cadeia(pStyle.isEmpty() ? m_paragrafoOmissao : pStyle, [&](pugi::xml_node s) { aplica(c, s.child("w:rPr")); });
        cadeia(rStyle, [&](pugi::xml_node s) { aplica(c, s.child("w:rPr")); });
        return c;
    }

    QString alinhamento(const QString &pStyle) const
    {
        // Stays empty when no style in the chain states an alignment; alinhamentoDe turns that
        // into left.
        QString jc;
        cadeia(pStyle.isEmpty() ? m_paragrafoOmissao : pStyle, [&](pugi::xml_node s) {
            if (pugi::xml_node n = s.child("w:pPr").child("w:jc"))
                jc = valor(n);
        });
        return jc;
    }

private:
    // The style's bases first, so that the style itself has the last word.
    template<typename F> void cadeia(const QString &id, F &&f) const
    {
        // Walks from the style up through w:basedOn and prepends each one, then applies them from
        // the front: for a heading based on a body style the list is body, heading. An unknown
        // name ends the walk. The cap of 32 ends it for styles that are based on each other in a
        // ring, which would otherwise go round for good.
        QList<pugi::xml_node> lista;
        QString actual = id;
        while (!actual.isEmpty() && lista.size() < 32) {
            const pugi::xml_node s = m_porId.value(actual);
            if (!s)
                break;
            lista.prepend(s);
            actual = valor(s.child("w:basedOn"));
        }
        for (pugi::xml_node s : lista)
            f(s);
    }

    QString fonteTema(const QString &tema) const
    {
        // Names such as "majorHAnsi" pick the heading font and the rest the body font. A theme
        // without the element gives an empty name, and formatoDe then sets no family.
        const char *qual = tema.startsWith(QLatin1String("major")) ? "a:majorFont" : "a:minorFont";
        const pugi::xml_node fontes = m_tema.document_element().child("a:themeElements").child("a:fontScheme");
        return atributo(fontes.child(qual).child("a:latin"), "typeface");
    }

    // These two documents own the nodes; m_porId holds handles into m_doc. Loading m_doc again or
    // letting it go would leave the map pointing at freed nodes.
    pugi::xml_document m_doc, m_tema;
    QHash<QString, pugi::xml_node> m_porId;
    QString m_paragrafoOmissao;
    Caracteres m_omissao;
};

QString estiloDoParagrafo(pugi::xml_node ppr)
{
    return valor(ppr.child("w:pStyle"));
}

// Several words fall on one Qt value: "end" with "right", "distribute" with "both", and "start",
// an empty string or an unknown word on left. The writer compares alignments through this
// function, so "distribute" is not taken for a change to "both" and keeps its own word in the
// file.
Qt::Alignment alinhamentoDe(const QString &jc)
{
    if (jc == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (jc == QLatin1String("right") || jc == QLatin1String("end"))
        return Qt::AlignRight;
    if (jc == QLatin1String("both") || jc == QLatin1String("distribute"))
        return Qt::AlignJustify;
    return Qt::AlignLeft;
}

QString jcDe(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    if (a & Qt::AlignJustify)
        return QStringLiteral("both");
    return QStringLiteral("left");
}

// ---- reading ------------------------------------------------------------------------------

class Leitor
{
public:
    Leitor(const DocxPackage &pacote, QTextDocument &documento)
        : m_pacote(pacote), m_documento(documento), m_principal(partePrincipal(pacote)), m_estilos(pacote, m_principal)
    {
        pugi::xml_document rels;
        // A target outside the package is stored as an empty part name. A picture linked that way
        // is not fetched: leDesenho finds no part for it and reports it as unreadable.
        if (leXml(rels, pacote.part(relacoesDe(m_principal))))
            for (pugi::xml_node r : rels.document_element().children("Relationship"))
                m_relacoes.insert(atributo(r, "Id"), atributo(r, "TargetMode") == QLatin1String("External")
                                                         ? QString()
                                                         : parteAlvo(m_principal, atributo(r, "Target")));
        pugi::xml_document numeracao;
        if (leXml(numeracao, pacote.part(m_principal.left(m_principal.lastIndexOf(QLatin1Char('/')) + 1)
                                      + QStringLiteral("numbering.xml")))) {
            // A paragraph names a w:num, which points to the w:abstractNum that holds the levels.
            // The two steps are folded here into one map keyed "numId/level": number 3 on an
            // abstract list whose level 1 is lowerLetter gives "3/1" with "lowerLetter". The node
            // handles last as long as this block, so the formats are copied out as strings.
            QHash<QString, pugi::xml_node> abstractos;
            for (pugi::xml_node a : numeracao.document_element().children("w:abstractNum"))
                abstractos.insert(atributo(a, "w:abstractNumId"), a);
            for (pugi::xml_node n : numeracao.document_element().children("w:num")) {
                const pugi::xml_node a = abstractos.value(valor(n.child("w:abstractNumId")));
                for (pugi::xml_node l : a.children("w:lvl"))
                    m_formatosLista.insert(atributo(n, "w:numId") + QLatin1Char('/') + atributo(l, "w:ilvl"),
                                           valor(l.child("w:numFmt")));
            }
        }
    }

    DocxTextLoad le()
    {
        DocxTextLoad r;
        pugi::xml_document doc;
        if (!leXml(doc, m_pacote.part(m_principal))) {
            r.error = QStringLiteral("no readable main document part");
            r.refusal = DocxPackage::Refusal::NotAPackage;
            return r;
        }
        const pugi::xml_node corpo = doc.document_element().child("w:body");
        // The text comes in as one edit: a document an editor shows is laid out once, at its end,
        // not again after every paragraph and cell, and what was read is no step to undo.
        const bool desfazer = m_documento.isUndoRedoEnabled();
        m_documento.setUndoRedoEnabled(false);
        m_documento.clear();
        QTextCursor cursor(&m_documento);
        cursor.beginEditBlock();
        // True while the block under the cursor is one the editor made by itself and no paragraph
        // has taken yet. A cleared document has one such block, so the first paragraph fills it
        // instead of leaving an empty line above the text.
        bool livre = true;
        leBlocos(corpo, cursor, livre);
        cursor.endEditBlock();
        m_documento.setUndoRedoEnabled(desfazer);
        // Looked at once the edit block is closed and the undo setting is back, so that a refusal
        // leaves the document in its normal state. The part of the text already read is cleared: a
        // half-read text could otherwise be edited and saved over the whole one.
        if (m_tabelaDemasiado) {
            m_documento.clear();
            r.error = QStringLiteral("a table past %1 columns, or more than %2 table cells").arg(DocxTableColumnLimit).arg(DocxTableCellLimit);
            r.refusal = DocxPackage::Refusal::TableTooLarge;
            return r;
        }
        // The lists of numbers go onto the document because Leitor is gone by the time of a save;
        // Escrita::idas and leiturasIdas read them from there.
        m_documento.setProperty(kEmbrulhosLidos, m_lidos);
        m_documento.setProperty(kRubisLidos, m_rubisLidos);
        r.ok = true;
        r.notKept = m_perdas;
        return r;
    }

private:
    void perde(DocxLoss p)
    {
        // A kind is listed once, in the order first met, however often it occurs.
        if (!m_perdas.contains(p))
            m_perdas.append(p);
    }

    // A content control, custom XML or smart tag without its content, numbered: what is written
    // back around what it held.
    QString concha(pugi::xml_node n)
    {
        pugi::xml_document d;
        pugi::xml_node c = d.append_child(n.name());
        for (pugi::xml_attribute a : n.attributes())
            c.append_copy(a);
        const bool controlo = nome(n, "w:sdt");
        // For a content control its children are copied as they stand, with w:sdtContent put in
        // empty at its own place among them, so the control keeps the order of its parts. For the
        // other two kinds just their properties element is kept, since their remaining children
        // are the content itself.
        for (pugi::xml_node f : n.children()) {
            if (controlo && nome(f, "w:sdtContent"))
                c.append_child("w:sdtContent");
            else if (controlo || nome(f, "w:customXmlPr") || nome(f, "w:smartTagPr"))
                c.append_copy(f);
        }
        // The result is the number, a line break and the XML, for example "7", then the w:sdt
        // element; Embrulhos::lugar splits it at the first break. The number tells apart two
        // controls whose XML is the same, so neighbours are not written back as one.
        const QString numero = QString::number(++m_embrulhos);
        m_lidos.insert(numero, int(perdaDe(n)));
        return numero + QLatin1Char('\n') + textoDoNo(c);
    }

    // Paragraphs and tables of a body, a cell or a content control into the cursor's frame. The
    // frame's first block is there already ("livre"): the first paragraph takes it.
    void leBlocos(pugi::xml_node pai, QTextCursor &cursor, bool &livre)
    {
        for (pugi::xml_node n : pai.children()) {
            // Once a table has been refused the whole text is, so the remaining siblings at each
            // level of the recursion are skipped.
            if (m_tabelaDemasiado)
                return;
            if (nome(n, "w:p"))
                leParagrafo(n, cursor, livre);
            else if (nome(n, "w:tbl"))
                leTabela(n, cursor, livre);
            else if (embrulho(n)) {
                // The chain grows before the content is read and shrinks after it, so what is read
                // in between carries the markup around it from the outside in: a paragraph in
                // control 2 inside control 1 gets the entries 1 and 2. Append and removeLast must
                // stay paired, or later paragraphs would be written inside a control they were not
                // in.
                m_cadeiaBloco.append(concha(n));
                leBlocos(conteudoDe(n), cursor, livre);
                m_cadeiaBloco.removeLast();
            } else if (nome(n, "w:ins") || nome(n, "w:moveTo"))
                leBlocos(n, cursor, livre);
            else if (nome(n, "m:oMathPara"))
                perde(DocxLoss::Equations);
            else if (nome(n, "w:altChunk"))
                perde(DocxLoss::EmbeddedObjects);
            else if (nome(n, "w:del") || nome(n, "w:moveFrom"))
                perde(DocxLoss::TrackedChanges);
        }
    }

    void leParagrafo(pugi::xml_node p, QTextCursor &cursor, bool &livre)
    {
        const pugi::xml_node ppr = p.child("w:pPr");
        QTextBlockFormat bloco;
        // Set even when the paragraph has no w:pPr, as an empty string. Having the property at all
        // marks the block as one from the file, which escreveItens checks before it leaves out an
        // empty block ahead of a table.
        bloco.setProperty(PropPPr, textoDoNo(ppr));
        if (!m_cadeiaBloco.isEmpty())
            bloco.setProperty(PropEmbrulhoBloco, m_cadeiaBloco);
        QString jc = m_estilos.alinhamento(estiloDoParagrafo(ppr));
        if (pugi::xml_node n = ppr.child("w:jc"))
            jc = valor(n);
        bloco.setAlignment(alinhamentoDe(jc));
        // Must be set before formatoDe is called, for the paragraph mark just below and for the
        // runs after it: formatoDe takes the paragraph style from this member, and the previous
        // paragraph's would be used instead.
        m_estiloParagrafo = estiloDoParagrafo(ppr);
        // The paragraph mark's format, for a paragraph with no run.
        const QTextCharFormat marca = formatoDe(ppr.child("w:rPr"));
        if (livre) {
            cursor.setBlockFormat(bloco);
            cursor.setBlockCharFormat(marca);
            livre = false;
        } else
            cursor.insertBlock(bloco, marca);
        // Number 0 is how a paragraph says it has no numbering, so it makes no list. The block has
        // to be in the document by now, because poeNaLista works on the block the cursor stands
        // in.
        const pugi::xml_node numero = ppr.child("w:numPr");
        const QString numId = valor(numero.child("w:numId"));
        if (numero && !numId.isEmpty() && numId != QLatin1String("0"))
            poeNaLista(cursor, numId, valor(numero.child("w:ilvl")).toInt());
        leConteudo(p, cursor);
    }

    void poeNaLista(QTextCursor &cursor, const QString &numId, int nivel)
    {
        // Paragraphs with the same number and level join one QTextList even with other text
        // between them, so the count goes on: items 1 and 2, a plain paragraph, then 3. Level 1 of
        // number 3 has the key "3/1" and is indented by 2. A level whose format is not known shows
        // a bullet.
        const QString chave = numId + QLatin1Char('/') + QString::number(nivel);
        if (QTextList *lista = m_listas.value(chave)) {
            lista->add(cursor.block());
            return;
        }
        const QString fmt = m_formatosLista.value(chave);
        QTextListFormat f;
        f.setIndent(nivel + 1);
        if (fmt == QLatin1String("decimal") || fmt == QLatin1String("decimalZero"))
            f.setStyle(QTextListFormat::ListDecimal);
        else if (fmt == QLatin1String("lowerLetter"))
            f.setStyle(QTextListFormat::ListLowerAlpha);
        else if (fmt == QLatin1String("upperLetter"))
            f.setStyle(QTextListFormat::ListUpperAlpha);
        else if (fmt == QLatin1String("lowerRoman"))
            f.setStyle(QTextListFormat::ListLowerRoman);
        else if (fmt == QLatin1String("upperRoman"))
            f.setStyle(QTextListFormat::ListUpperRoman);
        else
            f.setStyle(QTextListFormat::ListDisc);
        m_listas.insert(chave, cursor.createList(f));
    }

    QTextCharFormat formatoDe(pugi::xml_node rpr) const
    {
        // Builds what the editor shows by laying the run's own properties over the styles, and
        // keeps the run's XML beside it. Bold, italic and underline are set outright, on or off.
        // Colour, size and family are set just where a value was found, and actualizaCaracteres
        // reads their absence on the format as "none stated".
        Caracteres c = m_estilos.herdados(m_estiloParagrafo, valor(rpr.child("w:rStyle")));
        m_estilos.aplica(c, rpr);
        QTextCharFormat f;
        f.setProperty(PropRPr, textoDoNo(rpr));
        if (!m_cadeiaRun.isEmpty())
            f.setProperty(PropEmbrulhoRun, m_cadeiaRun);
        f.setFontWeight(c.bold.value_or(false) ? QFont::Bold : QFont::Normal);
        f.setFontItalic(c.italic.value_or(false));
        f.setFontUnderline(c.underline.value_or(false));
        if (c.color && !c.color->isEmpty())
            f.setForeground(QColor(QLatin1Char('#') + *c.color));
        if (c.halfPoints && *c.halfPoints > 0)
            f.setFontPointSize(*c.halfPoints / 2.0);
        if (c.font && !c.font->isEmpty())
            f.setFontFamilies({*c.font});
        return f;
    }

    // The runs of a paragraph, also inside links, fields, content controls and insertions.
    void leConteudo(pugi::xml_node pai, QTextCursor &cursor)
    {
        for (pugi::xml_node n : pai.children()) {
            if (nome(n, "w:r"))
                leRun(n, cursor);
            else if (nome(n, "w:hyperlink")) {
                // The text of the link is read as ordinary runs; the link itself is what the
                // report names. The same goes for simple fields and insertions below, while
                // deleted text is left out.
                perde(DocxLoss::Hyperlinks);
                leConteudo(n, cursor);
            } else if (nome(n, "w:fldSimple")) {
                perde(DocxLoss::Fields);
                leConteudo(n, cursor);
            } else if (embrulho(n)) {
                // The same push and pop as in leBlocos, on a chain of its own: formatoDe puts it
                // on the runs, so markup inside a paragraph is not mixed up with markup around it.
                m_cadeiaRun.append(concha(n));
                leConteudo(conteudoDe(n), cursor);
                m_cadeiaRun.removeLast();
            } else if (nome(n, "w:ins") || nome(n, "w:moveTo")) {
                perde(DocxLoss::TrackedChanges);
                leConteudo(n, cursor);
            }
            else if (nome(n, "w:del") || nome(n, "w:moveFrom"))
                perde(DocxLoss::TrackedChanges);
            else if (nome(n, "m:oMath") || nome(n, "m:oMathPara"))
                perde(DocxLoss::Equations);
        }
    }

    void leRun(pugi::xml_node r, QTextCursor &cursor)
    {
        const QTextCharFormat f = formatoDe(r.child("w:rPr"));
        for (pugi::xml_node n : r.children()) {
            if (nome(n, "w:fldChar")) {
                perde(DocxLoss::Fields);
                // The flag is a member because a field is spread over several runs: one holds
                // "begin", others the code, another "separate", then the result and "end".
                // Whatever is not "begin" clears it, so a field without a result does not swallow
                // the text after it.
                const QString tipo = atributo(n, "w:fldCharType");
                // The field's code is not text; its result, after the separator, is.
                m_codigoCampo = tipo == QLatin1String("begin");
                continue;
            }
            if (m_codigoCampo)
                continue;
            if (nome(n, "w:t"))
                cursor.insertText(QString::fromUtf8(n.text().get()), f);
            else if (nome(n, "w:tab") || nome(n, "w:ptab"))
                cursor.insertText(QStringLiteral("\t"), f);
            else if (nome(n, "w:br") || nome(n, "w:cr")) {
                // Page and column breaks are left out and reported. Other breaks become a line
                // separator, which escreveTexto writes as w:br again; the tab, the soft hyphen and
                // the non-breaking hyphen make the same round trip through one character each.
                const QString tipo = atributo(n, "w:type");
                if (tipo == QLatin1String("page") || tipo == QLatin1String("column"))
                    perde(DocxLoss::PageBreaks);
                else
                    cursor.insertText(QString(QChar::LineSeparator), f);
            } else if (nome(n, "w:noBreakHyphen"))
                cursor.insertText(QString(QChar(0x2011)), f);
            else if (nome(n, "w:softHyphen"))
                cursor.insertText(QString(QChar(0x00AD)), f);
            else if (nome(n, "w:drawing"))
                leDesenho(n, cursor, f);
            else if (nome(n, "w:ruby"))
                leRubi(n, cursor, f);
            else if (nome(n, "w:pict") || nome(n, "mc:AlternateContent"))
                perde(DocxLoss::Shapes);
            else if (nome(n, "w:object"))
                perde(DocxLoss::EmbeddedObjects);
            else if (nome(n, "w:footnoteReference") || nome(n, "w:endnoteReference"))
                perde(DocxLoss::Footnotes);
            else if (nome(n, "w:commentReference"))
                perde(DocxLoss::Comments);
            else if (nome(n, "w:sym"))
                perde(DocxLoss::Symbols);
        }
    }

    void leRubi(pugi::xml_node rubi, QTextCursor &cursor, const QTextCharFormat &f)
    {
        // The base may be split over several runs, so its w:t texts are joined: two runs "ab" and
        // "c" give "abc". That joined text is what the editor shows and what escreveParagrafo
        // later looks for to decide whether the reading still belongs there.
        QString base;
        for (pugi::xpath_node t : rubi.child("w:rubyBase").select_nodes(".//w:t"))
            base += QString::fromUtf8(t.node().text().get());
        if (base.isEmpty())
            return;
        QString leitura;
        for (pugi::xpath_node t : rubi.child("w:rt").select_nodes(".//w:t"))
            leitura += QString::fromUtf8(t.node().text().get());
        QTextCharFormat comRubi = f;
        comRubi.setProperty(PropRubi, textoDoNo(rubi));
        comRubi.setProperty(PropRubiBase, base);
        comRubi.setProperty(PropRubiNumero, ++m_rubis);
        m_rubisLidos.insert(QString::number(m_rubis), QStringList{base, leitura});
        cursor.insertText(base, comRubi);
    }

    void leDesenho(pugi::xml_node desenho, QTextCursor &cursor, const QTextCharFormat &f)
    {
        // A drawing stands in the line or is anchored on the page. The editor places pictures in
        // the line, so an anchored one is shown there and its position reported as not kept.
        pugi::xml_node lugar = desenho.child("wp:inline");
        if (!lugar) {
            lugar = desenho.child("wp:anchor");
            if (!lugar)
                return;
            perde(DocxLoss::FloatingPictures);
        }
        const pugi::xml_node dados = lugar.child("a:graphic").child("a:graphicData");
        // The graphic's uri says what the drawing holds. Anything but a picture, a chart for
        // instance, has no w:drawing content this reader shows and is reported as a shape.
        if (atributo(dados, "uri") != QLatin1String(docx::NsPic)) {
            perde(DocxLoss::Shapes);
            return;
        }
        const pugi::xml_node blip = dados.child("pic:pic").child("pic:blipFill").child("a:blip");
        const QString parte = m_relacoes.value(atributo(blip, "r:embed"));
        QImage imagem;
        if (!parte.isEmpty())
            imagem.loadFromData(m_pacote.part(parte));
        if (imagem.isNull()) {
            perde(DocxLoss::UnreadablePictures);
            return;
        }
        const QString nomeImagem = kEsquemaImagem + QLatin1Char(':') + parte;
        m_documento.addResource(QTextDocument::ImageResource, QUrl(nomeImagem), imagem);
        QTextImageFormat img;
        // The run's format is merged in first so that its kept XML and its markup chain travel
        // with the picture; novoRun needs both to write the run around it again.
        img.merge(f);
        img.setName(nomeImagem);
        const pugi::xml_node extensao = lugar.child("wp:extent");
        // Extents are in EMU: 1905000 divided by 9525 is 200 pixels. A missing or zero extent
        // falls back to the picture's own size in pixels. The quotient is kept as a fraction, so a
        // picture that was not resized gets its exact extent back when escreveImagem multiplies it
        // again.
        const double cx = extensao.attribute("cx").as_double(), cy = extensao.attribute("cy").as_double();
        img.setWidth(cx > 0 ? cx / kEmuPorPixel : imagem.width());
        img.setHeight(cy > 0 ? cy / kEmuPorPixel : imagem.height());
        cursor.insertImage(img);
    }

    // The children named n of a table or a row, also those wrapped in content controls and
    // custom markup (rows and cells a form's controls hold), each with the markup around it.
    void filhosEmbrulhados(pugi::xml_node pai, const char *n, QList<pugi::xml_node> &l,
                           QHash<pugi::xml_node_struct *, QStringList> &cadeias, QStringList &cadeia)
    {
        // Collects in document order, descending through markup but not through other elements.
        // Wrapped children alone get an entry in cadeias, keyed by the node's address; looking up
        // the others gives an empty chain.
        for (pugi::xml_node c : pai.children()) {
            if (nome(c, n)) {
                l.append(c);
                if (!cadeia.isEmpty())
                    cadeias.insert(c.internal_object(), cadeia);
            } else if (embrulho(c)) {
                cadeia.append(concha(c));
                filhosEmbrulhados(conteudoDe(c), n, l, cadeias, cadeia);
                cadeia.removeLast();
            }
        }
    }

    // The grid columns a cell spans, at least one, held below what a table may have: a stated span
    // of billions neither overflows a sum nor makes a table of its width.
    static qint64 larguraDe(pugi::xml_node tc)
    {
        // A missing, zero or negative span counts as 1. The upper clamp is one past the limit, not
        // the limit itself, so that an oversized cell still pushes its row over the bound and
        // makes leTabela refuse the table.
        return std::clamp<qint64>(tc.child("w:tcPr").child("w:gridSpan").attribute("w:val").as_llong(1), 1, DocxTableColumnLimit + 1);
    }

    void leTabela(pugi::xml_node tbl, QTextCursor &cursor, bool &livre)
    {
        QHash<pugi::xml_node_struct *, QStringList> cadeias;
        QStringList cadeia;
        QList<pugi::xml_node> linhas;
        filhosEmbrulhados(tbl, "w:tr", linhas, cadeias, cadeia);
        QHash<pugi::xml_node_struct *, QList<pugi::xml_node>> celulasDe;
        for (pugi::xml_node tr : linhas)
            filhosEmbrulhados(tr, "w:tc", celulasDe[tr.internal_object()], cadeias, cadeia);
        const auto celulas = [&](pugi::xml_node tr) { return celulasDe.value(tr.internal_object()); };
        const auto grelha = tbl.child("w:tblGrid").children("w:gridCol");
        // The table gets as many columns as the larger of its stated grid and its widest row: a
        // grid of 3 with rows that span 2 and 4 makes 4 columns. A row wider than the grid
        // therefore loses no cells.
        qint64 colunasLidas = std::distance(grelha.begin(), grelha.end());
        for (pugi::xml_node tr : linhas) {
            qint64 n = 0;
            for (pugi::xml_node tc : celulas(tr))
                n += larguraDe(tc);
            colunasLidas = std::max(colunasLidas, n);
        }
        if (linhas.isEmpty() || colunasLidas == 0)
            return;
        // A table wider than a page holds, or a text of more cells than its editor lays out in a
        // moment, is not read: the text is refused whole, so that nothing of it is lost on a save.
        if (colunasLidas > DocxTableColumnLimit || m_celulas + qint64(linhas.size()) * colunasLidas > DocxTableCellLimit) {
            m_tabelaDemasiado = true;
            return;
        }
        // Counted as rows times columns, the cells the editor will make, and not the cells the XML
        // lists. Tables nested in a cell come through here too and add to the same total, so the
        // bound holds for the whole text.
        m_celulas += qint64(linhas.size()) * colunasLidas;
        const int colunas = int(colunasLidas);
        QTextTableFormat ft;
        ft.setProperty(PropTblPr, textoDoNo(tbl.child("w:tblPr")));
        ft.setProperty(PropTblGrid, textoDoNo(tbl.child("w:tblGrid")));
        QStringList trPr;
        // With 4 columns, a row whose cells span 1 and 2 is stored as 3. The editor shows a fourth
        // cell there, and escreveTabela leaves it out again while it is empty.
        QVariantList colunasDaLinha;
        for (pugi::xml_node tr : linhas) {
            trPr << textoDoNo(tr.child("w:trPr"));
            qint64 n = 0;
            for (pugi::xml_node tc : celulas(tr))
                n += larguraDe(tc);
            colunasDaLinha << int(std::min<qint64>(n, colunas));
        }
        ft.setProperty(PropTrPr, trPr);
        ft.setProperty(PropTrColunas, colunasDaLinha);
        // One entry for each row, an empty list where the row has no markup, so that the index is
        // the row number when escreveTabela reads it.
        QVariantList cadeiasLinhas;
        for (pugi::xml_node tr : linhas)
            cadeiasLinhas << cadeias.value(tr.internal_object());
        ft.setProperty(PropEmbrulhoLinhas, cadeiasLinhas);
        if (!m_cadeiaBloco.isEmpty())
            ft.setProperty(PropEmbrulhoBloco, m_cadeiaBloco);
        // Two tables that stand together have a paragraph between them here, which is none of the
        // text's.
        pugi::xml_node anterior = tbl.previous_sibling();
        // Steps over text and comments between the elements, so that white space in the XML does
        // not hide a table standing right before this one.
        while (anterior && anterior.type() != pugi::node_element)
            anterior = anterior.previous_sibling();
        // While livre still holds after a table, the block under the cursor is the one the editor
        // keeps behind that table. The mark lets escreveItens leave it out as long as it stays
        // empty; once something is typed there it is written like other paragraphs.
        if (livre && nome(anterior, "w:tbl")) {
            QTextBlockFormat entre = cursor.blockFormat();
            entre.setProperty(PropEntreTabelas, true);
            cursor.setBlockFormat(entre);
        }
        ft.setBorder(1);
        ft.setCellPadding(2);
        ft.setBorderCollapse(true);
        QTextTable *tabela = cursor.insertTable(int(linhas.size()), colunas, ft);
        // Each row's cells with the grid columns they start at and span.
        struct Celula
        {
            pugi::xml_node tc;
            int coluna, largura;
            int altura = 1;       // the rows a cell merged down spans
            bool coberta = false; // covered by a cell merged down from above
        };
        QList<QList<Celula>> grelhaCelulas;
        for (const pugi::xml_node &tr : linhas) {
            QList<Celula> linha;
            int c = 0;
            for (pugi::xml_node tc : celulas(tr)) {
                if (c >= colunas)
                    break;
                const int largura = int(std::min<qint64>(larguraDe(tc), colunas - c));
                linha.append({tc, c, largura});
                c += largura;
            }
            grelhaCelulas.append(linha);
        }
        // A w:vMerge with the value "restart" begins a merge; one with another value or none
        // continues the merge above it. No w:vMerge means the cell stands alone.
        const auto juntaVertical = [](pugi::xml_node tc) { return tc.child("w:tcPr").child("w:vMerge"); };
        const auto recomeca = [&](pugi::xml_node tc) { return QString::fromUtf8(juntaVertical(tc).attribute("w:val").value()) == QLatin1String("restart"); };
        const auto temTexto = [](pugi::xml_node tc) { return !tc.select_nodes(".//w:t").empty(); };
        // A cell merged down takes the cells below it at the same grid columns that continue the
        // merge; one that would cover text, or cells laid out otherwise, stays as it was read.
        for (int r = 0; r < grelhaCelulas.size(); ++r)
            for (Celula &cima : grelhaCelulas[r]) {
                // Example: three rows whose first cells read restart, continue, continue give the
                // top cell a height of 3 and mark the two below as covered. Had the third one text
                // in it, the search would stop there: the height is 2 and the third cell is read
                // on its own, with its w:vMerge still in its kept properties.
                if (cima.coberta || !juntaVertical(cima.tc) || !recomeca(cima.tc))
                    continue;
                for (int abaixo = r + 1; abaixo < grelhaCelulas.size(); ++abaixo) {
                    // Looked up by grid column and not by position in the row, since cells further
                    // left may span several columns and shift the count.
                    const auto it = std::find_if(grelhaCelulas[abaixo].begin(), grelhaCelulas[abaixo].end(),
                                                 [&](const Celula &b) { return b.coluna == cima.coluna; });
                    if (it == grelhaCelulas[abaixo].end() || it->largura != cima.largura || !juntaVertical(it->tc)
                        || recomeca(it->tc) || temTexto(it->tc))
                        break;
                    it->coberta = true;
                    ++cima.altura;
                }
            }
        struct Juncao
        {
            int linha, coluna, altura, largura;
        };
        // The merges are gathered here and made after the cells are filled. Until then the cells
        // of the grid are separate, so cellAt with a row and a column finds the very cell that
        // belongs to the XML being read.
        QList<Juncao> juncoes;
        for (int r = 0; r < grelhaCelulas.size(); ++r) {
            for (const Celula &cel : std::as_const(grelhaCelulas[r])) {
                if (cel.coberta)
                    continue;
                QTextTableCell celula = tabela->cellAt(r, cel.coluna);
                // A cell starts with an empty block of its own, hence a cursor and a "livre" flag
                // of its own. leBlocos then treats the cell like a small body, nested tables
                // included.
                QTextCursor dentro = celula.firstCursorPosition();
                bool celulaLivre = true;
                // A cell's paragraphs start outside the markup around its table.
                const QStringList fora = std::exchange(m_cadeiaBloco, {});
                leBlocos(cel.tc, dentro, celulaLivre);
                m_cadeiaBloco = fora;
                // The cell's own format is set once its text is in: the first paragraph's
                // character format is the cell's, and would take the place of what was read.
                QTextTableCellFormat fc = tabela->cellAt(r, cel.coluna).format().toTableCellFormat();
                fc.setProperty(PropTcPr, textoDoNo(cel.tc.child("w:tcPr")));
                if (const auto c = cadeias.constFind(cel.tc.internal_object()); c != cadeias.cend())
                    fc.setProperty(PropEmbrulhoCelula, *c);
                if (cel.altura > 1) {
                    // For a cell of height 3 starting in row r this holds two entries: index 0 is
                    // the covered cell of row r + 1, index 1 that of r + 2.
                    // escrevePropriedadesCelula relies on that order.
                    QStringList cobertas;
                    for (int abaixo = r + 1; abaixo < r + cel.altura; ++abaixo)
                        for (const Celula &b : std::as_const(grelhaCelulas[abaixo]))
                            if (b.coluna == cel.coluna)
                                cobertas << textoDoNo(b.tc.child("w:tcPr"));
                    fc.setProperty(PropTcPrCobertas, cobertas);
                    fc.setProperty(PropJuntaVertical, true);
                }
                tabela->cellAt(r, cel.coluna).setFormat(fc);
                if (cel.largura > 1 || cel.altura > 1)
                    juncoes.append({r, cel.coluna, cel.altura, cel.largura});
            }
        }
        for (const Juncao &j : juncoes)
            tabela->mergeCells(j.linha, j.coluna, j.altura, j.largura);
        // Leaves the cursor in the block right after the table and marks it free, so the paragraph
        // that follows takes it and no empty line appears between them.
        cursor = tabela->lastCursorPosition();
        cursor.movePosition(QTextCursor::NextBlock);
        livre = true;
    }

    const DocxPackage &m_pacote;
    QTextDocument &m_documento;
    // Has to stay declared ahead of m_estilos: members are initialised in the order of their
    // declaration, and the styles are looked up in the folder of this part.
    QString m_principal;
    Estilos m_estilos;
    QHash<QString, QString> m_relacoes;
    QHash<QString, QString> m_formatosLista;
    // The lists belong to the document; these are plain pointers, good for the one reading during
    // which the document is not cleared.
    QHash<QString, QTextList *> m_listas;
    QList<DocxLoss> m_perdas;
    QString m_estiloParagrafo;
    bool m_codigoCampo = false;
    int m_rubis = 0;
    QVariantMap m_rubisLidos;
    int m_embrulhos = 0;
    QVariantMap m_lidos;
    QStringList m_cadeiaBloco, m_cadeiaRun;
    qint64 m_celulas = 0; // the table cells the text has made so far
    bool m_tabelaDemasiado = false;
};

// ---- writing ------------------------------------------------------------------------------

// The order the schema gives the children of a run's and a paragraph's properties: a word
// processor refuses them in any other.
const QList<QByteArray> kOrdemRPr = {"w:rStyle", "w:rFonts", "w:b", "w:bCs", "w:i", "w:iCs", "w:caps", "w:smallCaps",
                                     "w:strike", "w:dstrike", "w:outline", "w:shadow", "w:emboss", "w:imprint",
                                     "w:noProof", "w:snapToGrid", "w:vanish", "w:webHidden", "w:color", "w:spacing",
                                     "w:w", "w:kern", "w:position", "w:sz", "w:szCs", "w:highlight", "w:u", "w:effect",
                                     "w:bdr", "w:shd", "w:fitText", "w:vertAlign", "w:rtl", "w:cs", "w:em", "w:lang",
                                     "w:eastAsianLayout", "w:specVanish", "w:oMath"};
const QList<QByteArray> kOrdemPPr = {
    "w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:framePr", "w:widowControl", "w:numPr",
    "w:suppressLineNumbers", "w:pBdr", "w:shd", "w:tabs", "w:suppressAutoHyphens", "w:kinsoku", "w:wordWrap",
    "w:overflowPunct", "w:topLinePunct", "w:autoSpaceDE", "w:autoSpaceDN", "w:bidi", "w:adjustRightInd",
    "w:snapToGrid", "w:spacing", "w:ind", "w:contextualSpacing", "w:mirrorIndents", "w:suppressOverlap", "w:jc",
    "w:textDirection", "w:textAlignment", "w:textboxTightWrap", "w:outlineLvl", "w:divId", "w:cnfStyle", "w:rPr",
    "w:sectPr", "w:pPrChange"};

// The same rule for a cell's properties, used where the writer puts in w:gridSpan and w:vMerge.
const QList<QByteArray> kOrdemTcPr = {"w:cnfStyle", "w:tcW", "w:gridSpan", "w:hMerge", "w:vMerge", "w:tcBorders", "w:shd",
                                      "w:noWrap", "w:tcMar", "w:textDirection", "w:tcFitText", "w:vAlign", "w:hideMark",
                                      "w:headers", "w:cellIns", "w:cellDel", "w:cellMerge", "w:tcPrChange"};

// The child of that name, made where the schema's order puts it when there is none.
pugi::xml_node filhoEmOrdem(pugi::xml_node pai, const char *n, const QList<QByteArray> &ordem)
{
    // Example: putting w:b into properties that hold w:rFonts and w:sz. Their places are 2, 1 and
    // 23, so w:sz is the first child that must come later and w:b goes in before it. A child that
    // is not in the list has index -1 and is passed over, and with nothing later to be found the
    // new element goes last.
    if (pugi::xml_node existe = pai.child(n))
        return existe;
    const qsizetype i = ordem.indexOf(QByteArray(n));
    for (pugi::xml_node c : pai.children())
        if (ordem.indexOf(QByteArray(c.name())) > i)
            return pai.insert_child_before(n, c);
    return pai.append_child(n);
}

void poeValor(pugi::xml_node n, const QString &v)
{
    // append_attribute does not look for one of the same name, so the old value is taken out
    // first; otherwise w:val would stand twice on the element.
    n.remove_attribute("w:val");
    n.append_attribute("w:val") = v.toUtf8().constData();
}

// The properties element kept on a format, or a new one.
pugi::xml_node copiaGuardada(pugi::xml_node pai, const QTextFormat &f, int propriedade, const char *n)
{
    // The kept text is parsed again and copied in if its root has the expected name; in other
    // cases pai gets a new empty element. The caller thus has a node to work on either way, and
    // must take it out itself when it ends up empty and should not be written.
    const QByteArray guardado = f.property(propriedade).toString().toUtf8();
    pugi::xml_document d;
    if (!guardado.isEmpty() && d.load_buffer(guardado.constData(), std::size_t(guardado.size()), kLeitura, pugi::encoding_utf8)
        && nome(d.document_element(), n))
        return pai.append_copy(d.document_element());
    return pai.append_child(n);
}

// The markup open at one level (a body's or cell's paragraphs and tables, a paragraph's runs, a
// table's rows, a row's cells) while its items are written in order: an item's markup is matched
// with what is open by its numbers, what differs is closed and the item's own opened.
class Embrulhos
{
public:
    Embrulhos(pugi::xml_node base, QSet<QString> &escritos) : m_base(base), m_escritos(escritos) {}

    pugi::xml_node lugar(const QVariant &propriedade)
    {
        const QStringList cadeia = propriedade.toStringList();
        // Example: numbers 1 and 2 are open and the next item has 1 and 3. One level is shared, so
        // 2 is closed and 3 is opened inside the element already written for 1. An item without
        // markup shares nothing, closes them all and goes into the base.
        qsizetype comum = 0;
        while (comum < m_numeros.size() && comum < cadeia.size()
               && m_numeros[comum] == cadeia[comum].section(QLatin1Char('\n'), 0, 0))
            ++comum;
        m_abertos.resize(comum);
        m_numeros.resize(comum);
        for (qsizetype i = comum; i < cadeia.size(); ++i) {
            pugi::xml_node pai = m_abertos.isEmpty() ? m_base : m_abertos.last();
            const QString numero = cadeia[i].section(QLatin1Char('\n'), 0, 0);
            const QByteArray xml = cadeia[i].section(QLatin1Char('\n'), 1).toUtf8();
            pugi::xml_document d;
            // If the kept text does not give a markup element, the level is still recorded, with
            // its parent as the place to write. The nodes and the numbers so stay the same length,
            // and the content is written without the wrapping.
            if (d.load_buffer(xml.constData(), std::size_t(xml.size()), kLeitura, pugi::encoding_utf8) && embrulho(d.document_element())) {
                pugi::xml_node copia = pai.append_copy(d.document_element());
                pai = conteudoDe(copia);
                if (!pai)
                    pai = copia.append_child("w:sdtContent");
                // Ticks the number off; idas reports the numbers that were read and are not in
                // this set. The set belongs to Escrita and is shared by the objects of all levels.
                m_escritos.insert(numero);
            }
            m_abertos.append(pai);
            m_numeros.append(numero);
        }
        return m_abertos.isEmpty() ? m_base : m_abertos.last();
    }

private:
    pugi::xml_node m_base;
    QSet<QString> &m_escritos;
    QList<pugi::xml_node> m_abertos;
    QStringList m_numeros;
};

class Escrita
{
public:
    Escrita(const QTextDocument &documento, DocxPackage &pacote) : m_documento(documento), m_pacote(pacote),
        m_principal(partePrincipal(pacote)), m_estilos(pacote, m_principal)
    {
        leXml(m_rels, pacote.part(relacoesDe(m_principal)));
        // A package whose main part has no relationships yet gets an empty list here, so that
        // novaRelacao has a root to append to.
        if (!m_rels.document_element()) {
            pugi::xml_node r = m_rels.append_child("Relationships");
            r.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/relationships";
        }
        for (pugi::xml_node r : m_rels.document_element().children("Relationship")) {
            m_ids.insert(atributo(r, "Id"));
            // Lets a picture that came from this package go back to the relationship it had.
            // External ones are left out, since they lead to no part in the package.
            if (atributo(r, "Type") == QLatin1String(docx::TipoImagem) && atributo(r, "TargetMode") != QLatin1String("External"))
                m_relDaParte.insert(parteAlvo(m_principal, atributo(r, "Target")), atributo(r, "Id"));
        }
        // Pictures of the headers and footers keep their numbers: the body's come after them.
        static const QRegularExpression docPr(QStringLiteral(R"re(docPr\b[^>]*\bid="(\d+)")re"));
        // Looks through the other XML parts in the main part's folder for drawing numbers. With a
        // header picture numbered 7 the first one of the body becomes 8. A number too long for an
        // int converts to 0 and changes nothing.
        for (const QString &p : pacote.parts()) {
            if (p == m_principal || !p.endsWith(QLatin1String(".xml")) || !p.startsWith(m_principal.left(m_principal.lastIndexOf(QLatin1Char('/')))))
                continue;
            const QString texto = QString::fromUtf8(pacote.part(p));
            for (auto it = docPr.globalMatch(texto); it.hasNext();)
                m_desenho = std::max(m_desenho, it.next().captured(1).toInt());
        }
    }

    bool escreve(QString *error)
    {
        pugi::xml_document doc;
        if (!leXml(doc, m_pacote.part(m_principal))) {
            if (error)
                *error = QStringLiteral("no readable main document part");
            return false;
        }
        pugi::xml_node raiz = doc.document_element();
        // The elements written later use these prefixes, and the root of a package need not
        // declare each of them. One that is already declared keeps its value.
        for (const auto &[prefixo, ns] : {std::pair{"xmlns:w", docx::NsW}, std::pair{"xmlns:r", docx::NsR}, std::pair{"xmlns:wp", docx::NsWp},
                                          std::pair{"xmlns:a", docx::NsA}, std::pair{"xmlns:pic", docx::NsPic}})
            if (!raiz.attribute(prefixo))
                raiz.append_attribute(prefixo) = ns;
        pugi::xml_node corpo = raiz.child("w:body");
        if (!corpo)
            corpo = raiz.append_child("w:body");
        // The document's own page set-up, which the last section's properties hold, stays.
        pugi::xml_document seccao;
        // The section properties are copied into a document of their own before the body is
        // emptied, because removing a node destroys it. They go back after the text, as they have
        // to be the last child of the body.
        if (pugi::xml_node s = corpo.last_child(); s && nome(s, "w:sectPr"))
            seccao.append_copy(s);
        while (corpo.first_child())
            corpo.remove_child(corpo.first_child());
        escreveQuadro(corpo, m_documento.rootFrame());
        if (seccao.first_child())
            corpo.append_copy(seccao.first_child());
        // The relationships are stored after the body has been written, since pictures met on the
        // way add to them. Both go into the package in memory; nothing reaches the disk until
        // DocxPackage::save.
        m_pacote.setPart(m_principal, docx::xml(doc));
        m_pacote.setPart(relacoesDe(m_principal), docx::xml(m_rels));
        if (m_novaImagem)
            garantePng();
        return true;
    }

    // The kinds of markup read that went with all they held.
    QList<DocxLoss> idas() const
    {
        // Compares the numbers read with those written, so it gives a meaningful answer only after
        // escreve has run. Two lost controls are reported as one kind. A save that drops no markup
        // and no readings gives an empty list.
        QList<DocxLoss> l;
        const QVariantMap lidos = m_documento.property(kEmbrulhosLidos).toMap();
        for (auto it = lidos.cbegin(); it != lidos.cend(); ++it)
            if (!m_escritos.contains(it.key()) && !l.contains(DocxLoss(it.value().toInt())))
                l.append(DocxLoss(it.value().toInt()));
        if (!leiturasIdas().isEmpty())
            l.append(DocxLoss::Readings);
        return l;
    }

    // The ruby readings read that were written over no base, in the order read.
    QList<DocxReading> leiturasIdas() const
    {
        QList<std::pair<int, DocxReading>> idas;
        const QVariantMap lidos = m_documento.property(kRubisLidos).toMap();
        for (auto it = lidos.cbegin(); it != lidos.cend(); ++it)
            if (!m_rubisEscritos.contains(it.key().toInt())) {
                const QStringList l = it.value().toStringList();
                idas.append({it.key().toInt(), DocxReading{l.value(0), l.value(1)}});
            }
        // The map's keys are strings, which sort "10" before "2"; sorting by the number restores
        // the order of the text.
        std::sort(idas.begin(), idas.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        QList<DocxReading> r;
        for (const auto &[numero, leitura] : std::as_const(idas))
            r.append(leitura);
        return r;
    }

private:
    template<typename Iterador> void escreveItens(pugi::xml_node pai, Iterador it)
    {
        bool primeiro = true;
        // Holds the markup open at this level for the whole loop, so neighbours inside the same
        // control end up in one element. Asking lugar in document order is what makes that
        // matching work.
        Embrulhos embrulhos(pai, m_escritos);
        for (; !it.atEnd(); ++it) {
            if (QTextTable *t = qobject_cast<QTextTable *>(it.currentFrame())) {
                escreveTabela(embrulhos.lugar(t->format().property(PropEmbrulhoBloco)), *t);
            } else if (it.currentBlock().isValid()) {
                const QTextBlock b = it.currentBlock();
                // The empty block a rich-text document keeps before a table at its very start is
                // not a paragraph of the text.
                Iterador seguinte = it;
                ++seguinte;
                const bool antesDeTabela = !seguinte.atEnd() && qobject_cast<QTextTable *>(seguinte.currentFrame());
                // A block's length counts its own end, so 1 means empty. Such a block is dropped
                // before a table in two cases: it is the first item and was not read from a file,
                // or leTabela marked it as standing between two tables. An empty paragraph that
                // the file really had carries PropPPr and is written.
                const bool vazioAntesDeTabela = b.length() <= 1 && antesDeTabela
                    && ((primeiro && !b.blockFormat().hasProperty(PropPPr)) || b.blockFormat().boolProperty(PropEntreTabelas));
                if (!vazioAntesDeTabela)
                    escreveParagrafo(embrulhos.lugar(b.blockFormat().property(PropEmbrulhoBloco)), b);
            }
            primeiro = false;
        }
    }

    void escreveQuadro(pugi::xml_node pai, const QTextFrame *quadro) { escreveItens(pai, quadro->begin()); }

    void escreveParagrafo(pugi::xml_node pai, const QTextBlock &b)
    {
        pugi::xml_node p = pai.append_child("w:p");
        pugi::xml_node ppr = copiaGuardada(p, b.blockFormat(), PropPPr, "w:pPr");
        // Has to be current before the runs are written: actualizaCaracteres compares them with
        // what this style gives.
        m_estiloParagrafo = estiloDoParagrafo(ppr);
        // Alignment: left alone while it is what was read; else written where it differs from the style.
        {
            // Example: the style centres and the paragraph says nothing. Set to left in the
            // editor, it gets w:jc "left"; set back to centre, w:jc is removed and the style
            // speaks again. The comparison is between Qt alignments, not words, so a synonym in
            // the file is not rewritten.
            const QString herdado = m_estilos.alinhamento(m_estiloParagrafo);
            const QString lido = ppr.child("w:jc") ? valor(ppr.child("w:jc")) : herdado;
            const QString agora = jcDe(b.blockFormat().alignment());
            if (alinhamentoDe(lido) != alinhamentoDe(agora)) {
                if (alinhamentoDe(herdado) == alinhamentoDe(agora))
                    ppr.remove_child("w:jc");
                else
                    poeValor(filhoEmOrdem(ppr, "w:jc", kOrdemPPr), agora);
            }
        }
        // A list the text did not number itself (pasted) keeps its marks as text.
        QString marca;
        if (const QTextList *lista = b.textList(); lista && !ppr.child("w:numPr")) {
            const QTextListFormat::Style s = lista->format().style();
            marca = s == QTextListFormat::ListDisc || s == QTextListFormat::ListCircle || s == QTextListFormat::ListSquare
                ? QStringLiteral("•\t")
                : lista->itemText(b) + QLatin1Char('\t');
        }
        if (!ppr.first_child() && !ppr.first_attribute())
            p.remove_child(ppr);
        // The run markup of this one paragraph. novoRun reaches it through m_runs, which points at
        // this local object and is therefore set back to null before the function ends.
        Embrulhos runs(p, m_escritos);
        m_runs = &runs;
        bool primeiro = true;
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragmento = it.fragment();
            if (!fragmento.isValid())
                continue;
            const QTextCharFormat f = fragmento.charFormat();
            if (primeiro && !marca.isEmpty())
                escreveTexto(p, f, marca);
            primeiro = false;
            if (f.isImageFormat()) {
                // Equal pictures side by side form a single fragment, with one character for each
                // of them; its length is the number of pictures to write.
                for (int i = 0; i < fragmento.length(); ++i)
                    escreveImagem(p, f.toImageFormat());
                continue;
            }
            // Text typed beside a ruby base takes the base's format: each whole base keeps its
            // reading (a copy of it too), what was typed before, after or inside it is plain
            // text. A base changed in itself keeps no reading, and the save names the one gone.
            const QString base = f.property(PropRubiBase).toString();
            // The test for an empty base is needed for the loop below to end: an empty string is
            // found at every position and de would not move on.
            if (f.hasProperty(PropRubi) && !base.isEmpty()) {
                const QString texto = fragmento.text();
                // With the base "AB" and the fragment "xABy" this writes "x" as text, the
                // annotation, then "y" as text. With "AxB" the base is not found and the whole
                // fragment is written as text. de is where the text not yet written begins.
                qsizetype de = 0;
                for (qsizetype em = texto.indexOf(base); em >= 0; em = texto.indexOf(base, de)) {
                    if (em > de)
                        escreveTexto(p, f, texto.mid(de, em - de));
                    escreveRubi(p, f);
                    de = em + base.size();
                }
                if (de < texto.size())
                    escreveTexto(p, f, texto.mid(de));
                continue;
            }
            escreveTexto(p, f, fragmento.text());
        }
        m_runs = nullptr;
    }

    // A ruby annotation whose base the editor left as it was, written back as read.
    void escreveRubi(pugi::xml_node p, const QTextCharFormat &f)
    {
        pugi::xml_node r = novoRun(p, f);
        const QByteArray guardado = f.property(PropRubi).toString().toUtf8();
        pugi::xml_document d;
        if (d.load_buffer(guardado.constData(), std::size_t(guardado.size()), kLeitura, pugi::encoding_utf8)
            && nome(d.document_element(), "w:ruby")) {
            r.append_copy(d.document_element());
            // Ticked off once the annotation is really in the run. A number missing from this set
            // is what leiturasIdas reports, with its base and its reading.
            m_rubisEscritos.insert(f.property(PropRubiNumero).toInt());
        }
    }

    pugi::xml_node novoRun(pugi::xml_node p, const QTextCharFormat &f)
    {
        // Inside a paragraph the run goes into the markup its format carries, which may lie below
        // p; without m_runs it goes straight into p. The kept properties are put in first and then
        // brought up to date, since the update compares against them.
        pugi::xml_node r = (m_runs ? m_runs->lugar(f.property(PropEmbrulhoRun)) : p).append_child("w:r");
        pugi::xml_node rpr = copiaGuardada(r, f, PropRPr, "w:rPr");
        actualizaCaracteres(rpr, f);
        if (!rpr.first_child())
            r.remove_child(rpr);
        return r;
    }

    // Each property stays as it was read while the editor shows it so; a changed one is written
    // only where it differs from what the styles give.
    void actualizaCaracteres(pugi::xml_node rpr, const QTextCharFormat &f)
    {
        // Three states meet here: what the styles give, what the run read as (styles plus kept
        // properties) and what the editor shows now. If the last two agree, the XML is left alone.
        // If they differ and the style already gives the new value, the run's own element is
        // removed; otherwise the new value is written.
        const Caracteres herdado = m_estilos.herdados(m_estiloParagrafo, valor(rpr.child("w:rStyle")));
        Caracteres lido = herdado;
        m_estilos.aplica(lido, rpr);
        // Example: a bold style, a run that states nothing and bold switched off in the editor
        // give w:b with the value "0", as leaving it out would inherit bold. A bold run over a
        // plain style that is switched off just loses its w:b. Switched on, the element stands
        // without w:val.
        const auto liga = [&](const char *n, std::optional<bool> l, std::optional<bool> h, bool agora) {
            if (l.value_or(false) == agora)
                return;
            if (h.value_or(false) == agora)
                rpr.remove_child(n);
            else {
                pugi::xml_node e = filhoEmOrdem(rpr, n, kOrdemRPr);
                e.remove_attribute("w:val");
                if (!agora)
                    e.append_attribute("w:val") = "0";
            }
        };
        liga("w:b", lido.bold, herdado.bold, f.fontWeight() >= QFont::DemiBold);
        liga("w:i", lido.italic, herdado.italic, f.fontItalic());
        const bool sublinhado = f.fontUnderline();
        if (lido.underline.value_or(false) != sublinhado) {
            if (herdado.underline.value_or(false) == sublinhado)
                rpr.remove_child("w:u");
            else
                poeValor(filhoEmOrdem(rpr, "w:u", kOrdemRPr), sublinhado ? QStringLiteral("single") : QStringLiteral("none"));
        }
        // A colour name is "#" and six digits; cut and in capitals it has the form Estilos::aplica
        // gives, so the two compare as strings. No brush becomes an empty string, which is written
        // as "auto" when a style would otherwise colour the run.
        const QString cor = f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush
            ? f.foreground().color().name().mid(1).toUpper()
            : QString();
        if (lido.color.value_or(QString()) != cor) {
            if (herdado.color.value_or(QString()) == cor)
                rpr.remove_child("w:color");
            else
                poeValor(filhoEmOrdem(rpr, "w:color", kOrdemRPr), cor.isEmpty() ? QStringLiteral("auto") : cor);
        }
        // Rounded back to half points, so 10.5 becomes 21 and a small error in the floating-point
        // size is not taken for a change. 0 stands for no size, in which case the run's own sizes
        // are removed.
        const int meios = f.hasProperty(QTextFormat::FontPointSize) ? int(std::lround(f.fontPointSize() * 2)) : 0;
        if (lido.halfPoints.value_or(0) != meios) {
            if (herdado.halfPoints.value_or(0) == meios || meios <= 0) {
                rpr.remove_child("w:sz");
                rpr.remove_child("w:szCs");
            } else {
                poeValor(filhoEmOrdem(rpr, "w:sz", kOrdemRPr), QString::number(meios));
                poeValor(filhoEmOrdem(rpr, "w:szCs", kOrdemRPr), QString::number(meios));
            }
        }
        // Just the first family is compared and written. A format without one changes nothing, so
        // the font read from the file stays.
        const QStringList familias = f.fontFamilies().toStringList();
        const QString fonte = familias.isEmpty() ? QString() : familias.first();
        if (lido.font.value_or(QString()) != fonte && !fonte.isEmpty()) {
            pugi::xml_node e = filhoEmOrdem(rpr, "w:rFonts", kOrdemRPr);
            // The theme attributes go together with the old names, as they would go on tying the
            // run to the theme's font. Attributes not listed here, such as w:eastAsia, stay as
            // they were read.
            for (const char *a : {"w:asciiTheme", "w:hAnsiTheme", "w:cstheme", "w:ascii", "w:hAnsi", "w:cs"})
                e.remove_attribute(a);
            const QByteArray n = fonte.toUtf8();
            for (const char *a : {"w:ascii", "w:hAnsi", "w:cs"})
                e.append_attribute(a) = n.constData();
        }
    }

    void escreveTexto(pugi::xml_node p, const QTextCharFormat &f, const QString &texto)
    {
        pugi::xml_node r = novoRun(p, f);
        QString pedaco;
        // Ends the piece of plain text gathered so far. "a", a tab and "b" so become a w:t, a
        // w:tab and a w:t inside one run. The space attribute keeps blanks at the ends of a piece,
        // which a reader may otherwise drop.
        const auto fecha = [&] {
            if (pedaco.isEmpty())
                return;
            pugi::xml_node t = r.append_child("w:t");
            t.append_attribute("xml:space") = "preserve";
            t.text().set(textoXml(pedaco).constData());
            pedaco.clear();
        };
        for (const QChar c : texto) {
            const char *especial = c == QChar::LineSeparator || c == QChar::ParagraphSeparator ? "w:br"
                : c == QLatin1Char('\t')                                                      ? "w:tab"
                : c == QChar(0x00AD)                                                          ? "w:softHyphen"
                : c == QChar(0x2011)                                                          ? "w:noBreakHyphen"
                                                                                              : nullptr;
            if (!especial) {
                // This character stands in the text for a picture or another object and is no text
                // itself.
                if (c != QChar::ObjectReplacementCharacter)
                    pedaco += c;
                continue;
            }
            fecha();
            r.append_child(especial);
        }
        fecha();
        // A text that held nothing to write would leave an empty run. It is removed through its
        // own parent and not through p, because novoRun may have put it inside a control.
        if (!r.child("w:t") && !r.child("w:br") && !r.child("w:tab") && !r.child("w:softHyphen") && !r.child("w:noBreakHyphen"))
            r.parent().remove_child(r);
    }

    // The relationship of a picture: the part it was read from when the package still holds
    // it, else a new picture part.
    QString relacaoImagem(const QTextImageFormat &f)
    {
        const QString n = f.name();
        const QString prefixo = kEsquemaImagem + QLatin1Char(':');
        // A picture read from this package goes back to its relationship, or gets a new one when
        // the part is there without one. If the package does not hold the part, the search goes on
        // with the picture the document has in memory.
        if (n.startsWith(prefixo)) {
            const QString parte = n.mid(prefixo.size());
            if (const auto it = m_relDaParte.constFind(parte); it != m_relDaParte.cend())
                return *it;
            if (m_pacote.has(parte))
                return novaRelacao(parte);
        }
        // Keyed by the resource name: a new picture used several times in the text is stored once
        // and shares one relationship.
        if (const auto it = m_novas.constFind(n); it != m_novas.cend())
            return *it;
        // The resource may be held as a QImage, a QPixmap or the bytes of a picture file, so the
        // three are tried in turn. If none gives a picture the id stays empty, and escreveImagem
        // writes nothing for it.
        const QVariant recurso = m_documento.resource(QTextDocument::ImageResource, QUrl(n));
        QImage imagem = recurso.value<QImage>();
        if (imagem.isNull())
            imagem = recurso.value<QPixmap>().toImage();
        if (imagem.isNull())
            imagem.loadFromData(recurso.toByteArray());
        if (imagem.isNull())
            return {};
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        imagem.save(&buffer, "PNG");
        const QString raiz = m_principal.left(m_principal.lastIndexOf(QLatin1Char('/')) + 1);
        QString parte;
        // Takes the first number whose name is still free, so that a picture stored by an earlier
        // save is not overwritten.
        for (int i = 1;; ++i) {
            parte = raiz + QStringLiteral("media/brevantix%1.png").arg(i);
            if (!m_pacote.has(parte))
                break;
        }
        m_pacote.setPart(parte, png);
        m_novaImagem = true;
        const QString id = novaRelacao(parte);
        m_novas.insert(n, id);
        return id;
    }

    QString novaRelacao(const QString &parte)
    {
        QString id;
        for (int i = 1;; ++i) {
            id = QStringLiteral("rIdBvx%1").arg(i);
            if (!m_ids.contains(id))
                break;
        }
        m_ids.insert(id);
        const QString raiz = m_principal.left(m_principal.lastIndexOf(QLatin1Char('/')) + 1);
        pugi::xml_node r = m_rels.document_element().append_child("Relationship");
        r.append_attribute("Id") = id.toUtf8().constData();
        r.append_attribute("Type") = docx::TipoImagem;
        // Relative to the main part's folder where possible: with "word/" as the folder,
        // "word/media/a.png" is written as "media/a.png" and a part elsewhere as "/other/a.png".
        // parteAlvo turns both back into the same part name.
        r.append_attribute("Target") =
            (parte.startsWith(raiz) ? parte.mid(raiz.size()) : QLatin1Char('/') + parte).toUtf8().constData();
        m_relDaParte.insert(parte, id);
        return id;
    }

    void escreveImagem(pugi::xml_node p, const QTextImageFormat &f)
    {
        const QString id = relacaoImagem(f);
        if (id.isEmpty())
            return;
        QSizeF tamanho(f.width(), f.height());
        // A picture put in without a stated size, or with one side missing, takes the size of its
        // image in pixels.
        if (tamanho.width() <= 0 || tamanho.height() <= 0) {
            const QImage i = m_documento.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
            tamanho = i.size();
        }
        // Drawing numbers go on from the highest one the constructor found, so they do not repeat
        // those of headers and footers.
        const int numero = ++m_desenho;
        pugi::xml_node r = novoRun(p, f);
        wordInlinePicture(r, std::llround(tamanho.width() * kEmuPorPixel), std::llround(tamanho.height() * kEmuPorPixel), numero,
                          id.toUtf8());
    }

    static bool celulaVazia(const QTextTableCell &celula)
    {
        // The first and the last position coincide only when the cell holds a single empty block.
        // A picture takes up one character, so a cell with one in it does not count as empty.
        return celula.firstCursorPosition().position() == celula.lastCursorPosition().position();
    }

    void escreveTabela(pugi::xml_node pai, const QTextTable &t)
    {
        const QTextTableFormat ft = t.format();
        pugi::xml_node tbl = pai.append_child("w:tbl");
        pugi::xml_node tblPr = copiaGuardada(tbl, ft, PropTblPr, "w:tblPr");
        // A table read without properties keeps none; one pasted in has none read.
        if (!ft.hasProperty(PropTblPr)) {
            // A table pasted in: full width, single lines.
            pugi::xml_node w = tblPr.append_child("w:tblW");
            w.append_attribute("w:w") = 0;
            w.append_attribute("w:type") = "auto";
            pugi::xml_node bordas = tblPr.append_child("w:tblBorders");
            for (const char *lado : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
                pugi::xml_node b = bordas.append_child(lado);
                b.append_attribute("w:val") = "single";
                b.append_attribute("w:sz") = 4;
                b.append_attribute("w:space") = 0;
                b.append_attribute("w:color") = "auto";
            }
        }
        pugi::xml_node grelha = copiaGuardada(tbl, ft, PropTblGrid, "w:tblGrid");
        // A table with no grid of its own gets equal columns: 9000 shared by 4 gives 2250 each.
        if (!grelha.first_child())
            for (int c = 0; c < t.columns(); ++c)
                grelha.append_child("w:gridCol").append_attribute("w:w") = 9000 / std::max(1, t.columns());
        const QStringList trPr = ft.property(PropTrPr).toStringList();
        const QVariantList colunasDaLinha = ft.property(PropTrColunas).toList();
        const QVariantList cadeiasLinhas = ft.property(PropEmbrulhoLinhas).toList();
        Embrulhos linhas(tbl, m_escritos);
        for (int r = 0; r < t.rows(); ++r) {
            // The cells a row did not have, beyond its own, stay out unless something was put in them.
            const int proprias = r < colunasDaLinha.size() ? colunasDaLinha[r].toInt() : t.columns();
            pugi::xml_node tr = linhas.lugar(r < cadeiasLinhas.size() ? cadeiasLinhas[r] : QVariant()).append_child("w:tr");
            Embrulhos celulas(tr, m_escritos);
            if (r < trPr.size() && !trPr[r].isEmpty()) {
                pugi::xml_document d;
                const QByteArray b = trPr[r].toUtf8();
                if (d.load_buffer(b.constData(), std::size_t(b.size()), kLeitura, pugi::encoding_utf8))
                    tr.append_copy(d.document_element());
            }
            for (int c = 0; c < t.columns(); ++c) {
                const QTextTableCell celula = t.cellAt(r, c);
                // A merged cell answers for each grid position it covers. Going by its first
                // column, and jumping over its span at the end of the loop, writes it once in a
                // row. In the rows below its first it is written again, since the format wants a
                // cell there to continue the merge.
                if (celula.column() != c)
                    continue;
                if (c >= proprias && celulaVazia(celula))
                    continue;
                pugi::xml_node tc =
                    celulas.lugar(celula.row() == r ? celula.format().property(PropEmbrulhoCelula) : QVariant()).append_child("w:tc");
                escrevePropriedadesCelula(tc, celula, r);
                // The content goes into the merge's first row alone; the continuing cells get an
                // empty paragraph. A cell of 2 by 2 so becomes two w:tc elements, with the text in
                // the upper one.
                if (celula.row() == r)
                    escreveItens(tc, celula.begin());
                // A cell has to end with a paragraph, and one is added when it has none or ends
                // with a nested table or a control.
                if (!tc.child("w:p") || !nome(tc.last_child(), "w:p"))
                    tc.append_child("w:p");
                c += celula.columnSpan() - 1;
            }
        }
    }

    // A cell's properties as they were read, with its merges as the editor now has them: a row
    // a cell merged down covers gets the properties that covered cell had.
    void escrevePropriedadesCelula(pugi::xml_node tc, const QTextTableCell &celula, int linha)
    {
        const QTextTableCellFormat f = celula.format().toTableCellFormat();
        const int abaixo = linha - celula.row();
        const QStringList cobertas = f.property(PropTcPrCobertas).toStringList();
        pugi::xml_node tcPr;
        // abaixo is how many rows below the start of the merge this row lies: 1 takes cobertas[0],
        // 2 takes cobertas[1]. A merge made in the editor has no such entries, and the rows it
        // covers start from the merged cell's own properties.
        if (abaixo > 0 && abaixo - 1 < cobertas.size()) {
            pugi::xml_document d;
            const QByteArray b = cobertas[abaixo - 1].toUtf8();
            if (d.load_buffer(b.constData(), std::size_t(b.size()), kLeitura, pugi::encoding_utf8) && nome(d.document_element(), "w:tcPr"))
                tcPr = tc.append_copy(d.document_element());
        }
        if (!tcPr)
            tcPr = copiaGuardada(tc, f, PropTcPr, "w:tcPr");
        // What the editor merges or splits is written; the rest stays as read, a merge the editor
        // did not take in included.
        const int largura = celula.columnSpan();
        if (largura > 1)
            poeValor(filhoEmOrdem(tcPr, "w:gridSpan", kOrdemTcPr), QString::number(largura));
        else
            tcPr.remove_child("w:gridSpan");
        // The first row of a merge says "restart"; the rows below carry w:vMerge without a value,
        // which means continue. A cell one row high loses its w:vMerge if the editor had taken the
        // merge in and it has since been undone, or if the cell was not read from a file. A merge
        // that leTabela left alone keeps it.
        if (celula.rowSpan() > 1) {
            pugi::xml_node v = filhoEmOrdem(tcPr, "w:vMerge", kOrdemTcPr);
            v.remove_attribute("w:val");
            if (abaixo == 0)
                v.append_attribute("w:val") = "restart";
        } else if (f.boolProperty(PropJuntaVertical) || !f.hasProperty(PropTcPr))
            tcPr.remove_child("w:vMerge");
        if (!tcPr.first_child())
            tc.remove_child(tcPr);
    }

    void garantePng()
    {
        pugi::xml_document tipos;
        const QString nomeTipos = QStringLiteral("[Content_Types].xml");
        if (!leXml(tipos, m_pacote.part(nomeTipos)))
            return;
        // The package names the type of its parts by extension, so new pictures need an entry for
        // png. One that is there already, in capitals or not, is enough.
        for (pugi::xml_node d : tipos.document_element().children("Default"))
            if (atributo(d, "Extension").compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
                return;
        pugi::xml_node d = tipos.document_element().prepend_child("Default");
        d.append_attribute("Extension") = "png";
        d.append_attribute("ContentType") = "image/png";
        m_pacote.setPart(nomeTipos, docx::xml(tipos));
    }

    const QTextDocument &m_documento;
    DocxPackage &m_pacote;
    // Declared ahead of m_estilos because the constructor builds the styles from it, in the order
    // of these declarations.
    QString m_principal;
    Estilos m_estilos;
    pugi::xml_document m_rels;
    QSet<QString> m_ids;
    QHash<QString, QString> m_relDaParte;
    QHash<QString, QString> m_novas;
    QString m_estiloParagrafo;
    // The highest drawing number in use; escreveImagem counts it up before using it.
    int m_desenho = 0;
    bool m_novaImagem = false;
    QSet<QString> m_escritos;
    QSet<int> m_rubisEscritos;
    Embrulhos *m_runs = nullptr;
};

} // namespace

DocxTextLoad DocxTextBridge::load(const QString &path, QTextDocument &document)
{
    QString erro;
    DocxTextLoad r;
    // Nothing touches the document before the package has been opened and its XML accepted: a
    // refusal on either count leaves the text shown as it was. erro then holds the reason from
    // open or the part named by refusedXmlPart, and is empty when both went well.
    const std::optional<DocxPackage> pacote = DocxPackage::open(path, DocxPackage::Limits{}, &erro, &r.refusal);
    if (pacote)
        erro = pacote->refusedXmlPart(&r.refusal);
    if (!pacote || !erro.isEmpty()) {
        r.error = erro;
        return r;
    }
    return Leitor(*pacote, document).le();
}

bool DocxTextBridge::save(const QTextDocument &document, const QString &sourcePath, const QString &targetPath, QString *error,
                          QList<DocxLoss> *gone, QList<DocxReading> *readingsGone, fs::WriteResult *written)
{
    std::optional<DocxPackage> pacote;
    if (sourcePath.isEmpty()) {
        // A text of its own: the package of an empty document.
        QTemporaryDir pasta;
        const QString vazio = pasta.filePath(QStringLiteral("vazio.docx"));
        if (!pasta.isValid() || !WordDocument().save(vazio)) {
            if (error)
                *error = QStringLiteral("could not make an empty document");
            return false;
        }
        // The package is read whole into memory here, so it outlasts the temporary folder, which
        // is deleted at the end of this block.
        pacote = DocxPackage::open(vazio, error);
    } else
        pacote = DocxPackage::open(sourcePath, error);
    if (!pacote)
        return false;
    if (const QString recusa = pacote->refusedXmlPart(); !recusa.isEmpty()) {
        if (error)
            *error = recusa;
        return false;
    }
    // Works on the opened package by reference. The styles, headers and other parts that Escrita
    // does not replace are carried over to the target as they are in the source.
    Escrita escrita(document, *pacote);
    if (!escrita.escreve(error))
        return false;
    // Asked after escreve, which fills the sets these lists are worked out from, and before the
    // file is written: the caller has them even if that last step fails.
    if (gone)
        *gone = escrita.idas();
    if (readingsGone)
        *readingsGone = escrita.leiturasIdas();
    return pacote->save(targetPath, error, written);
}

} // namespace office
