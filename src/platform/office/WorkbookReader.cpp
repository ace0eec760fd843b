#include "platform/office/Workbook.h"

#include "platform/office/ZipPart.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>

#include <pugixml.hpp>
#include <zip.h>

#include <cmath>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace office {

WorkbookError::WorkbookError(Kind kind, const QString &detail)
    : std::runtime_error(detail.toStdString()), m_kind(kind), m_detail(detail)
{
}

WorkbookError::WorkbookError(Kind kind, const QString &detail, const QString &sheet, const QString &reference)
    : std::runtime_error(detail.toStdString()), m_kind(kind), m_detail(detail), m_sheet(sheet), m_reference(reference)
{
}

namespace {

// ---- the package ----

struct ZipCloser
{
    void operator()(zip_t *z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser
{
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

ZipHandle livroAbreZip(const QByteArray &bytes, qint64 total)
{
    zip_error_t erro;
    zip_error_init(&erro);
    // The buffer is only read and outlives the archive, which is discarded before it returns.
    zip_source_t *fonte = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &erro);
    if (!fonte) {
        zip_error_fini(&erro);
        throw WorkbookError(WorkbookError::Kind::NotAWorkbook, QStringLiteral("cannot open the buffer"));
    }
    zip_t *arquivo = zip_open_from_source(fonte, ZIP_RDONLY, &erro);
    zip_error_fini(&erro);
    if (!arquivo) {
        zip_source_free(fonte);
        throw WorkbookError(WorkbookError::Kind::NotAWorkbook, QStringLiteral("not a zip archive"));
    }
    ZipHandle pacote(arquivo);
    // What the entries state in all is looked at before any is unpacked.
    qint64 declarado = 0;
    const zip_int64_t entradas = zip_get_num_entries(arquivo, 0);
    for (zip_int64_t i = 0; i < entradas; ++i) {
        zip_stat_t estado;
        zip_stat_init(&estado);
        if (zip_stat_index(arquivo, zip_uint64_t(i), 0, &estado) == 0 && (estado.valid & ZIP_STAT_SIZE))
            declarado += qint64(std::min<zip_uint64_t>(estado.size, zip_uint64_t(total) + 1));
        if (declarado > total)
            throw WorkbookError(WorkbookError::Kind::TooLarge, QStringLiteral("the workbook states more than it may unpack into"));
    }
    return pacote;
}

// A part of the package read as a stream. The cap counts the bytes themselves as they arrive,
// whatever size the package states for the part, so that a part that unpacks beyond it is stopped
// there and no more is kept in memory than the cap.
class LivroParte
{
public:
    LivroParte(zip_t *arquivo, const QString &nome, qint64 limite) : m_nome(nome), m_limite(limite)
    {
        const QByteArray nomeUtf8 = nome.toUtf8();
        const zip_int64_t indice = zip_name_locate(arquivo, nomeUtf8.constData(), ZIP_FL_NOCASE);
        if (indice < 0)
            return;
        zip_stat_t estado;
        zip_stat_init(&estado);
        if (zip_stat_index(arquivo, zip_uint64_t(indice), 0, &estado) != 0)
            throw WorkbookError(WorkbookError::Kind::NotAWorkbook, QStringLiteral("unreadable part ") + nome);
        if ((estado.valid & ZIP_STAT_ENCRYPTION_METHOD) && estado.encryption_method != ZIP_EM_NONE)
            throw WorkbookError(WorkbookError::Kind::NotAWorkbook, QStringLiteral("encrypted part ") + nome);
        if ((estado.valid & ZIP_STAT_SIZE) && estado.size > zip_uint64_t(limite))
            throw WorkbookError(WorkbookError::Kind::TooLarge, QStringLiteral("part too large: ") + nome);
        m_ficheiro.reset(zip_fopen_index(arquivo, zip_uint64_t(indice), 0));
        if (!m_ficheiro)
            throw WorkbookError(WorkbookError::Kind::NotAWorkbook, QStringLiteral("unreadable part ") + nome);
    }

    // Whether the package holds the part.
    bool existe() const { return bool(m_ficheiro); }
    const QString &nome() const { return m_nome; }

    // The whole part, or with corte only as far as the offset corte finds in what has arrived (-1:
    // read on).
    QByteArray tudo(const std::function<qsizetype(const QByteArray &)> &corte = {})
    {
        QByteArray dados;
        switch (readZipPart(m_ficheiro.get(), m_limite, dados, corte)) {
        case ZipPartRead::Complete:
            break;
        case ZipPartRead::Damaged:
            throw WorkbookError(WorkbookError::Kind::NotAWorkbook, QStringLiteral("damaged part ") + m_nome);
        case ZipPartRead::TooLarge:
            throw WorkbookError(WorkbookError::Kind::TooLarge, QStringLiteral("part too large: ") + m_nome);
        }
        return dados;
    }

private:
    QString m_nome;
    qint64 m_limite;
    std::unique_ptr<zip_file_t, ZipFileCloser> m_ficheiro;
};

// A part of the package, whole; nothing when the package has no such part.
std::optional<QByteArray> livroLeParte(zip_t *arquivo, const QString &nome, qint64 limite)
{
    LivroParte parte(arquivo, nome, limite);
    if (!parte.existe())
        return std::nullopt;
    return parte.tudo();
}

// ---- XML, whatever prefix a producer gives its namespaces ----

const char *livroNomeLocal(const char *nome)
{
    const char *dois = std::strrchr(nome, ':');
    return dois ? dois + 1 : nome;
}

bool livroE(const pugi::xml_node &no, const char *local)
{
    return std::strcmp(livroNomeLocal(no.name()), local) == 0;
}

pugi::xml_node livroFilho(const pugi::xml_node &pai, const char *local)
{
    for (pugi::xml_node f = pai.first_child(); f; f = f.next_sibling())
        if (f.type() == pugi::node_element && livroE(f, local))
            return f;
    return {};
}

void livroAnalisa(pugi::xml_document &doc, const QByteArray &dados, const QString &parte, bool cortado = false)
{
    // A document cut short keeps the tree read up to the cut: only its open elements are missing.
    const XmlPartRead lido = parseXmlPart(doc, dados, pugi::parse_default | pugi::parse_ws_pcdata, cortado);
    if (lido != XmlPartRead::Parsed)
        throw WorkbookError(WorkbookError::Kind::NotAWorkbook, xmlPartProblem(lido, parte));
}

QString livroTexto(const char *s)
{
    return QString::fromUtf8(s);
}

// Characters XML cannot carry are written as _xHHHH_; _x005F_ escapes a literal underscore.
QString livroDesfazEscapes(const QString &texto)
{
    if (!texto.contains(QLatin1String("_x")))
        return texto;
    QString saida;
    saida.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == u'_' && i + 6 < texto.size() && texto.at(i + 1) == u'x' && texto.at(i + 6) == u'_') {
            bool ok = false;
            const uint codigo = texto.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                saida.append(QChar(char16_t(codigo)));
                i += 6;
                continue;
            }
        }
        saida.append(texto.at(i));
    }
    return saida;
}

