/*
 * Turns the rows of an editor's grid into a printed price list with chapter totals, a grand total,
 * optional VAT and notes, and opens its print preview. Imprimir finds the editor, freezes it with
 * GuardaEditor and drives ListaPrecos in two passes that share m_linhas and the line index i.
 * PreparaLinhas first cuts the texts to the column widths and adds up the totals; ImprimeLinhas
 * then draws the stored lines page by page, so it runs only after a collection that ended as
 * Fim::Normal. When the collection stops early, nothing is printed and the editor goes to the row
 * that stopped it.
 */
#include "printing/budget/ImprimirArtigos.h"

#include "common/ChildWindow.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "printing/QuebraTexto.h"
#include "printing/TextosImpressao.h"
#include "printing/listings/MotorListagem.h"

#include <QLabel>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace ImprimirArtigos {

namespace {

using Listagens::MotorListagem;

// One line of the printed list, not one grid row: a row whose description wraps takes several of
// these, and blank ones serve as spacing.
struct LinhaArtigo
{
    bool Negrito = false;
    // Chapter totals are bold on white; the other bold lines stand on a grey band.
    bool TotalCapitulo = false;
    // The footer note starts on the next line: the inner column rules stop here.
    bool InicioNota = false;
    // The index is not the printed column: [7] (quantity) ends at edge 6, [5] (unit price) at edge
    // 7 and [9] (line total) at edge 8, while [1], [2] and [3] start at the edge of the same
    // number.
    std::array<QString, 10> Texto{}; // [1] to [9]
};

// Why the collection ended.
enum class Fim { Normal, PalavraLonga, Parado };

// One byte for each colour channel, the lowest first: 240 in all three gives 15790320, a light
// grey.
constexpr long artigosCinzento = 240 + 240 * 256 + 240 * 65536;
// Edges of the table, in 145ths of the page width: the standard layout, with a local display
// currency, and the measurement reports' balance map (of which the list uses the first eight).
const std::vector<double> artigosBordas = {13, 26, 86, 91, 91, 104, 120, 135};
// Edges 4 and 5 coincide here and in the standard table, so column 4 has no width of its own in
// these two layouts.
const std::vector<double> artigosBordasLocal = {13, 24, 80, 85, 85, 98, 115, 135};
const std::vector<double> artigosBordasSaldo = {4, 12, 45, 49, 57, 66, 75, 83, 88, 97, 105, 110, 119, 127, 132, 141};
const std::vector<double> artigosBordasSaldoLocal = {3, 9, 36, 40, 47, 58, 70, 77, 81, 94, 101, 105, 118, 125, 129, 142};

// The editor being read, frozen while it is read and given back as it was, however the printout
// ends; with it the print settings this printout changes for its own run.
class GuardaEditor
{
public:
    // The state is read before anything is hidden, or the destructor would give back the hidden
    // state. isVisibleTo asks whether the grid would show inside its window, so the answer holds
    // even if the window itself is not on screen.
    GuardaEditor(QWidget *janela, ui::FlexGrid *grelha) : m_janela(janela), m_grelha(grelha)
    {
        m_fonte = NomeFonteImpressao;
        m_orientacao = OrientacaoPagina;
        m_redraw = grelha->Redraw();
        m_visivel = grelha->isVisibleTo(janela);
        for (const char *nome : {"Label", "Label1", "Label2"})
            if (auto *legenda = janela->findChild<QLabel *>(QString::fromLatin1(nome)))
                m_legendas.push_back({legenda, legenda->isVisibleTo(janela)});
        m_desenho.emplace(*janela);
        grelha->setVisible(false);
        grelha->setRedraw(false);
        for (auto &[legenda, visivel] : m_legendas)
            legenda->setVisible(false);
    }
    // The global print settings come back first, ahead of the early return, so they are restored
    // even when the editor was destroyed during the printout.
    ~GuardaEditor()
    {
        NomeFonteImpressao = m_fonte;
        OrientacaoPagina = m_orientacao;
        if (m_progresso)
            JanelaPrincipal::MostraProgresso(0, 0);
        if (!m_janela || !m_grelha)
            return;
        for (auto &[legenda, visivel] : m_legendas)
            if (legenda)
                legenda->setVisible(visivel);
        m_grelha->setRedraw(m_redraw);
        m_grelha->setVisible(m_visivel);
        // Drawing is released last, once the labels and the grid are back as they were, so the
        // intermediate states are not painted.
        m_desenho.reset();
    }
    GuardaEditor(const GuardaEditor &) = delete;
    GuardaEditor &operator=(const GuardaEditor &) = delete;

