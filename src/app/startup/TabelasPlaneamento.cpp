/*
 * Adds to a price database the planning tables it lacks. Verifica lists the missing ones once,
 * then runs their creators inside a single transaction. Each creator builds its table through one
 * shared definition, which supplies the counter key, and three of them then insert default rows
 * from the constant arrays. The crews' make-up refers to crews and resources by the IDs those
 * inserts produce, so the order of the arrays is part of the data.
 */
#include "app/startup/TabelasPlaneamento.h"

#include "platform/db/Database.h"

namespace {

using db::FieldDef;

// Taken by value so that the caller's field list can be moved from; the fields keep their order
// after the ID.
db::TableDef tabelasPlaneamentoDefinicao(const QString &nome, std::vector<FieldDef> campos)
{
    db::TableDef tabela;
    tabela.name = nome;
    // The counter numbers the rows itself, which is why no INSERT below names the ID.
    tabela.fields.push_back(FieldDef::counter(QStringLiteral("ID")));
    for (FieldDef &campo : campos)
        tabela.fields.push_back(std::move(campo));
    db::IndexDef chave;
    chave.name = QStringLiteral("ID");
    chave.fields = {QStringLiteral("ID")};
    chave.primary = true;
    chave.unique = true;
    tabela.indexes.push_back(chave);
    return tabela;
}

struct tabelasPlaneamentoRecurso
{
    const char *descricao;
    int tipo;
    const char *unidade;
    double preco;
};

// Labour is type 1, equipment type 4; the crane goes with the equipment, as its unit (a month)
// and its price say.
constexpr tabelasPlaneamentoRecurso tabelasPlaneamentoRecursos[] = {
    {"Encarregado", 1, "h", 15},
    {"Pedreiro", 1, "h", 12},
    {"Servente", 1, "h", 12},
    {"Carpinteiro de Cofragem", 1, "h", 12},
    {"Armador de Ferro", 1, "h", 12},
    {"Carpinteiro de Limpos", 1, "h", 12},
    {"Serralheiro", 1, "h", 12},
    {"Aplicador de Impermeabilizações", 1, "h", 12},
    {"Aplicador de pavimentos", 1, "h", 12},
    {"Estucador", 1, "h", 12},
    {"Canalizador", 1, "h", 12},
    {"Eletricista", 1, "h", 12},
    {"Instalador de Avac", 1, "h", 12},
    {"Grua", 4, "m", 1000},
    {"Contentor escritório", 4, "m", 80},
    {"Contentor ferramentaria", 4, "m", 80},
    {"Equipamento de Cofragem", 4, "m", 1500},
    {"Máquina de corte e dobragem de ferro", 4, "m", 500},
    {"Betoneira", 4, "m", 50},
};

// Position gives the ID in a new table: "Estruturas" is 1, "Alvenarias" 2, "Reboco" 3. The other
// six have no default make-up. Add new crews at the end, or the compositions below point to other
// crews.
constexpr const char *tabelasPlaneamentoEquipas[] = {
    "Estruturas",   "Alvenarias",   "Reboco",
    "Estuque",      "Carpintarias", "Serralharias",
    "Instalações de Águas, esgotos e gás", "Instalações Eletricas", "Instalações de Avac",
};

// Crew, resource (by the IDs the rows above get in a new table) and how many of it.
struct tabelasPlaneamentoComposicao
{
    int equipa;
    int recurso;
    int quantidade;
};

// IDs count from 1 down the two arrays: {1, 4, 3} gives "Estruturas" three of resource 4,
// "Carpinteiro de Cofragem", and {2, 19, 1} gives "Alvenarias" one "Betoneira". Inserting or
// moving a resource shifts these numbers.
constexpr tabelasPlaneamentoComposicao tabelasPlaneamentoComposicoes[] = {
    {1, 4, 3}, {1, 5, 3}, {1, 3, 2}, {1, 18, 1},
    {2, 2, 3}, {2, 3, 1}, {2, 19, 1},
    {3, 2, 3}, {3, 3, 1}, {3, 19, 1},
};

} // namespace

