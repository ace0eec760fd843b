/*
 * Merges the body of a .docx package into a WordDocument as one XML fragment, together with what
 * the body relies on: related parts, notes, styles, lists and namespace declarations. Fusao edits
 * the parsed trees of the text in place, queues the styles and list numbers it meets, gives out
 * new ids from the counters in Importado, and turns the trees into bytes last. The order matters:
 * notes are picked through the references in the body, the style and list tables are read before
 * the content is walked, and lists are renumbered after it.
 */
#include "platform/office/DocxMerge.h"

#include "platform/office/DocxPackage.h"
#include "platform/office/DocxXml.h"
#include "platform/office/WordDocument.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHash>
#include <QSet>
#include <QUrl>

#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace office {

// A relationship of the text's, by its id.
struct FusaoRelacao
{
    QString tipo;
    // The target as written in the package, relative or not; fusaoResolve() turns it into a part
    // name when one is needed.
    QString alvo;
    bool externa = false;
};
using FusaoRelacoes = QHash<QString, FusaoRelacao>;

namespace {

constexpr const char *fusaoNsW14 = "http://schemas.microsoft.com/office/word/2010/wordml";
constexpr const char *fusaoNsO = "urn:schemas-microsoft-com:office:office";
constexpr const char *fusaoTipoRelacao = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// Keeps whitespace-only text when it is the sole content of its element, so a w:t holding a single
// space survives while the indentation between elements is dropped.
constexpr unsigned fusaoLeitura = pugi::parse_default | pugi::parse_ws_pcdata_single;

// The namespaces the document's own roots declare under these prefixes.
const std::pair<const char *, const char *> fusaoPrefixosProprios[] = {
    {"w", docx::NsW},
    {"r", docx::NsR},
    {"wp", "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"},
    {"a", "http://schemas.openxmlformats.org/drawingml/2006/main"},
    {"pic", "http://schemas.openxmlformats.org/drawingml/2006/picture"},
};

using Prefixos = std::vector<std::pair<QString, QString>>;


// "w:p" gives "p"; a name without a colon comes back whole. The view points into the name passed
// in and must not outlive it.
std::string_view fusaoLocal(std::string_view nome)
{
    const std::size_t i = nome.find(':');
    return i == std::string_view::npos ? nome : nome.substr(i + 1);
}

QString fusaoPrefixo(std::string_view nome)
{
    const std::size_t i = nome.find(':');
    return i == std::string_view::npos ? QString() : QString::fromUtf8(nome.data(), qsizetype(i));
}

// Only prefixed declarations are taken: xmlns:w counts as "w", a default xmlns is left out.
Prefixos fusaoDeclaracoes(pugi::xml_node n)
{
    Prefixos p;
    for (pugi::xml_attribute a : n.attributes()) {
        const std::string_view nome = a.name();
        if (nome.substr(0, 6) == "xmlns:")
            p.emplace_back(QString::fromUtf8(nome.substr(6).data(), qsizetype(nome.size() - 6)), QString::fromUtf8(a.value()));
    }
    return p;
}

// The first prefix bound to the namespace. An empty result means that none is, and callers then
// build names without a prefix from it.
QString fusaoPrefixoDe(const Prefixos &p, const char *ns)
{
    for (const auto &[prefixo, uri] : p)
        if (uri == QLatin1String(ns))
            return prefixo;
    return {};
}

// Every element under raiz (raiz too), in document order; the walk keeps no recursion, however
// deep a damaged file nests.
template<typename F>
void fusaoPercorre(pugi::xml_node raiz, F &&f)
{
    // f sees a node before its children are read, so it may change attributes but must leave the
    // node itself in the tree; callers collect nodes to remove and drop them after the walk.
    // Children go on the stack last one first, so the first is popped next: for a holding b and c,
    // the order is a, b, what b holds, c.
    std::vector<pugi::xml_node> pilha{raiz};
    while (!pilha.empty()) {
        pugi::xml_node n = pilha.back();
        pilha.pop_back();
        f(n);
        for (pugi::xml_node c = n.last_child(); c; c = c.previous_sibling())
            if (c.type() == pugi::node_element)
                pilha.push_back(c);
    }
}

QString fusaoPasta(const QString &parte)
{
    const qsizetype i = parte.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? QString() : parte.left(i);
}

QString fusaoNome(const QString &parte)
{
    return parte.mid(parte.lastIndexOf(QLatin1Char('/')) + 1);
}

// "word/document.xml" gives "word/_rels/document.xml.rels"; an empty part name gives
// "_rels/.rels", the relationships of the package itself.
QString fusaoRelacoesDe(const QString &parte)
{
    const QString pasta = fusaoPasta(parte);
    return (pasta.isEmpty() ? QString() : pasta + QLatin1Char('/')) + QStringLiteral("_rels/") + fusaoNome(parte) + QStringLiteral(".rels");
}

// The part a relationship's target names, seen from the folder of the part that holds it; empty
// when it would lie outside the package.
QString fusaoResolve(const QString &pasta, const QString &alvo)
{
    // From the folder "word", "media/a.png" becomes "word/media/a.png" and "../customXml/x.xml"
    // becomes "customXml/x.xml"; a target starting with a slash counts from the package root. The
    // result has no leading slash, the form in which parts are looked up.
    const QString texto = QUrl::fromPercentEncoding(alvo.toUtf8());
    const QString caminho = texto.startsWith(QLatin1Char('/')) ? texto : QLatin1Char('/') + pasta + QLatin1Char('/') + texto;
    const QString limpo = QDir::cleanPath(caminho);
    if (!limpo.startsWith(QLatin1Char('/')) || limpo.contains(QLatin1String("/../")) || limpo.endsWith(QLatin1String("/..")))
        return {};
    return limpo.mid(1);
}

// The reverse of fusaoResolve(): from "word", the part "word/media/t1_a.png" is written
// "media/t1_a.png", and "customXml/x.xml" is written "../customXml/x.xml".
QString fusaoRelativo(const QString &pasta, const QString &parte)
{
    return QDir(QLatin1Char('/') + pasta).relativeFilePath(QLatin1Char('/') + parte);
}

// Null stands for a part that is absent, unreadable or without a root element, and callers treat
// these alike. The document comes back by pointer because pugixml nodes are mere handles into it:
// the owner must live as long as a node taken from it is in use.
std::unique_ptr<pugi::xml_document> fusaoLe(const DocxPackage &p, const QString &nome)
{
    if (nome.isEmpty() || !p.has(nome))
        return nullptr;
    const QByteArray bytes = p.part(nome);
    auto d = std::make_unique<pugi::xml_document>();
    if (parseXmlPart(*d, bytes, fusaoLeitura) != XmlPartRead::Parsed || !d->document_element())
        return nullptr;
    return d;
}

FusaoRelacoes fusaoLeRelacoes(const DocxPackage &p, const QString &parte)
{
    // A missing or unreadable relationships part gives an empty table, so later lookups simply
    // find nothing.
    FusaoRelacoes r;
    const auto d = fusaoLe(p, fusaoRelacoesDe(parte));
    if (!d)
        return r;
    for (pugi::xml_node n : d->document_element().children("Relationship"))
        r.insert(QString::fromUtf8(n.attribute("Id").value()),
                 {QString::fromUtf8(n.attribute("Type").value()), QString::fromUtf8(n.attribute("Target").value()),
                  QString::fromUtf8(n.attribute("TargetMode").value()).compare(QLatin1String("External"), Qt::CaseInsensitive) == 0});
    return r;
}

// The first relationship of that type (the last word of its type), as a part name.
QString fusaoParteDoTipo(const FusaoRelacoes &r, const QString &pasta, const char *tipo)
{
    const QString procurado = QString::fromLatin1(fusaoTipoRelacao) + QString::fromLatin1(tipo);
    for (auto i = r.cbegin(); i != r.cend(); ++i)
        if (!i->externa && i->tipo == procurado)
            return fusaoResolve(pasta, i->alvo);
    return {};
}

// The element names the notes of each kind are referred to by, the document's own first.
const std::vector<std::vector<const char *>> &fusaoReferenciasNotas()
{
    // Indexed by owner part: 0 is the document itself, which has no such references, then
    // footnotes, endnotes and comments. A comment has up to three marks in the text that share one
    // id, so all three names are listed and get the same new id.
    static const std::vector<std::vector<const char *>> r{
        {}, {"footnoteReference"}, {"endnoteReference"}, {"commentRangeStart", "commentRangeEnd", "commentReference"}};
    return r;
}

} // namespace

