#include "budget/list/frmArtigos.h"

#include "budget/engine/AvisoCiclos.h"
#include "budget/list/ListaArtigosEsquema.h"
#include "budget/list/ListaArtigosTexto.h"
#include "budget/engine/MotorPrecos.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/grid/ColunasValores.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/SomaSeleccao.h"
#include "platform/db/DbError.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"
#include "platform/office/ProjectPlan.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "storage/Ampulheta.h"

#include <QComboBox>
#include <QDebug>
#include <QElapsedTimer>
#include <QFrame>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStyle>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QShowEvent>
#include <QTimer>

#include <charconv>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace {

using ui::FlexCellStyle;
using ui::FlexGrid;
namespace Texto = ListaArtigosTexto;

// The classic window frame the layout distances were measured with: borders across, caption and
// borders down.
constexpr int kArtigosMolduraLargura = 120;
constexpr int kArtigosMolduraAltura = 510;

const int kArtigosCoresCapitulo[] = {-1, RGB(128, 0, 0), RGB(128, 128, 0), RGB(0, 128, 0), RGB(0, 128, 128),
                                     RGB(128, 0, 128)};

} // namespace

// How long a load goes before its progress is shown, in milliseconds.
constexpr qint64 kArtigosEsperaProgresso = 250;

// The fields the list reads, in the order of CamposArtigos; a file may lack some of them.
// The plan's fields but the sub-task mark, whose colour the row takes, are read apart: see
// PlanoLido.
const char *const kArtigosCampos[] = {
    "ID", "Ordem", "Capitulo", "Art", "Descricao", "Unidade", "Bold", "Margem", "Quantidade", "PrecoDirecto",
    "TipoPrecoDirecto", "Observacoes", "Revisao", "ultimoutilizador", "verificadopor", "PlanoSub", "pvenda"};

// The field positions of one load's rows; -1 for a field an older file lacks.
struct frmArtigos::CamposArtigos
{
    int id, ordem, capitulo, art, descricao, unidade, bold, margem, quantidade, precoDirecto, tipoPrecoDirecto,
        observacoes, revisao, ultimoUtilizador, verificadoPor, planoSub, pvenda;
    // The code and the description of the row being read, each line's written over the last's:
    // a long list makes no string of its own for the texts every line has apart.
    mutable QString lidoArt, lidoDescricao;
    // The other text fields of that row: those its painting reads apart, the rest in turn.
    mutable QString lido, lidoSub, lidoObservacoes, lidoUltimo, lidoVerificado;

    // Each field's place among those the load reads, as the table spells them.
    explicit CamposArtigos(const QStringList &lidos)
    {
        int *const campos[] = {&id, &ordem, &capitulo, &art, &descricao, &unidade, &bold, &margem, &quantidade,
                               &precoDirecto, &tipoPrecoDirecto, &observacoes, &revisao, &ultimoUtilizador,
                               &verificadoPor, &planoSub, &pvenda};
        static_assert(std::size(campos) == std::size(kArtigosCampos));
        for (std::size_t i = 0; i < std::size(campos); ++i) {
            *campos[i] = -1;
            for (int k = 0; k < lidos.size() && *campos[i] < 0; ++k)
                if (lidos[k].compare(QLatin1String(kArtigosCampos[i]), Qt::CaseInsensitive) == 0)
                    *campos[i] = k;
        }
    }
};

// The plan's fields of the list's articles, as their cells write them, read when one of their
// columns is first read: most opens of a long list show none of them, and their reading is a
// good part of the load's.
struct frmArtigos::PlanoLido
{
    bool lido = false;
    QString ficheiro; // the file and table the list was loaded from
    QString tabela;
    std::optional<qint64> proposta;
    ui::FlexGridModel textos; // a row for each article read, a column for each field
    std::unordered_map<qint64, int> linhaDe; // by article ID
};

namespace {

// The fields the list reads that the table has, as it spells them.
QStringList artigosCamposLidos(const db::Database &orcamento, const QString &tabela)
{
    const std::optional<db::TableDef> definicao = orcamento.tableDef(tabela);
    QStringList campos;
    for (const char *nome : kArtigosCampos)
        if (const db::FieldDef *campo = definicao ? definicao->field(QString::fromUtf8(nome)) : nullptr)
            campos << campo->name;
    return campos;
}

// A proposal's list reads the lines of its proposal only (TMID bound as the query's one parameter).
QString artigosConsultaProposta(const db::Database &orcamento, const QString &tabela, const QStringList &campos)
{
    QStringList citados;
    for (const QString &c : campos)
        citados << db::Database::quoteIdentifier(c);
    return QStringLiteral("SELECT %1 FROM %2 WHERE TMID = ? ORDER BY Ordem, ID")
        .arg(citados.join(QStringLiteral(", ")), orcamento.quotedTable(tabela));
}

template <typename Alteracao>
void artigosPinta(FlexGrid &g, int r1, int c1, int r2, int c2, Alteracao alteracao)
{
    g.model().changeStyles(r1, c1, r2, c2, alteracao);
}

// Whether the stored UTF-8 text reads as blanks alone (QString::trimmed leaves it empty): any
// ASCII letter says no at once; a text of other characters only is read, into texto, to tell.
bool artigosSoEspacos(std::string_view utf8, QString &texto)
{
    bool outros = false;
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80)
            outros = true;
        else if (b != ' ' && (b < '\t' || b > '\r'))
            return false;
    }
    if (!outros)
        return true;
    texto = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    return QStringView(texto).trimmed().isEmpty();
}

bool artigosObservacaoVazia(const QString &o)
{
    return o.isEmpty() || o == QLatin1String(" ");
}

// A plan number shown only when above 0.
QStringView artigosPositivo(const db::RowReader &rs, int campo, FuncoesPublicas::TextoNumero &texto)
{
    if (rs.isNull(campo))
        return {};
    const double v = rs.toDouble(campo);
    return v > 0 ? Texto::Simples(v, texto) : QStringView();
}

// An integer as QString::number writes it.
QStringView artigosInteiro(qint64 v, FuncoesPublicas::TextoNumero &texto)
{
    char algarismos[24];
    const char *fim = std::to_chars(algarismos, algarismos + sizeof algarismos, v).ptr;
    texto.resize(fim - algarismos);
    std::copy(static_cast<const char *>(algarismos), fim, texto.data());
    return FuncoesPublicas::VistaTexto(texto);
}

// The plan's fields read apart from the rest of the row, each with its column and how its cell
// writes it: the text as stored, a number above 0, or a day after the calendar's start.
struct ArtigosCampoPlano
{
    const char *nome;
    int coluna;
    enum Forma { Texto, Positivo, Dia } forma;
};
const ArtigosCampoPlano kArtigosCamposPlano[] = {
    {"PlanoNome", frmArtigos::ColPlanoNome, ArtigosCampoPlano::Texto},
    {"PlanoDuração", frmArtigos::ColPlanoDuracao, ArtigosCampoPlano::Positivo},
    {"PlanoDataInicio", frmArtigos::ColPlanoDataInicio, ArtigosCampoPlano::Dia},
    {"PlanoRecursos", frmArtigos::ColPlanoRecursos, ArtigosCampoPlano::Texto},
    {"PlanoPredecessores", frmArtigos::ColPlanoPredecessores, ArtigosCampoPlano::Texto},
    {"PlanoID", frmArtigos::ColPlanoId, ArtigosCampoPlano::Positivo},
    {"PlanoUniqueID", frmArtigos::ColPlanoUniqueId, ArtigosCampoPlano::Positivo},
    {"PlanoSucessores", frmArtigos::ColPlanoSucessores, ArtigosCampoPlano::Texto},
    {"PlanoIdArt", frmArtigos::ColPlanoIdArt, ArtigosCampoPlano::Positivo},
};
constexpr int kArtigosNumeroCamposPlano = int(std::size(kArtigosCamposPlano));

// The price columns' texts of a line, from its numbers: the margin and unit price of a line with
// a price, its quantity, its direct price, its total and labour share once it has a quantity too,
// and its unit cost. Shown as the line is read and written as an edit changes it, by the same rule.
using ArtigosTextoLinha = QStringView (*)(const frmArtigos::LinhaArtigo &, FuncoesPublicas::TextoNumero &);
// The amounts the unit price and the line total cells show; none for an empty cell.
std::optional<double> artigosPrecoMostrado(const frmArtigos::LinhaArtigo &l)
{
    return l.comPreco ? std::optional<double>(l.precoVenda()) : std::nullopt;
}
// The line total's cell shows one once the line has a price and a quantity.
bool artigosMostraTotal(const frmArtigos::LinhaArtigo &l)
{
    return l.comPreco && l.quantidadeValor() != 0;
}
std::optional<double> artigosTotalMostrado(const frmArtigos::LinhaArtigo &l)
{
    return artigosMostraTotal(l) ? std::optional<double>(l.total()) : std::nullopt;
}

