/*
 * Builds, once per run, one list of table descriptions for the comparison maps, from which both
 * the tables of a new budget and the later additions to a file are read. Small helpers turn a name
 * and a type into a field, then wrap it with flags that say by which route it reaches a file.
 * mapaDefinicao joins these into tables, DefinicaoMapasComparativos keeps the result, and the
 * remaining functions look up a table in it or filter out its base part. Since everything derives
 * from that list, a change to a field or index belongs in mapaDefinicao alone.
 */
#include "storage/EsquemaFicheiros.h"

#include "platform/db/DbError.h"

namespace EsquemaFicheiros {

namespace {

using db::FieldDef;
using db::FieldType;
using db::IndexDef;

// Map fields take "" only where they say so; elsewhere the program writes " " for nothing.
FieldDef mapaDef(const QString &nome, FieldType tipo, int tamanho = 0, bool aceitaVazio = false)
{
    // Only text carries a length: a size of 0 becomes 255, a given size such as 50 is kept, and
    // for any other type the size passed in is ignored.
    FieldDef f = FieldDef::make(nome, tipo, tipo == FieldType::Text ? (tamanho > 0 ? tamanho : 255) : 0);
    // The flag is set explicitly, to false as well as true, so text and memo fields never depend
    // on the default that FieldDef::make leaves.
    if (tipo == FieldType::Text || tipo == FieldType::Memo)
        f.allowZeroLength = aceitaVazio;
    return f;
}

// A field of a table every new budget has, made with it.
CampoMapa mapaBase(FieldDef def, const char *criador = nullptr, bool comTabela = true)
{
    // The values fill CampoMapa by position (def, base, comTabela, criador), here and in the two
    // helpers below, so reordering that struct's members would silently swap the two flags.
    // Without a creator name criador stays empty, which means an existing table is never given the
    // field.
    return {std::move(def), true, comTabela, criador ? QString::fromLatin1(criador) : QString()};
}

// A field only the check adds to a base table.
CampoMapa mapaVerificado(FieldDef def, const char *criador)
{
    // Both flags are false, so the named creator is the field's only way into a file; a misspelt
    // name would leave the field out everywhere.
    return {std::move(def), false, false, QString::fromLatin1(criador)};
}

// A field of a table only the check makes.
CampoMapa mapaDaTabela(FieldDef def)
{
    // With no creator, the field arrives only when its table is made. One added here later would
    // not reach files that already have the table unless it also named a creator.
    return {std::move(def), false, true, QString()};
}

// Every table of the definition lists this index first. It is marked as base even in tables that
// are not, where the table's own flag is what keeps it out of a new budget.
IndiceMapa mapaChave()
{
    return {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}, true};
}

IndiceMapa mapaIndice(const char *nome, QStringList campos, bool base = true)
{
    return {{QString::fromLatin1(nome), std::move(campos), false, false}, base};
}

FieldDef mapaTexto(const char *nome, int tamanho = 0, bool aceitaVazio = false)
{
    return mapaDef(QString::fromLatin1(nome), FieldType::Text, tamanho, aceitaVazio);
}
// Passing 0 as the size gives the 255 of mapaDef, so these fields hold up to 255 characters and
// also accept "".
FieldDef mapaVazio(const char *nome) { return mapaTexto(nome, 0, true); }
FieldDef mapaMemo(const char *nome, bool aceitaVazio = false)
{
    return mapaDef(QString::fromLatin1(nome), FieldType::Memo, 0, aceitaVazio);
}
FieldDef mapaLong(const char *nome) { return mapaDef(QString::fromLatin1(nome), FieldType::Long); }
FieldDef mapaDouble(const char *nome) { return mapaDef(QString::fromLatin1(nome), FieldType::Double); }
FieldDef mapaBoolean(const char *nome) { return mapaDef(QString::fromLatin1(nome), FieldType::Boolean); }
FieldDef mapaDate(const char *nome) { return mapaDef(QString::fromLatin1(nome), FieldType::Date); }
FieldDef mapaChaveCampo() { return FieldDef::counter(QStringLiteral("ID")); }

// Faturas and FaturasReceitasEMO share their fields.
std::vector<CampoMapa> mapaCamposFaturas()
{
    return {mapaDaTabela(mapaChaveCampo()),        mapaDaTabela(mapaLong("MapaComparativoID")),
            mapaDaTabela(mapaDate("data")),         mapaDaTabela(mapaVazio("referencia")),
            mapaDaTabela(mapaVazio("descricao")),   mapaDaTabela(mapaDouble("valor")),
            mapaDaTabela(mapaVazio("observacoes")), mapaDaTabela(mapaBoolean("cliente"))};
}

std::vector<TabelaMapa> mapaDefinicao()
{
    const QString mapa = QStringLiteral("MapaComparativoID");
    // Of the 29 fields this table ends up with, only the three wrapped by mapaBase are in a new
    // budget; the other 26 come from the check's creators.
    std::vector<CampoMapa> mapas = {mapaBase(mapaChaveCampo()), mapaBase(mapaTexto("MapaComparativo", 250)),
                                    mapaBase(mapaBoolean("Concluido"), "CriarCampoConcluido"),
                                    mapaVerificado(mapaBoolean("Arquivado"), "CriarCampoArquivado"),
                                    mapaVerificado(mapaVazio("fornecedor"), "CriarCamposNotaEncomenda")};
    // Adds ne1 to ne12, between fornecedor and NEncomenda. The position counts, because a creator
    // adds its fields in table order: CriarCamposNotaEncomenda gives fornecedor, these twelve,
    // then NEncomenda to Contrato, 19 in all.
    for (int n = 1; n <= 12; ++n)
        mapas.push_back(mapaVerificado(mapaDef(QStringLiteral("ne%1").arg(n), FieldType::Memo, 0, true), "CriarCamposNotaEncomenda"));
    for (CampoMapa c : {mapaVerificado(mapaLong("NEncomenda"), "CriarCamposNotaEncomenda"),
                        mapaVerificado(mapaDate("data"), "CriarCamposNotaEncomenda"),
                        mapaVerificado(mapaVazio("NIF"), "CriarCamposNotaEncomenda"),
                        mapaVerificado(mapaBoolean("TipoFoiDefinido"), "CriarCamposNotaEncomenda"),
                        mapaVerificado(mapaBoolean("EFornecedor"), "CriarCamposNotaEncomenda"),
                        mapaVerificado(mapaBoolean("Contrato"), "CriarCamposNotaEncomenda"),
                        mapaVerificado(mapaLong("compraplaneada"), "CriarCampoCompraPlaneada"),
                        mapaVerificado(mapaLong("Grupo"), "CriarCampoGrupo"),
                        mapaVerificado(mapaVazio("Pasta"), "CriarCampoPasta"),
                        mapaVerificado(mapaDouble("valoradjudicacao"), "CriarCamposAdjudicacao"),
                        mapaVerificado(mapaDouble("valororcamentado"), "CriarCamposAdjudicacao"),
                        mapaVerificado(mapaVazio("nomeempresa"), "CriarCamposAdjudicacao")})
        mapas.push_back(c);

    std::vector<TabelaMapa> out;
    out.push_back({QStringLiteral("MapasComparativos"), true, {}, mapas, {mapaChave()}});
    // This table has no creator of its own, so a file must already hold it. The six fields from
    // ArtigoCompra on name creators, which bring an older copy of the table up to the twelve
    // fields a new budget has.
    out.push_back({QStringLiteral("ArtigosMapaComparativo"), true, {},
                   {mapaBase(mapaChaveCampo()), mapaBase(mapaLong("MapaComparativoID")), mapaBase(mapaLong("ArtigoID")),
                    mapaBase(mapaDouble("QuantidadeComp")), mapaBase(mapaDouble("PrecoComp")), mapaBase(mapaMemo("Obs")),
                    mapaBase(mapaTexto("ArtigoCompra", 250), "CriarCamposCompraArtigos"),
                    mapaBase(mapaMemo("DescricaoCompra"), "CriarCamposCompraArtigos"),
                    mapaBase(mapaTexto("UnidadeCompra", 50), "CriarCamposCompraArtigos"),
                    mapaBase(mapaDouble("QuantidadeCompra"), "CriarCampoQuantidadeCompraArtigos"),
                    mapaBase(mapaLong("MapaUnidoID"), "CriarCamposMapaUnido"),
                    mapaBase(mapaLong("ordem"), "CriarCampoOrdemArtigos")},
                   {mapaChave(), mapaIndice("MapaComparativoID", {mapa}), mapaIndice("ordem", {QStringLiteral("ordem")}),
                    mapaIndice("artigoid", {QStringLiteral("ArtigoID")}),
                    mapaIndice("ArtigosMapaComparativoINDEX", {mapa, QStringLiteral("ordem"), QStringLiteral("artigoid")}, false)}});
    // The two routes give different field orders. A new budget gets all 15 fields as listed, with
    // QuantidadeCompra in 14th place. CriarTabelaLinhasAdicionais makes only the 11 marked
    // comTabela, with QuantidadeCompra last, and CriarCamposCompraLinhas and CriarCamposMapaUnido
    // then add the other four. Code that reads this table should therefore go by field name, not
    // by position.
    out.push_back({QStringLiteral("LinhasAdicionaisMapaComparativo"), true, QStringLiteral("CriarTabelaLinhasAdicionais"),
                   {mapaBase(mapaChaveCampo()), mapaBase(mapaLong("MapaComparativoID")), mapaBase(mapaLong("ArtigoID")),
                    mapaBase(mapaLong("Ordem")), mapaBase(mapaTexto("Art", 250)), mapaBase(mapaTexto("Descricao", 250)),
                    mapaBase(mapaTexto("Unidade", 50)), mapaBase(mapaDouble("QuantidadeComp")),
                    mapaBase(mapaDouble("PrecoComp")), mapaBase(mapaMemo("Obs")),
                    mapaBase(mapaTexto("ArtigoCompra", 250), "CriarCamposCompraLinhas", false),
                    mapaBase(mapaMemo("DescricaoCompra"), "CriarCamposCompraLinhas", false),
                    mapaBase(mapaTexto("UnidadeCompra", 50), "CriarCamposCompraLinhas", false),
                    mapaBase(mapaDouble("QuantidadeCompra"), "CriarCampoQuantidadeCompraLinhas"),
                    mapaBase(mapaLong("MapaUnidoID"), "CriarCamposMapaUnido", false)},
                   {mapaChave(), mapaIndice("MapaComparativoID", {mapa}), mapaIndice("ordem", {QStringLiteral("Ordem")}),
                    mapaIndice("artigoid", {QStringLiteral("ArtigoID")}),
                    mapaIndice("LinhasAdicionaisMapaComparativoINDEX", {mapa, QStringLiteral("ordem"), QStringLiteral("artigoid")}, false)}});
    // The composite index writes ordem where the field is Ordem, as other composites here also
    // vary the case, so an exact comparison of index fields with table fields would find no match.
    out.push_back({QStringLiteral("EmpresasMapaComparativo"), true, {},
                   {mapaBase(mapaChaveCampo()), mapaBase(mapaLong("MapaComparativoID")), mapaBase(mapaTexto("Empresa", 250)),
                    mapaBase(mapaBoolean("Ativo")), mapaBase(mapaLong("Ordem")), mapaBase(mapaBoolean("Adjudicada"), "CriarCampoAdjudicada")},
                   {mapaChave(), mapaIndice("MapaComparativoID", {mapa}), mapaIndice("ordem", {QStringLiteral("Ordem")}),
                    mapaIndice("EmpresasMapaComparativoINDEX", {mapa, QStringLiteral("ordem")}, false)}});
    // CriarCamposMapaUnido is named by a field in four tables: this one, ArtigosMapaComparativo
    // and the two for additional lines. Looking up a creator's fields in a single table would miss
    // the rest.
    out.push_back({QStringLiteral("PrecosMapaComparativo"), true, {},
                   {mapaBase(mapaChaveCampo()), mapaBase(mapaLong("MapaComparativoID")), mapaBase(mapaTexto("Empresa", 250)),
                    mapaBase(mapaLong("ArtigoID")), mapaBase(mapaDouble("Preco")), mapaBase(mapaMemo("Obs")),
                    mapaBase(mapaLong("MapaUnidoID"), "CriarCamposMapaUnido")},
                   {mapaChave(), mapaIndice("MapaComparativoID", {mapa}), mapaIndice("ArtigoID", {QStringLiteral("ArtigoID")}),
                    mapaIndice("empresa", {QStringLiteral("Empresa")}),
                    mapaIndice("PrecosMapaComparativoINDEX", {mapa, QStringLiteral("artigoID"), QStringLiteral("empresa")}, false)}});
    // When the check makes this table it has six fields, and MapaUnidoID follows from
    // CriarCamposMapaUnido, which therefore has to run after the table's creator to complete it.
    out.push_back({QStringLiteral("PrecosLinhasAdicionais"), true, QStringLiteral("CriarTabelaPrecosLinhasAdicionais"),
                   {mapaBase(mapaChaveCampo()), mapaBase(mapaLong("MapaComparativoID")), mapaBase(mapaTexto("Empresa", 250)),
                    mapaBase(mapaLong("LinhaadicionalID")), mapaBase(mapaDouble("Preco")), mapaBase(mapaMemo("Obs")),
                    mapaBase(mapaLong("MapaUnidoID"), "CriarCamposMapaUnido", false)},
                   {mapaChave(), mapaIndice("MapaComparativoID", {mapa}),
                    mapaIndice("LinhaadicionalID", {QStringLiteral("LinhaadicionalID")}),
                    mapaIndice("empresa", {QStringLiteral("Empresa")}),
                    mapaIndice("PrecosLinhasAdicionaisINDEX", {mapa, QStringLiteral("LinhaadicionalID"), QStringLiteral("empresa")}, false)}});
    // AssociacaoINDEX has a single field, so it is the false flag, not the number of fields, that
    // keeps it out of a new budget.
    out.push_back({QStringLiteral("AssociacaoAMapasComparativos"), true, QStringLiteral("CriarTabelaAssociacao"),
                   {mapaBase(mapaChaveCampo()), mapaBase(mapaLong("MapaComparativoID")), mapaBase(mapaLong("MapaComparativoAssociado"))},
                   {mapaChave(), mapaIndice("MapaComparativoID", {mapa}), mapaIndice("AssociacaoINDEX", {mapa}, false)}});
    // From here to the end of the list the tables are not base: a new budget is created without
    // them, and each names the creator that makes it whole, with all its fields at once.
    out.push_back({QStringLiteral("ControleConsultasObra"), false, QStringLiteral("CriarTabelaControleConsultasObra"),
                   {mapaDaTabela(mapaChaveCampo()), mapaDaTabela(mapaLong("especialidade")), mapaDaTabela(mapaVazio("fornecedor")),
                    mapaDaTabela(mapaVazio("datapedido")), mapaDaTabela(mapaVazio("datarecebido")),
                    mapaDaTabela(mapaVazio("observacoes")), mapaDaTabela(mapaVazio("utilizador")), mapaDaTabela(mapaLong("ordem"))},
                   {mapaChave()}});
    out.push_back({QStringLiteral("Faturas"), false, QStringLiteral("CriarTabelaFaturas"), mapaCamposFaturas(), {mapaChave()}});
    out.push_back({QStringLiteral("ReceitasEMO"), false, QStringLiteral("CriarTabelaReceitasEMO"),
                   {mapaDaTabela(mapaChaveCampo()), mapaDaTabela(mapaVazio("descricao")),
                    mapaDaTabela(mapaDouble("valoradjudicacao")), mapaDaTabela(mapaDouble("valororcamentado"))},
                   {mapaChave()}});
    out.push_back({QStringLiteral("FaturasReceitasEMO"), false, QStringLiteral("CriarTabelaFaturasReceitasEMO"),
                   mapaCamposFaturas(), {mapaChave()}});
    return out;
}

} // namespace