// One insertion: the text's parts read and changed in place, the document's state changed on a
// copy that the insertion takes over only when it succeeds.
class DocxMerge::Fusao
{
public:
    // The number of this text is one above the count of texts already merged, so the first is 1.
    // It goes into the names of copied parts and keeps them apart from those of other texts.
    Fusao(WordDocument::Importado &importado, const DocxPackage &texto) : m_imp(importado), m_texto(texto), m_n(importado.textos + 1)
    {
        leTipos();
    }

    bool executa(QByteArray &fragmento, QString *erro);

private:
    // A run of top-level nodes that belong to one part, with what is needed to read them: the
    // owner whose relationships their ids refer to, and the prefixes declared on that part's root,
    // which the nodes themselves don't repeat.
    struct Conteudo
    {
        int dono = 0;
        std::vector<pugi::xml_node> nos;
        Prefixos prefixos;
    };

    void leTipos();
    QString tipoDe(const QString &parte) const;
    void registaTipo(const QString &parte, const QString &tipo, QString &propria);
    QString copia(const QString &fonte);
    QString novaRelacao(int dono, const QString &id);
    void trataNotas(int dono, std::vector<pugi::xml_node> &blocos, const QString &pWDocumento);
    void trataConteudo(Conteudo &c);
    void numeraPeloEstilo(pugi::xml_node pStyle);
    void acrescentaEstilos();
    void acrescentaListas();
    void juntaPrefixos(const Prefixos &p, std::vector<pugi::xml_node> &nos);

    // The working copy that insert() made. It is changed as the merge goes along, so after a
    // failure it must be thrown away.
    WordDocument::Importado &m_imp;
    const DocxPackage &m_texto;
    const int m_n;
    QHash<QString, QString> m_omissoes; // extension → content type, of the text
    QHash<QString, QString> m_proprias; // part → content type, of the text
    // Source part to the name of its copy. An empty name records a part that cannot be copied, so
    // it is not tried again.
    QHash<QString, QString> m_copiadas;
    // This array and those below are indexed by owner part, because the same relationship id may
    // mean different things in the document and in its notes.
    QString m_parteFonte[WordDocument::Donos];
    FusaoRelacoes m_relacoesFonte[WordDocument::Donos];
    QHash<QString, QString> m_idsNovos[WordDocument::Donos];
    // These trees, like m_estilos and m_listas, own the nodes held in the tables and lists of this
    // class, so they stay loaded until the merge has written its result.
    std::unique_ptr<pugi::xml_document> m_notas[WordDocument::Donos];
    // Separators first, then the notes in the order in which the body first refers to them.
    std::vector<pugi::xml_node> m_notasNovas[WordDocument::Donos];

    std::unique_ptr<pugi::xml_document> m_estilos;
    QString m_pWEstilos;
    QHash<QString, pugi::xml_node> m_estilosFonte;
    // Style ids still to be looked at; content, other styles and list definitions add to it, and
    // acrescentaEstilos() empties it.
    QStringList m_estilosPendentes;
    QSet<QString> m_estilosVistos;
    std::vector<pugi::xml_node> m_estilosNovos;

    std::unique_ptr<pugi::xml_document> m_listas;
    QString m_pWListas;
    // This table and the next are keyed by the ids the text was written with. The nodes behind
    // them get new ids during the merge; the keys stay.
    QHash<QString, pugi::xml_node> m_numerosFonte;
    QHash<QString, pugi::xml_node> m_abstractosFonte;
    QHash<QString, QString> m_numerosNovos;
    QHash<QString, QString> m_abstractosNovos;
    // The attributes that hold a list number, not the numbers, so that acrescentaListas() can
    // write the new number back. An attribute may be queued just once: a second visit would take
    // the new number for an old one and look it up again.
    std::vector<pugi::xml_attribute> m_numerosPendentes;
    std::vector<pugi::xml_node> m_abstractosNovosNos;
    std::vector<pugi::xml_node> m_numerosNovosNos;
};