const std::pair<int, ArtigosTextoLinha> kArtigosPrecosDaLinha[] = {
    {frmArtigos::ColMargem,
     [](const frmArtigos::LinhaArtigo &l, FuncoesPublicas::TextoNumero &n) {
         if (!l.comPreco)
             return QStringView();
         FuncoesPublicas::FormataNumero(l.margem, 3, n);
         return FuncoesPublicas::VistaTexto(n);
     }},
    {frmArtigos::ColPrecoUnitario,
     [](const frmArtigos::LinhaArtigo &l, FuncoesPublicas::TextoNumero &n) {
         const std::optional<double> v = artigosPrecoMostrado(l);
         return v ? Texto::Moeda(*v, n) : QStringView();
     }},
    {frmArtigos::ColCusto,
     [](const frmArtigos::LinhaArtigo &l, FuncoesPublicas::TextoNumero &n) {
         return l.comPreco ? Texto::Simples(l.custo / DivisorMoeda, n) : QStringView();
     }},
    {frmArtigos::ColQuantidade,
     [](const frmArtigos::LinhaArtigo &l, FuncoesPublicas::TextoNumero &n) {
         const double q = l.quantidadeValor();
         return q != 0 ? Texto::Simples(q, n) : QStringView();
     }},
    {frmArtigos::ColPrecoDirecto,
     [](const frmArtigos::LinhaArtigo &l, FuncoesPublicas::TextoNumero &n) {
         return !l.precoDirecto.isNull() && l.precoDirectoValor() > 0 ? Texto::Moeda(l.precoDirectoValor() / DivisorMoeda, n)
                                                                      : QStringView();
     }},
    {frmArtigos::ColTotal,
     [](const frmArtigos::LinhaArtigo &l, FuncoesPublicas::TextoNumero &n) {
         const std::optional<double> v = artigosTotalMostrado(l);
         return v ? Texto::Moeda(*v, n) : QStringView();
     }},
    {frmArtigos::ColMaoObra,
     [](const frmArtigos::LinhaArtigo &l, FuncoesPublicas::TextoNumero &n) {
         return l.comPreco && l.quantidadeValor() != 0 ? Texto::Simples(l.total() * 0.7, n) : QStringView();
     }},
};

// The characters figures are written with: the ten digits first, then the signs and separators
// of the samples, each once.
QString artigosLetrasFiguras(std::initializer_list<QString> amostras)
{
    QString letras = QStringLiteral("0123456789");
    for (const QString &amostra : amostras)
        for (const QChar c : amostra)
            if (!letras.contains(c))
                letras += c;
    return letras;
}

// Whether in this letter every text of these characters is as wide as any other with as many
// of each in another order: the figures (the first ten) have one width, and no two characters
// are kerned. Asked once for each letter and set of characters.
bool artigosLetrasSemPares(const QString &letras, const QFont &letra)
{
    static std::vector<std::pair<QString, bool>> sabidas;
    const QString chave = letra.key() + u'|' + letras;
    for (const auto &[quem, sim] : sabidas)
        if (quem == chave)
            return sim;
    const QFontMetricsF metricas(letra);
    std::vector<qreal> larguras;
    for (const QChar c : letras)
        larguras.push_back(metricas.horizontalAdvance(c));
    bool sim = letras.size() >= 10;
    for (qsizetype i = 1; sim && i < 10; ++i)
        sim = larguras[std::size_t(i)] == larguras[0];
    for (qsizetype i = 0; sim && i < letras.size(); ++i)
        for (qsizetype j = 0; sim && j < letras.size(); ++j)
            sim = metricas.horizontalAdvance(QString(letras[i]) + letras[j]) == larguras[std::size_t(i)] + larguras[std::size_t(j)];
    sabidas.emplace_back(chave, sim);
    return sim;
}

// The number of digits of an amount's whole part once rounded to the places whose half unit is
// meiaUnidade; none when the amount lies so near a rounding's edge that only its text tells, or
// is too large for a plain count.
std::optional<int> artigosAlgarismosInteiros(double valor, double meiaUnidade)
{
    const double a = std::fabs(valor);
    if (!std::isfinite(a) || a >= 1e15)
        return std::nullopt;
    // A negative amount that rounds to 0 is written without its sign.
    if (valor < 0 && a <= meiaUnidade * (1 + 1e-6))
        return std::nullopt;
    int algarismos = 1;
    for (double p = 10; p <= 1e15; p *= 10) {
        const double borda = p - meiaUnidade;
        if (std::fabs(a - borda) <= p * 1e-9)
            return std::nullopt;
        if (a < borda)
            break;
        ++algarismos;
    }
    return algarismos;
}

// The state the grid and the load flag are put back to, however a load ends.
class ArtigosCarga
{
public:
    explicit ArtigosCarga(FlexGrid &g) : m_g(g)
    {
        m_g.setRedraw(false);
        ACarregarGrelha = true;
    }
    ~ArtigosCarga()
    {
        ACarregarGrelha = false;
        m_g.setRedraw(true);
    }
    ArtigosCarga(const ArtigosCarga &) = delete;
    ArtigosCarga &operator=(const ArtigosCarga &) = delete;

private:
    FlexGrid &m_g;
};

} // namespace

frmArtigos::frmArtigos(QWidget *parent)
    : frmArtigos(QStringLiteral("frmArtigos"), TracosLista{}, parent)
{
    setTag(QString::fromLatin1(TagOrcamento));
    Form_Load();
}

frmArtigos::frmArtigos(const QString &formName, const TracosLista &tracos, QWidget *parent)
    : JanelaGrelha(formName, parent), m_tracos(tracos)
{
    // Quantities add as numbers, line totals as money; both from the row's own numbers.
    m_soma = std::make_unique<::SomaSeleccao>(
        *MSFG,
        std::vector<::SomaSeleccao::ColunaSomavel>{{ColQuantidade, ::SomaSeleccao::Formato::Numero},
                                                   {ColTotal, ::SomaSeleccao::Formato::Moeda}},
        [this](int linha, int coluna) -> std::optional<double> {
            const LinhaArtigo *l = linhaArtigo(linha);
            if (!l)
                return std::nullopt;
            if (coluna == ColQuantidade)
                return l->quantidade.isNull() ? std::nullopt : std::optional<double>(l->quantidadeValor());
            return l->total() != 0 ? std::optional<double>(l->total()) : std::nullopt;
        },
        [this](int linha) { PintaLinha(linha); }, ColSoma);
    ConstroiControlos();
}

frmArtigos::~frmArtigos() = default;