    // Remembers that the bar was used, so the destructor clears it only in that case.
    void Progresso(int feito, int total)
    {
        m_progresso = true;
        JanelaPrincipal::MostraProgresso(feito, total);
    }

private:
    // Message boxes run an event loop in which the editor can be closed; these pointers then turn
    // null instead of dangling.
    QPointer<QWidget> m_janela;
    QPointer<ui::FlexGrid> m_grelha;
    std::vector<std::pair<QPointer<QLabel>, bool>> m_legendas;
    QString m_fonte;
    float m_orientacao = 0;
    bool m_redraw = true, m_visivel = true, m_progresso = false;
    // Optional because the suspension must begin after the visible states are read and end at a
    // chosen point of the destructor.
    std::optional<JanelaPrincipal::DesenhoSuspenso> m_desenho;
};

// Holds the list between its two passes. An object serves one printout: the totals, the index and
// the answers to the questions are not reset for a second collection.
class ListaPrecos
{
public:
    ListaPrecos(RegistoRelatorios::ContextoImpressao &contexto, const Variante &variante, MotorListagem &motor,
                const ui::FlexGrid &grelha)
        : m_contexto(contexto), m_variante(variante), e(motor), m_grelha(grelha)
    {
    }

    Fim PreparaLinhas(GuardaEditor &guarda);
    void ImprimeLinhas(GuardaEditor &guarda);
    // Index of the last line to go through when printing. It can lie beyond the end of m_linhas,
    // since the index also moves over blank lines that were never stored.
    int NumeroLinhas = 0;
    // A row of the grid, not a line of the list; it has a meaning only when PreparaLinhas did not
    // return Fim::Normal.
    int LinhaParada = 0;

private:
    // Grows the list on demand, so writing to a line creates it and the blank ones before it.
    // Growth can move the lines in memory: a reference taken here must not be used after a call
    // with a higher index.
    LinhaArtigo &Linha(int i)
    {
        i = std::max(i, 0);
        if (size_t(i) >= m_linhas.size())
            m_linhas.resize(size_t(i) + 1);
        return m_linhas[size_t(i)];
    }
    // recusada, when given, refuses a last paragraph that opens with a word too long to lay out.
    QStringList Divide(const QString &texto, int esquerda, int direita, bool *recusada = nullptr);
    void AdicionaTotalCapitulo();
    void AdicionaTotais();
    void AdicionaNotaRodape();
    bool VerificaPreco(int r);
    QString Nota(const char *campo);
    double ImprimeCabecalho();
    void ImprimeRodape(double topo, double fundo);
    bool Marcada(const char *nome) const { return Listagens::OpcaoMarcada(m_contexto.dialogo, nome); }

    RegistoRelatorios::ContextoImpressao &m_contexto;
    Variante m_variante;
    MotorListagem &e;
    const ui::FlexGrid &m_grelha;
    std::vector<LinhaArtigo> m_linhas;
    int i = -1;
    // The line totals as printed, in units of the currency's last decimal.
    qint64 m_totalCapitulo = 0, m_totalOrcamento = 0, m_totalDeducoes = 0;
    // Both start on and go off for the rest of the run once the user answers: No to a price
    // question, Yes to the revision question.
    bool m_verificaPrecos = true, m_perguntaRevisao = true;
    // m_inicioNota is the height at which the footer note starts, 0 while no note has been
    // reached; m_fundoTitulos is the lower rule of the column titles on the current page.
    double m_inicioNota = 0, m_fundoTitulos = 0;
};

// Cuts a text to the space between two edges, less one unit at each side. Widths are measured in
// the engine's current font, so the caller must select the font before calling.
QStringList ListaPrecos::Divide(const QString &texto, int esquerda, int direita, bool *recusada)
{
    const long limite = std::lround(e.Coluna(direita) - e.Coluna(esquerda) - 2 * e.UnidadeColuna());
    QString longa;
    QStringList partes = DivideTexto(texto, limite, [this](const QString &t) { return e.Largura(t); },
                                     recusada ? &longa : nullptr);
    if (recusada)
        *recusada = !longa.isNull();
    // A null string means no refusal. It also stays null when the caller gave no recusada, so the
    // message appears only for callers that handle the refusal.
    if (!longa.isNull()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(525) + QLatin1Char('\n') + Linguagens2::Traduz(524)
                                           + QStringLiteral("\n\n") + longa,
                                       MsgBoxCentrada::Ok);
    }
    return partes;
}

