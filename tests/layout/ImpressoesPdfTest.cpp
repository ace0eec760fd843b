#include "layout/CodigoCompilado.h"
#include "layout/FixtureJanelas.h"
#include "layout/ImpressoesExemplo.h"
#include "layout/PreparacaoJanelas.h"
#include "layout/TextosPorTraduzir.h"

#include "common/ChildWindow.h"
#include "common/CommandB.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "commercial/data/ContaCorrente.h"
#include "commercial/data/EmissaoPagamentos.h"
#include "commercial/printouts/ImprimirContaCorrente.h"
#include "commercial/printouts/ImprimirPagamento.h"
#include "common/Globais.h"
#include "common/MesTexto.h"
#include "common/textos/TabelaTextosDados.h"
#include "common/registos/ImpressoesObras.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/runs/ExecucoesRegisto.h"
#include "firm/BaseConfiguracao.h"
#include "firm/EmpresaExemplo.h"
#include "pdf/PdfSurface.h"
#include "planning/chapterplan/frmPlanoCapitulos.h"
#include "planning/chapterplan/print/ImprimirPlanoCapitulos.h"
#include "planning/print/ImprimirCompras.h"
#include "planning/print/ImprimirCompras2.h"
#include "planning/print/ImprimirPlanoSemanal.h"
#include "planning/print/ImprimirPlanoSemanalGlobal.h"
#include "planning/print/ImprimirPlanoSemanalPDF.h"
#include "planning/print/ImprimirSemanaObra.h"
#include "planning/schedule/DatasProjecto.h"
#include "planning/schedule/TabelasPlano.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "planning/weeklyplan/windows/frmPlanoSemanal.h"
#include "platform/db/RowReader.h"
#include "platform/print/PrintDocument.h"
#include "platform/print/PreviewSurface.h"
#include "platform/shell/Shell.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "printing/PapeisImpressao.h"
#include "printing/RegistoRelatorios.h"
#include "printing/frmImprimir.h"
#include "purchasing/maps/frmMapaCompEmpresas.h"
#include "storage/BasesDeDados.h"
#include "storage/PropriedadesOrcamento.h"
#include "support/DadosGerados.h"
#include "support/NomesLongos.h"
#include "support/PdfPages.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPageSize>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <iostream>
#include <set>
#include <span>
#include <vector>

// Every printout the program registers is printed over the example firm's files to PDF, in the
// four languages, and read back as a reader shows it: no text may reach into the margin a printer
// cannot print, be crossed by a rule or overlap another text, no page may hold nothing or only its
// foot, and in English, Spanish and French no text of the printout's own (the firm's data taken
// out) may read in Portuguese. The printouts are those of the print dialog's register, each
// variant asked for by the window that prints it, with the dialog's choices that change its pages
// and, for the work plan, in each of its window's views, under a head whose every line is as long
// as its field holds, those of the works register's runs, the payment notes of the example's
// payments, and those a user reaches once he has typed or made what they need: the map's orders
// and the work-plan memorandum; every function the compiled code shows making a surface for a
// printout is one of these or is listed with why, as is a printout the example cannot make.

// The windows whose printouts go to the preview, and the button each prints with, or the handler
// the window prints by where no button of its own does: the preview's document is printed to a
// PDF file, as a user prints it from the preview to a file.
struct ImpressoesPrevisao
{
    const char *forma;
    const char *botao; // the button, or the name the handler goes by
    bool (*chama)(QWidget &janela) = nullptr;
    // Opened on the example's own work, whose code the printout shows.
    bool daObra = false;
};
// The supplier's price list, printed once the supply editor has issued the order and the user
// asked for it to go with the order.
static bool impressoesListaFornecedor(QWidget &janela)
{
    auto *mapa = qobject_cast<frmMapaCompEmpresas *>(&janela);
    return mapa && mapa->ImprimeListaFornecedor();
}
constexpr ImpressoesPrevisao impressoesPrevisoes[] = {
    {"frmACRegistos", "ImprimirSalarios"},
    {"frmPlanoSemanal", "ImprimirPSemanal", nullptr, true},
    {"frmPlanoSemanal", "Imprimir2", nullptr, true},
    {"frmPlanoSemanal", "ImprimirComDetalhes", nullptr, true},
    {"frmPlanoSemanal", "ImprimirPSemAnt", nullptr, true},
    {"frmPlanoObjetivosObras2", "ImprimirComDetalhes"},
    {"frmPlanosSemanalGlobal", "EnviarEmail", nullptr, true},
    {"frmPlanoCompras2", "ImprimirCompras"},
    {"frmMapaCompEmpresas", "ImprimeListaFornecedor", impressoesListaFornecedor},
    {"frmPlanoCompras", "ImprimirCompras"},
    {"frmControleCompras", "ImprimirCompras", nullptr, true},
};

// The functions that make a surface for a printout, as the compiled code shows them: how the walk
// prints through each, or why it does not.
struct ImpressoesFabricante
{
    const char *funcao;
    const char *caminho; // how the walk prints through it; null when it does not
    const char *razao;
};
constexpr ImpressoesFabricante impressoesFabricantesListados[] = {
    {"frmImprimir::PreparaSuperficie", "the print dialog's register, each key asked for by its window", nullptr},
    {"ExecucoesRegisto::erNovaSuperficie", "the works register's runs over the example work", nullptr},
    {"frmImprimir::ActualizaBotaoPdf", nullptr, "makes a PDF surface only to ask which operations it offers; draws nothing"},
    {"ImprimirCompras2::ImpressaoJanela::documento", "the works' purchase plan, from the preview to a file", nullptr},
    {"Print_Swift::fabricaPrevisao", nullptr, "its one user, the budget properties' page, sends a picture of the window straight to the default printer, never to a preview or a file"},
    {"frmAC2::UserControl11_Click", nullptr, "sends its printout straight to the default printer, never to a preview or a file"},
    {"frmAC::CalculaAjudasMes", nullptr, "sends its printout straight to the default printer, never to a preview or a file"},
    {"frmACRegistos::ImprimirSalarios_Click", "the salary map of the example's register month, from the preview to a file", nullptr},
    {"frmCanvas::Imprimir_Click", nullptr, "sends its page straight to the default printer, never to a preview or a file"},
    {"frmControleCompras::Superficie", "the purchase panel's list, from the preview to a file", nullptr},
    {"frmControleComprasAcoes::documento", nullptr, "prints nothing over the example: its commands find no purchase action of the work to print"},
    {"frmFContaCorrente::Imprimir_Click", "the current account of each of the example's suppliers, as its window hands it over", nullptr},
    {"frmFEmissaoPagamento::Imprimir_Click", "the payment note of each of the example's payments, as the payment window hands it over", nullptr},
    {"frmFclientesSaldo::Imprimir_Click", nullptr, "a client's account is read from the outside program's tables, which the example firm has none of"},
    {"frmListarFicheiros::Imprimir_Click", nullptr, "sends its printout straight to the default printer, never to a preview or a file"},
    {"frmMapaCompEmpresas::ImprimeListaFornecedor", "the comparison map's supplier price list, as an issued order asks for it, from the preview to a file", nullptr},
    {"frmNotaEncomenda2::frmNotaEncomenda2", "the example's awarded map's order of each kind, the supplier typed, from the preview to a file", nullptr},
    {"frmNotaEncomenda::frmNotaEncomenda", "the order note of a new supply of the example's work, from the supply editor, its deadline typed, sent to the printer", nullptr},
    {"frmPlanoCompras2::ImprimirCC_Click", nullptr, "the example's plan holds no purchase to control: it says there is nothing to print"},
    {"frmPlanoCompras2::ImprimirCompras2_Click", "the work's purchase plan, from the preview to a file", nullptr},
    {"frmPlanoCompras2::ImprimirCompras_1", nullptr, "a run over the works sends the plan straight to the default printer, never to a preview or a file"},
    {"frmPlanoObjetivosObras2::ImprimirComDetalhes_Click", "the work's objectives in detail, from the preview to a file", nullptr},
    {"frmPlanoObjetivosObras2::ImprimirTudo_Click", nullptr, "no work of the example has objectives for the month it prints: it says so and prints nothing"},
    {"frmPlanoSemanal::documento", "the weekly plan's print buttons, from the preview to a file", nullptr},
    {"frmPlanosSemanalGlobal::EnviarEmail_Click", "the works' weekly plans together, from the preview to a file", nullptr},
};

// The PDF file surface with a printer behind it: what a printout sends straight to the printer,
// or to the print dialog, is written to the file as its preview would be.
class ImpressoesImpressora final : public print::PrintSurface
{
public:
    explicit ImpressoesImpressora(const QString &caminho, QPageSize::PageSizeId papel = QPageSize::A4, bool paisagem = false)
        : m_caminho(caminho)
    {
        m_pdf.BeginFile(caminho, QPageSize(papel), paisagem);
    }
    QString caminho() const { return m_caminho; }

    void DocBegin() override { m_pdf.DocBegin(); }
    void WindowOwner(QWidget *owner) override { m_pdf.WindowOwner(owner); }
    void WindowTitle(const QString &title) override { m_pdf.WindowTitle(title); }
    void PageOrientation(long orientation) override { m_pdf.PageOrientation(orientation); }
    void TextAlign(long alignment) override { m_pdf.TextAlign(alignment); }
    void SetFont(const QString &face, double size, long style, long reserved = 0) override { m_pdf.SetFont(face, size, style, reserved); }
    long Page() const override { return m_pdf.Page(); }
    void Page(long number) override { m_pdf.Page(number); }
    double PageWidth() const override { return m_pdf.PageWidth(); }
    double PageHeight() const override { return m_pdf.PageHeight(); }
    void GetTextExtent(const QString &text, long &width, long &height) override { m_pdf.GetTextExtent(text, width, height); }
    void TextOut(double x, double y, const QString &text) override { m_pdf.TextOut(x, y, text); }
    void TextOutFitted(double x, double y, const QString &text, double width) override { m_pdf.TextOutFitted(x, y, text, width); }
    void BackColor(long colour) override { m_pdf.BackColor(colour); }
    void ForeColor(long colour) override { m_pdf.ForeColor(colour); }
    void MoveTo(double x, double y) override { m_pdf.MoveTo(x, y); }
    void LineTo(double x, double y) override { m_pdf.LineTo(x, y); }
    void SetPen(long kind, double width, long colour) override { m_pdf.SetPen(kind, width, colour); }
    void SetBrush(long kind, long colour) override { m_pdf.SetBrush(kind, colour); }
    void rectangle(double x1, double y1, double x2, double y2) override { m_pdf.rectangle(x1, y1, x2, y2); }
    void Ellipse(double x1, double y1, double x2, double y2) override { m_pdf.Ellipse(x1, y1, x2, y2); }
    void FillSolidRect(double x1, double y1, double x2, double y2, long colour) override { m_pdf.FillSolidRect(x1, y1, x2, y2, colour); }
    void LoadImage(const QString &path, long &id) override { m_pdf.LoadImage(path, id); }
    void PlaceImage(long id, double x1, double y1, double x2, double y2, long mode) override { m_pdf.PlaceImage(id, x1, y1, x2, y2, mode); }
    void GetImageDetails(long id, long &depth, long &width, long &height) override { m_pdf.GetImageDetails(id, depth, width, height); }
    void DoPrintPreview() override { m_pdf.DoPrintPreview(); }
    void DoPrintDirect() override { m_pdf.DoPrintPreview(); }
    void DoPrint() override { m_pdf.DoPrintPreview(); }

private:
    QString m_caminho;
    pdf::PdfSurface m_pdf;
};

