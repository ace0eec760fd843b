/*
 * Reworks the composition of one article: copies a component for it, replaces an activity by its
 * components, gathers its lines into a new activity, or makes a resource from its text. Components
 * hang on link tables that hold an owner, a component and a quantity, and the operations mostly
 * rewrite those links. Each operation reads the article or line first, writes inside a Transaction
 * and commits last, so an exception on the way never reaches the commit. The conjunto argument
 * selects the tables through reestTabela, but Grupos is read by its plain name for every set.
 */
#include "budget/composition/ReestruturaComposicao.h"

#include "budget/composition/ComposicaoGrelha.h"
#include "common/FuncoesPublicasClassifica.h"
#include "platform/db/Recordset.h"

#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

namespace ReestruturaComposicao {

namespace {

using Conjunto = TabelasOrcamento::Conjunto;

// The set's table, checked against the file and quoted.
QString reestTabela(db::Database &base, Conjunto conjunto, const char *nome)
{
    return base.quotedTable(TabelasOrcamento::Nome(QLatin1String(nome), conjunto));
}

int reestTamanho(db::Database &base, Conjunto conjunto, const char *tabela, const char *campo, int predefinido)
{
    // Callers cut texts to this length, so a schema without a limit must not give 0, which would
    // cut everything away. The fallback is 100 for a resource's name, for example, and 250 for an
    // activity's.
    const int tamanho = ComposicaoGrelha::TamanhoCampo(base, TabelasOrcamento::Nome(QLatin1String(tabela), conjunto),
                                                       QLatin1String(campo));
    return tamanho > 0 ? tamanho : predefinido;
}

// Texts are never stored empty: a single blank stands for none.
db::Value reestTexto(const QString &texto)
{
    return texto.isEmpty() ? QStringLiteral(" ") : texto;
}

// The base name cut so that the suffix still fits the field.
QString reestComSufixo(const QString &nome, const QString &sufixo, int tamanho)
{
    // With a field of 100 and the suffix " (c)", 96 characters of the name remain. The lower bound
    // of 0 matters because QString::left returns the whole string for a negative count.
    return nome.left(std::max(0, tamanho - int(sufixo.size()))) + sufixo;
}

qint64 reestInsere(db::Database &base, const QString &sql, const db::Params &valores)
{
    // The ID has to be read straight after this insert, before another insert on the same database
    // can replace it.
    base.execute(db::NewRecord{}, sql, valores);
    return base.lastInsertId();
}

// One shape for all four link tables: id is the link row's own ID, while componente is the ID of
// the linked activity or resource. Mixing them up would delete or link the wrong row.
struct LinhaLigacao
{
    qint64 id = 0;
    qint64 componente = 0;
    double quantidade = 0;
};

// The rows of a link table whose dono field is id, in ID order: (row ID, component, quantity).
std::vector<LinhaLigacao> reestLigacoes(db::Database &base, const QString &tabela, const char *dono, const char *componente,
                                        const char *quantidade, qint64 id)
{
    // The table name must arrive already quoted by reestTabela, and the column names are literals
    // from the callers; only the owner's ID is bound as a parameter.
    db::Recordset rs = base.openRecordset(
        QStringLiteral("SELECT ID, %2, %3 FROM %1 WHERE %4 = ? ORDER BY ID")
            .arg(tabela, QLatin1String(componente), QLatin1String(quantidade), QLatin1String(dono)),
        {id});
    // The rows are copied out so that callers can insert into and delete from the same table while
    // they loop over them. A null quantity becomes 0.
    std::vector<LinhaLigacao> linhas;
    for (; !rs.eof(); rs.moveNext())
        linhas.push_back({rs.value(0).toLong(), rs.value(1).toLong(), rs.value(2).isNull() ? 0 : rs.value(2).toDouble()});
    return linhas;
}

// The group for a resource made from the article's text: the group whose name is exactly the
// trade the description points to, else "n/a".
qint64 reestGrupoDoOficio(db::Database &base, const QString &descricao)
{
    // The text is lowercased before it is classified, but the trade found must match the group's
    // name exactly, case included. If several groups share the name, the lowest ID wins.
    const QString oficio = FuncoesPublicas::ClassificaDescricao(descricao.toLower());
    if (!oficio.isEmpty()) {
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT ID, Nome FROM Grupos ORDER BY ID"));
        for (; !rs.eof(); rs.moveNext())
            if (rs.value(1).toText() == oficio)
                return rs.value(0).toLong();
    }
    // This can insert a group, which is why the callers ask for the group inside their
    // transaction.
    return GaranteGrupoNA(base);
}

// A resource named after the article, price 0, dated today; returns its ID.
qint64 reestRecursoDoTexto(db::Database &base, Conjunto conjunto, const TextoArtigo &texto, int tipo, qint64 grupo)
{
    const QString nome = NomeDoTexto(texto, reestTamanho(base, conjunto, "Recursos", "Nome", 100));
    // The unit is lowercased here, so "M2" is stored as "m2", whereas TransformaEmActividade keeps
    // the article's case.
    const QString unidade = texto.unidade.toLower().left(reestTamanho(base, conjunto, "Recursos", "Unidade", 5));
    return reestInsere(base,
                       QStringLiteral("INSERT INTO %1 (Tipo, Grupo, Nome, Unidade, PrecoUnitario, Data) VALUES (?, ?, ?, ?, 0, ?)")
                           .arg(reestTabela(base, conjunto, "Recursos")),
                       {tipo, grupo, reestTexto(nome), reestTexto(unidade), ComposicaoGrelha::DataPreco()});
}

// Adds a line without looking for an existing one, so linking the same resource twice gives two
// lines. CriaMaterial filters duplicates itself; ExplodeActividade lets them stand.
void reestLigaRecurso(db::Database &base, Conjunto conjunto, qint64 artigo, qint64 recurso, double quantidade)
{
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Artigo, Recurso, QuantidadeRecurso) VALUES (?, ?, ?)")
                     .arg(reestTabela(base, conjunto, "ArtgRecursos")),
                 {artigo, recurso, quantidade});
}

} // namespace

