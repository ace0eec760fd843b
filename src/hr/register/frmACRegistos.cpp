/*
 * Shows one month of labour records in a grid, with a row per employee and a column per day, and
 * saves edits to the personnel database as they are made. Actualizar drives the display: it fills
 * m_mes for MesActual and the chosen view, then rebuilds headings, lists and rows from it. Day
 * edits from the two lists and from a drag meet in gravaDias, which sends them with the rows last
 * read and notes their months in MesesAlterados. LancaCustosMaoObra posts those months to the
 * cost-control database when the month changes or the window closes. In the by-site view rows are
 * sites, so idLinha answers 0 and edits stop there.
 */
#include "hr/register/frmACRegistos.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "common/WindowRegistry.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/SelecoesControlo.h"
#include "firm/BasesFirma.h"
#include "hr/data/EsquemaRecursosHumanos.h"
#include "hr/data/RotuloObra.h"
#include "hr/register/ImprimirSalarios.h"
#include "platform/print/PrintSurface.h"
#include "platform/print/PrintTargets.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QToolTip>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Numbers of translated texts. Those that report a failure take a path, a value or a cause through
// arg, so a translation has to keep its placeholders: kNaoLancou takes two, the list of months and
// then the cause.
constexpr int kSair = 204;
constexpr int kSemDireito = 6763;
constexpr int kNaoLido = 6764;
constexpr int kObrasNaoLidas = 6765;
constexpr int kSobrepor = 6770;
constexpr int kApagar = 6771;
constexpr int kCopiados = 6772;
constexpr int kNaoLancou = 6773;
constexpr int kNaoGravou = 6774;
constexpr int kDireitoNaoNumero = 6775;
constexpr int kNaoImprimiu = 6777;

using RegistoMes::PrimeiraColunaDia;

// The information columns.
enum Coluna {
    // The numbers are grid positions. Form_Resize walks 2 to 10 and ColAdmissao to ColReceber in
    // this order against its arrays of headings, so moving a column means moving its heading there
    // too. Positions 9 and 10 have no name here but get headings there, and figures in the by-site
    // view.
    ColId = 0,
    ColNome = 1,
    ColDias = 2,
    ColHoras = 3,
    ColHorasSupl = 4,
    ColFaltasJust = 5,
    ColFaltasInj = 6,
    ColFerias = 7,
    ColBaixa = 8,
    ColAdmissao = 11,
    ColGozadas = 12,
    ColMarcadas = 13,
    ColTotalFerias = 14,
    ColDireito = 15,
    ColReceber = 16
};

void registosAvisa(const QString &texto)
{
    MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Aviso);
}

// An invalid date gives an empty text, so a missing date leaves its cell blank.
QString registosData(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString registosHoras(double horas)
{
    return FuncoesPublicas::FormataQuantidade(horas, 4);
}

CommandB *registosBotao(QWidget *pai, const char *nome, const QString &legenda)
{
    auto *b = new CommandB(pai);
    b->setObjectName(QLatin1String(nome));
    b->setCaption(legenda);
    b->setMinimumSize(ui::twips::toPixelsX(1335), ui::twips::toPixelsY(375));
    return b;
}

} // namespace

// Builds the widgets before connecting them and opens no database; that is left to Form_Load,
// which can still refuse.
frmACRegistos::frmACRegistos(QWidget *parent) : JanelaGrelha(QStringLiteral("frmACRegistos"), parent)
{
    setWindowTitle(Linguagens2::Traduz(9184));
    montaJanela();
    const QString nome = objectName();
    // valueChanged also fires when code sets the value, which is why VScroll1_Change blocks the
    // bar's signals while it puts it back to the middle.
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this, nome](int v) { GuardaEvento(nome, "VScroll1_Change", [&] { VScroll1_Change(v); }); });
    // clicked comes from the user's action and not from setChecked, so code may set a button or
    // the tick without starting a reload.
    connect(Option1, &QRadioButton::clicked, this, [this, nome] { GuardaEvento(nome, "Option1_Click", [&] { Option1_Click(); }); });
    connect(Option3, &QRadioButton::clicked, this, [this, nome] { GuardaEvento(nome, "Option3_Click", [&] { Option3_Click(); }); });
    connect(Option2, &QRadioButton::clicked, this, [this, nome] { GuardaEvento(nome, "Option2_Click", [&] { Option2_Click(); }); });
    connect(Check1, &QCheckBox::clicked, this, [this, nome] { GuardaEvento(nome, "Check1_Click", [&] { Check1_Click(); }); });
    // A choice writes; a refill of the lists by a refresh changes their index and writes nothing.
    connect(Combo1, &QComboBox::activated, this, [this, nome] { GuardaEvento(nome, "Combo1_Click", [&] { Combo1_Click(); }); });
    connect(Combo2, &QComboBox::activated, this, [this, nome] { GuardaEvento(nome, "Combo2_Click", [&] { Combo2_Click(); }); });
    connect(CopiarClipboard, &CommandB::Click, this, [this] { Copiar(); });
    connect(ImprimirSalarios, &CommandB::Click, this, [this] { ImprimirSalarios_Click(); });
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    // Escape leaves by the same way as the button, through close(), so closeEvent still posts the
    // pending months.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] { Ok_Click(); });
}

frmACRegistos::~frmACRegistos() = default;