void frmArtigos::ConstroiControlos()
{
    MSFG->setCols(NumColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(0);
    MSFG->setWordWrap(true);
    MSFG->setAllowBigSelection(true);

    // The editable columns: code, description, unit, quantity, direct price, and the margin.
    PrimeiraColunaEditavel = ColArt;
    UltimaColunaEditavel = ColPrecoDirecto;
    ColunaExtra1 = ColMargem;
    ColunaExtra2 = 0;

    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));

    auto etiqueta = [this](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    Label1 = etiqueta("Label1");
    Label2 = etiqueta("Label2");
    Label3 = etiqueta("Label3");
    Label3->hide();
    TextAlturaLinha2 = etiqueta("TextAlturaLinha2");
    TextAlturaLinha2->setWordWrap(true);
    TextAlturaLinha2->hide();
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);
    Label2->setFont(negrito);

    auto botao = [this](const char *nome) {
        auto *b = new CommandB(this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    Ok = botao("Ok");
    NovoArtigo = botao("NovoArtigo");
    InserirArtigo = botao("InserirArtigo");
    Remover = botao("Remover");
    ColarExcel = botao("ColarExcel");
    ColarPD = botao("ColarPD");
    connect(Ok, &CommandB::Click, this, [this](int) { Ok_Click(); });
    connect(InserirArtigo, &CommandB::Click, this, [this](int) { InserirArtigo_Click(); });
    connect(NovoArtigo, &CommandB::Click, this, [this](int) { NovoArtigo_Click(); });
    connect(Remover, &CommandB::Click, this, [this](int) { Remover_Click(); });
    connect(ColarExcel, &CommandB::Click, this, [this](int) { ColarExcel_Click(); });
    connect(ColarPD, &CommandB::Click, this, [this](int) { ColarPD_Click(); });

    // The pop-up that shows a collapsed row's whole description over its cell.
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    TXT2 = new QPlainTextEdit(Frame1);
    TXT2->setObjectName(QStringLiteral("TXT2"));
    TXT2->setReadOnly(true);
    Frame1->hide();

    // The plan's tasks, shown beside the planning cell to choose an article's task.
    List1 = new ui::FlexGrid(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setCols(2);
    List1->setRows(1);
    List1->setFixedRows(0);
    List1->setFixedCols(0);
    List1->setColWidth(0, 600);
    List1->setColWidth(1, 3600);
    List1->hide();
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QString());
    TabStrip1->hide();
    ConstroiControlosVistas();
    LigaEventosComandos();

    // Where the window's designer put the strip's controls, left to right.
    int esquerda = 30;
    for (QWidget *c : std::initializer_list<QWidget *>{Ok, NovoArtigo, InserirArtigo, Remover, ColarPD, Combo1, ColarExcel}) {
        const int largura = c == Combo1 ? 2400 : c == ColarExcel ? 2200 : 1500;
        ui::twips::move(*c, esquerda, 0, largura, 375);
        esquerda += largura + 120;
    }
}

void frmArtigos::Form_Load()
{
    FormACarregar = true;
    try {
        // Older files gain what the list reads; a locked (read-only) file is read as it is.
        const QStringList falhas = m_tracos.actualizaFicheiros
                                       ? ListaArtigosEsquema::ActualizaFicheiros(DbOrcamento, DbBaseDados)
                                       : QStringList();
        for (const QString &f : falhas)
            qWarning() << "frmArtigos: an upgrade of the open files failed:" << f;
        if (!falhas.isEmpty())
            MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
    } catch (const std::exception &e) {
        qWarning() << "frmArtigos: the upgrade of the open files failed:" << e.what();
    }
    ColarExcel->hide();

    ui::twips::move(*this, 0, 0, LarguraPrincipal > 0 ? LarguraPrincipal : 15000,
                    AlturaPrincipal > 0 ? AlturaPrincipal : 9000);
    DicaTotais.setStyle(1);
    DicaTotais.setIcon(1);
    DistanciaBotoes = 880;
    DistanciaTotais = 780;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    ComposicaoPorCarregar = true;
    MostrarComposicao = false;

    setWindowTitle(Titulo());

    QPalette paleta = Combo1->palette();
    paleta.setColor(QPalette::Base, toQColor(RGB(240, 240, 100)));
    paleta.setColor(QPalette::Button, toQColor(RGB(240, 240, 100)));
    Combo1->setPalette(paleta);

    MSFG->setColAlignment(ColArt, FlexGrid::flexAlignLeftTop);
    MSFG->setColAlignment(ColDescricao, FlexGrid::flexAlignLeftCenter);
    for (int c : {ColUnidade, ColQuantidade, ColPrecoDirecto, ColPrecoUnitario, ColTotal, ColMargem,
                  ColNomeTipoPrecoDirecto})
        MSFG->setColAlignment(c, FlexGrid::flexAlignRightBottom);
    for (int c : {ColPlanoNome, ColUltimoUtilizador, ColVerificadoPor})
        MSFG->setColAlignment(c, FlexGrid::flexAlignLeftBottom);
    EscreveCabecalho();

    ColarExcel->setCaption(Linguagens2::Traduz(354));
    ColarPD->setCaption(Linguagens2::Traduz(358));
    Remover->setCaption(Linguagens2::Traduz(212));
    Remover->settexto(Linguagens2::Traduz(355) + QStringLiteral("."));
    InserirArtigo->setCaption(Linguagens2::Traduz(213));
    InserirArtigo->settexto(Linguagens2::Traduz(356));
    NovoArtigo->setCaption(Linguagens2::Traduz(214));
    NovoArtigo->settexto(Linguagens2::Traduz(357));
    Ok->setCaption(Linguagens2::Traduz(204));
    Label2->setText(Linguagens2::Traduz(215));

    DefineTamanhosMaximos();
    MSFG->setRedraw(false);
    vista = 1;
    CarregaArtigos();
    // The totals' tip is made once with the totals the load worked out, rather than laid out
    // again for each of them.
    DicaTotais.Create(Label1);
    MSFG->setBackColorSel(fromQColor(palette().color(QPalette::Highlight)));
    if (MSFG->Rows() > 1)
        MSFG->select(1, ColDescricao, 1, ColDescricao);
    FormACarregar = false;
    form_resize();
}

QString frmArtigos::Titulo() const
{
    QString titulo = Linguagens2::Traduz(120);
    if (ModoReorcamentacao)
        titulo += QStringLiteral(" (REORÇAMENTAÇÃO)");
    return titulo;
}

TabelasOrcamento::Conjunto frmArtigos::ConjuntoLista() const
{
    return m_tracos.proposta ? TabelasOrcamento::Conjunto::TrabalhosMais : TabelasOrcamento::ConjuntoActual();
}

void frmArtigos::ProgressoCarga(int feito, int total)
{
    JanelaPrincipal::MostraProgresso(feito, total);
}

void frmArtigos::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    // The list fills the main window's work area.
    if (!m_maximizada && m_tracos.maximizada) {
        m_maximizada = true;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->showMaximized();
    }
    // Shown at another size than the one it was last laid out at (outside a work area, say).
    if (size() != m_tamanhoPosto)
        form_resize();
    AjustaAlturasDescricoes();
}

void frmArtigos::DefineTamanhosMaximos()
{
    ComprimentoMaximo.assign(NumColunas, 0);
    ComprimentoMaximo[ColArt] = 30;
    ComprimentoMaximo[ColDescricao] = 5000;
    ComprimentoMaximo[ColUnidade] = 5;
    ComprimentoMaximo[ColQuantidade] = 50;
    ComprimentoMaximo[ColPrecoDirecto] = 50;
    ComprimentoMaximo[ColMargem] = 50;
}

void frmArtigos::EscreveCabecalho()
{
    artigosPinta(*MSFG, 0, ColArt, 0, NumColunas - 1, [](FlexCellStyle &s) {
        s.bold = 1;
        s.alignment = FlexGrid::flexAlignCenterCenter;
    });
    const QString t = QString();
    const QStringList cabecalhos = {
        Linguagens2::Traduz(3006), QStringLiteral("Ordem"), Linguagens2::Traduz(3029), Linguagens2::Traduz(3021),
        Linguagens2::Traduz(3009), Linguagens2::Traduz(3041), Linguagens2::Traduz(3042), Linguagens2::Traduz(3011),
        Linguagens2::Traduz(3012), QStringLiteral("Bold"), QStringLiteral("Capitulo"), Linguagens2::Traduz(3043),
        Linguagens2::Traduz(3044), Linguagens2::Traduz(3044), t, t, QStringLiteral("Planeamento"),
        QStringLiteral("Duração"), QStringLiteral("DataInicio"), QStringLiteral("Recursos"),
        QStringLiteral("Predecessores"), QStringLiteral("ID"), QStringLiteral("UniqueID"), QStringLiteral("Sucessores"),
        QStringLiteral("Sub"), QStringLiteral("ID"), Linguagens2::Traduz(4095),
        QStringLiteral("Preço Unitário de Custo (inclui o preço direto)"),
        QStringLiteral("Preço Unitário de Custo (inclui o preço direto) para visar preço"),
        QStringLiteral("Último Utilizador"), QStringLiteral("Verificado por antes do click"),
        QStringLiteral("Verificado por"), QStringLiteral("Custo de Mão de Obra")};
    for (int c = 0; c < cabecalhos.size(); ++c)
        MSFG->setTextMatrix(0, c, cabecalhos[c]);
}

namespace {

QFont negritoDe(QFont letra)
{
    letra.setBold(true);
    return letra;
}

} // namespace

// The normal view: shares of the grid's width less 320 twips; every other column hidden.
void frmArtigos::AplicaVistaNormal()
{
    // No horizontal bar appears on a list that fits.
    const int util = larguraVista();
    for (int c = 0; c < NumColunas; ++c)
        MSFG->setColWidth(c, 0);
    const std::pair<int, double> larguras[] = {{ColArt, 0.09},        {ColUnidade, 0.05}, {ColQuantidade, 0.10},
                                               {ColPrecoUnitario, 0.11}, {ColTotal, 0.11},  {ColObservacoes, 0.012}};
    int ocupada = 0;
    for (const auto &[c, parte] : larguras) {
        MSFG->setColWidth(c, int(util * parte));
        ocupada += MSFG->ColWidth(c);
    }
    // Figures keep their whole width: a column of amounts grows to its widest one, and the
    // description, which wraps, gives up the room.
    const int colunas[] = {ColQuantidade, ColPrecoUnitario, ColTotal};
    const QFont letra = negritoDe(MSFG->font());
    const quint64 revisao = MSFG->model().textRevision();
    if (m_figuras.pixels[0] < 0 || m_figuras.revisao != revisao || m_figuras.letra != letra) {
        const QFontMetrics metricas(letra);
        // Right after a load, from what it gathered as it read the rows; else row by row.
        if (const std::optional<std::array<int, 3>> daCarga = FigurasDaCarga(letra, metricas)) {
            std::copy(daCarga->begin(), daCarga->end(), m_figuras.pixels);
        } else {
            m_figuras.pixels[0] = FuncoesPublicas::LarguraMaiorTexto(*MSFG, ColQuantidade, metricas);
            for (int i = 1; i < 3; ++i)
                m_figuras.pixels[i] = LarguraMaiorMontante(colunas[i], letra, metricas);
        }
        m_figuras.revisao = revisao;
        m_figuras.letra = letra;
    }
    for (int i = 0; i < 3; ++i) {
        const int c = colunas[i];
        const int maior = m_figuras.pixels[i];
        const int precisa = ui::twips::fromPixelsX(maior + 2 * ui::FlexGrid::MargemTextoCelula + 2);
        if (precisa > MSFG->ColWidth(c)) {
            ocupada += precisa - MSFG->ColWidth(c);
            MSFG->setColWidth(c, precisa);
        }
    }
    // The reviewer's two columns take their room from the description.
    if (VistaRevisor)
        ocupada += 2000;
    MSFG->setColWidth(ColDescricao, std::max(util / 5, util - ocupada));
    if (VistaRevisor) {
        MSFG->setColWidth(ColUltimoUtilizador, 1000);
        MSFG->setColWidth(ColVerificadoPor, 1000);
    }
    // The direct-price category list and its paste button belong to the direct-prices view.
    Combo1->hide();
    ColarPD->hide();
    // Long descriptions wrap: each row takes the height of its text at the new width.
    AjustaAlturasDescricoes();
    Label->clear();
}

