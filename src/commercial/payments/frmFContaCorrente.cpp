/*
 * Shows the account of one supplier in a grid, prints it, and opens the document or payment behind
 * a line. The opener sets Fornecedor and nomefornecedor first; showing the window then runs
 * Form_Load once, and Carrega reads the account into m_conta. Grid row r shows movement r - 1 of
 * m_conta, and both the printout and the double click work from m_conta, not from the cell texts.
 * The account itself is not changed here.
 */
#include "commercial/payments/frmFContaCorrente.h"

#include "commercial/PreparacaoComercial.h"
#include "commercial/printouts/ImprimirContaCorrente.h"
#include "commercial/suppliers/frmFListaFaturas.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "costcontrol/AvisosControlo.h"
#include "platform/print/PrintTargets.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"

#include <QCheckBox>
#include <QPointer>

namespace {

constexpr int kCcSair = 204;

JanelaListaComercial::Registo ccRegisto()
{
    // Headings and widths go by column index, 15 of each. The widths above 0 add up to 1; the
    // columns at 0 carry values without taking room, such as the id and the date in sortable form.
    JanelaListaComercial::Registo r;
    r.caption = Linguagens2::Traduz(9247);
    r.chaveAltura = QStringLiteral("frmFContaCorrenteH");
    r.chaveLargura = QStringLiteral("frmFContaCorrenteW");
    r.cabecalhos = {QString(), Linguagens2::Traduz(433), Linguagens2::Traduz(7243), Linguagens2::Traduz(3020),
                    Linguagens2::Traduz(9246),
                    Linguagens2::Traduz(9245), Linguagens2::Traduz(9248), Linguagens2::Traduz(4114), Linguagens2::Traduz(9249),
                    Linguagens2::Traduz(9250), Linguagens2::Traduz(9251), Linguagens2::Traduz(9254),
                    QString(), QString(), QString()};
    r.larguras = {0, 0.1, 0.3, 0.15, 0.15, 0.15, 0, 0.15, 0, 0, 0, 0, 0, 0, 0};
    r.alturaCabecalho = 1000;
    r.procuraPrimeira = 2;
    r.procuraUltima = 2;
    return r;
}

// A missing amount gives an empty cell, while an amount of 0 is still written out. 12345 cents
// become 123.45 before formatting.
QString ccMontante(const std::optional<qint64> &centimos)
{
    return centimos ? FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(*centimos, 2), 2) : QString();
}

QString ccData(const QDate &dia)
{
    return dia.isValid() ? dia.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

} // namespace

frmFContaCorrente::frmFContaCorrente(QWidget *parent)
    : JanelaListaComercial(QStringLiteral("frmFContaCorrente"), ccRegisto(), parent)
{
    Check1 = new QCheckBox(Linguagens2::Traduz(9252), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Imprimir = CommandB::Novo(Linguagens2::Traduz(110), "Imprimir", this, true);
    connect(Imprimir, &CommandB::Click, this, [this](int) { GuardaEvento(objectName(), "Imprimir_Click", [&] { Imprimir_Click(); }); });
    DispoeBotoes({Imprimir, Check1});
    // clicked comes from the user's action and not from setChecked, so ticking the box in
    // Form_Load does not write the choice back.
    connect(Check1, &QCheckBox::clicked, this, [this](bool marcada) { ImprimirDesdeUltimoZero = marcada; });
    // Sair closes; Esc and Enter do the same.
    DefineBotoesDialogo(Ok, nullptr);
    resize(size().expandedTo(minimumSizeHint()));
}

void frmFContaCorrente::showEvent(QShowEvent *evento)
{
    JanelaListaComercial::showEvent(evento);
    // A window loaded before it is shown is not loaded again.
    CarregaUmaVez([this] { return m_carregado || Form_Load(); });
}

bool frmFContaCorrente::Form_Load()
{
    // Set before the work is done, so a load that fails is not tried again when the window is
    // shown.
    m_carregado = true;
    if (!PreparacaoComercial::Garante())
        return false;
    FuncoesPublicas::PintaCabecalhoEmpresa(*MSFG);
    AbreLista();
    MSFG->setColAlignment(colRef, ui::FlexGrid::flexAlignLeftCenter);
    for (int c : {colDebito, colCredito, colSaldo})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignRightCenter);
    setWindowTitle(Legenda.isEmpty() ? Linguagens2::Traduz(9253) + nomefornecedor : Legenda);
    Check1->setChecked(ImprimirDesdeUltimoZero);
    Ok->setCaption(Linguagens2::Traduz(kCcSair));
    // The latest line is the current one, in sight at the grid's foot with the lines before it
    // filling the grid above: made the top row, it stood alone over an empty grid.
    if (MSFG->Rows() > 1) {
        // Row 0 holds the headings, so an account without movements has one row and skips this.
        const int ultima = MSFG->Rows() - 1;
        MSFG->setTopRow(1);
        MSFG->setRow(ultima);
        MSFG->setCol(colRef);
        MSFG->showCell(ultima, colRef);
    }
    return true;
}