// Returns whether the collection may go on. Quantity and price must be both filled or both empty;
// otherwise the user is asked: Yes accepts this row, No accepts it and ends the check for later
// rows, Cancel stops the printout.
bool ListaPrecos::VerificaPreco(int r)
{
    const QString quantidade = m_grelha.TextMatrix(r, 5).trimmed();
    const QString preco = m_grelha.TextMatrix(r, 7).trimmed();
    int pergunta = 0, icone = MsgBoxCentrada::Ok;
    QString titulo;
    if (!quantidade.isEmpty() && preco.isEmpty()) {
        pergunta = 1048;
        icone = MsgBoxCentrada::Critico;
        titulo = Linguagens2::Traduz(4145);
    } else if (!preco.isEmpty() && quantidade.isEmpty()) {
        pergunta = 4136;
        icone = MsgBoxCentrada::Aviso;
    } else {
        return true;
    }
    // The description comes from the line already laid out, so this check has to run after the
    // description is stored; for a wrapped one it shows the last piece.
    const QString texto = Linguagens2::Traduz(1047) + QStringLiteral("\n\n...") + Linha(i).Texto[2]
                          + QStringLiteral("  ") + m_grelha.TextMatrix(r, 4) + QStringLiteral("  ")
                          + m_grelha.TextMatrix(r, 5) + QStringLiteral("\n\n") + Linguagens2::Traduz(pergunta);
    const int resposta = MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::SimNaoCancelar + icone, titulo);
    if (resposta == MsgBoxCentrada::Nao)
        m_verificaPrecos = false;
    return resposta == MsgBoxCentrada::Sim || resposta == MsgBoxCentrada::Nao;
}

