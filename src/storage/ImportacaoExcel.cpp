/*
 * Imports article rows from a workbook's first worksheet into a budget table. The sheet is read
 * into memory first, the caller confirms it by name, and one transaction then appends its rows,
 * numbered on from the highest Ordem found. A row passes an error check, a conversion to three
 * texts and a number, and a length check before its insert. The first refusal throws out of the
 * loop, so commit is not reached. The failing row and its cause are kept outside the try, where
 * the handlers can put them in the message.
 */
#include "storage/ImportacaoExcel.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/gravacao/FalhaLivro.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/db/DbError.h"
#include "platform/office/Workbook.h"
#include "storage/Ampulheta.h"

#include <QDebug>
#include <QStringList>

namespace BasesDeDados {

namespace {

// The scan reads rows 1 to 4999; fifty empty rows in a row end it.
constexpr int importacaoUltimaLinha = 4999;
constexpr int importacaoVaziasFim = 50;
// Column numbers count from 1, as importacaoCelula expects, and must stay consecutive: the checks
// loop from the first text column to the last.
constexpr int importacaoColunaArt = 1, importacaoColunaDescricao = 2, importacaoColunaUnidade = 3,
              importacaoColunaQuantidade = 4;
// The two limits act differently: a longer Art refuses the row, a longer Unidade is cut to fit.
constexpr qsizetype importacaoTamanhoArt = 30;
constexpr qsizetype importacaoTamanhoUnidade = 5;

QString importacaoCelula(int coluna)
{
    // Column 1 gives A and column 4 gives D; the arithmetic holds for single letters only.
    return QString(QChar(u'A' + (coluna - 1)));
}

// Why a row cannot be stored: an error in a text column; empty when it can. An error in the
// quantity is a quantity that is not a number.
QString importacaoCausa(const office::Sheet &folha, int linha)
{
    // Stops at the first error: with errors in B7 and C7, only B7 is reported.
    for (int c = importacaoColunaArt; c <= importacaoColunaUnidade; ++c) {
        const office::Cell &cel = folha.cell(linha, c);
        if (cel.isError())
            return Linguagens2::Traduz(5353).arg(importacaoCelula(c) + QString::number(linha), cel.text);
    }
    return {};
}

// The row's cells up to ultimaColuna that hold a formula whose value the file does not hold: the
// row goes in without them (a text empty, the quantity 0), and the user is told which they were.
QStringList importacaoSemValor(const office::Sheet &folha, int linha, int ultimaColuna = importacaoColunaQuantidade)
{
    QStringList celulas;
    for (int c = importacaoColunaArt; c <= ultimaColuna; ++c)
        if (folha.cell(linha, c).isUncomputedFormula())
            celulas << importacaoCelula(c) + QString::number(linha);
    return celulas;
}

ResultadoImportacao importacaoFalhou(int linha, const QString &causa)
{
    QString texto = Linguagens2::Traduz(1013);
    // A linha of 0 means that the failure belongs to no row, as when the query for the highest
    // Ordem fails; causa then stands alone, if there is one.
    if (linha > 0)
        texto += QStringLiteral("\r\r") + Linguagens2::Traduz(5351).arg(linha).arg(causa);
    else if (!causa.isEmpty())
        texto += QStringLiteral("\r\r") + causa;
    texto += QStringLiteral("\r\r") + Linguagens2::Traduz(1014) + u'\r' + Linguagens2::Traduz(1015);
    return {false, {texto, MensagensUtilizador::Aviso}};
}

struct LinhaImportada
{
    QString art, descricao, unidade;
    double quantidade = 0;
    bool tudoZero() const
    {
        // Tests the texts as importacaoLinha leaves them: cells 0, 0, 0, 0 arrive as " ", "0", " "
        // and 0 and match. An empty description arrives as a space, so it does not match.
        return art == QLatin1String(" ") && descricao == QLatin1String("0") && unidade == QLatin1String(" ") && quantidade == 0;
    }
};

LinhaImportada importacaoLinha(const office::Sheet &folha, int linha, const QLocale &local)
{
    LinhaImportada l;
    const QString a = folha.cell(linha, importacaoColunaArt).asText(local);
    const QString b = folha.cell(linha, importacaoColunaDescricao).asText(local);
    const QString c = folha.cell(linha, importacaoColunaUnidade).asText(local);
    // Empty and "0" both become one space here and in the unit, but a description keeps its "0",
    // which tudoZero looks for.
    l.art = a.isEmpty() || a == QLatin1String("0") ? QStringLiteral(" ") : a;
    l.descricao = b.isEmpty() ? QStringLiteral(" ") : b;
    l.unidade = c.isEmpty() || c.left(importacaoTamanhoUnidade) == QLatin1String("0") ? QStringLiteral(" ")
                                                                                       : c.left(importacaoTamanhoUnidade);
    // A quantity that cannot be read as a number is stored as 0 and does not refuse the row.
    l.quantidade = folha.cell(linha, importacaoColunaQuantidade).asNumber(local).value_or(0);
    return l;
}

} // namespace

ResultadoImportacao ImportarArtigosExcel(const QString &caminho, bool trabalhosAMais, qint64 proposta,
                                         const std::function<bool(const QString &folha)> &confirma)
{
    const QLocale local = FuncoesPublicas::regionalSettings();
    office::Sheet folha;
    {
        // The block ends this Ampulheta before confirma is called; the writing has its own.
        Ampulheta ampulheta;
        office::ReadOptions opcoes;
        opcoes.maxRows = importacaoUltimaLinha;
        try {
            folha = office::readFirstSheet(caminho, opcoes);
        } catch (const office::WorkbookError &e) {
            return {false,
                    {FalhaLivro::Texto(e, 5350) + QStringLiteral("\r\r") + caminho,
                     MensagensUtilizador::Aviso}};
        }
    }
    // Asked before the transaction opens, so none is held while the answer is awaited.
    if (!confirma(folha.name))
        return {};

    const QString tabela = trabalhosAMais ? QStringLiteral("TMArtigos") : QStringLiteral("Artigos");
    // Non-zero only while a row is being refused or inserted, so an error elsewhere names no row.
    int linhaFalhada = 0;
    QString causa;
    QStringList semValor;
    try {
        Ampulheta ampulheta;
        const QString t = DbOrcamento.quotedTable(tabela);
        db::Transaction transaccao(DbOrcamento);
        const db::Value ultima = trabalhosAMais
                                     ? DbOrcamento.scalar(QStringLiteral("SELECT MAX(Ordem) FROM %1 WHERE %2 = ?")
                                                              .arg(t, DbOrcamento.quotedField(tabela, QStringLiteral("TMID"))),
                                                          {db::Value(proposta)})
                                     : DbOrcamento.scalar(QStringLiteral("SELECT MAX(Ordem) FROM %1").arg(t));
        // MAX over no lines is Null and numbering starts at 1; after a highest Ordem of 12 it
        // starts at 13. For a proposal only its own lines count.
        qint64 ordem = ultima.isNull() ? 1 : ultima.toLong() + 1;
        // The marks must keep the order in which valores is filled below; the proposal's comes
        // last because it is pushed last.
        const QString insere =
            trabalhosAMais
                ? QStringLiteral("INSERT INTO %1 (Ordem, Capitulo, Bold, Margem, Art, Descricao, Unidade, Quantidade, %2) "
                                 "VALUES (?, 0, ?, 1, ?, ?, ?, ?, ?)")
                      .arg(t, DbOrcamento.quotedField(tabela, QStringLiteral("TMID")))
                : QStringLiteral("INSERT INTO %1 (Ordem, Capitulo, Bold, Margem, Art, Descricao, Unidade, Quantidade) "
                                 "VALUES (?, 0, ?, 1, ?, ?, ?, ?)")
                      .arg(t);
        int linha = 1, vazias = 0;
        while (linha <= importacaoUltimaLinha) {
            // Empty rows are skipped; the fiftieth in a row ends the scan.
            const auto vazia = [&](int l) {
                // Column D is not looked at, so a row with only a quantity counts as empty. An
                // error or a formula without a value in A to C makes the row count as filled, so
                // that it is reported.
                return QString(folha.cell(l, 1).asText(local) + folha.cell(l, 2).asText(local) + folha.cell(l, 3).asText(local)).isEmpty()
                       && importacaoCausa(folha, l).isEmpty() && importacaoSemValor(folha, l, importacaoColunaUnidade).isEmpty();
            };
            // With row 10 the last one filled, rows 11 to 60 are counted, vazias reaches 50 and
            // the scan ends at row 61 without importing it.
            while (linha <= importacaoUltimaLinha && vazia(linha) && vazias < importacaoVaziasFim) {
                ++linha;
                ++vazias;
            }
            if (linha > importacaoUltimaLinha || vazias >= importacaoVaziasFim)
                break;
            vazias = 0;
            causa = importacaoCausa(folha, linha);
            semValor << importacaoSemValor(folha, linha);
            const LinhaImportada l = importacaoLinha(folha, linha, local);
            if (causa.isEmpty() && l.art.size() > importacaoTamanhoArt)
                causa = Linguagens2::Traduz(5352).arg(importacaoTamanhoArt);
            if (!causa.isEmpty()) {
                linhaFalhada = linha;
                // The exception's own text is not shown: the handler below builds the message from
                // linhaFalhada and causa.
                throw std::runtime_error("row refused");
            }
            if (!l.tudoZero()) {
                linhaFalhada = linha;
                db::Params valores = {db::Value(ordem), db::Value(false), db::Value(l.art), db::Value(l.descricao),
                                      db::Value(l.unidade), db::Value(l.quantidade)};
                if (trabalhosAMais)
                    valores.push_back(db::Value(proposta));
                DbOrcamento.execute(db::NewRecord{}, insere, valores);
                // Cleared after each insert, so that a failing commit is not blamed on the last
                // row.
                linhaFalhada = 0;
            }
            ++linha;
            // Ordem also advances for a row left out by tudoZero, leaving a gap: filled, all zero,
            // filled from 13 gives 13 and 15. Empty rows use no number.
            ++ordem;
        }
        transaccao.commit();
    } catch (const db::DbError &e) {
        qWarning() << "The workbook's rows could not be stored in" << tabela << ":" << e.what();
        return importacaoFalhou(linhaFalhada, Linguagens2::CausaTraduzida(e));
    } catch (const std::exception &) {
        return importacaoFalhou(linhaFalhada, causa);
    }
    QString texto = Linguagens2::Traduz(1012);
    // The message is given 5000, the first row past the cap.
    if (folha.rowsBeyondCap)
        texto += QStringLiteral("\r\r") + Linguagens2::Traduz(5355).arg(importacaoUltimaLinha + 1);
    if (!semValor.isEmpty())
        texto += QStringLiteral("\r\r") + Linguagens2::Traduz(6905).arg(semValor.join(QStringLiteral(", ")));
    return {true, {texto, semValor.isEmpty() ? MensagensUtilizador::Ok : MensagensUtilizador::Aviso}};
}

} // namespace BasesDeDados
