/*
 * Runs one window in two modes, told apart by novoPagamento(): a new payment lists the supplier's
 * open documents in m_documentos, and a saved one lists its lines in m_linhas. Edits and clicks
 * change the record first; MostraLinha then redraws the row and CalculaTotal renews m_total, which
 * the save and close steps test. Ok_Click and Imprimir_Click save through EP::Grava, and the
 * latter turns the window into the view of the saved payment before it prints. Anular_Click
 * cancels or recovers a saved payment. Closing asks before typed amounts are lost, unless
 * m_fecharSemPerguntar was set.
 */
#include "commercial/payments/frmFEmissaoPagamento.h"

#include "commercial/PreparacaoComercial.h"
#include "commercial/printouts/ImprimirPagamento.h"
#include "commercial/suppliers/frmFListaFaturas.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "costcontrol/AvisosControlo.h"
#include "platform/db/RowReader.h"
#include "platform/print/PrintTargets.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

namespace EP = EmissaoPagamentos;

constexpr int kEmiTotalZero = 6720;
constexpr int kEmiSairSemGravar = 6718;
constexpr int kEmiNotaVazia = 6723;
constexpr int kEmiSemFornecedor = 6724;
constexpr int kEmiNaoImpresso = 6725;
constexpr int kEmiVermelho = 255;

// Both width tables have 15 entries, since the grid keeps its columns in both modes, and each adds
// up to 1. The saved layout gives no width to the line's date, the supplier and the document's
// date, and most room to the description.
const std::vector<double> kEmiLargurasNovo = {0, 0.15, 0.05, 0.10, 0.12, 0.10, 0.15, 0.10, 0.10, 0.03, 0.10, 0, 0, 0, 0};
const std::vector<double> kEmiLargurasGuardado = {0, 0, 0, 0.35, 0.10, 0.10, 0, 0.15, 0.15, 0.15, 0, 0, 0, 0, 0};
// Read when a list is laid out, so that they follow the language in force.
QStringList emiCabecalhosNovo()
{
    return {Linguagens2::Traduz(8154), Linguagens2::Traduz(9255), Linguagens2::Traduz(9238),
                                        Linguagens2::Traduz(9225), Linguagens2::Traduz(9256), Linguagens2::Traduz(9257),
                                        Linguagens2::Traduz(8105), Linguagens2::Traduz(9258), Linguagens2::Traduz(9259),
                                        Linguagens2::Traduz(9260), Linguagens2::Traduz(9261), QString()};
}
QStringList emiCabecalhosGuardado()
{
    return {Linguagens2::Traduz(8154), Linguagens2::Traduz(9262), Linguagens2::Traduz(591),
                                            Linguagens2::Traduz(3021), Linguagens2::Traduz(9238), Linguagens2::Traduz(9225),
                                            Linguagens2::Traduz(9263), Linguagens2::Traduz(9258),
                                            Linguagens2::Traduz(9264), Linguagens2::Traduz(9259), QString(),
                                            QString()};
}

JanelaListaComercial::Registo emiRegisto()
{
    JanelaListaComercial::Registo r;
    r.caption = Linguagens2::Traduz(9265);
    r.chaveAltura = QStringLiteral("frmFEmissaoPagamentoH");
    r.chaveLargura = QStringLiteral("frmFEmissaoPagamentoW");
    r.cabecalhos = emiCabecalhosNovo();
    // There are 12 headings for 15 widths, so empty ones fill the rest.
    for (int c = int(r.cabecalhos.size()); c < 15; ++c)
        r.cabecalhos << QString();
    r.larguras = kEmiLargurasNovo;
    r.alturaCabecalho = 1000;
    r.procuraPrimeira = 1;
    r.procuraUltima = 8;
    return r;
}

QString emiMontante(qint64 centimos)
{
    // 12345 cents become 123.45 before formatting.
    return FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(centimos, 2), 2);
}

QString emiData(const QDate &dia)
{
    return frmFListaFaturas::TextoData(dia);
}

} // namespace

