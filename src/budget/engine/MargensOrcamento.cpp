/*
 * Sets article margins in bulk, by cost class in MargensTipo and by chapter in MargensCapitulos.
 * The first averages the class multipliers kept in the budget's properties over each article's
 * costs; the second gives the lines of a lowest-level chapter that chapter's margin. Both Aplica
 * functions read the stored state again inside a transaction and compare it with what the caller
 * had read. On a difference that matters they return its description without committing, so the
 * caller must look at the result before taking the margins as applied.
 */
#include "budget/engine/MargensOrcamento.h"

#include "common/FuncoesPublicasNumeros.h"
#include "platform/db/RowReader.h"
#include "storage/BasesDeDados.h"
#include "storage/PropriedadesOrcamento.h"

#include <QLocale>
#include <QStringList>

#include <unordered_map>

namespace MargensTipo {

// The C locale comes first because TextoMultiplicador writes in that form, with a decimal point;
// LeNumero is the second try for texts typed otherwise. Blank text gives no value, which callers
// must tell apart from 0.
std::optional<double> LeMultiplicador(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (ok)
        return v;
    return FuncoesPublicas::LeNumero(t);
}

QString TextoMultiplicador(double valor)
{
    // Fifteen significant digits drop the binary tail of a double: 0.1 + 0.2 is written as 0.3.
    // The decimal sign is a point whatever the user's locale.
    return QString::number(valor, 'g', 15);
}

Multiplicadores Le(db::Database &orcamento, const Multiplicadores &semLinhas)
{
    // Two kinds of absence differ here: a class whose row lies beyond the table keeps the caller's
    // value, while a row that is there but Null or unreadable counts as 1.
    Multiplicadores m = semLinhas;
    const int linhas = PropriedadesOrcamento::NumeroLinhas(orcamento);
    for (int i = 0; i < NumClasses; ++i) {
        const int linha = PropriedadesOrcamento::LinhaPrimeiraMargem + i;
        if (linha > linhas)
            continue;
        const db::Value v = PropriedadesOrcamento::Ler(orcamento, linha);
        m[std::size_t(i)] = v.isNull() ? 1.0 : LeMultiplicador(v.toText()).value_or(1.0);
    }
    return m;
}

namespace {

// The articles the margins cover: their set, their table, and the condition that picks them.
struct ArtigosMargens
{
    TabelasOrcamento::Conjunto conjunto = TabelasOrcamento::Conjunto::Base;
    QString artigos, categorias;
    QString condicao; // on the article table's alias T2; empty for all
    db::Params parametros;