namespace {

// The digits of a quantity's plain form (at most 15 significant, trailing zeros dropped) and
// whether it has a separator, counted from the number; none where only its text tells: one so
// near a tie of its last digit that the count could miss it, or one written with an exponent
// (from 1e15, and below 1e-4).
std::optional<std::pair<int, bool>> artigosAlgarismosSimples(double valor)
{
    const double a = std::fabs(valor);
    if (!(a >= 1e-4 && a < 1e14))
        return std::nullopt;
    static const std::array<double, 23> potencias = [] {
        std::array<double, 23> p{};
        double v = 1;
        for (double &x : p) {
            x = v; // each power of ten to 1e22 is a double exactly
            v *= 10;
        }
        return p;
    }();
    // The places that leave 15 significant digits, first from the size, then put right by the
    // rounded digits themselves (a power of ten's neighbours, a rounding that carries).
    int casas = 18;
    for (double limite = 1e-3; casas > 1 && a >= limite; limite *= 10)
        --casas;
    long long n = 0;
    for (int passo = 0; passo < 3; ++passo) {
        const double escalado = a * potencias[std::size_t(casas)];
        const double arredondado = std::nearbyint(escalado);
        if (std::fabs(escalado - arredondado) > 0.375)
            return std::nullopt;
        n = static_cast<long long>(arredondado);
        if (n >= 1000000000000000LL && casas > 0)
            --casas;
        else if (n < 100000000000000LL && casas < 19)
            ++casas;
        else
            break;
    }
    if (n < 100000000000000LL || n >= 1000000000000000LL)
        return std::nullopt;
    const int inteiros = std::max(1, 15 - casas); // a 0 before the separator below 1
    while (casas > 0 && n % 10 == 0) {
        n /= 10;
        --casas;
    }
    return std::pair<int, bool>{inteiros + casas, casas > 0};
}

} // namespace

void frmArtigos::FigurasCarga::junta(const LinhaArtigo &l, double total)
{
    // The figures each column shows, by the rule that writes them; an empty cell shows none.
    if (const double q = l.quantidadeValor(); q != 0 && simples) {
        std::optional<std::pair<int, bool>> contagem = artigosAlgarismosSimples(q);
        if (!contagem) {
            // Counted from its text, which may hold more than digits.
            const QString texto = Texto::Simples(q);
            int digitos = 0;
            bool separador = false;
            for (const QChar c : texto) {
                if (c.isDigit())
                    ++digitos;
                else if (c == texto.front() && q < 0)
                    continue;
                else if (!separador && !c.isLetter())
                    separador = true;
                else
                    simples = false;
            }
            contagem = std::pair<int, bool>{digitos, separador};
        }
        int &maior = algarismos[q < 0 ? 1 : 0][contagem->second ? 1 : 0];
        maior = std::max(maior, contagem->first);
    }
    const std::optional<double> montantes[2] = {artigosPrecoMostrado(l), artigosMostraTotal(l) ? std::optional<double>(total) : std::nullopt};
    for (int i = 0; i < 2; ++i) {
        const std::optional<double> v = montantes[i];
        if (!v)
            continue;
        if (!std::isfinite(*v) || std::fabs(*v) >= 1e14) {
            simples = false;
        } else if (*v < 0) {
            maiorNegativo[i] = std::max(maiorNegativo[i].value_or(0), -*v);
        } else {
            maiorPositivo[i] = std::max(maiorPositivo[i].value_or(0), *v);
        }
    }
}

std::optional<std::array<int, 3>> frmArtigos::FigurasDaCarga(const QFont &letra, const QFontMetrics &metricas) const
{
    const FigurasCarga &f = m_figurasCarga;
    if (!f.lidas || !f.simples || f.revisao != MSFG->model().textRevision() || DecimaisMoeda < 0 || DecimaisMoeda > 9)
        return std::nullopt;
    // The characters the figures are written with: each figure as wide as any other and no pair
    // kerned, a text is as wide as any other with as many of each.
    if (!artigosLetrasSemPares(artigosLetrasFiguras({Texto::Simples(-1.5), Texto::Moeda(-1234567.891), Texto::Moeda(0.5)}), letra))
        return std::nullopt;
    std::array<int, 3> pixels{0, 0, 0};
    // A quantity of each sign, with or without a separator, of as many digits as the longest.
    for (int negativa = 0; negativa < 2; ++negativa)
        for (int separador = 0; separador < 2; ++separador) {
            const int n = f.algarismos[negativa][separador];
            if (n < 0)
                continue;
            QString amostra;
            for (const QChar c : Texto::Simples((negativa ? -1.0 : 1.0) * (separador ? 1.5 : 1.0)))
                if (!c.isDigit())
                    amostra += c;
            amostra += QString(n, QLatin1Char('0'));
            pixels[0] = std::max(pixels[0], metricas.horizontalAdvance(amostra));
        }
    // An amount's widest text is that of the largest of its sign: rounding keeps the order.
    for (int i = 0; i < 2; ++i) {
        if (f.maiorPositivo[i])
            pixels[std::size_t(i) + 1] = std::max(pixels[std::size_t(i) + 1], metricas.horizontalAdvance(Texto::Moeda(*f.maiorPositivo[i])));
        if (f.maiorNegativo[i])
            pixels[std::size_t(i) + 1] = std::max(pixels[std::size_t(i) + 1], metricas.horizontalAdvance(Texto::Moeda(-*f.maiorNegativo[i])));
    }
    return pixels;
}

int frmArtigos::LarguraMaiorMontante(int coluna, const QFont &letra, const QFontMetrics &metricas) const
{
    // The characters amounts are written with: the figures first, then the signs and separators.
    if (!artigosLetrasSemPares(artigosLetrasFiguras({Texto::Moeda(-1234567.891), Texto::Moeda(0.5)}), letra))
        return FuncoesPublicas::LarguraMaiorTexto(*MSFG, coluna, metricas);
    // Then the amounts of one sign and as many whole digits are all as wide: one of each is
    // measured, each row's told by its amount, and a row's own text (one written) apart.
    const auto valor = coluna == ColTotal ? artigosTotalMostrado : artigosPrecoMostrado;
    const ui::FlexGridModel &m = MSFG->model();
    ui::FlexGridModel::TextBuffer lido;
    int maior = 0;
    const auto mede = [&](int r) {
        const QStringView t = m.text(r, coluna, lido);
        if (!t.isEmpty())
            maior = std::max(maior, metricas.horizontalAdvance(t.toString()));
    };
    if (DecimaisMoeda < 0 || DecimaisMoeda > 9)
        return FuncoesPublicas::LarguraMaiorTexto(*MSFG, coluna, metricas);
    const double meiaUnidade = 0.5 / std::pow(10.0, DecimaisMoeda);
    constexpr int kAlgarismos = 16;
    bool medidos[2][kAlgarismos + 1] = {};
    for (int r = 1; r < MSFG->Rows(); ++r) {
        const LinhaArtigo *l = linhaArtigo(r);
        if (!l || !m.givesText(r, coluna)) {
            mede(r);
            continue;
        }
        const std::optional<double> v = valor(*l);
        if (!v)
            continue; // an empty cell
        const std::optional<int> algarismos = artigosAlgarismosInteiros(*v, meiaUnidade);
        if (!algarismos || *algarismos > kAlgarismos) {
            mede(r);
            continue;
        }
        bool &medido = medidos[*v < 0 ? 1 : 0][*algarismos];
        if (!medido) {
            medido = true;
            mede(r);
        }
    }
    return maior;
}

void frmArtigos::AjustaAlturasDescricoes()
{
    // A hidden window is laid out again at its real width when shown: its rows are measured then.
    if (!isVisible())
        return;
    const int largura = MSFG->ColWidth(ColDescricao);
    if (largura == m_larguraAlturas && m_alturas.fonte == Label->font())
        return;
    m_larguraAlturas = largura;
    FuncoesPublicas::AjustaAlturaLinhas(*MSFG, ColDescricao, *Label, &m_alturas);
    LimitaAlturaLinhas();
}

void frmArtigos::form_resize()
{
    if (FormACarregar)
        return;
    PosicionaControlos(DistanciaBotoes, DistanciaTotais);
    FuncoesPublicas::PosicionaBotoes(this, false);
    ColarExcel->setBackColor(RGB(250, 240, 145));
    DesenhaMoldura();
    m_tamanhoPosto = size();
}

