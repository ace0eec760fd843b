// The files the creators make hold exactly the tables of their layout: fields by name, type,
// length, zero-length permission and order; indexes; relations with their cascades. The expected
// layouts are written here as the layout documents give them, one line per table.

#include "FicheirosTeste.h"

#include "common/Globais.h"
#include "storage/BasesDeDados.h"
#include "storage/EsquemaFicheiros.h"
#include "storage/ModuleCriarTabelasECamposMC.h"

#include <QRegularExpression>

#include <map>

namespace {

// One table written as text that esquemaLer parses. Entries in campos and indices are split on
// spaces, so no name may contain one, and their order in campos is the column order the file must
// show. The strings are read as UTF-8 because of names such as PlanoDuração.
struct EsquemaEsperado
{
    const char *tabela;
    // "Nome:Tipo" with the length after Text and a trailing "z" where "" is accepted.
    const char *campos;
    // "nome(Campo)", "*" before the name for the primary index.
    const char *indices;
};

// One relation as a row for esquemaRelacoes. The parent side has no field here because every
// relation is built on the parent's ID.
struct RelacaoEsperada
{
    const char *nome;
    const char *tabela;
    const char *filha; // "Tabela.Campo"
    // Covers deletes only. Nothing in a row sets an update cascade, so that flag stays at the
    // default of db::RelationDef.
    bool cascata;
};

// Row positions matter: Artigos must stay at index 1, since its field string is taken from there
// to build the longer variants, and Propriedades must stay first, since the rebudgeting test skips
// it with a + 1.
const EsquemaEsperado kEsquemaCoreOrcamento[] = {
    {"Propriedades", "ID:Counter Dados:Text255z", "*ID(ID)"},
    {"Artigos",
     "ID:Counter Ordem:Long Art:Text30 Descricao:Memo Unidade:Text5 Quantidade:Double Margem:Double Capitulo:Byte "
     "Bold:Boolean PrecoDirecto:Double TipoPrecoDirecto:Long QuantidadeEO:Double QuantidadeReal:Double "
     "Observacoes:Text250 Revisao:Long PlanoNome:Text250 PlanoDataInicio:Date PlanoDuração:Double "
     "PlanoRecursos:Text250 PlanoPredecessores:Text250 PlanoID:Long PlanoUniqueID:Long PlanoSucessores:Text250 "
     "PlanoSub:Long PlanoIdArt:Long",
     "*ID(ID) ordem(Ordem)"},
    {"ArtgActividades", "ID:Counter Artigo:Long Actividade:Long QuantidadeActividade:Double", "*ArtgActvID(ID)"},
    {"ArtgRecursos", "ID:Counter Artigo:Long Recurso:Long QuantidadeRecurso:Double", "*ArtgrecID(ID)"},
    {"Actividades", "ID:Counter Grupo:Long Nome:Text250 Unidade:Text5 TextoLongo:Memo", "*ID(ID) nome(Nome)"},
    {"ActvActv", "ID:Counter Actividade1:Long Actividade2:Long QuantidadeActividade:Double", "*ActvActvID(ID)"},
    {"ActvRecursos", "ID:Counter Actividade:Long Recurso:Long QuantidadeRecurso:Double", "*ActvRecID(ID)"},
    {"Recursos", "ID:Counter Grupo:Long Tipo:Byte Nome:Text100 Unidade:Text5 PrecoUnitario:Double Data:Text13",
     "*ID(ID) nome(Nome)"},
    {"PrecosDirectos", "ID:Counter Nome:Text100", "*ID(ID)"},
    {"Grupos", "ID:Counter Nome:Text100", "*GruposID(ID) nome(Nome)"},
};

// An empty index string is a real expectation. Favoritos and Notas take part in no relation, so a
// single index found on either fails the comparison.
const EsquemaEsperado kEsquemaAcrescimosOrcamento[] = {
    {"Medicoes", "ID:Counter Artigo:Long Local:Text20 NP:Double Comprimento:Double Largura:Double Altura:Double",
     "*ID(ID) Artigo(Artigo)"},
    {"Favoritos", "ID:Counter caminho:Memo ficheiro:Memo indice:Long", ""},
    {"MargensCapitulos", "ID:Counter Margem:Double Artigo:Long", "*ID(ID) Artigo(Artigo)"},
    {"ControleConsultas",
     "ID:Counter especialidade:Text255z fornecedor:Text255z datapedido:Text255z datarecebido:Text255z observacoes:Text255z "
     "ordem:Long utilizador:Text255z",
     "*ID(ID)"},
    {"FicheirosAutos", "ID:Counter referencia:Long ficheiro:Text255z", "*ID(ID)"},
    {"Notas", "ID:Counter cabecalho:Memo0z rodape:Memo0z", ""},
    {"TrabalhosAMais", "ID:Counter Ref:Text100z Nome:Text255z Pasta:Memo0z Adjudicado:Boolean Arquivado:Boolean", "*ID(ID)"},
};

// The leading space is needed because this is appended to the Artigos field string. Without it the
// last field would fuse into "PlanoIdArt:Longultimoutilizador:Text255", which the field pattern
// rejects.
const char *const kEsquemaCamposListaArtigos =
    " ultimoutilizador:Text255 verificadopor:Text255z datainicio:Date duracao:Long datainiciomaistarde:Date"
    " distribuicao_pagamentos:Text255 distribuicao_recursos:Text255";

// Kept in the order in which the file lists its relations, because the comparison does not sort
// them. The two rows pointing at Grupos do not cascade: deleting a group must not take its
// resources or activities along.
const RelacaoEsperada kEsquemaRelacoesOrcamento[] = {
    {"Artg_ArtgActv", "Artigos", "ArtgActividades.Artigo", true},
    {"Artg_ArtgRec", "Artigos", "ArtgRecursos.Artigo", true},
    {"Artg_PDir", "PrecosDirectos", "Artigos.TipoPrecoDirecto", true},
    {"ArtgActv_Actv", "Actividades", "ArtgActividades.Actividade", true},
    {"ArtgRec_Rec", "Recursos", "ArtgRecursos.Recurso", true},
    {"ActvActv_Actv", "Actividades", "ActvActv.Actividade1", true},
    {"Actv_ActvActv", "Actividades", "ActvActv.Actividade2", true},
    {"Rec_Actv", "Actividades", "ActvRecursos.Actividade", true},
    {"Actv_Rec", "Recursos", "ActvRecursos.Recurso", true},
    {"Rec_Grupos", "Grupos", "Recursos.Grupo", false},
    {"Actv_Grupos", "Grupos", "Actividades.Grupo", false},
};

// Not interchangeable with the budget's rows of the same names: here Actividades.Nome is Text100
// instead of Text250, and the primary index of Grupos is called ID instead of GruposID.
const EsquemaEsperado kEsquemaBaseDados[] = {
    {"Actividades", "ID:Counter Grupo:Long Nome:Text100 Unidade:Text5 TextoLongo:Memo", "*ID(ID) nome(Nome)"},
    {"ActvActv", "ID:Counter Actividade1:Long Actividade2:Long QuantidadeActividade:Double", "*ActvActvID(ID)"},
    {"ActvRecursos", "ID:Counter Actividade:Long Recurso:Long QuantidadeRecurso:Double", "*ActvRecID(ID)"},
    {"Recursos", "ID:Counter Grupo:Long Tipo:Byte Nome:Text100 Unidade:Text5 PrecoUnitario:Double Data:Text13",
     "*ID(ID) nome(Nome)"},
    {"Grupos", "ID:Counter Nome:Text100", "*ID(ID)"},
    {"Layout",
     "ID:Counter text1_1:Memo0z text3_1:Memo0z text5_1:Memo0z text6_1:Memo0z text7_1:Memo0z text1_2:Memo0z text3_2:Memo0z "
     "text5_2:Memo0z text6_2:Memo0z text7_2:Memo0z",
     "*ID(ID)"},
    {"Notas", "ID:Counter cabecalho:Memo0z rodape:Memo0z", ""},
};

const RelacaoEsperada kEsquemaRelacoesBaseDados[] = {
    {"ActvActv_Actv", "Actividades", "ActvActv.Actividade1", true},
    {"Actv_ActvActv", "Actividades", "ActvActv.Actividade2", true},
    {"Rec_Actv", "Actividades", "ActvRecursos.Actividade", true},
    {"Actv_Rec", "Recursos", "ActvRecursos.Recurso", true},
    {"Rec_Grupos", "Grupos", "Recursos.Grupo", false},
    {"Actv_Grupos", "Grupos", "Actividades.Grupo", false},
};

// The common form of an expected table, whether parsed from the text rows or read back from a
// reference file.
struct TabelaEsperada
{
    std::vector<db::FieldDef> campos;
    std::vector<db::IndexDef> indices;
};

// An unknown type name fails the running test but still returns a usable value, so the rest of the
// row is parsed and reported too.
db::FieldType esquemaTipo(const QString &nome)
{
    static const std::map<QString, db::FieldType> tipos = {
        {QStringLiteral("Counter"), db::FieldType::Counter}, {QStringLiteral("Long"), db::FieldType::Long},
        {QStringLiteral("Byte"), db::FieldType::Byte},       {QStringLiteral("Boolean"), db::FieldType::Boolean},
        {QStringLiteral("Double"), db::FieldType::Double},   {QStringLiteral("Date"), db::FieldType::Date},
        {QStringLiteral("Text"), db::FieldType::Text},       {QStringLiteral("Memo"), db::FieldType::Memo}};
    const auto it = tipos.find(nome);
    EXPECT_NE(it, tipos.end()) << nome.toStdString();
    return it == tipos.end() ? db::FieldType::Memo : it->second;
}

// Turns one row into definitions. "Data:Text13" gives name Data, type Text, size 13 and no
// zero-length permission; "Dados:Text255z" gives size 255 with the permission.
TabelaEsperada esquemaLer(const QString &campos, const QString &indices)
{
    // The type part is greedy over letters, so the digits are what separate it from the trailing
    // z. That is why the rows say "Memo0z": "Memoz" would be read whole as a type name and not be
    // found.
    static const QRegularExpression campo(QStringLiteral("^([^:]+):([A-Za-z]+)(\\d*)(z?)$"));
    // Takes one field per index. A list inside the parentheses would be captured as a single field
    // name.
    static const QRegularExpression indice(QStringLiteral("^(\\*?)([^(]+)\\(([^)]+)\\)$"));
    TabelaEsperada t;
    // Skipping empty parts makes an empty string give no entries and lets joined strings carry
    // extra spaces.
    for (const QString &c : campos.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const auto m = campo.match(c);
        EXPECT_TRUE(m.hasMatch()) << c.toStdString();
        db::FieldDef f;
        f.name = m.captured(1);
        f.type = esquemaTipo(m.captured(2));
        // With no digits the capture is empty and the size becomes 0, as for "ID:Counter".
        f.size = m.captured(3).toInt();
        // Only text fields carry the permission; the others read back with the layer's default.
        const bool texto = f.type == db::FieldType::Text || f.type == db::FieldType::Memo;
        f.allowZeroLength = !texto || !m.captured(4).isEmpty();
        t.campos.push_back(f);
    }
    for (const QString &i : indices.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const auto m = indice.match(i);
        EXPECT_TRUE(m.hasMatch()) << i.toStdString();
        const bool primario = !m.captured(1).isEmpty();
        // The star sets both the primary and the unique flag, so a unique index that is not
        // primary cannot be expressed in these rows.
        t.indices.push_back({m.captured(2), {m.captured(3)}, primario, primario});
    }
    return t;
}

// Reduces a field to the text that is compared, so a failure prints readable lines. Length counts
// only for Text, and the zero-length mark only for Text and Memo. For a default value only its
// presence is shown, not its content, and an empty but non-null default counts as present.
std::string esquemaDescreve(const db::FieldDef &f)
{
    return QStringLiteral("%1:%2%3%4%5%6")
        .arg(f.name, db::fieldTypeName(f.type), f.type == db::FieldType::Text ? QString::number(f.effectiveSize()) : QString(),
             f.allowZeroLength && (f.type == db::FieldType::Text || f.type == db::FieldType::Memo) ? QStringLiteral("z") : QString(),
             f.required ? QStringLiteral(" required") : QString(),
             f.defaultValue.isNull() ? QString() : QStringLiteral(" default"))
        .toStdString();
}

// Gives for example "Rec_Grupos: Grupos(ID) <- Recursos(Grupo)", with a suffix for each cascade
// that is set.
std::string esquemaDescreve(const db::RelationDef &r)
{
    return QStringLiteral("%1: %2(%3) <- %4(%5)%6%7")
        .arg(r.name, r.table, r.fields.join(QLatin1Char(',')), r.foreignTable, r.foreignFields.join(QLatin1Char(',')),
             r.cascadeDelete ? QStringLiteral(" cascade delete") : QString(),
             r.cascadeUpdate ? QStringLiteral(" cascade update") : QString())
        .toStdString();
}

// One check for a whole file: its tables and nothing else, each as expected, its relations in
// order, and a sound file. Indexes beyond the expected ones are only those the relations put on
// their fields.
void esquemaComparar(db::Database &base, const std::map<QString, TabelaEsperada> &tabelas,
                     const std::vector<db::RelationDef> &relacoes)
{
    // Both name lists are sorted the same way before comparing, so the order in which the file
    // returns its tables is irrelevant. A missing table and a surplus one both fail here.
    QStringList esperadas;
    for (const auto &[nome, _] : tabelas)
        esperadas << nome;
    QStringList presentes = base.tableNames();
    esperadas.sort(Qt::CaseInsensitive);
    presentes.sort(Qt::CaseInsensitive);
    EXPECT_EQ(presentes, esperadas);

    for (const auto &[nome, esperada] : tabelas) {
        SCOPED_TRACE(nome.toStdString());
        const auto def = base.tableDef(nome);
        // ASSERT leaves this helper at once, which protects the dereferences below. The remaining
        // tables and the relations then go unchecked in that run, while the calling test carries
        // on.
        ASSERT_TRUE(def.has_value());
        EXPECT_EQ(def->name, nome);
        std::vector<std::string> lidos, previstos;
        for (const auto &f : def->fields)
            lidos.push_back(esquemaDescreve(f));
        for (const auto &f : esperada.campos)
            previstos.push_back(esquemaDescreve(f));
        // Whole lists are compared, so a field that is missing, added or moved fails as well as
        // one that differs.
        EXPECT_EQ(lidos, previstos);

        for (const auto &i : esperada.indices) {
            const db::IndexDef *lido = def->index(i.name);
            ASSERT_NE(lido, nullptr) << "index " << i.name.toStdString();
            EXPECT_EQ(lido->name, i.name);
            EXPECT_EQ(lido->fields, i.fields) << i.name.toStdString();
            EXPECT_EQ(lido->primary, i.primary) << i.name.toStdString();
            EXPECT_EQ(lido->unique, i.unique) << i.name.toStdString();
        }
        // The pass above finds missing or wrong indexes; this one goes through what the file holds
        // to find surplus ones.
        for (const auto &i : def->indexes) {
            bool prevista = false;
            for (const auto &e : esperada.indices)
                prevista = prevista || e.name.compare(i.name, Qt::CaseInsensitive) == 0;
            if (prevista)
                continue;
            // A surplus index is accepted only if it covers exactly the child field of a relation
            // on this table and is neither unique nor primary. On ArtgRecursos, an index on Artigo
            // is explained by Artg_ArtgRec, whereas one on QuantidadeRecurso fails.
            bool deRelacao = false;
            for (const auto &r : relacoes)
                deRelacao = deRelacao || (r.foreignTable == nome && r.foreignFields == i.fields);
            EXPECT_TRUE(deRelacao && !i.unique && !i.primary) << "unexpected index " << i.name.toStdString();
        }
    }
    // The reverse requirement: each relation's child field must lead some index. Only the first
    // index field is compared, so a wider index starting with it also counts. If the child table
    // is absent, indexado stays false and the check fails.
    for (const auto &r : relacoes) {
        bool indexado = false;
        if (const auto def = base.tableDef(r.foreignTable))
            for (const auto &i : def->indexes)
                indexado = indexado || i.fields.mid(0, 1) == r.foreignFields;
        EXPECT_TRUE(indexado) << "no index on " << r.foreignTable.toStdString() << "." << r.foreignFields.join(',').toStdString();
    }

    // Unlike the table names, relations are compared in the order the file returns them.
    std::vector<std::string> lidas, previstas;
    for (const auto &r : base.relations())
        lidas.push_back(esquemaDescreve(r));
    for (const auto &r : relacoes)
        previstas.push_back(esquemaDescreve(r));
    EXPECT_EQ(lidas, previstas);

    // Both checks return a list of problems, so an empty list is the passing result.
    EXPECT_EQ(base.integrityCheck(), QStringList());
    EXPECT_EQ(base.foreignKeyCheck(), QStringList());
}

// Adds a range of rows under prefixed names. An entry already present under the same name is
// overwritten, so specialised layouts must be put in after the general ones.
void esquemaJuntar(std::map<QString, TabelaEsperada> &tabelas, const EsquemaEsperado *inicio, const EsquemaEsperado *fim,
                   const QString &prefixo = {})
{
    for (const EsquemaEsperado *e = inicio; e != fim; ++e)
        tabelas[prefixo + QString::fromUtf8(e->tabela)] = esquemaLer(QString::fromUtf8(e->campos), QString::fromUtf8(e->indices));
}

// The prefix goes on the relation's name and both tables, but not on fields. With "RO",
// Artg_ArtgRec becomes "ROArtg_ArtgRec: ROArtigos(ID) <- ROArtgRecursos(Artigo)".
std::vector<db::RelationDef> esquemaRelacoes(const RelacaoEsperada *inicio, const RelacaoEsperada *fim, const QString &prefixo = {})
{
    std::vector<db::RelationDef> out;
    for (const RelacaoEsperada *r = inicio; r != fim; ++r) {
        const QString filha = QString::fromUtf8(r->filha);
        db::RelationDef d;
        d.name = prefixo + QString::fromUtf8(r->nome);
        d.table = prefixo + QString::fromUtf8(r->tabela);
        d.foreignTable = prefixo + filha.section(QLatin1Char('.'), 0, 0);
        d.fields = {QStringLiteral("ID")};
        d.foreignFields = {filha.section(QLatin1Char('.'), 1)};
        d.cascadeDelete = r->cascata;
        out.push_back(d);
    }
    return out;
}

// The comparison-map tables as the schema check makes them of the base ones an older version gave
// a budget: a new budget holds exactly these.
void esquemaJuntarMapasVerificados(std::map<QString, TabelaEsperada> &tabelas, const QString &caminho)
{
    // The expectation is generated rather than written out: the base tables are created, the
    // schema check runs over them, and the result is read back. A change to either moves the
    // expected layout along with it.
    db::Database::createFile(caminho, [](db::Database &f) {
        for (const db::TableDef &t : EsquemaFicheiros::TabelasMapasComparativos())
            f.createTable(t);
        ModuleCriarTabelasECamposMC::VerificaTabelasECampos(f);
    });
    const db::Database referencia = db::Database::open(caminho, db::Database::Mode::ReadOnly);
    // Takes over each table found in the reference file, including any that the schema check
    // itself added.
    for (const QString &t : referencia.tableNames()) {
        const auto def = referencia.tableDef(t);
        tabelas[t] = {def->fields, def->indexes};
    }
}

// Artigos with the article list's fields and index, and the extra-works set copied from it.
void esquemaJuntarListaETrabalhos(std::map<QString, TabelaEsperada> &tabelas)
{
    const QString artigos = QString::fromUtf8(kEsquemaCoreOrcamento[1].campos) + QString::fromUtf8(kEsquemaCamposListaArtigos);
    // Replaces the plain Artigos entry, adding the index on Bold. The TMArtigos copy below has no
    // such index but gains TMID.
    tabelas[QStringLiteral("Artigos")] = esquemaLer(artigos, QStringLiteral("*ID(ID) ordem(Ordem) bold(Bold)"));
    tabelas[QStringLiteral("TMArtigos")] = esquemaLer(QString::fromUtf8(kEsquemaCoreOrcamento[1].campos)
                                                          + QString::fromUtf8(kEsquemaCamposListaArtigos) + QStringLiteral(" TMID:Long"),
                                                      QStringLiteral("*ID(ID) ordem(Ordem)"));
    // The core tables must already be in the map. Otherwise operator[] would silently create an
    // empty ArtgActividades entry and both names would be expected without fields.
    tabelas[QStringLiteral("TMArtgActividades")] = tabelas[QStringLiteral("ArtgActividades")];
    tabelas[QStringLiteral("TMArtgRecursos")] = tabelas[QStringLiteral("ArtgRecursos")];
}

class EsquemaFicheirosTest : public FicheirosTeste
{
};

TEST_F(EsquemaFicheirosTest, NewBudgetHoldsExactlyItsLayout)
{
    criarBaseDados();
    criarOrcamentoComoNovo();

    // Today's whole layout: nothing is left for the upgrades or the windows to add.
    std::map<QString, TabelaEsperada> tabelas;
    esquemaJuntar(tabelas, std::begin(kEsquemaCoreOrcamento), std::end(kEsquemaCoreOrcamento));
    esquemaJuntar(tabelas, std::begin(kEsquemaAcrescimosOrcamento), std::end(kEsquemaAcrescimosOrcamento));
    // Has to follow the core rows, since it overwrites Artigos and copies two of their entries.
    esquemaJuntarListaETrabalhos(tabelas);
    esquemaJuntarMapasVerificados(tabelas, pasta.path(QStringLiteral("referencia.bvx")));
    // The relations passed name no TM table, so a relation on one of those, or an index beyond its
    // listed ones, fails the test.
    esquemaComparar(DbOrcamento, tabelas,
                    esquemaRelacoes(std::begin(kEsquemaRelacoesOrcamento), std::end(kEsquemaRelacoesOrcamento)));
}

TEST_F(EsquemaFicheirosTest, RebudgetingAndExtraWorksSetsCopyTheCoreLayout)
{
    criarBaseDados();
    criarOrcamentoComoNovo();
    // The RO tables are created first and filled afterwards; the layout is compared only after the
    // copy, because pvenda is expected in ROArtigos by then.
    BasesDeDados::CriarTabelasReorcamentacao();
    BasesDeDados::CopiarDadosReorcamentacao();

    std::map<QString, TabelaEsperada> tabelas;
    esquemaJuntar(tabelas, std::begin(kEsquemaCoreOrcamento), std::end(kEsquemaCoreOrcamento));
    esquemaJuntar(tabelas, std::begin(kEsquemaAcrescimosOrcamento), std::end(kEsquemaAcrescimosOrcamento));
    esquemaJuntarMapasVerificados(tabelas, pasta.path(QStringLiteral("referencia.bvx")));
    // Every core table but Propriedades has its RO twin; ROArtigos carries the article list's
    // seven fields and, once filled, the sale total.
    esquemaJuntar(tabelas, std::begin(kEsquemaCoreOrcamento) + 1, std::end(kEsquemaCoreOrcamento), QStringLiteral("RO"));
    const QString artigos = QString::fromUtf8(kEsquemaCoreOrcamento[1].campos);
    // Overwrites the ROArtigos entry that the prefixed pass has just made from the plain core row.
    // Like TMArtigos, it is expected without the index on Bold.
    tabelas[QStringLiteral("ROArtigos")] =
        esquemaLer(artigos + QString::fromUtf8(kEsquemaCamposListaArtigos) + QStringLiteral(" pvenda:Double"),
                   QStringLiteral("*ID(ID) ordem(Ordem)"));
    esquemaJuntarListaETrabalhos(tabelas);

    auto relacoes = esquemaRelacoes(std::begin(kEsquemaRelacoesOrcamento), std::end(kEsquemaRelacoesOrcamento));
    const auto ro = esquemaRelacoes(std::begin(kEsquemaRelacoesOrcamento), std::end(kEsquemaRelacoesOrcamento), QStringLiteral("RO"));
    // The RO relations are appended after the plain ones because order is compared: eleven of
    // each, 22 in all.
    relacoes.insert(relacoes.end(), ro.begin(), ro.end());
    esquemaComparar(DbOrcamento, tabelas, relacoes);
}

TEST_F(EsquemaFicheirosTest, NewPriceDatabaseHoldsExactlyItsLayout)
{
    criarBaseDados();
    // The new file is opened here into the global handle, and the comparison reads it through
    // that.
    DbBaseDados = db::Database::open(CaminhoBaseDados);

    std::map<QString, TabelaEsperada> tabelas;
    esquemaJuntar(tabelas, std::begin(kEsquemaBaseDados), std::end(kEsquemaBaseDados));
    esquemaComparar(DbBaseDados, tabelas,
                    esquemaRelacoes(std::begin(kEsquemaRelacoesBaseDados), std::end(kEsquemaRelacoesBaseDados)));
}

} // namespace