TextoArtigo LeArtigo(db::Database &base, Conjunto conjunto, qint64 artigo)
{
    db::Recordset rs = base.openRecordset(
        QStringLiteral("SELECT Art, Descricao, Unidade FROM %1 WHERE ID = ?").arg(reestTabela(base, conjunto, "Artigos")), {artigo});
    // An article deleted in the meantime ends the operation here; the callers read the article
    // before they open their transaction, so nothing has been written.
    if (rs.eof())
        throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("The article %1 is gone.").arg(artigo));
    // The stored reference has no level marks; an older file's might.
    return {rs.value(0).toText().remove(QChar(0x00BB)), rs.value(1).toText(), rs.value(2).toText()};
}

qint64 GaranteGrupoNA(db::Database &base)
{
    const QString na = QStringLiteral("n/a");
    // Names are compared in code rather than in SQL, so the match is exact whatever collation the
    // database uses: a group called "N/A" does not count. The lowest ID wins if there are several.
    db::Recordset rs = base.openRecordset(QStringLiteral("SELECT ID, Nome FROM Grupos ORDER BY ID"));
    for (; !rs.eof(); rs.moveNext())
        if (rs.value(1).toText() == na)
            return rs.value(0).toLong();
    // Opened only when the group is missing, so that the inserts into Grupos and ROGrupos stand or
    // fall together.
    db::Transaction t(base);
    const qint64 id = reestInsere(base, QStringLiteral("INSERT INTO Grupos (Nome) VALUES (?)"), {na});
    // While the re-budgeting set exists its groups keep the same IDs, so that its relations hold.
    if (base.hasTable(QStringLiteral("ROGrupos")))
        base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO ROGrupos (ID, Nome) VALUES (?, ?)"), {id, na});
    t.commit();
    return id;
}

// The order of the phrases matters: "execução de" must come last, since removing it earlier would
// break up "fornecimento e execução de" and leave "fornecimento e" behind. Article "1.2" with
// "Fornecimento e aplicação de tinta" becomes "1.2 -  tinta", with two blanks because the one
// after the phrase stays.
QString NomeDoTexto(const TextoArtigo &texto, int tamanho)
{
    // Each supply phrase goes wherever it stands, in this order; the blank after it stays.
    static const char *const frases[] = {"fornecimento de",           "fornecimento e aplicação de",
                                         "fornecimento e instalação de", "fornecimento e assentamento de",
                                         "fornecimento e colocação de",  "fornecimento e colocação em",
                                         "fornecimento e montagem de",   "fornecimento e execução de",
                                         "execução de"};
    // The phrases are in lower case, so the description must be too, and it stays that way in the
    // name; the reference keeps its case.
    QString descricao = texto.descricao.toLower();
    for (const char *frase : frases)
        descricao.remove(QString::fromUtf8(frase));
    QString art = texto.art;
    art.remove(QChar(0x00BB));
    // The cut applies to the joined text, so a long description loses its end while the reference
    // in front survives.
    return QString(art + QStringLiteral(" - ") + descricao).left(tamanho);
}

