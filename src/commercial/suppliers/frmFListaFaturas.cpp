/*
 * Shows one supplier or client document with its lines, either stored and nearly read-only or new
 * and typed in place. AbreDocumento sets the window's properties and runs it modal; Form_Load then
 * decides between the two modes and keeps the answer in m_novo, which the other handlers consult.
 * The lines live in m_linhas, and the grid is a picture of them: grid row r shows m_linhas[r - 1],
 * below the heading row. Edits change the line first, then MostraLinha redraws it and
 * CalculaTotais renews the sums that Aceitar stores. Nothing of a new document is written before
 * Aceitar.
 */
#include "commercial/suppliers/frmFListaFaturas.h"

#include "commercial/PreparacaoComercial.h"
#include "commercial/data/DocumentosPdf.h"
#include "commercial/data/RegistoDocumentos.h"
#include "common/controls/LimiteTexto.h"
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
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/DocumentosClientes.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "platform/db/RowReader.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/KeyCodes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

namespace RD = RegistoDocumentos;

constexpr int kFatSemMais = 6716;
constexpr int kFatFalhaPdf = 6717;
constexpr int kFatSairSemGravar = 6718;
constexpr int kFatOutroNumero = 6719;
constexpr int kFatDataInvalida = 6785;
constexpr int kFatVermelho = 255;

const QString kFatApp = QStringLiteral("VidAdud");
const QString kFatSeccao = QStringLiteral("Settings");

// Shares of the grid's width by column, adding up to 1 in both lists. A stored document shows no
// rate, so the 0.05 of column 7 goes to the description, which grows from 0.25 to 0.30.
const std::vector<double> kFatLargurasNovo = {0, 0, 0, 0.25, 0.25, 0, 0.15, 0.05, 0.15, 0.15, 0, 0, 0, 0, 0};
const std::vector<double> kFatLargurasGuardado = {0, 0, 0, 0.25, 0.30, 0, 0.15, 0, 0.15, 0.15, 0, 0, 0, 0, 0};

JanelaListaComercial::Registo fatRegisto()
{
    JanelaListaComercial::Registo r;
    r.caption = Linguagens2::Traduz(9319);
    r.chaveAltura = QStringLiteral("HFEmissaoPagamento");
    r.chaveLargura = QStringLiteral("WFEmissaoPagamento");
    r.cabecalhos = {Linguagens2::Traduz(8154),    Linguagens2::Traduz(3020), Linguagens2::Traduz(591), Linguagens2::Traduz(7237),
                    Linguagens2::Traduz(3021), Linguagens2::Traduz(9238), Linguagens2::Traduz(9239),
                    Linguagens2::Traduz(9317), Linguagens2::Traduz(5098), Linguagens2::Traduz(9240), QString(), QString(),
                    QString(),
                    QString(), QString()};
    r.larguras = kFatLargurasNovo;
    r.procuraPrimeira = 2;
    r.procuraUltima = 0;
    return r;
}

// Amounts are kept as whole cents and turned into text only here: 12345 is written as 123 units
// and 45 cents.
QString fatMontante(qint64 centimos)
{
    return FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(centimos, 2), 2);
}

// The way from a decimal amount to whole cents: 246.0 gives 24600. An amount that EmUnidades
// cannot express counts as 0.
qint64 fatCentimos(double valor)
{
    return FuncoesPublicas::EmUnidades(valor, 2).value_or(0);
}