// A rich text's runs joined; phonetic guides (rPh) are left out.
QString livroTextoRico(const pugi::xml_node &si)
{
    QString texto;
    for (pugi::xml_node f = si.first_child(); f; f = f.next_sibling()) {
        if (f.type() != pugi::node_element)
            continue;
        if (livroE(f, "t"))
            texto += livroTexto(f.child_value());
        else if (livroE(f, "r"))
            if (pugi::xml_node t = livroFilho(f, "t"))
                texto += livroTexto(t.child_value());
    }
    return livroDesfazEscapes(texto);
}

// ---- relationships ----

QString livroPastaDe(const QString &parte)
{
    const qsizetype barra = parte.lastIndexOf(u'/');
    return barra < 0 ? QString() : parte.left(barra + 1);
}

// A target relative to the source part's folder, or absolute from the package's root.
QString livroResolve(const QString &pasta, const QString &alvo)
{
    QStringList partes;
    const QString caminho = alvo.startsWith(u'/') ? alvo.mid(1) : pasta + alvo;
    for (const QString &p : caminho.split(u'/', Qt::SkipEmptyParts)) {
        if (p == QLatin1String("..")) {
            if (!partes.isEmpty())
                partes.removeLast();
        } else if (p != QLatin1String(".")) {
            partes.append(p);
        }
    }
    return partes.join(u'/');
}

