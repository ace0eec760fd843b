#pragma once

#include "support/PdfPages.h"

#include <QSet>
#include <QString>
#include <QStringList>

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

// What a printer would spoil on the pages of the file (a text in the margin it cannot print, a
// rule through a text, two texts over each other), and each word of the name that is not on the
// paper when no "…" says where the name was cut.
inline QStringList Faltas(const QString &caminho, const QString &nome)
{
    const QList<pdfcheck::Page> paginas = pdfcheck::pages(caminho);
    if (paginas.isEmpty())
        return {QStringLiteral("the file cannot be read")};
    QStringList faltas = pdfcheck::layoutFaults(paginas);
    QSet<QString> palavras;
    bool reticencias = false;
    for (const pdfcheck::Page &p : paginas)
        for (const pdfcheck::Word &w : p.words) {
            palavras.insert(w.text);
            reticencias = reticencias || w.text.contains(QChar(0x2026));
        }
    if (!reticencias)
        for (const QString &palavra : nome.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!palavras.contains(palavra))
                faltas << QStringLiteral("\"%1\" of the name is not on the paper, and no \"…\" says it was cut").arg(palavra);
    faltas.removeDuplicates();
    return faltas;
}

} // namespace nomeslongos
