/*
 * Prints the quantity grid of an open window as a paged table. Imprimir finds the grid and starts
 * the listing engine, PreparaLinhas turns the chosen grid rows into numbered print lines, and
 * ImprimeLinhas walks those lines, drawing a head and a foot on each page before the preview
 * opens. The lines in m_linhas and their count NumeroLinhas link the two steps, so PreparaLinhas
 * has to succeed before ImprimeLinhas runs. A false result means the user cancelled, while
 * TemLinhas left false means that no row was there to print.
 */
#include "printing/budget/ImprimirMed.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "printing/QuebraTexto.h"
#include "printing/budget/ImprimirArtigos.h"
#include "printing/budget/frmSeleccionarQuant.h"
#include "printing/listings/MotorListagem.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace ImprimirMed {

namespace {

using Listagens::MotorListagem;

// One line on paper, not one grid row: a row with a wrapped description takes several. The article
// then sits on the first of them and the unit and quantities on the last.
struct LinhaMed
{
    bool Bold = false;
    QString Art, Descricao, Unidade, Prevista, Real, Diferenca;
};

// A colour packed with one byte per channel, each at 224, which gives a light grey (14737632).
constexpr long medCinzento = 224 + 224 * 256 + 224 * 65536;
// Eight column edges bound seven columns, numbered from 1 when asked of the engine. Edges 4 and 5
// are both 91 here, so the fourth column has no width and its title is empty; medBordasTotal gives
// that column the space from 84 to 96.
const std::vector<double> medBordas = {13, 26, 86, 91, 91, 104, 121, 138};
const std::vector<double> medBordasTotal = {10, 22, 79, 84, 96, 108, 123, 138};

// The grid keeps its flags as text: "True" in any case, or "1" with blanks around it, means bold;
// other text, an empty cell included, means not.
bool medNegrito(const QString &texto)
{
    return texto.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || texto.trimmed() == QLatin1String("1");
}

// Empty or unreadable text counts as 0, so such a cell adds nothing to a sum.
double medNumero(const QString &texto)
{
    return FuncoesPublicas::LeNumero(texto.trimmed()).value_or(0.0);
}

class MapaQuantidades
{
public:
    MapaQuantidades(RegistoRelatorios::ContextoImpressao &contexto, MotorListagem &motor, const ui::FlexGrid &mapa)
        : m_contexto(contexto), e(motor), m_mapa(mapa)
    {
    }

    // False when the user cancelled the choice of rows.
    bool PreparaLinhas();
    void ImprimeLinhas();
    // Number of the last line to walk, counted from 1. PreparaLinhas leaves it equal to the size
    // of m_linhas, so the last number has no entry there and readers have to check the index.
    int NumeroLinhas = 0;
    bool TemLinhas = false;

private:
    // Grows the list on demand, so skipped numbers become blank lines. Growing may move the
    // entries: a reference returned earlier must not be used after a later call with a higher
    // number.
    LinhaMed &Linha(int i)
    {
        if (size_t(i) >= m_linhas.size())
            m_linhas.resize(size_t(i) + 1);
        return m_linhas[size_t(i)];
    }
    bool Marcada(const char *nome) const { return Listagens::OpcaoMarcada(m_contexto.dialogo, nome); }
    // The quantity to present (column 6) wins over the one in column 8, which is taken only when
    // column 6 is empty.
    QString Real(int r) const
    {
        const QString apresentar = m_mapa.TextMatrix(r, 6);
        return apresentar.isEmpty() ? m_mapa.TextMatrix(r, 8) : apresentar;
    }
    // A top-level chapter is a bold row at level 0. Text in column 10 that is not a whole number
    // also reads as 0, so a bold row with no level counts as one.
    bool Capitulo(int r) const { return medNegrito(m_mapa.TextMatrix(r, 9)) && m_mapa.TextMatrix(r, 10).trimmed().toInt() == 0; }
    std::vector<bool> LinhasSemCapitulosNulos() const;
    double ImprimeCabecalho();
    void ImprimeRodape(double topo, double fundo);

