/*
 * Turns the rows of editor grids into printed listings of resources, activities, articles, direct
 * prices and the budget summary. A printing function opens an OrigemListagem on its editor, gives
 * a column layout to a MotorListagem, fills print lines through a running index i, then sets
 * NumeroLinhas and calls Imprime. Grouped listings share listagemPorGrupos, and the detailed ones
 * add component lines from MotorPrecos. Group and grand totals are summed as whole currency units
 * in qint64. RegistaListagens ties the report names and dialog options to these functions.
 */
#include "printing/listings/Listagens.h"

#include "budget/list/ListaArtigosTexto.h"
#include "budget/engine/MotorPrecos.h"
#include "common/ChildWindow.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "printing/budget/ImprimirArtigos.h"
#include "printing/budget/ImprimirMed.h"
#include "printing/listings/MotorListagem.h"

#include <QPointer>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace Listagens {

namespace {

// The editor a listing reads: the window that asked for the printout when it is that editor,
// else its open instance, else one made hidden for this printout and closed after it. The grid
// does not redraw while it is read, and everything the printout changed is put back however the
// printout ends.
class OrigemListagem
{
public:
    OrigemListagem(const RegistoRelatorios::ContextoImpressao &contexto, const QString &nome)
    {
        // A requesting window with another object name, or an object that is no widget, leaves
        // m_janela null, and the search goes on with the registry.
        QObject *origem = contexto.origem.data();
        if (origem && origem->objectName() == nome)
            m_janela = qobject_cast<QWidget *>(origem);
        if (!m_janela)
            m_janela = WindowRegistry::find(nome);
        if (!m_janela) {
            m_janela = WindowRegistry::create(nome);
            // Set only when creation gave a window, so the destructor never deletes an editor the
            // user had open.
            m_criada = !m_janela.isNull();
        }
        if (m_janela)
            m_grelha = m_janela->findChild<ui::FlexGrid *>(QStringLiteral("MSFG"));
        if (!m_grelha) {
            // The destructor does not run when a constructor throws, so a window made here has to
            // be deleted before the throw.
            if (m_criada)
                delete m_janela.data();
            throw Linguagens2::FalhaTraduzida(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
        }
        // A new window has its "Actualizar" operation called before anything is read; one that was
        // already open is read as it stands.
        if (m_criada)
            ChamaOperacao(m_janela, "Actualizar");
        // Remembered rather than assumed true, because the editor may already have had redrawing
        // switched off.
        m_redraw = m_grelha->Redraw();
        m_grelha->setRedraw(false);
    }
    // The grid gets its redraw state back before the window is deleted, since it is a child of
    // that window and goes with it. The progress bar is reset only if this reading used it.
    ~OrigemListagem()
    {
        if (m_progresso)
            JanelaPrincipal::MostraProgresso(0, 0);
        if (m_grelha)
            m_grelha->setRedraw(m_redraw);
        if (m_criada && m_janela)
            delete m_janela.data();
    }
    // A copy would restore the grid and delete the created window a second time.
    OrigemListagem(const OrigemListagem &) = delete;
    OrigemListagem &operator=(const OrigemListagem &) = delete;

    const ui::FlexGrid &Grelha() const { return *m_grelha; }
    QWidget *Janela() const { return m_janela; }
    int Linhas() const { return m_grelha->Rows(); }
    QString Texto(int r, int c) const { return m_grelha->TextMatrix(r, c); }
    // Row feito read: the reading takes the first half of the bar, the page loop the second.
    void Progresso(int feito)
    {
        m_progresso = true;
        // The grid's first row holds headings, so 101 rows are 100 to read and the maximum is 200;
        // the last row read then gives 100 of 200. The lower bound of 1 keeps the maximum above
        // zero for a grid without data rows.
        JanelaPrincipal::MostraProgresso(feito, 2 * std::max(1, Linhas() - 1));
    }
    bool ProgressoVisivel() const { return m_progresso; }

private:
    QPointer<QWidget> m_janela;
    ui::FlexGrid *m_grelha = nullptr;
    bool m_criada = false;
    bool m_redraw = true;
    bool m_progresso = false;
};

double listagemValor(const QString &texto)
{
    // Text that is no number counts as 0.
    return Valor(texto).value_or(0.0);
}

QString listagemTituloTipo()
{
    // Filters 0 to 4 take texts 3034 to 3038, so filter 2 gives 3036; a filter outside that range
    // gives an empty title instead of an unrelated text.
    return OpcaoFiltro >= 0 && OpcaoFiltro <= 4 ? Linguagens2::Traduz(3034 + OpcaoFiltro) : QString();
}

// A component of a composition with the texts its composition editor shows.
void listagemComponente(LinhaImpressao &linha, int primeiro, const MotorPrecos::LinhaActividade &l)
{
    // An activity used as a component is marked "Ac" whatever its tipo. Types 0 to 4 take texts
    // 3001 to 3005, and another type leaves the mark empty.
    const QString tipo = l.actividade ? QStringLiteral("Ac")
                         : l.tipo >= 0 && l.tipo <= 4 ? Linguagens2::Traduz(3001 + l.tipo)
                                                      : QString();
    // Converts the stored price by the currency divisor: a preco of 10 with a divisor of 4 gives
    // 2.5. A divisor of 0 prints a price of 0 instead of dividing by it.
    const double unitario = DivisorMoeda != 0 ? l.preco / DivisorMoeda : 0;
    // Five neighbouring columns are filled from primeiro on. The article listing passes 3 and gets
    // Texto[3] to Texto[7]; the activity listing passes 2 and gets Texto[2] to Texto[6]. A change
    // to a layout's columns must keep this order.
    linha.Texto[size_t(primeiro)] = QStringLiteral("   ") + tipo + QStringLiteral(" - ") + l.nome;
    linha.Texto[size_t(primeiro) + 1] = l.unidade;
    linha.Texto[size_t(primeiro) + 2] = ListaArtigosTexto::Simples(l.quantidade);
    linha.Texto[size_t(primeiro) + 3] = ListaArtigosTexto::Moeda(unitario);
    // Multiplies the unformatted unit price, so the rounding of the price text beside it does not
    // enter the amount.
    linha.Texto[size_t(primeiro) + 4] = ListaArtigosTexto::Moeda(unitario * l.quantidade);
}

DefinicoesListagem definicoesResumo()
{
    DefinicoesListagem d;
    d.tituloJanela = 4022;
    // There is one edge more than there are titles, since a column lies between two neighbouring
    // edges: here 14 to 32, 32 to 107 and 107 to 139. The other layouts keep the same relation.
    d.bordas = {14, 32, 107, 139};
    d.titulos = {3029, 3021, 4020};
    // The first value of each pair is the index in Texto that the printing function fills, so the
    // two must be changed together.
    d.colunas = {{1, false}, {2, false}, {3, true}};
    d.resumo = true;
    return d;
}

DefinicoesListagem definicoesRecursos(bool baseDados)
{
    DefinicoesListagem d;
    d.tituloJanela = 4015;
    // The price database's listing stops at the price: four columns from Texto[2] to Texto[5],
    // against six up to Texto[7] for the budget, which adds quantity and cost.
    if (baseDados) {
        d.bordas = {14, 30, 110, 117, 139};
        d.titulos = {3020, 3030, 3009, 3011};
        d.colunaUnidade = 3;
        d.colunas = {{2, false}, {3, false}, {4, false}, {5, true}};
        d.linhasCabecalho = 1;
    } else {
        d.bordas = {14, 27, 87, 92, 105, 122, 139};
        d.titulos = {3020, 3030, 3009, 3010, 3011, 3012};
        d.colunaUnidade = 3;
        d.colunas = {{2, false}, {3, false}, {4, false}, {5, true}, {6, true}, {7, true}};
    }
    return d;
}

DefinicoesListagem definicoesActividades(bool baseDados, bool descriminadas)
{
    DefinicoesListagem d;
    d.tituloJanela = 4017;
    // This layout skips Texto[4] and Texto[5], which is why ImprimirActividadesBD puts its price
    // into Texto[6].
    if (baseDados && !descriminadas) {
        d.bordas = {14, 104, 109, 139};
        d.titulos = {3046, 3009, 3012};
        d.colunaUnidade = 2;
        d.colunas = {{2, false}, {3, false}, {6, true}};
    } else {
        d.bordas = {14, 81, 86, 99, 119, 139};
        d.titulos = {descriminadas ? 3008 : 3046, 3009, 3010, 3011, 3012};
        d.colunaUnidade = 2;
        d.colunas = {{2, false}, {3, false}, {4, true}, {5, true}, {6, true}};
    }
    if (baseDados)
        d.linhasCabecalho = 1;
    if (descriminadas) {
        // Goes with the FimBloco marks that listagemActividadesDescriminadas sets on the title and
        // on the last line of each activity.
        d.porBloco = true;
        if (!baseDados) {
            // This listing's title is the same in every language.
            d.tituloJanela = 0;
            d.tituloJanelaFixo = Linguagens2::Traduz(14172);
        }
    }
    return d;
}

// The rows of a grouped editor, in grid order: the first group's heading on line i, each row two
// lines below the line before, and at every change of group name (exact, case counts) the old
// group's closing line, where the listing has one, then the new group's heading. Returns the last
// row's last line; i is left untouched for an editor without rows.
int listagemPorGrupos(const OrigemListagem &origem, int i, const std::function<void(int &, const QString &)> &adicionaGrupo,
                      const std::function<void(int &, const QString &)> &fechaGrupo,
                      const std::function<void(int &, int)> &colocaLinha)
{
    // With one row the grid has headings alone, and there would be no row 1 to take the first
    // group name from.
    if (origem.Linhas() <= 1)
        return i;
    QString grupo = origem.Texto(1, 1);
    adicionaGrupo(i, grupo);
    i -= 2;
    for (int r = 1; r < origem.Linhas(); ++r) {
        i += 2;
        const QString nomeGrupo = origem.Texto(r, 1);
        if (nomeGrupo != grupo) {
            if (fechaGrupo)
                fechaGrupo(i, origem.Texto(r - 1, 1));
            // Rows are compared with the row before only, so a name that returns after another
            // group opens a second group.
            grupo = nomeGrupo;
            adicionaGrupo(i, grupo);
        }
        // Takes i by reference: a text that needs more lines moves i on, and the rows after it
        // follow.
        colocaLinha(i, r);
    }
    return i;
}

// A group heading of the activity listings.
std::function<void(int &, const QString &)> listagemGrupoActividades(MotorListagem &e)
{
    // The returned function holds a reference to the engine and may be called only while e exists;
    // the callers use it within a single listagemPorGrupos call.
    return [&e](int &i, const QString &nome) {
        e.Linha(i).Negrito = true;
        e.Linha(i).Texto[2] = Linguagens2::Traduz(4023) + QLatin1Char(' ') + nome;
        i += 2;
    };
}

} // namespace

void ImprimirResumo(RegistoRelatorios::ContextoImpressao &contexto)
{
    // Declared before the engine and so destroyed after it; the grid is restored, or the hidden
    // window deleted, once printing is over.
    OrigemListagem origem(contexto, QStringLiteral("frmResumo"));
    MotorListagem e(definicoesResumo(), contexto);
    e.Inicia();

    e.Linha(2).Negrito = true;
    e.Linha(2).Texto[2] = Linguagens2::Traduz(3031);
    int i = 3;
    for (int r = 1; r < origem.Linhas(); ++r) {
        i += 2;
        e.Linha(i).Texto[1] = origem.Texto(r, 2);
        // ColocaTexto returns the line to go on with. The number in Texto[1] stays where the
        // description starts, and the amount goes on the returned line.
        i = e.ColocaTexto(i, 2, origem.Texto(r, 3), 2, 3);
        const QString total = origem.Texto(r, 4);
        if (!total.isEmpty()) {
            // The spaces after an amount indent it by chapter level, as on the screen.
            qsizetype espacos = 0;
            while (espacos < total.size() && total[total.size() - 1 - espacos] == QLatin1Char(' '))
                ++espacos;
            // Trailing spaces that Moeda leaves are cut first, so the indent depends on the
            // counted ones alone: two spaces on the screen become three here, none becomes one.
            QString moeda = Moeda(total);
            while (moeda.endsWith(QLatin1Char(' ')))
                moeda.chop(1);
            e.Linha(i).Texto[3] = moeda + QString(espacos + 1, QLatin1Char(' '));
        }
    }
    i += 2;

    // The property may hold text or a number. Text goes through the same parsing as typed values,
    // and a value that cannot be read gives a total of 0.
    const QVariant guardado = origem.Janela()->property("PrecoTotal");
    const double precoTotal = guardado.typeId() == QMetaType::QString ? listagemValor(guardado.toString())
                                                                       : guardado.toDouble();
    LinhaImpressao &total = e.Linha(i);
    total.Negrito = true;
    total.Texto[2] = Linguagens2::Traduz(4021);
    total.Texto[3] = Moeda(precoTotal);
    ++i;
    // A rate that is no number prints no VAT lines rather than a VAT of 0.
    const std::optional<double> taxa = OpcaoMarcada(contexto.dialogo, "Check5")
                                           ? Valor(TextoDialogo(contexto.dialogo, "Text2"))
                                           : std::nullopt;
    if (taxa) {
        ++i;
        LinhaImpressao &iva = e.Linha(i);
        iva.Negrito = true;
        iva.Texto[2] = Linguagens2::Traduz(5098) + QStringLiteral(" (")
                       + FuncoesPublicas::regionalSettingsNumeros().toString(*taxa, 'g', 15) + QStringLiteral("%):");
        // Tax and total are added as whole units, so no binary fraction enters the sum: in a
        // currency with two decimals, 10000 units and a tax of 2300 print as 123.00.
        const qint64 total = Unidades(precoTotal), imposto = IvaUnidades(total, *taxa);
        iva.Texto[3] = MoedaUnidades(imposto);
        i += 2;
        LinhaImpressao &comIva = e.Linha(i);
        comIva.Negrito = true;
        comIva.Texto[2] = Linguagens2::Traduz(233) + QLatin1Char(':');
        comIva.Texto[3] = MoedaUnidades(total + imposto);
        ++i;
    }
    // i stands one line past the last one written, with or without the VAT lines.
    e.NumeroLinhas = i;
    e.Imprime();
}

void ImprimirRecursos(RegistoRelatorios::ContextoImpressao &contexto)
{
    OrigemListagem origem(contexto, QStringLiteral("frmRecursos"));
    MotorListagem e(definicoesRecursos(false), contexto);
    e.Inicia();

    const QString titulo = listagemTituloTipo();
    qint64 totalGrupo = 0, totalGeral = 0; // units of the currency's last decimal
    e.Linha(2).Negrito = true;
    e.Linha(2).Texto[3] = titulo;
    auto adicionaGrupo = [&](int &i, const QString &nome) {
        e.Linha(i).Negrito = true;
        e.Linha(i).Texto[3] = Linguagens2::Traduz(3007) + QLatin1Char(' ') + nome;
        i += 2;
    };
    auto adicionaTotalGrupo = [&](int &i, const QString &nome) {
        e.Linha(i).Negrito = true;
        e.Linha(i).Texto[3] = Linguagens2::Traduz(4013) + nome + QLatin1Char(':');
        e.Linha(i).Texto[7] = MoedaUnidades(totalGrupo);
        i += 3;
        // Cleared once printed, so the next group's rows start from zero; totalGeral runs on
        // across the groups.
        totalGrupo = 0;
    };
    auto colocaLinha = [&](int &i, int r) {
        e.Linha(i).Texto[1] = origem.Texto(r, 1);
        // Grid and print columns are ordered differently: grid column 7 goes to Texto[2], and
        // columns 3 to 6 go to Texto[4] to Texto[7].
        e.Linha(i).Texto[2] = origem.Texto(r, 7);
        i = e.ColocaTexto(i, 3, origem.Texto(r, 2), 2, 3);
        // Taken after ColocaTexto because i may have moved; the values belong on the line it
        // returned.
        LinhaImpressao &linha = e.Linha(i);
        linha.Texto[4] = origem.Texto(r, 3);
        linha.Texto[5] = origem.Texto(r, 4);
        linha.Texto[6] = origem.Texto(r, 5);
        linha.Texto[7] = origem.Texto(r, 6);
        if (!linha.Texto[7].isEmpty()) {
            // Both totals add the costs as printed.
            totalGrupo += Unidades(linha.Texto[7]);
            totalGeral += Unidades(linha.Texto[7]);
            // Done after the sums, which read the grid's own text. An empty cost adds nothing and
            // stays empty.
            linha.Texto[7] = Moeda(linha.Texto[7]);
        }
        linha.Texto[6] = Moeda(linha.Texto[6]);
    };
    int i = listagemPorGrupos(origem, 5, adicionaGrupo, adicionaTotalGrupo, colocaLinha);
    if (origem.Linhas() > 1) {
        i += 2;
        adicionaTotalGrupo(i, origem.Texto(origem.Linhas() - 1, 1));
        e.Linha(i).Negrito = true;
        e.Linha(i).Texto[3] = Linguagens2::Traduz(4014) + titulo + QLatin1Char(':');
        e.Linha(i).Texto[7] = MoedaUnidades(totalGeral);
        ++i;
    }
    e.NumeroLinhas = i;
    e.Imprime();
}

void ImprimirRecursosBD(RegistoRelatorios::ContextoImpressao &contexto)
{
    OrigemListagem origem(contexto, QStringLiteral("frmRecursosBD"));
    MotorListagem e(definicoesRecursos(true), contexto);
    e.Inicia();

    e.Linha(2).Negrito = true;
    e.Linha(2).Texto[3] = listagemTituloTipo() + QStringLiteral(" - ") + Linguagens2::Traduz(4033);
    auto adicionaGrupo = [&](int &i, const QString &nome) {
        e.Linha(i).Negrito = true;
        e.Linha(i).Texto[3] = Linguagens2::Traduz(4023) + QLatin1Char(' ') + nome;
        i += 2;
    };
    // Nothing is summed in this listing, so the closing line carries a text without an amount.
    auto adicionaFimGrupo = [&](int &i, const QString &nome) {
        e.Linha(i).Negrito = true;
        e.Linha(i).Texto[3] = Linguagens2::Traduz(4034) + QLatin1Char(' ') + nome;
        i += 3;
    };
    auto colocaLinha = [&](int &i, int r) {
        e.Linha(i).Texto[1] = origem.Texto(r, 1);
        e.Linha(i).Texto[2] = origem.Texto(r, 6);
        i = e.ColocaTexto(i, 3, origem.Texto(r, 2), 2, 3);
        e.Linha(i).Texto[4] = origem.Texto(r, 3);
        e.Linha(i).Texto[5] = Moeda(origem.Texto(r, 5));
    };
    int i = listagemPorGrupos(origem, 5, adicionaGrupo, adicionaFimGrupo, colocaLinha);
    // The last group has no following group to trigger its closing line, so it is written here.
    if (origem.Linhas() > 1) {
        i += 2;
        adicionaFimGrupo(i, origem.Texto(origem.Linhas() - 1, 1));
    }
    e.NumeroLinhas = i;
    e.Imprime();
}

void ImprimirPrecosDirectos(RegistoRelatorios::ContextoImpressao &contexto)
{
    OrigemListagem origem(contexto, QStringLiteral("frmPrecosDirectos"));
    DefinicoesListagem d;
    d.tituloJanela = 4031;
    d.bordas = {14, 104, 139};
    d.titulos = {3021, 3012};
    d.colunas = {{1, false}, {2, true}};
    MotorListagem e(d, contexto);
    e.Inicia();

    qint64 total = 0; // units of the currency's last decimal
    e.Linha(2).Negrito = true;
    e.Linha(2).Texto[1] = Linguagens2::Traduz(3039);
    int i = 3;
    if (origem.Linhas() > 1) {
        for (int r = 1; r < origem.Linhas(); ++r) {
            i += 2;
            i = e.ColocaTexto(i, 1, origem.Texto(r, 1), 1, 2);
            const QString valor = origem.Texto(r, 2);
            // A row without a price prints its text alone and leaves the total unchanged.
            if (!valor.isEmpty()) {
                total += Unidades(valor);
                e.Linha(i).Texto[2] = Moeda(valor);
            }
        }
        i += 2;
        e.Linha(i).Negrito = true;
        e.Linha(i).Texto[1] = Linguagens2::Traduz(4032);
        e.Linha(i).Texto[2] = MoedaUnidades(total);
        ++i;
    }
    e.NumeroLinhas = i;
    e.Imprime();
}

void ImprimirActividades(RegistoRelatorios::ContextoImpressao &contexto)
{
    OrigemListagem origem(contexto, QStringLiteral("frmActividades"));
    MotorListagem e(definicoesActividades(false, false), contexto);
    e.Inicia();

    qint64 totalGrupo = 0; // units of the currency's last decimal
    e.Linha(2).Negrito = true;
    e.Linha(2).Texto[2] = Linguagens2::Traduz(3053);
    // Group totals are the only sums here; unlike the resource listing, this one has no grand
    // total.
    auto adicionaTotalGrupo = [&](int &i, const QString &nome) {
        e.Linha(i).Negrito = true;
        e.Linha(i).Texto[2] = Linguagens2::Traduz(4013) + nome + QLatin1Char(':');
        e.Linha(i).Texto[6] = MoedaUnidades(totalGrupo);
        i += 3;
        totalGrupo = 0;
    };
    auto colocaLinha = [&](int &i, int r) {
        e.Linha(i).Texto[1] = origem.Texto(r, 1);
        i = e.ColocaTexto(i, 2, origem.Texto(r, 2), 1, 2);
        LinhaImpressao &linha = e.Linha(i);
        linha.Texto[3] = origem.Texto(r, 3);
        linha.Texto[4] = origem.Texto(r, 4);
        linha.Texto[5] = Moeda(origem.Texto(r, 5));
        const QString valor = origem.Texto(r, 6);
        // Summed from the grid's text before Moeda formats it; an empty amount is left out.
        if (!valor.isEmpty())
            totalGrupo += Unidades(valor);
        linha.Texto[6] = Moeda(valor);
    };
    int i = listagemPorGrupos(origem, 5, listagemGrupoActividades(e), adicionaTotalGrupo, colocaLinha);
    if (origem.Linhas() > 1) {
        i += 2;
        // Closes the last group, which no later change of name would do.
        adicionaTotalGrupo(i, origem.Texto(origem.Linhas() - 1, 1));
    }
    e.NumeroLinhas = i;
    e.Imprime();
}

void ImprimirActividadesBD(RegistoRelatorios::ContextoImpressao &contexto)
{
    OrigemListagem origem(contexto, QStringLiteral("frmActividBD"));
    MotorListagem e(definicoesActividades(true, false), contexto);
    e.Inicia();

    e.Linha(2).Negrito = true;
    e.Linha(2).Texto[2] = Linguagens2::Traduz(4024);
    auto colocaLinha = [&](int &i, int r) {
        e.Linha(i).Texto[1] = origem.Texto(r, 1);
        i = e.ColocaTexto(i, 2, origem.Texto(r, 2), 1, 2);
        e.Linha(i).Texto[3] = origem.Texto(r, 3);
        e.Linha(i).Texto[6] = Moeda(origem.Texto(r, 5));
    };
    int i = listagemPorGrupos(origem, 4, listagemGrupoActividades(e), {}, colocaLinha);
    if (origem.Linhas() > 1)
        i += 2;
    e.NumeroLinhas = i;
    e.Imprime();
}

void ImprimirArtigosDescriminados(RegistoRelatorios::ContextoImpressao &contexto)
{
    OrigemListagem origem(contexto, QStringLiteral("frmArtigos"));
    DefinicoesListagem d;
    d.tituloJanela = 4027;
    d.bordas = {14, 27, 87, 92, 105, 122, 139};
    d.titulos = {3029, 3021, 3009, 3010, 3011, 3012};
    d.colunaUnidade = 3;
    d.colunas = {{2, false}, {3, false}, {4, false}, {5, true}, {6, true}, {7, true}};
    d.porBloco = true;
    d.recuo = 3.0;
    // Checked before the engine exists, so an empty listing never reaches Inicia; origem still
    // puts the editor back on this return.
    if (origem.Linhas() <= 1) {
        NadaParaImprimir();
        return;
    }
    MotorListagem e(d, contexto);
    e.Inicia();
    // The grid supplies the article rows and this engine their components, read from the open
    // budget with its current set of tables.
    MotorPrecos motor(DbOrcamento, TabelasOrcamento::ConjuntoActual());
    qint64 total = 0; // the line totals as printed, in units of the currency's last decimal
    e.Linha(1).Negrito = true;
    // Makes the title a block of its own, apart from the first article.
    e.Linha(1).FimBloco = true;
    e.Linha(1).Texto[3] = Linguagens2::Traduz(4030);
    int i = 5;
    for (int r = 1; r < origem.Linhas(); ++r) {
        origem.Progresso(r);
        ++i;
        e.Linha(i).Texto[2] = SemMarcasNivel(origem.Texto(r, 2));
        i = e.ColocaTexto(i, 3, origem.Texto(r, 3), 2, 3);
        LinhaImpressao &linha = e.Linha(i);
        linha.Texto[4] = origem.Texto(r, 4);
        linha.Texto[5] = origem.Texto(r, 5);
        linha.Texto[6] = origem.Texto(r, 7);
        linha.Texto[7] = origem.Texto(r, 8);
        if (!linha.Texto[7].isEmpty()) {
            total += Unidades(linha.Texto[7]);
            linha.Texto[7] = Moeda(linha.Texto[7]);
        }
        linha.Texto[6] = Moeda(linha.Texto[6]);

        ++i;
        // Column 0 holds the article's key. Empty text or text that is no number converts to 0,
        // and such a row gets no component lines.
        const qint64 artigo = origem.Texto(r, 0).toLongLong();
        if (artigo > 0)
            for (const MotorPrecos::LinhaActividade &l : motor.LinhasArtigo(artigo))
                listagemComponente(e.Linha(++i), 3, l);
        const QString precoDirecto = origem.Texto(r, 6);
        // This line's amount is printed as the grid shows it and is not added to total, which
        // takes the article's amount from column 8 only.
        if (!precoDirecto.isEmpty()) {
            ++i;
            e.Linha(i).Texto[3] = QStringLiteral("    ") + Linguagens2::Traduz(3042);
            e.Linha(i).Texto[7] = precoDirecto;
        }
        if (!origem.Texto(r, 8).isEmpty()) {
            i += 2;
            e.Linha(i).Texto[3] = QLatin1Char(' ') + Linguagens2::Traduz(3048);
            e.Linha(i).Texto[7] = QLatin1Char('(') + origem.Texto(r, 11) + QLatin1Char(')');
        }
        e.Linha(i).FimBloco = true;
        i += 2;
    }
    ++i;
    e.Linha(i).Negrito = true;
    e.Linha(i).Texto[3] = Linguagens2::Traduz(215);
    e.Linha(i).Texto[7] = MoedaUnidades(total);
    ++i;
    e.NumeroLinhas = i;
    // Tells the engine to go on with the bar that the reading has half filled; it must be set
    // before Imprime.
    e.ContaProgresso = origem.ProgressoVisivel();
    e.Imprime();
}

namespace {

void listagemActividadesDescriminadas(RegistoRelatorios::ContextoImpressao &contexto, bool baseDados)
{
    // baseDados has to select the editor, the layout, the database and the table set alike,
    // because the keys in the grid are looked up in that database.
    OrigemListagem origem(contexto, baseDados ? QStringLiteral("frmActividBD") : QStringLiteral("frmActividades"));
    // An empty budget listing has nothing to draw; the price database's still prints its title.
    if (origem.Linhas() <= 1 && !baseDados) {
        NadaParaImprimir();
        return;
    }
    MotorListagem e(definicoesActividades(baseDados, true), contexto);
    e.Inicia();
    MotorPrecos motor(baseDados ? DbBaseDados : DbOrcamento,
                      baseDados ? TabelasOrcamento::Conjunto::Base : TabelasOrcamento::ConjuntoActual());
    e.Linha(1).Negrito = true;
    e.Linha(1).FimBloco = true;
    e.Linha(1).Texto[2] = Linguagens2::Traduz(baseDados ? 4025 : 4026);
    int i = 3;
    for (int r = 1; r < origem.Linhas(); ++r) {
        origem.Progresso(r);
        ++i;
        i = e.ColocaTexto(i, 2, origem.Texto(r, 2), 1, 2, true);
        LinhaImpressao &linha = e.Linha(i);
        linha.Texto[3] = origem.Texto(r, 3);
        linha.Texto[5] = Moeda(origem.Texto(r, 5));
        // For the price database, quantity and amount stay empty on the activity's own line,
        // though its components fill the same two columns.
        if (!baseDados) {
            linha.Texto[4] = origem.Texto(r, 4);
            linha.Texto[6] = Moeda(origem.Texto(r, 6));
        }
        ++i;
        // A key that is empty or no number becomes 0, and the activity is printed without
        // components.
        const qint64 actividade = origem.Texto(r, 0).toLongLong();
        if (actividade > 0)
            for (const MotorPrecos::LinhaActividade &l : motor.LinhasActividade(actividade))
                listagemComponente(e.Linha(++i), 2, l);
        e.Linha(i).FimBloco = true;
        i += 2;
    }
    e.NumeroLinhas = std::max(1, i - 2);
    // False for an empty price database, where no row was read and no bar was shown.
    e.ContaProgresso = origem.ProgressoVisivel();
    e.Imprime();
}

} // namespace

void ImprimirActividadesDescriminadas(RegistoRelatorios::ContextoImpressao &contexto)
{
    listagemActividadesDescriminadas(contexto, false);
}

void ImprimirActividadesBDDescriminadas(RegistoRelatorios::ContextoImpressao &contexto)
{
    listagemActividadesDescriminadas(contexto, true);
}

// Each variant of an entry names a dialog option, the function that prints it and a list of
// property names; a report with one variant leaves the option empty.
void RegistaListagens()
{
    using RegistoRelatorios::Entrada;
    using RegistoRelatorios::Regista;
    Regista(QStringLiteral("Resumo"), Entrada{{{{}, ImprimirResumo, {QStringLiteral("BackColor")}}}, {}});
    Regista(QStringLiteral("Recursos"), Entrada{{{{}, ImprimirRecursos, {}}}, {}});
    Regista(QStringLiteral("RecursosBD"), Entrada{{{{}, ImprimirRecursosBD, {}}}, {}});
    Regista(QStringLiteral("PrecosDirectos"), Entrada{{{{}, ImprimirPrecosDirectos, {}}}, {}});
    // Option5 leads to the detailed listing and the variant without an option name to the grouped
    // one.
    Regista(QStringLiteral("Actividades"),
            Entrada{{{QStringLiteral("Option5"), ImprimirActividadesDescriminadas, {}}, {{}, ImprimirActividades, {}}}, {}});
    Regista(QStringLiteral("ActividadesBD"),
            Entrada{{{QStringLiteral("Option5"), ImprimirActividadesBDDescriminadas, {}}, {{}, ImprimirActividadesBD, {}}},
                    {}});
    Regista(QStringLiteral("Quantidades"), Entrada{{{{}, ImprimirMed::Imprimir, {QStringLiteral("BackColor")}}}, {}});
    auto lista = [](bool comPrecos, bool comQuantidades) {
        // The flags are captured by value because the returned function outlives the call to
        // lista.
        return [comPrecos, comQuantidades](RegistoRelatorios::ContextoImpressao &c) {
            ImprimirArtigos::Imprimir(c, {comPrecos, comQuantidades, false});
        };
    };
    // Option7 has its own function here; the other three options share ImprimirArtigos and differ
    // only in the price and quantity flags.
    Regista(QStringLiteral("Artigos"), Entrada{{{QStringLiteral("Option6"), lista(true, true), {QStringLiteral("BackColor")}},
                                                {QStringLiteral("Option7"), ImprimirArtigosDescriminados, {}},
                                                {QStringLiteral("Option8"), lista(false, false), {QStringLiteral("BackColor")}},
                                                {QStringLiteral("Option9"), lista(false, true), {QStringLiteral("BackColor")}}},
                                               {}});
    // A proposal's list, read from the window that asked for it.
    auto listaTM = [](bool comPrecos, bool comQuantidades) {
        return [comPrecos, comQuantidades](RegistoRelatorios::ContextoImpressao &c) {
            ImprimirArtigos::Imprimir(c, {comPrecos, comQuantidades, true});
        };
    };
    // Proposals have no Option7 variant, as the detailed listing reads the budget's own article
    // editor.
    Regista(QStringLiteral("ArtigosTM"), Entrada{{{QStringLiteral("Option6"), listaTM(true, true), {QStringLiteral("BackColor")}},
                                                  {QStringLiteral("Option8"), listaTM(false, false), {QStringLiteral("BackColor")}},
                                                  {QStringLiteral("Option9"), listaTM(false, true), {QStringLiteral("BackColor")}}},
                                                 {}});
}

} // namespace Listagens