// The papers the print dialog's printouts and the works register's runs are printed on, each
// in one orientation: the Portuguese walk takes the first three, the English one the other
// three, so that the two languages print every one of those printouts on A4, A3 and Letter in
// both orientations. The other printouts print once in each language, on A4 portrait.
struct ImpressoesPapel
{
    const char *nome;
    int indice; // in the print dialog's list of papers
    QPageSize::PageSizeId tamanho;
    bool paisagem;
};
constexpr ImpressoesPapel impressoesPapeis[] = {
    {"A4", PapeisImpressao::IndiceA4, QPageSize::A4, false},     {"A3", PapeisImpressao::IndiceA3, QPageSize::A3, true},
    {"Letter", 0, QPageSize::Letter, false},                     {"A4", PapeisImpressao::IndiceA4, QPageSize::A4, true},
    {"A3", PapeisImpressao::IndiceA3, QPageSize::A3, false},     {"Letter", 0, QPageSize::Letter, true},
};
// The other papers the print dialog offers, each in both orientations, and the languages whose
// walks print on them: on each every printout of the print dialog's register, the works
// register's runs and the board's printouts over the walk's data. The narrow ones, where columns
// are tightest, print in Portuguese and in English, whose texts are the widest; the wide ones are
// shared by Spanish and French, whose walks take least time besides. Letter Small is Letter's
// page and Ledger is Tabloid turned, but the dialog asks for each by its own place in its list.
struct ImpressoesPapelOferecido
{
    ImpressoesPapel papel;
    unsigned idiomas; // a bit for each language, 1 << 1 Portuguese … 1 << 4 French
};
constexpr unsigned impressoesPtEn = 1 << 1 | 1 << 2, impressoesEs = 1 << 3, impressoesFr = 1 << 4;
constexpr ImpressoesPapelOferecido impressoesPapeisOferecidos[] = {
    {{"Statement", 5, QPageSize::Statement, false}, impressoesPtEn}, {{"Statement", 5, QPageSize::Statement, true}, impressoesPtEn},
    {{"Executive", 6, QPageSize::Executive, false}, impressoesPtEn}, {{"Executive", 6, QPageSize::Executive, true}, impressoesPtEn},
    {{"Legal", 4, QPageSize::Legal, false}, impressoesEs},           {{"Legal", 4, QPageSize::Legal, true}, impressoesFr},
    {{"Tabloid", 2, QPageSize::Tabloid, false}, impressoesFr},       {{"Tabloid", 2, QPageSize::Tabloid, true}, impressoesEs},
    {{"Ledger", 3, QPageSize::Ledger, false}, impressoesEs},         {{"Ledger", 3, QPageSize::Ledger, true}, impressoesFr},
    {{"LetterSmall", 1, QPageSize::Letter, false}, impressoesFr},    {{"LetterSmall", 1, QPageSize::Letter, true}, impressoesEs},
    {{"A2", 7, QPageSize::A2, false}, impressoesEs},                 {{"A2", 7, QPageSize::A2, true}, impressoesFr},
};
// The cases of the walk's own data that print once, each on one paper of one language: the six
// papers of the Portuguese and English walks, then the Spanish and the French ones on A4. The
// all-sites review of 37 rows, a team's name of three lines in each, prints on every paper.
struct ImpressoesCasoGerado
{
    int nomeObra;  // a work's name of as many characters in the board's and a listing's heads
    int dias;      // a work plan over as many days, under a work's name of nomePlano characters
    int nomePlano;
};
constexpr ImpressoesCasoGerado impressoesCasosGerados[] = {
    {120, 365, 200}, {60, 0, 0}, {200, 0, 0}, {0, 0, 0}, {0, 840, 60}, {0, 365, 120}, {0, 0, 0}, {0, 365, 200},
};

namespace {

// What the walk read back: the files, their pages and the words on them.
struct ImpressoesContagem
{
    int ficheiros = 0, paginas = 0, palavras = 0;
    int bordas = 0, palavrasDados = 0; // the files of generated data, and the words of their data looked for
    qint64 msBordas = 0;                // the time their printing and reading took
};
ImpressoesContagem &impressoesContagem()
{
    static ImpressoesContagem contagem;
    return contagem;
}

// The documents the printouts over the example's data printed, by printout and language, each as
// a reader reads it back: its lines, and the page of each. Read in the language printing now; 0
// while the walk prints data of its own making, whose words are its own.
struct ImpressoesDocumento
{
    QStringList linhas;
    QList<int> paginas;
};
struct ImpressoesLidas
{
    int idioma = 0;
    QMap<QString, QMap<int, QList<ImpressoesDocumento>>> documentos;

    // The texts each printout printed of its own, by language, each once: what the documents'
    // lines hold once the firm's stored texts (guardados) are taken out.
    TextosJanelas textos(const QStringList &guardados) const
    {
        const TextosImpressos impressos(guardados);
        TextosJanelas textos;
        for (auto impressao = documentos.cbegin(); impressao != documentos.cend(); ++impressao)
            for (auto idioma = impressao.value().cbegin(); idioma != impressao.value().cend(); ++idioma) {
                QList<InspeccaoJanela::TextoMostrado> &lidos = textos[impressao.key()][idioma.key()];
                QSet<QString> vistos;
                for (const ImpressoesDocumento &d : idioma.value()) {
                    const QStringList proprias = impressos.semGuardados(d.linhas);
                    for (qsizetype i = 0; i < proprias.size(); ++i)
                        if (!proprias[i].isEmpty() && !vistos.contains(proprias[i])) {
                            vistos.insert(proprias[i]);
                            const QString onde = d.paginas[i] ? QStringLiteral("page %1").arg(d.paginas[i]) : QStringLiteral("window");
                            lidos.append({onde, proprias[i], true});
                        }
                }
            }
        return textos;
    }
};
ImpressoesLidas &impressoesLidas()
{
    static ImpressoesLidas lidas;
    return lidas;
}

// While it lives, what is printed is not read for its language: data the walk made up.
struct ImpressoesSemLer
{
    ImpressoesSemLer() { impressoesLidas().idioma = 0; }
    ~ImpressoesSemLer() { impressoesLidas().idioma = antes; }
    ImpressoesSemLer(const ImpressoesSemLer &) = delete;
    ImpressoesSemLer &operator=(const ImpressoesSemLer &) = delete;
    const int antes = impressoesLidas().idioma;
};

void impressoesLeTextos(const QString &impressao, const QString &caminho)
{
    ImpressoesLidas &lidas = impressoesLidas();
    if (lidas.idioma == 0)
        return;
    ImpressoesDocumento d;
    const QStringList paginas = pdfcheck::text(caminho).split(QLatin1Char('\f'));
    for (qsizetype p = 0; p < paginas.size(); ++p)
        for (const QString &linha : paginas[p].split(QLatin1Char('\n')))
            if (const QString t = linha.simplified(); !t.isEmpty()) {
                d.linhas << t;
                d.paginas << int(p + 1);
            }
    lidas.documentos[impressao][lidas.idioma].append(d);
}

// The windows that print through the print dialog, and the command each asks with: a button of
// the window by its name, else an operation; the dialog's choice of rows a user makes where the
// first one offered, the rows with a figure to present, picks none in the example; and the
// dialog's other choices that change the key's pages, each printed besides the key's first
// variant: '|' between choices, a blank between a choice's boxes, '-' before a box it clears.
// The key's other prints take the boxes of its choices the other way, the radio buttons as the
// dialog offers them.
struct ImpressoesPedido
{
    const char *forma;
    const char *comando;
    const char *linhas = nullptr;
    const char *escolhas = nullptr;
    // Its pages take the orientation the printout gives them, whatever the dialog says: its
    // choices print once on each paper, on its landscape round.
    bool orientado = false;
    // Its head prints none of the dialog's lines but the firm's.
    bool semObra = false;
};
constexpr ImpressoesPedido impressoesPedidos[] = {
    {"frmResumo", "Imprimir", nullptr, "Check5"},
    {"frmRecursos", "Imprimir"},
    {"frmPrecosDirectos", "Imprimir"},
    {"frmActividades", "Imprimir"},
    {"frmQuantidades", "Imprimir", "Option1"},
    {"frmArtigos", "Imprimir", nullptr, "Check5"},
    {"frmArtigosTM", "Imprimir"},
    {"frmAutos", "Imprimir", nullptr, "-Check3|-Check3 Check2 Option2|Option1", true},
    {"frmAutos2", "Imprimir"},
    {"frmResumoAutos2", "Imprimir"},
    {"frmMapaCompEmpresas", "Imprimir", nullptr, "Option11"},
    {"frmControle5", "Imprimir", nullptr, nullptr, false, true},
    {"frmPlanoCapitulos", "Imprimir"},
    {"frmPlanoSemanalObra", "Imprimir2", nullptr, nullptr, false, true},
    {"frmPlanoSemanalObra", "ImprimirComDetalhes", nullptr, nullptr, false, true},
    {"frmPlanoSemanalObra", "ImprimirPSemanal", nullptr, nullptr, false, true},
};

// The work plan's views, each printed through the print dialog with the choices that change its
// pages, written as a key's are: its pages landscape whatever the dialog says, but the payment
// table's, which take the dialog's orientation.
struct ImpressoesVista
{
    planning::VistaPlano vista;
    const char *nome;
    const char *escolhas;
    bool orientado = true;
};
constexpr ImpressoesVista impressoesVistasPlano[] = {
    {planning::VistaPlano::Trabalhos, "Trabalhos", "Check6 -Check7 -Check8"},
    {planning::VistaPlano::DistribuicaoValores, "Distribuicao", nullptr},
    {planning::VistaPlano::TabelaPagamentos, "Tabela", nullptr, false},
    {planning::VistaPlano::AtribuicaoRecursos, "Recursos", "Option15_1|Option15_2"},
    {planning::VistaPlano::PlanoMaoObra, "MaoObra", nullptr},
    {planning::VistaPlano::PlanoEquipamentos, "Equipamentos", nullptr},
};

// Registered printouts the example cannot make, with why.
struct ImpressoesListada
{
    const char *impressao; // a report key, a key and its option ("Artigos/Option7"), or a function
    const char *razao;
};
constexpr ImpressoesListada impressoesListadas[] = {
    {"RecursosBD", "the price database's listings print in its administrator mode alone, entered with the administrator's password, which the walk does not enter"},
    {"ActividadesBD", "the price database's listings print in its administrator mode alone, entered with the administrator's password, which the walk does not enter"},
    {"ActividadesBD/Option5", "the price database's listings print in its administrator mode alone, entered with the administrator's password, which the walk does not enter"},
};

// The printouts the walk cannot yet read clean on a paper the print dialog offers, by paper
// (both orientations), with why: their faults there are left out, and a row whose printout reads
// clean on its paper is a row to take away.
struct ImpressoesPorLer
{
    const char *impressao;
    const char *papel;
    const char *razao;
};
constexpr std::array<ImpressoesPorLer, 0> impressoesPorLer{};

// The printouts whose tables underline a row's texts (the purchase lists' late purchases): there an
// underline with no text over it, as under a blank, is a fault.
constexpr const char *impressoesSublinhadas[] = {"ImpressoesObras/Compras", "frmControleCompras/ImprimirCompras",
                                                 "frmPlanoCompras2/ImprimirCompras", "frmPlanoCompras/ImprimirCompras"};

// The shortest rules read for an underline under a blank, in points.
constexpr double impressoesSublinhadoMinimo = 1.5;

// The short thin strokes of the pages (read with their rules of impressoesSublinhadoMinimo) that
// touch no word: an underline under a blank.
QStringList impressoesSublinhadosSoltos(const QList<pdfcheck::Page> &paginas)
{
    QStringList falhas;
    for (const pdfcheck::Page &p : paginas)
        for (const pdfcheck::Rule &r : p.shortRules) {
            if (!r.horizontal || r.to - r.from >= 6 || r.thickness > 1.5)
                continue;
            const bool soba = std::any_of(p.words.begin(), p.words.end(), [&](const pdfcheck::Word &w) {
                return r.to > w.xMin - 1 && r.from < w.xMax + 1 && r.at > w.yMin - 1 && r.at < w.yMax + 1;
            });
            if (!soba)
                falhas << QStringLiteral("page %1: an underline at %2 from %3 to %4 under no text").arg(r.page).arg(r.at, 0, 'f', 1).arg(r.from, 0, 'f', 1).arg(r.to, 0, 'f', 1);
        }
    return falhas;
}

// What the window a printout asks its choice in shows (its captions, headings and cells), read
// as a document of its own in the language printing now.
void impressoesLeJanela(QWidget &janela)
{
    ImpressoesLidas &lidas = impressoesLidas();
    if (lidas.idioma == 0)
        return;
    // What a window shows is read as it is shown.
    janela.show();
    ImpressoesDocumento d;
    for (const InspeccaoJanela::TextoMostrado &t : InspeccaoJanela::TextosVisiveis(janela) + InspeccaoJanela::TextosDasCelulas(janela)) {
        d.linhas << t.texto;
        d.paginas << 0;
    }
    lidas.documentos[janela.objectName() + QStringLiteral(" (a printout's choice)")][lidas.idioma].append(d);
}

// The days' initials over a week's columns in each language, from the text table: "S T Q Q S" in
// Portuguese.
QString impressoesIniciaisDias(int idioma)
{
    QStringList iniciais;
    for (int numero = 449; numero <= 453; ++numero)
        for (std::size_t i = 0; i < Linguagens2::Dados::NumeroEntradas; ++i)
            if (Linguagens2::Dados::Entradas[i].numero == numero)
                iniciais << Linguagens2::CampoDoIdioma(QString::fromUtf8(Linguagens2::Dados::Entradas[i].texto), float(idioma)).trimmed();
    return iniciais.join(QLatin1Char(' '));
}

// The dates a printout writes in words, read in the language printed (1 Portuguese … 4 French):
// a month's label ("dez/2026") and the days' initials over a week's columns ("S T Q Q S") in
// another language's words, too short for the dictionaries to tell, were left untranslated.
QStringList impressoesDatasNoutraLingua(int idioma, const QList<pdfcheck::Page> &paginas)
{
    constexpr QLocale::Language linguas[] = {QLocale::Portuguese, QLocale::English, QLocale::Spanish, QLocale::French};
    const QLocale::Language lingua = linguas[std::clamp(idioma, 1, 4) - 1];
    // A label stands in a word of its own or within brackets and after a label ("(dez/2026):").
    static const QRegularExpression rotulo(QStringLiteral("(?<![\\p{L}\\d])\\p{L}+/\\d{4}(?!\\d)"));
    QStringList falhas;
    for (qsizetype p = 0; p < paginas.size(); ++p)
        for (const pdfcheck::Word &w : paginas[p].words)
            for (QRegularExpressionMatchIterator i = rotulo.globalMatch(w.text); i.hasNext();) {
                const QString texto = i.next().captured();
                if (const std::optional<QDate> mes = FuncoesPublicas::LeTextoMes(texto))
                    if (const QString certo = FuncoesPublicas::TextoMes(*mes, lingua); texto.compare(certo, Qt::CaseInsensitive) != 0)
                        falhas << QStringLiteral("page %1: the month \"%2\" in another language than the printout's (%3)").arg(p + 1).arg(texto, certo);
            }
    // The initials stand in columns of their own: a page's line is its words on one baseline, left
    // to right. Each language's are read from the table once for all the file's lines.
    QString iniciaisDe[5];
    for (int outro = 1; outro <= 4; ++outro)
        iniciaisDe[outro] = impressoesIniciaisDias(outro);
    const QString proprias = idioma >= 1 && idioma <= 4 ? iniciaisDe[idioma] : impressoesIniciaisDias(idioma);
    for (qsizetype p = 0; p < paginas.size(); ++p) {
        QMap<long, QList<pdfcheck::Word>> porLinha;
        for (const pdfcheck::Word &w : paginas[p].words)
            porLinha[std::lround(w.yMax)].append(w);
        for (QList<pdfcheck::Word> &palavras : porLinha) {
            std::sort(palavras.begin(), palavras.end(), [](const pdfcheck::Word &a, const pdfcheck::Word &b) { return a.xMin < b.xMin; });
            QStringList linha;
            for (const pdfcheck::Word &w : palavras)
                linha << w.text;
            const QString texto = QLatin1Char(' ') + linha.join(QLatin1Char(' ')) + QLatin1Char(' ');
            for (int outro = 1; outro <= 4; ++outro)
                if (const QString &iniciais = iniciaisDe[outro];
                    iniciais != proprias && texto.contains(QLatin1Char(' ') + iniciais + QLatin1Char(' ')))
                    falhas << QStringLiteral("page %1: the days' initials \"%2\" in another language than the printout's (%3)")
                                  .arg(p + 1).arg(iniciais, proprias);
        }
    }
    return falhas;
}

// The printed file's faults, each line prefixed with the printout's name; a file not written is
// one fault. The pages read go to lidas, when given, for the checks that read them further.
QStringList impressoesFalhasFicheiro(const QString &impressao, const QString &caminho, QList<pdfcheck::Page> *lidas = nullptr)
{
    if (!QFileInfo(caminho).isFile() || QFileInfo(caminho).size() == 0)
        return {impressao + QStringLiteral(": no PDF was written")};
    const bool sublinhada = std::any_of(std::begin(impressoesSublinhadas), std::end(impressoesSublinhadas),
                                        [&](const char *i) { return impressao == QLatin1String(i); });
    const QList<pdfcheck::Page> paginas = pdfcheck::pages(caminho, sublinhada ? impressoesSublinhadoMinimo : 0);
    if (lidas)
        *lidas = paginas;
    if (paginas.isEmpty())
        return {impressao + QStringLiteral(": the PDF cannot be read back")};
    ImpressoesContagem &contagem = impressoesContagem();
    ++contagem.ficheiros;
    contagem.paginas += int(paginas.size());
    for (const pdfcheck::Page &p : paginas)
        contagem.palavras += int(p.words.size());
    impressoesLeTextos(impressao, caminho);
    QStringList falhas;
    // The file's name says the language and the paper.
    const QString nome = impressao + QStringLiteral(" (") + QFileInfo(caminho).completeBaseName() + QStringLiteral(")");
    for (const QString &f : pdfcheck::layoutFaults(paginas))
        falhas << nome + QStringLiteral(": ") + f;
    if (impressoesLidas().idioma > 0)
        for (const QString &f : impressoesDatasNoutraLingua(impressoesLidas().idioma, paginas))
            falhas << nome + QStringLiteral(": ") + f;
    if (sublinhada)
        for (const QString &f : impressoesSublinhadosSoltos(paginas))
            falhas << nome + QStringLiteral(": ") + f;
    return falhas;
}

// The words of the data's texts the printed pages do not hold: a word is on the paper when a
// printed word holds it, or, broken over lines, when the page's text does with its blanks taken
// out; a text the printout cuts by design ends in "…" where it is cut, and its words after the cut
// are not looked for.
QStringList impressoesPalavrasPerdidas(const QList<pdfcheck::Page> &paginas, const QStringList &textos)
{
    QSet<QString> vistas;
    QStringList cortadas;
    QString corrido;
    for (const pdfcheck::Page &p : paginas)
        for (const pdfcheck::Word &w : p.words) {
            vistas.insert(w.text);
            corrido += w.text;
            if (w.text.endsWith(QChar(0x2026)))
                cortadas << w.text.chopped(1);
        }
    // A word broken over the lines of a narrow column: its pieces one under the other.
    QString colunas;
    for (const pdfcheck::Page &p : paginas) {
        QList<pdfcheck::Word> palavras = p.words;
        std::stable_sort(palavras.begin(), palavras.end(), [](const pdfcheck::Word &a, const pdfcheck::Word &b) {
            return std::pair(std::lround(a.xMin), a.yMin) < std::pair(std::lround(b.xMin), b.yMin);
        });
        for (const pdfcheck::Word &w : palavras)
            colunas += w.text;
    }
    const auto impressa = [&](const QString &palavra) {
        return vistas.contains(palavra) || std::any_of(vistas.begin(), vistas.end(), [&](const QString &v) { return v.contains(palavra); })
               || corrido.contains(palavra) || colunas.contains(palavra);
    };
    QStringList falhas;
    ImpressoesContagem &contagem = impressoesContagem();
    for (const QString &t : textos) {
        const QStringList palavras = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < palavras.size(); ++i) {
            const QString &palavra = palavras[i];
            ++contagem.palavrasDados;
            if (impressa(palavra))
                continue;
            // Cut at this word or at one before it.
            const auto aqui = [&](const QString &c) {
                return std::any_of(palavras.begin(), palavras.begin() + i + 1, [&](const QString &p) { return p.startsWith(c); });
            };
            if (std::any_of(cortadas.begin(), cortadas.end(), aqui))
                break;
            falhas << QStringLiteral("\"%1\" of \"%2\" is not on the paper").arg(palavra, t.left(80));
            break;
        }
    }
    return falhas;
}

