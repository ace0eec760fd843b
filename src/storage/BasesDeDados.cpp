/*
 * Creates the budget and price database files and brings older ones up to the current layout,
 * taking table, field and relation definitions from EsquemaFicheiros. New files are filled inside
 * the callback given to createFile, which runs the same helpers that upgrades use on files already
 * open. Most upgrades work on DbOrcamento or on the connection passed in, while the re-budgeting
 * and extra-works sets go through a second connection to the budget file. Changes of several steps
 * are grouped in a transaction and committed after the last step. Errors leave as exceptions,
 * except in CompletaBaseDados, which logs them.
 */
#include "storage/BasesDeDados.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "platform/db/Recordset.h"
#include "storage/Ampulheta.h"
#include "storage/EsquemaFicheiros.h"
#include "storage/ModelosEncomenda.h"
#include "storage/ModuleCriarTabelasECamposMC.h"

#include <QDebug>
#include <QStringList>

namespace BasesDeDados {

namespace {

// Relations wait for the whole set of tables, since each one joins tables that must already exist.
// There is no transaction here: a caller that needs the set in one piece opens its own.
void criacaoTabelasERelacoes(db::Database &base, const std::vector<db::TableDef> &tabelas,
                             const std::vector<db::RelationDef> &relacoes)
{
    for (const db::TableDef &t : tabelas)
        base.createTable(t);
    for (const db::RelationDef &r : relacoes)
        base.createRelation(r);
}

// Adds to Artigos the group of fields an older layout lacks that starts with the given one, each
// as the current layout defines it, in the group's order.
void criacaoCamposArtigos(const QString &primeiro)
{
    const db::TableDef &artigos = EsquemaFicheiros::Tabela(EsquemaFicheiros::TabelasOrcamento(), QStringLiteral("Artigos"));
    for (const QStringList &grupo : EsquemaFicheiros::CamposAcrescentadosArtigos()) {
        // Only the first name identifies a group; asking for a later member of it ends in the
        // NoSuchField error below.
        if (grupo.front() != primeiro)
            continue;
        // One transaction for the group, committed after its last field, so a failure midway does
        // not commit part of it.
        db::Transaction t(DbOrcamento);
        for (const QString &c : grupo)
            DbOrcamento.addField(artigos.name, EsquemaFicheiros::Campo(artigos, c));
        t.commit();
        return;
    }
    throw db::DbError(db::ErrorCode::NoSuchField, QStringLiteral("No upgrade adds \"%1\".").arg(primeiro), primeiro);
}

// Copies every row of one table into another, field by field by name: files upgraded in place
// keep their fields in the order they were added, so positions do not match. A field the target
// lacks is left behind; one only the target has stays Null. An empty text goes in as Null where
// the target refuses "".
void criacaoCopiaPorNome(db::Database &base, const QString &origem, const QString &destino)
{
    // Both definitions are looked up before any SQL is built, so a missing table is reported by
    // its own name.
    const auto defOrigem = base.tableDef(origem);
    const auto defDestino = base.tableDef(destino);
    if (!defOrigem)
        throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("There is no table \"%1\".").arg(origem), origem);
    if (!defDestino)
        throw db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("There is no table \"%1\".").arg(destino), destino);
    QStringList para;
    QStringList de;
    // The target's fields lead, and each shared field adds one entry to both lists, which keeps
    // the columns and their sources at the same position in the INSERT.
    for (const db::FieldDef &f : defDestino->fields) {
        if (!defOrigem->field(f.name))
            continue;
        const QString campoOrigem = base.quotedField(origem, f.name);
        para << base.quotedField(destino, f.name);
        const bool texto = f.type == db::FieldType::Text || f.type == db::FieldType::Memo;
        // NULLIF(field, '') turns '' into Null and leaves 'abc' as it is; fields of other types,
        // and texts that accept '', are read directly.
        de << (texto && !f.allowZeroLength ? QStringLiteral("NULLIF(%1, '')").arg(campoOrigem) : campoOrigem);
    }
    // With no field in common there is nothing to copy, and an INSERT with an empty column list
    // would not be valid SQL.
    if (para.isEmpty())
        return;
    base.execute(db::Replacement::schemaUpgrade("rows moved by field name into a table the file gains"), QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                     .arg(base.quotedTable(destino), para.join(QStringLiteral(", ")), de.join(QStringLiteral(", ")),
                          base.quotedTable(origem)));
}