void DocxMerge::Fusao::leTipos()
{
    const auto d = fusaoLe(m_texto, QStringLiteral("[Content_Types].xml"));
    if (!d)
        return;
    for (pugi::xml_node n : d->document_element().children()) {
        // Override names start with a slash, which mid(1) drops to match part names elsewhere.
        // Names and extensions are stored in lower case, so lookups must lower theirs too.
        const std::string_view nome = fusaoLocal(n.name());
        if (nome == "Default")
            m_omissoes.insert(QString::fromUtf8(n.attribute("Extension").value()).toLower(), QString::fromUtf8(n.attribute("ContentType").value()));
        else if (nome == "Override")
            m_proprias.insert(QString::fromUtf8(n.attribute("PartName").value()).mid(1).toLower(),
                              QString::fromUtf8(n.attribute("ContentType").value()));
    }
}

QString DocxMerge::Fusao::tipoDe(const QString &parte) const
{
    // A type given for the part itself goes before the one for its extension; with neither, the
    // part counts as plain binary data.
    if (const auto i = m_proprias.constFind(parte.toLower()); i != m_proprias.cend())
        return *i;
    const QString extensao = fusaoNome(parte).section(QLatin1Char('.'), -1).toLower();
    return m_omissoes.value(extensao, QStringLiteral("application/octet-stream"));
}

// A copied part takes its content type by extension where the document can say it so, else one
// of its own.
void DocxMerge::Fusao::registaTipo(const QString &parte, const QString &tipo, QString &propria)
{
    const QString extensao = fusaoNome(parte).section(QLatin1Char('.'), -1).toLower();
    QString actual = WordDocument::tipoDaExtensao(extensao);
    if (actual.isEmpty())
        for (const auto &[e, t] : m_imp.extensoes)
            if (e == extensao)
                actual = t;
    // The first part with an unknown extension settles the type of that extension for the whole
    // document. A later part with the same extension and another type finds a mismatch below and
    // gets its type through propria, which otherwise stays empty.
    if (actual.isEmpty() && !extensao.isEmpty() && !extensao.contains(QLatin1Char('/'))) {
        m_imp.extensoes.emplace_back(extensao, tipo);
        actual = tipo;
    }
    if (actual != tipo)
        propria = tipo;
}

QString DocxMerge::Fusao::copia(const QString &fonte)
{
    if (const auto i = m_copiadas.constFind(fonte); i != m_copiadas.cend())
        return *i;
    // A part met again on the way (parts that refer to each other) is the copy being made.
    m_copiadas.insert(fonte, QString());
    if (fonte.isEmpty() || !m_texto.has(fonte))
        return {};
    const QByteArray bytes = m_texto.part(fonte);
    const QString tipo = tipoDe(fonte);
    const QString relacoes = fusaoRelacoesDe(fonte);
    const bool comRelacoes = m_texto.has(relacoes);
    QByteArray chave;
    // Equal media are stored once, even across texts: bytes and type together make the key. Parts
    // with relationships are left out because their meaning depends on what they point to, and XML
    // parts are copied each time.
    if (!comRelacoes && !tipo.endsWith(QLatin1String("xml"))) {
        chave = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1) + tipo.toUtf8();
        if (const auto i = m_imp.mediaPorConteudo.constFind(chave); i != m_imp.mediaPorConteudo.cend()) {
            m_copiadas[fonte] = *i;
            return *i;
        }
    }
    const QString pasta = fusaoPasta(fonte);
    // The copy stays in the folder of its source under a new name: for text 1,
    // "word/media/image1.png" becomes "word/media/t1_image1.png".
    const QString novo = (pasta.isEmpty() ? QString() : pasta + QLatin1Char('/')) + QStringLiteral("t%1_").arg(m_n) + fusaoNome(fonte);
    // Noted before the relationships are followed, so a part that refers back to this one gets the
    // name at once instead of starting an endless recursion.
    m_copiadas[fonte] = novo;
    if (comRelacoes) {
        if (auto d = fusaoLe(m_texto, relacoes)) {
            std::vector<pugi::xml_node> perdidas;
            for (pugi::xml_node r : d->document_element().children("Relationship")) {
                if (QString::fromUtf8(r.attribute("TargetMode").value()).compare(QLatin1String("External"), Qt::CaseInsensitive) == 0)
                    continue;
                // Copies the target first, with whatever it refers to in turn, then points the
                // relationship at the new name. Source and copy share a folder, so the same base
                // serves for reading the old target and writing the new one.
                const QString alvo = copia(fusaoResolve(pasta, QString::fromUtf8(r.attribute("Target").value())));
                if (alvo.isEmpty())
                    perdidas.push_back(r);
                else
                    r.attribute("Target").set_value(fusaoRelativo(pasta, alvo).toUtf8().constData());
            }
            // Relationships whose target could not be copied are dropped after the loop, since
            // removing one inside it would break the iteration.
            for (pugi::xml_node r : perdidas)
                r.parent().remove_child(r);
            m_imp.partes.push_back({fusaoRelacoesDe(novo), docx::xml(*d), QString()});
        }
    }
    QString propria;
    registaTipo(novo, tipo, propria);
    m_imp.partes.push_back({novo, bytes, propria});
    if (!chave.isEmpty())
        m_imp.mediaPorConteudo.insert(chave, novo);
    return novo;
}

// The document's relationship standing for the text's relationship id of that owner part; empty
// when the text's points nowhere.
QString DocxMerge::Fusao::novaRelacao(int dono, const QString &id)
{
    // An id used several times in one part, such as a picture shown twice, gets one relationship
    // in the document. Failures are remembered too, as an empty id.
    if (const auto i = m_idsNovos[dono].constFind(id); i != m_idsNovos[dono].cend())
        return *i;
    QString novo;
    const auto r = m_relacoesFonte[dono].constFind(id);
    if (r != m_relacoesFonte[dono].cend()) {
        WordDocument::RelacaoImportada nova;
        nova.dono = dono;
        nova.tipo = r->tipo;
        nova.externa = r->externa;
        // An external target, such as a web link, is taken over as it stands. An internal one is
        // copied with what it refers to, and its new path is written as seen from "word".
        if (r->externa) {
            nova.alvo = r->alvo;
        } else if (const QString parte = copia(fusaoResolve(fusaoPasta(m_parteFonte[dono]), r->alvo)); !parte.isEmpty()) {
            nova.alvo = fusaoRelativo(QStringLiteral("word"), parte);
        }
        if (!nova.alvo.isEmpty()) {
            // The counter lives in Importado and runs on over texts and owner parts, so ids made
            // here do not repeat.
            novo = QStringLiteral("rIdT%1").arg(m_imp.proximaRelacao++);
            nova.id = novo;
            m_imp.relacoes.push_back(std::move(nova));
        }
    }
    m_idsNovos[dono].insert(id, novo);
    return novo;
}