// A name up to its parameters: the first "(" outside template arguments.
std::string impressoesSemParametros(const std::string &nome)
{
    int fundo = 0;
    for (std::size_t i = 0; i < nome.size(); ++i) {
        if (nome[i] == '<')
            ++fundo;
        else if (nome[i] == '>')
            --fundo;
        else if (nome[i] == '(' && fundo == 0)
            return nome.substr(0, i);
    }
    return nome;
}

// The function a symbol's code is written in, by its class or namespace and its name: the
// function itself, the one a lambda is written in, or, for the code a std::function runs (a
// handler whose name holds the lambda among its template arguments), the lambda's.
QString impressoesFuncaoEscrita(std::string completo)
{
    for (std::size_t a; (a = completo.find("(anonymous namespace)::")) != std::string::npos;)
        completo.erase(a, 23);
    const std::vector<std::string> escopos = escoposDe(completo);
    const auto funcao = std::find_if(escopos.begin(), escopos.end(), [](const std::string &e) {
        return impressoesSemParametros(e).size() < e.size();
    });
    if (funcao != escopos.end())
        return QString::fromStdString(impressoesSemParametros(*funcao));
    const std::size_t lambda = completo.find("::{lambda");
    if (lambda == std::string::npos)
        return QString::fromStdString(impressoesSemParametros(completo));
    // Back from the lambda to the start of the template argument it stands in.
    int fundo = 0;
    std::size_t inicio = lambda;
    for (; inicio > 0; --inicio) {
        const char c = completo[inicio - 1];
        if (c == ')' || c == '>')
            ++fundo;
        else if ((c == '(' || c == '<') && fundo > 0)
            --fundo;
        else if (fundo == 0 && (c == ',' || c == '<' || c == ' '))
            break;
    }
    return QString::fromStdString(impressoesSemParametros(completo.substr(inicio, lambda - inicio)));
}

// The functions that make a surface for a printout: those the compiled code shows calling the
// print targets' factory, outside the print layer itself, each by the class or namespace it
// belongs to and its name.
QStringList impressoesFabricantes()
{
    const CodigoCompilado &codigo = codigoDosTestes();
    std::set<std::uint32_t> fabrica;
    for (std::uint32_t i = 0; i < codigo.simbolos().size(); ++i)
        for (const std::string &nome : codigo.simbolos()[i].nomes)
            if (nome.rfind("print::createTarget(", 0) == 0)
                fabrica.insert(i);
    QStringList fabricantes;
    for (const CodigoCompilado::Simbolo &s : codigo.simbolos()) {
        const bool chama = std::any_of(s.refere.begin(), s.refere.end(), [&](std::uint32_t r) { return fabrica.count(r) > 0; });
        if (!chama || s.nomes.empty())
            continue;
        const QString nome = impressoesFuncaoEscrita(s.nomes.front());
        if (nome.startsWith(QLatin1String("print::")) || fabricantes.contains(nome))
            continue;
        fabricantes << nome;
    }
    fabricantes.sort();
    return fabricantes;
}

} // namespace

