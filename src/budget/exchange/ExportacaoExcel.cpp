/*
 * Lays out two workbooks from the open budget, the price list read from a grid and the resources
 * read from the database, then saves them and reports to the user. LivroOrcamento and
 * LivroRecursos fill rows without saving; FormataLista dresses the list, and GravaLivro does the
 * saving and the messages. The database and the currency's divisor, decimals and symbol come from
 * globals, which must be set before a call. Amounts in escudos are divided by the divisor first
 * and rounded afterwards.
 */
#include "budget/exchange/ExportacaoExcel.h"
#include "budget/engine/ResumoCapitulos.h"

#include "budget/engine/MotorPrecos.h"
#include "budget/engine/RecursosOrcamento.h"
#include "common/gravacao/FalhaLivro.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "storage/Ampulheta.h"

#include <QFileInfo>

#include <algorithm>

namespace ExportacaoExcel {

namespace {

enum ColunaGrelhaArtigos { exportaId = 0, exportaArt = 2, exportaDescricao = 3, exportaUnidade = 4, exportaQuantidade = 5,
                           exportaPrecoUnitario = 7, exportaTotal = 8 };

// The code without its level marks: while a "»" is left anywhere, the first character goes.
QString exportaSemNiveis(QString codigo)
{
    // Whatever stands before the last mark goes too, not just the marks: "»»1.2" and "a»»1.2" both
    // give "1.2". A code without a mark is returned unchanged.
    while (codigo.contains(u'»'))
        codigo.remove(0, 1);
    return codigo;
}

// The unit costs of the grid's articles, from the pricing engine, in the display currency and
// rounded as the list rounds its prices.
class CustosArtigos
{
public:
    // The engine and the query text are built once and reused for each row. The engine's set of
    // tables is fixed here, so an object belongs to one export.
    CustosArtigos()
        : m_motor(DbOrcamento, TabelasOrcamento::ConjuntoActual())
        , m_sql(QStringLiteral("SELECT PrecoDirecto FROM %1 WHERE ID = ?")
                    .arg(DbOrcamento.quotedTable(TabelasOrcamento::Nome(QStringLiteral("Artigos")))))
    {
    }
    std::optional<double> custo(const QString &id)
    {
        // An ID that is not a number, or that names no article, gives nothing rather than 0, and
        // LivroOrcamento then leaves the price cell empty.
        bool ok = false;
        const qint64 artigo = id.trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        db::Recordset rs = DbOrcamento.openRecordset(m_sql, {db::Value(artigo)});
        if (rs.eof())
            return std::nullopt;
        const double escudos = m_motor.CustoArtigo(artigo, rs.value(0));
        return FuncoesPublicas::ArredondaCasas(escudos / DivisorMoeda, DecimaisMoeda);
    }

private:
    MotorPrecos m_motor;
    QString m_sql;
};

} // namespace

QString FormatoMoeda()
{
    // Two decimals and the symbol € give #,##0.00"€"; with no decimals the point is left out as
    // well.
    QString formato = QStringLiteral("#,##0");
    if (DecimaisMoeda > 0)
        formato += u'.' + QString(DecimaisMoeda, u'0');
    QString simbolo = SimboloMoeda;
    // A quote inside the symbol would end the quoted literal early and spoil the number format.
    simbolo.remove(u'"');
    if (!simbolo.trimmed().isEmpty())
        formato += u'"' + simbolo + u'"';
    return formato;
}

QString NomeLivroOrcamento(const QString &caminhoOrcamento, bool precosCusto)
{
    const QFileInfo orcamento(caminhoOrcamento);
    QString nome = orcamento.fileName();
    // A name without ".bvx" is kept whole, so obra.BVX ends up as obra.BVX.xlsx after the prefix.
    const qsizetype bvx = nome.lastIndexOf(QLatin1String(".bvx"));
    if (bvx >= 0)
        nome.truncate(bvx);
    const QString prefixo = precosCusto ? QStringLiteral("Lista de Preços Unitários a PREÇO DE CUSTO-")
                                        : QStringLiteral("Lista de Preços Unitários-");
    return orcamento.absoluteDir().filePath(prefixo + nome + QStringLiteral(".xlsx"));
}

void FormataLista(office::WorkbookWriter &livro)
{
    using office::CellFormat;
    CellFormat base;
    base.fontSize = 9;
    base.borderRight = true;
    // The column formats are copies of base, so a change to base must stand above this line to
    // reach them. The title format starts afresh and takes neither the font size nor the right
    // border.
    CellFormat a = base;
    a.borderLeft = true;
    a.vertical = CellFormat::Vertical::Top;
    CellFormat b = base;
    b.wrap = true;
    CellFormat d = base;
    d.horizontal = CellFormat::Horizontal::Right;
    CellFormat dinheiro = base;
    dinheiro.numberFormat = FormatoMoeda();
    livro.setColumn(1, -1, a);
    livro.setColumn(2, 30, b);
    livro.setColumn(3, 6, base);
    livro.setColumn(4, 10, d);
    livro.setColumn(5, 10, dinheiro);
    livro.setColumn(6, 10, dinheiro);
    CellFormat titulos;
    titulos.horizontal = CellFormat::Horizontal::Centre;
    titulos.bold = true;
    titulos.borderBottom = true;
    livro.setRowFormat(1, 1, 6, titulos);
    const char *const cabecalhos[] = {"Artº", "Descrição", "Un", "Quantidade", "P. Unitário", "P. Artigo"};
    for (int c = 0; c < 6; ++c)
        livro.setText(1, c + 1, QString::fromUtf8(cabecalhos[c]));
    livro.hideGridlines();
}

office::WorkbookWriter LivroOrcamento(const ui::FlexGrid &grelha, bool precosCusto, const ResumoCapitulos *resumo)
{
    office::WorkbookWriter livro;
    std::optional<CustosArtigos> custos;
    if (precosCusto)
        custos.emplace();

    int linha = 3;
    int passo = 1;
    if (resumo) {
        livro.setText(3, 1, Linguagens2::Traduz(3031));
        linha = 5;
        // Chapters take every other row: three of them fill rows 5, 7 and 9, and the list starts
        // at row 11 with the same step of two.
        for (const ResumoCapitulos::Capitulo &c : resumo->Capitulos()) {
            const ResumoCapitulos::Textos textos = resumo->TextosCapitulo(c);
            livro.setText(linha, 1, textos.art);
            livro.setText(linha, 2, textos.descricao);
            // A number, as the summary shows it, so that the workbook can add the chapters up.
            livro.setNumber(linha, 6, FuncoesPublicas::ArredondaCasas(c.total, std::clamp(DecimaisMoeda, 0, 6)));
            linha += 2;
        }
        passo = 2;
    }
    const int ultima = grelha.Rows() - 1;
    for (int r = 1; r <= ultima; ++r, linha += passo) {
        JanelaPrincipal::MostraProgresso(r, ultima);
        livro.setText(linha, 1, exportaSemNiveis(grelha.TextMatrix(r, exportaArt)));
        livro.setText(linha, 2, grelha.TextMatrix(r, exportaDescricao));
        livro.setText(linha, 3, grelha.TextMatrix(r, exportaUnidade));
        const std::optional<double> quantidade = FuncoesPublicas::LeNumero(grelha.TextMatrix(r, exportaQuantidade));
        if (quantidade)
            livro.setNumber(linha, 4, *quantidade);
        std::optional<double> preco = FuncoesPublicas::LeNumero(grelha.TextMatrix(r, exportaPrecoUnitario));
        // The cost replaces a price the grid already shows, so a row without a price stays without
        // one at cost prices too.
        if (preco && custos)
            preco = custos->custo(grelha.TextMatrix(r, exportaId));
        if (preco)
            livro.setNumber(linha, 5, *preco);
        // The stored result is worked out from the quantity and price just written, not taken from
        // the grid, whose total need not match at cost prices. A quantity of 2 at 3.5 in row 7
        // gives +$D7*E7 with the result 7.
        if (FuncoesPublicas::LeNumero(grelha.TextMatrix(r, exportaTotal)))
            livro.setFormula(linha, 6, QStringLiteral("+$D%1*E%1").arg(linha), quantidade.value_or(0) * preco.value_or(0));
    }
    JanelaPrincipal::MostraProgresso(0, 0);

    FormataLista(livro);
    return livro;
}

QString NomeLivroRecursos(const QString &caminhoOrcamento)
{
    // Cuts four characters whatever they are, so the path must end in a point and a three-letter
    // extension.
    return caminhoOrcamento.left(caminhoOrcamento.size() - 4) + Linguagens2::Traduz(4060) + QStringLiteral(".xlsx");
}

office::WorkbookWriter LivroRecursos()
{
    office::WorkbookWriter livro;
    const TabelasOrcamento::Conjunto conjunto = TabelasOrcamento::ConjuntoActual();
    const std::unordered_map<qint64, double> quantidades = RecursosOrcamento::QuantidadesUtilizadas(DbOrcamento, conjunto);
    // A unit price is rounded as prices are; an amount as the resource list shows it.
    const auto moeda = [](double escudos) { return FuncoesPublicas::ArredondaCasas(escudos / DivisorMoeda, DecimaisMoeda); };
    const auto montante = [](double escudos) {
        return FuncoesPublicas::ArredondaMontante(escudos / DivisorMoeda, std::clamp(DecimaisMoeda, 0, 6));
    };
    int linha = 2;
    for (int tipo = 0; tipo <= 4; ++tipo) {
        // The title is written even for a type without resources. With two resources in type 0,
        // the title takes row 2, the resources rows 3 and 4, row 5 stays empty and type 1 starts
        // at row 6.
        livro.setText(linha++, 1, Linguagens2::Traduz(3034 + tipo));
        for (const RecursosOrcamento::LinhaRecurso &r : RecursosOrcamento::Linhas(DbOrcamento, conjunto, tipo, quantidades)) {
            livro.setText(linha, 1, r.nome);
            livro.setText(linha, 2, r.unidade);
            livro.setNumber(linha, 3, FuncoesPublicas::ArredondaCasas(r.quantidade, 3));
            livro.setNumber(linha, 4, moeda(r.precoUnitario));
            // Multiplies the unrounded values, so the amount can differ from the product of the
            // shown ones: 0.3333 at 100, with a divisor of 1 and two decimals, shows 0.333 and
            // 33.33.
            livro.setNumber(linha, 5, montante(r.quantidade * r.precoUnitario));
            livro.setText(linha, 6, r.data);
            ++linha;
        }
        ++linha;
    }
    livro.setText(linha++, 1, Linguagens2::Traduz(3039));
    for (const RecursosOrcamento::TotalPrecoDirecto &p : RecursosOrcamento::TotaisPrecosDirectos(DbOrcamento, conjunto)) {
        livro.setText(linha, 1, p.nome);
        livro.setNumber(linha, 5, montante(p.total));
        ++linha;
    }
    return livro;
}

void ExportarRecursosExcel()
{
    std::optional<office::WorkbookWriter> livro;
    // The block ends ampulheta's life before a message can open. A database error leaves no
    // workbook; other exceptions pass on to the caller.
    try {
        Ampulheta ampulheta;
        livro = LivroRecursos();
    } catch (const db::DbError &) {
        livro.reset();
    }
    if (!livro) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1017), MsgBoxCentrada::Ok);
        return;
    }
    GravaLivro(*livro, NomeLivroRecursos(CaminhoOrcamento), false);
}

bool GravaLivro(const office::WorkbookWriter &livro, const QString &caminho, bool perguntaJunta)
{
    const int ok = MsgBoxCentrada::Ok;
    try {
        livro.save(caminho);
    } catch (const office::WorkbookError &e) {
        MsgBoxCentrada::MostraMensagem(FalhaLivro::TextoGravacao(5359, caminho, e), ok + MsgBoxCentrada::Aviso);
        return false;
    }
    if (livro.textsCut() > 0)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5360) + u' ' + QString::number(livro.textsCut()),
                                       ok + MsgBoxCentrada::Informacao);
    // The path stands on a line of its own under the notice, not glued to its last word.
    const QString concluida = Linguagens2::Traduz(1016) + QLatin1Char('\n') + caminho;
    QString pergunta = Linguagens2::Traduz(5358);
    if (perguntaJunta)
        pergunta = concluida + QStringLiteral("\r\n\r\n ") + pergunta;
    else
        MsgBoxCentrada::MostraMensagem(concluida, ok);
    // The answer decides only whether the file is opened; the result is true either way, because
    // the workbook is already saved.
    if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::OkCancelar) == MsgBoxCentrada::RespostaOk)
        shell::openDocument(caminho);
    return true;
}

} // namespace ExportacaoExcel