void DocxMerge::Fusao::trataNotas(int dono, std::vector<pugi::xml_node> &blocos, const QString &pW)
{
    // Finds the references to one kind of note in the body, picks the notes they name, gives them
    // new ids and writes those ids back into the references. Notes that nobody refers to are left
    // behind. The document's relationships must have been read before, as they lead to the notes
    // part.
    const std::vector<const char *> &nomes = fusaoReferenciasNotas()[std::size_t(dono)];
    std::vector<pugi::xml_node> referencias;
    for (pugi::xml_node b : blocos)
        fusaoPercorre(b, [&](pugi::xml_node n) {
            if (fusaoPrefixo(n.name()) != pW)
                return;
            const std::string_view local = fusaoLocal(n.name());
            if (std::any_of(nomes.begin(), nomes.end(), [&local](const char *c) { return local == c; }))
                referencias.push_back(n);
        });
    if (referencias.empty())
        return;
    const WordDocument::TipoNotas &tipo = WordDocument::tipoNotas(dono);
    m_parteFonte[dono] = fusaoParteDoTipo(m_relacoesFonte[WordDocument::DonoDocumento], fusaoPasta(m_parteFonte[0]), tipo.relacao);
    m_notas[dono] = fusaoLe(m_texto, m_parteFonte[dono]);
    QHash<QString, pugi::xml_node> porId;
    QString pWNotas;
    WordDocument::NotasImportadas &notas = m_imp.notas[dono];
    if (m_notas[dono]) {
        m_relacoesFonte[dono] = fusaoLeRelacoes(m_texto, m_parteFonte[dono]);
        const pugi::xml_node raiz = m_notas[dono]->document_element();
        pWNotas = fusaoPrefixoDe(fusaoDeclaracoes(raiz), docx::NsW);
        const QByteArray idW = (pWNotas.isEmpty() ? QString() : pWNotas + QLatin1Char(':')).toUtf8() + "id";
        const QByteArray tipoW = (pWNotas.isEmpty() ? QString() : pWNotas + QLatin1Char(':')).toUtf8() + "type";
        for (pugi::xml_node n : raiz.children()) {
            if (n.type() != pugi::node_element)
                continue;
            const QString id = QString::fromUtf8(n.attribute(idW.constData()).value());
            const QString especie = QString::fromUtf8(n.attribute(tipoW.constData()).value());
            // The separator lines the notes area starts with come once, from the first text that
            // has them, under their own ids; the document's notes are numbered after them.
            if (!especie.isEmpty() && especie != QLatin1String("normal")) {
                // The flag is raised after the loop, not here, because a text usually has several
                // separators and all of them must come from the same one. Keeping ids -1 and 0
                // lifts proximo to at least 1, so the notes that follow don't collide with them.
                if (!notas.separadores) {
                    m_notasNovas[dono].push_back(n);
                    notas.idsSeparadores << id;
                    notas.proximo = std::max(notas.proximo, id.toInt() + 1);
                }
                continue;
            }
            // Keyed by the old id; the node gets its new id further down, once a reference asks
            // for it.
            porId.insert(id, n);
        }
        if (!m_notasNovas[dono].empty())
            notas.separadores = true;
    }
    const QByteArray idRef = (pW.isEmpty() ? QString() : pW + QLatin1Char(':')).toUtf8() + "id";
    QHash<QString, QString> novos;
    for (pugi::xml_node ref : referencias) {
        const QString id = QString::fromUtf8(ref.attribute(idRef.constData()).value());
        // The first reference to a note settles its new id and the others reuse it. With proximo
        // at 4, the range start, range end and reference of one comment all get 4, and the next
        // comment gets 5.
        if (!novos.contains(id)) {
            QString novo;
            if (const pugi::xml_node nota = porId.value(id)) {
                novo = QString::number(notas.proximo++);
                const QByteArray idW = (pWNotas.isEmpty() ? QString() : pWNotas + QLatin1Char(':')).toUtf8() + "id";
                nota.attribute(idW.constData()).set_value(novo.toUtf8().constData());
                m_notasNovas[dono].push_back(nota);
            }
            novos.insert(id, novo);
        }
        const QString novo = novos.value(id);
        if (novo.isEmpty()) {
            // A reference to a note the text does not hold would not open: it goes.
            ref.parent().remove_child(ref);
            continue;
        }
        ref.attribute(idRef.constData()).set_value(novo.toUtf8().constData());
    }
}