// The walk in one language (1 Portuguese … 4 French), its parameter: each language is a test of its
// own, so that the four run side by side.
class ImpressoesPdf : public FixtureJanelas, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        FixtureJanelas::SetUp();
        impressoesContagem() = {};
        impressoesLidas() = {};
        // The example's plans run from today, and what their printouts hold (the faults below
        // among it) follows the day of the week: the walk runs on one Tuesday morning.
        Relogio::DefineAgora(QDateTime(QDate(2026, 12, 29), QTime(10, 0)));
        shell::setDocumentOpener([](const QString &) { return true; });
    }
    void TearDown() override
    {
        ExecucoesRegisto::DefineSuperficies({});
        shell::setDocumentOpener({});
        Relogio::DefineAgora(std::nullopt);
        FixtureJanelas::TearDown();
    }

    QString ficheiro(const QString &impressao)
    {
        QString nome = impressao;
        nome.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char(' '), QLatin1Char('_'));
        return saida.path(QStringLiteral("%1-%2-%3-%4%5.pdf")
                              .arg(nome, m_idioma, QString::fromLatin1(m_papel->nome), m_papel->paisagem ? QStringLiteral("L") : QStringLiteral("P"))
                              .arg(++m_numero));
    }

    // A click on a button of ours or of Qt's.
    static void carrega(QWidget *botao)
    {
        if (auto *b = qobject_cast<QAbstractButton *>(botao))
            b->click();
        else if (auto *c = qobject_cast<CommandB *>(botao))
            Q_EMIT c->Click(CommandB::RatoClick);
    }

    // Asks the print dialog as the window does, and gives the dialog that opened for it.
    QWidget *pede(const Janela &j, const char *comando)
    {
        if (QWidget *botao = j.janela->findChild<QWidget *>(QString::fromLatin1(comando)))
            carrega(botao);
        else
            QMetaObject::invokeMethod(j.janela, comando);
        QCoreApplication::processEvents();
        return WindowRegistry::find(QStringLiteral("frmImprimir"));
    }

    // Whether this round of the walk prints the choices and views a key adds to its variants:
    // over the four languages each paper the print dialog offers once either way round, and
    // each language's A4, whose texts are read for their language; a printout that keeps its
    // own orientation once on each paper, on its landscape round, and on each language's A4.
    bool imprimeEscolhas(bool orientado) const
    {
        if (m_idiomaNumero == 2 && m_papelOferecido)
            return false;
        return !orientado || m_papel->paisagem || (!m_papelOferecido && m_idiomaNumero >= 3);
    }

    // Takes a choice in the print dialog as a user does, clicking each of its boxes that is not
    // as the choice wants it; the other way round (contraria), its boxes go the other way and its
    // radio buttons are left as the dialog offers them.
    static void aplicaEscolha(QWidget &dialogo, const QString &escolha, bool contraria)
    {
        for (QString caixa : escolha.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const bool limpa = caixa.startsWith(QLatin1Char('-'));
            if (limpa)
                caixa.remove(0, 1);
            auto *botao = dialogo.findChild<QAbstractButton *>(caixa);
            if (!botao || (contraria && qobject_cast<QRadioButton *>(botao)))
                continue;
            if (botao->isChecked() != (limpa == contraria))
                botao->click();
        }
    }

    // Prints every variant of the key the window's command asks for, each to its own file, and,
    // where this round prints them, the key's choices besides its first variant; the work plan in
    // each of its views.
    void imprimePedido(const ImpressoesPedido &p)
    {
        const QString forma = QString::fromLatin1(p.forma);
        Janela j = abre(forma);
        if (!j.janela) {
            m_falhas << QStringLiteral("%1 did not open").arg(forma);
            return;
        }
        if (auto *plano = qobject_cast<frmPlanoCapitulos *>(j.janela.data()))
            for (const ImpressoesVista &v : impressoesVistasPlano) {
                // The plan's own view prints on every round; the others as its choices.
                const bool propria = v.vista == planning::VistaPlano::Trabalhos;
                if (!propria && !imprimeEscolhas(v.orientado))
                    continue;
                plano->SetView(v.vista);
                plano->Actualizar();
                imprimeVariantes(j, p, propria ? QString() : QString::fromLatin1(v.nome), v.escolhas, v.orientado);
            }
        else
            imprimeVariantes(j, p, QString(), p.escolhas, p.orientado);
        fecha(j);
    }

    // The variants of the key the window's command asks for, under the walk's name of the
    // window's view when it has one, and the choices besides the first where this round prints
    // them.
    void imprimeVariantes(Janela &j, const ImpressoesPedido &p, const QString &vista, const char *escolhasPedido, bool orientado)
    {
        const QString forma = QString::fromLatin1(p.forma);
        QWidget *dialogo = pede(j, p.comando);
        auto *impressao0 = qobject_cast<frmImprimir *>(dialogo);
        const QString chave = impressao0 ? impressao0->TipoImpressao() : QString();
        const RegistoRelatorios::Entrada *entrada = RegistoRelatorios::Procura(chave);
        if (!dialogo || !entrada) {
            m_falhas << QStringLiteral("%1 (%2) opened no print dialog for a registered key").arg(forma, QString::fromLatin1(p.comando));
            if (dialogo)
                dialogo->close();
            return;
        }
        const QStringList escolhas = escolhasPedido && imprimeEscolhas(orientado)
                                         ? QString::fromLatin1(escolhasPedido).split(QLatin1Char('|'))
                                         : QStringList();
        const QString todas = QString::fromLatin1(escolhasPedido ? escolhasPedido : "").replace(QLatin1Char('|'), QLatin1Char(' '));
        bool primeiro = true;
        for (std::size_t v = 0; v < entrada->variantes.size(); ++v)
            for (qsizetype e = -1; e < (v == 0 ? escolhas.size() : 0); ++e) {
                const QString opcao = entrada->variantes[v].opcao;
                const QString registada = opcao.isEmpty() ? chave : chave + QLatin1Char('/') + opcao;
                QString impressao = registada;
                if (!vista.isEmpty())
                    impressao += QLatin1Char('/') + vista;
                if (e >= 0)
                    impressao += QLatin1Char('/') + QString(escolhas[e]).remove(QLatin1Char(' '));
                if (!primeiro && !(dialogo = pede(j, p.comando))) {
                    m_falhas << impressao + QStringLiteral(": the print dialog did not open again");
                    continue;
                }
                primeiro = false;
                m_impressas.insert(registada);
                if (listada(registada)) {
                    dialogo->close();
                    continue;
                }
                // The key's first print takes the walk's long head: the key's other prints draw it
                // by the same code.
                imprimeNoDialogo(*dialogo, *entrada, opcao, p, impressao, e >= 0 ? escolhas[e] : todas, e < 0, v == 0 && e < 0);
            }
    }

    // One printout from the print dialog, to its own file: the variant's option, the choice's
    // boxes, the walk's head, logo, paper and orientation.
    void imprimeNoDialogo(QWidget &dialogo, const RegistoRelatorios::Entrada &entrada, const QString &opcao, const ImpressoesPedido &p,
                          const QString &impressao, const QString &escolha, bool contraria, bool cabecalhoLongo)
    {
        if (!opcao.isEmpty()) {
            if (auto *escolhida = dialogo.findChild<QRadioButton *>(opcao))
                escolhida->setChecked(true);
        } else {
            // The variant without an option serves when no other variant's option is chosen.
            for (const RegistoRelatorios::Variante &outra : entrada.variantes)
                if (auto *escolhida = outra.opcao.isEmpty() ? nullptr : dialogo.findChild<QRadioButton *>(outra.opcao))
                    escolhida->setChecked(false);
        }
        aplicaEscolha(dialogo, escolha, contraria);
        // The header's firm line, as a user types it where the budget gives none: the top of
        // the page is where printers cut. The head's other lines as long as their fields hold.
        if (auto *d = qobject_cast<frmImprimir *>(&dialogo)) {
            if (d->TXTC[0]->text().isEmpty())
                d->TXTC[0]->setText(QStringLiteral("Construções Exemplo, Lda."));
            // On each paper once either way round, as the choices; the other prints, the head the
            // example's budget holds.
            const bool longo = cabecalhoLongo && imprimeEscolhas(false);
            if (longo)
                for (std::size_t k = 0; k < m_cabecalho.size(); ++k)
                    d->TXTC[k < 4 ? int(k) + 2 : 14]->setText(m_cabecalho[k]);
            else if (!m_exemplo.front().isEmpty())
                for (std::size_t k = 0; k < m_exemplo.size(); ++k)
                    d->TXTC[int(k) + 2]->setText(m_exemplo[k]);
            if (!m_obra.isEmpty())
                d->TXTC[2]->setText(m_obra);
            // The Portuguese printouts carry the logo, the English ones the firm's name in its
            // place; the logo stands at each place in turn, from one paper to the next.
            if (d->Check1->isChecked() == m_semLogotipo)
                d->Check1->click();
            d->Option12[std::size_t(m_indiceBordas % 3)]->click();
            d->Combo1->setCurrentIndex(m_papel->indice);
            (m_papel->paisagem ? d->Option14 : d->Option13)->setChecked(true);
        }
        if (p.linhas)
            if (auto *todas = dialogo.findChild<QRadioButton *>(QString::fromLatin1(p.linhas)))
                todas->setChecked(true);
        const QString caminho = ficheiro(impressao);
        m_perguntas.clear();
        scriptedHost().expectSaveFile(caminho);
        // The choice of what to print, where a printout asks for one, is taken as it opens.
        scriptedHost().driveModals([](QWidget &janela) {
            impressoesLeJanela(janela);
            if (QWidget *ok = janela.findChild<QWidget *>(QStringLiteral("Ok")))
                carrega(ok);
            return 1;
        });
        if (QWidget *pdf = dialogo.findChild<QWidget *>(QStringLiteral("PDF")))
            carrega(pdf);
        QCoreApplication::processEvents();
        scriptedHost().driveModals({});
        if (QWidget *aberto = WindowRegistry::find(QStringLiteral("frmImprimir")))
            aberto->close();
        QList<pdfcheck::Page> paginas;
        QStringList falhas = impressoesFalhasFicheiro(impressao, caminho, &paginas);
        // What the printout asked or said on its way says why no file came.
        if (!QFileInfo::exists(caminho))
            for (const QString &pergunta : std::as_const(m_perguntas))
                falhas << impressao + QStringLiteral(": it asked ") + pergunta;
        // The works' long name is on the paper, whole or cut where a "…" says.
        else if (m_obra.isEmpty() && cabecalhoLongo && !m_cabecalho.front().isEmpty() && !p.semObra && imprimeEscolhas(false))
            for (const QString &f : impressoesPalavrasPerdidas(paginas, {m_cabecalho.front()}))
                falhas << impressao + QStringLiteral(" (") + QFileInfo(caminho).completeBaseName() + QStringLiteral("): ") + f;
        m_falhas << falhas;
    }

    // The works register's runs over the example work, each document to its own file.
    void imprimeExecucoes()
    {
        std::vector<std::shared_ptr<ImpressoesImpressora>> superficies;
        QString impressao;
        ExecucoesRegisto::DefineSuperficies([&] {
            auto s = std::make_shared<ImpressoesImpressora>(ficheiro(impressao), m_papel->tamanho, m_papel->paisagem);
            superficies.push_back(s);
            return s;
        });
        const std::pair<ImpressoesObras::Tipo, const char *> tipos[] = {
            {ImpressoesObras::Tipo::Producao, "Producao"},
            {ImpressoesObras::Tipo::SemanaAnterior, "SemanaAnterior"},
            {ImpressoesObras::Tipo::PlanoDetalhado, "PlanoDetalhado"},
            {ImpressoesObras::Tipo::CincoSemanas, "CincoSemanas"},
            {ImpressoesObras::Tipo::Compras, "Compras"},
        };
        QString producao;
        for (const auto &[tipo, nome] : tipos) {
            impressao = QStringLiteral("ImpressoesObras/") + QString::fromLatin1(nome);
            m_impressas.insert(impressao);
            if (listada(impressao))
                continue;
            superficies.clear();
            scriptedHost().reset();
            if (tipo == ImpressoesObras::Tipo::Producao)
                ExecucoesRegisto::ImprimeRelatorioOKR({EmpresaExemplo::CodigoObra});
            else
                ExecucoesRegisto::ImprimeObras(tipo, {EmpresaExemplo::CodigoObra});
            if (superficies.empty())
                m_falhas << impressao + QStringLiteral(": nothing was printed");
            for (const auto &s : superficies)
                m_falhas << impressoesFalhasFicheiro(impressao, s->caminho());
            if (tipo == ImpressoesObras::Tipo::Producao && superficies.size() == 1)
                producao = superficies.front()->caminho();
        }
        ExecucoesRegisto::DefineSuperficies({});
        // The program's own surface is compared once in each language, on the first paper.
        if (!producao.isEmpty() && m_papel == m_papeis.data())
            comparaComPrevia(QStringLiteral("ImpressoesObras/Producao"), producao);
    }

    // Which of the report's mark colours, green and red, the file's pages show.
    static QStringList coresMarcas(const QString &caminho)
    {
        TempDir pasta;
        pdfcheck::tool("pdftoppm", {QStringLiteral("-r"), QStringLiteral("36"), caminho, pasta.path(QStringLiteral("p"))});
        bool verde = false, vermelho = false;
        for (const QString &nome : QDir(pasta.path()).entryList({QStringLiteral("p-*.ppm")}, QDir::Files)) {
            const QImage imagem(pasta.path(nome));
            for (int y = 0; y < imagem.height(); ++y)
                for (int x = 0; x < imagem.width(); ++x) {
                    const QColor c = imagem.pixelColor(x, y);
                    verde = verde || (c.green() > 200 && c.red() < 80 && c.blue() < 80);
                    vermelho = vermelho || (c.red() > 200 && c.green() < 80 && c.blue() < 80);
                }
        }
        QStringList cores;
        if (verde)
            cores << QStringLiteral("green");
        if (vermelho)
            cores << QStringLiteral("red");
        return cores;
    }

    // The report run again on the program's own print surface, printed from it to a file, as
    // the preview prints: the PDF surface gives the same pages with the same marks.
    void comparaComPrevia(const QString &impressao, const QString &caminhoPdf)
    {
        std::vector<std::shared_ptr<print::PreviewSurface>> previas;
        ExecucoesRegisto::DefineSuperficies([&] {
            auto s = std::make_shared<print::PreviewSurface>();
            previas.push_back(s);
            return s;
        });
        scriptedHost().reset();
        ExecucoesRegisto::ImprimeRelatorioOKR({EmpresaExemplo::CodigoObra});
        ExecucoesRegisto::DefineSuperficies({});
        scriptedHost().reset();
        if (previas.size() != 1) {
            m_falhas << impressao + QStringLiteral(": the program's own surface printed %1 documents").arg(previas.size());
            return;
        }
        const QString caminho = ficheiro(impressao + QStringLiteral("-previa"));
        QPrinter job(QPrinter::HighResolution);
        job.setOutputFormat(QPrinter::PdfFormat);
        job.setOutputFileName(caminho);
        if (!print::printDocument(previas.front()->document(), job)) {
            m_falhas << impressao + QStringLiteral(": the program's own surface could not print to a file");
            return;
        }
        const QString paginasPdf = pdfcheck::info(caminhoPdf).value(QStringLiteral("Pages"));
        const QString paginasPrevia = pdfcheck::info(caminho).value(QStringLiteral("Pages"));
        if (paginasPdf != paginasPrevia)
            m_falhas << impressao + QStringLiteral(": %1 pages in the PDF, %2 on the program's own surface").arg(paginasPdf, paginasPrevia);
        const QStringList coresPdf = coresMarcas(caminhoPdf), coresPrevia = coresMarcas(caminho);
        if (coresPdf != coresPrevia)
            m_falhas << impressao + QStringLiteral(": marks in %1 in the PDF, in %2 on the program's own surface")
                                        .arg(coresPdf.join(QLatin1Char('/')), coresPrevia.join(QLatin1Char('/')));
    }

    // The payment note of each payment of the example firm, as the payment window prints it.
    void imprimeNotasPagamento()
    {
        const QString impressao = QStringLiteral("ImprimirPagamento");
        m_impressas.insert(impressao);
        db::Database base = BaseControlo::Abre(PastaControlo);
        std::vector<ImprimirPagamento::Nota> notas;
        for (db::RowReader p(base, QStringLiteral("SELECT ID, fornecedor, npagamento FROM Pagamentos ORDER BY ID")); p.next();) {
            ImprimirPagamento::Nota nota;
            nota.fornecedor = p.toLong(1);
            nota.npagamento = p.toLong(2);
            for (const EmissaoPagamentos::Linha &l : EmissaoPagamentos::LinhasPagamento(base, p.toLong(0))) {
                nota.data = l.data;
                nota.linhas.push_back({l.descricao, l.valordocumento, l.valorliquidado, l.valorpagamento});
            }
            notas.push_back(std::move(nota));
        }
        if (notas.empty())
            m_falhas << impressao + QStringLiteral(": the example holds no payment");
        for (const ImprimirPagamento::Nota &nota : notas) {
            ImpressoesImpressora d(ficheiro(impressao));
            if (ImprimirPagamento::Imprimir(nullptr, d, base, nota) != ImprimirPagamento::Resultado::Impressa)
                m_falhas << impressao + QStringLiteral(": the note of payment %1 printed nothing").arg(nota.npagamento);
            m_falhas << impressoesFalhasFicheiro(impressao, d.caminho());
        }
    }

    // The current account of each supplier of the example firm, as its window prints it.
    void imprimeContasCorrentes()
    {
        const QString impressao = QStringLiteral("ImprimirContaCorrente");
        m_impressas.insert(impressao);
        db::Database base = BaseControlo::Abre(PastaControlo);
        std::vector<std::pair<qint64, QString>> fornecedores;
        for (db::RowReader f(base, QStringLiteral("SELECT fornecedor, nomefornecedor FROM Fornecedores ORDER BY ID")); f.next();)
            fornecedores.emplace_back(f.toLong(0), f.toText(1));
        if (fornecedores.empty())
            m_falhas << impressao + QStringLiteral(": the example holds no supplier");
        for (const auto &[fornecedor, nome] : fornecedores) {
            const ContaCorrente::Conta lida = ContaCorrente::Le(base, fornecedor);
            ImprimirContaCorrente::Conta c;
            c.titular = nome;
            c.totaldebito = lida.totaldebito;
            c.totalcredito = lida.totalcredito;
            c.tamanhoLetra = TamanhoLetraImpressao;
            for (const ContaCorrente::Movimento &m : lida.movimentos)
                c.linhas.push_back({m.tipo, m.referencia, m.data.toString(QStringLiteral("dd-MM-yyyy")), m.debito, m.credito, m.saldo});
            ImpressoesImpressora d(ficheiro(impressao));
            ImprimirContaCorrente::Imprimir(nullptr, d, c);
            m_falhas << impressoesFalhasFicheiro(impressao, d.caminho());
        }
    }

    // A task's name whose first line, as the task column (7000 wide, its text set in by a 250th
    // of the landscape page's width) wraps it in 8.5 points after the row's own prefix, nearly
    // fills the column: so full that its last word reaches the column's right rule, unless the
    // wrap leaves the text's inset free on the right as well.
    QString nomeAoLimite(const QString &prefixo)
    {
        ImpressoesImpressora m(saida.path(QStringLiteral("medida.pdf")));
        m.Page(1);
        m.PageOrientation(print::Landscape);
        const double espaco = m.PageWidth() / 250, largura = 7000;
        m.SetFont(NomeFonteImpressao, 85, EstiloLetraImpressao);
        const double ponto = 2540.0 / 72;
        for (int a = 0; a < 30; ++a)
            for (int b = 0; b < 30; ++b) {
                const QString primeira = QStringLiteral("Betonagem da laje l1") + QStringLiteral(".1").repeated(a) + QStringLiteral("-1").repeated(b);
                const double w = double(m.TextWidth(QLatin1Char(' ') + prefixo + primeira));
                if (w > largura - espaco + 0.75 * ponto && w + 3 < largura - espaco / 2)
                    return primeira + QStringLiteral(" seguinte");
            }
        ADD_FAILURE() << "no name fills the task column: page width " << m.PageWidth() << ", inset " << espaco;
        return QStringLiteral("Betonagem");
    }

    // A work plan the example has none of: a task whose predecessors fill its twelve lines and
    // more, after as many tasks of one line as make it the last row to start on the first page,
    // or one of the rows before, printed with its predecessors and links. How many rows of one
    // line the first page holds is read from a plan of those alone.
    void imprimePlanoPrecedencias()
    {
        const QString impressao = QStringLiteral("PlanoCapitulos/Precedencias");
        m_impressas.insert(impressao);
        const ImpressoesSemLer semLer;
        const db::Database exemplo = DbOrcamento;
        const QString caminhoExemplo = CaminhoOrcamento;
        // Prints the plan of `antes` tasks and, when longa, the task of 40 predecessors after
        // them; answers the file.
        const auto imprime = [&](int antes, bool longa) {
            CaminhoOrcamento = saida.path(QStringLiteral("precedencias-%1-%2-%3.bvx").arg(m_idioma).arg(antes).arg(longa));
            BasesDeDados::CriarOrcamento();
            db::Database plano = db::Database::open(CaminhoOrcamento);
            planning::garanteTabelas(plano);
            planning::escreveInicioProjecto(plano, 0, QDate(2027, 1, 4));
            int ordem = 0;
            const auto tarefa = [&](const QString &nome) {
                ++ordem;
                plano.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Capitulo, Bold, datainicio, duracao) "
                                                            "VALUES (?, ?, ?, 1, ?, ?, 5)"),
                              {qint64(ordem), QString::number(ordem), nome, true, QDate(2027, 1, 4).addDays(ordem % 20)});
                return plano.lastInsertId();
            };
            for (int k = 1; k <= antes; ++k)
                tarefa(QStringLiteral("Tarefa %1").arg(k));
            qint64 betonagem = -1;
            if (longa) {
                betonagem = tarefa(QStringLiteral("Betonagem"));
                for (int k = 1; k <= 40; ++k)
                    plano.execute(fixtureDoor(), QStringLiteral("INSERT INTO Sucessoras (tarefa, tarefa_subtarefa, sucessora, sucessora_subtarefa, "
                                                                "tipo, valor) VALUES (?, 0, ?, 0, 'CI', ?)"),
                                  {tarefa(QStringLiteral("Cofragem %1").arg(k)), betonagem, QStringLiteral("%1d").arg(k + 1)});
            }
            DbOrcamento = plano;
            // The long task's name fills its first line after the row's number.
            std::optional<frmPlanoCapitulos> janela(std::in_place);
            janela->setPlaneamentoID(0);
            janela->show();
            for (int i = 0; longa && i < janela->modelo().linhas(); ++i)
                if (janela->modelo().linha(i).id == betonagem) {
                    const QString celula = janela->modelo().texto(i, planning::ColTarefa);
                    const QString prefixo = celula.left(celula.lastIndexOf(QStringLiteral("Betonagem")));
                    plano.execute(fixtureDoor(), QStringLiteral("UPDATE Artigos SET Descricao = ? WHERE ID = ?"), {nomeAoLimite(prefixo), betonagem});
                    janela.emplace();
                    janela->setPlaneamentoID(0);
                    janela->show();
                    break;
                }
            QCoreApplication::processEvents();
            ImprimirPlanoCapitulos::Opcoes o;
            o.precedencias = o.ligacoes = true;
            o.cabecalho[2] = QStringLiteral("Obra: Exemplo");
            o.cabecalho[3] = QStringLiteral("Local da Obra: Braga");
            o.cabecalho[14] = QStringLiteral("Prazo: 6 meses");
            const ImprimirPlanoCapitulos::Plano p{janela->modelo(), janela->eixo(), janela->datainicioreal(), janela->datafinalreal(),
                                                  janela->datainicioprojeto(), 0, plano};
            ImpressoesImpressora d(ficheiro(impressao));
            ImprimirPlanoCapitulos::Imprime(d, p, o);
            janela.reset();
            DbOrcamento = exemplo;
            plano.close();
            CaminhoOrcamento = caminhoExemplo;
            return d.caminho();
        };
        int porPagina = 0;
        for (const pdfcheck::Word &w : pdfcheck::words(imprime(40, false)))
            porPagina += w.page == 1 && w.text == QStringLiteral("Tarefa") ? 1 : 0;
        --porPagina; // the heading
        if (porPagina < 10) {
            m_falhas << impressao + QStringLiteral(": the first page holds %1 tasks").arg(porPagina);
            return;
        }
        // The rows a task of twelve lines is at least as tall as.
        for (int antes = porPagina - 6; antes <= porPagina; ++antes) {
            const QString caminho = imprime(antes, true);
            QList<pdfcheck::Page> lidas;
            m_falhas << impressoesFalhasFicheiro(impressao, caminho, &lidas);
            // Every page's frame closes with its legend, its milestone in the language printed.
            const QString marco = Linguagens2::Traduz(ImprimirPlanoCapitulos::TextoLegendaMarco);
            std::set<int> paginas, comLegenda;
            for (const pdfcheck::Page &p : lidas)
                for (const pdfcheck::Word &w : p.words) {
                    paginas.insert(w.page);
                    if (w.text == marco)
                        comLegenda.insert(w.page);
                }
            for (const int pagina : paginas)
                if (!comLegenda.count(pagina))
                    m_falhas << impressao + QStringLiteral(": after %1 tasks, page %2 lost its frame's foot and legend").arg(antes).arg(pagina);
            // Every predecessor is printed, in the row or in its note.
            const qsizetype impressas = pdfcheck::text(caminho).count(QStringLiteral("[CI"));
            if (impressas < 40)
                m_falhas << impressao + QStringLiteral(": after %1 tasks, the task of 40 predecessors printed %2 of them").arg(antes).arg(impressas);
        }
    }

    // The example's site board as a user opens it: from the "Plano Semanal" button of the
    // example work's dashboard, with the plan link and director the dashboard hands it. The
    // dashboard closes with the board.
    Janela abreQuadro()
    {
        Janela painel = abre(QStringLiteral("frmControleCompras"), QStringLiteral("exemplo"));
        Janela j;
        QWidget *botao = painel.janela ? painel.janela->findChild<QWidget *>(QStringLiteral("PlanoSemanal")) : nullptr;
        if (botao) {
            carrega(botao);
            QCoreApplication::processEvents();
            j.janela = WindowRegistry::find(QStringLiteral("frmPlanoSemanal"));
            if (j.janela)
                j.moldura = qobject_cast<QMdiSubWindow *>(j.janela->parentWidget());
        }
        j.depois.push_back([this, painel]() mutable { fecha(painel); });
        return j;
    }

    // The texts of the example work's stored week from segunda in those columns: what the
    // board's printouts of that week print in their rows.
    static QStringList linhasSemana(const QDate &segunda, std::initializer_list<int> colunas)
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        planosemanal::PedidoSemanaObra pedido;
        pedido.obra = EmpresaExemplo::CodigoObra;
        pedido.segunda = segunda;
        const planosemanal::FotografiaPlanoSemanal f = planosemanal::FotografaSemanaObra(base, pedido);
        QStringList linhas;
        for (int r = 2; r < f.numeroLinhas(); ++r)
            for (const int c : colunas) {
                const QString t = f.texto(r, c).simplified();
                if (!t.isEmpty() && !linhas.contains(t))
                    linhas << t;
            }
        return linhas;
    }

    // The weekly plan the site board leaves as the work's PDF in the firm's planning folder when
    // it closes on its plan, from the board of the example's work with an activity typed as one
    // word, longer than its column, in its first row; the firm's planning folder is one of the
    // walk's own while it writes.
    void imprimePlanoSemanalFecho()
    {
        const QString impressao = QStringLiteral("ImprimirPlanoSemanalPDF");
        m_impressas.insert(impressao);
        Janela j = abreQuadro();
        auto *quadro = qobject_cast<frmPlanoSemanal *>(j.janela.data());
        if (!quadro || !quadro->Quadro) {
            m_falhas << impressao + QStringLiteral(": the site board did not open");
            fecha(j);
            return;
        }
        planosemanal::FotografiaPlanoSemanal f = planosemanal::fotografaQuadro(
            *quadro->Quadro, planosemanal::segundaFeiraActual(Relogio::Hoje()), EmpresaExemplo::CodigoObra, 5);
        if (f.numeroLinhas() > 2)
            f.linhas[2][planosemanal::Coluna::Tarefa] = QStringLiteral("Impermeabilizaçãodacoberturaedosterraçosacessíveisdopiso2");
        const QString pasta = saida.path(QStringLiteral("planeamento-") + m_idioma);
        QDir().mkpath(pasta);
        db::Database configuracao = db::Database::open(BaseConfiguracao::CaminhoFicheiro(PastaControlo));
        const bool vazia = configuracao.scalar(QStringLiteral("SELECT COUNT(*) FROM configur")).toLong() == 0;
        const db::Value antes = vazia ? db::Value() : configuracao.scalar(QStringLiteral("SELECT pastaplaneamento FROM configur"));
        if (vazia)
            configuracao.execute(fixtureDoor(), QStringLiteral("INSERT INTO configur (pastaplaneamento) VALUES (?)"), {pasta});
        else
            configuracao.execute(fixtureDoor(), QStringLiteral("UPDATE configur SET pastaplaneamento = ?"), {pasta});
        m_perguntas.clear();
        const ImprimirPlanoSemanalPDF::Resultado r = ImprimirPlanoSemanalPDF::Imprimir(quadro, f, QStringLiteral("Rui Costa"));
        if (vazia)
            configuracao.execute(fixtureDoor(), QStringLiteral("DELETE FROM configur"));
        else
            configuracao.execute(fixtureDoor(), QStringLiteral("UPDATE configur SET pastaplaneamento = ?"), {antes});
        configuracao.close();
        const QString caminho = QDir(pasta).filePath(ImprimirPlanoSemanalPDF::NomeFicheiro(EmpresaExemplo::CodigoObra));
        if (r != ImprimirPlanoSemanalPDF::Resultado::Escrito)
            m_falhas << impressao + QStringLiteral(": the weekly plan's PDF was not written (result %1) in %2; it said %3")
                                        .arg(int(r)).arg(m_idioma, m_perguntas.join(QStringLiteral("; ")));
        else
            m_falhas << impressoesFalhasFicheiro(impressao, caminho);
        fecha(j);
    }

    // Whether the example's work holds a task in the week's plan of the board's week: the
    // all-sites review lists the works that do.
    static bool semanaComTarefas()
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        planosemanal::PedidoSemanaObra pedido;
        pedido.obra = EmpresaExemplo::CodigoObra;
        pedido.segunda = planosemanal::segundaFeiraActual(Relogio::Hoje());
        const planosemanal::FotografiaPlanoSemanal f = planosemanal::FotografaSemanaObra(base, pedido);
        for (int r = 2; r < f.numeroLinhas(); ++r)
            if (!f.texto(r, planosemanal::Coluna::TarefaSemana).trimmed().isEmpty())
                return true;
        return false;
    }

    // The printouts the windows send to the preview, each document printed to a file.
    void imprimePrevisoes()
    {
        for (const ImpressoesPrevisao &p : impressoesPrevisoes) {
            const QString impressao = QString::fromLatin1(p.forma) + QLatin1Char('/') + QString::fromLatin1(p.botao);
            m_impressas.insert(impressao);
            const bool quadro = QLatin1String(p.forma) == QLatin1String("frmPlanoSemanal");
            Janela j = quadro ? abreQuadro() : abre(QString::fromLatin1(p.forma), p.daObra ? QStringLiteral("exemplo") : QString());
            // The rows of the week each of the board's buttons prints are on its printout, each by
            // its first word: the week's tasks, the look-ahead's activities, or both; the
            // previous week's analysis, last week's tasks.
            QStringList linhas;
            const bool revisao = QLatin1String(p.forma) == QLatin1String("frmPlanosSemanalGlobal");
            // The all-sites review, shown by the week as a user picks it, prints the week's tasks
            // of every work.
            if (revisao && j.janela) {
                if (auto *semanal = j.janela->findChild<QRadioButton *>(QStringLiteral("Option1")))
                    semanal->click();
                QCoreApplication::processEvents();
                linhas = linhasSemana(planosemanal::segundaFeiraActual(Relogio::Hoje()), {planosemanal::Coluna::TarefaSemana});
            }
            if (quadro) {
                namespace Col = planosemanal::Coluna;
                const QDate segunda = planosemanal::segundaFeiraActual(Relogio::Hoje());
                const QLatin1String botao(p.botao);
                if (botao == QLatin1String("ImprimirPSemanal"))
                    linhas = linhasSemana(segunda, {Col::TarefaSemana});
                else if (botao == QLatin1String("Imprimir2"))
                    linhas = linhasSemana(segunda, {Col::Tarefa, Col::TarefaSemana});
                else if (botao == QLatin1String("ImprimirComDetalhes"))
                    linhas = linhasSemana(segunda, {Col::Tarefa});
                else
                    linhas = linhasSemana(segunda.addDays(-7), {Col::TarefaSemana});
                if (linhas.isEmpty())
                    m_falhas << impressao + QStringLiteral(": the example's week holds no row for it to print");
            }
            QWidget *botao = j.janela && !p.chama ? j.janela->findChild<QWidget *>(QString::fromLatin1(p.botao)) : nullptr;
            if (!j.janela || (!p.chama && !botao)) {
                m_falhas << impressao + QStringLiteral(": the window or its button did not open");
                fecha(j);
                continue;
            }
            const qsizetype antes = scriptedHost().previews().size();
            m_perguntas.clear();
            // The choice of what to print, where a printout asks for one, is taken as it opens.
            scriptedHost().driveModals([](QWidget &janela) {
                impressoesLeJanela(janela);
                if (QWidget *ok = janela.findChild<QWidget *>(QStringLiteral("Ok")))
                    carrega(ok);
                return 1;
            });
            if (!p.chama)
                carrega(botao);
            else if (!p.chama(*j.janela))
                m_falhas << impressao + QStringLiteral(": its handler printed nothing");
            QCoreApplication::processEvents();
            scriptedHost().driveModals({});
            const QList<print::PreviewRequest> previstas = scriptedHost().previews().mid(antes);
            if (previstas.isEmpty())
                m_falhas << impressao + QStringLiteral(": nothing reached the preview") + (m_perguntas.isEmpty() ? QString() : QStringLiteral("; it asked ") + m_perguntas.join(QStringLiteral("; ")));
            for (const print::PreviewRequest &r : previstas) {
                const QString caminho = ficheiro(impressao);
                QPrinter job(QPrinter::HighResolution);
                job.setOutputFormat(QPrinter::PdfFormat);
                job.setOutputFileName(caminho);
                // The file's text, read once for the checks that read it.
                std::optional<QString> lido;
                const auto texto = [&]() -> const QString & {
                    if (!lido)
                        lido = pdfcheck::text(caminho);
                    return *lido;
                };
                if (!r.document || !print::printDocument(*r.document, job))
                    m_falhas << impressao + QStringLiteral(": the preview's document could not be printed to a file");
                else if (p.daObra && !texto().contains(EmpresaExemplo::CodigoObra)
                         && (QLatin1String(p.forma) != QLatin1String("frmPlanosSemanalGlobal") || semanaComTarefas()))
                    m_falhas << impressao + QStringLiteral(": it does not print the example's work");
                else if (!linhas.isEmpty()) {
                    const QString impresso = texto().simplified();
                    for (const QString &l : linhas)
                        if (!impresso.contains(l.section(QLatin1Char(' '), 0, 0)))
                            m_falhas << impressao + QStringLiteral(": the week's row \"%1\" is not on the paper").arg(l);
                }
                m_falhas << impressoesFalhasFicheiro(impressao, caminho);
            }
            fecha(j);
        }
    }

    // The printouts the mended faults lived in, printed over data the example has none of, each
    // data set on some of the papers rather than on all: the board's detailed plan, its five
    // weeks and its previous week's analysis, the site's purchase list and purchase plan, the
    // work plan. Over the six papers of the two languages each printout meets 0, 1, 25 and 120
    // rows, and the purchase list 1,000 once; the rows take two lines, a team of several words
    // opens with one wider than its column, a task is one word wider than its column, the
    // purchases hold a text of 2,000 or of 6,000 characters, and the site's code and director
    // are long ones.
    void imprimeBordas()
    {
        namespace Col = planosemanal::Coluna;
        const ImpressoesSemLer semLer;
        QElapsedTimer relogio;
        relogio.start();
        const int k = m_indiceBordas;
        constexpr int linhas[] = {0, 1, 25, 120, 1, 25};
        const QString obra = QStringLiteral("OBR-2027-0142-LISBOA-NORTE");
        const QString director = QStringLiteral("Maria da Conceição Albuquerque Vasconcelos de Figueiredo");
        const QString actividade = QStringLiteral("Cofragem, armadura e betonagem das vigas do piso 3 com grua e bomba");
        const QString equipa = QStringLiteral("Subempreiteiro Carpintarias Unidas do Norte");
        const QString tarefa = QStringLiteral("Impermeabilização da cobertura e dos terraços acessíveis do piso 2");
        const QString palavra = QStringLiteral("Impermeabilizaçãodacoberturaedosterraçosacessíveis");
        const auto quadro = [&](int n) {
            planosemanal::FotografiaPlanoSemanal f = gerados::quadro(obra, n + 2);
            for (int r = 2; r < n + 2; ++r) {
                gerados::actividade(f, r, QStringLiteral("%1 %2").arg(actividade).arg(r));
                gerados::tarefa(f, r, QStringLiteral("%1 %2").arg(tarefa).arg(r));
            }
            if (n > 0) {
                f.linhas[2][Col::Equipa] = equipa;
                f.linhas[std::size_t(n + 1)][Col::Tarefa] = palavra;
            }
            return f;
        };
        // What of the board each prints: the look-ahead's activities, the week's tasks.
        const auto textosQuadro = [&](const planosemanal::FotografiaPlanoSemanal &f, bool actividades, bool tarefas) {
            QStringList t;
            for (int r = 2; r <= f.ultimaLinha; ++r) {
                if (actividades)
                    t << f.texto(r, Col::Tarefa);
                if (tarefas)
                    t << f.texto(r, Col::TarefaSemana) << f.texto(r, Col::Equipa);
            }
            return t;
        };
        struct Quadro
        {
            const char *nome;
            int linhas;
            bool actividades, tarefas;
            std::function<void(print::PrintSurface &, const planosemanal::FotografiaPlanoSemanal &)> imprime;
        };
        const Quadro quadros[] = {
            {"PlanoDetalhado", linhas[k], true, true,
             [](print::PrintSurface &s, const planosemanal::FotografiaPlanoSemanal &f) { ImprimirPlanoSemanal::ImprimirPlanoDetalhado(nullptr, s, f); }},
            {"CincoSemanas", linhas[(k + 2) % 6], true, false,
             [](print::PrintSurface &s, const planosemanal::FotografiaPlanoSemanal &f) {
                 ImprimirPlanoSemanal::ImprimirPlanoDetalhado5S(nullptr, s, f, {}, false, true, true);
             }},
            {"SemanaAnterior", linhas[(k + 4) % 6], false, true,
             [](print::PrintSurface &s, const planosemanal::FotografiaPlanoSemanal &f) {
                 ImprimirPlanoSemanal::ImprimirPlanoSemanaAnterior(nullptr, s, f, {}, false, true, true, {});
             }},
        };
        for (const Quadro &q : quadros) {
            const QString impressao = QStringLiteral("Gerados/%1-%2").arg(QString::fromLatin1(q.nome)).arg(q.linhas);
            const planosemanal::FotografiaPlanoSemanal f = quadro(q.linhas);
            ImpressoesImpressora d(ficheiro(impressao), m_papel->tamanho, m_papel->paisagem);
            q.imprime(d, f);
            confereGerado(impressao, d.caminho(), textosQuadro(f, q.actividades, q.tarefas));
        }
        // The purchase list and plan on the other papers too, each once either way round: their
        // dates in columns narrowed to the paper.
        if (m_papelOferecido && m_idiomaNumero == 2) {
            impressoesContagem().msBordas += relogio.elapsed();
            return;
        }
        // The purchase list and plan, the long text in a purchase or in a note of the second row.
        const QString longo = gerados::textoLongo(k % 2 == 0 ? 2000 : 6000);
        // A thousand purchases once, on the last paper.
        for (const int compras : k == 5 ? std::vector<int>{linhas[(k + 1) % 6], 1000} : std::vector<int>{linhas[(k + 1) % 6]}) {
            ImprimirCompras::Obra lista = gerados::listaCompras(compras, obra, director);
            if (lista.compras.size() > 1)
                lista.compras[1].compra = longo;
            QStringList textos{obra, director};
            for (const ImprimirCompras::Compra &c : lista.compras)
                textos << c.compra;
            const QString impressao = QStringLiteral("Gerados/Compras-%1").arg(lista.compras.size());
            ImpressoesImpressora d(ficheiro(impressao), m_papel->tamanho, m_papel->paisagem);
            ImprimirCompras::ExecucaoImpressaoCompras(d, nullptr).imprime(lista, false, true);
            confereGerado(impressao, d.caminho(), textos);
        }
        {
            ImprimirCompras2::Obra plano = gerados::planoCompras(linhas[(k + 3) % 6], obra, director);
            if (plano.linhas.size() > 2)
                plano.linhas[2].texto = longo;
            QStringList textos{obra, director};
            for (std::size_t i = 1; i < plano.linhas.size(); ++i)
                textos << plano.linhas[i].tarefa.mid(1) << plano.linhas[i].texto;
            const QString impressao = QStringLiteral("Gerados/PlanoCompras-%1").arg(plano.linhas.size() - 1);
            ImpressoesImpressora d(ficheiro(impressao), m_papel->tamanho, m_papel->paisagem);
            ImprimirCompras2::ExecucaoImpressaoPlanoObra(d, nullptr).imprime(plano, false, true);
            confereGerado(impressao, d.caminho(), textos);
        }
        if (!m_papelOferecido)
            imprimePlanoGerado(linhas[(k + 5) % 6]);
        impressoesContagem().msBordas += relogio.elapsed();
    }

    // A work's name as long as tamanho, in words.
    static QString nomeObra(int tamanho)
    {
        QString nome;
        for (int k = 1; nome.size() < tamanho; ++k)
            nome += QStringLiteral("Reabilitação e ampliação do edifício de habitação e comércio do lote %1 ").arg(k);
        return nome.left(tamanho).trimmed();
    }

    // The cases of the walk's data that print once, those of caso's place in impressoesCasosGerados.
    void imprimeCasosGerados(int caso)
    {
        const ImpressoesSemLer semLer;
        QElapsedTimer relogio;
        relogio.start();
        const ImpressoesCasoGerado &c = impressoesCasosGerados[caso];
        imprimeRevisaoGerada();
        if (c.nomeObra)
            imprimeNomeObra(c.nomeObra);
        // A plan of a year on A4 and Letter, of 2.3 years on A3, under a work's name and its term.
        if (c.dias)
            imprimePlanoGerado(40, c.dias, nomeObra(c.nomePlano));
        impressoesContagem().msBordas += relogio.elapsed();
    }

    // The all-sites review of 37 rows over three works, every task's team a firm's name of three
    // lines in its cell, one of them eight times over, on the walk's paper.
    void imprimeRevisaoGerada()
    {
        const QString equipa = QStringLiteral("Subempreiteiro Carpintarias Unidas do Norte e Filhos, Lda.");
        ImprimirPlanoSemanalGlobal::PlanoImpresso p;
        p.semana = QDate(2027, 1, 4);
        p.director = QStringLiteral("Maria da Conceição Albuquerque Vasconcelos de Figueiredo");
        p.ppcActual = 72.0;
        p.titulos = {false, QStringLiteral("Tarefa"), QStringLiteral("Objetivo"), {}, {}, QStringLiteral("Equipa"), QStringLiteral("Requisitos"),
                     QStringLiteral("Observações")};
        for (int d = 0; d < 5; ++d)
            p.titulos.celulas[std::size_t(d)] = Linguagens2::Traduz(449 + d);
        QStringList textos;
        for (int r = 0; r < 37; ++r) {
            ImprimirPlanoSemanalGlobal::LinhaImpressa l;
            l.cabecalho = r % 13 == 0;
            l.tarefa = l.cabecalho ? QStringLiteral("OBR-2027-%1").arg(r) : QStringLiteral("Cofragem das vigas do piso %1").arg(r);
            if (!l.cabecalho) {
                l.objetivo = QStringLiteral("Piso %1").arg(r);
                l.celulas[std::size_t(r % 5)] = QStringLiteral("\u2718");
                l.codigos[std::size_t(r % 5)] = 1 + r % 3;
                // One team's cell runs past the twelve lines a cell prints, and ends in "…".
                l.equipa = r == 5 ? QStringList(8, equipa).join(QLatin1Char(' ')) : equipa;
                l.requisitos = QStringLiteral("Grua");
                textos << l.equipa;
            }
            textos << l.tarefa;
            p.linhas.push_back(l);
        }
        const QString impressao = QStringLiteral("Gerados/Revisao-37");
        ImpressoesImpressora d(ficheiro(impressao), m_papel->tamanho, m_papel->paisagem);
        ImprimirPlanoSemanalGlobal::Imprime(nullptr, d, p, false);
        confereGerado(impressao, d.caminho(), textos);
    }

    // A work's name of as many characters in the heads that print it: the board's weekly plan and
    // five weeks, and a listing of the print dialog.
    void imprimeNomeObra(int tamanho)
    {
        const QString nome = nomeObra(tamanho);
        planosemanal::FotografiaPlanoSemanal f = gerados::quadro(nome, 4);
        gerados::tarefa(f, 2, QStringLiteral("Cofragem das vigas"));
        gerados::actividade(f, 3, QStringLiteral("Betonagem da laje"));
        const std::pair<const char *, std::function<void(print::PrintSurface &)>> quadros[] = {
            {"PlanoSemanal", [&](print::PrintSurface &s) { ImprimirPlanoSemanal::ImprimirPSemanal(nullptr, s, f, false); }},
            {"CincoSemanas", [&](print::PrintSurface &s) { ImprimirPlanoSemanal::ImprimirPlanoDetalhado5S(nullptr, s, f, {}, false, true, true); }},
        };
        for (const auto &[nomeImpressao, imprime] : quadros) {
            const QString impressao = QStringLiteral("Gerados/NomeObra-%1-%2").arg(QString::fromLatin1(nomeImpressao)).arg(tamanho);
            ImpressoesImpressora d(ficheiro(impressao), m_papel->tamanho, m_papel->paisagem);
            imprime(d);
            confereGerado(impressao, d.caminho(), {nome});
        }
        // The name typed in the print dialog, which keeps it in the budget: the example's is put back.
        const QString antes = PropriedadesOrcamento::LeDadosObra(DbOrcamento).obra;
        m_obra = nome;
        imprimePedido({"frmRecursos", "Imprimir"});
        m_obra.clear();
        if (!PropriedadesOrcamento::GravarLidas(DbOrcamento, {{PropriedadesOrcamento::LinhaObra, nome, antes}}).resultado.saved())
            m_falhas << QStringLiteral("the example's work's name could not be put back after the print dialog kept another");
    }

    // A file of the walk's data: its faults, and the words of its data it does not print.
    void confereGerado(const QString &impressao, const QString &caminho, const QStringList &textos)
    {
        ++impressoesContagem().bordas;
        QList<pdfcheck::Page> paginas;
        m_falhas << impressoesFalhasFicheiro(impressao, caminho, &paginas);
        for (const QString &f : impressoesPalavrasPerdidas(paginas, textos))
            m_falhas << impressao + QStringLiteral(" (") + QFileInfo(caminho).completeBaseName() + QStringLiteral("): ") + f;
    }

    // The other papers the print dialog offers, this language's share: on each every printout
    // of the print dialog's register, the works register's runs and the board's printouts. Their
    // texts are read for their language on the six papers above: here a stored text wraps where
    // the narrow columns cut it, and its pieces would read as the printout's own.
    void imprimePapeisOferecidos(int idioma)
    {
        const ImpressoesSemLer semLer;
        m_papelOferecido = true;
        for (const ImpressoesPapelOferecido &oferecido : impressoesPapeisOferecidos) {
            if (!(oferecido.idiomas >> idioma & 1))
                continue;
            m_papel = &oferecido.papel;
            m_indiceBordas = int(&oferecido - impressoesPapeisOferecidos) % 6;
            for (const ImpressoesPedido &p : impressoesPedidos)
                imprimePedido(p);
            imprimeExecucoes();
            imprimeBordas();
            imprimeRevisaoGerada();
        }
        m_papelOferecido = false;
        m_papel = impressoesPapeis;
    }

    // The work plan of as many tasks, in a budget of its own, on the walk's paper: a task's name
    // of several words that takes two lines, and one of a single word wider than its column. The
    // tasks start a week apart over half a year, however many they are, or evenly over dias days
    // under the work's name obra and that term.
    void imprimePlanoGerado(int tarefas, int dias = 0, const QString &obra = QStringLiteral("Exemplo"))
    {
        const QString impressao = QStringLiteral("Gerados/PlanoCapitulos-%1").arg(tarefas) + (dias ? QStringLiteral("-%1d").arg(dias) : QString());
        const db::Database exemplo = DbOrcamento;
        const QString caminhoExemplo = CaminhoOrcamento;
        CaminhoOrcamento = saida.path(QStringLiteral("gerado-%1-%2.bvx").arg(m_idioma).arg(++m_numero));
        BasesDeDados::CriarOrcamento();
        db::Database plano = db::Database::open(CaminhoOrcamento);
        planning::garanteTabelas(plano);
        planning::escreveInicioProjecto(plano, 0, QDate(2027, 1, 4));
        QStringList nomes;
        for (int t = 1; t <= tarefas; ++t)
            nomes << (t == tarefas && t > 1 ? QStringLiteral("Impermeabilizaçãodacoberturaedosterraçosacessíveis")
                                            : QStringLiteral("Cofragem e betonagem das vigas e lajes do piso %1 com grua").arg(t));
        // A plan over a term of days has a labour resource in every task, a count of three digits
        // a week, for its weekly labour plan.
        if (dias)
            plano.execute(fixtureDoor(), QStringLiteral("INSERT INTO RecursosPlaneamento (descricao, tipo, unidade, preco) "
                                                        "VALUES ('Pedreiro', 1, 'h', 10)"));
        const qint64 pedreiro = dias ? plano.lastInsertId() : 0;
        for (int t = 0; t < nomes.size(); ++t) {
            plano.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Capitulo, Bold, datainicio, duracao) "
                                                        "VALUES (?, ?, ?, 1, ?, ?, 20)"),
                          {qint64(t + 1), QString::number(t + 1), nomes[t], true,
                           QDate(2027, 1, 4).addDays(dias ? qint64(t) * (dias - 20) / std::max(1, tarefas - 1) : 7 * (t % 26))});
            if (pedreiro)
                plano.execute(fixtureDoor(), QStringLiteral("INSERT INTO TarefasRecursos (tarefa, tarefa_subtarefa, recurso, quantidade, permanente) "
                                                            "VALUES (?, 0, ?, 125, 0)"),
                              {plano.lastInsertId(), pedreiro});
        }
        DbOrcamento = plano;
        {
            frmPlanoCapitulos janela;
            janela.setPlaneamentoID(0);
            janela.show();
            QCoreApplication::processEvents();
            ImprimirPlanoCapitulos::Opcoes o;
            o.cabecalho[2] = QStringLiteral("Obra: ") + obra;
            if (dias)
                o.cabecalho[14] = QStringLiteral("Prazo: %1 dias").arg(dias);
            const ImprimirPlanoCapitulos::Plano p{janela.modelo(), janela.eixo(), janela.datainicioreal(), janela.datafinalreal(),
                                                  janela.datainicioprojeto(), 0, plano};
            ImpressoesImpressora d(ficheiro(impressao), m_papel->tamanho, m_papel->paisagem);
            ImprimirPlanoCapitulos::Imprime(d, p, o);
            confereGerado(impressao, d.caminho(), nomes + QStringList{obra});
            if (pedreiro) {
                janela.SetView(planning::VistaPlano::PlanoMaoObra);
                janela.Actualizar();
                o.planoMOEQ = o.planoMOSemanal = true;
                const ImprimirPlanoCapitulos::Plano semanal{janela.modelo(), janela.eixo(), janela.datainicioreal(), janela.datafinalreal(),
                                                            janela.datainicioprojeto(), 0, plano};
                const QString impressaoSemanal = QStringLiteral("Gerados/PlanoMaoObra-%1d").arg(dias);
                ImpressoesImpressora s(ficheiro(impressaoSemanal), m_papel->tamanho, m_papel->paisagem);
                ImprimirPlanoCapitulos::Imprime(s, semanal, o);
                confereGerado(impressaoSemanal, s.caminho(), {QStringLiteral("Pedreiro 125")});
            }
        }
        DbOrcamento = exemplo;
        plano.close();
        CaminhoOrcamento = caminhoExemplo;
    }

    static bool listada(const QString &impressao)
    {
        return std::any_of(std::begin(impressoesListadas), std::end(impressoesListadas),
                           [&](const ImpressoesListada &l) { return impressao == QLatin1String(l.impressao); });
    }

    // Portuguese and English print every printout on their three papers each, with the data made
    // up for the edges; Spanish and French, whose texts are read for their language, print the
    // printouts over the example once, on A4.
    void caminhaEm(int idioma)
    {
        const bool bordas = idioma <= 2;
        m_idioma = nomeIdioma(idioma);
        m_semLogotipo = idioma != 1;
        impressoesLidas().idioma = idioma;
        arrancaEm(idioma);
        m_idiomaNumero = idioma;
        // The print dialog's head as long as its fields hold, as a user types it; the budget and
        // the measurement file keep what the dialog stores of it until the walk's end, when they
        // get their own head back.
        // Their words are codes, the same in every language: the texts read for their language
        // are the printout's own.
        m_cabecalho = {nomeslongos::Texto(QStringLiteral("ED-2027-B%1"), 255, QStringLiteral("Xfim")),
                       nomeslongos::Texto(QStringLiteral("LX-%1"), 255, QStringLiteral("Lfim")),
                       nomeslongos::Texto(QStringLiteral("DX-%1"), 255, QStringLiteral("Dfim")),
                       nomeslongos::Texto(QStringLiteral("REF-2027-R%1"), 255, QStringLiteral("Rfim")),
                       Linguagens2::Traduz(565) + QLatin1Char(' ') + nomeslongos::Texto(QStringLiteral("P%1"), 250, QStringLiteral("Pfim"))};
        m_escritos << QStringList(m_cabecalho.begin(), m_cabecalho.end());
        std::vector<std::pair<db::Database *, std::vector<QString>>> cabecalhosGuardados;
        for (db::Database *base : {&DbOrcamento, &DbAutos})
            if (base->isOpen()) {
                std::vector<QString> lidos;
                for (int linha = PropriedadesOrcamento::LinhaObra; linha <= PropriedadesOrcamento::LinhaReferencia; ++linha)
                    lidos.push_back(PropriedadesOrcamento::Ler(*base, linha).toText());
                cabecalhosGuardados.emplace_back(base, lidos);
            }
        if (!cabecalhosGuardados.empty())
            for (std::size_t k = 0; k < m_exemplo.size(); ++k)
                m_exemplo[k] = cabecalhosGuardados.front().second[k];
        m_papeis = std::span<const ImpressoesPapel>(impressoesPapeis).subspan(idioma == 2 ? 3 : 0, bordas ? 3 : 1);
        for (const ImpressoesPapel &papel : m_papeis) {
            m_papel = &papel;
            m_indiceBordas = int(&papel - impressoesPapeis);
            for (const ImpressoesPedido &p : impressoesPedidos)
                imprimePedido(p);
            imprimeExecucoes();
            if (bordas) {
                imprimeBordas();
                imprimeCasosGerados(m_indiceBordas);
            }
        }
        imprimePapeisOferecidos(idioma);
        if (!bordas)
            imprimeCasosGerados(idioma + 3);
        m_papel = impressoesPapeis;
        imprimeNotasPagamento();
        imprimeContasCorrentes();
        imprimePrevisoes();
        if (bordas)
            imprimePlanoPrecedencias();
        imprimePlanoSemanalFecho();
        imprimeFeitasPeloUtilizador();
        for (auto &[base, lidos] : cabecalhosGuardados) {
            std::vector<PropriedadesOrcamento::Alteracao> alteracoes;
            for (int linha = PropriedadesOrcamento::LinhaObra; linha <= PropriedadesOrcamento::LinhaReferencia; ++linha)
                alteracoes.push_back({linha, PropriedadesOrcamento::Ler(*base, linha).toText(), lidos[std::size_t(linha - PropriedadesOrcamento::LinhaObra)]});
            if (!PropriedadesOrcamento::GravarLidas(*base, alteracoes).resultado.saved())
                m_falhas << QStringLiteral("the example's head could not be put back after the print dialog kept the walk's");
        }
        impressoesLidas().idioma = 0;
        termina();
    }

    // The printouts of the example a user reaches once he has typed or made what they need: each
    // PDF file read as the others are, a document's lines and what its window asked on the way
    // read for their language.
    void imprimeFeitasPeloUtilizador()
    {
        std::vector<Janela> abertas;
        const ImpressoesExemplo::Caminhada c{[&](const QString &forma, const QString &variante) {
                                                 abertas.push_back(abre(forma, variante));
                                                 return abertas.back().janela.data();
                                             },
                                             [this](const QString &impressao) { return ficheiro(impressao); },
                                             saida.path(QStringLiteral("feitas-") + m_idioma),
                                             [](const QString &caminho) { return std::make_unique<ImpressoesImpressora>(caminho); }};
        QDir().mkpath(c.pasta);
        for (const auto faz : {&ImpressoesExemplo::notasEncomenda, &ImpressoesExemplo::notaEncomendaObra, &ImpressoesExemplo::memoria}) {
            const ImpressoesExemplo::Impressoes feitas = faz(c);
            m_falhas << feitas.falhas;
            m_escritos << feitas.escritos;
            for (const ImpressoesExemplo::Documento &d : feitas.documentos) {
                m_impressas.insert(d.impressao);
                if (d.linhas.isEmpty())
                    m_falhas << impressoesFalhasFicheiro(d.impressao, d.caminho);
                if (impressoesLidas().idioma == 0 || d.linhas.size() + d.perguntas.size() == 0)
                    continue;
                // A document's lines read as its first page's; the questions as its window's.
                ImpressoesDocumento lido{d.linhas + d.perguntas, QList<int>(d.linhas.size(), 1) + QList<int>(d.perguntas.size(), 0)};
                impressoesLidas().documentos[d.impressao][impressoesLidas().idioma].append(lido);
            }
        }
        for (auto j = abertas.rbegin(); j != abertas.rend(); ++j)
            fecha(*j);
    }

    TempDir saida;
    QString m_idioma;
    std::span<const ImpressoesPapel> m_papeis;
    const ImpressoesPapel *m_papel = impressoesPapeis;
    int m_indiceBordas = 0;        // the data set of the walk's edges the paper takes
    bool m_papelOferecido = false; // one of the other papers the print dialog offers
    QString m_obra;                // the work's name the print dialog's head is given, if any
    // The lines the walk types in the print dialog's head, each as long as its field holds: the
    // works, its place, owner and reference, and the deadline.
    std::array<QString, 5> m_cabecalho;
    // The example budget's own head: the works, its place, owner and reference.
    std::array<QString, 4> m_exemplo;
    int m_idiomaNumero = 1;
    bool m_semLogotipo = false;
    int m_numero = 0;
    QStringList m_falhas;
    QStringList m_escritos; // what the walk typed where a user types it
    std::set<QString> m_impressas;
};