void frmArtigos::Form_Resize()
{
    // The size its frame in the work area gave it while hidden, sent as its frame is shown: a list
    // that fills the work area from its show is laid out at the size it fills.
    const QWidget *moldura = qobject_cast<const QMdiSubWindow *>(parentWidget());
    if (m_tracos.maximizada && !m_maximizada && !isVisible() && moldura && moldura->isVisible())
        return;
    form_resize();
}

void frmArtigos::PosicionaControlos(int distanciaBotoes, int distanciaTotais)
{
    using namespace ui::twips;
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    FuncoesPublicas::PosicionaGrelha(scaleWidth(*this), scaleHeight(*this), MSFG, nullptr, 1, 1, true);
    const int h = scaleHeight(*this) + kArtigosMolduraAltura;
    const int w = scaleWidth(*this) + kArtigosMolduraLargura;
    for (CommandB *b : {Remover, InserirArtigo, NovoArtigo, Ok})
        setTop(*b, h - distanciaBotoes);
    setTop(*ColarPD, h - distanciaBotoes);
    setTop(*Label1, h - distanciaTotais);
    setTop(*Label2, h - distanciaTotais);
    setTop(*ColarExcel, h - distanciaBotoes);
    Label1->adjustSize();
    Label2->adjustSize();
    setLeft(*Label1, w - 2120);
    setLeft(*Label2, w - 4300);
    Label3->adjustSize();
    setTop(*Label3, top(*Label2));
    setLeft(*Label3, left(*Label2) - ui::twips::width(*Label3));
    setLeft(*Combo1, left(*ColarPD) + ui::twips::width(*ColarPD) + 120);
    setTop(*Combo1, h - distanciaBotoes);
    // The cost-price box takes the category list's place: they belong to different views.
    Check1->adjustSize();
    setTop(*Check1, top(*ColarPD));
    setLeft(*Check1, left(*Combo1));
    // On a narrow window the direct-price list gives way to the totals instead of covering them.
    double limite = left(*Label1);
    if (!Label2->text().isEmpty())
        limite = std::min(limite, double(left(*Label2)));
    if (left(*Combo1) + ui::twips::width(*Combo1) > limite - 120)
        setWidth(*Combo1, std::max(600.0, limite - 120 - left(*Combo1)));
    Label1->raise();
    Label2->raise();

    ReaplicaVista();
    MSFG->show();
    if (ModoReorcamentacao && !m_tracos.proposta) {
        MSFG->setBackColor(CorFundoReorcamento);
        MSFG->setGridColor(CorGrelhaReorcamento);
    }
}

void frmArtigos::CarregaPrecosDirectos()
{
    db::Recordset rs = DbOrcamento.openRecordset(
        QStringLiteral("SELECT ID, Nome FROM %1 ORDER BY ID").arg(DbOrcamento.quotedTable(TabelasOrcamento::Nome(QStringLiteral("PrecosDirectos"), ConjuntoLista()))));
    if (rs.eof())
        return; // the table and the combo keep what they held
    TabelaPrecosDirectos.clear();
    Combo1->clear();
    for (; !rs.eof(); rs.moveNext()) {
        TabelaPrecosDirectos.emplace_back(rs.value(0).toText(), rs.value(1).toText());
        Combo1->addItem(rs.value(1).toText());
    }
    Combo1->addItem(QStringLiteral("..........") + Linguagens2::Traduz(17763) + QStringLiteral(".........."));
    MarcaUltimaCategoria();
}

QString frmArtigos::nomeCategoria(const db::Value &id) const
{
    if (id.isNull())
        return {};
    const QString chave = id.toText();
    for (const auto &[codigo, nome] : TabelaPrecosDirectos)
        if (codigo == chave)
            return nome;
    return {}; // a category that is gone shows no name
}

void frmArtigos::CarregaArtigos()
{
    TXT->hide();
    Ampulheta ampulheta;
    ArtigosCarga carga(*MSFG);
    MSFG->setRows(1);
    m_linhas.clear();
    m_figurasCarga = FigurasCarga{};
    m_totais.assign(1, TotaisLinha{});
    m_larguraAlturas = -1;
    m_ciclos.clear();
    PrecoCusto = 0;
    CargaFalhou = false;
    if (!DbOrcamento.isOpen())
        return;
    AntesDeCarregar();

    // Everything the list is made of is read as the file stood at one moment, under one lock of
    // it: the count, the prices and the rows agree while others write, and the file is not locked
    // and let go again for each of the reads and look-ups before the rows.
    std::optional<db::ReadTransaction> umMomento;
    const TabelasOrcamento::Conjunto conjunto = ConjuntoLista();
    m_tabela = TabelasOrcamento::Nome(QStringLiteral("Artigos"), conjunto);
    std::optional<db::RowReader> leitor;
    QStringList lidos; // the fields read, as the table spells them
    std::unordered_set<qint64> comMedicoes;
    std::optional<MotorPrecos> motor;
    int n = 0;
    try {
        umMomento.emplace(DbOrcamento);
        CarregaPrecosDirectos();
        motor.emplace(DbOrcamento, conjunto, MotorPrecos::Leitura::Completa);
        // Measurements are of the budget's articles: a proposal's lines have none.
        if (!m_tracos.proposta && DbOrcamento.hasTable(QStringLiteral("Medicoes"))) {
            db::RowReader m(DbOrcamento, QStringLiteral("SELECT DISTINCT Artigo FROM Medicoes"));
            while (m.next())
                comMedicoes.insert(m.toLong(0));
        }
        const QString contagem = QStringLiteral("SELECT COUNT(*) FROM %1").arg(DbOrcamento.quotedTable(m_tabela));
        lidos = artigosCamposLidos(DbOrcamento, m_tabela);
        if (m_tracos.proposta) {
            n = int(DbOrcamento.scalar(contagem + QStringLiteral(" WHERE TMID = ?"), {m_proposta}).toLong());
            leitor.emplace(DbOrcamento, artigosConsultaProposta(DbOrcamento, m_tabela, lidos), std::vector<db::Value>{m_proposta});
        } else {
            n = int(DbOrcamento.scalar(contagem).toLong());
        }
    } catch (const std::exception &e) {
        qWarning() << "frmArtigos: the list could not be read:" << e.what();
        // No other user's save waits on this list while the user reads the message.
        umMomento.reset();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        CargaFalhou = true;
        DepoisDeCarregar();
        return;
    }
    UtilizadorActual = shell::currentUserName();

    m_camposPlano = std::make_unique<PlanoLido>();
    m_camposPlano->ficheiro = DbOrcamento.path();
    m_camposPlano->tabela = m_tabela;
    if (m_tracos.proposta)
        m_camposPlano->proposta = m_proposta;
    const CamposArtigos campos(lidos);
    MSFG->setRows(n + 1);
    m_linhas.reserve(std::size_t(n));
    m_totais.assign(std::size_t(n) + 1, TotaisLinha{});
    // Re-budgeting keeps each line's fixed sale total: what the load has to store, in one go.
    std::vector<std::pair<qint64, db::Value>> pvendas, margens;
    const int passoProgresso = std::max(1000, n / 50);
    QElapsedTimer relogioCarga;
    relogioCarga.start();
    int r = 1;
    qint64 custoCentimos = 0; // the cost total, added as each line's cost is shown
    m_pinturasLidas.clear();
    bool lida = false; // a row was read
    // Each row as the file hands it over.
    const auto carregaLinha = [&](const db::TableRow &rs) {
        lida = true;
        // Another user may have added articles since they were counted.
        if (r >= MSFG->Rows()) {
            MSFG->setRows(r + 1);
            m_totais.resize(std::size_t(r) + 1);
        }
        // A load over before the user could follow a bar shows none: each step repaints it.
        if (r % passoProgresso == 0 && relogioCarga.hasExpired(kArtigosEsperaProgresso))
            ProgressoCarga(r, n);
        LinhaArtigo l;
        l.id = rs.toLong(campos.id);
        l.precoDirecto = rs.value(campos.precoDirecto);
        l.custo = motor->CustoArtigo(l.id, l.precoDirecto);
        l.comMedicoes = comMedicoes.count(l.id) > 0;
        double total = CarregaLinhaArtigo(r, rs, campos, l);
        if (ModoReorcamentacao && campos.pvenda >= 0 && !m_tracos.proposta) {
            const db::Value q = l.quantidade;
            const double venda = MotorPrecos::TotalVenda(q.toDouble(), l.custo, l.margem);
            if (l.pvenda.isNull() || GravarPVendaRO) {
                const db::Value novo = q.isNull() ? db::Value() : db::Value(venda);
                if (novo != l.pvenda)
                    pvendas.emplace_back(l.id, novo);
                l.pvenda = novo;
            } else if (l.comPreco && !q.isNull() && !MotorPrecos::MesmoTotal(l.pvenda.toDouble(), venda)) {
                // The stored sale total prevails over a changed composition. No margin gives it
                // when the quantity or the cost is 0: the row then shows its plain prices.
                if (const auto m = MotorPrecos::MargemParaTotal(l.pvenda.toDouble(), q.toDouble(), l.custo)) {
                    if (*m != l.margem)
                        margens.emplace_back(l.id, *m);
                    l.margem = *m;
                    total = ActualizaTotaisLinha(r, l);
                }
            }
        }
        custoCentimos += MotorPrecos::EmCentimos(l.quantidadeValor() * l.custo / DivisorMoeda);
        m_figurasCarga.junta(l, total);
        MSFG->setRowData(r, l.id);
        m_linhas.emplace(std::move(l));
        ++r;
    };
    try {
        // A proposal's lines are read through their query; the budget's list is handed over as
        // the file walks the index of its order.
        if (leitor)
            while (leitor->next())
                carregaLinha(leitor->row());
        else
            db::forEachRow(DbOrcamento, m_tabela, QStringLiteral("Ordem"), lidos, carregaLinha);
    } catch (const std::exception &e) {
        qWarning() << "frmArtigos: the list could not be read whole:" << e.what();
        leitor.reset();
        umMomento.reset();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        CargaFalhou = true;
        if (!lida) {
            // Nothing could be read: the list stays empty, as when its query is refused.
            MSFG->setRows(1);
            m_totais.assign(1, TotaisLinha{});
            m_pinturasLidas.clear();
            DepoisDeCarregar();
            return;
        }
        // The rows read so far stay; the user is told the list is not whole.
    }
    m_pinturasLidas.clear();
    PrecoCusto = MotorPrecos::DeCentimos(custoCentimos);
    leitor.reset();
    umMomento.reset();
    ProgressoCarga(0, 0);
    if (r < MSFG->Rows()) {
        // Articles removed by another user since they were counted.
        MSFG->setRows(r);
        m_totais.resize(std::size_t(r));
    }
    LigaColunasDaLinha();
    // What the columns now give is what the figures were gathered from.
    m_figurasCarga.lidas = true;
    m_figurasCarga.revisao = MSFG->model().textRevision();
    m_ciclos = motor->Ciclos();
    // The engine's tables go before the rows are measured and painted: a long list's peak.
    motor.reset();

    if ((!pvendas.empty() || !margens.empty()) && !DbOrcamento.isReadOnly() && !OrcamentoBloqueado) {
        try {
            db::Transaction t(DbOrcamento);
            const QString tabela = DbOrcamento.quotedTable(m_tabela);
            for (const auto &[id, v] : pvendas)
                DbOrcamento.execute(db::Replacement::upkeep("sale prices and margins recomputed as the list loads"), QStringLiteral("UPDATE %1 SET pvenda = ? WHERE ID = ?").arg(tabela), {v, id});
            for (const auto &[id, v] : margens)
                DbOrcamento.execute(db::Replacement::upkeep("sale prices and margins recomputed as the list loads"), QStringLiteral("UPDATE %1 SET Margem = ? WHERE ID = ?").arg(tabela), {v, id});
            t.commit();
        } catch (const std::exception &e) {
            qWarning() << "frmArtigos: the re-budgeting totals could not be stored:" << e.what();
            MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao);
        }
    }
    GravarPVendaRO = false;
    EscreveComposicoes();
    Label2->setText(Linguagens2::Traduz(215));
    CalculaTotais();
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    m_marcaLida = DbOrcamento.changeMark();
    if (!m_ciclos.empty())
        AvisaCiclos();
    DepoisDeCarregar();
}

