#pragma once

// Rows of a budget's composition tables written as the budget's windows write them: texts never
// left empty (a single blank stands for none), new articles with margin 1 unless told otherwise.
// Used to build budgets from data (the example budget, test and benchmark budgets); each call is
// one statement, and the caller holds the transaction that groups them.

#include "platform/db/Database.h"

#include <QString>

#include <vector>

namespace EscritaOrcamento {

// Resource types, field Tipo of Recursos.
enum TipoRecurso { Materiais = 0, MaoDeObra = 1, Tarefeiros = 2, Subempreitadas = 3, Equipamentos = 4 };

struct Artigo
{
    qint64 ordem = 0;
    int capitulo = 0;   // level: the number of level marks shown before the code
    bool bold = false;  // a chapter heading line
    QString art;
    QString descricao;
    QString unidade;
    db::Value quantidade;   // Null: no quantity
    double margem = 1;
    db::Value precoDirecto; // escudos; Null: none
    db::Value tipoPrecoDirecto;
};

qint64 NovoGrupo(db::Database &base, const QString &nome);
// precoUnitario in escudos; data is the price's date as stored text (at most 13 characters).
qint64 NovoRecurso(db::Database &base, qint64 grupo, int tipo, const QString &nome, const QString &unidade,
                   double precoUnitario, const QString &data);
qint64 NovaActividade(db::Database &base, qint64 grupo, const QString &nome, const QString &unidade);
// An activity's long text (Actividades.TextoLongo) as it stands for the activity: the whole text
// its name is the first part of. Once the name is typed otherwise it is no longer that text, and
// the answer is empty, as for none.
QString TextoLongoActividade(const QString &nome, const QString &textoLongo);
qint64 NovoPrecoDirecto(db::Database &base, const QString &nome);
void RecursoEmActividade(db::Database &base, qint64 actividade, qint64 recurso, double quantidade);
void ActividadeEmActividade(db::Database &base, qint64 actividade, qint64 subActividade, double quantidade);
qint64 NovoArtigo(db::Database &base, const Artigo &artigo);
// The empty article the unit-price list adds to its table (Artigos, ROArtigos or TMArtigos):
// single blanks in its texts, margin 1, an empty plan; the fields an older file lacks are left
// out. A proposal's line (proposta above 0) belongs to that proposal.
qint64 NovoArtigoVazio(db::Database &base, const QString &tabela, qint64 ordem, int capitulo, qint64 proposta = 0);

// The same insert for many articles in a row: the table's fields are looked up once, not per
// article, which is what makes a long spreadsheet paste quick.
class InsercaoArtigoVazio
{
public:
    InsercaoArtigoVazio(db::Database &base, const QString &tabela, qint64 proposta = 0);
    qint64 Insere(qint64 ordem, int capitulo);

private:
    db::Database &m_base;
    QString m_sql;
    db::Params m_valores;
    int m_posOrdem = -1;
    int m_posCapitulo = -1;
};
// Resources, activities and their links written a block of rows to a statement, for the imports
// that write tens of thousands of them: the rows wait for Escreve…, which answers the new IDs in
// the order the rows were given. The texts are written as the single writes above write them.
class EscritaEmBloco
{
public:
    explicit EscritaEmBloco(db::Database &base) : m_base(base) {}
    void Recurso(qint64 grupo, int tipo, const QString &nome, const QString &unidade, double precoUnitario,
                 const QString &data);
    // textoLongo: the activity's whole text where the name cannot hold it; empty: none (Null).
    void Actividade(qint64 grupo, const QString &nome, const QString &unidade, const QString &textoLongo = {});
    // Writes the resources and activities given so far and answers their IDs.
    std::vector<qint64> EscreveRecursos();
    std::vector<qint64> EscreveActividades();
    void RecursoEmActividade(qint64 actividade, qint64 recurso, double quantidade);
    void ActividadeEmActividade(qint64 actividade, qint64 subActividade, double quantidade);
    void EscreveLigacoes();

private:
    struct Bloco
    {
        const char *tabela;
        const char *campos;
        int porLinha;
        db::Params valores;
    };
    std::vector<qint64> escreve(Bloco &bloco, bool ids);

    db::Database &m_base;
    Bloco m_recursos{"Recursos", "Grupo, Tipo, Nome, Unidade, PrecoUnitario, Data", 6, {}};
    Bloco m_actividades{"Actividades", "Grupo, Nome, Unidade, TextoLongo", 4, {}};
    Bloco m_actvRecursos{"ActvRecursos", "Actividade, Recurso, QuantidadeRecurso", 3, {}};
    Bloco m_actvActv{"ActvActv", "Actividade1, Actividade2, QuantidadeActividade", 3, {}};
};

void RecursoEmArtigo(db::Database &base, qint64 artigo, qint64 recurso, double quantidade);
void ActividadeEmArtigo(db::Database &base, qint64 artigo, qint64 actividade, double quantidade);

// The blank lines an extra-works proposal starts with: Ordem 1 to linhas, level 0, margin 1,
// every text a single blank.
constexpr int LinhasNovaProposta = 40;
void LinhasEmBrancoProposta(db::Database &base, qint64 proposta, int linhas = LinhasNovaProposta);

} // namespace EscritaOrcamento