TEST_P(ImpressoesPdf, EveryPrintoutOfTheExampleKeepsItsTextsClearOfTheEdgesOfRulesAndOfEachOther)
{
    const int idioma = GetParam();
    caminhaEm(idioma);

    // Every key and option of the print dialog's register was printed or is listed.
    std::set<QString> registadas = m_impressas;
    for (const QString &chave : RegistoRelatorios::Chaves()) {
        const RegistoRelatorios::Entrada *entrada = RegistoRelatorios::Procura(chave);
        for (const RegistoRelatorios::Variante &v : entrada->variantes) {
            const QString impressao = v.opcao.isEmpty() ? chave : chave + QLatin1Char('/') + v.opcao;
            registadas.insert(impressao);
            if (!m_impressas.count(impressao) && !listada(impressao))
                m_falhas << impressao + QStringLiteral(": registered, but no window printed it and it is not listed");
        }
    }
    for (const ImpressoesListada &l : impressoesListadas)
        if (!registadas.count(QString::fromLatin1(l.impressao)))
            m_falhas << QString::fromLatin1(l.impressao) + QStringLiteral(" is listed, but the walk meets no such printout");
    // What the walk typed where a user types it: the header's firm, the board's director and the
    // activity of one word.
    const QStringList guardados = textosGuardados(dados.path()) + PreparacaoJanelas::nomesGuardados()
                                  + QStringList{QStringLiteral("Construções Exemplo, Lda."), QStringLiteral("Rui Costa"),
                                                QStringLiteral("Impermeabilizaçãodacoberturaedosterraçosacessíveisdopiso2")}
                                  + m_escritos;
    Lidos lidos;
    m_falhas << textosEmPortugues(impressoesLidas().textos(guardados), guardados, &lidos);
    {
        int ficheiros = 0, linhas = 0;
        for (const auto &porIdioma : std::as_const(impressoesLidas().documentos))
            for (const ImpressoesDocumento &d : porIdioma.value(idioma)) {
                ++ficheiros;
                linhas += int(d.linhas.size());
            }
        std::cout << "Printouts read in " << nomeIdioma(idioma).toStdString() << ": " << lidos.janelas.value(idioma)
                  << " printouts and windows they ask their choice in, " << ficheiros << " files and windows, " << linhas << " lines, "
                  << lidos.textos.value(idioma)
                  << " texts of their own once the firm's data is taken out\n";
    }
    std::set<const ImpressoesPorLer *> porLerVistas;
    for (const QString &f : m_falhas) {
        const auto porLer = std::find_if(std::begin(impressoesPorLer), std::end(impressoesPorLer), [&](const ImpressoesPorLer &l) {
            return f.startsWith(QString::fromLatin1(l.impressao) + QStringLiteral(" ("))
                   && f.contains(QLatin1Char('-') + QString::fromLatin1(l.papel) + QLatin1Char('-'));
        });
        if (porLer != std::end(impressoesPorLer))
            porLerVistas.insert(porLer);
        else
            ADD_FAILURE() << f.toStdString();
    }
    // Only the walks that print on the narrow papers meet the rows.
    if (idioma <= 2)
        for (const ImpressoesPorLer &l : impressoesPorLer)
            if (!porLerVistas.count(&l))
                ADD_FAILURE() << l.impressao << " on " << l.papel << " is listed as not read clean, but reads clean there";
    const ImpressoesContagem &c = impressoesContagem();
    std::cout << "The walk read " << m_impressas.size() << " printouts back from " << c.ficheiros << " files: " << c.paginas
              << " pages, " << c.palavras << " words checked; " << c.bordas << " of the files over generated data, "
              << c.palavrasDados << " words of their data looked for, in " << c.msBordas << " ms\n";
}
INSTANTIATE_TEST_SUITE_P(Portugues, ImpressoesPdf, ::testing::Values(1));
INSTANTIATE_TEST_SUITE_P(Ingles, ImpressoesPdf, ::testing::Values(2));
INSTANTIATE_TEST_SUITE_P(Espanhol, ImpressoesPdf, ::testing::Values(3));
INSTANTIATE_TEST_SUITE_P(Frances, ImpressoesPdf, ::testing::Values(4));