    // The WHERE clause of the articles, with a further condition when given.
    QString Onde(const QString &mais = {}) const
    {
        // The marks in the clause are bound from parametros, which holds values for condicao
        // alone, so a further condition must not bring marks of its own.
        QStringList partes;
        for (const QString &p : {condicao, mais})
            if (!p.isEmpty())
                partes << p;
        // Starts with a blank because callers append it directly to the alias T2.
        return partes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
    }
};

ArtigosMargens margensArtigos(qint64 proposta)
{
    // Proposal 0 means the budget's own articles; any other value takes the extra-works tables and
    // narrows them to that proposal.
    ArtigosMargens a;
    if (proposta != 0) {
        a.conjunto = TabelasOrcamento::Conjunto::TrabalhosMais;
        a.condicao = QStringLiteral("T2.TMID = ?");
        a.parametros = {proposta};
    }
    a.artigos = TabelasOrcamento::Nome(QStringLiteral("Artigos"), a.conjunto);
    a.categorias = TabelasOrcamento::Nome(QStringLiteral("PrecosDirectos"), a.conjunto);
    return a;
}

} // namespace

int NumeroArtigos(db::Database &orcamento, qint64 proposta)
{
    const ArtigosMargens a = margensArtigos(proposta);
    return int(orcamento.scalar(QStringLiteral("SELECT Count(*) FROM %1 T2%2").arg(orcamento.quotedTable(a.artigos), a.Onde()),
                                a.parametros)
                   .toLong());
}

Custos CustosOrcamento(db::Database &orcamento, qint64 proposta)
{
    Custos c;
    const ArtigosMargens a = margensArtigos(proposta);
    MotorPrecos motor(orcamento, a.conjunto, MotorPrecos::Leitura::Completa);
    db::RowReader rs(orcamento,
                     QStringLiteral("SELECT T2.ID, T2.Quantidade FROM %1 T2%2 ORDER BY T2.Ordem, T2.ID")
                         .arg(orcamento.quotedTable(a.artigos), a.Onde(QStringLiteral("T2.Quantidade IS NOT NULL"))),
                     a.parametros);
    while (rs.next()) {
        // The engine gives costs per unit of the article, so each is multiplied by the quantity.
        // Articles with a Null quantity were left out by the query and would add nothing.
        const double q = rs.toDouble(1);
        const MotorPrecos::CustosPorTipo t = motor.CustoComposicaoArtigoPorTipo(rs.toLong(0));
        for (std::size_t i = 0; i < t.size(); ++i)
            c.tipo[i] += q * t[i];
    }
    c.ciclos = motor.Ciclos();
    // Only categories that exist count here; an article's own margin weighs its direct price
    // whatever its category.
    c.precosDirectos = orcamento
                           .scalar(QStringLiteral("SELECT Sum(T2.Quantidade * T2.PrecoDirecto) FROM %1 T1 "
                                                  "INNER JOIN %2 T2 ON T2.TipoPrecoDirecto = T1.ID%3")
                                       .arg(orcamento.quotedTable(a.categorias), orcamento.quotedTable(a.artigos), a.Onde()),
                                   a.parametros)
                           .toDouble();
    return c;
}

// Averages the multipliers weighted by cost. Costs of 60 and 40 with multipliers 1.2 and 1.1 give
// (72 + 44) / 100 = 1.16; a direct price of 100 at multiplier 1 brings that to 216 / 200 = 1.08.
std::optional<double> MargemArtigo(const MotorPrecos::CustosPorTipo &custos, double precoDirecto,
                                   const Multiplicadores &m)
{
    double s = 0, w = 0;
    for (std::size_t t = 0; t < custos.size(); ++t) {
        s += custos[t];
        w += custos[t] * m[t];
    }
    s += precoDirecto;
    w += precoDirecto * m[ClassePrecosDirectos];
    // Written as a negation so that a NaN sum is refused along with zero and negative ones. No
    // result means the article keeps the margin it has.
    if (!(s > 0))
        return std::nullopt;
    return FuncoesPublicas::ArredondaCasas(w / s, 3);
}

Aplicacao Aplica(db::Database &orcamento, const Multiplicadores &lidos, const Multiplicadores &m,
                 const std::function<void(int feito, int total)> &progresso, qint64 proposta)
{
    Aplicacao r;
    // Opened before the stored multipliers are read, so that the comparison, the article updates
    // and the kept multipliers belong to one unit.
    db::Transaction t(orcamento);
    // A row the table does not reach reads as the multiplier the window read for it.
    const Multiplicadores guardados = Le(orcamento, lidos);
    Multiplicadores aplicados = guardados;
    for (std::size_t i = 0; i < aplicados.size(); ++i) {
        // A class the user did not change follows the stored value, even one saved since the
        // window read it.
        if (m[i] == lidos[i])
            continue;
        // Only a third value is a conflict. If the window read 1.1 and the user wants 1.2, a
        // stored 1.1 or 1.2 goes ahead, but 1.15 stops everything before any article is written.
        if (guardados[i] != lidos[i] && guardados[i] != m[i]) {
            r.resultado.outcome = db::SaveResult::Outcome::Conflict;
            r.resultado.field = QStringLiteral("Dados");
            r.resultado.stored = guardados[i];
            r.classe = int(i);
            return r;
        }
        aplicados[i] = m[i];
    }
    const ArtigosMargens a = margensArtigos(proposta);
    const QString artigos = orcamento.quotedTable(a.artigos);
    MotorPrecos motor(orcamento, a.conjunto, MotorPrecos::Leitura::Completa);
    // The extra count is made only when someone is listening to the progress.
    const int total = progresso ? NumeroArtigos(orcamento, proposta) : 0;
    // Changes are gathered here and written after the reader's block ends, so the table is not
    // updated while it is being read.
    std::vector<std::pair<qint64, double>> novas;
    {
        db::RowReader rs(orcamento,
                         QStringLiteral("SELECT T2.ID, T2.PrecoDirecto, T2.Margem FROM %1 T2%2 ORDER BY T2.Ordem, T2.ID")
                             .arg(artigos, a.Onde()),
                         a.parametros);
        for (int feito = 1; rs.next(); ++feito) {
            if (progresso)
                progresso(feito, total);
            const qint64 id = rs.toLong(0);
            const auto margem = MargemArtigo(motor.CustoComposicaoArtigoPorTipo(id), rs.toDouble(1), aplicados);
            // Margins that already match are skipped; a Null one is always written, since it
            // equals no number.
            if (margem && (rs.isNull(2) || rs.toDouble(2) != *margem))
                novas.emplace_back(id, *margem);
        }
    }
    for (const auto &[id, margem] : novas)
        orcamento.execute(db::Replacement::batch("margins by cost class applied to the articles as stored"),
                          QStringLiteral("UPDATE %1 SET Margem = ? WHERE ID = ?").arg(artigos), {margem, id});
    // The six are kept as applied: those its user left as read, as they are stored now.
    std::vector<PropriedadesOrcamento::Alteracao> alteracoes;
    for (std::size_t i = 0; i < aplicados.size(); ++i) {
        const int linha = PropriedadesOrcamento::LinhaPrimeiraMargem + int(i);
        // Each change pairs the text stored at this moment with the new one, for classes the user
        // left alone as well.
        alteracoes.push_back({linha, PropriedadesOrcamento::Ler(orcamento, linha).toText(), TextoMultiplicador(aplicados[i])});
    }
    const PropriedadesOrcamento::GravacaoLidas g = PropriedadesOrcamento::GravarLidas(orcamento, alteracoes);
    // Leaving here skips the commit, so the article margins written above are not kept without
    // their multipliers. The property row is turned back into a class index for the caller.
    if (!g.resultado.saved()) {
        r.resultado = g.resultado;
        r.classe = g.linha - PropriedadesOrcamento::LinhaPrimeiraMargem;
        return r;
    }
    t.commit();
    r.aplicados = aplicados;
    return r;
}

} // namespace MargensTipo