frmFEmissaoPagamento::frmFEmissaoPagamento(QWidget *parent)
    : JanelaListaComercial(QStringLiteral("frmFEmissaoPagamento"), emiRegisto(), parent)
{
    Label1 = new QLabel(Linguagens2::Traduz(8357), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    FuncoesPublicas::AjustaAlturaListaCombo(Combo1, 60);
    // Stays hidden unless Form_Load finds a new payment opened without a supplier.
    Combo1->hide();
    Label2 = new QLabel(Linguagens2::Traduz(8185), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    TextData = new QLineEdit(this);
    TextData->setObjectName(QStringLiteral("Text1"));
    Anular = CommandB::Novo(Linguagens2::Traduz(9267), "Anular", this, true);
    Imprimir = CommandB::Novo(Linguagens2::Traduz(110), "Imprimir", this, true);
    Label3 = new QLabel(Linguagens2::Traduz(9268), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Cancelar = CommandB::Novo(Linguagens2::Traduz(220), "Cancelar", this, true);

    auto *cabecalho = new QHBoxLayout;
    cabecalho->addWidget(Label1);
    cabecalho->addWidget(Combo1, 1);
    cabecalho->addStretch();
    cabecalho->addWidget(Label2);
    cabecalho->addWidget(TextData);
    auto *tira = new QHBoxLayout;
    tira->addWidget(Anular);
    tira->addWidget(Imprimir);
    tira->addStretch();
    tira->addWidget(Label3);
    tira->addWidget(Cancelar);
    tira->addWidget(Ok);
    // The outer layout belongs to the window and takes over the two rows and their widgets, so
    // none of them is deleted by hand.
    auto *tudo = new QVBoxLayout(this);
    tudo->addLayout(cabecalho);
    tudo->addWidget(MSFG, 1);
    tudo->addLayout(tira);
    MSFG->setMinimumSize(480, 160);

    // Only the amount to settle is typed.
    PrimeiraColunaEditavel = colValor;
    UltimaColunaEditavel = colValor;
    // The limits are indexed by column, so the vector has to reach colValor even though that is
    // the only one given a length.
    ComprimentoMaximo = std::vector<int>(colValor + 1, 0);
    ComprimentoMaximo[colValor] = 50;
    GravaApenasLinhaEdicao = true;

    connect(Combo1, &QComboBox::activated, this, [this](int i) { GuardaEvento(objectName(), "Combo1_Click", [&] { Combo1_Click(i); }); });
    connect(Anular, &CommandB::Click, this, [this](int) { GuardaEvento(objectName(), "Anular_Click", [&] { Anular_Click(); }); });
    connect(Cancelar, &CommandB::Click, this, [this](int) { Cancelar_Click(); });
    connect(Imprimir, &CommandB::Click, this, [this](int) { GuardaEvento(objectName(), "Imprimir_Click", [&] { Imprimir_Click(); }); });
    // Removes the handlers the base class tied to this button, which would otherwise run along
    // with Ok_Click. It has to come before the connect below, or that one would be removed too.
    disconnect(Ok, &CommandB::Click, this, nullptr);
    connect(Ok, &CommandB::Click, this, [this](int) { GuardaEvento(objectName(), "Ok_Click", [&] { Ok_Click(); }); });
    // Text that cannot be read as a date is cleared, and dataPagamento then falls back on today.
    connect(TextData, &QLineEdit::editingFinished, this, [this] {
        if (!frmFListaFaturas::LeDataCaixa(TextData->text()))
            TextData->clear();
    });
    DefineBotoesDialogo(Ok, nullptr);
    resize(size().expandedTo(minimumSizeHint()));
}

void frmFEmissaoPagamento::showEvent(QShowEvent *evento)
{
    JanelaListaComercial::showEvent(evento);
    // A window loaded before it is shown is not loaded again.
    CarregaUmaVez([this] { return m_carregado || Form_Load(); });
}

bool frmFEmissaoPagamento::Form_Load()
{
    // Marks the window as loaded before anything can fail, so showing it does not start a second
    // load.
    m_carregado = true;
    if (!PreparacaoComercial::Garante())
        return false;
    FuncoesPublicas::PintaCabecalhoEmpresa(*MSFG);
    AbreLista();
    Label1->setText(Linguagens2::Traduz(8180) + nomefornecedor);
    // The opener's date comes first, today's otherwise; for a saved payment the date of its first
    // line replaces it further down.
    TextData->setText(emiData(datadestedocumento.isValid() ? datadestedocumento : Relogio::Hoje()));
    // A new payment opened for a known supplier skips the choice and lists that supplier's
    // documents directly.
    if (novoPagamento() && Fornecedor == 0) {
        Combo1->show();
        CarregaFornecedores();
    }
    Carrega(QString());
    // A saved payment shows the date its lines were written with.
    if (!novoPagamento() && !m_linhas.empty() && m_linhas.front().data.isValid())
        TextData->setText(emiData(m_linhas.front().data));
    AplicaModo();
    return true;
}

// Lists only the active suppliers by name, with the supplier's number as item data for
// Combo1_Click to read back.
void frmFEmissaoPagamento::CarregaFornecedores()
{
    Combo1->clear();
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        db::RowReader r(base, QStringLiteral("SELECT fornecedor, nomefornecedor FROM Fornecedores WHERE ativo = ? ORDER BY nomefornecedor"), {true});
        while (r.next())
            Combo1->addItem(r.toText(1), r.toLong(0));
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
    // Adding items to an empty combo selects the first one. Clearing the selection keeps the box
    // in step with Fornecedor, which is still 0.
    Combo1->setCurrentIndex(-1);
}

void frmFEmissaoPagamento::Combo1_Click(int indice)
{
    if (indice < 0 || indice >= Combo1->count())
        return;
    // Choosing another supplier rebuilds the list from the file, so amounts typed for the previous
    // one are dropped.
    Fornecedor = Combo1->itemData(indice).toLongLong();
    nomefornecedor = Combo1->itemText(indice);
    Carrega(QString());
}

// Both lists are emptied first and only the one of the current mode is read. A new payment without
// a supplier, or a failed read, ends with an empty grid and a total of 0. The filter text is not
// used.
void frmFEmissaoPagamento::Carrega(const QString &)
{
    CargaGrelha carga(*MSFG);
    m_documentos.clear();
    m_linhas.clear();
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        if (!novoPagamento())
            m_linhas = EP::LinhasPagamento(base, IdPagamento);
        else if (Fornecedor != 0)
            m_documentos = EP::DocumentosEmAberto(base, Fornecedor);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
    const int n = novoPagamento() ? int(m_documentos.size()) : int(m_linhas.size());
    MSFG->setRows(1);
    MSFG->setRows(n + 1);
    for (int r = 1; r <= n; ++r)
        MostraLinha(r);
    CalculaTotal();
}

// Grid row linha shows record linha - 1 of the list in use. The whole row is written from the
// record, which is why the same method serves loading, typing and clicking.
void frmFEmissaoPagamento::MostraLinha(int linha)
{
    if (novoPagamento()) {
        const EP::Documento &d = m_documentos[std::size_t(linha - 1)];
        // An amount of 0 leaves the cell empty, so documents not being settled stand out from
        // those with a typed amount.
        PreencheLinha(linha, d.id,
                      {emiData(d.data), d.tipo, QString::number(d.nfatura), emiData(d.vencimento), d.conferida, d.responsavel,
                       emiMontante(d.total), emiMontante(d.liquidado), d.marca, d.valor == 0 ? QString() : emiMontante(d.valor),
                       d.reffornecedor});
        return;
    }
    const EP::Linha &l = m_linhas[std::size_t(linha - 1)];
    // The paid amount is written twice: the first falls in the column that holds the mark in a new
    // payment and is the one seen here, the second in the amount column, which has no width in
    // this layout.
    PreencheLinha(linha, l.id,
                  {emiData(l.data), QString::number(l.fornecedor), l.descricao, l.tipodocumento, QString::number(l.ndocumento),
                   emiData(l.datadocumento), emiMontante(l.valordocumento), emiMontante(l.valorliquidado), emiMontante(l.valorpagamento),
                   emiMontante(l.valorpagamento), QString()});
    if (PagamentoAnulado)
        CorDaLinha(linha, kEmiVermelho);
}

// Adds everything up again in whole cents, so repeated edits leave no rounding behind: 10010 and
// 20 give 10030, shown as 100.30. It has to run after each change to the records, because
// Ok_Click, Imprimir_Click and closeEvent decide by m_total.
void frmFEmissaoPagamento::CalculaTotal()
{
    if (novoPagamento()) {
        m_total = EP::Total(m_documentos);
    } else {
        m_total = 0;
        for (const EP::Linha &l : m_linhas)
            m_total += l.valorpagamento;
    }
    Label3->setText((novoPagamento() ? Linguagens2::Traduz(9270) : Linguagens2::Traduz(9271)) + emiMontante(m_total));
}

// Switches headings, buttons and alignment to the current mode. It runs on loading and again when
// Imprimir_Click has saved a new payment, so it must set both states of each button and not rely
// on how the window started.
void frmFEmissaoPagamento::AplicaModo()
{
    const bool novo = novoPagamento();
    const QStringList cabecalhos = novo ? emiCabecalhosNovo() : emiCabecalhosGuardado();
    for (int c = 0; c < int(cabecalhos.size()); ++c)
        MSFG->setTextMatrix(0, c, cabecalhos[c]);
    Ok->setCaption(novo ? Linguagens2::Traduz(221) : Linguagens2::Traduz(204));
    Cancelar->setVisible(novo);
    Anular->setVisible(!novo);
    Anular->setCaption(PagamentoAnulado ? Linguagens2::Traduz(9272) : Linguagens2::Traduz(9267));
    TextData->setEnabled(novo);
    if (novo)
        MSFG->setColAlignment(colMarca, ui::FlexGrid::flexAlignCenterCenter);
    // The mark column is centred while it holds a mark and right-aligned when it holds an amount,
    // so its alignment depends on the mode.
    for (int c : novo ? std::vector<int>{colTotal, colLiquidado, colValor} : std::vector<int>{colTotal, colLiquidado, colMarca})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignRightCenter);
    Form_Resize();
}

void frmFEmissaoPagamento::Form_Resize()
{
    JanelaListaComercial::Form_Resize();
    // The base class was registered with the widths of a new payment, so the widths of the mode
    // are applied after its own resizing.
    AplicaLarguras(novoPagamento() ? kEmiLargurasNovo : kEmiLargurasGuardado);
}

// Accepts text only for the amount of an existing row in a new payment. It returns true even when
// the amount is refused, since the cell has by then been redrawn from the record and the user told
// why.
bool frmFEmissaoPagamento::GravaCelula(int linha, int coluna, const QString &texto)
{
    if (!novoPagamento() || coluna != colValor || linha < 1 || linha > int(m_documentos.size()))
        return false;
    EP::Documento &d = m_documentos[std::size_t(linha - 1)];
    // An empty answer means the amount was accepted; otherwise it is the reason to show.
    const QString recusa = EP::AplicaValor(d, texto);
    // The row and the total are renewed before the message, so the grid behind it already shows
    // what the record holds.
    MostraLinha(linha);
    CalculaTotal();
    if (!recusa.isEmpty())
        MsgBoxCentrada::MostraMensagem(recusa, MsgBoxCentrada::Aviso);
    return true;
}

void frmFEmissaoPagamento::MSFG_Click()
{
    const int r = MSFG->Row();
    if (!novoPagamento() || MSFG->Col() != colMarca || r < 1 || r > int(m_documentos.size()))
        return;
    // The click flips the mark in the record and not in the cell, and the row and total are then
    // rebuilt from it.
    EP::AlternaMarca(m_documentos[std::size_t(r - 1)]);
    MostraLinha(r);
    CalculaTotal();
}

// Escape closes in both modes and is cleared so that it is not handled again. Other keys reach the
// grid's own handling only in a new payment, which keeps a saved one read only.
void frmFEmissaoPagamento::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        close();
        return;
    }
    if (novoPagamento())
        JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void frmFEmissaoPagamento::MSFG_KeyPress(int &KeyAscii)
{
    // Typed characters are passed on only for a new payment; in a saved one they do nothing.
    if (novoPagamento())
        JanelaGrelha::MSFG_KeyPress(KeyAscii);
}

void frmFEmissaoPagamento::MSFG_DblClick()
{
    const int r = MSFG->Row();
    if (r < 1 || r >= MSFG->Rows())
        return;
    // 0 stands for no document: it remains when the lookup fails, and then nothing is opened.
    qint64 id = 0;
    if (novoPagamento()) {
        if (r > int(m_documentos.size()))
            return;
        id = m_documentos[std::size_t(r - 1)].id;
    } else {
        if (r > int(m_linhas.size()))
            return;
        const EP::Linha &l = m_linhas[std::size_t(r - 1)];
        try {
            db::Database base = BaseControlo::Abre(PastaControlo);
            // A payment line has its own id, so its document has to be looked up in the file,
            // whereas a row of a new payment already carries the document's id.
            id = EP::IdDocumento(base, l.id);
        } catch (const std::exception &e) {
            BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        }
    }
    if (id != 0)
        frmFListaFaturas::AbreDocumento(false, id, this);
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void frmFEmissaoPagamento::TXT_LostFocus()
{
    JanelaListaComercial::TXT_LostFocus();
}

QDate frmFEmissaoPagamento::dataPagamento() const
{
    // An empty or unreadable date box means today.
    return frmFListaFaturas::LeDataCaixa(TextData->text()).value_or(Relogio::Hoje());
}

// For a saved payment this only closes. For a new one it saves if any amount is set, and with none
// it closes without writing. After an exception or a refusal the window stays open.
void frmFEmissaoPagamento::Ok_Click()
{
    if (!novoPagamento()) {
        close();
        return;
    }
    const bool comValores = std::any_of(m_documentos.begin(), m_documentos.end(), [](const EP::Documento &d) { return d.valor != 0; });
    if (comValores) {
        // Amounts may be set and still add up to nothing, as 50.00 and -50.00 do, so the total is
        // tested apart from the amounts.
        if (m_total == 0) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEmiTotalZero), MsgBoxCentrada::Aviso);
            return;
        }
        try {
            db::Database base = BaseControlo::Abre(PastaControlo);
            const EP::Gravacao g = EP::Grava(base, Fornecedor, nomefornecedor, dataPagamento(), m_documentos);
            if (!GravacaoFeita(g))
                return;
            if (g.numero) {
                npagamento = *g.numero;
                IdPagamento = g.id;
            }
        } catch (const std::exception &e) {
            BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
            return;
        }
    }
    // m_total still holds the amounts just saved, so without this flag closeEvent would ask
    // whether to drop them.
    m_fecharSemPerguntar = true;
    close();
}

