#pragma once

// Bringing a revised unit-price list back into the budget: the rows of the first worksheet of a
// workbook are read beside the articles of Artigos in list order; every row that differs from its
// article is handed to the caller, who decides what happens to it, and each decision is written
// in its own transaction. Nothing here shows a window: the caller's callbacks do.

#include "platform/office/Workbook.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace ActualizacaoLista {

// The widest values the fields of Artigos take.
constexpr int TamanhoArt = 30;
constexpr int TamanhoUnidade = 5;
// The scan never reads this row or beyond; this many empty rows in a row end it.
constexpr int LinhaLimite = 15000;
constexpr int VaziasFim = 30;

// The choices of a differing row.
enum Opcao { Substituir = 1, Inserir = 2, Acrescentar = 3, Eliminar = 4, Manter = 5, Ignorar = 6, Terminar = 7 };

// The fields that differ, added up.
enum Campo { CampoCodigo = 1, CampoDescricao = 2, CampoUnidade = 4, CampoQuantidade = 8 };

// One row of the revised workbook, columns A to D as the cells hold them.
struct LinhaLivro
{
    int numero = 0;
    office::Cell a, b, c, d;
    QString textoA, textoB, textoC; // as text in the regional settings
    std::optional<double> quantidadeD;

    // The values as compared.
    QString codigo() const { return textoA.left(TamanhoArt).trimmed(); }
    QString descricao() const { return textoB.trimmed(); }
    // A unit of one blank or "0" counts as none; other blanks count.
    QString unidade() const;
    double quantidade() const { return quantidadeD.value_or(0); }
    bool vazia() const { return textoA.isEmpty() && textoB.isEmpty() && textoC.isEmpty(); }
};

// One article of the list, as stored and as compared.
struct Artigo
{
    qint64 id = 0;
    qint64 ordem = 0;
    int capitulo = 0;
    QString art, descricao, unidade;
    double quantidade = 0;

    QString codigo() const { return art.trimmed(); }
    QString descricaoComparada() const { return descricao.trimmed(); }
    QString unidadeComparada() const { return unidade.trimmed(); }
};

// What the caller is shown of one differing row.
struct Diferenca
{
    LinhaLivro linha;
    const Artigo *artigo = nullptr; // null once the list is exhausted
    int posicao = 0;                // the article's place in the list, from 1
    int campos = 0;                 // Campo values added up; 0 once the list is exhausted
    bool esgotada = false;
};

// The caller's answer: the choice, and whether the silent mode goes on (never off).
struct Decisao
{
    int opcao = Terminar;
    bool naoPerguntar = false;
};

// One row of the change log, columns A to F.
struct RegistoAlteracao
{
    office::Cell a, b, c, d, e;
    QString f;
};

// Reads the first worksheet of the revised workbook, rows 1 to LinhaLimite - 1. Throws
// office::WorkbookError for a workbook that cannot be read.
office::Sheet LeLivro(const QString &caminho);
// The first row whose cells A to D hold no readable value (a formula never computed, an error
// value), and the column; nothing when every value can be read.
std::optional<std::pair<int, int>> ValorIlegivel(const office::Sheet &folha);
// The log's name beside the revised workbook: lista.xlsx gives lista-alterações.xlsx.
QString CaminhoRegisto(const QString &caminhoLivro);
// The backup's name beside the budget: obra.bvx gives obra-cópia.bvx.
QString CaminhoCopia(const QString &caminhoOrcamento);
// A whole copy of the open budget put in place of an earlier one: made under a temporary name
// and renamed over it only once complete. Throws on failure, leaving any earlier copy.
void CriaCopia(const db::Database &orcamento, const QString &destino);
// The log as a workbook: title, headings, one row per change from row 5.
void GravaRegisto(const std::vector<RegistoAlteracao> &registo, const QString &caminho);

struct Resultado
{
    bool diferencaEncontrada = false;
    bool esgotada = false;   // the scan passed the last article
    bool terminada = false;  // the user stopped it
    std::vector<RegistoAlteracao> registo;
    QString falha;           // what stopped the scan; empty when nothing failed
    int linhaFalha = 0;
};

class Actualizacao
{
public:
    Actualizacao(db::Database &orcamento, const office::Sheet &folha, const QLocale &local);

    // Asked for each differing row the silent mode does not settle; caixa is the silent mode as
    // it was when the row was reached.
    std::function<Decisao(const Diferenca &, bool caixa)> decide;
    // Asked before an article is deleted: false keeps it (as "ignore").
    std::function<bool(const Artigo &)> confirmaEliminar;
    // After each change is stored: the article's new values, its place, and for a new article
    // whether it was added at the end.
    std::function<void(const Artigo &, int posicao)> substituido;
    std::function<void(const Artigo &, int posicao)> inserido;
    std::function<void(const Artigo &, int posicao)> eliminado;
    std::function<void(int linhaLivro)> progresso;

    // The silent mode: a row differing only in code or quantity is replaced without asking.
    bool naoPerguntar = false;

    Resultado Executa();
    const std::vector<Artigo> &artigos() const { return m_artigos; }

private:
    LinhaLivro Linha(int numero) const;
    void LeArtigos();
    static int Compara(const LinhaLivro &linha, const Artigo &artigo);
    void AplicaSubstituir(const LinhaLivro &linha, int posicao, Resultado &r);
    void AplicaInserir(const LinhaLivro &linha, int posicao, Resultado &r);
    void AplicaAcrescentar(const LinhaLivro &linha, Resultado &r);
    void AplicaEliminar(int posicao, Resultado &r);
    Artigo ArtigoNovo(const LinhaLivro &linha) const;
    void VerificaTamanhos(const LinhaLivro &linha, const QString &art, const QString &unidade) const;

    db::Database &m_orcamento;
    const office::Sheet &m_folha;
    QLocale m_local;
    std::vector<Artigo> m_artigos;
};

} // namespace ActualizacaoLista