// The names are read in full before the first insert, in ID order, so the groups go in in the same
// sequence. Only Nome is carried over; the old IDs are not.
void criacaoCopiaGrupos(db::Database &novo, db::Database &precos)
{
    std::vector<db::Value> nomes;
    for (db::Recordset grupos = precos.openRecordset(QStringLiteral("SELECT Nome FROM Grupos ORDER BY ID")); !grupos.eof();
         grupos.moveNext())
        nomes.push_back(grupos.value(QStringLiteral("Nome")));
    db::Transaction t(novo);
    for (const db::Value &nome : nomes)
        novo.execute(db::Replacement::creator("a new budget's groups"), QStringLiteral("INSERT INTO Grupos (Nome) VALUES (?)"), {nome});
    t.commit();
}

// A table set built through a connection of its own to the budget file, beside DbOrcamento.
void criacaoConjuntoNoOrcamento(const std::vector<db::TableDef> &tabelas, const std::vector<db::RelationDef> &relacoes)
{
    Ampulheta ampulheta;
    // A locked budget is read-only for every command, table additions included.
    if (OrcamentoBloqueado)
        throw db::DbError(db::ErrorCode::ReadOnly, QStringLiteral("The budget is locked."));
    // The global path decides which file is changed, so CaminhoOrcamento must name the budget that
    // DbOrcamento has open. Tables and relations share one transaction, committed after the last
    // of them.
    db::Database auxiliar = db::Database::open(CaminhoOrcamento, db::Database::Mode::ReadWrite);
    db::Transaction t(auxiliar);
    criacaoTabelasERelacoes(auxiliar, tabelas, relacoes);
    t.commit();
}

} // namespace

void CriarOrcamento()
{
    CriarOrcamento(CaminhoOrcamento, CaminhoBaseDados);
}

// The order of the steps counts: the core tables come first because the added fields, the index
// and the first rows all need them. The price database at caminhoBaseDados must exist already, as
// groups and notes are read from it.
void CriarOrcamento(const QString &caminho, const QString &caminhoBaseDados)
{
    db::Database::createFile(caminho, [&caminhoBaseDados](db::Database &novo) {
        criacaoTabelasERelacoes(novo, EsquemaFicheiros::TabelasOrcamento(), EsquemaFicheiros::RelacoesOrcamento());
        // Today's whole layout from the start: what the structure check, the article list, the
        // map windows and the extra-works register would otherwise add to it when first opened.
        for (const db::FieldDef &campo : EsquemaFicheiros::CamposListaArtigos())
            novo.addField(QStringLiteral("Artigos"), campo);
        novo.createIndex(QStringLiteral("Artigos"), EsquemaFicheiros::IndiceBoldArtigos());
        for (const db::TableDef *t : {&EsquemaFicheiros::TabelaMedicoes(), &EsquemaFicheiros::TabelaFavoritos(),
                                      &EsquemaFicheiros::TabelaFicheirosAutos(), &EsquemaFicheiros::TabelaTrabalhosAMais()})
            novo.createTable(*t);
        criacaoTabelasERelacoes(novo, EsquemaFicheiros::TabelasTrabalhosAMais(), {});
        criacaoTabelasERelacoes(novo, EsquemaFicheiros::TabelasMapasComparativos(), {});
        ModuleCriarTabelasECamposMC::VerificaTabelasECampos(novo);
        CriarTabelaMargensCapitulos(novo);
        CriarTabelaControleConsultas(novo);
        CriarPrecoDirectoInicial(novo);
        CriarLinhasPropriedades(novo);
        // Opened for reading only and shared by the two copies that follow, so the price database
        // is left unchanged.
        db::Database precos = db::Database::open(caminhoBaseDados, db::Database::Mode::ReadOnly);
        criacaoCopiaGrupos(novo, precos);
        CriarNotasOrcamento(novo, precos);
        precos.close();
    });
}

// Only table names are compared, ignoring case. Additional tables do not matter and missing fields
// go unnoticed, so an older budget with all the core tables is still recognised.
bool ReconheceOrcamento(db::Database &ficheiro)
{
    const QStringList tabelas = ficheiro.tableNames();
    for (const db::TableDef &t : EsquemaFicheiros::TabelasOrcamento())
        if (!tabelas.contains(t.name, Qt::CaseInsensitive))
            return false;
    return true;
}