void DocxMerge::Fusao::trataConteudo(Conteudo &c)
{
    // Several prefixes may stand for one namespace, and an element deep in the text may declare
    // its own, so sets are filled from the root and then from each element visited. A prefix stays
    // known for the rest of the content once it has been met.
    QSet<QString> prefixosR, prefixosO, prefixosW, prefixosW14;
    const auto classifica = [&](const Prefixos &p) {
        for (const auto &[prefixo, uri] : p) {
            if (uri == QLatin1String(docx::NsR))
                prefixosR.insert(prefixo);
            else if (uri == QLatin1String(fusaoNsO))
                prefixosO.insert(prefixo);
            else if (uri == QLatin1String(docx::NsW))
                prefixosW.insert(prefixo);
            else if (uri == QLatin1String(fusaoNsW14))
                prefixosW14.insert(prefixo);
        }
    };
    classifica(c.prefixos);
    QHash<QString, QString> marcadores;
    std::vector<pugi::xml_node> remover;
    std::vector<pugi::xml_node> numeradosPorEstilo;
    for (pugi::xml_node bloco : c.nos) {
        fusaoPercorre(bloco, [&](pugi::xml_node n) {
            classifica(fusaoDeclaracoes(n));
            // Attributes to drop are collected first, because removing one while the list is being
            // walked would break the walk.
            std::vector<pugi::xml_attribute> semAlvo, identificadores;
            for (pugi::xml_attribute a : n.attributes()) {
                const std::string_view nome = a.name();
                const QString prefixo = fusaoPrefixo(nome);
                // An attribute without a prefix belongs to no namespace, so it is neither a
                // relationship id nor a paragraph id.
                if (prefixo.isEmpty())
                    continue;
                const std::string_view local = fusaoLocal(nome);
                // Whatever its local name, an attribute in the relationships namespace holds a
                // relationship id (r:id, r:embed, r:link); older drawings use o:relid for the same
                // purpose. One that leads nowhere is removed, not left to name some other
                // relationship of the document.
                if (prefixosR.contains(prefixo) || (prefixosO.contains(prefixo) && local == "relid")) {
                    const QString novo = novaRelacao(c.dono, QString::fromUtf8(a.value()));
                    if (novo.isEmpty())
                        semAlvo.push_back(a);
                    else
                        a.set_value(novo.toUtf8().constData());
                } else if (prefixosW14.contains(prefixo) && (local == "paraId" || local == "textId")) {
                    // Paragraph ids must be unique in a document; a word processor makes new ones.
                    identificadores.push_back(a);
                }
            }
            for (pugi::xml_attribute a : semAlvo)
                n.remove_attribute(a);
            for (pugi::xml_attribute a : identificadores)
                n.remove_attribute(a);

            const QString prefixo = fusaoPrefixo(n.name());
            if (!prefixosW.contains(prefixo))
                return;
            const std::string_view local = fusaoLocal(n.name());
            const QByteArray w = (prefixo.isEmpty() ? QString() : prefixo + QLatin1Char(':')).toUtf8();
            if (local == "pStyle" || local == "rStyle" || local == "tblStyle") {
                m_estilosPendentes << QString::fromUtf8(n.attribute(QByteArray(w + "val").constData()).value());
                // Just the paragraph's own style counts. A pStyle in the former properties kept by
                // a tracked change has the same parent name but another grandparent, and is passed
                // over.
                if (local == "pStyle" && n.parent().name() == w + "pPr" && n.parent().parent().name() == w + "p")
                    numeradosPorEstilo.push_back(n);
            } else if (local == "numId") {
                if (pugi::xml_attribute v = n.attribute(QByteArray(w + "val").constData()))
                    m_numerosPendentes.push_back(v);
            } else if (local == "bookmarkStart" || local == "bookmarkEnd") {
                pugi::xml_attribute id = n.attribute(QByteArray(w + "id").constData());
                const QString antigo = QString::fromUtf8(id.value());
                if (local == "bookmarkStart") {
                    // The word processor's own mark of the last edit means nothing in another
                    // document; the others get ids of their own.
                    if (QString::fromUtf8(n.attribute(QByteArray(w + "name").constData()).value()) == QLatin1String("_GoBack")) {
                        marcadores.insert(antigo, QString());
                        remover.push_back(n);
                        return;
                    }
                    // Bookmarks pair by id, so the new id is kept under the old one for the end
                    // mark to find: with the counter at 7, a start with id 0 becomes 7 and its
                    // end, also 0, becomes 7.
                    marcadores.insert(antigo, QString::number(m_imp.proximoMarcador++));
                }
                const auto m = marcadores.constFind(antigo);
                if (m == marcadores.cend())
                    return;
                if (m->isEmpty())
                    remover.push_back(n);
                else
                    id.set_value(m->toUtf8().constData());
            }
        });
    }
    for (pugi::xml_node n : remover)
        n.parent().remove_child(n);
    // Done after the walk, so that the numId elements added here are not met by it and queued a
    // second time.
    for (pugi::xml_node estilo : numeradosPorEstilo)
        numeraPeloEstilo(estilo);
}

// A paragraph numbered through its style takes the style's list on itself: the style comes into
// the document once, with the list of the first text that brought it, and every later text would
// run on from that list. On the paragraph the list is renumbered as this text's own.
void DocxMerge::Fusao::numeraPeloEstilo(pugi::xml_node pStyle)
{
    // The prefix with its colon, cut from the element's own name: "w:pStyle" has 8 characters and
    // "pStyle" 6, which leaves "w:". The style and list parts may use other prefixes, hence we and
    // wl further down.
    const std::string w = std::string(pStyle.name()).substr(0, std::string_view(pStyle.name()).size() - fusaoLocal(pStyle.name()).size());
    pugi::xml_node pPr = pStyle.parent();
    // A paragraph that names its own list keeps it; one whose numbering holds only its level
    // still takes its list from the style, at that level.
    pugi::xml_node proprio = pPr.child((w + "numPr").c_str());
    if (proprio.child((w + "numId").c_str()))
        return;
    const QString nivelProprio = QString::fromUtf8(proprio.child((w + "ilvl").c_str()).attribute((w + "val").c_str()).value());
    const QString idEstilo = QString::fromUtf8(pStyle.attribute((w + "val").c_str()).value());
    const std::string we = m_pWEstilos.isEmpty() ? std::string() : m_pWEstilos.toStdString() + ':';
    QString numero, nivel;
    QString id = idEstilo;
    // Climbs the basedOn chain to the nearest style that names a list. The level is read anew at
    // each step, so it comes from the same style as the number. The limit of 32 steps ends a chain
    // that loops back on itself.
    for (int passos = 0; passos < 32 && !id.isEmpty() && numero.isEmpty(); ++passos) {
        const pugi::xml_node estilo = m_estilosFonte.value(id);
        if (!estilo)
            break;
        const pugi::xml_node numPr = estilo.child((we + "pPr").c_str()).child((we + "numPr").c_str());
        numero = QString::fromUtf8(numPr.child((we + "numId").c_str()).attribute((we + "val").c_str()).value());
        nivel = QString::fromUtf8(numPr.child((we + "ilvl").c_str()).attribute((we + "val").c_str()).value());
        id = QString::fromUtf8(estilo.child((we + "basedOn").c_str()).attribute((we + "val").c_str()).value());
    }
    // Number 0 means no list: a style says so to switch off the one it would inherit, so the
    // paragraph is left without numbering.
    if (numero.isEmpty() || numero == QLatin1String("0"))
        return;
    if (!nivelProprio.isEmpty())
        nivel = nivelProprio;
    // The paragraph's own level goes first, then the style's, and last the level in the list
    // definition that names this style. This reads the tables under their old ids, so it must
    // happen before acrescentaListas() changes the nodes.
    if (nivel.isEmpty()) {
        // The level that names the style, as the list definition ties them.
        const std::string wl = m_pWListas.isEmpty() ? std::string() : m_pWListas.toStdString() + ':';
        const pugi::xml_node num = m_numerosFonte.value(numero);
        const QString abstracto = QString::fromUtf8(num.child((wl + "abstractNumId").c_str()).attribute((wl + "val").c_str()).value());
        for (pugi::xml_node l : m_abstractosFonte.value(abstracto).children((wl + "lvl").c_str()))
            if (QString::fromUtf8(l.child((wl + "pStyle").c_str()).attribute((wl + "val").c_str()).value()) == idEstilo)
                nivel = QString::fromUtf8(l.attribute((wl + "ilvl").c_str()).value());
    }
    // The numbering stands after the paragraph's style and its page-flow settings.
    pugi::xml_node depois = pStyle;
    for (const char *antes : {"keepNext", "keepLines", "pageBreakBefore", "framePr", "widowControl"})
        if (pugi::xml_node c = pPr.child((w + antes).c_str()))
            depois = c;
    // The file format fixes the order of the elements: numPr after the settings listed above, and
    // inside it ilvl before numId. That is why the level is appended first.
    pugi::xml_node numPr = proprio ? proprio : pPr.insert_child_after((w + "numPr").c_str(), depois);
    if (!nivel.isEmpty() && !numPr.child((w + "ilvl").c_str()))
        numPr.append_child((w + "ilvl").c_str()).append_attribute((w + "val").c_str()) = nivel.toUtf8().constData();
    pugi::xml_attribute v = numPr.append_child((w + "numId").c_str()).append_attribute((w + "val").c_str());
    v = numero.toUtf8().constData();
    // The number written is still the text's own; acrescentaListas() replaces it with the
    // document's along with the others.
    m_numerosPendentes.push_back(v);
}