QString livroRelsDe(const QString &parte)
{
    return livroPastaDe(parte) + QStringLiteral("_rels/") + parte.mid(livroPastaDe(parte).size()) + QStringLiteral(".rels");
}

struct Relacao
{
    QString id, tipo, alvo;
};

std::vector<Relacao> livroRelacoes(zip_t *arquivo, const QString &parte, qint64 limite)
{
    std::vector<Relacao> relacoes;
    const std::optional<QByteArray> dados = livroLeParte(arquivo, livroRelsDe(parte), limite);
    if (!dados)
        return relacoes;
    pugi::xml_document doc;
    livroAnalisa(doc, *dados, livroRelsDe(parte));
    const QString pasta = livroPastaDe(parte);
    for (pugi::xml_node r = doc.document_element().first_child(); r; r = r.next_sibling()) {
        if (r.type() != pugi::node_element || !livroE(r, "Relationship"))
            continue;
        if (QString::fromUtf8(r.attribute("TargetMode").value()).compare(QLatin1String("External"), Qt::CaseInsensitive) == 0)
            continue;
        relacoes.push_back({livroTexto(r.attribute("Id").value()), livroTexto(r.attribute("Type").value()),
                            livroResolve(pasta, livroTexto(r.attribute("Target").value()))});
    }
    return relacoes;
}

// Transitional and strict packages name relationship types in different namespaces that end
// alike.
QString livroAlvoPorTipo(const std::vector<Relacao> &relacoes, const char *fimTipo)
{
    for (const Relacao &r : relacoes)
        if (r.tipo.endsWith(QLatin1String(fimTipo)))
            return r.alvo;
    return {};
}

// ---- cells ----

// Column letters past the sheet's last column refuse the file, as a row past the last does: read
// as no reference, the cell would land in the column after the one before it.
[[noreturn]] void livroPassaUltimaColuna(const char *ref)
{
    throw WorkbookError(WorkbookError::Kind::BeyondLastRow, QStringLiteral("a cell past the last column: ") + livroTexto(ref));
}

// A column letter in either case, 1 for A; 0 for anything else. Other programs write "c5" for C5.
int livroLetra(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 1;
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 1;
    return 0;
}

// "BC12" (or "bc12") -> column 55, row 12; false for anything else. A reference past the sheet's
// last row or column is refused with the file.
bool livroReferencia(const char *ref, int &linha, int &coluna)
{
    int c = 0, r = 0;
    const char *p = ref;
    while (livroLetra(*p)) {
        c = c * 26 + livroLetra(*p);
        if (c > LastColumn)
            livroPassaUltimaColuna(ref);
        ++p;
    }
    if (p == ref || *p < '1' || *p > '9')
        return false;
    while (*p >= '0' && *p <= '9') {
        r = r * 10 + (*p - '0');
        if (r > LastRow)
            throw WorkbookError(WorkbookError::Kind::BeyondLastRow, QStringLiteral("a cell past the last row: ") + livroTexto(ref));
        ++p;
    }
    if (*p)
        return false;
    linha = r;
    coluna = c;
    return true;
}

// The column letters alone ("B" of "B7"), for a cell written without its row.
bool livroSoColuna(const char *ref, int &coluna)
{
    int c = 0;
    const char *p = ref;
    // Checked letter by letter, before many letters could overflow the count.
    while (livroLetra(*p)) {
        c = c * 26 + livroLetra(*p++);
        if (c > LastColumn)
            livroPassaUltimaColuna(ref);
    }
    if (p == ref || *p)
        return false;
    coluna = c;
    return true;
}