QLabel *fatRotulo(QWidget *pai, const char *nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QComboBox *fatLista(QWidget *pai, const char *nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    FuncoesPublicas::AjustaAlturaListaCombo(c, 40);
    return c;
}

// The 255 characters are a general ceiling; Form_Load narrows the reference box to the length of
// its own field once the side is known.
QLineEdit *fatCaixa(QWidget *pai, const char *nome)
{
    auto *c = new QLineEdit(pai);
    c->setObjectName(QString::fromLatin1(nome));
    LimiteTexto::Para(*c, 255);
    return c;
}

// The calendar is an ordinary child of the window, not a popup, so AbreCalendario can place it in
// window coordinates and eventFilter can tell when the focus has gone into it. It stays hidden
// until its date box gets the focus.
QCalendarWidget *fatCalendario(QWidget *pai, const char *nome)
{
    auto *c = new QCalendarWidget(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setWindowFlag(Qt::Popup, false);
    c->hide();
    return c;
}

void fatVermelho(QLabel *l)
{
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
}

} // namespace

frmFListaFaturas::frmFListaFaturas(QWidget *parent)
    : JanelaListaComercial(QStringLiteral("frmFListaFaturas"), fatRegisto(), parent)
{
    Label1 = fatRotulo(this, "Label1", Linguagens2::Traduz(591));
    Combo1 = fatLista(this, "Combo1");
    Label2 = fatRotulo(this, "Label2", Linguagens2::Traduz(9320));
    Combo3 = fatLista(this, "Combo3");
    Label4 = fatRotulo(this, "Label4", Linguagens2::Traduz(8185));
    Text1 = fatCaixa(this, "Text1");
    Label5 = fatRotulo(this, "Label5", Linguagens2::Traduz(9321));
    Text2 = fatCaixa(this, "Text2");
    Label6 = fatRotulo(this, "Label6", Linguagens2::Traduz(9322));
    Text3 = fatCaixa(this, "Text3");
    Label7 = fatRotulo(this, "Label7", Linguagens2::Traduz(9323));
    fatVermelho(Label7);
    LabelAnulada = fatRotulo(this, "LabelAnulada", Linguagens2::Traduz(9324));
    fatVermelho(LabelAnulada);
    Label8 = fatRotulo(this, "Label8", Linguagens2::Traduz(9325));
    QFont negrito = Label8->font();
    negrito.setBold(true);
    Label8->setFont(negrito);
    Combo4 = fatLista(this, "Combo4");
    Combo4->hide();
    Combo5 = fatLista(this, "Combo5");
    Combo5->hide();
    Calendar1 = fatCalendario(this, "Calendar1");
    Calendar2 = fatCalendario(this, "Calendar2");
    NovaLinha = CommandB::Novo(Linguagens2::Traduz(9326), "NovaLinha", this, true);
    Check1 = new QCheckBox(Linguagens2::Traduz(9327), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);
    Anular = CommandB::Novo(Linguagens2::Traduz(9328), "Anular", this, true);
    PDF = CommandB::Novo(Linguagens2::Traduz(9329), "PDF", this, true);
    Label3 = fatRotulo(this, "Label3", Linguagens2::Traduz(9330));
    Cancelar = CommandB::Novo(Linguagens2::Traduz(220), "Cancelar", this, true);

    // Kept in m_cabecalho because AbreGuardado lays two of the labels out again, across the
    // columns of the lists it does not show.
    auto *cabecalho = m_cabecalho = new QGridLayout;
    cabecalho->addWidget(Label1, 0, 0);
    cabecalho->addWidget(Combo1, 0, 1, 1, 3);
    cabecalho->addWidget(Label2, 1, 0);
    cabecalho->addWidget(Combo3, 1, 1);
    cabecalho->addWidget(Label4, 1, 2);
    cabecalho->addWidget(Text1, 1, 3);
    // The three labels share one cell: the reference's caption, the paid mark and the cancelled
    // mark are shown or hidden by the mode and state of the document.
    auto *marcas = new QHBoxLayout;
    marcas->addWidget(Label5);
    marcas->addWidget(Label7);
    marcas->addWidget(LabelAnulada);
    cabecalho->addLayout(marcas, 2, 0);
    cabecalho->addWidget(Text2, 2, 1);
    cabecalho->addWidget(Label6, 2, 2);
    cabecalho->addWidget(Text3, 2, 3);
    cabecalho->addWidget(Label8, 3, 0, 1, 4);
    cabecalho->setColumnStretch(1, 1);
    auto *tira = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{NovaLinha, Check1, Anular, PDF})
        tira->addWidget(w);
    tira->addStretch();
    tira->addWidget(Label3);
    tira->addWidget(Cancelar);
    tira->addWidget(Ok);
    auto *tudo = new QVBoxLayout(this);
    tudo->addLayout(cabecalho);
    tudo->addWidget(MSFG, 1);
    tudo->addLayout(tira);
    MSFG->setMinimumSize(480, 160);

    // The edit box writes descriptions and amounts; the hidden type column takes nothing.
    PrimeiraColunaEditavel = colDescricao;
    UltimaColunaEditavel = colSemIva;
    // The description's limit is its field's, set once the side is known.
    ComprimentoMaximo = std::vector<int>(colDescricao + 1, 0);
    GravaApenasLinhaEdicao = true;

    // The signal activated comes only from a choice made by the user, not from setCurrentIndex.
    // Code that selects an entry itself has to call the handler too, as AbreNovo does with
    // Combo3_Click.
    connect(Combo1, &QComboBox::activated, this, [this](int i) { GuardaEvento(objectName(), "Combo1_Click", [&] { Combo1_Click(i); }); });
    connect(Combo3, &QComboBox::activated, this, [this](int) { GuardaEvento(objectName(), "Combo3_Click", [&] { Combo3_Click(); }); });
    // A choice ends the in-cell list just as losing the focus does, so both lead to the same
    // handler. Whichever comes second finds the list hidden and does nothing.
    connect(Combo4, &QComboBox::activated, this, [this](int) { GuardaEvento(objectName(), "Combo4_LostFocus", [&] { Combo4_LostFocus(); }); });
    connect(Combo5, &QComboBox::activated, this, [this](int) { GuardaEvento(objectName(), "Combo5_LostFocus", [&] { Combo5_LostFocus(); }); });
    connect(Check1, &QCheckBox::clicked, this, [this] { GuardaEvento(objectName(), "Check1_Click", [&] { CarregaObras(); }); });
    connect(Calendar1, &QCalendarWidget::clicked, this, [this](const QDate &d) { Calendar1_Click(d); });
    connect(Calendar2, &QCalendarWidget::clicked, this, [this](const QDate &d) { Calendar2_Click(d); });
    connect(NovaLinha, &CommandB::Click, this, [this](int) { NovaLinha_Click(); });
    connect(Anular, &CommandB::Click, this, [this](int) { GuardaEvento(objectName(), "Anular_Click", [&] { Anular_Click(); }); });
    connect(PDF, &CommandB::Click, this, [this](int) { PDF_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this](int) { Cancelar_Click(); });
    // The frame's Ok closes; here it is Aceitar on a new document.
    disconnect(Ok, &CommandB::Click, this, nullptr);
    connect(Ok, &CommandB::Click, this, [this](int) { GuardaEvento(objectName(), "Ok_Click", [&] { Ok_Click(); }); });
    // Esc and the close box cancel through the closing, which asks before typed lines are lost.
    DefineBotoesDialogo(Ok, nullptr);
    // The boxes and lists have no signal for focus gained and lost that would serve here, so
    // eventFilter watches them. Text2 needs no such care, as it has no calendar and is checked
    // only in Aceitar.
    for (QWidget *w : std::initializer_list<QWidget *>{Text1, Text3, Combo4, Combo5})
        w->installEventFilter(this);
    resize(size().expandedTo(minimumSizeHint()));
}

