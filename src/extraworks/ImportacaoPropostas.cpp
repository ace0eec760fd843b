/*
 * Moves priced lines into a proposal's TMArtigos rows by two separate paths. For another budget
 * file, LeOrcamento checks and prices the file and gives back plain lines, which GravaOrcamento
 * then lays over the proposal's rows, so the source is finished with before anything is written.
 * For picked contract prices, GravaContratuais opens a gap at the current line and inserts there.
 * Both writers share CategoriaPrecoDirecto, which they call inside their own transaction so that a
 * new category is undone with the rest.
 */
#include "extraworks/ImportacaoPropostas.h"

#include "budget/engine/EscritaOrcamento.h"
#include "budget/engine/MotorPrecos.h"
#include "common/Linguagens2.h"
#include "platform/db/DbError.h"
#include "platform/db/RowReader.h"

#include <QStringList>

namespace ImportacaoPropostas {

namespace {

// Why a budget file is refused: the cause follows the general text.
constexpr int kImportacaoNaoOrcamento = 5938;
constexpr int kImportacaoFaltaTabela = 5939;
// Takes two arguments: the field first, then its table.
constexpr int kImportacaoFaltaCampo = 5940;
constexpr int kImportacaoCiclo = 5941;

// The tables the import reads of the other budget, and the fields it reads of each.
struct TabelaLida
{
    const char *tabela;
    const char *campos[11]; // the unused places are null
};
// These names have to keep up with what is read from the file, including the SELECT in
// LeOrcamento. Artigos fills ten of the eleven places; the places left out are null by
// initialisation, which the check relies on to skip them.
const TabelaLida kImportacaoTabelas[] = {
    {"Artigos", {"ID", "Ordem", "Capitulo", "Bold", "Art", "Descricao", "Unidade", "Quantidade", "Margem", "PrecoDirecto"}},
    {"ArtgActividades", {"Artigo", "Actividade", "QuantidadeActividade"}},
    {"ArtgRecursos", {"Artigo", "Recurso", "QuantidadeRecurso"}},
    {"Actividades", {"ID"}},
    {"ActvActv", {"ID", "Actividade1", "Actividade2", "QuantidadeActividade"}},
    {"ActvRecursos", {"Actividade", "Recurso", "QuantidadeRecurso"}},
    {"Recursos", {"ID", "PrecoUnitario"}},
};

const QString &importacaoContratuais()
{
    static const QString nome = QStringLiteral("PREÇOS CONTRATUAIS");
    return nome;
}

// Stops at the first thing missing, so the user is told of one cause at a time. A table is tested
// before its fields, so an absent table is reported as such and not as a missing field.
void importacaoVerifica(const db::Database &fonte)
{
    for (const TabelaLida &t : kImportacaoTabelas) {
        const QString tabela = QString::fromLatin1(t.tabela);
        if (!fonte.hasTable(tabela))
            throw FicheiroRecusado(Linguagens2::Traduz(kImportacaoFaltaTabela).arg(tabela));
        for (const char *c : t.campos)
            if (c && !fonte.hasField(tabela, QString::fromLatin1(c)))
                throw FicheiroRecusado(Linguagens2::Traduz(kImportacaoFaltaCampo).arg(QString::fromLatin1(c), tabela));
    }
}

} // namespace

std::vector<LinhaOrcamento> LeOrcamento(const QString &caminho)
{
    db::Database fonte;
    try {
        fonte = db::Database::open(caminho, db::Database::Mode::ReadOnly);
    } catch (const std::exception &) {
        throw FicheiroRecusado(Linguagens2::Traduz(kImportacaoNaoOrcamento));
    }
    // Has to come before the engine and the query, so that an absent column is refused by name
    // instead of surfacing as a database error.
    importacaoVerifica(fonte);
    std::vector<LinhaOrcamento> linhas;
    // The whole file's compositions are read once; every activity is priced once.
    MotorPrecos motor(fonte, TabelasOrcamento::Conjunto::Base, MotorPrecos::Leitura::Completa);
    // Columns 1 to 8 are copied as raw values, so a Null stays Null in the proposal. Columns 0 and
    // 9, the ID and the direct price, only feed the engine. The ID settles the order of articles
    // with equal Ordem.
    db::RowReader rs(fonte, QStringLiteral("SELECT ID, Ordem, Capitulo, Bold, Art, Descricao, Unidade, Quantidade, Margem, "
                                           "PrecoDirecto FROM Artigos ORDER BY Ordem, ID"));
    while (rs.next()) {
        LinhaOrcamento l;
        l.ordem = rs.value(1);
        l.capitulo = rs.value(2);
        l.bold = rs.value(3);
        l.art = rs.value(4);
        l.descricao = rs.value(5);
        l.unidade = rs.value(6);
        l.quantidade = rs.value(7);
        l.margem = rs.value(8);
        l.custo = motor.CustoArtigo(rs.toLong(0), rs.value(9));
        linhas.push_back(std::move(l));
    }
    // A loop has no price: the engine left a link out, so the costs would be wrong.
    if (!motor.Ciclos().empty())
        throw FicheiroRecusado(Linguagens2::Traduz(kImportacaoCiclo));
    return linhas;
}

qint64 CategoriaPrecoDirecto(db::Database &orcamento, const QString &nome)
{
    // Compared here, not in SQL: the file's collation ignores letter case, the name must not.
    {
        // The inner block closes the reader before the insert. If several categories have the same
        // name, the one with the lowest ID is used.
        db::RowReader rs(orcamento, QStringLiteral("SELECT ID, Nome FROM ROPrecosDirectos ORDER BY ID"));
        while (rs.next())
            if (rs.toText(1) == nome)
                return rs.toLong(0);
    }
    orcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ROPrecosDirectos (Nome) VALUES (?)"), {nome});
    return orcamento.lastInsertId();
}

// Pairs rows and lines by position and keeps the existing IDs. With 3 rows and 5 lines, two blank
// rows are added and all five are overwritten. With 5 rows and 3 lines, the last two are not
// overwritten, and go only if they have neither text nor quantity; a quantity of 0 is not Null, so
// it keeps its row.
void GravaOrcamento(db::Database &orcamento, qint64 proposta, const std::vector<LinhaOrcamento> &linhas)
{
    db::Transaction t(orcamento);
    // The IDs are collected before any write because the updates change Ordem, the very column
    // that sorts this query.
    std::vector<qint64> existentes;
    {
        db::RowReader rs(orcamento, QStringLiteral("SELECT ID FROM TMArtigos WHERE TMID = ? ORDER BY Ordem, ID"), {proposta});
        while (rs.next())
            existentes.push_back(rs.toLong(0));
    }
    EscritaOrcamento::InsercaoArtigoVazio novo(orcamento, QStringLiteral("TMArtigos"), proposta);
    // The zeros are placeholders: the update below gives each added row its real order and level.
    while (existentes.size() < linhas.size())
        existentes.push_back(novo.Insere(0, 0));
    const qint64 categoria = CategoriaPrecoDirecto(orcamento, QStringLiteral("IMPORTADO"));
    const QString actualiza = QStringLiteral("UPDATE TMArtigos SET Ordem = ?, Capitulo = ?, Bold = ?, Art = ?, Descricao = ?, "
                                             "Unidade = ?, Quantidade = ?, Margem = ?, PrecoDirecto = ?, "
                                             "TipoPrecoDirecto = ? WHERE ID = ?");
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const LinhaOrcamento &l = linhas[i];
        orcamento.execute(db::Replacement::batch("a proposal's lines from the imported list"), actualiza, {l.ordem, l.capitulo, l.bold, l.art, l.descricao, l.unidade, l.quantidade, l.margem,
                                      l.custo, categoria, existentes[i]});
    }
    // Lines left without texts and quantity: the list's surplus blanks and the source's separators.
    orcamento.execute(db::Replacement::upkeep("a proposal's surplus blank lines"), QStringLiteral("DELETE FROM TMArtigos WHERE TMID = ? AND Quantidade IS NULL AND "
                                     "TRIM(COALESCE(Art, '') || COALESCE(Descricao, '') || COALESCE(Unidade, '')) = ''"),
                      {proposta});
    t.commit();
}