// Returns the ID of the new link, not that of the new resource. The copy takes the type, group,
// unit and price of the original but today's date. The original line keeps its quantity, unlike in
// DuplicaActividade.
qint64 DuplicaRecurso(db::Database &base, Conjunto conjunto, qint64 artigo, qint64 ligacao)
{
    const QString ligacoes = reestTabela(base, conjunto, "ArtgRecursos");
    const QString recursos = reestTabela(base, conjunto, "Recursos");
    // The article is part of the condition, so a link that belongs to another article is treated
    // as gone.
    db::Recordset linha = base.openRecordset(
        QStringLiteral("SELECT T1.Tipo, T1.Grupo, T1.Nome, T1.Unidade, T1.PrecoUnitario, T0.QuantidadeRecurso FROM %1 T0 "
                       "INNER JOIN %2 T1 ON T0.Recurso = T1.ID WHERE T0.ID = ? AND T0.Artigo = ?")
            .arg(ligacoes, recursos),
        {ligacao, artigo});
    if (linha.eof())
        throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("The resource line is gone."));
    const QString nome =
        reestComSufixo(linha.value(2).toText(), QStringLiteral(" (c)"), reestTamanho(base, conjunto, "Recursos", "Nome", 100));
    db::Transaction t(base);
    const qint64 novo = reestInsere(
        base, QStringLiteral("INSERT INTO %1 (Tipo, Grupo, Nome, Unidade, PrecoUnitario, Data) VALUES (?, ?, ?, ?, ?, ?)").arg(recursos),
        {linha.value(0), linha.value(1), nome, linha.value(3), linha.value(4), ComposicaoGrelha::DataPreco()});
    const qint64 novaLigacao = reestInsere(
        base, QStringLiteral("INSERT INTO %1 (Artigo, Recurso, QuantidadeRecurso) VALUES (?, ?, ?)").arg(ligacoes),
        {artigo, novo, linha.value(5)});
    t.commit();
    return novaLigacao;
}