// Opens a document modal and returns when its window is closed. An id of 0 asks for a new
// document; any other id has its header read first, and the window is given up if that read fails
// or finds nothing. The properties must be set before runModal, because Form_Load reads them when
// the window is shown.
void frmFListaFaturas::AbreDocumento(bool cliente, qint64 id, QWidget *pai)
{
    const QString forma = QStringLiteral("frmFListaFaturas");
    // The pointer turns null if the window is destroyed while it runs, so the delete at the end
    // never frees it twice.
    QPointer<ChildWindow> janela(WindowRegistry::create(forma));
    if (!janela)
        return;
    janela->setProperty("ECliente", cliente);
    if (id == 0) {
        // The zero is what makes Form_Load treat the document as new.
        janela->setProperty("nfornecimento", qint64(0));
        janela->setProperty("nomefornecedor", QString());
        janela->setProperty("datadestedocumento", Relogio::Hoje());
    } else {
        std::optional<RD::Cabecalho> c;
        try {
            db::Database base = BaseControlo::Abre(PastaControlo);
            c = RD::LeCabecalho(base, cliente, id);
        } catch (const std::exception &e) {
            BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        }
        // Covers both a failed read, already reported, and an id with no header.
        if (!c) {
            delete janela.data();
            return;
        }
        janela->setProperty("IdFatura", c->id);
        janela->setProperty("tipodocumento", c->tipo);
        janela->setProperty("nfornecimento", c->numero);
        janela->setProperty("reffornecimento", c->referencia);
        janela->setProperty("Fornecedor", c->parte);
        janela->setProperty("nomefornecedor", c->nome);
        janela->setProperty("datadestedocumento", c->data);
        janela->setProperty("datadepagamento", c->dataPagamento);
        janela->setProperty("FaturaAnulada", c->anulada);
        janela->setProperty("pago", c->pago);
        if (pai) {
            const QPoint canto = pai->mapToGlobal(QPoint(0, 0));
            // The caller's top left corner on the screen, passed in twips; Form_Load turns it back
            // into pixels and moves the window there.
            janela->setProperty("estaLeft", ui::twips::fromPixelsX(canto.x()));
            janela->setProperty("estaTop", ui::twips::fromPixelsY(canto.y()));
        }
        janela->setWindowTitle(cliente ? Linguagens2::Traduz(9331) : Linguagens2::Traduz(9319));
    }
    ui::dialogHost().runModal(*janela);
    delete janela.data();
}

void frmFListaFaturas::showEvent(QShowEvent *evento)
{
    JanelaListaComercial::showEvent(evento);
    // A window loaded before it is shown is not loaded again.
    CarregaUmaVez([this] { return m_carregado || Form_Load(); });
}

bool frmFListaFaturas::Form_Load()
{
    // Set before any message can appear, so that a show event arriving during the load does not
    // start a second one.
    m_carregado = true;
    if (!PreparacaoComercial::Garante())
        return false;
    // The client documents' tables come from the outside program the first time they are needed.
    if (ECliente) {
        MsgBoxCentrada::MostraMensagens(DocumentosClientes::CriaEImporta(PastaControlo, PastaDadosEmpresa).mensagens);
    }
    FuncoesPublicas::PintaCabecalhoEmpresa(*MSFG);
    // The boxes take their fields' lengths and name them; a longer text is refused, never cut.
    const RD::Lado &lado = RD::DoLado(ECliente);
    LimitaColuna(colDescricao, EsquemaControloCustos::TabelaActual(lado.linhas), QStringLiteral("descricao"));
    LimiteTexto::Limita(*Text2, LimiteTexto::DoCampo(EsquemaControloCustos::TabelaActual(lado.cabecalhos), lado.referencia));
    // Decided once, here. AbreNovo soon gives nfornecimento the next free number, so a later test
    // for 0 would take a new document for a stored one.
    m_novo = nfornecimento == 0;
    AbreLista();
    // Both at 0 means that no position was passed, and the window stays where it is.
    if (estaLeft != 0 || estaTop != 0)
        move(ui::twips::toPixelsX(estaLeft), ui::twips::toPixelsY(estaTop));
    // The headings were built in the constructor, before ECliente was known, so the party's
    // heading is corrected here for the client side. The rate's heading is blanked on a stored
    // document, where the column has no width.
    MSFG->setTextMatrix(0, colParte, ECliente ? Linguagens2::Traduz(585) : Linguagens2::Traduz(591));
    MSFG->setTextMatrix(0, colTaxa, m_novo ? Linguagens2::Traduz(9317) : QString());
    for (int c = colSemIva; c <= colTotal; ++c)
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignRightCenter);
    Label1->setText((ECliente ? Linguagens2::Traduz(9241) : Linguagens2::Traduz(8180)) + nomefornecedor);
    LabelAnulada->setVisible(!m_novo && FaturaAnulada);
    Combo1->hide();
    Combo3->hide();
    if (m_novo)
        AbreNovo();
    else
        AbreGuardado();
    Form_Resize();
    return true;
}

// Sets the window up for reading: what serves only typing is hidden and the header's values are
// written into the labels. The lines are not read here; they come through Carrega.
void frmFListaFaturas::AbreGuardado()
{
    Ok->setCaption(Linguagens2::Traduz(204));
    // Without the lists the party and the type read across their columns.
    for (const auto &[rotulo, linha] : {std::pair{Label1, 0}, std::pair{Label2, 1}}) {
        m_cabecalho->removeWidget(rotulo);
        m_cabecalho->addWidget(rotulo, linha, 0, 1, linha == 0 ? 4 : 2);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{Cancelar, Text1, Text2, Text3, Label5, NovaLinha})
        w->hide();
    // An unknown type code gives no entry, and the label then falls back to the general word for
    // the type.
    const RD::Tipo *tipo = RD::TipoDoCodigo(tipodocumento);
    Label2->setText((tipo ? QString::fromUtf8(tipo->cabecalho) : Linguagens2::Traduz(9320)) + Linguagens2::Traduz(9332)
                    + reffornecimento);
    Label4->setText(Linguagens2::Traduz(9244) + TextoData(datadestedocumento));
    Label6->setText(Linguagens2::Traduz(9333) + TextoData(datadepagamento));
    // The files are found by the document's number alone, and the button is enabled only if there
    // is at least one.
    PDF->setEnabled(!DocumentosPdf::Ficheiros(DocumentosPdf::Pasta(PastaControlo), nfornecimento).isEmpty());
    Label7->setVisible(pago);
    CarregaObras();
    Label8->setText(Linguagens2::Traduz(9325) + QString::number(nfornecimento));
    // A paid document cannot be cancelled from here. Anula makes its own check for payments when a
    // cancellation is asked for, since the state may have changed since the window opened.
    Anular->setEnabled(!pago);
    // Whoever opened the window may have given the document's data without its header's id. The
    // header is then looked up by side, number, type, party and date, because cancelling works on
    // the id.
    if (IdFatura == 0) {
        try {
            db::Database base = BaseControlo::Abre(PastaControlo);
            IdFatura = RD::IdCabecalho(base, ECliente, nfornecimento, tipodocumento, Fornecedor, datadestedocumento);
        } catch (const std::exception &e) {
            BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        }
    }
    // Without its header the document can be read but not cancelled.
    if (IdFatura == 0)
        Anular->setEnabled(false);
}