namespace MargensCapitulos {

namespace {

const QString kMargensTabela = QStringLiteral("MargensCapitulos");

// Each line's lowest-level chapter whose margin is applied, by its heading's ID (0 for none): a
// lowest-level chapter runs from its heading to the next heading of any level.
std::vector<qint64> margensCabecalhos(const std::vector<ResumoCapitulos::Linha> &linhas,
                                      const std::vector<ResumoCapitulos::Capitulo> &capitulos,
                                      const std::unordered_map<qint64, double> &porCabecalho)
{
    // Marked by line index, since a chapter names its heading by its place in linhas; both
    // arguments must therefore come from the same list.
    std::vector<bool> comSubCapitulos(linhas.size(), false);
    for (const ResumoCapitulos::Capitulo &c : capitulos)
        comSubCapitulos[c.linha] = c.temSubCapitulos;
    std::vector<qint64> v(linhas.size(), 0);
    qint64 cabecalho = 0;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        // A heading ends the previous chapter even when it brings no margin itself. For heading 1
        // with subchapters, a line, heading 2 with a margin, a line, heading 3 without one and a
        // line, the result is 0, 0, 2, 2, 0, 0.
        if (linhas[i].bold)
            cabecalho = !comSubCapitulos[i] && porCabecalho.count(linhas[i].id) ? linhas[i].id : 0;
        v[i] = cabecalho;
    }
    return v;
}

// The field test comes first, so the count never runs on a table without Artigo. A table that has
// the field but no filled key still counts as kept by place.
bool margensComChave(db::Database &orcamento)
{
    return orcamento.hasField(kMargensTabela, QStringLiteral("Artigo"))
           && orcamento.scalar(QStringLiteral("SELECT Count(*) FROM MargensCapitulos WHERE Artigo IS NOT NULL")).toLong() > 0;
}

} // namespace

// The result runs parallel to resumo.Capitulos(), with 1 wherever no margin is kept.
Margens Le(db::Database &orcamento, const ResumoCapitulos &resumo)
{
    Margens m;
    const auto &capitulos = resumo.Capitulos();
    m.porCapitulo.assign(capitulos.size(), 1.0);
    if (!orcamento.hasTable(kMargensTabela))
        return m;
    if (margensComChave(orcamento)) {
        // Rows are read in ID order, so if an article has several, the last one with a margin
        // wins.
        std::unordered_map<qint64, double> porArtigo;
        db::RowReader rs(orcamento, QStringLiteral("SELECT Artigo, Margem FROM MargensCapitulos WHERE Artigo IS NOT NULL ORDER BY ID"));
        while (rs.next())
            if (!rs.isNull(1))
                porArtigo[rs.toLong(0)] = rs.toDouble(1);
        for (std::size_t i = 0; i < capitulos.size(); ++i) {
            const auto it = porArtigo.find(resumo.Linhas()[capitulos[i].linha].id);
            if (it != porArtigo.end())
                m.porCapitulo[i] = it->second;
        }
        return m;
    }
    // An older table: its k-th row is the k-th heading's.
    m.posicional = true;
    // A Null margin still uses up its place, leaving 1 for that chapter, and rows beyond the last
    // chapter are ignored.
    db::RowReader rs(orcamento, QStringLiteral("SELECT Margem FROM MargensCapitulos ORDER BY ID"));
    for (std::size_t i = 0; i < capitulos.size() && rs.next(); ++i)
        if (!rs.isNull(0))
            m.porCapitulo[i] = rs.toDouble(0);
    return m;
}