    RegistoRelatorios::ContextoImpressao &m_contexto;
    MotorListagem &e;
    const ui::FlexGrid &m_mapa;
    std::vector<LinhaMed> m_linhas;
};

// Every row but those of the top-level chapters whose real quantities add up to nothing, each
// such chapter dropped whole with its heading; rows before the first chapter always stay.
std::vector<bool> MapaQuantidades::LinhasSemCapitulosNulos() const
{
    std::vector<bool> imprime(size_t(std::max(1, m_mapa.Rows())), true);
    int inicio = 0;
    double soma = 0;
    // Closes the chapter that began at inicio, up to but excluding fim. With chapters at rows 1
    // and 3 and a single quantity of 5 in row 4, the call at row 3 drops rows 1 and 2, and the
    // last call keeps rows 3 and 4. An inicio of 0 means that no chapter has begun yet.
    auto fecha = [&](int fim) {
        if (inicio > 0 && soma == 0)
            for (int k = inicio; k < fim; ++k)
                imprime[size_t(k)] = false;
    };
    for (int r = 1; r < m_mapa.Rows(); ++r) {
        if (Capitulo(r)) {
            fecha(r);
            inicio = r;
            soma = 0;
        }
        // Added after the reset above, so a heading's own quantity counts for the chapter it
        // opens.
        soma += medNumero(Real(r));
    }
    // The last chapter has no heading after it to close it.
    fecha(m_mapa.Rows());
    return imprime;
}

// Works in two passes: first which rows print, then the line numbers they take. The index i is the
// current line; it moves on for wrapped text and for the gaps between rows and chapters.
bool MapaQuantidades::PreparaLinhas()
{
    std::vector<bool> imprime(size_t(std::max(1, m_mapa.Rows())), true);
    if (Marcada("Option3")) {
        const std::optional<std::vector<bool>> escolha = frmSeleccionarQuant::Escolhe(m_mapa);
        if (!escolha)
            return false;
        // A row beyond the end of the returned choice is left out instead of being read past the
        // vector.
        for (size_t r = 1; r < imprime.size(); ++r)
            imprime[r] = r < escolha->size() && (*escolha)[r];
    } else if (Marcada("Option2")) {
        imprime = LinhasSemCapitulosNulos();
    }

    // The wrapping width is one unit narrower than the width ImprimeLinhas allows for the same
    // text.
    const long limite = std::lround(e.Coluna(3) - e.Coluna(2) - 3 * e.UnidadeColuna());
    auto medida = [this](const QString &t) { return e.Largura(t); };
    int i = 2;
    double somaCapitulo = 0;
    auto fechaCapitulo = [&] {
        Linha(i).Bold = true;
        i += 3;
        somaCapitulo = 0;
    };
    for (int r = 1; r < m_mapa.Rows(); ++r) {
        if (!imprime[size_t(r)])
            continue;
        TemLinhas = true;
        i += 2;
        // Tested before the row's own quantity is added. A chapter whose sum is 0 gets no closing
        // line, and neither does the start of the list.
        if (somaCapitulo != 0 && Capitulo(r))
            fechaCapitulo();
        const bool negrito = medNegrito(m_mapa.TextMatrix(r, 9));
        Linha(i).Bold = negrito;
        Linha(i).Art = Listagens::SemMarcasNivel(m_mapa.TextMatrix(r, 2));
        const QStringList partes = ImprimirArtigos::DivideTexto(m_mapa.TextMatrix(r, 3), limite, medida);
        // A paragraph's last line is stored as it is, its other lines go through AjustaTexto. The
        // pieces "a", "b", mark, "c" give three lines: "a" adjusted, then "b" and "c" untouched,
        // since the mark only moves to the next line.
        for (qsizetype j = 0; j < partes.size(); ++j) {
            if (partes[j] == ImprimirArtigos::MarcaParagrafo) {
                Linha(++i).Bold = negrito;
            } else if (j + 1 == partes.size() || partes[j + 1] == ImprimirArtigos::MarcaParagrafo) {
                Linha(i).Descricao = partes[j];
            } else {
                Linha(i).Descricao = e.AjustaTexto(partes[j], 2);
                Linha(++i).Bold = negrito;
            }
        }
        // Taken after the description loop, which may have enlarged the list and moved its
        // entries.
        LinhaMed &linha = Linha(i);
        linha.Unidade = m_mapa.TextMatrix(r, 4);
        linha.Prevista = m_mapa.TextMatrix(r, 5);
        linha.Real = Real(r);
        // Quantities are read and subtracted in double precision, the difference kept to 3 decimals.
        const double prevista = medNumero(linha.Prevista);
        const double real = medNumero(linha.Real);
        // The difference is real minus planned: 10 planned and 12.5 real give 2.5. It stays blank
        // when both are equal or when the real quantity is 0.
        if (prevista - real != 0 && real != 0)
            linha.Diferenca = FuncoesPublicas::regionalSettingsNumeros().toString(
                FuncoesPublicas::ArredondaCasas(real - prevista, 3), 'g', 15);
        if (!linha.Real.isEmpty())
            somaCapitulo += real;
    }
    i += 2;
    if (somaCapitulo != 0)
        fechaCapitulo();
    Linha(i).Bold = true;
    ++i;
    NumeroLinhas = i;
    return true;
}

// Draws the head and returns a height from which the rows and rules are placed. In line heights
// below the margin m and the extra lines w, the upper rule is at 8, the column titles at 11, the
// lower rule at 13, and the result is 10.
double MapaQuantidades::ImprimeCabecalho()
{
    print::PrintSurface &d = e.Documento();
    const bool total = Marcada("Check2");
    using Linguagens2::Traduz;
    const QStringList titulos =
        total ? QStringList{Traduz(3029), Traduz(3021), Traduz(3009), Traduz(4018), Traduz(4019), Traduz(3011), Traduz(3012)}
              : QStringList{Traduz(3029), Traduz(3021), Traduz(3009), QString(), Traduz(14165),
                            Traduz(14166), Traduz(14167)};
    e.ImprimeLogotipo();
    e.LetraNegrito();
    const double hb = double(e.Altura(QStringLiteral("Abc")));
    const double m = d.TopMarginLines(MargemTopoImpressao, hb);
    // Every line of the head takes the lines it needs, each after the first under the text after
    // its label; the rest of the head moves down by the lines it took.
    QuebraTexto::Cabeca cabeca(d, e.Coluna(1), e.Coluna(8) - e.Coluna(1), m * hb, hb);
    d.SetFont(NomeFonteImpressao, 110, EstiloLetraImpressao + print::StyleBold, 0);
    if (!LogotipoVisivel)
        cabeca.Linha(0, m_contexto.cabecalho[0], QString(), QString(), double(e.Altura(QStringLiteral("Abc"))));
    e.LetraNegrito();
    for (int k = 1; k <= 4; ++k)
        cabeca.LinhaDialogo(k, k, m_contexto.cabecalho[size_t(k)]);
    // Read once the head's lines are all in, because it tells how far they pushed down what
    // follows.
    const double w = cabeca.Extra();
    d.BackColor(medCinzento);
    d.TextOut(e.Coluna(1), (m + 6 + w) * hb, Traduz(14169));
    d.BackColor(print::White);
    const QString quantidades = Traduz(14168);
    d.TextOut((e.Coluna(5) + e.Coluna(8)) / 2 - double(e.Largura(quantidades)) / 2, (m + 8.5 + w) * hb, quantidades);
    d.MoveTo(e.Coluna(1), (m + 8 + w) * hb);
    d.LineTo(e.Coluna(8), (m + 8 + w) * hb);
    for (int k = 1; k <= 7; ++k) {
        e.TituloNaColuna(k, (m + 11 + w) * hb, titulos[k - 1]);
    }
    d.MoveTo(e.Coluna(1), (m + 13 + w) * hb);
    d.LineTo(e.Coluna(8), (m + 13 + w) * hb);
    e.LetraNormal();
    return (m + 10 + w) * hb;
}

// Draws the table's frame after its rows, because the vertical rules end where the page's last
// line did. The page number is measured in bold, the face it is written in, to end at the right
// edge.
void MapaQuantidades::ImprimeRodape(double topo, double fundo)
{
    print::PrintSurface &d = e.Documento();
    const double ha = double(e.Altura(QStringLiteral("AAAA")));
    for (int k = 1; k <= 8; ++k) {
        // The quantity columns' rules start under the "Quantidades" title.
        const double inicio = (k == 6 || k == 7) ? topo + 2 * ha : topo;
        d.MoveTo(e.Coluna(k), double(std::lround(inicio)));
        d.LineTo(e.Coluna(k), fundo);
    }
    d.MoveTo(e.Coluna(5), topo + 2 * ha);
    d.LineTo(e.Coluna(8), topo + 2 * ha);
    d.MoveTo(e.Coluna(1), fundo);
    d.LineTo(e.Coluna(8), fundo);
    e.LetraNegrito();
    const QString pagina = Linguagens2::Traduz(4016) + QString::number(e.NumeroPagina());
    long largura = 0, altura = 0;
    d.GetTextExtent(pagina, largura, altura);
    d.TextOut(e.Coluna(8) - double(largura), fundo + 2 * double(altura), pagina);
    e.LetraNormal();
}

void MapaQuantidades::ImprimeLinhas()
{
    print::PrintSurface &d = e.Documento();
    e.LetraNormal();
    const double h = double(e.Altura(QStringLiteral("Abc")));
    bool abre = true;
    double y0 = 0, y = 0;
    // The map's empty lines after its last one print nothing: no page is opened for them.
    int ultima = NumeroLinhas;
    const auto vazia = [](const LinhaMed &l) {
        const auto branco = [](const QString &t) { return t.trimmed().isEmpty(); };
        return branco(l.Art) && branco(l.Descricao) && branco(l.Unidade) && branco(l.Prevista) && branco(l.Real) && branco(l.Diferenca);
    };
    // Finds the last line with content. The loop below still runs to NumeroLinhas, so the frame
    // covers the trailing blank lines, but they never start a page.
    while (ultima > 1 && (size_t(ultima) >= m_linhas.size() || vazia(m_linhas[size_t(ultima)])))
        --ultima;
    for (int k = 1; k <= NumeroLinhas; ++k) {
        if (abre) {
            // The rows start five lines below the returned height, at 15 on the head's scale.
            // Taking 7 off again for the foot gives 8, the head's upper rule, where the column
            // rules begin.
            y0 = double(std::lround(ImprimeCabecalho() + 5 * h));
            y = y0;
            abre = false;
        }
        const LinhaMed linha = size_t(k) < m_linhas.size() ? m_linhas[size_t(k)] : LinhaMed{};
        if (linha.Bold) {
            e.LetraNegrito();
            d.BackColor(medCinzento);
        } else {
            e.LetraNormal();
            d.BackColor(print::White);
        }
        if (!linha.Art.isEmpty() && linha.Art != QLatin1String(" "))
            d.TextOut(e.Coluna(1) + e.UnidadeColuna(), y, linha.Art);
        // A word wider than the description's column (a narrow paper) is narrowed within it.
        if (!linha.Descricao.isEmpty())
            e.EscreveNaColuna(e.Coluna(2) + e.UnidadeColuna(), y, linha.Descricao, e.Coluna(3) - e.Coluna(2) - 2 * e.UnidadeColuna());
        // A unit wider than its column ("mês" in bold) is narrowed between the column's rules.
        if (!linha.Unidade.isEmpty() && linha.Unidade != QLatin1String(" "))
            e.EscreveNaColuna(e.Coluna(3) + e.UnidadeColuna(), y, linha.Unidade, e.Coluna(4) - e.Coluna(3) - 2 * e.UnidadeColuna());
        // Quantities are placed by their right end, one unit inside the column's right edge. Left
        // alignment has to be restored for the next line's article and description.
        d.TextAlign(print::AlignRight);
        if (!linha.Prevista.isEmpty())
            d.TextOut(e.Coluna(6) - e.UnidadeColuna(), y, linha.Prevista);
        if (!linha.Real.isEmpty())
            d.TextOut(e.Coluna(7) - e.UnidadeColuna(), y, linha.Real);
        if (!linha.Diferenca.isEmpty())
            d.TextOut(e.Coluna(8) - e.UnidadeColuna(), y, linha.Diferenca);
        d.TextAlign(print::AlignLeft);
        y += h;
        // A page is closed only when another line with something in it follows: no page holds a
        // footer alone. On a short paper (Statement turned) the head leaves little under it: a
        // page then takes at least ten lines, down to what its foot needs above the printable edge.
        const double fim = std::max(d.PageHeight() - 10 * h, std::min(y0 + 10 * h, d.PrintableArea().bottom() - 4 * h));
        // Here y is already the next line's position. In line heights, a page of 70 with rows from
        // 20 breaks past max(60, min(30, 66)) = 60 if the printable edge is at 70. A page of 35
        // with rows from 22 and the edge at 34 breaks past max(25, min(32, 30)) = 30.
        if (y > fim && k < ultima) {
            ImprimeRodape(y0 - 7 * h, y);
            // The foot has to be drawn before this call, while its page is still the current one;
            // the flag makes the next line draw a new head first.
            e.NovaPagina();
            abre = true;
        }
    }
    d.BackColor(print::White);
    ImprimeRodape(y0 - 7 * h, y);
}

} // namespace