Fim ListaPrecos::PreparaLinhas(GuardaEditor &guarda)
{
    const int linhas = m_grelha.Rows();
    // Row 0 holds the headings, so a grid with one row has nothing to list.
    if (linhas <= 1) {
        NumeroLinhas = 0;
        return Fim::Normal;
    }
    for (int r = 1; r < linhas; ++r) {
        // Collecting takes the first half of the bar: with 10 rows it goes from 1 to 10 out of 20.
        guarda.Progresso(r, 2 * (linhas - 1));
        i += 2;
        const bool negrito = m_grelha.TextMatrix(r, 9).trimmed() == QLatin1String("1")
                             || m_grelha.TextMatrix(r, 9).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
        // toInt gives 0 for an empty or non-numeric level, so such a row counts as top level.
        const int nivel = m_grelha.TextMatrix(r, 10).trimmed().toInt();
        Linha(i).Negrito = negrito;
        // A new top-level chapter closes the previous one's total.
        if (m_variante.comPrecos && m_totalCapitulo != 0 && negrito && nivel == 0) {
            AdicionaTotalCapitulo();
            Linha(i).Negrito = negrito;
        }
        Linha(i).Texto[1] = Listagens::SemMarcasNivel(m_grelha.TextMatrix(r, 2));

        bool recusada = false;
        const QStringList partes = Divide(m_grelha.TextMatrix(r, 3), 2, 3, &recusada);
        if (recusada) {
            LinhaParada = r;
            return Fim::PalavraLonga;
        }
        // Only pieces with more text of the same paragraph after them are widened to the column;
        // the last piece of a paragraph keeps its natural width. Bold is repeated on each line
        // because it is stored by line, not by row.
        for (qsizetype j = 0; j < partes.size(); ++j) {
            if (partes[j] == MarcaParagrafo) {
                ++i;
                Linha(i).Negrito = negrito;
            } else if (j + 1 == partes.size() || partes[j + 1] == MarcaParagrafo) {
                Linha(i).Texto[2] = partes[j];
            } else {
                // A line that cannot be widened prints as it is rather than stopping the list.
                Linha(i).Texto[2] = e.AjustaTexto(partes[j], 2);
                ++i;
                Linha(i).Negrito = negrito;
            }
        }
        if (m_variante.comQuantidades) {
            Linha(i).Texto[3] = m_grelha.TextMatrix(r, 4);
            Linha(i).Texto[7] = m_grelha.TextMatrix(r, 5);
        }
        // Without prices there are no amounts to check or add, and the closing totals are left out
        // as well.
        if (!m_variante.comPrecos)
            continue;
        Linha(i).Texto[5] = m_grelha.TextMatrix(r, 7);
        if (m_verificaPrecos && !VerificaPreco(r)) {
            LinhaParada = r;
            return Fim::Parado;
        }
        // Asked at the first row marked "1" in column 33. Yes covers the later ones; any other
        // answer stops the printout at this row.
        if (m_grelha.TextMatrix(r, 33) == QLatin1String("1") && m_perguntaRevisao) {
            const int resposta = MsgBoxCentrada::MostraMensagem(
                Linguagens2::Traduz(4086) + QStringLiteral("\n\n") + Linguagens2::Traduz(4087), MsgBoxCentrada::SimNao);
            if (resposta != MsgBoxCentrada::Sim) {
                LinhaParada = r;
                return Fim::Parado;
            }
            m_perguntaRevisao = false;
        }
        LinhaArtigo &linha = Linha(i);
        linha.Texto[9] = m_grelha.TextMatrix(r, 8);
        if (!linha.Texto[9].isEmpty()) {
            // The totals add the line totals as printed, so they add up with the lines.
            const double quantidade = Listagens::Valor(m_grelha.TextMatrix(r, 5)).value_or(0.0);
            // The amount is read before the text is replaced by its currency form below. Whole
            // units keep the sums exact, without the rounding drift of adding fractions.
            const qint64 valor = Listagens::Unidades(linha.Texto[9]);
            m_totalCapitulo += valor;
            m_totalOrcamento += valor;
            // A deduction is known by its negative quantity, not by its amount, and is counted in
            // the general total as well.
            if (quantidade < 0)
                m_totalDeducoes += valor;
            linha.Texto[9] = Listagens::Moeda(linha.Texto[9]);
        }
        linha.Texto[5] = Listagens::Moeda(linha.Texto[5]);
    }

    // Empty rows at the end leave no blank lines before the closing totals.
    i += 2;
    // The line total is not looked at, so a row with nothing but an amount in column 8 counts as
    // empty here.
    auto vazia = [this](int k) {
        const LinhaArtigo &l = Linha(k);
        return QString(l.Texto[1] + l.Texto[2] + l.Texto[3] + l.Texto[7] + l.Texto[5]).trimmed().isEmpty();
    };
    while (i >= 1 && vazia(i))
        i -= 2;
    i += 2;
    if (m_variante.comPrecos) {
        AdicionaTotalCapitulo();
        AdicionaTotais();
    }
    if (Marcada("Check10"))
        AdicionaNotaRodape();
    NumeroLinhas = i;
    return Fim::Normal;
}

// Writes the running chapter total on the current line, leaves three blank lines and starts the
// next chapter from 0. At the end of the list it is called even when the sum is 0, unlike between
// chapters.
void ListaPrecos::AdicionaTotalCapitulo()
{
    LinhaArtigo &linha = Linha(i);
    linha.Negrito = true;
    linha.TotalCapitulo = true;
    linha.Texto[2] = Linguagens2::Traduz(4028);
    linha.Texto[9] = Listagens::MoedaUnidades(m_totalCapitulo);
    i += 4;
    m_totalCapitulo = 0;
}

void ListaPrecos::AdicionaTotais()
{
    using Linguagens2::Traduz;
    // The general total already includes the deductions, so subtracting their negative sum gives
    // the amount before them. Rows of 100 and -20 make a total of 80 and print +100, then -20,
    // then 80.
    if (m_totalDeducoes < 0) {
        Linha(i).Negrito = true;
        Linha(i).Texto[2] = Traduz(4146) + QLatin1Char(' ');
        Linha(i).Texto[9] = QLatin1Char('+') + Listagens::MoedaUnidades(m_totalOrcamento - m_totalDeducoes);
        ++i;
        Linha(i).Negrito = true;
        Linha(i).Texto[9] = Listagens::MoedaUnidades(m_totalDeducoes);
        i += 2;
    }
    Linha(i).Negrito = true;
    Linha(i).Texto[2] = Traduz(215);
    Linha(i).Texto[9] = Listagens::MoedaUnidades(m_totalOrcamento);
    ++i;
    // A rate that is no number prints no VAT lines rather than a VAT of 0.
    const std::optional<double> taxa =
        Marcada("Check5") ? Listagens::Valor(Listagens::TextoDialogo(m_contexto.dialogo, "Text2")) : std::nullopt;
    if (!taxa)
        return;
    // With the total on line n, the VAT goes on n + 2, the total with VAT on n + 4, and i is left
    // on n + 5.
    ++i;
    Linha(i).Negrito = true;
    Linha(i).Texto[2] = Traduz(5098) + QStringLiteral(" (")
                        + FuncoesPublicas::regionalSettingsNumeros().toString(*taxa, 'g', 15) + QStringLiteral("%):");
    const qint64 iva = Listagens::IvaUnidades(m_totalOrcamento, *taxa);
    Linha(i).Texto[9] = Listagens::MoedaUnidades(iva);
    i += 2;
    Linha(i).Negrito = true;
    Linha(i).Texto[2] = Traduz(233) + QLatin1Char(':');
    // Both amounts are whole units, so this total matches the two printed above it to the last
    // decimal.
    Linha(i).Texto[9] = Listagens::MoedaUnidades(m_totalOrcamento + iva);
    ++i;
}