void DocxMerge::Fusao::acrescentaEstilos()
{
    // Style ids the document counts as its own even before a text is merged. A text's "Heading1"
    // therefore follows the document's look, and its definition is not brought in.
    QSet<QString> existentes{QStringLiteral("Normal"), QStringLiteral("Heading1"), QStringLiteral("Heading2"), QStringLiteral("Heading3")};
    while (!m_estilosPendentes.isEmpty()) {
        const QString id = m_estilosPendentes.takeFirst();
        // Marking ids as seen makes the loop end although styles refer to each other, as two
        // linked styles do.
        if (id.isEmpty() || m_estilosVistos.contains(id))
            continue;
        m_estilosVistos.insert(id);
        // A style the document has keeps the document's look, as when a text is pasted in.
        if (existentes.contains(id) || m_imp.idsEstilos.contains(id))
            continue;
        pugi::xml_node estilo = m_estilosFonte.value(id);
        if (!estilo)
            continue;
        const QByteArray w = (m_pWEstilos.isEmpty() ? QString() : m_pWEstilos + QLatin1Char(':')).toUtf8();
        // The document's defaults stay its own.
        estilo.remove_attribute(QByteArray(w + "default").constData());
        // The styles this one builds on or leads to join the queue, so the document doesn't end up
        // naming a style it lacks. The names can stay as they are, since style ids are not changed
        // on the way in.
        for (const char *ligacao : {"basedOn", "next", "link"})
            if (pugi::xml_node l = estilo.child(QByteArray(w + ligacao).constData()))
                m_estilosPendentes << QString::fromUtf8(l.attribute(QByteArray(w + "val").constData()).value());
        // Lists a style names are queued as well; their numbers are rewritten in the style's tree,
        // which is turned into text at the end.
        fusaoPercorre(estilo, [&](pugi::xml_node n) {
            if (fusaoLocal(n.name()) == "numId")
                if (pugi::xml_attribute v = n.attribute(QByteArray(w + "val").constData()))
                    m_numerosPendentes.push_back(v);
        });
        // Noted for the texts that follow: if they have a style with the same id, the definition
        // taken here stands.
        m_imp.idsEstilos.insert(id);
        m_estilosNovos.push_back(estilo);
    }
}

void DocxMerge::Fusao::acrescentaListas()
{
    // Works through the queued attributes and brings in the lists they name. Two paragraphs with
    // the same old number share a new one. If old numbers 3 and 4 both rest on definition 1, with
    // 5 as the next definition and 7 as the next number, 4 may become 7 and 3 become 8, and both
    // rest on definition 5.
    const QByteArray w = (m_pWListas.isEmpty() ? QString() : m_pWListas + QLatin1Char(':')).toUtf8();
    while (!m_numerosPendentes.empty()) {
        pugi::xml_attribute valor = m_numerosPendentes.back();
        m_numerosPendentes.pop_back();
        const QString antigo = QString::fromUtf8(valor.value());
        if (antigo == QLatin1String("0"))
            continue;
        if (!m_numerosNovos.contains(antigo)) {
            // Stays 0, no list, when the text lacks the number or its definition; keeping the old
            // number could attach the paragraph to a list of the document or of another text.
            QString novo = QStringLiteral("0");
            const pugi::xml_node num = m_numerosFonte.value(antigo);
            pugi::xml_node refAbstracto = num.child(QByteArray(w + "abstractNumId").constData());
            const QString abstractoAntigo = QString::fromUtf8(refAbstracto.attribute(QByteArray(w + "val").constData()).value());
            // Several numbers may rest on one definition, so it is brought in and renumbered once.
            // An empty entry records that the text has no such definition.
            if (!m_abstractosNovos.contains(abstractoAntigo)) {
                QString abstractoNovo;
                if (const pugi::xml_node abstracto = m_abstractosFonte.value(abstractoAntigo)) {
                    const int id = m_imp.proximoAbstracto++;
                    abstractoNovo = QString::number(id);
                    abstracto.attribute(QByteArray(w + "abstractNumId").constData()).set_value(id);
                    // A list of its own: the same list id would make a word processor run the
                    // numbering on from another text holding the same list.
                    if (pugi::xml_node nsid = abstracto.child(QByteArray(w + "nsid").constData()))
                        nsid.attribute(QByteArray(w + "val").constData())
                            .set_value(QStringLiteral("%1").arg(0x4D440000u + unsigned(id), 8, 16, QLatin1Char('0')).toUpper().toLatin1().constData());
                    const QByteArray lvl = w + "lvl";
                    // Just the definitions and numbers are brought over, not the pictures for
                    // bullets, so a level must not go on pointing at one.
                    for (pugi::xml_node nivel : abstracto.children(lvl.constData()))
                        while (pugi::xml_node bala = nivel.child(QByteArray(w + "lvlPicBulletId").constData()))
                            nivel.remove_child(bala);
                    // A definition may hand its levels over to a list style, or be the one behind
                    // it. That style is queued and fetched by the call at the end of this round.
                    for (const char *ligacao : {"numStyleLink", "styleLink"})
                        if (pugi::xml_node l = abstracto.child(QByteArray(w + ligacao).constData()))
                            m_estilosPendentes << QString::fromUtf8(l.attribute(QByteArray(w + "val").constData()).value());
                    m_abstractosNovosNos.push_back(abstracto);
                }
                m_abstractosNovos.insert(abstractoAntigo, abstractoNovo);
            }
            // The number's node gets its new id and the reference to the renumbered definition
            // together. Both are written once per number, because the table entry made below
            // answers later visits.
            if (const QString abstractoNovo = m_abstractosNovos.value(abstractoAntigo); num && !abstractoNovo.isEmpty()) {
                const int id = m_imp.proximoNumero++;
                novo = QString::number(id);
                num.attribute(QByteArray(w + "numId").constData()).set_value(id);
                refAbstracto.attribute(QByteArray(w + "val").constData()).set_value(abstractoNovo.toUtf8().constData());
                m_numerosNovosNos.push_back(num);
            }
            m_numerosNovos.insert(antigo, novo);
        }
        valor.set_value(m_numerosNovos.value(antigo).toUtf8().constData());
        // A list style brought in may bring lists of its own.
        acrescentaEstilos();
    }
}

