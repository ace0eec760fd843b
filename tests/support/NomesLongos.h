#pragma once

#include "common/Linguagens2.h"
#include "platform/print/PrintSurface.h"
#include "support/PdfPages.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <array>
#include <vector>

// Names of works and sites of every length a printout's head is asked to hold, and what a head
// printed with one of them spoils, read back from the PDF as a reader shows it.
namespace nomeslongos {

// From a name every head holds on one line to the longest a budget's property keeps.
inline const std::vector<int> Comprimentos{60, 90, 120, 150, 200, 255};

// A name of exactly comprimento characters in capitals, as works are often named and the widest
// a head is given, whose words are numbered, so that each one can be looked for on the paper; its
// last word, "Xfim", is found nowhere else.
inline QString Nome(int comprimento)
{
    QString nome;
    for (int k = 1; nome.size() < comprimento; ++k)
        nome += QStringLiteral("REABILITAÇÃO DO BLOCO B%1 ").arg(k);
    nome = nome.left(comprimento - 5);
    if (nome.endsWith(QLatin1Char(' ')))
        nome[nome.size() - 1] = QLatin1Char('x');
    return nome + QStringLiteral(" Xfim");
}

// A head's place, owner and reference, each of comprimento characters, in words of their own
// numbered as the name's are ("RUA DO BAIRRO N1", "CONSTRUÇÕES DO NORTE D1", "REF-2027-R1"), each
// ending in a word found nowhere else ("Lfim", "Dfim", "Rfim").
struct Cabecalho
{
    QString local, dono, referencia;
};
inline QString Texto(const QString &palavras, int comprimento, const QString &fim)
{
    QString texto;
    for (int k = 1; texto.size() < comprimento; ++k)
        texto += palavras.arg(k) + QLatin1Char(' ');
    texto = texto.left(comprimento - int(fim.size()) - 1);
    if (texto.endsWith(QLatin1Char(' ')))
        texto[texto.size() - 1] = QLatin1Char('x');
    return texto + QLatin1Char(' ') + fim;
}
inline Cabecalho Linhas(int comprimento)
{
    return {Texto(QStringLiteral("RUA DO BAIRRO N%1"), comprimento, QStringLiteral("Lfim")),
            Texto(QStringLiteral("CONSTRUÇÕES DO NORTE D%1"), comprimento, QStringLiteral("Dfim")),
            Texto(QStringLiteral("REF-2027-R%1"), comprimento, QStringLiteral("Rfim"))};
}

// The date a head is given beside its long lines.
inline const QString Data = QStringLiteral("29/dez/2026");

// The print dialog's head lines as a printout is given them: the works' name, its place, owner
// and reference each of comprimento characters after their labels, and the date.
template<std::size_t N>
void PreencheCabecalho(std::array<QString, N> &cabecalho, int comprimento)
{
    const Cabecalho c = Linhas(comprimento);
    cabecalho[2] = Linguagens2::Traduz(3025) + Nome(comprimento);
    cabecalho[3] = Linguagens2::Traduz(3026) + c.local;
    cabecalho[4] = Linguagens2::Traduz(3027) + c.dono;
    cabecalho[5] = QStringLiteral("Ref: ") + c.referencia;
    cabecalho[6] = Linguagens2::Traduz(4084) + Data;
}
// What of those lines a reader looks for on the paper: the name, the place, the owner and, where
// the head prints them, the reference and the date.
inline QStringList TextosCabecalho(int comprimento, bool referencia = true)
{
    const Cabecalho c = Linhas(comprimento);
    QStringList textos{Nome(comprimento), c.local, c.dono};
    if (referencia)
        textos << c.referencia << Data;
    return textos;
}

// What a printer would spoil on the pages of the file (a text in the margin it cannot print, a
// rule through a text, two texts over each other), and each word of the texts that is not on the
// paper, unless a word ending in "…" says where its text was cut.
inline QStringList Faltas(const QString &caminho, const QStringList &textos)
{
    const QList<pdfcheck::Page> paginas = pdfcheck::pages(caminho);
    if (paginas.isEmpty())
        return {QStringLiteral("the file cannot be read")};
    QStringList faltas = pdfcheck::layoutFaults(paginas);
    QSet<QString> palavras;
    QStringList cortadas;
    // A word wider than its box is broken over its lines: its pieces follow one another.
    QString corrido;
    for (const pdfcheck::Page &p : paginas)
        for (const pdfcheck::Word &w : p.words) {
            palavras.insert(w.text);
            corrido += w.text;
            if (w.text.endsWith(QChar(0x2026)))
                cortadas << w.text.chopped(1);
        }
    for (const QString &texto : textos) {
        const QStringList suas = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < suas.size(); ++i) {
            const QString &palavra = suas[i];
            if (palavras.contains(palavra) || corrido.contains(palavra))
                continue;
            // Cut at this word or at one before it, the rest of the text is not looked for.
            const auto cortadaAqui = [&](const QString &c) {
                return std::any_of(suas.begin(), suas.begin() + i + 1, [&](const QString &p) { return p.startsWith(c); });
            };
            if (std::any_of(cortadas.begin(), cortadas.end(), cortadaAqui))
                break;
            faltas << QStringLiteral("\"%1\" of \"%2\" is not on the paper, and no \"…\" says it was cut").arg(palavra, texto.left(40));
        }
    }
    faltas.removeDuplicates();
    return faltas;
}
inline QStringList Faltas(const QString &caminho, const QString &nome)
{
    return Faltas(caminho, QStringList{nome});
}

// A word of a name wider than any box (a name typed without blanks), with a name of comprimento
// characters after it.
inline const QString PalavraLonga = QStringLiteral("REABILITAÇÃOEAMPLIAÇÃODOEDIFÍCIODEHABITAÇÃOECOMÉRCIODOLOTE7");
inline QString NomeComPalavraLonga(int comprimento)
{
    return PalavraLonga + QLatin1Char(' ') + Nome(comprimento - int(PalavraLonga.size()) - 1);
}

// Where the file narrows a text past where it reads, and where a word wider than its box, broken
// over the box's lines, reads with a blank inside it: two words side by side on one line that
// join into a piece of the word.
inline QStringList Ilegiveis(const QString &caminho, const QList<pdfcheck::Page> &paginas, const QString &palavra = PalavraLonga)
{
    QStringList faltas;
    for (const double e : pdfcheck::narrowings(caminho))
        if (e < 100 * print::NarrowestFit - 0.01)
            faltas << QStringLiteral("a text narrowed to %1 %").arg(e);
    for (const pdfcheck::Page &p : paginas)
        for (const pdfcheck::Word &a : p.words)
            for (const pdfcheck::Word &b : p.words)
                if (&a != &b && std::abs(a.yMin - b.yMin) < 1 && b.xMin > a.xMax && b.xMin - a.xMax < a.yMax - a.yMin
                    && palavra.contains(a.text + b.text) && palavra.contains(a.text) && palavra.contains(b.text))
                    faltas << QStringLiteral("\"%1\" and \"%2\" side by side on one line: a blank inside \"%3\"").arg(a.text, b.text, palavra);
    return faltas;
}

} // namespace nomeslongos