// Every function that makes a surface for a printout is one the walk prints through, or is listed
// with why; a row that names no such function any more is a row to take away.
TEST(ImpressoesFabricantes, EveryMakerOfAPrintSurfaceIsWalkedOrListed)
{
    const QStringList fabricantes = impressoesFabricantes();
    ASSERT_TRUE(fabricantes.contains(QStringLiteral("frmImprimir::PreparaSuperficie"))) << "the walk no longer sees the makers";
    for (const QString &f : fabricantes) {
        const bool listado = std::any_of(std::begin(impressoesFabricantesListados), std::end(impressoesFabricantesListados),
                                         [&](const ImpressoesFabricante &l) { return f == QLatin1String(l.funcao); });
        EXPECT_TRUE(listado) << f.toStdString() << " makes a print surface, but the walk neither prints through it nor lists it";
    }
    for (const ImpressoesFabricante &l : impressoesFabricantesListados) {
        EXPECT_TRUE(fabricantes.contains(QLatin1String(l.funcao))) << l.funcao << " is listed, but makes no print surface";
        EXPECT_TRUE((l.caminho != nullptr) != (l.razao != nullptr)) << l.funcao << ": walked or listed with a reason, one of the two";
    }
}

// A maker is named by the function its code is written in, however the compiler named the code:
// a member, a lambda's body, a std::function's handler the lambda's body was inlined into.
TEST(ImpressoesFabricantes, NamesAMakerByTheFunctionItsCodeIsWrittenIn)
{
    const std::pair<const char *, const char *> casos[] = {
        {"frmA::Imprimir_Click()", "frmA::Imprimir_Click"},
        {"(anonymous namespace)::impressao(QString const&)", "impressao"},
        {"frmA::f(int)::{lambda(QString const&)#1}::operator()(QString const&) const", "frmA::f"},
        {"std::_Function_handler<std::unique_ptr<print::PrintSurface, std::default_delete<print::PrintSurface> > (QString const&), "
         "Print_Swift::fabricaPrevisao()::{lambda(QString const&)#1}>::_M_invoke(std::_Any_data const&, QString const&)",
         "Print_Swift::fabricaPrevisao"},
        {"std::_Function_handler<void (), ns::(anonymous namespace)::h(int)::{lambda()#2}>::_M_invoke(std::_Any_data const&)", "ns::h"},
    };
    for (const auto &[simbolo, funcao] : casos)
        EXPECT_EQ(impressoesFuncaoEscrita(simbolo).toStdString(), funcao) << simbolo;
}