void frmArtigos::LigaColunasDaLinha()
{
    const int primeira = 1;
    const std::size_t linhas = std::size_t(std::max(0, MSFG->Rows() - primeira));
    if (linhas == 0)
        return;
    using Buffer = ui::FlexGridModel::TextBuffer;
    // The text a line gives, copied where the grid asks for it.
    const auto liga = [&](int coluna, QStringView (*texto)(const LinhaArtigo &, FuncoesPublicas::TextoNumero &)) {
        MSFG->setColumnSource(coluna, primeira,
                              {linhas, [this, texto, primeira](std::size_t i, Buffer &buffer) -> QStringView {
                                   const LinhaArtigo *l = linhaArtigo(primeira + int(i));
                                   if (!l)
                                       return {};
                                   FuncoesPublicas::TextoNumero numero;
                                   const QStringView t = texto(*l, numero);
                                   buffer.clear();
                                   buffer.append(reinterpret_cast<const char16_t *>(t.utf16()), t.size());
                                   return QStringView(buffer.data(), buffer.size());
                               },
                               // An edit writes its row's texts alone: the rest stay worked out.
                               true});
    };
    liga(ColId, [](const LinhaArtigo &l, FuncoesPublicas::TextoNumero &n) { return artigosInteiro(l.id, n); });
    liga(ColOrdem, [](const LinhaArtigo &l, FuncoesPublicas::TextoNumero &n) { return artigosInteiro(l.ordem, n); });
    liga(ColBold, [](const LinhaArtigo &l, FuncoesPublicas::TextoNumero &) { return l.bold ? QStringView(u"True") : QStringView(u"False"); });
    liga(ColCapitulo, [](const LinhaArtigo &l, FuncoesPublicas::TextoNumero &n) { return artigosInteiro(l.capitulo, n); });
    for (const auto &[coluna, escreve] : kArtigosPrecosDaLinha)
        liga(coluna, escreve);
    // The plan's columns, by the article each row shows.
    for (int k = 0; k < kArtigosNumeroCamposPlano; ++k)
        MSFG->setColumnSource(kArtigosCamposPlano[k].coluna, primeira,
                              {linhas, [this, k, primeira](std::size_t i, Buffer &buffer) -> QStringView {
                                   const PlanoLido &p = PlanoDaLista();
                                   const auto onde = p.linhaDe.find(MSFG->RowData(primeira + int(i)));
                                   if (onde == p.linhaDe.end()) {
                                       buffer.clear();
                                       return {};
                                   }
                                   return p.textos.text(onde->second, k, buffer);
                               },
                               true});
}

const frmArtigos::PlanoLido &frmArtigos::PlanoDaLista()
{
    PlanoLido &p = *m_camposPlano;
    // While another file is lent the budget's place (a repair, an upgrade) the plan is read later.
    if (p.lido || !DbOrcamento.isOpen() || DbOrcamento.path() != p.ficheiro)
        return p;
    p.lido = true;
    try {
        const std::optional<db::TableDef> definicao = DbOrcamento.tableDef(p.tabela);
        QStringList campos{QStringLiteral("ID")};
        std::vector<int> lidos; // the fields the file has, by their place above
        for (int k = 0; k < kArtigosNumeroCamposPlano; ++k)
            if (const db::FieldDef *campo = definicao ? definicao->field(QString::fromUtf8(kArtigosCamposPlano[k].nome)) : nullptr) {
                campos << db::Database::quoteIdentifier(campo->name);
                lidos.push_back(k);
            }
        if (lidos.empty())
            return p;
        const QString consulta = QStringLiteral("SELECT %1 FROM %2%3")
                                     .arg(campos.join(QStringLiteral(", ")), DbOrcamento.quotedTable(p.tabela),
                                          p.proposta ? QStringLiteral(" WHERE TMID = ?") : QString());
        db::RowReader rs(DbOrcamento, consulta, p.proposta ? std::vector<db::Value>{*p.proposta} : std::vector<db::Value>{});
        p.textos.setCols(kArtigosNumeroCamposPlano);
        p.linhaDe.reserve(std::size_t(std::max(0, MSFG->Rows() - 1)));
        FuncoesPublicas::TextoNumero numero;
        QString lido;
        int r = 0;
        for (; rs.next(); ++r) {
            if (r >= p.textos.rows())
                p.textos.setRows(std::max(1024, 2 * p.textos.rows()));
            p.linhaDe.emplace(rs.toLong(0), r);
            for (std::size_t j = 0; j < lidos.size(); ++j) {
                const int campo = int(j) + 1;
                const ArtigosCampoPlano &c = kArtigosCamposPlano[lidos[j]];
                QStringView texto;
                switch (c.forma) {
                case ArtigosCampoPlano::Texto:
                    lido.truncate(0);
                    rs.appendText(campo, lido);
                    texto = lido;
                    break;
                case ArtigosCampoPlano::Positivo:
                    texto = artigosPositivo(rs, campo, numero);
                    break;
                case ArtigosCampoPlano::Dia:
                    if (!rs.isNull(campo)) {
                        const QDateTime data = rs.value(campo).toDate();
                        if (data.isValid() && data.date() > QDate(1899, 12, 30)) {
                            lido = FuncoesPublicas::regionalSettings().toString(data.date(), QLocale::ShortFormat);
                            texto = lido;
                        }
                    }
                    break;
                }
                if (!texto.isEmpty())
                    p.textos.setText(r, lidos[j], texto);
            }
        }
        p.textos.setRows(r);
    } catch (const std::exception &e) {
        // The plan's cells stay empty; the user is told, once the grid has done asking.
        qWarning() << "frmArtigos: the plan fields could not be read:" << e.what();
        p.textos.setRows(0);
        p.linhaDe.clear();
        QTimer::singleShot(0, this, [] { MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Informacao); });
    }
    return p;
}

void frmArtigos::AvisaCiclos()
{
    MsgBoxCentrada::MostraMensagem(TextoAvisoCiclos(m_ciclos), MsgBoxCentrada::Aviso);
}