void frmFListaFaturas::AbreNovo()
{
    // The party's list is offered only when no party was passed; otherwise Label1 already carries
    // the name.
    Combo1->setVisible(Fornecedor == 0);
    Combo3->clear();
    for (const RD::Tipo &t : RD::Tipos(ECliente))
        Combo3->addItem(Linguagens2::Traduz(t.textoLegenda), QString::fromLatin1(t.codigo));
    CarregaObras();
    CarregaTaxasIVA();
    // Selecting by code does not raise activated, so Combo3_Click is called directly: it fills in
    // today's date and obtains the first number.
    Combo3->setCurrentIndex(0);
    Combo3_Click();
    Combo3->show();
    Label7->hide();
    // Runs after Combo3_Click and replaces the due date it worked out. A new document thus opens
    // with one month from today, and the type's own days apply from the moment a type is picked.
    Text3->setText(TextoData(Relogio::Hoje().addMonths(1)));
    Ok->setCaption(Linguagens2::Traduz(221));
    Cancelar->show();
    CarregaFornecedores();
    setWindowTitle(ECliente ? Linguagens2::Traduz(9237) : Linguagens2::Traduz(9319));
    Label5->setText(ECliente ? Linguagens2::Traduz(9334) : Linguagens2::Traduz(9321));
    if (Fornecedor == 0)
        Label1->setText(ECliente ? Linguagens2::Traduz(585) : Linguagens2::Traduz(591));
    Anular->setEnabled(false);
    // A new document has no files yet.
    PDF->setEnabled(false);
    IniciaNovoDocumento();
}

// Starts the document with a single empty line and totals of 0.
void frmFListaFaturas::IniciaNovoDocumento()
{
    CargaGrelha carga(*MSFG);
    MSFG->setRows(1);
    m_linhas.clear();
    AcrescentaLinhaVazia();
    CalculaTotais();
}

// Adds a line to m_linhas and a row to the grid together. With the third line the grid has 4 rows,
// heading included, and the line is shown in row 3.
void frmFListaFaturas::AcrescentaLinhaVazia()
{
    Linha l;
    // A new line starts with the rate last chosen in any document, as Combo5_LostFocus saved it,
    // or 0 if none was ever saved.
    l.taxa = settings::GetSetting(kFatApp, kFatSeccao, QStringLiteral("UltimoIva"), QStringLiteral("0"));
    m_linhas.push_back(std::move(l));
    MSFG->setRows(int(m_linhas.size()) + 1);
    MostraLinha(int(m_linhas.size()));
}

void frmFListaFaturas::NovaLinha_Click()
{
    if (m_novo)
        AcrescentaLinhaVazia();
}

void frmFListaFaturas::Carrega(const QString &)
{
    // A new document has nothing stored under its number: its typed lines stay.
    if (!m_novo)
        CarregaFlexGrid();
}

// Reads the stored lines again from nothing and redraws the grid. It also serves as the refresh
// after a change of site that could not be saved, so it must leave the totals and the caption of
// Anular in step with what it read.
void frmFListaFaturas::CarregaFlexGrid()
{
    CargaGrelha carga(*MSFG);
    MSFG->setForeColor(FaturaAnulada ? kFatVermelho : 0);
    LabelAnulada->setVisible(FaturaAnulada);
    MSFG->setRows(1);
    m_linhas.clear();
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        for (const RD::LinhaGuardada &g : RD::LeLinhas(base, ECliente, Fornecedor, nfornecimento, tipodocumento, datadestedocumento)) {
            Linha l;
            l.id = g.id;
            l.data = g.data;
            l.parte = g.parte ? QString::number(g.parte) : QString();
            l.obra = g.obra;
            l.descricao = g.descricao;
            l.tipo = g.tipo;
            l.valorSemIva = g.valorSemIva;
            // An amount that is null in the database stays blank in its cell, which tells it apart
            // from a stored 0; in the totals it adds nothing.
            if (g.valorSemIva)
                l.semIva = FuncoesPublicas::FormataNumero(*g.valorSemIva, 2);
            if (g.valorIva)
                l.iva = fatCentimos(*g.valorIva);
            if (g.valorTotal)
                l.total = fatCentimos(*g.valorTotal);
            m_linhas.push_back(std::move(l));
        }
    } catch (const std::exception &e) {
        // What was read stays, closed by a row that says the list stops there.
        Linha l;
        l.descricao = Linguagens2::Traduz(kFatSemMais);
        m_linhas.push_back(std::move(l));
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
    // Rows are created for all the lines at once, since MostraLinha writes only to a row that
    // already exists.
    MSFG->setRows(int(m_linhas.size()) + 1);
    for (int r = 1; r <= int(m_linhas.size()); ++r)
        MostraLinha(r);
    CalculaTotais();
    Anular->setCaption(FaturaAnulada ? Linguagens2::Traduz(9335) : Linguagens2::Traduz(9328));
    FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
}