// Reads the field from the first record of the table. With no open budget, no table or no record
// it gives an empty text, which DivideTexto turns into no lines at all.
QString ListaPrecos::Nota(const char *campo)
{
    if (!DbOrcamento.isOpen() || !DbOrcamento.hasTable(QStringLiteral("Notas")))
        return QString();
    db::Recordset notas = DbOrcamento.openTable(QStringLiteral("Notas"));
    if (notas.eof())
        return QString();
    return notas.value(QString::fromLatin1(campo)).toText();
}

void ListaPrecos::AdicionaNotaRodape()
{
    // Tested here as well as in Nota, whose empty result does not tell a missing record from an
    // empty note; the message belongs to the first case only.
    if (!DbOrcamento.isOpen() || !DbOrcamento.hasTable(QStringLiteral("Notas"))
        || DbOrcamento.openTable(QStringLiteral("Notas")).eof()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextosImpressao::SemNotas), MsgBoxCentrada::Informacao);
        return;
    }
    // Divide measures with the current font, so the normal one must be set before the note is cut.
    e.LetraNormal();
    const QStringList partes = Divide(Nota("Rodape"), 1, 8);
    // An otherwise empty line carries the mark, and the text starts on the line after it.
    ++i;
    Linha(i).InicioNota = true;
    ++i;
    for (qsizetype j = 0; j < partes.size(); ++j) {
        // One blank line separates paragraphs. The last piece does not move i, so i ends on the
        // last line written, or on the first line of the note if it has no text.
        if (partes[j] == MarcaParagrafo)
            i += 2;
        else if (j + 1 == partes.size() || partes[j + 1] == MarcaParagrafo)
            Linha(i).Texto[1] = partes[j];
        else
            Linha(i++).Texto[1] = partes[j];
    }
}

