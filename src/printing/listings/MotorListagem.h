#pragma once

#include "printing/RegistoRelatorios.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

// The page engine every listing of the budget and of the price database runs: a listing collects
// its lines, already cut to column width, into a line table, and the engine draws the table page
// by page with a page header (logo or firm name, header texts, column titles), the lines and a
// page footer (column rules and page number), then presents the document.
namespace QuebraTexto {
class Cabeca;
}

namespace Listagens {

struct LinhaImpressao
{
    bool Negrito = false;
    // The last line of a block: a rule is drawn below it, and only after it may a page close.
    bool FimBloco = false;
    // Texto[1] to Texto[7]; [0] is not used.
    std::array<QString, 8> Texto{};
};

// The slot a column draws and on which side of the column it stands.
struct ColunaTexto
{
    int texto = 0;
    bool direita = false;
};

struct DefinicoesListagem
{
    // Window title: a text-table number, or a fixed text when the number is 0.
    int tituloJanela = 0;
    QString tituloJanelaFixo;
    // Column edges in column units (a 145th of the page width), edge 1 first.
    std::vector<double> bordas;
    // Per column (between edge c and c + 1): its title's text number and what it draws.
    std::vector<int> titulos;
    std::vector<ColunaTexto> colunas;
    // The column (from edge k to edge k + 1) that prints the units, 0 for none: on a narrow paper
    // it takes from the column before it the room a unit needs.
    int colunaUnidade = 0;
    // Header texts 1 to this one are printed under the firm name.
    int linhasCabecalho = 4;
    // Pages close after any line (false) or only after a block's last line (true).
    bool porBloco = false;
    // The gap left free in a column when text is wrapped and justified, in column units.
    double recuo = 5.0;
    // The budget summary's own header and footer, and bold lines on a grey band.
    bool resumo = false;
};

// The width a column of units needs on the surface, in the face set on it (a listing's bold):
// the widest unit a budget commonly holds, narrowed no further than a text reads, within the
// insets u on either side.
double LarguraUnidade(print::PrintSurface &d, double u);

// The last of the lines 1 to numero that prints something, 0 for none: the empty ones after it
// open no page, so that no page holds a footer alone.
template <class Linha>
int UltimaLinhaEscrita(const std::vector<Linha> &linhas, int numero)
{
    int ultima = 0;
    for (int n = 1; n <= numero && std::size_t(n) < linhas.size(); ++n)
        if (std::any_of(linhas[std::size_t(n)].Texto.begin(), linhas[std::size_t(n)].Texto.end(),
                        [](const QString &texto) { return !texto.trimmed().isEmpty(); }))
            ultima = n;
    return ultima;
}

class MotorListagem
{
public:
    MotorListagem(DefinicoesListagem definicoes, RegistoRelatorios::ContextoImpressao &contexto);

    // Opens the document and works out the columns: the steps before the lines are collected.
    void Inicia();
    // Draws the collected lines 1 to NumeroLinhas and presents the document.
    void Imprime();

    // Line i of the table (1 the first), made when it does not exist yet.
    LinhaImpressao &Linha(int i);
    int NumeroLinhas = 0;
    // Set when the collection moved the main window's progress bar over the first half of its
    // range: the page loop then moves it over the second. Whoever showed the bar hides it.
    bool ContaProgresso = false;

    // The text cut into pieces that fit between two column edges; each piece begins with a space.
    QStringList DivideTexto(const QString &texto, int primeira, int ultima);
    // A piece widened to the column by doubling gaps between its words.
    QString AjustaTexto(const QString &peca, int coluna);
    // Stores a wrapped text in slot `texto` from line i on, every piece but the last justified on
    // a line of its own; returns the line that holds the last piece.
    int ColocaTexto(int i, int texto, const QString &valor, int primeira, int ultima, bool negrito = false);

    // What the unit-price list shares with the listings: fonts, measures, logo and page step.
    void LetraNormal();
    void LetraNegrito();
    // The print size for the rest of this printout (points); the setting stays.
    void TamanhoLetra(double pontos) { m_tamanho = pontos; }
    long Largura(const QString &texto);
    // The text at x (ending there when right-aligned) within largura units: a wider one is drawn
    // narrower to fit rather than across the column's rule.
    void EscreveNaColuna(double x, double y, const QString &texto, double largura);
    // A column's heading centred between columns k and k + 1 at y, narrowed to the column where
    // it is wider (a narrow paper), clear of its rules.
    void TituloNaColuna(int k, double y, const QString &titulo);
    long Altura(const QString &texto);
    // aEsquerda: at the table's left edge at its own scale, whatever position the dialog shows.
    void ImprimeLogotipo(bool aEsquerda = false);
    void NovaPagina();
    int NumeroPagina() const { return m_numeroPagina; }

    double UnidadeColuna() const { return m_u; }
    double Coluna(int k) const { return k >= 1 && k < int(m_colunas.size()) ? m_colunas[k] : 0.0; }
    int UltimaBorda() const { return int(m_colunas.size()) - 1; }
    print::PrintSurface &Documento() { return *m_documento; }
    // GetTextExtent's counter, for the benchmarks.
    long Medicoes() const { return m_medicoes; }

private:
    double ImprimeCabecalho();
    double ImprimeCabecalhoResumo(QuebraTexto::Cabeca &cabeca);
    void ImprimeTitulos(double r, double h);
    void ImprimeRodape(double topo, double fundo);
    void DesenhaLinha(const LinhaImpressao &linha, double y, double h);
    bool FechaPaginaPorBloco(int i, double y, double h) const;

    DefinicoesListagem m_def;
    RegistoRelatorios::ContextoImpressao &m_contexto;
    print::PrintSurface *m_documento = nullptr;
    std::array<QString, 7> m_cabecalho{};
    std::vector<LinhaImpressao> m_linhas;
    std::vector<double> m_colunas;
    double m_u = 0.0;
    long m_limiteDireito = 0;
    int m_margemTopo = 0;
    int m_numeroPagina = 0;
    double m_tamanho = 0.0;
    long m_medicoes = 0;
    long m_logotipo = -1;
    bool m_logotipoLido = false;
};

// A grid text shown as an amount of the display currency: its decimals, regional grouping and
// symbol, as the editors show amounts. Empty stays empty; a text that is no number stays as it is.
QString Moeda(const QString &texto);
QString Moeda(double valor);
// The number a grid text shows (grouping and the display currency's symbol allowed); nothing when
// it is not a number.
std::optional<double> Valor(const QString &texto);
// An amount, or a grid text showing one, in whole units of the currency's last decimal, rounded
// as it is printed: totals add these, so they add up with the lines above them. A text that is no
// number counts 0.
qint64 Unidades(double valor);
qint64 Unidades(const QString &texto);
// Units back to an amount's text, as Moeda writes it.
QString MoedaUnidades(qint64 unidades);
// The VAT at that rate (percent) of an amount in units, rounded as printed: the amount with VAT is
// the amount plus this, so the three printed figures add up.
qint64 IvaUnidades(qint64 unidades, double taxa);

// The print dialog's option controls, read by name; absent controls read as unticked and empty.
bool OpcaoMarcada(const QWidget *dialogo, const char *nome);
QString TextoDialogo(const QWidget *dialogo, const char *nome);

// An article number without the "»" that mark its chapter level.
QString SemMarcasNivel(const QString &numero);

// Tells the user there is nothing to print; the listing then ends without a preview.
void NadaParaImprimir();

} // namespace Listagens