// Writes line number linha, counted from 1, from m_linhas to the grid row of the same number. The
// row data holds the record's id, by which MSFG_DblClick knows whether the row can be corrected.
void frmFListaFaturas::MostraLinha(int linha)
{
    const Linha &l = m_linhas[std::size_t(linha - 1)];
    MSFG->setRowData(linha, l.id);
    MSFG->setTextMatrix(linha, colId, l.id ? QString::number(l.id) : QString());
    MSFG->setTextMatrix(linha, colData, TextoData(l.data));
    MSFG->setTextMatrix(linha, colParte, l.parte);
    MSFG->setTextMatrix(linha, colObra, l.obra);
    MSFG->setTextMatrix(linha, colDescricao, l.descricao);
    MSFG->setTextMatrix(linha, colTipo, l.tipo);
    MSFG->setTextMatrix(linha, colSemIva, l.semIva);
    MSFG->setTextMatrix(linha, colTaxa, m_novo ? l.taxa : QString());
    MSFG->setTextMatrix(linha, colIva, l.iva ? fatMontante(*l.iva) : QString());
    MSFG->setTextMatrix(linha, colTotal, l.total ? fatMontante(*l.total) : QString());
}

// Sums the lines in whole cents, so many small amounts add up exactly. Aceitar stores these three
// members as they stand, so each change to an amount has to be followed by this call.
void frmFListaFaturas::CalculaTotais()
{
    m_totalSemIva = m_totalIva = m_totalDocumento = 0;
    for (const Linha &l : m_linhas) {
        if (l.valorSemIva)
            m_totalSemIva += fatCentimos(*l.valorSemIva);
        m_totalIva += l.iva.value_or(0);
        m_totalDocumento += l.total.value_or(0);
    }
    Label3->setText(Linguagens2::Traduz(9336) + fatMontante(m_totalDocumento));
}

// Works out tax and total from the net value and the rate. The tax is brought to cents first and
// the total is built from that figure, so the two printed amounts agree: 200 at 23 gives 4600
// cents of tax and 24600 in total. A rate that cannot be read counts as no tax.
void frmFListaFaturas::LiquidaLinha(Linha &l)
{
    const double base = l.valorSemIva.value_or(0);
    const std::optional<double> taxa = FuncoesPublicas::LeNumero(l.taxa.trimmed());
    l.iva = taxa ? fatCentimos(base * *taxa / 100) : 0;
    l.total = fatCentimos(base + FuncoesPublicas::DeUnidades(*l.iva, 2));
}

// Takes the text of the edit box into the line, on new documents only. Returning false refuses the
// text and leaves the line as it was. The site and the rate do not pass through here, as their
// lists write them in Combo4_LostFocus and Combo5_LostFocus.
bool frmFListaFaturas::GravaCelula(int linha, int coluna, const QString &texto)
{
    if (!m_novo || linha < 1 || linha > int(m_linhas.size()))
        return false;
    Linha &l = m_linhas[std::size_t(linha - 1)];
    if (coluna == colSemIva) {
        bool expressao = false;
        // A value the evaluator cannot compute is refused with its message; the cell keeps its text.
        const std::optional<double> valor = FuncoesPublicas::AvaliaNumeroEscrito(texto, &expressao);
        if (!valor)
            return false;
        l.valorSemIva = *valor;
        // A plain number stays as the user typed it; the result of an expression, or of an empty
        // box, is shown with two decimals. The calculation uses valorSemIva in both cases, not
        // this text.
        l.semIva = expressao || texto.trimmed().isEmpty() ? FuncoesPublicas::FormataNumero(*valor, 2) : texto.trimmed();
    } else if (coluna == colDescricao) {
        if (!TextoCabeColuna(coluna, texto))
            return false;
        l.descricao = texto;
    }
    // Whatever was edited, the line's amounts are settled: an empty value counts 0.
    if (!l.valorSemIva) {
        // This gives a line with only a description a total of 0, and having a total is what makes
        // Aceitar store it. Without it, a line of pure text would be left out of the document.
        l.valorSemIva = 0.0;
        l.semIva = FuncoesPublicas::FormataNumero(0, 2);
    }
    LiquidaLinha(l);
    MostraLinha(linha);
    return true;
}

// The base class deals with the edit box first, so the totals already count what was typed.
void frmFListaFaturas::TXT_LostFocus()
{
    JanelaListaComercial::TXT_LostFocus();
    CalculaTotais();
}

// Escape works in both modes and goes through closeEvent, which may still ask about typed lines.
// The key is set to 0 so that it counts as used. Other keys reach the grid's editing only on a new
// document.
void frmFListaFaturas::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        close();
        return;
    }
    if (m_novo)
        JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void frmFListaFaturas::MSFG_KeyPress(int &KeyAscii)
{
    if (m_novo)
        JanelaGrelha::MSFG_KeyPress(KeyAscii);
}

// On a new document the site and rate cells are filled from lists laid over them, so entering one
// of these columns shows its list and entering another hides it.
void frmFListaFaturas::MSFG_EnterCell()
{
    const int c = MSFG->Col();
    if (m_novo && c == colObra)
        MostraLista(Combo4, colObra);
    else
        Combo4->hide();
    if (m_novo && c == colTaxa)
        MostraLista(Combo5, colTaxa);
    else
        Combo5->hide();
    JanelaGrelha::MSFG_EnterCell();
}

// Lays the list exactly over the current cell, at least 60 pixels wide, with the cell's text
// selected. A text that is not in the list leaves nothing selected.
void frmFListaFaturas::MostraLista(QComboBox *lista, int coluna)
{
    const int r = MSFG->Row();
    if (r < 1 || r >= MSFG->Rows())
        return;
    const QRect celula = MSFG->cellRect(r, coluna);
    const QPoint canto = MSFG->mapTo(this, celula.topLeft());
    lista->setGeometry(canto.x(), canto.y(), std::max(celula.width(), 60), lista->sizeHint().height());
    lista->setCurrentIndex(lista->findText(MSFG->TextMatrix(r, coluna)));
    (lista == Combo4 ? m_linhaObra : m_linhaTaxa) = r;
    lista->show();
    lista->raise();
}