bool livroFormatoData(int id, const QString &codigo)
{
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    if (codigo.isEmpty())
        return false;
    // A custom format is a date when it shows a date or time part outside quoted text, escapes
    // and [colour] brackets.
    bool aspas = false;
    for (qsizetype i = 0; i < codigo.size(); ++i) {
        const QChar ch = codigo.at(i);
        if (ch == u'"') {
            aspas = !aspas;
        } else if (aspas) {
            continue;
        } else if (ch == u'\\' || ch == u'_' || ch == u'*') {
            ++i;
        } else if (ch == u'[') {
            const qsizetype fim = codigo.indexOf(u']', i);
            const QString dentro = codigo.mid(i + 1, fim - i - 1).toLower();
            if (dentro == QLatin1String("h") || dentro == QLatin1String("hh") || dentro == QLatin1String("m")
                || dentro == QLatin1String("mm") || dentro == QLatin1String("s") || dentro == QLatin1String("ss"))
                return true;
            if (fim < 0)
                break;
            i = fim;
        } else if (QStringLiteral("dmyhsDMYHS").contains(ch)) {
            return true;
        }
    }
    return false;
}

// Calls f on each element child of pai with that local name, in order; none for a null pai.
template <typename F>
void livroCadaFilho(const pugi::xml_node &pai, const char *local, F &&f)
{
    for (pugi::xml_node n = pai.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && livroE(n, local))
            f(n);
}

// An optional part (styles, shared strings) parsed into doc; false when the package has none.
bool livroParteOpcional(zip_t *arquivo, const QString &parte, qint64 limite, pugi::xml_document &doc)
{
    if (parte.isEmpty())
        return false;
    const std::optional<QByteArray> dados = livroLeParte(arquivo, parte, limite);
    if (!dados)
        return false;
    livroAnalisa(doc, *dados, parte);
    return true;
}

// For each cell style (its index in cellXfs), whether it shows a date.
std::vector<bool> livroEstilosData(zip_t *arquivo, const QString &parte, qint64 limite)
{
    std::vector<bool> datas;
    pugi::xml_document doc;
    if (!livroParteOpcional(arquivo, parte, limite, doc))
        return datas;
    std::map<int, QString> codigos;
    livroCadaFilho(livroFilho(doc.document_element(), "numFmts"), "numFmt", [&](const pugi::xml_node &f) {
        codigos[f.attribute("numFmtId").as_int()] = livroTexto(f.attribute("formatCode").value());
    });
    livroCadaFilho(livroFilho(doc.document_element(), "cellXfs"), "xf", [&](const pugi::xml_node &xf) {
        const int id = xf.attribute("numFmtId").as_int();
        const auto c = codigos.find(id);
        datas.push_back(livroFormatoData(id, c == codigos.end() ? QString() : c->second));
    });
    return datas;
}

std::vector<QString> livroTextosPartilhados(zip_t *arquivo, const QString &parte, qint64 limite)
{
    std::vector<QString> textos;
    pugi::xml_document doc;
    if (!livroParteOpcional(arquivo, parte, limite, doc))
        return textos;
    livroCadaFilho(doc.document_element(), "si", [&](const pugi::xml_node &si) { textos.push_back(livroTextoRico(si)); });
    return textos;
}

// Where the sheet's XML starts the first row beyond the cap, found as its bytes arrive, so that
// the part is unpacked and parsed no further than the rows used. Comments, CDATA sections and
// processing instructions are stepped over; a row without its number follows the one before it.
// The bytes are looked at once each, however they arrive.
class LivroCorteLinhas
{
public:
    explicit LivroCorteLinhas(int limite) : m_limite(limite) {}

