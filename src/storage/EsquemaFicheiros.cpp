/*
 * Describes, as values in memory, the tables, fields, indexes and relations of the budget and
 * price database files; nothing here opens or writes a file. The core budget tables are the root:
 * the re-budgeting, extra-works and price database tables are copied from them and then altered,
 * so a change to a core table reaches those too. A definition is built on the first call of its
 * accessor, kept in a function static and handed out by constant reference. Accessors call one
 * another while building, so these calls must never form a cycle. Tabela and Campo look
 * definitions up by name and throw when there is none.
 */
#include "storage/EsquemaFicheiros.h"

#include "common/Linguagens2.h"
#include "platform/db/DbError.h"

#include <QStringList>

#include <initializer_list>

namespace EsquemaFicheiros {

namespace {

using db::FieldDef;
using db::FieldType;
using db::IndexDef;
using db::RelationDef;
using db::TableDef;

// Every table starts with its counter ID. No field is required and none has a default; a text
// field takes "" only where it says so, as the files' engine did for fields made in code.
FieldDef esquemaChave()
{
    // The name ID is repeated as a literal in esquemaPrimario and esquemaRelacao, which index and
    // join on it, so the three must change together.
    return FieldDef::counter(QStringLiteral("ID"));
}

// The base of the typed helpers below. It overrides what FieldDef::make decides about "" so that
// text and memo fields refuse it; a field that must accept "" is made with esquemaTexto and its
// last argument, or has the flag set afterwards as in TabelaLayout.
FieldDef esquemaCampo(const QString &nome, FieldType tipo)
{
    FieldDef f = FieldDef::make(nome, tipo);
    if (tipo == FieldType::Text || tipo == FieldType::Memo)
        f.allowZeroLength = false;
    return f;
}

// With the name alone this gives a field of 255 characters that refuses "". The order of the
// arguments matters: to accept "" the size has to be written too, as in (nome, 255, true).
FieldDef esquemaTexto(const QString &nome, int tamanho = 255, bool aceitaVazio = false)
{
    return FieldDef::text(nome, tamanho, aceitaVazio);
}

FieldDef esquemaLong(const QString &nome) { return esquemaCampo(nome, FieldType::Long); }
FieldDef esquemaDouble(const QString &nome) { return esquemaCampo(nome, FieldType::Double); }
FieldDef esquemaByte(const QString &nome) { return esquemaCampo(nome, FieldType::Byte); }
FieldDef esquemaBoolean(const QString &nome) { return esquemaCampo(nome, FieldType::Boolean); }
FieldDef esquemaDate(const QString &nome) { return esquemaCampo(nome, FieldType::Date); }
FieldDef esquemaMemo(const QString &nome) { return esquemaCampo(nome, FieldType::Memo); }

// The name given is the index's own, while the indexed field is ID whatever that name is:
// ArtgActividades calls its key index ArtgActvID and has no field so named.
IndexDef esquemaPrimario(const QString &nome)
{
    return {nome, {QStringLiteral("ID")}, true, true};
}

// An ordinary index on one field, neither primary nor unique, so rows may repeat a value: many
// measurements share one Artigo and two resources may have the same Nome.
IndexDef esquemaIndice(const QString &nome, const QString &campo)
{
    return {nome, {campo}, false, false};
}

// The parent table comes first and the child second; the parent is always joined by its ID. For
// Artg_PDir, PrecosDirectos is the parent and Artigos the child, whose TipoPrecoDirecto holds the
// ID of a category. Swapping the two tables would make the cascade run the other way.
RelationDef esquemaRelacao(const QString &nome, const QString &tabela, const QString &tabelaFilha,
                           const QString &campoFilho, bool apagaEmCascata)
{
    RelationDef r;
    r.name = nome;
    r.table = tabela;
    r.foreignTable = tabelaFilha;
    r.fields = {QStringLiteral("ID")};
    r.foreignFields = {campoFilho};
    r.cascadeDelete = apagaEmCascata;
    return r;
}

// The root of the schema. Renaming a table here also means changing the literals that pick tables
// out of this list: a lookup through Tabela throws on a stale name, but the plain comparisons in
// esquemaReorcamentacao and esquemaBaseDados would just stop matching, without an error.
std::vector<TableDef> esquemaOrcamento()
{
    const QString id = QStringLiteral("ID");
    // Artigos has 25 fields. The last 14, from QuantidadeEO to PlanoIdArt, stand in the order of
    // CamposAcrescentadosArtigos, so that an older file whose fields were appended group by group
    // ends with the same layout as a new one. A later field therefore belongs at the end.
    return {
        {QStringLiteral("Propriedades"),
         {esquemaChave(), esquemaTexto(QStringLiteral("Dados"), 255, true)},
         {esquemaPrimario(id)}},
        {QStringLiteral("Artigos"),
         {esquemaChave(),
          esquemaLong(QStringLiteral("Ordem")),
          esquemaTexto(QStringLiteral("Art"), 30),
          esquemaMemo(QStringLiteral("Descricao")),
          esquemaTexto(QStringLiteral("Unidade"), 5),
          esquemaDouble(QStringLiteral("Quantidade")),
          esquemaDouble(QStringLiteral("Margem")),
          esquemaByte(QStringLiteral("Capitulo")),
          esquemaBoolean(QStringLiteral("Bold")),
          esquemaDouble(QStringLiteral("PrecoDirecto")),
          esquemaLong(QStringLiteral("TipoPrecoDirecto")),
          esquemaDouble(QStringLiteral("QuantidadeEO")),
          esquemaDouble(QStringLiteral("QuantidadeReal")),
          esquemaTexto(QStringLiteral("Observacoes"), 250),
          esquemaLong(QStringLiteral("Revisao")),
          esquemaTexto(QStringLiteral("PlanoNome"), 250),
          esquemaDate(QStringLiteral("PlanoDataInicio")),
          esquemaDouble(QStringLiteral("PlanoDuração")),
          esquemaTexto(QStringLiteral("PlanoRecursos"), 250),
          esquemaTexto(QStringLiteral("PlanoPredecessores"), 250),
          esquemaLong(QStringLiteral("PlanoID")),
          esquemaLong(QStringLiteral("PlanoUniqueID")),
          esquemaTexto(QStringLiteral("PlanoSucessores"), 250),
          esquemaLong(QStringLiteral("PlanoSub")),
          esquemaLong(QStringLiteral("PlanoIdArt"))},
         {esquemaPrimario(id), esquemaIndice(QStringLiteral("ordem"), QStringLiteral("Ordem"))}},
        {QStringLiteral("ArtgActividades"),
         {esquemaChave(), esquemaLong(QStringLiteral("Artigo")), esquemaLong(QStringLiteral("Actividade")),
          esquemaDouble(QStringLiteral("QuantidadeActividade"))},
         {esquemaPrimario(QStringLiteral("ArtgActvID"))}},
        {QStringLiteral("ArtgRecursos"),
         {esquemaChave(), esquemaLong(QStringLiteral("Artigo")), esquemaLong(QStringLiteral("Recurso")),
          esquemaDouble(QStringLiteral("QuantidadeRecurso"))},
         {esquemaPrimario(QStringLiteral("ArtgrecID"))}},
        {QStringLiteral("Actividades"),
         {esquemaChave(), esquemaLong(QStringLiteral("Grupo")), esquemaTexto(QStringLiteral("Nome"), 250),
          esquemaTexto(QStringLiteral("Unidade"), 5), esquemaMemo(QStringLiteral("TextoLongo"))},
         {esquemaPrimario(id), esquemaIndice(QStringLiteral("nome"), QStringLiteral("Nome"))}},
        {QStringLiteral("ActvActv"),
         {esquemaChave(), esquemaLong(QStringLiteral("Actividade1")), esquemaLong(QStringLiteral("Actividade2")),
          esquemaDouble(QStringLiteral("QuantidadeActividade"))},
         {esquemaPrimario(QStringLiteral("ActvActvID"))}},
        {QStringLiteral("ActvRecursos"),
         {esquemaChave(), esquemaLong(QStringLiteral("Actividade")), esquemaLong(QStringLiteral("Recurso")),
          esquemaDouble(QStringLiteral("QuantidadeRecurso"))},
         {esquemaPrimario(QStringLiteral("ActvRecID"))}},
        {QStringLiteral("Recursos"),
         {esquemaChave(), esquemaLong(QStringLiteral("Grupo")), esquemaByte(QStringLiteral("Tipo")),
          esquemaTexto(QStringLiteral("Nome"), 100), esquemaTexto(QStringLiteral("Unidade"), 5),
          esquemaDouble(QStringLiteral("PrecoUnitario")), esquemaTexto(QStringLiteral("Data"), 13)},
         {esquemaPrimario(id), esquemaIndice(QStringLiteral("nome"), QStringLiteral("Nome"))}},
        {QStringLiteral("PrecosDirectos"),
         {esquemaChave(), esquemaTexto(QStringLiteral("Nome"), 100)},
         {esquemaPrimario(id)}},
        {QStringLiteral("Grupos"),
         {esquemaChave(), esquemaTexto(QStringLiteral("Nome"), 100)},
         {esquemaPrimario(QStringLiteral("GruposID")), esquemaIndice(QStringLiteral("nome"), QStringLiteral("Nome"))}},
    };
}

// Deleting a direct-price category deletes its articles: the direct-price window refuses to
// remove a category in use, so the cascade only ever meets unused categories.
std::vector<RelationDef> esquemaRelacoesOrcamento()
{
    // Cascades chain: removing a category removes its articles and, through them, their
    // ArtgActividades and ArtgRecursos rows. ActvActv has one relation for each end, so deleting
    // an activity removes the links where it is Actividade1 and those where it is Actividade2. The
    // two relations from Grupos do not cascade, so no activity or resource disappears along with
    // its group.
    return {
        esquemaRelacao(QStringLiteral("Artg_ArtgActv"), QStringLiteral("Artigos"), QStringLiteral("ArtgActividades"), QStringLiteral("Artigo"), true),
        esquemaRelacao(QStringLiteral("Artg_ArtgRec"), QStringLiteral("Artigos"), QStringLiteral("ArtgRecursos"), QStringLiteral("Artigo"), true),
        esquemaRelacao(QStringLiteral("Artg_PDir"), QStringLiteral("PrecosDirectos"), QStringLiteral("Artigos"), QStringLiteral("TipoPrecoDirecto"), true),
        esquemaRelacao(QStringLiteral("ArtgActv_Actv"), QStringLiteral("Actividades"), QStringLiteral("ArtgActividades"), QStringLiteral("Actividade"), true),
        esquemaRelacao(QStringLiteral("ArtgRec_Rec"), QStringLiteral("Recursos"), QStringLiteral("ArtgRecursos"), QStringLiteral("Recurso"), true),
        esquemaRelacao(QStringLiteral("ActvActv_Actv"), QStringLiteral("Actividades"), QStringLiteral("ActvActv"), QStringLiteral("Actividade1"), true),
        esquemaRelacao(QStringLiteral("Actv_ActvActv"), QStringLiteral("Actividades"), QStringLiteral("ActvActv"), QStringLiteral("Actividade2"), true),
        esquemaRelacao(QStringLiteral("Rec_Actv"), QStringLiteral("Actividades"), QStringLiteral("ActvRecursos"), QStringLiteral("Actividade"), true),
        esquemaRelacao(QStringLiteral("Actv_Rec"), QStringLiteral("Recursos"), QStringLiteral("ActvRecursos"), QStringLiteral("Recurso"), true),
        esquemaRelacao(QStringLiteral("Rec_Grupos"), QStringLiteral("Grupos"), QStringLiteral("Recursos"), QStringLiteral("Grupo"), false),
        esquemaRelacao(QStringLiteral("Actv_Grupos"), QStringLiteral("Grupos"), QStringLiteral("Actividades"), QStringLiteral("Grupo"), false),
    };
}

// A global of this file, set during static initialisation. The builders that read it run on the
// first call of their accessor, so those accessors must not be called from the initialiser of a
// global in another file, where the prefix might still be empty.
const QString kEsquemaPrefixoRO = QStringLiteral("RO");

// Derives the re-budgeting tables from the core ones: Grupos becomes ROGrupos, and so on for nine
// tables. Only the table name gets the prefix; fields and indexes keep theirs, so rows can be
// copied field by field by name.
std::vector<TableDef> esquemaReorcamentacao()
{
    std::vector<TableDef> out;
    for (const TableDef &core : TabelasOrcamento()) {
        // The file's properties have no second copy. No relation names Propriedades, so leaving it
        // out does not leave a prefixed relation without its table.
        if (core.name == QLatin1String("Propriedades"))
            continue;
        // A copy, because the core list is shared and constant.
        TableDef t = core;
        t.name = kEsquemaPrefixoRO + core.name;
        // The core Artigos leaves out the article list's fields, which are a list of their own;
        // here they are part of the table from the start. ROArtigos thus has 25 + 7 = 32 fields,
        // the added ones last.
        if (core.name == QLatin1String("Artigos"))
            for (const FieldDef &f : CamposListaArtigos())
                t.fields.push_back(f);
        out.push_back(t);
    }
    return out;
}

std::vector<RelationDef> esquemaRelacoesReorcamentacao()
{
    std::vector<RelationDef> out;
    // Taken by value so that the prefixes go on a copy. The relation's own name is prefixed as
    // well, since both sets live in one file: Artg_PDir becomes ROArtg_PDir, from ROPrecosDirectos
    // to ROArtigos. The joined fields and the cascade setting stay the same.
    for (RelationDef r : RelacoesOrcamento()) {
        r.name = kEsquemaPrefixoRO + r.name;
        r.table = kEsquemaPrefixoRO + r.table;
        r.foreignTable = kEsquemaPrefixoRO + r.foreignTable;
        out.push_back(r);
    }
    return out;
}

// The article table starts from ROArtigos, not Artigos, so it has the article list's fields too;
// with TMID at the end that makes 33. The two link tables come from the core list, which gives the
// same result, as their RO forms differ only in name.
std::vector<TableDef> esquemaTrabalhosAMais()
{
    const auto &ro = TabelasReorcamentacao();
    TableDef artigos = Tabela(ro, QStringLiteral("ROArtigos"));
    artigos.name = QStringLiteral("TMArtigos");
    artigos.fields.push_back(esquemaLong(QStringLiteral("TMID")));
    TableDef actividades = Tabela(TabelasOrcamento(), QStringLiteral("ArtgActividades"));
    actividades.name = QStringLiteral("TMArtgActividades");
    TableDef recursos = Tabela(TabelasOrcamento(), QStringLiteral("ArtgRecursos"));
    recursos.name = QStringLiteral("TMArtgRecursos");
    return {artigos, actividades, recursos};
}

// The price database keeps the composition tables of a budget so that rows copy field by field
// between the two; only the activity name is shorter and the group table has a plainer index. An
// activity's long text is the same memo in both.
std::vector<TableDef> esquemaBaseDados()
{
    const auto &orcamento = TabelasOrcamento();
    // Tabela returns a reference into the shared budget schema. Storing it in a TableDef makes a
    // copy, so shortening Nome from 250 to 100 characters does not touch the budget's own
    // Actividades. A budget activity name of 101 characters or more is longer than this field.
    TableDef actividades = Tabela(orcamento, QStringLiteral("Actividades"));
    for (FieldDef &f : actividades.fields)
        if (f.name == QLatin1String("Nome"))
            f.size = 100;
    TableDef grupos = Tabela(orcamento, QStringLiteral("Grupos"));
    // Replaces the whole list, so both budget indexes go: GruposID gives way to a key index named
    // ID, and the index on Nome has no counterpart here.
    grupos.indexes = {esquemaPrimario(QStringLiteral("ID"))};
    return {actividades, Tabela(orcamento, QStringLiteral("ActvActv")), Tabela(orcamento, QStringLiteral("ActvRecursos")),
            Tabela(orcamento, QStringLiteral("Recursos")), grupos, TabelaLayout()};
}

// Keeps the budget relations whose two tables both exist in the price database. Six of the eleven
// remain: the four that tie activities and resources to ActvActv and ActvRecursos, and the two
// from Grupos.
std::vector<RelationDef> esquemaRelacoesBaseDados()
{
    std::vector<RelationDef> out;
    for (const RelationDef &r : RelacoesOrcamento()) {
        // Both ends are needed: ArtgActv_Actv has its parent Actividades in the price database but
        // not its child ArtgActividades, so it stays false and is dropped. The inner loop only
        // runs once the parent has been found.
        bool ambas = false;
        for (const TableDef &t : TabelasBaseDados())
            if (t.name == r.table)
                for (const TableDef &u : TabelasBaseDados())
                    ambas = ambas || u.name == r.foreignTable;
        if (ambas)
            out.push_back(r);
    }
    return out;
}

// The chapter plan's tables. A task is a pair (number, sub-task flag), so the flags are never
// Null: a link or an assignment whose flag nobody set belongs to a chapter. The lookups the plan
// runs on every refresh (links by either end, sub-tasks by chapter, assignments by task) have
// their indexes; the tables declare no key beside the counter.
FieldDef esquemaFlagPlano(const QString &nome)
{
    // Required and default work together: a row inserted without the flag gets False and an
    // explicit Null is not accepted. A Null would equal neither True nor False in a comparison, so
    // lookups by the pair would miss the row.
    FieldDef f = esquemaBoolean(nome);
    f.required = true;
    f.defaultValue = false;
    return f;
}

// Indexes a task by its full identity, number first and flag second. Chapter 7 and sub-task 7
// share the number, so the number alone would find the rows of both.
IndexDef esquemaIndicePlano(const QString &nome, const QString &campo, const QString &flag)
{
    return {nome, {campo, flag}, false, false};
}

// Sucessoras has an index for each end of a link, so links can be followed from a task to its
// successors and back. None of the relation lists built here names these tables, so the schema
// gives them no cascade when an article, a sub-task or a resource is deleted.
std::vector<TableDef> esquemaPlaneamento()
{
    const QString tarefa = QStringLiteral("tarefa");
    const QString tarefaSub = QStringLiteral("tarefa_subtarefa");
    return {
        {QStringLiteral("SubTarefas"),
         {esquemaChave(), esquemaTexto(QStringLiteral("Subtarefa"), 255, true), esquemaLong(QStringLiteral("IDArtigo")),
          esquemaLong(QStringLiteral("ordem")), esquemaDate(QStringLiteral("datainicio")), esquemaLong(QStringLiteral("duracao")),
          esquemaDate(QStringLiteral("datainiciomaistarde")), esquemaTexto(QStringLiteral("distribuicao_recursos"))},
         {esquemaIndice(QStringLiteral("IDArtigo"), QStringLiteral("IDArtigo"))}},
        {QStringLiteral("RecursosPlaneamento"),
         {esquemaChave(), esquemaTexto(QStringLiteral("descricao"), 255, true), esquemaLong(QStringLiteral("tipo")),
          esquemaTexto(QStringLiteral("unidade"), 255, true), esquemaDouble(QStringLiteral("preco"))},
         {}},
        {QStringLiteral("TarefasRecursos"),
         {esquemaChave(), esquemaLong(tarefa), esquemaLong(QStringLiteral("recurso")), esquemaLong(QStringLiteral("quantidade")),
          esquemaFlagPlano(tarefaSub), esquemaFlagPlano(QStringLiteral("permanente"))},
         {esquemaIndicePlano(tarefa, tarefa, tarefaSub)}},
        {QStringLiteral("Sucessoras"),
         {esquemaChave(), esquemaLong(tarefa), esquemaFlagPlano(tarefaSub), esquemaLong(QStringLiteral("sucessora")),
          esquemaFlagPlano(QStringLiteral("sucessora_subtarefa")), esquemaTexto(QStringLiteral("tipo")),
          esquemaTexto(QStringLiteral("valor"))},
         {esquemaIndicePlano(tarefa, tarefa, tarefaSub),
          esquemaIndicePlano(QStringLiteral("sucessora"), QStringLiteral("sucessora"), QStringLiteral("sucessora_subtarefa"))}},
        {QStringLiteral("ComprasPlaneamento"),
         {esquemaChave(), esquemaTexto(QStringLiteral("descricao"), 255, true), esquemaLong(QStringLiteral("grupo")),
          esquemaLong(QStringLiteral("prazoconsulta")), esquemaLong(QStringLiteral("prazocompra")),
          esquemaFlagPlano(QStringLiteral("consultaefetuada")), esquemaFlagPlano(QStringLiteral("compraefetuada"))},
         {}},
        {QStringLiteral("TarefasCompras"),
         {esquemaChave(), esquemaLong(tarefa), esquemaLong(QStringLiteral("compra")), esquemaFlagPlano(tarefaSub)},
         {esquemaIndicePlano(tarefa, tarefa, tarefaSub)}},
    };
}

} // namespace

// The static is built once, on the first call, and C++ makes concurrent first calls wait for it.
// The reference is valid until the program ends, so references taken into the list through Tabela
// or Campo are too. The other accessors rely on the same pattern.
const std::vector<TableDef> &TabelasOrcamento()
{
    static const std::vector<TableDef> tabelas = esquemaOrcamento();
    return tabelas;
}

const std::vector<RelationDef> &RelacoesOrcamento()
{
    static const std::vector<RelationDef> relacoes = esquemaRelacoesOrcamento();
    return relacoes;
}

// Artigo is indexed but not unique, as an article can have many measurement lines.
// RelacoesOrcamento has no entry for this table, so the cascade from Artigos does not reach it.
const TableDef &TabelaMedicoes()
{
    static const TableDef t{QStringLiteral("Medicoes"),
                            {esquemaChave(), esquemaLong(QStringLiteral("Artigo")), esquemaTexto(QStringLiteral("Local"), 20),
                             esquemaDouble(QStringLiteral("NP")), esquemaDouble(QStringLiteral("Comprimento")),
                             esquemaDouble(QStringLiteral("Largura")), esquemaDouble(QStringLiteral("Altura"))},
                            {esquemaPrimario(QStringLiteral("ID")), esquemaIndice(QStringLiteral("Artigo"), QStringLiteral("Artigo"))}};
    return t;
}

// The paths are memos because a text field stops at 255 characters and a path can be longer; the
// older layout, with short text, is rebuilt to this one. There is no index, not even on ID.
const TableDef &TabelaFavoritos()
{
    static const TableDef t{QStringLiteral("Favoritos"),
                            {esquemaChave(), esquemaMemo(QStringLiteral("caminho")), esquemaMemo(QStringLiteral("ficheiro")),
                             esquemaLong(QStringLiteral("indice"))},
                            {}};
    return t;
}

// Artigo comes last, after Margem, so a new table has the field order of an older one that had the
// field appended.
const TableDef &TabelaMargensCapitulos()
{
    static const TableDef t{QStringLiteral("MargensCapitulos"),
                            {esquemaChave(), esquemaDouble(QStringLiteral("Margem")), esquemaLong(QStringLiteral("Artigo"))},
                            {esquemaPrimario(QStringLiteral("ID")), esquemaIndice(QStringLiteral("Artigo"), QStringLiteral("Artigo"))}};
    return t;
}

// As with Artigo in MargensCapitulos, utilizador is last because an older table gains it
// afterwards.
const TableDef &TabelaControleConsultas()
{
    // Every text takes "" (new lines hold it), at the width the register's edit box fits in.
    static const TableDef t{QStringLiteral("ControleConsultas"),
                            {esquemaChave(), esquemaTexto(QStringLiteral("especialidade"), 255, true),
                             esquemaTexto(QStringLiteral("fornecedor"), 255, true), esquemaTexto(QStringLiteral("datapedido"), 255, true),
                             esquemaTexto(QStringLiteral("datarecebido"), 255, true),
                             esquemaTexto(QStringLiteral("observacoes"), 255, true), esquemaLong(QStringLiteral("ordem")),
                             esquemaTexto(QStringLiteral("utilizador"), 255, true)},
                            {esquemaPrimario(QStringLiteral("ID"))}};
    return t;
}

namespace {

// The weekly plan's marks are never Null, so that an unmarked third or day reads False in every
// reader; its texts hold what the board's editor takes (at most 100 characters).
std::vector<FieldDef> esquemaPlanoSemanal(const std::vector<std::pair<QString, FieldType>> &campos)
{
    // The counter is put in front here, so the lists passed in must not name ID. Texts go through
    // esquemaCampo and thus refuse "", and their size is whatever FieldDef::make gives.
    std::vector<FieldDef> out{esquemaChave()};
    for (const auto &[nome, tipo] : campos) {
        FieldDef f = esquemaCampo(nome, tipo);
        if (tipo == FieldType::Boolean) {
            f.required = true;
            f.defaultValue = false;
        }
        out.push_back(f);
    }
    return out;
}

// A week's rows are read by Data in Ordem order.
std::vector<IndexDef> esquemaIndicesPlanoSemanal()
{
    // The order of the two fields matters: with Data first, the rows of one week lie together in
    // the index, already sorted by Ordem. Data is a text field in both plan tables, so a lookup
    // must use exactly the string that was stored.
    return {esquemaPrimario(QStringLiteral("ID")),
            {QStringLiteral("Data"), {QStringLiteral("Data"), QStringLiteral("Ordem")}, false, false}};
}

} // namespace

const TableDef &TabelaPlanoSemanasA()
{
    static const TableDef t = [] {
        std::vector<std::pair<QString, FieldType>> campos = {{QStringLiteral("Obra"), FieldType::Text},
                                                             {QStringLiteral("Data"), FieldType::Text},
                                                             {QStringLiteral("Ordem"), FieldType::Long},
                                                             {QStringLiteral("Descricao"), FieldType::Text}};
        // Makes the 24 marks a11, a12, a13, a21 and so on to a83: the first digit is the week, the
        // second the third of that week. The first arg call fills %1, turning "a%1%2" into "a1%2",
        // and the second fills %2.
        for (int semana = 1; semana <= 8; ++semana)
            for (int terco = 1; terco <= 3; ++terco)
                campos.push_back({QStringLiteral("a%1%2").arg(semana).arg(terco), FieldType::Boolean});
        campos.push_back({QStringLiteral("Observacoes"), FieldType::Text});
        campos.push_back({QStringLiteral("Importado"), FieldType::Boolean});
        campos.push_back({QStringLiteral("Resultado"), FieldType::Long});
        // A second pass over the weeks adds the whole numbers a1c to a8c after Resultado. They
        // cannot be merged into the loop above without changing the field order. With ID the table
        // has 40 fields.
        for (int semana = 1; semana <= 8; ++semana)
            campos.push_back({QStringLiteral("a%1c").arg(semana), FieldType::Long});
        return TableDef{QStringLiteral("PlanoSemanasA"), esquemaPlanoSemanal(campos), esquemaIndicesPlanoSemanal()};
    }();
    return t;
}

const TableDef &TabelaPlanoSemanaB()
{
    static const TableDef t{QStringLiteral("PlanoSemanaB"),
                            esquemaPlanoSemanal({{QStringLiteral("Obra"), FieldType::Text},
                                                 {QStringLiteral("Data"), FieldType::Text},
                                                 {QStringLiteral("Ordem"), FieldType::Long},
                                                 {QStringLiteral("Descricao"), FieldType::Text},
                                                 {QStringLiteral("Local"), FieldType::Text},
                                                 {QStringLiteral("a1"), FieldType::Boolean},
                                                 {QStringLiteral("a2"), FieldType::Boolean},
                                                 {QStringLiteral("a3"), FieldType::Boolean},
                                                 {QStringLiteral("a4"), FieldType::Boolean},
                                                 {QStringLiteral("a5"), FieldType::Boolean},
                                                 {QStringLiteral("Equipa"), FieldType::Text},
                                                 {QStringLiteral("Observacoes"), FieldType::Text},
                                                 {QStringLiteral("ppc"), FieldType::Text},
                                                 {QStringLiteral("ppcobs"), FieldType::Text}}),
                            esquemaIndicesPlanoSemanal()};
    return t;
}

// Names only, grouped as the upgrades add them: each upgrade brings one whole group. The
// definitions stay in Artigos, where Campo finds them, so each name must be spelled exactly as
// there, the accented PlanoDuração included. The groups hold 2 + 1 + 1 + 9 + 1 = 14 names, which
// leaves the 11 fields that Artigos had before them.
const std::vector<QStringList> &CamposAcrescentadosArtigos()
{
    static const std::vector<QStringList> grupos = {
        {QStringLiteral("QuantidadeEO"), QStringLiteral("QuantidadeReal")},
        {QStringLiteral("Observacoes")},
        {QStringLiteral("Revisao")},
        {QStringLiteral("PlanoNome"), QStringLiteral("PlanoDataInicio"), QStringLiteral("PlanoDuração"),
         QStringLiteral("PlanoRecursos"), QStringLiteral("PlanoPredecessores"), QStringLiteral("PlanoID"),
         QStringLiteral("PlanoUniqueID"), QStringLiteral("PlanoSucessores"), QStringLiteral("PlanoSub")},
        {QStringLiteral("PlanoIdArt")},
    };
    return grupos;
}

// TextoLongo is the last field of Actividades, so appending it to an older table gives today's
// order. ROActividades and the price database's Actividades are copies of that table, so the same
// name serves for all of them.
const std::vector<QString> &CamposAcrescentadosActividades()
{
    static const std::vector<QString> campos = {QStringLiteral("TextoLongo")};
    return campos;
}

// Kept apart from the core Artigos; esquemaReorcamentacao appends these to ROArtigos, from where
// they also reach TMArtigos. The fields datainicio, duracao, datainiciomaistarde and
// distribuicao_recursos have the same names and types as in SubTarefas. Only verificadopor accepts
// "".
const std::vector<FieldDef> &CamposListaArtigos()
{
    static const std::vector<FieldDef> campos = {
        esquemaTexto(QStringLiteral("ultimoutilizador")),
        esquemaTexto(QStringLiteral("verificadopor"), 255, true),
        esquemaDate(QStringLiteral("datainicio")),
        esquemaLong(QStringLiteral("duracao")),
        esquemaDate(QStringLiteral("datainiciomaistarde")),
        esquemaTexto(QStringLiteral("distribuicao_pagamentos")),
        esquemaTexto(QStringLiteral("distribuicao_recursos")),
    };
    return campos;
}

// Not among the indexes of Artigos in TabelasOrcamento, so making the tables from that list does
// not create it, and the tables copied from Artigos do not inherit it.
const IndexDef &IndiceBoldArtigos()
{
    static const IndexDef i = esquemaIndice(QStringLiteral("bold"), QStringLiteral("Bold"));
    return i;
}

const TableDef &TabelaFicheirosAutos()
{
    static const TableDef t{QStringLiteral("FicheirosAutos"),
                            {esquemaChave(), FieldDef::longField(QStringLiteral("referencia")),
                             FieldDef::text(QStringLiteral("ficheiro"), 255, true)},
                            {esquemaPrimario(QStringLiteral("ID"))}};
    return t;
}

// One definition for both kinds of file. It is not in TabelasOrcamento or TabelasBaseDados, so
// making the tables of either list does not make this one. The memos come straight from
// FieldDef::memo, so the rule about "" in esquemaCampo is not applied to them.
const TableDef &TabelaNotas()
{
    static const TableDef t{QStringLiteral("Notas"),
                            {esquemaChave(), FieldDef::memo(QStringLiteral("cabecalho")), FieldDef::memo(QStringLiteral("rodape"))},
                            {}};
    return t;
}

namespace {

// The notes a new file's printouts start with, in the language of the file's maker, one entry a line.
QString esquemaLinhas(std::initializer_list<int> entradas)
{
    // An entry whose translation is empty still takes its place, so the number of lines is fixed
    // by the list: two entries give one separator, four give three.
    QStringList linhas;
    for (const int entrada : entradas)
        linhas << Linguagens2::Traduz(entrada);
    return linhas.join(QStringLiteral("\r\n"));
}

} // namespace

// Unlike the tables, the texts are not kept in a static: each call translates again and so follows
// the language in use at that moment.
QString CabecalhoNotasPorOmissao()
{
    return esquemaLinhas({17655, 17656});
}

QString RodapeNotasPorOmissao()
{
    return esquemaLinhas({17657, 17658, 17659, 17660});
}

const std::vector<TableDef> &TabelasPlaneamento()
{
    static const std::vector<TableDef> tabelas = esquemaPlaneamento();
    return tabelas;
}

// Refers to the field inside TarefasRecursos itself, so a table that receives it later gets the
// same definition as a new one: required, with False as its default.
const FieldDef &CampoPermanente()
{
    return Campo(Tabela(TabelasPlaneamento(), QStringLiteral("TarefasRecursos")), QStringLiteral("permanente"));
}

const std::vector<TableDef> &TabelasReorcamentacao()
{
    static const std::vector<TableDef> tabelas = esquemaReorcamentacao();
    return tabelas;
}

const std::vector<RelationDef> &RelacoesReorcamentacao()
{
    static const std::vector<RelationDef> relacoes = esquemaRelacoesReorcamentacao();
    return relacoes;
}

// Deliberately absent from TabelasReorcamentacao, because it is added to ROArtigos only after the
// rows have been copied. Inside that list it would already exist at that step, and TMArtigos, a
// copy of ROArtigos, would have it too.
const FieldDef &CampoPVenda()
{
    static const FieldDef f = esquemaDouble(QStringLiteral("pvenda"));
    return f;
}

// Pairs each core table with its RO copy, in an order that keeps the relations satisfied while
// rows are inserted: every parent comes before its children. Grupos precedes Actividades and
// Recursos, PrecosDirectos precedes Artigos, and the four link tables come last. A new table must
// be placed after all the tables it refers to.
const std::vector<std::pair<QString, QString>> &CopiasReorcamentacao()
{
    static const std::vector<std::pair<QString, QString>> copias = [] {
        std::vector<std::pair<QString, QString>> out;
        for (const char *t : {"Grupos", "Actividades", "Recursos", "PrecosDirectos", "Artigos", "ArtgActividades",
                              "ArtgRecursos", "ActvActv", "ActvRecursos"})
            out.emplace_back(QLatin1String(t), kEsquemaPrefixoRO + QLatin1String(t));
        return out;
    }();
    return copias;
}

const std::vector<TableDef> &TabelasTrabalhosAMais()
{
    static const std::vector<TableDef> tabelas = esquemaTrabalhosAMais();
    return tabelas;
}

// One table, the register, not to be confused with the plural TabelasTrabalhosAMais, which gives
// the three tables of article data. Pasta is made directly with FieldDef::make, so it keeps that
// function's own setting for "" instead of the refusal that esquemaCampo imposes.
const TableDef &TabelaTrabalhosAMais()
{
    static const TableDef t{QStringLiteral("TrabalhosAMais"),
                            {esquemaChave(), esquemaTexto(QStringLiteral("Ref"), 100, true),
                             esquemaTexto(QStringLiteral("Nome"), 255, true),
                             FieldDef::make(QStringLiteral("Pasta"), FieldType::Memo),
                             esquemaBoolean(QStringLiteral("Adjudicado")), esquemaBoolean(QStringLiteral("Arquivado"))},
                            {esquemaPrimario(QStringLiteral("ID"))}};
    return t;
}

const TableDef &TabelaLayout()
{
    static const TableDef t = [] {
        TableDef tabela{QStringLiteral("Layout"), {esquemaChave()}, {esquemaPrimario(QStringLiteral("ID"))}};
        for (const char *campo : {"text1_1", "text3_1", "text5_1", "text6_1", "text7_1", "text1_2", "text3_2", "text5_2", "text6_2",
                                  "text7_2"}) {
            FieldDef f = FieldDef::memo(QString::fromLatin1(campo));
            // Set explicitly so that a template the user has emptied can be stored as "".
            f.allowZeroLength = true;
            tabela.fields.push_back(f);
        }
        return tabela;
    }();
    return t;
}

const std::vector<TableDef> &TabelasBaseDados()
{
    static const std::vector<TableDef> tabelas = esquemaBaseDados();
    return tabelas;
}

const std::vector<RelationDef> &RelacoesBaseDados()
{
    static const std::vector<RelationDef> relacoes = esquemaRelacoesBaseDados();
    return relacoes;
}

// Compares names without regard to case and returns the first match. The result points into the
// list passed in, so that list must outlive it; a temporary vector must not be passed. A missing
// name throws, so callers need no null check, and a builder that fails this way leaves its static
// unset, to be tried again on the next call.
const TableDef &Tabela(const std::vector<TableDef> &tabelas, const QString &nome)
{
    for (const TableDef &t : tabelas)
        if (t.name.compare(nome, Qt::CaseInsensitive) == 0)
            return t;
    throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("There is no table \"%1\" in the schema.").arg(nome), nome);
}

// Turns the pointer from TableDef::field, null when there is no such field, into a reference or an
// error. The reference is valid as long as tabela is.
const FieldDef &Campo(const TableDef &tabela, const QString &nome)
{
    if (const FieldDef *f = tabela.field(nome))
        return *f;
    throw db::DbError(db::ErrorCode::NoSuchField,
                      QStringLiteral("There is no field \"%1\" in \"%2\" in the schema.").arg(nome, tabela.name), nome);
}

} // namespace EsquemaFicheiros