void frmFListaFaturas::MSFG_DblClick()
{
    // On a stored document only the site of a line can be corrected.
    const int r = MSFG->Row();
    // A row without a record id has nothing in the database to correct, such as the row that
    // closes a list read only in part.
    if (m_novo || MSFG->Col() != colObra || r < 1 || r >= MSFG->Rows() || MSFG->RowData(r) == 0)
        return;
    // Kept for the comparison and the question in Combo4_LostFocus.
    m_obraAntes = MSFG->TextMatrix(r, colObra);
    MostraLista(Combo4, colObra);
    Combo4->setCurrentIndex(Combo4->findText(m_obraAntes));
    // The list must hold the focus, or leaving it would raise no FocusOut and the choice would not
    // be taken up.
    Combo4->setFocus(Qt::OtherFocusReason);
}

// Takes the site chosen in the list. On a new document it only changes the line in memory; on a
// stored one it asks for confirmation and writes at once.
void frmFListaFaturas::Combo4_LostFocus()
{
    if (Combo4->isHidden())
        return;
    // Hidden before anything else: the question below takes the focus away, and the second call
    // this causes must end at the test above.
    Combo4->hide();
    const int r = m_linhaObra;
    if (r < 1 || r > int(m_linhas.size()))
        return;
    Linha &l = m_linhas[std::size_t(r - 1)];
    const QString obra = Combo4->currentText();
    if (m_novo) {
        l.obra = obra;
        MostraLinha(r);
        return;
    }
    // No question when the site is the same as before, as happens when the list is opened and left
    // untouched.
    if (l.id == 0 || obra == m_obraAntes)
        return;
    MSFG->setTextMatrix(r, colObra, obra);
    const int resposta = MsgBoxCentrada::MostraMensagem(
        Linguagens2::Traduz(9337).arg(m_obraAntes, obra) + QStringLiteral("\r\n") + Linguagens2::Traduz(9338),
        MsgBoxCentrada::PerguntaSimNao);
    // A refusal closes the window with nothing written, so the new site shown in the cell is not
    // kept anywhere.
    if (resposta != MsgBoxCentrada::Sim) {
        m_fecharSemPerguntar = true;
        close();
        return;
    }
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        // The site as read goes along with the new one, and l.obra keeps the old value until the
        // save has succeeded.
        const db::SaveResult g = RD::MudaObra(base, ECliente, l.id, l.obra, obra);
        if (!MensagemGravacao::Avisa(g, {{QStringLiteral("obra"), MSFG->TextMatrix(0, colObra), {}}})) {
            // The document's lines as stored now.
            CarregaFlexGrid();
            // The reload has emptied and refilled m_linhas, so l no longer refers to a line and
            // must not be used after it.
            return;
        }
        l.obra = obra;
    } catch (const std::exception &e) {
        // The cell already shows the new site, so it is put back to the one still stored.
        MSFG->setTextMatrix(r, colObra, l.obra);
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
}

// Takes the rate chosen in the list and settles the line again. A line without a value yet only
// keeps the rate; its tax is worked out when GravaCelula gives it a value.
void frmFListaFaturas::Combo5_LostFocus()
{
    if (Combo5->isHidden())
        return;
    Combo5->hide();
    const int r = m_linhaTaxa;
    if (!m_novo || r < 1 || r > int(m_linhas.size()))
        return;
    Linha &l = m_linhas[std::size_t(r - 1)];
    l.taxa = Combo5->currentText();
    if (l.valorSemIva)
        LiquidaLinha(l);
    MostraLinha(r);
    CalculaTotais();
    // The next empty line, in this document or a later one, starts with this rate.
    settings::SaveSetting(kFatApp, kFatSeccao, QStringLiteral("UltimoIva"), l.taxa);
}

// Fills the list of sites. With Check1 marked only those whose estado is true are offered, and a
// null estado counts as not true; unmarked, all are.
void frmFListaFaturas::CarregaObras()
{
    Combo4->clear();
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        db::RowReader r(base, QStringLiteral("SELECT obra, estado FROM Obras"));
        while (r.next())
            if (!Check1->isChecked() || (!r.isNull(1) && r.toBool(1)))
                Combo4->addItem(r.toText(0));
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
}

// Fills the party's list from the table of the side in use, active parties only. The entry shows
// the name and carries the number, which Combo1_Click puts in Fornecedor. Column and table names
// cannot be bound as parameters, so they are put into the text of the query.
void frmFListaFaturas::CarregaFornecedores()
{
    const RD::Lado &lado = RD::DoLado(ECliente);
    Combo1->clear();
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        const QString nome = ECliente ? QStringLiteral("nomecliente") : QStringLiteral("nomefornecedor");
        db::RowReader r(base, QStringLiteral("SELECT %1, %2 FROM %3 WHERE ativo = ? ORDER BY %2").arg(lado.parte, nome, lado.partes), {true});
        while (r.next())
            if (!r.isNull(0))
                Combo1->addItem(r.toText(1), r.toLong(0));
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
    // The first entry added to a combo box becomes its current one. Clearing the selection avoids
    // showing a party as chosen while Fornecedor is still 0.
    Combo1->setCurrentIndex(-1);
}

// The rates are kept as text, and that text is what the line stores: LiquidaLinha reads it back as
// a number, and MostraLista finds the entry by it.
void frmFListaFaturas::CarregaTaxasIVA()
{
    Combo5->clear();
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        db::RowReader r(base, QStringLiteral("SELECT taxa FROM TaxasIVA ORDER BY taxa"));
        while (r.next())
            if (!r.isNull(0))
                Combo5->addItem(FuncoesPublicas::FormataQuantidade(r.toDouble(0), 4));
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
}

// The number is not asked for again here, because numbering depends on the side and the type, not
// on the party.
void frmFListaFaturas::Combo1_Click(int indice)
{
    if (indice < 0 || indice >= Combo1->count())
        return;
    Fornecedor = Combo1->itemData(indice).toLongLong();
    nomefornecedor = Combo1->itemText(indice);
}

