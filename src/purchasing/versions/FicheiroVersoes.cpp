/*
 * Writes the versions map's model out to two kinds of file. CriaFicheiroAutos fills a temporary
 * measurement database through ficheiroVersoesLinha, commits and closes it, and only then gives it
 * the requested name. ExportaLivro lays the same model lines out in a workbook, where the price
 * columns get a format and a heading but no values. Both report failure by throwing, so the caller
 * must catch.
 */
#include "purchasing/versions/FicheiroVersoes.h"

#include "budget/quantities/FicheiroAutos.h"
#include "common/Globais.h"
#include "platform/db/Database.h"
#include "platform/office/Workbook.h"
#include "purchasing/maps/ModeloMapaComparativo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <stdexcept>

namespace {

// Texts of the measurement file are never stored empty.
QString ficheiroVersoesTexto(const QString &texto, int comprimento = -1)
{
    // A negative length means no cut. With a length of 5, "metros" becomes "metro", and an empty
    // text becomes one space.
    const QString t = comprimento < 0 ? texto : texto.left(comprimento);
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

void ficheiroVersoesLinha(db::Database &autos, qint64 ordem, const QString &art, const QString &descricao, const QString &unidade,
                          double quantidade, double preco, bool bold)
{
    // Capitulo is 1 on every row written here; whether a map line is a chapter shows only in Bold.
    autos.execute(db::Replacement::creator("a new measurement file gets the version's lines"), QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Unidade, Quantidade, PrecoUnitario, Capitulo, Bold) "
                                 "VALUES (?, ?, ?, ?, ?, ?, 1, ?)"),
                  {db::Value(ordem), ficheiroVersoesTexto(art), ficheiroVersoesTexto(descricao), ficheiroVersoesTexto(unidade, 5),
                   db::Value(quantidade), db::Value(preco), db::Value(bold)});
}

} // namespace

namespace FicheiroVersoes {

void CriaFicheiroAutos(const ModeloMapaComparativo &modelo, int versao, const QString &nomeMapa, const QString &caminho)
{
    // Also turns away the negative index that stands for no awarded version.
    if (versao < 0 || versao >= int(modelo.propostas().size()))
        throw std::invalid_argument("no such version");
    if (QFileInfo::exists(caminho))
        throw std::runtime_error("the file exists");
    const QFileInfo destino(caminho);
    // Placed in the destination's own folder, so the final rename does not have to move data
    // between drives; the UUID keeps two runs from meeting on one name.
    const QString temporario =
        destino.absoluteDir().filePath(QStringLiteral(".") + destino.fileName() + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128));
    try {
        BasesDeDados::CriarFicheiroAutos(temporario);
        {
            db::Database autos = db::Database::open(temporario);
            // One transaction for all the rows: an error midway commits none of them.
            db::Transaction t(autos);
            ficheiroVersoesLinha(autos, 1, QString(), QStringLiteral("Fornecimento: ") + nomeMapa.toUpper(), QString(), 0, 0, false);
            ficheiroVersoesLinha(autos, 1, QString(), QStringLiteral("Fornecedor: ") + modelo.propostas()[std::size_t(versao)].empresa.toUpper(),
                                 QString(), 0, 0, false);
            qint64 ordem = 2;
            for (const auto &l : modelo.linhas()) {
                // The version's value as stored, in the display currency, back to escudos.
                const auto &p = l.propostas[std::size_t(versao)];
                // With a divisor of 200.482, for instance, a stored 10 is written as 2004.82. A
                // line the version has not priced gets 0.
                const double preco = p.preco ? *p.preco * DivisorMoeda : 0;
                ficheiroVersoesLinha(autos, ordem++, l.art, l.descricao, l.unidade, l.quantidade.value_or(0), preco, l.capitulo);
            }
            t.commit();
            // Closed before the rename and before any removal, since Windows refuses both on a
            // file held open.
            autos.close();
        }
        // The name is taken only by a whole file, and never over one that appeared meanwhile.
        if (!QFile::rename(temporario, caminho))
            throw std::runtime_error("the file could not take its name");
    } catch (...) {
        // Reached from any step above, even when the temporary file was not yet made; the removal
        // then simply fails and the first error still goes on.
        QFile::remove(temporario);
        throw;
    }
}

void ExportaLivro(const ModeloMapaComparativo &modelo, const QString &caminho)
{
    using Formato = office::CellFormat;
    office::WorkbookWriter livro;
    // The lines go to every other sheet row from row 4; row 2 stands for the grid's empty row.
    int folha = 4;
    for (const auto &l : modelo.linhas()) {
        livro.setText(folha, 1, l.art);
        livro.setText(folha, 2, l.descricao);
        livro.setText(folha, 3, l.unidade);
        // A missing quantity leaves the cell blank instead of showing 0.
        if (l.quantidade)
            livro.setNumber(folha, 4, *l.quantidade);
        // Line n, counted from 0, lands on row 4 + 2n: the third line is on row 8.
        folha += 2;
    }
    livro.hideGridlines();
    // The quotes make the symbol literal text in the number format: for "€" the result is #,##0.00
    // "€".
    const QString moeda = QStringLiteral("#,##0.00 \"%1\"").arg(SimboloMoeda.trimmed());
    const double larguras[] = {-1, 30, 6, 10, 10, 10};
    for (int c = 1; c <= 6; ++c) {
        Formato f;
        f.fontSize = 9;
        f.borderRight = true;
        // Each column draws its right edge, so only the first needs a left one to close the table.
        f.borderLeft = c == 1;
        if (c == 1)
            f.vertical = Formato::Vertical::Top;
        if (c == 2)
            f.wrap = true;
        if (c == 4)
            f.horizontal = Formato::Horizontal::Right;
        if (c >= 5)
            f.numberFormat = moeda;
        livro.setColumn(c, larguras[c - 1], f);
    }
    Formato cabecalho;
    cabecalho.horizontal = Formato::Horizontal::Centre;
    cabecalho.bold = true;
    cabecalho.borderBottom = true;
    livro.setRowFormat(1, 1, 6, cabecalho);
    const QString titulos[] = {QStringLiteral("Artº"),       QStringLiteral("Descrição"),   QStringLiteral("Un"),
                               QStringLiteral("Quantidade"), QStringLiteral("P. Unitário"), QStringLiteral("P. Artigo")};
    for (int c = 1; c <= 6; ++c)
        livro.setText(1, c, titulos[c - 1]);
    livro.save(caminho);
}

} // namespace FicheiroVersoes