    // The offset in dados (the bytes so far, each call with more) of the start tag of the first
    // row beyond the cap; -1 while there is none yet.
    qsizetype procura(const QByteArray &dados)
    {
        const char *p = dados.constData();
        const qsizetype n = dados.size();
        while (m_pos < n) {
            if (m_fim) {
                // Inside a comment, CDATA section or processing instruction: to its end.
                const qsizetype e = dados.indexOf(m_fim, m_pos);
                const qsizetype tamanho = qsizetype(std::strlen(m_fim));
                if (e < 0) {
                    m_pos = std::max(m_pos, n - tamanho + 1);
                    return -1;
                }
                m_pos = e + tamanho;
                m_fim = nullptr;
            } else if (m_tag >= 0) {
                // Inside a tag: to the first '>' outside a quoted value.
                for (; m_pos < n; ++m_pos) {
                    const char c = p[m_pos];
                    if (m_aspas)
                        m_aspas = c == m_aspas ? 0 : m_aspas;
                    else if (c == '"' || c == '\'')
                        m_aspas = c;
                    else if (c == '>')
                        break;
                }
                if (m_pos >= n)
                    return -1;
                const qsizetype inicio = std::exchange(m_tag, -1);
                ++m_pos;
                if (linhaAlemDoLimite(dados, inicio, m_pos - 1))
                    return inicio;
            } else {
                const qsizetype lt = dados.indexOf('<', m_pos);
                if (lt < 0) {
                    m_pos = n;
                    return -1;
                }
                m_pos = lt;
                const QByteArrayView resto(p + lt, n - lt);
                bool incompleto = false;
                for (const auto &[inicio, fim] : {std::pair{"<!--", "-->"}, std::pair{"<![CDATA[", "]]>"}, std::pair{"<?", "?>"}}) {
                    const QByteArrayView i(inicio);
                    if (resto.startsWith(i)) {
                        m_fim = fim;
                        m_pos = lt + i.size();
                        break;
                    }
                    incompleto = incompleto || i.startsWith(resto);
                }
                if (m_fim)
                    continue;
                if (incompleto)
                    return -1; // too few bytes yet to tell what starts here
                m_tag = lt;
                m_aspas = 0;
                ++m_pos;
            }
        }
        return -1;
    }

private:
    // Whether the tag from inicio ('<') to fim ('>') starts a row beyond the cap, counting it.
    bool linhaAlemDoLimite(const QByteArray &dados, qsizetype inicio, qsizetype fim)
    {
        const char *p = dados.constData();
        if (p[inicio + 1] == '/' || p[inicio + 1] == '!')
            return false;
        qsizetype fimNome = inicio + 1;
        while (fimNome < fim && !std::isspace(uchar(p[fimNome])) && p[fimNome] != '/')
            ++fimNome;
        QByteArrayView nome(p + inicio + 1, fimNome - inicio - 1);
        if (const qsizetype dois = nome.lastIndexOf(':'); dois >= 0)
            nome = nome.sliced(dois + 1);
        if (nome != QByteArrayView("row"))
            return false;
        qint64 linha = atributoR(QByteArrayView(p + fimNome, fim - fimNome));
        if (linha <= 0)
            linha = m_linha + 1;
        if (linha > LastRow)
            throw WorkbookError(WorkbookError::Kind::BeyondLastRow, QStringLiteral("a row past the last row: ") + QString::number(linha));
        m_linha = int(linha);
        return linha > m_limite;
    }

    // The number an "r" attribute holds among a tag's attributes, one past the last row for any
    // larger; 0 when there is none.
    static qint64 atributoR(QByteArrayView atributos)
    {
        qsizetype i = 0;
        const qsizetype n = atributos.size();
        while (i < n) {
            while (i < n && (std::isspace(uchar(atributos[i])) || atributos[i] == '/'))
                ++i;
            const qsizetype inicio = i;
            while (i < n && atributos[i] != '=' && !std::isspace(uchar(atributos[i])))
                ++i;
            const QByteArrayView nome = atributos.sliced(inicio, i - inicio);
            while (i < n && (std::isspace(uchar(atributos[i])) || atributos[i] == '='))
                ++i;
            if (i >= n || (atributos[i] != '"' && atributos[i] != '\''))
                return 0;
            const char aspas = atributos[i++];
            const qsizetype fim = atributos.indexOf(aspas, i);
            if (fim < 0)
                return 0;
            if (nome == QByteArrayView("r")) {
                const QByteArrayView valor = atributos.sliced(i, fim - i).trimmed();
                qint64 n = 0;
                for (const char c : valor) {
                    if (c < '0' || c > '9')
                        return 0;
                    n = std::min<qint64>(n * 10 + (c - '0'), qint64(LastRow) + 1);
                }
                return n;
            }
            i = fim + 1;
        }
        return 0;
    }

