/*
 * Loads the help documents from the program's resources and finds stretches of text in them. Each
 * document is parsed on first request and kept, so the returned references stay valid while the
 * program runs. The window help is divided by paragraphs that hold only a window name, the guide
 * by backslash markers. Seccao and Entradas return character positions, not text, for use on the
 * same document.
 */
#include "help/DocumentosAjuda.h"

#include "platform/rtf/RtfReader.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

// Resources of a static library are registered by name, outside any namespace.
static void documentosRegistaRecursos()
{
    // A linker may leave out the resource code of a static library that nothing refers to; this
    // call refers to it. It must run before the first file is opened.
    Q_INIT_RESOURCE(DocumentosAjuda);
}

namespace DocumentosAjuda {

namespace {

// A file that cannot be opened gives an empty document, never a null pointer, so callers
// dereference without a test.
std::unique_ptr<QTextDocument> documentosLe(const QString &recurso)
{
    documentosRegistaRecursos();
    auto documento = std::make_unique<QTextDocument>();
    QFile ficheiro(recurso);
    if (ficheiro.open(QIODevice::ReadOnly))
        rtf::read(ficheiro.readAll(), *documento);
    return documento;
}

bool documentosCabecalho(const QString &paragrafo)
{
    // The whole trimmed paragraph must be the name: "frmMain" heads a section, "frmMain opens" is
    // plain text.
    static const QRegularExpression nome(QStringLiteral("^frm\\w+$"), QRegularExpression::CaseInsensitiveOption);
    return nome.match(paragrafo.trimmed()).hasMatch();
}

// The next marker at or after de: a chapter's "\\T" (3 characters) or a section's "\T" (2).
std::optional<std::pair<int, int>> documentosMarcador(const QString &texto, int de)
{
    for (int k = texto.indexOf(QLatin1Char('\\'), de); k >= 0 && k + 1 < texto.size(); k = texto.indexOf(QLatin1Char('\\'), k + 1)) {
        // The longer marker is tested first. Moving on to its second backslash would make a
        // chapter look like a section.
        if (texto.at(k + 1) == QLatin1Char('\\') && k + 2 < texto.size() && texto.at(k + 2) == QLatin1Char('T'))
            return std::pair{k, 3};
        if (texto.at(k + 1) == QLatin1Char('T'))
            return std::pair{k, 2};
    }
    return std::nullopt;
}

} // namespace

QString NomeFicheiro(int idioma)
{
    static const char *const nomes[] = {"AjudaPT.rtf", "AjudaEN.rtf", "AjudaES.rtf", "AjudaFR.rtf"};
    return QString::fromLatin1(idioma >= 1 && idioma <= 4 ? nomes[idioma - 1] : nomes[0]);
}

const QTextDocument &Ajuda(int idioma)
{
    static std::unique_ptr<QTextDocument> documentos[4];
    // Any language outside 1 to 4 shares slot 0 with Portuguese, so that document is not parsed
    // twice.
    const int i = idioma >= 1 && idioma <= 4 ? idioma - 1 : 0;
    if (!documentos[i])
        documentos[i] = documentosLe(QStringLiteral(":/ajuda/") + NomeFicheiro(i + 1));
    return *documentos[i];
}

const QTextDocument &ComoFazer()
{
    static const std::unique_ptr<QTextDocument> guia = documentosLe(QStringLiteral(":/ajuda/ComoFazer.rtf"));
    return *guia;
}

QStringList Seccoes(const QTextDocument &documento)
{
    QStringList nomes;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next())
        if (documentosCabecalho(b.text()))
            nomes << b.text().trimmed();
    return nomes;
}

std::optional<Trecho> Seccao(const QTextDocument &documento, const QString &nome)
{
    QTextBlock b = documento.begin();
    while (b.isValid() && b.text().trimmed().compare(nome, Qt::CaseInsensitive) != 0)
        b = b.next();
    if (!b.isValid())
        return std::nullopt;
    Trecho trecho;
    // With "frmA", "abc" and "frmB" as paragraphs, the text starts at 5 and the next name at 9, so
    // the result is [5, 8), without the paragraph break. A name in the last paragraph gives an
    // empty stretch at its end.
    trecho.inicio = b.next().isValid() ? b.next().position() : b.position() + b.length() - 1;
    trecho.fim = documento.characterCount() - 1;
    for (QTextBlock c = b.next(); c.isValid(); c = c.next()) {
        if (documentosCabecalho(c.text())) {
            trecho.fim = c.position() - 1; // the paragraph break before the next name
            break;
        }
    }
    // Two names in a row would put the end one before the start; this makes the section empty
    // instead.
    trecho.fim = std::max(trecho.fim, trecho.inicio);
    return trecho;
}

QString NomeAjuda(const QString &janela, bool modoObras)
{
    if (modoObras && (janela == QLatin1String("frmMapasComparativos") || janela == QLatin1String("frmMapaCompEmpresas")))
        return janela + QLatin1Char('2');
    return janela;
}

std::vector<EntradaGuia> Entradas(const QTextDocument &documento)
{
    // Plain text has one character for each paragraph break, so offsets in it serve as document
    // positions.
    const QString texto = documento.toPlainText();
    std::vector<EntradaGuia> entradas;
    int p = 0;
    while (p < texto.size()) {
        const auto abre = documentosMarcador(texto, p);
        if (!abre)
            break;
        const auto [posicao, comprimento] = *abre;
        EntradaGuia entrada;
        entrada.capitulo = comprimento == 3;
        entrada.titulo.inicio = posicao + comprimento;
        const auto fecha = documentosMarcador(texto, entrada.titulo.inicio);
        // Whichever marker comes next closes the title. Without one the title runs to the end and
        // the loop stops.
        entrada.titulo.fim = fecha ? fecha->first : int(texto.size());
        p = fecha ? fecha->first + fecha->second : int(texto.size());
        if (!entrada.capitulo) {
            entrada.texto.inicio = p;
            const auto seguinte = documentosMarcador(texto, p);
            entrada.texto.fim = seguinte ? seguinte->first : int(texto.size());
            // In "\TUso\TTexto" the title is [2, 5) and the text [7, 12). The marker that ends a
            // text is not consumed, as it opens the next entry.
            p = entrada.texto.fim;
        }
        entradas.push_back(entrada);
    }
    return entradas;
}

} // namespace DocumentosAjuda