void CriarPrecoDirectoInicial(db::Database &novo)
{
    novo.execute(db::Replacement::creator("a new budget's first direct price"), QStringLiteral("INSERT INTO PrecosDirectos (Nome) VALUES (?)"), {Linguagens2::Traduz(4111)});
}

void CriarLinhasPropriedades(db::Database &novo)
{
    // Sixteen rows, each with an empty text rather than Null, in one transaction. Rows already
    // there are not looked at, so a second call would add sixteen more.
    db::Transaction t(novo);
    for (int i = 0; i < 16; ++i)
        novo.execute(db::Replacement::creator("a new budget's property rows"), QStringLiteral("INSERT INTO Propriedades (Dados) VALUES (?)"), {QStringLiteral("")});
    t.commit();
}

// Does for a budget already open what CriarOrcamento does with its own connection; existing groups
// are not compared, so names can repeat.
void CopiarGruposBaseDados(db::Database &novo)
{
    db::Database precos = db::Database::open(CaminhoBaseDados, db::Database::Mode::ReadOnly);
    criacaoCopiaGrupos(novo, precos);
    precos.close();
}

void CriarNotasBaseDados(db::Database &baseDados)
{
    // The table and its first row are committed together, so Notas is not left committed without
    // the row that holds the default header and footer.
    db::Transaction t(baseDados);
    baseDados.createTable(EsquemaFicheiros::TabelaNotas());
    baseDados.execute(db::Replacement::schemaUpgrade("the notes table's first row"), QStringLiteral("INSERT INTO Notas (Cabecalho, Rodape) VALUES (?, ?)"),
                      {EsquemaFicheiros::CabecalhoNotasPorOmissao(), EsquemaFicheiros::RodapeNotasPorOmissao()});
    t.commit();
}

void CriarNotasOrcamento(db::Database &orcamento, const db::Database &baseDados)
{
    // The defaults stand when the price database is closed, has no Notas table or has no row in
    // it. Otherwise the row with the lowest ID replaces both values, a Null in it included.
    db::Value cabecalho = EsquemaFicheiros::CabecalhoNotasPorOmissao();
    db::Value rodape = EsquemaFicheiros::RodapeNotasPorOmissao();
    if (baseDados.isOpen() && baseDados.hasTable(QStringLiteral("Notas"))) {
        // The parameter is const, so the query runs through a copy of the handle.
        db::Database bd = baseDados;
        db::Recordset primeira = bd.openRecordset(QStringLiteral("SELECT Cabecalho, Rodape FROM Notas ORDER BY ID"));
        if (!primeira.eof()) {
            cabecalho = primeira.value(0);
            rodape = primeira.value(1);
        }
    }
    db::Transaction t(orcamento);
    orcamento.createTable(EsquemaFicheiros::TabelaNotas());
    orcamento.execute(db::Replacement::schemaUpgrade("the notes table's first row"), QStringLiteral("INSERT INTO Notas (Cabecalho, Rodape) VALUES (?, ?)"), {cabecalho, rodape});
    t.commit();
}

// The name given here and in the next four methods is the first field of its group, and the rest
// of that group goes in with it.
void AdicionarCampoRevisao()
{
    criacaoCamposArtigos(QStringLiteral("Revisao"));
}

void AdicionarCampoObservacoes()
{
    criacaoCamposArtigos(QStringLiteral("Observacoes"));
}

void AdicionarCamposQuantidadeEO()
{
    criacaoCamposArtigos(QStringLiteral("QuantidadeEO"));
}

void AdicionarCamposPlano()
{
    criacaoCamposArtigos(QStringLiteral("PlanoNome"));
}

void AdicionarCampoPlanoIdArt()
{
    criacaoCamposArtigos(QStringLiteral("PlanoIdArt"));
}

// A table the file does not have counts as lacking nothing, so a file with neither of the two
// gives false. This is the test CompletaBaseDados makes before it changes anything.
bool FaltamCamposActividades(db::Database &base)
{
    for (const QString &tabela : {QStringLiteral("Actividades"), QStringLiteral("ROActividades")})
        if (base.hasTable(tabela))
            for (const QString &c : EsquemaFicheiros::CamposAcrescentadosActividades())
                if (!base.hasField(tabela, c))
                    return true;
    return false;
}