// Tells both callers whether to go on. On a refusal the user has been told, and the list is read
// again, so the amounts have to be typed anew.
bool frmFEmissaoPagamento::GravacaoFeita(const EmissaoPagamentos::Gravacao &g)
{
    // A payment compares no field it loaded: a document that no longer fits refuses it with its own reason.
    if (MensagemGravacao::Avisa(g.resultado, {}))
        return true;
    // The amounts typed were for documents as they stood; the list starts again from the file.
    Carrega(QString());
    return false;
}

// A new payment is saved first and printed from its saved lines; a saved one goes straight to
// printing. A failed printout therefore does not undo the payment, and a second press prints again
// without saving again.
void frmFEmissaoPagamento::Imprimir_Click()
{
    if (novoPagamento()) {
        if (std::none_of(m_documentos.begin(), m_documentos.end(), [](const EP::Documento &d) { return d.valor != 0; }))
            return;
        if (m_total == 0) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEmiTotalZero), MsgBoxCentrada::Aviso);
            return;
        }
        try {
            db::Database base = BaseControlo::Abre(PastaControlo);
            const EP::Gravacao g = EP::Grava(base, Fornecedor, nomefornecedor, dataPagamento(), m_documentos);
            // Without a payment number there is nothing to print, even when the save was not
            // refused.
            if (!GravacaoFeita(g) || !g.numero)
                return;
            // Number and id have to be in place before Carrega, which reads the saved lines by
            // IdPagamento.
            npagamento = *g.numero;
            IdPagamento = g.id;
        } catch (const std::exception &e) {
            BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
            return;
        }
        // From here on the window shows the payment saved, whatever the printout does.
        datadestedocumento = dataPagamento();
        // Replaces the open documents with the lines as saved, which are what the note below is
        // built from; AplicaModo then changes the headings and buttons to match.
        Carrega(QString());
        AplicaModo();
        Form_Resize();
        TextData->setEnabled(false);
    }
    // A payment whose lines could not be read, or that has none, prints nothing.
    if (m_linhas.empty())
        return;
    ImprimirPagamento::Nota nota;
    nota.fornecedor = Fornecedor;
    nota.npagamento = npagamento;
    // The payment's own date goes on the note; the date box is used only when the window has none.
    nota.data = datadestedocumento.isValid() ? datadestedocumento : dataPagamento();
    for (const EP::Linha &l : m_linhas)
        nota.linhas.push_back({l.descricao, l.valordocumento, l.valorliquidado, l.valorpagamento});
    QString causa;
    try {
        // The preview is created on the first printout and kept for the next ones.
        if (!Doc2)
            Doc2 = print::createTarget(print::TargetPreview);
        db::Database base = BaseControlo::Abre(PastaControlo);
        // Only a printed note returns here. The other results set causa and share the warning at
        // the end with the exceptions.
        switch (ImprimirPagamento::Imprimir(this, *Doc2, base, nota)) {
        case ImprimirPagamento::Resultado::Impressa:
            return;
        case ImprimirPagamento::Resultado::Vazia:
            causa = Linguagens2::Traduz(kEmiNotaVazia);
            break;
        case ImprimirPagamento::Resultado::SemFornecedor:
            causa = Linguagens2::Traduz(kEmiSemFornecedor).arg(Fornecedor);
            break;
        }
    } catch (const std::exception &e) {
        qWarning() << "frmFEmissaoPagamento: the payment note could not be printed:" << e.what();
        causa = Linguagens2::CausaTraduzida(e);
    }
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEmiNaoImpresso).arg(causa), MsgBoxCentrada::Aviso);
}

