#pragma once

// Rows of a budget's composition tables written as the budget's windows write them: texts never
// left empty (a single blank stands for none), new articles with margin 1 unless told otherwise.
// Used to build budgets from data (the example budget, test and benchmark budgets); each call is
// one statement, and the caller holds the transaction that groups them.

#include "platform/db/Database.h"

#include <QString>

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
void RecursoEmArtigo(db::Database &base, qint64 artigo, qint64 recurso, double quantidade);
void ActividadeEmArtigo(db::Database &base, qint64 artigo, qint64 actividade, double quantidade);

// The blank lines an extra-works proposal starts with: Ordem 1 to linhas, level 0, margin 1,
// every text a single blank.
constexpr int LinhasNovaProposta = 40;
void LinhasEmBrancoProposta(db::Database &base, qint64 proposta, int linhas = LinhasNovaProposta);

} // namespace EscritaOrcamento