double frmArtigos::CarregaLinhaArtigo(int r, const db::TableRow &rs, const CamposArtigos &c, LinhaArtigo &l)
{
    ui::FlexGridModel &m = MSFG->model();
    l.ordem = rs.toLong(c.ordem);
    l.capitulo = int(rs.toLong(c.capitulo));
    l.bold = rs.toBool(c.bold);
    l.quantidade = rs.value(c.quantidade);
    l.tipoPrecoDirecto = rs.value(c.tipoPrecoDirecto);
    l.margem = rs.toDouble(c.margem);
    l.pvenda = rs.value(c.pvenda);
    // A stored text goes to its cell as it is, with no text of its own made on its way.
    const std::optional<std::string_view> descricaoGuardada = rs.plainText(c.descricao);
    QString &descricao = c.lidoDescricao;
    descricao.truncate(0);
    if (descricaoGuardada) {
        l.descricaoVazia = artigosSoEspacos(*descricaoGuardada, descricao);
    } else {
        rs.appendText(c.descricao, descricao);
        l.descricaoVazia = QStringView(descricao).trimmed().isEmpty();
    }

    // The row's cells are all empty yet: an empty text is not written.
    const auto escreve = [&](int coluna, QStringView t) {
        if (!t.isEmpty())
            m.setText(r, coluna, t);
    };
    // A text field's cell, read into a buffer of its own.
    const auto escreveCampo = [&](int coluna, int campo, QString &lido) -> QStringView {
        lido.truncate(0);
        rs.appendText(campo, lido);
        escreve(coluna, lido);
        return lido;
    };
    QString &art = c.lidoArt;
    art.truncate(0);
    if (l.capitulo > 0)
        art.fill(QChar(0x00BB), l.capitulo);
    rs.appendText(c.art, art);
    escreve(ColArt, art);
    if (!descricaoGuardada)
        escreve(ColDescricao, descricao);
    else if (!descricaoGuardada->empty())
        m.setTextUtf8(r, ColDescricao, *descricaoGuardada);
    escreveCampo(ColUnidade, c.unidade, c.lido);

    const QStringView sub = escreveCampo(ColPlanoSub, c.planoSub, c.lidoSub);

    const double total = MostraPrecos(r, l, false);

    QString &observacoes = c.lidoObservacoes;
    observacoes.truncate(0);
    rs.appendText(c.observacoes, observacoes);
    if (artigosObservacaoVazia(observacoes))
        observacoes.truncate(0);
    escreve(ColObservacoes, observacoes);
    const QStringView revisao = rs.toLong(c.revisao) > 0 ? QStringView(u"1") : QStringView(u"0");
    escreve(ColRevisao, revisao);
    QStringView ultimo, verificado;
    if (l.custo != 0) {
        ultimo = escreveCampo(ColUltimoUtilizador, c.ultimoUtilizador, c.lidoUltimo);
        verificado = escreveCampo(ColVerificadoPor, c.verificadoPor, c.lidoVerificado);
    }
    PintaLinhaLida(r, PinturaDe(r, l, sub, observacoes, revisao, ultimo, verificado));
    return total;
}

void frmArtigos::PintaLinha(int linha, int c1, int c2)
{
    PintaLinha(linha, linhaArtigo(linha), c1, c2);
}

void frmArtigos::PintaLinha(int r, const LinhaArtigo *l, int c1, int c2)
{
    if (r < 1 || r >= MSFG->Rows())
        return;
    c1 = std::max(c1, 1);
    c2 = std::min(c2, int(NumColunas) - 1);
    if (!l) {
        MSFG->model().changeStyles(r, c1, r, c2, [](FlexCellStyle &s) {
            s.backColor = -1;
            s.foreColor = -1;
            s.bold = -1;
        });
        return;
    }
    // The cells are read into buffers: a long list paints every row as it loads.
    const ui::FlexGridModel &m = MSFG->model();
    ui::FlexGridModel::TextBuffer sub, observacoes, revisao, ultimo, verificado;
    AplicaPintura(r,
                  PinturaDe(r, *l, m.text(r, ColPlanoSub, sub), m.text(r, ColObservacoes, observacoes),
                            m.text(r, ColRevisao, revisao), m.text(r, ColUltimoUtilizador, ultimo),
                            m.text(r, ColVerificadoPor, verificado)),
                  c1, c2);
}

frmArtigos::PinturaLinha frmArtigos::PinturaDe(int r, const LinhaArtigo &l, QStringView sub, QStringView observacoes,
                                               QStringView revisao, QStringView ultimoUtilizador,
                                               QStringView verificadoPor) const
{
    PinturaLinha p;
    p.cabecalho = l.bold;
    const int nivel = l.capitulo;
    // A heading below level 5 has no colour of its own: its text keeps the one it had.
    p.mantemLetra = p.cabecalho && nivel > 5;
    if (p.cabecalho)
        p.corCapitulo = nivel >= 1 && nivel <= 5 ? kArtigosCoresCapitulo[nivel] : -1;
    // Most rows of a long list have no sub-task mark and no observations to look for marks in.
    p.sub = !sub.isEmpty() && sub.trimmed() == u"1";
    if (CorPrecosDirectos)
        p.corPrecoDirecto = CorPrecoDirecto(l, false);

    int corRevisao = revisao == u"1" ? RGB(255, 192, 128) : -1;
    if (!observacoes.isEmpty()) {
        if (m_tracos.proposta) {
            // A proposal's review marks stand among the first two characters of observations of
            // two or more: "!" green, "<" cyan.
            const QStringView inicio = observacoes.size() >= 2 ? observacoes.left(2) : QStringView();
            if (inicio.contains(QLatin1Char('!')))
                corRevisao = RGB(0, 255, 0);
            if (inicio.contains(QLatin1Char('<')))
                corRevisao = RGB(0, 255, 255);
        } else {
            if (observacoes.contains(QLatin1Char('!')))
                corRevisao = RGB(0, 255, 0);
            if (observacoes.contains(QLatin1Char('?')))
                corRevisao = RGB(0, 255, 255);
        }
    }
    p.corRevisao = corRevisao;
    if (!observacoes.isEmpty() && !observacoes.trimmed().isEmpty())
        p.corObservacoes = RGB(192, 64, 0);
    else if (l.comMedicoes)
        p.corObservacoes = RGB(128, 128, 128);

    if (l.custo != 0) {
        auto meu = [this](QStringView carimbo) { return Texto::CarimboDe(carimbo, UtilizadorActual); };
        p.corUltimoUtilizador = meu(ultimoUtilizador) ? RGB(0, 255, 0) : RGB(255, 255, 0);
        if (meu(verificadoPor))
            p.corVerificadoPor = RGB(0, 255, 0);
    }
    if (m_soma && m_soma->ColunaSoma() != 0 && m_soma->Marcada(r))
        p.colunaSoma = m_soma->ColunaSoma();
    p.vista = vista == 2 || vista == 3 ? vista : 0;
    return p;
}

void frmArtigos::AplicaPintura(int r, const PinturaLinha &p, int c1, int c2)
{
    ui::FlexGridModel &m = MSFG->model();
    auto pinta = [&](int de, int ate, auto alteracao) {
        de = std::max(de, c1);
        ate = std::min(ate, c2);
        if (de <= ate)
            m.changeStyles(r, de, r, ate, alteracao);
    };
    auto fundo = [&](int de, int ate, int cor) { pinta(de, ate, [cor](FlexCellStyle &s) { s.backColor = cor; }); };

    const bool mantemLetra = p.mantemLetra;
    pinta(1, NumColunas - 1, [mantemLetra](FlexCellStyle &s) {
        s.backColor = -1;
        if (!mantemLetra)
            s.foreColor = -1;
        s.bold = -1;
    });
    if (p.cabecalho) {
        const int cor = p.corCapitulo;
        pinta(ColArt, NumColunas - 1, [cor, mantemLetra](FlexCellStyle &s) {
            s.bold = 1;
            s.backColor = CorCapitulo;
            if (!mantemLetra)
                s.foreColor = cor;
        });
    }
    if (p.sub)
        fundo(ColPlanoNome, ColPlanoSub, RGB(150, 150, 220));
    if (p.corPrecoDirecto >= 0 && c1 <= ColPrecoUnitario && c2 >= ColPrecoUnitario) {
        const int cor = p.corPrecoDirecto;
        pinta(ColPrecoUnitario, ColPrecoUnitario, [cor](FlexCellStyle &s) { s.foreColor = cor; });
    }
    if (p.corRevisao >= 0)
        fundo(ColOrdem, ColNomeTipoPrecoDirecto, p.corRevisao);
    if (p.corObservacoes >= 0)
        fundo(ColObservacoes, ColObservacoes, p.corObservacoes);
    if (p.corUltimoUtilizador >= 0)
        fundo(ColUltimoUtilizador, ColUltimoUtilizador, p.corUltimoUtilizador);
    if (p.corVerificadoPor >= 0)
        fundo(ColVerificadoPor, ColVerificadoPor, p.corVerificadoPor);
    if (p.colunaSoma != 0) {
        const int coluna = p.colunaSoma;
        pinta(coluna, coluna, [](FlexCellStyle &s) {
            s.backColor = ::SomaSeleccao::CorMarca;
            s.foreColor = 0;
        });
    }
    if (p.vista == 2)
        fundo(ColMargem, ColMargem, RGB(230, 180, 100));
    else if (p.vista == 3) {
        fundo(ColPrecoDirecto, ColPrecoDirecto, RGB(240, 240, 100));
        fundo(ColNomeTipoPrecoDirecto, ColNomeTipoPrecoDirecto, RGB(240, 240, 100));
    }
}