void DocxMerge::Fusao::juntaPrefixos(const Prefixos &p, std::vector<pugi::xml_node> &nos)
{
    // A prefix may be bound by the document's fixed roots or by a text merged earlier. One that is
    // still free is declared for the whole document and counts as taken for the texts that follow.
    for (const auto &[prefixo, uri] : p) {
        QString actual;
        for (const auto &[proprio, ns] : fusaoPrefixosProprios)
            if (prefixo == QLatin1String(proprio))
                actual = QString::fromLatin1(ns);
        for (const auto &[declarado, ns] : m_imp.prefixos)
            if (declarado == prefixo)
                actual = ns;
        if (actual.isEmpty()) {
            m_imp.prefixos.emplace_back(prefixo, uri);
            continue;
        }
        if (actual == uri)
            continue;
        // The document's roots give this prefix another namespace: the text's elements say their
        // own.
        const QByteArray nome = "xmlns:" + prefixo.toUtf8();
        // If x already stands for one namespace and this text uses it for another, each top node
        // gets its own declaration, which holds for what is inside it. A node that declares the
        // prefix itself is left alone.
        for (pugi::xml_node n : nos)
            if (!n.attribute(nome.constData()))
                n.append_attribute(nome.constData()) = uri.toUtf8().constData();
    }
}