namespace TabelasPlaneamento {

// A name added here also needs its own creator call in Verifica, which reports the whole missing
// list as made.
QStringList Tabelas()
{
    return {QStringLiteral("RecursosPlaneamento"), QStringLiteral("EquipasPlaneamento"), QStringLiteral("EqRec"),
            QStringLiteral("ComprasPlaneamento")};
}

QStringList TabelasEmFalta(const db::Database &base)
{
    QStringList emFalta;
    for (const QString &tabela : Tabelas())
        if (!base.hasTable(tabela))
            emFalta.append(tabela);
    return emFalta;
}

QStringList Verifica(db::Database &base)
{
    // Read before anything is created: the two flags below must tell what the database held on
    // arrival, and once the creators have run the tables would count as present. With nothing
    // missing, no transaction is opened.
    const QStringList emFalta = TabelasEmFalta(base);
    if (emFalta.isEmpty())
        return {};
    const bool recursosNovos = emFalta.contains(QStringLiteral("RecursosPlaneamento"));
    const bool equipasNovas = emFalta.contains(QStringLiteral("EquipasPlaneamento"));

    db::Transaction transaccao(base);
    if (recursosNovos)
        CriarTabelaRecursosPlaneamento(base);
    if (equipasNovas)
        CriarTabelaEquipasPlaneamento(base);
    // Both tables must be new. If the crews are missing but the resources exist, the crews get
    // their nine rows while this table stays empty, because resource 4 may by now be something
    // else.
    if (emFalta.contains(QStringLiteral("EqRec")))
        CriarTabelaEqRec(base, recursosNovos && equipasNovas);
    if (emFalta.contains(QStringLiteral("ComprasPlaneamento")))
        CriarTabelaComprasPlaneamento(base);
    // An exception from a creator leaves before this line, so nothing made so far is kept.
    transaccao.commit();
    return emFalta;
}

void CriarTabelaRecursosPlaneamento(db::Database &base)
{
    base.createTable(tabelasPlaneamentoDefinicao(
        QStringLiteral("RecursosPlaneamento"),
        {FieldDef::text(QStringLiteral("descricao")), FieldDef::longField(QStringLiteral("tipo")),
         FieldDef::text(QStringLiteral("unidade")), FieldDef::doubleField(QStringLiteral("preco"))}));
    // Inserted in array order, which gives the IDs 1 to 19 that the compositions use. The texts
    // hold accented letters and are read as UTF-8.
    for (const auto &r : tabelasPlaneamentoRecursos)
        base.execute(db::Replacement::schemaUpgrade("the planning tables' default rows"), QStringLiteral("INSERT INTO RecursosPlaneamento (descricao, tipo, unidade, preco) VALUES (?, ?, ?, ?)"),
                     {db::Value(QString::fromUtf8(r.descricao)), db::Value(qint64(r.tipo)),
                      db::Value(QString::fromUtf8(r.unidade)), db::Value(r.preco)});
}

void CriarTabelaEquipasPlaneamento(db::Database &base)
{
    base.createTable(tabelasPlaneamentoDefinicao(QStringLiteral("EquipasPlaneamento"),
                                                 {FieldDef::text(QStringLiteral("descricao"))}));
    for (const char *equipa : tabelasPlaneamentoEquipas)
        base.execute(db::Replacement::schemaUpgrade("the planning tables' default rows"), QStringLiteral("INSERT INTO EquipasPlaneamento (descricao) VALUES (?)"),
                     {db::Value(QString::fromUtf8(equipa))});
}

void CriarTabelaEqRec(db::Database &base, bool comLinhasOmissao)
{
    // The crew and resource fields are plain numbers; the definition ties them to no other table,
    // so only matching IDs connect them.
    base.createTable(tabelasPlaneamentoDefinicao(
        QStringLiteral("EqRec"),
        {FieldDef::longField(QStringLiteral("equipa")), FieldDef::longField(QStringLiteral("recurso")),
         FieldDef::longField(QStringLiteral("quantidade"))}));
    // Called on its own with the default argument, this fills the rows without looking at the
    // other two tables; the caller must know that their IDs are those of a new catalogue.
    if (!comLinhasOmissao)
        return;
    for (const auto &c : tabelasPlaneamentoComposicoes)
        base.execute(db::Replacement::schemaUpgrade("the planning tables' default rows"), QStringLiteral("INSERT INTO EqRec (equipa, recurso, quantidade) VALUES (?, ?, ?)"),
                     {db::Value(qint64(c.equipa)), db::Value(qint64(c.recurso)), db::Value(qint64(c.quantidade))});
}

// The one table of the four that starts without rows in every case.
void CriarTabelaComprasPlaneamento(db::Database &base)
{
    base.createTable(tabelasPlaneamentoDefinicao(
        QStringLiteral("ComprasPlaneamento"),
        {FieldDef::text(QStringLiteral("descricao")), FieldDef::longField(QStringLiteral("grupo")),
         FieldDef::longField(QStringLiteral("prazoconsulta")), FieldDef::longField(QStringLiteral("prazocompra"))}));
}

} // namespace TabelasPlaneamento