    int m_limite;
    qsizetype m_pos = 0;      // where the next look starts
    const char *m_fim = nullptr; // the end awaited of a comment, CDATA section or instruction
    qsizetype m_tag = -1;     // the '<' of a tag whose end is awaited
    char m_aspas = 0;         // the quote of a value open in that tag
    int m_linha = 0;
};

struct LeitorFolha
{
    const std::vector<QString> &partilhados;
    const std::vector<bool> &estilosData;
    bool data1904 = false;

    Cell celula(const pugi::xml_node &c) const
    {
        Cell cel;
        const char *tipo = c.attribute("t").value();
        cel.formula = bool(livroFilho(c, "f"));
        const pugi::xml_node v = livroFilho(c, "v");
        const QString valor = livroTexto(v.child_value());
        if (std::strcmp(tipo, "inlineStr") == 0) {
            if (pugi::xml_node is = livroFilho(c, "is")) {
                cel.kind = Cell::Kind::Text;
                cel.text = livroTextoRico(is);
            }
            return cel;
        }
        // No value, or an empty one where a number or a shared text should be: a formula never
        // computed (several producers write <v></v> for it), or no value at all.
        if (!v || (valor.trimmed().isEmpty() && std::strcmp(tipo, "str") != 0 && std::strcmp(tipo, "e") != 0))
            return cel;
        if (std::strcmp(tipo, "s") == 0) {
            bool ok = false;
            const qlonglong i = valor.trimmed().toLongLong(&ok);
            if (ok && i >= 0 && std::size_t(i) < partilhados.size()) {
                cel.kind = Cell::Kind::Text;
                cel.text = partilhados[std::size_t(i)];
            } else {
                cel.kind = Cell::Kind::Error;
                cel.text = QStringLiteral("#REF!");
            }
        } else if (std::strcmp(tipo, "str") == 0) {
            cel.kind = Cell::Kind::Text;
            cel.text = livroDesfazEscapes(valor);
        } else if (std::strcmp(tipo, "b") == 0) {
            cel.kind = Cell::Kind::Boolean;
            cel.number = valor.trimmed() == QLatin1String("1") ? 1 : 0;
        } else if (std::strcmp(tipo, "e") == 0) {
            cel.kind = Cell::Kind::Error;
            cel.text = valor;
        } else if (std::strcmp(tipo, "d") == 0) {
            // The date and time as written, counted in plain days: no time zone moves it.
            QDateTime dt = QDateTime::fromString(valor.trimmed(), Qt::ISODate);
            if (dt.isValid()) {
                cel.kind = Cell::Kind::Date;
                dt = QDateTime(dt.date(), dt.time(), Qt::UTC);
                const QDateTime origem(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
                cel.number = double(origem.msecsTo(dt)) / 86400000.0;
            } else {
                cel.kind = Cell::Kind::Error;
                cel.text = QStringLiteral("#VALUE!");
            }
        } else {
            bool ok = false;
            const double n = valor.trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(n)) {
                cel.kind = Cell::Kind::Error;
                cel.text = QStringLiteral("#VALUE!");
                return cel;
            }
            const int estilo = c.attribute("s").as_int(0);
            const bool data = estilo >= 0 && std::size_t(estilo) < estilosData.size() && estilosData[std::size_t(estilo)];
            cel.kind = data ? Cell::Kind::Date : Cell::Kind::Number;
            cel.number = data && data1904 ? n + 1462 : n;
        }
        return cel;
    }