bool DocxMerge::Fusao::executa(QByteArray &fragmento, QString *erro)
{
    const auto falha = [erro](const char *razao) {
        if (erro)
            *erro = QString::fromLatin1(razao);
        return false;
    };
    // Asked before the parts are read, so a refused package ends the merge at once, with the
    // returned text as the error.
    if (const QString recusa = m_texto.refusedXmlPart(); !recusa.isEmpty()) {
        if (erro)
            *erro = recusa;
        return false;
    }
    // The main part is the one the package's relationships name, where a word processor looks.
    QString principal = fusaoParteDoTipo(fusaoLeRelacoes(m_texto, QString()), QString(), "officeDocument");
    if (principal.isEmpty())
        principal = QStringLiteral("word/document.xml");
    const std::unique_ptr<pugi::xml_document> documento = fusaoLe(m_texto, principal);
    if (!documento)
        return falha("the package holds no readable text");
    const pugi::xml_node raiz = documento->document_element();
    const Prefixos prefixos = fusaoDeclaracoes(raiz);
    const QString pW = fusaoPrefixoDe(prefixos, docx::NsW);
    // The prefix comes from the root, so a text may use another one than "w"; without a prefixed
    // declaration it is turned down. Checking the root's name and prefix keeps out other kinds of
    // package, whose main part has the same relationship type.
    if (pW.isEmpty() || fusaoLocal(raiz.name()) != "document" || fusaoPrefixo(raiz.name()) != pW)
        return falha("the package holds no word-processing text");
    const QByteArray w = (pW.isEmpty() ? QString() : pW + QLatin1Char(':')).toUtf8();
    const pugi::xml_node corpo = raiz.child(QByteArray(w + "body").constData());
    std::vector<pugi::xml_node> blocos;
    for (pugi::xml_node n : corpo.children())
        if (n.type() == pugi::node_element)
            blocos.push_back(n);
    // The text's page set-up would be the document's from there on.
    if (!blocos.empty() && blocos.back().name() == w + "sectPr")
        blocos.pop_back();

    // Filled in first, because the notes, styles, theme and numbering are found through the
    // relationships of the main part.
    m_parteFonte[WordDocument::DonoDocumento] = principal;
    m_relacoesFonte[WordDocument::DonoDocumento] = fusaoLeRelacoes(m_texto, principal);
    const QString pasta = fusaoPasta(principal);
    // Runs before the content is treated, so that the chosen notes are known by the time their own
    // content gets its turn below.
    for (int dono = WordDocument::DonoDocumento + 1; dono < WordDocument::Donos; ++dono)
        trataNotas(dono, blocos, pW);

    m_estilos = fusaoLe(m_texto, fusaoParteDoTipo(m_relacoesFonte[0], pasta, "styles"));
    if (m_estilos) {
        const pugi::xml_node r = m_estilos->document_element();
        m_pWEstilos = fusaoPrefixoDe(fusaoDeclaracoes(r), docx::NsW);
        const QByteArray we = (m_pWEstilos.isEmpty() ? QString() : m_pWEstilos + QLatin1Char(':')).toUtf8();
        const QByteArray style = we + "style";
        // The whole table is read although few styles may be used: numeraPeloEstilo() and
        // acrescentaEstilos() look up base and linked styles in it by id.
        for (pugi::xml_node e : r.children(style.constData()))
            m_estilosFonte.insert(QString::fromUtf8(e.attribute(QByteArray(we + "styleId").constData()).value()), e);
    }
    // The default character formatting comes from the first text that has one, and later texts no
    // longer change it. The defaults can name fonts through the theme, so the theme is brought
    // along unless the document has one already.
    if (m_estilos && m_imp.predefinicoes.isEmpty()) {
        const QByteArray we = (m_pWEstilos.isEmpty() ? QString() : m_pWEstilos + QLatin1Char(':')).toUtf8();
        if (const pugi::xml_node r = m_estilos->document_element().child(QByteArray(we + "docDefaults").constData())
                                          .child(QByteArray(we + "rPrDefault").constData())) {
            m_imp.predefinicoes = docx::xml(r);
            if (!m_imp.comTema) {
                const QString tema = copia(fusaoParteDoTipo(m_relacoesFonte[0], pasta, "theme"));
                if (!tema.isEmpty()) {
                    m_imp.relacoes.push_back({WordDocument::DonoDocumento, QStringLiteral("rIdT%1").arg(m_imp.proximaRelacao++),
                                              QString::fromLatin1(fusaoTipoRelacao) + QStringLiteral("theme"),
                                              fusaoRelativo(QStringLiteral("word"), tema), false});
                    m_imp.comTema = true;
                }
            }
        }
    }
    m_listas = fusaoLe(m_texto, fusaoParteDoTipo(m_relacoesFonte[0], pasta, "numbering"));
    if (m_listas) {
        const pugi::xml_node r = m_listas->document_element();
        m_pWListas = fusaoPrefixoDe(fusaoDeclaracoes(r), docx::NsW);
        const QByteArray wl = (m_pWListas.isEmpty() ? QString() : m_pWListas + QLatin1Char(':')).toUtf8();
        const QByteArray abstractNum = wl + "abstractNum", num = wl + "num";
        for (pugi::xml_node a : r.children(abstractNum.constData()))
            m_abstractosFonte.insert(QString::fromUtf8(a.attribute(QByteArray(wl + "abstractNumId").constData()).value()), a);
        for (pugi::xml_node n : r.children(num.constData()))
            m_numerosFonte.insert(QString::fromUtf8(n.attribute(QByteArray(wl + "numId").constData()).value()), n);
    }

    // The nodes are handles, so changes made through this copy of the list show in blocos too and
    // are written out from there.
    Conteudo corpoTexto{WordDocument::DonoDocumento, blocos, prefixos};
    trataConteudo(corpoTexto);
    for (int dono = WordDocument::DonoDocumento + 1; dono < WordDocument::Donos; ++dono) {
        if (!m_notas[dono])
            continue;
        // Notes have relationships and prefixes of their own, so they are treated under their own
        // owner; styles and lists they use join the same queues as the body's.
        Conteudo notas{dono, m_notasNovas[dono], fusaoDeclaracoes(m_notas[dono]->document_element())};
        trataConteudo(notas);
    }
    // Styles go first, so that the lists they name are queued when acrescentaListas() starts. It
    // calls acrescentaEstilos() again for styles that the list definitions ask for.
    acrescentaEstilos();
    acrescentaListas();

    // Namespaces the text's parts declare go on the document's roots; mc:Ignorable's list too.
    juntaPrefixos(prefixos, blocos);
    for (int dono = WordDocument::DonoDocumento + 1; dono < WordDocument::Donos; ++dono)
        if (m_notas[dono])
            juntaPrefixos(fusaoDeclaracoes(m_notas[dono]->document_element()), m_notasNovas[dono]);
    if (m_estilos)
        juntaPrefixos(fusaoDeclaracoes(m_estilos->document_element()), m_estilosNovos);
    if (m_listas) {
        juntaPrefixos(fusaoDeclaracoes(m_listas->document_element()), m_abstractosNovosNos);
        juntaPrefixos(fusaoDeclaracoes(m_listas->document_element()), m_numerosNovosNos);
    }
    const QString pMc = fusaoPrefixoDe(prefixos, docx::NsMc);
    if (!pMc.isEmpty()) {
        const QByteArray nome = pMc.toUtf8() + ":Ignorable";
        for (const QString &p : QString::fromUtf8(raiz.attribute(nome.constData()).value()).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Only prefixes declared on the document's roots may be listed as ignorable, since an
            // undeclared one makes the document unreadable for a word processor. This is why the
            // prefixes are merged before this step.
            const bool declarado = std::any_of(m_imp.prefixos.begin(), m_imp.prefixos.end(), [&p](const auto &d) { return d.first == p; });
            if (declarado && !m_imp.ignoraveis.contains(p))
                m_imp.ignoraveis << p;
        }
    }

    // Turning nodes into text comes last: up to here ids, numbers and declarations are still being
    // changed in the trees, and a change made after this point would be lost.
    for (pugi::xml_node b : blocos)
        fragmento += docx::xml(b);
    for (int dono = WordDocument::DonoDocumento + 1; dono < WordDocument::Donos; ++dono)
        for (pugi::xml_node n : m_notasNovas[dono])
            m_imp.notas[dono].elementos.push_back(docx::xml(n));
    for (pugi::xml_node e : m_estilosNovos)
        m_imp.estilos.push_back(docx::xml(e));
    for (pugi::xml_node a : m_abstractosNovosNos)
        m_imp.abstractos.push_back(docx::xml(a));
    for (pugi::xml_node n : m_numerosNovosNos)
        m_imp.numeros.push_back(docx::xml(n));
    return true;
}

bool DocxMerge::insert(WordDocument &target, const DocxPackage &text, QString *error)
{
    // The merge runs on this copy, so a false return leaves the target as it was, even if it
    // failed halfway.
    WordDocument::Importado importado = target.m_importado;
    QByteArray fragmento;
    {
        // The block ends the life of the Fusao, which holds a reference to importado, before
        // importado is moved from.
        Fusao fusao(importado, text);
        if (!fusao.executa(fragmento, error))
            return false;
    }
    ++importado.textos;
    target.m_importado = std::move(importado);
    // A text with an empty body still counts as merged, but adds no paragraph.
    if (fragmento.isEmpty())
        return true;
    target.m_importado.fragmentos.push_back(fragmento);
    // The text takes paragraphs of its own at the insertion point; typing goes on after it.
    if (!target.actual().segmentos.empty() || target.actual().tabela >= 0 || target.actual().fragmento >= 0)
        target.typeParagraph();
    // The paragraph stores the index of its fragment, so fragments must keep their places in the
    // list once added.
    target.actual().fragmento = int(target.m_importado.fragmentos.size()) - 1;
    target.typeParagraph();
    // A value of -1 marks a paragraph without a fragment, which is what the one for further typing
    // must be.
    target.actual().fragmento = -1;
    return true;
}

bool DocxMerge::insertFile(WordDocument &target, const QString &path, QString *error)
{
    // If the package does not open, insert() is not reached and the target stays unchanged.
    const std::optional<DocxPackage> pacote = DocxPackage::open(path, error);
    return pacote && insert(target, *pacote, error);
}

} // namespace office