QString frmFListaFaturas::tipoEscolhido() const
{
    return Combo3->currentData().toString();
}

// Picking a type sets the due date and the number. With the document dated 10/03/2025 and a type
// of 30 days, the due date becomes 09/04/2025. A date that cannot be read is replaced by today for
// the sum, and an unknown type adds no days.
void frmFListaFaturas::Combo3_Click()
{
    if (Text1->text().trimmed().isEmpty())
        Text1->setText(TextoData(Relogio::Hoje()));
    const QDate dia = LeDataCaixa(Text1->text()).value_or(Relogio::Hoje());
    const RD::Tipo *tipo = RD::TipoDoCodigo(tipoEscolhido());
    Text3->setText(TextoData(dia.addDays(tipo ? tipo->diasPagamento : 0)));
    NumeraDocumento();
    Label8->setText(Linguagens2::Traduz(9325) + QString::number(nfornecimento));
}

// The number is only a forecast for the screen: the save assigns the final one, and Aceitar tells
// the user if it differs. If the read fails the previous number stays.
void frmFListaFaturas::NumeraDocumento()
{
    tipodocumento = tipoEscolhido();
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        nfornecimento = RD::ProximoNumero(base, ECliente, tipodocumento);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
}

// Day, month and year in the order LeDataCaixa tries first, so a date written by the program is
// read back as the same day. An invalid date gives an empty text.
QString frmFListaFaturas::TextoData(const QDate &dia)
{
    return dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Tries each accepted form in turn, with the day before the month unless the year comes first:
// 3/4/2025 is 3 April. A day that does not exist, such as 31/2/2025, fits none of them and gives
// no date.
std::optional<QDate> frmFListaFaturas::LeDataCaixa(const QString &texto)
{
    const QString t = texto.trimmed();
    for (const char *formato : {"d/M/yyyy", "d-M-yyyy", "d.M.yyyy", "yyyy-M-d"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

void frmFListaFaturas::AbreCalendario(QCalendarWidget *calendario, QLineEdit *caixa)
{
    calendario->setSelectedDate(LeDataCaixa(caixa->text()).value_or(Relogio::Hoje()));
    const QPoint canto = caixa->mapTo(this, QPoint(0, caixa->height()));
    const QSize tamanho = calendario->sizeHint();
    // Placed under the box and moved left if it would pass the window's right edge: in a window
    // 500 wide, a calendar of 250 under a box at 300 goes to 250. In a window narrower than the
    // calendar it starts at 0.
    calendario->setGeometry(std::max(0, std::min(canto.x(), width() - tamanho.width())), canto.y(), tamanho.width(), tamanho.height());
    calendario->show();
    calendario->raise();
}

void frmFListaFaturas::Calendar1_Click(const QDate &dia)
{
    Text1->setText(TextoData(dia));
    // Picking the document's date moves the due date to a month later, whatever the type's days. A
    // month without that day gives its last one: 31/01/2025 leads to 28/02/2025.
    Text3->setText(TextoData(dia.addMonths(1)));
    Calendar1->hide();
}

void frmFListaFaturas::Calendar2_Click(const QDate &dia)
{
    Text3->setText(TextoData(dia));
    Calendar2->hide();
}

// A text that is not a date is removed when the box is left, and Aceitar then asks for the date.
// Typing a date here, unlike picking it in the calendar, leaves the due date alone.
void frmFListaFaturas::Text1_LostFocus()
{
    if (!LeDataCaixa(Text1->text()))
        Text1->clear();
    Calendar1->hide();
}

void frmFListaFaturas::Text3_LostFocus()
{
    if (!LeDataCaixa(Text3->text()))
        Text3->clear();
    Calendar2->hide();
}

bool frmFListaFaturas::eventFilter(QObject *objecto, QEvent *evento)
{
    // When FocusOut arrives, Qt already reports the widget that has received the focus. If that is
    // the calendar or a part of it, the user is picking a day, and the calendar must stay open.
    const auto dentro = [](QWidget *calendario) {
        QWidget *foco = QApplication::focusWidget();
        return foco && (foco == calendario || calendario->isAncestorOf(foco));
    };
    if (objecto == Text1 || objecto == Text3) {
        QCalendarWidget *calendario = objecto == Text1 ? Calendar1 : Calendar2;
        if (evento->type() == QEvent::FocusIn)
            AbreCalendario(calendario, static_cast<QLineEdit *>(objecto));
        else if (evento->type() == QEvent::FocusOut && !dentro(calendario))
            objecto == Text1 ? Text1_LostFocus() : Text3_LostFocus();
    } else if ((objecto == Combo4 || objecto == Combo5) && evento->type() == QEvent::FocusOut) {
        auto *lista = static_cast<QComboBox *>(objecto);
        // Opening the drop-down takes the focus from the list itself. Ending the edit at that
        // moment would hide the list before anything could be chosen.
        if (!lista->view()->isVisible())
            GuardaEvento(objectName(), "Combo_LostFocus", [&] { lista == Combo4 ? Combo4_LostFocus() : Combo5_LostFocus(); });
    }
    return JanelaListaComercial::eventFilter(objecto, evento);
}

// The rate is left out of the test because each empty line already starts with one; counting it
// would make closing an untouched document ask about lost lines.
bool frmFListaFaturas::TemLinhasEscritas() const
{
    return std::any_of(m_linhas.begin(), m_linhas.end(),
                       [](const Linha &l) { return !l.obra.isEmpty() || !l.descricao.isEmpty() || !l.semIva.isEmpty(); });
}

void frmFListaFaturas::Ok_Click()
{
    if (!m_novo) {
        close();
        return;
    }
    if (!Aceitar())
        return;
    // The lines are saved but still in m_linhas, so without this closeEvent would ask whether to
    // drop them.
    m_fecharSemPerguntar = true;
    close();
}

// Checks the document, stores it and returns whether it was stored. The checks run in a fixed
// order and stop at the first that fails, so the user gets one message at a time, with the focus
// in the box concerned where there is one.
bool frmFListaFaturas::Aceitar()
{
    const auto recusa = [](const QString &mensagem, QWidget *foco) {
        MsgBoxCentrada::MostraMensagem(mensagem, MsgBoxCentrada::Aviso);
        // The party's list is hidden when the party was passed in, and a hidden widget is not
        // given the focus.
        if (foco && foco->isVisible())
            foco->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (Fornecedor == 0)
        return recusa(ECliente ? Linguagens2::Traduz(9339) : Linguagens2::Traduz(9340), Combo1);
    if (Text2->text().trimmed().isEmpty())
        return recusa(ECliente ? Linguagens2::Traduz(9341)
                               : Linguagens2::Traduz(9342),
                      Text2);
    // A date the file cannot hold is asked for, never stored empty.
    const std::optional<QDate> data = LeDataCaixa(Text1->text());
    if (!data)
        return recusa(Linguagens2::Traduz(kFatDataInvalida).arg(Linguagens2::Traduz(3020)), Text1);
    const std::optional<QDate> pagamento = LeDataCaixa(Text3->text());
    if (!pagamento)
        return recusa(Linguagens2::Traduz(kFatDataInvalida).arg(Linguagens2::Traduz(9343)), Text3);
    // The sum is tested, not the lines: an empty document is refused, and so is one with lines of
    // 50 and -50.
    if (m_totalDocumento == 0)
        return recusa(Linguagens2::Traduz(9344), nullptr);
    const QString tipo = tipoEscolhido();
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        RD::NovoDocumento d;
        d.cliente = ECliente;
        d.tipo = tipo;
        d.parte = Fornecedor;
        d.nome = nomefornecedor;
        d.referencia = Text2->text();
        d.data = *data;
        d.dataPagamento = *pagamento;
        d.semIvaCentimos = m_totalSemIva;
        d.ivaCentimos = m_totalIva;
        d.totalCentimos = m_totalDocumento;
        // Lines never given a value or a description have no total and are left out. They add
        // nothing to the sums above, since GravaCelula sets value and total together.
        for (const Linha &l : m_linhas)
            if (l.total)
                d.linhas.push_back({l.obra, l.descricao, l.valorSemIva.value_or(0), l.iva.value_or(0), *l.total});
        // The reference and the lines' sites are checked inside the save, in this order.
        const RD::Gravacao g = RD::GravaConferido(base, d);
        if (g.recusa == RD::Recusa::ReferenciaUsada)
            return recusa(Linguagens2::Traduz(9345).arg(Text2->text()), nullptr);
        if (g.recusa == RD::Recusa::LinhaSemObra)
            return recusa(Linguagens2::Traduz(9346), nullptr);
        const qint64 numero = g.numero;
        // Another document may have taken the forecast number in the meantime; the message names
        // the number given and the one shown until now.
        if (numero != nfornecimento)
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFatOutroNumero).arg(numero).arg(nfornecimento), MsgBoxCentrada::Ok);
        nfornecimento = numero;
        tipodocumento = tipo;
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        return false;
    }
    return true;
}

// The button drops the typed lines without a question, unlike Esc and the close box.
void frmFListaFaturas::Cancelar_Click()
{
    m_fecharSemPerguntar = true;
    close();
}

void frmFListaFaturas::closeEvent(QCloseEvent *evento)
{
    // Closing writes nothing; typed lines are only dropped when the user says so.
    if (m_novo && !m_fecharSemPerguntar && TemLinhasEscritas()
        && MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFatSairSemGravar), MsgBoxCentrada::PerguntaSimNao) != MsgBoxCentrada::Sim) {
        evento->ignore();
        return;
    }
    JanelaListaComercial::closeEvent(evento);
}