// The copy is one level deep: it gets its own row and its own links, but those links name the same
// sub-activities and resources as the original. Changing the price of a shared resource therefore
// still affects both. Returns the ID of the article's new link, not of the new activity.
qint64 DuplicaActividade(db::Database &base, Conjunto conjunto, qint64 artigo, qint64 ligacao)
{
    const QString ligacoes = reestTabela(base, conjunto, "ArtgActividades");
    const QString actividades = reestTabela(base, conjunto, "Actividades");
    const QString actvActv = reestTabela(base, conjunto, "ActvActv");
    const QString actvRecursos = reestTabela(base, conjunto, "ActvRecursos");
    db::Recordset linha = base.openRecordset(
        QStringLiteral("SELECT T1.ID, T1.Grupo, T1.Nome, T1.Unidade, T0.QuantidadeActividade FROM %1 T0 "
                       "INNER JOIN %2 T1 ON T0.Actividade = T1.ID WHERE T0.ID = ? AND T0.Artigo = ?")
            .arg(ligacoes, actividades),
        {ligacao, artigo});
    if (linha.eof())
        throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("The activity line is gone."));
    const qint64 original = linha.value(0).toLong();
    const QString nome =
        reestComSufixo(linha.value(2).toText(), QStringLiteral(" (c)"), reestTamanho(base, conjunto, "Actividades", "Nome", 250));
    // Both lists are read from the original before any write, and they are later written back with
    // the copy as owner and the quantities unchanged.
    const std::vector<LinhaLigacao> filhos =
        reestLigacoes(base, actvActv, "Actividade1", "Actividade2", "QuantidadeActividade", original);
    const std::vector<LinhaLigacao> recursosOriginal =
        reestLigacoes(base, actvRecursos, "Actividade", "Recurso", "QuantidadeRecurso", original);

    db::Transaction t(base);
    const qint64 novo = reestInsere(base, QStringLiteral("INSERT INTO %1 (Grupo, Nome, Unidade) VALUES (?, ?, ?)").arg(actividades),
                                    {linha.value(1), nome, linha.value(3)});
    // Rows a removed activity of the same ID may have left behind are not the copy's.
    base.execute(db::Replacement::upkeep("links a removed activity of the same ID left behind"), QStringLiteral("DELETE FROM %1 WHERE Actividade1 = ?").arg(actvActv), {novo});
    base.execute(db::Replacement::upkeep("links a removed activity of the same ID left behind"), QStringLiteral("DELETE FROM %1 WHERE Actividade = ?").arg(actvRecursos), {novo});
    // No sub-activity may lead back to the copy; checked before any link is written.
    MotorPrecos motor(base, conjunto);
    // A new activity could be reached only through old links that name its ID as a component; the
    // deletes above clear just the rows where it is the owner. The three tests tell apart a
    // component that is the copy itself, one that links straight to it and one that gets there
    // through others. A refusal leaves by exception before the commit.
    for (const LinhaLigacao &f : filhos) {
        if (f.componente == novo)
            throw CicloRecusado(1042);
        if (motor.LigaDirectamente(f.componente, novo))
            throw CicloRecusado(1049);
        if (motor.AlcancaPorOutra(f.componente, novo))
            throw CicloRecusado(1050);
    }
    // The original line stays in the article with quantity 0 while the copy takes over its
    // quantity: a line of 4 becomes 0 for the original and 4 for the copy, so the activity is not
    // counted twice.
    base.execute(db::Replacement::batch("an activity duplicated for one article"), QStringLiteral("UPDATE %1 SET QuantidadeActividade = 0 WHERE ID = ?").arg(ligacoes), {ligacao});
    const qint64 novaLigacao =
        reestInsere(base, QStringLiteral("INSERT INTO %1 (Artigo, Actividade, QuantidadeActividade) VALUES (?, ?, ?)").arg(ligacoes),
                    {artigo, novo, linha.value(4)});
    for (const LinhaLigacao &f : filhos)
        base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Actividade1, Actividade2, QuantidadeActividade) VALUES (?, ?, ?)").arg(actvActv),
                     {novo, f.componente, f.quantidade});
    for (const LinhaLigacao &r : recursosOriginal)
        base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Actividade, Recurso, QuantidadeRecurso) VALUES (?, ?, ?)").arg(actvRecursos),
                     {novo, r.componente, r.quantidade});
    t.commit();
    return novaLigacao;
}

// Goes down one level only: sub-activities enter the article as activity lines and are not opened
// further. The activity and its own links remain, so other articles that use it are unaffected.
void ExplodeActividade(db::Database &base, Conjunto conjunto, qint64 artigo, qint64 ligacao)
{
    const QString ligacoes = reestTabela(base, conjunto, "ArtgActividades");
    db::Recordset linha = base.openRecordset(
        QStringLiteral("SELECT Actividade, QuantidadeActividade FROM %1 WHERE ID = ? AND Artigo = ?").arg(ligacoes), {ligacao, artigo});
    if (linha.eof())
        throw db::DbError(db::ErrorCode::NoCurrentRecord, QStringLiteral("The activity line is gone."));
    const qint64 actividade = linha.value(0).toLong();
    // Each component enters the article as many times as the activity did: the cost stays.
    const double vezes = linha.value(1).isNull() ? 0 : linha.value(1).toDouble();
    const std::vector<LinhaLigacao> filhos = reestLigacoes(base, reestTabela(base, conjunto, "ActvActv"), "Actividade1",
                                                           "Actividade2", "QuantidadeActividade", actividade);
    const std::vector<LinhaLigacao> recursos = reestLigacoes(base, reestTabela(base, conjunto, "ActvRecursos"), "Actividade",
                                                             "Recurso", "QuantidadeRecurso", actividade);
    db::Transaction t(base);
    // With the activity used 4 times, a component of 0.5 enters the article as 2. A null or zero
    // use brings the components in with quantity 0.
    for (const LinhaLigacao &f : filhos)
        base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Artigo, Actividade, QuantidadeActividade) VALUES (?, ?, ?)").arg(ligacoes),
                     {artigo, f.componente, f.quantidade * vezes});
    for (const LinhaLigacao &r : recursos)
        reestLigaRecurso(base, conjunto, artigo, r.componente, r.quantidade * vezes);
    // Deletes by the link's ID and not by article or activity, so the component lines just added
    // to the same table are kept.
    base.execute(db::Replacement::batch("an activity exploded into its components"), QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(ligacoes), {ligacao});
    t.commit();
}