void AdicionarCamposActividades(db::Database &base)
{
    // Both tables take their field definitions from Actividades, which keeps the two alike.
    const db::TableDef &actividades = EsquemaFicheiros::Tabela(EsquemaFicheiros::TabelasOrcamento(), QStringLiteral("Actividades"));
    // Each field is tested on each table by itself, so a table that has only some of them is
    // completed and a second run adds nothing.
    db::Transaction t(base);
    // The re-budgeting copy takes them too, so that its rows copy from the core table field by field.
    for (const QString &tabela : {QStringLiteral("Actividades"), QStringLiteral("ROActividades")})
        if (base.hasTable(tabela))
            for (const QString &c : EsquemaFicheiros::CamposAcrescentadosActividades())
                if (!base.hasField(tabela, c))
                    base.addField(tabela, EsquemaFicheiros::Campo(actividades, c));
    t.commit();
}

void CriarTabelaMedicoes()
{
    db::Transaction t(DbOrcamento);
    DbOrcamento.createTable(EsquemaFicheiros::TabelaMedicoes());
    t.commit();
}

// Three cases: a missing table is created whole, a table without Artigo gains that field and its
// index, and a current one is left as it is. It can therefore be run on a new file or an old one.
void CriarTabelaMargensCapitulos(db::Database &orcamento)
{
    const db::TableDef &margens = EsquemaFicheiros::TabelaMargensCapitulos();
    db::Transaction t(orcamento);
    if (!orcamento.hasTable(margens.name)) {
        orcamento.createTable(margens);
    } else if (!orcamento.hasField(margens.name, QStringLiteral("Artigo"))) {
        orcamento.addField(margens.name, EsquemaFicheiros::Campo(margens, QStringLiteral("Artigo")));
        // The index is taken by position: it must stay last in the layout's list, or another one
        // would be created here.
        orcamento.createIndex(margens.name, margens.indexes.back());
    }
    t.commit();
}

// The first rows go in only when the table is created here. An existing table that lacks
// utilizador gains the field and keeps its rows.
void CriarTabelaControleConsultas(db::Database &orcamento)
{
    const db::TableDef &consultas = EsquemaFicheiros::TabelaControleConsultas();
    db::Transaction t(orcamento);
    if (!orcamento.hasTable(consultas.name)) {
        orcamento.createTable(consultas);
        const QString sql = QStringLiteral("INSERT INTO %1 (especialidade, fornecedor, datapedido, datarecebido, observacoes, ordem) "
                                           "VALUES ('', '', '', '', '', ?)")
                                .arg(orcamento.quotedTable(consultas.name));
        // The number is the one bound value and goes into ordem, which runs from 1 to
        // LinhasIniciaisControleConsultas; the other columns start as empty text.
        for (int n = 1; n <= EsquemaFicheiros::LinhasIniciaisControleConsultas; ++n)
            orcamento.execute(db::Replacement::creator("the consultations table's first rows"), sql, {n});
    } else if (!orcamento.hasField(consultas.name, QStringLiteral("utilizador"))) {
        orcamento.addField(consultas.name, EsquemaFicheiros::Campo(consultas, QStringLiteral("utilizador")));
    }
    t.commit();
}

// True in just the two cases where CriarTabelaControleConsultas would change the file.
bool FaltaControleConsultas(db::Database &orcamento)
{
    const QString nome = EsquemaFicheiros::TabelaControleConsultas().name;
    return !orcamento.hasTable(nome) || !orcamento.hasField(nome, QStringLiteral("utilizador"));
}

// The type of caminho tells the layouts apart: Text means the old one. A budget with no Favoritos
// table gives false, which sends CriarTabelaFavoritos to plain creation.
bool FavoritosFormatoAntigo(db::Database &orcamento)
{
    const auto def = orcamento.tableDef(QStringLiteral("Favoritos"));
    if (!def)
        return false;
    const db::FieldDef *caminho = def->field(QStringLiteral("caminho"));
    return caminho && caminho->type == db::FieldType::Text;
}