std::vector<qint64> GravaContratuais(db::Database &orcamento, qint64 proposta, qint64 actual,
                                     const std::vector<ArtigoContratual> &artigos, double divisorMoeda)
{
    std::vector<qint64> novas;
    db::Transaction t(orcamento);
    const qint64 categoria = CategoriaPrecoDirecto(orcamento, importacaoContratuais());
    // Without a current line the new ones start at order 1 and level 0.
    qint64 ordem = 1;
    int capitulo = 0;
    if (actual != 0) {
        db::RowReader rs(orcamento, QStringLiteral("SELECT Ordem, Capitulo FROM TMArtigos WHERE ID = ? AND TMID = ?"),
                         {actual, proposta});
        if (!rs.next())
            throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("The current line is gone."));
        ordem = rs.toLong(0);
        capitulo = int(rs.toLong(1));
    }
    // Commits even with nothing picked, so a category added just above is kept.
    if (artigos.empty()) {
        t.commit();
        return novas;
    }
    const qint64 n = qint64(artigos.size());
    // The shift has to precede the inserts, or the new lines would move too. The ID test splits
    // equal orders: if rows 7 and 9 both have Ordem 3, row 9 is current and two articles come in,
    // row 7 stays at 3, row 9 goes to 5 and the new lines take 3 and 4.
    if (actual != 0)
        orcamento.execute(db::Replacement::batch("the lines after the imported ones move down"), QStringLiteral("UPDATE TMArtigos SET Ordem = Ordem + ? WHERE TMID = ? AND "
                                         "(Ordem > ? OR (Ordem = ? AND ID >= ?))"),
                          {n, proposta, ordem, ordem, actual});
    EscritaOrcamento::InsercaoArtigoVazio novo(orcamento, QStringLiteral("TMArtigos"), proposta);
    const QString textos = QStringLiteral("UPDATE TMArtigos SET Art = ?, Descricao = ?, Unidade = ? WHERE ID = ?");
    const QString preco = QStringLiteral("UPDATE TMArtigos SET PrecoDirecto = ?, TipoPrecoDirecto = ? WHERE ID = ?");
    // An empty text is stored as one space, which the TRIM in GravaOrcamento still counts as no
    // text.
    auto texto = [](const QString &s) { return s.isEmpty() ? QStringLiteral(" ") : s; };
    for (qint64 k = 0; k < n; ++k) {
        const ArtigoContratual &a = artigos[std::size_t(k)];
        const qint64 id = novo.Insere(ordem + k, capitulo);
        orcamento.execute(db::Replacement::batch("the imported articles' texts and prices"), textos, {texto(a.art), texto(a.descricao), texto(a.unidade.left(5)), id});
        // An article without a price keeps the blank line's price and category, whereas a price of
        // 0 is written. A price of 10 with a divisor of 200 is stored as 2000.
        if (a.preco)
            orcamento.execute(db::Replacement::batch("the imported articles' texts and prices"), preco, {*a.preco * divisorMoeda, categoria, id});
        novas.push_back(id);
    }
    t.commit();
    return novas;
}

} // namespace ImportacaoPropostas