// Moves the article's lines under a new activity and links that activity once. Because the
// quantities move unchanged and the new link has quantity 1, a resource line of 2.5 still counts
// as 2.5. An article without lines gives an activity without components. Returns the activity's
// ID, not the link's.
qint64 TransformaEmActividade(db::Database &base, Conjunto conjunto, qint64 artigo, const QStringList &nomesLinhas)
{
    const TextoArtigo texto = LeArtigo(base, conjunto, artigo);
    const int tamanho = reestTamanho(base, conjunto, "Actividades", "Nome", 250);
    // Built differently from NomeDoTexto: it starts with a blank, has none after the dash, and
    // keeps the supply phrases and the case, as in " 1.2 -Pintura".
    const QString nomeBase = QLatin1Char(' ') + texto.art + QStringLiteral(" -") + texto.descricao;
    // Kept apart from the base name so that each repetition shortens the base and not the suffix:
    // in a field of 250 the base keeps 246 characters beside " (2)" and 242 beside " (2) (2)".
    QString sufixo;
    QString nome = reestComSufixo(nomeBase, sufixo, tamanho);
    for (const QString &outro : nomesLinhas) {
        if (outro == nome) {
            sufixo += QStringLiteral(" (2)");
            nome = reestComSufixo(nomeBase, sufixo, tamanho);
        }
    }
    const QString unidade = texto.unidade.left(reestTamanho(base, conjunto, "Actividades", "Unidade", 5));
    const QString artgActividades = reestTabela(base, conjunto, "ArtgActividades");
    const QString artgRecursos = reestTabela(base, conjunto, "ArtgRecursos");
    const QString actvActv = reestTabela(base, conjunto, "ActvActv");
    const QString actvRecursos = reestTabela(base, conjunto, "ActvRecursos");
    // Both lists must be complete before the loops below, which delete these same rows from the
    // article.
    const std::vector<LinhaLigacao> actividades =
        reestLigacoes(base, artgActividades, "Artigo", "Actividade", "QuantidadeActividade", artigo);
    const std::vector<LinhaLigacao> recursos = reestLigacoes(base, artgRecursos, "Artigo", "Recurso", "QuantidadeRecurso", artigo);

    db::Transaction t(base);
    // The new activity goes to "n/a" whatever the article's description says; the trade is looked
    // up only for resources.
    const qint64 grupo = GaranteGrupoNA(base);
    const qint64 nova = reestInsere(base,
                                    QStringLiteral("INSERT INTO %1 (Grupo, Nome, Unidade) VALUES (?, ?, ?)")
                                        .arg(reestTabela(base, conjunto, "Actividades")),
                                    {grupo, nome, reestTexto(unidade)});
    // These deletes have to come before the loops below, which fill the same two tables for the
    // new activity and would otherwise lose their rows.
    base.execute(db::Replacement::upkeep("links a removed activity of the same ID left behind"), QStringLiteral("DELETE FROM %1 WHERE Actividade1 = ?").arg(actvActv), {nova});
    base.execute(db::Replacement::upkeep("links a removed activity of the same ID left behind"), QStringLiteral("DELETE FROM %1 WHERE Actividade = ?").arg(actvRecursos), {nova});
    // Each line is removed by its own link ID, so only the lines read above are moved, and a
    // component that appears on two lines keeps both with their quantities.
    for (const LinhaLigacao &a : actividades) {
        base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Actividade1, Actividade2, QuantidadeActividade) VALUES (?, ?, ?)").arg(actvActv),
                     {nova, a.componente, a.quantidade});
        base.execute(db::Replacement::batch("article lines made into one activity"), QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(artgActividades), {a.id});
    }
    for (const LinhaLigacao &r : recursos) {
        base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Actividade, Recurso, QuantidadeRecurso) VALUES (?, ?, ?)").arg(actvRecursos),
                     {nova, r.componente, r.quantidade});
        base.execute(db::Replacement::batch("article lines made into one activity"), QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(artgRecursos), {r.id});
    }
    // The quantity is fixed at 1 because the moved lines already carry the full quantities of one
    // article unit.
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Artigo, Actividade, QuantidadeActividade) VALUES (?, ?, 1)").arg(artgActividades),
                 {artigo, nova});
    t.commit();
    return nova;
}