// Draws the head of a page and returns the height of the rule above the column titles. That height
// varies, because wrapped head lines and the first page's note push it down, so the caller must
// place its lines from the returned value.
double ListaPrecos::ImprimeCabecalho()
{
    print::PrintSurface &d = e.Documento();
    const bool quantTotal = Marcada("Check2");
    const QStringList titulos =
        quantTotal ? QStringList{Linguagens2::Traduz(3029), Linguagens2::Traduz(3021), Linguagens2::Traduz(3009),
                                 Linguagens2::Traduz(4018), Linguagens2::Traduz(4019),
                                 Linguagens2::Traduz(3011), Linguagens2::Traduz(8675)}
                   : QStringList{Linguagens2::Traduz(3029), Linguagens2::Traduz(3021), Linguagens2::Traduz(3009), QString(),
                                 Linguagens2::Traduz(3010), Linguagens2::Traduz(3011), Linguagens2::Traduz(3012)};
    e.ImprimeLogotipo();
    e.LetraNegrito();
    const double h = double(e.Altura(QStringLiteral("Abc")));
    const double m = d.TopMarginLines(MargemTopoImpressao, h);
    const std::array<QString, 15> &cab = m_contexto.cabecalho;
    // Every line of the head takes the lines it needs, each after the first under the text after
    // its label, and the lines below it move down by them; the date stands beside the owner.
    QuebraTexto::Cabeca cabeca(d, e.Coluna(1), e.Coluna(8) - e.Coluna(1), m * h, h);
    if (!LogotipoVisivel) {
        d.SetFont(NomeFonteImpressao, 110, EstiloLetraImpressao + print::StyleBold, 0);
        cabeca.Linha(0, cab[0], QString(), QString(), double(e.Altura(QStringLiteral("Abc"))));
        e.LetraNegrito();
    }
    for (int k = 1; k <= 4; ++k)
        cabeca.LinhaDialogo(k + 2, k, cab[size_t(k)], k == 4 ? cab[6] : QString());
    // The fifth line is left out when it holds nothing beyond its label.
    if (cab[5] != QuebraTexto::Rotulo(5))
        cabeca.LinhaDialogo(7.5, 5, cab[5]);
    double y = cabeca.Y(10);
    // Printed on the first page alone. Each line moves y by 1.2 line heights, and the paragraph
    // marks are skipped without leaving a gap.
    if (e.NumeroPagina() == 1 && Marcada("Check9")) {
        e.LetraNormal();
        for (const QString &parte : Divide(Nota("Cabecalho"), 1, 8)) {
            if (parte == MarcaParagrafo)
                continue;
            d.TextOut(e.Coluna(1), y, parte);
            y += 1.2 * h;
        }
        e.LetraNegrito();
    }
    y += 1.5 * h;
    d.MoveTo(e.Coluna(1), y);
    d.LineTo(e.Coluna(8), y);
    double alturaTitulo = h;
    for (int k = 1; k <= 7; ++k) {
        const QString &titulo = titulos[k - 1];
        if (titulo.isEmpty())
            continue;
        long largura = 0, altura = 0;
        d.GetTextExtent(titulo, largura, altura);
        alturaTitulo = double(altura);
        e.TituloNaColuna(k, y + alturaTitulo, titulo);
    }
    d.MoveTo(e.Coluna(1), y + 3 * alturaTitulo);
    d.LineTo(e.Coluna(8), y + 3 * alturaTitulo);
    // Kept for ImprimeRodape, which uses it when a footer note runs over to another page.
    m_fundoTitulos = double(std::lround(y + 3 * alturaTitulo));
    e.LetraNormal();
    return y;
}

// Closes a page: the vertical rules can be drawn only now, when the end of the lines is known. The
// frame reaches the foot of the page even if few lines were printed, and lower if the lines went
// further.
void ListaPrecos::ImprimeRodape(double topo, double fundo)
{
    print::PrintSurface &d = e.Documento();
    e.LetraNormal();
    const double hf = double(e.Altura(QStringLiteral("AAAA")));
    const double b = std::max(fundo, d.PageHeight() - 8 * hf) + 250;
    // The inner rules stop where the note starts, because its text spans the whole table; the
    // outer two always go to the bottom.
    const double fim = m_inicioNota > 0 ? m_inicioNota : double(std::lround(b));
    const double t = double(std::lround(topo));
    for (int k = 2; k <= 7; ++k) {
        d.MoveTo(e.Coluna(k), t);
        d.LineTo(e.Coluna(k), fim);
    }
    for (int k : {1, 8}) {
        d.MoveTo(e.Coluna(k), t);
        d.LineTo(e.Coluna(k), b);
    }
    if (m_inicioNota > 0) {
        d.MoveTo(e.Coluna(1), fim);
        d.LineTo(e.Coluna(8), fim);
        // Staying above 0 tells the next page that the note goes on, so its inner rules end at the
        // height of the title band instead of crossing the text.
        m_inicioNota = m_fundoTitulos;
    }
    d.MoveTo(e.Coluna(1), b);
    d.LineTo(e.Coluna(8), b);
    const QString pagina = Linguagens2::Traduz(4016) + QString::number(e.NumeroPagina());
    long largura = 0, altura = 0;
    d.GetTextExtent(pagina, largura, altura);
    d.TextOut(e.Coluna(1), b + 2 * double(altura), TextoRodape);
    d.TextOut(e.Coluna(8) - double(largura), b + 2 * double(altura), pagina);
}

