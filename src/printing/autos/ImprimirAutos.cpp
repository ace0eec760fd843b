/*
 * Prints the measurement reports of works in three layouts: a report's articles, a map of budget,
 * accumulated and balance figures, and a summary by chapter. Regista ties the report keys to
 * Imprimir, which finds the window and grid to read, picks the layout and sets fonts and
 * orientation under a guard that puts them back. The work then runs in two passes: PreparaLinhas
 * turns grid rows into a numbered list of print lines, and ImprimeLinhas draws that list page by
 * page with heading and foot. The first pass must come first, and in the font of the second,
 * because it splits descriptions by measured width. A cancelled line selection ends the run before
 * anything is drawn.
 */
#include "printing/autos/ImprimirAutos.h"

#include "common/ChildWindow.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "printing/QuebraTexto.h"
#include "printing/budget/ImprimirArtigos.h"
#include "printing/listings/MotorListagem.h"

#include <QGuiApplication>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace ImprimirAutos {

namespace {

using Listagens::MotorListagem;

// A light grey with 224 in each of its three colour bytes, so the order of the bytes makes no
// difference. DesenhaLinha puts it behind bold lines other than chapter totals.
constexpr long autosCinzento = 224 + 224 * 256 + 224 * 65536;
constexpr const char *autosFonte = "Arial Narrow";
constexpr double autosTamanho = 9.0;

// How the collecting of lines ended. Cancelada comes from the selection window and travels up
// through PreparaLinhas to Imprimir, which then skips both the drawing and the preview.
enum class FimRecolha { Normal, Cancelada };

std::optional<double> autosNumero(const QString &texto)
{
    return Listagens::Valor(texto);
}

// Reads the grid's bold flag, which may be written as a number or as a word: "1", "-1" and "true"
// in any case count as set, while an empty cell or any other text does not.
bool autosNegrito(const QString &texto)
{
    const QString t = texto.trimmed();
    return t == QLatin1String("1") || t == QLatin1String("-1") || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

// The accumulated amount of grid row r as the report window adds it: each report's amount as
// shown, so that the map's lines add up with the window's totals. Nothing from a window that does
// not say.
std::optional<double> autosAcumuladoLinha(QObject *janela, int r)
{
    // The method is looked up by its signature first, so a window without it is passed over
    // quietly; invokeMethod on a missing method would log a warning at every row.
    if (!janela || janela->metaObject()->indexOfMethod("ValorAcumuladoLinha(int)") < 0)
        return std::nullopt;
    // A failed call, a NaN or an infinite amount counts as no answer. The caller then falls back
    // on accumulated quantity times price.
    double valor = 0;
    if (!QMetaObject::invokeMethod(janela, "ValorAcumuladoLinha", Qt::DirectConnection, Q_RETURN_ARG(double, valor), Q_ARG(int, r))
        || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

// A share of a quantity or amount, with one decimal and no sign; empty without a base.
QString autosParte(std::optional<double> valor, std::optional<double> base)
{
    // A zero base is refused here, before the division. With 25 against a base of 200 the result
    // is 12.5; the percent sign is left to callers that want it.
    if (!valor || !base || *base == 0)
        return {};
    return FuncoesPublicas::FormataNumero(*valor * 100 / *base, 1);
}

// The report window (and the summary) as they were before the printout, given back however it
// ends, with the print settings the printout changes for its own run.
class GuardaImpressaoAutos
{
public:
    // Saves the print settings before Imprimir changes them, so it must be built first. The grid's
    // visibility is also read before the grid is hidden, and drawing is suspended before that
    // hiding.
    GuardaImpressaoAutos(QWidget *janela, ui::FlexGrid *grelha) : m_janela(janela), m_grelha(grelha)
    {
        m_fonte = NomeFonteImpressao;
        m_tamanho = TamanhoLetraImpressao;
        m_orientacao = OrientacaoPagina;
        if (m_janela && m_grelha) {
            // isVisibleTo tells whether the grid would show if its window did, so a grid hidden on
            // purpose is told apart from one whose window is merely not on screen.
            m_visivel = m_grelha->isVisibleTo(m_janela);
            m_desenho.emplace(*m_janela);
            m_grelha->setVisible(false);
        }
    }
    // Runs on normal end, cancellation and exception alike. The global settings and the progress
    // display are restored before the windows are checked, so they come back even when the report
    // window has been closed meanwhile.
    ~GuardaImpressaoAutos()
    {
        NomeFonteImpressao = m_fonte;
        TamanhoLetraImpressao = m_tamanho;
        OrientacaoPagina = m_orientacao;
        JanelaPrincipal::MostraProgresso(0, 0);
        if (!m_janela || !m_grelha)
            return;
        // Drawing is resumed before the grid gets its visibility back, the reverse of the order in
        // the constructor.
        m_desenho.reset();
        m_grelha->setVisible(m_visivel);
    }
    GuardaImpressaoAutos(const GuardaImpressaoAutos &) = delete;
    GuardaImpressaoAutos &operator=(const GuardaImpressaoAutos &) = delete;

private:
    // Guarded pointers, because the selection window runs an event loop during the printout and
    // the report window may be closed in it.
    QPointer<QWidget> m_janela;
    QPointer<ui::FlexGrid> m_grelha;
    QString m_fonte;
    double m_tamanho = 0;
    float m_orientacao = 0;
    bool m_visivel = true;
    std::optional<JanelaPrincipal::DesenhoSuspenso> m_desenho;
};

// Holds one printout. PreparaLinhas must have returned Normal before ImprimeLinhas is called,
// since the drawing relies on the lines and on NumeroLinhas that it leaves behind.
class ImpressaoAutosMedicao
{
public:
    ImpressaoAutosMedicao(RegistoRelatorios::ContextoImpressao &contexto, Tipo tipo, MotorListagem &motor,
                          const ui::FlexGrid &grelha, QObject *fonte, QObject *janelaAutos, int numeroAuto)
        : m_contexto(contexto), m_tipo(tipo), e(motor), m_grelha(grelha), m_fonte(fonte), m_janelaAutos(janelaAutos),
          m_auto(numeroAuto)
    {
    }

    FimRecolha PreparaLinhas();
    void ImprimeLinhas();
    // The number of the last line to go through, one past the closing total. Set at the end of a
    // collection that was not cancelled.
    int NumeroLinhas = 0;
    double TamanhoLetra = autosTamanho;

private:
    LinhaImpressao &Linha(int k)
    {
        k = std::max(k, 0);
        if (size_t(k) >= m_linhas.size())
            m_linhas.resize(size_t(k) + 1);
        return m_linhas[size_t(k)];
    }
    bool Marcada(const char *nome) const { return Listagens::OpcaoMarcada(m_contexto.dialogo, nome); }
    QString Titulo() const { return Linguagens2::Traduz(4029) + QLatin1Char(' ') + QString::number(m_auto); }
    // Reads an amount from the source window by property name; a value that cannot be converted to
    // a number counts as zero.
    double Numero(const char *propriedade) const { return LePropriedade(m_fonte, propriedade).toDouble(); }

    FimRecolha Seleccao(bool filtraLinhas);
    FimRecolha PreparaLinhasResumo();
    FimRecolha PreparaLinhasArtigos();
    void ValoresAuto(LinhaImpressao &linha, int r);
    void ValoresMapaSaldo(LinhaImpressao &linha, int r);
    void AdicionaTotalCapitulo();
    void AdicionaTotal();
    void LimpaCapituloVazio(int inicioCapitulo, int inicioTitulo);
    QStringList Divide(const QString &texto, int esquerda, int direita);
    void ColocaDescricao(const QString &texto);

    double ImprimeCabecalho();
    void ImprimeRodape(double topo, double fundo);
    void DesenhaLinha(const LinhaImpressao &linha, double y);

    RegistoRelatorios::ContextoImpressao &m_contexto;
    Tipo m_tipo;
    MotorListagem &e;
    const ui::FlexGrid &m_grelha;
    // The window whose totals are read. For a summary it differs from m_janelaAutos, which serves
    // the selection window and the accumulated amounts of the rows.
    QPointer<QObject> m_fonte;
    QPointer<QObject> m_janelaAutos;
    int m_auto = 1;
    // Print lines indexed from 1. Entries that were skipped over stay empty and print as blank
    // lines, which is how the spacing between rows is made.
    std::vector<LinhaImpressao> m_linhas;
    // The line being filled. It moves ahead of the text by the spacing wanted, and after a
    // description it rests on that description's last line.
    int i = 0;
    // The amounts as printed, in units of the currency's last decimal.
    qint64 m_totalCapitulo = 0, m_totalGeral = 0;
    // Whether LinhasImprimir decides which grid rows go in. It is set after a confirmed selection
    // in the article layouts and stays false for the summary.
    bool m_filtra = false;
};

// Asks which lines to print when Option3 is chosen, and otherwise lets everything through. With
// filtraLinhas false the user's answer decides just whether the printout goes on, not what it
// contains.
FimRecolha ImpressaoAutosMedicao::Seleccao(bool filtraLinhas)
{
    m_filtra = false;
    if (!Marcada("Option3") || !m_janelaAutos)
        return FimRecolha::Normal;
    // The selection window follows the kind of the report window; one not built yet leaves every
    // line in the printout.
    const QString nome = m_janelaAutos->objectName() == QLatin1String("frmAutos") ? QStringLiteral("frmSeleccionarAutos")
                                                                                  : QStringLiteral("frmSelecionarAutos2");
    if (!WindowRegistry::isRegistered(nome))
        return FimRecolha::Normal;
    QPointer<ChildWindow> janela = WindowRegistry::create(nome);
    if (!janela)
        return FimRecolha::Normal;
    // The selection window needs its report window before Form_Load runs, as the load works on the
    // choice for that window.
    janela->setProperty("frm_Autos", QVariant::fromValue<QObject *>(m_janelaAutos.data()));
    // Loaded in direct-print mode, the window stores the offered choice at once and shows nothing.
    ChamaOperacao(janela, "Form_Load");
    if (!ImpressaoDirecta && janela) {
        // An arrow replaces whatever override cursor is in force while the user chooses. Override
        // cursors are stacked, so the restore after the dialog brings the earlier one back; the
        // two calls must stay paired.
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        ui::dialogHost().runModal(*janela);
        QGuiApplication::restoreOverrideCursor();
    }
    // Read before the window is closed below. A window that gives no valid answer counts as
    // cancelled, so a failed selection prints nothing rather than everything.
    const QVariant cancela = LePropriedade(janela, "Cancela");
    const bool cancelada = !cancela.isValid() || cancela.toBool();
    if (janela)
        janela->close();
    if (cancelada)
        return FimRecolha::Cancelada;
    m_filtra = filtraLinhas;
    return FimRecolha::Normal;
}

// Splits a description to the width between two column edges, less one column unit on either side,
// matching the indent at which DesenhaLinha writes it. When a paragraph is refused the user is
// told, and the returned pieces already hold a replacement text.
QStringList ImpressaoAutosMedicao::Divide(const QString &texto, int esquerda, int direita)
{
    const long limite = std::lround(e.Coluna(direita) - e.Coluna(esquerda) - 2 * e.UnidadeColuna());
    bool recusado = false;
    const QStringList partes = DivideTexto(texto, limite, [this](const QString &t) { return e.Largura(t); }, &recusado);
    if (recusado) {
        // The text after the last line break is shown as the refused paragraph. Without a line
        // break lastIndexOf gives -1, so the start is 0 and the whole text is shown.
        const QString paragrafo = texto.mid(texto.lastIndexOf(QLatin1Char('\n')) + 1);
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(525) + QLatin1Char('\n') + Linguagens2::Traduz(524)
                                           + QStringLiteral("\n\n") + paragrafo,
                                       MsgBoxCentrada::Ok);
    }
    return partes;
}

void ImpressaoAutosMedicao::ColocaDescricao(const QString &texto)
{
    const QStringList partes = Divide(texto, 2, 3);
    const bool negrito = Linha(i).Negrito;
    for (qsizetype j = 0; j < partes.size(); ++j) {
        if (partes[j] == ImprimirArtigos::MarcaParagrafo) {
            ++i;
            Linha(i).Negrito = negrito;
        } else if (j + 1 == partes.size() || partes[j + 1] == ImprimirArtigos::MarcaParagrafo) {
            // The last piece of a paragraph keeps its natural width; the pieces before it go
            // through AjustaTexto to fill the column.
            Linha(i).Texto[2] = partes[j];
        } else {
            // A line that cannot be widened prints as it is.
            Linha(i).Texto[2] = e.AjustaTexto(partes[j], 2);
            ++i;
            Linha(i).Negrito = negrito;
        }
    }
}

// Starts from an empty list and zero totals, so lines or sums of an earlier call cannot leak into
// this one.
FimRecolha ImpressaoAutosMedicao::PreparaLinhas()
{
    m_linhas.clear();
    m_totalCapitulo = m_totalGeral = 0;
    return m_tipo == Tipo::Resumo ? PreparaLinhasResumo() : PreparaLinhasArtigos();
}

FimRecolha ImpressaoAutosMedicao::PreparaLinhasResumo()
{
    Linha(1).Negrito = true;
    Linha(1).Texto[2] = Titulo();
    Linha(3).Negrito = true;
    Linha(3).Texto[2] = Linguagens2::Traduz(4134);
    i = 3;
    // The summary lists every chapter: the window only asks whether to go on.
    if (Seleccao(false) == FimRecolha::Cancelada)
        return FimRecolha::Cancelada;
    const int linhas = m_grelha.Rows();
    for (int r = 1; r < linhas; ++r) {
        // Counts against twice the number of rows, so collecting fills half of the progress bar
        // and ImprimeLinhas the rest.
        JanelaPrincipal::MostraProgresso(r, 2 * linhas);
        i += 2;
        Linha(i).Nivel = m_grelha.TextMatrix(r, 12).trimmed().toInt();
        Linha(i).Texto[1] = Listagens::SemMarcasNivel(m_grelha.TextMatrix(r, 2));
        ColocaDescricao(m_grelha.TextMatrix(r, 3));
        // Taken after ColocaDescricao, which may have grown the list and moved i; the figures
        // therefore stand beside the last line of the description.
        LinhaImpressao &l = Linha(i);
        const std::optional<double> orcamento = autosNumero(m_grelha.TextMatrix(r, 4));
        l.Texto[6] = Listagens::Moeda(m_grelha.TextMatrix(r, 4));
        // A value is shown only when it is not zero; its share only against a budget value.
        auto valor = [&](int coluna, int texto, int parte) {
            const std::optional<double> v = autosNumero(m_grelha.TextMatrix(r, coluna));
            if (!v || *v == 0)
                return;
            l.Texto[size_t(texto)] = Listagens::Moeda(*v);
            const QString p = autosParte(v, orcamento);
            l.Texto[size_t(parte)] = p.isEmpty() ? QString() : p + QLatin1Char('%');
        };
        // The grid column comes first, then the fields for the amount and its share. With a budget
        // of 200 and 50 in grid column 8, field 9 gets the amount 50 and field 8 gets 25 percent.
        valor(8, 9, 8);
        valor(9, 12, 11);
        valor(10, 15, 14);
    }
    i += 2;
    AdicionaTotal();
    NumeroLinhas = i;
    return FimRecolha::Normal;
}

// Writes the closing line of the summary and of the balance map from the window's own totals, then
// moves i one line on. The summary reads the accumulated amount and derives the balance; the map
// does the reverse. For the map, a budget of 1000 with a balance of 400 gives 600 accumulated, or
// 60 percent.
void ImpressaoAutosMedicao::AdicionaTotal()
{
    LinhaImpressao &l = Linha(i);
    l.Negrito = true;
    const double orcamento = Numero("PrecoTotal");
    double valorAuto = 0, acumulado = 0, saldo = 0;
    if (m_tipo == Tipo::Resumo) {
        l.Texto[2] = Linguagens2::Traduz(233) + QStringLiteral("  ");
        valorAuto = Numero("PrecoTotalAuto");
        acumulado = Numero("PrecoTotalAutoAcumulado");
        saldo = orcamento - acumulado;
    } else {
        l.Texto[2] = Linguagens2::Traduz(233) + QLatin1Char(' ');
        valorAuto = Numero("PrecoAuto");
        saldo = Numero("SaldoEsteAuto");
        acumulado = orcamento - saldo;
    }
    l.Texto[6] = Listagens::Moeda(orcamento);
    l.Texto[9] = Listagens::Moeda(valorAuto);
    l.Texto[12] = Listagens::Moeda(acumulado);
    l.Texto[15] = Listagens::Moeda(saldo);
    if (m_tipo == Tipo::Resumo) {
        // The summary's total shows only the amounts that are not zero, each with its share
        // (of zero when the budget total is zero).
        auto valor = [&l, orcamento](int texto, int parte, double v) {
            l.Texto[size_t(texto)].clear();
            if (v == 0)
                return;
            l.Texto[size_t(texto)] = Listagens::Moeda(v);
            l.Texto[size_t(parte)] =
                FuncoesPublicas::FormataNumero(orcamento != 0 ? v * 100 / orcamento : 0.0, 1) + QLatin1Char('%');
        };
        valor(9, 8, valorAuto);
        valor(12, 11, acumulado);
        valor(15, 14, saldo);
    } else {
        l.Texto[8] = autosParte(valorAuto, orcamento);
        l.Texto[11] = autosParte(acumulado, orcamento);
        l.Texto[14] = autosParte(saldo, orcamento);
    }
    ++i;
}

// Writes the chapter's total on line i, then moves four lines down, leaving three blank lines
// before what follows. The sum returns to zero so that the next chapter starts afresh; callers
// come here when it is not zero.
void ImpressaoAutosMedicao::AdicionaTotalCapitulo()
{
    LinhaImpressao &l = Linha(i);
    l.Negrito = true;
    l.TotalCapitulo = true;
    l.Texto[2] = Linguagens2::Traduz(4028);
    l.Texto[9] = Listagens::MoedaUnidades(m_totalCapitulo);
    i += 4;
    m_totalCapitulo = 0;
}

// Fills the figures of one article of a report. A row enters the chapter and general totals when
// both its price and its amount have text; otherwise the amount cell is copied as it stands and
// adds nothing.
void ImpressaoAutosMedicao::ValoresAuto(LinhaImpressao &l, int r)
{
    l.Texto[3] = m_grelha.TextMatrix(r, 4);
    l.Texto[4] = m_grelha.TextMatrix(r, 5);
    l.Texto[7] = m_grelha.TextMatrix(r, 13);
    const QString preco = m_grelha.TextMatrix(r, 7);
    const QString valor = m_grelha.TextMatrix(r, 14);
    // With two decimals, two amounts of 10.004 print as 10.00 each and add up to 20.00 here,
    // whereas adding the raw values would print 20.01.
    if (!preco.trimmed().isEmpty() && !valor.trimmed().isEmpty()) {
        // The totals add the amounts as printed, so a total always adds up with its lines.
        const qint64 parcela = Listagens::Unidades(valor);
        m_totalCapitulo += parcela;
        m_totalGeral += parcela;
        l.Texto[9] = Listagens::Moeda(valor);
    } else {
        l.Texto[9] = valor;
    }
    l.Texto[5] = Listagens::Moeda(preco);
}

// Fills one row of the balance map. For a quantity of 10, a price of 5 and a balance of 4, the
// budget is 50, the accumulated quantity 6 with 60 percent, its amount 30 unless the window states
// another, and the balance amount 20. The general total is not touched, because the map closes
// with the window's totals.
void ImpressaoAutosMedicao::ValoresMapaSaldo(LinhaImpressao &l, int r)
{
    l.Texto[3] = m_grelha.TextMatrix(r, 4);
    l.Texto[4] = m_grelha.TextMatrix(r, 5);
    l.Texto[7] = m_grelha.TextMatrix(r, 13);
    l.Texto[13] = m_grelha.TextMatrix(r, 15);
    const QString precoTexto = m_grelha.TextMatrix(r, 7);
    const std::optional<double> quantidade = autosNumero(l.Texto[4]);
    const std::optional<double> preco = autosNumero(precoTexto);
    const std::optional<double> medida = autosNumero(l.Texto[7]);
    const std::optional<double> saldo = autosNumero(l.Texto[13]);
    // Held in whole currency units of the last decimal, so the balance below is an exact
    // subtraction of the printed amounts. It is absent unless quantity and price are both numbers.
    const std::optional<qint64> orcamento =
        quantidade && preco ? std::optional<qint64>(Listagens::Unidades(*quantidade * *preco)) : std::nullopt;
    if (orcamento)
        l.Texto[6] = Listagens::MoedaUnidades(*orcamento);
    l.Texto[8] = autosParte(medida, quantidade);
    l.Texto[14] = autosParte(saldo, quantidade);
    // Nothing accumulated yet leaves the accumulated fields empty.
    const double acumulada = quantidade && saldo ? *quantidade - *saldo : 0.0;
    qint64 acumulado = 0;
    if (acumulada != 0) {
        l.Texto[10] = FuncoesPublicas::FormataQuantidade(acumulada, 5);
        l.Texto[11] = autosParte(acumulada, quantidade);
        if (preco) {
            acumulado = Listagens::Unidades(autosAcumuladoLinha(m_janelaAutos, r).value_or(acumulada * *preco));
            l.Texto[12] = Listagens::MoedaUnidades(acumulado);
        }
    }
    // The balance is what the budget amount leaves after the accumulated one: the line adds up.
    if (saldo && preco)
        l.Texto[15] = Listagens::MoedaUnidades(orcamento ? *orcamento - acumulado : Listagens::Unidades(*saldo * *preco));
    const QString valor = m_grelha.TextMatrix(r, 14);
    if (!valor.trimmed().isEmpty() && !precoTexto.trimmed().isEmpty()) {
        m_totalCapitulo += Listagens::Unidades(valor);
        l.Texto[9] = Listagens::Moeda(valor);
    } else {
        l.Texto[9] = valor;
    }
    l.Texto[5] = Listagens::Moeda(precoTexto);
}

void ImpressaoAutosMedicao::LimpaCapituloVazio(int inicioCapitulo, int inicioTitulo)
{
    // The heading that closed an empty chapter moves up, with every line of its description, to
    // two lines below the block of the last chapter total; the empty chapter goes.
    std::vector<LinhaImpressao> titulo;
    // The heading is copied out before the clearing, because its old lines lie inside the cleared
    // range and may coincide with the new ones.
    for (int k = inicioTitulo; k <= i; ++k)
        titulo.push_back(Linha(k));
    for (int k = inicioCapitulo; k <= i; ++k)
        Linha(k) = LinhaImpressao{};
    i = inicioCapitulo + 2;
    for (size_t k = 0; k < titulo.size(); ++k)
        Linha(i + int(k)) = titulo[k];
    i += int(titulo.size()) - 1;
}

// Builds the lines of the article report and of the balance map. A chapter's total can be written
// only when the next heading, or the end of the grid, is reached; inicioCapitulo remembers where
// the current chapter began so that one without a total can be removed when Option2 is chosen.
FimRecolha ImpressaoAutosMedicao::PreparaLinhasArtigos()
{
    const bool mapa = m_tipo == Tipo::MapaSaldo;
    const bool semVazios = Marcada("Option2");
    i = 2;
    int inicioCapitulo = 4;
    Linha(2).Negrito = true;
    Linha(2).Texto[2] = Titulo();
    if (Seleccao(true) == FimRecolha::Cancelada)
        return FimRecolha::Cancelada;
    const int linhas = m_grelha.Rows();
    for (int r = 2; r < linhas; ++r) {
        JanelaPrincipal::MostraProgresso(r, 2 * linhas);
        // The selection is indexed one below the grid row, so row 2 tests entry 1. A row left out
        // moves no line and adds nothing to the totals.
        if (m_filtra && !LinhasImprimir[r - 1])
            continue;
        i += 2;
        const bool negrito = autosNegrito(m_grelha.TextMatrix(r, 9));
        const int nivel = m_grelha.TextMatrix(r, 10).trimmed().toInt();
        // A chapter heading is a bold row of level 0. A level cell that is empty or not a number
        // also reads as 0.
        const bool cabecalho = negrito && nivel == 0;
        bool vazio = false;
        if (cabecalho && m_totalCapitulo != 0) {
            AdicionaTotalCapitulo();
            inicioCapitulo = i;
        } else if (cabecalho && semVazios && i > 4) {
            vazio = true;
        }
        const int inicioTitulo = i;
        Linha(i).Negrito = negrito;
        Linha(i).Nivel = nivel;
        Linha(i).Texto[1] = Listagens::SemMarcasNivel(m_grelha.TextMatrix(r, 2));
        ColocaDescricao(m_grelha.TextMatrix(r, 3));
        if (mapa)
            ValoresMapaSaldo(Linha(i), r);
        else
            ValoresAuto(Linha(i), r);
        if (vazio)
            LimpaCapituloVazio(inicioCapitulo, inicioTitulo);
    }
    if (mapa) {
        // A last line whose description begins with "arre" stays out of the map and of the last
        // chapter's total; the closing line keeps the window's totals.
        LinhaImpressao &ultima = Linha(i);
        QString descricao = ultima.Texto[2];
        while (descricao.startsWith(QLatin1Char(' ')))
            descricao.remove(0, 1);
        // The comparison is case sensitive; leading spaces were dropped above so that an indented
        // text still matches.
        if (descricao.startsWith(QLatin1String("arre"))) {
            m_totalCapitulo -= Listagens::Unidades(ultima.Texto[9]);
            for (QString &t : ultima.Texto)
                t.clear();
            i -= 2;
        }
    }
    i += 2;
    if (m_totalCapitulo != 0) {
        AdicionaTotalCapitulo();
    } else if (semVazios) {
        for (int k = inicioCapitulo; k <= i - 2; ++k)
            Linha(k) = LinhaImpressao{};
        i = inicioCapitulo + 2;
    }
    if (mapa) {
        AdicionaTotal();
    } else {
        // The report closes with the sum of its own printed amounts, not with the window's totals
        // as the map does.
        LinhaImpressao &l = Linha(i);
        l.Negrito = true;
        l.Texto[2] = Linguagens2::Traduz(217);
        l.Texto[9] = Listagens::MoedaUnidades(m_totalGeral);
        ++i;
    }
    NumeroLinhas = i;
    return FimRecolha::Normal;
}

// Draws the page heading and returns the height from which the caller places the rest: lines start
// five text heights below it and the vertical rules two above. Wrapped header texts push it down,
// so it can differ with the header's content and must be taken from each call.
double ImpressaoAutosMedicao::ImprimeCabecalho()
{
    print::PrintSurface &d = e.Documento();
    const std::array<QString, 15> &cab = m_contexto.cabecalho;
    e.ImprimeLogotipo(m_tipo == Tipo::Resumo);
    e.LetraNegrito();
    const double h = double(e.Altura(QStringLiteral("Abc")));
    const double m = d.TopMarginLines(MargemTopoImpressao, h);
    const int ultima = e.UltimaBorda();
    // Every line of the head takes the lines it needs, each after the first under the text after
    // its label, and the lines below it move down by them: L(k) is row k below them.
    QuebraTexto::Cabeca cabeca(d, e.Coluna(1), e.Coluna(ultima) - e.Coluna(1), m * h, h);
    auto L = [&cabeca](double k) { return cabeca.Y(k); };
    if (!LogotipoVisivel) {
        // The firm's name is written in its own size when there is no logo, and LetraNegrito is
        // called again because the rest of the heading is measured and written in the report's
        // bold font.
        d.SetFont(NomeFonteImpressao, 110, EstiloLetraImpressao + print::StyleBold, 0);
        cabeca.Linha(0, cab[0], QString(), QString(), double(e.Altura(QStringLiteral("Abc"))));
        e.LetraNegrito();
    }
    // A heading wider than its columns (a narrow paper, a long title in English) is narrowed
    // between their rules, clear of them.
    auto centra = [&](const QString &texto, int de, int ate, double y) {
        // One column unit is kept free in all, half at either side. In a column 100 wide with a
        // unit of 2, a text 120 wide is fitted into 98 and starts 1 inside the left rule.
        const double cabe = e.Coluna(ate) - e.Coluna(de) - e.UnidadeColuna();
        const double largura = std::min(double(e.Largura(texto)), cabe);
        d.TextOutFitted((e.Coluna(de) + e.Coluna(ate)) / 2 - largura / 2, y, texto, cabe);
    };
    auto regra = [&](double y) {
        d.MoveTo(e.Coluna(1), y);
        d.LineTo(e.Coluna(ultima), y);
    };
    // The reference and, beside it, the date.
    auto referencia = [&](double k) {
        // A reference that holds nothing but its label is passed on as empty.
        cabeca.LinhaDialogo(k, 5, cab[5] != QuebraTexto::Rotulo(5) ? cab[5] : QString(), cab[6]);
    };
    for (int k = 1; k <= 4; ++k)
        cabeca.LinhaDialogo(k + 2, k, cab[std::size_t(k)]);
    QStringList titulos;
    double r = 0;
    if (m_tipo == Tipo::MapaSaldo) {
        referencia(7);
        centra(Linguagens2::Traduz(4135), 4, 7, L(9.5));
        centra(Titulo(), 7, 10, L(9.5));
        centra(Linguagens2::Traduz(4129), 10, 13, L(9.5));
        centra(Linguagens2::Traduz(4114), 13, 16, L(9.5));
        const QString quant = Linguagens2::Traduz(3010), artigo = Linguagens2::Traduz(3012), pc = QStringLiteral("%");
        titulos = {Linguagens2::Traduz(3029), Linguagens2::Traduz(3021), Linguagens2::Traduz(3009), quant,
                   Linguagens2::Traduz(3011), artigo, quant, pc, artigo, quant, pc, artigo, quant, pc, artigo};
    } else {
        if (m_tipo == Tipo::Auto) {
            referencia(7.5);
            centra(Titulo(), 5, 8, L(10.5));
            regra(L(10));
            r = L(12);
            // Check2 must agree here with the widths from Bordas and the fields in DesenhaLinha:
            // without it the fourth column has zero width, so its title is empty and is skipped
            // below.
            titulos = Marcada("Check2")
                          ? QStringList{Linguagens2::Traduz(3029), Linguagens2::Traduz(3021), Linguagens2::Traduz(3009),
                                        Linguagens2::Traduz(4018), Linguagens2::Traduz(4019),
                                        Linguagens2::Traduz(3011), Linguagens2::Traduz(8675)}
                          : QStringList{Linguagens2::Traduz(3029), Linguagens2::Traduz(3021), Linguagens2::Traduz(3009),
                                        QString(), Linguagens2::Traduz(3010), Linguagens2::Traduz(3011),
                                        Linguagens2::Traduz(3012)};
            regra(r);
            for (int k = 1; k <= 7; ++k)
                if (!titulos[k - 1].isEmpty())
                    centra(titulos[k - 1], k, k + 1, r + h);
            regra(r + 3 * h);
            e.LetraNormal();
            return r;
        }
        referencia(7);
        centra(Titulo(), 4, 10, L(9.5));
        titulos = {Linguagens2::Traduz(3029), Linguagens2::Traduz(3021), Linguagens2::Traduz(9240),
                   Linguagens2::Traduz(4115), QStringLiteral("%"), Linguagens2::Traduz(4129),
                   QStringLiteral("%"), Linguagens2::Traduz(4114), QStringLiteral("%")};
    }
    d.SetPen(0, 40, 0);
    regra(L(9));
    d.SetPen(0, 0, 0);
    for (qsizetype k = 0; k < titulos.size(); ++k)
        centra(titulos[k], int(k) + 1, int(k) + 2, L(11) + 0.5 * h);
    regra(L(13));
    e.LetraNormal();
    return L(11);
}

// Closes a page: draws the vertical rules over the lines already written, the bottom rule, the
// footer text and the page number. It comes after the lines because the rules must reach down to
// where those ended.
void ImpressaoAutosMedicao::ImprimeRodape(double topo, double fundo)
{
    print::PrintSurface &d = e.Documento();
    const double h = double(e.Altura(QStringLiteral("AAAA")));
    const bool auto1 = m_tipo == Tipo::Auto;
    const bool mapa = m_tipo == Tipo::MapaSaldo;
    const int n = e.UltimaBorda();
    // The edges under a two-level heading start below it; the thick ones bound the groups.
    std::vector<int> divididas, grossas;
    int de = 0;
    if (auto1) {
        divididas = {6, 7};
        de = 5;
    } else if (mapa) {
        divididas = {5, 6, 8, 9, 11, 12, 14, 15};
        grossas = {1, 4, 7, 10, 13, 16};
        de = 4;
    } else {
        divididas = {5, 6, 7, 8, 9};
        grossas = {1, 4, 10};
        de = 4;
    }
    // Outside the summary a short page still has its rules drawn down to eight text heights from
    // the page's end; the summary's table stops right under its last line.
    if (m_tipo != Tipo::Resumo)
        fundo = std::max(fundo, d.PageHeight() - 8 * h);
    const double inicio = double(std::lround(topo + (mapa ? 65 : 0)));
    auto tem = [](const std::vector<int> &v, int k) { return std::find(v.begin(), v.end(), k) != v.end(); };
    for (int k = 1; k <= n; ++k) {
        if (!auto1)
            d.SetPen(0, tem(grossas, k) ? 40 : 1, 0);
        d.MoveTo(e.Coluna(k), tem(divididas, k) ? topo + 2 * h : inicio);
        d.LineTo(e.Coluna(k), fundo);
    }
    if (!auto1)
        d.SetPen(0, 1, 0);
    d.MoveTo(e.Coluna(de), topo + 2 * h);
    d.LineTo(e.Coluna(n), topo + 2 * h);
    if (!auto1)
        d.SetPen(0, 40, 0);
    d.MoveTo(e.Coluna(1), fundo);
    d.LineTo(e.Coluna(n), fundo);
    if (!auto1)
        d.SetPen(0, 1, 0);
    e.LetraNormal();
    const QString pagina = Linguagens2::Traduz(4016) + QString::number(e.NumeroPagina());
    long largura = 0, altura = 0;
    d.GetTextExtent(pagina, largura, altura);
    // The foot stands two text heights below the table in the article report and one in the other
    // layouts; the limits in ImprimeLinhas reserve that room.
    const double y = fundo + (auto1 ? 2 : 1) * double(altura);
    d.TextOut(e.Coluna(1), y, TextoRodape);
    d.TextOut(e.Coluna(n) - double(largura), y, pagina);
}

// Draws one prepared line at height y and leaves the surface in normal font, left aligned and,
// after a bold line, with a white background, as the next line and the foot expect.
void ImpressaoAutosMedicao::DesenhaLinha(const LinhaImpressao &linha, double y)
{
    print::PrintSurface &d = e.Documento();
    const double u = e.UnidadeColuna();
    if (linha.Negrito) {
        e.LetraNegrito();
        d.BackColor(linha.TotalCapitulo ? print::White : autosCinzento);
    }
    // An article's code or a unit wider than its column ("mês" in bold on a narrow paper) is
    // narrowed between the column's rules rather than crossed by the next one.
    auto esquerda = [&](int coluna, const QString &texto) {
        if (!texto.isEmpty() && texto != QLatin1String(" "))
            e.EscreveNaColuna(e.Coluna(coluna) + u, y, texto, e.Coluna(coluna + 1) - e.Coluna(coluna) - 2 * u);
    };
    // Descriptions are written without fitting because ColocaDescricao has already split them to
    // the column's width.
    esquerda(1, linha.Texto[1]);
    if (!linha.Texto[2].isEmpty())
        d.TextOut(e.Coluna(2) + u, y, linha.Texto[2]);
    if (m_tipo != Tipo::Resumo)
        esquerda(3, linha.Texto[3]);
    // Right alignment is switched on at the first figure that has text and undone once at the end,
    // so a line without figures leaves the alignment alone.
    bool direita = false;
    auto aDireita = [&](int borda, const QString &texto, double recuo) {
        if (texto.isEmpty())
            return;
        if (!direita)
            d.TextAlign(print::AlignRight);
        direita = true;
        // A figure wider than its column (a large amount with its currency on a narrow paper)
        // is narrowed between the column's rules rather than run into the next.
        e.EscreveNaColuna(e.Coluna(borda) - recuo, y, texto, e.Coluna(borda) - e.Coluna(borda - 1) - 2 * recuo);
    };
    switch (m_tipo) {
    case Tipo::Auto:
        if (Marcada("Check2"))
            aDireita(5, linha.Texto[4], u);
        aDireita(6, linha.Texto[7], u);
        aDireita(7, linha.Texto[5], u);
        aDireita(8, linha.Texto[9], u);
        break;
    case Tipo::MapaSaldo:
        // In the map, field k belongs to column k and is aligned to that column's right edge, k +
        // 1.
        for (int k = 4; k <= 15; ++k)
            aDireita(k + 1, linha.Texto[size_t(k)], 0.7 * u);
        break;
    case Tipo::Resumo: {
        // The fields hold a share before its amount, but the summary shows the amount first, hence
        // 9 before 8, 12 before 11 and 15 before 14.
        const int textos[] = {6, 9, 8, 12, 11, 15, 14};
        for (int k = 0; k < 7; ++k)
            aDireita(k + 4, linha.Texto[size_t(textos[k])], 0.7 * u);
        break;
    }
    }
    if (direita)
        d.TextAlign(print::AlignLeft);
    if (linha.Negrito) {
        e.LetraNormal();
        d.BackColor(print::White);
    }
}

// Draws the collected lines from 1 to NumeroLinhas, opening and closing pages as it goes. The
// heading is drawn when a line is about to be written, not when the page is changed.
void ImpressaoAutosMedicao::ImprimeLinhas()
{
    print::PrintSurface &d = e.Documento();
    e.LetraNormal();
    const double h = double(e.Altura(QStringLiteral("Abc")));
    // A page closes on the line past the limit, and its foot follows that line (the report's a
    // line further down): the foot's last line keeps inside the printable area.
    const double limite = std::min(d.PageHeight() - (m_tipo == Tipo::Auto ? 8 : 4) * h,
                                   d.PrintableArea().bottom() - (m_tipo == Tipo::Auto ? 4 : 3) * h);
    bool abre = true;
    double y0 = 0, y = 0;
    const int ultimaEscrita = Listagens::UltimaLinhaEscrita(m_linhas, NumeroLinhas);
    for (int n = 1; n <= NumeroLinhas; ++n) {
        // The collection filled the first half of the bar; the pages fill the second.
        JanelaPrincipal::MostraProgresso(NumeroLinhas + n, 2 * NumeroLinhas);
        if (abre) {
            y0 = double(std::lround(ImprimeCabecalho() + 5 * h));
            y = y0;
            abre = false;
        }
        // NumeroLinhas can be one past the last line held, since the closing total moves i on
        // after writing; such a line just takes up its height.
        if (size_t(n) < m_linhas.size())
            DesenhaLinha(m_linhas[size_t(n)], y);
        y += h;
        // A page is closed only when another line with a text follows: no page holds a footer
        // alone.
        if (y > limite && n < ultimaEscrita) {
            ImprimeRodape(y0 - 7 * h, y);
            e.NovaPagina();
            abre = true;
        }
    }
    ImprimeRodape(y0 - 7 * h, y);
}

} // namespace

// Gives the column edges as running sums of the widths, the first width being the left margin: 6,
// 10, 40 become edges at 6, 16 and 56. One edge more than there are columns is needed, so 10, 16
// and 8 edges bound 9, 15 and 7 columns; titles and drawing code count on these numbers.
std::vector<double> Bordas(Tipo tipo, bool quantidadeTotal, bool moedaLocal)
{
    std::vector<double> larguras;
    switch (tipo) {
    case Tipo::Resumo:
        larguras = {6, 10, 40, 14, 14, 8, 14, 8, 14, 8};
        break;
    case Tipo::MapaSaldo:
        larguras = moedaLocal ? std::vector<double>{3, 6, 27, 4, 7, 11, 12, 7, 4, 13, 7, 4, 13, 7, 4, 13}
                              : std::vector<double>{4, 8, 33, 4, 8, 9, 9, 8, 5, 9, 8, 5, 9, 8, 5, 9};
        break;
    case Tipo::Auto:
        // The total-quantity layout has no local-currency variant.
        larguras = quantidadeTotal ? std::vector<double>{10, 12, 57, 5, 12, 12, 15, 15}
                   : moedaLocal    ? std::vector<double>{13, 11, 56, 5, 0, 13, 17, 20}
                                   : std::vector<double>{13, 13, 60, 5, 0, 13, 16, 15};
        break;
    }
    std::vector<double> bordas;
    double x = 0;
    for (double largura : larguras)
        bordas.push_back(x += largura);
    return bordas;
}

// Splits a text into pieces no wider than limite as measured by medida. A refused paragraph is
// recognised by a non-null string, not by its content, and is reported through recusado when the
// caller passes one.
QStringList DivideTexto(const QString &texto, long limite, const std::function<long(const QString &)> &medida,
                        bool *recusado)
{
    QString longa;
    QStringList partes = ImprimirArtigos::DivideTexto(texto, limite, medida, &longa);
    if (recusado)
        *recusado = !longa.isNull();
    if (longa.isNull())
        return partes;
    // The paragraphs before the refused one still print; the refusal stands in its place.
    const qsizetype corte = texto.lastIndexOf(QLatin1Char('\n'));
    partes = corte >= 0 ? ImprimirArtigos::DivideTexto(texto.left(corte + 1), limite, medida) : QStringList{};
    // A closing piece that is not a paragraph marker is dropped, so that the refusal text takes
    // its place. A text without line breaks yields the refusal text alone.
    if (!partes.isEmpty() && partes.last() != ImprimirArtigos::MarcaParagrafo)
        partes.removeLast();
    partes << Linguagens2::Traduz(526);
    return partes;
}

// Runs one printout from finding its window to the preview. A missing grid is thrown as a
// translated failure before any setting is touched. After a cancelled selection the dialog is
// closed and the report window reloaded; after a completed printout neither is done.
void Imprimir(RegistoRelatorios::ContextoImpressao &contexto, bool resumo)
{
    QObject *origem = contexto.origem.data();
    const QVariant frm = contexto.dialogo ? contexto.dialogo->property("frm") : QVariant();
    QObject *janelaDialogo = frm.isValid() ? frm.value<QObject *>() : nullptr;
    // The report window: the editor that asked, or the one the dialog holds; a summary reads its
    // own grid and hands its editor, when it has one, to the selection window.
    QObject *janelaAutos = nullptr;
    if (!resumo && origem
        && (origem->objectName() == QLatin1String("frmAutos2") || origem->objectName() == QLatin1String("frmAutos")))
        janelaAutos = origem;
    else
        janelaAutos = janelaDialogo;
    if (!resumo && !janelaAutos)
        janelaAutos = WindowRegistry::find(QStringLiteral("frmAutos"));
    QPointer<QWidget> fonte = qobject_cast<QWidget *>(resumo ? origem : janelaAutos);
    QPointer<ui::FlexGrid> grelha = fonte ? fonte->findChild<ui::FlexGrid *>(QStringLiteral("MSFG")) : nullptr;
    if (!grelha)
        throw Linguagens2::FalhaTraduzida(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
    QPointer<QObject> janelaAutosGuardada = janelaAutos;
    // The number shown by the window itself takes precedence; the global one serves when the
    // window does not give any.
    const QVariant mostrado = LePropriedade(fonte, "AutoMostrado");
    const int numeroAuto = mostrado.isValid() ? mostrado.toInt() : AutoActual;

    const bool saldo = Listagens::OpcaoMarcada(contexto.dialogo, "Check3");
    const Tipo tipo = resumo ? Tipo::Resumo : saldo ? Tipo::MapaSaldo : Tipo::Auto;
    bool parou = false;
    {
        // Built before the first change to the print settings and confined to this block, so that
        // settings, drawing and grid are restored before the report window is reloaded below, and
        // also when an exception leaves the block.
        GuardaImpressaoAutos guarda(fonte, grelha);
        if (saldo)
            OrientacaoPagina = 1;
        // The orientation goes on the job before the document begins.
        contexto.superficie->PageOrientation(saldo ? print::Landscape : print::Portrait);
        Listagens::DefinicoesListagem definicoes;
        definicoes.tituloJanelaFixo =
            Linguagens2::Traduz(resumo ? 14170 : 14171) + QLatin1Char(' ')
            + QString::number(numeroAuto);
        definicoes.bordas = Bordas(tipo, Listagens::OpcaoMarcada(contexto.dialogo, "Check2"), MoedaLocal);
        if (tipo != Tipo::Resumo)
            definicoes.colunaUnidade = 3;
        // One report justifies its lines a column unit short of the others.
        definicoes.recuo = tipo == Tipo::Auto ? 3.0 : 2.0;
        // Set before the engine is created and started, so that it begins with this report's font
        // and size; the guard returns the previous ones.
        NomeFonteImpressao = QString::fromLatin1(autosFonte);
        TamanhoLetraImpressao = autosTamanho;
        contexto.tamanhoLetra = autosTamanho;
        MotorListagem e(definicoes, contexto);
        e.Inicia();
        ImpressaoAutosMedicao impressao(contexto, tipo, e, *grelha, resumo ? origem : janelaAutos, janelaAutos,
                                        numeroAuto);
        if (saldo) {
            // The balance map's columns are narrow: a tenth smaller.
            TamanhoLetraImpressao = autosTamanho * 0.9;
            e.TamanhoLetra(TamanhoLetraImpressao);
            e.LetraNormal();
        }
        if (impressao.PreparaLinhas() == FimRecolha::Cancelada) {
            parou = true;
        } else {
            impressao.ImprimeLinhas();
            e.Documento().DoPrintPreview();
        }
    }
    if (!parou)
        return;
    if (contexto.dialogo)
        QMetaObject::invokeMethod(contexto.dialogo, "close", Qt::QueuedConnection);
    // The report window is given back reloaded, its grid shown; a summary printed without an
    // editor behind it has none.
    if (janelaAutosGuardada) {
        ChamaOperacao(janelaAutosGuardada, "Actualizar");
        // Looked up in the report window after the reload. For a summary, the grid used above
        // belongs to another window.
        if (auto *g = janelaAutosGuardada->findChild<ui::FlexGrid *>(QStringLiteral("MSFG")))
            g->setVisible(true);
    }
}

// Registers one variant without an option for each key, since the choice between article report
// and balance map is made from Check3 when printing. The empty guard leaves the key's usual one in
// force, and BackColor is declared because DesenhaLinha shades bold lines with it.
void Regista()
{
    using RegistoRelatorios::Entrada;
    const auto relatorio = [](bool resumo) {
        return [resumo](RegistoRelatorios::ContextoImpressao &c) { Imprimir(c, resumo); };
    };
    for (const char *chave : {"Autos2", "Autos"})
        RegistoRelatorios::Regista(QString::fromLatin1(chave), Entrada{{{{}, relatorio(false), {QStringLiteral("BackColor")}}}, {}});
    RegistoRelatorios::Regista(QStringLiteral("ResumoAutos"), Entrada{{{{}, relatorio(true), {QStringLiteral("BackColor")}}}, {}});
}

} // namespace ImprimirAutos
