/*
 * Describes, creates, opens and checks the tables of task definitions and done marks. The layouts
 * used to make a file and the field lists used to check one are written separately but must agree,
 * since Meses has to accept what CriaFicheiro makes. Meses finds the month flags by position and
 * answers the names the file itself uses, which callers then put in their statements.
 */
#include "quality/data/QualitySchema.h"

#include "common/Linguagens2.h"
#include "platform/fs/StoredPath.h"

namespace QualitySchema {

namespace {

// Used only to make new tables. An existing file may name its months otherwise, and Meses answers
// those names instead.
const std::array<QString, 12> nomesMeses = {
    QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"), QStringLiteral("abr"),
    QStringLiteral("mai"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("ago"),
    QStringLiteral("set"), QStringLiteral("out"), QStringLiteral("nov"), QStringLiteral("dez")};

// The fields every definition has before its months, in their order.
const QStringList &camposDefinicao()
{
    // Compared by position in Meses, so this order must stay that of the fields in
    // tabelaDefinicoes.
    static const QStringList campos = {QStringLiteral("Id"), QStringLiteral("processo"), QStringLiteral("ordem"),
                                       QStringLiteral("responsavel"), QStringLiteral("nome"), QStringLiteral("acao"),
                                       QStringLiteral("registo"), QStringLiteral("arquivo"), QStringLiteral("cadencia")};
    return campos;
}

// The key fields of a mark, which come before its months in any order with one further field.
QStringList camposChaveMarca(Vista vista)
{
    // Serves both the layout check and the TarefaAno index, so a field added here changes both.
    QStringList campos = {QStringLiteral("IDTarefa"), QStringLiteral("ano")};
    if (vista == Vista::Obras)
        campos << QStringLiteral("obra");
    return campos;
}

// Each flag is required and starts as false, so a new row has a yes or no for every month, named
// in the insert or not.
void juntaMeses(db::TableDef &t)
{
    for (const QString &m : nomesMeses) {
        db::FieldDef f = db::FieldDef::boolean(m);
        f.required = true;
        f.defaultValue = db::Value(false);
        t.fields.push_back(f);
    }
}

// Nine fields come before the months, so January is the tenth field and December the twenty-first.
db::TableDef tabelaDefinicoes(Vista vista)
{
    db::TableDef t;
    t.name = NomeTabela(vista);
    t.fields = {db::FieldDef::counter(QStringLiteral("Id")), db::FieldDef::text(QStringLiteral("processo")),
                db::FieldDef::longField(QStringLiteral("ordem")), db::FieldDef::text(QStringLiteral("responsavel")),
                db::FieldDef::text(QStringLiteral("nome")), db::FieldDef::memo(QStringLiteral("acao")),
                db::FieldDef::text(QStringLiteral("registo")), db::FieldDef::text(QStringLiteral("arquivo")),
                db::FieldDef::text(QStringLiteral("cadencia"))};
    juntaMeses(t);
    t.indexes = {{QStringLiteral("PrimaryKey"), {QStringLiteral("Id")}, true, true}};
    return t;
}

// The counter ID is the one further field beside the key. The months therefore start after three
// fields for the system's tasks and after four for the works, which also hold obra.
db::TableDef tabelaMarcas(Vista vista)
{
    db::TableDef t;
    t.name = NomeTabela(vista);
    t.fields = {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::longField(QStringLiteral("IDTarefa")),
                db::FieldDef::longField(QStringLiteral("ano"))};
    if (vista == Vista::Obras)
        t.fields.push_back(db::FieldDef::text(QStringLiteral("obra")));
    juntaMeses(t);
    t.indexes = {{QStringLiteral("PrimaryKey"), {QStringLiteral("ID")}, true, true},
                 {QStringLiteral("TarefaAno"), camposChaveMarca(vista), false, true}};
    return t;
}

// Never returns, so the code after a failed check in Meses can rely on what was checked, such as
// the table being there.
[[noreturn]] void recusa(Ficheiro ficheiro, Vista vista)
{
    throw FormatoInvalido(Linguagens2::Traduz(6740).arg(NomeFicheiro(ficheiro), NomeTabela(vista)).toStdString());
}

} // namespace

QString NomeFicheiro(Ficheiro ficheiro)
{
    return ficheiro == Ficheiro::Tarefas ? QStringLiteral("carvelo.tarefas") : QStringLiteral("carvelo.tarefasutil");
}

QString NomeTabela(Vista vista)
{
    return vista == Vista::Sistema ? QStringLiteral("tarefas") : QStringLiteral("tarefasobras");
}

QString Caminho(Ficheiro ficheiro, const QString &pastaControlo)
{
    return fs::pathInFolder(pastaControlo, NomeFicheiro(ficheiro));
}

// Both lists are built on the first call and kept, so the reference answered stays valid.
const std::vector<db::TableDef> &Tabelas(Ficheiro ficheiro)
{
    static const std::vector<db::TableDef> definicoes = {tabelaDefinicoes(Vista::Sistema), tabelaDefinicoes(Vista::Obras)};
    static const std::vector<db::TableDef> marcas = {tabelaMarcas(Vista::Sistema), tabelaMarcas(Vista::Obras)};
    return ficheiro == Ficheiro::Tarefas ? definicoes : marcas;
}

// The tables are made inside the callback, each with its indexes, from the same definitions
// Tabelas answers.
void CriaFicheiro(Ficheiro ficheiro, const QString &caminho)
{
    db::Database::createFile(caminho, [ficheiro](db::Database &f) {
        for (const db::TableDef &t : Tabelas(ficheiro))
            f.createTable(t);
    });
}

db::Database Abre(Ficheiro ficheiro, const QString &pastaControlo)
{
    const QString caminho = Caminho(ficheiro, pastaControlo);
    // The mode is chosen beforehand from the file's own permission, so a file that cannot be
    // written can still be consulted.
    return db::Database::open(caminho, fs::isWritableFile(caminho) ? db::Database::Mode::ReadWrite : db::Database::Mode::ReadOnly);
}

// Checks the whole layout before answering any name. Definitions must have their nine fields in
// order, marks their key fields in any order; in both the next twelve fields must be yes/no.
CamposMeses Meses(db::Database &ficheiro, Ficheiro qual, Vista vista)
{
    const std::optional<db::TableDef> t = ficheiro.tableDef(NomeTabela(vista));
    if (!t)
        recusa(qual, vista);
    // The months follow the nine fields of a definition, or the key of a mark with one further field.
    QStringList antes = qual == Ficheiro::Tarefas ? camposDefinicao() : camposChaveMarca(vista);
    // Position of January: 9 for definitions, 2 + 1 = 3 for system marks and 3 + 1 = 4 for marks
    // of works.
    const int primeiro = qual == Ficheiro::Tarefas ? int(antes.size()) : int(antes.size()) + 1;
    // Guards the indexing below. Only a shortage is refused: fields after December are left
    // unread.
    if (int(t->fields.size()) < primeiro + 12)
        recusa(qual, vista);
    for (int i = 0; i < primeiro; ++i) {
        const QString &nome = t->fields[size_t(i)].name;
        if (qual == Ficheiro::Tarefas) {
            if (nome.compare(antes[i], Qt::CaseInsensitive) != 0)
                recusa(qual, vista);
            continue;
        }
        // Strikes the field off the list of keys still to be found. The one further field matches
        // nothing and passes; a second one would push a key beyond the range and leave it on the
        // list.
        for (int j = 0; j < antes.size(); ++j)
            if (antes[j].compare(nome, Qt::CaseInsensitive) == 0) {
                antes.removeAt(j);
                break;
            }
    }
    // Definitions were already checked one by one, so their list is emptied to pass the test that
    // follows, which is meant for marks.
    if (qual == Ficheiro::Tarefas)
        antes.clear();
    if (!antes.isEmpty())
        recusa(qual, vista);
    CamposMeses meses;
    for (int m = 0; m < 12; ++m) {
        // The type is the only check on a month, as its name is free. The name is taken as the
        // file spells it.
        const db::FieldDef &f = t->fields[size_t(primeiro + m)];
        if (f.type != db::FieldType::Boolean)
            recusa(qual, vista);
        meses[size_t(m)] = f.name;
    }
    return meses;
}

} // namespace QualitySchema