void frmArtigos::PintaLinhaLida(int r, const PinturaLinha &p)
{
    ui::FlexGridModel &m = MSFG->model();
    // A long list's rows are painted a few ways: each way is painted once, on a row as plain as
    // this one, and the rows alike share its styles.
    const bool plana = m.rowIsPlain(r);
    if (plana) {
        for (const auto &[pintura, linha] : m_pinturasLidas)
            if (pintura == p) {
                m.copyRowStyles(linha, r);
                return;
            }
    }
    AplicaPintura(r, p, 1, NumColunas - 1);
    constexpr std::size_t kMaisPinturas = 64;
    if (plana && m_pinturasLidas.size() < kMaisPinturas)
        m_pinturasLidas.emplace_back(p, r);
}

// The price columns of a row from its numbers: margin, unit price, unit cost, quantity, direct
// price and category, line total and labour share.
double frmArtigos::MostraPrecos(int r, LinhaArtigo &l, bool colunasDaLinha)
{
    ui::FlexGridModel &m = MSFG->model();
    l.comPreco = l.custo != 0;
    if (colunasDaLinha) {
        FuncoesPublicas::TextoNumero texto;
        for (const auto &[coluna, escreve] : kArtigosPrecosDaLinha)
            m.setText(r, coluna, escreve(l, texto));
    }
    if (!l.precoDirecto.isNull() && l.precoDirectoValor() > 0) {
        m.setText(r, ColTipoPrecoDirecto, l.tipoPrecoDirecto.isNull() ? QString() : l.tipoPrecoDirecto.toText());
        m.setText(r, ColNomeTipoPrecoDirecto, nomeCategoria(l.tipoPrecoDirecto));
    } else if (colunasDaLinha) {
        m.setText(r, ColTipoPrecoDirecto, QStringView());
        m.setText(r, ColNomeTipoPrecoDirecto, QStringView());
    }
    return ActualizaTotaisLinha(r, l);
}

double frmArtigos::ActualizaTotaisLinha(int r, const LinhaArtigo &l)
{
    const double total = l.total();
    if (r < 1)
        return total;
    if (std::size_t(r) >= m_totais.size())
        m_totais.resize(std::size_t(r) + 1);
    TotaisLinha &t = m_totais[std::size_t(r)];
    t.artigo = true;
    t.comPreco = l.comPreco;
    t.bold = l.bold;
    t.descricaoVazia = l.descricaoVazia;
    t.comPrecoDirecto = l.precoDirectoValor() > 0;
    t.capitulo = qint16(std::clamp(l.capitulo, -1, 32767));
    t.ordem = qint32(l.ordem);
    t.quantidade = l.quantidadeValor();
    t.custo = l.custo;
    t.centimos = MotorPrecos::EmCentimos(total);
    return total;
}

// Column 7's text: blue for a price set by its direct price, red when the composition adds to it.
int frmArtigos::CorPrecoDirecto(const LinhaArtigo &l, bool sempre)
{
    const double d = l.precoDirectoValor();
    if (!(d > 0) || (!sempre && !l.comPreco))
        return -1;
    return l.custo > d || (sempre && l.custo != d) ? RGB(255, 0, 0) : RGB(0, 0, 255);
}

void frmArtigos::PintaPrecoDirecto(int r, const LinhaArtigo &l, bool sempre)
{
    const int cor = CorPrecoDirecto(l, sempre);
    if (cor >= 0)
        artigosPinta(*MSFG, r, ColPrecoUnitario, r, ColPrecoUnitario, [cor](FlexCellStyle &s) { s.foreColor = cor; });
}

const frmArtigos::LinhaArtigo *frmArtigos::linhaArtigo(int linha) const
{
    if (linha < 1 || linha >= MSFG->Rows())
        return nullptr;
    return m_linhas.find(MSFG->RowData(linha));
}

std::size_t frmArtigos::LinhasPorId::inicio(qint64 id) const
{
    // Autonumbered IDs follow one another: each run of 64 takes places side by side, as the list
    // reads them, and the multiplication spreads the runs over the table.
    constexpr int kBitsSeguidos = 6;
    const quint64 v = quint64(id);
    if (m_bits <= kBitsSeguidos)
        return std::size_t(v & ((quint64(1) << m_bits) - 1));
    const quint64 grupo = ((v >> kBitsSeguidos) * 0x9E3779B97F4A7C15ull) >> (64 - (m_bits - kBitsSeguidos));
    return std::size_t((grupo << kBitsSeguidos) | (v & ((quint64(1) << kBitsSeguidos) - 1)));
}

std::size_t frmArtigos::LinhasPorId::lugar(qint64 id) const
{
    const std::size_t mascara = m_tabela.size() - 1;
    for (std::size_t i = inicio(id);; i = (i + 1) & mascara)
        if (m_tabela[i] == 0 || registo(m_tabela[i] - 1).id == id)
            return i;
}

const frmArtigos::LinhaArtigo *frmArtigos::LinhasPorId::find(qint64 id) const
{
    if (m_tabela.empty())
        return nullptr;
    const quint32 n = m_tabela[lugar(id)];
    return n == 0 ? nullptr : &registo(n - 1);
}

void frmArtigos::LinhasPorId::cresce(std::size_t linhas)
{
    // At most half the places taken: a look-up seldom probes more than two.
    int bits = std::max(m_bits, 4);
    while ((std::size_t(1) << bits) < 2 * linhas)
        ++bits;
    if (bits == m_bits)
        return;
    std::vector<quint32> antes = std::exchange(m_tabela, std::vector<quint32>(std::size_t(1) << bits, 0));
    m_bits = bits;
    for (const quint32 n : antes)
        if (n != 0)
            m_tabela[lugar(registo(n - 1).id)] = n;
}

quint32 frmArtigos::LinhasPorId::novoRegisto()
{
    if (!m_livres.empty()) {
        const quint32 n = m_livres.back();
        m_livres.pop_back();
        return n;
    }
    if ((m_registos >> kBitsBloco) >= m_blocos.size())
        m_blocos.push_back(std::make_unique<LinhaArtigo[]>(kBloco));
    return m_registos++;
}

void frmArtigos::LinhasPorId::emplace(LinhaArtigo &&l)
{
    cresce(m_linhas + 1);
    const std::size_t i = lugar(l.id);
    if (m_tabela[i] != 0)
        return;
    const quint32 n = novoRegisto();
    registo(n) = std::move(l);
    m_tabela[i] = n + 1;
    ++m_linhas;
}

void frmArtigos::LinhasPorId::put(const LinhaArtigo &l)
{
    if (LinhaArtigo *ja = find(l.id))
        *ja = l;
    else
        emplace(LinhaArtigo(l));
}

void frmArtigos::LinhasPorId::erase(qint64 id)
{
    if (m_tabela.empty())
        return;
    std::size_t i = lugar(id);
    if (m_tabela[i] == 0)
        return;
    const quint32 n = m_tabela[i] - 1;
    registo(n) = LinhaArtigo{};
    m_livres.push_back(n);
    m_tabela[i] = 0;
    --m_linhas;
    // The lines probed past the emptied place move back into it, so that no look-up stops short.
    const std::size_t mascara = m_tabela.size() - 1;
    for (std::size_t j = (i + 1) & mascara; m_tabela[j] != 0; j = (j + 1) & mascara) {
        const std::size_t k = inicio(registo(m_tabela[j] - 1).id);
        const bool ficaOnde = i <= j ? (i < k && k <= j) : (i < k || k <= j);
        if (!ficaOnde) {
            m_tabela[i] = std::exchange(m_tabela[j], 0);
            i = j;
        }
    }
}

void frmArtigos::LinhasPorId::clear()
{
    m_blocos.clear();
    m_livres.clear();
    m_registos = 0;
    m_tabela.clear();
    m_bits = 0;
    m_linhas = 0;
}

void frmArtigos::LinhasPorId::reserve(std::size_t n)
{
    cresce(n);
}

frmArtigos::LinhaArtigo *frmArtigos::linhaArtigoEditavel(int linha)
{
    return const_cast<LinhaArtigo *>(linhaArtigo(linha));
}

void frmArtigos::Ok_Click()
{
    close();
}

void frmArtigos::closeEvent(QCloseEvent *evento)
{
    // The list holds no recordset between commands and starts nothing when it closes: a plan
    // linked to the budget is the plan link's own to close.
    DicaTotais.Destroy();
    JanelaGrelha::closeEvent(evento);
}