// Adds one resource of type 3 with quantity 1 beside whatever the article already holds. Its price
// is 0, so the article's cost does not change until the resource is priced. Returns the resource's
// ID.
qint64 CriaSubempreitada(db::Database &base, Conjunto conjunto, qint64 artigo)
{
    const TextoArtigo texto = LeArtigo(base, conjunto, artigo);
    db::Transaction t(base);
    const qint64 recurso = reestRecursoDoTexto(base, conjunto, texto, 3, reestGrupoDoOficio(base, texto.descricao));
    reestLigaRecurso(base, conjunto, artigo, recurso, 1);
    t.commit();
    return recurso;
}

// CriaMaterial compares these names with the set recorded in the favourites, so a changed name
// would stop saved lists from matching. Any value other than the first two gives "RO".
QString NomeConjunto(Conjunto conjunto)
{
    switch (conjunto) {
    case Conjunto::Base:
        return QStringLiteral("Base");
    case Conjunto::TrabalhosMais:
        return QStringLiteral("TM");
    case Conjunto::Reorcamentacao:
        break;
    }
    return QStringLiteral("RO");
}

// Creates a type 0 resource from the article's text and links it with quantity 1, together with
// labour at quantity 1 each. Existing lines keep their quantities. Returns the ID of the material,
// not of a link.
qint64 CriaMaterial(db::Database &base, Conjunto conjunto, qint64 artigo, const Favoritos &favoritos, const QString &caminhoOrcamento)
{
    const TextoArtigo texto = LeArtigo(base, conjunto, artigo);
    const QString recursos = reestTabela(base, conjunto, "Recursos");
    // The labour of the set, in ID order, and what the article already holds.
    std::vector<qint64> maoDeObra;
    QSet<qint64> jaLigados;
    {
        // The enclosing block ends this recordset before the transaction opens; only the copied
        // IDs are used later.
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT ID FROM %1 WHERE Tipo = 1 ORDER BY ID").arg(recursos));
        for (; !rs.eof(); rs.moveNext())
            maoDeObra.push_back(rs.value(0).toLong());
        for (const LinhaLigacao &l :
             reestLigacoes(base, reestTabela(base, conjunto, "ArtgRecursos"), "Artigo", "Recurso", "QuantidadeRecurso", artigo))
            jaLigados.insert(l.componente);
    }
    std::vector<qint64> aLigar;
    // The IDs mean something only in the budget and set they were saved from, so path and set must
    // both match; otherwise all labour of the set is linked. A matching list in which no entry
    // names existing labour links none, without falling back to the full list.
    if (!favoritos.lista.isEmpty() && favoritos.caminho == caminhoOrcamento && favoritos.conjunto == NomeConjunto(conjunto)) {
        // Only whole numbers that name labour of this set count; anything else in the list is ignored.
        for (const QString &parte : favoritos.lista.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            bool numero = false;
            const qint64 id = parte.trimmed().toLongLong(&numero);
            if (numero && std::find(maoDeObra.begin(), maoDeObra.end(), id) != maoDeObra.end())
                aLigar.push_back(id);
        }
    } else {
        aLigar = maoDeObra;
    }

    db::Transaction t(base);
    // The "n/a" group exists after every run, whatever group the material goes to.
    GaranteGrupoNA(base);
    const qint64 grupo = reestGrupoDoOficio(base, texto.descricao);
    const qint64 material = reestRecursoDoTexto(base, conjunto, texto, 0, grupo);
    reestLigaRecurso(base, conjunto, artigo, material, 1);
    // The set starts with the article's current resources and grows with each link, so repeated
    // IDs count once: for the list "7;7;9" with 9 already in the article, only 7 is linked, and
    // once.
    for (qint64 id : aLigar) {
        if (jaLigados.contains(id))
            continue;
        jaLigados.insert(id);
        reestLigaRecurso(base, conjunto, artigo, id, 1);
    }
    t.commit();
    return material;
}

} // namespace ReestruturaComposicao