void frmFContaCorrente::Carrega(const QString &)
{
    CargaGrelha carga(*MSFG);
    // Emptied before the read, so that after a failure the grid, the totals and the printout are
    // empty and do not show an earlier account.
    m_conta = {};
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        m_conta = ContaCorrente::Le(base, Fornecedor);
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
    }
    MSFG->setRows(1);
    MSFG->setRows(int(m_conta.movimentos.size()) + 1);
    int r = 0;
    for (const ContaCorrente::Movimento &m : m_conta.movimentos) {
        // The visible date starts with the day and would sort wrongly as text; 05-03-2024 is kept
        // here as 20240305, which sorts by time.
        const QString ordem = m.data.isValid() ? m.data.toString(QStringLiteral("yyyyMMdd")) : QString();
        // The id is passed apart, so the eleven values fill colTipo to colNumero in the order of
        // the enum. A payment leaves the paid column blank, as only documents have that state.
        PreencheLinha(++r, m.id,
                      {m.tipo, m.referencia, ccData(m.data), ccMontante(m.debito), ccMontante(m.credito), ordem, ccMontante(m.saldo),
                       m.pagamento ? QString() : (m.pago ? QStringLiteral("True") : QStringLiteral("False")), m.reffornecedor,
                       ccData(m.vencimento), QString::number(m.numero)});
    }
}

// Passes on every movement and the totals of the whole account, along with the tick; starting from
// the last zero balance is left to the printout. Amounts go as cents and not as the formatted cell
// texts.
void frmFContaCorrente::Imprimir_Click()
{
    ImprimirContaCorrente::Conta c;
    c.fornecedor = true;
    c.titular = nomefornecedor;
    c.totaldebito = m_conta.totaldebito;
    c.totalcredito = m_conta.totalcredito;
    c.desdeUltimoZero = Check1->isChecked();
    c.tamanhoLetra = TamanhoLetraImpressao;
    for (const ContaCorrente::Movimento &m : m_conta.movimentos)
        c.linhas.push_back({m.tipo, m.referencia, ccData(m.data), m.debito, m.credito, m.saldo});
    // The surface is kept for later printouts. Without one, nothing is printed.
    if (!Doc)
        Doc = print::createTarget(print::TargetPreview);
    if (Doc)
        ImprimirContaCorrente::Imprimir(this, *Doc, c);
}

void frmFContaCorrente::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        close();
        return;
    }
    JanelaListaComercial::MSFG_KeyDown(KeyCode, Shift);
}

void frmFContaCorrente::MSFG_DblClick()
{
    const int r = MSFG->Row();
    // The heading row and any row beyond the movements open nothing.
    if (r < 1 || r > int(m_conta.movimentos.size()))
        return;
    const ContaCorrente::Movimento &m = m_conta.movimentos[std::size_t(r - 1)];
    // m.id is the id of a document or of a payment, depending on m.pagamento, so this test has to
    // come before it is used.
    if (!m.pagamento) {
        frmFListaFaturas::AbreDocumento(false, m.id, this);
        return;
    }
    const QString forma = QStringLiteral("frmFEmissaoPagamento");
    // A QPointer turns null if the window is destroyed while it runs, which the test before the
    // delete depends on.
    QPointer<ChildWindow> janela(WindowRegistry::create(forma));
    if (!janela)
        return;
    // The properties have to be set before runModal, because the window reads them when it loads
    // on being shown.
    janela->setProperty("npagamento", m.numero);
    janela->setProperty("IdPagamento", m.id);
    janela->setProperty("Fornecedor", Fornecedor);
    janela->setProperty("nomefornecedor", nomefornecedor);
    janela->setProperty("datadestedocumento", m.data);
    janela->setProperty("PagamentoAnulado", false);
    ui::dialogHost().runModal(*janela);
    // Only a window whose policy is New is deleted here; one under another policy is left alone.
    if (janela && WindowRegistry::policy(forma) == WindowRegistry::Policy::New)
        delete janela.data();
}