// The walk's reading of a page on small printouts drawn as a report draws them, each with the one
// kind of fault it shows; the page without one passes, and a text's own underline is no rule.
TEST(ImpressoesLeitura, APrintedPageFailsTheWalkOnEachFaultItHolds)
{
    Linguagens2::CarregaTextos();
    shell::setDocumentOpener([](const QString &) { return true; });
    struct Caso
    {
        const char *nome;
        std::function<void(print::PrintSurface &)> desenha;
        const char *falha; // a part of every fault expected; null for none
    };
    // A line of text at 10 points, 2 cm in and 3 cm down.
    const auto texto = [](print::PrintSurface &d, double x, double y, const QString &t, long estilo = 0) {
        d.SetFont(QStringLiteral("Arial"), 100, estilo);
        d.TextOut(x, y, t);
    };
    const auto regra = [](print::PrintSurface &d, double x1, double y1, double x2, double y2) {
        d.MoveTo(x1, y1);
        d.LineTo(x2, y2);
    };
    // A head of two lines over one row on page 1, and the head again on page 2.
    const auto duasPaginas = [&](print::PrintSurface &d, const QString &titulo, const QString &linha) {
        const auto cabeca = [&] {
            texto(d, 2000, 2760, titulo);
            texto(d, 2000, 3760, QStringLiteral("Documento Valor"));
        };
        cabeca();
        texto(d, 2000, 4760, linha);
        d.Page(2);
        cabeca();
    };
    const Caso casos[] = {
        {"clear", [&](print::PrintSurface &d) {
             texto(d, 2000, 2760, QStringLiteral("Betonagem da laje"));
             regra(d, 1500, 2760 + 600, 12000, 2760 + 600);
             regra(d, 1500, 2760 - 200, 1500, 2760 + 600);
         }, nullptr},
        {"underlined", [&](print::PrintSurface &d) { texto(d, 2000, 2760, QStringLiteral("Caixilharias"), print::StyleUnderline); }, nullptr},
        {"struck", [&](print::PrintSurface &d) {
             texto(d, 2000, 2760, QStringLiteral("Betonagem da laje"));
             regra(d, 1500, 2760 + 200, 12000, 2760 + 200);
         }, "horizontal rule"},
        {"crossed", [&](print::PrintSurface &d) {
             texto(d, 2000, 2760, QStringLiteral("Betonagem"));
             regra(d, 3000, 2000, 3000, 4000);
         }, "vertical rule"},
        {"overlapping", [&](print::PrintSurface &d) {
             texto(d, 2000, 2760, QStringLiteral("Equipa"));
             texto(d, 2600, 2860, QStringLiteral("Requisitos"));
         }, "overlaps"},
        {"at the edge", [&](print::PrintSurface &d) { texto(d, 2000, 100, QStringLiteral("Empresa")); }, "outside the printable area"},
        {"foot alone", [&](print::PrintSurface &d) {
             texto(d, 2000, 2760, QStringLiteral("Total"));
             d.Page(2);
             texto(d, 2000, 26000, QStringLiteral("2/2"));
         }, "page 2: holds only its foot"},
        {"head and foot alone", [&](print::PrintSurface &d) {
             duasPaginas(d, QStringLiteral("NOTA DE PAGAMENTO"), QStringLiteral("Fatura 12"));
             texto(d, 2000, 14000, QStringLiteral("TOTAL: 10,00"));
         }, "page 2: holds only the head it repeats and its foot"},
        {"head over an empty frame", [&](print::PrintSurface &d) {
             duasPaginas(d, QStringLiteral("PLANO SEMANAL"), QStringLiteral("Betonagem"));
             regra(d, 1500, 4500, 12000, 4500);
             regra(d, 1500, 24000, 12000, 24000);
         }, "page 2: holds only the head it repeats, over an empty frame"},
    };
    TempDir pasta;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caminho = pasta.path(QString::fromLatin1(c.nome) + QStringLiteral(".pdf"));
        ImpressoesImpressora d(caminho);
        d.Page(1);
        c.desenha(d);
        d.DoPrintDirect();
        const QStringList falhas = impressoesFalhasFicheiro(QString::fromLatin1(c.nome), caminho);
        if (!c.falha) {
            EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
        } else {
            EXPECT_FALSE(falhas.isEmpty());
            for (const QString &f : falhas)
                EXPECT_TRUE(f.contains(QLatin1String(c.falha))) << f.toStdString();
        }
    }
    shell::setDocumentOpener({});
}