    void le(const pugi::xml_node &dadosFolha, Sheet &folha, int limite) const
    {
        int linhaAnterior = 0;
        for (pugi::xml_node row = dadosFolha.first_child(); row; row = row.next_sibling()) {
            if (row.type() != pugi::node_element || !livroE(row, "row"))
                continue;
            // A row without its number follows the one before it; so does a cell in its row. No row
            // goes past the sheet's last, numbered or counted.
            const long long numero = row.attribute("r").as_llong(0);
            const long long linha64 = numero > 0 ? numero : linhaAnterior + 1LL;
            if (linha64 > LastRow)
                throw WorkbookError(WorkbookError::Kind::BeyondLastRow,
                                    QStringLiteral("a row past the last row: ") + QString::number(linha64));
            const int linha = int(linha64);
            linhaAnterior = linha;
            int colunaAnterior = 0;
            for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
                if (c.type() != pugi::node_element || !livroE(c, "c"))
                    continue;
                int r = linha, coluna = 0;
                const char *ref = c.attribute("r").value();
                // A cell without its reference follows the one before it; one whose reference
                // names no cell would land there too, in a column nobody wrote it in.
                if (!*ref)
                    coluna = colunaAnterior + 1;
                else if (!(livroReferencia(ref, r, coluna) || livroSoColuna(ref, coluna)))
                    throw WorkbookError(WorkbookError::Kind::BadReference,
                                        QStringLiteral("the cell reference %1 of sheet %2 names no cell").arg(livroTexto(ref), folha.name),
                                        folha.name, livroTexto(ref));
                if (coluna > LastColumn)
                    throw WorkbookError(WorkbookError::Kind::BeyondLastRow,
                                        QStringLiteral("a cell past the last column in row ") + QString::number(r));
                colunaAnterior = coluna;
                if (limite > 0 && r > limite) {
                    folha.rowsBeyondCap = true;
                    continue;
                }
                folha.set(r, coluna, celula(c));
            }
        }
    }
};

Sheet livroLePrimeiraFolha(zip_t *arquivo, const ReadOptions &opcoes)
{
    const qint64 limite = opcoes.maxPartBytes;
    QString parteLivro = livroAlvoPorTipo(livroRelacoes(arquivo, QString(), limite), "/officeDocument");
    if (parteLivro.isEmpty())
        parteLivro = QStringLiteral("xl/workbook.xml");
    const std::optional<QByteArray> dadosLivro = livroLeParte(arquivo, parteLivro, limite);
    if (!dadosLivro)
        throw WorkbookError(WorkbookError::Kind::NotAWorkbook, QStringLiteral("no workbook part"));
    pugi::xml_document livro;
    livroAnalisa(livro, *dadosLivro, parteLivro);
    const pugi::xml_node raiz = livro.document_element();

    const std::vector<Relacao> relacoes = livroRelacoes(arquivo, parteLivro, limite);
    // The first sheet listed that is a worksheet: a chart or dialog sheet may stand before it.
    // A sheet's relationship id is its one namespaced "id" attribute (r:id in either namespace).
    pugi::xml_node primeira;
    QString parteFolha;
    bool algumaFolha = false;
    if (pugi::xml_node folhas = livroFilho(raiz, "sheets"))
        for (pugi::xml_node f = livroFilho(folhas, "sheet"); f && !primeira; f = f.next_sibling()) {
            if (f.type() != pugi::node_element || !livroE(f, "sheet"))
                continue;
            algumaFolha = true;
            QString id;
            for (pugi::xml_attribute a = f.first_attribute(); a; a = a.next_attribute())
                if (std::strchr(a.name(), ':') && std::strcmp(livroNomeLocal(a.name()), "id") == 0)
                    id = livroTexto(a.value());
            for (const Relacao &r : relacoes)
                if (r.id == id && !r.alvo.isEmpty() && r.tipo.endsWith(QLatin1String("/worksheet"))) {
                    primeira = f;
                    parteFolha = r.alvo;
                }
        }
    if (!algumaFolha)
        throw WorkbookError(WorkbookError::Kind::NotAWorkbook, QStringLiteral("the workbook lists no sheet"));
    if (!primeira)
        throw WorkbookError(WorkbookError::Kind::NoWorksheet, QStringLiteral("the workbook has no worksheet"));
    bool data1904 = false;
    if (pugi::xml_node pr = livroFilho(raiz, "workbookPr")) {
        const QString v = livroTexto(pr.attribute("date1904").value());
        data1904 = v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }


    const std::vector<QString> partilhados = livroTextosPartilhados(arquivo, livroAlvoPorTipo(relacoes, "/sharedStrings"), limite);
    const std::vector<bool> estilos = livroEstilosData(arquivo, livroAlvoPorTipo(relacoes, "/styles"), limite);

    LivroParte parte(arquivo, parteFolha, limite);
    if (!parte.existe())
        throw WorkbookError(WorkbookError::Kind::NotAWorkbook, QStringLiteral("missing sheet part ") + parteFolha);
    bool cortada = false;
    QByteArray dadosFolha;
    if (opcoes.maxRows > 0) {
        // Only as far as the first row beyond the cap: the rest is neither unpacked nor parsed.
        LivroCorteLinhas corte(opcoes.maxRows);
        dadosFolha = parte.tudo([&](const QByteArray &dados) {
            const qsizetype c = corte.procura(dados);
            if (c >= 0)
                cortada = true;
            return c;
        });
    } else {
        dadosFolha = parte.tudo();
    }
    pugi::xml_document folhaXml;
    // A sheet cut before its end leaves its sheet data and worksheet open: that is all the parser
    // may complain of.
    livroAnalisa(folhaXml, dadosFolha, parteFolha, cortada);
    const pugi::xml_node dados = livroFilho(folhaXml.document_element(), "sheetData");
    if (!livroE(folhaXml.document_element(), "worksheet"))
        throw WorkbookError(WorkbookError::Kind::NotAWorkbook, QStringLiteral("the first sheet is not a worksheet"));

    Sheet folha;
    folha.name = livroTexto(primeira.attribute("name").value());
    LeitorFolha{partilhados, estilos, data1904}.le(dados, folha, opcoes.maxRows);
    folha.rowsBeyondCap = folha.rowsBeyondCap || cortada;
    return folha;
}