db::SaveResult Grava(db::Database &orcamento, const ResumoCapitulos &resumo, std::size_t capitulo, double lida, double margem)
{
    const auto &capitulos = resumo.Capitulos();
    // A chapter index out of range writes nothing and returns a default result.
    if (capitulo >= capitulos.size())
        return {};
    db::Transaction t(orcamento);
    const bool tinhaTabela = orcamento.hasTable(kMargensTabela);
    // Settled before the call that prepares the table, because afterwards a table that was not
    // there could be taken for one kept by place.
    const bool posicional = tinhaTabela && !margensComChave(orcamento);
    BasesDeDados::CriarTabelaMargensCapitulos(orcamento);
    // All the old rows are bound before the new margin is saved. One keyed row is enough for Le to
    // stop reading by place, so binding only the edited chapter would make the others read as 1.
    if (posicional) {
        std::vector<qint64> linhas;
        {
            db::RowReader rs(orcamento, QStringLiteral("SELECT ID FROM MargensCapitulos ORDER BY ID"));
            while (rs.next())
                linhas.push_back(rs.toLong(0));
        }
        // Rows beyond the last chapter stay as they are, unbound.
        for (std::size_t k = 0; k < linhas.size() && k < capitulos.size(); ++k)
            orcamento.execute(db::Replacement::schemaUpgrade("chapter margins kept by place bound to their chapters"),
                              QStringLiteral("UPDATE MargensCapitulos SET Artigo = ? WHERE ID = ?"),
                              {resumo.Linhas()[capitulos[k].linha].id, linhas[k]});
    }
    const qint64 artigo = resumo.Linhas()[capitulos[capitulo].linha].id;
    db::SaveResult gravado;
    // The heading may have been deleted since the summary was made. Returning without a commit
    // also leaves out the binding done above.
    if (orcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM Artigos WHERE ID = ?"), {artigo}).toLong() == 0) {
        gravado.outcome = db::SaveResult::Outcome::Gone;
        return gravado;
    }
    // With no row for this chapter there is no stored margin to hold against lida, so the new one
    // is simply inserted.
    if (orcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM MargensCapitulos WHERE Artigo = ?"), {artigo}).toLong() == 0) {
        orcamento.execute(db::NewRecord{}, QStringLiteral("INSERT INTO MargensCapitulos (Margem, Artigo) VALUES (?, ?)"), {margem, artigo});
    } else {
        // A chapter without a margin kept, or one kept as none, reads as 1 as well as one kept as
        // 1: any of those three stands for what the editor read, any other margin was kept since.
        db::Value lido = lida;
        if (lida == 1) {
            const db::Value agora = orcamento.scalar(QStringLiteral("SELECT Margem FROM MargensCapitulos WHERE Artigo = ?"), {artigo});
            if (agora.isNull() || agora.toDouble() == 1)
                lido = agora;
        }
        const std::vector<std::pair<QString, db::Value>> lidos{{QStringLiteral("Margem"), lido}};
        // The record starts from the value the editor read, and a save that does not go through
        // returns its outcome before the commit.
        db::LoadedRecord registo = db::LoadedRecord::fromRead(QStringLiteral("MargensCapitulos"), QStringLiteral("Artigo"), artigo, lidos);
        registo.set(QStringLiteral("Margem"), margem);
        gravado = registo.save(orcamento);
        if (!gravado.saved())
            return gravado;
    }
    t.commit();
    return gravado;
}