// One button serves both ways: it cancels a document in force and restores a cancelled one,
// according to FaturaAnulada.
void frmFListaFaturas::Anular_Click()
{
    if (m_novo || IdFatura == 0)
        return;
    const bool recuperar = FaturaAnulada;
    const QString pergunta = recuperar ? Linguagens2::Traduz(9347) : Linguagens2::Traduz(9348);
    if (MsgBoxCentrada::MostraMensagem(pergunta, MsgBoxCentrada::PerguntaSimNao) != MsgBoxCentrada::Sim)
        return;
    RD::Anulacao r = RD::Anulacao::Inexistente;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        r = recuperar ? RD::Recupera(base, ECliente, IdFatura) : RD::Anula(base, ECliente, IdFatura);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    // A document with payments is refused with its own message, and the window stays open.
    if (r == RD::Anulacao::ComPagamentos) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9349), MsgBoxCentrada::Aviso);
        return;
    }
    if (r != RD::Anulacao::Feita)
        return;
    MsgBoxCentrada::MostraMensagem(recuperar ? Linguagens2::Traduz(9350)
                                             : Linguagens2::Traduz(9351),
                                   MsgBoxCentrada::Ok);
    // The window closes after the change, so its marks, colours and caption need no update here.
    close();
}

void frmFListaFaturas::PDF_Click()
{
    const QStringList ficheiros = DocumentosPdf::Ficheiros(DocumentosPdf::Pasta(PastaControlo), nfornecimento);
    bool abertos = !ficheiros.isEmpty();
    for (const QString &f : ficheiros)
        abertos = shell::openDocument(f) && abertos;
    if (!abertos)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kFatFalhaPdf), MsgBoxCentrada::Aviso);
}

void frmFListaFaturas::Form_Resize()
{
    JanelaListaComercial::Form_Resize();
    // Applied after the base class's own work, so the widths of the current mode are the ones that
    // remain; those given at construction suit a new document only.
    AplicaLarguras(m_novo ? kFatLargurasNovo : kFatLargurasGuardado);
}
