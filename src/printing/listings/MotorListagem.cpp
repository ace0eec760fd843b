/*
 * Lays out a listing's lines in a ruled table and draws them page by page on a print surface.
 * Inicia opens the document and turns the column edges into surface units. The listing then fills
 * the line table, through ColocaTexto for wrapped text, and sets NumeroLinhas, and Imprime draws
 * header, lines and footer for each page before the preview. Measuring and drawing share the font
 * and alignment last set on the surface, so a method that changes either matters to the next one.
 * The free functions at the end convert amounts between grid text, numbers and whole currency
 * units, and read the dialog's controls.
 */
#include "printing/listings/MotorListagem.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/ui/Twips.h"
#include "printing/QuebraTexto.h"
#include "printing/TextosImpressao.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <utility>

namespace Listagens {

namespace {

constexpr long listagemCinzento = 240 + 240 * 256 + 240 * 65536;
// A page closes when the next line would pass this many line heights above the paper's foot.
constexpr double listagemLinhasAbaixo = 10.0;
// How far ahead a page looks for the end of the next block before it closes.
constexpr int listagemBlocoMaximo = 15;
} // namespace

// Measures in whatever font the surface has at the moment, so the caller sets bold first. With u =
// 80 the result is the narrowed text width, rounded up, plus 161.
double LarguraUnidade(print::PrintSurface &d, double u)
{
    // The widest unit a budget's five letters commonly hold: a rent by the square metre and month.
    return std::ceil(double(d.TextWidth(QStringLiteral("m2mês"))) * print::NarrowestFit) + 2 * u + 1;
}

// The context is kept by reference and its surface by pointer, so both must outlive the engine.
MotorListagem::MotorListagem(DefinicoesListagem definicoes, RegistoRelatorios::ContextoImpressao &contexto)
    : m_def(std::move(definicoes)), m_contexto(contexto), m_documento(contexto.superficie)
{
}

// Must run before any text is wrapped: until then the column edges do not exist and Coluna returns
// 0 for each of them.
void MotorListagem::Inicia()
{
    // Entry 0 is the firm name, 1 to 4 are the header lines, and 5 and 6 are used by the summary's
    // header alone.
    for (size_t k = 0; k < m_cabecalho.size(); ++k)
        m_cabecalho[k] = m_contexto.cabecalho[k];
    // This overwrites the size, so a call to TamanhoLetra takes effect only when made after
    // Inicia.
    m_tamanho = m_contexto.tamanhoLetra;
    print::PrintSurface &d = *m_documento;
    d.DocBegin();
    d.WindowOwner(m_contexto.dialogo);
    d.WindowTitle(m_def.tituloJanela ? Linguagens2::Traduz(m_def.tituloJanela) : m_def.tituloJanelaFixo);
    d.TextAlign(print::AlignLeft);
    LetraNormal();
    d.Page(1);
    m_numeroPagina = 1;
    d.TextAlign(print::AlignLeft);
    LetraNormal();

    m_margemTopo = MargemTopoImpressao;
    // On a page 11600 wide the unit is 80, so an edge given as 20 lands at 1600.
    m_u = d.PageWidth() / 145.0;
    // One entry more than there are edges: index 0 stays unused, so that edges count from 1 and
    // UltimaBorda equals the number of edges.
    m_colunas.assign(m_def.bordas.size() + 1, 0.0);
    for (size_t k = 0; k < m_def.bordas.size(); ++k)
        m_colunas[k + 1] = m_def.bordas[k] * m_u;
    // The column of units holds the widest unit, in bold, narrowed no further than a text reads,
    // within its insets: where the paper leaves it narrower, the column before it gives way.
    if (const int k = m_def.colunaUnidade; k > 1 && size_t(k) + 1 < m_colunas.size()) {
        // Units may print on bold lines, so the room is measured in bold, and the normal font is
        // put back before anything else is measured.
        LetraNegrito();
        const double precisa = LarguraUnidade(d, m_u);
        LetraNormal();
        // Only the column's left edge moves, and only to the left. With edges at 3200 and 3600 and
        // 500 needed, it goes to 3100; if 300 were needed it would stay at 3200.
        m_colunas[size_t(k)] = std::min(m_colunas[size_t(k)], m_colunas[size_t(k) + 1] - precisa);
    }
    m_limiteDireito = m_colunas.size() > 1 ? std::lround(m_colunas.back()) : 0;
    m_linhas.clear();
    NumeroLinhas = 0;
}

// The reference points into a vector that grows on demand, so a later call with a higher index can
// invalidate it. Take it again for each line rather than keep it.
LinhaImpressao &MotorListagem::Linha(int i)
{
    if (i < 0)
        i = 0;
    if (size_t(i) >= m_linhas.size())
        m_linhas.resize(size_t(i) + 1);
    return m_linhas[size_t(i)];
}

long MotorListagem::Largura(const QString &texto)
{
    ++m_medicoes;
    return m_documento->TextWidth(texto);
}

void MotorListagem::EscreveNaColuna(double x, double y, const QString &texto, double largura)
{
    // A width of zero or less turns the fitting off, and the text is drawn at its natural size.
    if (largura > 0 && double(Largura(texto)) > largura)
        m_documento->TextOutFitted(x, y, texto, largura);
    else
        m_documento->TextOut(x, y, texto);
}

long MotorListagem::Altura(const QString &texto)
{
    ++m_medicoes;
    return m_documento->TextHeight(texto);
}

void MotorListagem::LetraNormal()
{
    // The surface takes the size in tenths of a point: 8 points are passed as 80.
    m_documento->SetFont(NomeFonteImpressao, m_tamanho * 10, EstiloLetraImpressao, 0);
}

void MotorListagem::LetraNegrito()
{
    m_documento->SetFont(NomeFonteImpressao, m_tamanho * 10, EstiloLetraImpressao + print::StyleBold, 0);
}

// Fills each piece with as many words as fit, measured in the font now set, so bold text needs the
// bold font set beforehand. An empty text gives no pieces at all.
QStringList MotorListagem::DivideTexto(const QString &texto, int primeira, int ultima)
{
    const double disponivel = Coluna(ultima) - Coluna(primeira) - m_def.recuo * m_u;
    QStringList pecas;
    QString resto = texto;
    QString peca;
    bool primeiraPalavra = true;
    while (!resto.isEmpty()) {
        const QString palavra = FuncoesPublicas::ExtraiParte(resto, QStringLiteral(" "));
        if (primeiraPalavra) {
            // The first word opens the first piece even when it is wider than the column.
            peca = QLatin1Char(' ') + palavra;
            primeiraPalavra = false;
            continue;
        }
        const long a = Largura(palavra);
        const long b = Largura(peca + QLatin1Char(' '));
        // The comparison is strict. With 100 available, a piece of 40 (its trailing space
        // included) takes a word of 50, but a word of 60 starts the next piece.
        if (disponivel > double(a + b)) {
            peca += QLatin1Char(' ') + palavra;
        } else {
            pecas << peca;
            peca = QLatin1Char(' ') + palavra;
        }
    }
    // The flag is still set only when there was no word, which keeps an empty piece out of the
    // result.
    if (!primeiraPalavra)
        pecas << peca;
    return pecas;
}

QString MotorListagem::AjustaTexto(const QString &peca, int coluna)
{
    const long alvo = std::lround(Coluna(coluna + 1) - Coluna(coluna) - m_def.recuo * m_u);
    long largura = Largura(peca + QLatin1Char(' '));
    // The search starts at 1 to skip the space that opens the piece. A single word has no gap to
    // widen and is returned unchanged.
    if (largura >= alvo || peca.indexOf(QLatin1Char(' '), 1) < 0)
        return peca;
    // Gaps are doubled from the left, pass after pass, until the piece reaches the column; a
    // pass that widens nothing ends it, so a piece that cannot grow prints as it is.
    QString ajustada = peca;
    for (;;) {
        const long inicioPassagem = largura;
        qsizetype inicio = 1;
        for (;;) {
            const qsizetype espaco = ajustada.indexOf(QLatin1Char(' '), inicio);
            if (espaco < 0)
                break;
            ajustada.insert(espaco, QLatin1Char(' '));
            // Resuming two places on steps over the pair just made: a space at 2 becomes spaces at
            // 2 and 3, and the search goes on at 4. In the next pass the same gap is met twice, so
            // it grows from 2 spaces to 4.
            inicio = espaco + 2;
            largura = Largura(ajustada + QLatin1Char(' '));
            // Checked after each insertion, so the widening stops at the first gap that reaches
            // the target and the gaps on the right may stay narrower.
            if (largura >= alvo)
                return ajustada;
        }
        if (largura <= inicioPassagem)
            return peca;
    }
}

int MotorListagem::ColocaTexto(int i, int texto, const QString &valor, int primeira, int ultima, bool negrito)
{
    const QStringList pecas = DivideTexto(valor, primeira, ultima);
    for (qsizetype k = 0; k < pecas.size(); ++k) {
        LinhaImpressao &linha = Linha(i);
        // Bold is only ever added here: a line made bold by another slot's text stays bold.
        linha.Negrito = linha.Negrito || negrito;
        if (k + 1 < pecas.size()) {
            linha.Texto[size_t(texto)] = AjustaTexto(pecas[k], primeira);
            ++i;
        } else {
            linha.Texto[size_t(texto)] = pecas[k];
        }
    }
    return i;
}

void MotorListagem::ImprimeLogotipo(bool aEsquerda)
{
    if (!LogotipoVisivel || !m_contexto.dialogo)
        return;
    const auto *imagem = m_contexto.dialogo->findChild<QLabel *>(QStringLiteral("Image1"));
    if (!imagem)
        return;
    // Loaded once a printout and placed on every page; a logo that cannot be read is left out.
    if (!m_logotipoLido) {
        m_documento->LoadImage(CaminhoLogotipo, m_logotipo);
        // Set whatever the outcome of the load, so the file is tried once and not again on each
        // page.
        m_logotipoLido = true;
    }
    const long id = m_logotipo;
    if (id < 0)
        return;
    const double largura = ui::twips::width(*imagem);
    const double altura = ui::twips::height(*imagem);
    const double escala = EscalaImpressao;
    const double factor = FactorEscala > 0 && !aEsquerda ? FactorEscala : 1.0;
    // The left edge is the default; the first option centres the logo over the table and the
    // second sets it against the right limit. With a limit of 11000, a logo 2000 wide, a scale of
    // 10 and a factor of 1, the right-hand position is 9000.
    double x1 = Coluna(1);
    if (!aEsquerda && OpcaoMarcada(m_contexto.dialogo, "Option12_1"))
        x1 = (double(m_limiteDireito) + Coluna(1)) / 2 - ((largura * escala / 10 - m_u) / 2) / factor;
    else if (!aEsquerda && OpcaoMarcada(m_contexto.dialogo, "Option12_2"))
        x1 = double(m_limiteDireito) - largura * escala / 10 / factor;
    m_documento->PlaceImage(id, x1, 1200 / factor, x1 + largura * escala / 10 / factor,
                            1200 / factor + altura * escala / 10 / factor, 11);
}

void MotorListagem::TituloNaColuna(int k, double y, const QString &titulo)
{
    if (titulo.isEmpty())
        return;
    const double cabe = Coluna(k + 1) - Coluna(k) - m_u;
    // The centring uses the width as it will be drawn. Between edges 1000 and 2000 with a unit of
    // 80, a title of 600 starts at 1200, while one of 1100 is narrowed to 920 and starts at 1040.
    const double largura = std::min(double(Largura(titulo)), cabe);
    m_documento->TextOutFitted((Coluna(k) + Coluna(k + 1)) / 2 - largura / 2, y, titulo, cabe);
}

void MotorListagem::ImprimeTitulos(double r, double h)
{
    print::PrintSurface &d = *m_documento;
    const double ultima = Coluna(UltimaBorda());
    d.MoveTo(Coluna(1), r);
    d.LineTo(ultima, r);
    for (size_t c = 0; c < m_def.titulos.size(); ++c)
        TituloNaColuna(int(c) + 1, r + h, Linguagens2::Traduz(m_def.titulos[c]));
    d.MoveTo(Coluna(1), r + 3 * h);
    d.LineTo(ultima, r + 3 * h);
}

// Returns the height of the rule above the column titles, from which Imprime places the first
// line, and leaves the normal font set.
double MotorListagem::ImprimeCabecalho()
{
    print::PrintSurface &d = *m_documento;
    ImprimeLogotipo();
    LetraNegrito();
    const double h = double(Altura(QStringLiteral("Abc")));
    const double m = d.TopMarginLines(m_margemTopo, h);
    // Every line of the head takes the lines it needs within the table's width, each after the
    // first under the text after its label, and the lines below it move down by them.
    QuebraTexto::Cabeca cabeca(d, Coluna(1), Coluna(UltimaBorda()) - Coluna(1), m * h, h);
    d.SetFont(NomeFonteImpressao, 110, EstiloLetraImpressao + print::StyleBold, 0);
    if (!LogotipoVisivel)
        cabeca.Linha(0, m_cabecalho[0], QString(), QString(), double(Altura(QStringLiteral("Abc"))));
    LetraNegrito();
    double r = 0;
    if (m_def.resumo) {
        r = ImprimeCabecalhoResumo(cabeca);
    } else {
        for (int k = 1; k <= m_def.linhasCabecalho && k <= 4; ++k)
            cabeca.LinhaDialogo(k, k, m_cabecalho[size_t(k)]);
        r = cabeca.Y(6);
    }
    ImprimeTitulos(r, h);
    LetraNormal();
    return r;
}

double MotorListagem::ImprimeCabecalhoResumo(QuebraTexto::Cabeca &cabeca)
{
    for (int k = 1; k <= 4; ++k)
        cabeca.LinhaDialogo(k + 2, k, m_cabecalho[size_t(k)]);
    cabeca.LinhaDialogo(7.5, 5, m_cabecalho[5], m_cabecalho[6]);
    return cabeca.Y(9.5);
}

// The column rules are drawn when the page closes, because only then is the table's lower end
// known.
void MotorListagem::ImprimeRodape(double topo, double fundo)
{
    print::PrintSurface &d = *m_documento;
    const int ultima = UltimaBorda();
    for (int k = 1; k <= ultima; ++k) {
        d.MoveTo(Coluna(k), topo);
        d.LineTo(Coluna(k), fundo);
    }
    d.MoveTo(Coluna(1), fundo);
    d.LineTo(Coluna(ultima), fundo);
    if (m_def.resumo)
        d.SetFont(NomeFonteImpressao, m_tamanho * 8, EstiloLetraImpressao, 0);
    else
        LetraNegrito();
    const QString pagina = Linguagens2::Traduz(4016) + QString::number(m_numeroPagina);
    long largura = 0, altura = 0;
    d.GetTextExtent(pagina, largura, altura);
    ++m_medicoes;
    if (m_def.resumo)
        d.TextOut(Coluna(1), fundo + 2 * altura, TextoRodape);
    // Alignment is to the left here, so the text's own width is subtracted to make the page number
    // end at the table's right edge.
    d.TextOut(Coluna(ultima) - largura, fundo + 2 * altura, pagina);
    LetraNormal();
}

void MotorListagem::DesenhaLinha(const LinhaImpressao &linha, double y, double h)
{
    print::PrintSurface &d = *m_documento;
    if (m_def.resumo)
        d.BackColor(linha.Negrito ? listagemCinzento : print::White);
    if (linha.FimBloco) {
        // Two line heights below the line's top, which is where Imprime puts the page's bottom
        // rule in block mode, so the two coincide when a page closes.
        d.MoveTo(Coluna(1), y + 2 * h);
        d.LineTo(Coluna(UltimaBorda()), y + 2 * h);
    }
    for (size_t c = 0; c < m_def.colunas.size(); ++c) {
        const ColunaTexto &coluna = m_def.colunas[c];
        const QString &texto = linha.Texto[size_t(coluna.texto)];
        // A text wider than its column (a component's long name, a unit in bold) is narrowed
        // between the column's rules rather than run into the next column.
        if (!coluna.direita && !texto.isEmpty())
            EscreveNaColuna(Coluna(int(c) + 1) + m_u, y, texto, Coluna(int(c) + 2) - Coluna(int(c) + 1) - 2 * m_u);
    }
    // Right-aligned texts are drawn in a second pass, so the alignment changes at most twice a
    // line. It must be back to left at the end, since headers and footers count on it.
    bool direita = false;
    for (size_t c = 0; c < m_def.colunas.size(); ++c) {
        const ColunaTexto &coluna = m_def.colunas[c];
        const QString &texto = linha.Texto[size_t(coluna.texto)];
        if (coluna.direita && !texto.isEmpty()) {
            if (!direita)
                d.TextAlign(print::AlignRight);
            direita = true;
            EscreveNaColuna(Coluna(int(c) + 2) - m_u, y, texto, Coluna(int(c) + 2) - Coluna(int(c) + 1) - 2 * m_u);
        }
    }
    if (direita)
        d.TextAlign(print::AlignLeft);
}

bool MotorListagem::FechaPaginaPorBloco(int i, double y, double h) const
{
    // The next block is kept whole: the page closes when the lines up to its end would pass the
    // page's lower limit. A block longer than the look-ahead runs on past the limit.
    int j = 1;
    while (j < listagemBlocoMaximo) {
        const size_t seguinte = size_t(i + j);
        if (seguinte < m_linhas.size() && m_linhas[seguinte].FimBloco)
            break;
        ++j;
    }
    // Here y is already the next line's position. With a line height of 200, a page of 16000 and a
    // block ending 4 lines on, the page closes once y passes 16000 - 2000 - 800 = 13200. With no
    // end found, 15 lines are reserved.
    return y > m_documento->PageHeight() - listagemLinhasAbaixo * h - j * h;
}

void MotorListagem::NovaPagina()
{
    m_documento->Page(m_documento->Page() + 1);
    ++m_numeroPagina;
}

void MotorListagem::Imprime()
{
    print::PrintSurface &d = *m_documento;
    LetraNormal();
    const double h = double(Altura(QStringLiteral("Abc")));
    const double limite = d.PageHeight() - listagemLinhasAbaixo * h;
    bool abrePagina = true;
    bool primeiraPagina = true;
    double y0 = 0, y = 0;
    for (int i = 1; i <= NumeroLinhas; ++i) {
        // With 100 lines this runs from 101 to 200 out of 200, the second half of the bar.
        if (ContaProgresso)
            JanelaPrincipal::MostraProgresso(NumeroLinhas + i, 2 * NumeroLinhas);
        if (abrePagina) {
            const double t = ImprimeCabecalho();
            if (primeiraPagina || !m_def.porBloco) {
                y0 = double(std::lround(t + 5 * h));
                y = y0;
            } else {
                y = t + 2 * h;
            }
            abrePagina = false;
            primeiraPagina = false;
        }
        // NumeroLinhas may exceed the lines stored; those beyond the table print as blank lines.
        const LinhaImpressao linha = size_t(i) < m_linhas.size() ? m_linhas[size_t(i)] : LinhaImpressao{};
        if (linha.Negrito)
            LetraNegrito();
        else
            LetraNormal();
        DesenhaLinha(linha, y, h);
        y += h;
        bool fecha = false;
        double fundo = y;
        if (m_def.porBloco) {
            fundo = y + h;
            fecha = linha.FimBloco && FechaPaginaPorBloco(i, y, h);
        } else {
            fecha = y > limite;
        }
        // A page is closed only when another line follows: no page holds a footer alone.
        if (fecha && i < NumeroLinhas) {
            ImprimeRodape(y0 - 5 * h, fundo);
            NovaPagina();
            abrePagina = true;
        }
    }
    // With no lines, neither header nor footer has been drawn, yet the preview below is still
    // requested.
    if (NumeroLinhas > 0)
        ImprimeRodape(y0 - 5 * h, m_def.porBloco ? y + h : y);
    if (m_def.resumo)
        d.BackColor(print::White);
    d.DoPrintPreview();
}

QString Moeda(double valor)
{
    return FuncoesPublicas::FormataNumero(valor, DecimaisMoeda) + SimboloMoeda;
}

std::optional<double> Valor(const QString &texto)
{
    QString limpo = texto.trimmed();
    const QString simbolo = SimboloMoeda.trimmed();
    // The symbol is removed only from the end of the text, and the second trim drops the space
    // that stood before it.
    if (!simbolo.isEmpty() && limpo.endsWith(simbolo))
        limpo = limpo.left(limpo.size() - simbolo.size()).trimmed();
    if (limpo.isEmpty())
        return std::nullopt;
    return FuncoesPublicas::LeNumero(limpo);
}

qint64 Unidades(double valor)
{
    // An amount that cannot be expressed in units counts as 0.
    return FuncoesPublicas::EmUnidades(valor, DecimaisMoeda).value_or(0);
}

qint64 Unidades(const QString &texto)
{
    return Unidades(Valor(texto).value_or(0.0));
}

QString MoedaUnidades(qint64 unidades)
{
    return Moeda(FuncoesPublicas::DeUnidades(unidades, DecimaisMoeda));
}

qint64 IvaUnidades(qint64 unidades, double taxa)
{
    // With two decimals, 999 units at 23 percent are 9.99 * 23 / 100 = 2.2977, which gives 230
    // units and a printed total of 12.29.
    return Unidades(FuncoesPublicas::DeUnidades(unidades, DecimaisMoeda) * taxa / 100);
}

QString Moeda(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return {};
    const std::optional<double> valor = Valor(texto);
    return valor ? Moeda(*valor) : texto;
}

bool OpcaoMarcada(const QWidget *dialogo, const char *nome)
{
    if (!dialogo)
        return false;
    const auto *botao = dialogo->findChild<QAbstractButton *>(QString::fromLatin1(nome));
    return botao && botao->isChecked();
}

QString TextoDialogo(const QWidget *dialogo, const char *nome)
{
    if (!dialogo)
        return {};
    const auto *caixa = dialogo->findChild<QLineEdit *>(QString::fromLatin1(nome));
    return caixa ? caixa->text() : QString();
}

QString SemMarcasNivel(const QString &numero)
{
    // Without a mark lastIndexOf gives -1, so the cut starts at 0 and the whole number is kept;
    // "»»1.2" becomes "1.2".
    return numero.mid(numero.lastIndexOf(QStringLiteral("»")) + 1);
}

void NadaParaImprimir()
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextosImpressao::NadaImpresso), MsgBoxCentrada::Informacao);
}

} // namespace Listagens