// The margins are taken in the order of resumo.Capitulos(). A margin of 0 means none to apply:
// that chapter's lines keep theirs, as do lines under chapters that have subchapters.
Aplicacao Aplica(db::Database &orcamento, const ResumoCapitulos &resumo, const std::vector<double> &margens)
{
    const auto &capitulos = resumo.Capitulos();
    const auto &linhas = resumo.Linhas();
    // The margin each lowest-level chapter's heading gives, by the heading's ID.
    std::unordered_map<qint64, double> porCabecalho;
    for (std::size_t c = 0; c < capitulos.size() && c < margens.size(); ++c)
        if (!capitulos[c].temSubCapitulos && margens[c] != 0)
            porCabecalho[linhas[capitulos[c].linha].id] = margens[c];

    Aplicacao aplicacao;
    db::Transaction t(orcamento);
    // The lines are read afresh in Ordem, ID order, since a chapter's extent depends on the
    // sequence of lines and not on a stored link.
    std::vector<ResumoCapitulos::Linha> guardadas;
    {
        db::RowReader rs(orcamento, QStringLiteral("SELECT ID, Art, Capitulo, Bold, Margem FROM Artigos ORDER BY Ordem, ID"));
        while (rs.next()) {
            ResumoCapitulos::Linha l;
            l.id = rs.toLong(0);
            l.art = rs.toText(1);
            l.capitulo = int(rs.toLong(2));
            l.bold = !rs.isNull(3) && rs.toBool(3);
            // A Null margin is held as 0, which is then what the comparisons below see for it.
            l.margem = rs.isNull(4) ? 0.0 : rs.toDouble(4);
            guardadas.push_back(std::move(l));
        }
    }
    // The same rule is run over the summary's lines and over the stored ones, with the same
    // chapter margins. Where the two answers differ, a line now falls under another chapter than
    // the caller saw.
    const std::vector<qint64> cabecalhosResumo = margensCabecalhos(linhas, capitulos, porCabecalho);
    const std::vector<qint64> cabecalhosGuardados =
        margensCabecalhos(guardadas, ResumoCapitulos::Agrupa(guardadas), porCabecalho);
    std::unordered_map<qint64, std::size_t> guardadaDe;
    for (std::size_t i = 0; i < guardadas.size(); ++i)
        guardadaDe[guardadas[i].id] = i;

    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const auto g = guardadaDe.find(linhas[i].id);
        if (g == guardadaDe.end()) {
            // A deleted line matters only if a chapter margin was going to be applied to it.
            if (cabecalhosResumo[i] != 0)
                aplicacao.eliminada = true;
            continue;
        }
        const qint64 agora = cabecalhosGuardados[g->second];
        if (agora != cabecalhosResumo[i]) {
            // Reports the line's index in the summary with the code of the heading it is now
            // under, or an empty text when no applied chapter covers it.
            aplicacao.capitulos.emplace_back(i, agora != 0 ? guardadas[guardadaDe[agora]].art : QString());
            continue;
        }
        // A margin kept meanwhile counts only where the chapter's would replace it.
        const double margem = guardadas[g->second].margem;
        // If the caller saw 1.1 and the chapter gives 1.3, a stored 1.2 is reported because it
        // would be lost; a stored 1.3 is not, as the update would change nothing.
        if (agora != 0 && margem != linhas[i].margem && margem != porCabecalho[agora])
            aplicacao.margens.emplace_back(i, margem);
    }
    // The chapter margins themselves, as kept now.
    const Margens guardadasPorCapitulo = Le(orcamento, resumo);
    for (std::size_t c = 0; c < capitulos.size() && c < margens.size(); ++c)
        if (!capitulos[c].temSubCapitulos && margens[c] != 0 && guardadasPorCapitulo.porCapitulo[c] != margens[c])
            aplicacao.margens.emplace_back(capitulos[c].linha, guardadasPorCapitulo.porCapitulo[c]);
    // Every difference has been collected by now, so the caller gets them all at once, and no
    // article has been updated yet.
    if (!aplicacao.aplicada())
        return aplicacao;

    const db::Replacement porta = db::Replacement::batch("chapter margins applied to the lines of each chapter");
    // Goes through the stored lines, not the summary's, so a line added since then also gets its
    // chapter's margin. Headings are included, and lines that already have the margin are not
    // rewritten.
    for (std::size_t i = 0; i < guardadas.size(); ++i) {
        const qint64 cabecalho = cabecalhosGuardados[i];
        if (cabecalho != 0 && guardadas[i].margem != porCabecalho[cabecalho])
            orcamento.execute(porta, QStringLiteral("UPDATE Artigos SET Margem = ? WHERE ID = ?"), {porCabecalho[cabecalho], guardadas[i].id});
    }
    t.commit();
    return aplicacao;
}

} // namespace MargensCapitulos