void CriarTabelaFavoritos()
{
    const db::TableDef &favoritos = EsquemaFicheiros::TabelaFavoritos();
    db::Transaction t(DbOrcamento);
    if (FavoritosFormatoAntigo(DbOrcamento)) {
        // Rebuilt rather than dropped: the user's favourites move into the current layout.
        QString antiga = QStringLiteral("FavoritosAntigos");
        // Looks for a free name: if FavoritosAntigos is taken it tries FavoritosAntigos2, then
        // FavoritosAntigos3, so no table already there is touched.
        for (int n = 2; DbOrcamento.hasTable(antiga); ++n)
            antiga = QStringLiteral("FavoritosAntigos%1").arg(n);
        // The old table must give up its name before the new one can take it, and it is dropped
        // only after its rows are copied. The single commit at the end covers all four steps.
        DbOrcamento.renameTable(favoritos.name, antiga);
        DbOrcamento.createTable(favoritos);
        criacaoCopiaPorNome(DbOrcamento, antiga, favoritos.name);
        DbOrcamento.dropTable(antiga);
    } else {
        DbOrcamento.createTable(favoritos);
    }
    t.commit();
}

void CriarTabelasReorcamentacao()
{
    criacaoConjuntoNoOrcamento(EsquemaFicheiros::TabelasReorcamentacao(), EsquemaFicheiros::RelacoesReorcamentacao());
}

// Needs the tables of CriarTabelasReorcamentacao first, as the copy throws when a destination is
// missing. The copies and the added field share one transaction.
void CopiarDadosReorcamentacao()
{
    Ampulheta ampulheta;
    db::Transaction t(DbOrcamento);
    for (const auto &[origem, destino] : EsquemaFicheiros::CopiasReorcamentacao())
        criacaoCopiaPorNome(DbOrcamento, origem, destino);
    // Added once the rows are in, so copying by name does not have to deal with this field.
    DbOrcamento.addField(QStringLiteral("ROArtigos"), EsquemaFicheiros::CampoPVenda());
    t.commit();
}

void CriarTabelasTrabalhosAMais()
{
    criacaoConjuntoNoOrcamento(EsquemaFicheiros::TabelasTrabalhosAMais(), {});
}

// Collects only the tables the budget lacks, so it can complete a set that is partly there,
// whereas CriarTabelasTrabalhosAMais asks for the whole set without looking. Even with nothing to
// add, a locked budget raises the ReadOnly error.
void CriarTabelaTrabalhosAMais()
{
    std::vector<db::TableDef> tabelas;
    if (!DbOrcamento.hasTable(EsquemaFicheiros::TabelaTrabalhosAMais().name))
        tabelas.push_back(EsquemaFicheiros::TabelaTrabalhosAMais());
    for (const db::TableDef &t : EsquemaFicheiros::TabelasTrabalhosAMais())
        if (!DbOrcamento.hasTable(t.name))
            tabelas.push_back(t);
    criacaoConjuntoNoOrcamento(tabelas, {});
}

// Works on DbOrcamento itself, unlike the sets built through a second connection, so the
// transaction has to be opened here.
void CriarTabelasMapasComparativos()
{
    db::Transaction t(DbOrcamento);
    criacaoTabelasERelacoes(DbOrcamento, EsquemaFicheiros::TabelasMapasComparativos(), {});
    t.commit();
}

void CriarBaseDados()
{
    Ampulheta ampulheta;
    db::Database::createFile(CaminhoBaseDados, [](db::Database &novo) {
        // The tables come first because the first group and the order models are written into
        // them.
        criacaoTabelasERelacoes(novo, EsquemaFicheiros::TabelasBaseDados(), EsquemaFicheiros::RelacoesBaseDados());
        novo.execute(db::Replacement::creator("a new price database's first group"), QStringLiteral("INSERT INTO Grupos (Nome) VALUES (?)"), {Linguagens2::Traduz(3014)});
        ModelosEncomenda::Completar(novo);
        CriarNotasBaseDados(novo);
    });
}

// Never throws for a standard exception: the failure is logged and the file is used as it stands.
// The two steps have separate try blocks so that a failure in the first does not keep the second
// from running.
void CompletaBaseDados(db::Database &baseDados)
{
    try {
        ModelosEncomenda::Completar(baseDados);
    } catch (const std::exception &erro) {
        qWarning() << "The price database" << baseDados.path() << "could not be completed:" << erro.what();
    }
    try {
        // Tested first so that a file already up to date is not written to by this step.
        if (FaltamCamposActividades(baseDados))
            AdicionarCamposActividades(baseDados);
    } catch (const std::exception &erro) {
        qWarning() << "The price database" << baseDados.path() << "could not take the activities' long texts:" << erro.what();
    }
}

} // namespace BasesDeDados