const std::vector<TabelaMapa> &DefinicaoMapasComparativos()
{
    // Built on the first call and kept until the program ends, so the references handed out here
    // and by TabelaMapaComparativo stay valid and callers need no copy.
    static const std::vector<TabelaMapa> tabelas = mapaDefinicao();
    return tabelas;
}

const TabelaMapa &TabelaMapaComparativo(const QString &nome)
{
    // Letter case is ignored, so "faturas" finds Faturas, but the name must otherwise match in
    // full. An unknown name throws instead of returning an empty table, so callers need not test
    // the result.
    for (const TabelaMapa &t : DefinicaoMapasComparativos())
        if (t.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return t;
    throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("There is no table \"%1\" in the schema.").arg(nome), nome);
}

// Keeps the order of the definition and drops whatever is not base: MapasComparativos comes out
// with ID, MapaComparativo and Concluido. It does not look at the table's own flag. For Faturas it
// would return the ID index with no fields at all, so it is meant for tables whose base is true.
db::TableDef TabelaMapaBase(const TabelaMapa &tabela)
{
    db::TableDef t;
    t.name = tabela.nome;
    for (const CampoMapa &c : tabela.campos)
        if (c.base)
            t.fields.push_back(c.def);
    for (const IndiceMapa &i : tabela.indices)
        if (i.base)
            t.indexes.push_back(i.def);
    return t;
}

const std::vector<db::TableDef> &TabelasMapasComparativos()
{
    static const std::vector<db::TableDef> tabelas = [] {
        std::vector<db::TableDef> out;
        // Tests the table's flag before converting, which leaves seven of the eleven tables, in
        // the order of the definition.
        for (const TabelaMapa &t : DefinicaoMapasComparativos())
            if (t.base)
                out.push_back(TabelaMapaBase(t));
        return out;
    }();
    return tabelas;
}

} // namespace EsquemaFicheiros
