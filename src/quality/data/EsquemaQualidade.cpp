/*
 * Lays down the tables of the quality files, creates and opens those files, and gives their stores
 * one shared way to insert and update a row. The table builders describe new files: Tabelas hands
 * their results to CriaFicheiro. An existing task file is read by its own description instead:
 * Meses finds the twelve month fields by position and throws FormatoInvalido when the layout does
 * not fit. The names it answers come back in the Campos lists that InsereLinha and ActualizaLinha
 * write.
 */
#include "quality/data/EsquemaQualidade.h"

#include "common/Linguagens2.h"
#include "firm/BasesFirma.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"

namespace EsquemaQualidade {

namespace {

// Used for tables created here. Meses takes the names from the table itself, so a file may call
// its months otherwise.
const std::array<QString, 12> nomesMeses = {
    QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"), QStringLiteral("abr"),
    QStringLiteral("mai"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("ago"),
    QStringLiteral("set"), QStringLiteral("out"), QStringLiteral("nov"), QStringLiteral("dez")};

// The fields every definition has before its months, in their order.
const QStringList &camposDefinicao()
{
    // Meses compares these names by position, so this order and the one in tabelaDefinicoes must
    // change together; otherwise a file created here would be refused.
    static const QStringList campos = {QStringLiteral("Id"), QStringLiteral("processo"), QStringLiteral("ordem"),
                                       QStringLiteral("responsavel"), QStringLiteral("nome"), QStringLiteral("acao"),
                                       QStringLiteral("registo"), QStringLiteral("arquivo"), QStringLiteral("cadencia")};
    return campos;
}

// The key fields of a mark, which come before its months in any order with one further field.
QStringList camposChaveMarca(Vista vista)
{
    QStringList campos = {QStringLiteral("IDTarefa"), QStringLiteral("ano")};
    if (vista == Vista::Obras)
        campos << QStringLiteral("obra");
    return campos;
}

// Appends the months as one unbroken run, January first, as Meses expects. The default lets a new
// mark name a single month: the other eleven store false.
void juntaMeses(db::TableDef &t)
{
    for (const QString &m : nomesMeses) {
        db::FieldDef f = db::FieldDef::boolean(m);
        f.required = true;
        f.defaultValue = db::Value(false);
        t.fields.push_back(f);
    }
}

// Nine fields and then the months: 21 in all, with January at index 9.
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

db::TableDef tabelaMarcas(Vista vista)
{
    db::TableDef t;
    t.name = NomeTabela(vista);
    // ID is the one further field that Meses allows beside the keys. January lies at index 3, or
    // at 4 with obra.
    t.fields = {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::longField(QStringLiteral("IDTarefa")),
                db::FieldDef::longField(QStringLiteral("ano"))};
    if (vista == Vista::Obras)
        t.fields.push_back(db::FieldDef::text(QStringLiteral("obra")));
    juntaMeses(t);
    t.indexes = {{QStringLiteral("PrimaryKey"), {QStringLiteral("ID")}, true, true},
                 {QStringLiteral("TarefaAno"), camposChaveMarca(vista), false, true}};
    return t;
}

// Identification, correction, the action itself and the verification of its efficacy; dates
// that are not set yet hold 1900-01-01.
db::TableDef tabelaAcoes(bool comOrigem)
{
    db::TableDef t;
    t.name = TabelaAcoes();
    using F = db::FieldDef;
    t.fields = {F::counter(QStringLiteral("Id")),          F::date(QStringLiteral("Id_Data")),
                F::text(QStringLiteral("id_processo")),    F::text(QStringLiteral("Id_Area")),
                F::memo(QStringLiteral("Id_Descricao")),   F::text(QStringLiteral("Id_Responsavel")),
                F::text(QStringLiteral("ac_descricao")),   F::text(QStringLiteral("ac_prazo")),
                F::date(QStringLiteral("ac_data")),        F::text(QStringLiteral("ac_responsavel")),
                F::text(QStringLiteral("ac_email")),       F::memo(QStringLiteral("am_causas")),
                F::memo(QStringLiteral("am_melhoria")),    F::text(QStringLiteral("am_objetivo")),
                F::text(QStringLiteral("am_tipo"), 2),     F::text(QStringLiteral("am_prazo")),
                F::text(QStringLiteral("am_responsavel")), F::date(QStringLiteral("am_data")),
                F::text(QStringLiteral("am_email")),       F::date(QStringLiteral("ve_data")),
                F::text(QStringLiteral("ve_responsavel")), F::text(QStringLiteral("ve_modo")),
                F::text(QStringLiteral("ve_eficaz")),      F::text(QStringLiteral("ve_email"))};
    // Goes last, so the two layouts agree on all the fields before it.
    if (comOrigem)
        t.fields.push_back(F::text(QStringLiteral("origem")));
    t.indexes = {{QStringLiteral("PrimaryKey"), {QStringLiteral("Id")}, true, true}};
    return t;
}

// One complaint about a site; a site exists only through its complaints. The flags keep both
// storage forms older files hold: naoconformidade a number, acaocorretiva the text "1" or "0".
db::TableDef tabelaReclamacoes()
{
    db::TableDef t;
    t.name = TabelaReclamacoes();
    using F = db::FieldDef;
    t.fields = {F::counter(QStringLiteral("Id")),           F::text(QStringLiteral("obra")),
                F::text(QStringLiteral("obraref")),         F::date(QStringLiteral("data")),
                F::text(QStringLiteral("reclamante")),      F::memo(QStringLiteral("descricao")),
                F::memo(QStringLiteral("Observacoes")),     F::text(QStringLiteral("responsavel")),
                F::text(QStringLiteral("dataconclusao")),   F::date(QStringLiteral("Datacomunicacao")),
                F::integer(QStringLiteral("naoconformidade")), F::text(QStringLiteral("acaocorretiva")),
                F::text(QStringLiteral("refacaocorretiva")), F::boolean(QStringLiteral("acaomelhoria")),
                F::text(QStringLiteral("refacaomelhoria")), F::boolean(QStringLiteral("suspensa")),
                F::memo(QStringLiteral("analise"))};
    t.indexes = {{QStringLiteral("PrimaryKey"), {QStringLiteral("Id")}, true, true}};
    return t;
}

// Does not return, so callers go on as if the refused case were ruled out; Meses uses t right
// after testing it this way.
[[noreturn]] void recusa(Ficheiro ficheiro, Vista vista)
{
    throw FormatoInvalido(Linguagens2::Traduz(6740).arg(NomeFicheiro(ficheiro), NomeTabela(vista)));
}

} // namespace

QString NomeFicheiro(Ficheiro ficheiro)
{
    switch (ficheiro) {
    case Ficheiro::Tarefas:
        return QStringLiteral("carvelo.tarefas");
    case Ficheiro::TarefasUtil:
        return QStringLiteral("carvelo.tarefasutil");
    case Ficheiro::Acoes:
        return QStringLiteral("carvelo.acoes");
    case Ficheiro::AcoesMelhoria:
        return QStringLiteral("carvelo.acoesmelhoria");
    case Ficheiro::Reclamacoes:
        return QStringLiteral("carvelo.rclm");
    }
    return {};
}

QString TabelaAcoes() { return QStringLiteral("Acoes"); }

QString TabelaReclamacoes() { return QStringLiteral("Rclm"); }

// Both task files use these same names, so DefineMes looks up the definition and stores the mark
// under one table name.
QString NomeTabela(Vista vista)
{
    return vista == Vista::Sistema ? QStringLiteral("tarefas") : QStringLiteral("tarefasobras");
}

QString Caminho(Ficheiro ficheiro, const QString &pastaControlo)
{
    return BasesFirma::Base(pastaControlo, NomeFicheiro(ficheiro));
}

// The first call builds all five lists, whichever file it asks for; they live until the program
// ends, so the reference stays valid.
const std::vector<db::TableDef> &Tabelas(Ficheiro ficheiro)
{
    static const std::vector<db::TableDef> definicoes = {tabelaDefinicoes(Vista::Sistema), tabelaDefinicoes(Vista::Obras)};
    static const std::vector<db::TableDef> marcas = {tabelaMarcas(Vista::Sistema), tabelaMarcas(Vista::Obras)};
    static const std::vector<db::TableDef> plano = {tabelaAcoes(true)};
    static const std::vector<db::TableDef> melhoria = {tabelaAcoes(false)};
    static const std::vector<db::TableDef> reclamacoes = {tabelaReclamacoes()};
    switch (ficheiro) {
    case Ficheiro::Tarefas:
        return definicoes;
    case Ficheiro::TarefasUtil:
        return marcas;
    case Ficheiro::Acoes:
        return plano;
    case Ficheiro::AcoesMelhoria:
        return melhoria;
    case Ficheiro::Reclamacoes:
        break;
    }
    return reclamacoes;
}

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
    return db::Database::open(caminho, BasesFirma::ModoAbertura(caminho));
}

qint64 InsereLinha(db::Database &ficheiro, const QString &tabela, const Campos &campos)
{
    QStringList nomes, marcas;
    db::Params valores;
    // One pass fills the three lists, so the nth name, placeholder and value belong together: two
    // fields give two quoted names and VALUES (?,?). campos must not be empty.
    for (const auto &[campo, valor] : campos) {
        nomes << db::Database::quoteIdentifier(campo);
        marcas << QStringLiteral("?");
        valores.push_back(valor);
    }
    ficheiro.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(db::Database::quoteIdentifier(tabela), nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                     valores);
    // Has to follow the insert on the same connection before another one runs there, or it would
    // answer that row's Id.
    return ficheiro.lastInsertId();
}

// antes and depois must list the same fields in the same order, since they are compared by index
// and the names are not checked. With ordem 1 in antes, 2 in depois and the rest equal, ordem
// alone is set.
db::SaveResult ActualizaLinha(db::Database &ficheiro, const QString &tabela, qint64 id, const Campos &antes, const Campos &depois)
{
    db::LoadedRecord registo = db::LoadedRecord::fromRead(tabela, QStringLiteral("Id"), id, antes);
    for (size_t i = 0; i < depois.size(); ++i)
        if (antes[i].second != depois[i].second)
            registo.set(depois[i].first, depois[i].second);
    return registo.save(ficheiro);
}

// Answers the month fields as the file spells them, January first. They are known by place and
// type, not by name, so the fields before them are checked to make sure that the run starts where
// it should.
CamposMeses Meses(db::Database &ficheiro, Ficheiro qual, Vista vista)
{
    const std::optional<db::TableDef> t = ficheiro.tableDef(NomeTabela(vista));
    if (!t)
        recusa(qual, vista);
    // The months follow the nine fields of a definition, or the key of a mark with one further field.
    QStringList antes = qual == Ficheiro::Tarefas ? camposDefinicao() : camposChaveMarca(vista);
    // 9 for the definitions; for the marks 2 + 1 = 3, or 3 + 1 = 4 with obra.
    const int primeiro = qual == Ficheiro::Tarefas ? int(antes.size()) : int(antes.size()) + 1;
    // Guards the indexes of both loops below: definitions need at least 9 + 12 = 21 fields. Fields
    // after December are allowed.
    if (int(t->fields.size()) < primeiro + 12)
        recusa(qual, vista);
    for (int i = 0; i < primeiro; ++i) {
        const QString &nome = t->fields[size_t(i)].name;
        if (qual == Ficheiro::Tarefas) {
            // Definitions keep a fixed order, so each name must stand in its own place; case does
            // not count.
            if (nome.compare(antes[i], Qt::CaseInsensitive) != 0)
                recusa(qual, vista);
            continue;
        }
        // Strikes each key off as it is met, in any order. For the system's tasks ID, IDTarefa,
        // ano leaves nothing, while ID, IDTarefa, obra would leave ano and be refused below.
        for (int j = 0; j < antes.size(); ++j)
            if (antes[j].compare(nome, Qt::CaseInsensitive) == 0) {
                antes.removeAt(j);
                break;
            }
    }
    // The loop above has already matched every definition name; emptied, the list passes the test
    // for missing keys.
    if (qual == Ficheiro::Tarefas)
        antes.clear();
    if (!antes.isEmpty())
        recusa(qual, vista);
    CamposMeses meses;
    for (int m = 0; m < 12; ++m) {
        const db::FieldDef &f = t->fields[size_t(primeiro + m)];
        if (f.type != db::FieldType::Boolean)
            recusa(qual, vista);
        meses[size_t(m)] = f.name;
    }
    return meses;
}

} // namespace EsquemaQualidade