const Cell &livroCelulaAusente()
{
    static const Cell ausente;
    return ausente;
}

} // namespace

Sheet readFirstSheet(const QByteArray &bytes, const ReadOptions &options)
{
    ZipHandle arquivo = livroAbreZip(bytes, options.maxTotalBytes);
    return livroLePrimeiraFolha(arquivo.get(), options);
}

Sheet readFirstSheet(const QString &path, const ReadOptions &options)
{
    QFile ficheiro(path);
    if (!ficheiro.open(QIODevice::ReadOnly))
        throw WorkbookError(WorkbookError::Kind::NotAWorkbook, QStringLiteral("cannot open ") + path);
    // Packed, a workbook is smaller than what it unpacks into.
    if (ficheiro.size() > options.maxTotalBytes)
        throw WorkbookError(WorkbookError::Kind::TooLarge, QStringLiteral("the workbook is too large: ") + path);
    return readFirstSheet(ficheiro.readAll(), options);
}

const Cell &Sheet::cell(int row, int column) const
{
    const auto r = m_cells.find(row);
    if (r == m_cells.end())
        return livroCelulaAusente();
    const auto c = r->second.find(column);
    return c == r->second.end() ? livroCelulaAusente() : c->second;
}

QString Cell::asText(const QLocale &locale) const
{
    switch (kind) {
    case Kind::Absent:
        return {};
    case Kind::Text:
    case Kind::Error:
        return text;
    case Kind::Boolean:
        return number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Kind::Number: {
        QLocale escritor = locale;
        escritor.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
        return escritor.toString(number, 'G', 15);
    }
    case Kind::Date: {
        const QDateTime origem(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
        const QDateTime quando = origem.addMSecs(qint64(std::llround(number * 86400000.0)));
        if (quando.time() == QTime(0, 0))
            return locale.toString(quando.date(), QLocale::ShortFormat);
        return locale.toString(quando, QLocale::ShortFormat);
    }
    }
    return {};
}

std::optional<double> Cell::asNumber(const QLocale &locale) const
{
    if (kind == Kind::Number)
        return number;
    if (kind != Kind::Text)
        return std::nullopt;
    QLocale leitor = locale;
    leitor.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double n = leitor.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(n))
        return std::nullopt;
    return n;
}

} // namespace office
