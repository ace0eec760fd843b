#pragma once

// The cost-control database "BREVANTIX.CCUSTOS", and what its upkeep adds to two side files of the
// firm, written once as data: an ordered list of rows, each a table in its first form, a set of
// fields added to a table later, or an index. The creator builds a new file from the list and the
// upkeep adds to an older file the rows it lacks, so that "create" and "bring up to date" cannot
// drift apart. Areas that keep tables or fields in this file add their rows here.

#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace EsquemaControloCustos {

// The file a row belongs to, in the firm's control folder.
enum class Base {
    Controlo,     // "BREVANTIX.CCUSTOS"
    Configuracao, // "carvelo.configur", the firm's configuration
    Avaliacao,    // "carvelo.aval", the supplier evaluations
    Orcamentos,   // "carvelo.orcam", the tender register
    ObrasAdjudicadas, // "carvelo.obrasadj", the monthly backlog of awarded works
    Outros,       // "carvelo.outros", the firm's monthly figures no other file keeps
    Metas,        // "carvelo.metas", the goals of the indicator columns per year
    ListaEq,      // "carvelo.listaeq", the vehicles and equipment of each month
    Pessoal,      // "carvelo.ajudascusto", the personnel file with the labour register
    Okr           // "carvelo.okr", the objectives and key results of each quarter
};

enum class Tipo { Tabela, Campos, Indice };

// Who makes a table.
enum class Dono {
    Nucleo,   // the works, months, purchases, order notes, people and checks: a new file has them and
              // no upkeep invents one, since a file without them is not a firm's file
    Propria,  // made by the creator and, when an older file lacks it, by the upkeep
    Declarada // made and filled once from the outside program by the area that owns it; nothing
              // else makes it, or that one-time fill would never run
};

// The rows a window keeps up to date on its own, each set named by the window that owns it.
enum class Conjunto {
    RegistoObras,        // the works register: core tables, the tables, fields and indexes of its upkeep
    FichaObra,           // the site record editor's fields of Obras
    Garantias,           // the guarantee tables and their fields of Obras
    CustosMaoObra,       // the labour-cost window's fields of ObrasMensal
    RegistoMOEQ,         // the weekly labour and equipment register table of the personnel file
    DocumentosClientes,  // client documents copied from the outside program
    Fornecedores,        // the supplier register copied from the outside program
    FaturasFornecedores, // supplier documents copied from the outside program
    LinhasFornecedores,  // supplier document lines copied from the outside program
    RegistoFornecedores, // the supplier register: potential suppliers, contacts and marks, name indexes
    Comercial,           // the commercial ledger's own tables: payments, their lines, VAT rates, clients,
                         // and the marks of the one-time fills from the outside program
    ComercialCampos,     // what the ledger adds once its tables are filled: licence fields, look-up indexes
    RegistoOrcamentos,   // the tender register's table, the fields and indexes it adds, and the
                         // awarded-works backlog its editor keeps
    PlanoSemanal,        // the site weekly plan: the look-ahead fields of weeks 5 to 8, the import
                         // mark and result, and the register of supplier consultations
    ControleCompras,     // the site dashboard's register of each work's purchase rows
    SelecaoFornecedores, // the supplier selector: the labour-supplier mark of specialties and the
                         // notes of registered suppliers
    PlanosGlobais,       // the all-sites review of the weekly plans: the day and week marks and remarks
    ObjetivosObras,      // the site objectives: each month's objective lines and its sheet
    ModelosEncomenda,    // the clause templates of the site orders, made by their editor
    TarefasObras,        // the site task window: the state, stamp, area and order of each task
    TarefasRequisitos,   // the second site task window: the requirement and conclusion date of each task
    ComprasCriticas      // the second purchase plan's register of critical purchases and its marks
};

struct Linha
{
    Tipo tipo = Tipo::Tabela;
    Base base = Base::Controlo;
    Conjunto conjunto = Conjunto::RegistoObras;
    QString tabela;
    std::vector<db::FieldDef> campos;  // a table's first form, or the set in the order it is added
    std::vector<db::IndexDef> indices; // a table's own indexes (its key first), or the one index
    Dono dono = Dono::Propria;         // tables only
    QString mensagem;                  // told once the row is added, as the program always worded it
    int passo = 0;                     // its step in the upkeep on opening; 0: after the last step
    // Fills a set's new fields from the rows already there, in the transaction that adds them,
    // then tells mensagemPreenchimento.
    void (*preenche)(db::Database &) = nullptr;
    QString mensagemPreenchimento;
};

// Every row, in list order: a table comes before the sets and indexes of it.
const std::vector<Linha> &Linhas();

// The row that makes a table of the cost-control file (names match ignoring case); throws the
// layer's error when the description has none.
const Linha &LinhaTabela(const QString &tabela);

// A table of the cost-control file as it stands today: its first form, then the fields of every
// set of it in list order; its own indexes, then the index rows of it.
db::TableDef TabelaActual(const QString &tabela);

// A table of a side file as it stands today (names match ignoring case): its first form, then
// the fields of every set of it in list order; its own indexes, then the index rows of it.
db::TableDef TabelaActual(Base base, const QString &tabela);

// The highest step of the upkeep on opening.
int UltimoPasso();

// The file a row belongs to, as named in the control folder.
QString NomeFicheiro(Base base);

// The tables of the firm's evaluation and indicator files (Avaliacao, Outros, Metas, ListaEq, Okr)
// as this program reads and writes them. These files come with the firm: no window makes them, and
// only CriaFicheiroFirma (the example firm, test fixtures) writes one from this description. Empty
// for any other file.
const std::vector<db::TableDef> &TabelasFirma(Base base);
// The table of such a file by name (ignoring case); throws the layer's error when there is none.
const db::TableDef &TabelaFirma(Base base, const QString &tabela);
// A new evaluation or indicator file at caminho holding its tables and the indexes its upkeep
// keeps, empty.
void CriaFicheiroFirma(Base base, const QString &caminho);
// The file of a control folder (its name found ignoring case).
QString CaminhoFicheiroFirma(Base base, const QString &pastaControlo);
// The same for several, in their order: what a build that reads them names to have them logged
// into at once (db::logInAhead) where the firm keeps them on a server.
QStringList CaminhosFicheirosFirma(std::initializer_list<Base> bases, const QString &pastaControlo);
// Opens it to write, or only to read where the file cannot be written (writes then fail as
// ReadOnly); throws the layer's error when it cannot be opened.
db::Database AbreFicheiroFirma(Base base, const QString &pastaControlo);

// A row as the user reads it: "registosatrasos", "obras.rp1, rp2, rp3", "conferencias.ConferenciasIndex".
QString Nome(const Linha &linha);

// The line l (ListaFornecimentos, ListaFornecimentosClientes) is of the document f (Faturas,
// FaturasClientes) of its year: numbers restart each year, and a line carries its document's date.
// A line stored without a date (older files) is taken by party, type and number as before. Takes
// the caller's aliases and binds nothing.
QString LinhaNoAnoDoDocumento(const QString &l, const QString &f);

} // namespace EsquemaControloCustos