void frmACRegistos::montaJanela()
{
    // Row 0 holds the headings and row 1 the dates of the day columns, so the data starts at row 2
    // throughout. The fixed columns are the ID and the name.
    MSFG->setFixedRows(2);
    MSFG->setFixedCols(2);
    // Just the information columns for now; EscreveCabecalhoDias adds the day columns once the
    // month is known.
    MSFG->setCols(PrimeiraColunaDia);
    MSFG->setRows(2);
    MSFG->setWordWrap(true);
    MSFG->setAllowBigSelection(true);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    VScroll1 = new QScrollBar(Qt::Horizontal, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    // The bar serves as a pair of arrows resting at 100. Whether the new value lies above or below
    // that is what counts, not how far.
    VScroll1->setRange(0, 200);
    VScroll1->setValue(100);
    // A drag of the thumb is one change when it ends: one month, one rebuild.
    VScroll1->setTracking(false);
    VScroll1->setFixedWidth(ui::twips::toPixelsX(1200));
    Option1 = new QRadioButton(Linguagens2::Traduz(9185), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    // The workers' view is the one shown at opening, in step with vista(), which falls back to it.
    Option1->setChecked(true);
    Option3 = new QRadioButton(Linguagens2::Traduz(9186), this);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option2 = new QRadioButton(Linguagens2::Traduz(9187), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Check1 = new QCheckBox(Linguagens2::Traduz(8120), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Label2 = new QLabel(Linguagens2::Traduz(9189), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // The month's total is written once the month is read, after the window took its width: a
    // caption with its figure longer than its room goes on two lines rather than lose its end.
    Label2->setWordWrap(true);
    Label3 = new QLabel(Linguagens2::Traduz(9190), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setProperty("soma", true);
    CopiarClipboard = registosBotao(this, "CopiarClipboard", Linguagens2::Traduz(151));
    ImprimirSalarios = registosBotao(this, "ImprimirSalarios", Linguagens2::Traduz(9191));
    ImprimirSalarios->setMinimumWidth(ui::twips::toPixelsX(1900));
    Ok = registosBotao(this, "Ok", Linguagens2::Traduz(kSair));
    // Lists of choices only: a site, hours or a code typed in would bypass them.
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Combo1->setFixedWidth(ui::twips::toPixelsX(2600));
    Combo1->hide();
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(false);
    Combo2->setFixedWidth(ui::twips::toPixelsX(2600));
    // Neither list is in a layout: MSFG_DblClick places them under the cell and escondeListas
    // takes them away.
    Combo2->hide();
    // The vacation right is the one column typed into.
    PrimeiraColunaEditavel = ColDireito;
    UltimaColunaEditavel = ColDireito;

    auto *mes = new QVBoxLayout;
    mes->setSpacing(2);
    mes->addWidget(Label1);
    mes->addWidget(VScroll1);
    auto *vistas = new QVBoxLayout;
    vistas->setSpacing(0);
    vistas->addWidget(Option1);
    vistas->addWidget(Option3);
    vistas->addWidget(Option2);
    auto *totais = new QVBoxLayout;
    totais->setSpacing(2);
    totais->addWidget(Label2);
    totais->addWidget(Label3);
    auto *barra = new QHBoxLayout;
    barra->setContentsMargins(ui::twips::toPixelsX(30), 0, ui::twips::toPixelsX(30), ui::twips::toPixelsY(60));
    barra->addLayout(mes);
    barra->addSpacing(12);
    barra->addLayout(vistas);
    barra->addWidget(Check1, 0, Qt::AlignTop);
    barra->addSpacing(12);
    barra->addLayout(totais);
    barra->addSpacing(12);
    barra->addWidget(CopiarClipboard);
    barra->addWidget(ImprimirSalarios);
    barra->addStretch(1);
    barra->addWidget(Ok);
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->setSpacing(ui::twips::toPixelsY(60));
    janela->addWidget(MSFG, 1);
    janela->addLayout(barra);
}

// Answers false, after showing the reason, when no database is handed over; size, month and grid
// are then left as they were.
bool frmACRegistos::Form_Load()
{
    // Salaries, sick leave and absences: the register is for the HR staff only, whatever opens it.
    EsquemaRecursosHumanos::Abertura abertura = EsquemaRecursosHumanos::AbreJanela(kSemDireito, 1, 10);
    if (!abertura.base) {
        registosAvisa(abertura.erro);
        return false;
    }
    BdAjudasCusto = *abertura.base;

    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    FuncoesPublicas::AjustaAlturaListaCombo(Combo1, 40);
    FuncoesPublicas::AjustaAlturaListaCombo(Combo2, 40);
    const QString app = QStringLiteral("VidAdud"), seccao = QStringLiteral("Settings");
    // The size is kept in twips, as closeEvent stores it, and 8000 by 8000 is taken when nothing
    // is stored.
    resize(ui::twips::toPixelsX(settings::GetSettingNumber(app, seccao, QStringLiteral("ControleACW"), 8000)),
           ui::twips::toPixelsY(settings::GetSettingNumber(app, seccao, QStringLiteral("ControleACH"), 8000)));
    // The button strip sets the least width: a smaller stored size would lay its buttons over each other.
    resize(size().expandedTo(minimumSizeHint()));

    const QDate hoje = Relogio::Hoje();
    // The month is held as its first day, so that comparisons with InicioRegisto and steps of a
    // month don't depend on the day of opening.
    MesActual = QDate(hoje.year(), hoje.month(), 1);
    MSFG->setTextMatrix(0, ColId, QStringLiteral("ID"));
    MSFG->setTextMatrix(0, ColNome, Linguagens2::Traduz(4137));
    // Has to equal the bar's resting value: VScroll1_Change compares against it to tell the
    // direction.
    m_ultimaPosicao = 100;
    Actualizar();
    return true;
}

// Reads the buttons as they stand now. m_mes.vista is the view the loaded data belongs to, and
// CarregaRegistos goes by that one.
RegistoMes::Vista frmACRegistos::vista() const
{
    if (Option3->isChecked())
        return RegistoMes::Vista::NaoOperarios;
    if (Option2->isChecked())
        return RegistoMes::Vista::PorObra;
    return RegistoMes::Vista::Operarios;
}

// Closes the database if it is open and opens it again. On failure the user has already been told
// and BdAjudasCusto stays closed, which Actualizar uses to avoid a second message.
bool frmACRegistos::abreBase()
{
    const QString caminho = EsquemaRecursosHumanos::CaminhoFicheiro(PastaControlo);
    try {
        if (BdAjudasCusto.isOpen())
            BdAjudasCusto.close();
        BdAjudasCusto = db::Database::open(caminho, BasesFirma::ModoAbertura(caminho));
        return true;
    } catch (const std::exception &e) {
        qWarning() << "The labour register could not open the personnel database:" << e.what();
        registosAvisa(Linguagens2::TextoNaoAbre(caminho, &e));
        return false;
    }
}

// Reloads everything from the databases and redraws it. It replaces m_mes, so a pointer got from
// funcionario() is dead afterwards, and it moves the current cell, so callers that want to stay in
// place must go back themselves.
void frmACRegistos::Actualizar()
{
    // The earlier redraw state is put back at the end instead of plain true, so a caller that had
    // switched drawing off keeps it off.
    const bool redraw = MSFG->Redraw();
    MSFG->setRedraw(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The works are read while the personnel database is closed, which opens again after them:
    // held open meanwhile, it would have a firm on a server log in again for the works, the
    // start leaving one session idle.
    if (BdAjudasCusto.isOpen())
        BdAjudasCusto.close();
    CarregaComboObras();
    bool lido = false;
    if (abreBase()) {
        try {
            m_mes = RegistoMes::Carrega(BdAjudasCusto, MesActual, vista(), Relogio::Hoje());
            lido = true;
        } catch (const std::exception &e) {
            qWarning() << "The labour register could not read its month:" << e.what();
        }
    }
    if (!lido) {
        // The month stays and shows its days, without employees.
        m_mes = RegistoMes::Dias(MesActual, vista());
    }
    // The order matters: the headings size the grid to the month's days, and CarregaRegistos then
    // writes its cells into those columns.
    EscreveCabecalhoDias();
    CarregaComboCodigos();
    CarregaRegistos();
    QApplication::restoreOverrideCursor();
    MSFG->setRedraw(redraw);
    // Said once the cursor is back and the grid is whole. When the database did not open at all,
    // abreBase has given its own message and this one is skipped.
    if (!lido && BdAjudasCusto.isOpen())
        registosAvisa(Linguagens2::Traduz(kNaoLido).arg(QDir::toNativeSeparators(BdAjudasCusto.path())));
}

void frmACRegistos::EscreveCabecalhoDias()
{
    Label1->setText(Linguagens2::FormataData(MesActual, QStringLiteral("MMM/yyyy")));
    // Going down to the information columns first drops the day columns of the month before, so
    // the new ones don't build on them.
    MSFG->setCols(PrimeiraColunaDia);
    MSFG->setCols(PrimeiraColunaDia + int(m_mes.colunas.size()));
    for (int c = 2; c < MSFG->Cols(); ++c)
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    // The heading goes in row 0 and the full date in row 1, which Form_Resize gives no height.
    for (std::size_t i = 0; i < m_mes.colunas.size(); ++i) {
        const RegistoMes::ColunaDia &dia = m_mes.colunas[i];
        const int c = PrimeiraColunaDia + int(i);
        MSFG->setTextMatrix(0, c, RegistoMes::CabecalhoDia(dia));
        MSFG->setTextMatrix(1, c, registosData(dia.data));
    }
    // Headings carry the period and widths depend on the column count, so both are worked out
    // again for the new month.
    Form_Resize();
}

// Trims the caller's text in place as well as returning the abbreviation. CarregaComboObras relies
// on this: its test for an empty name and the texts it stores use the trimmed name.
QString frmACRegistos::SiglaObra(QString &obra)
{
    obra = obra.trimmed();
    return RotuloObra::Sigla(obra);
}

void frmACRegistos::CarregaComboObras()
{
    Combo1->clear();
    SiglasObras.clear();
    // Non-workers have no sites to choose, nor do months before the register began. The list then
    // stays wholly empty, without even the blank entry, and escolheLista reads an empty site from
    // it.
    if (vista() == RegistoMes::Vista::NaoOperarios || MesActual < RegistoMes::InicioRegisto())
        return;
    const QString caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
    try {
        db::Database obras = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        db::Recordset rs = SelecoesControlo::ObrasPorCodigo(obras, !Check1->isChecked());
        // The blank first entry stands for no site; choosing it on a filled cell erases the day.
        Combo1->addItem(QString());
        for (; !rs.eof(); rs.moveNext()) {
            QString obra = rs.value(QStringLiteral("obra")).toText();
            const QString sigla = SiglaObra(obra);
            if (obra.isEmpty() || obra == QLatin1String("Obra"))
                continue;
            // The list shows the coded label, while SiglasObras keeps the plain name with its
            // abbreviation, for the tip DicaCelula builds.
            Combo1->addItem(RotuloObra::Codifica(obra));
            SiglasObras.push_back({obra, sigla});
        }
        if (rs.recordCount() > 0)
            Combo1->setCurrentIndex(0);
    } catch (const std::exception &e) {
        // The register still shows the month; the sites are missing until the file can be read.
        qWarning() << "The labour register could not read the works:" << e.what();
        Combo1->clear();
        SiglasObras.clear();
        // Actualizar runs after each saved edit, so the message is given once per window; further
        // failures go to the log alone.
        if (!m_avisouObras) {
            m_avisouObras = true;
            registosAvisa(Linguagens2::Traduz(kObrasNaoLidas).arg(QDir::toNativeSeparators(caminho)));
        }
    }
}

// Starts with a blank entry and six absence codes, which stand in each view. Hours are added just
// where sites can be chosen.
void frmACRegistos::CarregaComboCodigos()
{
    Combo2->clear();
    Combo2->addItem(QString());
    for (const QString &codigo : {Linguagens2::Traduz(9196), Linguagens2::Traduz(9197), Linguagens2::Traduz(9198),
                                  Linguagens2::Traduz(9199),
                               Linguagens2::Traduz(9200), Linguagens2::Traduz(9201)})
        Combo2->addItem(codigo);
    if (vista() == RegistoMes::Vista::NaoOperarios || MesActual < RegistoMes::InicioRegisto())
        return;
    // Half-hour steps from 0.5 to 13: i = 1 gives 0.5, i = 16 gives 8 and i = 26 gives 13.
    // escolheLista tells these from the codes by whether LeNumeroSimples can read them.
    for (int i = 1; i <= 26; ++i)
        Combo2->addItem(FuncoesPublicas::FormataQuantidade(i / 2.0, 1));
}

void frmACRegistos::CarregaRegistos()
{
    // Dropping the data rows first means each row starts blank; mostraFuncionario counts on that,
    // since it writes no empty texts over old ones.
    MSFG->setRows(2);
    if (m_mes.vista == RegistoMes::Vista::PorObra) {
        CarregaHorasPorObra();
        return;
    }
    const int n = int(m_mes.funcionarios.size());
    MSFG->setRows(2 + n);
    for (int i = 0; i < n; ++i)
        mostraFuncionario(2 + i, m_mes.funcionarios[std::size_t(i)]);

    ui::FlexGridModel &modelo = MSFG->model();
    // These ranges are painted after the rows are written. They leave out the name, the amount to
    // receive and the days, whose cells mostraFuncionario colours one by one, so nothing it
    // painted is lost. With no employees the range would run backwards, hence the test.
    if (n > 0) {
        const int ultima = 1 + n;
        modelo.changeStyles(2, ColDias, ultima, ColBaixa, [](ui::FlexCellStyle &s) { s.backColor = RegistoMes::Cores::Contadores; });
        modelo.changeStyles(2, ColGozadas, ultima, ColTotalFerias, [](ui::FlexCellStyle &s) { s.backColor = RegistoMes::Cores::Ferias; });
        modelo.changeStyles(2, ColDireito, ultima, ColDireito, [](ui::FlexCellStyle &s) { s.backColor = RegistoMes::Cores::Direito; });
    }
    // With no employees row 2 does not exist, so the current cell goes to row 1, for which idLinha
    // answers 0.
    MSFG->setRow(2 <= MSFG->Rows() - 1 ? 2 : 1);
    MSFG->setCol(ColNome);

    const bool operarios = m_mes.vista == RegistoMes::Vista::Operarios;
    MSFG->setTextMatrix(0, ColNome, (operarios ? Linguagens2::Traduz(9192) : Linguagens2::Traduz(9193)).arg(n));
    TotalHorasMes = m_mes.totalHorasMes;
    TotalSalariosMes = FuncoesPublicas::DeUnidades(m_mes.totalSalariosCentimos, 2);
    Salarios = m_mes.salarios();
    Label2->setText(Linguagens2::Traduz(9194) + registosHoras(TotalHorasMes));
    // Wages are kept as typed, in the firm's money: shown in the system's currency form, as the
    // cost control shows its amounts.
    Label3->setText(Linguagens2::Traduz(9195) + FuncoesPublicas::FormataMoedaSistema(TotalSalariosMes, 2));
}

// Writes one employee into a blank row. Values that are missing or zero are mostly left out, so
// that the figures which matter stand out from empty cells.
void frmACRegistos::mostraFuncionario(int linha, const RegistoMes::Funcionario &f)
{
    ui::FlexGridModel &modelo = MSFG->model();
    MSFG->setRowHeight(linha, 400);
    MSFG->setTextMatrix(linha, ColId, QString::number(f.id));
    MSFG->setTextMatrix(linha, ColNome, f.nome);
    if (f.diaPorRegistar)
        modelo.changeStyles(linha, ColNome, linha, ColNome, [](ui::FlexCellStyle &s) { s.foreColor = RegistoMes::Cores::Vermelho; });

    const RegistoMes::Contadores &c = f.contadores;
    // Without hours in the period all three cells stay blank, rather than showing zeros.
    if (c.horasPeriodo != 0) {
        MSFG->setTextMatrix(linha, ColDias, QString::number(c.diasTrabalhados));
        MSFG->setTextMatrix(linha, ColHoras, registosHoras(c.horasPeriodo));
        // Overtime is what exceeds eight hours per day worked: 180 hours in 21 days give 180 - 168
        // = 12. Fewer hours give a negative figure, as 160 in 21 days give -8.
        MSFG->setTextMatrix(linha, ColHorasSupl, registosHoras(c.horasPeriodo - 8.0 * c.diasTrabalhados));
    }
    // Tested against zero and not for being positive, so a negative vacation balance is shown too.
    const std::pair<int, int> contagens[] = {
        {ColFaltasJust, c.faltasJustificadas}, {ColFaltasInj, c.faltasInjustificadas}, {ColFerias, c.saldoFerias}, {ColBaixa, c.diasBaixa}};
    for (const auto &[coluna, valor] : contagens)
        if (valor != 0)
            MSFG->setTextMatrix(linha, coluna, QString::number(valor));
    if (f.dataadmissao)
        MSFG->setTextMatrix(linha, ColAdmissao, registosData(*f.dataadmissao));

    // Days taken and the vacation right are optional values: a stored 0 is shown and a missing one
    // leaves the cell blank. Booked days and the total show when above 0.
    if (f.ferias.gozadas)
        MSFG->setTextMatrix(linha, ColGozadas, QString::number(*f.ferias.gozadas));
    if (f.ferias.marcadas > 0)
        MSFG->setTextMatrix(linha, ColMarcadas, QString::number(f.ferias.marcadas));
    if (f.ferias.total > 0)
        MSFG->setTextMatrix(linha, ColTotalFerias, QString::number(f.ferias.total));
    if (f.ferias.direito)
        MSFG->setTextMatrix(linha, ColDireito, QString::number(*f.ferias.direito));
    if (f.salario) {
        MSFG->setTextMatrix(linha, ColReceber, FuncoesPublicas::FormataNumero(f.salario->ValorAReceber, 2));
        const int cor = f.pintaDuodecimos ? RegistoMes::Cores::Duodecimos : RegistoMes::Cores::Branco;
        modelo.changeStyles(linha, ColReceber, linha, ColReceber, [cor](ui::FlexCellStyle &s) { s.backColor = cor; });
    }

    // The position in dias is the position of the day column, so both must list the same days in
    // the same order.
    for (std::size_t i = 0; i < f.dias.size(); ++i) {
        const RegistoMes::Celula &dia = f.dias[i];
        const int coluna = PrimeiraColunaDia + int(i);
        if (dia.registo)
            MSFG->setTextMatrix(linha, coluna, dia.texto);
        // A day with neither a record nor a background is left with the grid's own style.
        if (!dia.registo && !dia.fundo)
            continue;
        modelo.changeStyles(linha, coluna, linha, coluna, [&dia](ui::FlexCellStyle &s) {
            // Fields that are not set keep the cell's style; the smaller letter goes to days with
            // a record, and a day with just a background keeps the normal size.
            if (dia.registo)
                s.fontSize = 7.5f;
            if (dia.negrito)
                s.bold = 1;
            if (dia.fundo)
                s.backColor = *dia.fundo;
            if (dia.letra)
                s.foreColor = *dia.letra;
        });
    }
}

// Sets the headings as well as the widths, so it serves both a change of window size and a change
// of month.
void frmACRegistos::Form_Resize()
{
    namespace tw = ui::twips;
    // A resize can come before Form_Load has set the month; today's date then gives the period, so
    // the headings still have a caption.
    const QString legenda = QLatin1Char('\n') + RegistoMes::LegendaPeriodo(MesActual.isValid() ? MesActual : Relogio::Hoje());
    // Nine texts, one for each column from 2 to 10; the loop below takes them by c - ColDias.
    const QString comLegenda[] = {Linguagens2::Traduz(9207), Linguagens2::Traduz(9208), Linguagens2::Traduz(9209),
                                  Linguagens2::Traduz(9210), Linguagens2::Traduz(9211),
                                      Linguagens2::Traduz(9204), Linguagens2::Traduz(9161), Linguagens2::Traduz(8668),
                                      Linguagens2::Traduz(9213)};
    for (int c = ColDias; c <= 10; ++c)
        MSFG->setTextMatrix(0, c, comLegenda[c - ColDias] + legenda);
    // Six texts, one for each column from ColAdmissao to ColReceber. A column added to that range
    // needs its text here, or the loop reads past the end.
    const QString fixos[] = {Linguagens2::Traduz(9214), Linguagens2::Traduz(9215),
                                 Linguagens2::Traduz(9216), Linguagens2::Traduz(9217), Linguagens2::Traduz(9218),
                                 Linguagens2::Traduz(9219)};
    for (int c = ColAdmissao; c <= ColReceber; ++c)
        MSFG->setTextMatrix(0, c, fixos[c - ColAdmissao]);

    // Shares of the grid's width, never so narrow that a figure or a heading is cut: on a small
    // window the days scroll beside the fixed names.
    const double w = std::max(tw::width(*MSFG) - 320, 0);
    // The larger of the share and the minimum. With w = 12000 a counter column gets 0.018 * 12000
    // = 216, so its minimum of 660 holds; with w = 30000 the name gets 3300, above its 2200.
    auto largura = [w](double parte, int minimo) { return std::max(int(std::lround(parte * w)), minimo); };
    MSFG->setRowHeight(0, 1350);
    // The dates' row stays in the grid without height, so its texts can still be read.
    MSFG->setRowHeight(1, 0);
    const bool naoOperarios = vista() == RegistoMes::Vista::NaoOperarios;
    for (int c = 0; c < MSFG->Cols(); ++c) {
        // A column that no branch below matches keeps 0 and is hidden. ColId is one of them, and
        // idLinha still reads the employee from its text.
        int l = 0;
        if (c == ColNome)
            l = largura(0.11, 2200);
        else if (c >= ColDias && c <= ColBaixa)
            l = naoOperarios && c <= ColHorasSupl ? 0 : largura(0.018, 660);
        else if (c >= ColGozadas && c <= ColTotalFerias)
            l = largura(0.023, 960);
        else if (c == ColReceber)
            l = largura(0.04, 1200);
        else if (c >= PrimeiraColunaDia)
            l = largura(0.018, 540);
        // No word of a heading is cut, in any language.
        MSFG->setColWidth(c, l > 0 ? std::max(l, FuncoesPublicas::LarguraMinimaColuna(*MSFG, c)) : 0);
    }
    MSFG->setFixedCols(2);
    tw::setWidth(*Label, MSFG->ColWidth(ColDias));
    DesenhaMoldura();
}


// The grid takes the focus on showing, so that keys go to it and not to a button.
void frmACRegistos::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    MSFG->setCol(ColNome);
    MSFG->setFocus();
}

void frmACRegistos::VScroll1_Change(int posicao)
{
    if (posicao == m_ultimaPosicao)
        return;
    // Leaving a month posts its labour to the sites. Months that fail stay in MesesAlterados and
    // are tried again at the next change or at closing.
    LancaCustosMaoObra();
    // Whatever the distance, the step is one month: 101 and 140 both go forward by one. addMonths
    // carries the year, so December is followed by January of the next.
    MesActual = QDate(MesActual.year(), MesActual.month(), 1).addMonths(posicao > m_ultimaPosicao ? 1 : -1);
    // The bar goes back to the middle, so that it never runs out of room either way.
    {
        // Keeps the reset from coming back through this handler as another change; the block ends
        // with the braces.
        const QSignalBlocker bloqueio(VScroll1);
        VScroll1->setValue(100);
    }
    m_ultimaPosicao = 100;
    Actualizar();
    DesenhaMoldura();
}

void frmACRegistos::Option1_Click()
{
    Actualizar();
}

void frmACRegistos::Option3_Click()
{
    Actualizar();
}

// The tick decides which sites fill Combo1. The by-site view never opens the lists, so there it
// waits for the next Actualizar.
void frmACRegistos::Check1_Click()
{
    if (vista() != RegistoMes::Vista::PorObra)
        Actualizar();
}

void frmACRegistos::Ok_Click()
{
    close();
}

void frmACRegistos::Option2_Click()
{
    Actualizar();
}

// The employee's id, or 0 for heading rows, rows outside the grid and the by-site view, whose rows
// are no employees. Callers treat 0 as nothing to edit.
qint64 frmACRegistos::idLinha(int linha) const
{
    if (linha < 2 || linha >= MSFG->Rows() || vista() == RegistoMes::Vista::PorObra)
        return 0;
    return MSFG->TextMatrix(linha, ColId).toLongLong();
}

// An invalid date for information columns and for positions past the last day; callers use that to
// tell day cells from the rest. PrimeiraColunaDia itself gives the first entry of m_mes.colunas.
QDate frmACRegistos::dataColuna(int coluna) const
{
    const int i = coluna - PrimeiraColunaDia;
    if (i < 0 || i >= int(m_mes.colunas.size()))
        return {};
    return m_mes.colunas[std::size_t(i)].data;
}

// The pointer leads into m_mes and lasts until the next Actualizar; nullptr when the employee is
// not in the loaded view.
const RegistoMes::Funcionario *frmACRegistos::funcionario(qint64 id) const
{
    for (const RegistoMes::Funcionario &f : m_mes.funcionarios)
        if (f.id == id)
            return &f;
    return nullptr;
}

// The one way by which day edits are stored, erasures included, which are days with empty hours
// and site. An empty list counts as success. True leaves the reload to the caller; a refused save
// reloads here, and an exception reloads nothing.
bool frmACRegistos::gravaDias(qint64 id, std::vector<EntradaDias::Dia> dias)
{
    if (dias.empty())
        return true;
    // Each day shown is saved against the row the grid read for it.
    const RegistoMes::Funcionario *f = funcionario(id);
    for (EntradaDias::Dia &d : dias) {
        // Counts from the first day of the period: that day gives 0 and three days later gives 3.
        // Days outside the loaded range, which a spread absence can reach, go without a row read.
        const qint64 i = m_mes.periodo.primeiroDia.daysTo(d.data);
        if (f && i >= 0 && i < qint64(f->dias.size()))
            d.lida = f->dias[std::size_t(i)].lida;
    }
    EntradaDias::Gravacao g;
    try {
        g = EntradaDias::GravaDias(BdAjudasCusto, id, dias);
    } catch (const std::exception &e) {
        qWarning() << "The labour register could not write its days:" << e.what();
        registosAvisa(Linguagens2::Traduz(kNaoGravou).arg(Linguagens2::CausaTraduzida(e)));
        return false;
    }
    if (!g.resultado.saved()) {
        // The text is built before Actualizar, which replaces the data f points to.
        const QString dia = (f ? f->nome + QStringLiteral(", ") : QString()) + registosData(g.dia);
        MensagemGravacao::Avisa(g.resultado, {{QStringLiteral("horas"), dia, {}}, {QStringLiteral("obra"), dia, {}}});
        // Shows what is really stored, since the refused values must not stay on the screen as if
        // they were.
        Actualizar();
        return false;
    }
    // Noted once the save has succeeded, so a refused edit leaves no month to post. MesDoDia names
    // the month a day counts for, and the set keeps each month once.
    for (const EntradaDias::Dia &d : dias)
        MesesAlterados.insert(EntradaDias::MesDoDia(d.data));
    return true;
}

// Turns a choice from the lists into the days to write: one for hours or a plain code, several for
// an unjustified absence, the added ones without a site.
bool frmACRegistos::gravaEscolha(qint64 id, const QDate &dia, const QString &horas, const QString &obra)
{
    std::vector<EntradaDias::Dia> dias{{dia, horas, obra, {}}};
    // An unjustified absence spreads over the weekend it touches and a neighbouring holiday.
    if (horas.startsWith(QLatin1String("Fin")))
        for (const QDate &d : EntradaDias::DiasFaltaInjustificada(dia, RegistoMes::Feriados(BdAjudasCusto)))
            dias.push_back({d, QStringLiteral("Fin"), QString(), {}});
    return gravaDias(id, dias);
}

void frmACRegistos::escondeListas()
{
    Combo1->hide();
    Combo2->hide();
}

// Finds the row by employee, as a reload may have changed the order. If the employee is no longer
// listed the current cell stays, and the focus still returns to the grid from the list.
void frmACRegistos::voltaACelula(qint64 id, int coluna)
{
    for (int r = 2; r < MSFG->Rows(); ++r) {
        if (idLinha(r) == id) {
            MSFG->setRow(r);
            if (coluna < MSFG->Cols())
                MSFG->setCol(coluna);
            break;
        }
    }
    MSFG->setFocus();
    DesenhaMoldura();
}

void frmACRegistos::Combo1_Click()
{
    escolheLista(true);
}

void frmACRegistos::Combo2_Click()
{
    escolheLista(false);
}

// Saves the day once the two lists together make a full entry. obras tells which list was just
// used; the target is the grid's current cell, which MSFG_EnterCell keeps tied to the open lists.
void frmACRegistos::escolheLista(bool obras)
{
    const int linha = MSFG->Row(), coluna = MSFG->Col();
    const qint64 id = idLinha(linha);
    const QDate dia = dataColuna(coluna);
    if (id == 0 || !dia.isValid())
        return;
    // Both texts are read whichever list was used, since a day is stored with its hours and its
    // site together.
    const QString obra = Combo1->currentText(), horas = Combo2->currentText();
    // Examples: a site without hours waits, and so does 8 without a site. A code such as Fin with
    // no site is saved at once, because LeNumeroSimples finds no number in it.
    if (!(obras ? obra : horas).isEmpty()) {
        // A site waits for hours, hours wait for a site: the lists stay open.
        if (horas.isEmpty() || (obra.isEmpty() && FuncoesPublicas::LeNumeroSimples(horas)))
            return;
        escondeListas();
        if (gravaEscolha(id, dia, horas, obra))
            Actualizar();
    } else if (!MSFG->TextMatrix(linha, coluna).isEmpty()) {
        // The empty entry of either list erases the day.
        escondeListas();
        if (gravaDias(id, {{dia, QString(), QString(), {}}}))
            Actualizar();
    }
    voltaACelula(id, coluna);
}

// True means the window was shown, not that anything changed in it, so callers reload in either
// case. A form that is not registered gives a message and false.
bool frmACRegistos::abreModal(const QString &forma, const char *propriedade, const QVariant &valor)
{
    if (!WindowRegistry::isRegistered(forma)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return false;
    }
    std::unique_ptr<ChildWindow> janela(WindowRegistry::create(forma));
    if (!janela)
        return false;
    // The unique_ptr owns the window; if Qt also deleted it on closing, it would be destroyed
    // twice.
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    // Set before the window runs, so that it finds its date or employee when it starts.
    janela->setProperty(propriedade, valor);
    ui::dialogHost().runModal(*janela);
    return true;
}

void frmACRegistos::MSFG_DblClick()
{
    if (vista() == RegistoMes::Vista::PorObra)
        return;
    const int coluna = MSFG->Col();
    // A double click on a day's heading opens the holidays window for that date. The headings and
    // day colours depend on holidays, so the month is read again afterwards.
    if (MSFG->MouseRow() == 0 && coluna >= PrimeiraColunaDia) {
        const QDate dia = dataColuna(coluna);
        if (!dia.isValid())
            return;
        if (abreModal(QStringLiteral("frmACRegistosFeriados"), "estadata", dia))
            Actualizar();
        return;
    }
    const qint64 id = idLinha(MSFG->Row());
    if (id == 0)
        return;
    if (coluna >= PrimeiraColunaDia) {
        namespace tw = ui::twips;
        // The lists hang below the cell with their right edges on its right edge: a cell ending at
        // 9000 twips puts a list 2600 wide at 6400. Combo2 goes under Combo1 by its height.
        const double topo = tw::top(*MSFG) + MSFG->CellTop() + MSFG->CellHeight();
        const double direita = tw::left(*MSFG) + MSFG->CellLeft() + MSFG->CellWidth();
        tw::move(*Combo1, direita - tw::width(*Combo1), topo, tw::width(*Combo1), tw::height(*Combo1));
        tw::move(*Combo2, direita - tw::width(*Combo2), topo + tw::height(*Combo1), tw::width(*Combo2), tw::height(*Combo2));
        const QString texto = MSFG->TextMatrix(MSFG->Row(), coluna);
        // A longer text is looked up in the stored day, because the cell shows an abbreviation and
        // not the site as the list has it. A shorter one just puts the hours back to the blank
        // entry.
        if (texto.size() > 4) {
            std::optional<EntradaDias::Dia> registo;
            try {
                registo = EntradaDias::LeDia(BdAjudasCusto, id, dataColuna(coluna));
            } catch (const std::exception &e) {
                qWarning() << "The labour register could not read a day:" << e.what();
            }
            if (registo) {
                // findText gives -1 for a value the list lacks, such as a site that is filtered
                // out; the blank entry is chosen instead.
                Combo1->setCurrentIndex(std::max(Combo1->findText(registo->obra), 0));
                Combo2->setCurrentIndex(std::max(Combo2->findText(registo->horas), 0));
            }
        } else {
            Combo2->setCurrentIndex(0);
        }
        Combo1->show();
        Combo1->raise();
        Combo2->show();
        Combo2->raise();
        return;
    }
    // The employee's record, once its window is part of the program.
    escondeListas();
    // Kept because Actualizar moves the current cell to the first employee; the bounds are tested
    // again as the grid may have shrunk.
    const int linha = MSFG->Row();
    if (abreModal(QStringLiteral("frmACEditar"), "FuncionarioID", id)) {
        Actualizar();
        if (linha < MSFG->Rows())
            MSFG->setRow(linha);
        if (coluna < MSFG->Cols())
            MSFG->setCol(coluna);
        DesenhaMoldura();
    }
}

// The lists belong to the cell that was double-clicked. Left open, a choice would be written to
// the new current cell, since escolheLista reads the position at the moment of choosing.
void frmACRegistos::MSFG_EnterCell()
{
    escondeListas();
    JanelaGrelha::MSFG_EnterCell();
}

void frmACRegistos::MSFG_KeyDown(int &KeyCode, int Shift)
{
    // The labour map is not part of this version.
    if (KeyCode == 'P' && Shift == ui::vbCtrlMask) {
        QToolTip::showText(MSFG->mapToGlobal(QPoint(0, 0)), Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MSFG);
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

// Absence codes give their full names. Other texts are taken as a three-letter site abbreviation
// followed by the hours, and whatever matches neither is returned unchanged, headings among them.
QString frmACRegistos::DicaCelula(const QString &texto) const
{
    const std::pair<const char *, QString> codigos[] = {
        {"Fjs", Linguagens2::Traduz(9202)}, {"Fin", Linguagens2::Traduz(9203)}, {"FER", Linguagens2::Traduz(9204)},
        {"Cfe", Linguagens2::Traduz(9205)}, {"Bxa", Linguagens2::Traduz(9161)}, {"Lay", Linguagens2::Traduz(9206)}};
    for (const auto &[codigo, dica] : codigos)
        if (texto == QLatin1String(codigo))
            return dica;
    // For a site abbreviated ABC, the text ABC8 gives the site's name, a colon and 8. If two sites
    // share an abbreviation, the first in the list is named.
    const QString sigla = texto.left(3);
    for (const SiglaObraEntrada &e : SiglasObras)
        if (!sigla.isEmpty() && e.sigla == sigla)
            return e.obra + QStringLiteral(": ") + texto.mid(3);
    return texto;
}

void frmACRegistos::MSFG_MouseMove(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseMove(Button, Shift, x, y);
    const int linha = MSFG->MouseRow(), coluna = MSFG->MouseCol();
    const QString dica = linha >= 0 && coluna >= 0 ? DicaCelula(MSFG->TextMatrix(linha, coluna)) : QString();
    // Outside the cells the text is empty, which removes the tip of the cell left behind.
    MSFG->setToolTip(dica);
    MSFG->viewport()->setToolTip(dica);
}

// Handles a drag along one employee's days. From a filled cell it copies that day to the ones
// after it, and from an empty cell it erases them. The base handler goes first, and the selection
// is read after it.
void frmACRegistos::MSFG_MouseUp(int Button, int Shift, double x, double y)
{
    JanelaGrelha::MSFG_MouseUp(Button, Shift, x, y);
    const int linha = MSFG->Row(), inicio = MSFG->Col(), fim = MSFG->ColSel();
    const qint64 id = idLinha(linha);
    if (vista() == RegistoMes::Vista::PorObra || inicio < PrimeiraColunaDia || id == 0)
        return;
    // Only a drag to the right along one row fills or erases.
    if (MSFG->RowSel() != linha || fim <= inicio || fim >= MSFG->Cols())
        return;
    std::vector<EntradaDias::DiaArrasto> seguintes;
    // The first cell is the source and is not a target: a drag over four days gives three to
    // write. The check of fim against Cols above keeps the index within colunas.
    for (int c = inicio + 1; c <= fim; ++c) {
        const RegistoMes::ColunaDia &col = m_mes.colunas[std::size_t(c - PrimeiraColunaDia)];
        seguintes.push_back({col.data, !MSFG->TextMatrix(linha, c).isEmpty(), col.fimDeSemana || col.feriado});
    }
    const bool algum = EntradaDias::AlgumPreenchido(seguintes);
    std::vector<EntradaDias::Dia> dias;
    if (!MSFG->TextMatrix(linha, inicio).isEmpty()) {
        // Asked just when one of the targets is filled. No does not cancel the fill:
        // DiasAPreencher then chooses the days knowing that it may not overwrite.
        const bool sobrepor = algum && MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSobrepor), MsgBoxCentrada::SimNao) == MsgBoxCentrada::Sim;
        std::optional<EntradaDias::Dia> origem;
        try {
            // Copied from the stored record, because the cell holds the site's abbreviation and
            // not the site. If there is no record or it can't be read, nothing is written.
            origem = EntradaDias::LeDia(BdAjudasCusto, id, dataColuna(inicio));
        } catch (const std::exception &e) {
            qWarning() << "The labour register could not read a day:" << e.what();
        }
        if (!origem)
            return;
        // May come out empty; gravaDias then writes nothing and answers true.
        for (const QDate &d : EntradaDias::DiasAPreencher(seguintes, sobrepor))
            dias.push_back({d, origem->horas, origem->obra, {}});
        if (gravaDias(id, dias))
            Actualizar();
        voltaACelula(id, fim);
        return;
    }
    // From an empty start the filled days ahead are erased after a question, and any answer but
    // Yes leaves them alone. With nothing filled there is nothing to write, and the month is
    // simply read again.
    if (algum) {
        if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kApagar), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
            return;
        for (const EntradaDias::DiaArrasto &d : seguintes)
            dias.push_back({d.data, QString(), QString(), {}});
        if (!gravaDias(id, dias))
            return;
    }
    Actualizar();
}

// Stores a typed vacation right for the year of the month shown. True means it was stored and the
// cell already has the new text; false covers other columns, empty or non-numeric input and a
// failed save.
bool frmACRegistos::GravaCelula(int linha, int coluna, const QString &texto)
{
    const qint64 id = idLinha(linha);
    if (coluna != ColDireito || id == 0)
        return false;
    const QString limpo = texto.trimmed();
    // Empty input is turned down without a message, so a right can be changed here but not
    // removed.
    if (limpo.isEmpty())
        return false;
    const std::optional<double> numero = FuncoesPublicas::LeNumeroSimples(limpo);
    if (!numero) {
        registosAvisa(Linguagens2::Traduz(kDireitoNaoNumero).arg(limpo));
        return false;
    }
    // Whole days, a half rounded to the even one.
    const qint64 dias = qint64(std::nearbyint(*numero));
    const RegistoMes::Funcionario *f = funcionario(id);
    if (!f)
        return false;
    db::SaveResult r;
    try {
        // The row and value the grid had read go along with the new figure.
        r = EntradaDias::GravaDireito(BdAjudasCusto, id, MesActual.year(), f->ferias.linhaDireito, f->ferias.direito, dias);
    } catch (const std::exception &e) {
        qWarning() << "The labour register could not write a vacation right:" << e.what();
        registosAvisa(Linguagens2::Traduz(kNaoGravou).arg(Linguagens2::CausaTraduzida(e)));
        return false;
    }
    if (!MensagemGravacao::Avisa(r, {{QStringLiteral("diasdeferias"), f->nome + QStringLiteral(", ") + MSFG->TextMatrix(0, ColDireito), {}}})) {
        // Shown again as stored, once the edit has ended.
        QMetaObject::invokeMethod(this, "Actualizar", Qt::QueuedConnection);
        return false;
    }
    // f is read-only, so its distance from the start of the vector gives the position through
    // which the same entry can be changed.
    const std::size_t i = std::size_t(f - m_mes.funcionarios.data());
    m_mes.funcionarios[i].ferias.direito = dias;
    // The loaded data takes over the stored row's key and value, so a second edit without a reload
    // starts from what was just saved.
    m_mes.funcionarios[i].ferias.linhaDireito = r.key.toLong();
    MSFG->setTextMatrix(linha, coluna, QString::number(dias));
    return true;
}

// Posts the changed months to the cost-control database. It needs BdAjudasCusto open, reports the
// months that failed in a single message and throws no failure on, so closing or changing the
// month goes ahead.
void frmACRegistos::LancaCustosMaoObra()
{
    if (MesesAlterados.isEmpty())
        return;
    // A copy, since months are removed from the set inside the loop. Sorting puts the postings and
    // the list of failures in calendar order, which a set does not give.
    QList<QDate> meses = MesesAlterados.values();
    std::sort(meses.begin(), meses.end());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList falhas;
    QString causa;
    try {
        db::Database controlo = BaseControlo::Abre(PastaControlo);
        for (const QDate &m : meses) {
            // Caught month by month, so one that fails does not hold back the others. A month
            // leaves the set after its posting has succeeded.
            try {
                EntradaDias::LancaCustosMaoObra(BdAjudasCusto, controlo, m);
                MesesAlterados.remove(m);
            } catch (const std::exception &e) {
                qWarning() << "The labour costs of a month could not be posted:" << e.what();
                falhas << Linguagens2::FormataData(m, QStringLiteral("MMM/yyyy"));
                // With several failures the message names each month but gives the cause of the
                // last one.
                causa = Linguagens2::CausaTraduzida(e);
            }
        }
    } catch (const std::exception &e) {
        qWarning() << "The cost-control database could not be opened to post labour costs:" << e.what();
        // Reached when the cost-control database does not open: no month was tried, so each is
        // named and all stay pending.
        for (const QDate &m : meses)
            falhas << Linguagens2::FormataData(m, QStringLiteral("MMM/yyyy"));
        causa = Linguagens2::CausaTraduzida(e);
    }
    QApplication::restoreOverrideCursor();
    if (!falhas.isEmpty())
        registosAvisa(Linguagens2::Traduz(kNaoLancou).arg(falhas.join(QStringLiteral(", ")), causa));
}

void frmACRegistos::CarregaHorasPorObra()
{
    namespace tw = ui::twips;
    MSFG->setRows(2);
    // Hides everything after the name except the hours and columns 9 and 10. It has to run after
    // Form_Resize, which sets widths for the employee views.
    for (int c = ColDias; c < MSFG->Cols(); ++c)
        MSFG->setColWidth(c, c == ColHoras || c == 9 || c == 10 ? 2500 : 0);
    std::vector<EntradaDias::HorasObra> obras;
    // A failed read is logged and leaves the list without sites and the total at 0; months before
    // the register began come out the same way, without a read.
    try {
        if (MesActual >= RegistoMes::InicioRegisto())
            obras = EntradaDias::HorasPorObra(BdAjudasCusto, MesActual);
    } catch (const std::exception &e) {
        qWarning() << "The labour register could not read the hours by site:" << e.what();
    }
    double total = 0;
    MSFG->setRows(2 + int(obras.size()));
    for (std::size_t i = 0; i < obras.size(); ++i) {
        const int linha = 2 + int(i);
        MSFG->setTextMatrix(linha, ColNome, obras[i].rotulo);
        MSFG->setTextMatrix(linha, ColHoras, registosHoras(obras[i].horas));
        MSFG->setTextMatrix(linha, 9, QString::number(obras[i].deslocacoes));
        MSFG->setTextMatrix(linha, 10, QStringLiteral("1"));
        total += obras[i].horas;
    }
    Label2->setText(Linguagens2::Traduz(9194) + registosHoras(total));
}

// Builds the text from the grid's cells, so it copies what is shown, headings included, and leaves
// out the days outside the pay period.
QString frmACRegistos::TextoCopia() const
{
    // The name, the counters and the pay period's days, 26th to 25th.
    std::vector<int> colunas{ColNome};
    for (int c = ColDias; c <= ColBaixa; ++c)
        colunas.push_back(c);
    for (std::size_t i = 0; i < m_mes.colunas.size(); ++i)
        if (m_mes.colunas[i].noPeriodo)
            colunas.push_back(PrimeiraColunaDia + int(i));
    // A tab ends every cell but one of the grid's last column; the dates' row is an empty line.
    QStringList linhas;
    for (int r = 0; r < MSFG->Rows(); ++r) {
        QString linha;
        if (r != 1)
            for (int c : colunas) {
                QString t = MSFG->TextMatrix(r, c);
                // Headings contain line breaks, which would split one row into several when pasted
                // into a spreadsheet, so they become spaces.
                linha += t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
                if (c != MSFG->Cols() - 1)
                    linha += QLatin1Char('\t');
            }
        linhas << linha;
    }
    return linhas.join(QStringLiteral("\r\n"));
}

void frmACRegistos::Copiar()
{
    const QString texto = TextoCopia();
    if (texto.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(texto);
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kCopiados), MsgBoxCentrada::Ok);
}

void frmACRegistos::closeEvent(QCloseEvent *evento)
{
    // The month's labour goes to the sites however the window closes; a failure is said and
    // the window closes all the same.
    LancaCustosMaoObra();
    // The size is stored while the window is visible, in twips under the keys Form_Load reads; a
    // window closed before it was shown keeps the earlier setting.
    if (isVisible()) {
        const QString app = QStringLiteral("VidAdud"), seccao = QStringLiteral("Settings");
        settings::SaveSetting(app, seccao, QStringLiteral("ControleACH"), QString::number(ui::twips::fromPixelsY(height())));
        settings::SaveSetting(app, seccao, QStringLiteral("ControleACW"), QString::number(ui::twips::fromPixelsX(width())));
    }
    JanelaGrelha::closeEvent(evento);
}

// Loads both groups afresh whatever view is chosen, leaving m_mes and the grid as they are. The
// month's caption comes from the label, in the form the register shows.
void frmACRegistos::ImprimirSalarios_Click()
{
    // Before the two colons C++ looks for namespaces and types alone, so this name finds the
    // namespace and not the button member of the same name.
    ImprimirSalarios::Dados dados;
    dados.mes = Label1->text();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // One date for both loads, so that the two parts of the map agree even if midnight passes
        // between them.
        const QDate hoje = Relogio::Hoje();
        dados.naoOperarios = RegistoMes::Carrega(BdAjudasCusto, MesActual, RegistoMes::Vista::NaoOperarios, hoje).salarios();
        dados.operarios = RegistoMes::Carrega(BdAjudasCusto, MesActual, RegistoMes::Vista::Operarios, hoje).salarios();
        // The preview is created at the first print and kept in Doc for later ones.
        if (!Doc)
            Doc = print::createTarget(print::TargetPreview);
        if (!Doc)
            throw std::runtime_error("no print preview");
        // Restored before printing, so the user doesn't work in the preview under a wait cursor.
        QApplication::restoreOverrideCursor();
        ImprimirSalarios::Imprimir(this, *Doc, dados);
    } catch (const std::exception &e) {
        // The failure may come before or after the cursor was restored; the test avoids taking one
        // off that is no longer there.
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        qWarning() << "The salary map could not be printed:" << e.what();
        registosAvisa(Linguagens2::Traduz(kNaoImprimiu).arg(Linguagens2::CausaTraduzida(e)));
    }
}

void frmACRegistos::Procurar()
{
    // The names: column 2 holds the days worked.
    if (MSFG->Rows() > 2)
        FuncoesPublicas::ProcurarTexto(*MSFG, ColNome, 0);
}
