#pragma once

// The reader of FIEBDC-3 exchange files (.bc3, the layouts of 2002 to 2020): records begin with
// '~' and a letter, fields are closed by '|', subfields by '\'. It gives the file's concepts,
// breakdowns, texts and measurements as they stand, checked whole (every code a breakdown names
// is defined, no breakdown reaches back to itself, no code is defined twice, every number reads),
// and what it cannot keep by record type. A file that fails a check gives one message naming its
// line and concept and nothing else; a record the rest of the file does not depend on (a
// measurement of a concept the file never defines, a record of a type the layout does not know)
// is skipped and said.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace Bc3 {

// The largest file read: far beyond any bank of concepts, well within a workstation's memory.
constexpr qint64 TamanhoMaximo = qint64(256) * 1024 * 1024;

// A concept's type (~C, last field): 0 without classification (work items, chapters), 1 labour,
// 2 machinery and auxiliary means, 3 materials, 4 and 5 residues. The 2020 layout may write it as
// letters instead (OB the works, E... elements and work items, H labour, Q machinery, % auxiliary
// means, M... materials, R... residues), read as the matching number.
enum Tipo { SemClassificacao = 0, MaoDeObra = 1, Maquinaria = 2, Materiais = 3, TipoMaximo = 5 };

// The longest text an article keeps: far beyond any work item's description, short enough that a
// budget's list of articles opens in its usual time.
constexpr qsizetype TextoMaximo = qsizetype(1024) * 1024;

// The most decimals a ~K record declares that are kept: beyond them a figure is past any amount
// the program rounds to.
constexpr int DecimaisMaximos = 9;

struct LinhaDecomposicao
{
    QString codigo;       // the child's code, without its '#' marks
    double factor = 1;    // empty: 1
    double rendimento = 1;// empty: 1
};

// One line of a measurement: a comment, a number of equal parts and up to three dimensions
// (an empty one is absent, a negative number of parts a deduction). Type 1 and 2 lines are
// partial and running subtotals, type 3 lines carry an expression in their comment (over a, b, c
// and d, the line's parts and dimensions, and p, pi).
struct LinhaMedicao
{
    int tipo = 0;
    QString comentario;
    std::optional<double> unidades, comprimento, largura, altura;
    int linha = 0; // the file's line where it begins
};

struct Medicao
{
    QString pai, filho; // codes without '#' marks; pai empty when the record names none
    std::optional<double> total;
    std::vector<LinhaMedicao> linhas;
    int linha = 0;
};

struct Conceito
{
    QString codigo; // without its '#' marks
    bool raiz = false;     // '##'
    bool capitulo = false; // '#'
    QString unidade, resumo, texto, data;
    double preco = 0;      // the file's own stated price, in the file's currency
    bool temPreco = false;
    int tipo = SemClassificacao;
    bool tipoPercentagem = false; // the 2020 type letter '%'
    std::vector<LinhaDecomposicao> decomposicao;
    bool temDecomposicao = false;
    int linha = 0;
    // A percentage concept: a '%' in its code (what stands before it, the mask, names the lines it
    // applies to) or the 2020 type '%'. Its price is the rate's own figure; in a breakdown its
    // yield is the fraction of the lines before it that it adds.
    bool percentagem() const { return codigo.contains(QLatin1Char('%')) || tipoPercentagem; }
    // The lines before it that a percentage applies to: those whose code begins with its mask
    // (none: all of them).
    QString mascara() const
    {
        const qsizetype i = codigo.indexOf(QLatin1Char('%'));
        return i < 0 ? QString() : codigo.left(i);
    }
};

struct Ficheiro
{
    QString formato, programa, codificacao;
    // The decimals prices are stated and rounded to, those each breakdown line's amount is
    // rounded to (a file this program writes states its components' prices and lines to more
    // decimals than its work items'), and the currency (~K).
    int decimaisPreco = 2;
    int decimaisLinha = 2;
    QString moeda;
    // ~K's percentages on the works: overheads, general expenses, industrial profit, discount and
    // tax, each absent when the file gives none.
    std::optional<double> custosIndirectos, despesasGerais, beneficio, baixa, iva;
    std::vector<Conceito> conceitos; // in the file's order
    QHash<QString, int> porCodigo;   // code -> position in conceitos
    int raiz = -1;                    // position of the root concept, -1 for a bank of concepts
    std::vector<Medicao> medicoes;
    // Records of types this program has no place for, by type letter, with their count.
    std::map<QString, int> naoGuardados;
    // Records skipped, each with its line and why, already translated.
    QStringList ignorados;
    // What the file's texts will show otherwise than their writer meant (the code page it declares
    // is not the one it uses), each with its line, already translated.
    QStringList avisos;

    const Conceito *procura(const QString &codigo) const
    {
        const auto it = porCodigo.constFind(codigo);
        return it == porCodigo.constEnd() ? nullptr : &conceitos[std::size_t(*it)];
    }
};

struct Leitura
{
    std::optional<Ficheiro> ficheiro;
    QString erro; // translated; set exactly when ficheiro is not
    bool cancelada = false; // the user stopped the reading (erro says so)
};

// Told the characters read so far and the file's in all, every so many records and once the
// records are read; answers false to stop the reading.
using Progresso = std::function<bool(qint64 lidos, qint64 total)>;

// A code as the file writes it, without the '#' marks that make it a chapter or the root.
QString CodigoSemMarcas(const QString &codigo);

// Reads a whole file's bytes.
Leitura Le(const QByteArray &bytes, const Progresso &progresso = {});
// Reads the file at caminho, refusing one larger than TamanhoMaximo before reading it.
Leitura LeFicheiro(const QString &caminho, const Progresso &progresso = {});

} // namespace Bc3