void ListaPrecos::ImprimeLinhas(GuardaEditor &guarda)
{
    print::PrintSurface &d = e.Documento();
    e.LetraNormal();
    const double h = double(e.Altura(QStringLiteral("Abc")));
    const bool quantTotal = Marcada("Check2");
    bool abre = true;
    double t = 0, y = 0;
    m_inicioNota = 0;
    // Blank lines can follow the last text; a page break is allowed only before this line.
    const int ultimaEscrita = Listagens::UltimaLinhaEscrita(m_linhas, NumeroLinhas);
    for (int k = 1; k <= NumeroLinhas; ++k) {
        // The collection filled the first half of the bar; the pages fill the second.
        guarda.Progresso(NumeroLinhas + k, 2 * NumeroLinhas);
        // The head is drawn when there is a line to place under it, not when the previous page
        // closes.
        if (abre) {
            t = double(std::lround(ImprimeCabecalho() + 5 * h));
            y = t;
            abre = false;
        }
        // The index can pass the end of the stored lines; those print as blank lines.
        const LinhaArtigo linha = size_t(k) < m_linhas.size() ? m_linhas[size_t(k)] : LinhaArtigo{};
        if (linha.InicioNota)
            m_inicioNota = y;
        if (linha.Negrito) {
            e.LetraNegrito();
            d.BackColor(linha.TotalCapitulo ? print::White : artigosCinzento);
        } else {
            e.LetraNormal();
            d.BackColor(print::White);
        }
        // Each text stays between its column's rules, a unit unit short of each.
        const double u = e.UnidadeColuna();
        auto esquerda = [&](int coluna, const QString &texto) {
            if (!texto.isEmpty() && texto != QLatin1String(" "))
                e.EscreveNaColuna(e.Coluna(coluna) + u, y, texto, e.Coluna(coluna + 1) - e.Coluna(coluna) - 2 * u);
        };
        esquerda(1, linha.Texto[1]);
        esquerda(3, linha.Texto[3]);
        if (!linha.Texto[2].isEmpty())
            e.EscreveNaColuna(e.Coluna(2) + u, y, linha.Texto[2], e.Coluna(3) - e.Coluna(2) - 2 * u);
        // From here x is the right end of the text, so the helper below passes the right edge of
        // the column less one unit.
        d.TextAlign(print::AlignRight);
        auto direita = [&](int borda, const QString &texto) {
            if (!texto.isEmpty())
                e.EscreveNaColuna(e.Coluna(borda) - u, y, texto, e.Coluna(borda) - e.Coluna(borda - 1) - 2 * u);
        };
        if (quantTotal)
            direita(5, linha.Texto[4]);
        direita(6, linha.Texto[7]);
        direita(7, linha.Texto[5]);
        direita(8, linha.Texto[9]);
        // Font, background and alignment go back to normal because the page head, the footer and
        // the next line's left texts rely on them.
        e.LetraNormal();
        d.BackColor(print::White);
        d.TextAlign(print::AlignLeft);
        // Blank lines move down too; this is what makes the gaps between rows and totals.
        y += h;
        // A page is closed only when another line with a text follows: no page holds a footer
        // alone.
        if (y > d.PageHeight() - 8 * h && k < ultimaEscrita) {
            ImprimeRodape(t - 5 * h, y);
            e.NovaPagina();
            abre = true;
        }
    }
    // Closes the last page. A page closed in the loop is always followed by another line, which
    // opens a new one, so no page gets two footers.
    ImprimeRodape(t - 5 * h, y);
}

// The source editor: the window that asked, when it is the one this list reads, else its open
// instance; the proposal's list must be the one showing the dialog's proposal.
QWidget *artigosEditor(const RegistoRelatorios::ContextoImpressao &contexto, const Variante &variante)
{
    const QString nome = variante.trabalhosAMais ? QStringLiteral("frmArtigosTM") : QStringLiteral("frmArtigos");
    QObject *origem = contexto.origem.data();
    if (origem && origem->objectName() == nome)
        return qobject_cast<QWidget *>(origem);
    return WindowRegistry::find(nome);
}

} // namespace