// The window that asked is preferred when it is the quantity window; otherwise an open one is
// looked up by name. Without its grid the printout ends with a translated error.
void Imprimir(RegistoRelatorios::ContextoImpressao &contexto)
{
    const QString nome = QStringLiteral("frmQuantidades");
    QPointer<QWidget> janela;
    if (QObject *origem = contexto.origem.data(); origem && origem->objectName() == nome)
        janela = qobject_cast<QWidget *>(origem);
    if (!janela)
        janela = WindowRegistry::find(nome);
    ui::FlexGrid *mapa = janela ? janela->findChild<ui::FlexGrid *>(QStringLiteral("MSFG")) : nullptr;
    if (!mapa)
        throw Linguagens2::FalhaTraduzida(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));

    Listagens::DefinicoesListagem definicoes;
    definicoes.tituloJanela = 4027;
    definicoes.recuo = 3.0;
    definicoes.bordas = Listagens::OpcaoMarcada(contexto.dialogo, "Check2") ? medBordasTotal : medBordas;
    definicoes.colunaUnidade = 3;
    MotorListagem e(definicoes, contexto);
    e.Inicia();
    MapaQuantidades lista(contexto, e, *mapa);
    // A cancelled choice ends silently, whereas an empty selection is reported to the user below.
    if (!lista.PreparaLinhas())
        return;
    if (!lista.TemLinhas) {
        Listagens::NadaParaImprimir();
        return;
    }
    lista.ImprimeLinhas();
    e.Documento().DoPrintPreview();
}

} // namespace ImprimirMed