void frmFEmissaoPagamento::Cancelar_Click()
{
    close();
}

void frmFEmissaoPagamento::Anular_Click()
{
    if (novoPagamento())
        return;
    // One button serves both ways, so the direction is fixed here, before PagamentoAnulado
    // changes, and the question, the write and the final message all follow it.
    const bool recuperar = PagamentoAnulado;
    if (MsgBoxCentrada::MostraMensagem(recuperar ? Linguagens2::Traduz(9273)
                                                 : Linguagens2::Traduz(9274),
                                       MsgBoxCentrada::PerguntaSimNao)
        != MsgBoxCentrada::Sim)
        return;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        // A payment shown as cancelled passes false and is recovered; one that stands passes true
        // and is cancelled.
        const db::SaveResult r = EP::DefineAnulado(base, IdPagamento, !recuperar);
        // A payment gone is said so and the window closes; a recovery refused (its documents were
        // paid meanwhile) is said, and the payment stays cancelled as the window shows it.
        if (!MensagemGravacao::Avisa(r, {})) {
            if (r.outcome == db::SaveResult::Outcome::Gone) {
                m_fecharSemPerguntar = true;
                close();
            }
            return;
        }
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    MsgBoxCentrada::MostraMensagem(recuperar ? Linguagens2::Traduz(9275)
                                             : Linguagens2::Traduz(9276),
                                   MsgBoxCentrada::Ok);
    // The state changes only after the write has succeeded, so a refusal or an exception leaves it
    // as it was.
    PagamentoAnulado = !recuperar;
    m_fecharSemPerguntar = true;
    close();
}

void frmFEmissaoPagamento::closeEvent(QCloseEvent *evento)
{
    // Closing writes nothing; typed amounts are only dropped when the user says so.
    const bool comValores = novoPagamento() && m_total != 0;
    // Escape, Cancelar and the window's own close button all arrive here, so this one question
    // covers them. A saved payment, or a new one with a total of 0, closes without being asked.
    if (comValores && !m_fecharSemPerguntar
        && MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEmiSairSemGravar), MsgBoxCentrada::PerguntaSimNao) != MsgBoxCentrada::Sim) {
        // Ignoring the event keeps the window open with the typed amounts intact.
        evento->ignore();
        return;
    }
    JanelaListaComercial::closeEvent(evento);
}