// Fills lines greedily: a word joins the current line while the result measures less than limite,
// and a word alone is kept even if wider. Measured in characters with a limit of 10, "aaa bbb ccc"
// gives " aaa bbb" and " ccc".
QStringList DivideTexto(const QString &texto, long limite, const std::function<long(const QString &)> &medida,
                        QString *palavraLonga)
{
    QStringList partes;
    QString actual;
    auto assenta = [&](QString paragrafo) {
        while (!paragrafo.isEmpty()) {
            const QString palavra = FuncoesPublicas::ExtraiParte(paragrafo, QStringLiteral(" "));
            const QString junta = actual + QLatin1Char(' ') + palavra;
            if (medida(junta) < limite || actual.isEmpty()) {
                actual = junta;
            } else {
                partes << actual;
                actual = QLatin1Char(' ') + palavra;
            }
        }
    };
    QString resto = texto;
    while (resto.contains(QLatin1Char('\n'))) {
        QString paragrafo = FuncoesPublicas::ExtraiParte(resto, QStringLiteral("\n"));
        // A line break typed on another system keeps its carriage return: it is no text to print.
        if (paragrafo.endsWith(QLatin1Char('\r')))
            paragrafo.chop(1);
        assenta(paragrafo);
        // An empty paragraph still yields a line with one space, so blank lines in the text are
        // kept: "a\n\nb" gives " a", the mark, " ", the mark and " b".
        partes << (actual.isEmpty() ? QStringLiteral(" ") : actual);
        actual.clear();
        partes << MarcaParagrafo;
    }
    // A first space at index 30 or later means a first word of at least 30 characters. The refusal
    // returns no pieces, dropping those of earlier paragraphs too.
    if (palavraLonga && resto.indexOf(QLatin1Char(' ')) >= 30) {
        *palavraLonga = resto;
        return {};
    }
    assenta(resto);
    if (!actual.isEmpty())
        partes << actual;
    return partes;
}

// Runs the whole printout and throws the translated "not available" failure when the editor or its
// grid cannot be found.
void Imprimir(RegistoRelatorios::ContextoImpressao &contexto, const Variante &variante)
{
    QPointer<QWidget> janela = artigosEditor(contexto, variante);
    QPointer<ui::FlexGrid> grelha = janela ? janela->findChild<ui::FlexGrid *>(QStringLiteral("MSFG")) : nullptr;
    if (!grelha)
        throw Linguagens2::FalhaTraduzida(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    if (variante.trabalhosAMais && contexto.dialogo)
        janela->setProperty("TMId", contexto.dialogo->property("TMId"));

    Fim fim = Fim::Normal;
    int parada = 0;
    {
        // Must be built before the orientation and font are changed below, since it saves their
        // values. The block ends its life before the editor is refreshed, so the grid is visible
        // and drawing again by then.
        GuardaEditor guarda(janela, grelha);
        const bool saldo = Listagens::OpcaoMarcada(contexto.dialogo, "Check3");
        if (saldo)
            OrientacaoPagina = 1;
        Listagens::DefinicoesListagem definicoes;
        definicoes.tituloJanelaFixo = Linguagens2::Traduz(120);
        definicoes.recuo = 3.0;
        // The balance-map tables have 16 edges, but this list addresses only the first eight.
        definicoes.bordas = saldo ? (MoedaLocal ? artigosBordasSaldoLocal : artigosBordasSaldo)
                                  : (MoedaLocal ? artigosBordasLocal : artigosBordas);
        definicoes.colunaUnidade = 3;
        MotorListagem e(definicoes, contexto);
        e.Inicia();
        if (saldo) {
            // The balance-map layout is narrow: a condensed face at 9 points less a tenth.
            NomeFonteImpressao = QStringLiteral("Arial Narrow");
            // The size comes to 8.1 points.
            e.TamanhoLetra(9 * 0.9);
        }
        e.LetraNormal();

        ListaPrecos lista(contexto, variante, e, *grelha);
        fim = lista.PreparaLinhas(guarda);
        parada = lista.LinhaParada;
        if (fim == Fim::Normal) {
            if (lista.NumeroLinhas <= 0) {
                Listagens::NadaParaImprimir();
            } else {
                lista.ImprimeLinhas(guarda);
                e.Documento().DoPrintPreview();
            }
        }
    }
    // The editor may have been closed while a message was open, so both pointers are tested again
    // before use.
    if (fim == Fim::Normal || !janela || !grelha)
        return;
    // The user goes back to the row that stopped the printout: reloaded, and selected when the
    // user stopped it.
    if (contexto.dialogo)
        QMetaObject::invokeMethod(contexto.dialogo, "close", Qt::QueuedConnection);
    // The reload can leave fewer rows than before, hence the test of the row number that follows.
    // The dialog's close is queued and takes effect when control returns to the event loop.
    ChamaOperacao(janela, "Actualizar");
    if (parada < grelha->Rows()) {
        grelha->setTopRow(parada);
        grelha->setRow(parada);
        if (fim == Fim::Parado) {
            // The selection runs from column 1 to column 10 of the row; after a refused word the
            // row only becomes the current one.
            grelha->setCol(1);
            grelha->setColSel(10);
        }
    }
}

} // namespace ImprimirArtigos
